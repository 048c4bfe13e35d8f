#include "resolution/Holdings.h"

#include <utility>

#include "model/Tree.h"

namespace dravo_api::detail {
namespace {

Answer* currentImport = nullptr;

}  // namespace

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
