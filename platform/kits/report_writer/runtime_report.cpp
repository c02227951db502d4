// The kit object's life, its report files and its dialogs.
#include "platform/kits/report_writer/runtime_report.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/kits/report_writer/frb_globals.h"
#include "platform/kits/report_writer/report_file_store.h"
#include "platform/kits/report_writer/report_layout.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/plain_file.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/metafile/file_output.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv::reportwriter {

namespace {

// Pairs of description and pattern, separated by "|", for the file dialog.
constexpr std::string_view reportFileMask = "Report files (*.krvrpt)|*.krvrpt|All files (*.*)|*.*";

// A positive whole number of the kit's INI file, or `otherwise`.
unsigned long long limitOf(std::string_view key, unsigned long long otherwise) {
    const std::string text = IniFile(kReportWriterIni).read("Limits", key);
    unsigned long long value = 0;
    // An empty value, one with trailing text such as "12MB", a sign, leading spaces, one too large
    // for 64 bits, or 0 each give `otherwise`. "120" gives 120.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failed == std::errc() && end == text.data() + text.size() && value > 0 ? value : otherwise;
}

}  // namespace

unsigned long long reportFolderLimitBytes() {
    // The megabytes are clamped to 2^30 before the shift by 20, so the byte count is at most 2^50
    // and cannot overflow. The default 64 gives 67108864 bytes.
    return std::min(limitOf("ReportFolderMB", kDefaultMaxReportFolderMegabytes), 1ULL << 30) << 20;
}

CRuntimeReport::CRuntimeReport() = default;
CRuntimeReport::~CRuntimeReport() = default;

void CRuntimeReport::Construct() {
    report_ = std::make_unique<report::Report>();
    Report = report_.get();
    pages_.clear();
    // The queue points at pages_, which ProcessData fills only after a completed run.
    PrintPreviewQueue = &pages_;
    Response = 0;
    RecordCounter = 0;
    Copies = 1;
    // The limits are read from the INI file once, here; a change to it takes effect at the next
    // Construct.
    MaxPages = static_cast<unsigned long>(limitOf("Pages", kDefaultMaxPages));
    MaxPageFileBytes = report::pageFilesBudget();
    MaxReportFolderBytes = reportFolderLimitBytes();
}

void CRuntimeReport::Destruct() {
    // The public pointers are cleared before the report they point into is released.
    Report = nullptr;
    PrintPreviewQueue = nullptr;
    pages_.clear();
    report_.reset();  // its page files go with it
}

std::string CRuntimeReport::NLS(std::string_view english, std::string_view russian, std::string_view,
                                std::string_view) const {
    // The key and section arguments are not used; only the two texts decide.
    if (FRB::LIBLANGUAGE == "Russian" && !russian.empty()) return std::string(russian);
    return std::string(english);
}

bool CRuntimeReport::Dictionary(FieldDictionary& dictionary, std::string& error) const {
    if (!LevelString) {
        error = "no field dictionary is given";
        return false;
    }
    return parseFieldDictionary(*LevelString, dictionary, error);
}

bool CRuntimeReport::LoadReport() {
    const std::string name = FileName.clipped();
    std::string text, error;
    ReportFile read;
    // On failure Layout and the fields keep what they held before.
    if (!readPlainFile(nativePath(name), kMaxReportFileBytes, text, error) || !readReportFile(text, read, error)) {
        ui::message(fileNameOf(name) + "|" + error, NLS("Report file not loaded", "", "LoadCaption", "ReportManager"),
                    ui::MessageIcon::Exclamation);
        return false;
    }
    Layout = std::move(read);
    // The name and its text become the base that store compares against, to notice another
    // designer's save.
    storedFile_ = name;
    storedText_ = std::move(text);
    // A file with no type keeps the ReportType already set.
    if (!Layout.type.empty()) ReportType = Layout.type;
    ReportName = Layout.name;
    Filter = Layout.filter;
    Order = Layout.order;
    return true;
}

void CRuntimeReport::syncLayout() {
    Layout.type = ReportType.clipped();
    Layout.name = ReportName.clipped();
    Layout.filter = Filter.clipped();
    Layout.order = Order.clipped();
}

