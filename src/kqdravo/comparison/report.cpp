/*
 * Formats messages and sends each one to the listing window, the host log and, if there is one,
 * the file. The four public methods differ in their prefix and all end in write. No line end is
 * added, so a caller's format has to carry its own.
 */
#include "comparison/report.h"

#include "kqhost/files.h"
#include "kqhost/log.h"
#include "kqhost/text.h"

namespace KQR::Dravo::Comparison {

// Remembers whether the window was closed beforehand, so the destructor leaves a window open that
// was already open.
Report::Report(std::FILE* file) : file_{file}, openedWindow_{BASE_LISTWIN_is_listdev_closed()} {
    if (openedWindow_) BASE_LISTWIN_open_device();
}

Report::~Report() {
    if (openedWindow_) BASE_LISTWIN_close_device();
}

void Report::plain(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    write("", text);
}

void Report::information(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    write("Information: ", text);
}

void Report::warning(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    write("Warning: ", text);
}

void Report::error(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    write("Error: ", text);
}

void Report::write(const char* prefix, const std::string& text) {
    line_.assign(prefix).append(text);
    base_ListWin_AddLine(line_.c_str());
    // The text goes in as an argument, not as the format, so a percent sign in a part name is
    // printed as it stands.
    ERROR_lprintf("%s", line_.c_str());
    if (file_) System::SYSS_fprintf(file_, "%s", line_.c_str());
}

}  // namespace KQR::Dravo::Comparison
