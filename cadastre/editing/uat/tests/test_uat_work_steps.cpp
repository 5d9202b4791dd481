// What the UAT window decides from its data around a command: the files
// dropped on it, the work panel's file fields, the documents runs the options
// leave nothing to write for, the rows a run covers, the closing report
// lines, the options and configuration read, the proposed CSV name and the
// cells a delete empties.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GenUATRules.h"
#include "MyIniFis.h"
#include "UATWorkSteps.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

TEST(UATWorkSteps, TheStartReadsTheCadsArgumentsOnlyForGUA) {
  const QStringList args{"Plovit", "gua", " 4242 ", " /fonts ", "x", " 3 ", "2018", " 5 ", " t "};
  TUATStart s = UATStartOf("gua", "cmd.txt", "plan.dwg", args);
  EXPECT_EQ(s.code, "GUA");
  EXPECT_EQ(s.file, "cmd.txt");
  EXPECT_EQ(s.dwgFile, "plan.dwg");
  EXPECT_EQ(s.cadWindow, 4242u);
  EXPECT_EQ(s.fontDir, "/fonts");
  EXPECT_EQ(s.cadKind, 3);
  EXPECT_EQ(s.cadVersion, 2018);
  EXPECT_EQ(s.sectCount, 5);
  EXPECT_TRUE(s.wholeWork);
  EXPECT_EQ(s.pendingCadCall, nullptr);

  // A kind out of 0..4 or no number is the default 4; too few arguments
  // leave the rest at their defaults.
  for (const char* kind : {"5", "-1", "x", ""}) {
    QStringList a = args;
    a[5] = QString::fromLatin1(kind);
    EXPECT_EQ(UATStartOf("GUA", {}, {}, a).cadKind, 4) << kind;
  }
  s = UATStartOf("GUA", {}, {}, {"Plovit", "GUA", "7"});
  EXPECT_EQ(s.cadWindow, 7u);
  EXPECT_EQ(s.sectCount, 0);
  EXPECT_FALSE(s.wholeWork);

  s = UATStartOf("/ua", "w.UATxml", {}, args);
  EXPECT_EQ(s.code, "/UA");
  EXPECT_EQ(s.cadWindow, 0u) << "the CAD's arguments belong to GUA";
  EXPECT_EQ(s.sectCount, 0);
  EXPECT_FALSE(s.wholeWork);
}

TEST(UATWorkSteps, DroppedWorkFilesWinOverSectorFiles) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  const QString nested = d.filePath("works/old/a.UATxml"), sector = d.filePath("s1.SCxml"),
                lower = d.filePath("s2.scxmz"), other = d.filePath("notes.txt");
  for (const QString& f : {nested, sector, lower, other}) Touch(f);

  // A folder gives the work files under it; the sector files beside them
  // are not taken as rows then.
  TUATDropped r = UATDroppedFiles({d.filePath("works"), sector});
  EXPECT_EQ(r.Works, QStringList{nested});
  EXPECT_TRUE(r.Sectors.isEmpty());

  // No work file: the sector files of either kind and case, nothing else,
  // nothing that is not there.
  r = UATDroppedFiles({sector, lower, other, d.filePath("gone.SCxml"), d.path()});
  EXPECT_EQ(r.Works, QStringList{nested}) << "the dropped folder holds a work file";
  r = UATDroppedFiles({sector, lower, other, d.filePath("gone.SCxml")});
  EXPECT_TRUE(r.Works.isEmpty());
  EXPECT_EQ(r.Sectors, (QStringList{sector, lower}));
}

