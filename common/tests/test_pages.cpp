// Page and printer settings: the record's defaults, conversions and margins,
// the settings-file round trip, the printer routines on a fake printer, and
// the "None"/A4 path when no printer is installed.
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ConstGen.h"
#include "FakePrinter.h"
#include "FakeSink.h"
#include "FctPrn.h"
#include "MyIniFis.h"

using namespace plovit;

namespace {

// Two printers, three papers, a current paper not among them, tray 7.
struct FakePrinter : test::FakePrinter {
  FakePrinter() {
    printers = {"Office", "Plotter"};
    papers = {"A4", "A3", "Letter"};
    paper = "Tabloid";  // not among the papers
    source = 7;
    m = Metrics{600, 600, 4960, 7016, 100, 120, 4760, 6776};
  }
};

}  // namespace

TEST(PrnPaper, DefaultsShapesAndMargins) {
  TPrnPaper p;
  p.Init(puMM, true);
  EXPECT_EQ(p.PaperName, "A4");
  EXPECT_EQ(p.PrinterName, "None");
  EXPECT_EQ(p.WpagInch, 8.2677);
  EXPECT_EQ(p.HpagInch, 11.6929);
  EXPECT_EQ(p.MgChenStg, 20);
  EXPECT_EQ(p.MgChenJos, 5);
  EXPECT_TRUE(p.DrawChen);
  EXPECT_DOUBLE_EQ(p.GrChen, 0.5);
  EXPECT_EQ(p.CorAreaInch, 0.01965);
  EXPECT_TRUE(p.IsPaperPortraitA4());
  EXPECT_EQ(p.GetPaperA4OrA3(), "A4");

  const TPaperProp prop = p.GetPaperProp(1000);
  EXPECT_EQ(prop.Wpag, 210);
  EXPECT_EQ(prop.Hpag, 297);
  EXPECT_DOUBLE_EQ(prop.Wchen, 210 - 25);
  EXPECT_NEAR(prop.Wprn, 209.99958 - 0.49911, 1e-9);

  TPrnPaper q = p;
  q.ChangePageToLandscape();
  q.ChangePageToLandscape();  // turned once only
  EXPECT_EQ(q.Orientation, 1);
  EXPECT_EQ(q.WpagInch, 11.6929);
  EXPECT_EQ(q.MgChenStg, 5);  // the old bottom
  EXPECT_EQ(q.MgChenSus, 20);  // the old left
  EXPECT_EQ(q.GetPaperA4OrA3(), "");
  q.WpagInch = 16.5354;
  q.HpagInch = 11.6929;
  EXPECT_EQ(q.GetPaperA4OrA3(), "A3");

  TPrnPaper f;
  f.Init(puMM, false);
  f.MgChenJos = 5;
  f.MgPrinJosInch = 0.2;
  EXPECT_NEAR(f.GetFooterMarginMM(4), 5.829555, 1e-9);

  // Margins raised to printer margin + half the correction + half the line.
  TPrnPaper v;
  v.Init(puMM, false);
  v.MgChenStg = v.MgChenDre = v.MgChenSus = v.MgChenJos = 0;
  v.VerValPlnMargini(puMM);
  EXPECT_EQ(v.MgChenStg, 0);  // no frame: untouched
  v.DrawChen = true;
  v.GrChen = 0.5;
  v.MgPrinStgInch = 0.1;
  v.VerValPlnMargini(puMM);
  EXPECT_NEAR(v.MgChenStg, 2.54 + 0.249555 + 0.25, 1e-9);
  EXPECT_NEAR(v.MgChenDre, 0.249555 + 0.25, 1e-9);

  TPrnPaper i;
  i.Init(puInch, false);
  EXPECT_EQ(i.PaperName, "Letter 8.5\"x11\"");
  EXPECT_EQ(i.MgChenStg, 1);
  EXPECT_EQ(i.GrChen, 0);
  i.ChangePageUM(puMM);
  EXPECT_NEAR(i.MgChenStg, 25.4, 1e-12);
  EXPECT_NEAR(i.HchenMM(), 11 * 25.4 - 2 * 0.6 * 25.4, 1e-9);

  TMinMaxRec mm{1, -2.5, 1e20, 0.1, 1234567.1234567891, 1e-7, 0};
  EXPECT_EQ(mm.GetText(';'), "1;-2.5;1E20;0.1;1234567.12345679;1E-7;0");
}

TEST(PrnPaper, SettingsFileRoundTrip) {
  plovit::test::FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/p.ini";
  TPrnPaper def;
  def.Init(puMM, false);
  {
    TIniFis ini(f, false);
    TPrnPaper p;
    p.PaperName = "x";
    p.ReadFromIniFile(&ini, "Page", true);
    EXPECT_TRUE(p.IsEqualWith(def));
    TPrnPaper unchanged;
    unchanged.PaperName = "keep";
    unchanged.ReadFromIniFile(&ini, "Page", false);
    EXPECT_EQ(unchanged.PaperName, "keep");
    TPrnPaper w;
    w.Init(puInch, true);
    w.PrinterName = "Plotter";
    w.MgPrinStgInch = 0.123456789;
    w.WriteToIniFile(&ini, "Page");
  }
  TIniFis ini(f, true);
  QStringList keys;
  ini.ReadSection("Page", keys);
  EXPECT_EQ(keys, QStringList({"PageUM", "PrinterName", "PaperSource", "Orientation", "PaperName",
                               "PrintArea", "WpagInch", "HpagInch", "MgPrinStgInch",
                               "MgPrinDreInch", "MgPrinSusInch", "MgPrinJosInch", "MgChenStg",
                               "MgChenDre", "MgChenSus", "MgChenJos", "GrChen", "CorAreaInch",
                               "DrawChen"}));
  TPrnPaper r;
  r.ReadFromIniFile(&ini, "Page", true);
  TPrnPaper w;
  w.Init(puInch, true);
  w.PrinterName = "Plotter";
  w.MgPrinStgInch = 0.123456789;
  EXPECT_TRUE(r.IsEqualWith(w));
}

