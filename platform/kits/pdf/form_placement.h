// Places a form XObject (a page of another document made into a form) on a
// page of a tools document, in front of or behind the page's own content.
#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/kits/pdf/tools_document.h"

namespace krv::pdf {

// A page of another document as a form of the target document; keeps the other
// document alive until the target is written.
QPDFObjectHandle importPageAsForm(ToolsDocument& target, std::shared_ptr<QPDF> from, QPDFObjectHandle page);

// Width and height of a form.
std::pair<double, double> formSize(QPDFObjectHandle form);

// Draws form into rect (points, page coordinates); scaled to fit when fit,
// otherwise at its own size centred in rect.
void placeForm(ToolsDocument& target, QPDFObjectHandle page, QPDFObjectHandle form,
               const QPDFObjectHandle::Rectangle& rect, bool fit, bool behind);

}  // namespace krv::pdf
