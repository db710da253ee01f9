-- English texts of the messages of the settings panel and the language editor.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Msg_Value_Range', 'EN', 'The value of @ must lie within $ !', 'The value of @ must lie within $ !'),
  ('Msg_Value_Not_Saved', 'EN', 'The value of @ could not be saved !', 'The value of @ could not be saved !'),
  ('Msg_Texts_Not_Saved', 'EN', 'The texts could not be saved (@ rows failed: $). Nothing was changed !', 'The texts could not be saved (@ rows failed: $). Nothing was changed !');
