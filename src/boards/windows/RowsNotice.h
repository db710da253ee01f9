#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace platform {
class WebBrowser;
}

// Tells the operator when a board leaves rows of its lists out. A list page shows the rows its
// frame holds at a size the crowd can read, says on the board how many it leaves out ("… +6")
// and reports how many rows it shows of how many ("9/12", WebBrowser::reported). Once the report
// of a page that is on the screen has stayed the same for a moment (a page fits its texts again
// as its fonts and pictures load), the operator is told once, in a message box, which board shows
// how many of how many rows.
class RowsNotice : public QObject {
  Q_OBJECT
 public:
  // The page that the browser is about to load shows the board named boardName (as the operator
  // reads it, BoardServices::boardName): what it reports is told once.
  // onScreen says whether the page is on the screen now; shown() is called when it comes there.
  static void expect(platform::WebBrowser* browser, const QString& boardName, std::function<bool()> onScreen);
  // The page of the browser has come on the screen: a report that waited for it is told.
  static void shown(platform::WebBrowser* browser);

  // The message of a board that shows shown of total rows.
  static QString message(const QString& boardName, int shown, int total);

  // How long a report stays the same before it is told.
  static constexpr int kSettleMs = 400;

 private:
  explicit RowsNotice(platform::WebBrowser* browser);
  void reported(const QString& value);
  void tell();

  platform::WebBrowser* browser_;
  QTimer settle_;
  QString board_;
  QString report_;
  std::function<bool()> onScreen_;
  bool due_ = false;  // a page is expected whose report was not told yet
};
