// The goal, card, substitution and multiple-substitution panels: what SHOW passes to the board
// (or to the chroma-key overlay), the side choice and player lists, the pictures, the background
// choice in kx_open.ini, the sponsor strip and the pair list.
#include <QFile>
#include <QImage>
#include <QTest>
#include <functional>

#include "EventPanelFixture.h"
#include "controls/zCommand.h"
#include "foundation/modINI.h"
#include "foundation/UnicodeFile.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/FlatRadioButton.h"
#include "platform/ImageControl.h"
#include "support/FileDialogProbe.h"
#include "support/TestClips.h"
#include "support/WholeCharacters.h"
#include "platform/TextLimits.h"
#include "platform/Palette.h"

class EventPanelsTest : public EventPanelTest {
 protected:
  void SetUp() override {
    EventPanelTest::SetUp();
    recordBoards();
    fakes.log.clear();
  }

  // A small real picture in the program folder; its full path.
  QString picture(const QString& relative, QColor colour = Qt::red) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    image.save(p);
    return p;
  }
  void setEventPicture(const QString& name, const QString& file) {
    ASSERT_TRUE(db::execute(QString("UPDATE TBL_MATCH_PLAYER SET imgpath2='%1' WHERE nme='%2'").arg(file, name)));
  }
  QString ini(const QString& section, const QString& key) {
    return modINI::ReadINI(modINI::OpenIniPath(), section, key);
  }
  QStringList chromaKeyCalls() const { return fakes.only({"IChromaKey"}); }
};

// ---- player lists ----

TEST_F(EventPanelsTest, PlayerListsHoldTheSidesPlayersByNumber) {
  const QStringList home = {"(-) No Number", "(7) Li", "(9) Abc", "(10) Li Wei", "(12) Reserve"};
  const QStringList guest = {"(4) Stopper", "(8) Wei Li", "(11) Wei", "(14) Fourteen"};
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 1);
  EXPECT_EQ(entries(g->cmbPlayer), home);
  EXPECT_EQ(g->cmbPlayer->currentIndex(), -1);
  g->ai_logo_Click(1);
  EXPECT_EQ(entries(g->cmbPlayer), guest);
  EXPECT_EQ(g->Tag, "V");
  EXPECT_EQ(EventPanel::Fade(g->ai_logo[1]), 0);
  EXPECT_EQ(EventPanel::Fade(g->ai_logo[0]), 75);
  frmCP_I_Subst* s = frmCP_I_Subst::get();
  s->StartForm("0", {"SUBSTITUTION"}, 1);
  EXPECT_EQ(entries(s->cmbPlayer), home);
  EXPECT_EQ(entries(s->cmbPlayer1), home);
}

TEST_F(EventPanelsTest, SplitOfAPlayerEntry) {
  const struct {
    const char* entry;
    const char* num;
    const char* name;
  } cases[] = {{"(10) Abc Def", "10", "Abc Def"}, {"(-) Abc Def", "", "Abc Def"}, {"(7) Abc-Def 2", "7", "Abc-Def 2"},
               {"(3) Li (1)", "3", "Li (1)"},       {"() Nobody", "", "Nobody"},      {"(1A) O'Neill ", "1A", "O'Neill "},
               {"(10) ", "10", ""},                 {"", "", ""},                     {"no entry (5)", "", "no entry (5)"}};
  for (const auto& c : cases) {
    EXPECT_EQ(EventPanel::SplitNum(c.entry), c.num) << c.entry;
    EXPECT_EQ(EventPanel::SplitPlayerName(c.entry), c.name) << c.entry;
  }
}

// ---- SHOW ----

