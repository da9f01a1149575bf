// skin-gen: draws the calculator's skin — every image of both sets and the two
// bitmap fonts — into a folder, ready for vfs-pack; or the program's icon.
//   skin-gen FONT_FOLDER OUT_FOLDER
//   skin-gen --icon FONT_FOLDER SIZE OUT.png
// FONT_FOLDER holds the DejaVu fonts. Small-screen images are BMP files at the
// top of OUT_FOLDER, large-screen ones PNG files in OUT_FOLDER/vga. The icon
// is a SIZE x SIZE PNG with transparency, for the desktop's menus.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/core/skin/glyph_list.h"
#include "platform/core/skin/skin_files.h"
#include "tools/skin/archive_writer.h"
#include "tools/skin/canvas.h"
#include "tools/skin/font_strip.h"
#include "tools/skin/freetype_text.h"
#include "tools/skin/image_writer.h"

namespace vellmark::tools {
namespace {

namespace fs = std::filesystem;

// The palette: light surfaces, one blue accent, near-black text.
const Rgb kPage{231, 231, 231};
const Rgb kWhite{255, 255, 255};
const Rgb kPanelTop{255, 255, 255};
const Rgb kPanelBottom{239, 243, 249};
const Rgb kHairline{196, 204, 218};
const Rgb kAccent{36, 104, 214};
const Rgb kAccentLight{224, 235, 251};
const Rgb kAccentMid{160, 190, 236};
const Rgb kInk{32, 34, 40};
const Rgb kMutedInk{120, 130, 148};
const Rgb kDanger{206, 62, 52};
const Rgb kShadow{0, 0, 0};

// Sizes of one image set. s is the screen scale (1 small, 2 large).
struct SetSpec {
    SkinSet set;
    int s;
    int screenWidth;
    int keyWidth, keyHeight;  // one frame of the key image
    int keyMarginX, keyMarginTop, keyMarginBottom;
    int keyFrames;
    int slotWidth, slotHeight;
    int sideWidthLeft, sideWidthRight, sideHeight;
    int fontPixels;
};

const SetSpec kQvga{SkinSet::Qvga, 1, 240, 63, 36, 6, 1, 2, 3, 50, 24, 10, 12, 230, 12};
const SetSpec kVga{SkinSet::Vga, 2, 480, 127, 70, 9, 2, 3, 2, 108, 44, 10, 12, 460, 24};

struct Faces {
    FontFace sans, sansBold, serif, serifItalic, serifBoldItalic;

