#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

// Reads a UTF-16LE text file line by line in chunks of 32768 bytes, so list files of any size
// are read in fixed steps. A leading FF FE is skipped; a file without it is read the same.
// A missing file reads as no lines. The reading loop:
//   UnicodeReader r; r.OpenFile(path, "\r\n");
//   while (!r.AtEOF()) { const QString line = r.ReadLine(); ... }
// Misuse (no file open, reading past the end) sets Err instead of throwing.
class UnicodeReader {
 public:
  static constexpr qint64 ChunkBytes = 32768;

  // The end-of-file test (EOF is taken by the C library): true when the last line has been
  // returned. Without an open file: Err 52 and true.
  bool AtEOF();
  // From OpenFile until CloseFile, also after an open that failed.
  bool IsOpen() const { return isOpen_; }
  // Characters of text in the file (bytes after the mark / 2). Without an open file: Err 52.
  qint32 Length();

  void CloseFile();
  // The next line without its delimiter. After the end: Err 62 and "".
  QString ReadLine();
  // Opens the file; does nothing while a file is open.
  void OpenFile(const QString& FileName, const QString& LineDelim);
  // Lines longer than max characters (0: no bound) keep their first max characters; the rest is
  // passed over as it is read, so a line of any length costs no more than that. Set before
  // OpenFile; LinesCut counts the lines cut since.
  void setMaxLineChars(qint64 max) { maxLine_ = max; }
  int LinesCut() const { return linesCut_; }

 private:
  void readChunk();

  QFile file_;
  bool isOpen_ = false;
  QString delimiter_;
  qint64 dataLength_ = 0;
  qint64 fullChunksLeft_ = 0;
  qint64 remainder_ = 0;
  qint64 chunkSize_ = ChunkBytes;
  bool lastChunk_ = false;
  bool atEnd_ = false;
  QStringList lines_;  // the last element is the line the next chunk continues
  qsizetype nextIndex_ = 0;
  qint64 maxLine_ = 0;
  int linesCut_ = 0;
  bool dropping_ = false;  // the unfinished line was cut: what follows up to the delimiter goes
  QString droppedTail_;    // the end of what went, where a delimiter split by the chunk edge begins
};
