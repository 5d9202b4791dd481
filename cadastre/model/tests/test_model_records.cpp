// The model's settings and number texts, and the value records: points,
// sub-parcels, units, common parts, buildings and the sub-parcel list —
// their round trips under the settings that change the forms, the losses the
// forms define, bad stored data, and the texts and checks.
#include "ConstrInfo.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "SubParceleList.h"
#include "FctStr.h"
#include "VudGlobals.h"

#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

using modeltest::Pt;
using modeltest::Sub;
class ModelRecords : public modeltest::ModelTest {};

template <class Rec>
QByteArray StreamOf(const Rec& r) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  TRecWriter w(b);
  r.SaveToStream(w);
  return b.data();
}

template <class Rec>
bool ReadStream(Rec& r, const QByteArray& bytes, QString* why = nullptr) {
  QByteArray copy = bytes;
  QBuffer b(&copy);
  b.open(QIODevice::ReadOnly);
  TRecReader rd(b);
  const bool ok = r.LoadFromStream(rd);
  if (why) *why = rd.Reason();
  return ok;
}

TIUinfo Unit(int id, const QString& ap, double sc, double su, int8_t kind, const QString& share,
             const QString& land) {
  TIUinfo u;
  u.Identifier = id;
  u.NrAp = ap;
  u.Sconstr = sc;
  u.Sutila = su;
  u.TipCota = kind;
  u.CotaPartCom = share;
  u.CotaTerenIndiv = land;
  u.Mentiuni = QStringLiteral("Apartament, 2 camere");
  u.NrCamere = 2;
  u.NrCfVeche = QStringLiteral("CF 12");
  u.Sc = QStringLiteral("A");
  return u;
}

TConstrInfo Building() {
  TConstrInfo c;
  c.NrCfVeche = QStringLiteral("100");
  c.NrCadVechi = QStringLiteral("200-C1");
  c.CodGrupDest = QStringLiteral("CL");
  c.HasNrNiv = true;
  c.NrNiv = 2;
  c.Sdesf = 170.5;
  c.HasAreActe = true;
  c.AreActe = true;
  c.Sacte = 85;
  c.ValImpozit = 1200.5;
  c.NrUnitInscrise = 1;
  c.FNrTopoSmasaux = QStringLiteral("12|85.4");
  c.SetMentiuni(QStringLiteral("casa \"veche\",\ncu etaj"));
  c.LstIUinfo = {Unit(1, "1", 60, 50, 0, "1/4", "1/4"), Unit(2, "2", 0, 45.5, 0, "3/4", "")};
  c.LstPartiComInfo = {TPartiComInfo{QStringLiteral("Casa scării")}, TPartiComInfo{QStringLiteral("Pod")}};
  return c;
}

// ---------------------------------------------------------------- settings

TEST_F(ModelRecords, SettingsAndNumberTexts) {
  EXPECT_EQ(AreaTextOrDash("0.0001"), "-");
  EXPECT_EQ(AreaTextOrDash("0.0002"), "0mp");
  EXPECT_EQ(AreaTextOrDash(""), "-");
  EXPECT_EQ(SupToStrUnit(12345.6), "1.2346 ha");
  cadastre::NrZecSup = 2;
  EXPECT_EQ(SupToStrUnit(12345.6), "1.234560 ha");
  EXPECT_EQ(SupToStrNotZero(0.00009, true), "");
  EXPECT_EQ(RealToStrDec2(5e-9, true), "");
  EXPECT_EQ(RoundDec(2.5, 0), 3);
  EXPECT_EQ(RoundDec(-2.5, 0), -3);
  const struct {
    const char* name;
    int nr;
  } names[] = {{"TEREN", 0}, {"C12", 12}, {"c3", 3}, {"teren", 1}, {"", 1}, {"C0", 1}, {"C-3", 1}};
  for (const auto& n : names) EXPECT_EQ(ParcelNumberFromName(n.name), n.nr) << n.name;
  EXPECT_EQ(ImobNumberKindFromWord("Vechi", 9), 0);
  EXPECT_EQ(ImobNumberKindFromWord("V", 9), 9);
  EXPECT_EQ(ImobNumberKindFromWord("", 9), 255);
  EXPECT_EQ(ImobNumberKindFromLetter("cg", 9), 2);
  cadastre::RoundCoo = false;
  NrZecCoo = 5;
  EXPECT_EQ(GetNrZecCooRound(), 8);
  const TCsvContext ctx = ProgramCsvContext();
  EXPECT_EQ(ctx.DataVersion, 17300);
  EXPECT_EQ(ctx.NrCrtIU, 1);
}

