#!/usr/bin/env python3
"""Writes 30_boards_scoreboard.sql: the shipped scoreboard designs.

Each board is a list of elements; an element has a position class and a style class, each a
(selector, kind, declarations) triple. Kinds "div", "span" and "img" become markup in document
order; kind "css" gives a rule only. Bare numbers take the page's units (vh for vertical
properties, vw for horizontal ones). Run it after changing a design and commit both files.
"""
import os

FONT = "'Liberation Sans', 'DejaVu Sans', Arial, sans-serif"
DIGITS = "'DSEG7 Classic', 'DejaVu Sans Mono', monospace"


def el(name, pos, style=None):
    return (name, pos, style)


# The page generator gives bare numbers a unit only for these properties; any other numeric
# value is written here with its unit.
VERTICAL = {"top", "height", "font-size", "line-height", "bottom", "margin-top", "margin-bottom",
            "padding-top", "padding-bottom"}
HORIZONTAL = {"left", "width", "right", "margin-left", "margin-right", "padding-left", "padding-right"}
UNITLESS = {"opacity", "z-index", "timer", "image-height", "image-padding", "flex", "font-weight"}


def css_value(prop, v):
    if isinstance(v, (int, float)) and prop not in VERTICAL | HORIZONTAL | UNITLESS:
        return f"{v}{'vh' if 'height' in prop else 'vw'}"
    return str(v)


def c(selector, kind, **css):
    return (selector, kind, [(k.replace("_", "-"), css_value(k.replace("_", "-"), v)) for k, v in css.items()])


def text_box(name, box_id, text_id, box, text, closes=1):
    return el(name, c(box_id, "div", **box), c(text_id, "span", **text))


def logo(name, container, img, box, img_css):
    return el(name, c(container, "div", **box), c(img, "img", **img_css))


