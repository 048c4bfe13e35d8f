#include "adapters/transmit.h"

#include <memory>
#include <string>

#include "kqhost/error.h"
#include "kqhost/memory_stream.h"
#include "support/guards.h"
#include "support/kernel.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

/// What follows the header; nothing when a header has no end.
std::string_view SkipTransmitHeader(std::string_view stream) {
    if (!stream.starts_with('*')) return stream;
    const std::string endOfHeader = "**END_OF_HEADER" + std::string(65, '*');
    const std::size_t found = stream.find(endOfHeader);
    return found == std::string_view::npos ? std::string_view{} : stream.substr(found + endOfHeader.size());
}

constexpr std::string_view blanks = " \t\n\r";

int SniffTransmitFormat(std::string_view stream) {
    // A blank stream has no format to tell; the kernel refuses it as damaged.
    if (stream.find_first_not_of(blanks) == std::string_view::npos) return kernel::portableFormat;
    const std::string_view content = SkipTransmitHeader(stream);
    const std::size_t first = content.find_first_not_of(blanks);
    const char letter = first == std::string_view::npos ? '\0' : content[first];
    if (letter == 'T') return kernel::textFormat;
    if (letter == 'B') return kernel::binaryFormat;
    if (letter != 'P') {
        ERROR_assertion_failed("Unable to identify the transmit format '%s'", printable({&letter, 1}).c_str());
    }
    return kernel::portableFormat;
}

/// Answers 0 or a host error code.
int receive(const std::string& key, int format, int* count, int** parts) {
    const KernelErrorMode returned{KI_return_errors};
    const MildErrorsIgnored mildErrorsIgnored;
    const WV_PART_receive_o_t options{format};
    try {
        const int code = WV_PART_receive(key.c_str(), &options, count, parts);
        return code == kernel::noError ? 0 : KI_error_base + code;
    } catch (const std::exception& exception) {
        return Error::Severe::Convert(exception).askCode();
    }
}

}  // namespace

std::vector<int> receiveParts(std::string_view stream, dravo_api::Result& result) {
    const std::unique_ptr<CSTREAM_s, decltype(&CSTREAM_close)> memory{CSTREAM_create_memory_stream(), CSTREAM_close};
    if (!memory) ERROR_internal("Unable to create a memory stream");
    CSTREAM_write(memory.get(), stream.data(), stream.size());
    CSTREAM_seek(memory.get(), 0);
    return kernelList([&](int* count, int** parts) {
        const int code = receive(CSTREAM_ask_key(memory.get()), SniffTransmitFormat(stream), count, parts);
        if (code != 0) result.AddError(dravo_api::Error{code, ERROR_decode(code)});
    });
}

}  // namespace KQR::Dravo
