#!/usr/bin/env python3
"""Writes the fuzzers' seeds into tests/fuzz/seeds/NAME/: typical inputs of
every reader, small, in the byte format each harness reads. The seeds are kept
in the repository; run this again only to change them.

    python3 tests/fuzz/make_seeds.py
"""
import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds")

# Symbols of the input language as the calculation fuzzer's text reading
# takes them: one byte, the code unit.
EXP, DEG, INTEGRAL, SQUARED, INVERSE, ROOT = "\x80", "\x83", "\x84", "\x85", "\x86", "\x87"
INF, E, I, PI = "\xdb", "\xdc", "\xdd", "\xed"

# (angle mode, text): typical calculator inputs; "\n" runs lines in one session.
CALCULATIONS = [
    (0, "2+3*4"),
    (1, "sin(30)"),
    (0, "(1/3+1/6)*2"),
    (0, "2x+3x"),
    (0, "Factor(x^2-1)"),
    (0, "D(sin(x)^2,x)"),
    (0, "Integrate(x*" + E + "^x,x)"),
    (0, "Limit(sin(x)/x,x,0)"),
    (0, "Series(cos(x),x,0,6)"),
    (0, "Solve(x^2-5x+6=0,x)"),
    (0, "Expand((x+1)^5)"),
    (0, "Apart(1/(x^2-1))"),
    (0, "Together(1/x+1/(x+1))"),
    (0, "Det({{1,2},{3,4}})"),
    (0, "Inverse({{2,1},{1,3}})"),
    (0, "Eigenvalues({{2,1},{1,2}})"),
    (0, "Cross({1,2,3},{4,5,6})"),
    (0, "VarStats({1,2,3,4,5})"),
    (0, "BinomialPdf(10,0.5,3)+NormalCdf(0,1)"),
    (0, "Sum(k^2,k,1,10)*Product(k,k,1,5)"),
    (0, "NIntegrate(" + E + "^(-x^2),x,0,1)"),
    (0, ROOT + "(16)+3" + SQUARED + "+4" + INVERSE),
    (0, "2" + EXP + "3-1.5" + EXP + "-2"),
    (1, "30" + DEG + "15'20''"),
    (0, I + "^2+(3+4" + I + ")/(1-" + I + ")"),
    (2, "cos(" + PI + "/4)+tan(50)"),
    (0, "1/" + INF + "+" + INF + "-" + INF),
    (0, "y=3\ny^2\nClear(y)\ny^2"),
    (0, "GCD(12,18)+LCM(4,6)"),
    (0, "Quotient(x^3-1,x-1,x)+Remainder(x^3+2,x-1,x)"),
    (0, "Coefficient((x+1)^3,x,2)+Degree(x^3+x,x)"),
    (0, "FactorSquareFree(x^3-x^2)"),
    (0, "Lagrange({1,2,3},{1,4,9})"),
    (0, "Numerator((x+1)/x)+Denominator(2/3)"),
    (0, "abs(-3)+floor(2.5)+ceiling(2.5)+fPart(2.75)"),
    (0, "ln(" + E + ")+log10(100)+atan2(1,1)"),
    (0, "nCr(5,2)+nPr(5,2)+5!"),
    (0, "Jacobian({x*y,x+y},{x,y})"),
    (0, "MatrixPower({{1,1},{1,0}},10)"),
    (0, "TrigReduce(sin(x)^2)"),
    (0, INTEGRAL + "(x^2)"),
    (0, "PolyDivide(x^3+1,x+1)"),
    (1, "asin(0.5)+acos(0)+sinh(1)"),
    (0, "unitStep(x-1)+sign(-2)+re(3+4" + I + ")+im(3+4" + I + ")"),
    (0, "Solve({x+y=3,x-y=1},{x,y})"),
]

