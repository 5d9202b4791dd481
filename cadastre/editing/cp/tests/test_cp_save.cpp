// The save after the checks on a fixture work (two buildings with units,
// holders with a representative): the exact set of files, each read by an
// independent reader; invalid data refused; a folder that cannot be written
// stops the save with the work still modified; a new work number renames the
// work file only once the new one is there.
#include <QCryptographicHash>
#include <functional>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CPTestKit.h"
#include "DocModels.h"
#include "ModelSettings.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "UtilLstStr.h"
#include "Imobil.h"
#include "Parcela.h"
#include "SaveFaults.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::editing {
namespace {

using SaveTest = cptest::CPFixture;

QStringList Listing(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
  out.sort();
  return out;
}

QByteArray FolderHash(const QString& dir) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const QString& f : Listing(dir)) {
    h.addData(f.toUtf8());
    h.addData(ancpitest::AncpiFixture::ReadAll(dir + u'/' + f));
  }
  return h.result();
}

class SaveFixture : public cptest::CPFixture {
 protected:
  // The work in its own folder "w", the options with every generated row on.
  QString PrepareWork(bool allRows = true) {
    QDir().mkpath(Path(QStringLiteral("w")));
    const QString file = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), false);
    if (allRows)
      for (int n : {3, 5, 7}) ini.WriteString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Save%1").arg(n), "Da");
    EXPECT_TRUE(ini.UpdateFile());
    return file;
  }
  void Open(const QString& file) {
    ASSERT_TRUE(Editor().OpenFile(file));
    Editor().SetOperType(4);  // "Apartamentare": collective sheets and unit tables
    Editor().MarkModified();
  }
};

