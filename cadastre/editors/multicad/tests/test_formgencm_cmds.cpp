// The commands of the multiple-cadastre window offscreen: the arrangement
// buttons without a CAD window, the copy-data codes of other instances, the
// check window docked into its panel, table commands as one undo step with
// their refusals, the panel's edits undone at once, the recent-files menu.
#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <functional>
#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QProcess>
#include <QUrl>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QToolButton>

#include "CMTestKit.h"
#include "GenCMRules.h"
#include "HintWindows.h"
#include "CadWindow.h"
#include "FrmGenCMDockPanels.h"
#include "GenCMEditorSteps.h"
#include "WindowBus.h"
#include "FormCheckTabCM.h"
#include "FormInfoDosar.h"
#include "Parcela.h"
#include "Imobil.h"
#include "FormInfoSupl.h"
#include "CellEditorDate.h"
#include "Deed.h"
#include "DeedList.h"
#include "FormDescImob.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "Imobile.h"
#include "FormPlace.h"
#include "FrmGenCMParts.h"
#include "FormReplaceStr.h"
#include "GenCMDrawOut.h"
#include "FrmIntUI.h"
#include "GenValueOptVUD.h"
#include "VudGlobals.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "MyIniFis.h"
#include "RegLucrMenu.h"
#include "ShellOpen.h"
#include "PlovitTest.h"
#include "ProgressBarProc.h"
#include "PersonList.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "MsgVUD.h"
#include "HintWindows.h"
#include "XStringGrid.h"
#include <QComboBox>
#include "Draw2D.h"
#include "EditReal.h"
#include "FrameImob.h"
#include "FrameViewPnt.h"
#include "PlovCfgFile.h"
#include "WorkRecord.h"

namespace plovit::cadastre::gui {
namespace {

class FormCmdTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    cmtest::CMFixture::SetUp();
    // A bus of its own: no CAD window or editor of another run is found.
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
  }
  void TearDown() override {
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    cmtest::CMFixture::TearDown();
  }
  // The events handled until done holds (ms at most); whether it holds.
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  std::unique_ptr<TFormGenCM> Form() {
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    return form;
  }
  static void Fill(TWorkRowStore& rows, const std::vector<std::vector<std::pair<int, QString>>>& cells) {
    TMemRowStore fresh(kCadMultiColCount, int(cells.size()) + 1);
    for (size_t i = 0; i < cells.size(); ++i)
      for (const auto& [c, t] : cells[i]) fresh.SetCell(c, int(i) + 1, t);
    rows.TakeRows(fresh);
  }
  // The program's options file, where the recent list lives.
  void WriteBytesOrFail() { ASSERT_TRUE(wftest::WriteBytes(files.optFile, "[General]\r\n")); }
  QByteArray oldBus;
};

// The options file is read when the window is made, whatever the options
// in use were: without a file the keys' defaults (an undo history of
// 2048 MB, not the cleared record's 0 that switches it off); an option
// changed in the file is the one the window uses, on its table's history and
// in the program-wide values of the multiple cadastre.
TEST_F(FormCmdTest, TheOptionsFileIsAppliedWhenTheWindowIsMade) {
  struct TKeep {
    TGenValueOptVUD saved = GenValueOptVUD;
    ~TKeep() {
      GenValueOptVUD = saved;
      GenValueOptVUD.SetToGeneralUse(tmCM);
    }
  } keep;
  const auto make = [this] {
    GenValueOptVUD = TGenValueOptVUD();
    ASSERT_EQ(GenValueOptVUD.SpMemHist, 0);
    auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    TGenValueOptVUD fromFile;
    fromFile.ReadFromIniFile(files.optFile);
    EXPECT_TRUE(GenValueOptVUD == fromFile);
    EXPECT_EQ(form->Editor().Rows().UndoStack()->MaxMemSizeInMB(), uint64_t(fromFile.SpMemHist));
    EXPECT_TRUE(form->Editor().Rows().UndoStack()->Recording());
  };
  ASSERT_FALSE(QFileInfo::exists(files.optFile));
  make();
  EXPECT_EQ(GenValueOptVUD.SpMemHist, 2048);
  EXPECT_EQ(NrZecSup, 0);
  EXPECT_FALSE(GWorkWithPts);
  {
    QFile ini(files.optFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[VUD options]\r\nSpMemHist=7\r\nNoZecArea=2\r\n[VUD CM options]\r\nWorkWithPts=1\r\nOmitErr8=1\r\n");
  }
  SetLstOmitErrCM(TLstOmitErr{});
  make();
  EXPECT_EQ(GenValueOptVUD.SpMemHist, 7);
  EXPECT_TRUE(GenValueOptVUD.OptCadMulti.WorkWithPts);
  // The message filter of the options is the one the checks read from the start.
  EXPECT_TRUE(GenValueOptVUD.OptCadMulti.LstOmitErr[8]);
  EXPECT_TRUE(LstOmitErrCM() == GenValueOptVUD.OptCadMulti.LstOmitErr);
  EXPECT_EQ(NrZecSup, 2);
  EXPECT_TRUE(GWorkWithPts);
  SetLstOmitErrCM(TLstOmitErr{});
}

TEST_F(FormCmdTest, ArrangementWithoutCadTellsAndStaysUp) {
  auto form = Form();
  for (const char* name : {"ToolButtonAranjWinUpDown", "ToolButtonAranjWinLeftRight"}) {
    auto* b = form->findChild<QToolButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    sink.errors.clear();
    const QRect before = form->geometry();
    b->click();
    EXPECT_FALSE(b->isChecked()) << name;
    ASSERT_EQ(sink.errors.size(), 1) << name;
    EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu a fost identificată fereastra programului CAD!"));
    EXPECT_EQ(form->geometry(), before);
  }
  // Nor is the table drawn: 143, and no script.
  sink.errors.clear();
  EXPECT_FALSE(form->CadX->SizeButtonSaveDrawCMClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu poate fi făcută salvarea datelor în desenul CAD")));
  sink.answers = {mrNo};
}

TEST_F(FormCmdTest, CodesOfOtherInstances) {
  TFileDocCad w(false);
  wftest::FillWork(w, 3);
  TFileHandle h;
  const QString file = Path(QStringLiteral("Lucrare.CMxml"));
  ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  h = TFileHandle();
  // The window reads its options from the file when it is made.
  cmtest::WriteOptionsForForm(files.optFile);
  auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), file);
  form->show();
  form->FirstActivation();
  ASSERT_EQ(form->Editor().CurFileCM(), file);
  const auto send = [&](quint64 code, const QString& text) {
    CopyDataMessage m;
    m.code = code;
    m.text = text;
    return form->WMCopyData(m);
  };
  EXPECT_EQ(send(kCMCodeWhoHolds, file), qint64(kCMCodeHoldsFile));
  EXPECT_EQ(send(kCMCodeWhoHolds, file.toUpper()), qint64(kCMCodeWhoHolds));
  EXPECT_EQ(send(kCMCodeSelectCell, QStringLiteral("3;2;") + file), qint64(kCMCodeHoldsFile));
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(send(kCMCodeSelectCell, QStringLiteral("4;1;") + file + QStringLiteral("x")), qint64(kCMCodeSelectCell));
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_FALSE(form->FNewFileIsLoaded);
  EXPECT_EQ(send(kCMCodeFileLoaded, {}), qint64(kCMCodeFileLoaded));
  EXPECT_TRUE(form->FNewFileIsLoaded);
  EXPECT_EQ(send(kCMCodeFormActive, {}), qint64(kCMCodeFormActive));
  EXPECT_TRUE(form->FNewMainFormIsActive);
  EXPECT_EQ(send(5, QStringLiteral("FILE_CLOSED")), 5);
  EXPECT_TRUE(form->CadBatches->FFileClosedReply);
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, CheckWindowDocksIntoItsPanel) {
  auto form = Form();
  Fill(form->Editor().Rows(), {{{2, QStringLiteral("1")}}});
  auto* bottom = form->findChild<QWidget*>(QStringLiteral("PanelBottomChk"));
  auto* left = form->findChild<QWidget*>(QStringLiteral("PanelLeftChk"));
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(left, nullptr);
  for (const char* name : {"PanelLeftChk", "PanelRightChk", "PanelBottomChk", "PanelLeftPdf", "PanelRightPdf",
                           "PanelBottomPdf"})
    EXPECT_FALSE(form->findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
  form->CheckDataCMClick();
  // Bounded: the run of a one-row table ends at once.
  WaitFor([] { return FormCheckTabCM() && !FormCheckTabCM()->IsCheckStarted(); }, 5000);
  ASSERT_NE(FormCheckTabCM(), nullptr);
  EXPECT_FALSE(FormCheckTabCM()->IsCheckStarted());
  EXPECT_TRUE(bottom->isVisible());
  EXPECT_EQ(form->Docks->CheckWindowTag(), kCMDockBottom);
  EXPECT_EQ(FormCheckTabCM()->parentWidget(), bottom);
  // Moved to the left: the bottom panel goes, the left one takes a third.
  ASSERT_TRUE(form->Docks->DockCheckWindow(kCMDockLeft));
  // The panels shown and laid out.
  WaitFor([&] { return !bottom->isVisible() && left->isVisible() && std::abs(left->width() - form->centralWidget()->width() / 3) <= 8; },
          3000);
  EXPECT_FALSE(bottom->isVisible());
  EXPECT_TRUE(left->isVisible());
  EXPECT_NEAR(left->width(), form->centralWidget()->width() / 3, 8);
  const TCMDockGeometry g = form->Docks->DockGeometry();
  EXPECT_EQ(g.dockedTag[dtChk], kCMDockLeft);
  EXPECT_EQ(g.dockedRect[dtChk].width(), left->width());
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, TableCommandsAreOneStepAndRefuseWithTheirMessage) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  TPersonList l;
  TPerson a, b;
  a.SetLastName(QStringLiteral("Vlad"));
  b.SetLastName(QStringLiteral("Albu"));
  l.Add(a);
  l.Add(b);
  Fill(rows, {{{2, QStringLiteral("7")}, {11, l.SaveToCsvString(u',')}}, {{2, QStringLiteral("8")}},
              {{2, QStringLiteral("9")}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({2, 1, 2, 3});
  form->UpdateCommandStates();
  EXPECT_TRUE(form->findChild<QToolButton*>(QStringLiteral("ToolButtonRenumSelRub"))->isEnabled());
  form->InputQuery = [](const QString& prompt, QString& v) {
    EXPECT_TRUE(prompt.contains(QStringLiteral("H2b")));
    EXPECT_EQ(v, QStringLiteral("7"));
    v = QStringLiteral("A10");
    return true;
  };
  form->findChild<QToolButton*>(QStringLiteral("ToolButtonRenumSelRub"))->click();
  EXPECT_EQ(rows.Cell(2, 3), QStringLiteral("A12"));
  EXPECT_TRUE(form->Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("7"));
  EXPECT_EQ(rows.Cell(2, 3), QStringLiteral("9"));
  // The persons commands need column 11.
  sink.errors.clear();
  form->findChild<QToolButton*>(QStringLiteral("SortPersAZ"))->click();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("TITULARI"))) << sink.errors[0].toStdString();
  grid->SetSelection({11, 1, 11, 3});
  form->findChild<QToolButton*>(QStringLiteral("SortPersAZ"))->click();
  TPersonList back;
  back.LoadFromCsvString(rows.Cell(11, 1), u',');
  EXPECT_EQ(back.GetPerson(0).LastName(), QStringLiteral("Albu"));
  // The bar counted the three selected rows and ended hidden.
  EXPECT_EQ(form->ProgressBarCM()->CountOper(), 3u);
  EXPECT_EQ(form->ProgressBarCM()->GetOperPosition(), 3u);
  EXPECT_FALSE(form->ProgressBarCM()->isVisible());
  // A refused address dialog changes nothing.
  const int steps = rows.UndoStack()->Index();
  form->AddressDialog = [](TAddress&) { return false; };
  form->findChild<QToolButton*>(QStringLiteral("ToolButtonAddAdrPers"))->click();
  EXPECT_EQ(rows.UndoStack()->Index(), steps);
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, PanelEditsAreUndoneAtOnce) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  form->SetOptPanelOpen(true, false);
  form->activateWindow();
  auto* dwg = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
  auto* mdb = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"));
  dwg->setFocus();
  QApplication::processEvents();
  dwg->setText(QStringLiteral("plan.dwg"));
  mdb->setFocus();  // editing of the first one finished
  QApplication::processEvents();
  mdb->setText(QStringLiteral("uat.mdb"));
  form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(rows.UndoStack()->Index(), 1) << "one step for the stay in the panel";
  EXPECT_TRUE(form->Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(dwg->text(), QString());
  EXPECT_EQ(mdb->text(), QString());
  rows.UndoStack()->Redo();
  EXPECT_EQ(dwg->text(), QStringLiteral("plan.dwg"));
  EXPECT_EQ(mdb->text(), QStringLiteral("uat.mdb"));
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, DrawingAnswerFillsItsRowsAndKeepsUnsavedEdits) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("1")}}, {{2, QStringLiteral("2")}}});
  form->Editor().SetClean();
  const auto answer = [&](const char* text) {
    ASSERT_TRUE(wftest::WriteBytes(files.exchFile, QByteArray(text)));
    CopyDataMessage m;
    m.code = 7;
    m.text = QStringLiteral("DONE");
    EXPECT_EQ(form->WMCopyData(m), 7);
    EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);  // emptied, kept
  };
  // The record names row 2, whichever row is current.
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetRow(1);
  answer("DWG_FILE\r\n/lucrari/plan.dwg\r\nPARC_IMOB\r\n2B\r\n2\r\nENDC\r\nENDS\r\nENDU\r\n");
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("2B"));
  EXPECT_TRUE(rows.Cell(1, 1).isEmpty());
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"))->text(), QStringLiteral("/lucrari/plan.dwg"));
  EXPECT_TRUE(form->Editor().Modified());
  // An edited table drawn again without a change stays modified; a saved one stays saved.
  answer("DWG_FILE\r\n/lucrari/plan.dwg\r\nPARC_IMOB\r\n2B\r\n2\r\nENDC\r\nENDS\r\nENDU\r\n");
  EXPECT_TRUE(form->Editor().Modified());
  form->Editor().SetClean();
  answer("DWG_FILE\r\n/lucrari/plan.dwg\r\nPARC_IMOB\r\n2B\r\n2\r\nENDC\r\nENDS\r\nENDU\r\n");
  EXPECT_FALSE(form->Editor().Modified());
  // A refused answer says why and changes nothing.
  sink.errors.clear();
  answer("PARC_IMOB\r\n(load \"x\")\r\n1\r\n");
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("entity handle"))) << sink.errors[0].toStdString();
  EXPECT_TRUE(rows.Cell(1, 1).isEmpty());
  form->close();
}

