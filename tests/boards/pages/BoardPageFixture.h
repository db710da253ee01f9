#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

#include "boards/pages/PageInputs.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "platform/Database.h"
#include "support/ProgramFolderFixture.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh program folder with its database open, the panels' page inputs and the match record
// at their start values, and helpers to give a test board a small design of its own.
class BoardPageTest : public ProgramFolderTest {
 protected:
  static constexpr int kBoard = 900;  // a board id the shipped database does not use

  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db")));
    PageInputs::reset();
    MatchState::fallback() = MatchState::Record();
    modMain::FileTypeVideo = "mp4,avi,mov";
    modMain::FileTypeImage = "png,jpg,jpeg,gif,bmp";
    modMain::FileTypeHTML = "html,htm";
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }

  // Adds a class row (cat, selector) with declarations "prop:value" to board id; returns its id.
  qint64 addClass(int board, const QString& cat, const QString& selector, const QStringList& decls = {}) {
    const int row = ++rows_;
    db::execute(QStringLiteral("INSERT INTO TBL_KX_DOM_CLS (id_kx,cat,nme,disdef,row) VALUES (%1,%2,%3,0,%4)")
                    .arg(board)
                    .arg(db::sqlText(cat), db::sqlText(selector))
                    .arg(row));
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT MAX(id) AS id FROM TBL_KX_DOM_CLS"));
    const qint64 id = rs.field("id").toLongLong();
    int n = 0;
    for (const QString& d : decls) {
      const QString prop = d.section(':', 0, 0), value = d.section(':', 1);
      db::execute(QStringLiteral("INSERT INTO TBL_KX_DOM_CLS_CSS (id_kx,id_cls,descript,nme,data,row,useradded) "
                                 "VALUES (%1,%2,%3,%4,%5,%6,0)")
                      .arg(board)
                      .arg(id)
                      .arg(db::sqlText(selector), db::sqlText(prop), db::sqlText(value))
                      .arg(++n));
    }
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
