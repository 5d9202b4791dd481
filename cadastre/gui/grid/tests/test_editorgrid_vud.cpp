// The routines the editors share over their grids and controls: the parcel
// undo hooks, the coordinate cell's button, control values as text, the open
// dialog on a stored name, the deed-type lists and the two questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "AskModeVUD.h"
#include "CellEditor.h"
#include "DeedTypes.h"
#include "EditReal.h"
#include "EditorGridVUD.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WorkCols.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;
using plovit::cadastre::TParcela;

namespace {

TParcela* EdParcel(double shift) {
  auto* p = new TParcela();
  p->AddPoint(shift, 0);
  p->AddPoint(shift + 10, 0);
  p->AddPoint(shift + 10, 10);
  return p;
}

bool EdSamePoints(const TParcela* a, const TParcela* b) {
  if (!a || !b || a->CountPoint() != b->CountPoint()) return false;
  for (int i = 0; i < a->CountPoint(); ++i)
    if (a->GetPoint(i).X != b->GetPoint(i).X || a->GetPoint(i).Y != b->GetPoint(i).Y) return false;
  return true;
}

}  // namespace

TEST(EditorGrid, ParcelCellUndoRestoresAnEqualParcelInANewObject) {
  TXStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(3);
  TSGUndoRedoManager undo;
  TParcelaCellHooks hooks;
  hooks.Install(undo, g);
  g.SetSGUndoRedo(&undo);
  undo.StopRecord = false;
  const TCellObject other = TCellObject::Int(42);
  g.SetObjects(3, 1, other);
  g.SetObjects(1, 1, TCellObject::Ptr(EdParcel(0)));
  std::unique_ptr<TParcela> reference(EdParcel(0));

  // The editor replaces the outline of row 1 as one recorded block.
  const TGridRect cell{1, 1, 3, 1};
  undo.SelectionChangedSaveOld(cell);
  delete GridParcela(g, 1);
  g.SetObjects(1, 1, TCellObject::Ptr(EdParcel(100)));
  undo.SelectionChangedSaveNewTo(cell);

  undo.DoUndo();
  const TParcela* back = GridParcela(g, 1);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(EdSamePoints(back, reference.get())) << "the points of the old outline";
  EXPECT_EQ(g.Objects(3, 1), other) << "other columns keep their objects";
  undo.DoRedo();
  ASSERT_NE(GridParcela(g, 1), nullptr);
  EXPECT_EQ(GridParcela(g, 1)->GetPoint(0).X, 100);
  undo.DoUndo();
  EXPECT_EQ(GridParcela(g, 1)->GetPoint(0).X, 0);

  size_t size = 7;
  EXPECT_EQ(hooks.SaveParcelaCellToStream(g, 3, 1, size), other) << "column 3: the object itself";
  EXPECT_EQ(size, 0u);
  hooks.FreeParcelaCellStream(other);  // not a snapshot: nothing happens
  hooks.ReloadParcelaCellFromStream(g, 1, 2, nullptr);
  EXPECT_EQ(GridParcela(g, 2), nullptr);

  std::vector<TParcela*> sel;
  g.SetSelection({0, 1, 2, 2});
  sel = GetSelectedParcObjects(g);
  ASSERT_EQ(sel.size(), 2u);
  EXPECT_EQ(sel[0], GridParcela(g, 1));
  EXPECT_EQ(sel[1], nullptr);
  g.SetSelection({2, 1, 3, 2});
  EXPECT_TRUE(GetSelectedParcObjects(g).empty()) << "column 1 not selected";
  undo.Clear();
  FreeGridParcObjects(g);
  EXPECT_EQ(GridParcela(g, 1), nullptr);
}

TEST(EditorGrid, CoordinateButtonFollowsTheOutline) {
  TXStringGrid g;
  g.SetColCount(5);
  g.SetRowCount(3);
  TEditCellEditor ed(nullptr);
  SetPolyCellEditor(g, ed, 2, 1, -1);
  EXPECT_EQ(ed.ElipsisHint, QString::fromUtf8("Selectaţi o polilinie din desenul CAD"));
  const QString pick = ed.ElipsisCaption;
  g.SetObjects(1, 1, TCellObject::Ptr(EdParcel(0)));
  SetPolyCellEditor(g, ed, 2, 1, -1);
  EXPECT_EQ(ed.ElipsisHint, QString::fromUtf8("Vizualizaţi tabelul cu coordonatele punctelor poliliniei"));
  EXPECT_NE(ed.ElipsisCaption, pick);
  // The UAT editor's sector outline: a text and an object in column 4.
  SetPolyCellEditor(g, ed, 2, 2, 4);
  EXPECT_EQ(ed.ElipsisCaption, pick);
  g.SetCells(4, 2, QStringLiteral("S1"));
  g.SetObjects(4, 2, TCellObject::Int(1));
  SetPolyCellEditor(g, ed, 2, 2, 4);
  EXPECT_NE(ed.ElipsisCaption, pick);
  FreeGridParcObjects(g);
}