// A table read from the drawing has the drawing for its home: once the
// drawing has taken the whole table and answered, the table is saved, the
// user's edits before the drawing and the answer's handles included; undoing
// the answer's step makes it modified again.
TEST_F(FormCmdTest, DrawingAnswerSavesATableReadFromTheDrawing) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("1")}}, {{2, QStringLiteral("2")}}});
  form->Editor().SetClean();
  form->Editor().DataIsFromCAD = true;
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  grid->SetSelection({wcIdTeren, 1, wcIdTeren, 1});
  form->GridCmds->DeleteGridClick();
  ASSERT_TRUE(form->Editor().Modified());
  ASSERT_TRUE(wftest::WriteBytes(files.exchFile, QByteArray("PARC_IMOB\r\n2B\r\n2\r\nENDC\r\nENDS\r\nENDU\r\n")));
  CopyDataMessage m;
  m.code = 7;
  m.text = QStringLiteral("DONE");
  EXPECT_EQ(form->WMCopyData(m), 7);
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("2B"));
  EXPECT_FALSE(form->Editor().Modified());
  EXPECT_FALSE(form->windowTitle().endsWith(u'*')) << form->windowTitle().toStdString();
  ASSERT_TRUE(form->GridCmds->UndoClick());
  EXPECT_TRUE(form->Editor().Modified());
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, GcmStartReadsTheDrawingsWorks) {
  QStringList head{"PLOVIT_CM", "17.3", "PF", "Pop", "Ion"};
  while (head.size() < 36) head << QString();
  head[11] = QStringLiteral("03.04.2026");
  const QStringList work{"IMOB_DATA", "X 0 0", "vechi", "4A", "PD 12/3", "PROP. Vlad Ana",
                         "1 500000 400000", "2 500020 400000", "3 500020 400020", "END", "0", "0", "0"};
  ASSERT_TRUE(wftest::WriteBytes(files.exchFile, (head + work + work).join(QStringLiteral("\r\n")).toUtf8()));
  // The window reads its options from the file when it is made.
  cmtest::WriteOptionsForForm(files.optFile);
  auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("GCM"), QString());
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);  // taken at creation, the file kept
  form->show();
  form->FirstActivation();
  TWorkRowStore& rows = form->Editor().Rows();
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("4A"));
  EXPECT_EQ(rows.Cell(8, 1), QStringLiteral("12/3"));
  EXPECT_EQ(rows.Cell(11, 1), QStringLiteral("Vlad Ana"));
  ASSERT_NE(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Outline(1)->CountPoint(), 3);
  EXPECT_FALSE(rows.Cell(10, 1).isEmpty());  // a description made from the row
  EXPECT_FALSE(form->Editor().Modified());
  EXPECT_TRUE(form->Editor().DataIsFromCAD);
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->text().contains(QStringLiteral("Pop")), true);
  EXPECT_EQ(rows.UndoStack()->Count(), 0);
  form->Editor().DataIsFromCAD = false;
  form->close();
}

TEST(CMSortKinds, EachColumnHasItsKind) {
  struct Case {
    int col;
    TColSortType kind;
    int second;
  } cases[] = {{1, cstHexaNumber, -1}, {2, cstTextAndNumber, -1}, {3, cstNumber, -1}, {4, cstNumber, -1},
               {5, cstText, -1}, {6, cstTextAndNumber, -1}, {7, cstTextAndNumberWithPer, 8},
               {8, cstTextAndNumberWithPer, 7}, {9, cstTextAndNumberWithPer, -1}, {10, cstText, -1},
               {11, cstTextExludeFirstNr, -1}, {12, cstTextExludeFirstNr, -1}, {13, cstText, -1},
               {14, cstText, -1}, {15, cstFiles, -1}, {16, cstNumber, -1}, {0, cstNone, -1}};
  for (const Case& c : cases) {
    int second = 99;
    EXPECT_EQ(CMColSortKind(c.col, &second), c.kind) << c.col;
    EXPECT_EQ(second, c.second) << c.col;
  }
}

