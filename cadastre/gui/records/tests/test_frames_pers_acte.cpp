// The persons and deeds grid frames (offscreen): lists through the grids in
// each owner's column layout and back, the person dialog's edits (any field
// marks the frame modified), add on the lone empty row, the delete rules,
// copy and paste between two frames of each kind (the deeds' row tags in the
// private clipboard bytes, read by python3's struct), the sorts, and every
// check reaction selecting its row and cell.
#include <QLabel>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "ActeGridRows.h"
#include "CellEditor.h"
#include "ComboSmart.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "FrmIntPers.h"
#include "MsgSink.h"
#include "FrmFindReplace.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "RecordsKit.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TSink : TMsgSink {
  QStringList errors, questions;
  int answer = mrYes;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answer;
  }
  bool TakesFormlessMessages() const override { return true; }
};

class TMemClipboard : public TClipboardAccess {
 public:
  QList<QPair<TClipFormat, QByteArray>> items;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return true;
    return false;
  }
  QByteArray GetData(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return i.second;
    return {};
  }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& it, const QString& t) override { items = it, text = t; }
};

TAddress Abroad() {
  TAddress a;
  a.IsOutRomania = true;
  a.Description = U("Germania, Berlin");
  a.IsForPerson = true;
  return a;
}

TPerson Pers(const char* last, const char* first, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(U(last));
  p.SetFirstName(U(first));
  p.CnpCui = U(cnp);
  p.Address = Abroad();
  return p;
}

TDeed Deed(const char* nr, double date, int16_t type, const char* auth) {
  TDeed d;
  d.Number = U(nr), d.Data = date, d.FDeedType = type, d.Authority = U(auth);
  return d;
}

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = VudIniFileName;
    savedSys = IsSystematicMode;
    VudIniFileName = dir.filePath(U("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    BaseDirAttach1 = dir.path() + u'/';
    SetMsgSink(&sink);
    SetClipboardAccess(&clip);
    GMutaMouse = false;
  }
  void TearDown() override {
    SetClipboardAccess(nullptr);
    SetMsgSink(nullptr);
    RecordsHooks() = TRecordsHooks();
    SetFormIntDeedExec({});
    VudIniFileName = saved;
    IsSystematicMode = savedSys;
    BaseDirAttach1.clear();
    RecordsSettingsFileOverride().clear();
  }
  TPersonList Persons(std::initializer_list<TPerson> ps) {
    TPersonList l;
    for (const TPerson& p : ps) l.Add(p);
    return l;
  }
  QTemporaryDir dir;
  QString saved;
  bool savedSys = false;
  TSink sink;
  TMemClipboard clip;
};

TEST_F(Frames, PersonsThroughEachLayoutAndBack) {
  struct {
    bool address, scan;
    int cols;
  } cases[] = {{false, false, 6}, {false, true, 6}, {true, false, 7}, {true, true, 8}};
  TPerson a = Pers("Pop", "Ion", "0");
  a.ScanFile = U("ci/pop.pdf");
  TPerson b = Pers("Ardelean", "Maria", "2950315400123");
  b.PersType = pkJuridica;
  const TPersonList in = Persons({a, b});
  for (const auto& c : cases) {
    TFramePers f;
    f.InitFrame(c.address, c.scan, -1, 0);
    const std::string where = "address " + std::to_string(c.address) + " scan " + std::to_string(c.scan);
    EXPECT_EQ(f.XStringGridPers->ColCount(), c.cols) << where;
    EXPECT_EQ(f.ActionViewFile->isVisible(), c.address && c.scan) << where;
    f.LoadPersonListInGrid(1, in);
    TXStringGrid* g = f.XStringGridPers;
    EXPECT_EQ(g->Cells(kPersColName, 1), U("Pop")) << where;
    EXPECT_EQ(g->Cells(kPersColCnp, 1), QString()) << "a code of \"0\" shows empty; " << where;
    EXPECT_EQ(g->Cells(kPersColKind, 2), U("Persoană juridică")) << where;
    if (c.address) {
      EXPECT_EQ(g->Cells(kPersColAddress, 1), a.Address.GetText()) << where;
    }
    if (c.cols == 8) {
      EXPECT_EQ(g->Cells(kPersColScan, 1), U("ci/pop.pdf")) << where;
    }
    TPersonList out;
    f.LoadPersonListFromGrid(out);
    ASSERT_EQ(out.Count(), 2) << where;
    EXPECT_TRUE(out.GetPerson(0).IsEqualWith(a)) << where;
    EXPECT_TRUE(out.GetPerson(1).IsEqualWith(b)) << where;
    EXPECT_EQ(f.GetAllNames(), a.GetTextNume() + U(", ") + b.GetTextNume()) << where;
  }
}

