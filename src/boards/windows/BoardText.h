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

// How a board shows a team's name: its lines as "<br>" or joined by blanks (blankLines), and its
// shoot-out marks left out or drawn as pictures (PenaltyMarksToHTML) with the style given.
struct NameLook {
  bool lines = false;
  bool marks = false;
  QString markStyle;
};
// A mark drawn with a team's name, sized by the name's letters and standing on its line, so it
// shrinks with a name that is fitted into its box and is never pushed above it.
inline const QString kLetterSizedMark =
    QStringLiteral("margin:0 0.08em;padding:0;height:0.8em;vertical-align:-0.08em");

// The one way a team's name goes into a page, whichever board, title or list shows it: as the
// look says, with its short name beside it, which the page shows where the name itself would end
// in "…" (data-kx-short, see kx_fit.js): the name alone when there is no short name or it is the
// same. Marks drawn stand after the name, so the short name takes the name's place only; neither
// the short name nor a name left without its marks keeps a mark's tag.
QString teamName(const QString& name, const QString& shortName, const NameLook& look = {});
// The two looks of a side's name on the announcement and list boards: as a title of its own (the
// side of a goal, a team list's title) without its marks; beside the score (the score strip) with
// them drawn, as the scoreboards draw them.
inline NameLook titleLook() { return {}; }
inline NameLook scoreLook() { return {false, true, kLetterSizedMark}; }

// The picture element of an image container: name and id imgName, src the file's URL.
QString imageSlot(const QString& imgName, const QString& path);

// The page's own placeholder of a picture (a transparent pixel): it keeps the picture's place.
QString placeholderSlot(const QString& imgName);

// The time of day as two-digit hours and minutes ("09:05"), from the program's clock.
QString timeOfDay();

// count red-card icons, one after the other ("" for none).
QString redCards(int count);

}  // namespace BoardText
