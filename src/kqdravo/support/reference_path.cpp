#include "support/reference_path.h"

#include <string_view>

namespace KQR::Dravo {

using dravo_api::Array;
using dravo_api::String;

void SplitControlString(const String& path, Array<String>& components) {
    const std::string_view text = path.View();
    std::size_t start = 0;
    std::size_t found = text.find_first_of("/[");
    while (found != std::string_view::npos) {
        if (text[found] == '[') {
            found = text.find_first_of("/[", text.find(']', found));
        } else {
            components.emplace_back(text.substr(start, found - start));
            start = found + 1;
            found = text.find_first_of("/[", start);
        }
    }
    components.emplace_back(text.substr(start));
}

bool hasOpenBracket(const String& component) {
    const std::size_t last = component.View().find_last_of("[]");
    return last != std::string_view::npos && component.View()[last] == '[';
}

bool ParseControlStringComponent(const String& component, String& name, Array<String>& keys, Array<String>& values) {
    if (hasOpenBracket(component)) return false;
    const Array<String> pieces = component.Split("[]");
    bool found = false;
    for (std::size_t index = 1; index < pieces.size(); ++index) {
        if (!pieces[index].View().starts_with('@')) continue;
        const Array<String> words = pieces[index].Split("='");
        if (words.size() != 2 && words.size() != 3) continue;
        keys.emplace_back(words[0].View().substr(1));
        values.push_back(words.size() == 2 ? words[1] : words[1] + "=" + words[2]);
        found = true;
    }
    if (found) name = pieces.front();
    return found;
}

std::optional<KeyedComponent> parseKeyedComponent(const String& component) {
    String name;
    Array<String> keys;
    Array<String> values;
    if (!ParseControlStringComponent(component, name, keys, values)) return std::nullopt;
    return KeyedComponent{name, keys.front(), values.front()};
}

}  // namespace KQR::Dravo
