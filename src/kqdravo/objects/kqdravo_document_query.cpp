/*
 * Answers three questions about a document: who wrote it, where it came from and which part stands
 * for it. The author text is matched against a rule table. The source is the one recorded in the
 * document or else the pointer that the resolver knows, and a null document has neither author nor
 * source. The part is sought from the instance graph's root first, with simpler choices when that
 * leads nowhere.
 */
#include "objects/kqdravo_document_query.h"

#include <new>
#include <string_view>

#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqhost/memory.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/uri_resolver.h"
#include "values/kqdravo_userdata.h"

using dravo_api::Cast;

namespace KQR::Dravo {
namespace {

enum class Match { Prefix, Exact };

struct AuthorRule {
    std::string_view text;
    Match match;
    AuthorCode code;
};

// Rules are tried from top to bottom and compare case. "IFC4" gives AuthorCodeIFC by its prefix,
// while "unset2" fails the exact rule and ends at the fallback in codeOfAuthor.
constexpr AuthorRule authorRules[] = {
    {"VZ Bex", Match::Prefix, AuthorCodeBexa},  // before "VZ", which it also starts with
    {"BEXA", Match::Prefix, AuthorCodeBexa},
    {"QY", Match::Prefix, AuthorCodeQY},
    {"KQR ZJ Adapter", Match::Exact, AuthorCodeZJAdapter},
    {"KQR/QY SW Adapter", Match::Exact, AuthorCodeSWAdapter},
    {"CATV5", Match::Prefix, AuthorCodeCATV5},
    {"STEP", Match::Prefix, AuthorCodeSTEP},
    {"3MF", Match::Prefix, AuthorCode3MF},
    {"Wavefront OBJ Adapter", Match::Prefix, AuthorCodeOBJ},
    {"IFC", Match::Prefix, AuthorCodeIFC},
    {"VZ", Match::Prefix, AuthorCodeVZ},
    {"QN Adapter", Match::Exact, AuthorCodeQNAdapter},
    {"Elysium", Match::Prefix, AuthorCodeElysium},
    {"unset", Match::Exact, AuthorCodeNone},
    {"", Match::Exact, AuthorCodeNone},
};

AuthorCode codeOfAuthor(std::string_view author) {
    for (const AuthorRule& rule : authorRules) {
        if (rule.match == Match::Prefix ? author.starts_with(rule.text) : author == rule.text) return rule.code;
    }
    // Reached when the document names an author that no rule knows; a document without an author
    // doesn't come here.
    return AuthorCodeBexa;
}

/// The Part that the graph's first root places, if that root is an instance.
dravo60::Part* findRootPart(dravo60::InstanceGraph& graph) {
    auto* root = Cast<dravo60::Instance>(firstRootOf(graph));
    if (!root) return nullptr;
    dravo_api::Handle target;
    root->ResolvePartURI(target);
    dravo_api::Object* part = target.GetObject();
    // The URI may lead to another kind of object, so the class is tested before the unchecked
    // cast.
    return part && part->Is(dravo60::dravoClassPart) ? static_cast<dravo60::Part*>(part) : nullptr;
}

}  // namespace

dravo60::IdObject* firstRootOf(dravo60::InstanceGraph& graph) {
    // References that don't resolve are passed over, so the result need not be root 0.
    for (int index = 0, count = graph.NumberOfRootRefs(); index < count; ++index) {
        if (dravo60::IdObject* root = graph.ResolveRootRef(index)) return root;
    }
    return nullptr;
}

dravo_api::Pointer FindDocumentPointer(const dravo60::DocumentBase& document) {
    // The scope has to stay alive for as long as the resolver is used.
    const ResolverScope resolver;
    dravo_api::Pointer pointer;
    resolver->FindPointer(dravo_api::Handle{&document}, pointer);
    return pointer;
}

std::optional<dravo_api::String> recordedSourceOf(const dravo60::DocumentBase& document) {
    UserValue recorded{documentURITitle};
    // The title goes in with recorded, and a successful lookup fills in its value.
    if (!GetInternalUserValue(&document, recorded)) return std::nullopt;
    return dravo_from_ustring(recorded.value);
}

dravo_api::String ask_document_uri(const dravo60::DocumentBase* document) {
    if (!document) return {};
    if (auto recorded = recordedSourceOf(*document)) return std::move(*recorded);
    return FindDocumentPointer(*document).GetString();
}

}  // namespace KQR::Dravo

using namespace KQR::Dravo;

AuthorCode DRAVO_document_ask_author(dravo60::DocumentBase* document, char** author) try {
    const bool hasAuthor = document && document->HasAuthor();
    const dravo_api::String text = hasAuthor ? document->GetAuthor() : "none";
    // The caller may pass null for author when just the code is wanted.
    if (author) *author = SM_string_copy(text);
    // The word "none" is only for the caller. Looking it up would give the fallback
    // AuthorCodeBexa, so a missing author gets its code here.
    return hasAuthor ? codeOfAuthor(text.View()) : AuthorCodeNone;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::ProductRevisionView* DRAVO_document_ask_part(dravo60::DocumentBase* document) try {
    const auto* productData = Cast<dravo60::Document>(document);
    const dravo60::ProductDef* product = productData ? productData->GetProductDef(0) : nullptr;
    if (!product) return nullptr;
    // The part placed by the first root is preferred, then the graph's first part. A product
    // without a graph gives its own first part.
    dravo60::InstanceGraph* graph = product->GetInstanceGraph(0);
    if (!graph) return product->GetPart(0);
    dravo60::Part* rootPart = findRootPart(*graph);
    return rootPart ? rootPart : graph->GetPart(0);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_document_ask_uri(dravo60::DocumentBase* document) try {
    const dravo_api::String uri = ask_document_uri(document);
    // Null stands for no known source, which covers a null document as well.
    return uri.IsEmpty() ? nullptr : DRAVO_to_locale(uri);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
