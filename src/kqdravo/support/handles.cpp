#include "support/handles.h"

#include "kqhost/log.h"

namespace KQR::Dravo {

using dravo_api::Handle;

Handle VZTagToHandle(std::uint32_t hostTag) {
    return {reinterpret_cast<void*>(std::uintptr_t{hostTag}), handleFormat::tag};
}

std::uint32_t HandleToVZTag(const Handle& handle) {
    if (hasFormat(handle, handleFormat::tag)) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle.GetData()));
    }
    ERROR_assertion_failed("HandleToVZTag() passed unrecognized format \"%s\" ", handle.GetFormat().GetUTF8());
    return 0;
}

std::int32_t HandleToZJTag(const Handle& handle) {
    if (hasFormat(handle, handleFormat::zj)) {
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(handle.GetData()));
    }
    if (hasFormat(handle, handleFormat::zjBody)) {
        const auto* body = static_cast<const zjbody_data_s*>(handle.GetData());
        return body ? body->bodyTag : 0;
    }
    ERROR_assertion_failed("HandleToZJTag() passed unrecognized format \"%s\" ", handle.GetFormat().GetUTF8());
    return 0;
}

}  // namespace KQR::Dravo
