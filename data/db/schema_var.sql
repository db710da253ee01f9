-- The VAR board's lines (one row per line of a decision kind) and their inline styles.
CREATE TABLE TBL_VAR (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  handle TEXT COLLATE NOCASE,   -- decision kind: CG, NG, DG, CP, NP, DP
  txt TEXT,                     -- one line, used as HTML ("&nbsp;" for an empty line)
  row INTEGER
);
CREATE TABLE TBL_VAR_CSS (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  id_cls INTEGER,               -- TBL_VAR id of the line
  nme TEXT COLLATE NOCASE,      -- CSS property
  data TEXT
);
-- Factory rows of TBL_VAR_CSS, copied whole (ids included) by the VAR panel's reset.
CREATE TABLE TBL_VAR_CSS_ (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  id_cls INTEGER,
  nme TEXT COLLATE NOCASE,
  data TEXT
);
CREATE INDEX IX_TBL_VAR_handle ON TBL_VAR(handle, row);
CREATE INDEX IX_TBL_VAR_CSS_cls ON TBL_VAR_CSS(id_cls);
