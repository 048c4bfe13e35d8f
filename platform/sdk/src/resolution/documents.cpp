// Loading and saving: which format a file has, and who reads or writes it.

#include "resolution/documents.h"

#include "base/formats.h"
#include "base/os.h"
#include "base/text.h"
#include "dravo_api/Sdk.h"
#include "dravo_api/URIResolver.h"
#include "registry/startup.h"
#include "resolution/Holdings.h"
#include "xml/reader.h"
#include "xml/writer.h"

namespace dravo_api {

using namespace detail;

namespace {

bool isOwnFormat(const Pointer& pointer) { return equalIgnoringCase(pointer.GetFormat().View(), dravoFormat); }

/// The key "format" decides for all files but those that the SDK claims itself.
Pointer withFormat(Pointer pointer, const Configuration* configuration) {
    // A level written in the pointer still wins, because GetFormat looks at the levels before the
    // assumed format.
    if (configuration && !isOwnFormat(pointer)) pointer.AssumeFormat(configuration->GetValue("format"));
    return pointer;
}

// The caller takes over the document, which is released from its owner here. Null means that
// reading failed, with the reasons in `result`, and that nothing was registered.
Object* readAndRegister(const Pointer& pointer, Result& result) {
    auto document = readDocument(pointer.GetFullPath(), result);
    if (document) URIResolverRef()->RegisterObject(Handle{document.get()}, pointer);
    return document.release();
}

Result import(const Pointer& pointer, Array<Handle>& handles, Configuration* configuration) {
    const auto answer = std::make_shared<Answer>(AdapterChain{pointer, nullptr});
    // A file that exists but has no adapter is a success without handles; only a missing file is
    // an error.
    if (!answer->chain.isComplete()) return os::isFile(pointer.GetFullPath().View()) ? Result{} : fileNotFound();

    Result result;
    Array<Handle> imported;
    {
        // While the scope lives, handles other than objects that the adapter registers go into
        // this answer and not into the resolver. It must therefore enclose the call of the chain
        // and end with it.
        const ImportScope scope{*answer};
        PluginProcessData request{DRAVO_OP_ADAPTER_IMPORT};
        request.Set(PluginDataHandles, &imported).Set(PluginDataPointer, &pointer);
        answer->chain.send(request.Set(PluginDataControlString, &answer->chain.control()), result, configuration);
    }
    if (!imported.empty() && imported.front().IsObject()) {
        // The holdings of the first object keep the answer, so what the adapter registered during
        // the import lasts as long as they do.
        Holdings::of(*imported.front().GetObject())->answers.push_back(answer);
        URIResolverRef()->RegisterObject(imported.front(), pointer);
    }
    // Handles are passed on even if the result has errors, and are added after those that the
    // caller already had.
    handles.insert(handles.end(), imported.begin(), imported.end());
    return result;
}

Result exportObject(const Object& object, const Pointer& pointer, Configuration* configuration) {
    const AdapterChain chain{pointer, nullptr};
    // Unlike an import, a save without an adapter is an error, since the caller would otherwise
    // believe the file written.
    if (!chain.isComplete()) {
        return Result{ErrorCodeFailed, "Cannot write \"" + pointer.GetString() + "\": no adapter has its format"};
    }
    Result result;
    PluginProcessData request{DRAVO_OP_ADAPTER_EXPORT};
    chain.send(request.Set(PluginDataObject, &object).Set(PluginDataPointer, &pointer), result, configuration);
    return result;
}

/// A plain fragment means nothing to a save, so its '#' belongs to the name of the file.
Pointer targetOfSave(const String& uri) {
    const Pointer pointer{uri};
    const bool isPathWithMark = pointer.GetLevels().empty() && uri.Find("#") >= 0 && !uri.View().starts_with("file:");
    return isPathWithMark ? Pointer::FromPath(uri) : pointer;
}

}  // namespace

bool detail::isAllowed(const Pointer& pointer, const Object* holder, Configuration* configuration) {
    if (!configuration) configuration = ConfigurationRef::GetActiveConfiguration();
    Result unheard;
    // Starts as a yes, so a resolver that leaves the question unanswered allows the access.
    int answer = 1;
    PluginProcessData question{DRAVO_OP_RESOLVER_ALLOW};
    question.Set(PluginDataResult, &unheard).Set(PluginDataConfiguration, configuration);
    // The configuration stands in as the object when no holder asks.
    question.Set(PluginDataObject, holder ? holder : configuration).Set(PluginDataPointer, &pointer);
    URIResolverRef()->Process(&question.Set(PluginDataAnswer, &answer));
    return answer != 0;
}

Object* detail::referredDocument(const Pointer& file, const Object* holder, Result& result) {
    const URIResolverRef resolver;
    auto& keeper = holder ? *Holdings::of(*holder) : *resolver->GetImplementation();
    const auto& registered = resolver->GetImplementation()->objects;
    // Two references to one file thus share one document. An entry whose object has been deleted
    // reads as null and leads to a new load.
    if (const auto found = registered.find(placeOf(file)); found != registered.end() && found->second.Get()) {
        ReferredDocument::use(keeper, holder, *found->second.Get());
        return found->second.Get();
    }
    // The warnings about a document that could be read are no reason to fail a reference into it.
    Result reading;
    auto* document = readAndRegister(file, reading);
    // readAndRegister has given up ownership, so the document is handed to the keeper at once.
    if (document) ReferredDocument::load(keeper, holder, *document);
    if (!document) result.Merge(reading);
    return document;
}

Result detail::absentId(std::string_view id) {
    return Result{ErrorCodeInvalid, concat("No object has the id \"", id, "\""), SeverityWarning};
}

Result Load(const String& uri, Array<Handle>& handles, Configuration* configuration) {
    if (!isInitialised()) return Result{ErrorCodeFailed, "The SDK is not initialised"};
    // Made absolute before the resolver is asked, so that it judges the full path.
    const auto pointer = withFormat(Pointer{uri}.MakeAbsolute(), configuration);
    // A refusal is a success without handles, so a caller cannot tell it from an empty file by the
    // result alone.
    if (!isAllowed(pointer, nullptr, configuration)) return {};
    if (!isOwnFormat(pointer)) return import(pointer, handles, configuration);
    Result result;
    if (const auto* document = readAndRegister(pointer, result)) handles.emplace_back(document);
    return result;
}

Result Object::Save(const String& uri, Configuration* configuration) const {
    const auto pointer = withFormat(targetOfSave(uri), configuration);
    // Adapters get an absolute pointer, and the assumed format survives because withPath copies
    // it. The SDK's own writer needs just the path, which GetFullPath makes absolute itself.
    if (!isOwnFormat(pointer)) return exportObject(*this, pointer.MakeAbsolute(), configuration);
    const auto stylesheet = configuration ? configuration->GetValue("adapters/DRAVO/export/stylesheet") : String{};
    return writeDocument(*this, pointer.GetFullPath(), stylesheet);
}

}  // namespace dravo_api
