// The multiple-cadastre message window on a test host: a grid in the table's
// layout with the work's rows over it (the editor itself is not built yet),
// loaded from a stored multiple-cadastre file. A run's summary lines, going
// to a message by the row's identity after a sort, the proposed value as one
// undo step, the row commands with their questions (a cell still being typed
// going with its row), the compared file's row in another editor window or a
// new editor started with an argument vector, the module interface's batches
// and the process-button captions.
#include <cmath>
#include <functional>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "LangLine.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CellEditor.h"
#include "FileDocCad.h"
#include "FrmFindReplace.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FormCheckTabCP.h"
#include "MsgTreeDelegate.h"
#include "VclStyles.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "WorkGridStore.h"
#include "VudGlobals.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

using cm::TMsgItem;

// Answers the questions as told and keeps them.
class TAnswers : public TMsgSink {
 public:
  int Answer = mrYes;
  QStringList Asked;
  TAnswers() { SetMsgSink(this); }
  ~TAnswers() override { SetMsgSink(nullptr); }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    Asked << t;
    return Answer;
  }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { Asked << t; }
  void Sleep(int) override {}
};

std::unique_ptr<TParcela> SquareOutline(double x, double y, double d, int row) {
  auto p = std::make_unique<TParcela>();
  p->SetIsTeren(true);
  const double xs[] = {x, x + d, x + d, x}, ys[] = {y, y, y + d, y + d};
  for (int i = 0; i < 4; ++i) {
    TParcPoint pt;
    pt.SetNoPt(QStringLiteral("r%1p%2").arg(row).arg(i + 1));
    pt.X = xs[i];
    pt.Y = ys[i];
    p->AddPoint(pt);
  }
  return p;
}

// The editor's table as a test host: a grid of the table's layout and the
// work's rows over it, read from a stored multiple-cadastre file whose rows
// 3, 7 and 9 share work number 5 and rows 2 and 4 the same title number.
struct THost {
  QTemporaryDir Dir;
  TXStringGrid Grid;
  TWorkGridStore Store{&Grid};
  TFileDocCad Work{false, &Store};
  THost() {
    // The editor lays its grid out before it loads a work.
    Grid.SetColCount(kCadMultiColCount);
    Grid.SetRowCount(2);
    TFileDocCad src(false);
    TMemRowStore rows(kCadMultiColCount, 11);
    for (int r = 1; r <= 10; ++r) {
      rows.SetCell(cm::colNrLucr, r, QString::number(r == 7 || r == 9 ? 3 : r));
      rows.SetCell(cm::colIdEnt, r, QStringLiteral("H%1").arg(r));
      rows.SetOutline(r, SquareOutline(100.0 * r, 0, 10, r));
    }
    rows.SetCell(cm::colNrTitlu, 2, QStringLiteral("44"));
    rows.SetCell(cm::colNrTitlu, 4, QStringLiteral("44"));
    src.Rows().TakeRows(rows);
    TFileHandle h;
    const QString file = Dir.filePath(QStringLiteral("host.CMxml"));
    EXPECT_TRUE(src.SaveToXmlFile(file, false, false, h));
    int32_t ver = 0;
    EXPECT_TRUE(Work.LoadFromXmlFile(file, ver).Ok());
    Grid.resize(800, 400);
  }
};

QTreeWidgetItem* FindNode(QTreeWidget* t, const QString& part) {
  std::function<QTreeWidgetItem*(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) -> QTreeWidgetItem* {
    if (n->text(0).contains(part)) return n;
    for (int k = 0; k < n->childCount(); ++k)
      if (QTreeWidgetItem* f = walk(n->child(k))) return f;
    return nullptr;
  };
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* f = walk(t->topLevelItem(i))) return f;
  return nullptr;
}

QStringList TopTexts(QTreeWidget* t) {
  QStringList out;
  for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
  return out;
}

void RunCheck(TFormCheckTabCM& f) {
  f.CheckCM(0, 0, 5, 255, false);
  f.Checker().WaitForWorkers();
  for (int i = 0; i < 20 && f.IsCheckStarted(); ++i) QCoreApplication::processEvents();
}

TEST(FormCheckTabCM, ARunEndsWithTheSummaryLinesAndTheRowButtons) {
  THost h;
  TFormCheckTabCM f;
  f.SelFirstErr = true;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  QToolButton check;
  f.ToolButtonCheckData = &check;
  h.Grid.Columns(cm::colImobile)->SetCaption(QStringLiteral("DESCRIEREA IMOBILELOR"));
  RunCheck(f);
  // A message quoting a column names the grid's column title.
  EXPECT_NE(FindNode(f.Tree(), QString::fromUtf8("coloana „DESCRIEREA IMOBILELOR”")), nullptr);
  const QStringList top = TopTexts(f.Tree());
  const int us = int(top.indexOf(QString(60, QChar('_'))));
  ASSERT_GE(us, 0);
  EXPECT_EQ(top[us + 1], QStringLiteral("Date invalide"));
  EXPECT_TRUE(top[us + 2].startsWith(QString::fromUtf8("     Număr mesaje de eroare: ")));
  EXPECT_TRUE(top.last().isEmpty());
  EXPECT_TRUE(top[top.size() - 2].startsWith(QStringLiteral("Timp scurs: ")));
  EXPECT_TRUE(f.ButtonDelSelImob()->isEnabled());
  EXPECT_TRUE(f.ButtonSelImobFirst()->isEnabled());
  EXPECT_TRUE(f.ButtonOpenSelImob()->isEnabled());
  EXPECT_EQ(check.text(), ProcessButtonCaption(0));
  EXPECT_FALSE(ProcessRunning.load());
  // The first error is the selected line.
  ASSERT_NE(f.Tree()->currentItem(), nullptr);
  EXPECT_TRUE(f.Tree()->currentItem()->text(0).contains(QString::fromUtf8("Eroare: "))) << f.Tree()->currentItem()->text(0).toStdString();
}

