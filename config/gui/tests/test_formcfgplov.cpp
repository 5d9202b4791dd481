// The configuration dialog on the offscreen platform: every listed control
// takes the caption of its own language line; a faulty value at OK shows its
// page and focuses its control; OK writes the files; Cancel and Escape after
// edits of every page leave every file as it was; the unit switch through
// its radio buttons; the page asked for at creation.
#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>

#include "CfgPageKit.h"
#include "CommandTable.h"
#include "CommonTexts.h"
#include "EditReal.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FontLst.h"
#include "FormAboutBox.h"
#include "FontItems.h"
#include "IniFonts.h"
#include "PageSetupDlg.h"
#include <QDoubleSpinBox>
#include "FormCfgPlov.h"
#include "FormPlace.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "UtilStream.h"
#include "VclStyles.h"

using namespace plovit;
using namespace plovit::config;
using namespace plovit::config::gui;

namespace {

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "missing";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

QString Caption(QObject* o) {
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  return QStringLiteral("<no caption>");
}

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

struct Fixture : ::testing::Test {
  QTemporaryDir dir;
  QString prog, cfgFile, iniFile;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    prog = dir.path() + QLatin1Char('/');
    cfgFile = prog + QStringLiteral("Plovit.cfg");
    iniFile = prog + QStringLiteral("Plovit.ini");
    test::Touch(prog + QStringLiteral("Pnt.dwg"));
    test::Touch(prog + QStringLiteral("CartEx.dwg"));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    InstrList().clear();
    LayTable().clear();
    LayTableLoaded() = false;
    frame::TPlovCfgFile cfg(prog);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    cfg.WriteCfgToFile(cfgFile);
    LoadLayFile(prog + QStringLiteral("Plovit.lay"));
    SaveLayFile(prog + QStringLiteral("Plovit.lay"));
    LayTableLoaded() = false;
    CfgReadFromFile = true;
    CfgRequestedPage = -1;
    CfgRequestedScrollVert = -1;
  }
  template <class T>
  T* Ctl(TFormCfgPlov& f, int page, const char* name) {
    return f.Page(page)->findChild<T*>(QLatin1String(name));
  }
};

// A language file whose every line holds its own number: each control of
// the list shows the number of its line, whatever the page.
TEST_F(Fixture, EachLanguagePositionReachesItsControl) {
  const QString lng = prog + QStringLiteral("Plovit-english.lng");
  QStringList lines;
  for (int i = 0; i < 4000; ++i) lines << QStringLiteral("%1;h%1").arg(i);
  bool failed = false;
  ASSERT_TRUE(SaveTextFileEnc(lng, lines.join(QStringLiteral("\r\n")), etUnicode, failed));
  frame::LangFile().LoadLangFromFile(lng);
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("3701"));
    QFile list(test::SourceDir() + QStringLiteral("/config/gui/tests/cfg_texts.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    int checked = 0;
    for (const QString& raw : QString::fromUtf8(list.readAll()).split(u'\n')) {
      const QStringList p = raw.simplified().split(u' ');
      if (p.size() != 3 || raw.startsWith(u'#')) continue;
      QObject* o = form.Page(p[0].toInt())->findChild<QObject*>(p[1]);
      ASSERT_TRUE(o) << p[1].toStdString();
      EXPECT_EQ(Caption(o), p[2]) << p[1].toStdString();
      ++checked;
    }
    EXPECT_GT(checked, 200);
    // The shared positions, the copies and the replaced "...".
    EXPECT_EQ(Caption(Ctl<QLabel>(form, cpCaroiaj, "LabelHcar")), Caption(Ctl<QLabel>(form, cpPuncte, "LabelHtxt")));
    EXPECT_EQ(Ctl<QWidget>(form, cpModel3D, "EditRealM3DCNWtxt")->toolTip(),
              Ctl<QWidget>(form, cpPuncte, "EditRealWtxt")->toolTip());
    EXPECT_EQ(Caption(Ctl<QLabel>(form, cpTransformari, "LabelLnkNum_DGE")), QStringLiteral("3970:"));
    EXPECT_EQ(Caption(Ctl<QLabel>(form, cpTransformari, "LabelSelMtr_TC")), QStringLiteral("3960"));
    EXPECT_EQ(Caption(Ctl<QCheckBox>(form, cpModel3D, "CheckBoxM3DJoin3DS")), QStringLiteral("h3895"));
    EXPECT_EQ(Ctl<QWidget>(form, cpTabele, "ButtonTabFontMSO")->toolTip(), QStringLiteral("h3813"));
    EXPECT_EQ(Caption(form.findChild<QPushButton*>(QStringLiteral("ButtonOK"))), QStringLiteral("1"));
  }
  frame::LangFile() = frame::TLangFile();
}

// A faulty value at OK: the dialog stays, on the page of the value, with the
// control focused; nothing is written.
TEST_F(Fixture, FaultShowsItsPageAndFocusesItsControl) {
  struct Case {
    int page;
    const char* ctl;
    QString text;
    int msg;
  };
  const std::vector<Case> cases = {{cpPuncte, "EditDenBlocPct", QString(), 103},
                                   {cpTabele, "EditDenAxaE", QStringLiteral(" "), 102},
                                   {cpPlanse, "EditPlnBlocCartus", QStringLiteral("x.dwg"), 106},
                                   {cpFisiere, "EditFisExtRad", QString(), 117},
                                   {cpFisiere, "EditCaleBlk", QStringLiteral("Nowhere/"), 114}};
  const QByteArray before = Hash(cfgFile);
  // The error message of each fault is answered as it comes.
  int messages = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&messages] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++messages;
      d->reject();
    }
  });
  closer.start(20);
  for (const Case& c : cases) {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    form.show();
    QApplication::setActiveWindow(&form);
    form.SelectCfgPage(0);
    Ctl<QLineEdit>(form, c.page, c.ctl)->setText(c.text);
    EXPECT_FALSE(form.AcceptCfg()) << c.ctl;
    EXPECT_EQ(form.LastFault().Msg, c.msg) << c.ctl;
    EXPECT_EQ(form.ActivePage(), c.page) << c.ctl;
    EXPECT_EQ(form.focusWidget(), Ctl<QWidget>(form, c.page, c.ctl)) << c.ctl;
    EXPECT_TRUE(form.isVisible());
    form.reject();
    EXPECT_EQ(Hash(cfgFile), before) << c.ctl;
  }
  EXPECT_EQ(messages, int(cases.size()));
}

