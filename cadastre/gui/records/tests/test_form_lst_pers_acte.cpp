// The persons and deeds windows of a table row over fixture sector and
// multiple-cadastre tables (offscreen): one window per row and kind, the
// second request bringing it forward with the grid's Tag selected, the
// cascade, the save writing only that row's cell as one undo step, 3024 /
// 3025 when the row's identifier changed (nothing written, the window open
// and modified), 3013 on close, the multiple-cadastre deeds layout, and a
// deed number edited in the deeds window leaving the row's registrations
// linked to it.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "ControlTable.h"
#include "FormLstActe.h"
#include "PlovitTest.h"
#include "FormLstPers.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "FormPlace.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "MsgSink.h"
#include "RecordsKit.h"
#include "RegistrationList.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkDocument.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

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

TPerson Pers(const char* last, const char* first, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica, p.SetLastName(U(last)), p.SetFirstName(U(first)), p.CnpCui = U(cnp);
  p.Address.IsOutRomania = true, p.Address.Description = U("Germania"), p.Address.IsForPerson = true;
  return p;
}

TDeed Deed(const char* nr, double date, const char* auth) {
  TDeed d;
  d.Number = U(nr), d.Data = date, d.FDeedType = 0, d.Authority = U(auth);
  return d;
}

class RowLists : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = VudIniFileName;
    savedSys = IsSystematicMode;
    VudIniFileName = dir.filePath(U("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    persons.Add(Pers("Pop", "Ion", "1800101221144"));
    persons.Add(Pers("Albu", "Ana", "2950315400123"));
    deeds.Add(Deed("12", 43500, "Notar A"), false);
    deeds.Add(Deed("13", 43600, "Notar B"), false);
    grid.SetColCount(15);
    grid.SetRowCount(3);
    for (int r = 1; r <= 2; ++r) {
      grid.SetCells(2, r, QString::number(1000 + r));
      grid.SetCells(11, r, persons.SaveToCsvString(u','));
      grid.SetCells(12, r, deeds.SaveToCsvString(u','));
    }
    undo.SetXStringGrid(&grid);
    undo.SetMaxMemSizeInMB(8);
    grid.SetSGUndoRedo(&undo);
    undo.StopRecord = false;
  }
  void TearDown() override {
    std::vector<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TRowWindow*>(w)) open.push_back(w);
    for (QWidget* w : open) delete w;
    grid.SetSGUndoRedo(nullptr);
    SetMsgSink(nullptr);
    VudIniFileName = saved;
    IsSystematicMode = savedSys;
    RecordsSettingsFileOverride().clear();
    SectionFormLstActe() = U("FormLstActeSC setting");
  }
  TFormLstPers* OpenPers(int row, const QString& regs = {}) {
    return ShowFormLstPers(&grid, true, IsSystematicMode ? U("7") : QString(), grid.Cells(2, row), grid.Cells(11, row),
                           regs, -1, 0, row, {});
  }
  TFormLstActe* OpenActe(int row) {
    return ShowFormLstActe(&grid, IsSystematicMode ? 8 : 5, U("Cluj"), IsSystematicMode ? U("7") : QString(),
                           grid.Cells(2, row), grid.Cells(12, row), row, {});
  }
  static void Activate(QWidget* w) {
    w->activateWindow();
    for (int i = 0; i < 50 && !static_cast<TRowWindow*>(w)->WasActivated(); ++i) QApplication::processEvents();
  }
  QTemporaryDir dir;
  QString saved;
  bool savedSys = false;
  TSink sink;
  TPersonList persons;
  TDeedList deeds;
  TXStringGrid grid;
  TSGUndoRedoManager undo;
};