TEST(FormCheckTabCM, GoingToAMessageFindsTheRowByItsIdentityAfterASort) {
  THost h;
  TFormCheckTabCM f;
  f.SelFirstErr = false;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  RunCheck(f);
  // 1660 names rows 3 and 7 (work number 3).
  QTreeWidgetItem* dup = FindNode(f.Tree(), QString::fromUtf8("Rândul (3): Eroare: Imobilul de pe rândul 3 are acelaşi număr al lucrării ca imobilul de pe rândul 7"));
  ASSERT_NE(dup, nullptr);
  // The user sorts the table by outline identifier, descending: H9 ... H1, H10.
  h.Grid.SortTable(cm::colIdEnt, -1, cstText, cstNone, false, false);
  int rowOfH3 = -1, rowOfH7 = -1;
  for (int r = 1; r <= 10; ++r) {
    if (h.Store.Cell(cm::colIdEnt, r) == QStringLiteral("H3")) rowOfH3 = r;
    if (h.Store.Cell(cm::colIdEnt, r) == QStringLiteral("H7")) rowOfH7 = r;
  }
  ASSERT_NE(rowOfH3, 3);
  struct TCase {
    bool edit;
    int expectRow, expectCol;
  } cases[] = {{false, rowOfH3, cm::colNrLucr}, {true, rowOfH7, cm::colNrLucr}};
  for (const auto& c : cases) {
    f.Tree()->setCurrentItem(dup);
    f.GoToMsg(c.edit, false);
    EXPECT_EQ(h.Grid.Row(), c.expectRow) << c.edit;
    EXPECT_EQ(h.Grid.Col(), c.expectCol) << c.edit;
  }
  // A row deleted since: nothing is selected.
  h.Grid.SetRow(1);
  h.Store.TakeRow(rowOfH3);
  f.GoToMsg(false, false);
  EXPECT_EQ(h.Grid.Row(), 1);
}

TEST(FormCheckTabCM, SelColWidthColumnAndWholeRowLines) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  // A whole-row line of row 4 and a two-column message of row 2.
  QTreeWidgetItem* whole = f.AddLineTextMsg(QStringLiteral("row 4"), false, false, nullptr, -1, 4, 0, false, 0, {}, false);
  auto two = std::make_unique<TMsgItem>(cm::pntDateDuble, mtWarning, 530, cm::colStrada, 2, 2, 4, 0, 0);
  two->RowIdNrLucr = QStringLiteral("2");
  two->RowIdEnt = QStringLiteral("H2");
  f.AddGroupNode(cm::pntDateDuble, QStringLiteral("G"));
  f.AddMsgNode(cm::pntDateDuble, QStringLiteral("530"), std::move(two));
  QTreeWidgetItem* n530 = FindNode(f.Tree(), QStringLiteral("530"));
  auto col = std::make_unique<TMsgItem>(cm::pntDateDuble, mtError, 186, cm::colNrLucr, 0, 1, 0, 0, 0);
  f.AddMsgNode(cm::pntDateDuble, QStringLiteral("186"), std::move(col));
  QTreeWidgetItem* n186 = FindNode(f.Tree(), QStringLiteral("186"));
  struct {
    QTreeWidgetItem* node;
    TGridRect sel;
  } cases[] = {
      {whole, {1, 4, cm::colCountCM - 1, 4}},
      {n530, {cm::colStrada, 2, cm::colStrada + 1, 2}},
      {n186, {cm::colNrLucr, 1, cm::colNrLucr, 10}},
  };
  for (const auto& c : cases) {
    f.Tree()->setCurrentItem(c.node);
    f.GoToMsg(false, false);
    EXPECT_EQ(h.Grid.Selection(), c.sel) << c.node->text(0).toStdString();
  }
}

TEST(FormCheckTabCM, AProposedValueIsWrittenAsOneUndoStep) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  auto conf = std::make_unique<TMsgItem>(cm::pntImob, mtConfirmation, 391, cm::colSupActe, 6, 1, 6, cm::colSupActe, 0);
  conf->UseCellValue = true;
  conf->CellValue = QStringLiteral("250");
  conf->RowIdNrLucr = QStringLiteral("6");
  conf->RowIdEnt = QStringLiteral("H6");
  f.AddGroupNode(cm::pntImob, QStringLiteral("G"));
  f.AddMsgNode(cm::pntImob, QStringLiteral("391"), std::move(conf));
  f.Tree()->setCurrentItem(FindNode(f.Tree(), QStringLiteral("391")));
  const int before = h.Store.UndoStack()->Index();
  f.GoToMsg(true, false);
  EXPECT_EQ(h.Store.Cell(cm::colSupActe, 6), QStringLiteral("250"));
  EXPECT_EQ(h.Store.UndoStack()->Index(), before + 1);
  h.Store.UndoStack()->Undo();
  EXPECT_TRUE(h.Store.Cell(cm::colSupActe, 6).isEmpty());
}

// Warnings on rows 1..n of group 6 for the accept commands.
void AddWarnings(TFormCheckTabCM& f, const TWorkRowStore& t, int number, const std::vector<int>& rows) {
  f.AddGroupNode(cm::pntDateDuble, QStringLiteral("VERIFICARE DATE DUBLATE: [0]"));
  for (int r : rows) {
    auto m = std::make_unique<TMsgItem>(cm::pntDateDuble, mtWarning, number, cm::colNrTitlu, r, 1, r, 0, 0);
    m->RowIdNrLucr = t.Cell(cm::colNrLucr, r);
    m->RowIdEnt = t.Cell(cm::colIdEnt, r);
    f.AddMsgNode(cm::pntDateDuble, QStringLiteral("Rândul (%1): W %2").arg(r).arg(number), std::move(m));
  }
}

TEST(FormCheckTabCM, AcceptingTheSelectedWarningsAndEverywhere) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  AddWarnings(f, h.Store, 516, {2, 4});
  AddWarnings(f, h.Store, 518, {5, 6, 8});
  FindNode(f.Tree(), QStringLiteral("(2): W 516"))->setSelected(true);
  FindNode(f.Tree(), QStringLiteral("(5): W 518"))->setSelected(true);
  f.SetEnableMenuItems();
  QAction* acc = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("WarnAccepted"));
  QAction* all = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("WarnAcceptedForAll"));
  EXPECT_EQ(acc->text(), QString::fromUtf8("Acceptaţi atenţionările"));
  EXPECT_FALSE(all->isEnabled());
  const int steps = h.Store.UndoStack()->Index();
  f.WarnAcceptedClick();
  EXPECT_EQ(h.Store.Cell(cm::colMsgAccept, 2), QStringLiteral("516"));
  EXPECT_EQ(h.Store.Cell(cm::colMsgAccept, 5), QStringLiteral("518"));
  EXPECT_EQ(h.Store.UndoStack()->Index(), steps + 1);
  EXPECT_EQ(FindNode(f.Tree(), QStringLiteral("(2): W 516")), nullptr);
  EXPECT_EQ(f.LabelContor()->text(), QStringLiteral("(3)"));
  h.Store.UndoStack()->Undo();
  EXPECT_TRUE(h.Store.Cell(cm::colMsgAccept, 2).isEmpty());
  EXPECT_TRUE(h.Store.Cell(cm::colMsgAccept, 5).isEmpty());

  f.Tree()->clearSelection();
  f.Tree()->setCurrentItem(FindNode(f.Tree(), QStringLiteral("(6): W 518")));
  f.SetEnableMenuItems();
  EXPECT_EQ(acc->text(), QString::fromUtf8("Acceptaţi atenţionarea"));
  EXPECT_TRUE(all->isEnabled());
  f.WarnAcceptedForAllClick();
  EXPECT_EQ(f.LastAcceptedForAll, 2);
  EXPECT_EQ(h.Store.Cell(cm::colMsgAccept, 6), QStringLiteral("518"));
  EXPECT_EQ(h.Store.Cell(cm::colMsgAccept, 8), QStringLiteral("518"));
}

