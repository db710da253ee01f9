#pragma once
#include <QString>

class QAbstractButton;
class QMessageBox;
class QWidget;

// What every dialog of the program shares, whoever opens it (the functions of Dialogs.h apply it).
namespace Dialogs {

// The window every dialog stands over: the main window registers itself at start. Message
// boxes, input boxes and open dialogs are owned by it and centred over it; before it registers
// (and in a program without one) they take the active window.
void setMainWindow(QWidget* window);
QWidget* mainWindow();
// The owner of a dialog: the main window, else fallback, else the active window.
QWidget* dialogOwner(QWidget* fallback = nullptr);
// Places a dialog centred over its owner's window (the primary screen without one).
void centreOverOwner(QWidget* dialog);
// A message taller than half the screen shows its text in a scrolling area, so the box and its
// buttons stay on the screen (called again after the text changed, it fits the new text).
void fitMessageToScreen(QMessageBox& box);
// Gives a box's button the language's caption for key ("OK", "Cancel", "YES", "NO"), where the
// program installed one (setButtonCaptions).
void captionButton(QAbstractButton* button, const char* key);

// The Qt filter of an open dialog's pattern text, in any form the program hands over: the
// system's "NAME(*.a;*.b)|*.a;*.b" (several pairs joined by "|"), a plain list "*.a;*.b", or Qt's
// "Name (*.a *.b)". One entry per name, its patterns split on ";", "," or blanks ("*.*" is every
// file), "Medias" for a list without a name: "MEDIA(*.mp4;*.jpg)|*.mp4;*.jpg" gives
// "MEDIA (*.mp4 *.jpg)". openFile and openFiles pass every pattern through it.
QString FileFilter(const QString& pattern);

}  // namespace Dialogs
