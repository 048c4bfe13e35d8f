#include <memory>
#include <new>

#include "kqdravo/requirements.h"
#include "objects/resolved.h"
#include "requirements/formulas.h"
#include "requirements/node_builder.h"
#include "requirements/occurrence_walk.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/plain_load.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using namespace dravo60;
using dravo_api::Cast;
using dravo_api::Handle;
using dravo_api::Object;
using dravo_api::String;

constexpr const char* debugToken = "DRAVO_parse_zw_requirements";

bool resolveRoot(Header& header, int index, Handle& root) {
    if (header.ResolveTraverseRootURI(index, root).Ok()) return true;
    ERROR_lprintf("Requirement Load Error: Fail to load the first occurrence object.\n");
    return false;
}

void readRoot(const RequirementParseContext& context, int index, const Object* root, OccurrenceWalk& walk,
              FormulaCache& formulas) {
    RequirementNodeBuilder builder{context, index, formulas};
    if (const auto* occurrence = Cast<Occurrence>(root)) {
        if (context.parent) walk.ProcessRequirementOccurrence(*occurrence, context.parent, builder);
        trace(debugToken, "\n+++ DRAVO_parse_zw_requirements start, No.%d root", index);
        trace(debugToken, "\n+++ DRAVO_parse_zw_requirements end");
        return;
    }
    ERROR_lprintf("First occurrence object is not found in document header. Try First StructureRevision\n");
    const auto* revision = Cast<StructureRevision>(root);
    if (!revision) ERROR_lprintf("Unexpected object type returned, skip it\n");
    if (revision && context.parent) builder.addRevision(*revision, context.parent);
}

int parseTrees(const RequirementParseContext& context, Header& header) {
    OccurrenceWalk walk;
    FormulaCache formulas;
    for (int index = 0; index < header.NumberOfTraverseRootURIs(); ++index) {
        Handle root;
        if (!resolveRoot(header, index, root)) return REQUIREMENT_error_load;
        readRoot(context, index, root.GetObject(), walk, formulas);
    }
    return 0;
}

/// What a root stands for in formula mode.
Resolved<DesignRequirementRevision> designRequirementOf(Object* root) {
    const auto* occurrence = Cast<Occurrence>(root);
    if (!occurrence) {
        ERROR_lprintf("First occurrence object is not found in document header. Try First DesignRequirementRevision\n");
        return {{}, Cast<DesignRequirementRevision>(root)};
    }
    if (occurrence->HasInstancedURI()) return resolve<DesignRequirementRevision>(*occurrence, "instancedRef");
    ERROR_lprintf("%s", logLine::unconfigured);
    return {};
}

int giveDesignFormula(const DesignRequirementRevision& revision, const NodeAttributes& attributes) {
    const RequirementFormula formula = GetDesignRequirementFormula(revision);
    formula.tell();
    if (formula.error) {
        const Structure* master = resolve<Structure>(revision, "masterRef").object;
        const String source = master ? master->GetCatalogueId() + "/" + revision.GetRevision() : String{};
        attributes.give("Error", formulaErrorText(formula.error, source).utf8_str());
    } else {
        attributes.give("Formula", formula.text.utf8_str());
        attributes.give("ValueType", formula.valueType);
    }
    return formula.error;
}

int ParseRequirementFormula(const RequirementParseContext& context, Header& header) {
    Handle root;
    if (!resolveRoot(header, 0, root)) return REQUIREMENT_error_load;

    const NodeAttributes attributes{context.callback, context.parent};
    const auto [result, revision] = designRequirementOf(root.GetObject());
    if (revision) return giveDesignFormula(*revision, attributes);
    if (result.HasError()) {
        ERROR_lprintf("%s", logLine::revisionNotLoaded);
    } else {
        ERROR_lprintf("\n%s\n", logLine::unexpectedType);
        attributes.give("Error", logLine::unexpectedType);
    }
    return REQUIREMENT_error_load;
}

int parseDocument(const RequirementParseContext& context, const Object& root) {
    const auto* document = Cast<Document>(&root);
    if (!document) {
        ERROR_lprintf("Requirement Load Error: Unexpected object type returned.\n");
        return REQUIREMENT_error_load;
    }
    Header* header = document->GetHeader();
    if (!header || header->NumberOfTraverseRootURIs() == 0) return 0;
    return context.rootCount < 0 ? ParseRequirementFormula(context, *header) : parseTrees(context, *header);
}

}  // namespace
}  // namespace KQR::Dravo

int DRAVO_parse_zw_requirements(KQR::Dravo::RequirementParseContext* context) try {
    using namespace KQR::Dravo;
    requireArgument(context, "context");
    requireArgument(context->callback, "context->callback");
    if (context->rootCount > 0) requireArgument(context->roots, "context->roots");
    if (context->loadStatus) XMLP_init_load_status(context->loadStatus);

    const String file = DRAVO_from_locale(context->file);
    const auto [result, root] = loadRoot(file);
    const std::unique_ptr<Object> document{root};
    if (result.HasError()) {
        ERROR_lprintf("Requirement Load Error: %s\n", printable(result.GetMessage().View()).c_str());
        ERROR_lprintf("Requirement Load Error: Fail to load the file %s.\n", printable(file.View()).c_str());
        return REQUIREMENT_error_load;
    }
    return document ? parseDocument(*context, *document) : 0;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
