#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kqhost/kernel.h"

namespace KQR::Dravo {

/// The array that a kernel function such as WV_BODY_ask_faces answers behind its `arguments`; empty after a failure.
template <class Function, class... Arguments>
std::vector<int> kernelList(Function ask, Arguments... arguments) {
    int count = 0;
    int* tags = nullptr;
    ask(arguments..., &count, &tags);
    const std::unique_ptr<int, decltype(&WV_MEMORY_free)> owner{tags, WV_MEMORY_free};
    return std::vector<int>(tags, tags + count);
}

/// The value that a kernel function such as WV_BODY_ask_type answers for `entity`; zeros after a failure.
template <class Value>
Value kernelValue(int (*ask)(int, Value*), int entity) {
    Value value{};
    ask(entity, &value);
    return value;
}

/// 0 for a tag that names nothing.
inline int kernelClassOf(int tag) { return WV_ENTITY_is(tag) ? kernelValue(WV_ENTITY_ask_class, tag) : 0; }

std::optional<std::string> kernelNameOf(int entity);

/// Kernel tags in the order in which they were first added.
class UniqueTags {
public:
    /// Whether the tag is new.
    bool add(int tag);
    void add(std::span<const int> tags);

    const std::vector<int>& list() const& { return tags_; }
    std::vector<int> list() && { return std::move(tags_); }

private:
    std::vector<int> tags_;
    std::unordered_set<int> index_;
};

/// The bodies among and below `parts`: depth first and each once, as body[@index] counts.
std::vector<int> CollectBodies(std::span<const int> parts);

/// Deletes the parts among and below `entities`, except the bodies that a host solid owns, and answers the number of
/// bodies deleted. With `onlyBodies`, it deletes just those bodies that pass.
int deleteKernelParts(std::span<const int> entities, bool (*onlyBodies)(int body) = nullptr);

/// The assemblies and bodies among and below `entities`, each once.
std::vector<int> kernelPartsBelow(std::span<const int> entities);

/// The same, sparing the assemblies and bodies among `kept`.
int deleteKernelPartsExcept(std::span<const int> entities, const std::unordered_set<int>& kept);

/// Kernel parts that nobody else knows of yet. They are deleted with this, unless they have been released.
class OwnedKernelParts {
public:
    explicit OwnedKernelParts(std::vector<int> parts) : parts_{std::move(parts)} {}
    OwnedKernelParts(const OwnedKernelParts&) = delete;
    OwnedKernelParts& operator=(const OwnedKernelParts&) = delete;
    ~OwnedKernelParts() { deleteKernelParts(parts_); }

    /// The connected pieces of `body`, each a body of its own now, and owned too.
    std::vector<int> disjoin(int body);

    void release() { parts_.clear(); }

private:
    std::vector<int> parts_;
};

}  // namespace KQR::Dravo
