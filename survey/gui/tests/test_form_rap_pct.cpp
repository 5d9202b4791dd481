// The points report window offscreen: dropped files load into the grid, the
// code edit refuses the characters a path may not hold, equal names select
// their rows and keep the window open, a good report ends with
// "(InsPlovPct)"; reception from the instrument simulator over a pty pair
// fills the grid, "Stop receptie" closes the port, a missing port is named
// and the controls come back.
#include <gtest/gtest.h>

#include "CalcSeparat.h"
#include "EditReal.h"
#include "FisCod.h"
#include "GridCooFiles.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "FontLst.h"
#include "PlovCfgFile.h"
#include "ProcDataModule.h"
#include "FormRapPct.h"
#include "InstrSim.h"
#include "CellEditor.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QCheckBox>
#include <functional>
#include <stdexcept>
#include <QComboBox>
#include <QToolButton>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>

#include "SerialLink.h"

using namespace plovit;
using namespace plovit::survey::gui;
namespace test = plovit::test;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void Drop(QWidget* target, const QStringList& files) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

// The text the name column's editor offers for a new name.
QString NextNameOffered(TFormRapPct& form) {
  auto* e = dynamic_cast<TEditCellEditor*>(form.Grid()->Columns(1)->Editor());
  return e ? e->DefaultText : QStringLiteral("no name editor");
}

}  // namespace

TEST(FormRapPct, DroppedFilesLoadAndEqualNamesSelectTheirRows) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n7 4510.000 3210.000 97.000 X\r\n");
  WriteFile(dir.filePath("b.coo"), "3 4520.000 3220.000 96.000 X\r\n7 4530.000 3230.000 95.000 X\r\n");
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  QList<std::pair<int, QString>> errors;
  form.ShowError = [&](int nr, const QString& t) { errors << std::make_pair(nr, t); };
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
  form.findChild<QCheckBox*>("CheckBoxVerDen")->setChecked(false);
  form.show();
  Drop(form.Grid()->viewport(), {dir.filePath("a.coo"), dir.filePath("b.coo")});
  ASSERT_EQ(form.FilledRows(), 4);
  EXPECT_EQ(form.Grid()->Cells(1, 4), "7");

  // Ordered and checked: 1, 3, 7, 7 — rows 3 and 4 selected, window open.
  form.findChild<QCheckBox*>("CheckBoxOrdonarePcte")->setChecked(true);
  form.findChild<QCheckBox*>("CheckBoxVerDen")->setChecked(true);
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].first, 120);
  EXPECT_EQ(errors[0].second, "3 - 4");
  EXPECT_EQ(form.Grid()->Cells(1, 1), "1");
  EXPECT_EQ(form.Grid()->Cells(1, 3), "7");
  EXPECT_EQ(form.Grid()->Selection(), (TGridRect{1, 3, 1, 4}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.ClosingText().isEmpty());
  EXPECT_FALSE(QFile::exists(s.OutFile));

  // A good report closes with "(InsPlovPct)".
  form.Grid()->SetCells(1, 4, "8");
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  EXPECT_EQ(form.ClosingText(), "(InsPlovPct)");
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(test::ReadAllOf(s.OutFile).startsWith("\xFF\xFE"));
}

// The file named at the start is read after the window is shown, never
// inside its showing: read there, it would hold the event loop before the
// window manager's frame and the fit onto the screen were handled.
TEST(FormRapPct, TheNamedFileIsReadOnceTheWindowIsShown) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n7 4510.000 3210.000 97.000 X\r\n");
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  s.InFile = dir.filePath("a.coo");
  TFormRapPct form(s);
  form.ShowError = [](int, const QString&) {};
  form.show();
  EXPECT_EQ(form.FilledRows(), 0) << "read while being shown";
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 2; }, 10000)) << "not read once shown";
  EXPECT_TRUE(form.windowHandle() && form.windowHandle()->isExposed());
  EXPECT_EQ(form.Grid()->Cells(1, 2), "7");
  // The add button shows the add-file picture on the file page, none on the
  // instrument's page.
  auto* add = form.findChild<QPushButton*>("ButtonAddCoo");
  auto* pages = form.findChild<QTabWidget*>("PageControlCooMode");
  ASSERT_TRUE(add && pages);
  ASSERT_EQ(pages->currentIndex(), 0);
  EXPECT_FALSE(add->icon().isNull());
  pages->setCurrentIndex(1);
  EXPECT_TRUE(add->icon().isNull());
  pages->setCurrentIndex(0);
  EXPECT_FALSE(add->icon().isNull());
}

