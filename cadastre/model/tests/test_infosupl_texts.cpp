// The rules and texts of the work information: emptiness, validity and
// value by operation type, the document texts with their dotted blanks, the
// neighbour lines and signature lines, the study zone of a work with two
// properties, the check-box lists and table rows inside an RTF document read
// by LibreOffice, and the settings-file forms (descriptions by kind, the
// last contract values, the description favourites).
#include <QFile>
#include <QTemporaryDir>

#include "FisRtf.h"
#include "ImobilTestKit.h"
#include "Imobile.h"
#include "InfoSuplTestKit.h"
#include "MyIniFis.h"
#include "PropRtf.h"

namespace plovit::cadastre::infotest {
namespace {

using InfoTexts = InfoTest;

// ---------------------------------------------------------------- rules
TEST_F(InfoTexts, ValidityAndEmptinessOfTheWorkInformation) {
  struct Case {
    const char* name;
    std::function<void(TInfoSuplLucr&)> fill;
    bool valid, validWithLucr, empty, emptyWithLucr;
  };
  const std::vector<Case> cases = {
      {"nothing", [](TInfoSuplLucr&) {}, false, false, true, true},
      {"one neighbour", [](TInfoSuplLucr& i) { i.VecEst = U("E"); }, true, true, false, false},
      {"request with date", [](TInfoSuplLucr& i) { i.NrCerSolInfo = U("1"), i.DataCerSolInfo = kDay1; }, true, true,
       false, false},
      {"request without date", [](TInfoSuplLucr& i) { i.NrCerSolInfo = U("1"); }, false, false, false, false},
      {"contract without term",
       [](TInfoSuplLucr& i) { i.NrContrServ = U("C"), i.DataContrServ = kDay1; }, false, false, false, false},
      {"contract with term",
       [](TInfoSuplLucr& i) { i.NrContrServ = U("C"), i.DataContrServ = kDay1, i.TermenZile = U("5"); }, true,
       true, false, false},
      {"page count", [](TInfoSuplLucr& i) { i.NrTotPagDoc = U("3"); }, true, true, false, false},
      {"work number only", [](TInfoSuplLucr& i) { i.NrLucr = U("7"); }, false, true, true, false},
      {"work date only", [](TInfoSuplLucr& i) { i.DataLucr = kDay1; }, false, true, true, false},
      {"scale only", [](TInfoSuplLucr& i) { i.ScaraPAD = 500; }, false, false, false, false},
      {"units only", [](TInfoSuplLucr& i) { i.InfoSuplUI1.NrBalc = 1; }, false, false, false, false},
      {"declaration changed", [](TInfoSuplLucr& i) { i.ObiectDecl.ObiectDeclTypes[odtAmFostInfoAcord] = true; },
       false, false, false, false},
      {"remark without text", [](TInfoSuplLucr& i) { i.ObsImob.FHasObs = true; }, false, false, true, true},
      {"request filled in", [](TInfoSuplLucr& i) { i.ComplCerInfo = true; }, false, false, false, false},
  };
  for (const Case& c : cases) {
    TInfoSuplLucr i;
    c.fill(i);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(i.IsValid(false), c.valid);
    EXPECT_EQ(i.IsValid(true), c.validWithLucr);
    EXPECT_EQ(i.IsEmpty(false), c.empty);
    EXPECT_EQ(i.IsEmpty(true), c.emptyWithLucr);
  }
  // Clear keeping the scale and page: the members back to their presets.
  TInfoSuplLucr i = FullInfo();
  i.FormatPag = U("A3");
  i.Clear(false);
  EXPECT_EQ(i.ScaraPAD, 500);
  EXPECT_EQ(i.FormatPag, U("A3"));
  EXPECT_EQ(i.ObiectAct.TipActConstr, -1);
  EXPECT_TRUE(i.ObiectDecl.ObiectDeclTypes[odtAmIndicPers]);
  EXPECT_TRUE(i.NrLucr.isEmpty());
  EXPECT_TRUE(i.InfoSuplPV.IsEmpty());
  // Neighbour values: all four set and equal.
  TInfoSuplLucr a, b;
  a.VecNord = b.VecNord = U("N");
  EXPECT_FALSE(a.IsEqualVecValues(b));
  a = FullInfo(), b = FullInfo();
  EXPECT_TRUE(a.IsEqualVecValues(b));
  b.ScaraPAD = 1000, b.NrLucr = U("x");
  EXPECT_EQ(a.GetElemDifWith(b, true), U("număr lucrare") + cadastre::SepFinEnum + U("scara PAD"));
  EXPECT_EQ(a.GetElemDifWith(b, false), U("scara PAD"));
  b = a;
  TInfoSuplPV pv = b.InfoSuplPV;
  pv.SetCountVecPers(1);
  b.InfoSuplPV = pv;
  // The person missing from the shorter list counts as empty.
  EXPECT_TRUE(a.GetElemDifWith(b, false).startsWith(U("numărul de persoane") + cadastre::SepEnum +
                                                    U("numele persoanei numărul 2")));
}

TEST_F(InfoTexts, SupplementsValueByOperationType) {
  const TInfoSuplRT rt = FullRT();
  const TInfoSuplUI1 ui = FullUI1();
  const TInfoSuplPV pv = FullPV();
  for (int op = 0; op <= 14; ++op) {
    SCOPED_TRACE(op);
    EXPECT_EQ(rt.HasValue(uint8_t(op)), op == 9);
    EXPECT_EQ(ui.HasValue(uint8_t(op)), op == 1 || op == 3 || op == 7);
    EXPECT_EQ(pv.HasValue(uint8_t(op)), op == 0 || op == 6 || op == 13);
  }
  TInfoSuplRT dash;
  dash.ConstrProi = U("-");
  dash.TermenExec = U("-");
  EXPECT_TRUE(dash.IsEmpty());
  EXPECT_FALSE(dash.HasValue(9));
  TInfoSuplRT zone;
  zone.HasZonaStud = true;
  EXPECT_FALSE(zone.IsEmpty());
  zone.LstPointZS = {ZPt("1", 0, 0), ZPt("2", 1, 0)};
  EXPECT_FALSE(zone.HasValue(9));
  zone.LstPointZS.append(ZPt("3", 1, 1));
  EXPECT_TRUE(zone.HasValue(9));
  // Point names do not count in the comparison; coordinates do.
  TInfoSuplRT other = zone;
  other.LstPointZS[0].FNoPt = U("x");
  EXPECT_TRUE(other.IsEqualWith(zone));
  other.LstPointZS[0].X = 1e-6;
  EXPECT_FALSE(other.IsEqualWith(zone));
  TInfoSuplUI1 u;
  u.SupBalc = 5e-9;
  EXPECT_TRUE(u.IsEmpty());
  u.AreDepend = true;
  EXPECT_TRUE(u.HasValue(7));
  TInfoSuplDM d;
  EXPECT_TRUE(d.IsEmpty() && !d.HasValue());
  d.SetCountPctUtl(1);
  EXPECT_TRUE(!d.IsEmpty() && d.HasValue());
  EXPECT_TRUE(d.HasDescMas());
}

// ---------------------------------------------------------------- texts
TEST_F(InfoTexts, DottedBlanksAndWorkTexts) {
  const TInfoSuplRT rt;
  const QString d12 = rt.GetTipProi();
  EXPECT_EQ(d12.size(), 23);
  EXPECT_EQ(d12, InfoSuplDots(12));
  EXPECT_TRUE(d12.startsWith(U(". .")) && d12.endsWith(u'.'));
  struct Dots {
    QString text;
    int groups;
  };
  const Dots dots[] = {{rt.GetTipLucr(), 25},   {rt.GetObiectLucr(), 75},     {rt.GetProiInv(), 50},
                       {rt.GetCalitPers(), 30}, {rt.GetLimGard(), 20},        {rt.GetConstrExist(), 15},
                       {rt.GetConstrVec(), 15}, {rt.GetRetExist(), 50},       {TInfoSuplUI1().GetLocAmpl(), 70},
                       {TInfoSuplDM().GetTextPctUtl(), 40}, {TInfoSuplDM().GetTextDescGenPrel(), 120},
                       {TInfoSuplDM().GetTextDescOperUtl(), 180}};
  for (const Dots& d : dots) {
    EXPECT_EQ(d.text.size(), 2 * d.groups - 1) << d.groups;
    EXPECT_EQ(d.text.count(u'.'), d.groups);
  }
  EXPECT_EQ(FullRT().GetTipProi(), U("PUD"));

  TInfoSuplLucr i;
  EXPECT_EQ(i.GetTextCerSolInfo(), U("solicitarea de informaţii nr.  . . . . . . . . . . . . / ") + InfoSuplDots(16));
  EXPECT_EQ(i.GetTextContrServ(), U("contract/angajament nr. ") + InfoSuplDots(12) + U(" / ") + InfoSuplDots(16));
  EXPECT_EQ(i.GetTextNrTotPagDoc(), U(". . . . . . . . . ."));
  EXPECT_TRUE(i.GetTextContrServData().isEmpty());
  i.NrCerSolInfo = U("77");
  EXPECT_EQ(i.GetTextCerSolInfo(), U("solicitarea de informaţii nr. 77"));
  i.DataCerSolInfo = kDay2;
  EXPECT_EQ(i.GetTextCerSolInfo(), U("solicitarea de informaţii nr. 77/01.02.2024"));
  i.NrContrServ = U("C-9");
  i.DataContrServ = kDay3;
  EXPECT_EQ(i.GetTextTermenContrServ(), InfoSuplDots(10));  // no term
  EXPECT_EQ(i.GetTextDataContrServ(), U("20.11.2023"));
  EXPECT_EQ(i.GetTextContrServData(), U("C-9 / 20.11.2023"));
  EXPECT_EQ(i.GetTextContrServ(), U("contract/angajament nr. C-9 / 20.11.2023"));
  i.TermenZile = U("30");
  EXPECT_EQ(i.GetTextTermenContrServ(), U("30"));
  EXPECT_TRUE(i.GetTextAllCodServRGI(U(" + ")).isEmpty());
  i.CodServRGI = U("B");
  EXPECT_EQ(i.GetTextAllCodServRGI(U(" + ")), U("B"));
  i.CodServRGICerInfo = U("A");
  EXPECT_EQ(i.GetTextAllCodServRGI(U(" + ")), U("A + B"));
}

// The work's date from its file: only when it has none, as a whole day.
TEST_F(InfoTexts, WorkDateFromTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(U("lucrare.dwg"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(23, 50)),
                                                            QFileDevice::FileModificationTime));
  f.close();
  TInfoSuplLucr i;
  i.SetDataLucrFromFile(path);
  EXPECT_EQ(i.DataLucr, kDay1);
  i.DataLucr = kDay2;
  i.SetDataLucrFromFile(path);
  EXPECT_EQ(i.DataLucr, kDay2);
  TInfoSuplLucr none;
  none.SetDataLucrFromFile(dir.filePath(U("missing.dwg")));
  EXPECT_EQ(none.DataLucr, double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
  none.InfoSuplRT = FullRT();
  EXPECT_EQ(none.GetLstPointInfoSuplRT().size(), 3);
}

TEST_F(InfoTexts, NeighboursScaleAndPage) {
  TInfoSuplLucr i;
  i.VecNord = U("DE 45");
  const QString vec = i.GetVeciniText();
  const QStringList lines = vec.split(U("\r\n"));
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], U("Vecinătăţi"));
  EXPECT_EQ(lines[1], U("   Nord: DE 45   "));
  EXPECT_EQ(lines[2], U("    \u2008Sud:    "));
  EXPECT_EQ(lines[3], U("   \u2005Vest:    "));
  EXPECT_EQ(lines[4], U("     \u2008Est:    "));
  // No scale, one neighbour: the neighbours alone.
  EXPECT_EQ(i.GetScaraPaginaVeciniText(), vec);
  i.ScaraPAD = 500;
  EXPECT_EQ(i.GetScaraPaginaText(), U("Scara 1:500"));
  i.FormatPag = U("A3");
  EXPECT_EQ(i.GetScaraPaginaText(), U("Scara 1:500\r\nPagina: A3"));
  EXPECT_EQ(i.GetScaraPaginaVeciniText(), U("Scara 1:500\r\nPagina: A3\r\n___________\r\n") + vec);
  i.VecNord.clear();
  EXPECT_EQ(i.GetScaraPaginaVeciniText(), i.GetScaraPaginaText());

