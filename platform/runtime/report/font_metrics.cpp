/*
 * Measures Windows-1252 text for report layout from per-face metrics that fontconfig locates and
 * FreeType reads once per face, bold flag and slant. Every public function goes through cache(),
 * which keeps each loaded face for the life of the program and remembers each thread's last font,
 * so runs of text skip the lock. Widths are sums of per-byte advances in font units, scaled to the
 * font's height, and wrapText breaks lines on those same units.
 */
#include "platform/runtime/report/font_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/runtime/core/windows1252.h"

namespace krv::report {
namespace {

// Metrics of one face, in font units; built once and never changed afterwards.
struct FaceMetrics {
    // Path of the matched font file; empty when fontconfig found none.
    std::string file;
    double unitsPerEm = 1000;
    double ascender = 800;
    double lineSpacing = 1150;
    // Advance of each Windows-1252 byte; stays zero for a byte the face has no glyph for, so such
    // bytes add no width.
    std::array<double, 256> advance{};
};

using FaceKey = std::tuple<std::string, bool, bool>;

class FaceCache {
public:
    const FaceMetrics& metrics(const metafile::Font& font) {
        // Reports print run after run of texts in one font: remember this thread's last one.
        thread_local struct {
            std::string face;
            bool bold = false;
            bool italic = false;
            const FaceMetrics* metrics = nullptr;
        } last;
        // Weights from 600 up count as bold, so at most two weights are cached per face and slant.
        bool bold = font.weight >= 600;
        // The stored pointer stays valid because faces_ only gains entries here, each held on the
        // heap.
        if (last.metrics && last.bold == bold && last.italic == font.italic && last.face == font.face)
            return *last.metrics;
        const FaceMetrics& found = lookUp(font.face, bold, font.italic);
        last = {font.face, bold, font.italic, &found};
        return found;
    }

private:
    const FaceMetrics& lookUp(const std::string& face, bool bold, bool italic) {
        FaceKey key{face, bold, italic};
        // The lock also covers the load, so two threads asking for a new face at once load it only
        // once, and library_ is only touched under it.
        std::lock_guard lock(mutex_);
        auto found = faces_.find(key);
        if (found != faces_.end()) return *found->second;
        auto made = load(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        return *faces_.emplace(key, std::move(made)).first->second;
    }

    std::unique_ptr<FaceMetrics> load(const std::string& face, bool bold, bool italic) {
        auto result = std::make_unique<FaceMetrics>();
        int index = 0;
        result->file = resolve(face, bold, italic, index);
        // No file, no FreeType library or an unreadable face all end in the half-em widths.
        if (result->file.empty()) return withFallbackWidths(std::move(result));
        if (!library_ && FT_Init_FreeType(&library_) != 0) return withFallbackWidths(std::move(result));
        FT_Face ftFace = nullptr;
        if (FT_New_Face(library_, result->file.c_str(), index, &ftFace) != 0)
            return withFallbackWidths(std::move(result));
        // A zero units-per-em would divide by zero in scaled(), so 1000 stands in for it.
        result->unitsPerEm = ftFace->units_per_EM ? ftFace->units_per_EM : 1000;
        result->ascender = ftFace->ascender;
        result->lineSpacing = ftFace->height;
        for (int byte = 0; byte < 256; ++byte) {
            // Bytes are turned into code points before the glyph lookup; FT_LOAD_NO_SCALE keeps
            // the advance in font units, the same units as unitsPerEm.
            FT_UInt glyph = FT_Get_Char_Index(ftFace, windows1252::codePoint(static_cast<unsigned char>(byte)));
            FT_Fixed advance = 0;
            if (glyph != 0 && FT_Get_Advance(ftFace, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
                result->advance[byte] = static_cast<double>(advance);
        }
        FT_Done_Face(ftFace);
        return result;
    }

    // Without any font file every character counts half an em, so layout still works.
    static std::unique_ptr<FaceMetrics> withFallbackWidths(std::unique_ptr<FaceMetrics> metrics) {
        // With the default 1000 units per em every byte counts 500 units, so a font 10 high gives
        // 5 per character.
        metrics->advance.fill(metrics->unitsPerEm / 2);
        return metrics;
    }

    static std::string resolve(const std::string& face, bool bold, bool italic, int& index) {
        if (!FcInit()) return {};
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Config and default substitutions complete the pattern before FcFontMatch compares it
        // with the installed fonts.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult outcome = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
        std::string file;
        if (match) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            // The index picks the face within a collection file; a file without one uses face 0.
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return file;
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<FaceKey, std::unique_ptr<FaceMetrics>> faces_;
};

FaceCache& cache() {
    static FaceCache instance;
    return instance;
}

double rawWidth(const FaceMetrics& metrics, std::string_view text) {
    double units = 0;
    for (unsigned char byte : text) units += metrics.advance[byte];
    return units;
}

// E.g. 500 units in a font 12 high with 1000 units per em: 500 * 12 / 1000 = 6.
int scaled(double units, const FaceMetrics& metrics, const metafile::Font& font) {
    return static_cast<int>(std::lround(units * font.height / metrics.unitsPerEm));
}

}  // namespace

int textWidth(const metafile::Font& font, std::string_view text1252) {
    const FaceMetrics& metrics = cache().metrics(font);
    return scaled(rawWidth(metrics, text1252), metrics, font);
}

int lineHeight(const metafile::Font& font) {
    const FaceMetrics& metrics = cache().metrics(font);
    return scaled(metrics.lineSpacing, metrics, font);
}

int ascent(const metafile::Font& font) {
    const FaceMetrics& metrics = cache().metrics(font);
    return scaled(metrics.ascender, metrics, font);
}

// E.g. height 30, width 500, measured 600: it starts at 30 * 500 / 600 = 25, never below
// smallestHeight, then drops one at a time while rounding still leaves it too wide; at
// smallestHeight it may still not fit, which the caller must check.
metafile::Font fittedFont(const metafile::Font& font, std::string_view text1252, int width, int smallestHeight) {
    metafile::Font fitted = font;
    const int wide = textWidth(font, text1252);
    if (wide <= width) return fitted;
    // Widths grow with the height; the metrics round, so step down to the first that fits.
    fitted.height = std::max(smallestHeight, static_cast<int>(static_cast<long long>(font.height) * width / wide));
    while (fitted.height > smallestHeight && textWidth(fitted, text1252) > width) --fitted.height;
    return fitted;
}

std::string fontFile(const metafile::Font& font) { return cache().metrics(font).file; }

std::vector<std::string> wrapText(const metafile::Font& font, std::string_view text, int width) {
    const FaceMetrics& metrics = cache().metrics(font);
    // The box width in font units, so the loop compares unscaled advances: width 100, height 10
    // and 1000 units per em give 10000. A zero height counts as 1.
    double limit = static_cast<double>(width) * metrics.unitsPerEm / (font.height > 0 ? font.height : 1);
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    // The <= admits a final empty paragraph, so an empty text, or one ending in a newline, yields
    // a trailing empty line.
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        // Fill each line greedily: break after the last blank that still fits, or inside
        // the word when no blank does.
        while (true) {
            std::size_t fit = 0;
            double used = 0;
            while (fit < paragraph.size() && used + metrics.advance[static_cast<unsigned char>(paragraph[fit])] <= limit)
                used += metrics.advance[static_cast<unsigned char>(paragraph[fit++])];
            if (fit >= paragraph.size()) {
                std::size_t end = paragraph.find_last_not_of(' ');
                lines.emplace_back(end == std::string_view::npos ? std::string_view{} : paragraph.substr(0, end + 1));
                break;
            }
            // The character just past the fit is included, so a blank right after the last fitting
            // character still breaks; with "ab cd" fitting four characters, cut is 2, the line is
            // "ab" and "cd" carries on.
            std::size_t cut = paragraph.substr(0, fit + 1).find_last_of(' ');
            std::size_t next;
            // A blank at position 0 is no break point; at least one character is always taken, so
            // the loop moves on even when none fits.
            if (cut == std::string_view::npos || cut == 0) {
                cut = fit == 0 ? 1 : fit;  // a word wider than the line, or no room at all
                next = cut;
            } else {
                next = cut + 1;
            }
            std::string_view head = paragraph.substr(0, cut);
            std::size_t end = head.find_last_not_of(' ');
            lines.emplace_back(end == std::string_view::npos ? std::string_view{} : head.substr(0, end + 1));
            paragraph.remove_prefix(next);
            // Blanks that open the next line are dropped, and a remainder of only blanks ends the
            // paragraph without an extra line.
            std::size_t lead = paragraph.find_first_not_of(' ');
            paragraph.remove_prefix(lead == std::string_view::npos ? paragraph.size() : lead);
            if (paragraph.empty()) break;
        }
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

}  // namespace krv::report
