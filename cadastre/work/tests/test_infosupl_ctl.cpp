// The working copy of the supplementary-information dialog: "Ok" without
// edits hands back the record field by field, the groups read and enabled per
// operation type, what "Ok" would drop, the order of the checks and of the
// "Verificare" warnings, and each sub-record copied and pasted between two
// dialogs through the private format and through its CSV text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "InfoSuplCtl.h"
#include "PlovitTest.h"
#include "UtilClipbrd.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

class TMemClip : public TClipboardAccess {
 public:
  QList<QPair<TClipFormat, QByteArray>> items;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return true;
    return false;
  }
  QByteArray GetData(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return i.second;
    return {};
  }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& it, const QString& t) override {
    items = it;
    text = t;
  }
};

// A record with every group filled.
TInfoSuplLucr Full() {
  TInfoSuplLucr r;
  r.NrLucr = "17";
  r.DataLucr = 45000;
  r.VecNord = "drum";
  r.VecSud = "Pop Ion";
  r.NrContrServ = "12";
  r.DataContrServ = 45010;
  r.TermenZile = "30";
  r.NrTotPagDoc = "21";
  r.CodServRGI = "211;231";
  r.SumaServRGI = "60";
  r.ComplCerInfo = true;
  r.NrCerSolInfo = "5";
  r.DataCerSolInfo = 45001;
  r.ObiectCerInfo = U8("Prin prezenta\nvă solicit");
  r.ObiectInscr.ObiectInscrTypes[oitNotare] = true;
  r.ObiectInscr.ObiectInscrTexts[oitNotare] = "NOTA_OB_ACT_IMOB";
  r.ObiectInscr.ObiectInscrTypes[oitRadiere] = true;
  r.ObiectInscr.ObiectInscrTexts[oitRadiere] = U8("Ipotecilor");
  r.ObsImob.FHasObs = true;
  r.ObsImob.Obs = "remarca";
  r.ObsImob.FMotiv = "motiv";
  r.ObiectAct.ObiectActTypes[oatEC] = true;
  r.ObiectAct.TipActConstr = 1;
  r.ObiectAct.ObiectActTypes[oatAF] = true;
  r.ObiectAct.TipActDateParc = 2;
  r.ObiectAct.ObiectActTypes[oatAI] = true;
  r.ObiectAct.AlteObiectAct = "    - Schimbare proprietar;";
  r.InfoSuplDM.DescGenPrel = "general";
  r.InfoSuplDM.DescOperUtl = "statie";
  r.InfoSuplDM.SetCountPctUtl(2);
  r.InfoSuplDM.SetPctUtl(0, "P1");
  r.InfoSuplDM.SetPctUtl(1, "P2");
  r.InfoSuplPV.AddVecPers({"Pop", "Ion", "1800101221144", "", "", ""});
  TVecLat l;
  l.IndexFrom = 0;
  l.IndexTo = 2;
  l.IndexPers = {0};
  r.InfoSuplPV.AddVecLat(l);
  r.InfoSuplPV.SetNrPag(3);
  r.ObiectCU.ComplCerCU = true;
  r.ObiectCU.FScPlan = "1:500";
  r.SetHasVecDefined();
  return r;
}

}  // namespace

TEST(InfoSuplCtl, OkWithoutEditsHandsBackEveryField) {
  TInfoSuplCtl c;
  const TInfoSuplLucr in = Full();
  c.Fill(in, 0, "17", nullptr, "-");
  const TInfoSuplLucr out = c.ReadWithLucr();
  EXPECT_TRUE(out.IsEqualWith(in)) << out.GetElemDifWith(in, true).toStdString();
  EXPECT_FALSE(c.Changed());
  EXPECT_TRUE(c.LostOnOk().isEmpty());
  // The first form leaves number and date empty.
  EXPECT_TRUE(c.Read().NrLucr.isEmpty());
  EXPECT_EQ(c.Read().DataLucr, 0);
  c.v.vecEst = "  padure ";
  EXPECT_TRUE(c.Changed());
  EXPECT_EQ(c.Read().VecEst, "padure");
  // An empty registration object is shown with the type's defaults: handed
  // back so, and no change to ask about.
  TInfoSuplLucr bare;
  c.Fill(bare, 6, "", nullptr, "");
  EXPECT_FALSE(c.Changed());
  EXPECT_TRUE(c.Read().ObiectInscr.ObiectInscrTypes[oitIntab]);
  EXPECT_EQ(c.Read().ObiectInscr.ObiectInscrTexts[oitIntab], "Dreptului de proprietate");
}

