// Shared pieces of the work-information tests: a filled record of every
// kind, the fixture (points carry names, clipboard in memory) and helpers.
#pragma once

#include <QBuffer>
#include <QString>
#include <gtest/gtest.h>

#include "InfoSuplLucr.h"
#include "PersonsTestKit.h"
#include "VecLimUAT.h"

namespace plovit::cadastre::infotest {

using perstest::U;

inline constexpr double kDay1 = 45356;  // 05.03.2024
inline constexpr double kDay2 = 45323;  // 01.02.2024
inline constexpr double kDay3 = 45250;  // 20.11.2023

class InfoTest : public perstest::PersonsTest {
 protected:
  void SetUp() override {
    perstest::PersonsTest::SetUp();
    cadastre::GWorkWithPts = true;
  }
};

inline TParcPoint ZPt(const char* name, double x, double y) { return modeltest::Pt(U(name), x, y); }

inline TInfoSuplRT FullRT() {
  TInfoSuplRT r;
  r.TipProi = U("PUD");
  r.TipLucr = U("construire, extindere");
  r.ObiectLucr = U("locuinţă P+1");
  r.ProiInv = U("SC \"Proiect\" SRL");
  r.TermenExec = U("12 luni");
  r.CalitPers = U("proprietari");
  r.LimGard = U("gard de lemn");
  r.ConstrExist = U("C1");
  r.ConstrVec = U("C2, C3");
  r.ConstrProi = U("C4");
  r.RetExist = U("apă, canal");
  r.HasZonaStud = true;
  r.DescrZona = U("intravilan, zona centrală");
  r.LstPointZS = {ZPt("1", 100, 200), ZPt("2", 140, 200), ZPt("3", 140, 250)};
  return r;
}

inline TInfoSuplUI1 FullUI1() {
  TInfoSuplUI1 u;
  u.LocAmpl = U("Str. Lungă");
  u.FelApartBloc = U("2 camere");
  u.ModNrApartBloc = U("de jos în sus, pe scări");
  u.NrNivBloc = U("P+4");
  u.NrScBloc = 3;
  u.NrBalc = 2;
  u.SupBalc = 4.25;
  u.AreDepend = true;
  u.Obs = U("rândul 1\r\nrândul 2\tcoloana");
  return u;
}

inline TInfoSuplPV FullPV() {
  TInfoSuplPV p;
  p.AddVecPers({U("Pop"), U("Ion"), U("1800101221144"), U("proprietar"), QString(), U("vecin, nord")});
  p.AddVecPers({U("SC Agro"), QString(), QString(), U("administrator"), U("RO18378450"), QString()});
  TVecLat a;
  a.IndexFrom = 0, a.IndexTo = 2, a.FelMat = U("gard"), a.IndexPers = {0, 1}, a.IdentVec = U("NC 1"), a.Obs = U("x");
  TVecLat b;
  b.IndexFrom = 2, b.IndexTo = 0, b.FelMat = U("zid, beton"), b.IndexPers = {1};
  p.AddVecLat(a);
  p.AddVecLat(b);
  p.SetNrPag(3);
  return p;
}

inline TInfoSuplDM FullDM() {
  TInfoSuplDM d;
  d.SetCountPctUtl(2);
  d.SetPctUtl(0, U("PT1"));
  d.SetPctUtl(1, U("PT 2, borna"));
  d.DescGenPrel = U("Măsurători GNSS.\r\nRidicare detaliată");
  d.DescConstr = U("C1 - casă");
  d.DescCFveche = U("CF 123 vechi");
  d.DescOperUtl = U("Staţie totală");
  return d;
}

inline TInfoSuplLucr FullInfo() {
  TInfoSuplLucr i;
  i.ScaraPAD = 500;
  i.FormatPag = U("A4");
  i.NrLucr = U("12/2024");
  i.DataLucr = kDay1;
  i.VecNord = U("DE 45");
  i.VecSud = U("Str. Mare, nr. 3");
  i.VecVest = U("Pop Ion");
  i.VecEst = U("NC 1234");
  i.NrCerSolInfo = U("77");
  i.DataCerSolInfo = kDay2;
  i.NrContrServ = U("C-9");
  i.DataContrServ = kDay3;
  i.TermenZile = U("30 zile");
  i.NrTotPagDoc = U("24");
  i.CodServRGI = U("232");
  i.SumaServRGI = U("60");
  i.FileDovAchit = U("scan/dovada.pdf");
  i.FileCertifFisc = U("certif.pdf");
  i.FileAlteActe = U("acte/alte, 2.pdf");
  i.InfoSuplRT = FullRT();
  i.InfoSuplUI1 = FullUI1();
  i.InfoSuplPV = FullPV();
  i.InfoSuplDM = FullDM();
  i.ComplCerInfo = true;
  i.CodServRGICerInfo = U("271");
  i.SumaServRGICerInfo = U("20");
  i.ObiectCerInfo = U("copie CF\nextras");
  i.MotivRepozImob = U("eroare, deplasare");
  i.ObiectAct.ObiectActTypes[oatIC] = true;
  i.ObiectAct.ObiectActTypes[oatAI] = true;
  i.ObiectAct.AlteObiectAct = U("a\nb");
  i.ObiectInscr.ObiectInscrTypes[oitNotare] = true;
  i.ObiectInscr.ObiectInscrTexts[oitNotare] = U("documentaţiei");
  i.ObsImob.FHasObs = true;
  i.ObsImob.Obs = U("teren în litigiu");
  i.ObsImob.FMotiv = U("sentinţa 5");
  i.ObiectDecl.ObiectDeclTypes[odtAmFostInfoAcord] = true;
  i.ObiectCU.ComplCerCU = true;
  i.ObiectCU.FScPlan = U("1:500");
  i.ObiectCU.FDescrIdImob = U("NC 1234");
  i.ObiectCU.FScopSol = U("construire\nlocuinţă");
  i.SetHasVecDefined();
  return i;
}

}  // namespace plovit::cadastre::infotest
