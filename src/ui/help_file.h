// Where the help lies: `cxhelp.html` beside the executable in the build, in
// the data folder (`share/catalix`) once installed.
#pragma once

#include <QString>

namespace catalix {

// The help file for the executable folder `exe_dir`: beside it, else in
// `../share/catalix` below it, else in the desktop's data folders. When none
// exists, the file beside the executable, to be named as missing.
QString HelpFile(const QString& exe_dir);

}  // namespace catalix