// ---------------------------------------------------------------- points

TEST_F(ModelRecords, PointFormsUnderEachSetting) {
  struct Case {
    bool names, round;
    int decimals;
    const char* csv;  // the point P 1 at (500123.45, 400234.1)
  };
  const Case cases[] = {
      {true, true, 3, "P 1,500123.45,400234.1,"},
      {true, true, 0, "P 1,500123,400234,"},
      {true, false, 3, "P 1,500123.45,400234.1,"},
      {false, true, 3, "7,500123.45,400234.1,"},
  };
  for (const Case& c : cases) {
    cadastre::GWorkWithPts = c.names;
    cadastre::RoundCoo = c.round;
    NrZecCoo = c.decimals;
    TParcPoint p = Pt("P 1", 500123.45, 400234.1);
    p.FIdxTab = 7;
    EXPECT_EQ(p.SaveToCsvString(','), c.csv);
    QString s = QString::fromLatin1(c.csv) + "rest";
    TParcPoint q;
    ASSERT_TRUE(q.LoadFromCsvString(s, 6, ','));
    EXPECT_EQ(s, "rest");
    EXPECT_EQ(q.FIdxTab, 7);
    EXPECT_EQ(q.SaveToCsvString(','), c.csv);  // an index written as a label comes back as a name
    const QByteArray b = StreamOf(p);
    TParcPoint r;
    ASSERT_TRUE(ReadStream(r, b));
    EXPECT_EQ(StreamOf(r), b);
  }
  cadastre::GWorkWithPts = true;
  // A name holding the separator is quoted; a straight quote travels as U+2033.
  TParcPoint p = Pt(QString::fromUtf8("a,\"b\""), 1, 2);
  const QString csv = p.SaveToCsvString(',');
  EXPECT_EQ(csv, QString::fromUtf8("\"a,\u2033b\u2033\",1.0,2.0,"));
  TParcPoint q;
  QString s = csv;
  ASSERT_TRUE(q.LoadFromCsvString(s, 0, ','));
  EXPECT_EQ(q.FNoPt, p.FNoPt);
  // The exchange XML cuts labels to 50 characters ending in an ellipsis.
  TPointsValues v;
  Pt(QString(60, 'N'), 1.5, 2.25).SaveToPointsValues("9", "4", true, v);
  EXPECT_EQ(v[pntNO], QString(49, 'N') + QChar(0x2026));
  EXPECT_EQ(v[pntIMMOVABLEID], "4");
  EXPECT_EQ(v[pntBUILDINGID], "0");
  EXPECT_EQ(v[pntX], "1.5");
  EXPECT_TRUE(SameParcPointArrays({}, {}));
}

// ---------------------------------------------------------------- sub-parcels