TEST(FormRapPct, TheCodeEditRefusesWhatAPathMayNotHold) {
  for (const QChar c : QStringLiteral("\"*/<>?|")) EXPECT_FALSE(CodeFileCharAllowed(c)) << QString(c).toStdString();
  EXPECT_TRUE(CodeFileCharAllowed(u'ş'));
  TFormRapPct form({});
  auto* e = form.findChild<QLineEdit*>("EditDFcod");
  ASSERT_NE(e, nullptr);
  e->clear();
  e->setFocus();
  for (const QChar c : QStringLiteral("cod*uri?.cod")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(e, &press);
  }
  EXPECT_EQ(e->text(), "coduri.cod");
}

// The code file's buttons: "..." names the chosen file (relative to the
// program folder when it lies there, whole otherwise), "E" opens the editor
// on the whole path; both follow "Interpretează coduri". The logo opens the
// about box.
TEST(FormRapPct, CodeFileButtonsAndTheLogo) {
  QTemporaryDir dir, other;
  TRapPctSetup s;
  s.CaleProg = dir.path() + "/";
  TFormRapPct form(s);
  QStringList edited;
  int abouts = 0;
  QString picked, startSeen;
  form.PickCodFile = [&](const QString& start) {
    startSeen = start;
    return picked;
  };
  form.EditCodFile = [&](const QString& f) { edited << f; };
  form.ShowAbout = [&] { ++abouts; };
  auto* open = form.findChild<QPushButton*>("ButtonOpenFisCod");
  auto* edit = form.findChild<QPushButton*>("ButtonEditFisCod");
  auto* e = form.findChild<QLineEdit*>("EditDFcod");
  auto* interp = form.findChild<QCheckBox*>("CheckBoxInterpCod");
  ASSERT_TRUE(open && edit && e && interp);
  interp->setChecked(true);
  struct Case {
    QString chosen, shown;
  };
  for (const Case& c : {Case{dir.filePath("Coduri/teren.cod"), "Coduri/teren.cod"},
                        Case{other.filePath("alt.cod"), other.filePath("alt.cod")}, Case{QString(), QString()}}) {
    const QString before = e->text();
    picked = c.chosen;
    open->click();
    EXPECT_EQ(e->text(), c.chosen.isEmpty() ? before : c.shown);  // cancelled: unchanged
  }
  EXPECT_EQ(startSeen, other.filePath("alt.cod"));  // the dialog starts at the file now named
  e->setText("Coduri/teren.cod");
  edit->click();
  EXPECT_EQ(edited, QStringList{dir.filePath("Coduri/teren.cod")});
  interp->setChecked(false);
  EXPECT_FALSE(open->isEnabled());
  EXPECT_FALSE(edit->isEnabled());
  auto* logo = form.findChild<QWidget*>("ImageSigla");
  ASSERT_TRUE(logo);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(logo, &press);
  QApplication::sendEvent(logo, &release);
  EXPECT_EQ(abouts, 1);
}

TEST(FormRapPct, AnEmptyGridGivesError118AndAnInputFileRule) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.TMP"), "junk\r\n");
  TRapPctSetup s;
  s.InFile = dir.filePath("in.TMP");
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  int err = 0;
  form.ShowError = [&](int nr, const QString&) { err = nr; };
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
  form.show();
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  EXPECT_EQ(err, 118);
  EXPECT_TRUE(form.isVisible());
  form.close();
  EXPECT_FALSE(QFile::exists(s.InFile)) << "a .TMP input goes at closing";
}

