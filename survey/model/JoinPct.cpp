// JoinPct: classification of coded points, the joining into polylines and
// circles, and the job that writes them to the drawing script.
#include "JoinPct.h"

#include <cmath>

#include "FctMat.h"
#include "FisCod.h"
#include "GeometryLsp.h"

#include <QFile>

namespace plovit::survey {

uint8_t JoinKindOf(bool start, bool end, bool close, bool starc, bool endarc, bool onCircle) {
  if (onCircle) return jkOnCircle;
  if (start && starc) return jkStartWithArc;
  if (end && close) return jkClose;
  if (end && endarc) return jkEndArcAndLine;
  if (endarc && close) return jkEndArcAndClose;
  if (start) return jkStart;
  if (end) return jkEnd;
  if (close) return jkClose;
  if (starc) return jkStartArc;
  if (endarc) return jkEndArc;
  return jkIntermediate;
}

namespace {

constexpr int kWordsLooked = 6;

const TCodeEntry* FindCodeEntry(const QString& word) {
  for (const TCodeEntry& e : CodeTable().Entries)
    if (e.Code == word) return &e;
  return nullptr;
}

bool HasMark(const TPt2DRec& p) { return p.Bul > kArcMarkLimit; }

void ClearMarks(TPoly2D& poly) {
  for (int i = 0; i < poly.Count(); ++i)
    if (HasMark(poly.GetPoint(i))) poly.SetBulge(i, 0);
}

// One line under construction; Treat returns false when the line ends.
struct TLineBuilder {
  TPoly2D poly;
  bool arcOpen = false;

