// TForm1: the main window. Every setting of a job lives in the control that
// bears its name; the window drives the engine's run, project save and load.
#pragma once

#include <QMainWindow>

namespace catalix {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
};

}  // namespace catalix
