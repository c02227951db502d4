/*
 * Builds and runs the window that asks for a mail addressee. addRow puts a prompt and its bound
 * entry on one row, and addButton puts a button on the bottom row. askMailAddressee copies the
 * three texts into 100-character buffers bound to the entries and runs the window's event loop. It
 * writes the clipped buffers back only when a Completed event arrived.
 */
#include "platform/kits/preview/mail_addressee.h"

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/binding.h"
#include "platform/runtime/ui/window.h"

namespace krv::preview {
namespace {

// One prompt and its entry on a row of the window, in dialog units.
int addRow(ui::Window& window, const char* prompt, const char* useName, int y, std::shared_ptr<ui::Binding> value,
           const char* picture) {
    // The prompt's use name is the entry's plus "Prompt"; it sits 2 units lower so its text lines
    // up with the 12-unit-high entry.
    const int label = window.add(ui::ControlType::Prompt, std::string(useName) + "Prompt", prompt);
    window.control(label).x = 6;
    window.control(label).y = y + 2;
    window.control(label).width = 40;
    window.control(label).height = 10;
    const int entry = window.add(ui::ControlType::Entry, useName);
    window.bind(entry, std::move(value), picture);
    window.control(entry).x = 48;
    window.control(entry).y = y;
    window.control(entry).width = 200;
    window.control(entry).height = 12;
    return entry;
}

// All buttons share y 64, below the rows at 6, 24 and 42.
int addButton(ui::Window& window, const char* useName, const char* text, int x) {
    const int button = window.add(ui::ControlType::Button, useName, text);
    window.control(button).x = x;
    window.control(button).y = 64;
    window.control(button).width = 45;
    window.control(button).height = 14;
    return button;
}

}  // namespace

bool askMailAddressee(MailAddressee& addressee) {
    // The 100-character buffers match the @s100 picture of each entry.
    FixedString<100> address{addressee.address};
    FixedString<100> name{addressee.name};
    FixedString<100> subject{addressee.subject};
    ui::Window window("Email Report (pdf)");
    window.procedureName = "EmailReportAddressee";
    window.width = 256;
    window.height = 84;
    addRow(window, "&To:", "?MM:TOADDRESS", 6, ui::bindVariable(address), "@s100");
    addRow(window, "&Name:", "?MM:TONAME", 24, ui::bindVariable(name), "@s100");
    addRow(window, "&Subject:", "?MM:SUBJECT", 42, ui::bindVariable(subject), "@s100");
    const int ok = addButton(window, "?OK", "&Send", 152);
    const int cancel = addButton(window, "?Cancel", "Cancel", 203);
    // Making Send the default lets Enter press it.
    window.control(ok).isDefault = true;
    window.open();
    bool sent = false;
    // The loop ends when nextEvent returns nothing after the window closes; Cancel leaves sent
    // false.
    while (auto e = window.nextEvent()) {
        // Send does not close the window itself; only a later Completed event marks the addressee
        // as sent and closes it.
        if (e->code == ui::EventCode::Accepted && e->control == ok) window.select(0);
        if (e->code == ui::EventCode::Accepted && e->control == cancel) window.post(ui::EventCode::CloseWindow);
        if (e->code == ui::EventCode::Completed) {
            sent = true;
            window.post(ui::EventCode::CloseWindow);
        }
    }
    // On cancel, addressee keeps what it held on entry.
    if (!sent) return false;
    addressee = {address.clipped(), name.clipped(), subject.clipped()};
    return true;
}

}  // namespace krv::preview
