#pragma once

#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "kqhost/migration.h"
#include "testing/geometry.h"

namespace kqtest {

/// A host in data-manager mode, with a migrated assembly as its work part and root part. In brackets, the labels:
///
///     pump/A (item P-1, revision A)
///     +- flange/A [FL]
///     |  +- bolt/A [B1]
///     |  +- bolt/A [B2]
///     +- bolt/A [B3], which the pump has cut and promoted
///
/// It needs no files and no test framework.
class MigratedAssembly : FreshHost {
    std::map<tag_t, std::string> names_{{NULL_TAG, "0"}};

public:
    /// Starts a reference into the pump.
    static constexpr const char* pumpLevels = "#DRAVO(ZW-doc/Eng/item=P-1/rev=A/VZMGPRT-doc";

    MigratedAssembly() {
        KQR::Model::setDataManagerMode(true);
        CONTEXT_set_work_part_quiet(pump);
        CONTEXT_set_root_part_quiet(pump);
        fillBolt();
        assemble();
        fillPump();
    }

    /// Each object has a name, given where it is made.
    std::string nameOf(tag_t tag) const { return names_.contains(tag) ? names_.at(tag) : "unnamed"; }

    tag_t tagOf(const std::string& name) const {
        for (const auto& [tag, candidate] : names_) {
            if (candidate == name) return tag;
        }
        return NULL_TAG;
    }

    tag_t named(const std::string& name, tag_t tag) {
        names_[tag] = name;
        return tag;
    }

    static tag_t withText(tag_t object, const char* title, const char* text) {
        KQR::Model::setAttribute(object, title, {KQR::UString{text}});
        return object;
    }

    static tag_t asGeometry(tag_t object, const char* label) {
        KQDRAVO_CGEOM_init()->add(object, label, "Wireframe");
        return object;
    }

    /// A migrated body with the face 7, whose kernel names are `name` and `name` + "Face".
    tag_t addBody(tag_t part, const std::string& name) {
        const tag_t body = addNativeBody(part, name);
        KQR::Model::markMigrated(body);
        return body;
    }

    const tag_t bolt = named("bolt", KQR::Model::createPart("bolt/A"));
    const tag_t flange = named("flange", KQR::Model::createPart("flange/A"));
    const tag_t pump = named("pump", KQR::Model::createPart("pump/A"));

private:
    static constexpr const char* labelTitle = "KQII_IOP_BEXA_LABEL";

    tag_t addNativeBody(tag_t part, const std::string& name) {
        const int body = KQR::Model::receiveParts("T\nbody b name=" + name + "\nface 7 name=" + name + "Face\nend")[0];
        const tag_t solid = named(name, KQR::Model::addSolid(part, body));
        named(name + "Face", ES_ask_solid_of_tarvex_tag(KQR::Model::kernelEntities(kernel::faceClass).back()));
        return solid;
    }

    /// Its unit is a thousandth of the kernel's.
    void fillBolt() {
        using namespace KQR::Model;
        setUnitScale(bolt, 1000);
        addBody(bolt, "Shank");
        withText(addBody(bolt, "Blank"), "KQII_FLAT_BREP_LABEL", "1");
        addNativeBody(bolt, "Washer");
        asGeometry(named("axis", addLine(bolt, {{0, 0, 0}, {0, 0, 2}})), "L1");
        asGeometry(named("rim", addArc(bolt, {{0, 0, 2}, 5, std::numbers::pi})), "A1");

        withText(named("thread", addFeature(bolt, "Thread")), "KQII_MIG_BEXA_FEAT_ID", "F1");
        withText(named("chamfer", addFeature(bolt, "Chamfer")), "KQII_MIG_BEXA_FEAT_ID", "F1");
        setAttribute(tagOf("thread"), "Pitch", {1.5});

        const DatumSystem system = addDatumSystem(bolt, "Seat");
        withText(named("seatFeature", system.feature), "KQII_MIG_BEXA_FEAT_ID", "F2");
        asGeometry(named("seat", system.entity), "CS1");
        const char* componentNames[] = {"origin", "xy", "yz", "zx", "x", "y", "z"};
        for (std::size_t i = 0; i < system.components.size(); ++i) named(componentNames[i], system.components[i]);

        setNodeName(bolt, "bolt");
        setVisualisationId(tagOf("ShankFace"), "face", 7);
        setVisualisationId(named("fasteners", addGroup(bolt)), "group", 1);
    }

    /// The instance of label L has the threads "cs-L" and "th-L", the model element "me-L" in the subset "all", and
    /// the node "node-L". It is named "L instance", and its occurrence in the pump "L".
    KQR::Model::Component place(tag_t assembly, tag_t child, const std::string& label) {
        const KQR::Model::Component component = KQR::Model::addComponent(assembly, child);
        withText(named(label + " instance", component.instance), labelTitle, label.c_str());
        KQR::Model::setIdentity(component.instance,
                                {"cs-" + label, "th-" + label, "all", "me-" + label, "node-" + label});
        return component;
    }

    void assemble() {
        named("B1 in flange", place(flange, bolt, "B1").partOccurrence);
        named("B2 in flange", place(flange, bolt, "B2").partOccurrence);
        const tag_t flangeOccurrence = place(pump, flange, "FL").partOccurrence;
        const std::vector<tag_t> bolts = KQR::Model::childrenOf(flangeOccurrence);
        const tag_t looseBolt = place(pump, bolt, "B3").partOccurrence;
        const std::pair<const char*, tag_t> occurrences[] = {
            {"FL", flangeOccurrence}, {"B1", bolts[0]}, {"B2", bolts[1]}, {"B3", looseBolt}};
        for (const auto& [label, occurrence] : occurrences) withText(named(label, occurrence), labelTitle, label);
    }

    void fillPump() {
        using namespace KQR::Model;
        withText(pump, "KQII_DATA_MIG_ITEM_ID", "P-1");
        withText(pump, "KQII_DATA_MIG_ITEM_VERSION_ID", "A");
        withText(pump, "Material", "bronze");
        setMigratedTitle("MATL", "Material");

        addBody(pump, "Housing");
        withText(addBody(pump, "Cut"), labelTitle, "B3");
        markPromoted(tagOf("B3"));
        asGeometry(named("promotedAxis", addLine(pump, {{1, 0, 0}, {1, 0, 1}})), "L1");

        named("open", addArrangement(pump, "Open", {rootOccurrenceOf(pump)}));
        named("stripped", addArrangement(pump, "Stripped", {tagOf("FL"), tagOf("B3")}));
        withText(named("inlet", addGroup(pump)), "KQII_DATA_MIG_ENT_ID", "G1");
        withText(named("outlet", addGroup(pump)), "KQII_DATA_MIG_ENT_ID", "G2");
        named("mate", addConstraint(pump, "C1"));
        named("boltCircle", addConstraint(flange, "C2"));
    }
};

}  // namespace kqtest
