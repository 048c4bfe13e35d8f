/*
 * Translates the option objects for STEP, IFC, 3MF, OBJ and PRC into configuration keys. Each
 * Apply function builds tables of settings, turning enums into names and flags into text through
 * the helpers above them, and writes them with writeSettings. Keys are relative to an opened
 * section in some tables and full paths from the root in others, so a key moved between tables
 * needs its path adapted. ApplyIFCDefaultOptions also sets the format, since it serves an author
 * without options; the others rely on the caller for that.
 */
#include <cstddef>
#include <string_view>
#include <utility>

#include "configuration/settings.h"
#include "configuration/translator_keys.h"
#include "kqhost/log.h"
#include "kqhost/preferences.h"
#include "support/checks.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Configuration;
using dravo_api::String;
using Step = ConfigurationOptionsStep;
using Ifc = ConfigurationOptionsIfc;
using Obj = ConfigurationOptionsWavefrontObj;
using Prc = ConfigurationOptionsPrc;

// The value of the enum is the index into these three tables, so their order must follow the
// declaration of the enum. A name inserted in the middle shifts all that come after it.
constexpr const char* stepLogLevels[] = {"none", "info", "warning", "error", "debug", "all"};
constexpr const char* objLogLevels[] = {"none", "informational", "warning", "error", "debug"};
constexpr const char* objUnits[] = {"MILLIMETERS", "INCHES", "METERS", "CENTIMETERS", "FEET", "MICRONS"};

// Pairs an option with the domain name the reader expects. The two can differ, as with
// SharedBuildingServices and SharedBldgServices, so the text cannot be derived from the option.
constexpr std::pair<Ifc::Option, const char*> ifcDomains[] = {
    {Ifc::BuildingControls, "BuildingControls"},
    {Ifc::PlumbingFireProtection, "PlumbingFireProtection"},
    {Ifc::StructuralElements, "StructuralElements"},
    {Ifc::StructuralAnalysis, "StructuralAnalysis"},
    {Ifc::HVAC, "HVAC"},
    {Ifc::Electrical, "Electrical"},
    {Ifc::SharedBuildingServices, "SharedBldgServices"},
    {Ifc::SharedComponentElements, "SharedComponentElements"},
    {Ifc::SharedBuildingElements, "SharedBuildingElements"},
    {Ifc::SharedFacilitiesElements, "SharedFacilitiesElements"},
    {Ifc::ProductExtension, "ProductExtension"},
};

// `count` is deduced from the array, so the bound follows the table when names are added. With the
// six step levels, 5 gives "all" and 6 gives `otherwise`.
template <class Enum, std::size_t count>
const char* nameOf(Enum value, const char* const (&names)[count], const char* otherwise) {
    // A negative value becomes a very large index here and so also ends at `otherwise`.
    const auto index = static_cast<std::size_t>(value);
    return index < count ? names[index] : otherwise;
}

const char* GetLogReportingValue(LogReporting level) {
    // Passing null as the fallback tells an unknown level apart from a known one, so that it can
    // be reported before "none" is used in its place.
    if (const char* name = nameOf(level, stepLogLevels, nullptr)) return name;
    ERROR_assertion_failed("Unrecognized enum value %d", static_cast<int>(level));
    return "none";
}

// The options say which domains to include, while the key lists those to leave out, hence the test
// for "false". With just HVAC and Electrical off the result is "HVAC,Electrical"; with nothing off
// it is empty.
String excludedDomains(const Ifc& options) {
    String list;
    for (const auto& [option, domain] : ifcDomains) {
        if (std::string_view{options.GetValue(option)} != "false") continue;
        if (!list.IsEmpty()) list += ",";
        list += domain;
    }
    return list;
}

void writeObjHierarchy(Configuration* config, const Obj& options) {
    const bool fromGroups = options.hierarchy == Obj::Hierarchy::FromGroups;
    const bool flattened = options.hierarchy == Obj::Hierarchy::Flattened;
    // A hierarchy outside the three known values writes none of the three keys, so what the
    // configuration already holds stays in force.
    if (!fromGroups && !flattened && options.hierarchy != Obj::Hierarchy::AsInFile) return;
    // Reversing names has a meaning only when the hierarchy comes from groups; in the other two
    // modes the caller's choice is overridden.
    const char* reverseNames = fromGroups ? options.GetValue(Obj::ReverseGroupNames) : "false";
    const Setting keys[] = {
        {"adapters/OBJ/FlattenAssembly", trueOrFalse(flattened)},
        {"adapters/OBJReader/ObjInterpretHierarchy", trueOrFalse(fromGroups)},
        {"adapters/OBJReader/ObjReverseGroupNames", reverseNames},
    };
    writeSettings(config, keys);
}