    bool open(const std::string& folder) {
        return sans.open(folder + "/DejaVuSans.ttf") &&
               sansBold.open(folder + "/DejaVuSans-Bold.ttf") &&
               serif.open(folder + "/DejaVuSerif.ttf") &&
               serifItalic.open(folder + "/DejaVuSerif-Italic.ttf") &&
               serifBoldItalic.open(folder + "/DejaVuSerif-BoldItalic.ttf");
    }
};

// A picture and the colour it is seen on (anti-aliased edges blend into it).
struct Picture {
    Canvas canvas;
    Rgb seenOn;
};

// Text centred in a box, by its advance width and the face's digit height.
void centredText(Canvas& c, const FontFace& face, const std::u32string& text, double cx, double cy,
                 Rgb colour) {
    const GlyphBitmap digit = face.render(U'0');
    const int width = face.textWidth(text);
    c.text(face, text, static_cast<int>(cx - width / 2.0 + 0.5),
           static_cast<int>(cy + digit.top / 2.0 + 0.5), colour);
}

// Header behind the answer line: a white band over the full width with a
// hairline below. Its first 60·s pixels toggle the slot lock: a small tile
// there holds the lock, with a faint hint when unlocked.
Picture header(const SetSpec& spec, Faces& f) {
    const int s = spec.s;
    Canvas c(spec.screenWidth, 32 * s);
    c.fillRoundRectGradient(0, 0, c.width(), c.height(), 0, kPanelTop, kPanelBottom);
    c.fillRect(0, c.height() - s, c.width(), c.height(), kHairline);
    c.fillRoundRect(4 * s, 5 * s, 56 * s, 27 * s, 5 * s, kAccentLight);
    f.sans.setPixelSize(9 * s);
    c.text(f.sans, U"mem", 25 * s, 20 * s, kMutedInk);
    // The unlocked hint: an open shackle outline where the lock goes.
    c.strokeRoundRect(9.5 * s, 15 * s, 19.5 * s, 24 * s, 2 * s, s, kAccentMid);
    c.fillRect(60 * s, 6 * s, 60 * s + s, 26 * s, kHairline);
    return {std::move(c), kPage};
}

// Background of the input line: white, full width, hairlines above and below
// and a soft inner shadow at the top.
Picture textbox(const SetSpec& spec, Faces&) {
    const int s = spec.s;
    Canvas c(spec.screenWidth, 26 * s);
    c.fillRect(0, 0, c.width(), c.height(), kWhite);
    for (int i = 0; i < 3 * s; ++i)
        c.fillRect(0, i, c.width(), i + 1, kShadow, 0.05 * (3 * s - i) / s);
    c.fillRect(0, 0, c.width(), s, kHairline);
    c.fillRect(0, c.height() - s, c.width(), c.height(), kHairline);
    return {std::move(c), kPage};
}

// A picture of text cropped to its ink with a margin.
Picture textSign(const FontFace& face, const std::u32string& text, int margin) {
    const int width = face.textWidth(text) + 2 * margin + 8;
    const GlyphBitmap tall = face.render(U'd');
    Canvas wide(width, tall.rows * 2 + 2 * margin);
    wide.text(face, text, margin + 4, margin + tall.top + tall.rows / 2, kInk);
    return {std::move(wide), kPage};
}

// Crops a canvas to its covered pixels plus a margin.
Canvas cropped(const Canvas& c, int margin) {
    const RgbImage probe = c.flatten(kPage);
    int left = c.width(), right = -1, top = c.height(), bottom = -1;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const std::uint8_t* p = &probe.rgb[(static_cast<std::size_t>(y) * c.width() + x) * 3];
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return Canvas(1, 1);
    Canvas out(right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin);
    out.draw(c, margin - left, margin - top);
    return out;
}

Picture limitSign(const SetSpec& spec, Faces& f) {
    f.serif.setPixelSize(15 * spec.s);
    Picture p = textSign(f.serif, U"lim", 2 * spec.s);
    return {cropped(p.canvas, spec.s), kPage};
}

Picture derivativeSign(const SetSpec& spec, Faces& f) {
    const int s = spec.s;
    f.serifItalic.setPixelSize(14 * s);
    const int dx = f.serifItalic.textWidth(U"dx");
    const int d = f.serifItalic.textWidth(U"d");
    Canvas c(dx + 6 * s, 34 * s);
    const double barY = 16.5 * s;
    c.text(f.serifItalic, U"d", static_cast<int>(3 * s + (dx - d) / 2.0), static_cast<int>(13 * s),
           kInk);
    c.line(2 * s, barY, dx + 4 * s, barY, 1.2 * s, kInk);
    c.text(f.serifItalic, U"dx", 3 * s, static_cast<int>(30 * s), kInk);
    return {cropped(c, s), kPage};
}

Picture dxSign(const SetSpec& spec, Faces& f) {
    f.serifItalic.setPixelSize(15 * spec.s);
    Picture p = textSign(f.serifItalic, U"dx", 2 * spec.s);
    return {cropped(p.canvas, spec.s), kPage};
}

Picture integralSign(const SetSpec& spec, Faces& f) {
    const int s = spec.s;
    f.serif.setPixelSize(34 * s);
    Canvas c(40 * s, 48 * s);
    c.text(f.serif, U"\u222b", 8 * s, 36 * s, kInk);
    return {cropped(c, s), kPage};
}

// A closed padlock in the accent colour.
Picture lock(const SetSpec& spec, Faces&) {
    const double s = spec.s;
    Canvas c(12 * spec.s, 14 * spec.s);
    c.strokeRoundRect(2.5 * s, 0.5 * s, 9.5 * s, 10 * s, 3.5 * s, 1.6 * s, kAccent);
    c.fillRoundRect(0.5 * s, 5.5 * s, 11.5 * s, 13.5 * s, 1.8 * s, kAccent);
    c.fillCircle(6 * s, 9 * s, 1.2 * s, kWhite);
    c.line(6 * s, 9 * s, 6 * s, 11.2 * s, 1.0 * s, kWhite);
    return {std::move(c), kAccentLight};
}

// The side panels frame the keypad with a soft accent rule.
Picture side(const SetSpec& spec, bool left) {
    const int s = spec.s;
    const int width = left ? spec.sideWidthLeft : spec.sideWidthRight;
    Canvas c(width, spec.sideHeight);
    c.fillRect(0, 0, width, spec.sideHeight, kPage);
    const double x = left ? 3.0 : width - 6.0;
    c.fillRoundRect(x, 6 * s, x + 3, spec.sideHeight - 6 * s, 1.5, kAccentMid, 0.8);
    return {std::move(c), kPage};
}

// A memory slot: a pill of cool blue that the stored value is written on.
Picture coolblue(const SetSpec& spec, Faces&) {
    const int s = spec.s;
    Canvas c(spec.slotWidth, spec.slotHeight);
    c.fillRoundRect(0.5, 1.5, c.width() - 0.5, c.height() - 0.5, 6 * s, kShadow, 0.10);
    c.fillRoundRectGradient(0.5, 0.5, c.width() - 0.5, c.height() - 1.5, 6 * s, {238, 245, 255},
                            {214, 229, 251});
    c.strokeRoundRect(0.5, 0.5, c.width() - 0.5, c.height() - 1.5, 6 * s, s, kAccentMid);
    return {std::move(c), kPage};
}

// A plain pill button with a caption.
Picture captionButton(const SetSpec& spec, Faces& f, const std::u32string& caption, Rgb colour) {
    const int s = spec.s;
    Canvas c(54 * s, 24 * s);
    c.fillRoundRect(2 * s, 3 * s, c.width() - 2 * s, c.height() - 1 * s, 8 * s, kShadow, 0.10);
    c.fillRoundRectGradient(2 * s, 2 * s, c.width() - 2 * s, c.height() - 2 * s, 8 * s, kPanelTop,
                            kPanelBottom);
    c.strokeRoundRect(2 * s, 2 * s, c.width() - 2 * s, c.height() - 2 * s, 8 * s, s, kHairline);
    f.sans.setPixelSize(11 * s);
    centredText(c, f.sans, caption, c.width() / 2.0, c.height() / 2.0, colour);
    return {std::move(c), kPage};
}

// A round icon button: close (a cross) or help (a question mark).
Picture roundButton(const SetSpec& spec, Faces& f, bool close) {
    const double s = spec.s;
    Canvas c(24 * spec.s, 24 * spec.s);
    c.fillCircle(12 * s, 12.8 * s, 10.5 * s, kShadow, 0.10);
    c.fillCircle(12 * s, 12 * s, 10.5 * s, close ? kWhite : kAccentLight);
    c.strokeCircle(12 * s, 12 * s, 10 * s, s, close ? kHairline : kAccentMid);
    if (close) {
        c.line(8 * s, 8 * s, 16 * s, 16 * s, 2 * s, kInk);
        c.line(16 * s, 8 * s, 8 * s, 16 * s, 2 * s, kInk);
    } else {
        f.sansBold.setPixelSize(static_cast<int>(14 * s));
        centredText(c, f.sansBold, U"?", 12 * s, 12 * s, kAccent);
    }
    return {std::move(c), kPage};
}

// The key: frame 0 raised, frame 1 pressed (tinted, no shadow), frame 2 (small
// screens) as frame 0 for keys that show no pressed state.
Picture keyButton(const SetSpec& spec, Faces&) {
    const int s = spec.s;
    Canvas c(spec.keyWidth * spec.keyFrames, spec.keyHeight);
    const double radius = 5 * s;
    for (int frame = 0; frame < spec.keyFrames; ++frame) {
        const double left = frame * spec.keyWidth + spec.keyMarginX;
        const double right = (frame + 1) * spec.keyWidth - spec.keyMarginX;
        const double top = spec.keyMarginTop;
        const double bottom = spec.keyHeight - spec.keyMarginBottom;
        if (frame == 1) {
            c.fillRoundRectGradient(left, top + 1, right, bottom + 1, radius, {205, 222, 248},
                                    {220, 233, 251});
            c.strokeRoundRect(left, top + 1, right, bottom + 1, radius, s, kAccent);
        } else {
            c.fillRoundRect(left, top + 1.5 * s, right, bottom + 1.5 * s, radius, kShadow, 0.16);
            c.fillRoundRectGradient(left, top, right, bottom, radius, kPanelTop, {242, 245, 250});
            c.strokeRoundRect(left, top, right, bottom, radius, s, kHairline);
        }
    }
    return {std::move(c), kPage};
}

FontStripStyle fontStyle(Faces& f, bool blue, int pixels) {
    FontStripStyle style;
    style.pixels = pixels;
    if (blue) {
        f.sansBold.setPixelSize(pixels);
        f.serifBoldItalic.setPixelSize(pixels);
        style.text = &f.sansBold;
        style.italic = &f.serifBoldItalic;
        style.ink = kAccent;
        style.background = {246, 248, 252};
    } else {
        f.sans.setPixelSize(pixels);
        f.serifItalic.setPixelSize(pixels);
        style.text = &f.sans;
        style.italic = &f.serifItalic;
        style.ink = kInk;
        style.background = {236, 237, 240};
    }
    return style;
}

fs::path fileFor(const fs::path& folder, const std::u16string& archivePath) {
    const std::string path(archivePath.begin(), archivePath.end());
    return folder / path.substr(1);
}

bool save(const RgbImage& image, const SetSpec& spec, const fs::path& folder,
          std::string_view name) {
    const std::string file = fileFor(folder, skinImagePath(name, spec.set)).string();
    return spec.set == SkinSet::Vga ? writePng(file, image) : writeBmp(file, image);
}

// A font draws every code the calculator can show; its list goes beside it.
bool saveFont(const SetSpec& spec, Faces& f, const fs::path& folder, std::string_view name) {
    const bool blue = name == "bluefont";
    // The added glyphs keep to the line box of the original ones.
    const std::u16string original = blue ? blueFontGlyphs() : normalFontGlyphs();
    const std::u16string glyphs = widenedGlyphList(original);
    const RgbImage image = renderFontStrip(glyphs, fontStyle(f, blue, spec.fontPixels), original);
    return save(image, spec, folder, name) &&
           writeFile(fileFor(folder, skinGlyphListPath(name, spec.set)).string(),
                     encodeGlyphList(glyphs));
}

bool generateSet(const SetSpec& spec, Faces& f, const fs::path& folder) {
    using Painter = std::function<Picture(const SetSpec&, Faces&)>;
    const std::map<std::string_view, Painter> painters = {
        {"header", header},
        {"textbox", textbox},
        {"limit", limitSign},
        {"derivative", derivativeSign},
        {"dx", dxSign},
        {"integral", integralSign},
        {"lock", lock},
        {"left-side", [](const SetSpec& sp, Faces&) { return side(sp, true); }},
        {"right-side", [](const SetSpec& sp, Faces&) { return side(sp, false); }},
        {"coolblue", coolblue},
        {"about-button",
         [](const SetSpec& sp, Faces& fs) { return captionButton(sp, fs, U"about", kInk); }},
        {"clear-button",
         [](const SetSpec& sp, Faces& fs) { return captionButton(sp, fs, U"clear", kDanger); }},
        {"closebutton", [](const SetSpec& sp, Faces& fs) { return roundButton(sp, fs, true); }},
        {"help", [](const SetSpec& sp, Faces& fs) { return roundButton(sp, fs, false); }},
        {"button2", keyButton},
    };
    for (const SkinImageInfo& info : kSkinImages) {
        bool saved = false;
        if (info.name == "bluefont" || info.name == "font") {
            saved = saveFont(spec, f, folder, info.name);
        } else {
            const auto painter = painters.find(info.name);
            if (painter == painters.end()) {
                std::fprintf(stderr, "skin-gen: no painter for %s\n",
                             std::string(info.name).c_str());
                return false;
            }
            Picture picture = painter->second(spec, f);
            saved = save(picture.canvas.flatten(picture.seenOn), spec, folder, info.name);
        }
        if (!saved) {
            std::fprintf(stderr, "skin-gen: cannot write %s\n", std::string(info.name).c_str());
            return false;
        }
    }
    return true;
}

// The program's icon: a blue calculator tile with the answer band at its top
// showing a root sign, and a grid of keys below, the last one in the accent
// of the "2nd" key. Drawn on a transparent square of `size` pixels.
Canvas appIcon(int size, Faces& f) {
    const double u = size / 64.0;  // drawn on a 64-unit grid
    Canvas c(size, size);
    c.fillRoundRectGradient(6 * u, 2 * u, 58 * u, 62 * u, 9 * u, Rgb{58, 128, 232}, kAccent);
    c.strokeRoundRect(6.5 * u, 2.5 * u, 57.5 * u, 61.5 * u, 9 * u, u, Rgb{24, 78, 170});
    c.fillRoundRect(12 * u, 8 * u, 52 * u, 23 * u, 3 * u, kWhite);
    f.sansBold.setPixelSize(std::max(8, static_cast<int>(12 * u)));
    const std::u32string answer = U"\u221Ax";
    c.text(f.sansBold, answer, static_cast<int>(49 * u) - f.sansBold.textWidth(answer),
           static_cast<int>(20 * u), kInk);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const double left = (12 + col * 10.5) * u, top = (29 + row * 10.5) * u;
            const bool accent = row == 2 && col == 3;
            c.fillRoundRect(left, top, left + 8 * u, top + 8 * u, 2 * u,
                            accent ? Rgb{245, 166, 35} : kAccentLight);
        }
    }
    return c;
}

}  // namespace
}  // namespace vellmark::tools

