#include "CheckGridSC.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "CheckGridCP.h"
#include "CheckSCRowCmds.h"
#include "FctStr.h"
#include "Imobil.h"
#include "LstInteger.h"
#include "MsgListSC.h"
#include "MsgVUD.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::sc {

QString PrincNodeCaption(TPrincNodeType group) {
  switch (group) {
    case pntImob: return QStringLiteral("VERIFICARE IMOBILE:");
    case pntPers: return QStringLiteral("VERIFICARE TITULARI / PERSOANE:");
    case pntActe: return QStringLiteral("VERIFICARE ACTE:");
    case pntReg: return QStringLiteral("VERIFICARE ÎNSCRIERI:");
    case pntContest: return QStringLiteral("VERIFICARE CONTESTAŢII:");
    case pntDateExist: return QStringLiteral("VERIFICARE EXISTENŢĂ DATE:");
    case pntDateDuble: return QStringLiteral("VERIFICARE DATE DUBLATE:");
    case pntSectCad: return QStringLiteral("VERIFICARE SECTOARE CADASTRALE:");
    case pntVerifGeom: return QStringLiteral("VERIFICARE GEOMETRIE PARCELE:");
    default: return QString();
  }
}

std::vector<int> DataGroups(TModeVUD mode) {
  if (mode == tmUAT) return {pntDateExist, pntDateDuble, pntSectCad};
  return {pntImob, pntPers, pntActe, pntReg, pntContest, pntDateExist, pntDateDuble};
}

TCheckGridSC::TCheckGridSC(TModeVUD mode, TCheckMsgView* view, QObject* parent)
    : TCheckEngine(pntGroupCount, view, parent), FModeVUD(mode) {}

TCheckGridSC::~TCheckGridSC() {
  // The workers end before the copy they read is freed.
  Stop();
  GenList().OnAllComplete = nullptr;
  GeomList().OnAllComplete = nullptr;
  WaitForWorkers();
}

namespace {

// The fields of a comma-separated text: empty ones skipped, each value once.
QStringList UniqueFields(const QString& text) {
  QStringList out;
  for (const QString& f : text.split(QLatin1Char(','))) {
    if (f.isEmpty() || out.contains(f)) continue;
    out << f;
  }
  return out;
}

}  // namespace

void TCheckGridSC::SetValues(int32_t siruta, int32_t sirsup, uint8_t destTerenType, const QString& omitNrIE,
                             const QString& omitNrCad, const QString& omitNrCF) {
  FSiruta = siruta;
  FSirsup = sirsup;
  FDestTerenType = destTerenType;
  FLstOmitNrIEDbl = UniqueFields(omitNrIE);
  FLstOmitNrCadDbl = UniqueFields(omitNrCad);
  FLstOmitNrCFDbl = UniqueFields(omitNrCF);
}

QString TCheckGridSC::GroupCaption(int group) const { return PrincNodeCaption(TPrincNodeType(group)); }

QString TCheckGridSC::MsgText(const TMsgItemBase& base, const QString& v1, const QString& v2,
                              const QString& v3) const {
  const auto& item = static_cast<const TMsgItem&>(base);
  QString text;
  if (item.AcceptedError)
    text = GetMsgVUD(item.MsgNumber, v1, v2, v3, true, true);
  else
    text = TCheckEngine::MsgText(base, v1, v2, v3);
  if (item.Row >= FTable.FixedRows)
    text.prepend(QStringLiteral("Rândul (") + QString::number(item.Row) + QStringLiteral("): "));
  return text;
}

int TCheckGridSC::CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const {
  const auto& x = static_cast<const TMsgItem&>(a);
  const auto& y = static_cast<const TMsgItem&>(b);
  const int kx[] = {x.Row, x.Col, x.RowNext, x.ColNext, x.IdChkSum, x.MsgNumber};
  const int ky[] = {y.Row, y.Col, y.RowNext, y.ColNext, y.IdChkSum, y.MsgNumber};
  for (int i = 0; i < 6; ++i)
    if (kx[i] != ky[i]) return kx[i] < ky[i] ? -1 : 1;
  const double dx[] = {x.PX1, x.PY1, x.PX2, x.PY2}, dy[] = {y.PX1, y.PY1, y.PX2, y.PY2};
  for (int i = 0; i < 4; ++i)
    if (dx[i] != dy[i]) return dx[i] < dy[i] ? -1 : 1;
  return 0;
}

