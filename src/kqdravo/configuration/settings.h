#pragma once

#include <optional>
#include <span>

#include "dravo_api/Configuration.h"
#include "kqhost/options.h"

namespace KQR::Dravo {

/// A row of a table of configuration keys. A row without a value is not written.
struct Setting {
    using Value = std::optional<dravo_api::String>;

    dravo_api::Key key;
    Value value;
    /// Translators only read it, and it must outlive their use of the configuration.
    const void* payload = nullptr;
};

/// Keys are relative to `node`. Nothing is written for a null node.
void writeSetting(dravo_api::Configuration* node, const Setting& setting);
void writeSettings(dravo_api::Configuration* node, std::span<const Setting> settings);

/// The node at `key`, with its own text emptied. Null when `parent` is null or memory has run out.
dravo_api::Configuration* openSection(dravo_api::Configuration* parent, const char* key);

inline Setting::Value onlyIf(bool condition, const dravo_api::String& value) {
    return condition ? Setting::Value{value} : std::nullopt;
}

constexpr const char* trueOrFalse(bool value) { return value ? "true" : "false"; }

/// What "%f" gives in the C locale, which translators read whatever the user's is.
dravo_api::String sixDecimals(double value);

inline constexpr char callbackFunctions[] = "Callback functions";

/// The row that hands a translator the options' functions, in a lasting table that each author has to itself. Without a
/// complete set the row has no value and the table is left empty, so that the key of an earlier call calls nothing.
Setting messageHandlers(const char* key, const ConfigurationOptionsBase& options);
Setting progressReporters(const char* key, const ConfigurationOptionsBase& options);

}  // namespace KQR::Dravo
