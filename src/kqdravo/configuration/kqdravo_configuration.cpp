/*
 * Owns the module's SDK configuration and the option objects that callers can read, replace and
 * apply. InitialiseModuleConfiguration activates the configuration and writes its defaults;
 * DRAVO_configuration_get then writes the keys of one translator on top and returns it. The
 * options come from the caller or, failing that, from the static object of the requested author.
 * Because the active configuration is shared, keys from an earlier call stay until something
 * overwrites them. The exported functions turn bad_alloc into a call of raiseOutOfMemory.
 */
#include "configuration/kqdravo_configuration.h"

#include <new>

#include "configuration/settings.h"
#include "configuration/translator_keys.h"
#include "kqdravo/configuration.h"
#include "kqhost/environment.h"
#include "kqhost/error.h"
#include "kqhost/log_stream.h"
#include "support/errors.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Configuration;
using dravo_api::ConfigurationRef;

// One set of options for each of these formats, shared by the whole process. Callers get pointers
// to these objects through DRAVO_configuration_get_options_base, so a change made there affects
// later calls.
ConfigurationOptions3MF options3MF;
ConfigurationOptionsCatiav5 optionsCatiav5;
ConfigurationOptionsIfc optionsIfc;
ConfigurationOptionsVZ optionsVZ;
ConfigurationOptionsStep optionsStep;
ConfigurationOptionsSW optionsSW;
ConfigurationOptionsWavefrontObj optionsObj;
ConfigurationOptionsZJ optionsZJ;

ConfigurationOptionsBase* const ownOptions[] = {&options3MF,  &optionsCatiav5, &optionsIfc, &optionsVZ,
                                                &optionsStep, &optionsSW,      &optionsObj, &optionsZJ};

// Null when no object in the table reports this author. DRAVO_configuration_get takes that as the
// sign to look for an author without options.
ConfigurationOptionsBase* GetConfigurationOptionsOfAuthor(int author) {
    for (ConfigurationOptionsBase* options : ownOptions) {
        if (options->GetAuthor() == author) return options;
    }
    return nullptr;
}

// Applied once, before any translator's own keys. The last entry hands over the address of the
// syslog stream in addition to its text.
void writeDefaults(Configuration* configuration) {
    const UString kitFolder = System::SearchServices::LocateKitDirectory("kqii");
    const Setting defaults[] = {
        {"adapters/DRAVO/references", "translate"},
        {"adapters/QN/QnTk/Initialised", "FALSE"},
        {"adapters/QN/QnTk/importer/BrepLoadOption", "NO_GEOM"},
        {"adapters/QN/export/pmiOption", "PART_AND_ASM"},
        {"adapters/QN/import/SanitizeUserData", "TRUE"},
        {"adapters/QN/general/VPPMIFontsPath", dravo_from_ustring(kitFolder)},
        {"adapters/QN/export/CreatePMIFrame", "TRUE"},
        {"adapters/QN/import/adjustQNUnits", "TRUE"},
        {"adapters/QN/import/SurrogateAssembly", "MOVE_PMI"},
        {"adapters/QN/import/PMI/Containers", "TRUE"},
        {"adapters/QN/import/unknownQNUnits", "inheritFromChild"},
        {"adapters/QN/import/ensureUniqueNames", "TRUE"},
        {"adapters/QN/general/ModelViews/Orthographic", "VZQN_REVERSE"},
        {"adapters/QN/QnTk/InfoStreams/All", "", &syslog},
    };
    writeSettings(configuration, defaults);
}

/// False when `options` names an author without being of that author's class.
template <class Options>
bool applyAs(void (*apply)(Configuration*, const Options&), Configuration* config,
             const ConfigurationOptionsBase& options) {
    // The author code alone does not prove the class, so the cast checks it; on a mismatch no key
    // is written and the caller reports the author.
    const auto* derived = dynamic_cast<const Options*>(&options);
    if (derived) apply(config, *derived);
    return derived != nullptr;
}

bool applyTranslatorKeys(Configuration* config, const ConfigurationOptionsBase& options) {
    switch (options.GetAuthor()) {
        // This author needs nothing beyond the format, which ApplyConfigurationOptions has already
        // set. The VZ and SW functions take their values from elsewhere and do not look at the
        // options.
        case AuthorCodeZJAdapter: return true;
        case AuthorCodeVZ: ApplyVZOptions(config); return true;
        case AuthorCodeSWAdapter: ApplySWOptions(config); return true;
        case AuthorCodeCATV5: return applyAs(ApplyCATV5Options, config, options);
        case AuthorCodeSTEP: return applyAs(ApplySTEPOptions, config, options);
        case AuthorCode3MF: return applyAs(Apply3MFOptions, config, options);
        case AuthorCodeOBJ: return applyAs(ApplyOBJOptions, config, options);
        case AuthorCodeIFC: return applyAs(ApplyIFCOptions, config, options);
        case AuthorCodePRC: return applyAs(ApplyPRCOptions, config, options);
        default: return false;
    }
}

