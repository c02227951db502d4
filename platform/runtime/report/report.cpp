/*
 * Builds a banded report from numbered controls and runs it, writing each page as one metafile
 * page file. Controls are numbered from 1 and nested through their parent numbers. indexBands maps
 * each band to the printable controls beneath it, layOut formats and wraps their text and measures
 * the band, and paintBand draws them where flow_ places the band. print opens pages through
 * startPage, which paints the header, and ends a page when a band no longer fits. endPage paints
 * the footer, charges the page against the session budget, writes the file and queues its name.
 * Once a page is lost, pageFailure_ keeps the error, and every later print or endPage sets it
 * again.
 */
#include "platform/runtime/report/report.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/figure_fit.h"
#include "platform/runtime/report/font_metrics.h"

namespace krv::report {
namespace {

std::uint16_t alignFlags(Align align) {
    switch (align) {
        // Every case anchors text at its top, so y is always the top of the first line.
        case Align::Center: return metafile::TextAlign::Center | metafile::TextAlign::Top;
        case Align::Right: return metafile::TextAlign::Right | metafile::TextAlign::Top;
        case Align::Left: break;
    }
    return metafile::TextAlign::Left | metafile::TextAlign::Top;
}

// This x must match alignFlags: the middle of the box when centred, its right edge when
// right-aligned. For example, left 500, x 100 and width 2000, centred, gives 1600.
int referenceX(const ReportControl& control, int left) {
    switch (control.align) {
        case Align::Center: return left + control.x + control.width / 2;
        case Align::Right: return left + control.x + control.width;
        case Align::Left: break;
    }
    return left + control.x;
}

// Every field counts, including colour, so a change to any one of them selects the font again.
bool sameFont(const metafile::Font& a, const metafile::Font& b) {
    return a.face == b.face && a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.escapement == b.escapement &&
           a.colour == b.colour;
}

bool samePen(const metafile::Pen& a, const metafile::Pen& b) {
    return a.style == b.style && a.width == b.width && a.colour == b.colour;
}

bool sameBrush(const metafile::Brush& a, const metafile::Brush& b) {
    return a.style == b.style && a.colour == b.colour && a.hatch == b.hatch;
}

void reportFileError(const std::string& message, const std::string& file) {
    setDriverError(0, message, file);
}

}  // namespace

void Report::setPaper(int width, int height) {
    paperWidth_ = width;
    paperHeight_ = height;
}

int Report::add(ReportControl control) {
    controls_.push_back(std::move(control));
    // The new control may sit inside a band, so the member index must be rebuilt before the next
    // layout.
    indexed_ = false;
    // The number is the count after adding, so the first control added is 1.
    return controlCount();
}

ReportControl& Report::control(int number) {
    if (number < 1 || number > controlCount()) throw std::out_of_range("no report control " + std::to_string(number));
    return controls_[static_cast<std::size_t>(number - 1)];
}

const ReportControl& Report::control(int number) const {
    if (number < 1 || number > controlCount()) throw std::out_of_range("no report control " + std::to_string(number));
    return controls_[static_cast<std::size_t>(number - 1)];
}

int Report::number(std::string_view useName) const {
    for (int n = 1; n <= controlCount(); ++n)
        if (!useName.empty() && compareClippedNoCase(control(n).useName, useName) == 0) return n;
    return 0;
}

bool Report::visible(int number) const {
    // Climbs the parent links to 0, so a hidden band or group hides everything inside it.
    for (int n = number; n != 0; n = control(n).parent)
        if (control(n).hidden) return false;
    return true;
}

bool Report::setImage(int number, const std::string& name) {
    ReportControl& image = control(number);
    image.imageName = name;
    ImagePixels pixels;
    std::string error;
    if (!loadImage(name, pixels, error)) {
        // A failed load drops any earlier picture, so a stale one is never painted.
        images_.erase(number);
        reportFileError(error, name);
        return false;
    }
    if (image.naturalSize) {
        // Converts pixels to thousandths of an inch; the integer division truncates.
        image.width = pixels.width * metafile::kUnitsPerInch / kImagePixelsPerInch;
        image.height = pixels.height * metafile::kUnitsPerInch / kImagePixelsPerInch;
    }
    images_[number] = std::move(pixels);
    return true;
}

long Report::property(int property) const {
    switch (property) {
        case kPropLandscape: return landscape_ ? 1 : 0;
        case kPropStoredCopies: return storedCopies_;
        default: return 0;
    }
}

void Report::setProperty(int property, long value) {
    switch (property) {
        // Only the value 1 means landscape; any other value means portrait.
        case kPropLandscape: landscape_ = value == 1; break;
        case kPropStoredCopies: storedCopies_ = value; break;
        default: break;
    }
}

std::string Report::temporaryFolder() {
    std::string error;
    if (!folder_.ensure(error)) {
        reportFileError(error, "");
        return {};
    }
    return modulePath(folder_.path());
}

void Report::indexBands() const {
    if (indexed_) return;
    // Slot 0 stays unused so that a band's number indexes its list directly.
    members_.assign(controls_.size() + 1, {});
    for (int n = 1; n <= controlCount(); ++n) {
        // Bands and groups are not members themselves. Groups are climbed through to reach the
        // enclosing band.
        if (isBand(control(n).type) || control(n).type == ControlType::Group) continue;
        int band = control(n).parent;
        while (band != 0 && !isBand(control(band).type)) band = control(band).parent;
        // A control with no band above it belongs to no list and is never painted.
        if (band != 0) members_[static_cast<std::size_t>(band)].push_back(n);
    }
    indexed_ = true;
}

int Report::bandOfType(ControlType type) const {
    for (int n = 1; n <= controlCount(); ++n)
        if (control(n).type == type) return n;
    return 0;
}

std::string Report::displayText(const ReportControl& control) const {
    std::string text;
    switch (control.special) {
        case Special::PageNumber: text = formatPicture(pageNumber_, control.picture); break;
        case Special::RunDate: text = formatPicture(runDate_, control.picture); break;
        case Special::RunTime: text = formatPicture(runTime_, control.picture); break;
        case Special::None: text = control.source ? control.source() : control.text; break;
    }
    // For an all-blank text, find_last_not_of returns npos, and npos + 1 wraps to 0, which erases
    // the whole string.
    text.erase(text.find_last_not_of(' ') + 1);  // trailing blanks off, without a copy
    return text;
}

Report::BandLayout Report::layOut(int band) const {
    indexBands();
    const std::vector<int>& members = members_[static_cast<std::size_t>(band)];
    // There is one slot per member in members_ order, so paintBand pairs lines with controls by
    // index.
    BandLayout layout{std::vector<std::vector<std::string>>(members.size()), control(band).height};
    int growth = 0;
    for (std::size_t m = 0; m < members.size(); ++m) {
        const ReportControl& item = control(members[m]);
        if ((item.type != ControlType::Text && item.type != ControlType::String) || !visible(members[m])) continue;
        std::string text = displayText(item);
        if (item.type == ControlType::String) {
            // A string keeps at most one line and never grows the band. An empty string gets no
            // line.
            if (!text.empty()) layout.lines[m].push_back(std::move(text));
            continue;
        }
        layout.lines[m] = wrapText(item.font, text, item.width);
        // Only the largest overflow counts. For example, 4 lines of height 200 in a control 500
        // high overflow by 300, and the band grows by 300.
        growth = std::max(growth, static_cast<int>(layout.lines[m].size()) * lineHeight(item.font) - item.height);
    }
    layout.height += growth;
    return layout;
}

int Report::printedHeight(int band) const { return layOut(band).height; }

void Report::paintHeaderOrFooter(int band) {
    const ReportControl& place = control(band);
    // The layout is made at paint time, so a page number shown in the header or footer is the
    // current page's.
    const BandLayout layout = layOut(band);
    paintBand(band, layout, BandPlace{place.x, place.y, place.y + layout.height});
}

void Report::startPage() {
    // Date and time are filled in only before the first page, so every page shows the same values.
    if (pageNumber_ == 0) {
        if (runDate_ == 0) runDate_ = clock().today();
        if (runTime_ == 0) runTime_ = clock().now();
    }
    ++pageNumber_;
    writer_.beginPage(paperWidth_, paperHeight_,
                      landscape_ ? metafile::Orientation::Landscape : metafile::Orientation::Portrait);
    writer_.setBackgroundMode(metafile::BackgroundMode::Transparent);
    // Each page is a new metafile, so the cache of selections starts empty. Otherwise the last
    // page's selections would suppress this page's records.
    drawing_ = {};
    pageOpen_ = true;
    // Detail bands end above the footer even where the detail area reaches below its top.
    DetailArea area = detailArea_;
    int footer = bandOfType(ControlType::FooterBand);
    // The footer caps the area only when its top lies below the area's top. For example, area y
    // 1500 and height 8000 with a footer at 9000 gives a height of 7500.
    if (footer != 0 && visible(footer) && control(footer).y > area.y)
        area.height = std::min(area.height, control(footer).y - area.y);
    flow_.startPage(area);
    int header = bandOfType(ControlType::HeaderBand);
    if (header != 0 && visible(header)) paintHeaderOrFooter(header);
}

bool Report::print(int band) {
    indexBands();
    ReportControl& bandControl = control(band);
    if (!isBand(bandControl.type)) throw std::invalid_argument("report control " + bandControl.useName + " is not a band");
    // A lost page outranks a halt: once failed, every call reports the failure again.
    if (pageFailure_) return stillStopped();
    if (halted_ || !visible(band)) return true;
    bool pageBreak = bandControl.type == ControlType::BreakBand;
    // A page-break band with no page open prints nothing.
    if (pageBreak && !pageOpen_) return true;  // the next band starts a new page anyway
    if (!pageOpen_) startPage();
    BandLayout layout = layOut(band);
    const int height = layout.height;
    std::optional<BandPlace> place = flow_.place(bandControl.width, height);
    if (!place) {
        if (!endPage()) return false;
        startPage();
        place = flow_.place(bandControl.width, height);
        // The band is laid out again because pageNumber_ has changed.
        layout = layOut(band);  // its page number, if it shows one, is the new page's
    }
    paintBand(band, layout, *place);
    // A page-break band ends its page right after it paints.
    return !pageBreak || endPage();
}

bool Report::endPage() {
    if (pageFailure_) return stillStopped();
    if (!pageOpen_) return true;
    int footer = bandOfType(ControlType::FooterBand);
    if (footer != 0 && visible(footer)) paintHeaderOrFooter(footer);
    pageOpen_ = false;
    std::vector<std::uint8_t> bytes = writer_.finish();
    // The charge is taken before the page is named, so a page over budget is neither named nor
    // written.
    if (!pageFitsBudget(bytes.size())) return false;
    std::string nativeName;
    std::string name = nextPageName(nativeName);
    std::string error;
    if (name.empty() || !writePageFile(nativeName, bytes, error)) {
        // The page never reached the disk, so its charge is returned.
        pageFiles_->giveBack(bytes.size());
        if (!name.empty()) reportFileError(error, name);
        return stopForLostPage();
    }
    pageQueue_.add(name);
    // The hook is not called again after it answers false, until setPageWritten clears halted_.
    if (pageWritten_ && !halted_) halted_ = !pageWritten_();
    return true;
}

bool Report::pageFitsBudget(std::uint64_t bytes) {
    if (!pageFiles_) pageFiles_.emplace();
    if (!pageFilesBudget_) pageFilesBudget_ = pageFilesBudget();
    const std::uint64_t most = *pageFilesBudget_;
    const PageRoom room = pageFiles_->take(bytes, most);
    if (room == PageRoom::Taken) return true;
    const std::string stopped = "The report was stopped at page " + std::to_string(pageNumber_);
    // Shifting right by 20 gives whole megabytes for the message.
    const std::string megabytes = std::to_string(most >> 20) + " MB";
    setErrorText(errors::fileSystemError,
                 room == PageRoom::PastOwn
                     ? stopped + ": its pages would take more than " + megabytes + ".|Narrow its filter to print less."
                     : stopped + ": with the reports open in your other windows, their pages would take more than " +
                           megabytes + ".|Close a report's preview, or narrow the filter to print less.");
    budgetReached_ = true;
    return stopForLostPage();
}

void Report::clearPageQueue() {
    pageQueue_.clear();
    // Returns all of this report's bytes to the session's total.
    if (pageFiles_) pageFiles_->reset();
}

bool Report::stopForLostPage() {
    // Takes a copy of the thread's error as it is now, so stillStopped can set the same error
    // later.
    pageFailure_ = threadError();
    return false;
}

bool Report::stillStopped() const {
    setThreadError(*pageFailure_);
    return false;
}

std::string Report::nextPageName(std::string& nativeName) {
    if (pageNameHook_) {
        // The error is cleared first, so that after an empty name errorCode() shows whether the
        // hook set its own.
        clearError();
        std::string name = clip(pageNameHook_(pageNumber_));
        if (name.empty()) {
            // The hook's own reason, when it gave one, says more than this.
            if (errorCode() == 0)
                reportFileError("the page naming hook gave no file name for page " + std::to_string(pageNumber_), "");
            return {};
        }
        nativeName = nativePath(name);
        return name;
    }
    std::string error;
    if (!folder_.ensure(error)) {
        reportFileError(error, "");
        return {};
    }
    char leaf[32];
    // Page 12 gives "/page00012.wmf". The five-digit zero padding keeps names in page order up to
    // page 99999.
    std::snprintf(leaf, sizeof leaf, "/page%05ld.wmf", pageNumber_);
    nativeName = folder_.path() + leaf;
    // Without a hook, the native path itself is the name that is queued.
    return nativeName;
}

void Report::selectFont(const metafile::Font& font) {
    if (drawing_.font && sameFont(*drawing_.font, font)) return;
    writer_.useFont(font);
    drawing_.font = font;
}

void Report::selectPen(const metafile::Pen& pen) {
    if (drawing_.pen && samePen(*drawing_.pen, pen)) return;
    writer_.usePen(pen);
    drawing_.pen = pen;
}

void Report::selectBrush(const metafile::Brush& brush) {
    if (drawing_.brush && sameBrush(*drawing_.brush, brush)) return;
    writer_.useBrush(brush);
    drawing_.brush = brush;
}

void Report::selectAlign(std::uint16_t align) {
    // align starts at -1, which no 16-bit value equals, so the first call on each page always
    // writes.
    if (drawing_.align == align) return;
    writer_.setTextAlign(align);
    drawing_.align = align;
}

void Report::paintBand(int band, const BandLayout& layout, const BandPlace& place) {
    const std::vector<int>& members = members_[static_cast<std::size_t>(band)];
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (!visible(members[m])) continue;
        paintControl(control(members[m]), layout.lines[m], place.x, place.y, place.clipBottom);
    }
}

