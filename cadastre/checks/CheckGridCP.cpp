#include "CheckGridCP.h"

#include "FctStr.h"
#include "ModelSettings.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

QString SepCsvData = QStringLiteral(",");

QString CheckPointText(double x, double y) {
  if (cadastre::RoundCoo) return RealToStrFix(y, NrZecCoo).trimmed() + SepCsvData + RealToStrFix(x, NrZecCoo).trimmed();
  return RealToStrGen(y) + SepCsvData + RealToStrGen(x);
}

QString PrincNodeCaption(TPrincNodeType group) {
  switch (group) {
    case pntPers: return QStringLiteral("VERIFICARE TITULARI / PERSOANE:");
    case pntActe: return QStringLiteral("VERIFICARE ACTE:");
    case pntImob: return QStringLiteral("VERIFICARE IMOBILE:");
    case pntInfoSupl: return QStringLiteral("VERIFICARE INFORMAŢII SUPLIMENTARE:");
    case pntDateDuble: return QStringLiteral("VERIFICARE DATE DUBLATE:");
    case pntVerifGeom: return QStringLiteral("VERIFICARE GEOMETRIE PARCELE:");
    default: return QString();
  }
}

TCheckGridCP::TCheckGridCP(TCheckMsgView* view, QObject* parent) : TCheckEngine(pntGroupCount, view, parent) {}

TCheckGridCP::~TCheckGridCP() {
  // The workers end before the copies they read are freed.
  Stop();
  GenList().OnAllComplete = nullptr;
  GeomList().OnAllComplete = nullptr;
  WaitForWorkers();
}

QString TCheckGridCP::GroupCaption(int group) const { return PrincNodeCaption(TPrincNodeType(group)); }

void TCheckGridCP::SetPersonList(const TPersonList& list) {
  FPersonList.Clear();
  for (int i = 0; i < list.Count(); ++i) FPersonList.Add(list.GetPerson(i));
}

void TCheckGridCP::SetDeedList(const TDeedList& list) {
  FDeedList.Clear();
  for (int i = 0; i < list.Count(); ++i) FDeedList.Add(list.GetDeed(i), false);
  FDeedList.FAccNoData = list.FAccNoData;
}

void TCheckGridCP::SetImobile(const TImobile& list) { FImobile.CopyFrom(&list); }

int TCheckGridCP::CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const {
  const auto& x = static_cast<const TMsgItem&>(a);
  const auto& y = static_cast<const TMsgItem&>(b);
  const int kx[] = {x.IndexImob1, x.IndexImob2, x.IndexParc1, x.IndexParc2, x.IndexSP1, x.IndexSP2, x.IndexUI,
                    x.IndexCol};
  const int ky[] = {y.IndexImob1, y.IndexImob2, y.IndexParc1, y.IndexParc2, y.IndexSP1, y.IndexSP2, y.IndexUI,
                    y.IndexCol};
  for (int i = 0; i < 8; ++i)
    if (kx[i] != ky[i]) return kx[i] < ky[i] ? -1 : 1;
  const double dx[] = {x.PX1, x.PY1, x.PX2, x.PY2}, dy[] = {y.PX1, y.PY1, y.PX2, y.PY2};
  for (int i = 0; i < 4; ++i)
    if (dx[i] != dy[i]) return dx[i] < dy[i] ? -1 : 1;
  return 0;
}

void TCheckGridCP::AddCP(std::unique_ptr<TMsgItem> item, const QString& v1, const QString& v2, const QString& v3) {
  AddItem(std::move(item), v1, v2, v3);
}

void TCheckGridCP::AddMsg(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, int imob2, int parc1,
                          int parc2, int sp1, int sp2, int ui, int col, const QString& v1, const QString& v2,
                          const QString& v3) {
  AddCP(std::make_unique<TMsgItem>(group, kind, number, imob1, imob2, parc1, parc2, sp1, sp2, ui, col), v1, v2, v3);
}

void TCheckGridCP::AddMsgParc(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, int imob2, int parc1,
                              int parc2, const QString& v1, const QString& v2, const QString& v3) {
  AddMsg(group, kind, number, imob1, imob2, parc1, parc2, -1, -1, -1, -1, v1, v2, v3);
}

void TCheckGridCP::AddMsgImob(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, const QString& v1,
                              const QString& v2, const QString& v3) {
  AddMsg(group, kind, number, imob1, -1, -1, -1, -1, -1, -1, -1, v1, v2, v3);
}

