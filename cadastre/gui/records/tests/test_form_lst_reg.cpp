// The registrations window over a fixture sector table (offscreen): one
// window per row, the second request bringing it forward with the grid's Tag
// selected, the cascade step, activation making the row's cell current, an
// edit moved to part III, the totals box, the save as one undo step, 3024
// when the row's identifier changed (the window stays modified), 3013 on
// close, and copy and paste between two rows' windows.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <QDir>

#include <QAction>
#include <QClipboard>
#include <QMenu>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "ControlTable.h"
#include "FormIntReg.h"
#include "FormLstReg.h"
#include "FormPlace.h"
#include "LangFile.h"
#include "PlovitTest.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "RecordsKit.h"
#include "RegistrationList.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

void Key(QWidget* w, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

struct TSink : TMsgSink {
  QStringList errors, questions;
  int answer = mrNo;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answer;
  }
  bool TakesFormlessMessages() const override { return true; }
};

class FormLstReg : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = VudIniFileName;
    VudIniFileName = dir.filePath(U("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    TPerson a;
    a.PersType = pkFizica, a.SetLastName(U("Pop")), a.SetFirstName(U("Ion")), a.CnpCui = U("1800101221144");
    persons.Add(a);
    TDeed d;
    d.FDeedType = 0, d.Number = U("12"), d.Data = 43500, d.Authority = U("Notar A");
    deeds.Add(d, false);
    grid.SetColCount(14);
    grid.SetRowCount(3);
    grid.SetCells(2, 1, U("1001"));
    grid.SetCells(2, 2, U("1002"));
    grid.SetCells(13, 1, Regs({Reg(2, 1, U("1/2")), Reg(3, 1, U("1/1"))}));
    grid.SetCells(13, 2, Regs({Reg(2, 1, U("1/1"))}));
    undo.SetXStringGrid(&grid);
    undo.SetMaxMemSizeInMB(8);
    grid.SetSGUndoRedo(&undo);
    undo.StopRecord = false;
  }
  void TearDown() override {
    std::vector<TFormLstReg*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormLstReg*>(w)) open.push_back(f);
    for (TFormLstReg* f : open) delete f;
    grid.SetSGUndoRedo(nullptr);
    SetFormIntRegExec({});
    SetMsgSink(nullptr);
    VudIniFileName = saved;
    RecordsSettingsFileOverride().clear();
  }
  TRegistration Reg(uint8_t part, int pos, const QString& quota) {
    TRegistration r;
    r.LBPartType = part, r.RegType = kRegIntab, r.RightIndex = part == 2 ? 3 : 6, r.Position = pos;
    r.TitleType = 3, r.QuotaType = 0, r.Quota = quota;
    r.AddRefParc(U("TEREN"));
    r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
    r.AddRefPers(0, persons.GetPerson(0).GetIdChkSum());
    return r;
  }
  QString Regs(const std::vector<TRegistration>& regs) {
    TRegistrationList l;
    for (const TRegistration& r : regs) l.Add(r);
    return l.SaveToCsvString(u',');
  }
  TFormLstReg* Open(int row) {
    TFormLstReg* w = ShowFormLstReg(&grid, U("7"), grid.Cells(2, row), QString(), persons.SaveToCsvString(u','),
                                    deeds.SaveToCsvString(u','), grid.Cells(13, row), row, {});
    // The property's references (the land of 500 m²).
    w->Ctl().List.StrLstRefParc = {U("TEREN")};
    w->Ctl().List.StrLstSupParc = {U("SM=500")};
    w->Ctl().List.ValLstSupParc = {500};
    w->Refresh();
    return w;
  }
  QTemporaryDir dir;
  QString saved;
  TSink sink;
  TPersonList persons;
  TDeedList deeds;
  TXStringGrid grid;
  TSGUndoRedoManager undo;
};

