// The tools library: reads a finished PDF, changes it and writes it again.
// Every call returns 0 (or the value it names) on success and a negative code on
// failure; pdfLastErrorText() tells why. "W" calls take UTF-16 texts, "A" calls
// Windows-1252. Pages are counted from 0.
#pragma once

#include <cstdint>

#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv::pdf {

// Documents.
std::int32_t PXCp_Init(PdfHandle* document);
std::int32_t PXCp_Delete(PdfHandle document);

// Reading: kPdfPasswordNeeded when the file is protected; then CheckPassword
// (kPdfUserPassword or kPdfOwnerPassword when the password opens the file,
// kPdfPasswordRefused when not) and FinishReadDocument, which completes the
// reading or repeats kPdfPasswordNeeded.
std::int32_t PXCp_ReadDocumentW(PdfHandle document, const char16_t* fileName, std::int32_t flags);
std::int32_t PXCp_CheckPassword(PdfHandle document, const char* password, std::int32_t length);
std::int32_t PXCp_FinishReadDocument(PdfHandle document, std::int32_t flags);

std::int32_t PXCp_GetPagesCount(PdfHandle document, std::int32_t* count);
// Copies the pages of each range of source into target.
std::int32_t PXCp_InsertPagesTo(PdfHandle source, PdfHandle target, const PdfPageRange* ranges,
                                std::int32_t rangeCount, std::int32_t flags);

// Writing: the file is written to a temporary name in its folder and renamed
// when complete. With keep 0 the document is released by the call.
std::int32_t PXCp_WriteDocumentW(PdfHandle document, const char16_t* fileName, std::int32_t flags,
                                 std::int32_t keep);

// Document settings.
std::int32_t PXCp_SetDocumentInfoW(PdfHandle document, std::int32_t entry, const char16_t* text);
// Version as 0x1n for PDF 1.n (20 is 1.4) or 0x20 for 2.0; the output never goes
// below what its content needs.
std::int32_t PXCp_SetSpecVersion(PdfHandle document, std::int32_t version);
std::int32_t PXCp_SetPageLayout(PdfHandle document, std::int32_t layout);
std::int32_t PXCp_SetPageMode(PdfHandle document, std::int32_t mode);
std::int32_t PXCp_SetViewerPreferences(PdfHandle document, std::int32_t preferences);
std::int32_t PXCp_SetAnnotsInfo(PdfHandle document, const PdfAnnotationInfo* info);

// Optimisation.
std::int32_t PXCp_OptimizeFonts(PdfHandle document, std::int32_t flags);
std::int32_t PXCp_OptimizeRemoveNamedDests(PdfHandle document);
std::int32_t PXCp_OptimizeStreamCompression(PdfHandle document);

// Outlines. An item goes in as the last child of parent (0: the top level);
// its handle is written to *item.
std::int32_t PXCp_BMDeleteAllItems(PdfHandle document);
std::int32_t PXCp_BMInsertItem(PdfHandle document, std::int32_t parent, std::int32_t position, std::int32_t* item,
                               const PdfBookmarkInfo* info);

// Annotations on page (from 0) within rect; look null: the document's default.
std::int32_t PXCp_AddTextAnnotationA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char* title, const char* text,
                                     std::int32_t icon);
std::int32_t PXCp_AddTextAnnotationW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char16_t* title, const char16_t* text,
                                     std::int32_t icon);
std::int32_t PXCp_AddLink(PdfHandle document, std::int32_t page, const PdfRect* rect, const PdfAnnotationInfo* look,
                          const char* url);
// Mode: a fit type; v1 to v4 its positions (left, top or bottom, right, top or zoom).
std::int32_t PXCp_AddGotoAction(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                const PdfAnnotationInfo* look, std::int32_t targetPage, std::int32_t mode, double v1,
                                double v2, double v3, double v4);
// Operation: 0 open, 1 print.
std::int32_t PXCp_AddLaunchActionA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                   const PdfAnnotationInfo* look, const char* file, const char* parameters,
                                   std::int32_t operation);
std::int32_t PXCp_AddLaunchActionW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                   const PdfAnnotationInfo* look, const char16_t* file, const char16_t* parameters,
                                   std::int32_t operation);
// End styles: 0 none, 1 square, 2 circle, 3 diamond, 4 open arrow, 5 closed arrow.
// Interior colour -1: none.
std::int32_t PXCp_AddLineAnnotationA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char* title, const char* text,
                                     double startX, double startY, std::int32_t startStyle, double endX, double endY,
                                     std::int32_t endStyle, std::int32_t interiorColour);
std::int32_t PXCp_AddLineAnnotationW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char16_t* title, const char16_t* text,
                                     double startX, double startY, std::int32_t startStyle, double endX, double endY,
                                     std::int32_t endStyle, std::int32_t interiorColour);
// 3D annotations are not available: these return kPdfErrorNotSupported.
std::int32_t PXCp_Add3DAnnotationA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                   const PdfAnnotationInfo* look, const char* title, const void* data,
                                   std::int32_t dataSize, std::int32_t option);
std::int32_t PXCp_Add3DAnnotationW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                   const PdfAnnotationInfo* look, const char16_t* title, const void* data,
                                   std::int32_t dataSize, std::int32_t option);

// Overlays and watermarks.
std::int32_t PXCp_PlaceContents(PdfHandle target, PdfHandle overlay, std::int32_t count,
                                const PdfPlacement* placements, std::int32_t flags);
std::int32_t PXCp_AddWatermark(PdfHandle document, const PdfWatermarkInfo* watermark);

// Security: level kSecurityNone removes it. Then SetPermissions with the key
// length (level 1: 40 or 128; level 2: 128; level 3: 256) and permission bits.
std::int32_t PXCp_EnableSecurityEx(PdfHandle document, std::int32_t level, const char* userPassword,
                                   const char* ownerPassword);
std::int32_t PXCp_SetPermissions(PdfHandle document, std::int32_t keyLength, std::int32_t permissions);

// Signing. A certificate file (PKCS#12) loaded with its password gives a certificate
// handle, usable until it is released. A signature shows on page (from 0) within rect
// the signer, the time and the texts that are not blank, beside the picture in the
// file image (none when blank); an empty rect shows nothing. It is made when the
// document is written, as an update appended to the file (encrypted as the file is
// when it is written with protection). No flags are defined; any value is taken.
std::int32_t PXCp_LoadCertificateFromPfxW(const char16_t* file, const char16_t* password, std::int32_t* certificate);
std::int32_t PXCp_ReleaseCertificate(std::int32_t certificate);
std::int32_t PXCp_SignDocumentW(PdfHandle document, std::int32_t certificate, std::int32_t page,
                                const PdfRect* rect, const char16_t* reason, const char16_t* location,
                                const char16_t* contact, const char16_t* image, std::int32_t flags);
std::int32_t PXCp_SignDocumentUsingPFXW(PdfHandle document, const char16_t* certificateFile,
                                        const char16_t* password, std::int32_t page, const PdfRect* rect,
                                        const char16_t* reason, const char16_t* location, const char16_t* contact,
                                        const char16_t* image, std::int32_t flags);

}  // namespace krv::pdf
