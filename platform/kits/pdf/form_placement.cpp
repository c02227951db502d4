/*
 * importPageAsForm turns a page of another qpdf document into a form XObject copied into the
 * target, and keeps the source document in target.sources. placeForm registers the form under a
 * fresh resource name on the page, then adds content that draws it either before the page's own
 * content or after it. formSize reads the form's BBox.
 */
#include "platform/kits/pdf/form_placement.h"

#include <qpdf/QPDFPageObjectHelper.hh>

namespace krv::pdf {

QPDFObjectHandle importPageAsForm(ToolsDocument& target, std::shared_ptr<QPDF> from, QPDFObjectHandle page) {
    QPDFObjectHandle form = QPDFPageObjectHelper(page).getFormXObjectForPage();
    // The copied objects may still read from the source until the target is written, so the source
    // is kept alive.
    target.sources.push_back(from);
    return target.pdf->copyForeignObject(form);
}

std::pair<double, double> formSize(QPDFObjectHandle form) {
    QPDFObjectHandle::Rectangle box = form.getDict().getKey("/BBox").getArrayAsRectangle();
    // A BBox of [0 0 612 792] gives 612 by 792.
    return {box.urx - box.llx, box.ury - box.lly};
}

void placeForm(ToolsDocument& target, QPDFObjectHandle page, QPDFObjectHandle form,
               const QPDFObjectHandle::Rectangle& rect, bool fit, bool behind) {
    QPDFPageObjectHelper helper(page);
    // Passing true copies a Resources dictionary shared with other pages onto this page first, so
    // the new XObject entry lands only here.
    QPDFObjectHandle resources = helper.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Resources", resources);
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) {
        xobjects = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
    }
    int suffix = 1;
    // Returns a /Fx name not already used in resources, counting up from suffix 1.
    std::string name = resources.getUniqueResourceName("/Fx", suffix);
    xobjects.replaceKey(name, form);
    // fit is passed as both shrink and grow, so with fit false the form keeps its own size.
    std::string content = helper.placeFormXObject(form, name, rect, true, fit, fit);
    QPDF& pdf = *target.pdf;
    if (behind) {
        // Placing the form behind means prepending its content, so the page draws over it.
        helper.addPageContents(QPDFObjectHandle::newStream(&pdf, content), true);
    } else {
        // The page's own content may leave its graphics state changed; fence it.
        helper.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
        // Q closes the q prepended above, so the page's content is wrapped and the form is drawn
        // with the graphics state as it was before the page drew.
        helper.addPageContents(QPDFObjectHandle::newStream(&pdf, "Q\n" + content), false);
    }
}

}  // namespace krv::pdf
