// The deed dialog as widgets (offscreen): the type list with its delegate,
// a deed typed and accepted, an unchanged deed confirmed equal, "+NP" from the
// picker, a refused OK keeping the dialog open on the field, cancel leaving
// the caller's values, and the open flag.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "DistinctFonts.h"
#include "IniFonts.h"
#include "ComboSmart.h"
#include "FormIntDeed.h"
#include "RecordsKit.h"
#include "MsgSink.h"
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

class FormIntDeed : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = VudIniFileName;
    VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    savedSys = IsSystematicMode;
    IsSystematicMode = false;
    SetMsgSink(&sink);
  }
  void TearDown() override {
    SetFormIntDeedExec({});
    TFormIntDeed::SetNotarPicker({});
    SetMsgSink(nullptr);
    VudIniFileName = saved;
    IsSystematicMode = savedSys;
  }
  QTemporaryDir dir;
  QString saved;
  bool savedSys = false;
  TErrSink sink;
};

void Keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

int RowOf(QComboBox* c, int type) { return c->findData(type + 1); }

TEST_F(FormIntDeed, TypesADeedAndAcceptsIt) {
  SetFormIntDeedExec([](TFormIntDeed& f) {
    EXPECT_TRUE(FormIntDeedIsOpen);
    EXPECT_EQ(f.TypeCombo()->count(), 471);
    EXPECT_NE(dynamic_cast<TDeedTypeDelegate*>(f.TypeCombo()->itemDelegate()), nullptr);
    EXPECT_FALSE(f.CurrencyCombo()->isEnabled()) << "currency only in systematic mode";
    f.NumberEdit()->setText(QStringLiteral("  55 "));
    f.DateEdit()->setDate(QDate(2024, 5, 6));
    f.TypeCombo()->setCurrentIndex(RowOf(f.TypeCombo(), 275));
    EXPECT_TRUE(f.NotPubButton()->isEnabled());
    EXPECT_FALSE(f.ComJudButton()->isEnabled());
    f.AuthorityEdit()->setText(QStringLiteral("Judecătoria Cluj"));
    f.NotPubButton()->click();
    EXPECT_EQ(f.AuthorityEdit()->text(), QStringLiteral("Judecătoria Cluj, BNP Pop Ana"));
    f.OkButton()->click();
    return f.result();
  });
  TFormIntDeed::SetNotarPicker([](QWidget*, const QString& given) {
    EXPECT_EQ(given, QStringLiteral("Judecătoria Cluj"));
    return QStringLiteral("BNP Pop Ana");
  });
  TDeed d;
  d.DeedId = 8;
  d.Notes = QStringLiteral("kept");
  bool acc = false, modified = false;
  ASSERT_TRUE(ShowFormIntDeed(nullptr, QStringLiteral("Cluj"), true, d, acc, modified));
  EXPECT_FALSE(FormIntDeedIsOpen);
  EXPECT_TRUE(modified);
  EXPECT_EQ(d.Number, QStringLiteral("55"));
  EXPECT_EQ(d.Data, double(QDate(1899, 12, 30).daysTo(QDate(2024, 5, 6))));
  EXPECT_EQ(d.FDeedType, 275);
  EXPECT_EQ(d.Authority, QStringLiteral("Judecătoria Cluj, BNP Pop Ana"));
  EXPECT_EQ(d.DeedId, 8);
  EXPECT_EQ(d.Notes, QStringLiteral("kept")) << "notes the dialog does not show come back as given";
}

TEST_F(FormIntDeed, UnchangedDeedComesBackEqualInBothModes) {
  for (bool sys : {false, true}) {
    IsSystematicMode = sys;
    TDeed in;
    in.FDeedType = 469;
    in.Number = QStringLiteral("12  / A");
    in.Data = 40000.75;
    in.Authority = QStringLiteral("CJPSDPAT Cluj");
    in.Notes = QStringLiteral("a\r\nb");
    in.CurrencyType = 6;
    in.CurrencyAmount = 10.5;
    TDeed d = in;
    bool acc = false, modified = true;
    SetFormIntDeedExec([](TFormIntDeed& f) {
      f.OkButton()->click();
      return f.result();
    });
    ASSERT_TRUE(ShowFormIntDeed(nullptr, {}, false, d, acc, modified)) << sink.errors.join(u'\n').toStdString();
    EXPECT_FALSE(modified) << sys;
    EXPECT_TRUE(d.IsEqualWith(in)) << d.GetElemDifWith(in).toStdString();
    EXPECT_EQ(d.Data, in.Data);
  }
}

