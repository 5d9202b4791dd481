#include "CheckGridCM.h"

#include <QCoreApplication>

#include "CheckGridCP.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "Imobile.h"
#include "LstInteger.h"
#include "MsgVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::cm {

QString PrincNodeCaption(TPrincNodeType group) {
  switch (group) {
    case pntImob: return QStringLiteral("VERIFICARE IMOBILE:");
    case pntPers: return QStringLiteral("VERIFICARE TITULARI / PERSOANE:");
    case pntActe: return QStringLiteral("VERIFICARE ACTE:");
    case pntInfoSupl: return QStringLiteral("VERIFICARE INFORMAŢII SUPLIMENTARE:");
    case pntDateExist: return QStringLiteral("VERIFICARE EXISTENŢĂ DATE:");
    case pntDateDuble: return QStringLiteral("VERIFICARE DATE DUBLATE:");
    case pntVerifGeom: return QStringLiteral("VERIFICARE GEOMETRIE PARCELE:");
    default: return QString();
  }
}

TRowIdentity RowIdentity(const TWorkRowStore& table, int row) {
  if (row < table.FixedRows() || row >= table.RowCount()) return {};
  return {table.Cell(colNrLucr, row), table.Cell(colIdEnt, row)};
}

int FindRowByIdentity(const TWorkRowStore& table, const TRowIdentity& id, int expectedRow) {
  if (id.IsEmpty()) return -1;
  if (RowIdentity(table, expectedRow) == id) return expectedRow;
  for (int r = table.FixedRows(); r < table.RowCount(); ++r)
    if (RowIdentity(table, r) == id) return r;
  return -1;
}

// The snapshot is a plain memory table: its own reader, called directly.
QString TTableCopy::Cell(int col, int row) const { return Rows ? Rows->TMemRowStore::Cell(col, row) : QString(); }

void TTableCopy::ReadRecord(int row, std::initializer_list<TWorkRecord::TPart> parts, TWorkRecord& rec) const {
  rec.HasRegistrations = ColCount >= kSectorColCount;
  if (!Rows) return;
  for (TWorkRecord::TPart p : parts) Rows->ReadRecordParts(row, {int(p)}, rec);
}

bool TTableCopy::RowIsEmpty(int row) const {
  if (!Rows || row < 0 || row >= Rows->RowCount()) return true;
  if (row < int(HasOutline.size()) && HasOutline[size_t(row)]) return false;
  for (int c = 1; c < Rows->ColCount(); ++c)
    if (!Rows->TMemRowStore::Cell(c, row).isEmpty()) return false;
  return true;
}

bool TTableCopy::ColIsEmpty(int col) const {
  for (int r = FixedRows; r < RowCount; ++r)
    if (!Cell(col, r).isEmpty()) return false;
  return true;
}

QString TTableCopy::Caption(int col) const {
  return col >= 0 && col < int(Captions.size()) ? Captions[size_t(col)] : QString();
}

TTableCopy CopyTable(const TWorkRowStore& table) {
  TTableCopy t;
  t.RowCount = table.RowCount();
  t.ColCount = table.ColCount();
  t.FixedRows = table.FixedRows();
  t.Rows = std::make_unique<TMemRowStore>();
  t.Rows->CopyCellsFrom(table);
  t.HasOutline.assign(size_t(std::max(0, t.RowCount)), false);
  for (int r = t.FixedRows; r < t.RowCount; ++r) t.HasOutline[size_t(r)] = table.Outline(r) != nullptr;
  t.Captions.assign(size_t(std::max(0, t.ColCount)), QString());
  if (t.RowCount > 0)
    for (int c = 0; c < t.ColCount; ++c) t.Captions[size_t(c)] = table.Cell(c, 0);
  t.StreetColsEnabled = table.ColEditable(colStrada) && table.ColEditable(colNrPostal);
  return t;
}

TCheckGridCM::TCheckGridCM(TCheckMsgView* view, QObject* parent) : TCheckEngine(pntGroupCount, view, parent) {}

TCheckGridCM::~TCheckGridCM() { Destroy(); }

void TCheckGridCM::Destroy() {
  // The workers end before the copy they read is freed.
  Stop();
  GenList().OnAllComplete = nullptr;
  GeomList().OnAllComplete = nullptr;
  WaitForWorkers();
  FTable = TTableCopy{};
  FLstNrIE.clear();
  FLstNrCF.clear();
  FLstNrCad.clear();
  FLstPoly.clear();
  FLstParc.clear();
  FLstDestTeren.clear();
  FLstCategFol.clear();
  FLstMsgWarn.clear();
  FHasMsgWarn.clear();
}

