#include "WorkPageTexts.h"

#include "FctStr.h"
#include "CfgTabText.h"

namespace plovit::cadastre::gui {

const TOmitErrItems& OmitErrItemsCM() {
  static const TOmitErrItems t{1, 3, 4, -1, -1, -1, -1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19};
  return t;
}

const TOmitErrItems& OmitErrItemsUAT() {
  static const TOmitErrItems t{1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                               -1, -1, -1, -1, -1, -1, -1, -1, -1, 3};
  return t;
}

const TOmitErrItems& OmitErrItemsSC() {
  static const TOmitErrItems t{1, 3, 4, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25};
  return t;
}

QString SectTextToStored(const QString& plain) { return CfgTabTextToStored(plain); }

QString SectStoredToText(const QString& stored) { return CfgTabStoredToText(stored); }

QString MemoWithoutEmptyLines(const QString& text, bool keepFinalBreak) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  const bool finalBreak = t.endsWith(u'\n');
  QStringList kept;
  for (const QString& l : t.split(u'\n'))
    if (!l.isEmpty()) kept << l;
  QString r = kept.join(QStringLiteral("\r\n"));
  if (keepFinalBreak && finalBreak && !kept.isEmpty()) r += QStringLiteral("\r\n");
  return r;
}

QStringList CleanContestLines(const QStringList& lines) {
  QStringList out;
  for (const QString& raw : lines) {
    QString l;
    for (QChar c : raw)
      if (c.unicode() >= 32) l += c;
    l = TrimBlanks(l);
    if (l.isEmpty() || out.contains(l)) continue;
    out << l;
  }
  return out;
}

QString ContestLinesToStored(const QStringList& cleaned) {
  QStringList l;
  for (const QString& s : cleaned) l << TrimBlanks(CollapseSpaces(s));
  return ReplaceCtrlChars(l.join(u'\n'));
}

QStringList ContestStoredToLines(const QString& stored) {
  QString t = RestoreCtrlChars(stored);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  if (t.isEmpty()) return {};
  return t.split(u'\n');
}

QStringList StateComboItems(const QStringList& stateLines) {
  QStringList items{QString::fromUtf8("Oricare"), QString::fromUtf8("Nealocată")};
  for (const QString& s : stateLines)
    if (!s.isEmpty() && !items.contains(s)) items << s;
  return items;
}

QString NormalizeAtribNrSC(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return QStringLiteral("NR");
  t.replace(u',', u'_');
  t.replace(u';', u'_');
  return t.trimmed();
}

QString NumberTrimmed(double value, int decimals) {
  QString s = QString::number(value, 'f', decimals);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  if (s == QStringLiteral("-0")) s = QStringLiteral("0");
  return s;
}

double NcaRowHeight(double htxt, double mgTxtV) { return htxt + 2 * mgTxtV; }

QString NcaHmaxHint(const TCfgTabNCA& tab, double frameHeight, int decimals) {
  return QStringLiteral("Hmax = ") + QString::number(tab.GetTabHmax(frameHeight), 'f', decimals);
}

}  // namespace plovit::cadastre::gui
