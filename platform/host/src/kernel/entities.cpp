#include "kernel/entities.h"

#include <algorithm>

namespace kernel {

std::vector<int> Body::dependents() const {
    std::vector<int> tags = attributes;
    for (const Piece& piece : pieces) tags.insert(tags.end(), piece.topology.begin(), piece.topology.end());
    return tags;
}

Box Body::box() const {
    Box whole;
    for (const Piece& piece : pieces) enlarge(whole, piece.box);
    return whole;
}

std::vector<int> Assembly::dependents() const {
    std::vector<int> tags = attributes;
    tags.insert(tags.end(), instances.begin(), instances.end());
    return tags;
}

std::vector<int> Instance::dependents() const {
    std::vector<int> tags = attributes;
    tags.push_back(data.transform);
    return tags;
}

Entity* Store::find(int tag) const {
    return tag >= firstTag && tag < nextTag() ? entities_[tag - firstTag].get() : nullptr;
}

std::vector<int> Store::tagsFrom(int tag) const {
    std::vector<int> tags;
    for (; tag < nextTag(); ++tag) {
        if (find(tag)) tags.push_back(tag);
    }
    return tags;
}

void Store::destroy(std::span<const int> tags) {
    std::vector<int> doomed;
    for (const int tag : tags) collect(tag, doomed);
    for (const int tag : doomed) erase(tag);
}

void Store::destroyFrom(int tag) noexcept {
    for (; tag < nextTag(); ++tag) erase(tag);
}

void Store::collect(int tag, std::vector<int>& doomed) const {
    const Entity* entity = find(tag);
    if (!entity) return;
    doomed.push_back(tag);
    for (const int dependent : entity->dependents()) collect(dependent, doomed);
}

void Store::erase(int tag) noexcept {
    const Entity* entity = find(tag);
    if (!entity) return;
    if (entity->entityClass == attributeDefinitionClass) {
        const auto found = definitions_.find(entity->name);
        if (found != definitions_.end() && found->second == tag) definitions_.erase(found);
    }
    entities_[tag - firstTag].reset();
}

int Store::findDefinition(std::string_view name) const {
    const auto found = definitions_.find(name);
    return found == definitions_.end() ? 0 : found->second;
}

void Store::define(const std::string& name, int fieldType) {
    if (const int known = findDefinition(name)) {
        if (get<AttributeDefinition>(known).data.fieldType != fieldType) throw Failure{attributeClash};
        return;
    }
    auto& definition = create<AttributeDefinition>(attributeDefinitionClass);
    definition.name = name;
    definition.data.fieldType = fieldType;
    definitions_.emplace(name, definition.tag);
}

Store& store() {
    // Never destroyed: other libraries may still ask while the process ends.
    static Store& instance = *new Store;
    return instance;
}

void enlarge(Box& box, const Box& other) {
    if (!other) return;
    if (!box) box = other;
    for (int axis = 0; axis < 3; ++axis) {
        box->low[axis] = std::min(box->low[axis], other->low[axis]);
        box->high[axis] = std::max(box->high[axis], other->high[axis]);
    }
}

Box transformed(const Box& box, const WV_TRANSF_sf_t& transform) {
    if (!box) return box;
    Box result;
    for (unsigned corner = 0; corner < 8; ++corner) {
        double point[4] = {};
        for (int row = 0; row < 4; ++row) {
            point[row] = transform.matrix[row][3];
            for (unsigned axis = 0; axis < 3; ++axis) {
                point[row] += transform.matrix[row][axis] * (corner >> axis & 1 ? box->high : box->low)[axis];
            }
        }
        if (point[3] == 0) return std::nullopt;
        const double x = point[0] / point[3], y = point[1] / point[3], z = point[2] / point[3];
        enlarge(result, WV_BOX_t{{x, y, z}, {x, y, z}});
    }
    return result;
}

}  // namespace kernel