// A good report and Escape leave the window the way its close button does:
// the .TMP input removed and the window's settings written.
TEST(FormRapPct, EveryWayOutRemovesATmpInputAndWritesTheSettings) {
  for (bool report : {true, false}) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("in.TMP"), "1 4500.500 3200.250 98.100 GARD\r\n2 4510.000 3210.000 97.000 X\r\n");
    TRapPctSetup s;
    s.InFile = dir.filePath("in.TMP");
    s.OutFile = dir.filePath("Plovit.$$$");
    s.IniFile = dir.filePath("Plovit.ini");
    TFormRapPct form(s);
    int err = 0;
    form.ShowError = [&](int nr, const QString&) { err = nr; };
    form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
    form.show();
    ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 2; }, 30000)) << report;
    if (report) {
      ASSERT_TRUE(form.Draw());
      ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
      EXPECT_EQ(err, 0);
      EXPECT_EQ(form.ClosingText(), "(InsPlovPct)");
    } else {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&form, &esc);
    }
    EXPECT_FALSE(form.isVisible()) << report;
    EXPECT_FALSE(QFile::exists(s.InFile)) << report;
    TIniFis ini(s.IniFile, true);
    EXPECT_EQ(ini.ReadInteger("FormRapPct setting", "LastFilterIndex", -1), 2) << report;
  }
}

// A report whose work broke off names the failure, not "no points", and
// the window stays open with nothing sent to the CAD.
TEST(FormRapPct, AReportThatBreaksOffSaysWhy) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), "1 4500.500 3200.250 98.100 GARD\r\n2 4510.000 3210.000 97.000 X\r\n");
  TRapPctSetup s;
  s.InFile = dir.filePath("in.coo");
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  QList<std::pair<int, QString>> errors;
  form.ShowError = [&](int nr, const QString& t) { errors << std::make_pair(nr, t); };
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
  form.show();
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 2; }, 30000));
  terrain::TCalculSeparat::SetBeforeWorkHook([] { throw std::runtime_error("disk gone"); });
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  terrain::TCalculSeparat::SetBeforeWorkHook({});
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].first, 0);
  EXPECT_TRUE(errors[0].second.contains("disk gone")) << errors[0].second.toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.ClosingText().isEmpty());
  form.close();
}

// The plan kind the user picks switches the six point layers on or off, and
// the layer file the CAD draws with is written when the report starts.
TEST(FormRapPct, ThePlanKindSetsThePointLayersInTheLayerFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  const char* const expected[3] = {"NNYNYN", "NYNNYN", "NYYYYN"};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    QTemporaryDir dir;
    TRapPctSetup s;
    s.OutFile = dir.filePath("Plovit.$$$");
    s.LayFile = dir.filePath("Plovit.lay");
    LayTableLoaded() = false;
    TFormRapPct form(s);
    form.ShowError = [](int, const QString&) {};
    form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
    form.show();
    // Another kind first, so that each kind is a change the user makes.
    form.findChild<QRadioButton*>(QStringLiteral("RadioTipPlan%1").arg((kind + 1) % 3))->setChecked(true);
    form.findChild<QRadioButton*>(QStringLiteral("RadioTipPlan%1").arg(kind))->setChecked(true);
    ASSERT_TRUE(form.Draw());
    ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
    // The on flags of the first six layers, read by python3.
    const auto py = test::Run("python3",
                              {"-c",
                               "import sys\n"
                               "t=open(sys.argv[1],'rb').read()\n"
                               "assert t[:2]==b'\\xff\\xfe'\n"
                               "l=[x for x in t[2:].decode('utf-16-le').splitlines() if x and not x.startswith(';')]\n"
                               "print(''.join(x.split(',')[4][0] for x in l[:6]))\n",
                               s.LayFile},
                              {}, 30000, {});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(py.out).trimmed().toStdString(), expected[kind]);
    form.close();
  }
  LayTableLoaded() = false;
}

