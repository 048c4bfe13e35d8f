#include "kqhost/log_stream.h"

#include <ostream>
#include <streambuf>

#include "kqhost/log.h"

namespace KQR {
namespace {

class LogBuffer final : public std::streambuf {
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        ERROR_lprintf("%.*s", static_cast<int>(size), text);
        return size;
    }

    int_type overflow(int_type character) override {
        if (character != traits_type::eof()) ERROR_lprintf("%c", character);
        return traits_type::not_eof(character);
    }
};

LogBuffer logBuffer;

}  // namespace

std::ostream syslog{&logBuffer};

}  // namespace KQR
