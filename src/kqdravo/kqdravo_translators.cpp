/*
 * Loads adapter libraries on demand by format name. loadTranslator finds the format's row in a
 * table, and tryToLoad runs that row's load function and turns exceptions into false. The load
 * functions share the `images` map, through loadOnce, which keeps a library from being loaded
 * twice. terminateTranslators reads the same map to see whether there is an adapter to shut down.
 */
#include "kqdravo_translators.h"

#include <map>
#include <string_view>

#include "dravo_api/Adapter.h"
#include "kqhost/environment.h"
#include "kqhost/error.h"
#include "kqhost/kernel.h"
#include "kqhost/lifecycle.h"
#include "kqhost/part.h"
#include "support/checks.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

namespace KQR::Dravo {
namespace {

constexpr const char* qnLibrary = "dravoAdapterQN60";
constexpr const char* oldSWLibrary = "dravoAdapterSW60";

// Of the errors that loading a library may raise, only these concern the user.
constexpr int firstReportedLoadError = 3600000;
constexpr int lastReportedLoadError = 3600055;

// The keys only view the library names, so these must outlive the map, as the string literals in
// this file do.
std::map<std::string_view, LDR_image_s*> images;

// Asking for an unknown library enters it with a null image, which counts as not loaded; that is
// why a failed load can be tried again.
bool isLoaded(const char* library) { return images[library] != nullptr; }

bool loadOnce(const char* library) {
    if (!isLoaded(library)) images[library] = LDR_load_image(library);
    return isLoaded(library);
}

// The resolver is consulted only before the first load. Once loaded, QN is served even if the
// resolver is gone or no longer allows the format.
bool loadQN(const char* library) {
    if (isLoaded(library)) return true;
    const auto* resolver = dravo_api::KQURIResolver::GetInstance();
    return resolver && resolver->IsFormatAllowed("QN") && loadOnce(library);
}

void initialiseOldSWInterface() {
    struct HostServices {
        void (*printMessage)(const char* format, ...);
    };
    // Static, so that the pointer stays valid if the library keeps it after the call. A library
    // without the entry point is left as it is.
    static HostServices services{ERROR_lprintf};
    if (void* entry = LDR_find_symbol(images[oldSWLibrary], "InitializeSWInterface")) {
        reinterpret_cast<void (*)(HostServices*)>(entry)(&services);
    }
}

// Either library serves SW, so once one is loaded the environment variable is not read again. The
// older one gets its interface initialised straight after its only successful load.
bool loadSW(const char* library) {
    if (isLoaded(library) || isLoaded(oldSWLibrary)) return true;
    if (!System::EnvironmentVariable{"KQII_SW_60_ADAPTER"}.IsEnabled()) return loadOnce(library);
    if (!loadOnce(oldSWLibrary)) return false;
    initialiseOldSWInterface();
    return true;
}

// True without loading means that the format is served already.
bool loadHostPart(const char* library) { return !PART_is_vz_interop() || loadOnce(library); }

struct Translator {
    const char* format;
    const char* library;
    // Rows that name no function of their own use loadOnce.
    bool (*load)(const char* library) = loadOnce;
};

constexpr Translator translators[] = {
    {"QY", "dravoAdapterQY70"},
    {"STEP", "dravoAdapterSTEP"},
    {"3MF", "dravoAdapter3MF"},
    {"OBJ", "dravoAdapterOBJ"},
    {"IFC", "dravoAdapterIFC"},
    {"CATV5", "dravoAdapterCATV5"},
    {"QN", qnLibrary, loadQN},
    {"SW", "dravoAdapterSW70", loadSW},
    // Outside interoperability mode the module's own adapter serves host parts.
    {"KQPrt", "dravoAdapterVZ70", loadHostPart},
};

bool tryToLoad(const Translator& translator) try {
    return translator.load(translator.library);
} catch (const std::exception& exception) {
    const Error::Exception error = Error::Severe::Convert(exception);
    // Both ends are included: code 3600055 is reported, while 3600056 merely gives false.
    if (error.askCode() >= firstReportedLoadError && error.askCode() <= lastReportedLoadError) error.Report();
    return false;
}

void sendTerminate(dravo_api::Plugin& adapter) try {
    // Lasts for the body of the try block only; it has ended by the time the handler below
    // converts and reports.
    const System::Tarvex::DisableErrorHandler kernelErrorsAreItsOwn;
    dravo_api::Result result;
    dravo_api::PluginProcessData request{dravo_api::DRAVO_OP_ADAPTER_TERMINATE};
    // The adapter writes its outcome into `result` through this pointer, so `result` must outlive
    // the call.
    adapter.Process(&request.Set(dravo_api::PluginDataResult, &result));
    debugCheck(result.GetCode() == dravo_api::ErrorCodeOK, "localResult.GetCode ( ) == kqr_dravo_api::ErrorCodeOK");
} catch (const std::exception& exception) {
    const Error::Exception error = Error::Severe::Convert(exception);
    if (error.ShouldRethrow()) error.Rethrow();
    error.Report();
}

}  // namespace

bool loadTranslator(const dravo_api::String& format) {
    for (const Translator& translator : translators) {
        if (format == translator.format) return tryToLoad(translator);
    }
    trace(token::load, "\tThere is no adapter corresponding to this format.\n");
    return false;
}

void terminateTranslators() {
    // Without this test, a session that never loaded QN would ask the SDK for its plugin during
    // the shutdown.
    if (!isLoaded(qnLibrary)) return;
    dravo_api::Plugin* qnAdapter = dravo_api::PluginDescriptor::GetInstance(dravo_api::PluginTypeAdapter, "QN");
    if (always(qnAdapter != nullptr, "qnAdapter != nullptr")) sendTerminate(*qnAdapter);
}

}  // namespace KQR::Dravo
