// A report structure and its run: paper, a detail area, a page header and footer that
// print on every page, detail bands that the procedure prints, page-break bands, and
// the controls inside them. Each page becomes one metafile page file; the report keeps
// the queue of their names for the output sequence, in a file however many pages it has.
// The page files of all the reports of a session keep within one budget (page_files_budget.h):
// a page that would pass it is not written, and the report stops there as it does for a page
// that cannot be written, saying so. Units are thousandths of an inch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/spooled_rows.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/band_flow.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "platform/runtime/report/page_files.h"
#include "platform/runtime/report/page_files_budget.h"
#include "platform/runtime/report/report_control.h"
#include "platform/runtime/report/report_image.h"

namespace krv::report {

// Runtime properties of a report.
inline constexpr int kPropPageNameHook = 31244;   // asks the procedure for each page's file name
inline constexpr int kPropTemporaryFolder = 31264;  // folder of the report's page files
inline constexpr int kPropStoredCopies = 31526;   // 1: print the copies count taken at open
inline constexpr int kPropLandscape = 31852;      // 1: landscape

// Given the page number, returns the full name (module form) of a new, empty page file.
using PageNameHook = std::function<std::string(long page)>;

class Report {
public:
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // --- Structure -------------------------------------------------------------
    void setPaper(int width, int height);  // as printed in portrait
    int paperWidth() const { return paperWidth_; }
    int paperHeight() const { return paperHeight_; }

    DetailArea& detailArea() { return detailArea_; }
    const DetailArea& detailArea() const { return detailArea_; }

    // Adds a control (band, group or printable control) and returns its number;
    // numbers run from 1 in the order of adding.
    int add(ReportControl control);
    int controlCount() const { return static_cast<int>(controls_.size()); }
    ReportControl& control(int number);
    const ReportControl& control(int number) const;
    int number(std::string_view useName) const;  // 0 when there is none

    // --- Run-time changes ----------------------------------------------------
    void hide(int number) { control(number).hidden = true; }
    void unhide(int number) { control(number).hidden = false; }
    // Shown when neither it nor any band or group around it is hidden.
    bool visible(int number) const;
    void setText(int number, std::string text) { control(number).text = std::move(text); }
    void setFontWeight(int number, int weight) { control(number).font.weight = weight; }
    // Gives an image control its picture; with natural size the control takes the
    // picture's size. False (the thread's error set) when the picture cannot be read.
    bool setImage(int number, const std::string& name);

    long property(int property) const;  // 31852, 31526 and 31264 (as 0)
    void setProperty(int property, long value);
    std::string temporaryFolder();      // 31264, in the module's form
    void setPageNameHook(PageNameHook hook) { pageNameHook_ = std::move(hook); }  // 31244
    // Runs after each page file is written, however deep in the procedure's printing: the run's
    // chance to answer the person (a cancel) while a long stretch of bands prints. False halts
    // the printing: later bands print nothing, the pages made stay and the last one still ends.
    // Setting it (a new run's, or none) lets the report print again.
    void setPageWritten(std::function<bool()> hook) {
        pageWritten_ = std::move(hook);
        halted_ = false;
    }
    bool landscape() const { return landscape_; }

    int copies() const { return copies_; }
    void setCopies(int copies) { copies_ = copies; }

    // Run date and time (DATE and TIME values); the clock's today and now when the
    // first page starts without them.
    void setRunDate(long date) { runDate_ = date; }
    void setRunTime(long time) { runTime_ = time; }
    long runDate() const { return runDate_; }
    long runTime() const { return runTime_; }

