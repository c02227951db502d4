/*
 * Applies the shared window setup in order. The constructor handles position, font, the F7 alert
 * and help. Open starts the spell checker once the window is open. TakeEvent places the window on
 * opening and checks spelling on F7. Kill tears down spell and help once.
 */
#include "frame/standard_window_setup.h"

#include "platform/classlib/levels.h"
#include "platform/kits/font/apply_any_font.h"
#include "platform/kits/winevent/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"

namespace krv {
namespace {

constexpr long helpOption = 123;

}  // namespace

StandardWindowSetup::StandardWindowSetup(ui::Window& window, WindowSetupOptions options)
    : window_(window), options_(std::move(options)) {
    if (options_.atStartPosition) {
        window_.x = GLO.STARTX;
        window_.y = GLO.STARTY;
    }
    applyAnyFont(window_, AnyFont);
    window_.alerts.alert(ui::key::f7, ui::AlertKeys::slots);
    help_.init(GLO.HELPNAME.clipped(), helpOption);
    help_.setTopic(options_.helpKeyword);
    // A non-blank page replaces the keyword as the topic; the window then takes whichever topic
    // help ended with.
    if (!options_.helpPage.empty()) help_.setTopic(options_.helpPage);
    window_.helpTopic = help_.topic();
}

void StandardWindowSetup::Open() { spell_.Init(options_.spellProcedureNumber); }

Level StandardWindowSetup::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code == ui::EventCode::OpenWindow) {
        ScreenRect place{window_.x, window_.y, window_.width, window_.height};
        // The adjusted place is copied back only when this returns true; otherwise the window
        // keeps its position.
        if (ds_VisibleOnDesktop(place)) {
            window_.x = static_cast<int>(place.x);
            window_.y = static_cast<int>(place.y);
        }
    } else if (event.code == ui::EventCode::AlertKey && event.key == ui::key::f7) {
        spell_.CheckFocused(window_);
        return Level::Notify;
    }
    return Level::Benign;
}

void StandardWindowSetup::Kill() {
    // killed_ makes a second Kill do nothing, so spell and help are each killed once.
    if (killed_) return;
    killed_ = true;
    spell_.Kill();
    help_.kill();
}

}  // namespace krv
