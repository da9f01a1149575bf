/*
 * Opens the skin archive, loads pictures and fonts from it and turns each failure into a sentence
 * for the user. The archive has to be opened first, and its message is returned directly; the
 * loaders write to a SkinReport shared between calls, where warnings pile up but only the first
 * failure is kept. The reason for a failed file is worked out afterwards, by going through the
 * loading steps again.
 */
#include "app/calculator/skin_check.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/gfx/utf.h"
#include "platform/core/skin/image.h"

namespace vellmark {
namespace {

struct ArchiveFault {
    ArchiveStatus status;
    std::string_view text;  // follows "The skin archive "NAME" "
};

// A status that open can fail with needs a row here, or its message would give no reason.
constexpr ArchiveFault kArchiveFaults[] = {
    {ArchiveStatus::NotFound, "cannot be read"},  // "is missing" when there is no such file
    {ArchiveStatus::BadMagic, "is not a skin archive: it does not start with \"GDvf\""},
    {ArchiveStatus::BadVersion, "has a version other than 1, the only one that can be read"},
    {ArchiveStatus::Corrupt, "is damaged: its directory runs past its end or past the file"},
};

// Why a file of the archive could not be used, from the first step that fails.
enum class FileFault { NotInArchive, Unreadable, NotAnImage, NotAFont };

struct FileFaultText {
    FileFault fault;
    std::string_view text;  // follows "The font "PATH" "; {archive} and {glyphs} are filled in
};

constexpr FileFaultText kFileFaults[] = {
    {FileFault::NotInArchive, "is not in the skin archive \"{archive}\""},
    {FileFault::Unreadable,
     "in the skin archive \"{archive}\" is damaged: its data cannot be read"},
    {FileFault::NotAnImage,
     "in the skin archive \"{archive}\" is not a BMP or PNG image that can be decoded"},
    {FileFault::NotAFont,
     "in the skin archive \"{archive}\" does not hold the {glyphs} glyphs of its list"},
};

constexpr Color kPlainFill{248, 248, 248};
constexpr Color kPlainPressed{200, 200, 200};
constexpr Color kPlainEdge{150, 150, 150};

// To be called only after loading has failed. It repeats the steps in order, look up, read,
// decode, and names the first that fails; for a font whose picture decodes, only the glyphs are
// left to blame. The second read costs nothing when loading succeeds.
FileFault diagnose(const SkinArchive& archive, std::u16string_view path) {
    if (!archive.contains(path)) return FileFault::NotInArchive;
    std::vector<std::uint8_t> bytes;
    if (!archive.read(path, bytes)) return FileFault::Unreadable;
    Surface image;
    if (!decodeImage(bytes, image)) return FileFault::NotAnImage;
    return FileFault::NotAFont;
}

// Replaces the first occurrence only and leaves a text without the field alone, so fileProblem can
// fill in both fields whatever the fault.
void fillIn(std::string& text, std::string_view field, const std::string& value) {
    const std::size_t at = text.find(field);
    if (at != std::string::npos) text.replace(at, field.size(), value);
}

// "The font "/font.bmp" in the skin archive "…/windows.vfs" is damaged: …"
std::string fileProblem(std::string_view what, const SkinArchive& archive, std::u16string_view path,
                        std::size_t glyphs = 0) {
    const FileFault fault = diagnose(archive, path);
    std::string text;
    for (const FileFaultText& known : kFileFaults)
        if (known.fault == fault) text = known.text;
    fillIn(text, "{archive}", archive.fileName());
    fillIn(text, "{glyphs}", std::to_string(glyphs));
    return std::string(what) + " \"" + toUtf8(path) + "\" " + text;
}

}  // namespace

std::string openSkinArchive(SkinArchive& archive, const std::string& fileName) {
    if (archive.open(fileName)) return {};
    std::string fault;
    for (const ArchiveFault& known : kArchiveFaults)
        if (known.status == archive.status()) fault = known.text;
    // The error_code overload keeps a failed lookup from throwing, so the caller still gets a
    // message. The name tested is the archive's own, the one the message shows.
    std::error_code ec;
    if (archive.status() == ArchiveStatus::NotFound &&
        !std::filesystem::exists(archive.fileName(), ec))
        fault = "is missing";
    return "The skin archive \"" + archive.fileName() + "\" " + fault + ".";
}

void loadSkinPicture(const SkinArchive& archive, std::string_view name, SkinSet set, Surface& out,
                     SkinReport& report) {
    const std::u16string path = skinImagePath(name, set);
    if (loadSurface(archive, path, out)) return;
    const SkinImageInfo* info = findSkinImage(name);
    // A name without an entry has no known size, so its picture becomes empty, which ScreenPainter
    // skips. The warning is added in both cases.
    out = info ? plainSkinPicture(*info, set) : Surface();
    report.warnings.push_back(fileProblem("The picture", archive, path) + "; it is drawn plain.");
}

void loadSkinFontOrFail(TextFont& font, const SkinArchive& archive, SkinSet set, SkinFontKind kind,
                        SkinReport& report) {
    // The load stands first so that a font is still loaded when the report already holds a
    // failure; only the new message is then dropped.
    if (loadSkinFont(font, archive, set, kind) || !report.failure.empty()) return;
    const std::u16string path = skinFontPath(kind, set);
    const std::optional<std::u16string> glyphs = skinFontGlyphList(archive, kind, set);
    // Without a readable glyph list there is no glyph count to put into the font's message, so
    // this fault has its own.
    if (!glyphs) {
        report.failure = "The glyph list of the font \"" + toUtf8(path) +
                         "\" in the skin archive \"" + archive.fileName() + "\" is damaged.";
        return;
    }
    report.failure = fileProblem("The font", archive, path, glyphs->size()) + ".";
}

Surface plainSkinPicture(const SkinImageInfo& info, SkinSet set) {
    const bool vga = set == SkinSet::Vga;
    const SkinImageSize size = vga ? info.vgaSize : info.qvgaSize;
    // At least one frame, since the width is divided by this: 150 pixels and 3 frames give boxes
    // at 0, 50 and 100.
    const int frames = std::max(1, vga ? info.vgaFrames : info.qvgaFrames);
    Surface picture(size.width, size.height, toPixel(kPlainFill));
    const int frameWidth = size.width / frames;
    for (int frame = 0; frame < frames; ++frame) {
        const Rect box = Rect::fromSize(frame * frameWidth, 0, frameWidth, size.height);
        // The surface starts out light, so only this frame needs a fill, and it comes before the
        // outline, which it would otherwise paint over.
        if (frame == 1) picture.fillRect(box, kPlainPressed);  // a key's pressed frame
        picture.drawRectOutline(box, kPlainEdge);
    }
    return picture;
}

}  // namespace vellmark
