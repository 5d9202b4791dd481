#include "ModelRework.h"

#include "ExecutaCalculeModel.h"
#include "MsgSink.h"
#include "TerrainRequest.h"

namespace plovit::terrain {

namespace {
constexpr double kPickEps = 1e-8;
}

bool TModelRework::InsertModelEdges(const TModel3D& model, TMesh& mesh, TInterpType interpType) {
  for (int t = 0; t < model.IndexTri(); ++t) {
    H.Step();
    if (H.Stopped()) return false;
    static const int kSides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    for (const auto& s : kSides) {
      const Point3Drec& a = model.PtTri(t, s[0]);
      const Point3Drec& b = model.PtTri(t, s[1]);
      mesh.InsertEdge(a.X, a.Y, a.Z, b.X, b.Y, b.Z, interpType);
      if (ReportMeshError(mesh)) return false;
    }
  }
  return true;
}

void TModelRework::BuildOutline1(int divisor) {
  TModel3D& m = R.FMsus;
  FPLm1.Clear();
  FPLm1.SetClosed(true);
  const int n = m.IndexTri();
  if (n == 0) return;
  for (int t = 0; t < n; ++t) m.SetTriUtl(t, true);
  const int start = R.FIdxTriSusMin >= 0 && R.FIdxTriSusMin < n ? R.FIdxTriSusMin : 0;
  auto add = [&](int t, bool touch) {
    return FPLm1.AddTriangle(m.PtTriX(t, 0), m.PtTriY(t, 0), m.PtTriX(t, 1), m.PtTriY(t, 1), m.PtTriX(t, 2),
                             m.PtTriY(t, 2), touch);
  };
  add(start, false);
  m.SetTriUtl(start, false);
  int nrAdit = 0;
  for (bool touch : {false, true}) {
    bool merged = true;
    while (merged) {
      if (H.Stopped()) return;
      if (nrAdit < 120) H.Percent(nrAdit++ / divisor);
      merged = false;
      for (int t = 0; t < n; ++t) {
        if (!m.TriUtl(t) || !add(t, touch)) continue;
        m.SetTriUtl(t, false);
        merged = true;
      }
      if (touch) {
        FPLm1.PurgeVx();
        FPLm1.PurgeLatComune();
        FPLm1.PurgeVx();
      }
    }
  }
}

bool TModelRework::UnconnectedConfirmed(const TModel3D& model) {
  int loose = 0;
  for (int t = 0; t < model.IndexTri(); ++t)
    if (model.TriUtl(t)) ++loose;
  return loose == 0 || H.Ask(kConfLooseTriangles, QString::number(loose)) == mrYes;
}

// Steps 9 to 11 of both: load, count, keep what lies inside the outline.
bool TModelRework::KeepInsideOutline() {
  FMesh3.LoadTriangles(false, Cfg.tipM3D == 0);
  const int nTri = FMesh3.GetFTSize();
  if (CountValid(FMesh3) == 0) {
    ReportTerrainError(kMsgNoTriangle, {}, {}, {});
    return false;
  }
  const int64_t pts = FMesh3.GetPTSize() - 4;
  H.Init(quint32(NeedsSingleFaces(pts, nTri) ? 4 * int64_t(nTri) : pts + 4 * int64_t(nTri)));
  TTriangle3D tri;
  for (int i = 0; i < nTri; ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return false;
    FMesh3.GetFT(i, tri);
    if (!TriangleInside(FPLm1, tri)) FMesh3.DelFT(i);
  }
  FPLm1.Clear();
  Output.PrepareTables(FMesh3);
  return true;
}

void TModelRework::ColourFromSource() {
  TTerrainRun& run = TerrainRun();
  R.FMsus.SetCulGen(run.ResultColor);
  for (int q = 0; Output.Quads && q < FMesh3.GetQuadSize(); ++q) {
    H.Step();
    H.Step();
    const QuadRec r = FMesh3.GetQuad(q);
    const double x = (FMesh3.GetPT(r.A).X + FMesh3.GetPT(r.B).X + FMesh3.GetPT(r.C).X + FMesh3.GetPT(r.D).X) / 4;
    const double y = (FMesh3.GetPT(r.A).Y + FMesh3.GetPT(r.B).Y + FMesh3.GetPT(r.C).Y + FMesh3.GetPT(r.D).Y) / 4;
    FMesh3.SetQuadColor(q, R.FMsus.GetCulTri(x, y));
  }
  TTriangle3D tri;
  for (int i = 0; i < FMesh3.GetFTSize(); ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    FMesh3.GetFT(i, tri);
    FMesh3.SetFTColor(i, R.FMsus.GetCulTri(tri.CalcXmed(), tri.CalcYmed()));
  }
}

void TModelRework::TrimM3D() {
  Cfg.codNivCul = false;
  H.Label(1, 2);
  H.Init(quint32((int64_t(R.FMsus.IndexTri()) + R.FPlCnt.Count()) * 5 / 2));
  BuildOutline1(2);
  if (FPLm1.Count() == 0 || H.Stopped()) return;
  if (!UnconnectedConfirmed(R.FMsus)) return;
  H.Percent(59);
  InitializeWidened(FMesh3);
  if (!InsertModelEdges(R.FMsus, FMesh3, itLeftRightAB)) return;
  if (FMesh3.codPctNoiDinIntersectii) {
    ReportTerrainError(kMsgNewPoints, {}, FMesh3.GetPt1Err(), {});
    return;
  }
  FMesh3.SetAllEdgesConstrained(true);
  if (!InsertLimitEdges(FMesh3, false)) return;
  H.Finish();
  H.Label(2, 2);
  if (!KeepInsideOutline()) return;
  const bool pickedInside = R.FPlCnt.PointIsInside(R.FPtrim.X(), R.FPtrim.Y(), true, kPickEps);
  TTriangle3D tri;
  for (int i = 0; i < FMesh3.GetFTSize(); ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    FMesh3.GetFT(i, tri);
    if (TriangleInside(R.FPlCnt, tri) == pickedInside)
      FMesh3.DelFT(i);
    else
      Output.UseTriangle(FMesh3, i);
  }
  Output.FinishFaces(FMesh3, Cfg.tipM3D);
  if (Output.NPts == 0 || Output.NFaces == 0) return;
  ColourFromSource();
  if (H.Stopped()) return;
  Written = WriteModelLisp(FMesh3, Output, H) && !H.Stopped();
  H.Finish();
}

void TModelRework::ChangeM3D() {
  Cfg.codNivCul = false;
  H.Label(1, 2);
  H.Init(quint32((int64_t(R.FLstLnBrk.Count()) * 10 + int64_t(R.FMsus.IndexTri()) * 5) / 2));
  BuildOutline1(2);
  if (FPLm1.Count() == 0 || H.Stopped()) return;
  if (!UnconnectedConfirmed(R.FMsus)) return;
  R.FLstLnBrk.IntersecWithAndSplitLines(&FPLm1);
  H.Percent(59);
  R.FLstLnBrk.DeleteLinesOutsideOf(&FPLm1);
  InitializeWidened(FMesh3);
  if (!InsertBreaklines(FMesh3)) return;
  FMesh3.SetLstLnBrk(&R.FLstLnBrk);
  if (!InsertModelEdges(R.FMsus, FMesh3, itLeftRightAB)) return;
  if (FMesh3.codPctNoiDinIntersectii) {
    ReportTerrainError(kMsgNewPoints, {}, FMesh3.GetPt1Err(), {});
    return;
  }
  H.Finish();
  H.Label(2, 2);
  if (!KeepInsideOutline()) return;
  for (int i = 0; i < FMesh3.GetFTSize(); ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    Output.UseTriangle(FMesh3, i);
  }
  Output.FinishFaces(FMesh3, Cfg.tipM3D);
  if (Output.NPts == 0 || Output.NFaces == 0) return;
  ColourFromSource();
  if (H.Stopped()) return;
  Written = WriteModelLisp(FMesh3, Output, H) && !H.Stopped();
  H.Finish();
}

bool RunBuiltInOperation(int mode, TExecutaCalculeModel& job) {
  if (mode == tmBuild) {
    TModelBuild build(*job.Request(), job.FCfgM3D, HooksOfJob(job));
    build.MakeM3D();
    job.FCfgM3D.codVizModel = build.Cfg.codVizModel;
    return true;
  }
  if (mode == tmTrim || mode == tmChange) {
    TModelRework op(*job.Request(), job.FCfgM3D, HooksOfJob(job));
    if (mode == tmTrim)
      op.TrimM3D();
    else
      op.ChangeM3D();
    return true;
  }
  return false;
}

}  // namespace plovit::terrain
