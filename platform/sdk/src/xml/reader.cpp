#include "xml/reader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "base/text.h"
#include "kqhost/stream.h"
#include "xml/DocumentBuilder.h"

namespace dravo_api::detail {
namespace {

using KQR::System::CFI::IStream;

constexpr int firstChunkSize = 256 * 1024;
constexpr int largestChunkSize = 64 * 1024 * 1024;
constexpr std::string_view cutOff = "the file ends before its root element is closed";

/// Predefined and character references are decoded in attribute values too; a DOCTYPE, the only way to other
/// entities, is refused before its body is read. A single value or text may be larger than libxml2's default limit,
/// and nesting is limited by the builder.
constexpr int parserOptions = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_HUGE;
/// The longest byte-order mark, UTF-8's.
constexpr std::size_t longestMark = 3;

/// Whether the text starts with a byte-order mark of UTF-8, UTF-16LE or UTF-16BE.
bool startsWithByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

std::string_view textOf(const xmlChar* bytes, int length) {
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)};
}

/// The first line of libxml2's message.
std::string_view causeOf(const xmlError& error) {
    const std::string_view message = error.message ? error.message : "the file is ill-formed";
    return message.substr(0, message.find('\n'));
}

/// Only warnings pass: an ill-formed document, also against the namespace rules, gives no document.
bool isRefusal(const xmlError& error) {
    return error.level >= XML_ERR_ERROR && error.code != XML_WAR_NS_URI && error.code != XML_WAR_NS_URI_RELATIVE;
}

/// Feeds a stream through libxml2's SAX2 push parser into a builder. Throws Exception and std::bad_alloc.
class Parser {
public:
    explicit Parser(DocumentBuilder& builder) : builder_{builder} {
        xmlInitParser();
        xmlSAXHandler handlers{};
        handlers.initialized = XML_SAX2_MAGIC;
        handlers.startElementNs = handler<&Parser::onStart>;
        handlers.endElementNs = handler<&Parser::onEnd>;
        handlers.characters = handler<&Parser::onText>;
        handlers.cdataBlock = handler<&Parser::onText>;
        handlers.ignorableWhitespace = handler<&Parser::onText>;
        handlers.processingInstruction = handler<&Parser::onInstruction>;
        handlers.internalSubset = handler<&Parser::onDoctype>;
        handlers.serror = &Parser::onError;
        context_.reset(xmlCreatePushParserCtxt(&handlers, this, nullptr, 0, nullptr));
        if (!context_) throw std::bad_alloc{};
        xmlCtxtUseOptions(context_.get(), parserOptions);
    }

    void parse(IStream& stream) {
        int chunkSize = firstChunkSize;
        auto buffer = std::make_unique_for_overwrite<char[]>(chunkSize);
        for (;;) {
            const int length = stream.Read(buffer.get(), chunkSize);
            if (length < 0) throw illFormed("the file cannot be read");
            noteStart({buffer.get(), static_cast<std::size_t>(length)});
            isAtEnd_ = length == 0;
            hadEvent_ = false;
            const int error = xmlParseChunk(context_.get(), buffer.get(), length, isAtEnd_);
            if (failure_) std::rethrow_exception(failure_);
            if (error != XML_ERR_OK) throw illFormed("the file is ill-formed");
            if (isAtEnd_) break;
            // Beyond its window libxml2 scans an unfinished token anew with each chunk, so a huge one would take
            // quadratic time.
            if (!hadEvent_ && chunkSize < largestChunkSize) {
                chunkSize *= 2;
                buffer = std::make_unique_for_overwrite<char[]>(chunkSize);
            }
        }
        if (!builder_.isComplete()) throw illFormed(cutOff);
    }

private:
    /// A byte-order mark decides the encoding whatever the declaration behind it names, which an editor that saved
    /// the file again may have kept; libxml2 would switch to the declared one partway. It still decodes from the
    /// mark, and the declaration is still read, so the places in messages hold.
    void noteStart(std::string_view chunk) {
        if (start_.size() >= longestMark) return;
        start_ += chunk.substr(0, longestMark - start_.size());
        if (startsWithByteOrderMark(start_)) xmlCtxtUseOptions(context_.get(), parserOptions | XML_PARSE_IGNORE_ENC);
    }

