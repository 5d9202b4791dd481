// The program's ANSI code page (Windows-1250) for the file routines.
#pragma once

#include <QByteArray>
#include <QString>

namespace plovit {
// Bytes of the ANSI code page to text.
QString AnsiDecode(const QByteArray& bytes);
// Text to the ANSI code page; characters without a code become "?" and
// clear lossless.
QByteArray AnsiEncode(const QString& text, bool* lossless);
}  // namespace plovit
