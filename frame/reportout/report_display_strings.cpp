/*
 * Loads the report frame's texts from an INI file into one process-wide set guarded by a mutex,
 * and hands out copies of it. LoadReportDisplayStrings fills a local set from section "DISPLAY
 * STRINGS 2.0", where each key falls back to a built-in text or one the caller gives. It then
 * replaces the shared set in one locked assignment. Readers and setNothingToPreview take the same
 * lock.
 */
#include "frame/reportout/report_display_strings.h"

#include <mutex>

#include "platform/runtime/core/ini_file.h"

namespace krv {

namespace {

std::mutex displayMutex;
// The set lives in a function-local static that is built on first use. Every access to it holds
// displayMutex.
ReportDisplayStrings& shared() {
    static ReportDisplayStrings strings;
    return strings;
}

}  // namespace

void LoadReportDisplayStrings(std::string_view iniFile, std::string_view userText, std::string_view askTitle,
                              std::string_view askText) {
    // The name is clipped and cut to its first 63 characters; a blank name reads WIN.INI.
    std::string name = clip(iniFile).substr(0, 63);
    IniFile ini(name.empty() ? "WIN.INI" : name);
    ReportDisplayStrings s;
    auto load = [&](auto& text, std::string_view key, std::string_view fallback) {
        text = ini.read("DISPLAY STRINGS 2.0", key, fallback);
    };
    load(s.ProgWinTitlePrvw, "ProgWinTitlePrvw", "Generating Report");
    load(s.ProgWinTitlePrnt, "ProgWinTitlePrnt", "Printing Report");
    load(s.ProgWinPctText, "ProgWinPctText", "% Completed");
    load(s.ProgWinRecText, "ProgWinRecText", "Records Read");
    // Three defaults come from the caller: the user text here, and the preview question's title
    // and text below. ReportFrame::start passes "", "Preview" and its question.
    load(s.ProgWinUsrText, "ProgWinUsrText", userText);
    load(s.PrinterDlgTitle, "PrinterDlgTitle", "Report Destination");
    load(s.AskPrvwDialogTitle, "AskPrvwDialogTitle", askTitle);
    load(s.AskPrvwDialogText, "AskPrvwDialogText", askText);
    load(s.CancelAreYouSureTitle, "CancelAreYouSureTitle", "Question");
    load(s.CancelAreYouSureText, "CancelAreYouSureText", "Are you sure you want to CANCEL this Report?");
    load(s.CancelPrvwPartialTitle, "CancelPrvwPartialTitle", "Question");
    load(s.CancelPrvwPartialText, "CancelPrvwPartialText",
         "Report Cancellation Requested!||Preview Report generated so far?");
    load(s.NoDfltPrtrTitle, "NoDfltPrtrTitle", "WARNING!");
    load(s.NoDfltPrtrText, "NoDfltPrtrText",
         "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a "
         "Default printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue "
         "with report anyway?");
    load(s.NothingToPrvwTitle, "NothingToPrvwTitle", "NOTE...");
    load(s.NothingToPrvwText, "NothingToPrvwText", "Nothing to Preview.");
    load(s.NothingToPrntTitle, "NothingToPrntTitle", "NOTE...");
    load(s.NothingToPrntText, "NothingToPrntText", "Nothing to Print.");
    load(s.AsciiOutTitle, "AsciiOutTitle", "Save to what Filename?");
    load(s.AsciiOutMasks, "AsciiOutMasks", "Text|*.TXT|All Files|*.*");
    load(s.DynLblErrTitle, "DynLblErrTitle", "Problem!");
    load(s.DynLblErrText1, "DynLblErrText1", "Sorry!||");
    load(s.DynLblErrText2, "DynLblErrText2", "||Does not support paper type:");
    load(s.ButtonYesNoCancel, "ButtonYesNoCancel", "&Yes|&No|&Cancel");
    load(s.ButtonYesNo, "ButtonYesNo", "&Yes|&No");
    load(s.ButtonYes, "ButtonYes", "&Yes");
    load(s.ButtonYesNoIgnore, "ButtonYesNoIgnore", "&Yes|&No|&Ignore");
    load(s.ButtonOk, "ButtonOk", "&Ok");
    // The file is read outside the lock and only the assignment holds it. A reader therefore sees
    // either the old set or the whole new one.
    std::lock_guard lock(displayMutex);
    shared() = s;
}

ReportDisplayStrings reportDisplayStrings() {
    std::lock_guard lock(displayMutex);
    // Returns a copy, so a later load or setNothingToPreview does not change texts a caller
    // already holds.
    return shared();
}

void setNothingToPreview(std::string_view title, std::string_view text) {
    std::lock_guard lock(displayMutex);
    // The change lasts until the next load replaces the whole set.
    shared().NothingToPrvwTitle = title;
    shared().NothingToPrvwText = text;
}

}  // namespace krv
