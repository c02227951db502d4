// Report files as JSON text: writing, reading with its shape checks, and the checks of sizes,
// counts and places that a file read and a report about to be saved both pass.
#include "platform/kits/report_writer/report_file.h"

#include <algorithm>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/windows1252.h"

namespace krv::reportwriter {

namespace {

// A file is read into maps (a member found in log time, so that a file of many members reads
// in time linear in its size) and written in the order of its members.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The word each band kind has in a file. The order of the entries is the order `choicesOf` lists
// them in a fault and `wordsOf` returns them, e.g. "pageHeader, pageFooter, groupHeader,
// groupFooter, detail or summary".
constexpr std::pair<BandKind, std::string_view> bandKinds[] = {
    {BandKind::PageHeader, "pageHeader"},   {BandKind::PageFooter, "pageFooter"},
    {BandKind::GroupHeader, "groupHeader"}, {BandKind::GroupFooter, "groupFooter"},
    {BandKind::Detail, "detail"},           {BandKind::Summary, "summary"}};
// The word each control kind has in a file, in the order a fault about an unknown "kind" lists
// them.
constexpr std::pair<ControlKind, std::string_view> controlKinds[] = {
    {ControlKind::Text, "text"},   {ControlKind::Field, "field"}, {ControlKind::Expression, "expression"},
    {ControlKind::Total, "total"}, {ControlKind::Line, "line"},   {ControlKind::Box, "box"},
    {ControlKind::Image, "image"}};
// The word for each function a total control applies. "function" has no fallback when read, so a
// total must name one of these.
constexpr std::pair<TotalFunction, std::string_view> totalFunctions[] = {{TotalFunction::Sum, "sum"},
                                                                         {TotalFunction::Count, "count"},
                                                                         {TotalFunction::Average, "average"},
                                                                         {TotalFunction::Min, "min"},
                                                                         {TotalFunction::Max, "max"}};
// The words for when a total starts again. A file without "reset" reads as "report".
constexpr std::pair<TotalReset, std::string_view> totalResets[] = {
    {TotalReset::Detail, "detail"}, {TotalReset::Group, "group"}, {TotalReset::Report, "report"}};
constexpr std::pair<TextAlign, std::string_view> aligns[] = {
    {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
// The landscape flag as a word: `nameOf(orientations, report.landscape)` writes "portrait" for
// false and "landscape" for true.
constexpr std::pair<bool, std::string_view> orientations[] = {{false, "portrait"}, {true, "landscape"}};

// A linear search of a table. A value missing from the table gives an empty view, and reading
// refuses an empty word in any of these tables.
template <class E, std::size_t N>
std::string_view nameOf(const std::pair<E, std::string_view> (&names)[N], E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return {};
}

// Joins the words as an English list: for {left, center, right} it gives "left, center or right".
// A table of one entry gives just that word.
template <class E, std::size_t N>
std::string choicesOf(const std::pair<E, std::string_view> (&names)[N]) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i)
        text += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i].second);
    return text;
}

// Only group headers and footers carry a group expression. Writing, reading and the checks all use
// this same test, so a written group band reads back the same.
bool hasGroup(BandKind kind) { return kind == BandKind::GroupHeader || kind == BandKind::GroupFooter; }
// The kinds that print a value and so carry a picture, a font and an alignment. `controlJson` and
// `readControl` both use it, so a control written never holds a member its reader would refuse as
// unknown.
bool isPrinted(ControlKind kind) {
    return kind != ControlKind::Line && kind != ControlKind::Box && kind != ControlKind::Image;
}

// --- writing ----------------------------------------------------------------------------

std::string utf8(const std::string& bytes) { return windows1252::toUtf8(bytes); }

