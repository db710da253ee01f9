#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// How well each caption of a window reads against what it stands on, as the window draws it:
// the window is drawn three times its size (so the letters' strokes are whole pixels of their
// colour, not only their blended edges), and within each caption's place the colour most pixels
// have is its background; the colour of its letters is, of the colours that cover much of the
// rest (at least a quarter of what the commonest of them covers), the one that stands out most.
namespace contrast {

// The contrast ratio of two colours after WCAG 2: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, the lighter first; 1 for equal colours, 21 for black and white.
double ratio(const QColor& a, const QColor& b);

struct Reading {
  QString text;
  QString where;  // class and object name
  QColor fore, back;
  double ratio = 21;
};

// Every caption the window shows where the operator sees it: flat buttons, labels, check and
// radio buttons, group box titles, the heads of grids and the texts of their rows in view (the
// lists' section rows), each of a control that no panel hides and that is enabled or a flat
// button (a disabled control's caption is greyed on purpose; a flat button's is drawn the same).
QList<Reading> readings(QWidget* window);

// The captions that read below minimum, one line each.
QStringList problems(QWidget* window, double minimum = 4.5);

}  // namespace contrast