def standard_board(p, sponsors=False):
    """The full-screen scoreboard. p: palette and layout choices."""
    # Heights down the board: the scores, the red cards, the event histories (three lines of the
    # design, each whole) and the free lines; with sponsors everything below the names moves up
    # to leave the strip its room, and no box reaches into the next.
    L = dict(scores=40, score_font=34, score_line=36, cards=64, events=70, lines=84) if not sponsors else \
        dict(scores=36, score_font=30, score_line=32, cards=60, events=65, lines=80)
    events_height = 14
    name_font = p.get("name_font", 7)
    def ghost(side, left):
        return el(f"{side.title()} Ghost Logo",
                  c(f"#container_logo_{side}_ghost", "div", position="absolute", top=8, left=left, width=40,
                    height=80, opacity="0.08", overflow="hidden", text_align="center"),
                  c(f"#img_logo_{side}_ghost", "img", height=80, max_width="100%", object_fit="contain"))

    def team(side, left):
        return text_box(f"{side.title()} Team", f"#div_team_{side}", f"#text_team_{side}",
                        dict(position="absolute", top=4, left=left, width=37, height=15, background=p[side],
                             border_radius="1vh", display="flex", align_items="center", justify_content="center",
                             overflow="hidden", box_shadow="0 0.6vh 1.2vh rgba(0,0,0,0.6)",
                             border_bottom="0.8vh solid " + p[side + "_edge"]),
                        dict(color=p["name_text"], font_family=FONT, font_weight="bold", font_size=name_font,
                             line_height=9, text_transform="uppercase", white_space="nowrap",
                             letter_spacing="0.05em", text_align="center"))

    def side_logo(side, left):
        return logo(f"{side.title()} Logo", f"#container_logo_{side}", f"#img_logo_{side}",
                    dict(position="absolute", top=25, left=left, width=13, height=34, display="flex",
                         align_items="center", justify_content="center"),
                    dict(max_height=32, max_width=12, object_fit="contain"))

    def score_box(side, left):
        return c(f"#div_team_{side}_score", "div", position="absolute", top=0, left=left, width=24, height=L["scores"],
                 # Its edges by the board's smaller side: by its height they widened the box on a
                 # tower over its neighbours and left the score no room.
                 background=p["score_back"], border_radius="1.5vmin", display="flex", align_items="center",
                 justify_content="center", box_shadow="inset 0 0 3vmin rgba(0,0,0,0.7)",
                 border="0.4vmin solid " + p["score_edge"])

    def score_text(side):
        return c(f"#text_team_{side}_score", "span", color=p["score"], font_family=FONT, font_weight="bold",
                 font_size=L["score_font"], line_height=L["score_line"], white_space="nowrap")

    elements = [
        el("Board Background",
           c("#panel_back", "div", position="absolute", top=0, left=0, width=100, height=100,
             background=p["back"]),
           c("#text_panel_back", "span", display="none")),
        ghost("home", -6),
        ghost("guest", 66),
        team("home", 2),
        team("guest", 61),
        text_box("Chronometer", "#div_chronometer", "#text_chronometer",
                 # Wide enough for extra time at its end ("120:00"); its border inside its place, which
                 # on a board higher than wide would reach over the names' boxes, and by the board's
                 # smaller side (by its height, on a tower it took half the box from the clock).
                 dict(position="absolute", top=3, left=40, width=20, height=17, background="#000",
                      border="0.5vmin solid " + p["accent"], border_radius="1.2vmin", box_sizing="border-box", display="flex",
                      align_items="center", justify_content="center", box_shadow="0 0 2vh rgba(0,0,0,0.8)"),
                 dict(color=p["clock"], font_family=DIGITS, font_size=7.5, line_height=11, white_space="nowrap")),
        side_logo("home", 2),
        side_logo("guest", 85),
        # The guest score's span closes its box and the scores block around both boxes.
        el("Scores", c("#div_scores", "div", position="absolute", top=23, left=16, width=68, height=L["scores"]),
           score_box("home", 0)),
        el("Home Score", score_text("home")),
        el("Guest Score Box", score_box("guest", 44)),
        el("Guest Score", score_text("guest")),
        logo("Board Logo", "#container_logo_board", "#img_logo_board",
             dict(position="absolute", top=23, left=42, width=16, height=22, display="flex",
                  align_items="center", justify_content="center"),
             dict(max_height=20, max_width=14, object_fit="contain")),
        text_box("Added Time", "#div_injury_time", "#text_injury_time",
                 dict(position="absolute", top=47, left=43, width=14, height=12, display="flex",
                      align_items="center", justify_content="center"),
                 dict(color=p["accent"], font_family=FONT, font_weight="bold", font_size=9, line_height=10,
                      white_space="nowrap")),
        el("Home Cards", c("#container_card_home", "div", position="absolute", top=L["cards"], left=16, width=24,
                           height=5, text_align="center")),
        el("Guest Cards", c("#container_card_guest", "div", position="absolute", top=L["cards"], left=60, width=24,
                            height=5, text_align="center")),
        # A red card is as high as its box, but no wider than the most a side gets (four) leave room
        # for in it: by the height alone, on a tower, cards stood over the whole width of the event
        # history, which kept clear of them with no room left.
        el("Card Icon", c(".img_card", "css", height="min(4.5vh,5vw)", margin_left="0.4vw", margin_right="0.4vw")),
        # Three lines of 4.6 fill the box; the icons go with the letters when a history is made smaller.
        text_box("Home Events", "#div_team_home_event", "#text_team_home_event",
                 dict(position="absolute", top=L["events"], left=2, width=46, height=events_height, overflow="hidden",
                      text_align="left"),
                 dict(color=p["events"], font_family=FONT, font_size=4, line_height=4.6)),
        text_box("Guest Events", "#div_team_guest_event", "#text_team_guest_event",
                 dict(position="absolute", top=L["events"], left=52, width=46, height=events_height, overflow="hidden",
                      text_align="right"),
                 dict(color=p["events"], font_family=FONT, font_size=4, line_height=4.6)),
        el("Event Icons", c("#text_team_home_event img, #text_team_guest_event img", "css", height="0.9em",
                            vertical_align="middle")),
    ]
    if sponsors:
        elements.append(el("Sponsors",
                           c(".rotateslider-container", "css", timer=3000, direction="left", height=12,
                             **{"image-height": 11, "image-padding": 2},
                             position="absolute", left=0, bottom="0vh", width=100, overflow="hidden",
                             background="rgba(255,255,255,0.95)", white_space="nowrap"),
                           c(".slider", "css", margin=0, padding=0, list_style="none", white_space="nowrap")))
        elements.append(text_box("Line 1", "#div_extra_1", "#text_extra_1",
                                 dict(position="absolute", top=L["lines"], left=2, width=96, height=7,
                                      text_align="center", overflow="hidden"),
                                 dict(color=p["line"], font_family=FONT, font_weight="bold", font_size=5,
                                      line_height=7, white_space="nowrap")))
        elements.append(text_box("Line 2", "#div_extra_2", "#text_extra_2",
                                 dict(position="absolute", top=L["lines"], left=2, width=96, height=7,
                                      display="none"),
                                 dict(color=p["line"], font_family=FONT, font_size=5)))
    else:
        # Each free line stands in the middle of its band, on one line or wrapped.
        elements.append(text_box("Line 1", "#div_extra_1", "#text_extra_1",
                                 dict(position="absolute", top=L["lines"], left=0, width=100, height=8,
                                      background=p["band"], display="flex", align_items="center",
                                      justify_content="center", overflow="hidden"),
                                 dict(color=p["line"], font_family=FONT, font_weight="bold", font_size=5.5,
                                      line_height=7, white_space="nowrap", text_transform="uppercase",
                                      text_align="center")))
        elements.append(text_box("Line 2", "#div_extra_2", "#text_extra_2",
                                 dict(position="absolute", top=L["lines"] + 8, left=0, width=100, height=8,
                                      background=p["band2"], display="flex", align_items="center",
                                      justify_content="center", overflow="hidden"),
                                 dict(color=p["line2"], font_family=FONT, font_size=5, line_height=7,
                                      white_space="nowrap", text_align="center")))
    return elements


