#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "kqdravo/export.h"
#include "kqhost/memory.h"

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

/// Red, green and blue, which are zero while the colour is not set. A host may derive its own colours from it and
/// delete them through this class.
class SingleColor {
public:
    SingleColor() = default;
    SingleColor(const SingleColor&) = default;
    SingleColor& operator=(const SingleColor&) = default;
    virtual ~SingleColor() = default;

    bool IsSet() const { return isSet_; }
    void Get(double rgb[3]) const { std::copy(rgb_.begin(), rgb_.end(), rgb); }

    void Set(const double rgb[3]) {
        std::copy_n(rgb, rgb_.size(), rgb_.begin());
        isSet_ = true;
    }

private:
    bool isSet_ = false;
    std::array<double, 3> rgb_{};
};

/// The colour data that the library hands out. Delete it through either class; it lives in the host's memory.
class KQDRAVO_API ColorData final : public IColorData, public Memory::CppMemory {
public:
    /// Nothing set.
    ColorData() = default;

    /// Reads a Colour or a Material: each colour that it has and can read, its shininess, and 1 minus its alpha as
    /// the transparency. A colour that cannot be read is reported and stays unset. Null and any other object raise
    /// a fatal error.
    explicit ColorData(const dravo_api::Object* object);

    /// Whether `object` is a Colour or a Material.
    static bool CanRead(const dravo_api::Object* object);

    bool HasAmbient() const override { return ambient_.IsSet(); }
    void GetAmbient(double rgb[3]) const override { ambient_.Get(rgb); }
    void SetAmbient(const double rgb[3]) override { ambient_.Set(rgb); }
    void UnsetAmbient() override { ambient_ = {}; }

    bool HasDiffuse() const override { return diffuse_.IsSet(); }
    void GetDiffuse(double rgb[3]) const override { diffuse_.Get(rgb); }
    void SetDiffuse(const double rgb[3]) override { diffuse_.Set(rgb); }
    void UnsetDiffuse() override { diffuse_ = {}; }

    bool HasSpecular() const override { return specular_.IsSet(); }
    void GetSpecular(double rgb[3]) const override { specular_.Get(rgb); }
    void SetSpecular(const double rgb[3]) override { specular_.Set(rgb); }
    void UnsetSpecular() override { specular_ = {}; }

    bool HasEmissive() const override { return emissive_.IsSet(); }
    void GetEmissive(double rgb[3]) const override { emissive_.Get(rgb); }
    void SetEmissive(const double rgb[3]) override { emissive_.Set(rgb); }
    void UnsetEmissive() override { emissive_ = {}; }

    bool HasShininess() const override { return shininess_.has_value(); }
    double GetShininess() const override { return shininess_.value_or(0); }
    void SetShininess(double shininess) override { shininess_ = shininess; }
    void UnsetShininess() override { shininess_.reset(); }

    bool HasTransparency() const override { return transparency_.has_value(); }
    double GetTransparency() const override { return transparency_.value_or(0); }
    void SetTransparency(double transparency) override { transparency_ = transparency; }
    void UnsetTransparency() override { transparency_.reset(); }

    bool HasApplicableData() const override { return HasAmbient() || HasTransparency(); }
    bool ApplyToEntity(int entity) const override;

private:
    SingleColor ambient_;
    SingleColor diffuse_;
    SingleColor specular_;
    SingleColor emissive_;
    std::optional<double> shininess_;
    std::optional<double> transparency_;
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
