// The property description windows over fixture sector and multiple-cadastre
// tables (offscreen): a row without a description opening on a land built
// from its outline (unmodified), one window per row brought forward, the
// cascade, the save writing only that row's cells (column 3 never with an
// outline object) as one undo step, the outline taken over with warning 528
// and given back by the undo, a changed row refusing the save (3024 / 3025)
// with its outline untouched and the window open and modified, 151 for two
// properties, and the closing questions (a multiple-cadastre window closes
// before its first activation too, and stays open after a refused Yes).
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormDescImob.h"
#include "FormPlace.h"
#include "FrameImob.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "RecordsKit.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TSink : TMsgSink {
  QStringList errors, warnings, questions;
  int answer = mrNo;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { warnings << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answer;
  }
  bool TakesFormlessMessages() const override { return true; }
};

TLstParcPoint Square(double x0, double y0, double side) {
  TLstParcPoint l;
  const double xs[4] = {x0, x0, x0 + side, x0 + side}, ys[4] = {y0, y0 + side, y0 + side, y0};
  for (int i = 0; i < 4; ++i) {
    TParcPoint p;
    p.FNoPt = QString::number(i + 1);
    p.X = xs[i], p.Y = ys[i];
    l.push_back(p);
  }
  return l;
}

class DescImob : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVudGlobals();
    ResetModelSettings();
    savedSys = IsSystematicMode;
    VudIniFileName = dir.filePath(U("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    outline.SetIsTeren(true);
    outline.SetLstPoint(Square(1000, 2000, 20));
    outline.SetMinMaxForAllPoints();
    grid.SetColCount(15);
    grid.SetRowCount(3);
    grid.SetCells(1, 1, U("2A4"));
    grid.SetObjects(1, 1, TCellObject::Ptr(&outline));
    grid.SetCells(2, 1, U("1001"));
    grid.SetCells(3, 1, U("400"));
    grid.SetCells(4, 1, U("410"));
    grid.SetCells(7, 1, U("T5"));
    grid.SetCells(2, 2, U("1002"));
    grid.SetCells(10, 2, U("untouched"));
    undo.SetXStringGrid(&grid);
    undo.SetMaxMemSizeInMB(8);
    grid.SetSGUndoRedo(&undo);
    undo.StopRecord = false;
    undo.OnStreamToCell = [this](int c, int r, QIODevice& s) {
      bool oom = false;
      if (c == 1 && r == 1) outline.LoadFromStream(&s, oom);
    };
    open.DefCategFol = U("A");
    open.SectorNo = U("7");
    open.NrLucr = 1001;
  }
  void TearDown() override {
    std::vector<QWidget*> wins;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TRowWindow*>(w)) wins.push_back(w);
    for (QWidget* w : wins) delete w;
    grid.SetSGUndoRedo(nullptr);
    SetMsgSink(nullptr);
    IsSystematicMode = savedSys;
    RecordsSettingsFileOverride().clear();
    ResetVudGlobals();
  }
  static void Activate(TRowWindow* w) {
    w->activateWindow();
    for (int i = 0; i < 50 && !w->WasActivated(); ++i) QApplication::processEvents();
  }
  QTemporaryDir dir;
  bool savedSys = false;
  TSink sink;
  TParcela outline;
  TXStringGrid grid;
  TSGUndoRedoManager undo;
  TDescImobOpen open;
};

TEST_F(DescImob, SectorRowOpensOnItsOutlineOneWindowPerRowAndCascade) {
  IsSystematicMode = true;
  TFormDescImobSC* w = ShowFormDescImobSC(&grid, open, 1, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), U("Descrierea imobilului cu identificator teren 1001, sector cadastral numărul 7"));
  EXPECT_FALSE(w->FrameImob1->Modificat()) << "a row without a description starts unmodified";
  const TImobil* imob = w->FrameImob1->Imobile().GetImobil(0);
  ASSERT_TRUE(imob);
  const TParcela* land = imob->GetParcelaTeren();
  ASSERT_TRUE(land);
  EXPECT_TRUE(land->IsSamePoints(outline.LstPoint()));
  EXPECT_EQ(land->FCadHnd, U("2A4"));
  ASSERT_EQ(land->SubParceleList.Count(), 1);
  EXPECT_EQ(land->GetSubParcela(0).Nr, U("1"));
  EXPECT_EQ(land->GetSubParcela(0).CategFol, U("A"));
  EXPECT_TRUE(imob->FHasSlegTeren);
  EXPECT_DOUBLE_EQ(imob->FSlegTeren, 410);

  EXPECT_EQ(ShowFormDescImobSC(&grid, open, 1, {}), w) << "the row's open window";
  EXPECT_EQ(FindFormDescImobSC(&grid, 1), w);
  w->setGeometry(10, 20, 700, 500);
  TFormDescImobSC* w2 = ShowFormDescImobSC(&grid, open, 2, {});
  const int step = ui::WindowCascadeStep();
  EXPECT_EQ(w2->geometry().topLeft(), w->geometry().topLeft() + QPoint(step, step));
  w2->Binding().Activate();
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), kDescImobCol);
}

