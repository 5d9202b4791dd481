// Defaults and checks of the options dialog on its working copy: the
// defaults of all pages equal the design values (the surveyor kept), a page's
// defaults, the table texts reset only by the save that follows; every check
// reached by a small fixture, the first failure named with its page and
// control; the attribute-name overlap test.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "AttribTable.h"
#include "DocModels.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDChecks.h"
#include "PlovitTest.h"
#include "SignPdfObj.h"
#include "SignPdfToken.h"
#include "SoftToken.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

constexpr int kVer = 24100;

// Answers the warning of check 21 with Yes and the box as asked.
struct Sink : TMsgSink {
  bool tick = false;
  int asked = 0;
  QStringList warnings;
  void ShowAtentMsg(const QString& text, bool, bool) override { warnings << text; }
  int ShowMsgCont(bool, bool, const QString&, bool, bool& checked) override {
    ++asked;
    checked = tick;
    return mrYes;
  }
  // The question of check 7 (a certificate that cannot be checked now).
  int confirm = mrNo;
  QStringList questions;
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return confirm;
  }
};

class OptVUDChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    OptVUDProgFolder = dir.path();
    ShowMsgFlags.fill(true);
    for (const char* f : {"NrPost.dwg", "NrCrt.dwg", "NrCrt.dxf", "NrSC.dwg", "blk/Nord1.dwg",
                          "Documente model cadastru/Cadastru general/Cerere de rectificare.rtf"})
      test::Touch(dir.filePath(QLatin1String(f)));
    ctx = {dir.path(), dir.filePath(QStringLiteral("blk")), FileOptVUDPath(), {}};
    SetMsgSink(&sink);
  }
  void TearDown() override { SetMsgSink(nullptr); }

  // A natural person with every required value, the rest at its defaults,
  // the model lists in existing folders with existing files.
  TOptVUDWork Valid() {
    TOptVUDWork w;
    TPersAut& p = w.Rec.PersAut;
    p.TipPers = tpaFizica, p.Nume = QStringLiteral("Pop"), p.Prenume = QStringLiteral("Ana");
    p.CnpCui = QStringLiteral("1800101221144"), p.SerAut = QStringLiteral("RO-B-F"), p.NrAut = QStringLiteral("1");
    p.CatClsIdx = 0, p.CatCls = QStringLiteral("A");
    for (int t = 0; t < kOperTypeCount; ++t) {
      w.Models[size_t(t)].Path = QStringLiteral("m") + QString::number(t);
      QDir(dir.path()).mkpath(w.Models[size_t(t)].Path);
      for (const auto& it : w.Models[size_t(t)].LstFileModel)
        test::Touch(ModelFilePath(dir.filePath(w.Models[size_t(t)].Path), it.FileName));
    }
    w.ModelsPP.Path = QStringLiteral("pp");
    QDir(dir.path()).mkpath(QStringLiteral("pp"));
    for (const auto& it : w.ModelsPP.LstFileModel) test::Touch(ModelFilePath(dir.filePath("pp"), it.FileName));
    return w;
  }

  QTemporaryDir dir;
  TOptCheckContext ctx;
  Sink sink;
};

TEST_F(OptVUDChecksTest, DefaultsOfAllPagesAreTheDesignValuesAndKeepTheSurveyor) {
  TOptVUDWork w = Valid();
  w.Rec.NoDecArea = 3, w.Rec.ChAdr = QStringLiteral(";"), w.Rec.OptUAT.WorkWithPts = true;
  w.Rec.OptCadMulti.WorkWithPts = true, w.Rec.OptNrPost.ChCsv = QStringLiteral("|");
  w.Atrib[4] = QStringLiteral("X"), w.PropsPAD[0] = 9, w.ModelsPP.LstFileModel.clear();
  w.FoaiaCol.AddSerNrAut = !w.FoaiaCol.AddSerNrAut;
  const TPersAut pers = w.Rec.PersAut;
  LoadDefaultsAll(w);

  TOptVUDWork expect;
  expect.Rec.PersAut = pers;
  expect.Rec.PersCodPostNec = false;  // the defaults command alone turns it off
  expect.AtribModified = expect.FisGenProgModified = expect.FontsPADModified = expect.PropsPADModified = true;
  expect.FontsPlnsRelModified = expect.PropsPlnsRelModified = expect.FisPdfDxfPADModified = true;
  expect.ResetTextsPAD = expect.ResetTextsPlnsRel = true;
  EXPECT_TRUE(w.Rec == expect.Rec);
  EXPECT_TRUE(w == expect);
}

