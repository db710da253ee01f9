-- English texts of captions, tooltips and messages that were fixed English before and now come
-- from the language table like every other.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('HELP', 'EN', 'HELP', 'HELP'),
  ('SAVE BOARD DESIGN', 'EN', 'SAVE BOARD DESIGN', 'SAVE BOARD DESIGN'),
  ('SELECT TEMPLATE', 'EN', 'SELECT TEMPLATE', 'SELECT TEMPLATE'),
  ('Add 2 List', 'EN', 'Add 2 List', 'Add 2 List'),
  ('FONT Height', 'EN', 'FONT Height', 'FONT Height'),
  ('LINE Height', 'EN', 'LINE Height', 'LINE Height'),
  ('TEXT Color', 'EN', 'TEXT Color', 'TEXT Color'),
  ('Press Enter Key in ComboBox', 'EN', 'Press Enter Key in ComboBox', 'Press Enter Key in ComboBox'),
  ('No Internet Connection', 'EN', 'No Internet Connection', 'No Internet Connection'),
  ('Picture show ended', 'EN', 'No picture of this list can be found any more: the picture show has ended.', 'No picture of this list can be found any more: the picture show has ended.');
