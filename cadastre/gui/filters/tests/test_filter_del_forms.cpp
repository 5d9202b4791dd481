// The deletion criteria dialogs offscreen: defaults per variant, the keys
// written only on accept, a read-only "VUD.ini".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

#include "../../../vocab/tests/RecordingSink.h"
#include "FiltersKit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "FormFilterDelActe.h"
#include "FormFilterDelReg.h"
#include "FormFilterImobTarla.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "WindowFrame.h"
#include <QPlainTextEdit>
#include <QToolButton>
#include "FilterImob.h"
#include "MyIniFis.h"
#include "SaveFaults.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;
using plovit::cadastre::TFilterDelActe;

namespace {

class FilterDelForms : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  void SetUp() override {
    cadastre::ResetVudGlobals();
    FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini"), {}};
  }
  void TearDown() override {
    FiltersFiles() = {};
    FiltersExec() = nullptr;
    cadastre::ResetVudGlobals();
  }
  QStringList Keys(const QString& section) {
    TIniFis ini(dir.filePath("VUD.ini"), true);
    QStringList k;
    ini.ReadSection(section, k);
    return k;
  }
};

QList<bool> Ticks(const QListWidget* l) {
  QList<bool> r;
  for (int i = 0; i < l->count(); ++i) r << (l->item(i)->checkState() == Qt::Checked);
  return r;
}

TEST_F(FilterDelForms, DelActeDefaultsPerVariantAndKeysOnAccept) {
  cadastre::IsSystematicMode = true;
  TFilterDelActe f;
  FiltersExec() = [](QDialog& d) {
    auto& form = static_cast<TFormFilterDelActe&>(d);
    EXPECT_EQ(Ticks(form.SelImob()), (QList<bool>{true, false}));
    EXPECT_EQ(Ticks(form.TipActe()), (QList<bool>{true, true, true, false, false, true, true}));
    EXPECT_EQ(form.TipActe()->item(6)->text(), QString::fromUtf8("procesul verbal de soluţionare a contestaţiei"));
    form.TipActe()->item(0)->setCheckState(Qt::Unchecked);
    form.ButtonDel()->click();
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterDelActe(nullptr, f));
  EXPECT_FALSE(f.TipFisaImob);
  EXPECT_EQ(Keys(cadastre::kSecFilterDelActeSC).size(), 9);
  EXPECT_TRUE(Keys(cadastre::kSecFilterDelActeCM).isEmpty());

  // Cancel: record and file unchanged.
  FiltersExec() = [](QDialog& d) {
    static_cast<TFormFilterDelActe&>(d).TipActe()->item(1)->setCheckState(Qt::Unchecked);
    d.reject();
    return d.result();
  };
  const QByteArray before = test::FaultReadFile(dir.filePath("VUD.ini"));
  EXPECT_FALSE(ShowFormFilterDelActe(nullptr, f));
  EXPECT_TRUE(f.TipActID);
  EXPECT_EQ(test::FaultReadFile(dir.filePath("VUD.ini")), before);

  cadastre::IsSystematicMode = false;
  TFilterDelActe cm;
  FiltersExec() = [](QDialog& d) {
    auto& form = static_cast<TFormFilterDelActe&>(d);
    EXPECT_EQ(Ticks(form.SelImob()), (QList<bool>{true, true}));
    EXPECT_EQ(form.TipActe()->item(0)->text(), QString::fromUtf8("actul de identitate"));
    EXPECT_EQ(Ticks(form.TipActe()), (QList<bool>{true, true, false, false, true, true, true}));
    form.ButtonDel()->click();
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterDelActe(nullptr, cm));
  EXPECT_EQ(Keys(cadastre::kSecFilterDelActeCM).size(), 9);
}

