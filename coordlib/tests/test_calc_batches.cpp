// A projection step from geographic coordinates runs in batches of points when
// nothing is reported point by point. The batches must give the bits of the
// point-by-point run (with a progress callback), across batch ends and
// information lines, and a failing point must stop the run where it stands,
// with the same error, the points before it transformed and those after it
// untouched.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>

#include "CalcModel.h"
#include "TranParam.h"

using namespace coordix;

namespace {

// The oblique stereographic of Stereo 70 on the Krasovsky ellipsoid.
const char kSterea[] = R"(<?xml version="1.0" encoding="utf-8"?>
<transformation_models version="3.1">
  <model>
    <Name>Krasovsky to Stereo 70</Name>
    <SysIni>Krasovsky (lat,lon,h)</SysIni>
    <SysFin>Stereo 70 (N,E,h)</SysFin>
    <CooIni>Geo</CooIni>
    <CooFin>NEH</CooFin>
    <DimIni>3D</DimIni>
    <DimFin>3D</DimFin>
    <ReversCalc>Y</ReversCalc>
    <Invertible>Y</Invertible>
    <step>
      <TipPlainUM>m</TipPlainUM>
      <Name>Krasovsky (lat,lon) to Stereo 70 (N,E)</Name>
      <ModTransf>Conversion</ModTransf>
      <TipConv>GeoToNE</TipConv>
      <NmElp>Krasovsky 1940</NmElp>
      <Aelp>6378245</Aelp>
      <Felp>298.3</Felp>
      <UseCoteElp>Y</UseCoteElp>
      <TipProi>sterea</TipProi>
      <Nproi>Stereo 70</Nproi>
      <Borigin>46</Borigin>
      <Lorigin>25</Lorigin>
      <KoFact>0.99975</KoFact>
      <EFals>500000</EFals>
      <NFals>500000</NFals>
    </step>
  </model>
</transformation_models>
)";

// The calculator of the model file, with a plane Helmert step after the
// projection (one that always runs point by point).
std::unique_ptr<TCalcModel> Model(const QString& file) {
  auto cm = std::make_unique<TCalcModel>(puMeter, false, false, false, 0, 0, QString(), QString());
  int v = 0;
  bool exists = false, verr = false;
  if (!cm->AddModelAndCooOpsFromFile(file, 1, v, exists, verr)) return nullptr;
  auto* h = new TElemCooOp;
  h->TransMode = tmParameters;
  h->ParamCoordDim = pcd2D;
  h->ParamMethIdx = kPm2DHelmert4;
  h->ParamDir.Tx = 12.5, h->ParamDir.Ty = -3.25, h->ParamDir.Rx = 0.7, h->ParamDir.Sx = 1.5;
  cm->AddCooOp(h);
  return cm->ModelIsValid() ? std::move(cm) : nullptr;
}

// 700 points over Romania with an information line every 97; point `bad`
// (when >= 0) with a latitude that is not a number.
void AddPoints(TCalcModel& cm, int bad) {
  for (int i = 0; i < 700; ++i) {
    if (i % 97 == 5) cm.AddPoint(0, QString(), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QStringLiteral("# %1").arg(i));
    const double lat = i == bad ? std::numeric_limits<double>::quiet_NaN() : 43.7 + (i % 41) * 0.1;
    cm.AddPoint(i + 1, QStringLiteral("P%1").arg(i), lat, 20.3 + (i % 83) * 0.1, 100 + i, QString(), false, QString());
  }
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(CalcBatches, BatchesGiveThePointByPointBits) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("sterea.xml"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kSterea);
  }
  for (const int bad : {-1, 0, 255, 256, 300, 699}) {
    SCOPED_TRACE(bad);
    auto batched = Model(file), single = Model(file);
    ASSERT_TRUE(batched && single);
    AddPoints(*batched, bad);
    AddPoints(*single, bad);
    int calls = 0;
    batched->Calculate(nullptr, nullptr, nullptr, false);
    single->Calculate([&](int) { ++calls; }, nullptr, nullptr, false);
    if (bad < 0) {
      EXPECT_EQ(calls, 100);  // the per-point way ran, reporting as it went
    }
    EXPECT_EQ(batched->MsgErr(), single->MsgErr());
    EXPECT_EQ(batched->MsgErr() != 0, bad >= 0);
    EXPECT_EQ(batched->TxtErr(), single->TxtErr());
    EXPECT_EQ(batched->ErrGridPos(), single->ErrGridPos());
    EXPECT_EQ(batched->ErrCooOpName(), single->ErrCooOpName());
    EXPECT_EQ(batched->PointsIsChanged(), single->PointsIsChanged());
    if (bad >= 0) {
      EXPECT_EQ(batched->ErrGridPos(), bad + 1);
    }
    ASSERT_EQ(batched->CountPoint(), single->CountPoint());
    int differ = 0;
    for (int i = 0; i < batched->CountPoint(); ++i) {
      const TPntList& a = batched->PntList();
      const TPntList& b = single->PntList();
      if (!SameBits(a.X(i), b.X(i)) || !SameBits(a.Y(i), b.Y(i)) || !SameBits(a.Z(i), b.Z(i))) ++differ;
    }
    EXPECT_EQ(differ, 0);
    // Without a failure the points are plane coordinates near the origin's
    // false easting and northing.
    if (bad < 0) {
      EXPECT_NEAR(batched->PntList().X(1), 500000, 400000);
    }
  }
}
