// The plan sheets dialog's values: the defaults of an empty settings file,
// the round trip through the file, the bounds and the width rescaling of
// stored values, the view name rule, and the change key reacting to every
// item that matters.
#include <gtest/gtest.h>

#include "DrPlnValues.h"
#include "MyIniFis.h"

#include <QTemporaryDir>

#include <functional>

using namespace plovit;
using namespace plovit::cadastre;

TEST(DrPlnValues, DefaultsRoundTripAndBounds) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("set.ini"));
  {
    TIniFis ini(file, true);
    const TDrPlnValues v = ReadDrPlnValues(ini, 1, 96);
    EXPECT_EQ(v.TipUM, 1);  // the configuration's unit
    EXPECT_EQ(v.IndexFormPag, -1);
    EXPECT_EQ(v.ChenW, 921);
    EXPECT_EQ(v.ChenH, 821);
    EXPECT_EQ(v.KeepNrValue, 4);
    EXPECT_EQ(v.ViewName, QStringLiteral("PLAN_EXTRAV_"));
    EXPECT_EQ(v.GridFP, DrPlnDesignWidths());
  }
  TDrPlnValues w;
  w.PageTabIndex = 2, w.TipUM = 0, w.IndexFormPag = 3, w.ChenW = 185.5, w.ChenH = 287;
  w.ChenGr = 0.25, w.SetOrgMidCJ = false, w.ModAranjChen = 2, w.MakeNrPlns = false;
  w.FontTxt = QString::fromUtf8("Times Ţ"), w.Htxt = 2.5, w.NrStart = QStringLiteral("A007");
  w.PosNrPlns = 1, w.KeepNr = false, w.KeepNrValue = 9, w.SaveView = false;
  w.ViewName = QStringLiteral("FOI_"), w.GridRow = 4;
  w.GridFP = {25, 120, 60, 60, 60, 60, 60, 60, 60};
  {
    TIniFis ini(file, false);
    WriteDrPlnValues(ini, w, 96);
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    TIniFis ini(file, true);
    const TDrPlnValues r = ReadDrPlnValues(ini, 1, 96);
    EXPECT_EQ(r.PageTabIndex, 2);
    EXPECT_EQ(r.TipUM, 0);
    EXPECT_EQ(r.IndexFormPag, 3);
    EXPECT_EQ(r.ChenW, 185.5);
    EXPECT_EQ(r.ChenGr, 0.25);
    EXPECT_FALSE(r.SetOrgMidCJ);
    EXPECT_EQ(r.ModAranjChen, 2);
    EXPECT_EQ(r.FontTxt, w.FontTxt);
    EXPECT_EQ(r.NrStart, QStringLiteral("A007"));
    EXPECT_EQ(r.KeepNrValue, 9);
    EXPECT_EQ(r.ViewName, QStringLiteral("FOI_"));
    EXPECT_EQ(r.GridRow, 4);
    EXPECT_EQ(r.GridFP, w.GridFP);
    // Read at 144 DPI the widths grow by half; the numbering column keeps its width.
    const TDrPlnValues big = ReadDrPlnValues(ini, 1, 144);
    EXPECT_EQ(big.GridFP[0], 25);
    EXPECT_EQ(big.GridFP[1], 180);
    EXPECT_EQ(big.GridFP[8], 90);
  }
  {
    TIniFis ini(file, false);
    ini.WriteInteger(kDrPlnSection, QStringLiteral("KeepNrValue"), 5000);
    ini.WriteInteger(kDrPlnSection, QStringLiteral("ModAranjChen"), 7);
    ini.WriteInteger(kDrPlnSection, QStringLiteral("PageTabIndex"), -3);
    ini.WriteFloat(kDrPlnSection, QStringLiteral("Htxt"), 0.01);
    ini.WriteString(kDrPlnSection, QStringLiteral("ViewName"), QStringLiteral("V1E2W_") + QString(40, u'X'));
    const TDrPlnValues r = ReadDrPlnValues(ini, 0, 96);
    EXPECT_EQ(r.KeepNrValue, 1000);
    EXPECT_EQ(r.ModAranjChen, 2);
    EXPECT_EQ(r.PageTabIndex, 0);
    EXPECT_EQ(r.Htxt, 0.5);
    EXPECT_EQ(r.ViewName, (QStringLiteral("VEW_") + QString(27, u'X')));
  }
}

