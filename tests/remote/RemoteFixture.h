#pragma once
#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <functional>

#include "foundation/interfaces/IAdScreen.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/interfaces/IMedia.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

// Records what the remote commands ask of the match panel, the media player and the ad screen.
struct RecordingPanel : IMatchPanel, IMedia {
  QStringList calls;
  QString playTag = QStringLiteral("PLAY");
  bool visible[4] = {true, true, false, true};
  void PlayPauseStop(const QString& act) override { calls << "PlayPauseStop " + act; }
  void BoardClick(int index) override { calls << "BoardClick " + QString::number(index); }
  // What became of a board-kind choice: at once on the screen, unless the test keeps the answer.
  std::function<void(std::function<void(const QString&)>)> whenChosen;
  void WhenBoardChosen(std::function<void(const QString&)> done) override {
    if (whenChosen) whenChosen(std::move(done));
    else done(QString());
  }
  void ClearEventHistory() override { calls << "ClearEventHistory"; }
  void MainTabClick(int index) override { calls << "Tab " + QString::number(index); }
  void MatchTabEffects() override { calls << "Match effects"; }
  QString PlayButtonTag() override { return playTag; }
  bool BoardButtonVisible(int index) override { return index >= 0 && index < 4 && visible[index]; }
  // the media player panel
  void PlayListSelect(int index) override { calls << "Media.PlayListSelect " + QString::number(index); }
  void PlayListStart(int iRow) override { calls << "Media.PlayListStart " + QString::number(iRow); }
  void SetVolume(bool on) override { calls << QString("Media.SetVolume %1").arg(on); }
};

struct RecordingAd : IAdScreen {
  QStringList* calls = nullptr;
  void PlayListSelect(int index) override { *calls << "Ad.PlayListSelect " + QString::number(index); }
  void PlayListStart(int iRow) override { *calls << "Ad.PlayListStart " + QString::number(iRow); }
  void SetVolume(bool on) override { *calls << QString("Ad.SetVolume %1").arg(on); }
};

// One HTTP exchange with the server: what came back and whether the server closed.
struct Exchange {
  QByteArray reply;
  bool closedByServer = false;
};

// One request sent from a loopback address (127.0.0.x) while the test goes on; done() collects
// the reply and is true once the server has closed.
struct PendingReply {
  PendingReply(const QString& from, quint16 port, const QByteArray& request);
  bool done();
  QTcpSocket socket;
  QByteArray reply;
};

// A fresh program folder, the remote subsystem, its server listening on a free loopback port,
// and the panels the commands drive recorded.
class RemoteTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  quint16 port() const;
  // Sends the bytes (in pieces, with a pause between pieces when given) from the loopback
  // address (127.0.0.1 unless given) and collects the reply until the server closes or the
  // time is up.
  Exchange exchange(const QList<QByteArray>& pieces, int waitMs = 3000, int pauseMs = 0, const QString& from = {});
  // A GET of the path; waits until the server is free for the next request first.
  Exchange get(const QByteArray& path, int waitMs = 3000, const QString& from = {});
  // The body after the reply header.
  static QByteArray body(const QByteArray& reply);
  // The remote log.
  QString log() const;
  void waitNotBusy();

  RecordingPanel panel;
  RecordingAd ad;
};

// The shared wait, with the remote tests' own deadline.
inline bool waitFor(const std::function<bool()>& condition, int ms = 5000) { return waitUntil(condition, ms); }
QByteArray header();
