// Pages of one document placed on the pages of another.
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>

#include "platform/kits/pdf/form_placement.h"
#include "platform/kits/pdf/pdf_tools_library.h"

namespace krv::pdf {

std::int32_t PXCp_PlaceContents(PdfHandle targetHandle, PdfHandle overlayHandle, std::int32_t count,
                                const PdfPlacement* placements, std::int32_t /*flags*/) {
    std::shared_ptr<ToolsDocument> overlay = toolsDocuments().find(overlayHandle);
    // The overlay must be a registered document other than the target.
    if (!overlay || overlayHandle == targetHandle) return pdfFail(kPdfErrorHandle, "no such overlay document");
    return withToolsDocument(targetHandle, [&](ToolsDocument& target) {
        if (!placements || count < 1) return pdfFail(kPdfErrorArgument, "no placements");
        std::vector<QPDFObjectHandle> pages = target.pages();
        std::vector<QPDFObjectHandle> overlayPages = overlay->pages();
        // All placements are checked first, so an invalid one leaves the target untouched.
        for (std::int32_t i = 0; i < count; ++i) {
            const PdfPlacement& p = placements[i];
            if (p.targetPage < 0 || p.targetPage >= static_cast<std::int32_t>(pages.size()) || p.overlayPage < 0 ||
                p.overlayPage >= static_cast<std::int32_t>(overlayPages.size()) || p.alignment < 0 || p.alignment > 2) {
                return pdfFail(kPdfErrorArgument, "placement outside the documents");
            }
        }
        // Each overlay page is imported as a form once. Later placements of the same page reuse
        // it.
        std::map<std::int32_t, QPDFObjectHandle> forms;
        for (std::int32_t i = 0; i < count; ++i) {
            const PdfPlacement& p = placements[i];
            auto found = forms.find(p.overlayPage);
            if (found == forms.end()) {
                found = forms.emplace(p.overlayPage, importPageAsForm(target, overlay->pdf, overlayPages[p.overlayPage])).first;
            }
            QPDFObjectHandle::Rectangle box = QPDFPageObjectHelper(pages[p.targetPage]).getMediaBox().getArrayAsRectangle();
            // Alignment 0 sets the form at its own size from the lower-left corner of the target's
            // media box. For example, a media box of 0 0 612 792 and a 200 by 100 form give 0 0
            // 200 100. Alignments 1 and 2 use the whole media box, and only 2 passes true to
            // placeForm.
            if (p.alignment == 0) {
                auto [width, height] = formSize(found->second);
                box = {box.llx, box.lly, box.llx + width, box.lly + height};
            }
            placeForm(target, pages[p.targetPage], found->second, box, p.alignment == 2, false);
        }
        return kPdfOk;
    });
}

}  // namespace krv::pdf
