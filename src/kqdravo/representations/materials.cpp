/*
 * Puts the colours of a representation's entity materials on faces in the kernel. Each material is
 * resolved to its appearance, and for each of its locators the search runs through the handles and
 * their entities until one face has taken the colour. Success is passed up as a bool, which is
 * what ends the search at each level.
 */
#include "representations/materials.h"

#include <algorithm>

#include "adapters/handle_records.h"
#include "adapters/received_parts.h"
#include "dravo60/dravo60.h"
#include "kqdravo/color.h"
#include "kqhost/error.h"
#include "support/checks.h"
#include "support/kernel.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

bool ApplyColorToFace(int entity, const ColorData& color) {
    try {
        // True means that the entity is a face and took the colour. Bodies and edges give false,
        // and the search moves on.
        return kernelClassOf(entity) == kernel::faceClass && color.ApplyToEntity(entity);
    } catch (const Error::Exception& error) {
        // A kernel error on one entity is reported and counts as "not coloured", so the next can
        // be tried. Other errors pass through.
        if (!KI_is_tarvex_error(error.askCode())) throw;
        error.Report();
        return false;
    }
}

bool ApplyColorToHandle(const Handle& handle, const ColorData& color) {
    if (!isKernelHandle(handle)) ERROR_lprintf("Handle has unknown format\n");
    return std::ranges::any_of(kernelEntitiesOf(handle), [&](int entity) { return ApplyColorToFace(entity, color); });
}

/// Whatever is loaded where the locator points, or nothing. A transmit file may hold very many bodies, which the
/// resolver would list one by one, although none of them takes a colour.
void ApplyColorToLocator(LocatorRef& locator, const ColorData& color) {
    const ResolverScope resolver;
    const Pointer location = locator.MakePointer(locator.GetLocationURI());
    if (!hasReceivedParts(location)) {
        Array<Handle> registered;
        resolver->FindObjects(location, registered);
        // Nothing is loaded there, and a colour is no reason to load it.
        if (registered.empty()) return;
        if (std::ranges::any_of(registered, [&](const Handle& handle) { return ApplyColorToHandle(handle, color); })) {
            return;
        }
    }
    // Reached for received parts, or when none of the registered handles took the colour. The
    // locator is then asked for its exact target.
    if (Handle located; locator.ResolveLocationURI(located).Ok()) ApplyColorToHandle(located, color);
}

void applyMaterial(EntityMaterial& material) {
    const IdObject* appearance = material.ResolveMaterialRef();
    if (!always(appearance != nullptr, "nullptr != pObj")) return;
    const ColorData color{appearance};
    // Tested before the references are fetched, as there would be nothing to apply to them.
    if (!color.HasApplicableData()) return;
    Array<EntityRef*> entities;
    material.GetEntityRefs(entities);
    for (EntityRef* entity : entities) {
        if (auto* locator = Cast<LocatorRef>(entity)) ApplyColorToLocator(*locator, color);
    }
}

}  // namespace

void ApplyEntityMaterials(const Representation& representation) {
    Array<EntityMaterial*> materials;
    representation.GetEntityMaterials(materials);
    for (EntityMaterial* material : materials) applyMaterial(*material);
}

}  // namespace KQR::Dravo
