#pragma once
#include <QString>

class FlatRadioButton;

// The choice of a board's background that the event and info panels offer: the scoreboard's
// background, a chosen file, or black.
namespace BackgroundChoice {

// The background the board is shown on: the scoreboard's (scoreboard on), the chosen file's
// path (file on), or "" (black on).
QString Chosen(const FlatRadioButton* scoreboard, const FlatRadioButton* file, const FlatRadioButton* black,
               const QString& path);

// Plays a chosen file on the media window's preview: a picture for the picture time, anything
// else to its end. Nothing when the file is not there.
void Preview(const QString& path);

// The folder the background and preview pictures are chosen from.
QString BacksFolder();

// The file dialog's pattern of a list of endings: "*.a;*.b" from "a,b".
QString Pattern(const QString& list);

}  // namespace BackgroundChoice