void TCheckGridCM::SetValues(int32_t siruta, int32_t sirsup, uint8_t destTerenType) {
  FSiruta = siruta;
  FSirsup = sirsup;
  FDestTerenType = destTerenType;
}

QString TCheckGridCM::GroupCaption(int group) const { return PrincNodeCaption(TPrincNodeType(group)); }

QString TCheckGridCM::MsgText(const TMsgItemBase& base, const QString& v1, const QString& v2,
                              const QString& v3) const {
  const auto& item = static_cast<const TMsgItem&>(base);
  QString text;
  if (item.AcceptedError)
    text = GetMsgVUD(item.MsgNumber, v1, v2, v3, true, true);
  else
    text = TCheckEngine::MsgText(base, v1, v2, v3);
  if (item.Row >= FTable.FixedRows) text.prepend(QStringLiteral("Rândul (") + QString::number(item.Row) + QStringLiteral("): "));
  return text;
}

int TCheckGridCM::CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const {
  const auto& x = static_cast<const TMsgItem&>(a);
  const auto& y = static_cast<const TMsgItem&>(b);
  const int kx[] = {x.Row, x.Col, x.RowNext, x.ColNext, x.IdChkSum};
  const int ky[] = {y.Row, y.Col, y.RowNext, y.ColNext, y.IdChkSum};
  for (int i = 0; i < 5; ++i)
    if (kx[i] != ky[i]) return kx[i] < ky[i] ? -1 : 1;
  const double dx[] = {x.PX1, x.PY1}, dy[] = {y.PX1, y.PY1};
  for (int i = 0; i < 2; ++i)
    if (dx[i] != dy[i]) return dx[i] < dy[i] ? -1 : 1;
  return 0;
}

bool TCheckGridCM::IsWarnAccepted(int rowIndex, int number) const {
  if (rowIndex < 0 || rowIndex >= int(FLstMsgWarn.size()) || !FHasMsgWarn[size_t(rowIndex)]) return false;
  const auto& l = FLstMsgWarn[size_t(rowIndex)];
  return std::find(l.begin(), l.end(), number) != l.end();
}

int TCheckGridCM::GetColParc(int row) const {
  const bool drawn = row >= 0 && row < int(FTable.HasOutline.size()) && FTable.HasOutline[size_t(row)] &&
                     !FTable.Cell(colIdEnt, row).isEmpty();
  return drawn ? colIdEnt : colImobile;
}

const TPoly2D* TCheckGridCM::GetPolyLocked(int slot) const {
  documents::TReadLock lock;
  return slot >= 0 && slot < int(FLstPoly.size()) ? FLstPoly[size_t(slot)].get() : nullptr;
}

bool TCheckGridCM::AddMsg(TPrincNodeType group, TMsgDlgType kind, int col, int row, int selColWidth, int rowNext,
                          int colNext, int number, int32_t idChkSum, const QString& v1, const QString& v2,
                          const QString& v3, const QString& cellValue, bool useCellValue, const QString& why) {
  const bool dataRow = row >= FTable.FixedRows;
  if (kind == mtWarning && dataRow && IsWarnAccepted(row - 1, number)) {
    CountAcceptedWarning();
    return false;
  }
  auto item = std::make_unique<TMsgItem>(group, kind, number, col, row, selColWidth, rowNext, colNext, idChkSum);
  if (kind == mtConfirmation) {
    item->UseCellValue = useCellValue;
    item->CellValue = cellValue;
  }
  if (kind == mtAcceptedError) item->AcceptedError = true;
  const auto ident = [this](int r, QString& nr, QString& ent) {
    if (r < FTable.FixedRows || r >= FTable.RowCount) return;
    nr = FTable.Cell(colNrLucr, r);
    ent = FTable.Cell(colIdEnt, r);
  };
  ident(row, item->RowIdNrLucr, item->RowIdEnt);
  ident(rowNext, item->RowNextIdNrLucr, item->RowNextIdEnt);
  AddItem(std::move(item), v1, v2, v3, why);
  return true;
}

