#!/usr/bin/python3
"""Makes the DDS files that no tool here writes, for the plug-in tests.

  make_dds.py rewrap SRC.dds OUT.dds DXGI   the blocks of SRC behind a DX10 header
  make_dds.py rgba SRC.png OUT.dds DXGI     uncompressed DX10 (28 R8G8B8A8, 87 B8G8R8A8)
  make_dds.py bc7 OUT.dds                   37 x 23 of random BC7 blocks, every mode
  make_dds.py luminance SRC.png OUT.dds M   8-bit luminance whose mask is M
"""
import random
import struct
import sys

from PIL import Image

DDSD = 0x1 | 0x2 | 0x4 | 0x1000  # caps, height, width, pixel format
FOURCC, RGB, LUMINANCE, ALPHAPIXELS = 0x4, 0x40, 0x20000, 0x1


def header(width, height, pf_flags, fourcc=b"\0\0\0\0", bits=0, masks=(0, 0, 0, 0)):
    pixel_format = struct.pack("<II4sI4I", 32, pf_flags, fourcc, bits, *masks)
    return (b"DDS " + struct.pack("<7I", 124, DDSD, height, width, 0, 0, 0) + b"\0" * 44 + pixel_format
            + struct.pack("<5I", 0x1000, 0, 0, 0, 0))


def dx10(width, height, dxgi):
    return header(width, height, FOURCC, b"DX10") + struct.pack("<5I", dxgi, 3, 0, 1, 0)


def rewrap(source, out, dxgi):
    data = open(source, "rb").read()
    height, width = struct.unpack_from("<II", data, 12)
    open(out, "wb").write(dx10(width, height, int(dxgi)) + data[128:])


def rgba(source, out, dxgi):
    picture = Image.open(source).convert("RGBA")
    pixels = picture.tobytes("raw", "RGBA" if int(dxgi) == 28 else "BGRA")
    open(out, "wb").write(dx10(picture.width, picture.height, int(dxgi)) + pixels)


def bc7(out):
    rng = random.Random(7)
    blocks = []
    for i in range(10 * 6):
        block = bytearray(rng.getrandbits(8) for _ in range(16))
        mode = i % 9  # 8: no mode bit, the reserved encoding
        block[0] = (block[0] & ~((2 << mode) - 1) | (1 << mode)) & 0xFF if mode < 8 else 0
        blocks.append(bytes(block))
    open(out, "wb").write(dx10(37, 23, 98) + b"".join(blocks))


def luminance(source, out, mask):
    picture = Image.open(source).convert("L")
    body = header(picture.width, picture.height, LUMINANCE, bits=8, masks=(int(mask, 0), 0, 0, 0))
    open(out, "wb").write(body + picture.tobytes())


if __name__ == "__main__":
    {"rewrap": rewrap, "rgba": rgba, "bc7": bc7, "luminance": luminance}[sys.argv[1]](*sys.argv[2:])