bool TCheckGridSC::IsWarnAccepted(int index, int number) const {
  if (index < 0 || index >= int(FLstMsgWarn.size()) || !FHasMsgWarn[size_t(index)]) return false;
  const auto& l = FLstMsgWarn[size_t(index)];
  return std::find(l.begin(), l.end(), number) != l.end();
}

int TCheckGridSC::GetGeomMsgCol(int row) const {
  if (FModeVUD == tmUAT) return colIdEnt;
  const bool drawn = row >= 0 && row < int(FTable.HasOutline.size()) && FTable.HasOutline[size_t(row)] &&
                     !FTable.Cell(colIdEnt, row).isEmpty();
  return drawn ? colIdEnt : colImobil;
}

const TPoly2D* TCheckGridSC::GetPolyLocked(int index) const {
  documents::TReadLock lock;
  return index >= 0 && index < int(FLstPoly.size()) ? FLstPoly[size_t(index)].get() : nullptr;
}

bool TCheckGridSC::AcceptedKind(TOmitErrType flag, TMsgDlgType& kind) const {
  kind = GetMsgErrType(Omit(flag));
  return !(Omit(flag) && Omit(oetAcceptedErrors));
}

void TCheckGridSC::PrepareItem(TMsgItemBase& item) const {
  if (FModeVUD != tmSC) return;
  if (auto* m = dynamic_cast<TMsgItem*>(&item))
    StampMsgRowIdsSC(*m, [this](int r) { return r >= FTable.FixedRows ? FTable.Cell(colIdTeren, r) : QString(); });
}

bool TCheckGridSC::AddMsg(TPrincNodeType group, TMsgDlgType kind, int col, int row, int selColWidth,
                               int rowNext, int colNext, int number, int32_t idChkSum, const QString& v1,
                               const QString& v2, const QString& v3, const QString& cellValue, bool useCellValue) {
  if (kind != mtWarning && kind != mtError && kind != mtConfirmation && kind != mtAcceptedError) return false;
  const bool dataRow = row >= FTable.FixedRows;
  if (kind == mtWarning && dataRow && IsWarnAccepted(Slot(row), number)) {
    CountAcceptedWarning();
    return false;
  }
  auto item = std::make_unique<TMsgItem>(group, kind, number, col, row, selColWidth, rowNext, colNext, idChkSum);
  if (kind == mtConfirmation) {
    item->UseCellValue = useCellValue;
    item->CellValue = cellValue;
  }
  if (kind == mtAcceptedError) item->AcceptedError = true;
  AddItem(std::move(item), v1, v2, v3);
  return true;
}

bool TCheckGridSC::AddMsgCell(TPrincNodeType group, TMsgDlgType kind, int col, int row, int number,
                                   int32_t idChkSum, const QString& v1, const QString& v2, const QString& v3,
                                   const QString& cellValue, bool useCellValue) {
  return AddMsg(group, kind, col, row, 1, row, 0, number, idChkSum, v1, v2, v3, cellValue, useCellValue);
}

