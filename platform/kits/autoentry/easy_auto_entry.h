#pragma once
// The auto-entry kit's object. The library owns one that carries the kit's global
// settings (data file, on/off); each form or browse has one of its own that opens a
// section under the procedure's name and registers the entries that offer completion.
// Completions are offered in the kit's list window until it is closed.
#include <string>
#include <string_view>
#include <vector>

namespace krv {

class EasyAutoEntryClass {
public:
    // Kit-wide: the data file (module form). `secondText` and `flag` are taken as the
    // library passes them (blank and 1) and change nothing here.
    void globalSetup(std::string_view dataFile, std::string_view secondText, long flag);
    // Kit-wide: switches completion on or off; `option` is taken as passed (0).
    void setStatus(bool on, long option);

    void InitSection(std::string_view section, std::string_view okControl = {});
    void RegControl(std::string_view useName);
    void unregControl(std::string_view useName);
    void SetFilter(std::string_view filter);

    const std::string& section() const { return section_; }
    const std::string& okControl() const { return okControl_; }
    const std::vector<std::string>& registeredControls() const { return controls_; }

    // Keeps the value an entry holds when it is left or saved; false (the kit's error text
    // in autoEntryStore().errorText()) when the data file cannot be used. Values of
    // entries that are not registered are not kept.
    bool Update(std::string_view useName, std::string_view value);

    // The completions for what is typed into a registered entry; when there are any they
    // are shown in the kit's list window.
    std::vector<std::string> offer(std::string_view useName, std::string_view typed);
    const std::vector<std::string>& shownCompletions() const { return shown_; }
    bool windowOpen() const { return !shown_.empty(); }
    void CloseWindow();

private:
    bool registered(std::string_view useName) const;

    std::string section_;
    std::string okControl_;
    std::string filter_;
    std::vector<std::string> controls_;
    std::vector<std::string> shown_;
};

}  // namespace krv
