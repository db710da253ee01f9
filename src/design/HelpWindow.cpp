#include "design/HelpWindow.h"

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "foundation/modText.h"

namespace {
QPointer<HelpWindow>& instance() {
  static QPointer<HelpWindow> window;
  return window;
}
}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("HELP"));
  resize(1024, 720);
  view_ = new QWebEngineView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok || !failure_.isEmpty()) return;
    failure_ = QStringLiteral("The help page could not be opened: ") + address_;
    // Shown as text, never as markup: the address comes from a settings file.
    view_->setHtml(QStringLiteral("<html><body style='font-family:sans-serif;padding:2em'><h2>HELP</h2><p>") +
                   modText::HtmlText(failure_) + QStringLiteral("</p></body></html>"));
  });
}

HelpWindow* HelpWindow::current() { return instance(); }

HelpWindow* HelpWindow::Show(const QString& address) {
  if (!instance()) instance() = new HelpWindow();
  HelpWindow* w = instance();
  w->load(address);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

void HelpWindow::load(const QString& address) {
  address_ = address;
  failure_.clear();
  view_->load(QUrl(address));
}
