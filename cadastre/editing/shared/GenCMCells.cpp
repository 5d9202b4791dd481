#include "GenCMCells.h"

#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "LstInteger.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

const QStringList& CMStreetTypes() {
  static const QStringList types{
      QStringLiteral("Al."),    QStringLiteral("Bdul."), QStringLiteral("Cal."),    QStringLiteral("Careul"),
      QStringLiteral("Drumul"), QStringLiteral("Fnd."),  QStringLiteral("Fndc."),   QStringLiteral("Intr."),
      QStringLiteral("Prel."),  QStringLiteral("Psj."),  QStringLiteral("Pţa."),    QStringLiteral("Şos."),
      QStringLiteral("Splaiul"), QStringLiteral("Str."), QStringLiteral("Strd."),   QStringLiteral("Zona")};
  return types;
}

  // namespace

bool NormalizeTypedColsCM(TWorkRowStore& rows, bool adr, bool record,
                          const std::function<void(int row, const TCMCellSet& set)>& more) {
  bool changed = false;
  if (record) rows.BeginUndoStep();
  const TCMCellSet set = [&](int col, int row, const QString& v) {
    if (rows.Cell(col, row) == v) return;
    changed = true;
    if (record)
      rows.SetCellRecorded(col, row, v);
    else
      rows.SetCell(col, row, v);
  };
  // A column's cleaner is run once for each text that differs from the
  // row above (a sector's rows repeat their street and tarla many times;
  // the cleaners depend on the text alone during one pass).
  struct TCleanCol {
    int Col;
    QString (*Clean)(const QString&);
    QString In, Out;
    bool Known = false;
  };
  TCleanCol cols[] = {{wcStrada, &FormatStreetName, {}, {}}, {wcNrPostal, &CleanNrText, {}, {}},
                      {wcTarla, &CleanNrTarla, {}, {}}, {wcParcela, &CleanNrParcela, {}, {}},
                      {wcNrTitlu, &CleanNrTitlu, {}, {}}};
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    for (TCleanCol& c : cols) {
      if (!adr && (c.Col == wcStrada || c.Col == wcNrPostal)) continue;
      const QString text = rows.Cell(c.Col, r);
      if (!c.Known || text != c.In) {
        c.Out = c.Clean(text);
        c.In = text;
        c.Known = true;
      }
      if (c.Out != text) set(c.Col, r, c.Out);
    }
    if (more) more(r, set);
  }
  if (record) rows.EndUndoStep();
  return changed;
}

void CleanAddressCellsOfRow(TWorkRowStore& rows, int row) {
  const struct {
    int col;
    QString (*clean)(const QString&);
  } cleanCols[] = {{wcStrada, &FormatStreetName}, {wcNrPostal, &CleanNrText}, {wcTarla, &CleanNrTarla},
                   {wcParcela, &CleanNrParcela}};
  for (const auto& c : cleanCols) {
    const QString t = rows.Cell(c.col, row), clean = c.clean(t);
    if (clean != t) rows.SetCell(c.col, row, clean);
  }
}

QList<int32_t> AcceptedMsgNumbers(const QString& cell) {
  TIntegerList l;
  l.LoadFromCsvString(cell, u',', false, true);
  return l.Values();
}

TStringList AcceptedMsgItems(const QString& cell) {
  TStringList items;
  const QList<int32_t> nrs = AcceptedMsgNumbers(cell);
  const QString dots = QStringLiteral("...");
  for (int i = 0; i < nrs.size(); ++i) items.Add(GetWarningVUD(nrs[i], dots, dots, dots), i);
  return items;
}

QString AcceptedMsgsFromItems(const QString& cell, const TStringList& items) {
  const QList<int32_t> nrs = AcceptedMsgNumbers(cell);
  TIntegerList out;
  for (int i = 0; i < items.Count(); ++i) {
    const int pos = items.ObjectInt(i);
    if (pos >= 0 && pos < nrs.size()) out.Add(nrs[pos]);
  }
  return out.SaveToCsvString(u',', 0);
}

}  // namespace plovit::cadastre::editing
