// The shipped national-grid model (Stereo 70 → ETRS89 through the agency's two
// grids) reproduces the agency's seven published check points within its
// stated tolerances (0.00003" in latitude and longitude, 3 mm in height), and
// the reversed model brings the results back to Stereo 70 within 3 mm.
#include <gtest/gtest.h>

#include "PlovitTest.h"

#include "CalcModel.h"
#include "GeoGridBase.h"

using namespace coordix;

namespace {

struct CheckPoint {
  double n, e, h;                // Stereo 70 and normal height
  int latD, latM; double latS;   // ETRS89
  int lonD, lonM; double lonS;
  double ellH;
};
const CheckPoint kPoints[] = {
    {693771.731, 310723.518, 122.714, 47, 42, 56.40000, 22, 28, 31.99998, 162.087},
    {721361.806, 641283.450, 217.451, 47, 58, 33.20000, 26, 53, 26.70002, 250.711},
    {516470.189, 165265.572, 86.267, 46, 3, 57.39999, 20, 40, 11.60000, 129.232},
    {402327.815, 713143.130, 22.941, 45, 5, 18.20001, 27, 42, 23.99999, 54.828},
    {329703.378, 333185.413, 260.515, 44, 26, 51.30001, 22, 54, 9.30000, 301.963},
    {249343.594, 518651.464, 89.294, 43, 44, 37.19999, 25, 13, 48.10001, 128.724},
    {528076.247, 411159.899, 494.894, 46, 14, 47.59999, 23, 50, 46.10001, 535.704}};

double Deg(int d, int m, double s) { return d + m / 60.0 + s / 3600.0; }

std::unique_ptr<TCalcModel> Load(bool reversed) {
  const QString dir = plovit::test::SourceDir() + "/data/Transformations";
  auto cm = std::make_unique<TCalcModel>(puMeter, reversed, false, false, 0, 0, dir, dir);
  int v = 0;
  bool exists = false, verr = false;
  EXPECT_TRUE(cm->AddModelAndCooOpsFromFile(dir + "/Romania.xml", 1, v, exists, verr));
  EXPECT_TRUE(cm->ModelIsValid()) << cm->MsgErr();
  return cm;
}

}  // namespace

TEST(NationalModel, PublishedCheckPointsBothWays) {
  auto direct = Load(false);
  int i = 0;
  for (const auto& p : kPoints) {
    ++i;
    // Plane points go in as (E, N, H); geographic ones come out as (φ, λ, h).
    direct->AddPoint(i, QString::number(i), p.e, p.n, p.h, {}, false, {});
  }
  direct->Calculate(nullptr, nullptr, nullptr, false);
  ASSERT_EQ(direct->MsgErr(), 0) << direct->TxtErr().toStdString();
  const double arcsec = 1.0 / 3600.0;
  auto rev = Load(true);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k + 1);
    const PtCoorec r = direct->GetPoint(k);
    const auto& p = kPoints[k];
    EXPECT_NEAR(r.X, Deg(p.latD, p.latM, p.latS), 0.00003 * arcsec);
    EXPECT_NEAR(r.Y, Deg(p.lonD, p.lonM, p.lonS), 0.00003 * arcsec);
    EXPECT_NEAR(r.Z, p.ellH, 0.003);
    rev->AddPoint(k + 1, QString::number(k + 1), Deg(p.latD, p.latM, p.latS),
                  Deg(p.lonD, p.lonM, p.lonS), p.ellH, {}, false, {});
  }
  rev->Calculate(nullptr, nullptr, nullptr, false);
  ASSERT_EQ(rev->MsgErr(), 0) << rev->TxtErr().toStdString();
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k + 1);
    const PtCoorec r = rev->GetPoint(k);
    EXPECT_NEAR(r.X, kPoints[k].e, 0.003);  // plane points come out as (E, N, H)
    EXPECT_NEAR(r.Y, kPoints[k].n, 0.003);
    EXPECT_NEAR(r.Z, kPoints[k].h, 0.003);
  }
}

// A point outside the grids fails the calculation, and the grids stay read
// while the model holds them: the next calculation reads no file again and
// gives the bits of a fresh model, and the same point fails the same way.
TEST(NationalModel, APointOutsideTheGridLeavesTheGridsRead) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    // Both ways: Stereo 70 (E, N, H) points, or the check points' ETRS89 (φ, λ, h).
    auto fill = [reversed](TCalcModel& m, bool outside) {
      m.PntList().Clear();
      int i = 0;
      for (const auto& p : kPoints) {
        ++i;
        if (reversed)
          m.AddPoint(i, QString::number(i), Deg(p.latD, p.latM, p.latS), Deg(p.lonD, p.lonM, p.lonS), p.ellH,
                     {}, false, {});
        else
          m.AddPoint(i, QString::number(i), p.e, p.n, p.h, {}, false, {});
        if (outside && i == 3) {
          if (reversed)
            m.AddPoint(99, "out", 60.5, 10.25, 0, {}, false, {});
          else
            m.AddPoint(99, "out", 100.5, 200.25, 0, {}, false, {});
        }
      }
    };
    const int before = geogrid::TGridStream::CachedFileCount();
    auto cm = Load(reversed);
    fill(*cm, false);
    cm->Calculate(nullptr, nullptr, nullptr, false);
    ASSERT_EQ(cm->MsgErr(), 0);
    const int held = geogrid::TGridStream::CachedFileCount();
    EXPECT_EQ(held, before + 2);  // the shift grid and the geoid
    auto fresh = Load(reversed);
    fill(*fresh, true);
    fresh->Calculate(nullptr, nullptr, nullptr, false);
    ASSERT_NE(fresh->MsgErr(), 0);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      fill(*cm, true);
      cm->Calculate(nullptr, nullptr, nullptr, false);
      EXPECT_EQ(cm->MsgErr(), fresh->MsgErr());
      EXPECT_EQ(cm->TxtErr(), fresh->TxtErr());
      EXPECT_EQ(cm->ErrGridPos(), 99);
      EXPECT_EQ(geogrid::TGridStream::CachedFileCount(), held);
      for (int k = 0; k < cm->CountPoint(); ++k) {
        EXPECT_EQ(cm->GetPoint(k).X, fresh->GetPoint(k).X) << k;
        EXPECT_EQ(cm->GetPoint(k).Y, fresh->GetPoint(k).Y) << k;
        EXPECT_EQ(cm->GetPoint(k).Z, fresh->GetPoint(k).Z) << k;
      }
      fill(*cm, false);
      cm->Calculate(nullptr, nullptr, nullptr, false);
      ASSERT_EQ(cm->MsgErr(), 0) << cm->TxtErr().toStdString();
      EXPECT_EQ(geogrid::TGridStream::CachedFileCount(), held);
      auto clean = Load(reversed);
      fill(*clean, false);
      clean->Calculate(nullptr, nullptr, nullptr, false);
      for (int k = 0; k < cm->CountPoint(); ++k) {
        EXPECT_EQ(cm->GetPoint(k).X, clean->GetPoint(k).X) << k;
        EXPECT_EQ(cm->GetPoint(k).Y, clean->GetPoint(k).Y) << k;
        EXPECT_EQ(cm->GetPoint(k).Z, clean->GetPoint(k).Z) << k;
      }
    }
  }
}
