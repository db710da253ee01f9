#include "chromakey/frmBoardCK.h"

#include <QBitmap>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include "boards/pages/PagePictures.h"
#include "boards/windows/BoardText.h"
#include "boards/windows/RowsNotice.h"
#include "chromakey/frmBoardSC.h"
#include "chromakey/frmCPBoardCK.h"
#include "foundation/MatchState.h"
#include "foundation/modDatabase.h"
#include "foundation/modMain.h"
#include "foundation/vb.h"
#include "platform/Dialogs.h"
#include "platform/Err.h"
#include "platform/ProgramFolder.h"
#include "platform/capture/CaptureRect.h"
#include "platform/capture/X11Windows.h"
#include "platform/web/WebBrowser.h"

using BoardServices::services;
using BoardText::blankLines;

namespace {

const QColor kMagenta(255, 0, 255);

void paintMagenta(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, kMagenta);
  w->setPalette(pal);
}

// What of a picture stays when the key colour is taken away.
QRegion withoutKeyColour(const QImage& picture) {
  const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
  return QRegion(QBitmap::fromImage(shown.createMaskFromColor(kMagenta.rgb(), Qt::MaskInColor)));
}

// A logo of the events overlay: class img_logo, the file as an escaped URL.
QString classLogo(const QString& path) {
  return QStringLiteral("<img class=\"img_logo\"") + PagePictures::imgAttributes(path) + QStringLiteral(" />");
}

const QString kGoal = QStringLiteral("StartForm_CKGoal");
const QString kCard = QStringLiteral("StartForm_CKCard");
const QString kSubst = QStringLiteral("StartForm_CKSubst");
const QString kEvent = QStringLiteral("StartForm_CKEvent");

}  // namespace

frmBoardCK::frmBoardCK() : BoardWindow(QStringLiteral("frmBoardCK")) {
  setWindowTitle(QStringLiteral("CK_Scoreboard_Display"));
  // An overlay is taken off by a start of the scoreboard: the compact scoreboard on air stays as it
  // is, live, when its page comes out the same.
  setKeepsSamePage();
  paintMagenta(this);
  paintMagenta(pIE);

  pIE_1 = new QWidget(this);
  paintMagenta(pIE_1);
  pIE_1->setEnabled(false);
  pIE_1->hide();
  wb_1 = new platform::WebBrowser(pIE_1);
  // The overlay browser's page is magenta until the first overlay loads.
  wb_1->navigate(QStringLiteral("about:blank"));

  TimerBeforeShow_1.setSingleShot(true);
  TimerBeforeShow_1.setTimerType(Qt::PreciseTimer);  // a show delay, as the board's own
  connect(&TimerBeforeShow_1, &QTimer::timeout, this, [this] { TimerBeforeShow_1_Timer(); });
  overlayReveal_ = new PageReveal(this);
  overlayCurtain_ = new PageCurtain(pIE_1);
  overlayCurtain_->setScaledContents(true);
  connect(overlayReveal_, &PageReveal::due, this, &frmBoardCK::revealOverlay);
  connect(overlayReveal_, &PageReveal::failed, this, &frmBoardCK::overlayFailed);
  connect(wb_1, &platform::WebBrowser::documentComplete, this, [this](const QUrl&, bool ok) {
    if (isUnloaded()) return;
    refillOverlay();
    if (ok && overlayReveal_->waiting()) overlayReveal_->filled();
  });
  // Unveiled, the window is whole again: its key mask is cut anew.
  connect(this, &BoardWindow::revealed, this, [this] {
    keyMask_ = QRegion();
    keyedWindow_ = 0;
    updateKeyMask();
  });
  KeyTimer.setInterval(100);
  connect(&KeyTimer, &QTimer::timeout, this, [this] { updateKeyMask(); });
}

