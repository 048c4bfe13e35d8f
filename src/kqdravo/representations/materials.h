#pragma once

namespace dravo60 {
class Representation;
}

namespace KQR::Dravo {

/// Colours, for each locator of each of its entity materials, the first face that it leads to in a file that is loaded.
void ApplyEntityMaterials(const dravo60::Representation& representation);

}  // namespace KQR::Dravo
