-- The shipped ad-screen layouts, one row per segment, and their factory copies.
-- Horizontal: a full-width banner along the bottom, the scoreboard across the top, the second
-- banner down the right side and the media area in the rest.
-- Vertical: the scoreboard down the left side, the two banners across the top and the bottom
-- of what is left, the media area between them.
INSERT INTO TBL_KX_AD_H (id, element, align, wh, f, line) VALUES
  (1, '1.Banner', 'Bottom', '12%', 1, 0),
  (2, 'Scoreboard', 'Top', '15%', 0, 1),
  (3, '2.Banner', 'Right', '20%', 0, 2),
  (4, 'Media Player', 'Top', '0', 0, 3);
INSERT INTO TBL_KX_AD_H_ SELECT * FROM TBL_KX_AD_H;

INSERT INTO TBL_KX_AD_V (id, element, align, wh, f, line) VALUES
  (1, 'Scoreboard', 'Left', '25%', 0, 0),
  (2, '1.Banner', 'Top', '12%', 0, 1),
  (3, '2.Banner', 'Bottom', '12%', 0, 2),
  (4, 'Media Player', 'Top', '0', 0, 3);
INSERT INTO TBL_KX_AD_V_ SELECT * FROM TBL_KX_AD_V;