TEST_F(DescImob, SectorSaveIsOneStepAndTheOutlineFollowsOnlyABoundRow) {
  IsSystematicMode = true;
  TFormDescImobSC* w = ShowFormDescImobSC(&grid, open, 1, {});
  ASSERT_TRUE(w);
  TParcela* land = w->FrameImob1->Imobile().GetImobil(0)->GetParcelaTeren();
  land->SetLstPoint(Square(1000, 2000, 30));  // points edited in the window
  land->SetMinMaxForAllPoints();
  w->EditScanFile->setText(U("fise/1001.pdf"));
  w->SetModified(true);

  // The row's identifier changed in the table: nothing written, the outline
  // not touched, no warning, the window open and modified.
  grid.SetCells(2, 1, U("1009"));
  EXPECT_FALSE(w->Save());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(U("identificatorul teren")));
  EXPECT_TRUE(sink.warnings.isEmpty());
  EXPECT_TRUE(outline.IsSamePoints(Square(1000, 2000, 20)));
  EXPECT_TRUE(w->FrameImob1->Modificat());
  EXPECT_TRUE(grid.Cells(10, 1).isEmpty());

  grid.SetCells(2, 1, U("1001"));
  const int steps = undo.UndoCount();
  ASSERT_TRUE(w->Save());
  EXPECT_EQ(undo.UndoCount(), steps + 1);
  ASSERT_EQ(sink.warnings.size(), 1) << "528: the outline differs from the CAD's";
  EXPECT_TRUE(outline.IsSamePoints(Square(1000, 2000, 30)));
  EXPECT_EQ(grid.Cells(3, 1), U("400")) << "column 3 is the outline's, never written";
  EXPECT_TRUE(grid.Cells(4, 1).startsWith(U("410")));
  EXPECT_EQ(grid.Cells(7, 1), U("T5"));
  TImobil back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(10, 1), u','));
  EXPECT_EQ(back.FScanFileFisaDate, U("fise/1001.pdf"));
  EXPECT_EQ(grid.Cells(10, 2), U("untouched"));
  EXPECT_FALSE(w->FrameImob1->Modificat());
  undo.DoUndo();
  EXPECT_TRUE(grid.Cells(10, 1).isEmpty());
  EXPECT_TRUE(outline.IsSamePoints(Square(1000, 2000, 20))) << "the undo gives the outline back";

  // Two properties cannot be one row's.
  TFormDescImobSC* w2 = ShowFormDescImobSC(&grid, open, 2, {});
  w2->FrameImob1->Imobile().Add(new TImobil);
  sink.errors.clear();
  EXPECT_FALSE(w2->Save());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(U("un singur imobil"))) << sink.errors[0].toStdString();
  EXPECT_EQ(grid.Cells(10, 2), U("untouched"));
}

// Both description windows against their tables: the property frame by its
// name inside the scrolling box, the scanned-sheet panel of a sector row and
// the operation type of a multiple-cadastre row.
// Both property windows load from a file through the exchange files'
// dialog of the program (CP files too), under its own title.
TEST_F(DescImob, LoadingFromAFileAsksThroughTheExchangeFilesDialog) {
  QStringList titles;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString&, const QString& f) {
    titles << t;
    EXPECT_TRUE(f.contains(QStringLiteral("*.CP "))) << f.toStdString();
    return QString();
  };
  TFormDescImobSC* sc = ShowFormDescImobSC(&grid, open, 1, {});
  TFormDescImobCM* cm = ShowFormDescImobCM(&grid, open, 2, {});
  ASSERT_TRUE(sc && cm);
  sc->LoadFromFile();
  cm->LoadFromFile();
  RecordsHooks() = TRecordsHooks();
  EXPECT_EQ(titles, QStringList({QStringLiteral("Alegeţi fişierul cu formatul ANCPI"),
                                 QStringLiteral("Alegeţi fişierul cu formatul ANCPI")}));
}

