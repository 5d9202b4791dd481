// ReplTxt: the pairs read from and written to the exchange file.
#include "ReplTxt.h"

#include "ConvVal.h"
#include "UtilStream.h"

#include <QRegularExpression>
#include <QStringList>

namespace plovit::survey {

int ReplEditLimit(const TReplRow& row) { return std::max<int>(kReplTypedMaxLen, int(row.newText.size())); }

QList<TReplRow> ReadReplPairs(const QByteArray& bytes) {
  TEncodingType enc = etANSI;
  QString text = DecodeFileBytes(bytes, enc);
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // The line break of the last line ends it; it opens no line of its own.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QList<TReplRow> rows;
  for (int i = 0; i + 1 < lines.size(); i += 2) rows.append({lines[i], lines[i + 1], lines[i + 1]});
  return rows;
}

bool HasReplacements(const QList<TReplRow>& rows) {
  for (const TReplRow& r : rows)
    if (!r.oldText.isEmpty() && r.Changed()) return true;
  return false;
}

int AddReplAffix(QList<TReplRow>& rows, const QString& affix, bool prefix) {
  if (affix.isEmpty()) return 0;
  int left = 0;
  for (TReplRow& r : rows) {
    if (r.newText.isEmpty()) continue;
    if (r.newText.size() + affix.size() > kReplTextMaxLen) {
      ++left;
      continue;
    }
    r.newText = prefix ? affix + r.newText : r.newText + affix;
  }
  return left;
}

QString ReplUnmappableChars(const QList<TReplRow>& rows) {
  QString out;
  for (const TReplRow& r : rows) {
    if (!r.Changed()) continue;
    const QString t = CommaToCedilla(r.newText);
    const QString back = DecodeCodePage(EncodeCodePage(t, kCodePageAnsi), kCodePageAnsi);
    for (int i = 0; i < t.size(); ++i)
      if (back.at(i) != t.at(i) && !out.contains(t.at(i))) out += t.at(i);
  }
  return out;
}

QByteArray ReplAnswerBytes(const QList<TReplRow>& rows) {
  QString text;
  for (const TReplRow& r : rows)
    if (r.Changed()) text += r.id + QStringLiteral("\r\n") + r.newText + QStringLiteral("\r\n");
  return EncodeCodePage(CommaToCedilla(text), kCodePageAnsi);
}

TSaveResult SaveReplAnswer(const QString& fileName, const QList<TReplRow>& rows) {
  return SaveFileSafely(fileName, ReplAnswerBytes(rows));
}

}  // namespace plovit::survey
