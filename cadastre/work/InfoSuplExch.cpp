#include "InfoSuplExch.h"

#include <QFile>
#include <QFileInfo>

#include "FisUtil.h"
#include "Parcela.h"
#include "Parcele.h"

namespace plovit::cadastre {

TVecTexts ParseTextsSaved(const QStringList& lines) {
  static const char* const keys[4] = {"VEC_NORD=", "VEC_SUD=", "VEC_EST=", "VEC_VEST="};
  TVecTexts out;
  for (const QString& line : lines)
    for (int d = 0; d < 4; ++d)
      if (line.startsWith(QLatin1String(keys[d]))) out[d] = line.mid(line.indexOf(u'=') + 1).trimmed();
  return out;
}

bool ReadTextsSavedFile(const QString& fileName, TVecTexts& out) {
  QStringList lines;
  if (!QFileInfo(fileName).isFile() || !LoadListFromFile(fileName, &lines)) return false;
  QFile f(fileName);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
  out = ParseTextsSaved(lines);
  return true;
}

bool ReadPolySavedFile(const QString& fileName, TLstParcPoint& outline) {
  TParcela* parc = nullptr;
  QString handle;
  const bool ok = LoadParcelaFromPolyFile(fileName, false, handle, parc);
  bool got = false;
  if (ok && parc && parc->CountPoint() > 0) {
    outline = parc->LstPoint();
    got = true;
  }
  delete parc;
  return got;
}

namespace {

bool IsLetterOrDigit(QChar c) { return c.isLetterOrNumber(); }

// The position right after the first occurrence of word in up (upper case)
// that is a whole word beginning a part of the line: nothing but blanks
// between it and the line's start or a separator (",", ";", "|", ".", "("),
// or -1.
int FindWord(const QString& up, const QString& word) {
  int from = 0;
  while (true) {
    const int at = up.indexOf(word, from);
    if (at < 0) return -1;
    const int end = at + int(word.size());
    int k = at - 1;
    while (k >= 0 && up.at(k).isSpace()) --k;
    const bool startOk = k < 0 || QStringLiteral(",;|.(").contains(up.at(k));
    const bool endOk = end >= up.size() || !IsLetterOrDigit(up.at(end));
    if (startOk && endOk) return end;
    from = at + 1;
  }
}

}  // namespace

bool HasVecWords(const QString& text) {
  const QString up = text.toUpper();
  for (const char* w : {"NORD", "SUD", "EST", "VEST", " N ", " S ", " E ", " V "})
    if (up.contains(QLatin1String(w))) return true;
  return false;
}

TVecTexts ParseVecPaste(const QString& text) {
  static const char* const words[4] = {"NORD", "SUD", "EST", "VEST"};
  static const char* const letters[4] = {" N ", " S ", " E ", " V "};
  TVecTexts out;
  for (const QString& line : SplitTextLines(text)) {
    if (line.trimmed().isEmpty()) continue;
    const QString up = line.toUpper();
    for (int d = 0; d < 4; ++d) {
      int start = FindWord(up, QLatin1String(words[d]));
      if (start < 0) {
        const int at = up.indexOf(QLatin1String(letters[d]));
        if (at >= 0) start = at + 3;
      }
      if (start < 0) continue;
      while (start < line.size() && !IsLetterOrDigit(line.at(start))) ++start;
      if (start >= line.size()) continue;
      QString v = line.mid(start);
      if (v.endsWith(u',') || v.endsWith(u'.') || v.endsWith(u';')) v.chop(1);
      out[d] = v.trimmed();
    }
  }
  return out;
}

QStringList SelVecImobLines(quint64 mainWnd, quint64 ownWnd, const QString& parcCadHnd) {
  QStringList l{QString::number(mainWnd), QString::number(ownWnd)};
  if (!parcCadHnd.isEmpty()) l << parcCadHnd;
  return l;
}

QStringList SelEntPolyLines(quint64 mainWnd, quint64 ownWnd, bool usePointNames) {
  return {QString::number(mainWnd), QString::number(ownWnd), usePointNames ? QStringLiteral("T") : QStringLiteral("F"),
          QStringLiteral("T")};
}

}  // namespace plovit::cadastre
