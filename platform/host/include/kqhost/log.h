#pragma once

#include <functional>
#include <string_view>

#include "kqhost/export.h"

namespace KQR::System {

enum class LogChannel { Assertion, Note, Log, Listing };

/// Receives each text exactly as it was formatted: it may hold several lines, or part of one.
using LogSink = std::function<void(LogChannel, std::string_view text)>;

/// Sends everything to `sink` from now on, or to stderr when it is empty. Answers the sink that it replaces.
KQHOST_API LogSink SetLogSink(LogSink sink);

}  // namespace KQR::System

/// Reports a broken expectation, and returns.
KQHOST_API void ERROR_assertion_failed(const char* format, ...) KQ_PRINTF(1, 2);

/// Reports a failure that the caller has dealt with.
KQHOST_API void ERROR_note(const char* format, ...) KQ_PRINTF(1, 2);

/// Writes to the host log; no line break is added.
KQHOST_API void ERROR_lprintf(const char* format, ...) KQ_PRINTF(1, 2);

// The listing window shows reports to the user. It starts closed, and lines added while it is closed are lost.
KQHOST_API bool BASE_LISTWIN_is_listdev_closed();
KQHOST_API void BASE_LISTWIN_open_device();
KQHOST_API void BASE_LISTWIN_close_device();
KQHOST_API void base_ListWin_AddLine(const char* line);
