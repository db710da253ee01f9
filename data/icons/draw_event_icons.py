#!/usr/bin/env python3
"""Draws the pictures the boards ship in kx_common/html/img (PNG, transparent background): the event
icons of the board pages (96 x 96) and the larger pictures of the announcement and list boards.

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


def ball(fill=WHITE, patch=BLACK, cx=48, cy=48, r=40, line=3):
    """A football: a disc, a centre pentagon and five patches cut by the rim."""
    disc = circle(cx, cy, r)
    layers = [(circle(cx, cy, r + line), BLACK), (disc, fill), (polygon(regular(cx, cy, r * 0.36, 5, -math.pi / 2)), patch)]
    for k in range(5):
        a = -math.pi / 2 + math.pi / 5 + 2 * math.pi * k / 5
        px, py = cx + r * 1.02 * math.cos(a), cy + r * 1.02 * math.sin(a)
        layers.append((clip(polygon(regular(px, py, r * 0.34, 5, a + math.pi)), disc), patch))
        sx, sy = cx + r * 0.36 * math.cos(a), cy + r * 0.36 * math.sin(a)
        layers.append((clip(segment(sx, sy, cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), line), disc), patch))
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


def shade(colour, amount):
    """The colour mixed with white (amount > 0) or black (amount < 0)."""
    target = 255 if amount > 0 else 0
    return tuple(round(c + (target - c) * abs(amount)) for c in colour[:3]) + (colour[3],)


def rect(x1, y1, x2, y2):
    return lambda x, y: x1 <= x <= x2 and y1 <= y <= y2


def big_card(colour, rim, w=160, h=200):
    """A large card, slightly tilted: dark rim, the card colour and a soft sheen on its upper half."""
    cx, cy, cw, ch, angle = w / 2, h / 2, 112, 164, 8
    face = rounded_rect(cx, cy, cw - 10, ch - 10, 11, angle)
    return [(rounded_rect(cx, cy, cw, ch, 15, angle), rim), (face, colour),
            (clip(polygon([(0, 0), (w, 0), (w, h * 0.18), (0, h * 0.62)]), face), shade(colour, 0.16))]


def row_line(colour, w=256, h=32):
    """A bar that the boards stretch across a row: the colour with a lighter top and a darker lower edge."""
    return [(rect(0, 0, w, h), colour), (rect(0, 0, w, h * 0.3), shade(colour, 0.22)),
            (rect(0, h * 0.82, w, h), shade(colour, -0.3))]


def big_arrow(up, colour, size=128):
    """A bold arrow filling the picture: up for a player coming on, down for one going off."""
    x, top, bottom, head, half, shaft = size / 2, 8, size - 8, 54, 46, 38
    if up:
        return [(polygon([(x - half, top + head), (x, top), (x + half, top + head)]), colour),
                (rect(x - shaft / 2, top + head - 2, x + shaft / 2, bottom), colour)]
    return [(polygon([(x - half, bottom - head), (x, bottom), (x + half, bottom - head)]), colour),
            (rect(x - shaft / 2, top, x + shaft / 2, bottom - head + 2), colour)]


def referee(w=256, h=288):
    """A referee from the chest up raising a yellow card, with a light rim so the black kit reads on
    the dark boards."""
    skin, hair, kit, rim = (236, 188, 150, 255), (58, 40, 30, 255), (24, 24, 28, 255), (235, 238, 242, 255)
    head, hand = (112, 78, 36), (206, 96, 19)
    card = (214, 52, 48, 66, 12)
    shoulder = (168, 178)

    def figure(grow):
        """The silhouette's parts, each grown by the given width (the rim is the figure grown)."""
        return [
            rounded_rect(112, 250, 176 + 2 * grow, 170 + 2 * grow, 46 + grow),
            rounded_rect(112, 140, 40 + 2 * grow, 56 + 2 * grow, 8 + grow),
            circle(head[0], head[1], head[2] + grow),
            segment(shoulder[0], shoulder[1], hand[0], hand[1] + 8, 40 + 2 * grow),
            circle(hand[0], hand[1], hand[2] + grow),
            rounded_rect(*card[:2], card[2] + 2 * grow, card[3] + 2 * grow, 6 + grow, card[4]),
        ]

    rim_layers = [(shape, rim) for shape in figure(6)]
    body, neck, face, arm, fist, _ = figure(0)
    return rim_layers + [
        (body, kit),
        (neck, skin),
        (polygon([(84, 166), (112, 200), (140, 166), (130, 158), (112, 182), (94, 158)]), WHITE),
        (face, skin),
        (clip(circle(head[0], head[1] - 4, head[2] + 1), lambda x, y: y < head[1] - 12), hair),
        (arm, kit),
        (segment(hand[0] - 2, hand[1] + 30, hand[0], hand[1] + 22, 42), WHITE),
        (rounded_rect(*card[:2], card[2], card[3], 6, card[4]), (60, 45, 0, 255)),
        (rounded_rect(*card[:2], card[2] - 6, card[3] - 6, 4, card[4]), YELLOW),
        (fist, skin),
    ]


# The announcement and list boards' own pictures: name, width, height, layers.
PICTURES = {
    "goal_ball.png": (256, 256, ball(cx=128, cy=128, r=118, line=6)),
    "yc200.png": (160, 200, big_card(YELLOW, (60, 45, 0, 255))),
    "rc200.png": (160, 200, big_card(RED, (90, 0, 0, 255))),
    "yellow-line.png": (256, 32, row_line(YELLOW)),
    "red-line.png": (256, 32, row_line(RED)),
    "green-line.png": (256, 32, row_line(GREEN)),
    "green-arrow.png": (128, 128, big_arrow(True, GREEN)),
    "red-arrow.png": (128, 128, big_arrow(False, RED)),
    "referees.png": (256, 288, referee()),
}


def render(layers, width=SIZE, height=SIZE):
    rows = []
    for py in range(height):
        row = bytearray([0])
        for px in range(width):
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


def png(pixels, width=SIZE, height=SIZE):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    pictures = {name: (SIZE, SIZE, layers) for name, layers in ICONS.items()}
    pictures.update(PICTURES)
    for name, (width, height, layers) in pictures.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(render(layers, width, height), width, height))
        print("wrote", name)