TEST_F(SaveFixture, FullSaveWritesExactlyTheExpectedFiles) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("soffice");
  const QString file = PrepareWork();
  Open(file);
  TCPEditor& ed = Editor();
  const QString workDir = Path(QStringLiteral("w"));
  // A scan and another work's PDF beside the work are never touched.
  WriteAll(workDir + QStringLiteral("/scan act.pdf"), "scan");
  WriteAll(workDir + QStringLiteral("/Lucrare 16.pdf"), "other");
  ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString()
                                                     << cpSink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(ed.Modified());
  const QString t = QStringLiteral(" (Str. Lunii, nr. 7, Luna de Sus, 34)");
  const QStringList expected = {
      "CD/RO-CJ-F 0123 (77 - 2023) - (34).cpxml", "CD/UI-C1 eTerra3" + t + ".csv", "CD/UI-C2 eTerra3" + t + ".csv",
      "CD/eTerra3" + t + ".zip", "Calcul analitic suprafete" + t + ".csv", "Calcul analitic suprafete" + t + ".rtf",
      "Foaia colectiva C1" + t + ".rtf", "Foaia colectiva C2" + t + ".rtf", "Inventar de coordonate" + t + ".rtf",
      "Lucrare 16.pdf", "Lucrare.cpxml", "Lucrare.cpxml.outputs", "scan act.pdf"};
  EXPECT_EQ(Listing(workDir), expected);
  EXPECT_EQ(ReadAll(workDir + "/scan act.pdf"), "scan");
  // The run's list: every file written, the work file first in natural order
  // among them, the record and the foreign files not in it.
  QStringList saved = ed.SavedFiles();
  EXPECT_EQ(saved.size(), expected.size() - 3);
  for (const QString& s : saved) EXPECT_TRUE(QFileInfo::exists(s)) << s.toStdString();
  // The record beside the work names exactly what was written.
  QStringList recorded = QString::fromUtf8(ReadAll(file + ".outputs")).split(u'\n', Qt::SkipEmptyParts);
  recorded.sort();
  QStringList rel;
  for (const QString& s : saved) rel << QDir(workDir).relativeFilePath(s);
  rel.sort();
  EXPECT_EQ(recorded, rel);

  // Both CPXML files pass the schema and the agency's checks.
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, file), QString());
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, workDir + "/" + expected[0]), QString());
  // The ZIP holds one DXF with the land and building outlines.
  const test::ProcResult zip = test::Run(
      "python3", {"-c", "import zipfile,sys;print(len(zipfile.ZipFile(sys.argv[1]).namelist()))",
                  workDir + "/" + expected[3]});
  EXPECT_EQ(zip.out.trimmed(), "1");
  const test::ProcResult ogr =
      test::Run("ogrinfo", {"-ro", "-al", "-so", "/vsizip/" + workDir + "/" + expected[3]});
  ASSERT_EQ(ogr.exitCode, 0) << ogr.err.toStdString();
  const test::ProcResult feats = test::Run(
      "ogrinfo", {"-ro", "-q", "-dialect", "SQLite", "-sql",
                  "SELECT Layer, COUNT(*) AS n FROM entities GROUP BY Layer", "/vsizip/" + workDir + "/" + expected[3]});
  const QString layers = QString::fromUtf8(feats.out);
  const TLstItemsLay& lays = ed.Options().LstLayDrawCP.LstItems;
  ASSERT_GE(lays.size(), 2);
  EXPECT_TRUE(layers.contains(lays[0].Nume)) << layers.toStdString();
  EXPECT_TRUE(layers.contains(lays[1].Nume)) << layers.toStdString();
  // The CSVs read by python's csv module: the area calculation holds the
  // land's area as the model formats it, the unit tables one row per unit.
  const QString area =
      QString::fromUtf8("Suprafaţa = ") + SupToStr(frame.imobile.GetImobil(0)->Parcele.GetAreaTeren()) + "mp";
  const QString csvRead = QStringLiteral(
      "import csv,sys\nfor f in sys.argv[2:]:\n rows=list(csv.reader(open(f,encoding='utf-8-sig'),delimiter=';'))\n"
       " print(len(rows), any(c.strip()==sys.argv[1] for r in rows for c in r))");
  const test::ProcResult csv = test::Run("python3", {"-c", csvRead, area, workDir + "/" + expected[4],
                                                     workDir + "/" + expected[1], workDir + "/" + expected[2]});
  ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
  const QStringList csvLines = QString::fromUtf8(csv.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(csvLines.size(), 3);
  EXPECT_TRUE(csvLines[0].endsWith("True")) << csvLines[0].toStdString() << " " << area.toStdString();
  EXPECT_GT(csvLines[1].section(u' ', 0, 0).toInt(), csvLines[2].section(u' ', 0, 0).toInt());  // 2 units, 1 unit

  // The RTF reports read back by the office suite as text: the area, the
  // points, the buildings of the collective sheets.
  QTemporaryDir conv;
  const QStringList rtfs = {workDir + "/" + expected[5], workDir + "/" + expected[8], workDir + "/" + expected[6]};
  const test::ProcResult lo = test::Run(
      "soffice", QStringList{"-env:UserInstallation=file://" + conv.filePath("profile"), "--headless",
                             "--convert-to", "txt:Text (encoded):UTF8", "--outdir", conv.path()} + rtfs,
      {}, 180000);
  ASSERT_TRUE(lo.finished);
  auto text = [&](const QString& rtf) {
    return QString::fromUtf8(ReadAll(conv.filePath(QFileInfo(rtf).completeBaseName() + ".txt")));
  };
  EXPECT_TRUE(text(rtfs[0]).contains(area)) << text(rtfs[0]).left(400).toStdString();
  EXPECT_TRUE(text(rtfs[1]).contains("100.000")) << text(rtfs[1]).left(400).toStdString();
  EXPECT_TRUE(text(rtfs[2]).contains(QString::fromUtf8("FOAIA COLECTIVĂ"))) << text(rtfs[2]).left(400).toStdString();
  EXPECT_TRUE(text(rtfs[2]).contains(QString::fromUtf8("UAT Floreşti"))) << text(rtfs[2]).left(400).toStdString();
}

