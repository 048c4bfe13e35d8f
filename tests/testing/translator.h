#pragma once

#include <filesystem>
#include <string>

#include "dravo_api/Configuration.h"
#include "kqhost/lifecycle.h"
#include "testing/module.h"

namespace kqtest {

/// A module with the script translator of tests/translator at hand. A library stays loaded once it is, so these tests
/// need a process each.
class TranslatorTest : public ModuleTest {
protected:
    TranslatorTest() { LDR_add_search_directory(libraries_.path().c_str()); }

    /// Puts a copy of the translator where the host finds it as `library`.
    void install(const std::string& library) const {
        const std::filesystem::path built = toPath(KQ_TEST_TRANSLATOR);
        const std::string target = "test_translator";
        std::string name = toUtf8(built.filename());
        name.replace(name.find(target), target.size(), library);
        std::filesystem::copy_file(built, toPath(libraries_.path(name)));
    }

    /// Loads `uri` as a file of `format`.
    dravo60::Document* translateFile(const char* format, const std::string& uri) {
        const ScopedVariable served{"KQ_TRANSLATOR_FORMAT", format};
        dravo_api::Configuration configuration;
        configuration.Set("format", format);
        return loadFile(uri, &configuration);
    }

    dravo60::Document* translate(const char* format, const std::string& script) {
        return translateFile(format, folder.write("script" + std::to_string(++scriptsWritten_) + ".txt", script));
    }

private:
    TemporaryFolder libraries_;
    int scriptsWritten_ = 0;
};

}  // namespace kqtest
