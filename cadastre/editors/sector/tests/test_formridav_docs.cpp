// The deliverable items of the sector editor's save menu: their captions,
// the contests file (message 30 on an empty table and 736 on a table without
// contests, both before any file is asked for; the proposed name and the
// written file), and the index over two sector files with the editor's own
// file still locked afterwards; the register of contests as a workbook.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>

#include "Contested.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "ScreenProvider.h"
#include "SCWinBatches.h"
#include "Imobil.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "XStringGrid.h"
#include "FormLstPers.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "SCWinCells.h"
#include "VudGlobals.h"
#include <functional>
#include "PlovitTest.h"
#include "ShellOpen.h"
#include "VarMSO.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

QString OneContest(int nr, const QString& last) {
  TContestedList list;
  TContested c;
  c.ContestNr = nr;
  c.ContestDate = 46372;
  c.SolutionNr = nr + 100;
  c.SolutionDate = 46373;
  c.Stare = QString::fromUtf8("în lucru");
  c.AltaPers.PersType = 0;
  c.AltaPers.SetLastName(last);
  c.AltaPers.SetFirstName(QStringLiteral("Ana"));
  c.AltaPers.CnpCui = QStringLiteral("1800101123456");
  list.Add(c, false);
  return list.SaveToCsvString(u',');
}

class DocsMenuTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form(const QString& file = {}) {
    auto f = SCFixture::Form(file);
    f->Batches().Dialogs.DocsSave = [this](const QString& proposed) {
      proposals << proposed;
      return answer;
    };
    return f;
  }
  // A sector file of three rows, the given sector number, identifiers from
  // base; contests in rows 1 and 2 when asked.
  QString SectorFile(const QString& name, const QString& nr, int base, bool contests) {
    TFileDocCad w(true);
    wftest::FillWork(w, 3);
    for (int r = 1; r <= 3; ++r) {
      w.Rows().SetCell(wcIdTeren, r, QString::number(base + r));
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
      w.Rows().SetCell(wcPersoane, r, QString());
      w.Rows().SetCell(wcActe, r, QString());
      w.Rows().SetCell(wcInscrieri, r, QString());
      w.Rows().SetCell(wcContestatii, r, contests && r < 3 ? OneContest(r, QStringLiteral("Pop%1").arg(r)) : QString());
    }
    w.Info().Siruta = 201;
    w.Info().SectNr = nr;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    ReleaseFileLock(h);
    return Path(name);
  }
  static QAction* Item(TFormRidAV& form, const char* name) {
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenuSaveDocsCG"));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
  }
  QStringList proposals;
  QString answer;
};

