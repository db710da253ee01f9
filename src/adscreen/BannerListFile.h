#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The two banner lists of the ad screen, i_bannerlist_1.txt (strip 1) and i_bannerlist_2.txt
// (strip 2): the playlists' list-file format (ten "~" fields per line, 1 file name, 2 type text,
// 3 seconds, 4 status, 7 full path), read and written through PlaylistFile.
namespace BannerListFile {

constexpr int Lists = 2;
constexpr int Fields = 10;
enum Col { ColNo = 0, ColName = 1, ColType = 2, ColDuration = 3, ColStatus = 4, ColPath = 7 };

// The list file of list 0 or 1 in the program folder.
QString Path(int list);

struct Row {
  QStringList cells;     // Fields cells; column 0 is left empty (the grid numbers rows itself)
  bool found = false;    // the file of column 7 exists
  bool damaged = false;  // the line had fewer than eight fields
};

// The rows of a list file; a missing file is an empty list. A damaged line keeps the fields it
// has and the lines around it are read all the same. A row whose file is missing shows the type
// "File Not Found".
QList<Row> Load(int list);
// Replaces the list file by the rows. False when it could not be written (see Err).
bool Save(int list, const QList<QStringList>& rows);

// The duration a cell edit leaves: below ImagePlayDuration ("abc" too) becomes ImagePlayDuration,
// above 60 becomes "60", anything between stays as typed.
QString ClampEditedDuration(const QString& text);
// The rotation timer's interval for a row's duration text: its seconds x 1000, rounded; a
// duration the timer could not run (0, negative, no number) shows ImagePlayDuration seconds
// instead, and a longer one than the timer holds is cut to 65535 ms.
int RotationInterval(const QString& durationText);

}  // namespace BannerListFile
