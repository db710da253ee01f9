#pragma once
#include <QString>
#include <memory>

class QWidget;

#include "foundation/Subsystem.h"

// The main window and its tab bar (match subsystem).
// Every member does nothing until the subsystem registers its implementation.
struct IMainWindow {
  virtual ~IMainWindow() = default;
  virtual void SelectToTab(int index) { subsystem::missing("IMainWindow::SelectToTab"); }
  virtual void SetFifthTabText(const QString& text) { subsystem::missing("IMainWindow::SetFifthTabText"); }
  virtual void SetFifthTabTag(const QString& tag) { subsystem::missing("IMainWindow::SetFifthTabTag"); }
  virtual void ShowFifthTab() { subsystem::missing("IMainWindow::ShowFifthTab"); }
  virtual void HideFifthTab() { subsystem::missing("IMainWindow::HideFifthTab"); }
  // Caption and tag of a tab of the tab bar (the playlists write their progress there).
  virtual void SetTabText(int index, const QString& text) { subsystem::missing("IMainWindow::SetTabText"); }
  virtual QString TabTag(int index) { subsystem::missing("IMainWindow::TabTag"); return {}; }
  // A status shown in a tab's place (a playlist's progress) until SetTabText puts a caption back.
  virtual void SetTabStatus(int index, const QString& text) { subsystem::missing("IMainWindow::SetTabStatus"); }
  // The tab captions again in the language in use (a language was saved).
  virtual void SetTabCaptions() { subsystem::missing("IMainWindow::SetTabCaptions"); }
  // Text colour of a tab (the banner rotation marks the fifth tab while it runs).
  virtual void SetTabColor(int index, qint64 color) { subsystem::missing("IMainWindow::SetTabColor"); }
  // The area the panels fill; nullptr when there is no main window.
  virtual QWidget* ClientArea() { subsystem::missing("IMainWindow::ClientArea"); return nullptr; }
  // Held while a phone's command runs: the panel in front, the tab lit and the keyboard's field
  // (with its selection) are the operator's as they were when it is let go (OperatorView).
  virtual std::shared_ptr<void> KeepOperatorView() { return nullptr; }
};
