/*
 * Builds a ui::UserAction from the form fields of an input request. The "kind" field must name a
 * known action; every numeric field is optional but must be a whole number when present, and the
 * text is converted to Windows-1252. Any failure returns nothing and, when asked, a short message.
 */
#include "platform/web/action_params.h"

#include <charconv>

#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/ui/keys.h"
#include "platform/web/page_text.h"

namespace krv::web {

namespace {

using Kind = ui::UserAction::Kind;

// The transparent comparator lets lookups use other string types without building a std::string
// first.
const std::map<std::string, Kind, std::less<>> kinds = {
    {"key", Kind::Key},       {"type", Kind::Type},     {"click", Kind::Click}, {"drag", Kind::Drag},
    {"tab", Kind::ChooseTab}, {"choose", Kind::Choose}, {"hover", Kind::Hover}, {"close", Kind::Close},
    {"resize", Kind::Resize}, {"scroll", Kind::Scroll}, {"focus", Kind::Focus}, {"design", Kind::Design},
};

// A whole number field; false when present but not a number.
template <typename Number>
bool number(const Params& params, const std::string& name, Number& out) {
    std::string text = param(params, name);
    if (text.empty()) return true;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Absent and empty fields both give empty text, so the two cannot be told apart.
std::string param(const Params& params, const std::string& name) {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::optional<ui::UserAction> actionFromParams(const Params& params, std::string* error) {
    auto fail = [&](std::string text) -> std::optional<ui::UserAction> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    auto kind = kinds.find(param(params, "kind"));
    if (kind == kinds.end()) return fail("unknown kind of input");
    ui::UserAction action;
    action.kind = kind->second;
    // `inside` starts at 1, so a request that leaves it out counts as inside. The other flags
    // default to false.
    int doubleClick = 0, replace = 0, inside = 1;
    struct Field { const char* name; int& target; };
    for (Field f : {Field{"control", action.control}, Field{"key", action.key}, Field{"button", action.button},
                    Field{"mods", action.modifiers}, Field{"row", action.row}, Field{"column", action.column},
                    Field{"target", action.target}, Field{"targetRow", action.targetRow},
                    Field{"targetColumn", action.targetColumn}, Field{"width", action.width},
                    Field{"height", action.height}, Field{"double", doubleClick}, Field{"replace", replace},
                    Field{"inside", inside}, Field{"mouseX", action.mouseX}, Field{"mouseY", action.mouseY}}) {
        if (!number(params, f.name, f.target)) return fail(std::string("not a number: ") + f.name);
    }
    if (!number(params, "seq", action.number)) return fail("not a number: seq");
    action.doubleClick = doubleClick != 0;
    action.replace = replace != 0;
    action.inside = inside != 0;
    // Modifier bits outside modifierMask are dropped rather than refused.
    action.modifiers &= ui::key::modifierMask;
    std::string zone = param(params, "zone");
    // Any missing or unknown zone counts as a row.
    if (zone == "header") action.zone = ui::ListZone::Header;
    else if (zone == "divider") action.zone = ui::ListZone::Divider;
    else if (zone == "nowhere") action.zone = ui::ListZone::Nowhere;
    else action.zone = ui::ListZone::Row;
    // Characters Windows-1252 cannot hold are not lost: they are kept in `unheld` next to the
    // converted bytes.
    windows1252::FromUtf8 typed = windows1252::fromUtf8(param(params, "text"));
    action.text = std::move(typed.bytes);
    action.unheld = std::move(typed.unheld);
    // Checked after parsing, so a key action with a missing or zero "key" field is refused.
    if (action.kind == Kind::Key && action.key == 0) return fail("a key needs its code");
    return action;
}

}  // namespace krv::web
