#include "adscreen/frmBoardAd.h"

#include "adscreen/frmCPBoardAd.h"
#include "adscreen/BannerMarquee.h"

#include <QResizeEvent>

#include "boards/windows/BoardText.h"
#include "foundation/MatchState.h"
#include "foundation/modMain.h"
#include "platform/Palette.h"
#include "platform/ProgramFolder.h"
#include "platform/WinColor.h"
#include "platform/web/WebBrowser.h"

using BoardServices::services;

namespace {

constexpr qint64 kMagenta = 0xFF00FF;

QString live(MatchState::Field f) { return MatchState::get(f); }

// The added-time field by the two show switches (each on only at exactly "1"); the added-time
// clock shows as it stands, "00:00" included.
QString injuryTime() {
  const bool showClock = live(MatchState::ShowClock) == QLatin1String("1");
  const bool showAdded = live(MatchState::ShowAdded) == QLatin1String("1");
  if (showClock && showAdded) return BoardText::text(live(MatchState::AddedClock));
  if (showClock) return BoardText::timeOfDay();
  if (showAdded) return BoardText::text(live(MatchState::AddedTime));
  return QString();
}

}  // namespace

// ---- the media area ----

DisplayParams AdMediaArea::Params() {
  DisplayParams p;
  p.playingFlag = &modMain::AdMediaPlaying;
  p.runningFlag = &modMain::AdPlaylistRunning;
  p.placeAtBoard = false;      // the area stays where the layout put it
  p.showAreaOnPlay = true;     // and is shown by each item
  p.videoStretchMargin = 2;    // 30 twips
  p.coverExtra = 8;            // 120 twips
  p.pictureFitMargin = 2;
  p.webOffset = 2;
  p.webExtra = 4;
  p.stopMediaStopsTimer = false;  // a stopped picture still ends when its time is up
  p.insideWebWindow = true;
  return p;
}

AdMediaArea::AdMediaArea(QWidget* parent) : MediaDisplay(Params(), parent) {
  setObjectName(QStringLiteral("pFrameAd"));
  pDisplay = new platform::CaptureDisplay(this);
  pDisplay->setObjectName(QStringLiteral("pDisplay"));
  pDisplay->hide();
}

void AdMediaArea::resizeEvent(QResizeEvent* event) {
  pDisplay->setGeometry(0, 0, event->size().width(), event->size().height());
  MediaDisplay::resizeEvent(event);
}

// ---- the window ----

frmBoardAd::frmBoardAd()
    : BoardWindow(QStringLiteral("frmBoardAd")),
      TimerDetect([] {
        return QRect(modMain::AdCaptureLeft, modMain::AdCaptureTop, modMain::AdCaptureWidth, modMain::AdCaptureHeight);
      }) {
  setWindowTitle(QStringLiteral("MEDIA PLAYER"));
  WinColor::apply(this, Palette::Green, Palette::White);  // until the first start

  pFrameBoard = new QWidget(this);
  pFrameBoard->setObjectName(QStringLiteral("pFrameBoard"));
  WinColor::apply(pFrameBoard, Palette::Black, Palette::White);
  // The template's browser box moves into the scoreboard frame.
  pIE->setParent(pFrameBoard);
  pIE->show();
  wbBoard = wb;

  for (int n = 0; n < 2; ++n) {
    pBanner[n] = new QWidget(this);
    pBanner[n]->setObjectName(QStringLiteral("pBanner%1").arg(n));
    WinColor::apply(pBanner[n], Palette::Black, Palette::White);
    ai_banner[n] = new ImageControl(pBanner[n]);
    ai_banner[n]->setAnimated(true);
    ai_banner[n]->setStretch(true);
    // The marquee page takes no input either.
    wb_banner[n] = new platform::WebBrowser(pBanner[n]);
    wb_banner[n]->setEnabled(false);
    wb_banner[n]->setSilent(true);
    wb_banner[n]->hide();
  }

  pFrameAd = new AdMediaArea(this);
  pDisplay = pFrameAd->pDisplay;
  TimerDetect.setDisplay(pDisplay);
  pOriginal = new QWidget(this);
  pOriginal->setObjectName(QStringLiteral("pOriginal"));
  pOriginal->hide();

  // Load: the media area black, every browser silent.
  WinColor::apply(pFrameAd, Palette::Black, Palette::White);
  pFrameAd->hide();
  wbBoard->setSilent(true);
  // The media area's player draws on a native window, which nothing drawn into this one covers.
  setRaisedLast();
}

void frmBoardAd::Form_Unload() {
  BoardWindow::Form_Unload();
  TimerDetect.stop();
  pFrameAd->TimerSecond.stop();
  pFrameAd->ClosePlayer();
}

QString frmBoardAd::PageFile(int adLayoutVH) {
  return adLayoutVH == 1 ? QStringLiteral("board_adH.html") : QStringLiteral("board_adV.html");
}

