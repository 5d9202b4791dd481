// The plan sheets dialog offscreen: the pick request and the picked zone, the
// origin in the cell of the coordinate grid, the layout on its worker and the
// change key that keeps it from running again, Cancel of a running layout
// (its completion once, no frames), the page-2 script with its views sent
// with "+DrawEnts " and 111, the field rules, and what closing writes.
#include "FormDrPln.h"

#include "EditReal.h"
#include "FisLay.h"
#include "FontLst.h"
#include "LspContainer.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QThread>
#include <QElapsedTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QEnterEvent>

namespace plovit::cadastre::gui {
namespace {

void WriteZone(const QString& file, double w, double h) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("ENT_POLY\r\n2A\r\n1 0 0\r\n2 " + QByteArray::number(w) + " 0\r\n3 " + QByteArray::number(w) + ' ' +
          QByteArray::number(h) + "\r\n4 0 " + QByteArray::number(h) + "\r\nEND\r\n");
}

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class FormDrPlnTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TDrPlnFiles files;
  QStringList cmds;
  QList<std::pair<QString, quint64>> codes;
  void SetUp() override {
    const QString p = dir.path() + u'/';
    files = {p, p + "Plovit.cfg", p + "Plovit.ini", p + "Plovit.$$$", p + "Entities.lsp", 0};
  }
  void Wire(TFormDrPln& f) {
    f.HaveCad = [] { return true; };
    f.SendCmd = [this](const QString& c) { cmds << c; };
    f.SendCode = [this](const QString& t, quint64 c) { codes.append({t, c}); };
  }
  // The zone picked in the CAD: the request, then the answer.
  void PickZone(TFormDrPln& f, double w, double h) {
    f.RequestPoly(true);
    WriteZone(files.ExchFile, w, h);
    EXPECT_EQ(f.OnCopyData("POLY_SAVED", 7), 7);
  }
};

TEST_F(FormDrPlnTest, PickedZoneIsLaidOutOnceUntilSomethingChanges) {
  TFormDrPln f(files);
  Wire(f);
  f.PageControlSel->setCurrentIndex(2);
  f.EditRealChenW->SetValueReal(200);
  f.EditRealChenH->SetValueReal(200);
  f.RequestPoly(true);
  // The request: both handles in decimal, "F", "T", as UTF-16.
  QFile req(files.ExchFile);
  ASSERT_TRUE(req.open(QIODevice::ReadOnly));
  // Decoded by its length: the bytes past the end of what was read are not
  // text (a read that looked for a terminating zero there took in whatever the
  // allocator left, a fifth "line" under the address checker).
  const QByteArray bytes = req.readAll();
  ASSERT_GE(bytes.size(), 2);
  const QStringList lines = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                               (bytes.size() - 2) / 2)
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  req.close();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[1], QString::number(f.BusHandle()));
  EXPECT_EQ(lines.mid(2), QStringList({"F", "T"}));
  EXPECT_EQ(cmds, QStringList({"+SelEntPoly "}));
  EXPECT_FALSE(f.ButtonAddPolyCut->isEnabled());

  WriteZone(files.ExchFile, 1000.5, 800.25);
  f.OnCopyData("POLY_SAVED", 1);
  EXPECT_EQ(f.Outlines().Zona.Count(), 4);
  EXPECT_TRUE(f.ButtonAddPolyCut->isEnabled());
  // The origin in the centre of the grid cell (spacing 100 at 1:1000) holding the zone's centre.
  EXPECT_DOUBLE_EQ(f.EditRealOrgChenX->ValueReal(), 550);
  EXPECT_DOUBLE_EQ(f.EditRealOrgChenY->ValueReal(), 450);
  ASSERT_TRUE(WaitFor([&] { return f.CompletionsRun() >= 1 && !f.LayoutRunning(); }));
  EXPECT_EQ(f.LayoutsStarted(), 1);
  ASSERT_GT(f.Frames().Count(), 0);
  for (int i = 0; i < f.Frames().Count(); ++i) {
    const TRectReal r = f.Frames().Get(i);
    EXPECT_NEAR(r.Right - r.Left, 200, 1e-9);
    EXPECT_TRUE(r.Right >= 0 && r.Left <= 1000.5 && r.Top >= 0 && r.Bottom <= 800.25) << i;
  }
  EXPECT_TRUE(f.PreviewTitle().contains(QStringLiteral("(%1)").arg(f.Frames().Count()))) << f.PreviewTitle().toStdString();
  EXPECT_TRUE(f.ButtonDraw->isEnabled());

  // Nothing changed: no new layout. The same outline picked again is a new pick.
  f.UpdateView();
  EXPECT_EQ(f.LayoutsStarted(), 1);
  WriteZone(files.ExchFile, 1000.5, 800.25);
  f.OnCopyData("POLY_SAVED", 1);
  ASSERT_TRUE(WaitFor([&] { return f.CompletionsRun() >= 2 && !f.LayoutRunning(); }));
  EXPECT_EQ(f.LayoutsStarted(), 2);
  // Pages 0 and 1 store their key; coming back to page 2 lays out again.
  f.PageControlSel->setCurrentIndex(0);
  f.PageControlSel->setCurrentIndex(2);
  ASSERT_TRUE(WaitFor([&] { return f.CompletionsRun() >= 3 && !f.LayoutRunning(); }));
  EXPECT_EQ(f.LayoutsStarted(), 3);
  // Another answer text changes nothing.
  EXPECT_EQ(f.OnCopyData("DONE", 5), 5);
  EXPECT_EQ(f.LayoutsStarted(), 3);
}

