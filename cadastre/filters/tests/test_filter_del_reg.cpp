// The deletion criteria: registrations (defaults, section, the sector
// editor's matching and keeping rules) and attached scans (the two variants).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FilterDelReg.h"
#include "FilterImob.h"
#include "MyIniFis.h"
#include "Registration.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using plovit::cadastre::TRegistration;

namespace {

TRegistration Reg(int part, int type, int right, const char* det, const char* notes, const char* com, int pos,
                  double app = 0) {
  TRegistration r;
  r.LBPartType = uint8_t(part);
  r.RegType = uint8_t(type);
  r.RightIndex = right;
  r.RightComment = QString::fromUtf8(det);
  r.Notes = QString::fromUtf8(notes);
  r.Comments = QString::fromUtf8(com);
  r.Position = pos;
  r.AppDate = app;
  return r;
}

struct SystematicSwitch {
  bool keep = IsSystematicMode;
  explicit SystematicSwitch(bool on) { IsSystematicMode = on; }
  ~SystematicSwitch() { IsSystematicMode = keep; }
};

}  // namespace

TEST(FilterDelReg, DefaultsAndSection) {
  TFilterDelReg f;
  EXPECT_EQ(f.LBPartType, 2);
  EXPECT_EQ(f.RegType, -1);
  EXPECT_EQ(f.RightIndex, -1);
  EXPECT_EQ(f.KeepDateIni, FilterImobToday());
  EXPECT_EQ(f.KeepDateFin, FilterImobToday());
  EXPECT_EQ(FilterDelRegRightNames(2).size(), 6);
  EXPECT_EQ(FilterDelRegRightNames(3).size(), 15);

  QTemporaryDir dir;
  TIniFis ini(dir.filePath("VUD.ini"), false);
  f.LBPartType = 3;
  f.RegType = 1;
  f.RightIndex = -2;
  f.Notes = "ipoteca\tBRD";
  f.Comments = QString::fromUtf8("după");
  f.KeepLastPos = f.KeepIntvDate = f.DelRefAct = true;
  f.KeepDateIni = 45000;
  f.KeepDateFin = 45100;
  f.WriteToIniFile(&ini, kSecFilterDelReg);
  QStringList keys;
  ini.ReadSection(kSecFilterDelReg, keys);
  EXPECT_EQ(keys.size(), 12);
  EXPECT_EQ(ini.ReadString(kSecFilterDelReg, "Notes", ""), "ipoteca\\tBRD");
  TFilterDelReg g;
  g.ReadFromIniFile(&ini, kSecFilterDelReg);
  EXPECT_EQ(g, f);
  // An absent section gives the defaults.
  g.ReadFromIniFile(&ini, "none");
  EXPECT_EQ(g, TFilterDelReg());
}

