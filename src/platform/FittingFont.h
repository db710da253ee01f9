#pragma once
#include <QFont>
#include <QString>

// The font a caption is drawn with when its control gives it a fixed room: the control's own
// font, made smaller step by step until the text fits (never below 6 points, or 8 pixels for a
// pixel-sized font). A caption in a language with longer words, or a platform font wider than
// the one the control was sized for, shows whole instead of cut. The flat buttons and the grid
// heads draw their captions with it.
//
// The text fits when it is no wider than width on one line, or, when height is above 0, when its
// words wrap onto lines no wider than width that together stand within height.
QFont fittingFont(const QFont& font, const QString& text, int width, int height = 0);
