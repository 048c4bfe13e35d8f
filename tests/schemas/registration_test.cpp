/*
 * Checks what the schema bindings register about their classes: ids, versions, prefixes, base
 * classes, field classes, schema names and validation rules. Most tests look up a ClassDescriptor,
 * by id or by walking all of them, and compare it with a table of expected values. The last one
 * goes through validation of loaded elements instead. Changing a binding's registered classes or
 * version text means changing the tables here.
 */
#include <map>
#include <type_traits>

#include "dravo_api/ClassDescriptor.h"
#include "schemas/schema_test.h"

namespace {

using dravo_api::ClassDescriptor;
using Registration = kqtest::SchemaTest;

// Copied while globals are initialised, when the class has no id yet, so it keeps the value -999.
// Code that needs a class id must therefore read it after start-up and not store it in a global.
const short markupsIdAtLoad = dravo_markup60::dravoClassMarkups;

const std::string core = dravo_api::coreNamespaceURI;
const std::string markup = core + "/Markup";
const std::string report = "https://dravo.example/Schemas/ReportXMLSchema";

static_assert(!std::is_copy_constructible_v<dravo_kzw_mig60::Motion>);
// The subclass adds no data of its own to Object, so its accessors have to work on what the base
// stores.
static_assert(sizeof(dravo_kzw_mig60::MigSectionView) == sizeof(dravo_api::Object));

TEST_F(Registration, StartUpGivesAClassTheIdThatItsObjectsCarry) {
    EXPECT_EQ(markupsIdAtLoad, -999);
    EXPECT_TRUE(dravo_markup60::Markups{}.Is(dravo_markup60::dravoClassMarkups));
    EXPECT_EQ(dravo_kzw_mig60::FrameMotion{}.GetClassName(), "FrameMotion");
    EXPECT_TRUE(dravo_kzw_mig60::FrameMotion{}.IsSubClass(dravo_kzw_mig60::dravoClassMotionFrame));
}

TEST_F(Registration, EachBindingHasItsOwnVersionAndPrefix) {
    std::map<std::string, int> classes;
    for (const ClassDescriptor* descriptor : ClassDescriptor::GetAll()) {
        // Counts classes under a key of prefix and version, such as "dravo_report|6.0". An empty
        // prefix leaves the bar in front.
        ++classes[(descriptor->GetNamespacePrefix() + "|" + descriptor->GetVersion()).GetUTF8()];
    }
    const std::pair<const std::string, int> expected[] = {
        {"|6.0 DRAVOKZWSchema_migration.xsd", 59},
        {"dravo_markup|6.0 DRAVOMarkupSchema.xsd", 11},
        {"dravo_mig_options|6.0", 6},
        {"dravo_report|6.0", 22},
        {"dravo_validation|6.0 DRAVOValidationRuleSchema.xsd", 4},
    };
    // Other registered classes may add further keys to the map, but the counts of those listed
    // must match exactly.
    EXPECT_THAT(classes, testing::IsSupersetOf(expected));
}

TEST_F(Registration, ClassKeysAreQualifiedAsEachBindingAsks) {
    // A class key may be a bare name or be qualified by a namespace URI, as the cases show. A
    // field that takes several classes lists their keys with a space between, as objectRefs does.
    const struct {
        short classId;
        std::string base;
        const char* field;
        std::string fieldClass;
    } cases[] = {
        {dravo_markup60::dravoClassGroup, core + ":DescriptionObject", "objectRefs",
         markup + ":Markup " + markup + ":Group"},
        {dravo_markup60::dravoClassTextMarkup, markup + ":Markup", "Curve", core + ":Curve"},
        {dravo_report60::dravoClassData, "IdObject", "Fidelity", report + ":FidelityReport"},
        {dravo_report60::dravoClassDetail, "IdObject", "status", "DetailStatusType"},
        {dravo60::dravoClassInterferenceUnits, "Object", "Interference", "Interference"},
        {dravo_kzw_mig60::dravoClassFeatureList, "InternalRep", "Type", "UserEnum"},
        {dravo_kzw_mig60::dravoClassFeatureList, "InternalRep", "firstFeature", core + ":IdObject"},
    };
    for (const auto& expected : cases) {
        const ClassDescriptor* descriptor = ClassDescriptor::Find(expected.classId);
        // Stops here on an unknown id, since the descriptor is dereferenced next. Below, at()
        // throws if the field's index is out of range.
        ASSERT_NE(descriptor, nullptr) << expected.field;
        const auto& field =
            descriptor->GetFields().at(descriptor->FindField(expected.field, dravo_api::dravoFieldCategoryAny));
        EXPECT_EQ(descriptor->GetBaseClass().View(), expected.base);
        EXPECT_EQ(field.GetClassKey().View(), expected.fieldClass);
    }
}

TEST_F(Registration, SchemaNamesAndEquivalenceClassesMayBeIrregular) {
    const std::pair<short, const char*> cases[] = {
        {dravo_kzw_mig60::dravoClassMotionGroup, "MotionGroupType|AttribOwner"},
        {dravo_kzw_mig60::dravoClassMigModelView, "MigModelViewBase|AttribOwner"},
        {dravo_kzw_mig60::dravoClassMigSectionView, "MigSectionViewType|AttribOwner"},
        {dravo_kzw_mig60::dravoClassSubObject, "SubObjectType|"},
        {dravo_markup60::dravoClassDisplay, "MarkupDisplayType|Property"},
    };
    for (const auto& [classId, names] : cases) {
        const ClassDescriptor& descriptor = *ClassDescriptor::Find(classId);
        // Both names are joined by a bar, so one comparison covers them. Nothing after the bar, as
        // for SubObject, means an empty equivalence class.
        EXPECT_STREQ(descriptor.GetSchemaName() + "|" + descriptor.GetEquivalenceClass(), names);
    }
}

TEST_F(Registration, ValidationKnowsRequiredFieldsLengthsAndAllowedValues) {
    // The failing cases leave out the index, give a colour two numbers where three are needed, and
    // name one unit where the pair is allowed.
    const std::pair<const char*, bool> cases[] = {
        {R"(<ColourTableEntry colour="1 0 0" index="1"/>)", true},
        {R"(<ColourTableEntry colour="1 0 0"/>)", false},
        {R"(<ColourTableEntry colour="1 0" index="1"/>)", false},
        {R"(<MaterialDefinition units="pounds,feet"/>)", true},
        {R"(<MaterialDefinition units="pounds"/>)", false},
    };
    for (const auto& [element, valid] : cases) EXPECT_EQ(load(element)->Validate().Ok(), valid) << element;
}

}  // namespace