PALETTES = {
    "classic": dict(back="linear-gradient(180deg, rgba(10,30,70,0.85) 0%, rgba(3,8,20,0.92) 100%)",
                    home="linear-gradient(180deg, #d0192f 0%, #8e0c1c 100%)", home_edge="#ffffff",
                    guest="linear-gradient(180deg, #1f5fd6 0%, #0c2f7a 100%)", guest_edge="#ffffff",
                    name_text="#ffffff", accent="#f5c400", clock="#ffd21a", score_back="#05070c",
                    score_edge="#3a4a6a", score="#ffffff", events="#e8eefc",
                    band="#f5c400", line="#0a1428", band2="#0a1428", line2="#ffffff"),
    "night": dict(back="radial-gradient(ellipse at center, rgba(20,20,24,0.8) 0%, rgba(0,0,0,0.95) 100%)",
                  home="#101010", home_edge="#00d26a", guest="#101010", guest_edge="#ff7a00",
                  name_text="#ffffff", accent="#00d26a", clock="#00ff84", score_back="#000000",
                  score_edge="#00d26a", score="#00ff84", events="#cfd8d3",
                  band="#00d26a", line="#000000", band2="#000000", line2="#00ff84"),
    "bright": dict(back="linear-gradient(180deg, rgba(235,240,248,0.95) 0%, rgba(190,200,215,0.95) 100%)",
                   home="#b00020", home_edge="#5c0011", guest="#003a8c", guest_edge="#001a40",
                   name_text="#ffffff", accent="#e00000", clock="#ff3030", score_back="#ffffff",
                   score_edge="#30343c", score="#10141c", events="#10141c",
                   band="#10141c", line="#ffffff", band2="#30343c", line2="#ffffff"),
    "sponsor": dict(back="linear-gradient(180deg, rgba(12,40,28,0.85) 0%, rgba(2,12,8,0.92) 100%)",
                    home="linear-gradient(180deg, #d0192f 0%, #8e0c1c 100%)", home_edge="#ffffff",
                    guest="linear-gradient(180deg, #1f5fd6 0%, #0c2f7a 100%)", guest_edge="#ffffff",
                    name_text="#ffffff", accent="#f5c400", clock="#ffd21a", score_back="#05070c",
                    score_edge="#3a5a4a", score="#ffffff", events="#e8fcf0",
                    band="#f5c400", line="#ffffff", band2="#0a1428", line2="#ffffff"),
}