TEST_F(OptVUDChecksTest, PageDefaultsTouchOnlyTheirPage) {
  TOptVUDWork w;
  w.Models[10].LstFileModel.push_back({});
  w.Models[3].Path = QStringLiteral("x/");
  w.ModelsPP.LstFileModel.clear();
  w.Rec.NoDecArea = 3;
  LoadPageDefaults(w, 9);
  EXPECT_TRUE(w.Models[10].LstFileModel.empty());  // type 10: no default models
  EXPECT_EQ(w.Models[3].Path, DefaultModelsPath(3));
  EXPECT_TRUE(w.ModelsPP.LstFileModel.empty());  // the parcel plan is page 29's
  EXPECT_EQ(w.Rec.NoDecArea, 3);
  LoadPageDefaults(w, 29);
  EXPECT_EQ(w.ModelsPP.LstFileModel.size(), 6u);
  for (int page : {-1, 1, 28}) {
    TOptVUDWork a = w;
    a.Rec.PersAut.Nume = QStringLiteral("N");
    TOptVUDWork b = a;
    LoadPageDefaults(b, page);
    EXPECT_TRUE(a == b) << page;
  }
}

// The defaults of "PAD" and "Planşă releveu" reset the table texts of the
// options file only through the save that follows (OK), and only where the
// file already holds them.
TEST_F(OptVUDChecksTest, TableTextsAreResetOnlyByTheSaveThatFollows) {
  const QString opt = FileOptVUDPath();
  {
    TIniFis ini(opt, false);
    ini.WriteStringGhili(QStringLiteral("GridTextsAnxPAD"), QStringLiteral("Text0"), QStringLiteral("Mine"));
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  TOptVUDWork w;
  LoadAllOptVUD(w, opt, false, kVer);
  LoadPageDefaults(w, 10);
  LoadPageDefaults(w, 11);
  {
    const TIniFis ini(opt, true);
    EXPECT_EQ(ini.ReadStringGhili(QStringLiteral("GridTextsAnxPAD"), QStringLiteral("Text0"), QString()),
              QStringLiteral("Mine"));
  }
  ASSERT_TRUE(SaveAllOptVUD(w, opt, false, false, true, kVer, nullptr));
  const TIniFis ini(opt, true);
  EXPECT_EQ(ini.ReadStringGhili(QStringLiteral("GridTextsAnxPAD"), QStringLiteral("Text0"), QString()),
            QStringLiteral("Scara"));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("GridTextsAnxPAD"), QStringLiteral("Text41")));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("GridTextePlnsRelev")));
}

