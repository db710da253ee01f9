"""Designs of the announcement, team list, referee, event text and chroma-key overlay boards."""
from common import C, D, FONT, GOLD, I, NAVY, NAVY2, S, bottom_score, ghost_logo, picture, sponsor, text, title_bar
from ids import BOARD

CARD = (f"position:absolute; top:22; left:6; width:58; height:50; background-color:rgba(11,31,58,0.94); "
        f"border-left:0.8vw solid {GOLD}; overflow:hidden; z-index:2; {FONT}")
NUM = f"top:4; left:19; width:37; height:16; font-size:14; line-height:16; font-weight:900; color:{GOLD}"
NAME = ("top:21; left:19; width:37; height:9; font-size:6.5; line-height:9; font-weight:800; color:#FFFFFF; "
        "text-transform:uppercase; white-space:nowrap; overflow:hidden; text-overflow:ellipsis")
TEAM = ("top:40; left:19; width:37; height:6; font-size:4; line-height:6; color:#C9D6EA; text-transform:uppercase; "
        "white-space:nowrap; overflow:hidden")
PHOTO = f"top:0; left:0; width:17; height:50; background-color:{NAVY2}"
PHOTO_IMG = "width:100%; height:100%; object-fit:cover"
# The special container that first closes the player card, then holds the team logo.
TEAM_LOGO = picture("Team Logo", "#container_current_team_logo", "#img_current_team_logo",
                    "top:27; left:66; width:13; height:24; z-index:2")

GOAL = [
    ghost_logo(),
    title_bar(),
    ("Player", D("#container_player", CARD), None),
    picture("Player Picture", "#container_player_goal_img", "#img_player_goal", PHOTO, PHOTO_IMG),
    text("Player Number", "#container_player_goal_num", "#text_player_goal_num", NUM),
    text("Player Name", "#container_player_goal_name", "#text_player_goal_name", NAME),
    text("Goal Minute", "#container_goal_min", "#text_goal_min",
         f"top:31; left:19; width:37; height:6; font-size:4.5; line-height:6; color:{GOLD}"),
    text("Team Name", "#container_current_team_name", "#text_current_team_name", TEAM),
    TEAM_LOGO,
    sponsor(),
    ("Goal Banner", D("#container_goal_banner",
                      f"position:absolute; top:28; left:0; width:100; height:36; overflow:hidden; z-index:6; "
                      f"background:linear-gradient(90deg,{NAVY} 0%,#12407A 50%,{NAVY} 100%); "
                      f"border-top:0.8vh solid {GOLD}; border-bottom:0.8vh solid {GOLD}"), None),
    picture("Banner Ball 1", "#contaniner_goal_banner_ball_1", "#img_goal_banner_ball_1", "top:8; left:6; width:11; height:20"),
    picture("Banner Ball 2", "#contaniner_goal_banner_ball_2", "#img_goal_banner_ball_2", "top:8; left:72; width:11; height:20"),
    picture("Banner Ball 3", "#contaniner_goal_banner_ball_3", "#img_goal_banner_ball_3", "top:8; left:84; width:11; height:20"),
    ("Goal Banner Text", None, S("#text_goal_banner",
                                 f"position:absolute; top:0; left:0; width:100%; text-align:center; {FONT}; font-weight:900; "
                                 f"font-size:24; line-height:34; color:#FFFFFF; letter-spacing:2vw; font-style:italic")),
] + bottom_score()

CARD_BOARD = [
    ghost_logo(),
    title_bar(),
    picture("Card Line", "#container_card_row_img", "#img_card_row", "top:16; left:6; width:58; height:1.5; z-index:3",
            "width:100%; height:100%; object-fit:fill"),
    ("Player", D("#container_player", CARD), None),
    picture("Player Picture", "#container_player_card_img", "#img_player_card", PHOTO, PHOTO_IMG),
    text("Player Number", "#container_player_card_num", "#text_player_card_num", NUM),
    text("Player Name", "#container_player_card_name", "#text_player_card_name", NAME),
    picture("Card", "#container_card_type", "#img_card_type", "top:27; left:47; width:9; height:20"),
    text("Team Name", "#container_current_team_name", "#text_current_team_name", TEAM),
    TEAM_LOGO,
    sponsor(),
] + bottom_score()


