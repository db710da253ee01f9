/*
 * Builds and runs the player's frameless main window: the placements are plain arithmetic in
 * twips, the child widgets are made once in the constructor, and Layout positions them in pixels.
 * Presses on the button strip arrive in zCommand_Click, which selects a profile, toggles the
 * output window or opens the settings. Resizing, caption changes and new placements lead to
 * Layout, so the sizes are worked out in one place. While the window is loaded, the close button's
 * confirmed question, a system signal and an outside close all lead to ApplicationEnd, where
 * ending_ keeps a later close event from starting the end again.
 */
#include "player/MDIMain.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include "controls/DialogHost.h"
#include "controls/PanelPictures.h"
#include "controls/WindowFrame.h"
#include "controls/WindowTwips.h"
#include "controls/frmGuard.h"
#include "controls/zCommand.h"
#include "foundation/Notice.h"
#include "foundation/modFonts.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/ImageControl.h"
#include "platform/Palette.h"
#include "platform/WinColor.h"
#include "player/frmBoardMedia.h"
#include "player/frmCPMediaPlayer.h"
#include "player/frmCPSettings.h"
#include "player/modCore.h"
#include "platform/Twips.h"

namespace player {

namespace placement {

// Both copies sit 120 twips above the bottom of the work area: with B = 15600 the top is 15600 -
// 6664 - 120 = 8816. The left is 120 for the first copy and 7125 + 240 = 7365 for the second,
// which leaves a gap of 120 between them.
Rect start(const Metrics& m, bool secondCopy) {
  return {secondCopy ? kWidth + 240 : 120, m.B - kHeight - 120, kWidth, kHeight};
}

// The current position alone tells the step, so no state is kept. With SW = VW = 28800 and B =
// 15600, left 120 gives the tall placement at 21555, 120 with height 15360; its top of 120 gives
// 21555, 8816 at the normal size; that matches neither inset and gives the wide one at 120, 8816
// with width 28560, whose left starts the cycle again.
Rect next(const Rect& current, const Metrics& m) {
  const bool second = current.Left >= m.SW;
  const int R = second ? m.VW : m.SW;
  const int X0 = second ? m.SW + 120 : 120;
  // The left inset is tested before the top one, so a window at 120, 120 becomes tall. The
  // comparisons are exact: a window dragged slightly off an inset no longer counts as standing on
  // it.
  if (current.Left == 120 || current.Left == m.SW + 120) return {R - kWidth - 120, 120, kWidth, m.B - 240};
  if (current.Top == 120) return {R - kWidth - 120, m.B - kHeight - 120, kWidth, kHeight};
  return {X0, m.B - kHeight - 120, R - X0 - 120, kHeight};
}

}  // namespace placement

namespace {

using Twips::kTwips;  // twips per pixel
constexpr qint64 kLineColour = 4408131;
constexpr int kTitleHeight = 31, kMenuHeight = 29, kBottomHeight = 8;  // 465, 435, 120 twips

// The three title buttons: minimise, maximise, close, in a colour.
QPixmap titleGlyph(int index, qint64 colour) {
  const QColor c = WinColor::toQColor(colour);
  // The picture has the size of a title button, 34 by 26, and each glyph runs from x 11 to 23,
  // centred on 17.
  return PanelPictures::drawn(34, 26, [&](QPainter& p) {
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    if (index == 0) p.drawLine(QPointF(11, 17), QPointF(23, 17));
    if (index == 1) p.drawRect(QRectF(11, 8, 12, 10));
    if (index == 2) {
      p.drawLine(QPointF(11, 7), QPointF(23, 19));
      p.drawLine(QPointF(23, 7), QPointF(11, 19));
    }
  });
}

}  // namespace

MDIMain::MDIMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("MDIMain"));
  setWindowTitle(QStringLiteral("Kexora"));
  WinColor::apply(this, Palette::PanelGrey, Palette::White);
  setMinimumSize(placement::kWidth / kTwips, placement::kHeight / kTwips);

  pWindowTitle = new QWidget(this);
  WinColor::apply(pWindowTitle, Palette::Black, Palette::White);
  pWindowTitle->setCursor(Qt::SizeFDiagCursor);
  pWindowTitle->setMouseTracking(true);
  lblTitle = new QLabel(QStringLiteral("Kexora Player"), pWindowTitle);
  lblTitle->setObjectName(QStringLiteral("NO"));
  lblTitle->setStyleSheet(QStringLiteral("color: #c0c0c0; background: transparent;"));
  lblTitle->setGeometry(16, 0, 200, kTitleHeight);
  ai_move = new QWidget(pWindowTitle);
  ai_move->setCursor(Qt::SizeAllCursor);
  ai_move->installEventFilter(this);
  Line1 = new QFrame(pWindowTitle);
  WinColor::apply(Line1, kLineColour, kLineColour);
  pTitle = new QWidget(pWindowTitle);
  WinColor::apply(pTitle, Palette::Black, Palette::White);
  pTitle->resize(1455 / kTwips, 375 / kTwips);
  for (int i = 0; i < 3; ++i) {
    // Entries 3 to 5 and 6 to 8 stay hidden and only store the normal and the hover pictures;
    // entries 0 to 2 are the visible buttons, which copy from them as the mouse enters and leaves.
    ai_title[i + 3] = new ImageControl(pTitle);
    ai_title[i + 3]->setPicture(titleGlyph(i, Palette::Silver));
    ai_title[i + 3]->hide();
    ai_title[i + 6] = new ImageControl(pTitle);
    ai_title[i + 6]->setPicture(titleGlyph(i, i == 2 ? Palette::CloseRed : Palette::White));
    ai_title[i + 6]->hide();
    ai_title[i] = new ImageControl(pTitle);
    ai_title[i]->setGeometry(32 * i, 0, 34, 26);
    ai_title[i]->setPicture(ai_title[i + 3]->Picture());
    ai_title[i]->setCursor(Qt::PointingHandCursor);
    connect(ai_title[i], &ImageControl::MouseEnter, this, [this, i] { ai_title[i]->setPicture(ai_title[i + 6]->Picture()); });
    connect(ai_title[i], &ImageControl::MouseLeave, this, [this, i] { ai_title[i]->setPicture(ai_title[i + 3]->Picture()); });
    connect(ai_title[i], &ImageControl::Click, this, [this, i] { ai_title_Click(i); });
  }

  pMenu = new QWidget(this);
  WinColor::apply(pMenu, Palette::TabBlue, Palette::White);
  static const char* const captions[6] = {"1", "2", "3", "4", "Show Display", "PLAYER SETTINGS"};
  for (int i = 0; i < 6; ++i) {
    zCommand[i] = ::zCommand::place(pMenu, QRect(90 / kTwips, 90 / kTwips, 40, i == DisplayButton ? 270 / kTwips : 375 / kTwips),
                                    Palette::TabBlue);
    zCommand[i]->setText(QString::fromLatin1(captions[i]));
    connect(zCommand[i], &::zCommand::Click, this, [this, i] { zCommand_Click(i); });
  }

  client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  WinColor::apply(client, Palette::PanelGrey, Palette::White);

  pBottom = new QWidget(this);
  WinColor::apply(pBottom, Palette::PanelGrey, Palette::White);
  pBottom->setCursor(Qt::SizeFDiagCursor);

  frame = new WindowFrame(this, minimumSize(), lblTitle->text());
  frame->addMoveArea(ai_move);
  frame->addGrip(pBottom, Qt::BottomEdge | Qt::RightEdge);
  // The title strip sizes from its uncovered parts at 0 to 500 and 7000 to 8000 twips.
  frame->addGrip(pWindowTitle, Qt::TopEdge | Qt::LeftEdge, [](const QPoint& at) {
    // The test is made in twips: pixel 33 gives 495 and sizes the window, pixel 34 gives 510 and
    // does not. The second part runs from pixel 467 to 533.
    const int x = at.x() * kTwips;
    return (x >= 0 && x <= 500) || (x >= 7000 && x <= 8000);
  });
}

