// The projection vocabulary: lookups by key and name, the tables, the
// coefficient texts, record comparison and the older parameter layout.
#include <gtest/gtest.h>

#include "ProjConst.h"

using namespace coordix;

TEST(ProjConst, TablesHaveTheirRowsInOrder) {
  EXPECT_STREQ(ProjList[PJaea].Key, "aea");
  EXPECT_STREQ(ProjList[PJsterea].Key, "sterea");
  EXPECT_EQ(ProjList[PJsterea].EpsgCodes[0], 9809u);
  EXPECT_STREQ(ProjList[Pjtmerczg].Key, "tmerczg");
  EXPECT_STREQ(ProjList[PJaeqdkar].Key, "aeqdkar");
  EXPECT_EQ(int(PJaeqdkar), 115);
  EXPECT_EQ(ProjList[PJcea].EpsgCodes[1], 9834u);
  EXPECT_STREQ(ProjList[PJgs50].Name, "Mod. Stererographics of 50 U.S.");
  EXPECT_STREQ(ProjGroupNames[ProjList[PJsterea].Group].Name, "Azimuthal Projections");
  EXPECT_STREQ(EllipsoidList[kEllipsoidGRS80].Key, "GRS80");
  EXPECT_DOUBLE_EQ(EllipsoidList[kEllipsoidGRS80].InvFlattening, 298.257222101);
  EXPECT_STREQ(EllipsoidList[kEllipsoidClrk80IGN].Key, "Clrk80_IGN");
  EXPECT_STREQ(EllipsoidList[74].Key, "Kras40");
  EXPECT_DOUBLE_EQ(EllipsoidList[74].SemiMajorAxis, 6378245);
  EXPECT_STREQ(EllipsoidList[97].Key, "WGS84");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EllipsoidList[i].InvFlattening, 0) << i;
  EXPECT_DOUBLE_EQ(PrimMeridList[pmParisRGS].Longitude, 2.33720833333);
  EXPECT_EQ(PrimMeridList[pmOslo].EpsgCode, 8913);
}

TEST(ProjConst, ProjectionFromKey) {
  EXPECT_EQ(ProjectionFromKey("sterea"), PJsterea);
  EXPECT_EQ(ProjectionFromKey("Sterea"), PJaea);
  EXPECT_EQ(ProjectionFromKey(""), PJaea);
  EXPECT_EQ(ProjectionFromKey("lcc1spp"), PJlcc1spb);
  EXPECT_EQ(ProjectionFromKey("lcc1spb"), PJaea);
  for (int i = 0; i < kProjCount; ++i)
    EXPECT_EQ(ProjectionFromKey(QString::fromUtf8(ProjList[i].Key)), TProjections(i));
}

TEST(ProjConst, PrimeMeridianFromName) {
  EXPECT_EQ(PrimeMeridianFromName("paris rgs"), pmParisRGS);
  EXPECT_EQ(PrimeMeridianFromName("PARIS"), pmParis);
  EXPECT_EQ(PrimeMeridianFromName("Ferro "), pmGreenwich);
  EXPECT_EQ(PrimeMeridianFromName("ferro"), pmFerro);
}

TEST(ProjConst, KindAttributes) {
  for (int i = 0; i < kProjCount; ++i) {
    const auto k = TProjections(i);
    const bool inv = !(k == PJvertp || k == PJvertpo || k == PJwink2);
    EXPECT_EQ(ProjIsInvertible(k), inv) << i;
  }
  EXPECT_TRUE(ProjUsesHeight(PJtopoc));
  EXPECT_TRUE(ProjUsesHeight(PJvertpo));
  EXPECT_FALSE(ProjUsesHeight(PJortho));
  EXPECT_TRUE(IsTopocentricProj(PJtopoc));
  EXPECT_FALSE(IsTopocentricProj(PJvertp));
}

