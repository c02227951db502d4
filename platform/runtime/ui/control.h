#pragma once
// One control of a window. Controls are numbered densely from 1 in declaration order.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/ui/alert_keys.h"
#include "platform/runtime/ui/binding.h"
#include "platform/runtime/ui/control_type.h"
#include "platform/runtime/ui/list_box.h"
#include "platform/runtime/ui/property.h"

namespace krv::ui {

struct Control {
    int number = 0;
    ControlType type = ControlType::Prompt;
    std::string useName;          // "?INT:Date"
    int parent = 0;               // the group, option, sheet or tab holding it; 0 the window

    std::string text;             // caption of buttons and prompts, contents of entries
    int x = 0, y = 0, width = 0, height = 0;
    bool hide = false;
    bool disable = false;
    bool touched = false;
    bool required = false;
    bool upper = false;
    bool capitalise = false;
    bool readOnly = false;
    bool isDefault = false;
    bool skip = false;  // no Tab stop: reached by its key or the mouse
    int selStart = 0;
    int selEnd = 0;
    std::string tip;
    std::string icon;
    std::string helpTopic;
    std::string cursor;
    std::string dragId;
    std::string dropId;
    std::string dropCursor;              // shown while something this control accepts is dragged over it
    Font font;

    std::string picture;                 // "@s15", "@n-14.4b"
    std::shared_ptr<Binding> binding;    // the variable shown; none for plain controls
    std::string trueValue = "1";         // check box: the variable's value when ticked
    std::string falseValue = "0";
    std::string radioValue;              // radio: the option variable's value when chosen
    bool checked = false;
    int sheetSelected = 1;               // sheet: the selected tab, counted among its tabs
    bool wizard = false;                 // sheet: the window steps through its tabs; none is chosen by hand
    long progress = 0, rangeLow = 0, rangeHigh = 100;
    long step = 1;

    AlertKeys alerts;
    std::unique_ptr<ListBox> list;       // lists, drop boxes and combos
    std::map<std::pair<int, int>, std::string> numbered;  // other properties by number and index
};

}  // namespace krv::ui
