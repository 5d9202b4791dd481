// The limits window offscreen: its table and buttons, the state of the
// buttons by row, the checks each action makes before it raises its event
// (no sector, no row, no kind, no points, no neighbours, a locality of
// another UAT), the texts it asks and the data it hands over, the removals
// with and without a text, the consistency check making its cell current,
// docking and floating, and the views; the tarla limit joined from the
// parcels found by tarla, the tarla cell's ticks, the coordinates of an
// outline, the zoom to a handle's entity; the neighbours dialog's row
// buttons, clipboard, changed-points warning and closing question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <QScreen>
#include <QToolButton>
#include <QPushButton>
#include <QToolTip>
#include <QSplitter>
#include <cmath>
#include <QTimer>

#include "ToolPictures.h"
#include "CellEditor.h"
#include "ControlTable.h"
#include "CodesVUD.h"
#include "FilterImob.h"
#include "Imobil.h"
#include "Imobile.h"
#include "FormLimUAT.h"
#include "GenUATTable.h"
#include "FormVecUAT.h"
#include "FormViewLim.h"
#include "VecLimUAT.h"
#include "WorkDocument.h"
#include "FrameViewPnt.h"
#include "Draw2D.h"
#include "Container2D.h"
#include "FormPlace.h"
#include "MyIniFis.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "SirutaVUD.h"
#include "ProcessFlag.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

struct TRecSink : TMsgSink {
  QStringList errors, questions;
  std::deque<int> answers;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    if (answers.empty()) return mrNo;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
    checked = false;
    return ShowConfirmMsg(t, false, false, false, false);
  }
};

std::unique_ptr<TParcela> Square(double s) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {s, 0.0}, {s, s}, {0.0, s}}) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

class FormLimUAT : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessRunning = false;
    SetMsgSink(&Sink);
    W = std::make_unique<TFormLimUAT>();
    W->SectorTableEmpty = [this] { return NoSectors; };
    W->FGetSirutaForLim = [](int& j, int32_t& s) { j = 0, s = 0; };
    W->AskText = [this](const QString& prompt, QString& value, int) {
      Prompts << prompt;
      Defaults << value;
      if (Answers.empty()) return false;
      value = Answers.front();
      Answers.pop_front();
      return true;
    };
    W->PickItem = [this](const QString&, const QStringList& items, int preselect) {
      Items = items;
      Preselected = preselect;
      return Pick;
    };
    W->FAddNotareToImobs = [this](const QString& n1, const QString& n2, const QString& loc, int kind,
                                  const TVecLimUAT& vec, const TParcela* lim, TLimNotationType t) {
      Raised << QStringLiteral("add %1|%2|%3|%4|%5|%6").arg(n1, n2, loc).arg(kind).arg(vec.GetCountVecLatUAT()).arg(int(t));
      LastLim = lim;
    };
    W->FClearImobsFilter = [this](const QString& text, TLimNotationType t) {
      Raised << QStringLiteral("clear %1|%2").arg(text).arg(int(t));
    };
    W->FCheckLimSelect = [this](TSelImobType m, const std::vector<const TParcela*>& l) {
      Raised << QStringLiteral("select %1|%2").arg(int(m)).arg(l.size());
    };
  }
  void TearDown() override {
    W.reset();
    SetMsgSink(nullptr);
  }
  void Row(int r, const QString& handle, const QString& desc, int kind, const QString& vec, bool outline = true) {
    TWorkRowStore& s = W->Store();
    while (s.RowCount() <= r) s.InsertRow(s.RowCount());
    s.SetCell(kLimColHandle, r, handle);
    s.SetCell(kLimColDesc, r, desc);
    s.SetCell(kLimColKind, r, kind >= 0 ? CodeText(ctLimitType, kind, 0) : QString());
    s.SetCell(kLimColVec, r, vec);
    if (outline) s.SetOutline(r, Square(100));
  }
  void SelectRow(int r) {
    W->Grid()->SetRow(r);
    W->Grid()->SelectRow(r);
  }
  TRecSink Sink;
  std::unique_ptr<TFormLimUAT> W;
  bool NoSectors = false;
  QStringList Prompts, Defaults, Raised, Items;
  std::deque<QString> Answers;
  int Pick = 0, Preselected = -2;
  const TParcela* LastLim = nullptr;
};

QString NeighboursCell() {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(1);
  v.SetVecNumeUAT(0, QStringLiteral("Dej"));
  v.SetCountVecLatUAT(1);
  v.SetVecLatUAT(0, {0, 2, 0});
  return WriteVecLimCellUAT(v);
}

TEST_F(FormLimUAT, TableAndButtons) {
  TXStringGrid* g = W->Grid();
  EXPECT_EQ(g->ColCount(), 6);
  EXPECT_EQ(g->Cells(2, 0), QStringLiteral("Descriere"));
  EXPECT_EQ(W->windowTitle(), QStringLiteral("Limite UAT"));
  for (const char* n : {"ToolButtonAddRowLim", "ToolButtonDelAllImobObs", "ToolButtonAddObs", "ToolButtonAddNotare",
                        "ToolButtonChkOutIntrav", "ToolButtonLimSelImob", "ToolButtonViewLim"})
    ASSERT_NE(W->Button(QLatin1String(n)), nullptr) << n;
  Row(1, "1A", "UAT", 3, "");
  Row(2, "2B", "sel", 0, "", false);
  W->SetEnableToolButtons(1);
  EXPECT_FALSE(W->Button("ToolButtonAddObs")->isEnabled()) << "a selection limit";
  W->SetEnableToolButtons(2);
  EXPECT_FALSE(W->Button("ToolButtonAddNotare")->isEnabled()) << "no outline";
  EXPECT_TRUE(W->Button("ToolButtonLimSelImob")->isEnabled()) << "another row has an outline";
}

// The shown table: a handle typed without its outline is drawn in silver,
// one with its outline in the table's text colour; the mouse over a cell
// gives its hint: the handle without coordinates, a description too wide
// for its column in full, the area with two more decimals and its unit, a
// kind that fits nothing.
TEST_F(FormLimUAT, AHandleWithoutOutlineIsGreyAndTheCellsGiveTheirHints) {
  const QString longDesc = QStringLiteral("Limita intravilanului satului de la marginea de nord a comunei");
  Row(1, "1A", longDesc, 1, "", true);
  Row(2, "2B", "sel", 3, "", false);
  W->Store().SetCell(kLimColArea, 1, QStringLiteral("12345.5"));
  W->resize(900, 320);
  W->show();
  for (int i = 0; i < 200 && !(W->windowHandle() && W->windowHandle()->isExposed()); ++i)
    QApplication::processEvents();
  TXStringGrid* g = W->Grid();
  SelectRow(1);
  g->SetCol(2);
  g->viewport()->repaint();
  const QImage shot = g->viewport()->grab().toImage();
  // The darkest pixel of the handle's text in each row.
  const auto darkest = [&](int row) {
    const QRect r = g->CellRect(kLimColHandle, row).adjusted(3, 3, -3, -3);
    int best = 255 * 3;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = shot.pixelColor(x * shot.width() / g->viewport()->width(), y * shot.height() / g->viewport()->height());
        best = std::min(best, c.red() + c.green() + c.blue());
      }
    return best;
  };
  EXPECT_LT(darkest(1), 3 * 120) << "a handle with its outline in the text colour";
  EXPECT_GE(darkest(2), 3 * 150) << "a handle without outline in silver";
  EXPECT_LT(darkest(2), 3 * 250) << "the handle is drawn";
  // The hint once it is what is expected (a tip going away fades out first).
  const auto hover = [&](int col, int row, const QString& expected) {
    const QPoint at = g->CellRect(col, row).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &move);
    const auto shown = [] { return QToolTip::isVisible() ? QToolTip::text() : QString(); };
    QElapsedTimer t;
    t.start();
    while (shown() != expected && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return shown();
  };
  const QString nothing;
  EXPECT_EQ(hover(kLimColHandle, 2, QStringLiteral("Entitatea nu are coordonate")), QStringLiteral("Entitatea nu are coordonate"));
  EXPECT_EQ(hover(kLimColHandle, 1, nothing), nothing) << "its outline is there";
  EXPECT_EQ(hover(kLimColDesc, 1, longDesc), longDesc);
  EXPECT_EQ(hover(kLimColDesc, 2, nothing), nothing) << "a description that shows whole";
  const QString area = UATAreaHint(QStringLiteral("12345.5"));
  EXPECT_TRUE(area.startsWith(QStringLiteral("12345.5")) && area.contains(QStringLiteral(" ("))) << area.toStdString();
  EXPECT_EQ(hover(kLimColArea, 1, area), area);
  EXPECT_EQ(hover(kLimColArea, 2, nothing), nothing) << "no area";
  g->SetColWidths(kLimColKind, 30);
  const QString kind = CodeText(ctLimitType, 3, 0);
  EXPECT_EQ(hover(kLimColKind, 2, kind), kind) << "a kind cut by its narrow column";
}