TEST_F(FormDrPlnTest, CancelStopsARunningLayoutWithItsCompletionOnce) {
  TFormDrPln f(files);
  Wire(f);
  f.PageControlSel->setCurrentIndex(2);
  f.EditRealChenW->SetValueReal(0.05);  // millions of frames: still running when cancelled
  f.EditRealChenH->SetValueReal(0.05);
  PickZone(f, 1000, 1000);
  ASSERT_EQ(f.LayoutsStarted(), 1);
  EXPECT_EQ(f.ButtonExit->text(), "Anulare");
  EXPECT_FALSE(f.ButtonDraw->isEnabled());
  f.ButtonExit->click();  // cancels, does not close
  EXPECT_FALSE(f.LayoutRunning());
  EXPECT_EQ(f.CompletionsRun(), 1);
  EXPECT_EQ(f.Frames().Count(), 0);
  EXPECT_EQ(f.ButtonExit->text(), "Ieşire");
  EXPECT_FALSE(f.ButtonDraw->isEnabled());
  EXPECT_TRUE(codes.isEmpty()) << "the dialog stays open";
  // A zone picked while a layout runs cancels it first, then lays out the new one.
  f.EditRealHtxt->SetValueReal(1);  // a change: the same zone starts again
  ASSERT_EQ(f.LayoutsStarted(), 2);
  ASSERT_TRUE(f.LayoutRunning());
  PickZone(f, 900, 900);
  EXPECT_EQ(f.LayoutsStarted(), 3);
  EXPECT_EQ(f.CompletionsRun(), 2);  // the cancelled one's, once
  EXPECT_EQ(f.Outlines().Zona.GetPoint(2).X, 900);
  f.StopCalcPlns();
  EXPECT_EQ(f.CompletionsRun(), 3);
}

// The frames go on the layers of the configured layer file's kinds PLAN and
// PAGE, and the numbers' text style takes the font file of the catalogue.
TEST_F(FormDrPlnTest, FramesTakeTheLayerFileAndTheCataloguedFont) {
  {
    QFile lay(dir.filePath("Plovit.lay"));
    ASSERT_TRUE(lay.open(QIODevice::WriteOnly));
    lay.write("PLAN,Y,Plan_sheets,7,Y,Y\r\nPAGE,Y,Sheet_corners,8,Y,N\r\n");
  }
  LayTableLoaded() = false;
  TFormDrPln f(files);
  Wire(f);
  // A catalogued font whose file is not its name with ".ttf".
  int font = -1;
  for (int i = 0; i < f.ComboBoxFontTxt->count() && font < 0; ++i) {
    const int k = FontLst().SelectFont(f.ComboBoxFontTxt->itemText(i));
    if (k >= 0 && FontLst().GetSelectedFontFile(k).compare(f.ComboBoxFontTxt->itemText(i) + ".ttf", Qt::CaseInsensitive))
      font = i;
  }
  ASSERT_GE(font, 0) << "no catalogued font to try";
  f.ComboBoxFontTxt->setCurrentIndex(font);
  const QString file = QFileInfo(FontLst().GetSelectedFontFile(FontLst().SelectFont(f.ComboBoxFontTxt->currentText())))
                           .fileName()
                           .toUpper();
  f.PageControlSel->setCurrentIndex(2);
  f.EditRealChenW->SetValueReal(300);
  f.EditRealChenH->SetValueReal(300);
  f.EditRealHtxt->SetValueReal(5);
  f.CheckBoxMakeNrPlns->setChecked(true);
  PickZone(f, 500, 500);
  ASSERT_TRUE(WaitFor([&] { return f.CompletionsRun() >= 1 && !f.LayoutRunning(); }));
  ASSERT_GT(f.Frames().Count(), 0);
  f.ButtonDraw->click();
  QFile lsp(files.LspFile);
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  const QString s = QString::fromLatin1(lsp.readAll());
  EXPECT_TRUE(s.contains("(MakeLay \"Plan_sheets\"")) << s.left(3000).toStdString();
  EXPECT_TRUE(s.contains("(MakeLay \"Sheet_corners\""));
  EXPECT_FALSE(s.contains("(MakeLay \"PLAN\"") || s.contains("(MakeLay \"PAGE\""));
  EXPECT_TRUE(s.contains("(3 . \"" + file + "\")", Qt::CaseInsensitive)) << file.toStdString();
  LayTableLoaded() = false;
}