def subst_row(side, top, colour):
    box = f"top:{top}; left:6; width:58; height:22; background-color:rgba(11,31,58,0.94); border-left:0.8vw solid {colour}; z-index:1"
    return [
        picture(f"{side} Row", f"#container_{side.lower()}_row_img", f"#img_{side.lower()}_row", box,
                "position:absolute; bottom:0; left:0; width:100%; height:0.8vh; object-fit:fill"),
        picture(f"Player {side} Picture", f"#container_player_{side.lower()}_img", f"#img_player_{side.lower()}",
                f"top:{top}; left:6.8; width:11; height:22; background-color:{NAVY2}; z-index:2", PHOTO_IMG),
        text(f"Player {side} Number", f"#container_player_{side.lower()}_num", f"#text_player_{side.lower()}_num",
             f"top:{top + 2}; left:19; width:38; height:10; font-size:8; line-height:10; font-weight:900; color:{colour}; "
             f"z-index:2; {FONT}"),
        text(f"Player {side} Name", f"#container_player_{side.lower()}_name", f"#text_player_{side.lower()}_name",
             f"top:{top + 12}; left:19; width:38; height:8; font-size:5.5; line-height:8; font-weight:800; color:#FFFFFF; "
             f"text-transform:uppercase; white-space:nowrap; overflow:hidden; z-index:2; {FONT}"),
    ]


SUBSTITUTION = [
    ghost_logo(),
    title_bar(),
] + subst_row("In", 19, "#2ECC40") + subst_row("Out", 44, "#FF6B6B") + [
    text("Team Name", "#container_current_team_name", "#text_current_team_name",
         f"top:68; left:6; width:58; height:6; font-size:4; line-height:6; color:#C9D6EA; text-transform:uppercase; {FONT}"),
    ("Team Logo", D("#container_current_team_logo", "position:absolute; top:27; left:67; width:13; height:24; z-index:2"),
     I("#img_current_team_logo")),
    sponsor(),
] + bottom_score()

MULTI = [
    ghost_logo(),
    title_bar(top=5, left=6, width=50),
    text("Team Name", "#container_current_team_name", "#text_current_team_name",
         f"top:15; left:6; width:60; height:6; font-size:4.2; line-height:6; color:#C9D6EA; text-transform:uppercase; {FONT}"),
    ("In Picture", None, I("#img_in_row", "position:absolute; top:23vh; left:6vw; width:4vw; height:6vh; object-fit:contain")),
    ("Out Picture", None, I("#img_out_row", "position:absolute; top:23vh; left:50vw; width:4vw; height:6vh; object-fit:contain")),
    ("Players", D(".container_player",
                  f"position:absolute; top:31; width:42; {FONT}; color:#FFFFFF; background-color:rgba(11,31,58,0.92)"), None),
    ("Players In", C("#container_in", "left:6; border-top:0.6vh solid #2ECC40"), None),
    ("Players Out", C("#container_out", "left:50; border-top:0.6vh solid #E8262B"), None),
    ("Player Row", C(".row", "display:flex; height:7.5; line-height:7.5; border-bottom:0.2vh solid rgba(255,255,255,0.12)"), None),
    ("Number In", C(".player_in_num,.player_out_num", f"width:6; text-align:center; font-weight:900; font-size:4.6; color:{GOLD}"),
     C(".player_in_name,.player_out_name", "padding-left:1; font-size:4.2; font-weight:700; text-transform:uppercase; white-space:nowrap; overflow:hidden")),
    sponsor("bottom:4; right:3; width:14; height:10; z-index:2"),
]

TEAM_LIST = [
    ghost_logo(),
    ("Team Title", D("#container_team_title",
                     f"position:absolute; top:4; left:5; width:90; height:11; border-bottom:0.6vh solid {GOLD}; {FONT}"),
     S("#text_team_title", "font-size:7.5; line-height:11; font-weight:900; color:#FFFFFF; text-transform:uppercase")),
    # The coach stands under the team's name, at the right, so a long name of either has its own room.
    ("Trainer", D("#container_trainer_title", "position:absolute; right:0; top:12.5; max-width:45vw; height:5; "
                                              "padding-left:1.5; padding-right:1.5; overflow:hidden"),
     S("#text_trainer_title", "font-size:3.6; line-height:5; font-weight:700; text-transform:uppercase")),
    ("Lists", D("#container_lists",
                f"position:absolute; top:23; left:5; width:90; height:75; display:flex; justify-content:space-between; "
                f"align-items:flex-start; {FONT}"), None),
    ("Tables", C(".starting,.substitution", "width:43; border-collapse:collapse; color:#FFFFFF; font-size:3.6"), None),
    ("Header", C("th", "height:5.6; text-align:left; padding-left:1; font-size:3.2; letter-spacing:0.2vw"),
     C("td", "height:5.4; padding-left:1; font-weight:700; text-transform:uppercase; white-space:nowrap; "
             "background-color:rgba(11,31,58,0.88); border-bottom:0.2vh solid rgba(255,255,255,0.12)")),
    ("Shirt Number", C("td:first-child", "width:5; max-width:5vw; padding-left:0; text-align:center; font-weight:900"), None),
]

