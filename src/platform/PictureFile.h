#pragma once
#include <QImage>
#include <QSize>
#include <QString>

class QMovie;
class QObject;

// The one way both programs read a picture file (logos, player pictures, sponsors, banners,
// playlist pictures, the shipped icons), through Qt's image plugins.
namespace platform {

// Reads a picture. One larger than `bound` is read at the size it is shown at: fitted into the
// bound with its aspect kept, or at the bound itself when `stretch` is on; without a bound, at
// most the size of the desktop (no control draws more), so a picture of any size shows and none
// holds all its pixels. A null image when the file is no picture a plugin can read. With a bound
// given it may be called on any thread.
QImage readPicture(const QString& file, const QSize& bound = QSize(), bool stretch = false);

// Whether the file holds a picture a plugin can read (only its header is read).
bool isPicture(const QString& file);

// The size of a picture of one frame, from its header; an invalid size for a picture that moves
// (readMovingPicture reads those) or for a file that holds none.
QSize stillPictureSize(const QString& file);

// A picture of several frames (an animated GIF, WebP or PNG) as a movie of its frames, each read at the
// size readPicture reads the picture at; the movie loops as the file says and decodes one frame
// at a time. Null when the file holds a single picture or none (readPicture reads those).
QMovie* readMovingPicture(const QString& file, const QSize& bound, bool stretch, QObject* parent);

}  // namespace platform
