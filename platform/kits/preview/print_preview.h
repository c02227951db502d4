// The report previewer. PRINTPREVIEW shows a report's pages with buttons to print,
// export, make a PDF and e-mail it; it answers 1 when the user asks to print and sets
// the flags of the buttons pressed, which the caller copies into its own globals. A caller
// that can do a button's work while the pages stay shown says so with `whileShown`: the
// previewer then runs it on the spot and stays open, so a PDF and an export of the same
// run need no second run of the report.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/kits/preview/preview_pictures.h"
#include "platform/runtime/core/spooled_rows.h"

namespace krv::report {
class Report;
}

namespace krv::preview {

enum class PreviewButton { Export, GeneratePdf, Email };

// Set by the previewer's buttons, left as they were otherwise.
struct PreviewFlags {
    bool exportReport = false;  // "Export This Report"
    bool generatePdf = false;   // "Generate PDF File"
    bool emailPdf = false;      // "Email Report (pdf)"
};

struct PreviewArguments {
    SpooledRows pages{};  // page files in print order (module form)
    long zoom = 100;
    const report::Report* report = nullptr;
    std::string iniName{};                     // "DUDORODA.INI"
    std::string emailIcon{}, pdfIcon{}, exportIcon{};
    std::string exportText{}, pdfText{}, emailText{};
    std::array<std::string, 2> extraTexts{};   // two more button texts, blank when unused
    std::string textFileName{};                // "~" and a file name, or blank
    std::array<long, 3> numbers{0, 76, 0};     // the previewer options; the middle one is 76 or 0
    long zoomBits = 0;                         // 16 or 8 from the user's zoom choice
    bool offersPdfAndMail = true;              // false: only Print (a report with no PDF and no mail)
    // Does a button's work with the pages still shown (on the previewer's thread, which may ask
    // the user meanwhile); unset: the button closes the previewer and sets its flag.
    std::function<void(PreviewButton)> whileShown{};
};

class Previewer {
public:
    virtual ~Previewer() = default;
    // Shows the pages until the user closes the previewer; 1 when the user asks to print.
    virtual long show(const PreviewArguments& arguments, PreviewFlags& flags) = 0;
};

// The previewer for a person: pages are shown as PNG pictures (96 pixels per inch) drawn
// with the same interpreter the PDF engine uses. The viewer that the front end installed
// gets the picture files of every page (their names follow from the page numbers); the
// first is drawn before the viewer is called, each other one when it is looked at
// (previewPicture). The pictures of the `picturesKept` pages looked at last are kept, an
// older one removed and drawn again if it is looked at again, so that a long report's
// preview takes no more room than a few pages'. Without a viewer nothing can be shown: the
// answer is 0.
class PagePreviewer : public Previewer {
public:
    using Viewer = std::function<long(const PreviewPictures& pngFiles, const PreviewArguments&, PreviewFlags&)>;
    long show(const PreviewArguments& arguments, PreviewFlags& flags) override;
};
void setPreviewViewer(PagePreviewer::Viewer viewer);
// The pictures a preview keeps on disk: those of the pages looked at last.
inline constexpr std::size_t picturesKept = 16;
// Draws the picture file of a page being previewed unless it is drawn already; false (with
// the thread's error set) when the page cannot be drawn. With `png`, fills it with the
// picture's bytes, read before another page's picture can take its place (false too when
// they cannot be read). A picture the previewer did not plan (one a viewer was handed by
// other means) is taken as it is.
bool previewPicture(const std::string& pngFile, std::string* png = nullptr);

// The previewer in use (the page previewer unless one was set); nullptr goes back to it.
// The caller keeps the replacement alive while it is set.
Previewer& previewer();
void setPreviewer(Previewer* replacement);

long PRINTPREVIEW(const PreviewArguments& arguments, PreviewFlags& flags);

}  // namespace krv::preview
