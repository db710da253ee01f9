#pragma once
#include <QString>
#include <optional>

// Fills the program-wide values of modMain from kx_open.ini and TBL_SETTINGS at start.
namespace modSettings {

// Every value in its fixed order: capture rectangle, remote PIN, ad layout, the settings rows
// (LoadDatabaseSettings), then the [BOARD] flags. A missing or bad value takes
// its default and the rest still load; nothing is written back.
void LoadSettings();

// What LoadSettings reads of the settings rows: the board rectangle and period ends, the language,
// the font, the playlists' bounds and the file types. Read again when the program takes kx6.db
// after a start on the database as shipped (modStartup::TakeHeldDatabase).
void LoadDatabaseSettings();

// Period ends and the board rectangle from their settings rows. A row that is missing or holds
// no whole number takes its default (45, 90, 105, 120; 960 x 540 at 0,0) and the rest still load.
void LoadBoardSettings();

// The numeric value of [section] key of kx_open.ini: its leading number rounded to the nearest
// whole number (halves to even); 0 when missing, not a number or outside -32768..32767.
int IniNumber(const QString& section, const QString& key);

// A whole settings row as a 16-bit number (rounded like above); empty when the row is missing,
// holds no number or does not fit.
std::optional<int> RowNumber(const QString& handle);
// The text of a settings row; "" when missing.
QString RowText(const QString& handle);

// The remote control's PIN in force with stored as [BOARD] Password: the stored PIN, and none
// (empty: no phone is let in) while none is stored. The built-in PIN is never in force by
// itself: the remote settings panel offers it in its field, and it is in force once stored.
QString RemotePinInForce(const QString& stored);
// The built-in PIN the remote settings panel offers while none is stored (the settings row
// REMOTE_DEFAULT_PIN).
QString BuiltInRemotePin();

// The leading number of text rounded to a 16-bit whole number (halves to even); 0 when the
// text holds none or the number does not fit.
int LeadingInt16(const QString& text);

// The score separator as [BOARD] ScoreSeperator keeps it. The settings file drops the outer
// blanks of a value, and a separator's blanks are its look (" - " shows 2 - 1): they are written
// as no-break spaces, which read back as blanks. A separator of blanks only stays blanks.
QString ScoreSeparatorToStore(const QString& separator);
QString ScoreSeparatorFromStore(const QString& stored);

}  // namespace modSettings
