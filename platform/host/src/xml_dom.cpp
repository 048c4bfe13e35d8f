#include "kqhost/xml_dom.h"

#include <expat.h>

#include <memory>
#include <new>
#include <optional>
#include <string_view>

struct KQXML_context_t {
    std::string encoding;
    std::optional<KQXML_node_t> root;
    std::string errorMessage;
};

namespace {

/// A tree is destroyed by recursion.
constexpr std::size_t deepestNesting = 1000;
constexpr std::size_t chunkSize = 1 << 20;

class TreeBuilder {
public:
    explicit TreeBuilder(XML_Parser parser) : parser_{parser} {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, call<&TreeBuilder::open>, call<&TreeBuilder::close>);
        XML_SetCharacterDataHandler(parser, call<&TreeBuilder::addText>);
    }

    bool read(std::string_view text) {
        do {
            const std::string_view chunk = text.substr(0, chunkSize);
            text.remove_prefix(chunk.size());
            if (!XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), text.empty())) return false;
        } while (!text.empty());
        return true;
    }

    KQXML_node_t takeRoot() { return std::move(document_.children.front()); }

    std::string describeError() const {
        return std::string{refusal_ ? refusal_ : XML_ErrorString(XML_GetErrorCode(parser_))} + " at line " +
               std::to_string(XML_GetCurrentLineNumber(parser_));
    }

private:
    /// No exception may pass through the parser, which may also call once more after it was stopped.
    template <auto handler, class... Arguments>
    static void call(void* userData, Arguments... arguments) {
        auto& builder = *static_cast<TreeBuilder*>(userData);
        try {
            if (!builder.refusal_) (builder.*handler)(arguments...);
        } catch (const std::bad_alloc&) {
            builder.refuse("out of memory");
        }
    }

    void open(const char* name, const char** attributes) {
        if (open_.size() > deepestNesting) return refuse("elements are nested too deeply");
        KQXML_node_t& node = open_.back()->children.emplace_back();
        node.name = name;
        for (; *attributes; attributes += 2) node.attributes.emplace(attributes[0], attributes[1]);
        open_.push_back(&node);
    }

    void close(const char*) { open_.pop_back(); }

    void addText(const char* text, int length) { open_.back()->text.append(text, length); }

    void refuse(const char* reason) {
        refusal_ = reason;
        XML_StopParser(parser_, XML_FALSE);
    }

    XML_Parser parser_;
    KQXML_node_t document_;
    std::vector<KQXML_node_t*> open_{&document_};
    const char* refusal_ = nullptr;
};

KQXML_context_t* createContext(int* status, const char* encoding) {
    auto* context = new (std::nothrow) KQXML_context_t{encoding, {}, {}};
    *status = context ? 0 : KQXML_error_no_memory;
    return context;
}

int parse(KQXML_context_t* context, const char* text, std::size_t length) {
    context->root.reset();
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser{
        XML_ParserCreate(context->encoding.c_str()), XML_ParserFree};
    if (!parser) throw std::bad_alloc{};
    TreeBuilder builder{parser.get()};
    if (!builder.read({text, length})) {
        context->errorMessage = builder.describeError();
        return KQXML_error_ill_formed;
    }
    context->root = builder.takeRoot();
    return 0;
}

const char* askErrorMessage(const KQXML_context_t* context) { return context->errorMessage.c_str(); }

const KQXML_node_t* askRoot(const KQXML_context_t* context) { return context->root ? &*context->root : nullptr; }

void destroyContext(KQXML_context_t* context) { delete context; }

constexpr KQXML_pvtbl_t table{createContext, parse, askErrorMessage, askRoot, destroyContext};

}  // namespace

const KQXML_pvtbl_t* const pvtbl_kqxml = &table;
