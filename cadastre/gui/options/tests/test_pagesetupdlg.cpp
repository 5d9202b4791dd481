// The page-setup dialog of the annex page buttons offscreen, answered by the
// test in place of the user: what it shows of a page record (paper,
// orientation, margins raised to their minimum, in millimetres or inches),
// the values written back with a printer (read back from the printer) and
// without one (the paper's own size), Cancel changing nothing, and the page
// button of page 12 in the options dialog reaching it and writing the chosen
// page into the working copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ConstGen.h"
#include "FakePrinter.h"
#include "FctPrn.h"
#include "FormOptVUD.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "OptVUDPageHook.h"
#include "OptVUDShared.h"
#include "PageSetupDlg.h"
#include "DocumentationPages.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::optioncontrols;

namespace {

// A printer whose page follows the paper and the orientation: 600 dpi,
// 0.2 in unprintable on every side; installed false: no printer at all.
struct FakePrinter : test::FakePrinter {
  bool installed = true;
  QStringList PrinterNames() override { return installed ? printers : QStringList{}; }
  QString CurrentPrinter() override { return installed ? current : QString(); }
  bool SelectPrinter(const QString& n) override { return installed && n == current; }
  bool PageMetrics(Metrics& out) override {
    if (!installed) return false;
    int w = paper == QLatin1String("A3") ? 7016 : 4961, h = paper == QLatin1String("A3") ? 9921 : 7016;
    if (landscape) std::swap(w, h);
    out = Metrics{600, 600, w, h, 120, 120, w - 240, h - 240};
    return true;
  }
};

struct Sink : TMsgSink {
  QStringList shown;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { shown << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    shown << t;
    return mrNo;
  }
  void ShowAtentMsg(const QString& t, bool, bool) override { shown << t; }
};

TPrnPaper Annex(TPageUM um) {
  TPrnPaper p;
  p.Init(um, false);
  return p;
}

// What the dialog showed, taken when it is answered.
struct Shown {
  QString paper, size, printer;
  bool landscape = false;
  double margin[4] = {}, minimum[4] = {};
  int decimals = 0;
};

Shown Take(TPageSetupDlg& d) {
  Shown s;
  s.paper = d.ComboBoxPaper->currentText();
  s.size = d.LabelPageSize->text();
  s.printer = d.LabelPrinter->text();
  s.landscape = d.RadioButtonLandscape->isChecked();
  for (int i = 0; i < 4; ++i) {
    s.margin[i] = d.SpinMargin[i]->value();
    s.minimum[i] = d.SpinMargin[i]->minimum();
  }
  s.decimals = d.SpinMargin[0]->decimals();
  return s;
}

class PageSetupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  }
  void SetUp() override { SetMsgSink(&sink); }
  void TearDown() override {
    SetPageSetupExec({});
    SetMsgSink(nullptr);
  }
  Sink sink;
  FakePrinter printer;
};

