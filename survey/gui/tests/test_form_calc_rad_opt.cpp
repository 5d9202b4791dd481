// The calculation options dialog: every option shown and taken back, the
// three ways of entering the scale factor, the enabling rules, the reset
// question, Cancel, and the options through the settings file.
#include <gtest/gtest.h>

#include "CalcRadDoc.h"
#include "EditReal.h"
#include "FormCalcRadOpt.h"
#include "CalcRadTexts.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace plovit::survey;
using plovit::survey::gui::TFormCalcRadOpt;
using plovit::TEditReal;

namespace {

template <class T>
T* Child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QLatin1String(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

void Type(TEditReal* e, const QString& text) { e->setText(text); }

}  // namespace

TEST(FormCalcRadOpt, EveryOptionRoundTripsThroughTheDialogAndTheSettings) {
  const OptGenCalcRadRec g{false, "PS", true, 3, "a", "b", "c", "d", "e", "f"};
  const OptCalcRadRec c{false, false, 0.0123, -0.0045, false, 0, 0.9996, false, 0.031, 0.07, 0.11};
  TFormCalcRadOpt f;
  f.SetAllValue(1, g, c);
  EXPECT_FALSE(Child<QLineEdit>(f, "CodSt")->isEnabled());  // OnlySt off
  EXPECT_FALSE(Child<TEditReal>(f, "TolZ")->isEnabled());   // CalcZ off, value kept
  EXPECT_NEAR(Child<TEditReal>(f, "TolZ")->ValueReal(), 0.11, 1e-12);
  EXPECT_TRUE(Child<TEditReal>(f, "RdFact")->isEnabled());
  EXPECT_FALSE(Child<TEditReal>(f, "RdCmKm")->isEnabled());
  f.OkClick();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  const OptGenCalcRadRec g2 = f.GetGenValue();
  EXPECT_EQ(g2.CodSt, "PS");
  EXPECT_EQ(g2.IncRad, 3);
  EXPECT_FALSE(g2.OnlySt);
  EXPECT_EQ((QStringList{g2.IdSt1, g2.IdSt2, g2.IdSt3, g2.IdVz1, g2.IdVz2, g2.IdVz3}),
            (QStringList{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(f.GetRadValue(), c);

  // Through "CalcRad setting" and back into a fresh dialog.
  QTemporaryDir dir;
  {
    plovit::TIniFis ini(dir.filePath("p.ini"), false);
    RadWriteOptions(ini, g2, f.GetRadValue());
    ASSERT_TRUE(ini.UpdateFile());
  }
  plovit::TIniFis ini(dir.filePath("p.ini"), true);
  OptGenCalcRadRec g3;
  OptCalcRadRec c3;
  RadReadOptions(ini, "ST", g3, c3);
  EXPECT_EQ(c3, c);
  EXPECT_EQ(g3.IdVz3, "f");
}

TEST(FormCalcRadOpt, ScaleFactorFromEachEntry) {
  const struct {
    const char* radio;
    const char* edit;
    const char* text;
    double factSc;
  } cases[] = {{"OptRD1", "RdCmKm", "10", 1.0001}, {"OptRD2", "RdFtMi", "2.64", 1.0005}, {"OptRD0", "RdFact", "0.9996", 0.9996}};
  for (const auto& k : cases) {
    TFormCalcRadOpt f;
    f.SetAllValue(0, OptGenCalcRadRec{}, OptCalcRadRec{});
    Child<QRadioButton>(f, k.radio)->setChecked(true);
    EXPECT_TRUE(Child<TEditReal>(f, k.edit)->isEnabled()) << k.edit;
    Type(Child<TEditReal>(f, k.edit), k.text);
    f.OkClick();
    const OptCalcRadRec c = f.GetRadValue();
    EXPECT_EQ(int(c.OptRD), k.radio[5] - '0') << k.radio;
    EXPECT_NEAR(c.FactSc, k.factSc, 1e-15) << k.radio;
    // Reopened: the same entry shows the value typed.
    TFormCalcRadOpt again;
    again.SetAllValue(0, OptGenCalcRadRec{}, c);
    EXPECT_TRUE(Child<QRadioButton>(again, k.radio)->isChecked());
    EXPECT_NEAR(Child<TEditReal>(again, k.edit)->ValueReal(), QString(k.text).toDouble(), 1e-9);
  }
}

TEST(FormCalcRadOpt, ResetAskedCancelKeepsTheRecordsAndStadiaWarns) {
  OptGenCalcRadRec g;
  g.CodSt = "PS";
  g.IdSt1 = "X";
  OptCalcRadRec c;
  c.TolHz = 0.5;
  TFormCalcRadOpt f;
  int warned = 0;
  f.WarnStadia = [&] { ++warned; };
  f.SetAllValue(0, g, c);
  EXPECT_EQ(warned, 0);  // showing the values does not warn
  Child<QCheckBox>(f, "DstStad")->setChecked(true);
  EXPECT_EQ(warned, 1);
  f.AskReset = [] { return false; };
  f.ResetClick();
  EXPECT_EQ(Child<QLineEdit>(f, "CodSt")->text(), "PS");
  f.AskReset = [] { return true; };
  f.ResetClick();
  EXPECT_EQ(Child<QLineEdit>(f, "CodSt")->text(), "ST");
  EXPECT_EQ(Child<QLineEdit>(f, "IdSt1")->text(), "ST");
  EXPECT_NEAR(Child<TEditReal>(f, "TolHz")->ValueReal(), 0.02, 1e-12);
  EXPECT_FALSE(Child<QCheckBox>(f, "DstStad")->isChecked());
  EXPECT_EQ(warned, 1);

  // Cancel through the modal run: the records untouched.
  OptGenCalcRadRec g2 = g;
  OptCalcRadRec c2 = c;
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TFormCalcRadOpt*>(w)) {
        d->findChild<QLineEdit*>("CodSt")->setText("ZZ");
        d->findChild<QPushButton*>("Cancel")->click();
      }
  });
  EXPECT_FALSE(plovit::survey::gui::ExecCalcRadOpt(nullptr, 0, g2, c2));
  EXPECT_EQ(g2.CodSt, "PS");
  EXPECT_EQ(c2, c);
}

TEST(FormCalcRadOpt, TextsComeFromTheLanguageFile) {
  TFormCalcRadOpt ro;
  EXPECT_EQ(ro.windowTitle(), "Opţiuni calcul radiate");  // the built-in Romanian
  plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QStringLiteral("/Plovit-english.lng"));
  ASSERT_FALSE(plovit::frame::LangFile().FileName().isEmpty());
  TFormCalcRadOpt en;
  EXPECT_EQ(en.windowTitle(), "Radiated points calculation options");
  EXPECT_EQ(en.findChild<QPushButton*>("Reset")->text(), "Load the default values");
  EXPECT_EQ(RadCapt(rmSaveMas, ""), "The measurements were changed. Save them?");
  plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  TFormCalcRadOpt ro2;
  EXPECT_EQ(ro2.findChild<QCheckBox*>("CalcZ")->text(), "Se calculează cote");
}

