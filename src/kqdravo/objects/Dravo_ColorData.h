/*
 * Holds the colours, shininess and transparency of an appearance, each of which may be unset. The
 * colours are SingleColor members and the two numbers are optionals, and the getters give zero for
 * whatever is unset. Zero is also a valid value, so callers need the matching Has method to tell
 * the two apart. The constructor that takes an object fills the members, the setters can change
 * them later, and ApplyToEntity passes some of them to a host entity.
 */
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "kqdravo/color.h"
#include "kqhost/memory.h"

namespace KQR::Dravo {

/// Red, green and blue, which are zero while the colour is not set.
class SingleColor {
public:
    bool IsSet() const { return isSet_; }
    void Get(double rgb[3]) const { std::copy(rgb_.begin(), rgb_.end(), rgb); }

    // Reads three numbers, so rgb must point to at least that many. They are stored as given, with
    // no range check.
    void Set(const double rgb[3]) {
        std::copy_n(rgb, rgb_.size(), rgb_.begin());
        isSet_ = true;
    }

private:
    // Kept apart from the numbers because black, which is 0, 0, 0, is a colour that can be set.
    bool isSet_ = false;
    std::array<double, 3> rgb_{};
};

class ColorData final : public IColorData, public Memory::CppMemory {
public:
    ColorData() = default;

    /// Reads a Colour or a Material. Raises a fatal error for null and for any other object.
    explicit ColorData(const dravo_api::Object* object);

    static bool CanRead(const dravo_api::Object* object);

    bool HasAmbient() const override { return ambient_.IsSet(); }
    void GetAmbient(double rgb[3]) const override { ambient_.Get(rgb); }
    void SetAmbient(const double rgb[3]) override { ambient_.Set(rgb); }
    // Assigning a fresh SingleColor clears the flag and the numbers together, so GetAmbient gives
    // zeros again.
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
    // An unset transparency reads as 0, the same as an alpha of 1.
    double GetTransparency() const override { return transparency_.value_or(0); }
    void SetTransparency(double transparency) override { transparency_ = transparency; }
    void UnsetTransparency() override { transparency_.reset(); }

    // Must name the same values that ApplyToEntity uses; the other colours and the shininess don't
    // count.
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