void Report::paintControl(const ReportControl& item, const std::vector<std::string>& lines, int left, int top,
                          int clipBottom) {
    int x = left + item.x;
    int y = top + item.y;
    // A control whose top is at or below clipBottom is skipped. Lines and boxes that reach past it
    // are cut at clipBottom.
    if (y >= clipBottom) return;
    switch (item.type) {
        case ControlType::String:
        case ControlType::Text:
            paintText(item, lines, left, top, clipBottom);
            break;
        case ControlType::Line:
            selectPen(item.pen);
            writer_.line(x, y, x + item.width, std::min(y + item.height, clipBottom));
            break;
        case ControlType::Box: {
            selectPen(item.pen);
            selectBrush(item.fill ? metafile::Brush{metafile::BrushStyle::Solid, item.fillColour, 0}
                                       : metafile::Brush{metafile::BrushStyle::Null, {}, 0});
            writer_.rectangle({x, y, x + item.width, std::min(y + item.height, clipBottom)});
            break;
        }
        case ControlType::Image: {
            // The control's number is recovered from the item's position in controls_.
            int number = static_cast<int>(&item - controls_.data()) + 1;
            auto found = images_.find(number);
            // A named picture not loaded yet is loaded here. setImage may also resize a
            // natural-size control.
            if (found == images_.end() && !item.imageName.empty() && setImage(number, item.imageName))
                found = images_.find(number);
            if (found == images_.end() || item.width <= 0 || item.height <= 0) break;
            const ImagePixels& pixels = found->second;
            // Images are not cut at clipBottom.
            writer_.bitmap({x, y, x + item.width, y + item.height}, pixels.width, pixels.height, pixels.rgba);
            break;
        }
        default:
            break;
    }
}

