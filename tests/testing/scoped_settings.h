#pragma once

#include <optional>
#include <string>
#include <utility>

#include "kqhost/debug.h"
#include "kqhost/environment.h"

namespace kqtest {

/// Sets an environment variable, or unsets it for a null value, while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_{name} {
        if (const char* previous = ENV_translate_variable(name)) previous_ = previous;
        ENV_set_variable(name, value);
    }
    ScopedVariable(const char* name, const std::string& value) : ScopedVariable{name, value.c_str()} {}
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { ENV_set_variable(name_.c_str(), previous_ ? previous_->c_str() : nullptr); }

private:
    std::string name_;
    std::optional<std::string> previous_;
};

/// Turns a debug token on while it lives.
class ScopedDebugToken {
public:
    explicit ScopedDebugToken(const char* token) : token_{token}, wasOn_{RDEBUG_ask_flag(token)} {
        RDEBUG_set_flag(token, true);
    }
    ScopedDebugToken(const ScopedDebugToken&) = delete;
    ScopedDebugToken& operator=(const ScopedDebugToken&) = delete;
    ~ScopedDebugToken() { RDEBUG_set_flag(token_.c_str(), wasOn_); }

private:
    std::string token_;
    bool wasOn_;
};

/// Sets the host's checking level while it lives.
class ScopedCheckingLevel {
public:
    explicit ScopedCheckingLevel(int level = 1) : previous_{std::exchange(MACH__checking_level, level)} {}
    ScopedCheckingLevel(const ScopedCheckingLevel&) = delete;
    ScopedCheckingLevel& operator=(const ScopedCheckingLevel&) = delete;
    ~ScopedCheckingLevel() { MACH__checking_level = previous_; }

private:
    int previous_;
};

}  // namespace kqtest
