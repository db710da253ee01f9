#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

// A Dialogs provider for tests: answers every modal question from a queue, in order, and
// records what was asked. A question that nobody queued fails the test.
class ScriptedDialogs : public Dialogs::Provider {
 public:
  struct Asked {
    QString kind;    // "msgBox", "inputBox", "openFile", "openFiles"
    QString prompt;  // prompt text (title for file dialogs)
    QString title;
    int buttons = 0;
    QString filter;
    QString folder;  // where a file dialog starts
  };

  // Queue answers. Each is consumed by the next question of its kind.
  void answerMsgBox(int answer);
  void answerInputBox(const QString& text);
  void answerOpenFile(const QString& path);
  void answerOpenFiles(const QStringList& paths);

  const QList<Asked>& asked() const { return asked_; }
  void clearAsked() { asked_.clear(); }
  // Fails the test when queued answers were left unused.
  void expectAllAnswered();

  int msgBox(const QString& prompt, int buttons, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFile(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) override;
  QStringList openFiles(QWidget* owner, const QString& title, const QString& filter, const QString& initialFolder) override;

 private:
  struct Answer {
    QString kind;
    int number = 0;
    QStringList texts;
  };
  Answer take(const QString& kind, const QString& what);
  QList<Answer> queue_;
  QList<Asked> asked_;
};
