#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>

#include "DesignFixture.h"
#include "boards/pages/TeamListPages.h"
#include "boards/windows/BoardServices.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Lang.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/ISettings.h"
#include "platform/database/Database.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/PictureBox.h"

namespace {

const QStringList kLanguages = {"EN", "ES", "PT", "IT", "DE", "FR", "TR", "SA", "RU", "BE", "CN", "HU"};

class LanguageEditorTest : public DesignTest {
 protected:
  frmCP_S_Lang* open() {
    subsystem::get<ISettings>().ShowLanguageEditor();
    return frmCP_S_Lang::get();
  }
  // HANDLE -> column of every TBL_LANG row.
  QHash<QString, QString> column(const QString& name) {
    QHash<QString, QString> out;
    db::Recordset rs;
    EXPECT_TRUE(rs.open("SELECT HANDLE, " + name + " FROM TBL_LANG"));
    for (; !rs.eof(); rs.moveNext()) out.insert(rs.text("HANDLE"), rs.field(name).isNull() ? QString("<null>") : rs.field(name).toString());
    return out;
  }
  int flagIndex(const QString& tag) { return kLanguages.indexOf(tag); }
  // Answers the confirmation that comes next, if one comes, and keeps its text.
  void answerGuard(bool yes) {
    QTimer::singleShot(0, [this, yes] {
      if (!frmGuard::isLoaded() || !frmGuard::get()->isVisible()) return;
      guardAsked << frmGuard::get()->L->text();
      yes ? frmGuard::get()->zCmdYes_Click() : frmGuard::get()->zCmdNo_Click();
    });
  }
  QStringList guardAsked;
};

}  // namespace

TEST_F(LanguageEditorTest, EveryShippedTextExistsInAllTwelveLanguages) {
  for (const QString& lang : kLanguages) {
    db::Recordset rs;
    ASSERT_TRUE(rs.open("SELECT HANDLE FROM TBL_LANG WHERE " + lang + " IS NULL OR TRIM(" + lang + ")=''"));
    QStringList missing;
    for (; !rs.eof(); rs.moveNext()) missing << rs.text("HANDLE");
    EXPECT_TRUE(missing.isEmpty()) << lang.toStdString() << ": " << missing.join(", ").toStdString();
    // The places a caller fills in ("@", "$") survive the translation.
    ASSERT_TRUE(rs.open("SELECT HANDLE, EN, " + lang + " AS T FROM TBL_LANG"));
    for (; !rs.eof(); rs.moveNext())
      for (QChar mark : {QChar('@'), QChar('$')})
        EXPECT_EQ(rs.text("T").count(mark), rs.text("EN").count(mark)) << lang.toStdString() << " " << rs.text("HANDLE").toStdString();
  }
}

// A flag and SAVE CHANGES switch every text to that language; nothing becomes empty, and the
// saved texts read back unchanged.
TEST_F(LanguageEditorTest, FlagAndSaveSwitchEveryTextForEachLanguage) {
  frmCP_S_Lang* editor = open();
  editor->SelectApplication();
  const QHash<QString, QString> english = column("EN");
  for (const QString& lang : kLanguages) {
    SCOPED_TRACE(lang.toStdString());
    editor->ai_flag_Click(flagIndex(lang));
    editor->zCmdAct_Click(0);
    const QHash<QString, QString> data = column("DATA");
    const QHash<QString, QString> wanted = column(lang);
    // The texts just saved are in use at once: the notice already speaks the language.
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_EQ(Notice::told()[0].toStdString(), wanted["Msg_Language_Saved"].toStdString());
    Notice::clearTold();
    ASSERT_EQ(data.size(), wanted.size());
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
      const QString expected = wanted[it.key()] == "<null>" || wanted[it.key()].trimmed().isEmpty() ? english[it.key()] : wanted[it.key()];
      EXPECT_EQ(it.value(), expected.trimmed()) << it.key().toStdString();
      EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
    }
    // The Application view shows the saved texts beside the English ones.
    editor->GetAppLang(true);
    for (int r = 0; r < editor->fge->Rows(); ++r) {
      const QString id = editor->fge->TextMatrix(r, 2);
      EXPECT_EQ(editor->fge->TextMatrix(r, 1),
                firstText("SELECT DATA FROM TBL_LANG WHERE id=" + id));
    }
  }
  dialogs.expectAllAnswered();
}

