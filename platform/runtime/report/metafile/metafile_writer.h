// Writes one report page as a Windows metafile with the placeable header.
// Coordinates are logical units of a thousandth of an inch, origin at the top
// left of the page, y growing downwards. Texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/metafile/metafile_types.h"

namespace krv::metafile {

class MetafileWriter {
public:
    MetafileWriter();

    // Starts a page. The paper size is given as printed in portrait; a landscape
    // page swaps width and height. Discards anything written before.
    void beginPage(int paperWidth, int paperHeight, Orientation orientation = Orientation::Portrait);

    int pageWidth() const { return width_; }
    int pageHeight() const { return height_; }

    // Object records. Each create returns the object's slot; the slot is free again
    // after deleteObject and the next create reuses the lowest free slot.
    int createFont(const Font& font);
    int createPen(const Pen& pen);
    int createBrush(const Brush& brush);
    void selectObject(int slot);
    void deleteObject(int slot);

    // Convenience for the report engine: creates and selects the object, then
    // deletes the one it replaces. useFont also sets the text colour.
    void useFont(const Font& font);
    void usePen(const Pen& pen);
    void useBrush(const Brush& brush);

    // State records.
    void setTextColour(Colour colour);
    void setBackgroundColour(Colour colour);
    void setBackgroundMode(BackgroundMode mode);
    void setTextAlign(std::uint16_t align);  // TextAlign flags

    // Drawing records.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void line(int x1, int y1, int x2, int y2);  // moveTo + lineTo
    void rectangle(const Rect& rect);           // outlined with the pen, filled with the brush

    // One EXTTEXTOUT record holding the whole text at the reference point (x, y)
    // interpreted with the current text alignment. With a clip rectangle the text
    // is clipped to it (options 4); without, options are 0.
    void textOut(int x, int y, std::string_view text1252);
    void textOut(int x, int y, std::string_view text1252, const Rect& clip);

    // A device-independent bitmap stretched into dest. rgba holds width*height
    // pixels, four bytes each (red, green, blue, alpha), rows top to bottom;
    // transparency is blended onto white. Returns false, writing nothing, when
    // the pixels do not match the size.
    bool bitmap(const Rect& dest, int pixelWidth, int pixelHeight, std::span<const std::uint8_t> rgba);

    // Ends the page: adds the end record and returns the complete file.
    std::vector<std::uint8_t> finish();
    // Ends the page and writes it to path (a temporary name in the same folder,
    // renamed on success). Returns false with a message in error on failure.
    bool finishToFile(const std::filesystem::path& path, std::string& error);

private:
    void record(std::uint16_t function, std::span<const std::uint8_t> parameters);
    void record(std::uint16_t function, std::initializer_list<std::int32_t> words);
    int allocateSlot();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> records_;
    std::uint32_t maxRecordWords_ = 0;
    std::vector<bool> slots_;
    int currentFont_ = -1;
    int currentPen_ = -1;
    int currentBrush_ = -1;
};

}  // namespace krv::metafile