TEST_F(RowLists, OneWindowPerRowAndKindTagAndCascade) {
  IsSystematicMode = true;
  TFormLstPers* p = OpenPers(1);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->windowTitle(),
            U("Titulari / persoane deţinătoare ale imobilului cu identificator teren 1001, sector cadastral numărul 7"));
  EXPECT_EQ(p->FramePers1->XStringGridPers->ColCount(), 8);
  EXPECT_FALSE(p->Modified());
  EXPECT_FALSE(p->FramePers1->ButtonSortCota->isEnabled()) << "no registrations: no share sort";
  TFormLstActe* a = OpenActe(1);
  ASSERT_TRUE(a);
  EXPECT_NE(static_cast<QWidget*>(a), static_cast<QWidget*>(p)) << "one window per kind";
  EXPECT_EQ(a->FrameActe1->XStringGridActe->ColCount(), 9);

  // The same row again: the open window, with the grid's Tag selected.
  grid.setProperty("Tag", persons.GetPerson(1).GetIdChkSum());
  EXPECT_EQ(OpenPers(1), p);
  EXPECT_EQ(p->FramePers1->XStringGridPers->Row(), 2);
  grid.setProperty("Tag", deeds.GetDeed(1).GetIdChkSum());
  EXPECT_EQ(OpenActe(1), a);
  EXPECT_EQ(a->FrameActe1->XStringGridActe->Row(), 2);
  grid.setProperty("Tag", 0);
  EXPECT_EQ(FindFormLstPers(&grid, 1), p);
  EXPECT_EQ(FindFormLstActe(&grid, 1), a);
  EXPECT_EQ(FindFormLstPers(&grid, 2), nullptr);

  p->setGeometry(30, 50, 500, 300);
  TFormLstPers* p2 = OpenPers(2);
  const int step = ui::WindowCascadeStep();
  EXPECT_EQ(p2->geometry().topLeft(), p->geometry().topLeft() + QPoint(step, step));
  // Activation makes the row's cell of its column current.
  p2->Binding().Activate();
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), kLstPersCol);
  a->Binding().Activate();
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), kLstActeCol);
}

TEST_F(RowLists, SaveIsOneUndoStepOfThatRowOnly) {
  IsSystematicMode = false;
  TFormLstPers* p = OpenPers(2);
  ASSERT_TRUE(p);
  TFramePers* f = p->FramePers1;
  f->XStringGridPers->SetRow(1);
  f->XStringGridPers->SetSelection({1, 1, 1, 1});
  sink.answer = mrYes;
  f->DeletePersons();
  EXPECT_TRUE(p->FramePers1->Modificat());
  const QString row1 = grid.Cells(11, 1), old = grid.Cells(11, 2);
  const int before = undo.UndoCount();
  ASSERT_TRUE(p->Save());
  EXPECT_FALSE(p->FramePers1->Modificat());
  EXPECT_EQ(undo.UndoCount(), before + 1);
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(11, 2), u','));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetPerson(0).LastName(), U("Albu"));
  EXPECT_EQ(grid.Cells(11, 1), row1) << "the other row untouched";
  undo.DoUndo();
  EXPECT_EQ(grid.Cells(11, 2), old);

  // The deeds of a multiple-cadastre row: six columns, the scanned file
  // last, the window narrower by the dropped columns.
  SectionFormLstActe() = U("FormLstActeCM setting");
  TFormLstActe* a = OpenActe(1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->windowTitle(), U("Acte privind înscrierea imobilului cu număr de lucrare 1001"));
  TXStringGrid* g = a->FrameActe1->XStringGridActe;
  EXPECT_EQ(g->ColCount(), 6);
  EXPECT_EQ(g->Columns(5)->Caption(), U("Fişierul cu actul scanat"));
  const int dpi = a->logicalDpiX() > 0 ? a->logicalDpiX() : 96;
  EXPECT_EQ(a->width(), std::max(ui::MulDivScale(1094 - 370, 96, dpi), a->minimumSizeHint().width()));
  a->EditActeTot->setText(U("acte/toate.pdf"));
  a->SetModified(true);
  ASSERT_TRUE(a->Save());
  TDeedList d;
  ASSERT_TRUE(d.LoadFromCsvString(grid.Cells(12, 1), u','));
  EXPECT_EQ(d.FScanFileActeTot, U("acte/toate.pdf"));
  EXPECT_EQ(d.Count(), 2);
}

