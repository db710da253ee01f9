#pragma once
#include <QByteArray>
#include <QString>

#include "foundation/UnicodeFile.h"
#include "foundation/modMain.h"
#include "media/PlaylistPanel.h"
#include "support/WaitUntil.h"

// What the playlist engines' fixtures share: the program values they read and their list files.
namespace playlistFiles {

// English, a board of width x height at 0, 0, pictures shown for pictureSeconds, at most ten
// files a list, and the video, picture and page endings.
inline void setProgramValues(int boardWidth, int boardHeight, int pictureSeconds) {
  modMain::LangCode = "EN";
  modMain::BoardLeft = 0;
  modMain::BoardTop = 0;
  modMain::BoardWidth = boardWidth;
  modMain::BoardHeight = boardHeight;
  modMain::ImagePlayDuration = pictureSeconds;
  modMain::PlaylistMaxFileCount = 10;
  modMain::FileTypeVideo = "mp4,avi,mkv";
  modMain::FileTypeImage = "png,jpg,bmp";
  modMain::FileTypeHTML = "htm,html";
}

// A list file line of a media file, as the panels write it.
inline QString line(int n, const QString& path, const QString& type, const QString& seconds) {
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  return QStringLiteral("%1~%2~%3~%4~~~~%5~~~\r\n").arg(n).arg(name, type, seconds, path);
}

// A list file's bytes: UTF-16 with its byte order mark.
inline QByteArray listBytes(const QString& text) {
  return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The text of a list file's bytes (UTF-16 after its byte order mark); "" for a missing file.
inline QString listText(const QByteArray& bytes) {
  if (bytes.size() < 2) return QString();
  return UnicodeFile::fromUtf16LE(bytes.constData() + 2, bytes.size() - 2);
}

// Add Clip as the operator clicks it: the files chosen are checked away from the GUI thread, and
// their rows and messages come in once every answer is there. False when they did not in time.
inline bool addClip(PlaylistPanel* panel, int timeoutMs = 30000) {
  panel->zCmd_Click(1);
  return waitUntil([panel] { return !panel->CheckingFiles(); }, timeoutMs);
}

}  // namespace playlistFiles
