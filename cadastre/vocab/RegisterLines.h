// The reading of the register files (SIRUTA, postal codes, cadastre offices)
// as lines of text.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre {

// Reads a register file as lines: the byte-order mark picks UTF-16 or UTF-8,
// a file without one is Windows-1250. False for a missing or unreadable file.
bool LoadRegisterLines(const QString& fileName, QStringList& lines);

}  // namespace plovit::cadastre
