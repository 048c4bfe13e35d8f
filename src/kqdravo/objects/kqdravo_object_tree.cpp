#include <vector>

#include "kqdravo/object.h"
#include "objects/outputs.h"
#include "support/children.h"
#include "support/checks.h"

using dravo_api::Array;
using dravo_api::Object;

namespace KQR::Dravo {
namespace {

class TraverseCtx final : public dravo_api::TraverseContext {
public:
    TraverseCtx(DRAVO_traverse_fn visit, void* userData) : visit_{visit}, userData_{userData} { SetFollowURI(false); }

    dravo_api::dravoTraverseResult Visit(Object* object) override { return visit_(object, userData_); }

private:
    DRAVO_traverse_fn visit_;
    void* userData_;
};

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

Object* DRAVO_object_ask_owner(Object* object) {
    requireArgument(object, "object");
    return object->GetOwner();
}

Object* DRAVO_object_ask_document(Object* object) {
    requireArgument(object, "object");
    return object->GetDocument();
}

Object* DRAVO_object_ask_root_base_document(Object* object) {
    requireArgument(object, "object");
    return object->GetDocumentBaseRoot();
}

int DRAVO_object_ask_child_elements(Object* object, Object*** children) {
    requireArgument(object, "object");
    return handOver(childrenOf(*object), children);
}

int DRAVO_object_ask_child_elements_of_type(Object* object, const char* type, Object*** children) {
    requireArgument(object, "object");
    Array<Object*> matches;
    succeeded(object->GetChildElements(matches), "GetChildElement");
    std::erase_if(matches, [type](const Object* child) { return !isOfType(*child, type); });
    return handOver(matches, children);
}

Object* DRAVO_object_ask_first_child_of_type(Object* object, const char* type) {
    requireArgument(object, "object");
    for (Object* child : childrenOf(*object)) {
        if (isOfType(*child, type)) return child;
    }
    return nullptr;
}

void DRAVO_object_set_owner(Object* object, Object* owner) {
    requireArgument(object, "object");
    if (owner) object->ResolveIdConflict(owner, true);
    succeeded(object->SetOwner(owner), "SetOwner");
}

Object* DRAVO_object_set_child_element(Object* object, const char* elementName) {
    requireArgument(object, "object");
    Object* child = nullptr;
    succeeded(object->AddChildElement(elementName, child), "AddChildElement");
    return child;
}

void DRAVO_object_delete(Object* object) { delete object; }

void DRAVO_object_traverse(Object* root, DRAVO_traverse_fn visit, void* userData) {
    requireArgument(root, "root");
    requireArgument(visit, "visit");
    TraverseCtx context{visit, userData};
    root->Traverse(&context);
}
