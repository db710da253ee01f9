#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The sponsor list i_sponsors.txt in the program folder: the one source of sponsor pictures
// for every sponsor strip, the VAR board and the sponsor slider. A GridRowFile (UTF-16LE with a
// byte-order mark, CRLF lines, "~" after each of the seven cells), written only by the sponsor
// list panel and always as a whole through a temporary file, so a reader sees the old list or
// the new one, never a part.
//
// Fields: 0 row number or empty; 1 tick ("-1" the current sponsor, "0" or empty not); 2 the
// picture path the readers use; 3 empty; 4 the full path of the picture (the panel's
// thumbnail); 5, 6 empty.
namespace SponsorFile {

struct Entry {
  QString number;
  QString tick;
  QString picture;  // field 2
  QString full;     // field 4
  bool blank = false;  // an empty line (Lines only)
  bool ticked() const;
  bool operator==(const Entry&) const = default;
};

// The file's full path.
QString Path();
// Every non-empty line in file order (a missing file is an empty list). A line with fewer
// than five fields ends the list: complete is then false and the lines before it are kept.
// A file that holds no list is set aside as GridRowFile::Read does (the panel's load).
QList<Entry> Read(bool* complete = nullptr);
// Every line as it stands, empty lines included (blank), for readers whose rule counts them.
QList<Entry> Lines();
// Replaces the file by the entries. False when the file could not be written (Err holds why);
// the old file is then unchanged.
bool Write(const QList<Entry>& entries);

// Whether a sponsor picture can be shown: the file is there and reads as a picture. A page or
// strip leaves out a picture that is missing or unreadable, so it never shows a broken one.
bool Showable(const QString& picture);

// The readers' selections, each over the lines whose field-2 picture is Showable:
// every picture in file order (the sponsor slider);
QStringList Pictures();
// the first max pictures (the event panels' strips); current gets the ticked one among them,
// or "" when none of them is ticked;
QStringList Strip(int max, QString* current);
// the last ticked picture (the VAR board), "" when there is none.
QString Ticked();

}  // namespace SponsorFile
