#pragma once

#include <string>
#include <vector>

#include "kqhost/entity.h"
#include "kqhost/kernel.h"
#include "kqhost/model.h"
#include "kqhost/part.h"
#include "testing/temporary_folder.h"

namespace kqtest {

/// Three loose bodies; "Pins" has two pieces, so a load answers four.
constexpr const char* looseBodies = R"(T
attribute finish string
attribute passes integer
attribute roughness real
body plate name=Plate box=0,0,0,4,2,1
  face 0 name=bottom @passes=0 @roughness=0
  face 17 name=top @finish=ground @passes=3 @roughness=0.8
  face 18 name="left side" @finish=rough @finish=ground
  edge 17 name=rim
  vertex 5 name=corner
body foil name=Foil type=sheet
  face 17 name=skin
body pins name=Pins
  face 1 name=first
  piece
  face 2 name=second
end
)";

/// An assembly "Cart" of a body "Frame" and two instances of an assembly "Axle", which holds two of the body "Wheel".
constexpr const char* cartAssembly = R"(T
body frame name=Frame box=0,0,0,4,2,1
  face 1 name=deck
body wheel name=Wheel box=-1,0,-1,1,0,1
  face 1 name=tread
assembly axle name=Axle
  instance wheel name=Left
  instance wheel name=Right transform=1,0,0,0,0,1,0,2,0,0,1,0,0,0,0,1
assembly cart name=Cart
  instance frame
  instance axle name=Rear
  instance axle name=Front transform=1,0,0,4,0,1,0,0,0,0,1,0,0,0,0,1
end
)";

/// The names of kernel entities; "<dead>" for a tag that names nothing.
template <class Tags>
std::vector<std::string> kernelNames(const Tags& tags) {
    std::vector<std::string> names;
    for (const auto tag : tags) {
        std::string& name = names.emplace_back("<dead>");
        if (WV_ENTITY_is(static_cast<int>(tag))) PX_get_name(static_cast<int>(tag), &name);
    }
    return names;
}

/// The names of all live kernel entities of a class, oldest first.
inline std::vector<std::string> liveKernelNames(int entityClass = kernel::bodyClass) {
    return kernelNames(KQR::Model::kernelEntities(entityClass));
}

/// Empties the host's model and kernel when it is made and when it dies.
struct FreshHost {
    FreshHost() { KQR::Model::reset(); }
    FreshHost(const FreshHost&) = delete;
    FreshHost& operator=(const FreshHost&) = delete;
    ~FreshHost() { KQR::Model::reset(); }
};

/// A host whose work part "gearbox.prt" holds one occurrence of "gear.prt". The gear has a feature, and the solid
/// body "Gear" with the faces 7 ("flank") and 8 ("bore") and the edge 9 ("tip").
struct Gearbox : FreshHost {
    /// Both parts get a file in `folder`.
    explicit Gearbox(const TemporaryFolder& folder)
        : assembly{KQR::Model::createPart(folder.write("gearbox.prt", ""))},
          gear{KQR::Model::createPart(folder.write("gear.prt", ""))} {
        CONTEXT_set_work_part_quiet(assembly);
        CONTEXT_set_root_part_quiet(assembly);
    }

    const tag_t assembly;
    const tag_t gear;
    const int kernelBody = KQR::Model::receiveParts(
        "T\nbody gear name=Gear\nface 7 name=flank\nface 8 name=bore\nedge 9 name=tip\nend")[0];
    const int kernelFace = KQR::Model::kernelEntities(kernel::faceClass)[0];
    const int kernelEdge = KQR::Model::kernelEntities(kernel::edgeClass)[0];

    const tag_t body = KQR::Model::addSolid(gear, kernelBody);
    const tag_t face = ES_ask_solid_of_tarvex_tag(kernelFace);
    const tag_t edge = ES_ask_solid_of_tarvex_tag(kernelEdge);
    const tag_t feature = KQR::Model::addFeature(gear, "Teeth", {body});

    const tag_t gearOccurrence = KQR::Model::addComponent(assembly, gear).partOccurrence;
    const tag_t faceOccurrence = KQR::Model::addOccurrence(gearOccurrence, face);
    const tag_t featureOccurrence = KQR::Model::addOccurrence(gearOccurrence, feature);
};

}  // namespace kqtest