TEST(DrPlnValues, ChangeKeyFollowsEveryItem) {
  TDrPlnKeyInput base;
  base.Scara = "1000", base.ChenW = "185", base.ChenH = "287", base.ChenGr = "0.5";
  base.OrgX = "1250", base.OrgY = "550", base.FontTxt = "Arial", base.Htxt = "5";
  base.NrStart = "1", base.KeepNrValue = 4, base.ZonaCount = 5;
  base.ZonaTag = QUuid::createUuid();
  base.Cuts = {{4, QUuid::createUuid()}};
  const QString k0 = DrPlnChangeKey(base);
  EXPECT_TRUE(k0.endsWith(u','));
  EXPECT_TRUE(k0.contains(base.ZonaTag.toString(QUuid::WithBraces) + u','));
  EXPECT_EQ(DrPlnChangeKey(base), k0);
  const std::vector<std::pair<const char*, std::function<void(TDrPlnKeyInput&)>>> changes = {
      {"page", [](auto& k) { k.PageIndex = 1; }},
      {"scale", [](auto& k) { k.Scara = "500"; }},
      {"width", [](auto& k) { k.ChenW = "186"; }},
      {"height", [](auto& k) { k.ChenH = "286"; }},
      {"thickness", [](auto& k) { k.ChenGr = "1"; }},
      {"origin x", [](auto& k) { k.OrgX = "0"; }},
      {"origin y", [](auto& k) { k.OrgY = "0"; }},
      {"grid cell origin", [](auto& k) { k.SetOrgMidCJ = false; }},
      {"arrangement", [](auto& k) { k.ModAranjChen = 1; }},
      {"numbering", [](auto& k) { k.MakeNrPlns = false; }},
      {"font", [](auto& k) { k.FontTxt = "Courier"; }},
      {"text height", [](auto& k) { k.Htxt = "6"; }},
      {"start number", [](auto& k) { k.NrStart = "2"; }},
      {"text position", [](auto& k) { k.PosNrPlns = 2; }},
      {"keep numbers", [](auto& k) { k.KeepNr = false; }},
      {"numbers kept", [](auto& k) { k.KeepNrValue = 5; }},
      {"zone vertices", [](auto& k) { k.ZonaCount = 6; }},
      {"zone picked again", [](auto& k) { k.ZonaTag = QUuid::createUuid(); }},
      {"cut zone added", [](auto& k) { k.Cuts.push_back({3, QUuid::createUuid()}); }},
      {"cut zone picked again", [](auto& k) { k.Cuts[0].second = QUuid::createUuid(); }},
      {"cut zones cleared", [](auto& k) { k.Cuts.clear(); }},
  };
  for (const auto& [what, change] : changes) {
    TDrPlnKeyInput k = base;
    change(k);
    EXPECT_NE(DrPlnChangeKey(k), k0) << what;
  }
}

TEST(DrPlnValues, ViewNameRefusesDigitsAndKeeps31) {
  EXPECT_EQ(CleanViewName(QStringLiteral("PLAN_EXTRAV_")), QStringLiteral("PLAN_EXTRAV_"));
  EXPECT_EQ(CleanViewName(QStringLiteral("A1B2")), QStringLiteral("AB"));
  EXPECT_EQ(CleanViewName(QString(40, u'Q')).size(), 31);
  // Characters a CAD name cannot hold become the ones it can.
  EXPECT_EQ(CleanViewName(QStringLiteral("PL/AN:V\"*<>|")),
            QStringLiteral("PL_AN-V'") + QChar(0x00B7) + QChar(0x00AB) + QChar(0x00BB) + QChar(0x00A6));
}
