/*
 * Copies the kit's font settings onto a window's own font and then onto the font of each control
 * numbered from 1 to the control count.
 */
#include "platform/kits/font/apply_any_font.h"

#include "platform/runtime/ui/window.h"

namespace krv {

namespace {

void apply(ui::Font& font, const AnyFontSettings& settings) {
    font.name = settings.FontName;
    font.size = settings.FontSize;
    // -1 keeps whatever colour the font already has.
    if (settings.FontColor != -1) font.color = settings.FontColor;
    font.charset = settings.FontCharset;
    font.style = settings.FontStyle;
}

}  // namespace

void applyAnyFont(ui::Window& window, const AnyFontSettings& settings) {
    if (settings.Disable) return;
    apply(window.font, settings);
    for (int number = 1; number <= window.controlCount(); ++number) apply(window.control(number).font, settings);
}

}  // namespace krv
