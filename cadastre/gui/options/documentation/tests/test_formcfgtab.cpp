// The table layout dialog: the rules of its cells and figures, the stored
// form of its texts (load then OK gives back the stored layout), OK and
// Cancel through ShowFormCfgTab, the placement and its write failure, the
// columns widened for a wide closing-row text, the layout again on a change
// of screen resolution, the program's fonts, and a stored title read by the
// office suite through the RTF writer.
#include "CfgTabText.h"
#include "FormCfgTab.h"
#include "FisRtf.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "Pages2TestKit.h"
#include "PlovitTest.h"
#include "RegCadAnx2.h"
#include "RtfToPdf.h"
#include "ScreenProvider.h"
#include "XStringGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

class TSink : public TMsgSink {
 public:
  QStringList errors, questions;
  QList<int> answers;
  int sleeps = 0;
  TSink() { SetMsgSink(this); }
  ~TSink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    return answers.isEmpty() ? mrNo : answers.takeFirst();
  }
  void Sleep(int) override { ++sleeps; }
};

// Every test keeps its placement in a private settings file.
class CfgTabTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TSink sink;
  void SetUp() override { Pages2SettingsFile() = dir.filePath("plovit.ini"); }
  void TearDown() override {
    Pages2SettingsFile().clear();
    FormCfgTabExec() = nullptr;
  }
};

cadastre::TCfgTab Layout(int n, bool groups, int a1, int a2, int b1, int b2) {
  cadastre::TCfgTab t;
  t.Clear(n);
  t.HasTitle = true;
  t.HasDescColPartAB = groups;
  t.HasRandFin1 = true;
  t.HasRandFin2 = true;
  t.IndexColDescA1 = a1, t.IndexColDescA2 = a2, t.IndexColDescB1 = b1, t.IndexColDescB2 = b2;
  t.Titlu = QStringLiteral("Tabel");
  for (int i = 0; i < n; ++i) {
    t.HeadLin1[i] = QStringLiteral("H%1").arg(i);
    t.DimCol[i] = 10 + i;
  }
  return t;
}

// A layout whose texts hold every stored form: paragraphs, tabs, braces,
// Romanian letters, a slash where a backslash was typed.
cadastre::TCfgTab Hostile() {
  cadastre::TCfgTab t = Layout(3, true, 0, 0, 1, 2);
  t.Titlu = QStringLiteral("Situaţia \\{actuală\\}\\par rândul 2");
  t.DescColPartA = QStringLiteral("A\\tab B");
  t.DescColPartB = QStringLiteral("Ştampila c:/dir");
  t.DescRandFin1 = QStringLiteral("Total \\{mp\\}");
  t.DescRandFin2 = QStringLiteral("ultimul");
  t.HeadLin2 = {QStringLiteral("x\\par y"), QStringLiteral("\\{"), QStringLiteral("\\}")};
  t.HeadLin3 = {QString(), QStringLiteral("ţ"), QString()};
  t.DimCol = {12.5, 0, 200};
  t.AlignHead = {cadastre::taLeftJustify, cadastre::taRightJustify, cadastre::taCenter};
  t.Align = {cadastre::taRightJustify, cadastre::taCenter, cadastre::taLeftJustify};
  t.ScaleCol = false;
  t.IndexColDescC1 = 1, t.IndexColDescC2 = 2, t.DescColPartC = QStringLiteral("C");
  return t;
}

TEST(CfgTabText, StoredFormAndBack) {
  struct Case {
    QString typed, stored;
  } cases[] = {
      {QStringLiteral("plain ţ"), QStringLiteral("plain ţ")},
      {QStringLiteral("a\nb"), QStringLiteral("a\\par b")},
      {QStringLiteral("a\r\nb"), QStringLiteral("a\\par b")},
      {QStringLiteral("a\tb"), QStringLiteral("a\\tab b")},
      {QStringLiteral("{x}"), QStringLiteral("\\{x\\}")},
      {QStringLiteral("c:\\dir"), QStringLiteral("c:/dir")},
      {QStringLiteral("\t5\n7"), QStringLiteral("\\tab 5\\par 7")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CfgTabTextToStored(c.typed), c.stored) << c.typed.toStdString();
    // Reading back gives the typed text (a backslash stays "/").
    QString expect = c.typed;
    expect.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\\', u'/');
    EXPECT_EQ(CfgTabStoredToText(c.stored), expect) << c.stored.toStdString();
    // A second store changes nothing: load then OK writes what was stored.
    EXPECT_EQ(CfgTabTextToStored(CfgTabStoredToText(c.stored)), c.stored);
  }
}

