#include "GenCMFind.h"

#include <algorithm>

#include "GenCMRows.h"
#include "GenCMSync.h"
#include "WorkRowStore.h"

#include <QList>

#include "ConvVal.h"

namespace plovit::cadastre::editing {
namespace {

// One folded code unit per code unit of the text, so positions carry over.
QString FoldForFind(const QString& text, bool asciiFold, bool matchCase) {
  QString s = text;
  if (asciiFold) {
    const QByteArray a = UnicodeToAscii(text);
    if (a.size() == text.size())
      for (int i = 0; i < s.size(); ++i) s[i] = QChar(uchar(a[i]));
  }
  if (!matchCase)
    for (QChar& c : s) c = c.toUpper();
  return s;
}

}  // namespace

QString CMMarkFoundText(const QString& text, const QString& sub, bool asciiFold, bool matchCase) {
  if (sub.isEmpty()) return text;
  const QString t = FoldForFind(text, asciiFold, matchCase), s = FoldForFind(sub, asciiFold, matchCase);
  QList<int> at;
  for (int p = t.indexOf(s); p >= 0; p = t.indexOf(s, p + s.size())) at << p;
  QString out = text;
  for (int i = at.size() - 1; i >= 0; --i) {
    out.insert(at[i] + s.size(), QStringLiteral("</b>"));
    out.insert(at[i], QStringLiteral("<b>"));
  }
  return out;
}

int ReplaceAllCM(TWorkRowStore& rows, const QString& sub, const QString& with, bool matchCase, int left, int top,
                 int right, int bottom) {
  if (sub.isEmpty()) return 0;
  left = std::max(left, rows.FixedCols());
  top = std::max(top, rows.FixedRows());
  right = std::min(right, rows.ColCount() - 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (!rows.ColEditable(c)) continue;
      QString t = rows.Cell(c, r);
      const int k = int(t.count(sub, cs));
      if (k == 0) continue;
      t.replace(sub, with, cs);
      rows.SetCellRecorded(c, r, t);
      n += k;
    }
  if (n > 0) UpdateDescInRectCM(rows, left, top, right, bottom);
  return n;
}

TCMReport CMFindReport(const QString& sub, const QList<TCMFindHit>& hits, bool asciiFold, bool matchCase) {
  TCMReport r;
  CMReportAdd(r, QStringLiteral("CAUTĂ TEXT"), false, true);
  CMReportAdd(r, QStringLiteral("     Textul căutat: ") + CMQuoted(sub));
  r.last().marked = QStringLiteral("     Textul căutat: „<b>") + sub + QStringLiteral("</b>”");
  CMReportAdd(r, QString());
  for (const TCMFindHit& h : hits) {
    CMReportAdd(r, QStringLiteral(" Rândul: %1, Coloana: %2").arg(h.row).arg(h.col), false, false, h.col, h.row);
    if (h.text.isEmpty()) continue;
    CMReportAdd(r, h.text, true, false, h.col, h.row);
    r.last().marked = CMMarkFoundText(h.text, sub, asciiFold, matchCase);
  }
  CMReportAdd(r, QString(60, u'_'));
  CMReportAdd(r, QStringLiteral("Număr texte găsite: %1").arg(hits.size()));
  CMReportAdd(r, QString());
  return r;
}

}  // namespace plovit::cadastre::editing
