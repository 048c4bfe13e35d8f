/*
 * Reads the mass properties attached to an object into a plain host record. FindMassProperties
 * finds the element, and FillMassProperties copies its units and then each property, using the
 * readProperty overload for a number or for a vector. A property that is absent comes out with
 * isSet false, so callers test that flag before they use a value.
 */
#include "objects/kqdravo_mass_properties.h"

#include <algorithm>
#include <iterator>

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

DRAVO_scalar_property_s readProperty(const dravo60::ScalarMassProperty* element) {
    if (!element) return {};
    // The error is kept even when the content can't be read and isSet ends up false.
    DRAVO_scalar_property_s property{.error = element->GetError()};
    property.isSet = element->GetContent(property.value).Ok();
    return property;
}

DRAVO_vector_property_s readProperty(const dravo60::VectorMassProperty* element) {
    if (!element) return {};
    DRAVO_vector_property_s property{.error = element->GetError()};
    dravo_api::Array<double> numbers;
    element->GetContent(numbers);
    // The record has a fixed number of places. A longer array is left out whole instead of being
    // cut short, and a shorter one leaves the remaining places at zero.
    property.isSet = !numbers.empty() && numbers.size() <= std::size(property.value);
    if (property.isSet) std::ranges::copy(numbers, property.value);
    return property;
}

}  // namespace

const dravo60::MassProperties* FindMassProperties(dravo_api::Object* object) {
    if (!object) return nullptr;
    return dravo_api::Cast<dravo60::MassProperties>(DRAVO_object_ask_first_child_of_type(object, "MassProperties"));
}

void FillMassProperties(const dravo60::MassProperties& properties, DRAVO_mass_properties_s& record) {
    // These members are assigned even when their element is missing, so nothing from an earlier
    // use of the record remains in them.
    record.units = dravo_to_ustring(properties.GetUnits().ToString());
    record.length = readProperty(properties.GetLength());
    record.area = readProperty(properties.GetArea());
    record.volume = readProperty(properties.GetVolume());
    record.density = readProperty(properties.GetDensity());
    record.mass = readProperty(properties.GetMass());
    record.centreOfMass = readProperty(properties.GetCentreOfMass());
    record.momentsOfInertia = readProperty(properties.GetMomentsOfInertia());
    record.productsOfInertia = readProperty(properties.GetProductsOfInertia());
}

}  // namespace KQR::Dravo