// Each check reached by a fixture; the first failure names its page and control.
TEST_F(OptVUDChecksTest, EachCheckIsReachedAndStopsAtTheFirst) {
  ASSERT_FALSE(CheckOptions(Valid(), ctx).has_value()) << CheckOptions(Valid(), ctx)->Check.toStdString();
  struct Case {
    const char* check;
    int page;
    const char* control;
    std::function<void(TOptVUDWork&)> change;
  };
  const QString none;
  const Case cases[] = {
      {"1", 1, "EditAutNume", [](TOptVUDWork& w) { w.Rec.PersAut.Nume = QStringLiteral("  "); }},
      {"2", 1, "EditAutPrenume", [](TOptVUDWork& w) { w.Rec.PersAut.Prenume.clear(); }},
      {"3", 1, "ComboBoxAutTipActId", [](TOptVUDWork& w) { w.Rec.PersAut.IdType = 255, w.Rec.PersAut.IdSeries = "AB"; }},
      {"4", 1, "EditAutActIdSer", [](TOptVUDWork& w) { w.Rec.PersAut.IdType = 0, w.Rec.PersAut.IdNumber = "1"; }},
      {"5", 1, "EditAutActIdNr", [](TOptVUDWork& w) { w.Rec.PersAut.IdType = 2; }},
      {"6", 1, "ButtonedEditFisSemnAut", [](TOptVUDWork& w) { w.Rec.PersAut.FisSemn = "none.png"; }},
      {"8", 2, "ButtonedEditFisSemnSE",
       [](TOptVUDWork& w) { w.Rec.PersAut.PersSign.AddImage = true, w.Rec.PersAut.PersSign.ImgFile = "no.png"; }},
      {"9", 1, "EditAutCnpCui", [](TOptVUDWork& w) { w.Rec.PersAut.CnpCui = " "; }},
      {"10", 1, "EditAutCnpCui", [](TOptVUDWork& w) { w.Rec.PersAut.CnpCui = "1800101"; }},
      {"11", 1, "EditAutCnpCui",
       [](TOptVUDWork& w) { w.Rec.PersAut.TipPers = tpaJuridica, w.Rec.PersAut.CnpCui = "RO123"; }},
      {"12", 1, "EditAutSer", [](TOptVUDWork& w) { w.Rec.PersAut.SerAut.clear(); }},
      {"13", 1, "EditAutNr", [](TOptVUDWork& w) { w.Rec.PersAut.NrAut = " "; }},
      {"14", 1, "ComboBoxAutCatCls", [](TOptVUDWork& w) { w.Rec.PersAut.CatCls.clear(); }},
      {"15", 3, "EditChAdr", [](TOptVUDWork& w) { w.Rec.ChAdr.clear(); }},
      {"16", 3, "EditChEnum", [](TOptVUDWork& w) { w.Rec.ChEnum.clear(); }},
      {"17", 3, "EditChsFinEnum", [](TOptVUDWork& w) { w.Rec.ChsFinEnum.clear(); }},
      {"18", 3, "ComboBoxChMarc", [](TOptVUDWork& w) { w.Rec.ChMarc.clear(); }},
      {"19", 4, "EditChCsvNrPost", [](TOptVUDWork& w) { w.Rec.OptNrPost.ChCsv.clear(); }},
      {"20a", 4, "ButtonedEditBlkNrPost", [](TOptVUDWork& w) { w.Rec.OptNrPost.BlkNrPost = "Lipsa.dwg"; }},
      {"20b", 4, "ButtonedEditBlkNrPost", [](TOptVUDWork& w) { w.Rec.OptNrPost.BlkNrPost.clear(); }},
      {"20c", 30, "ButtonedEditBlkNrCrt", [](TOptVUDWork& w) { w.Rec.OptSectCad.OptNrCrt.BlkNrCrt = "L.dwg"; }},
      {"20d", 30, "ButtonedEditBlkNrCrt", [](TOptVUDWork& w) { w.Rec.OptSectCad.OptNrCrt.BlkNrCrt = "NrCrt.dxf"; }},
      {"20e", 10, "ButtonedEditAccScPAD", [](TOptVUDWork& w) { w.Rec.AccScPAD.clear(); }},
      {"20f", 11, "ButtonedEditAccScPlnsRel", [](TOptVUDWork& w) { w.Rec.AccScPlnsRel.clear(); }},
      {"20g", 25, "ButtonedEditFisModelAnx8", [](TOptVUDWork& w) { w.Rec.OptSectCad.OptContest.FisModelAnx8 = "x.rtf"; }},
      {"20h", 7, "ButtonedEditBlkNordPAD", [](TOptVUDWork& w) { w.BlkNord = "NrPost.dwg"; }},  // not in the blocks folder
      {"20i", 7, "ButtonedEditBlkNordPAD", [](TOptVUDWork& w) { w.BlkNord.clear(); }},
      {"20j", 19, "ButtonedEditBlkNrSC", [](TOptVUDWork& w) { w.Rec.OptSectCad.BlkNrSC = "x.dwg"; }},
      {"20k", 19, "ButtonedEditBlkNrSC", [](TOptVUDWork& w) { w.Rec.OptSectCad.BlkNrSC = " "; }},
      {"21", 8, "XStringGridAtrib", [](TOptVUDWork& w) { w.Atrib[7] = "NR_XX_A", w.Atrib[9] = "NR_42_A", w.AtribModified = true; }},
      {"22", 29, "ButtonedEditCaleModelePP", [](TOptVUDWork& w) { w.ModelsPP.Path = "nowhere"; }},
      {"23", 29, "XStringGridFisModelPP", [](TOptVUDWork& w) { w.ModelsPP.LstFileModel[2].FileName = "no.rtf"; }},
      {"24", 29, "XStringGridFisModelPP",
       [this](TOptVUDWork& w) {
         // the same name in other letter case, both files present
         auto& l = w.ModelsPP.LstFileModel;
         l[3] = l[0], l[3].FileName = l[0].FileName.toUpper();
         test::Touch(ModelFilePath(dir.filePath(QStringLiteral("pp")), l[3].FileName));
       }},
      {"25", 9, "ButtonedEditCaleModele", [](TOptVUDWork& w) { w.Models[4].Path = "nowhere"; }},
      {"25", 9, "XStringGridFisModel", [](TOptVUDWork& w) { w.Models[5].LstFileModel[1].FileName = "no.rtf"; }},
      {"26", 9, "MemoNotaSubsolCP", [](TOptVUDWork& w) { w.Rec.FootnoteGDPR += w.Atrib[kAtribCount - 1]; }},
      {"27", 9, "EditFisDocFinCP", [](TOptVUDWork& w) { w.Rec.FisDocFinCP = "  "; }},
      {"28", 15, "EditFormatNrCfCM",
       [](TOptVUDWork& w) { w.Rec.OptCadMulti.DrawInfoSupl = w.Rec.OptCadMulti.DrawNrCf = true, w.Rec.OptCadMulti.FormatNrCf = "CF"; }},
      {"29", 19, "EditFormatSectCadSC",
       [](TOptVUDWork& w) { w.Rec.OptSectCad.DrawInfoSupl = w.Rec.OptSectCad.DrawSectCad = true, w.Rec.OptSectCad.FormatSectCad = "S"; }},
  };
  for (const Case& c : cases) {
    TOptVUDWork w = Valid();
    c.change(w);
    const auto f = CheckOptions(w, ctx);
    ASSERT_TRUE(f.has_value()) << c.check;
    EXPECT_EQ(f->Check, QLatin1String(c.check)) << c.check;
    EXPECT_EQ(f->Page, c.page) << c.check;
    EXPECT_EQ(f->Control, QLatin1String(c.control)) << c.check;
    if (f->Message > 0) { EXPECT_FALSE(OptCheckFailText(*f).isEmpty()) << c.check; }
  }
  // Two faults: the first in order is reported.
  TOptVUDWork w = Valid();
  w.Rec.ChEnum.clear();
  w.Rec.PersAut.NrAut.clear();
  EXPECT_EQ(CheckOptions(w, ctx)->Check, QStringLiteral("13"));
  // A passport needs no series; a CM format without "..." passes while its box is off.
  w = Valid();
  w.Rec.PersAut.IdType = 2, w.Rec.PersAut.IdNumber = QStringLiteral("123");
  w.Rec.OptCadMulti.DrawInfoSupl = true, w.Rec.OptCadMulti.DrawNrCf = false, w.Rec.OptCadMulti.FormatNrCf = "CF";
  EXPECT_FALSE(CheckOptions(w, ctx).has_value());
  // The model messages name the full file and the operation type.
  w = Valid();
  w.Models[5].LstFileModel[1].FileName = QStringLiteral("no.rtf");
  const auto f = CheckOptions(w, ctx);
  EXPECT_EQ(f->Message, 136);
  EXPECT_EQ(f->OperType, 5);
  EXPECT_EQ(f->Row, 2);
  EXPECT_TRUE(OptCheckFailText(*f).contains(dir.filePath(QStringLiteral("m5/no.rtf"))));
}

