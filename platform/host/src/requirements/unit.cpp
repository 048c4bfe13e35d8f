#include "kqhost/unit.h"

#include "model/objects.h"

void KQR::Model::addUnit(tag_t part, int measure, std::uint32_t id, std::string symbol) {
    get<Part>(part).units.insert_or_assign({measure, id}, KQR::Part::Unit::Type{std::move(symbol)});
}

namespace KQR::Part::Unit {

const Type* GetTypeWithId(tag_t part, MeasureRef measure, std::uint32_t id) {
    if (part == NULL_TAG) return nullptr;
    const auto& units = Model::get<Model::Part>(part).units;
    const auto found = units.find({measure, id});
    return found == units.end() ? nullptr : &found->second;
}

}  // namespace KQR::Part::Unit
