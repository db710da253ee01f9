/*
 * Puts recording objects in the place of eleven subsystem interfaces, so that a test sees which
 * calls were made on them and in what order. Each recorder points back to the FakeSubsystems that
 * owns it and turns a call into a line of text for note, which appends it to the one shared log
 * and then runs the test's hook. Building the object registers nothing: install does, and the
 * destructor takes back the registrations that still point here. Where a caller needs an answer,
 * it comes from a public field of the owner.
 */
#include "support/FakeSubsystems.h"

namespace {

// The pointer s does not own its target; it stays valid because the owner deletes its recorders in
// its own destructor. The other recorders here are built the same way. Their text must begin with
// the interface name and "::", since only() picks entries by that part.
struct FakeIMainWindow final : IMainWindow {
  FakeSubsystems* s;
  explicit FakeIMainWindow(FakeSubsystems* owner) : s(owner) {}
  void SelectToTab(int index) override { s->note(QStringLiteral("IMainWindow::SelectToTab") + "(" + QString::number(index) + ")"); }
  void SetFifthTabText(const QString& text) override { s->note(QStringLiteral("IMainWindow::SetFifthTabText") + "(" + text + ")"); }
  void SetFifthTabTag(const QString& tag) override { s->note(QStringLiteral("IMainWindow::SetFifthTabTag") + "(" + tag + ")"); }
  void ShowFifthTab() override { s->note(QStringLiteral("IMainWindow::ShowFifthTab")); }
  void HideFifthTab() override { s->note(QStringLiteral("IMainWindow::HideFifthTab")); }
  // The arguments are joined by a comma without a space and the color is written in decimal: index
  // 1 and color 255 log as "IMainWindow::SetTabColor(1,255)".
  void SetTabColor(int index, qint64 color) override {
    s->note(QStringLiteral("IMainWindow::SetTabColor") + "(" + QString::number(index) + "," + QString::number(color) + ")");
  }
};

struct FakeIMatchPanel final : IMatchPanel {
  FakeSubsystems* s;
  explicit FakeIMatchPanel(FakeSubsystems* owner) : s(owner) {}
  void Show() override { s->note(QStringLiteral("IMatchPanel::Show")); }
  void ResetSendLook() override { s->note(QStringLiteral("IMatchPanel::ResetSendLook")); }
};

// Nothing is played or shown. A state that the real subsystem would change during a call has to be
// set by the test, for instance in onCall.
struct FakeIMedia final : IMedia {
  FakeSubsystems* s;
  explicit FakeIMedia(FakeSubsystems* owner) : s(owner) {}
  void ShowPanel() override { s->note(QStringLiteral("IMedia::ShowPanel")); }
  void LoadPanel() override { s->note(QStringLiteral("IMedia::LoadPanel")); }
  void PlayListEnd() override { s->note(QStringLiteral("IMedia::PlayListEnd")); }
  void MediaStop4Back() override { s->note(QStringLiteral("IMedia::MediaStop4Back")); }
  void StopTimerCurrentPosition() override { s->note(QStringLiteral("IMedia::StopTimerCurrentPosition")); }
  // The call is logged before displayStarts is read, so a hook run by this very call can still
  // decide the answer.
  bool StartDisplay() override {
    s->note(QStringLiteral("IMedia::StartDisplay"));
    return s->displayStarts;
  }
  void HideDisplay() override { s->note(QStringLiteral("IMedia::HideDisplay")); }
  void StopAndHide() override { s->note(QStringLiteral("IMedia::StopAndHide")); }
  void PlayListStop() override { s->note(QStringLiteral("IMedia::PlayListStop")); }
  // The path "a.mp4" with 5 seconds and type 1 logs as "IMedia::PreviewMedia(a.mp4|5|1)".
  void PreviewMedia(const QString& path, int seconds, int type) override {
    s->note(QStringLiteral("IMedia::PreviewMedia(%1|%2|%3)").arg(path).arg(seconds).arg(type));
  }
};

struct FakeITeams final : ITeams {
  FakeSubsystems* s;
  explicit FakeITeams(FakeSubsystems* owner) : s(owner) {}
  void ShowSponsors() override { s->note(QStringLiteral("ITeams::ShowSponsors")); }
  void PictureShowEnd() override { s->note(QStringLiteral("ITeams::PictureShowEnd")); }
  void UnloadPlayerList() override { s->note(QStringLiteral("ITeams::UnloadPlayerList")); }
};

struct FakeIInfo final : IInfo {
  FakeSubsystems* s;
  explicit FakeIInfo(FakeSubsystems* owner) : s(owner) {}
  void ShowHub() override { s->note(QStringLiteral("IInfo::ShowHub")); }
};

struct FakeIStats final : IStats {
  FakeSubsystems* s;
  explicit FakeIStats(FakeSubsystems* owner) : s(owner) {}
  void ShowPanel() override { s->note(QStringLiteral("IStats::ShowPanel")); }
};

// StartServer opens no port here, so repeated starts cannot collide.
struct FakeIRemote final : IRemote {
  FakeSubsystems* s;
  explicit FakeIRemote(FakeSubsystems* owner) : s(owner) {}
  void StartServer() override { s->note(QStringLiteral("IRemote::StartServer")); }
  void ShowSettings() override { s->note(QStringLiteral("IRemote::ShowSettings")); }
};

struct FakeIChromaKey final : IChromaKey {
  FakeSubsystems* s;
  explicit FakeIChromaKey(FakeSubsystems* owner) : s(owner) {}
  void LoadPanel() override { s->note(QStringLiteral("IChromaKey::LoadPanel")); }
  void StartPanel() override { s->note(QStringLiteral("IChromaKey::StartPanel")); }
  void StartBoard(const QString& sDOM) override { s->note(QStringLiteral("IChromaKey::StartBoard") + "(" + sDOM + ")"); }
  void SetLogos() override { s->note(QStringLiteral("IChromaKey::SetLogos")); }
  void UnloadBoard() override { s->note(QStringLiteral("IChromaKey::UnloadBoard")); }
  void UnloadCapture() override { s->note(QStringLiteral("IChromaKey::UnloadCapture")); }
  void ShowCaptureOverlay() override { s->note(QStringLiteral("IChromaKey::ShowCaptureOverlay")); }
  // The overlays of the event panels: every argument, flags as 1 or 0, joined by "|".
  void StartForm_CKGoal(const QString& HorV, const QString& num, const QString& name, const QString& picture,
                        const QString& minute, bool showAnim, const QString& back, const QString& sDOM, bool btmScore,
                        bool noAnimation) override {
    // An empty argument keeps its place between two bars, so the position of a field tells which
    // argument it is. An empty picture, back and sDOM give, for example,
    // "IChromaKey::StartForm_CKGoal(H|9|Name||12|1|||0|0)".
    s->note(QStringLiteral("IChromaKey::StartForm_CKGoal(") +
            QStringList{HorV, num, name, picture, minute, flag(showAnim), back, sDOM, flag(btmScore), flag(noAnimation)}.join('|') + ")");
  }
  void StartForm_CKCard(const QString& HorV, const QString& num, const QString& name, const QString& picture,
                        const QString& cardType, const QString& back, const QString& sDOM, bool btmScore) override {
    // Eight fields, with the card type in the fifth place, where a goal has its minute.
    s->note(QStringLiteral("IChromaKey::StartForm_CKCard(") +
            QStringList{HorV, num, name, picture, cardType, back, sDOM, flag(btmScore)}.join('|') + ")");
  }
  void StartForm_CKSubst(const QString& HorV, const QString& inNum, const QString& inName, const QString& outNum,
                         const QString& outName, const QString& inPicture, const QString& outPicture, const QString& back,
                         const QString& sDOM, bool btmScore) override {
    // The numbers and names of both sides come before the two pictures, so the pictures are fields
    // 6 and 7 and not next to their names.
    s->note(QStringLiteral("IChromaKey::StartForm_CKSubst(") +
            QStringList{HorV, inNum, inName, outNum, outName, inPicture, outPicture, back, sDOM, flag(btmScore)}.join('|') + ")");
  }
  // It can be used above its definition because member function bodies are compiled as if they
  // stood after the whole struct.
  static QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
};

// Several methods here have the same name as one of IChromaKey, such as StartBoard and SetLogos;
// in the log only the interface prefix tells them apart.
struct FakeIAdScreen final : IAdScreen {
  FakeSubsystems* s;
  explicit FakeIAdScreen(FakeSubsystems* owner) : s(owner) {}
  void LoadPanel() override { s->note(QStringLiteral("IAdScreen::LoadPanel")); }
  void ShowPanel() override { s->note(QStringLiteral("IAdScreen::ShowPanel")); }
  void StartPanel() override { s->note(QStringLiteral("IAdScreen::StartPanel")); }
  void PlayListEnd() override { s->note(QStringLiteral("IAdScreen::PlayListEnd")); }
  void scORmp(int index) override { s->note(QStringLiteral("IAdScreen::scORmp") + "(" + QString::number(index) + ")"); }
  void StartBoard(const QString& sDOM) override { s->note(QStringLiteral("IAdScreen::StartBoard") + "(" + sDOM + ")"); }
  void SetLogos() override { s->note(QStringLiteral("IAdScreen::SetLogos")); }
  void UnloadBoard() override { s->note(QStringLiteral("IAdScreen::UnloadBoard")); }
  // Unless the test sets adCaptureFields, the answer is a default QRect, which has width and
  // height 0.
  QRect CaptureFields() override {
    s->note(QStringLiteral("IAdScreen::CaptureFields"));
    return s->adCaptureFields;
  }
  // The order is top before left, unlike QRect's constructor. Whole numbers lose their decimal
  // point: 10, 20.5, 300 and 200 log as "(10,20.5,300,200)".
  void StoreCaptureRect(double top, double left, double width, double height) override {
    s->note(QStringLiteral("IAdScreen::StoreCaptureRect(%1,%2,%3,%4)").arg(top).arg(left).arg(width).arg(height));
  }
};

struct FakeISettings final : ISettings {
  FakeSubsystems* s;
  explicit FakeISettings(FakeSubsystems* owner) : s(owner) {}
  void UnloadPanels() override { s->note(QStringLiteral("ISettings::UnloadPanels")); }
  void ShowPanel() override { s->note(QStringLiteral("ISettings::ShowPanel")); }
  void ShowLanguageEditor() override { s->note(QStringLiteral("ISettings::ShowLanguageEditor")); }
  void StartDesignRecord() override { s->note(QStringLiteral("ISettings::StartDesignRecord")); }
};

struct FakeIEventPanels final : IEventPanels {
  FakeSubsystems* s;
  explicit FakeIEventPanels(FakeSubsystems* owner) : s(owner) {}
  void LoadCardPanel() override { s->note(QStringLiteral("IEventPanels::LoadCardPanel")); }
  void LoadGoalPanel() override { s->note(QStringLiteral("IEventPanels::LoadGoalPanel")); }
  void LoadSubstPanel() override { s->note(QStringLiteral("IEventPanels::LoadSubstPanel")); }
  void UnloadEntryPanels() override { s->note(QStringLiteral("IEventPanels::UnloadEntryPanels")); }
};

}  // namespace

