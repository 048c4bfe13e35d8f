#pragma once

#include <iosfwd>

#include "kqhost/export.h"

namespace KQR {

/// The host log as an unbuffered stream, for libraries that report to one.
KQHOST_API extern std::ostream syslog;

}  // namespace KQR
