// Parts of the configuration dialog that work on files of the program folder
// or draw from its values. The Transformations page over a real model folder: both lists
// filled from it, the stored model found again by file and index, OK writing
// the four fields of each chosen model, the direction rules as the user
// clicks, and adding a model or grid file (the lists keep their models; a
// taken name asks first, a wrong version is refused and copies nothing).
// The models menu of the two model buttons: its items for saving and
// loading, where it opens, saving and loading built-in and chosen models,
// and the built-in default values. The point preview: drawn from the first
// activation on, again only when what it shows changed (or the background),
// "No preview" for values out of range; the colour strip of the 3D page. The
// Planes page: the printer set-up reaching the configuration, the page view
// and the legend that opens on a click and closes when the page is left.
// The instruments' serial ports kept by name on a machine with other ports.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

#include "CfgModels.h"
#include "CommonTexts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "CfgPreviews.h"
#include "CfgSheetView.h"
#include "PageSetupDlg.h"
#include "CfgInstr.h"
#include "SerialLink.h"
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QMouseEvent>
#include "CfgWork.h"
#include "CfgPageKit.h"
#include "EditReal.h"
#include "CfgTransLists.h"
#include "FisInstr.h"
#include "FakePrinter.h"
#include "FileDialogAnswer.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "IniFonts.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;
using namespace plovit::config::gui;

namespace {

void Write(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

const char* kStep = "<step><ModTransf>Conversion</ModTransf><TipConv>GeoToNE</TipConv>"
                    "<Aelp>6378137</Aelp><Felp>298.257222101</Felp><TipProi>tmerc</TipProi></step>";

// A comment before the first model: the models stand at positions 2 and 3.
QByteArray Xml(const char* version, const char* second) {
  return QByteArray("<?xml version=\"1.0\"?><transformation_models version=\"") + version +
         "\"><!-- c --><model><Name>GeoNE</Name><SysIni>ETRS89</SysIni><SysFin>Stereo70</SysFin><CooIni>Geo</CooIni>"
         "<CooFin>NEH</CooFin><ReversCalc>Y</ReversCalc><AcurTot>0.25</AcurTot><DTinfo>d</DTinfo>" + kStep +
         "</model><model><Name>" + second + "</Name><SysIni>S1</SysIni><SysFin>S2</SysFin><CooIni>NEH</CooIni>"
         "<CooFin>NEH</CooFin><ReversCalc>Y</ReversCalc>" + kStep + "</model><model><Name>Fixed</Name>"
         "<CooIni>NEH</CooIni><CooFin>NEH</CooFin>" + kStep + "</model></transformation_models>";
}

// Answers every modal box "No" (closes it), or "Yes" while yes is set, and
// keeps its texts.
struct Answerer {
  QStringList seen;
  bool yes = false;
  QTimer timer;
  Answerer() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      QString text;
      for (QLabel* l : d->findChildren<QLabel*>()) text += l->text() + QLatin1Char('\n');
      seen << text;
      if (yes)
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (const QString t = b->text().remove(u'&'); t.startsWith(QLatin1String("Yes")) || t.startsWith(QLatin1String("Da"))) {
            b->click();
            return;
          }
      d->reject();
    });
    timer.start(20);
  }
};

struct TransPage : ::testing::Test {
  QTemporaryDir dir;
  QString prog, cfgFile, iniFile, models;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prog = dir.path() + QLatin1Char('/');
    cfgFile = prog + QStringLiteral("Plovit.cfg");
    iniFile = prog + QStringLiteral("Plovit.ini");
    test::Touch(prog + QStringLiteral("Pnt.dwg"));
    test::Touch(prog + QStringLiteral("CartEx.dwg"));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    models = TransModelsFolder(prog);
    ASSERT_TRUE(QDir().mkpath(models + QStringLiteral("Grids")));
    Write(models + QStringLiteral("a.xml"), Xml("3.1", "Local"));
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    InstrList().clear();
    LayTable().clear();
    LayTableLoaded() = false;
    frame::TPlovCfgFile cfg(prog);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    cfg.SetText("CfgInstrTran", "MtrFileTC", QStringLiteral("a.xml"));
    cfg.SetInt("CfgInstrTran", "MtrIndexTC", 3);
    cfg.WriteCfgToFile(cfgFile);
    LoadLayFile(prog + QStringLiteral("Plovit.lay"));
    SaveLayFile(prog + QStringLiteral("Plovit.lay"));
    LayTableLoaded() = false;
    CfgReadFromFile = true;
    CfgRequestedPage = -1;
    CfgRequestedScrollVert = -1;
  }
  void TearDown() override { SetCfgOpenFile({}); }
  static QComboBox* Combo(TFormCfgPlov& f, const char* k) {
    return f.Page(cpTransformari)->findChild<QComboBox*>(QStringLiteral("ComboBoxSelMtr_") + QLatin1String(k));
  }
  static QCheckBox* Reverse(TFormCfgPlov& f, const char* k) {
    return f.Page(cpTransformari)->findChild<QCheckBox*>(QStringLiteral("CheckBoxUseReversed_") + QLatin1String(k));
  }
  static QString Label(TFormCfgPlov& f, const char* name) {
    return f.Page(cpTransformari)->findChild<QLabel*>(QLatin1String(name))->text();
  }
  frame::TPlovCfgFile Saved() const {
    frame::TPlovCfgFile cfg(prog);
    cfg.ReadCfgFromFile(cfgFile);
    return cfg;
  }
};

