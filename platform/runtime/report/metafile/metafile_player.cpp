/*
 * Plays one Windows metafile page onto a cairo context. A Player holds the device-context state
 * records change (selected font, pen, brush, colours, text alignment, current position, window),
 * the object table that create records fill and SelectObject and DeleteObject index, and the stack
 * that SaveDc and RestoreDc use. The page matrix maps page units to points, and the window's
 * origin and extent are stretched onto the page box on top of it. Texts are set through the
 * PageFonts glyph tables. Plain ones are gathered and drawn together, and are flushed before any
 * other drawing, font change or window change.
 */
#include "platform/runtime/report/metafile/metafile_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/report/metafile/dib_image.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace krv::metafile {

// The lookup ignores case: "ARIAL Narrow" becomes "arial narrow", which gives Liberation Sans
// Narrow. An unknown name is passed on unchanged and an empty one becomes Liberation Sans.
std::string substituteFace(std::string_view windowsFace) {
    std::string key;
    for (char c : windowsFace) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string, std::less<>> faces = {
        {"arial", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"courier", "Liberation Mono"},
    };
    auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    return windowsFace.empty() ? std::string("Liberation Sans") : std::string(windowsFace);
}

namespace {

// Stands for created objects the player does not use (palettes, regions, pattern brushes), so they
// still take a slot and later indices match.
struct OtherObject {};
using Object = std::variant<OtherObject, Font, Pen, Brush>;

Colour colourAt(std::span<const std::uint8_t> p, std::size_t at) {
    // A parameter list too short for the colour's three bytes gives the default Colour.
    if (at + 3 > p.size()) return {};
    return {p[at], p[at + 1], p[at + 2]};
}

// Word 0 is the height, word 2 the escapement and word 4 the weight; bytes 10 to 12 are the
// italic, underline and strike-out flags. The face name starts at byte 18 and ends at a NUL or
// after 32 bytes. A record shorter than 18 bytes keeps the default flags and face.
Font fontFrom(const MetafileRecord& r) {
    Font f;
    f.height = parameterWord(r, 0);
    f.escapement = parameterWord(r, 2);
    f.weight = parameterWord(r, 4);
    const auto& p = r.parameters;
    if (p.size() >= 18) {
        f.italic = p[10] != 0;
        f.underline = p[11] != 0;
        f.strikeOut = p[12] != 0;
        std::size_t end = 18;
        while (end < p.size() && p[end] != 0 && end < 18 + 32) ++end;
        f.face = windows1252::toUtf8(std::string_view(reinterpret_cast<const char*>(p.data()) + 18, end - 18));
    }
    return f;
}

// Copied whole by SaveDc and restored whole by RestoreDc, window included, so a restore can change
// the mapping as well.
struct DcState {
    std::optional<Font> font;
    Pen pen;
    Brush brush;
    Colour textColour;
    Colour backgroundColour{255, 255, 255};
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    std::uint16_t textAlign = 0;
    double x = 0;
    double y = 0;
    double windowX = 0;
    double windowY = 0;
    double windowWidth = 0;  // 0 until the page sets a window extent
    double windowHeight = 0;
};

// Every kind listed takes an object slot, so indices in later SelectObject and DeleteObject
// records line up.
bool isCreate(std::uint16_t function) {
    switch (function) {
        case Function::CreateFontIndirect:
        case Function::CreatePenIndirect:
        case Function::CreateBrushIndirect:
        case 0x00F7:  // palette
        case 0x01F9:  // pattern brush
        case 0x0142:  // device-independent pattern brush
        case 0x06FF:  // region
            return true;
        default:
            return false;
    }
}

class Player {
public:
    Player(const Metafile& page, cairo_t* cr, PageFonts& fonts) : page_(page), cr_(cr), fonts_(fonts) {
        state_.windowX = page.box.left;
        state_.windowY = page.box.top;
    }

