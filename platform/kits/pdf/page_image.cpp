/*
 * Recognises a picture by its leading bytes and turns it into a PageImage. A page file is parsed
 * and kept for playing. PNG, JPEG and BMP data become cairo image surfaces, and PNG and JPEG sizes
 * are checked against the picture budget before decoding. loadPageImage reads the whole file and
 * passes the bytes to decodePageImage, whose decoders end in fromImageSurface. draw then paints
 * the surface at the origin or plays the parsed page.
 */
#include "platform/kits/pdf/page_image.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <jpeglib.h>

#include "platform/runtime/core/picture_budget.h"
#include "platform/runtime/report/metafile/dib_image.h"
#include "platform/runtime/report/metafile/metafile_player.h"
#include "platform/runtime/report/metafile/metafile_reader.h"

namespace krv::pdf {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ownership of the surface, null or not. A decoder's own message already in error is kept in
// place of the generic one, so a JPEG refusal reaches the caller unchanged.
std::shared_ptr<PageImage> fromImageSurface(cairo_surface_t* surface, std::string& error, const char* kind) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface) cairo_surface_destroy(surface);
        if (error.empty()) error = std::string("damaged or unsupported ") + kind + " picture";
        return nullptr;
    }
    return std::make_shared<PageImage>(surface, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
}

std::shared_ptr<PageImage> fromMetafile(Bytes bytes, std::string& error) {
    metafile::Metafile page;
    if (!metafile::parseMetafile(std::move(bytes), page, error)) return nullptr;
    return std::make_shared<PageImage>(std::move(page));
}

struct PngReader {
    const Bytes* bytes;
    std::size_t at = 0;
};

// Cairo needs exactly length bytes, so a request past the end of the data fails the decode: 8
// bytes asked with 5 left is an error, not a short read. Since at only grows by lengths that were
// served, the subtraction cannot wrap.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->bytes->data() + reader->at, length, data);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to decodeJpeg's
// setjmp. The cast holds because manager is JpegFailure's first member.
void jpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1); }

// Decodes the JPEG for drawing and keeps its bytes, so that a PDF embeds
// the original JPEG data. Nothing that needs a destructor may live between the setjmp and
// the decoder's calls: a decoding error jumps straight back over it.
cairo_surface_t* decodeJpeg(const Bytes& bytes, std::string& error) {
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegError;
    // Volatile so that a value set after setjmp is still read correctly after a longjmp, letting
    // the error branch destroy a half-filled surface.
    cairo_surface_t* volatile surface = nullptr;
    if (setjmp(failure.jump)) {
        char message[JMSG_LENGTH_MAX];
        (*info.err->format_message)(reinterpret_cast<j_common_ptr>(&info), message);
        error = std::string("damaged JPEG picture (") + message + ")";
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    // The header alone gives the size, so an oversized picture is refused before any pixel memory
    // is taken; an empty refusal means the size is allowed.
    if (std::string refusal = pictureOverBudget(info.image_width, info.image_height); !refusal.empty()) {
        error = refusal;
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Makes every decoded pixel arrive as three bytes, which the packing loop below relies on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                         static_cast<int>(info.output_height));
    // A surface cairo cannot make comes back in an error state rather than null, so it still needs
    // destroying.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "JPEG picture too large to draw (" + std::to_string(info.output_width) + " x " +
                std::to_string(info.output_height) + " pixels)";
        jpeg_destroy_decompress(&info);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The row buffer comes from the decoder's own pool, so that an error mid-scan frees it too.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        auto* target = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(stride) * info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        const JSAMPLE* row = rows[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* pixel = row + std::size_t{3} * x;
            // Packs one pixel into cairo's 32-bit word: R 0x12, G 0x34, B 0x56 become 0xFF123456.
            // RGB24 ignores the top byte.
            target[x] = 0xFF000000u | (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Needed after writing pixels straight into the surface's memory, so cairo drops anything it
    // cached of it.
    cairo_surface_mark_dirty(surface);
    // The surface owns this heap copy and deletes it through the callback when the mime data is
    // released, so the caller's vector may go at once.
    auto* kept = new Bytes(bytes);
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, kept->data(), kept->size(),
                                [](void* p) { delete static_cast<Bytes*>(p); }, kept);
    return surface;
}

bool startsWith(const Bytes& bytes, std::initializer_list<std::uint8_t> head) {
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

}  // namespace

void PageImage::draw(cairo_t* cr, metafile::PageFonts& fonts) const {
    if (surface_) {
        cairo_set_source_surface(cr, surface_, 0, 0);
        cairo_paint(cr);
    } else {
        metafile::playMetafile(page_, cr, fonts);
    }
}

// Makes a new font set for each call, so faces are not shared as they are in the two-argument
// form.
void PageImage::draw(cairo_t* cr) const {
    metafile::PageFonts fonts;
    draw(cr, fonts);
}

std::shared_ptr<PageImage> loadPageImage(const std::filesystem::path& path, std::string& error) {
    // Opened at its end so that tellg gives the size; a failed tellg gives -1, which is caught
    // below.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // One read of the whole file: a page file is read for every page of a report.
    const std::streamoff size = file.tellg();
    Bytes bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (size < 0 || file.bad() || file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "cannot read " + path.string();
        return nullptr;
    }
    std::shared_ptr<PageImage> image = decodePageImage(std::move(bytes), error);
    if (!image) error = path.string() + ": " + error;
    return image;
}

std::shared_ptr<PageImage> decodePageImage(std::vector<std::uint8_t> bytes, std::string& error) {
    // Cleared first because fromImageSurface only fills error when it is empty; a message left
    // from an earlier call would otherwise stand.
    error.clear();
    if (startsWith(bytes, {0xD7, 0xCD, 0xC6, 0x9A})) return fromMetafile(std::move(bytes), error);
    if (startsWith(bytes, {0x89, 'P', 'N', 'G'})) {
        // When the header yields a size it is checked first; otherwise decoding goes ahead
        // unchecked.
        if (const auto size = pngDeclaredSize(bytes)) error = pictureOverBudget(size->first, size->second);
        if (!error.empty()) return nullptr;
        PngReader reader{&bytes};
        return fromImageSurface(cairo_image_surface_create_from_png_stream(readPng, &reader), error, "PNG");
    }
    if (startsWith(bytes, {0xFF, 0xD8})) return fromImageSurface(decodeJpeg(bytes, error), error, "JPEG");
    if (startsWith(bytes, {'B', 'M'})) return fromImageSurface(metafile::decodeBmpFile(bytes), error, "BMP");
    error = "not a page file or picture";
    return nullptr;
}

}  // namespace krv::pdf
