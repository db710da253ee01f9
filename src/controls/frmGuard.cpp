#include "controls/frmGuard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "controls/DialogHost.h"
#include "controls/zCommand.h"
#include "foundation/modFonts.h"
#include "foundation/LangSource.h"
#include "foundation/modMain.h"
#include "platform/Dialogs.h"
#include "platform/Palette.h"
#include "platform/TextLimits.h"
#include "platform/FlatEdit.h"
#include "platform/WinColor.h"

namespace {


// Only spaces are trimmed: a tab or other white space after the word is no confirmation.
QString trimSpaces(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return s.mid(a, b - a);
}

// The word typed is the one asked for: the operator's language's YES, as its button reads, or
// the Latin YES, whatever their case.
bool isYes(const QString& typed) {
  const QString word = trimSpaces(typed).normalized(QString::NormalizationForm_C);
  const QString own = DialogHost::caption(QStringLiteral("YES")).trimmed().normalized(QString::NormalizationForm_C);
  return word.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
         (!own.isEmpty() && word.compare(own, Qt::CaseInsensitive) == 0);
}
}  // namespace

frmGuard::frmGuard() : QDialog(DialogHost::mainWindow(), Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName("frmGuard");
  WinColor::apply(this, Palette::PanelGrey, 16777215);

  lTitle = new QLabel(this);
  lTitle->setObjectName("lTitle");
  lTitle->setTextFormat(Qt::PlainText);
  lTitle->setAlignment(Qt::AlignCenter);

  pWork = new QWidget(this);
  pWork->resize(500, 193);
  WinColor::apply(pWork, Palette::PanelGrey, 16777215);

  L = new QLabel(pWork);
  L->setObjectName("L");
  // The message names what goes (a list, a design, a file): shown as written, markup and all.
  L->setTextFormat(Qt::PlainText);
  L->setGeometry(0, 0, 500, 137);
  L->setAlignment(Qt::AlignCenter);
  L->setWordWrap(true);

  txtInput = new FlatEdit(pWork);
  txtInput->setObjectName("txtInput");
  txtInput->setGeometry(144, 112, 211, 23);
  txtInput->setAlignment(Qt::AlignCenter);
  txtInput->setColors(16777215, 0);
  txtInput->setText("NO");
  txtInput->hide();
  txtInput->installEventFilter(this);

  zCmdYes = zCommand::place(pWork, {144, 160, 100, 33}, Palette::TabGreen);
  zCmdNo = zCommand::place(pWork, {256, 160, 100, 33}, 210);
  zCmdOk = zCommand::place(pWork, {200, 160, 100, 33}, 12631079);
  zCmdOk->hide();
  connect(zCmdYes, &zCommand::Click, this, &frmGuard::zCmdYes_Click);
  connect(zCmdNo, &zCommand::Click, this, &frmGuard::zCmdNo_Click);
  connect(zCmdOk, &zCommand::Click, this, &frmGuard::zCmdOk_Click);
}

void frmGuard::Form_Load() {
  // Right under the main window's tab bar, over its whole panel area.
  setGeometry(DialogHost::panelArea());
}

void frmGuard::resizeEvent(QResizeEvent*) {
  pWork->move((width() - pWork->width()) / 2, (height() - pWork->height()) / 2 + 8);
  lTitle->setGeometry(0, 0, width(), 25);
}

void frmGuard::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  QFont bold = L->font();
  bold.setBold(true);
  L->setFont(bold);
  zCmdYes->setText(DialogHost::caption("YES"));
  zCmdNo->setText(DialogHost::caption("NO"));
  zCmdOk->setText(DialogHost::caption("OK"));
  lTitle->setText(DialogHost::caption("Please Confirm"));
  // The box asks for the word in the operator's language: it starts with its NO.
  const QString no = DialogHost::caption("NO");
  txtInput->setText(no.trimmed().isEmpty() ? QStringLiteral("NO") : no);
}

void frmGuard::ShowForm(const QString& sMessage, qint64 lBackColor, qint64 lColor, int iType, bool bYes) {
  // A stale YES from an earlier question must never drive this one.
  modMain::GuardAnswer = false;
  // While the program's end waits for the open questions, this one is answered NO at once.
  if (Dialogs::endAsked()) return;
  frmGuard* f = get();
  f->LoadFormDefaults();
  f->L->setText(sMessage);
  WinColor::apply(f->L, Palette::PanelGrey, lColor);
  WinColor::apply(f->lTitle, lBackColor, 16777215);
  const bool yesNo = iType == 1;
  f->zCmdYes->setVisible(yesNo);
  f->zCmdNo->setVisible(yesNo);
  f->zCmdOk->setVisible(!yesNo);
  if (bYes) {
    f->txtInput->show();
    f->txtInput->setFocus();
    f->txtInput->selectAll();
  }
  {
    const Dialogs::Question question(f);
    f->exec();
  }
  // The end came while the question was open: it was closed as NO, whatever was pressed.
  if (Dialogs::endAsked()) modMain::GuardAnswer = false;
  // Each question starts from the initial state: text box hidden with "NO", OK hidden.
  unload();
}

void frmGuard::zCmdYes_Click() {
  if (txtInput->isVisible() && !isYes(txtInput->text())) {
    // A wrong word says which one confirms, at the box.
    TextLimits::tellRefused(txtInput, LangSource::message(QStringLiteral("Msg_Write_Yes"), QStringLiteral("Write @ to confirm."),
                                                          DialogHost::caption(QStringLiteral("YES"))));
    txtInput->setFocus();
    return;
  }
  modMain::GuardAnswer = true;
  done(QDialog::Accepted);
}

void frmGuard::zCmdNo_Click() {
  modMain::GuardAnswer = false;
  done(QDialog::Rejected);
}

void frmGuard::zCmdOk_Click() {
  modMain::GuardAnswer = false;
  done(QDialog::Rejected);
}

// Answered with the mouse only.
void frmGuard::keyPressEvent(QKeyEvent* e) { e->accept(); }

bool frmGuard::eventFilter(QObject* watched, QEvent* event) {
  // Typing into the confirmation box always replaces what it holds.
  if (watched == txtInput && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease))
    QTimer::singleShot(0, txtInput, [edit = txtInput] { edit->selectAll(); });
  return QDialog::eventFilter(watched, event);
}