TEST_F(EventPanelsTest, GoalShowStartsTheGoalBoard) {
  const QString event = picture("players/abc.png");
  setEventPicture("Abc", event);
  MatchState::set(MatchState::HomeName, "Home FC");
  MatchState::set(MatchState::GuestName, "Guests");
  MatchState::set(MatchState::Clock, "22:05");
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 1);
  EXPECT_EQ(g->lTitle->text(), "GOAL");
  EXPECT_EQ(g->lTitle->BackColor(), 8003944);
  EXPECT_EQ(g->fe_Min->text(), "Minute 23");
  EXPECT_FALSE(g->zCmd[1]->isHidden());
  pick(g->cmbPlayer, "(9) Abc");
  EXPECT_EQ(g->aiPreview[0]->Tag, event);
  g->rb_3->setValue(true);  // black background

  g->zCmd_Click(1);  // SHOW WITH PICTURE
  EXPECT_EQ(modMain::LastEventBoard, "Goal");
  ASSERT_TRUE(requests.contains("BuildGoalPage"));
  EXPECT_EQ(requests["BuildGoalPage"].backPath, "");
  EXPECT_TRUE(requests["BuildGoalPage"].bBtmScore);
  EXPECT_FALSE(requests["BuildGoalPage"].bNoAnimation);
  EXPECT_EQ(doc.last["text_player_goal_num"], "9");
  EXPECT_EQ(doc.last["text_player_goal_name"], "Abc");
  EXPECT_EQ(doc.last["text_goal_min"], "Minute 23");
  EXPECT_EQ(doc.last["text_current_team_name"], "Home FC");
  EXPECT_TRUE(doc.last["container_player_goal_img"].contains("players/abc.png"));

  // SHOW leaves the picture out; the guest side ticks "no animation"; no bottom score.
  doc.last.clear();
  g->ai_logo_Click(1);
  EXPECT_EQ(g->cNA->Value(), 1);
  pick(g->cmbPlayer, "(4) Stopper");
  g->cSbS->setValue(0);
  g->zCmd_Click(0);
  EXPECT_EQ(doc.last["text_player_goal_name"], "Stopper");
  EXPECT_EQ(doc.last["text_current_team_name"], "Guests");
  EXPECT_FALSE(doc.last.contains("container_player_goal_img"));
  EXPECT_TRUE(requests["BuildGoalPage"].bNoAnimation);
  EXPECT_FALSE(requests["BuildGoalPage"].bBtmScore);
}

// The minute field of the goal and card panels keeps whole characters of a paste; a caption that
// fits the field still stands before the minute.
TEST_F(EventPanelsTest, AMinutePasteKeepsWholeCharacters) {
  MatchState::set(MatchState::Clock, "22:05");
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 1);
  EXPECT_EQ(g->fe_Min->text(), "Minute 23");
  wholeCharacters::expectPastesKeepWholeCharacters(g->fe_Min, TextLimits::PanelText);
  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("0", {"YELLOW CARD"}, 1);
  wholeCharacters::expectPastesKeepWholeCharacters(c->fe_Min, TextLimits::PanelText);
}

TEST_F(EventPanelsTest, AGoalPictureBesideTheEventPictureWins) {
  const QString event = picture("players/abc.png");
  setEventPicture("Abc", event);
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 1);
  pick(g->cmbPlayer, "(9) Abc");
  EXPECT_EQ(g->aiPreview[0]->Tag, event);
  const QString goal = picture("players/abc_goal.png", Qt::green);
  pick(g->cmbPlayer, "(9) Abc");
  EXPECT_EQ(g->aiPreview[0]->Tag, goal);
  // A player without a picture empties the preview; so does the side choice.
  pick(g->cmbPlayer, "(7) Li");
  EXPECT_EQ(g->aiPreview[0]->Tag, "");
  pick(g->cmbPlayer, "(9) Abc");
  g->ai_logo_Click(0);
  EXPECT_EQ(g->aiPreview[0]->Tag, "");
}

TEST_F(EventPanelsTest, OwnGoalAndPenaltyOptions) {
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 1);
  g->cOG->setValue(1);
  g->cPT->setValue(1);
  EXPECT_EQ(g->cOG->Value(), 0);
  g->cOG->setValue(1);
  EXPECT_EQ(g->cPT->Value(), 0);
  pick(g->cmbPlayer, "(9) Abc");
  MatchState::set(MatchState::GuestName, "Guests");
  g->zCmd_Click(0);
  // The own goal is announced for the other side; a second SHOW swaps it back.
  EXPECT_EQ(doc.last["text_current_team_name"], "Guests");
  EXPECT_EQ(g->Tag, "V");
  g->zCmd_Click(0);
  EXPECT_EQ(g->Tag, "H");
}

