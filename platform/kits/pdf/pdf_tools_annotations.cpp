// Annotations and actions of the tools library.
#include <algorithm>

#include "platform/kits/pdf/pdf_text.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/tools_document.h"

namespace krv::pdf {

namespace {

// Every real is written through qpdf's newReal with two decimal places, so coordinates and opacity
// are rounded to hundredths.
QPDFObjectHandle real(double value) { return QPDFObjectHandle::newReal(value, 2); }
QPDFObjectHandle name(const char* text) { return QPDFObjectHandle::newName(text); }

// The corners are sorted so the array always gives the lower left and then the upper right,
// whichever way round the caller gave them: {left 100, top 700, right 50, bottom 650} gives [50
// 650 100 700].
QPDFObjectHandle rectangle(const PdfRect& r) {
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (double v : {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                     std::max(r.top, r.bottom)}) {
        array.appendItem(real(v));
    }
    return array;
}

// A new annotation dictionary with the look; added to the page by addAnnotation.
QPDFObjectHandle annotation(const char* subtype, const PdfRect& rect, const PdfAnnotationInfo& look) {
    // Indexed by borderType in the order that PdfAnnotationInfo's comment gives; a type outside 0
    // to 4 leaves /S out, and /BS then carries only the width.
    static const char* const borderStyles[] = {"/S", "/D", "/B", "/I", "/U"};
    QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
    a.replaceKey("/Type", name("/Annot"));
    a.replaceKey("/Subtype", name(subtype));
    a.replaceKey("/Rect", rectangle(rect));
    a.replaceKey("/C", pdfColour(look.colour));
    // /CA is written only below 1, so the default opaque look adds no entry; a value above 1 is
    // left out as well.
    if (look.opacity < 1) a.replaceKey("/CA", real(look.opacity));
    if (look.flags) a.replaceKey("/F", QPDFObjectHandle::newInteger(look.flags));
    QPDFObjectHandle border = QPDFObjectHandle::newDictionary();
    border.replaceKey("/W", real(look.borderWidth));
    if (look.borderType >= 0 && look.borderType < 5) border.replaceKey("/S", name(borderStyles[look.borderType]));
    // Only a dashed border gets a dash array, made of one length repeated dashCount times, at most
    // 8 times: a count of 3 and a length of 4 give [4 4 4].
    if (look.borderType == 1 && look.dashCount > 0 && look.dashArray > 0) {
        QPDFObjectHandle dash = QPDFObjectHandle::newArray();
        for (std::int32_t i = 0; i < std::min(look.dashCount, 8); ++i) dash.appendItem(QPDFObjectHandle::newInteger(look.dashArray));
        border.replaceKey("/D", dash);
    }
    a.replaceKey("/BS", border);
    return a;
}

// Runs build on the document's page, then adds what it returns to the page.
template <typename Build>
std::int32_t addAnnotation(PdfHandle handle, std::int32_t page, const PdfRect* rect, const PdfAnnotationInfo* look,
                           Build build) {
    // The page and the rectangle are checked before build runs, because every build dereferences
    // *rect. build gets the caller's look, or the document's annotationLook when look is null. Any
    // nothing from build, including a target page out of range in PXCp_AddGotoAction, returns this
    // same argument error.
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        std::vector<QPDFObjectHandle> pages = document.pages();
        if (page < 0 || page >= static_cast<std::int32_t>(pages.size())) return pdfFail(kPdfErrorArgument, "no such page");
        if (!rect) return pdfFail(kPdfErrorArgument, "no rectangle");
        std::optional<QPDFObjectHandle> made = build(document, look ? *look : document.annotationLook);
        if (!made) return pdfFail(kPdfErrorArgument, "a text of the annotation cannot be converted");
        // pages[page] is a handle onto the page object itself, so setting /P and /Annots through
        // it changes the document.
        made->replaceKey("/P", pages[page]);
        QPDFObjectHandle annots = pages[page].getKey("/Annots");
        // A missing /Annots, or one that is not an array, is replaced by a new array, and whatever
        // value it held is dropped.
        if (!annots.isArray()) {
            annots = QPDFObjectHandle::newArray();
            pages[page].replaceKey("/Annots", annots);
        }
        // The annotation becomes an indirect object of the document, and the page's array holds a
        // reference to it.
        annots.appendItem(document.pdf->makeIndirectObject(*made));
        return kPdfOk;
    });
}