// The dialog's edit and the added row are told to the frame's owner, as the
// frame's other edits are: once for each change, never for an unchanged one.
TEST_F(Frames, PersonDialogAnyFieldMarksModifiedAndAddEditsTheEmptyRow) {
  TFramePers f;
  f.InitFrame(true, false, -1, 0);
  f.LoadPersonListInGrid(1, Persons({Pers("Pop", "Ion", "1800101221144")}));
  f.SetModificat(false);
  int told = 0;
  f.OnModified = [&] { ++told; };
  // An e-mail is no part of the request-form text; it still is a change.
  RecordsHooks().Exec = [](QDialog& d) {
    auto& p = dynamic_cast<TFormIntPers&>(d);
    p.EditEmail->setText(U("ion.pop@example.ro"));
    p.ButtonOkClick();
    return p.result();
  };
  f.XStringGridPers->SetRow(1);
  f.EditCurrentPerson();
  EXPECT_TRUE(f.Modificat());
  EXPECT_EQ(told, 1);
  ASSERT_TRUE(f.PersonOfRow(1));
  EXPECT_EQ(f.PersonOfRow(1)->Email, U("ion.pop@example.ro"));
  // Nothing changed in the dialog: nothing marked.
  f.SetModificat(false);
  RecordsHooks().Exec = [](QDialog& d) {
    d.accept();
    return d.result();
  };
  told = 0;
  f.EditCurrentPerson();
  EXPECT_FALSE(f.Modificat());
  EXPECT_EQ(told, 0);

  // Add on the lone empty row edits that row; a cancelled dialog keeps it.
  TFramePers e;
  e.InitFrame(true, false, -1, 0);
  int opened = 0;
  RecordsHooks().Exec = [&](QDialog& d) {
    ++opened;
    d.reject();
    return d.result();
  };
  e.AddPerson();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(e.XStringGridPers->RowCount(), 2) << "no second row";
  e.LoadPersonListInGrid(1, Persons({Pers("Pop", "Ion", "1800101221144")}));
  e.SetModificat(false);
  int added = 0;
  e.OnModified = [&] { ++added; };
  e.AddPerson();
  EXPECT_EQ(e.XStringGridPers->RowCount(), 3) << "a row inserted below and edited";
  EXPECT_EQ(e.XStringGridPers->Row(), 2);
  EXPECT_TRUE(e.Modificat());
  EXPECT_EQ(added, 1) << "the row inserted is told";
  // A holder added through its dialog is told once.
  RecordsHooks().Exec = [](QDialog& d) {
    auto& p = dynamic_cast<TFormIntPers&>(d);
    p.EditEmail->setText(U("ana@example.ro"));
    p.ButtonOkClick();
    return p.result();
  };
  e.SetModificat(false);
  added = 0;
  e.AddPerson();
  EXPECT_EQ(e.XStringGridPers->RowCount(), 4);
  EXPECT_EQ(added, 1);
}