TEST(EditorGrid, ControlValuesAsText) {
  QLineEdit edit;
  QComboBox combo;
  combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
  QCheckBox check;
  QDateEdit date;
  TEditReal real;
  SetControlTextValue(&edit, QStringLiteral("x y"));
  SetControlTextValue(&combo, QStringLiteral("b"));
  SetControlTextValue(&check, QStringLiteral("t"));
  SetControlTextValue(&date, QStringLiteral("05.03.2021"));
  QString t;
  EXPECT_TRUE(GetControlTextValue(&edit, QString(), t));
  EXPECT_EQ(t, QStringLiteral("x y"));
  EXPECT_FALSE(GetControlTextValue(&combo, QStringLiteral("b"), t)) << "unchanged";
  EXPECT_TRUE(GetControlTextValue(&check, QStringLiteral("F"), t));
  EXPECT_EQ(t, QStringLiteral("T"));
  GetControlTextValue(&date, QString(), t);
  EXPECT_EQ(t, QStringLiteral("05.03.2021"));
  SetControlTextValue(&date, QStringLiteral("not a date"));
  GetControlTextValue(&date, QString(), t);
  EXPECT_EQ(t, QStringLiteral("05.03.2021")) << "an invalid date leaves the control";
  SetControlTextValue(&combo, QStringLiteral("zz"));
  EXPECT_EQ(combo.currentIndex(), -1);
  SetControlTextValue(&real, QStringLiteral("abc"));
  EXPECT_EQ(real.ValueReal(), 0);
  QWidget plain;
  EXPECT_FALSE(GetControlTextValue(&plain, QStringLiteral("x"), t));
  EXPECT_TRUE(t.isEmpty());
}