TEST_F(EventPanelsTest, ChromaKeyModeSendsToTheOverlays) {
  const QString event = picture("players/abc.png");
  setEventPicture("Abc", event);
  setEventPicture("Reserve", picture("players/reserve.png"));
  ASSERT_TRUE(db::execute("UPDATE TBL_SETTINGS SET DATA='back.mp4' WHERE HANDLE='KX_BACK_VIDEO'"));
  modMain::LastEventBoard = "Info";

  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->StartForm("0", {"GOAL"}, 2);
  EXPECT_EQ(g->lTitle->BackColor(), Palette::TabMagenta);
  EXPECT_FALSE(g->pCk->isHidden());
  EXPECT_TRUE(g->fe_Min->isHidden());
  EXPECT_TRUE(g->zCmd[1]->isHidden());
  EXPECT_TRUE(g->cSbS->isHidden());
  g->rb_1->setValue(true);
  g->ai_logo_Click(1);  // the guest side ticks "no animation" under the cover
  g->ai_logo_Click(0);
  g->cNA->setValue(1);
  pick(g->cmbPlayer, "(9) Abc");
  g->zCmd_Click(0);

  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("R", {"RED CARD"}, 2);
  c->rb_3->setValue(true);
  pick(c->cmbPlayer, "(9) Abc");
  c->zCmd_Click(1);

  frmCP_I_Subst* s = frmCP_I_Subst::get();
  s->StartForm("0", {"SUBSTITUTION"}, 2);
  s->rb_3->setValue(true);
  pick(s->cmbPlayer, "(12) Reserve");
  pick(s->cmbPlayer1, "(9) Abc");
  s->zCmd_Click(0);

  EXPECT_EQ(chromaKeyCalls(),
            (QStringList{"IChromaKey::StartForm_CKGoal(H|9|Abc||Minute 1|1|back.mp4|*|1|1)",
                         "IChromaKey::StartForm_CKCard(H|9|Abc||R||*|1)",
                         "IChromaKey::StartForm_CKSubst(H|12|Reserve|9|Abc|" + path("players/reserve.png") + "|" + event +
                             "||*|1)"}));
  EXPECT_EQ(modMain::LastEventBoard, "Info");
  EXPECT_TRUE(requests.isEmpty());  // no board window was started
}

TEST_F(EventPanelsTest, CardShowStartsTheCardBoard) {
  const QString event = picture("players/stopper.png");
  setEventPicture("Stopper", event);
  MatchState::set(MatchState::Clock, "51:30");
  modMain::CurrentPeriod = 1;
  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("Y", {"YELLOW CARD"}, 1);
  EXPECT_EQ(c->lbl_in->BackColor(), 65535);
  EXPECT_EQ(c->lbl_in->ForeColor(), 0);
  EXPECT_EQ(c->fe_Min->text(), "52");
  EXPECT_EQ(c->lblTime->text(), " Minute");  // the goal panel's caption, one key for the three panels
  c->ai_logo_Click(1);
  pick(c->cmbPlayer, "(4) Stopper");
  c->zCmd_Click(1);
  EXPECT_EQ(modMain::LastEventBoard, "Card");
  EXPECT_EQ(doc.last["text_player_card_num"], "4");
  EXPECT_EQ(doc.last["text_player_card_name"], "Stopper");
  EXPECT_TRUE(doc.last["container_player_card_img"].contains("players/stopper.png"));
  EXPECT_TRUE(doc.last["container_card_type"].contains("yc200.png")) << doc.last["container_card_type"].toStdString();

  // A red card in the same panel: the caption turns red; the card page follows the kind.
  c->StartForm("R", {"RED CARD"}, 1);
  EXPECT_EQ(c->lbl_in->BackColor(), 210);
  EXPECT_EQ(c->lbl_in->ForeColor(), 16777215);
  pick(c->cmbPlayer, "(9) Abc");
  c->zCmd_Click(0);
  EXPECT_EQ(doc.last["text_player_card_name"], "Abc");
  EXPECT_TRUE(doc.last["container_card_type"].contains("rc200.png"));

  // Add to Events shows the minute row, and clearing it hides the row.
  EXPECT_FALSE(c->fe_Min->isHidden());
  c->cA2E->setValue(1);
  c->cA2E->setValue(0);
  EXPECT_TRUE(c->fe_Min->isHidden());
  EXPECT_TRUE(c->lblTime->isHidden());
}

