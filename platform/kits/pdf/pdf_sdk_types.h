// Handles, result codes and records of the PDF engine's page library (PXC_
// calls) and tools library (PXCp_ calls).
#pragma once

#include <cstdint>

namespace krv::pdf {

// Documents, pages, images and bookmark items are small integers from a registry;
// 0 is never a valid handle.
using PdfHandle = std::int32_t;

// Results: 0 or above is success, negative is failure.
inline constexpr std::int32_t kPdfOk = 0;
inline constexpr std::int32_t kPdfErrorArgument = static_cast<std::int32_t>(0x820F0001);
inline constexpr std::int32_t kPdfErrorHandle = static_cast<std::int32_t>(0x820F0002);
inline constexpr std::int32_t kPdfErrorFileRead = static_cast<std::int32_t>(0x820F0003);
inline constexpr std::int32_t kPdfErrorFileWrite = static_cast<std::int32_t>(0x820F0004);
inline constexpr std::int32_t kPdfErrorNotSupported = static_cast<std::int32_t>(0x820F0005);
inline constexpr std::int32_t kPdfErrorDocument = static_cast<std::int32_t>(0x820F0006);
inline constexpr std::int32_t kPdfErrorState = static_cast<std::int32_t>(0x820F0007);
inline constexpr std::int32_t kPdfErrorDrawing = static_cast<std::int32_t>(0x820F0008);
// Reading: the file is protected and needs a password / the password was refused.
inline constexpr std::int32_t kPdfPasswordNeeded = static_cast<std::int32_t>(0x820F27AD);
inline constexpr std::int32_t kPdfPasswordRefused = static_cast<std::int32_t>(0x820F27AA);
// PXCp_CheckPassword results that open the file.
inline constexpr std::int32_t kPdfUserPassword = 1;
inline constexpr std::int32_t kPdfOwnerPassword = 2;

// Default look of annotations: opacity 0 to 1, colour 0x00BBGGRR, annotation
// flags; border width in points, border style (0 solid, 1 dashed, 2 beveled,
// 3 inset, 4 underline), dash count and dash length.
struct PdfAnnotationInfo {
    float opacity = 1;
    std::int32_t colour = 0;
    std::int32_t flags = 0;
    float borderWidth = 0;
    std::int32_t borderType = 0;
    std::int32_t dashCount = 0;
    std::int32_t dashArray = 0;
};

// Pages counted from 0; insertBefore -1 appends.
struct PdfPageRange {
    std::int32_t startPage = 0;
    std::int32_t endPage = 0;
    std::int32_t insertBefore = -1;
    std::int32_t reserved = 0;
};

// An overlay placement: target page and overlay page from 0, alignment
// (0 at the page origin, 1 centred, 2 scaled to fit the page).
struct PdfPlacement {
    std::int32_t targetPage = 0;
    std::int32_t overlayPage = 0;
    std::int32_t alignment = 0;
};

// A rectangle in points, origin at the bottom left of the page.
struct PdfRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Destination fit types.
inline constexpr std::int32_t kFitXyz = 0;     // left, top, zoom
inline constexpr std::int32_t kFitPage = 2;    // whole page
inline constexpr std::int32_t kFitWidth = 3;   // top
inline constexpr std::int32_t kFitHeight = 4;  // left
inline constexpr std::int32_t kFitRect = 5;    // left, bottom, right, top

// Destination mask bits: which positions are given.
inline constexpr std::int32_t kDestLeft = 2;
inline constexpr std::int32_t kDestTop = 4;
inline constexpr std::int32_t kDestRight = 8;
inline constexpr std::int32_t kDestBottom = 16;
inline constexpr std::int32_t kDestZoom = 32;

struct PdfDestination {
    std::int32_t destType = kFitXyz;
    std::int32_t mask = 0;
    std::int32_t pageNumber = 0;  // from 0
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float zoom = 0;
    const char* url = nullptr;  // not used by outlines
    std::int32_t lengthOfUrl = 0;
};

// Bookmark mask bits.
inline constexpr std::int32_t kBookmarkTitleA = 1;
inline constexpr std::int32_t kBookmarkTitleW = 2;
inline constexpr std::int32_t kBookmarkOpen = 4;
inline constexpr std::int32_t kBookmarkStyle = 8;
inline constexpr std::int32_t kBookmarkColour = 16;
inline constexpr std::int32_t kBookmarkDest = 32;
inline constexpr std::int32_t kBookmarkUserData = 64;

// Bookmark insert positions; after a call the word holds the new item's handle.
inline constexpr std::int32_t kBookmarkFirstChild = 4;
inline constexpr std::int32_t kBookmarkNextChild = 5;
inline constexpr std::int32_t kBookmarkLastChild = 6;

struct PdfBookmarkInfo {
    std::int32_t cbSize = sizeof(PdfBookmarkInfo);
    std::int32_t mask = 0;
    const char16_t* titleW = nullptr;
    const char* titleA = nullptr;  // Windows-1252
    std::int32_t lengthOfTitle = 0;
    std::int32_t open = 0;
    std::int32_t style = 0;   // 1 italic, 2 bold
    std::int32_t colour = 0;  // 0x00BBGGRR
    PdfDestination dest;
    std::int32_t userData = 0;
};

// Watermark placement types and orders.
inline constexpr std::int32_t kPlaceAllPages = 0;
inline constexpr std::int32_t kPlaceOddPages = 1;
inline constexpr std::int32_t kPlaceEvenPages = 2;
inline constexpr std::int32_t kPlaceFirstPage = 3;
inline constexpr std::int32_t kPlaceLastPage = 4;
inline constexpr std::int32_t kPlaceRanges = 5;
inline constexpr std::int32_t kPlaceInFront = 0;
inline constexpr std::int32_t kPlaceBehind = 1;

struct PdfWatermarkRange {
    std::int32_t loPage = 0;  // from 0
    std::int32_t hiPage = 0;
};

// A text (type 0) or image (type 1) watermark. Texts are UTF-16. Alignment:
// 0 centre, 1 top left, 2 top, 3 top right, 4 right, 5 bottom right, 6 bottom,
// 7 bottom left, 8 left; offsets in points move right and up. Opacity in percent
// (0 or above 100 is opaque). Text mode: 0 fill, 1 outline, 2 both.
struct PdfWatermarkInfo {
    std::int32_t size = 1280;
    std::int32_t type = 0;
    char16_t fontName[64] = {};
    std::int32_t fontWeight = 400;
    std::int32_t italic = 0;
    float fontSize = 48;
    std::int32_t mode = 0;
    float lineWidth = 1;
    std::int32_t fillColour = 0;
    std::int32_t strokeColour = 0;
    char16_t text[256] = {};
    char16_t fileName[260] = {};
    std::int32_t transparentColour = -1;
    float width = 0;
    float height = 0;
    std::int32_t keepAspect = 1;
    std::int32_t align = 0;
    float xOffset = 0;
    float yOffset = 0;
    float angle = 0;
    std::int32_t opacity = 0;
    std::int32_t placeOrder = kPlaceInFront;
    std::int32_t placeType = kPlaceAllPages;
    std::int32_t numRanges = 0;
    const PdfWatermarkRange* ranges = nullptr;
    std::int32_t imagePageNumber = 0;
};

// Security levels of PXCp_EnableSecurityEx; level 1 takes 40 or 128 bits.
inline constexpr std::int32_t kSecurityNone = 0;
inline constexpr std::int32_t kSecurityRc4 = 1;
inline constexpr std::int32_t kSecurityAes128 = 2;
inline constexpr std::int32_t kSecurityAes256 = 3;

// Permission bits as the PDF format numbers them.
inline constexpr std::int32_t kAllowPrint = 4;
inline constexpr std::int32_t kAllowModify = 8;
inline constexpr std::int32_t kAllowCopy = 16;
inline constexpr std::int32_t kAllowAnnotate = 32;
inline constexpr std::int32_t kAllowFillForms = 256;
inline constexpr std::int32_t kAllowAccessibility = 512;
inline constexpr std::int32_t kAllowAssemble = 1024;
inline constexpr std::int32_t kAllowPrintHigh = 2048;

// Page layouts, page modes and viewer preference bits.
inline constexpr std::int32_t kLayoutSinglePage = 0;
inline constexpr std::int32_t kLayoutOneColumn = 1;
inline constexpr std::int32_t kLayoutTwoColumnLeft = 2;
inline constexpr std::int32_t kLayoutTwoColumnRight = 3;
inline constexpr std::int32_t kLayoutTwoPageLeft = 4;
inline constexpr std::int32_t kLayoutTwoPageRight = 5;
inline constexpr std::int32_t kModeUseNone = 0;
inline constexpr std::int32_t kModeUseOutlines = 1;
inline constexpr std::int32_t kModeUseThumbs = 2;
inline constexpr std::int32_t kModeFullScreen = 3;
inline constexpr std::int32_t kModeUseOc = 4;
inline constexpr std::int32_t kModeUseAttachments = 5;
inline constexpr std::int32_t kPrefHideToolbar = 1;
inline constexpr std::int32_t kPrefHideMenubar = 2;
inline constexpr std::int32_t kPrefHideWindowUi = 4;
inline constexpr std::int32_t kPrefFitWindow = 8;
inline constexpr std::int32_t kPrefCenterWindow = 16;
inline constexpr std::int32_t kPrefDisplayDocTitle = 32;

// Document information entries.
inline constexpr std::int32_t kInfoTitle = 0;
inline constexpr std::int32_t kInfoSubject = 1;
inline constexpr std::int32_t kInfoAuthor = 2;
inline constexpr std::int32_t kInfoKeywords = 3;
inline constexpr std::int32_t kInfoCreator = 4;

}  // namespace krv::pdf
