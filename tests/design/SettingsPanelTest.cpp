#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "foundation/Notice.h"
#include "DesignFixture.h"
#include "boards/windows/frmBoard.h"
#include "controls/zCommand.h"
#include "design/Flags.h"
#include "design/frmCP_S_Design.h"
#include "design/HelpWindow.h"
#include "design/frmCPSettings.h"
#include "design/frmCP_S_Lang.h"
#include "match/MDIMain.h"
#include "match/MatchSubsystem.h"
#include "foundation/Notice.h"
#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IRemote.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "platform/database/Database.h"
#include "platform/FlatLabel.h"
#include "platform/FlexGrid.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "support/StyleGridKeys.h"
#include "support/WaitUntil.h"
#include "platform/Palette.h"

namespace {

constexpr qint64 kGrey = 3157293, kChosen = Palette::TabGreen;

struct FakeAdScreen : IAdScreen {
  QStringList calls;
  void ShowDesignEditor(int iType, int iBoard) override { calls << QString("%1,%2").arg(iType).arg(iBoard); }
};
struct FakeRemote : IRemote {
  int shown = 0;
  void ShowSettings() override { ++shown; }
};

class SettingsPanelTest : public DesignTest {
 protected:
  frmCPSettings* openPanel() {
    subsystem::get<ISettings>().ShowPanel();
    return frmCPSettings::get();
  }
  // Types text into the value cell of row as the operator would and finishes the edit.
  void edit(frmCPSettings* panel, int row, const QString& text) {
    panel->fgProp->setTextMatrix(row, 1, text);
    panel->fgProp->RaiseAfterEdit(row, 1);
  }
  bool anyMarked(frmCPSettings* panel) {
    for (int i = 1; i <= 6; ++i)
      if (panel->zCmd[i]->BackColor() != kGrey) return true;
    return false;
  }
};

using P = frmCPSettings;

}  // namespace

