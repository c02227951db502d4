// The PDF writer of a report: turns the report's page files into one PDF file. Each page
// file becomes one full-page image in a page document, which streams each page out as it
// is made. A plain file (one page document, nothing to add afterwards) is complete then,
// document information included, and only takes its name; one of many pages is drawn in
// page-ordered chunks on several threads instead and the chunks joined (pdf_page_chunks.h).
// Otherwise the page documents are joined, given the document information, viewer
// settings and features, and stored under the chosen name. The file is optionally opened
// afterwards. While it works a small status window shows the progress and offers Cancel.
//
// Each output file can get bookmarks, watermarks and annotations (from the lists, with
// pages that markers printed on the pages can give), an overlay of another PDF, password
// protection, and names of its own: numbered or listed when the pages are split into
// several files, or carried in the pages by an output-name marker.
//
//     PdfReportWriter writer;                       // once per report
//     writer.Init(report, pdfName, std::nullopt, 1, 0);
//     writer.SetPaper(0, 0, std::nullopt, 0, 0);    // each page at its page file's size
//     writer.SetRun(1);                             // open the PDF when written
//     writer.Generate(pageFiles, 1, 0, 0);
//     writer.Reset();
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/reportout/file_name_parts.h"
#include "frame/reportout/page_file_queue.h"
#include "frame/reportout/paper_size_table.h"
#include "frame/reportout/pdf_annotation_list.h"
#include "frame/reportout/pdf_bookmark_list.h"
#include "frame/reportout/pdf_document.h"
#include "frame/reportout/pdf_temp_files.h"
#include "frame/reportout/pdf_tools_document.h"
#include "frame/reportout/pdf_watermark_list.h"
#include "frame/reportout/wmf_marker_parser.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

namespace report {
class Report;
}

namespace ui {
class Window;
}

// Paper code of a size given in units rather than from the table.
inline constexpr std::int16_t paperCustom = 256;
// The PDF version a writer asks for unless told otherwise (1.4: major and minor in nibbles);
// the page documents write that or later by themselves.
inline constexpr std::int32_t defaultPdfVersion = 0x14;

struct EmbedFontRow {
    FixedString<128> FONTNAME;
    std::uint8_t EMBEDTYPE = 0;  // 1 or 2
};

struct OutputFileRow {
    FixedString<260> FILENAME;
};

// Signing of each output file; source 0 signs nothing. The texts belong to the caller.
struct PdfSignatureSettings {
    std::int32_t SOURCE = 0;
    std::int32_t PCERT = 0;
    const std::string* PFXFILE = nullptr;
    const std::string* PFXPASSWORD = nullptr;
    std::int32_t PAGEINDEX = 0;
    double LEFT = 0, TOP = 0, RIGHT = 0, BOTTOM = 0;
    const std::string* REASON = nullptr;
    const std::string* LOCATION = nullptr;
    const std::string* CONTACTINFO = nullptr;
    const std::string* IMAGEFILE = nullptr;
    std::int32_t DWFLAGS = 0;
};

// One entry of the page list of an output file.
struct PdfPageEntry {
    std::string FILENAME;            // at most 260 characters
    double PWIDTH = 0, PHEIGHT = 0;  // points
    double MWIDTH = 0, MHEIGHT = 0;  // margins, always 0
    std::uint8_t ISLANDSCAPE = 0;    // 1: the page is made with width and height exchanged
};

class PdfReportWriter {
public:
    PdfReportWriter() { Construct(); }
    virtual ~PdfReportWriter() { Destruct(); }
    PdfReportWriter(const PdfReportWriter&) = delete;
    PdfReportWriter& operator=(const PdfReportWriter&) = delete;