QStringList Items(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

TEST_F(TransPage, ListsFindTheStoredModelAndOkWritesTheChosenOnes) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  EXPECT_EQ(Items(Combo(form, "DGE")), (QStringList{"GeoNE"}));
  EXPECT_EQ(Items(Combo(form, "TC")), (QStringList{"GeoNE", "Local", "Fixed"}));
  // The stored TC model is the file's third child node: "Local" (a comment counts).
  EXPECT_EQ(Combo(form, "TC")->currentText(), QStringLiteral("Local"));
  // Nothing stored for Google Earth: its first model, shown reversed and never editable.
  EXPECT_EQ(Combo(form, "DGE")->currentIndex(), 0);
  EXPECT_TRUE(Reverse(form, "DGE")->isChecked());
  EXPECT_FALSE(Reverse(form, "DGE")->isEnabled());
  EXPECT_TRUE(Label(form, "LabelSysIniName_DGE").startsWith(QLatin1String("Stereo70")));
  EXPECT_EQ(Combo(form, "DGE")->toolTip(), QStringLiteral("d\n\nPrecizie: 0.250m"));

  Combo(form, "TC")->setCurrentIndex(2);
  ASSERT_TRUE(form.AcceptCfg()) << form.LastFault().Msg;
  const frame::TPlovCfgFile back = Saved();
  EXPECT_EQ(back.Text("CfgInstrTran", "MtrFileDGE"), QStringLiteral("a.xml"));
  EXPECT_EQ(back.Int("CfgInstrTran", "MtrIndexDGE"), 2);
  EXPECT_TRUE(back.Bool("CfgInstrTran", "UseReversedDGE"));
  EXPECT_EQ(back.Text("CfgInstrTran", "MtrFileTC"), QStringLiteral("a.xml"));
  EXPECT_EQ(back.Int("CfgInstrTran", "MtrIndexTC"), 4);
  EXPECT_FALSE(back.Bool("CfgInstrTran", "UseReversedTC"));
}

// The user reverses "Local", looks at a model that cannot be reversed and
// comes back: the box follows each model and "Local" is reversed again.
TEST_F(TransPage, ReverseBoxFollowsEachModel) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  QCheckBox* box = Reverse(form, "TC");
  ASSERT_TRUE(box->isEnabled());
  box->click();
  ASSERT_TRUE(box->isChecked());
  EXPECT_EQ(Label(form, "LabelSysIniName_TC").section(u' ', 0, 0), QStringLiteral("S2"));
  Combo(form, "TC")->setCurrentIndex(2);
  EXPECT_FALSE(box->isEnabled());
  EXPECT_FALSE(box->isChecked());
  Combo(form, "TC")->setCurrentIndex(1);
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->isChecked());
  ASSERT_TRUE(form.AcceptCfg());
  EXPECT_TRUE(Saved().Bool("CfgInstrTran", "UseReversedTC"));
  EXPECT_EQ(Saved().Int("CfgInstrTran", "MtrIndexTC"), 3);
}

TEST_F(TransPage, AddingFiles) {
  Answerer boxes;
  const QString outside = dir.path() + QStringLiteral("/in");
  QDir().mkpath(outside);
  Write(outside + QStringLiteral("/b.xml"), Xml("3.1", "Second"));
  Write(outside + QStringLiteral("/a.xml"), Xml("3.1", "Changed"));
  Write(outside + QStringLiteral("/new.xml"), Xml("3.2", "New"));
  Write(outside + QStringLiteral("/g.gsb"), "grid");
  QString answer;
  SetCfgOpenFile([&](QWidget*, const QString&, const QString&, const QString&) { return answer; });
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  auto* addModel = form.Page(cpTransformari)->findChild<QPushButton*>(QStringLiteral("ButtonAddMtrFile"));
  auto* addGrid = form.Page(cpTransformari)->findChild<QPushButton*>(QStringLiteral("ButtonAddGridFile"));
  ASSERT_TRUE(addModel && addGrid);

  // A new file: both lists grow and keep their models.
  answer = outside + QStringLiteral("/b.xml");
  addModel->click();
  EXPECT_TRUE(QFile::exists(models + QStringLiteral("b.xml")));
  EXPECT_EQ(Items(Combo(form, "TC")), (QStringList{"GeoNE", "Local", "Fixed", "GeoNE", "Second", "Fixed"}));
  EXPECT_EQ(Combo(form, "TC")->currentIndex(), 1);
  EXPECT_EQ(boxes.seen.size(), 0);

  // A name the folder holds: asked first; No copies nothing.
  answer = outside + QStringLiteral("/a.xml");
  addModel->click();
  ASSERT_EQ(boxes.seen.size(), 1);
  EXPECT_TRUE(boxes.seen[0].contains(models + QStringLiteral("a.xml"))) << boxes.seen[0].toStdString();
  EXPECT_FALSE(Items(Combo(form, "TC")).contains(QStringLiteral("Changed")));

  // Another version: refused with the versions taken.
  answer = outside + QStringLiteral("/new.xml");
  addModel->click();
  ASSERT_EQ(boxes.seen.size(), 2);
  EXPECT_TRUE(boxes.seen[1].contains(AcceptedModelVersionsText())) << boxes.seen[1].toStdString();
  EXPECT_FALSE(QFile::exists(models + QStringLiteral("new.xml")));

  // A grid goes into "Grids"; the lists stay.
  answer = outside + QStringLiteral("/g.gsb");
  addGrid->click();
  EXPECT_TRUE(QFile::exists(models + QStringLiteral("Grids/g.gsb")));
  EXPECT_EQ(Combo(form, "TC")->count(), 6);
}