// The group the user works in names the configuration dialog's page: the
// plan and the grid the plan page, the point and reporting groups the points
// page, the code group and the file page the files page, the total station
// page the instrument page.
TEST(FormRapPct, TheGroupInUseNamesTheConfigurationPage) {
  QTemporaryDir dir;
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return form.isActiveWindow(); }, 5000));
  auto* pages = form.findChild<QTabWidget*>("PageControlCooMode");
  const struct {
    const char* widget;
    int tab;  // the source page shown first, -1: as it is
    int page;
  } cases[] = {{"EditRealScara", -1, 0}, {"XStringGridCoo", -1, 0},   {"EditRealHtxt", -1, 1},
               {"CheckBoxElimPcteComune", -1, 1}, {"EditDFcod", -1, 9}, {"ButtonOpenFin", 0, 9},
               {"ComboBoxListaInstr", 1, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget);
    config::gui::CfgRequestedPage = -1;
    form.findChild<QWidget*>("EditRealDmin")->setFocus(Qt::OtherFocusReason);  // away first
    if (c.tab >= 0) pages->setCurrentIndex(c.tab);
    auto* w = form.findChild<QWidget*>(QLatin1String(c.widget));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled());
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(config::gui::CfgRequestedPage, c.page);
  }
  config::gui::CfgRequestedPage = -1;
  form.close();
}

TEST(FormRapPct, OpenDialogFiltersAndTheKindOfTheChosenFile) {
  QTemporaryDir dir;
  InstrumentDefFileName() = dir.filePath("Instrument.def");
  InstrRec r;
  r.Nume = QStringLiteral("Statie");
  r.Ext = QStringLiteral(".gts");
  r.FormatData = QStringLiteral("P,N,E,Z,C/");
  r.AcceptAlphaChar = true;
  InstrList() = {r};
  ASSERT_TRUE(SaveInstrumentDefFile());
  const QStringList filters = RapOpenFilters(QStringLiteral(".coo"));
  ASSERT_EQ(filters.size(), 6);
  EXPECT_TRUE(filters[1].endsWith("(*.coo)")) << filters[1].toStdString();
  EXPECT_TRUE(filters[2].endsWith("(*.csv)"));
  EXPECT_EQ(filters[5], "Statie (*.gts)");
  const struct {
    int idx;
    const char* file;
    int want;
  } kinds[] = {{1, "a.COO", 2}, {1, "a.csv", 3}, {1, "b.TXT", 4}, {1, "x.xml", 5}, {1, "x.dat", 1}, {3, "x.txt", 3}, {6, "j.gts", 6}};
  for (const auto& k : kinds) EXPECT_EQ(RapFilterIndexOfFile(k.idx, k.file, "coo"), k.want) << k.file;

  // The instrument's filter reads its raw file through the receive template;
  // the filter and the placement stay in "FormRapPct setting".
  WriteFile(dir.filePath("job.gts"), "12,4500.5,3200.25,98.1,GARD\r\n7,1,2,3,V");
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  s.IniFile = dir.filePath("Plovit.ini");
  {
    TFormRapPct form(s);
    EXPECT_EQ(form.LastFilterIndex(), 2);
    int offered = 0;
    form.PickCooFile = [&](int& idx) {
      offered = idx;
      idx = 6;
      return dir.filePath("job.gts");
    };
    form.findChild<QPushButton*>("ButtonOpenFin")->click();
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(form.LastFilterIndex(), 6);
    ASSERT_EQ(form.FilledRows(), 2);
    EXPECT_EQ(form.Grid()->Cells(1, 1), "12");
    EXPECT_EQ(form.Grid()->Cells(5, 2), "V");
    form.Grid()->SetColWidths(5, 140);
    form.close();
  }
  const QString sec = test::PyIniSection(s.IniFile, "FormRapPct setting");
  EXPECT_TRUE(sec.contains("LastFilterIndex=6")) << sec.toStdString();
  EXPECT_TRUE(sec.contains("GridPntRap5=140")) << sec.toStdString();
  TFormRapPct again(s);
  EXPECT_EQ(again.LastFilterIndex(), 6);
  EXPECT_EQ(again.Grid()->ColWidths(5), 140);
}

