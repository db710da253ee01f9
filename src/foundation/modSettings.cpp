/*
 * Fills the program-wide values of modMain from two sources: the open INI file and the
 * TBL_SETTINGS rows. LoadSettings is the full pass and calls LoadDatabaseSettings, which in turn
 * calls LoadBoardSettings, so each of the narrower loads can also be run alone. Text becomes a
 * number either leniently, with 0 for what cannot be used, or strictly, with no value so that the
 * caller picks its own fallback.
 */
#include "foundation/modSettings.h"

#include "foundation/modDatabase.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modText.h"
#include "foundation/vb.h"
#include "platform/database/Database.h"

namespace modSettings {

namespace {

// Empty when vb::CInt reports failure, so callers can tell a refused number from a real 0.
std::optional<int> toInt16(double value) {
  bool ok = false;
  const int v = vb::CInt(value, &ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

QString iniText(const QString& section, const QString& key) {
  return modINI::ReadINI(modINI::OpenIniPath(), section, key);
}

}  // namespace

int LeadingInt16(const QString& text) { return toInt16(vb::Val(text)).value_or(0); }

namespace {

// The text with the blanks at both of its ends replaced, one for one.
QString replaceOuter(QString text, QChar from, QChar to) {
  // Each loop stops at the first other character, so blanks inside the text stay: " a b " changes
  // only its first and last character. A text of blanks alone is fully replaced by this loop, and
  // the next one then stops at once.
  for (qsizetype i = 0; i < text.size() && text[i] == from; ++i) text[i] = to;
  for (qsizetype i = text.size() - 1; i >= 0 && text[i] == from; --i) text[i] = to;
  return text;
}

constexpr QChar kNoBreakSpace(0x00A0);

}  // namespace

// An INI value loses plain blanks at its ends, so " : " is stored with no-break spaces around the
// colon.
QString ScoreSeparatorToStore(const QString& separator) {
  return replaceOuter(separator, QLatin1Char(' '), kNoBreakSpace);
}

QString ScoreSeparatorFromStore(const QString& stored) {
  return replaceOuter(stored, kNoBreakSpace, QLatin1Char(' '));
}

int IniNumber(const QString& section, const QString& key) { return LeadingInt16(iniText(section, key)); }

QString RowText(const QString& handle) {
  return modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"),
                                 QStringLiteral("HANDLE=") + db::sqlText(handle));
}

QString RemotePinInForce(const QString& stored) { return stored.trimmed(); }

QString BuiltInRemotePin() { return RowText(QStringLiteral("REMOTE_DEFAULT_PIN")).trimmed(); }

// The whole trimmed text must be a number: "45 min" gives no value, and neither does an empty row.
// A stored "0" does count as a value.
std::optional<int> RowNumber(const QString& handle) {
  bool ok = false;
  const double v = RowText(handle).trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return toInt16(v);
}

void LoadBoardSettings() {
  using namespace modMain;
  const struct { const char* handle; int* target; int fallback; } rows[] = {
      {"KX_P_1", &PeriodEnd[1], 45},   {"KX_P_2", &PeriodEnd[2], 90},  {"KX_P_3", &PeriodEnd[3], 105},
      {"KX_P_4", &PeriodEnd[4], 120},  {"KX_WIDTH", &BoardWidth, 960}, {"KX_HEIGHT", &BoardHeight, 540},
      {"KX_TOP", &BoardTop, 0},        {"KX_LEFT", &BoardLeft, 0},
  };
  // The fallback replaces only a missing or unusable row; a stored 0 is kept.
  for (const auto& r : rows) *r.target = RowNumber(r.handle).value_or(r.fallback);
}

void LoadDatabaseSettings() {
  using namespace modMain;
  LoadBoardSettings();
  LangCode = RowText("LANG");
  FontCharset = RowNumber("FONT_CHARSET").value_or(0);
  FontName = RowText("FONT_NAME");
  FontSize = RowNumber("FONT_SIZE").value_or(9);
  if (FontSize <= 0) FontSize = 9;  // a font of no size cannot be drawn
  PlaylistMaxFileCount = LeadingInt16(RowText("PLAYLIST_MAX_FILE_COUNT"));
  ImagePlayDuration = LeadingInt16(RowText("IMAGE_PLAY_DURATION"));
  // What the program plays, and what the settings rows add to it.
  FileTypeVideo = modText::WithEndings(modText::PlayableVideo, RowText("FILE_TYPE_VIDEO"));
  FileTypeImage = modText::WithEndings(modText::PlayablePicture, RowText("FILE_TYPE_IMAGE"));
  FileTypeHTML = modText::WithEndings(modText::PlayablePage, RowText("FILE_TYPE_HTML"));
  // The lenient read above gives 0 for an unusable row, so these minimums also serve as defaults:
  // 0 or 7 becomes 10, while 25 stays.
  if (PlaylistMaxFileCount < 10) PlaylistMaxFileCount = 10;
  if (ImagePlayDuration < 2) ImagePlayDuration = 2;
}

void LoadSettings() {
  using namespace modMain;
  CaptureTop = IniNumber("BOARD_CK", "SC_Top");
  CaptureLeft = IniNumber("BOARD_CK", "SC_Left");
  CaptureWidth = IniNumber("BOARD_CK", "SC_Width");
  CaptureHeight = IniNumber("BOARD_CK", "SC_Height");
  RemotePin = RemotePinInForce(iniText("BOARD", "Password"));

  AdLayoutVH = IniNumber("BOARD_AD", "VH");

  LoadDatabaseSettings();

  SponsorType = IniNumber("BOARD", "Sponsor Type");
  DisplayType = IniNumber("BOARD", "Display Type");
  NonStopChronometer = IniNumber("BOARD", "NonStopChronometer");
  AlwaysRefreshCSS = IniNumber("BOARD", "AlwaysRefreshCSS");
  ShowCKMPShift = IniNumber("BOARD", "ShowCKMPShift");
  ScoreSeparator = ScoreSeparatorFromStore(iniText("BOARD", "ScoreSeperator"));  // the key is spelt so in the file

  // These two are running state, not settings: a reload also returns the match to the first half.
  RequestBusy = false;
  CurrentPeriod = 0;
}

}  // namespace modSettings
