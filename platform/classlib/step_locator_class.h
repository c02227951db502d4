#pragma once
// Locators find a row of a browse from keys typed on its list. The step locator looks for
// the first row whose locator field starts with the character just typed, without regard
// to case; the incremental locator (incremental_locator_class.h) builds up a text.
//
//     StepLocatorClass locator;
//     locator.Init("INM:ItemID");
//     browse.AddSortOrder(INM.KeyItemID);
//     browse.AddLocator(locator);
#include <string>
#include <string_view>

namespace krv {

class StepLocatorClass {
public:
    virtual ~StepLocatorClass() = default;

    // `field` is the field searched ("INM:ItemID"); `control` an entry that shows the text
    // looked for (0 none).
    virtual void Init(std::string_view field, int control = 0);

    // A key pressed on the list: true when the locator took it, and the browse then
    // positions on text().
    virtual bool TakeKey(int key);
    // Forgets what was typed.
    virtual void Reset();
    // Keeps no more than `most` characters of the text; true when it had more.
    bool cut(std::size_t most);

    const std::string& text() const { return text_; }
    // The field searched; a sort header moves the locator to the column it sorts by.
    const std::string& field() const { return field_; }
    void setField(std::string_view field);
    int control() const { return control_; }

protected:
    // The character a key types on a list, or 0 for keys that type none.
    static char typedCharacter(int key);

    std::string text_;

private:
    std::string field_;
    int control_ = 0;
};

}  // namespace krv
