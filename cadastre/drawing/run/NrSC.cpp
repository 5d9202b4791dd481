#include "NrSC.h"

#include "AuxProcess.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FontMeasure.h"
#include "LispText.h"
#include "LspContainer.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "Parcela.h"
#include "WorkRowStore.h"

#include <QFileInfo>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

namespace {

QString NrSCNum(double v, int dec) { return RealToStrFix(v, dec); }

// The smallest distance from the point to a side of the polygon.
double NearestSideDist(const TPoly2D& p, double x, double y) {
  double best = 1e300;
  const int n = p.Count();
  for (int i = 0; i < n; ++i) {
    const TPt2DRec a = p.GetPoint(i), b = p.GetPoint((i + 1) % n);
    const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, Dist2D(x, y, a.X + t * dx, a.Y + t * dy));
  }
  return best;
}

void AddPiece(const QString& nr, uint8_t dt, const TPoly2D& piece, const TPoly2D* second,
              cadastre::TElemInsBlkList& out) {
  double x = 0, y = 0, o = 0;
  piece.CalcCentroid(x, y, o);
  double d = NearestSideDist(piece, x, y);
  if (second) d = std::min(d, NearestSideDist(*second, x, y));
  out.Add(nr, x, y, d, dt);
}

QPolygonF ToQt(const TPoly2D& p, double x0, double y0) {
  QPolygonF q;
  for (int i = 0; i < p.Count(); ++i) q << QPointF(p.GetPoint(i).X - x0, p.GetPoint(i).Y - y0);
  if (!q.isEmpty()) q << q.first();
  return q;
}

}  // namespace

TNrSCSettings ReadNrSCSettings(const TIniFis& ini, const TNrSCSettings& def) {
  TNrSCSettings s = def;
  const QString sec = QString::fromLatin1(kSecDrawNrSC);
  s.DelBlkInsPlns = ini.ReadBool(sec, QStringLiteral("DelBlkInsPlns"), s.DelBlkInsPlns);
  s.FindPosBlk = ini.ReadBool(sec, QStringLiteral("FindPosBlk"), s.FindPosBlk);
  s.DiamBlk = ReadRealIn(ini, sec, QStringLiteral("DiamBlk"), s.DiamBlk, 0.0, 1e6);
  s.AvoidMinIns = ini.ReadBool(sec, QStringLiteral("AvoidMinIns"), s.AvoidMinIns);
  s.SupMinIns = ReadRealIn(ini, sec, QStringLiteral("SupMinIns"), s.SupMinIns, 0.0, 1e12);
  s.FactScExtrav = ReadRealIn(ini, sec, QStringLiteral("FactScExtrav"), s.FactScExtrav, 1e-6, 1e6);
  s.FactScIntrav = ReadRealIn(ini, sec, QStringLiteral("FactScIntrav"), s.FactScIntrav, 1e-6, 1e6);
  s.FactScMixt = ReadRealIn(ini, sec, QStringLiteral("FactScMixt"), s.FactScMixt, 1e-6, 1e6);
  return s;
}

bool SaveNrSCSettings(const QString& iniFile, const TNrSCSettings& s) {
  constexpr int kTries = 5;
  for (int i = 0;; ++i) {
    const bool last = i + 1 >= kTries;
    // Another program holds the file: wait, without reading it half-way.
    if (IsFileHeld(iniFile)) {
      if (last) {
        ShowErrSaveFile(iniFile);
        return false;
      }
      MsgSink().Sleep(200);
      continue;
    }
    TIniFis ini(iniFile, false);
    const QString sec = QString::fromLatin1(kSecDrawNrSC);
    ini.WriteBool(sec, QStringLiteral("DelBlkInsPlns"), s.DelBlkInsPlns);
    ini.WriteBool(sec, QStringLiteral("FindPosBlk"), s.FindPosBlk);
    ini.WriteFloat(sec, QStringLiteral("DiamBlk"), s.DiamBlk);
    ini.WriteBool(sec, QStringLiteral("AvoidMinIns"), s.AvoidMinIns);
    ini.WriteFloat(sec, QStringLiteral("SupMinIns"), s.SupMinIns);
    ini.WriteFloat(sec, QStringLiteral("FactScExtrav"), s.FactScExtrav);
    ini.WriteFloat(sec, QStringLiteral("FactScIntrav"), s.FactScIntrav);
    ini.WriteFloat(sec, QStringLiteral("FactScMixt"), s.FactScMixt);
    if (!ini.MemoryOnly() || !QFileInfo::exists(iniFile)) {
      if (ini.UpdateFile()) return true;
      // The write itself failed and said why: no second message, no more tries.
      ini.SetOnlyRead(true);
      return false;
    } else if (last) {
      ShowErrSaveFile(iniFile);
    }
    ini.SetOnlyRead(true);  // nothing more written by this try
    if (last) return false;
    MsgSink().Sleep(200);
  }
}