void ApplyConfigurationOptions(Configuration* config, const ConfigurationOptionsBase& options) {
    // Set before the author is checked, so an unexpected author still leaves its format in the
    // configuration.
    config->Set("format", options.GetFormat());
    if (applyTranslatorKeys(config, options)) return;
    ERROR_assertion_failed("Unexpected author %d format \"%s\" in this function", options.GetAuthor(),
                           options.GetFormat());
}

// Here nothing sets the format in advance, so each author that needs one sets it in its own case
// or in the function called there. AuthorCodeNone leaves the configuration as it is.
void applyAuthorWithoutOptions(Configuration* config, int author) {
    switch (author) {
        case AuthorCodeNone: break;
        case AuthorCodeBexa: config->Set("format", "VKB"); break;
        case AuthorCodeQY: ApplyQYOptions(config); break;
        case AuthorCodeQNAdapter: ApplyQNOptions(config); break;
        case AuthorCodeIFCWithoutOptions: ApplyIFCDefaultOptions(config); break;
        case AuthorCodeDravo: config->Set("format", "DRAVO"); break;
        default: ERROR_assertion_failed("Unexpected author %d in this function", author);
    }
}

/// False when `source` is not of the class.
template <class Options>
bool copyAs(Options& own, const ConfigurationOptionsBase& source) {
    const auto* derived = dynamic_cast<const Options*>(&source);
    if (derived) own = *derived;
    return derived != nullptr;
}

bool copyOverOwnOptions(const ConfigurationOptionsBase& options) {
    switch (const AuthorCode author = options.GetAuthor()) {
        case AuthorCodeZJAdapter:
        case AuthorCodeVZ:
        // Assigned through the base class, without a check of the derived type. The lookup is
        // dereferenced directly, so these three authors must keep their objects in ownOptions.
        case AuthorCodeSWAdapter: *GetConfigurationOptionsOfAuthor(author) = options; return true;
        case AuthorCodeCATV5: return copyAs(optionsCatiav5, options);
        case AuthorCodeSTEP: return copyAs(optionsStep, options);
        case AuthorCode3MF: return copyAs(options3MF, options);
        case AuthorCodeOBJ: return copyAs(optionsObj, options);
        case AuthorCodeIFC: return copyAs(optionsIfc, options);
        default: return false;
    }
}

}  // namespace

void InitialiseModuleConfiguration() {
    struct ActiveConfiguration {
        Configuration keys;
        // Members are initialised in the order of their declaration, so `keys` exists before its
        // address is taken here.
        ConfigurationRef activation{&keys};
    };
    // Never deleted: translators may use the configuration for as long as the process lives.
    static ActiveConfiguration* configuration = nullptr;
    if (configuration) return;
    configuration = new ActiveConfiguration;
    writeDefaults(&configuration->keys);
}

}  // namespace KQR::Dravo

using namespace KQR::Dravo;

dravo_api::Configuration* DRAVO_configuration_get(const ConfigurationOptionsBase* options, int author) try {
    Configuration* config = ConfigurationRef::GetActiveConfiguration();
    // Options given by the caller take precedence, and `author` is then ignored. Passing null
    // options with an author from ownOptions applies the stored ones.
    if (!options) options = GetConfigurationOptionsOfAuthor(author);
    if (options) {
        ApplyConfigurationOptions(config, *options);
    } else {
        applyAuthorWithoutOptions(config, author);
    }
    return config;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

ConfigurationOptionsBase* DRAVO_configuration_get_options_base(int author) try {
    if (ConfigurationOptionsBase* options = GetConfigurationOptionsOfAuthor(author)) return options;
    // No return follows, so this call must not come back to the function.
    ERROR_severe(errorUnexpectedNull, "The author %d produced totally unexpected, unrecoverable nullptr", author);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

// Copies the values into the module's own object, so the caller keeps its object and may discard
// it afterwards.
void DRAVO_configuration_set_options_base(const ConfigurationOptionsBase* options) try {
    if (!options) {
        ERROR_assertion_failed("nullptr cannot be passed to this function");
    } else if (!copyOverOwnOptions(*options)) {
        ERROR_assertion_failed("The author %d is not allowed in this function", options->GetAuthor());
    }
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo_api::Configuration* DRAVO_configuration_set(dravo_api::Configuration* configuration, const char* key,
                                                  const char* value) try {
    // A null configuration gives null back, and neither string is converted.
    return configuration ? configuration->Set(DRAVO_from_locale(key), DRAVO_from_locale(value)) : nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