// A player's picture of every type the dialogs offer shows in the panel and on the card board.
TEST_F(EventPanelsTest, APlayerPictureOfEveryOfferedTypeReachesTheCardBoard) {
  frmCP_I_Card* c = frmCP_I_Card::get();
  for (const QString& type : modMain::FileTypeImage.split(',')) {
    SCOPED_TRACE(type.toStdString());
    const QString file = testclips::pictureFile("stopper." + type.trimmed());
    ASSERT_FALSE(file.isEmpty());
    setEventPicture("Stopper", file);
    c->StartForm("Y", {"YELLOW CARD"}, 1);
    c->ai_logo_Click(1);
    pick(c->cmbPlayer, "(4) Stopper");
    EXPECT_EQ(c->aiPreview[0]->Tag, file);
    EXPECT_FALSE(c->aiPreview[0]->Picture().isNull());
    c->zCmd_Click(1);
    EXPECT_TRUE(doc.last["container_player_card_img"].contains(QFileInfo(file).fileName()))
        << doc.last["container_player_card_img"].toStdString();
  }
}

TEST_F(EventPanelsTest, SubstitutionShowStartsTheSubstitutionBoard) {
  const QString in = picture("players/reserve.png"), out = picture("players/abc.png");
  setEventPicture("Reserve", in);
  setEventPicture("Abc", out);
  frmCP_I_Subst* s = frmCP_I_Subst::get();
  s->StartForm("0", {"SUBSTITUTION"}, 1);
  pick(s->cmbPlayer, "(12) Reserve");
  pick(s->cmbPlayer1, "(9) Abc");
  EXPECT_EQ(s->aiPreview[0]->Tag, in);
  EXPECT_EQ(s->aiPreview[1]->Tag, out);
  s->zCmd_Click(0);
  EXPECT_EQ(modMain::LastEventBoard, "Subst");
  EXPECT_EQ(doc.last["text_player_in_num"], "12");
  EXPECT_EQ(doc.last["text_player_in_name"], "Reserve");
  EXPECT_EQ(doc.last["text_player_out_num"], "9");
  EXPECT_EQ(doc.last["text_player_out_name"], "Abc");
  EXPECT_FALSE(doc.last.contains("container_player_in_img"));
  s->zCmd_Click(1);
  EXPECT_TRUE(doc.last["container_player_in_img"].contains("players/reserve.png"));
  EXPECT_TRUE(doc.last["container_player_out_img"].contains("players/abc.png"));
}

// The pictures of one side's players used to stay after the other side was chosen, so a guest
// substitution could show a home player's face.
TEST_F(EventPanelsTest, ASideChangeClearsThePlayerPictures) {
  setEventPicture("Reserve", picture("players/reserve.png"));
  setEventPicture("Abc", picture("players/abc.png"));
  frmCP_I_Subst* s = frmCP_I_Subst::get();
  s->StartForm("0", {"SUBSTITUTION"}, 1);
  pick(s->cmbPlayer, "(12) Reserve");
  pick(s->cmbPlayer1, "(9) Abc");
  s->ai_logo_Click(1);
  EXPECT_EQ(s->aiPreview[0]->Tag, "");
  EXPECT_EQ(s->aiPreview[1]->Tag, "");
  s->zCmd_Click(1);
  EXPECT_FALSE(doc.last.contains("container_player_in_img"));

  frmCP_I_Card* c = frmCP_I_Card::get();
  c->StartForm("Y", {"YELLOW CARD"}, 1);
  pick(c->cmbPlayer, "(9) Abc");
  ASSERT_FALSE(c->aiPreview[0]->Tag.isEmpty());
  c->ai_logo_Click(1);
  EXPECT_EQ(c->aiPreview[0]->Tag, "");
  EXPECT_TRUE(c->aiPreview[0]->Picture().isNull());
}

