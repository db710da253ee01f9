-- English texts of the media player panel that the shipped language rows lack.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Playlist2', 'EN', '2', '2'),
  ('Playlist3', 'EN', '3', '3'),
  ('Playlist4', 'EN', '4', '4'),
  ('Playlist5', 'EN', '5', '5'),
  ('Playlist6', 'EN', '6', '6'),
  ('Playlist7', 'EN', '7', '7'),
  ('Playlist8', 'EN', '8', '8'),
  ('File Name', 'EN', 'File Name', 'File Name'),
  ('Status', 'EN', 'Status', 'Status'),
  ('Msg_Playlist_Nothing_Playable', 'EN', 'Playlist ended: no file of it can be played', 'Playlist ended: no file of it can be played'),
  ('Msg_Media_Cannot_Play', 'EN', 'cannot be played', 'cannot be played'),
  ('Msg_Playlist_Full', 'EN', 'A playlist holds at most @ clips: $ of them not added.', 'A playlist holds at most @ clips: $ of them not added.'),
  ('Msg_Playlist_Damaged', 'EN', '$ line(s) of the list file @ could not be read.', '$ line(s) of the list file @ could not be read.'),
  ('Msg_Playlist_Type_Not_Added', 'EN', 'These files are not videos, pictures or web pages a playlist plays and were not added:', 'These files are not videos, pictures or web pages a playlist plays and were not added:'),
  ('Msg_Playlist_Rows_Left_Out', 'EN', 'A playlist holds at most @ clips: $ rows of its list file were not loaded, and the next save of the list leaves them out.', 'A playlist holds at most @ clips: $ rows of its list file were not loaded, and the next save of the list leaves them out.'),
  ('Msg_Playlist_Cannot_Play_Not_Added', 'EN', 'These files cannot be played and were not added:', 'These files cannot be played and were not added:'),
  ('Msg_Playlist_Changed_Meanwhile', 'EN', 'A playlist was started or another one shown while this was open: nothing was changed.', 'A playlist was started or another one shown while this was open: nothing was changed.'),
  ('Msg_Page_Took_Too_Much_Memory', 'EN', 'The web page @ of the playlist took $ MB of memory, more than a page may take, and was ended. The playlist goes on with its next item.', 'The web page @ of the playlist took $ MB of memory, more than a page may take, and was ended. The playlist goes on with its next item.');

-- The states a playlist row and the tab show while an item plays.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Playing', 'EN', 'Playing', 'Playing'),
  ('Paused', 'EN', 'Paused', 'Paused'),
  ('Transitioning', 'EN', 'Transitioning', 'Transitioning'),
  ('Buffering', 'EN', 'Buffering', 'Buffering'),
  ('Waiting', 'EN', 'Waiting', 'Waiting'),
  ('Ready', 'EN', 'Ready', 'Ready'),
  ('Stopped', 'EN', 'Stopped', 'Stopped');
