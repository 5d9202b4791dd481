// The sector table's sort by a column (tarla with parcel deciding, natural
// order of numbers, handles as hexadecimal numbers, ties kept in their
// order, one undo step) and the header's sort in the window offscreen with
// its question, its stored silencing and the direction mark.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "CellEditorDate.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FormDescImob.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FrmFindReplace.h"
#include "FrmIntUI.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "RegistrationList.h"
#include <QCheckBox>
#include <QTableWidget>

#include "FormReplaceStr.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinCells.h"
#include "SCWinBatches.h"
#include "SCWinRowMenu.h"
#include "FrmRidAVContest.h"
#include "GenCMClip.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SCGridCmds.h"
#include "SCSortRows.h"
#include "SCTestKit.h"
#include "SubParceleList.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::gui {
namespace {

QStringList Column(const TWorkRowStore& rows, int col) {
  QStringList out;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) out << rows.Cell(col, r);
  return out;
}

void Fill(TWorkRowStore& rows, int col, const QStringList& values) {
  for (int i = 0; i < values.size(); ++i) rows.SetCell(col, i + 1, values[i]);
}

class SCSortTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    rows.SetRowCount(7);
    Fill(rows, wcIdTeren, {"a", "b", "c", "d", "e", "f"});
  }
};

TEST_F(SCSortTest, EachKindOrdersAsItsColumnMeans) {
  const struct {
    int col;
    QStringList cells;
    bool ascending;
    QStringList ids;  // column 2 after the sort
  } cases[] = {
      // Handles are hexadecimal numbers.
      {wcHandle, {"FF", "1A", "200", "9", "1B", ""}, true, {"f", "d", "b", "e", "a", "c"}},
      // Areas as numbers, equal ones in their order.
      {wcSupMas, {"100", "9.5", "100", "20", "0", "1000"}, true, {"e", "b", "d", "a", "c", "f"}},
      {wcSupMas, {"100", "9.5", "100", "20", "0", "1000"}, false, {"f", "a", "c", "d", "b", "e"}},
      // Postal numbers: numbers in natural order, letters after them.
      {wcNrPostal, {"10", "2", "2A", "1", "10", "3"}, true, {"d", "b", "c", "f", "a", "e"}},
  };
  for (const auto& c : cases) {
    SetUp();
    Fill(rows, c.col, c.cells);
    SortRowsSC(rows, c.col, c.ascending);
    EXPECT_EQ(Column(rows, wcIdTeren), c.ids) << c.col << (c.ascending ? " asc" : " desc");
  }
}

TEST_F(SCSortTest, TarlaThenParcelAndBackAsOneUndoStep) {
  Fill(rows, wcTarla, {"10", "2", "2", "T1", "2", "10"});
  Fill(rows, wcParcela, {"5", "12", "3", "1", "3", "5/1"});
  const int steps = rows.UndoStack()->Count();
  ASSERT_TRUE(SortRowsSC(rows, wcTarla, true));
  // "T1" is tarla 1; the parcel decides between equal tarlas; an equal pair
  // keeps its order (c before e).
  EXPECT_EQ(Column(rows, wcTarla), (QStringList{"T1", "2", "2", "2", "10", "10"}));
  EXPECT_EQ(Column(rows, wcIdTeren), (QStringList{"d", "c", "e", "b", "a", "f"}));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  // Descending: the equal pair still c before e.
  ASSERT_TRUE(SortRowsSC(rows, wcTarla, false));
  EXPECT_EQ(Column(rows, wcIdTeren), (QStringList{"f", "a", "b", "c", "e", "d"}));
  rows.UndoStack()->Undo();
  // The parcel column with the tarla deciding.
  ASSERT_TRUE(SortRowsSC(rows, wcParcela, true));
  EXPECT_EQ(Column(rows, wcParcela).first(), QStringLiteral("1"));
  rows.UndoStack()->Undo();
  rows.UndoStack()->Undo();
  EXPECT_EQ(Column(rows, wcIdTeren), (QStringList{"a", "b", "c", "d", "e", "f"}));
  EXPECT_TRUE(rows.UndoStack()->IsClean());
  // An ordered table: nothing moves, no step.
  Fill(rows, wcTarla, {"1", "2", "3", "4", "5", "6"});
  const int before = rows.UndoStack()->Count();
  EXPECT_FALSE(SortRowsSC(rows, wcTarla, true));
  EXPECT_EQ(rows.UndoStack()->Count(), before);
}

class FormRidAVSortTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    ShowMsgSort = true;
    SCFixture::TearDown();
  }
};

TEST_F(FormRidAVSortTest, HeaderSortAsksOnceThenTogglesTheDirection) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(4);
  const QStringList tarla = {"7", "12", "3"};
  for (int i = 0; i < 3; ++i) {
    g->SetCells(wcIdTeren, i + 1, QString::number(i + 1));
    g->SetCells(wcTarla, i + 1, tarla[i]);
  }
  const auto ids = [&] {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r) out << g->Cells(wcIdTeren, r);
    return out;
  };
  ShowMsgSort = true;
  sink.answer = {mrNo, false};
  f->SortByColumnSC(wcTarla);
  EXPECT_EQ(ids(), (QStringList{"1", "2", "3"}));
  EXPECT_FALSE(f->SortMarkSC(wcTarla));
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(f->ColumnCaption(wcTarla))) << sink.cont[0].toStdString();

  // Yes with "do not ask again": sorted, the setting off and stored.
  sink.answer = {mrYes, true};
  f->SortByColumnSC(wcTarla);
  EXPECT_EQ(ids(), (QStringList{"3", "1", "2"}));
  EXPECT_TRUE(f->SortMarkSC(wcTarla));
  // The numbering column stays 1, 2, 3 while the rows move.
  for (int r = 1; r < g->RowCount(); ++r) EXPECT_EQ(g->Cells(0, r), QString::number(r)) << r;
  EXPECT_FALSE(ShowMsgSort);
  EXPECT_FALSE(IniReadValue(files.optFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), true).toBool());
  EXPECT_TRUE(f->Editor().Modified());

  // The next click sorts descending without a question; the hint says so.
  hints.clear();
  f->Editor().ShowHint = [this](const QString& h) { hints << h; };
  f->SortByColumnSC(wcTarla);
  EXPECT_EQ(sink.cont.size(), 2);
  EXPECT_EQ(ids(), (QStringList{"2", "1", "3"}));
  EXPECT_FALSE(f->SortMarkSC(wcTarla));
  ASSERT_FALSE(hints.isEmpty());
  EXPECT_TRUE(hints.last().contains(QString::fromUtf8("descrescător"))) << hints.last().toStdString();
}