TEST_F(EventPanelsTest, MultipleSubstitutionPairs) {
  MatchState::set(MatchState::HomeName, "Home FC");
  MatchState::set(MatchState::GuestName, "Guests");
  frmCP_I_Subst_Multi* m = frmCP_I_Subst_Multi::get();
  m->StartForm("0", {"SUBSTITUTION"}, 1);
  auto pair = [&](const char* in, const char* out) {
    if (*in) pick(m->cmbPlayer, in);
    if (*out) pick(m->cmbPlayer1, out);
    m->zCmd_Click(2);
  };
  pair("(12) Reserve", "(9) Abc");
  EXPECT_EQ(modMain::LastEventBoard, "Multi");
  pair("(12) Reserve", "(7) Li");  // the player coming on is already in the list
  EXPECT_EQ(frmCP_I_Subst_Multi::ListColour(m->cmbPlayer), 255);
  EXPECT_EQ(m->fgList->Rows(), 1);
  pick(m->cmbPlayer, "(10) Li Wei");  // picking again gives the normal colour back
  EXPECT_EQ(frmCP_I_Subst_Multi::ListColour(m->cmbPlayer), -1);
  pair("(-) No Number", "(12) Reserve");  // going off, but already coming on
  EXPECT_EQ(frmCP_I_Subst_Multi::ListColour(m->cmbPlayer1), 255);
  pair("(10) Li Wei", "(7) Li");
  EXPECT_EQ(m->fgList->Rows(), 2);

  m->zCmd_Click(0);
  ASSERT_TRUE(requests.contains("BuildMultiSubstitutionPage"));
  const BoardServices::PageRequest r = requests["BuildMultiSubstitutionPage"];
  EXPECT_EQ(r.sInPlayers,
            "\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">12</div>\r\n<div class=\"player_in_name\">Reserve</div>"
            "\r\n</div>\r\n<div class=\"row\">\r\n<div class=\"player_in_num\">10</div>\r\n<div class=\"player_in_name\">Li "
            "Wei</div>\r\n</div>");
  EXPECT_TRUE(r.sOutPlayers.contains("<div class=\"player_out_name\">Abc</div>"));
  EXPECT_TRUE(r.sOutPlayers.contains("<div class=\"player_out_name\">Li</div>"));

  // The marker deletes the selected row; the next SHOW leaves it out.
  m->fgList->setCurrentCell(0, 0);
  EXPECT_FALSE(m->pDel->isHidden());
  m->pDel_Click();
  EXPECT_TRUE(m->pDel->isHidden());
  EXPECT_EQ(m->fgList->Rows(), 1);
  m->zCmd_Click(0);
  EXPECT_FALSE(requests["BuildMultiSubstitutionPage"].sInPlayers.contains("Reserve"));
  // Another side empties the list.
  m->ai_logo_Click(1);
  EXPECT_EQ(m->fgList->Rows(), 0);
  m->zCmd_Click(0);
  EXPECT_EQ(requests["BuildMultiSubstitutionPage"].sInPlayers, "");
  EXPECT_EQ(doc.last["text_current_team_name"], "Guests");
}

// A name from the player list is text on the board, whatever it holds.
TEST_F(EventPanelsTest, MultipleSubstitutionNamesAreEscaped) {
  ASSERT_TRUE(db::execute("UPDATE TBL_MATCH_PLAYER SET nme='O<b>Neil & Co' WHERE nme='Reserve'"));
  frmCP_I_Subst_Multi* m = frmCP_I_Subst_Multi::get();
  m->StartForm("0", {"SUBSTITUTION"}, 1);
  pick(m->cmbPlayer, "(12) O<b>Neil & Co");
  m->zCmd_Click(2);
  EXPECT_TRUE(m->GetInPlayers().contains("<div class=\"player_in_name\">O&lt;b&gt;Neil &amp; Co</div>"));
}

// ---- the template ----

