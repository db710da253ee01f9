// The yardstick of start-up figures: Qt's own start, one bare window shown, then exit. Linked
// with Qt Widgets only, so nothing of the program or the web engine is loaded.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.show();
  QApplication::processEvents();
  return 0;
}