TEST_F(Frames, PersonsDeleteScanCellsCopyPasteAndSort) {
  TFramePers f;
  f.InitFrame(true, true, -1, 0);
  TPerson z = Pers("Zamfir", "Ana", "1800101221144");
  z.ScanFile = U("z.pdf");
  TPerson a = Pers("Albu", "Dan", "2950315400123");
  a.ScanFile = U("a.pdf");
  f.LoadPersonListInGrid(1, Persons({z, a}));
  TXStringGrid* g = f.XStringGridPers;
  // Only scanned-file cells selected: the files go, the rows stay, no question.
  g->SetSelection({kPersColScan, 1, kPersColScan, 2});
  f.DeleteFromMenu();
  EXPECT_TRUE(sink.questions.isEmpty());
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_TRUE(f.PersonOfRow(1)->ScanFile.isEmpty());
  EXPECT_TRUE(g->Cells(kPersColScan, 2).isEmpty());
  // Sorting writes every row again and marks the frame.
  f.SetModificat(false);
  f.SortAlpha();
  EXPECT_TRUE(f.Modificat());
  EXPECT_EQ(g->Cells(kPersColName, 1), U("Albu"));
  EXPECT_EQ(f.PersonOfRow(2)->LastName(), U("Zamfir"));

  // Copy a row without a person too: an empty person on the clipboard.
  g->SetRowCount(4);
  g->SetSelection({1, 2, 3, 3});
  f.Copy(false);
  TPersonList clipped;
  ASSERT_TRUE(clipped.LoadFromClipboard());
  ASSERT_EQ(clipped.Count(), 2);
  EXPECT_EQ(clipped.GetPerson(0).LastName(), U("Zamfir"));
  EXPECT_TRUE(clipped.GetPerson(1).IsEmpty());
  EXPECT_TRUE(clip.text.contains(U("Zamfir")));

  // Pasted into a second frame: the persons themselves, not only the texts.
  TFramePers other;
  other.InitFrame(true, true, -1, 0);
  other.SetEnabledMenuGrid();
  EXPECT_TRUE(other.ActionPaste->isEnabled());
  other.Paste();
  TPersonList got;
  other.LoadPersonListFromGrid(got);
  ASSERT_EQ(got.Count(), 2);
  EXPECT_TRUE(got.GetPerson(0).IsEqualWith(f.PersonOfRow(2) ? *f.PersonOfRow(2) : TPerson()));
  EXPECT_EQ(other.XStringGridPers->Cells(kPersColCnp, 1), U("1800101221144"));
  EXPECT_TRUE(other.Modificat());

  // Deleting an all-empty selection asks nothing; a filled one asks 302.
  g->SetSelection({1, 3, 1, 3});
  f.DeletePersons();
  EXPECT_TRUE(sink.questions.isEmpty());
  EXPECT_EQ(g->RowCount(), 3);
  sink.answer = mrNo;
  g->SetSelection({1, 1, 1, 1});
  f.DeletePersons();
  EXPECT_EQ(sink.questions, QStringList{U("Ştergem rândul din tabel?")});
  EXPECT_EQ(g->RowCount(), 3) << "No keeps the row";
}

// The scan-file cells of both grids choose their file through the program's
// dialog of scanned deeds, preset at the cell's file when it exists, else at
// the first attachment folder.
TEST_F(Frames, ScanCellsChooseThroughTheScannedDeedsDialog) {
  QFile existing(dir.filePath(U("z.pdf")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QStringList titles, starts, filters;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& start, const QString& f) {
    titles << t, starts << start, filters << f;
    return QString();
  };
  const auto browse = [](TXStringGrid* g, int col, int row) {
    g->window()->resize(900, 260);
    g->window()->show();
    g->setFocus();
    QApplication::processEvents();
    g->SetCol(col);
    g->SetRow(row);
    g->SetEditorMode(true);
    auto* editor = dynamic_cast<TEditCellEditor*>(g->CellEditor());
    ASSERT_TRUE(editor && editor->OnElipsisClick);
    editor->OnElipsisClick(nullptr);
  };
  TFramePers p;
  p.InitFrame(true, true, -1, 0);
  TPerson z = Pers("Zamfir", "Ana", "1800101221144");
  z.ScanFile = U("z.pdf");
  TPerson a = Pers("Albu", "Dan", "2950315400123");
  a.ScanFile = U("lipsa.pdf");
  p.LoadPersonListInGrid(1, Persons({z, a}));
  browse(p.XStringGridPers, kPersColScan, 1);
  browse(p.XStringGridPers, kPersColScan, 2);
  TFrameActe d;
  d.InitFrame(5);
  TDeed deed = Deed("12", 43500, 0, "Notar");
  deed.ScanFile = U("z.pdf");
  TDeedList deeds;
  deeds.Add(deed, false);
  d.FDeedList = deeds;
  d.LoadDeedListInGrid(1, deeds);
  browse(d.XStringGridActe, 5, 1);
  for (QWidget* w : {static_cast<QWidget*>(&d), static_cast<QWidget*>(&p)}) w->hide();
  ASSERT_EQ(titles.size(), 3);
  const QString file = QFileInfo(existing.fileName()).canonicalFilePath();
  const QStringList expected = {file, QFileInfo(dir.path()).canonicalFilePath(), file};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(titles[i], U("Alegeţi fişierul cu actul scanat"));
    EXPECT_TRUE(filters[i].startsWith(U("Toate fişierele cunoscute (*.pdf *.PDF *.bmp"))) << filters[i].toStdString();
    EXPECT_EQ(QFileInfo(starts[i]).canonicalFilePath(), expected[i]) << i;
  }
}