TEST_F(FormIntDeed, RefusedOkStaysOpenAndCancelKeepsTheCallers) {
  bool stayedOpen = false;
  SetFormIntDeedExec([&](TFormIntDeed& f) {
    f.show();
    f.NumberEdit()->setText(QStringLiteral("1"));
    f.OkButton()->click();  // no type, no authority
    stayedOpen = f.isVisible() && f.result() != QDialog::Accepted;
    return int(QDialog::Rejected);
  });
  TDeed d;
  bool acc = true, modified = true;
  EXPECT_FALSE(ShowFormIntDeed(nullptr, {}, false, d, acc, modified));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(d.Number.isEmpty());
  EXPECT_TRUE(acc);
  EXPECT_FALSE(modified);
}

// A refused OK puts the pointer on the control to mend when the options ask
// for it (on the browse button for a scanned file not found), and leaves the
// pointer where it was when they do not.
TEST_F(FormIntDeed, ARefusedOkPointsAtTheControlToMendWhenAsked) {
  const bool savedMove = GMutaMouse;
  struct TCase {
    bool move;
    bool scan;
  };
  for (const TCase c : {TCase{true, false}, TCase{true, true}, TCase{false, false}}) {
    SCOPED_TRACE(testing::Message() << "move " << c.move << " scan " << c.scan);
    GMutaMouse = c.move;
    QPoint at, expected;
    SetFormIntDeedExec([&](TFormIntDeed& f) {
      f.show();
      QCursor::setPos(QPoint(3, 3));
      f.NumberEdit()->setText(QStringLiteral("1"));
      f.DateEdit()->setDate(QDate(2024, 5, 6));
      f.TypeCombo()->setCurrentIndex(RowOf(f.TypeCombo(), 275));
      QWidget* target = f.AuthorityEdit();
      if (c.scan) {
        f.AuthorityEdit()->setText(QStringLiteral("Judecătoria Cluj"));
        f.ScanEdit()->setText(dir.filePath(QStringLiteral("lipsa.pdf")));
        target = f.findChild<QToolButton*>(QStringLiteral("ButtonSelFileScan"));
      }
      f.OkButton()->click();
      at = QCursor::pos();
      expected = c.move && target ? target->mapToGlobal(target->rect().center()) : QPoint(3, 3);
      return int(QDialog::Rejected);
    });
    TDeed d;
    bool acc = true, modified = false;
    sink.errors.clear();
    EXPECT_FALSE(ShowFormIntDeed(nullptr, {}, true, d, acc, modified));
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(at, expected);
  }
  GMutaMouse = savedMove;
}

TEST_F(FormIntDeed, NoDateBoxAndFavourites) {
  SetFormIntDeedExec([](TFormIntDeed& f) {
    EXPECT_TRUE(f.AccNoDataBox()->isChecked());
    EXPECT_FALSE(f.DateEdit()->isEnabled());
    EXPECT_FALSE(f.LoadFavButton()->isEnabled());
    EXPECT_TRUE(f.AddFavButton()->isEnabled());
    f.AddFavButton()->click();
    EXPECT_TRUE(f.LoadFavButton()->isEnabled());
    f.OkButton()->click();
    return f.result();
  });
  TDeed d;
  d.FDeedType = 0;
  d.Number = QStringLiteral("3");
  d.Authority = QStringLiteral("Primăria");
  bool acc = true, modified = false;
  ASSERT_TRUE(ShowFormIntDeed(nullptr, {}, false, d, acc, modified)) << sink.errors.join(u'\n').toStdString();
  EXPECT_EQ(d.Data, 0);
  EXPECT_TRUE(acc);
  EXPECT_EQ(FavDeedCount(), 1);
}

TEST_F(FormIntDeed, PathCharactersAndTheCurrencyDeleteKey) {
  IsSystematicMode = true;
  SetFormIntDeedExec([](TFormIntDeed& f) {
    auto* scan = f.findChild<QLineEdit*>(QStringLiteral("ButtonedEditFileScan"));
    scan->setFocus();
    Keys(scan, QStringLiteral("a*b?.pdf"));
    EXPECT_EQ(scan->text(), QStringLiteral("ab.pdf"));
    f.CurrencyCombo()->setCurrentIndex(3);
    Key(f.CurrencyCombo(), Qt::Key_Delete);
    EXPECT_EQ(f.CurrencyCombo()->currentIndex(), -1);
    return int(QDialog::Rejected);
  });
  TDeed d;
  bool acc = false, modified = false;
  EXPECT_FALSE(ShowFormIntDeed(nullptr, {}, true, d, acc, modified));
}

