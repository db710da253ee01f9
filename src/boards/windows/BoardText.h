#pragma once
#include <QString>

// The small pieces of markup that the board windows write into their pages.
namespace BoardText {

// What an image container gets to be left empty (the stray closing tag is dropped by the parser).
inline const QString kEmptyContainer = QStringLiteral("</div>");

// A panel, list or remote text as page text: escaped, so it shows as typed and never becomes
// markup; its line breaks (CR LF) as "<br>", or as one blank (none after a hyphen or dash, which
// ends a broken word), or (text) left as they are. A text longer than any box shows (a list's
// cell, TextLimits::ListCell) keeps only that much.
QString brLines(const QString& text);
QString blankLines(const QString& text);
QString text(const QString& text);

// A team name as page text (as blankLines gives it) with its short name beside it, which the page
// shows where the name itself would end in "…" (data-kx-short, see kx_fit.js); the name alone
// when there is no short name or it is the same.
QString teamName(const QString& name, const QString& shortName);

// The picture element of an image container: name and id imgName, src the file's URL.
QString imageSlot(const QString& imgName, const QString& path);

// The page's own placeholder of a picture (a transparent pixel): it keeps the picture's place.
QString placeholderSlot(const QString& imgName);

// The time of day as two-digit hours and minutes ("09:05"), from the program's clock.
QString timeOfDay();

// count red-card icons, one after the other ("" for none).
QString redCards(int count);

}  // namespace BoardText
