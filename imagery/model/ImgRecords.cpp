#include "ImgRecords.h"

#include "FctStr.h"

#include <QFileInfo>

#include <cmath>

namespace plovit::imagery {

TImgTranRec ImgTranRec;
QList<QStringList> ImgRecords;
std::atomic<int32_t> GdiPlusContinue{1};

TImgTranRec::TImgTranRec()
    : Ps(std::make_shared<TRealPointList>()),
      Pd(std::make_shared<TRealPointList>()),
      FPs(std::make_shared<TRealPointList>()),
      FPd(std::make_shared<TRealPointList>()),
      FPnd(std::make_shared<TRealPointList>()),
      PctUtilizat(std::make_shared<TLstBool>()),
      Pclip(std::make_shared<TRealPointList>()),
      Ppoly(std::make_shared<TRealPointList>()) {}

void TImgTranRec::Clear() {
  ImgFileNameIn.clear();
  ImgFileNameOut.clear();
  DForg.clear();
  NumeImg.clear();
  HandleImg.clear();
  ImgUtilizata = false;
  dpixU = dpixV = mpix = ScImg = 1;
  rotU = rotV = dXpas = dYpas = 0;
  hpix = wpix = 0;
  culEntImg = culPoly = 7;
  for (auto* l : {Ps.get(), Pd.get(), FPs.get(), FPd.get(), FPnd.get(), Pclip.get(), Ppoly.get()})
    l->Clear();
  PctUtilizat->Clear();
  for (int i = 0; i < 4; ++i) Pcolt[i] = FPcolt[i] = {};
  PInsOrg = Pcenimg1 = Pcenimg2 = {};
}

namespace {

constexpr int kMaxImgSide = 131072;

double Coord(const QString& text) { return StrToRealDefRange(text, -kOpenBound, kOpenBound, 0); }

double PixelSize(const QString& text) {
  const double v = StrToRealDefRange(text, 0, kOpenBound, 0);
  return std::fabs(v) < 1e-8 ? 1 : v;
}

TRealPoint2D XY(const QString& line) {
  QString x, y;
  SplitFields2(line, QLatin1Char(' '), x, y);
  return {Coord(x), Coord(y)};
}

}  // namespace

void TImgTranRec::Read(const QStringList& r) {
  Clear();
  if (r.size() <= 18) return;
  const QString file = r[1].trimmed();
  ImgFileNameIn = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
  DForg = r[2];
  ImgUtilizata = r[3].toUpper() == QLatin1String("T");
  NumeImg = r[4];
  HandleImg = r[5];
  wpix = StrToIntDefRange(r[6], 0, kMaxImgSide, 0);
  hpix = StrToIntDefRange(r[7], 0, kMaxImgSide, 0);
  dpixU = PixelSize(r[8]);
  dpixV = PixelSize(r[9]);
  rotU = StrToRealDefRange(r[10], 0, 2 * M_PI, 0);
  rotV = StrToRealDefRange(r[11], 0, 2 * M_PI, 0);
  for (int k = 0; k < 2; ++k) {
    QString f1, x0, y0, x1, y1;
    SplitFields5(r[12 + k], QLatin1Char(' '), f1, x0, y0, x1, y1);
    Pcolt[2 * k] = {Coord(x0), Coord(y0)};
    Pcolt[2 * k + 1] = {Coord(x1), Coord(y1)};
  }
  culEntImg = StrToIntDefRange(r[14], 1, 255, 7);
  culPoly = StrToIntDefRange(r[15], 1, 255, 7);
  const int nc = StrToIntDefRange(r[16], 0, 2147483647, 0);
  const int np = StrToIntDefRange(r[17], 0, 2147483647, 0);
  const int nq = StrToIntDefRange(r[18], 0, 2147483647, 0);
  PInsOrg = Pcolt[0];

  // The sections follow one another; each is cut at the record's end.
  qsizetype at = 19;
  const qsizetype n = r.size();
  auto take = [&](int count) {
    const qsizetype from = at;
    const qsizetype end = count > n - at ? n : at + count;
    at = end;
    return std::pair{from, end};
  };
  const auto [c0, c1] = take(nc);
  for (qsizetype i = c0; i < c1; ++i) Pclip->AddPoint(XY(r[i]));
  if (nc == 2 && Pclip->Count() == 2) {
    const TRealPoint2D p0 = Pclip->GetPoint(0), p1 = Pclip->GetPoint(1);
    Pclip->Clear();
    Pclip->AddPoint(p0);
    Pclip->AddPoint(p1.X, p0.Y);
    Pclip->AddPoint(p1);
    Pclip->AddPoint(p0.X, p1.Y);
  }
  const auto [p0, p1] = take(np);
  for (qsizetype i = p0; i < p1; ++i) {
    QString f, x1, y1, x2, y2;
    SplitFields5(r[i], QLatin1Char(' '), f, x1, y1, x2, y2);
    PctUtilizat->AddBool(!f.isEmpty() && f[0].toUpper() == QLatin1Char('T'));
    Ps->AddPoint(Coord(x1), Coord(y1));
    Pd->AddPoint(Coord(x2), Coord(y2));
  }
  if (nq > 2) {
    const auto [q0, q1] = take(nq);
    for (qsizetype i = q0; i < q1; ++i) Ppoly->AddPoint(XY(r[i]));
  }
}

void ClearImgTranRec() { ImgTranRec.Clear(); }

void ReadImgTranRec(int index) {
  if (index < 0 || index >= ImgRecords.size()) {
    ImgTranRec.Clear();
    return;
  }
  ImgTranRec.Read(ImgRecords[index]);
}

void StopGdiPlusDrawing() { GdiPlusContinue.store(0); }

bool GdiPlusAbortCallback(const std::atomic<int32_t>* sw) { return sw && sw->load() == 0; }

QVector<QRgb> MakeTwoColorPalette(TColor first, TColor second) {
  auto rgb = [](TColor c) {
    uint8_t r, g, b;
    ColorToRGBBytes(c, r, g, b);
    return qRgb(r, g, b);
  };
  return {rgb(first), rgb(second)};
}

}  // namespace plovit::imagery
