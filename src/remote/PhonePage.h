#pragma once
#include <QString>

// The phone pages speak the operator's language. A page template marks each of its texts as
// "[[key]]", key being the TBL_LANG key and its English text, or "[[key|English]]"; the server
// puts in the text in use (the English one where the table has none) and names the language in
// the page's lang attribute.
namespace remote::PhonePage {

// The template with its texts in the operator's language. wrongPin shows the log-on page's
// notice (the element marked "data-wrong-pin", hidden otherwise); notice, when given, is written
// into the element marked "data-notice" and shown (why the phone is asked to log on again).
QString Localise(const QString& page, bool wrongPin = false, const QString& notice = QString());
// A caption the control page's code writes: the text of key, or english where the table has none,
// escaped for HTML.
QString Caption(const char* key, const QString& english);

}  // namespace remote::PhonePage