// The scanned data sheet of a sector row is chosen through the program's
// dialog of scanned deeds, preset at the current file, by the select button
// and by a double click on the edit.
TEST_F(DescImob, TheScannedSheetIsChosenThroughTheScannedDeedsDialog) {
  QFile sheet(dir.filePath(U("fisa.pdf")));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.close();
  BaseDirAttach1 = dir.path() + u'/';
  QStringList titles, starts, filters;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& start, const QString& f) {
    titles << t, starts << start, filters << f;
    return QString();
  };
  TFormDescImobSC* sc = ShowFormDescImobSC(&grid, open, 1, {});
  ASSERT_TRUE(sc);
  sc->EditScanFile->setText(U("fisa.pdf"));
  sc->ButtonSelScan->click();
  const QPointF at(sc->EditScanFile->rect().center());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, sc->EditScanFile->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(sc->EditScanFile, &dbl);
  RecordsHooks() = TRecordsHooks();
  BaseDirAttach1.clear();
  ASSERT_EQ(titles.size(), 2) << "the double click opens the dialog too";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(titles[i], U("Alegeţi fişierul cu actul scanat"));
    EXPECT_TRUE(filters[i].startsWith(U("Toate fişierele cunoscute (*.pdf *.PDF"))) << filters[i].toStdString();
    EXPECT_EQ(QFileInfo(starts[i]).canonicalFilePath(), QFileInfo(sheet.fileName()).canonicalFilePath());
  }
}

TEST_F(DescImob, WindowsHoldTheirTables) {
  const QString table = U("cadastre/gui/property/tests/data/desc_imob_controls.txt");
  TFormDescImobSC* sc = ShowFormDescImobSC(&grid, open, 1, {});
  ASSERT_TRUE(sc);
  EXPECT_TRUE(test::controls::HoldsItsTable(sc, table, U("TFormDescImobSC")));
  EXPECT_TRUE(sc->ButtonSave->isDefault());
  IsSystematicMode = false;
  TFormDescImobCM* cm = ShowFormDescImobCM(&grid, open, 2, {});
  ASSERT_TRUE(cm);
  EXPECT_TRUE(test::controls::HoldsItsTable(cm, table, U("TFormDescImobCM")));
  EXPECT_EQ(cm->ComboBoxTipOperCad->maxVisibleItems(), 14);
  EXPECT_EQ(sc->findChild<QWidget*>(U("FrameImob1")), sc->FrameImob1);
  EXPECT_EQ(cm->findChild<QWidget*>(U("FrameImob1")), cm->FrameImob1);
}

TEST_F(DescImob, MultipleCadastreRefusedSaveKeepsTheWindowAndItClosesUnactivated) {
  IsSystematicMode = false;
  TFormDescImobCM* w = ShowFormDescImobCM(&grid, open, 1, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), U("Descrierea imobilului pentru lucrarea cu numărul 1001"));
  EXPECT_EQ(w->ComboBoxTipOperCad->count(), 10);
  EXPECT_EQ(GetTipOperCadFromCombo(*w->ComboBoxTipOperCad), 255);
  w->ComboBoxTipOperCad->setCurrentIndex(4);
  EXPECT_EQ(GetTipOperCadFromCombo(*w->ComboBoxTipOperCad), 6) << "Prima înregistrare imobil";
  // The check without an operation type: 18.
  w->ComboBoxTipOperCad->setCurrentIndex(-1);
  w->Check();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(U("tipul operaţiunii cadastrale")));
  w->ComboBoxTipOperCad->hidePopup();
  sink.errors.clear();

  w->SetModified(true);
  grid.SetCells(2, 1, U("1077"));  // the work renumbered in the table
  ASSERT_FALSE(w->WasActivated());
  sink.answer = mrYes;
  EXPECT_FALSE(w->close()) << "Yes, refused with 3025: the window stays with its edits";
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(U("numărul lucrării")));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->FrameImob1->Modificat());
  EXPECT_TRUE(outline.IsSamePoints(Square(1000, 2000, 20)));
  EXPECT_TRUE(grid.Cells(10, 1).isEmpty());
  sink.answer = mrCancel;
  EXPECT_FALSE(w->close());
  sink.answer = mrNo;
  EXPECT_TRUE(w->close()) << "never activated, it closes after asking";
  EXPECT_EQ(sink.questions.size(), 3);

  // Bound again: the save writes the row.
  grid.SetCells(2, 1, U("1001"));
  QApplication::processEvents();
  TFormDescImobCM* again = ShowFormDescImobCM(&grid, open, 1, {});
  ASSERT_NE(again, nullptr);
  Activate(again);
  ASSERT_TRUE(again->Save());
  TImobile back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(10, 1), u','));
  EXPECT_EQ(back.Count(), 1);
  EXPECT_EQ(grid.Cells(3, 1), U("400"));
}

}  // namespace

