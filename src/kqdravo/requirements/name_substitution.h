#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KQR::Dravo {

/// Replaces the names of a formula by texts, one name after another, each in the formula that the ones before it
/// left: a name counts where it stands whole, outside strings and square brackets and not as the function of a call,
/// and a text that comes in is open to the names that are replaced after it. The formula is read once, and each
/// replacement costs what it puts in, so that a formula of many names takes linear time. Only a text that may run
/// into its neighbours, such as an unclosed string, has the whole formula read again.
class NameSubstitution {
public:
    explicit NameSubstitution(std::string_view formula);
    NameSubstitution(const NameSubstitution&) = delete;
    NameSubstitution& operator=(const NameSubstitution&) = delete;

    /// False, and nothing more is replaced, once the formula would exceed `maxLength` bytes. `text` must outlive this.
    bool replace(std::string_view name, std::string_view text);
    std::string formula() const;

    static constexpr std::size_t maxLength = 1'000'000;

private:
    enum class Kind { Name, Blank, Unclosed, Other };

    struct Piece {
        Kind kind;
        std::string_view text;
        /// The index of the piece that follows, or -1.
        int next = -1;
    };

    static std::vector<Piece> piecesOf(std::string_view text);
    /// Whether `text` might be read otherwise beside what surrounds it: an unclosed string or bracket, or the rest of a
    /// number such as the "e3" of "5e3".
    static bool mayJoinItsNeighbours(std::string_view text, const std::vector<Piece>& pieces);
    void read(std::string formula);
    /// Whether the name at `index` is followed by an opening parenthesis.
    bool isCalled(int index) const;
    void put(int index, const std::vector<Piece>& replacement);
    void enter(int index);

    /// What the pieces point into, besides the texts that came in.
    std::string text_;
    std::vector<Piece> pieces_;
    /// The pieces that are names, by their text.
    std::unordered_map<std::string_view, std::vector<int>> names_;
    std::size_t length_;
    bool tooLong_ = false;
};

}  // namespace KQR::Dravo
