/*
 * Writes the configuration keys for the CATIA V5, QN, SW, QY and VZ translators. The values come
 * from the options object for CATIA V5, and from toggles, preferences, tracing state and
 * environment variables for the others. Each function opens the sections it needs, or uses full
 * key paths, and passes a table of settings to writeSettings. ApplyQNOptions and ApplyQYOptions
 * also set the format, because their caller does not; for the other three it is already set.
 */
#include <string>
#include <string_view>

#include "configuration/settings.h"
#include "configuration/translator_keys.h"
#include "kqhost/environment.h"
#include "kqhost/preferences.h"
#include "support/checks.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Configuration;
using dravo_api::String;
using Catia = ConfigurationOptionsCatiav5;

constexpr int millimetreUnits = 1;

/// No value when the variable is not set.
Setting::Value variable(const char* name) {
    const char* value = ENV_translate_variable(name);
    return value ? Setting::Value{DRAVO_from_locale(value)} : std::nullopt;
}

// Matches the exact text "true"; any other spelling, such as "TRUE", counts as off.
bool isOn(const Catia& options, Catia::Option option) { return std::string_view{options.GetValue(option)} == "true"; }

void writeCatiaReader(Configuration* reader, const Catia& options) {
    // Retaining the substructure steers three keys: its own, PartHierarchy, and
    // Translate_NoShowEntities, where "invisible" then replaces the caller's choice for hidden
    // entities.
    const bool retain = isOn(options, Catia::RetainPartSubstructure);
    // With the variable set to D:\kit, Rwcatiav5Location becomes D:\kit\vzbin. The variable
    // KQII_CATIAV5_DONTSCRUB is treated differently in the table below: its mere presence turns
    // RemoveSmallEntities off, whatever its value.
    const Setting::Value baseFolder = variable("KQII_BASE_DIR");
    const Setting keys[] = {
        {"RetainPartSubstructure", options.GetValue(Catia::RetainPartSubstructure)},
        {"EnableHybridDesign", options.GetValue(Catia::HybridDesign)},
        {"OptimizeBrep", options.GetValue(Catia::OptimizeBrep)},
        {"SimplifyGeom", options.GetValue(Catia::SimplifyGeometry)},
        {"Translate_NoShowEntities", retain ? "invisible" : options.GetValue(Catia::HiddenEntities)},
        {"PartHierarchy", retain ? "retainpartsubstructure" : "collapsetopart"},
        {"Unit", isOn(options, Catia::Inches) ? "inches" : "millimeters"},
        {"Rwcatiav5Location", baseFolder ? *baseFolder + "\\vzbin" : String{}},
        {"SanitizeSet", "#."},
        {"UseZJExtensionForRead", "true"},
        {"SupportCaptures", "false"},
        {"TrimInfinitePlanes", "false"},
        {"IncludeZJIdInBodyNames", "false"},
        {"Translate_Textures", "none"},
        {"RemoveSmallEntities", trueOrFalse(!variable("KQII_CATIAV5_DONTSCRUB"))},
        {"AssemblySearchDirectories", dravo_from_ustring(options.GetAssemblySearchDirs())},
        {"NumberOfAssemblySearchDirectories", std::to_string(options.searchDirectories.size())},
        {"AssemblySearchCriteria", dravo_from_ustring(options.GetAssemblySearchCriteria())},
        {"NumberOfAssemblySearchCriteria", std::to_string(options.searchCriteria.size())},
        {"Ensure_UniquePartNames", "true"},
        {"ImportFacetsAsConvergent", "true"},
        {"Translate_GeomValPropsFromCATIASession", "false"},
        {"Translate_PointCloudData", "true"},
    };
    // The two directory and criteria counts are taken from the same option lists as the joined
    // texts, so the pairs have to be kept together when one changes.
    writeSettings(reader, keys);
}

void writeAdapterSwitch(Configuration* node, const UString& name) {
    // This one name stands for two switches. Any other name is itself used as the key, so the
    // environment variable can turn on adapter keys that are not listed here.
    if (name == "Trewel") {
        writeSetting(node, {"monikers", "true"});
        writeSetting(node, {"colors", "true"});
    } else {
        writeSetting(node, {name.utf8_view(), "true"});
    }
}

}  // namespace