// A type text too wide for the list joins its hint; the scan button shows
// the file's icon while the file exists; a scan name too wide for its edit
// is its hint.
TEST_F(FormIntDeed, WideTypeTextJoinsTheHintAndTheScanShowsItsFile) {
  TFormIntDeed f(nullptr, true);
  f.SetAllCfgValue(TDeed(), false, QStringLiteral("Cluj"));
  f.show();
  f.TypeCombo()->setFixedWidth(700);
  f.TypeCombo()->setCurrentIndex(RowOf(f.TypeCombo(), 275));
  const QString group = f.Ctl().TypeHint();
  ASSERT_FALSE(group.isEmpty());
  EXPECT_EQ(f.TypeCombo()->toolTip(), group) << "fits: the group's name only";
  f.TypeCombo()->setFixedWidth(60);
  f.TypeCombo()->setCurrentIndex(RowOf(f.TypeCombo(), 276));
  f.TypeCombo()->setCurrentIndex(RowOf(f.TypeCombo(), 275));
  EXPECT_EQ(f.TypeCombo()->toolTip(), group + QStringLiteral(" - ") + f.TypeCombo()->currentText());
  const int groupRow = f.TypeCombo()->findData(-1);  // group 0
  ASSERT_GE(groupRow, 0);
  f.TypeCombo()->setCurrentIndex(groupRow);
  EXPECT_EQ(f.TypeCombo()->toolTip(), f.TypeCombo()->currentText()) << "a group: its text alone";

  const QString pdf = dir.filePath(QStringLiteral("act-scanat-cu-un-nume-foarte-lung-pentru-camp.pdf"));
  { QFile file(pdf); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); file.write("%PDF-1.4\n"); }
  f.ScanEdit()->setFixedWidth(80);
  f.ScanEdit()->setText(dir.filePath(QStringLiteral("lipsa.pdf")));
  EXPECT_TRUE(f.OpenScanButton()->icon().isNull()) << "no file, no icon";
  f.ScanEdit()->setText(pdf);
  EXPECT_FALSE(f.OpenScanButton()->icon().isNull());
  EXPECT_EQ(f.ScanEdit()->toolTip(), pdf);
  f.ScanEdit()->setFixedWidth(2000);
  f.ScanEdit()->setText(QStringLiteral("a.pdf"));
  EXPECT_TRUE(f.ScanEdit()->toolTip().isEmpty());
  EXPECT_TRUE(f.OpenScanButton()->icon().isNull());
  f.reject();
}

// The scanned deed is chosen through the program's scanned-deeds dialog,
// preset at the field's file, by the select button or a double click on the
// field.
TEST_F(FormIntDeed, TheScanIsChosenThroughTheScannedDeedsDialog) {
  { QFile file(dir.filePath(QStringLiteral("act.pdf"))); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); }
  QStringList titles, starts, filters;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& start, const QString& filter) {
    titles << t, starts << start, filters << filter;
    return QString();
  };
  TFormIntDeed f(nullptr, true);
  f.SetAllCfgValue(TDeed(), false, QStringLiteral("Cluj"));
  f.Ctl().AttachDir1 = dir.path() + u'/';
  f.show();
  f.ScanEdit()->setText(QStringLiteral("act.pdf"));
  QToolButton* select = f.SelScanButton();
  ASSERT_NE(select, nullptr);
  select->click();
  const QPointF at(f.ScanEdit()->rect().center());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, f.ScanEdit()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(f.ScanEdit(), &dbl);
  RecordsHooks() = TRecordsHooks();
  f.reject();
  ASSERT_EQ(titles.size(), 2) << "the double click opens the dialog too";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(titles[i], QString::fromUtf8("Alegeţi fişierul cu actul scanat"));
    EXPECT_TRUE(filters[i].startsWith(QString::fromUtf8("Toate fişierele cunoscute (*.pdf *.PDF"))) << filters[i].toStdString();
    EXPECT_EQ(QFileInfo(starts[i]).canonicalFilePath(), QFileInfo(dir.filePath(QStringLiteral("act.pdf"))).canonicalFilePath());
  }
}

