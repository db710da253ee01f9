// Kexora6Player: the stand-alone media player.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QWidget main;
  main.setWindowTitle("Kexora6Player");
  main.show();
  return app.exec();
}
