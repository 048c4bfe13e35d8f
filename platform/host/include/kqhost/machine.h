#pragma once

#include <string>

#include "kqhost/export.h"

// Each is empty when the operating system does not tell.
KQHOST_API std::string MACH_ask_username();
KQHOST_API std::string MACH_ask_nodename();
KQHOST_API std::string MACH_ask_os_name();
KQHOST_API std::string MACH_ask_os_version();
