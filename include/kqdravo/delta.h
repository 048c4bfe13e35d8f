#pragma once

#include "kqdravo/export.h"

namespace dravo_api {
class Object;
}

namespace dravo60 {
class DeltaAdd;
class DeltaDelete;
class DeltaModify;
class DeltaReplace;
class DocumentBase;
class DRAVODelta;
class ExternalReference;
class Occurrence;
class ProductInstance;
class ProductRevision;
class ProductRevisionView;
class UserData;
class UserValue;
}  // namespace dravo60

/// What a DeltaModify does to the attribute `attributeName` of its target, or without a name to the target's content.
enum DRAVO_delta_modify_op : int {
    DRAVO_delta_op_replace = 0,           ///< Sets it to the operation's values.
    DRAVO_delta_op_add = 1,               ///< Appends the values to a list.
    DRAVO_delta_op_remove = 2,            ///< Takes the values out of a list.
    DRAVO_delta_op_delete = 3,            ///< Unsets it.
    DRAVO_delta_op_modify_user_data = 4,  ///< Instead merges the operation's user data, by type and title.
};

// A delta, made by DRAVO_document_create_delta, describes changes to another document. Each of its operations names in
// "targetRef" one of its external references, which finds the object to change by an application reference.
//
// Every object that is made here belongs to its owner; with a null owner, to the caller. Applications, labels, versions
// and transforms are UTF-8. For a null delta, operation, reference or target a function does nothing and answers null,
// 0 or false.
extern "C" {

/// A new last operation of the delta.
KQDRAVO_API dravo60::DeltaAdd* DRAVO_delta_add_add(dravo60::DRAVODelta* delta);
KQDRAVO_API dravo60::DeltaDelete* DRAVO_delta_add_delete(dravo60::DRAVODelta* delta);
KQDRAVO_API dravo60::DeltaModify* DRAVO_delta_add_modify(dravo60::DRAVODelta* delta);
KQDRAVO_API dravo60::DeltaReplace* DRAVO_delta_add_replace(dravo60::DRAVODelta* delta);

/// Stands for the one object that has this application reference; with an empty version, in any version.
KQDRAVO_API dravo60::ExternalReference* DRAVO_delta_add_external_ref(dravo60::DRAVODelta* delta,
                                                                     const char* application, const char* label,
                                                                     const char* version);

/// Makes `reference` stand for the transform of its object.
KQDRAVO_API void DRAVO_delta_add_transform_ref(dravo60::ExternalReference* reference);

KQDRAVO_API dravo60::ProductInstance* DRAVO_delta_add_instance_to_add(dravo_api::Object* owner);
KQDRAVO_API dravo60::ProductRevisionView* DRAVO_delta_add_prod_rev_view_to_add(dravo_api::Object* owner);
KQDRAVO_API dravo60::ProductRevision* DRAVO_delta_add_product_revision_to_add(dravo_api::Object* owner,
                                                                              const char* application,
                                                                              const char* label, const char* version);

/// An occurrence with a transform of these 16 reals, row by row. `secondOwner`, unless null, gets such a transform too.
KQDRAVO_API dravo60::Occurrence* DRAVO_delta_add_occurrence(dravo_api::Object* owner, dravo_api::Object* secondOwner,
                                                            const char* transform);

/// The value is given no data type.
KQDRAVO_API dravo60::UserValue* DRAVO_delta_add_user_value(dravo_api::Object* owner, const char* title,
                                                           const char* value);

/// The two names are one function.
KQDRAVO_API dravo60::UserData* DRAVO_delta_modify_add_user_data(dravo_api::Object* owner, const char* type);
KQDRAVO_API dravo60::UserData* DRAVO_delta_replace_add_user_data(dravo_api::Object* owner, const char* type);
KQDRAVO_API dravo60::UserData* DRAVO_object_add_user_data(dravo_api::Object* owner, const char* name, const char* type);

/// A `code` that is no DRAVO_delta_modify_op changes nothing.
KQDRAVO_API void DRAVO_delta_modify_set_op(dravo60::DeltaModify* modify, int code);
KQDRAVO_API void DRAVO_delta_modify_set_values(dravo60::DeltaModify* modify, const char* values);

KQDRAVO_API int DRAVO_delta_ask_num_modifies(dravo60::DRAVODelta* delta);
/// Null for an index out of range.
KQDRAVO_API dravo60::DeltaModify* DRAVO_delta_ask_modify(dravo60::DRAVODelta* delta, int index);

/// Applies the operations in their order, and leaves the delta as it is. When one of them cannot be applied, `target`
/// is not changed at all, a note says why and the answer is false. Objects are copied, and their references to the
/// delta's external references then lead to the objects that those stand for; an id that the delta does not have means
/// the target's object of that id. The same holds for the values of a DeltaModify.
KQDRAVO_API bool DRAVO_delta_merge(dravo60::DRAVODelta* delta, dravo60::DocumentBase* target);

/// The name must end in .dravo or .xml. A failure is not raised but only noted, and leaves the file as it was.
KQDRAVO_API void DRAVO_delta_save(dravo60::DRAVODelta* delta, const char* fileName);
}
