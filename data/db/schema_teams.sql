-- Tables of the teams subsystem: the match player lists of both sides and the stored teams
-- with their players.

-- The players of the match, one table for both sides. horv: the side letter (H home, V guest)
-- followed by the section suffix ("" players, B substitutes, O other players, A trainer);
-- duty: the section letter (P, S, O, T). imgpath: the picture for the player picture show;
-- imgpath2: the picture for the goal, card and substitution boards. A side's rows are only
-- ever replaced as a whole, in the order of its list, so id order is list order.
CREATE TABLE TBL_MATCH_PLAYER (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  horv TEXT COLLATE NOCASE,
  bnum TEXT COLLATE NOCASE,
  nme TEXT COLLATE NOCASE,
  duty TEXT COLLATE NOCASE,
  imgpath TEXT COLLATE NOCASE,
  imgpath2 TEXT COLLATE NOCASE
);
CREATE INDEX IX_MATCH_PLAYER_HORV ON TBL_MATCH_PLAYER (horv);

-- Stored teams. Names need not be unique.
CREATE TABLE TBL_TEAM (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  team TEXT COLLATE NOCASE
);

-- The players of a stored team, linked by id_team only. The two picture columns mean the
-- reverse of TBL_MATCH_PLAYER's: imgpath is the picture for the event boards, imgpath2 the one
-- for the picture show; every copy between the tables crosses them.
CREATE TABLE TBL_PLAYER (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  id_team INTEGER,
  bnum TEXT COLLATE NOCASE,
  nme TEXT COLLATE NOCASE,
  duty TEXT COLLATE NOCASE,
  imgpath TEXT COLLATE NOCASE,
  imgpath2 TEXT COLLATE NOCASE
);
CREATE INDEX IX_PLAYER_TEAM ON TBL_PLAYER (id_team);