int main(int argc, char** argv) {
    using namespace vellmark::tools;
    const bool icon = argc == 5 && std::string(argv[1]) == "--icon";
    if (argc != 3 && !icon) {
        std::fprintf(stderr,
                     "usage: skin-gen FONT_FOLDER OUT_FOLDER\n"
                     "       skin-gen --icon FONT_FOLDER SIZE OUT.png\n");
        return 2;
    }
    Faces faces;
    if (!faces.open(argv[icon ? 2 : 1])) {
        std::fprintf(stderr, "skin-gen: cannot open the DejaVu fonts in %s\n", argv[icon ? 2 : 1]);
        return 1;
    }
    if (icon) {
        const int size = std::atoi(argv[3]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "skin-gen: an icon is 16 to 1024 pixels wide, not %s\n", argv[3]);
            return 2;
        }
        const Canvas picture = appIcon(size, faces);
        if (writePngRgba(argv[4], size, size, picture.rgba())) return 0;
        std::fprintf(stderr, "skin-gen: cannot write %s\n", argv[4]);
        return 1;
    }
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out / "vga", ec);
    if (ec) {
        std::fprintf(stderr, "skin-gen: cannot create %s\n", (out / "vga").string().c_str());
        return 1;
    }
    return generateSet(kQvga, faces, out) && generateSet(kVga, faces, out) ? 0 : 1;
}
