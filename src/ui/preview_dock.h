// PreviewDock: the live preview below the pages, or beside them on a wide
// window (maximised on a desktop screen), where it gets the whole height. The
// eye button shows and hides it (remembered from one start to the next);
// shown on a small window, it makes the window taller. The pages keep their
// minimum size, the preview the size the user drags it to while there is
// room, possibly none; until the user drags it, a share of the room (a third
// below the pages, at least 200 pixels; half beside them). Every change of
// the job reaches the preview once the changes of the moment are done, as one
// read of the controls.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "settings/job_settings.h"
#include "ui/preview_pane.h"

class QMainWindow;
class QSplitter;
class QToolButton;

namespace catalix {

class PreviewDock : public QObject {
  Q_OBJECT

 public:
  // The job as the controls hold it.
  using JobSource = std::function<TJobSettings()>;

  // Puts `pane` into `panes` below `pages` (the splitter's first widget),
  // shown as `button` was left; `window` is the window that grows.
  // `pane` is owned by the splitter; the dock deletes it with itself when
  // the splitter has not done so before.
  PreviewDock(QMainWindow& window, QSplitter& panes, QWidget& pages, QToolButton& button,
              PreviewPane* pane, JobSource job);
  // Ends the preview thread first: what the pane reads may go after the dock.
  ~PreviewDock() override;

  PreviewPane& pane() { return *pane_; }

  // The eye button was pressed: shows or hides the preview.
  void Toggle();
  // Previews the job as it stands once the changes of the moment are done.
  void Schedule();

 protected:
  // Fits the preview to the window's height whenever the panes resize.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts the preview beside the pages on a wide window, below them on
  // another, and splits the room: the pages their minimum at least, the
  // preview the size the user gave it while there is room.
  void Fit();
  // The preview's size along the splitter when there is room for it.
  int Wanted(int total) const;

  QMainWindow& window_;
  QSplitter& panes_;
  QWidget& pages_;
  QToolButton& button_;
  QPointer<PreviewPane> pane_;  // gone first when the splitter dies first
  JobSource job_;
  bool scheduled_ = false;
  // The preview's size as the user dragged it below and beside the pages
  // (0 until then).
  int dragged_below_ = 0;
  int dragged_beside_ = 0;
};

}  // namespace catalix
