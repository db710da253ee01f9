"""Designs of the events, statistics, info, VAR, results and league table boards.
Their markup is fixed by the page; the design gives the rules only."""
from common import C, FONT, GOLD, NAVY, NAVY2
from ids import BOARD

# The score line of the events and statistics pages.
SCORE_LINE = [
    ("Score", C("#container_score", f"position:absolute; top:5; left:10; width:80; height:10; display:flex; {FONT}; "
                                    f"background-color:{NAVY}; border-bottom:0.7vh solid {GOLD}; color:#FFFFFF"), None),
    ("Team Names", C("#container_team_home,#container_team_guest",
                     "width:31; padding-left:1.5; padding-right:1.5; font-size:4.6; line-height:10; font-weight:800; "
                     "text-transform:uppercase; white-space:nowrap; overflow:hidden"),
     C("#container_team_home", "text-align:right")),
    ("Scores", C("#container_team_home_score,#container_team_guest_score",
                 f"width:6; text-align:center; font-size:6.4; line-height:10; font-weight:900; background-color:{GOLD}; color:{NAVY}"),
     C("#container_team_guest_score", f"border-left:0.2vw solid {NAVY}")),
]

EVENTS = SCORE_LINE + [
    # A row is one line high; a name of two lines makes its row higher.
    ("Events", C("#container_events", f"position:absolute; top:16.5; left:10; width:80; height:83; overflow:hidden; {FONT}"),
     C(".table_events", "width:100%; border-collapse:separate; border-spacing:0 0.4vh; color:#FFFFFF; font-size:3.8")),
    ("Event Cells", C(".table_events td", f"height:4.6; background-color:rgba(11,31,58,0.9)"), None),
    # The names take what the minutes and the icon leave; a minute has room for one of added time
    # at the floor ("90+4'"), however narrow the board.
    ("Home Text", C(".td_home", "text-align:right; padding-right:1"), C(".td_guest", "text-align:left; padding-left:1")),
    ("Minutes", C(".td_min,.td_goal,.td_blank", "width:max(6vw, 11vmin); text-align:center; font-weight:900"),
     C(".td_min", f"color:{GOLD}")),
    ("Goal Minutes", C(".td_goal", f"background-color:{NAVY2} !important; color:#FFFFFF"),
     C(".td_img", "width:6; text-align:center")),
    ("Icon", C(".img_event", "height:4vh; vertical-align:middle"), None),
    # A long name takes a second line in its cell rather than end in an ellipsis.
    ("Name Lines", C(".row_h_first,.row_v_first", "font-weight:800; text-transform:uppercase"),
     C(".row_h_second,.row_v_second", "font-size:3; color:#C9D6EA; text-transform:uppercase")),
]

STATS = SCORE_LINE + [
    # Nine statistics fit at the sizes below; more make every row smaller together. A value has
    # room for a number and its unit ("112.4 km") beside the two bars of 35 vw.
    ("Statistics", C("#container_stats", f"position:absolute; top:17; left:5; width:90; height:82; {FONT}; color:#FFFFFF"),
     C(".row_stats", "position:relative; display:flex; align-items:flex-end; height:4; margin-bottom:0.6; padding-top:3.6")),
    ("Caption", C(".text_stats", "position:absolute; top:0; left:0; width:100%; text-align:center; font-size:3.2; line-height:3.6; "
                                 "text-transform:uppercase; letter-spacing:0.2vw; color:#C9D6EA"), None),
    ("Labels", C(".tag_normal,.tag_win", "width:10; height:4; text-align:center; font-size:3.4; line-height:4; font-weight:900"),
     C(".tag_win", f"background-color:{GOLD}; color:{NAVY}")),
    ("Label Texts", C(".text_normal", "color:#FFFFFF"), C(".text_win", f"color:{NAVY}")),
    ("Bars", C(".bar_blank,.bar_home,.bar_guest", "height:3; margin-bottom:1"),
     C(".bar_home", f"background:linear-gradient(90deg,{NAVY2},#2F80ED); border-radius:0.4vh 0 0 0.4vh")),
    ("Guest Bar", C(".bar_guest", "background:linear-gradient(90deg,#E8262B,#8E1B1E); border-radius:0 0.4vh 0.4vh 0"),
     C(".bar_blank", "background-color:rgba(255,255,255,0.06)")),
]

