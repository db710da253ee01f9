#pragma once
#include <QString>
#include <QWidget>

class QWebEngineView;

// The help page in the program's own web view: shown when the desktop cannot open it in the
// user's browser (none installed, or the program runs as root, where browsers refuse to start).
// A page that cannot be loaded is replaced by a message that names the address and says why.
// Esc closes the window.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows the address in the one help window (made on first use), raised.
  static HelpWindow* Show(const QString& address);
  // The window while it exists; nullptr before the first Show and after it was closed.
  static HelpWindow* current();
  ~HelpWindow() override;

  QWebEngineView* view() const { return view_; }
  QString address() const { return address_; }
  // Empty while the page loads or shows; why it failed otherwise.
  QString failure() const { return failure_; }

 private:
  HelpWindow();
  void load(const QString& address);
  void fail(const QString& why);

  QWebEngineView* view_ = nullptr;
  QString address_;
  QString failure_;
};
