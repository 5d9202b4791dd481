// Qt's own texts in the interface language: the file dialog and the standard
// buttons read Romanian in the Romanian interface, English again after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "QtTexts.h"

using namespace plovit::frame;

namespace {

QStringList ButtonTexts(QWidget& w) {
  QStringList out;
  for (QPushButton* b : w.findChildren<QPushButton*>()) out << b->text();
  return out;
}

}  // namespace

TEST(QtTexts, FileDialogAndStandardButtonsFollowTheInterfaceLanguage) {
  ASSERT_TRUE(InstallQtTranslations(6));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Deschide"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Renunţă"));
  {
    QFileDialog d(nullptr, QString::fromUtf8("Alegeţi"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList texts = ButtonTexts(d);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("&Deschide"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Renunţă"))) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Cancel")) << texts.join('|').toStdString();
    QStringList labels;
    for (QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("Caută în:"))) << labels.join('|').toStdString();
    d.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(ButtonTexts(d).contains(QString::fromUtf8("&Salvează"))) << ButtonTexts(d).join('|').toStdString();
  }
  // Another language: the one installed before is removed.
  InstallQtTranslations(1);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Open");
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}
