// Document information, viewer settings and optimisation of the tools library.
#include "platform/kits/pdf/pdf_text.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/tools_document.h"

namespace krv::pdf {

namespace {

QPDFObjectHandle name(const char* text) { return QPDFObjectHandle::newName(text); }

}  // namespace

std::int32_t PXCp_SetDocumentInfoW(PdfHandle handle, std::int32_t entry, const char16_t* text) {
    // The keys are indexed directly by entry after the range check, so their order must match the
    // entry constants.
    static const char* const keys[] = {"/Title", "/Subject", "/Author", "/Keywords", "/Creator"};
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        if (entry < kInfoTitle || entry > kInfoCreator) return pdfFail(kPdfErrorArgument, "no such information entry");
        std::optional<std::string> value = utf8FromWide(text);
        if (!value) return pdfFail(kPdfErrorArgument, "the text cannot be converted");
        QPDFObjectHandle trailer = document.pdf->getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // When the trailer has no /Info dictionary, a new indirect one is made and linked. Any
        // other value there is replaced.
        if (!info.isDictionary()) {
            info = document.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        // pdfText turns the UTF-8 value into a PDF text string. An existing entry with the same
        // key is overwritten.
        info.replaceKey(keys[entry], pdfText(*value));
        return kPdfOk;
    });
}

std::int32_t PXCp_SetSpecVersion(PdfHandle handle, std::int32_t version) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // The version is read as major in the high nibble and minor in the low one. 0x14 gives 1.4
        // and 0x20 gives 2.0. 0x18 and 0x21 are refused.
        int major = version >> 4, minor = version & 0x0F;
        if (!((major == 1 && minor <= 7) || (major == 2 && minor == 0))) {
            return pdfFail(kPdfErrorArgument, "no such PDF version");
        }
        // This only records a minimum as text. The written version is decided when the document is
        // written.
        document.minimumVersion = std::to_string(major) + "." + std::to_string(minor);
        return kPdfOk;
    });
}

std::int32_t PXCp_SetPageLayout(PdfHandle handle, std::int32_t layout) {
    static const char* const layouts[] = {"/SinglePage", "/OneColumn", "/TwoColumnLeft",
                                          "/TwoColumnRight", "/TwoPageLeft", "/TwoPageRight"};
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // The constant range makes layout a direct index into layouts, so the table order must
        // follow the constants.
        if (layout < kLayoutSinglePage || layout > kLayoutTwoPageRight) return pdfFail(kPdfErrorArgument, "no such page layout");
        document.pdf->getRoot().replaceKey("/PageLayout", name(layouts[layout]));
        return kPdfOk;
    });
}

std::int32_t PXCp_SetPageMode(PdfHandle handle, std::int32_t mode) {
    static const char* const modes[] = {"/UseNone", "/UseOutlines", "/UseThumbs",
                                        "/FullScreen", "/UseOC", "/UseAttachments"};
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // As with layouts, mode indexes modes directly after the range check.
        if (mode < kModeUseNone || mode > kModeUseAttachments) return pdfFail(kPdfErrorArgument, "no such page mode");
        document.pdf->getRoot().replaceKey("/PageMode", name(modes[mode]));
        return kPdfOk;
    });
}

std::int32_t PXCp_SetViewerPreferences(PdfHandle handle, std::int32_t preferences) {
    static const std::pair<std::int32_t, const char*> keys[] = {
        {kPrefHideToolbar, "/HideToolbar"}, {kPrefHideMenubar, "/HideMenubar"},
        {kPrefHideWindowUi, "/HideWindowUI"}, {kPrefFitWindow, "/FitWindow"},
        {kPrefCenterWindow, "/CenterWindow"}, {kPrefDisplayDocTitle, "/DisplayDocTitle"}};
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // Six flag bits fit in 0..63. Zero removes the dictionary entirely.
        if (preferences < 0 || preferences > 63) return pdfFail(kPdfErrorArgument, "no such viewer preferences");
        QPDFObjectHandle root = document.pdf->getRoot();
        if (preferences == 0) {
            root.removeKey("/ViewerPreferences");
            return kPdfOk;
        }
        // A new dictionary replaces the old one. FitWindow plus CenterWindow gives exactly those
        // two keys, and flags set earlier but absent now are dropped.
        QPDFObjectHandle prefs = QPDFObjectHandle::newDictionary();
        for (const auto& [bit, key] : keys) {
            if (preferences & bit) prefs.replaceKey(key, QPDFObjectHandle::newBool(true));
        }
        root.replaceKey("/ViewerPreferences", prefs);
        return kPdfOk;
    });
}

std::int32_t PXCp_SetAnnotsInfo(PdfHandle handle, const PdfAnnotationInfo* info) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // Opacity must lie within 0..1, ends included. The copy is kept as the look used when an
        // annotation call passes none.
        if (!info || info->opacity < 0 || info->opacity > 1) return pdfFail(kPdfErrorArgument, "bad annotation look");
        document.annotationLook = *info;
        return kPdfOk;
    });
}

// Fonts are embedded as subsets when the pages are made; nothing is left to do.
std::int32_t PXCp_OptimizeFonts(PdfHandle handle, std::int32_t /*flags*/) {
    // This returns kPdfOk for any known handle and changes nothing.
    return withToolsDocument(handle, [](ToolsDocument&) { return kPdfOk; });
}

std::int32_t PXCp_OptimizeRemoveNamedDests(PdfHandle handle) {
    return withToolsDocument(handle, [](ToolsDocument& document) {
        QPDFObjectHandle root = document.pdf->getRoot();
        // Named destinations are removed in both places: the catalog's /Dests and the /Dests tree
        // inside /Names.
        root.removeKey("/Dests");
        QPDFObjectHandle names = root.getKey("/Names");
        if (names.isDictionary()) names.removeKey("/Dests");
        return kPdfOk;
    });
}

std::int32_t PXCp_OptimizeStreamCompression(PdfHandle handle) {
    return withToolsDocument(handle, [](ToolsDocument& document) {
        // Only a flag is set here. Compression happens when the document is written.
        document.compressStreams = true;
        return kPdfOk;
    });
}

}  // namespace krv::pdf