TEST_F(PageSetupTest, ShowsTheRecordAndWritesBackWhatThePrinterNowHolds) {
  TPrnPaper page = Annex(puMM);  // A4 portrait, frame margins 25, 10, 15, 15 mm
  page.PrinterName = QStringLiteral("Office");
  page.MgChenSus = 2;  // below its minimum
  page.MgPrinStgInch = page.MgPrinSusInch = page.MgPrinDreInch = page.MgPrinJosInch = 0.2;
  printer.paper = QStringLiteral("A3");  // the record's paper is applied first
  Shown shown;
  SetPageSetupExec([&](TPageSetupDlg& d) {
    shown = Take(d);
    // The user: A3 landscape, left margin 30.5 mm, bottom typed below its minimum.
    d.ComboBoxPaper->setCurrentText(QStringLiteral("A3"));
    d.RadioButtonLandscape->click();
    d.SpinMargin[0]->setValue(30.5);
    d.SpinMargin[3]->setValue(0.1);
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(SetupAnnexPage(nullptr, page));  // the frame's hook is this dialog
  EXPECT_EQ(shown.paper, "A4");
  EXPECT_FALSE(shown.landscape);
  EXPECT_EQ(shown.size, "210 x 297 mm");
  EXPECT_EQ(shown.decimals, 2);
  EXPECT_TRUE(shown.printer.contains(QStringLiteral("Office")));
  // Minimum: printer margin 5.08 mm + half the correction 0.2496 mm, in hundredths.
  const double min = std::lround((0.2 * 25.4 + 0.01965 * 25.4 / 2) * 100) / 100.0;
  EXPECT_DOUBLE_EQ(shown.minimum[0], min);
  EXPECT_DOUBLE_EQ(shown.margin[0], 25);
  EXPECT_DOUBLE_EQ(shown.margin[1], min);  // raised to its minimum
  EXPECT_DOUBLE_EQ(shown.margin[2], 10);

  EXPECT_DOUBLE_EQ(page.MgChenStg, 30.5);
  EXPECT_DOUBLE_EQ(page.MgChenSus, min);
  EXPECT_DOUBLE_EQ(page.MgChenDre, 10);
  EXPECT_DOUBLE_EQ(page.MgChenJos, min);  // the spin box keeps the minimum
  EXPECT_EQ(printer.paper, "A3");
  EXPECT_TRUE(printer.landscape);
  EXPECT_EQ(page.PrinterName, "Office");
  EXPECT_EQ(page.PaperName, "A3");
  EXPECT_EQ(page.Orientation, 1);
  EXPECT_NEAR(page.WpagInch, 9921 / 600.0, 1e-4);
  EXPECT_NEAR(page.HpagInch, 7016 / 600.0, 1e-4);
  EXPECT_DOUBLE_EQ(page.MgPrinStgInch, 0.2);
  EXPECT_EQ(page.PrintArea, PaperSizeText(puMM, page.CorAreaInch, page.WpagInch, page.HpagInch, 0.2, 0.2, 0.2, 0.2));
}

TEST_F(PageSetupTest, CancelChangesNothingAndAnUntouchedDialogKeepsTheValues) {
  for (const bool installed : {true, false}) {
    printer.installed = installed;
    for (const TPageUM um : {puMM, puInch}) {
      TPrnPaper page = Annex(um);
      page.MgChenStg = um == puMM ? 21.37 : 0.913;
      page.DrawChen = true;
      if (installed) page.PrinterName = QStringLiteral("Office");
      const TPrnPaper before = page;
      Shown shown;
      SetPageSetupExec([&](TPageSetupDlg& d) {
        shown = Take(d);
        d.SpinMargin[0]->setValue(d.SpinMargin[0]->value() + 3);
        d.RadioButtonLandscape->click();
        return int(QDialog::Rejected);
      });
      EXPECT_FALSE(EditPageSetup(nullptr, page));
      EXPECT_TRUE(page.IsEqualWith(before)) << installed << um;
      EXPECT_EQ(shown.decimals, um == puMM ? 2 : 3);
      EXPECT_DOUBLE_EQ(shown.margin[0], before.MgChenStg);

      // Accepted as shown: the margins come back as they were (already at
      // whole hundredths of a millimetre or thousandths of an inch).
      SetPageSetupExec([](TPageSetupDlg&) { return int(QDialog::Accepted); });
      ASSERT_TRUE(EditPageSetup(nullptr, page));
      EXPECT_DOUBLE_EQ(page.MgChenStg, before.MgChenStg) << installed << um;
      EXPECT_DOUBLE_EQ(page.MgChenDre, before.MgChenDre);
      EXPECT_DOUBLE_EQ(page.MgChenSus, before.MgChenSus);
      EXPECT_DOUBLE_EQ(page.MgChenJos, before.MgChenJos);
      EXPECT_EQ(page.Orientation, 0);
      if (!installed) {
        EXPECT_EQ(page.PaperName, before.PaperName);
        EXPECT_EQ(page.WpagInch, before.WpagInch);
        EXPECT_EQ(page.HpagInch, before.HpagInch);
        EXPECT_EQ(page.PrinterName, "None");
      }
    }
  }
}

TEST_F(PageSetupTest, WithoutAPrinterThePaperGivesItsOwnSize) {
  printer.installed = false;
  struct Case {
    TPageUM um;
    const char* paper;
    bool landscape;
    double w, h;  // inches
    const char* size;  // as shown
  } cases[] = {
      {puMM, "A3", true, 420 / 25.4, 297 / 25.4, "420 x 297 mm"},
      {puMM, "A5", false, 148 / 25.4, 210 / 25.4, "148 x 210 mm"},
      {puInch, "Legal", false, 8.5, 14, "8.5 x 14 inch"},
      {puInch, "Letter 8.5\"x11\"", true, 11, 8.5, "11 x 8.5 inch"},  // the record's own paper, turned
  };
  for (const Case& c : cases) {
    TPrnPaper page = Annex(c.um);
    page.MgPrinStgInch = 0.1;  // kept: there is no printer to ask
    QStringList offered;
    QString size;
    SetPageSetupExec([&](TPageSetupDlg& d) {
      for (int i = 0; i < d.ComboBoxPaper->count(); ++i) offered << d.ComboBoxPaper->itemText(i);
      d.ComboBoxPaper->setCurrentText(QString::fromUtf8(c.paper));
      (c.landscape ? d.RadioButtonLandscape : d.RadioButtonPortrait)->click();
      size = d.LabelPageSize->text();
      return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditPageSetup(nullptr, page)) << c.paper;
    for (const QString& s : StandardPaperNames()) EXPECT_TRUE(offered.contains(s)) << s.toStdString();
    EXPECT_EQ(size, QString::fromUtf8(c.size));
    EXPECT_EQ(page.PaperName, QString::fromUtf8(c.paper));
    EXPECT_EQ(page.Orientation, c.landscape ? 1 : 0);
    EXPECT_NEAR(page.WpagInch, c.w, 1e-9) << c.paper;
    EXPECT_NEAR(page.HpagInch, c.h, 1e-9) << c.paper;
    EXPECT_EQ(page.PrinterName, "None");
    EXPECT_EQ(page.MgPrinStgInch, 0.1);
    EXPECT_EQ(page.PrintArea, PaperSizeText(c.um, page.CorAreaInch, c.w, c.h, 0.1, 0, 0, 0));
  }
}

TEST_F(PageSetupTest, ShownInTheLanguageOfTheProgram) {
  printer.installed = false;
  TPrnPaper page = Annex(puMM);
  QString title, orientation;
  SetPageSetupExec([&](TPageSetupDlg& d) {
    title = d.windowTitle();
    orientation = d.RadioButtonLandscape->text();
    return int(QDialog::Rejected);
  });
  EditPageSetup(nullptr, page);
  EXPECT_EQ(title, QString::fromUtf8("Configurare pagină"));
  EXPECT_EQ(orientation, QStringLiteral("&Peisaj"));
}

// Page 12's page button in the options dialog: the chosen page goes into the
// page and from it into the working copy; Cancel leaves both.
TEST_F(PageSetupTest, PageButtonOfTheCollectiveSheetWritesIntoTheWorkingCopy) {
  printer.installed = false;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  cadastre::OptVUDProgFolder = dir.path();
  cadastre::OptVUDCaleBlkSymb = dir.path();
  ClearOptVUDPageHooks();
  RegisterDocumentationPages();
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 24100);
    form.SelectPage(12);
    auto* button = qobject_cast<QPushButton*>(form.FindPageControl(QStringLiteral("ButtonSetPagAnxFC")));
    ASSERT_NE(button, nullptr);
    form.TakeWorkFromPages();
    const TPrnPaper before = form.Work().FoaiaCol.PrnPaperAnx;

    int asked = 0;
    SetPageSetupExec([&](TPageSetupDlg& d) {
      ++asked;
      d.SpinMargin[2]->setValue(17.25);
      return int(QDialog::Rejected);
    });
    button->click();
    form.TakeWorkFromPages();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form.Work().FoaiaCol.PrnPaperAnx.IsEqualWith(before));

    SetPageSetupExec([&](TPageSetupDlg& d) {
      ++asked;
      d.ComboBoxPaper->setCurrentText(QStringLiteral("A3"));
      d.RadioButtonLandscape->click();
      d.SpinMargin[2]->setValue(17.25);
      return int(QDialog::Accepted);
    });
    button->click();
    form.TakeWorkFromPages();
    EXPECT_EQ(asked, 2);
    const TPrnPaper& after = form.Work().FoaiaCol.PrnPaperAnx;
    EXPECT_DOUBLE_EQ(after.MgChenDre, 17.25);
    EXPECT_DOUBLE_EQ(after.MgChenStg, before.MgChenStg);
    EXPECT_EQ(after.PaperName, "A3");
    EXPECT_EQ(after.Orientation, 1);
    EXPECT_NEAR(after.WpagInch, 420 / 25.4, 1e-9);
  }
  ClearOptVUDPageHooks();
}

}  // namespace