// The files the defaults name are shipped in the program folder: the
// defaults of a fresh install pass there, with no warning.
TEST_F(OptVUDChecksTest, TheProgramFolderShipsEveryFileTheDefaultsName) {
  TOptVUDWork w = Valid();
  const TOptVUDWork fresh;
  w.Models = fresh.Models, w.ModelsPP = fresh.ModelsPP;
  const TOptCheckContext shipped{test::BinDir(), QString(), QString(), {}};
  QStringList missing;
  const auto f = CheckOptions(w, shipped, &missing);
  EXPECT_FALSE(f.has_value()) << f->Check.toStdString();
  EXPECT_EQ(missing, QStringList()) << missing.join('\n').toStdString();
  EXPECT_FALSE(CheckOptions(w, shipped).has_value());
  EXPECT_TRUE(sink.warnings.isEmpty());
  // Every default path is written with "/".
  for (const TItemModel* m : {&fresh.ModelsPP, &fresh.Models[0], &fresh.Models[13]}) {
    EXPECT_FALSE(m->Path.contains(u'\\')) << m->Path.toStdString();
    for (const auto& it : m->LstFileModel) EXPECT_FALSE(it.FileName.contains(u'\\')) << it.FileName.toStdString();
  }
  EXPECT_FALSE(fresh.Rec.OptSectCad.OptContest.FisModelAnx8.contains(u'\\'));
}

