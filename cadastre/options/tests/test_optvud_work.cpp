// The options dialog's working copy against real files: every key the full
// save writes comes back through the full load and the record's reader; old
// and new layouts loaded and saved differ (by python3 configparser) only
// where the rules say; grids are written only when changed; favourites are
// merged and copied; the version warning; failed saves leave the old file.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "MyIniFis.h"
#include "OptVUDWork.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

constexpr int kVer = 24100;

QByteArray Hash(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                     : QByteArray();
}

// A working copy whose every value differs from the design values.
TOptVUDWork Changed() {
  TOptVUDWork w;
  TGenValueOptVUD& r = w.Rec;
  r.PersAut.Nume = QStringLiteral("Popescu");
  r.PersAut.Prenume = QStringLiteral("Ion");
  r.NoDecArea = 2, r.NoDecConstr = 3, r.NoDecUI = 0, r.ImpFixCoo = false;
  r.DminPct = 2.5, r.ProcMaxRedSup = 7, r.ProcMaxMajSup = 3.5, r.ProcIntvSup = 40;
  r.FontHbDr = QStringLiteral("VERDANA;VERDANA.TTF"), r.HtxtHbDr = 2.5, r.WtxtHbDr = 0.8;
  r.ChAdr = QStringLiteral(" ; "), r.ChEnum = QStringLiteral(" / "), r.ChsFinEnum = QStringLiteral(" şi ");
  r.ChPrenume = QStringLiteral("-"), r.ChMarc = QStringLiteral("*");
  r.NumePersTFT = 1, r.NumeStrTFT = 0;
  r.LockLayCarPAD = false, r.CulBkgDraw = 0xFFFFFF;
  r.MutaMouse = false, r.AccGridTab = true, r.AddAdrTarPar = false, r.AddCategFolCP = true;
  r.AddCategFolSC = false, r.AddAdrExtrav = false, r.AddAdrIntrav = false, r.AutoCodPost = false;
  r.PersCodPostNec = false, r.OpenDirSaved = false, r.VerDateExporXml = false, r.FiltruAutCGxml = false;
  r.FiltruNrActCGxml = false, r.SpMemHist = 512, r.ConfirmScriePestePP = true, r.SaveFileBakCP = false;
  r.ComplSaveCP = false, r.ConfirmScriePesteCP = true, r.SaveFisGenProgCP = false, r.OpenPdfDocFinCP = false;
  r.SignPADCP = false, r.SignDocFinCP = false;
  r.FootnoteGDPR = QStringLiteral("\tLine one\r\n\tLine two");
  r.FisDocFinCP = QStringLiteral("Doc (TOT_NUME_FIS)");
  r.AccScPAD = QStringLiteral("100,200"), r.AccScPlnsRel = QStringLiteral("25,50");
  r.OptNrPost.ChCsv = QStringLiteral("|");
  r.OptCadMulti.WorkWithPts = true;
  r.OptSectCad.WorkWithPts = true;
  r.OptUAT.WorkWithPts = true;
  r.OptDrawGE = TOptDrawGE();
  r.OptDrawGE.Init();
  w.FoaiaCol.AddSerNrAut = !w.FoaiaCol.AddSerNrAut;
  w.BlkNord = QStringLiteral("Nord2.dwg"), w.ScBlkNord = 0.5;
  w.Atrib[0] = QStringLiteral("NUME_NOU"), w.AtribModified = true;
  w.PrintPdf = {QStringLiteral("Drv"), QStringLiteral("A4x"), QStringLiteral("A3x"), QStringLiteral("x.ctb")};
  w.FisGenProg[3].Save = QStringLiteral("Da"), w.FisGenProgModified = true;
  w.Models[6].Path = QStringLiteral("Modele/");
  w.Models[6].LstFileModel.resize(2);
  w.Models[10].LstFileModel = {TItemFileModel{QString(), QStringLiteral("a.rtf"), QStringLiteral("X"),
                                              QStringLiteral("F"), QStringLiteral("Nu")}};
  w.ModelsPP.LstFileModel.clear();
  w.VAlignPAD = 1;
  w.FontsPAD[1] = QStringLiteral("ARIAL;ARIAL.TTF"), w.FontsPADModified = true;
  w.PropsPAD[5] = 3.25, w.PropsPADModified = true;
  w.FontsPlnsRel[0] = QStringLiteral("ARIAL;ARIAL.TTF"), w.FontsPlnsRelModified = true;
  w.PropsPlnsRel[7] = 61.5, w.PropsPlnsRelModified = true;
  w.TextePAD[2].TitluLin2 = QStringLiteral("alt titlu");
  w.FisPdfDxfPAD[1].Dir = QStringLiteral("PDF"), w.FisPdfDxfPADModified = true;
  w.ProcMinDes = 80, w.FactMinText = 0.7, w.MentWtxt = 1.1, w.AlTxtColMent = 0, w.AlTxtDataV = 2;
  w.EvitDrawCar = true, w.DrawChenar = false, w.DrawNord = false, w.SplitOrizSemn = false;
  w.MergeMent = false, w.AvoidSacteZero = true, w.AddSerNrAutor = false, w.AddPfa = false, w.CentrLot = false;
  w.SpLib_TabSup = 2, w.PozSp_TabSup = 3, w.UseFiltrExpDxf = false;
  w.FactMinTextPlnsRel = 0.6, w.AutWtxtPlnsRel = 1.2, w.DrawChenPlnsRel = true;
  w.AddSerNrAutPlnsRelev = false, w.AddPfaPlnsRelev = false;
  w.NrAnexaPlnsRelev = QStringLiteral("19"), w.TitluLinPlnsRelev = QStringLiteral("RELEVEU");
  return w;
}