TEST_F(FormLstReg, OneWindowPerRowTagAndCascade) {
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(),
            U("Înscrieri în cartea funciară pentru imobilul cu identificator teren 1001, sector cadastral numărul 7"));
  EXPECT_EQ(w->GridOf(2)->Cells(7, 1), U("1/2"));
  EXPECT_EQ(w->GridOf(3)->Cells(6, 1), U("Ipotecă"));
  EXPECT_FALSE(w->Modified());
  // A second request for the row brings the same window; its texts are not applied.
  grid.setProperty("Tag", Reg(3, 1, U("1/1")).GetIdChkSum());
  EXPECT_EQ(ShowFormLstReg(&grid, U("7"), U("1001"), QString(), QString(), QString(), QString(), 1, {}), w);
  EXPECT_EQ(w->ActivePart(), 3) << "the Tag's registration selected";
  EXPECT_EQ(w->GridOf(3)->Row(), 1);
  EXPECT_EQ(w->GridOf(2)->Cells(7, 1), U("1/2"));
  EXPECT_EQ(FindFormLstReg(&grid, 1), w);
  grid.setProperty("Tag", 0);

  w->setGeometry(20, 40, 400, 300);
  TFormLstReg* w2 = Open(2);
  ASSERT_NE(w2, w);
  const int step = ui::WindowCascadeStep();
  EXPECT_EQ(w2->geometry().topLeft(), w->geometry().topLeft() + QPoint(step, step));

  // Activation: the caller's current cell becomes the row's cell of column 13.
  w->Binding().Activate();
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 13);
}

TEST_F(FormLstReg, EditMovesToPartThreeAndSaveIsOneUndoStep) {
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  SetFormIntRegExec([](TFormIntReg& f) {
    f.Part3Button()->click();
    f.TypeCombo()->setCurrentIndex(0);
    f.RightCombo()->setCurrentIndex(13);  // usufruct: a quota type and quota
    f.QuotaTypeCombo()->setCurrentIndex(0);
    f.QuotaEdit()->setText(U("1/3"));
    emit f.QuotaEdit()->textEdited(U("1/3"));
    f.OkButton()->click();
    return f.result();
  });
  w->SetActivePart(2);
  w->GridOf(2)->SetRow(1);
  w->EditCurrentRow();
  EXPECT_TRUE(w->Modified()) << sink.errors.join(U("|")).toStdString();
  EXPECT_TRUE(w->GridOf(2)->Cells(1, 1).isEmpty()) << "gone from part II";
  EXPECT_EQ(w->GridOf(3)->Cells(6, 2), U("Uzufruct")) << "first free row after the part III data";
  EXPECT_EQ(w->TotalsBox()->text(), U("T=0.0"));

  const int before = undo.UndoCount();
  const QString old = grid.Cells(13, 1);
  ASSERT_TRUE(w->Save());
  EXPECT_FALSE(w->Modified());
  EXPECT_EQ(undo.UndoCount(), before + 1);
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(13, 1), u','));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetRegistration(1).RightIndex, 13);
  EXPECT_EQ(back.GetRegistration(1).Quota, U("1/3"));
  undo.DoUndo();
  EXPECT_EQ(grid.Cells(13, 1), old) << "one step takes the whole save back";
}

TEST_F(FormLstReg, ChangedIdentifierRefusesTheSaveAndCloseAsks) {
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  w->SetModified(true);
  EXPECT_FALSE(w->close()) << "never activated: it does not close";
  EXPECT_TRUE(sink.questions.isEmpty());
  w->activateWindow();
  for (int i = 0; i < 20 && !w->WasActivated(); ++i) QApplication::processEvents();
  ASSERT_TRUE(w->WasActivated());
  grid.SetCells(2, 1, U("9999"));  // the table edited meanwhile
  const QString old = grid.Cells(13, 1);
  EXPECT_FALSE(w->Save());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().startsWith(U("Rubrica alocată nu mai corespunde")));
  EXPECT_TRUE(w->Modified()) << "a refused write keeps the window modified";
  EXPECT_EQ(grid.Cells(13, 1), old);

  sink.answer = mrCancel;
  EXPECT_FALSE(w->close());
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], U("Datele au fost modificate. Salvăm?"));
  sink.answer = mrYes;  // the save is refused again: the window stays
  EXPECT_FALSE(w->close());
  sink.answer = mrNo;
  EXPECT_TRUE(w->close());
}

