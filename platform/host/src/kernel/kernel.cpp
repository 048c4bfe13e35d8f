/*
 * Implements the C-style functions that query and change the entity store: a tag is resolved to a
 * typed entity, the result leaves through pointers, and the return value is an error code. Lookups
 * throw Failure for an unknown tag or a wrong class, and `guarded` turns that into the code or a
 * raised exception. Lists go out through `handOver` as arrays that the caller owns and gives back
 * to WV_MEMORY_free.
 */
#include "kqhost/kernel.h"

#include <algorithm>
#include <span>
#include <unordered_set>
#include <utility>

#include "kernel/entities.h"
#include "kernel/errors.h"
#include "kqhost/memory_stream.h"

using namespace kernel;

namespace {

std::string readStreamOfKey(const char* key) {
    CSTREAM_s* stream = CSTREAM_find_by_key(key);
    if (!stream) throw Failure{unknownKey};
    std::string text;
    // The loop ends when a read answers 0, and each append takes just the bytes delivered, so
    // short reads and null bytes in the stream are kept as they are.
    char chunk[4096];
    while (const std::size_t size = CSTREAM_read(stream, chunk, sizeof chunk)) text.append(chunk, size);
    return text;
}

// An empty list is handed over as a null array with count 0. If the allocation throws, neither
// output has been written.
void handOver(const std::vector<int>& tags, int* count, int** array) {
    *array = tags.empty() ? nullptr : new int[tags.size()];
    std::copy(tags.begin(), tags.end(), *array);
    *count = static_cast<int>(tags.size());
}

// Works on its own copy and keeps the order. A tag that no longer names an entity makes `get`
// throw notAnEntity.
std::vector<int> ofClass(std::vector<int> tags, int entityClass) {
    std::erase_if(tags, [&](int tag) { return store().get(tag).entityClass != entityClass; });
    return tags;
}

int askTopology(int body, int entityClass, int* count, int** entities) {
    return guarded([&] { handOver(ofClass(store().get<Body>(body).dependents(), entityClass), count, entities); });
}

// Entities of different classes may share an identifier: face 7 and edge 7 both land in the list
// under key 7, so callers narrow the answer with `ofClass`. The index is built on the first
// search; code that moves topology must clear it, as `disjoin` does.
std::vector<int> withIdentifier(Body& body, int identifier) {
    auto& index = body.topologyByIdentifier;
    if (index.empty()) {
        // Kept only when it is whole.
        std::unordered_map<int, std::vector<int>> made;
        for (const int tag : body.dependents()) made[store().get(tag).identifier].push_back(tag);
        index = std::move(made);
    }
    const auto found = index.find(identifier);
    // An unknown identifier is no error and gives an empty list.
    return found == index.end() ? std::vector<int>{} : found->second;
}

template <class T, class Data>
int askData(int tag, Data* data) {
    return guarded([&] { *data = store().get<T>(tag).data; });
}

// The type behind the pointer picks the alternative of the variant, without conversion: an
// attribute that holds the integer 3 answers noSuchValue when asked for a double.
template <class Value>
int askValue(int attribute, Value* value) {
    return guarded([&] {
        const Value* held = std::get_if<Value>(&store().get<Attribute>(attribute).value);
        if (!held) throw Failure{noSuchValue};
        *value = *held;
    });
}

/// A body without topology, which is in all else like `whole`.
int createBodyLike(const Body& whole) {
    std::vector<int> attributes;
    for (const int attribute : whole.attributes) {
        // Each body needs attributes of its own, because attributes are deleted with their entity.
        // `create` gives the copy a new tag, and growing the store does not move `whole`, which is
        // held by pointer.
        attributes.push_back(store().create(attributeClass, store().get<Attribute>(attribute)).tag);
    }
    Body body;
    // Copies just the Entity portion, such as name, colour and translucency. The copied attribute
    // tags are replaced next, the tag in `create`, and pieces and index keep their defaults.
    static_cast<Entity&>(body) = whole;
    body.attributes = std::move(attributes);
    body.type = whole.type;
    return store().create(bodyClass, std::move(body)).tag;
}

/// The new bodies are made and handed over before any piece moves, so a failure leaves the body whole.
void disjoin(Body& whole, int* count, int** bodies) {
    // The body itself comes first, so that tags[i] receives piece i. With three pieces, two bodies
    // are made and the list reads {whole, second, third}; with one piece, the body alone is handed
    // over.
    std::vector<int> tags{whole.tag};
    allOrNothing([&] {
        while (tags.size() < whole.pieces.size()) tags.push_back(createBodyLike(whole));
        handOver(tags, count, bodies);
    });
    for (std::size_t index = 1; index < tags.size(); ++index) {
        store().get<Body>(tags[index]).pieces.front() = std::move(whole.pieces[index]);
    }
    whole.pieces.resize(1);
    // The index still names topology that now belongs to the other bodies.
    whole.topologyByIdentifier.clear();
}

// Answers false both for an entity that is neither face nor body, which is no error, and for an
// unknown tag, which is also reported.
template <class Change>
bool changeAppearance(int tag, Change change) {
    bool changed = false;
    guarded([&] {
        Entity& entity = store().get(tag);
        changed = entity.entityClass == faceClass || entity.entityClass == bodyClass;
        if (changed) change(entity);
    });
    return changed;
}

}  // namespace