// Answers the sort question Yes with its box ticked.
class TSortSink : public cmtest::TCMSink {
 public:
  QStringList asked;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    asked << text;
    checked = true;
    return mrYes;
  }
};

TEST_F(FormCmdTest, HeaderSortIsOneStepAndFlipsItsMark) {
  WriteBytesOrFail();
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("10")}, {7, QStringLiteral("12")}, {8, QStringLiteral("3")}},
              {{2, QStringLiteral("9")}, {7, QStringLiteral("2")}, {8, QStringLiteral("10")}},
              {{2, QStringLiteral("8")}, {7, QStringLiteral("12")}, {8, QStringLiteral("1")}}});
  rows.SetOutline(2, wftest::Square(500000, 600000, 10, QStringLiteral("P")));
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  const auto column = [&](int col) {
    QStringList l;
    for (int r = 1; r < rows.RowCount(); ++r) l << rows.Cell(col, r);
    return l;
  };
  const QByteArray before = wftest::RowsState(rows);
  ShowMsgSort = false;
  form->SortByColumnCM(7);  // by tarla, then parcel, as numbers
  EXPECT_EQ(column(2), QStringList({"9", "8", "10"}));
  // Sorted without a question: told beside the table, the column's caption on a line of its own.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            QString::fromUtf8("\r\n    Tabelul a fost sortat crescător după coloana „%1”    \r\n")
                .arg(GetColCaptionLine(CMHeaderText(7))));
  EXPECT_NE(rows.Outline(1), nullptr);  // the outline went with its row
  EXPECT_TRUE(form->SortMarkCM(7));
  EXPECT_TRUE(form->Editor().Modified());
  form->SortByColumnCM(7);
  EXPECT_EQ(column(2), QStringList({"10", "8", "9"}));
  EXPECT_FALSE(form->SortMarkCM(7));
  ASSERT_EQ(rows.UndoStack()->Index(), 2);
  rows.UndoStack()->Undo();
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
  // Another column clears the mark; an empty column sorts nothing.
  form->SortByColumnCM(7);
  form->SortByColumnCM(2);
  EXPECT_FALSE(form->SortMarkCM(7));
  EXPECT_EQ(column(2), QStringList({"8", "9", "10"}));
  const int steps = rows.UndoStack()->Index();
  form->SortByColumnCM(14);
  EXPECT_EQ(rows.UndoStack()->Index(), steps);
  // A click on the header's sort button sorts as well.
  {
    auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
    const QPoint at = GetSortBtnRect(2, grid->CellRect(2, 0), 16, grid->logicalDpiX() / 96.0).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QApplication::sendEvent(grid->viewport(), &release);
    WaitFor([&] { return column(2) == QStringList({"10", "9", "8"}); }, 3000);
    EXPECT_EQ(column(2), QStringList({"10", "9", "8"}));
    form->SortByColumnCM(2);
  }
  // With the question on: asked, and the ticked box turns it off for good.
  TSortSink ask;
  SetMsgSink(&ask);
  ShowMsgSort = true;
  form->SortByColumnCM(2);
  SetMsgSink(&sink);
  ASSERT_EQ(ask.asked.size(), 1);
  EXPECT_TRUE(ask.asked[0].contains(QString::fromUtf8("Număr lucrare"))) << ask.asked[0].toStdString();
  EXPECT_FALSE(ShowMsgSort);
  EXPECT_EQ(column(2), QStringList({"10", "9", "8"}));
  EXPECT_EQ(IniReadValue(files.optFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), true).toBool(), false);
  ShowMsgSort = true;
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, DroppedWorkFilesOpenHereAndInNewProcesses) {
  PLOVIT_REQUIRE_TOOL("sh");
  QStringList made;
  QDir().mkpath(Path(QStringLiteral("sub")));
  for (const char* n : {"A.CMxml", "B \"cu ghilimele\".CMxml", "sub/C.CMxmz", "poza.png"}) {
    made << Path(QString::fromUtf8(n));
    if (made.back().endsWith(QLatin1String(".png"))) {
      ASSERT_TRUE(wftest::WriteBytes(made.back(), "png"));
      continue;
    }
    TFileDocCad w(false);
    wftest::FillWork(w, 2);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(made.back(), false, false, h));
  }
  // A recording program: one line per argument.
  const QString fake = Path(QStringLiteral("fake.sh")), rec = Path(QStringLiteral("rec.txt"));
  ASSERT_TRUE(wftest::WriteBytes(fake, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + rec + "'\n").toUtf8()));
  QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  files.exePath = fake;
  auto form = Form();
  form->Editor().StartDetached = [&](const QString& p, const QStringList& a) {
    const bool ok = QProcess::startDetached(p, a);
    form->FNewFileIsLoaded = form->FNewMainFormIsActive = true;  // as the new window reports
    return ok;
  };
  // The files dropped on the table's window as a file manager drops them;
  // the window takes them once the drop is over, then done holds.
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  QStringList hints;
  const auto shown = form->Editor().ShowHint;
  form->Editor().ShowHint = [&hints, shown](const QString& h) {
    hints << h;
    if (shown) shown(h);
  };
  const auto drop = [&](const QStringList& names, const std::function<bool()>& done) {
    QList<QUrl> urls;
    for (const QString& n : names) urls << QUrl::fromLocalFile(n);
    QMimeData md;
    md.setUrls(urls);
    const QPoint at = grid->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the table takes files";
    QDropEvent e(QPointF(at), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &e);
    EXPECT_TRUE(e.isAccepted());
    EXPECT_TRUE(WaitFor(done, 5000));
  };
  QStringList others;
  EXPECT_EQ(CMDroppedWorkFiles({made[3], Path(QStringLiteral("sub")), Path(QStringLiteral("nu-exista.CMxml"))}, &others),
            QStringList{made[2]});
  EXPECT_EQ(others, QStringList{made[3]});
  // Only another kind of file: nothing opens, nothing starts; the user is told.
  drop({made[3]}, [&] { return !hints.isEmpty(); });
  EXPECT_TRUE(form->Editor().CurFileCM().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(rec));
  // Two files and a folder: the first here, the others each started with
  // "/CM" and the file as one argument.
  drop({made[0], made[1], Path(QStringLiteral("sub"))}, [&] { return form->Editor().CurFileCM() == made[0]; });
  EXPECT_EQ(form->Editor().CurFileCM(), made[0]);
  // Both started (the recording program has written its four lines).
  WaitFor([&] { return wftest::ReadBytes(rec).count('\n') >= 4; }, 5000);
  EXPECT_EQ(QString::fromUtf8(wftest::ReadBytes(rec)).split(u'\n', Qt::SkipEmptyParts),
            QStringList({"/CM", made[1], "/CM", made[2]}));
  form->close();
}