TEST(FormCheckTabCM, ManyAcceptedWarningsInALargeTreeAreRelabelled) {
  for (auto [filler, relabel] : {std::pair{20000, true}, std::pair{4000, false}}) {
    THost h;
    TFormCheckTabCM f;
    f.SetXStringGridParc(&h.Store, &h.Grid);
    std::vector<int> rows(600);
    for (int i = 0; i < 600; ++i) rows[size_t(i)] = 1 + i % 10;
    AddWarnings(f, h.Store, 520, rows);
    for (int i = 0; i < filler; ++i) f.AddLineTextMsg(QStringLiteral("x"), false, false, false);
    f.Tree()->expandAll();
    f.Tree()->selectAll();
    f.WarnAcceptedClick();
    EXPECT_EQ(FindNode(f.Tree(), QString::fromUtf8("Mesaj acceptat")) != nullptr, relabel) << filler;
    EXPECT_EQ(h.Store.Cell(cm::colMsgAccept, 1), QStringLiteral("520"));
  }
}

TEST(FormCheckTabCM, RowCommandsWithTheirQuestions) {
  TAnswers answers;
  {
    // Move rows 5 and 9 to the top.
    THost h;
    TFormCheckTabCM f;
    f.SetXStringGridParc(&h.Store, &h.Grid);
    AddWarnings(f, h.Store, 518, {9, 5});
    ASSERT_FALSE(h.Store.Modified());
    f.ToolButtonSelImobFirstClick();
    EXPECT_TRUE(h.Store.Modified()) << "the moved rows are a change of the work";
    QStringList ids;
    for (int r = 1; r <= 10; ++r) ids << h.Store.Cell(cm::colIdEnt, r);
    EXPECT_EQ(ids, QString("H5,H9,H1,H2,H3,H4,H6,H7,H8,H10").split(','));
    EXPECT_EQ(h.Grid.Selection(), (TGridRect{1, 1, cm::colCountCM - 1, 2}));
    EXPECT_EQ(f.Tree()->topLevelItemCount(), 0);
  }
  {
    // Delete: every row named asks 327; No leaves the table as it was.
    THost h;
    TFormCheckTabCM f;
    f.SetXStringGridParc(&h.Store, &h.Grid);
    AddWarnings(f, h.Store, 518, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    answers.Asked.clear();
    answers.Answer = mrYes;
    int calls = 0;
    answers.Answer = mrYes;
    // 3010 Yes, then 327 No (no CAD: 3011 is not asked).
    struct TSeq : TMsgSink {
      QStringList Asked;
      int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
        Asked << t;
        return Asked.size() == 1 ? mrYes : mrNo;
      }
    } seq;
    SetMsgSink(&seq);
    f.ToolButtonDelSelImobClick();
    SetMsgSink(&answers);
    ASSERT_EQ(seq.Asked.size(), 2);
    EXPECT_TRUE(seq.Asked[1].contains(QString::fromUtf8("Toate imobilele din tabel sunt selectate")));
    EXPECT_EQ(h.Store.Cell(cm::colNrLucr, 1), QStringLiteral("1"));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(h.Store.CellTag(0, r), 0);
    (void)calls;
    // Open: 326 asked; Yes hands the marked rows to the owner.
    bool opened = false;
    f.OpenSelImobToFileEvent = [&] { opened = true; };
    answers.Asked.clear();
    f.ToolButtonOpenSelImobClick();
    EXPECT_TRUE(opened);
    ASSERT_EQ(answers.Asked.size(), 1);
    EXPECT_TRUE(answers.Asked[0].contains(QString::fromUtf8("deschiderea")));
    EXPECT_EQ(h.Store.CellTag(0, 4), 1);  // the marks stay for the owner
  }
}

// A work number still being typed when the rows with messages are moved to
// the top is its row's: it goes with the row, and the row that comes into
// its place keeps its own number.
TEST(FormCheckTabCM, ACellStillBeingTypedGoesWithItsRowToTheTop) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  h.Grid.Options |= goEditing;
  TEditCellEditor number(&h.Grid);
  h.Grid.Columns(cm::colNrLucr)->SetEditor(&number);
  number.Init();
  h.Grid.show();
  h.Grid.activateWindow();
  h.Grid.setFocus();
  QApplication::processEvents();
  AddWarnings(f, h.Store, 518, {9, 5});
  h.Grid.SetCol(cm::colNrLucr);
  h.Grid.SetRow(2);
  // The first key opens the cell's editor, which takes the second.
  for (int i = 0; i < 2; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &h.Grid, &press);
  }
  ASSERT_TRUE(h.Grid.EditorMode());
  ASSERT_EQ(h.Store.Cell(cm::colNrLucr, 2), QStringLiteral("2")) << "the text is still the editor's";
  f.ToolButtonSelImobFirstClick();
  // What an editor left open would write later, as a save takes it.
  h.Grid.ForceToStopCellEditing();
  QStringList ids, numbers;
  for (int r = 1; r <= 10; ++r) ids << h.Store.Cell(cm::colIdEnt, r), numbers << h.Store.Cell(cm::colNrLucr, r);
  EXPECT_EQ(ids, QString("H5,H9,H1,H2,H3,H4,H6,H7,H8,H10").split(','));
  EXPECT_EQ(numbers, QString("5,3,1,77,3,4,6,3,8,10").split(','));
}