void WV_MEMORY_free(void* array) { delete[] static_cast<int*>(array); }

int WV_PART_receive(const char* key, const WV_PART_receive_o_t* options, int* count, int** parts) {
    // Counted before anything can fail, so failed receives count too.
    ++store().receiveCount;
    return guarded([&] {
        const std::string stream = readStreamOfKey(key);
        // `receive` undoes only its own failures. This outer guard also deletes the received parts
        // when the array for their tags cannot be allocated.
        allOrNothing([&] { handOver(receive(stream, options->transmitFormat), count, parts); });
    });
}

bool WV_ENTITY_is(int tag) { return store().find(tag) != nullptr; }

int WV_ENTITY_ask_class(int entity, int* entityClass) {
    return guarded([&] { *entityClass = store().get(entity).entityClass; });
}

int WV_ENTITY_ask_identifier(int entity, int* identifier) {
    return guarded([&] { *identifier = store().get(entity).identifier; });
}

int WV_ENTITY_delete(int count, const int* parts) {
    return guarded([&] {
        // A negative count is taken as an empty list.
        const std::span<const int> tags{parts, static_cast<std::size_t>(std::max(count, 0))};
        std::unordered_set<int> listed;
        for (const int tag : tags) {
            // The whole list is checked before the first deletion, so a wrong or repeated tag at
            // its end leaves all the parts in place.
            if (!listed.insert(store().get<Part>(tag).tag).second) throw Failure{repeatedEntity};
        }
        store().destroy(tags);
    });
}

int WV_BODY_ask_type(int body, int* type) {
    return guarded([&] { *type = store().get<Body>(body).type; });
}

int WV_BODY_ask_faces(int body, int* count, int** faces) { return askTopology(body, faceClass, count, faces); }

int WV_BODY_ask_edges(int body, int* count, int** edges) { return askTopology(body, edgeClass, count, edges); }

int WV_BODY_ask_vertices(int body, int* count, int** vertices) {
    return askTopology(body, vertexClass, count, vertices);
}

int WV_BODY_find_topology(int body, int entityClass, int identifier, int* count, int** entities) {
    return guarded([&] {
        const std::vector<int> found = withIdentifier(store().get<Body>(body), identifier);
        handOver(ofClass(found, entityClass), count, entities);
    });
}

int WV_BODY_disjoin(int body, int* count, int** bodies) {
    return guarded([&] { disjoin(store().get<Body>(body), count, bodies); });
}

int WV_ASSEMBLY_ask_instances(int assembly, int* count, int** instances) {
    return guarded([&] { handOver(store().get<Assembly>(assembly).instances, count, instances); });
}

int WV_ASSEMBLY_ask_parts(int assembly, int* count, int** parts) {
    return guarded([&] {
        std::vector<int> tags;
        std::unordered_set<int> listed;
        for (const int instance : store().get<Assembly>(assembly).instances) {
            const int part = store().get<Instance>(instance).data.part;
            // The part of an instance may have been deleted since, and several instances may share
            // one part. Each living part is listed once, in the order of first use.
            if (WV_ENTITY_is(part) && listed.insert(part).second) tags.push_back(part);
        }
        handOver(tags, count, parts);
    });
}

int WV_INSTANCE_ask(int instance, WV_INSTANCE_sf_t* data) { return askData<Instance>(instance, data); }

int WV_TRANSF_ask(int transform, WV_TRANSF_sf_t* data) { return askData<Transform>(transform, data); }

int WV_TOPOL_find_box(int part, WV_BOX_t* box) {
    return guarded([&] {
        const Box found = store().get<Part>(part).box();
        if (!found) throw Failure{noBox};
        *box = *found;
    });
}

// An unknown name is no error: the definition is then 0 and the code still noError.
int WV_ATTDEF_find(const char* name, int* definition) {
    *definition = store().findDefinition(name);
    return noError;
}

int WV_ATTDEF_ask(int definition, WV_ATTDEF_sf_t* data) { return askData<AttributeDefinition>(definition, data); }

int WV_ENTITY_ask_attribs(int entity, int definition, int* count, int** attributes) {
    return guarded([&] {
        std::vector<int> tags = store().get(entity).attributes;
        std::erase_if(tags, [&](int tag) { return store().get<Attribute>(tag).definition != definition; });
        handOver(tags, count, attributes);
    });
}

int WV_ATTRIB_ask_nth_int(int attribute, int* value) { return askValue(attribute, value); }

int WV_ATTRIB_ask_nth_double(int attribute, double* value) { return askValue(attribute, value); }

bool PX_ATT_get_string_field(int attribute, std::string* value) { return askValue(attribute, value) == noError; }

bool PX_get_name(int entity, std::string* name) {
    // An entity without a name answers false, though `name` has then been overwritten with the
    // empty text.
    return guarded([&] { *name = store().get(entity).name; }) == noError && !name->empty();
}

bool PX_set_color(int entity, const double rgb[3]) {
    return changeAppearance(entity, [&](Entity& target) { target.colour = {rgb[0], rgb[1], rgb[2]}; });
}

bool PX_set_translucency(int entity, double translucency) {
    return changeAppearance(entity, [&](Entity& target) { target.translucency = translucency; });
}