TEST(UATWorkSteps, PanelFileFieldsBeforeACommand) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  const QString uat = d.filePath("work.UATxml");
  Touch(d.filePath("sect/keep"));
  Touch(d.filePath("ddapt.mdb"));
  Touch(d.filePath("semn.png"));
  const struct {
    const char* what;
    TUATPanelFail got;
    int msg;
    QString arg;
  } cases[] = {
      {"no folder", UATCheckSectorFolder("  ", uat), 0, {}},
      {"folder relative to the work", UATCheckSectorFolder(" sect ", uat), 0, {}},
      {"missing folder", UATCheckSectorFolder("none", uat), 1621, d.filePath("none")},
      {"mdb optional", UATCheckMdbFile(" ", uat, true), 0, {}},
      {"mdb required", UATCheckMdbFile(" ", uat, false), 285, {}},
      {"mdb there", UATCheckMdbFile("ddapt.mdb", uat, false), 0, {}},
      {"mdb missing", UATCheckMdbFile("other.mdb", uat, true), 286, d.filePath("other.mdb")},
      {"unsigned", UATCheckSignFile("", false), 0, {}},
      {"signature not given", UATCheckSignFile("", true), 1290, {}},
      {"signature missing", UATCheckSignFile(d.filePath("x.png"), true), 129, d.filePath("x.png")},
      {"signature there", UATCheckSignFile(d.filePath("semn.png"), true), 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.Msg, c.msg) << c.what;
    EXPECT_EQ(bool(c.got), c.msg != 0) << c.what;
    EXPECT_EQ(QDir::cleanPath(c.got.Arg), QDir::cleanPath(c.arg)) << c.what;
  }
}

TEST(UATWorkSteps, DocumentsRunsTheOptionsLeaveNothingFor) {
  const auto opts = [](bool cgxml, bool fise, bool opis, bool opisXls, bool rtf, bool pdf, bool uatShp) {
    TGenValueOptVUD o;
    TOptSectCad& sc = o.OptSectCad;
    sc.SaveCGxml = cgxml, sc.SaveFiseDate = fise, sc.SaveOpis = opis, sc.SaveOpisXLS = opisXls;
    sc.SaveRTF = rtf, sc.SavePDF = pdf, sc.SaveRegCad = false, sc.SaveShp = false;
    o.OptUAT.SaveShp = uatShp;
    return o;
  };
  const struct {
    const char* what;
    TGenValueOptVUD opt;
    bool rectif, excel;
    int msg;
    const char* formats;
  } cases[] = {
      {"nothing chosen", opts(false, false, false, false, true, true, false), false, true, 242, ""},
      {"the UAT plan alone is worth a run", opts(false, false, false, false, true, false, true), false, true, 0, ""},
      {"rectification needs exchange files or sheets", opts(false, false, true, true, true, true, true), true, true, 242,
       ""},
      {"no document format", opts(false, true, false, false, false, false, false), false, true, 243,
       "CGxml, RTF, PDF sau XLS"},
      {"the index in XLS with the spreadsheet", opts(false, true, true, true, false, false, false), false, true, 0, ""},
      {"the index in XLS without it", opts(false, true, true, true, false, false, false), false, false, 243,
       "CGxml, RTF, PDF sau XLS"},
      {"rectified sheets with no format", opts(false, true, true, true, false, false, false), true, true, 243,
       "CGxml, RTF sau PDF"},
      {"rectified exchange files", opts(true, false, false, false, false, false, false), true, false, 0, ""},
  };
  for (const auto& c : cases) {
    const TUATDocsRefusal r = UATDocsRunRefusal(c.opt, c.rectif, c.excel);
    EXPECT_EQ(r.Msg, c.msg) << c.what;
    EXPECT_EQ(r.Formats, QString::fromUtf8(c.formats)) << c.what;
    if (r.Msg == 243) { EXPECT_EQ(r.Kind, QString::fromUtf8("Sector cadastral")) << c.what; }
  }
  TOptSectCad sc = opts(false, false, true, true, false, false, false).OptSectCad;
  EXPECT_FALSE(UATOpisRunRefusal(sc, true));
  EXPECT_EQ(UATOpisRunRefusal(sc, false).Formats, "RTF, PDF sau XLS");
  sc.SavePDF = true;
  EXPECT_FALSE(UATOpisRunRefusal(sc, false));
}

