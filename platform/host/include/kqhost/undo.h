#pragma once

#include <memory>

#include "kqhost/export.h"

namespace KQR::Undo {

/// Takes back something that the host's own undo does not know about.
class KQHOST_API Handler {
public:
    virtual ~Handler() = default;

    virtual void OnUndo() = 0;

    /// The host calls the handler when the user undoes the present step, and deletes it afterwards.
    static void Register(std::unique_ptr<Handler> handler);
};

}  // namespace KQR::Undo
