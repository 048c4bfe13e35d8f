/*
 * Splits a reference into a file and a fragment, and a fragment of the right form into levels,
 * each a format with a control string. The constructor does the parsing: fileLength_ marks where
 * the file ends in text_, path_ holds its decoded path and levels_ what the fragment says. The
 * getters read these fields. A change of path or levels goes through withPath or WithLevels, which
 * build a new Pointer, so that text and parsed fields stay in step.
 */
#include "dravo_api/Pointer.h"

#include "base/formats.h"
#include "base/os.h"
#include "base/text.h"
#include "registry/PluginRegistry.h"

namespace dravo_api {

using namespace detail;

namespace {

constexpr std::string_view fileScheme = "file:";
constexpr std::string_view levelSuffix = "-doc";

bool anyCharacter(char) { return true; }

// The cast matters where char is signed: a UTF-8 byte would be negative there and count as a
// blank. A character that no test names, such as '#', is not selected in any mode.
CharTest charactersOf(unsigned mode) {
    return [mode](char c) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80) return (mode & EscapeNonAscii) != 0;
        if (c == '%') return (mode & EscapePercent) != 0;
        return (code <= ' ' || code == 0x7F) && (mode & EscapeBlanks) != 0;
    };
}

bool isFileURI(std::string_view text) { return equalIgnoringCase(text.substr(0, fileScheme.size()), fileScheme); }

/// In a plain path, a '#' in the name of a folder starts no fragment.
std::size_t lengthOfFile(std::string_view text) {
    if (text.starts_with('#') || isFileURI(text)) return std::min(text.find('#'), text.size());
    if (const auto levels = text.find(levelsStart); levels != text.npos) return levels;
    // Only a '#' in the file name counts: "a#b/c.x" is all file, while "a#b/c.x#d" has a file of 7
    // characters and a fragment.
    const auto mark = text.rfind('#');
    return mark != text.npos && os::findSeparator(text, mark) == text.npos ? mark : text.size();
}

std::string pathOfURI(std::string_view uri) {
    uri.remove_prefix(fileScheme.size());
    for (const std::string_view thisMachine : {"///", "//localhost/"}) {
        if (uri.starts_with(thisMachine)) uri.remove_prefix(thisMachine.size() - 1);
    }
    // "/C:/a" loses its first slash where the system takes "C:/a" for an absolute path, and keeps
    // it elsewhere.
    const bool startsWithDrive = uri.size() > 2 && uri[2] == ':' && os::isAbsolute(uri.substr(1));
    return unescape(uri.substr(startsWithDrive ? 1 : 0), anyCharacter);
}

/// The position of the next '/' outside brackets, or the end.
std::size_t endOfComponent(std::string_view text, std::size_t position) {
    for (; position < text.size() && text[position] != '/'; ++position) {
        // A slash within brackets does not separate. An unclosed '[' jumps to the last character,
        // so the component then runs to the end of the text.
        if (text[position] == '[') position = std::min(text.find(']', position), text.size() - 1);
    }
    return position;
}

// Between its brackets, "A-doc/x/y/B-doc/z" gives level A with the control string "x/y" and level
// B with "z". A fragment that does not begin with a level gives no levels at all, and callers then
// treat it as a plain fragment.
Array<Pointer::Level> parseLevels(std::string_view fragment) {
    if (!fragment.starts_with(levelsStart) || !fragment.ends_with(')')) return {};
    const auto text = fragment.substr(levelsStart.size(), fragment.size() - levelsStart.size() - 1);
    Array<Pointer::Level> levels;
    bool startsControl = false;
    for (std::size_t start = 0, end = 0; start <= text.size(); start = end + 1) {
        end = endOfComponent(text, start);
        const auto component = text.substr(start, end - start);
        // A component such as "name=a-doc" belongs to the control string in spite of its ending.
        const bool startsLevel = component.ends_with(levelSuffix) && component.find_first_of("[=") == component.npos;
        if (startsLevel) {
            levels.push_back({component.substr(0, component.size() - levelSuffix.size()), {}});
        } else if (levels.empty()) {
            return {};
        } else {
            levels.back().control += concat(startsControl ? "" : "/", component);
        }
        startsControl = startsLevel;
    }
    return levels;
}

std::string formatLevels(const Array<Pointer::Level>& levels) {
    std::string text;
    for (const auto& [format, control] : levels) {
        text += concat(text.empty() ? levelsStart : "/", format.View(), levelSuffix);
        if (!control.IsEmpty()) text += concat("/", control.View());
    }
    return text.empty() ? text : text + ')';
}

struct PathParts {
    explicit PathParts(std::string_view path) {
        const auto separator = os::findLastSeparator(path);
        folder = path.substr(0, separator == path.npos ? 0 : separator + 1);
        const auto name = path.substr(folder.size());
        const auto dot = name.rfind('.');
        stem = name.substr(0, dot);
        if (dot != name.npos) extension = name.substr(dot + 1);
    }

