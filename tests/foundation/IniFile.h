#pragma once
#include <QByteArray>
#include <QString>

// kx_open.ini contents as the program keeps them: UTF-16LE with a byte-order mark, CRLF lines.
inline QByteArray iniBytes(const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n").replace("\n", "\r\n");
  QByteArray out("\xFF\xFE", 2);
  out.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  return out;
}