TEST_F(EventPanelsTest, BackgroundChoiceIsKeptInThePanelsSection) {
  const struct {
    const char* use;
    int on;  // 1, 2, 3: rb_1, rb_2, rb_3
    const char* stored;
  } cases[] = {{"", 1, "0"}, {"0", 1, "0"}, {"3", 1, "0"}, {"x", 1, "0"}, {"1", 2, "1"}, {"2", 3, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD_CARD", "Use", c.use);
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD_CARD", "Path", path("backs/gone.mp4"));
    frmCP_I_Card* card = frmCP_I_Card::get();
    EXPECT_EQ(card->rb_1->Value(), c.on == 1);
    EXPECT_EQ(card->rb_2->Value(), c.on == 2);
    EXPECT_EQ(card->rb_3->Value(), c.on == 3);
    EXPECT_EQ(card->pHide->isHidden(), c.on != 2);
    EXPECT_EQ(card->fe_Path->text(), path("backs/gone.mp4"));
    EXPECT_EQ(ini("BOARD_CARD", "Use"), c.stored);
    frmCP_I_Card::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The chosen file goes into Path; a file that is gone still goes to the board unchanged.
  frmCP_I_Goal* g = frmCP_I_Goal::get();
  g->rb_2->setValue(true);
  EXPECT_EQ(ini("BOARD_GOAL", "Use"), "1");
  const QString back = picture("kx_common/images/backs/pitch.png");
  dialogs.answerOpenFile(back);
  g->zCmdSelect_Click();
  EXPECT_EQ(dialogs.asked().last().folder, path("kx_common/images/backs"));
  EXPECT_EQ(ini("BOARD_GOAL", "Path"), back);
  frmCP_I_Goal::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g = frmCP_I_Goal::get();
  EXPECT_TRUE(g->rb_2->Value());
  EXPECT_EQ(g->fe_Path->text(), back);
  EXPECT_EQ(g->ChosenBackground(), back);
  g->fe_Path->setText("typed by hand.mp4");  // used, not stored
  EXPECT_EQ(g->ChosenBackground(), "typed by hand.mp4");
  EXPECT_EQ(ini("BOARD_GOAL", "Path"), back);
  g->ai_del_Click();
  EXPECT_EQ(ini("BOARD_GOAL", "Path"), "");
  EXPECT_TRUE(g->rb_2->Value());
  EXPECT_EQ(g->ChosenBackground(), "");
  // Play previews the file on the media window; nothing for a file that is not there.
  g->fe_Path->setText(back);
  g->zCmdPlay_Click();
  g->fe_Path->setText(path("gone.png"));
  g->zCmdPlay_Click();
  EXPECT_EQ(fakes.only({"IMedia"}), QStringList{"IMedia::PreviewMedia(" + back + "|" +
                                                QString::number(modMain::ImagePlayDuration) + "|2)"});
}

TEST_F(EventPanelsTest, SponsorStripShowsTheFirstFiveExistingPictures) {
  QStringList pics;
  for (int i = 0; i < 7; ++i) pics << picture(QString("sponsors/s%1.png").arg(i));
  auto line = [](const QString& tick, const QString& pic) { return "1~" + tick + "~" + pic + "~~" + pic + "~~~\r\n"; };
  auto writeSponsors = [&](const QString& text) {
    ASSERT_TRUE(modINI::WriteTextFile(path("i_sponsors.txt"), text));
  };
  frmCP_I_Goal* g = frmCP_I_Goal::get();

  // A missing picture or a file that is no picture takes no slot; the sixth picture is left out,
  // ticked or not.
  modMain::CurrentSponsorImage = "before";
  ASSERT_TRUE(modINI::WriteTextFile(path("sponsors/broken.png"), "no picture"));
  writeSponsors(line("0", pics[0]) + line("-1", path("sponsors/gone.png")) + line("-1", path("sponsors/broken.png")) +
                "\r\n" + line("0", pics[1]) +
                line("0", pics[2]) + line("0", pics[3]) + line("0", pics[4]) + line("-1", pics[5]));
  g->LoadSponsorImages();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g->ai_sponsor[i]->Tag, pics[i]);
    EXPECT_EQ(EventPanel::Fade(g->ai_sponsor[i]), 80);
  }
  EXPECT_EQ(modMain::CurrentSponsorImage, "before");

  // Two ticked: both drawn normally, the later one is the sponsor.
  writeSponsors(line("-1", pics[0]) + line("0", pics[1]) + line("-1", pics[2]));
  g->LoadSponsorImages();
  EXPECT_EQ(EventPanel::Fade(g->ai_sponsor[0]), 0);
  EXPECT_EQ(EventPanel::Fade(g->ai_sponsor[2]), 0);
  EXPECT_EQ(g->ai_sponsor[3]->Tag, "");
  EXPECT_EQ(modMain::CurrentSponsorImage, pics[2]);
  EXPECT_EQ(g->aiPreview[2]->Tag, pics[2]);

  // A click chooses another sponsor for the boards; an empty slot changes nothing.
  g->ai_sponsor_Click(1);
  EXPECT_EQ(modMain::CurrentSponsorImage, pics[1]);
  EXPECT_EQ(EventPanel::Fade(g->ai_sponsor[1]), 0);
  EXPECT_EQ(EventPanel::Fade(g->ai_sponsor[2]), 80);
  g->ai_sponsor_Click(4);
  EXPECT_EQ(modMain::CurrentSponsorImage, pics[1]);
  // The player picture's clear button leaves the sponsor; the sponsor's clears it.
  g->ai_windows_Click(0);
  EXPECT_EQ(modMain::CurrentSponsorImage, pics[1]);
  g->ai_windows_Click(2);
  EXPECT_EQ(modMain::CurrentSponsorImage, "");
  EXPECT_EQ(g->aiPreview[2]->Tag, "");

  // A picture chosen for the sponsor preview shows in the panel only; a file that is no
  // picture clears the preview.
  dialogs.answerOpenFile(pics[3]);
  g->aiPreview_Click(2);
  EXPECT_EQ(g->aiPreview[2]->Tag, pics[3]);
  EXPECT_EQ(modMain::CurrentSponsorImage, "");
  dialogs.answerOpenFile(path("kx6.db"));
  g->aiPreview_Click(2);
  EXPECT_EQ(g->aiPreview[2]->Tag, "");
  dialogs.answerOpenFile(pics[4]);
  g->aiPreview_Click(2);
  dialogs.answerOpenFile("");  // cancelled: the preview keeps its picture
  g->aiPreview_Click(2);
  EXPECT_EQ(g->aiPreview[2]->Tag, pics[4]);
  EXPECT_FALSE(g->aiPreview[2]->Picture().isNull());
}

