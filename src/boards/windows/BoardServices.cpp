#include "boards/windows/BoardServices.h"

#include "boards/pages/AnnouncementPages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <cmath>

namespace BoardServices {

namespace {

Services realServices() {
  Services s;
  s.setting = [](const QString&) { return QString(); };
  s.langTitle = [](const QString&) { return QString(); };
  s.langText = [](const QString&) { return QString(); };
  s.matchPlayerName = [](const QString&) { return QString(); };
  s.readOpenIni = [](const QString&, const QString&) { return QString(); };
  s.writeTextFile = [](const QString& path, const QString& text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    f.write(enc.encode(text));
    return f.commit();
  };
  s.fileExists = [](const QString& path) { return path.size() > 3 && QFileInfo(path).isFile(); };
  s.eventMarkersToHTML = [](const QString& t) { return t; };
  s.penaltyMarksToHTML = [](const QString& t, const QString&) { return t; };
  s.expandDateTimeTags = [](const QString& t) { return t; };
  s.builders[QStringLiteral("BuildGoalPage")] = [](const PageRequest& r) {
    return modHTML::BuildGoalPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore, r.bNoAnimation);
  };
  s.builders[QStringLiteral("BuildCardPage")] = [](const PageRequest& r) {
    return modHTML::BuildCardPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore);
  };
  s.builders[QStringLiteral("BuildSubstitutionPage")] = [](const PageRequest& r) {
    return modHTML::BuildSubstitutionPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sDOM, r.bBtmScore);
  };
  s.builders[QStringLiteral("BuildMultiSubstitutionPage")] = [](const PageRequest& r) {
    return modHTML::BuildMultiSubstitutionPage(r.kind, r.boardId, r.backPath, r.layerPath, r.sInPlayers,
                                               r.sOutPlayers, r.sDOM);
  };
  s.infoDisplay = [] { return InfoDisplay(); };
  s.varLogoPath = s.varSponsorPath = s.kickSponsorPath = [] { return QString(); };
  return s;
}

}  // namespace

Services& services() {
  static Services s = realServices();
  return s;
}

void resetServices() { services() = realServices(); }

double val(const QString& text) {
  // The longest leading piece that reads as a number, blanks before it allowed.
  const QString t = text.trimmed();
  int end = 0;
  if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  if (end < t.size() && t[end] == '.') {
    ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
  }
  bool ok = false;
  const double v = t.left(end).toDouble(&ok);
  return ok ? v : 0;
}

int toInt16(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode sends halves to even
  if (r < -32768 || r > 32767) return 0;
  return static_cast<int>(r);
}

QString hoursMinutes(int hour, int minute) {
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

}  // namespace BoardServices
