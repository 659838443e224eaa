// catalix: the desktop program.
#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Catalix"));
  catalix::TForm1 window;
  window.show();
  return app.exec();
}