TEST_F(ModelRecords, SubParcelFormsTextsAndRules) {
  TSubParcela s = Sub("3", 1250, 1, "A");
  s.SetTitluProp("45,46");
  s.SetNrTarla("12");
  s.SetNrParcela("1/2");
  s.NrTopo = "101";
  s.ValImpozit = 12.5;
  s.SetMentiuni("rând 1\nrând \"2\"");
  const QString csv = s.SaveToCsvString(',');
  EXPECT_EQ(csv, QString::fromUtf8("3,1250,I,A,12.5,\"45,46\",12,1/2,101,rând 1\\nrând \u2033" "2\u2033,"));
  for (int version : {17300, 14000}) {
    CsvDataVersion = version;
    TSubParcela r;
    QString t = csv;
    ASSERT_TRUE(r.LoadFromCsvString(t, ','));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(r.SaveToCsvString(','), csv);
    EXPECT_TRUE(r.IsEqualWith(s));
  }
  const QByteArray b = StreamOf(s);
  TSubParcela r;
  ASSERT_TRUE(ReadStream(r, b));
  EXPECT_EQ(StreamOf(r), b);
  EXPECT_EQ(s.GetIdChkSum(), StrChecksum(csv));

  EXPECT_EQ(Sub("3", 1250, 1, "A").GetText(false),
            QString::fromUtf8("Parcela 3 cu o suprafaţă de 1250 mp, cu categoria de folosinţă A (arabil), teren intravilan"));
  const struct {
    TSubParcela s;
    bool valid;
  } rules[] = {{Sub("0", 1, 0, "A"), false}, {Sub("abc", 1, 0, "A"), false}, {Sub("", 1, 0, "A"), false},
               {Sub("1", 0.00005, 0, "A"), false}, {Sub("1", 1, 0, "arabil"), false},
               {Sub("1", 1, 0, "pd"), true},      {Sub("1", 1, -1, "A"), false}};
  for (const auto& r2 : rules) EXPECT_EQ(r2.s.IsValid(), r2.valid) << r2.s.Nr.toStdString() << r2.s.CategFol.toStdString();
  QString e = "1,1,e,A,0,,,,,,";
  TSubParcela d;
  ASSERT_TRUE(d.LoadFromCsvString(e, ','));
  EXPECT_EQ(d.DestTerenType, -1);
  TParcelValues pv;
  for (const char* text : {"False", "", "yes"}) {
    pv[ptINTRAVILAN] = text;
    d.LoadFromParcelValues(true, pv);
    EXPECT_EQ(d.DestTerenType, QString(text).isEmpty() ? -1 : 0) << text;
  }
  QStringList words;
  TSubParcela other = s;
  other.Smas = 1300;
  other.CategFol = "CC";
  s.AddElemDifWith(other, words);
  EXPECT_EQ(words, (QStringList{QString::fromUtf8("suprafaţa măsurată a parcelei nr. 3"),
                                QString::fromUtf8("categoria de folosinţă a parcelei nr. 3")}));
}

TEST_F(ModelRecords, SubParcelList) {
  TSubParceleList l;
  for (int i = 0; i < 5; ++i) l.Add(Sub(QString::number(i + 1), 10, 1, "A"));
  l.SetCount(2);
  EXPECT_EQ(l.Count(), 2);
  l.SetCount(5);
  EXPECT_EQ(l.GetSubParcela(4).DestTerenType, 0);
  l.SetCount(4);
  l.Delete(7, 2);
  EXPECT_EQ(l.Count(), 2);
  l.Clear();
  for (const char* t : {"10", "", "12", ""}) {
    TSubParcela s;
    s.SetNrTarla(t);
    l.Add(s);
  }
  EXPECT_EQ(l.AllNrTarla(), "10;;12");
  l.SetAllNrTarla("");
  EXPECT_EQ(l.AllNrTarla(), "10;;12");
  l.SetCount(3);
  l.SetAllNrTarla("5");
  EXPECT_EQ(l.AllNrTarla(), "5");
  l.Clear();
  TSubParcela t = Sub("1", 10, 0, "A");
  t.SetNrTarla("12/1, 14");
  t.NrTopo = "101";
  l.Add(t);
  TSubParcela u = Sub("2", 20, 0, "CC");
  u.NrTopo = "103";
  l.Add(u);
  EXPECT_TRUE(l.HasTarla("12", true));
  EXPECT_FALSE(l.HasTarla("12", false));
  EXPECT_TRUE(l.HasTarla("12*", false));
  QString err;
  EXPECT_FALSE(l.HasNrTopo("101, 102", err));
  EXPECT_EQ(err, "102");
  EXPECT_TRUE(l.HasNrTopo("103;101", err));
  EXPECT_EQ(l.GetTextCompunereParc(false),
            QString::fromUtf8("din următoarele parcele: ") + t.GetText(false) + QString::fromUtf8(" şi ") +
                u.GetText(false));
  EXPECT_EQ(l.AllCategFol(), "A, CC");
  for (const char* text : {"0,", "abc,"}) {
    QString s = text;
    TSubParceleList e;
    EXPECT_TRUE(e.LoadFromCsvString(s, ','));
    EXPECT_EQ(e.Count(), 0);
  }
  const QString csv = l.SaveToCsvString(',');
  TSubParceleList r;
  QString s = csv;
  ASSERT_TRUE(r.LoadFromCsvString(s, ','));
  EXPECT_EQ(r.SaveToCsvString(','), csv);
  const QByteArray b = StreamOf(l);
  ASSERT_TRUE(ReadStream(r, b));
  EXPECT_EQ(StreamOf(r), b);
}

