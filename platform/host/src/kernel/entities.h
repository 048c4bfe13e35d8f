#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "kqhost/error.h"
#include "kqhost/kernel.h"

namespace kernel {

/// Thrown inside the kernel; `guarded` turns it into what the caller gets.
struct Failure {
    Error code;
};

struct Entity {
    virtual ~Entity() = default;

    /// What is deleted with this entity.
    virtual std::vector<int> dependents() const { return attributes; }

    int tag = 0;
    int entityClass = 0;
    int identifier = 0;
    std::string name;
    std::vector<int> attributes;
    std::optional<std::array<double, 3>> colour;
    std::optional<double> translucency;
};

using Box = std::optional<WV_BOX_t>;

struct Part : Entity {
    virtual Box box() const = 0;
};

struct Piece {
    std::vector<int> topology;
    Box box;
};

struct Body final : Part {
    std::vector<int> dependents() const override;
    Box box() const override;

    int type = solidBody;
    std::vector<Piece> pieces{1};
    /// Made by the first search, and emptied when the topology changes.
    std::unordered_map<int, std::vector<int>> topologyByIdentifier;
};

struct Assembly final : Part {
    std::vector<int> dependents() const override;
    Box box() const override { return bounds; }

    std::vector<int> instances;
    Box bounds;
    int depth = 1;
};

struct Instance final : Entity {
    std::vector<int> dependents() const override;

    WV_INSTANCE_sf_t data{};
};

struct Transform final : Entity {
    WV_TRANSF_sf_t data{};
};

struct AttributeDefinition final : Entity {
    WV_ATTDEF_sf_t data{};
};

struct Attribute final : Entity {
    int definition = 0;
    std::variant<int, double, std::string> value;
};

class Store {
public:
    static constexpr int highestTagLimit = std::numeric_limits<int>::max();

    template <class T>
    T& create(int entityClass, T entity = {}) {
        if (nextTag() >= tagLimit) ERROR_exception(errorOutOfMemory);
        entity.tag = nextTag();
        entity.entityClass = entityClass;
        return static_cast<T&>(*entities_.emplace_back(std::make_unique<T>(std::move(entity))));
    }

    /// Null when the tag names nothing.
    Entity* find(int tag) const;

    template <class T = Entity>
    T& get(int tag) const {
        Entity* entity = find(tag);
        if (!entity) throw Failure{notAnEntity};
        T* typed = dynamic_cast<T*>(entity);
        if (!typed) throw Failure{wrongClass};
        return *typed;
    }

    int nextTag() const { return static_cast<int>(entities_.size()) + firstTag; }

    /// The live entities from `tag` on.
    std::vector<int> tagsFrom(int tag) const;

    /// Deletes the entities and their dependents, skipping those that are gone already: all, or when memory runs out
    /// none, since it collects them before it deletes any.
    void destroy(std::span<const int> tags);

    /// Deletes every entity from `tag` on. It allocates nothing, so it may undo what failed for want of memory.
    void destroyFrom(int tag) noexcept;

    /// 0 when there is none.
    int findDefinition(std::string_view name) const;
    void define(const std::string& name, int fieldType);

    std::size_t receiveCount = 0;
    /// No entity gets this tag or a higher one.
    int tagLimit = highestTagLimit;

private:
    static constexpr int firstTag = 1;

    void collect(int tag, std::vector<int>& doomed) const;
    /// Deletes one entity, without its dependents.
    void erase(int tag) noexcept;

    std::vector<std::unique_ptr<Entity>> entities_;
    std::map<std::string, int, std::less<>> definitions_;
};

Store& store();

void enlarge(Box& box, const Box& other);
Box transformed(const Box& box, const WV_TRANSF_sf_t& transform);

/// Answers what `make` answers. When that throws, the entities that it has made are deleted.
template <class Make>
auto allOrNothing(Make make) {
    const int firstTag = store().nextTag();
    try {
        return make();
    } catch (...) {
        store().destroyFrom(firstTag);
        throw;
    }
}

/// The top-level parts of a transmit stream. Throws Failure, and then leaves nothing behind.
std::vector<int> receive(std::string_view stream, int format);

}  // namespace kernel