TEST(CfgTabRules, CaptionWidthAndAlignmentNames) {
  const QString p = QStringLiteral("Configurare tabel: ...");
  EXPECT_EQ(CfgTabCaption(p, "Anexa nr. 32", "Tabel 1"), "Configurare tabel: Anexa nr. 32 - Tabel 1");
  EXPECT_EQ(CfgTabCaption(p, "Anexa nr. 32", ""), "Configurare tabel: Anexa nr. 32");
  EXPECT_EQ(CfgTabCaption(p, "", "Tabel 1"), "Configurare tabel: Tabel 1");
  EXPECT_EQ(CfgTabCaption(p, "", ""), p);

  struct W {
    const char* in;
    const char* out;
    bool ok;
  } widths[] = {{"200", "200.0", true},  {"12.34", "12.3", true}, {" 7 ", "7.0", true},  {"0", "0.0", true},
                {"12,5", "12.5", true},  {"200.04", "0.0", false}, {"-1", "0.0", false}, {"abc", "0.0", false},
                {"", "0.0", false},      {"nan", "0.0", false}};
  for (const W& w : widths) {
    bool ok = !w.ok;
    EXPECT_EQ(NormWidthCellText(w.in, ok), w.out) << w.in;
    EXPECT_EQ(ok, w.ok) << w.in;
  }
  EXPECT_EQ(AlignFromName("Stânga"), 0);
  EXPECT_EQ(AlignFromName("Dreapta"), 1);
  EXPECT_EQ(AlignFromName("Centrat"), 2);
  EXPECT_EQ(AlignFromName("sus"), 2);  // any other text is centred
}

TEST_F(CfgTabTest, HeadCellsUnderTheGroupsAreReadOnlyOnlyWhenTheGroupsLeaveColumns) {
  TFormCfgTab f(nullptr);
  // A over 0..2 and B over 3..4 of 5 columns: every column is covered.
  f.LoadCfgTab(Layout(5, true, 0, 2, 3, 4));
  EXPECT_FALSE(f.StopEditHeadCells());
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(f.CellEditable(c, 0)) << c;
  // The same groups over 6 columns: the first line of columns 1 to 5 is read-only.
  f.LoadCfgTab(Layout(6, true, 0, 2, 3, 4));
  EXPECT_TRUE(f.StopEditHeadCells());
  for (int c = 1; c <= 5; ++c) EXPECT_FALSE(f.CellEditable(c, 0)) << c;
  EXPECT_TRUE(f.CellEditable(6, 0));
  for (int r = 1; r <= 5; ++r) EXPECT_TRUE(f.CellEditable(3, r)) << r;
  // Without groups nothing is read-only.
  f.LoadCfgTab(Layout(6, false, 0, 2, 3, 4));
  EXPECT_TRUE(f.CellEditable(2, 0));
  EXPECT_FALSE(f.XStringGridDescIni->isVisibleTo(&f));
}

TEST_F(CfgTabTest, PageFiguresAndHighlight) {
  TFormCfgTab f(nullptr);
  f.SetPage(210, 20, 10);
  cadastre::TCfgTab t = Layout(3, false, 0, 0, 0, 0);
  t.DimCol = {50, 50, 80};
  t.ScaleCol = true;
  f.LoadCfgTab(t);
  EXPECT_EQ(f.LabelTotalWidth->text(), "180.0 mm");
  EXPECT_EQ(f.LabelFactor->text(), "1.0000");
  EXPECT_EQ(f.LabelOccupied->text(), "210.0 mm");
  EXPECT_EQ(f.LabelMgStg->text(), "20.0 mm");
  EXPECT_EQ(f.LabelPagWidth->text(), "210.0 mm");
  EXPECT_FALSE(f.OccupiedHighlighted());
  EXPECT_TRUE(f.LabelFactor->isEnabled());
  // Without scaling, widths summing 190: 220 mm, beyond the page.
  f.CheckBoxScaleCol->setChecked(false);
  f.SetWidthCell(3, "90");
  EXPECT_EQ(f.LabelOccupied->text(), "220.0 mm");
  EXPECT_EQ(f.LabelFactor->text(), "1.0000");
  EXPECT_TRUE(f.OccupiedHighlighted());
  EXPECT_FALSE(f.LabelFactor->isEnabled());
  EXPECT_NE(f.LabelOccupied->palette().color(QPalette::WindowText), f.palette().color(QPalette::WindowText));
  // Scaling again: 180 / 190.
  f.CheckBoxScaleCol->setChecked(true);
  EXPECT_EQ(f.LabelFactor->text(), "0.9474");
  EXPECT_FALSE(f.OccupiedHighlighted());
  // A refused width beeps and becomes 0.0.
  auto previous = SetBeeper(std::make_unique<CountingBeeper>());
  f.SetWidthCell(1, "200.04");
  f.SetWidthCell(2, "12.34");
  auto counted = SetBeeper(std::move(previous));
  EXPECT_EQ(static_cast<CountingBeeper*>(counted.get())->Count(), 1);
  EXPECT_EQ(f.XStringGridCfgTab->Cells(1, TFormCfgTab::kRowWidth), "0.0");
  EXPECT_EQ(f.XStringGridCfgTab->Cells(2, TFormCfgTab::kRowWidth), "12.3");
  EXPECT_EQ(f.LabelTotalWidth->text(), "102.3 mm");
}