# Places (top, left, width, height) and font sizes of the ad-screen scoreboard: a strip for the
# horizontal layout, a column for the vertical one. Scores sit inside "scores". A red card is
# as high as its row, but no wider than five of them leave room for in their box: on a strip
# nearly square, cards by the height alone stood over the scores.
AD_LAYOUTS = {
    "H": dict(clock=(0, 0, 15, 100), home_logo=(0, 15, 7, 100), home=(0, 22, 24, 100), scores=(0, 46, 16, 100),
              home_score=(0, 0, 8, 100), guest_score=(0, 8, 8, 100), guest=(0, 62, 24, 100),
              guest_logo=(0, 86, 7, 100), added=(0, 93, 7, 100), home_cards=(76, 22, 24, 22),
              guest_cards=(76, 62, 24, 22), logo_max=(80, 6), fonts=dict(clock=25, name=22, score=52, added=30),
              card="min(20vh,4vw)", back="linear-gradient(180deg, #14213d 0%, #05080f 100%)",
              edge=dict(border_bottom="0.6vh solid #f5c400"), divider=dict(border_left="0.2vw solid #05080f"),
              name_css=dict(white_space="nowrap", text_align="center")),
    "V": dict(clock=(0, 0, 100, 12), home_logo=(13, 0, 100, 13), home=(27, 0, 100, 9), scores=(37, 0, 100, 26),
              home_score=(0, 0, 50, 26), guest_score=(0, 50, 50, 26), guest=(64, 0, 100, 9),
              guest_logo=(74, 0, 100, 13), added=(88, 0, 100, 10), home_cards=(22, 0, 100, 4),
              guest_cards=(83, 0, 100, 4), logo_max=(12, 60), fonts=dict(clock=6.5, name=3.4, score=13.5, added=6),
              card="min(3.5vh,18vw)", back="linear-gradient(90deg, #14213d 0%, #05080f 100%)",
              edge=dict(border_right="0.6vw solid #f5c400"), divider=dict(border_left="0.6vw solid #05080f"),
              name_css=dict(text_align="center")),
}


def ad_board(vertical):
    """The small scoreboard of the ad screen: its browser shows only this strip or column."""
    L = AD_LAYOUTS["V" if vertical else "H"]
    fonts = L["fonts"]

    def place(key, **extra):
        top, left, width, height = L[key]
        # A divider's border stays inside the place, or it would reach into the next one.
        return dict(position="absolute", top=top, left=left, width=width, height=height, display="flex",
                    align_items="center", justify_content="center", overflow="hidden", box_sizing="border-box", **extra)

    def cards(key):
        top, left, width, height = L[key]
        return dict(position="absolute", top=top, left=left, width=width, height=height, text_align="center")

    name_text = dict(color="#fff", font_family=FONT, font_weight="bold", font_size=fonts["name"],
                     text_transform="uppercase", **L["name_css"])
    score_text = dict(color="#05080f", font_family=FONT, font_weight="bold", font_size=fonts["score"],
                      white_space="nowrap")
    logo_img = dict(max_height=L["logo_max"][0], max_width=L["logo_max"][1])
    scores_top, scores_left, scores_width, scores_height = L["scores"]
    return [
        el("Board Background", c("#panel_back", "div", position="absolute", top=0, left=0, width=100, height=100,
                                  background=L["back"], **L["edge"]),
           c("#text_panel_back", "span", display="none")),
        text_box("Chronometer", "#div_chronometer", "#text_chronometer", place("clock", background="#000"),
                 dict(color="#ffd21a", font_family=DIGITS, font_size=fonts["clock"], white_space="nowrap")),
        logo("Home Logo", "#container_logo_home", "#img_logo_home", place("home_logo"), logo_img),
        text_box("Home Team", "#div_team_home", "#text_team_home", place("home", background="#b3122a"), name_text),
        el("Scores", c("#div_scores", "div", position="absolute", top=scores_top, left=scores_left,
                       width=scores_width, height=scores_height, background="#ffffff"),
           c("#div_team_home_score", "div", **place("home_score"))),
        el("Home Score", c("#text_team_home_score", "span", **score_text)),
        el("Guest Score Box", c("#div_team_guest_score", "div", **place("guest_score", **L["divider"]))),
        el("Guest Score", c("#text_team_guest_score", "span", **score_text)),
        text_box("Guest Team", "#div_team_guest", "#text_team_guest", place("guest", background="#1848b0"), name_text),
        logo("Guest Logo", "#container_logo_guest", "#img_logo_guest", place("guest_logo"), logo_img),
        text_box("Added Time", "#div_injury_time", "#text_injury_time", place("added"),
                 dict(color="#f5c400", font_family=FONT, font_weight="bold", font_size=fonts["added"],
                      white_space="nowrap")),
        el("Home Cards", c("#container_card_home", "div", **cards("home_cards"))),
        el("Guest Cards", c("#container_card_guest", "div", **cards("guest_cards"))),
        el("Card Icon", c(".img_card", "css", height=L["card"], margin_left="0.2vw", margin_right="0.2vw")),
    ]


