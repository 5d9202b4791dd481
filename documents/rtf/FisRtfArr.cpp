// The table-text report: point, two coordinates and distance per row, one
// table per block, appended to the same RTF document run after run.
#include "FisRtf.h"

#include "VarMSO.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "MsgSink.h"

#include <QFileInfo>

namespace plovit::documents {

namespace {

QString LineAt(const QStringList& lines, int i) { return i >= 0 && i < lines.size() ? lines[i] : QString(); }

void Split4(const QString& line, QStringList& f) {
  QString a, b, c, d;
  SplitFields4(line, u';', a, b, c, d);
  f = {a, b, c, d};
}

// Loads an existing report; while it is held by another program the user is
// asked to close it. False when the user gives up.
bool LoadExisting(TRtfWriter& w, const QString& rtfFile) {
  if (!QFileInfo::exists(rtfFile)) return true;
  for (;;) {
    if (!IsFileHeld(rtfFile) && w.LoadFromFile(rtfFile)) return true;
    if (MsgSink().ShowConfirmMsg(FillDots(TxtInUse[1], {rtfFile}), true, false, false, false) != mrYes)
      return false;
  }
}

// The table texts come from the CAD side as plain text: a brace or a
// backslash in a point name or a title is text, not RTF.
void EscapeCells(QStringList& cells) {
  for (QString& c : cells) c = EscapeRtfText(c);
}

}  // namespace

void WriteTableRtfFromText(const QString& textFile, const QString& rtfFile, bool emptyTextFile,
                           const QString& author, const QString& company) {
  if (!QFileInfo::exists(textFile) || IsFileInUse(textFile, faReadWriteExcl, false)) return;
  const documents::TReportSettings& s = documents::ReportSettings();
  TRtfWriter w;
  // A report that cannot be read is not written over: its earlier blocks
  // would be lost, and so are the new ones kept in the input.
  if (!LoadExisting(w, rtfFile)) return;
  if (!w.IsEmpty()) {
    w.DeleteLastParantAcolada();
  } else {
    w.AddAntet(QStringLiteral("1033"));
    w.AddFormatPage();
    w.AddPropDoc(QString(), EscapeRtfText(author), EscapeRtfText(author), EscapeRtfText(company));
  }

  QStringList lines;
  LoadListFromFile(textFile, &lines);

  TExtendedArray widths{24, 30, 30, 22};
  ScaleExtArray(widths, s.ScWtabMSO / 100);
  const double sp = documents::GetRapZoomCoef();
  const double total = SumExtArray(widths);
  double indent = 0;
  switch (int(s.AlignTabMSO)) {
    case talLeft: indent = s.MgAlignLeftMSO + 1.5; break;
    case talRight: indent = w.GetRemainsLeftMg_mm(total, talRight) + 3; break;
    case talCenter: indent = w.GetRemainsLeftMg_mm(total, talCenter) + 1.5; break;
  }
  const TAlignArray dataAligns{talCenter, talRight, talRight, talRight};
  const QString end = QStringLiteral("END");

  int i = 0;
  const int n = int(lines.size());
  while (i < n) {
    int j = 0;
    bool tableOpen = false;
    while (i < n && lines[i] != end) {
      if (j == 0) {
        w.AddLineText(indent, kRtfTwoPointsMm, kRtfTwoPointsMm, talLeft, EscapeRtfText(lines[i]), false);
        ++i;
        if (s.WriteHeaderTabMSO) {
          QStringList a, b, c;
          Split4(LineAt(lines, i), a);
          Split4(LineAt(lines, i + 1), b);
          Split4(LineAt(lines, i + 2), c);
          EscapeCells(a), EscapeCells(b), EscapeCells(c);
          i += 3;
          w.AddCapTabel(sp, sp, 4, false, s.FillHeaderTabMSO, widths, {talCenter}, tvaCenter, tvaTop,
                        {a[0], QString(), QString(), a[2]}, b, {QString(), c[1], c[2], c[3]}, true,
                        a[1], 1, 2);
          tableOpen = true;
        }
        if (i >= n || lines[i] == end) break;
      }
      QStringList r;
      Split4(lines[i], r);
      const qsizetype arc = r[3].indexOf(QChar(0x010F));
      if (arc >= 0) r[3].replace(arc, 1, QChar(0x2312));
      EscapeCells(r);
      if (LineAt(lines, i + 1) == end) {
        w.AddRowTabelSupPerim(sp, sp, widths[0] + widths[1], widths[2] + widths[3], tvaTop, r[0],
                              r[1]);
        w.AddFinalTabel(false);
        tableOpen = false;
      } else if (!s.WriteHeaderTabMSO && j == 0) {
        w.AddCapTabelRow0(sp, sp, 4, widths, dataAligns, tvaTop, r);
        tableOpen = true;
      } else {
        w.AddRowTabel(false, sp, sp, dataAligns, r);
      }
      ++j;
      ++i;
    }
    // A block cut short by the end of the file: its table is closed as it stands.
    if (tableOpen) w.AddFinalTabel(false);
    if (i < n) {
      w.AddLineText(indent, kRtfTwoPointsMm, kRtfTwoPointsMm, talLeft, QString(), false);
      w.AddLineText(indent, kRtfTwoPointsMm, kRtfTwoPointsMm, talLeft, QString(), false);
      ++i;
    }
  }
  w.AddFinalPage();

  bool saved = lines.isEmpty();
  if (!lines.isEmpty() && CheckFileWritable(rtfFile, 1, false)) saved = w.SaveToFile(rtfFile);
  if (emptyTextFile && saved) CreateEmptyFile(textFile);
}

}  // namespace plovit::documents
