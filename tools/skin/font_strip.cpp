/*
 * Builds a bitmap-font strip in two passes. First the glyphs are composed from FreeType bitmaps,
 * shrunk where they exceed the line box, and measured together to find the common height. Then
 * each is gathered as coverage on its own tile, its cell is fixed, and the cells are painted side
 * by side under the marker row. The strip keeps the order of the glyph list. The faces in the
 * style are shared and get resized along the way.
 */
#include "tools/skin/font_strip.h"

#include <algorithm>
#include <climits>

#include "engine/core/symbols.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark::tools {

namespace {

// A glyph put together from its pieces, in pixels relative to the pen origin
// on the baseline.
struct ComposedGlyph {
    // Doubles as the pen position of the next piece while the glyph is being composed.
    int advance = 0;
    struct Piece {
        GlyphBitmap bitmap;
        int penX;
    };
    std::vector<Piece> pieces;
};

// Renders the code points of one glyph in a row, each starting where the advance of the one before
// ended. The face that the glyph needs must be set in the style. The size is rounded: 12 pixels at
// scale 1.3 is 15.6, so 16.
ComposedGlyph compose(char16_t code, const FontStripStyle& style, int pixels) {
    const GlyphArt art = glyphArt(code);
    FontFace& face = art.italic ? *style.italic : *style.text;
    face.setPixelSize(static_cast<int>(pixels * art.scale + 0.5));
    ComposedGlyph g;
    for (char32_t cp : art.codePoints) {
        GlyphBitmap bm = face.render(cp);
        const int advance = bm.advance;
        g.pieces.push_back({std::move(bm), g.advance});
        g.advance += advance;
    }
    // The face is shared, so it goes back to the style's size after a scaled or shrunken glyph.
    face.setPixelSize(style.pixels);
    return g;
}

// Rows above and below the baseline.
struct Extent {
    // Both start at 0 and grow by maximum, so an extent includes the baseline even for a glyph
    // that floats above it.
    int ascent = 0;
    int descent = 0;

    void include(const Extent& other) {
        ascent = std::max(ascent, other.ascent);
        descent = std::max(descent, other.descent);
    }
    bool within(const Extent& box) const { return ascent <= box.ascent && descent <= box.descent; }
};

// A piece with top 9 and 12 rows reaches 9 above the baseline and 3 below it.
Extent extentOf(const ComposedGlyph& g) {
    Extent e;
    for (const auto& piece : g.pieces)
        e.include(Extent{piece.bitmap.top, piece.bitmap.rows - piece.bitmap.top});
    return e;
}

// A glyph that reaches beyond the line box is drawn smaller until it fits,
// down to half its size.
ComposedGlyph composeWithin(char16_t code, const FontStripStyle& style, const Extent& box) {
    // At the lower limit the glyph is returned even if it still does not fit. From 12 pixels the
    // last size tried is 6, from 13 it is 7.
    ComposedGlyph g = compose(code, style, style.pixels);
    for (int pixels = style.pixels - 1; !extentOf(g).within(box) && 2 * pixels >= style.pixels;
         --pixels)
        g = compose(code, style, pixels);
    return g;
}

}  // namespace

// Maps a code of the glyph list to what is drawn for it. Codes without a case are drawn as the
// character of the same number, so a symbol whose code is not its Unicode value needs a case here.
GlyphArt glyphArt(char16_t code) {
    switch (code) {
        case sym::infinity:  // DejaVu's infinity is small beside its digits
            return {U"\u221e", false, 1.3};
        case sym::i:
            return {U"i", true};
        case sym::e:
            return {U"e", true};
        case sym::squared:
            return {U"\u00b2"};
        case sym::inverse:
            // Two code points, superscript minus and superscript one, which compose() joins into
            // one glyph.
            return {U"\u207b\u00b9"};
        case sym::pi:
            return {U"\u03c0"};
        case sym::exponentSign:
            return {U"E"};
        case sym::rootSign:
            return {U"\u221a"};
        case sym::arrow:
            return {U"\u2192"};
        case sym::degreeMark:
            return {U"\u00b0"};
        case sym::integralSign:
            return {U"\u222b"};
        case sym::summation:
            return {U"\u03a3"};
        case sym::lowerSigma:
            return {U"\u03c3"};
        case u'*':
            return {U"\u00d7"};
        case u'-':
            return {U"\u2212"};
        default:  // ASCII, and the other letters of names as their Latin-1 characters
            return {std::u32string(1, static_cast<char32_t>(code))};
    }
}

