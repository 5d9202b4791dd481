// The UAT editor's documents button, offscreen: its menu holds the run and
// the value-of-services report; the report opens modally on the
// per-hectare page over the table; the whole-unit check that says no stops
// the run before the folder is asked; a run over two sector files (one
// missing) writes the good sector's exchange files and the UAT plan, and
// the check window says which sector is missing and that the run is
// incomplete.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include "XStringGrid.h"
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QUrl>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QThread>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "DeedList.h"
#include "DeliveryUAT.h"
#include "ShellOpen.h"
#include "FormPlace.h"
#include "ScreenProvider.h"
#include "VarMSO.h"
#include "Contested.h"
#include "CoordixLib.h"
#include "FileDocCad.h"
#include "FrmRapCalcVal.h"
#include "GenUATRules.h"
#include "FormLimUAT.h"
#include "FrmRozIRI.h"
#include "RozIRICheck.h"
#include "RozIRIRegister.h"
#include "RozIRIDocs.h"
#include "RozIRICells.h"
#include "RozIRIDraw.h"
#include "RozIRISync.h"
#include "UATStopAtRunMark.h"
#include "GenValueOptVUD.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "UATLimits.h"
#include "UATMessages.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TRecSink : TMsgSink {
  QStringList Shown, Asked, Cont;
  int Answer = mrNo;
  int ContAnswer = mrYes;  // every overwrite question
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answer;
  }
  std::function<void()> OnCont;  // called at every overwrite question
  int ShowMsgCont(bool, bool, const QString& text, bool, bool&) override {
    Cont << text;
    if (OnCont) OnCont();
    return ContAnswer;
  }
};

// What the desktop is asked to open, taken in place of the desktop.
class TOpenedFoldersUAT : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& u) { urls << u; }
};

// The spreadsheet program there and the files opened for the user recorded,
// for as long as the object lives; the runtime folder under rt.
struct TSpreadsheetThere {
  explicit TSpreadsheetThere(const QString& rt) : excel(documents::ReportSettings().ExcelInstalled) {
    qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(rt));
    auto opener = std::make_unique<RecordingShellOpener>(true);
    rec = opener.get();
    previous = SetShellOpener(std::move(opener));
    documents::ReportSettings().ExcelInstalled = true;
  }
  ~TSpreadsheetThere() {
    documents::ReportSettings().ExcelInstalled = excel;
    SetShellOpener(std::move(previous));
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  TSpreadsheetThere(const TSpreadsheetThere&) = delete;
  TSpreadsheetThere& operator=(const TSpreadsheetThere&) = delete;
  RecordingShellOpener* rec = nullptr;
  std::unique_ptr<ShellOpener> previous;
  const bool excel;
};

class FormRozIRISaveDocs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    ProcessRunning = false;
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    QFile f(Tmp.filePath("Siruta.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(Tmp.filePath("Siruta.csv")));
    // Exchange files and the UAT plan only.
    TGenValueOptVUD o;
    o.OptSectCad.SaveCGxml = true;
    o.OptSectCad.SaveFiseDate = o.OptSectCad.SaveOpis = o.OptSectCad.SaveRegCad = false;
    o.OptSectCad.SaveRTF = o.OptSectCad.SavePDF = o.OptSectCad.SaveImobZIP = false;
    o.OptSectCad.ClearDir = true;
    o.OptSectCad.AddSemn = false;
    o.OptUAT.SaveShp = true;
    o.OptUAT.SaveNrPostShp = false;
    o.OptUAT.MakeSCdir = true;
    o.OptUAT.SCdirPrefix = "S";
    o.OpenDirSaved = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    {
      // The folder is not opened after the run.
      TIniFis ini(Files.optFile, false);
      ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
      ASSERT_TRUE(ini.UpdateFile());
    }
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ProcessRunning = false;
    ResetVocabRegisters();
  }
  // A sector file of two properties, each with its land; their land
  // identifiers idBase + 1 and + 2 (idBase 100 x the sector number unless
  // given).
  QString SectorFile(const QString& name, const QString& sectNr, int idBase = -1) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      TImobil im;
      im.FIdTeren = QString::number((idBase < 0 ? 100 * sectNr.toInt() : idBase) + r);
      auto land = wftest::Square(500000 + 50 * r, 600000 + 100 * sectNr.toInt(), 40, "P", 4 * r);
      land->SetIsTeren(true);
      im.Parcele.Add(land.release());
      rows.SetCell(wcIdTeren, r, im.FIdTeren);
      rows.SetCell(wcImobil, r, im.SaveToCsvString(ChCsvGrid));
    }
    w.Rows().TakeRows(rows);
    w.Info().SectNr = sectNr;
    w.Info().Siruta = 200;
    w.Info().PersAut.Nume = "Pop";
    w.Info().PersAut.Prenume = "Ion";
    TFileHandle h;
    const QString f = Tmp.filePath(name);
    EXPECT_TRUE(w.SaveToXmlFile(f, false, false, h));
    ReleaseFileLock(h);
    return f;
  }
  // The first property of the file gets a contestation by "Pop "Fane"".
  void AddContest(const QString& file) {
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(file, ver));
    TContestedList list;
    TContested c;
    c.ContestNr = 3;
    c.ContestDate = 46372;
    c.SolutionNr = 103;
    c.SolutionDate = 46373;
    c.Stare = QString::fromUtf8("admisă");
    c.AltaPers.PersType = 0;
    c.AltaPers.SetLastName("Pop \"Fane\"");
    c.AltaPers.SetFirstName("Ana");
    c.AltaPers.CnpCui = "2800101123456";
    list.Add(c, false);
    w.Rows().SetCell(wcContestatii, 1, list.SaveToCsvString(u','));
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ReleaseFileLock(h);
  }
  // Each property of the file gets a holder, Albu Ana, owner of its land.
  void AddHolders(const QString& file) {
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(file, ver));
    for (int row = w.GetFirstRow(); row < w.Rows().RowCount(); ++row) {
      TPersonList persons;
      TDeedList deeds;
      TRegistrationList regs;
      TPerson p;
      p.PersType = 0;
      p.SetLastName("Albu");
      p.SetFirstName("Ana");
      p.CnpCui = "2850202123456";
      persons.Add(p);
      TDeed d;
      d.Number = "100";
      d.Authority = "Notar";
      deeds.Add(d, false);
      TRegistration g;
      g.LBPartType = 2;
      g.RegType = kRegIntab;
      g.RightIndex = 3;
      g.Quota = "1/1";
      g.LstRefParc = {"TEREN"};
      g.LstRefPersIndex = {0};
      g.RefDeedIndex = 0;
      g.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
      g.LstRefPersChkSum.push_back(persons.GetPerson(0).GetIdChkSum());
      regs.Add(g);
      const QString persCsv = persons.SaveToCsvString(ChCsvGrid), deedCsv = deeds.SaveToCsvString(ChCsvGrid);
      regs.SetAllStrList(w.GetCell(wcImobil, row), persCsv, deedCsv);
      w.Rows().SetCell(wcPersoane, row, persCsv);
      w.Rows().SetCell(wcActe, row, deedCsv);
      w.Rows().SetCell(wcInscrieri, row, regs.SaveToCsvString(ChCsvGrid));
    }
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ReleaseFileLock(h);
  }
  // With outlines, sector r's contour is the 200 m square around its
  // properties (the squares of neighbouring sectors overlap).
  // imobCount > 0: the properties' count column of every row.
  QString MakeWork(const QStringList& sectorFiles, bool outlines = false, int imobCount = 0) {
    TMemRowStore s(kUATSectorColCount, int(sectorFiles.size()) + 1);
    for (int r = 1; r <= sectorFiles.size(); ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      if (imobCount > 0) s.SetCell(kUATColImobCount, r, QString::number(imobCount));
      s.SetCell(kUATColFile, r, sectorFiles[r - 1]);
      if (outlines) s.SetOutline(r, wftest::Square(500000, 600000 + 100 * r - 50, 200, "C", 4 * r));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "RO-CJ-F";
    u.Info().PersAut.NrAut = "123";
    u.Info().LucrNr = "1";
    u.Info().Siruta = 200;
    u.Info().CaleFisSC = Tmp.path();
    TFileHandle h;
    const QString f = Tmp.filePath("Sat.UATxml");
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    ReleaseFileLock(h);
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form(const QString& file) {
    TUATStart s;
    s.code = "/UA";
    s.file = file;
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  static QStringList Lines(TFormRozIRI& f) {
    QStringList out;
    if (!f.FormCheck()) return out;
    QTreeWidget* t = f.FormCheck()->Tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
    return out;
  }
  QTemporaryDir Tmp;
  TRecSink Sink;
  wftest::TGlobalsGuard Globals;
  TUATEditorFiles Files;
};

// A check line naming property 102 of the first sector's file, as the
// sector checks write it.
sc::TMsgLineSC PropertyLineOfSector1() {
  sc::TMsgLineSC m;
  m.Text = "Imobilul 102";
  m.Form = sc::TMsgLineSC::lfFile;
  m.Col = kUATColSectNr;
  m.Row = 1;
  m.SendToFileSC = true;
  m.ColFileSC = 2;
  m.RowFileSC = 2;
  return m;
}

TEST_F(FormRozIRISaveDocs, TheMenuOpensTheValueReportOnThePerHectarePage) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}));
  QMenu* menu = f->Docs().SaveDocsMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "PopupMenuSaveDocsCG");
  QAction* run = menu->findChild<QAction*>("SaveDocsAllSectors");
  QAction* rap = menu->findChild<QAction*>("RapCalcVal");
  ASSERT_TRUE(run && rap);
  EXPECT_EQ(run->text(), QString::fromUtf8("Salvaţi documentele cadastrale ale sectoarelor"));
  EXPECT_EQ(rap->text(), QString::fromUtf8("Raport calcul valoare servicii cadastrale"));
  QAction* opis = menu->findChild<QAction*>("SaveOpisMultSC");
  ASSERT_NE(opis, nullptr);
  EXPECT_EQ(opis->text(), QString::fromUtf8("Salvaţi opis UAT"));

  QString page;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<TFormRapCalcVal*>(QApplication::activeModalWidget());
    if (!d) return;
    page = d->PageControlOptCntr->tabText(d->PageControlOptCntr->currentIndex()).remove(u'&');
    d->reject();
  });
  watch.start(20);
  rap->trigger();  // returns when the modal dialog is closed
  watch.stop();
  EXPECT_EQ(page, QString::fromUtf8("Contract cu preţ pe hectar"));
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
}