TEST(UATWorkSteps, TheDocumentsRunsTakeTheSectorChoicesOfTheOptions) {
  TGenValueOptVUD opt;
  opt.AddCategFolSC = true;
  opt.AddCategFolCP = false;  // the plans' choice is not the sectors'
  opt.AddAdrTarPar = true;
  opt.AddAdrExtrav = false;
  opt.AddAdrIntrav = true;
  opt.OptSectCad.SavePDF = true;
  opt.OptUAT.SaveShp = true;
  TPersAut person;
  person.FisSemn = "semn.png";
  const TDeliveryUATWork w = UATDeliveryWorkOf(opt, "/docs", "Arad", "Arad", 9262, person, true);
  EXPECT_EQ(w.Folder, "/docs");
  EXPECT_EQ(w.Siruta, 9262);
  EXPECT_EQ(w.Sirsup, 9262) << "the unit is the top of its plan";
  EXPECT_EQ(w.PersAut.FisSemn, "semn.png");
  EXPECT_TRUE(w.AddCategFol);
  EXPECT_TRUE(w.AddAdrTarPar);
  EXPECT_FALSE(w.AddAdrExtrav);
  EXPECT_TRUE(w.AddAdrIntrav);
  EXPECT_TRUE(w.OptSectCad.SavePDF);
  EXPECT_TRUE(w.OptUAT.SaveShp);
  EXPECT_TRUE(w.Rectif);

  const TOpisUATWork i = UATIndexWorkOf(opt, "/docs", "Arad", "Arad", 9262, QDate(2026, 5, 4));
  EXPECT_EQ(i.Siruta, 9262);
  EXPECT_EQ(i.DataLucr, QDate(2026, 5, 4));
  EXPECT_TRUE(i.AddCategFol);
  EXPECT_FALSE(i.AddAdrExtrav);
  EXPECT_TRUE(i.OptSectCad.SavePDF);
}

TEST(UATWorkSteps, TheRowsARunCovers) {
  EXPECT_EQ(UATRectifRows({{3, 7}, {1, 2}, {3, 5}, {3, 7}}),
            (std::map<int, std::vector<int>>{{1, {2}}, {3, {7, 5}}}))
      << "each property once, in the order named";

  TMemRowStore rows(kUATSectorColCount, 5);
  rows.SetCell(kUATColSectNr, 1, " 7 ");
  rows.SetCell(kUATColImobCount, 1, "12");
  rows.SetCell(kUATColFile, 1, "S7.SCxml");
  rows.SetCell(kUATColSectNr, 3, "9");  // no file named
  rows.SetCell(kUATColFile, 4, "S10.SCxml");
  const auto fileOf = [](int r) { return QStringLiteral("/w/row%1").arg(r); };

  const std::vector<TDeliveryUATSector> index = UATIndexSectors(rows, fileOf);
  ASSERT_EQ(index.size(), 3u) << "the empty row 2 is left out";
  EXPECT_EQ(index[0].Row, 1);
  EXPECT_EQ(index[0].SectNr, "7");
  EXPECT_EQ(index[0].ImobCount, 12);
  EXPECT_EQ(index[0].File, "/w/row1");
  EXPECT_EQ(index[1].Row, 3);
  EXPECT_EQ(index[2].Row, 4);

  const std::vector<TUATReportSector> report = UATReportSectors(rows, fileOf);
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[1].Row, 3);
  EXPECT_EQ(report[1].File, "/w/row3");

  EXPECT_EQ(UATSelectedRowFiles(rows, 1, 4, fileOf), (QStringList{"/w/row1", "/w/row4"}));
  EXPECT_EQ(UATSelectedRowFiles(rows, 2, 3, fileOf), QStringList());
}

