// catalix-screenshots: pictures of the main window's pages for the README
// and for looking at the layout. Usage:
//   catalix-screenshots OUTDIR [PROJECT.cxl] [WIDTHxHEIGHT ...]
// Writes OUTDIR/<page>-<width>x<height>.png for every page at every size
// (400x270 and 760x520 by default), with PROJECT loaded when given.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTextStream>

#include "ui/captions.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(catalix::text::ApplicationName());
  const QStringList args = QApplication::arguments();
  if (args.size() < 2) {
    QTextStream(stderr) << "usage: catalix-screenshots OUTDIR [PROJECT.cxl] [WxH ...]\n";
    return 64;
  }
  const QString out = args[1];
  QDir().mkpath(out);
  QString project;
  QList<QSize> sizes;
  for (const QString& a : args.mid(2)) {
    const QStringList wh = a.split(QLatin1Char('x'));
    if (wh.size() == 2 && wh[0].toInt() > 0)
      sizes << QSize(wh[0].toInt(), wh[1].toInt());
    else
      project = a;
  }
  if (sizes.isEmpty()) sizes = {QSize(400, 270), QSize(760, 520)};

  catalix::TForm1 window;
  if (!project.isEmpty() && !window.LoadProjectFile(project)) return 1;
  window.show();
  auto* outer = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  auto* inner = window.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
  for (const QSize& size : sizes) {
    window.resize(size);
    for (int i = 0; i < outer->count(); ++i) {
      outer->setCurrentIndex(i);
      const int pages = i == 0 ? inner->count() : 1;
      for (int j = 0; j < pages; ++j) {
        if (i == 0) inner->setCurrentIndex(j);
        QWidget* page = i == 0 ? inner->widget(j) : outer->widget(i);
        for (int k = 0; k < 5; ++k) QApplication::processEvents();
        const QString file = QStringLiteral("%1/%2-%3x%4.png")
                                 .arg(out, page->objectName())
                                 .arg(size.width())
                                 .arg(size.height());
        if (!window.grab().save(file)) return 1;
      }
    }
  }
  outer->setCurrentIndex(0);
  inner->setCurrentIndex(0);
  return 0;
}
