#include "controls/DialogHost.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "foundation/LangSource.h"

namespace DialogHost {
namespace {
QPointer<QWidget> g_window;
std::function<QRect()> g_panelArea;
bool g_fixedCaptions = false;
}  // namespace

void setMainWindow(QWidget* window, std::function<QRect()> panelAreaOnScreen) {
  g_window = window;
  g_panelArea = std::move(panelAreaOnScreen);
}

QWidget* mainWindow() { return g_window.data(); }

QRect panelArea() {
  if (g_window && g_panelArea) return g_panelArea();
  // 8325 x 6664 twips less the title strip, tab bar and bottom strip.
  QRect r(0, 0, 555, 380);
  if (QScreen* s = QGuiApplication::primaryScreen()) r.moveCenter(s->availableGeometry().center());
  return r;
}

void centreOnOwner(QWidget* dialog) {
  QRect area;
  if (g_window) area = g_window->frameGeometry();
  else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  QRect r = dialog->frameGeometry();
  r.moveCenter(area.center());
  dialog->move(r.topLeft());
}

void setFixedCaptions(bool fixed) { g_fixedCaptions = fixed; }

QString caption(const QString& handle) { return g_fixedCaptions ? handle : LangSource::text(handle); }

}  // namespace DialogHost