    // The default look of the annotations (opacity 0 to 255); 0, or -1 before Init.
    virtual std::int32_t SetAnnotationStyle(std::int32_t opacity, std::int32_t colour, std::int32_t flags,
                                            std::int32_t borderWidth, std::int32_t borderType,
                                            std::int32_t dashCount, std::int32_t dashArray);
    virtual bool ExtraHook() { return false; }
    // Writes the page files (in queue order) as the PDF; 1 when every output file was
    // written as asked, 0 when there was nothing to write, no file name, a file could not
    // be written (no name for it, a name carried in the pages that points elsewhere, its
    // protection failed), a page file could not be read (the run stops there and makes no
    // file of the pages), a file was written without the signature asked for, or the user
    // cancelled.
    virtual std::uint8_t Generate(PageFileQueue& pageFiles, std::uint8_t showStatus, std::int32_t batch,
                                  std::int32_t pagesPerFile);
    // After Generate: whether the person cancelled it, and the file it could not write with
    // the system's reason (both blank when every file was written). Generate itself shows
    // nothing; its caller tells the person.
    bool cancelled() const { return cancelled_; }
    const std::string& unwrittenFile() const { return unwrittenFile_; }
    const std::string& unwrittenReason() const { return unwrittenReason_; }
    // After Generate: the first file written without the signature asked for, and the
    // engine's reason (both blank when every file was signed as asked).
    const std::string& unsignedFile() const { return unsignedFile_; }
    const std::string& unsignedReason() const { return unsignedReason_; }

    void Construct();
    void Destruct();
    // Once per PDF: the report's orientation, the defaults, new lists, the default folder
    // (the temporary folder when none is given) and the file name.
    void Init(const report::Report& report, std::string_view fileName, std::optional<std::string_view> folder,
              std::uint8_t unread, std::int32_t pdfaLevel);
    void Reset();
    // Completes the name with the default folder's (or the current folder's) drive and
    // folder and ".pdf"; always 1.
    std::uint8_t SetFileName(std::string_view name);
    // A name completed as SetFileName completes it; blank stays blank.
    std::string CompletedFileName(std::string_view name) const;
    void SetPaper(std::int16_t code, std::int32_t units, std::optional<std::uint8_t> orientation, double width,
                  double height);
    void SetRun(std::uint8_t open, std::optional<std::string_view> program = std::nullopt);
    // Whether a written file is offered to a browser user (a download); until Reset, a file
    // made only to be mailed is not.
    void SetOffered(bool offered) { offered_ = offered; }
    void SetTitle(std::optional<std::string_view> value = std::nullopt);
    void SetSubject(std::optional<std::string_view> value = std::nullopt);
    void SetCreator(std::optional<std::string_view> value = std::nullopt);
    void SetAuthor(std::optional<std::string_view> value = std::nullopt);
    void SetKeywords(std::optional<std::string_view> value = std::nullopt);
    std::string OutputFileName(std::int32_t n) const;
    std::int32_t OutputFileCount() const;

    std::uint8_t DONEINIT = 0;
    std::int32_t LASTERRORCODE = 0;
    std::int32_t PDFA_LEVEL = 0;
    std::uint32_t ORIENTATION = 0;  // 1 landscape; used with a paper code
    std::uint32_t PAGEWIDTH = 0, PAGEHEIGHT = 0;
    std::int32_t VBCOMPRESS = 0, VBASCII = 0, VBTEXT = 0;
    std::int32_t VCOLOR = 0xFFFF, VJPGQUAL = 50, VINDEXED = 0xFFFF, VMONO = 0xFFFF;
    std::int32_t VBENABLELINK = 0;
    std::int32_t VBENABLESECURITY = 0;
    FixedString<128> VSOWNERPW, VSUSERPW;
    std::int32_t VVERSION = defaultPdfVersion, VBCOMPAT = 1, VLAYOUT = 0, VPAGEMODE = 0, VVIEWERPREFS = 0;
    std::string FILENAME;  // at most 260 characters
    std::string AUTHOR, CREATOR, SUBJECT, TITLE;
    std::string KEYWORDS;
    std::uint8_t DOENCRYPT = 0;
    FixedString<32> OWNERPASSWORD, USERPASSWORD;
    std::int32_t PERMISSIONS = 0, KEYLENGTH = 0;
    std::uint8_t USEMEMORYFILES = 0;
    std::int16_t PAPERCODE = 0;
    std::int32_t PAPERUNITS = 0;
    double PAPERWIDTH = 0, PAPERHEIGHT = 0;
    std::uint8_t DORUN = 0;
    std::string RUNAPPNAME;
    FixedString<261> FOLDERNAME;
    std::uint8_t DOBOOKMARKS = 0;
    std::unique_ptr<PdfBookmarkList> BOOKMARKS;
    std::uint8_t DOWATERMARKS = 0;
    std::unique_ptr<PdfWatermarkList> WATERMARKS;
    std::uint8_t DOEMBEDDEDFONTS = 0, DOEMBEDALLOW = 0, DOEMBEDFORCE = 0, DOEMPTYEMBEDLIST = 0, DOEMBEDUNICODE = 0;
    std::unique_ptr<Queue<EmbedFontRow>> EMBEDFONTQ;
    std::unique_ptr<PdfAnnotationList> ANNOTATIONS;
    PdfSignatureSettings DSG;
    std::uint8_t DOOVERLAY = 0;
    FixedString<522> PDFOLVERLAYFILE;
    FixedString<128> PDFOLVERLAYPW;
    std::int32_t OVLPATTERN = 0, OVLALIGNMENT = 0;
    std::unique_ptr<Queue<OutputFileRow>> OUTFILENAMELIST;
    std::unique_ptr<Queue<OutputFileRow>> GENFILENAMELIST;  // the files Generate wrote, in order
    std::unique_ptr<WmfMarkerParser> WPAR;
    std::uint8_t EMBEDFILENAMES = 0;

private:
    // The state of one Generate.
    struct Run;

