#include "foundation/Notice.h"

#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <utility>

#include "platform/DialogRules.h"

namespace Notice {

namespace {

struct Waiting {
  QString text, title;
};

QList<Waiting>& waiting() {
  static QList<Waiting> notices;
  return notices;
}

QStringList& toldTexts() {
  static QStringList texts;
  return texts;
}

void show(const Waiting& notice, QWidget* owner) {
  auto* box = new QMessageBox(QMessageBox::Information, notice.title, notice.text, QMessageBox::Ok, owner);
  box->setObjectName(QStringLiteral("Notice"));
  // A file name or a key in the text is shown as it is, never read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  Dialogs::centreOverOwner(box);
}

}  // namespace

void tell(const QString& text, const QString& title) {
  toldTexts() << text;
  // Also on the error output: what an unattended start found stays in its log after the box closes.
  qInfo().noquote() << "Notice:" << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  QWidget* owner = Dialogs::mainWindow();
  if (owner && owner->isVisible()) show({text, title}, owner);
  else waiting().append({text, title});
}

void ShowWaiting() {
  QWidget* owner = Dialogs::mainWindow();
  if (!owner || !owner->isVisible()) return;
  for (const Waiting& notice : std::exchange(waiting(), {})) show(notice, owner);
}

QStringList told() { return toldTexts(); }

void clearTold() {
  toldTexts().clear();
  waiting().clear();
}

}  // namespace Notice
