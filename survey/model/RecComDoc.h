// RecComDoc: what the receiving dialog holds without its widgets — the
// lines received from an instrument as the bytes that came (a line feed ends
// a line, every carriage return of the line is dropped), the line not yet
// ended, how they are shown, and the bytes a save writes.
//
// Nothing is converted on the way in: a saved line that was not edited is
// written back byte for byte, whatever the code page would make of it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace plovit::survey {

class TRxLineAssembler {
 public:
  // Takes received bytes; returns the lines they ended.
  QList<QByteArray> Add(const QByteArray& bytes);
  // The bytes of the line not yet ended (kept across a stop and start).
  const QByteArray& Pending() const { return FRxStr; }
  void Clear() { FRxStr.clear(); }

 private:
  QByteArray FRxStr;
};

// A received line as the text area shows it: cp1250 characters, a control
// byte as its control picture (U+2400 + byte), a byte cp1250 leaves
// undefined as the character of the same number.
QString RenderRxLine(const QByteArray& bytes);
// The bytes of a line as the text area shows it: the inverse of
// RenderRxLine (a control picture gives its control byte, a character of a
// byte cp1250 leaves undefined that byte), any other character in cp1250.
QByteArray UnrenderRxLine(const QString& shown);

class TRecComDoc {
 public:
  // Takes received bytes; returns the new lines as shown.
  QStringList Receive(const QByteArray& bytes);
  int CountLines() const { return int(FLines.size()); }
  const QList<QByteArray>& Lines() const { return FLines; }
  const TRxLineAssembler& Assembler() const { return FAsm; }
  // Forgets every line (the line not yet ended stays).
  void ClearLines();
  // The bytes of the shown lines, each followed by CR LF: a line that shows
  // as a received line did is written as the bytes received, any other as
  // UnrenderRxLine gives it.
  QByteArray SaveBytes(const QStringList& shownLines) const;

 private:
  TRxLineAssembler FAsm;
  QList<QByteArray> FLines;
  QHash<QString, QByteArray> FShownToBytes;
};

}  // namespace plovit::survey
