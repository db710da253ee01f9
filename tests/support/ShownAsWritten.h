#pragma once
#include <QImage>
#include <QLabel>

// Whether a label draws its text as written, character for character: it is compared with a twin
// beside it that can only show plain text. A name holding markup ("<b>Lions</b>") drawn as
// formatting ("Lions" in bold) differs from its twin.
inline bool shownAsWritten(const QLabel* label) {
  QLabel twin(label->parentWidget());
  twin.setTextFormat(Qt::PlainText);
  twin.setFont(label->font());
  twin.setPalette(label->palette());
  twin.setAutoFillBackground(label->autoFillBackground());
  twin.setStyleSheet(label->styleSheet());
  twin.setAlignment(label->alignment());
  twin.setWordWrap(label->wordWrap());
  twin.setMargin(label->margin());
  twin.setIndent(label->indent());
  twin.setContentsMargins(label->contentsMargins());
  twin.setGeometry(label->geometry());
  twin.setText(label->text());
  return const_cast<QLabel*>(label)->grab().toImage() == twin.grab().toImage();
}