TEST(FormCheckTabCM, DeletingSendsTheEntitiesToTheCad) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  CadWndParam = CadMainWnd = 0;
  auto main = BusWindow::Register("TestMainForm", "Plovit");
  ASSERT_NE(main, nullptr);
  SetCadLinkMainWindow(main->Handle());
  auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
  ASSERT_NE(cad, nullptr);
  QStringList got;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    got << m.text;
    return 1;
  });
  CadWndParam = cad->Handle();
  // The program's sender, or none (the editor keeps none between its runs):
  // the window then sends through its own.
  for (const bool programSender : {true, false}) {
    SCOPED_TRACE(programSender ? "program's sender" : "window's own sender");
    got.clear();
    if (programSender) SendCadCmd = std::make_unique<TSendCadCmd>();
    TAnswers answers;  // 3010 and 3011: Yes
    THost h;
    TFormCheckTabCM f;
    f.SetXStringGridParc(&h.Store, &h.Grid);
    f.OwnMainWindow = 77;
    f.ExchFile = dir.filePath(QStringLiteral("exch.txt"));
    AddWarnings(f, h.Store, 518, {3, 6});
    f.ToolButtonDelSelImobClick();
    EXPECT_EQ(answers.Asked.size(), 2);
    EXPECT_TRUE(h.Store.Cell(cm::colNrLucr, 3).isEmpty());
    EXPECT_TRUE(h.Store.Cell(cm::colNrLucr, 6).isEmpty());
    EXPECT_EQ(h.Store.Cell(cm::colNrLucr, 4), QStringLiteral("4"));
    QFile ex(f.ExchFile);
    ASSERT_TRUE(ex.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(ex.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{QString::number(main->Handle()), QStringLiteral("77"), QStringLiteral("H3"),
                                  QStringLiteral("H6")}));
    EXPECT_TRUE(got.join('|').contains(QStringLiteral("+DelEntImob "))) << got.join('|').toStdString();
    SendCadCmd.reset();
  }
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_BUS_DIR");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

TEST(FormCheckTabCM, TheComparedFilesRowInAnotherWindowOrANewEditor) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  auto own = BusWindow::Register("TFormGenCM", "Plovit CM a");
  auto other = BusWindow::Register("TFormGenCM", "Plovit CM b");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  QStringList asked;
  qint64 answer = 10014;
  other->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    if (m.code == 10010) asked << m.text;
    return answer;
  });
  const QString compared = dir.filePath(QStringLiteral("other file; \"x\".CMxml"));
  QFile(compared).open(QIODevice::WriteOnly);
  TFormCheckTabCM f;
  f.GenCMClassName = QStringLiteral("TFormGenCM");
  f.OwnMainWindow = own->Handle();
  f.StartWaitMs = 0;
  std::vector<QStringList> started;
  f.StartProgram = [&](const QString&, const QStringList& args) {
    started.push_back(args);
    return true;
  };
  f.FileCompareCM = compared;
  f.AddLineTextMsg(QStringLiteral("diff"), false, false, nullptr, 5, 2, 0, true, 12, {}, false);
  f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0));
  f.GoToMsg(false, true);
  EXPECT_EQ(asked, QStringList{QStringLiteral("5;12;") + compared});
  EXPECT_TRUE(started.empty());
  // No window holds the file: a new editor, the three values as arguments.
  answer = 0;
  f.GoToMsg(false, true);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (QStringList{QStringLiteral("/CM"), compared, QStringLiteral("5"), QStringLiteral("12")}));
  qunsetenv("PLOVIT_BUS_DIR");
}

TEST(FormCheckTabCM, ModuleInterfaceBatchesAndButtonCaptions) {
  EXPECT_EQ(ProcessButtonCaption(0), QStringLiteral("&Verificare CM ...    "));
  EXPECT_EQ(ProcessButtonCaption(1), QString::fromUtf8("&Opriţi execuţia       "));
  EXPECT_EQ(ProcessButtonCaption(2), QStringLiteral("&Verificare SC ... "));
  EXPECT_EQ(ProcessButtonCaption(3), QString::fromUtf8("&Opriţi execuţia        "));
  EXPECT_EQ(ProcessButtonCaption(4), QStringLiteral("&Verificare UAT"));
  EXPECT_EQ(ProcessButtonCaption(5), QString::fromUtf8("&Opriţi execuţia     "));
  // In an English folder the captions are the language file's.
  SetLangLineSource([](int line) {
    return line == 9291 ? QStringLiteral("&Check CM ...") : line == 3206 ? QStringLiteral("&Stop the run") : QString();
  });
  EXPECT_EQ(ProcessButtonCaption(0), QStringLiteral("&Check CM ..."));
  EXPECT_EQ(ProcessButtonCaption(1), QStringLiteral("&Stop the run"));
  SetLangLineSource(nullptr);
  EXPECT_EQ(GetCountMsgLinesCM(), 0);
  EXPECT_EQ(AddMsgLineCM(QStringLiteral("x"), false, false, false), nullptr);  // no window: nothing
  THost h;
  QToolButton check;
  TFormCheckTabCM* f = ShowFormCheckTabCM(true, true, false, QStringLiteral("TFormGenCM"), {}, {}, {}, &h.Store,
                                          &h.Grid, &check, nullptr);
  ClearAllMsgCM();
  AddMsgLineCM(QStringLiteral("Comparare"), false, false, true);
  BeginProcessCM(&check, 1);
  EXPECT_TRUE(ProcessRunning.load());
  EXPECT_EQ(check.text(), ProcessButtonCaption(1));
  EXPECT_TRUE(f->StopButton()->isEnabled());
  BeginUpdateMsgCM(true);
  for (int i = 1; i <= 45; ++i) {
    AddMsgLineCellCM(QStringLiteral("line %1").arg(i), true, false, nullptr, i % 3 == 0 ? -1 : 2, 1 + i % 10, 0,
                     false, 0, QStringLiteral("<b>line</b> %1").arg(i), true);
    if (i == 40) { EXPECT_EQ(f->LabelContor()->text(), QStringLiteral("(40)")); }
  }
  EndUpdateMsgCM(true, true);
  EXPECT_EQ(f->LabelContor()->text(), QStringLiteral("(45)"));
  AppendToLastMsgCM(QStringLiteral(" end"));
  EXPECT_EQ(GetLastMsgNodeCM()->text(0), QStringLiteral("line 45 end"));
  EXPECT_EQ(GetCountMsgLinesCM(), 46);
  EXPECT_TRUE(f->ButtonDelSelImob()->isEnabled());
  EndProcessCM(&check, 0);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_EQ(check.text(), ProcessButtonCaption(0));
  EXPECT_FALSE(f->StopButton()->isEnabled());
  // Find and find next.
  EXPECT_TRUE(f->FindMsg(QStringLiteral("line 1"), true));
  EXPECT_EQ(f->Tree()->currentItem()->text(0), QStringLiteral("line 1"));
  EXPECT_TRUE(f->FindNextMsg());
  EXPECT_EQ(f->Tree()->currentItem()->text(0), QStringLiteral("line 10"));
  EXPECT_FALSE(f->FindMsg(QStringLiteral("nowhere"), true));
  delete f;
  EXPECT_EQ(FormCheckTabCM(), nullptr);
}

