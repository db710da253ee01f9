-- English texts of the information panels (referee list, info display, event text, VAR).
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Set Factory Reset', 'EN', 'Set Factory Reset', 'Set Factory Reset'),
  ('Style', 'EN', 'Style', 'Style');