// The tool bar by the current row, a case for each rule of the window's
// enabling: the kind of the row's limit (0 the UAT, 1 intravilan, 2 tarla, 3
// a selection), whether it has an outline, and the other rows.
TEST_F(FormLimUAT, ToolBarEnablingByTheRowsKindAndOutline) {
  struct RowSpec {
    int kind;  // -1: no kind chosen
    bool outline;
  };
  struct Case {
    const char* what;
    RowSpec row;
    std::vector<RowSpec> others;
    bool obs, rapIntrav, chkOutIntrav, selImob, selTarla;
  } cases[] = {
      {"an intravilan limit with its outline", {1, true}, {}, true, true, true, true, false},
      {"an intravilan limit not taken yet", {1, false}, {}, false, false, true, false, false},
      {"a tarla with its outline", {2, true}, {}, true, false, false, true, true},
      {"a tarla not taken yet, another row outlined", {2, false}, {{0, true}}, false, false, false, true, true},
      {"a selection beside an outlined intravilan", {3, true}, {{1, true}}, false, false, true, true, false},
      {"a selection beside an intravilan not taken", {3, true}, {{1, false}}, false, false, false, true, false},
      {"the UAT's own limit", {0, true}, {}, true, false, false, true, false},
      {"no kind chosen beside an outlined intravilan", {-1, false}, {{1, true}}, false, false, false, true, false},
      {"an empty table", {-1, false}, {}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W->Store().SetRowCount(2);
    W->Grid()->ClearAllCells(false, false, true, false);
    const bool empty = c.row.kind < 0 && !c.row.outline && c.others.empty();
    if (!empty) Row(1, "1A", "lim", c.row.kind, "", c.row.outline);
    int r = 2;
    for (const RowSpec& o : c.others) {
      Row(r, QStringLiteral("%1B").arg(r), "alta", o.kind, "", o.outline);
      ++r;
    }
    W->SetEnableToolButtons(1);
    EXPECT_EQ(W->Button("ToolButtonAddObs")->isEnabled(), c.obs);
    EXPECT_EQ(W->Button("ToolButtonAddNotare")->isEnabled(), c.obs);
    EXPECT_EQ(W->Button("ToolButtonChkRapIntrav")->isEnabled(), c.rapIntrav);
    EXPECT_EQ(W->Button("ToolButtonChgAdrIntrav")->isEnabled(), c.rapIntrav);
    EXPECT_EQ(W->Button("ToolButtonChkOutIntrav")->isEnabled(), c.chkOutIntrav);
    EXPECT_EQ(W->Button("ToolButtonLimSelImob")->isEnabled(), c.selImob);
    EXPECT_EQ(W->Button("ToolButtonLimSelTarla")->isEnabled(), c.selTarla);
    // The row commands as the table allows them for the row.
    EXPECT_EQ(W->Button("ToolButtonAddRowLim")->isEnabled(), W->Grid()->GetPossibleToAddRow(1));
    EXPECT_EQ(W->Button("ToolButtonDelRowLim")->isEnabled(), W->Grid()->GetPossibleToDelRow(1));
    EXPECT_FALSE(W->Button("ToolButtonMoveUpLim")->isEnabled()) << "the first row goes no higher";
  }
}

// Every tool button of the window shows a picture.
TEST_F(FormLimUAT, EveryToolButtonShowsAPicture) {
  const QStringList bare = ui::ToolButtonsWithoutPicture(W.get());
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
}

// The window against its table, and the limits table's cell editors: the
// entity handle in hexadecimal of at most 20 characters kept as formatted,
// the area a real of the program's area decimals in its locked column.
TEST_F(FormLimUAT, WindowHoldsItsTableAndTheCellEditors) {
  EXPECT_TRUE(test::controls::HoldsItsTable(W.get(), QStringLiteral("cadastre/editors/uat/tests/data/lim_uat_controls.txt"),
                                            QStringLiteral("TFormLimUAT")));
  TXStringGrid* g = W->Grid();
  const struct {
    int col;
    const char* name;
  } editors[] = {{1, "EditCellEditorIdEnt"}, {2, "EditCellEditorDescLim"}, {3, "EditCellEditorSupLim"},
                 {4, "ComboCellEditorTipLim"}, {5, "ButtonCellEditorVec"}};
  for (const auto& e : editors) {
    ASSERT_NE(g->Columns(e.col)->Editor(), nullptr) << e.name;
    EXPECT_EQ(g->Columns(e.col)->Editor()->Name, QLatin1String(e.name));
  }
  auto* id = static_cast<TEditCellEditor*>(g->Columns(1)->Editor());
  EXPECT_EQ(id->CellFormat().CellType, ctHexa);
  EXPECT_EQ(id->MaxLength(), 20);
  EXPECT_TRUE(g->Columns(1)->KeepFormatedText);
  EXPECT_EQ(id->CellFormat().IsValidFormat(QStringLiteral("1A2F")), 0) << "a handle";
  EXPECT_NE(id->CellFormat().IsValidFormat(QStringLiteral("1G")), 0) << "not hexadecimal";
  EXPECT_TRUE(g->Columns(3)->LockedForChanges());
  W->SetNrZecSup(2);
  EXPECT_EQ(W->AreaEditor()->CellFormat().CellType, ctReal);
  EXPECT_EQ(W->AreaEditor()->CellFormat().NrZecReal, 2);
}

TEST_F(FormLimUAT, AddNotationsChecksInOrderThenAsksAndRaises) {
  Row(1, "1A", "UAT", 0, "");
  NoSectors = true;
  SelectRow(1);
  W->AddNotationsForLimit(nltObs);
  EXPECT_EQ(Sink.errors.value(0), GetMsgVUD(730));
  NoSectors = false;
  W->Grid()->SetSelection({1, 1, 3, 1});  // not a whole row
  W->AddNotationsForLimit(nltObs);
  EXPECT_EQ(Sink.errors.value(1), GetMsgVUD(3003));
  // A row without its kind: the kind's cell, the pointer on the table while
  // the options' pointer setting is on.
  W->show();
  QApplication::processEvents();
  const bool moveBefore = GMutaMouse;
  GMutaMouse = true;
  W->Store().SetCell(kLimColKind, 1, QString());
  SelectRow(1);
  const QPoint away = W->mapToGlobal(QPoint(1, 1));
  QCursor::setPos(away);
  W->AddNotationsForLimit(nltObs);
  EXPECT_EQ(Sink.errors.takeLast(), GetMsgVUD(3006));
  EXPECT_EQ(W->Grid()->Col(), kLimColKind);
  EXPECT_EQ(QCursor::pos(), W->Grid()->mapToGlobal(QPoint(W->Grid()->width() / 2, W->Grid()->height() / 2)));
  GMutaMouse = moveBefore;
  W->Store().SetCell(kLimColKind, 1, CodeText(ctLimitType, 0, 0));
  SelectRow(1);
  W->AddNotationsForLimit(nltObs);
  EXPECT_EQ(Sink.errors.value(2), GetMsgVUD(3007)) << "no neighbours";
  EXPECT_EQ(W->Grid()->Col(), kLimColVec);
  EXPECT_TRUE(Raised.isEmpty());

  W->Store().SetCell(kLimColVec, 1, NeighboursCell());
  SelectRow(1);
  Answers = {QStringLiteral("unu ..."), QStringLiteral("doi ... ...")};
  W->AddNotationsForLimit(nltNotare);
  ASSERT_EQ(Prompts.size(), 2);
  EXPECT_TRUE(Defaults[0].startsWith(QString::fromUtf8("Imobil traversat de limita")));
  EXPECT_EQ(Raised, QStringList{QStringLiteral("add unu ...|doi ... ...||0|1|1")});
  EXPECT_EQ(LastLim, W->Store().Outline(1));

  // Cancelling the second text raises nothing; a tarla row takes no notations.
  Raised.clear();
  SelectRow(1);
  Answers = {QStringLiteral("unu")};
  W->AddNotationsForLimit(nltObs);
  EXPECT_TRUE(Raised.isEmpty());
  Row(2, "2", "tarla", 2, "7");
  SelectRow(2);
  W->AddNotationsForLimit(nltObs);
  EXPECT_TRUE(Raised.isEmpty());
  // A row with a kind and no points.
  Row(3, "3", "cor", 4, "", false);
  SelectRow(3);
  W->AddNotationsForLimit(nltObs);
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(3021, "3"));
  // A corridor: its description in both texts.
  W->Store().SetOutline(3, Square(10));
  SelectRow(3);
  Answers = {QStringLiteral("p"), QStringLiteral("w")};
  Prompts.clear(), Defaults.clear();
  W->AddNotationsForLimit(nltObs);
  EXPECT_TRUE(Defaults.value(1).contains(QString::fromUtf8("\u201Ecor\u201D")));
  EXPECT_EQ(Raised, QStringList{QStringLiteral("add p|w||4|0|0")});
}

TEST_F(FormLimUAT, RemovalsAskTheirQuestions) {
  Sink.answers = {mrYes};
  W->ToolButtonDelAllImobObsClick();
  EXPECT_TRUE(Sink.questions.value(0).startsWith(QString::fromUtf8("Ştergem observaţiie de la toate imobilele?")));
  // An empty text for the observations: the removal from all, with its own question.
  Answers = {QString()};
  Sink.answers = {mrYes};
  W->ToolButtonDelImobObsWithTextClick();
  EXPECT_EQ(Sink.questions.size(), 2);
  Answers = {QStringLiteral("drum")};
  Sink.answers = {mrNo};
  W->ToolButtonDelImobObsWithTextClick();
  EXPECT_TRUE(Sink.questions.last().contains(QString::fromUtf8("\u201Edrum\u201D")));
  // An empty text for the notations: nothing.
  Answers = {QString()};
  W->ToolButtonDelImobNotareWithTextClick();
  Answers = {QStringLiteral("coridor")};
  Sink.answers = {mrYes};
  W->ToolButtonDelImobNotareWithTextClick();
  EXPECT_EQ(Raised, (QStringList{QStringLiteral("clear |0"), QStringLiteral("clear |0"), QStringLiteral("clear coridor|1")}));
  // Busy: the buttons do nothing.
  ProcessRunning = true;
  Sink.answers = {mrYes};
  W->Button("ToolButtonDelAllImobObs")->click();
  ProcessRunning = false;
  EXPECT_EQ(Raised.size(), 3);
}

TEST_F(FormLimUAT, SelectionByLimitsAndConsistencyCheck) {
  Row(1, "1A", "a", 3, "");
  Row(2, "1A", "b", 3, "");
  W->Grid()->SetSelection({1, 1, 5, 2});
  Pick = 3;
  W->ToolButtonLimSelImobClick();
  EXPECT_EQ(Items.size(), 5);
  EXPECT_EQ(Raised, QStringList{QStringLiteral("select 3|2")});
  W->Grid()->SetSelection({2, 1, 3, 1});
  W->ToolButtonLimSelImobClick();
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(1541));

  // The refusal leaves the table focused, with the pointer on it while the
  // options' pointer setting is on.
  W->show();
  QApplication::processEvents();
  const bool moveBefore = GMutaMouse;
  for (const bool move : {true, false}) {
    GMutaMouse = move;
    const QPoint away = W->mapToGlobal(QPoint(1, 1));
    QCursor::setPos(away);
    EXPECT_FALSE(W->IsValidDrawDate());
    EXPECT_EQ(Sink.errors.last(), GetMsgVUD(1492, "1", "2"));
    EXPECT_EQ(W->Grid()->Col(), 1);
    EXPECT_EQ(W->Grid()->Row(), 2);
    EXPECT_EQ(QCursor::pos(), move ? W->Grid()->mapToGlobal(QPoint(W->Grid()->width() / 2, W->Grid()->height() / 2))
                                   : away)
        << (move ? "pointer setting on" : "pointer setting off");
  }
  GMutaMouse = moveBefore;
  W->Store().SetCell(kLimColHandle, 2, "0");
  EXPECT_TRUE(W->IsValidDrawDate());
}