QByteArray OutlineBytes(const TParcela* p) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  if (p) p->SaveToStream(&b);
  return b.data();
}

TEST_F(FormRidAVSortTest, CopyAndPasteCarryTheOutlinesAsOneUndoStep) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  auto outline = std::make_unique<TParcela>();
  outline->AddPoint(100, 200), outline->AddPoint(150, 200), outline->AddPoint(150, 260);
  const QByteArray outlineBytes = OutlineBytes(outline.get());
  f->Editor().Rows().SetOutline(1, std::move(outline));
  g->SetCells(wcHandle, 1, QStringLiteral("1A"));
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  g->SetSelection(TGridRect{wcHandle, 1, wcIdTeren, 1});
  f->CopyGridClick();

  // The payload as laid out: width, height (little-endian 32-bit), per cell a
  // flag byte and the outline's stream after a 1.
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(md && md->hasFormat(GetClipFormatOfType(cmtSC)));
  EXPECT_EQ(md->text(), QStringLiteral("1A\tL1"));
  QFile out(Path(QStringLiteral("clip.bin")));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(md->data(GetClipFormatOfType(cmtSC)));
  out.close();
  QFile ref(Path(QStringLiteral("outline.bin")));
  ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
  ref.write(outlineBytes);
  ref.close();
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import struct,sys\n"
                           "b=open(sys.argv[1],'rb').read(); o=open(sys.argv[2],'rb').read()\n"
                           "w,h=struct.unpack_from('<ii',b,0)\n"
                           "assert (w,h)==(2,1),(w,h)\n"
                           "assert b[8]==1 and b[9:9+len(o)]==o and b[9+len(o):]==bytes([0]),len(b)\n"
                           "print('ok')\n"),
            out.fileName(), ref.fileName()});
  ASSERT_TRUE(py.waitForFinished(60000));
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();

  // Pasted over row 2: the texts and an equal outline, one undo step.
  const int steps = f->Editor().Rows().UndoStack()->Count();
  g->SetSelection(TGridRect{wcHandle, 2, wcHandle, 2});
  g->SetCol(wcHandle), g->SetRow(2);
  f->PasteGridClick();
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("1A"));
  EXPECT_EQ(g->Cells(wcIdTeren, 2), QStringLiteral("L1"));
  ASSERT_NE(f->Editor().Rows().Outline(2), nullptr);
  // Equal to the copied outline as its stream reads back.
  QByteArray copied = outlineBytes;
  QBuffer in(&copied);
  in.open(QIODevice::ReadOnly);
  TParcela back;
  bool oom = false;
  ASSERT_TRUE(back.LoadFromStream(&in, oom, nullptr));
  EXPECT_EQ(OutlineBytes(f->Editor().Rows().Outline(2)), OutlineBytes(&back));
  EXPECT_NE(f->Editor().Rows().Outline(2), f->Editor().Rows().Outline(1));
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1);
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(g->Cells(wcIdTeren, 2), QString());
  EXPECT_EQ(f->Editor().Rows().Outline(2), nullptr);
}

TEST_F(FormRidAVSortTest, ForeignPayloadIsRefusedAndOnlyTheTextsPasted) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"claims more cells than it holds", QByteArray::fromHex("ffff0000ffff0000")},
      {"unknown mark", QByteArray::fromHex("010000000100000007")},
      {"outline cut short", QByteArray::fromHex("010000000100000001ffff")},
  };
  for (const auto& c : cases) {
    sink.errors.clear();
    auto* md = new QMimeData;
    md->setText(QStringLiteral("9F"));
    md->setData(GetClipFormatOfType(cmtSC), c.bytes);
    QApplication::clipboard()->setMimeData(md);
    g->SetSelection(TGridRect{wcHandle, 2, wcHandle, 2});
    g->SetCol(wcHandle), g->SetRow(2);
    f->PasteGridClick();
    EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("9F")) << c.name;
    EXPECT_EQ(f->Editor().Rows().Outline(2), nullptr) << c.name;
    EXPECT_EQ(sink.errors.size(), 1) << c.name;
  }
}

