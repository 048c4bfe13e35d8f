/*
 * Queues the registrations that LinkNode objects make when constructed, and passes them to the
 * class and plug-in registries when Initialise runs or, after that, when runLateRegistrations is
 * called. Destroying a LinkNode takes it out of the queue and withdraws it from both registries.
 * Terminate deletes the shared adapters and holds further registrations back until the next
 * Initialise.
 */
#include "registry/startup.h"

#include <deque>
#include <new>

#include "base/immortal.h"
#include "dravo_api/Sdk.h"
#include "registry/ClassRegistry.h"
#include "registry/PluginRegistry.h"

namespace dravo_api {
namespace {

struct QueuedRegistration {
    const LinkNode* source;
    LinkNode::Callback describe;
    int kind;
};

bool initialised = false;

auto& queue() { return detail::immortal<std::deque<QueuedRegistration>>(); }

void runQueuedRegistrations() {
    while (!queue().empty()) {
        // The entry is copied and popped before its callback runs, so the callback may queue more,
        // which this loop then also handles.
        const auto [source, describe, kind] = queue().front();
        queue().pop_front();
        if (kind == LinkNodeClassDescriptor) ClassRegistry::get().add(source, describe);
        if (kind == LinkNodePluginDescriptor) PluginRegistry::get().add(source, describe);
    }
    ClassRegistry::get().link();
}

bool applyOption(std::string_view option) {
    const auto equals = option.find('=');
    // Only the first sign splits: "a=b=c" sets "a" to "b=c", and an option without one fails.
    return equals != option.npos &&
           ConfigurationRef::GetActiveConfiguration()->Set(option.substr(0, equals), option.substr(equals + 1));
}

}  // namespace

bool detail::isInitialised() { return initialised; }

void detail::runLateRegistrations() {
    if (initialised && !queue().empty()) runQueuedRegistrations();
}

LinkNode::LinkNode(Callback callback, int kind) { queue().push_back({this, callback, kind}); }

LinkNode::~LinkNode() {
    std::erase_if(queue(), [this](const QueuedRegistration& queued) { return queued.source == this; });
    ClassRegistry::get().withdraw(this);
    PluginRegistry::get().withdraw(this);
}

int Initialise(const Array<String>& options) try {
    runQueuedRegistrations();
    // Set after the first run, so a lookup made from one of its callbacks does not start a nested
    // run.
    initialised = true;
    for (const auto& option : options) {
        if (!applyOption(option.View())) return ErrorCodeFailed;
    }
    return ErrorCodeOK;
} catch (const Exception& error) {
    return error.GetCode();
} catch (const std::bad_alloc&) {
    return ErrorCodeOutOfMemory;
}

void Terminate() {
    PluginRegistry::get().deleteSharedAdapters();
    initialised = false;
}

}  // namespace dravo_api