QString frmBoardAd::TeamName(const QString& name) {
  const int vh = modMain::AdLayoutVH;
  return BoardText::teamName(name, QString(), {vh == 1, true, PenaltyStyle(vh)});
}

QString frmBoardAd::PenaltyStyle(int adLayoutVH) {
  return adLayoutVH == 1 ? QStringLiteral("margin:0;padding:0;margin-top:0;height:2vw")
                         : QStringLiteral("margin:0;padding:0;margin-top:2vh;height:5vh");
}

void frmBoardAd::resizeEvent(QResizeEvent* event) {
  // The segments are placed by the layout, not by the window's size.
  QWidget::resizeEvent(event);
}

void frmBoardAd::StartForm(const QString& sDOM) {
  if (startsBeside() && standsElsewhere() && !mediaAreaInUse() &&
      comeOver(*this, new frmBoardAd(), [&](frmBoardAd& next) { return next.startHere(sDOM); }))
    return;
  // (Not built or not written in a new window: the start in place keeps the page and says so.)
  startHere(sDOM);
  tellPageFailure();
}

bool frmBoardAd::mediaAreaInUse() const {
  return modMain::AdPlaylistRunning || modMain::AdMediaPlaying || pFrameAd->Starting() || chromaKey_ || sourceMode_ ||
         CaptureOn();
}

BoardWindow::PageLoad frmBoardAd::startHere(const QString& sDOM) {
  WinColor::apply(this, Palette::Black, Palette::White);
  placeAtBoardRect();
  DrawBoard();
  pFrameAd->StartForm();  // the player starts what it is given

  auto& s = services();
  const int vh = modMain::AdLayoutVH;
  BoardServices::PageRequest request;
  request.kind = 2;
  request.backPath = s.setting(QStringLiteral("KX_BACK_VIDEO"));
  request.layerPath = s.setting(QStringLiteral("KX_BACK_IMAGE"));
  request.sDOM = sDOM;
  // A page that cannot be built or written leaves the page shown before (or, with none, the ad
  // screen out of sight: what the stadium sees stays).
  const QString handle = vh == 1 ? QStringLiteral("Ad_Scoreboard_H") : QStringLiteral("Ad_Scoreboard_V");
  // What the stadium sees stays until the scoreboard segment is filled and ready.
  setRevealsWhenReady(1);
  const PageLoad load = loadPage(handle, QStringLiteral("BuildScoreboardPage"), request, PageFile(vh));
  SetLogos();

  if (sDOM != QLatin1String("*")) {
    // A design preview shows the segments as coloured blocks.
    WinColor::apply(pFrameAd, Palette::Green, Palette::White);
    WinColor::apply(pBanner[0], Palette::Red, Palette::White);
    WinColor::apply(pBanner[1], Palette::Blue, Palette::White);
    for (ImageControl* ai : ai_banner) ai->Clear();
  } else {
    WinColor::apply(pFrameAd, Palette::Black, Palette::White);
    for (int n = 0; n < 2; ++n) {
      WinColor::apply(pBanner[n], Palette::Black, Palette::White);
      // The first picture of each banner list shows at once; no file, no change.
      const QString banner = s.readOpenIni(QStringLiteral("BOARD_AD"), QStringLiteral("BannerPath_%1").arg(n + 1));
      if (s.fileExists(banner)) ai_banner[n]->LoadImage(banner);
      // The sponsor's marquee that runs in the strip of the window on air runs in this one too.
      const auto* onAir = static_cast<const frmBoardAd*>(before());
      if (onAir && BannerMarquee::Asked(onAir->wb_banner[n]))
        BannerMarquee::ShowSponsorInBanner(n, wb_banner[n], ai_banner[n]);
    }
  }

  modMain::PanelLoading = false;
  armShowTimer();
  // Once the start that shows the board is done: an ad list the program ended without ending
  // (a crash) comes back into the media area. The board waits for it (partsReady): it comes on
  // air with the list's first look in its media area. The resume runs on the next turn of the
  // event loop, before any step of the reveal can come (the page's answer and the show delay
  // come after it), so the first step finds the list's first item on its way.
  if (sDOM == QLatin1String("*"))
    QTimer::singleShot(0, this, [] {
      if (frmCPBoardAd::isLoaded()) frmCPBoardAd::get()->ResumeRunningList();
    });
  return load;
}

bool frmBoardAd::partsReady() const { return !pFrameAd->Starting(); }

QSize frmBoardAd::StoredMediaAreaSize() {
  const QSizeF board(modMain::BoardWidth, modMain::BoardHeight);
  return AdLayout::DrawBoard(AdLayout::ReadRows(modMain::AdLayoutVH), board, AdLayout::Segments()).media.rect.toRect().size();
}

void frmBoardAd::DrawBoard() {
  segments_ = AdLayout::DrawBoard(AdLayout::ReadRows(modMain::AdLayoutVH), QSizeF(width(), height()), segments_);
  applySegments();
}