TEST_F(FormRozIRISaveDocs, ACheckThatSaysNoStopsTheRunBeforeTheFolderIsAsked) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  int gate = 0, dialog = 0;
  f->SaveDocsGate = [&] {
    ++gate;
    return false;
  };
  f->Docs().SaveDocsFolderDialog = [&](const QString&) {
    ++dialog;
    return Tmp.filePath("livrare");
  };
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  EXPECT_EQ(gate, 1) << Sink.Shown.join("|").toStdString();
  EXPECT_EQ(dialog, 0);
  EXPECT_FALSE(QDir(Tmp.filePath("livrare")).exists());
  EXPECT_FALSE(ProcessRunning);
}

TEST_F(FormRozIRISaveDocs, ARunWithAMissingSectorFileSaysItIsIncomplete) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  const QString s1 = SectorFile("s1.SCxml", "1");
  auto f = Form(MakeWork({s1, Tmp.filePath("s2.SCxml")}, true));
  f->SaveDocsGate = [] { return true; };
  QString startedIn;
  f->Docs().SaveDocsFolderDialog = [&](const QString& dir) {
    startedIn = dir;
    return Tmp.filePath("livrare");
  };
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  EXPECT_FALSE(ProcessRunning);
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  const TDeliveryUATRun& run = *f->Docs().LastSaveDocs();
  EXPECT_EQ(run.SavedCGxml, 2) << Sink.Shown.join('|').toStdString();
  ASSERT_EQ(run.Incomplete.size(), 1) << run.Incomplete.join('\n').toStdString();
  EXPECT_TRUE(run.Incomplete[0].startsWith("Sector cadastral 2: "));
  const QStringList lines = Lines(*f);
  const QString all = lines.join('\n');
  EXPECT_TRUE(lines.contains("Sector cadastral 1")) << all.toStdString();
  EXPECT_TRUE(all.contains(QString::fromUtf8("Salvare incompletă"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QString::fromUtf8("Salvare finalizată")));
  EXPECT_TRUE(all.contains(QString::fromUtf8("Număr fişiere CGxml salvate: 2")));

  const QString docs = Tmp.filePath("livrare");
  QStringList cg;
  for (const QString& d : QDir(docs + "/S1").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    cg += QDir(docs + "/S1/" + d).entryList({"*.CGxml"});
  cg.sort();
  EXPECT_EQ(cg, (QStringList{"101.CGxml", "102.CGxml"}));
  const QString imob = DeliveryUATPlanDir(docs, QString::fromUtf8("Floreşti")) + "200_FLOREŞTI_IMOBILE.shp";
  const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", "-so", imob});
  EXPECT_TRUE(QString::fromUtf8(info.out).contains("Feature Count: 2")) << info.out.toStdString()
                                                                      << info.err.toStdString();
  // The folder is kept with the work for the next run.
  EXPECT_TRUE(f->windowTitle().endsWith('*'));
}

// The contestations of all sectors from the menu: the filing system's CSV in
// code page 1250 without a byte-order mark, CR LF, its first line and
// captions; the quote of a name as the closing quote the code page holds.
TEST_F(FormRozIRISaveDocs, ContestationsForTheFilingSystemFromTheMenu) {
  const QString s1 = SectorFile("s1.SCxml", "1");
  AddContest(s1);
  auto f = Form(MakeWork({s1, SectorFile("s2.SCxml", "2")}));
  QAction* item = f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveContestCsv");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Salvaţi contestaţii pentru eTerra"));
  const QString csv = Tmp.filePath("contestatii.csv");
  QString title, suggested;
  f->Docs().SaveCsvDialog = [&](const QString& t, const QString& s) {
    title = t, suggested = s;
    return csv;
  };
  // The file written is shown in the file browser when the options ask for it.
  IniWriteValue(Files.optFile, QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), true);
  QStringList shown;
  f->Docs().ShowSavedFile = [&](const QString& file) { return shown << file, true; };
  item->trigger();
  EXPECT_EQ(shown, QStringList{csv});
  // Proposed in the UAT's folder under the work's name.
  EXPECT_EQ(title, QString::fromUtf8("Salvează contestaţii în fişier pentru eTerra"));
  EXPECT_EQ(QFileInfo(suggested).fileName(), "Sat_contestatii.csv");
  EXPECT_EQ(QFileInfo(QFileInfo(suggested).path()).canonicalFilePath(), QFileInfo(f->Editor().FileNameUAT()).canonicalPath());
  EXPECT_FALSE(ProcessRunning);
  const test::ProcResult py = test::Run(
      "python3", {"-c",
                  "import sys,csv\nb=open(sys.argv[1],'rb').read()\n"
                  "assert not b.startswith(b'\\xef\\xbb\\xbf')\n"
                  "assert b.count(b'\\r\\n')==b.count(b'\\n')==3\n"
                  "rows=list(csv.reader(b.decode('cp1250').splitlines(),delimiter=','))\n"
                  "print(rows[0][:2], len(rows[0]), rows[1][0], rows[1][9], rows[2][5])",
                  csv});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(),
            QString::fromUtf8("['sep', 'here'] 10 Nr. Crt Contestatii POP ”FANE”"));
  // The postal numbers: their own title, no proposed name.
  QAction* rens = f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveCsvRens");
  ASSERT_NE(rens, nullptr);
  suggested.clear();
  f->Docs().SaveCsvDialog = [&](const QString& t, const QString& s) {
    title = t, suggested = s;
    return QString();
  };
  rens->trigger();
  EXPECT_EQ(title, QString::fromUtf8("Salvează numerele poştale în fişier cu formatul RENS"));
  EXPECT_EQ(QFileInfo(suggested).canonicalFilePath(), QFileInfo(f->Editor().FileNameUAT()).canonicalPath());

  // No contestation in any sector: message 736 once, no file.
  f.reset();
  auto g = Form(MakeWork({SectorFile("s3.SCxml", "3")}));
  const QString none = Tmp.filePath("fara.csv");
  g->Docs().SaveCsvDialog = [&](const QString&, const QString&) { return none; };
  Sink.Shown.clear();
  EXPECT_FALSE(g->Docs().SaveContestCsvClick());
  EXPECT_EQ(Sink.Shown, QStringList{QString::fromUtf8("Nu sunt introduse contestaţii!")});
  EXPECT_FALSE(QFileInfo::exists(none));
}

// The three exports walk every sector file with their mark on the check
// button: while they go it is their Stop, and a click there ends the run
// with no file written and nothing to tell; afterwards the button is the
// check button with its menu again.
TEST_F(FormRozIRISaveDocs, TheExportsRunWithTheirStopOnTheCheckButton) {
  const TSpreadsheetThere xl(Tmp.filePath("rt"));
  RecordingShellOpener* rec = xl.rec;
  const QString s1 = SectorFile("s1.SCxml", "1");
  AddContest(s1);
  auto f = Form(MakeWork({s1, SectorFile("s2.SCxml", "2")}));
  QToolButton* check = f->Check().CheckButtonUAT();
  QMenu* menu = check->menu();
  ASSERT_NE(menu, nullptr);
  const QString csv = Tmp.filePath("export.csv");
  f->Docs().SaveCsvDialog = [&](const QString&, const QString&) { return csv; };
  for (const char* name : {"SaveContestCsv", "SaveCsvRens", "ExpRegContestToXL"}) {
    SCOPED_TRACE(name);
    QAction* item = f->Docs().SaveDocsMenu()->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr);
    Sink.Shown.clear();
    rec->opened.clear();
    QString face;
    uattest::TStopAtRunMark stop(check, [&] { face = check->text(); });
    item->trigger();
    EXPECT_TRUE(stop.Seen) << "the run showed no mark on the check button";
    EXPECT_EQ(face, QString::fromUtf8("&Opriţi execuţia     "));
    EXPECT_FALSE(QFileInfo::exists(csv));
    EXPECT_TRUE(rec->opened.isEmpty());
    EXPECT_EQ(Sink.Shown, QStringList()) << "a stop is no failure to tell";
    EXPECT_FALSE(ProcessRunning);
    EXPECT_EQ(check->menu(), menu);
    EXPECT_EQ(check->text(), QString::fromUtf8("&Verificare UAT"));
  }
  // Not stopped, the export writes as before.
  f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveContestCsv")->trigger();
  EXPECT_TRUE(QFileInfo::exists(csv)) << Sink.Shown.join('|').toStdString();
  // The contests taken from another sector file by land identifier: stopped
  // there, the table's files stay as they were; let run, sector 2 gets them.
  const QString other = SectorFile("other.SCxml", "9", 200);
  AddContest(other);
  f->Sync().ContestFilesDialog = [&](const QString&) { return QStringList{other}; };
  const QString s2 = f->Editor().GetFileSC(2);
  const QByteArray before = wftest::ReadBytes(s2);
  {
    uattest::TStopAtRunMark stop(check);
    f->Sync().AddContestFromFileClick();
    EXPECT_TRUE(stop.Seen) << "the run showed no mark on the check button";
  }
  EXPECT_EQ(wftest::ReadBytes(s2), before);
  EXPECT_FALSE(ProcessRunning);
  EXPECT_EQ(check->menu(), menu);
  f->Sync().AddContestFromFileClick();
  EXPECT_NE(wftest::ReadBytes(s2), before) << Lines(*f).join('|').toStdString();
}

