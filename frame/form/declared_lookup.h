#pragma once
// The lookup of one entry while its window runs (lookup_part.h says what is declared): the
// check when the entry is left, the picker, and the description beside the entry.
#include <string>

#include "frame/form/lookup_part.h"
#include "platform/runtime/data/read_status.h"

namespace krv::ui {
class Window;
}

namespace krv::form {

class DeclaredLookup {
public:
    // The lookup `part` of the entry `entry` of `window`, with its button and description
    // controls (0: none); `fileOf` finds the window's declared files.
    DeclaredLookup(const LookupPart& part, ui::Window& window, int entry, int button, FileResolver fileOf);

    int entry() const { return entry_; }
    int button() const { return button_; }
    int descriptionControl() const { return description_; }
    // The text the description control shows.
    std::string& description() { return text_; }
    bool pressedByF2() const { return part_.pressedByF2; }

    // The entry's value, left by the person: a blank one or one that names a row passes (the
    // row is then in the file's buffer). Otherwise the picker runs on it: a pick replaces the
    // value and passes; Cancel keeps it, selects the entry again and answers false. A row that
    // could not be read selects the entry again and answers false, the failure added to `read`.
    bool check(ReadStatus& read);
    // The picker on the entry's value; true when a row was picked (it replaces the value).
    bool pick();
    // The description of the row the value names, blank when it names none or could not be
    // read (the failure is then added to `read`); the file's buffer is left as it was.
    void describe(ReadStatus& read);

private:
    std::string value() const;
    bool blank(const std::string& value) const;
    void primeKey(const std::string& value);
    bool found(const std::string& value, ReadStatus& read);

    const LookupPart& part_;
    ui::Window& window_;
    int entry_;
    int button_;
    int description_ = 0;
    FileResolver fileOf_;
    std::string text_;

    friend class DeclaredForm;   // names the description control once it is made
};

}  // namespace krv::form
