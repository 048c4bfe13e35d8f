#include "kqdravo/delta.h"

#include <iterator>
#include <new>

#include "documents/application_ref.h"
#include "documents/sdk_report.h"
#include "dravo60/dravo60.h"
#include "kqdravo/document.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/trace.h"

using namespace KQR::Dravo;
using dravo60::DRAVODelta;
using dravo_api::Object;
using dravo_api::Result;

namespace {

template <class Operation>
Operation* addOperation(DRAVODelta* delta, Result (DRAVODelta::*add)(Operation*), const char* call) {
    if (!delta) return nullptr;
    auto* operation = makeChild<Operation>(nullptr);
    const Result result = (delta->*add)(operation);
    if (result.HasError()) ERROR_note("delta->%s returned: %s\n", call, printable(messageOr(result, "NULL")).c_str());
    return operation;
}

void addTransform(Object* owner, const dravo_api::String& content) {
    auto* transform = makeChild<dravo60::Transform>(owner);
    transform->SetContent(content);
}

void noteSaveError(const dravo_api::Error& error) {
    const std::string text = printable(textOr(error.GetMessage(), "Unknown"));
    const char* message = text.c_str();
    if (isWarning(error.GetSeverity())) {
        ERROR_note("DRAVO SDK Warning: %s", message);
    } else {
        ERROR_note("DRAVO SDK Error: %s \n", message);
    }
}

}  // namespace

dravo60::DeltaAdd* DRAVO_delta_add_add(DRAVODelta* delta) try {
    return addOperation(delta, &DRAVODelta::AddAdd, "AddAdd");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::DeltaDelete* DRAVO_delta_add_delete(DRAVODelta* delta) try {
    return addOperation(delta, &DRAVODelta::AddDelete, "AddDelete");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::DeltaModify* DRAVO_delta_add_modify(DRAVODelta* delta) try {
    return addOperation(delta, &DRAVODelta::AddModify, "AddModify");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::DeltaReplace* DRAVO_delta_add_replace(DRAVODelta* delta) try {
    return addOperation(delta, &DRAVODelta::AddReplace, "AddReplace");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::ExternalReference* DRAVO_delta_add_external_ref(DRAVODelta* delta, const char* application, const char* label,
                                                         const char* version) try {
    return DRAVO_document_add_external_ref(delta, application, label, version);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_delta_add_transform_ref(dravo60::ExternalReference* reference) try {
    if (!reference) return;
    reference->SetType("Transform");
    reference->SetSelect("Transform[1]");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::ProductInstance* DRAVO_delta_add_instance_to_add(Object* owner) try {
    return makeChild<dravo60::ProductInstance>(owner);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::ProductRevisionView* DRAVO_delta_add_prod_rev_view_to_add(Object* owner) try {
    return makeChild<dravo60::ProductRevisionView>(owner);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::ProductRevision* DRAVO_delta_add_product_revision_to_add(Object* owner, const char* application,
                                                                  const char* label, const char* version) try {
    auto* revision = makeChild<dravo60::ProductRevision>(owner);
    addApplicationRef(*revision, application, label, version);
    return revision;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::Occurrence* DRAVO_delta_add_occurrence(Object* owner, Object* secondOwner, const char* transform) try {
    auto* occurrence = makeChild<dravo60::Occurrence>(owner);
    addTransform(occurrence, transform);
    if (secondOwner) addTransform(secondOwner, transform);
    return occurrence;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::UserValue* DRAVO_delta_add_user_value(Object* owner, const char* title, const char* value) try {
    auto* userValue = makeChild<dravo60::UserValue>(owner);
    userValue->SetTitle(DRAVO_from_locale(title));
    userValue->SetValue(DRAVO_from_locale(value));
    return userValue;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::UserData* DRAVO_delta_modify_add_user_data(Object* owner, const char* type) try {
    auto* userData = makeChild<dravo60::UserData>(owner);
    userData->SetType(DRAVO_from_locale(type));
    return userData;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::UserData* DRAVO_delta_replace_add_user_data(Object* owner, const char* type) try {
    return DRAVO_delta_modify_add_user_data(owner, type);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::UserData* DRAVO_object_add_user_data(Object* owner, const char* name, const char* type) try {
    dravo60::UserData* userData = DRAVO_delta_modify_add_user_data(owner, type);
    userData->SetName(DRAVO_from_locale(name));
    return userData;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_delta_modify_set_op(dravo60::DeltaModify* modify, int code) try {
    const dravo60::eDeltaModifyOpType* const operations[] = {
        &dravo60::eDeltaModifyOpTypeReplace, &dravo60::eDeltaModifyOpTypeAdd, &dravo60::eDeltaModifyOpTypeRemove,
        &dravo60::eDeltaModifyOpTypeDelete, &dravo60::eDeltaModifyOpTypeModifyUserData};
    if (modify && code >= 0 && code < std::ssize(operations)) modify->SetOp(*operations[code]);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_delta_modify_set_values(dravo60::DeltaModify* modify, const char* values) try {
    if (modify) modify->SetValues(DRAVO_from_locale(values));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_delta_ask_num_modifies(DRAVODelta* delta) try {
    return delta ? delta->NumberOfModifies() : 0;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::DeltaModify* DRAVO_delta_ask_modify(DRAVODelta* delta, int index) try {
    return delta ? delta->GetModify(index) : nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_delta_merge(DRAVODelta* delta, dravo60::DocumentBase* target) try {
    if (!delta) return false;
    const Result result = delta->Apply(target);
    if (result.HasError()) ERROR_note("delta->Apply returned: %s\n", printable(messageOr(result, "NULL")).c_str());
    return result.Ok();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_delta_save(DRAVODelta* delta, const char* fileName) try {
    if (!delta) return;
    const Result result = delta->Save(DRAVO_from_locale(fileName));
    for (const dravo_api::Error& error : result.GetErrors()) {
        noteSaveError(error);
        if (!isTracing(token::loadErrors)) break;
    }
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
}