void frmBoardCK::resizeEvent(QResizeEvent* event) {
  // Both pages are laid out for the whole window: the scoreboard frame shows the top fifth of
  // its page, the overlay frame the lower four fifths of its page, each at its own place.
  const int W = event->size().width(), H = event->size().height();
  pIE->setGeometry(0, 0, W, H / 5);
  pIE_1->setGeometry(0, H / 5, W, H / 5 * 4);
  wb->setGeometry(0, 0, W, H);
  wb_1->setGeometry(0, -(H / 5), W, H);
  QWidget::resizeEvent(event);
}

// ---- the scoreboard ----

void frmBoardCK::StartForm(const QString& sDOM) {
  if (startsBeside() && standsElsewhere() && !keyed_ && !frmBoardSC::isLoaded() &&
      comeOver(*this, new frmBoardCK(), [&](frmBoardCK& next) { return next.startHere(sDOM); }))
    return;
  // (Not built or not written in a new window: the start in place keeps the page and says so.)
  startHere(sDOM);
  tellPageFailure();
}

BoardWindow::PageLoad frmBoardCK::startHere(const QString& sDOM) {
  auto& s = services();
  BoardServices::PageRequest request;
  request.backPath = s.setting(QStringLiteral("KX_BACK_VIDEO"));
  request.layerPath = s.setting(QStringLiteral("KX_BACK_IMAGE"));
  request.sDOM = sDOM;
  // What the stadium sees stays until the compact scoreboard is filled and ready.
  setRevealsWhenReady(2);
  const PageLoad load = loadPage(QStringLiteral("CK_Scoreboard"), QStringLiteral("BuildChromaKeyScoreboardPage"), request,
                                 QStringLiteral("board_ck.html"));
  // The capture beneath shows through the magenta only where it stands under this window.
  if (frmBoardSC::isLoaded()) frmBoardSC::get().FollowBoard();
  // An overlay on view is taken off the screen.
  takeOverlayOff();
  SetLogos();
  armShowTimer();
  if (keyed_) updateKeyMask();
  return load;
}

void frmBoardCK::TimerBeforeShow_Timer() {
  modMain::PanelLoading = false;
  BoardWindow::TimerBeforeShow_Timer();
}

void frmBoardCK::TimerBoard_Timer() {
  using MatchState::get;
  setSlot(QStringLiteral("text_chronometer"), BoardText::text(get(MatchState::Clock)));
  setSlot(QStringLiteral("text_team_home_score"), BoardText::text(get(MatchState::HomeScore)));
  setSlot(QStringLiteral("text_team_guest_score"), BoardText::text(get(MatchState::GuestScore)));
  // The short names are names of their own: a shoot-out's mark is none of theirs.
  setSlot(QStringLiteral("text_team_home"), BoardText::teamName(get(MatchState::HomeShortName), QString()));
  setSlot(QStringLiteral("text_team_guest"), BoardText::teamName(get(MatchState::GuestShortName), QString()));
  const bool clock = get(MatchState::ShowClock) == QLatin1String("1");
  const bool added = get(MatchState::ShowAdded) == QLatin1String("1");
  QString injury;
  if (clock && added)
    injury = BoardText::text(get(MatchState::AddedClock));
  else if (clock)
    injury = BoardText::timeOfDay();
  else if (added)
    injury = BoardText::text(get(MatchState::AddedTime));
  // "display:" leaves the cell to the page's style sheet.
  setStyleById(QStringLiteral("td_injury_time"), clock || added ? QStringLiteral("display:") : QStringLiteral("display:none"));
  setSlot(QStringLiteral("text_injury_time"), injury);
}

QString frmBoardCK::DrawEvents(QString text) {
  static const std::pair<const char*, const char*> markers[] = {
      {"[#]", "<img class=\"img_event\" src=\"img/rc.png\"/>"},
      {"[!]", "<img class=\"img_event\" src=\"img/yc.png\"/>"},
      {"[@]", "<img class=\"img_event\" src=\"img/b.png\"/>"},
      {"[@*]", "<img class=\"img_event\" src=\"img/p.png\"/>"},
      {"[@!]", "<img class=\"img_event\" src=\"img/pm.png\"/>"},
  };
  for (const auto& [marker, icon] : markers) text.replace(QLatin1String(marker), QLatin1String(icon));
  return text;
}