TEST_F(Frames, PersonsCheckReactionsSelectTheirCell) {
  QFile(dir.filePath(U("ci.pdf"))).open(QIODevice::WriteOnly);
  TPerson noAddr = Pers("Pop", "Ion", "1800101221144");
  noAddr.Address = TAddress();
  noAddr.Address.IsForPerson = true;
  TPerson s1 = Pers("Pop", "Ion", "1800101221144"), s2 = Pers("Albu", "Ana", "2950315400123");
  s1.ScanFile = s2.ScanFile = U("ci.pdf");
  struct {
    const char* name;
    TPersonList list;
    const char* msg;  // empty: any address error
    int row, col;
  } cases[] = {
      {"none", {}, "Nu au fost introduse persoane", 1, -1},
      {"same name", Persons({Pers("Pop", "Ion", "1800101221144"), Pers("Albu", "Ana", "2950315400123"),
                             Pers("Pop", "Ion", "1800101221144")}), "Există persoane ce au acelaşi nume", 3, -1},
      {"same code", Persons({Pers("Pop", "Ion", "1800101221144"), Pers("Albu", "Ana", "1800101221144")}),
       "Există persoane ce au acelaşi CNP", 2, -1},
      {"same scan file", Persons({s1, s2}), "Fişierul „", 2, -1},
      {"no address", Persons({Pers("Albu", "Ana", "2950315400123"), noAddr}), "", 2, kPersColAddress},
  };
  for (auto& c : cases) {
    TFramePers f;
    f.InitFrame(true, true, -1, 0);
    f.LoadPersonListInGrid(1, c.list);
    sink.errors.clear();
    EXPECT_FALSE(f.IsValidDate()) << c.name;
    ASSERT_EQ(sink.errors.size(), 1) << c.name;
    if (*c.msg) {
      EXPECT_TRUE(sink.errors[0].startsWith(U(c.msg))) << c.name << ": " << sink.errors[0].toStdString();
    }
    EXPECT_EQ(f.XStringGridPers->Row(), c.row) << c.name;
    if (c.col >= 0) {
      EXPECT_EQ(f.XStringGridPers->Col(), c.col) << c.name;
    }
  }
  TFramePers ok;
  ok.InitFrame(true, false, -1, 0);
  ok.LoadPersonListInGrid(1, Persons({Pers("Pop", "Ion", "1800101221144")}));
  EXPECT_TRUE(ok.IsValidDate());
}

// ---------------------------------------------------------------- deeds