  TPrnPaper mine;
  mine.PaperName = U("mine");
  EXPECT_TRUE(i.GetPrnPaper(mine).IsPaperLandscapeA3());
  i.FormatPag = U("A4");
  EXPECT_TRUE(i.GetPrnPaper(mine).IsPaperPortraitA4());
  i.FormatPag = U("a4");
  EXPECT_EQ(i.GetPrnPaper(mine).PaperName, U("mine"));
}

TEST_F(InfoTexts, NeighbourhoodSignatureLinesAndTables) {
  TInfoSuplPV p;
  const QString d14 = InfoSuplDots(14), d18 = InfoSuplDots(18);
  EXPECT_EQ(p.GetStrLatSemn(nullptr), U("Latura ") + d14 + U(" (semnătura) ") + d18);
  p.AddVecLat(TVecLat{});
  p.AddVecLat(TVecLat{});
  EXPECT_EQ(p.GetStrLatSemn(nullptr), U("Latura ") + d14 + U(" (semnătura) ") + d18 + U("\\n") + U("Latura ") + d14 +
                                          U(" (semnătura) ") + d18);
  p = FullPV();
  EXPECT_EQ(p.GetStrPersList({0, 0, 1}, U("; ")), U("Pop Ion; SC Agro"));
  EXPECT_EQ(p.GetStrPersList({1, 5, -1}, U("; ")), U("SC Agro"));
  EXPECT_EQ(p.IndexOf(U("Pop Ion")), 0);
  EXPECT_EQ(p.IndexOf(U("pop ion")), -1);
  EXPECT_EQ(p.GetNumePrenVecPers(1), U("SC Agro"));

  TParcela parc;
  parc.SetIsTeren(true);
  parc.AddPoint(ZPt("1", 0, 0));
  parc.AddPoint(ZPt("2", 12.3456, 0));
  parc.AddPoint(ZPt("3", 12.3456, 5));
  TInfoSuplPV q;
  TVecLat side;
  side.IndexFrom = 0, side.IndexTo = 1;
  q.AddVecLat(side);
  const QString rows = q.GetRtfRowsTabLat(&parc, 2);
  EXPECT_TRUE(rows.contains(U("qr 12.35\\cell"))) << rows.toStdString();
  EXPECT_TRUE(q.GetStrLatSemn(&parc).startsWith(U("Latura ") + parc.GetSirLat(0, 1) + U(" (semn")));
  EXPECT_TRUE(q.GetRtfRowsTabLat(nullptr, 2).contains(U("qr \\cell")));  // no length
  EXPECT_EQ(TInfoSuplPV().GetRtfRowsTabLat(nullptr, 2).count(U("\\cell\n")), 6);
  EXPECT_TRUE(TInfoSuplPV().GetRtfRowsTabVec().isEmpty());
}

