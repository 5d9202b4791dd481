#include "GenSCRows.h"

#include <QFileInfo>

#include "CodesVUD.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenSCRules.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kChCsvRows = u',';
constexpr uint8_t kOperTypeCadGen = 14;  // "CG"

bool DataRow(const TWorkRowStore& rows, int row) { return row >= rows.FixedRows() && row < rows.RowCount(); }

// ASCII letters in capitals, the rest as it is.
QString UpperAscii(const QString& s) {
  QString t = s;
  for (QChar& c : t)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return t;
}
QString UpperLocale(const QString& s) { return SCFoldCommaBelow(s).toUpper(); }

QStringList TitleNumbers(const QString& cell) {
  TStringList l;
  SplitListToStrings(cell, &l, true);
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.Strings(i);
  return out;
}

}  // namespace

bool RowHasParcela(const TWorkRowStore& rows, int row) { return DataRow(rows, row) && rows.Outline(row) != nullptr; }

std::unique_ptr<TImobil> SectorPropertyOfRow(const TWorkRowStore& rows, int row) {
  const QString text = DataRow(rows, row) ? rows.Cell(wcImobil, row) : QString();
  if (text.isEmpty()) return nullptr;
  if (GetOperTypeFromCode(text.section(kChCsvRows, 0, 0).trimmed()) == kOperTypeCadGen) return nullptr;
  TImobile list;
  if (!rows.ReadPropertyList(row, list) || list.Count() == 0) return nullptr;
  TImobil* first = list.GetImobil(0);
  if (!first) return nullptr;
  first->FImobilType = kImobCadGen;
  return std::unique_ptr<TImobil>(list.SetImobil(0, nullptr));
}

QString GetDescImobSC(const TWorkRowStore& rows, int row, bool convert) {
  const QString text = DataRow(rows, row) ? rows.Cell(wcImobil, row) : QString();
  if (!convert || text.isEmpty()) return text;
  const auto one = SectorPropertyOfRow(rows, row);
  return one ? one->SaveToCsvString(kChCsvRows) : text;
}

QString GetScanFileFisaDate(const TWorkRowStore& rows, int row) {
  const QString text = DataRow(rows, row) ? rows.Cell(wcImobil, row) : QString();
  if (text.isEmpty()) return {};
  TImobil p;
  return rows.ReadProperty(row, p) ? p.FScanFileFisaDate : QString();
}

bool GetRowLstCadHnd(const TWorkRowStore& rows, int row, QStringList& handles) {
  const QString text = DataRow(rows, row) ? rows.Cell(wcImobil, row) : QString();
  TImobil p;
  if (text.isEmpty() || !rows.ReadProperty(row, p)) return false;
  TStringList l;
  const bool r = p.GetLstCadHnd(&l);
  for (int i = 0; i < l.Count(); ++i) handles << l.Strings(i);
  return r;
}

void FindTitleScanFile(const TWorkRowStore& rows, int row, const QString& folder1, const QString& folder2,
                       QString& file, QString& error) {
  file.clear();
  error.clear();
  if (!DataRow(rows, row)) return;
  const QStringList titles = TitleNumbers(rows.Cell(wcNrTitlu, row));
  if (titles.isEmpty()) return;
  const TWorkRecord& rec = rows.Record(row);
  const TDeedList& deeds = rec.Deeds;
  if (!rec.Unread[TWorkRecord::rpDeeds] && deeds.Count() > 0) {
    for (int i = 0; i < deeds.Count(); ++i) {
      const TDeed d = deeds.GetDeed(i);
      if (!titles.contains(d.Number) || d.ScanFile.isEmpty()) continue;
      const QString f = ExpandModelFileName(d.ScanFile);
      if (QFileInfo(f).isFile()) {
        file = f;
        return;
      }
    }
  }
  for (const QString& t : titles) {
    QString mask, folder;
    const QString f = FindPdfByIdInFolders(folder1, folder2, t, mask, folder);
    if (!f.isEmpty()) {
      file = f;
      error.clear();
      return;
    }
    error = GetMsgVUD(276, mask, folder);
  }
}

void FillLstIdentNr(const TWorkRowStore& rows, QStringList& ie, QStringList& cad) {
  ie = {QString()};
  cad = {QString()};
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    TImobil p;
    const bool ok = !rows.Cell(wcImobil, r).isEmpty() && rows.ReadProperty(r, p);
    ie << (ok ? UpperAscii(p.FNrIE) : QString());
    cad << (ok ? UpperAscii(p.FNrCad) : QString());
  }
}

