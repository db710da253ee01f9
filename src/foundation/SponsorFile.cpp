/*
 * Reads the sponsor list into entries and writes it back whole. All readers share readLines, which
 * goes to the file anew on each call, so nothing is cached between them; the picture selections
 * then filter its entries through Showable.
 */
#include "foundation/SponsorFile.h"


#include "foundation/GridRowFile.h"
#include "foundation/UnicodeFile.h"
#include "foundation/modText.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

namespace SponsorFile {

bool Entry::ticked() const {
  bool ok = false;
  // The tick is compared as a number: " -1 " and "-1.0" count, while empty text converts to 0 and
  // does not.
  return tick.trimmed().toDouble(&ok) == -1 && ok;
}

QString Path() { return platform::programPath(QStringLiteral("i_sponsors.txt")); }

namespace {
// stopShort: a line with fewer than five fields ends the list (the panel's rule); the other
// readers take fields 1 and 2 of every line.
QList<Entry> readLines(bool stopShort, bool* complete, bool keepBlank = false) {
  QList<Entry> entries;
  if (complete) *complete = true;
  for (const QString& line : GridRowFile::Lines(Path())) {
    if (line.isEmpty()) {
      if (keepBlank) entries << Entry{.blank = true};
      continue;
    }
    const QStringList fields = GridRowFile::SplitLine(line);
    if (stopShort && fields.size() < 5) {
      if (complete) *complete = false;
      break;
    }
    // value() gives an empty string for a field the line lacks, so short lines are harmless when
    // stopShort is off.
    entries << Entry{fields.value(0), fields.value(1), fields.value(2), fields.value(4)};
  }
  return entries;
}
}  // namespace

QList<Entry> Read(bool* complete) {
  if (complete) *complete = true;
  return readLines(true, complete);
}

QList<Entry> Lines() { return readLines(false, nullptr, true); }

bool Write(const QList<Entry>& entries) {
  QList<QStringList> rows;
  // The order here is the file's field order; cells 3, 5 and 6 go out empty whatever was read.
  for (const Entry& e : entries) rows << QStringList{e.number, e.tick, e.picture, QString(), e.full, QString(), QString()};
  return GridRowFile::Write(Path(), rows, GridRowFile::Plain);
}

bool Showable(const QString& picture) {
  // (The scoreboard's page shows it too: one its engine would take past the budget is none.)
  return UnicodeFile::FileExists(picture) && platform::isPicture(picture) && platform::fitsAPage(picture);
}

QStringList Pictures() {
  QStringList pictures;
  for (const Entry& e : readLines(false, nullptr))
    if (Showable(e.picture)) pictures << e.picture;
  return pictures;
}

QStringList Strip(int max, QString* current) {
  QStringList pictures;
  if (current) current->clear();
  for (const Entry& e : readLines(false, nullptr)) {
    if (!Showable(e.picture)) continue;
    // Counted after the Showable test: with max 2 and the first file missing, the second and third
    // pictures are returned. A ticked one beyond max never reaches current.
    if (pictures.size() >= max) break;
    pictures << e.picture;
    if (current && e.ticked()) *current = e.picture;
  }
  return pictures;
}

QString Ticked() {
  QString picture;
  // No break, so a later ticked line wins; the tick is tested first, which spares opening the
  // files of unticked lines.
  for (const Entry& e : readLines(false, nullptr))
    if (e.ticked() && Showable(e.picture)) picture = e.picture;
  return picture;
}

}  // namespace SponsorFile