// ---------------------------------------------------------------- units

TEST_F(ModelRecords, UnitFormsInBothLayouts) {
  TIUinfo u = Unit(14, "5", 60.25, 50.5, 2, "12.10 din 270.45", "12.10 din 270.45");
  u.BuidingID = 2;
  u.NrCadVechi = "C, \"x\"";
  for (int version : {17300, 14201, 14200, 12000}) {
    const TCsvContext ctx{version, 1};
    const QString csv = u.SaveToCsvString(',', ctx);
    // one more for the comma inside the quoted notes
    EXPECT_EQ(csv.count(','), version > 14200 ? 20 : 16) << version;
    TIUinfo r;
    QString s = csv + "tail";
    ASSERT_TRUE(r.LoadFromCsvString(s, ',', 2, 77, ctx)) << version;
    EXPECT_EQ(s, "tail");
    EXPECT_EQ(r.SaveToCsvString(',', ctx), csv);
    EXPECT_EQ(r.Identifier, version > 14200 ? 14 : 77);
  }
  const QByteArray b = StreamOf(u);
  TIUinfo r;
  ASSERT_TRUE(ReadStream(r, b));
  EXPECT_EQ(StreamOf(r), b);
  EXPECT_EQ(r.GetImobName("34567"), "34567-C2-U14");
  TIUValues v;
  u.NrCadVechi = "C1,\"x\"";  // the exchange form compacts old numbers (no blanks)
  u.NrCfVeche = "CF12";
  u.SaveToIUValues(true, "E2", "", v);
  TIUinfo x;
  x.LoadFromIUValues(true, v);
  TIUValues v2;
  x.BuidingID = 2;
  x.SaveToIUValues(true, "E2", "", v2);
  EXPECT_EQ(v, v2);
  TIUinfo pct = Unit(1, "1", 0, 50, 1, "25", "");
  pct.SaveToIUValues(false, "", "9", v);
  EXPECT_EQ(v[iutCOMMONPARTSTYPE], "FRACTION_QUOTA");
  EXPECT_EQ(v[iutCOMMONPARTSAREA], "1/4");
  EXPECT_EQ(v[iutCADGENNO], "9");
}

TEST_F(ModelRecords, UnitCheckMessages) {
  struct Case {
    TIUinfo u;
    uint8_t oper;
    int msg;
    const char* t1;
  };
  TIUinfo longCf = Unit(1, "5", 0, 60, 0, "1/20", "");
  longCf.NrCfVeche = QString(201, 'x');
  TIUinfo noNotes = Unit(1, "5", 0, 60, 0, "1/20", "");
  noNotes.Mentiuni = "  ";
  const Case cases[] = {
      {Unit(1, "5", 60, 60, 0, "1/20", ""), 0, 228, ""},
      {Unit(1, "5", 0, 60, 0, "1/20", ""), 0, 0, ""},
      {Unit(0, "5", 0, 60, 0, "1/20", ""), 7, 0, ""},
      {Unit(0, "5", 0, 60, 0, "1/20", ""), 1, 2131, ""},
      {Unit(1, " ", 0, 60, 0, "1/20", ""), 1, 213, ""},
      {Unit(1, "5", 0, 0, 0, "1/20", ""), 1, 215, ""},
      {Unit(1, "5", 0, 60, -1, "", ""), 1, 217, ""},
      {Unit(1, "5", 0, 60, -1, "1/2", ""), 1, 216, ""},
      {Unit(1, "5", 0, 60, 0, "12", ""), 1, 203, ""},
      {noNotes, 1, 219, ""},
      {longCf, 1, 260, "Număr CF veche"},
  };
  for (const Case& c : cases) {
    TIUinfo u = c.u;
    int msg = -1;
    QString t1, t2;
    EXPECT_EQ(u.IsValid(c.oper, msg, t1, t2), c.msg == 0) << c.msg;
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(t1, QString::fromUtf8(c.t1));
    if (c.msg == 260) {
      EXPECT_EQ(t2, "200");
    }
  }
}

// ---------------------------------------------------------------- buildings