  void Begin(const TRecCoo& p, bool withArc) {
    poly.Clear();
    poly.SetClosed(false);
    poly.AddPoint(p.y, p.x, withArc ? kArcStartMark : 0);
    arcOpen = withArc;
  }
  void FinishArc(const TRecCoo& p) {
    if (arcOpen) EndArcAt(poly, p.y, p.x);
    poly.AddPoint(p.y, p.x);
    arcOpen = false;
  }
  bool Treat(const TRecCoo& p) {
    switch (p.gcod) {
      case jkEnd:
        poly.AddPoint(p.y, p.x);
        return false;
      case jkClose:
        poly.AddPoint(p.y, p.x);
        poly.SetClosed(true);
        return false;
      case jkStartArc:
        poly.AddPoint(p.y, p.x, kArcStartMark);
        arcOpen = true;
        return true;
      case jkEndArc:
        FinishArc(p);
        return true;
      case jkEndArcAndLine:
        FinishArc(p);
        return false;
      case jkEndArcAndClose:
        FinishArc(p);
        poly.SetClosed(true);
        return false;
      default:
        poly.AddPoint(p.y, p.x);
        return true;
    }
  }
  void Flush(const TJoinSinks& sinks) {
    if (poly.Count() < 2) return;
    ClearMarks(poly);
    if (sinks.Polyline) sinks.Polyline(poly);
  }
};

bool StopNow(const TJoinSinks& s) { return s.Stopped && s.Stopped(); }
void StepOnce(const TJoinSinks& s) {
  if (s.Step) s.Step();
}

}  // namespace

void ClassifyJoinPoint(TRecCoo& p) {
  p.gcod = jkIntermediate;
  if (p.cod1.trimmed().isEmpty()) {
    p.codOn = false;
    return;
  }
  QStringList words = SplitCodes(p.cod1).mid(0, kWordsLooked);
  bool start = false, end = false, close = false, starc = false, endarc = false, onCircle = false;
  QStringList left;
  for (const QString& w : words) {
    const TCodeEntry* e = FindCodeEntry(w);
    if (e && (e->Kind == ckBlock || e->Kind == ckShape || e->Kind == ckInfo)) continue;
    const QString k = (e ? e->Descr : w).trimmed().toUpper();
    bool* flag = k == u"START"      ? &start
                 : k == u"END"      ? &end
                 : k == u"CLOSE"    ? &close
                 : k == u"STARC"    ? &starc
                 : k == u"ENDARC"   ? &endarc
                 : k == u"ONCIRCLE" ? &onCircle
                                    : nullptr;
    if (flag)
      *flag = true;
    else
      left.append(w);
  }
  if (left.isEmpty()) {
    p.codOn = false;
    return;
  }
  p.cod1 = left.first();
  p.codOn = true;
  p.gcod = JoinKindOf(start, end, close, starc, endarc, onCircle);
}

void EndArcAt(TPoly2D& poly, double X, double Y) {
  const int n = poly.Count();
  if (n < 2) return;
  if (HasMark(poly.GetPoint(n - 1))) {
    poly.SetBulge(n - 1, 0);
    return;
  }
  int s = -1;
  for (int i = n - 1; i >= 0 && s < 0; --i)
    if (HasMark(poly.GetPoint(i))) s = i;
  if (s < 0) return;
  const TPt2DRec S = poly.GetPoint(s), M = poly.GetPoint(s + 1);
  poly.SetBulge(s, BulgeFrom3Points(S.X, S.Y, X, Y, M.X, M.Y));
  while (poly.Count() > s + 1) poly.DeletePoint(poly.Count() - 1);
}

quint32 JoinOperationCount(int n, bool onlyStartCode) {
  if (n < 2) return 0;
  return onlyStartCode ? quint32(3 * n - 2) : quint32(4 * n - 3);
}

void JoinPoints(QList<TRecCoo>& pts, bool onlyStartCode, const TJoinSinks& sinks) {
  const int n = int(pts.size());
  if (n < 2) return;
  for (TRecCoo& p : pts) {
    if (StopNow(sinks)) return;
    ClassifyJoinPoint(p);
    StepOnce(sinks);
  }

  // Circles: three points of one code each.
  for (int i = 0; i + 1 < n; ++i) {
    if (StopNow(sinks)) return;
    StepOnce(sinks);
    TRecCoo& a = pts[i];
    if (!a.codOn || a.gcod != jkOnCircle) continue;
    a.codOn = false;
    int got[3] = {i, -1, -1};
    int count = 1;
    for (int j = i + 1; j < n && count < 3; ++j) {
      TRecCoo& b = pts[j];
      if (!b.codOn || b.gcod != jkOnCircle || b.cod1 != a.cod1) continue;
      b.codOn = false;
      got[count++] = j;
    }
    if (count < 3) continue;
    TCircle c;
    const TRecCoo &p1 = pts[got[0]], &p2 = pts[got[1]], &p3 = pts[got[2]];
    c.CalcFrom3Points(p1.y, p1.x, p2.y, p2.x, p3.y, p3.x);
    if (sinks.Circle) sinks.Circle(c);
  }

  // Lines from start codes; points of other codes are passed over.
  TLineBuilder line;
  for (int i = 0; i + 1 < n; ++i) {
    if (StopNow(sinks)) return;
    StepOnce(sinks);
    TRecCoo& a = pts[i];
    if (!a.codOn || (a.gcod != jkStart && a.gcod != jkStartWithArc)) continue;
    line.Begin(a, a.gcod == jkStartWithArc);
    a.codOn = false;
    for (int j = i + 1; j < n; ++j) {
      if (StopNow(sinks)) return;
      TRecCoo& b = pts[j];
      if (!b.codOn || b.cod1 != a.cod1) continue;
      if (b.gcod == jkStart || b.gcod == jkStartWithArc) break;
      b.codOn = false;
      if (!line.Treat(b)) break;
    }
    line.Flush(sinks);
  }
  if (onlyStartCode) return;

  // Free lines: runs of consecutive points of one code.
  for (int i = 0; i + 1 < n; ++i) {
    if (StopNow(sinks)) return;
    StepOnce(sinks);
    TRecCoo& a = pts[i];
    if (!a.codOn) continue;
    line.Begin(a, a.gcod == jkStartArc);
    a.codOn = false;
    for (int j = i + 1; j < n && pts[j].codOn && pts[j].cod1 == a.cod1; ++j) {
      if (StopNow(sinks)) return;
      TRecCoo b = pts[j];
      pts[j].codOn = false;
      if (b.gcod == jkStart || b.gcod == jkStartWithArc) b.gcod = jkIntermediate;
      if (!line.Treat(b)) break;
    }
    line.Flush(sinks);
  }
}

// ---------------------------------------------------------------- the job

TExecutaCalculeJoinPct::TExecutaCalculeJoinPct(terrain::TJobView* view, TJoinJobSetup setup, QObject* parent)
    : TCalculSeparat(view, parent), FSetup(std::move(setup)) {}

TExecutaCalculeJoinPct::~TExecutaCalculeJoinPct() { StopAndWait(); }

void TExecutaCalculeJoinPct::CloseThread() { FCoo.reset(); }

void TExecutaCalculeJoinPct::ExecutaCalcul() {
  const auto caption = [this](int i) { return i < FSetup.Captions.size() ? FSetup.Captions[i] : QString(); };
  FLabelVisible = true;
  FLabelCaption = caption(0);
  LabelUpdateSync();
  FCoo = std::make_unique<TCoo>(FSetup.DFin, QLatin1Char(';'), kTipCsv, 1, 8, 8, 8, 8, FSetup.PlainUnits,
                                false, false);
  FCoo->SetOnProgress([this](TCoo*, TProgressStage, uint8_t pct) { ProgressPercent(pct); });
  ProgressInit(100);
  FCoo->LoadFromFile();
  if (!Terminated() && FCoo->Size() > 0) {
    FLabelCaption = caption(2);
    LabelUpdateSync();
    const int n = FCoo->Size();
    if (n >= 2) {
      ProgressInit(JoinOperationCount(n, FSetup.OnlyStartCode));
      QFile out(FSetup.DFout);
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        SaveError = out.errorString();
      out.close();
      TJoinSinks sinks;
      // The entities' lines, written into the script in one go once the
      // join ends (a Stop included: what was joined by then is drawn).
      QStringList lsp;
      bool drawn = false;
      sinks.Polyline = [&](const TPoly2D& p) {
        FWritten = true;
        const QString line = LspTextOf(p, {});
        drawn = drawn || !line.isEmpty();
        lsp.append(line);
      };
      // Points in a line or at one place make no circle: nothing is drawn.
      sinks.Circle = [&](const TCircle& c) {
        if (!(c.Radius() > 0 && std::isfinite(c.Radius()))) return;
        FWritten = true;
        const QString line = LspTextOf(c, {});
        drawn = drawn || !line.isEmpty();
        lsp.append(line);
      };
      sinks.Stopped = [this] { return Terminated(); };
      sinks.Step = [this] { ProgressStep(); };
      QList<TRecCoo> pts;
      pts.reserve(n);
      for (int i = 0; i < n; ++i) pts.append(FCoo->GetE(i));
      JoinPoints(pts, FSetup.OnlyStartCode, sinks);
      // Nothing to draw leaves the emptied script as it is.
      if (drawn && !WriteLspTextsToFile(lsp, FSetup.DFout) && SaveError.isEmpty()) SaveError = FSetup.DFout;
      // A script that could not be written holds no figure for the CAD.
      if (!SaveError.isEmpty()) FWritten = false;
      ProgressFinal();
    }
  }
  FCoo.reset();
  FLabelVisible = false;
  LabelUpdateSync();
}

}  // namespace plovit::survey
