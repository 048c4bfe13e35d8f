#include "adapters/Dravo_ControlString.h"

#include <span>

#include "adapters/handle_records.h"
#include "kqhost/data_manager.h"
#include "kqhost/entity.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/parts.h"
#include "support/reference_path.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Array;
using dravo_api::Handle;
using dravo_api::Result;
using dravo_api::String;

bool contains(const String& text, const char* word) { return text.Find(word) >= 0; }

/// The number behind the letter of a component such as "B34".
int numberOf(const String& component) { return StringToInt(component.GetUTF8() + 1); }

bool isSolidBody(tag_t tag) {
    return RM_ask_entity_type(tag) == RM_solid_type && RM_ask_entity_subtype(tag) == RM_body_subtype;
}

tag_t findPartOccurrence(tag_t part, unsigned subFileId) {
    const tag_t occPart = PART_ask_occ_part_of_part(part);
    const std::string occPartHandle = TAG_ask_handle_of_tag(occPart);
    trace(token::load, "        Sub file ID = %u\n", subFileId);
    traceTag("        occPart     = %s\n", occPart);
    if (isTracing(token::load)) {
        trace(token::load, "        occPartHand = \"%s\"\n", printable(occPartHandle).c_str());
    }
    TAG_handle_parts_t parts = TAG_decompose_handle(occPartHandle);
    parts.subFileId = subFileId;
    const tag_t found = TAG_ask_tag_of_handle_tol(TAG_compose_handle(parts));
    return OCC_is_part_occurrence(found) ? found : NULL_TAG;
}

tag_t findBody(tag_t part, int bodyId) {
    traceTag("        Search part = %s\n", part);
    trace(token::load, "        Body ID     = %d\n", bodyId);
    RM_cycle_t cycle = RM_cycle_entities_by_type(PART_ask_rm_part_of_part(part), RM_solid_type);
    while (const tag_t solid = RM_next_entity_of_type(&cycle)) {
        const tag_t prototype = OCC_is_occurrence(solid) ? OCC_ask_prototype_of_occ(solid) : solid;
        if (isSolidBody(solid) && ES_solid_ask_body_id(prototype) == bodyId) return solid;
    }
    return NULL_TAG;
}

tag_t findObject(tag_t part, const String& dataManager, unsigned subFileId) {
    const std::string spec = PART_get_part_file_spec(part);
    const std::string file = DataManager::IsActive() ? spec : PART_add_suffix(spec);
    const std::string fileText = file + ' ' + dataManager.View().front();
    return TAG_ask_tag_of_handle_tol(TAG_compose_handle({TAG_ask_dm_of_name(dataManager.View()), fileText, subFileId}));
}

/// One reading of a control string against one part.
class Walk {
public:
    Walk(const ControlString& owner, std::span<const String> components, const char* context, tag_t part,
         Array<Handle>& handles, Result& result)
        : owner_{owner}, remaining_{components}, context_{context}, part_{part}, handles_{handles}, result_{result} {}

    void ProcessComponents() {
        traceTag("    ProcessComponents() passed part\n       %s.\n", part_);
        const String& first = peek();
        transient_ = equalsIgnoringCase(first, "transient") || contains(first, "transient");
        owningPart_ = contains(first, "prom");
        if (equalsIgnoringCase(first, "transient")) {
            next();
            if (peek().View().starts_with('P') && !enterTransientOccurrence(next())) return;
        } else if (owningPart_ || contains(first, "occ")) {
            if (!enterOccurrence(next())) return;
            if (remaining_.empty()) return addOccurrenceHandle(handles_, {partOccurrence_, partOccurrence_});
        }
        // A control string that ends here lacks its body.
        if (remaining_.empty() || equalsIgnoringCase(peek(), "ZJ")) {
            next();
            addBody(next());
        } else {
            addObject(next());
        }
    }

private:
    /// Both answer the empty text behind the last component.
    const String& peek() const { return remaining_.empty() ? String::EmptyString() : remaining_.front(); }

    const String& next() {
        const String& component = peek();
        if (!remaining_.empty()) remaining_ = remaining_.subspan(1);
        return component;
    }

    bool enterTransientOccurrence(const String& component) {
        const auto tag = static_cast<tag_t>(numberOf(component));
        return enter(OCC_is_part_occurrence(tag) ? tag : NULL_TAG, component);
    }

    bool enterOccurrence(const String& component) {
        const auto parsed = parseKeyedComponent(component);
        if (!parsed || !equalsIgnoringCase(parsed->key, "id")) return enter(NULL_TAG, component);
        const auto subFileId = static_cast<unsigned>(StringToUnsigned(parsed->value));
        const tag_t found = findPartOccurrence(part_, subFileId);
        if (!found) addError(result_, "%s: Failed to resolve part occ for sub file ID: %u", context_, subFileId);
        return enter(found, component);
    }