void ClearModified(TOptVUDWork& w) {
  w.AtribModified = w.FisGenProgModified = w.FontsPADModified = w.PropsPADModified = false;
  w.FontsPlnsRelModified = w.PropsPlnsRelModified = w.FisPdfDxfPADModified = false;
}

QJsonObject IniDiff(const QString& before, const QString& after) {
  const auto r = test::Run(QStringLiteral("python3"),
                           {test::TestDataDir() + QStringLiteral("/ini_diff.py"),
                            before, after});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out).object();
}

class OptVUDWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    OptVUDProgFolder = dir.path();
    OptVUDOldLayout = false;
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

// Every key the full save writes is read back by the full load, and the
// record's own reader reads the saved file equal to the dialog's result
// (the final-file name trimmed there).
TEST_F(OptVUDWorkTest, EveryKeySavedIsReadBackByTheLoadAndByTheRecordReader) {
  TOptVUDWork w = Changed();
  w.Rec.FisDocFinCP = QStringLiteral("  Doc (TOT_NUME_FIS) ");
  QString why;
  ASSERT_TRUE(SaveAllOptVUD(w, FileOptVUDPath(), true, false, true, kVer, &why)) << why.toStdString();

  TOptVUDWork back;
  const TOptVUDLoadInfo info = LoadAllOptVUD(back, FileOptVUDPath(), false, kVer);
  EXPECT_EQ(info.Version, kVer);
  EXPECT_FALSE(info.OldVersion);
  TOptVUDWork expect = w;
  ClearModified(expect);
  // A settings value keeps no outer blanks: the final-file name typed with
  // them comes back trimmed (the defaults have none).
  expect.Rec.FisDocFinCP = expect.Rec.FisDocFinCP.trimmed();
  EXPECT_TRUE(back.Rec.PersAut == expect.Rec.PersAut);
  EXPECT_TRUE(back.Rec.LstLayDrawCP == expect.Rec.LstLayDrawCP);
  EXPECT_TRUE(back.Rec.OptNrPost == expect.Rec.OptNrPost);
  EXPECT_TRUE(back.Rec.OptDrawGE == expect.Rec.OptDrawGE);
  EXPECT_TRUE(back.Rec.OptRegLucr == expect.Rec.OptRegLucr);
  EXPECT_TRUE(back.Rec.OptDocCadCP == expect.Rec.OptDocCadCP);
  EXPECT_TRUE(back.Rec.OptCadMulti == expect.Rec.OptCadMulti);
  EXPECT_TRUE(back.Rec.OptSectCad == expect.Rec.OptSectCad);
  EXPECT_TRUE(back.Rec.OptUAT == expect.Rec.OptUAT);
  EXPECT_TRUE(back.Rec.DocsSign == expect.Rec.DocsSign);
  EXPECT_TRUE(back.Rec == expect.Rec);
  EXPECT_EQ(back.Rec.FootnoteGDPR, w.Rec.FootnoteGDPR);  // real control characters again
  EXPECT_TRUE(back == expect);

  TGenValueOptVUD read;
  read.ReadFromIniFile(FileOptVUDPath());
  TGenValueOptVUD result = OptVUDResult(back);
  EXPECT_EQ(result.FisDocFinCP, QStringLiteral("Doc (TOT_NUME_FIS)"));
  read.FisDocFinCP = read.FisDocFinCP.trimmed();
  EXPECT_TRUE(read == result);
  // The file holds the footnote escaped.
  const TIniFis ini(FileOptVUDPath(), true);
  EXPECT_EQ(ini.ReadString(QStringLiteral("VUD options"), QStringLiteral("FootnoteGDPR2"), QString()),
            QStringLiteral("\\tLine one\\r\\n\\tLine two"));
}