TEST(FormRapPct, FontListGridMenuAndFullPrecisionEdits) {
  QTemporaryDir dir;
  frame::TPlovCfgFile cfg(dir.path() + "/");
  cfg.SetReal("CfgPuncte", "Wtxt", 0.123456789012345 + 0.6);
  cfg.SetReal("CfgPuncte", "Dmin", 0.000000000012345);
  const QString font = FontLst().Count() > 1 ? FontLst().GetSelectedFontNameAndFontFile(1) : QString();
  if (!font.isEmpty()) cfg.SetText("CfgPuncte", "Font", font);
  ASSERT_TRUE(cfg.WriteCfgToFile(dir.filePath("Plovit.cfg")));
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n7 4510.000 3210.000 97.000 X\r\n");
  TRapPctSetup s;
  s.InFile = dir.filePath("a.coo");
  s.OutFile = dir.filePath("Plovit.$$$");
  s.CaleProg = dir.path() + "/";
  s.CfgFile = dir.filePath("Plovit.cfg");
  TFormRapPct form(s);
  EXPECT_EQ(form.findChild<TEditReal*>("EditRealWtxt")->ValueReal(), 0.723456789012345);
  EXPECT_EQ(form.findChild<TEditReal*>("EditRealDmin")->ValueReal(), 0.000000000012345);
  auto* fonts = form.findChild<QComboBox*>("ComboBoxFontPct");
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->count(), FontLst().Count());
  if (!font.isEmpty()) { EXPECT_EQ(fonts->currentData().toString(), font); }
  auto* draw = form.findChild<QCheckBox*>("CheckBoxDrawText");
  draw->setChecked(false);
  EXPECT_FALSE(fonts->isEnabled());
  draw->setChecked(true);
  EXPECT_TRUE(fonts->isEnabled());
  // The shared grid menu over the point grid: the file items hidden, the
  // tools following its items.
  form.show();
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 2; }, 5000));
  form.Grid()->OnEnter(form.Grid());
  ASSERT_EQ(form.GridMenu()->Grid(), form.Grid());
  for (auto i : {gridmenu::gmLoadFromFile, gridmenu::gmAddFromFile, gridmenu::gmSaveToFile})
    EXPECT_FALSE(form.GridMenu()->Item(i)->isVisible());
  EXPECT_TRUE(form.findChild<QToolButton*>("ToolButtonRenum")->isEnabled());
  EXPECT_TRUE(form.findChild<QToolButton*>("ToolButtonFind")->isEnabled());
  form.close();
}

// "Sterge tot" asks first, empties the grid with the cursor on row 1, and
// the grid tools follow the empty grid at once.
TEST(FormRapPct, DeleteAllAsksThenTheToolsFollowTheEmptyGrid) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n7 4510.000 3210.000 97.000 X\r\n");
  TRapPctSetup s;
  s.InFile = dir.filePath("a.coo");
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  form.ShowError = [](int, const QString&) {};
  form.show();
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 2; }, 5000));
  form.Grid()->OnEnter(form.Grid());
  auto* find = form.findChild<QToolButton*>("ToolButtonFind");
  ASSERT_TRUE(find->isEnabled());
  form.Grid()->SetCol(3);
  form.Grid()->SetRow(2);
  int asked = 0;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    if (auto* yes = m->findChild<QAbstractButton*>(ui::MsgButtonName(ui::mbYes))) {
      ++asked;
      yes->click();
    }
  });
  answer.start();
  form.findChild<QPushButton*>("ButtonDelAll")->click();
  answer.stop();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(form.FilledRows(), 0);
  EXPECT_EQ(form.Grid()->Row(), 1);
  EXPECT_EQ(form.Grid()->Col(), 1);
  EXPECT_FALSE(find->isEnabled()) << "the find tool of an empty grid";
  // On an empty grid it asks nothing.
  answer.start();
  form.findChild<QPushButton*>("ButtonDelAll")->click();
  answer.stop();
  EXPECT_EQ(asked, 1);
  form.close();
}

