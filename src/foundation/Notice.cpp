#include "foundation/Notice.h"

#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "platform/DialogRules.h"

namespace Notice {

namespace {

struct Text {
  QString text, title;
  Look look = Look::Information;
};

QList<Text>& waiting() {
  static QList<Text> notices;
  return notices;
}

QList<Text>& toldTexts() {
  static QList<Text> texts;
  return texts;
}

// The box on the screen and what it holds.
QPointer<QMessageBox>& box() {
  static QPointer<QMessageBox> open;
  return open;
}
QList<Text>& held() {
  static QList<Text> texts;
  return texts;
}
bool dropped = false;  // older texts gave way to newer ones

QMessageBox::Icon iconOf(Look look) {
  switch (look) {
    case Look::Error: return QMessageBox::Critical;
    case Look::Warning: return QMessageBox::Warning;
    default: return QMessageBox::Information;
  }
}

// The box shows what it holds: every text, the newest last, under the newest title, with the
// most serious look of them.
void fill(QMessageBox* b) {
  QStringList texts;
  Look look = Look::Information;
  for (const Text& t : held()) {
    texts << t.text;
    look = std::max(look, t.look);
  }
  if (dropped) texts.prepend(QStringLiteral("\u2026"));
  b->setIcon(iconOf(look));
  b->setWindowTitle(held().isEmpty() ? QString() : held().last().title);
  b->setText(texts.join(QStringLiteral("\n\n")));
  Dialogs::fitMessageToScreen(*b);
  b->adjustSize();
}

void show(const Text& notice, QWidget* owner) {
  QMessageBox* b = box();
  if (b) {
    for (const Text& t : held())
      if (t.text == notice.text && t.title == notice.title) {
        b->raise();
        return;
      }
    held().append(notice);
    while (held().size() > kMostTexts) {
      held().removeFirst();
      dropped = true;
    }
    fill(b);
    b->raise();
    return;
  }
  b = new QMessageBox(owner);
  box() = b;
  held() = {notice};
  dropped = false;
  b->setObjectName(QStringLiteral("Notice"));
  // A file name or a key in the text is shown as it is, never read as markup.
  b->setTextFormat(Qt::PlainText);
  b->setWindowModality(Qt::NonModal);
  b->setAttribute(Qt::WA_DeleteOnClose);
  // The keyboard stays with the panel the operator types in.
  b->setAttribute(Qt::WA_ShowWithoutActivating);
  Dialogs::captionButton(b->addButton(QMessageBox::Ok), "OK");
  QObject::connect(b, &QObject::destroyed, [] {
    held().clear();
    dropped = false;
  });
  fill(b);
  b->show();
  Dialogs::centreOverOwner(b);
}

}  // namespace

void tell(const QString& text, const QString& title, Look look) {
  // The same text while it shows, or waits to be shown, is not told again.
  const auto same = [&](const Text& t) { return t.text == text && t.title == title; };
  if (std::any_of(waiting().begin(), waiting().end(), same)) return;
  if (box() && std::any_of(held().begin(), held().end(), same)) {
    box()->raise();
    return;
  }
  toldTexts().append({text, title, look});
  // Also on the error output: what an unattended start found stays in its log after the box closes.
  qInfo().noquote() << "Notice:" << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  QWidget* owner = Dialogs::mainWindow();
  if (owner && owner->isVisible()) show({text, title, look}, owner);
  else waiting().append({text, title, look});
}

void startCannotGoOn(const QString& text, const QString& title) {
  qCritical().noquote() << title << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void ShowWaiting() {
  QWidget* owner = Dialogs::mainWindow();
  if (!owner || !owner->isVisible()) return;
  for (const Text& notice : std::exchange(waiting(), {})) show(notice, owner);
}

bool isShowing() { return box() && box()->isVisible(); }

QStringList showing() {
  QStringList texts;
  if (isShowing())
    for (const Text& t : held()) texts << t.text;
  return texts;
}

void closeAll() {
  if (QMessageBox* b = box()) {
    b->hide();
    delete b;
  }
}

QStringList told() {
  QStringList texts;
  for (const Text& t : toldTexts()) texts << t.text;
  return texts;
}

QStringList toldTitles() {
  QStringList titles;
  for (const Text& t : toldTexts()) titles << t.title;
  return titles;
}

QList<Look> toldLooks() {
  QList<Look> looks;
  for (const Text& t : toldTexts()) looks << t.look;
  return looks;
}

void clearTold() {
  closeAll();
  toldTexts().clear();
  waiting().clear();
}

}  // namespace Notice