// OK: the three files written and the dialog accepted; then Cancel and
// Escape after edits of every page, the layer grid and the layer file:
// every file hashes as before and the layer table is the one it found.
TEST_F(Fixture, OkWritesCancelAndEscapeRestore) {
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    Ctl<TEditReal>(form, cpPlan, "EditRealScara")->SetValueReal(2500);
    ASSERT_TRUE(form.AcceptCfg()) << form.LastFault().Msg << " " << form.LastCommit().Reason.toStdString();
    EXPECT_TRUE(form.Accepted());
  }
  {
    frame::TPlovCfgFile cfg(prog);
    cfg.ReadCfgFromFile(cfgFile);
    EXPECT_EQ(cfg.Real("CfgPlan", "scpl"), 2500);
  }
  EXPECT_TRUE(QFileInfo::exists(prog + QStringLiteral("Instrument.def")));
  const QStringList files = {cfgFile, prog + QStringLiteral("Instrument.def"), prog + QStringLiteral("Plovit.lay")};
  for (int how = 0; how < 2; ++how) {
    QList<QByteArray> hashes;
    for (const QString& f : files) hashes << Hash(f);
    LayTableLoaded() = false;
    LoadLayFile(prog + QStringLiteral("Plovit.lay"));
    const auto layers = LayTable();
    {
      TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
      form.show();
      for (int p = 0; p < kCfgPageCount; ++p) {
        for (QLineEdit* e : form.Page(p)->findChildren<QLineEdit*>()) e->setText(e->text() + QStringLiteral("x"));
        for (QCheckBox* c : form.Page(p)->findChildren<QCheckBox*>()) c->setChecked(!c->isChecked());
      }
      form.StorePages();
      form.Work().LayGrid()[0].Name = QStringLiteral("changed");
      form.Work().StorePointLayersGrid();
      QFile lay(prog + QStringLiteral("Plovit.lay"));
      ASSERT_TRUE(lay.open(QIODevice::WriteOnly | QIODevice::Truncate));
      lay.write("edited by the layer editor\r\n");
      lay.close();
      if (how == 0) form.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
      else Key(&form, Qt::Key_Escape);
      EXPECT_FALSE(form.isVisible());
      EXPECT_FALSE(form.Accepted());
    }
    for (int i = 0; i < files.size(); ++i) EXPECT_EQ(Hash(files[i]), hashes[i]) << how << files[i].toStdString();
    EXPECT_EQ(LayTable(), layers) << how;
  }
}

// The unit switch through the Units page: every length shown converted and
// its unit; back again.
TEST_F(Fixture, UnitSwitchThroughTheRadioButtons) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  auto* htxt = Ctl<TEditReal>(form, cpPuncte, "EditRealHtxt");
  auto* scale = Ctl<TEditReal>(form, cpPlan, "EditRealScara");
  EXPECT_EQ(htxt->text(), QStringLiteral("1.50"));
  Ctl<QRadioButton>(form, cpUnitati, "RadioGroupUnitatiTip_1")->click();
  EXPECT_EQ(htxt->text(), QStringLiteral("0.0591"));
  EXPECT_EQ(htxt->UMtext(), QStringLiteral("inch"));
  EXPECT_DOUBLE_EQ(scale->ValueReal(), 1200);
  EXPECT_EQ(Ctl<QLineEdit>(form, cpCotari, "EditDimSufix")->text(), QStringLiteral("feet"));
  EXPECT_EQ(Ctl<TEditReal>(form, cpModel3D, "EditRealM3DCNEchi")->UMtext(), QStringLiteral("feet"));
  Ctl<QRadioButton>(form, cpUnitati, "RadioGroupUnitatiTip_0")->click();
  EXPECT_EQ(htxt->text(), QStringLiteral("1.50"));
  EXPECT_EQ(htxt->UMtext(), QStringLiteral("mm"));
  EXPECT_DOUBLE_EQ(scale->ValueReal(), 1000);
}

// The page asked for at creation, the help topic of the selected page and
// Enter as OK.
TEST_F(Fixture, RequestedPageHelpTopicAndEnter) {
  CfgRequestedPage = 4;
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    EXPECT_EQ(form.ActivePage(), 4);
    EXPECT_EQ(form.PageHelpTopicShown(), QStringLiteral("PlovCfgTables.htm"));
    form.SelectCfgPage(40);
    EXPECT_EQ(form.ActivePage(), 0);
    form.show();
    Key(Ctl<QSpinBox>(form, cpTabele, "SpinEditNrLinPagTab"), Qt::Key_Return);
    EXPECT_TRUE(form.Accepted());
  }
  CfgRequestedPage = -1;
  // The page of the last close is remembered.
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    form.SelectCfgPage(7);
    form.reject();
  }
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  EXPECT_EQ(form.ActivePage(), 7);
}

// The program's icon in the bottom panel: a left click shows the about box
// over the dialog, a right click nothing.
TEST_F(Fixture, ProgramIconOpensTheAboutBox) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  auto* icon = form.findChild<frame::TImageSigla*>(QStringLiteral("ImageSigla"));
  ASSERT_TRUE(icon);
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
    QString shown;
    QTimer::singleShot(0, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        shown = QLatin1String(box->metaObject()->className());
        EXPECT_EQ(box->parentWidget(), &form);
        box->close();
      }
    });
    const QPointF at(icon->width() / 2.0, icon->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, icon->mapToGlobal(at), button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, icon->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &press);
    QApplication::sendEvent(icon, &release);
    QApplication::processEvents();
    EXPECT_EQ(shown, button == Qt::LeftButton ? QStringLiteral("plovit::frame::TFormAboutBox") : QString());
  }
}

// The entry of the other dialogs on the caller's configuration: Cancel
// leaves it and the file alone; OK copies the edited values into it and,
// with readFromFile false, writes no configuration file.
TEST_F(Fixture, ShowFormCfgPlovOnTheCallersConfiguration) {
  frame::TPlovCfgFile cfg(prog);
  cfg.SetReal("CfgPlan", "scpl", 200);
  cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
  const QByteArray before = Hash(cfgFile);
  for (const bool ok : {false, true}) {
    bool running = false;
    SetCfgModalRunner([&](TFormCfgPlov& f) {
      running = CfgDialogRunning;
      EXPECT_EQ(f.Page(cpPlan)->findChild<TEditReal*>("EditRealScara")->ValueReal(), 200);
      f.Page(cpPlan)->findChild<TEditReal*>("EditRealScara")->SetValueReal(300);
      f.findChild<QPushButton*>(ok ? "ButtonOK" : "ButtonCancel")->click();
      return f.result();
    });
    bool styleChanged = true;
    EXPECT_EQ(ShowFormCfgPlov(nullptr, styleChanged, cfg, false, prog, cfgFile, iniFile), ok);
    SetCfgModalRunner({});
    EXPECT_TRUE(running);
    EXPECT_FALSE(CfgDialogRunning);
    EXPECT_TRUE(CfgReadFromFile);
    EXPECT_FALSE(styleChanged);
    EXPECT_EQ(cfg.Real("CfgPlan", "scpl"), ok ? 300 : 200);
    EXPECT_EQ(Hash(cfgFile), before);
  }
}

// From whichever dialog it was opened, OK leaves "(SetPlovCfg)" as the run's
// call for the CAD; the dialog's opening clears a call left before, so
// Cancel leaves none.
TEST_F(Fixture, OkLeavesTheCadsReloadForTheEndOfTheRun) {
  QString runCall;
  frame::BindRunPendingCadCall(&runCall);
  for (const bool readFromFile : {false, true})
    for (const bool ok : {false, true}) {
      runCall = QStringLiteral("(earlier)");
      SetCfgModalRunner([&](TFormCfgPlov& f) {
        f.findChild<QPushButton*>(ok ? "ButtonOK" : "ButtonCancel")->click();
        return f.result();
      });
      frame::TPlovCfgFile cfg(prog);
      cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
      bool styleChanged = false;
      EXPECT_EQ(ShowFormCfgPlov(nullptr, styleChanged, cfg, readFromFile, prog, cfgFile, iniFile), ok);
      SetCfgModalRunner({});
      EXPECT_EQ(runCall, ok ? QStringLiteral("(SetPlovCfg)") : QString()) << readFromFile << ok;
    }
  frame::BindRunPendingCadCall(nullptr);
  EXPECT_NE(&frame::PendingCadCall(), &runCall);
}