void frmBoardCK::SetLogos() {
  using MatchState::get;
  // The histories are the operator's text: escaped first, so only the markers become markup.
  setSlot(QStringLiteral("text_team_home_event"), DrawEvents(BoardText::brLines(get(MatchState::HomeEvents))));
  setSlot(QStringLiteral("text_team_guest_event"), DrawEvents(BoardText::brLines(get(MatchState::GuestEvents))));
  // A logo that is not there puts the page's placeholder back (never the logo shown before it).
  const auto logo = [this](const char* container, const char* img, const QString& path) {
    setLogoSlot(QLatin1String(container), QLatin1String(img), path, BoardText::placeholderSlot(QLatin1String(img)));
  };
  logo("container_logo_home", "img_logo_home", get(MatchState::HomeLogo));
  logo("container_logo_guest", "img_logo_guest", get(MatchState::GuestLogo));
  logo("container_tv_logo", "img_tv_logo", frmCPBoardCK::TVLogoPath());
  setSlot(QStringLiteral("container_card_home"), BoardText::redCards(modMain::program.RedCardCount[0]));
  setSlot(QStringLiteral("container_card_guest"), BoardText::redCards(modMain::program.RedCardCount[1]));
  refillBefore();
}

// ---- keying ----

void frmBoardCK::CK_ON() {
  keyed_ = true;
  KeyTimer.start();
  updateKeyMask();
}

void frmBoardCK::CK_OFF() { unload(); }

bool frmBoardCK::isKeying() const {
  // A veiled window is cut to nothing until its page shows; the key mask comes then.
  return keyed_ && !isUnloaded() && isVisible() && !isVeiled();
}

void frmBoardCK::updateKeyMask() {
  if (!isKeying()) return;
  flushSlots();
  cutKeyMask(grab().toImage());
}

void frmBoardCK::keyOverlayBeforeShown() {
  if (!isKeying()) return;
  flushSlots();
  // The window as it will look once the still is lifted: the overlay frame shows the new page.
  QImage shown = grab().toImage();
  QPainter(&shown).drawImage(pIE_1->pos(), overlayAsDrawn());
  cutKeyMask(shown, platform::x11::Send::Held);
}

QImage frmBoardCK::overlayAsDrawn() {
  QImage frame = pIE_1->grab().toImage();
  QPainter(&frame).drawImage(wb_1->pos(), wb_1->drawLatestFrame());
  return frame;
}

void frmBoardCK::cutKeyMask(const QImage& picture, platform::x11::Send send) {
  if (picture.isNull()) return;
  // Every magenta pixel is cut out of the window; what the pages draw stays.
  const QRegion kept = withoutKeyColour(picture);
  // The window system's window may have been made afresh since (Qt does that when the web view
  // first renders): its shape is then gone, and is given again.
  if (kept == keyMask_ && winId() == keyedWindow_) return;
  keyMask_ = kept;
  keyedWindow_ = winId();
  platform::x11::setWindowShape(keyedWindow_, kept, send);
}

// ---- the overlays ----

bool frmBoardCK::loadOverlay(const QString& kind, const QString& handle, const QString& builderName,
                             BoardServices::PageRequest request, const QString& fileName) {
  auto& s = services();
  overlayError_.clear();
  request.boardId = BoardServices::boardId(s.setting(handle));
  const QString why = BoardServices::writePage(builderName, request, fileName).why;
  if (!why.isEmpty()) {
    // The overlay on view (or none) stays as it was; a blank overlay would tell the stadium nothing.
    overlayError_ = why;
    Err::set(Err::BoardPageNotShown, why);
    showPageFailure(BoardServices::boardName(handle), why);
    return false;
  }
  overlayKind_ = kind;
  overlayHandle_ = handle;
  TimerBeforeShow_1.stop();
  entranceDeadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
  // What the stadium sees of the overlay frame stays until the new page is ready: the overlay on
  // view as it looks now, or the key colour. The frame is shown, so the engine draws the page.
  overlayReveal_->begin(wb_1);
  if (overlayOnAir_) {
    coverOverlayOnAir();
  } else {
    overlayCurtain_->coverWithColour(kMagenta);
    pIE_1->show();
  }
  return true;
}