int MDIMain::VirtualScreenWidth() const { return WindowTwips::virtualScreenWidth(); }

placement::Metrics MDIMain::metrics() const {
  placement::Metrics m;
  // The virtual width comes in pixels and is converted to match SW and B. VW stays 0 when no
  // primary screen is reported.
  if (WindowTwips::primaryScreen(m.SW, m.B)) m.VW = VirtualScreenWidth() * kTwips;
  return m;
}

placement::Rect MDIMain::rectTwips() const { return WindowTwips::geometry<placement::Rect>(this); }

void MDIMain::setRectTwips(const placement::Rect& r) { WindowTwips::setGeometry(this, r); }

void MDIMain::Form_Load() {
  hide();
  LoadFormDefaults();
  // The rectangle is computed at each call, so it follows the window as it moves and resizes.
  DialogHost::setMainWindow(this, [this] { return QRect(client->mapToGlobal(QPoint(0, 0)), client->size()); });
  setRectTwips(placement::start(metrics(), false));
  frmCPMediaPlayer::get()->show();
  // The second copy keeps the top and size just set, moves to left 7365 and takes profile 2; the
  // first takes profile 1.
  if (modCore::PrevInstance()) {
    placement::Rect r = rectTwips();
    r.Left = placement::start(metrics(), true).Left;
    setRectTwips(r);
    zCommand_Click(1);
  } else {
    zCommand_Click(0);
  }
  show();
  Layout();
  Notice::ShowWaiting();
}

