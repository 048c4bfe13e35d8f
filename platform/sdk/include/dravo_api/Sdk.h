#pragma once

#include "dravo_api/Configuration.h"
#include "dravo_api/Object.h"

namespace dravo_api {

/// Runs the queued registrations, and writes `options`, each "key=value", into the active configuration.
/// Answers ErrorCodeOK, or the code of what went wrong.
DRAVO_SDK_API int Initialise(const Array<String>& options = {});

/// Deletes the shared instances of adapters. Nothing can be loaded until the next Initialise; open documents stay.
DRAVO_SDK_API void Terminate();

/// Reads a document anew, appends it to `handles` and registers it with the resolver. The caller deletes it, or leaves
/// it with the SDK. A file in another format than "DRAVO" (by the key "format" of `configuration`, else by its
/// extension) is imported by that format's adapter. A refusal by the resolver, like a format that nothing claims, is
/// OK without handles. See docs/file-format.md for the errors.
DRAVO_SDK_API Result Load(const String& uri, Array<Handle>& handles, Configuration* configuration = nullptr);

/// Resolves a reference that no document holds, and appends its handles. They live until the resolver is deleted.
DRAVO_SDK_API Result ResolveURI(const String& uri, Array<Handle>& handles);

/// The content of the object's Transform child, else of its transformRef, else the identity. That is also what a
/// failure leaves.
DRAVO_SDK_API Result ResolveTransform(const Object* object, Transf& transform);

}  // namespace dravo_api