bool TCheckGridCM::AddMsgCell(TPrincNodeType group, TMsgDlgType kind, int col, int row, int number,
                              int32_t idChkSum, const QString& v1, const QString& v2, const QString& v3,
                              const QString& cellValue, bool useCellValue, const QString& why) {
  return AddMsg(group, kind, col, row, 1, row, col, number, idChkSum, v1, v2, v3, cellValue, useCellValue, why);
}

bool TCheckGridCM::AddMsgMark(TPrincNodeType group, TMsgDlgType kind, int col, int row, int rowNext, int colNext,
                              int number, int32_t idChkSum, const QString& v1, const QString& v2, bool drawCircle,
                              double px1, double py1) {
  const bool dataRow = row >= FTable.FixedRows;
  if (kind == mtWarning && dataRow && IsWarnAccepted(row - 1, number)) {
    CountAcceptedWarning();
    return false;
  }
  const QString pt = CheckPointText(px1, py1);
  auto item = std::make_unique<TMsgItem>(group, kind, number, col, row, 1, rowNext, colNext, idChkSum);
  item->UseMark = true;
  item->DrawCircle = drawCircle;
  item->PX1 = px1;
  item->PY1 = py1;
  if (kind == mtAcceptedError) item->AcceptedError = true;
  item->RowIdNrLucr = FTable.Cell(colNrLucr, row);
  item->RowIdEnt = FTable.Cell(colIdEnt, row);
  item->RowNextIdNrLucr = FTable.Cell(colNrLucr, rowNext);
  item->RowNextIdEnt = FTable.Cell(colIdEnt, rowNext);
  if (!v2.isEmpty())
    AddItem(std::move(item), v1, v2, pt);
  else
    AddItem(std::move(item), v1, pt, QString());
  return true;
}

int TCheckGridCM::OperTypeOfRow(int row) const {
  const QString s = FTable.Cell(colImobile, row);
  if (s.isEmpty()) return 255;
  TImobile im;
  if (!FTable.Rows->ReadPropertyList(row, im)) return 255;
  return uint8_t(im.FOperType);
}

void TCheckGridCM::EndGroup(TPrincNodeType group, bool ranToEnd) {
  UpdatePntNodeLocked(group, false, false);
  if (ranToEnd) UpdatePntNodeLocked(group, false, true);
}

bool TCheckGridCM::HasMsgWithImob() const {
  for (const auto& e : ListItems())
    if (e.Item && !e.Item->OnlyTextInList && static_cast<const TMsgItem*>(e.Item.get())->Row > 0) return true;
  return false;
}