    /// No exception may pass through libxml2, which is C. After a failure the builder hears nothing more.
    template <auto event, class... Arguments>
    static void handler(void* self, Arguments... arguments) {
        auto& parser = *static_cast<Parser*>(self);
        if (parser.failure_) return;
        parser.hadEvent_ = true;
        try {
            (parser.*event)(arguments...);
        } catch (const Exception& error) {
            const bool needsPlace = error.GetCode() == ErrorCodeIllFormed;
            parser.fail(std::make_exception_ptr(needsPlace ? parser.illFormed(error.what()) : error));
            xmlStopParser(parser.context_.get());
        } catch (...) {
            parser.fail(std::current_exception());
            xmlStopParser(parser.context_.get());
        }
    }

    void onStart(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int declarationCount,
                 const xmlChar** declarations, int attributeCount, int, const xmlChar** attributes) {
        builder_.startElement({local,
                               prefix,
                               uri,
                               {declarations, 2 * static_cast<std::size_t>(declarationCount)},
                               {attributes, 5 * static_cast<std::size_t>(attributeCount)}});
    }

    void onEnd(const xmlChar*, const xmlChar*, const xmlChar*) { builder_.endElement(); }
    void onText(const xmlChar* text, int length) { builder_.addText(textOf(text, length)); }

    void onInstruction(const xmlChar* target, const xmlChar* data) {
        if (std::string_view{reinterpret_cast<const char*>(target)} == "xml-stylesheet")
            builder_.addStylesheet(data ? textOf(data, xmlStrlen(data)) : "");
    }

    /// A DOCTYPE is the only way to entities, which can read other files or grow without bound.
    [[noreturn]] void onDoctype(const xmlChar*, const xmlChar*, const xmlChar*) {
        throw Exception{ErrorCodeIllFormed, "a DOCTYPE is not allowed"};
    }

    /// libxml2 goes on after an error of namespaces, and stops by itself after any other.
    static void onError(void* self, xmlErrorPtr error) {
        auto& parser = *static_cast<Parser*>(self);
        if (parser.failure_ || !error || !isRefusal(*error)) return;
        if (error->code == XML_ERR_NO_MEMORY) return parser.fail(std::make_exception_ptr(std::bad_alloc{}));
        try {
            const bool isCut = parser.isAtEnd_ && !parser.builder_.isComplete();
            const std::string_view cause = isCut ? cutOff : causeOf(*error);
            parser.fail(std::make_exception_ptr(placed(cause, error->line, error->int2)));
        } catch (...) {
            parser.fail(std::current_exception());
        }
    }

    void fail(std::exception_ptr failure) { failure_ = std::move(failure); }

    static Exception placed(std::string_view cause, int line, int column) {
        return Exception{ErrorCodeIllFormed,
                         concat(cause, " at line ", std::to_string(line), ", column ", std::to_string(column))};
    }

    Exception illFormed(std::string_view cause) const {
        return placed(cause, xmlSAX2GetLineNumber(context_.get()), xmlSAX2GetColumnNumber(context_.get()));
    }

    DocumentBuilder& builder_;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context_{nullptr, xmlFreeParserCtxt};
    std::exception_ptr failure_;
    /// The first bytes of the file, as far as a byte-order mark reaches.
    std::string start_;
    /// At the end, what is still open was cut off.
    bool isAtEnd_ = false;
    bool hadEvent_ = false;
};

}  // namespace

Result fileNotFound() { return Result{ErrorCodeFileNotFound, "File Not Found"}; }

std::unique_ptr<Object> readDocument(const String& path, Result& result) try {
    const auto release = [](IStream* opened) { opened->Release(); };
    const std::unique_ptr<IStream, decltype(release)> stream{KQR::System::CFI::OpenFileStream(path)};
    if (!stream) {
        result.Merge(fileNotFound());
        return nullptr;
    }
    DocumentBuilder builder;
    Parser{builder}.parse(*stream);
    return builder.finish(result);
} catch (const Exception& error) {
    result.AddError(Error{error.GetCode(), error.GetMessage()});
    return nullptr;
} catch (const std::bad_alloc&) {
    result.AddError(Error{ErrorCodeOutOfMemory, "Out of memory"});
    return nullptr;
}

}  // namespace dravo_api::detail
