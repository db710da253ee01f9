/*
 * Turns the banner list files into rows ready for a grid and keeps their durations usable. Load
 * takes the rows that PlaylistFile reads, empties the number column and the fields after the path,
 * and looks on disk for the banner's file to settle the type text. The two duration functions are
 * independent: one limits what an edit leaves in the cell, the other makes a timer interval from
 * whatever text is stored.
 */
#include "adscreen/BannerListFile.h"

#include <algorithm>
#include <cmath>

#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "media/PlaylistFile.h"
#include "platform/ProgramFolder.h"

namespace BannerListFile {

namespace {
constexpr int kTimerMax = 65535;
}

QString Path(int list) {
  return platform::programPath(QStringLiteral("i_bannerlist_%1.txt").arg(list + 1));
}

QList<Row> Load(int list) {
  QList<Row> rows;
  for (const PlaylistFile::Row& stored : PlaylistFile::Load(Path(list))) {
    Row row;
    row.cells = stored.cells;
    row.cells[ColNo] = QString();
    for (int c = 8; c < Fields; ++c) row.cells[c] = QString();
    row.damaged = stored.damaged;
    row.found = UnicodeFile::FileExists(row.cells[ColPath]);
    if (!row.found) row.cells[ColType] = QString::fromLatin1(PlaylistFile::FileNotFound);
    // A row saved while its file was missing gets its type text back once the file is there.
    else if (row.cells[ColType] == QLatin1String(PlaylistFile::FileNotFound))
      row.cells[ColType] = modText::FileTypeDescription(row.cells[ColPath]);
    rows << row;
  }
  return rows;
}

bool Save(int list, const QList<QStringList>& rows) { return PlaylistFile::Save(Path(list), rows); }

QString ClampEditedDuration(const QString& text) {
  const double seconds = vb::Val(text);
  if (seconds < modMain::ImagePlayDuration) return QString::number(std::min(modMain::ImagePlayDuration, 60));
  if (seconds > 60) return QStringLiteral("60");
  return text;
}

int RotationInterval(const QString& durationText) {
  double ms = std::nearbyint(vb::Val(durationText) * 1000.0);
  // "0.0004" rounds to 0 ms and falls back to the default as well; "70" gives 70000 and is cut to
  // 65535 below.
  if (!(ms >= 1)) ms = std::max(2, modMain::ImagePlayDuration) * 1000.0;
  return static_cast<int>(std::min<double>(ms, kTimerMax));
}

}  // namespace BannerListFile