TEST_F(FormRidAVSortTest, PersonsWindowOnePerRowAndItsSaveRepointsTheRegistrations) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(2);
  const TPerson a = perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ion"),
                                         QString::fromLatin1(perstest::kCnpOk));
  const TPerson b = perstest::MakePerson(pkFizica, QStringLiteral("Ilie"), QStringLiteral("Ana"),
                                         QString::fromLatin1(perstest::kCnpOk2));
  const auto csv = [](std::initializer_list<TPerson> l) {
    TPersonList x;
    for (const auto& p : l) x.Add(p);
    return x.SaveToCsvString(u',');
  };
  TRegistrationList regs;
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.Position = 1;
  r.AddRefPers(1, b.GetIdChkSum());
  regs.Add(r);
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  g->SetCells(wcPersoane, 1, csv({a, b}));
  g->SetCells(wcInscrieri, 1, regs.SaveToCsvString(u','));
  f->Cells().OpenRowWindowSC(wcPersoane, 1);
  TFormLstPers* w = FindFormLstPers(g, 1);
  ASSERT_NE(w, nullptr);
  f->Cells().OpenRowWindowSC(wcPersoane, 1);
  EXPECT_EQ(FindFormLstPers(g, 1), w);  // brought forward, not a second one
  int windows = 0;
  for (QWidget* t : QApplication::topLevelWidgets()) windows += dynamic_cast<TFormLstPers*>(t) != nullptr;
  EXPECT_EQ(windows, 1);

  const int steps = f->Editor().Rows().UndoStack()->Count();
  ASSERT_TRUE(w->WriteBack(csv({a, b})));  // unchanged: nothing recorded
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps);
  ASSERT_TRUE(w->WriteBack(csv({b, a})));
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1);
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(g->Cells(wcInscrieri, 1), u','));
  EXPECT_EQ(back.GetRegistration(0).LstRefPersIndex, (std::vector<int32_t>{0}));
  EXPECT_TRUE(sink.questions.isEmpty());
  delete w;
}

// Column 10's window: nothing opens while the description columns are
// locked; unlocked, the row's address cells take their clean form (outside
// the history), one window per row, and a save writes the cell as one undo
// step only when the description changed.
TEST_F(FormRidAVSortTest, TheDescriptionWindowOfARowAndItsSave) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(2);
  const QString desc1 = sctest::ImobSubparcels(1), desc2 = sctest::ImobSubparcels(2);
  g->SetCells(wcIdTeren, 1, QStringLiteral("7"));
  g->SetCells(wcStrada, 1, QStringLiteral("strada mihai viteazu"));
  g->SetCells(wcNrPostal, 1, QStringLiteral("Nr. 25"));
  g->SetCells(wcTarla, 1, QStringLiteral("Tarlaua: 12"));
  g->SetCells(wcParcela, 1, QStringLiteral("PD 1/2"));
  g->SetCells(wcImobil, 1, desc1);
  TWorkUndoStack& st = *f->Editor().Rows().UndoStack();
  f->Rows().LockColDescAction()->setChecked(true);
  f->Cells().OpenRowWindowSC(wcImobil, 1);
  EXPECT_EQ(FindFormDescImobSC(g, 1), nullptr) << "locked columns open nothing";
  EXPECT_EQ(g->Cells(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
  f->Rows().LockColDescAction()->setChecked(false);
  const int before = st.Count();
  f->Cells().OpenRowWindowSC(wcImobil, 1);
  TFormDescImobSC* w = FindFormDescImobSC(g, 1);
  ASSERT_NE(w, nullptr);
  f->Cells().OpenRowWindowSC(wcImobil, 1);
  EXPECT_EQ(FindFormDescImobSC(g, 1), w);
  EXPECT_EQ(g->Cells(wcStrada, 1), QStringLiteral("Str. Mihai Viteazu"));
  EXPECT_EQ(g->Cells(wcNrPostal, 1), QStringLiteral("25"));
  EXPECT_EQ(g->Cells(wcTarla, 1), QStringLiteral("12"));
  EXPECT_EQ(g->Cells(wcParcela, 1), QStringLiteral("1/2"));
  EXPECT_EQ(st.Count(), before) << "the clean-up is no undo step";
  ASSERT_TRUE(w->WriteBack(desc1));
  EXPECT_EQ(st.Count(), before) << "an unchanged description records nothing";
  ASSERT_TRUE(w->WriteBack(desc2));
  EXPECT_EQ(st.Count(), before + 1);
  EXPECT_EQ(g->Cells(wcImobil, 1), desc2);
  EXPECT_TRUE(f->Editor().Modified());
  st.Undo();
  EXPECT_EQ(g->Cells(wcImobil, 1), desc1);
  delete w;
  f->Editor().SetClean();
}

TEST_F(FormRidAVSortTest, AnOpenRowWindowHoldsOffTheFileCommandsWith269) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(2);
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  const QString file = Path(QStringLiteral("held.SCxml"));
  int asked = 0;
  f->SaveDialog = [&](const QString&) { return ++asked, file; };
  f->Cells().OpenRowWindowSC(wcPersoane, 1);
  TFormLstPers* w = FindFormLstPers(g, 1);
  ASSERT_NE(w, nullptr);
  const auto refused = [&] {
    return std::count_if(sink.errors.begin(), sink.errors.end(), [](const QString& e) {
      return e == QLatin1String("269") || e.startsWith(QString::fromUtf8("Aveţi deschise ferestre de editare"));
    });
  };
  f->SaveClick();
  f->SaveAsClick();
  f->CloseFileClick();
  EXPECT_EQ(f->Batches().SaveMultiSCClick(), -1);
  EXPECT_EQ(refused(), 4);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(g->Cells(wcIdTeren, 1), QStringLiteral("L1")) << "the table was not closed";
  // The window gone, the command runs.
  w->hide();
  f->SaveClick();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(refused(), 4);
  delete w;
}

TEST_F(FormRidAVSortTest, FindWindowWithFindAllShowsEveryControlWhole) {
  auto f = Form();
  f->FindClick();
  QApplication::processEvents();
  ui::TFormFindReplace* d = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* x = qobject_cast<ui::TFormFindReplace*>(w); x && x->isVisible()) d = x;
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->UsedToFindAll());
  for (QWidget* c : d->findChildren<QWidget*>())
    if (c->isVisibleTo(d) && c->parentWidget() == d) {
      EXPECT_TRUE(d->rect().contains(c->geometry())) << c->objectName().toStdString();
    }
  d->close();
}

