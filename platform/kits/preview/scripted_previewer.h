// A previewer driven by a script, for tests: it presses the buttons it was told to (those
// pressed "while shown" do their work through the caller's hook, in order, before those
// that close it), answers 1 when told that the user prints, and keeps what it was given
// (arguments and the text lines of every page, read while the page files still exist).
#pragma once

#include <string>
#include <vector>

#include "platform/kits/preview/print_preview.h"

namespace krv::preview {

class ScriptedPreviewer : public Previewer {
public:
    ScriptedPreviewer& press(PreviewButton button);
    ScriptedPreviewer& pressWhileShown(PreviewButton button);
    ScriptedPreviewer& print(bool userPrints = true);

    long show(const PreviewArguments& arguments, PreviewFlags& flags) override;

    struct Call {
        PreviewArguments arguments;
        std::vector<std::vector<std::string>> pageLines;  // per page, its text lines
    };
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<PreviewButton> buttons_;
    std::vector<PreviewButton> buttonsWhileShown_;
    bool prints_ = false;
    std::vector<Call> calls_;
};

// Installs a previewer for the life of a scope.
class ScopedPreviewer {
public:
    explicit ScopedPreviewer(Previewer& replacement) { setPreviewer(&replacement); }
    ~ScopedPreviewer() { setPreviewer(nullptr); }
    ScopedPreviewer(const ScopedPreviewer&) = delete;
    ScopedPreviewer& operator=(const ScopedPreviewer&) = delete;
};

}  // namespace krv::preview