INFO = [
    ("Top Line", C(".top_line", f"position:absolute; top:8; left:5; width:90; height:42; display:flex; flex-direction:column; "
                                f"justify-content:center; align-items:center; {FONT}; color:#FFFFFF; text-align:center"),
     C(".multi_row", "width:100%; text-align:center")),
    ("Single Line", C(".single_big_text", "font-size:22; line-height:26; font-weight:900; letter-spacing:0.5vw"), None),
    ("Big Line", C(".multi_big_text", "font-size:16; line-height:19; font-weight:900"),
     C(".multi_small_text", f"font-size:8; line-height:10; font-weight:700; color:{GOLD}")),
    ("Home Logo", C("#container_logo_home", "position:absolute; top:10; left:3; width:14; height:24"),
     C("#container_logo_guest", "position:absolute; top:10; right:3; width:14; height:24")),
    ("Ghost Logos", C("#container_logo_home_ghost,#container_logo_guest_ghost", "position:absolute; top:0; width:40; height:100; opacity:0.08"),
     C("#container_logo_home_ghost", "left:-8")),
    ("Guest Ghost", C("#container_logo_guest_ghost", "right:-8"),
     C("#container_logo_home img,#container_logo_guest img,#container_logo_home_ghost img,#container_logo_guest_ghost img",
       "width:100%; height:100%; object-fit:contain")),
    ("Info Line", C(".info_line", f"position:absolute; bottom:8; left:5; width:90; height:22; display:flex; align-items:center; "
                                  f"background-color:rgba(11,31,58,0.94); border-top:0.7vh solid {GOLD}; {FONT}; color:#FFFFFF"),
     C("#container_logo_board", "width:12; height:18; padding-left:1; flex:none")),
    ("Board Logo", C("#container_logo_board img", "width:100%; height:100%; object-fit:contain"),
     C(".info_text", "display:block; padding-left:2; padding-right:2; font-size:5; line-height:6.5; font-weight:700; text-align:center")),
    # The info text has the rest of the line, its whole height, to fit in, and stands in its
    # middle whether it fits on one line or wraps.
    ("Info Text Box", C(".info_line .multi_row:last-child", "flex:1; min-width:0; align-self:stretch; display:flex; "
                                                           "align-items:center; justify-content:center"), None),
    # Two lines share the top line half and half, whatever their texts.
    ("Top Line Rows", C(".top_line .multi_row", "flex:1 1 0; min-height:0; display:flex; align-items:center; "
                                                "justify-content:center"), None),
]

VAR = [
    ("Board Logo", C("#container_logo_board", "position:absolute; top:6; left:4; width:14; height:22"),
     C("#container_logo_board img,#container_sponsor img", "width:100%; height:100%; object-fit:contain")),
    ("Lines", C(".info_line", f"position:absolute; top:20; left:15; width:70; height:60; display:flex; flex-direction:column; "
                              f"justify-content:center; align-items:center; text-align:center; {FONT}; color:#FFFFFF; "
                              f"background:radial-gradient(ellipse at center,rgba(22,52,94,0.95) 0%,rgba(11,31,58,0.95) 70%); "
                              f"border-top:0.8vh solid {GOLD}; border-bottom:0.8vh solid {GOLD}"),
     C(".info_line p", "margin:0; font-weight:900; text-transform:uppercase")),
    ("Sponsor", C("#container_sponsor", "position:absolute; bottom:5; right:4; width:16; height:12"), None),
]