TEST_F(FormLimUAT, DockedAndFloatingAndTheRowButtons) {
  QWidget host;
  host.resize(800, 500);
  QWidget* panel = new QWidget(&host);
  panel->resize(400, 300);
  ASSERT_TRUE(W->SetDocking(panel));
  EXPECT_TRUE(W->IsDocked());
  EXPECT_EQ(W->parentWidget(), panel);
  EXPECT_FALSE(W->findChild<QWidget*>("PanelTop")->isHidden());
  W->SetDockable(false);  // unticked: floated out, its size kept
  EXPECT_FALSE(W->IsDocked());
  EXPECT_TRUE(W->isWindow());
  EXPECT_TRUE(W->findChild<QWidget*>("PanelTop")->isHidden());
  EXPECT_FALSE(W->SetDocking(panel));

  Row(1, "1A", "a", 3, "");
  int mods = 0;
  W->FModificatEvent = [&](bool on) { mods += on; };
  W->Grid()->SetRow(1);
  W->RowCommand(0);
  EXPECT_EQ(W->Store().RowCount(), 3);
  EXPECT_EQ(W->Grid()->Row(), 2);
  W->Grid()->SetRow(1);
  W->RowCommand(3);
  EXPECT_EQ(W->Store().Cell(kLimColDesc, 2), QStringLiteral("a"));
  EXPECT_EQ(mods, 2);
  W->Store().UndoStack()->Undo();
  EXPECT_EQ(W->Store().Cell(kLimColDesc, 1), QStringLiteral("a")) << "one undo step per command";
  W->setParent(nullptr);  // the host goes first
}

// The limits of a UAT work: the window's undo and redo go through the work's
// document, which alone says whether the work is back at its saved state.
TEST_F(FormLimUAT, ClipboardAndUndoToTheUnchangedWork) {
  TWorkDocument doc(TWorkKind::UAT);
  W->ShowRows(&doc.Limits());
  W->WorkDoc = &doc;
  Row(1, "1A", "UAT", 3, "");
  doc.Rows().SetRowCount(2);
  doc.SetClean();
  // A step of the sector table first.
  doc.Rows().SetCellRecorded(2, 1, QStringLiteral("7"));
  W->Grid()->SetSelection({1, 1, 5, 1});
  W->CopyGridClick();
  W->Grid()->SetSelection({1, 2, 1, 2});
  W->Store().InsertRow(2);
  doc.Limits().UndoStack()->Clear();
  W->Grid()->SetRow(2);
  W->PasteGridClick();
  EXPECT_EQ(W->Store().Cell(kLimColDesc, 2), QStringLiteral("UAT"));
  ASSERT_NE(W->Store().Outline(2), nullptr) << "the outline travels with the private payload";
  EXPECT_EQ(W->Store().Cell(kLimColArea, 2), QStringLiteral("10000"));
  // Undone while the sector table still has its step: the work is modified.
  W->UndoClick();
  EXPECT_EQ(W->Store().Outline(2), nullptr);
  EXPECT_TRUE(doc.Modified());
  W->RedoClick();
  ASSERT_NE(W->Store().Outline(2), nullptr);
  bool allUndone = true;
  ASSERT_TRUE(doc.Undo(&allUndone));
  EXPECT_FALSE(allUndone) << "the limits' step is still there";
  W->UndoClick();
  EXPECT_EQ(W->Store().Outline(2), nullptr);
  EXPECT_FALSE(doc.Modified()) << "back at the saved state";
  W->ShowRows(nullptr);
}

// A description typed into its cell, a kind chosen from its list (as the
// cells' editors take them) and a row added with Down: each is one step of
// the limits' history, undone to the saved work and redone to the changed one.
TEST_F(FormLimUAT, ATypedDescriptionAndAChosenKindAreEachOneStepOfTheWork) {
  TWorkDocument doc(TWorkKind::UAT);
  W->ShowRows(&doc.Limits());
  W->WorkDoc = &doc;
  Row(1, "1A", "lim", tluUAT, "");
  doc.Rows().SetRowCount(2);
  doc.SetClean();
  W->show();
  QCoreApplication::processEvents();
  TXStringGrid* g = W->Grid();
  const auto undoRedo = [&](int col, const QString& before, const QString& after) {
    EXPECT_EQ(W->Store().Cell(col, 1), after);
    EXPECT_TRUE(doc.Modified());
    W->UndoClick();
    EXPECT_EQ(W->Store().Cell(col, 1), before);
    EXPECT_FALSE(doc.Modified()) << "undone to the saved work";
    W->RedoClick();
    EXPECT_EQ(W->Store().Cell(col, 1), after);
    EXPECT_TRUE(doc.Modified());
    W->UndoClick();
    EXPECT_FALSE(doc.Modified());
  };
  g->SetCol(kLimColDesc);
  g->SetRow(1);
  g->setFocus();
  g->SetEditorMode(true);
  QCoreApplication::processEvents();
  auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(ed, nullptr);
  ed->setText(QStringLiteral("nou"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(ed, &enter);
  QCoreApplication::processEvents();
  undoRedo(kLimColDesc, QStringLiteral("lim"), QStringLiteral("nou"));

  const QString kindBefore = W->Store().Cell(kLimColKind, 1);
  auto* kinds = static_cast<TComboCellEditor*>(g->Columns(kLimColKind)->Editor());
  ASSERT_NE(kinds, nullptr);
  g->setFocus();
  g->SetCol(kLimColKind);
  g->SetRow(1);
  g->SetEditorMode(true);
  TComboInplace* c = kinds->Inplace();
  ASSERT_NE(c, nullptr);
  const int pick = c->findText(CodeText(ctLimitType, tluIntravilan, 0));
  ASSERT_GE(pick, 0);
  c->setCurrentIndex(pick);
  emit c->activated(pick);
  g->ForceToStopCellEditing();
  QCoreApplication::processEvents();
  undoRedo(kLimColKind, kindBefore, CodeText(ctLimitType, tluIntravilan, 0));

  // Down on the last row: a new row, one step too.
  g->setFocus();
  g->SetCol(kLimColDesc);
  g->SetRow(1);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(g, &down);
  EXPECT_EQ(W->Store().RowCount(), 3);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_TRUE(doc.Modified());
  W->UndoClick();
  EXPECT_EQ(W->Store().RowCount(), 2);
  EXPECT_FALSE(doc.Modified());
  W->ShowRows(nullptr);
}

// Ctrl+C on a keyboard: the window's shortcut copies on the press, and the
// release still reaches the table; the clipboard keeps the table's own format
// (the release does not copy again as text), Ctrl+V's release pastes nothing.
TEST_F(FormLimUAT, TheReleaseOfTheCopyAndPasteKeysDoesNothingMore) {
  Row(1, "1A", "UAT", 3, "");
  W->Grid()->SetSelection({1, 1, 5, 1});
  W->CopyGridClick();
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::sendEvent(W->Grid(), &up);
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_NE(md, nullptr);
  EXPECT_TRUE(md->hasFormat(GetClipFormatOfType(cmtLim))) << md->formats().join(' ').toStdString();
  W->Store().InsertRow(2);
  W->Grid()->SetSelection({1, 2, 1, 2});
  const QByteArray before = W->Store().Cell(kLimColDesc, 2).toUtf8();
  QKeyEvent pasteUp(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(W->Grid(), &pasteUp);
  EXPECT_EQ(W->Store().Cell(kLimColDesc, 2).toUtf8(), before);
}

TEST_F(FormLimUAT, NeighboursDialogLoadsChecksAndGivesTheComma) {
  TParcela lim;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) lim.AddPoint(x, y);
  TFormVecUAT d(nullptr, "Cluj", &lim, NeighboursCell());
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Vecinătăţi UAT Cluj"));
  EXPECT_EQ(d.GridVec()->Cells(1, 1), QStringLiteral("Dej"));
  EXPECT_EQ(d.GridLat()->Cells(2, 1), lim.GetPoint(2).GetStrNoPt());
  EXPECT_EQ(d.GridLat()->Cells(3, 1), QStringLiteral("Dej"));
  EXPECT_TRUE(ReadVecLimCellUAT(d.GetStrVecUAT()).IsEqualWith(ReadVecLimCellUAT(NeighboursCell())));
  // A side without its neighbour: OK refuses on that cell.
  d.GridLat()->SetRowCount(3);
  d.GridLat()->SetCells(1, 2, lim.GetPoint(2).GetStrNoPt());
  d.GridLat()->SetCells(2, 2, lim.GetPoint(0).GetStrNoPt());
  d.ButtonOKClick();
  EXPECT_EQ(d.result(), 0);
  EXPECT_EQ(Sink.errors.last(), QString::fromUtf8("Nu a fost introdus vecinul alocat laturii de pe rândul 2!"));
  EXPECT_EQ(d.GridLat()->Col(), 3);
  EXPECT_EQ(d.GridLat()->Row(), 2);
  d.GridLat()->SetCells(3, 2, "Dej");
  d.ButtonOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The neighbours cell of a UAT limit opens the dialog and keeps its answer.
  Row(1, "1A", "UAT", 0, NeighboursCell());
  W->ShowVecDialog = [](QWidget*, const QString&, const TParcela* o, QString& csv) {
    EXPECT_NE(o, nullptr);
    csv = QStringLiteral("changed");
    return true;
  };
  int mods = 0;
  W->FModificatEvent = [&](bool on) { mods += on; };
  W->Grid()->SetRow(1);
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(W->Store().Cell(kLimColVec, 1), QStringLiteral("changed"));
  EXPECT_EQ(mods, 1);
  // A corridor takes nothing in that cell.
  Row(2, "2", "cor", 4, "");
  W->Grid()->SetRow(2);
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(3004));
  EXPECT_EQ(W->Grid()->Col(), kLimColKind);
}

// The locality cell of an intravilan limit offers the UAT's localities with
// the one the cell names already chosen; an empty cell chooses none.
TEST_F(FormLimUAT, LocalityCellPreselectsItsLocality) {
  QTemporaryDir tmp;
  QFile csv(tmp.filePath("Siruta.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "54975;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "54984;54975;23;Floreşti;12;;\n"
            "55008;54975;23;Luna de Sus;12;;\n"
            "55017;54975;23;Tăuţi;12;;\n");
  csv.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(tmp.filePath("Siruta.csv")));
  const int jud = ObjSiruta().GetIndexJudet(10);
  ASSERT_GE(jud, 0);
  ObjSiruta().LoadSelSirutaTerAdm(true, jud, false);
  W->FGetSirutaForLim = [jud](int& j, int32_t& s) { j = jud, s = 54975; };
  std::vector<bool> mods;
  W->FModificatEvent = [&](bool on) { mods.push_back(on); };
  Row(1, "1A", "Intravilan", tluIntravilan, QStringLiteral("Luna de Sus"));
  Row(2, "2A", "Intravilan 2", tluIntravilan, QString());
  W->Grid()->SetRow(1);
  Pick = -1;  // cancelled: nothing written
  W->ButtonCellEditorVecClick();
  ASSERT_EQ(Items, (QStringList{QStringLiteral("Floreşti"), QStringLiteral("Luna de Sus"), QStringLiteral("Tăuţi")}));
  EXPECT_EQ(Preselected, 1);
  EXPECT_EQ(W->Store().Cell(kLimColVec, 1), QStringLiteral("Luna de Sus"));
  EXPECT_TRUE(mods.empty());
  W->Grid()->SetRow(2);
  Pick = 2;
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(Preselected, -1);
  EXPECT_EQ(W->Store().Cell(kLimColVec, 2), QStringLiteral("Tăuţi"));
  EXPECT_EQ(mods, std::vector<bool>{true});
  ResetVocabRegisters();
}

TEST_F(FormLimUAT, SettingsRoundTrip) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath("Plovit.ini");
  W->Grid()->SetColWidths(2, 177);
  W->SetDockable(false);
  ASSERT_TRUE(W->WriteSettings(ini));
  TFormLimUAT other;
  other.ReadSettings(ini);
  EXPECT_EQ(other.Grid()->ColWidths(2), 177);
  EXPECT_FALSE(other.Dockable());
}

