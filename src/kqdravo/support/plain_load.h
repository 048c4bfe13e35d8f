#pragma once

#include "dravo_api/Sdk.h"

namespace KQR::Dravo {

struct LoadedRoot {
    dravo_api::Result result;
    /// Null when the file yields no object. A result with errors may come with one.
    dravo_api::Object* root;
};

/// Loads with the active configuration, past the document map.
inline LoadedRoot loadRoot(const dravo_api::String& uri) {
    dravo_api::Array<dravo_api::Handle> handles;
    auto result = dravo_api::Load(uri, handles, dravo_api::ConfigurationRef::GetActiveConfiguration());
    return {std::move(result), handles.empty() ? nullptr : handles.front().GetObject()};
}

/// The same for a file in the SDK's own format, whatever its extension. The active configuration keeps that format.
inline LoadedRoot loadDravoRoot(const dravo_api::String& uri) {
    dravo_api::ConfigurationRef::GetActiveConfiguration()->Set("format", "DRAVO");
    return loadRoot(uri);
}

}  // namespace KQR::Dravo
