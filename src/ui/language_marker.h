// LanguageMarker: the file "eng.ini" whose presence chooses the English
// captions. It lies in the executable's folder; where that folder cannot be
// written (an installed program), it lies in the user's configuration folder.
#pragma once

#include <QString>

namespace catalix {

class LanguageMarker {
 public:
  // `exe_dir` is the executable's folder; `config_dir` the user's
  // configuration folder of the program (QStandardPaths by default).
  explicit LanguageMarker(const QString& exe_dir, const QString& config_dir = QString());

  // True when a marker can be opened for reading and writing in one of the
  // two places (a marker that cannot counts as absent).
  bool Present() const;
  // Creates the marker empty (an existing one is emptied). Returns false with
  // `error` set to the I/O error text when it cannot.
  bool Create(QString& error) const;
  // Deletes the marker. Returns false with `error` set to the I/O error text
  // when it cannot (missing, or in a folder that cannot be written).
  bool Remove(QString& error) const;
};

}  // namespace catalix
