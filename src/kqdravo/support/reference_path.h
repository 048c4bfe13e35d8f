#pragma once

#include <optional>

#include "dravo_api/String.h"

namespace KQR::Dravo {

/// Appends the components of `path`, which is cut at each '/' outside brackets. Empty ones count too.
void SplitControlString(const dravo_api::String& path, dravo_api::Array<dravo_api::String>& components);

/// Whether the component is cut short inside its brackets.
bool hasOpenBracket(const dravo_api::String& component);

/// Reads name[@key='value'][@key='value']..., appending to `keys` (without '@') and `values` in step. False, with
/// nothing changed, when there is no key or a bracket is left open.
bool ParseControlStringComponent(const dravo_api::String& component, dravo_api::String& name,
                                 dravo_api::Array<dravo_api::String>& keys,
                                 dravo_api::Array<dravo_api::String>& values);

/// A component's name with its first key and value.
struct KeyedComponent {
    dravo_api::String name;
    dravo_api::String key;
    dravo_api::String value;
};

/// None when ParseControlStringComponent refuses the component.
std::optional<KeyedComponent> parseKeyedComponent(const dravo_api::String& component);

}  // namespace KQR::Dravo
