#pragma once
#include <QRect>
#include <QStringList>
#include <functional>

#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IChromaKey.h"
#include "foundation/interfaces/IEventPanels.h"
#include "foundation/interfaces/IInfo.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/interfaces/IMedia.h"
#include "foundation/interfaces/IRemote.h"
#include "foundation/interfaces/ISettings.h"
#include "foundation/interfaces/IStats.h"
#include "foundation/interfaces/ITeams.h"

// Stand-ins for the subsystems a test does not build: every call on them is written to log as
// "IMedia::LoadPanel" (with its argument in brackets when it has one), in the order made.
// install() provides all of them; a test then provides the real ones it builds on top.
class FakeSubsystems {
 public:
  FakeSubsystems();
  ~FakeSubsystems();
  void install();

  QStringList log;
  // Runs after each call is logged (a panel's load that clears PanelLoading, say).
  std::function<void(const QString& call)> onCall;
  // What IMedia::StartDisplay answers.
  bool displayStarts = true;
  // What IAdScreen::CaptureFields answers.
  QRect adCaptureFields;

  void note(const QString& call);
  // The calls of the log made on these interfaces ("IMedia", "ITeams"...).
  QStringList only(const QStringList& interfaces) const;

 private:
  struct Impl;
  Impl* impl_;
};