TEST_F(FormRidAVSortTest, UndoBackToTheSavedStateClearsTheModifiedStateOnlyThere) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(4);
  for (int r = 1; r <= 3; ++r) g->SetCells(wcTarla, r, QString::number(10 - r));
  f->Editor().SetClean();
  ShowMsgSort = false;
  f->Editor().ShowHint = [this](const QString& h) { hints << h; };
  f->SortByColumnSC(wcTarla);
  EXPECT_TRUE(f->Editor().Modified());
  hints.clear();
  f->UndoClick();
  EXPECT_FALSE(f->Editor().Modified());
  EXPECT_EQ(hints, QStringList{QString::fromUtf8("Toate modificările au fost anulate")});
  // Redo: modified again; undo once more: nothing left, nothing said.
  f->RedoClick();
  EXPECT_TRUE(f->Editor().Modified());
  f->UndoClick();
  hints.clear();
  f->UndoClick();
  EXPECT_TRUE(hints.isEmpty());

  // A change made outside the history (as the contest copy is): undoing the
  // recorded steps after it never reaches a saved state.
  f->Editor().MarkModified();
  f->SortByColumnSC(wcTarla);
  f->UndoClick();
  EXPECT_TRUE(f->Editor().Modified());
}

TEST_F(FormRidAVSortTest, UndoAndRedoOfAPasteRestoreTheOutline) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  auto outline = std::make_unique<TParcela>();
  outline->AddPoint(1, 2), outline->AddPoint(5, 2), outline->AddPoint(5, 9);
  f->Editor().Rows().SetOutline(1, std::move(outline));
  g->SetCells(wcHandle, 1, QStringLiteral("2F"));
  g->SetSelection(TGridRect{wcHandle, 1, wcHandle, 1});
  f->CopyGridClick();
  g->SetCol(wcHandle), g->SetRow(2);
  f->PasteGridClick();
  const QByteArray pasted = OutlineBytes(f->Editor().Rows().Outline(2));
  ASSERT_FALSE(pasted.isEmpty());
  f->UndoClick();
  EXPECT_EQ(f->Editor().Rows().Outline(2), nullptr);
  EXPECT_EQ(g->Cells(wcHandle, 2), QString());
  f->RedoClick();
  EXPECT_EQ(OutlineBytes(f->Editor().Rows().Outline(2)), pasted);
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("2F"));
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST_F(FormRidAVSortTest, RecordCellButtonsOpenTheRowWindowsOnceAndPassTheTableKeys) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  g->SetCells(wcIdTeren, 1, "1");
  g->SetCells(wcIdTeren, 2, "2");
  g->SetCells(kSCColMsgAccept, 2, "501");
  const struct {
    int col;
    const char* name;
  } buttons[] = {{wcImobil, "ButtonCellEditorDescImob"},   {wcPersoane, "ButtonCellEditorTitlPers"},
                 {wcActe, "ButtonCellEditorActe"},         {wcInscrieri, "ButtonCellEditorInscrieri"},
                 {wcContestatii, "ButtonCellEditorContest"}, {kSCColMsgAccept, "ButtonCellEditorMsgAccept"}};
  for (const auto& b : buttons) {
    auto* e = dynamic_cast<TButtonCellEditor*>(g->Columns(b.col)->Editor());
    ASSERT_NE(e, nullptr) << b.col;
    EXPECT_EQ(e->Name, QString::fromLatin1(b.name));
    EXPECT_EQ(e->Caption, QStringLiteral("···"));
    EXPECT_EQ(e->ButtonHint, QStringLiteral("Editaţi ..."));
  }
  // The button of the current cell, shown at the cell's right end.
  const auto buttonOf = [&](int col, int row) -> QPushButton* {
    g->setFocus();
    g->SetCol(col);
    g->SetRow(row);
    g->SetEditorMode(true);
    QApplication::processEvents();
    auto* e = dynamic_cast<TButtonCellEditor*>(g->Columns(col)->Editor());
    QPushButton* p = e ? e->Inplace() : nullptr;
    if (!p || !p->isVisible()) return nullptr;
    const QRect cell = g->CellRect(col, row);
    EXPECT_EQ(p->geometry().right(), cell.right()) << col;
    EXPECT_LT(p->width(), cell.width() / 2) << col;
    return p;
  };
  int dialogs = 0;
  f->Cells().MsgAcceptDialog = [&](TStringList&, bool& changed) {
    ++dialogs;
    changed = false;
    return false;
  };
  // Two clicks before the first is served (the button's double click):
  // one dialog.
  QPushButton* msg = buttonOf(kSCColMsgAccept, 2);
  ASSERT_NE(msg, nullptr);
  msg->click();
  msg->click();
  QApplication::processEvents();
  EXPECT_EQ(dialogs, 1);

  // The table's keys act from the focused button: Ctrl+C copies the row's
  // cell in the table's own format.
  QApplication::clipboard()->clear();
  QPushButton* desc = buttonOf(wcActe, 2);
  ASSERT_NE(desc, nullptr);
  desc->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
  QApplication::sendEvent(desc, &press);
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_NE(md, nullptr);
  EXPECT_TRUE(md->hasFormat(GetClipFormatOfType(cmtSC)));
  EXPECT_EQ(FindFormLstActe(g, 2), nullptr) << "a key opens no window";

  QPushButton* pers = buttonOf(wcPersoane, 1);
  ASSERT_NE(pers, nullptr);
  pers->click();
  QApplication::processEvents();
  TFormLstPers* w = FindFormLstPers(g, 1);
  ASSERT_NE(w, nullptr) << "the persons window of row 1";
  EXPECT_EQ(FindFormLstPers(g, 2), nullptr);
  f->Cells().ButtonCellEditorTitlPersClick();
  QApplication::processEvents();
  int persWindows = 0;
  for (QWidget* t : QApplication::topLevelWidgets()) persWindows += dynamic_cast<TFormLstPers*>(t) != nullptr;
  EXPECT_EQ(persWindows, 1) << "brought forward, not a second one";

  f->activateWindow();
  f->Grid()->setFocus();
  QApplication::processEvents();
  QPushButton* cont = buttonOf(wcContestatii, 2);
  ASSERT_NE(cont, nullptr);
  cont->click();
  QApplication::processEvents();
  TFormLstContest* c = FindFormLstContest(g, 2);
  EXPECT_NE(c, nullptr);

  w->SetModified(false);
  delete w;
  if (c) {
    c->SetModified(false);
    delete c;
  }
}

