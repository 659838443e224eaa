/*
 * Finds each captioned control by its object name and sets its caption through the setter its
 * widget type has; a null from findChild() fails the casts, so nothing is set.
 */
#include "ui/shown_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "ui/captions.h"

namespace catalix {

void ShowCaptions(QWidget& window) {
  for (const QString& name : CaptionedControls()) {
    QWidget* w = window.findChild<QWidget*>(name);
    const QString caption = CaptionOf(name);
    if (auto* g = qobject_cast<QGroupBox*>(w))
      g->setTitle(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setText(caption);
    else if (auto* l = qobject_cast<QLabel*>(w))
      l->setText(caption);
  }
}

}  // namespace catalix