// A new work number: the work file is saved under the name its scheme
// makes, the old file goes only once the new one is there; a failed write
// keeps the old name and file.
TEST_F(SaveFixture, NewWorkNumberRenamesTheWorkFileAfterTheNewIsWritten) {
  PrepareWork(false);
  const QString old = Path(QStringLiteral("w/RO-CJ-F 0123_2023_77.cpxml"));
  ASSERT_TRUE(QFile::rename(Path(QStringLiteral("w/Lucrare.cpxml")), old));
  Open(old);
  TCPEditor& ed = Editor();
  ed.SetNrLucr(QStringLiteral("78"));
  const QString renamed = ed.AdaptFileNameToNrLucr(old);
  EXPECT_EQ(QFileInfo(renamed).fileName(), QStringLiteral("RO-CJ-F 0123_2023_78.cpxml"));
  EXPECT_EQ(ed.FileNameFormatType(), 1);
  ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString();
  EXPECT_EQ(ed.CurFileCP(), renamed);
  EXPECT_TRUE(QFileInfo::exists(renamed));
  EXPECT_FALSE(QFileInfo::exists(old));
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, renamed), QString());

  // The next number's name is taken by a folder: nothing is written, the
  // work keeps its name and file.
  ed.SetNrLucr(QStringLiteral("79"));
  ed.MarkModified();
  QDir().mkpath(Path(QStringLiteral("w/RO-CJ-F 0123_2023_79.cpxml")));
  EXPECT_FALSE(ed.FinalizeCheckAndSave(false, false));
  EXPECT_EQ(ed.CurFileCP(), renamed);
  EXPECT_TRUE(QFileInfo::exists(renamed));
  EXPECT_TRUE(ed.Modified());
}

// "Salvaţi fişierul CPxml" after a new work number: the same renaming; a
// name of no scheme stays as it is.
TEST_F(SaveFixture, WorkFileSaveFollowsANewWorkNumber) {
  PrepareWork(false);
  const QString old = Path(QStringLiteral("w/RO-CJ-F 0123_2023_77.cpxml"));
  ASSERT_TRUE(QFile::rename(Path(QStringLiteral("w/Lucrare.cpxml")), old));
  Open(old);
  TCPEditor& ed = Editor();
  ed.SetNrLucr(QStringLiteral("78"));
  ASSERT_TRUE(ed.SaveCPxml(false)) << ed.LastError().toStdString();
  const QString renamed = Path(QStringLiteral("w/RO-CJ-F 0123_2023_78.cpxml"));
  EXPECT_EQ(ed.CurFileCP(), renamed);
  EXPECT_FALSE(QFileInfo::exists(old));
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, renamed), QString());
  TAncpiXmlFile x;
  ASSERT_TRUE(x.LoadFromFile(renamed));
  // A name the work number is not part of keeps its name.
  const QString plain = Path(QStringLiteral("w/Lucrare mea.cpxml"));
  ASSERT_TRUE(QFile::copy(renamed, plain));
  Open(plain);
  ed.SetNrLucr(QStringLiteral("79"));
  ASSERT_TRUE(ed.SaveCPxml(false)) << ed.LastError().toStdString();
  EXPECT_EQ(ed.CurFileCP(), plain);
  EXPECT_TRUE(QFileInfo::exists(renamed));
}

// A work saved for the first time by "Salvează fişiere" is the first of the
// recent files.
TEST_F(SaveFixture, FirstSaveOfTheChecksIsARecentFile) {
  PrepareWork(false);
  TCPEditor& ed = Editor();
  ed.SetOperType(4);
  ed.SetNrLucr(QStringLiteral("5"));
  chosenFile = Path(QStringLiteral("w/Nou.cpxml"));
  ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString();
  EXPECT_EQ(ed.CurFileCP(), chosenFile);
  ASSERT_TRUE(ed.CloseOpenFile());
  EXPECT_EQ(ed.RecentFiles().value(0), chosenFile) << ed.RecentFiles().join(u'|').toStdString();
}

