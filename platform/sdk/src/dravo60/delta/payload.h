#pragma once

#include <memory>
#include <vector>

#include "dravo_api/Object.h"

// What becomes of the objects that an operation brings along.
namespace dravo60::delta {

/// Copies of an operation's children, without an owner.
using Payload = std::vector<std::unique_ptr<dravo_api::Object>>;

/// The children of `target` that make way: those in a field for one child, and when `replacing` all of the same
/// classes.
std::vector<dravo_api::Object*> displacedBy(const Payload& payload, const dravo_api::Object& target, bool replacing);

/// Throws Exception when addPayload could not place every object.
void checkAddable(const Payload& payload, const dravo_api::Object& target);

void addPayload(Payload payload, dravo_api::Object& target);
void replaceByPayload(Payload payload, dravo_api::Object& target);
/// Takes only the user data. A value without a type keeps that of the value that it replaces.
void mergeUserData(Payload payload, dravo_api::Object& target);

}  // namespace dravo60::delta
