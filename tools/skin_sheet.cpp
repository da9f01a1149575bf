// skin-sheet: renders every image of the skin archive, both fonts and sample
// texts laid out by the text layout into one PNG, so the skin can be looked at.
//   skin-sheet [ARCHIVE] OUT.png
// ARCHIVE defaults to windows.vfs beside the program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/text/text_font.h"
#include "engine/core/symbols.h"
#include "platform/core/gfx/surface.h"
#include "platform/core/skin/archive.h"
#include "platform/core/skin/bitmap_font.h"
#include "platform/core/skin/glyph_list.h"
#include "platform/core/skin/image.h"
#include "platform/core/skin/skin_files.h"
#include "tools/skin/image_writer.h"

namespace vellmark::tools {
namespace {

// White lies behind the whole sheet; the light grey stands for the application's page and the
// image tiles.
constexpr Color kSheet{255, 255, 255};
constexpr Color kPage{231, 231, 231};
constexpr Color kFrame{200, 200, 200};
constexpr Color kCaret{0, 0, 0};

// Copies pixels as they are, magenta included.
const BlitOptions kOpaque = [] {
    BlitOptions o;
    o.colorKey = false;
    return o;
}();

// Widens byte by byte, which is right for ASCII names but would break up UTF-8 sequences.
std::u16string u16(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// One set of the skin, loaded: the pictures in the order of kSkinImages, and the two fonts apart
// from them. The image names are views and own no text. The fonts draw on whichever surface was
// set last, so functions that draw with them take the set as non-const.
struct SkinSetImages {
    SkinSet set;
    // Pixels per layout unit: 1 for the small set, 2 for the large one.
    int s;
    std::vector<std::pair<std::string_view, Surface>> images;
    TextFont font;
    TextFont blueFont;

    const Surface& image(std::string_view name) const {
        for (const auto& [n, surface] : images) {
            if (n == name) return surface;
        }
        // An unknown name yields a shared empty surface, so the returned reference stays valid
        // after the call.
        static const Surface none;
        return none;
    }
};

// Loads what it can and reports each failure, so that one bad file does not hide the rest of the
// skin. The result is false if anything failed.
bool loadSet(const SkinArchive& archive, SkinSet set, SkinSetImages& out) {
    out.set = set;
    out.s = set == SkinSet::Vga ? 2 : 1;
    bool ok = true;
    for (const SkinImageInfo& info : kSkinImages) {
        const std::u16string path = skinImagePath(info.name, set);
        // Entries with a frame count of 0 are the fonts, which load through loadSkinFont() instead
        // of as plain pictures.
        if (info.qvgaFrames == 0) {
            const bool blue = info.name == "bluefont";
            TextFont& font = blue ? out.blueFont : out.font;
            if (!loadSkinFont(font, archive, set,
                              blue ? SkinFontKind::Blue : SkinFontKind::Normal)) {
                std::fprintf(stderr, "skin-sheet: font %s does not load\n",
                             std::string(path.begin(), path.end()).c_str());
                ok = false;
            }
            continue;
        }
        Surface surface;
        if (!loadSurface(archive, path, surface)) {
            std::fprintf(stderr, "skin-sheet: %s does not load\n",
                         std::string(path.begin(), path.end()).c_str());
            ok = false;
        }
        // Added even after a failed load, so the entry keeps its place in the list.
        out.images.emplace_back(info.name, std::move(surface));
    }
    return ok;
}

// One frame of a multi-frame image, cut by `cut` pixels left and right.
void blitFrame(Surface& target, const Surface& image, int frames, int frame, int cut, int x,
               int y) {
    // For 3 frames in 126 columns, w is 42; frame 1 with a cut of 2 copies columns 44 to 81.
    const int w = image.width() / frames;
    target.blit(image, Rect{frame * w + cut, 0, (frame + 1) * w - cut, image.height()}, x, y);
}

// The portrait calculator screen drawn roughly as the application lays it out,
// to see the images and fonts together.
Surface mockScreen(SkinSetImages& set) {
    const int s = set.s;
    const bool vga = set.set == SkinSet::Vga;
    const int width = 240 * s;
    const int height = vga ? 588 : 294;
    Surface screen(width, height, toPixel(kPage));
    // Both fonts point at this local surface until they are reset at the end, so a new early
    // return would have to reset them too.
    set.font.setSurface(&screen);
    set.blueFont.setSurface(&screen);

    const Surface& header = set.image("header");
    const Surface& textbox = set.image("textbox");
    const Surface& key = set.image("button2");
    // The key picture has a different number of frames in each set, and the borders cut off each
    // frame differ as well.
    const int keyFrames = vga ? 2 : 3;
    const int cut = vga ? 4 : 2;
    const int keyWidth = key.width() / keyFrames - 2 * cut;
    const int keyHeight = key.height();
    // Less than the key's size, so neighbouring keys overlap by 6 columns and 1 row.
    const int pitchX = keyWidth - 6, pitchY = keyHeight - 1;
    const int x0 = 10, y0 = vga ? 168 : 82;

    // Input line, then the header with the answer and the lock.
    const int headerY = -s;
    // The header starts s rows above the screen, and the input line begins 3 * s rows before the
    // header ends. The header is blitted after the input text and so lies over that strip.
    const int inputY = headerY + header.height() - 3 * s;
    screen.blit(textbox, 0, inputY);
    const std::u16string input =
        u"sin(30)+" + std::u16string{sym::rootSign} + u"(2)" + sym::squared;
    const int textX = 4 * s, textY = inputY + 4 * s;
    set.font.drawLine(input, textX, textY);
    const LayoutBox inputBox{textX, textY, width, height};
    // The position after the last character. The box repeats the origin given to drawLine(), so
    // that the caret lines up with the text.
    const Rect caret = set.font.caretRect(input, inputBox, input.size());
    // The caret is s wide and an eighth shorter than the font: 14 rows for a height of 16.
    screen.fillRect(Rect{caret.left + 1, caret.top, caret.left + 1 + s,
                         caret.top + set.font.height() - set.font.height() / 8},
                    kCaret);
    screen.blit(header, 0, headerY);
    set.blueFont.drawLine(u"2.5", 72 * s, headerY + 16 * s + (vga ? 2 : 0));
    screen.blit(set.image("lock"), 8 * s, headerY + 11 * s);

    // Keypad, side panels, about and clear.
    const char16_t* labels[20] = {u"2nd", u"(", u")", u"",  u"7", u"8", u"9", u"/", u"4", u"5",
                                  u"6",   u"*", u"1", u"2", u"3", u"-", u"0", u".", u"x", u"+"};
    // Keys fill rows of four. Key 9, the "5" in the third row, is shown pressed: it takes frame 1,
    // and its label moves 2 * s right and down.
    for (int k = 0; k < 20; ++k) {
        const int kx = x0 + (k % 4) * pitchX, ky = y0 + (k / 4) * pitchY;
        const bool pressed = k == 9;
        blitFrame(screen, key, keyFrames, pressed ? 1 : 0, cut, kx, ky);
        const std::u16string label = labels[k];
        const int lx =
            kx + keyWidth / 2 - set.blueFont.stringWidth(label) / 2 + (pressed ? 2 * s : 0);
        const int ly =
            ky + keyHeight / 2 - set.blueFont.height() / 2 - (vga ? 1 : 0) + (pressed ? 2 * s : 0);
        set.blueFont.drawLine(label, lx, ly);
        if (k == 3) {  // backspace: an arrow of lines
            const int ax = kx + 25 * s, ay = ky + keyHeight / 2;
            const Color blue{36, 104, 214};
            // The shaft is s rows thick, while the two strokes of the head are single lines.
            for (int t = 0; t < s; ++t) screen.drawLine(ax, ay + t, ax + 12 * s, ay + t, blue);
            screen.drawLine(ax, ay, ax + 5 * s, ay - 5 * s, blue);
            screen.drawLine(ax, ay, ax + 5 * s, ay + 5 * s, blue);
        }
    }
    const Surface& about = set.image("about-button");
    const Surface& clear = set.image("clear-button");
    screen.blit(about, 0, height - about.height());
    screen.blit(clear, width - clear.width(), height - clear.height());
    const Surface& left = set.image("left-side");
    const Surface& right = set.image("right-side");
    // The panel picture would start 13 * s above the keys, but its first 4 * s rows are skipped.
    // This gives 73 for the small set and 150 for the large one.
    const int sideTop = y0 - 13 * s + 4 * s;
    const int sideBottom = height - about.height() + (vga ? 4 : 1);
    // The source starts 4 * s rows down to match sideTop, and is as tall as the gap down to
    // sideBottom, so the panel ends shortly after the about button begins.
    screen.blit(left, Rect{0, 4 * s, left.width(), 4 * s + sideBottom - sideTop}, 0, sideTop);
    screen.blit(right, Rect{0, 4 * s, right.width(), 4 * s + sideBottom - sideTop},
                width - right.width(), sideTop);

    // Memory slots over the bottom of the input line.
    const Surface& slot = set.image("coolblue");
    // The slots cover the last 6 * s rows of the input line, so they are drawn after it.
    const int slotY = inputY + textbox.height() - 6 * s;
    const char16_t* values[4] = {u"0.5", u"3.14", sym::text<sym::infinity>, u"-7"};
    for (int i = 0; i < 4; ++i) {
        // Starts at 15 or 18 and uses the step of the keys, so the four slots keep in line with
        // the four key columns.
        const int sx = 15 + 3 * (s - 1) + i * pitchX;
        screen.blit(slot, sx, slotY);
        const int tw = set.font.stringWidth(values[i]);
        set.font.drawLine(values[i], sx + slot.width() / 2 - tw / 2, slotY + 5);
    }
    // The screen is about to leave this function; without the reset the fonts would keep pointing
    // at a local that is gone.
    set.font.setSurface(nullptr);
    set.blueFont.setSurface(nullptr);
    return screen;
}

// Every image of a set on a grey tile with its name.
int drawImageList(Surface& sheet, TextFont& labelFont, const SkinSetImages& set, int x, int y,
                  int width) {
    // Tiles flow from left to right and break into rows. The result is the y below the last row,
    // where the caller goes on.
    int cx = x, rowHeight = 0;
    for (const auto& [name, image] : set.images) {
        const int labelWidth = labelFont.stringWidth(u16(name));
        // Wide enough for the picture or its name, whichever is longer, with 4 pixels on either
        // side.
        const int w = std::max(image.width(), labelWidth) + 8;
        const int h = image.height() + labelFont.height() + 12;
        // A new row starts below the tallest tile of the current one. With x = 10 and width = 500,
        // a tile must end by column 510.
        if (cx + w > x + width) cx = x, y += rowHeight + 6, rowHeight = 0;
        sheet.fillRect(Rect::fromSize(cx, y, w, h), kPage);
        sheet.drawRectOutline(Rect::fromSize(cx, y, w, h), kFrame);
        sheet.blit(image, cx + 4, y + 4);
        labelFont.drawLine(u16(name), cx + 4, y + image.height() + 8);
        cx += w + 6;
        rowHeight = std::max(rowHeight, h);
    }
    return y + rowHeight;
}

// The fonts' images and wrapped sample texts with a caret, on white.
Surface textSamples(SkinSetImages& set) {
    const int s = set.s;
    const int fontWidth =
        std::max(set.font.font().image().width(), set.blueFont.font().image().width());
    // At least a screen wide, and wider if a font image needs it.
    const int width = std::max(fontWidth + 8, 240 * s);
    const std::u16string specials = {
        sym::infinity, u' ', sym::i,        u' ', u'x',   sym::squared, u' ', u'x',
        sym::inverse,  u' ', sym::pi,       u' ', sym::e, u' ',         u'2', sym::exponentSign,
        u'5',          u' ', sym::rootSign, u'(', u'2',   u')',         u' ', u'x',
        sym::arrow,    u'0', u' ',          u'a', u'^',   u'b',         u' ', u'3',
        u'!',          u' ', u'1',          u',', u'5'};
    const std::u16string paragraph =
        u"tap a key to type. the answer shows at once, no equals key. [red]tags[/red] are "
        u"taken out, long lines wrap after the last space that fits: "
        u"x^2+2*x-sin(x)/(1+cos(x))\nand a line feed starts a new line.";
    // The height is reserved in advance: of the 15 normal lines, 1 is for the symbols and 7 for
    // the paragraph, and the rest is for the added glyphs and the gaps. Longer samples need a
    // larger count.
    Surface panel(width,
                  8 * s + set.font.font().image().height() + set.blueFont.font().image().height() +
                      15 * set.font.lineHeight() + 2 * set.blueFont.lineHeight(),
                  toPixel(Color{255, 255, 255}));
    int y = 4 * s;
    for (TextFont* font : {&set.font, &set.blueFont}) {
        // Drawn with kOpaque, so the magenta and the marker row of the strip can be inspected.
        panel.blit(font->font().image(), 4, y, kOpaque);
        y += font->font().image().height() + 4 * s;
    }
    set.font.setSurface(&panel);
    set.blueFont.setSurface(&panel);
    set.font.drawText(specials, 4 * s, y, 0);
    y += set.font.lineHeight() + 4 * s;
    // The paragraph wraps at the width of a screen less the tutorial's margin.
    const int paragraphRight = 240 * s - 12 * s;
    // The last argument is the distance from the panel's right edge to the wrap column. It is
    // derived from the panel's width, so the text wraps at 228 or 456 even when a font image makes
    // the panel wider.
    set.font.drawText(paragraph, 4 * s, y, panel.width() - paragraphRight);
    // The same left edge, top and wrap column as in the call above; otherwise the caret would be
    // computed for a different layout. Offset 25 lies inside the word "answer".
    const LayoutBox box{4 * s, y, paragraphRight, panel.height()};
    const Rect caret = set.font.caretRect(paragraph, box, 25);
    panel.fillRect(Rect{caret.left - 1, caret.top, caret.left - 1 + s,
                        caret.top + set.font.height() - set.font.height() / 8},
                   kCaret);
    // Marks the wrap column, so text running past it is easy to see.
    panel.drawLine(paragraphRight, y, paragraphRight, y + 6 * set.font.lineHeight(), kFrame);
    y += 7 * set.font.lineHeight();
    const std::u16string blueSample =
        u"3.141592654 sin( ) " +
        std::u16string{sym::infinity,     u' ', sym::i, u' ', sym::pi, u' ', sym::e, u' ', u'2',
                       sym::exponentSign, u'5'};
    set.blueFont.drawLine(blueSample, 4 * s, y);
    // The glyphs our fonts add to the original lists, wrapped like the paragraph.
    const std::u16string original = normalFontGlyphs();
    std::u16string added;
    // Relies on the widened list beginning with the original one: what follows that prefix is the
    // added part. The spaces give the layout places to wrap.
    for (char16_t c : widenedGlyphList(original).substr(original.size())) added += {c, u' '};
    y += set.blueFont.lineHeight() + 4 * s;
    set.font.drawText(added, 4 * s, y, panel.width() - paragraphRight);
    set.font.setSurface(nullptr);
    set.blueFont.setSurface(nullptr);
    return panel;
}

// A surface at twice its size, pixel for pixel.
Surface zoomed(const Surface& source) {
    Surface out(source.width() * 2, source.height() * 2);
    for (int y = 0; y < out.height(); ++y) {
        // Halving the target position repeats each source pixel in a 2 x 2 block: columns 0 and 1
        // both read column 0.
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, source.pixel(x / 2, y / 2));
    }
    return out;
}

// The outline runs one pixel outside the picture and hides none of it, so callers leave space
// around x and y.
void framed(Surface& sheet, const Surface& picture, int x, int y) {
    sheet.blit(picture, x, y, kOpaque);
    sheet.drawRectOutline(Rect::fromSize(x - 1, y - 1, picture.width() + 2, picture.height() + 2),
                          kFrame);
}

}  // namespace
}  // namespace vellmark::tools