SETTINGS = {
    "portrait": (
        "[Software\\Brantwick\\Vellmark]\n"
        '"ShowFractions"=dword:00000000\n"LockAnswers"=dword:00000000\n'
        '"ShowTutorial"=dword:00000000\n"Memory1"=dword:00000001\n"Memory2"=dword:00000000\n'
        '"Memory3"=dword:00000000\n"Memory4"=dword:00000000\n"Memory1a"="8.0000000000"\n'
        '"Memory1b"="0.0000000000"\n"Memory2a"="0.0000000000"\n"Memory2b"="0.0000000000"\n'
        '"Memory3a"="0.0000000000"\n"Memory3b"="0.0000000000"\n"Memory4a"="0.0000000000"\n'
        '"Memory4b"="0.0000000000"\n"AngleMode"=dword:00000002\n"Input"="sin(30)+2x"\n'
    ),
    "landscape": (
        "[Software\\Brantwick\\Vellmark]\n"
        '"ShowFractions"=dword:00000001\n"LockAnswers"=dword:00000001\n'
        '"Memory5a"="-1234567.1250000000"\n"Memory5b"="0.5000000000"\n"Memory5"=dword:00000001\n'
        '"AngleMode"=dword:00000001\n"Input"=""\n'
    ),
    "escapes": (
        "\ufeff[Software\\Brantwick\\Vellmark]\r\n"
        "; a comment\r\n# another\r\n\r\n"
        '"Input"="a\\"b\\\\c\\nd\\x01\x80\xdd\xed end"\r\n'
        '"Memory1a"="1e308"\r\n"Memory1b"="-inf"\r\n'
    ),
    "damaged-lines": (
        "[Software\\Brantwick\\Vellmark]\n"
        '"A"=dword:123456789\n"B"=dword:xyz\n"C"="unterminated\n"D"="bad \\q escape"\n'
        'noquotes=dword:1\n"E"="ok"\n"F"=dword:0000000a\n"F"="twice"\n'
    ),
    "header-only": "[Software\\Brantwick\\Vellmark]\n",
    "not-settings": '\x7fELF not a settings file\n"AngleMode"=dword:00000002\n',
}

SCRIPTS = {
    "taps": (
        "# a tap on a key, then on the answer\n"
        "at 100 pen down 120 400\nat 120 pen move 121 401\nat 140 pen up 121 401\n"
        "at 300 pen double 200 20\nat 400 save frame.png\n"
    ),
    "keys": (
        "at 0 numlock on\nat 10 key down 97 repeat\nat 20 key up 97\n"
        "at 30 key down 16\nat 35 key down 50\nat 40 key up 50\nat 45 key up 16\n"
        "at 50 numlock off\n"
    ),
    "type": "at 100 type sin(30)+2x  # the rest of the line\nat 200 type {1,2}*3^2 - 4/5\n",
    "window": (
        "at 100 deactivate\nat 200 activate\nat 300 minimize\nat 400 activate\n"
        "at 500 close\nat 600 quit\n"
    ),
    "bad": "at 100 pen down 1\n",
}


