/*
 * Lists the report files of the Reports folder for a person to print, design, download or upload,
 * and hands the chosen file to PrintItemListFM through the FRB globals. ChooseItemListReport reads
 * FRB::REPORTEDITACTION once to pick print or design mode, clears it, and runs the window. Each
 * run sets REPORTFILENAME and REPORTEDITACTION again just before calling PrintItemListFM.
 * listFiles keeps two parallel lists: names_ holds the sorted file names and files_ holds the rows
 * shown, so the list's 1-based selected row indexes names_ from zero. After a run or an upload the
 * list is rebuilt, so that a file saved or uploaded meanwhile shows.
 */
#include "reports/itemlist/choose_item_list_report.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "frame/form/form.h"
#include "frame/user_rights.h"
#include "platform/kits/report_writer/frb_globals.h"
#include "platform/kits/report_writer/report_file.h"
#include "platform/kits/report_writer/report_file_name.h"
#include "platform/kits/report_writer/report_file_store.h"
#include "platform/kits/report_writer/runtime_report.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/plain_file.h"
#include "platform/runtime/report/metafile/file_output.h"
#include "platform/runtime/ui/dialogs.h"
#include "reports/itemlist/print_item_list_fm.h"

namespace krv {
namespace {

using namespace form;
namespace fs = std::filesystem;

constexpr ControlName reportList{"?REPORTS"};
// Both the Download and the Upload file dialogs take this filter.
constexpr std::string_view mask = "Report files (*.krvrpt)|*.krvrpt";
// Report files are designed, made and uploaded with the item right; anyone prints them.
constexpr std::string_view reportFiles = "Report Files";

// The report file's text, when it is a plain file of at most a report file's largest size.
bool readText(const fs::path& file, std::string& text, std::string& error) {
    // Listing, downloading and uploading all read through this bound, so they refuse the same
    // oversized files.
    return readPlainFile(file, reportwriter::kMaxReportFileBytes, text, error);
}

class ChooseItemListReportWindow : public DeclaredForm {
public:
    // The mode is fixed for the window's life and chosen before the form is declared, because the
    // caption and the Run button's label follow it.
    explicit ChooseItemListReportWindow(bool designing) : DeclaredForm(declaration(designing)), designing_(designing) {}

    void Opening() override {
        // New is offered only in design mode, and run(true) still checks the item right.
        setShown(ControlName{"?NEW"}, designing_);
        // An empty highlight highlights the first row, or none when the folder has no report
        // files.
        listFiles({});
    }

    Level TakeAccepted() override {
        // Accepting the list itself runs the highlighted file as the Run button does, never New,
        // and returns Notify instead of passing the event to the base.
        if (accepted() == control(reportList)) {
            run(false);
            return Level::Notify;
        }
        return DeclaredForm::TakeAccepted();
    }

private:
    FormSpec declaration(bool designing) {
        return {.procedure = "ChooseItemListReport",
                .caption = designing ? "Design Item List" : "Item List (designed)",
                .size = {0, 0, 330, 170},
                .parts = {
                    rowsList(reportList, files_, "110L(2)|M~File~@s60@130L(2)|M~Report~@s64@").at(4, 4, 250, 160),
                    button("?RUN", designing ? "&Design" : "&Print", [this] { run(false); }).at(260, 4, 66, 14),
                    button("?NEW", "&New", [this] { run(true); }).at(260, 22, 66, 14),
                    button("?DOWNLOAD", "Down&load...", [this] { download(); }).at(260, 50, 66, 14),
                    button("?UPLOAD", "&Upload...", [this] { upload(); }).at(260, 68, 66, 14),
                    button("?CLOSE", "Close", [this] { finish(Response::Completed); }).at(260, 150, 66, 14),
                }};
    }

    // Read again on each call, so it follows any change to FRB::REPORTSEARCHPATH.
    fs::path folder() const { return nativePath(FRB::REPORTSEARCHPATH.clipped()); }

    // Lists the report files, with `highlight` (or the first) highlighted.
    void listFiles(const std::string& highlight) {
        names_.clear();
        // With the error_code overload, a missing or unreadable folder ends the loop at once and
        // gives an empty list instead of an exception.
        std::error_code failed;
        for (const auto& entry : fs::directory_iterator(folder(), failed)) {
            const std::string name = entry.path().filename().string();
            // Subfolders and files whose names are not report file names are left out.
            if (isPlainFile(entry.path()) && reportwriter::isReportFileName(name)) names_.push_back(name);
        }
        // std::string compares bytes, so "B.krvrpt" sorts before "a.krvrpt".
        std::sort(names_.begin(), names_.end());
        files_.clear();
        // Row 0 means nothing is highlighted.
        int chosen = names_.empty() ? 0 : 1;
        for (std::size_t n = 0; n < names_.size(); ++n) {
            std::string text, error;
            reportwriter::ReportFile file;
            const bool read =
                readText(folder() / names_[n], text, error) && reportwriter::readReportFile(text, file, error);
            // A file that cannot be read or parsed still gets its row, so row n keeps matching
            // names_[n-1].
            files_.add({names_[n], read ? file.name : "(not a report file)"});
            // The match is exact, and the row is 1-based: a highlight equal to names_[2] selects
            // row 3.
            if (names_[n] == highlight) chosen = static_cast<int>(n + 1);
        }
        form().list(control(reportList)).selected = chosen;
        form().display();
    }