TEST(Printer, FakePrinterPaperMetricsAndDialog) {
  FakePrinter fp;
  EXPECT_FALSE(SelectPrinterByName(""));
  EXPECT_FALSE(SelectPrinterByName("office"));  // case counts
  EXPECT_EQ(fp.current, "Office");
  EXPECT_TRUE(SelectPrinterByName("Plotter"));
  EXPECT_EQ(GetCurrentPrinterName(), "Plotter");
  QString paper;
  int32_t source = -1;
  GetPrinterPaperName(paper, source);
  EXPECT_EQ(paper, "A4");  // the printer's paper was not among its papers: the first one
  EXPECT_EQ(fp.paper, "A4");
  EXPECT_EQ(source, 7);
  EXPECT_FALSE(SetPrinterPaper("B5", 2));
  EXPECT_TRUE(SetPrinterPaper("A3", 0));
  ApplyPrinterSettings("None", "Letter", 3, 1);
  EXPECT_EQ(fp.current, "Plotter");
  EXPECT_EQ(fp.paper, "Letter");
  EXPECT_EQ(fp.source, 3);
  EXPECT_EQ(GetPrinterOrientation(), 1);

  double w, h, l, t, r, b;
  GetPrinterPageMetrics(w, h, l, t, r, b);
  EXPECT_EQ(w, 8.2666);  // 4960/600 cut, not rounded
  EXPECT_EQ(h, 11.6933);
  EXPECT_EQ(l, 0.1666);
  EXPECT_EQ(t, 0.2);
  EXPECT_EQ(r, 0.1666);  // 8.2666 - 7.9333 - 0.1666, cut
  EXPECT_EQ(b, 0.1999);
  EXPECT_EQ(PaperSizeText(0, 0.01965, 8.2677, 11.6929, 0.25, 0.25, 0.25, 0.25),
            "196.8 x 283.8 mm");
  EXPECT_EQ(PaperSizeText(1, 0, 8.5, 11, 0.25, 0.25, 0.25, 0.25), "8 x 10.5 inch");

  TPrnPaper p;
  p.Init(puMM, true);
  p.ReadFromPrinter();
  EXPECT_EQ(p.PrinterName, "Plotter");
  EXPECT_EQ(p.PaperName, "Letter");
  EXPECT_EQ(p.Orientation, 1);
  QString l1, l2, l4;
  SetPrinterInfoLabels("P", true, "A4", "1 x 2 mm", &l1, &l2, nullptr, &l4);
  EXPECT_EQ(l1 + l2 + l4, "P: Landscape: 1 x 2 mm");

  // The dialog gets the frame margins, raised to the printer's minimum, and
  // gives them back rounded to hundredths of a millimetre.
  TPageSetupData d;
  SetupPageDialog(d, 0, 0.01965, 8.2677, 11.6929, 0.2, 0, 0, 0, 0.5, 20.004, 0.3, 5, 5);
  EXPECT_TRUE(d.disablePrinter && d.margins && d.minMargins);
  EXPECT_EQ(d.PageWidth, 21000);
  EXPECT_EQ(d.MinMarginLeft, 508 + 25 + 25);
  EXPECT_EQ(d.MarginLeft, 2000);
  EXPECT_EQ(d.MarginTop, 50);  // raised to the minimum
  double ms, mt, md, mj;
  GetPageDialogMargins(d, 0, ms, mt, md, mj);
  EXPECT_EQ(ms, 20);
  EXPECT_EQ(mt, 0.5);
  EXPECT_EQ(md, 5);
}

TEST(Printer, NoPrinterInstalledFollowsNoneAndA4) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  EXPECT_FALSE(SelectPrinterByName("Office"));
  EXPECT_FALSE(SetPrinterPaper("A4", 1));
  EXPECT_EQ(GetCurrentPrinterName(), "None");
  EXPECT_EQ(GetPrinterOrientation(), 0);
  ApplyPrinterSettings("Office", "A4", 1, 1);
  TPrnPaper p;
  p.Init(puMM, false);
  p.ReadFromPrinter();
  EXPECT_EQ(p.PrinterName, "None");
  EXPECT_EQ(p.PaperName, "");
  EXPECT_EQ(p.PaperSource, 0);
  EXPECT_EQ(p.Orientation, 0);
  EXPECT_EQ(p.WpagInch, 8.2677);
  EXPECT_EQ(p.HpagInch, 11.6929);
  EXPECT_EQ(p.MgPrinStgInch, 0);
  EXPECT_EQ(p.PrintArea, "209.5 x 296.5 mm");
}
