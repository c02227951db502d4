/*
 * Turns the UI model's views (windows with their controls, list cells and fonts, pending dialogs,
 * downloadable files) into JSON for the page through a JsonWriter. It also converts between the
 * system's day numbers and ISO date text, and between packed colour values and CSS colour text.
 * Each writer opens and closes its own object or array, so callers can place its output directly
 * after a key or inside an array. Colours and fonts are written only when set, which keeps the
 * page's own defaults in force.
 */
#include "platform/suite/web/view_json.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "platform/runtime/core/date_time.h"

namespace krv::web {

namespace {

// A colour with this high bit set is not an RGB value; its low byte picks one of the system
// colours instead.
constexpr long systemColourBit = 0x80000000L;

// Keeps keys short because a list can send many cells. Each colour key is omitted when cssColour
// gives empty text, so the page falls back to its stylesheet. An icon with no name is sent as its
// number in decimal text.
void writeCell(JsonWriter& json, const ui::ListCell& cell) {
    json.beginObject().key("t").text(cell.text);
    if (auto c = cssColour(cell.foreground); !c.empty()) json.key("fg").utf8(c);
    if (auto c = cssColour(cell.background); !c.empty()) json.key("bg").utf8(c);
    if (auto c = cssColour(cell.selectedForeground); !c.empty()) json.key("sfg").utf8(c);
    if (auto c = cssColour(cell.selectedBackground); !c.empty()) json.key("sbg").utf8(c);
    if (cell.icon) json.key("icon").text(cell.iconName.empty() ? std::to_string(cell.icon) : cell.iconName);
    if (!cell.tip.empty()) json.key("tip").text(cell.tip);
    json.endObject();
}

// The parts of a font that are set, as "font": {name, size (points), color, weight, italic,
// underline, strikeout}; nothing for a font left wholly to the window or the page.
void writeFont(JsonWriter& json, const ui::Font& font) {
    // A font equal to a default-constructed ui::Font is skipped entirely, so the "font" key
    // appears only when at least one part is set.
    if (font == ui::Font()) return;
    json.key("font").beginObject();
    if (!font.name.empty()) json.key("name").text(font.name);
    if (font.size > 0) json.key("size").number(font.size);
    if (auto c = cssColour(font.color); !c.empty()) json.key("color").utf8(c);
    // The weight is whatever bits fall under weightMask; a zero result means no weight was set,
    // and the key is left out.
    if (long weight = font.style & ui::fontStyle::weightMask) json.key("weight").number(weight);
    if (font.style & ui::fontStyle::italic) json.key("italic").boolean(true);
    if (font.style & ui::fontStyle::underline) json.key("underline").boolean(true);
    if (font.style & ui::fontStyle::strikeout) json.key("strikeout").boolean(true);
    json.endObject();
}

// Every control carries the same fixed set of keys, so the page never has to test for them; only
// the font and the list data are optional.
void writeControl(JsonWriter& json, const ui::ControlView& c) {
    json.beginObject()
        .key("n").number(c.number)
        .key("type").number(static_cast<int>(c.type))
        .key("use").text(c.useName)
        .key("parent").number(c.parent)
        .key("text").text(c.text)
        .key("x").number(c.x).key("y").number(c.y).key("w").number(c.width).key("h").number(c.height)
        .key("visible").boolean(c.visible)
        .key("enabled").boolean(c.enabled)
        .key("checked").boolean(c.checked)
        .key("selected").number(c.selected)
        .key("tip").text(c.tip)
        .key("icon").text(c.icon);
    writeFont(json, c.font);
    // "headers" and "rows" are written together whenever either one has content, so a list with
    // rows but no headers still gets an empty "headers" array. Each row is an array of cell
    // objects.
    if (!c.headers.empty() || !c.rows.empty()) {
        json.key("headers").beginArray();
        for (const std::string& header : c.headers) json.text(header);
        json.endArray();
        json.key("rows").beginArray();
        for (const auto& row : c.rows) {
            json.beginArray();
            for (const ui::ListCell& cell : row) writeCell(json, cell);
            json.endArray();
        }
        json.endArray();
    }
    json.endObject();
}

// Turns a message icon into the name the page uses; None and any value not listed give empty text.
const char* iconName(ui::MessageIcon icon) {
    switch (icon) {
        case ui::MessageIcon::Exclamation: return "exclamation";
        case ui::MessageIcon::Question: return "question";
        case ui::MessageIcon::Information: return "information";
        case ui::MessageIcon::None: break;
    }
    return "";
}

}  // namespace

// A year of 0 from civilFromDate yields empty text rather than a "0000-…" string.
std::string isoDate(long date) {
    CivilDate civil = civilFromDate(date);
    if (civil.year == 0) return {};
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return iso;
}

long dateFromIso(std::string_view iso) {
    int year = 0, month = 0, day = 0;
    std::string text(iso);
    // The whole text must supply three numbers; on failure the result is 0, which the answer route
    // treats as "not a date".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3) return 0;
    return dateFromCivil(year, month, day);
}

// Packed colours store red in the low byte, then green, then blue. For example, 0x0000FF becomes
// "#ff0000" and 0xFF0000 becomes "#0000ff". The default colour and unlisted system colours give
// empty text, meaning "leave it to the page".
std::string cssColour(long colour) {
    if (colour == ui::defaultColour) return {};
    if (colour & systemColourBit) {
        // The system colours the windows use: button face for striped rows, highlight.
        switch (colour & 0xFF) {
            case 15: return "#f0f0f0";   // button face
            case 13: return "#0078d7";   // highlight
            case 14: return "#ffffff";   // highlight text
            case 5: return "#ffffff";    // window
            case 8: return "#000000";    // window text
            default: return {};
        }
    }
    char css[8];
    // The buffer holds "#" plus six hex digits plus the terminator. Each byte is masked to 0–255,
    // so it always prints as exactly two digits.
    std::snprintf(css, sizeof css, "#%02x%02x%02x", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
    return css;
}

void writeWindows(JsonWriter& json, const std::vector<ui::WindowView>& windows) {
    json.beginArray();
    for (const ui::WindowView& w : windows) {
        // "focus" carries the window's focused control number. The controls are written in vector
        // order.
        json.beginObject()
            .key("id").number(w.id)
            .key("caption").text(w.caption)
            .key("procedure").text(w.procedureName)
            .key("width").number(w.width).key("height").number(w.height)
            .key("focus").number(w.focus);
        writeFont(json, w.font);
        json.key("controls").beginArray();
        for (const ui::ControlView& c : w.controls) writeControl(json, c);
        json.endArray().endObject();
    }
    json.endArray();
}

void writeDialog(JsonWriter& json, const ui::DialogRequest& dialog) {
    // The final else branch takes every alternative that is not a message, popup or file request,
    // and writes it as a calendar.
    std::visit(
        [&](const auto& request) {
            using T = std::decay_t<decltype(request)>;
            json.beginObject();
            if constexpr (std::is_same_v<T, ui::MessageRequest>) {
                json.key("kind").utf8("message").key("text").text(request.text).key("title").text(request.title)
                    .key("icon").utf8(iconName(request.icon)).key("defaultButton").number(request.defaultButton)
                    .key("buttons").beginArray();
                for (const std::string& b : request.buttons) json.text(b);
                json.endArray();
            } else if constexpr (std::is_same_v<T, ui::PopupRequest>) {
                json.key("kind").utf8("popup").key("x").number(request.x).key("y").number(request.y)
                    .key("items").beginArray();
                for (const ui::PopupItem& item : request.items) {
                    json.beginObject().key("text").text(item.text).key("hint").text(item.keyHint)
                        .key("icon").text(item.icon).key("separator").boolean(item.separator)
                        .key("disabled").boolean(item.disabled).key("number").number(item.number).endObject();
                }
                json.endArray();
            } else if constexpr (std::is_same_v<T, ui::FileRequest>) {
                json.key("kind").utf8("file").key("title").text(request.title).key("fileName").text(request.fileName)
                    .key("mask").text(request.mask).key("save").boolean(request.save);
            } else {
                json.key("kind").utf8("calendar").key("title").text(request.title).key("date").number(request.date);
                // The date goes out twice: once as the raw day number and once as ISO text, which
                // is empty when isoDate cannot render it.
                json.key("iso").utf8(isoDate(request.date));
            }
            json.endObject();
        },
        dialog);
}

void writeDownloads(JsonWriter& json, const std::vector<Download>& downloads) {
    json.beginArray();
    for (const Download& file : downloads) {
        // The id is written raw with utf8(), while the name goes through text() like the other
        // file names.
        json.beginObject().key("id").utf8(file.id).key("name").text(file.name).key("size").number(file.size).endObject();
    }
    json.endArray();
}

}  // namespace krv::web