RESULTS = [
    ("Title", C("#container_title", f"position:absolute; top:4; left:10; width:80; height:10; background-color:{GOLD}; {FONT}"),
     C("#text_title", f"display:block; padding-left:2; font-size:6; line-height:10; font-weight:900; color:{NAVY}; "
                      f"letter-spacing:0.4vw; text-transform:uppercase")),
    ("Results", C("#container_results", f"position:absolute; top:15; left:10; width:80; height:82; overflow:hidden; {FONT}"),
     C(".table_results", "width:100%; border-collapse:separate; border-spacing:0 0.5vh; color:#FFFFFF; font-size:3.8")),
    ("Date Row", C(".td_date", f"height:5.5; padding-left:1; font-size:3.2; font-weight:700; color:{GOLD}; text-transform:uppercase; "
                               f"letter-spacing:0.2vw; border-bottom:0.3vh solid {GOLD}"), None),
    # A time and a result have room for themselves at the floor, however narrow the board; the
    # teams take what they leave.
    ("Match Row", C(".tr_results td", "height:6.4; background-color:rgba(11,31,58,0.9)"),
     C(".td_time", f"width:max(7vw, 9vmin); text-align:center; color:{GOLD}; font-weight:700; font-size:3.2")),
    ("Teams", C(".td_home,.td_guest", "font-weight:800; text-transform:uppercase; white-space:nowrap; overflow:hidden"),
     C(".td_home", "text-align:right; padding-right:1")),
    ("Guest", C(".td_guest", "text-align:left; padding-left:1"),
     C(".td_logo", "width:5; text-align:center")),
    ("Score", C(".td_score", f"width:max(7vw, 9vmin); text-align:center; font-weight:900; background-color:{NAVY2} !important; font-size:4.4"),
     C(".img_logo", "height:5vh; width:4vw; object-fit:contain; vertical-align:middle")),
]

TABLE = [
    ("Title", C("#container_title", f"position:absolute; top:3; left:15; width:70; height:8; background-color:{GOLD}; {FONT}"),
     C("#text_title", f"display:block; padding-left:2; font-size:5; line-height:8; font-weight:900; color:{NAVY}; "
                      f"letter-spacing:0.4vw; text-transform:uppercase")),
    ("Table", C("#container_table", f"position:absolute; top:12; left:15; width:70; height:87; overflow:hidden; {FONT}"),
     C(".table_table", "width:100%; border-collapse:separate; border-spacing:0 0.25vh; color:#FFFFFF; font-size:3")),
    ("Rows", C(".tr_table td", "height:3.6; background-color:rgba(11,31,58,0.9)"),
     C(".tr_me td", f"height:3.6; background-color:{GOLD}; color:{NAVY}")),
    ("Position", C(".td_lineup", "width:5; text-align:center; font-weight:900"),
     C(".td_logo", "width:4; text-align:center")),
    ("Team", C(".td_home", "padding-left:1; font-weight:800; text-transform:uppercase; white-space:nowrap; overflow:hidden"),
     # (Clear of each other's numbers on a tower, where the cells shrink to their numbers.)
     C(".td_played,.td_pts", "width:7; text-align:center; padding-left:0.5vmin; padding-right:0.5vmin")),
    ("Points", C(".td_pts", "font-weight:900"),
     C(".img_logo", "height:3vh; width:3vw; object-fit:contain; vertical-align:middle")),
]

BOARDS = [
    ("Events", BOARD["ST_Events"], EVENTS, 3100),
    ("Statistics", BOARD["ST_Stats"], STATS, 3200),
    ("Info", BOARD["ST_Info"], INFO, 3300),
    ("VAR", BOARD["ST_VAR"], VAR, 3400),
    ("Results", BOARD["ST_Results"], RESULTS, 3500),
    ("League table", BOARD["ST_Table"], TABLE, 3600),
]