TEST(FormCheckTabCM, PartBoldSegments) {
  using S = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(SplitPartBold(QStringLiteral("a <b>b</b> c")),
            (S{{QStringLiteral("a "), false}, {QStringLiteral("b"), true}, {QStringLiteral(" c"), false}}));
  EXPECT_EQ(SplitPartBold(QStringLiteral("<b>x</b><b>y</b>")), (S{{QStringLiteral("x"), true}, {QStringLiteral("y"), true}}));
  EXPECT_EQ(SplitPartBold(QStringLiteral("no marks <b>open")), (S{{QStringLiteral("no marks <b>open"), false}}));
  EXPECT_TRUE(SplitPartBold(QString()).empty());
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabCM, AcceptedCountsAreWrittenInTheirOrder) {
  THost h;
  // Rows 2 and 4 share title 44: warning 516 on row 2, accepted there.
  h.Store.SetCell(cm::colMsgAccept, 2, QStringLiteral("516"));
  // The stored outlines number their points 1 to 4 in every row, at other
  // places: with point names in use, 1780 between rows, accepted with oetDblNmPts.
  const bool old = GWorkWithPts;
  GWorkWithPts = true;
  TLstOmitErr omit{};
  omit[oetDblNmPts] = true;
  SetLstOmitErrCM(omit);
  TFormCheckTabCM f;
  f.SelFirstErr = false;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  RunCheck(f);
  SetLstOmitErrCM({});
  GWorkWithPts = old;
  QStringList counts;
  for (const QString& t : TopTexts(f.Tree()))
    if (t.startsWith(QStringLiteral("     "))) counts << t.trimmed().section(u':', 0, 0);
  EXPECT_EQ(counts, (QStringList{QString::fromUtf8("Număr mesaje de eroare"),
                                 QString::fromUtf8("Număr mesaje de eroare acceptate"),
                                 QString::fromUtf8("Număr mesaje de atenţionare acceptate")}));
  QTreeWidgetItem* acc = FindNode(f.Tree(), QString::fromUtf8("Eroare acceptată: "));
  ASSERT_NE(acc, nullptr);
  EXPECT_TRUE(acc->text(0).startsWith(QString::fromUtf8("Rândul (1): Eroare acceptată: Pentru imobilele de pe rândurile 1 şi 2")))
      << acc->text(0).toStdString();
}

TEST(FormCheckTabCM, AStoppedRunEndsWithItsLinesAndNoRowButtons) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  f.Checker().PollHook = [&](int, int) { f.Checker().Stop(); };
  RunCheck(f);
  const QStringList top = TopTexts(f.Tree());
  EXPECT_TRUE(top.contains(QString::fromUtf8("Oprire forţată. Aşteptaţi ...")));
  EXPECT_FALSE(top.contains(QStringLiteral("Date valide")) || top.contains(QStringLiteral("Date invalide")));
  EXPECT_TRUE(top[top.size() - 2].startsWith(QStringLiteral("Timp scurs: ")));
  EXPECT_FALSE(f.ButtonDelSelImob()->isEnabled());
  EXPECT_FALSE(f.StopButton()->isEnabled());
}

// Enter edits first (as a double click), then only selects the cell; a click
// in between makes the next Enter edit again.
TEST(FormCheckTabCM, EnterTwiceEditsThenSelects) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  int edits = 0;
  f.EditCellEvent = [&](int, int, int32_t) { ++edits; };
  auto m = std::make_unique<TMsgItem>(cm::pntActe, mtError, 123, cm::colActe, 5, 1, 5, cm::colActe, 0);
  m->RowIdNrLucr = QStringLiteral("5");
  m->RowIdEnt = QStringLiteral("H5");
  f.AddGroupNode(cm::pntActe, QStringLiteral("G"));
  f.AddMsgNode(cm::pntActe, QStringLiteral("123"), std::move(m));
  f.Tree()->setCurrentItem(FindNode(f.Tree(), QStringLiteral("123")));
  f.PressEnter();
  EXPECT_EQ(edits, 1);
  f.PressEnter();
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(h.Grid.Row(), 5);
  EXPECT_EQ(h.Grid.Col(), cm::colActe);
  emit f.Tree()->itemClicked(f.Tree()->currentItem(), 0);
  f.PressEnter();
  EXPECT_EQ(edits, 2);
}

// The Enter key itself goes to the message as the double click does, then
// to its cell, in turn; Escape presses Stop while a process runs.
TEST(FormCheckTabCM, TheEnterKeyAlternatesAndEscapePressesStop) {
  auto key = [](QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  };
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  int edits = 0;
  f.EditCellEvent = [&](int, int, int32_t) { ++edits; };
  auto m = std::make_unique<TMsgItem>(cm::pntActe, mtError, 123, cm::colActe, 5, 1, 5, cm::colActe, 0);
  m->RowIdNrLucr = QStringLiteral("5");
  m->RowIdEnt = QStringLiteral("H5");
  f.AddGroupNode(cm::pntActe, QStringLiteral("G"));
  f.AddMsgNode(cm::pntActe, QStringLiteral("123"), std::move(m));
  f.Tree()->setCurrentItem(FindNode(f.Tree(), QStringLiteral("123")));
  key(f.Tree(), Qt::Key_Return);
  EXPECT_EQ(edits, 1) << "the first Enter edits";
  key(f.Tree(), Qt::Key_Return);
  EXPECT_EQ(edits, 1) << "the second only selects the cell";
  EXPECT_EQ(h.Grid.Row(), 5);
  ProcessRunning.store(true);
  f.StopButton()->setEnabled(true);
  key(f.Tree(), Qt::Key_Escape);
  EXPECT_FALSE(ProcessRunning.load()) << "Escape pressed Stop";
}

TEST(FormCheckTabCM, PlacementIsKeptInItsSection) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  {
    TFormCheckTabCM f;
    f.resize(700, 333);
    f.Position = QPoint(12, 34);
    f.Dockable = false;
    ASSERT_TRUE(f.WriteSettings(ini));
  }
  const QString section = test::PyIniSection(ini, "FormCheckTabCM setting");
  EXPECT_TRUE(section.contains(QStringLiteral("Width=700"))) << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("PositionY=34"))) << section.toStdString();
  TFormCheckTabCM g;
  g.ReadSettings(ini);
  EXPECT_EQ(g.Position, QPoint(12, 34));
  EXPECT_EQ(g.width(), 700);
  EXPECT_FALSE(g.Dockable);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// With EvitSelImobErr a marked message of the outline column goes to the