// Keys marked "current" keep the value the dialog shows when missing; the
// others take their read defaults; a missing "PersCodPostNec" reads as on.
TEST_F(OptVUDWorkTest, MissingKeysKeepTheCurrentValueOrTakeTheirDefault) {
  TOptVUDWork w = Changed();
  const QString empty = Path(QStringLiteral("empty.GDCcfg"));
  { QFile f(empty); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("[VUD options]\r\nVersion=24100\r\n"); }
  LoadAllOptVUD(w, empty, false, kVer);
  EXPECT_FALSE(w.Rec.MutaMouse);          // current
  EXPECT_EQ(w.Rec.SpMemHist, 512);        // current
  EXPECT_EQ(w.Rec.NoDecArea, 2);          // current
  EXPECT_DOUBLE_EQ(w.Rec.DminPct, 1);     // fixed default
  EXPECT_EQ(w.Rec.ChAdr, QStringLiteral(" "));
  EXPECT_TRUE(w.Rec.PersCodPostNec);      // the reader's default, not the box's state
  EXPECT_EQ(w.BlkNord, QStringLiteral("Nord1.dwg"));
  EXPECT_EQ(w.VAlignPAD, 3);
  EXPECT_EQ(w.Atrib[0], DefaultAtribNames()[0]);
}