TEST_F(LanguageEditorTest, MissingTranslationKeepsEnglish) {
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DE=NULL WHERE HANDLE='MATCH'"));
  ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DE='' WHERE HANDLE='INFO'"));
  frmCP_S_Lang* editor = open();
  editor->SelectApplication();
  editor->ai_flag_Click(flagIndex("DE"));
  // An emptied cell also keeps the English text.
  for (int r = 0; r < editor->fge->Rows(); ++r)
    if (editor->fge->TextMatrix(r, 0) == "STATS") editor->fge->setTextMatrix(r, 1, "  ");
  editor->zCmdAct_Click(0);
  const QHash<QString, QString> data = column("DATA");
  EXPECT_EQ(data["MATCH"], "MATCH");
  EXPECT_EQ(data["INFO"], "INFO");
  EXPECT_EQ(data["STATS"], "STATS");
  EXPECT_EQ(data["SETTINGS"], column("DE")["SETTINGS"]);
}

TEST_F(LanguageEditorTest, TextsAreSavedWholeAndAsTyped) {
  frmCP_S_Lang* editor = open();
  editor->SelectApplication();
  const struct { const char* handle; const char* typed; const char* stored; } cases[] = {
      {"MATCH", "L'équipe d'abord", "L'équipe d'abord"},
      {"INFO", "2026-05-01 14:05:09", "2026-05-01 14:05:09"},       // reads as a date: kept whole
      {"STATS", "2026-05-01T14:05:09 Final", "2026-05-01T14:05:09 Final"},
      {"Ad", "  padded  ", "padded"},
      {"CK", " 12 ", " 12 "},                                       // reads as a number: as typed
  };
  for (const auto& c : cases)
    for (int r = 0; r < editor->fge->Rows(); ++r)
      if (editor->fge->TextMatrix(r, 0) == firstText(QString("SELECT EN FROM TBL_LANG WHERE HANDLE='%1'").arg(c.handle)))
        editor->fge->setTextMatrix(r, 1, c.typed);
  editor->zCmdAct_Click(0);
  for (const auto& c : cases) EXPECT_EQ(column("DATA")[c.handle], QString(c.stored)) << c.handle;
}

TEST_F(LanguageEditorTest, FailedWriteIsReportedWritesNothingAndKeepsTheEdits) {
  frmCP_S_Lang* editor = open();
  editor->SelectApplication();
  ASSERT_GT(editor->fge->Rows(), 3);
  EXPECT_EQ(frmCP_S_Lang::Update_Record("TBL_LANG", 999999, "DATA", "x"), -999999);
  EXPECT_EQ(frmCP_S_Lang::Update_Record("TBL_LANG", editor->fge->TextMatrix(0, 2).toInt(), "NOPE", "x"),
            -editor->fge->TextMatrix(0, 2).toInt());

  editor->fge->setTextMatrix(0, 1, "first edit");
  editor->fge->setTextMatrix(2, 2, "999999");  // a row that is gone
  const QHash<QString, QString> before = column("DATA");
  editor->zCmdAct_Click(0);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("could not be saved")) << Notice::told()[0].toStdString();
  EXPECT_NE(Notice::told()[0], "You must restart the app for the settings to take effect !");
  EXPECT_EQ(column("DATA"), before);
  EXPECT_EQ(editor->fge->TextMatrix(0, 1), "first edit");
}