TEST_F(FormRidAVSortTest, AcceptedMessagesEditedInTheListDialogAsOneUndoStep) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  g->SetCells(wcIdTeren, 1, "1");
  g->SetCells(wcIdTeren, 2, "2");
  g->SetCells(kSCColMsgAccept, 2, "501-502,540");
  f->Editor().SetClean();
  TWorkRowStore& rows = f->Editor().Rows();
  const int steps = rows.UndoStack()->Count();
  QStringList shown;
  // Cancelled, and saved without a change: nothing happens.
  for (bool save : {false, true}) {
    f->Cells().MsgAcceptDialog = [&, save](TStringList& items, bool& changed) {
      for (int i = 0; i < items.Count(); ++i) shown << items.Strings(i);
      changed = false;
      return save;
    };
    EXPECT_FALSE(f->Cells().MsgAcceptClickSC(2));
  }
  const QString dots = QStringLiteral("...");
  ASSERT_EQ(shown.size(), 6);
  EXPECT_EQ(shown[1], GetWarningVUD(502, dots, dots, dots));
  EXPECT_EQ(g->Cells(kSCColMsgAccept, 2), "501-502,540");
  EXPECT_FALSE(f->Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Count(), steps);

  // The dialog opened by a double click on the cell: 501 removed.
  f->Cells().MsgAcceptDialog = [](TStringList& items, bool& changed) {
    items.Delete(0);
    changed = true;
    return true;
  };
  g->SetRow(2);
  g->SetCol(kSCColMsgAccept);
  QApplication::processEvents();
  const QPoint at = g->CellRect(kSCColMsgAccept, 2).center();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &dbl);
  EXPECT_EQ(g->Cells(kSCColMsgAccept, 2), "502,540");
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), kSCColMsgAccept);
  // The cell's hint is built again from the new list.
  EXPECT_TRUE(SCCellHint(rows, kSCColMsgAccept, 2, 2, [](const QString&) { return false; }).contains(GetWarningVUD(540, dots, dots, dots)));
  EXPECT_FALSE(SCCellHint(rows, kSCColMsgAccept, 2, 2, [](const QString&) { return false; }).contains(GetWarningVUD(501, dots, dots, dots)));
  f->UndoClick();
  EXPECT_EQ(g->Cells(kSCColMsgAccept, 2), "501-502,540");
  // A row that is not a data row opens nothing.
  EXPECT_FALSE(f->Cells().MsgAcceptClickSC(0));
  EXPECT_FALSE(f->Cells().MsgAcceptClickSC(3));
}

// The table's keys as the user presses them: one press and one release
// each, sent to the table.
void SCEditKey(QWidget* w, int key, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

class FormRidAVEditKeysTest : public FormRidAVSortTest {
 protected:
  // Four described rows, the first and third with an outline.
  void Fill(TFormRidAV& f) {
    TWorkRowStore& rows = f.Editor().Rows();
    TMemRowStore fresh(kSectorColCount, 5);
    for (int r = 1; r <= 4; ++r) {
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcSupActe, r, QString::number(1000 + r));
      fresh.SetCell(wcStrada, r, QStringLiteral("Str. Morii"));
      fresh.SetCell(wcTarla, r, QStringLiteral("%1").arg(r));
      fresh.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
      if (r % 2) {
        fresh.SetCell(wcHandle, r, QStringLiteral("A%1").arg(r));
        auto o = std::make_unique<TParcela>();
        o->AddPoint(100 + r, 200), o->AddPoint(150 + r, 200), o->AddPoint(150 + r, 260);
        fresh.SetOutline(r, std::move(o));
      }
    }
    rows.TakeRows(fresh);
    f.Editor().UpdateDescAllRows();
    f.Editor().CalcSupTotal();  // column 3 of the outlined rows is their area
    f.Editor().StartHistory(TWorkHistoryStart::Clean);
  }
  // Street, legal area and tarla as column 10 holds them, against the cells.
  static bool DescInStep(TFormRidAV& f) {
    const TWorkRowStore& rows = f.Editor().Rows();
    for (int r = 1; r < rows.RowCount(); ++r) {
      if (rows.Cell(wcImobil, r).isEmpty()) continue;
      TImobil p;
      if (!p.LoadFromCsvString(rows.Cell(wcImobil, r), u',')) return false;
      QString tp, tarla, parc;
      p.GetParcelaTeren()->SubParceleList.GetAllTitluTarlaParc(tp, tarla, parc);
      const QString legal = p.FHasSlegTeren ? RealToStrGen(p.FSlegTeren) : QString();
      if (p.FAddress.GetTextStrada() != rows.Cell(wcStrada, r) || legal != rows.Cell(wcSupActe, r) ||
          tarla != rows.Cell(wcTarla, r)) {
        ADD_FAILURE() << "row " << r << ": " << p.FAddress.GetTextStrada().toStdString() << "|" << legal.toStdString()
                      << "|" << tarla.toStdString();
        return false;
      }
    }
    return true;
  }
  static QStringList Table(const TWorkRowStore& rows) {
    QStringList s;
    for (int r = 1; r < rows.RowCount(); ++r)
      for (int c = 1; c < rows.ColCount(); ++c) s << rows.Cell(c, r);
    return s;
  }
};

