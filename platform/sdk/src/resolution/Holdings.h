#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "resolution/AdapterChain.h"
#include "resolution/Registration.h"

namespace dravo_api::detail {

/// What a chain of adapters has answered. When it dies, the last adapter is told to release that.
struct Answer {
    explicit Answer(AdapterChain adapters) : chain{std::move(adapters)} {}
    ~Answer();
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    AdapterChain chain;
    Array<Handle> loaded;
    Array<Handle> located;
    /// Those that hold the handles above, and so must close with them.
    std::vector<std::shared_ptr<Registration>> registrations;
    /// An import may have given its handles to representations too.
    bool isImport = false;
};

/// What a document, or a resolver, keeps alive.
class Holdings {
public:
    /// Those of the object's document.
    static std::shared_ptr<Holdings> of(const Object& object);

    Holdings() = default;
    ~Holdings();
    Holdings(const Holdings&) = delete;
    Holdings& operator=(const Holdings&) = delete;

    std::vector<std::shared_ptr<Answer>> answers;

    /// A document's: the kernel bodies that it has received from files, by place.
    std::unordered_map<std::string, std::shared_ptr<Registration>> bodies;

    /// A resolver's: the objects, by place, and the data that were registered with it.
    std::unordered_map<std::string, WeakObject> objects;
    std::vector<std::shared_ptr<Registration>> registrations;
};

/// While it lives, data handles that are registered with a resolver become part of an import's answer.
class ImportScope {
public:
    explicit ImportScope(Answer& answer);
    ~ImportScope();
    ImportScope(const ImportScope&) = delete;
    ImportScope& operator=(const ImportScope&) = delete;

    /// Null outside an import.
    static Answer* current();

private:
    Answer* outer_;
};

}  // namespace dravo_api::detail