TEST_F(FormCmdTest, NewScansFolderRelinksTheAttachedFiles) {
  const QString scans = Path(QStringLiteral("acte"));
  ASSERT_TRUE(QDir().mkpath(scans));
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  TPersonList l;
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  p.ScanFile = scans + QStringLiteral("/ci.pdf");
  l.Add(p);
  Fill(rows, {{{2, QStringLiteral("1")}, {11, l.SaveToCsvString(u',')}}});
  form->Editor().SetClean();
  auto* edit = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  edit->setText(scans);
  emit edit->editingFinished();
  TPersonList back;
  back.LoadFromCsvString(rows.Cell(11, 1), u',');
  EXPECT_EQ(back.GetPerson(0).ScanFile, QStringLiteral("ci.pdf"));
  EXPECT_TRUE(form->Editor().Modified());
  // The same text again changes nothing.
  const int steps = rows.UndoStack()->Index();
  emit edit->editingFinished();
  EXPECT_EQ(rows.UndoStack()->Index(), steps);
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormCmdTest, RecentMenuListsTheOtherFiles) {
  WriteBytesOrFail();
  QStringList made;
  for (const char* n : {"A.CMxml", "B.CMxml"}) {
    TFileDocCad w(false);
    wftest::FillWork(w, 2);
    TFileHandle h;
    made << Path(QLatin1String(n));
    ASSERT_TRUE(w.SaveToXmlFile(made.back(), false, false, h));
  }
  auto form = Form();
  for (const QString& f : made) ASSERT_TRUE(form->Editor().OpenFileCM(f));
  form->FillRecentMenu();
  const QList<QAction*> items = form->RecentMenu()->actions();
  ASSERT_EQ(items.size(), 1);  // the open file is left out
  EXPECT_EQ(items[0]->objectName(), QStringLiteral("ItemOR0"));
  EXPECT_EQ(items[0]->text(), QStringLiteral("&0 ") + made[0]);
  items[0]->trigger();
  EXPECT_EQ(form->Editor().CurFileCM(), made[0]);
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The table's own menu: every item there in Romanian; the service contracts
// of column 13 renumbered as one step (refused outside that column), the
// selection deleted as one step, and undo back to the saved table clears
// its modified state.
TEST_F(FormCmdTest, TheTableMenuRenumbersContractsDeletesAndUndoesToTheSavedState) {
  auto form = Form();
  QMenu* menu = form->GridCmds->GridMenuCM();
  ASSERT_NE(menu, nullptr);
  QStringList names;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) names << a->objectName();
  EXPECT_EQ(names, (QStringList{"Undo", "Redo", "RenumNrLucr", "RenumPoints", "RenNrCtrPrest", "Find", "FindNext",
                                "Replace", "RenumSelRub", "CompletSelRub", "DelSelEntFromDwg", "UpdateDescImob", "UpdateFromDescImob",
                                "AddAdrPers", "ReplacePers", "SortPersAZ", "ReplaceStr", "AddDeed", "DeleteDeed",
                                "ReplaceDeed", "AutoFitToWindow1", "CutGrid", "CopyGrid", "PasteGrid", "DeleteGrid",
                                "SelectallGrid", "RowLoadFile", "RowsLoadFiles", "AttachScanFiles",
                                "RowsSaveFilesCPxml", "SaveAllImobToCPxml", "SelFindDBT", ""}));
  EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("RenNrCtrPrest"))->text(),
            QStringLiteral("Renumerotaţi număr contract prestări servicii"));

  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{wcIdTeren, "1"}, {13, QString()}}, {{wcIdTeren, "2"}}, {{wcIdTeren, "3"}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  form->InputQuery = [](const QString&, QString& v) { return v = QStringLiteral("CS-7"), true; };
  grid->SetSelection({wcIdTeren, 1, wcIdTeren, 3});
  EXPECT_EQ(form->GridCmds->RenNrCtrPrestClick(), 0);
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().startsWith(QStringLiteral("Nu sunt selectate căsuţe din coloana cu informaţii")));
  const QByteArray saved = wftest::RowsState(rows);
  const int steps = rows.UndoStack()->Index();
  grid->SetSelection({13, 1, 13, 3});
  EXPECT_EQ(form->GridCmds->RenNrCtrPrestClick(), 3);
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
  for (int r = 1; r <= 3; ++r) {
    TInfoSuplLucr info;
    ASSERT_TRUE(info.LoadFromCsvString(rows.Cell(13, r), u',', false)) << r;
    EXPECT_EQ(info.NrContrServ, QStringLiteral("CS-%1").arg(6 + r)) << r;
  }
  EXPECT_TRUE(form->Editor().Modified());

  grid->SetSelection({wcIdTeren, 1, wcIdTeren, 2});
  form->GridCmds->DeleteGridClick();
  EXPECT_TRUE(rows.Cell(wcIdTeren, 1).isEmpty());
  EXPECT_TRUE(rows.Cell(wcIdTeren, 2).isEmpty());
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("3"));
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 2);

  // Ctrl+Z through the menu's key, twice: back at the saved table.
  grid->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(form->GridCmds->UndoClick());
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1"));
  EXPECT_TRUE(form->Editor().Modified());
  ASSERT_TRUE(form->GridCmds->UndoClick());
  EXPECT_EQ(wftest::RowsState(rows), saved);
  EXPECT_FALSE(form->Editor().Modified());
  EXPECT_FALSE(form->windowTitle().endsWith(u'*')) << form->windowTitle().toStdString();
  ASSERT_TRUE(form->GridCmds->RedoClick());
  EXPECT_TRUE(form->Editor().Modified());
}

// A double click on a row's case-file cell opens its window on the row's
// record in the editor's work (the document the table shows); "Ok" is one
// step of the work's history.
TEST_F(FormCmdTest, TheCaseFileWindowReadsTheRowsRecordFromTheWork) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  TInfoDosar r;
  r.NrDosDep = QStringLiteral("4321"), r.DataDosDep = 45100;
  Fill(rows, {{{2, QStringLiteral("7")}}, {{2, QStringLiteral("8")}, {kColInfoDosarCM, r.SaveToCsvString(u',')}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetRow(2);
  grid->SetCol(kColInfoDosarCM);
  QApplication::processEvents();
  const QPoint at = grid->CellRect(kColInfoDosarCM, 2).center();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &dbl);
  TFormInfoDosar* w = FindFormInfoDosar(grid, 2);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->HasDocument()) << "opened on the work, not on the grid's cells";
  EXPECT_EQ(w->EditNr[TInfoDosarCtl::pDosDep]->text(), QStringLiteral("4321"));
  w->EditNrIE->setText(QStringLiteral("5001"));
  emit w->EditNrIE->textEdited(QStringLiteral("5001"));
  ASSERT_TRUE(w->Save());
  TInfoDosar back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(kColInfoDosarCM, 2), u','));
  EXPECT_EQ(back.NrIE, QStringLiteral("5001"));
  EXPECT_EQ(back.NrDosDep, QStringLiteral("4321"));
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  EXPECT_TRUE(form->Editor().Modified());
  delete w;
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The table's context menu carries the row commands of the buttons above the
// table; the bulk windows refuse when there is nothing to change; the street
// replacement is open only while the description columns are not locked.
TEST_F(FormCmdTest, GridMenuRowCommandsAndTheStreetReplacementFollowTheLock) {
  auto form = Form();
  QMenu* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuGridCM"));
  ASSERT_NE(menu, nullptr);
  const auto action = [&](const char* n) { return menu->findChild<QAction*>(QLatin1String(n)); };
  for (const char* n : {"RenumSelRub", "CompletSelRub", "UpdateDescImob", "UpdateFromDescImob", "AddAdrPers",
                        "ReplacePers", "SortPersAZ", "ReplaceStr", "AddDeed", "DeleteDeed", "ReplaceDeed"})
    EXPECT_NE(action(n), nullptr) << n;
  ASSERT_NE(action("ReplaceStr"), nullptr);
  ASSERT_NE(action("RenumSelRub"), nullptr);

  // Empty table: each bulk window refuses with its message and opens nothing.
  struct Case {
    const char* item;
    const char* says;
  };
  for (const Case& c : {Case{"ReplaceStr", "Nu sunt introduse imobile"}, Case{"DeleteDeed", "Nu există date"},
                        Case{"ReplaceDeed", "Nu există date"}, Case{"ReplacePers", "Nu există date"}}) {
    sink.errors.clear();
    action(c.item)->trigger();
    ASSERT_EQ(sink.errors.size(), 1) << c.item;
    EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8(c.says))) << c.item << " " << sink.errors[0].toStdString();
    EXPECT_TRUE(RowWindowsCM().isEmpty()) << c.item;
  }

  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("7")}, {wcStrada, QStringLiteral("Gării")}}, {{2, QStringLiteral("8")}},
              {{2, QStringLiteral("9")}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  // The menu's renumbering follows its button.
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  grid->SetSelection({2, 1, 2, 3});
  form->UpdateCommandStates();
  EXPECT_TRUE(action("RenumSelRub")->isEnabled());
  grid->SetSelection({2, 1, 2, 1});
  form->UpdateCommandStates();
  EXPECT_FALSE(action("RenumSelRub")->isEnabled());

  // Street replacement open, then the description locked: the commands
  // disabled and the window closed; unlocked, enabled again.
  auto* streets = form->findChild<QToolButton*>(QStringLiteral("ToolButtonReplaceStr"));
  ASSERT_NE(streets, nullptr);
  EXPECT_TRUE(streets->isEnabled());
  action("ReplaceStr")->trigger();
  QPointer<TFormReplaceStr> open = FindFormReplaceStr();
  ASSERT_FALSE(open.isNull());
  ASSERT_TRUE(open->isVisible());
  form->LockColDescButton()->setChecked(true);
  EXPECT_FALSE(streets->isEnabled());
  EXPECT_FALSE(action("ReplaceStr")->isEnabled());
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  form->LockColDescButton()->setChecked(false);
  EXPECT_TRUE(streets->isEnabled());
  EXPECT_TRUE(action("ReplaceStr")->isEnabled());
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The works register associated in the editor is the one of the next start:
// read from the options file when the window is made, written when it closes.
TEST_F(FormCmdTest, TheAssociatedRegisterIsKeptInTheOptionsFile) {
  cmtest::WriteOptionsForForm(files.optFile);
  const QString reg = Path(QStringLiteral("Registru.csv")), other = Path(QStringLiteral("Alt registru.csv"));
  ASSERT_TRUE(wftest::WriteBytes(reg, "Nr;Data\r\n"));
  ASSERT_TRUE(wftest::WriteBytes(other, "Nr;Data\r\n"));
  {
    TIniFis ini(files.optFile, false);
    ini.WriteString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), reg);
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    TFormGenCM form(files, QStringLiteral("/CM"), QString());
    form.show();
    form.FirstActivation();
    QApplication::processEvents();
    EXPECT_EQ(RegLucrFile(), reg);
    QAction* open = form.findChild<QAction*>(QStringLiteral("OpenFisRegLucrAsoc"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->text().contains(QStringLiteral("Registru.csv"))) << open->text().toStdString();
    form.FileCmds->RegLucrAssocDialog = [&](const QString&) { return other; };
    form.findChild<QAction*>(QStringLiteral("AsocRegLucr"))->trigger();
    EXPECT_EQ(RegLucrFile(), other);
    form.Editor().SetClean();
    form.close();
  }
  const TIniFis back(files.optFile, true);
  EXPECT_EQ(back.ReadString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), QString()), other);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The right buttons of the panel's path edits: a chosen folder or database