void ApplyCATV5Options(Configuration* config, const Catia& options) {
    Configuration* reader = openSection(config, "adapters/CATV5/CATV5Reader");
    Configuration* writer = openSection(config, "adapters/CATV5/CATV5Writer");
    Configuration* logging = openSection(config, "adapters/CATV5/logging");
    // Reader and writer must agree on these three, hence one table written to both sections.
    const Setting sharedKeys[] = {
        {"Catiav5IndWireFrame", options.GetValue(Catia::IndependentWireframe)},
        {"Translate_Csys", options.GetValue(Catia::CoordinateSystems)},
        {"Translate_ReferenceGeom", options.GetValue(Catia::ReferenceGeometry)},
    };
    writeSettings(reader, sharedKeys);
    writeSettings(writer, sharedKeys);
    writeCatiaReader(reader, options);
    // The writer gets the caller's choice for hidden entities unchanged, even where retaining the
    // substructure makes the reader use "invisible".
    writeSetting(writer, {"Translate_NoShowEntities", options.GetValue(Catia::HiddenEntities)});
    writeSetting(logging, {"ConsoleReporting", "none"});
    writeSetting(logging, messageHandlers("MessageHandlingFunctions", options));
}

void ApplyQNOptions(Configuration* config) {
    // The two tessellation keys depend on the legacy import method being off. ApplySTEPOptions
    // reads the same toggle the other way round, for PMI as polylines.
    const bool tessellatePmi = !Toggles::CADNeutralPMI_LegacyImportMethod.IsEnabled();
    // Path resolution, full file loading and model views are switched together by this one toggle.
    const bool loadPmi = Toggles::MBD_EnableLoadPMI.IsEnabled();
    const Setting keys[] = {
        {"format", "QN"},
        {"adapters/QN/import/PMI/ApplicationRefs", "ASSOCIATIVE_UPDATE_TYPES"},
        {"adapters/QN/import/removeUnitaryScaling", "TRUE"},
        {"adapters/QN/import/PMI/IncludeTessellation", onlyIf(tessellatePmi, "TRUE")},
        {"adapters/QN/QnTk/importer/PmiRetristripOption", onlyIf(tessellatePmi, "PMI_RETRISTRIP_ON")},
        {"adapters/QN/import/ResolvePaths", onlyIf(loadPmi, "TRUE")},
        {"adapters/QN/QnTk/importer/FileLoadOption", onlyIf(loadPmi, "ALL")},
        {"adapters/QN/import/ModelViews", onlyIf(loadPmi, "TRUE")},
        {"adapters/QN/general/Features", "TRUE"},
    };
    writeSettings(config, keys);
}

void ApplySWOptions(Configuration* config) {
    Configuration* configSW = openSection(config, "adapters/SW");
    // Without the section there is nowhere to write, so the function leaves after the check has
    // failed.
    if (!always(configSW != nullptr, "configSW != nullptr")) return;
    // The folders and the schema path follow the environment at the time of the call. Units come
    // from the session preference: 1 gives millimetres, and every other value gives inches.
    const Setting keys[] = {
        {"Debug", onlyIf(isTracing(token::load), "")},
        {"SchemaPath", variable("KQII_SW_SCHEMA")},
        {"TmpDir", variable("KQII_TMP_DIR")},
        {"LibDir", variable("KQII_SW_LIBRARY")},
        {"Units", PMAN_ask_int("KQ_initialUnits") == millimetreUnits ? "millimetres" : "inches"},
    };
    writeSettings(configSW, keys);
}

void ApplyQYOptions(Configuration* config) {
    writeSetting(config, {"format", "QY"});
    writeSetting(config, {"adapters/QY/distributed_graph", "1"});
}

void ApplyVZOptions(Configuration* config) {
    constexpr System::EnvironmentVariable switches{"KQII_INTEROP_VZ_ADAPTER"};
    Configuration* configVZ = openSection(config, "adapters/KQPrt");
    if (!always(configVZ != nullptr, "configVZ != nullptr")) return;
    writeSetting(configVZ, {"VZ_adapter_from_KQ", "1"});
    // The variable holds a list separated by commas. With "Trewel,abc" the keys monikers, colors
    // and abc are all set to "true".
    for (const UString& name : switches.GetValue().split(",")) writeAdapterSwitch(configVZ, name);
    writeSetting(configVZ, {"outputXML", onlyIf(isTracing(token::outputXml), "true")});
}

}  // namespace KQR::Dravo
