#pragma once
// One progress bar over a report's whole run. A run may go through its work in several
// passes (reading the records, then laying out the pages), and each pass tells how far it is
// from 0 to 100% of itself; the bar never falls back when the next pass starts from 0: that
// pass fills what the bar has left.
//
//     RunProgress progress;
//     progress.shown(89);   // 89: the data pass
//     progress.shown(0);    // 89: the page pass starts
//     progress.shown(50);   // 94
namespace krv {

class RunProgress {
public:
    // The percentage of the whole run to show once the pass under way has done `passPercent`
    // (0 to 100); a share below the pass's last one starts the next pass.
    int shown(int passPercent);

private:
    int passStart_ = 0;    // what the bar showed when the pass under way started
    int passPercent_ = 0;  // how far that pass is
    int shown_ = 0;
};

}  // namespace krv
