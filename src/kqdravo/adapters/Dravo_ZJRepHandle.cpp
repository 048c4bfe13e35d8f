#include <unordered_set>

#include "adapters/entity_path.h"
#include "adapters/handle_records.h"
#include "adapters/received_parts.h"
#include "kqdravo/zj_rep_handle.h"

namespace KQR::Dravo {
namespace {

using Tags = std::vector<int>;

/// A "ZJ" handle does not say whether its data is a record or a kernel tag, so every record is listed here.
auto& liveRecords() {
    static auto& records = *new std::unordered_set<const void*>;
    return records;
}

Tags startTagsIn(const ZJRepContext& context, std::span<const int> inputs) {
    Tags tags;
    if (inputs.size() != context.tagMap.size()) {
        for (const int input : inputs) {
            if (const auto mapped = context.tagMap.find(input); mapped != context.tagMap.end()) {
                tags.push_back(mapped->second);
            }
        }
    }
    if (!tags.empty()) return tags;
    for (const auto& entry : context.startEntries) tags.push_back(static_cast<int>(entry.kernelTag));
    return tags;
}

}  // namespace

ZJRepHandle::ZJRepHandle() { liveRecords().insert(this); }

ZJRepHandle::ZJRepHandle(const ZJRepHandle& other) : ZJRepHandle{} { *this = other; }

ZJRepHandle::~ZJRepHandle() { liveRecords().erase(this); }

ZJRepHandle* ZJRepHandle::fromHandle(const dravo_api::Handle& handle) {
    const bool isRecord = hasFormat(handle, handleFormat::zj) && liveRecords().contains(handle.GetData());
    return isRecord ? static_cast<ZJRepHandle*>(handle.GetData()) : nullptr;
}

void ZJRepHandle::setInputs(const dravo_api::Array<dravo_api::Handle>& inputs) { inputs_ = pathStartOf(inputs); }

std::span<const int> ZJRepHandle::getInputs() const { return inputs_ ? inputs_->entities : std::span<const int>{}; }

void ZJRepHandle::setOccurrence(bool hasOcc, tag_t occTag) {
    hasOcc_ = hasOcc;
    occTag_ = hasOcc ? occTag : NULL_TAG;
}

bool ZJRepHandle::getOccurrence(tag_t* occTag) const {
    *occTag = occTag_;
    return hasOcc_;
}

dravo_api::Array<int> ZJRepHandle::resolve(const ZJRepContext* context) const {
    const bool movesStart = context && !(context->startEntries.empty() && context->tagMap.empty());
    if (movesStart) return evaluatePath(path_, {startTagsIn(*context, getInputs()), std::nullopt}, context);
    return inputs_ ? evaluatePath(path_, *inputs_, context) : Tags{};
}

}  // namespace KQR::Dravo
