// catalix-screenshots: pictures of the main window's pages, for the README
// and for looking at the layout (scripts/screenshots). Usage:
//   catalix-screenshots OUTDIR [PROJECT.cxl] [WxH ...] [--preview WxH]
//                       [--assistant WxH] [--help-doc FILE.html WxH]
//                       [--after-run WxH] [--maximised] [--chooser WxH]
// Writes OUTDIR/<page>-<W>x<H>.png for every page at every size (400x270 by
// default), with PROJECT loaded when given; with --preview also
// OUTDIR/preview-<W>x<H>.png, the file templates page with the live preview;
// with --assistant OUTDIR/assistant.png, a fresh window of that size with the
// assistant open beside it; with --help-doc OUTDIR/help.png, the top of the
// help document in a browser of that size; with --after-run
// OUTDIR/run-<W>x<H>.png, the main page after the project's job has run,
// its status line showing what was written; with --maximised
// OUTDIR/<page>-max.png of the main page and the file templates page, the
// window filling the screen (a bare X server has no window manager to
// maximise it), and OUTDIR/preview-max.png, the file templates page with the
// live preview beside it; with --chooser OUTDIR/chooser.png, the source
// folder chooser of that size at the project's source folder, with that
// folder among the recent ones. The interface language is the locale's, as at
// any start.
// Pictures are saved with the 256
// colours they use most, which keeps them small.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextStream>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "ui/assistant.h"
#include "ui/captions.h"
#include "ui/main_window.h"
#include "ui/source_dir_dialog.h"
#include "ui/source_dir_dialog_places.h"

namespace {

QSize ParseSize(const QString& text) {
  const QStringList wh = text.split(QLatin1Char('x'));
  bool w_ok = false, h_ok = false;
  const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(&w_ok), wh[1].toInt(&h_ok)) : QSize();
  return w_ok && h_ok && !size.isEmpty() ? size : QSize();
}

void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// `image` with 256 colours: the ones it uses most (the faces of the
// controls, their text, the icons' main colours) kept exact, the others
// mapped onto the nearest of them.
bool Save(const QImage& image, const QString& file) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qsizetype> uses;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) ++uses[line[x]];
  }
  QList<QPair<qsizetype, QRgb>> ranked;
  for (auto it = uses.cbegin(); it != uses.cend(); ++it) ranked.append({it.value(), it.key()});
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a > b; });
  QList<QRgb> colours;
  for (qsizetype i = 0; i < std::min<qsizetype>(ranked.size(), 256); ++i)
    colours << ranked[i].second;
  return rgb.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither).save(file);
}

bool Shoot(QWidget& window, const QString& out, const QString& name, const QSize& size) {
  Settle();
  const QString file =
      QStringLiteral("%1/%2-%3x%4.png").arg(out, name).arg(size.width()).arg(size.height());
  return Save(window.grab().toImage(), file);
}

// `window` as drawn, under a plain title bar with its caption (the screen
// has no window manager to draw one).
QImage Framed(QWidget& window) {
  constexpr int kTitle = 22;
  const QImage face = window.grab().toImage();
  QImage framed(face.width() + 2, face.height() + kTitle + 1, QImage::Format_RGB32);
  framed.fill(QColor(0x3c, 0x4a, 0x5a));
  QPainter p(&framed);
  p.drawImage(1, kTitle, face);
  p.setPen(Qt::white);
  QFont bold = window.font();
  bold.setBold(true);
  p.setFont(bold);
  p.drawText(QRect(8, 0, face.width() - 8, kTitle), Qt::AlignVCenter | Qt::AlignLeft,
             window.windowTitle());
  return framed;
}

// A fresh window of `size` with the assistant open at its left, showing the
// advice for a job not yet begun.
bool ShootAssistant(const QString& out, const QSize& size) {
  constexpr int kGap = 12;
  catalix::TForm1 window;
  window.resize(size);
  window.show();
  window.findChild<QToolButton*>(QStringLiteral("bexpert"))->click();
  Settle();
  const QImage assistant = Framed(*window.assistant());
  const QImage main = Framed(window);
  QImage both(kGap + assistant.width() + kGap + main.width() + kGap,
              kGap + std::max(assistant.height(), main.height()) + kGap, QImage::Format_RGB32);
  both.fill(QColor(0x9a, 0xa5, 0xb1));
  QPainter p(&both);
  p.drawImage(kGap, kGap, assistant);
  p.drawImage(kGap + assistant.width() + kGap, kGap, main);
  p.end();
  return Save(both, out + QStringLiteral("/assistant.png"));
}

// The top of the help document `html` in a browser of `size`.
bool ShootHelp(const QString& out, const QString& html, const QSize& size) {
  if (!QFileInfo::exists(html)) return false;
  QTextBrowser browser;
  browser.setSource(QUrl::fromLocalFile(QFileInfo(html).absoluteFilePath()));
  browser.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser.resize(size);
  browser.show();
  Settle();
  return Save(browser.grab().toImage(), out + QStringLiteral("/help.png"));
}

