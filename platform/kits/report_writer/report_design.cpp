// The report designer's model: commands, their checks, undo and redo.
#include "platform/kits/report_writer/report_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/runtime/core/windows1252.h"

namespace krv::reportwriter {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Where a band of each kind stands in the stack, top to bottom.
int stackRank(BandKind kind) {
    // Group headers share rank 1 and group footers rank 3, so any number of groups stack between
    // the page header and the detail band, and between the detail band and the summary. The last
    // return covers values outside the listed kinds.
    switch (kind) {
    case BandKind::PageHeader: return 0;
    case BandKind::GroupHeader: return 1;
    case BandKind::Detail: return 2;
    case BandKind::GroupFooter: return 3;
    case BandKind::Summary: return 4;
    case BandKind::PageFooter: return 5;
    }
    return 2;
}

// Goes to the nearest multiple of kDesignGrid. For a grid of g, 1.4g snaps to g and 1.5g to 2g;
// lround rounds halves away from zero, so -1.5g snaps to -2g.
int snapped(int value) { return static_cast<int>(std::lround(static_cast<double>(value) / kDesignGrid)) * kDesignGrid; }

// The width the page offers across: the paper's height when the page is turned to landscape.
int pageWidthOf(const ReportFile& report) { return report.landscape ? report.paperHeight : report.paperWidth; }

// The whole text must be read and must not be empty. "12" passes; "12px", " 12", "+12", "" and
// numbers too large for an int fail.
bool wholeNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && stop == end && !text.empty();
}

template <class E>
bool takeWord(std::string_view name, std::string_view value, E& target, std::string& error) {
    if (fromWord(value, target)) return true;
    std::string choices;
    for (const std::string& word : wordsOf<E>()) choices += (choices.empty() ? "" : ", ") + word;
    error = std::string(name) + ": \"" + std::string(value) + "\" is not one of " + choices;
    return false;
}

// A text value of a command, in this system's character set.
std::string textOf(const OrderedJson& command, const char* key) {
    // A missing key reads as empty. A value that is not a string, such as 12 or true, is taken as
    // its JSON text. The result is converted to the Windows-1252 bytes that the report model
    // keeps.
    const auto found = command.find(key);
    if (found == command.end()) return {};
    const std::string utf8 = found->is_string() ? found->get<std::string>() : found->dump();
    return windows1252::fromUtf8(utf8).bytes;
}

// A whole number the page sent, kept within a range no report reaches (a page cannot ask for
// more than the checks allow anyway); `otherwise` when it is not a whole number.
int wholeOf(const OrderedJson& value, int otherwise) {
    // Integers are held within ten million either way, so 3000000000 becomes 10000000. Non-integer
    // values such as 2.5, "5" or true give `otherwise`.
    constexpr long long limit = 10'000'000;
    if (!value.is_number_integer()) return otherwise;
    // The parser keeps a number from 2^63 up unsigned; read as signed it would wrap round.
    if (value.is_number_unsigned())
        return static_cast<int>(std::min<unsigned long long>(value.get<unsigned long long>(), limit));
    return static_cast<int>(std::clamp(value.get<long long>(), -limit, limit));
}

int numberOf(const OrderedJson& command, const char* key, int otherwise = 0) {
    const auto found = command.find(key);
    // A missing key and a value that is not a whole number both give `otherwise`.
    return found != command.end() ? wholeOf(*found, otherwise) : otherwise;
}

// The memory `report` holds: its structures and the texts that do not fit inside them.
std::size_t heldBytes(const ReportFile& report) {
    // A string whose capacity is no more than an empty string's is taken to sit inside its object
    // and is already counted by sizeof. Vectors count by capacity, not size.
    auto text = [](const std::string& s) { return s.capacity() > std::string().capacity() ? s.capacity() : 0; };
    std::size_t bytes = sizeof report + text(report.type) + text(report.name) + text(report.filter) +
                        text(report.order) + report.bands.capacity() * sizeof(BandSpec);
    for (const BandSpec& band : report.bands) {
        bytes += text(band.group) + band.controls.capacity() * sizeof(ControlSpec);
        for (const ControlSpec& c : band.controls)
            bytes += text(c.text) + text(c.field) + text(c.expression) + text(c.picture) + text(c.font.face);
    }
    return bytes;
}

}  // namespace

