-- English texts of the INFO hub and the match player lists.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Save to Teams', 'EN', 'Save to Teams', 'Save to Teams'),
  ('REFEREE LIST', 'EN', 'REFEREE LIST', 'REFEREE LIST'),
  ('EVENTS', 'EN', 'EVENTS', 'EVENTS'),
  ('MULTIPLE', 'EN', 'MULTIPLE', 'MULTIPLE'),
  ('SHOW PICTURES', 'EN', 'SHOW PICTURES', 'SHOW PICTURES'),
  ('Select Background', 'EN', 'Select Background', 'Select Background'),
  ('No picture to show', 'EN', 'No picture of this list can be shown: the picture show does not start.', 'No picture of this list can be shown: the picture show does not start.'),
  ('Picture show ended', 'EN', 'No picture of this list can be shown any more: the picture show has ended.', 'No picture of this list can be shown any more: the picture show has ended.');

-- The information panel's switch of the team logos.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Show Team Logos', 'EN', 'Show Team Logos', 'Show Team Logos');