// The properties the check window's lines name, saved as rectified: only
// they, in their sector's "(rectificate)" folder; without such lines the
// command says so and writes nothing.
TEST_F(FormRozIRISaveDocs, RectifiedPropertiesFromTheCheckWindowLines) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  f->SaveDocsGate = [] { return true; };
  int asked = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) {
    ++asked;
    return Tmp.filePath("livrare");
  };
  EXPECT_FALSE(f->Docs().SaveRectifFromMsgClick());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Sink.Shown.value(0), GetMsgVUD(1840));
  f->OpenCheckWindow();
  const sc::TMsgLineSC m = PropertyLineOfSector1();
  f->FormCheck()->AddLine(m);
  QAction* item = f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveRectifFromMsg");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Salvaţi ca rectificate imobilele din mesaje"));
  item->trigger();
  EXPECT_EQ(asked, 1);
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  EXPECT_TRUE(f->Docs().LastSaveDocs()->Complete) << f->Docs().LastSaveDocs()->Incomplete.join('\n').toStdString();
  EXPECT_EQ(f->Docs().LastSaveDocs()->SavedCGxml, 1);
  QStringList cg;
  const QString s1 = Tmp.filePath("livrare/S1");
  for (const QString& d : QDir(s1).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    EXPECT_TRUE(d.contains("rectificate")) << d.toStdString();
    cg += QDir(s1 + "/" + d).entryList({"*.CGxml"});
  }
  EXPECT_EQ(cg, QStringList{"102.CGxml"});
  EXPECT_FALSE(QDir(Tmp.filePath("livrare/S2")).exists());
}

// Stop in the check window while the run goes: it ends after the step in
// progress with "Oprire forţată", keeps the counts of what was written and
// leaves the window free for the next command.
TEST_F(FormRozIRISaveDocs, StopInTheCheckWindowEndsTheRun) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  f->SaveDocsGate = [] { return true; };
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return Tmp.filePath("livrare"); };
  f->OpenCheckWindow();
  bool clicked = false;
  QTimer stop;
  QObject::connect(&stop, &QTimer::timeout, [&] {
    QToolButton* b = f->FormCheck()->StopButton();
    if (!clicked && ProcessRunning && b->isEnabled()) {
      clicked = true;
      b->click();
    }
  });
  stop.start(0);
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  stop.stop();
  EXPECT_TRUE(clicked);
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  EXPECT_TRUE(f->Docs().LastSaveDocs()->Stopped);
  const QString all = Lines(*f).join('\n');
  EXPECT_TRUE(all.contains(QString::fromUtf8("Oprire forţată"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QString::fromUtf8("Salvare finalizată")));
  EXPECT_TRUE(all.contains(QString::fromUtf8("Număr fişiere CGxml salvate: %1").arg(f->Docs().LastSaveDocs()->SavedCGxml)));
  EXPECT_FALSE(ProcessRunning);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
}

// The check window's lines, every level.
QStringList AllLines(TFormRozIRI& f) {
  QStringList out;
  if (!f.FormCheck()) return out;
  for (QTreeWidgetItemIterator it(f.FormCheck()->Tree()); *it; ++it) out << (*it)->text(0);
  return out;
}

bool WaitIdle(TFormRozIRI& f) {
  QElapsedTimer t;
  t.start();
  while (f.FormCheck() && f.FormCheck()->IsCheckStarted() && t.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return f.FormCheck() && !f.FormCheck()->IsCheckStarted();
}

TEST_F(FormRozIRISaveDocs, TheButtonAndItsMenuRunTheThreeChecksOfTheUnit) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  QToolButton* b = f->Check().CheckButtonUAT();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), QString::fromUtf8("&Verificare UAT"));
  ASSERT_NE(b->menu(), nullptr);
  QAction* geom = b->menu()->findChild<QAction*>("CheckOnlyGeom");
  QAction* geomSect = b->menu()->findChild<QAction*>("CheckOnlyGeomSect");
  ASSERT_TRUE(geom && geomSect);
  EXPECT_EQ(geom->text(), QString::fromUtf8("Verificaţi doar geometria"));
  EXPECT_EQ(geomSect->text(), QString::fromUtf8("Verificaţi doar geometria sectoarelor"));

  // The full check: the data groups of the unit and the rows' geometry.
  b->click();
  ASSERT_NE(f->FormCheck(), nullptr);
  ASSERT_TRUE(WaitIdle(*f));
  const QStringList full = AllLines(*f);
  const auto has = [](const QStringList& l, const char* start) {
    return std::any_of(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(QString::fromUtf8(start)); });
  };
  EXPECT_TRUE(has(full, "VERIFICARE EXISTENŢĂ DATE")) << full.join('\n').toStdString();
  EXPECT_TRUE(has(full, "Timp scurs: ")) << full.join('\n').toStdString();
  EXPECT_FALSE(f->FormCheck()->LastRunValid()) << "the sectors' contours overlap";
  EXPECT_FALSE(f->IsBusy());

  // The geometry alone: no data group.
  geom->trigger();
  ASSERT_TRUE(WaitIdle(*f));
  const QStringList g = AllLines(*f);
  EXPECT_FALSE(has(g, "VERIFICARE EXISTENŢĂ DATE")) << g.join('\n').toStdString();
  EXPECT_TRUE(has(g, "Timp scurs: ")) << g.join('\n').toStdString();

  // The geometry of the sector files.
  geomSect->trigger();
  ASSERT_TRUE(WaitIdle(*f));
  const QStringList gs = AllLines(*f);
  EXPECT_FALSE(has(gs, "VERIFICARE EXISTENŢĂ DATE")) << gs.join('\n').toStdString();
  EXPECT_TRUE(has(gs, "Timp scurs: ")) << gs.join('\n').toStdString();
}

