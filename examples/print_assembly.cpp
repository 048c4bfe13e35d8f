// A small host: loads an assembly, prints its tree with the kernel bodies of each part, and closes it.

#include <algorithm>
#include <iostream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "dravo60/dravo60.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/kqdravo.h"
#include "kqhost/error.h"
#include "kqhost/kernel.h"
#include "kqhost/log.h"
#include "kqhost/memory.h"

using dravo_api::Cast;
using dravo_api::Object;

namespace {

std::string nameOf(Object* object) {
    KQR::UString name;
    return DRAVO_object_ask_attribute_ustring(object, "name", &name) ? name.utf8_str() : "(unnamed)";
}

// Copies the pointers into a vector and frees the array that the library allocated, so callers
// have nothing to release.
std::vector<Object*> childrenOf(Object* object, const char* type) {
    Object** children = nullptr;
    const int count = DRAVO_object_ask_child_elements_of_type(object, type, &children);
    std::vector<Object*> list{children, children + count};
    SM_free(children);
    return list;
}

/// The objects that a reference attribute leads to, in this document or in another.
std::vector<Object*> targetsOf(Object* object, const char* attribute) {
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    DRAVO_object_resolve_attribute_for_handles(object, attribute, &records, &count);
    std::vector<Object*> targets;
    for (int index = 0; index < count; ++index) {
        // Handles of other kinds are dropped, so the result can be shorter than `count`, or empty.
        if (records[index].kind == DRAVO_handle_object) targets.push_back(static_cast<Object*>(records[index].data));
    }
    DRAVO_free_handle_array(count, records);
    return targets;
}

// Passes one output to the calls for all loadable representations and reads its bodies after the
// last.
std::vector<int> bodiesOf(Object* part) {
    const KQR::Dravo::ZJBodyInput input{.resolveExternalRefs = true, .applyMaterials = true};
    KQR::Dravo::ZJBodyOutput output;
    for (Object* representation : childrenOf(part, "Representation")) {
        if (!DRAVO_object_is_VZ_loadable(representation)) continue;
        DRAVO_representation_zj_ask_bodies(Cast<dravo60::Representation>(representation), &input, &output);
    }
    return output.bodies;
}

std::string describeBody(int body) {
    std::string name = "(unnamed)";
    PX_get_name(body, &name);
    // Asking for faces doubles as the test for a body, so failure is an expected answer here. The
    // error handler stays disabled until this function returns.
    const KQR::System::Tarvex::DisableErrorHandler quiet;
    int count = 0;
    int* faces = nullptr;
    if (WV_BODY_ask_faces(body, &count, &faces) != kernel::noError) return "kernel entity " + name;
    // Only the count is needed. One face gives "body Bolt, 1 face", six give "body Bolt, 6 faces".
    WV_MEMORY_free(faces);
    return "body " + name + ", " + std::to_string(count) + (count == 1 ? " face" : " faces");
}

/// `above` holds the assemblies on the way down to `node`, which is a part, an instance of one, or a part's document.
void printTree(Object* node, std::vector<Object*>& above, const std::string& label = "") {
    // A reference into another file can lead to its document, so the part is taken from it before
    // any comparison with `above`. A document without a part prints nothing.
    if (auto* document = Cast<dravo60::Document>(node)) node = DRAVO_document_ask_part(document);
    if (!node) return;
    // Two spaces for each assembly above: a part inside two nested assemblies is indented by four.
    const std::string indent(2 * above.size(), ' ');
    // Ends the recursion when a part is its own ancestor. Only the current path is searched, so a
    // part used twice side by side is printed in full both times.
    if (std::count(above.begin(), above.end(), node) > 0) {
        std::cout << indent << label << nameOf(node) << " (contains itself)\n";
    } else if (DRAVO_object_is(node, "Instance")) {
        const std::vector<Object*> parts = targetsOf(node, "partRef");
        // An instance that leads to another instance is refused too. Instances are not put in
        // `above`, so a loop made only of them would escape the check for ancestors.
        if (parts.empty() || DRAVO_object_is(parts[0], "Instance")) {
            std::cout << indent << nameOf(node) << ": (no part)\n";
        } else {
            // The instance's name becomes a label on the part's line, as in "Wheel:1: Wheel".
            // Nothing is pushed, so the instance adds no level of indentation.
            printTree(parts[0], above, nameOf(node) + ": ");
        }
    } else {
        std::cout << indent << label << nameOf(node) << '\n';
        for (const int body : bodiesOf(node)) std::cout << indent << "  - " << describeBody(body) << '\n';
        // Pushed only while the children are printed, so `above` is again as the caller left it on
        // return.
        above.push_back(node);
        for (Object* instance : targetsOf(node, "instanceRefs")) printTree(instance, above);
        above.pop_back();
    }
}

void printProducts(Object* document) {
    // Can be shared by all the top-level calls, because printTree removes what it adds.
    std::vector<Object*> above;
    for (Object* product : childrenOf(document, "ProductDef")) {
        for (Object* graph : childrenOf(product, "InstanceGraph")) {
            for (Object* root : targetsOf(graph, "rootRefs")) printTree(root, above);
        }
        for (Object* part : childrenOf(product, "ProductRevisionView")) printTree(part, above);
    }
}

/// Keeps what the library logs while it lives.
class HeldBackLog {
public:
    HeldBackLog() {
        // The sink holds `this`, which is why copying is deleted and why the destructor replaces
        // the sink before the text goes away.
        KQR::System::SetLogSink([this](KQR::System::LogChannel, std::string_view text) { text_ += text; });
    }
    HeldBackLog(const HeldBackLog&) = delete;
    HeldBackLog& operator=(const HeldBackLog&) = delete;
    ~HeldBackLog() { KQR::System::SetLogSink({}); }

    const std::string& text() const { return text_; }

    // Takes the rest of the first line with the marker, without trailing blanks: "SDK Error: no
    // such file  " gives "no such file". Without a match the fallback is returned.
    std::string firstErrorOr(const char* fallback) const {
        std::smatch match;
        return std::regex_search(text_, match, std::regex{"SDK Error: (.*\\S)"}) ? match.str(1) : fallback;
    }

private:
    std::string text_;
};

/// Throws the reason when there is no document.
dravo60::DocumentBase* load(const char* path) {
    const auto file = dravo_api::Pointer::FromPath(path);
    // Naming the format allows it, so that a transmit file is imported.
    dravo_api::Configuration configuration;
    configuration.Set("format", file.GetFormat());
    // Declared outside the try block so that the handler can still read what was logged.
    const HeldBackLog log;
    try {
        bool wasCached = false;
        dravo60::DocumentBase* document = DRAVO_document_load_with_config(file.GetString(), &configuration, &wasCached);
        // Goes to the error stream, which keeps standard output for the tree alone.
        std::cerr << log.text();
        return document;
    } catch (const KQR::Error::Exception&) {
        // Turns the library's exception into a standard one carrying the logged reason, since main
        // catches only std::exception.
        throw std::runtime_error{log.firstErrorOr("not a document or a transmit file")};
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: print_assembly FILE\n";
        return 2;
    }
    try {
        DRAVO_init_module();
        // The close function is the deleter, so the document is also closed when printing throws.
        // The tree's object pointers are used only before that.
        const std::unique_ptr<dravo60::DocumentBase, decltype(&DRAVO_document_close)> document{load(argv[1]),
                                                                                               DRAVO_document_close};
        printProducts(document.get());
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "Cannot read " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
}