bool TCheckGridSC::AddMsgMark(TPrincNodeType group, TMsgDlgType kind, int col, int row, int rowNext,
                                   int colNext, int number, int32_t idChkSum, const QString& v1, const QString& v2,
                                   bool useMark, bool drawCircle, double px1, double py1, double px2, double py2,
                                   bool isLine) {
  if (kind != mtWarning && kind != mtError && kind != mtConfirmation && kind != mtAcceptedError) return false;
  if (kind == mtWarning && row >= FTable.FixedRows && IsWarnAccepted(Slot(row), number)) {
    CountAcceptedWarning();
    return false;
  }
  // The mark is set on the item before it is handed over (the item is not
  // shared with any other thread until then).
  auto item = std::make_unique<TMsgItem>(group, kind, number, col, row, 1, rowNext, colNext, idChkSum);
  item->UseMark = useMark;
  item->DrawCircle = drawCircle;
  item->IsLine = isLine;
  item->PX1 = px1, item->PY1 = py1, item->PX2 = px2, item->PY2 = py2;
  if (kind == mtAcceptedError) item->AcceptedError = true;
  const QString pt = CheckPointText(px1, py1);
  if (!v2.isEmpty())
    AddItem(std::move(item), v1, v2, pt);
  else
    AddItem(std::move(item), v1, pt, QString());
  return true;
}

void TCheckGridSC::EndGroup(TPrincNodeType group, bool ranToEnd) {
  UpdatePntNodeLocked(group, false, false);
  if (ranToEnd) UpdatePntNodeLocked(group, false, true);
}

bool TCheckGridSC::IsIntravilan(int row) const {
  const int s = Slot(row);
  return s >= 0 && s < int(FLstDestTeren.size()) && FLstDestTeren[size_t(s)] == 1;
}

int TCheckGridSC::CategOf(int row) const {
  const int s = Slot(row);
  return s >= 0 && s < int(FLstCategFol.size()) ? int(FLstCategFol[size_t(s)]) : 255;
}

bool TCheckGridSC::HasMsgWithImob() const {
  for (const auto& e : ListItems())
    if (e.Item && !e.Item->OnlyTextInList && static_cast<const TMsgItem*>(e.Item.get())->Row > 0) return true;
  return false;
}

bool TCheckGridSC::HasMsgWithSectAndImob() const {
  for (const auto& e : ListItems()) {
    if (!e.Item || e.Item->OnlyTextInList) continue;
    const auto* it = static_cast<const TMsgItem*>(e.Item.get());
    if (it->Row > 0 && it->RowFileSC > 0 && !it->FileSC.isEmpty()) return true;
  }
  return false;
}

namespace {
// The polygon the geometry tests read for a row's outline.
std::unique_ptr<TPoly2D> PolyOf(const TParcela& parcel) {
  auto poly = std::make_unique<TPoly2D>();
  parcel.SaveToPoly2D(poly.get());
  poly->SetClosed(true);
  poly->SetMinMax(true);
  poly->InflateMinMaxRect(1, 1);
  return poly;
}
}  // namespace