// While the grid's find window is open, "Inchideti" and Esc close that window
// only, and emptying the grid or drawing closes it first.
TEST(FormRapPct, TheFindWindowIsClosedFirst) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n7 4510.000 3210.000 97.000 X\r\n");
  TRapPctSetup s;
  s.InFile = dir.filePath("a.coo");
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  form.ShowError = [](int, const QString&) {};
  form.show();
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 2; }, 5000));
  form.Grid()->OnEnter(form.Grid());
  auto* find = form.findChild<QToolButton*>("ToolButtonFind");
  auto* close = form.findChild<QPushButton*>("ButtonClose");
  find->click();
  ASSERT_EQ(coordtables::FindGrid(), form.Grid());
  close->click();
  EXPECT_TRUE(form.isVisible()) << "the first press closes the find window only";
  EXPECT_FALSE(coordtables::CloseFindDialog()) << "the find window stayed open";
  find->click();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &esc);
  EXPECT_TRUE(form.isVisible()) << "Esc closes the find window only";
  EXPECT_FALSE(coordtables::CloseFindDialog()) << "Esc left the find window open";
  find->click();
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    if (auto* no = m->findChild<QAbstractButton*>(ui::MsgButtonName(ui::mbNo))) no->click();
  });
  answer.start();
  form.findChild<QPushButton*>("ButtonDelAll")->click();
  answer.stop();
  EXPECT_FALSE(coordtables::CloseFindDialog()) << "emptying the grid left the find window open";
  find->click();
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(true);
  form.findChild<QLineEdit*>("EditDFcod")->setText(dir.filePath("none.cod"));
  EXPECT_FALSE(form.Draw());
  EXPECT_FALSE(coordtables::CloseFindDialog()) << "drawing left the find window open";
  close->click();
  EXPECT_FALSE(form.isVisible());
}

// The name offered for a new point is one above the largest whole-number
// name seen: after a file is read, and as names are typed; a smaller number
// or a name that is no whole number leaves it as it was.
TEST(FormRapPct, TheNextNameOfferedFollowsTheLargestNumberSeen) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n"
                                   "107 4510.000 3210.000 97.000 X\r\n"
                                   "A900 4520.000 3220.000 96.000 X\r\n"
                                   "3 4530.000 3230.000 95.000 X\r\n");
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  form.ShowError = [](int, const QString&) {};
  EXPECT_EQ(NextNameOffered(form), "1");
  form.show();
  ASSERT_TRUE(form.LoadFile(dir.filePath("a.coo")));
  EXPECT_EQ(NextNameOffered(form), "108");
  auto type = [&](int row, const QString& name) {
    TXStringGrid* g = form.Grid();
    auto* e = dynamic_cast<TEditCellEditor*>(g->Columns(1)->Editor());
    ASSERT_NE(e, nullptr);
    g->MarkSelection(1, row, 1, row);
    g->setFocus();
    QApplication::processEvents();
    g->SetEditorMode(true);
    QLineEdit* line = e->Inplace();
    ASSERT_NE(line, nullptr);
    line->setText(name);
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent enter(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(line, &enter);
    }
    QApplication::processEvents();
  };
  type(5, QStringLiteral("50"));
  EXPECT_EQ(NextNameOffered(form), "108") << "a smaller number";
  type(6, QStringLiteral("B7"));
  EXPECT_EQ(NextNameOffered(form), "108") << "no whole number";
  type(7, QStringLiteral("200"));
  EXPECT_EQ(NextNameOffered(form), "201");
  form.close();
}

