"""Shorthands and shared looks of the shipped board designs."""

FONT = "font-family:'DejaVu Sans Condensed','Liberation Sans Narrow',Arial,sans-serif"
NAVY = "#0B1F3A"
NAVY2 = "#16345E"
GOLD = "#F5B700"


def D(sel, decls=""):
    return ("div", sel, decls)


def S(sel, decls=""):
    return ("span", sel, decls)


def I(sel, decls="width:100%; height:100%; object-fit:contain"):
    return ("img", sel, decls)


def C(sel, decls):
    """A rule-only class: styles fixed markup or list rows, writes no element."""
    return ("css", sel, decls)


def picture(name, container, img, box, img_decls="width:100%; height:100%; object-fit:contain"):
    """A picture slot: an open container closed by its placeholder picture."""
    return (name, D(container, "position:absolute; " + box), I(img, img_decls))


def text(name, container, span, box, look=""):
    """A text slot: an open container closed by its text span."""
    return (name, D(container, "position:absolute; " + box), S(span, look))


def bottom_score():
    """The bottom score strip of the announcement boards (hidden by the page when not wanted)."""
    cell = f"height:7; line-height:7; {FONT}; white-space:nowrap; overflow:hidden"
    return [
        ("Bottom Score", D("#container_bottom_score",
                           f"position:absolute; bottom:3; left:10; width:80; height:7; display:flex; "
                           f"background-color:{NAVY}; border-top:0.5vh solid {GOLD}; z-index:4; color:#FFFFFF"),
         None),
        ("Home Team", D("#container_team_home", f"order:1; width:30.5; text-align:right; padding-right:1; font-size:3.6; {cell}"),
         S("#text_team_home", "text-transform:uppercase")),
        # The scores stand beside the clock: each keeps its number clear of it by a padding of its own.
        ("Home Score", D("#container_team_home_score",
                         f"order:2; width:5; box-sizing:border-box; padding:0 0.4vmin; text-align:center; font-size:4.6; font-weight:900; background-color:{GOLD}; color:{NAVY}; {cell}"),
         S("#text_team_home_score")),
        # At least as wide as extra time at the floor ("120:00"), however narrow the board.
        ("Chronometer", D("#container_chronometer",
                          f"order:3; width:7; min-width:10vmin; text-align:center; font-size:3.6; background-color:{NAVY2}; {cell}"),
         S("#text_chronometer")),
        ("Guest Team", D("#container_team_guest", f"order:5; width:30.5; text-align:left; padding-left:1; font-size:3.6; {cell}"),
         S("#text_team_guest", "text-transform:uppercase")),
        # The guest score closes the strip too, so it stands last; flex order puts it before the name.
        ("Guest Score", D("#container_team_guest_score",
                          f"order:4; width:5; box-sizing:border-box; padding:0 0.4vmin; text-align:center; font-size:4.6; font-weight:900; background-color:{GOLD}; color:{NAVY}; {cell}"),
         S("#text_team_guest_score")),
    ]


# The slant of a title bar's ends: drawn by its background, the bar itself upright (an entrance's
# move does not take the slant away, nor does it stand the bar's corners off a tower), no wider
# than the title's padding, so the slant never cuts the title's first or last letter.
SLANT = "min(1.9vh,2vw)"


def title_bar(top=6, left=6, width=50):
    ends = (f"background:linear-gradient(to bottom right,#0000 50%,{GOLD} 50%),"
            f"linear-gradient(to bottom right,#FFD95A 50%,#0000 50%),linear-gradient(90deg,{GOLD},#FFD95A); "
            f"background-size:{SLANT} 100%,{SLANT} 100%,calc(100% - 2 * {SLANT}) 100%; "
            f"background-position:left,right,center; background-repeat:no-repeat")
    return ("Title", D("#container_title",
                       f"position:absolute; top:{top}; left:{left}; width:{width}; height:9; overflow:hidden; z-index:3; {ends}"),
            S("#text_title", f"display:block; padding-left:2; padding-right:2; {FONT}; font-weight:900; "
                             f"font-size:6; line-height:9; color:{NAVY}; letter-spacing:0.4vw; white-space:nowrap"))


def ghost_logo(container="#container_current_team_logo_ghost", img="#img_current_team_logo_ghost"):
    return picture("Team Logo Ghost", container, img, "top:8; left:52; width:46; height:84; opacity:0.13; z-index:0")


def sponsor(box="bottom:13; right:3; width:16; height:12; z-index:2"):
    return picture("Sponsor", "#container_sponsor", "#img_sponsor", box)
