#include "kqhost/log.h"

#include <cstdio>
#include <utility>

#include "kqhost/text.h"

using KQR::System::LogChannel;
using KQR::System::LogSink;

namespace {

LogSink currentSink;
bool listingIsOpen = false;

void writeToStandardError(LogChannel channel, std::string_view text) {
    const char* label = channel == LogChannel::Assertion ? "Assertion: " : channel == LogChannel::Note ? "Note: " : "";
    const bool lacksLineBreak = channel != LogChannel::Log && !text.ends_with('\n');
    std::fprintf(stderr, "%s%.*s%s", label, static_cast<int>(text.size()), text.data(), lacksLineBreak ? "\n" : "");
}

void send(LogChannel channel, std::string_view text) {
    if (currentSink) {
        currentSink(channel, text);
    } else {
        writeToStandardError(channel, text);
    }
}

}  // namespace

LogSink KQR::System::SetLogSink(LogSink sink) { return std::exchange(currentSink, std::move(sink)); }

void ERROR_assertion_failed(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    send(LogChannel::Assertion, text);
}

void ERROR_note(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    send(LogChannel::Note, text);
}

void ERROR_lprintf(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    send(LogChannel::Log, text);
}

bool BASE_LISTWIN_is_listdev_closed() { return !listingIsOpen; }

void BASE_LISTWIN_open_device() { listingIsOpen = true; }

void BASE_LISTWIN_close_device() { listingIsOpen = false; }

void base_ListWin_AddLine(const char* line) {
    if (listingIsOpen) send(LogChannel::Listing, line);
}
