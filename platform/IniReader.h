// A read-only view of a settings (ini) file: "[section]" lines and
// "key=value" lines; section and key names compare without regard to case,
// blanks around them are dropped, lines starting with ";" or "#" are comments.
// A value wrapped in one pair of double quotes loses them. The text is read
// with its byte-order mark (UTF-8, UTF-16), else as UTF-8 when valid, else in
// the ANSI code page. Nothing is ever written back.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace plovit {

class IniReader {
 public:
  IniReader() = default;
  // Reads the file; false (and an empty view) when it does not exist or
  // cannot be read.
  bool Load(const QString& path);
  void LoadText(const QString& text);
  std::optional<QString> Value(const QString& section, const QString& key) const;
  bool HasSection(const QString& section) const;

 private:
  // Keys are "section\nkey" in lower case.
  QHash<QString, QString> values_;
  QHash<QString, bool> sections_;
};

}  // namespace plovit