TEST(FilterDelReg, MatchingRule) {
  const TRegistration intab = Reg(2, 0, 3, "", "", "Actul de vânzare", 1);
  const TRegistration nota3 = Reg(3, 1, -1, "", "Ipotecă BRD", "", 2);
  const TRegistration ipot = Reg(3, 0, 6, "ipotecă în favoarea BRD", "", "", 3);
  struct Case {
    const char* name;
    int part, type, right;
    const char* det;
    const char* notes;
    const char* com;
    bool intab, nota3, ipot;
  };
  const Case cases[] = {
      {"part II, every type", 2, -1, -1, "", "", "", true, false, false},
      {"part III, every type", 3, -1, -1, "", "", "", false, true, true},
      {"notation text without diacritics", 3, 1, -1, "", "ipoteca brd", "", false, true, false},
      {"notation text not there", 3, 1, -1, "", "BCR", "", false, false, false},
      {"right and its detail", 3, 0, 6, "IPOTECA IN", "", "", false, false, true},
      {"right, every right", 2, 0, -1, "", "", "", true, false, false},
      {"comments with diacritics", 2, 0, 3, "", "", "vanzare", true, false, false},
      {"right no choice", 3, 0, -2, "", "", "", false, false, false},
      {"type no choice", 3, -2, -1, "", "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFilterDelReg f;
    f.LBPartType = uint8_t(c.part);
    f.RegType = int8_t(c.type);
    f.RightIndex = c.right;
    f.RightComment = QString::fromUtf8(c.det);
    f.Notes = QString::fromUtf8(c.notes);
    f.Comments = QString::fromUtf8(c.com);
    EXPECT_EQ(FilterDelRegMatches(f, intab), c.intab);
    EXPECT_EQ(FilterDelRegMatches(f, nota3), c.nota3);
    EXPECT_EQ(FilterDelRegMatches(f, ipot), c.ipot);
  }
}

TEST(FilterDelReg, KeepLastAndInterval) {
  const TRegistration a = Reg(3, 1, -1, "", "x", "", 4, 45010);
  const TRegistration b = Reg(3, 1, -1, "", "x", "", 7, 45050);
  const TRegistration c = Reg(3, 1, -1, "", "x", "", 7, 0);
  const TRegistration d = Reg(2, 0, 3, "", "", "", 9, 45010);
  const QList<const TRegistration*> regs = {&a, &b, &c, &d};
  TFilterDelReg f;
  f.LBPartType = 3;
  EXPECT_EQ(FilterDelRegSelect(f, regs), (QList<int>{0, 1, 2}));
  f.KeepLastPos = true;  // of equal highest positions the last one stays
  EXPECT_EQ(FilterDelRegSelect(f, regs), (QList<int>{0, 1}));
  f.KeepIntvDate = true;
  f.KeepDateIni = 45000;
  f.KeepDateFin = 45010;  // a kept, c has no date
  EXPECT_EQ(FilterDelRegSelect(f, regs), (QList<int>{1}));
}

TEST(FilterDelActe, VariantsDefaultsAndKeys) {
  QTemporaryDir dir;
  TIniFis ini(dir.filePath("VUD.ini"), false);
  {
    SystematicSwitch sc(true);
    TFilterDelActe f;
    EXPECT_FALSE(f.NoNrIeCfCad);
    EXPECT_EQ(TFilterDelActe::Section(), kSecFilterDelActeSC);
    const QStringList caps = TFilterDelActe::KindCaptions();
    ASSERT_EQ(caps.size(), 7);
    EXPECT_EQ(caps[0], QString::fromUtf8("fişa de date a imobilului semnată"));
    QList<bool> ticks;
    for (bool* b : f.KindFields()) ticks << *b;
    EXPECT_EQ(ticks, (QList<bool>{true, true, true, false, false, true, true}));
    f.TipDovAchit = false;  // not of this variant: not written
    f.TipContestPV = false;
    f.WriteToIniFile(&ini, TFilterDelActe::Section());
    QStringList keys;
    ini.ReadSection(kSecFilterDelActeSC, keys);
    EXPECT_EQ(keys, (QStringList{"WithNrIeCfCad", "NoNrIeCfCad", "TipFisaImob", "TipActID", "TipActProp",
                                 "TipExtrasCF", "TipActeTot", "TipContestCer", "TipContestPV"}));
    EXPECT_FALSE(ini.SectionExists(kSecFilterDelActeCM));
    TFilterDelActe g;
    g.ReadFromIniFile(&ini, TFilterDelActe::Section());
    EXPECT_FALSE(g.TipContestPV);
    EXPECT_TRUE(g.TipDovAchit);
  }
  {
    SystematicSwitch cm(false);
    TFilterDelActe f;
    EXPECT_TRUE(f.NoNrIeCfCad);
    const QStringList caps = TFilterDelActe::KindCaptions();
    EXPECT_EQ(caps[0], QString::fromUtf8("actul de identitate"));
    EXPECT_EQ(caps[6], QString::fromUtf8("alte acte adiţionale"));
    QList<bool> ticks;
    for (bool* b : f.KindFields()) ticks << *b;
    EXPECT_EQ(ticks, (QList<bool>{true, true, false, false, true, true, true}));
    f.WriteToIniFile(&ini, TFilterDelActe::Section());
    QStringList keys;
    ini.ReadSection(kSecFilterDelActeCM, keys);
    EXPECT_EQ(keys, (QStringList{"WithNrIeCfCad", "NoNrIeCfCad", "TipActID", "TipActProp", "TipExtrasCF",
                                 "TipActeTot", "TipDovAchit", "TipCertifFisc", "TipAlteActe"}));
    f.WithNrIeCfCad = f.NoNrIeCfCad = false;
    EXPECT_FALSE(f.SelectsImob(true));
    EXPECT_FALSE(f.SelectsImob(false));
  }
}