TEST_F(InfoTexts, DescriptionTexts) {
  TInfoSuplDM d;
  d.SetTextPctUtl(U("A şi B"));
  EXPECT_EQ(d.GetCountPctUtl(), 2);
  EXPECT_EQ(d.GetTextPctUtl(), U("A şi B"));
  d.SetTextPctUtl(U("A, B şi C"));
  EXPECT_EQ(d.GetPctUtl(2), U("C"));
  EXPECT_EQ(d.GetTextPctUtl(), U("A, B şi C"));
  d.SetCountPctUtl(4);
  d.SetPctUtl(3, U(" A "));
  EXPECT_EQ(d.GetTextPctUtl(), U("A, B şi C"));  // the repeated point once
  d.SetTextPctUtl(U("1 şi 2"));
  EXPECT_EQ(d.GetTextDescMas(), U("Puncte utilizate: 1 şi 2."));
  TInfoSuplDM back;
  back.SetTextDescMas(d.GetTextDescMas());
  EXPECT_TRUE(back.IsPctUtlEqualWith(d));
  EXPECT_TRUE(back.DescOperUtl.isEmpty());
  d.DescOperUtl = U("GNSS\\nstaţie");
  EXPECT_EQ(d.GetTextDescMas(), U("Puncte utilizate: 1 şi 2.\rGNSS\nstaţie"));
  back.SetTextDescMas(U("Puncte utilizate: 1 şi 2.\r\nlinia a\r\nlinia b"));
  EXPECT_EQ(back.DescOperUtl, U("linia a\r\nlinia b\r\n"));
  // A text ending in a line break (as a memo gives it) adds no empty line.
  for (const char* tail : {"\r\n", "\n", "\r"}) {
    back.SetTextDescMas(U("Puncte utilizate: 1 şi 2.\r\nlinia a") + U(tail));
    EXPECT_EQ(back.DescOperUtl, U("linia a\r\n")) << tail;
    back.SetTextDescMas(U("Puncte utilizate: 1 şi 2.") + U(tail));
    EXPECT_TRUE(back.DescOperUtl.isEmpty()) << tail;
  }
  d.DescGenPrel = U("a\r\nb\r\n");
  EXPECT_EQ(d.GetTextDescGen(), U("a\rb"));
  EXPECT_TRUE(TInfoSuplDM().GetTextDescConstr().isEmpty());
}

