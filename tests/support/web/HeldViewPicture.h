#pragma once
#include <QCoreApplication>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWidget>

// Holds back the picture a web view draws of its page, as a busy machine does: the engine's
// frames still reach the view's scene, but the view draws none of them into its own picture until
// release(). (On the software path the view's Qt Quick widget renders its scene on a timer of its
// own after each frame; that timer's ticks are kept from it.) Also counts the one-pixel looks at
// the view's top-left corner, the way the browser watches its mark.
//
// Covers every Qt Quick widget under the given widget (a browser, or its view), also one the
// engine makes later for a new document. For tests that link the web engine (header only).
class HeldViewPicture : public QObject {
 public:
  // From when the picture is held: at once, or from the first look at the corner on (the engine
  // waits for the view to draw a frame before it makes many more, so a page held from its load
  // would never get as far as its first look).
  enum class From { Now, FirstCornerLook };
  explicit HeldViewPicture(QWidget* view, From from = From::Now) : view_(view), held_(from == From::Now) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~HeldViewPicture() override { QCoreApplication::instance()->removeEventFilter(this); }
  // The view draws its latest frame on its next tick, and every one after.
  void release() {
    held_ = false;
    released_ = true;
  }
  // How often the view's top-left pixel alone was drawn (looked at) so far.
  int cornerLooks() const { return looks_; }

  // Whether the view under widget draws its page in software, where its picture can be held: on
  // the OpenGL path every read of the picture renders the scene afresh.
  static bool drawnInSoftware(QWidget* widget) {
    const auto* quick = widget->findChild<QQuickWidget*>();
    return quick && quick->quickWindow()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Timer && event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !view_ || !qobject_cast<QQuickWidget*>(widget) || !view_->isAncestorOf(widget)) return false;
    if (event->type() == QEvent::Paint) {
      if (static_cast<QPaintEvent*>(event)->region().boundingRect() == QRect(0, 0, 1, 1)) {
        ++looks_;
        held_ = held_ || !released_;
      }
      return false;
    }
    return held_;
  }

 private:
  QPointer<QWidget> view_;
  bool held_;
  bool released_ = false;
  int looks_ = 0;
};
