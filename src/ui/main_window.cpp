#include "ui/main_window.h"

namespace catalix {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Catalix v.4.1."));
  setMinimumSize(400, 270);
  resize(400, 270);
}

}  // namespace catalix