void TCheckGridCP::AddMsgMark(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, int imob2,
                              int parc1, int parc2, int sp1, int sp2, int ui, int col, const QString& v1,
                              const QString& v2, bool useMark, bool drawCircle, double px1, double py1,
                              double px2, double py2, bool isLine) {
  const QString pt = useMark ? CheckPointText(px1, py1) : QString();
  auto item = std::make_unique<TMsgItem>(group, kind, number, imob1, imob2, parc1, parc2, sp1, sp2, ui, col);
  // The place is set before the item is handed on: from then on it belongs
  // to the user-interface thread.
  item->UseMark = useMark;
  item->DrawCircle = drawCircle;
  item->PX1 = px1;
  item->PY1 = py1;
  item->PX2 = px2;
  item->PY2 = py2;
  item->IsLine = isLine;
  if (!v2.isEmpty())
    AddCP(std::move(item), v1, v2, pt);
  else
    AddCP(std::move(item), v1, pt, QString());
}

const TPoly2D* TCheckGridCP::GetPolyLocked(int index) const {
  documents::TReadLock lock;
  return index >= 0 && index < int(FLstPoly.size()) ? FLstPoly[index].get() : nullptr;
}

bool TCheckGridCP::SkipOverlaps() const {
  const int op = OperType();
  return (op == 2 && !FChkGeomLotIni) || op == 9 || op == 10;
}

bool TCheckGridCP::SkipPair(int a, int b) const {
  const int n = int(FLstPoly.size());
  if (n <= 1) return false;
  const int op = OperType();
  if (op == 2) return a == b ? a == n - 1 : b == n - 1;
  if (op == 5) return a == b ? a == 0 : b == 0;
  return false;
}

void TCheckGridCP::StartCheckAll(bool testGeometry, TFinalize onFinalize) {
  if (InRun()) {
    // The workers of the run still going read the polygons rebuilt below.
    Stop();
    WaitForWorkers();
  }
  std::vector<int> groups = {pntPers, pntActe, pntImob, pntInfoSupl, pntDateDuble};
  FPolyContur.Clear();
  FLstPolyErr.clear();
  FIntegralPolyCnt = false;
  const int op = OperType();
  FChkGeomLotIni = (op != 2 && op != 5) || FImobile.FLotIniAlip;
  FLstPoly.clear();
  FLstPoly.resize(FImobile.Count());
  bool anyPoly = false;
  for (int i = 0; i < FImobile.Count(); ++i) {
    const TImobil* im = FImobile.GetImobil(i);
    const TParcela* p = im ? im->GetParcelaTeren() : nullptr;
    if (!p || p->CountPoint() <= 2) continue;
    auto poly = std::make_unique<TPoly2D>();
    p->SaveToPoly2D(poly.get());
    poly->SetClosed(true);
    if (poly->Area() <= 0.0001) continue;
    poly->SetMinMax(true);
    poly->InflateMinMaxRect(1, 1);
    FLstPoly[i] = std::move(poly);
    anyPoly = true;
  }
  FTestGeometry = testGeometry && anyPoly;
  if (FTestGeometry) groups.push_back(pntVerifGeom);
  BeginRun(groups, std::move(onFinalize));
  QueueGen([this] { RunCheckGen(); });
  if (FTestGeometry) {
    QueueGeom([this] { CheckGeomAutoInters(); });
    QueueGeom([this] { CheckGeomAdjOverlap(); });
    QueueGeom([this] { CheckGeomSameSpace(); });
    QueueGeom([this] { CheckGeomMidInside(); });
    QueueGeom([this] { CheckGeomPointOnSide(); });
    QueueGeom([this] { CheckGeomPointInside(); });
    QueueGeom([this] { CheckGeomSidesInters(); });
    QueueGeom([this] { CheckGeomContur(); });
  }
  StartWorkers();
}

void TCheckGridCP::RunCheckGen() {
  RunGuarded(1, [this] { CheckPers(); });
  RunGuarded(2, [this] { CheckActe(); });
  RunGuarded(3, [this] { CheckImob(); });
  RunGuarded(4, [this] { CheckInfoSupl(); });
  RunGuarded(5, [this] { CheckDateDuble(); });
}

void TCheckGridCP::RunCompleted() { FLstPoly.clear(); }

void TCheckGridCP::EndGeomWorker() { UpdatePntNodeLocked(pntVerifGeom, false, false); }

}  // namespace plovit::cadastre
