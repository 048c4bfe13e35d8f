/*
 * Builds small DRAVO documents as text and gives tests one fixture for asking representations
 * about their bodies. The free functions nest: zj and compound wrap content made by one another or
 * by userValue, and inParts and bodyAt make locations that lead into "parts.z_t". The fixture
 * writes that file before a test body runs; loadPart then loads a document around the content, and
 * ask, bodyNames and give work on representations of it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dravo60/dravo60.h"
#include "kqdravo/kqdravo.h"
#include "kqhost/settings.h"
#include "testing/geometry.h"
#include "testing/module.h"

namespace kqtest {

using KQR::Dravo::ZJBodyInput;
using KQR::Dravo::ZJBodyOutput;
using Names = std::vector<std::string>;

/// A "ZJ" representation; without a location when that is empty.
inline std::string zj(const std::string& id, const std::string& location, const std::string& content = "",
                      const std::string& element = "Representation") {
    // Nothing is escaped here, so a location may hold the single quotes that bodyAt writes, but no
    // double quote.
    const std::string attribute = location.empty() ? "" : " location=\"" + location + "\"";
    return "<" + element + " id=\"" + id + "\" format=\"ZJ\"" + attribute + ">" + content + "</" + element + ">";
}

inline std::string compound(const std::string& id, const std::string& location, const std::string& content = "") {
    return zj(id, location, content, "CompoundRep");
}

inline std::string userValue(const std::string& title, const std::string& value) {
    return "<UserData><UserValue title=\"" + title + "\" value=\"" + value + "\"/></UserData>";
}

/// A path into "parts.z_t".
inline std::string inParts(const std::string& path) { return "parts.z_t#DRAVO(ZJ-doc/" + path + ")"; }
inline std::string bodyAt(int index) { return inParts("body[@index='" + std::to_string(index) + "']"); }

// The tag itself becomes the pointer value, so the result must never be dereferenced. It fits the
// lists that give takes.
inline void* asData(int kernelTag) { return reinterpret_cast<void*>(std::intptr_t{kernelTag}); }

/// Has `looseBodies` in "parts.z_t".
class RepresentationTest : protected FreshHost, public ModuleTest {
protected:
    RepresentationTest() { folder.write("parts.z_t", looseBodies); }
    // Settings that a test changed are reset here, so they do not carry over into the next one.
    ~RepresentationTest() override { KQR::Settings::reset(); }

    /// Loads a document of one part that holds `content`, with `others` beside its product.
    dravo60::Document* loadPart(const std::string& content, const std::string& author = "Korvane",
                                const std::string& others = "") {
        return load("<ProductDef><ProductRevisionView>" + content + "</ProductRevisionView></ProductDef>" + others,
                    "author=\"" + author + "\"");
    }

    dravo60::Representation* rep(const std::string& id = "rep") const { return byId<dravo60::Representation>(id); }

    static ZJBodyOutput ask(dravo60::Representation* representation, const ZJBodyInput& input = {}) {
        ZJBodyOutput output;
        const bool answer = DRAVO_representation_zj_ask_bodies(representation, &input, &output);
        // The answer must be true exactly when bodies came back; each test that asks through this
        // method checks that too.
        EXPECT_EQ(answer, !output.bodies.empty());
        return output;
    }

    Names bodyNames(const std::string& id = "rep") const { return kernelNames(ask(rep(id)).bodies); }

    void give(const std::string& id, const std::vector<void*>& data, const char* format = "ZJ") const {
        DRAVO_representation_set_external_ref(rep(id), data.data(), static_cast<int>(data.size()), format);
    }

    /// A kernel body that no file and no solid has.
    static int makeBody(const std::string& name) {
        // Only the first entry received is returned, so the text describes a single body.
        return KQR::Model::receiveParts("T\nbody b name=" + name + "\nface 1\nend")[0];
    }
};

}  // namespace kqtest