std::optional<QPDFObjectHandle> textNote(const PdfRect& rect, const PdfAnnotationInfo& look,
                                         std::optional<std::string> title, std::optional<std::string> text,
                                         std::int32_t icon) {
    static const char* const icons[] = {"/Note", "/Comment", "/Key", "/Help", "/NewParagraph", "/Paragraph", "/Insert"};
    // A title or text that could not be converted makes the whole call fail; an icon outside 0 to
    // 6 falls back to /Note.
    if (!title || !text) return std::nullopt;
    QPDFObjectHandle a = annotation("/Text", rect, look);
    a.replaceKey("/T", pdfText(*title));
    a.replaceKey("/Contents", pdfText(*text));
    a.replaceKey("/Name", name(icons[icon >= 0 && icon < 7 ? icon : 0]));
    return a;
}

std::optional<QPDFObjectHandle> launch(const PdfRect& rect, const PdfAnnotationInfo& look,
                                       std::optional<std::string> file, std::optional<std::string> parameters,
                                       std::int32_t operation) {
    // The file must be given and non-empty. The parameters must convert but may be empty, and then
    // /P is left out. Operation 1 prints, and any other value opens.
    if (!file || file->empty() || !parameters) return std::nullopt;
    QPDFObjectHandle windows = QPDFObjectHandle::newDictionary();
    windows.replaceKey("/F", QPDFObjectHandle::newString(*file));
    if (!parameters->empty()) windows.replaceKey("/P", QPDFObjectHandle::newString(*parameters));
    windows.replaceKey("/O", QPDFObjectHandle::newString(operation == 1 ? "print" : "open"));
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", name("/Launch"));
    // The file name appears both on the action and in its /Win dictionary.
    action.replaceKey("/F", QPDFObjectHandle::newString(*file));
    action.replaceKey("/Win", windows);
    QPDFObjectHandle a = annotation("/Link", rect, look);
    a.replaceKey("/A", action);
    return a;
}

std::optional<QPDFObjectHandle> line(const PdfRect& rect, const PdfAnnotationInfo& look,
                                     std::optional<std::string> title, std::optional<std::string> text, double startX,
                                     double startY, std::int32_t startStyle, double endX, double endY,
                                     std::int32_t endStyle, std::int32_t interior) {
    // A start or end style outside 0 to 5 becomes /None; /L lists the start point and then the end
    // point.
    static const char* const endings[] = {"/None", "/Square", "/Circle", "/Diamond", "/OpenArrow", "/ClosedArrow"};
    if (!title || !text) return std::nullopt;
    QPDFObjectHandle a = annotation("/Line", rect, look);
    QPDFObjectHandle points = QPDFObjectHandle::newArray();
    for (double v : {startX, startY, endX, endY}) points.appendItem(real(v));
    a.replaceKey("/L", points);
    QPDFObjectHandle ends = QPDFObjectHandle::newArray();
    for (std::int32_t style : {startStyle, endStyle}) ends.appendItem(name(endings[style >= 0 && style < 6 ? style : 0]));
    a.replaceKey("/LE", ends);
    // A negative interior colour, such as -1, writes no /IC entry.
    if (interior >= 0) a.replaceKey("/IC", pdfColour(interior));
    a.replaceKey("/T", pdfText(*title));
    a.replaceKey("/Contents", pdfText(*text));
    return a;
}

}  // namespace

// The A and W variants differ only in how the title and text are converted; both build through
// textNote.
std::int32_t PXCp_AddTextAnnotationA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char* title, const char* text,
                                     std::int32_t icon) {
    return addAnnotation(document, page, rect, look, [&](ToolsDocument&, const PdfAnnotationInfo& l) {
        return textNote(*rect, l, utf8FromAnsi(title), utf8FromAnsi(text), icon);
    });
}

std::int32_t PXCp_AddTextAnnotationW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char16_t* title, const char16_t* text,
                                     std::int32_t icon) {
    return addAnnotation(document, page, rect, look, [&](ToolsDocument&, const PdfAnnotationInfo& l) {
        return textNote(*rect, l, utf8FromWide(title), utf8FromWide(text), icon);
    });
}

std::int32_t PXCp_AddLink(PdfHandle document, std::int32_t page, const PdfRect* rect, const PdfAnnotationInfo* look,
                          const char* url) {
    return addAnnotation(document, page, rect, look,
                         [&](ToolsDocument&, const PdfAnnotationInfo& l) -> std::optional<QPDFObjectHandle> {
                             std::optional<std::string> target = utf8FromAnsi(url);
                             // A null or empty URL fails with the argument error; otherwise the
                             // URL's UTF-8 text is stored as the /URI string.
                             if (!target || target->empty()) return std::nullopt;
                             QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
                             action.replaceKey("/S", name("/URI"));
                             action.replaceKey("/URI", QPDFObjectHandle::newString(*target));
                             QPDFObjectHandle a = annotation("/Link", *rect, l);
                             a.replaceKey("/A", action);
                             return a;
                         });
}

