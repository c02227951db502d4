/*
 * Reads the bar-separated dictionary text into fields and answers lookups on it.
 * parseFieldDictionary splits the text at every "|" and checks the shape of the result. It then
 * walks the entries in groups of five and gives each field the name of the latest non-field entry
 * as its heading. find and under scan the field list in order. treeNameOf picks the name shown in
 * the tree and splits the bound name into words when the shown name is only that bound name with
 * its spaces moved.
 */
#include "platform/kits/report_writer/field_dictionary.h"

#include <cctype>
#include <charconv>

#include "platform/runtime/core/fixed_string.h"

namespace krv::reportwriter {

namespace {

// The entry kind that marks a field; an entry of any other kind sets the heading for the fields
// after it.
constexpr int fieldKind = 5;

// Lengths must match first; letters are then folded byte by byte with std::toupper, so only
// letters the current locale knows compare without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "ABCRanking" as "ABC Ranking", "ReOrderLevel" as "Re Order Level", "SellUnit1" as "Sell Unit 1".
std::string spacedWords(std::string_view name) {
    auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char before = name[i - 1];
            const bool next = i + 1 < name.size() && lower(name[i + 1]);
            // A space goes before a capital that follows a lower-case letter or a digit, before a
            // capital that ends a run of capitals because a lower-case letter follows it, and
            // before the first digit of a run. For "ABCRanking", R follows C and comes before a,
            // so "ABC Ranking"; for "SellUnit1", the 1 follows t, so "Sell Unit 1".
            if ((upper(c) && (lower(before) || digit(before) || (upper(before) && next))) ||
                (digit(c) && !digit(before)))
                words += ' ';
        }
        words += c;
    }
    return words;
}

}  // namespace

std::string treeNameOf(const DictionaryField& field) {
    // Takes the part after the first ':', so "INM:ItemID" gives "ItemID". With no colon, find
    // gives npos, npos + 1 wraps to 0, and the whole name is kept.
    const std::string_view name = std::string_view(field.name).substr(field.name.find(':') + 1);
    std::string joined = field.shown;
    // Removing the spaces tests whether the shown name is only the bound name split somewhere.
    // "ABCR anking" becomes "ABCRanking", which equals the name, so spacedWords supplies "ABC
    // Ranking". "Item ID Number" becomes "ItemIDNumber", which is not "ItemID", so the shown name
    // is kept.
    std::erase(joined, ' ');
    return joined == name ? spacedWords(name) : field.shown;
}

// The first match wins when names repeat. The pointer points into fields, so it holds only while
// that vector is left unchanged.
const DictionaryField* FieldDictionary::find(std::string_view name) const {
    for (const DictionaryField& field : fields)
        if (sameName(field.name, name)) return &field;
    return nullptr;
}

// Headings are matched exactly, case included, unlike the names in find.
std::vector<DictionaryField> FieldDictionary::under(std::string_view heading) const {
    std::vector<DictionaryField> found;
    for (const DictionaryField& field : fields)
        if (field.heading == heading) found.push_back(field);
    return found;
}

bool parseFieldDictionary(std::string_view text, FieldDictionary& dictionary, std::string& error) {
    std::vector<std::string_view> elements;
    std::size_t start = 0;
    // Each element is the text before a bar. Text after the last bar is not an element, so a text
    // with no bar yields no elements.
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        elements.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    // Anything after the last bar that clip does not reduce to nothing is an entry left
    // unfinished.
    if (!clip(text.substr(start)).empty()) {
        error = "the field dictionary does not end with \"|\"";
        return false;
    }
    // For example, 15 elements are three entries, while 14 fail before any entry is read. An empty
    // text gives zero elements and so an empty dictionary.
    if (elements.size() % 5 != 0) {
        error = "the field dictionary holds " + std::to_string(elements.size()) +
                " elements, which is not five for each entry";
        return false;
    }
    // Entries are collected in a local dictionary that replaces the caller's only on success, so a
    // failure leaves `dictionary` as it was.
    FieldDictionary read;
    std::string heading;
    for (std::size_t e = 0; e < elements.size(); e += 5) {
        int kind = 0;
        const std::string_view kindText = elements[e + 1];
        // from_chars reads only the start: "5abc" is taken as kind 5, while " 5" and "" fail. The
        // level, element e + 2, is never read.
        if (std::from_chars(kindText.data(), kindText.data() + kindText.size(), kind).ec != std::errc{}) {
            error = "entry " + std::to_string(e / 5 + 1) + " of the field dictionary has no kind number";
            return false;
        }
        // Fields that come before any heading entry get an empty heading. Shown names and bound
        // names are stored without clipping.
        if (kind == fieldKind) {
            read.fields.push_back(
                {heading, std::string(elements[e]), std::string(elements[e + 3]), std::string(elements[e + 4])});
        } else {
            // The heading is the clipped bound-name element, or the shown element when that is
            // blank. "@ProcessedFiles|1|0|PrintItemListFM||" gives "PrintItemListFM", and
            // "'INMaster'|2|-1|INMaster||" gives "INMaster".
            const std::string named = clip(elements[e + 3]);
            heading = named.empty() ? std::string(elements[e]) : std::string(named);
        }
    }
    dictionary = std::move(read);
    return true;
}

}  // namespace krv::reportwriter
