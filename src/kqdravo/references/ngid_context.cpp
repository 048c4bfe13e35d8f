#include "references/ngid_context.h"

#include <new>
#include <string_view>

#include "adapters/ngid_resolution.h"
#include "adapters/ngid_text.h"
#include "dravo60/dravo60.h"
#include "kqdravo/adapters.h"
#include "kqdravo/object_text.h"
#include "kqdravo/reference.h"
#include "kqhost/data_manager.h"
#include "support/checks.h"
#include "support/errors.h"

using namespace dravo_api;
using dravo60::ExternalReference;
using dravo_adapter::VZTagDOCAdapter;

namespace KQR::Dravo {
namespace {

/// The context of an EntityRef, if it is an external reference. One that leads to no object fails `expectation`.
const ExternalReference* contextOf(Object* object, const char* expectation) {
    auto* entity = Cast<dravo60::EntityRef>(object);
    if (!entity || !entity->HasContextURI()) return nullptr;
    Handle context;
    entity->ResolveContextURI(context);
    return always(context.IsObject(), expectation) ? Cast<ExternalReference>(context.GetObject()) : nullptr;
}

bool hasLocationWithoutPart(Object& object) {
    UString location;
    return DRAVO_object_ask_attribute_ustring(&object, "locationRef", &location) &&
           location.utf8_view().find("part[@name") == std::string_view::npos;
}

UString partNameInContext(Object& object) {
    const ExternalReference* context = hasLocationWithoutPart(object) ? contextOf(&object, "h.IsObject()") : nullptr;
    if (!context) return {};
    const NGIDValues instances = NGIDValuesOf(NGIDKey::cadInstance, context->GetNGID().View());
    if (instances.empty()) return {};
    std::string_view name = instances.back();
    for (const char* suffix : {".part", ".asm"}) name = name.substr(0, name.rfind(suffix));
    return UString{name};
}

}  // namespace

NGIDPartInfoScope::NGIDPartInfoScope(Object& object) {
    VZTagDOCAdapter::NGIDSetPartInfo({});
    VZTagDOCAdapter::NGIDSetPartInfo(partNameInContext(object));
}

NGIDPartInfoScope::~NGIDPartInfoScope() { VZTagDOCAdapter::NGIDSetPartInfo({}); }

}  // namespace KQR::Dravo

using namespace KQR::Dravo;

tag_t DRAVO_object_get_partOcc(Object* object) try {
    const ExternalReference* reference = Cast<ExternalReference>(object);
    if (!reference) reference = contextOf(object, "h.IsObject ( )");
    return reference ? NGIDGetPartOcc(*reference) : NULL_TAG;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_parse_native_ngid_value(Object* object, std::vector<KQR::UString>* values) try {
    const auto* reference = Cast<ExternalReference>(object);
    if (!reference || KQR::DataManager::IsActive()) return false;
    const NGIDValues parsed = ParseNativeNGIDValue(reference->GetNGID().View());
    if (values) {
        for (const std::string& value : parsed) values->emplace_back(value);
    }
    return !parsed.empty();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