TEST_F(FilterDelForms, DelActeReadOnlyVudKeepsTheDialogOpen) {
  const QString vud = dir.filePath("VUD.ini");
  const QByteArray original = "[Other]\r\nKeep=1\r\n";
  {
    QFile f(vud);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
  }
  ASSERT_TRUE(QFile::setPermissions(vud, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  TFormFilterDelActe form(nullptr);
  form.SetAllCfgValue(TFilterDelActe());
  form.show();
  sink.shown.clear();
  form.ButtonDel()->click();
  EXPECT_FALSE(sink.shown.isEmpty());  // the error is shown
  EXPECT_TRUE(form.isVisible());       // and the dialog stays
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(test::FaultReadFile(vud), original);
}

using plovit::cadastre::TFilterDelReg;

TEST_F(FilterDelForms, DelRegDefaultsAndEnablingRules) {
  TFormFilterDelReg f(nullptr);
  f.SetAllCfgValue(TFilterDelReg());
  EXPECT_TRUE(f.RadioButtonPart2->isChecked());
  EXPECT_EQ(f.ComboBoxRegType->currentIndex(), 0);
  EXPECT_FALSE(f.ComboBoxRightType->isEnabled());
  EXPECT_FALSE(f.MemoRightComment->isEnabled());
  EXPECT_FALSE(f.MemoNotes->isEnabled());
  EXPECT_FALSE(f.MemoComments->isEnabled());
  EXPECT_FALSE(f.LabelComments->isEnabled());
  EXPECT_EQ(f.DateTimePickerKeepDateIni->date(), QDate::currentDate());
  EXPECT_FALSE(f.DateTimePickerKeepDateIni->isEnabled());
  EXPECT_EQ(f.ComboBoxRightType->count(), 7);

  // "Înscrierea posesiei" with part II chooses "Proprietate"; part III then
  // empties the registration type.
  f.ComboBoxRegType->setCurrentIndex(3);
  EXPECT_EQ(f.ComboBoxRightType->currentIndex(), 4);
  EXPECT_FALSE(f.ComboBoxRightType->isEnabled());
  EXPECT_FALSE(f.MemoNotes->isEnabled());
  EXPECT_TRUE(f.MemoRightComment->isEnabled());
  f.RadioButtonPart3->click();
  EXPECT_EQ(f.ComboBoxRegType->currentIndex(), -1);
  EXPECT_EQ(f.ComboBoxRightType->count(), 16);
  EXPECT_EQ(f.ComboBoxRightType->currentIndex(), -1);

  // "Notare": only the notation and the comments.
  f.ComboBoxRegType->setCurrentIndex(2);
  EXPECT_FALSE(f.ComboBoxRightType->isEnabled());
  EXPECT_FALSE(f.MemoRightComment->isEnabled());
  EXPECT_TRUE(f.MemoNotes->isEnabled());
  EXPECT_TRUE(f.LabelNotes->isEnabled());
  EXPECT_TRUE(f.MemoComments->isEnabled());
  f.MemoNotes->setText("  ipoteca  ");
  f.MemoRightComment->setText("ignored");
  TFilterDelReg r = f.GetAllCfgValue();
  EXPECT_EQ(r.LBPartType, 3);
  EXPECT_EQ(r.RegType, 1);
  EXPECT_EQ(r.Notes, "ipoteca");
  EXPECT_EQ(r.RightIndex, -1);
  EXPECT_TRUE(r.RightComment.isEmpty());

  // "Intabulare" after a part switch: the right has no choice, -2 is stored.
  f.ComboBoxRegType->setCurrentIndex(1);
  EXPECT_TRUE(f.ComboBoxRightType->isEnabled());
  r = f.GetAllCfgValue();
  EXPECT_EQ(r.RegType, 0);
  EXPECT_EQ(r.RightIndex, -2);
  f.ComboBoxRightType->setCurrentIndex(0);
  EXPECT_FALSE(f.MemoRightComment->isEnabled());
  f.ComboBoxRegType->setCurrentIndex(-1);  // cleared with Delete
  EXPECT_EQ(f.GetAllCfgValue().RegType, -2);

  f.CheckBoxKeepIntvDate->setChecked(true);
  EXPECT_TRUE(f.DateTimePickerKeepDateFin->isEnabled());
  f.DateTimePickerKeepDateIni->setDate(QDate(2024, 5, 10));
  f.DateTimePickerKeepDateFin->setDate(QDate(2024, 5, 1));  // never before the start
  EXPECT_EQ(f.DateTimePickerKeepDateFin->date(), QDate(2024, 5, 10));
}

TEST_F(FilterDelForms, DelRegStoredDatesClampedAndWrittenOnAccept) {
  TFilterDelReg s;
  s.KeepIntvDate = true;
  s.KeepDateIni = 45100;
  s.KeepDateFin = 45000;  // edited file: the end before the start
  s.RegType = 9;          // outside the list
  TFormFilterDelReg f(nullptr);
  f.SetAllCfgValue(s);
  EXPECT_EQ(f.ComboBoxRegType->currentIndex(), -1);
  EXPECT_EQ(f.DateTimePickerKeepDateFin->date(), f.DateTimePickerKeepDateIni->date());
  EXPECT_FALSE(f.LabelDateHint->isHidden());
  s.KeepDateIni = -1e9;  // far outside the pickers
  s.KeepDateFin = 1e12;
  f.SetAllCfgValue(s);
  EXPECT_EQ(f.DateTimePickerKeepDateIni->date(), QDate(1900, 1, 1));
  EXPECT_EQ(f.DateTimePickerKeepDateFin->date(), QDate(2999, 12, 31));
  EXPECT_TRUE(f.LabelDateHint->isHidden());

  // Keys only on accept.
  TFilterDelReg rec;
  FiltersExec() = [](QDialog& d) {
    d.reject();
    return d.result();
  };
  EXPECT_FALSE(ShowFormFilterDelReg(nullptr, rec));
  EXPECT_TRUE(Keys(cadastre::kSecFilterDelReg).isEmpty());
  FiltersExec() = [](QDialog& d) {
    auto& form = static_cast<TFormFilterDelReg&>(d);
    form.RadioButtonPart3->click();
    form.ComboBoxRegType->setCurrentIndex(2);
    form.MemoNotes->setText("BRD");
    form.ButtonDel->click();
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterDelReg(nullptr, rec));
  EXPECT_EQ(rec.Notes, "BRD");
  EXPECT_EQ(Keys(cadastre::kSecFilterDelReg).size(), 12);
  TIniFis ini(dir.filePath("VUD.ini"), true);
  TFilterDelReg back;
  back.ReadFromIniFile(&ini, cadastre::kSecFilterDelReg);
  EXPECT_EQ(back, rec);
}

TEST_F(FilterDelForms, DelRegReadOnlyVudKeepsTheDialogOpen) {
  const QString vud = dir.filePath("VUD.ini");
  {
    QFile f(vud);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Other]\r\nKeep=1\r\n");
  }
  ASSERT_TRUE(QFile::setPermissions(vud, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  TFormFilterDelReg form(nullptr);
  form.SetAllCfgValue(TFilterDelReg());
  form.show();
  sink.shown.clear();
  form.ButtonDel->click();
  EXPECT_FALSE(sink.shown.isEmpty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(test::FaultReadFile(vud), QByteArray("[Other]\r\nKeep=1\r\n"));
}

using plovit::cadastre::TFilterImobTarla;

TEST_F(FilterDelForms, TarlaReadOnlyVudKeepsTheDialogItsEditsAndTheFile) {
  const QString vud = dir.filePath("VUD.ini");
  const QByteArray original = "[Other]\r\nKeep=1\r\n";
  {
    QFile f(vud);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
  }
  ASSERT_TRUE(QFile::setPermissions(vud, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  TFormFilterImobTarla form(nullptr);
  form.show();
  form.MemoTarla->setPlainText("4\n9");
  form.MemoParc->setPlainText("17");
  form.ComboBoxLogic->setCurrentIndex(1);
  sink.shown.clear();
  form.ButtonSearch->click();
  EXPECT_FALSE(sink.shown.isEmpty());  // the error is shown
  EXPECT_TRUE(form.isVisible());       // and the dialog stays
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.MemoTarla->toPlainText(), "4\n9");
  EXPECT_EQ(form.MemoParc->toPlainText(), "17");
  EXPECT_EQ(form.ComboBoxLogic->currentIndex(), 1);
  EXPECT_EQ(test::FaultReadFile(vud), original);

  // Through the entry point: a failed save hands nothing back; the user
  // cancels after it.
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterImobTarla&>(d);
    f.MemoTarla->setPlainText("8");
    f.ButtonSearch->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.reject();
    return d.result();
  };
  TFilterImobTarla t;
  t.LstNrTarla = QStringList{"caller"};
  EXPECT_FALSE(ShowFormFilterImobTarla(nullptr, t));
  EXPECT_EQ(t.LstNrTarla, QStringList{"caller"});
  EXPECT_EQ(test::FaultReadFile(vud), original);
}

TEST_F(FilterDelForms, TarlaCountsCleaningAndSection) {
  EXPECT_EQ(CleanMemoLines(" 12 \n\n12\n1\t3\n 7"), (QStringList{"12", "13", "7"}));
  TFormFilterImobTarla f(nullptr);
  f.show();
  EXPECT_FALSE(f.ButtonSearch->isEnabled());  // nothing typed
  f.MemoTarla->setPlainText("\n");             // an empty line enables it, counts 0
  EXPECT_TRUE(f.ButtonSearch->isEnabled());
  EXPECT_EQ(f.LabelCountTarla->text(), " (0) ");
  EXPECT_FALSE(f.ButtonClearTarla->isEnabled());
  f.MemoTarla->setPlainText(" 5 \n5\n6");
  EXPECT_EQ(f.LabelCountTarla->text(), " (3) ");
  EXPECT_TRUE(f.LabelCountTarla->font().bold());
  f.CleanMemo(f.MemoTarla);
  EXPECT_EQ(f.MemoTarla->toPlainText(), "5\n6");
  EXPECT_EQ(f.LabelCountTarla->text(), " (2) ");
  f.CheckBoxInclDerivTarla->setChecked(true);
  f.ButtonClearTarla->click();
  EXPECT_TRUE(f.MemoTarla->toPlainText().isEmpty());
  EXPECT_FALSE(f.CheckBoxInclDerivTarla->isChecked());
  EXPECT_TRUE(f.ButtonSearch->isEnabled());  // never disabled again

  FiltersExec() = [](QDialog& d) {
    auto& form = static_cast<TFormFilterImobTarla&>(d);
    form.MemoTarla->setPlainText("1\n2\n3");
    form.ComboBoxLogic->setCurrentIndex(1);
    form.ButtonSearch->click();
    return d.result();
  };
  TFilterImobTarla t;
  ASSERT_TRUE(ShowFormFilterImobTarla(nullptr, t));
  EXPECT_EQ(t.CountFilter(), 1);  // AND: one list
  t.LogConditAND = false;
  EXPECT_EQ(t.CountFilter(), 3);
  EXPECT_EQ(Keys(cadastre::kSecFormLimUAT),
            (QStringList{"KeepFilter", "LstNrTarla", "InclDerivTarla", "LstNrParc", "InclDerivParc",
                         "LogConditAND", "ClearMsgAnt"}));
  // "Reţine filtrul" off: the next opening shows the defaults.
  FiltersExec() = [](QDialog& d) {
    auto& form = static_cast<TFormFilterImobTarla&>(d);
    EXPECT_EQ(form.MemoTarla->toPlainText(), "1\n2\n3");
    EXPECT_EQ(form.ComboBoxLogic->currentIndex(), 1);
    form.CheckBoxKeepFilter->setChecked(false);
    form.ButtonSearch->click();
    return d.result();
  };
  ASSERT_TRUE(ShowFormFilterImobTarla(nullptr, t));
  EXPECT_EQ(Keys(cadastre::kSecFormLimUAT), QStringList{"KeepFilter"});
  FiltersExec() = [](QDialog& d) {
    auto& form = static_cast<TFormFilterImobTarla&>(d);
    EXPECT_TRUE(form.MemoTarla->toPlainText().isEmpty());
    EXPECT_FALSE(form.CheckBoxKeepFilter->isChecked());
    EXPECT_EQ(form.ComboBoxLogic->currentIndex(), 0);
    EXPECT_TRUE(form.CheckBoxClearMsgAnt->isChecked());
    d.reject();
    return d.result();
  };
  EXPECT_FALSE(ShowFormFilterImobTarla(nullptr, t));
  // Only a derived flag: empty, nothing counted.
  TFilterImobTarla only;
  only.InclDerivTarla = true;
  EXPECT_TRUE(only.IsEmpty());
  EXPECT_EQ(only.CountFilter(), 0);
}

}  // namespace

namespace {

// The tarla window: the database-window font, a fixed border of its design
// size, centred on the main form, on top exactly while the main form is.
TEST_F(FilterDelForms, TarlaFontFixedBorderCentredOnTheMainForm) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.dbwFontSize = 12;
  QWidget main;
  main.setGeometry(60, 40, 720, 520);  // inside the offscreen screen
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  TFormFilterImobTarla f(nullptr);
  fonts = kept;
  for (const QWidget* w : std::initializer_list<const QWidget*>{&f, f.MemoTarla, f.LabelCountParc, f.ButtonSearch}) {
    EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 12) << w->objectName().toStdString();
  }
  f.MemoTarla->setPlainText("4");
  EXPECT_TRUE(f.LabelCountTarla->font().bold());
  EXPECT_EQ(f.LabelCountTarla->font().pointSize(), 12);
  // Fixed: the least and the most size are one, at least the design size.
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_GE(f.width(), ui::MulDivScale(604, ui::DefaultDpi, ui::FormDpi(&main)));
  EXPECT_GE(f.height(), ui::MulDivScale(302, ui::DefaultDpi, ui::FormDpi(&main)));
  const QPoint centre = WindowFrameGeometry(&f).center();
  EXPECT_LE((centre - main.geometry().center()).manhattanLength(), 4);  // a pixel of rounding per edge
  f.show();
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  const int extent = f.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &f) + 2;
  EXPECT_EQ(f.ButtonClearTarla->width(), std::max(extent, f.ButtonClearTarla->sizeHint().width()));
  ui::SetMainForm(nullptr);
}

}  // namespace

