#pragma once
#include <QString>

// The board on the stadium screen while its design is edited: for each board kind the window
// that shows it in a match, filled with fixed sample values (announcements) or the live data
// (scoreboards, list boards), with the elements of selector sDOM framed in red.
namespace DesignPreview {

// Sample players of the multiple-substitution preview (ready rows).
extern const QString kSampleInPlayers;
extern const QString kSampleOutPlayers;

// Whether board kind handle has a preview in editor kind editorKind (1 standard, 3 chroma key).
bool HasPreview(int editorKind, const QString& handle);

// Shows the preview. currentRow: the element list's current row (row 0 closes the announcement
// and list boards first). Returns false when the kind has no preview.
bool Show(int editorKind, const QString& handle, const QString& sDOM, int currentRow);

// The reduced preview after a value edit: the scoreboards, the card and the substitution boards
// are shown again (overlays closed first); other kinds keep what the screen shows.
bool ShowAfterEdit(int editorKind, const QString& handle, const QString& sDOM);

// Takes the red frame off the stadium screen when the editor closes: the board in play is built
// again without it and the sample announcement and list boards are closed.
void Clear(bool previewedScoreboard);

}  // namespace DesignPreview