// Writes the place and size of every control, then only the members its kind uses, so the text
// reads back through `readControl`. Texts are held as code-page bytes and go out as UTF-8.
OrderedJson controlJson(const ControlSpec& c) {
    OrderedJson j;
    j["kind"] = wordOf(c.kind);
    j["x"] = c.x;
    j["y"] = c.y;
    j["width"] = c.width;
    j["height"] = c.height;
    switch (c.kind) {
    case ControlKind::Text:
    case ControlKind::Image: j["text"] = utf8(c.text); break;
    case ControlKind::Field: j["field"] = utf8(c.field); break;
    case ControlKind::Expression: j["expression"] = utf8(c.expression); break;
    case ControlKind::Total:
        j["function"] = nameOf(totalFunctions, c.function);
        j["expression"] = utf8(c.expression);
        j["reset"] = nameOf(totalResets, c.reset);
        break;
    case ControlKind::Line:
    case ControlKind::Box: j["lineWidth"] = c.lineWidth; break;
    }
    if (isPrinted(c.kind)) {
        j["picture"] = utf8(c.picture);
        // The font is nested as its own object; `readFont` reads it with the same member names.
        j["font"] = OrderedJson{
            {"face", utf8(c.font.face)}, {"size", c.font.size}, {"weight", c.font.weight}, {"italic", c.font.italic}};
        j["align"] = nameOf(aligns, c.align);
    }
    return j;
}

// --- reading ----------------------------------------------------------------------------

