// The deletion criteria dialogs offscreen: defaults per variant, the keys
// written only on accept, a read-only "VUD.ini".
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "../../../vocab/tests/RecordingSink.h"
#include "FiltersKit.h"
#include "FormFilterDelActe.h"
#include "MyIniFis.h"
#include "SaveFaults.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using plovit::documents::TFilterDelActe;

namespace {

class FilterDelForms : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  void SetUp() override {
    documents::ResetVudGlobals();
    FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini")};
  }
  void TearDown() override {
    FiltersFiles() = {};
    FiltersExec() = nullptr;
    documents::ResetVudGlobals();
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

}  // namespace

TEST_F(FilterDelForms, DelActeDefaultsPerVariantAndKeysOnAccept) {
  documents::IsSystematicMode = true;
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
  EXPECT_EQ(Keys(documents::kSecFilterDelActeSC).size(), 9);
  EXPECT_TRUE(Keys(documents::kSecFilterDelActeCM).isEmpty());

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

  documents::IsSystematicMode = false;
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
  EXPECT_EQ(Keys(documents::kSecFilterDelActeCM).size(), 9);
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
