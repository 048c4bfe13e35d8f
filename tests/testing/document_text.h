#pragma once

#include <string>
#include <string_view>

namespace kqtest {

/// The text of a document file whose root holds `content`.
inline std::string documentText(std::string_view content, std::string_view rootAttributes = "") {
    return R"(<Document xmlns="https://dravo.example/Schemas/DRAVOSchema" schemaVersion="6.0" )" +
           std::string{rootAttributes} + ">" + std::string{content} + "</Document>";
}

}  // namespace kqtest
