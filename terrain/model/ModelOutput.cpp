#include "ModelOutput.h"

#include "AuxProcess.h"
#include "EntMake.h"
#include "FisUtil.h"
#include "ModelViewFormat.h"
#include "MsgSink.h"
#include "TerrainRun.h"

namespace plovit::terrain {

namespace {

const QString kProgOn = QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)");
const QString kProgOff = QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))");
const QString kStepCall = QStringLiteral("(qqcp)");

// The face count as the polyface header holds it: a signed 16-bit number.
int32_t Signed16(int64_t n) { return int32_t(int16_t(uint16_t(n & 0xFFFF))); }

}  // namespace

int TModelJobHooks::Ask(int nrMsg, const QString& adTxt) const { return ask ? ask(nrMsg, adTxt) : int(mrNo); }

bool NeedsSingleFaces(int64_t nPts, int64_t nFaces) { return nPts > kPolyfaceMaxPoints || nFaces > kPolyfaceMaxFaces; }

void TModelOutput::PrepareTables(const TMesh& mesh) {
  const int n = mesh.GetPTSize();
  FLPtU.assign(size_t(n), 0);
  FIdDst.resize(size_t(n));
  for (int i = 0; i < n; ++i) FIdDst[size_t(i)] = i - 4;
  NPts = 0;
  NFaces = 0;
  Quads = false;
}

void TModelOutput::UseAllPoints() {
  for (size_t i = 4; i < FLPtU.size(); ++i) FLPtU[i] = 1;
}

void TModelOutput::UseTriangle(const TMesh& mesh, int itri) {
  for (int32_t id : {mesh.GetFTA(itri), mesh.GetFTB(itri), mesh.GetFTC(itri)})
    if (id >= 0 && size_t(id) < FLPtU.size()) FLPtU[size_t(id)] = 1;
}

void TModelOutput::FinishFaces(TMesh& mesh, int tipM3D) {
  if (tipM3D == 0) mesh.MakePossibleQuads();
  int64_t valid = 0;
  for (int i = 0; i < mesh.GetFTSize(); ++i)
    if (mesh.ValidFT(i)) ++valid;
  NFaces = valid + (tipM3D == 0 ? mesh.GetQuadSize() : 0);
  Quads = tipM3D == 0 && mesh.GetQuadSize() > 0;
  int32_t k = 0;
  for (size_t i = 0; i < FLPtU.size(); ++i)
    if (FLPtU[i]) FIdDst[i] = k++;
  NPts = k;
}

QStringList ModelLispLines(const TMesh& mesh, const TModelOutput& out, int32_t resultColor,
                           const TModelJobHooks& hooks, bool& stopped) {
  QStringList lines;
  stopped = false;
  if (out.NPts == 0 || out.NFaces == 0) return lines;
  TAuxProcess counter;
  auto suffix = [&counter] { return counter.CresteProces() ? kStepCall : QString(); };
  auto stop = [&] {
    if (!hooks.Stopped()) return false;
    stopped = true;
    lines.clear();
    return true;
  };
  const int nQuads = out.Quads ? mesh.GetQuadSize() : 0;
  const int triCount = mesh.GetFTSize();
  const int triCounted = triCount - 2 * nQuads;
  auto pt = [&mesh](int32_t id) { return mesh.GetPT(id); };
  if (NeedsSingleFaces(out.NPts, out.NFaces)) {
    counter.InitProces(quint32(out.NFaces));
    lines << kProgOn;
    for (int q = 0; q < nQuads; ++q) {
      if (stop()) return {};
      hooks.Step();
      hooks.Step();
      const QuadRec r = mesh.GetQuad(q);
      const TPt3DRec a = pt(r.A), b = pt(r.B), c = pt(r.C), d = pt(r.D);
      lines << LspEntmake3DFace(a.X, a.Y, a.Z, d.X, d.Y, d.Z, c.X, c.Y, c.Z, b.X, b.Y, b.Z, r.Cul, {}, suffix());
    }
    for (int i = 0; i < triCount; ++i) {
      if (stop()) return {};
      if (i < triCounted) hooks.Step();
      if (!mesh.ValidFT(i)) continue;
      const TriIdRec t = mesh.LstTri().GetTri(i);
      const TPt3DRec p0 = pt(t.A), p1 = pt(t.B), p2 = pt(t.C);
      lines << LspEntmake3DFaceHidden(p2.X, p2.Y, p2.Z, p1.X, p1.Y, p1.Z, p0.X, p0.Y, p0.Z, t.Cul, {}, suffix());
    }
    lines << kProgOff;
    return lines;
  }
  counter.InitProces(quint32(out.NPts + out.NFaces));
  lines << LspEntmakePolyfaceHeader(out.NPts, Signed16(out.NFaces), resultColor, {}, kProgOn);
  for (int i = 4; i < mesh.GetPTSize(); ++i) {
    if (stop()) return {};
    hooks.Step();
    if (!out.FLPtU[size_t(i)]) continue;
    const TPt3DRec p = pt(i);
    lines << LspEntmakePolyfaceVertex(p.X, p.Y, p.Z, suffix());
  }
  auto no = [&out](int32_t id) { return out.FIdDst[size_t(id)] + 1; };
  for (int q = 0; q < nQuads; ++q) {
    if (stop()) return {};
    hooks.Step();
    hooks.Step();
    const QuadRec r = mesh.GetQuad(q);
    lines << LspEntmakePolyfaceFace(no(r.A), no(r.D), no(r.C), no(r.B), r.Cul, suffix());
  }
  for (int i = 0; i < triCount; ++i) {
    if (stop()) return {};
    if (i < triCounted) hooks.Step();
    if (!mesh.ValidFT(i)) continue;
    const TriIdRec t = mesh.LstTri().GetTri(i);
    lines << LspEntmakePolyfaceFace(no(t.C), no(t.B), no(t.A), -no(t.C), t.Cul, suffix());
  }
  lines << LspEntmakeSeqEnd(kProgOff);
  return lines;
}

