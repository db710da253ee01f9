-- English texts of the goal, card, substitution and multiple-substitution panels.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Player', 'EN', 'Player', 'Player'),
  ('Add to Events', 'EN', 'Add to Events', 'Add to Events'),
  ('Show Bottom Score', 'EN', 'Show Bottom Score', 'Show Bottom Score'),
  ('No Goal Animation', 'EN', 'No Goal Animation', 'No Goal Animation'),
  ('Penalty', 'EN', 'Penalty', 'Penalty'),
  ('Own Goal', 'EN', 'Own Goal', 'Own Goal'),
  ('SHOW WITH PICTURE', 'EN', 'SHOW WITH PICTURE', 'SHOW WITH PICTURE'),
  ('Add to List', 'EN', 'Add to List', 'Add to List');