void frmBoardCK::coverOverlayOnAir() {
  if (overlayCurtain_->isDown()) return;
  // Keyed, the still keeps the overlay's key colour, so the key mask goes on cutting where it cut
  // and the capture beneath goes on moving there: a still of what is seen would hold a frame of
  // the capture until the next overlay shows.
  if (isKeying()) {
    overlayCurtain_->coverWithPicture(QPixmap::fromImage(overlayAsDrawn()));
    repaint();  // the still is in the window's picture before the page beneath changes
  } else if (!overlayCurtain_->coverWithWhatIsSeen()) {
    overlayCurtain_->coverWithStill(pIE_1);
  }
}

void frmBoardCK::StartForm_CKGoal(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                                  const QString& /*sImgGoalPlayerPath*/, const QString& /*sMinute*/,
                                  bool /*bShowAnim*/, const QString& /*sBackPath*/, const QString& sDOM,
                                  bool bBtmScore, bool bNoAnimation) {
  BoardServices::PageRequest request;
  request.sDOM = sDOM;
  request.bBtmScore = bBtmScore;
  request.bNoAnimation = bNoAnimation;
  if (!loadOverlay(kGoal, QStringLiteral("CK_Goal"), QStringLiteral("BuildChromaKeyGoalPage"), request,
                   QStringLiteral("board_ck_goal.html")))
    return;
  HorV_ = HorV;
  sNum_ = sPlayerCardNum;
  sName_ = sPlayerCardName;
  bNoAnimation_ = bNoAnimation;
  showOverlay(QStringLiteral("board_ck_goal.html"));
}

void frmBoardCK::StartForm_CKCard(const QString& HorV, const QString& sPlayerCardNum, const QString& sPlayerCardName,
                                  const QString& sImgCardPath, const QString& sCardType, const QString& /*sBackPath*/,
                                  const QString& sDOM, bool bBtmScore) {
  BoardServices::PageRequest request;
  request.kind = sCardType == QLatin1String("Y") ? 1 : 0;  // the card colour
  request.sDOM = sDOM;
  request.bBtmScore = bBtmScore;
  if (!loadOverlay(kCard, QStringLiteral("CK_Card"), QStringLiteral("BuildChromaKeyCardPage"), request,
                   QStringLiteral("board_ck_card.html")))
    return;
  HorV_ = HorV;
  sNum_ = sPlayerCardNum;
  sName_ = sPlayerCardName;
  sImgCardPath_ = sImgCardPath;
  sCardType_ = sCardType;
  showOverlay(QStringLiteral("board_ck_card.html"));
}

void frmBoardCK::StartForm_CKSubst(const QString& HorV, const QString& sPlayerInNum, const QString& sPlayerInName,
                                   const QString& sPlayerOutNum, const QString& sPlayerOutName,
                                   const QString& /*sImgInPath*/, const QString& /*sImgOutPath*/,
                                   const QString& /*sBackPath*/, const QString& sDOM, bool bBtmScore) {
  BoardServices::PageRequest request;
  request.sDOM = sDOM;
  request.bBtmScore = bBtmScore;
  if (!loadOverlay(kSubst, QStringLiteral("CK_Substitution"), QStringLiteral("BuildChromaKeySubstitutionPage"), request,
                   QStringLiteral("board_ck_substitution.html")))
    return;
  HorV_ = HorV;
  sInNum_ = sPlayerInNum;
  sInName_ = sPlayerInName;
  sOutNum_ = sPlayerOutNum;
  sOutName_ = sPlayerOutName;
  showOverlay(QStringLiteral("board_ck_substitution.html"));
}

