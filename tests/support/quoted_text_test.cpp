/*
 * Drives many entry points of the library with texts that contain a tab or a stray byte, and
 * checks how the resulting messages quote them. A table holds one case per message: a name, an
 * action that provokes the message, and the part of it that must appear. The loop at the end
 * clears the log, runs the action and searches all channels together, so a case need not know
 * where its message goes. Actions that use byId load their own document first, because ids such as
 * "p" and "use" recur from case to case.
 */
#include <functional>
#include <memory>

#include "dravo60/dravo60.h"
#include "kqdravo/assembly.h"
#include "kqdravo/compare.h"
#include "kqdravo/control_string.h"
#include "kqdravo/field_value.h"
#include "kqdravo/markup.h"
#include "kqdravo/object.h"
#include "kqdravo/object_text.h"
#include "kqdravo/reference.h"
#include "kqdravo/requirements.h"
#include "kqdravo/validation.h"
#include "kqhost/model.h"
#include "testing/gearbox.h"
#include "testing/module.h"

namespace {

using namespace kqtest;
using testing::HasSubstr;

/// Every line that quotes a text from a file or a caller shows its control bytes and stray bytes as \xNN, so that
/// the text can neither break the line nor hide in it. Each case feeds such a text in and looks for its line.
class QuotedText : public ModuleTest {
protected:
    // Some cases create parts and bodies in the host model, which must not remain for the next
    // test.
    ~QuotedText() override { KQR::Model::reset(); }

    /// All that the host was told, on every channel: the log as it reads, and each other message on a line.
    std::string told() const {
        std::string text = log.text();
        // Notes, assertions and listing lines are gathered after the log text, each closed by a
        // line break, which lets an expected text include the end of its line.
        for (const auto& lines : {log.notes(), log.assertions(), log.listing()}) {
            for (const std::string& line : lines) text += line + "\n";
        }
        return text;
    }

    /// The file that DRAVO_object_resolve_partRef gives the instance "use" of the document loaded last.
    void resolvePart() {
        // Only the messages matter, so the part reference that comes back is dropped.
        DRAVO_part_ref_s part{};
        DRAVO_object_resolve_partRef(byId("use"), &part);
    }

    void resolveAttribute(const char* name) {
        DRAVO_handle_record_s* records = nullptr;
        int count = 0;
        DRAVO_object_resolve_attribute_for_handles(byId("from"), name, &records, &count);
        // The records are allocated by the call above and belong to the caller, who must free them
        // with the same count.
        DRAVO_free_handle_array(count, records);
    }

