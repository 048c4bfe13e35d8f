#include "fuzz/questions.h"

#include <memory>
#include <span>
#include <vector>

#include "dravo_api/URIResolver.h"
#include "fuzz/sandbox.h"
#include "kqdravo/kqdravo.h"
#include "kqhost/kernel.h"
#include "kqhost/memory.h"
#include "kqhost/xml_dom.h"

using namespace dravo_api;
using namespace dravo60;
using namespace KQR::Dravo;

namespace kqfuzz {
namespace {

/// Calls a function that hands over an array in its last parameter.
template <class Subject, class Given, class Element>
void askArray(int (*ask)(Subject*, Element**), Given* subject) {
    Element* array = nullptr;
    const int count = ask(subject, &array);
    require((count == 0) == (array == nullptr), "an array is null when it is empty");
    SM_free(array);
}

void consumeEntities(const ZJRepHandle& handle) {
    askArray(DRAVO_zj_rep_handle_ask_entities, &handle);
    int* entities = nullptr;
    DRAVO_zj_rep_handle_ask_entities_in_context(&handle, nullptr, &entities);
    SM_free(entities);
}

/// The host has to dispose of a tree and of a drawing. A record does not tell its format, but the resolver knows it.
void disposeOfStream(void* data) {
    const URIResolverRef resolver;
    if (resolver->DeregisterObject(Handle{data, "BexaYRN"}).Ok()) {
        pvtbl_kqxml->destroyContext(static_cast<KQXML_context_t*>(data));
    } else if (resolver->DeregisterObject(Handle{data, "CGM"}).Ok()) {
        require(CFI_delete_file(static_cast<char*>(data)) == 0, "a drawing is in a new file");
        SM_free(data);
    }
}

void resolveAttribute(Object* object, const char* name) {
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    DRAVO_object_resolve_attribute_for_handles(object, name, &records, &count);
    consume(records, count);
    DRAVO_object_resolve_attribute_with_substitution(object, name, "QN=VZTag", &records, &count);
    consume(records, count);
}

void writeToCopy(const Object& original, const char* name, const IFieldValue& value) {
    const std::unique_ptr<Object> copy{original.GetClassDescriptor()->Make()};
    if (copy) DRAVO_object_set_attribute_field_value(copy.get(), name, &value);
}

void askAttributes(Object* object) {
    INameToAttributeValueMap* map = nullptr;
    DRAVO_object_get_attributes(object, &map);
    delete map;
    for (const FieldInfo& field : object->GetClassDescriptor()->GetFields()) {
        const char* name = field.GetName();
        if (!field.IsAttribute() || !DRAVO_object_is_attribute_defined(object, name)) continue;
        SM_free(DRAVO_object_ask_attribute_string(object, name));
        IFieldValue* value = nullptr;
        if (DRAVO_object_get_attribute_field_value(object, name, &value)) writeToCopy(*object, name, *value);
        delete value;
        if (field.IsReference()) resolveAttribute(object, name);
    }
}

void askContent(Object* object) {
    IFieldValue* typed = nullptr;
    DRAVO_object_get_content_field_value(object, &typed);
    delete typed;
    char* text = DRAVO_object_ask_content_utf8(object);
    DRAVO_content_value_s* guessed = nullptr;
    DRAVO_object_ask_value_from_content(text, true, &guessed);
    DRAVO_object_free_value(guessed);
    SM_free(text);
}

void askMetadata(Object* object) {
    SM_free(DRAVO_object_ask_element_name(object));
    SM_free(DRAVO_object_ask_description(object));
    std::vector<KQR::Dravo::ApplicationRef> references;
    DRAVO_object_ask_application_refs(object, &references);
    std::vector<KQR::Dravo::UserValue> values;
    DRAVO_object_get_uservalues(object, nullptr, &values);
    if (!Cast<AttribOwner>(object)) return;
    tag_t tag = NULL_TAG;
    DRAVO_object_get_tag(object, DRAVO_tag_created_object, &tag);
    DRAVO_object_is_marked(object, DRAVO_marker_composite_curve);
}

void askGeometry(Object* object) {
    KQR::Math::TransformMatrix placement;
    double scale = 0;
    if (Cast<Transform>(object)) DRAVO_object_get_transform(object, true, &placement, &scale);
    double box[4][3];
    DRAVO_object_ask_bounding_box(object, box[0], box[1], box[2], box[3]);
    DRAVO_mass_properties_s mass;
    DRAVO_object_ask_mass_properties(object, &mass);
    IColorData* color = nullptr;
    if (Cast<Appearance>(object)) DRAVO_object_get_color(object, &color);
    delete color;
}

void askStructure(Object* object) {
    askArray(DRAVO_object_resolve_gdeInstancedRefs, object);
    askArray(DRAVO_object_resolve_lightSourceRefs, object);
    askArray(DRAVO_part_ask_all_representations, object);
    for (const bool display : {false, true}) {
        DRAVO_object_resolve_viewRef(object, display);
        DRAVO_object_resolve_ann3dInstancedRef(object, display);
    }
    SM_free(DRAVO_object_ask_occ_last_instance_ref_uri(object));
    DRAVO_object_get_partOcc(object);
    std::vector<KQR::UString> path;
    DRAVO_object_parse_native_ngid_value(object, &path);
    DRAVO_part_ref_s part;
    if (Cast<Instance>(object)) mayRaise([&] { DRAVO_object_resolve_partRef(object, &part); });
}

void askBodies(Representation* representation) {
    const ZJBodyInput input{.resolveExternalRefs = true, .applyMaterials = true};
    ZJBodyOutput output;
    DRAVO_representation_zj_ask_bodies(representation, &input, &output);
    for (const int body : output.bodies) require(WV_ENTITY_is(body), "a representation's bodies exist");
}

void askRepresentation(Representation* representation) {
    DRAVO_representation_ask_external_ref_doc(representation);
    mayRaise([&] { askBodies(representation); });
    mayRaise([&] { disposeOfStream(DRAVO_representation_load_cgm_data(representation)); });
    mayRaise([&] { disposeOfStream(DRAVO_representation_yrn_ask_root_doc_node(representation)); });
}

dravoTraverseResult askObject(Object* object, void*) {
    for (const auto ask : {askAttributes, askContent, askMetadata, askGeometry, askStructure}) ask(object);
    if (auto* representation = Cast<Representation>(object)) askRepresentation(representation);
    return dravoTraverseContinue;
}

void askPart(Document* document) {
    DRAVO_document_ask_3d_annotation_group(document);
    DRAVO_document_ask_construction_geometry(document);
    DRAVO_document_ask_3d_ann_instance_group(document);
    DRAVO_document_ask_zj_representation(document);
    DRAVO_document_ask_yrn_representation(document);
    askArray(DRAVO_document_ask_cgm_representation, document);
    Representation** loadable = nullptr;
    bool markMissing = false;
    bool skipped = false;
    DRAVO_document_ask_loadable_zj_representations(document, &loadable, &markMissing, &skipped);
    SM_free(loadable);
}

}  // namespace

void askEverything(DocumentBase& document) {
    DRAVO_document_ask_author(&document, nullptr);
    TEXT_s* xml = nullptr;
    DRAVO_object_ask_xml_buffer(&document, &xml);
    TEXT_free(xml);
    if (auto* product = Cast<Document>(&document)) askPart(product);
    DRAVO_object_traverse(&document, askObject, nullptr);
}

namespace {

void lookAt(const DRAVO_handle_record_s& record) {
    if (record.kind == DRAVO_handle_object) SM_free(DRAVO_object_ask_class_name(static_cast<Object*>(record.data)));
    if (record.kind == DRAVO_handle_zj) consumeEntities(*static_cast<ZJRepHandle*>(record.data));
    if (record.kind == DRAVO_handle_other) disposeOfStream(record.data);
}

}  // namespace

void consume(DRAVO_handle_record_s* records, int count) {
    for (const DRAVO_handle_record_s& record : std::span(records, count)) lookAt(record);
    DRAVO_free_handle_array(count, records);
}

void consume(DRAVO_handle_record_s& record) {
    lookAt(record);
    DRAVO_free_handle(&record);
}

}  // namespace kqfuzz