TEST_F(RowLists, ChangedIdentifierRefusesTheSaveAndCloseAsks) {
  for (bool sys : {true, false}) {
    IsSystematicMode = sys;
    sink.errors.clear(), sink.questions.clear();
    TFormLstActe* a = OpenActe(1);
    ASSERT_TRUE(a);
    a->FrameActe1->XStringGridActe->SetCell(kActeColAuthority, 1, U("Notar Z"));
    Activate(a);
    ASSERT_TRUE(a->WasActivated());
    grid.SetCells(2, 1, U("9999"));  // the table sorted or edited meanwhile
    const QString old = grid.Cells(12, 1);
    EXPECT_FALSE(a->Save());
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(sys ? U("identificatorul teren") : U("numărul lucrării")))
        << sink.errors[0].toStdString();
    EXPECT_EQ(grid.Cells(12, 1), old) << "nothing written";
    EXPECT_TRUE(a->FrameActe1->Modificat()) << "the edits stay in the window";
    EXPECT_EQ(a->FrameActe1->XStringGridActe->Cells(kActeColAuthority, 1), U("Notar Z"));

    sink.answer = mrCancel;
    EXPECT_FALSE(a->close());
    ASSERT_EQ(sink.questions.size(), 1);
    EXPECT_EQ(sink.questions[0], U("Datele au fost modificate. Salvăm?"));
    sink.answer = mrYes;  // refused again: it stays open
    EXPECT_FALSE(a->close());
    EXPECT_TRUE(a->isVisible());
    grid.SetCells(2, 1, U("1001"));
    sink.answer = mrYes;  // the row is back: Yes saves and closes
    EXPECT_TRUE(a->close());
    EXPECT_TRUE(grid.Cells(12, 1).contains(U("Notar Z")));
    grid.SetCells(12, 1, old);
  }
  // No closes without saving.
  TFormLstPers* p = OpenPers(1);
  Activate(p);
  p->SetModified(true);
  const QString old = grid.Cells(11, 1);
  sink.answer = mrNo;
  EXPECT_TRUE(p->close());
  EXPECT_EQ(grid.Cells(11, 1), old);
}

TEST_F(RowLists, EditedDeedNumberKeepsTheRowsRegistrationsLinked) {
  IsSystematicMode = true;
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.TitleType = 3, r.Quota = U("1/1");
  r.AddRefParc(U("TEREN"));
  r.RefDeedIndex = 1, r.RefDeedChkSum = deeds.GetDeed(1).GetIdChkSum();
  r.AddRefPers(0, persons.GetPerson(0).GetIdChkSum());
  TRegistrationList regs;
  regs.Add(r);
  grid.SetCells(13, 1, regs.SaveToCsvString(u','));
  const QString oldDeeds = grid.Cells(12, 1), oldRegs = grid.Cells(13, 1);

  TFormLstActe* a = OpenActe(1);
  ASSERT_TRUE(a);
  TXStringGrid* g = a->FrameActe1->XStringGridActe;
  g->SetCell(kActeColNumber, 2, U("13/A"));
  // Moved above the other deed too: the index follows as well.
  g->SetSelection({1, 2, 1, 2});
  a->FrameActe1->MoveRow(false);
  const int before = undo.UndoCount();
  ASSERT_TRUE(a->Save());
  EXPECT_EQ(undo.UndoCount(), before + 1) << "deeds and registrations in one step";
  TDeedList d;
  ASSERT_TRUE(d.LoadFromCsvString(grid.Cells(12, 1), u','));
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.GetDeed(0).Number, U("13/A"));
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(13, 1), u','));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetRegistration(0).RefDeedChkSum, d.GetDeed(0).GetIdChkSum());
  EXPECT_EQ(back.GetRegistration(0).RefDeedIndex, 0);
  undo.DoUndo();
  EXPECT_EQ(grid.Cells(12, 1), oldDeeds);
  EXPECT_EQ(grid.Cells(13, 1), oldRegs);
}

}  // namespace

namespace {

// With the row's registrations giving the holders different shares of the
// land, the share sort is offered and puts the larger share first.
TEST_F(RowLists, ShareSortFollowsTheRowsRegistrations) {
  IsSystematicMode = true;
  auto reg = [this](int persIndex, const char* quota) {
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.TitleType = 3, r.QuotaType = 0;
    r.Quota = U(quota);
    r.AddRefParc(U("TEREN"));
    r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
    r.AddRefPers(persIndex, persons.GetPerson(persIndex).GetIdChkSum());
    return r;
  };
  TRegistrationList regs;
  regs.Add(reg(0, "1/4"));
  regs.Add(reg(1, "3/4"));
  TFormLstPers* w = OpenPers(1, regs.SaveToCsvString(u','));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->FramePers1->ButtonSortCota->isEnabled());
  EXPECT_EQ(w->FramePers1->XStringGridPers->Cells(kPersColName, 1), U("Pop"));
  w->FramePers1->SortCota();
  EXPECT_EQ(w->FramePers1->XStringGridPers->Cells(kPersColName, 1), U("Albu")) << "3/4 before 1/4";
  EXPECT_TRUE(w->FramePers1->Modificat());
}

}  // namespace