// The operation's document models completed into the work folder: the
// document read back by the office suite holds the work number, the holders
// and the land's area; a missing first model completes nothing.
TEST_F(SaveFixture, DocumentModelsCompletedWithTheWorkData) {
  PLOVIT_REQUIRE_TOOL("soffice");
  const QString file = PrepareWork(false);
  const QString model = Path(QStringLiteral("modele/Cerere receptie.rtf"));
  QDir().mkpath(QFileInfo(model).path());
  WriteAll(model, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Lucrarea NR_LUCR\\par NUME_PREN_PERS_1\\par "
                  "NUME_PREN_PERS_2\\par Suprafata S_MAS_T_IMOB_1\\par NOTA_SUBSOL\\par}");
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), true);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFisGenProg"), false);
    // A footnote of two paragraphs, held with its escapes as the options write it.
    ini.WriteString(QStringLiteral("VUD options"), QStringLiteral("FootnoteGDPR2"),
                    QStringLiteral("Nota intai {date}\\r\\nNota a doua"));
    TItemFileModel m;
    m.FileName = model;
    m.Format = QStringLiteral("Cerere NR_LUCR");
    WriteFileModelList(ini, QStringLiteral("GridFilesDocsModels"), QStringLiteral("4"), {m}, QString());
    ASSERT_TRUE(ini.UpdateFile());
  }
  Open(file);
  TCPEditor& ed = Editor();
  ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString()
                                                     << cpSink.errors.join(u'\n').toStdString();
  const QString doc = Path(QStringLiteral("w/Cerere 77.rtf"));
  ASSERT_TRUE(ed.SavedFiles().contains(doc)) << ed.SavedFiles().join(u'|').toStdString();
  QTemporaryDir conv;
  const test::ProcResult lo = test::Run(
      "soffice", {"-env:UserInstallation=file://" + conv.filePath("profile"), "--headless", "--convert-to",
                  "txt:Text (encoded):UTF8", "--outdir", conv.path(), doc},
      {}, 180000);
  ASSERT_TRUE(lo.finished);
  const QString text = QString::fromUtf8(ReadAll(conv.filePath("Cerere 77.txt")));
  EXPECT_TRUE(text.contains("Lucrarea 77")) << text.toStdString();
  EXPECT_TRUE(text.contains("Popescu Ana Maria")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Lunca & Fiii"), Qt::CaseInsensitive)) << text.toStdString();
  // The measured area as the documents give it: the sum of the property's
  // use categories (one of 500 m² in the fixture).
  EXPECT_TRUE(text.contains("Suprafata 500 mp")) << text.toStdString();
  // The footnote's paragraphs stay paragraphs, its braces text.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\nNota intai \\{date\\}\\r?\\nNota a doua"))))
      << text.toStdString();

  // The model gone: message 100, no document.
  QFile::remove(doc);
  QFile::remove(model);
  ed.MarkModified();
  cpSink.errors.clear();
  EXPECT_FALSE(ed.FinalizeCheckAndSave(false, false));
  EXPECT_FALSE(QFileInfo::exists(doc));
  ASSERT_FALSE(cpSink.errors.isEmpty());
  EXPECT_TRUE(cpSink.errors[0].contains(model)) << cpSink.errors[0].toStdString();
}

// A program folder whose options were never saved: the shipped default
// model lists and models apply, and the save writes the documents.
TEST_F(SaveFixture, DocumentsWithoutASavedOptionsFile) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString file = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  QFile::remove(files.optFile);
  ASSERT_FALSE(QFileInfo::exists(files.optFile));
  const QByteArray home = qgetenv("PLOVIT_HOME");
  qputenv("PLOVIT_HOME", QDir(test::SourceDir()).filePath(QStringLiteral("data")).toLocal8Bit());
  Open(file);
  TCPEditor& ed = Editor();
  const bool saved = ed.FinalizeCheckAndSave(false, false);
  if (home.isEmpty()) qunsetenv("PLOVIT_HOME");
  else qputenv("PLOVIT_HOME", home);
  ASSERT_TRUE(saved) << ed.LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  // The documents made from the default models, beside the generated ones.
  for (const char* doc : {"Cerere de receptie si inscriere", "Memoriu tehnic"}) {
    const QStringList made = ed.SavedFiles().filter(QString::fromLatin1(doc));
    ASSERT_EQ(made.size(), 1) << doc << ": " << ed.SavedFiles().join(u'|').toStdString();
    EXPECT_GT(QFileInfo(made[0]).size(), 0) << doc;
  }
  EXPECT_FALSE(QFileInfo::exists(files.optFile)) << "the save writes no options file of its own";
}

