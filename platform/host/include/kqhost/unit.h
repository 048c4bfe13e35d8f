#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "kqhost/export.h"
#include "kqhost/tag.h"

namespace KQR::Part::Unit {

/// The host's number for what a unit measures, such as 0 for length.
using MeasureRef = int;
inline constexpr MeasureRef noMeasure = -1;

class Type {
public:
    explicit Type(std::string symbol) : symbol_{std::move(symbol)} {}

    /// What stands in square brackets in a formula.
    const std::string& GetSymbol() const { return symbol_; }

private:
    std::string symbol_;
};

/// The part's unit of that measure and id. Null when it has none, and for NULL_TAG.
KQHOST_API const Type* GetTypeWithId(tag_t part, MeasureRef measure, std::uint32_t id);

}  // namespace KQR::Part::Unit
