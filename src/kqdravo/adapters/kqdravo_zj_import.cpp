/*
 * Loads a file's kernel parts through the adapter's own load operation and builds a product
 * document that mirrors them. A body becomes a part view whose representation holds handles to the
 * body's pieces, and an assembly becomes an instance graph whose instances refer to part views.
 * Views are remembered by kernel part, so repeated placements share one. Compound bodies are left
 * out with a warning. The context keeps its hold on the kernel parts until the document is
 * complete, and releases them last.
 */
#include <memory>
#include <optional>
#include <unordered_map>

#include "adapters/handle_records.h"
#include "dravo60/dravo60.h"
#include "dravo_api/URIResolver.h"
#include "kqdravo/adapters.h"
#include "support/guards.h"
#include "support/kernel.h"
#include "support/text.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

constexpr int errorCompoundBody = 523;

// Whatever is not a body counts as an assembly here, so other kernel classes must be sorted out
// beforehand. A compound body would come out as Unset, but the callers below turn it away first.
const dravo60::ePartType& partTypeOf(int part) {
    if (kernelClassOf(part) != kernel::bodyClass) return dravo60::ePartTypeAssembly;
    switch (kernelValue(WV_BODY_ask_type, part)) {
        case kernel::solidBody: return dravo60::ePartTypeSolid;
        case kernel::sheetBody: return dravo60::ePartTypeSheet;
        case kernel::minimalBody: return dravo60::ePartTypeMinimal;
        case kernel::wireBody: return dravo60::ePartTypeWire;
        case kernel::generalBody: return dravo60::ePartTypeGeneral;
        default: return dravo60::ePartTypeUnset;
    }
}

// The class test comes first because the body type may be asked of bodies alone.
bool isCompoundBody(int part) {
    return kernelClassOf(part) == kernel::bodyClass && kernelValue(WV_BODY_ask_type, part) == kernel::compoundBody;
}

Error CompoundBodyError(int body) {
    String message = "Unnamed Tarvex body is of type WV_BODY_type_compound_c and has not been loaded.";
    if (const auto name = kernelNameOf(body)) {
        message =
            String::Format("Tarvex body with name \"%s\" is of type WV_BODY_type_compound_c and has not been loaded.",
                           printable(*name).c_str());
    }
    return Error{errorCompoundBody, message, SeverityWarning};
}

String nameOr(int entity, const String& fallback) {
    const auto name = kernelNameOf(entity);
    return name ? String{*name} : fallback;
}

// The kernel gives two corners, while BoxBound takes a centre and half lengths: low 2 and high 6
// on an axis become centre 4 and half 2. When the kernel finds no box, the view simply gets no
// bound.
std::optional<BoxBound> boundOf(int part) {
    const MildErrorsIgnored mildErrorsIgnored;
    WV_BOX_t box{};
    if (WV_TOPOL_find_box(part, &box) != kernel::noError) return std::nullopt;
    const auto centre = [&](int axis) { return (box.low[axis] + box.high[axis]) / 2; };
    const auto half = [&](int axis) { return (box.high[axis] - box.low[axis]) / 2; };
    return BoxBound{{centre(0), centre(1), centre(2)}, {half(0), half(1), half(2)}};
}

// Translation sits in the last column, and any other entry than zero in the first three places of
// the bottom row makes the matrix general. "rotates" means that the upper 3x3 block differs from
// the identity at all, so a mirror or a stretch sets it too. Comparisons are exact, without a
// tolerance. An identity block with last column 5, 0, 0 and a corner of 1 is a translation.
const dravo60::eTransformationType& transformationTypeOf(const double (&m)[4][4]) {
    bool rotates = false;
    bool translates = false;
    for (int row = 0; row < 3; ++row) {
        if (m[3][row] != 0) return dravo60::eTransformationTypeGeneral;
        translates |= m[row][3] != 0;
        for (int column = 0; column < 3; ++column) rotates |= m[row][column] != (row == column ? 1 : 0);
    }
    // Just m[3][3] can still differ from the identity here. It divides the coordinates, so 0.5
    // doubles all sizes. An exact identity also ends on this line.
    if (!rotates && !translates) return dravo60::eTransformationTypeScale;
    if (m[3][3] != 1 || (rotates && translates)) return dravo60::eTransformationTypeGeneral;
    return translates ? dravo60::eTransformationTypeTranslate : dravo60::eTransformationTypeGeneral3;
}

void BuildTransform(int kernelTransform, dravo60::Transform& transform) {
    const WV_TRANSF_sf_t data = kernelValue(WV_TRANSF_ask, kernelTransform);
    transform.SetType(transformationTypeOf(data.matrix));
    Transf content;
    content.FromMatrix4x4(data.matrix);
    transform.SetContent(content);
}

/// Makes the document of one file's kernel parts. The only errors that it adds are warnings.
class ZJImportContext {
public:
    ZJImportContext(Pointer file, std::vector<int> parts, Result& result)
        : pointer_{std::move(file)}, parts_{std::move(parts)}, result_{result} {
        // size() is read before the insertion, so numbering starts at 0 and a body met twice keeps
        // its first number. The numbers are given before any body is split, and so count the
        // bodies as they were loaded.
        for (const int body : CollectBodies(parts_)) bodyIndexes_.emplace(body, static_cast<int>(bodyIndexes_.size()));
    }