TEST_F(FormLstReg, CopyAndPasteBetweenTwoRows) {
  TFormLstReg* a = Open(1);
  TFormLstReg* b = Open(2);
  ASSERT_TRUE(a && b);
  a->SetActivePart(2);
  a->GridOf(2)->SelectRow(1);
  a->CopyRows(false);
  EXPECT_FALSE(a->Modified());
  b->SetActivePart(2);
  b->Ctl().InsertRow(2, 0);  // an empty row under the row's registration
  b->Refresh();
  b->SetModified(false);
  b->GridOf(2)->SetRow(2);
  b->PasteRows();
  EXPECT_TRUE(b->Modified()) << "a paste is a change of the window";
  EXPECT_EQ(b->GridOf(2)->Cells(7, 2), U("1/2"));
  ASSERT_TRUE(b->Save());
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(13, 2), u','));
  EXPECT_EQ(back.Count(), 2);
}

// The window against its table; the grid menu's items follow the grid and
// the clipboard: paste only with registrations on it, renumbering and
// simplification only while some grid has data.
TEST_F(FormLstReg, WindowHoldsItsTableAndTheMenuFollowsTheGridAndClipboard) {
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  EXPECT_TRUE(test::controls::HoldsItsTable(w, U("cadastre/gui/records/tests/data/lst_reg_controls.txt"),
                                            U("TFormLstReg")));
  auto* menu = w->findChild<QMenu*>(U("PopupMenuGrid"));
  ASSERT_TRUE(menu);
  const auto enabled = [menu](const char* name) {
    auto* a = menu->findChild<QAction*>(U(name));
    return a && a->isEnabled();
  };
  QApplication::clipboard()->setText(U("not a registration"));
  emit menu->aboutToShow();
  EXPECT_FALSE(enabled("PasteGrid"));
  EXPECT_TRUE(enabled("CopyGrid"));
  EXPECT_TRUE(enabled("SimplifyQuotaGrid"));
  EXPECT_TRUE(enabled("RenumPosGrid"));
  for (const char* always : {"EditGrid", "DeleteGrid", "SelectallGrid"}) EXPECT_TRUE(enabled(always)) << always;
  w->SetActivePart(2);
  w->GridOf(2)->SelectRow(1);
  w->CopyRows(false);
  EXPECT_TRUE(enabled("PasteGrid")) << "registrations on the clipboard";
  // Without registrations nothing is to renumber or simplify.
  w->SetStrReg(QString());
  emit menu->aboutToShow();
  EXPECT_FALSE(enabled("SimplifyQuotaGrid"));
  EXPECT_FALSE(enabled("RenumPosGrid"));
  QApplication::clipboard()->clear();
}

TEST_F(FormLstReg, RefreshCheckAndSimplify) {
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  // A refresh without part II registrations empties the part II grid.
  w->SetStrReg(Regs({Reg(3, 1, U("1/1"))}));
  EXPECT_EQ(w->GridOf(2)->RowCount(), 2);
  EXPECT_TRUE(w->GridOf(2)->Cells(1, 1).isEmpty());
  EXPECT_FALSE(w->Modified()) << "SetStrReg keeps the state";
  w->SetRegsToGrids(Regs({}));
  EXPECT_TRUE(w->Modified());
  // The check of an empty window: 220.
  w->CheckRegistrations();
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().startsWith(U("Nu au fost introduse înscrieri"))) << sink.errors.last().toStdString();

  // Simplification asks 3141; only Yes changes the quotas.
  w->SetStrReg(Regs({Reg(2, 1, U("2/4")), Reg(2, 2, U("3/9"))}));
  w->SetModified(false);
  sink.answer = mrNo;
  w->SimplifyQuotas();
  EXPECT_EQ(w->GridOf(2)->Cells(7, 1), U("2/4"));
  EXPECT_FALSE(w->Modified());
  sink.answer = mrYes;
  w->SimplifyQuotas();
  EXPECT_TRUE(sink.questions.last().startsWith(U("Atenţie cotele fracţionare vor fi modificate")));
  EXPECT_EQ(w->GridOf(2)->Cells(7, 1), U("1/2"));
  EXPECT_EQ(w->GridOf(2)->Cells(7, 2), U("1/3"));
  EXPECT_TRUE(w->Modified());
}

