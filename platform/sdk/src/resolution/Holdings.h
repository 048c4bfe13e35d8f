#pragma once

#include <cstdint>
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

/// A document that a reference loaded. It goes with the last document or resolver that holds it, unless the SDK has
/// given it to somebody else, who may rely on it from then on.
class ReferredDocument {
public:
    /// Has the new `document` held by `keeper`. `holder`, which may be null, is the object that has the reference.
    static void load(Holdings& keeper, const Object* holder, const Object& document);
    /// Has `keeper` hold `document` too, if a reference loaded it and it does not keep the holder's document alive.
    static void use(Holdings& keeper, const Object* holder, const Object& document);
    /// From now on `document` is nobody's to delete but its user's.
    static void claim(const Object& document);

    explicit ReferredDocument(const Object& document) : key_{&document}, document_{&document} {}
    ~ReferredDocument();
    ReferredDocument(const ReferredDocument&) = delete;
    ReferredDocument& operator=(const ReferredDocument&) = delete;

private:
    /// Whether this keeps `other` alive, itself or through the documents that its document holds. A claimed one keeps
    /// nothing alive, as its user deletes it. A document may hold another unless the other keeps it alive, so that no
    /// documents hold each other in a ring that nobody could end.
    bool keeps(const ReferredDocument& other) const;

    const Object* key_;
    WeakObject document_;
    bool isClaimed_ = false;
    /// The last walk of `keeps` that reached this.
    mutable std::uint64_t lastWalk_ = 0;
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

    /// The documents that references have been followed into. They go last, as the answers may be of their objects.
    std::unordered_map<const ReferredDocument*, std::shared_ptr<ReferredDocument>> documents;

    std::vector<std::shared_ptr<Answer>> answers;

    /// A document's: the loads that its adapters let it reuse, by place.
    std::unordered_map<std::string, std::shared_ptr<Registration>> reusable;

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
