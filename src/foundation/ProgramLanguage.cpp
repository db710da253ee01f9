/*
 * Derives everything from the active language column: the column gives the page code, the code's
 * locale gives the direction, and Apply sets that on the application.
 */
#include "foundation/ProgramLanguage.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include "foundation/LangCaption.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modDatabase.h"
#include "platform/Mirror.h"

namespace ProgramLanguage {

QString Column() { return modDatabase::ActiveLanguage(); }

QString PageCode() { return modDatabase::PageLanguageCode(Column()); }

bool RightToLeft() { return QLocale(PageCode()).textDirection() == Qt::RightToLeft; }

void Apply() {
  // Layout direction belongs to QApplication; under a plain QCoreApplication, or none, the cast
  // gives null and nothing is done.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  platform::mirrorRightToLeft();
  QApplication::setLayoutDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

void Changed() {
  // The direction is set first, so handlers of the LanguageChange event below already see it.
  Apply();
  subsystem::get<IMainWindow>().SetTabCaptions();
  LangCaption::RetranslateAll();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(top, &change);
  }
}

}  // namespace ProgramLanguage