void frmBoardAd::applySegments() {
  pFrameBoard->setGeometry(segments_.board.rect.toRect());
  for (int n = 0; n < 2; ++n) {
    pBanner[n]->setGeometry(segments_.banner[n].rect.toRect());
    pBanner[n]->setVisible(segments_.banner[n].visible);
    const QRect inside(0, 0, pBanner[n]->width(), pBanner[n]->height());
    ai_banner[n]->setGeometry(inside);
    wb_banner[n]->setGeometry(inside);
  }
  pFrameAd->setGeometry(segments_.media.rect.toRect());
  pDisplay->setGeometry(0, 0, pFrameAd->width(), pFrameAd->height());
  placeBoardBrowser();
}

// The scoreboard's page is exactly its segment: the fitting measures the page by its window, so a
// page wider than what shows would lay texts where the crowd cannot see them.
void frmBoardAd::placeBoardBrowser() {
  pIE->setGeometry(0, 0, pFrameBoard->width(), pFrameBoard->height());
  wbBoard->setGeometry(0, 0, pFrameBoard->width(), pFrameBoard->height());
}

void frmBoardAd::TimerBoard_Timer() {
  setSlot(QStringLiteral("text_chronometer"), BoardText::text(live(MatchState::Clock)));
  setSlot(QStringLiteral("text_team_home_score"), BoardText::text(live(MatchState::HomeScore)));
  setSlot(QStringLiteral("text_team_guest_score"), BoardText::text(live(MatchState::GuestScore)));
  setSlot(QStringLiteral("text_team_home"), TeamName(live(MatchState::HomeName)));
  setSlot(QStringLiteral("text_team_guest"), TeamName(live(MatchState::GuestName)));
  setSlot(QStringLiteral("text_injury_time"), injuryTime());
  setSlot(QStringLiteral("container_card_home"), BoardText::redCards(modMain::RedCardCount[0]));
  setSlot(QStringLiteral("container_card_guest"), BoardText::redCards(modMain::RedCardCount[1]));
}

void frmBoardAd::SetLogos() {
  // A logo that is not there (no path, no file, no picture) leaves its slot empty rather than
  // showing a broken picture.
  setLogoSlot(QStringLiteral("container_logo_home"), QStringLiteral("img_logo_home"), live(MatchState::HomeLogo));
  setLogoSlot(QStringLiteral("container_logo_guest"), QStringLiteral("img_logo_guest"), live(MatchState::GuestLogo));
  refillBefore();
}

void frmBoardAd::PlayMedia(const QString& owner, const QString& sMediaPath, int second, int iMediaType) {
  pFrameAd->PlayMedia(owner, sMediaPath, second, iMediaType);
}

// ---- the media area's other sources ----

// The three media elements leave the area (to the right of it) hidden; the player drops its item.
void frmBoardAd::parkMediaElements() {
  const int away = 2 * pFrameAd->width();
  pFrameAd->CancelStart();
  pFrameAd->TimerSecond.stop();
  pFrameAd->wmp->Stop();
  for (QWidget* element : {static_cast<QWidget*>(pFrameAd->wmp), static_cast<QWidget*>(pFrameAd->ai), pFrameAd->pFrame}) {
    element->move(away, element->y());
    element->hide();
  }
}

void frmBoardAd::CK_ON() {
  chromaKey_ = true;
  sourceMode_ = true;
  parkMediaElements();
  pDisplay->setBackColor(WinColor::toQColor(kMagenta));
  pDisplay->show();
  pDisplay->raise();
}

void frmBoardAd::CK_OFF() {
  // Back from the key or the capture, the elements leave the area until the next item. In media
  // mode already (every play step comes here) the player is left alone: stopping it would report
  // the end of an item and advance the list past the row about to play.
  if (sourceMode_) parkMediaElements();
  sourceMode_ = false;
  chromaKey_ = false;
  pDisplay->setBackColor(Qt::black);
  pDisplay->hide();
  WinColor::apply(pFrameAd, Palette::Black, Palette::White);
}

void frmBoardAd::SC_IO(int OnOff) {
  if (OnOff == 1) {
    sourceMode_ = true;
    parkMediaElements();
    pDisplay->setBackColor(WinColor::toQColor(kMagenta));
    pDisplay->show();
    pDisplay->raise();
    pFrameAd->show();
    TimerDetect.start();
  } else {
    TimerDetect.stop();
    pDisplay->clear();
    pDisplay->show();
    pDisplay->raise();
    pFrameAd->show();
  }
}

void frmBoardAd::CK_ASPECT(int bAspect) {
  const QSize picture(modMain::AdCaptureWidth, modMain::AdCaptureHeight);
  if (const auto fit = platform::aspectFit(picture, QSizeF(pFrameAd->size()), bAspect != 0))
    pDisplay->setGeometry(fit->toRect());
}
