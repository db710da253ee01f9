#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a damaged settings file may lose: each key of the file as written, with its line and its
// header's line, and which keys a change of some UTF-16 units of the file reached.
struct IniEntry {
  QString section, key, value;
  int line = -1, headerLine = -1;
};

// Every section, key and value of a settings text as the program writes it (CRLF lines).
inline QList<IniEntry> iniEntries(const QString& text) {
  QList<IniEntry> entries;
  QString section;
  int headerLine = -1;
  const QStringList lines = text.split('\n');
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = QString(lines[n]).remove('\r');
    if (line.startsWith('[')) {
      section = line.mid(1, line.size() - 2);
      headerLine = n;
    } else if (line.contains('=')) {
      entries.append({section, line.section('=', 0, 0), line.section('=', 1), n, headerLine});
    }
  }
  return entries;
}

// The keys of text whose own line a change of the units at changed reached: a unit of its line,
// or the line break before it (the line then joins the one before). A header is no key's line:
// one damaged character in it reaches none of its keys; more than one reach them all.
inline QList<bool> iniEntriesReached(const QString& text, const QList<IniEntry>& entries, const QList<qsizetype>& changed) {
  QList<int> lineOf;
  int n = 0;
  for (const QChar c : text) {
    lineOf << n;
    if (c == u'\n') ++n;
  }
  QList<bool> reached(entries.size(), false);
  QHash<int, int> headerChanges;
  for (const qsizetype unit : changed) {
    if (unit < 0 || unit >= text.size()) continue;
    const int hit = lineOf[unit];
    ++headerChanges[hit];
    for (qsizetype i = 0; i < entries.size(); ++i)
      if (entries[i].line == hit || (text[unit] == u'\n' && entries[i].line == hit + 1) ||
          (entries[i].headerLine == hit && headerChanges[hit] > 1))
        reached[i] = true;
  }
  return reached;
}