// Called from another dialog, the configuration dialog opens centred over
// it, not over the CAD window.
TEST_F(Fixture, ShowFormCfgPlovCentresOverTheCallingDialog) {
  {
    QFile ini(iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FormCfgPlov setting]\r\nDPI=96\r\nLeft=0\r\nTop=0\r\nRight=700\r\nBottom=500\r\n");
  }
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  owner.setGeometry(avail.left() + 60, avail.top() + 40, 720, 540);
  owner.show();
  ui::SetCadCentre(true, avail.topLeft() + QPoint(350, 250));
  QPoint centre;
  QSize size;
  SetCfgModalRunner([&](TFormCfgPlov& f) {
    const ui::TRect r = ui::FormBounds(&f);
    centre = r.CenterPoint();
    size = QSize(r.Width(), r.Height());
    return int(QDialog::Rejected);
  });
  frame::TPlovCfgFile cfg(prog);
  bool styleChanged = false;
  ShowFormCfgPlov(&owner, styleChanged, cfg, false, prog, cfgFile, iniFile);
  SetCfgModalRunner({});
  ui::SetCadCentre(false, QPoint());
  ASSERT_LE(size.width(), avail.width());
  ASSERT_LE(size.height(), avail.height());
  const QPoint want = ui::FormBounds(&owner).CenterPoint();
  EXPECT_LE((centre - want).manhattanLength(), 2) << centre.x() << "," << centre.y();
}

// Page rules: what enables what, the mirrored black background with the
// image background, the plan kind setting the point layers' flags.
TEST_F(Fixture, PageRules) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  auto on = [&](int page, const char* n) { return Ctl<QWidget>(form, page, n)->isEnabled(); };
  Ctl<QCheckBox>(form, cpPuncte, "CheckBoxDrawText")->setChecked(false);
  EXPECT_FALSE(on(cpPuncte, "ComboBoxFontPct"));
  EXPECT_FALSE(on(cpPuncte, "CheckBoxOptimizare"));
  EXPECT_FALSE(Ctl<QLabel>(form, cpPuncte, "LabelFontPct")->isEnabled());
  // "Compress" only for ".tif" with the file type changed.
  Ctl<QCheckBox>(form, cpImagini, "CheckBoxImgSchExt")->setChecked(true);
  Ctl<QComboBox>(form, cpImagini, "ComboBoxImgExt")->setCurrentIndex(3);
  EXPECT_FALSE(on(cpImagini, "CheckBoxImgComprima"));
  Ctl<QComboBox>(form, cpImagini, "ComboBoxImgExt")->setCurrentIndex(5);
  EXPECT_TRUE(on(cpImagini, "CheckBoxImgComprima"));
  // Graticule kind 2: no text settings, the note shown (the page is shown).
  form.show();
  form.SelectCfgPage(cpCaroiaj);
  Ctl<QRadioButton>(form, cpCaroiaj, "RadioGroupTipCar_2")->setChecked(true);
  EXPECT_FALSE(on(cpCaroiaj, "ComboBoxFontCar"));
  EXPECT_TRUE(on(cpCaroiaj, "EditRealScCru"));
  EXPECT_TRUE(Ctl<QLabel>(form, cpCaroiaj, "LabelNoteCar")->isVisible());
  // Black background on the Points page: both boxes, white image background to black.
  auto* bw1 = Ctl<QCheckBox>(form, cpPlan, "CheckBoxPrevPct1");
  auto* bw2 = Ctl<QCheckBox>(form, cpPuncte, "CheckBoxPrevPct2");
  auto* back = Ctl<QComboBox>(form, cpImagini, "ColorBoxImgCulFund");
  ASSERT_TRUE(bw1->isChecked());
  bw2->click();
  EXPECT_FALSE(bw1->isChecked());
  EXPECT_EQ(back->currentIndex(), 15);
  back->setCurrentIndex(0);
  bw2->click();
  EXPECT_TRUE(bw1->isChecked());
  EXPECT_EQ(back->currentIndex(), 0);
  back->setCurrentIndex(15);
  bw1->click();
  bw1->click();
  EXPECT_EQ(back->currentIndex(), 0);
  back->setCurrentIndex(4);
  bw1->click();
  EXPECT_EQ(back->currentIndex(), 4);  // another colour stays
  // Plan kind "cote": decimals enabled and the flags of kind 1 in the grid.
  EXPECT_FALSE(on(cpPlan, "SpinEditNrZecVizCote"));
  Ctl<QRadioButton>(form, cpPlan, "RadioGroupTipPlan_1")->click();
  EXPECT_TRUE(on(cpPlan, "SpinEditNrZecVizCote"));
  SetStdLayersOnFlags(1);
  form.StorePages();
  for (int r = 0; r < 6; ++r) EXPECT_EQ(form.Work().LayGrid()[size_t(r)].OnOff, BoolToYN(LayTable()[size_t(r)].OnOff)) << r;
}

// The point-layer grid: the colour column draws a square of the row's CAD
// colour and is edited through the list of the CAD colours by their names;
// the on/off column draws the state's image, never the text.
TEST_F(Fixture, PointLayerGridColoursAndStates) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.resize(900, 700);
  form.show();
  form.SelectCfgPage(cpPlan);
  auto* g = Ctl<QTableWidget>(form, cpPlan, "XStringGridLayPct");
  ASSERT_TRUE(g);
  auto cellImage = [&](int r, int c) {
    QApplication::processEvents();
    return g->viewport()->grab(g->visualRect(g->model()->index(r, c))).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const int fh = g->fontMetrics().height();
  for (const auto& [name, rgb] : {std::pair{"red", QColor(255, 0, 0)}, std::pair{"blue", QColor(0, 0, 255)}}) {
    g->item(1, 1)->setText(QLatin1String(name));
    const QImage img = cellImage(1, 1);
    const QPoint inSquare(2 + (fh + 2) / 2, img.height() / 2);
    EXPECT_EQ(QColor(img.pixel(inSquare)), rgb) << name;
  }
  // The editor: the 255 CAD colours by name, each with its square; a choice
  // ends the edit and goes into the work.
  g->setCurrentCell(2, 1);
  g->editItem(g->item(2, 1));
  auto* combo = g->findChild<QComboBox*>();
  ASSERT_TRUE(combo);
  ASSERT_EQ(combo->count(), 255);
  EXPECT_EQ(combo->itemText(0), CadColorName(1));
  EXPECT_EQ(combo->itemText(200), CadColorName(201));
  EXPECT_FALSE(combo->itemIcon(2).isNull());
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  QApplication::processEvents();
  EXPECT_EQ(g->item(2, 1)->text(), CadColorName(3));
  form.StorePages();
  EXPECT_EQ(form.Work().LayGrid()[2].Color, CadColorName(3));
  // On/off: two images; any text other than "N" is "on" and is not drawn.
  g->item(0, 2)->setText(QStringLiteral("Y"));
  const QImage on = cellImage(0, 2);
  g->item(0, 2)->setText(QStringLiteral("N"));
  const QImage off = cellImage(0, 2);
  g->item(0, 2)->setText(QStringLiteral("YYYY"));
  const QImage onOther = cellImage(0, 2);
  EXPECT_NE(on, off);
  EXPECT_EQ(on, onOther);
}