// Esc in the table stops a check that is going, as its Stop does.
TEST_F(FormRozIRISaveDocs, EscInTheTableStopsARunningCheck) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  f->OpenCheckWindow();
  std::atomic<bool> polled{false};
  QThread* ui = QThread::currentThread();
  f->FormCheck()->Checker().PollHook = [&, ui](int, int) {
    if (QThread::currentThread() == ui) return;
    polled = true;
    for (int i = 0; i < 500 && f->FormCheck()->Checker().Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  f->Check().CheckButtonUAT()->menu()->findChild<QAction*>("CheckOnlyGeom")->trigger();
  ASSERT_TRUE(f->FormCheck()->IsCheckStarted());
  for (int i = 0; i < 400 && !polled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f->Grid(), &esc);
  ASSERT_TRUE(WaitIdle(*f));
  EXPECT_TRUE(AllLines(*f).contains(QString::fromUtf8("Oprire forţată. Aşteptaţi ...")));
  EXPECT_FALSE(f->FormCheck()->LastRunValid());
  EXPECT_FALSE(f->IsBusy());
}

TEST_F(FormRozIRISaveDocs, TheCheckButtonStopsARunThatIsGoing) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  f->OpenCheckWindow();
  std::atomic<bool> polled{false};
  // The geometry check: its workers wait at their polls until Stop (the
  // full check reads the sector files on this thread first).
  QThread* ui = QThread::currentThread();
  f->FormCheck()->Checker().PollHook = [&, ui](int, int) {
    if (QThread::currentThread() == ui) return;
    polled = true;
    for (int i = 0; i < 500 && f->FormCheck()->Checker().Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  f->Check().CheckButtonUAT()->menu()->findChild<QAction*>("CheckOnlyGeom")->trigger();
  ASSERT_TRUE(f->FormCheck()->IsCheckStarted());
  EXPECT_TRUE(f->IsBusy()) << "the other commands wait for the check";
  // The hourglass over the editor while it runs; the arrow over the two
  // buttons still usable, while the pointer is over them.
  EXPECT_EQ(f->cursor().shape(), Qt::WaitCursor);
  QWidget* exit = f->findChild<QWidget*>("SizeButtonExit");
  ASSERT_NE(exit, nullptr);
  for (QWidget* b : {static_cast<QWidget*>(f->Check().CheckButtonUAT()), exit}) {
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(b, &enter);
    EXPECT_TRUE(b->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(b->cursor().shape(), Qt::ArrowCursor);
    QApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->testAttribute(Qt::WA_SetCursor)) << "the editor's hourglass again";
  }
  for (int i = 0; i < 400 && !polled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  f->Check().CheckButtonUAT()->click();
  ASSERT_TRUE(WaitIdle(*f));
  EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor) << "the cursor back after the run";
  {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(exit, &enter);
    EXPECT_FALSE(exit->testAttribute(Qt::WA_SetCursor)) << "no run: nothing to change";
  }
  EXPECT_TRUE(AllLines(*f).contains(QString::fromUtf8("Oprire forţată. Aşteptaţi ...")));
  EXPECT_FALSE(f->FormCheck()->LastRunValid());
  EXPECT_FALSE(f->IsBusy());
}

TEST_F(FormRozIRISaveDocs, WithoutItsOwnGateTheRunWaitsForTheUnitsCheck) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  int dialog = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) {
    ++dialog;
    return QString();  // cancelled: nothing is written either way
  };
  // Not known valid: the check runs, finds faults and nothing is asked; the
  // user is told why, the errors to mend counted, the check window in view.
  Sink.Shown.clear();
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  EXPECT_EQ(dialog, 0);
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_FALSE(f->FormCheck()->IsCheckStarted());
  EXPECT_FALSE(AllLines(*f).isEmpty());
  EXPECT_FALSE(ProcessRunning);
  ASSERT_EQ(Sink.Shown.size(), 1) << Sink.Shown.join('|').toStdString();
  EXPECT_TRUE(Sink.Shown[0].startsWith(QString::fromUtf8("Documentele nu au fost salvate. În fereastra de verificare, întâi corectaţi cele ")))
      << Sink.Shown[0].toStdString();
  EXPECT_TRUE(QRegularExpression(QString::fromUtf8("corectaţi cele [1-9][0-9]* erori")).match(Sink.Shown[0]).hasMatch())
      << Sink.Shown[0].toStdString();
  EXPECT_TRUE(f->FormCheck()->isVisible());
  // Every sector checked and the geometry known valid: no check, the folder is asked.
  TWorkRowStore& rows = f->Editor().Rows();
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCellTag(kUATColFile, r, -1);
  f->SetHasValidGeom(true);
  f->FormCheck()->Checker().PollHook = [](int, int) { ADD_FAILURE() << "no check should run"; };
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  EXPECT_EQ(dialog, 1);
}

// The CGxml export of a unit not known valid checks it first, under its own
// heading; the faults found write nothing and no folder is asked.
TEST_F(FormRozIRISaveDocs, TheCGxmlExportChecksTheUnitFirstUnderItsHeading) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  int dialog = 0;
  f->Register().CGxmlFolderDialog = [&](const QString&) {
    ++dialog;
    return QString();
  };
  TXStringGrid* g = f->Grid();
  g->SetSelection({2, 1, 10, g->RowCount() - 1});
  EXPECT_FALSE(f->Register().ToolButtonSaveAllCGxmlClick());
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_FALSE(f->FormCheck()->IsCheckStarted());
  const QStringList lines = AllLines(*f);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QString::fromUtf8("Verificare sectoare cadastrale din UAT ") +
                          f->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"))->currentText() +
                          QStringLiteral(" ..."))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Date invalide"))) << lines.join('\n').toStdString();
  EXPECT_EQ(dialog, 0);
}

// The documents of a unit not known valid: the unit's check first, under
// the line that names the unit; its faults write nothing.
TEST_F(FormRozIRISaveDocs, TheDocumentsRunChecksTheUnitFirstUnderItsName) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  int dialog = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) {
    ++dialog;
    return QString();
  };
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  ASSERT_NE(f->FormCheck(), nullptr);
  const QStringList lines = AllLines(*f);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("Verificare UAT ") +
                          f->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"))->currentText() + QStringLiteral(" ..."))
      << lines.join('\n').toStdString();
  EXPECT_EQ(dialog, 0);
}

// Signing asked for, with a signer whose settings do not pass (a PFX file
// whose password is not given): the signer's error, then question 329; No
// ends the run before the check, Yes goes on without signing. The
// spreadsheet index wanted without the spreadsheet program: notice 586, and
// the run goes on. A rectification with no line naming a property says so
// before it asks anything.
TEST_F(FormRozIRISaveDocs, SigningSettingsAndTheSpreadsheetNoticeBeforeTheRun) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SavePDF = true;
    o.OptSectCad.SignPdf = true;
    o.OptSectCad.SaveOpis = true;
    o.OptSectCad.SaveOpisXLS = true;
    o.PersAut.PersSign.TypeOperSign = documents::tosFilePFX;
    o.DocsSign.DatePosSignInfo[documents::tdsOpisAlfa].TypeSign = documents::tsInvisible;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    TIniFis ini(Files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
    o.PersAut.WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    TGenValueOptVUD back;
    back.ReadFromIniFile(Files.optFile);
    ASSERT_TRUE(back.GetSignFilesSC(back.OptSectCad.GetSignPdfSC()))
        << int(back.PersAut.PersSign.TypeOperSign) << back.OptSectCad.SavePDF << back.OptSectCad.SignPdf
        << back.GetSignOpisAlfa();
  }
  const bool excel = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = false;
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  int gate = 0;
  f->SaveDocsGate = [&] {
    ++gate;
    return false;
  };
  Sink.Answer = mrNo;
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  ASSERT_EQ(Sink.Cont.size(), 1);
  EXPECT_TRUE(Sink.Cont[0].contains("Microsoft Excel")) << Sink.Cont[0].toStdString();
  ASSERT_EQ(Sink.Asked.size(), 1) << Sink.Shown.join("|").toStdString();
  EXPECT_EQ(Sink.Asked[0], QString::fromUtf8("Continuaţi fără a semna documentele?"));
  EXPECT_EQ(gate, 0) << "No ends the run before the check";
  Sink.Asked.clear();
  Sink.Answer = mrYes;
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  EXPECT_EQ(Sink.Asked.size(), 1);
  EXPECT_EQ(gate, 1) << "Yes goes on, unsigned";
  // With no line of the check window naming a property, the rectification
  // has nothing to write: it says so and asks nothing about signing.
  Sink.Asked.clear();
  Sink.Shown.clear();
  EXPECT_FALSE(f->Docs().SaveRectifFromMsgClick());
  EXPECT_TRUE(Sink.Asked.isEmpty()) << Sink.Asked.join("|").toStdString();
  EXPECT_EQ(Sink.Shown.value(0), GetMsgVUD(1840)) << Sink.Shown.join("|").toStdString();
  documents::ReportSettings().ExcelInstalled = excel;
  EXPECT_FALSE(ProcessRunning);
}

// With the UAT plan asked for, limits that cannot be written stop the click
// with their own message before the signing question is asked.
TEST_F(FormRozIRISaveDocs, TheLimitsAreCheckedBeforeTheSigningQuestion) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SavePDF = true;
    o.OptSectCad.SignPdf = true;
    o.OptUAT.SaveShp = true;
    o.PersAut.PersSign.TypeOperSign = documents::tosFilePFX;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    TIniFis ini(Files.optFile, false);
    o.PersAut.WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  int gate = 0;
  f->SaveDocsGate = [&] { return ++gate, false; };
  ASSERT_NE(f->FormLimUAT(), nullptr);
  TWorkRowStore& lim = f->FormLimUAT()->Store();
  while (lim.RowCount() <= 2) lim.InsertRow(lim.RowCount());
  for (int r : {1, 2}) {
    lim.SetCell(kLimColHandle, r, "1A");
    lim.SetCell(kLimColDesc, r, r == 1 ? "a" : "b");
  }
  Sink.Answer = mrYes;
  Sink.Asked.clear();
  Sink.Shown.clear();
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGClick());
  EXPECT_EQ(Sink.Shown, QStringList{GetMsgVUD(1492, "1", "2")}) << Sink.Shown.join('|').toStdString();
  EXPECT_TRUE(Sink.Asked.isEmpty()) << Sink.Asked.join('|').toStdString();
  EXPECT_EQ(gate, 0);
}