TEST_F(Frames, DeedsThroughEachLayoutAndBack) {
  TDeed full = Deed("12/2019", 43500, 0, "Notar Pop Ana");
  full.CurrencyType = 13, full.CurrencyAmount = 1250.5, full.Notes = U("act adiţional 3"), full.ScanFile = U("a/12.pdf");
  const TDeed untyped = Deed("7", 0, -1, "Primăria");
  struct {
    const char* name;
    bool systematic;
    int scanCol, cols;
    std::vector<int> widths;  // at 96 dots per inch
  } cases[] = {{"CP", false, 0, 5, {24, 70, 107, 130, 144}},
               {"multiple cadastre", false, 5, 6, {24, 70, 107, 130, 144, 200}},
               {"sector", true, 8, 9, {24, 70, 107, 130, 144, 70, 80, 220, 200}}};
  for (const auto& c : cases) {
    IsSystematicMode = c.systematic;
    TFrameActe f;
    f.InitFrame(c.scanCol);
    TXStringGrid* g = f.XStringGridActe;
    EXPECT_EQ(g->ColCount(), c.cols) << c.name;
    const int dpi = f.logicalDpiX() > 0 ? f.logicalDpiX() : 96;
    std::vector<int> widths;
    for (int w : c.widths) widths.push_back(w * dpi / 96);
    EXPECT_EQ(g->ColumnsWidth(), widths) << "the handle column keeps its own width; " << c.name;
    TDeedList in;
    in.Add(full, false);
    in.Add(untyped, false);
    f.FDeedList = in;
    f.LoadDeedListInGrid();
    EXPECT_EQ(g->Cells(kActeColNumber, 1), U("12/2019")) << c.name;
    EXPECT_EQ(g->Cells(kActeColType, 2), QString()) << "no type, empty cell; " << c.name;
    EXPECT_EQ(g->Cells(kActeColDate, 2), QString()) << c.name;
    EXPECT_EQ(g->Objects(kActeColNumber, 1).value, full.GetIdChkSum()) << "the row tag; " << c.name;
    EXPECT_TRUE(f.CheckBoxAccNoData->isEnabled()) << "a row without a date; " << c.name;
    if (c.scanCol) {
      EXPECT_EQ(g->Cells(c.scanCol, 1), U("a/12.pdf")) << c.name;
    }
    f.SaveDeedListFromGrid();
    ASSERT_EQ(f.FDeedList.Count(), 2) << c.name;
    const TDeed back = f.FDeedList.GetDeed(0);
    EXPECT_EQ(back.Number, full.Number) << c.name;
    EXPECT_DOUBLE_EQ(back.Data, full.Data) << c.name;
    EXPECT_EQ(back.Authority, full.Authority) << c.name;
    EXPECT_EQ(back.ScanFile, full.ScanFile) << "a field without a column is kept; " << c.name;
    if (c.systematic) {
      EXPECT_EQ(back.CurrencyType, 13) << c.name;
      EXPECT_DOUBLE_EQ(back.CurrencyAmount, 1250.5) << c.name;
      EXPECT_EQ(back.Notes, full.Notes) << c.name;
    }
    EXPECT_EQ(f.FDeedList.GetDeed(1).FDeedType, -1) << c.name;
    EXPECT_EQ(f.FLstOldChksum, (QVector<int32_t>{full.GetIdChkSum(), untyped.GetIdChkSum()})) << c.name;
  }
}

TEST_F(Frames, DeedEditedKeepsItsOldIdentityAndTheAcceptNoDateBox) {
  TFrameActe f;
  f.InitFrame(5);
  TDeedList in;
  const TDeed d0 = Deed("12", 43500, 0, "Notar A"), d1 = Deed("13", 0, 0, "Notar B");
  in.Add(d0, false);
  in.Add(d1, false);
  f.FDeedList = in;
  f.LoadDeedListInGrid();
  // The number typed in its cell, the authority through the dialog.
  f.XStringGridActe->SetCell(kActeColNumber, 1, U("12 bis"));
  SetFormIntDeedExec([](TFormIntDeed& d) {
    d.AuthorityEdit()->setText(U("Notar C"));
    d.OkButton()->click();
    return d.result();
  });
  f.XStringGridActe->SetRow(2);
  f.SetModificat(false);
  f.EditCurrentDeed();
  EXPECT_TRUE(f.Modificat());
  f.SaveDeedListFromGrid();
  ASSERT_EQ(f.FDeedList.Count(), 2);
  EXPECT_EQ(f.FDeedList.GetDeed(0).Number, U("12 bis"));
  EXPECT_EQ(f.FDeedList.GetDeed(1).Authority, U("Notar C"));
  EXPECT_EQ(f.FLstOldChksum, (QVector<int32_t>{d0.GetIdChkSum(), d1.GetIdChkSum()}))
      << "each edited deed keeps the identity it was loaded with";
  // A deed added since has none.
  f.XStringGridActe->SetRowCount(4);
  f.XStringGridActe->SetCells(kActeColNumber, 3, U("99"));
  f.SaveDeedListFromGrid();
  EXPECT_EQ(f.FLstOldChksum.value(2), 0);
  // The box only counts while a row has no date.
  EXPECT_TRUE(f.CheckBoxAccNoData->isEnabled());
  f.CheckBoxAccNoData->setChecked(true);
  EXPECT_TRUE(f.GetDeedList().FAccNoData);
  f.XStringGridActe->DeleteRow(3);
  f.XStringGridActe->SetCells(kActeColDate, 2, U("01.02.2020"));
  f.SaveDeedListFromGrid();
  EXPECT_FALSE(f.CheckBoxAccNoData->isEnabled());
}