    // Held as members, so that the tokens last for the whole test and cover every case in the
    // table.
    const ScopedDebugToken loading{"KQDRAVO_load"};
    const ScopedDebugToken attributes{"KQDRAVO_attributes"};
    const ScopedDebugToken references{"OM_ReferenceCache"};
};

TEST_F(QuotedText, IsShownWithItsControlAndStrayBytesEscaped) {
    const std::string featureNode = R"(<UserData type="Hidden_Metadata"><UserValue title="FeatureNode" value="1"/>
                                       </UserData>)";
    // The tab is written as a character reference because an XML parser turns a literal tab in an
    // attribute into a space, and there would be nothing left to escape.
    const std::string visualisationReference =
        "<LocatorRef id='from' locationRef=\"#DRAVO(VZTag-doc/part[@name='bo&#9;lt']/face[@id='7'])\"/>";
    // In the expected texts "\\x09" stands for the four visible characters \x09, while the inputs
    // hold one real tab byte.
    const struct {
        const char* line;
        std::function<void()> act;
        std::string shown;
    } cases[] = {
        {"the instance name of a feature node",
         [&] {
             // The feature node data in the part makes the instance name the answer, so it is the
             // instance that carries the tab here.
             load("<Part id='p' name='rib'>" + featureNode +
                  "</Part><Instance id='use' name='in&#9;stance' partRef='#p'/>");
             resolvePart();
         },
         "Returning string \"in\\x09stance\" which is the Instance name."},
        {"a part name that is a file",
         [&] {
             load("<Part id='p' name='/lib/ge&#9;ar.PRT'/><Instance id='use' partRef='#p'/>");
             resolvePart();
         },
         "String \"/lib/ge\\x09ar.PRT\" is a valid filespec."},
        {"a part name that is no file",
         [&] {
             load("<Part id='p' name='ge&#9;ar'/><Instance id='use' partRef='#p'/>");
             resolvePart();
         },
         "String \"ge\\x09ar\" is not a valid filespec."},
        {"the name that a part file is made from",
         [&] {
             // Two treatments meet in one line: the given name is quoted with \x09, while the
             // generated file name has an underscore for the tab and the part's id at its end.
             load("<Part id='p' name='ge&#9;ar'/><Instance id='use' partRef='#p'/>");
             resolvePart();
         },
         "GetInternalFileSpec(): Given \"ge\\x09ar\", generated \"ge_ar_p.dravo\""},
        {"the file that a STEP part embeds",
         [&] {
             load("<Part id='p'><Representation location='ge&#9;ar.stp'/></Part><Instance id='use' partRef='#p'/>")
                 ->SetAuthor("STEP");
             // The author has to be set before the part is resolved, since this case is about a
             // document that comes from STEP.
             resolvePart();
         },
         "Found embedded filespec \"ge\\x09ar.stp\"."},
        {"the control string of a visualisation reference",
         [&] {
             load(visualisationReference);
             resolveAttribute("locationRef");
         },
         "controlString: \"part[@name='bo\\x09lt']/face[@id='7']\"\n"},
        {"the key of a visualisation reference",
         [&] {
             load(visualisationReference);
             // The keys are taken from the control string: the name and the word "face" make up
             // the primary key, the id 7 the secondary.
             resolveAttribute("locationRef");
         },
         "primaryKey: \"bo\\x09lt:face\"   secondaryKey: 7\n"},
        {"the reference to a body in a part's file",
         [&] {
             const tag_t part =
                 KQR::Model::createPart(folder.write("ge\xFF"
                                                     "ar.prt",
                                                     ""));
             const tag_t body = KQR::Model::addSolid(part, KQR::Model::receiveParts("T\nbody gear\nend")[0]);
             KQR::Dravo::ControlString{body}.ConstructString(false, true);
         },
         "ge\\xFFar.prt#DRAVO(KQPrt-doc/transient/ZJ/B"},
        {"the document of a failed resolution",
         [&] {
             // No split is needed here, as "s" is not a hex digit.
             loadFile(folder.write("as\xFFsembly.dravo", documentText("<RepresentationEntity id='from' "
                                                                      "entityRefs='#absent'/>")));
             resolveAttribute("entityRefs");
         },
         "as\\xFFsembly.dravo\".\nFailure on attribute \"entityRefs\""},
        {"the id of a displayed object",
         [&] {
             load("<Part id='i&#9;d'/>");
             // The loaded id holds a real tab, so the lookup has to use "\t" and not the reference
             // from the XML.
             DRAVO_object_display(false, byId("i\td"), "Shown");
         },
         "(Id = i\\x09d)"},
        {"the name and value of an attribute that cannot be set",
         [&] {
             load("<Occurrence id='top'/>");
             DRAVO_object_set_attribute_string(byId("top"), "col\tour", "r\ted");
         },
         "name:  \"col\\x09our\"\n\tvalue: \"r\\x09ed\""},
        {"the name of an attribute that is looked for",
         [&] {
             KQR::Dravo::IFieldValue* value = nullptr;
             load("<Part id='p'/>");
             DRAVO_object_get_attribute_field_value(byId("p"), "na\tme", &value);
             // The field value is handed over to the caller. The pointer starts as null, so
             // deleting it is harmless if the call sets nothing.
             delete value;
         },
         "Looking for attribute with name \"na\\x09me\""},
        {"the type that a value is converted to",
         [&] {
             const std::unique_ptr<KQR::Dravo::IFieldValue> value{DRAVO_get_field_value()};
             const std::unique_ptr<KQR::Dravo::IFieldValue> type{DRAVO_get_field_value()};
             value->SetString("1");
             type->SetString("bo\tol");
             // The message comes from the conversion itself. Whatever it returns is deleted at
             // once, and null would do no harm.
             delete value->ConvertTo(type.get());
         },
         "The specified type \"bo\\x09ol\" is currently unrecognized"},
        {"a text value that is printed",
         [&] {
             const std::unique_ptr<KQR::Dravo::IFieldValue> value{DRAVO_get_field_value()};
             value->SetString("a\tb");
             value->Print();
         },
         "Value: a\\x09b"},
        {"a key that a map has already",
         [&] {
             KQR::Dravo::NameToAttributeValueMap map;
             map.Add("ke\ty", nullptr);
             // The first call puts the key in; the second provokes the message.
             map.Add("ke\ty", nullptr);
         },
         "The key \"ke\\x09y\" is already in the map"},
        {"a requirement file that does not load",
         [&] {
             // The file is never written, so loading must fail. The expected text repeats the
             // folder's path unchanged, which works only while that path itself has nothing to
             // escape.
             const std::string file = folder.path("lost\tfile.xml");
             KQR::Dravo::RequirementParseContext context{
                 .file = file.c_str(), .callback = [](const char*, const char*, XMLP_node_s*) { return 0; }};
             DRAVO_parse_zw_requirements(&context);
         },
         "Fail to load the file " + folder.path("lost\\x09file.xml") + "."},
        {"a Windows path of a markup file that does not load, whose backslashes stay",
         [&] {
             // Only the tab is replaced. Doubling the backslashes would make the path harder to
             // read and would break this expectation.
             const KQR::UString file{"C:\\lost\\mark\tup.xml"};
             KQR::DravoMarkup::MarkupCollection collection;
             DRAVO_parse_markup(&file, &collection);
         },
         "Fail to load the file C:\\lost\\mark\\x09up.xml due to"},
        {"a rule file that does not load",
         [&] {
             const std::string file = folder.path("lost\trules.xml");
             KQR::Dravo::ValidationRuleContext context{.fileName = file.c_str()};
             DRAVO_parse_validation_rules(&context);
         },
         "Fail to load the file " + folder.path("lost\\x09rules.xml") + " due to"},
        {"the URI of a document that is asked for",
         [&] {
             // The load cannot succeed, as no such file exists. The message sought is the one that
             // announces the call, not the one about its failure.
             raisedBy([&] { DRAVO_document_load_with_config(folder.path("a\tb.dravo").c_str(), nullptr, nullptr); });
         },
         "DRAVO_document_load called with uri \"" + folder.path("a\\x09b.dravo") + "\""},
        {"a URI that leads nowhere",
         [&] {
             DRAVO_handle_record_s record{};
             // The fragment "#x" is part of the quoted URI and must appear in the message as well.
             DRAVO_object_resolve_uri((folder.path("no\twhere.dravo") + "#x").c_str(), &record);
         },
         "ResolveURI() failed for URI: \"" + folder.path("no\\x09where.dravo") + "#x\""},
        {"a part name that differs",
         [&] {
             // Without application references the parts are matched by other means, so the renamed
             // gear is reported as a pair of differing names. The second gearbox differs from the
             // first only in that name.
             const DRAVO_compare_options_s byName{.useApplicationRefs = false};
             DRAVO_compare_product_structure(loadText(gearbox()), loadText(gearbox({{"Spur gear", "Co&#9;g"}})),
                                             &byName);
         },
         "are not identical Spur gear vs Co\\x09g \n"},
    };
    for (const auto& [line, act, shown] : cases) {
        // Without this, a message left by an earlier case could satisfy a later one, since several
        // expect similar lines.
        log.clear();
        act();
        EXPECT_THAT(told(), HasSubstr(shown)) << line;
    }
}

}  // namespace