void TCheckGridSC::PrepareRows(const TWorkRowStore& table, bool keepParcels) {
  FTable = cm::CopyTable(table);
  for (size_t c = 0; c < FColCaptions.size() && c < FTable.Captions.size(); ++c)
    if (!FColCaptions[c].isEmpty()) FTable.Captions[c] = FColCaptions[c];
  const size_t n = size_t(std::max(0, FTable.RowCount - FTable.FixedRows));
  FLstNrIE.assign(n, {});
  FLstNrCF.assign(n, {});
  FLstNrCad.assign(n, {});
  FLstDestTeren.assign(n, 255);
  FLstCategFol.assign(n, 255);
  FLstMsgWarn.assign(n, {});
  FHasMsgWarn.assign(n, false);
  FLstPoly.clear();
  FLstPoly.resize(n);
  FLstParc.clear();
  FLstParc.resize(n);
  FSectFiles.clear();
  FLstLoc.assign(n, {});
  FLstLocName.clear();
  FLstLocPoly.clear();
  FIncomplete = false;
  const int accCol = FModeVUD == tmUAT ? int(colUatMsgAccept) : int(colMsgAccept);
  for (int r = FTable.FixedRows; r < FTable.RowCount; ++r) {
    const size_t s = size_t(Slot(r));
    const QString acc = FTable.Cell(accCol, r);
    if (!acc.isEmpty()) {
      TIntegerList l;
      l.LoadFromCsvString(acc, QLatin1Char(','), false, true);
      FLstMsgWarn[s].assign(l.Values().begin(), l.Values().end());
      FHasMsgWarn[s] = true;
    }
    std::unique_ptr<TParcela> parc;
    if (FModeVUD == tmUAT) {
      FLstLoc[s] = FTable.Cell(colUatLoc, r);
      if (!FLstLoc[s].isEmpty() && !FLstLocName.contains(FLstLoc[s])) FLstLocName << FLstLoc[s];
      if (const TParcela* drawn = table.Outline(r)) {
        parc = std::make_unique<TParcela>();
        parc->CopyFrom(drawn);
      }
    } else {
      const QString imobText = FTable.Cell(colImobil, r);
      TImobil im;
      const bool read = !imobText.isEmpty() && FTable.Rows->ReadProperty(r, im);
      if (read) {
        FLstNrIE[s] = im.FNrIE;
        FLstNrCF[s] = im.FNrCF;
        FLstNrCad[s] = im.FNrCad;
        FLstDestTeren[s] = im.FAddress.DestTerenType();
      }
      const TParcela* teren = read ? im.GetParcelaTeren() : nullptr;
      if (teren) {
        const int k = teren->SubParceleList.Count();
        if (k > 0) {
          uint8_t cat = teren->GetSubParcela(0).GetCategFolIndex();
          for (int i = 0; i < k; ++i)
            if (teren->GetSubParcela(i).GetCategFolIndex() == 2) cat = 2;
          FLstCategFol[s] = cat;
        }
      }
      const TParcela* source = table.Outline(r);
      if (!source) source = teren;
      if (source && keepParcels) {
        parc = std::make_unique<TParcela>();
        parc->CopyFrom(source);
      } else if (source) {
        // Only the polygon is read: no copy of the outline is kept.
        FLstPoly[s] = PolyOf(*source);
        continue;
      }
    }
    if (parc) {
      FLstPoly[s] = PolyOf(*parc);
    } else if (!FTable.RowIsEmpty(r)) {
      FIncomplete = true;
    }
    FLstParc[s] = std::move(parc);
  }
  FLstLocName.sort();
  FLstLocPoly.resize(size_t(FLstLocName.size()));
}

void TCheckGridSC::StartCheckAll(TWorkRowStore& table, int fromRow, int toRow, int priorityIdx,
                                 bool checkRegOnlyIfExist, bool testData, bool testGeometry, bool testGeometrySC,
                                 bool continueExecStart, bool useSelectRow, TFinalize onFinalize) {
  FUnitTable = &table;
  StartCheckAll(static_cast<const TWorkRowStore&>(table), fromRow, toRow, priorityIdx, checkRegOnlyIfExist, testData,
                testGeometry, testGeometrySC, continueExecStart, useSelectRow, std::move(onFinalize));
  FUnitTable = nullptr;
}

