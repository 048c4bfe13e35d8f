#include "requirements/node_builder.h"

#include <memory>

#include "dravo_bus60/dravo_bus60.h"
#include "kqhost/log.h"
#include "objects/resolved.h"
#include "requirements/formulas.h"
#include "support/children.h"
#include "support/text.h"

namespace KQR::Dravo {

using namespace dravo60;
using dravo_api::Cast;
using dravo_api::Object;
using dravo_api::String;

/// What identifies a revision to the host.
struct RequirementNodeBuilder::Item {
    String productId;
    String revision;
    String itemUid;
    String revisionUid;
    String name;
    String subType;
    String unit;
    /// Whether it stands for the item, configured to this revision, and not for the revision itself.
    bool isConfigured = false;

    String displayName() const { return isConfigured ? productId : productId + "/" + revision; }
    const String& roin() const { return isConfigured ? itemUid : revisionUid; }
};

namespace {

using OwnedNode = std::unique_ptr<XMLP_node_s, decltype(&XMLP_free)>;

constexpr const char* requirementKind = "Requirement";
constexpr const char* sourceType = "DatrovaRequirement";
constexpr const char* unknown = "???";

/// A node to take the place of the parent's child that has the same kind and `key` attribute.
OwnedNode createReplacement(XMLP_node_s* parent, const char* kind, const char* key, const char* value) {
    if (XMLP_node_s* earlier = REQUIREMENT_find_node_in_direct_children(parent, kind, key, value)) {
        XMLP_prune(earlier);
        XMLP_free(earlier);
    }
    return {XMLP_create_node(kind), XMLP_free};
}

XMLP_node_s* append(OwnedNode node, XMLP_node_s* parent) {
    XMLP_append_child(parent, node.get());
    return node.release();
}

String unitNameOf(const Structure& master) {
    for (const UserData* data : childrenOf<UserData>(master)) {
        for (const UserValue* value : childrenOf<UserValue>(*data)) {
            if (value->GetTitle() != "uom_tag") continue;
            if (const auto* unit = resolve<dravo_bus60::UnitOfMeasureDef>(*value, "dataRef").object) {
                return unit->GetCName();
            }
        }
    }
    return {};
}

String joinedItems(const UserList* list) {
    String text;
    if (!list) return text;
    const char* separator = "";
    for (const UserListElement* item : childrenOf<UserListElement>(*list)) {
        text += separator + item->GetValue();
        separator = ",";
    }
    return text;
}

void giveLimits(const UserData& data, const NodeAttributes& attributes) {
    for (const UserValue* value : childrenOf<UserValue>(data)) {
        const String title = value->GetTitle();
        if (title == "Compare" || title == "Max" || title == "Min" || title == "CheckingLevel") {
            attributes.give(title, value->GetValue());
        } else if (title == "ValueSet") {
            attributes.give("Set", joinedItems(value->GetUserList()));
        }
    }
}

/// False when it is the master form and cannot be resolved.
bool giveForm(const AssociatedForm& association, const NodeAttributes& attributes) {
    if (association.GetRole() != "VALM_master_form") return true;
    const auto [result, form] = resolve<AttribOwner>(association, "formRef");
    if (result.HasError()) {
        ERROR_lprintf("Requirement Load Error: Fail to get Form. \n");
        return false;
    }
    if (const UserData* data = form ? firstChildOf<UserData>(*form) : nullptr) giveLimits(*data, attributes);
    return true;
}

const Person* personOf(const UserValue& value) {
    const User* user = resolve<User>(value, "dataRef").object;
    return user ? resolve<Person>(*user, "personRef").object : nullptr;
}

void giveHistory(const UserData& data, const NodeAttributes& attributes) {
    for (const UserValue* value : childrenOf<UserValue>(data)) {
        const String title = value->GetTitle();
        if (title == "last_mod_date") attributes.give("Date", value->GetValue());
        if (!equalsIgnoringCase(title, "owning_user")) continue;
        if (const Person* owner = personOf(*value)) attributes.give("Owner", owner->GetLastName());
    }
}

/// False when the master form cannot be resolved.
bool giveDetails(const StructureRevision& revision, const NodeAttributes& attributes) {
    for (const Object* child : childrenOf(revision)) {
        if (const auto* form = Cast<AssociatedForm>(child); form && !giveForm(*form, attributes)) return false;
        if (const auto* data = Cast<UserData>(child)) giveHistory(*data, attributes);
    }
    const auto* requirement = Cast<RequirementRevision>(&revision);
    if (requirement && requirement->HasPlainText()) attributes.give("Text", requirement->GetPlainText());
    return true;
}

void giveFormula(const RequirementFormula& formula, const NodeAttributes& attributes) {
    attributes.give("Compare", "Formula");
    attributes.give("Formula", formula.text.utf8_str());
    attributes.give("ValueType", formula.valueType);
    if (formula.checkingLevel) attributes.give("CheckingLevel", formula.checkingLevel);
}

}  // namespace

RequirementNodeBuilder::RequirementNodeBuilder(const RequirementParseContext& context, int rootIndex,
                                               FormulaCache& formulas)
    : context_{context}, rootIndex_{rootIndex}, formulas_{formulas} {
    if (rootIndex < context.rootCount && context.roots[rootIndex]) root_ = *context.roots[rootIndex];
}

XMLP_node_s* RequirementNodeBuilder::addOccurrence(const Occurrence& occurrence, XMLP_node_s* parent) {
    if (!occurrence.HasInstancedURI()) return addUnconfigured(occurrence, parent);
    const auto [result, revision] = resolve<StructureRevision>(occurrence, "instancedRef");
    if (revision) return addRevision(*revision, parent);
    ERROR_lprintf("%s", result.HasError() ? logLine::revisionNotLoaded : logLine::unexpectedType);
    return nullptr;
}

XMLP_node_s* RequirementNodeBuilder::addRevision(const StructureRevision& revision, XMLP_node_s* parent) {
    const bool isTop = parent == context_.parent;
    if (isTop) MatchRequirementRoot(revision);

    const String subType = revision.GetSubType();
    const bool isProject = subType == "RequirementSpec Revision";
    if (isProject) projectId_.reset();

    const Structure* master = resolve<Structure>(revision, "masterRef").object;
    if (!master) return nullptr;
    const Item item = describe(revision, *master, isTop);
    if (isProject) projectId_ = item.productId;
    if (item.productId.IsEmpty() || item.revision.IsEmpty()) return nullptr;

    const char* otherKind =
        DataManager::IsRequirementRevisionType(subType.View()) ? requirementKind : "UnrecoginizedType";
    return BuildRequirementNode(isProject ? "Project" : otherKind, item, revision, parent);
}

void RequirementNodeBuilder::MatchRequirementRoot(const StructureRevision& revision) {
    const auto* reference = firstChildOf<ApplicationRef>(revision);
    if (!root_ || !reference) return;
    const String uid = root_->isItem ? reference->GetLabel() : reference->GetVersion();
    if (root_->uid && uid == root_->uid) return;
    ERROR_note("The input %s uid %s does not match with the No.%d root's uid %s", root_->isItem ? "Item" : "ItremRev",
               printable(root_->uid ? root_->uid : "").c_str(), rootIndex_, printable(uid.View()).c_str());
    root_.reset();
}

RequirementNodeBuilder::Item RequirementNodeBuilder::describe(const StructureRevision& revision,
                                                              const Structure& master, bool isTop) const {
    const bool isItemRoot = isTop && root_ && root_->isItem;
    const auto* product = Cast<Product>(&master);
    Item item;
    item.productId = product ? product->GetProductId() : master.GetCatalogueId();
    item.revision = revision.GetRevision();
    if (const auto* reference = firstChildOf<ApplicationRef>(revision)) {
        item.itemUid = reference->GetLabel();
        item.revisionUid = reference->GetVersion();
    }
    item.name = master.GetName().IsEmpty() ? item.productId : master.GetName();
    item.subType = isItemRoot ? master.GetSubType() : revision.GetSubType();
    item.unit = unitNameOf(master);
    item.isConfigured = !isTop || isItemRoot;
    return item;
}

XMLP_node_s* RequirementNodeBuilder::BuildRequirementNode(const char* kind, const Item& item,
                                                          const StructureRevision& revision,
                                                          XMLP_node_s* parent) const {
    OwnedNode node = createReplacement(parent, kind, "ROIN", item.roin());
    const NodeAttributes attributes{context_.callback, node.get()};
    giveIdentity(item, attributes);
    if (!giveDetails(revision, attributes)) return nullptr;

    if (const auto* validation = Cast<ValidationRequirementRevision>(&revision)) {
        const RequirementFormula& formula = formulas_.of(*validation);
        if (formula.error) {
            context_.callback(formulaErrorText(formula.error, item.displayName()).utf8_str(), "Error", context_.parent);
        } else {
            giveFormula(formula, attributes);
        }
    }
    return append(std::move(node), parent);
}

void RequirementNodeBuilder::giveIdentity(const Item& item, const NodeAttributes& attributes) const {
    const auto& service = DataManagement::Services::ServiceFactory::GetValidationService();
    const std::string number = service.AskItemNumber((item.itemUid.IsEmpty() ? item.revisionUid : item.itemUid).View());
    attributes.give("Name", item.displayName());
    attributes.give("ROIN", item.roin());
    attributes.give("Revision", item.revision);
    attributes.give("ItemRevUID", item.revisionUid);
    attributes.give("ItemID", item.itemUid);
    attributes.give("ItemNumber", number.c_str());
    attributes.give("ItemName", item.name);
    attributes.give("IsItem", item.isConfigured ? "ItemConfigRev" : "ItemRevision");
    attributes.give("SourceType", sourceType);
    attributes.give("ProjID", projectId_ ? projectId_->GetUTF8() : nullptr);
    attributes.give("Revision", item.revision);
    if (item.isConfigured) attributes.give("ConfiguredRevision", item.revision);
    attributes.give("Source", root_ && root_->uid ? root_->uid : item.roin().GetUTF8());
    if (!item.subType.IsEmpty()) attributes.give("subType", item.subType);
    if (!item.unit.IsEmpty()) attributes.give("Unit", item.unit);
}

XMLP_node_s* RequirementNodeBuilder::addUnconfigured(const Occurrence& occurrence, XMLP_node_s* parent) const {
    ERROR_lprintf("%s", logLine::unconfigured);
    const auto* reference = firstChildOf<ApplicationRef>(occurrence);
    const String name = reference ? reference->GetLabel() : String{};
    OwnedNode node = createReplacement(parent, requirementKind, "Name", name);
    const NodeAttributes attributes{context_.callback, node.get()};
    attributes.give("Name", name);
    attributes.give("Revision", unknown);
    attributes.give("ConfiguredRevision", unknown);
    attributes.give("IsItem", "ItemNoConfigRev");
    attributes.give("SourceType", sourceType);
    attributes.give("subType", unknown);
    if (root_ && root_->uid) attributes.give("Source", root_->uid);
    return append(std::move(node), parent);
}

}  // namespace KQR::Dravo
