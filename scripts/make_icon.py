#!/usr/bin/env python3
"""Draws the program's icon (a joystick on a blue tile) into res/ZevraMix.ico, in the four
images the resources need: 32x32 in 16 colours and in 2 colours, 48x48 in 256 colours and 16x16
in 16 colours."""
import struct
import sys

# Logical colours of the picture: transparent, tile, tile edge, stick, knob, base, button.
TRANSPARENT, TILE, EDGE, STICK, KNOB, BASE, BUTTON = range(7)
RGB = {TILE: (32, 72, 160), EDGE: (16, 36, 96), STICK: (230, 230, 230), KNOB: (210, 30, 30),
       BASE: (40, 40, 40), BUTTON: (250, 200, 20)}


def pixel(x, y, size):
    """The logical colour at pixel (x, y) of a size x size picture, y from the top."""
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    # Rounded tile.
    r = 0.18
    cx = min(max(u, r), 1 - r)
    cy = min(max(v, r), 1 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return TRANSPARENT
    colour = TILE
    if (u - cx) ** 2 + (v - cy) ** 2 > (r - 0.06) ** 2 or u < 0.06 or v < 0.06 or u > 0.94 or v > 0.94:
        colour = EDGE
    # Base of the joystick.
    if 0.22 <= u <= 0.78 and 0.68 <= v <= 0.84:
        colour = BASE
    if (u - 0.68) ** 2 + (v - 0.62) ** 2 < 0.006:
        colour = BUTTON
    # Stick, leaning a little, and its knob.
    stick_x = 0.5 + (0.72 - v) * 0.25
    if 0.34 <= v <= 0.72 and abs(u - stick_x) < 0.05:
        colour = STICK
    if (u - 0.6) ** 2 + (v - 0.27) ** 2 < 0.016:
        colour = KNOB
    return colour


def image(size, bits):
    """One icon image: BITMAPINFOHEADER, palette, colour bits and transparency mask."""
    colours = 1 << bits
    if bits == 1:
        palette = [(0, 0, 0), (255, 255, 255)]
        index = {TILE: 0, EDGE: 0, BASE: 0, STICK: 1, KNOB: 1, BUTTON: 1, TRANSPARENT: 0}
    else:
        palette = [(0, 0, 0)] + [RGB[c] for c in (TILE, EDGE, STICK, KNOB, BASE, BUTTON)]
        index = {TRANSPARENT: 0, TILE: 1, EDGE: 2, STICK: 3, KNOB: 4, BASE: 5, BUTTON: 6}
    palette += [(0, 0, 0)] * (colours - len(palette))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    row_bytes = ((size * bits + 31) // 32) * 4
    mask_bytes = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(row_bytes)
        mask_row = bytearray(mask_bytes)
        for x in range(size):
            c = pixel(x, y, size)
            value = index[c]
            bit = x * bits
            row[bit // 8] |= value << (8 - bits - bit % 8)
            if c == TRANSPARENT:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        xor += row
        mask += mask_row
    return header + table + bytes(xor) + bytes(mask), colours


def main(path):
    specs = [(32, 4), (32, 1), (48, 8), (16, 4)]
    images = [image(size, bits) for size, bits in specs]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, bits), (data, colours) in zip(specs, images):
        out += struct.pack("<BBBBHHII", size, size, colours if colours < 256 else 0, 0, 1, bits,
                           len(data), offset)
        offset += len(data)
    out += b"".join(data for data, _ in images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "res/ZevraMix.ico")
