#pragma once

#include <cstdio>

#include "kqdravo/export.h"

namespace dravo60 {
class DocumentBase;
}

struct DRAVO_compare_options_s {
    void* reserved = nullptr;
    /// When not null, an open file that gets the report too. It stays open, and write failures are not detected.
    std::FILE* reportFile = nullptr;
    /// Whether children are paired, and parts identified, by the labels of their application references. Otherwise it
    /// is by their names, and children of one name are paired by label or else in the order of their transforms.
    bool useApplicationRefs = true;
};

extern "C" {

/// Whether two documents describe the same product: its parts with their types, its instances and occurrences with
/// their transforms (within 1e-10), and what is visible. The order of children does not matter. `options` may be null.
///
/// The differences are reported to the listing window, the host log and the options' file. Missing structure, a
/// structure that contains itself and one that is more than 1,000 levels deep count as differences; nothing is raised.
/// A shared part is reported wherever it is placed, but a shared sub-assembly no more than 1,000 times.
///
/// Children that cannot be paired are counted but NOT compared, so true does not vouch for them or for what lies below
/// them. By label, these are all but the last of a repeated label, occurrences and unloaded objects without a label,
/// and those that match only by name; by name, those without a name. List entries that lead nowhere are not compared
/// either.
KQDRAVO_API bool DRAVO_compare_product_structure(dravo60::DocumentBase* document1, dravo60::DocumentBase* document2,
                                                 const DRAVO_compare_options_s* options);
}
