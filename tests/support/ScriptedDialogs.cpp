/*
 * Plays the user at modal dialogs: the answer calls fill one queue shared by the four kinds, and
 * each dialog override logs its question first, then draws its reply through take. Nothing here
 * waits, so answers must be queued before the code under test asks.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

void ScriptedDialogs::answerMsgBox(int answer) { queue_.append({"msgBox", answer, {}}); }
void ScriptedDialogs::answerInputBox(const QString& text) { queue_.append({"inputBox", 0, {text}}); }
void ScriptedDialogs::answerOpenFile(const QString& path) { queue_.append({"openFile", 0, {path}}); }
void ScriptedDialogs::answerOpenFiles(const QStringList& paths) { queue_.append({"openFiles", 0, paths}); }

// Order holds only within a kind: with an openFile answer queued ahead of a msgBox one, a msgBox
// question takes the second entry and leaves the first.
ScriptedDialogs::Answer ScriptedDialogs::take(const QString& kind, const QString& what) {
  for (int i = 0; i < queue_.size(); ++i) {
    if (queue_[i].kind == kind) return queue_.takeAt(i);
  }
  // This failure doesn't end the test, so the caller still needs a reply: Cancel for a message
  // box, no texts otherwise.
  ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << what.toStdString();
  return {kind, kind == "msgBox" ? int(Dialogs::vbCancel) : 0, {}};
}

void ScriptedDialogs::expectAllAnswered() {
  for (const Answer& a : queue_) ADD_FAILURE() << "queued " << a.kind.toStdString() << " answer was never asked for";
  // Emptied so that a later call doesn't report the same leftovers again.
  queue_.clear();
}

int ScriptedDialogs::msgBox(const QString& prompt, int buttons, const QString& title) {
  asked_.append({"msgBox", prompt, title, buttons, {}});
  return take("msgBox", title + ": " + prompt).number;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&) {
  asked_.append({"inputBox", prompt, title, 0, {}});
  const Answer a = take("inputBox", prompt);
  // value(0) yields an empty string when take found no answer, where indexing would run past the
  // list.
  return a.texts.value(0);
}

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& filter, const QString& folder) {
  asked_.append({"openFile", title, title, 0, filter, folder});
  return take("openFile", title).texts.value(0);
}

QStringList ScriptedDialogs::openFiles(QWidget*, const QString& title, const QString& filter, const QString& folder) {
  asked_.append({"openFiles", title, title, 0, filter, folder});
  return take("openFiles", title).texts;
}
