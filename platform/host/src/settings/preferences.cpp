#include "kqhost/preferences.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "kqhost/error.h"
#include "kqhost/settings.h"

namespace {

struct Store {
    std::map<std::string, int> integers;
    std::set<const KQR::Toggles::Toggle*> enabledToggles;
    std::map<int, std::array<double, 3>> palette{{0, {1, 1, 1}}, {1, {0, 0, 0}}};
    KQR::Preferences::Gateway gateway;
};

Store& store() {
    static Store instance;
    return instance;
}

}  // namespace

int PMAN_ask_int(const char* name) {
    const auto found = store().integers.find(name);
    return found == store().integers.end() ? 0 : found->second;
}

std::array<double, 3> COLOR_ask_color_value(int index) {
    const auto found = store().palette.find(index);
    if (found == store().palette.end()) ERROR_raise(errorNoSuchColour, "The palette has no colour %d", index);
    return found->second;
}

int UICO_ask_closest_color(const std::array<double, 3>& rgb) {
    const auto distanceTo = [&](const auto& other) {
        return std::hypot(other[0] - rgb[0], other[1] - rgb[1], other[2] - rgb[2]);
    };
    const auto isNearer = [&](const auto& a, const auto& b) { return distanceTo(a.second) < distanceTo(b.second); };
    return std::min_element(store().palette.begin(), store().palette.end(), isNearer)->first;
}

const KQR::Preferences::Gateway& KQR::Preferences::SessionVZGateway() { return store().gateway; }

namespace KQR::Toggles {

const Toggle CADNeutralPMI_LegacyImportMethod;
const Toggle MBD_EnableLoadPMI;

bool Toggle::IsEnabled() const { return store().enabledToggles.contains(this); }

}  // namespace KQR::Toggles

namespace KQR::Settings {

void reset() { store() = Store{}; }

void setInteger(const std::string& name, int value) { store().integers[name] = value; }

void setToggle(const Toggles::Toggle& toggle, bool enabled) {
    if (enabled) {
        store().enabledToggles.insert(&toggle);
    } else {
        store().enabledToggles.erase(&toggle);
    }
}

void setColour(int index, const std::array<double, 3>& rgb) { store().palette[index] = rgb; }

Preferences::Gateway& gateway() { return store().gateway; }

}  // namespace KQR::Settings
