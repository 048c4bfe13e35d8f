#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dravo_api::detail {

constexpr std::string_view schemaInstanceURI = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view declarationPrefix = "xmlns";

/// A file may nest no deeper, so that no caller that walks a document recursively can overflow its stack.
constexpr std::size_t deepestNesting = 1000;

/// The namespace prefixes in force at one place in a file. The empty prefix is the default namespace.
class Namespaces {
public:
    Namespaces();

    /// Null for a prefix that is not bound. Equal URIs have one address for as long as this object lives.
    const std::string* find(std::string_view prefix) const;
    void bind(std::string_view prefix, std::string_view uri);

    /// rewind undoes the bindings since that mark.
    std::size_t mark() const { return undo_.size(); }
    void rewind(std::size_t mark);

private:
    struct Undo {
        const std::string** binding;
        const std::string* previous;
    };

    std::set<std::string, std::less<>> uris_;
    const std::string* default_ = nullptr;
    std::map<std::string, const std::string*, std::less<>> prefixed_;
    std::vector<Undo> undo_;
};

}  // namespace dravo_api::detail
