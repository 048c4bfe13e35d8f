#pragma once

#include "kqdravo/field_value.h"
#include "values/Dravo_FieldValueImpl.h"

namespace KQR::Dravo {

/// What `value` holds, or null when that is no Impl.
template <class Impl>
const Impl* As(const FieldValue& value) {
    const FieldValueImpl* held = value.GetImpl();
    return held && held->GetKind() == Impl::kind ? static_cast<const Impl*>(held) : nullptr;
}

}  // namespace KQR::Dravo