namespace {

// The placement and the frame's column widths go into the window's section
// (python3's configparser reads them) and come back for the next window.
TEST_F(RowLists, SettingsSectionsKeepPlacementAndColumns) {
  IsSystematicMode = false;
  SectionFormLstActe() = U("FormLstActeCM setting");
  TFormLstActe* a = OpenActe(1);
  TFormLstPers* p = OpenPers(1);
  ASSERT_TRUE(a && p);
  Activate(a);
  Activate(p);
  a->FrameActe1->XStringGridActe->SetColWidths(4, 222);
  p->FramePers1->XStringGridPers->SetColWidths(1, 133);
  EXPECT_TRUE(a->close());
  EXPECT_TRUE(p->close());
  QApplication::processEvents();
  const QString ini = dir.filePath(U("plovit.ini"));
  const QString acte = test::PyIniSection(ini, U("FormLstActeCM setting"));
  const QString pers = test::PyIniSection(ini, U("FormLstPers setting"));
  EXPECT_TRUE(acte.contains(U("GridActe4=222"))) << acte.toStdString();
  EXPECT_TRUE(acte.contains(U("DPI="))) << acte.toStdString();
  EXPECT_TRUE(pers.contains(U("GridPers1=133"))) << pers.toStdString();
  TFormLstActe* again = OpenActe(2);
  QApplication::processEvents();
  EXPECT_EQ(again->FrameActe1->XStringGridActe->ColWidths(4), 222);
}

// Both windows against the table of their controls, frames and menu items
// (tests/data/row_list_windows_controls.txt).
TEST_F(RowLists, TheWindowsHoldEveryControlOfTheirTable) {
  IsSystematicMode = true;
  TFormLstPers* p = OpenPers(1);
  ASSERT_TRUE(p);
  EXPECT_TRUE(test::controls::HoldsItsTable(
      p, QStringLiteral("cadastre/gui/records/tests/data/row_list_windows_controls.txt"), U("TFormLstPers")));
  TFormLstActe* a = OpenActe(1);
  ASSERT_TRUE(a);
  EXPECT_TRUE(
      test::controls::HoldsItsTable(a, QStringLiteral("cadastre/gui/records/tests/data/row_list_windows_controls.txt"),
                                    U("TFormLstActe"), U("TFormLstPers")));
}

// The persons and deeds windows take the window font of the program's font
// settings, their frames the table font in the grid.
TEST_F(RowLists, TheWindowsTakeTheWindowFont) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormLstPers* p = OpenPers(1);
  TFormLstActe* a = OpenActe(1);
  distinct.Restore();
  ASSERT_TRUE(p && a);
  for (QWidget* w : {static_cast<QWidget*>(p), static_cast<QWidget*>(a)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w->font().pointSize(), 14);
  }
  EXPECT_EQ(p->FramePers1->XStringGridPers->font().pointSize(), 11);
  EXPECT_EQ(a->FrameActe1->XStringGridActe->font().pointSize(), 11);
}

}  // namespace