TEST_F(ModelRecords, BuildingFormsAndTheRecordStaysAsItWas) {
  TConstrInfo c = Building();
  c.NrCfVeche = "100 - 2";
  const TConstrInfo before = c;
  for (int version : {17300, 14000}) {
    TCsvContext ctx{version, 1};
    const QString csv = c.SaveToCsvString(',', ctx);
    EXPECT_TRUE(csv.startsWith("100-2,200-C1,CL,2,170.5,A,85,1200.5,1,")) << csv.toStdString();
    EXPECT_TRUE(c.IsEqualWith(before));  // writing changed nothing
    EXPECT_EQ(c.NrCfVeche, "100 - 2");
    TConstrInfo r;
    TCsvContext rctx{version, 5};
    QString s = csv;
    ASSERT_TRUE(r.LoadFromCsvString(s, ',', 3, rctx)) << version;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(r.SaveToCsvString(',', ctx), csv);
    EXPECT_EQ(rctx.NrCrtIU, 7);
    EXPECT_EQ(r.LstIUinfo.at(0).BuidingID, 3);
    EXPECT_EQ(r.LstIUinfo.at(1).Identifier, version > 14200 ? 2 : 6);
  }
  cadastre::IsSystematicMode = true;
  EXPECT_TRUE(c.SaveToCsvString(',').contains(",1200.5,0,"));
  EXPECT_EQ(c.NrUnitInscrise, 1);
  cadastre::IsSystematicMode = false;
  const QByteArray b = StreamOf(c);
  TConstrInfo r;
  ASSERT_TRUE(ReadStream(r, b));
  EXPECT_EQ(StreamOf(r), b);
  EXPECT_TRUE(r.IsEqualWith(c));

  TBuildingValues v;
  c.SaveToBuildingValues(true, "", 85.44, v);
  EXPECT_EQ(v[btMEASUREDAREA], "85.4");
  EXPECT_EQ(v[btIUNO], "2");
  TConstrInfo x;
  EXPECT_FALSE(x.LoadFromBuildingValues(v, 1));  // two units announced, one element
  v[btIUNO] = "2147483647";
  EXPECT_FALSE(x.LoadFromBuildingValues(v, 2));
  v[btIUNO] = "2";
  ASSERT_TRUE(x.LoadFromBuildingValues(v, 2));
  EXPECT_EQ(x.GetCountIU(), 2);
  EXPECT_EQ(x.CodGrupDest, "CL");
}

TEST_F(ModelRecords, BuildingTextsTotalsAndRules) {
  TConstrInfo c;
  c.CodGrupDest = "CL";
  c.HasNrNiv = true;
  c.NrNiv = 2;
  EXPECT_EQ(c.GetText(1, true, 85.44),
            QString::fromUtf8("Construcţia C1 cu codul grupei de destinaţie CL (construcţii de locuinţe), număr de nivele 2, suprafaţa construită la sol 85.4mp"));
  c.SetMentiuni("Sc= 85");
  EXPECT_FALSE(c.GetText(1, true, 85.44).contains(QString::fromUtf8("suprafaţa construită")));
  cadastre::NrZecSup = 1;
  TConstrInfo t;
  t.FNrTopoSmasaux = "12|85.4";
  t.SetNrTopo("15");
  EXPECT_EQ(t.FNrTopoSmasaux, "15|85.4");
  t.FNrTopoSmasaux = "12";
  t.SetNrTopo("15");
  EXPECT_EQ(t.FNrTopoSmasaux, "15");
  t.FNrTopoSmasaux = "12|85.4";
  t.SetSmasAux(0);
  EXPECT_EQ(t.FNrTopoSmasaux, "12");
  t.FNrTopoSmasaux = "12 |85.4";
  EXPECT_EQ(t.GetNrTopo(), "12");
  cadastre::NrZecSup = 0;
  EXPECT_EQ(t.GetSacte(), "-");
  t.AreActe = true;
  t.Sacte = 120.4;
  EXPECT_EQ(t.GetSacte(), "120mp");

  struct Totals {
    QList<TIUinfo> units;
    const char* common;
  };
  const Totals totals[] = {
      {{Unit(1, "1", 0, 1, 0, "1/4", ""), Unit(2, "2", 0, 1, 0, "1/4", "")}, "1/2"},
      {{Unit(1, "1", 0, 1, 1, "25", ""), Unit(2, "2", 0, 1, 1, "12.5", "")}, "37.5%"},
      {{Unit(1, "1", 0, 1, 0, "1/4", ""), Unit(2, "2", 0, 1, 1, "25", "")}, "1/2"},
      {{Unit(1, "1", 0, 1, 0, "0/1", ""), Unit(2, "2", 0, 1, 0, "0/1", "")}, "-"},
      {{Unit(1, "1", 0, 1, 2, "12.10 din 270.45", ""), Unit(2, "2", 0, 1, 2, "42.1 din 270.45", "")},
       "54.20mp din 270.45mp"},
      {{}, ""},
  };
  for (const Totals& tt : totals) EXPECT_EQ(c.GetSumTotPartComUI(tt.units), QString::fromUtf8(tt.common)) << tt.common;

  TConstrInfo v;
  v.CodGrupDest = "cl";
  v.SetMentiuni("x");
  EXPECT_TRUE(v.IsValid(255));
  EXPECT_FALSE(v.IsValid(0));
  v.HasNrNiv = v.HasAreActe = true;
  v.NrNiv = 1;
  EXPECT_TRUE(v.IsValid(0));
  v.LstIUinfo = {Unit(3, "1", 0, 1, 0, "1/2", ""), Unit(3, "2", 0, 1, 0, "1/2", "")};
  v.LstPartiComInfo = {TPartiComInfo{"Pod"}};
  EXPECT_FALSE(v.IsValid(1));
  v.LstIUinfo[1].Identifier = 4;
  EXPECT_TRUE(v.IsValid(1));
  v.LstPartiComInfo.clear();
  EXPECT_FALSE(v.IsValid(1));
  v.LstPartiComInfo = {TPartiComInfo{"Pod"}};
  v.LstIUinfo[0].Identifier = v.LstIUinfo[1].Identifier = 0;
  EXPECT_TRUE(v.IsValid(7));
}