REFEREES = [
    title_bar(top=8, left=10, width=60),
    picture("Referee Picture", "#container_logo_referee", "#img_logo_referee",
            f"top:26; left:10; width:22; height:44; background-color:{NAVY2}", "width:100%; height:100%; object-fit:cover"),
    ("Officials", D("#container_referees", f"position:absolute; top:26; left:35; width:55; {FONT}"), None),
    ("Referee", C(".referee", f"height:10; line-height:10; margin-bottom:1.5; padding-left:2; font-size:6; font-weight:900; "
                              f"text-transform:uppercase; background-color:{GOLD}; color:{NAVY}"), None),
    ("Assistant", C(".assistant", f"height:8; line-height:8; margin-bottom:1; padding-left:2; font-size:4.5; font-weight:700; "
                                  f"text-transform:uppercase; color:#FFFFFF; background-color:rgba(11,31,58,0.92); "
                                  f"border-left:0.6vw solid {GOLD}"), None),
]

KICK = [
    picture("Logo", "#container_logo", "#img_logo", "top:4; left:3; width:10; height:16; z-index:2"),
    ("Event Text", D("#container_kick",
                     f"position:absolute; top:22; left:5; width:90; height:58; display:flex; flex-direction:column; "
                     f"justify-content:center; align-items:center; text-align:center; {FONT}"),
     S("#text_kick", "font-size:10; line-height:12; color:#FFFFFF; font-weight:900; text-transform:uppercase")),
    sponsor("bottom:4; right:3; width:16; height:12; z-index:2"),
]

# Chroma-key overlays: a lower third on the magenta key colour. Solid colours only: soft
# edges or shadows would mix with the key colour and leave a fringe after keying.
LOWER = f"position:absolute; left:5; bottom:8; width:62; height:17; background-color:{NAVY}; border-left:0.8vw solid {GOLD}; {FONT}"
CK_LOGO = picture("Team Logo", "#container_current_team_logo_", "#img_current_team_logo_", "left:1; top:2; width:8; height:13")
CK_TITLE = ("Title", D("#container_title_bar", f"position:absolute; left:10; top:0; width:52; height:6; background-color:{GOLD}"),
            S("#text_title", f"padding-left:1; font-size:4; line-height:6; font-weight:900; letter-spacing:0.3vw; color:{NAVY}; text-transform:uppercase"))
CK_TEAM = text("Team Name", "#container_team", "#text_current_team_name",
               "left:10; top:13; width:40; height:4; font-size:3; line-height:4; color:#C9D6EA; text-transform:uppercase")

CK_GOAL = [
    ("Lower Third", D("#container_lower", LOWER), None),
    CK_LOGO, CK_TITLE, CK_TEAM,
    picture("Goal Picture", "#container_goal_img", "#img_goal", "right:0; top:6; width:8; height:11"),
    ("Player", D("#container_info", "position:absolute; left:10; top:6; width:44; height:7"), None),
    text("Player Number", "#container_player_goal_num", "#text_player_goal_num",
         f"left:0; top:0; width:6; height:7; font-size:5.5; line-height:7; font-weight:900; color:{GOLD}"),
    # The name span closes its container, the player block and the lower third.
    ("Player Name", D("#container_player_goal_name_", "position:absolute; left:6; top:0; width:38; height:7"),
     S("#text_player_goal_name_", "font-size:5; line-height:7; font-weight:800; color:#FFFFFF; white-space:nowrap; text-transform:uppercase")),
]

CK_CARD = [
    ("Lower Third", D("#container_lower", LOWER), None),
    # The team line ends where the card's strip begins.
    CK_LOGO, CK_TITLE, text("Team Name", "#container_team", "#text_current_team_name",
                            "left:10; top:13; width:40; height:3; font-size:3; line-height:3; color:#C9D6EA; text-transform:uppercase"),
    picture("Card", "#container_card_type", "#img_card_type", "right:1; top:7; width:4; height:9"),
    picture("Player Picture", "#container_player_card_img", "#img_player_card", "right:6; top:6; width:7; height:11",
            "width:100%; height:100%; object-fit:cover"),
    # The page colours this strip yellow or red; the player's texts hang above it.
    ("Player", D("#container_player", "position:absolute; left:10; top:16; width:41; height:1"), None),
    text("Player Number", "#container_player_card_num", "#text_player_card_num",
         f"left:0; top:-10; width:6; height:7; font-size:5.5; line-height:7; font-weight:900; color:{GOLD}"),
    ("Player Name", D("#container_player_card_name_", "position:absolute; left:6; top:-10; width:35; height:7"),
     S("#text_player_card_name_", "font-size:5; line-height:7; font-weight:800; color:#FFFFFF; white-space:nowrap; text-transform:uppercase")),
]