void MDIMain::LoadFormDefaults() {
  modFonts::ApplyFormFont(this);
  zCommand[DisplayButton]->setText(QStringLiteral("Show Display"));
  displayShown_ = false;
  zCommand[SettingsButton]->setText(QStringLiteral("PLAYER SETTINGS"));
  zCommand[SettingsButton]->Tag = zCommand[SettingsButton]->Text();
  // The output window starts hidden, in step with displayShown_ and the "Show Display" caption set
  // above.
  frmBoardMedia::get()->StartForm();
  frmBoardMedia::get()->hide();
}

// The function handed over in Form_Load captures this window, so it has to be withdrawn before the
// window goes.
void MDIMain::Form_Unload() { DialogHost::setMainWindow(nullptr, {}); }

void MDIMain::resizeEvent(QResizeEvent*) { Layout(); }

void MDIMain::Layout() {
  if (isMinimized()) return;
  const int minW = placement::kWidth / kTwips, minH = placement::kHeight / kTwips;
  if (width() < minW || height() < minH) {
    resize(qMax(width(), minW), qMax(height(), minH));
    return;  // the resize lays out again
  }
  const int w = width(), h = height();
  pWindowTitle->setGeometry(0, 0, w, kTitleHeight);
  Line1->setGeometry(0, kTitleHeight - 1, w, 1);
  pMenu->setGeometry(0, kTitleHeight, w, kMenuHeight);
  pBottom->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
  client->setGeometry(0, kTitleHeight + kMenuHeight, w, h - kTitleHeight - kMenuHeight - kBottomHeight);
  if (frmCPMediaPlayer::isLoaded()) frmCPMediaPlayer::get()->setGeometry(0, 0, client->width(), client->height());
  if (frmCPSettings::isLoaded()) frmCPSettings::get()->setGeometry(0, 0, client->width(), client->height());
  pTitle->move(w - pTitle->width() - 2, 2);
  // The drag strip reaches 18 pixels under the title buttons: it ends at w - 81 while they begin
  // at w - 99. The buttons must therefore be raised after it, or it would take the clicks on the
  // minimise button's left part.
  ai_move->setGeometry(16, -1, w - pTitle->width(), kTitleHeight + 1);
  ai_move->raise();
  pTitle->raise();
  for (int i = 0; i < 6; ++i) {
    // A status text leaves the settings button's width alone, so the buttons at the right do not
    // shift with each new status.
    if (i == SettingsButton && settingsShowsStatus_) continue;
    zCommand[i]->resize(zCommand[i]->AutoWidth() + 20, zCommand[i]->height());
  }
  zCommand[0]->move(90 / kTwips, zCommand[0]->y());
  for (int i = 1; i < 4; ++i) zCommand[i]->move(zCommand[i - 1]->x() + zCommand[i - 1]->width() + 2, zCommand[i]->y());
  // The settings button is placed first, because the display button is measured back from its left
  // edge.
  zCommand[SettingsButton]->move(w - zCommand[SettingsButton]->width() - 6, zCommand[SettingsButton]->y());
  zCommand[DisplayButton]->move(zCommand[SettingsButton]->x() - zCommand[DisplayButton]->width() - 6,
                                (kMenuHeight - zCommand[DisplayButton]->height()) / 2);
}

void MDIMain::ShowOnButton(int index, const QString& text, bool status) {
  // The flag has to be set before Layout runs, since Layout reads it to decide whether this button
  // is resized.
  if (index == SettingsButton) settingsShowsStatus_ = status;
  zCommand[index]->setText(text);
  Layout();
}