uint8_t NrSCDestFromWord(const QString& word) {
  if (word == QLatin1String("Extravilan")) return 0;
  if (word == QLatin1String("Intravilan")) return 1;
  if (word == QLatin1String("Mixt")) return 2;
  return 255;
}

std::vector<TNrSCSector> NrSCSectorsFromRows(const cadastre::TWorkRowStore& rows) {
  std::vector<TNrSCSector> out;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const cadastre::TParcela* parc = rows.Outline(r);
    if (!parc) continue;
    TNrSCSector s;
    s.Nr = rows.Cell(2, r);
    s.DT = NrSCDestFromWord(rows.Cell(6, r));
    parc->SaveToPoly2D(&s.Limit);
    out.push_back(std::move(s));
  }
  return out;
}

double NrSCScaleFactor(const TNrSCSettings& s, uint8_t dt) {
  switch (dt) {
    case 0: return s.FactScExtrav;
    case 1: return s.FactScIntrav;
    case 2: return s.FactScMixt;
    default: return 1.0;
  }
}

std::vector<TPoly2D> NrSCOverlapPieces(const TPoly2D& a, const TPoly2D& b) {
  std::vector<TPoly2D> out;
  if (a.Count() < 3 || b.Count() < 3) return out;
  // Near the origin, for the precision of the clipping.
  const double x0 = a.GetPoint(0).X, y0 = a.GetPoint(0).Y;
  QPainterPath pa, pb;
  pa.addPolygon(ToQt(a, x0, y0));
  pb.addPolygon(ToQt(b, x0, y0));
  const QPainterPath common = pa.intersected(pb).simplified();
  for (const QPolygonF& q : common.toSubpathPolygons()) {
    TPoly2D p;
    for (int i = 0; i < q.size(); ++i) {
      if (i == q.size() - 1 && q[i] == q.first()) break;
      p.AddPoint(q[i].x() + x0, q[i].y() + y0);
    }
    p.SetClosed(true);
    if (p.Count() >= 3 && std::fabs(p.Area()) > 1e-9) out.push_back(std::move(p));
  }
  return out;
}

TNrSCFinder::TNrSCFinder(const cadastre::TIdentPlns& sheets) : FSheets(sheets), FTaken(sheets.Count(), false) {
  for (int i = 0; i < sheets.Count(); ++i) Widen(*sheets.GetPoly2D(i));
}

void TNrSCFinder::Widen(const TPoly2D& p) {
  for (int i = 0; i < p.Count(); ++i) {
    const TPt2DRec q = p.GetPoint(i);
    Xmin = std::min(Xmin, q.X), Ymin = std::min(Ymin, q.Y);
    Xmax = std::max(Xmax, q.X), Ymax = std::max(Ymax, q.Y);
  }
}

void TNrSCFinder::AddSector(const QString& nr, uint8_t dt, const TPoly2D& limitIn, const TNrSCSettings& s,
                            cadastre::TElemInsBlkList& out) {
  TPoly2D limit;
  limit.CopyFrom(&limitIn);
  limit.SetClosed(true);
  limit.SetMinMax(true);
  Widen(limit);
  for (int i = 0; i < FSheets.Count(); ++i) {
    if (FTaken[i]) continue;
    TPoly2D sheet;
    sheet.CopyFrom(FSheets.GetPoly2D(i));
    sheet.SetClosed(true);
    sheet.SetMinMax(true);
    if (!sheet.IsMinMaxRectIntersectWith(limit)) continue;
    if (limit.HaveSegsIntersWithPolySegs(&sheet)) {
      for (const TPoly2D& piece : NrSCOverlapPieces(sheet, limit)) {
        if (s.AvoidMinIns && std::fabs(piece.Area()) <= s.SupMinIns) continue;
        AddPiece(nr, dt, piece, nullptr, out);
      }
    } else if (limit.PolyHaveAllPointsInside(&sheet, true)) {
      AddPiece(nr, dt, sheet, &limit, out);
      FTaken[i] = true;
    } else if (sheet.PolyHaveAllPointsInside(&limit, true)) {
      AddPiece(nr, dt, limit, &sheet, out);
      break;
    }
  }
}

QString TNrSCBlock::Name() const { return QFileInfo(File).completeBaseName(); }
QString TNrSCBlock::Path() const { return File.isEmpty() ? QString() : DirWithSlash(QFileInfo(File).path()); }

double NrSCWidthFactor(const QString& nr, double LngMaxAtr) { return GetTextWidthFactor(nr, LngMaxAtr); }

