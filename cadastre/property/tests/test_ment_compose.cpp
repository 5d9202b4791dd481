// The land and building mention composers: each option gives its sentence
// part in order, and the memo text becomes the one-line field.
#include <gtest/gtest.h>

#include "MentCompose.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const QStringList kFive = {"1", "2", "3", "4", "5"};
}  // namespace

TEST(MentCompose, LandOptionsInOrder) {
  auto side = [](const char* a, const char* b, const char* m, const char* o = "") {
    return TMentSide{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(m), QString::fromUtf8(o)};
  };
  TMentTerenOptions complet;
  complet.fenceType = ftComplet;
  complet.pointLabels = {"1", "2", "3", "4"};
  complet.sides = {side("1", "4", "gard de lemn")};
  TMentTerenOptions noInter = complet;
  noInter.addIntermediate = false;
  TMentTerenOptions wrap;
  wrap.fenceType = ftPartial;
  wrap.pointLabels = kFive;
  wrap.sides = {side("4", "2", "poartă acces", "  "), side("a", "b", "gard metalic", "(limită marcată prin borne)"),
                side("", "3", "gard de lemn"), side("2", "3", "")};
  TMentTerenOptions fewPoints = wrap;
  fewPoints.pointLabels = OfferedPointLabels({"1", "2"});
  TMentTerenOptions neimp;
  neimp.fenceType = ftNeimprejmuit;
  neimp.faraLocalizare = true;
  neimp.limitaMarcata = true;
  neimp.marks = U("ţăruşi");
  neimp.sides = complet.sides;  // no sides for an unfenced land
  TMentTerenOptions marksOff = neimp;
  marksOff.fenceType = ftComplet;
  marksOff.sides.clear();
  TMentTerenOptions gard;
  gard.gardul = true;
  TMentTerenOptions gardFull = gard;
  gardFull.fenceKind = U("de sârmă");
  gardFull.fencePoints = "7, 8";
  const struct {
    const char* name;
    TMentTerenOptions o;
    QString text;
  } cases[] = {
      {"complete with intermediate points", complet,
       U("Teren împrejmuit pe toate laturile astfel: prin punctele 1-2-3-4 cu gard de lemn.")},
      {"complete without them", noInter,
       U("Teren împrejmuit pe toate laturile astfel: de la punctul 1 la 4 cu gard de lemn.")},
      {"partial, wrapping, unknown points, undescribed sides", wrap,
       U("Teren împrejmuit parţial astfel: prin punctele 4-5-1-2 poartă acces, de la punctul a la b cu gard "
         "metalic (limită marcată prin borne).")},
      {"two points: no intermediate points", fewPoints,
       U("Teren împrejmuit parţial astfel: de la punctul 4 la 2 poartă acces, de la punctul a la b cu gard "
         "metalic (limită marcată prin borne).")},
      {"unfenced, marked, no certain place", neimp,
       U("Imobil înregistrat în planul cadastral fără localizare certă datorită lipsei planului parcelar. "
         "Teren neîmprejmuit. Limita este marcată prin ţăruşi.")},
      {"marks only for an unfenced land; no side described", marksOff,
       U("Imobil înregistrat în planul cadastral fără localizare certă datorită lipsei planului parcelar. "
         "Teren împrejmuit pe toate laturile.")},
      {"fence not the limit, nothing filled", gard,
       U("Gardul ... ce trece prin punctele ... nu reprezintă limita de proprietate.")},
      {"fence not the limit", gardFull,
       U("Gardul de sârmă ce trece prin punctele 7, 8 nu reprezintă limita de proprietate.")},
      {"nothing", TMentTerenOptions(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComposeMentTeren(c.o), c.text);
  }
  TMentTerenOptions p = wrap;
  p.fenceType = ftComplet;
  p.sides = {side("1", "1", "gard")};
  EXPECT_EQ(ComposeMentTeren(p), U("Teren împrejmuit pe toate laturile astfel: prin punctele 1 cu gard.")) ;
}

TEST(MentCompose, BuildingOptionsInOrder) {
  cadastre::ResetVudGlobals();
  cadastre::SetTextSeparators(" ", ",", "", "", "");
  cadastre::NrZecSupConstr = 1;
  TMentConstrOptions ex = MentConstrPreset(2, 0, "120.5", "abc");
  ex.tip = U("Locuinţă");
  EXPECT_TRUE(ex.parter && ex.etaje && ex.hasSc && !ex.hasScd && !ex.hasUI);
  TMentConstrOptions all;
  all.tip = "Bloc";
  all.subsol = true, all.subsolNiv = 2, all.demisol = true, all.parter = true, all.mezanin = true;
  all.etaje = true, all.etajeNr = 3, all.retrase = true, all.retraseNr = 1, all.mansarda = true;
  all.pod = true, all.terasa = true, all.gradina = true;
  all.scari = 2, all.apPeScara = 10, all.hasUI = true, all.nrUI = 20;
  all.parkIn = true, all.parkInNr = 0, all.parkOut = true, all.parkOutNr = 4;
  all.fundatie = U("radier din beton armat"), all.structura = "plat", all.invelitoare = "bitum";
  all.hasAn = true, all.an = 1978;
  all.hasSc = true, all.sc = 400, all.hasScd = true, all.scd = 2400.5;
  all.subsolA = 300, all.demisolA = 0, all.mansardaA = 150;
  all.terase = {0, 14.5, 0, 0, 3};
  TMentConstrOptions roof1;
  roof1.zidarie.clear();
  roof1.structura = U("terasă"), roof1.invelitoare = "bitum";
  TMentConstrOptions roof2;
  roof2.invelitoare = U("tablă");
  roof2.scari = 1, roof2.apPeScara = 4;
  roof2.terase = {0, 0, 7, 0, 0};
  TMentConstrOptions noType;
  noType.parter = true;
  noType.scari = 0, noType.apPeScara = 5, noType.hasUI = true, noType.nrUI = 0;
  const struct {
    const char* name;
    TMentConstrOptions o;
    QString text;
  } cases[] = {
      {"the example", ex, U("Locuinţă P+1E, Zidărie: cărămidă, Sc=120.5mp")},
      {"every part", all,
       U("Bloc 2S+D+P+Mezanin+3E+1E retras+M+Pod+Terasă+Gradină, compus din 2 scări, cu câte 10 apartamente pe "
         "scară, Nr. unităţi individuale: 20, Nr. locuri de parcare în interior: 0, Nr. locuri de parcare în "
         "exterior: 4, Fundaţie: radier din beton armat, Zidărie: cărămidă, Acoperiş: plat acoperit cu bitum, "
         "Anul construirii: 1978, Sc=400.0mp, Scd=2400.5mp, Subsol=300.0mp, Mansardă=150.0mp, Terasa 2=14.5mp, "
         "Terasa 5=3.0mp")},
      {"terrace roof", roof1, U("Acoperiş: terasă acoperită cu bitum")},
      {"covering alone, one staircase, one terrace", roof2,
       U("compus dintr-o scară, cu câte 4 apartamente pe scară, Zidărie: cărămidă, Acoperiş: din tablă, "
         "Terasă=7.0mp")},
      {"no type: no height regime; no staircase, no units", noType, U("Zidărie: cărămidă")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComposeMentConstr(c.o), c.text);
  }
  EXPECT_EQ(HeightRegimeText(MentConstrPreset(1, 0, "", "")), QStringLiteral("P"));
  EXPECT_EQ(HeightRegimeText(MentConstrPreset(0, 0, "", "")), QString());
  const TMentConstrOptions units = MentConstrPreset(0, 200000, "0", "");
  EXPECT_EQ(units.nrUI, 100000);
  EXPECT_TRUE(units.hasUI);
  EXPECT_FALSE(units.hasSc);
  // A blank separator is used alone.
  cadastre::SetTextSeparators(" ", " ", "", "", "");
  EXPECT_EQ(ComposeMentConstr(ex), U("Locuinţă P+1E Zidărie: cărămidă Sc=120.5mp"));
  cadastre::ResetVudGlobals();
}

TEST(MentCompose, MemoBecomesOneLine) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  Teren   neimprejmuit.  ", "Teren neimprejmuit."},
      {"linia 1\nlinia 2", "linia 1\\nlinia 2"},
      {"linia 1\r\nlinia 2\r\n", "linia 1\\nlinia 2"},
      {"a\n\n\n", "a"},
      {"a\tb", "a\\tb"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(MentionToOneLine(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
  }
}