// The six font lists draw each item as the kind's mark in a square at the
// left and the name after it; the kind is the CAD link catalogue's.
TEST_F(Fixture, FontListsDrawTheKindOfEachFont) {
  if (!FontLst().FontLoaded()) FontLst().LoadFonts({}, true, false, 31);
  ASSERT_GT(FontLst().Count(), 0);
  ASSERT_EQ(FontLst().GetSelectedFontType(0), ftTTF);
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  for (const char* n : {"ComboBoxFontPct", "ComboBoxFontCar", "ComboBoxFontEti", "ComboBoxFontTab", "ComboBoxFontDim",
                        "ComboBoxFontCNV"}) {
    auto* c = form.findChild<QComboBox*>(QLatin1String(n));
    ASSERT_TRUE(c) << n;
    auto* d = dynamic_cast<optioncontrols::TFontItemDelegate*>(c->itemDelegate());
    ASSERT_TRUE(d) << n;
    EXPECT_EQ(d->Catalogue(), &FontLst()) << n;
    ASSERT_EQ(c->count(), FontLst().Count()) << n;
  }
  auto* c = form.findChild<QComboBox*>(QStringLiteral("ComboBoxFontPct"));
  const int h = c->fontMetrics().height() + 6;
  QImage img(300, h, QImage::Format_RGB32);
  QStyleOptionViewItem o;
  o.initFrom(c->view());
  o.rect = img.rect();
  img.fill(o.palette.base().color());
  QPainter p(&img);
  c->itemDelegate()->paint(&p, o, c->model()->index(0, 0));
  p.end();
  auto inked = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x) n += QColor(img.pixel(x, y)) != o.palette.base().color();
    return n;
  };
  EXPECT_GT(inked(0, h), 0);       // the square with "T"
  EXPECT_GT(inked(h, 300), 0);     // the name
  EXPECT_EQ(QColor(img.pixel(0, 0)), o.palette.base().color());  // the square is shrunk by 1
}

// The block chooser of the Points page (button and double click): the
// drawing of the edit is offered from the program folder; a chosen ".dwg"
// comes back without the program folder, another kind is refused and the
// edit stays. The export page set-up of the Tables page changes the working
// page only when accepted.
TEST_F(Fixture, BlockChooserAndExportPageSetup) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  auto* edit = Ctl<QLineEdit>(form, cpPuncte, "EditDenBlocPct");
  auto* button = Ctl<QPushButton>(form, cpPuncte, "ButtonPcteOpenFis");
  ASSERT_TRUE(edit && button);
  QDir(prog).mkdir(QStringLiteral("Blocks"));
  QString offered, answer;
  SetCfgOpenFile([&](QWidget*, const QString&, const QString& file, const QString& filter) {
    offered = file;
    EXPECT_TRUE(filter.contains(QLatin1String("*.dwg"))) << filter.toStdString();
    return answer;
  });
  int messages = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&messages] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) ++messages, d->reject();
  });
  closer.start(20);
  edit->setText(QStringLiteral("Pnt"));
  answer = prog + QStringLiteral("Blocks/Mine.DWG");
  button->click();
  EXPECT_EQ(QFileInfo(offered).absoluteFilePath(), QFileInfo(prog + QStringLiteral("Pnt.dwg")).absoluteFilePath());
  EXPECT_EQ(edit->text(), QStringLiteral("Blocks/Mine.DWG"));
  answer = prog + QStringLiteral("Blocks/Mine.txt");
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), edit->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &dbl);
  EXPECT_EQ(edit->text(), QStringLiteral("Blocks/Mine.DWG"));
  EXPECT_EQ(messages, 1);
  answer.clear();  // cancelled
  button->click();
  EXPECT_EQ(edit->text(), QStringLiteral("Blocks/Mine.DWG"));
  closer.stop();
  SetCfgOpenFile({});

  auto* setPage = Ctl<QPushButton>(form, cpTabele, "ButtonPlnSetPag");
  ASSERT_TRUE(setPage);
  const TPrnPaper before = form.Work().PaperMSO();
  for (const bool accept : {false, true}) {
    QString shown;
    optioncontrols::SetPageSetupExec([&](optioncontrols::TPageSetupDlg& d) {
      shown = d.Paper();
      d.RadioButtonLandscape->isChecked() ? d.RadioButtonPortrait->click() : d.RadioButtonLandscape->click();
      d.SpinMargin[0]->setValue(d.SpinMargin[0]->value() + 5);
      return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    setPage->click();
    optioncontrols::SetPageSetupExec({});
    EXPECT_EQ(shown, before.PaperName);
    EXPECT_EQ(form.Work().PaperMSO().IsEqualWith(before), !accept);
  }
  EXPECT_NE(form.Work().PaperMSO().Orientation, before.Orientation);
}

// The Planes page's title block is chosen as the points' block is — by its
// "..." and by a double click — under the shared title (line 160) and
// drawing filter (line 192).
TEST_F(Fixture, TitleBlockChooserTakesTheSharedTitleAndFilter) {
  frame::TCommonTexts& texts = frame::CommonTexts();
  const frame::TCommonTexts saved = texts;
  texts.Titles[160 - frame::TCommonTexts::kFirstTitleLine] = QStringLiteral("Title 160");
  texts.Filters[192 - frame::TCommonTexts::kFirstFilterLine] = QStringLiteral("Drawings 192 (*.dwg)|*.dwg|");
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlanse);
  auto* edit = Ctl<QLineEdit>(form, cpPlanse, "EditPlnBlocCartus");
  auto* button = Ctl<QPushButton>(form, cpPlanse, "ButtonSelBlocCartus");
  ASSERT_TRUE(edit && button);
  QStringList titles, filters, offered;
  QString answer = prog + QStringLiteral("Cartus.dwg");
  SetCfgOpenFile([&](QWidget*, const QString& title, const QString& file, const QString& filter) {
    titles << title;
    filters << filter;
    offered << file;
    return answer;
  });
  edit->setText(QStringLiteral("Old"));
  button->click();
  EXPECT_EQ(edit->text(), QStringLiteral("Cartus.dwg")) << "without the program folder";
  answer = prog + QStringLiteral("Sub/Other.dwg");
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), edit->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &dbl);
  EXPECT_EQ(edit->text(), QStringLiteral("Sub/Other.dwg"));
  SetCfgOpenFile({});
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles, QStringList({QStringLiteral("Title 160"), QStringLiteral("Title 160")}));
  EXPECT_EQ(filters.value(0), QStringLiteral("Drawings 192 (*.dwg)"));
  EXPECT_EQ(QFileInfo(offered.value(0)).fileName(), QStringLiteral("Old.dwg"));
  texts = saved;
}

// What the settings file keeps between runs is read at the resolution it was
// written at: a side panel of 300 pixels at 192 DPI is 150 at 96.
TEST_F(Fixture, SettingsAreScaledFromTheirResolution) {
  {
    QFile ini(iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FormCfgPlov setting]\r\nDPI=192\r\nLeftBtnWidth=300\r\nLastPagActiv=9\r\n");
  }
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  ASSERT_EQ(form.logicalDpiX(), 96);
  EXPECT_EQ(form.ActivePage(), 9);
  form.show();
  EXPECT_EQ(form.findChild<QSplitter*>(QStringLiteral("SplitterSide"))->sizes().value(0), 150);
}