    /// With its closing separator.
    std::string_view folder;
    std::string_view stem;
    std::string_view extension;
};

}  // namespace

Pointer::Pointer(String text) : text_{std::move(text)}, fileLength_{lengthOfFile(text_.View())} {
    const auto file = text_.View().substr(0, fileLength_);
    path_ = isFileURI(file) ? String{pathOfURI(file)} : String{file};
    levels_ = parseLevels(text_.View().substr(fileLength_));
}

Pointer Pointer::FromPath(const String& path) {
    if (path.Find("#") < 0 && !isFileURI(path.View())) return Pointer{path};
    return Pointer{fileURIOf(os::absolutePath(path.View()))};
}

String Pointer::GetFullPath() const { return path_.IsEmpty() ? String{} : String{os::absolutePath(path_.View())}; }

String Pointer::GetPath() const {
    const auto folder = PathParts{path_.View()}.folder;
    // A root keeps its separator, as in "/" or "C:/". The size is tested first because the second
    // test looks two characters back.
    const bool isRoot = folder.size() <= 1 || folder[folder.size() - 2] == ':';
    return isRoot ? folder : folder.substr(0, folder.size() - 1);
}

String Pointer::GetFile() const { return PathParts{path_.View()}.stem; }

String Pointer::GetExtension() const { return PathParts{path_.View()}.extension; }

void Pointer::SetFileName(const String& name) { *this = withPath(concat(PathParts{path_.View()}.folder, name.View())); }

// Without a fragment, fileLength_ + 1 lies past the end of the text, where substr would throw.
String Pointer::GetFragment() const { return text_.View().substr(std::min(fileLength_ + 1, text_.View().size())); }

String Pointer::GetFormat() const {
    if (!levels_.empty()) return levels_.back().format;
    if (!assumedFormat_.IsEmpty()) return assumedFormat_;
    return path_.IsEmpty() ? String{dravoFormat} : PluginRegistry::get().formatOfExtension(GetExtension().View());
}

void Pointer::SetLocatorString(const String& control) {
    // Without levels, the implied one is written out to carry the control string. It takes an
    // assumed format along, which WithLevels does not copy.
    auto levels = levels_.empty() ? Array<Level>{{GetFormat(), {}}} : levels_;
    levels.back().control = control;
    *this = WithLevels(levels);
}

Pointer Pointer::MakeAbsolute(const String& folder) const {
    if (path_.IsEmpty()) return *this;
    const auto path = os::absolutePath(path_.View(), folder.View());
    if (!isFileURI(text_.View())) {
        const auto fragment = text_.View().substr(fileLength_);
        // An existing file with the whole name, such as "part#2", wins over reading "2" as a
        // fragment.
        if (!fragment.empty() && levels_.empty() && os::isFile(concat(path, fragment))) {
            return FromPath(concat(path, fragment));
        }
        // The name as written comes first: "a%20b.x" is read as "a b.x" only if the former is no
        // file and the latter is one.
        if (path_.Find("%") >= 0 && !os::isFile(path)) {
            const auto decoded = os::absolutePath(unescape(path_.View(), anyCharacter), folder.View());
            if (os::isFile(decoded)) return withPath(decoded);
        }
    }
    return withPath(path);
}

Pointer Pointer::WithLevels(const Array<Level>& levels) const {
    return Pointer{concat(text_.View().substr(0, fileLength_), formatLevels(levels))};
}

Pointer Pointer::withPath(const String& path) const {
    Pointer moved = FromPath(path);
    // FromPath leaves no '#' in the text, so its fileLength_ is already the place where the
    // fragment is joined on. The levels are copied and need no second parsing.
    moved.text_ += text_.View().substr(fileLength_);
    moved.levels_ = levels_;
    moved.assumedFormat_ = assumedFormat_;
    return moved;
}

void Pointer::EscapeString(const String& text, String& escaped, unsigned mode) {
    escaped = escape(text.View(), charactersOf(mode));
}

void Pointer::UnescapeString(const String& text, String& unescaped, unsigned mode) {
    unescaped = unescape(text.View(), charactersOf(mode));
}

}  // namespace dravo_api

std::size_t dravo_api::detail::startOfPlainFragment(std::string_view text) {
    const auto file = lengthOfFile(text);
    // "a.x#id" gives 4, the position after the '#'. A text without a fragment, or with levels,
    // gives npos.
    return file < text.size() && parseLevels(text.substr(file)).empty() ? file + 1 : text.npos;
}

std::string dravo_api::detail::fileURIOf(std::string_view absolutePath) {
    // '%' must be escaped too, since pathOfURI decodes whatever escapes it finds.
    const auto reserved = [](char c) { return c == '#' || c == '%' || isBlank(c); };
    return concat(fileScheme, absolutePath.starts_with('/') ? "//" : "///", escape(absolutePath, reserved));
}
