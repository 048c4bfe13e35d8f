#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KQR::Dravo {

/// Replaces the names of a formula by texts, one name after another, each in the formula that the ones before it
/// left, read as the host's formula lexer reads it: a name counts where it stands whole, outside strings, square
/// brackets and numbers and not as the function of a call, and a text that comes in is open to the names that are
/// replaced after it. A text may run into its neighbours, as "1e" does into "+2" to make the number "1e+2", so the
/// formula is read again around each place that changed, as far as its reading differs. The formula is read once, and
/// each replacement costs about what it puts in, so that a formula of many names takes linear time. Only a text that
/// leaves a string or a bracket open has the whole formula read again.
class NameSubstitution {
public:
    explicit NameSubstitution(std::string_view formula);
    NameSubstitution(const NameSubstitution&) = delete;
    NameSubstitution& operator=(const NameSubstitution&) = delete;

    /// False, and nothing more is replaced, once the formula would exceed `maxLength` bytes.
    bool replace(std::string_view name, std::string_view text);
    std::string formula() const;

    static constexpr std::size_t maxLength = 1'000'000;

private:
    /// A piece that a later reading took apart is gone.
    enum class Kind { Name, Blank, Unclosed, Other, Gone };

    struct Piece {
        Kind kind;
        std::string_view text;
        /// The indices of the neighbouring pieces, or -1.
        int previous = -1;
        int next = -1;
        /// A place of the name that is being replaced, not replaced yet.
        bool pending = false;
    };

    /// A piece of the formula as it stood, and where it starts in a window.
    struct Meeting {
        std::size_t offset;
        /// -1 for the end of the formula.
        int index;
    };

    /// A stretch of the formula that is read again: the text that the pieces from `first` up to `end` will have.
    struct Window {
        int first;
        int end;
        std::string& text;
        /// The end of the last replacement in `text`.
        std::size_t settled = 0;
        /// The pieces after it.
        std::vector<Meeting> unchanged{};
    };

    static std::vector<Piece> piecesOf(std::string_view text);
    void read(std::string formula);
    /// The pieces where `name` stands now and is not called; the called ones stay listed.
    std::vector<int> placesOf(std::string_view name);
    /// Whether the name at `index` is followed by an opening parenthesis.
    bool isCalled(int index) const;
    /// Whether `text` would read the same in place of the piece at `index` as alone, for it cannot run into what
    /// stands beside it.
    bool standsApart(int index, std::string_view text) const;
    /// Puts the pieces of a text that stands apart in place of the piece at `index`.
    void put(int index, const std::vector<Piece>& brought);
    /// Puts a new piece after `previous`, or first; gives its index.
    int append(const Piece& piece, int previous);
    void join(int previous, int next);
    /// Puts `text` in place of every pending piece and reads the formula again.
    void replaceAll(std::string_view text);
    /// Puts `text` in place of the pending piece at `index` and reads again what it changes.
    void replaceAt(int index, std::string_view text);
    int startOfWindow(int index) const;
    void widen(Window& window, std::string_view text);
    void take(Window& window, int index, std::string_view text);
    /// The first piece after the replacements where the window's new reading meets the old one for good; none when
    /// the window is too short to tell.
    static std::optional<Meeting> meeting(const Window& window, const std::vector<Piece>& pieces);
    /// Puts the new pieces in place of the old ones up to the meeting.
    void link(const Window& window, const std::vector<Piece>& pieces, const Meeting& meets);
    void enter(int index);

    /// What the pieces point into: the formula as it was last read whole, and the texts that came in since, alone or
    /// with their neighbours.
    std::string text_;
    std::deque<std::string> texts_;
    std::vector<Piece> pieces_;
    int first_ = -1;
    /// The pieces that are names, by their text; some may be gone.
    std::unordered_map<std::string_view, std::vector<int>> names_;
    std::size_t length_;
    bool tooLong_ = false;
};

}  // namespace KQR::Dravo