// Every open dialog of the panels lists the pictures of the shipped picture types, whatever the
// letter case of their names: the background file and each preview of each panel.
TEST_F(EventPanelsTest, OpenDialogsListThePictures) {
  ASSERT_TRUE(modMain::FileTypeImage.contains("webp")) << modMain::FileTypeImage.toStdString();
  EventPanel* panels[] = {frmCP_I_Goal::get(), frmCP_I_Card::get(), frmCP_I_Subst::get(), frmCP_I_Subst_Multi::get()};
  const struct {
    const char* what;
    std::function<void(EventPanel*)> open;
  } dialogsOfAPanel[] = {
      {"background", [](EventPanel* p) { p->zCmdSelect_Click(); }},
      {"player preview", [](EventPanel* p) { p->aiPreview_Click(0); }},
      {"sponsor preview", [](EventPanel* p) { p->aiPreview_Click(2); }},
  };
  for (EventPanel* panel : panels) {
    for (const auto& d : dialogsOfAPanel) {
      SCOPED_TRACE(panel->objectName().toStdString() + " " + d.what);
      dialogs.answerOpenFile("");
      d.open(panel);
      ASSERT_EQ(dialogs.asked().last().kind, "openFile");
      EXPECT_EQ(listedByFileDialog(dialogs.asked().last().filter, path("pics")), pictures())
          << dialogs.asked().last().filter.toStdString();
    }
  }
}

TEST_F(EventPanelsTest, PanelsOpenFromTheHubAndCloseOnBackAndEsc) {
  IEventPanels& panels = subsystem::get<IEventPanels>();
  panels.StartGoal("0", {"GOAL"}, 1);
  ASSERT_TRUE(frmCP_I_Goal::isLoaded());
  EXPECT_FALSE(frmCP_I_Goal::get()->isHidden());
  panels.StartSubstMulti("0", {"SUBSTITUTION"}, 1);
  ASSERT_TRUE(frmCP_I_Subst_Multi::isLoaded());
  frmCP_I_Subst_Multi* m = frmCP_I_Subst_Multi::get();
  QTest::keyClick(m->cmbPlayer, Qt::Key_Escape);
  EXPECT_FALSE(frmCP_I_Subst_Multi::isLoaded());
  frmCP_I_Goal::get()->ai_back_Click();
  EXPECT_FALSE(frmCP_I_Goal::isLoaded());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The start loads the goal and card panels, which end PanelLoading; the INFO tab drops them.
  modMain::PanelLoading = true;
  panels.LoadCardPanel();
  EXPECT_FALSE(modMain::PanelLoading);
  panels.LoadGoalPanel();
  panels.LoadSubstPanel();
  EXPECT_TRUE(frmCP_I_Subst::isLoaded());
  // Loaded hidden: the main window showing does not show them.
  MDIMain::get()->show();
  EXPECT_FALSE(frmCP_I_Goal::get()->isVisible());
  EXPECT_FALSE(frmCP_I_Subst::get()->isVisible());
  panels.UnloadEntryPanels();
  EXPECT_FALSE(frmCP_I_Card::isLoaded() || frmCP_I_Goal::isLoaded() || frmCP_I_Subst::isLoaded());
}
