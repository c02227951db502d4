/*
 * Builds one page's records in records_ as each call is made; finish puts the placeable header and
 * the metafile header in front and the end record after. beginPage resets the buffer and the
 * object slots and writes the mapping records, so every page starts with a logical window sized to
 * the page. Fonts, pens and brushes occupy slots in slots_, and the lowest free slot is reused.
 * The use* helpers create the new object, select it, and only then delete the one it replaces.
 * maxRecordWords_ tracks the largest record for the header.
 */
#include "platform/runtime/report/metafile/metafile_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/runtime/report/metafile/file_output.h"
#include "platform/runtime/report/metafile/little_endian.h"

namespace krv::metafile {

namespace {

constexpr std::uint16_t kAnisotropic = 8;
// The raster operation stored at the start of each StretchDib record.
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
// Face names take a fixed 32-byte field. At most 31 bytes of the name are kept, so a zero byte
// always ends it.
constexpr std::size_t kFaceNameBytes = 32;

// Packs red into the low byte, green into the next and blue into the third. Example: {0x12, 0x34,
// 0x56} gives 0x563412.
std::uint32_t colourRef(Colour c) {
    return c.red | (c.green << 8) | (static_cast<std::uint32_t>(c.blue) << 16);
}

}  // namespace

// Starts with an 8.5 by 11 inch portrait page in thousandths of an inch, so the writer works
// without an explicit beginPage.
MetafileWriter::MetafileWriter() { beginPage(8500, 11000); }

void MetafileWriter::beginPage(int paperWidth, int paperHeight, Orientation orientation) {
    width_ = paperWidth;
    height_ = paperHeight;
    // Example: beginPage(8500, 11000, Landscape) gives a page 11000 wide and 8500 high.
    if (orientation == Orientation::Landscape) std::swap(width_, height_);
    records_.clear();
    // Three words is the size of the end record that finish appends, so the maximum starts there.
    maxRecordWords_ = 3;
    slots_.clear();
    // -1 means no object of that kind is selected, so the first use* call has nothing to delete.
    currentFont_ = currentPen_ = currentBrush_ = -1;
    record(Function::SetMapMode, {kAnisotropic});
    record(Function::SetWindowOrg, {0, 0});
    // Parameters go y before x, here the extent's height and then its width, as in every
    // coordinate record this writer makes.
    record(Function::SetWindowExt, {height_, width_});
}

void MetafileWriter::record(std::uint16_t function, std::span<const std::uint8_t> parameters) {
    const bool odd = parameters.size() % 2 != 0;  // padded to whole words
    // The size in words counts the 3-word prefix plus the parameters rounded up to whole words.
    // Example: 5 parameter bytes give 3 + 3 = 6 words, which is 12 bytes including one zero pad
    // byte.
    std::uint32_t words = static_cast<std::uint32_t>(3 + (parameters.size() + 1) / 2);
    put32(records_, words);
    put16(records_, function);
    records_.insert(records_.end(), parameters.begin(), parameters.end());
    if (odd) records_.push_back(0);
    maxRecordWords_ = std::max(maxRecordWords_, words);
}

void MetafileWriter::record(std::uint16_t function, std::initializer_list<std::int32_t> words) {
    std::vector<std::uint8_t> parameters;
    for (std::int32_t word : words) put16(parameters, static_cast<std::uint32_t>(word));
    record(function, parameters);
}

int MetafileWriter::allocateSlot() {
    // Takes the lowest free slot, so deleted slots are reused before the table grows; the table's
    // size later becomes the object count in the header.
    auto free = std::find(slots_.begin(), slots_.end(), false);
    if (free != slots_.end()) {
        *free = true;
        return static_cast<int>(free - slots_.begin());
    }
    slots_.push_back(true);
    return static_cast<int>(slots_.size() - 1);
}

int MetafileWriter::createFont(const Font& font) {
    std::vector<std::uint8_t> p;
    // The height is stored negated, which asks for the character (em) height rather than the cell
    // height, as Font::height is defined.
    put16(p, static_cast<std::uint32_t>(-font.height));
    put16(p, 0);  // width: chosen by the face
    // The escapement goes into both the escapement word and the orientation word.
    put16(p, static_cast<std::uint32_t>(font.escapement));
    put16(p, static_cast<std::uint32_t>(font.escapement));
    put16(p, static_cast<std::uint32_t>(font.weight));
    p.push_back(font.italic ? 1 : 0);
    p.push_back(font.underline ? 1 : 0);
    p.push_back(font.strikeOut ? 1 : 0);
    p.push_back(0);  // ANSI character set
    p.push_back(0);  // output precision
    p.push_back(0);  // clip precision
    p.push_back(0);  // quality
    p.push_back(0);  // pitch and family
    std::string face = font.face.substr(0, kFaceNameBytes - 1);
    p.insert(p.end(), face.begin(), face.end());
    // Pads the name with zeros to exactly 32 bytes. Example: "Arial" is followed by 27 zero bytes.
    p.resize(p.size() + kFaceNameBytes - face.size(), 0);
    record(Function::CreateFontIndirect, p);
    return allocateSlot();
}

int MetafileWriter::createPen(const Pen& pen) {
    std::vector<std::uint8_t> p;
    put16(p, static_cast<std::uint16_t>(pen.style));
    // The width is followed by a zero word before the colour.
    put16(p, static_cast<std::uint32_t>(pen.width));
    put16(p, 0);
    put32(p, colourRef(pen.colour));
    record(Function::CreatePenIndirect, p);
    return allocateSlot();
}

int MetafileWriter::createBrush(const Brush& brush) {
    std::vector<std::uint8_t> p;
    put16(p, static_cast<std::uint16_t>(brush.style));
    put32(p, colourRef(brush.colour));
    put16(p, brush.hatch);
    record(Function::CreateBrushIndirect, p);
    return allocateSlot();
}

void MetafileWriter::selectObject(int slot) { record(Function::SelectObject, {slot}); }

void MetafileWriter::deleteObject(int slot) {
    record(Function::DeleteObject, {slot});
    // A slot out of range is still recorded but leaves the slot table unchanged.
    if (slot >= 0 && slot < static_cast<int>(slots_.size())) slots_[slot] = false;
}

namespace {

// Creating before deleting means the new object cannot take the slot the old one still holds.
// Selecting before deleting means the deleted object is never the selected one. The freed slot
// then serves the next create.
template <typename Create>
void replaceSelected(MetafileWriter& writer, int& current, Create create) {
    int slot = create();
    writer.selectObject(slot);
    if (current >= 0) writer.deleteObject(current);
    current = slot;
}

}  // namespace

void MetafileWriter::useFont(const Font& font) {
    replaceSelected(*this, currentFont_, [&] { return createFont(font); });
    // The text colour is set with the font because the font record carries no colour.
    setTextColour(font.colour);
}

void MetafileWriter::usePen(const Pen& pen) {
    replaceSelected(*this, currentPen_, [&] { return createPen(pen); });
}

void MetafileWriter::useBrush(const Brush& brush) {
    replaceSelected(*this, currentBrush_, [&] { return createBrush(brush); });
}

void MetafileWriter::setTextColour(Colour colour) {
    std::uint32_t ref = colourRef(colour);
    // The 32-bit colour reference is written as two words, low word first. Example: 0x563412
    // becomes 0x3412 and then 0x0056.
    record(Function::SetTextColor, {static_cast<std::int32_t>(ref & 0xFFFF), static_cast<std::int32_t>(ref >> 16)});
}

void MetafileWriter::setBackgroundColour(Colour colour) {
    std::uint32_t ref = colourRef(colour);
    record(Function::SetBkColor, {static_cast<std::int32_t>(ref & 0xFFFF), static_cast<std::int32_t>(ref >> 16)});
}

void MetafileWriter::setBackgroundMode(BackgroundMode mode) {
    // The mode is followed by a zero word.
    record(Function::SetBkMode, {static_cast<std::int32_t>(mode), 0});
}

void MetafileWriter::setTextAlign(std::uint16_t align) { record(Function::SetTextAlign, {align, 0}); }

// Coordinates are written y first.
void MetafileWriter::moveTo(int x, int y) { record(Function::MoveTo, {y, x}); }

void MetafileWriter::lineTo(int x, int y) { record(Function::LineTo, {y, x}); }

void MetafileWriter::line(int x1, int y1, int x2, int y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
}

void MetafileWriter::rectangle(const Rect& r) {
    // The corners are written in reverse order: bottom, right, top, left.
    record(Function::Rectangle, {r.bottom, r.right, r.top, r.left});
}

namespace {

// Lays out y, x, byte count and options, then four clip words only when clip is set, then the text
// bytes. An odd-length text gets its pad byte from record. Example: "Hi" unclipped gives 8 + 2 =
// 10 bytes.
std::vector<std::uint8_t> textParameters(int x, int y, std::string_view text, const Rect* clip) {
    std::vector<std::uint8_t> p;
    p.reserve(16 + text.size());
    put16(p, static_cast<std::uint32_t>(y));
    put16(p, static_cast<std::uint32_t>(x));
    put16(p, static_cast<std::uint32_t>(text.size()));
    put16(p, clip ? kTextClipped : 0);
    if (clip) {
        for (int v : {clip->left, clip->top, clip->right, clip->bottom}) put16(p, static_cast<std::uint32_t>(v));
    }
    p.insert(p.end(), text.begin(), text.end());
    return p;
}

}  // namespace

void MetafileWriter::textOut(int x, int y, std::string_view text1252) {
    record(Function::ExtTextOut, textParameters(x, y, text1252, nullptr));
}

void MetafileWriter::textOut(int x, int y, std::string_view text1252, const Rect& clip) {
    record(Function::ExtTextOut, textParameters(x, y, text1252, &clip));
}

bool MetafileWriter::bitmap(const Rect& dest, int pixelWidth, int pixelHeight,
                            std::span<const std::uint8_t> rgba) {
    // Rejects empty sizes and buffers that are not exactly four bytes per pixel. Example: 2 by 3
    // pixels need 24 bytes.
    if (pixelWidth <= 0 || pixelHeight <= 0 ||
        rgba.size() != static_cast<std::size_t>(pixelWidth) * pixelHeight * 4) {
        return false;
    }
    std::vector<std::uint8_t> p;
    put32(p, kSourceCopy);
    put16(p, 0);  // colours are RGB values
    // Source height and width, source origin 0,0, then destination height, width, top and left, in
    // that order.
    for (int v : {pixelHeight, pixelWidth, 0, 0, dest.bottom - dest.top, dest.right - dest.left, dest.top, dest.left}) {
        put16(p, static_cast<std::uint32_t>(v));
    }
    // Rows of 3-byte pixels are padded to a multiple of four bytes. Example: 5 pixels take 15
    // bytes and are stored as 16.
    std::size_t stride = (static_cast<std::size_t>(pixelWidth) * 3 + 3) & ~std::size_t{3};
    // A 40-byte info header follows: its size, the width, a positive height, one plane, 24 bits
    // per pixel, no compression, the image size, the resolution and two zero colour counts.
    put32(p, 40);
    put32(p, static_cast<std::uint32_t>(pixelWidth));
    put32(p, static_cast<std::uint32_t>(pixelHeight));  // rows bottom to top
    put16(p, 1);
    put16(p, 24);
    put32(p, 0);
    put32(p, static_cast<std::uint32_t>(stride * pixelHeight));
    put32(p, 3937);  // 100 pixels per inch
    put32(p, 3937);
    put32(p, 0);
    put32(p, 0);
    // The positive height means rows are stored bottom to top, so the input's last row is written
    // first.
    for (int row = pixelHeight - 1; row >= 0; --row) {
        std::size_t start = p.size();
        for (int col = 0; col < pixelWidth; ++col) {
            const std::uint8_t* px = &rgba[(static_cast<std::size_t>(row) * pixelWidth + col) * 4];
            // Blends onto white by alpha. Example: alpha 0 gives 255, alpha 255 keeps c, and alpha
            // 128 on c = 0 gives 32385 / 255 = 127.
            auto blend = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * px[3] + 255 * (255 - px[3])) / 255); };
            // Pixels are stored blue, green, red.
            p.push_back(blend(px[2]));
            p.push_back(blend(px[1]));
            p.push_back(blend(px[0]));
        }
        // Zero-fills the rest of the row up to the stride.
        p.resize(start + stride, 0);
    }
    record(Function::StretchDib, p);
    return true;
}

