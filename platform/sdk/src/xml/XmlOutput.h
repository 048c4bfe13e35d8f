#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dravo_api::detail {

/// Buffers the text of an XML file on its way to a sink. Throws Exception for text that XML cannot carry.
class XmlOutput {
public:
    using Sink = std::function<void(std::string_view)>;

    explicit XmlOutput(Sink sink) : sink_{std::move(sink)} {}

    /// Markup, written as it stands.
    template <class... Texts>
    void markup(const Texts&... texts) {
        (buffer_.append(texts), ...);
    }

    void name(std::string_view prefix, std::string_view local);
    void attribute(std::string_view prefix, std::string_view local, std::string_view value);
    void text(std::string_view text) { escaped(text, false); }
    void escaped(std::string_view text, bool inAttribute);
    void newLine(std::size_t depth);

    void flushIfFull();
    void flush();

private:
    Sink sink_;
    std::string buffer_;
};

}  // namespace dravo_api::detail
