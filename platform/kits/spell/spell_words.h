#pragma once
// Splits Windows-1252 text into the words a spell check looks at.
#include <cstddef>
#include <string_view>
#include <vector>

namespace krv {

struct TextWord {
    std::size_t position;  // 1-based byte position in the text
    std::string_view word;
};

// Runs of letters with apostrophes inside them ("don't"); runs that hold a digit ("2x4",
// "A100") are not words and are left out.
std::vector<TextWord> spellWords(std::string_view text);

}  // namespace krv
