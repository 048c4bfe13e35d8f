#pragma once

#include "dravo_api/Object.h"

namespace KQR::Dravo {

/// While it lives, the VZTag adapter knows the part that the context of `object` names, if its location names none.
class NGIDPartInfoScope {
public:
    explicit NGIDPartInfoScope(dravo_api::Object& object);
    NGIDPartInfoScope(const NGIDPartInfoScope&) = delete;
    NGIDPartInfoScope& operator=(const NGIDPartInfoScope&) = delete;
    ~NGIDPartInfoScope();
};

}  // namespace KQR::Dravo