bool CRuntimeReport::SaveReport() {
    syncLayout();
    const std::string name = FileName.clipped();
    std::string error;
    if (name.empty()) error = "no file name is given";
    // An empty name skips the design check, and its reason is shown.
    if (error.empty() && checkDesign(Layout, SearchPath.clipped(), error)) {
        const std::string text = reportFileText(Layout);
        // What is saved must open again: the text passes the reader's own checks first.
        if (ReportFile back; !readReportFile(text, back, error))
            error = "the report would not open again: " + error;
        else if (store(name, text, error))
            return true;
    }
    // An empty error here means the person declined to replace another designer's file, so no
    // message is shown.
    if (!error.empty())
        ui::message(fileNameOf(name) + "|" + error, NLS("Report file not saved", "", "SaveCaption", "ReportManager"),
                    ui::MessageIcon::Exclamation);
    return false;
}

bool CRuntimeReport::store(const std::string& name, const std::string& text, std::string& error) {
    // Only the file this object read or saved last is compared: another name is a new file,
    // or one the person chose to replace.
    std::optional<std::string> expected = name == storedFile_ ? storedText_ : std::nullopt;
    for (;;) {
        std::optional<std::string> now;
        switch (storeReportFile(nativePath(name), text, expected, now, error, MaxReportFolderBytes)) {
        case StoreResult::Saved:
            storedFile_ = name;
            storedText_ = text;
            return true;
        case StoreResult::Failed: return false;
        case StoreResult::Changed: break;
        }
        if (ui::message(fileNameOf(name) + "|" + errorTextFor(errors::recordChanged) + "|" +
                            NLS("The report file was saved by another designer after you opened it.|Replace it "
                                "with this design?",
                                "", "ChangedQuestion", "ReportManager"),
                        NLS("Report file changed", "", "ChangedCaption", "ReportManager"), ui::MessageIcon::Question,
                        "&Replace|&Cancel", 2) != 1)
            return false;  // the person chose; nothing more to say
        // After Replace the next attempt compares against what the file held when it was found
        // changed. A further change by another designer in between asks again.
        expected = std::move(now);
    }
}

bool CRuntimeReport::withChosenFile(const std::string& title, const std::string& offered, bool save,
                                    bool (CRuntimeReport::*action)()) {
    auto chosen = ui::askFileName(title, offered, reportFileMask, save);
    if (!chosen) return false;
    const FixedString<144> before = FileName;
    FileName = *chosen;
    // FileName must hold the chosen name during the action, because LoadReport and SaveReport read
    // it; a failed action restores the old name.
    if ((this->*action)()) return true;
    FileName = before;
    return false;
}

bool CRuntimeReport::LoadAs() {
    return withChosenFile(NLS("Open Report", "", "OpenCaption", "ReportManager"), SearchPath.clipped() + "\\", false,
                          &CRuntimeReport::LoadReport);
}

bool CRuntimeReport::SaveAs() {
    return withChosenFile(NLS("Save Report As", "", "SaveAsCaption", "ReportManager"),
                          FileName.blank() ? SearchPath.clipped() + "\\" : FileName.clipped(), true,
                          &CRuntimeReport::SaveReport);
}

void CRuntimeReport::EditPage() {
    const std::string folder = SearchPath.clipped();
    // Temporaries are swept from SearchPath, or else from the folder of FileName. With neither
    // set, no sweep is made.
    if (!folder.empty() || !FileName.blank())
        removeLeftTemporaries(folder.empty() ? std::filesystem::path(nativePath(FileName.clipped())).parent_path()
                                             : std::filesystem::path(nativePath(folder)));
    if (!designer) {
        ui::message(NLS("No report designer is available.", "", "NoDesigner", "ReportManager"),
                    NLS("Report", "", "Caption", "ReportManager"), ui::MessageIcon::Exclamation);
        Response = 2;
        return;
    }
    Response = designer(*this);
}

bool CRuntimeReport::PrintDialog() {
    // True only for the Print button.
    return ui::message(NLS("Print the report?", "", "PrintQuestion", "PrintDialog"),
                       NLS("Print", "", "Caption", "PrintDialog"), ui::MessageIcon::Question, "&Print|&Cancel") == 1;
}

bool CRuntimeReport::SetImage(int control, const std::string& fileName) {
    // False while no report exists, as between Destruct and the next Construct.
    return Report && Report->setImage(control, fileName);
}

}  // namespace krv::reportwriter
