/*
 * Writes XML copies of a loaded document and its configuration next to the source file, for
 * debugging. dumpIfAsked tests the switches, output_xml picks the names, and saveBeside does the
 * saving; the outcome goes through ReportSDKResult, which may raise.
 */
#include "documents/xml_dumps.h"

#include "documents/sdk_report.h"
#include "kqhost/environment.h"
#include "kqhost/files.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Pointer;
using dravo_api::Result;
using dravo_api::String;

// The trace token works only in a development environment, while the environment variable is
// enough by itself.
bool dumpsAreAsked() {
    constexpr System::EnvironmentVariable adapterTest{"KQII_TALVIN_ADAPTER_TEST"};
    return (isTracing(token::outputXml) && RTENV_ask_env() == RunEnvironment::Development) || adapterTest.IsSet();
}

String dumpName(const Pointer& source) {
    // The count is tested first, so front() is not asked of a source without adapters. A file
    // "bolt" with the extension "SW" gives "bolt_SW", to which saveBeside adds ".xml".
    if (source.GetAdapterCount() == 0 || source.GetLevels().front().control == "RootDef") {
        return source.GetFile() + "_" + source.GetExtension();
    }
    // A control string is a path of its own, whose separators would lead out of the folder.
    return source.GetFile() + "!" + CFI_replace_invalid_characters(source.GetLevels().front().control.View());
}

// `source` is taken by value because its file name is changed here, while the caller may need it
// again for a second attempt.
Result saveBeside(const dravo_api::Object& object, Pointer source, const String& name) {
    source.SetFileName(name + ".xml");
    const String path = source.GetFullPath();
    // A source without a path has no folder to write to, so nothing is saved and a default Result
    // is returned.
    if (path.IsEmpty()) return {};
    ERROR_lprintf("Filename for .xml output is \"%s\"\n", printable(path.View()).c_str());
    dravo_api::Configuration asXml;
    asXml.Set("format", "DRAVO");
    return object.Save(Pointer::FromPath(path).GetString(), &asXml);
}

void output_xml(const dravo_api::Object& document, const String& uri) {
    const Pointer source{uri};
    Result result = saveBeside(document, source, dumpName(source));
    // The second name leaves out the file's own name and control string, in case these made the
    // first one fail. Sources in one folder with the same extension share it. Only the last result
    // is reported.
    if (!result.Ok()) result = saveBeside(document, source, "QRM_" + source.GetExtension());
    ReportSDKResult(uri, result, "dravo60::DocumentBase::Save() within output_xml()");
}

void output_xml(const dravo_api::Configuration& configuration, const String& uri) {
    const Pointer source{uri};
    const Result result = saveBeside(configuration, source, dumpName(source) + "_Configuration");
    ReportSDKResult(uri, result, "dravo60::Configuration::Save() within output_xml()");
}

}  // namespace

void dumpIfAsked(const dravo_api::Object& document, const dravo_api::Configuration* configuration, const String& uri) {
    if (!dumpsAreAsked()) return;
    output_xml(document, uri);
    if (configuration) output_xml(*configuration, uri);
}

}  // namespace KQR::Dravo
