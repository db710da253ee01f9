/*
 * Holds a page's latest row count until it has settled and its board is on screen, then tells the
 * operator. Both a new report and the page coming on screen start the same timer, whose end makes
 * all the checks, so either may come first.
 */
#include "boards/windows/RowsNotice.h"

#include <QRegularExpression>

#include "foundation/Notice.h"
#include "foundation/modDatabase.h"
#include "platform/Dialogs.h"
#include "platform/web/WebBrowser.h"

// The browser is the parent: it deletes the notice with itself, and the static calls find the
// notice among its children.
RowsNotice::RowsNotice(platform::WebBrowser* browser) : QObject(browser), browser_(browser) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &RowsNotice::tell);
  connect(browser, &platform::WebBrowser::reported, this, &RowsNotice::reported);
}

void RowsNotice::expect(platform::WebBrowser* browser, const QString& boardName, std::function<bool()> onScreen) {
  auto* notice = browser->findChild<RowsNotice*>(QString(), Qt::FindDirectChildrenOnly);
  if (!notice) notice = new RowsNotice(browser);
  notice->board_ = boardName;
  notice->onScreen_ = std::move(onScreen);
  // Counts left from the page before would otherwise be told under the new board's name.
  notice->report_.clear();
  notice->due_ = true;
  notice->settle_.stop();
}

QString RowsNotice::message(const QString& boardName, int shown, int total) {
  return modDatabase::LangMessage(
      "Msg_Board_Rows_Left_Out",
      "The board \"@\" shows $ rows; the others do not fit on it at a size the crowd can read. A row on the board "
      "says how many are left out.",
      boardName,
      modDatabase::LangMessage("Msg_Rows_Of", "@ of $", QString::number(shown), QString::number(total)));
}

void RowsNotice::shown(platform::WebBrowser* browser) {
  auto* notice = browser->findChild<RowsNotice*>(QString(), Qt::FindDirectChildrenOnly);
  if (notice && notice->due_) notice->settle_.start();
}

void RowsNotice::reported(const QString& value) {
  report_ = value;
  // Starting a running timer restarts it, so a changing report keeps putting the message off.
  if (due_) settle_.start();
}

void RowsNotice::tell() {
  static const QRegularExpression counts(QStringLiteral("^(\\d+)/(\\d+)$"));
  const QRegularExpressionMatch m = counts.match(report_);
  // (Told only of a board on the screen: one taken off meanwhile says nothing.)
  if (!due_ || !m.hasMatch() || !(onScreen_ ? onScreen_() : browser_->isVisible())) return;
  const int shown = m.captured(1).toInt(), total = m.captured(2).toInt();
  // With "12/12" due_ stays set, so a later "9/12" from the same page is still told.
  if (shown >= total) return;
  due_ = false;
  Notice::tell(message(board_, shown, total), modDatabase::LangMessage("Title_Information", "/* Information */"));
}
