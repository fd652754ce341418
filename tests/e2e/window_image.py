#!/usr/bin/env python3
"""What a window shows, read from its picture as xwd dumps it (xwd -silent -id ID):
  window_image.py pixel X Y < dump      the colour at (X, Y) of the window, as rrggbb
  window_image.py text_rows X0 X1 Y0 < dump
                                         how many bands of text (runs of lines holding dark
                                         pixels between x X0 and X1) lie below line Y0
For the suites that cannot ask the program through the screen reader interface (the Windows
build under Wine): the picture shown, the rows a list draws."""
import struct
import sys


def read_dump(data):
    header = struct.unpack(">25I", data[:100])
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order, _unit,
     _bit_order, _pad, bits_per_pixel, bytes_per_line, _class, red_mask, green_mask, blue_mask,
     _bits_per_rgb, _entries, ncolors) = header[:20]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"window_image.py: {bits_per_pixel} bits a pixel, only 24 and 32 are read")
    size = bits_per_pixel // 8
    start = header_size + 12 * ncolors
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [(m, shift(m)) for m in (red_mask, green_mask, blue_mask)]

    def pixel(x, y):
        at = start + y * bytes_per_line + size * x
        value = int.from_bytes(data[at:at + size], order)
        return tuple((value & m) >> s for m, s in shifts)

    return width, height, pixel


def main():
    width, height, pixel = read_dump(sys.stdin.buffer.read())
    what = sys.argv[1]
    if what == "pixel":
        x, y = int(sys.argv[2]), int(sys.argv[3])
        print("%02x%02x%02x" % pixel(x, y))
    elif what == "text_rows":
        x0, x1, y0 = (int(a) for a in sys.argv[2:5])
        bands, inside = 0, False
        for y in range(y0, height):
            dark = any(sum(pixel(x, y)) < 3 * 96 for x in range(x0, min(x1, width)))
            if dark and not inside:
                bands += 1
            inside = dark
        print(bands)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