// Each switch of the dialog in each state and the edits it governs: the
// station code, the increment and the Z tolerance by their boxes, the
// scale-factor edits by the chosen way of entering it.
TEST(FormCalcRadOpt, EachSwitchEnablesItsEdits) {
  const OptGenCalcRadRec g{true, "PS", true, 3, "a", "b", "c", "d", "e", "f"};
  const OptCalcRadRec c{false, true, 0.0123, -0.0045, false, 1, 1.0001, false, 0.031, 0.07, 0.11};
  TFormCalcRadOpt f;
  f.SetAllValue(1, g, c);
  const auto box = [&](const char* name, bool on) {
    return [&f, name, on] { Child<QAbstractButton>(f, name)->setChecked(on); };
  };
  struct State {
    const char* name;
    std::function<void()> set;
    // station code, increment, Z tolerance; factor, cm/km, ft/mi
    std::vector<bool> on;
  } states[] = {
      {"as shown: station only, increment, Z, cm/km", [] {}, {true, true, true, false, true, false}},
      {"not only stations", box("OnlySt", false), {false, true, true, false, true, false}},
      {"no increment", box("UseInc", false), {false, false, true, false, true, false}},
      {"no Z", box("CalcZ", false), {false, false, false, false, true, false}},
      {"the factor chosen", box("OptRD0", true), {false, false, false, true, false, false}},
      {"ft/mi chosen", box("OptRD2", true), {false, false, false, false, false, true}},
      {"all boxes on again", [&] {
         for (const char* n : {"OnlySt", "UseInc", "CalcZ"}) Child<QAbstractButton>(f, n)->setChecked(true);
       },
       {true, true, true, false, false, true}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    std::vector<bool> now;
    for (const char* n : {"CodSt", "IncRad", "TolZ", "RdFact", "RdCmKm", "RdFtMi"})
      now.push_back(Child<QWidget>(f, n)->isEnabled());
    EXPECT_EQ(now, s.on);
  }
}

// The plan and height tolerances show their values as they are, not padded
// to fifteen decimals; what is typed comes back whole.
TEST(FormCalcRadOpt, TolerancesShowTheirValuesWithoutTrailingZeros) {
  const OptGenCalcRadRec g{true, "ST", true, 1, "ST", "0", "", "V", "1", "ST"};
  const struct {
    double ne, z;
    const char *neText, *zText;
  } cases[] = {{0.15, 0.2, "0.15", "0.2"}, {0.035, 1.0, "0.035", "1"}, {0.123456789012345, 0.05, "0.123456789012345", "0.05"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.neText);
    const OptCalcRadRec c{true, true, 0, 0, true, 0, 1.0, false, 0.02, k.ne, k.z};
    TFormCalcRadOpt f;
    f.SetAllValue(0, g, c);
    EXPECT_EQ(Child<TEditReal>(f, "TolNE")->text(), QString::fromLatin1(k.neText));
    EXPECT_EQ(Child<TEditReal>(f, "TolZ")->text(), QString::fromLatin1(k.zText));
    EXPECT_DOUBLE_EQ(Child<TEditReal>(f, "TolNE")->ValueReal(), k.ne);
  }
}
