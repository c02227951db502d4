#pragma once
// A report being designed: the report file, the controls a person has selected, what they
// copied, and earlier states for undo and redo (the latest `kUndoDepth`, as far as they fit in
// `kUndoBytes`). Each change is made on a copy that must pass the report file's checks (sizes,
// controls inside their bands, a known field) and still fit in a report file; a change that
// does not is refused with the reason, and the design stays as it was.
//
//     ReportDesign design(kit.Layout, dictionary);
//     std::string error;
//     if (!design.apply(R"({"op":"add","band":2,"kind":"field","field":"INM:ItemID","x":0,"y":0})", error))
//         show(error);
//     design.apply(R"({"op":"move","dx":10,"dy":0})", error);   // the selection, by thousandths of an inch
//     design.undo();
//
// Commands are JSON objects, as the page's design surface sends them (positions and sizes in
// thousandths of an inch, bands and controls counted from 0):
//   {"op":"select","controls":[[band,control],...]}     the selection ([] for none)
//   {"op":"band","band":b}                               points at a band: nothing selected, b current
//   {"op":"move","dx":..,"dy":..,"snap":true}            the selection; with snap its corner goes to the grid
//   {"op":"resize","dw":..,"dh":..,"snap":true}          the selection
//   {"op":"place","band":b,"control":c,"x":..,"y":..,"width":..,"height":..}   one control, to a band too
//   {"op":"bandHeight","band":b,"height":..}
//   {"op":"addBand","kind":"groupHeader","group":"INM:Category"}   goes to its place in the stack
//   {"op":"deleteBand","band":b}
//   {"op":"add","band":b,"kind":"field","field":"INM:ItemID","x":..,"y":..}   a toolbox control or a field
//   {"op":"delete"} {"op":"copy"} {"op":"paste","band":b} {"op":"align","edge":"left"}
//   {"op":"set","name":"picture","value":"@n9"}         a property of every selected control
//   {"op":"report","name":"filter","value":"INM:OnHand > 0"}   a property of the report
//   {"op":"undo"} {"op":"redo"}
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/report_writer/field_dictionary.h"
#include "platform/kits/report_writer/report_file.h"

namespace krv::reportwriter {

// Steps on the design surface, in thousandths of an inch.
inline constexpr int kDesignGrid = 50;
inline constexpr int kArrowStep = 10;        // an arrow key
inline constexpr int kLargeArrowStep = 100;  // Shift with an arrow key
inline constexpr std::size_t kUndoDepth = 500;
// What undo and redo keep together at most, in bytes of memory: the oldest steps go first.
inline constexpr std::size_t kUndoBytes = std::size_t{24} << 20;

struct ControlPlace {
    int band = 0;
    int control = 0;
    bool operator==(const ControlPlace&) const = default;
    auto operator<=>(const ControlPlace&) const = default;
};

enum class AlignEdge { Left, Top, Right, Bottom };

class ReportDesign {
public:
    ReportDesign(ReportFile report, FieldDictionary dictionary);

    const ReportFile& report() const { return report_; }
    const FieldDictionary& dictionary() const { return dictionary_; }
    const std::vector<ControlPlace>& selection() const { return selection_; }
    // The band of the first selected control, or the band last pointed at: where a paste, a
    // new control without a band and the report's group property go.
    int currentBand() const { return selection_.empty() ? band_ : selection_.front().band; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoBytes() const { return undoBytes_; }  // the memory undo and redo hold
    // Whether the report differs from the one last saved (or opened).
    bool changed() const { return report_ != saved_; }
    void markSaved() { saved_ = report_; }
    // Starts over on another report (opened or new): nothing selected, nothing to undo.
    void reset(ReportFile report);

    // Runs one command (above); false with the reason in `error` and nothing changed.
    [[nodiscard]] bool apply(std::string_view command, std::string& error);

    // --- the operations the commands run ------------------------------------------------
    [[nodiscard]] bool select(std::vector<ControlPlace> places, std::string& error);
    [[nodiscard]] bool pointAt(int band, std::string& error);
    [[nodiscard]] bool move(int dx, int dy, bool snap, std::string& error);
    [[nodiscard]] bool resize(int dw, int dh, bool snap, std::string& error);
    // Puts one control at a place, possibly in another band (it is selected there).
    [[nodiscard]] bool place(ControlPlace control, int band, int x, int y, int width, int height, std::string& error);
    [[nodiscard]] bool setBandHeight(int band, int height, std::string& error);
    [[nodiscard]] bool addBand(BandKind kind, const std::string& group, std::string& error);
    [[nodiscard]] bool deleteBand(int band, std::string& error);
    // A new control of `kind` at (x, y) of `band`; a field control shows dictionary field
    // `field` with its picture. The new control is selected.
    [[nodiscard]] bool add(int band, ControlKind kind, const std::string& field, int x, int y, std::string& error);
    [[nodiscard]] bool deleteSelection(std::string& error);
    void copySelection();
    // The copied controls into `band`, a grid step to the right and down where they fit.
    [[nodiscard]] bool paste(int band, std::string& error);
    [[nodiscard]] bool align(AlignEdge edge, std::string& error);
    // Property names: text, field, expression, picture, face, size, weight, italic, align,
    // lineWidth, function, reset.
    [[nodiscard]] bool setControlProperty(std::string_view name, std::string_view value, std::string& error);
    // Property names: name, filter, order, paperWidth, paperHeight, orientation, and group
    // (of band `band`, a group header or footer).
    [[nodiscard]] bool setReportProperty(std::string_view name, std::string_view value, std::string& error,
                                         int band = -1);
    bool undo();
    bool redo();

    // What the design surface draws, as JSON text (UTF-8): the report, the selection, whether
    // undo and redo can go, the steps, and the dictionary as a tree of headings.
    std::string surfaceState() const;

private:
    // Makes `changed` the report once it passes the checks; the old one goes to undo.
    bool commit(ReportFile changed, std::vector<ControlPlace> selection, std::string& error);
    bool bandExists(int band) const;
    bool controlExists(ControlPlace place) const;

    ReportFile report_;
    ReportFile saved_;
    FieldDictionary dictionary_;
    std::vector<ControlPlace> selection_;
    int band_ = 0;
    std::vector<ControlSpec> copied_;
    struct State {
        ReportFile report;
        std::vector<ControlPlace> selection;
        std::size_t bytes = 0;  // the memory it holds
    };
    State current();  // the report and the selection, moved out
    bool travel(std::vector<State>& from, std::vector<State>& to);
    std::vector<State> undo_, redo_;
    std::size_t undoBytes_ = 0;
};

}  // namespace krv::reportwriter