namespace {

// The windows of a work's row read it from the work's document, with no grid
// at all: what they show at opening and after a reload is the document's
// row, their save is one command on the document's stack, the identifier
// they check before it is the document's, and once the document is gone they
// read nothing.
TEST_F(RowLists, AWorksRowWindowsReadTheDocumentNotAGrid) {
  IsSystematicMode = true;
  TWorkDocument doc(TWorkKind::Sector);
  TWorkDocument* live = &doc;
  const TRowDocument source = [&live] { return live; };
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(2);
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.TitleType = 3, r.QuotaType = 0;
  r.Quota = U("1/4");
  r.AddRefParc(U("TEREN"));
  r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
  r.AddRefPers(0, persons.GetPerson(0).GetIdChkSum());
  TRegistrationList regs;
  regs.Add(r);
  r.Quota = U("3/4"), r.LstRefPersIndex.clear(), r.LstRefPersChkSum.clear();
  r.AddRefPers(1, persons.GetPerson(1).GetIdChkSum());
  regs.Add(r);
  rows.SetCell(2, 1, U("1001"));
  rows.SetCell(11, 1, persons.SaveToCsvString(u','));
  rows.SetCell(12, 1, deeds.SaveToCsvString(u','));
  rows.SetCell(13, 1, regs.SaveToCsvString(u','));

  TFormLstPers* p = ShowFormLstPers(nullptr, source, true, U("7"), U("1001"), -1, 0, 1, {});
  TFormLstActe* a = ShowFormLstActe(nullptr, source, 8, U("Cluj"), U("7"), U("1001"), 1, {});
  ASSERT_TRUE(p && a);
  EXPECT_EQ(p->FramePers1->XStringGridPers->Cells(kPersColName, 1), U("Pop"));
  EXPECT_EQ(p->FramePers1->XStringGridPers->Cells(kPersColName, 2), U("Albu"));
  EXPECT_TRUE(p->FramePers1->ButtonSortCota->isEnabled()) << "the record's registrations give the shares";
  EXPECT_EQ(a->FrameActe1->XStringGridActe->Cells(kActeColAuthority, 2), U("Notar B"));
  EXPECT_FALSE(p->Modified() || a->Modified());

  // The document changed under the windows: a reload shows its new row.
  TPersonList one;
  one.Add(Pers("Dobre", "Dan", "1700101221144"));
  TDeedList other;
  other.Add(Deed("99", 44000, "Notar Z"), false);
  rows.SetCellRecorded(11, 1, one.SaveToCsvString(u','));
  rows.SetCellRecorded(12, 1, other.SaveToCsvString(u','));
  ASSERT_TRUE(p->ReloadFromGrid());
  ASSERT_TRUE(a->ReloadFromGrid());
  EXPECT_EQ(p->FramePers1->XStringGridPers->Cells(kPersColName, 1), U("Dobre"));
  EXPECT_EQ(a->FrameActe1->XStringGridActe->Cells(kActeColAuthority, 1), U("Notar Z"));

  // A save is one command on the document's stack.
  a->FrameActe1->XStringGridActe->SetCell(kActeColAuthority, 1, U("Notar Y"));
  a->SetModified(true);
  const int steps = doc.UndoStack().Count();
  ASSERT_TRUE(a->Save());
  TDeedList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(12, 1), u','));
  EXPECT_EQ(back.GetDeed(0).Authority, U("Notar Y"));
  EXPECT_EQ(doc.UndoStack().Count(), steps + 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(rows.Cell(12, 1), other.SaveToCsvString(u','));

  // The identifier checked before a write is the document's row's.
  sink.errors.clear();
  rows.SetCell(2, 1, U("9999"));
  a->SetModified(true);
  EXPECT_FALSE(a->Save());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(rows.Cell(12, 1), other.SaveToCsvString(u','));

  live = nullptr;  // the editor let its work go
  EXPECT_FALSE(p->ReloadFromGrid());
  EXPECT_FALSE(a->ReloadFromGrid());
  EXPECT_EQ(p->FramePers1->XStringGridPers->Cells(kPersColName, 1), U("Dobre")) << "as it was";
  delete p;
  delete a;
}

}  // namespace

