// Outlines (bookmarks) of the tools library. Items are kept as a tree and
// written into the document when it is written.
#include "platform/kits/pdf/pdf_text.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/tools_document.h"

namespace krv::pdf {

std::int32_t PXCp_BMDeleteAllItems(PdfHandle handle) {
    return withToolsDocument(handle, [](ToolsDocument& document) {
        document.outline.clear();
        document.outlineTop.clear();
        // Setting true marks the empty tree as the outline. After an open it is false instead.
        document.outlineChanged = true;
        return kPdfOk;
    });
}

std::int32_t PXCp_BMInsertItem(PdfHandle handle, std::int32_t parent, std::int32_t /*position*/, std::int32_t* item,
                               const PdfBookmarkInfo* info) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        if (!info || !item) return pdfFail(kPdfErrorArgument, "no bookmark");
        // Item handles are 1-based positions in outline, and parent 0 means the top level. Any
        // value from 0 up to the current count is a valid parent. Items are only appended, so
        // handles stay fixed.
        if (parent < 0 || parent > static_cast<std::int32_t>(document.outline.size())) {
            return pdfFail(kPdfErrorArgument, "no such parent bookmark");
        }
        std::optional<std::string> title;
        // When both mask bits are set, the UTF-16 title wins. A length of zero or less is passed
        // as 0.
        if ((info->mask & kBookmarkTitleW) && info->titleW) {
            title = utf8FromWide(info->titleW, info->lengthOfTitle > 0 ? info->lengthOfTitle : 0);
        } else if ((info->mask & kBookmarkTitleA) && info->titleA) {
            title = utf8FromAnsi(info->titleA, info->lengthOfTitle > 0 ? info->lengthOfTitle : 0);
        }
        if (!title) return pdfFail(kPdfErrorArgument, "the bookmark has no usable title");
        OutlineItem entry;
        entry.title = *title;
        // Fields whose mask bit is clear keep their OutlineItem defaults.
        if (info->mask & kBookmarkOpen) entry.open = info->open != 0;
        if (info->mask & kBookmarkStyle) entry.style = info->style;
        if (info->mask & kBookmarkColour) entry.colour = info->colour;
        if (info->mask & kBookmarkDest) entry.dest = info->dest;
        document.outline.push_back(entry);
        // The handle is the new size: the first item gets 1. Parents find it at index handle - 1.
        auto created = static_cast<std::int32_t>(document.outline.size());
        (parent == 0 ? document.outlineTop : document.outline[parent - 1].children).push_back(created);
        document.outlineChanged = true;
        *item = created;
        return kPdfOk;
    });
}

}  // namespace krv::pdf
