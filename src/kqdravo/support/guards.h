#pragma once

#include <utility>

#include "kqhost/kernel.h"
#include "kqhost/part.h"

// Each guard changes a setting of the host while it lives, and then puts back what it found.

namespace KQR::Dravo {

template <class Value, Value (*exchange)(Value)>
class SettingScope {
public:
    explicit SettingScope(Value value) : previous_{exchange(value)} {}
    SettingScope(const SettingScope&) = delete;
    SettingScope& operator=(const SettingScope&) = delete;
    ~SettingScope() { exchange(previous_); }

private:
    Value previous_;
};

template <tag_t (*ask)(), void (*set)(tag_t)>
tag_t exchangePart(tag_t part) {
    const tag_t previous = ask();
    set(part);
    return previous;
}

inline int exchangeKernelErrorMode(int mode) { return std::exchange(vkierr, mode); }

inline bool exchangeMildErrorsIgnored(bool ignored) { return KI__set_ignore_mild_errors(ignored); }

using WorkPartScope = SettingScope<tag_t, exchangePart<CONTEXT_ask_work_part, CONTEXT_set_work_part_quiet>>;
using RootPartScope = SettingScope<tag_t, exchangePart<CONTEXT_ask_root_part, CONTEXT_set_root_part_quiet>>;
using KernelErrorMode = SettingScope<int, exchangeKernelErrorMode>;

class MildErrorsIgnored : SettingScope<bool, exchangeMildErrorsIgnored> {
public:
    MildErrorsIgnored() : SettingScope{true} {}
};

class UpdateLock {
public:
    UpdateLock() = default;
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    ~UpdateLock() { UPDATE_set_lock_state(wasLocked_); }

private:
    bool wasLocked_ = UPDATE_lock();
};

}  // namespace KQR::Dravo
