#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kqhost/export.h"

/// A growing buffer with one position for reading and writing. Its maker ends its life with CSTREAM_close.
struct CSTREAM_s;

KQHOST_API CSTREAM_s* CSTREAM_create_memory_stream();

/// Accepts null.
KQHOST_API void CSTREAM_close(CSTREAM_s* stream);

KQHOST_API void CSTREAM_write(CSTREAM_s* stream, const void* bytes, std::size_t size);

/// Reads up to `size` bytes and answers how many it read: 0 at the end.
KQHOST_API std::size_t CSTREAM_read(CSTREAM_s* stream, void* buffer, std::size_t size);

/// Moves to `position`, or to the end when that lies beyond it.
KQHOST_API void CSTREAM_seek(CSTREAM_s* stream, std::size_t position);

/// The text that names `stream` where a file name is expected: "stream:" and its address in hexadecimal.
KQHOST_API std::string CSTREAM_ask_key(const CSTREAM_s* stream);

/// The open stream that has this key, or null. Any text is safe to pass.
KQHOST_API CSTREAM_s* CSTREAM_find_by_key(std::string_view key);
