#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

#include "PagesFixture.h"
#include "boards/pages/PageInputs.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The page test folder with, in addition, the panels' page inputs and the match record at their
// start values, and a shorter way to give a test board a small design of its own.
class BoardPageTest : public PagesTest {
 protected:
  static constexpr int kBoard = 900;  // a board id the shipped database does not use

  void SetUp() override {
    PagesTest::SetUp();
    PageInputs::reset();
    MatchState::fallback() = MatchState::Record();
  }

  // Adds a class row (cat, selector) after the ones added before, with declarations
  // "prop:value"; returns its id.
  qint64 addClass(int board, const QString& cat, const QString& selector, const QStringList& decls = {}) {
    const qint64 id = PagesTest::addClass(board, cat, selector, ++rows_);
    int n = 0;
    for (const QString& d : decls) addDecl(id, d.section(':', 0, 0), d.section(':', 1), ++n, 0, false, board);
    return id;
  }

  void setIni(const QString& section, const QString& key, const QString& value) {
    modINI::WriteINI(modINI::OpenIniPath(), section, key, value);
  }

  // Lines of a page text (split at CRLF).
  static QStringList lines(const QString& page) { return page.split(QStringLiteral("\r\n")); }
  // Index of the first line equal to text, -1 when none.
  static int lineOf(const QString& page, const QString& text) { return int(lines(page).indexOf(text)); }

 private:
  int rows_ = 0;
};