// The register of the contestations of all sectors from the menu: one
// workbook opened for the user, read by openpyxl; its title names the
// sectors concerned, its rows the contestants.
TEST_F(FormRozIRISaveDocs, ContestationsRegisterWorkbookReadByOpenpyxl) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  const TSpreadsheetThere xl(Tmp.filePath("rt"));
  RecordingShellOpener* rec = xl.rec;
  const QString s1 = SectorFile("s1.SCxml", "1"), s2 = SectorFile("s2.SCxml", "2"), s3 = SectorFile("s3.SCxml", "3");
  AddContest(s1);
  AddContest(s3);
  auto f = Form(MakeWork({s1, s2, s3}));
  QAction* item = f->Docs().SaveDocsMenu()->findChild<QAction*>("ExpRegContestToXL");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("Exportaţi registru contestaţii în Excel"));
  item->trigger();
  EXPECT_FALSE(ProcessRunning);
  ASSERT_EQ(rec->opened.size(), 1) << Sink.Shown.join("|").toStdString();
  const test::ProcResult py = test::Run(
      "/usr/bin/python3", {"-c",
                  "import sys,openpyxl\nwb=openpyxl.load_workbook(sys.argv[1]); ws=wb.worksheets[0]\n"
                  "vals=[str(c) for r in ws.iter_rows(min_row=6, values_only=True) for c in r if c is not None]\n"
                  "print(wb.sheetnames[0]); print(ws['C2'].value.split(':')[-1].strip())\n"
                  "print(sorted(v for v in vals if v in ('101','301')), sum('fane' in v.lower() for v in vals))",
                  rec->opened[0].toLocalFile()});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(),
            QString::fromUtf8("Evidenta_contestatiilor\n1 şi 3\n['101', '301'] 2"));

  // No contestation in any sector: 736, nothing opened.
  f.reset();
  auto g = Form(MakeWork({s2}));
  rec->opened.clear();
  Sink.Shown.clear();
  EXPECT_FALSE(g->Docs().ExpRegContestToXLClick());
  EXPECT_EQ(Sink.Shown, QStringList{QString::fromUtf8("Nu sunt introduse contestaţii!")});
  EXPECT_TRUE(rec->opened.isEmpty());
  // Without the spreadsheet program: 592, nothing walked.
  documents::ReportSettings().ExcelInstalled = false;
  Sink.Shown.clear();
  EXPECT_FALSE(g->Docs().ExpRegContestToXLClick());
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains("Microsoft Excel"));
}

// The configuration file changed after the editor opened (another program,
// another window): each command that writes reads it again before it asks
// for its file or folder, so its numbers come out with the settings now in
// force; the documents run gives the report writer the configuration's
// settings back at its end.
TEST_F(FormRozIRISaveDocs, EachCommandReadsTheConfigurationAgainBeforeItWrites) {
  Files.progDir = Tmp.path() + u'/';
  Files.cfgFile = Tmp.filePath("Plovit.cfg");
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  {
    frame::TPlovCfgFile cfg(Files.progDir);
    cfg.SetInt("CfgUnits", "nrzeccoo", 5);
    cfg.SetInt("CfgFile", "BChCsv", '|');
    ASSERT_TRUE(cfg.WriteCfgToFile(Files.cfgFile));
  }
  // A whole run: the settings in force at its end are the file's.
  f->SaveDocsGate = [] { return true; };
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return Tmp.filePath("livrare"); };
  NrZecCoo = 3;
  f->Docs().SizeButtonSaveDocsCGClick();
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  EXPECT_EQ(f->Docs().LastSaveDocs()->SavedCGxml, 2) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(NrZecCoo, 5);
  int asked = 0;
  const auto cancel = [&asked](const QString&) {
    ++asked;
    return QString();
  };
  f->Docs().SaveCsvDialog = [&cancel](const QString&, const QString& s) { return cancel(s); };
  f->Docs().SaveDocsFolderDialog = cancel;
  f->Register().CGxmlFolderDialog = cancel;
  f->Draw().GESaveDialog = cancel;
  const struct {
    const char* name;
    std::function<void(TFormRozIRI&)> run;
  } commands[] = {
      {"SaveCsvRens", [](TFormRozIRI& w) { w.Docs().SaveCsvRensClick(); }},
      {"SaveContestCsv", [](TFormRozIRI& w) { w.Docs().SaveContestCsvClick(); }},
      {"SizeButtonSaveDocsCG", [](TFormRozIRI& w) { w.Docs().SizeButtonSaveDocsCGClick(); }},
      {"ToolButtonSaveAllCGxml", [](TFormRozIRI& w) { w.Register().ToolButtonSaveAllCGxmlClick(); }},
      {"SaveSectToFileGE", [](TFormRozIRI& w) { w.Draw().SaveSectToFileGEClick(); }},
      {"SaveNrPostToGE", [](TFormRozIRI& w) { w.Draw().SaveNrPostToGEClick(); }},
      {"SaveImobToGE", [](TFormRozIRI& w) { w.Draw().SaveImobToGEClick(TUATGEKind::All); }},
  };
  for (const auto& c : commands) {
    NrZecCoo = 3;
    ChCsvRap = u';';
    asked = 0;
    c.run(*f);
    EXPECT_EQ(asked, 1) << c.name << ": " << Sink.Shown.join('|').toStdString();
    EXPECT_EQ(NrZecCoo, 5) << c.name;
    EXPECT_EQ(ChCsvRap, QChar(u'|')) << c.name;
    EXPECT_FALSE(ProcessRunning) << c.name;
    // The rows made relative to the sector folder (given without its
    // trailing separator) still name their files.
    EXPECT_EQ(f->Editor().GetFileSC(1), Tmp.filePath("s1.SCxml")) << c.name;
  }
  ChCsvRap = u';';
}

// Esc on the documents button while a run goes stops it, as the check
// window's Stop does; at rest, or another key, it changes nothing.
TEST_F(FormRozIRISaveDocs, EscOnTheDocumentsButtonStopsTheRunGoing) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  auto* button = f->findChild<QToolButton*>("SizeButtonSaveDocsCG");
  ASSERT_NE(button, nullptr);
  const auto press = [&](int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(button, &e);
  };
  ProcessRunning = true;
  press(Qt::Key_A);
  EXPECT_TRUE(ProcessRunning);
  press(Qt::Key_Escape);
  EXPECT_FALSE(ProcessRunning);
  // At rest Esc is the button's own (nothing to stop).
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGKeyPress(QChar(27)));
  ProcessRunning = true;
  EXPECT_FALSE(f->Docs().SizeButtonSaveDocsCGKeyPress(QChar(u'x')));
  EXPECT_TRUE(f->Docs().SizeButtonSaveDocsCGKeyPress(QChar(27)));
  EXPECT_FALSE(ProcessRunning);
}

// A Google Earth object that takes every point as transformed and writes an
// empty document where the file is asked for.
class TWritingGE : public frame::TTransformEntitiesGE {
 public:
  TWritingGE() : TTransformEntitiesGE(QString(), 0, 1, false, QString()) {}
  bool ModelIsLoaded() const override { return true; }
  bool TransformPointsOfAllEntities(::TProgressProc) override { return true; }
  bool SaveEntitiesToFile(const QString& f, int) override {
    QFile out(f);
    return out.open(QIODevice::WriteOnly) && out.write("<kml/>") > 0;
  }
};

// The Google Earth save of a work not yet in a file: the dialog starts in
// the folder the UAT works were last used from (not the home folder), and
// the file written is shown in the file browser when the options ask for it.
TEST_F(FormRozIRISaveDocs, GoogleEarthSaveStartsInTheRememberedFolderAndShowsTheFile) {
  const QString remembered = Tmp.filePath("lucrari");
  ASSERT_TRUE(QDir().mkpath(remembered));
  Files.iniFile = Tmp.filePath("Plovit.ini");
  IniWriteValue(Files.iniFile, QString::fromUtf16(kFormRozIRISection), QStringLiteral("UATInitialDir"), remembered);
  auto f = Form(QString());
  f->Cells().AddSectFromFilesUAT({SectorFile("s1.SCxml", "1")});
  for (const char* name : {"EditNumePrenumeAut", "EditSerNrAut", "EditNrLucr"}) {
    auto* edit = f->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(QStringLiteral("Pop 12"));
  }
  ASSERT_FALSE(f->Editor().Rows().IsEmpty());
  frame::SetTransformEntitiesGEMaker(
      [](const QString&, int, int, bool, const QString&) { return std::make_unique<TWritingGE>(); });
  struct TRestore {
    bool open = GenValueOptVUD.OpenDirSaved;
    ~TRestore() {
      frame::SetTransformEntitiesGEMaker(nullptr);
      GenValueOptVUD.OpenDirSaved = open;
    }
  } restore;
  QStringList proposed, shown;
  f->Draw().GESaveDialog = [&](const QString& p) {
    proposed << p;
    return QDir(remembered).filePath(QStringLiteral("toate.kmz"));
  };
  f->Draw().ShowSavedFile = [&](const QString& file) { return shown << file, true; };
  for (const bool openDir : {true, false}) {
    GenValueOptVUD.OpenDirSaved = openDir;
    proposed.clear();
    shown.clear();
    EXPECT_TRUE(f->Draw().SaveImobToGEClick(TUATGEKind::All)) << Sink.Shown.join('|').toStdString();
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(proposed[0], QDir(remembered).filePath("Tot.kmz"));
    const QString written = QDir(remembered).filePath("toate.kmz");
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(shown, openDir ? QStringList{written} : QStringList()) << openDir;
    EXPECT_FALSE(ProcessRunning);
  }
}

// Saving the work reads the configuration again first (the coordinates are
// written with the decimals in force) and makes the rows' paths relative to
// the sector folder.
TEST_F(FormRozIRISaveDocs, SavingTheWorkReadsTheConfigurationAgain) {
  Files.progDir = Tmp.path() + u'/';
  Files.cfgFile = Tmp.filePath("Plovit.cfg");
  const QString work = MakeWork({SectorFile("s1.SCxml", "1")}, true);
  auto f = Form(work);
  {
    frame::TPlovCfgFile cfg(Files.progDir);
    cfg.SetInt("CfgUnits", "nrzeccoo", 5);
    ASSERT_TRUE(cfg.WriteCfgToFile(Files.cfgFile));
  }
  f->Editor().MarkModified();
  NrZecCoo = 3;
  f->SaveClick();
  EXPECT_FALSE(f->Editor().Modified()) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(NrZecCoo, 5);
  EXPECT_EQ(f->Editor().Rows().Cell(kUATColFile, 1), "s1.SCxml");
  EXPECT_EQ(f->Editor().GetFileSC(1), Tmp.filePath("s1.SCxml"));
}

