// Kexora6: the stadium scoreboard program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  // Board windows sit at absolute desktop positions, which X11 allows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QWidget main;
  main.setWindowTitle("Kexora6");
  main.show();
  return app.exec();
}
