#pragma once
// The report-writer kit's object. A procedure derives from CRuntimeReport, gives it a field
// dictionary (LevelString), binds the dictionary's names for expressions and answers the
// data callbacks; the kit loads and saves report files (report_file.h), runs the designer,
// and renders the report over the procedure's data onto the report runtime's pages.
//
//     class ItemList : public CRuntimeReport {
//         bool OpenData() override;      // opens the view with Filter and Order
//         void FetchNext() override;     // reads the next record; FetchErrorCode 0 when one was read,
//                                        // 33 past the last, another code (the thread's error set)
//                                        // when a read failed, which stops the run
//         void CloseData() override;
//         void SaveRecordBuffers() override;      // snapshots of the record buffers, so that a
//         void RestoreRecordBuffers() override;   // group footer prints the record before the
//         void RestorePreviousBuffers() override; // one just read
//         void PreviewPages() override;  // shows PrintPreviewQueue
//     } kit;
//     kit.Construct();
//     kit.FileName = "C:\\Data\\Reports\\Items.krvrpt";
//     if (kit.LoadReport()) kit.ProcessData();
//     kit.Destruct();
//
// Processing: the layout's expressions are compiled over the names bound now (a name the
// bindings do not know stops the run with a message naming its place), OpenData opens the
// data, and each record read is snapshot, checked for group breaks (the footers of the
// groups that broke print with the previous record's values, restored for them), totalled
// and printed in the detail bands; at the end the last group footers and the summary print.
// A progress window shows RecordCounter of MaxProcessedRecords and offers Cancel. A run that
// would print more than MaxPages pages, or whose page files would hold more than
// MaxPageFileBytes (with the pages the session's other reports hold, as every report's are
// counted: page_files_budget.h), stops with a message and shows nothing. Bands
// span the page's width; the page header starts at the paper's top edge and the page
// footer ends at its bottom edge.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/report_writer/field_dictionary.h"
#include "platform/kits/report_writer/report_file.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/report/page_files_budget.h"

namespace krv::report {
class Report;
}

namespace krv::reportwriter {

inline constexpr unsigned long kDefaultMaxPages = 5000;
inline constexpr unsigned long long kDefaultMaxPageFileMegabytes = report::kDefaultPageFilesMegabytes;
inline constexpr std::string_view kReportWriterIni = report::kReportLimitsIni;
inline constexpr unsigned long long kDefaultMaxReportFolderMegabytes = 64;

// The most the report folder's files may take together: ReportFolderMB= in section [Limits]
// of ReportWriter.ini in the INI folder, or kDefaultMaxReportFolderMegabytes. A save or an
// upload beyond it is refused.
unsigned long long reportFolderLimitBytes();

class CRuntimeReport {
public:
    CRuntimeReport();
    virtual ~CRuntimeReport();
    CRuntimeReport(const CRuntimeReport&) = delete;
    CRuntimeReport& operator=(const CRuntimeReport&) = delete;

    // --- the object's fields ------------------------------------------------------------
    FixedString<144> FileName;    // the report file (module form)
    FixedString<128> SearchPath;  // the folder of the report files
    FixedString<32> ReportType;   // the type stored in the report file
    FixedString<64> ReportName;
    FixedString<1024> Filter;                               // an expression over the dictionary's names, or "=" and an
                                                            // expression whose value is the filter
    FixedString<1024> Order;                                // "+INM:Category,-INM:ItemID"
    report::Report* Report = nullptr;                       // the report being produced
    std::vector<std::string>* PrintPreviewQueue = nullptr;  // its page files (module form)
    long Response = 0;                                      // 1 completed, 2 not
    long HideProgressSeconds = 0;
    long PrintPreviewFlag = 0;        // not 0: the print dialog is skipped
    unsigned long RecordCounter = 0;  // records processed; 0 before the first
    unsigned long MaxProcessedRecords = 0;
    unsigned short Copies = 1;
    // The bounds of one run's output: by default kDefaultMaxPages pages and
    // kDefaultMaxPageFileMegabytes of page files, or as section [Limits] of ReportWriter.ini
    // in the INI folder says (Pages=, PageFilesMB=: report::pageFilesBudget()), read by Construct.
    unsigned long MaxPages = kDefaultMaxPages;
    unsigned long long MaxPageFileBytes = kDefaultMaxPageFileMegabytes << 20;
    unsigned long long MaxReportFolderBytes = kDefaultMaxReportFolderMegabytes << 20;  // reportFolderLimitBytes()
    const std::string* LevelString = nullptr;  // the field dictionary (field_dictionary.h)
    long FetchErrorCode = 0;                   // the runtime's error code of the last read

    ReportFile Layout;  // the report as loaded or designed
    // What the last run's detail bands printed, for an export: the heading row, then one row
    // per record (report_layout.h).
    std::string ExportHeadings;
    std::vector<std::string> ExportRows;

    // Runs the designer over this object until the person closes it; the response it
    // returns goes into Response. The designer saves through SaveReport and SaveAs.
    using Designer = std::function<long(CRuntimeReport&)>;
    Designer designer;
    // Shows Layout over the procedure's data as printing would (the designer's Preview);
    // none when the procedure offers no preview.
    using Previewer = std::function<void(CRuntimeReport&)>;
    Previewer previewer;

    // --- operations -------------------------------------------------------------------
    void Construct();
    void Destruct();
    // Loads FileName into Layout and the fields; false with a message shown when it cannot.
    virtual bool LoadReport();
    // Writes Layout with the fields to FileName (whole or not at all) once it passes the
    // checks of report_layout.h over the names bound now and would open again; false with a
    // message. A file saved by another designer since this object read or saved it is
    // replaced only when the person says so (report_file_store.h).
    virtual bool SaveReport();
    // Ask for a file name in SearchPath first.
    virtual bool LoadAs();
    virtual bool SaveAs();
    // Runs the designer; first the temporaries that killed saves left in the report folder
    // are removed.
    void EditPage();
    bool PrintDialog();
    void ProcessData();
    // The field dictionary LevelString holds; false with the fault in `error` when it is not one.
    bool Dictionary(FieldDictionary& dictionary, std::string& error) const;
    // The kit's message in the kit's language (FRB::LIBLANGUAGE): `english`, or `russian`
    // when the language is Russian and the text is given.
    std::string NLS(std::string_view english, std::string_view russian, std::string_view key,
                    std::string_view section) const;

    // --- what a procedure replaces ------------------------------------------------------
    virtual bool SetImage(int control, const std::string& fileName);
    virtual void PreviewPages() {}
    virtual bool OpenData() { return false; }  // false: nothing is printed
    virtual void FetchNext() { FetchErrorCode = 33; }
    virtual void CloseData() {}
    virtual void SaveRecordBuffers() {}
    virtual void RestoreRecordBuffers() {}
    virtual void RestorePreviousBuffers() {}
    virtual void TakeReport() {}
    virtual void TakeReportAgain() {}

private:
    void syncLayout();
    // Writes `text` to the file `name`; false with the reason in `error` (empty when the
    // person chose not to replace another designer's change).
    bool store(const std::string& name, const std::string& text, std::string& error);
    // Asks for a file name and runs `action` on it; FileName is kept when either fails.
    bool withChosenFile(const std::string& title, const std::string& offered, bool save,
                        bool (CRuntimeReport::*action)());
    std::unique_ptr<report::Report> report_;
    std::vector<std::string> pages_;
    std::string storedFile_;                 // the file read or saved last (module form)
    std::optional<std::string> storedText_;  // and what it held then
};

}  // namespace krv::reportwriter