// A resize brings the scanned file's end — its name — into view, and weighs
// the hint again.
TEST_F(FormIntDeed, ResizeShowsTheScannedFileNameEnd) {
  TFormIntDeed f(nullptr, true);
  f.SetAllCfgValue(TDeed(), false, QStringLiteral("Cluj"));
  f.show();
  const QString name = QStringLiteral("dosare/2026/sectorul-7/acte-de-proprietate/contract-vanzare-123.pdf");
  f.ScanEdit()->setFixedWidth(600);
  f.ScanEdit()->setText(name);
  f.ScanEdit()->setCursorPosition(0);
  EXPECT_TRUE(f.ScanEdit()->toolTip().isEmpty());
  f.ScanEdit()->setFixedWidth(120);
  QApplication::processEvents();
  EXPECT_EQ(f.ScanEdit()->cursorPosition(), name.size());
  EXPECT_EQ(f.ScanEdit()->toolTip(), name);
  f.reject();
}

// The deed's date typed as a surveyor types it: a click at the start of the
// date, Home, then the digits and the dots; each part takes what is typed
// over the part shown (a typed day used to be refused beside "01").
TEST_F(FormIntDeed, ADateTypedDigitByDigitOverTheShownOneIsTaken) {
  QDate typed;
  SetFormIntDeedExec([&typed](TFormIntDeed& f) {
    QDateEdit* de = f.DateEdit();
    de->setDate(QDate(2027, 1, 1));
    f.show();
    de->setFocus();
    QLineEdit* line = de->findChild<QLineEdit*>();
    EXPECT_NE(line, nullptr);
    if (!line) return 0;
    const QPoint at(3, line->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, line->mapToGlobal(at), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(line, &e);
    }
    auto key = [de](int k, const QString& text) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text), release(QEvent::KeyRelease, k, Qt::NoModifier, text);
      QApplication::sendEvent(de, &press);
      QApplication::sendEvent(de, &release);
    };
    key(Qt::Key_Home, QString());
    for (QChar c : QStringLiteral("15.05.2024"))
      key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Period, QString(c));
    typed = de->date();
    return 0;
  });
  TDeed d;
  bool acc = false, modified = false;
  ShowFormIntDeed(nullptr, QStringLiteral("Cluj"), true, d, acc, modified);
  EXPECT_EQ(typed, QDate(2024, 5, 15));
}

// A type clicked in the open list, as a surveyor picks "Contract de
// vânzare-cumpărare" among the 471: the box takes the item clicked.
TEST_F(FormIntDeed, ATypeClickedInTheOpenListIsTaken) {
  int shown = -2, want = -1;
  SetFormIntDeedExec([&](TFormIntDeed& f) {
    f.show();
    ui::TComboBoxSmart* c = f.TypeCombo();
    for (int i = 0; i < c->count() && want < 0; ++i)
      if (c->itemText(i).endsWith(QString::fromUtf8("Contract de vânzare-cumpărare"))) want = i;
    c->setFocus();
    c->showPopup();
    QApplication::processEvents();
    QAbstractItemView* v = c->view();
    v->scrollTo(c->model()->index(want, 0));
    QApplication::processEvents();
    const QRect item = v->visualRect(c->model()->index(want, 0));
    // The list holds its drop-down count of whole rows, the one scrolled to among them.
    EXPECT_LE(v->viewport()->height(), c->maxVisibleItems() * item.height() + 2);
    EXPECT_TRUE(v->viewport()->rect().contains(item)) << item.y() << " in " << v->viewport()->height();
    const QPoint at = item.center();
    for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, v->viewport()->mapToGlobal(at), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(v->viewport(), &e);
      QApplication::processEvents();
    }
    shown = c->currentIndex();
    return 0;
  });
  TDeed d;
  bool acc = false, modified = false;
  ShowFormIntDeed(nullptr, QStringLiteral("Cluj"), true, d, acc, modified);
  ASSERT_GE(want, 0);
  EXPECT_EQ(shown, want);
}

// The dialog and its fields take the options font of the program's font
// settings.
TEST_F(FormIntDeed, TakesTheOptionsFont) {
  test::TDistinctFonts distinct(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.pixelsPerInch = 0;
  TFormIntDeed f(nullptr, true);
  EXPECT_EQ(fonts.pixelsPerInch, f.logicalDpiY()) << "the form's resolution handed to the font settings";
  distinct.Restore();
  EXPECT_EQ(f.font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(f.font().pointSize(), 13);
  EXPECT_EQ(f.DateEdit()->font().pointSize(), 13);
  EXPECT_EQ(f.OkButton()->font().pointSize(), 13);
}

}  // namespace
