#pragma once
// What a front end needs to draw a window: a copy of its controls, texts and list rows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/ui/control_type.h"
#include "platform/runtime/ui/list_box.h"
#include "platform/runtime/ui/property.h"

namespace krv::ui {

struct ControlView {
    int number = 0;
    ControlType type = ControlType::Prompt;
    std::string useName;
    int parent = 0;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool readOnly = false;                      // shown, selectable, not editable
    bool isDefault = false;                     // the button Enter presses
    bool skip = false;                          // no Tab stop
    std::string cursor;                         // the cursor over it; empty for the usual one
    std::string dragId, dropId;                 // the signatures it is dragged with and accepts
    std::string dropCursor;                     // the cursor over it while what it accepts is dragged there
    int selected = 0;                           // list row or sheet tab
    bool wizard = false;                        // sheet: its tabs are not offered for choosing
    std::string tip;
    std::string icon;
    Font font;
    std::vector<std::string> headers;           // list column headers
    struct HeaderGroup {
        std::string header;
        int firstColumn = 0, lastColumn = 0;  // 1-based
    };
    std::vector<HeaderGroup> headerGroups;  // headers over several list columns
    // List rows, each with one cell per column: of a list, only the rows in view, from
    // firstRow of its rowCount; of a drop box or combo, all of them.
    std::vector<std::vector<ListCell>> rows;
    int firstRow = 1;
    int rowCount = 0;
};

struct WindowView {
    int id = 0;
    std::string caption;
    std::string procedureName;
    std::string icon;
    int x = 0, y = 0, width = 0, height = 0;
    int focus = 0;
    std::uint64_t inputAnswered = 0;  // of its thread (Desktop::inputAnswered)
    std::uint64_t keysDiscarded = 0;  // of its thread (Desktop::keysDiscarded)
    std::uint64_t inputsRefused = 0;  // of its thread (Desktop::inputsRefused)
    Font font;
    std::vector<ControlView> controls;
};

}  // namespace krv::ui
