#pragma once

#include <string>

#include "kqdravo/schemas.h"
#include "testing/module.h"

namespace kqtest {

/// The code of the SDK exception that `call` throws; 0 when it returns.
template <class Call>
int thrownCode(Call&& call) {
    try {
        call();
    } catch (const dravo_api::Exception& error) {
        return error.GetCode();
    }
    return 0;
}

class SchemaTest : public ModuleTest {
protected:
    /// Saves `document` to a new file and loads that.
    template <class Root>
    Root* reload(const Root& document) {
        const std::string path = folder.path("saved" + std::to_string(++saves_) + ".dravo");
        const dravo_api::Result saved = document.Save(path);
        EXPECT_TRUE(saved.Ok()) << saved.GetMessage().View();
        return loadFile<Root>(path);
    }

private:
    int saves_ = 0;
};

}  // namespace kqtest