// A double-click lands in the in-place editor of the current cell once a
// first click has opened it: it still opens the deed dialog. In a frame too
// narrow for the tool buttons and the whole caption of the check box, the
// box goes under the buttons and shows its caption.
// The first deed added to an empty list takes the list's one empty row (no
// empty row above it as the grid shows it); a later one goes below the
// current row; a cancelled dialog on the empty list adds no row.
TEST_F(Frames, DeedAddedToAnEmptyListIsItsFirstRow) {
  IsSystematicMode = true;
  TFrameActe f;
  f.InitFrame(8);
  f.FDeedList = TDeedList();
  f.LoadDeedListInGrid();
  TXStringGrid* g = f.XStringGridActe;
  SetFormIntDeedExec([](TFormIntDeed& d) {
    d.reject();
    return d.result();
  });
  f.AddDeed();
  EXPECT_EQ(g->RowCount(), 2) << "no second row";
  QString number = U("12");
  SetFormIntDeedExec([&number](TFormIntDeed& d) {
    d.NumberEdit()->setText(number);
    d.DateEdit()->setDate(QDate(2023, 3, 15));
    d.TypeCombo()->setCurrentIndex(0);
    d.AuthorityEdit()->setText(U("Notar A"));
    d.OkButton()->click();
    return d.result();
  });
  f.AddDeed();
  ASSERT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->Cells(kActeColNumber, 1), U("12"));
  EXPECT_EQ(g->Cells(kActeColAuthority, 1), U("Notar A"));
  number = U("13");
  f.AddDeed();
  ASSERT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->Cells(kActeColNumber, 1), U("12"));
  EXPECT_EQ(g->Cells(kActeColNumber, 2), U("13"));
  f.SaveDeedListFromGrid();
  ASSERT_EQ(f.FDeedList.Count(), 2);
  EXPECT_EQ(f.FDeedList.GetDeed(0).Number, U("12"));
  EXPECT_EQ(f.FDeedList.GetDeed(1).Number, U("13"));
}

TEST_F(Frames, DeedDialogFromTheCellEditorAndTheCheckBoxWhole) {
  QWidget host;  // the frame embedded, sized by its owner
  host.resize(720, 240);
  TFrameActe f(&host);
  f.InitFrame(0);
  TDeedList in;
  in.Add(Deed("12", 43500, 0, "Notar A"), false);
  f.FDeedList = in;
  f.LoadDeedListInGrid();
  f.resize(700, 220);
  host.show();
  TXStringGrid* g = f.XStringGridActe;
  g->SetRow(1);
  g->SetCol(kActeColNumber);
  // The editor of the current cell open, as a first click opens it.
  host.activateWindow();
  g->setFocus();
  QApplication::processEvents();
  g->SetEditorMode(true);
  ASSERT_NE(g->CellEditor(), nullptr);
  auto* meta = dynamic_cast<TMetaCellEditor*>(g->CellEditor());
  ASSERT_TRUE(meta && meta->Editor() && meta->Editor()->isVisible());
  int runs = 0;
  SetFormIntDeedExec([&runs](TFormIntDeed& d) {
    ++runs;
    d.AuthorityEdit()->setText(U("Notar D"));
    d.OkButton()->click();
    return d.result();
  });
  QWidget* e = meta->Editor();
  const QPointF at(e->rect().center());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, e->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e, &dbl);
  EXPECT_EQ(runs, 1);
  f.SaveDeedListFromGrid();
  EXPECT_EQ(f.FDeedList.GetDeed(0).Authority, U("Notar D"));

  const auto whole = [&] {
    QApplication::processEvents();
    f.layout()->activate();
    return f.CheckBoxAccNoData->width() >= f.CheckBoxAccNoData->sizeHint().width();
  };
  EXPECT_TRUE(whole()) << "wide frame";
  EXPECT_LT(f.CheckBoxAccNoData->y(), f.ButtonAdd->y() + f.ButtonAdd->height()) << "beside the buttons in a wide frame";
  f.resize(300, 220);
  EXPECT_TRUE(whole()) << "narrow frame";
  EXPECT_GE(f.CheckBoxAccNoData->y(), f.ButtonAdd->y() + f.ButtonAdd->height()) << "under the buttons in a narrow frame";
  f.resize(700, 220);
  EXPECT_TRUE(whole()) << "wide again";
  EXPECT_LT(f.CheckBoxAccNoData->y(), f.ButtonAdd->y() + f.ButtonAdd->height()) << "back beside the buttons";
}