// Returns 2 for wrong arguments, and 1 if the archive does not open, the PNG is not written or
// part of the skin did not load.
int main(int argc, char** argv) {
    using namespace vellmark;
    using namespace vellmark::tools;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: skin-sheet [ARCHIVE] OUT.png\n");
        return 2;
    }
    const std::string archiveName = argc == 3 ? argv[1] : kSkinArchiveName;
    // The output name is the last argument in both forms of the call.
    const std::string outName = argv[argc - 1];
    SkinArchive archive;
    if (!archive.open(archiveName)) {
        std::fprintf(stderr, "skin-sheet: cannot open %s\n", archiveName.c_str());
        return 1;
    }
    SkinSetImages qvga, vga;
    bool ok = loadSet(archive, SkinSet::Qvga, qvga);
    // loadSet() stands before `&& ok` on purpose: the other way round, a failure in the small set
    // would skip loading the large one.
    ok = loadSet(archive, SkinSet::Vga, vga) && ok;

    // A generous fixed height, cropped at the end once the real one is known.
    Surface sheet(1290, 4000, toPixel(kSheet));
    // The captions use the small set's own font. mockScreen() and textSamples() detach it when
    // they finish, so the sheet has to be set again before the next caption.
    TextFont& label = qvga.font;
    label.setSurface(&sheet);
    label.drawLine(u"small screens (bmp images), as drawn and twice the size", 10, 8);
    label.drawLine(u"large screens (png images under /vga/)", 790, 8);

    // The two portrait screens, the small one also at twice its size.
    const Surface small = mockScreen(qvga);
    const Surface large = mockScreen(vga);
    const int screensY = 30;
    // Three columns: 240 pixels wide at 10, then 480 wide at 280 and at 790, which fits the
    // sheet's 1290.
    framed(sheet, small, 10, screensY);
    framed(sheet, zoomed(small), 280, screensY);
    framed(sheet, large, 790, screensY);
    // The large screen's 588 rows equal the small one's 294 doubled, so this clears all three
    // pictures.
    int y = screensY + large.height() + 24;

    // Every image of both sets.
    label.setSurface(&sheet);
    label.drawLine(u"every image of the archive", 10, y);
    y += label.lineHeight() + 4;
    const int listY = y;
    y = drawImageList(sheet, label, qvga, 10, listY, 500);
    // Both lists start at listY side by side, so the next section begins below the longer one.
    y = std::max(y, drawImageList(sheet, label, vga, 530, listY, 750)) + 24;

    // Fonts and laid-out texts; the small set's also zoomed.
    label.setSurface(&sheet);
    label.drawLine(u"fonts and text layout", 10, y);
    y += label.lineHeight() + 4;
    Surface smallText = textSamples(qvga);
    framed(sheet, smallText, 10, y);
    y += smallText.height() + 20;
    framed(sheet, zoomed(smallText), 10, y);
    y += zoomed(smallText).height() + 20;
    const Surface largeText = textSamples(vga);
    framed(sheet, largeText, 10, y);
    const int bottom = y + largeText.height() + 10;

    // Limited to the sheet's height, because content that runs past it has no pixels to copy.
    Surface cropped(sheet.width(), std::min(bottom, sheet.height()), toPixel(kSheet));
    cropped.blit(sheet, 0, 0, kOpaque);
    if (!writePng(outName, toRgb(cropped))) {
        std::fprintf(stderr, "skin-sheet: cannot write %s\n", outName.c_str());
        return 1;
    }
    // The sheet is written even if images or fonts were missing; the exit code still reports it.
    return ok ? 0 : 1;
}