// Without a model folder the lists are empty and OK keeps what was stored.
TEST_F(TransPage, NoModelFolderKeepsTheStoredModels) {
  ASSERT_TRUE(QDir(models).removeRecursively());
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  EXPECT_EQ(Combo(form, "TC")->count(), 0);
  EXPECT_FALSE(Reverse(form, "TC")->isEnabled());
  ASSERT_TRUE(form.AcceptCfg());
  EXPECT_EQ(Saved().Text("CfgInstrTran", "MtrFileTC"), QStringLiteral("a.xml"));
  EXPECT_EQ(Saved().Int("CfgInstrTran", "MtrIndexTC"), 3);
}

// ---- the models menu -----------------------------------------------------------

QStringList Visible(QMenu* m) {
  QStringList out;
  for (QAction* a : m->actions())
    if (a->isVisible() && !a->isSeparator()) out << a->objectName();
  return out;
}

QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

TEST(ModelMenu, OpensBelowTheButtonOrAboveWhenItWouldPassTheWorkArea) {
  const QRect button(100, 500, 80, 24);  // bottom() is 523
  struct Case {
    int height, workBottom;
    QPoint at;
  } cases[] = {{100, 1000, {101, 523}}, {100, 624, {101, 523}}, {100, 623, {101, 400}}, {0, 400, {101, 500}}};
  for (const Case& c : cases) EXPECT_EQ(ModelMenuPos(button, c.height, c.workBottom), c.at) << c.height << " " << c.workBottom;
  EXPECT_EQ(ModelMenuHeight(6, 5, 13), 6 * 18 + 5);
}

TEST_F(TransPage, ModelsMenuSavesAndLoadsModels) {
  Answerer boxes;
  const QString models = CfgModelsFolder(prog);
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  QMenu* menu = form.ModelMenu();
  ASSERT_TRUE(menu);
  // Saving never offers the built-in values; loading does.
  form.PopupModelMenu(TFormCfgPlov::btSave);
  menu->hide();
  EXPECT_EQ(Visible(menu), (QStringList{"MN_Model1", "MN_Model2", "MN_Model3", "MN_Model4", "MN_Model5", "MN_Model6"}));
  form.PopupModelMenu(TFormCfgPlov::btLoad);
  menu->hide();
  EXPECT_EQ(Visible(menu).size(), 7);

  auto* scale = form.Page(cpPlan)->findChild<TEditReal*>(QStringLiteral("EditRealScara"));
  ASSERT_TRUE(scale);
  // Loading "Model drumuri" that does not exist: 101 with its name, nothing changes.
  form.SaveOrLoadModel(TFormCfgPlov::btLoad, true, models + QStringLiteral("ModelRoads.cfg"));
  ASSERT_EQ(boxes.seen.size(), 1);
  EXPECT_TRUE(boxes.seen[0].contains(QLatin1String("ModelRoads.cfg")));
  // Saving it asks first even though it does not exist; No writes nothing.
  scale->SetValueReal(2000);
  form.SaveOrLoadModel(TFormCfgPlov::btSave, true, models + QStringLiteral("ModelRoads.cfg"));
  ASSERT_EQ(boxes.seen.size(), 2);
  EXPECT_TRUE(boxes.seen[1].contains(QLatin1String("ModelRoads.cfg")));
  EXPECT_FALSE(QFile::exists(models + QStringLiteral("ModelRoads.cfg")));
  boxes.yes = true;
  form.SaveOrLoadModel(TFormCfgPlov::btSave, true, models + QStringLiteral("ModelRoads.cfg"));
  EXPECT_EQ(boxes.seen.size(), 3);
  ASSERT_TRUE(QFile::exists(models + QStringLiteral("ModelRoads.cfg")));
  // The model's layers are the dialog's.
  EXPECT_EQ(Bytes(models + QStringLiteral("ModelRoads.lay")), Bytes(prog + QStringLiteral("Plovit.lay")));

  // "Fisier" when saving: only the file dialog's own question, no 520.
  QString offered;
  SetCfgModelFileDialog([&](QWidget*, bool save, const QString&, const QString& file, const QString&) {
    EXPECT_TRUE(save);
    offered = file;
    return prog + QStringLiteral("mine.cfg");
  });
  scale->SetValueReal(500);
  form.PopupModelMenu(TFormCfgPlov::btSave);
  menu->hide();
  form.ChooseModelItem(4);
  SetCfgModelFileDialog({});
  EXPECT_EQ(boxes.seen.size(), 3);
  EXPECT_EQ(form.LastCfgFile(), prog + QStringLiteral("mine.cfg"));
  ASSERT_TRUE(QFile::exists(prog + QStringLiteral("mine.cfg")));

  // Loading the roads model gives its scale back to the page.
  form.SaveOrLoadModel(TFormCfgPlov::btLoad, true, models + QStringLiteral("ModelRoads.cfg"));
  EXPECT_DOUBLE_EQ(scale->ValueReal(), 2000);
  // The built-in values keep the plan scale shown (523 and 524 answered Yes).
  form.PopupModelMenu(TFormCfgPlov::btLoad);
  menu->hide();
  const int before = boxes.seen.size();
  form.ChooseModelItem(6);
  EXPECT_EQ(boxes.seen.size(), before + 2);
  EXPECT_DOUBLE_EQ(scale->ValueReal(), 2000);
  EXPECT_TRUE(QFile::exists(prog + QStringLiteral("Plovit.lay")));
}

