/*
 * Decides whether a representation or compound representation may be loaded, from its format, the
 * author of its document, its reference-set marks, the session preferences and the visibility set
 * by the part. A compound is judged on top of the verdict for its owner, which CompoundRules works
 * out once and keeps together with the ids that the part hides. The verdict also records why
 * something might be refused, so that callers can tell the user about missing marks and
 * construction geometry.
 */
#include "representations/loadability.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>

#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqdravo/representation.h"
#include "kqhost/part.h"
#include "kqhost/preferences.h"
#include "support/errors.h"
#include "values/kqdravo_userdata.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

// In a QY assembly the mark is required whatever the preference says. Elsewhere the preference
// decides.
bool QYRefsetMarkRequired() { return PART_is_qy_assembly() || Preferences::SessionVZGateway().requireRefsetMark; }

bool GatewayAllowsConstructionGeometry() {
    // In a QY assembly construction geometry is refused even if the preference would allow it.
    return !PART_is_qy_assembly() && Preferences::SessionVZGateway().allowConstructionGeometry;
}

bool isInRefset(const Representation& representation, const char* refset) {
    return HasUserValue(representation, nullptr, {.title = "refset", .value = refset});
}

/// The objects that the entity references of `holder` resolve to.
template <class Holder>
std::vector<Object*> entitiesOf(Holder& holder) {
    std::vector<Object*> entities;
    for (int index = 0, count = holder.NumberOfEntityURIs(); index < count; ++index) {
        Handle entity;
        // References that fail to resolve, or that lead to something other than an object, are
        // left out without a message, so the result can be shorter than the count.
        if (holder.ResolveEntityURI(index, entity).Ok() && entity.IsObject()) entities.push_back(entity.GetObject());
    }
    return entities;
}

bool hidesItsEntities(const EntityPropertyGroup& group) {
    Array<Property*> properties;
    group.GetProperties(properties);
    // One visibility property set to false is enough to hide the group's entities. A group without
    // such a property hides nothing.
    return std::any_of(properties.begin(), properties.end(), [](Property* property) {
        const auto* visibility = Cast<Visibility>(property);
        return visibility && !visibility->GetValue();
    });
}

void addIdsIn(EntityPropertyGroup& group, std::set<String>& ids) {
    for (Object* member : entitiesOf(group)) {
        auto* entity = Cast<RepresentationEntity>(member);
        if (!entity) continue;
        // The ids lie two references deep: the group refers to representation entities, and those
        // refer to the objects that are really hidden. Ids from several groups merge, and
        // duplicates vanish in the set.
        for (const Object* target : entitiesOf(*entity)) ids.insert(target->GetId());
    }
}

std::set<String> idsHiddenByPartOf(const Representation& representation) {
    Array<EntityPropertyGroup*> groups;
    // An owner of any other type has no property groups to ask, and the result is then empty:
    // nothing is hidden.
    if (const auto* part = Cast<ProductRevisionView>(representation.GetOwner())) part->GetEntityPropertyGroups(groups);
    std::set<String> ids;
    for (EntityPropertyGroup* group : groups) {
        if (hidesItsEntities(*group)) addIdsIn(*group, ids);
    }
    return ids;
}

/// Judges the compound representations of one owner, and finds out only once what holds for them all.
class CompoundRules {
public:
    explicit CompoundRules(const Representation* owner) : owner_{owner}, ofOwner_{IsRepresentationLoadable(owner)} {}

    Loadability ShouldLoadZJCompoundRep(const CompoundRep& compound) {
        const bool isConstruction = IsConstructionGeometry(compound);
        const bool isRefused = isConstruction && !GatewayAllowsConstructionGeometry();
        // Refused here regardless of the owner. The refsetMissing flag stays false, because the
        // mark is not the reason.
        if (isRefused || compound.GetFormat() != eRepresentationFormatTypeZJ) return {.isConstruction = isConstruction};
        // The order of the operands matters. The owner may be null, but its verdict is then not
        // loadable, so IsCompoundRepVisible is not reached and does not dereference it. Hidden ids
        // are looked up in VZ interop alone.
        return {.loadable = ofOwner_.loadable && (!PART_is_vz_interop() || IsCompoundRepVisible(compound)),
                .refsetMissing = ofOwner_.refsetMissing,
                .isConstruction = isConstruction};
    }

private:
    bool IsCompoundRepVisible(const CompoundRep& compound) {
        // The optional tells "not gathered yet" from "gathered, and nothing is hidden". A plain
        // empty set would be gathered again for each compound.
        if (!hiddenIds_) hiddenIds_ = idsHiddenByPartOf(*owner_);
        return !hiddenIds_->contains(compound.GetId());
    }

    const Representation* owner_;
    Loadability ofOwner_;
    std::optional<std::set<String>> hiddenIds_;
};

}  // namespace

AuthorCode authorOf(const Representation& representation) {
    auto* document = Cast<Document>(representation.GetDocument());
    return document ? DRAVO_document_ask_author(document, nullptr) : AuthorCodeNone;
}

Loadability IsRepresentationLoadable(const Representation* representation) {
    if (!representation) return {};
    const eRepresentationFormatType format = representation->GetFormat();
    // QN needs no mark and no particular author. Any other format besides ZJ is not loadable.
    if (format != eRepresentationFormatTypeZJ) return {.loadable = (format == eRepresentationFormatTypeQN) != 0};
    const AuthorCode author = authorOf(*representation);
    if (author == AuthorCodeQY && !isInRefset(*representation, "Main")) {
        // Without a "Main" mark the flag is set even if loading is allowed. If the mark is not
        // required the verdict is loadable with refsetMissing, which the body query reports as
        // missing but not as skipped.
        return {.loadable = !QYRefsetMarkRequired(), .refsetMissing = true};
    }
    // A VZ document must mark the representation as "EntirePart", and the lack of that does not
    // set refsetMissing. Other authors need no mark, and a QY representation that gets here has
    // its "Main".
    return {.loadable = author != AuthorCodeVZ || isInRefset(*representation, "EntirePart")};
}

std::vector<JudgedCompound> judgeCompoundsOf(const Representation& representation) {
    Array<CompoundRep*> compounds;
    representation.GetCompoundReps(compounds);
    if (compounds.empty()) return {};
    // Shared by the whole loop, so that the owner is judged once and its hidden ids are gathered
    // at most once.
    CompoundRules rules{&representation};
    std::vector<JudgedCompound> judged;
    for (CompoundRep* compound : compounds) judged.push_back({*compound, rules.ShouldLoadZJCompoundRep(*compound)});
    return judged;
}

}  // namespace KQR::Dravo

using namespace KQR::Dravo;

bool DRAVO_object_is_VZ_loadable(Object* object) try {
    if (const auto* compound = Cast<CompoundRep>(object)) {
        // An owner that is not a representation is passed on as null, which makes the compound not
        // loadable.
        return CompoundRules{Cast<Representation>(compound->GetOwner())}.ShouldLoadZJCompoundRep(*compound).loadable;
    }
    return IsRepresentationLoadable(Cast<Representation>(object)).loadable;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