void TCheckGridCM::StartCheckAll(const TWorkRowStore& table, int fromRow, int toRow, int priorityIdx,
                                 bool testGeometry, TFinalize onFinalize) {
  if (InRun()) {
    // The workers of the run still going read the copy replaced below.
    Stop();
    WaitForWorkers();
  }
  SetPriorityIdx(priorityIdx);
  FTable = CopyTable(table);
  for (size_t c = 0; c < FColCaptions.size() && c < FTable.Captions.size(); ++c)
    if (!FColCaptions[c].isEmpty()) FTable.Captions[c] = FColCaptions[c];
  const int dataRows = std::max(0, FTable.RowCount - FTable.FixedRows);
  FFromRow = std::max(fromRow, FTable.FixedRows);
  FToRow = std::min(toRow, FTable.RowCount - 1);
  FTestGeometry = testGeometry;
  FLstNrIE.assign(size_t(dataRows), {});
  FLstNrCF.assign(size_t(dataRows), {});
  FLstNrCad.assign(size_t(dataRows), {});
  FLstDestTeren.assign(size_t(dataRows), 255);
  FLstCategFol.assign(size_t(dataRows), 255);
  FLstMsgWarn.assign(size_t(dataRows), {});
  FHasMsgWarn.assign(size_t(dataRows), false);
  FLstPoly.clear();
  FLstPoly.resize(size_t(dataRows));
  FLstParc.clear();
  FLstParc.resize(size_t(dataRows));

  bool empty = true;
  for (int r = FTable.FixedRows; r < FTable.RowCount; ++r)
    if (!FTable.RowIsEmpty(r)) empty = false;
  if (empty) {
    BeginRun({}, std::move(onFinalize));
    AddMsg(pntNone, mtError, 0, 0, 1, 0, 0, 30, 0);
    StartWorkers(true);
    return;
  }

  // Every row is prepared, whatever the range: the duplicate and geometry
  // tests compare the rows under test with all the others.
  const QChar sep = SepCsvData.at(0);
  bool allHaveOutline = true;
  for (int r = FTable.FixedRows; r < FTable.RowCount; ++r) {
    const size_t s = size_t(r - FTable.FixedRows);
    int op = 255;
    std::unique_ptr<TParcela> parc;
    const QString imobText = FTable.Cell(colImobile, r);
    const auto numbers = [&](const TImobile& im) {
      if (im.Count() == 0) return;
      const TImobil* first = im.GetImobil(0);
      FLstNrIE[s] = first->FNrIE;
      FLstNrCF[s] = first->FNrCF;
      FLstNrCad[s] = first->FNrCad;
    };
    if (const TParcela* drawn = table.Outline(r)) {
      parc = std::make_unique<TParcela>();
      parc->CopyFrom(drawn);
      TImobile im;
      if (!imobText.isEmpty() && FTable.Rows->ReadPropertyList(r, im)) {
        op = uint8_t(im.FOperType);
        numbers(im);
      }
    } else if (!imobText.isEmpty()) {
      TImobile im;
      if (FTable.Rows->ReadPropertyList(r, im)) {
        op = uint8_t(im.FOperType);
        if (im.Count() > 0) {
          const TImobil* first = im.GetImobil(0);
          FLstDestTeren[s] = first->FAddress.DestTerenType();
          if (const TParcela* teren = first->GetParcelaTeren()) {
            parc = std::make_unique<TParcela>();
            parc->CopyFrom(teren);
            const int n = teren->SubParceleList.Count();
            if (n > 0) {
              uint8_t cat = teren->GetSubParcela(0).GetCategFolIndex();
              for (int k = 0; k < n; ++k)
                if (teren->GetSubParcela(k).GetCategFolIndex() == 2) cat = 2;
              FLstCategFol[s] = cat;
            }
          }
          numbers(im);
        }
      }
    }
    std::unique_ptr<TPoly2D> poly;
    if (parc) {
      poly = std::make_unique<TPoly2D>();
      parc->SaveToPoly2D(poly.get());
      poly->SetClosed(true);
      poly->SetMinMax(true);
      poly->InflateMinMaxRect(1, 1);
    }
    if (!poly && !FTable.RowIsEmpty(r)) allHaveOutline = false;
    if (op == 1 || op == 7) {
      // Rows that only change individual units take no part in the
      // geometry and point-name tests.
      parc.reset();
      poly.reset();
    }
    FLstParc[s] = std::move(parc);
    FLstPoly[s] = std::move(poly);
    const QString acc = FTable.Cell(colMsgAccept, r);
    if (!acc.isEmpty()) {
      TIntegerList l;
      l.LoadFromCsvString(acc, sep, false, true);
      FLstMsgWarn[s].assign(l.Values().begin(), l.Values().end());
      FHasMsgWarn[s] = true;
    }
  }

  std::vector<int> groups = {pntImob, pntPers, pntActe, pntInfoSupl, pntDateExist, pntDateDuble};
  if (FTestGeometry) groups.push_back(pntVerifGeom);
  BeginRun(groups, std::move(onFinalize));
  QueueGen([this] { RunCheckGen(); });
  if (FTestGeometry) {
    if (allHaveOutline) {
      QueueGeom([this] { CheckSegsInters(); });
      QueueGeom([this] { CheckAdiacentSegmOverlap(); });
      QueueGeom([this] { CheckSameSpace(); });
      QueueGeom([this] { CheckSegmMedInside(); });
      QueueGeom([this] { CheckPointOnLine(); });
      QueueGeom([this] { CheckPointInside(); });
      QueueGeom([this] { CheckSegsIntersParc(); });
    } else {
      AddMsg(pntVerifGeom, mtError, 0, 0, 1, 0, 0, 157, 0);
    }
  }
  StartWorkers();
}

void TCheckGridCM::RunCheckGen() {
  RunGuarded(1, [this] { CheckImob(); });
  RunGuarded(2, [this] { CheckPers(); });
  RunGuarded(3, [this] { CheckActe(); });
  RunGuarded(4, [this] { CheckInfoSupl(); });
  RunGuarded(5, [this] { CheckDateExist(); });
  RunGuarded(6, [this] { CheckDateDuble(); });
}

void TCheckGridCM::RunCompleted() {
  FLstPoly.clear();
  FLstParc.clear();
  FLstMsgWarn.clear();
  FHasMsgWarn.clear();
}

}  // namespace plovit::cadastre::cm
