#pragma once

#include <vector>

#include "kqhost/options.h"

namespace dravo60 {
class CompoundRep;
class Representation;
}  // namespace dravo60

namespace KQR::Dravo {

struct Loadability {
    bool loadable = false;
    /// The representation lacks a reference-set mark that the user may or may not insist on.
    bool refsetMissing = false;
    /// Only for a compound representation.
    bool isConstruction = false;

    explicit operator bool() const { return loadable; }
};

/// Null is not loadable.
Loadability IsRepresentationLoadable(const dravo60::Representation* representation);

struct JudgedCompound {
    dravo60::CompoundRep& compound;
    Loadability verdict;
};

/// All of its compound representations, in order.
std::vector<JudgedCompound> judgeCompoundsOf(const dravo60::Representation& representation);

/// The author of its document; AuthorCodeNone outside one.
AuthorCode authorOf(const dravo60::Representation& representation);

}  // namespace KQR::Dravo