CK_SUBST = [
    ("Lower Third", D("#container_lower", LOWER), None),
    CK_LOGO, CK_TITLE, CK_TEAM,
    ("Player In", D("#container_player_in", "position:absolute; left:10; top:6.5; width:25.5; height:6"), None),
    # Navy on the green the overlay gives the player coming on (white on it read 2.06:1).
    text("Player In Number", "#container_player_in_num", "#text_player_in_num",
         "left:0.5; top:0; width:4; height:6; font-size:4; line-height:6; font-weight:900; color:#0B1F3A"),
    ("Player In Name", D("#container_player_in_name_", "position:absolute; left:4.5; top:0; width:20.5; height:6; overflow:hidden"),
     S("#text_player_in_name_", "font-size:3.6; line-height:6; font-weight:800; color:#0B1F3A; white-space:nowrap; text-transform:uppercase")),
    ("Player Out", D("#container_player_out", "position:absolute; left:36.5; top:6.5; width:25.5; height:6"), None),
    text("Player Out Number", "#container_player_out_num", "#text_player_out_num",
         "left:0.5; top:0; width:4; height:6; font-size:4; line-height:6; font-weight:900; color:#FFFFFF"),
    ("Player Out Name", D("#container_player_out_name_", "position:absolute; left:4.5; top:0; width:20.5; height:6; overflow:hidden"),
     S("#text_player_out_name_", "font-size:3.6; line-height:6; font-weight:800; color:#FFFFFF; white-space:nowrap; text-transform:uppercase")),
]

# The events overlay stands below the top fifth of the board, where the chroma-key scoreboard is,
# and is wide enough for a long club name on two lines.
CK_EVENTS = [
    ("Score", C("#container_score", f"position:absolute; left:5; top:24; width:80; height:8; display:flex; background-color:{NAVY}; "
                                    f"border-bottom:0.6vh solid {GOLD}; color:#FFFFFF; {FONT}"), None),
    ("Home Logo", C("#home_logo", "width:6; height:8; padding:0.5vh 0.5vw; box-sizing:border-box"),
     C("#home_logo img,#guest_logo img", "width:100%; height:100%; object-fit:contain")),
    ("Home Team", C("#container_team_home,#container_team_guest",
                    "width:27; padding-left:1; padding-right:1; font-size:3.6; line-height:8; text-transform:uppercase; white-space:nowrap; overflow:hidden"),
     C("#container_team_home", "text-align:right")),
    # (Side by side: each keeps its number clear of the other by a padding of its own.)
    ("Scores", C("#container_team_home_score,#container_team_guest_score",
                 f"width:5; box-sizing:border-box; padding:0 0.4vmin; text-align:center; font-size:4.8; line-height:8; "
                 f"font-weight:900; background-color:{GOLD}; color:{NAVY}"),
     C("#guest_logo", "width:6; height:8; padding:0.5vh 0.5vw; box-sizing:border-box")),
    ("Home Events", C("#container_event_home", "position:absolute; left:5; top:33; width:39.5; height:66"),
     C("#container_event_guest", "position:absolute; left:45.5; top:33; width:39.5; height:66")),
    ("Event Rows", C(".row_event_home,.row_event_guest",
                     f"min-height:5vh; line-height:5; margin-bottom:0.5; padding-left:1; padding-right:1; background-color:{NAVY}; "
                     f"color:#FFFFFF; font-size:3.2; {FONT}; white-space:nowrap; overflow:hidden"),
     C(".row_event_guest", "text-align:right")),
    ("Event Icons", C(".event_text img", "height:1.1em; vertical-align:middle; margin:0 0.3vw"), None),
]

# Ids start at 2000, after the scoreboard designs: board and class ids are 16-bit in the
# generator and editors, and new rows are numbered after the highest id, so ship them low.
BOARDS = [
    ("Goal", BOARD["ST_Goal"], GOAL, 2000),
    ("Card", BOARD["ST_Card"], CARD_BOARD, 2100),
    ("Substitution", BOARD["ST_Substitution"], SUBSTITUTION, 2200),
    ("Multiple substitution", BOARD["ST_Multi"], MULTI, 2300),
    ("Long team list", BOARD["ST_Team_List_L"], TEAM_LIST, 2400),
    ("Referees", BOARD["ST_Referees"], REFEREES, 2500),
    ("Event text", BOARD["ST_Kick"], KICK, 2600),
    ("Chroma-key goal", BOARD["CK_Goal"], CK_GOAL, 2700),
    ("Chroma-key card", BOARD["CK_Card"], CK_CARD, 2800),
    ("Chroma-key substitution", BOARD["CK_Substitution"], CK_SUBST, 2900),
    ("Chroma-key events", BOARD["CK_Events"], CK_EVENTS, 3000),
]