// The fields that keep a building's information from being valid, named as
// the buildings table names them, exactly when IsValid says no.
TEST_F(ModelRecords, BuildingInvalidFieldsFollowTheRules) {
  const auto full = [] {
    TConstrInfo c;
    c.CodGrupDest = "CL";
    c.SetMentiuni("Locuinta");
    c.HasNrNiv = c.HasAreActe = true;
    c.NrNiv = 1;
    return c;
  };
  struct Case {
    const char* what;
    uint8_t oper;
    std::function<void(TConstrInfo&)> change;
    QStringList fields;
    int col;
  };
  const QString units = QString::fromUtf8("Nr. unităţi individuale (apartamente)");
  const Case cases[] = {
      {"complete", 0, [](TConstrInfo&) {}, {}, -1},
      {"no operation asks no levels", 255, [](TConstrInfo& c) { c.HasNrNiv = c.HasAreActe = false; }, {}, -1},
      {"everything missing", 0,
       [](TConstrInfo& c) {
         c.CodGrupDest.clear();
         c.HasNrNiv = c.HasAreActe = false;
         c.FMentiuni.clear();
       },
       {QString::fromUtf8("Cod grupă destinaţie"), QString::fromUtf8("Număr nivele"), "Are acte",
        QString::fromUtf8("Menţiuni")},
       1},
      {"no mentions", 0, [](TConstrInfo& c) { c.FMentiuni.clear(); }, {QString::fromUtf8("Menţiuni")}, 10},
      {"levels 0", 0, [](TConstrInfo& c) { c.NrNiv = 0; }, {QString::fromUtf8("Număr nivele")}, 3},
      {"registered units below 0", 1, [](TConstrInfo& c) { c.NrUnitInscrise = -1; },
       {QString::fromUtf8("Număr unităţi înscrise")}, 9},
      {"units without common parts", 7,
       [](TConstrInfo& c) { c.LstIUinfo = {Unit(3, "1", 0, 1, 0, "1/2", ""), Unit(4, "2", 0, 1, 0, "1/2", "")}; },
       {units}, 7},
      {"units and no mentions", 7,
       [](TConstrInfo& c) {
         c.LstIUinfo = {Unit(3, "1", 0, 1, 0, "1/2", ""), Unit(3, "2", 0, 1, 0, "1/2", "")};
         c.LstPartiComInfo = {TPartiComInfo{"Pod"}};
         c.FMentiuni.clear();  // and two units with one identifier
       },
       {units, QString::fromUtf8("Menţiuni")}, 7},
  };
  for (const Case& k : cases) {
    TConstrInfo c = full();
    k.change(c);
    const TConstrInfo before = c;
    int col = -2;
    EXPECT_EQ(c.InvalidFields(k.oper, &col), k.fields) << k.what;
    EXPECT_EQ(col, k.col) << k.what;
    EXPECT_TRUE(c.IsEqualWith(before)) << k.what;
    TConstrInfo copy = c;
    EXPECT_EQ(copy.IsValid(k.oper), k.fields.isEmpty()) << k.what;
  }
}