// Holds the recorders by value, so their addresses stay the same until the owner goes and install
// can hand out plain pointers to them. A new interface needs a member here, a line in install and
// one in the destructor.
struct FakeSubsystems::Impl {
  FakeIMainWindow mainWindow;
  FakeIMatchPanel matchPanel;
  FakeIMedia media;
  FakeITeams teams;
  FakeIInfo info;
  FakeIStats stats;
  FakeIRemote remote;
  FakeIChromaKey chromaKey;
  FakeIAdScreen adScreen;
  FakeISettings settings;
  FakeIEventPanels eventPanels;
  explicit Impl(FakeSubsystems* s)
      : mainWindow(s), matchPanel(s), media(s), teams(s), info(s), stats(s), remote(s), chromaKey(s), adScreen(s), settings(s), eventPanels(s) {}
};

// The object is not fully built when this is passed on, which works because the recorders only
// store the pointer.
FakeSubsystems::FakeSubsystems() : impl_(new Impl(this)) {}

// An interface is withdrawn only while it still points at this object's recorder. A test may have
// provided a real subsystem after install, and that one must stay registered.
FakeSubsystems::~FakeSubsystems() {
  // Nothing may call a fake that is gone.
  if (subsystem::provided<IMainWindow>() && &subsystem::get<IMainWindow>() == &impl_->mainWindow) subsystem::provide<IMainWindow>(nullptr);
  if (subsystem::provided<IMatchPanel>() && &subsystem::get<IMatchPanel>() == &impl_->matchPanel) subsystem::provide<IMatchPanel>(nullptr);
  if (subsystem::provided<IMedia>() && &subsystem::get<IMedia>() == &impl_->media) subsystem::provide<IMedia>(nullptr);
  if (subsystem::provided<ITeams>() && &subsystem::get<ITeams>() == &impl_->teams) subsystem::provide<ITeams>(nullptr);
  if (subsystem::provided<IInfo>() && &subsystem::get<IInfo>() == &impl_->info) subsystem::provide<IInfo>(nullptr);
  if (subsystem::provided<IStats>() && &subsystem::get<IStats>() == &impl_->stats) subsystem::provide<IStats>(nullptr);
  if (subsystem::provided<IRemote>() && &subsystem::get<IRemote>() == &impl_->remote) subsystem::provide<IRemote>(nullptr);
  if (subsystem::provided<IChromaKey>() && &subsystem::get<IChromaKey>() == &impl_->chromaKey) subsystem::provide<IChromaKey>(nullptr);
  if (subsystem::provided<IAdScreen>() && &subsystem::get<IAdScreen>() == &impl_->adScreen) subsystem::provide<IAdScreen>(nullptr);
  if (subsystem::provided<ISettings>() && &subsystem::get<ISettings>() == &impl_->settings) subsystem::provide<ISettings>(nullptr);
  if (subsystem::provided<IEventPanels>() && &subsystem::get<IEventPanels>() == &impl_->eventPanels) subsystem::provide<IEventPanels>(nullptr);
  // This comes last, so no registration made by install still leads to a recorder when its memory
  // is freed.
  delete impl_;
}

