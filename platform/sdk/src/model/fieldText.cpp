/*
 * Counts the values in a field's text by parsing it as the field's type, and builds the failures
 * for unset and unknown attributes.
 */
#include "model/fieldText.h"

#include "base/numbers.h"

namespace dravo_api::detail {
namespace {

template <class T>
std::optional<std::size_t> countWith(Parser<T> parse, const FieldInfo& field, std::string_view text) {
    // A single value counts 1 if it parses. An array counts its entries, so "1 2 3" of integers
    // gives 3, and text the list parser rejects gives none.
    if (!field.IsArray()) return parse(text) ? std::optional<std::size_t>{1} : std::nullopt;
    const auto list = parseList(text, parse);
    return list ? std::optional{list->size()} : std::nullopt;
}

}  // namespace

std::optional<std::size_t> countValues(const FieldInfo& field, std::string_view text) {
    switch (field.GetClass()) {
        case dravoClassLogical: return countWith(parseLogical, field, text);
        case dravoClassInteger: return countWith(parseInt, field, text);
        case dravoClassDouble: return countWith(parseReal, field, text);
        // Other types are not parsed, so their text cannot be malformed here.
        default: return 1;
    }
}

Result notSet(std::string_view name) { return Result{ErrorCodeFailed, concat(name, " is not set")}; }

Result noSuchAttribute(const ClassDescriptor& type, std::string_view name) {
    return Result{ErrorCodeFailed, concat(type.GetName().View(), " has no attribute ", name)};
}

}  // namespace dravo_api::detail