TEST(UATWorkSteps, ClosingLinesOfTheUpdateAndTheCGxmlRun) {
  TUATUpdateAll all;
  auto lines = UATUpdateSummaryLines(all, "updated 0 of 0", "left alone: %1", 61001);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[1].Bold);
  EXPECT_EQ(lines[2].Text, "     updated 0 of 0");
  EXPECT_EQ(lines[3].Text, "Timp scurs: 00:01:01.001");
  EXPECT_TRUE(lines[4].Text.isEmpty());
  all.Held = QStringList{"a"};
  all.Unreadable = QStringList{"b", "c"};
  lines = UATUpdateSummaryLines(all, "x", "left alone: %1", 0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].Text, "     left alone: 3") << "held and unreadable files together";

  TUATCGxmlRun run;
  run.Saved = 2;
  run.Failed = QStringList{"f1: disk full"};
  run.BadIds = QStringList{"S1: 12/a"};
  TCMReport rep = UATCGxmlReport(run, "00:00:05");
  const QStringList summary = UATCGxmlSummary(run);
  ASSERT_EQ(rep.size(), 2 + summary.size() + 2);
  EXPECT_EQ(rep[0].text, "f1: disk full");
  EXPECT_EQ(rep[1].text, "S1: 12/a");
  EXPECT_TRUE(rep[3].bold) << "the summary's verdict";
  EXPECT_EQ(rep[rep.size() - 2].text, "Timp scurs: 00:00:05");
  run.Stopped = true;
  rep = UATCGxmlReport(run, "00:00:05");
  for (const TCMReportLine& l : rep) EXPECT_FALSE(l.text.startsWith("Timp scurs")) << "a stopped run tells no time";
}

TEST(UATWorkSteps, OptionsAndConfigurationRead) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  const QString optFile = d.filePath("VUD.ini");
  {
    QFile f(optFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[VUD options]\nSpMemHist=77\n");
  }
  EXPECT_EQ(UATReadOptVUD(optFile).SpMemHist, 77);
  // No file (or none named): the keys' defaults, not a cleared record's zeros.
  for (const QString& none : {d.filePath("none.ini"), QString()}) {
    const TGenValueOptVUD opt = UATReadOptVUD(none);
    EXPECT_EQ(opt.SpMemHist, 2048);
    EXPECT_TRUE(opt.OpenDirSaved);
    EXPECT_TRUE(opt.ImpFixCoo);
    EXPECT_EQ(opt.ProcMaxRedSup, 5);
  }
  EXPECT_NE(TGenValueOptVUD().SpMemHist, 2048);

  frame::TPlovCfgFile cfg = UATReadCfgFile(d.path() + "/", d.filePath("none.cfg"));
  TGenValueOptVUD opt;
  opt.OptCadMulti.WorkWithPts = cfg.Bool("CfgFile", "WorkWithPtsCM");
  opt.OptSectCad.WorkWithPts = cfg.Bool("CfgFile", "WorkWithPtsSC");
  opt.OptUAT.WorkWithPts = cfg.Bool("CfgFile", "WorkWithPtsUAT");
  EXPECT_FALSE(UATPointsFlagsToCfg(cfg, opt, true)) << "the flags agree";
  opt.OptCadMulti.WorkWithPts = !opt.OptCadMulti.WorkWithPts;
  EXPECT_FALSE(UATPointsFlagsToCfg(cfg, opt, false)) << "the multiple-cadastre flag is not compared";
  EXPECT_NE(cfg.Bool("CfgFile", "WorkWithPtsCM"), opt.OptCadMulti.WorkWithPts) << "cfg untouched";
  EXPECT_TRUE(UATPointsFlagsToCfg(cfg, opt, true));
  EXPECT_EQ(cfg.Bool("CfgFile", "WorkWithPtsCM"), opt.OptCadMulti.WorkWithPts);
  opt.OptUAT.WorkWithPts = !opt.OptUAT.WorkWithPts;
  EXPECT_TRUE(UATPointsFlagsToCfg(cfg, opt, false));
  EXPECT_EQ(cfg.Bool("CfgFile", "WorkWithPtsUAT"), opt.OptUAT.WorkWithPts);
  EXPECT_EQ(cfg.Bool("CfgFile", "WorkWithPtsCM"), opt.OptCadMulti.WorkWithPts);
}