RgbImage renderFontStrip(const std::u16string& glyphs, const FontStripStyle& style,
                         std::u16string_view boxGlyphs) {
    // The box is measured at full size, before any shrinking, with the scale of each glyph
    // included.
    Extent box;
    for (char16_t code : boxGlyphs.empty() ? std::u16string_view(glyphs) : boxGlyphs)
        box.include(extentOf(compose(code, style, style.pixels)));
    std::vector<ComposedGlyph> composed;
    Extent all;
    for (char16_t code : glyphs) {
        // The strip's height comes from the glyphs as finally drawn, not from the box, so one that
        // could not shrink enough still has its rows.
        composed.push_back(composeWithin(code, style, box));
        all.include(extentOf(composed.back()));
    }
    const int ascent = all.ascent;
    const int descent = all.descent;
    const int height = ascent + descent;
    // On the 0..255 scale of the coverage: 0.3 gives 76.
    const int threshold = static_cast<int>(style.threshold * 255);

    // Each glyph's coverage on a canvas of its own, with the pen origin at
    // column `margin`.
    struct Tile {
        std::vector<int> coverage;  // height x width
        int width = 0;
        // The cell is half open: cellLeft belongs to it, cellRight is the column after it.
        int cellLeft = 0, cellRight = 0;  // tile columns
    };
    std::vector<Tile> tiles;
    int total = 1;  // a separator column first
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const ComposedGlyph& g = composed[i];
        // Room to the left for ink that starts before the pen origin; the width adds more on the
        // right for ink past the advance. An advance of 7 gives a tile of 39 columns.
        const int margin = 8;
        Tile t;
        t.width = g.advance + 2 * margin + 16;
        t.coverage.assign(static_cast<std::size_t>(height) * t.width, 0);
        for (const auto& piece : g.pieces) {
            const GlyphBitmap& bm = piece.bitmap;
            for (int y = 0; y < bm.rows; ++y) {
                for (int x = 0; x < bm.width; ++x) {
                    const int tx = margin + piece.penX + bm.left + x;
                    const int ty = ascent - bm.top + y;
                    if (tx < 0 || tx >= t.width || ty < 0 || ty >= height) continue;
                    int& c = t.coverage[static_cast<std::size_t>(ty) * t.width + tx];
                    // Pieces may overlap, so their coverage adds up, capped at full.
                    c = std::min(255, c + bm.coverage[static_cast<std::size_t>(y) * bm.width + x]);
                }
            }
        }
        int inkLeft = INT_MAX, inkRight = INT_MIN;
        for (int x = 0; x < t.width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (t.coverage[static_cast<std::size_t>(y) * t.width + x] >= threshold) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x + 1);
                }
            }
        }
        // The cell spans the advance (less the one-pixel letter spacing the
        // font adds) and always all of the ink.
        t.cellLeft = margin;
        // With an advance of 7 the cell is columns 8 to 13; ink in column 14 widens it by one. The
        // minimum of 1 keeps a cell for glyphs with hardly any advance.
        t.cellRight = margin + std::max(1, g.advance - 1);
        if (inkLeft != INT_MAX) {
            t.cellLeft = std::min(t.cellLeft, inkLeft);
            t.cellRight = std::max(t.cellRight, inkRight);
        }
        // The extra column is the black separator after the cell.
        total += t.cellRight - t.cellLeft + 1;
        tiles.push_back(std::move(t));
    }

    // One row more than the glyphs need, for the markers. The buffer starts black and the magenta
    // fill begins at row 1, so the separators in row 0 stay black.
    RgbImage out{total, height + 1, {}};
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    };
    for (int y = 1; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) put(x, y, 255, 0, 255);
    }
    // Starts after the first separator and moves on by the same amounts that were summed into
    // `total`, which keeps put() inside the image.
    int cursor = 1;
    for (const Tile& t : tiles) {
        for (int x = t.cellLeft; x < t.cellRight; ++x) {
            const int outX = cursor + x - t.cellLeft;
            put(outX, 0, 255, 255, 255);
            for (int y = 0; y < height; ++y) {
                const int c = t.coverage[static_cast<std::size_t>(y) * t.width + x];
                if (c < threshold) continue;
                // Strengthens the ink by a tenth: coverage 200 becomes 0.86 instead of 0.78, and
                // from 232 up it is full.
                const double a = std::min(1.0, c / 255.0 * 1.1);
                const Rgb colour = mix(style.background, style.ink, a);
                put(outX, y + 1, static_cast<std::uint8_t>(colour.r + 0.5),
                    static_cast<std::uint8_t>(colour.g + 0.5),
                    static_cast<std::uint8_t>(colour.b + 0.5));
            }
        }
        cursor += t.cellRight - t.cellLeft + 1;
    }
    return out;
}

}  // namespace vellmark::tools
