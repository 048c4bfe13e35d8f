#pragma once

#include "kqdravo/export.h"

namespace dravo_api {
class Object;
}

namespace KQR::Dravo {

/// The appearance that a Colour or a Material describes. A colour is red, green and blue; what is not set reads as 0.
class IColorData {
public:
    virtual ~IColorData() = default;

    virtual bool HasAmbient() const = 0;
    virtual void GetAmbient(double rgb[3]) const = 0;
    virtual void SetAmbient(const double rgb[3]) = 0;
    virtual void UnsetAmbient() = 0;

    virtual bool HasDiffuse() const = 0;
    virtual void GetDiffuse(double rgb[3]) const = 0;
    virtual void SetDiffuse(const double rgb[3]) = 0;
    virtual void UnsetDiffuse() = 0;

    virtual bool HasSpecular() const = 0;
    virtual void GetSpecular(double rgb[3]) const = 0;
    virtual void SetSpecular(const double rgb[3]) = 0;
    virtual void UnsetSpecular() = 0;

    virtual bool HasEmissive() const = 0;
    virtual void GetEmissive(double rgb[3]) const = 0;
    virtual void SetEmissive(const double rgb[3]) = 0;
    virtual void UnsetEmissive() = 0;

    virtual bool HasShininess() const = 0;
    virtual double GetShininess() const = 0;
    virtual void SetShininess(double shininess) = 0;
    virtual void UnsetShininess() = 0;

    /// The transparency is 1 minus the document's alpha.
    virtual bool HasTransparency() const = 0;
    virtual double GetTransparency() const = 0;
    virtual void SetTransparency(double transparency) = 0;
    virtual void UnsetTransparency() = 0;

    /// Whether the ambient colour or the transparency is set.
    virtual bool HasApplicableData() const = 0;
    /// Gives a kernel face or body the ambient colour and the transparency. True when it took either.
    virtual bool ApplyToEntity(int entity) const = 0;
};

}  // namespace KQR::Dravo

extern "C" {

/// New colour data with nothing set, which the caller deletes.
KQDRAVO_API KQR::Dravo::IColorData* DRAVO_get_color_data();

/// Reads a Colour or a Material; the caller deletes `*color`. Any other object, and null, is reported, and gives false
/// and null; so does a null `color`, which is left alone.
KQDRAVO_API bool DRAVO_object_get_color(dravo_api::Object* object, KQR::Dravo::IColorData** color);

/// Colours cannot be written this way: it reports an assertion, changes nothing and answers false, also for null.
KQDRAVO_API bool DRAVO_object_set_color(dravo_api::Object* object, const KQR::Dravo::IColorData* color);
}
