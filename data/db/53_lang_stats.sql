-- English texts of the statistics panel (the others it uses ship with the match panel's).
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('EVENTS', 'EN', 'EVENTS', 'EVENTS'),
  ('TABLE', 'EN', 'TABLE', 'TABLE'),
  ('Clear Cell', 'EN', 'Clear Cell', 'Clear Cell'),
  ('Clear Table', 'EN', 'Clear Table', 'Clear Table'),
  ('Clear Row', 'EN', 'Clear Row', 'Clear Row'),
  ('Description', 'EN', 'Description', 'Description'),
  ('Min', 'EN', 'Min', 'Min'),
  ('Msg_List_Not_Saved', 'EN', 'The list could not be saved. The file keeps its previous contents.', 'The list could not be saved. The file keeps its previous contents.'),
  ('Msg_List_Too_Long', 'EN', 'The list file @ holds more than $ rows, more than this list can show. It was not loaded and is left as it is until the list is saved.', 'The list file @ holds more than $ rows, more than this list can show. It was not loaded and is left as it is until the list is saved.');
