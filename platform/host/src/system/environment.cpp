#include "kqhost/environment.h"

#include <algorithm>
#include <cstdlib>

#include "kqhost/files.h"
#include "system/operating_system.h"

const char* ENV_translate_variable(const char* name) { return std::getenv(name); }

void ENV_set_variable(const char* name, const char* value) { KQR::OS::setVariable(name, value); }

namespace KQR::System {

bool EnvironmentVariable::IsEnabled() const {
    constexpr const char* disabling[] = {"", "0", "false", "no", "off"};
    const char* value = ENV_translate_variable(name_);
    return std::ranges::none_of(disabling, [value](const char* word) { return STR_compare_i(value, word) == 0; });
}

UString SearchServices::LocateKitDirectory(const char* kit) {
    const UString base = EnvironmentVariable{"KQII_BASE_DIR"}.GetValue();
    if (base.empty()) return {};
    const std::string folder = CFI_merge_filespec(base.utf8_view(), kit);
    std::error_code unreadable;
    return std::filesystem::is_directory(OS::toPath(folder), unreadable) ? UString{folder} : UString{};
}

}  // namespace KQR::System