void frmBoardCK::StartForm_CKEvent(const QString& sDOM) {
  BoardServices::PageRequest request;
  request.sDOM = sDOM;
  // Events that do not fit are told once the overlay is on the screen.
  RowsNotice::expect(wb_1, BoardServices::boardName(QStringLiteral("CK_Events")), [this] { return overlayOnAir_; });
  if (!loadOverlay(kEvent, QStringLiteral("CK_Events"), QStringLiteral("BuildChromaKeyEventsPage"), request,
                   QStringLiteral("board_ck_event.html")))
    return;
  showOverlay(QStringLiteral("board_ck_event.html"));
}

void frmBoardCK::showOverlay(const QString& fileName) {
  wb_1->setSilent(true);
  // The overlay's page loads while the event loop runs; each loaded document is filled
  // (refillOverlay) and shown when it is ready and its delay has passed.
  wb_1->navigate(platform::programPath(QStringLiteral("kx_common/html/") + fileName));
  refillOverlay();
}

void frmBoardCK::setOverlaySlot(const QString& name, const QString& html) { overlaySlots_.append({name, html}); }

void frmBoardCK::refillOverlay() {
  if (overlayKind_.isEmpty()) return;
  auto& s = services();
  const QString logo = sideLogo(HorV_);
  auto logoSlot = [&](const QString& container) {
    if (s.fileExists(logo))
      setOverlaySlot(container, BoardText::imageSlot(QStringLiteral("img_current_team_logo"), logo));
  };
  overlaySlots_.clear();
  if (overlayKind_ == kGoal) {
    setOverlaySlot(QStringLiteral("text_title"), blankLines(s.langTitle(QStringLiteral("GOAL"))));
    setOverlaySlot(QStringLiteral("text_player_goal_num"), blankLines(sNum_));
    setOverlaySlot(QStringLiteral("text_player_goal_name_"), blankLines(sName_));
    setOverlaySlot(QStringLiteral("text_current_team_name"), sideName(HorV_));
    logoSlot(QStringLiteral("container_current_team_logo_"));
    if (!bNoAnimation_)
      setOverlaySlot(QStringLiteral("container_goal_img"),
                     BoardText::imageSlot(QStringLiteral("img_goal"),
                                          platform::programPath(QStringLiteral("kx_common/html/img/goal_ball.png"))));
  } else if (overlayKind_ == kCard) {
    const bool yellow = sCardType_ == QLatin1String("Y");
    setOverlaySlot(QStringLiteral("text_title"),
                   blankLines(s.langTitle(yellow ? QStringLiteral("YELLOW CARD") : QStringLiteral("RED CARD"))));
    setOverlaySlot(QStringLiteral("container_card_type"),
                   BoardText::imageSlot(QStringLiteral("img_card_type"),
                                        platform::programPath(yellow ? QStringLiteral("kx_common/html/img/yc200.png")
                                                                     : QStringLiteral("kx_common/html/img/rc200.png"))));
    setOverlaySlot(QStringLiteral("text_player_card_num"), blankLines(sNum_));
    setOverlaySlot(QStringLiteral("text_player_card_name_"), blankLines(sName_));
    setOverlaySlot(QStringLiteral("text_current_team_name"), sideName(HorV_));
    logoSlot(QStringLiteral("container_current_team_logo_"));
    if (s.fileExists(sImgCardPath_))
      setOverlaySlot(QStringLiteral("container_player_card_img"),
                     BoardText::imageSlot(QStringLiteral("img_player_card"), sImgCardPath_));
  } else if (overlayKind_ == kSubst) {
    setOverlaySlot(QStringLiteral("text_title"), blankLines(s.langTitle(QStringLiteral("PLAYER CHANGE"))));
    setOverlaySlot(QStringLiteral("text_player_in_num"), blankLines(sInNum_));
    setOverlaySlot(QStringLiteral("text_player_out_num"), blankLines(sOutNum_));
    setOverlaySlot(QStringLiteral("text_player_in_name_"), blankLines(sInName_));
    setOverlaySlot(QStringLiteral("text_player_out_name_"), blankLines(sOutName_));
    setOverlaySlot(QStringLiteral("text_current_team_name"), sideName(HorV_));
    logoSlot(QStringLiteral("container_current_team_logo_"));
  } else if (overlayKind_ == kEvent) {
    using MatchState::get;
    setOverlaySlot(QStringLiteral("text_team_home"), scoreName(QStringLiteral("H")));
    setOverlaySlot(QStringLiteral("text_team_guest"), scoreName(QStringLiteral("V")));
    setOverlaySlot(QStringLiteral("text_team_home_score"),
                   QString::number(static_cast<qint64>(vb::Val(get(MatchState::HomeScore)))));
    setOverlaySlot(QStringLiteral("text_team_guest_score"),
                   QString::number(static_cast<qint64>(vb::Val(get(MatchState::GuestScore)))));
    if (s.fileExists(get(MatchState::HomeLogo)))
      setOverlaySlot(QStringLiteral("home_logo"), classLogo(get(MatchState::HomeLogo)));
    if (s.fileExists(get(MatchState::GuestLogo)))
      setOverlaySlot(QStringLiteral("guest_logo"), classLogo(get(MatchState::GuestLogo)));
  }
  wb_1->setInnerHTMLByName(overlaySlots_);
  armReveal();
}

