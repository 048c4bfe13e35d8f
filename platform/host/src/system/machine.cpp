#include "kqhost/machine.h"

#include "system/operating_system.h"

std::string MACH_ask_username() { return KQR::OS::userName(); }

std::string MACH_ask_nodename() { return KQR::OS::describeMachine().node; }

std::string MACH_ask_os_name() { return KQR::OS::describeMachine().system; }

std::string MACH_ask_os_version() { return KQR::OS::describeMachine().version; }
