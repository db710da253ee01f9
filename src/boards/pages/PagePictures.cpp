#include "boards/pages/PagePictures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThreadPool>

#include "boards/pages/PageFrame.h"
#include "foundation/modMain.h"
#include "platform/PictureFile.h"

namespace PagePictures {

namespace {

// The copies kept: the oldest go once there are more (each is made again when asked for).
constexpr int kMostCopies = 64;
// A picture of no more pixels than this (8 MB decoded) is given as it is: a copy would save the
// page nothing worth a thread (the shipped icons on a small board, a wide sponsor strip).
constexpr qint64 kSmallPixels = 1 << 21;

enum class Kind {
  Original,  // the page reads the picture as it is
  Copy,      // the page reads its copy
  Making,    // the copy is on its way
  None,      // no picture the page may be given
};
struct Decision {
  Kind kind = Kind::Original;
  QString copy;  // the copy's file
};

// What is known of the pictures asked for, by file, size, time and bound (the GUI thread's).
QHash<QString, Decision>& known() {
  static QHash<QString, Decision> decisions;
  return decisions;
}
int g_making = 0;

// One copy at a time, on the thread the panels' large pictures are read on: a board rarely waits
// for more than a few, and each may take a few hundred megabytes while it is read.
QThreadPool& pool() { return platform::slowPictureReads(); }

bool within(const QSize& size, const QSize& room) {
  return size.width() <= room.width() && size.height() <= room.height();
}

// The oldest copies beyond kMostCopies go (the one just made stays).
void keepFewCopies(const QString& made) {
  QFileInfoList copies = QDir(folder()).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Time);
  for (qsizetype i = kMostCopies; i < copies.size(); ++i)
    if (copies[i].absoluteFilePath() != made) QFile::remove(copies[i].absoluteFilePath());
}

void startCopy(const QString& key, const QString& path, const QSize& room, const QString& copy) {
  ++g_making;
  pool().start([key, path, room, copy] {
    QDir().mkpath(folder());
    const bool made = platform::writePictureCopy(path, room, copy);
    if (made) keepFewCopies(copy);
    else qWarning("%s could not be copied at the size of the board for its page", qUtf8Printable(path));
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(app, [key, made] {
      --g_making;
      auto it = known().find(key);
      if (it != known().end()) it->kind = made ? Kind::Copy : Kind::None;
    }, Qt::QueuedConnection);
  });
}

Decision decide(const QString& path) {
  if (!modHTML::PageFileExists(path)) return {};
  const QFileInfo info(path);
  const QSize room = bound();
  const QString key = info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                      QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
                      QString::number(room.width()) + QLatin1Char('x') + QString::number(room.height());
  auto it = known().constFind(key);
  if (it != known().constEnd()) return *it;
  Decision d;
  const QSize size = platform::pictureSize(path);
  // No picture (left to the page, as ever), or one the board shows at its own size.
  if (!size.isValid() || room.isEmpty() || within(size, room) || qint64(size.width()) * size.height() <= kSmallPixels) {
    d.kind = platform::fitsAPage(path) ? Kind::Original : Kind::None;
  } else {
    d.copy = folder() + QLatin1Char('/') +
             QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(24)) +
             QStringLiteral(".png");
    // A copy an earlier start made is the same picture.
    d.kind = QFileInfo(d.copy).isFile() ? Kind::Copy : Kind::Making;
    if (d.kind == Kind::Making) startCopy(key, path, room, d.copy);
  }
  known().insert(key, d);
  return d;
}

}  // namespace

QSize bound() { return QSize(qMax(0, modMain::BoardWidth), qMax(0, modMain::BoardHeight)); }

QString folder() { return modHTML::HtmlFolder() + QStringLiteral("/pictures"); }

int making() { return g_making; }

QString src(const QString& path) {
  const Decision d = decide(path);
  switch (d.kind) {
    case Kind::Copy: return modHTML::FileUrl(d.copy).toHtmlEscaped();
    case Kind::Making: return modHTML::EmptyPicture;
    default: return modHTML::FileUrl(path).toHtmlEscaped();
  }
}

QString waitsFor(const QString& path) {
  const Decision d = decide(path);
  if (d.kind != Kind::Making) return QString();
  return QStringLiteral(" data-kx-picture=\"") + modHTML::FileUrl(d.copy).toHtmlEscaped() + QLatin1Char('"');
}

QString imgAttributes(const QString& path) {
  return QStringLiteral(" src=\"") + src(path) + QLatin1Char('"') + waitsFor(path);
}

bool canShow(const QString& path) { return decide(path).kind != Kind::None; }

}  // namespace PagePictures
