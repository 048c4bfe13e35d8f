#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "dravo_api/Handle.h"
#include "kqdravo/export.h"
#include "kqhost/tag.h"

/// One step of a path to kernel entities: face[@id='17'] is {"face", "@id", "17"}. The last two may be empty.
struct DRAVO_zj_uri_component_s {
    dravo_api::String element;
    dravo_api::String attribute;
    dravo_api::String value;
};

namespace KQR::Dravo {

/// Where a path starts when it is evaluated for other bodies than those it was located in.
struct ZJRepContext {
    struct StartEntry {
        std::uint32_t kernelTag;
    };

    /// Used when the map has as many entries as the path has inputs, or maps none of them.
    std::vector<StartEntry> startEntries;
    /// From an input of the path to the entity that takes its place.
    std::map<int, int> tagMap;
};

struct PathStart;

/// A path to kernel entities, with the entities that it starts from and those that it found.
class KQDRAVO_API ZJRepHandle {
public:
    using Path = dravo_api::Array<DRAVO_zj_uri_component_s>;

    ZJRepHandle();
    ZJRepHandle(const ZJRepHandle& other);
    ZJRepHandle& operator=(const ZJRepHandle&) = default;
    ~ZJRepHandle();

    /// The record that a "ZJ" handle points to. Null when the handle holds a kernel tag instead, or has another format.
    static ZJRepHandle* fromHandle(const dravo_api::Handle& handle);

    void setPath(Path path) { path_ = std::move(path); }
    /// The path starts from the kernel entities of these "ZJ" and "ZJBODY" handles.
    void setInputs(const dravo_api::Array<dravo_api::Handle>& inputs);
    void setEntities(dravo_api::Array<int> entities) { entities_ = std::move(entities); }
    void setPartTag(tag_t part) { partTag_ = part; }
    void setOccurrence(bool hasOcc, tag_t occTag);

    /// The host part in whose context the entities were found.
    tag_t getPartTag() const { return partTag_; }
    /// Whether the entities are seen through a part occurrence; `*occTag` is that, or NULL_TAG.
    bool getOccurrence(tag_t* occTag) const;
    /// The kernel entities that the path starts from.
    std::span<const int> getInputs() const;
    const dravo_api::Array<int>& getEntities() const { return entities_; }

    /// Evaluates the path anew. `context` may be null. Raises whatever an attribute handler raises.
    dravo_api::Array<int> resolve(const ZJRepContext* context) const;

private:
    bool hasOcc_ = false;
    tag_t occTag_ = NULL_TAG;
    tag_t partTag_ = NULL_TAG;
    dravo_api::Array<int> entities_;
    std::shared_ptr<const PathStart> inputs_;
    Path path_;
};

}  // namespace KQR::Dravo

/// Evaluates a predicate [@name='value'] for the `count` candidates of one entity, of which there may be none.
/// `context` is null unless the host evaluates the path with one. True hands over `*outCount` kernel tags in
/// `*outEntities`, which the library frees with SM_free.
using zj_rep_attribute_handler_t = bool (*)(const char* value, const int* entities, int count,
                                            const KQR::Dravo::ZJRepContext* context, int* outCount, int** outEntities);

extern "C" {

/// Has `handler` evaluate the predicate `name` (in any letter case, without its '@'), in place of an earlier handler
/// or of the predicate's built-in meaning. Only body[@index] cannot be replaced. A null handler gives the predicate
/// back its built-in meaning, and a null name does nothing.
KQDRAVO_API void DRAVO_register_zj_rep_attribute_handler(const char* name, zj_rep_attribute_handler_t handler);
KQDRAVO_API void DRAVO_remove_zj_rep_attribute_handler(const char* name);
}
