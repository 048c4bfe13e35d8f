/*
 * Fills a ColorData from a Dravo appearance object and puts part of it on a host entity. The
 * constructor checks the object's class, reads the four colours through a table of member
 * pointers, then reads alpha and shininess as plain attributes. A colour that is absent or can't
 * be read stays unset; a failed read is also reported, and the remaining fields are still read.
 * ApplyToEntity uses the ambient colour and the transparency alone.
 */
#include "kqdravo/color.h"

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "kqhost/kernel.h"
#include "support/errors.h"
#include "support/text.h"

using dravo60::Appearance;

namespace KQR::Dravo {
namespace {

// Ties a colour's presence test and reader on Appearance to its setter on ColorData, so that one
// loop can serve all four; readerName is used just in the failure message.
struct ColourField {
    const char* readerName;
    int (Appearance::*has)() const;
    dravo_api::Result (Appearance::*read)(double* rgb) const;
    void (ColorData::*store)(const double* rgb);
};

const ColourField colourFields[] = {
    {"GetAmbient", &Appearance::HasAmbient, &Appearance::GetAmbient, &ColorData::SetAmbient},
    {"GetDiffuse", &Appearance::HasDiffuse, &Appearance::GetDiffuse, &ColorData::SetDiffuse},
    {"GetSpecular", &Appearance::HasSpecular, &Appearance::GetSpecular, &ColorData::SetSpecular},
    {"GetEmissive", &Appearance::HasEmissive, &Appearance::GetEmissive, &ColorData::SetEmissive},
};

void ReportColourReadFailure(const Appearance& source, const char* readerName, const dravo_api::Result& result) {
    const UString text =
        UString::format("%s() returned: \"%s\"", readerName, printable(messageOr(result, "No message")).c_str());
    DRAVO_object_display(false, &source, text.utf8_str());
}

void readColour(const Appearance& source, const ColourField& field, ColorData& target) {
    // An absent colour is skipped here, so it is neither reported as a failure nor stored as
    // black.
    if (!(source.*field.has)()) return;
    double rgb[3] = {};
    const dravo_api::Result result = (source.*field.read)(rgb);
    if (result.Ok()) {
        (target.*field.store)(rgb);
    } else {
        ReportColourReadFailure(source, field.readerName, result);
    }
}

/// The named accessors read a malformed number as 0, and an alpha of 0 would make a face invisible.
std::optional<double> readReal(const Appearance& source, const char* attribute) {
    double value = 0;
    return source.GetAttributeValue(attribute, value).Ok() ? std::optional{value} : std::nullopt;
}

}  // namespace

ColorData::ColorData(const dravo_api::Object* object) {
    if (!CanRead(object)) {
        DRAVO_object_display(true, object, "This object is not of the appropriate type for this function");
    }
    // The cast is unchecked, so CanRead must have accepted the object first.
    const auto& source = static_cast<const Appearance&>(*object);
    for (const ColourField& field : colourFields) readColour(source, field, *this);
    // Alpha is opacity: 0.75 gives a transparency of 0.25. Without a readable alpha the
    // transparency stays unset.
    if (const std::optional<double> alpha = readReal(source, "alpha")) transparency_ = 1 - *alpha;
    shininess_ = readReal(source, "shininess");
}

bool ColorData::CanRead(const dravo_api::Object* object) {
    return dravo_api::Cast<dravo60::Colour>(object) || dravo_api::Cast<dravo60::Material>(object);
}

bool ColorData::ApplyToEntity(int entity) const {
    double rgb[3];
    GetAmbient(rgb);
    // Both setters run before their results are joined. Inside a single || expression, a colour
    // that was taken would cause the transparency to be skipped.
    const bool tookColour = HasAmbient() && PX_set_color(entity, rgb);
    const bool tookTransparency = HasTransparency() && PX_set_translucency(entity, GetTransparency());
    return tookColour || tookTransparency;
}

}  // namespace KQR::Dravo
