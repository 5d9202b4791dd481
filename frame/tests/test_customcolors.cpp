// Custom colours in the settings file and the operation counter.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "CustomColors.h"
#include "MyIniFis.h"

using namespace plovit::frame;

TEST(CustomColors, LoadOneKeyAndSaveAllSixteen) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  {
    plovit::TIniFis f(ini, false);
    f.WriteString("Custom colors", "ColorC", "0000FF");
    f.UpdateFile();
  }
  LoadCustomColors(ini);
  ASSERT_EQ(CustomColorList().size(), 16);
  EXPECT_EQ(CustomColorList()[2], "ColorC=0000FF");
  EXPECT_EQ(CustomColorList()[0], "ColorA=FFFFFF");
  EXPECT_EQ(CustomColorList()[15], "ColorP=FFFFFF");
  EXPECT_EQ(CustomColorOf("0000FF"), QColor(255, 0, 0));
  EXPECT_EQ(CustomColorValue(QColor(255, 0, 0)), "0000FF");
  SaveCustomColors(ini);
  plovit::TIniFis f(ini, true);
  EXPECT_EQ(f.ReadString("Custom colors", "ColorP", ""), "FFFFFF");
  EXPECT_EQ(f.ReadString("Custom colors", "ColorC", ""), "0000FF");
}

// A colour mixed in the colour dialog during the run is kept for the next run.
TEST(CustomColors, TheColoursMixedInTheDialogAreSaved) {
  ASSERT_TRUE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  {
    plovit::TIniFis f(ini, false);
    f.WriteString("Custom colors", "ColorB", "00FF00");
    f.UpdateFile();
  }
  LoadCustomColors(ini);
  EXPECT_EQ(QColorDialog::customColor(1), QColor(0, 255, 0));
  QColorDialog::setCustomColor(3, QColor(0x10, 0x20, 0x30));
  SaveCustomColors(ini);
  plovit::TIniFis f(ini, true);
  EXPECT_EQ(f.ReadString("Custom colors", "ColorD", ""), "302010");
  EXPECT_EQ(f.ReadString("Custom colors", "ColorB", ""), "00FF00");
  EXPECT_EQ(f.ReadString("Custom colors", "ColorA", ""), "FFFFFF");
}

TEST(AuxProcess, StepsOverARun) {
  auto steps = [](quint32 n, int ops) {
    TAuxProcess p;
    p.InitProces(n);
    QList<int> out;
    for (int i = 1; i <= ops; ++i)
      if (p.CresteProces()) out << i;
    return out;
  };
  const QList<int> thousand = steps(1000, 1000);
  ASSERT_EQ(thousand.size(), 100);
  EXPECT_EQ(thousand.first(), 1);
  EXPECT_EQ(thousand.at(1), 11);
  EXPECT_EQ(thousand.last(), 991);
  EXPECT_EQ(steps(50, 51).size(), 50);
  EXPECT_EQ(steps(0, 101).size(), 100);
  const QList<int> odd = steps(29, 29);
  EXPECT_EQ(odd.size(), 28);
  EXPECT_EQ(odd.last(), 28);
}
