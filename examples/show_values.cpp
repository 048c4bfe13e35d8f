// A small host: reads the colour of a material of a document into the library's colour data, and makes a field value.

#include <iostream>
#include <memory>
#include <stdexcept>

#include "dravo60/dravo60.h"
#include "kqdravo/kqdravo.h"
#include "kqhost/error.h"

namespace {

// Without this overload an array would decay to a pointer, and the stream would print its address.
std::ostream& operator<<(std::ostream& out, const double (&rgb)[3]) {
    return out << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2];
}

void printColour(dravo60::DocumentBase* document, const char* id) {
    const dravo_api::Object* material = DRAVO_document_resolve_id(document, id);
    // Asked before the constructor runs, so ColorData is built only from an object it can read.
    if (!KQR::Dravo::ColorData::CanRead(material)) throw std::runtime_error{"no colour or material of that id"};
    const KQR::Dravo::ColorData colour{material};
    double ambient[3];
    colour.GetAmbient(ambient);
    // The three numbers are printed even when no ambient colour is set; "unset, " in front of them
    // tells the cases apart.
    std::cout << id << ": ambient " << (colour.HasAmbient() ? "" : "unset, ") << ambient << ", ";
    // The transparency, unlike the ambient colour, is fetched only when there is one.
    if (colour.HasTransparency()) {
        std::cout << "transparency " << colour.GetTransparency() << '\n';
    } else {
        std::cout << "no transparency\n";
    }
}

void printFieldValue(const char* text) {
    const auto value = std::make_unique<KQR::Dravo::FieldValue>();
    value->SetDoubleFromString(text, " ,");
    // The setter's outcome is read from the value itself: text that leaves it unset is reported as
    // an error.
    if (!value->IsSet()) throw std::runtime_error{"not a list of numbers"};
    std::cout << '"' << text << "\": " << value->GetTypeName() << " of " << value->GetLength() << ", "
              << value->ToString().utf8_str() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: show_values FILE MATERIAL_ID\n";
        return 2;
    }
    try {
        DRAVO_init_module();
        bool wasCached = false;
        const std::unique_ptr<dravo60::DocumentBase, decltype(&DRAVO_document_close)> document{
            DRAVO_document_load_with_config(argv[1], nullptr, &wasCached), DRAVO_document_close};
        // Loading can fail in two ways, with an exception or with a null document. A null pointer
        // never reaches the deleter, so nothing is closed then.
        if (!document) throw std::runtime_error{"not a document"};
        printColour(document.get(), argv[2]);
        printFieldValue("1 2.5 3");
        // Library errors are reported by their code and standard ones by their message. Both
        // handlers fall through to exit code 1, while wrong usage gives 2.
        return 0;
    } catch (const KQR::Error::Exception& error) {
        std::cerr << "Cannot read " << argv[1] << ": error " << error.askCode() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "Cannot read " << argv[1] << ": " << error.what() << '\n';
    }
    return 1;
}
