#include "references/part_file_names.h"

#include <optional>
#include <string>
#include <string_view>

#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqhost/environment.h"
#include "kqhost/error.h"
#include "kqhost/files.h"
#include "objects/kqdravo_document_query.h"
#include "support/text.h"
#include "support/trace.h"

using dravo_api::Pointer;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

constexpr System::EnvironmentVariable uniqueFileNames{"KQII_INTEROP_UNIQUE_FILENAME"};
constexpr System::EnvironmentVariable legacyFileNames{"KQII_INTEROP_LEGACY_FILENAME"};

bool UseID(dravo60::Document& document) {
    switch (DRAVO_document_ask_author(&document, nullptr)) {
        case AuthorCodeCATV5:
        case AuthorCodeSTEP:
        case AuthorCodeOBJ:
        case AuthorCodeIFC: return false;
        case AuthorCodeNone:
        case AuthorCodeUnused:
        case AuthorCodeBexa:
        case AuthorCodeQY:
        case AuthorCodeZJAdapter:
        case AuthorCodeVZ:
        case AuthorCodeSWAdapter:
        case AuthorCodeQNAdapter:
        case AuthorCodeElysium:
        case AuthorCode3MF: return true;
        default: ERROR_assertion_failed("A new author needs to be added to the function UseID()"); return true;
    }
}

String MapPartFileExtension(const String& extension) {
    constexpr std::string_view assemblyExtension = "CATPRODUCT";
    return STR_copy_uc(extension.View()).starts_with(assemblyExtension) ? "CATPart" : extension;
}

/// A name of blanks alone is none, or the file would have no name.
String baseName(const String& givenName, const String& documentName) {
    const std::string_view given = trimmed(givenName.View());
    if (given.empty() || givenName == "solid" || givenName == "assembly" || givenName == "sheet") return documentName;
    const String name = CFI_replace_invalid_characters(given);
    return uniqueFileNames.IsSet() ? documentName + "_" + name : name;
}

/// `file` is where the document was found, not the source which it records: a file can claim any source.
String pathBeside(Pointer file, const String& name) {
    const bool namesAFolder = name == "." || name == "..";
    file.SetFileName(namesAFolder ? "_" + name : name);
    return file.GetFullPath();
}

}  // namespace

dravo60::Document& documentOfView(const dravo60::ProductRevisionView& view) {
    auto* document = dravo_api::Cast<dravo60::Document>(view.GetDocument());
    if (!document) ERROR_internal("NULL Document for input ProductRevisionView");
    return *document;
}

UString GetInternalFileSpec(const dravo60::ProductRevisionView& view, const String& givenName) {
    dravo60::Document& document = documentOfView(view);
    const Pointer found = FindDocumentPointer(document);
    const std::optional<String> recorded = recordedSourceOf(document);
    const Pointer source = recorded ? Pointer{*recorded} : found;

    String name = baseName(givenName, source.GetFile());
    if (legacyFileNames.IsSet() || UseID(document)) name += "_" + CFI_replace_invalid_characters(view.GetId().View());
    name += ".";
    name += view.IsAssembly() ? source.GetExtension() : MapPartFileExtension(source.GetExtension());

    const String path = pathBeside(found, name);
    if (isTracing(token::load)) {
        trace(token::load, "GetInternalFileSpec(): Given \"%s\", generated \"%s\", returning \"%s\".\n",
              printable(givenName.View()).c_str(), printable(name.View()).c_str(), printable(path.View()).c_str());
    }
    return dravo_to_ustring(path);
}

}  // namespace KQR::Dravo