TEST(EditorGrid, OpenDialogPlacedOnTheStoredName) {
  QTemporaryDir dir;
  const QString deeds = dir.filePath(QStringLiteral("acte/"));
  const QString work = dir.filePath(QStringLiteral("work/"));
  QDir().mkpath(deeds);
  QDir().mkpath(work);
  for (const QString& f : {deeds + "a.pdf", work + "b.pdf", dir.filePath(QStringLiteral("c.pdf"))}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString keepActe = GCaleActe, keepLucr = GCaleLucr;
  GCaleActe = deeds, GCaleLucr = work;
  struct Row {
    QString stored, folder;
  } rows[] = {{dir.filePath(QStringLiteral("c.pdf")), dir.path()},
              {QStringLiteral("a.pdf"), QDir::cleanPath(deeds)},
              {QStringLiteral("b.pdf"), QDir::cleanPath(work)},
              {QStringLiteral("nowhere.pdf"), QDir::cleanPath(deeds)}};
  for (const Row& r : rows) {
    QFileDialog d;
    d.setOption(QFileDialog::DontUseNativeDialog);
    SetOpenDialogFile(d, r.stored);
    EXPECT_EQ(QDir::cleanPath(d.directory().absolutePath()), r.folder) << r.stored.toStdString();
  }
  GCaleActe = keepActe, GCaleLucr = keepLucr;
}

TEST(EditorGrid, DeedTypeLists) {
  int rows = 0;
  bool drawn = true;
  auto plain = DeedTypeItems(true, false, rows, drawn);
  EXPECT_EQ(plain.size(), 11u);
  EXPECT_EQ(rows, 11);
  EXPECT_FALSE(drawn);
  for (const auto& it : plain) EXPECT_NE(it.Value, -9) << "the owners' register is left out";
  EXPECT_EQ(plain.front().Value, -1);
  auto offered = DeedTypeItems(true, true, rows, drawn);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(rows, 20);
  auto all = DeedTypeItems(false, false, rows, drawn);
  EXPECT_EQ(all.size(), size_t(cadastre::kDeedTypeCount));
  int specifics = 0;
  for (const auto& it : all) specifics += it.IsGroup ? 0 : 1;
  EXPECT_EQ(specifics, cadastre::kDeedTypeCount - cadastre::kDeedGroupCount);
  EXPECT_EQ(offered.size(), all.size() - 1 - [&] {
    size_t n = 0;
    for (int i = cadastre::kDeedGroupCount; i < cadastre::kDeedTypeCount; ++i)
      n += cadastre::GetDeedTypeItem(i).idDT == 8 ? 1 : 0;
    return n;
  }());
  for (const auto& it : all)
    if (!it.IsGroup) {
      EXPECT_GE(it.Value, 13);
      EXPECT_LE(it.Value, 471);
    }
}

TEST(EditorGrid, QuestionsOfTheAddMode) {
  const QStringList cm = AddUpdateModeItems(1);
  ASSERT_EQ(cm.size(), 3);
  EXPECT_TRUE(cm[1].contains(QString::fromUtf8("[număr lucrare]")));
  EXPECT_TRUE(cm[2].contains(QString::fromUtf8("[număr lucrare]")));
  EXPECT_FALSE(cm[1].contains(QStringLiteral("identificator teren")));
  EXPECT_TRUE(AddUpdateModeItems(2)[2].contains(QStringLiteral("[identificator teren]")));
  EXPECT_EQ(SectorAddModeItems().size(), 2);
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_EQ(AskAddUpdateMode(nullptr, 1, QString(), true), -1) << "cancelled";
}

TEST(EditorGrid, RowSelectionAndDeedTypeEditors) {
  TXStringGrid g;
  g.SetColCount(5);
  g.SetRowCount(4);
  int selected = -1;
  g.OnCellSelected = [&](TXStringGrid*, int, int row) { selected = row; };
  SelectGridCellRow(g, 1, 2);
  EXPECT_EQ(selected, 2) << "the row's cell editor is prepared";
  EXPECT_EQ(g.SelRect().Top, 2);
  EXPECT_EQ(g.SelRect().Left, g.FixedCols());
  EXPECT_EQ(g.SelRect().Right, 4) << "then the whole row";
  SelectGridCellRow(g, 3, 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 3);
  const TGridRect before = g.SelRect();
  SelectGridCellRow(g, 3, 0);
  SelectGridCellRow(g, 9, 2);
  EXPECT_EQ(g.SelRect().Top, before.Top) << "a header row or a column outside: nothing";

  const bool keepSc = cadastre::IsSystematicMode, keepSpec = cadastre::GWorkTipActSpec;
  cadastre::IsSystematicMode = true, cadastre::GWorkTipActSpec = false;
  TComboCellEditor ed(nullptr);
  FillDeedTypeItems(ed);
  EXPECT_EQ(ed.Items().size(), 11);
  EXPECT_EQ(ed.DropDownCount(), 11);
  QComboBox combo;
  cadastre::IsSystematicMode = false;
  FillDeedTypeComboItems(combo, nullptr);
  EXPECT_EQ(combo.count(), cadastre::kDeedTypeCount);
  EXPECT_EQ(combo.itemData(0).toInt(), -1);
  EXPECT_EQ(combo.maxVisibleItems(), 20);
  cadastre::IsSystematicMode = keepSc, cadastre::GWorkTipActSpec = keepSpec;
}

// The order of a sort by column: equal cells go back to front with a
// descending sort that reverses the whole order, and keep their order with one
// that reverses the runs of equal cells.
TEST(SortedRowOrder, DescendingReversesWholeOrKeepsEqualRuns) {
  cadastre::TMemRowStore rows(cadastre::kSectorColCount, 6);
  const QStringList area{"2", "10", "2", "1", "10"};
  for (int r = 1; r <= 5; ++r) rows.SetCell(cadastre::wcSupMas, r, area[r - 1]);
  const TColSortKindFn kindOf = [](int col, int* second) {
    if (second) *second = -1;
    return col == cadastre::wcSupMas ? cstNumber : cstNone;
  };
  const struct {
    bool ascending, keepEqual;
    std::vector<int> order;
  } cases[] = {
      {true, false, {3, 0, 2, 1, 4}},
      {true, true, {3, 0, 2, 1, 4}},
      {false, false, {4, 1, 2, 0, 3}},
      {false, true, {1, 4, 0, 2, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SortedRowOrder(rows, cadastre::wcSupMas, kindOf, c.ascending, c.keepEqual), c.order)
        << c.ascending << c.keepEqual;
}

// The sort question: a No stops the sort and keeps asking; off, nothing is
// asked and the sort goes on.
TEST(ConfirmColumnSort, NoStopsTheSortAndOffAsksNothing) {
  struct TNoSink : TMsgSink {
    QStringList asked;
    int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
      asked << text;
      checked = true;
      return mrNo;
    }
  } sink;
  SetMsgSink(&sink);
  TXStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(3);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  bool show = true, asked = false;
  EXPECT_FALSE(ConfirmColumnSort(g, 2, QStringLiteral("Tarla"), false, show, QString(), asked));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(show);
  ASSERT_EQ(sink.asked.size(), 1);
  EXPECT_TRUE(sink.asked[0].contains(QStringLiteral("descrescător"))) << sink.asked[0].toStdString();
  EXPECT_TRUE(sink.asked[0].contains(QStringLiteral("„Tarla”"))) << sink.asked[0].toStdString();
  show = false;
  EXPECT_TRUE(ConfirmColumnSort(g, 2, QStringLiteral("Tarla"), true, show, QString(), asked));
  EXPECT_FALSE(asked);
  EXPECT_EQ(sink.asked.size(), 1);
  SetMsgSink(nullptr);
}
