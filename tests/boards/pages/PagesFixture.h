#pragma once
#include <QString>
#include <QStringList>

#include "foundation/modMain.h"
#include "platform/database/Database.h"
#include "platform/Err.h"
#include "support/ProgramFolderFixture.h"

// A fresh program folder with the shipped kx6.db open, settings at the plain standard scoreboard,
// and helpers to add a small design of rows to a board of its own.
class PagesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db::open(path("kx6.db"))) << Err::description().toStdString();
    modMain::DisplayType = 0;
    modMain::SponsorType = 0;
    modMain::AlwaysRefreshCSS = 1;
    modMain::BoardRestartPending = false;
    modMain::FileTypeVideo = "mp4,avi";
    modMain::FileTypeImage = "png,jpg";
    modMain::FileTypeHTML = "html";
  }
  void TearDown() override {
    db::close();
    ProgramFolderTest::TearDown();
  }

  // Live design rows (or factory rows with factory = true); each returns the new id.
  qint64 addClass(int board, const QString& cat, const QString& nme, int row, bool factory = false) {
    return insert(QString("INSERT INTO TBL_KX_DOM_CLS%1 (id_kx,cat,nme,disdef,row) VALUES (%2,%3,%4,0,%5)")
                      .arg(factory ? "_" : "").arg(board).arg(db::sqlText(cat), db::sqlText(nme)).arg(row));
  }
  qint64 addDecl(qint64 cls, const QString& nme, const QString& data, int row, int useradded = 0, bool factory = false,
                 int board = 0) {
    return insert(QString("INSERT INTO TBL_KX_DOM_CLS_CSS%1 (id_kx,id_cls,descript,nme,data,row,useradded) "
                          "VALUES (%2,%3,'',%4,%5,%6,%7)")
                      .arg(factory ? "_" : "").arg(board).arg(cls).arg(db::sqlText(nme), db::sqlText(data))
                      .arg(row).arg(useradded));
  }
  qint64 addElement(int board, const QString& nme, qint64 div, qint64 style, int row, bool factory = false) {
    return insert(QString("INSERT INTO TBL_KX_DOM%1 (id_kx,nme,id_div_cls,id_style_cls,row) VALUES (%2,%3,%4,%5,%6)")
                      .arg(factory ? "_" : "").arg(board).arg(db::sqlText(nme)).arg(div).arg(style).arg(row));
  }

  // One column of every row of a statement, as texts.
  QStringList column(const QString& sql, const QString& name) {
    QStringList out;
    db::Recordset rs;
    if (!rs.open(sql)) return {"<failed: " + Err::description() + ">"};
    for (; !rs.eof(); rs.moveNext()) out << rs.text(name);
    return out;
  }
  QString value(const QString& sql, const QString& name) { return column(sql, name).value(0); }

  // A UTF-16LE file with a byte-order mark, as the program writes them.
  void writeUtf16(const QString& relative, const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    writeBytes(relative, bytes);
  }
  QString readUtf16(const QString& relative) {
    const QByteArray bytes = readBytes(relative);
    if (!bytes.startsWith("\xFF\xFE")) return "<no UTF-16 file>";
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  }

 private:
  qint64 insert(const QString& sql) {
    EXPECT_TRUE(db::execute(sql)) << sql.toStdString() << ": " << Err::description().toStdString();
    db::Recordset rs;
    rs.open("SELECT last_insert_rowid() AS id");
    return rs.field("id").toLongLong();
  }
};