// Left maximised, the dialog opens maximised and keeps the normal rectangle
// it had, which the next close stores again with the state.
TEST_F(Fixture, MaximisedStateAndNormalRectangleKept) {
  {
    QFile ini(iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FormCfgPlov setting]\r\nDPI=96\r\nLeft=20\r\nTop=30\r\nRight=720\r\nBottom=530\r\n"
              "WindowState=2\r\n");
  }
  QRect normal;
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    form.show();
    QApplication::processEvents();
    normal = form.normalGeometry();
    EXPECT_EQ(normal.size(), QSize(700, 500));
    form.reject();
  }
  // The frame's rectangle: the normal client area and the frame around it.
  TIniFis ini(iniFile, true);
  const QString sec = QStringLiteral("FormCfgPlov setting");
  const auto value = [&](const char* key) { return ini.ReadInteger(sec, QLatin1String(key), -1); };
  EXPECT_EQ(value("WindowState"), 2);
  EXPECT_NEAR(value("Right") - value("Left"), 700, 16);
  EXPECT_NEAR(value("Bottom") - value("Top"), 500, 40);
}

// Tab goes through a page's controls in the order they stand.
TEST_F(Fixture, TabFollowsThePageOrder) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  const auto next = [](QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
      if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && !n->isHidden() && !n->focusProxy()) return n;
    return w;
  };
  const char* order[][2] = {{"ComboBoxFontPct", "EditRealHtxt"}, {"EditRealHtxt", "EditRealWtxt"},
                            {"EditRealWtxt", "EditRealUtxt"}, {"EditDenBlocPct", "ButtonPcteOpenFis"},
                            {"ButtonPcteOpenFis", "EditCodGrf"}};
  for (auto& o : order)
    EXPECT_EQ(next(Ctl<QWidget>(form, cpPuncte, o[0]))->objectName(), QLatin1String(o[1])) << o[0];
  EXPECT_EQ(next(Ctl<QWidget>(form, cpTabele, "EditDenAxaN"))->objectName(), QStringLiteral("EditDenAxaE"));
}

// The maximum table height's hint; the characters a file name or an
// extension cannot hold are refused as typed.
TEST_F(Fixture, HmaxHintAndRefusedKeys) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  auto* hmax = Ctl<TEditReal>(form, cpTabele, "EditRealHmaxGrf");
  const double inner = form.Work().PaperPlan().HchenUM();
  ASSERT_GT(inner, 100);
  EXPECT_EQ(hmax->toolTip(), QStringLiteral("Hmax = ") + QString::number(inner - 10, 'f', 1));
  hmax->SetValueReal(150);
  EXPECT_EQ(hmax->toolTip(), QStringLiteral("Hmax = 150.0"));
  const auto type = [](QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
    }
  };
  auto* cod = Ctl<QLineEdit>(form, cpFisiere, "EditDFcod");
  cod->clear();
  type(cod, QStringLiteral("a*b?c|d.cod"));
  EXPECT_EQ(cod->text(), QStringLiteral("abcd.cod"));
  auto* ext = Ctl<QLineEdit>(form, cpFisiere, "EditFisExtCoo");
  ext->clear();
  type(ext, QStringLiteral(".c,o:o"));
  EXPECT_EQ(ext->text(), QStringLiteral("coo"));
}

// A style tried in the dialog: Cancel takes it back and keeps the stored
// one; OK keeps it, says so and stores it.
TEST_F(Fixture, StyleTriedIsUndoneByCancelAndKeptByOk) {
  const QStringList styles = ui::RegisteredStyleNames();
  ASSERT_GT(styles.size(), 1);
  const QString before = ui::ActiveStyleName();
  const QString other = styles.value(styles.indexOf(before) == 0 ? 1 : 0);
  frame::TPlovCfgFile cfg(prog);
  cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
  for (const bool ok : {false, true}) {
    SetCfgModalRunner([&](TFormCfgPlov& f) {
      auto* combo = f.findChild<QComboBox*>(QStringLiteral("ComboBoxVclStyles"));
      combo->setCurrentIndex(combo->findText(other));
      EXPECT_EQ(ui::ActiveStyleName(), other);  // applied at once
      f.findChild<QPushButton*>(ok ? "ButtonOK" : "ButtonCancel")->click();
      return f.result();
    });
    bool changed = false;
    ShowFormCfgPlov(nullptr, changed, cfg, false, prog, cfgFile, iniFile);
    SetCfgModalRunner({});
    EXPECT_EQ(changed, ok);
    EXPECT_EQ(ui::ActiveStyleName(), ok ? other : before);
    EXPECT_EQ(test::PyIniSection(iniFile, QStringLiteral("General setting")).contains(QStringLiteral("VclStyle=") + other), ok);
  }
  ui::ApplyVclStyle(nullptr, before);
}

// The dialog puts on the visual style stored in the settings itself, and its
// list shows it; Cancel gives the caller's style back.
TEST_F(Fixture, StoredStyleIsTheDialogsOwnAndCancelTakesItBack) {
  const QStringList styles = ui::RegisteredStyleNames();
  ASSERT_GT(styles.size(), 1);
  const QString before = ui::ActiveStyleName();
  const QString stored = styles.value(styles.indexOf(before) == 0 ? 1 : 0);
  IniWriteValue(iniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"), stored);
  frame::TPlovCfgFile cfg(prog);
  cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
  QString inDialog, listed;
  SetCfgModalRunner([&](TFormCfgPlov& f) {
    inDialog = ui::ActiveStyleName();
    listed = f.findChild<QComboBox*>(QStringLiteral("ComboBoxVclStyles"))->currentText();
    f.findChild<QPushButton*>("ButtonCancel")->click();
    return f.result();
  });
  bool changed = true;
  EXPECT_FALSE(ShowFormCfgPlov(nullptr, changed, cfg, false, prog, cfgFile, iniFile));
  SetCfgModalRunner({});
  EXPECT_EQ(inDialog, stored);
  EXPECT_EQ(listed, stored);
  EXPECT_FALSE(changed);
  EXPECT_EQ(ui::ActiveStyleName(), before);
  ui::ApplyVclStyle(nullptr, before);
}

// The layout for a resolution: the point-layer grid's columns keep their
// design widths scaled to the resolution, or widen to their captions in a
// larger header font, and the grid is as wide as its columns; a resolution
// change of the screen lays the dialog out again; the screen's menu and hint
// fonts follow the resolution.
TEST_F(Fixture, DpiLayoutFitsThePointLayerGrid) {
  const QFont menuFont = QApplication::font("QMenu"), tipFont = QApplication::font("QTipLabel");
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  form.SelectCfgPage(cpPlan);
  auto* g = Ctl<QTableWidget>(form, cpPlan, "XStringGridLayPct");
  ASSERT_TRUE(g);
  const auto columnsFit = [g](const char* where) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
      const QString head = g->horizontalHeaderItem(c)->text();
      EXPECT_GE(g->columnWidth(c), QFontMetrics(g->horizontalHeader()->font()).horizontalAdvance(head) + 8)
          << where << ": " << head.toStdString();
      sum += g->columnWidth(c);
    }
    EXPECT_EQ(g->width(), sum + 2 * g->frameWidth()) << where;
    EXPECT_GE(g->height(), g->horizontalHeader()->height() + 6 * g->rowHeight(0)) << where;
  };
  EXPECT_EQ(g->columnWidth(0), 200);
  EXPECT_EQ(g->columnWidth(2), 60);
  columnsFit("96 dpi");
  form.ApplyDpiLayout(144);
  EXPECT_EQ(g->columnWidth(0), 300);
  EXPECT_EQ(g->columnWidth(1), 165);
  EXPECT_EQ(g->columnWidth(2), 90);
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), 20);
  columnsFit("144 dpi");
  QFont big = g->horizontalHeader()->font();
  big.setPointSize(big.pointSize() * 3);
  g->horizontalHeader()->setFont(big);
  emit form.windowHandle()->screen()->logicalDotsPerInchChanged(96);
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), 13);
  EXPECT_GT(g->columnWidth(2), 60) << "\"On / Off\" widened for its caption";
  columnsFit("large header font");
  QApplication::setFont(menuFont, "QMenu");
  QApplication::setFont(menuFont, "QMessageBox");
  QApplication::setFont(tipFont, "QTipLabel");
}