// file fills the edit as one step of the history; a cancelled dialog changes
// nothing.
TEST_F(FormCmdTest, PathEditButtonsChooseTheFolderAndTheDatabase) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  const QString scans = Path(QStringLiteral("acte"));
  ASSERT_TRUE(QDir().mkpath(scans));
  auto* edit = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  QAction* button = edit->findChild<QAction*>(QStringLiteral("ButtonedEditCaleActeRightButton"));
  ASSERT_NE(button, nullptr);
  form->ChooseFolderDialog = [&](const QString&) { return QString(); };
  button->trigger();
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_FALSE(form->Editor().Modified());
  form->ChooseFolderDialog = [&](const QString&) { return scans; };
  button->trigger();
  EXPECT_EQ(edit->text(), scans + QLatin1Char('/'));
  EXPECT_TRUE(form->Editor().Modified());
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_TRUE(edit->text().isEmpty());

  const QString mdb = Path(QStringLiteral("UAT.mdb"));
  ASSERT_TRUE(wftest::WriteBytes(mdb, "x"));
  QString mdbTitle;
  form->OptPanel->ChooseMdbFileDialog = [&](const QString& title, const QString&) {
    mdbTitle = title;
    return mdb;
  };
  QAction* db = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"))->findChild<QAction*>(QStringLiteral("ButtonedEditFisMdbRightButton"));
  ASSERT_NE(db, nullptr);
  db->trigger();
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"))->text(), mdb);
  EXPECT_TRUE(mdbTitle.contains(QStringLiteral("DDAPT"))) << mdbTitle.toStdString();
  EXPECT_EQ(form->OptPanel->FDbInitialDir, QFileInfo(mdb).absolutePath());
  // The program's own dialog: one filter, the Access files named once.
  form->OptPanel->ChooseMdbFileDialog = nullptr;
  QStringList mdbFilters;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    poll.stop();
    mdbFilters = dlg->nameFilters();
    dlg->reject();
  });
  poll.start();
  db->trigger();
  EXPECT_EQ(mdbFilters, QStringList{QString::fromUtf8("Fişier bază de date Access (*.mdb)")});
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"))->text(), mdb);
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The drawing's button: an existing file (no CAD window holding it) opens
// with the desktop, a missing one opens nothing.
TEST_F(FormCmdTest, TheDrawingButtonOpensAnExistingDrawing) {
  auto form = Form();
  const QString dwg = Path(QStringLiteral("plan.dwg"));
  ASSERT_TRUE(wftest::WriteBytes(dwg, "x"));
  auto* rec = new RecordingShellOpener;
  auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  QLineEdit* edit = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
  QAction* button = edit->findChild<QAction*>(QStringLiteral("ButtonedEditFisDwgRightButton"));
  if (button) {
    edit->setText(dwg);
    button->trigger();
    edit->setText(Path(QStringLiteral("missing.dwg")));
    button->trigger();
  }
  const auto mine = SetShellOpener(std::move(old));
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(rec->opened.size(), 1);
  EXPECT_EQ(rec->opened[0].toLocalFile(), dwg);
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// While the window is busy under the hourglass, the exit button shows the
// arrow and leaving it brings the hourglass back; not busy, or over the
// check button that does not stop a run, the pointer stays as it is.
TEST_F(FormCmdTest, TheButtonsOfUseDuringARunShowTheArrow) {
  auto form = Form();
  QToolButton* exitButton = form->findChild<QToolButton*>(QStringLiteral("SizeButtonExit"));
  QToolButton* check = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  ASSERT_TRUE(exitButton && check);
  const auto pass = [](QWidget* w, QEvent::Type t) {
    if (t == QEvent::Enter) {
      QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(w, &e);
    } else {
      QEvent e(t);
      QApplication::sendEvent(w, &e);
    }
    return QGuiApplication::overrideCursor()->shape();
  };
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ProcessRunning = true;
  EXPECT_EQ(pass(exitButton, QEvent::Enter), Qt::ArrowCursor);
  EXPECT_EQ(pass(exitButton, QEvent::Leave), Qt::WaitCursor);
  EXPECT_EQ(pass(check, QEvent::Enter), Qt::WaitCursor) << "no run to stop";
  ProcessRunning = false;
  EXPECT_EQ(pass(exitButton, QEvent::Enter), Qt::WaitCursor) << "not busy";
  QGuiApplication::restoreOverrideCursor();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The supplementary information's window picks its files against the
// attachment bases: a double click on its cell sets them from the scanned
// deeds' folder first; the case file's window does not.
TEST_F(FormCmdTest, TheSupplementaryInformationWindowSetsTheAttachmentBasesFirst) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("7")}}});
  form->Editor().SetClean();
  const QString acte = Path(QStringLiteral("scanate/"));
  ASSERT_TRUE(QDir().mkpath(acte));
  form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))->setText(acte);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  for (const int col : {kColInfoDosarCM, kColInfoSuplCM}) {
    BaseDirAttach1 = QStringLiteral("/vechi/");
    grid->SetRow(1);
    grid->SetCol(col);
    QApplication::processEvents();
    const QPoint at = grid->CellRect(col, 1).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &dbl);
    EXPECT_EQ(BaseDirAttach1, col == kColInfoSuplCM ? acte : QStringLiteral("/vechi/")) << col;
    ASSERT_FALSE(RowWindowsCM().isEmpty()) << col;
    for (QWidget* w : RowWindowsCM()) w->close();
    QApplication::processEvents();
  }
  form->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TPerson CellPerson(const char* last, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica, p.SetLastName(QString::fromUtf8(last)), p.SetFirstName(QStringLiteral("Ion"));
  p.CnpCui = QString::fromLatin1(cnp);
  p.Address.IsOutRomania = true, p.Address.Description = QStringLiteral("Germania"), p.Address.IsForPerson = true;
  return p;
}

// The description's, persons' and deeds' cells open their windows on the row
// (by the cell's "···" button and by a double click): "Salvaţi" writes the
// row's cell as one step of the work's history, "Anulaţi" writes nothing; the
// persons' and deeds' windows set the attachment bases first, the
// description's does not; the locked description opens nothing.
TEST_F(FormCmdTest, TheRecordCellsOpenTheirRowWindowsAndSaveBack) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  TPersonList persons;
  persons.Add(CellPerson("Pop", "1800101221144"));
  persons.Add(CellPerson("Albu", "2950315400123"));
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("12"), d.Data = 43500, d.FDeedType = 0, d.Authority = QStringLiteral("Notar A");
  deeds.Add(d, false);
  Fill(rows, {{{2, QStringLiteral("7")}},
              {{2, QStringLiteral("8")},
               {wcPersoane, persons.SaveToCsvString(u',')},
               {wcActe, deeds.SaveToCsvString(u',')}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  const QString acte = Path(QStringLiteral("scanate/"));
  ASSERT_TRUE(QDir().mkpath(acte));
  form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))->setText(acte);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  const auto dblClick = [&](int col, int row) {
    grid->SetRow(row);
    grid->SetCol(col);
    QApplication::processEvents();
    const QPoint at = grid->CellRect(col, row).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &dbl);
  };
  const auto clickButton = [&](int col, int row) {
    grid->setFocus();
    grid->SetRow(row);
    grid->SetCol(col);
    grid->SetEditorMode(true);
    QApplication::processEvents();
    auto* b = dynamic_cast<TButtonCellEditor*>(grid->Columns(col)->Editor());
    ASSERT_NE(b, nullptr) << col;
    ASSERT_NE(b->Inplace(), nullptr) << col;
    b->Inplace()->click();
  };

  // The persons of row 2 by the cell's button: the row's own list; one
  // person deleted and saved.
  BaseDirAttach1 = QStringLiteral("/vechi/");
  clickButton(wcPersoane, 2);
  ASSERT_TRUE(WaitFor([&] { return FindFormLstPers(grid, 2) != nullptr; }, 5000));
  EXPECT_EQ(BaseDirAttach1, acte);
  TFormLstPers* p = FindFormLstPers(grid, 2);
  EXPECT_EQ(FindFormLstPers(grid, 1), nullptr);
  EXPECT_EQ(p->FramePers1->XStringGridPers->RowCount() - 1, 2);
  p->FramePers1->XStringGridPers->SetRow(1);
  p->FramePers1->XStringGridPers->SetSelection({1, 1, 1, 1});
  sink.answers = {mrYes};
  p->FramePers1->DeletePersons();
  ASSERT_TRUE(p->Save());
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcPersoane, 2), u','));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetPerson(0).LastName(), QStringLiteral("Albu"));
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  EXPECT_TRUE(form->Editor().Modified());
  p->close();
  QApplication::processEvents();

  // The deeds of row 2 by a double click: six columns; a change cancelled
  // (the question answered No) leaves the cell as it was.
  BaseDirAttach1 = QStringLiteral("/vechi/");
  const QString deedsBefore = rows.Cell(wcActe, 2);
  dblClick(wcActe, 2);
  TFormLstActe* a = FindFormLstActe(grid, 2);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(BaseDirAttach1, acte);
  EXPECT_EQ(a->FrameActe1->XStringGridActe->ColCount(), 6);
  a->EditActeTot->setText(QStringLiteral("acte/toate.pdf"));
  a->SetModified(true);
  sink.answers = {mrNo};
  a->ButtonCancel->click();
  QApplication::processEvents();
  EXPECT_EQ(rows.Cell(wcActe, 2), deedsBefore);
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  // Opened again and saved: the scanned file of all deeds kept in the cell.
  dblClick(wcActe, 2);
  a = FindFormLstActe(grid, 2);
  ASSERT_NE(a, nullptr);
  a->EditActeTot->setText(QStringLiteral("acte/toate.pdf"));
  a->SetModified(true);
  ASSERT_TRUE(a->Save());
  TDeedList deedsBack;
  ASSERT_TRUE(deedsBack.LoadFromCsvString(rows.Cell(wcActe, 2), u','));
  EXPECT_EQ(deedsBack.FScanFileActeTot, QStringLiteral("acte/toate.pdf"));
  EXPECT_EQ(deedsBack.Count(), 1);
  EXPECT_EQ(rows.UndoStack()->Index(), 2);
  a->close();
  QApplication::processEvents();

  // The description of row 1: the window of work 7; saved, the cell holds
  // the property list; the attachment bases are left alone.
  BaseDirAttach1 = QStringLiteral("/vechi/");
  dblClick(wcImobil, 1);
  TFormDescImobCM* desc = FindFormDescImobCM(grid, 1);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(BaseDirAttach1, QStringLiteral("/vechi/"));
  EXPECT_TRUE(desc->windowTitle().endsWith(QStringLiteral(" 7"))) << desc->windowTitle().toStdString();
  desc->SetModified(true);
  ASSERT_TRUE(desc->Save());
  TImobile imob;
  EXPECT_TRUE(imob.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(imob.Count(), 1);
  desc->close();
  QApplication::processEvents();

  // Locked, the description opens nothing, neither by the button nor by a
  // double click.
  form->findChild<QToolButton*>(QStringLiteral("ToolButtonLockColDesc"))->setChecked(true);
  clickButton(wcImobil, 2);
  QApplication::processEvents();
  dblClick(wcImobil, 2);
  QApplication::processEvents();
  EXPECT_EQ(FindFormDescImobCM(grid, 2), nullptr);
  form->findChild<QToolButton*>(QStringLiteral("ToolButtonLockColDesc"))->setChecked(false);
  for (QWidget* w : RowWindowsCM()) w->close();
  QApplication::processEvents();
  form->Editor().SetClean();
}

