/*
 * Reads a page's printed text back out of its metafile records and rebuilds it as readable lines.
 * textOf decodes one ExtTextOut record: its position, options, an optional clip rectangle and its
 * text bytes. pageTexts walks the records in the order written and gives each text the last
 * SetTextAlign value seen before it. pageTextLines sorts those texts by y, groups them into lines
 * within a tolerance, and joins each line's texts from left to right.
 */
#include "platform/runtime/report/metafile/page_text.h"

#include <algorithm>
#include <cstdlib>


namespace krv::metafile {

std::optional<PageText> textOf(const MetafileRecord& r, std::uint16_t align) {
    if (r.function != Function::ExtTextOut || r.parameters.size() < 8) return std::nullopt;
    PageText t;
    t.y = parameterWord(r, 0);
    t.x = parameterWord(r, 1);
    // The count is read as an unsigned 16-bit value, so a negative word becomes at most 65535
    // rather than a huge size.
    std::size_t length = static_cast<std::uint16_t>(parameterWord(r, 2));
    t.options = static_cast<std::uint16_t>(parameterWord(r, 3));
    // The text bytes follow the four words for y, x, length and options, which take 8 bytes. A
    // clip rectangle adds four more words.
    std::size_t at = 8;
    if (t.options & (kTextClipped | kTextOpaque)) {
        t.clip = {parameterWord(r, 4), parameterWord(r, 5), parameterWord(r, 6), parameterWord(r, 7)};
        at += 8;
    }
    // Clamps the count to the bytes left after `at`. For example, a stated length of 10 with 6
    // bytes left gives 6, and an `at` past the end gives 0.
    length = std::min(length, r.parameters.size() - std::min(at, r.parameters.size()));
    t.text.assign(reinterpret_cast<const char*>(r.parameters.data()) + std::min(at, r.parameters.size()), length);
    t.align = align;
    return t;
}

std::vector<PageText> pageTexts(const Metafile& page) {
    std::vector<PageText> texts;
    std::uint16_t align = 0;
    for (const MetafileRecord& r : page.records) {
        if (r.function == Function::SetTextAlign) {
            align = static_cast<std::uint16_t>(parameterWord(r, 0));
        } else if (auto t = textOf(r, align)) {
            texts.push_back(std::move(*t));
        }
    }
    return texts;
}

std::vector<std::string> pageTextLines(const Metafile& page, int tolerance) {
    std::vector<PageText> texts = pageTexts(page);
    // A stable sort keeps texts with equal y in the order they were written.
    std::stable_sort(texts.begin(), texts.end(), [](const PageText& a, const PageText& b) { return a.y < b.y; });
    std::vector<std::vector<PageText>> lines;
    int lineY = 0;
    for (PageText& t : texts) {
        // A line's y is that of its first, topmost text and does not follow later texts. With
        // tolerance 30, texts at y 100, 125 and 140 give the lines {100, 125} and {140}, because
        // 140 is 40 from 100.
        if (lines.empty() || std::abs(t.y - lineY) > tolerance) {
            lines.emplace_back();
            lineY = t.y;
        }
        lines.back().push_back(std::move(t));
    }
    std::vector<std::string> result;
    for (auto& line : lines) {
        // Texts with equal x keep their written order.
        std::stable_sort(line.begin(), line.end(), [](const PageText& a, const PageText& b) { return a.x < b.x; });
        std::string joined;
        for (const PageText& t : line) {
            if (!joined.empty()) joined += ' ';
            joined += t.text;
        }
        result.push_back(std::move(joined));
    }
    return result;
}

}  // namespace krv::metafile
