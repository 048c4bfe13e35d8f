/*
 * Checks which keys DRAVO_configuration_get writes for a translator's options or for a bare author
 * code. The `written` helpers activate an empty configuration, make one call and flatten the tree
 * with keysOf into a map of slash-separated keys, which tests compare with maps put together by
 * `format`, `under` and operator+. Callbacks and pointers travel as payloads instead, and
 * payloadAt reads those from the configuration that is active at that moment. The fixture gives a
 * test its own configuration and resets the settings afterwards, because settings, environment
 * variables and remembered options also steer the outcome and outlast a single call.
 */
#include "kqdravo/configuration.h"

#include <map>
#include <ostream>
#include <tuple>

#include "kqhost/settings.h"
#include "testing/comma_locale.h"
#include "testing/module.h"

namespace {

using namespace KQR::Dravo;
using dravo_api::Configuration;
using dravo_api::ConfigurationRef;
using kqtest::ScopedDebugToken;
using kqtest::ScopedVariable;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Keys = std::map<std::string, std::string>;
using Options = ConfigurationOptionsBase;

/// The leaves below `node`, by their relative keys.
Keys keysOf(const Configuration* node) {
    // Recurses depth first and builds the keys on the way back up. A child whose own subtree
    // yields nothing is a leaf and contributes its value, while an inner node contributes just its
    // name as a prefix, so a value held by an inner node does not show up. The path adapters, QY,
    // distributed_graph with the value 1 comes out as "adapters/QY/distributed_graph" = "1".
    Keys keys;
    dravo_api::Array<dravo_api::Object*> children;
    node->GetElements(children);
    for (const auto* object : children) {
        // The array hands out plain objects and the cast is unchecked, so this walk relies on a
        // configuration having nothing but configurations as its elements.
        const auto* child = static_cast<const Configuration*>(object);
        const std::string name{child->GetName().View()};
        const Keys below = keysOf(child);
        if (below.empty()) keys[name] = child->GetValue().View();
        for (const auto& [key, value] : below) keys[name + "/" + key] = value;
    }
    return keys;
}

// Puts `section` and a slash before the keys: "Units" under "adapters/SW" becomes
// "adapters/SW/Units". An empty map stays empty and leaves no trace of the section.
Keys under(const std::string& section, const Keys& keys) {
    Keys prefixed;
    for (const auto& [key, value] : keys) prefixed[section + "/" + key] = value;
    return prefixed;
}

// On a duplicate key std::map::merge leaves the right-hand entry behind, so the left operand wins.
// An expectation therefore cannot override a key of `common` by adding it again on the right.
Keys operator+(Keys left, Keys right) {
    left.merge(right);
    return left;
}

Keys format(const char* name) { return {{"format", name}}; }

/// All that one call writes into an empty configuration.
Keys written(const Options* options, int author) {
    // `empty` is declared before `active` and so outlives it. Once `active` goes out of scope, the
    // configuration of the surrounding test is in force again, which tests rely on when they call
    // payloadAt after this function. The keys are copied out as strings because the tree dies with
    // the call.
    Configuration empty;
    const ConfigurationRef active{&empty};
    // The call has to return the active configuration itself and not a copy of it.
    EXPECT_EQ(DRAVO_configuration_get(options, author), &empty);
    return keysOf(&empty);
}

// The author is taken from the options themselves, so the code passed along is the neutral one.
Keys written(const Options& options) { return written(&options, AuthorCodeNone); }
// With no options object, the code decides, and the options remembered for that author through
// DRAVO_configuration_set_options_base come into play.
Keys written(int author) { return written(nullptr, author); }

// Their bodies differ so that no linker folds them into one.
int lastLevel;
// One instance per level gives functions with distinct addresses, so a comparison of callbacks
// notices when two levels are swapped.
template <int level>
void handle(const char*) {
    lastLevel = level;
}
template <int level>
void report(int, int) {
    lastLevel = level;
}

// The position in both tables is the value of the level: numbered() indexes them with the
// enumerators, and the PRC test walks Debug, Info, Warning and Error as 0 to 3.
const std::vector<Options::MessageHandler> handlers{handle<0>, handle<1>, handle<2>, handle<3>};
const std::vector<Options::ProgressReporter> reporters{report<0>, report<1>, report<2>, report<3>};

/// Options with every callback, in which option 3 reads "#3" and so on.
template <class Derived>
Derived numbered() {
    // The value names its own option number, so an expected "#7" under SewSheetBodies tells which
    // option feeds that key. Such a value is neither "true" nor "false", which matters for options
    // that are compared with those words.
    Derived options;
    for (int option = 0; option <= 12; ++option) options.SetValue(option, KQR::UString::format("#%d", option));
    for (const auto level : {Options::Debug, Options::Info, Options::Warning, Options::Error}) {
        options.SetMessageHandler(level, handlers[level]);
        options.SetProgressReporter(level, reporters[level]);
    }
    return options;
}

template <class T>
T* payloadAt(const std::string& key) {
    // Reads from the active configuration, not from the one that `written` used and dropped. The
    // payload is untyped, so T must be what was stored under the key, be it an object or a
    // function type. The key must exist, because the result of Get is used directly.
    return reinterpret_cast<T*>(ConfigurationRef::GetActiveConfiguration()->Get(key)->GetPayload());
}

/// Options of a class that the module does not know.
struct Foreign final : Options {
    // Lets a test pair a code that the module knows, such as AuthorCodeSTEP, with an object that
    // is not of the options class belonging to it.
    explicit Foreign(AuthorCode code) : author{code} {}
    AuthorCode GetAuthor() const override { return author; }
    const char* GetFormat() const override { return "ALIEN"; }
    AuthorCode author;
};

class TranslatorKeys : public kqtest::ModuleTest {
protected:
    // Toggles, colours and integers are global settings. Without the reset, a toggle set by one
    // test would change the keys that the next one sees.
    ~TranslatorKeys() override { KQR::Settings::reset(); }