// Every row: typed value -> shown value -> stored value -> program-wide value.
TEST_F(SettingsPanelTest, EachPropertyRowCorrectsStoresAndApplies) {
  modMain::PeriodEnd = {0, 45, 90, 105, 120};
  const struct {
    int row;
    const char* typed;
    const char* shown;
    const char* stored;  // the settings row or [BOARD] key after the edit
    std::function<QString()> live;
    const char* liveValue;
  } cases[] = {
      {P::RowTop, "100", "100", "100", [] { return QString::number(modMain::BoardTop); }, "100"},
      {P::RowLeft, "-1920", "-1920", "-1920", [] { return QString::number(modMain::BoardLeft); }, "-1920"},
      {P::RowLeft, "abc", "0", "0", [] { return QString::number(modMain::BoardLeft); }, "0"},
      {P::RowLeft, "12.5px", "12", "12", [] { return QString::number(modMain::BoardLeft); }, "12"},
      {P::RowWidth, "-1280", "1280", "1280", [] { return QString::number(modMain::BoardWidth); }, "1280"},
      {P::RowWidth, "0", "960", "960", [] { return QString::number(modMain::BoardWidth); }, "960"},
      {P::RowHeight, "&H100", "256", "256", [] { return QString::number(modMain::BoardHeight); }, "256"},
      {P::RowHeight, "x", "540", "540", [] { return QString::number(modMain::BoardHeight); }, "540"},
      {P::RowPeriod1, "40", "40", "40", [] { return QString::number(modMain::PeriodEnd[1]); }, "40"},
      {P::RowPeriod1, "0", "45", "45", [] { return QString::number(modMain::PeriodEnd[1]); }, "45"},
      {P::RowPeriod1, "abc", "45", "45", [] { return QString::number(modMain::PeriodEnd[1]); }, "45"},
      {P::RowPeriod2, "-50", "50", "50", [] { return QString::number(modMain::PeriodEnd[2]); }, "50"},
      {P::RowPeriod3, "0", "105", "105", [] { return QString::number(modMain::PeriodEnd[3]); }, "105"},
      {P::RowPeriod4, "0", "120", "120", [] { return QString::number(modMain::PeriodEnd[4]); }, "120"},
      {P::RowNonStop, "2", "0", "0", [] { return QString::number(modMain::NonStopChronometer); }, "0"},
      {P::RowNonStop, "-1", "1", "1", [] { return QString::number(modMain::NonStopChronometer); }, "1"},
      {P::RowOpacity, "15", "10", "10", nullptr, nullptr},
      {P::RowOpacity, "-5", "5", "5", nullptr, nullptr},
      {P::RowOpacity, "abc", "0", "0", nullptr, nullptr},
      {P::RowBeforeWait, "50", "100", "100", nullptr, nullptr},
      {P::RowBeforeWait, "70000", "59999", "59999", nullptr, nullptr},
      {P::RowBeforeWait, "-200", "200", "200", nullptr, nullptr},
      {P::RowRefreshCSS, "5", "1", "1", [] { return QString::number(modMain::AlwaysRefreshCSS); }, "1"},
      {P::RowRefreshCSS, "0", "0", "0", [] { return QString::number(modMain::AlwaysRefreshCSS); }, "0"},
      {P::RowRefreshCSS, "-1", "1", "1", [] { return QString::number(modMain::AlwaysRefreshCSS); }, "1"},
      {P::RowShowCKMP, "abc", "0", "0", [] { return QString::number(modMain::ShowCKMPShift); }, "0"},
      {P::RowShowCKMP, "7", "1", "1", [] { return QString::number(modMain::ShowCKMPShift); }, "1"},
      {P::RowScoreSeparator, "-", "-", "-", [] { return modMain::ScoreSeparator; }, "-"},
      // Blanks are part of the separator's look: kept, though the file drops a value's outer blanks.
      {P::RowScoreSeparator, " : ", " : ", "\u00A0:\u00A0", [] { return modMain::ScoreSeparator; }, " : "},
      {P::RowScoreSeparator, "  ", "  ", "\u00A0\u00A0", [] { return modMain::ScoreSeparator; }, "  "},
      {P::RowScoreSeparator, "", "", "", [] { return modMain::ScoreSeparator; }, ""},
  };
  const char* rowsOf[] = {"KX_TOP", "KX_LEFT", "KX_WIDTH", "KX_HEIGHT", "KX_P_1", "KX_P_2", "KX_P_3", "KX_P_4"};
  const char* keysOf[] = {"NonStopChronometer", "BackOpacity", "TimerBeforeShow", "AlwaysRefreshCSS", "ShowCKMPShift", "ScoreSeperator"};
  frmCPSettings* panel = openPanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("row ") + std::to_string(c.row) + " typed " + c.typed);
    edit(panel, c.row, c.typed);
    EXPECT_EQ(panel->fgProp->TextMatrix(c.row, 1), QString(c.shown));
    const QString stored = c.row <= P::RowPeriod4 ? settingsRow(rowsOf[c.row]) : iniValue(keysOf[c.row - P::RowNonStop]);
    EXPECT_EQ(stored, QString(c.stored));
    if (c.live) EXPECT_EQ(c.live(), QString(c.liveValue));
    // What is shown is what storage holds: a fresh fill shows the same.
    panel->FillPropertyGrid();
    EXPECT_EQ(panel->fgProp->TextMatrix(c.row, 1), QString(c.shown));
  }
  dialogs.expectAllAnswered();
}

// The next start reads the separator as it was typed, blanks and all (" - " shows 2 - 1).
TEST_F(SettingsPanelTest, TheScoreSeparatorKeepsItsBlanksAcrossARestart) {
  frmCPSettings* panel = openPanel();
  for (const char* typed : {" - ", " : ", "-", "  ", ""}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    edit(panel, P::RowScoreSeparator, typed);
    modMain::ScoreSeparator = "?";
    modSettings::LoadSettings();
    EXPECT_EQ(modMain::ScoreSeparator, QString(typed));
    panel->FillPropertyGrid();
    EXPECT_EQ(panel->fgProp->TextMatrix(P::RowScoreSeparator, 1), QString(typed));
  }
  dialogs.expectAllAnswered();
}

