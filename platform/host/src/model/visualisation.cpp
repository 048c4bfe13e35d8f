#include "kqhost/visualisation.h"

#include "kqhost/part.h"
#include "model/objects.h"

namespace KQR {
namespace {

constexpr char keySeparator = ':';

void enterInNGIDMap(const std::string& scope, const std::string& id, tag_t instance) {
    if (!id.empty()) Model::state().instancesByNGID[{scope, id}] = instance;
}

}  // namespace

void Model::setIdentity(tag_t instance, const InstanceIdentity& identity) {
    auto& threads = get<OccurrencePart>(OCC_ask_parent_of_instance(instance)).instancesByThread;
    threads[{ThreadKind::CloneStable, identity.cloneStableThread}] = instance;
    threads[{ThreadKind::Instance, identity.instanceThread}] = instance;
    for (const std::string& id : {identity.cloneStableThread, identity.instanceThread, identity.modelElement}) {
        enterInNGIDMap({}, id, instance);
    }
    enterInNGIDMap(identity.cloneStableThread, identity.instanceThread, instance);
    enterInNGIDMap(identity.subset, identity.modelElement, instance);
    if (!identity.nodeName.empty()) state().instancesByNodeName[identity.nodeName] = instance;
}

void Model::setNodeName(tag_t part, const std::string& nodeName) {
    state().partsByNodeName[nodeName] = get<Part>(part).GetTag();
}

void Model::setVisualisationId(tag_t object, const std::string& kind, int id) {
    entryOf(object).part->visualisationIds.objects[{kind, id}] = object;
}

OM::TaggedObject* Model::VisualisationIds::LookupVzObjectFromQnRef(std::string_view key, int id) const {
    const std::size_t separator = key.rfind(keySeparator);
    if (separator != std::string_view::npos) key.remove_prefix(separator + 1);
    return TAG_ask_pointer_of_tag(tagIn(objects, std::pair{std::string{key}, id}));
}

const Part::QnReferenceManager* Part::FindQnRefMgrOfPart(tag_t part) {
    if (!TAG_ask_tag_loaded(part)) return nullptr;
    const Model::VisualisationIds& ids = Model::get<Model::Part>(part).visualisationIds;
    return ids.objects.empty() ? nullptr : &ids;
}

const Part::QnReferenceManager* Part::FindQnRefMgrFromVisNodeName(std::string_view nodeName) {
    return FindQnRefMgrOfPart(Model::tagIn(Model::state().partsByNodeName, nodeName));
}

OM::TaggedObject* Part::LookupVzObjectFromQnRef(std::string_view key, int id) {
    for (std::string_view node = key; node.find(keySeparator) != std::string_view::npos;) {
        node = node.substr(0, node.rfind(keySeparator));
        if (const auto* manager = FindQnRefMgrFromVisNodeName(node)) return manager->LookupVzObjectFromQnRef(key, id);
    }
    return nullptr;
}

}  // namespace KQR

using namespace KQR::Model;

tag_t QnFindInNGIDMap(std::string_view scope, std::string_view id) {
    return tagIn(state().instancesByNGID, std::pair{std::string{scope}, std::string{id}});
}

tag_t QnFindQNNameInNGIDMap(std::string_view nodeName) { return tagIn(state().instancesByNodeName, nodeName); }
