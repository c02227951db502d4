// The page library: builds a PDF page by page from page files and pictures.
// Every call returns 0 (or a count) on success and a negative code on failure;
// pdfLastErrorText() tells why. Names are Windows-1252 ("A" calls).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv::pdf {

std::int32_t PXC_NewDocumentEx(PdfHandle* document);
std::int32_t PXC_ReleaseDocument(PdfHandle document);

// Options: recorded; compression of page streams and font subsets are always on.
std::int32_t PXC_SetAnnotsInfo(PdfHandle document, const PdfAnnotationInfo* info);
std::int32_t PXC_SetCompression(PdfHandle document, std::int32_t text, std::int32_t ascii, std::int32_t colour,
                                std::int32_t jpegQuality, std::int32_t indexed, std::int32_t monochrome);
std::int32_t PXC_EnableLinkAnalyzer(PdfHandle document, std::int32_t on);
std::int32_t PXC_SetEmbeddingOptions(PdfHandle document, std::int32_t allow, std::int32_t force, std::int32_t reserved);
std::int32_t PXC_ClearNoEmbeddList(PdfHandle document);
std::int32_t PXC_SetFontEmbeddA(PdfHandle document, const char* fontName, std::int32_t embedType);

// The document information entry `entry` (kInfoTitle .. kInfoCreator) as the
// written file states it.
std::int32_t PXC_SetDocumentInfoA(PdfHandle document, std::int32_t entry, const char* text);

// Loads the images of a file (a page file, PNG, JPEG or BMP; one image each).
// Without an array: returns the number of images. With an array of count
// entries: fills it with the image handles and returns the count.
std::int32_t PXC_AddImageExA(PdfHandle document, const char* fileName, PdfHandle* images, std::int32_t count);

// Lets go of an image of the document once no page will place it again.
std::int32_t PXC_ReleaseImage(PdfHandle document, PdfHandle image);

void* PXC_Alloc(std::size_t bytes);
void PXC_Free(void* memory);

// Starts a page of width by height points; the page handle goes to *page.
std::int32_t PXC_AddPage(PdfHandle document, double width, double height, PdfHandle* page);
// Draws an image with its top-left corner at (x, y) and size w by h, in points
// with the origin at the bottom left of the page.
std::int32_t PXC_PlaceImage(PdfHandle page, PdfHandle image, double x, double y, double w, double h);
std::int32_t PXC_EndPage(PdfHandle page);

// Writes the document (a temporary name in the target's folder, renamed when
// complete). nameBufferSize bounds the name; flags and options are accepted.
std::int32_t PXC_WriteDocumentExA(PdfHandle document, const char* fileName, std::int32_t nameBufferSize,
                                  std::int32_t flags, const char* options);

}  // namespace krv::pdf
