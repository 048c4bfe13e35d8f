#include "kqhost/xml_dom.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>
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
/// A DOCTYPE may declare internal entities, which libxml2 expands within its limits. It reads no other file.
constexpr int parserOptions = XML_PARSE_NONET;

/// Whether the text starts with a byte-order mark of UTF-8, UTF-16LE or UTF-16BE.
bool startsWithByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

/// A byte-order mark decides the encoding whatever the declaration behind it names, as the SDK's reader has it;
/// libxml2 would switch to the declared one partway. It still decodes from the mark, and the declaration is still
/// read, so the lines in messages hold.
int optionsFor(std::string_view text) {
    return startsWithByteOrderMark(text) ? parserOptions | XML_PARSE_IGNORE_ENC : parserOptions;
}

const char* text(const xmlChar* bytes) { return reinterpret_cast<const char*>(bytes); }

std::string qualifiedName(const xmlChar* prefix, const xmlChar* local) {
    return prefix ? std::string{text(prefix)} + ':' + text(local) : std::string{text(local)};
}

/// Whether the text starts with an XML declaration that names an encoding.
bool declaresEncoding(std::string_view text) {
    constexpr std::string_view start = "<?xml";
    constexpr std::string_view blanks = " \t\r\n";
    const bool isDeclaration =
        text.starts_with(start) && text.size() > start.size() && blanks.find(text[start.size()]) != blanks.npos;
    return isDeclaration && text.substr(0, text.find("?>")).find("encoding") != std::string_view::npos;
}

/// Whether the text says its encoding in one of XML's ways: by a byte-order mark, by the bytes that its declaration
/// starts with, or in the declaration. libxml2 then reads it as the SDK's reader does.
bool namesItsEncoding(std::string_view text) {
    if (startsWithByteOrderMark(text)) return true;
    const xmlCharEncoding detected = xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(text.data()),
                                                           static_cast<int>(std::min<std::size_t>(text.size(), 4)));
    return (detected != XML_CHAR_ENCODING_NONE && detected != XML_CHAR_ENCODING_UTF8) || declaresEncoding(text);
}

/// Builds the tree of libxml2's SAX2 events, with the names as they stand in the text.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view text) {
        xmlInitParser();
        xmlSAXHandler handlers{};
        // The defaults keep the DOCTYPE's entities in the context's own document.
        xmlSAXVersion(&handlers, 2);
        handlers.startElementNs = call<&TreeBuilder::open>;
        handlers.endElementNs = call<&TreeBuilder::close>;
        handlers.characters = call<&TreeBuilder::addText>;
        handlers.cdataBlock = call<&TreeBuilder::addText>;
        handlers.ignorableWhitespace = call<&TreeBuilder::addText>;
        handlers.externalSubset = nullptr;
        handlers.reference = nullptr;
        handlers.processingInstruction = nullptr;
        handlers.comment = nullptr;
        handlers.warning = nullptr;
        handlers.error = nullptr;
        handlers.fatalError = nullptr;
        handlers.serror = &TreeBuilder::onError;
        // The defaults expect the context as their user data.
        parser_.reset(xmlCreatePushParserCtxt(&handlers, nullptr, nullptr, 0, nullptr));
        if (!parser_) throw std::bad_alloc{};
        parser_->_private = this;
        xmlCtxtUseOptions(parser_.get(), optionsFor(text));
    }

    ~TreeBuilder() {
        if (parser_) xmlFreeDoc(parser_->myDoc);
    }

    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    /// Reads `text` in that encoding unless it names its own. False when the encoding is unknown.
    bool setEncoding(const std::string& encoding, std::string_view text) {
        if (encoding.empty()) return true;
        xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding.c_str());
        if (!handler) return false;
        if (!namesItsEncoding(text)) return xmlSwitchToEncoding(parser_.get(), handler) == 0;
        xmlCharEncCloseFunc(handler);
        return true;
    }

    /// The end comes in a chunk of its own. Before it libxml2 waits for the whole declaration, of which it decodes
    /// only the first bytes at once: a long one in UTF-16 would otherwise be cut short.
    bool read(std::string_view text) {
        for (;;) {
            const std::string_view chunk = text.substr(0, chunkSize);
            text.remove_prefix(chunk.size());
            const int error = xmlParseChunk(parser_.get(), chunk.data(), static_cast<int>(chunk.size()), chunk.empty());
            if (error != XML_ERR_OK || refusal_) return false;
            if (chunk.empty()) return parser_->wellFormed && !document_.children.empty();
        }
    }

    KQXML_node_t takeRoot() { return std::move(document_.children.front()); }

    std::string describeError() const {
        return (refusal_ ? refusal_ : "the text is ill-formed") + std::string{" at line "} + std::to_string(line_);
    }