// Over a code cell, while the codes are interpreted, the hint at the cursor
// is the interpreted code; elsewhere, or with interpretation off, none.
TEST(FormRapPct, ACodeCellShowsItsInterpretedCodeAsAHint) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 ST-gard\r\n7 4510.000 3210.000 97.000 X\r\n");
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  form.ShowError = [](int, const QString&) {};
  form.show();
  ASSERT_TRUE(form.LoadFile(dir.filePath("a.coo")));
  CodeTable() = TCodeTable();
  CodeTable().Entries.push_back({"ST", "statie", 1, ckNone, {}, 0});
  CodeTable().Entries.push_back({"gard", "gard viu", 1, ckNone, {}, 0});
  auto* interp = form.findChild<QCheckBox*>("CheckBoxInterpCod");
  TXStringGrid* g = form.Grid();
  auto hover = [&](int col, int row) {
    const QPoint at = g->CellRect(col, row).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &move);
  };
  // A cell without a hint takes away the hint of the code cell before it.
  auto noHint = [&](int col, int row) {
    const bool on = interp->isChecked();
    interp->setChecked(true);
    hover(5, 1);
    EXPECT_TRUE(QToolTip::isVisible());
    interp->setChecked(on);
    hover(col, row);
    return test::WaitUntil([] { return !QToolTip::isVisible(); }, 5000);
  };
  interp->setChecked(true);
  hover(5, 1);
  EXPECT_EQ(QToolTip::text(), "statie-gard viu");
  hover(5, 2);
  EXPECT_EQ(QToolTip::text(), "X");
  EXPECT_TRUE(noHint(2, 1)) << "a coordinate cell";
  EXPECT_TRUE(noHint(5, 0)) << "the title row";
  interp->setChecked(false);
  EXPECT_TRUE(noHint(5, 1)) << "codes not interpreted";
  CodeTable() = TCodeTable();
  form.close();
}

class FormRapPctPty : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("socat");
    PLOVIT_REQUIRE_TOOL("python3");
    pair = std::make_unique<test::PtyPair>(dir.path());
    ASSERT_TRUE(pair->Ready()) << pair->Log().toStdString();
    InstrumentDefFileName() = dir.filePath("Instrument.def");
    InstrRec r;
    r.Nume = QStringLiteral("Statie");
    r.FormatData = QStringLiteral("P,N,E,Z,C/");
    r.AcceptAlphaChar = true;
    InstrList() = {r};
    ASSERT_TRUE(SaveInstrumentDefFile());
    ini = dir.filePath("Plovit.ini");
  }
  QTemporaryDir dir;
  std::unique_ptr<test::PtyPair> pair;
  QString ini;
};

TEST_F(FormRapPctPty, ReceptionFillsTheGridAndStopClosesThePort) {
  TRapPctSetup s;
  s.IniFile = ini;
  TFormRapPct form(s);
  form.EditCom = [&](survey::TComSettings& c) {
    c.PortName = pair->Near();
    return true;
  };
  form.findChild<QPushButton*>("ButtonSetCom")->click();
  QStringList errors;
  form.ShowError = [&](int, const QString& t) { errors << t; };
  form.show();
  ASSERT_EQ(form.findChild<QTabWidget*>("PageControlCooMode")->currentIndex(), 1) << "no input file: the station page";
  form.findChild<QPushButton*>("ButtonAddCoo")->click();
  ASSERT_TRUE(form.Receiving()) << errors.join('\n').toStdString();
  EXPECT_FALSE(form.findChild<QPushButton*>("ButtonDraw")->isEnabled());
  const QString job = dir.filePath("job.txt");
  WriteFile(job, "12,4500.5,3200.25,98.1,GARD\r\n13,4510,3210,97,X\r\n14,4520,3220,96,X 2\r\n");
  test::InstrSim sim(*pair, {"play", job, "--split", "5"});
  ASSERT_TRUE(sim.WaitFor("done"));
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 3; })) << form.FilledRows();
  EXPECT_EQ(form.Grid()->Cells(1, 1), "12");
  EXPECT_EQ(form.Grid()->Cells(2, 1), "4500.500");
  // A code is kept as a drawn name may hold it; the next name offered follows.
  EXPECT_EQ(form.Grid()->Cells(5, 3), "X-2");
  EXPECT_EQ(NextNameOffered(form), "15");
  form.findChild<QPushButton*>("ButtonStopRecept")->click();
  EXPECT_FALSE(form.Receiving());
  EXPECT_TRUE(form.findChild<QPushButton*>("ButtonDraw")->isEnabled());
  // The port is free again.
  TSerialLink again;
  EXPECT_TRUE(again.Open(pair->Near(), 6, 3, 0, 0, 0)) << again.ErrorText().toStdString();
}

