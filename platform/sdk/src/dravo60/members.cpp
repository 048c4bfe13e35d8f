/*
 * Adds to the classes of this namespace the members that combine or interpret stored attributes,
 * such as a box made of centre and half widths. For an external representation, the load flag
 * decides whether its references are resolved or the kept handles are returned as they are.
 */
#include <utility>

#include "dravo60/dravo60.h"

namespace dravo60 {

using dravo_api::Array;
using dravo_api::Handle;
using dravo_api::Result;

int ProductRevisionView::IsAssembly() const {
    const ePartType type = GetType();
    // A type that is set decides alone, even against the instances present.
    return type == ePartTypeUnset ? NumberOfInstanceRefs() > 0 : type == ePartTypeAssembly;
}

int Bound::GetBound(dravo_api::BoxBound& box) const {
    dravo_api::Vector centre;
    dravo_api::Vector halfWidths;
    // The box is written only when both parts could be read; otherwise it stays as the caller left
    // it.
    if (GetCentre(centre).HasError() || GetHalfWidths(halfWidths).HasError()) return 0;
    box = {centre, halfWidths};
    return 1;
}

Result Bound::SetBound(const dravo_api::BoxBound& box) {
    Result result = SetCentre(box.GetCentre());
    // The half widths are set even if the centre failed, and the result covers both.
    result.Merge(SetHalfWidths(box.GetHalfWidths()));
    return result;
}

int ExternalRep::GetExternalRefLoad() const {
    int load = 0;
    GetAttributeValue("load", load);
    return load;
}

Result ExternalRep::SetExternalRefLoad(int load) {
    // Only zero or not zero matters, so setting 2 where 1 is stored writes nothing.
    if ((load != 0) == (GetExternalRefLoad() != 0)) return {};
    return SetAttributeValue("load", load);
}

Result ExternalRep::GetExternalRef(Array<Handle>& handles) const {
    handles = GetKeptHandles();
    return {};
}

Result ExternalRep::SetExternalRef(const Array<Handle>& handles) {
    SetKeptHandles(handles);
    return {};
}

Result ExternalRep::ResolveExternalRef(Array<Handle>& handles, dravo_api::Configuration* configuration) {
    return GetExternalRefLoad() ? ResolveKeptHandles("location", handles, configuration) : GetExternalRef(handles);
}

int ExternalRep::NumberOfHandles() const { return static_cast<int>(GetKeptHandles().size()); }

Handle ExternalRep::GetHandle(int index) const {
    const Array<Handle> handles = GetKeptHandles();
    // An index out of range, negative ones included, gives an empty handle.
    return index >= 0 && std::cmp_less(index, handles.size()) ? handles[index] : Handle{};
}

}  // namespace dravo60