// ---- the pictures ------------------------------------------------------------------

// Pixels of the picture that differ from its corner's colour.
int Marked(const QImage& img) {
  const QRgb bg = img.pixel(0, 0);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != bg;
  return n;
}

TEST_F(TransPage, PointPreviewDrawsWhenItsValuesChange) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  EXPECT_EQ(form.PointPreviewDrawings(), 0);  // not before the first activation
  form.show();
  QApplication::processEvents();
  ASSERT_EQ(form.PointPreviewDrawings(), 1);
  auto* one = form.Page(cpPlan)->findChild<QLabel*>(QStringLiteral("ImagePrevPct1"));
  auto* two = form.Page(cpPuncte)->findChild<QLabel*>(QStringLiteral("ImagePrevPct2"));
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->pixmap().toImage(), two->pixmap().toImage());
  // The same values again: nothing drawn.
  form.DrawPointPreview();
  EXPECT_EQ(form.PointPreviewDrawings(), 1);
  // An edit that changes the picture: one drawing after its events.
  form.Page(cpPuncte)->findChild<TEditReal*>(QStringLiteral("EditRealUtxt"))->SetValueReal(50);
  QApplication::processEvents();
  EXPECT_EQ(form.PointPreviewDrawings(), 2);
  // The background alone forces a drawing in the other colour.
  auto* black = form.Page(cpPlan)->findChild<QCheckBox*>(QStringLiteral("CheckBoxPrevPct1"));
  EXPECT_EQ(QColor(one->pixmap().toImage().pixel(1, 1)), black->isChecked() ? QColor(Qt::black) : QColor(Qt::white));
  black->click();
  QApplication::processEvents();
  EXPECT_EQ(form.PointPreviewDrawings(), 3);
  EXPECT_EQ(QColor(one->pixmap().toImage().pixel(1, 1)), black->isChecked() ? QColor(Qt::black) : QColor(Qt::white));
}

// The point-shape picture of the Points page: the shape of the loaded mode,
// drawn at an opacity of 200 of 255, and drawn again for the shape picked.
TEST_F(TransPage, PointShapePictureIsDrawnPartlyOpaque) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  auto* panel = form.Page(cpPuncte)->findChild<QLabel*>(QStringLiteral("PanelImgPDmode"));
  auto* shape = form.Page(cpPuncte)->findChild<QSpinBox*>(QStringLiteral("UpDownPDmode"));
  ASSERT_TRUE(panel && shape);
  const auto alphas = [&] {
    const QImage img = panel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int most = 0, drawn = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const int a = qAlpha(img.pixel(x, y));
        most = std::max(most, a);
        drawn += a > 0;
      }
    return std::pair(most, drawn);
  };
  for (const int index : {shape->value(), 17}) {
    SCOPED_TRACE(index);
    shape->setValue(index);
    const auto [most, drawn] = alphas();
    EXPECT_GT(drawn, 0);
    EXPECT_NEAR(most, 200, 1);  // Qt rounds the opacity to a step of its own
  }
}

