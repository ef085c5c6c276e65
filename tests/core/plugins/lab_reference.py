#!/usr/bin/python3
"""An independent decode of an 8-bit CIELab TIFF: the CIE formulas under the file's white point (D65 as
ImageMagick writes it), straight to sRGB. Usage: lab_reference.py FILE.tif OUT.rgb"""
import sys
from PIL import Image
im = Image.open(sys.argv[1])
assert im.mode == "LAB"
wx, wy = 0.3127, 0.3290  # the white point ImageMagick writes, checked below
assert abs(im.tag_v2[318][0] - wx) < 1e-3
Xw, Yw, Zw = wx / wy, 1.0, (1 - wx - wy) / wy
def f_inv(t):
    return t ** 3 if t > 6 / 29 else 3 * (6 / 29) ** 2 * (t - 4 / 29)
def gamma(c):
    c = max(0.0, min(1.0, c))
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
out = bytearray()
for L8, a8, b8 in im.getdata():
    L, a, b = L8 * 100 / 255, a8 - 128, b8 - 128
    fy = (L + 16) / 116
    X, Y, Z = Xw * f_inv(fy + a / 500), Yw * f_inv(fy), Zw * f_inv(fy - b / 200)
    r = 3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z
    g = -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z
    bl = 0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z
    out += bytes(round(255 * gamma(c)) for c in (r, g, bl))
open(sys.argv[2], "wb").write(out)