namespace {

// The enabling of both windows, one table of states by controls: the
// buttons of the bar, the share sort, the deeds' open-file buttons, and
// whether the window lets itself be closed (never before its first
// activation, never while a check runs, with the question 3013 once
// modified).
TEST_F(RowLists, EnablingOfTheRowListWindows) {
  IsSystematicMode = true;
  // The registrations of the row: each person's share, as many as given.
  const auto regsOf = [this](std::initializer_list<const char*> quotas) {
    TRegistrationList regs;
    int pers = 0;
    for (const char* q : quotas) {
      TRegistration r;
      r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.TitleType = 3, r.QuotaType = 0;
      r.Quota = U(q);
      r.AddRefParc(U("TEREN"));
      r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
      r.AddRefPers(pers, persons.GetPerson(pers).GetIdChkSum());
      ++pers;
      regs.Add(r);
    }
    return regs.SaveToCsvString(u',');
  };
  const QString scan = dir.filePath(U("extras.pdf"));
  {
    QFile f(scan);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  enum State { Fresh, Active, Running, Modified, OneReg, EqualShares, OtherShares, FileThere, FileMissing };
  struct Case {
    State state;
    const char* name;
    bool sortCota;     // the frame's share sort
    bool openIcon;     // the deeds' "open the file" button shows the file's icon
    bool closes;       // close() goes through
    bool asks;         // ... after the question 3013
  } cases[] = {
      {Fresh, "never activated", false, false, false, false},
      {Active, "activated, unchanged", false, false, true, false},
      {Running, "a check running", false, false, false, false},
      {Modified, "modified, No answered", false, false, true, true},
      {OneReg, "one registration", false, false, true, false},
      {EqualShares, "two registrations of equal shares", false, false, true, false},
      {OtherShares, "two registrations of other shares", true, false, true, false},
      {FileThere, "the scanned extract exists", false, true, true, false},
      {FileMissing, "the scanned extract is missing", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.questions.clear();
    sink.answer = mrNo;
    TFormLstPers* p = OpenPers(1, c.state == OneReg        ? regsOf({"1/1"})
                                  : c.state == EqualShares ? regsOf({"1/2", "1/2"})
                                  : c.state == OtherShares ? regsOf({"1/4", "3/4"})
                                                           : QString());
    TFormLstActe* a = OpenActe(1);
    ASSERT_TRUE(p && a);
    if (c.state == FileThere) a->EditExtrCF->setText(scan);
    if (c.state == FileMissing) a->EditExtrCF->setText(dir.filePath(U("lipsa.pdf")));
    if (c.state != Fresh) {
      Activate(p);
      Activate(a);
    }
    for (TRowWindow* w : {static_cast<TRowWindow*>(p), static_cast<TRowWindow*>(a)}) {
      for (const char* b : {"ButtonLoad", "ButtonCheck", "ButtonSave", "ButtonCancel"}) {
        auto* button = w->findChild<QPushButton*>(QLatin1String(b));
        ASSERT_TRUE(button) << b;
        EXPECT_TRUE(button->isEnabled()) << b;
        EXPECT_EQ(button->isDefault(), QLatin1String(b) == QLatin1String("ButtonSave")) << b;
      }
    }
    EXPECT_EQ(p->FramePers1->ButtonSortCota->isEnabled(), c.sortCota);
    EXPECT_EQ(!a->ButtonOpenExtrCF->icon().isNull(), c.openIcon);
    EXPECT_TRUE(a->ButtonOpenActeTot->icon().isNull()) << "no file named";
    EXPECT_TRUE(a->ButtonSelExtrCF->isEnabled() && a->ButtonSelActeTot->isEnabled());
    if (c.state == Running) p->InExecution = a->InExecution = true;
    if (c.state == Modified) p->SetModified(true), a->SetModified(true);
    if (c.state == FileThere || c.state == FileMissing) a->SetModified(false);
    EXPECT_EQ(p->close(), c.closes);
    EXPECT_EQ(a->close(), c.closes);
    EXPECT_EQ(sink.questions.size(), c.asks ? 2 : 0);
    p->InExecution = a->InExecution = false;
    delete p;
    delete a;
  }
}

// Closing a persons or deeds window closes the program's find window.
TEST_F(RowLists, ClosingAListWindowClosesTheFindWindow) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  TFormLstPers* p = OpenPers(1);
  TFormLstActe* a = OpenActe(2);
  ASSERT_TRUE(p && a);
  for (TRowWindow* w : {static_cast<TRowWindow*>(p), static_cast<TRowWindow*>(a)}) {
    Activate(w);
    if (!w->WasActivated()) GTEST_SKIP() << "no window activation on this platform";
    if (w == p)
      p->FramePers1->ActionFind->trigger();
    else
      a->FrameActe1->ActionFind->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(findOpen());
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(findOpen());
  }
}

// Both windows load from an exchange file through the exchange files'
// dialog of the program, under its own title.
TEST_F(RowLists, LoadingFromAFileAsksThroughTheExchangeFilesDialog) {
  QStringList titles;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString&, const QString& f) {
    titles << t;
    EXPECT_TRUE(f.startsWith(U("Toate fişierele ANCPI XML cunoscute ("))) << f.toStdString();
    return QString();
  };
  TFormLstPers* p = OpenPers(1);
  TFormLstActe* a = OpenActe(2);
  ASSERT_TRUE(p && a);
  p->LoadFromFile();
  a->LoadFromFile();
  RecordsHooks() = TRecordsHooks();
  EXPECT_EQ(titles, QStringList({U("Alegeţi fişierul cu formatul ANCPI"), U("Alegeţi fişierul cu formatul ANCPI")}));
}

// The deeds window's two file rows choose their scan through the program's
// dialog of scanned deeds: its title and filters, preset at the stored file
// (resolved against the attachment folders), else at the first of those
// folders; the select button and a double click on the edit both open it.
TEST_F(RowLists, TheFileRowsChooseThroughTheScannedDeedsDialog) {
  const QString base = dir.filePath(U("acte"));
  ASSERT_TRUE(QDir().mkpath(base));
  QFile scan(base + U("/extras.pdf"));
  ASSERT_TRUE(scan.open(QIODevice::WriteOnly));
  scan.close();
  const QString savedBase1 = BaseDirAttach1, savedBase2 = BaseDirAttach2;
  BaseDirAttach1 = base, BaseDirAttach2.clear();
  QStringList titles, starts, filters;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& start, const QString& f) {
    titles << t, starts << start, filters << f;
    return QString();
  };
  TFormLstActe* a = OpenActe(2);
  ASSERT_TRUE(a);
  a->show();
  QApplication::processEvents();
  a->EditExtrCF->setText(U("extras.pdf"));
  a->EditActeTot->clear();
  a->ButtonSelExtrCF->click();
  a->ButtonSelActeTot->click();
  const QPointF at(a->EditActeTot->rect().center());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, a->EditActeTot->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(a->EditActeTot, &dbl);
  RecordsHooks() = TRecordsHooks();
  BaseDirAttach1 = savedBase1, BaseDirAttach2 = savedBase2;
  ASSERT_EQ(titles.size(), 3) << "the double click opens the dialog too";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(titles[i], U("Alegeţi fişierul cu actul scanat"));
    EXPECT_TRUE(filters[i].startsWith(U("Toate fişierele cunoscute (*.pdf *.PDF *.bmp"))) << filters[i].toStdString();
    EXPECT_TRUE(filters[i].contains(U(";;Fişier Adobe PDF (*.pdf *.PDF);;"))) << filters[i].toStdString();
  }
  EXPECT_EQ(QFileInfo(starts[0]).canonicalFilePath(), QFileInfo(scan.fileName()).canonicalFilePath());
  EXPECT_EQ(QFileInfo(starts[1]).canonicalFilePath(), QFileInfo(base).canonicalFilePath());
}

