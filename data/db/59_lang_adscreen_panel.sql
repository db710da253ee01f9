-- English texts of the ad panel's banner and capture pages and of the ad design editor; a key
-- another file already added keeps that row.
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN)
SELECT k, 'EN', k, k FROM (
  SELECT 'Show' AS k UNION ALL SELECT 'SEGMENTS' UNION ALL SELECT 'Ad Scoreboard Design'
  UNION ALL SELECT 'Ad Capture Area Settings' UNION ALL SELECT 'SOURCE' UNION ALL SELECT 'TARGET'
  UNION ALL SELECT 'Top,Left' UNION ALL SELECT 'Width,Height' UNION ALL SELECT 'Select Region'
  UNION ALL SELECT 'Click to select the capture rectangle by drawing'
) AS t WHERE NOT EXISTS (SELECT 1 FROM TBL_LANG WHERE HANDLE = t.k AND LANG = 'EN');
INSERT INTO TBL_LANG (HANDLE, LANG, DATA, EN)
SELECT 'Msg_Segment_Not_Saved', 'EN', 'The segment could not be changed !', 'The segment could not be changed !'
WHERE NOT EXISTS (SELECT 1 FROM TBL_LANG WHERE HANDLE = 'Msg_Segment_Not_Saved' AND LANG = 'EN');