// The floating window's offset from the editor's table is kept when it
// hides, saved on close and, at the next start, puts the window back at the
// same place beside the table, wherever the editor stands now.
TEST_F(FormLimUAT, FloatingOffsetSavedAndRestoredBesideTheTable) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath("Plovit.ini");
  QWidget editor;
  auto* table = new QWidget(&editor);
  // All of it inside the screen: a place is kept as it is.
  table->setGeometry(10, 40, 500, 300);
  editor.setGeometry(20, 20, 560, 400);
  editor.show();
  TLimUATShowArgs a;
  a.Show = true;
  a.SectorTable = table;
  TFormLimUAT* w = nullptr;
  ShowFormLimUAT(w, &editor, a);
  std::unique_ptr<TFormLimUAT> own(w);
  ASSERT_FALSE(w->IsDocked());
  ASSERT_TRUE(w->isVisible());
  w->resize(300, 200);
  w->move(table->mapToGlobal(QPoint(0, 0)) + QPoint(40, 100));
  const QPoint offset = ui::GetFormOffsetFromControl(w, table);
  w->hide();
  EXPECT_EQ(w->FPosition, offset);
  // Shown again floating: where it was beside the table.
  const QPoint where = w->pos();
  ShowFormLimUAT(w, &editor, a);
  EXPECT_EQ(w->pos(), where);
  // Written while still on screen: its place now.
  w->move(w->pos() + QPoint(30, -20));
  const QPoint now = ui::GetFormOffsetFromControl(w, table);
  ASSERT_TRUE(w->WriteSettings(ini));
  {
    const TIniFis f(ini, true);
    EXPECT_EQ(f.ReadInteger(QStringLiteral("FormLimUAT setting"), QStringLiteral("PositionX"), -1), now.x());
    EXPECT_EQ(f.ReadInteger(QStringLiteral("FormLimUAT setting"), QStringLiteral("PositionY"), -1), now.y());
  }
  own.reset();
  // The next start: the editor elsewhere, the window read from the settings
  // and floated beside the table at the saved offset.
  editor.move(60, 50);
  TFormLimUAT* next = nullptr;
  TLimUATShowArgs b = a;
  b.Show = false;
  ShowFormLimUAT(next, &editor, b);
  std::unique_ptr<TFormLimUAT> own2(next);
  next->ReadSettings(ini);
  EXPECT_EQ(next->FPosition, now);
  ShowFormLimUAT(next, &editor, a);
  EXPECT_EQ(ui::GetFormOffsetFromControl(next, table), now);
  // Docked, it keeps the last floating offset.
  auto* panel = new QWidget(&editor);
  ASSERT_TRUE(next->SetDocking(panel));
  next->hide();
  EXPECT_EQ(next->FPosition, now);
}

// The kinds of entity in a drawing container, in order.
QList<TObjType> KindsOf(const TContainer2D& c) {
  QList<TObjType> out;
  for (int i = 0; i < c.CountObj(); ++i) out << c.GetObj(i).ObjType;
  return out;
}

TEST_F(FormLimUAT, LimitsViewDrawsEveryOutlinedRowInItsKindOnTheFrame) {
  IsSystematicMode = true;
  TVecLimUAT south;  // the side (0, 0) - (100, 0)
  south.SetCountVecNumeUAT(1);
  south.SetVecNumeUAT(0, QStringLiteral("Dej"));
  south.SetCountVecLatUAT(1);
  south.SetVecLatUAT(0, {0, 1, 0});
  Row(1, "1A", "UAT", 0, WriteVecLimCellUAT(south));
  Row(2, "2", "sat", 1, "Dej");
  Row(3, "3", "tarla fără număr", 2, "");
  Row(4, "4", "tarla", 2, "7, 8");
  Row(5, "5", "fără contur", 4, "", false);
  Row(6, "6", "coridor", 4, "");
  TFormViewLim v;
  v.LoadLimiteFromGrid(W->Store(), QStringLiteral("Dej"));
  // The row without an outline is left out; each kind in its colour (0x00BBGGRR).
  const TImobile& im = *v.Imobile();
  ASSERT_EQ(im.Count(), 5);
  EXPECT_EQ(im.FOperType, 14);
  EXPECT_TRUE(im.FDrawOnlyParc && im.FDrawTextRotated && im.FSameColorToText);
  const int32_t want[5] = {0x0000FF, 0xED9564, 0x007FFF, 0x007FFF, 0xEE82EE};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(im[i]->GetParcela(0)->FColor, want[i]) << i;
    EXPECT_EQ(im[i]->GetParcela(0)->FTextColor, want[i]) << "its text in its own colour";
  }
  // Labels: the description, a tarla's number when it has one, the UAT's twice as high.
  QStringList labels;
  for (int i = 0; i < im.Count(); ++i) labels << im[i]->FIdTeren;
  EXPECT_EQ(labels, (QStringList{"UAT", "sat", QString::fromUtf8("tarla fără număr"), "T: 7, 8", "coridor"}));
  EXPECT_EQ(im[0]->FHtxteti, 200);
  EXPECT_EQ(im[1]->FHtxteti, 100);
  EXPECT_EQ(im[4]->FIdxTab, 6) << "the property knows its row";
  const TParcela* uat = im[0]->GetParcela(0);
  EXPECT_NEAR(uat->FXcen, 50, 1e-9);
  EXPECT_NEAR(uat->FYcen, 50, 1e-9);
  EXPECT_EQ(uat->FOcen, 0);
  EXPECT_NE(uat, W->Store().Outline(1)) << "a copy: the table's outline is only read";
  // The UAT limit's one described side: its tick and its neighbour's name, in the temporary drawing.
  const TContainer2D& tmp = v.FrameViewPnt1->Draw2D1->TmpContainer2D();
  ASSERT_EQ(KindsOf(tmp), (QList<TObjType>{otLine, otText}));
  EXPECT_EQ(tmp.GetText(0).Txt, QStringLiteral("Dej"));
  EXPECT_NEAR(tmp.GetText(0).x, 50, 1e-9);
  EXPECT_LE(tmp.GetText(0).y, -800) << "outside the side";
  EXPECT_TRUE(tmp.GetText(0).Italic);
  EXPECT_EQ(tmp.GetText(0).TxtColor, 0xC0C0C0u);
  EXPECT_EQ(tmp.GetLine(0).LStyle, psDash);
  // The frame paints the outlines: the picture is no longer the bare background.
  v.resize(400, 300);
  v.show();
  QCoreApplication::processEvents();
  v.FrameViewPnt1->Repaint();
  const QImage pic = v.FrameViewPnt1->Draw2D1->Picture();
  bool red = false;
  for (int y = 0; y < pic.height() && !red; ++y)
    for (int x = 0; x < pic.width() && !red; ++x) red = pic.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_TRUE(red) << "the UAT limit in red";
  v.hide();

  // Shown modal over its owner with the background asked, the selection
  // buttons disabled, freed when it closes.
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  QPointer<TFormViewLim> shown = ShowFormViewLim(W.get(), W->Store(), QStringLiteral("Dej"), QColor(Qt::white), ini);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(shown->FrameViewPnt1->Draw2D1->Color(), 0x00FFFFFFu);
  EXPECT_EQ(shown->Imobile()->Count(), 5);
  for (QToolButton* b : {shown->FrameViewPnt1->EntSel, shown->FrameViewPnt1->EntZoom, shown->FrameViewPnt1->PntZoom})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(shown->FrameViewPnt1->ZoomIn->isEnabled());
  // Zoomed to the limits with a tenth around them.
  EXPECT_EQ(shown->FrameViewPnt1->Draw2D1->ProcZoomExtraMg(), 10);
  shown->ButtonExit->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
  TIniFis read(ini, true);
  EXPECT_TRUE(read.SectionExists(QStringLiteral("FormViewLim setting")));
  EXPECT_GT(read.ReadInteger(QStringLiteral("FormViewLim setting"), QStringLiteral("Right"), 0), 0);
}

