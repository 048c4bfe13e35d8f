/*
 * Gives the host colour data, either blank or built from an object. An object is first put to
 * ColorData::CanRead, and one that fails is displayed and reported under the name of the calling
 * function. The ColorData comes from a plain new and passes to the caller.
 */
#include <new>

#include "kqdravo/color.h"
#include "kqdravo/object.h"
#include "objects/field_trace.h"
#include "support/checks.h"
#include "support/errors.h"

using dravo_api::Object;
using namespace KQR::Dravo;

namespace {

/// Whether `object` is a Colour or a Material; if not, `caller` is reported.
bool expectColour(const Object& object, const char* caller) {
    // Traced before the test, so that a rejected object shows up in the trace as well.
    traceProcessing(object, caller);
    if (ColorData::CanRead(&object)) return true;
    DRAVO_object_display(false, &object, KQR::UString::format("Invalid object for %s()...", caller).utf8_str());
    ERROR_assertion_failed("%s() passed an invalid object", caller);
    return false;
}

}  // namespace

IColorData* DRAVO_get_color_data() try { return new ColorData; } catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_get_color(Object* object, IColorData** color) try {
    if (!always(color != nullptr, "nullptr != color")) return false;
    *color = nullptr;
    // Checked after `*color` has been cleared, so a caller that passes a null object still finds
    // null there and not an old pointer.
    if (!always(object != nullptr, "nullptr != object")) return false;
    if (!expectColour(*object, "DRAVO_object_get_color")) return false;
    *color = new ColorData{object};
    return true;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_color(Object* object, const IColorData* color) try {
    if (!always(object != nullptr, "nullptr != object") || !always(color != nullptr, "nullptr != color")) return false;
    if (expectColour(*object, "DRAVO_object_set_color")) {
        ERROR_assertion_failed("DRAVO_object_set_color() still needs to be implemented");
    }
    return false;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