// The separator stands between the scores in their box, which every tick of the clock fills:
// a few characters; a longer one is refused and said, and the one before stays.
TEST_F(SettingsPanelTest, AScoreSeparatorLongerThanItsBoxTakesIsRefused) {
  frmCPSettings* panel = openPanel();
  edit(panel, P::RowScoreSeparator, "  -  ");
  EXPECT_EQ(modMain::ScoreSeparator, "  -  ");
  edit(panel, P::RowScoreSeparator, " -- : -- ");
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("at most 5 characters")) << Notice::told()[0].toStdString();
  EXPECT_EQ(modMain::ScoreSeparator, "  -  ");
  EXPECT_EQ(panel->fgProp->TextMatrix(P::RowScoreSeparator, 1), "  -  ");
  EXPECT_EQ(iniValue("ScoreSeperator"), "\u00A0\u00A0-\u00A0\u00A0");
}

TEST_F(SettingsPanelTest, OutOfRangeValuesAreRefusedAndChangeNothing) {
  frmCPSettings* panel = openPanel();
  const struct { int row; const char* handle; const char* typed; std::function<int()> live; } cases[] = {
      {P::RowTop, "KX_TOP", "40000", [] { return modMain::BoardTop; }},
      {P::RowLeft, "KX_LEFT", "-99999", [] { return modMain::BoardLeft; }},
      {P::RowWidth, "KX_WIDTH", "-40000", [] { return modMain::BoardWidth; }},
      {P::RowPeriod1, "KX_P_1", "1e9", [] { return modMain::PeriodEnd[1]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString before = settingsRow(c.handle);
    const int liveBefore = c.live();
    Notice::clearTold();
    edit(panel, c.row, c.typed);
    ASSERT_EQ(Notice::told().size(), 1);
    EXPECT_TRUE(Notice::told()[0].contains(panel->fgProp->TextMatrix(c.row, 0))) << Notice::told()[0].toStdString();
    EXPECT_EQ(panel->fgProp->TextMatrix(c.row, 1), before);
    EXPECT_EQ(settingsRow(c.handle), before);
    EXPECT_EQ(c.live(), liveBefore);
  }
}

TEST_F(SettingsPanelTest, FailedWritesAreReportedAndKeepTheOldValue) {
  frmCPSettings* panel = openPanel();
  // A settings row that is gone cannot take the value.
  ASSERT_TRUE(db::execute("DELETE FROM TBL_SETTINGS WHERE HANDLE='KX_P_2'"));
  modMain::PeriodEnd[2] = 90;
  edit(panel, P::RowPeriod2, "80");
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_TRUE(Notice::told()[0].contains("could not be saved")) << Notice::told()[0].toStdString();
  EXPECT_EQ(modMain::PeriodEnd[2], 90);
  EXPECT_EQ(panel->fgProp->TextMatrix(P::RowPeriod2, 1), QString());

  // A settings file that cannot be written: the file's own warning (a notice), the switch stays
  // as it was.
  QFile::remove(path("kx_open.ini"));
  ASSERT_TRUE(QDir(folder()).mkdir("kx_open.ini"));
  modMain::NonStopChronometer = 0;
  dialogs.clearAsked();
  Notice::clearTold();
  edit(panel, P::RowNonStop, "1");
  EXPECT_TRUE(dialogs.asked().isEmpty());
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(modMain::NonStopChronometer, 0);
  EXPECT_EQ(panel->fgProp->TextMatrix(P::RowNonStop, 1), "0");
  dialogs.expectAllAnswered();
}

TEST_F(SettingsPanelTest, RectangleEditRestartsTheBoardAtTheNewPlace) {
  frmCPSettings* panel = openPanel();
  edit(panel, P::RowWidth, "320");
  edit(panel, P::RowHeight, "180");
  edit(panel, P::RowLeft, "-1920");
  ASSERT_TRUE(frmBoard::isLoaded());
  EXPECT_EQ(frmBoard::get().geometry(), QRect(-1920, modMain::BoardTop, 320, 180));
  EXPECT_EQ(settingsRow("KX_LEFT"), "-1920");
}

TEST_F(SettingsPanelTest, ButtonsMarkThemselvesAndOpenTheirForms) {
  FakeAdScreen ad;
  FakeRemote remote;
  subsystem::provide<IAdScreen>(&ad);
  subsystem::provide<IRemote>(&remote);
  ASSERT_TRUE(db::execute("UPDATE TBL_SETTINGS SET DATA='none' WHERE HANDLE='CK_Scoreboard'"));
  const QString standard = settingsRow("ST_Scoreboard");

  frmCPSettings* panel = openPanel();
  EXPECT_FALSE(anyMarked(panel));
  EXPECT_FALSE(panel->pWork[1]->isVisible());

  panel->zCmd_Click(1);
  EXPECT_EQ(panel->zCmd[1]->BackColor(), kChosen);
  EXPECT_TRUE(panel->pWork[1]->isVisibleTo(panel));
  EXPECT_EQ(panel->lTitle[1]->text(), panel->zCmd[1]->Text());

  // The design buttons refuse while the style sheets are not rewritten.
  modMain::AlwaysRefreshCSS = 0;
  panel->zCmd_Click(2);
  ASSERT_EQ(Notice::told().size(), 1);
  EXPECT_EQ(Notice::told()[0], "You must set Always Refresh CSS to 1 in SETTINGS>DISPLAY PROPERTIES!");
  // Told as information: no restart is needed, the switch takes effect at once (see below).
  EXPECT_EQ(Notice::toldTitles()[0], "/* Information */");
  EXPECT_FALSE(anyMarked(panel));
  EXPECT_FALSE(panel->pWork[1]->isVisibleTo(panel));
  EXPECT_FALSE(frmCP_S_Design::isLoaded());

  // Switched on in the grid, they open at once.
  panel->fgProp->setTextMatrix(P::RowRefreshCSS, 1, "1");
  panel->fgProp->RaiseAfterEdit(P::RowRefreshCSS, 1);
  panel->zCmd_Click(2);
  ASSERT_TRUE(frmCP_S_Design::isLoaded());
  EXPECT_EQ(frmCP_S_Design::get()->Tag, "1");
  EXPECT_EQ(frmCP_S_Design::get()->CurrentBoardId, standard.toInt());
  EXPECT_FALSE(frmCP_S_Design::get()->isHidden());
  panel->zCmd_Click(4);
  EXPECT_EQ(frmCP_S_Design::get()->Tag, "3");
  EXPECT_EQ(frmCP_S_Design::get()->CurrentBoardId, 0);
  frmCP_S_Design::unload();
  panel->zCmd_Click(3);
  EXPECT_EQ(ad.calls.size(), 1);
  EXPECT_TRUE(ad.calls[0].startsWith("2,"));
  EXPECT_EQ(panel->zCmd[3]->BackColor(), kChosen);
  EXPECT_EQ(panel->zCmd[2]->BackColor(), kGrey);

  panel->zCmd_Click(6);
  EXPECT_EQ(remote.shown, 1);
  EXPECT_EQ(panel->zCmd[6]->Text(), "REMOTE CONTROL");

  panel->zCmd_Click(5);
  ASSERT_TRUE(frmCP_S_Lang::isLoaded());
  EXPECT_TRUE(frmCP_S_Lang::get()->isVisibleTo(frmCP_S_Lang::get()->parentWidget()));
  EXPECT_EQ(panel->zCmd[5]->BackColor(), kChosen);
  dialogs.expectAllAnswered();
}

TEST_F(SettingsPanelTest, VersionLabelAndHelpPage) {
  frmCPSettings* panel = openPanel();
  const QString version = panel->lver->text();
  EXPECT_TRUE(version.startsWith("Ver: "));
  EXPECT_FALSE(frmCPSettings::WebEngineVersion().isEmpty());
  panel->lver_Click();
  panel->lver_Click();
  EXPECT_EQ(panel->lver->text().count(frmCPSettings::WebEngineVersion()), 2);
  // The next opening starts afresh.
  panel = openPanel();
  EXPECT_EQ(panel->lver->text(), version);

  QStringList opened;
  frmCPSettings::setShellOpener([&](const QString& a) {
    opened << a;
    return true;
  });
  panel->aiHelp_Click();
  ASSERT_EQ(opened.size(), 1);
  const QUrl shipped(opened[0]);
  EXPECT_TRUE(shipped.isLocalFile());
  EXPECT_TRUE(QFile::exists(shipped.toLocalFile())) << opened[0].toStdString();
  EXPECT_EQ(HelpWindow::current(), nullptr);  // the desktop took it
  writeIni("kx_open.ini", "[BOARD]\nHelpPage=https://help.example/kexora\n");
  panel->aiHelp_Click();
  EXPECT_EQ(opened.value(1), "https://help.example/kexora");
}

// The flag beside LANGUAGE shows the language whose texts are in use, also after a few of its
// texts were edited by hand; a database whose texts are all English shows the English flag.
TEST_F(SettingsPanelTest, FlagShowsTheLanguageInUse) {
  for (const char* lang : {"EN", "DE", "SA", "CN", "HU"}) {
    ASSERT_TRUE(db::execute(QString("UPDATE TBL_LANG SET DATA=%1").arg(lang)));
    ASSERT_TRUE(db::execute("UPDATE TBL_LANG SET DATA='edited' WHERE HANDLE IN ('MATCH','INFO','STATS')"));
    frmCPSettings* panel = openPanel();
    EXPECT_EQ(panel->ai_flag0->Tag, lang);
    EXPECT_EQ(panel->ai_flag0->Picture().toImage(), Flags::picture(lang, 24, 24).toImage()) << lang;
    frmCPSettings::unload();
  }
}

TEST_F(SettingsPanelTest, HelpShowsThePageItselfWhenTheDesktopCannotAndSaysWhyAPageFails) {
  frmCPSettings* panel = openPanel();
  frmCPSettings::setShellOpener([](const QString&) { return false; });  // no browser, or running as root
  panel->aiHelp_Click();
  HelpWindow* help = HelpWindow::current();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(QUrl(help->address()), QUrl(frmCPSettings::HelpAddress()));
  ASSERT_TRUE(waitUntil([&] { return help->view()->title().contains("Help", Qt::CaseInsensitive) || !help->failure().isEmpty(); }, 20000));
  EXPECT_TRUE(help->failure().isEmpty());

  // Pages that cannot be loaded, each asked for as soon as the shipped page before it has its
  // title (it may still be loading its pictures, or just finishing): the window says so on its
  // page and names it. Asked for while the last page was finishing, a failure went untold.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString refused = QString("http://127.0.0.1:%1/help.html").arg(closed.serverPort());
  closed.close();
  const struct {
    const char* what;
    QString address;
    QString named;  // what the message names
  } cases[] = {
      {"a file that is not there", path("missing/help.html"), "missing/help.html"},
      {"a server that refuses", refused, refused},
      {"a file that is not there, again", path("missing/help.html"), "missing/help.html"},
      {"a server that refuses, again", refused, refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeIni("kx_open.ini", "[BOARD]\n");
    panel->aiHelp_Click();
    ASSERT_TRUE(waitUntil([&] { return help->view()->title().contains("Help", Qt::CaseInsensitive) || !help->failure().isEmpty(); }, 20000));
    EXPECT_TRUE(help->failure().isEmpty()) << help->failure().toStdString();
    writeIni("kx_open.ini", "[BOARD]\nHelpPage=" + c.address + "\n");
    panel->aiHelp_Click();
    EXPECT_EQ(HelpWindow::current(), help);  // one help window
    auto shown = std::make_shared<QString>();
    ASSERT_TRUE(waitUntil(
        [&] {
          help->view()->page()->toPlainText([shown](const QString& text) { *shown = text; });
          return !help->failure().isEmpty() && shown->contains(help->failure());
        },
        20000))
        << help->failure().toStdString() << " / " << shown->toStdString();
    EXPECT_TRUE(help->failure().contains(c.named)) << help->failure().toStdString();
  }
  help->close();
}

TEST_F(SettingsPanelTest, EscClosesTheHelpWindow) {
  frmCPSettings* panel = openPanel();
  frmCPSettings::setShellOpener([](const QString&) { return false; });
  panel->aiHelp_Click();
  QPointer<HelpWindow> help = HelpWindow::current();
  ASSERT_TRUE(help);
  ASSERT_TRUE(waitUntil([&] { return help->view()->title().contains("Help", Qt::CaseInsensitive); }, 20000));
  QApplication::setActiveWindow(help);
  // The key goes where the operator's does: to the page, which has the keyboard.
  QWidget* page = help->view()->focusProxy() ? help->view()->focusProxy() : help->view();
  QTest::keyClick(page, Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return help.isNull() && HelpWindow::current() == nullptr; }, 5000));
}

// A value still being typed when a button is clicked counts, as when the button takes the
// keyboard: "Always Refresh CSS" typed to 1 and BOARD DESIGN clicked opens the editor at once, and
// a separator typed before the SETTINGS tab is clicked again is kept.
TEST_F(SettingsPanelTest, AButtonClickedWhileAValueIsTypedTakesTheTypedValue) {
  modMain::AlwaysRefreshCSS = 0;
  frmCPSettings* panel = openPanel();
  ASSERT_TRUE(styleGridKeys::activate(panel->fgProp));
  QTest::mouseClick(panel->zCmd[1], Qt::LeftButton);
  ASSERT_NE(styleGridKeys::typeIntoCell(panel->fgProp, P::RowRefreshCSS, 1, "1"), nullptr);
  QTest::mouseClick(panel->zCmd[2], Qt::LeftButton);
  EXPECT_FALSE(panel->fgProp->Editing());
  EXPECT_EQ(modMain::AlwaysRefreshCSS, 1);
  EXPECT_EQ(iniValue("AlwaysRefreshCSS"), "1");
  ASSERT_TRUE(frmCP_S_Design::isLoaded());
  EXPECT_TRUE(frmCP_S_Design::get()->isVisible());
  EXPECT_EQ(panel->zCmd[2]->BackColor(), kChosen);
  frmCP_S_Design::unload();

  QTest::mouseClick(panel->zCmd[1], Qt::LeftButton);
  ASSERT_NE(styleGridKeys::typeIntoCell(panel->fgProp, P::RowScoreSeparator, 1, ":"), nullptr);
  ::zCommand* settingsTab = MDIMain::get()->zCommand[5];
  settingsTab->setText(modDatabase::LangText("SETTINGS"));
  QTest::mouseClick(settingsTab, Qt::LeftButton);
  EXPECT_EQ(iniValue("ScoreSeperator"), ":");
  EXPECT_EQ(modMain::ScoreSeparator, ":");
  panel = frmCPSettings::get();
  QTest::mouseClick(panel->zCmd[1], Qt::LeftButton);
  EXPECT_EQ(panel->fgProp->TextMatrix(P::RowScoreSeparator, 1), ":");
  dialogs.expectAllAnswered();
}