    // --- Printing ----------------------------------------------------------------
    // Prints a detail or page-break band. A band that does not fit above the
    // footer ends the page first. False (the thread's error set) when a page file
    // cannot be written: the report stops there (see pageFailure).
    bool print(int band);
    // Ends the page being printed, if any: its footer prints and its file is written.
    bool endPage();
    // Why a page file could not be written (the system's reason, as the thread's error
    // was set, or the page files' budget), or nothing while every page was. From then on the
    // report prints no more: print and endPage set that error again and answer false, since
    // the pages made are not the whole report.
    const std::optional<ThreadError>& pageFailure() const { return pageFailure_; }
    // True when the failure is the page files' budget: the error's text is the whole message
    // for the person (what was stopped where, and what to do).
    bool pageBudgetReached() const { return budgetReached_; }
    // The bytes the page files of the session's reports may take together; pageFilesBudget()
    // unless set before the first page is written.
    void setPageFilesBudget(std::uint64_t bytes) { pageFilesBudget_ = bytes; }
    // Ends the page being printed when less than `height` is left on it, so that bands that
    // belong together (a heading and its first lines) start on the next page together.
    // False as endPage() is.
    bool keepTogether(int height) { return !pageOpen_ || flow_.empty() || flow_.roomBelow() >= height || endPage(); }
    long pageNumber() const { return pageNumber_; }  // the page being printed or last printed
    bool pageOpen() const { return pageOpen_; }

    const SpooledRows& pageQueue() const { return pageQueue_; }
    // The pages listed are no longer the report's: whoever took them deletes their files, and
    // they no longer count against the session's page files.
    void clearPageQueue();

    // Height of a band as it would print now: text controls that wrap grow it.
    int printedHeight(int band) const;

private:
    // A band's texts as they print now, each formatted and wrapped once: the lines of
    // each member (in members_ order; one line for a string, none for other controls),
    // and the height the band takes with them.
    struct BandLayout {
        std::vector<std::vector<std::string>> lines;
        int height = 0;
    };
    BandLayout layOut(int band) const;

    void startPage();
    // Paints the band laid out in `layout` at `place`.
    void paintBand(int band, const BandLayout& layout, const BandPlace& place);
    void paintHeaderOrFooter(int band);
    void paintControl(const ReportControl& control, const std::vector<std::string>& lines, int left, int top,
                      int clipBottom);
    void paintText(const ReportControl& control, const std::vector<std::string>& lines, int left, int top,
                   int clipBottom);
    std::string displayText(const ReportControl& control) const;
    std::string nextPageName(std::string& nativeName);
    // Keeps the thread's error as the reason the report stopped; false.
    bool stopForLostPage();
    // Whether a page of `bytes` keeps the session's page files within their budget; false,
    // the report stopped with the reason, when it does not.
    bool pageFitsBudget(std::uint64_t bytes);
    // Sets the thread's error to the reason the report stopped; false.
    bool stillStopped() const;
    void indexBands() const;
    int bandOfType(ControlType type) const;

    std::vector<ReportControl> controls_;
    mutable std::vector<std::vector<int>> members_;  // per band: the printable controls inside it
    mutable bool indexed_ = false;
    std::map<int, ImagePixels> images_;

    int paperWidth_ = 8500;
    int paperHeight_ = 11000;
    DetailArea detailArea_{500, 1500, 7500, 8000};
    bool landscape_ = false;
    long storedCopies_ = 0;
    int copies_ = 1;
    long runDate_ = 0;
    long runTime_ = 0;

    PageNameHook pageNameHook_;
    std::function<bool()> pageWritten_;
    bool halted_ = false;  // the page written hook said stop
    PageFolder folder_;
    metafile::MetafileWriter writer_;
    BandFlow flow_;
    long pageNumber_ = 0;
    bool pageOpen_ = false;
    SpooledRows pageQueue_;
    std::optional<ThreadError> pageFailure_;
    bool budgetReached_ = false;
    std::optional<std::uint64_t> pageFilesBudget_;
    std::optional<PageFilesCharge> pageFiles_;  // made with the first page, on the session's thread

    // What the page has selected already, so unchanged settings write no records.
    struct DrawingState {
        std::optional<metafile::Font> font;
        std::optional<metafile::Pen> pen;
        std::optional<metafile::Brush> brush;
        int align = -1;
    };
    DrawingState drawing_;
    void selectFont(const metafile::Font& font);
    void selectPen(const metafile::Pen& pen);
    void selectBrush(const metafile::Brush& brush);
    void selectAlign(std::uint16_t align);
};

}  // namespace krv::report