// The accepted warnings' cell (column 16) opens its list by the cell's "···"
// button and by a double click: one item per number, the warning's text;
// a removed item goes back into the cell as one step of the history; a list
// left as it was, or not saved, writes nothing.
TEST_F(FormCmdTest, TheAcceptedWarningsCellOpensItsListAndSavesBack) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("7")}, {kColMsgAcceptCM, QStringLiteral("501,503-504")}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* b = dynamic_cast<TButtonCellEditor*>(grid->Columns(kColMsgAcceptCM)->Editor());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Caption, QStringLiteral("···"));
  QStringList shown;
  struct Step {
    bool save;
    int remove;  // the item removed, -1 none
  };
  QList<Step> steps;
  form->MsgAcceptDialogCM = [&](TStringList& items, bool& changed) {
    shown.clear();
    for (int i = 0; i < items.Count(); ++i) shown << items.Strings(i);
    const Step st = steps.takeFirst();
    changed = st.remove >= 0;
    if (changed) items.Delete(st.remove);
    return st.save;
  };
  // By the button: not saved, then saved unchanged: nothing written.
  steps = {{false, 1}};
  grid->setFocus();
  grid->SetRow(1);
  grid->SetCol(kColMsgAcceptCM);
  grid->SetEditorMode(true);
  QApplication::processEvents();
  ASSERT_NE(b->Inplace(), nullptr);
  b->Inplace()->click();
  ASSERT_TRUE(WaitFor([&] { return steps.isEmpty(); }, 5000));
  const QString dots = QStringLiteral("...");
  EXPECT_EQ(shown, (QStringList{GetWarningVUD(501, dots, dots, dots), GetWarningVUD(503, dots, dots, dots),
                                GetWarningVUD(504, dots, dots, dots)}));
  EXPECT_EQ(rows.Cell(kColMsgAcceptCM, 1), QStringLiteral("501,503-504"));
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  EXPECT_FALSE(form->Editor().Modified());
  // By a double click: 503 removed and saved, one undo step.
  steps = {{true, 1}};
  const QPoint at = grid->CellRect(kColMsgAcceptCM, 1).center();
  grid->SetEditorMode(false);
  QApplication::processEvents();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &dbl);
  ASSERT_TRUE(WaitFor([&] { return steps.isEmpty(); }, 5000));
  EXPECT_EQ(rows.Cell(kColMsgAcceptCM, 1), QStringLiteral("501,504"));
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  EXPECT_TRUE(form->Editor().Modified());
  EXPECT_EQ(grid->Col(), kColMsgAcceptCM);
  form->MsgAcceptDialogCM = nullptr;
  form->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The editor does not close while an operation runs, nor while the check
// button is disabled (a check being set up); once it is enabled again the
// window closes.
TEST_F(FormCmdTest, CloseIsRefusedWhileTheCheckButtonIsDisabled) {
  auto form = Form();
  form->Editor().SetClean();
  auto* check = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  ASSERT_NE(check, nullptr);
  check->setEnabled(false);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  check->setEnabled(true);
  ProcessRunning = true;
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ProcessRunning = false;
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
}

// Closed while the CAD window and the editor are arranged: the CAD window
// gets back the normal rectangle it had before the arrangement; closed
// without an arrangement, the CAD window is left where it is.
TEST_F(FormCmdTest, ClosingUndoesTheArrangementOfTheCadWindow) {
  auto cad = BusWindow::Register(QStringLiteral("TCadTestWindow"), QStringLiteral("Drawing1.dwg"));
  ASSERT_TRUE(cad);
  const WindowHandle keepCad = CadWndParam;
  CadWndParam = cad->Handle();
  for (bool arranged : {true, false}) {
    SCOPED_TRACE(arranged);
    cad->SetPlacement(QRect(0, 0, 640, 360), WindowShowState::Maximized);
    auto form = Form();
    form->Editor().SetClean();
    if (arranged) {
      form->Docks->FArrange.upDownDown = true;
      form->Docks->FLastRectWinCad = QRect(100, 50, 800, 600);
    }
    EXPECT_TRUE(form->close());
    const auto info = BusWindowInfo(cad->Handle());
    ASSERT_TRUE(info);
    if (arranged) {
      EXPECT_EQ(info->normalRect, QRect(100, 50, 800, 600));
      EXPECT_EQ(info->state, WindowShowState::Normal);
      EXPECT_FALSE(form->Docks->ArrangeButtons().upDownDown);
    } else {
      EXPECT_EQ(info->normalRect, QRect(0, 0, 640, 360));
      EXPECT_EQ(info->state, WindowShowState::Maximized);
    }
  }
  CadWndParam = keepCad;
}