// The deepest nesting of objects and arrays in the text, counted before anything is parsed
// so that a hostile file cannot make the parser go deep.
int nestingOf(std::string_view text) {
    // Strings are skipped, so braces and brackets inside a text do not count. A backslash skips
    // the next character, so an escaped quote does not end the string. Example: {"a":[1,{"b":2}]}
    // gives 3.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Thrown by the readers and by `check`. Only `readReportFile` and `checkReportFile` catch it, and
// they turn the message into `error`.
struct Fault {
    std::string message;
};

// Whether a whole number of the file lies in low to high. The parser keeps a number from 2^63
// up as unsigned, which a signed read would wrap round to a negative one.
bool within(const Json& number, long long low, long long high) {
    // Example: 2^64-1 against a high of 8500 gives false rather than a wrapped value inside the
    // range. A negative `high` admits no unsigned value, and a `low` of 0 or less admits any
    // unsigned value as far as the low bound goes.
    if (number.is_number_unsigned()) {
        const unsigned long long value = number.get<unsigned long long>();
        return high >= 0 && value <= static_cast<unsigned long long>(high) &&
               (low <= 0 || value >= static_cast<unsigned long long>(low));
    }
    const long long value = number.get<long long>();
    return value >= low && value <= high;
}

// Reads one object of the file, naming its place in every fault and refusing members it
// does not know.
class ObjectReader {
public:
    // The reader keeps a reference to `json`, so the parsed document must outlive it. An empty
    // `place` stands for the top of the file.
    ObjectReader(const Json& json, std::string place) : json_(json), place_(std::move(place)) {
        if (!json_.is_object()) throw Fault{where() + "an object was expected"};
    }

    // Builds the prefix of a fault. Place "bands[0].controls[2]" with member "x" gives
    // "bands[0].controls[2].x: ". With an empty place, member "name" gives "name: ", and neither
    // one gives no prefix.
    std::string where(std::string_view member = {}) const {
        std::string at = place_;
        if (!member.empty()) at += (at.empty() ? "" : ".") + std::string(member);
        return at.empty() ? std::string() : at + ": ";
    }

    // Records the member as known even when it is absent, so `done` accepts exactly the members
    // some reader asked for.
    const Json* find(std::string_view member) {
        known_.emplace_back(member);
        auto it = json_.find(std::string(member));
        return it == json_.end() ? nullptr : &*it;
    }
    const Json& need(std::string_view member) {
        if (const Json* j = find(member)) return *j;
        throw Fault{where() + "\"" + std::string(member) + "\" is missing"};
    }

    // The fallback applies only when the member is absent; a member that is present but not a
    // string is a fault. The length limit counts code-page bytes, one per character, after
    // conversion.
    std::string text(std::string_view member, std::string fallback = {}) {
        const Json* j = find(member);
        if (!j) return fallback;
        if (!j->is_string()) throw Fault{where(member) + "a text was expected"};
        const auto& utf = j->get_ref<const std::string&>();
        windows1252::FromUtf8 bytes = windows1252::fromUtf8(utf);
        if (!bytes.unheld.empty())
            throw Fault{where(member) + "holds characters the code page cannot hold (" +
                        windows1252::namesOf(bytes.unheld) + ")"};
        if (bytes.bytes.size() > kMaxTextLength)
            throw Fault{where(member) + "longer than " + std::to_string(kMaxTextLength) + " characters"};
        return bytes.bytes;
    }
    // Only a JSON integer passes, so 1.5 and "1" are refused. `within` checks the range before
    // `get<int>`, and since both bounds are ints the conversion cannot overflow.
    int number(std::string_view member, int low, int high, std::optional<int> fallback = std::nullopt) {
        const Json* j = find(member);
        if (!j) {
            if (fallback) return *fallback;
            throw Fault{where() + "\"" + std::string(member) + "\" is missing"};
        }
        if (!j->is_number_integer()) throw Fault{where(member) + "a whole number was expected"};
        if (!within(*j, low, high))
            throw Fault{where(member) + j->dump() + " is outside " + std::to_string(low) + " to " +
                        std::to_string(high)};
        return j->get<int>();
    }
    // An absent flag reads as false.
    bool flag(std::string_view member) {
        const Json* j = find(member);
        if (!j) return false;
        if (!j->is_boolean()) throw Fault{where(member) + "true or false was expected"};
        return j->get<bool>();
    }
    // Example: a control with "kind":"chart" gives "bands[0].controls[1].kind: text, field,
    // expression, total, line, box or image was expected". A non-string value gives the same
    // fault.
    template <class E, std::size_t N>
    E choice(std::string_view member, const std::pair<E, std::string_view> (&names)[N], std::optional<E> fallback) {
        const Json* j = find(member);
        if (!j) {
            if (fallback) return *fallback;
            throw Fault{where() + "\"" + std::string(member) + "\" is missing"};
        }
        if (j->is_string())
            for (const auto& [value, name] : names)
                if (j->get_ref<const std::string&>() == name) return value;
        throw Fault{where(member) + choicesOf(names) + " was expected"};
    }

    // Every member has been asked for: one that was not is a fault.
    void done() const {
        // `known_` holds only the few names this object's reader asked for, so the linear search
        // stays short.
        for (const auto& [key, value] : json_.items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                throw Fault{where() + "unknown property \"" + key + "\""};
    }

private:
    const Json& json_;
    std::string place_;
    std::vector<std::string> known_;
};

// Defaults: "Arial", size 10, weight 400, not italic. A face that is given but empty is refused
// rather than falling back.
FontSpec readFont(const Json& json, const std::string& place) {
    ObjectReader r(json, place);
    FontSpec font;
    font.face = r.text("face", "Arial");
    if (font.face.empty()) throw Fault{r.where("face") + "a font name was expected"};
    font.size = r.number("size", 1, kMaxFontSize, 10);
    font.weight = r.number("weight", 100, 900, 400);
    font.italic = r.flag("italic");
    r.done();
    return font;
}

// The kind is read first because it decides which members are asked for, and so which `done`
// accepts. Place and size are only bounded by the largest paper side here; `check` later sets them
// against the band and the page.
ControlSpec readControl(const Json& json, const std::string& place) {
    ObjectReader r(json, place);
    ControlSpec c;
    c.kind = r.choice("kind", controlKinds, std::optional<ControlKind>{});
    c.x = r.number("x", -kMaxPaperSide, kMaxPaperSide);
    c.y = r.number("y", -kMaxPaperSide, kMaxPaperSide);
    c.width = r.number("width", -kMaxPaperSide, kMaxPaperSide);
    c.height = r.number("height", -kMaxPaperSide, kMaxPaperSide);
    switch (c.kind) {
    case ControlKind::Text:
    case ControlKind::Image: c.text = r.text("text"); break;
    case ControlKind::Field: c.field = r.text("field"); break;
    case ControlKind::Expression: c.expression = r.text("expression"); break;
    case ControlKind::Total:
        c.function = r.choice("function", totalFunctions, std::optional<TotalFunction>{});
        c.expression = r.text("expression");
        c.reset = r.choice("reset", totalResets, std::optional{TotalReset::Report});
        break;
    case ControlKind::Line:
    // A line or box without "lineWidth" reads as 0.
    case ControlKind::Box: c.lineWidth = r.number("lineWidth", 0, kMaxLineWidth, 0); break;
    }
    if (isPrinted(c.kind)) {
        c.picture = r.text("picture");
        // Without "font" the control keeps the font a `ControlSpec` starts with.
        if (const Json* font = r.find("font")) c.font = readFont(*font, place + ".font");
        c.align = r.choice("align", aligns, std::optional{TextAlign::Left});
    }
    r.done();
    return c;
}

// "group" is asked for only on group bands, so one on any other band is refused as unknown.
// "controls" may be absent. Its count is capped before any control is read, so an oversized list
// fails at once.
BandSpec readBand(const Json& json, const std::string& place) {
    ObjectReader r(json, place);
    BandSpec band;
    band.kind = r.choice("kind", bandKinds, std::optional<BandKind>{});
    if (hasGroup(band.kind)) band.group = r.text("group");
    band.height = r.number("height", 0, kMaxPaperSide);
    if (const Json* controls = r.find("controls")) {
        if (!controls->is_array()) throw Fault{r.where("controls") + "a list was expected"};
        if (controls->size() > kMaxControlsPerBand)
            throw Fault{r.where("controls") + "more than " + std::to_string(kMaxControlsPerBand) + " controls"};
        for (std::size_t i = 0; i < controls->size(); ++i)
            band.controls.push_back(readControl((*controls)[i], place + ".controls[" + std::to_string(i) + "]"));
    }
    r.done();
    return band;
}

// "format" and "version" are checked before anything else, so some other JSON file gets one plain
// message instead of a fault about its members.
ReportFile readReport(const Json& json) {
    ObjectReader r(json, "");
    const Json& format = r.need("format");
    if (!format.is_string() || format.get_ref<const std::string&>() != kReportFileFormat)
        throw Fault{"not a report file (\"format\" is not \"" + std::string(kReportFileFormat) + "\")"};
    const Json& version = r.need("version");
    // A version of 0 or below, or one that is not an integer, is not a version number. A positive
    // one above `kReportFileVersion` is refused as newer.
    if (!version.is_number_integer() || within(version, LLONG_MIN, 0))
        throw Fault{"version: a version number was expected"};
    if (!within(version, 1, kReportFileVersion))
        throw Fault{"version " + version.dump() + " is newer than this program reads (" +
                    std::to_string(kReportFileVersion) + ")"};
    ReportFile report;
    report.type = r.text("type");
    report.name = r.text("name");
    report.filter = r.text("filter");
    report.order = r.text("order");
    // Without "paper" the report keeps the paper a `ReportFile` starts with. With it, width and
    // height are required and orientation defaults to portrait.
    if (const Json* paper = r.find("paper")) {
        ObjectReader p(*paper, "paper");
        report.paperWidth = p.number("width", kMinPaperSide, kMaxPaperSide);
        report.paperHeight = p.number("height", kMinPaperSide, kMaxPaperSide);
        report.landscape = p.choice("orientation", orientations, std::optional{false});
        p.done();
    }
    // "bands" is required. Its count is capped before any band is read, as with controls.
    const Json& bands = r.need("bands");
    if (!bands.is_array()) throw Fault{"bands: a list was expected"};
    if (bands.size() > kMaxBands) throw Fault{"bands: more than " + std::to_string(kMaxBands) + " bands"};
    for (std::size_t i = 0; i < bands.size(); ++i)
        report.bands.push_back(readBand(bands[i], "bands[" + std::to_string(i) + "]"));
    r.done();
    return report;
}

// --- checks shared by reading and saving --------------------------------------------------

void checkText(const std::string& text, const std::string& place) {
    // The length counts bytes, one per code-page character. Reading already refuses longer texts,
    // but a report changed in the designer passes only this check.
    if (text.size() > kMaxTextLength)
        throw Fault{place + ": longer than " + std::to_string(kMaxTextLength) + " characters"};
}

// Example: page width 8500, x 8000, width 600 gives 8600 > 8500, so "width: 600 lies outside its
// band (0 to 500)". Sizes must be 0 or more, except that a line may run back as far as its band's
// left or top edge: x 300 with width -300 passes, and -301 fails.
void checkControl(const ControlSpec& c, const BandSpec& band, int pageWidth, const std::string& place) {
    auto outside = [&](const char* what, int value, int high) {
        return Fault{place + "." + what + ": " + std::to_string(value) + " lies outside its band (0 to " +
                     std::to_string(high) + ")"};
    };
    const bool line = c.kind == ControlKind::Line;
    if (c.x < 0 || c.x > pageWidth) throw outside("x", c.x, pageWidth);
    if (c.y < 0 || c.y > band.height) throw outside("y", c.y, band.height);
    if (c.width < (line ? -c.x : 0) || c.x + c.width > pageWidth) throw outside("width", c.width, pageWidth - c.x);
    if (c.height < (line ? -c.y : 0) || c.y + c.height > band.height)
        throw outside("height", c.height, band.height - c.y);
    // Every text is checked, including those the control's kind does not use.
    for (const auto& [text, what] : {std::pair{&c.text, "text"},
                                     {&c.field, "field"},
                                     {&c.expression, "expression"},
                                     {&c.picture, "picture"},
                                     {&c.font.face, "font.face"}})
        checkText(*text, place + "." + what);
    if (c.font.size < 1 || c.font.size > kMaxFontSize)
        throw Fault{place + ".font.size: " + std::to_string(c.font.size) + " is outside 1 to " +
                    std::to_string(kMaxFontSize)};
    if (c.font.weight < 100 || c.font.weight > 900)
        throw Fault{place + ".font.weight: " + std::to_string(c.font.weight) + " is outside 100 to 900"};
    if (c.lineWidth < 0 || c.lineWidth > kMaxLineWidth)
        throw Fault{place + ".lineWidth: " + std::to_string(c.lineWidth) + " is outside 0 to " +
                    std::to_string(kMaxLineWidth)};
    // An image names a bare file: no slash, backslash or colon, and not "." or "..".
    if (c.kind == ControlKind::Image &&
        (c.text.empty() || c.text == "." || c.text == ".." || c.text.find_first_of("/\\:") != std::string::npos))
        throw Fault{place + ".text: a picture's plain file name in the report folder was expected"};
    if (c.kind == ControlKind::Field && c.field.empty()) throw Fault{place + ".field: a field name was expected"};
    if (c.kind == ControlKind::Expression && c.expression.empty())
        throw Fault{place + ".expression: an expression was expected"};
    // Count may go without an expression, since it counts rows; the other functions need a value
    // to total.
    if (c.kind == ControlKind::Total && c.expression.empty() && c.function != TotalFunction::Count)
        throw Fault{place + ".expression: the value to total was expected"};
}

// Run on every file read and by `checkReportFile`. The first fault found is the one reported.
void check(const ReportFile& report) {
    for (const auto& [text, what] : {std::pair{&report.type, "type"},
                                     {&report.name, "name"},
                                     {&report.filter, "filter"},
                                     {&report.order, "order"}})
        checkText(*text, what);
    // The name shows in lists, titles and the PDF's information, one line each.
    if (std::any_of(report.name.begin(), report.name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        throw Fault{"name: holds a control character (a line break, tab or escape, say)"};
    if (report.paperWidth < kMinPaperSide || report.paperWidth > kMaxPaperSide || report.paperHeight < kMinPaperSide ||
        report.paperHeight > kMaxPaperSide)
        throw Fault{"paper: " + std::to_string(report.paperWidth) + " by " + std::to_string(report.paperHeight) +
                    " is not a paper size (" + std::to_string(kMinPaperSide) + " to " + std::to_string(kMaxPaperSide) +
                    " each way)"};
    // Landscape turns the paper: paper 8500 by 11000 gives a page 11000 wide and 8500 high, and
    // the controls and bands are checked against those.
    const int pageWidth = report.landscape ? report.paperHeight : report.paperWidth;
    const int pageHeight = report.landscape ? report.paperWidth : report.paperHeight;
    if (report.bands.size() > kMaxBands) throw Fault{"bands: more than " + std::to_string(kMaxBands) + " bands"};
    std::size_t controls = 0;
    // Each group expression may have at most one header and one footer.
    std::map<std::string, std::pair<int, int>> groups;  // expression: headers, footers
    int pageBands = 0;
    for (std::size_t b = 0; b < report.bands.size(); ++b) {
        const BandSpec& band = report.bands[b];
        const std::string place = "bands[" + std::to_string(b) + "]";
        if (band.height < 0 || band.height > pageHeight)
            throw Fault{place + ".height: " + std::to_string(band.height) + " does not fit the page (0 to " +
                        std::to_string(pageHeight) + ")"};
        // The heights of the page header and footer add up to the room they take on every page.
        if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter) pageBands += band.height;
        if (hasGroup(band.kind)) {
            if (band.group.empty()) throw Fault{place + ".group: the expression the group breaks on was expected"};
            checkText(band.group, place + ".group");
            auto& [headers, footers] = groups[band.group];
            // Counts a header or a footer for this expression; the second of either kind is
            // refused.
            if (++(band.kind == BandKind::GroupHeader ? headers : footers) > 1)
                throw Fault{place + ": a second " + std::string(wordOf(band.kind)) + " for \"" + band.group + "\""};
        }
        // The page header and footer may each appear once. Each page band is compared with the
        // bands before it, and `kMaxBands` bounds that work.
        const bool once = band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter;
        for (std::size_t o = 0; o < b && once; ++o)
            if (report.bands[o].kind == band.kind) throw Fault{place + ": a second " + std::string(wordOf(band.kind))};
        if (band.controls.size() > kMaxControlsPerBand)
            throw Fault{place + ".controls: more than " + std::to_string(kMaxControlsPerBand) + " controls"};
        controls += band.controls.size();
        // The total runs across bands, so the report-wide cap faults at the band that first passes
        // it.
        if (controls > kMaxControls)
            throw Fault{place + ".controls: the report holds more than " + std::to_string(kMaxControls) + " controls"};
        for (std::size_t c = 0; c < band.controls.size(); ++c)
            checkControl(band.controls[c], band, pageWidth, place + ".controls[" + std::to_string(c) + "]");
    }
    // There must be room left strictly: on a page 11000 high, a 5000 header and a 6000 footer take
    // all of it and are refused.
    if (pageBands >= pageHeight) throw Fault{"bands: the page header and footer leave no room on the page"};
}

}  // namespace

namespace {

// Maps each enum type to its table, so `wordOf`, `fromWord` and `wordsOf` have one definition for
// all five. A type without a specialization does not compile.
template <class E>
struct Words;
template <>
struct Words<BandKind> {
    static constexpr const auto& table = bandKinds;
};
template <>
struct Words<ControlKind> {
    static constexpr const auto& table = controlKinds;
};
template <>
struct Words<TotalFunction> {
    static constexpr const auto& table = totalFunctions;
};
template <>
struct Words<TotalReset> {
    static constexpr const auto& table = totalResets;
};
template <>
struct Words<TextAlign> {
    static constexpr const auto& table = aligns;
};

}  // namespace

template <class E>
std::string_view wordOf(E value) {
    return nameOf(Words<E>::table, value);
}

// On an unknown word it returns false and leaves `value` as it was.
template <class E>
bool fromWord(std::string_view word, E& value) {
    for (const auto& [v, name] : Words<E>::table) {
        if (name != word) continue;
        value = v;
        return true;
    }
    return false;
}

// The words in table order, the same order `choicesOf` uses.
template <class E>
std::vector<std::string> wordsOf() {
    std::vector<std::string> words;
    for (const auto& entry : Words<E>::table) words.emplace_back(entry.second);
    return words;
}

// Defines the three word functions for exactly these five types.
template std::string_view wordOf<BandKind>(BandKind);
template bool fromWord<BandKind>(std::string_view, BandKind&);
template std::vector<std::string> wordsOf<BandKind>();
template std::string_view wordOf<ControlKind>(ControlKind);
template bool fromWord<ControlKind>(std::string_view, ControlKind&);
template std::vector<std::string> wordsOf<ControlKind>();
template std::string_view wordOf<TotalFunction>(TotalFunction);
template bool fromWord<TotalFunction>(std::string_view, TotalFunction&);
template std::vector<std::string> wordsOf<TotalFunction>();
template std::string_view wordOf<TotalReset>(TotalReset);
template bool fromWord<TotalReset>(std::string_view, TotalReset&);
template std::vector<std::string> wordsOf<TotalReset>();
template std::string_view wordOf<TextAlign>(TextAlign);
template bool fromWord<TextAlign>(std::string_view, TextAlign&);
template std::vector<std::string> wordsOf<TextAlign>();

// The members go out in a fixed order, indented by two spaces and ending in a newline. Paper and a
// controls list are always written, even when the list is empty. Nothing is checked here.
std::string reportFileText(const ReportFile& report) {
    OrderedJson j;
    j["format"] = kReportFileFormat;
    j["version"] = kReportFileVersion;
    j["type"] = utf8(report.type);
    j["name"] = utf8(report.name);
    j["filter"] = utf8(report.filter);
    j["order"] = utf8(report.order);
    j["paper"] = OrderedJson{{"width", report.paperWidth},
                             {"height", report.paperHeight},
                             {"orientation", nameOf(orientations, report.landscape)}};
    OrderedJson bands = OrderedJson::array();
    for (const BandSpec& band : report.bands) {
        OrderedJson b;
        b["kind"] = wordOf(band.kind);
        if (hasGroup(band.kind)) b["group"] = utf8(band.group);
        b["height"] = band.height;
        OrderedJson controls = OrderedJson::array();
        for (const ControlSpec& c : band.controls) controls.push_back(controlJson(c));
        b["controls"] = std::move(controls);
        bands.push_back(std::move(b));
    }
    j["bands"] = std::move(bands);
    return j.dump(2) + "\n";
}

// The size and nesting are checked before parsing, since both are cheap. `report` is assigned only
// after reading and the checks have both passed, so on any failure it keeps its former value.
bool readReportFile(std::string_view text, ReportFile& report, std::string& error) {
    if (text.size() > kMaxReportFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxReportFileBytes / 1024) + " KB";
        return false;
    }
    if (nestingOf(text) > kMaxNesting) {
        error = "the file nests deeper than a report file does";
        return false;
    }
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = "not a report file: the text is not JSON (at character " + std::to_string(e.byte) + ")";
        return false;
    } catch (const Json::exception&) {  // a number too large to read
        error = "not a report file: the text holds a number out of range";
        return false;
    }
    try {
        ReportFile read = readReport(json);
        check(read);
        report = std::move(read);
        return true;
    } catch (const Fault& fault) {
        error = fault.message;
        return false;
    }
}

// An empty picture means none and passes. Otherwise the picture must parse and print no wider than
// `kMaxPictureWidth` characters.
bool checkPicture(const std::string& picture, std::string& error) {
    if (picture.empty()) return true;
    const Picture read(picture);
    if (!read.valid()) {
        error = "\"" + picture + "\" is not a picture";
        return false;
    }
    if (read.width() > kMaxPictureWidth) {
        error = "\"" + picture + "\" prints values " + std::to_string(read.width()) +
                " characters wide, more than the " + std::to_string(kMaxPictureWidth) + " a report prints";
        return false;
    }
    return true;
}

// The same checks a file read passes, without the parsing, for a report built in memory.
bool checkReportFile(const ReportFile& report, std::string& error) {
    try {
        check(report);
        return true;
    } catch (const Fault& fault) {
        error = fault.message;
        return false;
    }
}

}  // namespace krv::reportwriter