    bool enter(tag_t partOccurrence, const String& component) {
        partOccurrence_ = partOccurrence;
        if (partOccurrence == NULL_TAG) {
            addError(result_, "%s: Invalid OCC ID string: \"%s\"", context_, printable(component.View()).c_str());
            return false;
        }
        traceTag("        Part Occ    = %s\n", partOccurrence);
        return true;
    }

    void addBody(const String& component) {
        if (!component.View().starts_with('B')) return reportBadBody(component);
        const int number = numberOf(component);
        const tag_t body = transient_ ? static_cast<tag_t>(number) : findBody(GetPartToSearch(), number);
        if (!transient_ && body == NULL_TAG) return trace(token::load, "        Found       = No object found\n");
        if (!isSolidBody(body)) return reportBadBody(component);
        traceTag("        Found       = %s\n", body);
        AddZJBodyHandle(handles_, {ES_solid_ask_tarvex_tag(body), partOccurrence_ != NULL_TAG, partOccurrence_, part_});
    }

    void reportBadBody(const String& component) {
        addError(result_, "%s: Unsupported body ID string: \"%s\"", context_, printable(component.View()).c_str());
    }

    tag_t GetPartToSearch() { return owner_.GetPartToSearch(part_, partOccurrence_, owningPart_, result_); }

    /// NULL_TAG, after an error, when the part of the occurrence does not load.
    tag_t partInView() {
        return partOccurrence_ ? GetFullyLoadedPart(context_, partOccurrence_, result_, owningPart_) : part_;
    }

    void addObject(const String& component) {
        const Array<String> id = handleIdOf(component);
        if (id.empty()) return reportUnresolved(component);
        const tag_t part = partInView();
        if (part == NULL_TAG) return;
        const tag_t object = findObject(part, id[0], static_cast<unsigned>(StringToUnsigned(id[1])));
        if (object == NULL_TAG) return reportUnresolved(component);
        if (partOccurrence_) return addOccurrenceHandle(handles_, {object, partOccurrence_});
        handles_.push_back(VZTagToHandle(object));
    }

    /// The data manager's name and the sub-file id of a "handle" component, or nothing.
    Array<String> handleIdOf(const String& component) {
        const auto parsed = parseKeyedComponent(component);
        if (!parsed) {
            addError(result_, "%s: Unable to locate ID in context component: \"%s\"", context_,
                     printable(component.View()).c_str());
        }
        if (!parsed || !equalsIgnoringCase(parsed->name, "handle")) return {};
        Array<String> id = parsed->value.Split("_");
        if (id.size() == 2) return id;
        addError(result_, "%s: There should be 2 components for ID: \"%s\"", context_,
                 printable(component.View()).c_str());
        return {};
    }

    void reportUnresolved(const String& component) {
        addError(result_, "%s: Unable to resolve reference to VZ entity: \"%s\"", context_,
                 printable(component.View()).c_str());
    }

    const ControlString& owner_;
    std::span<const String> remaining_;
    const char* context_;
    tag_t part_;
    Array<Handle>& handles_;
    Result& result_;
    tag_t partOccurrence_ = NULL_TAG;
    bool transient_ = false;
    bool owningPart_ = false;
};

}  // namespace

ControlString::ControlString(const String& control, const char* context) : context_{context} {
    SplitControlString(control, components_);
}

ControlString::~ControlString() = default;

void ControlString::Interpret(tag_t part, Array<Handle>& handles, Result& result) const {
    if (!always(part != NULL_TAG, "part != ((tag_t)0)")) {
        return addError(result, "%s: ControlString::Interpret() passed a NULL_TAG", context_);
    }
    if (components_.empty()) return addError(result, "%s: Insufficient number of components", context_);
    completePartialLoad(context_, part, result);
    if (result.Ok()) ProcessComponents(part, handles, result);
}

void ControlString::ProcessComponents(tag_t part, Array<Handle>& handles, Result& result) const {
    Walk{*this, components_, context_, part, handles, result}.ProcessComponents();
}

tag_t ControlString::GetPartToSearch(tag_t part, tag_t partOccurrence, bool owningPart, Result& result) const {
    ERROR_assertion_failed("ControlString::GetPartToSearch() should never be invoked.");
    const tag_t found = partOccurrence ? GetFullyLoadedPart(context_, partOccurrence, result, owningPart) : part;
    return never(found == NULL_TAG, "((tag_t)0) == partToSearch") ? part : found;
}

void ControlString::SplitControlString(const String& path, Array<String>& components) {
    Dravo::SplitControlString(path, components);
}

bool ControlString::ParseControlStringComponent(const String& component, String& name, Array<String>& keys,
                                                Array<String>& values) {
    return Dravo::ParseControlStringComponent(component, name, keys, values);
}

}  // namespace KQR::Dravo