    std::unique_ptr<dravo60::Document> BuildImportDocument() {
        auto document = std::make_unique<dravo60::Document>();
        document->SetAuthor("KQR ZJ Adapter");
        dravo60::ProductDef& product = *document->AddProductDef();
        product.SetRevision(1.0);
        product.SetName(pointer_.GetFile());
        for (const int part : parts_) addTopLevelPart(part, product);
        resolver_->RegisterObject(Handle{document.get()}, pointer_);

        // No representation leads to the assemblies and the compound bodies, so closing the document would leave them.
        deleteKernelParts(parts_, isCompoundBody);
        // Must stay after everything that can throw, since until here owned_ still answers for the
        // parts.
        owned_.release();
        return document;
    }

private:
    using Graph = dravo60::InstanceGraph;
    using View = dravo60::ProductRevisionView;

    // A part that is neither a body nor an assembly adds nothing to the product and gives no
    // warning.
    void addTopLevelPart(int part, dravo60::ProductDef& product) {
        if (isCompoundBody(part)) {
            result_.AddError(CompoundBodyError(part));
        } else if (kernelClassOf(part) == kernel::bodyClass) {
            BuildPartView(part, *product.AddPart());
        } else if (kernelClassOf(part) == kernel::assemblyClass) {
            Graph& graph = *product.AddInstanceGraph();
            View& root = *graph.AddPart();
            graph.AddRootRef(&root);
            BuildPartView(part, root);
        }
    }

    void BuildPartView(int part, View& view) {
        const dravo60::ePartType& type = partTypeOf(part);
        const bool isAssembly = type == dravo60::ePartTypeAssembly;
        const String name = nameOr(part, type.ToString());
        view.SetType(type);
        view.SetName(name);
        // Before the body is split, so that the box holds all of its pieces.
        const std::optional<BoxBound> bound = boundOf(part);
        if (!isAssembly) buildRepresentation(part, name, *view.AddRepresentation());
        if (bound) view.AddBound()->SetBound(*bound);
        // Subassemblies put their instances into the graph that owns their view, so nested levels
        // share one flat graph and the nesting shows in the instance references.
        if (auto* graph = Cast<Graph>(view.GetOwner()); graph && isAssembly) BuildInstances(part, view, *graph);
    }

    void buildRepresentation(int body, const String& partName, dravo60::Representation& representation) {
        representation.SetFormat(dravo60::eRepresentationFormatTypeZJ);
        representation.SetName(partName + "-ZJ");
        Pointer location = pointer_;
        // The third body collected gets "body[@index='2']". at() throws for a body that the
        // constructor did not number.
        location.SetLocatorString(String::Format("body[@index='%d']", bodyIndexes_.at(body)));
        representation.SetExternalRefURI(location.GetString());

        Handles pieces;
        // Splitting can turn one body into several, and the representation refers to all of them.
        // Each piece is registered under the file's pointer, without the body locator.
        for (const int piece : owned_.disjoin(body)) {
            addUndoableBodyHandle(pieces, piece);
            resolver_->RegisterObject(pieces.back(), pointer_);
        }
        representation.SetExternalRef(pieces);
    }

    void BuildInstances(int assembly, View& view, Graph& graph) {
        for (const int kernelInstance : kernelList(WV_ASSEMBLY_ask_instances, assembly)) {
            dravo60::Instance& instance = *graph.AddInstance();
            BuildInstance(kernelInstance, instance, graph);
            view.AddInstanceRef(&instance);
        }
    }

    void BuildInstance(int kernelInstance, dravo60::Instance& instance, Graph& graph) {
        instance.SetName(nameOr(kernelInstance, "instance"));
        const WV_INSTANCE_sf_t placed = kernelValue(WV_INSTANCE_ask, kernelInstance);
        // The instance has already been added to the graph, so it stays there with its name but
        // without a part or a transform.
        if (isCompoundBody(placed.part)) return result_.AddError(CompoundBodyError(placed.part));
        instance.SetPartURI(Handle{&viewOf(placed.part, graph)});
        // Zero means that the part is placed without a transform, and the instance then gets no
        // reference to one.
        if (placed.transform == 0) return;
        dravo60::Transform& transform = *graph.AddTransform();
        BuildTransform(placed.transform, transform);
        instance.SetTransformRef(&transform);
    }

    View& viewOf(int part, Graph& graph) {
        if (const auto known = partViews_.find(part); known != partViews_.end()) return *known->second;
        View& view = *graph.AddPart();
        // Entered before the view is built, because BuildPartView comes back here for the parts of
        // a subassembly. Later placements get this view, so a body is not split a second time for
        // them.
        partViews_.emplace(part, &view);
        BuildPartView(part, view);
        return view;
    }

    const Pointer pointer_;
    const std::vector<int> parts_;
    // Initialised from parts_, so it must be declared after it.
    OwnedKernelParts owned_{parts_};
    Result& result_;
    const URIResolverRef resolver_;
    std::unordered_map<int, int> bodyIndexes_;
    std::unordered_map<int, View*> partViews_;
};

}  // namespace

void KQZJRepresentation::Import(Configuration* configuration, Handles& output, Result& result) {
    // Declared before the context and therefore destroyed after it, so the loaded handles last as
    // long as the import works on their entities.
    OwnedHandles loaded;
    Process(&PluginProcessData{DRAVO_OP_ADAPTER_LOAD}
                 .Set(PluginDataResult, &result)
                 .Set(PluginDataConfiguration, configuration)
                 .Set(PluginDataHandles, &loaded.handles));
    if (!result.Ok()) return;

    Pointer file;
    ConstructPointer(file);
    ZJImportContext context{file, kernelEntitiesOf(loaded.handles), result};
    // The raw document pointer goes into the output handle, and from then on the context has no
    // part in its lifetime.
    output.emplace_back(context.BuildImportDocument().release());
}

}  // namespace dravo_adapter
