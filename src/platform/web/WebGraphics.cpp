#include "platform/web/WebGraphics.h"

#include "platform/ProcessSetup.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWidget>
#include <QQuickWindow>

// Qt's setter of the OpenGL context that every other context shares with. It is exported by
// Qt GUI but declared only in a private header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace platform {

namespace {

WebGraphics g_path = WebGraphics::Gpu;
bool g_askRenderer = false;
bool g_restoreGlIntegration = false;
constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";

bool softwareRenderer(const QString& renderer) {
  static const char* const names[] = {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"};
  for (const char* n : names)
    if (renderer.contains(QLatin1String(n), Qt::CaseInsensitive)) return true;
  return false;
}

void useSoftware() {
  g_path = WebGraphics::Software;
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// The renderer of the shared context the engine made (or of a context of our own).
QString glRenderer() {
  QOpenGLContext* shared = QOpenGLContext::globalShareContext();
  QOpenGLContext own;
  QOpenGLContext* ctx = shared && shared->isValid() ? shared : (own.create() ? &own : nullptr);
  if (!ctx) return {};
  QOffscreenSurface surface;
  surface.setFormat(ctx->format());
  surface.create();
  if (!ctx->makeCurrent(&surface)) return {};
  const auto* name = reinterpret_cast<const char*>(ctx->functions()->glGetString(GL_RENDERER));
  const QString renderer = name ? QString::fromLatin1(name) : QString();
  ctx->doneCurrent();
  return renderer;
}

}  // namespace

WebGraphics decideWebGraphics(const GraphicsFacts& f) {
  const QString forced = f.forced.trimmed().toLower();
  if (forced == QLatin1String("software")) return WebGraphics::Software;
  if (forced == QLatin1String("gpu")) return WebGraphics::Gpu;
  if (f.quickBackend.trimmed().toLower() == QLatin1String("software")) return WebGraphics::Software;
  if (!f.hasRenderNode) return WebGraphics::Software;
  return softwareRenderer(f.glRenderer) ? WebGraphics::Software : WebGraphics::Gpu;
}

void chooseWebGraphicsBeforeApp() {
  GraphicsFacts f;
  f.forced = qEnvironmentVariable("KX_WEB_GRAPHICS");
  f.quickBackend = qEnvironmentVariable("QT_QUICK_BACKEND");
  f.hasRenderNode = hasGpuDevice();
  // The renderer's name is the one fact that needs an OpenGL driver: leave it for after the
  // application is made, and only when nothing else decided.
  f.glRenderer = QStringLiteral("?");
  g_path = decideWebGraphics(f);
  GraphicsFacts withoutRenderer = f;
  withoutRenderer.glRenderer = QStringLiteral("llvmpipe");
  g_askRenderer = g_path == WebGraphics::Gpu && decideWebGraphics(withoutRenderer) == WebGraphics::Software;
  if (g_path == WebGraphics::Software) {
    useSoftware();
    // The engine makes a shared OpenGL context while the application is made, unless one is
    // there: a context that is never created stands in, so no OpenGL driver is loaded.
    static QOpenGLContext* standIn = new QOpenGLContext;
    qt_gl_set_global_share_context(standIn);
    // The engine also asks, as it starts, whether OpenGL may be used from several threads, and
    // on X11 Qt answers by making a throw-away GLX context: that loads the OpenGL driver (here
    // the software one, with LLVM and a rendering thread per core) into the process for good,
    // though nothing on this path draws with it. Without an X11 OpenGL integration the answer
    // is a plain no. An operator's own choice of integration is left alone.
    if (!qEnvironmentVariableIsSet(kGlIntegration)) {
      qputenv(kGlIntegration, "none");
      g_restoreGlIntegration = true;
    }
  } else {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  }
}

void confirmWebGraphicsAfterApp() {
  if (g_restoreGlIntegration) {
    // Qt settles its X11 OpenGL integration on the first question about OpenGL; after that the
    // variable is taken out again, so that programs started from here do not inherit it.
    QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kGlIntegration);
    g_restoreGlIntegration = false;
  }
  if (!g_askRenderer) return;
  g_askRenderer = false;
  GraphicsFacts f;
  f.hasRenderNode = true;
  f.glRenderer = glRenderer();
  if (decideWebGraphics(f) == WebGraphics::Software) useSoftware();
}

WebGraphics webGraphics() { return g_path; }

void prepareWindowForWebViews(QWidget* window) {
  if (g_path != WebGraphics::Gpu || !window) return;
  // A widget drawn through OpenGL, as a web view is, marks the window before it is made: it is
  // then made with an OpenGL surface, and so is each widget around it made a native window. It is
  // never shown and draws nothing.
  auto* marker = new QQuickWidget(window);
  marker->setObjectName(QStringLiteral("webSurfaceMarker"));
  marker->setAttribute(Qt::WA_DontShowOnScreen);
  marker->hide();
}

}  // namespace platform