// ---------------------------------------------------------------- bad stored data

// Every record's stream cut at every offset: false, a reason naming the
// record, nothing read.
template <class Rec>
void CheckCutStream(const Rec& full, const char* name) {
  const QByteArray b = StreamOf(full);
  for (int cut = 0; cut < b.size(); ++cut) {
    Rec r;
    QString why;
    EXPECT_FALSE(ReadStream(r, b.left(cut), &why)) << name << " cut at " << cut;
    EXPECT_TRUE(why.contains(QString::fromLatin1(name)) || why.contains("TSubParcela") ||
                why.contains("TIUinfo") || why.contains("TPartiComInfo"))
        << why.toStdString();
    EXPECT_EQ(StreamOf(r), StreamOf(Rec()));
  }
}

// Every record's CSV text cut after every separator: false, a reason, the
// text as it was.
template <class Rec, class Load>
void CheckCutCsv(const QString& csv, const char* name, Load load) {
  for (int cut = 0; cut < csv.size(); ++cut) {
    if (cut > 0 && csv.at(cut - 1) != u',') continue;
    QString s = csv.left(cut);
    const QString before = s;
    Rec r;
    TCsvReader rd(s, ',');
    EXPECT_FALSE(load(r, rd)) << name << " cut at " << cut;
    EXPECT_FALSE(rd.Reason().isEmpty()) << name << " cut at " << cut;
    EXPECT_EQ(s, before);
  }
}

TEST_F(ModelRecords, CutStreamsAndTextsAreRefused) {
  CheckCutStream(Pt("A", 1, 2), "TParcPoint");
  TSubParcela s = Sub("1", 10, 1, "A");
  s.NrTopo = "7";
  CheckCutStream(s, "TSubParcela");
  CheckCutStream(Unit(1, "1", 1, 2, 0, "1/2", ""), "TIUinfo");
  CheckCutStream(Building(), "TConstrInfo");
  TSubParceleList l;
  l.Add(s);
  l.Add(s);
  CheckCutStream(l, "TSubParceleList");

  CheckCutCsv<TSubParcela>(s.SaveToCsvString(','), "TSubParcela",
                           [](TSubParcela& r, TCsvReader& rd) { return r.LoadFromCsv(rd); });
  CheckCutCsv<TIUinfo>(Unit(1, "1", 1, 2, 0, "1/2", "").SaveToCsvString(','), "TIUinfo",
                       [](TIUinfo& r, TCsvReader& rd) { return r.LoadFromCsv(rd, 1, 1, TCsvContext()); });
  CheckCutCsv<TConstrInfo>(Building().SaveToCsvString(','), "TConstrInfo", [](TConstrInfo& r, TCsvReader& rd) {
    TCsvContext ctx;
    return r.LoadFromCsv(rd, 1, ctx);
  });
  QString why;
  TCsvReader rd(QStringLiteral("1,1,I,A,0,"), ',');
  TSubParcela r;
  EXPECT_FALSE(r.LoadFromCsv(rd));
  EXPECT_EQ(rd.Reason(), "TSubParcela.FTitluProp: the field is missing");
}

