#include "bench/report/listing_bench.h"

#include <stdexcept>

#include "bench/support/pdf_person.h"
#include "platform/runtime/ui/desktop.h"

namespace krv::bench {
namespace {

report::ReportControl text(int parent, int x, int width, report::Align align) {
    report::ReportControl control;
    control.parent = parent;
    control.x = x;
    control.width = width;
    control.height = 140;
    control.align = align;
    control.font.face = "Arial";
    control.font.height = 111;
    return control;
}

}  // namespace

int buildListingLayout(report::Report& report, int linesPerPage, std::span<const ListingColumn> columns,
                       const std::function<std::string(std::size_t)>& cellText) {
    report::ReportControl band;
    band.type = report::ControlType::HeaderBand;
    band.x = 500;
    band.y = 300;
    band.width = 7500;
    band.height = 600;
    report::ReportControl title = text(report.add(band), 0, 4000, report::Align::Left);
    title.text = "Item Listing";
    report.add(title);
    band.type = report::ControlType::FooterBand;
    band.y = 10300;
    band.height = 300;
    report::ReportControl page = text(report.add(band), 0, 1000, report::Align::Left);
    page.special = report::Special::PageNumber;
    page.picture = "pPage: <<<#p";
    report.add(page);
    report.detailArea() = {500, 1000, 7500, linesPerPage * 150};
    band.type = report::ControlType::DetailBand;
    band.x = 0;
    band.y = 0;
    band.height = 150;
    const int detail = report.add(band);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        report::ReportControl cell = text(detail, columns[c].x, columns[c].width, columns[c].align);
        cell.source = [c, cellText] { return cellText(c); };
        report.add(cell);
    }
    return detail;
}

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
