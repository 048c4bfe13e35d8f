#include "resolution/Holdings.h"

#include <algorithm>
#include <utility>

#include "base/immortal.h"
#include "model/Tree.h"
#include "model/walk.h"

namespace dravo_api::detail {
namespace {

Answer* currentImport = nullptr;

/// An entry outlives its document when somebody deletes that, and the pool may then put another document at its
/// address. So only the entry's own ReferredDocument erases it, and a lookup answers it only for its own document.
struct ReferredEntry {
    const ReferredDocument* owner;
    std::weak_ptr<ReferredDocument> referred;
    WeakObject document;
};

/// The documents that references loaded, while anybody holds them.
auto& referredDocuments() { return immortal<std::unordered_map<const Object*, ReferredEntry>>(); }

std::shared_ptr<ReferredDocument> referredAs(const Object& document) {
    const auto found = referredDocuments().find(&document);
    const bool isOfDocument = found != referredDocuments().end() && found->second.document.Get() == &document;
    return isOfDocument ? found->second.referred.lock() : nullptr;
}

}  // namespace

void ReferredDocument::load(Holdings& keeper, const Object* holder, const Object& document) {
    auto referred = std::make_shared<ReferredDocument>(document);
    referredDocuments()[&document] = {referred.get(), referred, WeakObject{&document}};
    use(keeper, holder, document);
}

void ReferredDocument::use(Holdings& keeper, const Object* holder, const Object& document) {
    auto referred = referredAs(document);
    if (!referred) return;
    if (keeper.documents.contains(referred.get())) return;
    const auto referring = holder ? referredAs(rootOf(*holder)) : nullptr;
    if (referring && referred->keeps(*referring)) return;
    keeper.documents.emplace(referred.get(), std::move(referred));
}

bool ReferredDocument::keeps(const ReferredDocument& other) const {
    if (other.isClaimed_) return false;
    if (this == &other) return true;
    // Breadth first, and each document's holdings are asked for `other` before what they hold is entered, so a way back
    // costs only what the documents nearer than its end hold: a hub whose parts refer back into it finds each at once.
    // Each document is entered once, so a walk that finds no way back costs all that this one holds, directly or not,
    // and nothing when it holds none.
    static std::uint64_t walks = 0;
    const auto walk = ++walks;
    lastWalk_ = walk;
    std::vector<const ReferredDocument*> reached{this};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const auto* document = reached[next]->isClaimed_ ? nullptr : reached[next]->document_.Get();
        const auto* tree = document ? Tree::find(*document) : nullptr;
        if (!tree) continue;
        const auto holdsOther = [&](const auto& holdings) { return holdings->documents.contains(&other); };
        if (std::ranges::any_of(tree->holdings, holdsOther)) return true;
        for (const auto& holdings : tree->holdings) {
            for (const auto& held : holdings->documents) {
                if (std::exchange(held.first->lastWalk_, walk) != walk) reached.push_back(held.first);
            }
        }
    }
    return false;
}

void ReferredDocument::claim(const Object& document) {
    if (const auto referred = referredAs(document)) referred->isClaimed_ = true;
}

ReferredDocument::~ReferredDocument() {
    const auto entry = referredDocuments().find(key_);
    if (entry != referredDocuments().end() && entry->second.owner == this) referredDocuments().erase(entry);
    if (const Object* document = document_.Get(); document && !isClaimed_) delete document;
}

Answer::~Answer() {
    for (const auto& registration : registrations) registration->close();
    if (loaded.empty() && located.empty()) return;
    try {
        for (const auto& handle : loaded) {
            if (isImport) Registration::withdraw(handle);
        }
        Result unheard;
        PluginProcessData request{DRAVO_OP_ADAPTER_DESTROY};
        chain.send(request.Set(PluginDataHandles, &loaded).Set(PluginDataLocatedHandles, &located), unheard, nullptr);
    } catch (...) {
        // An adapter that cannot release its data must not end the process that deletes a document.
    }
}

std::shared_ptr<Holdings> Holdings::of(const Object& object) {
    auto& holdings = Tree::of(object).holdings;
    if (holdings.empty()) holdings.push_back(std::make_shared<Holdings>());
    return holdings.front();
}

Holdings::~Holdings() {
    // A later answer may have been located in what an earlier one loaded.
    while (!answers.empty()) answers.pop_back();
}

ImportScope::ImportScope(Answer& answer) : outer_{std::exchange(currentImport, &answer)} { answer.isImport = true; }

ImportScope::~ImportScope() { currentImport = outer_; }

Answer* ImportScope::current() { return currentImport; }

}  // namespace dravo_api::detail
