#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "support/WaitUntil.h"
#include "boards/windows/BoardSwitching.h"
#include "boards/windows/frmBoard.h"
#include "controls/zCommand.h"
#include "foundation/MatchState.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "match/FlatTextBox.h"
#include "match/MDIMain.h"
#include "match/frmCPBoard.h"
#include "platform/TextLimits.h"
#include "MatchPanelFixture.h"
#include "platform/Clock.h"
#include "platform/FlatCheckBox.h"
#include "platform/ImageControl.h"
#include "platform/PictureBox.h"
#include "support/HeapInUse.h"
#include "support/TestClips.h"
#include "platform/Palette.h"

namespace {

using namespace MatchState;

TEST_F(MatchPanelTest, RendersAtItsRealSizeInTheMainWindow) {
  writeIni("kx_open.ini", "[BOARD]\nHome=Northbridge¨United\nGuest=Riverside\nHome Scorer=[@] Mara 12'\nExtra1=Cup final\n");
  MDIMain* main = MDIMain::get();
  main->LoadFormDefaults();
  main->setRectTwips(Placement::apply(Placement::Normal, main->metrics(), 0));
  frmCPBoard* p = panel();
  p->ShowPanel();
  main->show();
  main->Layout();
  QCoreApplication::processEvents();
  EXPECT_EQ(p->geometry(), QRect(QPoint(0, 0), main->ClientArea()->size()));
  EXPECT_EQ(p->pWork->size(), QSize(521, 353));
  main->grab().save("/tmp/kexora6-main-window.png");
  p->grab().save("/tmp/kexora6-match-panel.png");

  // Running in added time with a pending history edit, as the operator sees it mid-match.
  ::Clock::setNow(QDateTime(QDate(2026, 5, 16), QTime(15, 30, 0)));
  p->zCommand_Click(1);
  p->ai_time_Click(1);
  ::Clock::advanceMs(46 * 60 * 1000 + 12 * 1000);
  p->TimerCounter_Timer();
  p->TimerCounter_Timer();
  set(HomeEvents, "[@] Mara 12'\r\n[@$] Ola 88'");
  p->ai_u_Click(0);
  main->Layout();
  EXPECT_EQ(main->zCommand[5]->Text(), "90:00");
  main->grab().save("/tmp/kexora6-main-window-running.png");
  p->ai_time_Click(1);

  // The shoot-out with marks given, and the sponsor strip popup of the Sp board.
  p->zCommand_Click(4);
  p->ai_penalty_Click(0);
  p->ai_penalty_Click(3);
  p->zBoard_Click(3);
  p->ai_sp_i_Click();
  EXPECT_TRUE(p->pSp->isVisible());
  main->grab().save("/tmp/kexora6-main-window-shootout.png");
  p->zBoard_Click(0);
  p->ai_st_i_Click();
  EXPECT_TRUE(p->pTemplate->isVisible());
  main->grab().save("/tmp/kexora6-main-window-templates.png");
}

QImage pngFile() {
  QImage img(4, 4, QImage::Format_ARGB32);
  img.fill(Qt::red);
  return img;
}

TEST_F(MatchPanelTest, LoadLastRestoresEachFieldOnItsOwnAndUnloadWritesItBack) {
  pngFile().save(path("home.png"));
  writeBytes("guest.png", "this is no picture");  // a damaged logo before the histories
  const QString ini =
      "[BOARD]\nHome=Northbridge¨United\nGuest=Riverside\nExtra1=Cup final\nExtra2=[DATE]\n"
      "Home Logo=" + path("home.png") + "\nGuest Logo=" + path("guest.png") + "\nBoard Logo=" + path("gone.png") + "\n"
      "Home Scorer=[@] Mara 12'¨[!] Ola 30'\nGuest Scorer=[#] Finn 44'\nDisplay Type=3\nSponsor Type=1\n"
      "RemoteOnOff=1\n";
  writeIni("kx_open.ini", ini);
  modMain::DisplayType = 3;  // as the start reads them
  modMain::SponsorType = 1;
  frmCPBoard* p = panel();

  EXPECT_EQ(get(HomeName), "Northbridge\r\nUnited");
  EXPECT_EQ(get(GuestName), "Riverside");
  EXPECT_EQ(get(Line1), "Cup final");
  EXPECT_EQ(get(Line2), "[DATE]");
  EXPECT_EQ(get(HomeLogo), path("home.png"));
  EXPECT_FALSE(p->ai_team[0]->Picture().isNull());
  EXPECT_EQ(get(GuestLogo), path("guest.png"));  // kept for the next save, shown empty
  EXPECT_TRUE(p->ai_team[1]->Picture().isNull());
  EXPECT_EQ(get(BoardLogo), path("gone.png"));
  EXPECT_EQ(get(HomeEvents), "[@] Mara 12'\r\n[!] Ola 30'");
  EXPECT_EQ(get(GuestEvents), "[#] Finn 44'");
  // Start values, not restored.
  EXPECT_EQ(get(HomeScore), "0");
  EXPECT_EQ(get(MatchState::Clock), "00:00");
  EXPECT_EQ(get(AddedTime), "+3");
  EXPECT_FALSE(p->addedClockVisible());
  EXPECT_EQ(get(HomeLogoMode), "0");
  EXPECT_EQ(get(ShowClock), "0");
  // The board of the saved kind runs and shows the histories; nothing is left pending.
  EXPECT_TRUE(frmBoard::isLoaded());
  EXPECT_EQ(p->zBoard[3]->BackColor(), 65280);
  EXPECT_FALSE(modMain::PendingChanges);
  EXPECT_TRUE(doc.last.value("text_team_guest_event").contains("rc.png"));

  // The file loses the match meanwhile: what is there after the unload, the unload wrote.
  writeIni("kx_open.ini", "[BOARD]\nRemoteOnOff=1\n");
  frmCPBoard::unload();
  const QString file = modINI::OpenIniPath();
  for (const char* key : {"Home", "Guest", "Extra1", "Extra2", "Home Logo", "Guest Logo", "Board Logo", "Home Scorer",
                          "Guest Scorer", "Display Type", "Sponsor Type", "RemoteOnOff"}) {
    const QRegularExpression line(QString("\\n%1=([^\\n]*)\\n").arg(QRegularExpression::escape(key)));
    EXPECT_EQ(modINI::ReadINI(file, "BOARD", key), line.match(ini).captured(1)) << key;
  }
}

TEST_F(MatchPanelTest, WithoutSavedMatchStartsEmptyOnTheStandardBoard) {
  frmCPBoard* p = panel();
  for (Field f : {HomeName, GuestName, Line1, Line2, HomeEvents, GuestEvents, HomeLogo, GuestLogo, BoardLogo})
    EXPECT_EQ(get(f), "") << f;
  EXPECT_TRUE(frmBoard::isLoaded());
  EXPECT_EQ(p->zBoard[0]->BackColor(), 65280);
  EXPECT_FALSE(p->ai_st->isHidden());
  EXPECT_TRUE(p->ai_sp->isHidden());
  EXPECT_FALSE(modMain::PendingChanges);
}

// A typed line break is saved as "¨", as the files have always held it; a typed "¨" comes back
// as the character it is.
TEST_F(MatchPanelTest, ALineBreakTypedOrSavedComesBackAsCrLf) {
  frmCPBoard* p = panel();
  p->txt_team[0]->setFocus();
  QTest::keyClicks(p->txt_team[0], "North");
  QTest::keyClick(p->txt_team[0], Qt::Key_Return);
  QTest::keyClicks(p->txt_team[0], "bridge ¨x");
  EXPECT_EQ(get(HomeName), "North\r\nbridge ¨x");
  frmCPBoard::unload();
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Home"), "North¨bridge \\¨x");
  panel();
  EXPECT_EQ(get(HomeName), "North\r\nbridge ¨x");
}

// Ending the program during the shoot-out keeps the match's names and histories as they were
// before it, never the names with the penalty marks.
TEST_F(MatchPanelTest, DuringTheShootOutTheUnloadKeepsTheNamesPutAside) {
  writeIni("kx_open.ini", "[BOARD]\nHome=Before\nHome Scorer=[@] 12'\n");
  frmCPBoard* p = panel();
  p->zCommand_Click(4);
  p->ai_penalty_Click(0);
  p->ai_penalty_Click(1);
  set(HomeEvents, "shoot-out");
  frmCPBoard::unload();
  modMain::CurrentPeriod = 0;  // as the next run starts
  panel();
  EXPECT_EQ(get(HomeName), "Before");
  EXPECT_EQ(get(HomeEvents), "[@] 12'");
}

// A match file edited by hand may hold format characters that reorder or hide text: the names
// and lines come into the panel, and so onto the board, without them.
TEST_F(MatchPanelTest, FormatCharactersOfAStoredMatchAreDroppedWhenRead) {
  writeIni("kx_open.ini", QString::fromUtf16(u"[BOARD]\nHome=Home\u202E3-0\u202C\nGuest=\uFEFFGuest \u2067Ann\u2069\nExtra1=A\u200DB\n"));
  panel();
  EXPECT_EQ(get(HomeName), "Home3-0");
  EXPECT_EQ(get(GuestName), "Guest Ann");
  EXPECT_EQ(get(Line1), QString::fromUtf16(u"A\u200DB"));
}

TEST_F(MatchPanelTest, ThePanelIsTheMatchRecord) {
  frmCPBoard* p = panel();
  EXPECT_EQ(&MatchState::current(), static_cast<MatchState::Source*>(p));
  set(HomeScore, "7");
  EXPECT_EQ(p->txt_team[3]->Text(), "7");
  set(HomeLogoMode, "2");
  EXPECT_EQ(p->ai_list[0]->Tag, "2");
  EXPECT_EQ(p->ai_team[0]->Opacity(), 25);
  set(ShowAdded, "1");
  EXPECT_EQ(p->CheckAd->Value(), 1);
  set(HomeShortName, "NOR");
  EXPECT_EQ(p->txt_team_short[0]->Text(), "NOR");
  frmCPBoard::unload();
  EXPECT_EQ(&MatchState::current(), static_cast<MatchState::Source*>(&MatchState::fallback()));
}

// A logo of every picture type the dialog offers shows on the panel (made by ffmpeg, not by the
// program's own reader), as on the board.
TEST_F(MatchPanelTest, ALogoOfEveryOfferedTypeShows) {
  frmCPBoard* p = panel();
  for (const QString& type : modMain::FileTypeImage.split(',')) {
    SCOPED_TRACE(type.toStdString());
    const QString logo = testclips::pictureFile("logo." + type.trimmed());
    ASSERT_FALSE(logo.isEmpty());
    p->ai_team[0]->Clear();
    dialogs.answerOpenFile(logo);
    p->ai_team_Click(0);
    EXPECT_EQ(p->ai_team[0]->Tag, logo);
    EXPECT_FALSE(p->ai_team[0]->Picture().isNull());
  }
}

TEST_F(MatchPanelTest, SendingChangesNeverLoadsThePanelBehindTheOperatorsBack) {
  BoardSwitching::SendChangesToBoard();  // as at the end of the program, after the panel was unloaded
  EXPECT_FALSE(frmCPBoard::isLoaded());
}

TEST_F(MatchPanelTest, TheLineRuleMarksFieldsThatHoldTooMuch) {
  frmCPBoard* p = panel();
  const struct { Field f; int index; const char* text; bool red; } cases[] = {
      {HomeName, 0, "A\r\nB", false},       {HomeName, 0, "A\r\nB\r\nC", true},
      {HomeEvents, 9, "1\r\n2\r\n3", false}, {HomeEvents, 9, "1\r\n2\r\n3\r\n", true},
      {Line1, 20, "one line", false},        {Line1, 20, "one line\r\n", true},
      {GuestEvents, 10, "", false},
      // Only CRLF breaks a line: a lone LF or CR (the phone's %0A) is not counted.
      {Line1, 20, "Aa\nBb", false},         {Line2, 21, "Aa\rBb", false},
      {HomeEvents, 9, "1\n2\n3\n4\n5", false}, {GuestName, 1, "A\r\nB\nC\r\nD", true},
  };
  for (const auto& c : cases) {
    set(c.f, c.text);
    EXPECT_EQ(p->LineT[c.index]->property("Color").toLongLong(), c.red ? 8421631 : 13816530) << c.text;
    EXPECT_EQ(get(c.f), c.text) << "the text stays as written";
  }
  // The INI file holds no line break of any kind: a CRLF is stored as "¨", a lone LF escaped, so
  // that it comes back as it was.
  frmCPBoard::unload();
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Extra1"), "Aa\\nBb");
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD", "Guest"), "A¨B\\nC¨D");
  panel();
  EXPECT_EQ(get(Line1), "Aa\nBb");
  EXPECT_EQ(get(GuestName), "A\r\nB\nC\r\nD");
}

// A phone may send a long name or line every half second for a whole match: the panel on
// screen and the scoreboard copying it keep the texts they show, and nothing of those they
// replaced. 600 changes of 4,000 characters (8 KB each, 4.7 MB in all) may not grow the heap by
// more than the slack of the fields' buffers (under 1 MB, whatever the number of changes).
TEST_F(MatchPanelTest, LongTextsKeepNothingOfTheTextsTheyReplace) {
  MDIMain* main = MDIMain::get();
  frmCPBoard* p = panel();
  p->ShowPanel();
  main->show();
  ASSERT_TRUE(frmBoard::isLoaded());
  QRandomGenerator random(51);
  const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-:;!?'()/");
  const Field fields[] = {HomeName, GuestName, Line1, Line2};
  QString last;
  int n = 0;
  // Each text as long as its field keeps.
  auto change = [&] {
    const Field f = fields[n++ % 4];
    last = QString(MatchState::MaxLength(f), Qt::Uninitialized);
    for (QChar& c : last) c = letters.at(random.bounded(letters.size()));
    set(f, last);
    frmBoard::get().TimerBoard_Timer();
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 100; ++i) change();
  const std::size_t before = heapInUse();
  for (int i = 0; i < 600; ++i) change();
  const double grownMb = (double(heapInUse()) - double(before)) / (1 << 20);
  EXPECT_LT(grownMb, 2.0) << "the heap grew by " << grownMb << " MB over 600 changes";
  EXPECT_EQ(get(Line2), last);
  EXPECT_TRUE(doc.last.value("text_team_home").size() >= TextLimits::TeamName) << "the board shows the names";
}

// Board kinds: which windows run afterwards, the fifth tab, the panel's own controls.
TEST_F(MatchPanelTest, BoardKindChoiceOverEveryDisplayType) {
  frmCPBoard* p = panel();
  MDIMain* main = MDIMain::get();
  set(HomeName, "AB\r\nCD");
  set(GuestName, "Riverside");

  const struct { int index; bool board; QStringList calls; bool fifthShown; QString fifthText, fifthTag; } cases[] = {
      {1, false, {"IAdScreen::StartPanel", "IAdScreen::ShowPanel", "IAdScreen::StartBoard(*)", "IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture"}, true, "Ad", "0"},
      {2, false, {"IChromaKey::StartPanel", "IChromaKey::StartBoard(*)", "IAdScreen::UnloadBoard"}, true, "CK", "1"},
      {3, true, {"IAdScreen::UnloadBoard", "IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture"}, false, "CK", "0"},
      {0, true, {"IAdScreen::UnloadBoard", "IChromaKey::UnloadBoard", "IChromaKey::UnloadCapture"}, false, "CK", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    log.clear();
    p->zBoard_Click(c.index);
    EXPECT_EQ(modMain::DisplayType, c.index);
    // The boards of the kind before go once the new kind's board is on the screen.
    EXPECT_TRUE(waitUntil([&] { return fakes.only({"IAdScreen", "IChromaKey"}) == c.calls; }, 30000))
        << fakes.only({"IAdScreen", "IChromaKey"}).join(", ").toStdString();
    EXPECT_EQ(frmBoard::isLoaded(), c.board);
    EXPECT_EQ(!main->zCommand[4]->isHidden(), c.fifthShown);
    EXPECT_EQ(main->zCommand[4]->Text(), c.fifthText);
    EXPECT_EQ(main->zCommand[4]->Tag, c.fifthTag);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(p->zBoard[b]->BackColor(), b == c.index ? 65280 : 3157293) << b;
    EXPECT_EQ(p->ai_st->isHidden(), c.index != 0);
    EXPECT_EQ(p->ai_sp->isHidden(), c.index != 3);
    EXPECT_EQ(p->pH->isHidden(), c.index != 2);
    EXPECT_EQ(p->ai_team[0]->geometry().height(), c.index == 2 ? 68 : 99);
    EXPECT_TRUE(p->isVisible() || !main->isVisible());
  }
  // The chroma-key choice filled the blank short names and left them afterwards.
  EXPECT_EQ(get(HomeShortName), "AB ");
  EXPECT_EQ(get(GuestShortName), "Riv");
}

// A blank short name takes the first three characters of the name, and a character as the
// reader sees it goes whole or not at all: no lone half of a flag, no letter without its marks.
TEST_F(MatchPanelTest, ShortNamesAreFilledOnlyWhenBlank) {
  frmCPBoard* p = panel();
  const struct { QString name, shortBefore, shortAfter; } cases[] = {
      {"Northbridge", "", "Nor"}, {"AB\r\nCD", "  ", "AB "}, {"Al", "", "Al"}, {"Riverside", "RIV", "RIV"},
      {QString::fromUtf8("A\U0001F1E9\U0001F1EA Deutschland"), "", "A"},
      {QString::fromUtf8("\U0001F1E9\U0001F1EA Deutschland"), "", ""},
      {QString::fromUtf8("Ze\u0301nith"), "", QString::fromUtf8("Ze\u0301")},
      {QString::fromUtf8("Ze\u0301\u0302nith"), "", "Z"},
      {QString::fromUtf8("A\U0001F468\u200D\U0001F469 United"), "", "A"},
  };
  for (const auto& c : cases) {
    set(HomeName, c.name);
    set(HomeShortName, c.shortBefore);
    p->zBoard_Click(2);
    EXPECT_EQ(get(HomeShortName), c.shortAfter) << c.name.toStdString();
  }
}

TEST_F(MatchPanelTest, AdSourceButtonsShowOnlyWithTheSettingAndAnOutOfRangeKindStartsNothing) {
  frmCPBoard* p = panel();
  for (int setting : {0, 1}) {
    modMain::ShowCKMPShift = setting;
    p->zBoard_Click(1);
    EXPECT_EQ(!p->zBoardAd[0]->isHidden(), setting == 1);
    EXPECT_EQ(!p->zBoardAd[1]->isHidden(), setting == 1);
  }
  log.clear();
  p->zBoardAd_Click(1);
  // The source goes to the ad screen, then the MATCH tab sends to its board.
  EXPECT_EQ(fakes.only({"IAdScreen"}), (QStringList{"IAdScreen::scORmp(1)", "IAdScreen::SetLogos"}));
  EXPECT_EQ(p->zBoardAd[1]->BackColor(), Palette::TabBlue);
  EXPECT_EQ(p->zBoardAd[0]->BackColor(), 3157293);
  EXPECT_EQ(MDIMain::get()->zCommand[0]->BackColor(), 4210752);  // the MATCH tab was selected

  p->zBoard_Click(7);
  EXPECT_EQ(modMain::DisplayType, 7);
  for (int b = 0; b < 4; ++b) EXPECT_EQ(p->zBoard[b]->BackColor(), 3157293);
  EXPECT_FALSE(frmBoard::isLoaded());
}

}  // namespace
