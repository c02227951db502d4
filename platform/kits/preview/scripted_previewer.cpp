/*
 * Replays a test script through the previewer interface. The builder methods queue buttons and the
 * print answer and return the previewer, so calls can be chained. Each show records the arguments
 * with every page's lines, then calls the caller's whileShown hook once for each queued
 * while-shown button, then sets the flag of each closing button.
 */
#include "platform/kits/preview/scripted_previewer.h"

#include "platform/kits/preview/page_lines.h"

namespace krv::preview {

ScriptedPreviewer& ScriptedPreviewer::press(PreviewButton button) {
    buttons_.push_back(button);
    return *this;
}

ScriptedPreviewer& ScriptedPreviewer::pressWhileShown(PreviewButton button) {
    buttonsWhileShown_.push_back(button);
    return *this;
}

ScriptedPreviewer& ScriptedPreviewer::print(bool userPrints) {
    prints_ = userPrints;
    return *this;
}

long ScriptedPreviewer::show(const PreviewArguments& arguments, PreviewFlags& flags) {
    Call call{arguments, {}};
    for (const std::string& name : arguments.pages) call.pageLines.push_back(pageLinesOf(name));
    calls_.push_back(std::move(call));
    // Without a hook, the queued while-shown buttons do nothing.
    if (arguments.whileShown) {
        for (PreviewButton button : buttonsWhileShown_) arguments.whileShown(button);
    }
    for (PreviewButton button : buttons_) {
        switch (button) {
            case PreviewButton::Export: flags.exportReport = true; break;
            case PreviewButton::GeneratePdf: flags.generatePdf = true; break;
            case PreviewButton::Email: flags.emailPdf = true; break;
        }
    }
    // 1 means the user printed and 0 means the preview closed without printing.
    return prints_ ? 1 : 0;
}

}  // namespace krv::preview
