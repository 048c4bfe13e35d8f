/*
 * Gives the local calendar time and its text form and, independent of these, a stopwatch for
 * durations.
 */
#pragma once

#include <chrono>
#include <ctime>
#include <string>

#include "kqhost/export.h"

enum class ClockFormat {
    Date,  ///< 2031-07-04
    Time,  ///< 09:05:00
};

KQHOST_API std::tm CLOCK_local_decoded_time();
// In `time`, years count from 1900 and months from 0, so 2031-07-04 is held as 131, 6, 4.
KQHOST_API std::string CLOCK_format_date_time(const std::tm& time, ClockFormat format);

namespace KQR::System::Time {

/// Measures real time from its construction.
class Timer {
public:
    double GetElapsedSeconds() const { return std::chrono::duration<double>{Clock::now() - start_}.count(); }

private:
    using Clock = std::chrono::steady_clock;
    // The clock is steady, so changing the system time cannot distort the elapsed seconds.
    Clock::time_point start_ = Clock::now();
};

}  // namespace KQR::System::Time
