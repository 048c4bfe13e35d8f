#pragma once

#include "dravo_api/Configuration.h"
#include "dravo_api/URIResolver.h"

namespace kqtest {

/// The module's answer when the SDK asks whether the reference `pointer` of `holder` may be followed.
inline bool resolverAllows(const dravo_api::Object* holder, const dravo_api::Pointer* pointer) {
    using namespace dravo_api;
    int answer = -1;
    PluginProcessData question{DRAVO_OP_RESOLVER_ALLOW};
    question.Set(PluginDataObject, holder).Set(PluginDataPointer, pointer).Set(PluginDataAnswer, &answer);
    PluginDescriptor::GetInstance(PluginTypeURIResolver)->Process(&question);
    return answer == 1;
}

inline bool resolverAllows(const dravo_api::String& uri) {
    const dravo_api::Configuration holder;
    const dravo_api::Pointer pointer{uri};
    return resolverAllows(&holder, &pointer);
}

inline bool resolverAllowsFormat(const char* format) {
    return resolverAllows(dravo_api::String::Format("file#DRAVO(%s-doc)", format));
}

}  // namespace kqtest