TEST_F(CfgTabTest, LoadThenReadGivesTheStoredLayoutBack) {
  TFormCfgTab f(nullptr);
  const cadastre::TCfgTab t = Hostile();
  f.SetDefault(t);
  f.LoadCfgTab(t);
  // Shown as typed.
  EXPECT_EQ(f.XStringGridTitlu->Cells(1, 0), QStringLiteral("Situaţia {actuală}\nrândul 2"));
  EXPECT_EQ(f.XStringGridDescIni->Cells(2, 0), QStringLiteral("A\tB"));
  EXPECT_EQ(f.XStringGridDescFin->Cells(1, 0), QStringLiteral("Total {mp}"));
  EXPECT_EQ(f.XStringGridCfgTab->Cells(2, TFormCfgTab::kRowAlignHead), QStringLiteral("Dreapta"));
  EXPECT_EQ(f.XStringGridCfgTab->Cells(3, TFormCfgTab::kRowWidth), QStringLiteral("200.0"));
  cadastre::TCfgTab back = f.ReadCfgTab();
  // Group C is not the dialog's: the caller's copy keeps it.
  back.IndexColDescC1 = t.IndexColDescC1, back.IndexColDescC2 = t.IndexColDescC2;
  back.DescColPartC = t.DescColPartC;
  EXPECT_EQ(back, t);
  // A typed backslash is stored as "/"; an unknown alignment text is centred.
  f.XStringGridTitlu->SetCells(1, 0, QStringLiteral("a\\b"));
  f.XStringGridCfgTab->SetCells(1, TFormCfgTab::kRowAlign, QStringLiteral("??"));
  back = f.ReadCfgTab();
  EXPECT_EQ(back.Titlu, "a/b");
  // A brace stored raw by an older version is stored escaped from now on.
  cadastre::TCfgTab raw = t;
  raw.Titlu = QStringLiteral("{x}");
  f.LoadCfgTab(raw);
  EXPECT_EQ(f.ReadCfgTab().Titlu, QStringLiteral("\\{x\\}"));
  EXPECT_EQ(back.Align[0], cadastre::taCenter);
}

TEST_F(CfgTabTest, TheStructureComesFromTheDefault) {
  TFormCfgTab f(nullptr);
  cadastre::TCfgTab def = Layout(2, false, 0, 0, 0, 0);
  def.HasRandFin2 = false;
  f.SetDefault(def);
  cadastre::TCfgTab stored = Layout(2, true, 0, 0, 1, 1);
  stored.DescColPartA = QStringLiteral("old A");
  stored.DescRandFin2 = QStringLiteral("old fin 2");
  f.LoadCfgTab(stored);
  const cadastre::TCfgTab back = f.ReadCfgTab();
  EXPECT_FALSE(back.HasDescColPartAB);
  EXPECT_TRUE(back.DescColPartA.isEmpty());
  EXPECT_FALSE(back.HasRandFin2);
  EXPECT_TRUE(back.DescRandFin2.isEmpty());
  EXPECT_EQ(back.DescRandFin1, stored.DescRandFin1);
}