# The widest a team name's cell of the chroma-key bug may be: a quarter of the board less a little,
# and on a board that is narrow for its height (square, tower) less still, as the bug's numbers,
# logos and colours there take a larger part of its width (at 351 x 4132 the added time stood
# past the board's edge).
NAME_WIDEST = "min(23.5vw,calc(50vw - 31vmin))"


def ck_board():
    """Styles of the fixed chroma-key markup: a compact score bug at the top left on magenta."""
    td = dict(height=6.5, padding_left="0.6vw", padding_right="0.6vw", font_family=FONT, font_weight="bold",
              font_size=4.4, white_space="nowrap", vertical_align="middle")
    return [
        el("Board", c("#container_board", "css", position="absolute", top=4, left=3),
           c("#table_board", "css", border_collapse="collapse", border_spacing=0)),
        # Every cell has a widest size: with all of them at their widest the bug still ends
        # inside the picture, whatever text pushes them.
        el("Chronometer", c(".cell_chronometer", "css", background_color="#0a0a0a", color="#ffd21a",
                            font_family=DIGITS, font_size=3.8, height=6.5, padding_left="0.8vw",
                            padding_right="0.8vw", vertical_align="middle", white_space="nowrap", max_width=14,
                            overflow="hidden")),
        el("Team Colours", c(".cell_teamcolor_width", "css", width=0.8, background_color="#101820"),
           # (The blank that holds a stripe open is sized by the board's smaller side: by its height,
           # on a tall tower it was wider than the stripe and pushed the bug past the board's edge.)
           c(".cell_teamcolor td", "css", height=3.25, width=0.8, font_size="1vmin", line_height="1vmin")),
        el("Team Colour Table", c(".cell_teamcolor", "css", border_collapse="collapse", height=6.5, width=0.8)),
        el("Logos", c(".cell_logos", "css", background_color="#101820", width=3.5, text_align="center",
                      vertical_align="middle"),
           c(".cell_logos img", "css", max_height=5.5, max_width=3.2, vertical_align="middle")),
        # A long name is made smaller within its cell, never a bug across the whole picture.
        el("Home Team", c(".cell_team_home", "css", background_color="#101820", color="#ffffff",
                          text_transform="uppercase", max_width=NAME_WIDEST, overflow="hidden", **td)),
        el("Home Score", c(".cell_team_home_score", "css", background_color="#f2f2f2", color="#0a0a0a",
                           text_align="center", min_width=2.5, max_width=6, overflow="hidden", **td)),
        el("Guest Score", c(".cell_team_guest_score", "css", background_color="#f2f2f2", color="#0a0a0a",
                            text_align="center", min_width=2.5, max_width=6, overflow="hidden",
                            border_left="0.15vw solid #9a9a9a", **td)),
        el("Guest Team", c(".cell_team_guest", "css", background_color="#101820", color="#ffffff",
                           text_transform="uppercase", max_width=NAME_WIDEST, overflow="hidden", **td)),
        el("Added Time", c(".cell_injury_time", "css", background_color="#c40018", color="#ffffff",
                           text_align="center", max_width=8, overflow="hidden", **td)),
        # At the top right beside the bug; on a board less wide than 16:10, where the bug at its
        # widest reaches the right edge, below it.
        el("TV Logo", c("#container_tv_logo", "css", position="absolute",
                        top="calc(4vh + clamp(0px, (160vh - 100vw) * 100, 8.5vh))", right="3vw", height=8),
           c("#container_tv_logo img", "css", max_height=8)),
        # A red card is as high as its row, but no wider than the most a side gets (four) leave room
        # for under the narrowest name cell (a tower's): by the height alone, cards widened their
        # column, and the name's cell with it, past the widest its design gives it.
        el("Cards", c("#container_card_home, #container_card_guest", "css", height=3, line_height=1),
           c(".img_card", "css", height="min(2.8vh,4.6vw)", margin_right="0.3vw")),
    ]