TEST_F(Frames, DeedsCopyPasteBetweenFramesCarriesRowTags) {
  IsSystematicMode = true;
  TFrameActe a, b;
  a.InitFrame(8);
  b.InitFrame(8);
  TDeedList in;
  const TDeed d0 = Deed("12", 43500, 0, "Notar A"), d1 = Deed("13", 43600, 0, "Notar B");
  in.Add(d0, false);
  in.Add(d1, false);
  a.FDeedList = in;
  a.LoadDeedListInGrid();
  a.XStringGridActe->SetSelection({1, 1, 4, 2});
  a.Copy();
  const TClipFormat fmt = RegisterClipboardFormat(QString::fromLatin1(kGridActeClipFormat));
  ASSERT_TRUE(clip.HasFormat(fmt));
  const QString bin = dir.filePath(U("tags.bin"));
  {
    QFile out(bin);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(clip.GetData(fmt));
  }
  const test::ProcResult py = test::Run(
      U("python3"), {U("-c"), U("import struct,sys;b=open(sys.argv[1],'rb').read();w,h=struct.unpack('<ii',b[:8]);"
                              "v=struct.unpack('<%di'%(w*h),b[8:]);print(w,h,v[0],v[1],v[4],v[5])"),
                     bin});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QString::fromLatin1("4 2 %1 0 %2 0").arg(d0.GetIdChkSum()).arg(d1.GetIdChkSum()));

  b.XStringGridActe->SetRow(1);
  b.XStringGridActe->SetCol(1);
  b.Paste();
  EXPECT_EQ(b.XStringGridActe->Cells(kActeColAuthority, 2), U("Notar B"));
  EXPECT_EQ(b.XStringGridActe->Objects(kActeColNumber, 2).value, d1.GetIdChkSum()) << "the row tag came along";
  b.SaveDeedListFromGrid();
  b.SelectDeedInGrid(d1.GetIdChkSum());
  EXPECT_EQ(b.XStringGridActe->Row(), 2);
  EXPECT_EQ(b.FLstOldChksum, (QVector<int32_t>{0, 0})) << "pasted deeds are new to this frame";

  // Bytes that disagree with the pasted area: the text is pasted, the tags refused.
  clip.items = {{fmt, WriteGridActeTags(1, 1, {77})}};
  b.XStringGridActe->SetRowCount(4);
  b.XStringGridActe->SetRow(3);
  b.XStringGridActe->SetCol(1);
  b.Paste();
  EXPECT_EQ(b.XStringGridActe->Cells(kActeColNumber, 3), U("12"));
  EXPECT_NE(b.XStringGridActe->Objects(kActeColNumber, 3).value, 77);
}

TDeed Scanned(const char* nr, const char* file) {
  TDeed d = Deed(nr, 43500, 0, "Notar A");
  d.ScanFile = U(file);
  return d;
}

