#pragma once

#include "kqdravo/export.h"

extern "C" {

/// Starts the library and the document SDK; later calls do nothing. The host's SYS_terminate shuts both down.
KQDRAVO_API void DRAVO_init_module();
}
