// catalix: the desktop program. `catalix [PROJECT.cxl]` opens the main
// window, with the project loaded as the window's load button would load it;
// `catalix DIR` opens it with DIR as the source directory. The window puts
// the interface language in place.
#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "ui/captions.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(catalix::text::ApplicationName());
  QApplication::setOrganizationName(catalix::text::ApplicationName());

  std::unique_ptr<catalix::TForm1> window;
  try {
    window = std::make_unique<catalix::TForm1>();
  } catch (const std::exception& e) {
    // CATALIX_DRIVES or CATALIX_CODEPAGE that cannot be used.
    QMessageBox::critical(nullptr, catalix::text::MessageCaption(), QString::fromUtf8(e.what()));
    return 1;
  }
  window->show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) window->OpenArgument(args[1]);
  return app.exec();
}