// The dialog takes the program's options font for its resolution: the form,
// the controls that keep their parent's font (the Graticule note stays
// italic, section titles bold) and the point-layer grid; the page headings
// take the window-title font; the side buttons are twice the font's height;
// a change of the desktop's fonts leaves the menus in the window font.
TEST_F(Fixture, OptionsFontOnTheDialogAndItsControls) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  const QFont appFont = QApplication::font(), menuFont = QApplication::font("QMenu");
  fonts.ResetEventChangeScreenFonts();
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 13;
  fonts.pixelsPerInch = 0;
  {
    TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
    EXPECT_EQ(fonts.pixelsPerInch, form.logicalDpiY());
    QApplication::setFont(QFont(QStringLiteral("Liberation Mono"), 11));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::font("QMenu").family(), QStringLiteral("DejaVu Serif"));
    QApplication::setFont(appFont);
    QApplication::processEvents();
    const struct {
      int page;
      const char* name;
      bool bold, italic;
    } rows[] = {
        {-1, "FormCfgPlov", false, false},
        {cpPlan, "XStringGridLayPct", false, false},
        {cpPlan, "LabelLayPct", true, false},
        {cpCaroiaj, "LabelNoteCar", false, true},
        {cpCaroiaj, "EditRealHcar", false, false},
        {-1, "CategoryButtons", false, false},
        {-1, "ButtonOK", false, false},
    };
    for (const auto& r : rows) {
      QWidget* w = r.page < 0 ? (QLatin1String(r.name) == QLatin1String("FormCfgPlov")
                                     ? &form
                                     : form.findChild<QWidget*>(QLatin1String(r.name)))
                              : Ctl<QWidget>(form, r.page, r.name);
      ASSERT_TRUE(w) << r.name;
      EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif")) << r.name;
      EXPECT_EQ(w->font().pointSize(), 13) << r.name;
      EXPECT_EQ(w->font().bold(), r.bold) << r.name;
      EXPECT_EQ(w->font().italic(), r.italic) << r.name;
    }
    const QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    for (int i = 0; i < kCfgPageCount; ++i) {
      auto* head = form.findChild<QLabel*>(QStringLiteral("LabelAnt%1").arg(i + 1));
      ASSERT_TRUE(head) << i;
      EXPECT_EQ(head->font().family(), title.family()) << i;
      EXPECT_TRUE(head->font().bold()) << i;
    }
    auto* side = form.findChild<QListWidget*>(QStringLiteral("CategoryButtons"));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->item(0)->sizeHint().height(), QFontMetrics(side->font()).height() * 2);
  }
  fonts.ResetEventChangeScreenFonts();
  QApplication::setFont(menuFont, "QMenu");
  fonts = kept;
}

// On a first start the style list shows every style's name whole, the
// longest too: the side panel is as wide as the list needs.
TEST_F(Fixture, TheStyleListShowsTheLongestNameWhole) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  QApplication::processEvents();
  ASSERT_TRUE(form.IsActivated());
  auto* combo = form.findChild<QComboBox*>(QStringLiteral("ComboBoxVclStyles"));
  ASSERT_TRUE(combo);
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = combo->isEditable();
  const int room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width();
  const QFontMetrics fm(combo->font());
  for (int i = 0; i < combo->count(); ++i)
    EXPECT_LE(fm.horizontalAdvance(combo->itemText(i)), room) << combo->itemText(i).toStdString();
  form.reject();
}

// A second style chosen before the first switch was painted goes back to the
// active style; after the painting a new choice is applied.
TEST_F(Fixture, StyleSwitchWaitsForItsPainting) {
  const QStringList styles = ui::RegisteredStyleNames();
  ASSERT_GT(styles.size(), 2);
  const QString before = ui::ActiveStyleName();
  QStringList others = styles;
  others.removeAll(before);
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.show();
  auto* combo = form.findChild<QComboBox*>(QStringLiteral("ComboBoxVclStyles"));
  ASSERT_TRUE(combo);
  combo->setCurrentIndex(combo->findText(others[0]));
  EXPECT_EQ(ui::ActiveStyleName(), others[0]);
  EXPECT_TRUE(form.ChangeStyleInUse());
  combo->setCurrentIndex(combo->findText(others[1]));
  EXPECT_EQ(ui::ActiveStyleName(), others[0]) << "not painted yet";
  EXPECT_EQ(combo->currentText(), others[0]);
  (void)form.grab();  // painted in the new style
  EXPECT_FALSE(form.ChangeStyleInUse());
  combo->setCurrentIndex(combo->findText(others[1]));
  EXPECT_EQ(ui::ActiveStyleName(), others[1]);
  form.reject();
  ui::ApplyVclStyle(nullptr, before);
}

// The caller's program icon keeps its picture while the dialog is shown and
// follows the style again afterwards; OK with a new style styles the owner
// again after the dialog, its size unchanged.
TEST_F(Fixture, ProgramIconHeldAndOwnerRestyledAfterOk) {
  const QStringList styles = ui::RegisteredStyleNames();
  const QString before = ui::ActiveStyleName();
  const QString other = styles.value(styles.indexOf(before) == 0 ? 1 : 0);
  struct TOwner : QWidget {
    int styleChanges = 0;
    void changeEvent(QEvent* e) override {
      if (e->type() == QEvent::StyleChange) ++styleChanges;
      QWidget::changeEvent(e);
    }
  } owner;
  owner.resize(400, 300);
  owner.show();
  frame::TImageSigla sigla(&owner);
  frame::TPlovCfgFile cfg(prog);
  cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
  for (const bool ok : {false, true}) {
    bool heldInside = false;
    int changesAtClose = 0;
    SetCfgModalRunner([&](TFormCfgPlov& f) {
      heldInside = sigla.StopChange;
      auto* combo = f.findChild<QComboBox*>(QStringLiteral("ComboBoxVclStyles"));
      combo->setCurrentIndex(combo->findText(other));
      f.findChild<QPushButton*>(ok ? "ButtonOK" : "ButtonCancel")->click();
      changesAtClose = owner.styleChanges;
      return f.result();
    });
    bool changed = false;
    EXPECT_EQ(ShowFormCfgPlov(&owner, &sigla, changed, cfg, false, prog, cfgFile, iniFile), ok);
    SetCfgModalRunner({});
    EXPECT_TRUE(heldInside);
    EXPECT_FALSE(sigla.StopChange);
    EXPECT_EQ(changed, ok);
    EXPECT_GT(owner.styleChanges, changesAtClose) << "styled again after the dialog (ok " << ok << ")";
    EXPECT_EQ(owner.size(), QSize(400, 300));
  }
  ui::ApplyVclStyle(nullptr, before);
}