// A refused check points at its cause: a registration's fault puts the
// pointer on column 0 of its row (with the pointer guidance on), an empty
// list onto "Adăugaţi o înscriere".
TEST_F(FormLstReg, ARefusedCheckPointsAtItsCause) {
  const bool savedMove = GMutaMouse;
  GMutaMouse = true;
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  w->show();
  QApplication::processEvents();
  w->SetRegsToGrids(Regs({Reg(2, 1, U("1/2")), Reg(2, 2, U("3/2"))}));
  QCursor::setPos(0, 0);
  sink.errors.clear();
  w->CheckRegistrations();
  ASSERT_FALSE(sink.errors.isEmpty());
  TXStringGrid* g = w->GridOf(2);
  EXPECT_EQ(g->Row(), 2) << sink.errors.last().toStdString();
  EXPECT_EQ(QCursor::pos(), g->viewport()->mapToGlobal(g->CellRect(0, 2).center())) << sink.errors.last().toStdString();
  GMutaMouse = savedMove;
}

// F3 repeats the last search in the grid with the attention, from the
// buttons too; Tab moves between the cells only with the program-wide
// setting; the totals box stands over the "Cota" column and follows it.
TEST_F(FormLstReg, FindNextTabAndTotalsOverTheQuotaColumn) {
  grid.SetCells(13, 1, Regs({Reg(2, 1, U("1/2")), Reg(2, 2, U("1/2")), Reg(3, 1, U("1/1"))}));
  const bool savedTab = GAccGridTab;
  GAccGridTab = false;
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  w->show();
  QApplication::processEvents();

  ui::FindReplaceLast().TextToFind = U("1/2");
  ui::FindReplaceLast().InSelection = false;
  TXStringGrid* g2 = w->GridOf(2);
  g2->setFocus();
  w->SetActivePart(2);
  g2->SetCol(1), g2->SetRow(1);
  QAction* f3 = nullptr;
  for (QAction* a : w->actions())
    if (a->shortcut() == QKeySequence(Qt::Key_F3)) f3 = a;
  ASSERT_TRUE(f3);
  EXPECT_EQ(f3->shortcutContext(), Qt::WidgetWithChildrenShortcut) << "from the buttons and the grids";
  f3->trigger();
  EXPECT_EQ(g2->Col(), 7);
  EXPECT_EQ(g2->Row(), 1);
  w->findChild<QPushButton*>(U("ButtonSave"))->setFocus();
  f3->trigger();
  EXPECT_EQ(g2->Row(), 2) << "the next one, in the grid with the attention";
  EXPECT_EQ(g2->Col(), 7);
  ui::FindReplaceLast() = {};

  // Tab: off by default here, so the key leaves the cell where it is.
  g2->SetCol(2);
  Key(g2, Qt::Key_Tab);
  EXPECT_EQ(g2->Col(), 2);
  delete w;
  GAccGridTab = true;
  w = Open(1);
  w->show();
  QApplication::processEvents();
  for (uint8_t part : {uint8_t(2), uint8_t(3)}) {
    TXStringGrid* g = w->GridOf(part);
    g->setFocus();
    g->SetCol(2), g->SetRow(1);
    Key(g, Qt::Key_Tab);
    EXPECT_EQ(g->Col(), 3) << int(part);
  }
  GAccGridTab = savedTab;

  auto expected = [w] {
    TXStringGrid* g = w->GridOf(2);
    const QRect cell = g->CellRect(7, 0);
    return QRect(g->viewport()->mapTo(w, cell.topLeft()).x() - 1, 0, cell.width() + 2, 0);
  };
  QLineEdit* box = w->TotalsBox();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->geometry().left(), expected().left());
  EXPECT_EQ(box->width(), expected().width());
  EXPECT_EQ(box->text(), U("T=1.0"));
  // The column widened in the part III grid: both grids and the box follow.
  w->GridOf(3)->SetColWidths(7, 120);
  QApplication::processEvents();
  EXPECT_EQ(w->GridOf(2)->ColWidths(7), 120);
  EXPECT_EQ(box->width(), 122);
  EXPECT_EQ(box->geometry().left(), expected().left());
  EXPECT_LT(box->geometry().bottom(), w->GridOf(2)->mapTo(w, QPoint(0, 0)).y()) << "above the grids";
}