TEST_F(DocsMenuTest, CaptionsAndRefusalsBeforeAnyFileIsAsked) {
  auto form = Form();
  QAction* csv = Item(*form, "SaveContestCsv");
  QAction* opis = Item(*form, "SaveOpisMultSC");
  ASSERT_NE(csv, nullptr);
  ASSERT_NE(opis, nullptr);
  EXPECT_EQ(csv->text(), QString::fromUtf8("Salvaţi contestaţii pentru eTerra ..."));
  EXPECT_EQ(opis->text(), QString::fromUtf8("Salvaţi opis sectoare cadastrale ..."));
  sink.errors.clear();
  csv->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu sunt introduse imobile!"));

  auto withFile = Form(SectorFile("S5.SCxml", "5", 500, false));
  sink.errors.clear();
  EXPECT_FALSE(withFile->Batches().SaveContestCsvClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu sunt introduse contestaţii!"));
  EXPECT_TRUE(proposals.isEmpty()) << "no file is asked for without a contest";

  // No kind of index file chosen in the options: 243 before the file choice.
  TOptSectCad& o = withFile->Editor().Document().WorkFile().OptSectCad();
  o.SaveRTF = o.SavePDF = o.SaveOpisXLS = false;
  bool asked = false;
  withFile->Batches().Dialogs.OpisFiles = [&] {
    asked = true;
    return QStringList();
  };
  sink.errors.clear();
  EXPECT_FALSE(withFile->Batches().SaveOpisMultSCClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu a fost selectat tipul"))) << sink.errors[0].toStdString();
  EXPECT_FALSE(asked);
}

TEST_F(DocsMenuTest, ContestsFileBesideTheSectorFile) {
  auto form = Form(SectorFile("S7.SCxml", "7", 700, true));
  answer = Path("out/contest");  // no extension: ".csv" is added
  QDir().mkpath(Path("out"));
  ASSERT_TRUE(form->Batches().SaveContestCsvClick()) << sink.errors.join('\n').toStdString();
  ASSERT_EQ(proposals.size(), 1);
  EXPECT_EQ(proposals[0], Path("S7_contestatii.csv"));
  EXPECT_EQ(form->Batches().LastDocsFile(), Path("out/contest.csv"));
  QFile f(Path("out/contest.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  EXPECT_TRUE(b.startsWith("\xEF\xBB\xBFsep,here,,,,,,,,\r\nNr. Crt,")) << b.left(40).toStdString();
  EXPECT_TRUE(b.contains(",POP1,ANA,701,")) << b.toStdString();
  EXPECT_TRUE(b.contains(",POP2,ANA,702,")) << b.toStdString();
}

// A contests file that cannot be written is said in the window, not only on
// the console.
TEST_F(DocsMenuTest, AContestsFileThatCannotBeWrittenIsTold) {
  auto form = Form(SectorFile("S7.SCxml", "7", 700, true));
  answer = Path("nowhere/contest.csv");  // a folder that is not there
  sink.errors.clear();
  EXPECT_FALSE(form->Batches().SaveContestCsvClick());
  EXPECT_FALSE(QFileInfo::exists(answer));
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Fişierul „") + answer + QString::fromUtf8("” nu a fost salvat.")))
      << sink.errors[0].toStdString();
}

TEST_F(DocsMenuTest, RegisterOfContestsWorkbookReadByOpenpyxl) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Path("rt")));
  auto opener = std::make_unique<RecordingShellOpener>(true);
  RecordingShellOpener* rec = opener.get();
  auto previous = SetShellOpener(std::move(opener));
  const bool excel = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = false;
  auto form = Form(SectorFile("S7.SCxml", "7", 700, true));
  sink.errors.clear();
  EXPECT_FALSE(form->Batches().ExpRegContestToXLClick()) << "no spreadsheet program: warning 592";
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains("Microsoft Excel")) << sink.errors[0].toStdString();
  sink.errors.clear();
  documents::ReportSettings().ExcelInstalled = true;
  EXPECT_TRUE(form->Batches().ExpRegContestToXLClick()) << sink.errors.join('\n').toStdString();
  documents::ReportSettings().ExcelInstalled = excel;
  ASSERT_EQ(rec->opened.size(), 1);
  const QString book = rec->opened[0].toLocalFile();
  QProcess py;
  py.start("/usr/bin/python3",
           {"-c",
            "import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "vals=[str(c) for r in ws.iter_rows(min_row=6, values_only=True) for c in r if c is not None]\n"
            "print(ws.title, '701' in vals, '702' in vals, sum(v.startswith('POP') for v in vals))",
            book});
  ASSERT_TRUE(py.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed().toStdString(), "Evidenta_contestatiilor True True 2")
      << py.readAllStandardError().toStdString();
  SetShellOpener(std::move(previous));
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

TEST_F(DocsMenuTest, IndexOverTwoFilesKeepsTheEditorsFileLocked) {
  const QString s8 = SectorFile("S8.SCxml", "8", 800, false);
  const QString s7 = SectorFile("S7.SCxml", "7", 700, false);
  auto form = Form(s7);
  ASSERT_TRUE(IsFileHeld(s7)) << "the editor holds its open file";
  QDir().mkpath(Path("docs"));
  form->Editor().Document().WorkFile().OptSectCad().SaveRTF = true;
  form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;  // no signature picture chosen
  form->Batches().Dialogs.OpisFiles = [&] { return QStringList{s8, s7}; };
  form->Batches().Dialogs.OpisFolder = [&] { return Path("docs"); };
  sink.errors.clear();
  EXPECT_TRUE(form->Batches().SaveOpisMultSCClick()) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(form->Batches().LastOpisResult().MsgNo, 0) << form->Batches().LastOpisResult().Message.toStdString();
  EXPECT_EQ(form->Batches().LastOpisResult().JoinedSect, "7_S8");
  EXPECT_TRUE(IsFileHeld(s7)) << "the lock is never released";

  // The same identifiers in a second file: 284, nothing written.
  const QString s9 = SectorFile("S9.SCxml", "9", 700, false);
  form->Batches().Dialogs.OpisFiles = [&] { return QStringList{s7, s9}; };
  sink.errors.clear();
  EXPECT_FALSE(form->Batches().SaveOpisMultSCClick());
  EXPECT_EQ(form->Batches().LastOpisResult().MsgNo, 284);
  EXPECT_TRUE(IsFileHeld(s7));
}

// An index run that went to its end with the user in another program calls
// them back: the program comes to the front with a beep and the count stands
// over the table (the files' rows have no holders: no document, a count of 0).
TEST_F(DocsMenuTest, TheIndexCallsTheUserBackToItsCount) {
  const QString s8 = SectorFile("S8.SCxml", "8", 800, false);
  const QString s7 = SectorFile("S7.SCxml", "7", 700, false);
  auto form = Form(s7);
  QDir().mkpath(Path("docs"));
  form->Editor().Document().WorkFile().OptSectCad().SaveRTF = true;
  form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
  form->Batches().Dialogs.OpisFiles = [&] { return QStringList{s8, s7}; };
  form->Batches().Dialogs.OpisFolder = [&] { return Path("docs"); };
  auto* beeper = new CountingBeeper;
  SetBeeper(std::unique_ptr<Beeper>(beeper));
  struct TBeeperBack {
    ~TBeeperBack() { SetBeeper(nullptr); }
  } beeperBack;
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  sink.errors.clear();
  ASSERT_TRUE(form->Batches().SaveOpisMultSCClick()) << sink.errors.join('\n').toStdString();
  ASSERT_EQ(form->Batches().LastOpisResult().MsgNo, 0) << form->Batches().LastOpisResult().Message.toStdString();
  EXPECT_EQ(beeper->Count(), 1);
  ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
  EXPECT_EQ(ui::ColorHintWindow()->Text().trimmed(), QString::fromUtf8("Număr documente salvate: 0"));
  ui::HideColorHint();
}

// Before a common index: notice 522 that the chosen files are not checked,
// and, while the spreadsheet program is missing with the spreadsheet index
// wanted, notice 586; each silenced for good by its box (False written into
// the options file's "ShowMsg" section), the command going on either way.
TEST_F(DocsMenuTest, IndexNoticesAreSilencedByTheirBox) {
  const QString s7 = SectorFile("S7.SCxml", "7", 700, false);
  auto form = Form(s7);
  TOptSectCad& o = form->Editor().Document().WorkFile().OptSectCad();
  o.SaveRTF = true;
  o.SaveOpisXLS = true;
  o.AddSemn = false;
  const bool excel = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = false;
  int asked = 0;
  form->Batches().Dialogs.OpisFiles = [&] {
    ++asked;
    return QStringList();
  };
  sink.cont.clear();
  sink.answer = {mrYes, false};
  EXPECT_FALSE(form->Batches().SaveOpisMultSCClick());
  ASSERT_EQ(sink.cont.size(), 2);
  EXPECT_TRUE(sink.cont[0].startsWith(QString::fromUtf8("Nu poate fi făcută salvarea în fişier cu formatul XLS")));
  EXPECT_TRUE(sink.cont[1].startsWith(QString::fromUtf8("Atenţie: Fişierele cu sectoarele cadastrale selectate")));
  EXPECT_EQ(asked, 1) << "the command goes on to the file choice";
  sink.cont.clear();
  sink.answer = {mrYes, true};
  EXPECT_FALSE(form->Batches().SaveOpisMultSCClick());
  EXPECT_EQ(sink.cont.size(), 2);
  {
    TIniFis ini(files.optFile, true);
    EXPECT_FALSE(ini.ReadBool("ShowMsg", "ShowMsgAtentNotExcelInst", true));
    EXPECT_FALSE(ini.ReadBool("ShowMsg", "ShowMsgSaveOpisMultSC", true));
  }
  sink.cont.clear();
  EXPECT_FALSE(form->Batches().SaveOpisMultSCClick());
  EXPECT_TRUE(sink.cont.isEmpty()) << sink.cont.join('\n').toStdString();
  EXPECT_EQ(asked, 3);
  documents::ReportSettings().ExcelInstalled = excel;
}

// A property of sub-parcels in the given tarlale (parcel numbers 10, 11 ...).
QString ImobInTarlale(const QStringList& tarlale) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FAddress.SetAddressSiruta(201);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 25}, {0, 25}}) land->AddPoint(500000 + dx, 400000 + dy);
  for (int i = 0; i < tarlale.size(); ++i) {
    TSubParcela sp;
    sp.FNrTarla = tarlale[i];
    sp.FNrParcela = QString::number(10 + i);
    sp.Smas = 100 * (i + 1);
    sp.CategFol = QStringLiteral("A");
    land->SubParceleList.Add(sp);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

// The parcel table and the identification table from the save menu, read by
// openpyxl: the sheet, the tarla run of three sub-parcels over two
// properties merged in column A with its text on the first cell, the en dash
// of a sub-parcel without tarla; a row whose property is missing is made
// current and named, and nothing is opened.
TEST_F(DocsMenuTest, ParcelAndIdentificationTablesReadByOpenpyxl) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Path("rt")));
  auto opener = std::make_unique<RecordingShellOpener>(true);
  RecordingShellOpener* rec = opener.get();
  auto previous = SetShellOpener(std::move(opener));
  const bool excel = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = true;
  const QString file = SectorFile("S7.SCxml", "7", 700, false);
  {
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromXmlFile(file, ver));
    w.Rows().SetCell(wcImobil, 1, ImobInTarlale({"5", "5"}));
    w.Rows().SetCell(wcImobil, 2, ImobInTarlale({"5", ""}));
    w.Rows().SetCell(wcImobil, 3, ImobInTarlale({"9"}));
    w.Rows().SetCell(wcPersoane, 1, QStringLiteral("Pop Ion"));
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ReleaseFileLock(h);
  }
  auto form = Form(file);
  QAction* parc = Item(*form, "ExportTabParcToXL");
  QAction* ident = Item(*form, "ExportTabIdentToXL");
  ASSERT_NE(parc, nullptr);
  ASSERT_NE(ident, nullptr);
  EXPECT_EQ(parc->text(), QString::fromUtf8("Exportaţi tabelul parcelar în Excel"));
  EXPECT_EQ(ident->text(), QString::fromUtf8("Exportaţi tabel date identificare în Excel"));
  sink.errors.clear();
  parc->trigger();
  ident->trigger();
  ASSERT_EQ(rec->opened.size(), 2) << sink.errors.join('\n').toStdString();
  const char* reader =
      "import openpyxl,sys\n"
      "wb=openpyxl.load_workbook(sys.argv[1]); ws=wb.worksheets[0]\n"
      "a=[str(r) for r in ws.merged_cells.ranges if str(r).startswith('A') and str(r).split(':')[0][1:]!=str(r).split(':')[1][1:]]\n"
      "col=[ws.cell(row=i,column=1).value for i in range(1,ws.max_row+1)]\n"
      "print(wb.sheetnames[0]); print(a)\n"
      "print([v for v in col if v in ('5','9','\u2013')])\n"
      "import re\n"
      "if a:\n"
      "  m=re.match(r'A(\\d+):A(\\d+)',a[0]); print(int(m.group(2))-int(m.group(1))+1, ws.cell(row=int(m.group(1)),column=1).value)\n";
  QProcess py;
  py.start("/usr/bin/python3", {"-c", reader, rec->opened[0].toLocalFile()});
  ASSERT_TRUE(py.waitForFinished(60000));
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split('\n');
  ASSERT_EQ(out.size(), 4) << py.readAllStandardError().toStdString();
  // Named by the tarlale, each once (the writer's sheet-name rule turns ":"
  // into a character a sheet name may hold).
  EXPECT_EQ(out[0], QString::fromUtf8("Tabel_Parcelar_T\u05895_T\u05899"));
  EXPECT_EQ(out[2], QString::fromUtf8("['5', '–', '9']"));
  EXPECT_EQ(out[3], "3 5") << out[1].toStdString();
  py.start("/usr/bin/python3",
           {"-c", "import openpyxl,sys\nwb=openpyxl.load_workbook(sys.argv[1]); ws=wb.worksheets[0]\n"
                  "vals=[str(c) for r in ws.iter_rows(values_only=True) for c in r if c is not None]\n"
                  "print(wb.sheetnames[0], [v for v in vals if 'pop' in v.lower()])",
            rec->opened[1].toLocalFile()});
  ASSERT_TRUE(py.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
            QString::fromUtf8("Tabel_Identificare_T\u05895_T\u05899 ['POP ION']"))
      << py.readAllStandardError().toStdString();

  // Row 2 without its property: 78 with the row, the cell made current.
  form->Editor().Rows().SetCell(wcImobil, 2, QString());
  rec->opened.clear();
  sink.errors.clear();
  EXPECT_FALSE(form->Batches().ExportTabParcToXLClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("rândul 2"))) << sink.errors[0].toStdString();
  EXPECT_EQ(form->Grid()->Row(), 2);
  EXPECT_EQ(form->Grid()->Col(), wcImobil);
  EXPECT_TRUE(rec->opened.isEmpty());
  documents::ReportSettings().ExcelInstalled = excel;
  SetShellOpener(std::move(previous));
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// An editing window of the table holds off the contests file, the register
// of contests and the index over several files with message 269, before any
// file is asked for; once it is gone the contests file is written, with the
// configuration read again from its file.
TEST_F(DocsMenuTest, AnOpenEditingWindowHoldsOffTheDocumentsWith269) {
  files.progDir = tmp.path() + u'/';
  files.cfgFile = Path("Plovit.cfg");
  auto form = Form(SectorFile("S7.SCxml", "7", 700, true));
  const bool excel = documents::ReportSettings().ExcelInstalled;
  documents::ReportSettings().ExcelInstalled = true;
  bool askedFiles = false;
  form->Batches().Dialogs.OpisFiles = [&] {
    askedFiles = true;
    return QStringList();
  };
  form->Cells().OpenRowWindowSC(wcPersoane, 1);
  TFormLstPers* w = FindFormLstPers(form->Grid(), 1);
  ASSERT_NE(w, nullptr);
  const std::function<bool()> commands[] = {[&] { return form->Batches().SaveContestCsvClick(); },
                                            [&] { return form->Batches().ExpRegContestToXLClick(); },
                                            [&] { return form->Batches().SaveOpisMultSCClick(); }};
  for (const auto& run : commands) {
    sink.errors.clear();
    EXPECT_FALSE(run());
    EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(269)});
  }
  EXPECT_TRUE(proposals.isEmpty());
  EXPECT_FALSE(askedFiles);
  w->hide();
  delete w;
  documents::ReportSettings().ExcelInstalled = excel;
  // The window gone: the contests file, the configuration as its file has it.
  NrZecCoo = 2;
  frame::TPlovCfgFile cfg(files.progDir);
  cfg.InitValCfg();
  cfg.SetInt("CfgUnits", "nrzeccoo", 4);
  ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  answer = Path("contest.csv");
  ASSERT_TRUE(form->Batches().SaveContestCsvClick()) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(NrZecCoo, 4);
  ResetModelSettings();
  ResetVudGlobals();
}

}  // namespace
}  // namespace plovit::cadastre::gui
