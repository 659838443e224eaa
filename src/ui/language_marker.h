// LanguageMarker: the file "eng.ini" whose presence chooses the English
// captions. It lies in the executable's folder; where that folder cannot be
// written (an installed program), it lies in the user's configuration folder.
//
// How the two places combine:
// - Present: the marker counts when it is present in either place.
// - Create: in the executable's folder when the program may create files
//   there, else in the configuration folder (made with its parents).
// - Remove: from every place that has one; it fails when neither has one
//   ("File not found") or when one could not be removed (that error).
// Error texts are the engine's I/O error texts ("File not found", "File
// access denied", ...), without the period the error report adds.
#pragma once

#include <QString>

namespace catalix {

class LanguageMarker {
 public:
  // `exe_dir` is the executable's folder; `config_dir` the user's
  // configuration folder of the program (QStandardPaths' AppConfigLocation
  // when empty).
  explicit LanguageMarker(const QString& exe_dir, const QString& config_dir = QString());

  // True when a marker can be opened for reading and writing in one of the
  // two places (a marker that cannot counts as absent: read-only, a
  // directory, locked away).
  bool Present() const;
  // Creates the marker empty (an existing one is emptied). Returns false with
  // `error` set to the I/O error text when it cannot.
  bool Create(QString& error) const;
  // Deletes the marker. Returns false with `error` set to the I/O error text
  // when it cannot (missing, or in a folder that cannot be written).
  bool Remove(QString& error) const;

  // The marker's path in the executable's folder and in the configuration
  // folder.
  QString ExePath() const;
  QString ConfigPath() const;

 private:
  QString exe_dir_;
  QString config_dir_;
};

}  // namespace catalix
