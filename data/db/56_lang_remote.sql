-- English texts and settings of the remote control.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Remote Port Busy', 'EN', 'The remote control is off: its port cannot be listened on', 'The remote control is off: its port cannot be listened on');

-- The PIN used while none is stored, the server's port and the service that tells the public address.
INSERT INTO TBL_SETTINGS (HANDLE, DATA) VALUES
  ('REMOTE_DEFAULT_PIN', '804179'),
  ('REMOTE_PORT', '1907'),
  ('REMOTE_PUBLIC_IP_URL', 'https://api.ipify.org/');

-- Captions of the remote settings and the texts of the phone pages.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Address', 'EN', 'Address', 'Address'),
  ('PIN', 'EN', 'PIN', 'PIN'),
  ('Open Local Test', 'EN', 'Open Local Test', 'Open Local Test'),
  ('Show API Commands', 'EN', 'Show API Commands', 'Show API Commands'),
  ('Disable Remote', 'EN', 'Disable Remote', 'Disable Remote'),
  ('Phone Remote Control', 'EN', 'Remote Control', 'Remote Control'),
  ('Msg_Phone_Enter_PIN', 'EN', 'Enter the PIN shown in the remote settings of the scoreboard PC.', 'Enter the PIN shown in the remote settings of the scoreboard PC.'),
  ('Msg_Phone_Wrong_PIN', 'EN', 'Wrong PIN. Try again.', 'Wrong PIN. Try again.'),
  ('Msg_Phone_Not_Run_Double_Tap', 'EN', 'NOT RUN: SENT AGAIN WITHIN HALF A SECOND', 'NOT RUN: SENT AGAIN WITHIN HALF A SECOND'),
  ('Msg_Phone_Not_Run_Message_Open', 'EN', 'NOT RUN: A MESSAGE IS OPEN ON THE SCOREBOARD PC', 'NOT RUN: A MESSAGE IS OPEN ON THE SCOREBOARD PC'),
  ('Msg_Phone_Not_Run_Ending', 'EN', 'NOT RUN: THE PROGRAM IS ENDING', 'NOT RUN: THE PROGRAM IS ENDING'),
  ('Msg_Phone_Not_Run_Busy', 'EN', 'NOT RUN: THE SCOREBOARD PC WAS BUSY', 'NOT RUN: THE SCOREBOARD PC WAS BUSY'),
  ('Remote No PIN', 'EN', 'The remote control is off: it has no PIN. Type one and save it.', 'The remote control is off: it has no PIN. Type one and save it.'),
  ('Msg_Phone_Text_Cut', 'EN', 'The text was cut to $ characters.', 'The text was cut to $ characters.'),
  ('Msg_Phone_PIN_Changed', 'EN', 'The PIN has been changed on the scoreboard PC. Enter the new PIN.', 'The PIN has been changed on the scoreboard PC. Enter the new PIN.'),
  ('Msg_Phone_Held', 'EN', 'Too many wrong PINs. Try again in $ s.', 'Too many wrong PINs. Try again in $ s.'),
  ('Msg_Phone_Not_Done', 'EN', 'NOT DONE: @', 'NOT DONE: @'),
  ('Msg_Phone_Board_Loading', 'EN', 'NOT DONE YET: THE BOARD IS STILL LOADING', 'NOT DONE YET: THE BOARD IS STILL LOADING'),
  ('LOG ON', 'EN', 'LOG ON', 'LOG ON'),
  ('LOG OUT', 'EN', 'LOG OUT', 'LOG OUT'),
  ('GUEST', 'EN', 'GUEST', 'GUEST'),
  ('CHRONOMETER', 'EN', 'CHRONOMETER', 'CHRONOMETER'),
  ('LINES', 'EN', 'LINES', 'LINES'),
  ('MEDIA', 'EN', 'MEDIA', 'MEDIA'),
  ('Sound Off', 'EN', 'Sound Off', 'Sound Off'),
  ('Sound On', 'EN', 'Sound On', 'Sound On'),
  ('Clear Events', 'EN', 'Clear Events', 'Clear Events'),
  ('Msg_Phone_New_Line', 'EN', '_ starts a new line', '_ starts a new line'),
  ('Phone CANCEL', 'EN', 'CANCEL', 'CANCEL'),
  ('Home team', 'EN', 'Home team', 'Home team'),
  ('Guest team', 'EN', 'Guest team', 'Guest team'),
  ('Line 1', 'EN', 'Line 1', 'Line 1'),
  ('Line 2', 'EN', 'Line 2', 'Line 2'),
  ('Chronometer (mm:ss)', 'EN', 'Chronometer (mm:ss)', 'Chronometer (mm:ss)'),
  ('Added time (+n)', 'EN', 'Added time (+n)', 'Added time (+n)'),
  ('Phone STOP', 'EN', 'STOP', 'STOP'),
  ('Phone PLAY', 'EN', 'PLAY', 'PLAY'),
  ('Start Ad Playlist', 'EN', 'Start Ad Playlist', 'Start Ad Playlist'),
  ('EXTRA-1', 'EN', 'EXTRA-1', 'EXTRA-1');
