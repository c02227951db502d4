#pragma once
// A small form for the window-behaviour tests: entries, a spin box, a lookup button, a check
// box, a list, a multi-line text and OK (the default button). Its loop hands every event to
// the navigation object first (when it is enabled) and logs Selected and Accepted events.
#include <functional>
#include <string>
#include <vector>

#include "frame/key_navigation_class.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/window.h"

namespace krv::test {

struct NavForm {
    ui::Window window{"Navigation Form"};
    KeyNavigationClass navigation;
    bool navigationEnabled = true;
    FixedString<20> name, city, code;
    long count = 5;
    std::string notes;
    int nameEntry, cityEntry, countSpin, lookupButton, activeCheck, rowsList, notesText, codeEntry, ok;
    std::vector<std::string> log;
    std::function<bool(const ui::Event&)> onEvent;

    NavForm() {
        window.procedureName = "NavForm";
        nameEntry = window.add(ui::ControlType::Entry, "?Name");
        window.bind(nameEntry, ui::bindVariable(name), "@s20");
        cityEntry = window.add(ui::ControlType::Entry, "?City");
        window.bind(cityEntry, ui::bindVariable(city), "@s20");
        countSpin = window.add(ui::ControlType::Spin, "?Count");
        window.bind(countSpin, ui::bindVariable(count), "@n3");
        lookupButton = window.add(ui::ControlType::Button, "?Lookup", "...");
        activeCheck = window.add(ui::ControlType::Check, "?Active", "Active");
        rowsList = window.add(ui::ControlType::List, "?Rows");
        notesText = window.add(ui::ControlType::Text, "?Notes");
        window.bind(notesText, ui::bindVariable(notes));
        codeEntry = window.add(ui::ControlType::Entry, "?Code");
        window.bind(codeEntry, ui::bindVariable(code), "@s20");
        ok = window.add(ui::ControlType::Button, "?OK", "OK");
        window.control(ok).isDefault = true;
    }

    void run() {
        window.open();
        if (navigationEnabled) navigation.Init(window, 0);
        while (auto e = window.nextEvent()) {
            if (navigationEnabled && navigation.TakeEvent()) continue;
            if (onEvent && onEvent(*e)) continue;
            if (e->code == ui::EventCode::Selected || e->code == ui::EventCode::Accepted)
                log.push_back(ui::eventName(e->code) + " " + window.control(e->control).useName);
            if (e->code == ui::EventCode::Accepted && e->control == ok) window.post(ui::EventCode::CloseWindow);
        }
    }
};

}  // namespace krv::test
