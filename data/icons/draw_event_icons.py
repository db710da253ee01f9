#!/usr/bin/env python3
"""Draws the event icons of the board pages into kx_common/html/img (96 x 96 PNG, transparent).

Plain Python: shapes are tested per pixel with 4 x 4 samples for smooth edges and the PNG is
written with zlib. Run from the repository root: python3 data/icons/draw_event_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 96
SUB = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "kx_common", "html", "img")

WHITE = (255, 255, 255, 255)
BLACK = (20, 20, 24, 255)
YELLOW = (255, 214, 0, 255)
RED = (226, 30, 38, 255)
GREEN = (30, 190, 70, 255)
BLUE = (30, 90, 200, 255)
GREY = (150, 150, 150, 255)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r1, r2):
    return lambda x, y: r1 * r1 <= (x - cx) ** 2 + (y - cy) ** 2 <= r2 * r2


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(x1, y1, x2, y2, w):
    def inside(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        px, py = x1 + t * dx, y1 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def rounded_rect(cx, cy, w, h, r, angle=0.0):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def inside(x, y):
        # into the rectangle's own axes
        u = (x - cx) * ca + (y - cy) * sa
        v = -(x - cx) * sa + (y - cy) * ca
        qx, qy = abs(u) - (w / 2 - r), abs(v) - (h / 2 - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= r
    return inside


def regular(cx, cy, r, n, rot):
    return [(cx + r * math.cos(rot + 2 * math.pi * k / n), cy + r * math.sin(rot + 2 * math.pi * k / n)) for k in range(n)]


def clip(shape, area):
    return lambda x, y: shape(x, y) and area(x, y)


def ball(fill=WHITE, patch=BLACK, cx=48, cy=48, r=40):
    """A football: a disc, a centre pentagon and five patches cut by the rim."""
    disc = circle(cx, cy, r)
    layers = [(circle(cx, cy, r + 3), BLACK), (disc, fill), (polygon(regular(cx, cy, r * 0.36, 5, -math.pi / 2)), patch)]
    for k in range(5):
        a = -math.pi / 2 + math.pi / 5 + 2 * math.pi * k / 5
        px, py = cx + r * 1.02 * math.cos(a), cy + r * 1.02 * math.sin(a)
        layers.append((clip(polygon(regular(px, py, r * 0.34, 5, a + math.pi)), disc), patch))
        sx, sy = cx + r * 0.36 * math.cos(a), cy + r * 0.36 * math.sin(a)
        layers.append((clip(segment(sx, sy, cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), 3), disc), patch))
    return layers


def arrow(x, top, bottom, up, colour):
    head = 14
    if up:
        return [(polygon([(x - 15, top + head), (x, top), (x + 15, top + head)]), colour),
                (segment(x, top + head - 2, x, bottom, 11), colour)]
    return [(polygon([(x - 15, bottom - head), (x, bottom), (x + 15, bottom - head)]), colour),
            (segment(x, top, x, bottom - head + 2, 11), colour)]


def letter_p(cx, cy, h, colour):
    w = h * 0.12
    bowl = h * 0.28
    return [(segment(cx - h * 0.18, cy - h / 2, cx - h * 0.18, cy + h / 2, w * 2), colour),
            (clip(ring(cx - h * 0.02, cy - h / 2 + bowl, bowl - w, bowl + w), lambda x, y: x >= cx - h * 0.18), colour)]


ICONS = {
    "b.png": ball(),
    "rb.png": ball(fill=RED, patch=WHITE),
    "p.png": ball(cx=42, cy=42, r=36) + [(circle(72, 72, 22), BLUE), (circle(72, 72, 19), BLUE)] + letter_p(73, 72, 26, WHITE),
    "pm.png": [(shape, GREY if colour == BLACK else (235, 235, 235, 255)) for shape, colour in ball()] + [
        (segment(16, 16, 80, 80, 14), RED), (segment(80, 16, 16, 80, 14), RED)],
    "pc.png": arrow(32, 10, 86, True, GREEN) + arrow(64, 10, 86, False, RED),
    "yc.png": [(rounded_rect(48, 48, 50, 72, 7, 12), (60, 45, 0, 255)), (rounded_rect(48, 48, 46, 68, 6, 12), YELLOW)],
    "rc.png": [(rounded_rect(48, 48, 50, 72, 7, 12), (90, 0, 0, 255)), (rounded_rect(48, 48, 46, 68, 6, 12), RED)],
    "ryc.png": [(rounded_rect(38, 44, 44, 64, 6, -10), (60, 45, 0, 255)), (rounded_rect(38, 44, 40, 60, 5, -10), YELLOW),
                (rounded_rect(58, 52, 44, 64, 6, 12), (90, 0, 0, 255)), (rounded_rect(58, 52, 40, 60, 5, 12), RED)],
    "success.png": [(circle(48, 48, 42), GREEN), (segment(27, 50, 42, 66, 11), WHITE), (segment(42, 66, 70, 32, 11), WHITE)],
    "fail.png": [(circle(48, 48, 42), RED), (segment(30, 30, 66, 66, 11), WHITE), (segment(66, 30, 30, 66, 11), WHITE)],
}


def render(layers):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour:
                        for k in range(3):
                            acc[k] += colour[k]
                        acc[3] += 1
            n = SUB * SUB
            if acc[3]:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(255 * acc[3] / n)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(render(layers)))
        print("wrote", name)
