#pragma once

#include <clocale>
#include <string>

#include "testing/scoped_settings.h"

namespace kqtest {

/// Makes the C library write and read numbers with a decimal comma while it lives.
class CommaLocale {
public:
    CommaLocale() {
        const ScopedVariable builtLocales{"LOCPATH", KQ_TEST_LOCALES};
        std::setlocale(LC_NUMERIC, "de_DE");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

    /// False on a machine that neither has nor can build such a locale.
    bool isActive() const { return *std::localeconv()->decimal_point == ','; }

private:
    std::string previous_ = std::setlocale(LC_NUMERIC, nullptr);
};

}  // namespace kqtest
