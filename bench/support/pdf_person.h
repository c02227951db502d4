#pragma once
// The person at the screen of a benchmark that runs a report as someone would: asks for the
// PDF from the preview, names it, does not open it, and notes how many pages it was shown.
//
//   PdfPerson person(modulePath(folder + "/Report.pdf"));
//   ui::Desktop::current().setUser(&person);
//   preview::setPreviewer(&person);
//   PrintSomething();   // person.pages: the pages previewed
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/ui/user_seam.h"
#include "platform/runtime/ui/window.h"

namespace krv::bench {

class PdfPerson : public ui::UserSeam, public preview::Previewer {
public:
    explicit PdfPerson(std::string pdf) : pdf_(std::move(pdf)) {}
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        pages = static_cast<long long>(arguments.pages.size());
        flags.generatePdf = true;
        return 0;
    }
    void awaitInput(ui::Window& window) override {
        throw std::logic_error("the report waited for input in " + window.caption);
    }
    int messageBox(const ui::MessageRequest&) override { return 2; }  // "No" to opening the PDF
    int popup(const ui::PopupRequest&) override { return 0; }
    std::optional<std::string> fileDialog(const ui::FileRequest&) override { return pdf_; }
    long calendar(const ui::CalendarRequest&) override { return 0; }
    void notice(const ui::Notice&) override {}

    long long pages = 0;

private:
    std::string pdf_;
};

}  // namespace krv::bench