// The sample work the program folder ships: valid against the schema, it
// opens with its property, its address found in the shipped register, and
// makes its documents from the shipped models and default options.
TEST_F(SaveFixture, ShippedSampleWorkOpensAndMakesItsDocuments) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  const QString data = QDir(test::SourceDir()).filePath(QStringLiteral("data"));
  const QString sample = data + QStringLiteral("/Samples/Lucrare CP exemplu.cpxml");
  // The case's own copy of the sample, read and opened in its place.
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString file = Path(QStringLiteral("w/Lucrare CP exemplu.cpxml"));
  ASSERT_TRUE(QFile::copy(sample, file));
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  const test::ProcResult valid =
      test::Run("xmllint", {"--noout", "--schema", test::SourceDir() + "/cadastre/model/tests/data/cpxml.xsd", file});
  ASSERT_TRUE(valid.finished);
  EXPECT_EQ(valid.exitCode, 0) << valid.err.toStdString();
  ResetVocabRegisters();
  ASSERT_TRUE(LoadVocabRegisters(data));
  EXPECT_EQ(ObjSiruta().GetLocalitateCuTip(57724, false, false), QStringLiteral("Satul LUNA DE SUS"));
  QFile::remove(files.optFile);
  const QByteArray home = qgetenv("PLOVIT_HOME");
  qputenv("PLOVIT_HOME", data.toLocal8Bit());
  TCPEditor& ed = Editor();
  const bool opened = ed.OpenFile(file);
  bool saved = false;
  if (opened) {
    ed.MarkModified();
    saved = ed.FinalizeCheckAndSave(false, false);
  }
  if (home.isEmpty()) qunsetenv("PLOVIT_HOME");
  else qputenv("PLOVIT_HOME", home);
  ResetVocabRegisters();
  ASSERT_TRUE(opened) << cpSink.errors.join(u'\n').toStdString();
  ASSERT_EQ(frame.imobile.Count(), 1);
  ASSERT_TRUE(saved) << ed.LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  const QStringList made = ed.SavedFiles().filter(QStringLiteral("Memoriu tehnic"));
  ASSERT_EQ(made.size(), 1) << ed.SavedFiles().join(u'|').toStdString();
  const QString memo = QString::fromLatin1(ReadAll(made[0]));
  EXPECT_TRUE(memo.contains(QStringLiteral("LUNA DE SUS"), Qt::CaseInsensitive)) << memo.left(3000).toStdString();
}

// The pick list of a selective save and the ticked entries written: the
// work file first; after geometry errors no geometry file is offered; an
// unticked work file keeps the editor's file name.
TEST_F(SaveFixture, SelectiveSaveListAndTickedEntries) {
  const QString file = PrepareWork();
  Open(file);
  TCPEditor& ed = Editor();
  const QString target = Path(QStringLiteral("w/Nou.cpxml"));
  QList<TFileInfoSave> list = ed.SelectiveSaveList(target, false);
  ASSERT_GE(list.size(), 8);
  EXPECT_EQ(list[0].FileName, target);
  QStringList names;
  for (int i = 1; i < list.size(); ++i) names << QFileInfo(list[i].FileName).fileName();
  QStringList sorted = names;
  SortListLogical(sorted);
  EXPECT_EQ(names, sorted);
  for (const TFileInfoSave& f : ed.SelectiveSaveList(target, true))
    EXPECT_FALSE(CPGenKindNeedsGeometry(f.FileType)) << f.FileName.toStdString();
  // An operation on individual units writes no drawing, area or inventory
  // file, so none is offered (a ticked one would be skipped without a word).
  ed.SetOperType(1);
  for (const TFileInfoSave& f : ed.SelectiveSaveList(target, false)) {
    const int kind = CPGenKindIndex(f.FileType);
    EXPECT_FALSE(kind >= fgtZipDxf && kind <= fgtInvCooRtf) << f.FileName.toStdString();
  }
  ed.SetOperType(4);

  // Only the area CSV ticked: written, the work file and its name untouched.
  const QByteArray before = ReadAll(file);
  QList<TFileInfoSave> ticked;
  for (const TFileInfoSave& f : list)
    if (f.FileType == FileGenTypes()[fgtCalcSupCsv] && f.Folder.isEmpty()) ticked << f;
  ASSERT_EQ(ticked.size(), 1);
  EXPECT_TRUE(ed.SaveSelected(ticked, false));
  EXPECT_TRUE(QFileInfo::exists(ticked[0].FileName));
  EXPECT_EQ(ed.CurFileCP(), file);
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_TRUE(ed.Modified());
  // The work file ticked: written under the target, which becomes the editor's.
  EXPECT_TRUE(ed.SaveSelected({list[0]}, false));
  EXPECT_EQ(ed.CurFileCP(), target);
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_FALSE(ed.Modified());
}

