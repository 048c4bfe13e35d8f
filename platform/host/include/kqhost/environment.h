#pragma once

#include "kqhost/export.h"
#include "kqhost/text.h"

/// The variable's value, valid until the environment changes, or null when it is not set.
KQHOST_API const char* ENV_translate_variable(const char* name);

/// A null `value` unsets the variable.
KQHOST_API void ENV_set_variable(const char* name, const char* value);

namespace KQR::System {

/// A variable of the process's environment, which is read anew at every question.
class KQHOST_API EnvironmentVariable {
public:
    /// `name` must outlive the object.
    constexpr explicit EnvironmentVariable(const char* name) : name_{name} {}

    bool IsSet() const { return ENV_translate_variable(name_) != nullptr; }

    /// Set to something other than "", "0", "false", "no" and "off", in any case.
    bool IsEnabled() const;

    /// Empty when the variable is not set.
    UString GetValue() const { return ENV_translate_variable(name_); }

private:
    const char* name_;
};

namespace SearchServices {

/// The folder of an installed kit, which lies in KQII_BASE_DIR; empty when there is none.
KQHOST_API UString LocateKitDirectory(const char* kit);

}  // namespace SearchServices
}  // namespace KQR::System
