#pragma once

#include "dravo_api/Configuration.h"
#include "kqdravo/export.h"
#include "kqhost/options.h"

namespace KQR::Dravo {

class ConfigurationOptionsVZ final : public ConfigurationOptionsBase {
public:
    AuthorCode GetAuthor() const override { return AuthorCodeVZ; }
    const char* GetFormat() const override { return "KQPrt"; }
};

class ConfigurationOptionsSW final : public ConfigurationOptionsBase {
public:
    AuthorCode GetAuthor() const override { return AuthorCodeSWAdapter; }
    const char* GetFormat() const override { return "SW"; }
};

class ConfigurationOptionsZJ final : public ConfigurationOptionsBase {
public:
    AuthorCode GetAuthor() const override { return AuthorCodeZJAdapter; }
    const char* GetFormat() const override { return "ZJ"; }
};

}  // namespace KQR::Dravo

extern "C" {

/// Writes the keys of `options`, or without options those of `author`, into the SDK's active configuration and answers
/// it. That configuration is shared: keys of earlier calls stay until they are overwritten. An author that has no keys
/// is reported as an assertion. PRC options must outlive the configuration's use, and raise errorNoSuchColour for a
/// colour outside the palette.
KQDRAVO_API dravo_api::Configuration* DRAVO_configuration_get(const KQR::Dravo::ConfigurationOptionsBase* options,
                                                              int author);

/// The module's own options of `author`, which DRAVO_configuration_get uses when it is given none; the caller may
/// change them. Raises errorUnexpectedNull for an author without options.
KQDRAVO_API KQR::Dravo::ConfigurationOptionsBase* DRAVO_configuration_get_options_base(int author);

/// Copies `options` over the module's own of the same author. Null, or another author, is reported as an assertion.
KQDRAVO_API void DRAVO_configuration_set_options_base(const KQR::Dravo::ConfigurationOptionsBase* options);

/// Sets a key, with both texts in the host's locale, and answers its node; null for a key without segments, and for a
/// null configuration.
KQDRAVO_API dravo_api::Configuration* DRAVO_configuration_set(dravo_api::Configuration* configuration, const char* key,
                                                              const char* value);
}