def write(folder, name, data):
    os.makedirs(os.path.join(SEEDS, folder), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(SEEDS, folder, name), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- images

def bmp(width, height, bits, rows, palette=b"", compression=0, masks=b"", header=40,
        top_down=False):
    """A Windows bitmap; rows in file order, each padded to 4 bytes."""
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, 1,
                           bits, compression, len(rows), 2835, 2835, len(palette) // 4, 0)
        if header > 40:
            info += masks + b"\0" * (header - 40 - len(masks))
            masks = b""
    offset = 14 + len(info) + len(masks) + len(palette)
    return (b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + masks +
            palette + rows)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xffffffff)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def png(width, height, colour, depth, pixels, palette=None, trns=None, interlace=False):
    """A PNG of `pixels` (rows of sample tuples), every row with filter 0."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]

    def row_bytes(row):
        if depth >= 8:
            size = depth // 8
            return b"".join(s.to_bytes(size, "big") for px in row for s in px)
        bits = "".join(format(s, "0%db" % depth) for px in row for s in px)
        bits += "0" * (-len(bits) % 8)
        return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))

    raw = b""
    if interlace:
        for x0, y0, dx, dy in ADAM7:
            for y in range(y0, height, dy):
                row = [pixels[y][x] for x in range(x0, width, dx)]
                if row:
                    raw += b"\0" + row_bytes(row)
    else:
        for row in pixels:
            raw += b"\0" + row_bytes(row)
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(
        b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, int(interlace)))
    if palette:
        out += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns:
        out += png_chunk(b"tRNS", trns)
    assert all(len(px) == channels for row in pixels for px in row)
    return out + png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b"")


def image_seeds():
    red, green, blue, white = (0, 0, 255), (0, 255, 0), (255, 0, 0), (255, 255, 255)  # b, g, r
    rows24 = padded(bytes(red + green + blue)) + padded(bytes(white + red + green))
    write("bmp", "rgb24-bottom-up.bmp", bmp(3, 2, 24, rows24))
    write("bmp", "rgb32-top-down.bmp",
          bmp(2, 2, 32, bytes(range(16)), top_down=True))
    palette = b"".join(bytes((i * 60 % 256, i * 30 % 256, 255 - i * 50 % 256, 0)) for i in range(6))
    write("bmp", "pal8.bmp", bmp(5, 3, 8, b"".join(padded(bytes([(x + y) % 6 for x in range(5)]))
                                                  for y in range(3)), palette))
    write("bmp", "pal4.bmp", bmp(5, 3, 4, padded(b"\x01\x23\x40") * 3, palette[:16]))
    write("bmp", "pal1.bmp", bmp(9, 2, 1, padded(b"\xa5\x80") * 2, palette[:8]))
    write("bmp", "rgb555.bmp", bmp(3, 2, 16, padded(struct.pack("<3H", 0x7c00, 0x03e0, 0x001f)) * 2))
    write("bmp", "bitfields565.bmp",
          bmp(3, 2, 16, padded(struct.pack("<3H", 0xf800, 0x07e0, 0x001f)) * 2, compression=3,
              masks=struct.pack("<3I", 0xf800, 0x07e0, 0x001f)))
    write("bmp", "bitfields32-v4.bmp",
          bmp(2, 1, 32, bytes(range(8)), compression=3, header=108,
              masks=struct.pack("<4I", 0xff0000, 0xff00, 0xff, 0xff000000)))
    write("bmp", "os2-core.bmp", bmp(4, 2, 8, padded(bytes([0, 1, 2, 1])) * 2,
                                     b"\0\0\xff\0\xff\0\xff\0\0"[:9], header=12))

    write("png", "rgb8.png", png(4, 3, 2, 8, [[(x * 60, y * 80, 200) for x in range(4)]
                                              for y in range(3)]))
    write("png", "rgba8.png", png(3, 3, 6, 8, [[(255, 0, 255, (x + y) * 60) for x in range(3)]
                                               for y in range(3)]))
    write("png", "palette4-trns.png",
          png(5, 2, 3, 4, [[(x % 3,) for x in range(5)] for _ in range(2)],
              palette=[(255, 0, 255), (0, 0, 0), (32, 64, 160)], trns=b"\x00\xff"))
    write("png", "grey1.png", png(9, 2, 0, 1, [[(x % 2,) for x in range(9)] for _ in range(2)]))
    write("png", "grey-alpha16.png",
          png(2, 2, 4, 16, [[(40000, 65535), (0, 1000)], [(65535, 0), (12345, 65535)]]))
    write("png", "interlaced.png", png(8, 8, 2, 8, [[(x * 30, y * 30, 99) for x in range(8)]
                                                     for y in range(8)], interlace=True))


# ----------------------------------------------------------------- fonts

MAGENTA, WHITE, INK = (255, 0, 255), (255, 255, 255), (32, 64, 160)


def font_strip(glyphs):
    """Columns of a font image: per glyph a white marker run over its cell,
    ink below in all but the space's; one magenta column between cells."""
    columns = []  # (marker colour, ink rows)
    for i, g in enumerate(glyphs):
        width = 2 + i % 3
        for x in range(width):
            ink = set() if g == " " else {1 + (x + i) % 4, 5}
            columns.append((WHITE, ink))
        columns.append((MAGENTA, set()))
    return columns


def font_rows(glyphs, height=7):
    columns = font_strip(glyphs)
    return [[col[0] if y == 0 else (INK if y in col[1] else MAGENTA) for col in columns]
            for y in range(height)]