TEST(InfoSuplCtl, EnablingAndReadingPerOperationType) {
  // type: verif pv ui rt inscr obs act rectif cu
  struct Case {
    int type;
    const char* on;
  } cases[] = {
      {0, "VP..IOA.C"}, {1, "V.U.IOA.."}, {2, "V.......C"}, {3, "V.U......"}, {4, "V.......C"},
      {5, "V.......C"}, {6, "VP..IO..C"}, {7, "V.U.IO..."}, {8, "V.......C"}, {9, "V..R....."},
      {10, "V........"}, {11, "VP..IO..C"}, {12, "VP..IO.RC"}, {13, "VP...O..C"}, {14, "V........"},
      {255, "........."},
  };
  for (const Case& k : cases) {
    const TInfoSuplEnable e = InfoSuplEnabling(uint8_t(k.type));
    const bool got[9] = {e.verif, e.pv, e.ui, e.rt, e.inscr, e.obs, e.act, e.rectif, e.cu};
    QString s;
    for (int i = 0; i < 9; ++i) s += got[i] ? QChar(QLatin1Char(k.on[i] == '.' ? '?' : k.on[i])) : QChar(u'.');
    EXPECT_EQ(s, QString::fromLatin1(k.on)) << "type " << k.type;
  }
}

TEST(InfoSuplCtl, OtherTypesGoBackClearedAndAreNamedBeforeOk) {
  TInfoSuplLucr in = Full();
  in.InfoSuplUI1.LocAmpl = "centru";
  in.InfoSuplRT.TipProi = "PUZ";
  in.MotivRepozImob = "motiv";
  TInfoSuplCtl c;
  c.Fill(in, 255, "17", nullptr, "");
  const TInfoSuplLucr out = c.Read();
  EXPECT_TRUE(out.ObiectInscr.IsEmpty());
  EXPECT_TRUE(out.InfoSuplPV.IsEmpty());
  EXPECT_TRUE(out.InfoSuplUI1.IsEmpty());
  EXPECT_TRUE(out.InfoSuplRT.IsEmpty());
  EXPECT_TRUE(out.ObiectAct.IsEmpty());
  EXPECT_TRUE(out.MotivRepozImob.isEmpty());
  EXPECT_EQ(out.VecNord, "drum");  // the common fields stay
  EXPECT_EQ(out.InfoSuplDM.DescGenPrel, "general");
  EXPECT_EQ(c.LostOnOk(), (QStringList{U8("Obiectul înscrierii"), U8("Proces verbal vecinătate"), "Actualizare",
                                       U8("Operaţiuni cu UI"), U8("Recepţie tehnică"), "Rectificare"}));
  // PV edited under type 9 comes back without it, and is named.
  TInfoSuplCtl t9;
  t9.Fill(Full(), 9, "17", nullptr, "");
  EXPECT_TRUE(t9.Read().InfoSuplPV.IsEmpty());
  EXPECT_TRUE(t9.LostOnOk().contains(U8("Proces verbal vecinătate")));
  // A side neighbour whose row is gone is named too.
  TInfoSuplCtl t0;
  t0.Fill(Full(), 0, "17", nullptr, "");
  t0.pv.DeletePers(0);
  EXPECT_EQ(t0.LostOnOk(), (QStringList{"Latura 1: Pop Ion"}));
}

TEST(InfoSuplCtl, ContractDateAndTermOnlyWithANumber) {
  TInfoSuplCtl c;
  TInfoSuplLucr in = Full();
  c.Fill(in, 0, "17", nullptr, "", QDate(2026, 1, 2));
  c.v.nrContrServ = "   ";
  EXPECT_EQ(c.Read().DataContrServ, 0);
  EXPECT_TRUE(c.Read().TermenZile.isEmpty());
  in.DataContrServ = 0;
  c.Fill(in, 0, "17", nullptr, "", QDate(2026, 1, 2));
  EXPECT_EQ(c.v.dataContrServ, QDate(2026, 1, 2));  // a stored 0 shows today
}

TEST(InfoSuplCtl, ChecksInTheirOrder) {
  QTemporaryDir dir;
  TInfoSuplLucr in = Full();
  in.InfoSuplDM.DescConstr = "vezi DESC_CONSTR";
  in.InfoSuplPV.SetVecPers(0, {"Pop", "Ion", "1800101221145", "", "RO123", ""});
  in.FileCertifFisc = "cert.pdf";
  TInfoSuplCtl c;
  c.perRow = true;
  c.Fill(in, 0, "17", nullptr, "");
  QString rowNr = "18";
  auto resolve = [&](const QString& p) { return dir.filePath(p); };
  auto row = [&] { return rowNr; };
  TInfoSuplFault f = c.Check(resolve, row);
  EXPECT_EQ(f.msg, 1381);
  EXPECT_EQ(f.tab, istDescOp);
  EXPECT_EQ(f.control, "MemoDescConstr");
  c.v.descConstr = "constructii";
  f = c.Check(resolve, row);
  EXPECT_EQ(f.family, 1);
  EXPECT_EQ(f.tab, istPV);
  EXPECT_EQ(f.col, 4);  // the CNP first
  c.pv.pers[0].Cnp = "1800101221144";
  f = c.Check(resolve, row);
  EXPECT_EQ(f.col, 5);
  EXPECT_TRUE(f.text.contains("CUI")) << f.text.toStdString();
  c.pv.pers[0].Cui = "";
  f = c.Check(resolve, row);
  EXPECT_EQ(f.msg, 126);
  EXPECT_EQ(f.control, "EditFileCertifFisc");
  EXPECT_TRUE(f.text.contains(dir.filePath("cert.pdf")));
  test::Touch(dir.filePath("cert.pdf"));
  f = c.Check(resolve, row);
  EXPECT_EQ(f.msg, 3025);
  rowNr = QString();  // the row is gone
  EXPECT_EQ(c.Check(resolve, row).msg, 3025);
  rowNr = "17";
  EXPECT_FALSE(c.Check(resolve, row));
  // The modal dialog checks neither files nor the row.
  c.perRow = false;
  test::Touch(dir.filePath("x"));
  QFile::remove(dir.filePath("cert.pdf"));
  EXPECT_FALSE(c.Check(resolve, [] { return QString(); }));
}

