// The remote control's start_playlist_ad_screen, sent over HTTP to the real server, reaching the
// ad panel: the chosen playlist runs from its first row, and the chroma key gives way to it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>

#include "AdScreenFixture.h"
#include "adscreen/AdPanelPages.h"
#include "controls/zCommand.h"
#include "foundation/MatchState.h"
#include "foundation/interfaces/IMatchPanel.h"
#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "platform/FlatCheckBox.h"
#include "remote/Remote.h"
#include "remote/RemoteServer.h"
#include "remote/frmCP_S_Remote.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"

namespace {

struct RecordingMatchPanel : IMatchPanel {
  QStringList calls;
  void BoardClick(int index) override { calls << "BoardClick " + QString::number(index); }
  void MainTabClick(int index) override { calls << "Tab " + QString::number(index); }
};

class RemoteRoadTest : public AdScreenTest {
 protected:
  void SetUp() override {
    AdScreenTest::SetUp();
    remote::server().Reset();
    remote::init();
    subsystem::provide<IMatchPanel>(&match);
    MatchState::install(nullptr);
    modMain::RemotePin = QStringLiteral("804179");
    remote::server().BusyWindowMs = 1;
    modINI::WriteINI(modINI::OpenIniPath(), "BOARD", "RemoteOnOff", "0");
    modDatabase::SetDBValue("TBL_SETTINGS", "DATA", "HANDLE='REMOTE_PORT'", QStringLiteral("0"));
    ASSERT_TRUE(frmCP_S_Remote::get()->StartListening());
  }
  void TearDown() override {
    remote::server().Reset();
    frmCP_S_Remote::unload();
    AdScreenTest::TearDown();
  }
  QByteArray get(const QByteArray& path) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, remote::server().Sck.LocalPort());
    if (!waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, 3000)) return {};
    client.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    waitUntil([&] {
      reply += client.readAll();
      return client.state() == QAbstractSocket::UnconnectedState;
    }, 3000);
    return reply + client.readAll();
  }
  RecordingMatchPanel match;
};

TEST_F(RemoteRoadTest, StartPlaylistAdScreenPlaysTheChosenListOnTheAdPanel) {
  const QString pic = testclips::picture("remote_ad.png", Qt::green);
  writeAdList(2, line(1, pic, "PNG image", "6"));
  modMain::DisplayType = 1;
  modMain::AdLayoutVH = 1;
  modINI::WriteINI(modINI::OpenIniPath(), "BOARD_AD", "Use", "2");  // the chroma key was on
  frmCPBoardAd* panel = frmCPBoardAd::get();
  panel->StartForm();
  ASSERT_EQ(panel->CheckCK[2]->Value(), 1);

  const QByteArray reply = get("/api.html?pin=804179&cmd=start_playlist_ad_screen&value=3$");
  EXPECT_TRUE(reply.startsWith("HTTP/1.0 200 OK"));
  ASSERT_TRUE(waitUntil([] { return modMain::AdPlaylistRunning; }, 5000));
  // Already the ad screen: no board switch; and no tab clicked, the operator's panel stays.
  EXPECT_TRUE(match.calls.isEmpty()) << match.calls.join(", ").toStdString();
  EXPECT_EQ(modMain::AdActivePlaylist, 2);
  EXPECT_EQ(modMain::AdPlayingPlaylist, 2);
  EXPECT_EQ(panel->playlists->zCommand[2]->BackColor(), 4210752);
  EXPECT_EQ(panel->playlists->zCmd[0]->Text(), "End Playlist");
  EXPECT_EQ(frmBoardAd::get().pFrameAd->ai->Tag, pic);
  // Playing takes the media area from the chroma key: box cleared, media mode stored.
  EXPECT_EQ(panel->CheckCK[2]->Value(), 0);
  EXPECT_EQ(modINI::ReadINI(modINI::OpenIniPath(), "BOARD_AD", "Use"), "-1");
  EXPECT_FALSE(panel->zTab[2]->Enabled());
}

}  // namespace