TEST_F(FormDrPlnTest, FramesScriptSentAndClosingWritesItsFiles) {
  {
    TFormDrPln f(files);
    Wire(f);
    f.PageControlSel->setCurrentIndex(2);
    f.EditRealChenW->SetValueReal(300);
    f.EditRealChenH->SetValueReal(300);
    f.EditNrStart->setText("7");
    PickZone(f, 500, 500);
    ASSERT_TRUE(WaitFor([&] { return f.CompletionsRun() >= 1 && !f.LayoutRunning(); }));
    const int n = f.Frames().Count();
    ASSERT_GT(n, 0);
    cmds.clear();
    f.ButtonDraw->click();
    EXPECT_EQ(cmds, QStringList({"+DrawEnts "}));
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes[0], std::make_pair(QStringLiteral("RedrawWin"), quint64(111)));
    QFile lsp(files.LspFile);
    ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
    const QByteArray s = lsp.readAll();
    EXPECT_EQ(s.count("._VIEW\" \"_W\" NumeView"), n);
    EXPECT_TRUE(s.contains("PLAN_EXTRAV_007")) << "the first view carries the start number";
    // Page 1 without a format draws nothing but still asks for the redraw.
    f.PageControlSel->setCurrentIndex(1);
    codes.clear();
    f.ButtonDraw->click();
    EXPECT_TRUE(codes.isEmpty());
    f.PageControlSel->setCurrentIndex(2);
    f.close();
  }
  ASSERT_FALSE(codes.isEmpty());
  EXPECT_EQ(codes.last(), std::make_pair(QString(), quint64(112)));
  EXPECT_EQ(IniReadValue(files.IniFile, kDrPlnSection, "ChenW", QString()).toDouble(), 300);
  EXPECT_EQ(IniReadValue(files.IniFile, kDrPlnSection, "NrStart", QString()).toString(), "7");
  EXPECT_EQ(IniReadValue(files.IniFile, kDrPlnSection, "PageTabIndex", -1).toInt(), 2);
  EXPECT_TRUE(QFile::exists(dir.filePath("FormPlns.csv")));
  TFormDrPln g(files);
  EXPECT_DOUBLE_EQ(g.EditRealChenW->ValueReal(), 300);
  EXPECT_EQ(g.PageControlSel->currentIndex(), 2);
}

TEST_F(FormDrPlnTest, FieldRules) {
  TFormDrPln f(files);
  Wire(f);
  f.RadioGroupModAranjChen->button(2)->click();
  EXPECT_FALSE(f.EditRealOrgChenX->isEnabled());
  f.RadioGroupModAranjChen->button(0)->click();
  EXPECT_TRUE(f.EditRealOrgChenX->isEnabled());
  f.EditViewName->clear();
  for (const QChar c : QStringLiteral("ab1c/d:")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(f.EditViewName, &press);
  }
  EXPECT_EQ(f.EditViewName->text(), "ABC_D-");
  f.CheckBoxMakeNrPlns->setChecked(false);
  EXPECT_FALSE(f.EditNrStart->isEnabled());
  EXPECT_FALSE(f.EditViewName->isEnabled());
  f.CheckBoxPlnDrawChen->setChecked(false);
  EXPECT_FALSE(f.EditRealPlnMgChenStg->isEnabled());
  // Without a CAD the pick buttons ask nothing.
  f.HaveCad = [] { return false; };
  f.RequestPoly(true);
  EXPECT_TRUE(cmds.isEmpty());
  EXPECT_FALSE(QFile::exists(files.ExchFile));
}


