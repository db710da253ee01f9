-- English texts of the match control panel.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('FIRST HALF', 'EN', 'FIRST HALF', 'FIRST HALF'),
  ('SECOND HALF', 'EN', 'SECOND HALF', 'SECOND HALF'),
  ('EXTRA TIME1', 'EN', 'EXTRA TIME1', 'EXTRA TIME1'),
  ('EXTRA TIME2', 'EN', 'EXTRA TIME2', 'EXTRA TIME2'),
  ('Show Clock', 'EN', 'Show Clock', 'Show Clock'),
  ('Show Added', 'EN', 'Show Added', 'Show Added'),
  ('Right Click SHOWHIDE', 'EN', 'Right click: show / hide', 'Right click: show / hide'),
  ('Select Image', 'EN', 'Select Image', 'Select Image'),
  ('Msg_Match_Restored', 'EN', 'The program did not end in order last time. The match is back as it was last saved: score @, clock $.', 'The program did not end in order last time. The match is back as it was last saved: score @, clock $.'),
  ('Msg_Match_Restored_Shoot_Out', 'EN', 'The program did not end in order last time. The penalty shoot-out is back as it was last saved: score @.', 'The program did not end in order last time. The penalty shoot-out is back as it was last saved: score @.'),
  ('Msg_Match_Restored_Unsure', 'EN', 'The settings file does not tell whether the program ended in order last time: that line of it was damaged. The match is back as it was last saved: score @, clock $.', 'The settings file does not tell whether the program ended in order last time: that line of it was damaged. The match is back as it was last saved: score @, clock $.'),
  ('Msg_Match_Values_Unread', 'EN', 'These values of the last save could not be read, and start anew: @.', 'These values of the last save could not be read, and start anew: @.'),
  ('Msg_Match_Downtime_Added', 'EN', 'The clock counts the @ seconds the program was down.', 'The clock counts the @ seconds the program was down.'),
  ('Msg_Match_Downtime_Not_Added', 'EN', 'The time between the last save and this start was not added to the clock: the time of day went back, or more than a match has passed since. Please check the clock.', 'The time between the last save and this start was not added to the clock: the time of day went back, or more than a match has passed since. Please check the clock.'),
  ('Msg_Too_Many_Marks', 'EN', 'A side takes at most @ shoot-out marks: the board shows no more.', 'A side takes at most @ shoot-out marks: the board shows no more.');
