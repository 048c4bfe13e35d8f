// A translator library whose files are scripts. Each line is one of
//     document AUTHOR              answers a document
//     dangling                     gives that document a reference to an absent id
//     error CODE SEVERITY [TEXT]   adds an error to the result
//     locale NAME                  changes the process's locale
//     throw                        throws a standard exception
// It serves the format that KQ_TRANSLATOR_FORMAT names when it is loaded, so copies of it can stand for any translator.

#include <clocale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "dravo60/dravo60.h"
#include "dravo_api/Adapter.h"
#include "dravo_api/Configuration.h"
#include "kqhost/environment.h"
#include "kqhost/error.h"
#include "kqhost/stream.h"
#include "test_translator_export.h"

namespace {

using namespace dravo_api;

const String format = ENV_translate_variable("KQ_TRANSLATOR_FORMAT");
PluginDescriptor* descriptor = nullptr;

std::string restOf(std::istream& words) {
    std::string rest;
    std::getline(words >> std::ws, rest);
    return rest;
}

void runLine(std::istringstream words, Array<Handle>& handles, Result& result) {
    std::string command;
    words >> command;
    if (command == "document") {
        auto* document = new dravo60::Document;
        document->SetAuthor(restOf(words));
        handles.emplace_back(document);
    } else if (command == "dangling") {
        Cast<dravo60::Document>(handles.back().GetObject())->AddProductDef()->AddInstanceGraph()->AddRootId("absent");
    } else if (int code = 0, severity = 0; command == "error" && words >> code >> severity) {
        result.AddError(Error{code, restOf(words), severity});
    } else if (command == "locale") {
        std::setlocale(LC_ALL, restOf(words).c_str());
    } else if (command == "throw") {
        throw std::runtime_error{"The script says so"};
    }
}

class ScriptAdapter final : public Adapter {
public:
    ~ScriptAdapter() override { descriptor->RemoveInstance(this); }

    PluginDescriptor* GetPluginDescriptor() const override { return descriptor; }

    void Process(PluginProcessData* data) override {
        switch (data->GetOperation()) {
            case DRAVO_OP_ADAPTER_IMPORT: return runScript(*data);
            case DRAVO_OP_ADAPTER_TERMINATE: return terminate();
            default: return Adapter::Process(data);
        }
    }

private:
    std::string readFile(Result& result) const {
        KQR::System::CFI::IStream* stream = nullptr;
        PluginProcessData request{DRAVO_OP_ADAPTER_GET};
        request.Set(PluginDataResult, &result).Set(PluginDataLocation, &GetContext()).Set(PluginDataStream, &stream);
        GetPrevious()->Process(&request);
        if (!stream) return {};
        std::string text(stream->Available(), '\0');
        stream->Read(text.data(), stream->Available());
        stream->Release();
        return text;
    }

    void runScript(const PluginProcessData& data) const {
        Result& result = *data.Get<Result>(PluginDataResult);
        std::istringstream script{readFile(result)};
        for (std::string line; std::getline(script, line);) {
            runLine(std::istringstream{line}, *data.Get<Array<Handle>>(PluginDataHandles), result);
        }
    }

    static void terminate() {
        ERROR_lprintf("%s translator terminated\n", format.GetUTF8());
        const KQR::UString failure = ENV_translate_variable("KQ_TRANSLATOR_TERMINATION");
        if (failure == "error") throw std::runtime_error{"Still busy"};
        if (failure == "fatal") ERROR_internal("Still busy");
    }
};

int registerAdapter(void* context) {
    descriptor = static_cast<PluginDescriptor*>(context);
    descriptor->SetType(PluginTypeAdapter);
    descriptor->SetName(format);
    descriptor->SetBase(Adapter::GetStaticPluginDescriptor());
    descriptor->SetInstanceFunction([]() -> Plugin* { return new ScriptAdapter; });
    descriptor->SetPropertiesFunction(
        [](PluginDescriptor*, Configuration* properties) { properties->Set("FORMAT", format); });
    return 1;
}

const LinkNode link{registerAdapter, LinkNodePluginDescriptor};

}  // namespace

struct HostServices {
    void (*printMessage)(const char* format, ...);
};

extern "C" TEST_TRANSLATOR_EXPORT void InitializeSWInterface(HostServices* services) {
    services->printMessage("%s interface initialised\n", format.GetUTF8());
}
