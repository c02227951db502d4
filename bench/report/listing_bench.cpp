/*
 * Runs a report frame with a PdfPerson as the desktop's user and as the previewer, unhooks both
 * after the run, and returns the pages the person counted.
 */
#include "bench/report/listing_bench.h"

#include <stdexcept>

#include "bench/support/pdf_person.h"
#include "platform/runtime/ui/desktop.h"

namespace krv::bench {

long long runToPdf(ReportFrame& frame, const std::string& pdf) {
    PdfPerson person(pdf);
    ui::Desktop::current().setUser(&person);
    preview::setPreviewer(&person);
    frame.run();
    preview::setPreviewer(nullptr);
    ui::Desktop::current().setUser(nullptr);
    if (!frame.pdfMade()) throw std::runtime_error("the PDF was not made");
    return person.pages;
}

}  // namespace krv::bench
