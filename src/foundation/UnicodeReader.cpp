#include "foundation/UnicodeReader.h"

#include "foundation/UnicodeFile.h"
#include "foundation/vb.h"
#include "platform/RegularFile.h"
#include "platform/Err.h"

namespace {
}  // namespace

bool UnicodeReader::AtEOF() {
  if (!isOpen_) {
    Err::raise(Err::BadFileNumber);
    return true;
  }
  return atEnd_;
}

qint32 UnicodeReader::Length() {
  if (!isOpen_) {
    Err::raise(Err::BadFileNumber);
    return 0;
  }
  return vb::CLng(dataLength_ / 2.0);
}

void UnicodeReader::CloseFile() {
  lines_.clear();
  file_.close();
  isOpen_ = false;
}

void UnicodeReader::OpenFile(const QString& FileName, const QString& LineDelim) {
  if (isOpen_) return;
  isOpen_ = true;
  atEnd_ = true;
  dataLength_ = 0;
  lines_.clear();
  file_.setFileName(FileName);
  // A missing list file is an empty list; so is anything in its place that is not a file.
  if (!platform::openRegularFile(file_)) return;
  dataLength_ = file_.size();
  if (dataLength_ == 0) return;
  if (dataLength_ >= 2) {
    if (file_.peek(2) == QByteArray("\xFF\xFE", 2)) {
      file_.skip(2);
      dataLength_ -= 2;
    }
  }
  delimiter_ = LineDelim;
  fullChunksLeft_ = dataLength_ / ChunkBytes;
  remainder_ = dataLength_ % ChunkBytes;
  chunkSize_ = ChunkBytes;
  lastChunk_ = false;
  atEnd_ = false;
  lines_ = QStringList{QString()};
  nextIndex_ = 0;
  readChunk();
}

void UnicodeReader::readChunk() {
  if (fullChunksLeft_ > 0) {
    --fullChunksLeft_;
    if (fullChunksLeft_ == 0) lastChunk_ = remainder_ == 0;
  } else {
    chunkSize_ = remainder_;
    lastChunk_ = true;
  }
  if (chunkSize_ == 0) return;
  const QByteArray bytes = file_.read(chunkSize_);
  // The unfinished line goes first, so a line (or a CR LF, or a surrogate pair) split by the
  // chunk edge comes together again.
  QString text = lines_.constLast() + UnicodeFile::fromUtf16LE(bytes.constData(), bytes.size());
  // The file's final line break does not make an empty last line (a second one does).
  if (lastChunk_ && !delimiter_.isEmpty() && text.endsWith(delimiter_)) text.chop(delimiter_.size());
  lines_ = delimiter_.isEmpty() ? QStringList{text} : text.split(delimiter_, Qt::KeepEmptyParts);
  nextIndex_ = 0;
}

QString UnicodeReader::ReadLine() {
  if (!isOpen_) {
    Err::raise(Err::BadFileNumber);
    return {};
  }
  if (atEnd_) {
    Err::raise(Err::PastEndOfFile);
    return {};
  }
  while (nextIndex_ >= lines_.size() - 1 && !lastChunk_) readChunk();
  if (nextIndex_ >= lines_.size() - 1) atEnd_ = true;
  return lines_.value(nextIndex_++);
}