// Looks the colour up by its index and joins red, green and blue with a comma and a space.
String colourText(int index) {
    const auto [red, green, blue] = COLOR_ask_color_value(index);
    return sixDecimals(red) + ", " + sixDecimals(green) + ", " + sixDecimals(blue);
}

// A function pointer does not convert to an object pointer implicitly, while a setting carries its
// address as const void*. The template accepts callbacks of any signature.
template <class Function>
const void* addressOf(Function* function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace

void ApplySTEPOptions(Configuration* config, const Step& options) {
    Configuration* step = openSection(config, "adapters/STEP");
    // PMI becomes polylines while the legacy import method is on; the other values fixed here do
    // not depend on the options. The message handlers are passed on from the options object.
    const Setting keys[] = {
        {"Translate_Facets", "true"},
        {"ProcessProductViewColorOverrides", "true"},
        {"PopulateTagMap", "true"},
        {"Translate_PMI_As_Polyline", trueOrFalse(Toggles::CADNeutralPMI_LegacyImportMethod.IsEnabled())},
        {"Translate_Curves", options.GetValue(Step::Curves)},
        {"Translate_Surfaces", options.GetValue(Step::Surfaces)},
        {"Translate_Bodies", options.GetValue(Step::Bodies)},
        {"Translate_Csys", options.GetValue(Step::CoordinateSystems)},
        {"Translate_PMI", options.GetValue(Step::PMI)},
        {"Translate_Kinematics", options.GetValue(Step::Kinematics)},
        {"Translate_UserDefinedAttributes", options.GetValue(Step::UserDefinedAttributes)},
        {"logging//LogReporting", GetLogReportingValue(options.logReporting)},
        messageHandlers("logging/MessageHandlingFunctions", options),
    };
    writeSettings(step, keys);
    const Setting readerKeys[] = {
        {"SewSheetBodies", options.GetValue(Step::SewSheetBodies)},
        {"SimplifyGeom", options.GetValue(Step::SimplifyGeometry)},
        {"OptimizeBrep", options.GetValue(Step::OptimizeBrep)},
        {"SmoothBSurfs", options.GetValue(Step::SmoothBSurfaces)},
        {"FlattenAssembly", options.GetValue(Step::FlattenAssembly)},
        {"ImportFacetsAsConvergent", "true"},
        {"ReassembleHybridBodies", "true"},
        {"Ensure_UniquePartNames", "true"},
        progressReporters("ProgressReportingFunctions", options),
    };
    // Opened below `step`, not below `config`, so these keys end up under
    // adapters/STEP/STEPReader.
    writeSettings(openSection(step, "STEPReader"), readerKeys);
}

void ApplyIFCOptions(Configuration* config, const Ifc& options) {
    // Facets become either convergent bodies or ZJ breps. Both keys derive from this one flag, so
    // they cannot contradict each other.
    const bool convergent = options.facets == Ifc::Facets::Convergent;
    // Moving to the origin overrides the caller's offset: with an offset of 5, 0, 0 and
    // moveToOrigin set, all three deltas are "0.0". Otherwise each axis takes its own element of
    // the offset.
    const auto offset = [&](std::size_t axis) {
        return options.moveToOrigin ? String{"0.0"} : sixDecimals(options.offset[axis]);
    };
    // For points that lie too far out, any handling other than None is written as "insertnode".
    const Setting readerKeys[] = {
        {"TranslateFacetsAsZJBrep", trueOrFalse(!convergent)},
        {"ImportFacetsAsConvergent", trueOrFalse(convergent)},
        {"TooFarHandlingMethod", options.tooFarHandling == Ifc::TooFarHandling::None ? "none" : "insertnode"},
        {"OptimizeBrep", options.GetValue(Ifc::OptimizeBrep)},
        {"FlattenAssembly", options.GetValue(Ifc::FlattenAssembly)},
        {"PropogateBodyColorToFaces", "false"},
        {"Ensure_UniquePartNames", "true"},
        {"RotateModelAroundZ", sixDecimals(options.rotationAroundZ)},
        {"MoveModelToOrigin", trueOrFalse(options.moveToOrigin)},
        {"MoveModelByDeltaX", offset(0)},
        {"MoveModelByDeltaY", offset(1)},
        {"MoveModelByDeltaZ", offset(2)},
        {"ExcludedIfcElementClassDomains", excludedDomains(options)},
    };
    writeSettings(openSection(config, "adapters/IFC/IFCReader"), readerKeys);
    // These keys are written from the root with full paths, partly into the same IFCReader section
    // as the table above. The lists name single entities that are to be excluded, flattened, or
    // imported in a given form regardless of the general facet choice.
    const Setting keys[] = {
        messageHandlers("adapters/IFC/logging/MessageHandlingFunctions", options),
        {"adapters/IFC/logging/LogReporting", "all"},
        {"adapters/IFC/IFCReader/ExcludeEntities", dravo_from_ustring(options.GetExcludePRVsList())},
        {"adapters/IFC/IFCReader/FlattenEntities", dravo_from_ustring(options.GetCollapsePRVsList())},
        {"adapters/IFC/IFCReader/ImportEntitiesAsConvergentGeometry",
         dravo_from_ustring(options.GetImportFacetsAsConvergentGeometryList())},
        {"adapters/IFC/IFCReader/ImportEntitiesAsPreciseGeometry",
         dravo_from_ustring(options.GetImportFacetsAsPreciseGeometryList())},
        {"adapters/IFC/IFCReader/LoadOption", "all"},
        {"adapters/IFC/IFCReader/ExcludeElementClassifications",
         dravo_from_ustring(options.GetExcludeElementClassifications())},
    };
    writeSettings(config, keys);
}

// Loads the structure alone and keeps the log silent, where ApplyIFCOptions loads everything and
// logs everything.
void ApplyIFCDefaultOptions(Configuration* config) {
    Configuration* reader = openSection(config, "adapters/IFC/IFCReader");
    const Setting keys[] = {
        {"format", "IFC"},
        {"adapters/IFC/IFCReader/ExcludeEntities", ""},
        {"adapters/IFC/IFCReader/FlattenEntities", ""},
        {"adapters/IFC/IFCReader/ImportEntitiesAsConvergentGeometryList", ""},
        {"adapters/IFC/IFCReader/LoadOption", "structure_only"},
        {"adapters/IFC/IFCReader/ExcludeElementClassifications", ""},
        {"adapters/IFC/logging/LogReporting", "none"},
    };
    writeSettings(config, keys);
    // Most values are blanked explicitly, because the configuration is shared and may still hold
    // what an earlier ApplyIFCOptions wrote.
    const Setting readerKeys[] = {
        {"TranslateFacetsAsZJBrep", ""},
        {"ImportFacetsAsConvergent", ""},
        {"TooFarHandlingMethod", "insertnode"},
        {"OptimizeBrep", ""},
        {"FlattenAssembly", ""},
        {"Ensure_UniquePartNames", ""},
        {"ExcludedIfcElementClassDomains", ""},
    };
    writeSettings(reader, readerKeys);
}

void Apply3MFOptions(Configuration* config, const ConfigurationOptions3MF& options) {
    using BodyType = ConfigurationOptions3MF::FacetBodyType;
    // KernelMesh and HostFacets are the two body types with keys of their own. For KernelMesh the
    // type is "RWM" with convergent import on; for HostFacets it is "VZFACET" with convergent
    // import off. The three remaining reader settings are tied to KernelMesh, and any other body
    // type fails all five conditions.
    const bool kernelMesh = options.facetBodyType == BodyType::KernelMesh;
    const bool hostFacets = options.facetBodyType == BodyType::HostFacets;
    const Setting keys[] = {
        {"FacetBodyType", onlyIf(kernelMesh || hostFacets, kernelMesh ? "RWM" : "VZFACET")},
        {"3MFReader/ImportFacetsAsConvergent", onlyIf(kernelMesh || hostFacets, trueOrFalse(kernelMesh))},
        {"3MFReader/PropogateBodyColorToFaces", onlyIf(kernelMesh, "false")},
        {"3MFReader/AllowDisjointedMeshes", onlyIf(kernelMesh, "true")},
        {"3MFReader/ReadLatticeRepresentationMesh", onlyIf(kernelMesh, "false")},
        {"FlattenAssembly", "false"},
        messageHandlers("logging/MessageHandlingFunctions", options),
    };
    writeSettings(openSection(config, "adapters/3MF"), keys);
}

void ApplyOBJOptions(Configuration* config, const Obj& options) {
    // The keys are full paths from the root, so the configuration itself is checked here and not a
    // section.
    if (!always(config != nullptr, "config != nullptr")) return;
    const Setting firstKeys[] = {
        {"adapters/OBJReader/ImportFacetsAsConvergent", "true"},
        {"adapters/OBJReader/PropogateBodyColorToFaces", "false"},
        {"adapters/OBJReader/Ensure_UniquePartNames", "true"},
    };
    writeSettings(config, firstKeys);
    writeObjHierarchy(config, options);
    // Units outside the table fall back to the first entry, MILLIMETERS, and an unknown log level
    // falls back to "all", so more is logged rather than less. Neither case is reported, unlike an
    // unknown STEP level.
    const Setting lastKeys[] = {
        {"adapters/OBJReader/ObjImportUnits", nameOf(options.units, objUnits, objUnits[0])},
        {"adapters/OBJReader/HealMeshGeom", "false"},
        {"adapters/OBJReader/SewConvergentBodies", "false"},
        {"adapters/OBJReader/ConvergentBodyPerFace", "true"},
        messageHandlers("adapters/OBJ/logging/MessageHandlingFunctions", options),
        {"adapters/OBJ/logging/LogReporting", nameOf(options.logReporting, objLogLevels, "all")},
        {"adapters/OBJ/logging/IncludeMessageCode", options.GetValue(Obj::IncludeMessageCode)},
    };
    writeSettings(config, lastKeys);
}

void ApplyPRCOptions(Configuration* config, const Prc& options) {
    // The PMI colour needs colours to be on and a colour to be chosen; the view colour depends on
    // the first condition alone. Checking here keeps noColour from being looked up as a colour
    // index.
    const bool hasPmiColour = options.useColours && options.pmiColour != Prc::noColour;
    // Fetches the handler for one level and turns it into the address form that a setting carries.
    const auto handler = [&](Prc::Level level) { return addressOf(options.GetMessageHandler(level)); };
    // Several entries carry the address of a callback or of a member of `options`, with the text
    // beside it as a label. The model views and both tolerances are passed by address and not as
    // text, so `options` has to stay alive and in place for as long as those addresses are in use.
    const Setting keys[] = {
        {"adapters/PRC/PRCWriter/ReturnA3DModel", "true"},
        {"adapters/PRC/PRCWriter/A3DModelCB", callbackFunctions, addressOf(options.modelCallback)},
        {"adapters/PRC/PRCWriter/ModelViewList", "Model View List", &options.modelViews},
        {"adapters/PRC/PRCWriter/EnableCopyWVBodies", "true"},
        {"adapters/PRC/PRCWriter/ViewColor", options.useColours ? colourText(options.viewColour) : String{}},
        {"adapters/PRC/PRCWriter/PMIColor", hasPmiColour ? colourText(options.pmiColour) : String{}},
        {"adapters/PRC/PRCWriter/DefaultView", dravo_from_ustring(options.defaultView)},
        {"adapters/PRC/PRCWriter/CurveChordTol", "Curve Chordal Tolerance", &options.chordalTolerance},
        {"adapters/PRC/PRCWriter/CurveChordAngTol", "Curve Angular Tolerance", &options.angularTolerance},
        {"adapters/PRC/Logging/DebugCallback", "Debug Callback", handler(Prc::Debug)},
        {"adapters/PRC/Logging/InfoCallback", "Info Callback", handler(Prc::Info)},
        {"adapters/PRC/Logging/WarningCallback", "Warning Callback", handler(Prc::Warning)},
        {"adapters/PRC/Logging/ErrorCallback", "Error Callback", handler(Prc::Error)},
        {"adapters/PRC/PRCWriter/PrcLibKitPath", dravo_from_ustring(options.libraryKitPath)},
        {"adapters/PRC/PRCWriter/AutotestName", dravo_from_ustring(options.testName)},
    };
    writeSettings(config, keys);
}

}  // namespace KQR::Dravo