TEST_F(FormRidAVEditKeysTest, CtrlVCtrlCAndCtrlXActOnceKeepingTheOutlinesOnTheClipboard) {
  auto f = Form();
  Fill(*f);
  TXStringGrid* g = f->Grid();
  TWorkRowStore& rows = f->Editor().Rows();
  const QStringList before = Table(rows);
  // Paste of a multiple-cadastre block over columns 15 and 16: its notes go
  // to 16 and its accepted messages to 17, and the key's release does not
  // paste the raw block again over them.
  {
    auto* cm = new QMimeData;
    cm->setText(QStringLiteral("notes\t501"));
    cm->setData(GetClipFormatOfType(cmtCM), WriteCMClipPayload(2, 1, {nullptr, nullptr}));
    QApplication::clipboard()->setMimeData(cm);
  }
  g->SetSelection(TGridRect{15, 1, 15, 1});
  g->SetCol(15), g->SetRow(1);
  SCEditKey(g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(rows.Cell(15, 1), QString());
  EXPECT_EQ(rows.Cell(kSCColObsLucru, 1), QStringLiteral("notes"));
  EXPECT_EQ(rows.Cell(kSCColMsgAccept, 1), QStringLiteral("501"));
  SCEditKey(g, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Table(rows), before);
  // Copy: the release must not put the bare texts over the table's format.
  g->SetSelection(TGridRect{wcHandle, 1, wcIdTeren, 1});
  SCEditKey(g, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(md && md->hasFormat(GetClipFormatOfType(cmtSC)));
  EXPECT_EQ(md->text(), QStringLiteral("A1\t1"));
  // Cut of rows 2 and 3, whole: they go once (not row 4 too), with row 3's
  // outline on the clipboard.
  g->SetSelection(TGridRect{1, 2, kSectorColCount - 1, 3});
  SCEditKey(g, Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("4"));
  md = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(md && md->hasFormat(GetClipFormatOfType(cmtSC)));
  EXPECT_TRUE(md->text().contains(QStringLiteral("A3")));
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  SCEditKey(g, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Table(rows), before);
  ASSERT_NE(rows.Outline(3), nullptr);
  EXPECT_EQ(rows.Outline(3)->CountPoint(), 3);
  // Cut of cells: emptied, the descriptions follow, one Ctrl+Z brings both.
  g->SetSelection(TGridRect{wcSupActe, 1, wcStrada, 2});
  SCEditKey(g, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(rows.Cell(wcStrada, 2).isEmpty());
  EXPECT_EQ(rows.RowCount(), 5);
  EXPECT_TRUE(DescInStep(*f));
  SCEditKey(g, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Table(rows), before);
  EXPECT_TRUE(DescInStep(*f));
}

// The table's own menu, opened by a right click on a cell: the edit items in
// Romanian with their keys, following the table's history and selection; its
// items do what the keys do (one undo step, the descriptions in step).
TEST_F(FormRidAVEditKeysTest, TableMenuItemsFollowTheHistoryAndActAsTheKeys) {
  auto f = Form();
  Fill(*f);
  TXStringGrid* g = f->Grid();
  TWorkRowStore& rows = f->Editor().Rows();
  const QStringList before = Table(rows);
  QMenu* m = f->RowMenu().GridMenuSC();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->objectName(), QStringLiteral("PopupMenuGridParc"));
  const auto act = [m](const char* name) { return m->findChild<QAction*>(QLatin1String(name)); };
  const struct {
    const char* name;
    const char* text;
    const char* keys;
  } items[] = {{"Undo", "Anulaţi modificarea", "Ctrl+Z"},      {"Redo", "Refaceţi modificarea", "Ctrl+Y"},
               {"Find", "Căutaţi ...", "Ctrl+F"},              {"FindNext", "Căutaţi următorul ...", "F3"},
               {"Replace", "Înlocuiţi ...", "Ctrl+H"},         {"AutoFitToWindow", "Potrivire automată în fereastră", ""},
               {"CutGrid", "Decupaţi", "Ctrl+X"},              {"CopyGrid", "Copiaţi", "Ctrl+C"},
               {"PasteGrid", "Inseraţi", "Ctrl+V"},            {"DeleteGrid", "Ştergeţi", "Del"},
               {"SelectallGrid", "Selectaţi tot", "Ctrl+A"},   {"PrevTitlu2", "Vizualizaţi titlul", "Ctrl+Q"}};
  for (const auto& it : items) {
    QAction* a = act(it.name);
    ASSERT_NE(a, nullptr) << it.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(it.text)) << it.name;
    EXPECT_EQ(a->shortcut().toString(), QLatin1String(it.keys)) << it.name;
  }
  // Opened on a cell: an empty history leaves undo and redo off; the menu
  // shown over the table.
  g->SetCol(wcStrada), g->SetRow(2);
  const QRect cell = g->CellRect(wcStrada, 2);
  emit g->customContextMenuRequested(cell.center());
  EXPECT_TRUE(m->isVisible());
  EXPECT_FALSE(act("Undo")->isEnabled());
  EXPECT_FALSE(act("Redo")->isEnabled());
  EXPECT_TRUE(act("SelectallGrid")->isEnabled());
  m->hide();
  // Delete from the menu: one step, the descriptions follow; Undo from the
  // menu brings both back, then Redo is offered.
  g->SetSelection(TGridRect{wcSupActe, 1, wcStrada, 2});
  act("DeleteGrid")->trigger();
  EXPECT_TRUE(rows.Cell(wcStrada, 2).isEmpty());
  EXPECT_TRUE(DescInStep(*f));
  f->RowMenu().UpdateGridMenuSC();
  EXPECT_TRUE(act("Undo")->isEnabled());
  act("Undo")->trigger();
  EXPECT_EQ(Table(rows), before);
  f->RowMenu().UpdateGridMenuSC();
  EXPECT_TRUE(act("Redo")->isEnabled());
  EXPECT_FALSE(act("Undo")->isEnabled());
  // Select all, then copy: the whole table with the outlines in the table's format.
  act("SelectallGrid")->trigger();
  const TGridRect all = g->Selection();
  EXPECT_EQ(all.Left, 1);
  EXPECT_EQ(all.Top, 1);
  EXPECT_EQ(all.Bottom, rows.RowCount() - 1);
  act("CopyGrid")->trigger();
  const QMimeData* md = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(md && md->hasFormat(GetClipFormatOfType(cmtSC)));
  EXPECT_TRUE(md->text().startsWith(QStringLiteral("A1\t1")));
  EXPECT_TRUE(act("PasteGrid")->isEnabled());
  // Fitting to the window: the columns fill the table's width, the row's
  // menu button beside the last one.
  g->resize(900, g->height());
  act("AutoFitToWindow")->trigger();
  int total = 0;
  for (int c = 0; c < g->ColCount(); ++c) total += g->ColWidths(c) + 1;
  EXPECT_LE(total, g->width());
  EXPECT_GT(total, g->width() - 80);
}

TEST_F(FormRidAVEditKeysTest, DeleteClearsTheCellsWithTheirDescriptionsAndOneUndoRestoresBoth) {
  auto f = Form();
  Fill(*f);
  TXStringGrid* g = f->Grid();
  TWorkRowStore& rows = f->Editor().Rows();
  const QStringList before = Table(rows);
  g->SetSelection(TGridRect{wcHandle, 1, wcTarla, 3});
  SCEditKey(g, Qt::Key_Delete, Qt::NoModifier);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_TRUE(rows.Cell(wcStrada, r).isEmpty());
    EXPECT_TRUE(rows.Cell(wcTarla, r).isEmpty());
    EXPECT_EQ(rows.Outline(r), nullptr);
    EXPECT_FALSE(rows.Cell(wcImobil, r).isEmpty());
  }
  EXPECT_EQ(rows.Cell(wcStrada, 4), QStringLiteral("Str. Morii"));
  EXPECT_TRUE(DescInStep(*f));
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  f->UndoClick();
  EXPECT_EQ(Table(rows), before);
  EXPECT_NE(rows.Outline(1), nullptr);
  EXPECT_NE(rows.Outline(3), nullptr);
  EXPECT_TRUE(DescInStep(*f));
  // With the description columns locked the street and tarla stay.
  f->Rows().LockColDescClick(true);
  g->SetSelection(TGridRect{wcHandle, 1, wcTarla, 1});
  SCEditKey(g, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str. Morii"));
  EXPECT_TRUE(rows.Cell(wcHandle, 1).isEmpty());
  f->Rows().LockColDescClick(false);
}

TEST_F(FormRidAVEditKeysTest, ReplaceWindowWritesOneUndoStepWithTheDescriptions) {
  auto f = Form();
  Fill(*f);
  TXStringGrid* g = f->Grid();
  TWorkRowStore& rows = f->Editor().Rows();
  const QStringList before = Table(rows);
  f->ReplaceClick();
  ui::TFormFindReplace* d = ui::FindReplaceDialog();
  ASSERT_TRUE(d && d->isVisible());
  EXPECT_TRUE(d->ButtonReplace->isVisibleTo(d));
  d->LabeledEditTextToFind->setText(QStringLiteral("Morii"));
  d->LabeledEditReplaceWith->setText(QStringLiteral("Viilor"));
  d->CheckBoxCaseSensitive->setChecked(true);
  d->CheckBoxInSelection->setChecked(false);
  d->UpdateButtons();
  d->ButtonReplaceAll->click();
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(rows.Cell(wcStrada, r), QStringLiteral("Str. Viilor"));
  EXPECT_TRUE(DescInStep(*f));
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  f->UndoClick();
  EXPECT_EQ(Table(rows), before);
  EXPECT_TRUE(DescInStep(*f));
  // Replace on one cell: found (the street of row 1 comes before the
  // description that also holds the name), then replaced there alone, one
  // step; the window goes on to the next occurrence.
  g->SetCol(wcHandle), g->SetRow(1);
  d->ButtonReplace->click();
  ASSERT_EQ(g->Col(), wcStrada);
  ASSERT_EQ(g->Row(), 1);
  d->ButtonReplace->click();
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str. Viilor"));
  EXPECT_EQ(rows.Cell(wcStrada, 2), QStringLiteral("Str. Morii"));
  EXPECT_TRUE(DescInStep(*f));
  // The window has gone on to the next occurrence, in the cell's editor.
  g->SetEditorMode(false);
  f->UndoClick();
  EXPECT_EQ(Table(rows), before);
  // A record cell is not written.
  g->SetCol(wcImobil), g->SetRow(2);
  const QString desc = rows.Cell(wcImobil, 2);
  EXPECT_EQ(f->ReplaceInCellSC(QStringLiteral("Morii"), QStringLiteral("X"), true), 0);
  EXPECT_EQ(rows.Cell(wcImobil, 2), desc);
  d->close();
}

TEST_F(FormRidAVEditKeysTest, ZoneChosenRebuildsEveryDescriptionInOneUndoStepWithItsStop) {
  auto f = Form();
  Fill(*f);
  TWorkRowStore& rows = f->Editor().Rows();
  // Sixty described rows: more than the progress box's threshold.
  const int n = 60;
  f->Grid()->SetRowCount(n + 1);
  for (int r = 5; r <= n; ++r) {
    rows.SetCell(wcIdTeren, r, QString::number(r));
    rows.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
  }
  f->Editor().StartHistory(TWorkHistoryStart::Clean);
  const QStringList before = Table(rows);
  auto* zone = f->findChild<QComboBox*>(QStringLiteral("ComboBoxZonaCoop"));
  ASSERT_NE(zone, nullptr);
  zone->setCurrentIndex(0);
  emit zone->activated(0);
  for (int r = 1; r <= n; ++r) {
    TImobil p;
    ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcImobil, r), u',')) << r;
    EXPECT_EQ(p.FZonaCoop, 0) << r;
  }
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  EXPECT_FALSE(ProcessRunning);
  f->UndoClick();
  EXPECT_EQ(Table(rows), before);
  // "Opriţi" in the progress box as the run starts: it ends between two
  // rows, the process flag cleared, and one Undo takes back what was done.
  bool boxSeen = false;
  QTimer::singleShot(0, f.get(), [&] {
    if (auto* box = f->findChild<QProgressDialog*>(QStringLiteral("ProgressBarDescSC"))) {
      boxSeen = true;
      box->cancel();
    }
  });
  zone->setCurrentIndex(1);
  emit zone->activated(1);
  EXPECT_TRUE(boxSeen);
  EXPECT_FALSE(ProcessRunning);
  int done = 0;
  for (int r = 1; r <= n; ++r) {
    TImobil p;
    ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcImobil, r), u','));
    if (p.FZonaCoop == 1) ++done;
  }
  EXPECT_GT(done, 0);
  EXPECT_LT(done, n);
  f->UndoClick();
  EXPECT_EQ(Table(rows), before);
}