    void play() {
        cairo_save(cr_);
        cairo_get_matrix(cr_, &pageMatrix_);
        // At 1440 units per inch the scale is 0.05, so 1440 units come out as 72 points.
        double scale = 72.0 / page_.unitsPerInch;
        cairo_matrix_scale(&pageMatrix_, scale, scale);
        applyWindow();
        for (const MetafileRecord& r : page_.records) playRecord(r);
        // Texts still gathered at the end would never be drawn without this flush.
        drawWaitingTexts();
        // The save and restore around the page leave the caller's matrix, font and source as they
        // were.
        cairo_restore(cr_);
    }

private:
    // The window is stretched onto the page box. With a box 8500 wide and a window extent of 850,
    // sx is 10, and the window origin is moved to the box's corner. An extent of 0 leaves that
    // axis at scale 1.
    void applyWindow() {
        drawWaitingTexts();  // they were placed in the window as it was
        cairo_matrix_t m = pageMatrix_;
        double width = page_.box.right - page_.box.left;
        double height = page_.box.bottom - page_.box.top;
        double sx = state_.windowWidth != 0 ? width / state_.windowWidth : 1.0;
        double sy = state_.windowHeight != 0 ? height / state_.windowHeight : 1.0;
        cairo_matrix_scale(&m, sx, sy);
        cairo_matrix_translate(&m, -state_.windowX, -state_.windowY);
        cairo_set_matrix(cr_, &m);
    }

    void playRecord(const MetafileRecord& r) {
        switch (r.function) {
            // These records store their coordinates in reverse, y before x. Rectangle likewise
            // stores bottom, right, top, left.
            case Function::SetWindowOrg:
                state_.windowY = parameterWord(r, 0);
                state_.windowX = parameterWord(r, 1);
                applyWindow();
                break;
            case Function::SetWindowExt:
                state_.windowHeight = parameterWord(r, 0);
                state_.windowWidth = parameterWord(r, 1);
                applyWindow();
                break;
            case Function::SetTextColor: state_.textColour = colourAt(r.parameters, 0); break;
            case Function::SetBkColor: state_.backgroundColour = colourAt(r.parameters, 0); break;
            case Function::SetBkMode:
                state_.backgroundMode = static_cast<BackgroundMode>(parameterWord(r, 0));
                break;
            case Function::SetTextAlign: state_.textAlign = static_cast<std::uint16_t>(parameterWord(r, 0)); break;
            case Function::SaveDc: saved_.push_back(state_); break;
            case Function::RestoreDc: restore(parameterWord(r, 0)); break;
            case Function::SelectObject: select(parameterWord(r, 0)); break;
            case Function::DeleteObject: {
                // Reading the slot as unsigned 16-bit makes a negative word large (-1 becomes
                // 65535), so it misses the table rather than indexing below it.
                auto slot = static_cast<std::size_t>(static_cast<std::uint16_t>(parameterWord(r, 0)));
                if (slot < objects_.size()) objects_[slot].reset();
                break;
            }
            case Function::MoveTo:
                state_.y = parameterWord(r, 0);
                state_.x = parameterWord(r, 1);
                break;
            case Function::LineTo: lineTo(parameterWord(r, 1), parameterWord(r, 0)); break;
            case Function::Rectangle:
                rectangle({parameterWord(r, 3), parameterWord(r, 2), parameterWord(r, 1), parameterWord(r, 0)});
                break;
            case Function::ExtTextOut: text(r); break;
            case Function::StretchDib: bitmap(r, 22, true); break;
            case Function::DibStretchBlt: bitmap(r, 20, false); break;
            default:
                if (isCreate(r.function)) create(r);
                break;
        }
    }