ReportDesign::ReportDesign(ReportFile report, FieldDictionary dictionary) : dictionary_(std::move(dictionary)) {
    // The dictionary is moved in first; reset sets up everything else.
    reset(std::move(report));
}

void ReportDesign::reset(ReportFile report) {
    report_ = std::move(report);
    // saved_ keeps a copy of the report as it was loaded.
    saved_ = report_;
    selection_.clear();
    band_ = 0;
    // The pointed band starts at the first Detail band, or at 0 when there is no Detail band or no
    // band at all.
    for (std::size_t b = 0; b < report_.bands.size(); ++b)
        if (report_.bands[b].kind == BandKind::Detail) {
            band_ = static_cast<int>(b);
            break;
        }
    // The history and its byte count are cleared together. undoBytes_ stays the sum of the bytes
    // of every step in undo_ and redo_.
    undo_.clear();
    redo_.clear();
    undoBytes_ = 0;
}

bool ReportDesign::bandExists(int band) const { return band >= 0 && band < static_cast<int>(report_.bands.size()); }

bool ReportDesign::controlExists(ControlPlace place) const {
    return bandExists(place.band) && place.control >= 0 &&
           place.control < static_cast<int>(report_.bands[static_cast<std::size_t>(place.band)].controls.size());
}

// Each editing command builds a changed copy and ends here. A copy that fails checkReportFile is
// refused, and so is one whose file text would pass kMaxReportFileBytes. Only a change that passes
// both becomes an undo step.
bool ReportDesign::commit(ReportFile changed, std::vector<ControlPlace> selection, std::string& error) {
    std::string fault;
    if (!checkReportFile(changed, fault)) {
        error = "The change was not made: " + fault + ".";
        return false;
    }
    // A command that changes neither the report nor the selection succeeds without an undo step,
    // so undo never steps over an identical state.
    if (changed == report_ && selection == selection_) return true;
    // What could not be saved is not kept either: the design's memory stays within a file's.
    if (reportFileText(changed).size() > kMaxReportFileBytes) {
        error = "The change was not made: the report would be larger than " +
                std::to_string(kMaxReportFileBytes / 1024) + " KB, more than a report file may hold.";
        return false;
    }
    // A new change makes the redo steps unreachable, so their bytes come off the total before they
    // go.
    for (const State& dropped : redo_) undoBytes_ -= dropped.bytes;
    redo_.clear();
    // current() moves report_ and selection_ out into the undo step. They are moved-from until the
    // assignments below, so nothing may read them in between.
    undo_.push_back(current());
    undoBytes_ += undo_.back().bytes;
    // Drops the oldest steps while there are more than kUndoDepth or their bytes pass kUndoBytes,
    // then erases them at once. A single step larger than kUndoBytes removes itself too and leaves
    // undo empty.
    std::size_t oldest = 0;
    while (oldest < undo_.size() && (undo_.size() - oldest > kUndoDepth || undoBytes_ > kUndoBytes))
        undoBytes_ -= undo_[oldest++].bytes;
    undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(oldest));
    report_ = std::move(changed);
    selection_ = std::move(selection);
    return true;
}

ReportDesign::State ReportDesign::current() {
    // Bytes are measured before the move, while both containers still hold their storage. The
    // caller must refill report_ and selection_.
    const std::size_t bytes = heldBytes(report_) + selection_.capacity() * sizeof(ControlPlace);
    return {std::move(report_), std::move(selection_), bytes};
}

bool ReportDesign::select(std::vector<ControlPlace> places, std::string& error) {
    // Sorting and removing duplicates lets deleteSelection erase from the back.
    // [[0,3],[0,1],[0,3]] becomes [[0,1],[0,3]]. One bad place rejects the whole list, an empty
    // list clears the selection, and selecting is never an undo step.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const ControlPlace& p : places)
        if (!controlExists(p)) {
            error =
                "There is no control " + std::to_string(p.control + 1) + " in band " + std::to_string(p.band + 1) + ".";
            return false;
        }
    selection_ = std::move(places);
    return true;
}

bool ReportDesign::pointAt(int band, std::string& error) {
    if (!bandExists(band)) {
        error = "There is no band " + std::to_string(band + 1) + ".";
        return false;
    }
    // Pointing at another band drops the selection, and neither change is recorded for undo.
    band_ = band;
    selection_.clear();
    return true;
}

