#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kqhost/export.h"

/// Names a host object for the life of the process. A tag is never given out twice.
using tag_t = std::uint32_t;
inline constexpr tag_t NULL_TAG = 0;

/// Raised by a host function that is given a tag of nothing, or of an object of the wrong class.
inline constexpr int TAG_error_invalid = 650001;

/// The service that keeps an object in its part's file.
enum TAG_dm_t : std::uint8_t { TAG_dm_none, TAG_dm_part, TAG_dm_entities, TAG_dm_occurrences, TAG_dm_features };

namespace KQR::OM {

/// A class of host objects, identified by its address.
struct ClassId {
    const char* name;
    TAG_dm_t dataManager;
    const ClassId* base = nullptr;
};

/// Whether `derived` is `base` or descends from it.
KQHOST_API bool IsSubClass(const ClassId& derived, const ClassId& base);

/// Anything that has a tag. The host owns it.
class KQHOST_API TaggedObject {
public:
    TaggedObject(const TaggedObject&) = delete;
    TaggedObject& operator=(const TaggedObject&) = delete;
    virtual ~TaggedObject() = default;

    tag_t GetTag() const { return tag_; }
    const ClassId& GetClassId() const { return classId_; }

    /// The entity type and subtype (kqhost/entity.h); 0 for an object that is no entity.
    virtual int GetEntityType() const { return 0; }
    virtual int GetEntitySubtype() const { return 0; }

protected:
    explicit TaggedObject(const ClassId& classId);

private:
    const ClassId& classId_;
    tag_t tag_;
};

}  // namespace KQR::OM

/// The object of `tag`, or null when the tag names nothing.
KQHOST_API KQR::OM::TaggedObject* TAG_ask_pointer_of_tag(tag_t tag);

inline bool TAG_allocated_tag(tag_t tag) { return TAG_ask_pointer_of_tag(tag) != nullptr; }

namespace KQR::OM {

/// The object of `tag`, or null when the tag names nothing or an object of another class.
template <class T>
T* TagToTypedPointer(tag_t tag) {
    return dynamic_cast<T*>(TAG_ask_pointer_of_tag(tag));
}

}  // namespace KQR::OM

/// Whether `tag` names an object whose part is at least partially loaded.
KQHOST_API bool TAG_ask_tag_loaded(tag_t tag);

/// The class and the number of `tag`, for traces. Any tag has one.
KQHOST_API std::string OM_ask_debug_object_name_of_tag(tag_t tag);

/// The positive number under which the object is kept in its part's file.
KQHOST_API unsigned TAG_ask_sub_file_id_of_tag(tag_t tag);

KQHOST_API TAG_dm_t TAG_ask_dm_of_tag(tag_t tag);

/// A name of two letters; empty for TAG_dm_none.
KQHOST_API const char* TAG_ask_name_of_dm(TAG_dm_t dataManager);

/// TAG_dm_none for an unknown name.
KQHOST_API TAG_dm_t TAG_ask_dm_of_name(std::string_view name);

/// What a handle, the text that names an object from one run of the host to the next, is made of.
struct TAG_handle_parts_t {
    TAG_dm_t dataManager = TAG_dm_none;
    std::string fileText;  ///< The part's file name, a blank, and the first letter of the data manager's name.
    unsigned subFileId = 0;
};

KQHOST_API std::string TAG_ask_handle_of_tag(tag_t tag);
KQHOST_API std::string TAG_compose_handle(const TAG_handle_parts_t& parts);

/// Empty parts when `handle` is malformed.
KQHOST_API TAG_handle_parts_t TAG_decompose_handle(std::string_view handle);

/// The object that `handle` names, or NULL_TAG. It tolerates any text.
KQHOST_API tag_t TAG_ask_tag_of_handle_tol(std::string_view handle);
