/*
 * Resolves the locationRef attribute of a loaded document through the C interface and turns the
 * returned records into one line of text. A test gives a location, locator wraps it in a small
 * document, and resolve calls the interface, describes each record and frees the array. Errors are
 * taken from the shared log, not from a return value, so each resolve starts by clearing it.
 */
#pragma once

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "dravo60/dravo60.h"
#include "kqdravo/reference.h"
#include "kqdravo/vz_attribute.h"
#include "kqdravo/zj_rep_handle.h"
#include "kqhost/settings.h"
#include "testing/migrated_assembly.h"
#include "testing/module.h"

namespace kqtest {

/// Resolves references as a host does, and puts the answers into words.
class DataManagementTest : public MigratedAssembly, public ModuleTest {
protected:
    // Settings are global to the process, so what one test changes is undone before the next.
    ~DataManagementTest() override { KQR::Settings::reset(); }

    /// Loads a document with the reference `location`, whose context "ext" has the text `ngid`.
    dravo_api::Object* locator(const std::string& location, const std::string& ngid = "") {
        load(R"(<ExternalReference id="ext" NGID=")" + escaped(ngid) + R"("/>)" +
             R"(<LocatorRef id="locator" contextRef="#ext" locationRef=")" + escaped(location) + R"("/>)");
        return byId("locator");
    }

    /// The reported error after "error: ", or else what was found, separated by commas.
    std::string resolve(dravo_api::Object* holder, const char* substitution = nullptr) {
        // reportedError takes the first message in the log, so one left from an earlier call would
        // be taken for the answer to this one.
        log.clear();
        DRAVO_handle_record_s* records = nullptr;
        int count = 0;
        if (substitution) {
            DRAVO_object_resolve_attribute_with_substitution(holder, "locationRef", substitution, &records, &count);
        } else {
            DRAVO_object_resolve_attribute_for_handles(holder, "locationRef", &records, &count);
        }
        std::string found;
        for (int index = 0; index < count; ++index) found += (index ? ", " : "") + describe(records[index]);
        // The records must be described before this, as `found` is all that remains of them. An
        // error wins over `found` in the line below, even if records came back.
        DRAVO_free_handle_array(count, records);
        return reportedError().empty() ? found : "error: " + reportedError();
    }

    std::string resolve(const std::string& location) { return resolve(locator(location)); }

    std::string describe(const DRAVO_handle_record_s& record) const {
        if (record.occurrenceTag == NULL_TAG) return describeData(record);
        // A record with an occurrence reads "top in wheel", one that only names a tag for it "top
        // for wheel".
        return describeData(record) + (record.hasOccurrence ? " in " : " for ") + nameOf(record.occurrenceTag);
    }

private:
    static std::string escaped(const std::string& text) {
        std::string xml;
        // A raw line break in an attribute would be read as a blank, hence the character
        // reference. Only '<' and line breaks are replaced: "a<b" becomes "a&lt;b", while an '&'
        // goes through as written and a double quote would end the attribute.
        for (const char c : text) xml += c == '<' ? "&lt;" : c == '\n' ? "&#10;" : std::string{c};
        return xml;
    }

    std::string reportedError() const {
        const std::string marker = "Error message: \"";
        const std::string text = log.text();
        if (text.find(marker) == text.npos) return {};
        const std::size_t start = text.find(marker) + marker.size();
        // The message ends at a quote followed by a line break, so quotes inside it are kept: the
        // message Bad "x" comes out whole. "No Error Message" counts as no error.
        const std::string message = text.substr(start, text.find("\"\n", start) - start);
        return message == "No Error Message" ? "" : message;
    }

    std::string describeData(const DRAVO_handle_record_s& record) const {
        // `kind` says what `data` points to, so each cast holds only under its own label.
        switch (record.kind) {
            case DRAVO_handle_tag: return nameOf(record.tag);
            case DRAVO_handle_host_object: return nameOf(static_cast<KQR::OM::TaggedObject*>(record.data)->GetTag());
            case DRAVO_handle_attribute: return describe(*static_cast<KQR::Dravo::VZAttribute*>(record.data));
            case DRAVO_handle_zj: return describe(*static_cast<KQR::Dravo::ZJRepHandle*>(record.data));
            default: return "kind " + std::to_string(record.kind);
        }
    }

    std::string describe(const KQR::Dravo::VZAttribute& attribute) const {
        std::ostringstream text;
        // Gives "face.finish=ground" for a text. A value that is neither double nor string leaves
        // nothing after the '=', and a double has the stream's default six digits, so 0.1234567
        // reads 0.123457.
        text << nameOf(attribute.entityTag) << '.' << attribute.descriptor.title.utf8_view() << '=';
        if (const auto* real = std::get_if<double>(&attribute.value.value)) text << *real;
        if (const auto* string = std::get_if<KQR::UString>(&attribute.value.value)) text << string->utf8_view();
        return text.str();
    }

    std::string describe(const KQR::Dravo::ZJRepHandle& record) const {
        std::string text;
        // Each name is followed by a blank, so two entities give "top skin of gear" and none gives
        // "of gear".
        for (const std::string& name : kernelNames(record.getEntities())) text += name + ' ';
        return text + "of " + nameOf(record.getPartTag());
    }
};

}  // namespace kqtest
