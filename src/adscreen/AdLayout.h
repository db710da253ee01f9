#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

// The ad screen's layout: where the small scoreboard, the two banner strips and the media area
// lie in the window, from the rows of the layout table of the current layout (TBL_KX_AD_H when
// AdLayoutVH is 1, TBL_KX_AD_V otherwise). Full banners are docked to an edge first and run
// along it; the other segments follow one after the other in line order inside what the docked
// strips leave, each against its edge; the media area takes the rest. Everything is in pixels of
// the window, as floating point; nothing here touches a widget, so a layout can be worked out
// and checked without a window.
namespace AdLayout {

// One row of a layout table.
struct Row {
  int id = 0;
  QString element;           // "Scoreboard", "Media Player", "1.Banner", "2.Banner"
  QString align;             // "Top", "Bottom", "Left", "Right"
  QString wh;                // "120px", "15%", "15"
  std::optional<int> f;      // 1 full (docked); a row without a value is in neither pass
  int line = 0;              // placement order, then id
};

// Where a segment stands and whether it is seen. A segment the layout does not place keeps what
// it had, so the layout starts from the segments as they stand.
struct Segment {
  QRectF rect;
  bool visible = true;
};

struct Segments {
  Segment board;                   // pFrameBoard
  std::array<Segment, 2> banner;   // pBanner(0), pBanner(1)
  Segment media;                   // pFrameAd
};

// Docking code of an edge name: "Top" 1, "Bottom" 2, "Left" 3, "Right" 4, anything else 0.
int pAlign(const QString& text);

// A thickness: "120px" is pixels; "15", "15%" or "15%%" are percent of the window's height
// (axis 0) or width (any other axis); a text without a leading number is 0. Only a lower-case
// "px" ending counts as pixels.
double pSize(const QString& text, int axis, QSizeF window);

// Lays the segments out in a window of that size from the table's rows (any order).
Segments DrawBoard(QList<Row> rows, QSizeF window, Segments from);

// The rows of the layout table of AdLayoutVH (1 horizontal, anything else vertical); none when
// the table cannot be read.
QString TableName(int adLayoutVH);
QList<Row> ReadRows(int adLayoutVH);

}  // namespace AdLayout