TEST(PointPreviewImage, LayersTextsAndNoPreview) {
  TPtPreviewInput in;
  in.TextHeight = 2, in.PointDiameter = 1, in.WidthFactor = 1;
  in.Font = QStringLiteral("DejaVu Sans.ttf");
  const QFont font(QStringLiteral("DejaVu Sans"), 9);
  const QSize size(240, 120);
  // Every layer off: the empty background.
  EXPECT_EQ(Marked(DrawPointPreviewImage(in, size, 1, font)), 0);
  // The symbol alone draws near the middle; the texts add to it.
  in.On[plSymbols] = true;
  const int symbol = Marked(DrawPointPreviewImage(in, size, 1, font));
  EXPECT_GT(symbol, 0);
  in.On[plNames] = in.On[plElevations] = in.On[plLeader] = true;
  const int texts = Marked(DrawPointPreviewImage(in, size, 1, font));
  EXPECT_GT(texts, symbol);
  // Without "draw texts" only the symbol stays (smaller: the texts' room still counts).
  in.DrawTexts = false;
  const int alone = Marked(DrawPointPreviewImage(in, size, 1, font));
  EXPECT_GT(alone, 0);
  EXPECT_LT(alone, texts);
  // Out of range: "No preview", written below the middle.
  in.WidthFactor = 1.6;
  const QImage none = DrawPointPreviewImage(in, size, 1, font);
  ASSERT_GT(Marked(none), 0);
  for (int y = 0; y < size.height() / 2; ++y)
    for (int x = 0; x < size.width(); ++x) ASSERT_EQ(none.pixel(x, y), none.pixel(0, 0)) << x << "," << y;
}

TEST(ColorLevelsImage, GreyCrossOrOneColourPerLevel) {
  const QImage none = DrawColorLevelsImage({}, QSize(40, 10), QColor(240, 240, 240));
  EXPECT_EQ(QColor(none.pixel(0, 0)), QColor(Qt::gray));
  EXPECT_EQ(QColor(none.pixel(20, 1)), QColor(240, 240, 240));
  QByteArray levels;
  for (int i = 1; i <= 16; ++i) levels.append(char(i));
  const QImage strip = DrawColorLevelsImage(levels, QSize(160, 10), Qt::white);
  for (int i = 0; i < 16; ++i) {
    const unsigned v = CadColorToRGB(i + 1);
    EXPECT_EQ(QColor(strip.pixel(i * 10 + 5, 5)), QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF))) << i;
  }
}

// ---- the Planes page -------------------------------------------------------------

TEST_F(TransPage, PrinterSetUpReachesTheConfigurationAndThePageView) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();
  QWidget* page = form.Page(cpPlanse);
  auto* view = page->findChild<TSheetViewBox*>();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->View().Shown);
  const bool wasLandscape = view->View().Landscape;
  const auto answer = [&](bool accept) {
    optioncontrols::SetPageSetupExec([&](optioncontrols::TPageSetupDlg& d) {
      d.ComboBoxPaper->setCurrentIndex(d.ComboBoxPaper->findText(QStringLiteral("A3")));
      d.RadioButtonLandscape->isChecked() ? d.RadioButtonPortrait->click() : d.RadioButtonLandscape->click();
      return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    page->findChild<QPushButton*>(QStringLiteral("ButtonPlnSetPrinter"))->click();
    optioncontrols::SetPageSetupExec({});
  };
  answer(false);
  EXPECT_EQ(view->View().Landscape, wasLandscape);
  answer(true);
  EXPECT_EQ(form.Work().PaperPlan().PaperName, QStringLiteral("A3"));
  EXPECT_NE(view->View().Landscape, wasLandscape);
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("LabelPlnInfo3"))->text(), QStringLiteral(": A3"));
  // Zoomed, neither direction picture; a wider page than high when landscape.
  page->findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnZoomPag"))->setChecked(true);
  EXPECT_FALSE(view->View().Landscape || view->View().Portrait);
  ASSERT_TRUE(form.AcceptCfg()) << form.LastFault().Msg;
  const frame::TPlovCfgFile back = Saved();
  EXPECT_EQ(back.Text("CfgPlanse", "PaperName of PrnPaperPlan"), QStringLiteral("A3"));
  EXPECT_EQ(back.Int("CfgPlanse", "Orientation of PrnPaperPlan") != 0, !wasLandscape);
  EXPECT_NEAR(back.Real("CfgPlanse", "HpagInch of PrnPaperPlan") * back.Real("CfgPlanse", "WpagInch of PrnPaperPlan"),
              11.6929 * 16.5354, 0.01);
}

// The print-area correction keeps all its decimals through the dialog.
TEST_F(TransPage, CorrectionKeepsItsFifthDecimal) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();
  auto* cor = form.Page(cpPlanse)->findChild<TEditReal*>(QStringLiteral("EditRealPlnCorPrinArea"));
  EXPECT_DOUBLE_EQ(cor->ValueReal(), 0.01965);
  Q_EMIT cor->editingFinished();
  ASSERT_TRUE(form.AcceptCfg()) << form.LastFault().Msg;
  EXPECT_DOUBLE_EQ(Saved().Real("CfgPlanse", "CorAreaInch of PrnPaperPlan"), 0.01965);
}