// Loading an old-layout file and accepting: the Google Earth and sector keys
// move into their own sections with their values; the version is rewritten;
// no other value already in the file changes. Saving again changes nothing.
TEST_F(OptVUDWorkTest, OldAndNewLayoutsLoadedAndSavedDifferOnlyWhereTheRulesSay) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString f = FileOptVUDPath();
  {
    TIniFis ini(f, false);
    const QString vud = QStringLiteral("VUD options");
    ini.WriteInteger(vud, QStringLiteral("Version"), kVer - 5);
    ini.WriteInteger(vud, QStringLiteral("NoZecArea"), 2);
    ini.WriteBool(vud, QStringLiteral("MutaMouse"), false);
    ini.WriteString(vud, QStringLiteral("BlkNord"), QStringLiteral("Nord3.dwg"));
    TOptDrawGE ge;
    ge.Init();
    ge.WriteToIniFile(ini, vud);
    TOptSectCad sc;
    sc.Init();
    sc.WorkWithPts = true;
    sc.WriteToIniFile(&ini, vud, QStringLiteral("VUD EC options"), QStringLiteral("VUD NCRT options"),
                      QStringLiteral("CfgTabNCA"), QStringLiteral("VUD TP options"), QStringLiteral("VUD TI options"));
    ini.WriteString(QStringLiteral("GridAttrTextTypes"), QStringLiteral("Atrib0"), QStringLiteral("MY_NAME"));
    ini.WriteString(QStringLiteral("GridAttrTextTypes"), QStringLiteral("Atrib1"), QStringLiteral(" "));
    ASSERT_TRUE(ini.UpdateFile());
    ini.SetOnlyRead(true);
  }
  const QString before = Path(QStringLiteral("before.ini"));
  ASSERT_TRUE(QFile::copy(f, before));

  TOptVUDWork w;
  const auto info = LoadAllOptVUD(w, f, false, kVer);
  EXPECT_TRUE(OptVUDOldLayout);
  EXPECT_TRUE(info.OldVersion);
  EXPECT_TRUE(w.Rec.OptSectCad.WorkWithPts);
  EXPECT_EQ(w.Atrib[0], QStringLiteral("MY_NAME"));
  ASSERT_TRUE(SaveAllOptVUD(w, f, false, false, true, kVer, nullptr));

  const QJsonObject d = IniDiff(before, f);
  for (const auto& c : d["changed"].toArray()) {
    const auto a = c.toArray();
    EXPECT_TRUE(a[0].toString() == "VUD options" && a[1].toString() == "Version")
        << "changed: " << a[0].toString().toStdString() << "/" << a[1].toString().toStdString();
  }
  // Every key removed left "VUD options" for the sector or Google Earth
  // section, with its value.
  QHash<QString, QString> added;
  for (const auto& c : d["added"].toArray()) {
    const auto a = c.toArray();
    added.insert(a[0].toString() + "/" + a[1].toString(), a[2].toString());
  }
  const auto removed = d["removed"].toArray();
  EXPECT_GT(removed.size(), 10);
  for (const auto& c : removed) {
    const auto a = c.toArray();
    EXPECT_EQ(a[0].toString(), "VUD options");
    const QString key = a[1].toString();
    const bool moved = added.value("VUD GE options/" + key, "\x01") == a[2].toString() ||
                       added.value("VUD SC options/" + key, "\x01") == a[2].toString();
    EXPECT_TRUE(moved) << key.toStdString();
  }

  // The new layout read and saved again: nothing changes.
  const QString again = Path(QStringLiteral("again.ini"));
  ASSERT_TRUE(QFile::copy(f, again));
  TOptVUDWork w2;
  LoadAllOptVUD(w2, f, false, kVer);
  EXPECT_FALSE(OptVUDOldLayout);
  ASSERT_TRUE(SaveAllOptVUD(w2, f, false, false, true, kVer, nullptr));
  const QJsonObject d2 = IniDiff(again, f);
  EXPECT_TRUE(d2["changed"].toArray().isEmpty()) << QJsonDocument(d2).toJson().toStdString();
  EXPECT_TRUE(d2["removed"].toArray().isEmpty());
  EXPECT_TRUE(d2["added"].toArray().isEmpty());
}

// Grids are written only when modified or on a full save; the model sections
// always.
TEST_F(OptVUDWorkTest, GridsAreWrittenOnlyWhenModifiedOrOnAFullSave) {
  const QString f = FileOptVUDPath();
  TOptVUDWork w;
  ASSERT_TRUE(SaveAllOptVUD(w, f, false, false, true, kVer, nullptr));
  {
    const TIniFis ini(f, true);
    for (const char* s : {"GridAttrTextTypes", "GridFilesGenProg", "GridFontsPAD", "GridPropAnexaPAD",
                          "GridFontsPlnsRel", "GridPropsPlnsRelev", "GridFilePdfDxfPAD"})
      EXPECT_FALSE(ini.SectionExists(QLatin1String(s))) << s;
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridPropsPrintPdf")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridFilesDocsModels13")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridFilesModelsDocsPP")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("OperAnxTitle")));
  }
  w.PropsPADModified = true;
  ASSERT_TRUE(SaveAllOptVUD(w, f, false, false, true, kVer, nullptr));
  {
    const TIniFis ini(f, true);
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridPropAnexaPAD")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("GridFontsPAD")));
  }
  ASSERT_TRUE(SaveAllOptVUD(w, f, true, false, true, kVer, nullptr));
  const TIniFis ini(f, true);
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridAttrTextTypes")));
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridFilePdfDxfPAD")));
}

