#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "boards/pages/PageFrame.h"

// What the inline-styled board pages (announcements, lists, event text, chroma-key overlays)
// share on top of the page frame: the start of their style, their background and layer
// markup, the assembly of the page, a pass over the design classes with a hook per class,
// and the report of a failed build.
//
// A builder returns the page text, or "" when it failed; Err then holds what went wrong,
// prefixed with the page file name, so the board window can show it.
namespace modHTML {

enum class Background { All, FirstOnly, None };

// Base rules, then the background rules (all three, only #back_viewport, or none).
QStringList InlineStyleStart(Background background);

// The rule of the list pages' tables: a fixed layout, so each column keeps the width the design
// gives it (from the first row, or the table's columns), and a cell cuts what does not fit with
// an ellipsis; a long name never widens its column and squeezes the others (a score broken over
// three lines). It comes before the design's rules.
QString ListTableRule();

// The background markup (a picture written without a test) and the layer markup.
QStringList BackgroundAndLayer(const QString& backPath, const QString& layerPath);

// The whole page: head, <style>, the style text, </style></head>, the body tag, the body text,
// then the tail lines; each piece a line of its own.
QString InlinePage(const QString& styleText, const QString& bodyTag, const QString& body, const QStringList& tail);

// A list page (events, statistics, info, VAR, results, league table): style with all background
// rules, the highlight and the design rules (selector passed through selectorOf when given),
// BlackBody, then background, layer and content as one piece, then the page script with
// "start();". "" when the design rows could not be read.
QString ListPage(int id_kx, const QString& backPath, const QString& layerPath, const QString& sDOM,
                 const QString& content, const QString& pageFile, const QString& pageScript,
                 const std::function<QString(const QString&)>& selectorOf = {});

// Reports a failed build of pageFile through Err and returns "".
QString PageFailed(const QString& pageFile);

}  // namespace modHTML
