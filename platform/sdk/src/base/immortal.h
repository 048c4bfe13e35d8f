#pragma once

namespace dravo_api::detail {

/// The one T of the process. It is never destroyed, since other libraries' static destructors may still need it.
template <class T>
T& immortal() {
    static T& instance = *new T;
    return instance;
}

}  // namespace dravo_api::detail
