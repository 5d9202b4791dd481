// The configuration dialog speaks the interface's language in its lists and
// in the texts built in code: the serial-port labels and choices, the colour
// names, the colour formats, the interpolation and spline choices, the
// printer page's words and a new instrument's name; and its title shows its
// caption once.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "CfgLevels.h"
#include "CfgPageKit.h"
#include "CfgPreviews.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "LangFile.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;
using namespace plovit::config::gui;

namespace {

// Every text the dialog shows: captions, titles, tips and list items.
QStringList AllTexts(QWidget* top) {
  QStringList t;
  for (QObject* o : top->findChildren<QObject*>()) {
    if (o->objectName().contains(QLatin1String("Font")) || o->objectName() == QLatin1String("ComboBoxVclStyles"))
      continue;  // font and style names are names
    if (auto* l = qobject_cast<QLabel*>(o)) t << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) t << b->text() << b->toolTip();
    if (auto* g = qobject_cast<QGroupBox*>(o)) t << g->title();
    if (auto* c = qobject_cast<QComboBox*>(o))
      for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    if (auto* e = qobject_cast<QLineEdit*>(o)) t << e->text();
  }
  return t;
}

struct CfgWords : ::testing::Test {
  QTemporaryDir dir;
  QString prog;
  void SetUp() override {
    prog = dir.path() + QLatin1Char('/');
    test::Touch(prog + QStringLiteral("Pnt.dwg"));
    test::Touch(prog + QStringLiteral("CartEx.dwg"));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    InstrList().clear();
    LayTable().clear();
    LayTableLoaded() = false;
    CfgReadFromFile = true;
    CfgRequestedPage = -1;
  }
  void TearDown() override { frame::LangFile() = frame::TLangFile(); }
};

TEST_F(CfgWords, ListsAndBuiltTextsFollowTheLanguage) {
  struct Lang {
    const char* file;
    // object, item (-1: its caption), text
    std::vector<std::tuple<const char*, int, QString>> shown;
    QStringList foreign;  // words of the other language that must not show
  };
  const std::vector<Lang> langs{
      {"Plovit-romana.lng",
       {{"LabelCom2", -1, "Viteză (baud)"},
        {"LabelCom5", -1, "Paritate"},
        {"ComComboBox5", 2, "Pară"},
        {"ComComboBox6", 0, "Fără"},
        {"ComboBoxM3DMetInterp", 0, "Triangulaţie cu interpolare liniară"},
        {"RadioButtonM3DEntMesh", -1, "Reţea poligonală (mesh)"},
        {"ComboBoxM3DGradSpline", 1, "Cubică"},
        {"ComboBoxImgSchPal", 0, "Alb-negru"},
        {"ColorBoxImgCulFund", 15, "Alb"},
        {"ColorBoxM3DCNCulPrinc", 1, "roşu"},
        {"ColorBoxM3DCNCulSec", 0, "După layer"},
        {"LabelPlnInfo2", -1, ": Portret"},
        {"LabelPlnInfo1", -1, "Niciuna"}},
       {"Baud rate", "Data bits", "Stop bits", "Parity", "Flow control", "None", "Odd", "Even",
        "Triangulation with Linear Interpolation", "Polygon Mesh", "Quadratic", "Cubic", "Black and White",
        "16 Colors", "Black", "White", "Red", "red", "ByLayer", ": Portrait", "None, A4", "New Instrument"}},
      {"Plovit-english.lng",
       {{"LabelCom5", -1, "Parity"},
        {"ComComboBox5", 2, "Even"},
        {"ComboBoxImgSchPal", 0, "Black and White"},
        {"ColorBoxImgCulFund", 0, "Black"},
        {"LabelPlnInfo2", -1, ": Portrait"}},
       {"Paritate", "Alb-negru", "Negru", ": Portret", "Instrument nou"}},
  };
  for (const Lang& l : langs) {
    const QString lng = test::BinDir() + QLatin1Char('/') + QLatin1String(l.file);
    ASSERT_TRUE(QFile::exists(lng)) << lng.toStdString();
    frame::LangFile().LoadLangFromFile(lng);
    const QString before = qApp->applicationDisplayName();
    TFormCfgPlov form(nullptr, prog, prog + QStringLiteral("Plovit.cfg"), prog + QStringLiteral("Plovit.ini"));
    form.show();
    QApplication::processEvents();
    // The title is the caption alone: the display name the platform adds to
    // every title is not made to repeat it.
    EXPECT_EQ(qApp->applicationDisplayName(), before) << l.file;
    for (const auto& [name, item, text] : l.shown) {
      QObject* o = form.findChild<QObject*>(QLatin1String(name));
      ASSERT_TRUE(o) << name;
      QString got;
      if (auto* c = qobject_cast<QComboBox*>(o)) got = c->itemText(item);
      else if (auto* lab = qobject_cast<QLabel*>(o)) got = lab->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(o)) got = b->text();
      EXPECT_EQ(got, text) << l.file << " " << name;
    }
    // A new instrument is named in the language too (the list was empty).
    form.findChild<QToolButton*>(QStringLiteral("ToolButtonInstrAdd"))->click();
    QApplication::processEvents();
    const QString newName = form.findChild<QLineEdit*>(QStringLiteral("EditInstrNume"))->text();
    EXPECT_EQ(newName, QLatin1String(l.file) == QLatin1String("Plovit-romana.lng") ? QStringLiteral("Instrument nou")
                                                                                   : QStringLiteral("New Instrument"));
    const QStringList texts = AllTexts(&form);
    for (const QString& w : l.foreign) EXPECT_FALSE(texts.contains(w)) << l.file << ": \"" << w.toStdString() << "\" shown";
    // The point-layer grid names its colours in the language while the
    // configuration keeps the CAD's names: a colour picked by its shown name
    // is stored by the CAD's, and a stored name comes back shown.
    form.SelectCfgPage(cpPlan);
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("XStringGridLayPct"));
    ASSERT_TRUE(grid);
    const bool ro = QLatin1String(l.file) == QLatin1String("Plovit-romana.lng");
    for (const auto& [stored, shownRo] : {std::pair{"green", "verde"}, std::pair{"blue", "albastru"},
                                          std::pair{"white", "alb"}, std::pair{"33", "33"}}) {
      const QString shown = ro ? QString::fromUtf8(shownRo) : QString::fromLatin1(stored);
      grid->item(3, 1)->setText(shown);
      QApplication::processEvents();
      form.StorePages();
      EXPECT_EQ(form.Work().LayGrid()[3].Color, QLatin1String(stored)) << l.file << " " << stored;
      EXPECT_EQ(grid->item(3, 1)->text(), shown) << l.file << " " << stored;
      // The point preview draws the leader lines in that colour.
      EXPECT_EQ(PointPreviewInput(form).Color[3], LevelOfName(QLatin1String(stored))) << l.file << " " << stored;
    }
    for (int r = 0; r < 6; ++r) {
      const QString shown = grid->item(r, 1)->text();
      if (ro) { EXPECT_FALSE(QStringList({"red", "yellow", "green", "blue", "white"}).contains(shown)) << r << " " << shown.toStdString(); }
    }
    form.reject();
  }
}

}  // namespace
