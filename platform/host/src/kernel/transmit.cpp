// Reads transmit streams. docs/references.md describes their text.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <unordered_map>

#include "kernel/entities.h"

namespace kernel {
namespace {

// The carriage return is included, so that lines ending in CR LF, which are split at the LF, do
// not keep it in their last word.
constexpr std::string_view whiteSpace = " \t\r\n";

/// Callers walk assemblies by recursion.
constexpr int deepestAssembly = 256;
/// Each piece of a body gets a copy of what its line says, which must not make memory grow quadratically.
constexpr std::size_t longestLine = 4096;

struct Keyword {
    std::string_view text;
    int code;
};

constexpr Keyword formats[] = {{"T", textFormat}, {"B", binaryFormat}, {"P", portableFormat}};
constexpr Keyword topologyClasses[] = {{"face", faceClass}, {"edge", edgeClass}, {"vertex", vertexClass}};
constexpr Keyword fieldTypes[] = {{"integer", integerField}, {"real", realField}, {"string", stringField}};
constexpr Keyword bodyTypes[] = {{"solid", solidBody},      {"sheet", sheetBody},     {"minimal", minimalBody},
                                 {"wire", wireBody},        {"general", generalBody}, {"empty", emptyBody},
                                 {"compound", compoundBody}};

void require(bool condition, Error otherwise = damagedStream) {
    if (!condition) throw Failure{otherwise};
}

int codeOf(std::span<const Keyword> keywords, std::string_view text, Error otherwise = damagedStream) {
    const auto found = std::find_if(keywords.begin(), keywords.end(), [&](const auto& k) { return k.text == text; });
    require(found != keywords.end(), otherwise);
    return found->code;
}

/// Removes the text up to the next `separator` from `text`, and answers it.
std::string_view takeUntil(std::string_view& text, char separator) {
    // Without a separator this takes the whole text and leaves it empty; the minimum keeps
    // remove_prefix within bounds. Splitting "a=b=c" at '=' answers "a" and leaves "b=c".
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

template <class Number>
Number numberOf(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text, so "12x" and an empty text are refused, as are values
    // out of range. The parser accepts "inf" and "nan" for reals, hence the last test.
    require(error == std::errc{} && end == text.data() + text.size() && std::isfinite(static_cast<double>(number)));
    return number;
}

/// Fills `rows` from a list with commas, which must hold exactly as many reals.
void readReals(std::string_view text, std::initializer_list<std::span<double>> rows) {
    for (const std::span<double> row : rows) {
        // When the list is too short, `takeUntil` answers an empty text, which `numberOf` refuses.
        // For a box, "0,0,0,1,1" fails this way at the sixth real.
        for (double& real : row) real = numberOf<double>(takeUntil(text, ','));
    }
    require(text.empty());
}

// Quotes protect white space and '#', and are dropped themselves: name="a b" becomes the single
// word name=a b. Outside quotes, '#' ends the line even in the middle of a word.
std::vector<std::string> wordsOf(std::string_view line) {
    require(line.size() <= longestLine);
    std::vector<std::string> words;
    bool inWord = false;
    bool quoted = false;
    for (const char character : line) {
        if (!quoted && character == '#') break;
        const bool separates = !quoted && whiteSpace.find(character) != std::string_view::npos;
        // An opening quote starts a word as well, so "" yields an empty word.
        if (!separates && !inWord) words.emplace_back();
        inWord = !separates;
        if (character == '"') {
            quoted = !quoted;
        } else if (inWord) {
            words.back() += character;
        }
    }
    // Lines are split before quotes are looked at, so a quoted text cannot run over a line end.
    require(!quoted);
    return words;
}

/// The text behind the header and the format letter.
std::string_view statementsOf(std::string_view stream, int format) {
    // The header is optional and is recognised by its first character; once begun, it must have
    // its end mark.
    if (stream.starts_with('*')) {
        const std::string endOfHeader = "**END_OF_HEADER" + std::string(65, '*');
        const std::size_t found = stream.find(endOfHeader);
        require(found != std::string_view::npos);
        stream.remove_prefix(found + endOfHeader.size());
    }
    // For a text of nothing but white space the search answers npos, which the minimum turns into
    // the full size, so the next check refuses it.
    stream.remove_prefix(std::min(stream.find_first_not_of(whiteSpace), stream.size()));
    require(!stream.empty());
    // An unknown letter and a known one of another format both give wrongFormat, not
    // damagedStream.
    require(codeOf(formats, stream.substr(0, 1), wrongFormat) == format, wrongFormat);
    return stream.substr(1);
}

// Reads one stream, line by line, creating entities in the store as it goes. The last of `parts_`
// is the part under construction, to which pieces, topology and instances are added. The pointers
// stay valid because the store holds each entity separately. Nothing is undone here on failure;
// `receive` sees to that.
class Reader {
public:
    std::vector<int> read(std::string_view text) {
        while (!text.empty()) {
            const std::vector<std::string> words = wordsOf(takeUntil(text, '\n'));
            if (words.empty()) continue;
            // Whatever follows this line is ignored.
            if (words[0] == "end") return topLevelParts();
            readStatement(words);
        }
        // Running out of text without "end" means that the stream was cut off.
        throw Failure{damagedStream};
    }

private:
    using Words = std::span<const std::string>;

    void readStatement(Words words) {
        const std::string& keyword = words[0];
        // Handled before the size check, since this is the one statement that may consist of its
        // keyword alone.
        if (keyword == "piece") return addPiece(words.subspan(1));
        require(words.size() >= 2);
        const std::string& subject = words[1];
        const Words options = words.subspan(2);
        if (keyword == "attribute") return defineAttribute(subject, options);
        if (keyword == "body") return beginPart(store().create<Body>(bodyClass), subject, options);
        if (keyword == "assembly") return beginPart(store().create<Assembly>(assemblyClass), subject, options);
        if (keyword == "instance") return addInstance(subject, options);
        // Any other keyword must name a topology class; `codeOf` throws for the rest.
        addTopology(codeOf(topologyClasses, keyword), numberOf<int>(subject), options);
    }

    static void defineAttribute(const std::string& name, Words type) {
        require(type.size() == 1);
        store().define(name, codeOf(fieldTypes, type[0]));
    }

    void beginPart(Part& part, const std::string& label, Words options) {
        require(labels_.emplace(label, &part).second);
        parts_.push_back(&part);
        applyOptions(part, options);
    }

    void addPiece(Words options) {
        // A body starts with one piece, so the first "piece" line opens its second. Topology
        // listed before that line stays with the first.
        Piece& piece = current<Body>().pieces.emplace_back();
        for (std::string_view option : options) {
            require(takeUntil(option, '=') == "box");
            piece.box = boxOf(option);
        }
    }

    void addTopology(int entityClass, int identifier, Words options) {
        Piece& piece = current<Body>().pieces.back();
        auto& entity = store().create<Entity>(entityClass);
        entity.identifier = identifier;
        piece.topology.push_back(entity.tag);
        applyOptions(entity, options);
    }

    // A part must be complete before it is used, which rules out cycles.
    void addInstance(const std::string& label, Words options) {
        auto& assembly = current<Assembly>();
        const auto found = labels_.find(label);
        // Only the last part can still grow, so every other labelled part is complete, and
        // comparing with the current assembly is enough to rule out cycles.
        require(found != labels_.end() && found->second != &assembly, undefinedPart);
        auto& instance = store().create<Instance>(instanceClass);
        instance.data.part = found->second->tag;
        applyOptions(instance, options);
        // Must follow the options, because the transform that they set decides where the box of
        // the part goes.
        place(assembly, instance, *found->second);
    }

    void place(Assembly& assembly, const Instance& instance, const Part& part) {
        assembly.instances.push_back(instance.tag);
        if (const auto* inner = dynamic_cast<const Assembly*>(&part)) {
            // Bodies add no depth. An assembly that uses one of depth 2 gets at least depth 3.
            assembly.depth = std::max(assembly.depth, inner->depth + 1);
            require(assembly.depth <= deepestAssembly);
        }
        // The box is asked for once per part, however many instances use it, and cannot go stale
        // because a used part is complete. The entry is made even for a part without a box, since
        // `topLevelParts` relies on it.
        const auto [known, isNew] = usedParts_.try_emplace(part.tag);
        if (isNew) known->second = part.box();
        const int transform = instance.data.transform;
        const Box& box = known->second;
        enlarge(assembly.bounds, transform ? transformed(box, store().get<Transform>(transform).data) : box);
    }

    static void applyOptions(Entity& entity, Words options) {
        for (std::string_view value : options) {
            // Tested first, because after `takeUntil` a missing '=' would look the same as an
            // empty value.
            require(value.find('=') != std::string_view::npos);
            const std::string_view key = takeUntil(value, '=');
            applyOption(entity, key, value);
        }
    }

    static void applyOption(Entity& entity, std::string_view key, std::string_view value) {
        if (key == "name") {
            entity.name = value;
        } else if (key == "type") {
            as<Body>(entity).type = codeOf(bodyTypes, value);
        } else if (key == "box") {
            // Only the first piece exists while the options of a body are read.
            as<Body>(entity).pieces.front().box = boxOf(value);
        } else if (key == "transform") {
            setTransform(as<Instance>(entity), value);
        } else {
            // The remaining keys are attributes: @size=5 gives the entity an attribute of the
            // definition "size" with the value 5.
            require(key.starts_with('@'));
            entity.attributes.push_back(createAttribute(key.substr(1), value));
        }
    }

    static WV_BOX_t boxOf(std::string_view text) {
        WV_BOX_t box{};
        readReals(text, {box.low, box.high});
        // Equal limits are accepted, so a box may be flat or a point.
        for (int axis = 0; axis < 3; ++axis) require(box.low[axis] <= box.high[axis]);
        return box;
    }

    static void setTransform(Instance& instance, std::string_view text) {
        // Tags start at 1, so 0 means that no transform has been set; a second one is refused.
        require(instance.data.transform == 0);
        auto& transform = store().create<Transform>(transformClass);
        auto& rows = transform.data.matrix;
        readReals(text, {rows[0], rows[1], rows[2], rows[3]});
        instance.data.transform = transform.tag;
    }

    static int createAttribute(std::string_view name, std::string_view value) {
        auto& attribute = store().create<Attribute>(attributeClass);
        attribute.definition = store().findDefinition(name);
        // The definition must already be in the store, from an earlier line or from before this
        // stream.
        require(attribute.definition != 0);
        // The definition decides the type, not the look of the text: "3" in a real field is held
        // as a double, and asking for it as an integer then fails.
        switch (store().get<AttributeDefinition>(attribute.definition).data.fieldType) {
            case integerField: attribute.value = numberOf<int>(value); break;
            case realField: attribute.value = numberOf<double>(value); break;
            default: attribute.value = std::string{value};
        }
        return attribute.tag;
    }

    template <class T>
    static T& as(Entity& entity) {
        T* typed = dynamic_cast<T*>(&entity);
        if (!typed) throw Failure{damagedStream};
        return *typed;
    }

    template <class T>
    T& current() const {
        // Refuses a statement that comes before any part; `as` refuses one that does not suit the
        // part, such as a face in an assembly.
        require(!parts_.empty());
        return as<T>(*parts_.back());
    }

    // Parts that no instance uses, in stream order. For a body and an assembly that uses it, only
    // the assembly is answered.
    std::vector<int> topLevelParts() const {
        std::vector<int> tags;
        for (const Part* part : parts_) {
            if (!usedParts_.contains(part->tag)) tags.push_back(part->tag);
        }
        return tags;
    }

    std::vector<Part*> parts_;
    std::unordered_map<std::string, const Part*> labels_;
    std::unordered_map<int, Box> usedParts_;
};

}  // namespace

std::vector<int> receive(std::string_view stream, int format) {
    return allOrNothing([&] { return Reader{}.read(statementsOf(stream, format)); });
}

}  // namespace kernel