TEST_F(ModelRecords, HugeCountsAreRefusedBeforeAnythingIsMade) {
  TConstrInfo c = Building();
  QByteArray b = StreamOf(c);
  // The unit count stands after the notes; find it by writing a building without units.
  TConstrInfo head = c;
  head.LstIUinfo.clear();
  head.LstPartiComInfo.clear();
  const int pos = int(StreamOf(head).size()) - 8;
  for (int32_t n : {2147483647, 100000, -1}) {
    QByteArray bad = b;
    for (int i = 0; i < 4; ++i) bad[pos + i] = char((uint32_t(n) >> (8 * i)) & 0xFF);
    TConstrInfo r;
    QString why;
    EXPECT_FALSE(ReadStream(r, bad, &why)) << n;
    EXPECT_TRUE(why.startsWith("TConstrInfo.LstIUinfo")) << why.toStdString();
  }
  TSubParceleList l;
  QByteArray big(4, '\xFF');
  big[3] = '\x7F';
  QString why;
  EXPECT_FALSE(ReadStream(l, big + QByteArray(100, '\0'), &why));
  EXPECT_TRUE(why.contains("Count")) << why.toStdString();
  // A text whose byte count runs past the end.
  QByteArray text(4, '\0');
  text[0] = char(0xFE), text[1] = char(0xFF), text[2] = char(0xFF), text[3] = char(0x7F);
  TParcPoint p;
  EXPECT_FALSE(ReadStream(p, text + QByteArray(30, 'a'), &why));
  EXPECT_TRUE(why.startsWith("TParcPoint.FNoPt")) << why.toStdString();
  // The same through the device form: false and the device back where it was.
  QByteArray bytes = text + QByteArray(30, 'a');
  QBuffer dev(&bytes);
  dev.open(QIODevice::ReadOnly);
  bool oom = true;
  EXPECT_FALSE(p.LoadFromStream(&dev, oom));
  EXPECT_FALSE(oom);
  EXPECT_EQ(dev.pos(), 0);
}

TEST_F(ModelRecords, AreaTotalsByCategoryAndDestination) {
  TSupCatFolDestTerList l;
  l.Add(2, 1, 100);
  l.Add(2, 1, 50.5);
  l.Add(0, 0, 10);
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.IndexOf(2, 1), 0);
  EXPECT_EQ(l.IndexOf(2, 0), -1);
  EXPECT_DOUBLE_EQ(l.GetSupCatFolDestTer(0).Smas, 150.5);
  EXPECT_DOUBLE_EQ(l.GetSupCatFolDestTer(5).Smas, 0);
  l.SetSupCatFolDestTer(1, TSupCatFolDestTer{3, 1, 7});
  l.SetSupCatFolDestTer(9, TSupCatFolDestTer{3, 1, 7});
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.IndexOf(3, 1), 1);
}

// A building record is empty only when its topographic number and auxiliary
// area are both empty as well, however their one text holds them (a parcel
// with such a record counts as land).
TEST(ConstrInfoEmpty, TopographicNumberAndAuxiliaryArea) {
  const struct {
    const char* text;
    bool empty;
  } cases[] = {{"", true},      {"|", true},       {" | ", true},  {"|0", true},   {"12", false},
               {"12|", false},  {"|5.5", false},   {" |2", false}, {"7|3", false}, {"|0.00001", true}};
  for (const auto& c : cases) {
    TConstrInfo info;
    info.FNrTopoSmasaux = QString::fromUtf8(c.text);
    EXPECT_EQ(info.IsEmpty(), c.empty) << "\"" << c.text << "\"";
    TParcela p;
    p.EditConstrInfo() = info;
    EXPECT_EQ(p.IsTeren(), c.empty) << "\"" << c.text << "\"";
  }
}

// The land's numbers seen in place are the texts the joined form gives, for
// no sub-parcel, one (its own text, or joined when it ends in ';') and several.
TEST(SubParcelNumbers, SeenInPlaceAsJoined) {
  const std::vector<std::vector<std::array<const char*, 3>>> lands = {
      {}, {{"T1", "10", "5"}}, {{"T1;", "10;", ""}}, {{"T1", "10", "5"}, {"", "11", "6;"}}, {{"", "", ""}}};
  for (const auto& subs : lands) {
    TSubParceleList l;
    for (const auto& s : subs) {
      TSubParcela p;
      p.SetTitluProp(QString::fromUtf8(s[0]));
      p.SetNrTarla(QString::fromUtf8(s[1]));
      p.SetNrParcela(QString::fromUtf8(s[2]));
      l.Add(p);
    }
    QString titlu, tarla, parc;
    l.GetAllTitluTarlaParc(titlu, tarla, parc);
    QStringView vTitlu, vTarla, vParc;
    QString joined[3];
    l.ViewAllTitluTarlaParc(vTitlu, vTarla, vParc, joined);
    EXPECT_EQ(vTitlu.toString(), titlu) << subs.size();
    EXPECT_EQ(vTarla.toString(), tarla) << subs.size();
    EXPECT_EQ(vParc.toString(), parc) << subs.size();
  }
}

}  // namespace
