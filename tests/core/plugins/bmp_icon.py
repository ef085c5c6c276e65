#!/usr/bin/python3
"""Wraps BMP files into one icon (TYPE 1) or cursor (TYPE 2): each entry keeps
the bitmap's info header, palette and rows, its height doubled, followed by an
AND mask that hides nothing.   usage: bmp_icon.py TYPE OUT IN.bmp..."""
import struct
import sys

kind, out, sources = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
pictures = []
for name in sources:
    bmp = open(name, 'rb').read()
    start = struct.unpack_from('<I', bmp, 10)[0]
    info = bytearray(bmp[14:start])
    width, height = struct.unpack_from('<ii', info, 4)
    bits = struct.unpack_from('<H', info, 14)[0]
    row = ((width * bits + 31) // 32) * 4
    struct.pack_into('<i', info, 8, 2 * height)
    mask = bytes(((width + 31) // 32) * 4 * height)
    pictures.append((width, height, bits, bytes(info) + bmp[start:start + row * height] + mask))

with open(out, 'wb') as f:
    f.write(struct.pack('<HHH', 0, kind, len(pictures)))
    offset = 6 + 16 * len(pictures)
    for width, height, bits, data in pictures:
        f.write(struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, bits, len(data), offset))
        offset += len(data)
    for *_, data in pictures:
        f.write(data)