namespace {

void PressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

// The registration deletion window: Backspace or Delete leaves a list
// without a choice (and the enabling follows), the options font, a fixed
// border centred on the owner, on top while the main form is.
TEST_F(FilterDelForms, DelRegDeleteKeyFontFixedBorderAndTopStyle) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 11;
  QWidget owner;
  owner.setGeometry(60, 40, 720, 520);
  owner.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&owner);
  TFormFilterDelReg f(&owner);
  fonts = kept;
  f.SetAllCfgValue(TFilterDelReg());
  for (const QWidget* w : std::initializer_list<const QWidget*>{&f, f.RadioButtonPart2, f.ComboBoxRegType,
                                                                  f.MemoComments, f.ButtonDel}) {
    EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 11) << w->objectName().toStdString();
  }
  EXPECT_TRUE(f.RadioButtonPart2->font().bold());  // the chosen part
  EXPECT_TRUE(f.property(ui::kShowGuarded).toBool());  // guarded until shown
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_LE((WindowFrameGeometry(&f).center() - owner.geometry().center()).manhattanLength(), 4);
  f.show();
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  ui::SetMainForm(nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.property(ui::kShowGuarded).toBool());
  EXPECT_EQ(f.windowOpacity(), 1.0);

  f.ComboBoxRegType->setCurrentIndex(2);  // "Notare""
  EXPECT_TRUE(f.MemoNotes->isEnabled());
  PressKey(f.ComboBoxRegType, Qt::Key_Delete);
  EXPECT_EQ(f.ComboBoxRegType->currentIndex(), -1);
  EXPECT_EQ(f.GetAllCfgValue().RegType, -2);
  f.ComboBoxRegType->setCurrentIndex(1);  // "Intabulare"
  f.ComboBoxRightType->setCurrentIndex(3);
  EXPECT_TRUE(f.MemoRightComment->isEnabled());
  PressKey(f.ComboBoxRightType, Qt::Key_Backspace);
  EXPECT_EQ(f.ComboBoxRightType->currentIndex(), -1);
  EXPECT_EQ(f.GetAllCfgValue().RightIndex, -2);
  PressKey(f.ComboBoxRightType, Qt::Key_Down);  // other keys still move the choice
  EXPECT_NE(f.ComboBoxRightType->currentIndex(), -1);
}

}  // namespace

