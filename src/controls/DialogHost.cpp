#include "controls/DialogHost.h"

#include <QPointer>
#include <QWidget>

#include "foundation/LangSource.h"
#include "foundation/modMain.h"
#include "platform/Dialogs.h"
#include "platform/DialogRules.h"
#include "platform/StadiumWindows.h"

namespace DialogHost {
namespace {
std::function<QRect()> g_panelArea;
bool g_fixedCaptions = false;
}  // namespace

void setMainWindow(QWidget* window, std::function<QRect()> panelAreaOnScreen) {
  // The message boxes, input boxes and open dialogs stand over the same window.
  Dialogs::setMainWindow(window);
  g_panelArea = std::move(panelAreaOnScreen);
}

QWidget* mainWindow() { return Dialogs::mainWindow(); }

QRect panelArea() {
  if (mainWindow() && g_panelArea) return g_panelArea();
  // 8325 x 6664 twips less the title strip, tab bar and bottom strip.
  // Before the main window, in the middle of the operator's part of the desktop, off the board.
  QRect r(0, 0, 555, 380);
  r.moveCenter(platform::operatorAreaFromPrimary(modMain::boardRect(), r.size()).center());
  return r;
}

void centreOnOwner(QWidget* dialog) {
  QRect area;
  if (QWidget* window = mainWindow()) area = window->frameGeometry();
  else area = platform::operatorAreaFromPrimary(modMain::boardRect(), dialog->frameGeometry().size());
  QRect r = dialog->frameGeometry();
  r.moveCenter(area.center());
  dialog->move(r.topLeft());
}

void setFixedCaptions(bool fixed) { g_fixedCaptions = fixed; }

QString caption(const QString& handle) { return g_fixedCaptions ? handle : LangSource::text(handle); }

}  // namespace DialogHost