TEST_F(Frames, DeedsCheckReactionsSelectTheirCell) {
  IsSystematicMode = false;
  QFile(dir.filePath(U("act.pdf"))).open(QIODevice::WriteOnly);
  struct {
    const char* name;
    std::vector<TDeed> deeds;
    bool emptyRowFirst;
    int op;
    const char* msg;
    int row;
  } cases[] = {
      {"an empty row", {Deed("12", 43500, 0, "Notar A")}, true, 14, "Pe rândul 1 nu", 1},
      {"no deed", {}, false, 14, "Nu au fost introduse documentele", 1},
      {"twice", {Deed("12", 43500, 0, "Notar A"), Deed("13", 43501, 0, "Notar B"), Deed("12", 43500, 0, "Notar A")},
       false, 14, "Există documente introduse de două ori", 3},
      {"one scan file twice", {Scanned("12", "act.pdf"), Scanned("13", "act.pdf")}, false, 14, "Fişierul „", 2},
  };
  for (const auto& c : cases) {
    TFrameActe f;
    f.InitFrame(5);
    TDeedList l;
    for (const TDeed& d : c.deeds) l.Add(d, false);
    f.FDeedList = l;
    f.LoadDeedListInGrid();
    if (c.emptyRowFirst) {
      f.XStringGridActe->SetRow(1);
      f.XStringGridActe->InsertRow(1);
    }
    sink.errors.clear();
    EXPECT_FALSE(f.IsValidDate(uint8_t(c.op))) << c.name;
    ASSERT_EQ(sink.errors.size(), 1) << c.name;
    EXPECT_TRUE(sink.errors[0].startsWith(U(c.msg))) << c.name << ": " << sink.errors[0].toStdString();
    EXPECT_EQ(f.XStringGridActe->Row(), c.row) << c.name;
  }
  // For operation types 2 and 5 no deed is valid.
  TFrameActe e;
  e.InitFrame(5);
  e.LoadDeedListInGrid();
  EXPECT_TRUE(e.IsValidDate(2));
  EXPECT_TRUE(e.IsValidDate(5));
}

// Deleting persons or deeds, editing a person and offering one to the
// favourites close an open find window first.
TEST_F(Frames, CommandsOnTheRowsCloseTheFindWindow) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  TFramePers f;
  f.InitFrame(true, true, -1, 0);
  f.LoadPersonListInGrid(1, Persons({Pers("Zamfir", "Ana", "1800101221144"), Pers("Albu", "Dan", "2950315400123")}));
  TXStringGrid* g = f.XStringGridPers;
  struct {
    const char* what;
    std::function<void()> run;
  } cases[] = {{"favourites", [&] { g->SetRow(1), f.AddToFavorites(); }},
               {"edit", [&] {
                  RecordsHooks().Exec = [](QDialog&) { return int(QDialog::Rejected); };
                  g->SetRow(1), f.EditCurrentPerson();
                }},
               {"delete", [&] { g->SetSelection({1, 1, 1, 1}), f.DeletePersons(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.ActionFind->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(findOpen());
    c.run();
    EXPECT_FALSE(findOpen());
  }
  TFrameActe a;
  a.InitFrame(7);
  TDeedList l;
  TDeed d;
  d.Number = U("12"), d.Data = 43500, d.FDeedType = 0, d.Authority = U("Notar A");
  l.Add(d, false);
  a.LoadDeedListInGrid(1, l, false);
  a.ActionFind->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  a.XStringGridActe->SetSelection({1, 1, 1, 1});
  a.DeleteDeeds();
  EXPECT_FALSE(findOpen());
}

// Both frames and their titles take the window font of the program's font
// settings, their grids the table font (the header at the header size, at
// least as tall as its lines of that font), the rows 18 pixels plus 1.
TEST_F(Frames, TakeTheWindowAndTableFonts) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFramePers p;
  p.InitFrame(true, true, -1, 0);
  TFrameActe a;
  a.InitFrame(7);
  distinct.Restore();
  struct {
    QWidget* frame;
    QLabel* title;
    TXStringGrid* grid;
    int headerLines;
  } const cases[] = {{&p, p.LabelTitle, p.XStringGridPers, 2}, {&a, a.LabelTitle, a.XStringGridActe, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame->objectName().toStdString());
    EXPECT_EQ(c.frame->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(c.frame->font().pointSize(), 14);
    EXPECT_EQ(c.title->font().pointSize(), 14);
    EXPECT_EQ(c.grid->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(c.grid->font().pointSize(), 11);
    EXPECT_EQ(c.grid->Columns(1)->HeaderFont.pointSize(), 12);
    EXPECT_EQ(c.grid->Columns(1)->Font.pointSize(), 11);
    EXPECT_EQ(c.grid->RowHeights(1), 18 * c.grid->logicalDpiX() / 96 + 1);
    EXPECT_GE(c.grid->RowHeights(0), c.headerLines * QFontMetrics(c.grid->Columns(1)->HeaderFont).height());
  }
}

}  // namespace
