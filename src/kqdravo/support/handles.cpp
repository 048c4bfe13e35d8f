#include "support/handles.h"

#include <unordered_set>

#include "kqhost/log.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

auto& bodyRecords() {
    static auto& records = *new std::unordered_set<const void*>;
    return records;
}

}  // namespace

using dravo_api::Handle;

Handle VZTagToHandle(std::uint32_t hostTag) {
    return {reinterpret_cast<void*>(std::uintptr_t{hostTag}), handleFormat::tag};
}

std::uint32_t HandleToVZTag(const Handle& handle) {
    if (hasFormat(handle, handleFormat::tag)) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle.GetData()));
    }
    ERROR_assertion_failed("HandleToVZTag() passed unrecognized format \"%s\" ",
                           printable(handle.GetFormat().View()).c_str());
    return 0;
}

std::int32_t HandleToZJTag(const Handle& handle) {
    if (hasFormat(handle, handleFormat::zj)) {
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(handle.GetData()));
    }
    if (hasFormat(handle, handleFormat::zjBody)) {
        const zjbody_data_s* body = bodyRecordOf(handle);
        return body ? body->bodyTag : static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(handle.GetData()));
    }
    ERROR_assertion_failed("HandleToZJTag() passed unrecognized format \"%s\" ",
                           printable(handle.GetFormat().View()).c_str());
    return 0;
}

const zjbody_data_s* bodyRecordOf(const Handle& handle) {
    const bool isRecord = hasFormat(handle, handleFormat::zjBody) && bodyRecords().contains(handle.GetData());
    return isRecord ? static_cast<const zjbody_data_s*>(handle.GetData()) : nullptr;
}

void rememberBodyRecord(const zjbody_data_s& record) { bodyRecords().insert(&record); }

void forgetBodyRecord(const void* record) { bodyRecords().erase(record); }

}  // namespace KQR::Dravo