TEST_F(InfoTexts, ObjectTexts) {
  TObiectAct a;
  a.ObiectActTypes[oatAF] = true;
  a.TipActDateParc = 2;
  EXPECT_EQ(a.GetTextObiecte(),
            U("- Actualizare categorii de folosinţă;\\n- Actualizare destinaţii parcele."));
  EXPECT_EQ(a.GetNotaObiecte(), U("Actualizare categorii de folosinţă; Actualizare destinaţii parcele"));
  a.ObiectActTypes[oatIC] = true;
  a.ObiectActTypes[oatAI] = true;
  a.AlteObiectAct = U("- unu;\n– doi.");
  EXPECT_EQ(a.GetTextObiecte(), U("- Înscriere construcţii;\\n- Actualizare categorii de folosinţă;\\n- Actualizare "
                                  "destinaţii parcele;\\n- Alte informaţii tehnice cu privire la imobil:\\n- unu;\n– doi."));
  EXPECT_EQ(a.GetNotaObiecte(),
            U("Înscriere construcţii; Actualizare categorii de folosinţă; Actualizare destinaţii parcele; unu; doi"));
  const QString list = a.GetListObiecte();
  EXPECT_TRUE(list.startsWith(U("[√]  înscriere construcţii\\n[  ]  extindere/radiere construcţii\\n")));
  EXPECT_FALSE(list.endsWith(U("\\n")));

  TObiectAct cleared;
  a.AlteObiectAct.clear();
  a.ObiectActTypes = {};
  a.ObiectActTypes[oatIC] = a.ObiectActTypes[oatLP] = true;
  ClearJoinList2();
  a.AddElemDifWith(cleared);
  EXPECT_EQ(GetJoinList2Text(U(", "), U(", ")), U("obiectul actualizării, obiectul actualizării"));
  ClearJoinList2();

  TObiectInscr in;
  const QString l11 = in.GetListObiecte(11, U("x"));
  EXPECT_TRUE(l11.contains(U("[√]  notarea: Documentaţiei cadastrale de rectificare hotare")));
  EXPECT_EQ(l11.count(U("[√]")), 1);
  EXPECT_EQ(in.GetListObiecte(3, U("x")).count(U("[√]")), 0);
  EXPECT_TRUE(in.IsEmpty());  // the record itself is not changed
  in.ObiectInscrTypes[oitIntab] = true;
  in.ObiectInscrTexts[oitIntab] = U("drept");
  EXPECT_TRUE(in.GetListObiecte(0, U("nota")).contains(U("[√]  notarea: nota")));
  EXPECT_TRUE(in.GetListObiecte(6, U("nota")).contains(U("[  ]  notarea: \\n")));
}

