// The contestation dialog as widgets (offscreen): a record opened and
// accepted unchanged, a refused OK staying open, the check-all box following
// the parcels, and the register menu allocating a number and OK writing the
// request's row (read back by python3's csv).
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "FctStr.h"
#include "FormIntContest.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "RecordsKit.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

class FormIntContest : public ::testing::Test {
 protected:
  void SetUp() override { SetMsgSink(&sink); }
  void TearDown() override {
    SetFormIntContestExec({});
    SetMsgSink(nullptr);
  }
  TContested Record() const {
    TContested c;
    c.ContestId = 5;
    c.ContestNr = 3;
    c.ContestDate = 46000;
    c.LstRefParc = {QStringLiteral("TEREN")};
    c.Notes = QStringLiteral("n1\r\nn2");
    c.ActeDepuse = QStringLiteral("a\\nb");
    TOperContested o;
    o.StrTipOper = QStringLiteral("Rectificare");
    o.TipObiectOper = 5;
    o.UseObiectOper = 0;
    o.StrVal = QStringLiteral("10 mp");
    c.LstOper = {o};
    return c;
  }
  bool Show(TContested& c, const TOptContest& opt = TOptContest()) {
    return ShowFormIntContest(nullptr, QStringLiteral("7"), QStringLiteral("1234"), QStringLiteral("Aut"), u';',
                              &parcels, &areas, nullptr, nullptr, -1, 0, TStrLstInfoImob(), opt, c);
  }
  TErrSink sink;
  QStringList parcels = {QStringLiteral("TEREN"), QStringLiteral("C1")};
  QStringList areas = {QStringLiteral("SM=500"), QStringLiteral("SU=50")};
};

TEST_F(FormIntContest, OpensAndAcceptsUnchanged) {
  SetFormIntContestExec([](TFormIntContest& f) {
    EXPECT_TRUE(FormIntContestIsOpen);
    EXPECT_EQ(f.ParcelList()->topLevelItemCount(), 2);
    EXPECT_EQ(f.ParcelList()->topLevelItem(0)->text(1), QStringLiteral("CADGENNO=1234; SM=500mp"));
    EXPECT_EQ(f.OperList()->count(), 1);
    auto* all = f.findChild<QCheckBox*>(QStringLiteral("CheckBoxAllParc"));
    f.ParcelList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(all->checkState(), Qt::Checked);
    f.ParcelList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(all->checkState(), Qt::PartiallyChecked);
    f.OkButton()->click();
    return f.result();
  });
  TContested c = Record();
  ASSERT_TRUE(Show(c)) << sink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(FormIntContestIsOpen);
  EXPECT_TRUE(c.IsEqualWith(Record())) << c.GetElemDifWith(Record()).toStdString();
  EXPECT_EQ(c.ContestId, 5);
}

TEST_F(FormIntContest, RefusedOkStaysOpen) {
  bool stayed = false;
  SetFormIntContestExec([&](TFormIntContest& f) {
    f.show();
    f.NumberEdit()->setText(QStringLiteral("12a"));
    f.OkButton()->click();
    stayed = f.isVisible() && f.result() != QDialog::Accepted;
    return int(QDialog::Rejected);
  });
  TContested c = Record();
  EXPECT_FALSE(Show(c));
  EXPECT_TRUE(stayed);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], GetMsgVUD(200));
  EXPECT_TRUE(c.IsEqualWith(Record()));
}

