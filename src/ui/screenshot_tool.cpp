// catalix-screenshots: pictures of the main window's pages, for the README
// and for looking at the layout (scripts/screenshots). Usage:
//   catalix-screenshots OUTDIR [PROJECT.cxl] [WxH ...] [--preview WxH]
// Writes OUTDIR/<page>-<W>x<H>.png for every page at every size (400x270 by
// default), with PROJECT loaded when given; with --preview also
// OUTDIR/preview-<W>x<H>.png, the file templates page with the live preview.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>

#include "ui/captions.h"
#include "ui/main_window.h"

namespace {

// Gives the invalid QSize() for text that is no size, which is how main() tells sizes from a
// project name. "400x270" gives 400 by 270; "demo.cxl" also splits in two at its x, but "demo.c"
// is no number; "0x270" fails as an empty size.
QSize ParseSize(const QString& text) {
  const QStringList wh = text.split(QLatin1Char('x'));
  bool w_ok = false, h_ok = false;
  const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(&w_ok), wh[1].toInt(&h_ok)) : QSize();
  return w_ok && h_ok && !size.isEmpty() ? size : QSize();
}

// Handling one event can post others, such as a paint after a layout, so the queue is run several
// times. Work that ends later, on a timer or another thread, is not waited for.
void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// The size goes into the file name only; the caller must have resized the window before. Returns
// false when the picture cannot be written.
bool Shoot(QWidget& window, const QString& out, const QString& name, const QSize& size) {
  Settle();
  const QString file =
      QStringLiteral("%1/%2-%3x%4.png").arg(out, name).arg(size.width()).arg(size.height());
  return window.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(catalix::text::ApplicationName());
  QApplication::setOrganizationName(catalix::text::ApplicationName());
  QStringList args = QApplication::arguments().mid(1);
  if (args.isEmpty()) {
    QTextStream(stderr) << "usage: catalix-screenshots OUTDIR [PROJECT.cxl] [WxH ...] "
                           "[--preview WxH]\n";
    return 64;
  }
  const QString out = args.takeFirst();
  QDir().mkpath(out);
  QString project;
  QList<QSize> sizes;
  QSize preview;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    // The option is tested first because it takes the argument after it, which would otherwise be
    // read as one more page size. What is neither option nor size is the project, the last one
    // winning.
    if (a == QStringLiteral("--preview") && !args.isEmpty())
      preview = ParseSize(args.takeFirst());
    else if (ParseSize(a).isValid())
      sizes << ParseSize(a);
    else
      project = a;
  }
  if (sizes.isEmpty()) sizes << QSize(400, 270);

  catalix::TForm1 window;
  window.show();
  if (!project.isEmpty() && !window.LoadProjectFile(project)) return 1;
  auto* outer = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  auto* inner = window.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
  for (const QSize& size : sizes) {
    window.resize(size);
    for (int i = 0; i < outer->count(); ++i) {
      outer->setCurrentIndex(i);
      // The first outer page holds the inner tabs and gives a picture for each of them; another
      // outer page gives one. With 4 outer and 3 inner pages a size makes 3 + 3 = 6 files.
      const int pages = i == 0 ? inner->count() : 1;
      for (int j = 0; j < pages; ++j) {
        if (i == 0) inner->setCurrentIndex(j);
        QWidget* page = i == 0 ? inner->widget(j) : outer->widget(i);
        if (!Shoot(window, out, page->objectName(), size)) return 1;
      }
    }
  }
  if (preview.isValid()) {
    outer->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("fileTab")));
    auto* toggle = window.findChild<QToolButton*>(QStringLiteral("previewButton"));
    // A click toggles the button, so one that is already on must be left alone.
    if (!toggle->isChecked()) toggle->click();
    window.resize(preview);
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("preview"));
    QSignalSpy shown(text, &QPlainTextEdit::textChanged);
    // Runs the event loop until the preview text changes, for at most 5 seconds. The result is not
    // looked at: after a timeout the picture is taken with the text as it stands.
    shown.wait(5000);
    if (!Shoot(window, out, QStringLiteral("preview"), preview)) return 1;
  }
  return 0;
}