// Made for the CAD that started it: the CAD stops waiting (113) and comes
// forward before the editor's first activation; closing clears the CAD's
// command line (a line of Escapes) before it tells the dialog closed (112).
TEST_F(FormCmdTest, TheCadThatStartedTheEditorComesForwardAndIsClearedAtClosing) {
  auto cad = BusWindow::Register(QString::fromLatin1(kCadHostWindowClass), QStringLiteral("Plan CM.dwg"));
  ASSERT_TRUE(cad);
  QStringList asked;
  cad->SetHandler([&](const CopyDataMessage& m) {
    asked << (m.code == 1 && m.text == QString(3, QChar(27)) ? QStringLiteral("esc") : QString::number(m.code));
    return qint64(m.code);
  });
  cad->SetActivateHandler([&] { asked << QStringLiteral("front"); });
  const WindowHandle keepCad = CadWndParam;
  CadWndParam = cad->Handle();
  {
    auto form = Form();
    EXPECT_GE(asked.indexOf(QStringLiteral("113")), 0) << asked.join(' ').toStdString();
    EXPECT_GT(asked.indexOf(QStringLiteral("front")), asked.indexOf(QStringLiteral("113"))) << asked.join(' ').toStdString();
    form->Editor().SetClean();
    asked.clear();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("esc"), QStringLiteral("112")}));
  }
  CadWndParam = keepCad;
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The supplementary information's window takes the work's operation type
// from the row's description and, for a work that keeps one property, the
// points of its land parcel; a row without a description gives no type
// (255) and no points.
TEST_F(FormCmdTest, TheSupplementaryInformationTakesTheWorksTypeAndLand) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  TImobile work;
  work.FOperType = 6;
  auto* im = new TImobil;
  im->FImobilType = kImobCadGen;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {30.0, 40.0}, {0.0, 40.0}}) land->AddPoint(x, y);
  land->SetMinMaxForAllPoints();
  im->Parcele.Add(land);
  work.Add(im);
  Fill(rows, {{{2, QStringLiteral("7")}}, {{2, QStringLiteral("8")}, {wcImobil, work.SaveToCsvString(u',')}}});
  ASSERT_TRUE(rows.Record(2).ImobileRead) << rows.Record(2).ImobileWhy.toStdString();
  form->Editor().SetClean();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  form->OpenRowWindowCM(kColInfoSuplCM, 1);
  form->OpenRowWindowCM(kColInfoSuplCM, 2);
  TFormInfoSupl* none = nullptr;
  TFormInfoSupl* one = nullptr;
  for (QWidget* w : RowWindowsCM())
    if (auto* f = dynamic_cast<TFormInfoSupl*>(w)) (f->GridRow() == 1 ? none : one) = f;
  ASSERT_TRUE(none && one);
  EXPECT_EQ(none->Ctl().operType, 255);
  EXPECT_EQ(none->Ctl().points.labels.size(), 1000) << "no land: the numbered sides";
  EXPECT_EQ(one->Ctl().operType, 6);
  EXPECT_EQ(one->Ctl().points.labels.size(), 4) << "the land parcel's four points";
  for (QWidget* w : RowWindowsCM()) w->close();
  QApplication::processEvents();
  (void)grid;
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The row windows take the options and the configuration as they are: the
// supplementary information's window the decimals of unit areas and of
// dimensions and the configuration itself; the description's window the
// configuration, the operation type chosen in the editor (for a description
// that has none) and the neighbours of the row's supplementary information.
TEST_F(FormCmdTest, RowWindowsTakeTheOptionsTheConfigurationAndTheRowsInformation) {
  const TGenValueOptVUD saved = GenValueOptVUD;
  auto form = Form();
  GenValueOptVUD.NoDecUI = 3;
  form->CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  {
    frame::TPlovCfgFile cfg(Path(QString()));
    cfg.InitValCfg();
    cfg.SetInt("CfgDim", "nrzec", 4);
    ASSERT_TRUE(cfg.WriteCfgToFile(form->CfgFileCM));
  }
  TWorkRowStore& rows = form->Editor().Rows();
  TInfoSuplLucr info;
  info.VecNord = QStringLiteral("drum de exploatare");
  info.VecSud = QStringLiteral("canal");
  Fill(rows, {{{2, QStringLiteral("7")}, {kColInfoSuplCM, TWorkRecord::Text(info)}}, {{2, QStringLiteral("8")}}});
  form->Editor().SetClean();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* oper = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"));
  ASSERT_TRUE(grid && oper);
  oper->setCurrentIndex(2);
  const uint8_t chosen = GetTipOperCadFromCombo(*oper);
  ASSERT_NE(chosen, 255);

  form->OpenRowWindowCM(kColInfoSuplCM, 1);
  TFormInfoSupl* sup = nullptr;
  for (QWidget* w : RowWindowsCM())
    if (auto* f = dynamic_cast<TFormInfoSupl*>(w)) sup = f;
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->EditSupBalc->Options().NoDec(), 3);
  EXPECT_EQ(sup->Ctl().nrZecDist, 4);
  ASSERT_NE(sup->FPlovCfgFile, nullptr);
  EXPECT_EQ(sup->FPlovCfgFile->Int("CfgDim", "nrzec"), 4);

  struct Case {
    int row;
    int extraMargin;  // with neighbours the view keeps room for their names
  } cases[] = {{1, 15}, {2, 5}};
  for (const Case& c : cases) {
    form->OpenRowWindowCM(wcImobil, c.row);
    TFormDescImobCM* desc = FindFormDescImobCM(grid, c.row);
    ASSERT_NE(desc, nullptr) << c.row;
    EXPECT_EQ(GetTipOperCadFromCombo(*desc->ComboBoxTipOperCad), chosen) << c.row;
    ASSERT_NE(desc->FrameImob1->ViewPntInt(), nullptr);
    EXPECT_EQ(desc->FrameImob1->ViewPntInt()->Draw2D1->ProcZoomExtraMg(), c.extraMargin) << c.row;
  }
  for (QWidget* w : RowWindowsCM()) {
    if (auto* d = dynamic_cast<TFormDescImobCM*>(w)) d->SetModified(false);
    w->close();
  }
  QApplication::processEvents();
  form->Editor().SetClean();
  GenValueOptVUD = saved;
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The hints of the bulk replacements of persons and deeds.
TEST_F(FormCmdTest, TheBulkReplacementsSayWhatTheyDo) {
  auto form = Form();
  const struct {
    const char* button;
    const char* hint;
  } cases[] = {{"ToolButtonReplaceDeed", "Înlocuiţi datele actelor unor imobile în tot tabelul"},
               {"ToolButtonReplacePers", "Înlocuiţi datele unor persoane în tot tabelul"}};
  for (const auto& c : cases) {
    auto* b = form->findChild<QToolButton*>(QLatin1String(c.button));
    ASSERT_NE(b, nullptr) << c.button;
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.button;
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// A cell still being typed when a command of the table starts is the work's:
// the command finds the typed text in its cell (the filling's prompt starts from it,
// the lock and a cell chosen by another window keep it) and a row deleted
// under the editor takes the text with it, not into the row that moves up.
TEST_F(FormCmdTest, ACellStillBeingTypedIsTakenBeforeTheCommand) {
  constexpr int col = wcTarla;
  struct Case {
    const char* name;
    std::function<void(TFormGenCM&)> run;
    std::function<void(TFormGenCM&, TWorkRowStore&)> check;
  };
  QString seen;
  const auto button = [](const char* name) {
    return [name](TFormGenCM& f) { f.findChild<QToolButton*>(QLatin1String(name))->click(); };
  };
  const std::vector<Case> cases{
      {"ToolButtonCompletSelRub", button("ToolButtonCompletSelRub"),
       [&](TFormGenCM&, TWorkRowStore& rows) {
         EXPECT_EQ(seen, QStringLiteral("77"));
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77"));
       }},
      {"ToolButtonLockColDesc", button("ToolButtonLockColDesc"),
       [](TFormGenCM&, TWorkRowStore& rows) { EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77")); }},
      {"SelectGridCellCM", [](TFormGenCM& f) { f.SelectGridCellCM(col, 3); },
       [](TFormGenCM& f, TWorkRowStore& rows) {
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77"));
         EXPECT_EQ(rows.Cell(col, 3), QStringLiteral("9"));
         EXPECT_EQ(f.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->Row(), 3);
       }},
      {"ToolButtonParcDel",
       [&](TFormGenCM& f) {
         sink.answers = {mrYes};  // the row is deleted
         button("ToolButtonParcDel")(f);
       },
       [](TFormGenCM&, TWorkRowStore& rows) {
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("8"));
         rows.UndoStack()->Undo();
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77"));
         EXPECT_EQ(rows.Cell(col, 2), QStringLiteral("8"));
       }},
      // The typed text is the row's before the row moves: it goes down with
      // it, and the move is undone on its own.
      {"ToolButtonParcMoveDown", button("ToolButtonParcMoveDown"),
       [](TFormGenCM& f, TWorkRowStore& rows) {
         EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("1"));
         EXPECT_EQ(rows.Cell(col, 2), QStringLiteral("77"));
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("8"));
         EXPECT_EQ(f.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->Row(), 2);
         rows.UndoStack()->Undo();
         EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("1"));
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77"));
       }},
      {"ToolButtonParcMoveUp",
       [&](TFormGenCM& f) {
         auto* grid = f.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
         grid->ForceToStopCellEditing();
         grid->SetRow(2);
         f.UpdateCommandStates();
         QApplication::processEvents();
         for (int i = 0; i < 2; ++i) {
           QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
           QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
           QApplication::sendEvent(QApplication::focusWidget(), &press);
           QApplication::sendEvent(QApplication::focusWidget(), &release);
         }
         ASSERT_TRUE(grid->EditorMode());
         button("ToolButtonParcMoveUp")(f);
       },
       [](TFormGenCM&, TWorkRowStore& rows) {
         EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("2"));
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("55"));
         EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("1"));
         EXPECT_EQ(rows.Cell(col, 2), QStringLiteral("77"));
       }},
      // The row is added after the typed cell took its text: undoing the
      // addition keeps the text, and the text stays in its row.
      {"ToolButtonParcAdd", button("ToolButtonParcAdd"),
       [](TFormGenCM&, TWorkRowStore& rows) {
         ASSERT_EQ(rows.RowCount(), 5);
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77"));
         EXPECT_TRUE(rows.RowIsEmpty(2));
         rows.UndoStack()->Undo();
         EXPECT_EQ(rows.RowCount(), 4);
         EXPECT_EQ(rows.Cell(col, 1), QStringLiteral("77"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Form();
    TWorkRowStore& rows = form->Editor().Rows();
    Fill(rows, {{{2, QStringLiteral("1")}, {col, QStringLiteral("7")}},
                {{2, QStringLiteral("2")}, {col, QStringLiteral("8")}},
                {{2, QStringLiteral("3")}, {col, QStringLiteral("9")}}});
    form->Editor().StartHistory(TWorkHistoryStart::Clean);
    seen.clear();
    form->InputQuery = [&](const QString&, QString& v) {
      seen = v;
      return true;
    };
    auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
    grid->setFocus();
    grid->SetCol(col);
    grid->SetRow(1);
    form->UpdateCommandStates();
    QApplication::processEvents();
    // The first key opens the cell's editor, which takes the second.
    for (int i = 0; i < 2; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
      QApplication::sendEvent(QApplication::focusWidget(), &press);
      QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    ASSERT_TRUE(grid->EditorMode());
    ASSERT_EQ(rows.Cell(col, 1), QStringLiteral("7")) << "the text is still the editor's";
    c.run(*form);
    QApplication::processEvents();
    EXPECT_FALSE(grid->CellEditor() && grid->CellEditor()->IsInEditMode);
    // What an editor left open would write later, as a save takes it.
    grid->ForceToStopCellEditing();
    c.check(*form, rows);
    form->InputQuery = nullptr;
    form->Editor().SetClean();
  }
}


// Fitting the columns to the window leaves on the right 8 pixels and the
// width of the row buttons' pictures less 4 (each column's share is rounded
// down, so a little more may stay).
TEST_F(FormCmdTest, FittingTheColumnsLeavesRoomForTheRowButtons) {
  auto form = Form();
  form->resize(1200, 700);
  QApplication::processEvents();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* add = form->findChild<QToolButton*>(QStringLiteral("ToolButtonParcAdd"));
  ASSERT_TRUE(grid && add);
  form->GridCmds->AutoFitToWindow1Click();
  int used = 0;
  for (int c = 0; c < grid->ColCount(); ++c) used += grid->ColWidths(c) + 1;
  const int room = ui::ScaleToFormDpi(form.get(), 8) + add->iconSize().width() - 4;
  EXPECT_GE(grid->viewport()->width() - used, room) << used << " of " << grid->viewport()->width();
  form->Editor().SetClean();
  form->close();
}


// The table menu's states: the points renumbered only when the works have
// points, paste only with text on the clipboard, cut and delete while a
// column may change.
TEST_F(FormCmdTest, TheTableMenuEnablesWhatTheTableAllows) {
  auto form = Form();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  const auto on = [&](const char* name) {
    QAction* a = form->GridCmds->GridMenuAction(name);
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
  };
  const bool pts = GWorkWithPts;
  QApplication::clipboard()->clear();
  for (const bool withPts : {false, true}) {
    GWorkWithPts = withPts;
    form->GridCmds->UpdateGridMenuCM();
    EXPECT_EQ(on("RenumPoints"), withPts);
  }
  EXPECT_FALSE(on("PasteGrid"));
  EXPECT_TRUE(on("CopyGrid") && on("CutGrid") && on("DeleteGrid") && on("SelectallGrid") && on("Replace"));
  QApplication::clipboard()->setText(QStringLiteral("L9"));
  form->GridCmds->UpdateGridMenuCM();
  EXPECT_TRUE(on("PasteGrid"));
  for (int c = grid->FixedCols(); c < grid->ColCount(); ++c) grid->Columns(c)->SetLockedForChanges(true);
  form->GridCmds->UpdateGridMenuCM();
  EXPECT_FALSE(on("CutGrid") || on("DeleteGrid") || on("PasteGrid"));
  EXPECT_TRUE(on("CopyGrid"));
  for (int c = grid->FixedCols(); c < grid->ColCount(); ++c) grid->Columns(c)->SetLockedForChanges(false);
  GWorkWithPts = pts;
  QApplication::clipboard()->clear();
  form->Editor().SetClean();
  form->close();
}


// The table menu holds the row menu's items again under "Operaţiuni pe
// rândul curent": each twin has its item's caption, runs it and follows its
// enabled state.
TEST_F(FormCmdTest, TheTableMenuHoldsTheRowMenusItemsForTheCurrentRow) {
  auto form = Form();
  QMenu* menu = form->GridCmds->GridMenuCM();
  QMenu* rowMenu = form->RowCmds->RowMenu();
  ASSERT_TRUE(menu && rowMenu);
  QMenu* sub = menu->findChild<QMenu*>(QStringLiteral("MenuRowOperCM"));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), QString::fromUtf8("Operaţiuni pe rândul curent"));
  EXPECT_EQ(menu->actions().last(), sub->menuAction());
  QStringList items, twins;
  for (QAction* a : rowMenu->actions())
    if (!a->isSeparator()) items << a->objectName() + u'|' + a->text();
  for (QAction* a : sub->actions()) twins << a->objectName() + u'|' + a->text();
  EXPECT_EQ(twins, items);
  QAction* item = rowMenu->findChild<QAction*>(QStringLiteral("PrevTitlu1"));
  QAction* twin = sub->findChild<QAction*>(QStringLiteral("PrevTitlu1"));
  ASSERT_TRUE(item && twin);
  for (const bool on : {false, true, false}) {
    item->setEnabled(on);
    EXPECT_EQ(twin->isEnabled(), on);
  }
  item->setEnabled(true);
  int ran = 0;
  QObject::connect(item, &QAction::triggered, form.get(), [&] { ++ran; });
  twin->trigger();
  EXPECT_EQ(ran, 1);
  // The menu's own items are its direct ones.
  EXPECT_EQ(form->GridCmds->GridMenuAction("PrevTitlu1"), nullptr);
  form->Editor().SetClean();
  form->close();
}

// Refreshing the commands takes a stale colour hint away; the hint that
// undoing back to the saved table shows stays up after the refresh that
// follows the undo.
TEST_F(FormCmdTest, RefreshingTheCommandsHidesTheColourHintButNotTheLastUndosOwn) {
  auto form = Form();
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  ui::ShowColorHint(grid, QStringLiteral("Număr imobile actualizate: 2"), 0, true, false, 0);
  ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
  form->UpdateCommandStates();
  EXPECT_FALSE(ui::ColorHintWindow()->isVisible());

  TWorkRowStore& rows = form->Editor().Rows();
  Fill(rows, {{{2, QStringLiteral("7")}}, {{2, QStringLiteral("8")}}});
  form->Editor().SetClean();
  grid->SetSelection({wcIdTeren, 1, wcIdTeren, 1});
  form->GridCmds->DeleteGridClick();
  ASSERT_TRUE(form->Editor().Modified());
  ASSERT_TRUE(form->GridCmds->UndoClick());
  EXPECT_FALSE(form->Editor().Modified());
  ASSERT_TRUE(ui::ColorHintWindow()->isVisible());
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QStringLiteral("Toate modificările au fost anulate"));
  form->Editor().SetClean();
  form->close();
}