// A refused OK points at the control to mend when the options ask for it
// (a scanned file not found: its select button); of two equal operations the
// first is shown selected while the message is up, the second after it.
TEST_F(FormIntContest, ARefusedOkPointsAtTheControlToMendAndShowsTheDoubledOperations) {
  const bool savedMove = GMutaMouse;
  GMutaMouse = true;
  enum Case { kNoNumber, kMissingScan, kDoubled, kRegisterWithoutNumber };
  QTemporaryDir dir;
  TOptContest opt;
  opt.FisReg = dir.filePath(QStringLiteral("registru.csv"));
  for (const Case k : {kNoNumber, kMissingScan, kDoubled, kRegisterWithoutNumber}) {
    SCOPED_TRACE(int(k));
    QPoint at, expected;
    int rowDuringMessage = -2, rowAfter = -2;
    struct TRowSink : TErrSink {
      QListWidget* ops = nullptr;
      int* row = nullptr;
      void ShowErrMsg(const QString& text, bool a, bool b, bool c) override {
        if (ops && row) *row = ops->currentRow();
        TErrSink::ShowErrMsg(text, a, b, c);
      }
    } rowSink;
    SetMsgSink(&rowSink);
    SetFormIntContestExec([&](TFormIntContest& f) {
      f.show();
      QCursor::setPos(QPoint(3, 3));
      QWidget* target = nullptr;
      if (k == kNoNumber || k == kRegisterWithoutNumber) {
        f.NumberEdit()->clear();
        target = f.NumberEdit();
      } else if (k == kMissingScan) {
        f.ScanContestEdit()->setText(QDir::temp().filePath(QStringLiteral("lipsa-cerere.pdf")));
        target = f.findChild<QToolButton*>(QStringLiteral("ButtonSelFileScanCer"));
      } else {
        f.Ctl().AddOper(f.Ctl().Ops[0]);
        f.Ctl().AddOper(f.Ctl().Ops[0]);
        f.OperList()->addItem(f.OperList()->item(0)->text());
        f.OperList()->addItem(f.OperList()->item(0)->text());
        f.OperList()->setCurrentRow(2);
        rowSink.ops = f.OperList();
        rowSink.row = &rowDuringMessage;
        target = f.OperList();
      }
      if (k == kRegisterWithoutNumber)
        f.SaveRegAction()->trigger();
      else
        f.OkButton()->click();
      at = QCursor::pos();
      rowAfter = f.OperList()->currentRow();
      expected = k == kRegisterWithoutNumber
                     ? target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2))
                     : target->mapToGlobal(target->rect().center());
      return int(QDialog::Rejected);
    });
    TContested c = Record();
    EXPECT_FALSE(Show(c, opt));
    SetMsgSink(&sink);
    ASSERT_EQ(rowSink.errors.size(), 1);
    EXPECT_EQ(at, expected);
    if (k == kDoubled) {
      EXPECT_EQ(rowDuringMessage, 0);
      EXPECT_EQ(rowAfter, 1);
    }
  }
  GMutaMouse = savedMove;
}

TEST_F(FormIntContest, RegisterMenuAndOkWriteTheRow) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TOptContest opt;
  opt.FisReg = dir.filePath(QStringLiteral("registru.csv"));
  opt.SaveModifToFis = true;
  test::Touch(opt.FisReg);
  SetFormIntContestExec([](TFormIntContest& f) {
    EXPECT_TRUE(f.SaveModifAction()->isChecked());
    f.AllocAction()->trigger();
    EXPECT_EQ(f.NumberEdit()->text(), QStringLiteral("1"));
    f.OkButton()->click();
    return f.result();
  });
  TContested c = Record();
  ASSERT_TRUE(Show(c, opt)) << sink.errors.join(u'\n').toStdString();
  EXPECT_EQ(c.ContestNr, 1);
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,json,sys\nwith open(sys.argv[1],newline='',encoding='cp1250') as f:\n"
                      "  print(json.dumps(list(csv.reader(f,delimiter=';'))))"),
       opt.FisReg});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
  ASSERT_EQ(rows.size(), 2) << r.out.toStdString();
  EXPECT_EQ(rows[1].toArray()[0].toString(), "1");
  EXPECT_EQ(rows[1].toArray()[5].toString(), "7");
  EXPECT_EQ(rows[1].toArray()[10].toString(), "Aut");
}

