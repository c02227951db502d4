// The annotations and actions the PDF writer adds to each output file: notes, lines,
// links, go-to and launch actions (3D annotations are refused by the engine). An
// annotation of page 0 appears only where placements put it: a page marker can place
// it at the marked text, sized by its own width (PRIGHT) and height (PBOTTOM).
//
//     PdfAnnotationList notes;
//     notes.AddText(0, 0, 255, 0, 0, 20, 20, 0, 0, 0, 0, 0, 0, "Checked", "By J.");
//     notes.AddPlacement(1, 3, 72, 700);   // on page 3, its top left corner at (72, 700)
//     notes.Apply(toolsDocument);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/core/queue.h"

namespace krv {

class PdfToolsDocument;

// Kinds of annotation.
inline constexpr std::int32_t annotation3D = 1;
inline constexpr std::int32_t annotationGoto = 2;
inline constexpr std::int32_t annotationLaunch = 3;
inline constexpr std::int32_t annotationLine = 4;
inline constexpr std::int32_t annotationLink = 5;
inline constexpr std::int32_t annotationText = 6;

// A look from opacity 0 to 255, colour, flags and the border.
pdf::PdfAnnotationInfo AnnotationLook(std::int32_t opacity, std::int32_t colour, std::int32_t flags,
                                      double borderWidth, std::int32_t borderType, std::int32_t dashCount,
                                      std::int32_t dashArray);

// Page, rectangle and look, which every adder takes.
struct PdfAnnotationPlace {
    std::int32_t PAGENO = 0;  // from 1, -1 the last page, 0 only through placements
    double PLEFT = 0, PTOP = 0, PRIGHT = 0, PBOTTOM = 0;  // points; for placements PRIGHT, PBOTTOM are the size
    std::int32_t PIOPACITY = 255;                          // 0 to 255
    std::int32_t PICOLOR = 0, PIFLAGS = 0, PBWIDTH = 0, PBTYPE = 0, PBDASHCOUNT = 0, PBDASHARRAY = 0;
};

struct PdfAnnotation3D {
    std::int32_t DWANNOTOPTION = 0;
    std::string V3DFILENAME, V3DEXTNAME, ALTIMAGE;
    std::array<double, 12> V3DC2W{};
    double V3DCO = 0, V3DFOV = 0;
    std::int32_t V3DBACKCOLOR = 0;
};

struct PdfAnnotationGoto {
    std::int32_t PAGE = 0, MODE = 0;  // target page from 1, fit type
    double V1 = 0, V2 = 0, V3 = 0, V4 = 0;
};

struct PdfAnnotationLaunch {
    std::string LPSZFILENAME, LPSZPARAMS;
    std::int32_t OPER = 0;
};

struct PdfAnnotationLine {
    std::int32_t PSTARTX = 0, PSTARTY = 0, SENDSTYLE = 0, PENDX = 0, PENDY = 0, EENDSTYLE = 0, CINTERIOR = 0;
};

struct PdfAnnotationRow : PdfAnnotationPlace {
    std::int32_t ANNOTYPE = 0;
    std::string PSZTITLE, PSZANNOT;
    PdfAnnotation3D ANN3D_GRP;
    PdfAnnotationGoto GOTO_GRP;
    PdfAnnotationLaunch LAUNCH_GRP;
    PdfAnnotationLine LINE_GRP;
    std::string LPSZURL;
    std::int32_t TEXT_TYPE = 0;  // the note's icon
};

// A placement of annotation row PINDEX on a page; a position of 0 keeps the row's own.
struct PdfAnnotationPlacement {
    std::int32_t PINDEX = 0;
    std::int32_t PAGENO = 0;
    double PLEFT = 0, PTOP = 0;
};

class PdfAnnotationList {
public:
    PdfAnnotationList() = default;
    virtual ~PdfAnnotationList() = default;
    PdfAnnotationList(const PdfAnnotationList&) = delete;
    PdfAnnotationList& operator=(const PdfAnnotationList&) = delete;

    Queue<PdfAnnotationRow> ANNOTQ;
    Queue<PdfAnnotationPlacement> OUTPUTQ;
    pdf::PdfAnnotationInfo PINFO;  // the document's default look

    // Each adder adds one row and answers 0.
    virtual std::int32_t Add3D(const PdfAnnotationPlace& place, const PdfAnnotation3D& data, std::string_view title);
    virtual std::int32_t AddGoto(const PdfAnnotationPlace& place, const PdfAnnotationGoto& target);
    virtual std::int32_t AddLaunch(const PdfAnnotationPlace& place, const PdfAnnotationLaunch& launch);
    virtual std::int32_t AddLine(const PdfAnnotationPlace& place, const PdfAnnotationLine& line, std::string_view title,
                                 std::string_view text);
    virtual std::int32_t AddLink(const PdfAnnotationPlace& place, std::string_view url);
    // A note: its page, its icon, then the look and the rectangle spelled out one by one,
    // then its title and text.
    virtual std::int32_t AddText(std::int32_t page, std::int32_t icon, std::int32_t opacity, double left, double top,
                                 double right, double bottom, std::int32_t colour, std::int32_t flags,
                                 std::int32_t borderWidth, std::int32_t borderType, std::int32_t dashCount,
                                 std::int32_t dashArray, std::string_view title, std::string_view text);

    // Places row n on page (above 0); a left or top of 0 or below keeps the row's own.
    void AddPlacement(std::int32_t n, std::int32_t page, double left, double top);
    // The default look: opacity 0 to 255, colour, flags and the border; 0.
    std::int32_t SetStyle(std::int32_t opacity, std::int32_t colour, std::int32_t flags, std::int32_t borderWidth,
                          std::int32_t borderType, std::int32_t dashCount, std::int32_t dashArray);
    std::int32_t Count() const { return static_cast<std::int32_t>(ANNOTQ.records()); }
    // Sets the default look, adds the rows that have a page and then the placements; an
    // annotation the engine refuses is left out. 0.
    std::int32_t Apply(PdfToolsDocument& document);

private:
    std::int32_t addRow(const PdfAnnotationRow& row);
};

}  // namespace krv