// property cell (column 10) instead, and the drawing is zoomed at once.
TEST(FormCheckTabCM, AvoidGoesToThePropertyCellAndZooms) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  CadWndParam = CadMainWnd = 0;
  auto main = BusWindow::Register("TestMainForm", "Plovit");
  SetCadLinkMainWindow(main->Handle());
  auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
  QStringList got;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    got << m.text;
    return 1;
  });
  CadWndParam = cad->Handle();
  SendCadCmd = std::make_unique<TSendCadCmd>();
  {
    THost h;
    TFormCheckTabCM f;
    f.SetXStringGridParc(&h.Store, &h.Grid);
    f.AddGroupNode(cm::pntVerifGeom, QStringLiteral("G"));
    for (bool avoid : {false, true}) {
      SCOPED_TRACE(avoid);
      f.EvitSelImobErr = avoid;
      auto m = std::make_unique<TMsgItem>(cm::pntVerifGeom, mtError, 170, cm::colIdEnt, 3, 1, 3, 0, 0);
      m->RowIdNrLucr = QStringLiteral("3");
      m->RowIdEnt = QStringLiteral("H3");
      m->UseMark = true;
      m->PX1 = 305;
      m->PY1 = 5;
      f.AddMsgNode(cm::pntVerifGeom, QStringLiteral("170 %1").arg(avoid), std::move(m));
      got.clear();
      f.Tree()->setCurrentItem(FindNode(f.Tree(), QStringLiteral("170 %1").arg(avoid)));
      EXPECT_EQ(h.Grid.Row(), 3);
      EXPECT_EQ(h.Grid.Col(), avoid ? int(cm::colImobile) : int(cm::colIdEnt));
      EXPECT_TRUE(got.join('|').contains(QStringLiteral("ZOOM"))) << got.join('|').toStdString();
    }
  }
  SendCadCmd.reset();
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_BUS_DIR");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// Warning 530 is drawn in maroon, an accepted error in the disabled text
// colour, a caption line bold.
TEST(FormCheckTabCM, TheKindsColours) {
  TFormCheckTabCM f;
  f.AddGroupNode(cm::pntDateDuble, QStringLiteral("G"));
  f.AddMsgNode(cm::pntDateDuble, QStringLiteral("w530"),
               std::make_unique<TMsgItem>(cm::pntDateDuble, mtWarning, 530, 5, 1, 2, 2, 0, 0));
  f.AddMsgNode(cm::pntDateDuble, QStringLiteral("w516"),
               std::make_unique<TMsgItem>(cm::pntDateDuble, mtWarning, 516, 9, 1, 1, 2, 0, 0));
  auto acc = std::make_unique<TMsgItem>(cm::pntDateDuble, cm::mtAcceptedError, 1780, 10, 1, 1, 2, 0, 0);
  acc->AcceptedError = true;
  f.AddMsgNode(cm::pntDateDuble, QStringLiteral("a1780"), std::move(acc));
  EXPECT_EQ(FindNode(f.Tree(), QStringLiteral("w530"))->foreground(0).color(), QColor(128, 0, 0));
  EXPECT_NE(FindNode(f.Tree(), QStringLiteral("w516"))->foreground(0).color(), QColor(128, 0, 0));
  EXPECT_EQ(FindNode(f.Tree(), QStringLiteral("a1780"))->foreground(0).color(),
            f.Tree()->palette().color(QPalette::Disabled, QPalette::Text));
  EXPECT_TRUE(FindNode(f.Tree(), QStringLiteral("G"))->font(0).bold());
}