TEST_F(CfgTabTest, OkCancelAndDefaults) {
  const cadastre::TCfgTab def = Layout(3, true, 0, 0, 1, 2);
  cadastre::TCfgTab cfg = Hostile();
  const cadastre::TCfgTab before = cfg;
  FormCfgTabExec() = [](TFormCfgTab& f) {
    EXPECT_EQ(f.windowTitle(), "Configurare tabel: Anexa nr. 32 - Tabel");
    f.XStringGridTitlu->SetCells(1, 0, "changed");
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(ShowFormCfgTab(nullptr, 210, 0, 0, "Anexa nr. 32", def, cfg));
  EXPECT_EQ(cfg, before);

  // OK after the defaults: the default texts and widths, group C of the caller.
  sink.answers = {mrYes};
  FormCfgTabExec() = [](TFormCfgTab& f) {
    f.LoadDefaultsClick();
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(ShowFormCfgTab(nullptr, 210, 0, 0, "", def, cfg));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("valorile implicite")));
  EXPECT_EQ(cfg.Titlu, def.Titlu);
  EXPECT_EQ(cfg.HeadLin1, def.HeadLin1);
  EXPECT_EQ(cfg.DimCol, def.DimCol);
  EXPECT_EQ(cfg.DescColPartC, "C");
  EXPECT_EQ(cfg.IndexColDescC2, 2);

  // A No to the question keeps the grids.
  sink.answers = {mrNo};
  cfg = Hostile();
  FormCfgTabExec() = [](TFormCfgTab& f) {
    f.LoadDefaultsClick();
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(ShowFormCfgTab(nullptr, 210, 0, 0, "", Hostile(), cfg));
  EXPECT_EQ(cfg, Hostile());
}

TEST_F(CfgTabTest, PlacementIsKeptAndAFailedWriteIsToldOnce) {
  {
    TFormCfgTab f(nullptr);
    f.resize(640, 380);
    ASSERT_TRUE(f.SavePlacement());
  }
  TIniFis ini(Pages2SettingsFile(), true);
  EXPECT_TRUE(ini.SectionExists("FormCfgTab setting"));
  EXPECT_TRUE(sink.errors.isEmpty());

  // A settings file that cannot be written (its folder is a file): three
  // tries, one message.
  {
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  }
  Pages2SettingsFile() = dir.filePath("file/plovit.ini");
  {
    TFormCfgTab f(nullptr);
    EXPECT_FALSE(f.SavePlacement());
  }
  EXPECT_EQ(sink.sleeps, 2);
  EXPECT_EQ(sink.errors.size(), 1) << sink.errors.join("\n").toStdString();
}

TEST_F(CfgTabTest, AWideClosingTextWidensTheColumnsUnderIt) {
  struct Case {
    const char* name;
    bool groups;  // group A over columns 1 and 2 (0-based), else the first column
    const char* text;
    bool widened;
  } cases[] = {{"group A", true, "Total suprafaţă măsurată a tuturor imobilelor din sector (mp)", true},
               {"first column", false, "Total suprafaţă măsurată a tuturor imobilelor din sector (mp)", true},
               {"short text", true, "T", false},
               {"second line wider", true, "T\\par Suprafaţa totală a imobilelor din tarla", true}};
  for (const Case& c : cases) {
    TFormCfgTab f(nullptr);
    cadastre::TCfgTab t = Layout(5, c.groups, 1, 2, 3, 4);
    t.DescRandFin1 = QString::fromUtf8(c.text);
    f.SetDefault(t);
    f.LoadCfgTab(t);
    TXStringGrid* g = f.XStringGridCfgTab;
    g->AutoFitToContents(0);
    std::vector<int> before;
    for (int col = 0; col < g->ColCount(); ++col) before.push_back(g->ColWidths(col));
    f.FitToContents();
    const int a1 = c.groups ? 2 : 1, a2 = c.groups ? 3 : 1;
    int under = 0, underBefore = 0;
    for (int col = a1; col <= a2; ++col) under += g->ColWidths(col), underBefore += before[size_t(col)];
    const QFontMetrics fm(f.XStringGridDescFin->font());
    int need = 0;
    for (const QString& line : f.XStringGridDescFin->Cells(1, 0).split(u'\n'))
      need = std::max(need, fm.horizontalAdvance(line.trimmed()));
    if (c.widened) {
      EXPECT_GT(under, underBefore) << c.name;
      EXPECT_GE(under, need) << c.name;
      // In proportion: the two columns of A keep their ratio (to a pixel).
      if (c.groups) {
        EXPECT_NEAR(double(g->ColWidths(2)) / g->ColWidths(3), double(before[2]) / before[3], 0.05) << c.name;
      }
    } else {
      EXPECT_EQ(under, underBefore) << c.name;
    }
    // The other columns stay; the head follows; the closing text spans A.
    for (int col = 1; col < g->ColCount(); ++col) {
      if (col < a1 || col > a2) { EXPECT_EQ(g->ColWidths(col), before[size_t(col)]) << c.name << col; }
      EXPECT_EQ(f.XStringGridHead->ColWidths(col), g->ColWidths(col)) << c.name << col;
    }
    EXPECT_EQ(f.XStringGridDescFin->ColWidths(1), under) << c.name;
  }
}

TEST_F(CfgTabTest, AChangeOfScreenResolutionLaysTheTableOutAgain) {
  TFormCfgTab f(nullptr);
  cadastre::TCfgTab t = Layout(3, false, 0, 0, 0, 0);
  f.SetDefault(t);
  f.LoadCfgTab(t);
  f.show();
  ASSERT_NE(f.windowHandle(), nullptr);
  QScreen* screen = f.windowHandle()->screen();
  ASSERT_NE(screen, nullptr);
  TXStringGrid* g = f.XStringGridCfgTab;
  const int fitted = g->ColWidths(2);
  // Narrowed by hand, fitted again by the screen's change (resolution, then
  // size); the head grid follows.
  for (int signal = 0; signal < 2; ++signal) {
    g->SetColWidths(2, 3);
    f.LayoutGrids();
    ASSERT_EQ(f.XStringGridHead->ColWidths(2), 3);
    if (signal == 0)
      emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    else
      emit screen->geometryChanged(screen->geometry());
    EXPECT_EQ(g->ColWidths(2), fitted) << signal;
    EXPECT_EQ(f.XStringGridHead->ColWidths(2), fitted) << signal;
  }
  f.hide();
}

TEST_F(CfgTabTest, TheProgramsFontsOnTheDialogAndItsGrids) {
  const pages2test::TFontsSet fonts(13, 11, 14);
  {
    TFormCfgTab f(nullptr);
    EXPECT_EQ(f.font().pointSize(), 13);
    EXPECT_EQ(f.font().family(), "DejaVu Sans");
    EXPECT_EQ(f.CheckBoxScaleCol->font().pointSize(), 13);
    for (TXStringGrid* g : {f.XStringGridHead, f.XStringGridCfgTab, f.XStringGridDescFin}) {
      EXPECT_EQ(g->font().family(), "DejaVu Serif");
      EXPECT_EQ(g->font().pointSize(), 11);
      // Every row is a data row: one height, the grid as high as its rows.
      EXPECT_EQ(g->RowHeights(0), g->DefaultRowHeight());
    }
    EXPECT_EQ(f.XStringGridCfgTab->height(), 6 * f.XStringGridCfgTab->DefaultRowHeight() + 4);
    EXPECT_TRUE(f.LabelNote->font().italic());
    EXPECT_EQ(f.LabelNote->font().pointSize(), 13);
  }
}

TEST_F(CfgTabTest, AStoredTitleWithBracesReachesTheDocumentAsTyped) {
  PLOVIT_REQUIRE_TOOL("soffice");
  TFormCfgTab f(nullptr);
  f.SetDefault(Hostile());
  f.LoadCfgTab(Hostile());
  f.XStringGridTitlu->SetCells(1, 0, QStringLiteral("Tabel {A} şi \\cale\nrând"));
  const cadastre::TCfgTab back = f.ReadCfgTab();
  TPrnPaper paper;
  paper.Init(puMM, false);
  TFontProp font{"Liberation Sans", 10};
  TRtfWriter w(font, font, font, font, paper);
  w.AddAntet("1048");
  w.AddFormatPage();
  w.AddLineTitlu(2, 2, regcad::OptText(back.Titlu), true);
  w.AddFinalPage();
  const QString rtf = dir.filePath("title.rtf");
  {
    QFile out(rtf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(w.Bytes());
  }
  TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({rtf}, dir.path(), "txt:Text (encoded):UTF8", {}, &error)) << error.toStdString();
  QFile txt(dir.filePath("title.txt"));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(txt.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("Tabel {A} şi /cale"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("rând"))) << text.toStdString();
}

}  // namespace
