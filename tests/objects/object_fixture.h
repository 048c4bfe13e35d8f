/*
 * Gives the object tests their shared vocabulary: an owning pointer that deletes through the
 * library call, and helpers that turn a failed check, an attribute or an object's XML into plain
 * text for comparison.
 */
#pragma once

#include <memory>

#include "dravo60/dravo60.h"
#include "kqdravo/kqdravo.h"
#include "testing/module.h"

namespace kqtest {

using dravo_api::Object;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

struct DeleteObject {
    void operator()(Object* object) const { DRAVO_object_delete(object); }
};
using OwnedObject = std::unique_ptr<Object, DeleteObject>;

inline std::string failedCheck(const std::string& expression) { return "Always condition false: " + expression; }

inline std::string attributeText(Object* object, const char* name) {
    return takeText(DRAVO_object_ask_attribute_string(object, name));
}

// The buffer stays null when the object cannot be written, and the caller then gets a marker text,
// so a failure can be compared like any other result.
inline std::string xmlOf(Object* object) {
    TEXT_s* buffer = nullptr;
    DRAVO_object_ask_xml_buffer(object, &buffer);
    std::string xml = buffer ? TEXT_ask_utf8(buffer) : "<null>";
    TEXT_free(buffer);
    return xml;
}

}  // namespace kqtest
