#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dravo_api/ClassDescriptor.h"
#include "dravo_api/LinkNode.h"

namespace dravo_api {

/// All classes, by id and by name. The SDK's own two are there from the start.
class ClassRegistry {
public:
    static constexpr short objectClass = 0;
    static constexpr short configurationClass = 1;

    ClassRegistry();
    static ClassRegistry& get();

    /// Has `describe` fill a new descriptor. The class is of no use until the next link().
    void add(const LinkNode* source, LinkNode::Callback describe);
    /// Joins the new classes with their bases and their fields' classes, which may have been added in any order.
    void link();
    void withdraw(const LinkNode* source);

    const ClassDescriptor* find(short id) const {
        return id >= 0 && static_cast<std::size_t>(id) < classes_.size() ? classes_[id].get() : nullptr;
    }
    const ClassDescriptor* findByKey(std::string_view key, const ClassDescriptor* user) const;
    const ClassDescriptor* findByName(std::string_view namespaceURI, std::string_view name) const;
    const ClassDescriptor* findBySchemaName(std::string_view namespaceURI, std::string_view name) const;
    std::size_t size() const { return classes_.size(); }

private:
    using Index = std::unordered_map<std::string_view, std::vector<const ClassDescriptor*>>;

    struct Registered {
        ClassDescriptor* descriptor;
        short* classId;
    };

    std::unique_ptr<ClassDescriptor> makeDescriptor() const;
    ClassDescriptor& adopt(std::unique_ptr<ClassDescriptor> descriptor);
    ClassDescriptor& addOwn(const char* name, ClassDescriptor::MakeFunction make);
    void link(ClassDescriptor& descriptor);

    std::vector<std::unique_ptr<ClassDescriptor>> classes_;
    Index byName_;
    Index bySchemaName_;
    std::unordered_map<const LinkNode*, Registered> bySource_;
};

}  // namespace dravo_api
