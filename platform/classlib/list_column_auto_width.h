#pragma once
// Fits a list column to its contents when its divider is double-clicked: the column
// becomes as wide as its widest text, header included.
#include "platform/classlib/window_component.h"

namespace krv {

class WindowManager;

class ListColumnAutoWidth : public WindowComponent {
public:
    void Init(WindowManager& manager, int listControl);

    // Fits column `column` (1-based) of the list.
    void Fit(int column);

    Level TakeEvent() override;

    // Dialog units per character of the list's font, and the margin around the text.
    static constexpr int characterWidth = 4;
    static constexpr int margin = 8;

private:
    WindowManager* manager_ = nullptr;
    int list_ = 0;
};

}  // namespace krv