TEST(UATWorkSteps, ProposedNamesAndTitles) {
  EXPECT_EQ(UATCsvSuggestedPath(true, "/w", "/w/Lucr.1.UATxml"), "/w") << "the postal numbers get no name";
  EXPECT_EQ(UATCsvSuggestedPath(false, "/w", "/x/Lucr.1.UATxml"), "/w/Lucr.1_contestatii.csv");
  EXPECT_EQ(UATCsvSuggestedPath(false, "/w", QString()), "/w") << "no work open";

  EXPECT_EQ(UATCooViewTitle("Arad", "Arad", ","), "UAT Arad,  Jud. Arad");
  EXPECT_EQ(UATCooViewTitle("Arad", "Arad", " "), "UAT Arad  Jud. Arad") << "a blank separator is not doubled";
}

TEST(UATWorkSteps, APanelComingIntoViewTakesItsShareOfTheSplitter) {
  const std::vector<bool> shown{false, true, true};  // a hidden panel, the table, the panel shown
  const struct {
    const char* what;
    int stored, otherSize;
    QList<int> sizes;
  } cases[] = {
      {"a third of the client", 0, 0, {7, 307, 300}},
      {"the size it was left with", 150, 0, {7, 457, 150}},
      {"a kept size too large for the splitter", 420, 0, {7, 307, 300}},
      {"half the other window's panel", 0, 200, {7, 507, 100}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UATDockSplitSizes({7, 600, 0}, shown, 2, c.stored, c.otherSize, 900), c.sizes) << c.what;
  EXPECT_EQ(UATDockSplitSizes({0, 80, 0, 40}, {false, true, true, true}, 2, 0, 0, 300), (QList<int>{0, 50, 100, 50}))
      << "the others keep at least 50 each";
}

TEST(UATWorkSteps, WhereTheCompanionWindowsWereLeft) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  const QString file = d.filePath("Plovit.ini"), s = "FormRozIRI_setting";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FormRozIRI_setting]\nVisibleLimUAT=0\nDockingIndexLim=0\nDockingWidthLim=300\nDockingHeightLim=0\n"
            "VisibleFormChk=1\nWinIsDockedChk=0\nDockingWidthChk=250\nDockingHeightChk=180\n");
  }
  TIniFis ini(file, false);
  const TUATDockState lim = UATReadDockState(ini, s, kDockKeysLim, pkRight);
  EXPECT_FALSE(lim.Visible);
  EXPECT_FALSE(lim.Docked) << "no docked key: the limits window docks when it shows";
  EXPECT_EQ(lim.Index, 0);
  EXPECT_FALSE(lim.Rect.isValid()) << "a size with a side of 0 is none";
  const TUATDockState chk = UATReadDockState(ini, s, kDockKeysChk, pkBottom);
  EXPECT_TRUE(chk.Visible);
  EXPECT_FALSE(chk.Docked);
  EXPECT_EQ(chk.Index, pkBottom) << "no index kept: the default panel";
  EXPECT_EQ(chk.Rect, QSize(250, 180));
  const TUATDockState fresh = UATReadDockState(ini, "other", kDockKeysLim, pkRight);
  EXPECT_TRUE(fresh.Visible && fresh.Docked);
  EXPECT_EQ(fresh.Index, pkRight);

  // Written under the same keys, each window's apart.
  UATWriteDockState(ini, s, kDockKeysChk, {false, true, pkLeft, QSize(90, 70)});
  EXPECT_FALSE(ini.ReadBool(s, "VisibleFormChk", true));
  EXPECT_TRUE(ini.ReadBool(s, "WinIsDockedChk", false));
  EXPECT_EQ(ini.ReadInteger(s, "DockingIndexChk", -9), int(pkLeft));
  EXPECT_EQ(ini.ReadInteger(s, "DockingWidthChk", 0), 90);
  EXPECT_EQ(ini.ReadInteger(s, "DockingHeightChk", 0), 70);
  EXPECT_FALSE(ini.ReadBool(s, "VisibleLimUAT", true)) << "the limits window's keys untouched";
  EXPECT_EQ(ini.ReadInteger(s, "DockingWidthLim", 0), 300);
}