TEST_F(LanguageEditorTest, ViewsFlagsAndOrder) {
  frmCP_S_Lang* editor = open();
  // A first opening shows the board titles.
  EXPECT_EQ(editor->pBottom->Tag, "0");
  EXPECT_TRUE(editor->fgb->isVisibleTo(editor));
  EXPECT_FALSE(editor->fge->isVisibleTo(editor));
  QStringList handles;
  for (int r = 0; r < editor->fgb->Rows(); ++r) handles << editor->fgb->TextMatrix(r, 0);
  QStringList sorted = handles;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(handles, sorted);

  // The flags stand above either view and choose the language in both: in the Board Titles
  // view a flag turns to the Application view with that language's texts, ready to be saved.
  editor->resize(900, 600);
  QResizeEvent laidOut(editor->size(), QSize());
  QCoreApplication::sendEvent(editor, &laidOut);
  EXPECT_TRUE(editor->pLang->isVisibleTo(editor));
  EXPECT_LE(editor->pLang->geometry().bottom(), editor->fgb->y());
  editor->ai_flag_Click(flagIndex("FR"));
  EXPECT_EQ(editor->pBottom->Tag, "1");
  EXPECT_TRUE(editor->fge->isVisibleTo(editor));
  EXPECT_FALSE(editor->fgb->isVisibleTo(editor));
  EXPECT_EQ(editor->zCmd[1]->BackColor(), Palette::TabGreen);
  EXPECT_EQ(editor->zCmd[0]->BackColor(), Palette::ButtonGrey);
  for (int r = 0; r < editor->fge->Rows(); ++r)
    EXPECT_EQ(editor->fge->TextMatrix(r, 1), firstText("SELECT FR FROM TBL_LANG WHERE id=" + editor->fge->TextMatrix(r, 2)));
  // SAVE in the Board Titles view saves the board titles.
  editor->zCmd_Click(0);
  EXPECT_TRUE(editor->pLang->isVisibleTo(editor));
  EXPECT_EQ(editor->pBottom->Tag, "0");
  editor->fgb->setTextMatrix(0, 1, "NEW TITLE");
  editor->zCmdAct_Click(0);  // no message
  EXPECT_EQ(firstText("SELECT DATA FROM TBL_LANG_TITLE WHERE id=" + editor->fgb->TextMatrix(0, 2)), "NEW TITLE");

  // A flag in the Application view: the English texts stay on the left, as the operator reads
  // them ("1. Period Time", never its key "1Period Time"), the flag's language on the right.
  editor->SelectApplication();
  EXPECT_EQ(editor->pBottom->Tag, "1");
  for (const char* lang : {"EN", "DE"}) {
    SCOPED_TRACE(lang);
    editor->ai_flag_Click(flagIndex(lang));
    for (int r = 0; r < editor->fge->Rows(); ++r) {
      const QString id = editor->fge->TextMatrix(r, 2);
      EXPECT_EQ(editor->fge->TextMatrix(r, 0), firstText("SELECT EN FROM TBL_LANG WHERE id=" + id));
      const QString text = firstText(QString("SELECT %1 FROM TBL_LANG WHERE id=").arg(lang) + id);
      EXPECT_EQ(editor->fge->TextMatrix(r, 1), text.isEmpty() ? editor->fge->TextMatrix(r, 0) : text);
    }
    const QString period = firstText("SELECT id FROM TBL_LANG WHERE HANDLE='1Period Time'");
    int row = 0;
    while (row < editor->fge->Rows() && editor->fge->TextMatrix(row, 2) != period) ++row;
    ASSERT_LT(row, editor->fge->Rows());
    EXPECT_EQ(editor->fge->TextMatrix(row, 0), "1. Period Time");
  }
  // The flags stand in their order with their tags.
  QStringList tags;
  for (int position = 0; position < 12; ++position) tags << editor->ai_flag[frmCP_S_Lang::kFlagOrder[position]]->Tag;
  EXPECT_EQ(tags, QStringList({"EN", "BE", "CN", "DE", "ES", "FR", "HU", "IT", "PT", "RU", "SA", "TR"}));

  // Column 0 cannot be edited.
  editor->fge->setCurrentCell(0, 0);
  editor->fge->EditCell();
  EXPECT_FALSE(editor->fge->Editing());
  editor->fge->setCurrentCell(0, 1);
  editor->fge->EditCell();
  EXPECT_TRUE(editor->fge->Editing());
}

TEST_F(LanguageEditorTest, ReopeningKeepsTheViewAndBackArrowCloses) {
  frmCP_S_Lang* editor = open();
  editor->SelectApplication();
  editor->fge->setTextMatrix(0, 1, "unsaved");
  editor = open();
  EXPECT_EQ(editor->pBottom->Tag, "1");
  EXPECT_EQ(editor->fge->TextMatrix(0, 1), "unsaved");
  EXPECT_FALSE(editor->lTitle->text().isEmpty());

  answerGuard(false);  // the unsaved text is dropped
  editor->ai_back_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(frmCP_S_Lang::isLoaded());
  EXPECT_EQ(guardAsked.size(), 1);
  // Reopened, it starts on the board titles again; the match panel's way opens the Application view.
  EXPECT_EQ(open()->pBottom->Tag, "0");
  subsystem::get<ISettings>().SelectLanguageApplication();
  EXPECT_EQ(frmCP_S_Lang::get()->pBottom->Tag, "1");
  EXPECT_TRUE(frmCP_S_Lang::get()->fge->isVisibleTo(frmCP_S_Lang::get()));
}

