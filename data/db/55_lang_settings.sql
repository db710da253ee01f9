-- English texts of the settings panel's messages.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Msg_Value_Range', 'EN', 'The value of @ must lie within $ !', 'The value of @ must lie within $ !'),
  ('Msg_Value_Not_Saved', 'EN', 'The value of @ could not be saved !', 'The value of @ could not be saved !');
