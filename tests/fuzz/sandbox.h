#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dravo60/dravo60.h"
#include "testing/temporary_folder.h"

namespace kqfuzz {

/// The only place where the libraries can open a file. It holds a few files for references to lead to. The first call
/// initialises the module and silences the log.
const kqtest::TemporaryFolder& folder();

/// Ends the process with a finding unless `holds`.
void require(bool holds, std::string_view promise);

/// For a function that is documented to raise a host error whose text starts with `text`. Any other is passed on, and
/// so is one that only wraps another exception.
void mayRaise(const std::function<void()>& call, std::string_view text = "");

/// Closes `document`, if given one. Once none is open, deletes those that references and readers left with the SDK.
void cleanUp(dravo60::DocumentBase* document = nullptr);

using OpenDocument = std::unique_ptr<dravo60::DocumentBase, decltype(&cleanUp)>;

/// Null when the load raises.
OpenDocument load(const std::string& path, const char* format = "DRAVO");

/// The bytes that saving gives; none when it raises.
std::string savedText(dravo60::DocumentBase& document);

/// Requires that the bytes of a saved document load, and are saved as they are.
void requireRoundTrip(const std::string& saved);

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kqfuzz