// Relies on every selected place naming an existing control. With snap, the new position goes to
// the grid, not the offset: x becomes the grid point nearest x + dx. No bounds are applied here;
// checkReportFile in commit decides.
bool ReportDesign::move(int dx, int dy, bool snap, std::string& error) {
    ReportFile changed = report_;
    for (const ControlPlace& p : selection_) {
        ControlSpec& c = changed.bands[static_cast<std::size_t>(p.band)].controls[static_cast<std::size_t>(p.control)];
        c.x = snap ? snapped(c.x + dx) : c.x + dx;
        c.y = snap ? snapped(c.y + dy) : c.y + dy;
    }
    return commit(std::move(changed), selection_, error);
}

bool ReportDesign::resize(int dw, int dh, bool snap, std::string& error) {
    ReportFile changed = report_;
    for (const ControlPlace& p : selection_) {
        ControlSpec& c = changed.bands[static_cast<std::size_t>(p.band)].controls[static_cast<std::size_t>(p.control)];
        // With snap, the far edge goes to the grid and the width follows, so the near edge stays
        // put. A control at x 0.6g with width g gets width 1.4g, its right edge moving from 1.6g
        // to 2g.
        c.width = snap ? snapped(c.x + c.width + dw) - c.x : c.width + dw;
        c.height = snap ? snapped(c.y + c.height + dh) - c.y : c.height + dh;
        // Only a line may end with a negative size. For any other control the whole command is
        // refused, and the report is left untouched.
        if (c.width < 0 || c.height < 0) {
            if (c.kind == ControlKind::Line) continue;  // a line may run back from its start
            error = "The change was not made: a control's width and height cannot be less than 0.";
            return false;
        }
    }
    return commit(std::move(changed), selection_, error);
}

// Gives one control an absolute rectangle, in its own band or another. Across bands it is erased
// from its old band and appended to the new one, so the controls after it in the old band shift
// down one place. The selection becomes that control alone.
bool ReportDesign::place(ControlPlace control, int band, int x, int y, int width, int height, std::string& error) {
    if (!controlExists(control) || !bandExists(band)) {
        error = "There is no such control or band.";
        return false;
    }
    if (width < 0 || height < 0) {
        error = "The change was not made: a control's width and height cannot be less than 0.";
        return false;
    }
    ReportFile changed = report_;
    auto& from = changed.bands[static_cast<std::size_t>(control.band)].controls;
    ControlSpec moved = from[static_cast<std::size_t>(control.control)];
    moved.x = x;
    moved.y = y;
    moved.width = width;
    moved.height = height;
    ControlPlace now = control;
    if (band == control.band) {
        from[static_cast<std::size_t>(control.control)] = std::move(moved);
    } else {
        from.erase(from.begin() + control.control);
        auto& to = changed.bands[static_cast<std::size_t>(band)].controls;
        to.push_back(std::move(moved));
        now = {band, static_cast<int>(to.size()) - 1};
    }
    return commit(std::move(changed), {now}, error);
}

bool ReportDesign::setBandHeight(int band, int height, std::string& error) {
    if (!bandExists(band)) {
        error = "There is no band " + std::to_string(band + 1) + ".";
        return false;
    }
    if (height < 0) {
        error = "The change was not made: a band's height cannot be less than 0.";
        return false;
    }
    ReportFile changed = report_;
    changed.bands[static_cast<std::size_t>(band)].height = height;
    return commit(std::move(changed), selection_, error);
}

bool ReportDesign::addBand(BandKind kind, const std::string& group, std::string& error) {
    ReportFile changed = report_;
    // A new group is the innermost: its header goes below the other headers, its footer above
    // the other footers.
    const int rank = kind == BandKind::GroupFooter ? stackRank(BandKind::Detail) : stackRank(kind);
    // Inserted after every band of equal or lower rank. With PageHeader, Detail and PageFooter, a
    // GroupHeader goes in at 1 and a GroupFooter, ranked as Detail, at 2.
    std::size_t at = 0;
    while (at < changed.bands.size() && stackRank(changed.bands[at].kind) <= rank) ++at;
    BandSpec band;
    band.kind = kind;
    band.group = group;
    band.height = 250;
    changed.bands.insert(changed.bands.begin() + static_cast<std::ptrdiff_t>(at), std::move(band));
    std::vector<ControlPlace> selection;
    // Selected places at or after the insertion point move down one band, so they still name the
    // same controls.
    for (ControlPlace p : selection_)
        selection.push_back({p.band >= static_cast<int>(at) ? p.band + 1 : p.band, p.control});
    return commit(std::move(changed), std::move(selection), error);
}

