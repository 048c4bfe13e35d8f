#pragma once

#include <optional>
#include <variant>

#include "kqhost/export.h"
#include "kqhost/tag.h"
#include "kqhost/text.h"

namespace KQR::Attr {

enum class Type { String = 5, Any = 100 };

/// Says which user attribute is wanted.
struct Desc {
    UString title;
    Type type = Type::Any;
};

struct Attr {
    std::variant<int, double, UString> value;
};

/// None when the object has no attribute of that title and type, or `object` names nothing.
KQHOST_API std::optional<Attr> GetUserAttribute(tag_t object, const Desc& descriptor);

}  // namespace KQR::Attr