namespace {

// A command that changed the table under an open sector description window
// (the street run) has it take the row's new property, unmodified; a window
// with unsaved edits gives them up for the table's text.
TEST_F(DescImob, ReloadFromGridTakesTheRowsNewProperty) {
  TFormDescImobSC* w = ShowFormDescImobSC(&grid, open, 1, {});
  ASSERT_TRUE(w);
  TImobil now;
  now.FNrCad = U("77");
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->SetLstPoint(Square(1000, 2000, 20));
  now.Parcele.Add(land);
  grid.SetCells(10, 1, now.SaveToCsvString(u','));
  w->FrameImob1->Imobile().GetImobil(0)->FNrCad = U("edited");
  w->SetModified(true);
  ASSERT_TRUE(w->ReloadFromGrid());
  ASSERT_TRUE(w->FrameImob1->Imobile().GetImobil(0));
  EXPECT_EQ(w->FrameImob1->Imobile().GetImobil(0)->FNrCad, U("77"));
  EXPECT_FALSE(w->FrameImob1->Modificat());
  EXPECT_FALSE(w->Modified());
  grid.SetRowCount(1);
  EXPECT_FALSE(w->ReloadFromGrid()) << "its row is gone";
}

}  // namespace

namespace {

// The window of a work's row, with no grid: the property is built from the
// document's row and its outline, a reload takes the document's new record,
// and a save is one command on the document's stack.
TEST_F(DescImob, AWorksRowIsReadFromTheDocumentNotAGrid) {
  IsSystematicMode = true;
  TWorkDocument doc(TWorkKind::Sector);
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(3);
  rows.SetCell(1, 1, U("2B7"));
  rows.SetCell(2, 1, U("1001"));
  rows.SetCell(4, 1, U("420"));
  rows.SetCell(2, 2, U("1002"));
  auto mine = std::make_unique<TParcela>();
  mine->SetIsTeren(true);
  mine->SetLstPoint(Square(3000, 4000, 25));
  mine->SetMinMaxForAllPoints();
  rows.SetOutline(1, std::move(mine));
  TFormDescImobSC* w = ShowFormDescImobSC(nullptr, open, 1, {}, [&doc] { return &doc; });
  ASSERT_TRUE(w);
  const TImobil* imob = w->FrameImob1->Imobile().GetImobil(0);
  ASSERT_TRUE(imob && imob->GetParcelaTeren());
  EXPECT_TRUE(imob->GetParcelaTeren()->IsSamePoints(rows.Outline(1)->LstPoint()));
  EXPECT_EQ(imob->GetParcelaTeren()->FCadHnd, U("2B7"));
  EXPECT_DOUBLE_EQ(imob->FSlegTeren, 420);

  TImobil now;
  now.FNrCad = U("77");
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->SetLstPoint(Square(3000, 4000, 25));
  now.Parcele.Add(land);
  rows.SetCellRecorded(10, 1, now.SaveToCsvString(u','));
  ASSERT_TRUE(w->ReloadFromGrid());
  ASSERT_TRUE(w->FrameImob1->Imobile().GetImobil(0));
  EXPECT_EQ(w->FrameImob1->Imobile().GetImobil(0)->FNrCad, U("77"));
  EXPECT_FALSE(w->Modified());

  w->FrameImob1->Imobile().GetImobil(0)->FNrCad = U("78");
  w->SetModified(true);
  const QString before = rows.Cell(10, 1);
  const int steps = doc.UndoStack().Count();
  ASSERT_TRUE(w->Save());
  TImobil back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(10, 1), u','));
  EXPECT_EQ(back.FNrCad, U("78"));
  EXPECT_EQ(doc.UndoStack().Count(), steps + 1) << "the row's cells as one command";
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(rows.Cell(10, 1), before);
  EXPECT_EQ(rows.Cell(10, 2), QString());
  delete w;
}

}  // namespace