// What a rectification needs of the options: an exchange file or a data
// sheet (else 242), and a format they are written in (else 243 naming
// CGxml, RTF and PDF); the register or the owners index alone do not start it.
TEST_F(FormRozIRISaveDocs, RectificationAsksForItsOwnOutputs) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  f->SaveDocsGate = [] { return true; };
  int asked = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return ++asked, QString(); };
  f->OpenCheckWindow();
  const sc::TMsgLineSC m = PropertyLineOfSector1();
  f->FormCheck()->AddLine(m);
  const struct {
    bool cgxml, fise, rtf, pdf;
    int msg;  // 0: the run goes on to its folder
  } cases[] = {{false, false, true, true, 242}, {false, true, false, false, 243}, {false, true, false, true, 0},
               {true, false, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveCGxml = c.cgxml;
    o.OptSectCad.SaveFiseDate = c.fise;
    o.OptSectCad.SaveRTF = c.rtf;
    o.OptSectCad.SavePDF = c.pdf;
    o.OptSectCad.SaveOpis = o.OptSectCad.SaveRegCad = true;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    Sink.Shown.clear();
    asked = 0;
    if (!f->FormCheck()->Model().SaveItemsInSectIdTeren().size()) f->FormCheck()->AddLine(m);
    f->Docs().SaveRectifFromMsgClick();
    if (c.msg) {
      ASSERT_FALSE(Sink.Shown.isEmpty());
      EXPECT_TRUE(Sink.Shown[0].startsWith(GetMsgVUD(c.msg).left(20))) << Sink.Shown[0].toStdString();
      if (c.msg == 243) { EXPECT_TRUE(Sink.Shown[0].contains("CGxml, RTF sau PDF")) << Sink.Shown[0].toStdString(); }
    }
    EXPECT_EQ(asked, c.msg ? 0 : 1) << Sink.Shown.join('|').toStdString();
  }
}

// The owners index ends with the count of its files over the table and,
// the options asking it, its folder shown a little later; two sector files
// holding one land give message 284, the count 0 and no folder; so does
// Cancel at the question about its file.
TEST_F(FormRozIRISaveDocs, TheOwnersIndexTellsItsCountAndShowsItsFolder) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveRTF = true;
    o.OptSectCad.SavePDF = o.OptSectCad.SaveOpisXLS = false;
    o.OptSectCad.ConfirmScr = true;
    o.OptSectCad.ClearDir = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    TIniFis ini(Files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), true);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TOpenedFoldersUAT opened;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
  const QString s1 = SectorFile("s1.SCxml", "1");
  AddHolders(s1);
  struct TUnset {
    ~TUnset() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  } unset;
  for (const bool sameLand : {false, true}) {
    SCOPED_TRACE(sameLand ? "one land in two sectors" : "every land once");
    const QString docs = Tmp.filePath(sameLand ? "opis2" : "opis1");
    const QString s2 = SectorFile("s2.SCxml", "2", sameLand ? 100 : -1);
    AddHolders(s2);
    auto f = Form(MakeWork({s1, s2}));
    f->Docs().SaveDocsFolderDialog = [&](const QString&) { return docs; };
    std::vector<std::pair<int, std::function<void()>>> later;
    f->DelayedCall = [&](int ms, std::function<void()> call) { later.emplace_back(ms, std::move(call)); };
    opened.urls.clear();
    Sink.Shown.clear();
    EXPECT_EQ(f->Docs().SaveOpisMultSCClick(), !sameLand) << Sink.Shown.join('|').toStdString();
    ASSERT_NE(ui::ColorHintWindow(), nullptr);
    EXPECT_TRUE(ui::ColorHintWindow()->Text().contains(
        QString::fromUtf8("Număr documente salvate: %1").arg(sameLand ? 0 : 1)))
        << ui::ColorHintWindow()->Text().toStdString();
    QStringList rtf;
    for (QDirIterator it(docs, {"*.rtf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) rtf << it.next();
    if (sameLand) {
      EXPECT_TRUE(rtf.isEmpty());
      EXPECT_EQ(Sink.Shown, QStringList{GetMsgVUD(284, "101")});
      EXPECT_TRUE(later.empty());
      continue;
    }
    ASSERT_EQ(rtf.size(), 1);
    EXPECT_TRUE(opened.urls.isEmpty()) << "opened before the count was seen";
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].first, f->OpenDirDelayMs);
    later[0].second();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(QDir::cleanPath(opened.urls[0].toLocalFile()), QFileInfo(rtf[0]).absolutePath());

    // Again into the same folder, Cancel at the question about the file.
    later.clear();
    ui::HideColorHint();
    Sink.ContAnswer = mrCancel;
    Sink.Cont.clear();
    EXPECT_FALSE(f->Docs().SaveOpisMultSCClick());
    // The notice that the sectors are not checked, then the file's question.
    ASSERT_FALSE(Sink.Cont.isEmpty());
    EXPECT_TRUE(Sink.Cont.last().contains(QFileInfo(rtf[0]).fileName())) << Sink.Cont.join('|').toStdString();
    ASSERT_NE(ui::ColorHintWindow(), nullptr);
    EXPECT_TRUE(ui::ColorHintWindow()->Text().contains(QString::fromUtf8("Număr documente salvate: 0")))
        << ui::ColorHintWindow()->Text().toStdString();
    EXPECT_TRUE(later.empty());
    Sink.ContAnswer = mrYes;
  }
}

// A run that wrote something brings the program, gone to the back
// meanwhile, to the front with a beep (sounded only for a program at the
// back); one that wrote nothing leaves it where it is; the owners index,
// once written, brings it too.
TEST_F(FormRozIRISaveDocs, AProgramAtTheBackComesToTheFrontWhenTheRunHasWritten) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveCGxml = false;
    o.OptSectCad.SaveRTF = true;
    o.OptSectCad.SavePDF = o.OptSectCad.SaveOpisXLS = false;
    o.OptSectCad.ClearDir = false;
    o.OptUAT.ConfirmScr = true;
    o.OptUAT.ClearDir = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  }
  auto beeper = std::make_unique<CountingBeeper>();
  CountingBeeper* beeps = beeper.get();
  struct TRestore {
    std::unique_ptr<Beeper> previous;
    ~TRestore() {
      SetBeeper(std::move(previous));
      ui::SetMainForm(nullptr);
    }
  } restore{SetBeeper(std::move(beeper))};
  const QString s1 = SectorFile("s1.SCxml", "1"), s2 = SectorFile("s2.SCxml", "2");
  AddHolders(s1);
  AddHolders(s2);
  auto f = Form(MakeWork({s1, s2}, true));
  ui::SetMainForm(f.get());
  f->SaveDocsGate = [] { return true; };
  // The user goes to another program while the folder is chosen.
  f->Docs().SaveDocsFolderDialog = [&](const QString&) {
    QApplication::setActiveWindow(nullptr);
    return Tmp.filePath("livrare");
  };
  f->DelayedCall = [](int, std::function<void()>) {};
  ASSERT_TRUE(f->Docs().SizeButtonSaveDocsCGClick()) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(beeps->Count(), 1);

  Sink.ContAnswer = mrNo;  // every layer refused: nothing written
  f->Docs().SizeButtonSaveDocsCGClick();
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  ASSERT_FALSE(f->Docs().LastSaveDocs()->AnySaved());
  EXPECT_EQ(beeps->Count(), 1);
  QApplication::setActiveWindow(nullptr);

  Sink.ContAnswer = mrYes;
  EXPECT_TRUE(f->Docs().SaveOpisMultSCClick()) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(beeps->Count(), 2);
}