// A square with a tooth hanging below its south side between x 4800 and
// 5400, down to y -3000.
std::unique_ptr<TParcela> ToothedSquare() {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4800.0, 0.0}, {5300.0, -3000.0}, {5400.0, 0.0}, {10000.0, 0.0},
                      {10000.0, 10000.0}, {0.0, 10000.0}})
    p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

TEST(ViewLimNeighbourMarks, TicksAndNamesOfTheDescribedSides) {
  const auto outline = ToothedSquare();
  struct Case {
    const char* what;
    TVecLatUAT side;
    bool tick, name;
  } cases[] = {
      {"a side whose to point is out of range: its tick, no name", {0, 99, 0}, true, false},
      {"a neighbour not listed: its tick, no name", {0, 4, 5}, true, false},
      {"a from point out of range: nothing", {99, 4, 0}, false, false},
      {"a whole side", {0, 4, 0}, true, true},
  };
  for (const Case& c : cases) {
    TVecLimUAT vec;
    vec.SetCountVecNumeUAT(1);
    vec.SetVecNumeUAT(0, QStringLiteral("Dejul Mare"));
    vec.SetCountVecLatUAT(1);
    vec.SetVecLatUAT(0, c.side);
    TContainer2D tmp;
    AddNeighbourMarksUAT(tmp, *outline, vec, QStringLiteral("Arial"));
    QList<TObjType> want;
    if (c.tick) want << otLine;
    if (c.name) want << otText;
    ASSERT_EQ(KindsOf(tmp), want) << c.what;
    if (!c.tick) continue;
    // From the corner (0, 0), 800 long, away from the outline (its bisector points inside).
    const LineRec l = tmp.GetLine(0);
    EXPECT_NEAR(l.x1, 0, 1e-9) << c.what;
    EXPECT_NEAR(l.x2, -800 / std::sqrt(2.0), 1e-6) << c.what;
    EXPECT_NEAR(l.y2, -800 / std::sqrt(2.0), 1e-6) << c.what;
    EXPECT_EQ(l.Cul, 0xC0C0C0u);
    if (!c.name) continue;
    // The side's middle (5000, 0) lies in the tooth: the boundary is met at
    // (5000, -1200), the name starts 800 further out and, crossing the
    // tooth there, moves down by 200 until it is clear of it: at -3200.
    const TextRec t = tmp.GetText(0);
    EXPECT_EQ(t.Txt, QStringLiteral("Dejul Mare"));
    EXPECT_NEAR(t.x, 5000, 1e-6);
    EXPECT_NEAR(t.y, -3200, 1e-6);
    EXPECT_EQ(t.Htxt, 200);
    EXPECT_NEAR(t.UtxtX, 0, 1e-9) << "upright along the side";
    EXPECT_EQ(t.Align, txMidCenter);
    EXPECT_TRUE(t.Italic);
  }
  // An empty neighbours record draws nothing.
  TContainer2D none;
  AddNeighbourMarksUAT(none, *outline, TVecLimUAT(), QStringLiteral("Arial"));
  EXPECT_EQ(none.CountObj(), 0);
}

TEST_F(FormLimUAT, ParcelViewShowsTheFoundPropertiesAndSavesOnlyAGivenOutline) {
  IsSystematicMode = true;
  TImobile found;
  auto* a = new TImobil;
  a->FIdTeren = QStringLiteral("101");
  a->Parcele.Add(Square(10).release());
  a->GetParcela(0)->SetIsTeren(true);
  found.Add(a);
  TTarlaJoinUAT join;
  join.Outline = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  {
    TFormViewParc p;
    p.LoadParc(found, join);
    EXPECT_TRUE(p.HasContur());
    EXPECT_TRUE(p.ButtonSaveLim->isEnabled());
    EXPECT_TRUE(p.ButtonSaveLim->isDefault());
    // The land identifier at the centroid, once: the frame writes none.
    const TContainer2D& tmp = p.FrameViewPnt1->Draw2D1->TmpContainer2D();
    ASSERT_EQ(KindsOf(tmp), QList<TObjType>{otText});
    EXPECT_EQ(tmp.GetText(0).Txt, QStringLiteral("101"));
    EXPECT_NEAR(tmp.GetText(0).x, 5, 1e-9);
    EXPECT_EQ(tmp.GetText(0).Htxt, 5);
    EXPECT_TRUE(p.Imobile()->GetImobil(0)->FIdTeren.isEmpty());
    EXPECT_EQ(p.Imobile()->GetImobil(0)->FHtxteti, 0);
    EXPECT_EQ(a->FIdTeren, QStringLiteral("101")) << "the caller's properties are left as they are";
    // The outline to save: closed, orange, solid, width 1.
    const TContainer2D& c = p.FrameViewPnt1->Draw2D1->Container2D();
    ASSERT_EQ(KindsOf(c), QList<TObjType>{otPoly});
    const TObjPoly* poly = c.GetPoly(0);
    EXPECT_EQ(poly->Count(), 5);
    EXPECT_EQ(poly->Color(), 0x007FFFu);
    EXPECT_EQ(poly->Width(), 1);
    // The selection buttons and their separator hidden.
    EXPECT_TRUE(p.FrameViewPnt1->EntSel->isHidden());
    EXPECT_FALSE(p.FrameViewPnt1->SeparatorVisible());
  }
  // Properties but no outline: shown, "Salvaţi limita" disabled, the exit
  // the default, false whatever closes it.
  bool enabled = true, exitDefault = false;
  QTimer::singleShot(0, [&] {
    auto* p = dynamic_cast<TFormViewParc*>(QApplication::activeModalWidget());
    if (!p) return;
    enabled = p->ButtonSaveLim->isEnabled();
    exitDefault = p->ButtonExit->isDefault();
    p->accept();
  });
  EXPECT_FALSE(ShowFormViewParc(W.get(), found, TTarlaJoinUAT{}, QColor(Qt::black), {}));
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(exitDefault);
  // With the outline, "Salvaţi limita" gives true.
  QTimer::singleShot(0, [] {
    if (auto* p = dynamic_cast<TFormViewParc*>(QApplication::activeModalWidget())) p->ButtonSaveLim->click();
  });
  EXPECT_TRUE(ShowFormViewParc(W.get(), found, join, QColor(Qt::black), {}));
}

// A property whose land parcel is the rectangle (x0, y0) - (x1, y1).
TImobil* LandOf(const char* id, double x0, double y0, double x1, double y1) {
  auto* im = new TImobil;
  im->FIdTeren = QLatin1String(id);
  auto* p = new TParcela;
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  im->Parcele.Add(p);
  return im;
}

TEST_F(FormLimUAT, TarlaLimitFromTheJoinedParcels) {
  Row(1, "", "T12", 2, "12", false);
  Row(2, "2B", "sel", 3, "");
  W->SetEnableToolButtons(1);
  ASSERT_NE(W->Button("ToolButtonLimSelTarla"), nullptr);
  EXPECT_TRUE(W->Button("ToolButtonLimSelTarla")->isEnabled());
  W->SetEnableToolButtons(2);
  EXPECT_FALSE(W->Button("ToolButtonLimSelTarla")->isEnabled()) << "only a tarla limit";
  std::vector<bool> mods;
  W->FModificatEvent = [&](bool on) { mods.push_back(on); };
  int asked = 0, searched = 0, viewed = 0;
  bool acceptView = true, askOk = true;
  std::vector<TImobil*> give;
  QStringList searchedTarlale;
  TTarlaJoinUAT shown;
  W->AskTarlaFilter = [&](TFilterImobTarla& f) {
    ++asked;
    f.LstNrTarla = {QStringLiteral("12")};
    return askOk;
  };
  W->FCheckFilterImob = [&](const TFilterImobTarla& f, TImobile& found) {
    ++searched;
    searchedTarlale = f.LstNrTarla;
    for (TImobil* im : give) found.Add(im);
    give.clear();
    return true;
  };
  W->ShowParcView = [&](const TImobile& found, const TTarlaJoinUAT& join) {
    ++viewed;
    shown = join;
    EXPECT_GT(found.Count(), 0);
    return acceptView;
  };

  NoSectors = true;
  SelectRow(1);
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(730));
  NoSectors = false;
  W->Grid()->SetSelection({1, 1, 3, 1});
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(1542)) << "not a whole row";
  SelectRow(2);
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(asked, 0) << "a selection limit is not a tarla";

  // Nothing found: 292, no view.
  SelectRow(1);
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(searchedTarlale, QStringList{QStringLiteral("12")});
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(292));
  EXPECT_EQ(viewed, 0);

  // Two adjacent parcels joined and accepted: handle "0", the outline, its
  // area, one undo step.
  give = {LandOf("101", 0, 0, 10, 20), LandOf("102", 10, 0, 30, 20)};
  const int errors = Sink.errors.size();
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(Sink.errors.size(), errors) << Sink.errors.last().toStdString();
  EXPECT_EQ(viewed, 1);
  EXPECT_TRUE(shown.Joined());
  EXPECT_EQ(W->Store().Cell(kLimColHandle, 1), QStringLiteral("0"));
  ASSERT_NE(W->Store().Outline(1), nullptr);
  EXPECT_NEAR(W->Store().Outline(1)->Area(), 600.0, 1e-9);
  EXPECT_EQ(W->Store().Cell(kLimColArea, 1), QStringLiteral("600"));
  EXPECT_EQ(mods, std::vector<bool>{true});
  W->UndoClick();
  EXPECT_EQ(W->Store().Outline(1), nullptr) << "one undo step";
  EXPECT_TRUE(W->Store().Cell(kLimColHandle, 1).isEmpty());
  W->RedoClick();
  ASSERT_NE(W->Store().Outline(1), nullptr);

  // A row with an outline asks 328 first; No stops before the criteria.
  SelectRow(1);
  Sink.answers = {mrNo};
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(Sink.questions.last(), GetQuestionVUD(328));
  EXPECT_EQ(asked, 2);

  // Parcels that do not touch: 3026, still offered; refused, the row keeps its outline.
  give = {LandOf("201", 0, 0, 10, 10), LandOf("202", 50, 50, 60, 60)};
  acceptView = false;
  Sink.answers = {mrYes};
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(3026));
  EXPECT_EQ(viewed, 2);
  EXPECT_FALSE(shown.Joined());
  EXPECT_NEAR(W->Store().Outline(1)->Area(), 600.0, 1e-9);

  // Cancelled criteria: no search.
  askOk = false;
  Sink.answers = {mrYes};
  W->ToolButtonLimSelTarlaClick();
  EXPECT_EQ(searched, 3);
}

