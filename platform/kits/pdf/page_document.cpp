/*
 * PageDocument draws pages through a cairo PDF stream surface into a temporary file, which the
 * first addPage creates. The order of calls is: addPage, then placeImage and endPage on the newest
 * page, repeated, then one write, which finishes the surface, closes the file, and moves it to the
 * target path. After write every call fails with the state error. dropOutput closes and deletes
 * the temporary file on failure and in the destructor; a successful write clears outputPath_ so
 * the moved file is left alone.
 */
#include "platform/kits/pdf/page_document.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_temp_folder.h"
#include "platform/runtime/report/metafile/file_output.h"

namespace krv::pdf {

namespace {

// Each page side must lie between 1 and 14400 points, both included.
constexpr double kMaxPagePoints = 14400;  // 200 inches, the format's limit

// cairo hands every document that asks for the same face, size and font options the same
// scaled font, and each text drawn or written out takes that font's lock: documents drawn
// at once on several threads would queue for it. A subpixel order of its own, which
// nothing drawn into a PDF uses, gives each of up to five documents at a time fonts of
// its own.
void setOwnFontOptions(cairo_t* cr) {
    // The counter is atomic, so documents started at the same time take successive orders:
    // documents 0 to 4 get orders 0 to 4, and document 5 gets 0 again.
    static std::atomic<unsigned> documents{0};
    constexpr unsigned kOrders = 5;  // CAIRO_SUBPIXEL_ORDER_DEFAULT to CAIRO_SUBPIXEL_ORDER_VBGR
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_subpixel_order(options, static_cast<cairo_subpixel_order_t>(documents++ % kOrders));
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

PageDocument::~PageDocument() {
    // The context is destroyed before its surface; dropOutput then removes a temporary file that
    // write never moved.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    dropOutput();
}

void PageDocument::dropOutput() {
    // After write, output_ is already null, so nothing is closed twice.
    if (output_) std::fclose(output_);
    output_ = nullptr;
    if (!outputPath_.empty()) {
        std::error_code ignored;  // a temporary file already gone needs no removing
        // The error_code overload keeps this path, the destructor's included, free of exceptions.
        std::filesystem::remove(outputPath_, ignored);
    }
    outputPath_.clear();
}

cairo_status_t PageDocument::stream(void* closure, const unsigned char* data, unsigned int length) {
    auto* output = static_cast<std::FILE*>(closure);
    // A short write reports CAIRO_STATUS_WRITE_ERROR, which puts the surface in an error state
    // that write sees.
    return std::fwrite(data, 1, length, output) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::int32_t PageDocument::addPage(double width, double height) {
    if (written_) return pdfFail(kPdfErrorState, "the document is already written");
    // Written in negated form so that NaN, for which every comparison is false, is rejected as
    // well.
    if (!(width >= 1 && height >= 1 && width <= kMaxPagePoints && height <= kMaxPagePoints)) {
        return pdfFail(kPdfErrorArgument, "page size out of range");
    }
    if (!surface_) {
        std::string error;
        std::optional<std::filesystem::path> path = PdfTempFolder::forThisRun().createFile(".pdf", error);
        if (!path) return pdfFail(kPdfErrorFileWrite, error);
        outputPath_ = *path;
        output_ = std::fopen(outputPath_.c_str(), "wb");
        if (!output_) {
            // The message is built before dropOutput, whose calls may change errno.
            error = "cannot write " + outputPath_.string() + ": " + std::strerror(errno);
            dropOutput();
            return pdfFail(kPdfErrorFileWrite, error);
        }
        surface_ = cairo_pdf_surface_create_for_stream(stream, output_, width, height);
        cr_ = cairo_create(surface_);
        setOwnFontOptions(cr_);
    } else {
        // A page that was never ended is shown first so that its content is kept. The new size
        // then applies to the page that follows.
        if (pageOpen_) cairo_show_page(cr_);
        cairo_pdf_surface_set_size(surface_, width, height);
    }
    pageOpen_ = true;
    pageHeight_ = height;
    // Pages are numbered from 1, and the number returned is the one placeImage and endPage expect:
    // the first call returns 1.
    return ++pageCount_;
}

std::int32_t PageDocument::placeImage(std::int32_t page, const PageImage& image, double x, double y, double w,
                                      double h) {
    // Only the newest page can be drawn on, and only while it is open.
    if (!pageOpen_ || page != pageCount_) return pdfFail(kPdfErrorState, "the page is not open");
    // The negated test also rejects a NaN width or height.
    if (!(w > 0 && h > 0) || image.width() <= 0 || image.height() <= 0) {
        return pdfFail(kPdfErrorArgument, "image size out of range");
    }
    cairo_save(cr_);
    // y is the image's top edge measured up from the bottom of the page. On a page 792 high, y 100
    // puts the top 692 points down from cairo's top-left origin.
    cairo_translate(cr_, x, pageHeight_ - y);
    // Maps the image's own units onto w by h points: an image 200 wide drawn with w 100 is scaled
    // by 0.5.
    cairo_scale(cr_, w / image.width(), h / image.height());
    image.draw(cr_, fonts_);
    cairo_restore(cr_);
    // cairo's error status is sticky, so checking after the restore still catches failures from
    // inside draw.
    cairo_status_t status = cairo_status(cr_);
    if (status != CAIRO_STATUS_SUCCESS) return pdfFail(kPdfErrorDrawing, cairo_status_to_string(status));
    return kPdfOk;
}

std::int32_t PageDocument::endPage(std::int32_t page) {
    if (!pageOpen_ || page != pageCount_) return pdfFail(kPdfErrorState, "the page is not open");
    // Because pageOpen_ is cleared, the next addPage or write does not show this page again.
    cairo_show_page(cr_);
    pageOpen_ = false;
    return kPdfOk;
}

std::int32_t PageDocument::write(const std::filesystem::path& path) {
    if (written_) return pdfFail(kPdfErrorState, "the document is already written");
    if (pageCount_ == 0) return pdfFail(kPdfErrorState, "the document has no pages");
    if (pageOpen_) cairo_show_page(cr_);
    pageOpen_ = false;
    // written_ is set before the steps that can fail, so a failed write cannot be retried; its
    // temporary file is removed by dropOutput.
    written_ = true;
    cairo_destroy(cr_);
    cr_ = nullptr;
    // Entry i of options.information is written as the metadata at entries[i], in the order title,
    // subject, author, keywords, creator.
    static const cairo_pdf_metadata_t entries[] = {CAIRO_PDF_METADATA_TITLE, CAIRO_PDF_METADATA_SUBJECT,
                                                   CAIRO_PDF_METADATA_AUTHOR, CAIRO_PDF_METADATA_KEYWORDS,
                                                   CAIRO_PDF_METADATA_CREATOR};
    for (std::size_t entry = 0; entry < options.information.size(); ++entry)
        if (options.information[entry])
            cairo_pdf_surface_set_metadata(surface_, entries[entry], options.information[entry]->c_str());
    // Finishing pushes all remaining output through stream before the status is read and the file
    // is closed.
    cairo_surface_finish(surface_);
    cairo_status_t status = cairo_surface_status(surface_);
    // The result of the close is checked because buffered data is written at close and can fail
    // there.
    const bool closed = std::fclose(output_) == 0;
    output_ = nullptr;
    std::string error;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        // When both steps failed, cairo's message is the one kept.
        error = status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : "cannot write " + path.string();
        dropOutput();
        // A write error or a failed close gives the file-write code; any other cairo error is a
        // drawing failure.
        return pdfFail(status == CAIRO_STATUS_WRITE_ERROR || !closed ? kPdfErrorFileWrite : kPdfErrorDrawing, error);
    }
    // The temporary file gets mode 0644 before it is moved to path.
    if (::chmod(outputPath_.c_str(), 0644) != 0 || !metafile::moveFileInto(outputPath_, path, error)) {
        // When chmod fails, moveFileInto is never called and error is still empty, so errno
        // supplies the reason.
        if (error.empty()) error = "cannot write " + path.string() + ": " + std::strerror(errno);
        dropOutput();
        return pdfFail(kPdfErrorFileWrite, error);
    }
    // After the move this path no longer names a file of ours, so clearing it keeps the destructor
    // from removing anything.
    outputPath_.clear();
    return kPdfOk;
}

}  // namespace krv::pdf
