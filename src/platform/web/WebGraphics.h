#pragma once
#include <QString>

class QWidget;

// How the web views draw their pages.
//
// Qt WebEngine normally draws through OpenGL. On a machine whose only OpenGL is Mesa's software
// one (llvmpipe, softpipe: no GPU, a virtual machine, a container) that costs far more than
// drawing with Qt Quick's software scene graph, which copies the engine's frames as plain images.
// With a GPU, OpenGL is the cheaper path. The choice is made once, before the QApplication
// exists, because Qt fixes the scene graph and the engine's OpenGL set-up then.
//
// The operator forces either path with KX_WEB_GRAPHICS=software or KX_WEB_GRAPHICS=gpu; Qt's own
// QT_QUICK_BACKEND=software forces the software path as well.
namespace platform {

enum class WebGraphics { Software, Gpu };

// What the machine offers, as far as the choice needs it.
struct GraphicsFacts {
  QString forced;        // KX_WEB_GRAPHICS: "software", "gpu" or anything else (no preference)
  QString quickBackend;  // QT_QUICK_BACKEND
  bool hasRenderNode = false;  // a GPU device the OpenGL driver could use (/dev/dri/renderD*)
  QString glRenderer;    // GL_RENDERER of an OpenGL context; "" when not asked (or none)
};

// The rule: a forced path wins; without a GPU device OpenGL can only be software; with one, the
// renderer's name tells (llvmpipe, softpipe, swrast and the like are software).
WebGraphics decideWebGraphics(const GraphicsFacts& facts);

// Call first thing in main, before the QApplication is made. Chooses what can be chosen without
// loading an OpenGL driver. On the software path nothing of OpenGL is loaded at start-up (the web
// engine would otherwise create its shared OpenGL context while the QApplication is made).
void chooseWebGraphicsBeforeApp();
// Call right after the QApplication is made. When the choice needed the renderer's name, asks
// the OpenGL context the engine made and moves to the software path when it is a software one.
void confirmWebGraphicsAfterApp();
// The path in force (after the two calls above; Gpu when they were not called).
WebGraphics webGraphics();

// On the GPU path a window draws its web views through OpenGL, and Qt makes the window anew (a
// new X window for an OpenGL surface) when its first web view draws: whatever drew into the old
// one (the media player's output) is gone with it. Called before the window is first made, this
// gives it that surface from the start, so its first page leaves it as it is. Qt paints a native
// child of such a window through OpenGL too, and one made without that surface stays unpainted:
// called on a widget inside a window, it gives the widget and each of its ancestors that become
// native windows that surface. Nothing on the software path.
void prepareWindowForWebViews(QWidget* window);

}  // namespace platform