// Warning 594 by version: current and current - 1 pass; older, or a file
// without a version, warns; a missing file never does.
TEST_F(OptVUDWorkTest, VersionWarningByTheFilesVersion) {
  struct Case {
    const char* text;
    bool warn;
  };
  const Case cases[] = {{"[VUD options]\r\nVersion=24100\r\n", false},
                        {"[VUD options]\r\nVersion=24099\r\n", false},
                        {"[VUD options]\r\nVersion=24098\r\n", true},
                        {"[VUD options]\r\nNoZecArea=1\r\n", true}};
  for (const Case& c : cases) {
    const QString p = Path(QStringLiteral("v.GDCcfg"));
    QFile::remove(p);
    { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write(c.text); }
    TOptVUDWork w;
    EXPECT_EQ(LoadAllOptVUD(w, p, false, kVer).OldVersion, c.warn) << c.text;
  }
  TOptVUDWork w;
  EXPECT_FALSE(LoadAllOptVUD(w, Path(QStringLiteral("none.GDCcfg")), false, kVer).OldVersion);
}

// Favourites: loading a configuration whose items are all in the options
// file leaves every list empty; new items give the union; saving a
// configuration with favourites copies the unchanged lists from the options file.
TEST_F(OptVUDWorkTest, FavouritesAreMergedAndCopied) {
  const QString opt = FileOptVUDPath();
  {
    QFile f(opt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Loc favorites]\r\nCount=1\r\n[LocFav0]\r\nName=Cluj\r\n"
            "[MentTeren favorites]\r\nCount=1\r\nMent0=ipoteca\r\n"
            "[Persons favorites]\r\nCount=1\r\n[PersonFav0]\r\nNume=Ana\r\n");
  }
  const QString same = Path(QStringLiteral("same.GDCcfg"));
  ASSERT_TRUE(QFile::copy(opt, same));
  TOptVUDWork w;
  LoadAllOptVUD(w, same, true, kVer);
  for (const TFavList& l : w.Fav) EXPECT_TRUE(l.IsEmpty());

  const QString more = Path(QStringLiteral("more.GDCcfg"));
  {
    QFile f(more);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Loc favorites]\r\nCount=2\r\n[LocFav0]\r\nName=Cluj\r\n[LocFav1]\r\nName=Arad\r\n"
            "[MentTeren favorites]\r\nCount=2\r\nMent0=ipoteca\r\nMent1=servitute\r\n");
  }
  ASSERT_TRUE(OptFileHasFavorites(more));
  LoadAllOptVUD(w, more, true, kVer);
  ASSERT_EQ(w.Fav[1].Sections.size(), 2);
  EXPECT_EQ(w.Fav[1].Sections[1].Keys.value(0).second, QStringLiteral("Arad"));
  ASSERT_EQ(w.Fav[9].Sections.size(), 1);
  EXPECT_EQ(w.Fav[9].Sections[0].Keys.size(), 2);
  EXPECT_TRUE(w.Fav[2].IsEmpty());  // persons: nothing new

  // OK writes the changed lists whole; the others stay.
  ASSERT_TRUE(SaveAllOptVUD(w, opt, false, false, true, kVer, nullptr));
  {
    const TIniFis ini(opt, true);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Loc favorites"), QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(ini.ReadString(QStringLiteral("LocFav1"), QStringLiteral("Name"), QString()), QStringLiteral("Arad"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MentTeren favorites"), QStringLiteral("Ment1"), QString()),
              QStringLiteral("servitute"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PersonFav0"), QStringLiteral("Nume"), QString()), QStringLiteral("Ana"));
  }
  // A configuration saved with favourites and nothing changed copies them all.
  TOptVUDWork clean;
  const QString cfg = Path(QStringLiteral("out.GDCcfg"));
  ASSERT_TRUE(SaveOptVUDConfig(clean, cfg, true, kVer, nullptr));
  const TIniFis ini(cfg, true);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Loc favorites"), QStringLiteral("Count"), 0), 2);
  EXPECT_EQ(ini.ReadString(QStringLiteral("LocFav1"), QStringLiteral("Name"), QString()), QStringLiteral("Arad"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("PersonFav0"), QStringLiteral("Nume"), QString()), QStringLiteral("Ana"));
  // Without: none.
  ASSERT_TRUE(SaveOptVUDConfig(clean, cfg, false, kVer, nullptr));
  EXPECT_FALSE(OptFileHasFavorites(cfg));
}

