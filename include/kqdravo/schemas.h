#pragma once

// The generated classes of the extension schemas; see docs/schemas.md. Their objects can be made once
// DRAVO_init_module has run.

#include "dravo60/interference.h"
#include "dravo_kzw_mig60/dravo_kzw_mig60.h"
#include "dravo_markup60/dravo_markup60.h"
#include "dravo_mig_options60/dravo_mig_options60.h"
#include "dravo_report60/dravo_report60.h"
#include "dravo_validation60/dravo_validation60.h"
