#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kqhost/assembly.h"
#include "kqhost/attribute.h"
#include "kqhost/curve.h"
#include "kqhost/export.h"
#include "kqhost/feature.h"
#include "kqhost/tag.h"

/// How a program fills and inspects the host's model. The module has no business here.
namespace KQR::Model {

/// Forgets every object, kernel entity, mode and undo step. Tags are then given out from the start again.
KQHOST_API void reset();

enum class LoadState { Unloaded, Partial, Full };

/// Runs when the host loads a part fully. It may fill the part or raise a host error; false fails the load.
using PartLoader = std::function<bool(tag_t part)>;

/// Makes a part known under a full path, or under any name in data-manager mode. No other file loads as a part.
KQHOST_API tag_t createPart(std::string_view fileName, LoadState state = LoadState::Full, PartLoader loader = {});
KQHOST_API LoadState loadStateOf(tag_t part);

/// How many of the part's units make one of the kernel's. It is 1 at first.
KQHOST_API void setUnitScale(tag_t part, double scale);

struct Component {
    tag_t instance;
    tag_t partOccurrence;
};

/// Places `child` in `assembly`, with an occurrence of every component that `child` has by now: build from the bottom.
KQHOST_API Component addComponent(tag_t assembly, tag_t child);

/// The top of the part's tree of part occurrences, which shows the part itself.
KQHOST_API tag_t rootOccurrenceOf(tag_t part);
KQHOST_API std::vector<tag_t> childrenOf(tag_t partOccurrence);

/// The occurrence of `prototype`, an object of the part that `partOccurrence` shows.
KQHOST_API tag_t addOccurrence(tag_t partOccurrence, tag_t prototype);

/// A solid body that owns `kernelBody`, with a solid for each face, edge and vertex (see ES_ask_solid_of_tarvex_tag).
/// The bodies of a part are numbered from 1.
KQHOST_API tag_t addSolid(tag_t part, int kernelBody);

KQHOST_API tag_t addFeature(tag_t part, std::string name, std::vector<tag_t> solids = {});

KQHOST_API tag_t addGroup(tag_t part);
KQHOST_API tag_t addArrangement(tag_t assembly, std::string name, std::vector<tag_t> partOccurrences);
KQHOST_API tag_t addConstraint(tag_t assembly, const std::string& migrationId);

struct DatumSystem {
    tag_t feature;
    tag_t entity;
    DATUM_CSYS_components_t components;
};

KQHOST_API DatumSystem addDatumSystem(tag_t part, std::string name);

struct Line {
    EVC_position_t start;
    EVC_position_t end;
};

/// Starts on `xAxis` and turns towards `yAxis`, which are unit vectors at right angles.
struct Arc {
    EVC_position_t centre;
    double radius;
    double sweep;  ///< In radians.
    EVC_position_t xAxis{1, 0, 0};
    EVC_position_t yAxis{0, 1, 0};
};

KQHOST_API tag_t addLine(tag_t part, const Line& line);
KQHOST_API tag_t addArc(tag_t part, const Arc& arc);
KQHOST_API EVC_position_t positionOf(tag_t point);

/// The type under which `geometry` was added to the construction-geometry table (kqhost/migration.h), if it was.
KQHOST_API std::string geometryTypeOf(tag_t geometry);

/// Deletes an object that was added to a part: an instance with its occurrences, a part occurrence with its tree. A
/// solid leaves its kernel entity behind.
KQHOST_API void remove(tag_t object);

KQHOST_API void setAttribute(tag_t object, const UString& title, Attr::Attr attribute);

KQHOST_API void markPromoted(tag_t partOccurrence);
KQHOST_API void markMigrated(tag_t body);
KQHOST_API void setMigratedTitle(const std::string& oldName, std::string title);

/// What the data manager and the visualisation format call an instance. Any of these may be empty.
struct InstanceIdentity {
    std::string cloneStableThread{};
    std::string instanceThread{};
    std::string subset{};
    std::string modelElement{};
    std::string nodeName{};
};

KQHOST_API void setIdentity(tag_t instance, const InstanceIdentity& identity);

/// What the visualisation format calls a part, and an object in one.
KQHOST_API void setNodeName(tag_t part, const std::string& nodeName);
KQHOST_API void setVisualisationId(tag_t object, const std::string& kind, int id);

using ThreadPaths = std::map<std::vector<std::string>, ThreadKind>;

/// The thread paths that led to no loaded component of the part when they were last followed.
KQHOST_API ThreadPaths unresolvedThreadsOf(tag_t part);

/// The part that the user works in, where that is not the work part. NULL_TAG makes the two the same again.
KQHOST_API void setActiveWorkPart(tag_t part);

/// Gives the part a unit of measure (kqhost/unit.h).
KQHOST_API void addUnit(tag_t part, int measure, std::uint32_t id, std::string symbol);

/// Makes the data manager answer `number` for the uid of an item or of a revision.
KQHOST_API void addItem(std::string uid, std::string number);

KQHOST_API void setDataManagerMode(bool active);
KQHOST_API void setInteropMode(bool active);
KQHOST_API void setQYAssemblyMode(bool active);
KQHOST_API bool isUpdateLocked();

struct UndoMark {
    std::size_t handlerCount;
    int firstKernelTag;
};

KQHOST_API UndoMark setUndoMark();

/// Runs the undo handlers registered since `mark`, newest first, and deletes the kernel parts made since then that no
/// solid owns. Nothing else is taken back.
KQHOST_API void undoTo(const UndoMark& mark);

/// The top-level kernel parts of a transmit stream in text format. Raises the kernel's error.
KQHOST_API std::vector<int> receiveParts(std::string_view transmitText);

/// Lets the kernel make only `count` more entities. Beyond that it raises errorOutOfMemory, whatever its error modes.
KQHOST_API void limitNewKernelEntities(int count);

/// How often WV_PART_receive has been called.
KQHOST_API std::size_t receiveCount();

/// The live kernel entities of a class (kqhost/kernel.h), oldest first.
KQHOST_API std::vector<int> kernelEntities(int entityClass);

KQHOST_API std::optional<std::array<double, 3>> colourOf(int kernelEntity);
KQHOST_API std::optional<double> translucencyOf(int kernelEntity);

}  // namespace KQR::Model
