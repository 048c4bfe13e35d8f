#pragma once

#include "dravo_api/export.h"

namespace dravo_api {

enum LinkNodeKind : int {
    LinkNodeClassDescriptor = 0,   ///< The callback is given a ClassRegistrationContext.
    LinkNodePluginDescriptor = 1,  ///< The callback is given a PluginDescriptor.
};

/// Queues the registration of a class or a plug-in. Its callback runs once: during Initialise, or, for a library
/// that is loaded later, when the SDK next looks for a plug-in. It answers 0 to refuse the registration.
class DRAVO_SDK_API LinkNode {
public:
    using Callback = int (*)(void* context);

    LinkNode(Callback callback, int kind);
    /// Withdraws the registration: the SDK makes no more objects or instances by it.
    ~LinkNode();

    LinkNode(const LinkNode&) = delete;
    LinkNode& operator=(const LinkNode&) = delete;
};

}  // namespace dravo_api