// A save that cannot be written says so, and the old file stays byte for
// byte; a configuration is never saved onto the options file, whatever the
// spelling of its path; a configuration is built fresh (no stale section).
TEST_F(OptVUDWorkTest, FailedSavesLeaveTheOldFileAndConfigurationsAreBuiltFresh) {
  const QString opt = FileOptVUDPath();
  TOptVUDWork w;
  ASSERT_TRUE(SaveAllOptVUD(w, opt, false, false, true, kVer, nullptr));
  const QByteArray h = Hash(opt);
  QFile::setPermissions(opt, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  w.Rec.NoDecArea = 3;
  QString why;
  EXPECT_FALSE(SaveAllOptVUD(w, opt, false, false, true, kVer, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(Hash(opt), h);
  QFile::setPermissions(opt, QFile::ReadOwner | QFile::WriteOwner);

  why.clear();
  EXPECT_FALSE(SaveOptVUDConfig(w, dir.path() + QStringLiteral("/./sub/../VUD.ini"), false, kVer, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(Hash(opt), h);

  const QString cfg = Path(QStringLiteral("c.GDCcfg"));
  { QFile f(cfg); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("[Stale]\r\nKey=1\r\n"); }
  ASSERT_TRUE(SaveOptVUDConfig(w, cfg, false, kVer, nullptr));
  const TIniFis ini(cfg, true);
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Stale")));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("VUD options"), QStringLiteral("NoZecArea"), 0), 3);
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("GridAttrTextTypes")));  // full save
}

// The reset of the silenced messages writes the 22 flags true.
TEST_F(OptVUDWorkTest, ResetHiddenMessagesWritesTheTwentyTwoFlags) {
  const QString opt = FileOptVUDPath();
  ASSERT_TRUE(WriteShowMsgFlag(opt, QStringLiteral("ShowMsgAtribCom"), false));
  ShowMsgFlags[3] = false;
  ResetHiddenMessages(opt);
  EXPECT_TRUE(ShowMsgFlags[3]);
  const TIniFis ini(opt, true);
  QStringList keys;
  ini.ReadSection(QStringLiteral("ShowMsg"), keys);
  EXPECT_EQ(keys.size(), kShowMsgCount);
  for (const char* k : ShowMsgKeys()) EXPECT_TRUE(ini.ReadBool(QStringLiteral("ShowMsg"), QLatin1String(k), false)) << k;
}

// A table over every key the full save writes with a value other than the
// default's: without that key, the full load or the record's reader gives
// something else, so each written key is read by one of them.
TEST_F(OptVUDWorkTest, EveryKeyTheSaveWritesIsReadByTheLoadOrTheReader) {
  const QString full = Path(QStringLiteral("full.ini")), def = Path(QStringLiteral("def.ini"));
  ASSERT_TRUE(SaveAllOptVUD(Changed(), full, true, false, true, kVer, nullptr));
  OptVUDOldLayout = false;
  ASSERT_TRUE(SaveAllOptVUD(TOptVUDWork(), def, true, false, true, kVer, nullptr));
  TOptVUDWork base;
  LoadAllOptVUD(base, full, false, kVer);
  TGenValueOptVUD rbase;
  rbase.ReadFromIniFile(full);
  const TIniFis ini(full, true), defIni(def, true);
  QStringList sections;
  ini.ReadSections(sections);
  int checked = 0;
  for (const QString& sec : sections) {
    QStringList keys;
    ini.ReadSection(sec, keys);
    for (const QString& key : keys) {
      if (sec == QLatin1String("VUD options") && key == QLatin1String("Version")) continue;
      if (ini.ReadString(sec, key, QString()) == defIni.ReadString(sec, key, QStringLiteral("\x01"))) continue;
      const QString cut = Path(QStringLiteral("cut.ini"));
      QFile::remove(cut);
      ASSERT_TRUE(QFile::copy(full, cut));
      {
        TIniFis t(cut, false);
        t.DeleteKey(sec, key);
        ASSERT_TRUE(t.UpdateFile());
        t.SetOnlyRead(true);
      }
      TOptVUDWork w;
      LoadAllOptVUD(w, cut, false, kVer);
      TGenValueOptVUD r;
      r.ReadFromIniFile(cut);
      EXPECT_TRUE(!(w == base) || !(r == rbase)) << "not read: " << sec.toStdString() << "/" << key.toStdString();
      ++checked;
    }
  }
  EXPECT_GT(checked, 80);
}

}  // namespace
