#include "kqhost/clock.h"

#include "system/operating_system.h"

std::tm CLOCK_local_decoded_time() { return KQR::OS::localTime(std::time(nullptr)); }

std::string CLOCK_format_date_time(const std::tm& time, ClockFormat format) {
    char text[32];
    return {text, std::strftime(text, sizeof text, format == ClockFormat::Date ? "%Y-%m-%d" : "%H:%M:%S", &time)};
}
