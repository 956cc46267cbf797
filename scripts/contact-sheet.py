#!/usr/bin/env python3
"""Tiles screenshots into one contact sheet, in the order given, row by row.

    scripts/contact-sheet.py OUT.png COLUMNS SHRINK IN.png...

Each picture is shrunk by the whole factor SHRINK (box average). Only the
standard library: the game's screenshots are 8-bit RGB or RGBA PNGs.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and kind in (2, 6) and interlace == 0, path
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def shrink(png, k):
    width, height, bpp, rows = png
    w, h = width // k, height // k
    out = []
    for y in range(h):
        line = bytearray(w * 3)
        for x in range(w):
            for ch in range(3):
                total = 0
                for dy in range(k):
                    row = rows[y * k + dy]
                    for dx in range(k):
                        total += row[(x * k + dx) * bpp + ch]
                line[x * 3 + ch] = total // (k * k)
        out.append(line)
    return w, h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    out, columns, k, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    thumbs = [shrink(read_png(f), k) for f in files]
    tw = max(t[0] for t in thumbs)
    th = max(t[1] for t in thumbs)
    gap = 6
    rows_n = (len(thumbs) + columns - 1) // columns
    width, height = columns * (tw + gap) + gap, rows_n * (th + gap) + gap
    sheet = [bytearray(b"\xf4\xec\xe0" * width) for _ in range(height)]
    for n, (w, h, rows) in enumerate(thumbs):
        x0 = gap + (n % columns) * (tw + gap)
        y0 = gap + (n // columns) * (th + gap)
        for y in range(h):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
    write_png(out, width, height, sheet)


if __name__ == "__main__":
    main()