std::int32_t PXCp_AddGotoAction(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                const PdfAnnotationInfo* look, std::int32_t targetPage, std::int32_t mode, double v1,
                                double v2, double v3, double v4) {
    return addAnnotation(document, page, rect, look,
                         [&](ToolsDocument& doc, const PdfAnnotationInfo& l) -> std::optional<QPDFObjectHandle> {
                             std::vector<QPDFObjectHandle> pages = doc.pages();
                             if (targetPage < 0 || targetPage >= static_cast<std::int32_t>(pages.size())) {
                                 return std::nullopt;
                             }
                             QPDFObjectHandle dest = QPDFObjectHandle::newArray();
                             // The destination refers to the target page object directly rather
                             // than by its number.
                             dest.appendItem(pages[targetPage]);
                             // v1 to v4 are read by mode: /FitH takes v2 as top, /FitV takes v1 as
                             // left, and /FitR takes v1 to v4 in order as left, bottom, right and
                             // top. Every other mode, including 1 and unknown values, gives /XYZ
                             // with v1, v2 and v4 as left, top and zoom, and v3 unused. For
                             // example, kFitWidth with v2 of 500 gives [page /FitH 500].
                             switch (mode) {
                                 case kFitPage: dest.appendItem(name("/Fit")); break;
                                 case kFitWidth: dest.appendItem(name("/FitH")); dest.appendItem(real(v2)); break;
                                 case kFitHeight: dest.appendItem(name("/FitV")); dest.appendItem(real(v1)); break;
                                 case kFitRect:
                                     dest.appendItem(name("/FitR"));
                                     for (double v : {v1, v2, v3, v4}) dest.appendItem(real(v));
                                     break;
                                 default:
                                     dest.appendItem(name("/XYZ"));
                                     for (double v : {v1, v2, v4}) dest.appendItem(real(v));
                                     break;
                             }
                             QPDFObjectHandle a = annotation("/Link", *rect, l);
                             a.replaceKey("/Dest", dest);
                             return a;
                         });
}

std::int32_t PXCp_AddLaunchActionA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                   const PdfAnnotationInfo* look, const char* file, const char* parameters,
                                   std::int32_t operation) {
    return addAnnotation(document, page, rect, look, [&](ToolsDocument&, const PdfAnnotationInfo& l) {
        // A null parameters pointer becomes an empty text, so it means no parameters rather than a
        // failure; a null file still fails.
        return launch(*rect, l, utf8FromAnsi(file), utf8FromAnsi(parameters ? parameters : ""), operation);
    });
}

std::int32_t PXCp_AddLaunchActionW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                   const PdfAnnotationInfo* look, const char16_t* file, const char16_t* parameters,
                                   std::int32_t operation) {
    return addAnnotation(document, page, rect, look, [&](ToolsDocument&, const PdfAnnotationInfo& l) {
        return launch(*rect, l, utf8FromWide(file), utf8FromWide(parameters ? parameters : u""), operation);
    });
}

std::int32_t PXCp_AddLineAnnotationA(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char* title, const char* text,
                                     double startX, double startY, std::int32_t startStyle, double endX, double endY,
                                     std::int32_t endStyle, std::int32_t interiorColour) {
    return addAnnotation(document, page, rect, look, [&](ToolsDocument&, const PdfAnnotationInfo& l) {
        return line(*rect, l, utf8FromAnsi(title), utf8FromAnsi(text), startX, startY, startStyle, endX, endY,
                    endStyle, interiorColour);
    });
}

std::int32_t PXCp_AddLineAnnotationW(PdfHandle document, std::int32_t page, const PdfRect* rect,
                                     const PdfAnnotationInfo* look, const char16_t* title, const char16_t* text,
                                     double startX, double startY, std::int32_t startStyle, double endX, double endY,
                                     std::int32_t endStyle, std::int32_t interiorColour) {
    return addAnnotation(document, page, rect, look, [&](ToolsDocument&, const PdfAnnotationInfo& l) {
        return line(*rect, l, utf8FromWide(title), utf8FromWide(text), startX, startY, startStyle, endX, endY,
                    endStyle, interiorColour);
    });
}

// Both 3D variants ignore their arguments and always fail with kPdfErrorNotSupported.
std::int32_t PXCp_Add3DAnnotationA(PdfHandle, std::int32_t, const PdfRect*, const PdfAnnotationInfo*, const char*,
                                   const void*, std::int32_t, std::int32_t) {
    return pdfFail(kPdfErrorNotSupported, "3D annotations are not available");
}

std::int32_t PXCp_Add3DAnnotationW(PdfHandle, std::int32_t, const PdfRect*, const PdfAnnotationInfo*,
                                   const char16_t*, const void*, std::int32_t, std::int32_t) {
    return pdfFail(kPdfErrorNotSupported, "3D annotations are not available");
}

}  // namespace krv::pdf
