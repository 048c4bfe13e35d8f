#pragma once

namespace dravo_api::binding {

/// The class of the object under construction. A constructor hands it on to its base's, so that the object is
/// initialised once however many bases it has.
struct ClassId {
    short value;
};

}  // namespace dravo_api::binding
