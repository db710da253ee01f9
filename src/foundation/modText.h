#pragma once
#include <QString>
#include <QStringList>

// Text helpers shared by the panels, the boards and the page generator: field splitting,
// two-digit times, the marker tags typed into event histories and names, date and time tags
// of the free lines, the match minute and the kind of a media file.
namespace modText {

// The pieces between occurrences of delimiter (exact), empty pieces kept; "" gives none.
QStringList SplitToArray(const QString& text, const QString& delimiter);

// "7" -> "07"; otherwise the first two characters ("123" -> "12", "" -> "").
QString TwoDigits(const QString& text);

// A text as page text: "&", "<", ">" and '"' escaped, so whatever an operator types, a list
// file holds or the remote sends shows as typed and never becomes markup or script.
QString HtmlText(const QString& text);
// The same with the system's line breaks (CR LF) as "<br>" after the escape.
QString HtmlLines(const QString& text);

// Replaces the event marker tags ("[#]", "[!]", "[@]", "[@*]", "[@!]", "[@$]", "[!#]") by their
// icon pictures. The text is rewritten in place and returned.
QString EventMarkersToHTML(QString& text);

// Replaces the penalty marks ("[X]", "[O]", "[x]", "[o]", "[0]") by miss and score pictures
// carrying the inline style. The text is rewritten in place and returned.
QString PenaltyMarksToHTML(QString& text, const QString& style);

// Replaces "[T]" / "[D]" by the time of day / the date and "[Tn]" / "[Dn]" (n 1..20) by their
// first n characters. The text is rewritten in place and returned.
QString ExpandDateTimeTags(QString& text);
// The texts the tags stand for: 24-hour time with seconds, the locale's short date.
QString TimeOfDayText();
QString DateText();

// A clock text as the match clock runs it: 1 to 4 digits of minutes, ":" and seconds 00 to 59,
// blanks around it allowed; an empty text is 00:00. False for anything else.
bool ParseClock(const QString& text, int* minutes, int* seconds);

// The match minute of the running clock, capped at the end of the period, with "+" and the
// added minute while the added time counts ("45+3").
QString GetMatchMinute();

// A match minute ("45", "45+3") as the goal board shows it, in the operator's language: each
// language has its own order and form ("Minute 45", "45. Minute", "45e minute", "第45分钟"), held
// as a pattern in the language table ("@" the minute; a minute with added time takes the second
// pattern, "$" the added minutes). Any other text is returned as it is.
QString GoalMinuteText(const QString& minute);
// The minute ("45", "45+3") of a text GoalMinuteText wrote in the language in use; a null
// text for any other.
QString MinuteOfGoalText(const QString& text);

// 0 none, 1 video, 2 picture, 3 web page.
enum MediaType { MediaNone = 0, MediaVideo = 1, MediaPicture = 2, MediaWebPage = 3 };
// By the extensions of the settings (matched anywhere in the path, in the listed and in upper
// case), else by the description of the file's type.
int GetMediaType(const QString& path, const QString& description);
// The description of a file's type that GetMediaType expects ("MPEG-4 video").
QString FileTypeDescription(const QString& path);

// The file endings both programs play, by kind, which their open dialogs offer: the settings
// (FILE_TYPE_VIDEO, FILE_TYPE_IMAGE, FILE_TYPE_HTML) add endings to these, never take any away.
inline constexpr char PlayableVideo[] = "mp4,avi,mkv,mov,wmv,mpg,mpeg,webm,m4v,flv,ts";
inline constexpr char PlayablePicture[] = "jpg,jpeg,png,gif,bmp,webp";
inline constexpr char PlayablePage[] = "html,htm";
// The list of endings (comma-separated, without dots) with those of added that it lacks, letter
// case aside, after it.
QString WithEndings(const QString& list, const QString& added);

}  // namespace modText