// A persons list saved from its window is offered to the other rows holding
// the same person with other data: the row asked about becomes the current
// persons cell, an open persons window of a row written is asked (3810) and
// reloaded, the number replaced is shown beside the table, and the focus goes
// back to where it was.
TEST_F(FormCmdTest, ASavedPersonCarriedToOtherRowsReloadsTheirWindowsAndTellsTheCount) {
  // Yes to all, and the table's current cell as each question was asked.
  struct TCarrySink : TSortSink {
    std::function<QPoint()> cell;
    QList<QPoint> at;
    int ShowMsgCont(bool a, bool b, const QString& text, bool c, bool& checked) override {
      if (cell) at << cell();
      return TSortSink::ShowMsgCont(a, b, text, c, checked);
    }
  } yes;
  SetMsgSink(&yes);
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  const auto one = [](const TPerson& p) {
    TPersonList l;
    l.Add(p);
    return l.SaveToCsvString(u',');
  };
  TPerson old = CellPerson("Pop", "1800101221144");
  Fill(rows, {{{2, QStringLiteral("7")}, {wcPersoane, one(old)}},
              {{2, QStringLiteral("8")}},
              {{2, QStringLiteral("9")}, {wcPersoane, one(old)}}});
  form->Editor().StartHistory(TWorkHistoryStart::Clean);
  auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  yes.cell = [grid] { return QPoint(grid->Col(), grid->Row()); };
  const auto open = [&](int row) {
    grid->setFocus();
    grid->SetRow(row);
    grid->SetCol(wcPersoane);
    form->OpenRowWindowCM(wcPersoane, row);
    EXPECT_TRUE(WaitFor([&] { return FindFormLstPers(grid, row) != nullptr; }, 5000)) << row;
    return FindFormLstPers(grid, row);
  };
  TFormLstPers* third = open(3);
  TFormLstPers* first = open(1);
  ASSERT_TRUE(third && first);
  TPerson edited = old;
  edited.Address.Description = QStringLiteral("Austria");
  first->SetPersonsToGrid(one(edited), true);
  first->ButtonSave->setFocus();
  QApplication::processEvents();
  QWidget* focused = QApplication::focusWidget();
  yes.answers = {mrYes};
  ASSERT_TRUE(first->Save());
  ASSERT_EQ(yes.asked.size(), 1);
  EXPECT_TRUE(yes.asked[0].startsWith(QString::fromUtf8("Pe rândul 3 a fost identificată persoana"))) << qPrintable(yes.asked[0]);
  EXPECT_EQ(rows.Cell(wcPersoane, 3), one(edited));
  EXPECT_EQ(yes.at, QList<QPoint>({QPoint(wcPersoane, 3)}));
  // The window of row 3 was asked and shows the new list.
  ASSERT_EQ(yes.questions.size(), 1);
  EXPECT_TRUE(yes.questions[0].startsWith(QString::fromUtf8("Datele din tabelul cu persoane au fost modificate.")))
      << qPrintable(yes.questions[0]);
  TPersonList shown;
  third->FramePers1->LoadPersonListFromGrid(shown);
  ASSERT_EQ(shown.Count(), 1);
  EXPECT_EQ(shown.GetPerson(0).Address.Description, QStringLiteral("Austria"));
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_TRUE(ui::ColorHintWindow()->isVisible());
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QString::fromUtf8("Număr persoane înlocuite: 1"));
  EXPECT_EQ(QApplication::focusWidget(), focused);
  for (QWidget* w : RowWindowsCM()) w->close();
  QApplication::processEvents();
  form->Editor().SetClean();
  SetMsgSink(&sink);
}

}  // namespace
}  // namespace plovit::cadastre::gui