TEST(UATWorkSteps, TheCheckWindowsMarksAndNamedProperties) {
  TMemRowStore rows(kUATSectorColCount, 4);
  EXPECT_FALSE(UATAnyRowMarked(rows));
  rows.SetCellTag(0, 3, 2);  // another mark than the check window's
  EXPECT_FALSE(UATAnyRowMarked(rows));
  rows.SetCellTag(0, 2, 1);
  EXPECT_TRUE(UATAnyRowMarked(rows));

  const auto fileOf = [](int r) { return r == 2 ? QString() : QStringLiteral("S%1.SCxml").arg(r); };
  const std::vector<TFileUAT::TFileRowIdx> props = UATNamedProps({{1, 4}, {2, 9}, {3, 1}}, fileOf);
  ASSERT_EQ(props.size(), 2u) << "the row without a file is left out";
  EXPECT_EQ(props[0].File, "S1.SCxml");
  EXPECT_EQ(props[0].Row, 4);
  EXPECT_EQ(props[1].File, "S3.SCxml");
  EXPECT_EQ(props[1].Row, 1);
}

TEST(UATWorkSteps, AnOutlineSetAndTheTableEmptiedAreEachOneStep) {
  TMemRowStore rows(kUATSectorColCount, 3);
  rows.SetCell(kUATColSectNr, 1, "4");
  rows.SetCell(kUATColArea, 1, "1");
  rows.SetCell(kUATColFile, 2, "S.SCxml");
  UATSetRowOutline(rows, 1, wftest::Square(500000, 400000, 10, QStringLiteral("P")));
  ASSERT_NE(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Cell(kUATColArea, 1), "100") << "the area follows the outline";
  rows.BeginUndoStep();
  UATClearTable(rows);
  rows.EndUndoStep();
  for (int c = 1; c < kUATSectorColCount; ++c)
    for (int r = 1; r < 3; ++r) EXPECT_EQ(rows.Cell(c, r), "") << c << "," << r;
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kUATColFile, 2), "S.SCxml");
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "4");
  EXPECT_EQ(rows.Cell(kUATColArea, 1), "100");
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kUATColArea, 1), "1") << "the outline and its area undone together";
  EXPECT_EQ(rows.Outline(1), nullptr);
}

TEST(UATWorkSteps, ADeleteEmptiesOpenCellsAndTheOutlineInOneStep) {
  TMemRowStore rows(kUATSectorColCount, 3);
  rows.SetColEditable(kUATColImobCount, false);
  rows.SetColEditable(kUATColHandle, false);  // the identifier still goes, with its outline
  rows.SetCell(kUATColHandle, 1, "2A");
  rows.SetOutline(1, wftest::Square(500000, 400000, 10, QStringLiteral("P")));
  rows.SetCell(kUATColSectNr, 1, "4");
  rows.SetCell(kUATColImobCount, 1, "8");
  rows.SetCell(kUATColSectNr, 2, "5");  // outside the block

  rows.BeginUndoStep();
  UATClearCells(rows, 1, 1, kUATSectorColCount + 3, 1);
  rows.EndUndoStep();
  EXPECT_EQ(rows.Cell(kUATColHandle, 1), "");
  EXPECT_EQ(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "");
  EXPECT_EQ(rows.Cell(kUATColImobCount, 1), "8") << "a column closed to edits keeps its text";
  EXPECT_EQ(rows.Cell(kUATColSectNr, 2), "5");

  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kUATColHandle, 1), "2A");
  EXPECT_NE(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "4");
}

}  // namespace
}  // namespace plovit::cadastre::editing