// OK in a program folder that cannot be written: the error is shown, the
// dialog stays open and every file is as it was.
TEST_F(Fixture, ReadOnlyFolderKeepsTheDialogOpenAndTheFiles) {
  const QString ro = dir.path() + QStringLiteral("/ro");
  const test::TChildRun run = test::RunWithMountFault(
      test::TMountFault::ReadOnlyFolder, ro,
      [](const QString& at) {
        const QString p = at + QLatin1Char('/');
        for (const char* f : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(p + QLatin1String(f));
        QDir(p).mkdir(QStringLiteral("Symb1000"));
        frame::TPlovCfgFile cfg(p);
        cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
        cfg.WriteCfgToFile(p + QStringLiteral("Plovit.cfg"));
        test::Touch(p + QStringLiteral("Instrument.def"));
      },
      [](const QString& at) {
        const QString p = at + QLatin1Char('/');
        InstrumentDefFileName() = p + QStringLiteral("Instrument.def");
        const QStringList files = {p + QStringLiteral("Plovit.cfg"), p + QStringLiteral("Instrument.def"),
                                   p + QStringLiteral("Plovit.lay")};
        QList<QByteArray> hashes;
        for (const QString& f : files) hashes << Hash(f);
        int messages = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&messages] {
          if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) ++messages, d->reject();
        });
        closer.start(20);
        TFormCfgPlov form(nullptr, p, p + QStringLiteral("Plovit.cfg"), QString());
        form.show();
        form.Page(cpPlan)->findChild<TEditReal*>(QStringLiteral("EditRealScara"))->SetValueReal(321);
        if (form.AcceptCfg()) return 2;
        if (!form.isVisible() || form.LastCommit().Reason.isEmpty() || messages != 1) return 3;
        for (int i = 0; i < files.size(); ++i)
          if (Hash(files[i]) != hashes[i]) return 4 + i;
        return 0;
      });
  PLOVIT_EXPECT_FAULT_RAN(run);
  EXPECT_EQ(run.exitCode, 0);
}

// Without stored settings the designed size is kept only where the screen
// holds it: on a small screen the dialog is fitted to the work area.
TEST_F(Fixture, OpensWithinASmallScreen) {
  QFile::remove(iniFile);
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  QScreen* s = QGuiApplication::primaryScreen();
  ASSERT_TRUE(s);
  // The test screen is smaller than the designed 820 x 600 in one direction
  // at least, or the case shows nothing.
  const QRect avail = s->availableGeometry();
  if (avail.width() >= 820 && avail.height() >= 600) GTEST_SKIP() << "the screen holds the designed size";
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(avail.contains(form.frameGeometry())) << form.frameGeometry().width() << "x" << form.frameGeometry().height();
}