// A plan-only run opens the folder it wrote into (the options ask it); the
// same run again, every layer refused at its overwrite question, wrote
// nothing: the check window has no "Salvare finalizată" and the folder is
// not opened.
TEST_F(FormRozIRISaveDocs, ARunThatWroteNothingDoesNotOpenTheFolder) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveCGxml = false;
    o.OptSectCad.SaveRTF = true;
    o.OptSectCad.ClearDir = false;
    o.OptUAT.ConfirmScr = true;
    o.OptUAT.ClearDir = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    TIniFis ini(Files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), true);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TOpenedFoldersUAT opened;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
  struct TUnset {
    ~TUnset() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  } unset;
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}, true));
  f->SaveDocsGate = [] { return true; };
  const QString docs = Tmp.filePath("livrare");
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return docs; };
  // The desktop's handler is called at once, before the click returns.
  EXPECT_TRUE(f->Docs().SizeButtonSaveDocsCGClick()) << Sink.Shown.join('|').toStdString();
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  EXPECT_GT(f->Docs().LastSaveDocs()->SavedShp, 0);
  {
    // The closing block: the counts, then the time the run took.
    const QStringList lines = Lines(*f);
    const qsizetype done = lines.indexOf(QString::fromUtf8("Salvare finalizată"));
    ASSERT_GE(done, 0) << lines.join('|').toStdString();
    const QRegularExpression time(QStringLiteral("^Timp scurs: \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    const qsizetype at = lines.indexOf(time);
    EXPECT_GT(at, done + 3) << lines.join('|').toStdString();
    EXPECT_TRUE(at >= 0 && lines.value(at + 1).isEmpty()) << lines.join('|').toStdString();
  }
  ASSERT_EQ(opened.urls.size(), 1);
  EXPECT_EQ(QDir::cleanPath(opened.urls[0].toLocalFile()), QDir::cleanPath(docs));

  opened.urls.clear();
  Sink.ContAnswer = mrNo;
  Sink.Cont.clear();
  f->Docs().SizeButtonSaveDocsCGClick();
  EXPECT_FALSE(Sink.Cont.isEmpty()) << "no overwrite question";
  ASSERT_NE(f->Docs().LastSaveDocs(), nullptr);
  EXPECT_FALSE(f->Docs().LastSaveDocs()->AnySaved());
  EXPECT_FALSE(f->Docs().LastSaveDocs()->Stopped);
  EXPECT_FALSE(Lines(*f).contains(QString::fromUtf8("Salvare finalizată"))) << Lines(*f).join('|').toStdString();
  EXPECT_TRUE(opened.urls.isEmpty()) << opened.urls.value(0).toString().toStdString();
  EXPECT_FALSE(ProcessRunning);
}

// Lines of a check window the user has closed name nothing to rectify: the
// rectification says 1840 and asks for no folder; shown again, the same
// lines start it.
TEST_F(FormRozIRISaveDocs, AClosedCheckWindowNamesNoPropertyToRectify) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  f->SaveDocsGate = [] { return true; };
  int asked = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return ++asked, QString(); };
  f->OpenCheckWindow();
  const sc::TMsgLineSC m = PropertyLineOfSector1();
  f->FormCheck()->AddLine(m);
  f->FormCheck()->CloseButton()->click();
  QApplication::processEvents();
  ASSERT_FALSE(f->FormCheck()->isVisible());
  Sink.Shown.clear();
  EXPECT_FALSE(f->Docs().SaveRectifFromMsgClick());
  EXPECT_EQ(Sink.Shown, QStringList{GetMsgVUD(1840)});
  EXPECT_EQ(asked, 0);
  f->OpenCheckWindow();
  QApplication::processEvents();
  ASSERT_FALSE(Lines(*f).isEmpty()) << "the lines are kept while the window is closed";
  Sink.Shown.clear();
  f->Docs().SaveRectifFromMsgClick();
  EXPECT_EQ(asked, 1) << Sink.Shown.join('|').toStdString();
}

// Cancel in the folder dialog of the documents run or of the rectification
// writes nothing and leaves the check window without its lines.
TEST_F(FormRozIRISaveDocs, CancelInTheFolderDialogClearsTheCheckWindow) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  f->SaveDocsGate = [] { return true; };
  int asked = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return ++asked, QString(); };
  f->OpenCheckWindow();
  const sc::TMsgLineSC m = PropertyLineOfSector1();
  for (const bool rectif : {false, true}) {
    SCOPED_TRACE(rectif ? "rectification" : "documents");
    f->FormCheck()->AddLine(m);
    ASSERT_FALSE(Lines(*f).isEmpty());
    EXPECT_FALSE(rectif ? f->Docs().SaveRectifFromMsgClick() : f->Docs().SizeButtonSaveDocsCGClick());
    EXPECT_EQ(asked, rectif ? 2 : 1) << Sink.Shown.join('|').toStdString();
    EXPECT_TRUE(Lines(*f).isEmpty()) << Lines(*f).join('|').toStdString();
    EXPECT_EQ(f->Docs().LastSaveDocs(), nullptr);
    EXPECT_FALSE(ProcessRunning);
  }
}

// A message about what to choose in the options (242, 243) leaves the mouse
// pointer on the options button, one about no line naming a property (1840)
// on the criteria search button, for the documents run, the rectification
// and the owners index alike; with the options' pointer setting off the
// pointer stays where it is. No folder is asked.
TEST_F(FormRozIRISaveDocs, TheMessagesAboutWhatToChoosePointToItsButton) {
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
  f->SaveDocsGate = [] { return true; };
  int asked = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return ++asked, QString(); };
  f->OpenCheckWindow();
  const sc::TMsgLineSC m = PropertyLineOfSector1();
  const auto centre = [&](const char* name) {
    auto* b = f->findChild<QToolButton*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b ? b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2)) : QPoint();
  };
  const QPoint options = centre("ToolButtonOptVUD"), search = centre("ToolButtonFiltreUAT");
  ASSERT_NE(options, search);
  enum TCmd { cmDocs, cmRectif, cmOpis };
  const auto none = [](TOptSectCad& o) {
    o.SaveCGxml = o.SaveFiseDate = o.SaveOpis = o.SaveOpisXLS = o.SaveRegCad = o.SaveShp = false;
    o.SaveRTF = o.SavePDF = false;
  };
  const struct {
    const char* name;
    TCmd cmd;
    std::function<void(TGenValueOptVUD&)> set;
    bool line;  // a check window line naming a property
    int msg;
    QPoint at;
  } cases[] = {
      {"documents, nothing to write", cmDocs, [&](TGenValueOptVUD& o) { none(o.OptSectCad), o.OptUAT.SaveShp = false; },
       true, 242, options},
      {"documents, no format", cmDocs, [&](TGenValueOptVUD& o) { none(o.OptSectCad), o.OptSectCad.SaveFiseDate = true; },
       true, 243, options},
      {"rectification, nothing to write", cmRectif,
       [&](TGenValueOptVUD& o) { none(o.OptSectCad), o.OptSectCad.SaveRTF = true; }, true, 242, options},
      {"rectification, no format", cmRectif,
       [&](TGenValueOptVUD& o) { none(o.OptSectCad), o.OptSectCad.SaveFiseDate = true; }, true, 243, options},
      {"rectification, no line names a property", cmRectif,
       [&](TGenValueOptVUD& o) { none(o.OptSectCad), o.OptSectCad.SaveCGxml = true; }, false, 1840, search},
      {"owners index, no format", cmOpis, [&](TGenValueOptVUD& o) { none(o.OptSectCad); }, true, 243, options},
  };
  for (const bool move : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (move ? "" : ", pointer setting off"));
      TGenValueOptVUD o;
      o.ReadFromIniFile(Files.optFile);
      c.set(o);
      QString why;
      ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
      {
        TIniFis ini(Files.optFile, false);
        ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("MutaMouse"), move);
        ASSERT_TRUE(ini.UpdateFile());
      }
      f->FormCheck()->ClearAllMsg();
      if (c.line) f->FormCheck()->AddLine(m);
      const QPoint away = options + QPoint(300, 200);
      QCursor::setPos(away);
      Sink.Shown.clear();
      const bool ran = c.cmd == cmDocs     ? f->Docs().SizeButtonSaveDocsCGClick()
                       : c.cmd == cmRectif ? f->Docs().SaveRectifFromMsgClick()
                                           : f->Docs().SaveOpisMultSCClick();
      EXPECT_FALSE(ran);
      ASSERT_EQ(Sink.Shown.size(), 1) << Sink.Shown.join('|').toStdString();
      EXPECT_TRUE(Sink.Shown[0].startsWith(GetMsgVUD(c.msg).left(20))) << Sink.Shown[0].toStdString();
      EXPECT_EQ(QCursor::pos(), move ? c.at : away);
    }
  }
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(ProcessRunning);
}

// The owners index of the UAT asks for no folder while a row's sector file is
// missing (the sector files are checked first) or no row names a file.
TEST_F(FormRozIRISaveDocs, OwnersIndexChecksTheSectorFilesBeforeTheFolder) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveRTF = true;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  }
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), Tmp.filePath("lipsa.SCxml")}));
  int asked = 0;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return ++asked, QString(); };
  Sink.Shown.clear();
  EXPECT_FALSE(f->Docs().SaveOpisMultSCClick());
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Sink.Shown.isEmpty());
  EXPECT_FALSE(ProcessRunning);
}

// While the owners index is written no other command of the window starts:
// one tried at every chance the run gives the event loop is refused (it asks
// for no file); once the run has ended (its count shown over the table,
// which lets events in) the same command starts.
TEST_F(FormRozIRISaveDocs, NoOtherCommandStartsWhileTheOwnersIndexIsWritten) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveRTF = true;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  }
  auto f = Form(MakeWork({SectorFile("s1.SCxml", "1"), SectorFile("s2.SCxml", "2")}));
  // Wide enough for the status bar's clock: its first tick lets events in.
  f->resize(1600, f->height());
  QApplication::processEvents();
  bool folderGiven = false;
  f->Docs().SaveDocsFolderDialog = [&](const QString&) {
    folderGiven = true;
    return Tmp.filePath("opis");
  };
  int csvAsked = 0;
  f->Docs().SaveCsvDialog = [&](const QString&, const QString&) { return ++csvAsked, QString(); };
  int tries = 0, busySeen = 0;
  QTimer other;
  // The run goes while the check window's Stop is enabled.
  bool began = false;
  const auto ended = [&] {
    const bool going = f->FormCheck() && f->FormCheck()->StopButton()->isEnabled();
    began = began || going;
    return began && !going;
  };
  QObject::connect(&other, &QTimer::timeout, [&] {
    if (!folderGiven || ended()) return;
    ++tries;
    busySeen += f->IsBusy();
    f->Docs().SaveCsvRensClick();
  });
  other.start(0);
  f->Docs().SaveOpisMultSCClick();
  other.stop();
  ASSERT_GT(tries, 0) << "the run gave the event loop no chance";
  EXPECT_EQ(busySeen, tries);
  EXPECT_EQ(csvAsked, 0) << "a command started while the index was written";
  EXPECT_FALSE(f->IsBusy());
  f->Docs().SaveCsvRensClick();
  EXPECT_EQ(csvAsked, 1);
}