// The source folder chooser of `size` at the host folder `folder`.
bool ShootChooser(const QString& out, const QString& folder, const QSize& size) {
  const catalix::DriveMap drives(qEnvironmentVariable("CATALIX_DRIVES").toStdString());
  const catalix::CodePage code_page("UTF-8");
  catalix::RememberSourceFolder(folder);
  catalix::SourceDirDialog chooser(drives, code_page, folder);
  chooser.resize(size);
  chooser.show();
  QTest::qWait(300);  // the tree lists its folders on a thread of its own
  Settle();
  return Save(Framed(chooser), out + QStringLiteral("/chooser.png"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(catalix::text::ApplicationName());
  QApplication::setOrganizationName(catalix::text::ApplicationName());
  QStringList args = QApplication::arguments().mid(1);
  if (args.isEmpty()) {
    QTextStream(stderr) << "usage: catalix-screenshots OUTDIR [PROJECT.cxl] [WxH ...] "
                           "[--preview WxH] [--assistant WxH] [--help-doc FILE.html WxH]\n";
    return 64;
  }
  const QString out = args.takeFirst();
  QDir().mkpath(out);
  QString project;
  QList<QSize> sizes;
  QSize preview, assistant, help, after_run, chooser;
  QString help_doc;
  bool maximised = false;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (a == QStringLiteral("--maximised"))
      maximised = true;
    else if (a == QStringLiteral("--preview") && !args.isEmpty())
      preview = ParseSize(args.takeFirst());
    else if (a == QStringLiteral("--after-run") && !args.isEmpty())
      after_run = ParseSize(args.takeFirst());
    else if (a == QStringLiteral("--chooser") && !args.isEmpty())
      chooser = ParseSize(args.takeFirst());
    else if (a == QStringLiteral("--assistant") && !args.isEmpty())
      assistant = ParseSize(args.takeFirst());
    else if (a == QStringLiteral("--help-doc") && args.size() >= 2) {
      help_doc = args.takeFirst();
      help = ParseSize(args.takeFirst());
    } else if (ParseSize(a).isValid())
      sizes << ParseSize(a);
    else
      project = a;
  }
  if (sizes.isEmpty()) sizes << QSize(400, 270);
  if (assistant.isValid() && !ShootAssistant(out, assistant)) return 1;
  if (help.isValid() && !ShootHelp(out, help_doc, help)) return 1;

  catalix::TForm1 window;
  window.show();
  if (!project.isEmpty() && !window.LoadProjectFile(project)) return 1;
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
        if (!Shoot(window, out, page->objectName(), size)) return 1;
      }
    }
  }
  if (maximised) {
    // Maximised by the window manager when there is one; a bare X server
    // has none, and the window is given the screen's room instead.
    window.showMaximized();
    QElapsedTimer waited;
    waited.start();
    while (!window.isMaximized() && waited.elapsed() < 2000) QTest::qWait(50);
    if (!window.isMaximized()) window.setGeometry(window.screen()->availableGeometry());
    QTest::qWait(300);
    // The main page with its source and target, and the file templates.
    outer->setCurrentIndex(0);
    inner->setCurrentIndex(0);
    for (const QString name : {QStringLiteral("TabSheet2"), QStringLiteral("fileTab")}) {
      if (name == QStringLiteral("fileTab"))
        outer->setCurrentWidget(window.findChild<QWidget*>(name));
      Settle();
      if (!Save(window.grab().toImage(), QStringLiteral("%1/%2-max.png").arg(out, name))) return 1;
    }
    auto* toggle = window.findChild<QToolButton*>(QStringLiteral("previewButton"));
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("preview"));
    QSignalSpy shown(text, &QPlainTextEdit::textChanged);
    toggle->click();
    shown.wait(5000);
    Settle();
    if (!Save(window.grab().toImage(), out + QStringLiteral("/preview-max.png"))) return 1;
    toggle->click();
    window.showNormal();
    QTest::qWait(300);
  }
  if (preview.isValid()) {
    outer->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("fileTab")));
    auto* toggle = window.findChild<QToolButton*>(QStringLiteral("previewButton"));
    if (!toggle->isChecked()) toggle->click();
    window.resize(preview);
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("preview"));
    QSignalSpy shown(text, &QPlainTextEdit::textChanged);
    shown.wait(5000);
    if (!Shoot(window, out, QStringLiteral("preview"), preview)) return 1;
    toggle->click();
  }
  if (chooser.isValid() &&
      !ShootChooser(out, window.findChild<QLineEdit*>(QStringLiteral("startfrom"))->text(),
                    chooser))
    return 1;
  if (after_run.isValid()) {
    outer->setCurrentIndex(0);
    inner->setCurrentIndex(0);
    window.resize(after_run);
    QSignalSpy done(&window, &catalix::TForm1::runFinished);
    window.findChild<QToolButton*>(QStringLiteral("start"))->click();
    if (!done.wait(60000) || !done.first().at(0).toString().isEmpty()) return 1;
    if (!Shoot(window, out, QStringLiteral("run"), after_run)) return 1;
  }
  return 0;
}