// Leaving the correction takes the printer's page again (here its margins
// and paper), and loading the settings again shows the whole page.
TEST_F(TransPage, CorrectionReadsThePrinterAgainAndLoadShowsTheWholePage) {
  test::FakePrinter printer;
  printer.m = TPrinterAccess::Metrics{600, 600, 4960, 7016, 100, 120, 4760, 6776};
  {
    frame::TPlovCfgFile cfg(prog);
    cfg.ReadCfgFromFile(cfgFile);
    cfg.SetText("CfgPlanse", "PrinterName of PrnPaperPlan", QStringLiteral("Office"));
    cfg.SetText("CfgPlanse", "PaperName of PrnPaperPlan", QStringLiteral("A3"));
    cfg.SetReal("CfgPlanse", "MgPrinStgInch of PrnPaperPlan", 0.5);
    cfg.WriteCfgToFile(cfgFile);
  }
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();
  QWidget* page = form.Page(cpPlanse);
  auto* left = page->findChild<TEditReal*>(QStringLiteral("EditRealPlnMgPrinStg"));
  EXPECT_NEAR(left->ValueReal(), 0.5 * 25.4, 1e-6);
  printer.paper = QStringLiteral("A4");  // the sheet's A3 is applied to the printer first
  auto* cor = page->findChild<TEditReal*>(QStringLiteral("EditRealPlnCorPrinArea"));
  cor->SetValueReal(0.02);
  Q_EMIT cor->editingFinished();
  EXPECT_EQ(printer.paper, QStringLiteral("A3"));
  EXPECT_NEAR(left->ValueReal(), 0.1666 * 25.4, 0.01);
  EXPECT_NEAR(form.Work().PaperPlan().MgPrinStgInch, 0.1666, 1e-9);
  EXPECT_NEAR(form.Work().PaperPlan().CorAreaInch, 0.02, 1e-9);
  // A frame margin left alone does not ask the printer.
  printer.m.offX = 300;
  Q_EMIT page->findChild<TEditReal*>(QStringLiteral("EditRealPlnMgChenStg"))->editingFinished();
  EXPECT_NEAR(form.Work().PaperPlan().MgPrinStgInch, 0.1666, 1e-9);

  // The table height hint of the Tables page follows the sheet's new frame.
  auto* hmax = form.Page(cpTabele)->findChild<TEditReal*>(QStringLiteral("EditRealHmaxGrf"));
  hmax->SetValueReal(-10);  // the height inside the frame less 10
  const QString hintBefore = hmax->toolTip();
  auto* top = page->findChild<TEditReal*>(QStringLiteral("EditRealPlnMgChenSus"));
  top->SetValueReal(top->ValueReal() + 30);
  Q_EMIT top->editingFinished();
  form.SelectCfgPage(cpTabele);
  QApplication::processEvents();
  EXPECT_NE(hmax->toolTip(), hintBefore);
  ASSERT_TRUE(hmax->toolTip().startsWith(QStringLiteral("Hmax = ")));
  EXPECT_NEAR(hmax->toolTip().mid(7).toDouble(), form.Work().PaperPlan().HchenUM() - 10, 0.06);
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();

  auto* zoom = page->findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnZoomPag"));
  zoom->setChecked(true);
  form.LoadPages();
  EXPECT_FALSE(zoom->isChecked());
  // After a load the first frame value left applies the sheet printer again.
  printer.paper = QStringLiteral("A4");
  Q_EMIT page->findChild<TEditReal*>(QStringLiteral("EditRealPlnMgChenStg"))->editingFinished();
  EXPECT_EQ(printer.paper, QStringLiteral("A3"));
  EXPECT_EQ(form.Work().PaperPlan().PaperName, QStringLiteral("A3"));
  // Switching the units is no load: the zoom stays.
  zoom->setChecked(true);
  form.SwitchUnits(1);
  EXPECT_TRUE(zoom->isChecked());
}

TEST_F(TransPage, LegendOpensOnAClickAndClosesWhenThePageIsLeft) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();
  auto* legend = form.Page(cpPlanse)->findChild<TFrameLegenda*>();
  ASSERT_TRUE(legend);
  EXPECT_FALSE(legend->IsExpanded());
  const double scale = form.Page(cpPlanse)->logicalDpiX() / 96.0;
  EXPECT_EQ(legend->height(), int(std::lround(22 * scale)));
  // A click on an entry's text opens it (the fifth entry is hidden in the dialog).
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(legend->findChild<QLabel*>(QStringLiteral("LabelLegTextAnt")), &press);
  EXPECT_TRUE(legend->IsExpanded());
  EXPECT_EQ(legend->height(), int(std::lround(146 * scale)));
  legend->ApplyDpi(1.5);
  EXPECT_EQ(legend->height(), 219);
  // Leaving the page closes it.
  form.SelectCfgPage(cpPlan);
  QApplication::processEvents();
  EXPECT_FALSE(legend->IsExpanded());
}