// ---------------------------------------------------------------- RTF in a document
TEST_F(InfoTexts, CheckBoxListsAndTableRowsInAnRtfDocument) {
  PLOVIT_REQUIRE_TOOL("soffice");
  TObiectAct a;
  a.ObiectActTypes[oatIC] = a.ObiectActTypes[oatRP] = true;
  TObiectDecl decl;
  TInfoSuplPV pv = FullPV();
  TParcela parc;
  parc.SetIsTeren(true);
  for (const auto& p : {ZPt("1", 0, 0), ZPt("2", 10, 0), ZPt("3", 10, 10)}) parc.AddPoint(p);

  documents::TRtfWriter w;
  w.AddAntet(U("1048"));
  w.AddStrLine(cadastre::GetRtfListObiecte(a));
  w.AddStrLine(U("\\par DECL "));
  w.AddStrLine(cadastre::GetRtfText(decl, odtAmFostInfoAcord) + cadastre::GetRtfText(decl, odtAmIndicPers));
  w.AddStrLine(U("\\par "));
  w.AddStrLine(pv.GetRtfRowsTabVec());
  w.AddStrLine(U("\\pard\\par "));
  w.AddStrLine(pv.GetRtfRowsTabLat(&parc, 2));
  w.AddFinalPage();
  QTemporaryDir dir;
  const QString rtf = dir.filePath(U("info.rtf"));
  ASSERT_TRUE(w.SaveToFile(rtf));
  const test::ProcResult r =
      test::Run(U("soffice"), {U("--headless"), U("--convert-to"), U("txt:Text"), U("--outdir"), dir.path(), rtf}, {},
                180000);
  ASSERT_TRUE(r.finished);
  QFile f(dir.filePath(U("info.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QString txt = QString::fromUtf8(f.readAll());
  const QChar on(0xF0FE), off(0xF06F);
  // Eight objects, two of them checked, each with its name.
  EXPECT_EQ(txt.count(on) + txt.count(off), 8 + 2);
  EXPECT_TRUE(txt.contains(QString(on) + U(" înscriere construcţii")));
  EXPECT_TRUE(txt.contains(QString(off) + U(" extindere/radiere construcţii")));
  EXPECT_TRUE(txt.contains(QString(on) + U(" repoziţionare")));
  EXPECT_TRUE(txt.contains(U("DECL ") + QString(off) + QString(on)));
  // The neighbour rows: names, the CNP one digit per cell, the sides with
  // their length and the neighbours one per line.
  EXPECT_TRUE(txt.contains(U("Pop\nIon\nproprietar\n1\n8\n0\n0\n1\n0\n1\n2\n2\n1\n1\n4\n4\n\nvecin, nord")))
      << txt.toStdString();
  EXPECT_TRUE(txt.contains(U("administrator\n") + QString(13, u'\n') + U("RO18378450")));
  EXPECT_TRUE(txt.contains(U("1 - 2 - 3\n20.00\ngard\nPop Ion\nSC Agro\nNC 1\nx")));
  EXPECT_TRUE(txt.contains(U("zid, beton\nSC Agro")));
}

// ---------------------------------------------------------------- settings file
TEST_F(InfoTexts, DescriptionsByKindInTheSettingsFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath(U("plovit.ini"));
  const TInfoSuplDM d = FullDM();
  struct Case {
    TDescType kind;
    QStringList keys;
  } cases[] = {{tdtDescAll, {U("StrPctUtl"), U("DescOperUtl"), U("DescGenPrel"), U("DescConstr"), U("DescCFveche")}},
               {tdtDescGen, {U("DescGenPrel")}},
               {tdtDescConstr, {U("DescConstr")}},
               {tdtDescCFveche, {U("DescCFveche")}},
               {tdtDescMas, {U("StrPctUtl"), U("DescOperUtl")}}};
  for (const Case& c : cases) {
    const QString section = U("Desc") + QString::number(int(c.kind));
    d.WriteToIniFile(file, section, c.kind);
    const TIniFis ini(file, true);
    QStringList keys;
    ini.ReadSection(section, keys);
    EXPECT_EQ(keys, c.keys) << int(c.kind);
  }
  {
    const TIniFis ini(file, true);
    EXPECT_EQ(ini.ReadString(U("Desc0"), U("StrPctUtl"), {}), U("2,PT1,\"PT 2, borna\","));
  }
  TInfoSuplDM r;
  r.ReadFromIniFile(file, U("Desc0"));
  EXPECT_TRUE(r.IsEqualWith(d));
  r.ReadFromIniFile(file, U("Desc1"));
  EXPECT_EQ(r.DescGenPrel, d.DescGenPrel);
  EXPECT_TRUE(r.DescOperUtl.isEmpty());
  EXPECT_EQ(r.GetCountPctUtl(), 0);
  r.ReadFromIniFile(dir.filePath(U("missing/none.ini")), U("Desc0"));  // swallowed
}

TEST_F(InfoTexts, LastContractValuesInSectionContrServ) {
  QTemporaryDir dir;
  const QString file = dir.filePath(U("plovit.ini"));
  const QString sec = QString::fromUtf16(kContrServSection);
  TInfoSuplLucr i;
  i.NrContrServ = U("C-9");
  i.DataContrServ = kDay3;  // no term: the contract is not written
  i.NrCerSolInfo = U("77");
  i.DataCerSolInfo = kDay2;
  i.WriteToIniFile(file, sec);
  {
    const TIniFis ini(file, true);
    QStringList keys;
    ini.ReadSection(sec, keys);
    EXPECT_EQ(keys, QStringList{U("DataCerSolInfo")});
    EXPECT_EQ(ini.ReadDate(sec, U("DataCerSolInfo"), 0), kDay2);
  }
  i.TermenZile = U("30 zile");
  i.SumaServRGI = U("60");
  i.WriteToIniFile(file, sec);
  const TIniFis ini(file, true);
  EXPECT_EQ(ini.ReadString(sec, U("NrContrServ"), {}), U("C-9"));
  EXPECT_EQ(ini.ReadDate(sec, U("DataContrServ"), 0), kDay3);
  EXPECT_EQ(ini.ReadString(sec, U("TermenZile"), {}), U("30 zile"));
  EXPECT_TRUE(ini.ValueExists(sec, U("CodServRGI")));
  EXPECT_EQ(ini.ReadString(sec, U("SumaServRGI"), {}), U("60"));
  i.WriteToIniFile(static_cast<TIniFis*>(nullptr), sec);
}

TEST_F(InfoTexts, DescriptionFavourites) {
  QTemporaryDir dir;
  TIniFis ini(dir.filePath(U("fav.ini")), false);
  std::vector<TInfoSuplDM> items(3, FullDM());
  items[1].DescGenPrel = U("a doua");
  items[2].DescGenPrel = U("a treia");
  SaveDescFavorites(&ini, items, tdtDescGen);
  EXPECT_EQ(ini.ReadInteger(U("DescGen favorites"), U("Count"), 0), 3);
  QStringList keys;
  ini.ReadSection(U("DescGenFav2"), keys);
  EXPECT_EQ(keys, QStringList{U("DescGenPrel")});
  TInfoSuplDM back;
  back.ReadFromIniFile(&ini, U("DescGenFav1"));
  EXPECT_EQ(back.DescGenPrel, U("a doua"));
  items.resize(1);
  SaveDescFavorites(&ini, items, tdtDescGen);
  EXPECT_FALSE(ini.SectionExists(U("DescGenFav1")));
  EXPECT_FALSE(ini.SectionExists(U("DescGenFav2")));
  SaveDescFavorites(&ini, {}, tdtDescGen);
  EXPECT_FALSE(ini.SectionExists(U("DescGen favorites")));
  EXPECT_FALSE(ini.SectionExists(U("DescGenFav0")));
  for (TDescType k : {tdtDescAll, TDescType(5)}) {
    SaveDescFavorites(&ini, items, k);
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_TRUE(sections.isEmpty());
  }
  SaveDescFavorites(&ini, items, tdtDescMas);
  EXPECT_TRUE(ini.SectionExists(U("DescMasFav0")));

  std::vector<TInfoSuplDM> favs(2, FullDM());
  favs[0].DescGenPrel = U("alta");
  TInfoSuplDM probe = FullDM();
  probe.DescConstr = U("alte construcţii");
  EXPECT_EQ(IndexOfDescFav(probe, favs, tdtDescGen), 1);
  EXPECT_EQ(IndexOfDescFav(probe, favs, tdtDescAll), -1);
  EXPECT_EQ(IndexOfDescFav(probe, favs, tdtDescMas), 0);
  probe.SetPctUtl(0, U("alt punct"));
  EXPECT_EQ(IndexOfDescFav(probe, favs, tdtDescMas), -1);
  EXPECT_EQ(IndexOfDescFav(probe, favs, TDescType(7)), -1);
  EXPECT_EQ(IndexOfDescFav(probe, {}, tdtDescGen), -1);
}

// ---------------------------------------------------------------- the study zone
class StudyZone : public imobtest::ImobilFixture {};

TImobil* ZoneProperty(const QString& nrCad, const QString& cat, const QString& notes) {
  auto* im = new TImobil;
  im->FImobilType = kImobVechi;
  im->FNrCad = nrCad;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  t->AddPoint(modeltest::Pt(U("1"), 0, 0));
  t->AddPoint(modeltest::Pt(U("2"), 0, 10));
  t->AddPoint(modeltest::Pt(U("3"), 10, 10));
  TSubParcela s = modeltest::Sub(U("1"), 50, 1, cat);
  s.SetMentiuni(notes);
  t->SubParceleList.Add(s);
  im->Parcele.Add(t);
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(13, U("Lunii"));
  im->FAddress = a;
  return im;
}

TEST_F(StudyZone, DescriptionOfTheZoneWithTwoProperties) {
  const QString L = cadastre::SepEnum, F = cadastre::SepFinEnum;
  TInfoSuplRT rt;
  EXPECT_TRUE(rt.GetDescrZonaStud(nullptr, true, true, true, true).isEmpty());
  rt.HasZonaStud = true;
  EXPECT_EQ(rt.GetDescrZonaStud(nullptr, true, true, true, true), U("Zona studiată"));
  rt.DescrZona = U("intravilan");
  rt.LstPointZS = {ZPt("1", 0, 0), ZPt("2", 0, 20), ZPt("3", 30, 20), ZPt("4", 30, 0)};
  const QString first = U("Zona studiată este situată în intravilan");
  const QString area = U(" are o suprafaţă de ") + SupToStrUnit(600) + U(" (") + SupToStr(600) + U(" mp)");
  EXPECT_EQ(rt.GetDescrZonaStud(nullptr, true, true, true, true), first + F + area);

  TImobile work;
  work.Add(ZoneProperty(U("100"), U("A"), QString()));
  work.Add(ZoneProperty(QString(), U("DR"), U("drum parţial")));
  const TImobil* a = work.GetImobil(0);
  const TImobil* b = work.GetImobil(1);
  auto descr = [&](const TImobil* im) {
    return im->GetTextDescr(L, U(" "), true, false, true, false, false, true, true, true);
  };
  const QString street = b->FAddress.GetTextStrada();
  ASSERT_FALSE(street.isEmpty());
  const QString expect = first + L + area + F + U("este formată din:") + U("\\n") + U("\\t- ") +
                         U("Imobilul ce face obiectul lucrării cu numărul cadastral 100") + L + U("situat în ") +
                         descr(a) + U(". Suprafaţa totală măsurată este de ") + SupToStr(a->GetSmasTeren()) +
                         U(" mp;\\n") + U("\\t- ") + U("Parte din ") + street + U(" situată în ") + descr(b) +
                         U(". Suprafaţa totală măsurată este de ") + SupToStr(b->GetSmasTeren()) + U(" mp.");
  EXPECT_EQ(rt.GetDescrZonaStud(&work, true, false, true, false), expect);

  // The designations of a second property by its land and notes.
  struct Case {
    const char* cat;
    const char* notes;
    bool street;
    const char* begin;
  } cases[] = {{"DR", "", true, ""},
               {"A", "PARTE din teren", false, "Parte din imobilul "},
               {"A", "departe", false, "Imobilul "},
               {"DR", "partial/2", true, "Parte din "}};
  for (const Case& c : cases) {
    TImobile w;
    w.Add(ZoneProperty(U("1"), U("A"), QString()));
    w.Add(ZoneProperty(QString(), U(c.cat), U(c.notes)));
    const QString text = rt.GetDescrZonaStud(&w, false, false, false, false);
    const QString second = text.mid(text.lastIndexOf(U("\\t- ")) + 4);
    QString begin = U(c.begin);
    if (c.street) begin += street + u' ';
    EXPECT_TRUE(second.startsWith(begin + (c.street ? U("situată în ") : U("situat în ")))) << c.notes << " | "
                                                                                             << second.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::infotest