    void setDefaults();
    void newLists();
    void switchFeaturesOff();  // bookmarks, font embedding and embedded file names
    bool BuildPageList(Run& run, PageFileQueue& pageFiles);
    // The next page of the queue, sized and scanned, or the page that began a new carried
    // name and waits for its own file.
    bool takePage(Run& run, PageFileQueue& pageFiles, std::int32_t pageNumber, PdfPageEntry& entry);
    void nameOutputFile(Run& run);
    // The file a name carried in the pages stands for: "I" and a number a row of
    // OUTFILENAMELIST, "F" and a name or any other text that name, completed as
    // SetFileName completes it; blank when a printed name points into another folder.
    std::string carriedFileName(std::string_view carried) const;
    // The marker finds of the output file into the bookmark, annotation and watermark lists.
    void placeFoundObjects();
    // Bookmarks, watermarks, annotations, overlay, protection and signature; false when the
    // protection failed, so the file must not be written. A signature that failed leaves the
    // engine's reason in signatureFailure, and the file is written unsigned.
    bool applyFeatures(PdfToolsDocument& tools, std::string& signatureFailure);
    // Whether the output file is complete as its page document writes it: one document,
    // nothing to add from the lists or the pages' markers, no overlay, protection,
    // signature, PDF version or viewer settings beyond the defaults.
    bool writtenAsMade(const Run& run) const;
    // Options, embedding and document information of a new page document.
    void setUpDocument(PdfDocument& document) const;
    void WritePage(Run& run, std::size_t position);
    // A file complete as made, of enough pages, is drawn in chunks on several threads.
    void startChunks(Run& run) const;
    // Waits a little for the chunks, counting the pages done; once they are all drawn,
    // joins them into the output file as made.
    void awaitChunks(Run& run);
    bool FinishOutputFile(Run& run);
    // Lists a written output file and offers it to a browser user unless it is not to be
    // offered (SetOffered); `written` itself.
    bool offered(bool written, const std::string& outputName);
    void openResult();
    bool runStatusWindow(Run& run, PageFileQueue& pageFiles, std::uint8_t showStatus);
    // Notes the first output file that could not be written, and why: `reason`, or else the
    // thread's error.
    void noteUnwritten(const std::string& outputName, std::string reason = {});
    // Ends the run at the page list's entry `position`, whose page file could not be read
    // (the PDF library's reason), and notes which page of the report it is.
    void notePageUnread(Run& run, std::size_t position);

    bool cancelled_ = false;
    bool offered_ = true;
    std::string unwrittenFile_;
    std::string unwrittenReason_;
    std::string unsignedFile_;
    std::string unsignedReason_;
};

}  // namespace krv

// The rest of the report output, which runs the writer: the report frame and its output
// sequence, the display texts, the page-file queues and names, and the output flags.
#include "frame/reportout/report_display_strings.h"
#include "frame/reportout/report_frame.h"
#include "frame/reportout/report_output_flags.h"
#include "frame/reportout/report_page_file_name.h"
#include "frame/reportout/report_page_queues.h"
