#include "kqhost/xml_node.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

namespace {

/// Children by their kind, the value of one attribute, and their place.
using ChildIndex = std::map<std::tuple<std::string, std::string, std::uint64_t>, XMLP_node_s*>;

}  // namespace

struct XMLP_node_s {
    std::string kind;
    std::map<std::string, std::string, std::less<>> attributes{};

    XMLP_node_s* parent = nullptr;
    /// Its key among the parent's children.
    std::uint64_t place = 0;

    std::map<std::uint64_t, XMLP_node_s*> children{};
    /// One for each attribute that children have been searched by.
    std::map<std::string, ChildIndex> indexes{};
};

namespace {

void enter(ChildIndex& index, const std::string& name, XMLP_node_s* child) {
    if (const char* value = XMLP_ask_attribute(child, name.c_str())) index[{child->kind, value, child->place}] = child;
}

void enterInParent(XMLP_node_s* child) {
    if (!child->parent) return;
    for (auto& [name, index] : child->parent->indexes) enter(index, name, child);
}

void withdrawFromParent(const XMLP_node_s* child) {
    if (!child->parent) return;
    for (auto& [name, index] : child->parent->indexes) {
        if (const char* value = XMLP_ask_attribute(child, name.c_str()))
            index.erase({child->kind, value, child->place});
    }
}

const ChildIndex& indexOf(XMLP_node_s* parent, const char* name) {
    const auto [entry, isNew] = parent->indexes.try_emplace(name);
    if (isNew) {
        for (const auto& [place, child] : parent->children) enter(entry->second, entry->first, child);
    }
    return entry->second;
}

}  // namespace

XMLP_node_s* XMLP_create_node(const char* kind) { return new XMLP_node_s{kind}; }

void XMLP_free(XMLP_node_s* node) {
    // No recursion: a tree may be deeper than the stack.
    while (node) {
        if (node->children.empty()) {
            delete std::exchange(node, node->parent);
        } else {
            node = node->children.extract(node->children.begin()).mapped();
        }
    }
}

void XMLP_append_child(XMLP_node_s* parent, XMLP_node_s* child) {
    child->place = parent->children.empty() ? 0 : parent->children.rbegin()->first + 1;
    parent->children.emplace_hint(parent->children.end(), child->place, child);
    child->parent = parent;
    enterInParent(child);
}

void XMLP_prune(XMLP_node_s* node) {
    withdrawFromParent(node);
    if (XMLP_node_s* parent = std::exchange(node->parent, nullptr)) parent->children.erase(node->place);
}

void XMLP_set_attribute(XMLP_node_s* node, const char* name, const char* value) {
    withdrawFromParent(node);
    if (value) {
        node->attributes[name] = value;
    } else {
        node->attributes.erase(name);
    }
    enterInParent(node);
}

const char* XMLP_ask_attribute(const XMLP_node_s* node, const char* name) {
    const auto found = node->attributes.find(name);
    return found == node->attributes.end() ? nullptr : found->second.c_str();
}

const std::string& XMLP_ask_kind(const XMLP_node_s* node) { return node->kind; }

std::vector<XMLP_node_s*> XMLP_ask_children(const XMLP_node_s* node) {
    std::vector<XMLP_node_s*> children;
    for (const auto& [place, child] : node->children) children.push_back(child);
    return children;
}

XMLP_node_s* REQUIREMENT_find_node_in_direct_children(XMLP_node_s* parent, const char* kind, const char* name,
                                                      const char* value) {
    const ChildIndex& index = indexOf(parent, name);
    const auto found = index.lower_bound({kind, value, 0});
    if (found == index.end()) return nullptr;
    const auto& [foundKind, foundValue, place] = found->first;
    return foundKind == kind && foundValue == value ? found->second : nullptr;
}
