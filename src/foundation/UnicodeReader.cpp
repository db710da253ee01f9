#include "foundation/UnicodeReader.h"

#include "foundation/UnicodeFile.h"
#include "foundation/vb.h"
#include "platform/RegularFile.h"
#include "platform/Err.h"
#include "platform/TextLimits.h"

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
  linesCut_ = 0;
  dropping_ = false;
  droppedTail_.clear();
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
  const QString chunk = UnicodeFile::fromUtf16LE(bytes.constData(), bytes.size());
  // The unfinished line goes first, so a line (or a CR LF, or a surrogate pair) split by the
  // chunk edge comes together again. Of a line cut at its bound, the rest up to the delimiter
  // is passed over.
  QString text = lines_.constLast();
  if (dropping_) {
    const QString probe = droppedTail_ + chunk;
    const qsizetype at = delimiter_.isEmpty() ? -1 : probe.indexOf(delimiter_);
    if (at < 0) {
      droppedTail_ = probe.right(qMax<qsizetype>(0, delimiter_.size() - 1));
    } else {
      dropping_ = false;
      droppedTail_.clear();
      text += QStringView(probe).sliced(at);
    }
  } else {
    text += chunk;
  }
  // The file's final line break does not make an empty last line (a second one does).
  if (lastChunk_ && !delimiter_.isEmpty() && text.endsWith(delimiter_)) text.chop(delimiter_.size());
  lines_ = delimiter_.isEmpty() ? QStringList{text} : text.split(delimiter_, Qt::KeepEmptyParts);
  nextIndex_ = 0;
  if (maxLine_ <= 0) return;
  for (qsizetype i = 0; i + 1 < lines_.size(); ++i) {
    if (lines_[i].size() <= maxLine_) continue;
    lines_[i] = TextLimits::cut(lines_[i], static_cast<int>(maxLine_));
    ++linesCut_;
  }
  QString& last = lines_.last();
  if (last.size() > maxLine_ && !dropping_) {
    droppedTail_ = last.right(qMax<qsizetype>(0, delimiter_.size() - 1));
    last = TextLimits::cut(last, static_cast<int>(maxLine_));
    dropping_ = true;
    ++linesCut_;
  }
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
