#include "kqhost/undo.h"

#include "kernel/entities.h"
#include "model/objects.h"

namespace KQR {

void Undo::Handler::Register(std::unique_ptr<Handler> handler) {
    Model::state().undoHandlers.push_back(std::move(handler));
}

Model::UndoMark Model::setUndoMark() { return {state().undoHandlers.size(), kernel::store().nextTag()}; }

void Model::undoTo(const UndoMark& mark) {
    auto& handlers = state().undoHandlers;
    while (handlers.size() > mark.handlerCount) {
        const std::unique_ptr<Undo::Handler> handler = std::move(handlers.back());
        handlers.pop_back();
        handler->OnUndo();
    }
    std::vector<int> parts = kernel::store().tagsFrom(mark.firstKernelTag);
    std::erase_if(parts, [](int tag) {
        const bool isPart = dynamic_cast<const kernel::Part*>(kernel::store().find(tag)) != nullptr;
        return !isPart || ES_ask_solid_of_tarvex_tag(tag) != NULL_TAG;
    });
    kernel::store().destroy(parts);
}

}  // namespace KQR