// Where the program folder lacks them, the defaults' files are one warning
// naming them all, and the options are saved; a missing file the user chose
// stays a failed check. A default stored with "\\" (older files) is the same
// default.
TEST_F(OptVUDChecksTest, MissingShippedDefaultsAreOneWarning) {
  QTemporaryDir empty;
  TOptVUDWork w = Valid();
  const TOptVUDWork fresh;
  w.Models = fresh.Models, w.ModelsPP = fresh.ModelsPP;
  w.Models[0].LstFileModel[0].FileName.replace(u'/', u'\\');
  w.Rec.OptSectCad.OptContest.FisModelAnx8.replace(u'/', u'\\');
  const TOptCheckContext bare{empty.path(), QString(), QString(), {}};
  EXPECT_FALSE(CheckOptions(w, bare).has_value());
  ASSERT_EQ(sink.warnings.size(), 1);
  const QString text = sink.warnings[0];
  QStringList missing;
  CheckOptions(w, bare, &missing);
  QStringList want;
  for (const char* name : {"NrPost.dwg", "NrCrt.dwg", kModelsFolderName, "Nord1.dwg", "NrSC.dwg"})
    want << QDir(empty.path()).filePath(QLatin1String(name));
  EXPECT_EQ(missing, want);  // the models folder once, not each model in it
  for (const QString& m : want) EXPECT_TRUE(text.contains(m)) << text.toStdString();
  // With the models folder there, the missing ones inside it are named.
  QDir(empty.path()).mkpath(QStringLiteral("Documente model cadastru/Plan parcelar"));
  missing.clear();
  EXPECT_FALSE(CheckOptions(w, bare, &missing).has_value());
  EXPECT_TRUE(missing.contains(QDir(empty.path()).filePath("Documente model cadastru/0 - Coperta.rtf")));
  EXPECT_TRUE(missing.contains(QDir(empty.path()).filePath("Documente model cadastru/Cadastru general")));
  EXPECT_TRUE(missing.contains(QDir(empty.path()).filePath("Documente model cadastru/Plan parcelar/2 - Memoriu tehnic.rtf")));
  EXPECT_EQ(missing.removeDuplicates(), 0);

  // The user's own choices, missing: the check fails as before, no warning.
  sink.warnings.clear();
  w.Rec.OptNrPost.BlkNrPost = QStringLiteral("Al meu.dwg");
  const auto f = CheckOptions(w, bare);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->Check, QStringLiteral("20a"));
  EXPECT_TRUE(sink.warnings.isEmpty());
  w = Valid();
  w.Models[2].LstFileModel.push_back(w.Models[2].LstFileModel[0]);
  w.Models[2].LstFileModel.back().FileName = QStringLiteral("Model propriu.rtf");
  EXPECT_EQ(CheckOptions(w, ctx)->Check, QStringLiteral("25"));
}

