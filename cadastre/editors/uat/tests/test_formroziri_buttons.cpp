// The UAT editor's tool buttons of the table commands, each clicked as a user
// would and checked by what it did; the sorting toggle of the sectors handed
// over by the drawing; the limits window's three docking panels and the
// names of the six splitters.
#include "AccessKeys.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QToolButton>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FormLimUAT.h"
#include "FormOptVUD.h"
#include "OptVUDWork.h"
#include "FrmRenCadSC.h"
#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "RozIRIDock.h"
#include "RozIRILimits.h"
#include "RozIRICheck.h"
#include "RozIRIRenum.h"
#include "RozIRIRegister.h"
#include "MsgListSC.h"
#include "GenValueOptVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "UATDockZones.h"
#include "UATRenum.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::wftest;

namespace {

struct TButtonsSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
};

class FormRozIRIButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    ProcessRunning = false;
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    ResetVocabRegisters();
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ResetVocabRegisters();
  }
  QString Sector(const QString& name, const QString& nr, const QStringList& ids, const QStringList& titles = {}) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, int(ids.size()) + 1);
    for (int i = 0; i < ids.size(); ++i) {
      r.SetCell(wcIdTeren, i + 1, ids[i]);
      r.SetCell(wcNrTitlu, i + 1, titles.value(i));
      r.SetOutline(i + 1, Square(500000 + 10 * i, 600000, 10, QStringLiteral("P"), 4 * i + 1));
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
    return Tmp.filePath(name);
  }
  QString MakeWork(const QStringList& sectorFiles) {
    TMemRowStore s(kUATSectorColCount, int(sectorFiles.size()) + 1);
    for (int r = 1; r <= sectorFiles.size(); ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      s.SetCell(kUATColFile, r, sectorFiles[r - 1]);
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().LucrNr = "1";
    TFileHandle h;
    const QString f = Tmp.filePath("Sat.UATxml");
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form(const QString& file, const QString& code = QStringLiteral("/UA")) {
    TUATStart s;
    s.code = code;
    s.file = file;
    QString why;
    EXPECT_TRUE(SaveOptVUDRecords(Files.optFile, GenValueOptVUD, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  static QString SectNrOf(const QString& file) {
    TFileDocCad w(true);
    int32_t ver = 0;
    if (!w.LoadFromSCxmlFileToStrArray(file, false, ver)) return QStringLiteral("(unreadable)");
    return w.Info().SectNr;
  }
  static QToolButton* Btn(QWidget& w, const char* name) { return w.findChild<QToolButton*>(QLatin1String(name)); }
  TButtonsSink Sink;
  TUATEditorFiles Files;
  QTemporaryDir Tmp;
};

// Each button runs its command: the sectors renumbered in the dialog reach
// their files; the land identifiers renumbered from the answer; the selected
// cells filled; the two property searches count their hits; making the unit
// from CGxml files and the CGxml export stop at their first refusal.
TEST_F(FormRozIRIButtons, EachTableButtonRunsItsCommand) {
  const QString a = Sector("A.SCxml", "1", {"5", "6"}, {"123", "1234"});
  const QString b = Sector("B.SCxml", "2", {"7"}, {"A;123"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml"}));
  TXStringGrid* g = f->Grid();

  int dialogs = 0;
  f->Renum().RenCadDialog = [&](const TRenCadSCArgs& args) {
    ++dialogs;
    args.rows->SetCellRecorded(kUATColSectNr, 1, "2");
    args.rows->SetCellRecorded(kUATColSectNr, 2, "1");
    return true;
  };
  ASSERT_TRUE(Btn(*f, "ToolButtonRenumCadSect"));
  Btn(*f, "ToolButtonRenumCadSect")->click();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(SectNrOf(a), "2");
  EXPECT_EQ(SectNrOf(b), "1");
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(SectNrOf(a), "1");

  f->Renum().AskRenIdTeren = [](bool& silence) {
    silence = false;
    return true;
  };
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "100";
    return true;
  };
  Btn(*f, "ToolButtonRenIdTeren")->click();
  EXPECT_EQ(g->Cells(kUATColIdFirst, 1), "100");
  EXPECT_EQ(g->Cells(kUATColIdLast, 1), "101");
  EXPECT_EQ(g->Cells(kUATColIdFirst, 2), "102");

  g->SetSelection(TGridRect{kUATColObs, 1, kUATColObs, 2});
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "verificat";
    return true;
  };
  Btn(*f, "ToolButtonCompletSelRub")->click();
  EXPECT_EQ(g->Cells(kUATColObs, 1), "verificat");
  EXPECT_EQ(g->Cells(kUATColObs, 2), "verificat");

  // The identifiers are 100, 101 and 102 now.
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "101-102";
    return true;
  };
  f->Renum().LastFindCount = -5;
  Btn(*f, "ToolButtonFindIdTeren")->click();
  EXPECT_EQ(f->Renum().LastFindCount, 2);
  f->Renum().AskText = [](const QString&, QString& v) {
    v = "123";
    return true;
  };
  f->Renum().LastFindCount = -5;
  Btn(*f, "ToolButtonFindTP")->click();
  EXPECT_EQ(f->Renum().LastFindCount, 2) << "123 and A;123, not 1234";
  EXPECT_FALSE(ProcessRunning);

  // No authorisation in the work: making the unit stops before its dialog.
  int made = 0;
  f->Register().MakeUATDialog = [&](TMakeUATRun&, QString&, QString&) { return ++made, false; };
  Sink.Shown.clear();
  Btn(*f, "ToolButtonMakeUAT")->click();
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(Sink.Shown.isEmpty());
  // Nothing selected in the table: the export names it.
  g->SetSelection(TGridRect{-1, -1, -1, -1});
  Sink.Shown.clear();
  Btn(*f, "ToolButtonSaveAllCGxml")->click();
  EXPECT_FALSE(Sink.Shown.isEmpty());
  f->Editor().SetClean();
  f->close();
}

// The sector files loaded into rows: a cancelled choice of files or of the
// mode leaves the table; appended, the file is a new row; matched by sector
// number, the row of that number takes the file's land identifiers.
TEST_F(FormRozIRIButtons, TheSectorFilesLoadedIntoRows) {
  Sector("A.SCxml", "1", {"5", "6"});
  Sector("B.SCxml", "2", {"7"});
  const QString c = Sector("C.SCxml", "3", {"30"});
  const QString b2 = Sector("B2.SCxml", "2", {"40", "41"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml"}));
  TXStringGrid* g = f->Grid();
  QStringList chosen;
  int mode = 0, asked = 0;
  QString dirAsked;
  f->Cells().RowsFilesDialog = [&](const QString& dir) {
    dirAsked = dir;
    return chosen;
  };
  f->Cells().AskAddMode = [&] {
    ++asked;
    return mode;
  };
  Btn(*f, "ToolButtonRowsLoadFiles")->click();
  EXPECT_EQ(asked, 0);  // no file chosen: no question
  chosen = {c};
  mode = -1;
  Btn(*f, "ToolButtonRowsLoadFiles")->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(g->RowCount(), 3);
  mode = 0;
  Btn(*f, "ToolButtonRowsLoadFiles")->click();
  ASSERT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->Cells(kUATColSectNr, 3), "3");
  EXPECT_EQ(g->Cells(kUATColIdFirst, 3), "30");
  chosen = {b2};
  mode = 1;
  Btn(*f, "ToolButtonRowsLoadFiles")->click();
  EXPECT_EQ(QDir(dirAsked), QDir(Tmp.path()));  // the folder of the last choice
  ASSERT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->Cells(kUATColIdFirst, 2), "40");
  EXPECT_EQ(g->Cells(kUATColIdLast, 2), "41");
  EXPECT_TRUE(f->Editor().Modified());
}

// Each access key reaches one control: with the work-information panel shut
// and open, and while a run makes the check button its stop.
TEST_F(FormRozIRIButtons, NoTwoControlsShareAnAccessKey) {
  auto f = Form(QString());
  QToolButton* panel = Btn(*f, "ImageMenu");
  ASSERT_TRUE(panel && f->Check().ProcessButtonUAT());
  // Two captions of the panel, each leading to an edit: each press moves the
  // focus on to the next.
  const QStringList panelPairs = {
      QString::fromUtf8("Alt+F: &Fişierul cu datele grafice | &Fişierul cu baza de date extrasă din DDAPT")};
  EXPECT_EQ(test::keys::SharedAccessKeys(f.get(), panelPairs), QStringList()) << test::keys::AccessKeysText(f.get());
  panel->click();
  QApplication::processEvents();
  EXPECT_EQ(test::keys::SharedAccessKeys(f.get(), panelPairs), QStringList()) << test::keys::AccessKeysText(f.get());
  panel->click();
  QApplication::processEvents();
  sc::BeginProcessSC(f->Check().ProcessButtonUAT(), tmUAT, 1);
  EXPECT_EQ(test::keys::SharedAccessKeys(f.get(), panelPairs), QStringList()) << test::keys::AccessKeysText(f.get());
  sc::EndProcessSC(f->Check().ProcessButtonUAT(), tmUAT, 0);
  f->close();
}

// While a report or a search goes, the check button is its stop: it reads
// "Opriţi execuţia" without its menu, a click ends the run, and at the end
// it is the check button with its menu again.
TEST_F(FormRozIRIButtons, TheCheckButtonIsTheStopOfARun) {
  auto f = Form(QString());
  QToolButton* check = Btn(*f, "ToolButtonCheckDataUAT");
  ASSERT_TRUE(check && f->Check().ProcessButtonUAT());
  QMenu* menu = check->menu();
  ASSERT_TRUE(menu);
  sc::BeginProcessSC(f->Check().ProcessButtonUAT(), tmUAT, 1);
  ProcessRunning = true;
  EXPECT_EQ(check->text(), QString::fromUtf8("&Opriţi execuţia     "));
  EXPECT_EQ(check->menu(), nullptr);
  check->click();
  EXPECT_FALSE(ProcessRunning) << "the run is told to stop";
  EXPECT_FALSE(sc::ProcessRunningSC());
  sc::EndProcessSC(f->Check().ProcessButtonUAT(), tmUAT, 0);
  EXPECT_EQ(check->text(), QString::fromUtf8("&Verificare UAT"));
  EXPECT_EQ(check->menu(), menu);
  f->close();
}

// An empty table shows no properties and no area from its start.
TEST_F(FormRozIRIButtons, AnEmptyTableStartsWithZeroTotals) {
  auto f = Form(QString());
  auto* total = f->findChild<QLineEdit*>(QStringLiteral("EditRealStot"));
  ASSERT_TRUE(total);
  EXPECT_EQ(f->TotalsText(), "(0)");
  bool ok = false;
  EXPECT_EQ(total->text().toDouble(&ok), 0.0);
  EXPECT_TRUE(ok) << total->text().toStdString();
  f->close();
}

// The total area beside the number of properties follows column 3, with two
// decimals more than the areas; the person's button opens the documentation
// options on the authorised person's page.
TEST_F(FormRozIRIButtons, TheTotalAreaAndThePersonsButton) {
  Sector("A.SCxml", "1", {"5"});
  Sector("B.SCxml", "2", {"7"});
  auto f = Form(MakeWork({"A.SCxml", "B.SCxml"}));
  auto* total = f->findChild<QLineEdit*>(QStringLiteral("EditRealStot"));
  ASSERT_TRUE(total);
  EXPECT_TRUE(total->isReadOnly());
  const int saved = NrZecSup;
  NrZecSup = 2;
  f->Grid()->SetCells(kUATColArea, 1, "1200.5");
  f->Grid()->SetCells(kUATColArea, 2, "300.25");
  f->UpdateTotals();
  EXPECT_EQ(total->text(), "1500.7500");
  EXPECT_EQ(total->toolTip(), "0.150075 ha");
  NrZecSup = saved;

  int page = -2, opened = 0;
  SetOptVUDModalRunner([&](TFormOptVUD& d) {
    ++opened;
    d.show();
    // Its first page is chosen once the window is placed.
    EXPECT_TRUE(plovit::test::probe::WaitPlacedWork(&d));
    page = d.ActivePage();
    return int(QDialog::Rejected);
  });
  Btn(*f, "ButtonEditNumeAut")->click();
  SetOptVUDModalRunner({});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(page, TFormOptVUD::PageOfKey(QStringLiteral("autorizat")));
  EXPECT_EQ(OptVUDStartPage, -1);
  f->Editor().SetClean();
  f->close();
}

// Sectors handed over by the drawing come sorted by their number (text with
// numbers) while the toggle is down, in the drawing's order while it is up;
// the toggle is kept in the settings.
TEST_F(FormRozIRIButtons, TheAutoSortToggleOrdersTheDrawingsSectors) {
  PLOVIT_REQUIRE_TOOL("python3");
  Files.exchFile = Tmp.filePath("Plovit.$$$");
  const auto start = [&](bool sorted) {
    IniWriteValue(Files.iniFile, QStringLiteral("FormRozIRI_setting"), QStringLiteral("AutoSortSectNr"), sorted);
    QStringList lines(36);
    lines[0] = "PLOVIT_UAT";
    lines[1] = "17.3";
    lines[13] = "54975";
    for (const char* nr : {"10", "2", "1A"})
      lines << QStringList{"IMOB_DATA", "S", "T", "14", "A1", QLatin1String(nr), "", "", "", "", "", "", "", "", "", "", ""}
            << "0" << "V,17.3" << "1 0 0" << "2 10 0" << "3 10 10" << "END" << "x";
    QFile out(Files.exchFile);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join("\r\n").toUtf8());
    out.close();
    auto f = Form(QString(), QStringLiteral("GUA"));
    QStringList got;
    for (int r = 1; r < f->Grid()->RowCount(); ++r) got << f->Grid()->Cells(kUATColSectNr, r);
    EXPECT_EQ(Btn(*f, "ToolButtonAutoSortSectNr")->isChecked(), sorted);
    Btn(*f, "ToolButtonAutoSortSectNr")->setChecked(!sorted);
    f->Editor().DataIsFromCAD = false;
    f->Editor().SetClean();
    f->close();
    const QString kept = test::PyIniSection(Files.iniFile, QStringLiteral("FormRozIRI_setting"));
    EXPECT_TRUE(kept.contains(QStringLiteral("AutoSortSectNr=") + (sorted ? "0" : "1")) ||
                kept.contains(QStringLiteral("AutoSortSectNr=") + (sorted ? "false" : "true")))
        << kept.toStdString();
    return got;
  };
  EXPECT_EQ(start(true), QStringList({"1A", "2", "10"}));
  EXPECT_EQ(start(false), QStringList({"10", "2", "1A"}));
}

// Sectors handed over with the time of their file: a file changed since the
// drawing kept its row is read again into the row; the drawing the data came
// from stands in the work panel.
TEST_F(FormRozIRIButtons, TheDrawingsSectorsWhoseFilesChangedAreReadAgain) {
  Files.exchFile = Tmp.filePath("Plovit.$$$");
  const QString a = Sector("A.SCxml", "7", {"11", "12", "13"});
  QStringList lines(36);
  lines[0] = "PLOVIT_UAT";
  lines[1] = "17.3";
  // Current layout (13 fields), with a file time long gone.
  lines << QStringList{"IMOB_DATA", "S", "T", "14", "A1", "7", "", a, "", "", "", "1", "", "", "", "", ""}
        << "1" << "V,17.3" << "1 0 0" << "2 10 0" << "3 10 10" << "END" << "x";
  {
    QFile out(Files.exchFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join("\r\n").toUtf8());
  }
  QString why;
  ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, GenValueOptVUD, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  TUATStart s;
  s.code = QStringLiteral("GUA");
  s.dwgFile = QStringLiteral(" ") + Tmp.filePath("plan.dwg") + QStringLiteral(" ");
  auto f = std::make_unique<TFormRozIRI>(Files, s);
  f->show();
  f->FirstActivation();
  QApplication::processEvents();
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "7");
  EXPECT_EQ(g->Cells(8, 1), "3") << "the properties counted from the file, not the drawing's 1";
  EXPECT_EQ(f->Editor().Rows().CellTag(kUATColFile, 1), QFileInfo(a).lastModified().toSecsSinceEpoch());
  auto* dwg = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
  ASSERT_TRUE(dwg);
  EXPECT_EQ(dwg->text(), Tmp.filePath("plan.dwg"));
  f->Editor().DataIsFromCAD = false;
  f->Editor().SetClean();
  f->close();
}

// A work opened, or the empty table after a close, starts with no column
// marked as sorted (the header's button offers the ascending sort again).
TEST_F(FormRozIRIButtons, AWorkOpenedOrClosedForgetsTheSortOfTheOneBefore) {
  const QString work = MakeWork({"A.SCxml", "B.SCxml"});
  auto f = Form(work);
  f->SortRowsUAT(kUATColSectNr, true);
  ASSERT_TRUE(f->SortMark(kUATColSectNr));
  f->Editor().SetClean();
  f->OpenFile(work);
  EXPECT_FALSE(f->SortMark(kUATColSectNr));
  // Nor the empty table after the file is closed.
  f->SortRowsUAT(kUATColSectNr, true);
  ASSERT_TRUE(f->SortMark(kUATColSectNr));
  f->CloseOpenFileClick();
  EXPECT_FALSE(f->Editor().HasOpenFN());
  EXPECT_FALSE(f->SortMark(kUATColSectNr));
  f->Editor().SetClean();
  f->close();
}

// The limits window docks into the panel the settings name (the right one by
// default), a drop in a zone chooses the panel, and the panel is written
// back; each docking panel's splitter shows with it.
TEST_F(FormRozIRIButtons, TheLimitsWindowDocksInItsThreePanels) {
  auto f = Form(QString());
  f->resize(1000, 700);
  QApplication::processEvents();
  for (const char* name : {"SplitterLeftChk", "SplitterRightChk", "SplitterBottomChk", "SplitterLeftLim",
                           "SplitterRightLim", "SplitterBottomLim"})
    EXPECT_TRUE(f->findChild<QSplitterHandle*>(QLatin1String(name))) << name;
  TFormLimUAT* lim = f->FormLimUAT();
  ASSERT_TRUE(lim);
  f->Limits().OpenFormLimUAT(true);
  QApplication::processEvents();
  ASSERT_TRUE(lim->IsDocked());
  EXPECT_EQ(lim->DockPanel(), f->Dock().LimPanel(pkRight));
  EXPECT_TRUE(f->Dock().LimPanel(pkRight)->isVisible());
  EXPECT_TRUE(f->findChild<QSplitterHandle*>(QStringLiteral("SplitterRightLim"))->isVisible());
  EXPECT_FALSE(f->findChild<QSplitterHandle*>(QStringLiteral("SplitterBottomLim"))->isVisible());

  // Zones of the limits window: the left fifth of the grid area docks left,
  // its lower part bottom.
  const TUATDockGeometry geo = f->Dock().DockGeometry(false);
  const QPoint left = geo.GridArea.topLeft() + QPoint(5, geo.GridArea.height() / 2);
  const QPoint bottom = geo.GridArea.topLeft() + QPoint(geo.GridArea.width() / 2, geo.GridArea.height() - 5);
  ASSERT_TRUE(lim->DockPanelAt);
  EXPECT_EQ(lim->DockPanelAt(left), f->Dock().LimPanel(pkLeft));
  EXPECT_EQ(lim->DockPanelAt(bottom), f->Dock().LimPanel(pkBottom));
  // Dropped on the bottom zone: the window leaves the right panel for it.
  lim->SetUndocking();
  ASSERT_TRUE(lim->SetDocking(lim->DockPanelAt(bottom)));
  lim->DockStateChanged(true);
  QApplication::processEvents();
  EXPECT_EQ(f->Dock().DockingPanelLim(), f->Dock().LimPanel(pkBottom));
  EXPECT_TRUE(f->Dock().LimPanel(pkBottom)->isVisible());
  EXPECT_FALSE(f->Dock().LimPanel(pkRight)->isVisible());
  f->Editor().SetClean();
  f->close();
  TIniFis ini(Files.iniFile, true);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("FormRozIRI_setting"), QStringLiteral("DockingIndexLim"), -9), pkBottom);

  // Opened again: into the bottom panel the settings name.
  auto again = Form(QString());
  again->Limits().OpenFormLimUAT(true);
  QApplication::processEvents();
  ASSERT_TRUE(again->FormLimUAT()->IsDocked());
  EXPECT_EQ(again->FormLimUAT()->DockPanel(), again->Dock().LimPanel(pkBottom));
  again->Editor().SetClean();
  again->close();
}

// Closing the docked limits window takes its panel away with it; opening it
// again shows the same panel at the size it had.
TEST_F(FormRozIRIButtons, ClosingTheDockedLimitsWindowHidesItsPanel) {
  auto f = Form(QString());
  f->resize(1000, 700);
  QApplication::processEvents();
  TFormLimUAT* lim = f->FormLimUAT();
  ASSERT_TRUE(lim);
  f->Limits().OpenFormLimUAT(true);
  QApplication::processEvents();
  ASSERT_TRUE(lim->IsDocked());
  QWidget* panel = f->Dock().LimPanel(pkRight);
  ASSERT_TRUE(panel->isVisible());
  const QSize had = panel->size();
  lim->hide();
  QApplication::processEvents();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(f->Dock().DockingPanelLim(), panel);
  f->Limits().OpenFormLimUAT(true);
  QApplication::processEvents();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(lim->DockPanel(), panel);
  EXPECT_EQ(panel->width(), had.width());
  f->Editor().SetClean();
  f->close();
}

}  // namespace
