/*
 * Starts the module once and arranges for its shutdown. DRAVO_init_module registers the plugin
 * callback and the debug tokens, initialises the SDK and the module's configuration, and leaves
 * terminateModule with the host. From then on the SDK asks the callback for an adapter by name,
 * and the callback passes the name to loadTranslator.
 */
#include <new>

#include "configuration/kqdravo_configuration.h"
#include "dravo_api/Plugin.h"
#include "dravo_api/Sdk.h"
#include "kqdravo/module.h"
#include "kqdravo/validation.h"
#include "kqdravo_translators.h"
#include "kqhost/lifecycle.h"
#include "kqhost/messages.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

constexpr const char* registeredTokens[] = {
    token::load,   token::outputXml,  token::cache,        token::assemblyFeatures,
    token::timing, token::attributes, token::associations, token::pmi,
};

constexpr System::L10N::Message errorMessages[] = {
    {errorValidationObjectMissing, "A validation object is missing"},
};

const System::L10N::LibraryRegistrant messageLibrary{"libkqdravo", errorMessages};

class PluginDescriptorCallbackKQ final : public dravo_api::PluginDescriptorCallback {
public:
    // Answers nonzero only when the adapter is loaded; a plugin of another type is declined with
    // 0.
    int operator()(const int& type, const dravo_api::String& name) override {
        if (type != dravo_api::PluginTypeAdapter) {
            trace(token::load,
                  "PluginDescriptorCallbackKQ::operator(): Called with %d and \"%s\" and returning FALSE.\n", type,
                  printable(name.View()).c_str());
            return 0;
        }
        trace(token::load, "PluginDescriptorCallbackKQ::operator(): Attempting to load the \"%s\" adapter.\n",
              printable(name.View()).c_str());
        const bool loaded = loadTranslator(name);
        trace(token::load, "\t%s\n", loaded ? "The adapter was successfully loaded." : "The adapter was not loaded.");
        return loaded;
    }
};

// The SDK is given this object's address, so it has to live until terminateModule withdraws it.
PluginDescriptorCallbackKQ pluginCallback;
bool isStarted = false;

// The order matters: the callback goes first, so that the shutdown cannot load another adapter
// through it, and the SDK goes last, because terminateTranslators still asks it for a plugin.
void terminateModule() {
    dravo_api::PluginDescriptor::RegisterCallback(nullptr);
    terminateTranslators();
    dravo_api::Terminate();
}

}  // namespace
}  // namespace KQR::Dravo

void DRAVO_init_module() try {
    using namespace KQR::Dravo;
    if (isStarted) return;
    // Registered before Initialise, so that a request for an adapter during the start already
    // finds it.
    dravo_api::PluginDescriptor::RegisterCallback(&pluginCallback);
    for (const char* debugToken : registeredTokens) RDEBUG_register_token(debugToken);
    const int error = dravo_api::Initialise({"adapters/DRAVO/initial_schema_support=enhanced"});
    debugCheck(error == dravo_api::ErrorCodeOK, "error == dravo_api::ErrorCodeOK");
    InitialiseModuleConfiguration();
    SYS_register_termination_fn(terminateModule);
    // Set last, so a start that was cut short by an error is run again from the top at the next
    // call.
    isStarted = true;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
