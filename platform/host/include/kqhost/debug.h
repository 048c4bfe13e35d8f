#pragma once

#include <string>
#include <vector>

#include "kqhost/export.h"

/// Above 0, libraries make extra checks and report what they find as assertions. It starts at 0.
KQHOST_API extern int MACH__checking_level;

/// True while any debug token is on, so that a trace costs one test when none is.
KQHOST_API extern bool RDEBUG__enabled;

/// Adds `token` to those that the host offers its user. A token works without being registered.
KQHOST_API void RDEBUG_register_token(const char* token);
KQHOST_API const std::vector<std::string>& RDEBUG_ask_registered_tokens();

KQHOST_API bool RDEBUG_ask_flag(const char* token);
KQHOST_API void RDEBUG_set_flag(const char* token, bool on);

/// Where the host runs. It starts as Production.
enum class RunEnvironment { Production = 0, Development = 5 };

KQHOST_API RunEnvironment RTENV_ask_env();
KQHOST_API void RTENV_set_env(RunEnvironment environment);