    // The pointer is into names_ and lasts only until the next listFiles clears it.
    const std::string* highlighted() {
        const int row = form().list(control(reportList)).selected;
        // A row of 0, or one past the list, gives nullptr.
        return row >= 1 && row <= static_cast<int>(names_.size()) ? &names_[static_cast<std::size_t>(row - 1)]
                                                                  : nullptr;
    }

    void run(bool newReport) {
        const std::string* name = highlighted();
        // Print and Design need a highlighted file; New does not.
        if (!newReport && !name) return;
        // Printing skips the check.
        if ((newReport || designing_) && !changeAllowed(UserRight::Items, reportFiles)) return;
        // An empty name makes PrintItemListFM start a new report in the designer.
        FRB::REPORTFILENAME = newReport ? std::string() : *name;
        // PrintItemListFM clears this on entry, so it is set before each call.
        FRB::REPORTEDITACTION = designing_ ? 1 : 0;
        PrintItemListFM();
        // The file that was run stays highlighted. After New the first row is highlighted, because
        // the new file's name is not known here.
        listFiles(newReport || !name ? std::string() : *name);
    }

    void download() {
        const std::string* name = highlighted();
        if (!name) return;
        const auto target = ui::askFileName("Download Report File", *name, mask, true);
        if (!target) return;
        std::string text, error;
        // A failed read or a failed write each leaves its text in error, and the one message below
        // covers both; the write's result is dropped because that message goes by error alone.
        if (readText(folder() / *name, text, error)) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
            (void)metafile::writeFileAtomically(nativePath(*target), {bytes, text.size()}, error);
        }
        if (!error.empty()) ui::message(*name + "|" + error, "Download Report File", ui::MessageIcon::Exclamation);
    }

    // Takes a file the person picks into the folder, under its own name, once it reads as a
    // report file; a file of that name is replaced only when they say so.
    void upload() {
        if (!changeAllowed(UserRight::Items, reportFiles)) return;
        const auto picked = ui::askFileName("Upload Report File", "", mask, false);
        if (!picked) return;
        const fs::path source = nativePath(*picked);
        const std::string name = source.filename().string();
        std::string text, error;
        reportwriter::ReportFile file;
        // The name is checked before anything is read, so a file with another extension is never
        // opened.
        if (!reportwriter::isReportFileName(name))
            error = "a report file's name ends in " + std::string(reportwriter::kReportFileExtension);
        else if (readText(source, text, error))
            (void)reportwriter::readReportFile(text, file, error);
        // The bad name, a failed read and an unparsable report all end here, and nothing is
        // stored.
        if (!error.empty()) {
            ui::message(name + "|" + error, "Upload Report File", ui::MessageIcon::Exclamation);
            return;
        }
        // Any answer but Replace (1) leaves the folder as it is.
        if (fs::exists(folder() / name) &&
            ui::message("A report file named " + name + " is there already.|Replace it?", "Upload Report File",
                        ui::MessageIcon::Question, "&Replace|&Cancel", 2) != 1)
            return;
        std::optional<std::string> now;
        // Any result but Saved shows the store's error and leaves the list unchanged.
        if (reportwriter::storeReportFile(folder() / name, text, std::nullopt, now, error,
                                          reportwriter::reportFolderLimitBytes()) != reportwriter::StoreResult::Saved) {
            ui::message(name + "|" + error, "Upload Report File", ui::MessageIcon::Exclamation);
            return;
        }
        // The uploaded file is highlighted in the rebuilt list.
        listFiles(name);
    }

    const bool designing_;
    ui::TextRows files_;
    // Kept in the same order as the rows of files_.
    std::vector<std::string> names_;
};

}  // namespace
}  // namespace krv

void ChooseItemListReport() {
    // The mode is read before the global is cleared.
    krv::ChooseItemListReportWindow procedure(FRB::REPORTEDITACTION != 0);
    FRB::REPORTEDITACTION = 0;  // taken by the window: its calls set it again
    procedure.Run();
}