bool ReportDesign::deleteBand(int band, std::string& error) {
    if (!bandExists(band)) {
        error = "There is no band " + std::to_string(band + 1) + ".";
        return false;
    }
    ReportFile changed = report_;
    changed.bands.erase(changed.bands.begin() + band);
    // band_ is not part of the undo state. It is pulled back only when it would point past the
    // last band; otherwise it keeps its number even when that number now names another band.
    if (band_ >= static_cast<int>(changed.bands.size()))
        band_ = std::max(0, static_cast<int>(changed.bands.size()) - 1);
    std::vector<ControlPlace> selection;
    // Selected controls of the deleted band drop out, and those of later bands move up one band.
    for (ControlPlace p : selection_)
        if (p.band != band) selection.push_back({p.band > band ? p.band - 1 : p.band, p.control});
    return commit(std::move(changed), std::move(selection), error);
}

bool ReportDesign::add(int band, ControlKind kind, const std::string& field, int x, int y, std::string& error) {
    if (!bandExists(band)) {
        error = "There is no band " + std::to_string(band + 1) + ".";
        return false;
    }
    ControlSpec c;
    c.kind = kind;
    c.width = 1000;
    c.height = 200;
    // Each kind gets its default size and content first. A Field must name a dictionary entry and
    // takes its bound name and picture from it. find ignores case, so the stored name is the
    // dictionary's own spelling.
    switch (kind) {
    case ControlKind::Text: c.text = "Text"; break;
    case ControlKind::Field: {
        const DictionaryField* known = dictionary_.find(field);
        if (!known) {
            error = (field.empty() ? std::string("No field") : field) + " is not a field of the report's dictionary.";
            return false;
        }
        c.field = known->name;
        c.picture = known->picture;
        c.width = 1500;
        break;
    }
    case ControlKind::Expression:
        // An expression starts as the first dictionary field's name, or as "1" when the dictionary
        // is empty.
        c.expression = dictionary_.fields.empty() ? "1" : dictionary_.fields.front().name;
        c.width = 1500;
        break;
    case ControlKind::Total: c.function = TotalFunction::Count; break;
    case ControlKind::Line:
        c.height = 0;
        c.lineWidth = 10;
        break;
    case ControlKind::Box: c.lineWidth = 10; break;
    case ControlKind::Image: c.text = "picture.png"; break;
    }
    ReportFile changed = report_;
    BandSpec& target = changed.bands[static_cast<std::size_t>(band)];
    // A total dropped into a group footer resets for each group.
    if (kind == ControlKind::Total && target.kind == BandKind::GroupFooter) c.reset = TotalReset::Group;
    // Dropped near an edge, it stays whole inside its band.
    c.height = std::min(c.height, target.height);
    c.width = std::min(c.width, pageWidthOf(changed));
    // The sizes are cut first so that the upper bounds given to std::clamp are at least 0 whenever
    // the page width and band height are. On a page 12000 wide, a control 1000 wide dropped at x
    // 11500 goes to 11000.
    c.x = std::clamp(x, 0, pageWidthOf(changed) - c.width);
    c.y = std::clamp(y, 0, target.height - c.height);
    target.controls.push_back(std::move(c));
    // The new control is the last in its band and becomes the whole selection.
    const ControlPlace added{band, static_cast<int>(target.controls.size()) - 1};
    return commit(std::move(changed), {added}, error);
}

bool ReportDesign::deleteSelection(std::string& error) {
    ReportFile changed = report_;
    // From the last, so that the places of the others hold.
    for (auto p = selection_.rbegin(); p != selection_.rend(); ++p) {
        auto& controls = changed.bands[static_cast<std::size_t>(p->band)].controls;
        controls.erase(controls.begin() + p->control);
    }
    // With nothing selected, the report is unchanged and the selection stays empty, so commit
    // treats the command as having no effect.
    return commit(std::move(changed), {}, error);
}

void ReportDesign::copySelection() {
    // Copies are values held outside the report and outside undo, so later edits and undo leave
    // them alone. A new copy replaces the old one, and copying with nothing selected empties it.
    copied_.clear();
    for (const ControlPlace& p : selection_)
        copied_.push_back(
            report_.bands[static_cast<std::size_t>(p.band)].controls[static_cast<std::size_t>(p.control)]);
}

