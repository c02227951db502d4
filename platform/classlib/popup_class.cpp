/*
 * Holds menu items in the order added, with separators as entries of their own. Items are found by
 * name, so mimic, enable, delete and lookup act by name and pass over separators. shown() decides
 * what appears now, asking the window whether each mimicked button is visible, and both menuText
 * and Ask build from it. Ask maps the popup's answer back to an item by counting the entries that
 * are not separators.
 */
#include "platform/classlib/popup_class.h"

#include <algorithm>

#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"

namespace krv {

void PopupClass::Init(ui::Window& window) { window_ = &window; }

void PopupClass::Kill() {
    items_.clear();
    window_ = nullptr;
}

void PopupClass::AddItem(std::string_view text, std::string_view name) {
    std::string itemName(name);
    // A blank name is made from the text with every "&" removed: "&Insert" becomes "Insert".
    if (itemName.empty()) std::remove_copy(text.begin(), text.end(), std::back_inserter(itemName), '&');
    items_.push_back({std::string(text), std::move(itemName)});
}

// A separator has text "-" and no name, so lookups by name never return it.
void PopupClass::AddSeparator() { items_.push_back({"-", {}, true}); }

void PopupClass::AddItemMimic(std::string_view name, int button) {
    // A name not found is ignored; when names repeat, only the first item with that name changes.
    if (Item* item = find(name)) item->button = button;
}

void PopupClass::SetItemEnable(std::string_view name, bool enabled) {
    if (Item* item = find(name)) item->enabled = enabled;
}

void PopupClass::DeleteItem(std::string_view name) {
    // Removes every item with that name, not only the first.
    std::erase_if(items_, [&](const Item& item) { return !item.separator && item.name == name; });
}

bool PopupClass::hasItem(std::string_view name) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return !i.separator && i.name == name; });
}

int PopupClass::itemCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return !i.separator; }));
}

PopupClass::Item* PopupClass::find(std::string_view name) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return !i.separator && i.name == name; });
    return it == items_.end() ? nullptr : &*it;
}

std::vector<const PopupClass::Item*> PopupClass::shown() const {
    std::vector<const Item*> result;
    const Item* pendingSeparator = nullptr;   // shown only when an item follows
    for (const Item& item : items_) {
        if (item.separator) {
            // A separator is only remembered here, and only after an item is shown; one before the
            // first item is dropped, several in a row collapse into one, and one after the last
            // item is never added.
            if (!result.empty()) pendingSeparator = &item;
            continue;
        }
        // A mimicking item is left out while its button is hidden; with no window it is always
        // shown.
        if (item.button && window_ && !window_->isVisible(item.button)) continue;
        if (pendingSeparator) result.push_back(pendingSeparator);
        pendingSeparator = nullptr;
        result.push_back(&item);
    }
    return result;
}

std::string PopupClass::menuText() const {
    std::string text;
    for (const Item* item : shown()) {
        if (!text.empty()) text += '|';
        // An item is greyed, marked with "~", when it is disabled itself or when its button is
        // disabled in the window.
        bool enabled = item->enabled && (!item->button || !window_ || window_->isEnabled(item->button));
        if (!item->separator && !enabled) text += '~';
        text += item->text;
    }
    return text;
}

std::string PopupClass::Ask(int x, int y) {
    const std::vector<const Item*> items = shown();
    // chosen is matched against a running count of the entries that are not separators, so
    // separators take no number; a number that matches nothing returns a blank name.
    int chosen = ui::popup(menuText(), x, y);
    int number = 0;
    for (const Item* item : items) {
        if (item->separator || ++number != chosen) continue;
        // Posts Accepted to the button so that the window handles it as a press; the item's name
        // is still returned.
        if (item->button && window_) window_->post(ui::EventCode::Accepted, item->button);
        return item->name;
    }
    return {};
}

}  // namespace krv
