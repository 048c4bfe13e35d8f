#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "testing/temporary_folder.h"

namespace kqtest {

/// Each replaces the first occurrence of a text by another.
using Edits = std::vector<std::pair<std::string, std::string>>;

/// Throws when an edit finds nothing to replace.
inline std::string edited(std::string text, const Edits& edits) {
    for (const auto& [from, to] : edits) {
        const std::size_t position = text.find(from);
        if (position == std::string::npos) throw std::invalid_argument{"Nothing to replace: " + from};
        text.replace(position, from.size(), to);
    }
    return text;
}

/// The text of the sample document.
inline std::string gearbox(const Edits& edits = {}) { return edited(readFile(dataFile("gearbox.dravo")), edits); }

}  // namespace kqtest