bool ReportDesign::paste(int band, std::string& error) {
    if (!bandExists(band)) {
        error = "There is no band " + std::to_string(band + 1) + ".";
        return false;
    }
    if (copied_.empty()) {
        error = "Nothing is copied.";
        return false;
    }
    ReportFile changed = report_;
    BandSpec& target = changed.bands[static_cast<std::size_t>(band)];
    std::vector<ControlPlace> pasted;
    for (ControlSpec c : copied_) {
        // Each copy moves one grid step right and one down when it still fits within the page
        // width and band height, so it does not sit exactly on its original. Each axis is checked
        // on its own.
        if (c.x + c.width + kDesignGrid <= pageWidthOf(changed)) c.x += kDesignGrid;
        if (c.y + c.height + kDesignGrid <= target.height) c.y += kDesignGrid;
        target.controls.push_back(std::move(c));
        pasted.push_back({band, static_cast<int>(target.controls.size()) - 1});
    }
    return commit(std::move(changed), std::move(pasted), error);
}

bool ReportDesign::align(AlignEdge edge, std::string& error) {
    // Fewer than two selected controls is an error, not a command with no effect.
    if (selection_.size() < 2) {
        error = "Select two or more controls to align them.";
        return false;
    }
    ReportFile changed = report_;
    auto at = [&](ControlPlace p) -> ControlSpec& {
        return changed.bands[static_cast<std::size_t>(p.band)].controls[static_cast<std::size_t>(p.control)];
    };
    // The first control selected sets the edge.
    const ControlSpec first = at(selection_.front());
    for (const ControlPlace& p : selection_) {
        ControlSpec& c = at(p);
        switch (edge) {
        case AlignEdge::Left: c.x = first.x; break;
        case AlignEdge::Top: c.y = first.y; break;
        // Right and bottom keep each control's size and move the control so its far edge meets the
        // first control's. With the first at x 100 and width 500, a control 200 wide goes to x
        // 400.
        case AlignEdge::Right: c.x = first.x + first.width - c.width; break;
        case AlignEdge::Bottom: c.y = first.y + first.height - c.height; break;
        }
    }
    return commit(std::move(changed), selection_, error);
}

bool ReportDesign::setControlProperty(std::string_view name, std::string_view value, std::string& error) {
    if (selection_.empty()) {
        error = "Select a control first.";
        return false;
    }
    ReportFile changed = report_;
    // One property goes to every selected control. A bad value at any control rejects the whole
    // command, because the changed copy is dropped before commit.
    for (const ControlPlace& p : selection_) {
        ControlSpec& c = changed.bands[static_cast<std::size_t>(p.band)].controls[static_cast<std::size_t>(p.control)];
        int number = 0;
        // The value is the same for every control, so a bad number always fails at the first one.
        const bool numeric = name == "size" || name == "weight" || name == "lineWidth";
        if (numeric && !wholeNumber(value, number)) {
            error = std::string(name) + ": \"" + std::string(value) + "\" is not a whole number.";
            return false;
        }
        if (name == "text")
            c.text = value;
        else if (name == "field") {
            // The property is refused when no dictionary field has that name; otherwise the
            // dictionary's own spelling of the name is stored.
            const DictionaryField* known = dictionary_.find(value);
            if (!known) {
                error = std::string(value) + " is not a field of the report's dictionary.";
                return false;
            }
            c.field = known->name;
        } else if (name == "expression")
            c.expression = value;
        else if (name == "picture") {
            // Picture texts must pass checkPicture; the fault it reports becomes the message.
            if (std::string fault; !checkPicture(std::string(value), fault)) {
                error = "picture: " + fault + ".";
                return false;
            }
            c.picture = value;
        } else if (name == "face")
            c.font.face = value;
        else if (name == "size")
            c.font.size = number;
        else if (name == "weight")
            c.font.weight = number;
        else if (name == "lineWidth")
            c.lineWidth = number;
        else if (name == "italic")
            c.font.italic = value == "1" || value == "true";
        else if (name == "align") {
            // align, function and reset take only the words wordsOf lists for their types.
            if (!takeWord(name, value, c.align, error)) return false;
        } else if (name == "function") {
            if (!takeWord(name, value, c.function, error)) return false;
        } else if (name == "reset") {
            if (!takeWord(name, value, c.reset, error)) return false;
        } else {
            error = "A control has no property " + std::string(name) + ".";
            return false;
        }
    }
    return commit(std::move(changed), selection_, error);
}

