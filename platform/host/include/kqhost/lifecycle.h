#pragma once

#include "kqhost/export.h"

KQHOST_API void SYS_register_termination_fn(void (*function)());

/// Runs each registered function once, the latest first. The program calls it before it ends. When one raises, the
/// others stay registered.
KQHOST_API void SYS_terminate();

/// A loaded library. It stays loaded for the life of the process.
struct LDR_image_s;

/// Loads the library `name`, given without the platform's prefix and extension, from the added directories or else
/// from where the system looks. Null, after a note with the reason, when that fails.
KQHOST_API LDR_image_s* LDR_load_image(const char* name);

/// Null when the library exports no such symbol.
KQHOST_API void* LDR_find_symbol(LDR_image_s* image, const char* symbol);

KQHOST_API void LDR_add_search_directory(const char* directory);
