#pragma once

#include <clocale>
#include <stdexcept>
#include <string>

#include "testing/scoped_settings.h"

namespace kqtest {

/// Makes the C library write and read numbers with a decimal comma while it lives.
class CommaLocale {
public:
    CommaLocale() {
        const ScopedVariable builtLocales{"LOCPATH", KQ_TEST_LOCALES};
        if (!std::setlocale(LC_NUMERIC, "de_DE")) throw std::runtime_error{"The test locale is missing"};
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

private:
    std::string previous_ = std::setlocale(LC_NUMERIC, nullptr);
};

}  // namespace kqtest