CSS_PROPERTIES = """align-content align-items align-self animation animation-delay animation-duration
animation-name background background-color background-image background-position background-repeat
background-size border border-bottom border-collapse border-color border-left border-radius border-right
border-spacing border-style border-top border-width bottom box-shadow color direction display filter
flex flex-direction flex-wrap float font font-family font-size font-style font-variant font-weight height
image-height image-padding justify-content left letter-spacing line-height list-style margin margin-bottom
margin-left margin-right margin-top max-height max-width min-height min-width object-fit opacity outline
overflow overflow-x overflow-y padding padding-bottom padding-left padding-right padding-top position right
text-align text-decoration text-indent text-overflow text-shadow text-transform timer top transform
transform-origin transition vertical-align visibility white-space width word-spacing word-wrap z-index""".split()


def sql_text(s):
    return "'" + s.replace("'", "''") + "'"


class Writer:
    def __init__(self):
        self.lines = []
        self.el_id = 0
        self.cls_id = 0
        self.css_id = 0

    def board(self, board_id, elements):
        self.lines.append(f"\n-- board {board_id}")
        class_row = 0
        for row, (name, pos, style) in enumerate(elements, 1):
            ids = []
            for cls in (pos, style):
                if cls is None:
                    ids.append(0)
                    continue
                class_row += 1
                self.cls_id += 1
                selector, kind, decls = cls
                self.lines.append(
                    f"INSERT INTO TBL_KX_DOM_CLS_ (id,id_kx,cat,nme,disdef,row) VALUES "
                    f"({self.cls_id},{board_id},{sql_text(kind)},{sql_text(selector)},0,{class_row});")
                for drow, (prop, value) in enumerate(decls, 1):
                    self.css_id += 1
                    self.lines.append(
                        f"INSERT INTO TBL_KX_DOM_CLS_CSS_ (id,id_kx,id_cls,descript,nme,data,row,useradded) VALUES "
                        f"({self.css_id},{board_id},{self.cls_id},{sql_text(selector)},{sql_text(prop)},"
                        f"{sql_text(value)},{drow},0);")
                ids.append(self.cls_id)
            self.el_id += 1
            self.lines.append(
                f"INSERT INTO TBL_KX_DOM_ (id,id_kx,nme,id_div_cls,id_style_cls,row) VALUES "
                f"({self.el_id},{board_id},{sql_text(name)},{ids[0]},{ids[1]},{row});")


def main():
    w = Writer()
    # Explicit ids from 1 (this file runs first of the design files); the live rows are copies
    # with the same ids. Class ids stay far below 32767, the page generator's 16-bit limit.
    boards = [
        (1, standard_board(PALETTES["classic"])),
        (2, ad_board(vertical=True)),
        (3, ck_board()),
        (9, ad_board(vertical=False)),
        (22, standard_board(PALETTES["sponsor"], sponsors=True)),
        (101, standard_board(PALETTES["classic"])),
        (102, standard_board(PALETTES["night"])),
        (103, standard_board(PALETTES["bright"])),
    ]
    for board_id, elements in boards:
        w.board(board_id, elements)
    live = "1,2,3,9,22"
    out = ["-- Shipped scoreboard designs (generated by make_30_boards.py; edit that, then run it).",
           "-- Factory rows of the standard, sponsor, chroma-key and ad-screen scoreboards and of the",
           "-- master designs 101..103; the live rows of the boards in use are copies with the same ids."]
    out += w.lines
    out.append("\n-- live rows of the boards that TBL_SETTINGS names")
    for t in ("TBL_KX_DOM", "TBL_KX_DOM_CLS", "TBL_KX_DOM_CLS_CSS"):
        out.append(f"INSERT INTO {t} SELECT * FROM {t}_ WHERE id_kx IN ({live});")
    out.append("\n-- master designs")
    for i, name in ((101, "Stadium Classic"), (102, "Stadium Night"), (103, "Stadium Daylight")):
        out.append(f"INSERT INTO TBL_DESIGN (id,nme,dt) VALUES ({i},{sql_text(name)},'2026-01-01');")
    out.append("\n-- CSS property names the design editors offer")
    for p in CSS_PROPERTIES:
        out.append(f"INSERT INTO TBL_PAGE_CSS (val) VALUES ({sql_text(p)});")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "30_boards_scoreboard.sql"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
