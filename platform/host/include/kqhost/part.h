#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kqhost/export.h"
#include "kqhost/tag.h"

KQHOST_API extern const KQR::OM::ClassId PART_partClassId;

/// The part that holds `object`; a part holds itself.
KQHOST_API tag_t PART_ask_part_of_object(tag_t object);

/// Is positive, and grows whenever an object of the part is made, deleted or given an attribute.
KQHOST_API std::uint64_t PART_ask_change_count(tag_t part);

/// The objects under which a part keeps its occurrences and its entities.
KQHOST_API tag_t PART_ask_occ_part_of_part(tag_t part);
KQHOST_API tag_t PART_ask_rm_part_of_part(tag_t part);

/// The factors that turn a length of the part into one of the kernel, and one of the kernel into one of the part.
KQHOST_API void PART_ask_rw_scale_factors(tag_t part, double* toKernel, double* fromKernel);

/// The full name of the part's file.
KQHOST_API std::string PART_ask_filename_of_part(tag_t part);

/// The name of the part's file: without the part-file suffix, except in data-manager mode.
KQHOST_API std::string PART_get_part_file_spec(tag_t part);
KQHOST_API std::string PART_add_suffix(std::string_view fileSpec);

/// A `file:` URI for a full name and a relative one for any other, with `fragment` ("#...") behind it as it stands.
KQHOST_API std::string PART_ask_uri_for_filename(std::string_view fileName, std::string_view fragment = {});

/// The name of the part file at `location`, which is a path or a `file:` URI.
KQHOST_API std::string PART_ask_ext_uri_data(std::string_view location);

/// The part of that file, loaded or not; NULL_TAG when the host knows none.
KQHOST_API tag_t PART_ask_part_of_filename(std::string_view fileName);

/// Whether the part of that file is at least partially loaded.
KQHOST_API bool PART_is_part_loaded(std::string_view fileName);
KQHOST_API bool PART_partially_loaded(tag_t part);
KQHOST_API bool PART_is_part_fully_loaded(tag_t part);

struct PART_load_status_t {
    bool failed = false;
};

/// These load a part fully, unless it is so already. A part that does not load is reported in `status`, and PART_load
/// then answers NULL_TAG. Loading may also raise a host error.
KQHOST_API tag_t PART_load(std::string_view fileName, PART_load_status_t* status);
KQHOST_API void PART_load_part_of_tag(tag_t object, PART_load_status_t* status);
KQHOST_API void PART_ensure_parts_fully_loaded(std::span<const tag_t> parts, PART_load_status_t* status);

/// Whether the host runs in interoperability mode, where an external translator reads its parts.
KQHOST_API bool PART_is_vz_interop();

/// Whether the host works on a QY assembly.
KQHOST_API bool PART_is_qy_assembly();

/// NULL_TAG when there is none.
KQHOST_API tag_t CONTEXT_ask_work_part();
KQHOST_API tag_t CONTEXT_ask_root_part();

namespace KQR::Part::Context {

/// The part that the user works in, which is the core work part unless an application has chosen another.
KQHOST_API tag_t GetActiveWorkPartTag();
inline tag_t GetCoreWorkPartTag() { return CONTEXT_ask_work_part(); }

}  // namespace KQR::Part::Context

/// Takes a part or NULL_TAG.
KQHOST_API void CONTEXT_set_work_part_quiet(tag_t part);
KQHOST_API void CONTEXT_set_root_part_quiet(tag_t part);

/// Holds back model updates, and answers whether they were held back before.
KQHOST_API bool UPDATE_lock();
KQHOST_API void UPDATE_set_lock_state(bool locked);