void frmBoardCK::armReveal() {
  // One and a half times the show delay, unless that is more than a timer holds.
  const int v = showDelay();
  const double scaled = platform::roundHalfEven(v * 3.0 / 2.0);
  TimerBeforeShow_1.setInterval(scaled <= 65535 ? static_cast<int>(scaled) : v);
  TimerBeforeShow_1.start();
  overlayReveal_->delayRestarted();
}

void frmBoardCK::TimerBeforeShow_1_Timer() {
  TimerBeforeShow_1.stop();
  overlayReveal_->delayPassed();
}

bool frmBoardCK::awaitsFirstEntrance() {
  if (!withoutKeyColour(overlayAsDrawn()).isEmpty()) return false;
  // A page that says it is ready with the key colour alone (what its entrance drew not yet in its
  // picture, or nothing of it drawn at all) would show nothing: keyed, the window was cut to the
  // scoreboard and the desktop showed through. It is asked again until its overlay is in sight,
  // as long as a page may take to be ready.
  if (entranceDeadline_.isForever()) entranceDeadline_.setRemainingTime(PageReveal::deadlineMs());
  if (entranceDeadline_.hasExpired()) {
    overlayReveal_->cancel();
    overlayFailed(modDatabase::LangMessage("Msg_Page_Not_Ready", "The page was not ready to be shown in time."));
    return true;
  }
  return overlayReveal_->askAgain();
}

void frmBoardCK::revealOverlay() {
  if (overlayReveal_->askOnceMore()) return;
  if (awaitsFirstEntrance()) return;
  if (overlayReveal_->confirmPicture()) return;
  // Keyed, the window takes the new overlay's shape while the still is down, and the X server gets
  // the shape and the page's picture in one batch: the window never shows the new page's key
  // colour, nor a look of the still in the new shape.
  keyOverlayBeforeShown();
  showPage(overlayCurtain_, wb_1, pIE_1);
  if (isKeying()) platform::x11::sync();
  overlayOnAir_ = true;
  RowsNotice::shown(wb_1);
  updateKeyMask();
  emit overlayRevealed();
}

void frmBoardCK::overlayFailed(const QString& why) {
  TimerBeforeShow_1.stop();
  // The overlay on view stays (as a still); where none was, nothing shows.
  if (!overlayOnAir_) takeOverlayOff();
  overlayError_ = why;
  Err::set(Err::BoardPageNotShown, why);
  showPageFailure(BoardServices::boardName(overlayHandle_), why);
}

void frmBoardCK::takeOverlayOff() {
  TimerBeforeShow_1.stop();
  overlayReveal_->cancel();
  overlayCurtain_->lift();
  pIE_1->hide();
  overlayOnAir_ = false;
}

void frmBoardCK::Form_Unload() {
  BoardWindow::Form_Unload();
  TimerBeforeShow_1.stop();
  overlayReveal_->cancel();
  KeyTimer.stop();
  // The capture goes with the board, not with its window before, which a new one replaces.
  if (!isLoaded() || &get() == this) frmBoardSC::unload();
}