std::vector<std::uint8_t> MetafileWriter::finish() {
    std::vector<std::uint8_t> out;
    // The size is the 22-byte placeable header, the 18-byte metafile header, the records and the
    // 6-byte end record.
    out.reserve(22 + 18 + records_.size() + 6);
    put32(out, kPlaceableKey);
    put16(out, 0);
    for (int v : {0, 0, width_, height_}) put16(out, static_cast<std::uint32_t>(v));
    put16(out, kUnitsPerInch);
    put32(out, 0);
    std::uint16_t checksum = 0;
    // The checksum is the XOR of the ten words written so far, the same value parseMetafile
    // checks.
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= get16(out, i);
    put16(out, checksum);

    // The whole file size in words, not counting the placeable header. records_ always holds whole
    // words because record pads each one.
    std::uint32_t fileWords = static_cast<std::uint32_t>((18 + records_.size() + 6) / 2);
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, fileWords);
    // The object count is the slot table's size, which is the most slots in use at once on this
    // page.
    put16(out, static_cast<std::uint32_t>(slots_.size()));
    put32(out, maxRecordWords_);
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    // The end record is three words: its size, function End and no parameters.
    put32(out, 3);
    put16(out, Function::End);
    return out;
}

bool MetafileWriter::finishToFile(const std::filesystem::path& path, std::string& error) {
    return writeFileAtomically(path, finish(), error);
}

}  // namespace krv::metafile
