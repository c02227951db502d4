// A page document of the PDF engine: pages made one by one, each showing images loaded
// from files (a report's page files), written to a PDF file at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "frame/reportout/pdf_document_base.h"
#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv {

// Units of a page size.
inline constexpr std::int32_t unitsMillimetres = 31772;
inline constexpr std::int32_t unitsThousandths = 31773;  // thousandths of an inch
inline constexpr std::int32_t unitsPoints = 31774;

class PdfDocument : public PdfDocumentBase {
public:
    ~PdfDocument() override { DestroyDocument(); }

    void Close() override { Kill(); }
    void Kill() override;
    // A new, empty engine document (the one held before is released).
    virtual std::uint8_t Create(std::optional<std::string_view> fileName = std::nullopt, std::int32_t first = 1,
                                std::int32_t second = 0);

    pdf::PdfHandle* PTRIMAGEARRAY = nullptr;  // image handles of the last AddImage
    std::uint8_t PAGEINIT = 0;
    std::uint8_t PAGEORIENTATION = 0;         // 1: width and height exchanged
    double PAGEWIDTH = 0, PAGEHEIGHT = 0;     // points
    double PAGELRMARGIN = 0, PAGETBMARGIN = 0;
    pdf::PdfHandle LASTPAGEID = 0;

    // Mode other than -1 adds 8 to the flags.
    std::uint8_t Write(bool takeOwnName, std::int32_t flags, std::int32_t mode, std::string_view name);
    std::uint8_t SetPage(std::int32_t orientation, std::int32_t units, double width, double height,
                         double lrMargin, double tbMargin);
    std::uint8_t AddPage();
    std::uint8_t NewPage(std::int32_t orientation, std::int32_t units, double width, double height,
                         double lrMargin, double tbMargin);
    std::uint8_t AddImage(std::string_view fileName);
    std::int32_t ImageCount() const { return PDFDOC == 0 ? -1 : IMAGECOUNT; }
    std::int32_t ImageHandle(std::int32_t n) const;
    // (x, y) is the image's top-left corner from the page's top left.
    std::uint8_t PlaceImage(std::int32_t n, double x, double y, double w, double h);
    std::uint8_t EndPage();

    std::uint8_t SetCompression(std::int32_t on, std::int32_t text, std::int32_t ascii, std::int32_t colour,
                                std::int32_t jpegQuality, std::int32_t indexed, std::int32_t monochrome);
    std::uint8_t EnableLinkAnalyzer(std::int32_t on);
    std::uint8_t SetEmbeddingOptions(std::uint8_t allow, std::uint8_t force, std::uint8_t third);
    std::uint8_t ClearNoEmbedList();
    std::uint8_t SetFontEmbedding(std::int32_t embedType, std::string_view fontName);
    std::uint8_t SetAnnotsInfo(const pdf::PdfAnnotationInfo& info);
    // An entry of the document information (pdf::kInfoTitle ..), the text clipped.
    std::uint8_t SetDocumentInfo(std::int32_t entry, std::string_view text);

private:
    void freeImages();
};

// Fills the default annotation look (opacity 0 to 255) and hands it to the document.
std::uint8_t SetDocumentAnnotationInfo(PdfDocument& document, std::int32_t opacity, std::int32_t colour,
                                       std::int32_t flags, double borderWidth, std::int32_t borderType,
                                       std::int32_t dashCount, std::int32_t dashArray);

}  // namespace krv