// The configuration reaches the documents from the start: the coordinate
// decimals and the CSV separator it names are those of the area calculation
// the editor writes, and the plan sheet's page is the work's.
TEST_F(SaveFixture, ConfigurationReachesTheDocumentsFromTheStart) {
  PLOVIT_REQUIRE_TOOL("python3");
  // The settings the documents share, given back to the next tests.
  const int decimals = NrZecCoo;
  const QChar sep = ChCsvRap;
  const bool inv = InvCoo, fix = FixDecCoo, thous = UseThousSep;
  const QString axisX = DenAxaX, axisY = DenAxaY, unit = UMLung;
  struct Restore {
    std::function<void()> f;
    ~Restore() { f(); }
  } restore{[&] {
    NrZecCoo = decimals, ChCsvRap = sep, InvCoo = inv, FixDecCoo = fix, UseThousSep = thous;
    DenAxaX = axisX, DenAxaY = axisY, UMLung = unit;
  }};
  ASSERT_EQ(ChCsvRap, QLatin1Char(';'));
  ASSERT_NE(NrZecCoo, 4);
  files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
  {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.SetInt("CfgUnits", "nrzeccoo", 4);
    cfg.SetInt("CfgFile", "BChCsv", ',');
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  const QString file = PrepareWork();
  Open(file);
  TCPEditor& ed = Editor();
  frame::TPlovCfgFile cfg(files.progDir);
  cfg.ReadCfgFromFile(files.cfgFile);
  EXPECT_EQ(ed.InfoSuplLucr().FormatPag, cfg.Paper("PrnPaperPlan").GetPaperA4OrA3());
  QList<TFileInfoSave> ticked;
  for (const TFileInfoSave& f : ed.SelectiveSaveList(file, false))
    if (f.FileType == FileGenTypes()[fgtCalcSupCsv] && f.Folder.isEmpty()) ticked << f;
  ASSERT_EQ(ticked.size(), 1);
  ASSERT_TRUE(ed.SaveSelected(ticked, false)) << cpSink.errors.join(u'\n').toStdString();
  // Read with a comma as the separator: every point row has four fields,
  // its coordinates four decimals.
  const QString py = QStringLiteral(
      "import csv,re,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig'),delimiter=','))\n"
      "pts=[];take=False\n"
      "for r in rows:\n"
      " if r and r[0]=='Număr punct': take=True; continue\n"
      " if r and r[0].startswith('Suprafa'): take=False\n"
      " if take and r and r[0]: pts.append(r)\n"
      "print(len(pts), all(len(r)==4 and re.fullmatch(r'-?\\d+\\.\\d{4}',r[1]) and re.fullmatch(r'-?\\d+\\.\\d{4}',r[2]) for r in pts))\n");
  const test::ProcResult r = test::Run("python3", {"-c", py, ticked[0].FileName});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList out = QString::fromUtf8(r.out).trimmed().split(u' ');
  ASSERT_EQ(out.size(), 2) << r.out.toStdString();
  EXPECT_GT(out[0].toInt(), 2) << ReadAll(ticked[0].FileName).toStdString();
  EXPECT_EQ(out[1], QStringLiteral("True")) << ReadAll(ticked[0].FileName).toStdString();
}

TEST_F(SaveFixture, InvalidDataAndNoWritesNothing) {
  const QString file = PrepareWork();
  Open(file);
  const QByteArray before = FolderHash(Path(QStringLiteral("w")));
  cpSink.answers = {mrNo};
  EXPECT_FALSE(Editor().FinalizeCheckAndSave(true, false));
  ASSERT_EQ(cpSink.questions.size(), 1);
  EXPECT_TRUE(cpSink.questions[0].contains(QString::fromUtf8("Datele sunt invalide")));
  EXPECT_EQ(FolderHash(Path(QStringLiteral("w"))), before);
  EXPECT_TRUE(Editor().Modified());
}

// The folder fills up after the work was opened (a read-only remount is
// refused while the work file is held): the save stops at the work file with the reason, writes and deletes nothing, and the work
// stays modified under its name.
TEST_F(SaveFixture, UnwritableFolderStopsTheSaveAndTheWorkStaysModified) {
  const QByteArray work = ReadAll(PrepareWork());
  const QString dir = Path(QStringLiteral("ro"));
  const auto run = test::RunWithMountFault(
      test::TMountFault::FullDisk, dir,
      [&](const QString& d) {
        WriteAll(d + QStringLiteral("/Lucrare.cpxml"), work);
        WriteAll(d + QStringLiteral("/Documentatie (old).pdf"), "old");
        Open(d + QStringLiteral("/Lucrare.cpxml"));
      },
      [&](const QString& d) {
        const QString f = d + QStringLiteral("/Lucrare.cpxml");
        if (Editor().FinalizeCheckAndSave(false, false)) return 10;
        if (!Editor().Modified()) return 11;
        if (Editor().LastError().isEmpty() || cpSink.errors.isEmpty()) return 12;
        if (Listing(d) != (QStringList{QStringLiteral(".filler"), QStringLiteral("Documentatie (old).pdf"),
                                      QStringLiteral("Lucrare.cpxml")}))
          return 13;
        if (ReadAll(f) != work) return 14;
        if (Editor().CurFileCP() != f) return 15;
        return 0;
      });
  PLOVIT_EXPECT_FAULT_RAN(run);
  EXPECT_EQ(run.exitCode, 0);
}

// The ticked unit tables follow the operation: written for an operation on
// units, left out with the reason for one on no units (never silently).
TEST_F(SaveFixture, TickedUnitTablesLeftOutForTheOperationSayWhy) {
  const QString file = PrepareWork(false);
  struct Case {
    int oper;
    bool written;
  };
  for (const Case c : {Case{4, true}, Case{2, false}}) {
    SCOPED_TRACE(c.oper);
    Open(file);
    TCPEditor& ed = Editor();
    ed.SetOperType(c.oper);
    ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString();
    const QStringList units = Listing(Path(QStringLiteral("w"))).filter(QStringLiteral("UI-"));
    const QStringList notes = ed.NotSavedNotes();
    if (c.written) {
      EXPECT_EQ(units.size(), 2) << units.join(u'|').toStdString();
      EXPECT_TRUE(notes.isEmpty()) << notes.join(u'|').toStdString();
    } else {
      EXPECT_TRUE(units.isEmpty()) << units.join(u'|').toStdString();
      ASSERT_EQ(notes.size(), 1);
      EXPECT_TRUE(notes[0].contains(QStringLiteral("UI-... eTerra3"))) << notes[0].toStdString();
      EXPECT_TRUE(notes[0].contains(QString::fromUtf8("tipul operaţiei nu este 4 sau 8"))) << notes[0].toStdString();
    }
    for (const QString& u : units) QFile::remove(Path(QStringLiteral("w/") + u));
  }
}

// The saves count their files on the window's bar: one count per step of the
// save, one step per file, the bar ended after each step.
TEST_F(SaveFixture, SavesCountTheirFilesOnTheBar) {
  const QString file = PrepareWork();
  Open(file);
  TCPEditor& ed = Editor();
  QList<int> counts;
  int steps = 0, ends = 0;
  ed.ProgressInit = [&](int n) { counts << n; };
  ed.ProgressStep = [&] { ++steps; };
  ed.ProgressEnd = [&] { ++ends; };
  ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString();
  // The generated files of the work (the work file's copy, the drawing, the
  // reports, the sheets and the unit tables); no document models asked for.
  const int generated = int(ed.GenFileList(Path(QStringLiteral("w/")), false).size());
  ASSERT_GT(generated, 5);
  EXPECT_EQ(counts, QList<int>{generated});
  EXPECT_EQ(steps, generated);
  EXPECT_EQ(ends, 1);
  // The selective save: one step for the work file, one per further file.
  counts.clear();
  steps = ends = 0;
  const QList<TFileInfoSave> list = ed.SelectiveSaveList(file, false);
  ASSERT_GE(list.size(), 3);
  EXPECT_TRUE(ed.SaveSelected({list[0], list[1], list[2]}, false)) << ed.LastError().toStdString();
  EXPECT_EQ(counts, QList<int>{3});
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace plovit::cadastre::editing
