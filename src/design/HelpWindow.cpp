#include "design/HelpWindow.h"

#include <QFile>
#include <QPointer>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "foundation/LangCaption.h"
#include "foundation/modDatabase.h"
#include "foundation/modText.h"
#include "platform/RegularFile.h"
#include "platform/web/WebViewEnd.h"

namespace {
QPointer<HelpWindow>& instance() {
  static QPointer<HelpWindow> window;
  return window;
}
}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  LangCaption::set(this, "windowTitle", {"HELP", QStringLiteral("HELP")});
  resize(1024, 720);
  view_ = new QWebEngineView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, &QWidget::close);
}

// The view ends hidden first, after its page's last frames (platform/web/WebViewEnd.h).
HelpWindow::~HelpWindow() { platform::endWebView(view_); }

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
  // Every address gets a page of its own. A page asked for a new address while it still
  // finishes the last one may show the new one, or the engine's error page for it, without
  // ever reporting its end, and a page that cannot be loaded would go untold.
  QPointer<QWebEnginePage> old = view_->page();  // the view may delete its own page itself
  auto* page = new QWebEnginePage(view_);
  connect(page, &QWebEnginePage::loadingChanged, this, [this, page](const QWebEngineLoadingInfo& info) {
    if (page == view_->page() && info.status() == QWebEngineLoadingInfo::LoadFailedStatus) fail(info.errorString());
  });
  view_->setPage(page);
  if (old) old->deleteLater();
  // A page of this machine that is not there is told at once, with the system's reason.
  const QUrl url(address);
  if (url.isLocalFile()) {
    QFile file(url.toLocalFile());
    QString why;
    if (!platform::openRegularFile(file, &why)) {
      fail(why);
      return;
    }
  }
  page->load(url);
}

void HelpWindow::fail(const QString& why) {
  if (!failure_.isEmpty()) return;
  failure_ = modDatabase::LangMessage("Msg_Help_Not_Opened", QStringLiteral("The help page could not be opened: $"), {},
                                      address_ + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QStringLiteral(")")));
  // Shown as text, never as markup: the address comes from a settings file.
  view_->setHtml(QStringLiteral("<html><body style='font-family:sans-serif;padding:2em'><h2>") +
                 modText::HtmlText(windowTitle()) + QStringLiteral("</h2><p>") +
                 modText::HtmlText(failure_) + QStringLiteral("</p></body></html>"));
}
