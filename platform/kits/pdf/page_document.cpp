#include "platform/kits/pdf/page_document.h"

#include "platform/kits/pdf/pdf_error.h"
#include "platform/runtime/report/metafile/file_output.h"

namespace krv::pdf {

namespace {

constexpr double kMaxPagePoints = 14400;  // 200 inches, the format's limit

}  // namespace

PageDocument::~PageDocument() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_status_t PageDocument::collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* output = static_cast<std::vector<std::uint8_t>*>(closure);
    output->insert(output->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::int32_t PageDocument::addPage(double width, double height) {
    if (written_) return pdfFail(kPdfErrorState, "the document is already written");
    if (!(width >= 1 && height >= 1 && width <= kMaxPagePoints && height <= kMaxPagePoints)) {
        return pdfFail(kPdfErrorArgument, "page size out of range");
    }
    if (!surface_) {
        surface_ = cairo_pdf_surface_create_for_stream(collect, &output_, width, height);
        cr_ = cairo_create(surface_);
    } else {
        if (pageOpen_) cairo_show_page(cr_);
        cairo_pdf_surface_set_size(surface_, width, height);
    }
    pageOpen_ = true;
    pageHeight_ = height;
    return ++pageCount_;
}

std::int32_t PageDocument::placeImage(std::int32_t page, const PageImage& image, double x, double y, double w,
                                      double h) {
    if (!pageOpen_ || page != pageCount_) return pdfFail(kPdfErrorState, "the page is not open");
    if (!(w > 0 && h > 0) || image.width() <= 0 || image.height() <= 0) {
        return pdfFail(kPdfErrorArgument, "image size out of range");
    }
    cairo_save(cr_);
    cairo_translate(cr_, x, pageHeight_ - y);
    cairo_scale(cr_, w / image.width(), h / image.height());
    image.draw(cr_);
    cairo_restore(cr_);
    cairo_status_t status = cairo_status(cr_);
    if (status != CAIRO_STATUS_SUCCESS) return pdfFail(kPdfErrorDrawing, cairo_status_to_string(status));
    return kPdfOk;
}

std::int32_t PageDocument::endPage(std::int32_t page) {
    if (!pageOpen_ || page != pageCount_) return pdfFail(kPdfErrorState, "the page is not open");
    cairo_show_page(cr_);
    pageOpen_ = false;
    return kPdfOk;
}

std::int32_t PageDocument::write(const std::filesystem::path& path) {
    if (written_) return pdfFail(kPdfErrorState, "the document is already written");
    if (pageCount_ == 0) return pdfFail(kPdfErrorState, "the document has no pages");
    if (pageOpen_) cairo_show_page(cr_);
    pageOpen_ = false;
    written_ = true;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) return pdfFail(kPdfErrorDrawing, cairo_status_to_string(status));
    std::string error;
    if (!metafile::writeFileAtomically(path, output_, error)) return pdfFail(kPdfErrorFileWrite, error);
    output_.clear();
    output_.shrink_to_fit();
    return kPdfOk;
}

}  // namespace krv::pdf
