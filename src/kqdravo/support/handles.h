#pragma once

#include <cstdint>

#include "dravo_api/Handle.h"
#include "support/text.h"

/// The data of an "OCC_TAG" handle, in host memory.
struct DRAVO__occ_tag_data_s {
    /// The entity, or its prototype.
    std::uint32_t entityTag;
    std::uint32_t partOccurrenceTag;
};

/// The data of a "ZJBODY" handle, in host memory.
struct zjbody_data_s {
    std::int32_t bodyTag;
    bool hasOccurrence;
    /// 0 without an occurrence.
    std::uint32_t partOccurrenceTag;
    /// The part that the body belongs to; 0 for the work part.
    std::uint32_t partTag;
};

namespace KQR::Dravo {

/// The formats of the handles that the module makes or reads, and what their data is.
namespace handleFormat {
constexpr const char* tag = "TAG";                ///< A host tag.
constexpr const char* occurrenceTag = "OCC_TAG";  ///< Points to a DRAVO__occ_tag_data_s.
constexpr const char* hostObject = "OM_OBJ";      ///< Points to a KQR::OM::TaggedObject, or is null.
constexpr const char* attribute = "VZ_ATTR";      ///< Points to a VZAttribute.
constexpr const char* zj = "ZJ";          ///< A kernel tag; from the ZJ adapter's LOCATE, points to a ZJRepHandle.
constexpr const char* zjBody = "ZJBODY";  ///< Points to a zjbody_data_s.
constexpr const char* cgm = "CGM";        ///< The path of a temporary file.
constexpr const char* yrn = "BexaYRN";    ///< A host XML DOM context.
constexpr const char* qn = "QN";          ///< An object of the QN translator.
}  // namespace handleFormat

/// In any letter case.
inline bool hasFormat(const dravo_api::Handle& handle, const char* format) {
    return equalsIgnoringCase(handle.GetFormat(), format);
}

dravo_api::Handle VZTagToHandle(std::uint32_t hostTag);

/// The tag of a "TAG" handle. Any other format reports an assertion and gives 0.
std::uint32_t HandleToVZTag(const dravo_api::Handle& handle);

/// The tag of a "ZJ" handle, or the body of a "ZJBODY" handle. Any other format reports an assertion and gives 0.
std::int32_t HandleToZJTag(const dravo_api::Handle& handle);

/// The record of a "ZJBODY" handle, from the moment that the module has made it until it is freed. The host may give
/// a "ZJBODY" handle a kernel body tag instead, which stands for its own body; that, and any other handle, gives null.
const zjbody_data_s* bodyRecordOf(const dravo_api::Handle& handle);
void rememberBodyRecord(const zjbody_data_s& record);
void forgetBodyRecord(const void* record);

}  // namespace KQR::Dravo