bool ReportDesign::setReportProperty(std::string_view name, std::string_view value, std::string& error, int band) {
    // Report-wide settings. `band` is read only by "group", which must name a group header or
    // footer.
    ReportFile changed = report_;
    int number = 0;
    if ((name == "paperWidth" || name == "paperHeight") && !wholeNumber(value, number)) {
        error = std::string(name) + ": \"" + std::string(value) + "\" is not a whole number.";
        return false;
    }
    if (name == "name") {
        // Counts bytes. In the Windows-1252 text that apply passes, that is one byte for each
        // character.
        if (value.size() > kMaxNameLength) {
            error = "name: longer than " + std::to_string(kMaxNameLength) + " characters.";
            return false;
        }
        changed.name = value;
    } else if (name == "filter")
        changed.filter = value;
    else if (name == "order")
        changed.order = value;
    else if (name == "paperWidth")
        changed.paperWidth = number;
    else if (name == "paperHeight")
        changed.paperHeight = number;
    else if (name == "orientation") {
        // Orientation only changes which paper dimension pageWidthOf takes as the width; the
        // dimensions themselves stay as they are.
        if (value != "portrait" && value != "landscape") {
            error = "orientation: \"" + std::string(value) + "\" is not one of portrait, landscape";
            return false;
        }
        changed.landscape = value == "landscape";
    } else if (name == "group") {
        if (!bandExists(band)) {
            error = "Select a group header or footer first.";
            return false;
        }
        BandSpec& b = changed.bands[static_cast<std::size_t>(band)];
        if (b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter) {
            error = "Only a group header or footer breaks on an expression.";
            return false;
        }
        b.group = value;
    } else {
        error = "A report has no property " + std::string(name) + ".";
        return false;
    }
    return commit(std::move(changed), selection_, error);
}

// Steps back (from undo to redo) or forward (the other way).
bool ReportDesign::travel(std::vector<State>& from, std::vector<State>& to) {
    // Moves the live state onto the other stack and restores the popped step. Bytes move with the
    // steps, so undoBytes_ stays their sum. History is trimmed only when commit adds a step, never
    // here, and band_ stays where it is.
    if (from.empty()) return false;
    State back = std::move(from.back());
    from.pop_back();
    undoBytes_ -= back.bytes;
    to.push_back(current());
    undoBytes_ += to.back().bytes;
    report_ = std::move(back.report);
    selection_ = std::move(back.selection);
    return true;
}

bool ReportDesign::undo() { return travel(undo_, redo_); }
bool ReportDesign::redo() { return travel(redo_, undo_); }

