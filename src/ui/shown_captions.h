// Puts the captions of the language shown onto the controls of a window,
// found by their names: a group box's title, a button's or a label's text.
#pragma once

class QWidget;

namespace catalix {

// Every captioned control of `window` shows its caption in the language
// shown; a name without such a control in `window` is passed over.
void ShowCaptions(QWidget& window);

}  // namespace catalix