TEST_F(FormLimUAT, TarlaCellTicksTheNamedTarlaleAndWritesThemInListOrder) {
  const QString oldSep = SepEnum;
  SepEnum = QStringLiteral(", ");
  Row(1, "", "T", 2, "40, 3", false);
  SelectRow(1);
  W->FGetTarlaleForLim = [] { return QStringList{"3", "12", "40"}; };
  std::vector<bool> offered;
  bool change = false;
  W->TickItems = [&](const QString&, const QStringList& items, std::vector<bool>& ticks) {
    EXPECT_EQ(items.size(), 3);
    offered = ticks;
    if (change) ticks = {false, true, false};
    return true;
  };
  std::vector<bool> mods;
  W->FModificatEvent = [&](bool on) { mods.push_back(on); };
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(offered, (std::vector<bool>{true, false, true})) << "both tarlale of the cell ticked";
  EXPECT_EQ(W->Store().Cell(kLimColVec, 1), QStringLiteral("3, 40")) << "accepted unchanged: the list's order";
  EXPECT_EQ(mods, std::vector<bool>{true}) << "reordered counts as changed";
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(mods, (std::vector<bool>{true, false}));
  change = true;
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(W->Store().Cell(kLimColVec, 1), QStringLiteral("12"));
  W->FGetTarlaleForLim = [] { return QStringList(); };
  W->ButtonCellEditorVecClick();
  EXPECT_EQ(Sink.errors.last(), GetMsgVUD(3027));
  SepEnum = oldSep;
}

TEST_F(FormLimUAT, HandleCellShowsTheCoordinatesAndZoomsToTheEntity) {
  Row(1, "1A", "Limita nord", 3, "");
  SelectRow(1);
  QString name;
  bool editableAsked = true;
  W->ShowCooDialog = [&](TParcela& copy, const QString& n, bool editable) {
    name = n;
    editableAsked = editable;
    TParcPoint pt = copy.GetPoint(2);  // the user moves a point
    pt.X = 30, pt.Y = 30;
    copy.SetPoint(2, pt);
    return true;
  };
  W->FWorkWithPts = false;
  W->EditCellEditorIdEntElipsisClick();
  EXPECT_EQ(name, QStringLiteral("Limita nord"));
  EXPECT_FALSE(editableAsked) << "read-only without WorkWithPts";
  EXPECT_NEAR(W->Store().Outline(1)->Area(), 10000.0, 1e-9) << "a viewer changes nothing";
  W->FWorkWithPts = true;
  W->EditCellEditorIdEntElipsisClick();
  EXPECT_TRUE(editableAsked);
  EXPECT_NEAR(W->Store().Outline(1)->Area(), 3000.0, 1e-9);
  EXPECT_EQ(W->Store().Cell(kLimColArea, 1), QStringLiteral("3000"));
  W->UndoClick();
  EXPECT_NEAR(W->Store().Outline(1)->Area(), 10000.0, 1e-9) << "the edit is one undo step";
  // A double click on the current handle cell opens the same dialog; on a
  // row without outline it takes nothing from the CAD.
  int shown = 0;
  W->ShowCooDialog = [&](TParcela&, const QString&, bool) {
    ++shown;
    return false;
  };
  const auto dblClick = [&](int col, int row) {
    W->Grid()->SetCol(col);
    W->Grid()->SetRow(row);
    const QPointF at = W->Grid()->CellRect(col, row).center();
    QMouseEvent ev(QEvent::MouseButtonDblClick, at, W->Grid()->viewport()->mapToGlobal(at), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W->Grid()->viewport(), &ev);
    QCoreApplication::processEvents();
  };
  W->resize(800, 400);
  dblClick(1, 1);
  EXPECT_EQ(shown, 1);
  W->Store().SetOutline(1, nullptr);
  const int errors = Sink.errors.size();
  dblClick(1, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Sink.errors.size(), errors) << "no CAD asked for (145 would say there is none)";
  W->Store().SetOutline(1, Square(100));

  // The zoom: only with the editor's toggle down, only column 1, the handle read as hexadecimal.
  std::vector<uint32_t> zooms;
  W->SendZoom = [&](uint32_t h) { zooms.push_back(h); };
  EXPECT_FALSE(W->ZoomToLimEnt(1, 1)) << "no toggle";
  QToolButton toggle;
  toggle.setCheckable(true);
  W->FToolButtonUseZoomSel = &toggle;
  EXPECT_FALSE(W->ZoomToLimEnt(1, 1)) << "toggle up";
  toggle.setChecked(true);
  EXPECT_FALSE(W->ZoomToLimEnt(2, 1)) << "not the handle column";
  EXPECT_TRUE(W->ZoomToLimEnt(1, 1));
  W->ZoomSel().WheelTurned();
  EXPECT_FALSE(W->ZoomToLimEnt(1, 1)) << "the wheel passed over the row";
  EXPECT_TRUE(W->ZoomToLimEnt(1, 1));
  W->Store().SetCell(kLimColHandle, 1, QStringLiteral("0"));
  EXPECT_FALSE(W->ZoomToLimEnt(1, 1)) << "a joined outline has no entity";
  EXPECT_EQ(zooms, (std::vector<uint32_t>{0x1A, 0x1A}));
  // Selecting the cell zooms.
  W->Store().SetCell(kLimColHandle, 1, QStringLiteral("2F"));
  W->Grid()->SetCol(2);
  W->Grid()->SetCol(1);
  EXPECT_EQ(zooms.back(), 0x2Fu);
  W->FToolButtonUseZoomSel = nullptr;
}

// Three neighbours and a side pointing at each, over a square.
QString ThreeNeighboursCell(int32_t checksum) {
  TVecLimUAT v;
  v.SetCountVecNumeUAT(3);
  v.SetVecNumeUAT(0, QStringLiteral("Dej"));
  v.SetVecNumeUAT(1, QStringLiteral("Gherla"));
  v.SetVecNumeUAT(2, QStringLiteral("Bonţida"));
  v.SetCountVecLatUAT(3);
  v.SetVecLatUAT(0, {0, 1, 0});
  v.SetVecLatUAT(1, {1, 2, 1});
  v.SetVecLatUAT(2, {2, 3, 2});
  v.FParcPointChkSum = checksum;
  return WriteVecLimCellUAT(v);
}

