#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <functional>

#include "boards/pages/PageInputs.h"
#include "boards/windows/BoardServices.h"
#include "boards/windows/BoardWindow.h"
#include "boards/windows/frmBoardHTML.h"
#include "match/MatchSubsystem.h"
#include "foundation/Subsystem.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "match/MDIMain.h"
#include "platform/database/Database.h"
#include "platform/FlexGrid.h"
#include "stats/Stats.h"
#include "stats/frmCPStats.h"
#include "support/EnglishProgramFixture.h"
#include "support/WaitUntil.h"

// The mark that separates the fields of a line in the statistics' list files.
namespace StatsMarks {
inline const QString S = QString(QChar(0x00A8));  // "¨"
}

// A fresh program folder with its database open in English, the stats subsystem registered,
// and the main window shown offscreen with the statistics panel in its client area.
class StatsTest : public EnglishProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnglishProgramTest::SetUp());
    subsystem::forgetAll();
    BoardServices::resetServices();
    stats::init();
  }
  void TearDown() override {
    frmCPStats::unload();
    frmBoardHTML::unload();
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardWindow::setDocumentOverride(nullptr);
    PageInputs::install(static_cast<const PageInputs::StatsGrids*>(nullptr));
    subsystem::forgetAll();
    BoardServices::resetServices();
    EnglishProgramTest::TearDown();
  }

  // The panel, loaded and shown in front as the STATS tab shows it.
  frmCPStats* panel() {
    MDIMain* main = MDIMain::get();
    if (!main->isVisible()) {
      main->show();
      main->Layout();
    }
    frmCPStats* p = frmCPStats::get();
    p->ShowPanel();
    QCoreApplication::processEvents();
    return p;
  }

  // Writes a list file as the program writes them: UTF-16LE with a byte-order mark.
  void writeList(const QString& name, const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar ch : text) {
      bytes.append(char(ch.unicode() & 0xFF));
      bytes.append(char(ch.unicode() >> 8));
    }
    writeBytes(name, bytes);
  }
  QString readList(const QString& name) {
    const QByteArray bytes = readBytes(name);
    if (!bytes.startsWith("\xFF\xFE")) return QStringLiteral("<no BOM>");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  }

  // A small picture file of one colour in the program folder.
  QString logo(const QString& name, QColor color) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    const QString file = path("logos/" + name);
    QDir().mkpath(path("logos"));
    image.save(file);
    return file;
  }

  // Sends a mouse event to a widget at a point of its own.
  static void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
  }
};
