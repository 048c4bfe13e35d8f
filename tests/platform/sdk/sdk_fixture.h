/*
 * Supplies the base fixture and helpers for tests that work on the SDK directly. Text is wrapped
 * into a document, written to a temporary folder and loaded from there, so loading goes through a
 * real file and relative references have a folder to start from.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "dravo60/dravo60.h"
#include "dravo_api/Sdk.h"
#include "testing/document_text.h"
#include "testing/temporary_folder.h"

namespace kqtest {

inline std::string xmlOf(const dravo_api::Object& object) {
    dravo_api::String xml;
    EXPECT_EQ(object.GetXML(xml).GetMessage(), "");
    return xml.GetUTF8();
}

inline std::string attributeOf(const dravo_api::Object& object, const char* name) {
    dravo_api::String text;
    return object.GetAttributeValue(name, text).Ok() ? text.GetUTF8() : "<absent>";
}

/// The SDK alone, without the module.
class SdkTest : public testing::Test {
protected:
    using Document = std::unique_ptr<dravo60::Document>;

    SdkTest() { dravo_api::Initialise(); }

    /// Null when there is no document; `result` says why.
    Document loadFile(const std::string& uri) {
        dravo_api::Array<dravo_api::Handle> handles;
        result = dravo_api::Load(uri, handles);
        // The caller owns the document, and objects found in it die with it.
        return Document{handles.empty() ? nullptr : dravo_api::Cast<dravo60::Document>(handles.front().GetObject())};
    }

    Document load(std::string_view content, std::string_view name = "document.dravo") {
        return loadFile(folder.write(name, documentText(content)));
    }

    Document loadGearbox() { return loadFile(dataFile("gearbox.dravo")); }

    // The given document stays alive, so both versions can be compared. Each call overwrites
    // "saved.dravo".
    Document reload(const dravo_api::Object& document) {
        EXPECT_EQ(document.Save(folder.path("saved.dravo")).GetMessage(), "");
        return loadFile(folder.path("saved.dravo"));
    }

    template <class T = dravo_api::Object>
    static T* find(const Document& document, const char* id) {
        // Null for an unknown id as well as for an object of another type, so callers must check
        // before use.
        return dynamic_cast<T*>(document->ResolveId(id));
    }

    TemporaryFolder folder;
    dravo_api::Result result;
};

}  // namespace kqtest