// "Datele introduse sunt valide" after a check is shown at 130 % of the hint
// font, larger than the hints at the usual size.
TEST_F(RowLists, TheValidDataHintIsShownLarger) {
  TFormLstPers* p = OpenPers(1);
  TFormLstActe* a = OpenActe(2);
  ASSERT_TRUE(p && a);
  p->show();
  a->show();
  QApplication::processEvents();
  ui::CreateColorHintWindow(nullptr);  // the editor's, shared by its windows
  const struct {
    const char* what;
    QWidget* at;
    std::function<void()> check;
  } cases[] = {{"persons", p->FramePers1->XStringGridPers, [p] { p->Check(); }},
               {"deeds", a->FrameActe1->XStringGridActe, [a] { a->Check(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ShowColorHint(c.at, U("x"), 0, false, false, 0);
    ASSERT_TRUE(ui::ColorHintWindow());
    const int usual = ui::ColorHintWindow()->font().pixelSize();
    c.check();
    ASSERT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
    ASSERT_EQ(ui::ColorHintWindow()->Text(), U("Datele introduse sunt valide"));
    EXPECT_GT(ui::ColorHintWindow()->font().pixelSize(), usual);
  }
  ui::HideColorHint();
  ui::FreeColorHintWindow();
}

}  // namespace