TEST_F(FormLimUAT, NeighboursDialogRowsFollowTheirNeighbour) {
  auto lim = Square(10);
  TFormVecUAT d(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
  const auto sideNames = [&] {
    QStringList n;
    for (int r = 1; r < d.GridLat()->RowCount(); ++r) n << d.GridLat()->Cells(3, r);
    return n;
  };
  ASSERT_EQ(sideNames(), (QStringList{"Dej", "Gherla", QString::fromUtf8("Bonţida")}));
  // Deleting the second neighbour: asked, its side loses it, the third's side keeps Bonţida.
  d.GridVec()->SetRow(2);
  Sink.answers = {mrNo};
  d.RowCommand(0, 1);
  EXPECT_EQ(Sink.questions.last(), GetQuestionVUD(302));
  EXPECT_EQ(d.GridVec()->RowCount(), 4) << "No keeps the row";
  Sink.answers = {mrYes};
  d.RowCommand(0, 1);
  EXPECT_EQ(d.GridVec()->RowCount(), 3);
  EXPECT_EQ(sideNames(), (QStringList{"Dej", "", QString::fromUtf8("Bonţida")}));
  EXPECT_EQ(d.Tables().Sides[2].Vec, 1) << "the third side now points at the second row";
  // Moving Bonţida up: the sides follow their row.
  d.GridVec()->SetRow(2);
  d.RowCommand(0, 2);
  EXPECT_EQ(d.GridVec()->Cells(1, 1), QString::fromUtf8("Bonţida"));
  EXPECT_EQ(d.Tables().Sides[2].Vec, 0);
  EXPECT_EQ(d.Tables().Sides[0].Vec, 1);
  EXPECT_FALSE(d.RowButton(0, 2)->isEnabled()) << "the first row goes no higher";
  // Adding a neighbour below the first: later sides shift with their row.
  d.GridVec()->SetRow(1);
  d.RowCommand(0, 0);
  EXPECT_EQ(d.GridVec()->RowCount(), 4);
  EXPECT_EQ(d.GridVec()->Row(), 2);
  EXPECT_EQ(d.Tables().Sides[0].Vec, 2) << "Dej moved to the third row";
  EXPECT_EQ(sideNames().value(0), QStringLiteral("Dej"));
  // The sides' own rows: an empty row deleted without a question, a move swaps.
  const int asked = Sink.questions.size();
  d.GridLat()->SetRow(1);
  d.RowCommand(1, 0);
  EXPECT_EQ(d.GridLat()->RowCount(), 5);
  d.RowCommand(1, 1);
  EXPECT_EQ(Sink.questions.size(), asked);
  EXPECT_EQ(d.GridLat()->RowCount(), 4);
  d.GridLat()->SetRow(3);
  d.RowCommand(1, 2);
  EXPECT_EQ(d.Tables().Sides[1].From, 2);
  EXPECT_EQ(d.GridLat()->Row(), 2);
}

TEST_F(FormLimUAT, NeighboursDialogClipboardChecksumAndCloseQuestion) {
  auto lim = Square(10);
  const int32_t sum = lim->GetParcPointChkSum();
  {
    TFormVecUAT same(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(sum));
    EXPECT_FALSE(same.PointsChanged());
    TFormVecUAT none(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
    EXPECT_FALSE(none.PointsChanged()) << "a description without checksum";
  }
  TFormVecUAT d(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(sum + 1));
  EXPECT_TRUE(d.PointsChanged());
  const int errors = Sink.errors.size();
  d.show();
  // Warned once the window is placed.
  QElapsedTimer placed;
  placed.start();
  while (Sink.errors.size() == errors && placed.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(Sink.errors.size(), errors + 1) << "warned at the first showing";
  EXPECT_TRUE(Sink.errors.last().startsWith(QString::fromUtf8("Atenţie: Punctele acestei limite au fost schimbate!")));
  EXPECT_FALSE(d.Modified());

  // Copy, cut (both tables emptied), paste back.
  const QString before = d.GetStrVecUAT();
  d.CopyRecord(false);
  d.CopyRecord(true);
  EXPECT_EQ(d.GridVec()->RowCount(), 2);
  EXPECT_TRUE(d.GridVec()->Cells(1, 1).isEmpty());
  EXPECT_TRUE(d.GridLat()->RowIsEmpty(1));
  EXPECT_TRUE(d.Modified());
  ASSERT_TRUE(d.PasteRecord());
  EXPECT_TRUE(ReadVecLimCellUAT(d.GetStrVecUAT()).IsEqualWith(ReadVecLimCellUAT(before)));
  EXPECT_FALSE(d.Modified());

  // Closing unchanged asks nothing.
  int asked = Sink.questions.size();
  // An edit, then closing: Cancel keeps it open, Yes with an incomplete side keeps it open on the cell.
  d.GridLat()->SetRowCount(5);
  d.GridLat()->SetCells(1, 4, lim->GetPoint(0).GetStrNoPt());
  ASSERT_TRUE(d.Modified());
  Sink.answers = {mrCancel};
  d.reject();
  EXPECT_EQ(Sink.questions.size(), asked + 1);
  EXPECT_EQ(Sink.questions.last(), GetQuestionVUD(3013));
  EXPECT_TRUE(d.isVisible());
  Sink.answers = {mrYes};
  d.reject();
  EXPECT_TRUE(d.isVisible()) << "the check failed";
  EXPECT_EQ(d.GridLat()->Row(), 4);
  EXPECT_EQ(d.GridLat()->Col(), 2);
  Sink.answers = {mrNo};
  d.reject();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);

  // An unchanged dialog closes without a question.
  TFormVecUAT e(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(sum));
  e.show();
  asked = Sink.questions.size();
  e.reject();
  EXPECT_EQ(Sink.questions.size(), asked);
  EXPECT_FALSE(e.isVisible());
}

// Two points of the outline with one label (the limit passes a named point
// twice) and two neighbours of one name: each side keeps the point and the
// neighbour it was given or the user picked, through loading, OK's record,
// a row move, the hover text and the list editor.
TEST_F(FormLimUAT, NeighboursDialogSidesKeepTheChosenOfTwoItemsWithOneLabel) {
  const bool keepPts = GWorkWithPts;
  GWorkWithPts = true;
  TParcela lim;
  const struct {
    const char* name;
    double x, y;
  } pts[] = {{"10", 0, 0}, {"11", 50, 0}, {"12", 50, 50}, {"10", 0, 50}};
  for (const auto& p : pts) {
    TParcPoint pt;
    pt.FNoPt = QLatin1String(p.name);
    pt.X = p.x, pt.Y = p.y;
    lim.AddPoint(pt);
  }
  TVecLimUAT v;
  v.SetCountVecNumeUAT(2);
  v.SetVecNumeUAT(0, QStringLiteral("Dej"));
  v.SetVecNumeUAT(1, QStringLiteral("Dej"));
  v.SetCountVecLatUAT(2);
  v.SetVecLatUAT(0, {3, 1, 1});
  v.SetVecLatUAT(1, {0, 3, 0});
  v.FParcPointChkSum = lim.GetParcPointChkSum();
  TFormVecUAT d(nullptr, "Cluj", &lim, WriteVecLimCellUAT(v));
  const auto side = [&](int i) {
    const TVecSideRow s = d.Tables().Sides.at(size_t(i));
    return std::tuple{s.From, s.To, s.Vec};
  };
  EXPECT_EQ(d.GridLat()->Cells(1, 1), QStringLiteral("10"));
  EXPECT_EQ(side(0), std::tuple(3, 1, 1));
  EXPECT_EQ(side(1), std::tuple(0, 3, 0));
  EXPECT_TRUE(ReadVecLimCellUAT(d.GetStrVecUAT()).IsEqualWith(v)) << d.GetStrVecUAT().toStdString();
  EXPECT_FALSE(d.Modified());
  EXPECT_EQ(d.SideCellHint(1, 1), QStringLiteral("(0.000, 50.000)")) << "the second point named 10";
  // A moved row carries its points; a renamed neighbour stays its sides' neighbour.
  d.GridLat()->SetRow(2);
  d.RowCommand(1, 2);
  EXPECT_EQ(side(0), std::tuple(0, 3, 0));
  EXPECT_EQ(side(1), std::tuple(3, 1, 1));
  d.GridVec()->SetCells(1, 2, QStringLiteral("Dej 2"));
  d.ButtonOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.GridLat()->Cells(3, 2), QStringLiteral("Dej 2"));
  EXPECT_EQ(side(1), std::tuple(3, 1, 1));
  // The list editor: leaving it without a choice keeps the point; picking the
  // other "10" keeps that one.
  d.setResult(0);
  d.show();
  QCoreApplication::processEvents();
  auto* ed = static_cast<TComboCellEditor*>(d.GridLat()->Columns(1)->Editor());
  ASSERT_NE(ed, nullptr);
  const auto edit = [&](int row, int pick) {
    d.GridLat()->setFocus();
    d.GridLat()->SetCol(1);
    d.GridLat()->SetRow(row);
    d.GridLat()->SetEditorMode(true);
    TComboInplace* c = ed->Inplace();
    ASSERT_NE(c, nullptr);
    if (pick >= 0) {
      c->setCurrentIndex(pick);
      emit c->activated(pick);
    }
    d.GridLat()->ForceToStopCellEditing();
  };
  edit(2, -1);
  EXPECT_EQ(side(1), std::tuple(3, 1, 1)) << "left without a choice";
  edit(1, 3);
  EXPECT_EQ(side(0), std::tuple(3, 3, 0)) << "the second 10 picked";
  edit(1, 0);
  EXPECT_EQ(side(0), std::tuple(0, 3, 0)) << "and the first again";
  d.hide();
  GWorkWithPts = keepPts;
}

// The two table panels keep their least height (130 at 96 dpi) at the
// form's resolution after a change of its screen's resolution too.
TEST_F(FormLimUAT, NeighboursPanelsKeepTheirLeastHeightAfterAResolutionChange) {
  auto lim = Square(10);
  TFormVecUAT d(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
  d.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(d.windowHandle());
  QScreen* screen = d.windowHandle()->screen();
  QWidget* lat = d.Splitter()->widget(1);
  ASSERT_TRUE(screen && lat);
  for (const int dpi : {144, 96}) {
    SCOPED_TRACE(dpi);
    ui::SetFormDpi(&d, dpi);
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    EXPECT_EQ(d.PanelVec()->minimumHeight(), dpi * 130 / 96);
    EXPECT_EQ(lat->minimumHeight(), dpi * 130 / 96);
  }
  d.hide();
}

// The dialog's settings: its placement, the neighbours' panel height and
// both tables' column widths written on close and read at the next opening,
// the sizes scaled from the resolution they were saved at; none saved gives
// the design size; the panels keep their least height.
TEST_F(FormLimUAT, NeighboursDialogKeepsItsPlacePanelAndColumns) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath("Plovit.ini");
  auto lim = Square(10);
  const QString s = QStringLiteral("FormVecUAT setting");
  {
    TFormVecUAT d(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
    d.ReadSettings(ini);
    EXPECT_EQ(d.size(), QSize(480, 460)) << "none saved: the design size";
    EXPECT_EQ(d.PanelVec()->minimumHeight(), 130);
    d.resize(600, 560);
    d.show();
    QCoreApplication::processEvents();
    d.Splitter()->setSizes({150, d.Splitter()->height() - 150});
    d.GridVec()->SetColWidths(1, 222);
    d.GridLat()->SetColWidths(3, 155);
    d.GridLat()->SetColWidths(1, 91);
    ASSERT_TRUE(d.WriteSettings(ini));
    TIniFis read(ini, true);
    for (const char* key : {"DPI", "Left", "Right", "Top", "Bottom", "WindowState", "PanelVecH", "GridVecUAT1",
                            "GridLatUAT1", "GridLatUAT3"})
      EXPECT_TRUE(read.ValueExists(s, QLatin1String(key))) << key;
    EXPECT_EQ(read.ReadInteger(s, "PanelVecH", 0), d.PanelVec()->height());
    d.hide();
  }
  const auto reopen = [&](TFormVecUAT& e) {
    e.ReadSettings(ini);
    e.show();
    QCoreApplication::processEvents();
  };
  {
    TIniFis at(ini, true);
    const int panel = at.ReadInteger(s, "PanelVecH", 0);
    TFormVecUAT e(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
    reopen(e);
    EXPECT_EQ(e.PanelVec()->height(), panel);
    EXPECT_EQ(e.GridVec()->ColWidths(1), 222);
    EXPECT_EQ(e.GridLat()->ColWidths(3), 155);
    EXPECT_EQ(e.GridLat()->ColWidths(1), 91);
    e.hide();
  }
  {
    // Saved at twice the resolution: the widths and the panel come back halved.
    TIniFis at(ini, false);
    const int panel = at.ReadInteger(s, "PanelVecH", 0);
    at.WriteInteger(s, "DPI", 192);
    at.WriteInteger(s, "GridVecUAT1", 400);
    at.WriteInteger(s, "PanelVecH", 2 * panel);
    ASSERT_TRUE(at.UpdateFile());
    TFormVecUAT e(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
    reopen(e);
    EXPECT_EQ(e.GridVec()->ColWidths(1), 200);
    EXPECT_EQ(e.GridLat()->ColWidths(3), 78);
    EXPECT_EQ(e.PanelVec()->height(), panel);
    e.hide();
  }
  {
    // Put back where it was, at its size.
    TIniFis at(ini, false);
    at.WriteInteger(s, "DPI", 96);
    for (auto [key, v] : {std::pair{"Left", 40}, {"Top", 30}, {"Right", 540}, {"Bottom", 510}})
      at.WriteInteger(s, QLatin1String(key), v);
    ASSERT_TRUE(at.UpdateFile());
    TFormVecUAT e(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
    e.ReadSettings(ini);
    EXPECT_EQ(e.geometry(), QRect(40, 30, 500, 480));
  }
}

// The dialog over an editor kept in front stays in front of it.
TEST_F(FormLimUAT, NeighboursDialogTakesTheMainFormsStayOnTop) {
  auto lim = Square(10);
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  for (bool onTop : {true, false}) {
    main.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    TFormVecUAT d(nullptr, "Cluj", lim.get(), ThreeNeighboursCell(0));
    d.show();
    EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop) << onTop;
    d.hide();
  }
  ui::SetMainForm(nullptr);
}

// The sides table's hover text: the coordinates of the point a from or to
// cell keeps, nothing over the neighbour, an empty or unknown cell.
TEST_F(FormLimUAT, NeighboursDialogSideCellsShowTheirPointsCoordinates) {
  TParcela lim;
  for (auto [x, y] : {std::pair{400123.4567, 580987.1}, {400223.0, 580987.1}, {400223.0, 581087.0004}, {400123.4567, 581087.0}})
    lim.AddPoint(x, y);
  TVecLimUAT v;
  v.SetCountVecNumeUAT(1);
  v.SetVecNumeUAT(0, QStringLiteral("Dej"));
  v.SetCountVecLatUAT(2);
  v.SetVecLatUAT(0, {0, 2, 0});
  v.SetVecLatUAT(1, {3, -1, 0});
  TFormVecUAT d(nullptr, "Cluj", &lim, WriteVecLimCellUAT(v));
  d.GridLat()->SetRowCount(4);
  d.GridLat()->SetCells(1, 3, QStringLiteral("99"));  // pasted text naming no point
  const QString keep = SepEnum;
  SepEnum = QStringLiteral(", ");
  const struct {
    int col, row;
    const char* hint;
  } cases[] = {{1, 1, "(400123.457, 580987.100)"}, {2, 1, "(400223.000, 581087.000)"}, {1, 2, "(400123.457, 581087.000)"},
               {2, 2, ""},  // no point chosen
               {3, 1, ""},  // the neighbour column
               {0, 1, ""},  {1, 0, ""}, {1, 3, ""}, {1, 4, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(d.SideCellHint(c.col, c.row), QString::fromUtf8(c.hint)) << c.col << "," << c.row;
  // The program's separator as the options set it.
  SepEnum = QStringLiteral("; ");
  EXPECT_EQ(d.SideCellHint(1, 1), QStringLiteral("(400123.457; 580987.100)"));
  SepEnum = QStringLiteral(", ");
  // The hint follows the mouse over the table: shown on a point cell, gone over the neighbour.
  d.resize(600, 500);
  d.show();
  QCoreApplication::processEvents();
  const auto move = [&](int col, int row) {
    const QPointF at = d.GridLat()->CellRect(col, row).center();
    QMouseEvent ev(QEvent::MouseMove, at, d.GridLat()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(d.GridLat()->viewport(), &ev);
    QCoreApplication::processEvents();
  };
  move(2, 1);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("(400223.000, 581087.000)"));
  move(3, 1);
  // The tip goes after its short fade.
  QElapsedTimer t;
  t.start();
  while (QToolTip::isVisible() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
  SepEnum = keep;
  d.hide();

}

// The entry point stores what the editor gives, docks into the panel asked
// and shows; the two "Fereastră ancorabilă" ticks follow each other; a drag
// keeps the check window's panel from taking a drop; the title strip and the
// button bar close the editor's work panel.
TEST_F(FormLimUAT, EntryPointMenusDockingAndTheTitleStrip) {
  QWidget editor;
  auto* panel = new QWidget(&editor);
  auto* chk = new QWidget(&editor);
  editor.resize(900, 600);
  panel->resize(400, 300);
  editor.show();
  int closes = 0;
  QStringList modified;
  TLimUATShowArgs a;
  a.CloseSplitView = [&] { ++closes; };
  a.Modificat = [&](bool on) { modified << (on ? "1" : "0"); };
  a.DockingPanelChk = chk;
  a.DockingPanel = panel;
  a.Show = true;
  a.WorkWithPts = true;
  a.CulBkgDraw = QColor(1, 2, 3);
  a.UATName = QStringLiteral("Dej");
  a.FisDwgName = QStringLiteral("/tmp/dej.dwg");
  TFormLimUAT* w = nullptr;
  ASSERT_EQ(ShowFormLimUAT(w, &editor, a), w);
  ASSERT_NE(w, nullptr);
  std::unique_ptr<TFormLimUAT> own(w);
  EXPECT_TRUE(w->IsDocked());
  EXPECT_EQ(w->parentWidget(), panel);
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(panel->minimumWidth(), w->minimumSizeHint().width());
  EXPECT_TRUE(w->FWorkWithPts);
  EXPECT_EQ(w->FCulBkgDraw, QColor(1, 2, 3));
  EXPECT_EQ(w->UATName, "Dej");
  EXPECT_EQ(w->FFisDwgName, "/tmp/dej.dwg");
  EXPECT_EQ(w->FDockingPanelChk.data(), chk);
  ASSERT_TRUE(w->FModificatEvent);
  w->FModificatEvent(true);
  EXPECT_EQ(modified, QStringList{"1"});
  // A second call finds the same window.
  TFormLimUAT* again = w;
  a.Show = false;
  EXPECT_EQ(ShowFormLimUAT(again, &editor, a), w);

  // The table menu's entries in their order, Shift+Del on the entity deletion.
  QStringList names;
  for (QAction* act : w->MenuGrid()->actions())
    if (!act->isSeparator()) names << act->objectName();
  EXPECT_EQ(names, (QStringList{"Undo1", "Redo1", "SelPolyFromCAD", "DelSelEntFromDwg", "AutoFitToWindow1", "CutGrid",
                                "CopyGrid", "PasteGrid", "DeleteGrid", "SelectallGrid", "Dockable2"}));
  auto* del = w->MenuGrid()->findChild<QAction*>("DelSelEntFromDwg");
  EXPECT_EQ(del->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  EXPECT_EQ(w->MenuWin()->actions().size(), 1);

  // Taking a polyline from the menu only where the row has an outline (the
  // handle cell's button serves the others).
  TWorkRowStore& st = w->Store();
  while (st.RowCount() <= 2) st.InsertRow(st.RowCount());
  st.SetCell(kLimColHandle, 1, "1A");
  st.SetCell(kLimColHandle, 2, "2B");
  st.SetOutline(1, Square(100));
  auto* sel = w->MenuGrid()->findChild<QAction*>("SelPolyFromCAD");
  w->Grid()->SetRow(2);
  w->SetEnableMenuGrid();
  EXPECT_FALSE(sel->isEnabled());
  w->Grid()->SetRow(1);
  w->SetEnableMenuGrid();
  EXPECT_TRUE(sel->isEnabled());
  EXPECT_TRUE(w->MenuGrid()->findChild<QAction*>("SelectallGrid")->isEnabled());
  // Fitting the columns fills the table's width.
  w->AutoFitToWindow1Click();
  int sum = 0;
  for (int c = 0; c < 6; ++c) sum += w->Grid()->ColWidths(c);
  EXPECT_NEAR(sum, w->Grid()->viewport()->width(), 6 + 6);

  // A drag of the docked window: the check window's panel takes no drop.
  w->FormStartDock();
  EXPECT_FALSE(chk->isEnabled());
  std::vector<bool> told;
  w->DockStateChanged = [&](bool docked) { told.push_back(docked); };
  w->FormEndDock();
  EXPECT_TRUE(chk->isEnabled());
  EXPECT_EQ(told, std::vector<bool>{true});

  // Unticked in the window menu: both ticks off, floated out with the panel's size.
  auto* tick1 = w->MenuWin()->findChild<QAction*>("Dockable1");
  auto* tick2 = w->MenuGrid()->findChild<QAction*>("Dockable2");
  const QSize panelSize = panel->size();
  tick1->trigger();
  EXPECT_FALSE(tick1->isChecked());
  EXPECT_FALSE(tick2->isChecked());
  EXPECT_FALSE(w->Dockable());
  EXPECT_FALSE(w->IsDocked());
  EXPECT_EQ(w->size(), panelSize);
  EXPECT_FALSE(w->SetDocking(panel)) << "an undockable window stays floating";
  w->FormEndDock();  // a drag that ended floating: the owner hides its panel
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  tick2->trigger();
  EXPECT_TRUE(tick1->isChecked());
  EXPECT_TRUE(w->Dockable());
  ASSERT_TRUE(w->SetDocking(panel));

  // The title strip and the button bar close the work panel; the strip's
  // close button hides the window too.
  closes = 0;
  auto* strip = w->findChild<QWidget*>("PanelTop");
  auto* bar = w->findChild<QWidget*>("PanelBtnGridLim");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(strip, &press);
  QCoreApplication::sendEvent(bar, &press);
  EXPECT_EQ(closes, 2);
  w->findChild<QToolButton*>("SpeedButtonClose")->click();
  EXPECT_EQ(closes, 3);
  EXPECT_FALSE(w->isVisible());
  w->setParent(nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::gui
