#pragma once

#include <optional>

#include "dravo60/dravo60.h"
#include "kqdravo/requirements.h"
#include "requirements/formulas.h"

namespace KQR::Dravo {

/// What both modes of reading log.
namespace logLine {
constexpr const char* unconfigured = "it is a unconfiged revison.\n";
constexpr const char* revisionNotLoaded = "Requirement Load Error: Fail to load Product Revision object.\n";
constexpr const char* unexpectedType = "Requirement Load Error: Unexpected object type returned\n";
}  // namespace logLine

/// Gives the attributes of one node to the caller's callback.
struct NodeAttributes {
    RequirementAttributeCallback callback;
    XMLP_node_s* node;

    void give(const char* name, const char* value) const { callback(value, name, node); }
};

/// Builds the nodes of one traverse root. A node whose parent is the context's is the top one.
class RequirementNodeBuilder {
public:
    RequirementNodeBuilder(const RequirementParseContext& context, int rootIndex, FormulaCache& formulas);

    /// Each appends a node to `parent` and answers it; null when it is left out.
    XMLP_node_s* addOccurrence(const dravo60::Occurrence& occurrence, XMLP_node_s* parent);
    XMLP_node_s* addRevision(const dravo60::StructureRevision& revision, XMLP_node_s* parent);

private:
    struct Item;

    void MatchRequirementRoot(const dravo60::StructureRevision& revision);
    XMLP_node_s* BuildRequirementNode(const char* kind, const Item& item, const dravo60::StructureRevision& revision,
                                      XMLP_node_s* parent) const;
    XMLP_node_s* addUnconfigured(const dravo60::Occurrence& occurrence, XMLP_node_s* parent) const;
    Item describe(const dravo60::StructureRevision& revision, const dravo60::Structure& master, bool isTop) const;
    void giveIdentity(const Item& item, const NodeAttributes& attributes) const;

    const RequirementParseContext& context_;
    int rootIndex_;
    FormulaCache& formulas_;
    /// What the caller asked for; none once the top revision has turned out to be something else.
    std::optional<RequirementRoot> root_;
    /// Of the project that was met last.
    std::optional<dravo_api::String> projectId_;
};

}  // namespace KQR::Dravo
