/*
 * Checks the BMP and PNG decoders on files made in memory, so no image files are needed. Bitmaps
 * are put together field by field, which lets a test give a header any value, even an impossible
 * one; PNG files are written by libpng. Each format is tested first for exact pixels and then with
 * damaged input. Throughout, a decoder that returns false must leave the surface empty, even when
 * it held a picture before.
 */
#include "platform/core/skin/image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace vellmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian by shifting, so the result does not depend on the host's byte order. Bits above
// the low 16 are dropped.
void putU16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void putU32(Bytes& b, std::uint32_t v) {
    // Lowest byte first: 0x07e0 is written as e0 07 00 00.
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

// A Windows bitmap with a 40-byte info header. `rows` are given in file order
// (bottom row first unless the height is negative), each already padded.
Bytes bmp(int width, int height, int bits, std::uint32_t compression, const Bytes& palette,
          const Bytes& masks, const Bytes& rows) {
    Bytes b{'B', 'M'};
    // Pixel data starts after the 14-byte file header, the 40-byte info header, the masks and the
    // palette. A palette of two colours gives 54 + 8 = 62, three masks give 54 + 12 = 66.
    const std::uint32_t offset = 14 + 40 + masks.size() + palette.size();
    putU32(b, offset + rows.size());
    putU32(b, 0);
    putU32(b, offset);
    putU32(b, 40);
    putU32(b, static_cast<std::uint32_t>(width));
    // The cast keeps the two's complement bits, so a height of -2 is written as fe ff ff ff and
    // reads back as negative.
    putU32(b, static_cast<std::uint32_t>(height));
    putU16(b, 1);
    putU16(b, bits);
    putU32(b, compression);
    putU32(b, rows.size());
    putU32(b, 2835);
    putU32(b, 2835);
    // Palette entries take four bytes each, so this is the number of colours; 0 when there is no
    // palette.
    putU32(b, palette.size() / 4);
    putU32(b, 0);
    // The masks directly follow the info header and the palette follows them.
    b.insert(b.end(), masks.begin(), masks.end());
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

constexpr Pixel kRed = toPixel(255, 0, 0);
constexpr Pixel kGreen = toPixel(0, 255, 0);
constexpr Pixel kBlue = toPixel(0, 0, 255);
constexpr Pixel kWhite = toPixel(255, 255, 255);

TEST(DecodeBmp, TwentyFourBitsBottomUpWithRowPadding) {
    // 2 x 2: bottom row red, green; top row blue, white. Rows padded to 8 bytes.
    const Bytes rows{0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    Surface s;
    ASSERT_TRUE(decodeBmp(bmp(2, 2, 24, 0, {}, {}, rows), s));
    ASSERT_EQ(s.width(), 2);
    ASSERT_EQ(s.height(), 2);
    // The first row in the file is the bottom one, so it appears at y = 1.
    EXPECT_EQ(s.pixel(0, 1), kRed);
    EXPECT_EQ(s.pixel(1, 1), kGreen);
    EXPECT_EQ(s.pixel(0, 0), kBlue);
    EXPECT_EQ(s.pixel(1, 0), kWhite);
}

TEST(DecodeBmp, TopDownWhenTheHeightIsNegative) {
    const Bytes rows{0, 0, 255, 0, 0, 255, 0, 0};  // rows of one pixel, padded to 4 bytes
    Surface s;
    ASSERT_TRUE(decodeBmp(bmp(1, -2, 24, 0, {}, {}, rows), s));
    // The same kind of file with height -2: now the first row in the file is the top one.
    EXPECT_EQ(s.pixel(0, 0), kRed);
    EXPECT_EQ(s.pixel(0, 1), kGreen);
}

TEST(DecodeBmp, PalettedImages) {
    const Bytes palette{255, 0, 255, 0, 0, 0, 255, 0};  // magenta, red (blue, green, red, 0)
    Surface s;
    // 8 bits: indices 1, 0, 5 (5 lies past the palette and draws black).
    ASSERT_TRUE(decodeBmp(bmp(3, 1, 8, 0, palette, {}, {1, 0, 5, 0}), s));
    EXPECT_EQ(s.pixel(0, 0), kRed);
    EXPECT_EQ(s.pixel(1, 0), kTransparentPixel);
    EXPECT_EQ(s.pixel(2, 0), 0);
    // 4 bits: high nibble first.
    ASSERT_TRUE(decodeBmp(bmp(3, 1, 4, 0, palette, {}, {0x10, 0x10, 0, 0}), s));
    EXPECT_EQ(s.pixel(0, 0), kRed);
    EXPECT_EQ(s.pixel(1, 0), kTransparentPixel);
    // The third pixel is the high nibble of the second byte, 0x10, hence index 1.
    EXPECT_EQ(s.pixel(2, 0), kRed);
    // 1 bit: most significant bit first.
    ASSERT_TRUE(decodeBmp(bmp(10, 1, 1, 0, palette, {}, {0xa0, 0x40, 0, 0}), s));
    // 0xa0 is 10100000 and 0x40 is 01000000, so pixels 0, 2 and 9 have index 1. Ten pixels also
    // make the decoder cross into a second byte.
    const Pixel expected[10] = {kRed,
                                kTransparentPixel,
                                kRed,
                                kTransparentPixel,
                                kTransparentPixel,
                                kTransparentPixel,
                                kTransparentPixel,
                                kTransparentPixel,
                                kTransparentPixel,
                                kRed};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(s.pixel(x, 0), expected[x]) << x;
}

TEST(DecodeBmp, SixteenAndThirtyTwoBits) {
    Surface s;
    // 16 bits, plain 5-5-5: pure red then pure blue.
    ASSERT_TRUE(decodeBmp(bmp(2, 1, 16, 0, {}, {}, {0x00, 0x7c, 0x1f, 0x00}), s));
    // The bytes 00 7c form 0x7c00, all five red bits set. It must become full red, so the five
    // bits are scaled to the whole range.
    EXPECT_EQ(s.pixel(0, 0), kRed);
    EXPECT_EQ(s.pixel(1, 0), kBlue);
    // 16 bits with 5-6-5 bit fields: the pixel value passes through.
    Bytes masks;
    // The masks for red, green and blue, in that order, 32 bits each even though the pixels have
    // 16.
    putU32(masks, 0xf800);
    putU32(masks, 0x07e0);
    putU32(masks, 0x001f);
    ASSERT_TRUE(decodeBmp(bmp(2, 1, 16, 3, {}, masks, {0x1f, 0xf8, 0xe0, 0x07}), s));
    // The bytes 1f f8 form 0xf81f: full red and blue without green, which is the transparent
    // magenta.
    EXPECT_EQ(s.pixel(0, 0), kTransparentPixel);
    EXPECT_EQ(s.pixel(1, 0), kGreen);
    // 32 bits: blue, green, red, unused.
    ASSERT_TRUE(decodeBmp(bmp(1, 1, 32, 0, {}, {}, {0, 255, 0, 0}), s));
    EXPECT_EQ(s.pixel(0, 0), kGreen);
}

TEST(DecodeBmp, RefusesWhatItCannotReadSafely) {
    const Bytes rows{0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    const Bytes good = bmp(2, 2, 24, 0, {}, {}, rows);
    // The rows end exactly at the end of the file, so one missing byte already cuts the last row
    // short.
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes pastEnd = good;
    // Byte 10 is the low byte of the offset: it goes from 54 to 240 in a file of 70 bytes.
    pastEnd[10] = 0xf0;  // pixel data offset beyond the file
    Bytes badSignature = good;
    badSignature[1] = 'X';
    Bytes badHeaderSize = good;
    // Byte 14 is the low byte of the info header's size, 40 in the good file.
    badHeaderSize[14] = 20;
    // Each entry breaks one thing. The last has the most negative 32-bit height, whose positive
    // value does not fit in an int, so it must be refused before it is negated.
    const std::vector<Bytes> bad = {
        {},
        Bytes{'B', 'M'},
        truncated,
        pastEnd,
        badSignature,
        badHeaderSize,
        bmp(0, 2, 24, 0, {}, {}, rows),            // no width
        bmp(2, 0, 24, 0, {}, {}, rows),            // no height
        bmp(-2, 2, 24, 0, {}, {}, rows),           // negative width
        bmp(100000, 100000, 24, 0, {}, {}, rows),  // far too large
        bmp(2, 2, 7, 0, {}, {}, rows),             // no such depth
        bmp(2, 2, 8, 1, {}, {}, rows),             // run-length encoded
        bmp(2, 2, 24, 3, {}, {}, rows),            // bit fields on 24 bits
        bmp(2, static_cast<int>(0x80000000u), 24, 0, {}, {}, rows),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // The surface starts with a size of its own, so isEmpty() below shows that a failed decode
        // clears it.
        Surface s(3, 3);
        EXPECT_FALSE(decodeBmp(bad[i], s)) << i;
        EXPECT_TRUE(s.isEmpty()) << i;
    }
}

TEST(DecodeBmp, SurvivesDamagedHeaders) {
    const Bytes palette{255, 0, 255, 0, 0, 0, 255, 0};
    Bytes masks;
    putU32(masks, 0xf800);
    putU32(masks, 0x07e0);
    putU32(masks, 0x001f);
    const std::vector<Bytes> samples = {
        bmp(3, 2, 8, 0, palette, {}, {1, 0, 1, 0, 0, 1, 0, 0}),
        bmp(2, 1, 16, 3, {}, masks, {0x1f, 0xf8, 0xe0, 0x07}),
    };
    for (const Bytes& good : samples) {
        // Every byte of each 70-byte sample is replaced in turn by five values, among them 0x7f
        // and 0x80 on either side of the sign bit.
        for (std::size_t i = 0; i < good.size(); ++i) {
            for (std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
                Bytes bad = good;
                bad[i] = value;
                Surface s;
                // Some damage, such as a changed pixel byte, still leaves a readable file. Either
                // outcome is accepted, but a success must keep to the size limit.
                if (decodeBmp(bad, s)) {
                    EXPECT_LE(s.width(), kMaxImageSide);
                    EXPECT_LE(s.height(), kMaxImageSide);
                } else {
                    EXPECT_TRUE(s.isEmpty());
                }
            }
        }
    }
}

Bytes png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // libpng's simplified interface needs the structure zeroed and its version set before any
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This is a libpng macro that takes the address itself, so image and size are passed without
    // '&'. A row stride of 0 means rows without gaps.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    // The write sets size to the number of bytes it used; the buffer is cut to that so that no
    // spare bytes follow the file.
    out.resize(size);
    return out;
}

TEST(DecodePng, ColoursAndTransparency) {
    // Red, half-transparent green (kept), almost transparent blue (magenta), white.
    const Bytes file =
        png(2, 2, {255, 0, 0, 255, 0, 255, 0, 200, 0, 0, 255, 20, 255, 255, 255, 255});
    Surface s;
    ASSERT_TRUE(decodePng(file, s));
    ASSERT_EQ(s.width(), 2);
    ASSERT_EQ(s.height(), 2);
    EXPECT_EQ(s.pixel(0, 0), kRed);
    EXPECT_EQ(s.pixel(1, 0), kGreen);
    // Alpha 20 becomes transparent while alpha 200 above keeps its full colour: a pixel is either
    // kept or dropped, not blended.
    EXPECT_EQ(s.pixel(0, 1), kTransparentPixel);
    EXPECT_EQ(s.pixel(1, 1), kWhite);
    // decodeImage picks the decoder from the signature.
    Surface t;
    ASSERT_TRUE(decodeImage(file, t));
    EXPECT_EQ(s, t);
}

TEST(DecodePng, DamagedFilesFailCleanly) {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    // The pattern varies the alpha bytes too, so the picture mixes opaque and transparent pixels.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes good = png(16, 16, rgba);
    Surface s;
    ASSERT_TRUE(decodePng(good, s));
    int failures = 0;
    // Starts after the 8-byte signature, so the damage falls in the chunks.
    for (std::size_t i = 8; i < good.size(); i += 3) {
        Bytes bad = good;
        bad[i] ^= 0xa5;
        // A changed byte need not make the decode fail, so failures are only counted, and at least
        // one is required after the loop. The surface is reused, so it may hold an earlier picture
        // that a failure has to clear.
        if (!decodePng(bad, s)) {
            ++failures;
            EXPECT_TRUE(s.isEmpty());
        }
    }
    EXPECT_GT(failures, 0);
    // Cut anywhere before the closing IEND chunk (12 bytes), the image is incomplete.
    for (std::size_t n = 0; n < good.size() - 12; n += 5) {
        EXPECT_FALSE(decodePng(Bytes(good.begin(), good.begin() + n), s)) << n;
    }
    // A signature that is neither BMP nor PNG is refused.
    EXPECT_FALSE(decodeImage(Bytes{'G', 'I', 'F', '8'}, s));
}

}  // namespace
}  // namespace vellmark
