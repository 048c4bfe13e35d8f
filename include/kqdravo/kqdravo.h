#pragma once

// The whole interface. Call DRAVO_init_module first, and every function from one thread at a time. Texts are in the
// host's locale unless a function says UTF-8. A failure is raised as a KQR::Error::Exception.

#include "kqdravo/adapters.h"
#include "kqdravo/configuration.h"
#include "kqdravo/document.h"
#include "kqdravo/module.h"
#include "kqdravo/schemas.h"
#include "kqdravo/zj_rep_handle.h"
