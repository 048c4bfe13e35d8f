#pragma once

#include <memory>

#include "dravo_api/Object.h"

// The list of an object's children. Ids and references are the caller's concern.
namespace dravo_api::detail {

/// Throws std::bad_alloc. A class whose library is gone gives null.
std::unique_ptr<Object> makeObject(const ClassDescriptor& type);

void appendChild(Object& owner, Object& child, int field) noexcept;
/// Before `next`, a child of `owner`; last when `next` is null.
void insertChild(Object& owner, Object& child, int field, Object* next) noexcept;
void unlinkFromOwner(Object& child) noexcept;

/// Deletes all objects below a dying one.
void deleteDescendants(Object& object) noexcept;

int countChildren(const Object& owner, int field);
Object* childAt(const Object& owner, int field, int index);

}  // namespace dravo_api::detail
