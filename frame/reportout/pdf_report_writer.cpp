/*
 * Keeps the settings of one PDF output of a report. Init runs once until Reset: it takes the
 * orientation from the report, restores the defaults, makes fresh lists, picks the folder (the
 * system temporary path when none is given) and completes the file name against it. Reset clears
 * the settings, the passwords and the lists. Destruct drops the marker parser and then resets. The
 * setters trim their texts to fixed lengths.
 */
#include "frame/reportout/pdf_report_writer.h"

#include "frame/reportout/text_fit.h"
#include "platform/kits/os/process_info.h"
#include "platform/kits/os/temp_files.h"
#include "platform/runtime/report/report.h"

namespace krv {

void PdfReportWriter::Construct() {
    WPAR = std::make_unique<WmfMarkerParser>();
}

void PdfReportWriter::Destruct() {
    WPAR.reset();
    Reset();
}

void PdfReportWriter::setDefaults() {
    VBCOMPRESS = 0;
    VBASCII = 0;
    VBTEXT = 0;
    VCOLOR = 0xFFFF;
    VJPGQUAL = 50;
    VINDEXED = 0xFFFF;
    VMONO = 0xFFFF;
    VBENABLELINK = 0;
    VBENABLESECURITY = 0;
    VSOWNERPW.clear();  // blanking overwrites the passwords in place
    VSUSERPW.clear();
    OWNERPASSWORD.clear();
    USERPASSWORD.clear();
    VVERSION = defaultPdfVersion;
    VBCOMPAT = 1;
    VLAYOUT = 0;
    VPAGEMODE = 0;
    VVIEWERPREFS = 0;
    AUTHOR.clear();
    CREATOR.clear();
    SUBJECT.clear();
    TITLE.clear();
    KEYWORDS.clear();
    DOENCRYPT = 0;
    PERMISSIONS = 0;
    KEYLENGTH = 0;
    DORUN = 0;
    RUNAPPNAME.clear();
}

void PdfReportWriter::switchFeaturesOff() {
    DOBOOKMARKS = 0;
    DOEMBEDDEDFONTS = 0;
    DOEMBEDALLOW = 0;
    DOEMBEDFORCE = 0;
    EMBEDFILENAMES = 0;
}

void PdfReportWriter::newLists() {
    WATERMARKS = std::make_unique<PdfWatermarkList>();
    BOOKMARKS = std::make_unique<PdfBookmarkList>();
    ANNOTATIONS = std::make_unique<PdfAnnotationList>();
    EMBEDFONTQ = std::make_unique<Queue<EmbedFontRow>>();
    OUTFILENAMELIST = std::make_unique<Queue<OutputFileRow>>();
    GENFILENAMELIST = std::make_unique<Queue<OutputFileRow>>();
}

void PdfReportWriter::Init(const report::Report& report, std::string_view fileName,
                           std::optional<std::string_view> folder, std::uint8_t, std::int32_t pdfaLevel) {
    // A second Init before Reset changes nothing.
    if (DONEINIT == 1) return;
    ORIENTATION = report.property(report::kPropLandscape) == 1 ? 1 : 0;
    setDefaults();
    newLists();
    // FOLDERNAME is set before SetFileName because CompletedFileName completes the name against
    // it.
    FOLDERNAME = trimmedText(folder.value_or(""), 261);
    if (FOLDERNAME.blank()) {
        char buffer[261] = {};
        std::uint32_t length = GetTempPathA(sizeof buffer, buffer);
        // GetTempPathA returns 0 on failure, and the size it needs when 261 bytes are too few, so
        // either case leaves the folder blank.
        FOLDERNAME = length == 0 || length >= sizeof buffer ? std::string_view{} : std::string_view(buffer, length);
    }
    PDFA_LEVEL = pdfaLevel;
    SetFileName(fileName);
    switchFeaturesOff();
    DONEINIT = 1;
}

void PdfReportWriter::Reset() {
    DONEINIT = 0;
    offered_ = true;
    setDefaults();
    PDFOLVERLAYPW.clear();  // the overlay's password is not kept past its run either
    FILENAME.clear();
    FOLDERNAME.clear();
    PDFA_LEVEL = 0;
    switchFeaturesOff();
    WATERMARKS.reset();
    BOOKMARKS.reset();
    ANNOTATIONS.reset();
    EMBEDFONTQ.reset();
    OUTFILENAMELIST.reset();
    GENFILENAMELIST.reset();
}

std::uint8_t PdfReportWriter::SetFileName(std::string_view name) {
    FILENAME = CompletedFileName(name);
    // Always reports 1, even when the name was blank and FILENAME is left empty.
    return 1;
}

std::string PdfReportWriter::CompletedFileName(std::string_view name) const {
    if (trimmedText(name, 260).empty()) return {};
    FileNameParts parts;
    parts.Split(name, false);
    // A folder that starts at no root ("co\", ".\") is one in the current folder: completing
    // it with a drive would put it at the top of that drive.
    bool relative =
        !parts.HasDrive() && !parts.DIRECTORY.empty() && parts.DIRECTORY[0] != '\\' && parts.DIRECTORY[0] != '/';
    // An absolute name lacking a drive or a folder takes the missing part from FOLDERNAME, or from
    // the current folder when FOLDERNAME lacks it too. For example, "report" gets both parts this
    // way, while the relative "sub\out" keeps its own folder. Either way, ".pdf" is added when
    // there is no extension.
    if (!relative && (!parts.HasDrive() || !parts.HasDirectory())) {
        FileNameParts fallback;
        FileNameParts current;
        fallback.Split(FOLDERNAME.clipped(), true);
        current.Split(currentFolder(), true);
        if (!parts.HasDrive()) parts.SetDrive(fallback.HasDrive() ? fallback.DRIVE : current.DRIVE);
        if (!parts.HasDirectory()) parts.SetDirectory(fallback.HasDirectory() ? fallback.DIRECTORY : current.DIRECTORY);
    }
    if (!parts.HasExt()) parts.SetExt(".pdf");
    return trimmedText(longPath(parts.Merge()), 260);
}

std::int32_t PdfReportWriter::SetAnnotationStyle(std::int32_t opacity, std::int32_t colour, std::int32_t flags,
                                                 std::int32_t borderWidth, std::int32_t borderType,
                                                 std::int32_t dashCount, std::int32_t dashArray) {
    // Before Init or after Reset there is no list, and the style is refused with -1.
    if (!ANNOTATIONS) return -1;
    return ANNOTATIONS->SetStyle(opacity, colour, flags, borderWidth, borderType, dashCount, dashArray);
}

void PdfReportWriter::SetPaper(std::int16_t code, std::int32_t units, std::optional<std::uint8_t> orientation,
                               double width, double height) {
    PAPERCODE = code;
    PAPERUNITS = units;
    // An orientation that is not given counts as 0.
    ORIENTATION = orientation.value_or(0);
    if (code == paperCustom) {
        switch (units) {
        // Thousandths of an inch become points: 8500 gives 8500 * 72 / 1000 = 612.
        case unitsThousandths: PAPERWIDTH = width * 72 / 1000; PAPERHEIGHT = height * 72 / 1000; break;
        // Millimetres become points: 210 gives 210 * 72 / 25.4, about 595.3.
        case unitsMillimetres: PAPERWIDTH = width * 72 / 25.4; PAPERHEIGHT = height * 72 / 25.4; break;
        case unitsPoints: PAPERWIDTH = width; PAPERHEIGHT = height; break;
        // Unknown units drop the custom code to 0 and leave the width and height as they were.
        default: PAPERCODE = 0; break;
        }
        return;
    }
    const PaperSize* paper = code == 0 ? nullptr : findPaperSize(code);
    // A known code takes the table's size, and the orientation stays as given.
    if (paper) {
        PAPERWIDTH = paper->width;
        PAPERHEIGHT = paper->height;
        return;
    }
    // Code 0, and a code the table does not know: each page keeps its page file's size.
    PAPERCODE = 0;
    PAPERUNITS = 0;
    PAPERWIDTH = 0;
    PAPERHEIGHT = 0;
    ORIENTATION = 0;
}

void PdfReportWriter::SetRun(std::uint8_t open, std::optional<std::string_view> program) {
    DORUN = open;
    // The program is kept only when opening is asked for with 1; otherwise it is cleared.
    RUNAPPNAME = open == 1 && program ? trimmedText(*program, 260) : std::string{};
}

void PdfReportWriter::SetTitle(std::optional<std::string_view> value) { TITLE = trimmedText(value.value_or(""), 260); }
void PdfReportWriter::SetSubject(std::optional<std::string_view> value) {
    SUBJECT = trimmedText(value.value_or(""), 260);
}
void PdfReportWriter::SetCreator(std::optional<std::string_view> value) {
    CREATOR = trimmedText(value.value_or(""), 260);
}
void PdfReportWriter::SetAuthor(std::optional<std::string_view> value) {
    AUTHOR = trimmedText(value.value_or(""), 260);
}
void PdfReportWriter::SetKeywords(std::optional<std::string_view> value) {
    // Keywords may be longer than the other information texts: 1023 characters against 260.
    KEYWORDS = trimmedText(value.value_or(""), 1023);
}

std::string PdfReportWriter::OutputFileName(std::int32_t n) const {
    // Positions count from 1. Zero, a negative position, one past the count, or a missing list all
    // give an empty name.
    if (!OUTFILENAMELIST || n < 1 || static_cast<std::size_t>(n) > OUTFILENAMELIST->records()) return {};
    return OUTFILENAMELIST->rows()[static_cast<std::size_t>(n) - 1].FILENAME.clipped();
}

std::int32_t PdfReportWriter::OutputFileCount() const {
    // Without a list, that is before Init or after Reset, the count is 0.
    return OUTFILENAMELIST ? static_cast<std::int32_t>(OUTFILENAMELIST->records()) : 0;
}

}  // namespace krv