// After a flag, SAVE CHANGES and a restart of the windows, the tab bar speaks that language.
TEST_F(LanguageEditorTest, ProgramShowsTheSavedLanguageAfterARestart) {
  for (const QString& lang : kLanguages) {
    SCOPED_TRACE(lang.toStdString());
    frmCP_S_Lang* editor = open();
    editor->SelectApplication();
    editor->ai_flag_Click(flagIndex(lang));
    editor->zCmdAct_Click(0);
    // A restart: every window is loaded afresh and reads its captions again.
    frmCP_S_Lang::unload();
    MDIMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MDIMain::get()->LoadFormDefaults();
    const char* tabs[] = {"MATCH", "MEDIA PLAYER", "INFO", "STATS", "Ad", "SETTINGS"};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(MDIMain::get()->zCommand[i]->Text(),
                firstText(QString("SELECT %1 FROM TBL_LANG WHERE HANDLE='%2'").arg(lang, tabs[i])));
    subsystem::get<ISettings>().ShowPanel();
    EXPECT_EQ(frmCPSettings::get()->zCmd[1]->Text(),
              firstText(QString("SELECT %1 FROM TBL_LANG WHERE HANDLE='DISPLAY PROPERTIES'").arg(lang)));
    frmCPSettings::unload();
  }
  dialogs.expectAllAnswered();
}