def font_bmp24(glyphs):
    rows = font_rows(glyphs)
    data = b"".join(padded(b"".join(bytes(reversed(px)) for px in row)) for row in reversed(rows))
    return bmp(len(rows[0]), len(rows), 24, data)


def font_bmp8(glyphs):
    rows = font_rows(glyphs)
    colours = [MAGENTA, WHITE, INK]
    palette = b"".join(bytes(reversed(c)) + b"\0" for c in colours)
    data = b"".join(padded(bytes(colours.index(px) for px in row)) for row in reversed(rows))
    return bmp(len(rows[0]), len(rows), 8, data, palette)


def font_png(glyphs):
    rows = font_rows(glyphs)
    return png(len(rows[0]), len(rows), 2, 8, [[px for px in row] for row in rows])


def font_seeds():
    # The first byte picks the glyph list: '0' normal, '1' blue, '2' digits, '3' "a b".
    symbols = "\xdb\xdd\x85\x86!\xed\xdc\x80"
    letters = "0123456789abcdefghijklmnopqrstuvwxyz"
    normal = symbols + ",^\x87()*+-./" + letters + "\x88 "
    blue = symbols + "^\x87()*+-./" + letters
    write("font", "normal-pal8.bmp", b"0" + font_bmp8(normal))
    write("font", "blue.png", b"1" + font_png(blue))
    write("font", "digits-rgb24.bmp", b"2" + font_bmp24("0123456789"))
    write("font", "a-space-b.bmp", b"3" + font_bmp24("a b"))


# --------------------------------------------------------------- archives

def archive(root_name, tree, packed=()):
    """A skin archive; tree: {name: bytes or subtree}, in directory order."""
    directory, data, fixups = bytearray(), bytearray(), []

    def node(name, content, path):
        directory.extend(struct.pack("<HB", 65535 if isinstance(content, bytes) else len(content),
                                     len(name)))
        directory.extend(name.encode("latin-1"))
        if (1 + len(name)) % 2:
            directory.append(0)
        if isinstance(content, bytes):
            stored = zlib.compress(content) if path in packed else content
            directory.extend(struct.pack("<II", len(content), len(stored) if path in packed else 0))
            fixups.append((len(directory), len(data)))
            directory.extend(b"\0\0\0\0")
            data.extend(stored)
        else:
            for child, sub in content.items():
                node(child, sub, path + "/" + child)

    node(root_name, tree, "")
    out = bytearray(b"GDvf" + struct.pack("<II", 1, 12 + len(directory)))
    start = len(out)
    out += directory + data
    for field, offset in fixups:
        out[start + field:start + field + 4] = struct.pack("<I", start + len(directory) + offset)
    return bytes(out)


def archive_seeds():
    small = bmp(1, 1, 24, padded(b"\0\0\xff"))
    tiny_png = png(1, 1, 2, 8, [[(1, 2, 3)]])
    write("archive", "root-slash.vfs", archive("/", {
        "button2.bmp": small, "header.bmp": small,
        "vga": {"font.png": tiny_png, "header.png": tiny_png}}, packed={"/vga/font.png"}))
    write("archive", "root-empty-packed.vfs", archive("", {
        "font.bmp": small, "vga": {"bluefont.png": tiny_png}},
        packed={"/font.bmp", "/vga/bluefont.png"}))
    write("archive", "odd-names.vfs", archive("/", {
        "ab": {"lock.bmp": small}, "abc": {}, "dx.bmp": b"", "vga": {"vga": {"x.png": small}}}))


def main():
    shutil.rmtree(SEEDS, ignore_errors=True)
    for i, (angle, text) in enumerate(CALCULATIONS):
        write("calculate", "%02d" % i, "0%d" % angle + text)
    # The other two readings: raw UTF-16 and alphabet indices.
    write("calculate", "utf16", b"10" + "sin(30)+\xed".encode("utf-16-le"))
    write("calculate", "alphabet", b"20" + bytes(range(42)))
    for name, text in SETTINGS.items():
        write("settings", name, text.encode("utf-8"))
    for name, text in SCRIPTS.items():
        write("script", name, text)
    image_seeds()
    font_seeds()
    archive_seeds()


if __name__ == "__main__":
    main()
