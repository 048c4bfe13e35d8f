#pragma once

#include <utility>

#include "kqdravo/export.h"
#include "kqhost/attribute.h"
#include "kqhost/memory.h"

namespace KQR::Dravo {

/// A user attribute of a host object, as it was when a reference to it was resolved.
class KQDRAVO_API VZAttribute : public Memory::CppMemory {
public:
    VZAttribute(tag_t owner, Attr::Desc wanted, Attr::Attr found)
        : entityTag{owner}, descriptor{std::move(wanted)}, value{std::move(found)} {}
    VZAttribute(const VZAttribute&) = default;
    VZAttribute& operator=(const VZAttribute&) = default;
    virtual ~VZAttribute() = default;

    tag_t entityTag;
    Attr::Desc descriptor;
    Attr::Attr value;
};

}  // namespace KQR::Dravo
