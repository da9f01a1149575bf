#include "platform/core/skin/bitmap_font.h"

#include <vector>

#include "platform/core/skin/image.h"

namespace vellmark {

namespace {

constexpr Pixel kWhitePixel = toPixel(255, 255, 255);
// Stands in for genuine magenta ink when another colour is the key: one step
// off in blue, so it is drawn instead of skipped.
constexpr Pixel kNearMagentaPixel = kTransparentPixel - 1;

struct Span {
    int start = 0;
    int end = 0;  // one past the last column
};

// Runs of white pixels along the marker row.
std::vector<Span> markerRuns(const std::vector<bool>& marker) {
    std::vector<Span> runs;
    const int width = static_cast<int>(marker.size());
    for (int x = 0; x < width;) {
        if (!marker[x]) {
            ++x;
            continue;
        }
        Span run{x, x};
        while (run.end < width && marker[run.end]) ++run.end;
        runs.push_back(run);
        x = run.end;
    }
    return runs;
}

int firstColumn(const std::vector<bool>& flags, int from) {
    const int width = static_cast<int>(flags.size());
    for (int x = from; x < width; ++x) {
        if (flags[x]) return x;
    }
    return -1;
}

}  // namespace

void BitmapFont::clear() {
    image_ = Surface();
    glyphs_.fill(GlyphBox{});
    letterSpacing_ = 0;
    loaded_ = false;
}

bool BitmapFont::load(const SkinArchive& archive, std::u16string_view path,
                      std::u16string_view glyphs, Color colorKey, int letterSpacing) {
    Surface image;
    if (!loadSurface(archive, path, image)) {
        clear();
        return false;
    }
    return loadFromImage(image, glyphs, colorKey, letterSpacing);
}

bool BitmapFont::loadFromImage(const Surface& source, std::u16string_view glyphs, Color colorKey,
                               int letterSpacing) {
    clear();
    const int width = source.width();
    const int height = source.height();
    if (width < 1 || height < 2 || glyphs.empty()) return false;

    const Pixel key = toPixel(colorKey);
    std::vector<bool> ink(width, false);
    std::vector<bool> marker(width, false);
    for (int x = 0; x < width; ++x) {
        marker[x] = source.pixel(x, 0) == kWhitePixel;
        for (int y = 1; y < height && !ink[x]; ++y) ink[x] = source.pixel(x, y) != key;
    }

    // One box per glyph of the list, left to right.
    std::vector<Span> boxes;
    int pos = 0;
    auto boxFrom = [&](int start) {
        Span box{start, start + 1};
        while (box.end < width && (ink[box.end] || marker[box.end])) ++box.end;
        return box;
    };
    for (char16_t c : glyphs) {
        const int start = firstColumn(c == u' ' ? marker : ink, pos);
        if (start < 0) break;
        boxes.push_back(boxFrom(start));
        pos = boxes.back().end;
    }
    // Ink beyond the last listed glyph is a box too: the image holds more
    // glyphs than the list names.
    std::size_t found = boxes.size();
    for (int start = firstColumn(ink, pos); start >= 0; start = firstColumn(ink, pos)) {
        ++found;
        pos = boxFrom(start).end;
    }

    // Every listed glyph needs a box of its own: when one is not found (a
    // space without a white cell after the glyph before it), ink further on
    // cannot stand in for it.
    const std::vector<Span> cells = markerRuns(marker);
    if (boxes.size() != glyphs.size() || found != boxes.size() || cells.size() != glyphs.size())
        return false;

    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] > 255) continue;
        GlyphBox& g = glyphs_[glyphs[i]];
        if (g.present) continue;  // the first glyph of a code wins
        g.present = true;
        g.x = boxes[i].start;
        g.width = boxes[i].end - boxes[i].start;
        g.leftBearing = boxes[i].start - cells[i].start;
        g.rightBearing = cells[i].end - boxes[i].end;
    }

    // Keep the image with magenta as the key, the transparent colour of blits.
    image_ = source;
    if (key != kTransparentPixel) {
        for (int y = 0; y < height; ++y) {
            Pixel* row = image_.row(y);
            for (int x = 0; x < width; ++x) {
                if (row[x] == kTransparentPixel) row[x] = kNearMagentaPixel;
                if (row[x] == key) row[x] = kTransparentPixel;
            }
        }
    }
    letterSpacing_ = letterSpacing;
    loaded_ = true;
    return true;
}

const GlyphBox* BitmapFont::glyph(char16_t c) const {
    if (c > 255 || !glyphs_[c].present) return nullptr;
    return &glyphs_[c];
}

int BitmapFont::charWidth(char16_t c) const {
    const GlyphBox* g = glyph(c);
    return g ? g->width : 0;
}

int BitmapFont::pairSpacing(char16_t first, char16_t second) const {
    const GlyphBox* a = glyph(first);
    const GlyphBox* b = glyph(second);
    return (a ? a->rightBearing : 0) + letterSpacing_ + (b ? b->leftBearing : 0);
}

int BitmapFont::advanceWidth(char16_t c) const {
    const GlyphBox* g = glyph(c);
    if (!g) return letterSpacing_;
    return g->leftBearing + g->width + g->rightBearing + letterSpacing_;
}

int BitmapFont::stringWidth(std::u16string_view text) const {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += charWidth(text[i]);
        if (i + 1 < text.size()) width += pairSpacing(text[i], text[i + 1]);
    }
    return width;
}

void BitmapFont::drawChar(Surface& target, int x, int y, char16_t c,
                          std::optional<Color> color) const {
    const GlyphBox* g = glyph(c);
    if (!g || g->width <= 0) return;
    BlitOptions options;
    options.colorKey = true;
    options.paint = color;
    target.blit(image_, Rect{g->x, 1, g->x + g->width, image_.height()}, x, y, options);
}

int BitmapFont::drawString(Surface& target, int x, int y, std::u16string_view text,
                           std::optional<Color> color) const {
    const int start = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        drawChar(target, x, y, text[i], color);
        x += charWidth(text[i]);
        if (i + 1 < text.size()) x += pairSpacing(text[i], text[i + 1]);
    }
    return x - start;
}

}  // namespace vellmark