// The grids show the registration type and the right in the interface
// language; the registration keeps its codes (the row's text is unchanged).
TEST_F(FormLstReg, TypeAndRightWordsFollowTheLanguageFile) {
  grid.SetCells(13, 1, Regs({Reg(2, 1, U("1/2")), Reg(3, 1, U("1/1"))}));
  struct Lang {
    const char* File;
    const char* Type;
    const char* Right2;
    const char* Right3;
  } langs[] = {{"Plovit-english.lng", "Registration of title", "Ownership", "Mortgage"},
               {"Plovit-romana.lng", "Intabulare", "Proprietate", "Ipotecă"},
               {nullptr, "Intabulare", "Proprietate", "Ipotecă"}};
  for (const Lang& k : langs) {
    SCOPED_TRACE(k.File ? k.File : "no language file");
    const QString path = k.File ? test::BinDir() + QLatin1Char('/') + QLatin1String(k.File) : QString();
    if (k.File) { ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString(); }
    frame::LangFile().LoadLangFromFile(path);
    TFormLstReg* w = Open(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GridOf(2)->Cells(5, 1), U(k.Type));
    EXPECT_EQ(w->GridOf(2)->Cells(6, 1), U(k.Right2));
    EXPECT_EQ(w->GridOf(3)->Cells(5, 1), U(k.Type));
    EXPECT_EQ(w->GridOf(3)->Cells(6, 1), U(k.Right3));
    EXPECT_EQ(w->Ctl().Rows(2)[0].Reg.RegType, kRegIntab);
    delete w;
  }
  frame::LangFile().LoadLangFromFile(QString());
}