// The shipped models are RTF templates holding the attribute names of their
// kind: the names of the attribute table (an item of a list as its first).
TEST(OptVUDShippedModels, TemplatesHoldAttributeNamesOfTheTable) {
  QStringList names;
  for (const auto& a : DefaultLstTipAtrib()) names << QString(a.id).replace(QStringLiteral("XX"), QStringLiteral("1"));
  for (const auto& c : ContestAtribs()) names << c.Name;
  const QString root = QDir(test::BinDir()).filePath(QLatin1String(kModelsFolderName));
  int files = 0;
  QDirIterator it(root, {"*.rtf"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    ++files;
    EXPECT_TRUE(text.startsWith("{\\rtf1")) << f.fileName().toStdString();
    EXPECT_EQ(text.count(u'{'), text.count(u'}')) << f.fileName().toStdString();
    // "Description: NAME\par" lines; every name is one of the table.
    int found = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
      const int colon = int(line.lastIndexOf(QStringLiteral(": ")));
      if (colon < 0 || !line.endsWith(QStringLiteral("\\par"))) continue;
      const QString name = line.mid(colon + 2).chopped(4);
      EXPECT_TRUE(names.contains(name)) << name.toStdString() << " in " << f.fileName().toStdString();
      ++found;
    }
    EXPECT_GT(found, 3) << f.fileName().toStdString();
  }
  EXPECT_GE(files, 40);
}

// The shipped blocks are drawings the CAD inserts: the simulated CAD, in
// batch mode, inserts each from the program folder as a block of its name
// (the number blocks with their one attribute).
TEST(OptVUDShippedModels, BlocksAreInsertedByTheCad) {
  QTemporaryDir dir;
  const QString script = dir.filePath("ins.lsp"), dump = dir.filePath("dump.txt");
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QStringList blocks{"NrPost", "NrCrt", "NrSC", "Nord1"};
  for (const QString& b : blocks)
    f.write(QStringLiteral("(command \"-INSERT\" \"%1\" \"0,0\" 1 1 0)\n")
                .arg(QDir(test::BinDir()).filePath(b + ".dwg"))
                .toUtf8());
  f.close();
  const auto r = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dump", dump, script});
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile d(dump);
  ASSERT_TRUE(d.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(d.readAll());
  for (const QString& b : blocks) EXPECT_TRUE(text.contains(" INSERT 8=\"0\" 2=\"" + b + "\"")) << b.toStdString();
  for (const char* tag : {"NR_POST", "NR_CRT", "NR_SC"})
    EXPECT_TRUE(text.contains(QStringLiteral("ATTRIB 8=\"0\"")) && text.contains(QLatin1String(tag))) << tag;
}

// Check 21 asks its warning; silenced (box ticked), the flag is written false
// at once and the next check passes.
TEST_F(OptVUDChecksTest, OverlappingAttributeWarningCanBeSilenced) {
  TOptVUDWork w = Valid();
  w.Atrib[7] = QStringLiteral("NR_XX_A"), w.Atrib[9] = QStringLiteral("NR_42_A"), w.AtribModified = true;
  sink.tick = true;
  const auto f = CheckOptions(w, ctx);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->Row, 8);
  EXPECT_EQ(f->Row2, 10);
  EXPECT_EQ(sink.asked, 1);
  EXPECT_FALSE(ShowMsgFlags[3]);
  const TIniFis ini(FileOptVUDPath(), true);
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtribCom"), true));
  EXPECT_FALSE(CheckOptions(w, ctx).has_value());
}

