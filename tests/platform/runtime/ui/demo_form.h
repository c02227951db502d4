#pragma once
// A small form the window tests drive: entries (one hidden, one disabled), a number, a
// check box, a multi-line text, OK (the default button) and Cancel. Its loop logs every
// event as "<event> <use name>" and lets a test add handling.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/window.h"

namespace krv::ui::demo {

struct DemoForm {
    Window window{"Demo Form"};
    FixedString<20> name;
    FixedString<20> city;
    Decimal quantity;
    long active = 0;
    std::string notes;
    int nameEntry, hiddenEntry, disabledEntry, cityEntry, quantityEntry, activeCheck, notesText, ok, cancel;
    std::vector<std::string> log;
    bool completed = false;
    // Return true when the event was handled and the form's own handling is skipped.
    std::function<bool(const Event&)> onEvent;

    DemoForm() {
        window.procedureName = "DemoForm";
        window.helpTopic = "html/IN_Demo.htm";
        window.add(ControlType::Prompt, "?NamePrompt", "Name");
        nameEntry = window.add(ControlType::Entry, "?Name");
        window.bind(nameEntry, bindVariable(name), "@s20");
        hiddenEntry = window.add(ControlType::Entry, "?Hidden");
        window.control(hiddenEntry).hide = true;
        disabledEntry = window.add(ControlType::Entry, "?Disabled");
        window.control(disabledEntry).disable = true;
        cityEntry = window.add(ControlType::Entry, "?City");
        window.bind(cityEntry, bindVariable(city), "@s20");
        quantityEntry = window.add(ControlType::Entry, "?Quantity");
        window.bind(quantityEntry, bindVariable(quantity), "@n-10.2");
        activeCheck = window.add(ControlType::Check, "?Active", "Active");
        window.bind(activeCheck, bindVariable(active));
        notesText = window.add(ControlType::Text, "?Notes");
        window.bind(notesText, bindVariable(notes));
        ok = window.add(ControlType::Button, "?OK", "OK");
        window.control(ok).isDefault = true;
        cancel = window.add(ControlType::Button, "?Cancel", "Cancel");
    }

    std::string describe(const Event& e) const {
        std::string text = eventName(e.code);
        if (e.control) text += " " + window.control(e.control).useName;
        if (e.code == EventCode::PreAlertKey || e.code == EventCode::AlertKey) text += " " + std::to_string(e.key);
        return text;
    }

    void run() {
        window.open();
        while (auto e = window.nextEvent()) {
            log.push_back(describe(*e));
            if (onEvent && onEvent(*e)) continue;
            if (e->code == EventCode::Accepted && e->control == ok) window.select(0);
            if (e->code == EventCode::Accepted && e->control == cancel) window.post(EventCode::CloseWindow);
            if (e->code == EventCode::Completed) {
                completed = true;
                window.post(EventCode::CloseWindow);
            }
        }
    }

    // The log lines that start with `prefix`, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : log) {
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

}  // namespace krv::ui::demo