void MDIMain::zCommand_Click(int Index) {
  if (Index < 0 || Index > 5) return;
  if (Index == SettingsButton && settingsShowsStatus_) return;
  if (Index != DisplayButton) {
    // The display button is a toggle with colours of its own and is left out; among the other
    // five, only the pressed one ends up red.
    for (int i = 0; i < 6; ++i)
      if (i != DisplayButton) zCommand[i]->setBackColor(Palette::TabBlue);
    zCommand[Index]->setBackColor(Palette::TabRed);
  }
  if (Index < 4) {
    modCore::SelectProfile(Index + 1);
  } else if (Index == DisplayButton) {
    displayShown_ = !displayShown_;
    if (!displayShown_) {
      // Hidden: red on black, since no red reads on the strip's blue.
      zCommand[DisplayButton]->setText(QStringLiteral("Show Display"));
      zCommand[DisplayButton]->setColor(Palette::Red);
      zCommand[DisplayButton]->setBackColor(Palette::Black);
      if (frmBoardMedia::isLoaded()) frmBoardMedia::get()->hide();
    } else {
      zCommand[DisplayButton]->setText(QStringLiteral("Hide Display"));
      zCommand[DisplayButton]->setColor(Palette::White);
      zCommand[DisplayButton]->setBackColor(Palette::TabBlue);
      frmBoardMedia::get()->show();
      frmBoardMedia::get()->raise();
    }
    Layout();
  } else {
    // An open settings panel is unloaded first, so a repeated press does not carry on with the old
    // one.
    if (frmCPSettings::isLoaded()) frmCPSettings::unload();
    frmCPSettings::ShowForm();
    frmCPSettings::get()->setFocus();
  }
}

void MDIMain::ai_title_Click(int Index) {
  switch (Index) {
    case 0: frame->minimise(); break;
    case 1:
      // The button's Tag records the state: 0 means the next click maximises, "1" means it
      // restores.
      if (vb::Val(ai_title[1]->Tag) == 0) {
        ai_title[1]->Tag = QStringLiteral("1");
        frame->maximise();
      } else {
        ai_title[1]->Tag = QStringLiteral("0");
        frame->restore();
      }
      Layout();
      break;
    case 2: {
      // The window may be destroyed while the question is open, so it is reached afterwards only
      // through the guarded pointer.
      QPointer<MDIMain> self(this);
      frmGuard::ShowForm(QStringLiteral("Application will be closed !"), Palette::TabRed, Palette::White, 1, false);
      if (self && modMain::GuardAnswer) self->ApplicationEnd();
      break;
    }
    default: break;
  }
}

void MDIMain::ai_move_DblClick() {
  // The cycle presumes the normal state: a maximised window is restored first.
  if (frame->maximised()) {
    // Without this reset the title button would still count the window as maximised, and its next
    // click would restore instead of maximise.
    ai_title[1]->Tag = QStringLiteral("0");
    frame->restore();
  }
  setRectTwips(placement::next(rectTwips(), metrics()));
  Layout();
}

void MDIMain::EndSignal() {
  Dialogs::endWhenQuestionsClosed([] {
    // Checked when the questions have closed, not when the signal came: the window may have gone
    // in between, and then the program is ended directly.
    if (isLoaded()) get()->ApplicationEnd();
    else modCore::EndProgram(0);
  });
}

void MDIMain::ApplicationEnd() {
  // Set before anything else, so that a close event arriving during the steps below is accepted
  // without running them a second time.
  ending_ = true;
  if (frmCPMediaPlayer::isLoaded()) frmCPMediaPlayer::get()->TimerCurrentPosition.stop();
  // Cleared before the player stops, so that its end-of-item report starts nothing.
  modMain::MediaPlaylistRunning = false;
  modMain::MediaPlaying = false;
  if (frmBoardMedia::isLoaded()) frmBoardMedia::get()->PlayListStop();
  modCore::ReleaseInstance();
  // The windows go once the event loop has returned (modCore::Shutdown): the end may come
  // while a handler waits for a video's size, and must not pull its window from under it.
  modCore::EndProgram(0);
}

void MDIMain::closeEvent(QCloseEvent* event) {
  event->accept();
  if (ending_) return;
  // A close from outside (the window manager, the session ending) ends without asking.
  ApplicationEnd();
}

bool MDIMain::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (watched == ai_move && type == QEvent::MouseButtonDblClick) {
    ai_move_DblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace player
