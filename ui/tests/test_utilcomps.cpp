// Caption fitting, the fitting push button, the filtering combo box and the
// small control helpers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "ComboSmart.h"
#include "SizeButton.h"
#include "UtilComps.h"

using namespace plovit::ui;

TEST(UtilComps, CaptionEllipsisAndBoxWidths) {
  QFont f;
  QString caption, hint;
  int width = 0, tag = 0;
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", 5);
  EXPECT_EQ(caption, QString(QChar(0x2026)));
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", 0);
  EXPECT_TRUE(caption.isEmpty());
  EXPECT_EQ(width, 22);
  const int whole = CaptionBoxWidth(96, "Parcel boundary", f);
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", whole - 10);
  EXPECT_TRUE(caption.endsWith(QChar(0x2026)));
  EXPECT_LE(width, whole - 10);
  EXPECT_EQ(hint, "Parcel boundary");
  EXPECT_EQ(tag, 1);
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", whole + 5);
  EXPECT_EQ(caption, "Parcel boundary");
  EXPECT_TRUE(hint.isEmpty());  // our own hint goes when it fits again
  hint = "set by the form";
  tag = 0;
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", whole + 5);
  EXPECT_EQ(hint, "set by the form");
  EXPECT_EQ(CaptionBoxWidth(144, "", f), 33);

  QCheckBox box("Check all");
  FitCheckBoxWidth(&box);
  EXPECT_EQ(box.width(), CaptionBoxWidth(96, "Check all", box.font()));
}

TEST(UtilComps, ImageRectsAndCombos) {
  EXPECT_EQ(ImageDestRect(200, 100, 400, 100, false, true, false), QRect(0, 0, 200, 50));
  EXPECT_EQ(ImageDestRect(200, 100, 100, 400, false, true, true), QRect(87, 0, 25, 100));
  EXPECT_EQ(ImageDestRect(200, 100, 50, 20, false, true, true), QRect(75, 40, 50, 20));  // small: own size
  EXPECT_EQ(ImageDestRect(200, 100, 50, 20, true, false, false), QRect(0, 0, 200, 100));

  QComboBox combo;
  SetComboDropDownCount(&combo, 20);
  EXPECT_EQ(combo.maxVisibleItems(), 8);
  combo.addItems({"Alba", "Arad", "Cluj"});
  SetComboDropDownCount(&combo, 20);
  EXPECT_EQ(combo.maxVisibleItems(), 3);
  EXPECT_EQ(FindComboItemUpper(&combo, "CLUJ"), 2);
  combo.setCurrentIndex(1);
  int changes = 0;
  QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
  ComboClearOnDeleteKey(&combo, Qt::Key_A, -1);
  ComboClearOnDeleteKey(&combo, Qt::Key_Delete, 1);
  EXPECT_EQ(changes, 0);
  ComboClearOnDeleteKey(&combo, Qt::Key_Backspace, -1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ComboSmart, FiltersWhileTypingIgnoringDiacritics) {
  EXPECT_EQ(TComboBoxSmart::FoldForSearch(QString::fromUtf8("Ștampilă")), "STAMPILA");
  EXPECT_EQ(TComboBoxSmart::FoldForSearch(QString::fromUtf8("Stație")), "STATIE");
  TComboBoxSmart combo;
  plovit::TStringList items;
  items.Add(QString::fromUtf8("Ștampilă"), 10);
  items.Add(QString::fromUtf8("Stație"), 20);
  items.Add("Cadou", 30);
  combo.SetStoredItems(items);
  ASSERT_EQ(combo.count(), 3);
  auto type = [&](const QString& text) {
    for (QChar c : text) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(&combo, &k);
    }
  };
  // A Romanian letter first does not start the filtering.
  QKeyEvent ro(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ș"));
  QCoreApplication::sendEvent(&combo, &ro);
  EXPECT_FALSE(combo.InWriteMode());
  combo.hidePopup();
  type("st");
  EXPECT_TRUE(combo.InWriteMode());
  QStringList shown;
  for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
  EXPECT_EQ(shown, QStringList({QString::fromUtf8("Ștampilă"), QString::fromUtf8("Stație")}));
  combo.lineEdit()->setText("tie");
  combo.FilterItems();
  ASSERT_EQ(combo.count(), 1);
  combo.setCurrentIndex(0);
  combo.hidePopup();  // closing the list restores the full list with the choice
  EXPECT_FALSE(combo.InWriteMode());
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentText(), QString::fromUtf8("Stație"));
  EXPECT_EQ(combo.currentData().toLongLong(), 20);
}

TEST(SizeButton, CutCaptionShowsWholeAsHint) {
  QWidget host;
  TSizeButton b(&host);
  b.SetCaptionBase("Export the coordinate table");
  b.resize(400, 25);
  host.show();
  QCoreApplication::processEvents();
  b.repaint();
  EXPECT_EQ(b.text(), "Export the coordinate table");
  EXPECT_TRUE(b.toolTip().isEmpty());
  b.resize(80, 25);
  EXPECT_TRUE(b.text().endsWith(QChar(0x2026))) << b.text().toStdString();
  EXPECT_EQ(b.toolTip(), "Export the coordinate table");
  b.resize(400, 25);
  EXPECT_EQ(b.text(), "Export the coordinate table");
  EXPECT_TRUE(b.toolTip().isEmpty());
  b.setText("Other");
  b.repaint();
  EXPECT_EQ(b.text(), "Export the coordinate table");
}
