#pragma once

#include "dravo_api/Array.h"
#include "dravo_api/String.h"

namespace dravo_api {

/// Which characters Pointer::EscapeString and Pointer::UnescapeString touch.
enum EscapeMode : unsigned {
    EscapeBlanks = 1,    ///< Blanks and control characters.
    EscapePercent = 2,   ///< The percent sign itself.
    EscapeNonAscii = 4,  ///< The bytes of all other than ASCII characters.
    EscapeAll = 7,
};

/// The text of a reference, taken apart: `file`, `#id`, `file#id` or `[file]#DRAVO(level/level...)`, where a level is
/// `Format-doc[/control string]`. A file is a local path, taken as it stands, or a `file:` URI with its escapes.
class DRAVO_SDK_API Pointer {
public:
    struct Level {
        String format;
        String control;
    };

    Pointer() = default;
    explicit Pointer(String text);

    /// A pointer to the file at `path`, whatever characters that has.
    static Pointer FromPath(const String& path);

    const String& GetString() const { return text_; }

    /// The file as a local path, made absolute against the working folder. Empty when no file is named.
    String GetFullPath() const;
    /// The file's folder as it is written, empty when there is none.
    String GetPath() const;
    /// The file's name without folder and extension.
    String GetFile() const;
    /// Without the dot.
    String GetExtension() const;
    /// Puts the file `name` of the same folder in the place of the one named.
    void SetFileName(const String& name);

    /// What follows the '#'.
    String GetFragment() const;

    /// The levels that are written out.
    const Array<Level>& GetLevels() const { return levels_; }
    int GetAdapterCount() const { return static_cast<int>(levels_.size()); }

    /// The format of the last level. Without levels it is the assumed one, else that of the adapter that claims the
    /// file's extension ("DRAVO" when no file is named), else empty.
    String GetFormat() const;
    /// Gives a pointer without levels its format, and leaves its text alone.
    void AssumeFormat(const String& format) { assumedFormat_ = format; }

    /// Replaces the control string of the last level; an implied level is written out for it.
    void SetLocatorString(const String& control);

    /// This pointer with its file made absolute against `folder`, or against the working folder when that is empty.
    /// A plain path that names no file as it stands, but does with its escapes read, means that file. A fragment that
    /// is part of the name of an existing file is none.
    Pointer MakeAbsolute(const String& folder = {}) const;
    /// This pointer's file with other levels.
    Pointer WithLevels(const Array<Level>& levels) const;

    /// Write and read "%XX". `mode` is a sum of EscapeMode values.
    static void EscapeString(const String& text, String& escaped, unsigned mode);
    static void UnescapeString(const String& text, String& unescaped, unsigned mode);

private:
    Pointer withPath(const String& path) const;

    String text_;
    String path_;
    std::size_t fileLength_ = 0;
    Array<Level> levels_;
    String assumedFormat_;
};

}  // namespace dravo_api
