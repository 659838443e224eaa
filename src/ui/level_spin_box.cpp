/*
 * Shows either a number or a loaded text in one field: a step drops the loaded text, and
 * levelTextChanged is emitted only when the shown text differs.
 */
#include "ui/level_spin_box.h"

#include <QLineEdit>

namespace catalix {

LevelSpinBox::LevelSpinBox(QWidget* parent) : QSpinBox(parent) {
  setRange(0, 100);
  setSingleStep(1);
  setWrapping(false);
  lineEdit()->setReadOnly(true);
  connect(this, &QSpinBox::valueChanged, this, [this] {
    if (!loaded_ && !stepping_) emit levelTextChanged(Text());
  });
}

QString LevelSpinBox::Text() const { return loaded_ ? loaded_text_ : QString::number(value()); }

void LevelSpinBox::SetLoadedText(const QString& text) {
  const QString before = Text();
  loaded_ = true;
  loaded_text_ = text;
  lineEdit()->setText(text);
  if (text != before) emit levelTextChanged(text);
}

void LevelSpinBox::stepBy(int steps) {
  const QString before = Text();
  loaded_ = false;
  // Holds back the valueChanged handler, so that a step is reported at most once, after the
  // comparison with the earlier text: 100 stepped up stays 100 and emits nothing.
  stepping_ = true;
  QSpinBox::stepBy(steps);
  stepping_ = false;
  // A step that leaves the number as it was still shows the number again.
  lineEdit()->setText(QString::number(value()));
  if (Text() != before) emit levelTextChanged(Text());
}

QString LevelSpinBox::textFromValue(int value) const {
  return loaded_ ? loaded_text_ : QString::number(value);
}

}  // namespace catalix
