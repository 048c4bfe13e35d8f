#pragma once

// The whole interface. Call DRAVO_init_module first, and every function from one thread at a time. Texts are in the
// host's locale unless a function says UTF-8. A failure is raised as a KQR::Error::Exception.
//
// Unless a function says what null gives, a null text is the empty one, and any other null pointer raises
// errorUnexpectedNull. Memory that runs out raises errorOutOfMemory, unless a function promises another answer for a
// failure.

#include "kqdravo/adapters.h"
#include "kqdravo/assembly.h"
#include "kqdravo/color.h"
#include "kqdravo/compare.h"
#include "kqdravo/configuration.h"
#include "kqdravo/control_string.h"
#include "kqdravo/delta.h"
#include "kqdravo/document.h"
#include "kqdravo/document_query.h"
#include "kqdravo/field_value.h"
#include "kqdravo/markup.h"
#include "kqdravo/module.h"
#include "kqdravo/object.h"
#include "kqdravo/object_geometry.h"
#include "kqdravo/object_metadata.h"
#include "kqdravo/object_text.h"
#include "kqdravo/reference.h"
#include "kqdravo/report.h"
#include "kqdravo/representation.h"
#include "kqdravo/requirements.h"
#include "kqdravo/schemas.h"
#include "kqdravo/user_value.h"
#include "kqdravo/validation.h"
#include "kqdravo/vz_attribute.h"
#include "kqdravo/zj_rep_handle.h"
#include "kqhost/error.h"
#include "kqhost/memory.h"
