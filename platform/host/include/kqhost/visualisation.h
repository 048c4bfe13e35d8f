#pragma once

#include <string_view>

#include "kqhost/export.h"
#include "kqhost/tag.h"

// What the host's objects are called in the visualisation format. Each lookup answers NULL_TAG or null for a name that
// it does not know, and may answer the tag of an object that has been deleted since.

/// The class of the objects that only collect others.
KQHOST_API extern const KQR::OM::ClassId SET_setClassId;

/// An instance by its model element within a subset, or by its instance thread within a clone-stable thread. With an
/// empty `scope`, by any one of its model element and its two threads.
KQHOST_API tag_t QnFindInNGIDMap(std::string_view scope, std::string_view id);

/// An instance by its node name, as an NGID text gives it.
KQHOST_API tag_t QnFindQNNameInNGIDMap(std::string_view nodeName);

namespace KQR::Part {

/// Knows the objects of one part by kind and number.
class KQHOST_API QnReferenceManager {
public:
    /// The kind is what follows the last ':' of `key`, or all of it.
    virtual OM::TaggedObject* LookupVzObjectFromQnRef(std::string_view key, int id) const = 0;

protected:
    virtual ~QnReferenceManager() = default;
};

KQHOST_API const QnReferenceManager* FindQnRefMgrOfPart(tag_t part);
KQHOST_API const QnReferenceManager* FindQnRefMgrFromVisNodeName(std::string_view nodeName);

/// Asks the manager of the longest node name that `key` starts with, as in "node:body:face".
KQHOST_API OM::TaggedObject* LookupVzObjectFromQnRef(std::string_view key, int id);

namespace ForeignQn::DravoUtils {

/// An instance by its node name, as a reference path gives it.
inline tag_t QnFindInQNPropNameNodeNameMap(std::string_view nodeName) { return QnFindQNNameInNGIDMap(nodeName); }

}  // namespace ForeignQn::DravoUtils
}  // namespace KQR::Part