TEST(OptVUDAttrib, OverlapRules) {
  int a = 0, b = 0;
  EXPECT_FALSE(FindOverlappingAttrib(DefaultAtribNames(), a, b)) << a << " " << b;
  struct Case {
    const char *x, *y;
    bool overlap;
  };
  const Case cases[] = {{"NR_XX_A", "NR_99_A", true},   {"NR_XX_A", "NR_1_A", true},
                        {"NR_XX_A", "NR_100_A", false}, {"NUME_AUT", "PRENUM_AUT", false},
                        {"ADRESA", "ADRESA_IMOB", true}, {"  ", "X", false}};
  for (const Case& c : cases) {
    std::array<QString, kAtribCount> names;
    for (int i = 0; i < kAtribCount; ++i) names[size_t(i)] = QStringLiteral("Q%1Z").arg(i, 3, 10, QLatin1Char('0'));
    names[10] = QLatin1String(c.x);
    names[20] = QLatin1String(c.y);
    EXPECT_EQ(FindOverlappingAttrib(names, a, b), c.overlap) << c.x << " " << c.y;
    if (c.overlap) { EXPECT_EQ(std::make_pair(a, b), std::make_pair(11, 21)); }
  }
}

// Check 7 asks the chosen certificate what signing asks: another person's
// (the surveyor's words in its organisation, or a longer name) and an
// expired one are refused with the signing messages on the signature page,
// nothing saved; the surveyor's own passes. With the device not connected
// the surveyor is asked, and the answer decides.
TEST_F(OptVUDChecksTest, TheSigningCertificateIsCheckedAsSigningChecksIt) {
  PLOVIT_REQUIRE_SOFT_TOKEN();
  test::TSoftToken token;
  ASSERT_TRUE(token.Init(dir.filePath("hsm")));
  ASSERT_TRUE(token.MakeToken());
  using Fields = test::TSoftToken::TCertFields;
  Fields firm, longer, old, own;
  firm.subject = QStringList{"CN", "Ionescu Maria", "O", "SC Pop Ana SRL"};
  longer.subject = QStringList{"CN", "Popa Anamaria"};
  old.subject = QStringList{"CN", "Ana Pop", "O", "Vechi"};
  old.fromDays = -400, old.toDays = -1;
  own.subject = QStringList{"CN", "POP ANA"};
  ASSERT_TRUE(token.AddCertOf("firm", "01", firm));
  ASSERT_TRUE(token.AddCertOf("longer", "02", longer));
  ASSERT_TRUE(token.AddCertOf("old", "03", old));
  ASSERT_TRUE(token.AddCertOf("own", "04", own));
  documents::SignTokenSetModule({});
  QStringList names;
  documents::FillCertNames(&names);
  ASSERT_EQ(names.size(), 4) << names.join('|').toStdString();
  const struct {
    const char* name;
    int message;
    const char* said;
  } cases[] = {{"Ionescu Maria (Token Test)", 3044, "Ionescu Maria"},
               {"Popa Anamaria (Token Test)", 3044, "Popa Anamaria"},
               {"Ana Pop (Token Test)", 0, "a expirat"},
               {"POP ANA (Token Test)", -2, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOptVUDWork w = Valid();
    documents::TPersSignInfo& s = w.Rec.PersAut.PersSign;
    s.TypeOperSign = documents::tosTokenUSB;
    s.CertName = QString::fromUtf8(c.name);
    int no = -1;
    QString text;
    s.CertTextTKN = QString::fromUtf8(documents::ReadCertTextToken(s.CertName, 1, no, text));
    ASSERT_FALSE(s.CertTextTKN.isEmpty());
    const auto f = CheckOptions(w, ctx);
    if (c.message == -2) {
      EXPECT_FALSE(f) << (f ? f->Check.toStdString() : std::string());
      continue;
    }
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Check, QStringLiteral("7"));
    EXPECT_EQ(f->Message, c.message);
    EXPECT_EQ(f->Page, 2);
    EXPECT_EQ(f->Control, QStringLiteral("ComboBoxCertSE"));
    EXPECT_TRUE(OptCheckFailText(*f).contains(QString::fromUtf8(c.said))) << OptCheckFailText(*f).toStdString();
  }
  EXPECT_TRUE(sink.questions.isEmpty());
  // The device pulled out: the surveyor's own certificate cannot be checked;
  // asked, No keeps the dialog open on the page, Yes saves.
  TOptVUDWork w = Valid();
  documents::TPersSignInfo& s = w.Rec.PersAut.PersSign;
  s.TypeOperSign = documents::tosTokenUSB;
  s.CertName = QStringLiteral("POP ANA (Token Test)");
  int no = -1;
  QString text;
  s.CertTextTKN = QString::fromUtf8(documents::ReadCertTextToken(s.CertName, 1, no, text));
  QDir(token.dir + "/tokens").removeRecursively();
  QDir().mkpath(token.dir + "/tokens");
  sink.confirm = mrNo;
  auto f = CheckOptions(w, ctx);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Check, QStringLiteral("7"));
  EXPECT_EQ(f->Message, -1);
  EXPECT_TRUE(OptCheckFailText(*f).isEmpty());
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("nu este conectat"))) << sink.questions[0].toStdString();
  sink.confirm = mrYes;
  EXPECT_FALSE(CheckOptions(w, ctx));
  // Without the device, another person's saved text is refused all the same.
  s.CertName = QStringLiteral("Popa Anamaria (Token Test)");
  s.CertTextTKN = QStringLiteral("CN=Popa Anamaria; CN=Popa Anamaria; 01.01.2020 - 01.01.2099; Token: Token Test");
  f = CheckOptions(w, ctx);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Message, 3044);
  documents::SignTokenClose();
}