    // The module's own configuration lives as long as the process, so each test writes into one of its own.
    Configuration own;
    // Has to stay below `own`: members are destroyed in reverse order, so the reference is given
    // up before the configuration it refers to dies.
    const ConfigurationRef active{&own};
};

/// The module reads the kit folder as it starts, which is once in a process, in whichever test comes first.
struct KitFolder {
    // Runs during static initialisation, before main starts a test, so the variable is in place
    // whichever test triggers the start-up. The folder member is constructed before this body and
    // can be written to here.
    KitFolder() {
        folder.write("kqii/font.txt", "");
        ENV_set_variable("KQII_BASE_DIR", folder.path().c_str());
    }
    const kqtest::TemporaryFolder folder;
};
// Static lifetime keeps the folder object for the whole run, and the first test compares the fonts
// path with it.
const KitFolder kit;
using AuthorConfiguration = TranslatorKeys;

// A plain TEST rather than one with the fixture, because the fixture would put its own empty
// configuration in force and hide the one that start-up fills.
TEST(DefaultConfiguration, IsActiveAfterStartUpAndLeadsTranslatorOutputToTheLog) {
    const kqtest::LogCapture log;
    DRAVO_init_module();

    // No author is given, so no "format" key is expected and the call returns what start-up wrote.
    // VPPMIFontsPath shows that the kit folder was found through KQII_BASE_DIR.
    EXPECT_EQ(keysOf(DRAVO_configuration_get(nullptr, AuthorCodeNone)),
              (Keys{{"adapters/DRAVO/references", "translate"}} +
               under("adapters/QN", {{"QnTk/Initialised", "FALSE"},
                                     {"QnTk/importer/BrepLoadOption", "NO_GEOM"},
                                     {"QnTk/InfoStreams/All", ""},
                                     {"export/pmiOption", "PART_AND_ASM"},
                                     {"export/CreatePMIFrame", "TRUE"},
                                     {"general/VPPMIFontsPath", kit.folder.path("kqii")},
                                     {"general/ModelViews/Orthographic", "VZQN_REVERSE"},
                                     {"import/SanitizeUserData", "TRUE"},
                                     {"import/adjustQNUnits", "TRUE"},
                                     {"import/SurrogateAssembly", "MOVE_PMI"},
                                     {"import/PMI/Containers", "TRUE"},
                                     {"import/unknownQNUnits", "inheritFromChild"},
                                     {"import/ensureUniqueNames", "TRUE"}})));
    *payloadAt<std::ostream>("adapters/QN/QnTk/InfoStreams/All") << "read " << 3 << std::endl;
    // The text value of InfoStreams/All is empty, as the stream itself is the payload. What is
    // written to that stream arrives in the log, line end included.
    EXPECT_EQ(log.text(), "read 3\n");
}

TEST_F(TranslatorKeys, OfAuthorsWithoutSettings) {
    // AuthorCodeNone leaves the configuration empty, without even a format, whereas the other
    // codes name at least their format. IFC without options has a key set of its own: LoadOption,
    // for instance, is "structure_only" here and "all" when options are given.
    const std::pair<int, Keys> cases[] = {
        {AuthorCodeNone, {}},
        {AuthorCodeBexa, format("VKB")},
        {AuthorCodeQY, {{"format", "QY"}, {"adapters/QY/distributed_graph", "1"}}},
        {AuthorCodeZJAdapter, format("ZJ")},
        {AuthorCodeDravo, format("DRAVO")},
        {AuthorCodeIFCWithoutOptions,
         Keys{{"format", "IFC"}, {"adapters/IFC/logging/LogReporting", "none"}} +
             under("adapters/IFC/IFCReader", {{"ExcludeEntities", ""},
                                              {"FlattenEntities", ""},
                                              {"ImportEntitiesAsConvergentGeometryList", ""},
                                              {"LoadOption", "structure_only"},
                                              {"ExcludeElementClassifications", ""},
                                              {"TranslateFacetsAsZJBrep", ""},
                                              {"ImportFacetsAsConvergent", ""},
                                              {"TooFarHandlingMethod", "insertnode"},
                                              {"OptimizeBrep", ""},
                                              {"FlattenAssembly", ""},
                                              {"Ensure_UniquePartNames", ""},
                                              {"ExcludedIfcElementClassDomains", ""}})},
    };
    for (const auto& [author, keys] : cases) EXPECT_EQ(written(author), keys) << author;
    // An empty log tells these codes from the ones that are reported as unexpected.
    EXPECT_TRUE(log.empty());
}

TEST_F(TranslatorKeys, OfStep) {
    auto options = numbered<ConfigurationOptionsStep>();
    // For STEP, options 0 to 6 land directly under the adapter and 7 to 11 under STEPReader, while
    // "#12" turns up nowhere. The remaining values carry no option number.
    EXPECT_EQ(
        written(options),
        format("STEP") + under("adapters/STEP", {{"Translate_Facets", "true"},
                                                 {"ProcessProductViewColorOverrides", "true"},
                                                 {"PopulateTagMap", "true"},
                                                 {"Translate_PMI_As_Polyline", "false"},
                                                 {"Translate_Curves", "#0"},
                                                 {"Translate_Surfaces", "#1"},
                                                 {"Translate_Bodies", "#2"},
                                                 {"Translate_Csys", "#3"},
                                                 {"Translate_PMI", "#4"},
                                                 {"Translate_Kinematics", "#5"},
                                                 {"Translate_UserDefinedAttributes", "#6"},
                                                 {"logging/LogReporting", "error"},
                                                 {"logging/MessageHandlingFunctions", "Callback functions"},
                                                 {"STEPReader/SewSheetBodies", "#7"},
                                                 {"STEPReader/SimplifyGeom", "#8"},
                                                 {"STEPReader/OptimizeBrep", "#9"},
                                                 {"STEPReader/SmoothBSurfs", "#10"},
                                                 {"STEPReader/FlattenAssembly", "#11"},
                                                 {"STEPReader/ImportFacetsAsConvergent", "true"},
                                                 {"STEPReader/ReassembleHybridBodies", "true"},
                                                 {"STEPReader/Ensure_UniquePartNames", "true"},
                                                 {"STEPReader/ProgressReportingFunctions", "Callback functions"}}));

    // The toggle is read at the time of the call: the same options object now gives "true" where
    // it gave "false" above.
    KQR::Settings::setToggle(KQR::Toggles::CADNeutralPMI_LegacyImportMethod, true);
    EXPECT_EQ(written(options)["adapters/STEP/Translate_PMI_As_Polyline"], "true");
}

TEST_F(TranslatorKeys, NameLogLevelsAsEachTranslatorDoes) {
    // A row holds a level and the names that STEP and OBJ give it: level 1 is "info" for the one
    // and "informational" for the other. The levels 7 and -1 are unknown, and there STEP falls
    // back to "none" but OBJ to "all".
    const std::tuple<int, const char*, const char*> cases[] = {{0, "none", "none"},       {1, "info", "informational"},
                                                               {2, "warning", "warning"}, {3, "error", "error"},
                                                               {4, "debug", "debug"},     {5, "all", "all"},
                                                               {7, "none", "all"},        {-1, "none", "all"}};
    ConfigurationOptionsStep step;
    ConfigurationOptionsWavefrontObj obj;
    for (const auto& [level, stepName, objName] : cases) {
        // Brace initialisation from an int lets the loop reach values that have no enumerator.
        step.logReporting = obj.logReporting = LogReporting{level};
        EXPECT_EQ(written(step)["adapters/STEP/logging/LogReporting"], stepName);
        EXPECT_EQ(written(obj)["adapters/OBJ/logging/LogReporting"], objName);
    }
    // Sixteen writes log two assertions in total, one for 7 and one for -1, so just one of the two
    // translators reports an unknown level.
    EXPECT_THAT(log.assertions(), ElementsAre("Unrecognized enum value 7", "Unrecognized enum value -1"));
}

TEST_F(TranslatorKeys, HandOverCallbacksInTablesThatOutliveTheOptions) {
    // The options passed here are mostly temporaries that die with the statement, so whatever
    // payloadAt reads afterwards has to live elsewhere.
    const auto configure = [](const Options& options) { DRAVO_configuration_get(&options, AuthorCodeNone); };
    // The payload is a whole vector with one entry per level. Returning it by value gives a copy
    // to compare, taken from the test's own configuration.
    const auto handlersOf = [](const std::string& adapter) {
        return *payloadAt<decltype(handlers)>("adapters/" + adapter + "/logging/MessageHandlingFunctions");
    };
    // STEP is configured first and checked after the other four translators had their chance to
    // overwrite its table.
    configure(numbered<ConfigurationOptionsStep>());
    configure(numbered<ConfigurationOptionsIfc>());
    configure(numbered<ConfigurationOptions3MF>());
    configure(numbered<ConfigurationOptionsWavefrontObj>());
    configure(numbered<ConfigurationOptionsCatiav5>());
    EXPECT_EQ(handlersOf("STEP"), handlers);

    auto incomplete = numbered<ConfigurationOptionsStep>();
    // One missing level is enough to give up the whole table of handlers, not just the entry for
    // warnings.
    incomplete.SetMessageHandler(Options::Warning, nullptr);
    configure(incomplete);
    // The test's configuration still has the key from the first call, so its payload can be read
    // and shows that the table behind it was emptied. The fresh configuration in the next check
    // gets no such key at all.
    EXPECT_THAT(handlersOf("STEP"), IsEmpty());
    EXPECT_FALSE(written(incomplete).contains("adapters/STEP/logging/MessageHandlingFunctions"));
    // Progress reporters are kept apart from message handlers and stay complete although a handler
    // is missing. The tables of the other translators are likewise untouched by the change to
    // STEP.
    EXPECT_EQ(*payloadAt<decltype(reporters)>("adapters/STEP/STEPReader/ProgressReportingFunctions"), reporters);
    for (const char* other : {"IFC", "3MF", "OBJ", "CATV5"}) EXPECT_EQ(handlersOf(other), handlers) << other;
}

TEST_F(TranslatorKeys, OfIfc) {
    auto options = numbered<ConfigurationOptionsIfc>();
    // The numbers show the format, which has six decimals and no exponent: 22.5 becomes
    // "22.500000" and 1e9 becomes "1000000000.000000".
    options.rotationAroundZ = 22.5;
    options.offset = {1, -0.25, 1e9};
    // Lists are joined with a comma and no space, so this one is written as "a,b".
    options.excludedEntities = {"a", "b"};
    options.collapsedEntities = {"c"};
    options.convergentEntities = {"d"};
    options.preciseEntities = {"e"};
    options.excludedClassifications = {"f"};
    // Options 0 and 12 reappear as OptimizeBrep and FlattenAssembly. The list of excluded domains
    // is empty because no option reads "false".
    EXPECT_EQ(written(options), format("IFC") +
                                    under("adapters/IFC/logging", {{"MessageHandlingFunctions", "Callback functions"},
                                                                   {"LogReporting", "all"}}) +
                                    under("adapters/IFC/IFCReader", {{"TranslateFacetsAsZJBrep", "false"},
                                                                     {"ImportFacetsAsConvergent", "true"},
                                                                     {"TooFarHandlingMethod", "insertnode"},
                                                                     {"OptimizeBrep", "#0"},
                                                                     {"FlattenAssembly", "#12"},
                                                                     {"PropogateBodyColorToFaces", "false"},
                                                                     {"Ensure_UniquePartNames", "true"},
                                                                     {"RotateModelAroundZ", "22.500000"},
                                                                     {"MoveModelToOrigin", "false"},
                                                                     {"MoveModelByDeltaX", "1.000000"},
                                                                     {"MoveModelByDeltaY", "-0.250000"},
                                                                     {"MoveModelByDeltaZ", "1000000000.000000"},
                                                                     {"ExcludedIfcElementClassDomains", ""},
                                                                     {"ExcludeEntities", "a,b"},
                                                                     {"FlattenEntities", "c"},
                                                                     {"ImportEntitiesAsConvergentGeometry", "d"},
                                                                     {"ImportEntitiesAsPreciseGeometry", "e"},
                                                                     {"LoadOption", "all"},
                                                                     {"ExcludeElementClassifications", "f"}}));

    // Precise facets turn both facet keys round: TranslateFacetsAsZJBrep goes from "false" to
    // "true" and ImportFacetsAsConvergent the other way.
    options.facets = ConfigurationOptionsIfc::Facets::Precise;
    options.tooFarHandling = ConfigurationOptionsIfc::TooFarHandling::None;
    // Moving to the origin takes precedence over the offset, which is still set from above. The
    // three deltas become "0.0", without the six decimals of a formatted number.
    options.moveToOrigin = true;
    EXPECT_THAT(written(options), IsSupersetOf(under("adapters/IFC/IFCReader", {{"TranslateFacetsAsZJBrep", "true"},
                                                                                {"ImportFacetsAsConvergent", "false"},
                                                                                {"TooFarHandlingMethod", "none"},
                                                                                {"MoveModelToOrigin", "true"},
                                                                                {"MoveModelByDeltaX", "0.0"},
                                                                                {"MoveModelByDeltaY", "0.0"},
                                                                                {"MoveModelByDeltaZ", "0.0"}})));
}

TEST_F(TranslatorKeys, ExcludeTheIfcDomainsThatAreExactlyFalse) {
    const std::string key = "adapters/IFC/IFCReader/ExcludedIfcElementClassDomains";
    ConfigurationOptionsIfc options;
    // Option 2 stands for PlumbingFireProtection and option 5 for HVAC. Option 3 reads "False"
    // with a capital, does not match, and its domain is not excluded.
    options.SetValue(2, "false");
    options.SetValue(3, "False");
    options.SetValue(5, "false");
    EXPECT_EQ(written(options)[key], "PlumbingFireProtection,HVAC");

    // Thirteen options are set but eleven domains are named: 0 and 12 feed OptimizeBrep and
    // FlattenAssembly, as the test before shows, and do not touch this list.
    for (int option = 0; option <= 12; ++option) options.SetValue(option, "false");
    EXPECT_EQ(written(options)[key],
              "BuildingControls,PlumbingFireProtection,StructuralElements,StructuralAnalysis,HVAC,Electrical,"
              "SharedBldgServices,SharedComponentElements,SharedBuildingElements,SharedFacilitiesElements,"
              "ProductExtension");
}

TEST_F(TranslatorKeys, Of3MF) {
    // The number is the facet body type. Type 0 adds nothing to the common keys, type 1 adds five
    // and type 2 just two, so the reader keys about colours, meshes and lattices go with type 1.
    const std::pair<int, Keys> cases[] = {
        {0, {}},
        {1,
         {{"FacetBodyType", "RWM"},
          {"3MFReader/ImportFacetsAsConvergent", "true"},
          {"3MFReader/PropogateBodyColorToFaces", "false"},
          {"3MFReader/AllowDisjointedMeshes", "true"},
          {"3MFReader/ReadLatticeRepresentationMesh", "false"}}},
        {2, {{"FacetBodyType", "VZFACET"}, {"3MFReader/ImportFacetsAsConvergent", "false"}}},
    };
    // No value with a "#" is expected: the numbered options leave no mark on the 3MF keys, while
    // the callbacks do.
    const Keys common{{"FlattenAssembly", "false"}, {"logging/MessageHandlingFunctions", "Callback functions"}};
    auto options = numbered<ConfigurationOptions3MF>();
    for (const auto& [type, keys] : cases) {
        options.facetBodyType = ConfigurationOptions3MF::FacetBodyType{type};
        EXPECT_EQ(written(options), format("3MF") + under("adapters/3MF", common + keys));
    }
}

TEST_F(TranslatorKeys, OfObj) {
    // Gathers the three keys that depend on the hierarchy setting. They lie in two sections,
    // flattening under OBJ and the other two under OBJReader.
    const auto hierarchy = [](const char* flatten, const char* interpret, const char* reverse) {
        return Keys{{"OBJ/FlattenAssembly", flatten},
                    {"OBJReader/ObjInterpretHierarchy", interpret},
                    {"OBJReader/ObjReverseGroupNames", reverse}};
    };
    // The position is the value of the setting. Setting 1 takes ObjReverseGroupNames from option
    // 0, whereas settings 0 and 2 write a fixed "false". Setting 3 writes none of the three keys.
    const Keys hierarchies[] = {hierarchy("false", "false", "false"),
                                hierarchy("false", "true", "#0"),
                                hierarchy("true", "false", "false"),
                                {}};
    const Keys common{{"OBJReader/ImportFacetsAsConvergent", "true"},
                      {"OBJReader/PropogateBodyColorToFaces", "false"},
                      {"OBJReader/Ensure_UniquePartNames", "true"},
                      {"OBJReader/ObjImportUnits", "MILLIMETERS"},
                      {"OBJReader/HealMeshGeom", "false"},
                      {"OBJReader/SewConvergentBodies", "false"},
                      {"OBJReader/ConvergentBodyPerFace", "true"},
                      {"OBJ/logging/MessageHandlingFunctions", "Callback functions"},
                      {"OBJ/logging/LogReporting", "error"},
                      {"OBJ/logging/IncludeMessageCode", "#2"}};
    auto options = numbered<ConfigurationOptionsWavefrontObj>();
    for (int setting = 0; const Keys& keys : hierarchies) {
        // The old value is cast before the counter moves on, so settings 0 to 3 meet the entries
        // in order.
        options.hierarchy = ConfigurationOptionsWavefrontObj::Hierarchy{setting++};
        EXPECT_EQ(written(options), format("OBJ") + under("adapters", common + keys));
    }
    // Units count from 1, so INCHES is 1 and MILLIMETERS is 6. Without a choice, the comparison
    // above also expects MILLIMETERS.
    for (int setting = 1; const char* units : {"INCHES", "METERS", "CENTIMETERS", "FEET", "MICRONS", "MILLIMETERS"}) {
        options.units = ConfigurationOptionsWavefrontObj::Units{setting++};
        EXPECT_EQ(written(options)["adapters/OBJReader/ObjImportUnits"], units);
    }
}

TEST_F(TranslatorKeys, OfPrc) {
    auto options = numbered<ConfigurationOptionsPrc>();
    // A lambda without captures converts to a plain function pointer, which the payload comparison
    // below needs.
    options.modelCallback = [](void*) {};
    options.defaultView = "Größe";
    options.libraryKitPath = "kit";
    options.testName = "smoke";
    // Texts such as "Model View List" or "Debug Callback" just label the key. The usable data is
    // the payload, which a comparison of strings cannot see. The two colours are empty because
    // this test chooses none.
    EXPECT_EQ(written(options),
              format("PRC") + under("adapters/PRC", {{"PRCWriter/ReturnA3DModel", "true"},
                                                     {"PRCWriter/A3DModelCB", "Callback functions"},
                                                     {"PRCWriter/ModelViewList", "Model View List"},
                                                     {"PRCWriter/EnableCopyWVBodies", "true"},
                                                     {"PRCWriter/ViewColor", ""},
                                                     {"PRCWriter/PMIColor", ""},
                                                     {"PRCWriter/DefaultView", "Größe"},
                                                     {"PRCWriter/CurveChordTol", "Curve Chordal Tolerance"},
                                                     {"PRCWriter/CurveChordAngTol", "Curve Angular Tolerance"},
                                                     {"PRCWriter/PrcLibKitPath", "kit"},
                                                     {"PRCWriter/AutotestName", "smoke"},
                                                     {"Logging/DebugCallback", "Debug Callback"},
                                                     {"Logging/InfoCallback", "Info Callback"},
                                                     {"Logging/WarningCallback", "Warning Callback"},
                                                     {"Logging/ErrorCallback", "Error Callback"}}));

    // The configuration that `written` used is gone by now, so the options are written once more
    // into the test's own, where payloadAt finds them.
    DRAVO_configuration_get(&options, AuthorCodeNone);
    EXPECT_EQ(payloadAt<void(void*)>("adapters/PRC/PRCWriter/A3DModelCB"), options.modelCallback);
    // These payloads are addresses of fields inside `options` and not copies, so the options must
    // live as long as the configuration is used. The callback tables of the translators tested
    // above, by contrast, survive their options.
    EXPECT_EQ(payloadAt<void>("adapters/PRC/PRCWriter/ModelViewList"), &options.modelViews);
    EXPECT_EQ(payloadAt<void>("adapters/PRC/PRCWriter/CurveChordTol"), &options.chordalTolerance);
    EXPECT_EQ(payloadAt<void>("adapters/PRC/PRCWriter/CurveChordAngTol"), &options.angularTolerance);
    // PRC has one key per level with the function itself as payload, not a vector. The counter
    // runs along with the names, so "Debug" must carry handlers[0] and "Error" handlers[3].
    for (std::size_t level = 0; const std::string name : {"Debug", "Info", "Warning", "Error"}) {
        EXPECT_EQ(payloadAt<void(const char*)>("adapters/PRC/Logging/" + name + "Callback"), handlers[level++]);
    }
}

TEST_F(TranslatorKeys, TakePrcColoursFromThePaletteWithDecimalPointsInAnyLocale) {
    // Stays in force for the whole test. A number printed by such a locale would read "0,500000",
    // and its comma could not be told from the ones between the components.
    const kqtest::CommaLocale locale;
    KQR::Settings::setColour(7, {1, 0.5, 0.25});
    ConfigurationOptionsPrc options;
    options.useColours = true;
    options.viewColour = 7;
    EXPECT_EQ(written(options)["adapters/PRC/PRCWriter/ViewColor"], "1.000000, 0.500000, 0.250000");
    // A colour that was not chosen stays empty even though useColours is on.
    EXPECT_EQ(written(options)["adapters/PRC/PRCWriter/PMIColor"], "");
    // Colour 1 is not set by this test and still resolves, to three zeros.
    options.pmiColour = 1;
    EXPECT_EQ(written(options)["adapters/PRC/PRCWriter/PMIColor"], "0.000000, 0.000000, 0.000000");
    // Colour 8 makes the call raise an error instead of writing an empty or default colour. The
    // view colour is still 7, which worked above, so the error is due to this field.
    options.pmiColour = 8;
    EXPECT_EQ(kqtest::raisedCode([&] { written(options); }), errorNoSuchColour);
}

TEST_F(TranslatorKeys, OfCatia) {
    // Hides the folder that KitFolder set for the whole run, so that Rwcatiav5Location is empty in
    // the first comparison.
    const ScopedVariable noBase{"KQII_BASE_DIR", nullptr};
    auto options = numbered<ConfigurationOptionsCatiav5>();
    options.searchDirectories = {"parts", "library"};
    options.searchCriteria = {"name"};
    // Expected with the same values under both CATV5Reader and CATV5Writer.
    const Keys shared{{"Catiav5IndWireFrame", "#1"},
                      {"Translate_Csys", "#3"},
                      {"Translate_ReferenceGeom", "#4"},
                      {"Translate_NoShowEntities", "#9"}};
    // Keys of the reader alone. A search list appears twice, as joined text and as a count: the
    // two directories give "parts,library" and "2".
    const Keys reader{{"RetainPartSubstructure", "#5"},
                      {"EnableHybridDesign", "#6"},
                      {"OptimizeBrep", "#8"},
                      {"SimplifyGeom", "#10"},
                      {"PartHierarchy", "collapsetopart"},
                      {"Unit", "millimeters"},
                      {"Rwcatiav5Location", ""},
                      {"SanitizeSet", "#."},
                      {"UseZJExtensionForRead", "true"},
                      {"SupportCaptures", "false"},
                      {"TrimInfinitePlanes", "false"},
                      {"IncludeZJIdInBodyNames", "false"},
                      {"Translate_Textures", "none"},
                      {"RemoveSmallEntities", "true"},
                      {"AssemblySearchDirectories", "parts,library"},
                      {"NumberOfAssemblySearchDirectories", "2"},
                      {"AssemblySearchCriteria", "name"},
                      {"NumberOfAssemblySearchCriteria", "1"},
                      {"Ensure_UniquePartNames", "true"},
                      {"ImportFacetsAsConvergent", "true"},
                      {"Translate_GeomValPropsFromCATIASession", "false"},
                      {"Translate_PointCloudData", "true"}};
    const Keys logging{{"ConsoleReporting", "none"}, {"MessageHandlingFunctions", "Callback functions"}};
    EXPECT_EQ(written(options), format("CATV5") + under("adapters/CATV5/CATV5Reader", shared + reader) +
                                    under("adapters/CATV5/CATV5Writer", shared) +
                                    under("adapters/CATV5/logging", logging));

    // Replaces the hidden variable until the test ends, and the two scopes are undone in reverse
    // order. The reader's location becomes this folder with vzbin appended.
    const ScopedVariable base{"KQII_BASE_DIR", "C:\\host"};
    // The value is 0 and yet RemoveSmallEntities turns to "false", so it is the presence of the
    // variable that counts.
    const ScopedVariable dontScrub{"KQII_CATIAV5_DONTSCRUB", "0"};
    options.SetValue(2, "true");
    options.SetValue(5, "true");
    // Five of the six keys differ from the first comparison. The writer's Translate_NoShowEntities
    // is listed to show that it keeps "#9" while the reader's becomes "invisible".
    const Keys changed{
        {"CATV5Reader/Translate_NoShowEntities", "invisible"},   {"CATV5Writer/Translate_NoShowEntities", "#9"},
        {"CATV5Reader/PartHierarchy", "retainpartsubstructure"}, {"CATV5Reader/Unit", "inches"},
        {"CATV5Reader/Rwcatiav5Location", "C:\\host\\vzbin"},    {"CATV5Reader/RemoveSmallEntities", "false"}};
    EXPECT_THAT(written(options), IsSupersetOf(under("adapters/CATV5", changed)));
}

TEST_F(TranslatorKeys, OfQnFollowTheToggles) {
    const Keys common{{"import/PMI/ApplicationRefs", "ASSOCIATIVE_UPDATE_TYPES"},
                      {"import/removeUnitaryScaling", "TRUE"},
                      {"general/Features", "TRUE"}};
    const Keys tessellation{{"import/PMI/IncludeTessellation", "TRUE"},
                            {"QnTk/importer/PmiRetristripOption", "PMI_RETRISTRIP_ON"}};
    const Keys pmi{
        {"import/ResolvePaths", "TRUE"}, {"QnTk/importer/FileLoadOption", "ALL"}, {"import/ModelViews", "TRUE"}};

    // The toggles add up, since they are reset after the test and not between the calls. With none
    // set, the tessellation keys are written; MBD_EnableLoadPMI adds the `pmi` group; the legacy
    // import then drops the tessellation keys and leaves `pmi` in place.
    EXPECT_EQ(written(AuthorCodeQNAdapter), format("QN") + under("adapters/QN", common + tessellation));
    KQR::Settings::setToggle(KQR::Toggles::MBD_EnableLoadPMI, true);
    EXPECT_EQ(written(AuthorCodeQNAdapter), format("QN") + under("adapters/QN", common + tessellation + pmi));
    KQR::Settings::setToggle(KQR::Toggles::CADNeutralPMI_LegacyImportMethod, true);
    EXPECT_EQ(written(AuthorCodeQNAdapter), format("QN") + under("adapters/QN", common + pmi));
}

TEST_F(TranslatorKeys, OfSwFollowTheEnvironment) {
    // Unit 2 is written as inches and unit 1 as millimetres. With no debug token or variables in
    // force, Units is the sole adapter key, so an absent variable yields no key at all rather than
    // an empty one.
    KQR::Settings::setInteger("KQ_initialUnits", 2);
    EXPECT_EQ(written(AuthorCodeSWAdapter), (Keys{{"format", "SW"}, {"adapters/SW/Units", "inches"}}));

    KQR::Settings::setInteger("KQ_initialUnits", 1);
    // Debug is expected with an empty value, so the presence of the key is the signal.
    const ScopedDebugToken debug{"KQDRAVO_load"};
    const ScopedVariable variables[] = {{"KQII_SW_SCHEMA", "s"}, {"KQII_TMP_DIR", "t"}, {"KQII_SW_LIBRARY", "l"}};
    const Keys keys{{"Debug", ""}, {"SchemaPath", "s"}, {"TmpDir", "t"}, {"LibDir", "l"}, {"Units", "millimetres"}};
    EXPECT_EQ(written(AuthorCodeSWAdapter), format("SW") + under("adapters/SW", keys));
}

TEST_F(TranslatorKeys, OfHostPartsFollowTheEnvironment) {
    const Keys common{{"format", "KQPrt"}, {"adapters/KQPrt/VZ_adapter_from_KQ", "1"}};
    EXPECT_EQ(written(AuthorCodeVZ), common);

    const ScopedDebugToken debug{"KQDRAVO_output_xml"};
    // The empty item between the two commas is passed over and yields no key. The list and the
    // debug token together add four keys, all "true", to the common ones.
    const ScopedVariable switches{"KQII_INTEROP_VZ_ADAPTER", "Trewel,,layers"};
    const Keys keys{{"monikers", "true"}, {"colors", "true"}, {"layers", "true"}, {"outputXML", "true"}};
    EXPECT_EQ(written(AuthorCodeVZ), common + under("adapters/KQPrt", keys));
}

TEST_F(AuthorConfiguration, KeepsTheKeysOfEarlierCalls) {
    Configuration* shared = DRAVO_configuration_get(nullptr, AuthorCodeSTEP);
    // A key that the translator itself does not write, with letters outside ASCII. Setting it
    // returns the very node that Get finds afterwards, not a copy.
    Configuration* node = DRAVO_configuration_set(shared, "adapters/STEP/Größe", "groß");
    EXPECT_EQ(node, shared->Get("adapters/STEP/Größe"));
    EXPECT_EQ(node->GetValue(), "groß");
    Keys expected = keysOf(shared);

    DRAVO_configuration_get(nullptr, AuthorCodeSTEP);
    // The repeated call for STEP changes nothing. Switching to Bexa overwrites the format but
    // leaves the STEP subtree in place, so keys pile up in one configuration instead of being
    // cleared.
    EXPECT_EQ(DRAVO_configuration_get(nullptr, AuthorCodeBexa), shared);
    expected["format"] = "VKB";
    EXPECT_EQ(keysOf(shared), expected);
}

TEST_F(AuthorConfiguration, RemembersACopyOfTheOptionsThatItIsGiven) {
    const auto check = [](auto options, auto change) {
        const int author = options.GetAuthor();
        // Taken before the changes so that the remembered options can be put back at the end.
        // Otherwise later calls with this author code would go on using the marked ones.
        const auto original = options;
        options.SetValue(20, "marked");
        change(options);
        DRAVO_configuration_set_options_base(&options);
        // The left side passes just the code and so draws on the remembered options, while the
        // right side passes the object itself. Equal keys show that both routes agree.
        EXPECT_EQ(written(author), written(options)) << author;
        EXPECT_STREQ(DRAVO_configuration_get_options_base(author)->GetValue(20), "marked");
        // Both options objects are locals of the lambda and die as it returns, so the module has
        // to hold a copy and not the pointer.
        DRAVO_configuration_set_options_base(&original);
    };
    // A changed field can show in the keys, so that a mix-up with the defaults would be noticed.
    // Where the second lambda is empty, the mark in option 20 does that job.
    check(ConfigurationOptionsStep{}, [](auto& options) { options.logReporting = LogReporting::All; });
    check(ConfigurationOptionsIfc{}, [](auto& options) { options.moveToOrigin = true; });
    check(ConfigurationOptions3MF{}, [](auto& options) { options.facetBodyType = {}; });
    check(ConfigurationOptionsWavefrontObj{}, [](auto& options) { options.logReporting = LogReporting::All; });
    check(ConfigurationOptionsCatiav5{}, [](auto& options) { options.searchCriteria = {"name"}; });
    check(ConfigurationOptionsVZ{}, [](auto&) {});
    check(ConfigurationOptionsSW{}, [](auto&) {});
    check(ConfigurationOptionsZJ{}, [](auto&) {});
    EXPECT_TRUE(log.empty());
}

TEST_F(AuthorConfiguration, ReportsAuthorsWithoutKeysOrOptions) {
    // Both functions object to these numbers, but differently: writing keys logs an assertion and
    // leaves the configuration empty, while asking for the options raises error 68.
    for (const int author : {-1, 1, 9, 16, 17}) {
        const std::string number = std::to_string(author);
        log.clear();
        EXPECT_THAT(written(author), IsEmpty());
        EXPECT_THAT(log.assertions(), ElementsAre("Unexpected author " + number + " in this function"));

        const auto error = kqtest::raisedBy([&] { DRAVO_configuration_get_options_base(author); });
        EXPECT_EQ(error.askCode(), 68);
        EXPECT_EQ(error.what(), "The author " + number + " produced totally unexpected, unrecoverable nullptr");
    }
}

TEST_F(AuthorConfiguration, RefusesOptionsThatItCannotRead) {
    // A null pointer ends as an assertion in the log and not as a raised error.
    DRAVO_configuration_set_options_base(nullptr);
    EXPECT_THAT(log.assertions(), ElementsAre("nullptr cannot be passed to this function"));

    // One code from the table of authors without settings and two of translators that have an
    // options class. The object is of neither class, so its fields cannot be read as if it were.
    for (const Foreign& options : {Foreign{AuthorCodeQY}, Foreign{AuthorCodeSTEP}, Foreign{AuthorCodePRC}}) {
        const std::string number = std::to_string(options.author);
        log.clear();
        // The format comes from the object's own GetFormat, and no adapter keys follow because the
        // class is unknown.
        EXPECT_EQ(written(options), format("ALIEN"));
        DRAVO_configuration_set_options_base(&options);
        // Two calls, two messages: writing the keys reports the author with its format, and the
        // attempt to remember the options reports that the author is not allowed.
        EXPECT_THAT(log.assertions(), ElementsAre("Unexpected author " + number + " format \"ALIEN\" in this function",
                                                  "The author " + number + " is not allowed in this function"));
    }
}

}  // namespace