bool WriteNrSCScript(const QString& fileName, const cadastre::TIdentPlns& sheets,
                     const cadastre::TElemInsBlkList& ins, const TNrSCBlock& blk, const TNrSCSettings& s,
                     double ScPlan, double Xmin, double Ymin, double Xmax, double Ymax) {
  if (ins.Count() == 0) return false;
  const double mmpl = ScPlan / 1000.0;
  const QString name = blk.Name();
  documents::TLspContainer w;
  w.OpenLspFile(fileName, false);
  w.InitParamLisp(QString::fromLatin1(kDrawAppName).toUpper(),
                  QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"),
                  QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"));
  w.AddSetPiValues();
  w.AddFunctionsFor({QStringLiteral("GetValidW"), QStringLiteral("MakeLay"), QStringLiteral("FindFreePosCirc"),
                     QStringLiteral("IBK_1")},
                    TLspLibArgs());
  w.WriteLnText(QStringLiteral("(SETVAR \"CECOLOR\" \"256\")"));
  if (!blk.Lay.trimmed().isEmpty()) {
    // A layer cannot take colour 256 (by layer) or 0: those give 7.
    const int cul = (blk.Cul >= 1 && blk.Cul <= 255) ? blk.Cul : 7;
    w.MakeSetLayer(blk.Lay, cul, blk.Gros, true, true, false);
    // The name the layer got (cleaned as every layer name).
    w.WriteLnText(QStringLiteral("(setq LayTerText ") + LispString(CleanLayerName(blk.Lay)) + u')');
  } else {
    w.WriteLnText(QStringLiteral("(setq LayTerText (getvar \"CLAYER\"))"));
  }
  w.AddZoomWin(Xmin, Ymin, Xmax, Ymax);
  w.AddZoomFact(0.9);
  w.WriteLnText(QStringLiteral("(setq ndel 0)"));
  if (s.DelBlkInsPlns) {
    for (int i = 0; i < sheets.Count(); ++i) {
      const TPoly2D* p = sheets.GetPoly2D(i);
      if (!p || p->Count() <= 2) continue;
      TPoint2DArray pts;
      p->CopyTo(pts);
      w.AddMakeLstPt(QStringLiteral("LstPt"), pts, 4);
      w.WriteLnText(QStringLiteral("(setq selblk (ssget \"_CP\" LstPt (list (cons 0 \"INSERT\") (cons 2 ") +
                    LispString(WcMatchLiteral(name)) + QStringLiteral("))))"));
      w.WriteLnText(QStringLiteral("(if (and selblk (> (sslength selblk) 0))(progn (setq ndel (+ ndel (sslength selblk)))"
                                   "(command \"._ERASE\" selblk \"\")))"));
    }
    w.WriteLnText(QStringLiteral("(princ (strcat \"\\n\" ") + LispString(QStringLiteral("Număr blocuri ") + name +
                                                                      QStringLiteral(" şterse: ")) +
                  QStringLiteral(" (itoa ndel)))"));
  }
  w.AddInsertBlock(name, blk.Path(), QStringLiteral("0"), 0, 0, 0, 1, true);
  const int n = ins.Count();
  TAuxProcess steps;  // the CAD's meter moves about 100 times whatever n is
  steps.InitProces(quint32(n));
  for (int i = 0; i < n; ++i) {
    if (steps.CresteProces()) w.WriteLnText(QStringLiteral("(qqcp)"));
    const cadastre::TElemInsBlk e = ins.GetElemInsBlk(i);
    const double sc = mmpl * NrSCScaleFactor(s, e.DT);
    w.AddSetPt(QStringLiteral("pt"), e.X, e.Y, 8);
    if (s.FindPosBlk && s.DiamBlk > 0)
      w.WriteLnText(QStringLiteral("(setq pt (FindFreePosCirc pt ") + NrSCNum(s.DiamBlk * sc / 2, 6) + u' ' +
                    NrSCNum(e.Dmax, 6) + QStringLiteral("))"));
    w.WriteLnText(QStringLiteral("(IBK_1 ") + LispString(name) + QStringLiteral(" (car pt) (cadr pt) ") +
                  NrSCNum(sc, 8) + u' ' + LispString(blk.AttrName) + u' ' + LispString(e.NrSect) +
                  QStringLiteral(" nil LayTerText ") + NrSCNum(NrSCWidthFactor(e.NrSect, blk.LngMaxAtr), 4) + u')');
  }
  w.WriteLnText(QStringLiteral("(princ ") +
                LispString(QStringLiteral("\nNumăr blocuri ") + name + QStringLiteral(" inserate: ") + QString::number(n)) +
                u')');
  w.AddZoomWin(Xmin, Ymin, Xmax, Ymax);
  w.AddZoomFact(0.9);
  w.DoneParamLisp();
  return w.CloseLspFile();
}

}  // namespace plovit::cadastre
