#include "representations/loadability.h"

#include <algorithm>

#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqdravo/representation.h"
#include "kqhost/part.h"
#include "kqhost/preferences.h"
#include "values/kqdravo_userdata.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

bool QYRefsetMarkRequired() { return PART_is_qy_assembly() || Preferences::SessionVZGateway().requireRefsetMark; }

bool GatewayAllowsConstructionGeometry() {
    return !PART_is_qy_assembly() && Preferences::SessionVZGateway().allowConstructionGeometry;
}

bool isInRefset(const Representation& representation, const char* refset) {
    return HasUserValue(representation, nullptr, {.title = "refset", .value = refset});
}

/// Whether `holds` is true of an object that the entity references of `holder` resolve to.
template <class Holder, class Predicate>
bool anyEntity(Holder& holder, Predicate holds) {
    for (int index = 0, count = holder.NumberOfEntityURIs(); index < count; ++index) {
        Handle entity;
        if (holder.ResolveEntityURI(index, entity).Ok() && entity.IsObject() && holds(*entity.GetObject())) return true;
    }
    return false;
}

bool hidesItsEntities(const EntityPropertyGroup& group) {
    Array<Property*> properties;
    group.GetProperties(properties);
    return std::any_of(properties.begin(), properties.end(), [](Property* property) {
        const auto* visibility = Cast<Visibility>(property);
        return visibility && !visibility->GetValue();
    });
}

bool groupIncludes(EntityPropertyGroup& group, const String& id) {
    return anyEntity(group, [&](Object& member) {
        auto* entity = Cast<RepresentationEntity>(&member);
        return entity && anyEntity(*entity, [&](const Object& target) { return target.GetId() == id; });
    });
}

bool IsCompoundRepVisible(const Representation& owner, const CompoundRep& compound) {
    const auto* part = Cast<ProductRevisionView>(owner.GetOwner());
    if (!part) return true;
    Array<EntityPropertyGroup*> groups;
    part->GetEntityPropertyGroups(groups);
    return std::none_of(groups.begin(), groups.end(), [id = compound.GetId()](EntityPropertyGroup* group) {
        return hidesItsEntities(*group) && groupIncludes(*group, id);
    });
}

}  // namespace

AuthorCode authorOf(const Representation& representation) {
    auto* document = Cast<Document>(representation.GetDocument());
    return document ? DRAVO_document_ask_author(document, nullptr) : AuthorCodeNone;
}

Loadability IsRepresentationLoadable(const Representation* representation) {
    if (!representation) return {};
    const eRepresentationFormatType format = representation->GetFormat();
    if (format != eRepresentationFormatTypeZJ) return {.loadable = (format == eRepresentationFormatTypeQN) != 0};
    const AuthorCode author = authorOf(*representation);
    if (author == AuthorCodeQY && !isInRefset(*representation, "Main")) {
        return {.loadable = !QYRefsetMarkRequired(), .refsetMissing = true};
    }
    return {.loadable = author != AuthorCodeVZ || isInRefset(*representation, "EntirePart")};
}

Loadability ShouldLoadZJCompoundRep(const CompoundRep& compound) {
    const bool isConstruction = IsConstructionGeometry(compound);
    if (compound.GetFormat() != eRepresentationFormatTypeZJ ||
        (isConstruction && !GatewayAllowsConstructionGeometry())) {
        return {.isConstruction = isConstruction};
    }
    const auto* owner = Cast<Representation>(compound.GetOwner());
    Loadability verdict = IsRepresentationLoadable(owner);
    verdict.isConstruction = isConstruction;
    if (verdict && PART_is_vz_interop()) verdict.loadable = IsCompoundRepVisible(*owner, compound);
    return verdict;
}

}  // namespace KQR::Dravo

bool DRAVO_object_is_VZ_loadable(Object* object) {
    if (const auto* compound = Cast<CompoundRep>(object))
        return KQR::Dravo::ShouldLoadZJCompoundRep(*compound).loadable;
    return KQR::Dravo::IsRepresentationLoadable(Cast<Representation>(object)).loadable;
}
