#pragma once
#include <QList>
#include <QString>

// The rows the ad screen's look is edited in: the layout segments of the current layout
// (TBL_KX_AD_H when AdLayoutVH is 1, else TBL_KX_AD_V; factory copies with a trailing "_") and
// single CSS declarations of the small scoreboard's design (TBL_KX_DOM_CLS_CSS). Used by the ad
// design editor and the ad panel's banner icons. Numbers go into statements through
// db::sqlNumber, texts through db::sqlText or the recordset's fields; every failure returns
// false (see Err).
namespace AdDesignStore {

// The layout table of AdLayoutVH (1: horizontal) and its factory table.
QString LayoutTable();
QString FactoryTable(const QString& layoutTable);

struct Segment {
  qint64 id = 0;
  QString element;
};
// The segments of the current layout in placement order (line, then id).
QList<Segment> Segments();

// A property of the segment element ("1.Banner" ...) in table: "align", "wh" or "f"; "" when
// the row is missing.
QString SegmentValue(const QString& table, const QString& element, const QString& field);

// Writes one property of the segment id of the current layout: sType "Align" (align), "Size"
// (wh) or "Full" (f, a whole number only). Any other sType, or a missing row, writes nothing
// (true); a Full that is no whole number is refused (false).
bool UpdateObjSegments(qint64 id, const QString& sType, const QString& sValue);

// Moves the segment id one place later (down) or earlier in the placement order; line stays
// within 0..3. True when nothing failed (a missing row is left alone).
bool MoveSegment(qint64 id, bool down);

// Replaces every row of the current layout's table by the rows of its factory table (new ids),
// in one transaction: when a step fails the old rows stay and false is returned.
bool SetFactorySettingsSegments();

// Stores a declaration of class classId of board boardId: rewrites the row id when it exists,
// else adds one (descript -1, row 0, useradded 1). The row's id, or -1 when it could not be saved.
qint64 AddCSS(qint64 id, qint64 boardId, qint64 classId, const QString& name, const QString& value);
// Deletes the declaration row id. True when it is gone (also when it never was stored);
// false when the delete failed.
bool DelCSS(qint64 id);

// The banner icons of the ad panel (strip 0 "1.Banner", strip 1 "2.Banner") on table:
// a shown strip is hidden (wh 0), a hidden one gets its factory size back;
bool ToggleBannerShown(const QString& table, int strip);
// the full flag f turns 1 when it reads 0 (or is empty or no number), else 0.
bool ToggleBannerFull(const QString& table, int strip);

// A size text as the layout reads it, in the table's own number: every "%" and a trailing "px"
// removed, then the leading number ("10%" -> 10, "0px" -> 0, "" -> 0).
double SizeNumber(const QString& wh);

}  // namespace AdDesignStore
