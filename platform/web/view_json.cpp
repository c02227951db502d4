/*
 * Turns the runtime's window, dialog and download views into nlohmann JSON for the page, passing
 * every text through utf8 and every colour through cssColour. windowsJson builds each window with
 * windowJson, which adds each control with controlJson. controlJson uses addFont for fonts and
 * cellJson for list cells. Most optional fields are written only when set, so the page reads a
 * missing key as the default. dialogJson chooses its object by the type the variant holds. isoDate
 * and dateFromIso convert day counts through the civil-date helpers.
 */
#include "platform/web/view_json.h"

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/runtime/core/date_time.h"
#include "platform/web/person_text.h"

namespace krv::web {

namespace {

// A colour with this bit set is picked by its low byte from a few fixed CSS colours rather than
// read as red, green and blue.
constexpr long systemColourBit = 0x80000000L;

Json cellJson(const ui::ListCell& cell) {
    Json json{{"t", utf8(cell.text)}};
    // A colour that cssColour gives as empty, the default or an unknown system colour, leaves its
    // key out.
    if (auto c = cssColour(cell.foreground); !c.empty()) json["fg"] = c;
    if (auto c = cssColour(cell.background); !c.empty()) json["bg"] = c;
    if (auto c = cssColour(cell.selectedForeground); !c.empty()) json["sfg"] = c;
    if (auto c = cssColour(cell.selectedBackground); !c.empty()) json["sbg"] = c;
    // A cell with an icon number but no icon name sends the number as text, so icon 12 gives "12".
    if (cell.icon) json["icon"] = utf8(cell.iconName.empty() ? std::to_string(cell.icon) : cell.iconName);
    if (!cell.tip.empty()) json["tip"] = utf8(cell.tip);
    return json;
}

// The parts of a font that are set, as "font": {name, size (points), color, weight, italic,
// underline, strikeout}; nothing for a font left wholly to the window or the page.
void addFont(Json& json, const ui::Font& font) {
    // A font equal to a default-constructed one writes no "font" key at all.
    if (font == ui::Font()) return;
    Json& out = json["font"] = Json::object();
    if (!font.name.empty()) out["name"] = utf8(font.name);
    if (font.size > 0) out["size"] = font.size;
    if (auto c = cssColour(font.color); !c.empty()) out["color"] = c;
    if (long weight = font.style & ui::fontStyle::weightMask) out["weight"] = weight;
    if (font.style & ui::fontStyle::italic) out["italic"] = true;
    if (font.style & ui::fontStyle::underline) out["underline"] = true;
    if (font.style & ui::fontStyle::strikeout) out["strikeout"] = true;
}

// Where the page fetches the picture of image control `c` of window `window`; the file's name
// stays on the host, and a new name gives a new address.
std::string imageAddress(int window, const ui::ControlView& c) {
    // The window id and control number pick the picture; the text enters the address only as its
    // std::hash value.
    return "/api/image?window=" + std::to_string(window) + "&control=" + std::to_string(c.number) +
           "&v=" + std::to_string(std::hash<std::string>{}(c.text));
}

Json controlJson(int window, const ui::ControlView& c) {
    Json json{{"n", c.number}, {"type", static_cast<int>(c.type)}, {"use", utf8(c.useName)}, {"parent", c.parent},
              {"text", utf8(c.text)}, {"x", c.x}, {"y", c.y}, {"w", c.width}, {"h", c.height},
              {"visible", c.visible}, {"enabled", c.enabled}, {"checked", c.checked}, {"selected", c.selected},
              {"tip", utf8(c.tip)}, {"icon", utf8(c.icon)}};
    if (c.type == ui::ControlType::Image) {
        // An image's text is blanked so its file name never reaches the page; "image" is added
        // only when a file is set.
        json["text"] = "";
        if (!c.text.empty()) json["image"] = imageAddress(window, c);
    }
    if (c.readOnly) json["readOnly"] = true;
    if (c.wizard) json["wizard"] = true;
    if (c.isDefault) json["isDefault"] = true;
    if (c.skip) json["skip"] = true;
    if (!c.cursor.empty()) json["cursor"] = utf8(c.cursor);
    if (!c.dragId.empty()) json["dragId"] = utf8(c.dragId);
    if (!c.dropId.empty()) json["dropId"] = utf8(c.dropId);
    if (!c.dropCursor.empty()) json["dropCursor"] = utf8(c.dropCursor);
    addFont(json, c.font);
    // List keys are written only when there are headers or rows; "rows" holds just the rows in
    // view, and "first" and "count" place them in the whole list.
    if (!c.headers.empty() || !c.rows.empty()) {
        Json& headers = json["headers"] = Json::array();
        for (const std::string& header : c.headers) headers.push_back(utf8(header));
        if (!c.headerGroups.empty()) {
            Json& groups = json["groups"] = Json::array();
            for (const ui::ControlView::HeaderGroup& group : c.headerGroups)
                groups.push_back({{"h", utf8(group.header)}, {"first", group.firstColumn}, {"last", group.lastColumn}});
        }
        json["first"] = c.firstRow;
        json["count"] = c.rowCount;
        Json& rows = json["rows"] = Json::array();
        for (const auto& row : c.rows) {
            // emplace_back returns the new element, so each row's cells are filled in place.
            Json& cells = rows.emplace_back(Json::array());
            for (const ui::ListCell& cell : row) cells.push_back(cellJson(cell));
        }
    }
    return json;
}

const char* iconName(ui::MessageIcon icon) {
    switch (icon) {
        case ui::MessageIcon::Exclamation: return "exclamation";
        case ui::MessageIcon::Question: return "question";
        case ui::MessageIcon::Information: return "information";
        // None, and any value not listed, give an empty name.
        case ui::MessageIcon::None: break;
    }
    return "";
}

}  // namespace

std::string isoDate(long date) {
    CivilDate civil = civilFromDate(date);
    // A civil year of 0 is taken as no date and gives an empty string.
    if (civil.year == 0) return {};
    char iso[16];
    // 16 bytes hold "yyyy-mm-dd" and its terminator; %04d pads short years with zeros.
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return iso;
}

long dateFromIso(std::string_view iso) {
    int year = 0, month = 0, day = 0;
    // The view is copied because sscanf needs a terminated string and a string_view need not have
    // one.
    std::string text(iso);
    // Fewer than three numbers read gives 0. Text after the day is ignored, and whether the date
    // is real is left to dateFromCivil.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3) return 0;
    return dateFromCivil(year, month, day);
}

std::string cssColour(long colour) {
    // The default colour gives empty, so callers leave the key out and the page uses its own.
    if (colour == ui::defaultColour) return {};
    if (colour & systemColourBit) {
        // The system colours the windows use: button face for striped rows, highlight.
        switch (colour & 0xFF) {
            case 15: return "#f0f0f0";   // button face
            case 13: return "#0078d7";   // highlight
            case 14:                     // highlight text
            case 5: return "#ffffff";    // window
            case 8: return "#000000";    // window text
            // Any other system colour gives empty, which leaves that colour to the page.
            default: return {};
        }
    }
    // The low byte is red: 0x00FF8000 gives "#0080ff". The 8 bytes hold '#', six hex digits and
    // the terminator.
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
    return css;
}

namespace {

Json windowJson(const ui::WindowView& w) {
    Json window{{"id", w.id},
                {"caption", utf8(w.caption)},
                {"procedure", utf8(w.procedureName)},
                {"icon", utf8(w.icon)},
                {"width", w.width},
                {"height", w.height},
                {"focus", w.focus},
                {"answered", w.inputAnswered},
                {"keysDiscarded", w.keysDiscarded},
                {"refused", w.inputsRefused}};
    addFont(window, w.font);
    Json& controls = window["controls"] = Json::array();
    // The window's id goes to each control so its image address names the window.
    for (const ui::ControlView& c : w.controls) controls.push_back(controlJson(w.id, c));
    return window;
}

}  // namespace

Json windowsJson(const std::vector<ui::WindowView>& windows) {
    Json json = Json::array();
    for (const ui::WindowView& w : windows) json.push_back(windowJson(w));
    return json;
}

Json windowsJson(const std::vector<ui::ThreadWindowView>& windows) {
    Json json = Json::array();
    // The window's object is built first, then the reference that emplace_back returns gets its
    // "thread" added.
    for (const ui::ThreadWindowView& w : windows) json.emplace_back(windowJson(w))["thread"] = w.thread;
    return json;
}

Json dialogJson(const ui::DialogRequest& dialog) {
    // if constexpr keeps only the branch for the held type; any type other than the first three is
    // written as a calendar, reading its title and date.
    return std::visit(
        [](const auto& request) -> Json {
            using T = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<T, ui::MessageRequest>) {
                Json buttons = Json::array();
                for (const std::string& b : request.buttons) buttons.push_back(utf8(b));
                // The message text passes through withoutServerPaths before it is encoded.
                return {{"kind", "message"},
                        {"text", utf8(withoutServerPaths(request.text))},
                        {"title", utf8(request.title)},
                        {"icon", iconName(request.icon)},
                        {"defaultButton", request.defaultButton},
                        {"buttons", std::move(buttons)}};
            } else if constexpr (std::is_same_v<T, ui::PopupRequest>) {
                Json items = Json::array();
                for (const ui::PopupItem& item : request.items) {
                    items.push_back({{"text", utf8(item.text)}, {"hint", utf8(item.keyHint)}, {"icon", utf8(item.icon)},
                                     {"separator", item.separator}, {"disabled", item.disabled},
                                     {"number", item.number}});
                }
                return {{"kind", "popup"}, {"x", request.x}, {"y", request.y}, {"items", std::move(items)}};
            } else if constexpr (std::is_same_v<T, ui::FileRequest>) {
                // A file is saved in the session's own folder: the person sees and edits only its
                // name, never the host's folders.
                const std::string name = request.fileName.substr(request.fileName.find_last_of("\\/") + 1);
                return {{"kind", "file"}, {"title", utf8(request.title)}, {"fileName", utf8(name)},
                        {"mask", utf8(request.mask)}, {"save", request.save}};
            } else {
                return {{"kind", "calendar"}, {"title", utf8(request.title)}, {"date", request.date},
                        {"iso", isoDate(request.date)}};
            }
        },
        dialog);
}

Json downloadsJson(const std::vector<Download>& downloads) {
    Json json = Json::array();
    // Each download is sent by id, name and size only.
    for (const Download& file : downloads) json.push_back({{"id", file.id}, {"name", utf8(file.name)}, {"size", file.size}});
    return json;
}

}  // namespace krv::web