// Every road of the editor takes the options file alike: without the file
// each takes the defaults of the keys (the saved files' folder opened, an
// undo history of 2048 MB), with it what it holds. The contestations file
// tells the first by the file it shows, the CGxml export by the folder it
// opens after the run.
TEST_F(FormRozIRISaveDocs, EveryRoadTakesTheOptionsFileAlike) {
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Tmp.path()));
  const TGenValueOptVUD saved = GenValueOptVUD;
  const QString s1 = SectorFile("s1.SCxml", "1");
  AddContest(s1);
  const QString work = MakeWork({s1}, true);
  struct TSeen {
    bool OpenDir;
    int SpMem;  // -1: the road shows none
  };
  using TPrepare = std::function<void()>;
  const auto opened = [&](std::unique_ptr<TFormRozIRI>& f) {
    TWorkRowStore& rows = f->Editor().Rows();
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) rows.SetCellTag(kUATColFile, r, -1);
    f->SetHasValidGeom(true);
  };
  const std::vector<std::pair<const char*, std::function<TSeen(const TPrepare&)>>> roads = {
      {"the window's start",
       [&](const TPrepare& prepare) {
         prepare();
         auto f = Form(work);
         EXPECT_EQ(f->Editor().Rows().UndoStack()->MaxMemSizeInMB(), uint64_t(GenValueOptVUD.SpMemHist));
         return TSeen{GenValueOptVUD.OpenDirSaved, GenValueOptVUD.SpMemHist};
       }},
      {"the options saved in another editor",
       [&](const TPrepare& prepare) {
         auto f = Form(work);
         prepare();
         GenValueOptVUD = TGenValueOptVUD();
         auto peer = BusWindow::Register("TFormRidAV", "peer");
         EXPECT_TRUE(peer);
         if (!peer) return TSeen{false, -2};
         EXPECT_TRUE(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeDocOptions, {}, 5000).delivered);
         QElapsedTimer t;
         t.start();
         while (GenValueOptVUD.SpMemHist == 0 && t.elapsed() < 8000) {
           QApplication::processEvents(QEventLoop::AllEvents, 50);
           ProcessBusMessages(20);
         }
         return TSeen{GenValueOptVUD.OpenDirSaved, GenValueOptVUD.SpMemHist};
       }},
      {"the contestations file",
       [&](const TPrepare& prepare) {
         auto f = Form(work);
         prepare();
         f->Docs().SaveCsvDialog = [&](const QString&, const QString&) { return Tmp.filePath("contestatii.csv"); };
         QStringList shown;
         f->Docs().ShowSavedFile = [&](const QString& file) { return shown << file, true; };
         EXPECT_TRUE(f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveContestCsv") != nullptr);
         f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveContestCsv")->trigger();
         EXPECT_TRUE(QFileInfo::exists(Tmp.filePath("contestatii.csv")));
         return TSeen{!shown.isEmpty(), -1};
       }},
      {"the CGxml export",
       [&](const TPrepare& prepare) {
         auto f = Form(work);
         opened(f);
         prepare();
         f->SaveDocsGate = [] { return true; };
         int calls = 0;
         f->DelayedCall = [&](int, std::function<void()>) { ++calls; };
         const QString out = Tmp.filePath("cgxml");
         QDir().mkpath(out);
         f->Register().CGxmlFolderDialog = [&](const QString&) { return out; };
         Sink.Answer = mrYes;  // existing files overwritten
         f->Grid()->SetSelection({2, 1, 10, f->Grid()->RowCount() - 1});
         EXPECT_TRUE(f->Register().ToolButtonSaveAllCGxmlClick());
         EXPECT_TRUE(f->Register().LastCGxmlRun() && f->Register().LastCGxmlRun()->Saved > 0);
         return TSeen{calls == 1, -1};
       }},
  };
  const std::vector<std::tuple<const char*, TPrepare, TSeen>> states = {
      {"no options file", [&] { QFile::remove(Files.optFile); }, {true, 2048}},
      {"an options file",
       [&] {
         QFile ini(Files.optFile);
         ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
         ini.write("[VUD options]\r\nOpenDirSaved=0\r\nSpMemHist=7\r\n");
       },
       {false, 7}},
  };
  for (const auto& [state, prepare, want] : states) {
    for (const auto& [road, run] : roads) {
      SCOPED_TRACE(std::string(state) + ", " + road);
      const TSeen seen = run(prepare);
      EXPECT_EQ(seen.OpenDir, want.OpenDir);
      if (seen.SpMem != -1) { EXPECT_EQ(seen.SpMem, want.SpMem); }
    }
  }
  GenValueOptVUD = saved;
  GenValueOptVUD.SetToGeneralUse(tmUAT);
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

// The rectification shows the check window in the unit's mode, with the
// options' choice of selecting the first error, whether the user had closed
// it (its lines then name nothing) or it is shown without such lines.
TEST_F(FormRozIRISaveDocs, TheRectificationShowsTheCheckWindowInTheUnitsMode) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptUAT.SelFirstErr = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  }
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed window" : "shown window");
    auto f = Form(MakeWork({SectorFile("s1.SCxml", "1")}, true));
    f->SaveDocsGate = [] { return true; };
    int asked = 0;
    f->Docs().SaveDocsFolderDialog = [&](const QString&) { return ++asked, QString(); };
    f->OpenCheckWindow();
    if (closed) {
      f->FormCheck()->AddLine(PropertyLineOfSector1());
      f->FormCheck()->CloseButton()->click();
      QApplication::processEvents();
      ASSERT_FALSE(f->FormCheck()->isVisible());
    }
    Sink.Shown.clear();
    EXPECT_FALSE(f->Docs().SaveRectifFromMsgClick());
    EXPECT_EQ(Sink.Shown, QStringList{GetMsgVUD(1840)});
    EXPECT_EQ(asked, 0);
    ASSERT_NE(f->FormCheck(), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(f->FormCheck()->isVisible());
    EXPECT_EQ(f->FormCheck()->Mode(), tmUAT);
    // The window's own default is to select it; these options say not.
    EXPECT_FALSE(f->FormCheck()->SelFirstErr);
  }
}

// The owners index's bar goes to twice the table's count of properties
// while the files are read, runs without an end while the index is written
// (its overwrite question comes then) and is hidden at the end.
TEST_F(FormRozIRISaveDocs, TheOwnersIndexBarReadsThenRunsWithoutAnEndWhileWriting) {
  {
    TGenValueOptVUD o;
    o.ReadFromIniFile(Files.optFile);
    o.OptSectCad.SaveRTF = true;
    o.OptSectCad.SavePDF = o.OptSectCad.SaveOpisXLS = false;
    o.OptSectCad.ConfirmScr = true;
    o.OptSectCad.ClearDir = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  }
  const QString s1 = SectorFile("s1.SCxml", "1"), s2 = SectorFile("s2.SCxml", "2");
  AddHolders(s1);
  AddHolders(s2);
  auto f = Form(MakeWork({s1, s2}, false, 2));
  f->Docs().SaveDocsFolderDialog = [&](const QString&) { return Tmp.filePath("opis"); };
  f->DelayedCall = [](int, std::function<void()>) {};
  auto* bar = f->findChild<QProgressBar*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  // The bar while the files are read: sampled whenever the run lets events in.
  QList<int> maxima;
  QTimer sample;
  QObject::connect(&sample, &QTimer::timeout, [&] {
    if (bar->isVisible() && bar->maximum() > 0 && !maxima.contains(bar->maximum())) maxima << bar->maximum();
  });
  sample.start(0);
  ASSERT_TRUE(f->Docs().SaveOpisMultSCClick()) << Sink.Shown.join('|').toStdString();
  sample.stop();
  EXPECT_EQ(maxima, QList<int>{8}) << "2 sectors of 2 properties";
  EXPECT_FALSE(bar->isVisible());
  // Again: the question about the index's file comes while it is written.
  bool marquee = false, visible = false;
  Sink.OnCont = [&] {
    visible = bar->isVisible();
    marquee = bar->minimum() == 0 && bar->maximum() == 0;
  };
  Sink.Cont.clear();
  ASSERT_TRUE(f->Docs().SaveOpisMultSCClick()) << Sink.Shown.join('|').toStdString();
  Sink.OnCont = nullptr;
  ASSERT_GE(Sink.Cont.size(), 1);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(marquee);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_GT(bar->maximum(), 0) << "a finished bar is no marquee";
}

}  // namespace

#include "test_formroziri_savedocs.moc"