void Report::paintText(const ReportControl& item, const std::vector<std::string>& lines, int left, int top,
                       int clipBottom) {
    if (lines.empty()) return;
    // A figure wider than its box prints whole in smaller type, or as the overflow mark.
    const FittedFigure fitted =
        item.type == ControlType::String ? fitFigure(item.font, lines.front(), item.width) : FittedFigure{};
    selectFont(fitted.font ? *fitted.font : item.font);
    selectAlign(alignFlags(item.align));
    int x = referenceX(item, left);
    int y = top + item.y;
    // The line step uses the control's own font, even when the fitted figure prints in a smaller
    // one.
    int step = lineHeight(item.font);
    auto clipFor = [&](int lineTop, int height) {
        return metafile::Rect{left + item.x, lineTop, left + item.x + item.width,
                              std::min(lineTop + std::max(height, step), clipBottom)};
    };
    if (item.type == ControlType::String) {
        const std::string& text = fitted.text ? *fitted.text : lines.front();
        // A string with no positive width is written without a clip box.
        if (item.width > 0)
            writer_.textOut(x, y, text, clipFor(y, item.height));
        else
            writer_.textOut(x, y, text);
        return;
    }
    for (const std::string& line : lines) {
        // Wrapped lines stop at the first line starting at or below clipBottom. A line that is
        // only partly visible is cut by its clip box.
        if (y >= clipBottom) break;
        // Empty lines still advance y but write no record.
        if (!line.empty()) writer_.textOut(x, y, line, clipFor(y, step));
        y += step;
    }
}

}  // namespace krv::report