// The window of a work's row reads it from the work's document, with no grid
// at all: it shows the document's registrations with the row's property,
// persons and deeds as the references (the same lists their cells' texts
// give), a save is one command on the document's stack, the identifier
// checked before it is the document's, and a row the document lacks shows
// nothing.
TEST_F(FormLstReg, AWorksRowWindowReadsTheDocumentNotAGrid) {
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 20.0}, {25.0, 20.0}, {25.0, 0.0}}) {
    TParcPoint pt;
    pt.SetNoPt(U("p") + QString::number(++k));
    pt.X = x, pt.Y = y;
    land->AddPoint(pt);
  }
  land->SetMinMaxForAllPoints();
  im.Parcele.Add(land);
  const QString imob = im.SaveToCsvString(u','), pers = persons.SaveToCsvString(u','),
                acte = deeds.SaveToCsvString(u',');

  TWorkDocument doc(TWorkKind::Sector);
  TWorkDocument* live = &doc;
  const TRowDocument source = [&live] { return live; };
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(3);
  rows.SetCell(2, 1, U("1001"));
  rows.SetCell(10, 1, imob);
  rows.SetCell(11, 1, pers);
  rows.SetCell(12, 1, acte);
  rows.SetCell(13, 1, Regs({Reg(2, 1, U("1/2")), Reg(3, 1, U("1/1"))}));
  // The document changed before the window opens: it shows what the document holds.
  rows.SetCellRecorded(13, 1, Regs({Reg(2, 1, U("1/4")), Reg(3, 1, U("1/1"))}));

  TFormLstReg* w = ShowFormLstReg(nullptr, source, U("7"), U("1001"), 1, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GridOf(2)->Cells(7, 1), U("1/4"));
  EXPECT_EQ(w->GridOf(3)->Cells(6, 1), U("Ipotecă"));
  EXPECT_FALSE(w->Modified());
  TRegistrationList fromTexts;
  fromTexts.SetAllStrList(imob, pers, acte);
  const TRegistrationList& refs = w->Ctl().List;
  ASSERT_FALSE(fromTexts.StrLstRefParc.isEmpty());
  EXPECT_EQ(refs.StrLstRefParc, fromTexts.StrLstRefParc);
  EXPECT_EQ(refs.StrLstSupParc, fromTexts.StrLstSupParc);
  EXPECT_EQ(refs.LstRefPersReg, fromTexts.LstRefPersReg);
  EXPECT_EQ(refs.LstRefPersChkSum, fromTexts.LstRefPersChkSum);
  EXPECT_EQ(refs.LstRefDeedReg.Count(), 1);

  // A save is one command on the document's stack.
  w->Ctl().Rows2[0].Reg.Quota = U("1/3");
  w->Refresh();
  w->SetModified(true);
  const QString before = rows.Cell(13, 1);
  const int steps = doc.UndoStack().Count();
  ASSERT_TRUE(w->Save());
  EXPECT_FALSE(w->Modified());
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(13, 1), u','));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetRegistration(0).Quota, U("1/3"));
  EXPECT_EQ(doc.UndoStack().Count(), steps + 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(rows.Cell(13, 1), before) << "one step takes the whole save back";

  // The identifier checked before a write is the document's row's.
  sink.errors.clear();
  rows.SetCell(2, 1, U("9999"));
  w->SetModified(true);
  EXPECT_FALSE(w->Save());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(w->Modified());
  EXPECT_EQ(rows.Cell(13, 1), before);
  delete w;

  // A row the document does not have, or no document left: no registration.
  live = nullptr;
  TFormLstReg* gone = ShowFormLstReg(nullptr, source, U("7"), U("1001"), 1, {});
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->Ctl().HasData());
  EXPECT_TRUE(gone->Ctl().List.LstRefPersReg.isEmpty());
  delete gone;
}

// The window's enabling by its state: the row tools by the current row of the
// grid with the attention (the first goes no higher, the last no lower, a
// row with a registration goes to the favourites), and the quota-excess box
// only while some parcel's ownership quotas pass the whole.
TEST_F(FormLstReg, TheEnablingFollowsTheCurrentRowAndTheQuotas) {
  grid.SetCells(13, 2, Regs({Reg(2, 1, U("1/1")), Reg(2, 2, U("1/2")), Reg(3, 1, U("1/1"))}));
  struct Case {
    const char* what;
    int row;
    bool excess, del, up, down, fav;
  } cases[] = {
      {"the only part-II row, its quota whole", 1, false, true, false, false, true},
      {"the first of two part-II rows, over the whole", 2, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormLstReg* w = Open(c.row);
    ASSERT_TRUE(w);
    TXStringGrid* g2 = w->GridOf(2);
    g2->SetRow(1);
    EXPECT_EQ(w->ExcessBox()->isEnabled(), c.excess);
    if (!c.excess) { EXPECT_FALSE(w->ExcessBox()->isChecked()) << "a box that is off shows no tick"; }
    const auto tool = [w](const char* name) {
      auto* b = w->findChild<QToolButton*>(U(name));
      EXPECT_TRUE(b) << name;
      return b;
    };
    EXPECT_EQ(tool("ButtonDelReg")->isEnabled(), c.del);
    EXPECT_EQ(tool("ButtonUp")->isEnabled(), c.up);
    EXPECT_EQ(tool("ButtonDown")->isEnabled(), c.down);
    EXPECT_EQ(tool("ButtonAddFav")->isEnabled(), c.fav);
    EXPECT_TRUE(tool("ButtonAddReg")->isEnabled());
    if (c.row == 2) {
      g2->SetRow(2);  // the last part-II row
      EXPECT_TRUE(tool("ButtonUp")->isEnabled());
      EXPECT_FALSE(tool("ButtonDown")->isEnabled());
    }
    delete w;
  }
}

// Loading from a file and closing the window close an open find window.
TEST_F(FormLstReg, LoadingAndClosingCloseTheFindWindow) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  w->show();
  w->activateWindow();
  for (int i = 0; i < 50 && !w->WasActivated(); ++i) QApplication::processEvents();
  if (!w->WasActivated()) GTEST_SKIP() << "no window activation on this platform";
  QAction* find = nullptr;
  for (QAction* a : w->actions())
    if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F)) find = a;
  ASSERT_TRUE(find);
  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  RecordsHooks().OpenFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
  w->LoadFromFile();
  EXPECT_FALSE(findOpen()) << "loading from a file";
  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(findOpen()) << "closing the window";
  RecordsHooks() = TRecordsHooks();
}

