// LevelSpinBox: the maximum nesting level, a number field with up and down
// arrows (0 to 100, no wrap-around). The number changes only through the
// arrows (and the arrow keys); a project file may put any text into it,
// which the field shows and keeps, exactly as loaded, until the next step.
#pragma once

#include <QSpinBox>

namespace catalix {

class LevelSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  explicit LevelSpinBox(QWidget* parent = nullptr);

  // The text the field holds: a loaded text until the user steps, otherwise
  // the number.
  QString Text() const;
  // Shows `text` as loaded from a project file; the number stays.
  void SetLoadedText(const QString& text);

  void stepBy(int steps) override;

 signals:
  // The text changed, by a step or by a load.
  void levelTextChanged(const QString& text);

 protected:
  QString textFromValue(int value) const override;

 private:
  bool loaded_ = false;
  bool stepping_ = false;
  QString loaded_text_;
};

}  // namespace catalix
