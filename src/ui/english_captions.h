// Puts the English captions of EnglishCaptions() onto the controls of a
// window, found by their names: a group box's title, a button's or a
// label's text.
#pragma once

class QWidget;

namespace catalix {

// Every control of `window` that the English set names shows its English
// caption; a name listed that is no captioned control is passed over.
void ShowEnglishCaptions(QWidget& window);

}  // namespace catalix