// The PFX road of check 7: the text read from the file with its password.
TEST_F(OptVUDChecksTest, ThePfxCertificateIsCheckedByItsText) {
  PLOVIT_REQUIRE_TOOL("openssl");
  const QString d = dir.path();
  const struct {
    const char* subject;
    int message;
  } cases[] = {{"/CN=Popa Anamaria", 3044}, {"/CN=Ionescu Maria/O=Pop Ana", 3044}, {"/CN=Pop Ana", -2}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    const QString k = d + QStringLiteral("/k%1.pem").arg(n), crt = d + QStringLiteral("/c%1.pem").arg(n),
                  pfx = d + QStringLiteral("/s%1.pfx").arg(n);
    ++n;
    ASSERT_EQ(test::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-utf8", "-subj",
                                    QString::fromUtf8(c.subject), "-keyout", k, "-out", crt})
                  .exitCode,
              0);
    ASSERT_EQ(test::Run("openssl", {"pkcs12", "-export", "-inkey", k, "-in", crt, "-out", pfx, "-passout", "pass:p"})
                  .exitCode,
              0);
    TOptVUDWork w = Valid();
    documents::TPersSignInfo& s = w.Rec.PersAut.PersSign;
    s.TypeOperSign = documents::tosFilePFX;
    s.FilePFX = pfx;
    int no = -1;
    QString text;
    s.CertTextPFX = QString::fromUtf8(documents::ReadCertTextPfx(pfx, "p", no, text));
    ASSERT_FALSE(s.CertTextPFX.isEmpty()) << text.toStdString();
    const auto f = CheckOptions(w, ctx);
    if (c.message == -2) {
      EXPECT_FALSE(f);
      continue;
    }
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Message, c.message);
    EXPECT_EQ(f->Control, QStringLiteral("ButtonedEditFisPFX"));
  }
}
}  // namespace