// Texts edited and not saved are never dropped without a word: whatever would replace them (the
// other view, the view's own button, a flag, the back arrow, Esc) asks first; YES saves them,
// NO drops them, and a save that fails keeps the editor as it is, edits and all.
TEST_F(LanguageEditorTest, UnsavedEditsAreSavedOrDroppedAsTheOperatorSays) {
  const QString goalTitle = "SELECT DATA FROM TBL_LANG_TITLE WHERE HANDLE='GOAL'";
  const QString matchText = "SELECT DATA FROM TBL_LANG WHERE HANDLE='MATCH'";
  const auto rowOf = [](FlexGrid* grid, const QString& text) {
    for (int r = 0; r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, 0) == text) return r;
    return -1;
  };
  struct Case {
    const char* way;
    bool application;  // the edit is made in the Application view, else in Board Titles
    bool yes;
    std::function<void(frmCP_S_Lang*)> leave;
    bool closes;
  } cases[] = {
      {"the other view", false, true, [](frmCP_S_Lang* e) { e->SelectApplication(); }, false},
      {"the back arrow", false, false, [](frmCP_S_Lang* e) { e->ai_back_Click(); }, true},
      {"the view's own button", false, false, [](frmCP_S_Lang* e) { e->zCmd_Click(0); }, false},
      {"the other view", true, true, [](frmCP_S_Lang* e) { e->zCmd_Click(0); }, false},
      {"a flag", true, false, [this](frmCP_S_Lang* e) { e->ai_flag_Click(flagIndex("DE")); }, false},
      {"Esc", true, true,
       [](frmCP_S_Lang* e) {
         e->window()->show();
         QApplication::setActiveWindow(e->window());
         e->fge->setFocus();
         QTest::keyClick(e->fge, Qt::Key_Escape);
       },
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1, %2, %3").arg(c.application ? "Application" : "Board Titles", c.way, c.yes ? "YES" : "NO").toStdString());
    frmCP_S_Lang* editor = open();
    editor->show();
    editor->zCmd_Click(c.application ? 1 : 0);
    FlexGrid* grid = c.application ? editor->fge : editor->fgb;
    const int row = rowOf(grid, c.application ? "MATCH" : "GOAL");
    ASSERT_GE(row, 0);
    const QString typed = QString("edit %1").arg(++n);
    const QString before = firstText(c.application ? matchText : goalTitle);
    grid->setTextMatrix(row, 1, typed);
    guardAsked.clear();
    answerGuard(c.yes);
    c.leave(editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(guardAsked.size(), 1);
    EXPECT_EQ(guardAsked[0], column("DATA")["Msg_Lang_Unsaved"]);
    EXPECT_EQ(firstText(c.application ? matchText : goalTitle), c.yes ? typed : before);
    EXPECT_EQ(frmCP_S_Lang::isLoaded(), !c.closes);
    dialogs.expectAllAnswered();
    frmCP_S_Lang::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Nothing edited (a flag's texts as loaded included): nothing is asked.
  frmCP_S_Lang* editor = open();
  editor->SelectApplication();
  editor->ai_flag_Click(flagIndex("FR"));
  guardAsked.clear();
  answerGuard(true);
  editor->zCmd_Click(0);
  editor->ai_back_Click();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guardAsked.isEmpty());
  EXPECT_FALSE(frmCP_S_Lang::isLoaded());

  // YES with a save that fails: whichever way the operator leaves, the editor stays on its view
  // with the edit.
  const std::pair<const char*, std::function<void(frmCP_S_Lang*)>> leaves[] = {
      {"the other view", [](frmCP_S_Lang* e) { e->zCmd_Click(0); }},
      {"the back arrow", [](frmCP_S_Lang* e) { e->ai_back_Click(); }},
      {"a flag", [this](frmCP_S_Lang* e) { e->ai_flag_Click(flagIndex("DE")); }},
  };
  for (const auto& [way, leave] : leaves) {
    SCOPED_TRACE(way);
    editor = open();
    editor->SelectApplication();
    editor->fge->setTextMatrix(0, 1, "kept");
    editor->fge->setTextMatrix(1, 2, "999999");  // a row that is gone
    answerGuard(true);
    leave(editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmCP_S_Lang::isLoaded());
    EXPECT_EQ(editor->pBottom->Tag, "1");
    EXPECT_EQ(editor->fge->TextMatrix(0, 1), "kept");
    dialogs.expectAllAnswered();
    frmCP_S_Lang::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The board titles follow the operator's language: a title as it ships reads in the language in
// use on every board, and the Board Titles view shows it so; a title the operator typed over
// stays as typed whatever the language. Saving the titles unchanged keeps them following.
TEST_F(LanguageEditorTest, BoardTitlesFollowTheLanguageUnlessTypedOver) {
  const auto choose = [this](const QString& lang) {
    frmCP_S_Lang* editor = open();
    editor->ai_flag_Click(flagIndex(lang));
    editor->zCmdAct_Click(0);
  };
  const auto rowOf = [](FlexGrid* grid, const QString& handle) {
    for (int r = 0; r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, 0) == handle) return r;
    return -1;
  };
  const auto stored = [this](const QString& handle) {
    return firstText("SELECT DATA FROM TBL_LANG_TITLE WHERE HANDLE=" + db::sqlText(handle));
  };

  choose("ES");
  const struct { const char* handle; const char* spanish; } shipped[] = {
      {"GOAL", "GOL"},         {"GOAL BANNER", "GOL"},       {"YELLOW CARD", "TARJETA AMARILLA"},
      {"RED CARD", "TARJETA ROJA"}, {"PLAYER CHANGE", "CAMBIO"}, {"STARTING", "TITULARES"},
      {"SUBSTITUTES", "SUPLENTES"}, {"REFEREES", "ÁRBITROS"},  {"LIVE RESULTS", "RESULTADOS EN VIVO"},
      {"Table", "CLASIFICACIÓN"},
  };
  for (const auto& t : shipped) {
    // What the board windows and the list pages read.
    EXPECT_EQ(BoardServices::services().langTitle(t.handle), QString::fromUtf8(t.spanish)) << t.handle;
  }
  EXPECT_TRUE(modHTML::BuildTeamListTables("H").contains("TITULARES"));

  // The Board Titles view shows the titles as the boards do.
  frmCP_S_Lang* editor = open();
  editor->zCmd_Click(0);
  const int goal = rowOf(editor->fgb, "GOAL"), yellow = rowOf(editor->fgb, "YELLOW CARD"), red = rowOf(editor->fgb, "RED CARD");
  ASSERT_GE(goal, 0);
  EXPECT_EQ(editor->fgb->TextMatrix(goal, 1), "GOL");
  // Typed over (in a case of its own too), a title is the operator's; the others are saved as
  // they ship and go on following.
  editor->fgb->setTextMatrix(yellow, 1, "AMARILLA");
  editor->fgb->setTextMatrix(red, 1, "Red Card");
  editor->zCmdAct_Click(0);
  EXPECT_EQ(stored("GOAL"), "GOAL");
  EXPECT_EQ(stored("YELLOW CARD"), "AMARILLA");

  choose("DE");
  EXPECT_EQ(BoardServices::services().langTitle("GOAL"), "TOR");
  EXPECT_EQ(BoardServices::services().langTitle("YELLOW CARD"), "AMARILLA");
  EXPECT_EQ(BoardServices::services().langTitle("RED CARD"), "Red Card");
  choose("EN");
  EXPECT_EQ(BoardServices::services().langTitle("GOAL"), "GOAL");
  // A database without the titles' language rows shows the stored titles.
  ASSERT_TRUE(db::execute("DELETE FROM TBL_LANG WHERE HANDLE LIKE 'Board Title %'"));
  EXPECT_EQ(BoardServices::services().langTitle("PLAYER CHANGE"), "PLAYER CHANGE");
  dialogs.expectAllAnswered();
}