// A header sort, the Delete key, a replace of every occurrence and a street
// name replaced in the street names window, each saved: every Ctrl+Z then gives back the file saved before its edit, byte
// for byte (the rows with their outlines, the descriptions rebuilt).
TEST_F(FormRidAVEditKeysTest, CtrlZAfterSortDeleteAndReplaceGivesBackEachSavedFile) {
  auto f = Form();
  Fill(*f);
  TXStringGrid* g = f->Grid();
  TWorkRowStore& rows = f->Editor().Rows();
  ShowMsgSort = false;
  int saves = 0;
  const auto save = [&] {
    const QString p = Path(QStringLiteral("undo%1.SCxml").arg(++saves));
    EXPECT_TRUE(f->Editor().SaveFileSC(p)) << p.toStdString();
    QFile file(p);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  std::vector<QByteArray> states{save()};
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"the header sort by handle", [&] { f->SortByColumnSC(wcHandle); }},
      {"Delete over two rows",
       [&] {
         g->SetSelection(TGridRect{wcHandle, 1, wcTarla, 2});
         SCEditKey(g, Qt::Key_Delete, Qt::NoModifier);
       }},
      {"replace all",
       [&] {
         f->ReplaceClick();
         ui::TFormFindReplace* d = ui::FindReplaceDialog();
         ASSERT_TRUE(d);
         d->LabeledEditTextToFind->setText(QStringLiteral("Morii"));
         d->LabeledEditReplaceWith->setText(QStringLiteral("Viilor"));
         d->CheckBoxCaseSensitive->setChecked(true);
         d->CheckBoxInSelection->setChecked(false);
         d->UpdateButtons();
         d->ButtonReplaceAll->click();
         d->close();
       }},
      {"the street names window's replacement",
       [&] {
         auto* w = dynamic_cast<TFormReplaceStr*>(f->BulkWindowSC(3));
         ASSERT_TRUE(w);
         ASSERT_EQ(w->RowCountData(), 1);
         EXPECT_EQ(w->OldName(0), QStringLiteral("Str. Viilor"));
         w->CheckModifAdrPers->setChecked(false);
         w->SetNewName(0, QStringLiteral("Str. Horea"));
         ASSERT_TRUE(w->Replace());
         int renamed = 0;
         for (int r = 1; r < rows.RowCount(); ++r) renamed += rows.Cell(wcImobil, r).contains(QStringLiteral("Horea"));
         EXPECT_GT(renamed, 0);
         delete w;
       }},
  };
  for (const auto& [what, edit] : edits) {
    SCOPED_TRACE(what);
    const int steps = rows.UndoStack()->Index();
    edit();
    EXPECT_EQ(rows.UndoStack()->Index(), steps + 1) << "one step";
    states.push_back(save());
    EXPECT_NE(states.back(), states[states.size() - 2]) << "the edit changed the file";
  }
  for (size_t k = states.size() - 1; k > 0; --k) {
    SCOPED_TRACE(edits[k - 1].first);
    SCEditKey(g, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(save(), states[k - 1]);
  }
  SCEditKey(g, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(save(), states[1]) << "and Ctrl+Y redoes the sort";
}

}  // namespace
}  // namespace plovit::cadastre::gui