// The select buttons take a file from the open dialog, started in the
// attach folder, and keep its name relative; each date and its label follow
// their number.
TEST_F(FormIntContest, ScanSelectButtonsKeepNamesRelativeAndDatesFollowNumbers) {
  QTemporaryDir dir;
  test::Touch(dir.filePath(QStringLiteral("cerere.pdf")));
  QStringList asked;
  QString answer;
  RecordsHooks().OpenFile = [&](QWidget*, const QString&, const QString& start, const QString& filter) {
    asked << start << filter;
    return answer;
  };
  TFormIntContest f(nullptr, TStrLstInfoImob(), TOptContest());
  f.SetAllValues(QStringLiteral("7"), QStringLiteral("1234"), &parcels, &areas, nullptr, nullptr, Record());
  f.Ctl().AttachDir1 = dir.path();
  f.show();
  auto* selCer = f.findChild<QToolButton*>(QStringLiteral("ButtonSelFileScanCer"));
  auto* selPv = f.findChild<QToolButton*>(QStringLiteral("ButtonSelFileScanPV"));
  ASSERT_TRUE(selCer && selPv && f.findChild<QToolButton*>(QStringLiteral("ButtonOpenFileScanCer")) &&
              f.findChild<QToolButton*>(QStringLiteral("ButtonOpenFileScanPV")));
  answer = dir.filePath(QStringLiteral("cerere.pdf"));
  selCer->click();
  EXPECT_EQ(f.ScanContestEdit()->text(), QStringLiteral("cerere.pdf"));
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0], dir.path());
  EXPECT_TRUE(asked[1].startsWith(QString::fromUtf8("Toate fişierele cunoscute (*.pdf *.PDF"))) << asked[1].toStdString();
  EXPECT_TRUE(asked[1].contains(QString::fromUtf8(";;Fişier Adobe PDF (*.pdf *.PDF)")));
  // Asked again, the dialog is preset at the chosen file; a double click on
  // the field asks as the button does.
  answer.clear();
  selCer->click();
  ASSERT_EQ(asked.size(), 4);
  EXPECT_EQ(QFileInfo(asked[2]).canonicalFilePath(), QFileInfo(dir.filePath(QStringLiteral("cerere.pdf"))).canonicalFilePath());
  const QPointF at(f.ScanContestEdit()->rect().center());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, f.ScanContestEdit()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(f.ScanContestEdit(), &dbl);
  EXPECT_EQ(asked.size(), 6) << "the double click opens the dialog";
  answer = QStringLiteral("/elsewhere/pv.pdf");
  selPv->click();
  EXPECT_EQ(f.ScanSolutionEdit()->text(), QStringLiteral("/elsewhere/pv.pdf")) << "outside the folders: full name";
  answer.clear();
  selPv->click();
  EXPECT_EQ(f.ScanSolutionEdit()->text(), QStringLiteral("/elsewhere/pv.pdf")) << "cancelled: unchanged";
  RecordsHooks() = TRecordsHooks();

  auto* date = f.findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataCer"));
  auto* solDate = f.findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataPV"));
  auto* solNr = f.findChild<QLineEdit*>(QStringLiteral("EditNrPV"));
  const auto labelOf = [&](QWidget* w) {
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->buddy() == w) return l;
    return static_cast<QLabel*>(nullptr);
  };
  ASSERT_TRUE(date && solDate && solNr && labelOf(date) && labelOf(solDate));
  EXPECT_TRUE(date->isEnabled());
  EXPECT_TRUE(labelOf(date)->isEnabled());
  EXPECT_FALSE(solDate->isEnabled()) << "no solution number in the record";
  EXPECT_FALSE(labelOf(solDate)->isEnabled());
  solNr->setText(QStringLiteral("12"));
  EXPECT_TRUE(solDate->isEnabled());
  EXPECT_TRUE(labelOf(solDate)->isEnabled());
  f.NumberEdit()->setText(QStringLiteral("  "));
  EXPECT_FALSE(date->isEnabled());
  EXPECT_FALSE(labelOf(date)->isEnabled());
  f.reject();
}

// Each file field shows the resolved file's icon on its open button while the
// file exists, and its whole name as hint when the name does not fit — after
// typing and after the field is resized.
TEST_F(FormIntContest, FileFieldsShowTheFileIconAndAWideNameAsHint) {
  QTemporaryDir dir;
  const QString longName = QStringLiteral("cerere-de-rectificare-scanata-cu-un-nume-foarte-lung.pdf");
  test::Touch(dir.filePath(longName));
  test::Touch(dir.filePath(QStringLiteral("pv.pdf")));
  TFormIntContest f(nullptr, TStrLstInfoImob(), TOptContest());
  f.SetAllValues(QStringLiteral("7"), QStringLiteral("1234"), &parcels, &areas, nullptr, nullptr, Record());
  f.Ctl().AttachDir1 = dir.path();
  f.show();
  struct Field {
    QLineEdit* edit;
    QToolButton* open;
  };
  for (const Field& fl : {Field{f.ScanContestEdit(), f.OpenScanContestButton()},
                          Field{f.ScanSolutionEdit(), f.OpenScanSolutionButton()}}) {
    ASSERT_TRUE(fl.edit && fl.open);
    fl.edit->setFixedWidth(90);
    fl.edit->setText(QStringLiteral("lipsa.pdf"));
    EXPECT_TRUE(fl.open->icon().isNull()) << "no file, no icon";
    EXPECT_TRUE(fl.edit->toolTip().isEmpty());
    fl.edit->setText(longName);
    EXPECT_FALSE(fl.open->icon().isNull()) << "the relative name resolved in the first folder";
    EXPECT_EQ(fl.edit->toolTip(), longName);
    fl.edit->setFixedWidth(1200);
    QApplication::processEvents();
    EXPECT_TRUE(fl.edit->toolTip().isEmpty()) << "wide enough after the resize";
    fl.edit->setFixedWidth(90);
    QApplication::processEvents();
    EXPECT_EQ(fl.edit->toolTip(), longName) << "narrow again";
    fl.edit->setText(QStringLiteral("pv.pdf"));
    EXPECT_FALSE(fl.open->icon().isNull());
    EXPECT_TRUE(fl.edit->toolTip().isEmpty());
    fl.edit->clear();
    EXPECT_TRUE(fl.open->icon().isNull());
  }
  f.reject();
}