namespace {

// The attachment deletion window: the options font, a fixed border centred
// on the owner, on top while the main form is, guarded until shown, and an
// item's hint only where its list cuts it.
TEST_F(FilterDelForms, DelActeFontFixedBorderGuardAndCutHints) {
  cadastre::IsSystematicMode = true;
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 11;
  QWidget owner;
  owner.setGeometry(60, 40, 720, 520);
  owner.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&owner);
  TFormFilterDelActe f(&owner);
  fonts = kept;
  f.SetAllCfgValue(TFilterDelActe());
  for (const QWidget* w : std::initializer_list<const QWidget*>{&f, f.SelImob(), f.TipActe(), f.ButtonDel()}) {
    EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 11) << w->objectName().toStdString();
  }
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_LE((WindowFrameGeometry(&f).center() - owner.geometry().center()).manhattanLength(), 4);
  EXPECT_TRUE(f.property(ui::kShowGuarded).toBool());
  f.show();
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  ui::SetMainForm(nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.property(ui::kShowGuarded).toBool());

  QListWidget* l = f.TipActe();
  const QString longest = l->item(6)->text();  // "procesul verbal de soluţionare a contestaţiei"
  EXPECT_TRUE(l->item(6)->toolTip().isEmpty());
  const QPoint at = l->visualItemRect(l->item(6)).center();
  EXPECT_EQ(TFormFilterDelActe::CutItemText(l, at), QString());  // whole at the dialog's size
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(longest) / 2);
  QApplication::processEvents();
  EXPECT_EQ(TFormFilterDelActe::CutItemText(l, l->visualItemRect(l->item(6)).center()), longest);
  EXPECT_EQ(TFormFilterDelActe::CutItemText(l, QPoint(2, 5000)), QString());
}

}  // namespace
