#pragma once

#include <cstdio>
#include <string>

#include "kqhost/export.h"

namespace KQR::Dravo::Comparison {

/// Writes each line to the listing window, the host log and a file. The window is open while the report lives.
class Report {
public:
    /// `file` may be null.
    explicit Report(std::FILE* file);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report();

    void plain(const char* format, ...) KQ_PRINTF(2, 3);
    void information(const char* format, ...) KQ_PRINTF(2, 3);
    void warning(const char* format, ...) KQ_PRINTF(2, 3);
    void error(const char* format, ...) KQ_PRINTF(2, 3);

private:
    void write(const char* prefix, const std::string& text);

    std::FILE* file_;
    bool openedWindow_;
    /// Kept for its capacity.
    std::string line_;
};

}  // namespace KQR::Dravo::Comparison