// The person and operation buttons by their lists: a contestant is added
// only to an empty list and deleted only from a full one, edited only when
// it is another person than the property's; an operation moves up from
// below the first and down from above the last, and is edited or deleted
// only when one is selected.
TEST_F(FormIntContest, ThePersonAndOperationButtonsFollowTheirLists) {
  const auto tool = [](TFormIntContest& f, const char* name) {
    auto* b = f.findChild<QToolButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(b) << name;
    return b;
  };
  struct PersCase {
    const char* what;
    bool other;   // the record's contestant is another person
    bool remove;  // the delete button pressed
    bool add, del, edit;
  } pers[] = {
      {"no contestant", false, false, true, false, false},
      {"another person", true, false, false, true, true},
      {"another person, deleted", true, true, true, false, false},
  };
  for (const PersCase& c : pers) {
    SCOPED_TRACE(c.what);
    TContested r = Record();
    if (c.other) {
      r.AltaPers.PersType = pkFizica;
      r.AltaPers.SetLastName(QStringLiteral("Pop"));
      r.AltaPers.SetFirstName(QStringLiteral("Ion"));
    }
    SetFormIntContestExec([&](TFormIntContest& f) {
      if (c.remove) tool(f, "ToolButtonDelPers")->click();
      EXPECT_EQ(tool(f, "ToolButtonAddPers")->isEnabled(), c.add);
      EXPECT_EQ(tool(f, "ToolButtonDelPers")->isEnabled(), c.del);
      EXPECT_EQ(tool(f, "ToolButtonEditPers")->isEnabled(), c.edit);
      return int(QDialog::Rejected);
    });
    Show(r);
  }
  TContested r = Record();
  r.LstOper.resize(3, r.LstOper[0]);
  SetFormIntContestExec([&](TFormIntContest& f) {
    struct OpCase {
      int row;  // -1: none selected
      bool up, down, one;
    } ops[] = {{-1, false, false, false}, {0, false, true, true}, {1, true, true, true}, {2, true, false, true}};
    for (const OpCase& c : ops) {
      SCOPED_TRACE(c.row);
      f.OperList()->setCurrentRow(c.row);
      EXPECT_EQ(tool(f, "ToolButtonOperUp")->isEnabled(), c.up);
      EXPECT_EQ(tool(f, "ToolButtonOperDown")->isEnabled(), c.down);
      EXPECT_EQ(tool(f, "ToolButtonOperDel")->isEnabled(), c.one);
      EXPECT_EQ(tool(f, "ToolButtonOperEdit")->isEnabled(), c.one);
      EXPECT_TRUE(tool(f, "ToolButtonOperAdd")->isEnabled());
    }
    return int(QDialog::Rejected);
  });
  Show(r);
}

// The dialog and its lists take the options font of the program's font
// settings.
TEST_F(FormIntContest, TakesTheOptionsFont) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormIntContest f(nullptr, TStrLstInfoImob(), TOptContest());
  distinct.Restore();
  EXPECT_EQ(f.font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(f.font().pointSize(), 13);
  EXPECT_EQ(f.ParcelList()->font().pointSize(), 13);
  EXPECT_EQ(f.OkButton()->font().pointSize(), 13);
}

}  // namespace
