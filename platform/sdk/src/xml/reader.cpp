#include "xml/reader.h"

#include <expat.h>

#include <exception>
#include <new>

#include "base/text.h"
#include "kqhost/stream.h"
#include "xml/DocumentBuilder.h"

namespace dravo_api::detail {
namespace {

using KQR::System::CFI::IStream;

constexpr int firstChunkSize = 64 * 1024;
constexpr int largestChunkSize = 64 * 1024 * 1024;

/// Feeds a stream through Expat into a builder. Throws Exception and std::bad_alloc.
class Parser {
public:
    explicit Parser(DocumentBuilder& builder) : builder_{builder} {
        if (!parser_) throw std::bad_alloc{};
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), handler<&Parser::onStart>, handler<&Parser::onEnd>);
        XML_SetCharacterDataHandler(parser_.get(), handler<&Parser::onText>);
        XML_SetProcessingInstructionHandler(parser_.get(), handler<&Parser::onInstruction>);
        XML_SetStartDoctypeDeclHandler(parser_.get(), handler<&Parser::onDoctype>);
    }

    void parse(IStream& stream) {
        for (int chunkSize = firstChunkSize;;) {
            hadEvent_ = false;
            if (!parseChunk(stream, chunkSize)) return;
            // Expat scans an unfinished token anew with each chunk, so a huge one would take quadratic time.
            if (!hadEvent_ && chunkSize < largestChunkSize) chunkSize *= 2;
        }
    }

private:
    /// No exception may pass through Expat, which is C.
    template <auto event, class... Arguments>
    static void XMLCALL handler(void* self, Arguments... arguments) {
        auto& parser = *static_cast<Parser*>(self);
        if (parser.failure_) return;
        parser.hadEvent_ = true;
        try {
            (parser.*event)(arguments...);
        } catch (const Exception& error) {
            const bool needsPlace = error.GetCode() == ErrorCodeIllFormed;
            parser.stop(std::make_exception_ptr(needsPlace ? parser.illFormed(error.what()) : error));
        } catch (...) {
            parser.stop(std::current_exception());
        }
    }

    void onStart(const char* name, const char** attributes) { builder_.startElement(name, attributes); }
    void onEnd(const char*) { builder_.endElement(); }
    void onText(const char* text, int length) { builder_.addText({text, static_cast<std::size_t>(length)}); }

    void onInstruction(const char* target, const char* data) {
        if (std::string_view{target} == "xml-stylesheet") builder_.addStylesheet(data);
    }

    /// A DOCTYPE is the only way to entities, which can read other files or grow without bound.
    [[noreturn]] void onDoctype(const char*, const char*, const char*, int) {
        throw Exception{ErrorCodeIllFormed, "a DOCTYPE is not allowed"};
    }

    void stop(std::exception_ptr failure) {
        failure_ = std::move(failure);
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    /// False after the last one.
    bool parseChunk(IStream& stream, int size) {
        void* buffer = XML_GetBuffer(parser_.get(), size);
        if (!buffer) throw std::bad_alloc{};
        const int length = stream.Read(buffer, size);
        if (length < 0) throw illFormed("the file cannot be read");
        if (XML_ParseBuffer(parser_.get(), length, length == 0) == XML_STATUS_OK) return length > 0;
        if (failure_) std::rethrow_exception(failure_);
        const auto error = XML_GetErrorCode(parser_.get());
        if (error == XML_ERROR_NO_MEMORY) throw std::bad_alloc{};
        throw illFormed(XML_ErrorString(error));
    }

    Exception illFormed(const char* cause) const {
        const auto line = std::to_string(XML_GetCurrentLineNumber(parser_.get()));
        const auto column = std::to_string(XML_GetCurrentColumnNumber(parser_.get()) + 1);
        return Exception{ErrorCodeIllFormed, concat(cause, " at line ", line, ", column ", column)};
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_{XML_ParserCreate(nullptr), XML_ParserFree};
    DocumentBuilder& builder_;
    std::exception_ptr failure_;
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
