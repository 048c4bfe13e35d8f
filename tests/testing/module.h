#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"
#include "kqdravo/document.h"
#include "kqdravo/module.h"
#include "kqhost/memory.h"
#include "testing/document_text.h"
#include "testing/log_capture.h"
#include "testing/raised.h"
#include "testing/scoped_settings.h"
#include "testing/temporary_folder.h"

namespace kqtest {

/// Frees a text that the module handed over, and answers it; "<null>" for null.
inline std::string takeText(char* hostText) {
    std::string text = hostText ? hostText : "<null>";
    SM_free(hostText);
    return text;
}

/// An initialised module with a temporary folder and a captured log. Documents that it loads are closed afterwards.
class ModuleTest : public testing::Test {
protected:
    ModuleTest() { DRAVO_init_module(); }

    ~ModuleTest() override {
        for (auto* document : loaded_) DRAVO_document_close(document);
        DRAVO_document_close(nullptr);
    }

    template <class Root = dravo60::Document>
    Root* loadFile(const std::string& uri, dravo_api::Configuration* configuration = nullptr) {
        loaded_.push_back(DRAVO_document_load_with_config(uri.c_str(), configuration, nullptr));
        return as<Root>(loaded_.back(), uri);
    }

    /// Loads the whole text of a file, from a new file in the folder.
    template <class Root = dravo60::Document>
    Root* loadText(std::string_view xml) {
        return loadFile<Root>(folder.write("document" + std::to_string(++filesWritten_) + ".dravo", xml));
    }

    /// Loads a document whose root holds `content`.
    template <class Root = dravo60::Document>
    Root* load(std::string_view content, std::string_view rootAttributes = "") {
        return loadText<Root>(documentText(content, rootAttributes));
    }

    /// The object of that id in the document loaded last. Throws when there is none of that class.
    template <class T = dravo_api::Object>
    T* byId(const std::string& id) const {
        return as<T>(DRAVO_document_resolve_id(loaded_.back(), id.c_str()), id);
    }

    /// Closes a document before the test ends.
    void close(dravo60::DocumentBase* document) {
        std::erase(loaded_, document);
        DRAVO_document_close(document);
    }

    TemporaryFolder folder;
    LogCapture log;

private:
    template <class T, class From>
    static T* as(From* object, const std::string& name) {
        if (auto* found = dynamic_cast<T*>(object)) return found;
        throw std::invalid_argument{"No object of the expected class: " + name};
    }

    std::vector<dravo60::DocumentBase*> loaded_;
    int filesWritten_ = 0;
};

}  // namespace kqtest
