#!/usr/bin/env python3
"""Writes N.jpg for each EXIF orientation N = 1..8: a 48 x 32 picture whose
quadrants are red, green (top), blue, yellow (bottom) when seen upright, stored
turned the way orientation N describes (by ImageMagick), with an APP1 Exif
segment that says N (written here, big-endian for even N, little-endian for
odd N, the tag after another one). 6.webp is 6.jpg as WebP with its EXIF."""
import struct
import subprocess

# What to do to the upright picture so that orientation N turns it back.
STORED = {1: [], 2: ["-flop"], 3: ["-rotate", "180"], 4: ["-flip"], 5: ["-transpose"],
          6: ["-rotate", "-90"], 7: ["-transverse"], 8: ["-rotate", "90"]}


def exif_segment(orientation, little):
    order = "<" if little else ">"
    entries = [(0x0100, 3, 1, 48), (0x0112, 3, 1, orientation)]
    ifd = struct.pack(order + "H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack(order + "HHI", tag, kind, count) + struct.pack(order + "HH", value, 0)
    ifd += struct.pack(order + "I", 0)
    tiff = (b"II" if little else b"MM") + struct.pack(order + "HI", 42, 8) + ifd
    body = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


upright = ["-size", "24x16", "xc:red", "xc:lime", "+append", "(", "-size", "24x16", "xc:blue",
           "xc:yellow", "+append", ")", "-append"]
for n, turn in STORED.items():
    jpeg = subprocess.run(["convert", *upright, *turn, "-strip", "-quality", "95", "jpeg:-"],
                          check=True, capture_output=True).stdout
    with open(f"{n}.jpg", "wb") as out:
        out.write(jpeg[:2] + exif_segment(n, little=n % 2 == 1) + jpeg[2:])
subprocess.run(["cwebp", "-quiet", "-q", "95", "-metadata", "exif", "6.jpg", "-o", "6.webp"], check=True)