TEST(InfoSuplCtl, VerificationWarningsInTheirOrder) {
  TInfoSuplLucr in;
  TInfoSuplCtl c;
  c.Fill(in, 9, "", nullptr, "");
  EXPECT_EQ(c.Verify().msg, 552);
  c.v.nrContrServ = "1";
  EXPECT_EQ(c.Verify().msg, 547);
  c.v.termenZile = "10";
  TInfoSuplFault f = c.Verify();
  EXPECT_EQ(f.msg, 553);
  EXPECT_EQ(f.tab, istRT);
  EXPECT_TRUE(f.text.contains(U8("„Recepţie tehnică”"))) << f.text.toStdString();
  c.v.rt.TipProi = "PUZ";
  EXPECT_FALSE(c.Verify());

  c.Fill(in, 1, "", nullptr, "");
  c.v.nrContrServ = "1";
  c.v.termenZile = "10";
  EXPECT_EQ(c.Verify().tab, istUI);
  c.v.ui1.LocAmpl = "centru";
  f = c.Verify();
  EXPECT_EQ(f.msg, 558);
  EXPECT_EQ(f.tab, istAct);
  c.v.act[oatRP] = true;
  EXPECT_FALSE(c.Verify());
}

TEST(InfoSuplCtl, SubRecordsCopiedAndPastedBetweenTwoDialogs) {
  TMemClip clip;
  SetClipboardAccess(&clip);
  TInfoSuplLucr in = Full();
  in.InfoSuplUI1.LocAmpl = "centru";
  in.InfoSuplUI1.NrBalc = 2;
  in.InfoSuplUI1.SupBalc = 4.5;
  in.InfoSuplRT.TipProi = "PUD";
  in.InfoSuplRT.HasZonaStud = true;
  in.InfoSuplRT.LstPointZS.resize(3);
  in.InfoSuplRT.LstPointZS[1].X = 12.5;
  struct Kind {
    TInfoSuplCtl::TSubRec kind;
    int type;
  } kinds[] = {{TInfoSuplCtl::srDM, 0}, {TInfoSuplCtl::srPV, 0}, {TInfoSuplCtl::srUI1, 1}, {TInfoSuplCtl::srRT, 9}};
  for (const Kind& k : kinds) {
    for (bool viaText : {false, true}) {
      TInfoSuplCtl a, b;
      a.Fill(in, uint8_t(k.type), "17", nullptr, "");
      b.Fill(TInfoSuplLucr(), uint8_t(k.type), "18", nullptr, "");
      ASSERT_TRUE(a.SubHasValue(k.kind)) << k.kind;
      EXPECT_FALSE(b.SubHasValue(k.kind)) << k.kind;
      a.CutSub(k.kind);
      EXPECT_FALSE(a.SubHasValue(k.kind)) << k.kind;
      ASSERT_FALSE(clip.text.isEmpty()) << k.kind;
      if (viaText) clip.items.clear();  // only the CSV text left
      ASSERT_TRUE(b.PasteSub(k.kind)) << k.kind << " text " << viaText;
      const TInfoSuplLucr got = b.Read(), want = [&] {
        TInfoSuplCtl w;
        w.Fill(in, uint8_t(k.type), "17", nullptr, "");
        return w.Read();
      }();
      switch (k.kind) {
        case TInfoSuplCtl::srDM: EXPECT_TRUE(got.InfoSuplDM.IsEqualWith(want.InfoSuplDM)) << viaText; break;
        case TInfoSuplCtl::srPV: EXPECT_TRUE(got.InfoSuplPV.IsEqualWith(want.InfoSuplPV)) << viaText; break;
        case TInfoSuplCtl::srUI1: EXPECT_TRUE(got.InfoSuplUI1.IsEqualWith(want.InfoSuplUI1)) << viaText; break;
        case TInfoSuplCtl::srRT: EXPECT_TRUE(got.InfoSuplRT.IsEqualWith(want.InfoSuplRT)) << viaText; break;
      }
    }
  }
  clip.items.clear();
  clip.text.clear();
  TInfoSuplCtl c;
  c.Fill(in, 0, "17", nullptr, "");
  EXPECT_FALSE(c.PasteSub(TInfoSuplCtl::srDM));
  EXPECT_EQ(c.v.descGen, "general");
  SetClipboardAccess(nullptr);
}