TEST(ProjConst, CoefficientTexts) {
  TMatrCoef m = DefaultMatrCoefConst().Ma_CoefPLtoNE;
  MatrCoefFromText("1;2;3", DefaultMatrCoefConst().Mb_CoefPLtoNE, m);
  EXPECT_EQ(m[0][0], 1);
  EXPECT_EQ(m[0][1], 2);
  EXPECT_EQ(m[0][2], 3);
  EXPECT_EQ(m[0][3], 0);
  for (int k = 1; k < 7; ++k)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m[k][j], 0);

  MatrCoefFromText("", DefaultMatrCoefConst().Mb_CoefPLtoNE, m);
  EXPECT_EQ(m, DefaultMatrCoefConst().Mb_CoefPLtoNE);

  MatrCoefFromText("1;abc; 2.5e-3 ;-4", DefaultMatrCoefConst().Mb_CoefPLtoNE, m);
  EXPECT_EQ(m[0][0], 1);
  EXPECT_EQ(m[0][1], 0);
  EXPECT_EQ(m[0][2], 2.5e-3);
  EXPECT_EQ(m[0][3], -4);
  MatrCoefFromText("1;2e307", DefaultMatrCoefConst().Mb_CoefPLtoNE, m);
  EXPECT_EQ(m[0][1], 0);

  TVectKrovakCoef v{};
  VectKrovakCoefFromText("", DefaultVectCoefKrovakMod().Ve_CoefKrovakMod, v);
  EXPECT_DOUBLE_EQ(v[0], 0.02946529277);
  EXPECT_DOUBLE_EQ(v[9], -3.689471323e-24);
  VectKrovakCoefFromText("7;8", DefaultVectCoefKrovakMod().Ve_CoefKrovakMod, v);
  EXPECT_EQ(v[0], 7);
  EXPECT_EQ(v[1], 8);
  EXPECT_EQ(v[2], 0);
}

TEST(ProjConst, DefaultSets) {
  const auto& d = DefaultMatrCoefConst();
  EXPECT_EQ(d.NameCoefPLtoNE, QString::fromUtf8("Krasovski '40 (φ,λ) → Stereo '70 (N,E)"));
  EXPECT_TRUE(d.NameCoefNEtoPL.isEmpty());
  EXPECT_DOUBLE_EQ(d.Ma_CoefPLtoNE[1][0], 308758.9579813);
  EXPECT_DOUBLE_EQ(d.Mb_CoefPLtoNE[0][0], 215179.4208377);
  EXPECT_DOUBLE_EQ(d.MA_CoefNEtoPL[1][0], 3238.7724276);
  EXPECT_DOUBLE_EQ(d.MB_CoefNEtoPL[0][0], 4647.2845596);
  EXPECT_EQ(DefaultVectCoefKrovakMod().NameCoefKrovakMod,
            QString::fromUtf8("Bessel '41 (φ,λ) ⇄ S-JTSK/05 (N,E)"));
}

TEST(ProjConst, SameElemProj) {
  TElemProj a;
  a.Tproj = PJsterea;
  a.MatrCoefConst = DefaultMatrCoefConst();
  a.VectCoefKrovak = DefaultVectCoefKrovakMod();
  TElemProj b = a;
  EXPECT_TRUE(SameElemProj(a, b, 1e-9));
  b.Nproj = "x";
  EXPECT_FALSE(SameElemProj(a, b, 1e-9));
  b = a;
  b.MatrCoefConst.MB_CoefNEtoPL[3][1] += 1e-6;  // unused by the kind, still compared
  EXPECT_FALSE(SameElemProj(a, b, 1e-9));
  EXPECT_TRUE(SameElemProj(a, b, 1e-5));
  b = a;
  b.Porigin = 1e-9;  // strict: |a - b| < tol
  EXPECT_FALSE(SameElemProj(a, b, 1e-9));
  b = a;
  b.plainUM = puKilometer;
  EXPECT_FALSE(SameElemProj(a, b, 1e-9));
}

TEST(ProjConst, SetParamsOldProj) {
  TElemProj p;
  p.Tproj = PJpsc;
  p.Porigin = 71;
  p.P1spOrAzim = 0;
  p.SetParamsOldProj();
  EXPECT_EQ(p.Porigin, 0);
  EXPECT_EQ(p.P1spOrAzim, 71);
  p.Porigin = 71;
  p.P1spOrAzim = -60;
  p.SetParamsOldProj();
  EXPECT_EQ(p.Porigin, 71);
  EXPECT_EQ(p.P1spOrAzim, -60);
  p.Tproj = PJpsb;
  p.P1spOrAzim = 0;
  p.SetParamsOldProj();
  EXPECT_EQ(p.Porigin, 71);
  EXPECT_EQ(p.P1spOrAzim, 0);
}