    // Pen style is the low 4 bits of word 0, width is word 1 and colour is at byte 6. A brush has
    // its style in word 0, colour at byte 2 and hatch in word 3.
    void create(const MetafileRecord& r) {
        Object object = OtherObject{};
        if (r.function == Function::CreateFontIndirect) {
            object = fontFrom(r);
        } else if (r.function == Function::CreatePenIndirect) {
            object = Pen{static_cast<PenStyle>(parameterWord(r, 0) & 0x0F), parameterWord(r, 1),
                         colourAt(r.parameters, 6)};
        } else if (r.function == Function::CreateBrushIndirect) {
            object = Brush{static_cast<BrushStyle>(parameterWord(r, 0)), colourAt(r.parameters, 2),
                           static_cast<std::uint16_t>(parameterWord(r, 3))};
        }
        // A slot freed by DeleteObject is reused before the table grows, so the index given to the
        // new object is the one later records refer to.
        auto free = std::find_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o.has_value(); });
        if (free != objects_.end()) {
            *free = std::move(object);
        } else {
            objects_.push_back(std::move(object));
        }
    }

    void select(int slot) {
        auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(slot));
        if (index >= objects_.size() || !objects_[index]) return;
        const Object& object = *objects_[index];
        if (auto* font = std::get_if<Font>(&object)) {
            state_.font = *font;
            // The font is only prepared when the next text needs it, so selecting fonts that are
            // never drawn costs nothing.
            fontDirty_ = true;
        }
        if (auto* pen = std::get_if<Pen>(&object)) state_.pen = *pen;
        if (auto* brush = std::get_if<Brush>(&object)) state_.brush = *brush;
    }

    void restore(int which) {
        if (saved_.empty()) return;
        // A negative argument pops that many saved states and anything else pops one. With 3 saved
        // and -2, the state becomes saved_[1] and one remains. Asking for more than are saved
        // stops at the oldest.
        std::size_t drop = which < 0 ? static_cast<std::size_t>(-which) : 1;
        drop = std::min(drop, saved_.size());
        state_ = saved_[saved_.size() - drop];
        saved_.resize(saved_.size() - drop);
        fontDirty_ = true;
        // The restored state may carry another window and font, so both are applied again.
        applyWindow();
    }

    void setColour(Colour c) { cairo_set_source_rgb(cr_, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

    bool preparePen() {
        const Pen& pen = state_.pen;
        if (pen.style == PenStyle::Null) return false;
        // A zero width means the thinnest line, half a point: 10 units at 1440 per inch.
        double width = pen.width > 0 ? pen.width : page_.unitsPerInch / 144.0;  // thinnest: half a point
        cairo_set_line_width(cr_, width);
        // Dash pieces are at least a hundredth of an inch. At 1440 units that is 14.4, so a dash
        // is 86.4 on and 28.8 off.
        double unit = std::max(width, page_.unitsPerInch / 100.0);
        std::vector<double> dashes;
        switch (pen.style) {
            case PenStyle::Dash: dashes = {6 * unit, 2 * unit}; break;
            case PenStyle::Dot: dashes = {unit, unit}; break;
            case PenStyle::DashDot: dashes = {6 * unit, 2 * unit, unit, 2 * unit}; break;
            case PenStyle::DashDotDot: dashes = {6 * unit, 2 * unit, unit, 2 * unit, unit, 2 * unit}; break;
            default: break;
        }
        // An empty dash list turns dashing off, which gives solid, and other unlisted styles, a
        // solid line.
        cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
        setColour(pen.colour);
        return true;
    }

    void lineTo(int x, int y) {
        drawWaitingTexts();
        if (preparePen()) {
            cairo_move_to(cr_, state_.x, state_.y);
            cairo_line_to(cr_, x, y);
            cairo_stroke(cr_);
        }
        // The current position moves even when a null pen draws nothing.
        state_.x = x;
        state_.y = y;
    }

    void rectangle(const Rect& r) {
        drawWaitingTexts();
        cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (state_.brush.style == BrushStyle::Solid) {
            setColour(state_.brush.colour);
            // fill_preserve keeps the path so the pen can stroke the same outline.
            cairo_fill_preserve(cr_);
        }
        if (preparePen()) {
            cairo_stroke(cr_);
        } else {
            // Without a pen the path is dropped, so it does not join the next thing drawn.
            cairo_new_path(cr_);
        }
    }

    // Sets the selected font on the context once, outside the per-text state.
    void prepareFont() {
        drawWaitingTexts();
        font_ = state_.font.value_or(Font{});
        cairo_set_font_face(cr_, fonts_.face(font_));
        // A negative height is the character height used as is. A zero height falls back to 10
        // points.
        size_ = std::abs(font_.height);
        if (size_ == 0) size_ = page_.unitsPerInch / 7.2;  // 10 points
        cairo_set_font_size(cr_, size_);
        cairo_font_extents(cr_, &extents_);
        if (font_.height > 0 && extents_.ascent + extents_.descent > 0) {
            // A positive height is the whole cell, so the size is scaled to make ascent plus
            // descent equal it. For example, size 200 whose extents total 230 becomes 200 × 200 /
            // 230 ≈ 173.9.
            size_ = size_ * size_ / (extents_.ascent + extents_.descent);  // a positive height is the cell height
            cairo_set_font_size(cr_, size_);
            cairo_font_extents(cr_, &extents_);
        }
        // The table belongs to PageFonts and is looked up for the scaled font now set, so it
        // matches this size.
        glyphs_ = &fonts_.glyphs(cairo_get_scaled_font(cr_));
        fontDirty_ = false;
    }

    void text(const MetafileRecord& r) {
        std::optional<PageText> found = textOf(r, state_.textAlign);
        // When textOf finds nothing to draw, the record is ignored.
        if (!found) return;
        const PageText& t = *found;
        if (fontDirty_) prepareFont();
        const Font& font = font_;
        const cairo_font_extents_t& fe = extents_;
        std::uint16_t horizontal = t.align & TextAlign::HorizontalMask;
        std::uint16_t vertical = t.align & TextAlign::VerticalMask;
        // The same glyphs give the text's extents and are what is shown.
        glyphs_->set(t.text, run_);
        const cairo_text_extents_t& te = run_.extents;
        const double width = te.x_advance;
        // With an advance of 300, right alignment starts the text at -300 and centre alignment at
        // -150.
        double x = horizontal == TextAlign::Right ? -width : horizontal == TextAlign::Center ? -width / 2 : 0;
        // Top alignment, the remaining case, puts the baseline one ascent below the reference
        // point; bottom alignment puts it one descent above.
        double baseline = vertical == TextAlign::Baseline ? 0 : vertical == TextAlign::Bottom ? -fe.descent : fe.ascent;
        // The clip is applied only when ink would cross it.
        const bool cut = (t.options & kTextClipped) != 0 && !inkInside(t, te, x, baseline);
        const bool plain = !cut && (t.options & kTextOpaque) == 0 && font.escapement == 0 && !font.underline &&
                           !font.strikeOut && state_.backgroundMode != BackgroundMode::Opaque;
        if (plain) {
            // Gathered texts share one colour, so a new colour draws those already waiting first.
            if (!(waitingColour_ == state_.textColour)) drawWaitingTexts();
            waitingColour_ = state_.textColour;
            // The run's glyphs are copied at their page position, so run_ can be reused for the
            // next text.
            waiting_.append(run_, t.x + x, t.y + baseline);
            return;
        }
        drawWaitingTexts();
        cairo_save(cr_);
        if (t.options & kTextOpaque) {
            cairo_rectangle(cr_, t.clip.left, t.clip.top, t.clip.right - t.clip.left, t.clip.bottom - t.clip.top);
            setColour(state_.backgroundColour);
            cairo_fill(cr_);
        }
        if (cut) {
            cairo_rectangle(cr_, t.clip.left, t.clip.top, t.clip.right - t.clip.left, t.clip.bottom - t.clip.top);
            cairo_clip(cr_);
        }
        cairo_translate(cr_, t.x, t.y);
        // Escapement is in tenths of a degree, and the angle is negated because y runs downward:
        // 900 turns the text a quarter turn counter-clockwise on the page.
        if (font.escapement != 0) cairo_rotate(cr_, -font.escapement * M_PI / 1800.0);
        if (state_.backgroundMode == BackgroundMode::Opaque) {
            // The opaque background covers the advance width from ascent to descent, not the ink
            // box.
            cairo_rectangle(cr_, x, baseline - fe.ascent, width, fe.ascent + fe.descent);
            setColour(state_.backgroundColour);
            cairo_fill(cr_);
        }
        setColour(state_.textColour);
        run_.moveBy(x, baseline);
        show(run_);
        const double size = size_;
        double stroke = std::max(size / 14.0, 1.0);
        // At size 140 the underline lies about 15.6 units below the baseline and is 10 thick; the
        // stroke never goes below 1 unit.
        if (font.underline) cairo_rectangle(cr_, x, baseline + size / 9.0, width, stroke);
        if (font.strikeOut) cairo_rectangle(cr_, x, baseline - size / 3.5, width, stroke);
        if (font.underline || font.strikeOut) cairo_fill(cr_);
        cairo_restore(cr_);
    }

    void show(const GlyphRun& run) {
        // A text that set no glyphs makes no call.
        if (run.glyphs.empty()) return;
        cairo_show_text_glyphs(cr_, run.utf8.data(), static_cast<int>(run.utf8.size()), run.glyphs.data(),
                               static_cast<int>(run.glyphs.size()), run.clusters.data(),
                               static_cast<int>(run.clusters.size()), cairo_text_cluster_flags_t{});
    }

    // Texts that need no clip, turn, background or lines wait while their font, colour and
    // window stay, and are drawn in one call: cairo spends far less on a call of many
    // glyphs than on a call for each text. Anything else drawn draws them first, so
    // what overlaps keeps its order.
    void drawWaitingTexts() {
        if (waiting_.glyphs.empty()) return;
        setColour(waitingColour_);
        show(waiting_);
        waiting_.clear();
    }

    // Whether everything the text draws (its glyphs, unrotated, without lines under or
    // through) lies inside its clip rectangle: the clip then cuts nothing and is left out,
    // which keeps a PDF page from carrying a clip path per text.
    bool inkInside(const PageText& t, const cairo_text_extents_t& te, double x, double baseline) const {
        if (font_.escapement != 0 || font_.underline || font_.strikeOut) return false;
        const double left = t.x + x + te.x_bearing;
        const double top = t.y + baseline + te.y_bearing;
        return left >= t.clip.left && top >= t.clip.top && left + te.width <= t.clip.right &&
               top + te.height <= t.clip.bottom;
    }

    // StretchDib carries an extra colour-use word, so its source height is word 3 and its header
    // 22 bytes, against word 2 and 20 bytes for DibStretchBlt. A record with no bytes after the
    // header is ignored.
    void bitmap(const MetafileRecord& r, std::size_t headerBytes, bool hasColourUse) {
        drawWaitingTexts();
        if (r.parameters.size() <= headerBytes) return;
        std::size_t first = hasColourUse ? 3 : 2;  // word index of the source height
        int sourceHeight = parameterWord(r, first);
        int sourceWidth = parameterWord(r, first + 1);
        int sourceY = parameterWord(r, first + 2);
        int sourceX = parameterWord(r, first + 3);
        int destHeight = parameterWord(r, first + 4);
        int destWidth = parameterWord(r, first + 5);
        int destY = parameterWord(r, first + 6);
        int destX = parameterWord(r, first + 7);
        cairo_surface_t* image = decodeDib(r.parameters.subspan(headerBytes));
        if (!image) return;
        // An image whose source or destination has a zero side is decoded but not drawn.
        if (sourceWidth != 0 && sourceHeight != 0 && destWidth != 0 && destHeight != 0) {
            cairo_save(cr_);
            cairo_rectangle(cr_, destX, destY, destWidth, destHeight);
            cairo_clip(cr_);
            cairo_translate(cr_, destX, destY);
            // A 100-wide source drawn into a 200-wide destination is scaled by 2. The negative
            // source offset puts the source's (sourceX, sourceY) at the destination corner, and
            // the clip keeps the rest out.
            cairo_scale(cr_, double(destWidth) / sourceWidth, double(destHeight) / sourceHeight);
            cairo_set_source_surface(cr_, image, -sourceX, -sourceY);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
        cairo_surface_destroy(image);
    }

    const Metafile& page_;
    cairo_t* cr_;
    cairo_matrix_t pageMatrix_{};
    DcState state_;
    std::vector<DcState> saved_;
    std::vector<std::optional<Object>> objects_;
    PageFonts& fonts_;
    GlyphTable* glyphs_ = nullptr;  // of the font prepared
    GlyphRun run_;                  // the text being drawn; its buffers serve every text
    GlyphRun waiting_;              // texts set but not drawn yet (drawWaitingTexts)
    Colour waitingColour_;
    bool fontDirty_ = true;
    Font font_;
    double size_ = 0;
    cairo_font_extents_t extents_{};
};

}  // namespace

// Each call plays one page with a fresh state. The PageFonts passed in can be shared across pages,
// so their faces and glyph tables are reused.
void playMetafile(const Metafile& page, cairo_t* cr, PageFonts& fonts) { Player(page, cr, fonts).play(); }

// Uses fonts that live only for this one page.
void playMetafile(const Metafile& page, cairo_t* cr) {
    PageFonts fonts;
    playMetafile(page, cr, fonts);
}

}  // namespace krv::metafile
