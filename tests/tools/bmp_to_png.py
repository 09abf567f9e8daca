#!/usr/bin/env python3
"""Turns an 8-bit BMP (a page dump or shot.BMP) into a PNG for viewing: bmp_to_png.py in.bmp out.png [zoom]"""
import struct
import sys
import zlib


def read_bmp8(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    palette = [data[54 + 4 * i: 54 + 4 * i + 3][::-1] for i in range(256)]
    stride = (width + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        start = offset + y * stride
        rows.append(data[start:start + width])
    return width, height, palette, rows


def write_png(path, width, height, rgb_rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rgb_rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    source, target = sys.argv[1], sys.argv[2]
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    width, height, palette, rows = read_bmp8(source)
    out = []
    for row in rows:
        line = b"".join(palette[p] * zoom for p in row)
        out.extend([line] * zoom)
    write_png(target, width * zoom, height * zoom, out)


if __name__ == "__main__":
    main()
