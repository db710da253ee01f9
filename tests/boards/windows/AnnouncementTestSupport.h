#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "BoardTestSupport.h"
#include "boards/windows/frmBoardCard.h"
#include "boards/windows/frmBoardGoal.h"
#include "boards/windows/frmBoardSubst.h"
#include "boards/windows/frmBoardSubstMulti.h"
#include "platform/database/Database.h"

// The board tests of the goal, card, substitution and multiple-substitution windows: each case
// ends with all four unloaded.
class AnnouncementTestBase : public BoardTest {
 protected:
  void TearDown() override {
    frmBoardGoal::unload();
    frmBoardCard::unload();
    frmBoardSubst::unload();
    frmBoardSubstMulti::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BoardTest::TearDown();
  }

  // The program's own lookups over the program folder's database, with this test's [BOARD]
  // values; false when the database does not open.
  bool useProgramLookups() {
    if (!db::open(path("kx6.db"))) return false;
    auto& s = BoardServices::services();
    const auto readOpenIni = s.readOpenIni;
    BoardServices::resetServices();
    s.readOpenIni = readOpenIni;
    return true;
  }

  // A match under way at 2:1 in the 68th minute between home and guest, with their logos.
  void matchUnderWay(const QString& home, const QString& guest, const QString& homeLogo, const QString& guestLogo) {
    MatchState::set(MatchState::HomeName, home);
    MatchState::set(MatchState::GuestName, guest);
    MatchState::set(MatchState::HomeScore, "2");
    MatchState::set(MatchState::GuestScore, "1");
    MatchState::set(MatchState::Clock, "67:12");
    MatchState::set(MatchState::HomeLogo, homeLogo);
    MatchState::set(MatchState::GuestLogo, guestLogo);
  }

  // A flat picture ("circle", "rect", or an arrow "right" / "left"), recognisable on a board.
  static void drawPicture(const QString& file, QSize size, QColor colour, const QString& shape) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    const QRectF r(0, 0, size.width(), size.height());
    if (shape == "circle") {
      p.drawEllipse(r.adjusted(2, 2, -2, -2));
    } else if (shape == "right" || shape == "left") {
      const bool right = shape == "right";
      const QPointF tri[] = {{right ? 0.0 : r.width(), 0}, {right ? r.width() : 0.0, r.height() / 2},
                             {right ? 0.0 : r.width(), r.height()}};
      p.drawPolygon(tri, 3);
    } else {
      p.drawRoundedRect(r, size.width() / 10.0, size.width() / 10.0);
    }
    p.end();
    QDir().mkpath(QFileInfo(file).path());
    image.save(file);
  }
};

// A goal page of one colour with the player's name, for looks told apart by their colour.
inline QString colouredGoalPage(const char* colour) {
  return QString("<!DOCTYPE html><html><body style='margin:0;background:%1;width:100vw;height:100vh'>"
                 "<div name='text_player_goal_name' style='color:#fff;font-size:20vh'></div></body></html>")
      .arg(colour);
}

// The colour in the middle of what the window shows (the name stands at the top left).
inline QColor shownColour(QWidget& window) {
  const QImage shot = window.grab().toImage();
  return shot.pixelColor(shot.width() / 2, shot.height() * 3 / 4);
}