int FindRowIdentImob(const TWorkRowStore& rows, const TSCFindCriteria& crit, const QString& idTeren, QString nrIE,
                     QString nrCad, QString street, QString nrPost, QString tarla, QString parcel,
                     const QStringList& ie, const QStringList& cad) {
  nrIE = UpperAscii(nrIE);
  nrCad = UpperAscii(nrCad);
  street = UpperLocale(street);
  nrPost = UpperLocale(nrPost);
  tarla = UpperAscii(CleanNrTarla(tarla));
  parcel = UpperAscii(CleanNrParcela(parcel));
  const auto use = [&](bool flag) { return !crit.Active || flag; };
  const int first = rows.FixedRows(), last = rows.RowCount();
  const auto entry = [](const QStringList& l, int r) { return r < l.size() ? l[r] : QString(); };
  if (use(crit.CritIdTeren) && !idTeren.isEmpty() && idTeren != QStringLiteral("0"))
    for (int r = first; r < last; ++r)
      if (rows.Cell(wcIdTeren, r) == idTeren) return r;
  if (use(crit.CritNrIE) && !nrIE.isEmpty())
    for (int r = first; r < last; ++r)
      if (entry(ie, r) == nrIE) return r;
  if (use(crit.CritNrCad) && !nrCad.isEmpty())
    for (int r = first; r < last; ++r)
      if (entry(cad, r) == nrCad) return r;
  const bool byAddr = use(crit.CritStrNrPost) && !street.isEmpty() && !nrPost.isEmpty();
  const bool byTarla = use(crit.CritTarlaParc) && !tarla.isEmpty() && !parcel.isEmpty();
  if (byAddr || byTarla)
    for (int r = first; r < last; ++r) {
      if (!entry(ie, r).isEmpty() || !entry(cad, r).isEmpty()) continue;
      if (byAddr && UpperLocale(rows.Cell(wcStrada, r)) == street && UpperLocale(rows.Cell(wcNrPostal, r)) == nrPost)
        return r;
      if (byTarla && UpperAscii(rows.Cell(wcTarla, r)) == tarla && UpperAscii(rows.Cell(wcParcela, r)) == parcel)
        return r;
    }
  return -1;
}

int FindRowByIdTeren(const TWorkRowStore& rows, const QString& idTeren) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (rows.Cell(wcIdTeren, r) == idTeren) return r;
  return -1;
}

bool TSCPrevDocItems::Update(const TWorkRowStore& rows, int row) {
  if (row == FLastRowPrev) return false;
  const bool data = DataRow(rows, row);
  FisaImob = data && !rows.RowIsEmpty(row);
  FisaImobSemn = data && !GetScanFileFisaDate(rows, row).isEmpty();
  PagRegistru = FisaImob;
  Titlu = data && !rows.Cell(wcNrTitlu, row).trimmed().isEmpty();
  DrawToGE = data && !rows.Cell(wcImobil, row).isEmpty();
  FLastRowPrev = row;
  return true;
}

TSCMenuState SCGridMenuState(const TSCMenuInput& in) {
  TSCMenuState s;
  s.RenumCadImob = !in.tableEmpty;
  s.RenumSelRub = in.canRenumSel;
  s.DelSelEntFromDwg = in.canDelSelEnt;
  s.UpdateDescImob = s.UpdateFromDescImob = !in.descLocked;
  s.RenumPoints = in.workWithPts;
  s.DelTypeImob = !in.tableEmpty;
  s.Replace = in.editing;
  s.CutGrid = in.enabledToCut;
  s.CopyGrid = in.enabledToCopy;
  s.PasteGrid = in.enabledToPaste;
  s.DeleteGrid = in.enabledToDelete;
  s.SelectallGrid = true;
  return s;
}

bool CanRenumSelCellsSC(int left, int top, int bottom, bool colLocked, bool colEnabled) {
  return bottom > top && left != wcHandle && !colLocked && colEnabled && SCColumn(left).Edit != ceButton &&
         SCColumn(left).Edit != ceNone;
}

bool CanDelSelEntSC(const TWorkRowStore& rows, int left, int right, int top, int bottom) {
  if (left != wcHandle || right != wcHandle) return false;
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < rows.RowCount(); ++r)
    if (!rows.Cell(wcHandle, r).isEmpty()) return true;
  return false;
}

}  // namespace plovit::cadastre::editing
