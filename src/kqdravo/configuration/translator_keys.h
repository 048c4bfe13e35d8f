#pragma once

#include "dravo_api/Configuration.h"
#include "kqhost/options.h"

// Translators read their keys character for character, so the irregular spellings in these tables must stay.
namespace KQR::Dravo {

void ApplySTEPOptions(dravo_api::Configuration* config, const ConfigurationOptionsStep& options);
void ApplyIFCOptions(dravo_api::Configuration* config, const ConfigurationOptionsIfc& options);
void ApplyIFCDefaultOptions(dravo_api::Configuration* config);
void Apply3MFOptions(dravo_api::Configuration* config, const ConfigurationOptions3MF& options);
void ApplyOBJOptions(dravo_api::Configuration* config, const ConfigurationOptionsWavefrontObj& options);
void ApplyPRCOptions(dravo_api::Configuration* config, const ConfigurationOptionsPrc& options);

void ApplyCATV5Options(dravo_api::Configuration* config, const ConfigurationOptionsCatiav5& options);
void ApplyQNOptions(dravo_api::Configuration* config);
void ApplySWOptions(dravo_api::Configuration* config);
void ApplyQYOptions(dravo_api::Configuration* config);
void ApplyVZOptions(dravo_api::Configuration* config);

}  // namespace KQR::Dravo