// The contrast of two colours as the accessibility guidelines measure it
// (1 to 21; 4.5 is the least for text).
double Contrast(const QColor& a, const QColor& b) {
  const auto lum = [](const QColor& c) {
    const auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
  };
  const double x = lum(a), y = lum(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A warning's line can be read on the ground of a light and of a dark style.
TEST(FormCheckTabCM, AWarningCanBeReadOnALightAndADarkGround) {
  for (const QColor& ground : {QColor(255, 255, 255), QColor(0x0F, 0x1E, 0x35)}) {
    SCOPED_TRACE(ground.name().toStdString());
    TFormCheckTabCM f;
    QPalette p = f.Tree()->palette();
    p.setColor(QPalette::Base, ground);
    f.Tree()->setPalette(p);
    f.AddGroupNode(cm::pntDateDuble, QStringLiteral("G"));
    f.AddMsgNode(cm::pntDateDuble, QStringLiteral("w530"),
                 std::make_unique<TMsgItem>(cm::pntDateDuble, mtWarning, 530, 5, 1, 2, 2, 0, 0));
    EXPECT_GE(Contrast(FindNode(f.Tree(), QStringLiteral("w530"))->foreground(0).color(), ground), 4.5);
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The editor's own run (list mode) handed to the window: the groups, the
// messages and the summary come in, the window docks into the editor's panel.
TEST(FormCheckTabCM, TheEditorsListIsHandedToTheWindow) {
  THost h;
  cm::TCheckGridCM editorRun;
  int done = 0;
  editorRun.StartCheckAll(h.Store, 1, 10, 5, true, [&](TCheckEngine*) { ++done; });
  editorRun.WaitForWorkers();
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  ASSERT_FALSE(editorRun.IsValid());
  QWidget panel;
  TFormCheckTabCM* f = ShowFormCheckTabCM(true, true, false, QStringLiteral("TFormGenCM"), {}, {}, {}, &h.Store,
                                          &h.Grid, nullptr, &editorRun, &panel);
  EXPECT_TRUE(f->IsDocked());
  EXPECT_TRUE(editorRun.ListItems().empty());  // the items now belong to the tree
  const QStringList top = TopTexts(f->Tree());
  EXPECT_TRUE(top[0].startsWith(QStringLiteral("VERIFICARE IMOBILE:"))) << top[0].toStdString();
  EXPECT_TRUE(top.contains(QStringLiteral("Date invalide")));
  EXPECT_TRUE(f->ButtonDelSelImob()->isEnabled());
  EXPECT_NE(FindNode(f->Tree(), QString::fromUtf8("Rândul (3): Eroare: Imobilul de pe rândul 3 are acelaşi număr al lucrării")),
            nullptr);
  delete f;
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QMouseEvent>

namespace plovit::cadastre::gui {
namespace {

void SendMouseCM(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Dragged by its top bar the window floats out of the editor's panel, the
// PDF panel takes no drop meanwhile, and released over the panel it docks again.
TEST(FormCheckTabCM, DraggingOutAndBackWithThePdfPanelHeld) {
  QWidget owner;
  owner.setGeometry(100, 100, 800, 600);
  auto* panel = new QWidget(&owner);
  panel->setGeometry(0, 300, 800, 300);
  auto* pdf = new QWidget(&owner);
  pdf->setGeometry(0, 0, 400, 300);
  owner.show();
  TFormCheckTabCM f;
  f.DockingPanelPdf = pdf;
  ASSERT_TRUE(f.SetDocking(panel));
  QCoreApplication::processEvents();
  const QPoint grip = f.mapToGlobal(QPoint(4, 4));
  const QPoint away = grip + QPoint(500, -250);
  SendMouseCM(&f, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  SendMouseCM(&f, QEvent::MouseMove, away, Qt::LeftButton);
  EXPECT_FALSE(f.IsDocked());
  EXPECT_FALSE(pdf->isEnabled());
  SendMouseCM(&f, QEvent::MouseButtonRelease, away, Qt::NoButton);
  EXPECT_TRUE(pdf->isEnabled());
  EXPECT_FALSE(f.IsDocked());
  const QPoint from = f.mapToGlobal(QPoint(4, 4)), inPanel = panel->mapToGlobal(QPoint(200, 100));
  SendMouseCM(&f, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouseCM(&f, QEvent::MouseMove, inPanel, Qt::LeftButton);
  SendMouseCM(&f, QEvent::MouseButtonRelease, inPanel, Qt::NoButton);
  EXPECT_TRUE(f.IsDocked());
  EXPECT_EQ(f.parentWidget(), panel);
  EXPECT_TRUE(pdf->isEnabled());
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QToolBar>

#include "CheckTabHint.h"
#include "ProgressBarProc.h"

namespace plovit::cadastre::gui {
namespace {

// While a run goes on: the owner's progress bar runs as a marquee, the tree
// offers no popup menu (nor its keys), the row buttons and the counter are
// idle; at the end the bar stops and hides and the popup is back.
TEST(FormCheckTabCM, DuringARunTheBarRunsAndTheTreeHasNoPopup) {
  THost h;
  TFormCheckTabCM f;
  f.SetXStringGridParc(&h.Store, &h.Grid);
  QWidget owner;
  ui::TProgressBarProc bar(&owner);
  bar.hide();
  owner.show();
  f.ProgressBarProc = &bar;
  f.show();
  const auto treeKeys = [&] { return f.Tree()->actions().size(); };
  const auto keysIdle = treeKeys();
  ASSERT_GT(keysIdle, 0);
  f.CheckCM(0, 0, 5, 255, false);
  EXPECT_TRUE(f.IsCheckStarted());
  EXPECT_TRUE(bar.ThreadActive());
  EXPECT_FALSE(bar.isHidden());
  EXPECT_FALSE(f.TreePopupAttached());
  EXPECT_EQ(f.Tree()->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(treeKeys(), 0);
  EXPECT_FALSE(f.ButtonDelSelImob()->isEnabled());
  EXPECT_TRUE(f.LabelContor()->text().isEmpty() || f.LabelContor()->text().startsWith(QChar('(')));
  f.Checker().WaitForWorkers();
  for (int i = 0; i < 20 && f.IsCheckStarted(); ++i) QCoreApplication::processEvents();
  ASSERT_FALSE(f.IsCheckStarted());
  EXPECT_FALSE(bar.ThreadActive());
  EXPECT_TRUE(bar.isHidden());
  EXPECT_TRUE(f.TreePopupAttached());
  EXPECT_EQ(f.Tree()->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(treeKeys(), keysIdle);
  // Stop brings the popup back too.
  f.CheckCM(0, 0, 5, 255, false);
  EXPECT_FALSE(f.TreePopupAttached());
  f.StopButton()->click();
  for (int i = 0; i < 20 && f.IsCheckStarted(); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(f.TreePopupAttached());
  // Closing the window during a run ends the run and the bar.
  QToolButton check;
  f.ToolButtonCheckData = &check;
  f.CheckCM(0, 0, 5, 255, false);
  ASSERT_TRUE(bar.ThreadActive());
  EXPECT_EQ(check.text(), ProcessButtonCaption(1));
  f.close();
  EXPECT_FALSE(f.IsCheckStarted());
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_FALSE(bar.ThreadActive());
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(check.text(), ProcessButtonCaption(0));
}

// The process button keeps the width it had: the longer "stop" caption
// does not widen it.
TEST(FormCheckTabCM, TheProcessButtonKeepsItsWidth) {
  QToolBar toolbar;
  auto* check = new QToolButton(&toolbar);
  toolbar.addWidget(check);
  check->setToolButtonStyle(Qt::ToolButtonTextOnly);
  check->setText(QStringLiteral("&Verificare"));
  toolbar.show();
  QCoreApplication::processEvents();
  const int before = check->width();
  SetProcessButtonState(check, 1);
  EXPECT_EQ(check->maximumWidth(), before);
  EXPECT_LE(check->width(), before);
  EXPECT_EQ(check->text(), ProcessButtonCaption(1));
  SetProcessButtonState(nullptr, 1);  // no button: nothing
}

// The lines' height follows the screen's resolution: the tree font's size
// plus 10 at 96 pixels per inch, scaled; showing and activating the window
// rescale it to its screen and hide the hints; hiding tells the owner.
TEST(FormCheckTabCM, LinesFollowTheResolutionAndShowingHidingAreTold) {
  TFormCheckTabCM f;
  const int base = int(std::lround(f.Tree()->font().pointSizeF())) + 10;
  QTreeWidgetItem* n = f.AddLineTextMsg(QStringLiteral("linie"), false, false, false);
  f.SetSizesToScreenDpi(96);
  EXPECT_EQ(f.ItemHeight(), base);
  f.SetSizesToScreenDpi(144);
  EXPECT_EQ(f.ItemHeight(), int(std::lround(base * 1.5)));
  int hidden = 0;
  f.AfterHideEvent = [&] { ++hidden; };
  QWidget owner;
  owner.show();
  owner.activateWindow();
  f.show();
  QCoreApplication::processEvents();
  const int dpi = int(std::lround(f.screen()->logicalDotsPerInch()));
  EXPECT_EQ(f.ItemHeight(), int(std::lround(base * dpi / 96.0)));
  EXPECT_EQ(f.Tree()->visualItemRect(n).height(), f.ItemHeight());
  QTreeWidgetItem* longLine =
      f.AddLineTextMsg(QStringLiteral("un mesaj foarte lung ").repeated(60), false, false, false);
  QCoreApplication::processEvents();
  ASSERT_TRUE(f.LongTextHint()->ShowFor(longLine));
  f.SetSizesToScreenDpi(192);
  QEvent act(QEvent::ActivationChange);
  QCoreApplication::sendEvent(&f, &act);
  EXPECT_FALSE(f.LongTextHint()->Visible());
  f.hide();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(f.ActiveForm(), nullptr);
}

// Rescaling goes beyond the line height: the screen's menu, message and hint
// fonts for the resolution and the tree's colours from the visual style; a
// dock takes the panel's resolution, floating again the window's own screen's.
TEST(FormCheckTabCM, RescalingTakesFontsStyleColoursAndThePanelsResolution) {
  const QFont menuFont = QApplication::font("QMenu"), boxFont = QApplication::font("QMessageBox"),
              tipFont = QApplication::font("QTipLabel");
  const QString styleBefore = ui::ActiveStyleName();
  frame::IniFonts().winFontSize = 10;
  frame::IniFonts().optFontSize = 9;
  TFormCheckTabCM f;
  const int base = int(std::lround(f.Tree()->font().pointSizeF())) + 10;
  f.AddLineTextMsg(QStringLiteral("linie"), false, false, false);
  f.SetSizesToScreenDpi(144);
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), 20);
  EXPECT_EQ(QApplication::font("QTipLabel").pixelSize(), 18);
  QStringList styles = ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  ui::ApplyVclStyle(&f, styles.first());
  f.SetSizesToScreenDpi(144);
  const ui::TColorsTreeView colours = ui::GetStyleColorsTreeView();
  EXPECT_EQ(f.Tree()->palette().color(QPalette::Base), colours.BkgNormal);
  EXPECT_EQ(f.Tree()->palette().color(QPalette::Highlight), colours.BkgSelected);
  ui::ApplyVclStyle(&f, QStringLiteral("Windows"));
  f.SetSizesToScreenDpi(144);
  EXPECT_EQ(f.Tree()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base))
      << "without a style the application's colours";
  QWidget panel;
  panel.show();
  ASSERT_TRUE(f.SetDocking(&panel));
  EXPECT_EQ(f.ItemHeight(), int(std::lround(base * WidgetScreenDpi(&panel) / 96.0))) << "at the panel's resolution";
  f.SetSizesToScreenDpi(192);
  f.SetUndocking();
  EXPECT_EQ(f.ItemHeight(), int(std::lround(base * WidgetScreenDpi(&f) / 96.0))) << "floating: its screen's";
  ui::ApplyVclStyle(nullptr, styleBefore);
  QApplication::setFont(menuFont, "QMenu");
  QApplication::setFont(boxFont, "QMessageBox");
  QApplication::setFont(tipFont, "QTipLabel");
}

// The message window's "Căutaţi ..." opens the tree's find window, F3
// repeats the last search without it, and closing the window closes it.
TEST(FormCheckTabCM, TheTreesFindWindowRepeatsAndClosesWithTheWindow) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  QTimer guard;  // a modal text box in place of the find window would block
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  guard.start(300);
  THost h;
  QToolButton check;
  TFormCheckTabCM* f = ShowFormCheckTabCM(true, true, false, QStringLiteral("TFormGenCM"), {}, {}, {}, &h.Store,
                                          &h.Grid, &check, nullptr);
  ASSERT_TRUE(f);
  ClearAllMsgCM();
  for (int i = 1; i <= 3; ++i) AddMsgLineCM(QStringLiteral("line %1").arg(i), false, false, true);
  QAction* find = f->PopupMenuList()->findChild<QAction*>(QStringLiteral("FindMsg"));
  QAction* next = f->PopupMenuList()->findChild<QAction*>(QStringLiteral("FindNextMsg"));
  ASSERT_TRUE(find && next);
  ui::CloseFindReplaceDialog();
  find->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(findOpen());
  ui::CloseFindReplaceDialog();
  ui::TFindReplaceLast& last = ui::FindReplaceLast();
  last.TextToFind = QStringLiteral("line 2"), last.OnlyAscii = last.CaseSensitive = last.InSelection = false;
  f->Tree()->setCurrentItem(f->Tree()->topLevelItem(0));
  next->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(findOpen());
  ASSERT_TRUE(f->Tree()->currentItem());
  EXPECT_EQ(f->Tree()->currentItem()->text(0), QStringLiteral("line 2"));
  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  f->close();
  EXPECT_FALSE(findOpen());
  last.TextToFind.clear();
  delete f;
}

// The CP and the multiple-cadastre message windows take the options font of
// the program's font settings, their top bar with them; the tree a point
// under it (in "Verdana" for the program's default family where installed),
// its lines the tree font's size plus 10 at the default resolution.
TEST(FormCheckTabCM, BothMessageWindowsTakeTheOptionsFont) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  struct {
    const char* family;
    int size;
    const char* treeFamily;
  } const cases[] = {{"DejaVu Serif", 15, "DejaVu Serif"},
                     {"MS Reference Sans Serif", 11,
                      QFontDatabase::hasFamily("Verdana") ? "Verdana" : "MS Reference Sans Serif"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    fonts.winFontName = QString::fromLatin1(c.family);
    fonts.optFontSize = c.size;
    TFormCheckTabCP cp;
    TFormCheckTabCM cm;
    struct {
      QWidget* window;
      QTreeWidget* tree;
      std::function<int()> itemHeight;
    } const windows[] = {{&cp, cp.Tree(), [&cp] { cp.SetSizesToScreenDpi(96); return cp.ItemHeight(); }},
                         {&cm, cm.Tree(), [&cm] { cm.SetSizesToScreenDpi(96); return cm.ItemHeight(); }}};
    for (const auto& w : windows) {
      SCOPED_TRACE(w.window->objectName().toStdString());
      EXPECT_EQ(w.window->font().family(), QString::fromLatin1(c.family));
      EXPECT_EQ(w.window->font().pointSize(), c.size);
      const QLabel* label = w.window->findChild<QLabel*>();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->font().pointSize(), c.size) << "the top bar follows the window's font";
      EXPECT_EQ(w.tree->font().family(), QString::fromLatin1(c.treeFamily));
      EXPECT_EQ(w.tree->font().pointSize(), c.size - 1);
      EXPECT_EQ(w.itemHeight(), c.size - 1 + 10);
    }
  }
  fonts = kept;
}

}  // namespace
}  // namespace plovit::cadastre::gui