QStringList ModelViewLines(const TMesh& mesh, const TModelOutput& out, int32_t modelColor,
                           const TLine3DList& breaklines, const TModelJobHooks& hooks, bool& stopped) {
  QStringList lines;
  stopped = false;
  if (out.NPts == 0 || out.NFaces == 0) return lines;
  auto stop = [&] {
    if (!hooks.Stopped()) return false;
    stopped = true;
    return true;
  };
  auto cul = [modelColor](int32_t c) { return QString::number(c == 256 ? modelColor : c); };
  lines << kViewFileHeader << kViewRecPolyface << QString::number(out.NPts) << QString::number(out.NFaces)
        << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("1");
  for (int i = 4; i < mesh.GetPTSize(); ++i) {
    if (stop()) return {};
    hooks.Step();
    if (!out.FLPtU[size_t(i)]) continue;
    const TPt3DRec p = mesh.GetPT(i);
    lines << ViewFileReal(p.X) << ViewFileReal(p.Y) << ViewFileReal(p.Z);
  }
  lines << kViewRecEnd;
  auto no = [&out](int32_t id) { return QString::number(out.FIdDst[size_t(id)] + 1); };
  const int nQuads = out.Quads ? mesh.GetQuadSize() : 0;
  for (int q = 0; q < nQuads; ++q) {
    if (stop()) return {};
    hooks.Step();
    hooks.Step();
    const QuadRec r = mesh.GetQuad(q);
    lines << no(r.A) << no(r.D) << no(r.C) << no(r.B) << cul(r.Cul);
  }
  const int triCount = mesh.GetFTSize();
  const int triCounted = triCount - 2 * nQuads;
  for (int i = 0; i < triCount; ++i) {
    if (stop()) return {};
    if (i < triCounted) hooks.Step();
    if (!mesh.ValidFT(i)) continue;
    const TriIdRec t = mesh.LstTri().GetTri(i);
    lines << no(t.C) << no(t.B) << no(t.A) << QString::number(-(out.FIdDst[size_t(t.C)] + 1)) << cul(t.Cul);
  }
  lines << kViewRecEnd;
  const int nBrk = breaklines.Count();
  bool writeBrk = nBrk > 0;
  if (nBrk > kViewMaxBreaklines) writeBrk = hooks.Ask(kConfManyBreaklines, QString::number(nBrk)) == mrYes;
  if (stop()) return {};
  if (writeBrk)
    for (int i = 0; i < nBrk; ++i) {
      if (stop()) return {};
      hooks.Step();
      const TLine3Drec l = breaklines.GetLine(i);
      lines << kViewRecLine << QString::number(l.Color) << QStringLiteral("0.0") << QStringLiteral("0")
            << QStringLiteral("0") << QStringLiteral("1") << ViewFileReal(l.X1) << ViewFileReal(l.Y1)
            << ViewFileReal(l.Z1) << ViewFileReal(l.X2) << ViewFileReal(l.Y2) << ViewFileReal(l.Z2) << kViewRecEnd;
    }
  return lines;
}

bool WriteModelLisp(const TMesh& mesh, const TModelOutput& out, const TModelJobHooks& hooks) {
  TTerrainRun& run = TerrainRun();
  bool stopped = false;
  run.ScriptLines = ModelLispLines(mesh, out, run.ResultColor, hooks, stopped);
  if (stopped || run.ScriptLines.isEmpty()) {
    run.ScriptLines.clear();
    return !stopped;
  }
  const bool ok = SaveListToFile(run.ScriptLines, run.Files.entitiesLsp, etANSI);
  run.ScriptLines.clear();
  if (!ok) {
    run.CalcM3DErrNo = kMsgSaveFailed;
    run.CalcM3DErrText = run.Files.entitiesLsp;
  }
  return ok;
}

bool WriteModelViewFile(const TMesh& mesh, const TModelOutput& out, const TLine3DList& breaklines,
                        const TModelJobHooks& hooks) {
  TTerrainRun& run = TerrainRun();
  bool stopped = false;
  run.RequestLines = ModelViewLines(mesh, out, run.ModelColor, breaklines, hooks, stopped);
  if (stopped || run.RequestLines.isEmpty()) {
    run.RequestLines.clear();
    return !stopped;
  }
  const bool ok = SaveListToFile(run.RequestLines, run.Files.exchFile, etUnicode);
  run.RequestLines.clear();
  if (!ok) {
    run.CalcM3DErrNo = kMsgSaveFailed;
    run.CalcM3DErrText = run.Files.exchFile;
  }
  return ok;
}

}  // namespace plovit::terrain