private:
    /// No exception may pass through the parser.
    template <auto handler, class... Arguments>
    static void call(void* parser, Arguments... arguments) {
        auto& builder = *static_cast<TreeBuilder*>(static_cast<xmlParserCtxt*>(parser)->_private);
        try {
            if (!builder.refusal_) (builder.*handler)(arguments...);
        } catch (const std::bad_alloc&) {
            builder.refuse("out of memory");
        }
    }

    void open(const xmlChar* local, const xmlChar* prefix, const xmlChar*, int declarationCount,
              const xmlChar** declarations, int attributeCount, int, const xmlChar** attributes) {
        if (open_.size() > deepestNesting) return refuse("elements are nested too deeply");
        KQXML_node_t& node = open_.back()->children.emplace_back();
        open_.push_back(&node);
        node.name = qualifiedName(prefix, local);
        for (int index = 0; index < declarationCount; ++index, declarations += 2) {
            const std::string name = declarations[0] ? "xmlns:" + std::string{text(declarations[0])} : "xmlns";
            node.attributes.emplace(name, text(declarations[1]));
        }
        for (int index = 0; index < attributeCount; ++index, attributes += 5) {
            node.attributes.emplace(qualifiedName(attributes[1], attributes[0]), valueOf(attributes[3], attributes[4]));
        }
    }

    void close(const xmlChar*, const xmlChar*, const xmlChar*) { open_.pop_back(); }

    void addText(const xmlChar* text, int length) { open_.back()->text.append(::text(text), length); }

    /// libxml2 hands on the references to '&' and to the DOCTYPE's entities undecoded.
    std::string valueOf(const xmlChar* start, const xmlChar* end) {
        const std::string value{text(start), text(end)};
        if (value.find('&') == value.npos) return value;
        const std::unique_ptr<xmlChar, decltype(xmlFree)> decoded{
            xmlStringDecodeEntities(parser_.get(), reinterpret_cast<const xmlChar*>(value.c_str()), XML_SUBSTITUTE_REF,
                                    0, 0, 0),
            xmlFree};
        if (decoded) return text(decoded.get());
        // libxml2 has reported why, unless memory ran out.
        if (!refusal_) throw std::bad_alloc{};
        return {};
    }

    /// Only a well-formedness error refuses the text: its names need no declared namespace.
    static void onError(void* parser, xmlErrorPtr error) {
        auto& builder = *static_cast<TreeBuilder*>(static_cast<xmlParserCtxt*>(parser)->_private);
        if (!error || error->level != XML_ERR_FATAL || builder.refusal_) return;
        builder.message_ = error->message ? error->message : "";
        builder.message_ = builder.message_.substr(0, builder.message_.find('\n'));
        builder.refusal_ = builder.message_.c_str();
        builder.line_ = error->line;
    }

    void refuse(const char* reason) {
        refusal_ = reason;
        line_ = xmlSAX2GetLineNumber(parser_.get());
        xmlStopParser(parser_.get());
    }

    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser_{nullptr, xmlFreeParserCtxt};
    KQXML_node_t document_;
    std::vector<KQXML_node_t*> open_{&document_};
    std::string message_;
    const char* refusal_ = nullptr;
    int line_ = 0;
};

KQXML_context_t* createContext(int* status, const char* encoding) {
    auto* context = new (std::nothrow) KQXML_context_t{encoding ? encoding : "", {}, {}};
    *status = context ? 0 : KQXML_error_no_memory;
    return context;
}

int parse(KQXML_context_t* context, const char* text, std::size_t length) try {
    context->root.reset();
    TreeBuilder builder{{text, length}};
    if (!builder.setEncoding(context->encoding, {text, length})) {
        context->errorMessage = "unknown encoding " + context->encoding;
        return KQXML_error_ill_formed;
    }
    if (!builder.read({text, length})) {
        context->errorMessage = builder.describeError();
        return KQXML_error_ill_formed;
    }
    context->root = builder.takeRoot();
    return 0;
} catch (const std::bad_alloc&) {
    context->errorMessage = "out of memory";
    return KQXML_error_no_memory;
}

const char* askErrorMessage(const KQXML_context_t* context) { return context->errorMessage.c_str(); }

const KQXML_node_t* askRoot(const KQXML_context_t* context) { return context->root ? &*context->root : nullptr; }

void destroyContext(KQXML_context_t* context) { delete context; }

constexpr KQXML_pvtbl_t table{createContext, parse, askErrorMessage, askRoot, destroyContext};

}  // namespace

const KQXML_pvtbl_t* const pvtbl_kqxml = &table;
