#include "GenCMCells.h"

#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMEditor.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "TextNormVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

const QStringList& CMStreetTypes() {
  static const QStringList types{
      QStringLiteral("Al."),    QStringLiteral("Bdul."), QStringLiteral("Cal."),    QStringLiteral("Careul"),
      QStringLiteral("Drumul"), QStringLiteral("Fnd."),  QStringLiteral("Fndc."),   QStringLiteral("Intr."),
      QStringLiteral("Prel."),  QStringLiteral("Psj."),  QStringLiteral("Pţa."),    QStringLiteral("Şos."),
      QStringLiteral("Splaiul"), QStringLiteral("Str."), QStringLiteral("Strd."),   QStringLiteral("Zona")};
  return types;
}

namespace {

void WarnStreet(const QString& text, bool& showNotIdStrada) {
  if (text.isEmpty()) return;
  const QString first = text.section(QLatin1Char(' '), 0, 0);
  if (CMStreetTypes().contains(first)) {
    if (text.size() <= first.size() + 1) ShowMsgVUD(88);
    return;
  }
  if (!showNotIdStrada) return;
  bool checked = false;
  const int r = MsgSink().ShowMsgCont(false, true, GetAttentionVUD(905, CMStreetTypes().join(QLatin1Char('\t'))),
                                      false, checked);
  if (checked && (r == mrOk || r == mrYes)) showNotIdStrada = false;
}

}  // namespace

TCMCellExit CellExitEditCM(TCMEditor& editor, int col, int row, bool changed, const QString& text, bool iniCellEmpty,
                           bool& showNotIdStrada) {
  TWorkRowStore& rows = editor.Rows();
  TCMCellExit out{text};
  if (!editor.IsDataRow(row) || col < rows.FixedCols() || col >= rows.ColCount()) return out;
  bool modified = changed;
  bool updateDesc = false, setAllTarla = false, setAllTP = false;
  switch (col) {
    case wcIdTeren: out.Text = text.trimmed(); break;
    case wcSupMas:
      if (const TParcela* o = rows.Outline(row)) {
        const QString area = RealToStrGen(o->Area());
        if (text != area) out.Text = area, out.Beep = true, modified = true;
      }
      break;
    case wcSupActe: updateDesc = true; break;
    case wcStrada: out.Text = FormatStreetName(text); updateDesc = true; break;
    case wcNrPostal: out.Text = CleanNrText(text); updateDesc = true; break;
    case wcTarla:
      out.Text = CleanNrTarla(text);
      updateDesc = true;
      setAllTarla = iniCellEmpty && !out.Text.isEmpty() && !out.Text.contains(QLatin1Char(';'));
      break;
    case wcParcela: out.Text = CleanNrParcela(text); updateDesc = true; break;
    case wcNrTitlu:
      out.Text = CleanNrTitlu(text);
      updateDesc = true;
      setAllTP = iniCellEmpty && !out.Text.isEmpty() && !out.Text.contains(QLatin1Char(';'));
      break;
    default: break;
  }
  if (out.Text != text) modified = true;
  {
    TCMUndoStep step(rows);
    rows.SetCellRecorded(col, row, out.Text);
    if (updateDesc) UpdateDescFromRowCM(rows, row, setAllTarla, setAllTP);
  }
  out.Text = rows.Cell(col, row);
  if (modified) editor.SetModified(true);
  if (col == wcStrada) WarnStreet(out.Text, showNotIdStrada);
  return out;
}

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
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (adr) {
      set(wcStrada, r, FormatStreetName(rows.Cell(wcStrada, r)));
      set(wcNrPostal, r, CleanNrText(rows.Cell(wcNrPostal, r)));
    }
    set(wcTarla, r, CleanNrTarla(rows.Cell(wcTarla, r)));
    set(wcParcela, r, CleanNrParcela(rows.Cell(wcParcela, r)));
    set(wcNrTitlu, r, CleanNrTitlu(rows.Cell(wcNrTitlu, r)));
    if (more) more(r, set);
  }
  if (record) rows.EndUndoStep();
  return changed;
}

}  // namespace plovit::cadastre::gui