bool ReportDesign::apply(std::string_view command, std::string& error) {
    // The Windows-1252 command is turned into UTF-8 for the parser. With exceptions off, bad JSON
    // parses to a discarded value, which fails the is_object test.
    const OrderedJson c = OrderedJson::parse(windows1252::toUtf8(std::string(command)), nullptr, false);
    if (!c.is_object() || !c.contains("op") || !c["op"].is_string()) {
        error = "The designer did not understand the command " + std::string(command) + ".";
        return false;
    }
    const std::string op = c["op"].get<std::string>();
    // snap counts only when it is the JSON literal true; "true" as a string or 1 does not.
    const bool snap = c.contains("snap") && c["snap"].is_boolean() && c["snap"].get<bool>();
    // Commands without a band, or with a band that is not a whole number, use the pointed band.
    const int band = numberOf(c, "band", currentBand());
    if (op == "select") {
        std::vector<ControlPlace> places;
        if (c.contains("controls") && c["controls"].is_array())
            for (const OrderedJson& p : c["controls"])
                if (p.is_array() && p.size() == 2) places.push_back({wholeOf(p[0], -1), wholeOf(p[1], -1)});
        return select(std::move(places), error);
    }
    if (op == "band") return pointAt(band, error);
    if (op == "move") return move(numberOf(c, "dx"), numberOf(c, "dy"), snap, error);
    if (op == "resize") return resize(numberOf(c, "dw"), numberOf(c, "dh"), snap, error);
    if (op == "place") {
        // fromBand, or the pointed band when it is missing, and control find the control; band is
        // where it goes. Any of x, y, width or height that is not sent keeps the control's current
        // value.
        const ControlPlace which{numberOf(c, "fromBand", band), numberOf(c, "control", -1)};
        if (!controlExists(which)) {
            error = "There is no such control.";
            return false;
        }
        const ControlSpec& now =
            report_.bands[static_cast<std::size_t>(which.band)].controls[static_cast<std::size_t>(which.control)];
        int x = numberOf(c, "x", now.x), y = numberOf(c, "y", now.y);
        // Only the position snaps here; width and height go in as sent.
        if (snap) x = snapped(x), y = snapped(y);
        return place(which, band, x, y, numberOf(c, "width", now.width), numberOf(c, "height", now.height), error);
    }
    if (op == "bandHeight") {
        const int height = numberOf(c, "height");
        // A missing height reads as 0.
        return setBandHeight(band, snap ? snapped(height) : height, error);
    }
    if (op == "addBand") {
        BandKind kind = BandKind::Detail;
        // takeWord must accept the kind that was sent before addBand runs; the group text goes in
        // unchecked.
        return takeWord("kind", textOf(c, "kind"), kind, error) && addBand(kind, textOf(c, "group"), error);
    }
    if (op == "deleteBand") return deleteBand(band, error);
    if (op == "add") {
        ControlKind kind = ControlKind::Text;
        if (!takeWord("kind", textOf(c, "kind"), kind, error)) return false;
        // A missing x or y reads as 0.
        int x = numberOf(c, "x"), y = numberOf(c, "y");
        if (snap) x = snapped(x), y = snapped(y);
        return add(band, kind, textOf(c, "field"), x, y, error);
    }
    if (op == "delete") return deleteSelection(error);
    if (op == "copy") {
        copySelection();
        return true;
    }
    if (op == "paste") return paste(band, error);
    if (op == "align") {
        // Edge words match exactly, in lower case only.
        static const std::pair<std::string_view, AlignEdge> edges[] = {{"left", AlignEdge::Left},
                                                                       {"top", AlignEdge::Top},
                                                                       {"right", AlignEdge::Right},
                                                                       {"bottom", AlignEdge::Bottom}};
        const std::string edge = textOf(c, "edge");
        for (const auto& [word, value] : edges)
            if (word == edge) return align(value, error);
        error = "edge: \"" + edge + "\" is not one of left, top, right, bottom";
        return false;
    }
    if (op == "set") return setControlProperty(textOf(c, "name"), textOf(c, "value"), error);
    if (op == "report") return setReportProperty(textOf(c, "name"), textOf(c, "value"), error, band);
    // undo and redo fail only when their stack is empty; the comma expression sets the message and
    // yields false.
    if (op == "undo") return undo() || (error = "There is nothing to undo.", false);
    if (op == "redo") return redo() || (error = "There is nothing to redo.", false);
    error = "The designer has no command " + op + ".";
    return false;
}

std::string ReportDesign::surfaceState() const {
    OrderedJson state;
    // The report goes out as its own file text parsed back into JSON, so the surface sees what a
    // saved file would hold.
    state["report"] = OrderedJson::parse(reportFileText(report_));
    OrderedJson selected = OrderedJson::array();
    for (const ControlPlace& p : selection_) selected.push_back({p.band, p.control});
    state["selected"] = std::move(selected);
    state["band"] = currentBand();
    state["undo"] = canUndo();
    state["redo"] = canRedo();
    state["changed"] = changed();
    state["grid"] = kDesignGrid;
    state["step"] = kArrowStep;
    state["largeStep"] = kLargeArrowStep;
    OrderedJson tree = OrderedJson::array();
    for (const DictionaryField& f : dictionary_.fields) {
        const std::string heading = windows1252::toUtf8(f.heading);
        // Fields in a row under the same heading share one node. A heading that comes back after
        // another one starts a new node.
        if (tree.empty() || tree.back()["heading"] != heading)
            tree.push_back({{"heading", heading}, {"fields", OrderedJson::array()}});
        tree.back()["fields"].push_back({{"shown", windows1252::toUtf8(treeNameOf(f))},
                                         {"name", windows1252::toUtf8(f.name)},
                                         {"picture", windows1252::toUtf8(f.picture)}});
    }
    state["dictionary"] = std::move(tree);
    // Of the kinds add takes, Field is the one this list leaves out.
    state["toolbox"] = {"text", "expression", "total", "line", "box", "image"};
    return state.dump();
}

}  // namespace krv::reportwriter