void TCheckGridSC::StartCheckAll(const TWorkRowStore& table, int fromRow, int toRow, int priorityIdx,
                                 bool checkRegOnlyIfExist, bool testData, bool testGeometry, bool testGeometrySC,
                                 bool continueExecStart, bool useSelectRow, TFinalize onFinalize) {
  if (!testData && !testGeometry && !testGeometrySC) return;
  if (!continueExecStart) return;
  if (InRun()) {
    // The workers of the run still going read the copy replaced below.
    Stop();
    WaitForWorkers();
  }
  SetPriorityIdx(priorityIdx);
  if (!FOmitSet) FOmit = FModeVUD == tmUAT ? LstOmitErrUAT() : LstOmitErrSC();
  if (!FOmitTPSet) FOmitMsgDblTP = OmitMsgDblTPSC();
  FCheckRegOnlyIfExist = checkRegOnlyIfExist;
  FTestGeometry = testGeometry && !testGeometrySC;
  FWorkWithPts = GWorkWithPts;
  FPolyContur.Clear();
  FLstPolyErr.clear();
  FIntegralPolyCnt = false;
  // The outlines themselves are read by the unit's tests and by the data
  // tests' point names only.
  PrepareRows(table, FModeVUD == tmUAT || (testData && FWorkWithPts));
  FFromRow = std::max(fromRow, FTable.FixedRows);
  FToRow = std::min(toRow, FTable.RowCount - 1);

  bool empty = true;
  for (int r = FTable.FixedRows; r < FTable.RowCount; ++r)
    if (!FTable.RowIsEmpty(r)) empty = false;
  if (empty) {
    BeginRun({}, std::move(onFinalize));
    AddMsg(pntNone, mtError, 0, 0, 1, 0, 0, FModeVUD == tmUAT ? 730 : 30, 0);
    StartWorkers(true);
    return;
  }
  if (FModeVUD == tmUAT) {
    // A sector without its contour ends the run before any test (every such
    // row reported, and every missing sector file with them). A missing
    // file alone does not: the tests name it and check the other sectors.
    std::vector<std::pair<int, QString>> absent;
    std::vector<int> noContour;
    for (int r = FTable.FixedRows; r < FTable.RowCount; ++r) {
      const QString f = FTable.Cell(colUatFile, r);
      if (f.isEmpty() || FTable.RowIsEmpty(r)) continue;
      if (!QFileInfo(ExpandSectorFileName(f)).isFile()) absent.push_back({r, f});
    }
    for (int r = FTable.FixedRows; r < FTable.RowCount; ++r) {
      if (FTable.RowIsEmpty(r)) continue;
      const TParcela* c = FLstParc[size_t(Slot(r))].get();
      if (!c || c->CountPoint() == 0) noContour.push_back(r);
    }
    if (!noContour.empty()) {
      BeginRun({}, std::move(onFinalize));
      for (const auto& [r, f] : absent) AddMsgCell(pntNone, mtError, colUatFile, r, 2971, 0, f);
      for (int r : noContour) AddMsgCell(pntNone, mtError, colIdEnt, r, 141, 0, FTable.Cell(colUatNrSect, r));
      StartWorkers(true);
      return;
    }
  }
  std::vector<int> groups;
  if (testData) groups = DataGroups(FModeVUD);
  else if (FModeVUD == tmUAT && testGeometrySC) groups = {pntSectCad};
  if (FTestGeometry) groups.push_back(pntVerifGeom);
  BeginRun(groups, std::move(onFinalize));
  if (FModeVUD == tmUAT) {
    // The unit's data tests run here, the events served between them; a
    // failure stays recorded and is reported at the completion (300).
    if (testData) {
      RunGuarded(6, [this] { CheckSectUAT(); });
      QCoreApplication::processEvents();
      RunGuarded(7, [this] { CheckDateDubleUAT(); });
      QCoreApplication::processEvents();
      RunGuarded(8, [this, useSelectRow] { CheckSectCadUAT(false, useSelectRow); });
    } else if (testGeometrySC) {
      RunGuarded(8, [this, useSelectRow] { CheckSectCadUAT(true, useSelectRow); });
    }
    if (!FTestGeometry || !Running()) {
      StartWorkers(true);
      return;
    }
  } else if (testData) {
    QueueGen([this] { RunCheckGen(); });
  }
  if (FTestGeometry) {
    if (FIncomplete)
      AddMsg(pntVerifGeom, mtError, 0, 0, 1, 0, 0, 157, 0);
    else
      QueueGeometry();
  }
  StartWorkers(true);
}

void TCheckGridSC::RunCheckGen() {
  if (FModeVUD != tmSC) return;
  RunGuarded(1, [this] { CheckImob(); });
  RunGuarded(2, [this] { CheckPers(); });
  RunGuarded(3, [this] { CheckActe(); });
  RunGuarded(4, [this] { CheckReg(); });
  RunGuarded(5, [this] { CheckContest(); });
  RunGuarded(6, [this] { CheckDateExist(); });
  RunGuarded(7, [this] { CheckDateDuble(); });
}

void TCheckGridSC::RunCompleted() {
  FLstPoly.clear();
  FLstParc.clear();
  FLstMsgWarn.clear();
  FHasMsgWarn.clear();
}

}  // namespace plovit::cadastre::sc
