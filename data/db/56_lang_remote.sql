-- English texts and settings of the remote control.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN) VALUES
  ('Remote Port Busy', 'EN', 'The remote control is off: its port cannot be listened on', 'The remote control is off: its port cannot be listened on');

-- The PIN used while none is stored, the server's port and the service that tells the public address.
INSERT INTO TBL_SETTINGS (HANDLE, DATA) VALUES
  ('REMOTE_DEFAULT_PIN', '804179'),
  ('REMOTE_PORT', '1907'),
  ('REMOTE_PUBLIC_IP_URL', 'https://api.ipify.org/');
