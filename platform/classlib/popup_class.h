#pragma once
// A popup menu of named items. An item may stand for a button: choosing it presses the
// button, and the item follows the button (left out while the button is hidden, greyed
// while it is disabled). Separators show only between items: none at either end and never
// two together.
//
//     popup.AddItem("&Insert", "Insert");
//     popup.AddItemMimic("Insert", insertButton);
//     popup.AddSeparator();
//     popup.AddItem("SendTo", "SendTo");
//     if (popup.Ask() == "SendTo") ...
#include <string>
#include <string_view>
#include <vector>

namespace krv::ui {
class Window;
}

namespace krv {

class PopupClass {
public:
    virtual ~PopupClass() = default;

    // The window whose buttons items may press.
    virtual void Init(ui::Window& window);
    virtual void Kill();

    // Adds an item shown as `text`, named `name` (the text without "&" when blank).
    void AddItem(std::string_view text, std::string_view name = {});
    void AddSeparator();
    // Choosing `name` presses `button` of the window.
    void AddItemMimic(std::string_view name, int button);
    void SetItemEnable(std::string_view name, bool enabled);
    void DeleteItem(std::string_view name);
    bool hasItem(std::string_view name) const;
    int itemCount() const;   // items, separators not counted

    // Shows the menu at the mouse (or at x, y) and returns the chosen item's name, blank
    // when dismissed. A mimicking item has pressed its button by then.
    virtual std::string Ask(int x = -1, int y = -1);
    // The menu text as shown now, items separated by "|".
    std::string menuText() const;

private:
    struct Item {
        std::string text;
        std::string name;
        bool separator = false;
        bool enabled = true;
        int button = 0;
    };
    // The items to show now, with separators tidied.
    std::vector<const Item*> shown() const;
    Item* find(std::string_view name);

    ui::Window* window_ = nullptr;
    std::vector<Item> items_;
};

}  // namespace krv
