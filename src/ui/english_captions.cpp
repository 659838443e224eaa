/*
 * Looks up each listed name in the window and lets the class of the widget found choose the
 * setter; a missing widget fails all three casts and is skipped.
 */
#include "ui/english_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "ui/captions.h"

namespace catalix {

void ShowEnglishCaptions(QWidget& window) {
  for (const ControlCaption& c : EnglishCaptions()) {
    QWidget* w = window.findChild<QWidget*>(c.name);
    if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(c.english);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(c.english);
    else if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(c.english);
  }
}

}  // namespace catalix
