#pragma once
#include <QHash>
#include <QString>
#include <functional>

// The forms that board switching acts on but that other parts of the program own: the
// announcement board windows, the media, chroma-key, capture and ad-screen windows, the panels
// that run playlists and the main window's tab bar. Each form registers itself when it is
// built; until then it is simply absent and every call on it does nothing, like a call on a
// form that is not loaded.
//
// Member names used by board switching (a form implements those that apply to it):
//   frmCP_I_ShowPic   "PlayListEnd"
//   frmCPMediaPlayer  "PlayListEnd", "MediaStop4Back"
//   frmBoardMedia     "StopAndHide" (stops its item timer TimerSecond and hides the window)
//   frmCPBoardAd      "PlayListEnd"
//   frmBoardAd, frmBoardCK   "StartForm" (argument sDOM), "SetLogos"
//   MDIMain           "SetFifthTabText" (text), "SetFifthTabTag" (tag), "ShowFifthTab", "HideFifthTab"
//   frmCPBoard        "ResetSendLook" (idle send picture, blink timer off, MATCH tab text white)
// Unloading is its own entry, since every form can be unloaded. A form built on FormInstance
// registers with FormInstance<F>::registryEntry() plus the members it offers.
namespace FormRegistry {

using Member = std::function<void(const QString& argument)>;

struct Form {
  std::function<bool()> isLoaded;   // absent: counts as loaded while registered
  std::function<void()> unload;     // absent: nothing to unload
  QHash<QString, Member> members;
};

// Registers (or replaces) a form under its name.
void add(const QString& name, Form form);
void remove(const QString& name);
// Forgets every form (tests).
void clear();

bool has(const QString& name);
bool isLoaded(const QString& name);
// Unloads the form when it is registered and loaded.
void unload(const QString& name);
// Calls a member of a registered form. False when the form or the member is absent.
bool call(const QString& name, const QString& member, const QString& argument = QString());

}  // namespace FormRegistry
