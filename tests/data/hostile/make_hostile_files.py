#!/usr/bin/env python3
"""Writes the hostile files of this folder: a few bytes each that declare
pictures far over the picture budget of any machine (more than 2^31 - 1
pixels), or data a decoder accepts and then finds damaged."""
import struct
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent
jpeg = here.parent / "jpeg"


def frame_size_patched(source, marker, width, height):
    data = bytearray((jpeg / source).read_bytes())
    at = data.index(marker)
    # Frame header: marker, length (2), precision (1), height (2), width (2).
    struct.pack_into(">HH", data, at + 5, height, width)
    return bytes(data)


def rle_bmp(bits, width, height):
    colours = 1 << bits
    palette = b"".join(struct.pack("<BBBB", i * 255 // (colours - 1), 0, 0, 0) for i in range(colours))
    # A few runs, an end of line, a delta far into the picture, then end of bitmap.
    data = bytes([0xFF, 0x11, 0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x40, 0x22, 0x00, 0x01])
    offset = 14 + 40 + len(palette)
    compression = 1 if bits == 8 else 2
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data), 3780, 3780,
                       colours, 0)
    return file_header + info + palette + data


def xyz_header_only(width, height):
    # The header and an empty zlib stream: nothing that could fill the picture.
    return b"XYZ1" + struct.pack("<HH", width, height) + zlib.compress(b"") + bytes(4)


def tiff_many_samples():
    # Four columns of 4000 rows of 65535 8-bit samples each in one Deflate
    # strip of 136 bytes: decoding the strip would take 1 GB.
    entries = [(256, 3, 1, 4), (257, 3, 1, 4000), (258, 3, 1, 8), (259, 3, 1, 8), (262, 3, 1, 1),
               (273, 4, 1, 0), (277, 3, 1, 65535), (278, 3, 1, 4000), (279, 4, 1, 136)]
    ifd_size = 2 + 12 * len(entries) + 4
    data_at = 8 + ifd_size
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        value = data_at if tag == 273 else value
        ifd += struct.pack("<HHI", tag, kind, count) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
    return b"II*\0" + struct.pack("<I", 8) + ifd + struct.pack("<I", 0) + bytes(136)


def damaged_mag():
    # A sound header for 8 x 8 pixels at 16 colours whose flag and pixel areas
    # lie past the end of the data: the MAG plug-in accepts the signature and
    # then fails to decode it.
    header = b"MAKI02  PXVN " + b">??<".ljust(18) + b" "
    comment = b"damaged"
    mag = struct.pack("<BBBBHHHHIIIII", 0, 0, 0, 0, 0, 0, 7, 7, 80, 1000, 16, 2000, 64)
    palette = bytes(48)
    return header + comment + b"\x1a" + mag + palette


files = {
    "progressive_65500x65500.jpg": frame_size_patched("progressive.jpg", b"\xff\xc2", 65500, 65500),
    "progressive_16384x16385.jpg": frame_size_patched("progressive.jpg", b"\xff\xc2", 16384, 16385),
    "rle4_100000x100000.bmp": rle_bmp(4, 100000, 100000),
    "rle8_100000x100000.bmp": rle_bmp(8, 100000, 100000),
    "baseline_30000x30000.jpg": frame_size_patched("colour.jpg", b"\xff\xc0", 30000, 30000),
    "progressive_30000x30000.jpg": frame_size_patched("progressive.jpg", b"\xff\xc2", 30000, 30000),
    "rle8_46340x46340.bmp": rle_bmp(8, 46340, 46340),
    "header_only_65535x32767.xyz": xyz_header_only(65535, 32767),
    "damaged.mag": damaged_mag(),
    "deflate_65535_samples.tif": tiff_many_samples(),
}
for name, data in files.items():
    (here / name).write_bytes(data)