TEST_F(FormRapPctPty, AMissingPortIsNamedAndTheControlsComeBack) {
  TRapPctSetup s;
  s.IniFile = ini;
  TFormRapPct form(s);
  const QString missing = dir.filePath("ttyNone");
  form.EditCom = [&](survey::TComSettings& c) {
    c.PortName = missing;
    return true;
  };
  form.findChild<QPushButton*>("ButtonSetCom")->click();
  QStringList errors;
  form.ShowError = [&](int, const QString& t) { errors << t; };
  form.StartReceiving();
  EXPECT_FALSE(form.Receiving());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(missing));
  EXPECT_TRUE(form.findChild<QPushButton*>("ButtonDraw")->isEnabled());
  EXPECT_TRUE(form.findChild<QPushButton*>("ButtonAddCoo")->isEnabled());
}

// The dialog's controls in each of its states: idle, receiving from the
// instrument (all but the stop button off, the grid's tools too: a renumber
// or a column swap would rewrite rows the instrument is filling), stopped,
// a job drawing the points (only its abort button on) and done.
TEST_F(FormRapPctPty, TheControlsFollowTheReceptionAndTheJob) {
  TRapPctSetup s;
  s.IniFile = ini;
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  form.EditCom = [&](survey::TComSettings& c) {
    c.PortName = pair->Near();
    return true;
  };
  form.findChild<QPushButton*>("ButtonSetCom")->click();
  QStringList errors;
  form.ShowError = [&](int, const QString& t) { errors << t; };
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
  form.show();
  form.Grid()->SetCells(1, 1, QStringLiteral("1"));
  form.Grid()->SetCells(2, 1, QStringLiteral("4500"));
  form.Grid()->SetCells(3, 1, QStringLiteral("3200"));
  const char* names[] = {"ButtonDraw",    "ButtonOpt",       "PageControlCooMode", "ButtonAddCoo",
                         "ButtonDelAll",  "XStringGridCoo",  "ButtonStopRecept",   "ToolButtonFind",
                         "ToolButtonRenum", "ToolButtonSwap"};
  struct State {
    const char* name;
    std::function<void()> set;
    std::vector<bool> on;
  } states[] = {
      {"idle", [] {}, {true, true, true, true, true, true, false, true, true, true}},
      {"receiving", [&] {
         form.findChild<QPushButton*>("ButtonAddCoo")->click();
         ASSERT_TRUE(form.Receiving()) << errors.join('\n').toStdString();
       },
       {false, false, false, false, false, false, true, false, false, false}},
      {"reception stopped", [&] { form.findChild<QPushButton*>("ButtonStopRecept")->click(); },
       {true, true, true, true, true, true, false, true, true, true}},
      {"drawing", [&] { ASSERT_TRUE(form.Draw()); },
       {true, false, false, false, false, false, false, false, false, false}},
      {"drawn", [&] { ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000)); },
       {true, true, true, true, true, true, false, true, true, true}},
  };
  for (State& st : states) {
    SCOPED_TRACE(st.name);
    st.set();
    std::vector<bool> now;
    for (const char* n : names) {
      auto* w = form.findChild<QWidget*>(QLatin1String(n));
      EXPECT_TRUE(w) << n;
      now.push_back(w && w->isEnabled());
    }
    EXPECT_EQ(now, st.on);
  }
  form.close();
}