// Each switch of the pages in each of its states, and the controls it
// enables (the labels of those controls follow them); the radio groups by
// each of their choices.
TEST_F(Fixture, EachSwitchEnablesTheControlsItGoverns) {
  TFormCfgPlov form(nullptr, prog, cfgFile, iniFile);
  form.Work().PalNivCul() = QByteArray("\x01\x02\x03", 3);
  form.show();
  QApplication::processEvents();
  const auto w = [&](const QString& name) {
    auto* c = form.findChild<QWidget*>(name);
    EXPECT_TRUE(c) << name.toStdString();
    return c;
  };
  const auto set = [&](const char* name, bool on) {
    auto* b = qobject_cast<QAbstractButton*>(w(QLatin1String(name)));
    if (b && b->isChecked() != on) b->click();
  };
  struct Rule {
    const char* name;
    std::function<void()> state;
    std::vector<const char*> on, off;
  };
  const auto tick = [&](std::vector<std::pair<const char*, bool>> boxes) {
    return [&set, boxes] {
      for (const auto& [n, v] : boxes) set(n, v);
    };
  };
  const std::vector<const char*> ptText{"ComboBoxFontPct", "EditRealHtxt", "EditRealWtxt", "EditRealUtxt",
                                        "CheckBoxOptimizare"};
  const std::vector<const char*> dim{"ComboBoxFontDim", "EditRealHdim",   "EditDimPrefix",
                                     "EditDimSufix",    "SpinEditDimZec", "CheckBoxTaieLinSagDim"};
  const std::vector<const char*> cnText{"ComboBoxFontCNV", "EditRealM3DCNHtxt", "EditRealM3DCNWtxt",
                                        "EditRealM3DCNDminTxt", "CheckBoxM3DCNTextOutside"};
  const std::vector<const char*> levels{"LabelM3DCulMin", "LabelM3DCulMax", "ButtonM3DEditCul", "ImageM3DShowCul"};
  const std::vector<const char*> carText{"ComboBoxFontCar", "EditRealHcar", "EditRealWcar", "RadioGroupCarChen"};
  auto with = [](std::vector<const char*> a, std::initializer_list<const char*> b) {
    a.insert(a.end(), b);
    return a;
  };
  const Rule rules[] = {
      {"point texts drawn", tick({{"CheckBoxDrawText", true}}), ptText, {}},
      {"point texts not drawn", tick({{"CheckBoxDrawText", false}}), {}, ptText},
      {"plan of names", tick({{"RadioGroupTipPlan_0", true}}), {}, {"SpinEditNrZecVizCote"}},
      {"plan of heights", tick({{"RadioGroupTipPlan_1", true}}), {"SpinEditNrZecVizCote"}, {}},
      {"plan of both", tick({{"RadioGroupTipPlan_2", true}}), {"SpinEditNrZecVizCote"}, {}},
      {"grid of lines", tick({{"RadioGroupTipCar_0", true}}),
       with(carText, {"EditRealLatBnd", "CheckBoxDrawChenCar"}), {"EditRealScCru"}},
      {"grid of crosses", tick({{"RadioGroupTipCar_1", true}}),
       with(carText, {"EditRealLatBnd", "CheckBoxDrawChenCar", "EditRealScCru"}), {}},
      {"crosses with text", tick({{"RadioGroupTipCar_2", true}}), {"EditRealScCru"},
       with(carText, {"EditRealLatBnd", "CheckBoxDrawChenCar"})},
      {"rectangle corners", tick({{"RadioGroupTipCar_3", true}}), carText,
       {"EditRealLatBnd", "CheckBoxDrawChenCar", "EditRealScCru"}},
      {"corners with crosses and text", tick({{"RadioGroupTipCar_4", true}}), {},
       with(carText, {"EditRealLatBnd", "CheckBoxDrawChenCar", "EditRealScCru"})},
      {"label framed", tick({{"CheckBoxIncEti", true}}), {"EditRealDIncEti", "EditRealGIncEti"}, {}},
      {"label not framed", tick({{"CheckBoxIncEti", false}}), {}, {"EditRealDIncEti", "EditRealGIncEti"}},
      {"tables paged, stations apart, height limited, header, border lines",
       tick({{"CheckBoxPagTab", true}, {"CheckBoxTabSepSt", true}, {"CheckBoxUseHmaxGrf", true},
             {"CheckBoxWriteHeaderTabMSO", true}, {"CheckBoxDrawBrdLinesMSO", true}}),
       {"SpinEditNrLinAntetTab", "SpinEditNrLinPagTab", "EditCodStTab", "EditRealHmaxGrf", "CheckBoxFillHeaderTabMSO",
        "CheckBoxExtDblLinesMSO"},
       {}},
      {"none of them", tick({{"CheckBoxPagTab", false}, {"CheckBoxTabSepSt", false}, {"CheckBoxUseHmaxGrf", false},
                             {"CheckBoxWriteHeaderTabMSO", false}, {"CheckBoxDrawBrdLinesMSO", false}}),
       {},
       {"SpinEditNrLinAntetTab", "SpinEditNrLinPagTab", "EditCodStTab", "EditRealHmaxGrf", "CheckBoxFillHeaderTabMSO",
        "CheckBoxExtDblLinesMSO"}},
      {"tables aligned left", tick({{"SpeedButtonAlignTab0MSO", true}}), {"EditRealMgAlignLeftMSO"}, {}},
      {"tables centred", tick({{"SpeedButtonAlignTab1MSO", true}}), {}, {"EditRealMgAlignLeftMSO"}},
      {"dimensions set", tick({{"CheckBoxSetDim", true}}), dim, {}},
      {"dimensions not set", tick({{"CheckBoxSetDim", false}}), {}, dim},
      {"images: type, colours, clip, cut inside", [&] {
         set("CheckBoxImgSchExt", true);
         qobject_cast<QComboBox*>(w(QStringLiteral("ComboBoxImgExt")))->setCurrentIndex(1);
         set("CheckBoxImgSchPal", true);
         set("CheckBoxImgClip", true);
         set("CheckBoxImgTaie", true);
         set("RadioButtonImgContExt0", true);
       },
       {"ComboBoxImgExt", "ComboBoxImgSchPal", "RadioButtonImgClip0", "RadioButtonImgClip1", "RadioButtonImgClip2",
        "RadioButtonImgContExt0", "RadioButtonImgContExt1"},
       {"CheckBoxImgComprima", "EditRealDImgContur"}},
      {"images: .tif, cut outside", [&] {
         qobject_cast<QComboBox*>(w(QStringLiteral("ComboBoxImgExt")))->setCurrentIndex(5);
         set("RadioButtonImgContExt1", true);
       },
       {"CheckBoxImgComprima", "EditRealDImgContur"}, {}},
      {"images: nothing changed", tick({{"CheckBoxImgSchExt", false}, {"CheckBoxImgSchPal", false},
                                        {"CheckBoxImgClip", false}, {"CheckBoxImgTaie", false}}),
       {},
       {"ComboBoxImgExt", "CheckBoxImgComprima", "ComboBoxImgSchPal", "RadioButtonImgClip0", "RadioButtonImgClip1",
        "RadioButtonImgClip2", "RadioButtonImgContExt0", "RadioButtonImgContExt1", "EditRealDImgContur"}},
      {"colour levels applied", tick({{"CheckBoxM3DAplyNivCul", true}}), levels, {}},
      {"colour levels not applied", tick({{"CheckBoxM3DAplyNivCul", false}}), {}, levels},
      {"B-splines", tick({{"CheckBoxM3DSpline", true}}), {"ComboBoxM3DGradSpline", "ComboBoxM3DParamSpline"}, {}},
      {"no B-splines", tick({{"CheckBoxM3DSpline", false}}), {}, {"ComboBoxM3DGradSpline", "ComboBoxM3DParamSpline"}},
      {"contour texts inside", tick({{"CheckBoxM3DCNDrawText", true}, {"CheckBoxM3DCNTextOutside", false}}), cnText,
       {"RadioButtonM3DCNTipOrient0", "RadioButtonM3DCNTipOrient1"}},
      {"contour texts outside", tick({{"CheckBoxM3DCNTextOutside", true}}),
       with(cnText, {"RadioButtonM3DCNTipOrient0", "RadioButtonM3DCNTipOrient1"}), {}},
      {"no contour texts, outside kept", tick({{"CheckBoxM3DCNDrawText", false}}), {},
       with(cnText, {"RadioButtonM3DCNTipOrient0", "RadioButtonM3DCNTipOrient1"})},
      {"volumes as meshes", tick({{"CheckBoxM3DDesCorpVol", true}, {"RadioButtonM3DEntMesh", true}}),
       {"RadioButtonM3DEntMesh", "RadioButtonM3DEnt3DS"}, {"CheckBoxM3DJoin3DS"}},
      {"volumes as solids", tick({{"RadioButtonM3DEnt3DS", true}}),
       {"RadioButtonM3DEntMesh", "RadioButtonM3DEnt3DS", "CheckBoxM3DJoin3DS"}, {}},
      {"no volumes", tick({{"CheckBoxM3DDesCorpVol", false}}), {},
       {"RadioButtonM3DEntMesh", "RadioButtonM3DEnt3DS", "CheckBoxM3DJoin3DS"}},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.name);
    r.state();
    for (const char* n : r.on) EXPECT_TRUE(w(QLatin1String(n))->isEnabled()) << n;
    for (const char* n : r.off) EXPECT_FALSE(w(QLatin1String(n))->isEnabled()) << n;
  }
  // The note of the grids whose texts live in the drawing only with them.
  for (int k = 0; k < 5; ++k) {
    set(QStringLiteral("RadioGroupTipCar_%1").arg(k).toLatin1().constData(), true);
    EXPECT_EQ(!w(QStringLiteral("LabelNoteCar"))->isHidden(), k == 2 || k == 4) << k;
  }
  // A choice of one set of choices leaves the choice of the set beside it.
  const auto checked = [&](const char* name) {
    return qobject_cast<QAbstractButton*>(w(QLatin1String(name)))->isChecked();
  };
  const std::vector<std::pair<const char*, const char*>> sets{{"RadioButtonImgClip1", "RadioButtonImgContExt0"},
                                                              {"RadioButtonImgClip2", "RadioButtonImgContExt1"},
                                                              {"RadioButtonM3DEnt3DS", "RadioButtonM3DCNTipOrient0"},
                                                              {"RadioButtonM3DEntMesh", "RadioButtonM3DCNTipOrient1"}};
  set("CheckBoxImgClip", true);
  set("CheckBoxImgTaie", true);
  set("CheckBoxM3DDesCorpVol", true);
  set("CheckBoxM3DCNDrawText", true);
  set("CheckBoxM3DCNTextOutside", true);
  for (const auto& [first, second] : sets) {
    SCOPED_TRACE(std::string(first) + " then " + second);
    set(first, true);
    set(second, true);
    EXPECT_TRUE(checked(first));
    EXPECT_TRUE(checked(second));
  }
  // The strip shows the levels only while they are applied.
  auto* strip = qobject_cast<QLabel*>(w(QStringLiteral("ImageM3DShowCul")));
  const auto shown = [&] { return strip->pixmap().toImage(); };
  set("CheckBoxM3DAplyNivCul", true);
  const QImage levelsShown = shown();
  set("CheckBoxM3DAplyNivCul", false);
  EXPECT_NE(shown(), levelsShown) << "unapplied levels are not shown";
  set("CheckBoxM3DAplyNivCul", true);
  EXPECT_EQ(shown(), levelsShown);
}

}  // namespace