// Call it before providing real subsystems: a later call would put the recorders in their place
// again.
void FakeSubsystems::install() {
  subsystem::provide<IMainWindow>(&impl_->mainWindow);
  subsystem::provide<IMatchPanel>(&impl_->matchPanel);
  subsystem::provide<IMedia>(&impl_->media);
  subsystem::provide<ITeams>(&impl_->teams);
  subsystem::provide<IInfo>(&impl_->info);
  subsystem::provide<IStats>(&impl_->stats);
  subsystem::provide<IRemote>(&impl_->remote);
  subsystem::provide<IChromaKey>(&impl_->chromaKey);
  subsystem::provide<IAdScreen>(&impl_->adScreen);
  subsystem::provide<ISettings>(&impl_->settings);
  subsystem::provide<IEventPanels>(&impl_->eventPanels);
}

// The entry is written first, so the hook finds its own call at the end of log. A hook that calls
// a recorder enters note again, and that entry follows. An unset hook is skipped, as calling an
// empty std::function throws.
void FakeSubsystems::note(const QString& call) {
  log << call;
  if (onCall) onCall(call);
}

// The part before the first "::" must equal a listed name in full: "IMedia::ShowPanel" is found by
// "IMedia" but not by "IMed". Order and repeated calls are kept.
QStringList FakeSubsystems::only(const QStringList& interfaces) const {
  QStringList out;
  for (const QString& entry : log)
    if (interfaces.contains(entry.section("::", 0, 0))) out << entry;
  return out;
}