// The legend's six texts take the option font's name but keep the legend's
// own small size: a large option font would not fit its fixed height.
TEST_F(TransPage, LegendTakesTheOptionFontNameAtItsOwnSize) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 20;
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  fonts = kept;
  form.show();
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();
  auto* legend = form.Page(cpPlanse)->findChild<TFrameLegenda*>();
  ASSERT_TRUE(legend);
  QStringList texts{QStringLiteral("LabelLegTextAnt")};
  for (int i = 1; i <= 5; ++i) texts << QStringLiteral("LabelLegTextInfo%1").arg(i);
  const auto expectFonts = [&](const QString& family, int pixels) {
    for (const QString& n : texts) {
      SCOPED_TRACE(n.toStdString());
      auto* l = legend->findChild<QLabel*>(n);
      ASSERT_TRUE(l);
      EXPECT_EQ(l->font().family(), family);
      EXPECT_EQ(l->font().pixelSize(), pixels);
    }
  };
  const double scale = form.Page(cpPlanse)->logicalDpiX() / 96.0;
  ASSERT_EQ(form.font().family(), QStringLiteral("DejaVu Serif"));
  expectFonts(QStringLiteral("DejaVu Serif"), int(std::lround(11 * scale)));
  legend->SetFontName(QStringLiteral("DejaVu Sans Mono"));
  legend->ApplyDpi(1.5);
  expectFonts(QStringLiteral("DejaVu Sans Mono"), 17);
}

TEST_F(TransPage, LegendPicturesAndAClickOnAPagesEmptyArea) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlanse);
  QApplication::processEvents();
  auto* planse = form.Page(cpPlanse);
  auto* legend = planse->findChild<TFrameLegenda*>();
  ASSERT_TRUE(legend);
  auto* sign = legend->findChild<QLabel*>(QStringLiteral("ImageLegTop"));
  ASSERT_TRUE(sign);
  // The title bar shows a picture of 8 pixels scaled, pointing down while
  // closed (more of it in the upper half) and up while open.
  const auto upperShare = [sign] {
    const QImage img = sign->pixmap().toImage();
    int up = 0, all = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(img.pixel(x, y)) > 128) {
          ++all;
          up += y < img.height() / 2;
        }
    return all ? double(up) / all : -1.0;
  };
  const int side = int(std::lround(8 * planse->logicalDpiX() / 96.0));
  ASSERT_FALSE(sign->pixmap().isNull());
  EXPECT_EQ(sign->pixmap().deviceIndependentSize().toSize(), QSize(side, side));
  EXPECT_GT(upperShare(), 0.5);
  legend->Toggle();
  ASSERT_TRUE(legend->IsExpanded());
  EXPECT_LT(upperShare(), 0.5);

  // A click on the empty area closes the legend and focuses the page's scroll
  // box, on this page and on any other.
  for (int page : {int(cpPlanse), int(cpPlan), int(cpImagini)}) {
    SCOPED_TRACE(page);
    form.SelectCfgPage(page);
    QApplication::processEvents();
    if (page == cpPlanse && !legend->IsExpanded()) legend->Toggle();
    auto* p = form.Page(page);
    const QPointF at(p->width() - 2, p->height() - 2);
    ASSERT_EQ(p->childAt(at.toPoint()), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, at, p->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(p, &press);
    EXPECT_EQ(form.focusWidget(), form.PageScrollBox(page));
    EXPECT_FALSE(legend->IsExpanded());
  }
}

TEST(PositionImage, MarkOnlyForTheEightPositions) {
  const auto reds = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += QColor(img.pixel(x, y)) == QColor(Qt::red);
    return n;
  };
  for (int pos = 0; pos < 8; ++pos) EXPECT_GT(reds(DrawPositionImage(QSize(30, 30), pos, 1)), 0) << pos;
  EXPECT_EQ(reds(DrawPositionImage(QSize(30, 30), 8, 1)), 0);
  EXPECT_EQ(reds(DrawPositionImage(QSize(30, 30), -1, 1)), 0);
}

// ---- serial ports by name ------------------------------------------------------------