// The file command asks for an exchange file through the shared CGxml
// dialog's title and filter; a file of another kind is ignored unread and
// untold, and the list stays unchanged.
TEST_F(FormLstReg, LoadFromAFileAsksForACGxmlFileAndIgnoresAnotherKind) {
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  QString title, filter;
  const QString other = QDir(QDir::tempPath()).filePath(U("inscrieri.xml"));
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString&, const QString& f) {
    title = t;
    filter = f;
    return other;
  };
  w->LoadFromFile();
  EXPECT_EQ(title, U("Alegeţi fişierul CGxml"));
  EXPECT_TRUE(filter.startsWith(U("Fişier CGxml 1.0 ("))) << filter.toStdString();
  EXPECT_TRUE(filter.contains(U("*.CGxml")));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  EXPECT_FALSE(w->Modified());
  RecordsHooks() = TRecordsHooks();
}

// A list that passes the check shows "Datele introduse sunt valide" at 130 %
// of the hint font, larger than a hint at the usual size.
TEST_F(FormLstReg, TheValidDataHintIsShownLarger) {
  grid.SetCells(13, 1, Regs({Reg(2, 1, U("1/1"))}));
  TFormLstReg* w = Open(1);
  ASSERT_TRUE(w);
  // The land's references whole, as the property's list sets them.
  w->Ctl().List.LstRefParcHasActe = {true};
  w->Ctl().List.LstRefParcHasUI = {false};
  w->Ctl().List.LstRefParcType = {tiTeren};
  w->show();
  QApplication::processEvents();
  ui::CreateColorHintWindow(nullptr);
  ui::ShowColorHint(w->GridOf(2), U("x"), 0, false, false, 0);
  ASSERT_TRUE(ui::ColorHintWindow());
  const int usual = ui::ColorHintWindow()->font().pixelSize();
  w->CheckRegistrations();
  ASSERT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  ASSERT_EQ(ui::ColorHintWindow()->Text(), U("Datele introduse sunt valide"));
  EXPECT_GT(ui::ColorHintWindow()->font().pixelSize(), usual);
  ui::HideColorHint();
  ui::FreeColorHintWindow();
}

// The window takes the window font of the program's font settings, both
// grids the table font with the header at the header size.
TEST_F(FormLstReg, TakesTheWindowAndTableFonts) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormLstReg* w = Open(1);
  distinct.Restore();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(w->font().pointSize(), 14);
  for (const char* name : {"XStringGridPart2", "XStringGridPart3"}) {
    SCOPED_TRACE(name);
    auto* g = w->findChild<TXStringGrid*>(QLatin1String(name));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(g->font().pointSize(), 11);
    EXPECT_EQ(g->Columns(2)->HeaderFont.pointSize(), 12);
  }
}

}  // namespace
