#include "kqdravo/color.h"
#include "kqdravo/object.h"
#include "objects/Dravo_ColorData.h"
#include "objects/field_trace.h"
#include "support/checks.h"

using dravo_api::Object;
using namespace KQR::Dravo;

namespace {

/// Whether `object` is a Colour or a Material; if not, `caller` is reported.
bool expectColour(const Object& object, const char* caller) {
    traceProcessing(object, caller);
    if (ColorData::CanRead(&object)) return true;
    DRAVO_object_display(false, &object, KQR::UString::format("Invalid object for %s()...", caller).utf8_str());
    ERROR_assertion_failed("%s() passed an invalid object", caller);
    return false;
}

}  // namespace

IColorData* DRAVO_get_color_data() { return new ColorData; }

bool DRAVO_object_get_color(Object* object, IColorData** color) {
    if (!always(color != nullptr, "nullptr != color")) return false;
    *color = nullptr;
    if (!always(object != nullptr, "nullptr != object")) return false;
    if (!expectColour(*object, "DRAVO_object_get_color")) return false;
    *color = new ColorData{object};
    return true;
}

bool DRAVO_object_set_color(Object* object, const IColorData* color) {
    if (!always(object != nullptr, "nullptr != object") || !always(color != nullptr, "nullptr != color")) return false;
    if (expectColour(*object, "DRAVO_object_set_color")) {
        ERROR_assertion_failed("DRAVO_object_set_color() still needs to be implemented");
    }
    return false;
}
