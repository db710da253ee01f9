#pragma once
#include <QPixmap>
#include <QString>

// The pictures of the main window's and the match panel's image buttons, drawn at run time so
// that no artwork has to ship. Pictures that the boards use as well (event and penalty icons)
// come from kx_common/html/img.
namespace PanelPictures {

enum Glyph {
  Minimise, Maximise, Close, WidthToggle, HeightToggle,
  Up, Down, Play, Pause, Stop, Send, Delete, Clear, Media, Layer, Template, Settings, Language, Remote,
};

// A glyph drawn in colour (a colour number) on a transparent ground; hover pictures pass a
// lighter colour.
QPixmap glyph(Glyph g, int width, int height, qint64 colour);

// A picture of kx_common/html/img by file name; an empty picture when it is missing.
QPixmap boardIcon(const QString& fileName);

}  // namespace PanelPictures