TEST_F(FormDrPlnTest, AChosenFormatGivesItsInnerFrameAndATypedSizeClearsIt) {
  QFile csv(dir.filePath("FormPlns.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("\xEF\xBB\xBF" "A4,210,297,0.5,20,5,5,5\r\n\"A3, lung\",420,297,1,20,5,5,5\r\n");
  csv.close();
  TFormDrPln f(files);
  Wire(f);
  ASSERT_EQ(f.ComboBoxFormPag->count(), 2);
  EXPECT_EQ(f.ComboBoxFormPag->itemText(1), "A3, lung");
  f.PageControlSel->setCurrentIndex(2);
  f.ComboBoxFormPag->setCurrentIndex(1);
  emit f.ComboBoxFormPag->activated(1);
  EXPECT_DOUBLE_EQ(f.EditRealChenW->ValueReal(), 395);
  EXPECT_DOUBLE_EQ(f.EditRealChenH->ValueReal(), 287);
  EXPECT_DOUBLE_EQ(f.EditRealChenGr->ValueReal(), 1);
  emit f.EditRealChenW->editingFinished();  // unchanged: the choice stays
  EXPECT_EQ(f.ComboBoxFormPag->currentIndex(), 1);
  f.EditRealChenW->SetValueReal(396);
  emit f.EditRealChenW->editingFinished();
  EXPECT_EQ(f.ComboBoxFormPag->currentIndex(), -1);
  // Page 1 draws the format of the current row: its script is the anonymous block.
  f.PageControlSel->setCurrentIndex(1);
  f.XStringGridFP->SetSelection({1, 1, 1, 1});
  EXPECT_TRUE(f.PreviewTitle().contains("A4")) << f.PreviewTitle().toStdString();
  f.ButtonDraw->click();
  EXPECT_EQ(cmds, QStringList({"+DrawEnts "}));
  QFile lsp(files.LspFile);
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  EXPECT_TRUE(lsp.readAll().contains("(command \"._MOVE\" (entlast) \"\" (getvar \"VIEWCTR\"))"));
  // An empty row made current sends nothing (the CAD would run the last script again).
  f.XStringGridFP->SetRowCount(f.XStringGridFP->RowCount() + 1);
  f.XStringGridFP->SetSelection({1, f.XStringGridFP->RowCount() - 1, 1, f.XStringGridFP->RowCount() - 1});
  cmds.clear();
  codes.clear();
  f.ButtonDraw->click();
  EXPECT_TRUE(cmds.isEmpty()) << cmds.join(u'|').toStdString();
  EXPECT_TRUE(codes.isEmpty());
}

TEST_F(FormDrPlnTest, AChangedConfigurationIsReadAgainOnActivationAndPage0DrawsThroughTheCad) {
  TFormDrPln f(files);
  Wire(f);
  EXPECT_DOUBLE_EQ(f.EditRealScara->ValueReal(), 1000);
  frame::TPlovCfgFile other(files.CaleProg);
  other.InitValCfg();
  other.SetReal("CfgPlan", "scpl", 500);
  const QDateTime was = QFileInfo(files.CfgFile).lastModified();
  ASSERT_TRUE(other.WriteCfgToFile(files.CfgFile));
  {
    // A file time of its own, whatever the file system's time resolution.
    QFile cfgFile(files.CfgFile);
    ASSERT_TRUE(cfgFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cfgFile.setFileTime((was.isValid() ? was : QDateTime::currentDateTime()).addSecs(2),
                                    QFileDevice::FileModificationTime));
  }
  f.CheckCfgChanged();
  EXPECT_DOUBLE_EQ(f.EditRealScara->ValueReal(), 500);
  EXPECT_DOUBLE_EQ(f.ScaleFactor(), 0.5);
  // A cancelled configuration dialog changes nothing; OK applies the copy.
  f.RunCfgDialog = [](frame::TPlovCfgFile& cfg, bool&) { return cfg.SetReal("CfgPlan", "scpl", 200), false; };
  f.ToolButtonCfgOpt->click();
  EXPECT_DOUBLE_EQ(f.EditRealScara->ValueReal(), 500);
  f.RunCfgDialog = [](frame::TPlovCfgFile& cfg, bool&) { return cfg.SetReal("CfgPlan", "scpl", 2000), true; };
  f.ToolButtonCfgOpt->click();
  EXPECT_DOUBLE_EQ(f.EditRealScara->ValueReal(), 2000);
  // Page 0 stores the frame values in the configuration, then "+inspln " and 111.
  f.PageControlSel->setCurrentIndex(0);
  f.EditRealPlnMgChenStg->SetValueReal(25);
  cmds.clear();
  f.ButtonDraw->click();
  EXPECT_EQ(cmds, QStringList({"+inspln "}));
  ASSERT_FALSE(codes.isEmpty());
  EXPECT_EQ(codes.last(), std::make_pair(QStringLiteral("RedrawWin"), quint64(111)));
  frame::TPlovCfgFile back(files.CaleProg);
  back.ReadCfgFromFile(files.CfgFile);
  EXPECT_DOUBLE_EQ(back.Real("CfgPlanse", "MgChenStg of PrnPaperPlan"), 25);
}

// The font list is the CAD's catalogue: the system's fonts and the shape
// fonts of the CAD font folder the set-up keeps; a stored font is chosen
// whatever its letter case, and one the catalogue lacks gives way to the
// catalogue's nearest.
TEST_F(FormDrPlnTest, TheFontListIsTheCatalogueWithTheCadsShapeFonts) {
  // The catalogue is the process's: another case may have loaded it without
  // this CAD font folder.
  FontLst().Clear();
  const QString shx = dir.path() + "/cadfonts";
  ASSERT_TRUE(QDir().mkpath(shx));
  for (const char* n : {"romans.shx", "isocp.shx"}) {
    QFile f(shx + u'/' + QLatin1String(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AutoCAD-86 shapes 1.0\r\n\x1a");
  }
  {
    TIniFis ini(files.IniFile, false);
    ini.WriteString("FormCfgPlov setting", "FontCaleCad", shx);
    ini.WriteString("FormDrPln setting", "FontTxt", "ROMANS.SHX");
  }
  {
    TFormDrPln f(files);
    ASSERT_TRUE(FontLst().FontLoaded());
    QStringList listed;
    for (int i = 0; i < f.ComboBoxFontTxt->count(); ++i) listed << f.ComboBoxFontTxt->itemText(i);
    EXPECT_EQ(listed, FontLst().FontNames());
    EXPECT_TRUE(listed.contains("romans.shx", Qt::CaseInsensitive) && listed.contains("isocp.shx", Qt::CaseInsensitive));
    EXPECT_GT(listed.size(), 2) << "the system's fonts too";
    EXPECT_EQ(f.ComboBoxFontTxt->currentText().toLower(), "romans.shx");
  }
  {
    TIniFis ini(files.IniFile, false);
    ini.WriteString("FormDrPln setting", "FontTxt", "No Such Font Anywhere");
  }
  TFormDrPln f(files);
  EXPECT_GE(f.ComboBoxFontTxt->currentIndex(), 0);
  EXPECT_EQ(f.ComboBoxFontTxt->currentText(), FontLst().SearchFont("No Such Font Anywhere"));
  EXPECT_EQ(f.ComboBoxFontTxt->findText("No Such Font Anywhere"), -1) << "no stranger added to the list";
}

// While a layout runs the window shows the wait cursor, but not over the
// exit button that cancels it; with no layout, leaving the button changes
// nothing.
// A cancelled layout leaves no frames: the frames page waits for a layout,
// the sheet pages draw.
TEST_F(FormDrPlnTest, CancelledLayoutGivesTheDrawButtonBack) {
  for (bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape);
    TFormDrPln f(files);
    Wire(f);
    f.show();
    f.PageControlSel->setCurrentIndex(2);
    f.EditRealChenW->SetValueReal(0.05);
    f.EditRealChenH->SetValueReal(0.05);
    PickZone(f, 1000, 1000);
    ASSERT_TRUE(f.LayoutRunning());
    EXPECT_FALSE(f.ButtonDraw->isEnabled());
    if (byEscape) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&f, &esc);
    } else {
      f.ButtonExit->click();
    }
    ASSERT_FALSE(f.LayoutRunning());
    EXPECT_FALSE(f.ButtonDraw->isEnabled());
    for (int page : {0, 1}) {
      f.PageControlSel->setCurrentIndex(page);
      QApplication::processEvents();
      EXPECT_TRUE(f.ButtonDraw->isEnabled()) << page;
      EXPECT_FALSE(f.LayoutRunning()) << page;
    }
  }
}

TEST_F(FormDrPlnTest, LeavingTheExitButtonDuringALayoutShowsTheWaitCursor) {
  TFormDrPln f(files);
  const auto enter = [&] {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f.ButtonExit, &e);
  };
  const auto leave = [&] {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(f.ButtonExit, &e);
  };
  f.ButtonDraw->setEnabled(true);
  enter();
  leave();
  EXPECT_NE(f.cursor().shape(), Qt::WaitCursor);
  f.ButtonDraw->setEnabled(false);  // as a layout keeps it
  enter();
  EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
  leave();
  EXPECT_EQ(f.cursor().shape(), Qt::WaitCursor);
  enter();
  EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace plovit::cadastre::gui