TEST_F(TransPage, PortsAreKeptByNameAndAMissingOneStaysMissing) {
  const TSerialPortLister before = SetSerialPortLister(
      [] { return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}; });
  InstrRec a, b;
  a.Nume = QStringLiteral("A"), b.Nume = QStringLiteral("B");
  a.Port = 0, b.Port = 0;  // index 0 on the machine that stored them
  InstrList() = {a, b};
  ASSERT_TRUE(SaveInstrumentDefFile());
  const QString ports = InstrPortsFileName(InstrumentDefFileName());
  ASSERT_TRUE(WriteInstrPorts(ports, {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyACM9")}));
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    QWidget* page = form.Page(cpInstrument);
    auto* list = page->findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
    auto* port = page->findChild<QComboBox*>(QStringLiteral("ComComboBox1"));
    ASSERT_TRUE(list && port);
    list->setCurrentIndex(0);
    // The name wins over the stored index.
    EXPECT_EQ(port->currentText(), QStringLiteral("/dev/ttyUSB0"));
    list->setCurrentIndex(1);
    // A port this machine lacks is shown as missing, not as the port at index 0.
    EXPECT_TRUE(port->currentText().startsWith(QLatin1String("/dev/ttyACM9 ("))) << port->currentText().toStdString();
    list->setCurrentIndex(0);
    EXPECT_EQ(port->count(), 2);
    ASSERT_TRUE(form.AcceptCfg()) << form.LastCommit().Reason.toStdString();
  }
  EXPECT_EQ(ReadInstrPorts(ports, 2), (QStringList{"/dev/ttyUSB0", "/dev/ttyACM9"}));
  ASSERT_TRUE(LoadInstrumentDefFile());
  EXPECT_EQ(InstrList()[0].Port, 1);  // the index of its name on this machine
  EXPECT_EQ(InstrList()[1].Port, 0);  // kept as stored
  {
    // Another port chosen for B, then Cancel: the file keeps its names.
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    QWidget* page = form.Page(cpInstrument);
    page->findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"))->setCurrentIndex(1);
    page->findChild<QComboBox*>(QStringLiteral("ComComboBox1"))->setCurrentIndex(0);
    page->findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"))->setCurrentIndex(0);
    EXPECT_EQ(form.Work().InstrPorts().value(1), QStringLiteral("/dev/ttyS0"));
    form.reject();
  }
  EXPECT_EQ(ReadInstrPorts(ports, 2), (QStringList{"/dev/ttyUSB0", "/dev/ttyACM9"}));
  SetSerialPortLister(before);
}

// "Fisier" when loading: the open dialog takes a name typed without an
// extension as the ".cfg" model of that name.
TEST_F(TransPage, TheModelFileDialogLoadsANameWithoutExtensionAsACfgFile) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  auto* scale = form.Page(cpPlan)->findChild<TEditReal*>(QStringLiteral("EditRealScara"));
  ASSERT_TRUE(scale);
  scale->SetValueReal(2500);
  form.SaveOrLoadModel(TFormCfgPlov::btSave, false, prog + QStringLiteral("mine.cfg"));
  ASSERT_TRUE(QFile::exists(prog + QStringLiteral("mine.cfg")));
  scale->SetValueReal(700);
  test::TFileDialogAnswer user;
  user.Typed = prog + QStringLiteral("mine");
  form.PopupModelMenu(TFormCfgPlov::btLoad);
  form.ModelMenu()->hide();
  form.ChooseModelItem(4);
  EXPECT_EQ(user.Shown, 1);
  EXPECT_FALSE(user.Refused);
  EXPECT_EQ(form.LastCfgFile(), prog + QStringLiteral("mine.cfg"));
  EXPECT_DOUBLE_EQ(scale->ValueReal(), 2500);
  form.reject();
}

// The file choosers of "Fisiere" offer the shared filter of their kind from
// the language file, titled by the field's label.
TEST_F(TransPage, TheFileChoosersOfferTheSharedFilterOfTheirKind) {
  const frame::TLangFile keepLang = frame::LangFile();
  const frame::TCommonTexts keepTexts = frame::CommonTexts();
  struct TRestore {
    const frame::TLangFile& lang;
    const frame::TCommonTexts& texts;
    ~TRestore() {
      frame::LangFile() = lang;
      frame::CommonTexts() = texts;
    }
  } restore{keepLang, keepTexts};
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  frame::LoadCommonLangTexts();
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  QWidget* page = form.Page(cpFisiere);
  QString title, filter;
  test::TFileDialogAnswer user;  // cancels a dialog that comes up past the hook
  SetCfgOpenFile([&](QWidget*, const QString& t, const QString&, const QString& f) {
    title = t;
    filter = f;
    return QString();
  });
  const struct {
    const char* button;
    const char* starts;
    QStringList masks;
  } cases[] = {
      {"ButtonOpenFisCod", "Fişiere de coduri de puncte", {"*.cod"}},
      {"ButtonOpenFisLay", "Fişiere de straturi", {"*.lay"}},
      {"ButtonOpenFisLin", "Fişiere de tipuri de linii", {"*.lin"}},
      {"ButtonOpenFisShp", "Fişiere de forme", {"*.shx", "*.shp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    filter.clear();
    auto* b = page->findChild<QPushButton*>(QLatin1String(c.button));
    ASSERT_TRUE(b);
    b->click();
    EXPECT_TRUE(filter.startsWith(QString::fromUtf8(c.starts))) << filter.toStdString();
    for (const QString& m : c.masks) EXPECT_TRUE(filter.section(QStringLiteral(";;"), 0, 0).contains(m)) << filter.toStdString();
    EXPECT_FALSE(title.contains(u'&'));
    EXPECT_FALSE(title.isEmpty());
  }
  EXPECT_EQ(user.Shown, 0);
  form.reject();
}

}  // namespace
