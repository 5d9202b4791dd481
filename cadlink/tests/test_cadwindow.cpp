#include "CadHostProcess.h"
#include "CadWindow.h"
#include "CadPlacement.h"
#include "ScreenProvider.h"
#include "ShellOpen.h"

#include <PlovitTest.h>
#include <QElapsedTimer>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace plovit;
using plovit::test::CadHostProcess;

namespace {

// A private bus and registry for each test, and the CAD state reset.
class CadWindowTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
    qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
    CadWndParam = CadMainWnd = 0;
    CadKind = kCadKindUnknown;
    CadVersion = 0;
  }
  void TearDown() override {
    qunsetenv("PLOVIT_BUS_DIR");
    qunsetenv("PLOVIT_REGISTRY_FILE");
  }
  void WriteRegistry(const QByteArray& text) {
    QFile f(dir.filePath("registry.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  static std::unique_ptr<BusWindow> Window(const QString& cls, const QString& title) {
    auto w = BusWindow::Register(cls, title);
    EXPECT_NE(w, nullptr);
    return w;
  }
};

TEST_F(CadWindowTest, KindAndVersionFromTitle) {
  struct Case {
    const char* title;
    qint32 versionBefore;
    quint8 kind;
    qint32 versionAfter;
  } cases[] = {
      {"AutoCAD 2024 - [Drawing1.dwg]", 0, 0, 0},  // not "Autodesk ...": version untouched
      {"Autodesk AutoCAD 2024 - [Drawing1.dwg]", 0, 0, 240300},
      {"Autodesk AutoCAD 2024 - [Drawing1.dwg]", 210000, 0, 210000},
      {"autodesk autocad 2017 - [a.dwg]", 0, 0, 210000},
      {"Autodesk AutoCAD 2016 - [a.dwg]", 0, 0, 0},
      {"BricsCAD V24 - [a.dwg]", 0, 1, 0},
      {"zwcad 2023 - [b.dwg]", 0, 2, 0},
      {"GSTARCAD 2022", 0, 3, 0},
      {"Proiect - Civil 3D 2024", 0, 0, 0},
      {"model Revit x", 0, 0, 0},
      {"Desen BricsCAD V24", 0, kCadKindUnknown, 0},  // the word must begin the title
      {"", 0, kCadKindUnknown, 0},
  };
  for (const Case& c : cases) {
    CadVersion = c.versionBefore;
    EXPECT_EQ(CadKindFromTitle(QString::fromUtf8(c.title)), c.kind) << c.title;
    EXPECT_EQ(CadVersion, c.versionAfter) << c.title;
  }
  EXPECT_EQ(GetCadKindFromTitle(0), kCadKindUnknown);
  EXPECT_EQ(GetCadKindFromTitle(123456), kCadKindUnknown);  // no such window

  struct Frame {
    const char* title;
    bool wide;
  } frames[] = {{"AutoCAD 2019 - [a.dwg]", true},   {"AutoCAD 2021 - [a.dwg]", true},
                {"AutoCAD 2024 - [a.dwg]", false},  {"BricsCAD V24 - [a.dwg]", true},
                {"GstarCAD 2020 - [a.dwg]", true},  {"Desen 2019 - [a.dwg]", false}};
  for (const Frame& f : frames) EXPECT_EQ(CadTitleHasWideFrame(QString::fromUtf8(f.title)), f.wide) << f.title;
}

TEST_F(CadWindowTest, KindFromRegistryWhenTheTitleSaysNothing) {
  // Both the first and the second kind's keys: the first wins, and its
  // release comes from the first release key present (a deeper key counts).
  WriteRegistry(
      "[HKEY_CURRENT_USER\\Software\\Bricsys\\BricsCAD]\n"
      "[HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\R22.0]\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Autodesk\\AutoCAD\\R24.0\\ACAD-7101:409]\n"
      "CurVer=x\n");
  auto w = Window("Other", "Desen fara nume");
  EXPECT_EQ(GetCadKindFromRegistry(w->Handle()), 0);
  EXPECT_EQ(CadVersion, 240300);

  // The title decides before the registry.
  auto b = Window("Other", "BricsCAD V24 - [a.dwg]");
  EXPECT_EQ(GetCadKindFromRegistry(b->Handle()), 1);

  CadVersion = 0;
  WriteRegistry("[HKEY_CURRENT_USER\\Software\\ZWSOFT\\ZWCAD\\2024]\n[HKEY_LOCAL_MACHINE\\Software\\Bricsys\\BricsCAD]\n");
  EXPECT_EQ(GetCadKindFromRegistry(w->Handle()), 2);
  EXPECT_EQ(CadVersion, 0);
  // A key whose name only begins like a known one is another key.
  WriteRegistry("[HKEY_CURRENT_USER\\Software\\Gstarsoft\\GstarCADX]\n");
  EXPECT_EQ(GetCadKindFromRegistry(w->Handle()), kCadKindUnknown);
  QFile::remove(dir.filePath("registry.ini"));
  EXPECT_EQ(GetCadKindFromRegistry(w->Handle()), kCadKindUnknown);
}

TEST_F(CadWindowTest, VersionSelectionPaperAndDriverNames) {
  struct Folder {
    const char* name;
    qint32 version;
  } folders[] = {{"BricsCAD V19 x64", 190000}, {"bricscad v25", 250000}, {"BricsCAD", 0},
                 {"V16", 160000},              {"V23 V24", 240000},      {"V41", 0}};
  for (const Folder& f : folders) EXPECT_EQ(CadVersionFromFolderName(QString::fromUtf8(f.name)), f.version) << f.name;

  struct Select {
    quint8 kind;
    qint32 version;
    const char* cmd;
  } selects[] = {{0, 0, "._SELECT"},        {0, 205000, "._PSELECT"}, {0, 209999, "._PSELECT"},
                 {0, 220000, "._SELECT"},   {0, 239999, "._SELECT"},  {0, 250000, "._PSELECT"},
                 {1, 205000, "._SELECT"},   {2, 0, "._PSELECT"},      {kCadKindUnknown, 0, "._PSELECT"}};
  for (const Select& s : selects) {
    CadKind = s.kind;
    CadVersion = s.version;
    EXPECT_EQ(CadSelectCommand(), QString::fromLatin1(s.cmd)) << int(s.kind) << " " << s.version;
  }

  CadKind = 1;
  CadVersion = 229999;
  EXPECT_TRUE(IsCadKind1BeforeRelease23());
  CadVersion = 230000;
  EXPECT_FALSE(IsCadKind1BeforeRelease23());

  CadVersion = 170200;
  EXPECT_EQ(GetPaperNameA4(0), "ISO expand A4 (210.00 x 297.00 MM)");
  EXPECT_EQ(GetPaperNameA3(0), "ISO expand A3 (297.00 x 420.00 MM)");
  EXPECT_EQ(GetPaperNameA4(1), "ISO full bleed A4 (210.00 x 297.00 MM)");
  EXPECT_EQ(GetPaperNameA4(4), "A4");
  CadVersion = 170201;
  EXPECT_EQ(GetPaperNameA4(0), "ISO full bleed A4 (210.00 x 297.00 MM)");
  CadVersion = 0;
  EXPECT_EQ(GetPaperNameA3(0), "ISO full bleed A3 (297.00 x 420.00 MM)");
  EXPECT_EQ(GetPaperNameA3(4), "A3");

  EXPECT_EQ(PdfDriverDescription("dwg to pdf.pc3"), "Driver AutoCAD");  // the first matching row
  EXPECT_EQ(PdfDriverDescription("DWG to PDF.pc5"), "Driver ZwCAD");
  EXPECT_EQ(PdfDriverDescription("nothing.pc3"), "");
  // The table itself, by CAD kind, the system's driver last.
  EXPECT_STREQ(PdfPlotDrivers[1].config, "Print As PDF.pc3");
  EXPECT_STREQ(PdfPlotDrivers[3].config, "DWG To PDF.pc3");
  EXPECT_STREQ(PdfPlotDrivers[4].description, "Driver Windows");
}

TEST_F(CadWindowTest, CommandLineHandle) {
  const struct {
    const char* text;
    quint64 handle;
  } cases[] = {{"0", 0}, {"", 0}, {"18446744073709551615", std::numeric_limits<quint64>::max()},
               {"12a", 0}, {"+5", 0}, {"-5", 0}, {" 7", 0}, {"18446744073709551616", 0}, {"4242", 4242}};
  for (const auto& c : cases) {
    CadWndParam = 99;
    SetCadWndFromParam(QString::fromLatin1(c.text));
    EXPECT_EQ(CadWndParam, c.handle) << c.text;
  }
}

// The CAD main window is found on the bus by title and program; the window
// found by title goes before the one of the command line while it lives.
TEST_F(CadWindowTest, FindsTheCadWindowOnTheBus) {
  auto hidden = Window(kCadHostWindowClass, "BricsCAD V24 - [ascuns.dwg]");
  hidden->SetVisible(false);
  auto notCad = Window("Other", "AutoCAD 2024 - [plan.dwg]");  // this program is no CAD
  auto cad = Window(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
  auto param = Window(kCadHostWindowClass, "fara titlu");

  EXPECT_EQ(FindCadMainWindow(0), cad->Handle());
  EXPECT_EQ(FindCadMainWindow(cad->Handle()), 0u);
  EXPECT_EQ(FindCadWindowOfFile(0, "/lucru/plan.dwg"), cad->Handle());
  EXPECT_EQ(FindCadWindowOfFile(0, "/lucru/plan.dxf"), cad->Handle());  // by the name without extension
  EXPECT_EQ(FindCadWindowOfFile(0, "/lucru/altul.dwg"), 0u);
  EXPECT_EQ(FindCadWindowOfFile(0, "/lucru/ascuns.dwg"), 0u);

  // The program file of the table, with or without ".exe", also identifies a window.
  const QString self = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
  EXPECT_EQ(FindTopWindowByTitleAndExe(0, {"2024 - [PLAN"}, {self + ".exe"}), notCad->Handle());
  EXPECT_EQ(FindTopWindowByTitleAndExe(0, {"2024 - [PLAN"}, {self}), notCad->Handle());
  EXPECT_EQ(FindTopWindowByTitleAndExe(0, {"2024 - [PLAN"}, {"acad.exe"}), 0u);
  EXPECT_EQ(FindTopWindowByTitleAndExe(0, {"a", "b"}, {"x"}), 0u);  // lists of different lengths

  SetCadWndFromParam(QString::number(param->Handle()));
  EXPECT_TRUE(CadWindowIsAvailable(0));  // the command line's CAD is there
  EXPECT_EQ(CadMainWnd, 0u);
  EXPECT_EQ(GetCadWnd(), param->Handle());
  EXPECT_EQ(CadKind, kCadKindUnknown);  // settled only for a CAD found by title

  param.reset();
  EXPECT_EQ(GetCadWnd(), 0u);
  EXPECT_TRUE(CadWindowIsAvailable(0));
  EXPECT_EQ(CadMainWnd, cad->Handle());
  EXPECT_EQ(GetCadWnd(), cad->Handle());
  EXPECT_EQ(CadKind, 1);
  EXPECT_EQ(CadVersion, 0);  // this program's folder names no release

  cad.reset();
  EXPECT_FALSE(CadWindowIsAvailable(0));
  EXPECT_EQ(GetCadWnd(), 0u);
}

// A drawing is opened through the desktop and its CAD window awaited, with a
// limit on the wait.
TEST_F(CadWindowTest, StartCadWithFileFindsTheDrawingsWindow) {
  auto* opener = new RecordingShellOpener(true);
  auto previous = SetShellOpener(std::unique_ptr<ShellOpener>(opener));
  const QString drawing = dir.filePath("plan 7.dwg");
  QFile f(drawing);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  WindowHandle found = 99;
  EXPECT_FALSE(StartCadWithFile(0, dir.filePath("missing.dwg"), found, 100));
  EXPECT_EQ(found, 0u);
  EXPECT_TRUE(opener->opened.isEmpty());

  auto cad = Window(kCadHostWindowClass, "GstarCAD 2024 - [plan 7.dwg]");
  EXPECT_TRUE(StartCadWithFile(0, drawing, found, 100));
  EXPECT_EQ(found, cad->Handle());
  ASSERT_EQ(opener->opened.size(), 1);
  EXPECT_EQ(opener->opened[0].toLocalFile(), drawing);

  cad.reset();
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(StartCadWithFile(0, drawing, found, 300));  // opened, but no window came
  EXPECT_EQ(found, 0u);
  EXPECT_GE(t.elapsed(), 300);
  SetShellOpener(std::move(previous));
}

TEST_F(CadWindowTest, TilingBesideAndBelowTheCad) {
  const QRect wa(0, 0, 1920, 1040);
  // No frames: the work area shared in proportion, 1200 : 600.
  CadTiling t = TileFormBesideCad(wa, QRect(10, 10, 1200, 800), false, 0, QRect(0, 0, 600, 500), false, 0, 0);
  EXPECT_EQ(t.cad, QRect(0, 0, 1280, 1040));
  EXPECT_EQ(t.form, QRect(1280, 0, 640, 1040));
  // A minimum width puts the form at the right edge and ends the CAD at its left.
  t = TileFormBesideCad(wa, QRect(10, 10, 1200, 800), false, 0, QRect(0, 0, 600, 500), false, 0, 700);
  EXPECT_EQ(t.form, QRect(1220, 0, 700, 1040));
  EXPECT_EQ(t.cad, QRect(0, 0, 1220, 1040));
  // Frames: the CAD's 7 pixels, the form's 8 (worked out by hand).
  t = TileFormBesideCad(wa, QRect(0, 0, 1214, 800), true, 7, QRect(0, 0, 600, 500), true, 8, 0);
  EXPECT_EQ(t.cad, QRect(-6, 0, 1293, 1043));
  EXPECT_EQ(t.form, QRect(1273, 0, 655, 1046));

  t = TileFormBelowCad(wa, QRect(0, 0, 1200, 800), false, 0, QRect(0, 0, 600, 500), false, 0);
  EXPECT_EQ(t.cad, QRect(0, 0, 1200, 520));
  EXPECT_EQ(t.form, QRect(0, 520, 1200, 520));
  t = TileFormBelowCad(wa, QRect(0, 0, 500, 800), true, 8, QRect(0, 0, 600, 500), true, 4);
  EXPECT_EQ(t.cad, QRect(-7, 0, 614, 528));
  EXPECT_EQ(t.form, QRect(-3, 520, 606, 522));
}

// Two monitors side by side, each with a task bar of 40 pixels.
std::vector<MonitorInfo> TwoMonitors() {
  return {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96, true},
          {QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1040), 96, false}};
}

// A shown dialog whose frame rectangle is r; its own frame is o pixels wide.
void ShowFormAt(QWidget& form, const QRect& r, int* o = nullptr) {
  form.setGeometry(r);
  form.show();
  const QRect outer = form.frameGeometry(), inner = form.geometry();
  form.setGeometry(r.marginsRemoved(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                             outer.right() - inner.right(), outer.bottom() - inner.bottom())));
  if (o) *o = (outer.width() - inner.width()) / 2;
}

// The CAD (another process) and a dialog arranged side by side and one above
// the other, each released back to where they were: the rectangles are the
// work area shared as the editors' buttons promise, worked out by hand (o is
// the dialog's own frame when it is asked to count).
TEST_F(CadWindowTest, DialogArrangedWithTheCadAndReleased) {
  ScopedScreenProvider screens(TwoMonitors());
  const QRect cadStart(10, 10, 1200, 800), formStart(100, 100, 600, 500);
  struct Case {
    const char* name;
    const char* title;  // BricsCAD: a CAD with a wide frame
    bool beside;
    int minWidth;
    bool formFrame;
    QRect cad;
    std::function<QRect(int o)> form;
  };
  const Case cases[] = {
      {"beside", "AutoCAD 2024 - [a.dwg]", true, 0, false, QRect(0, 0, 1280, 1040),
       [](int) { return QRect(1280, 0, 640, 1040); }},
      {"beside, dialog at its minimum width", "AutoCAD 2024 - [a.dwg]", true, 700, false, QRect(0, 0, 1220, 1040),
       [](int) { return QRect(1220, 0, 700, 1040); }},
      {"below", "AutoCAD 2024 - [a.dwg]", false, 0, false, QRect(0, 0, 1200, 520),
       [](int) { return QRect(0, 520, 1200, 520); }},
      {"beside, wide frame", "BricsCAD V24 - [a.dwg]", true, 0, false, QRect(1, 0, 1279, 1036),
       [](int) { return QRect(1280, 0, 640, 1040); }},
      {"below, wide frame", "BricsCAD V24 - [a.dwg]", false, 0, false, QRect(1, 0, 1198, 520),
       [](int) { return QRect(0, 520, 1200, 520); }},
      {"beside, the dialog's own frame", "AutoCAD 2024 - [a.dwg]", true, 0, true, QRect(0, 0, 1280, 1040),
       [](int o) { return QRect(1280 - o + 1, 0, 640 + 2 * o - 1, 1040 + o - 2); }},
      {"below, the dialog's own frame", "AutoCAD 2024 - [a.dwg]", false, 0, true, QRect(0, 0, 1200, 520),
       [](int o) { return QRect(1 - o, 520, 1200 + 2 * o - 2, o + 520 - 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CadHostProcess cad(dir, QString::fromLatin1(c.title));
    ASSERT_NE(cad.Handle(), 0u);
    ASSERT_TRUE(RequestPlaceWindow(cad.Handle(), cadStart));
    QWidget form;
    int o = 0;
    ShowFormAt(form, formStart, &o);
    ASSERT_EQ(form.frameGeometry(), formStart);
    QRect savedCad, savedForm;
    auto place = [&](bool arrange) {
      return c.beside ? PlaceFormBesideCad(cad.Handle(), &form, arrange, c.formFrame, c.minWidth,
                                           form.frameGeometry(), savedCad, savedForm)
                      : PlaceFormBelowCad(cad.Handle(), &form, arrange, c.formFrame, form.frameGeometry(), savedCad,
                                          savedForm);
    };
    ASSERT_TRUE(place(true));
    EXPECT_EQ(cad.Rect(), c.cad);
    EXPECT_EQ(form.frameGeometry(), c.form(c.formFrame ? o : 0));
    EXPECT_EQ(savedCad, cadStart);
    EXPECT_EQ(savedForm, formStart);
    // Pressed again: the dialog's first rectangle is kept, the CAD's taken anew.
    ASSERT_TRUE(place(true));
    EXPECT_EQ(savedForm, formStart);
    EXPECT_EQ(savedCad, c.cad);
    savedCad = cadStart;
    EXPECT_TRUE(place(false));
    EXPECT_EQ(cad.Rect(), cadStart);
    EXPECT_EQ(form.frameGeometry(), formStart);
    EXPECT_TRUE(savedForm.isEmpty());
    EXPECT_TRUE(cad.Transcript().contains(QStringLiteral("window placed at 10,10 size 1200x800")));
    EXPECT_TRUE(cad.Transcript().contains(QStringLiteral("window brought to the front")));
  }
}

// A maximized CAD comes back shown normal at its tile, and at its own
// rectangle when the dialog lets it go; a minimized CAD brought to the top is
// restored before it is brought to the front, one shown normal is left so.
TEST_F(CadWindowTest, MaximizedCadTiledAndMinimizedCadBroughtToTop) {
  ScopedScreenProvider screens(TwoMonitors());
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  const QRect cadStart(10, 10, 1200, 800), formStart(100, 100, 600, 500);
  ASSERT_TRUE(RequestPlaceWindow(cad.Handle(), cadStart));
  ASSERT_TRUE(RequestShowWindow(cad.Handle(), WindowShowState::Maximized));
  QWidget form;
  ShowFormAt(form, formStart);
  QRect savedCad, savedForm;
  ASSERT_TRUE(PlaceFormBelowCad(cad.Handle(), &form, true, false, form.frameGeometry(), savedCad, savedForm));
  EXPECT_EQ(BusWindowInfo(cad.Handle())->state, WindowShowState::Normal);
  EXPECT_EQ(cad.Rect(), QRect(0, 0, 1200, 520));
  ASSERT_TRUE(RequestShowWindow(cad.Handle(), WindowShowState::Maximized));
  EXPECT_TRUE(PlaceFormBelowCad(cad.Handle(), &form, false, false, form.frameGeometry(), savedCad, savedForm));
  EXPECT_EQ(BusWindowInfo(cad.Handle())->state, WindowShowState::Normal);
  EXPECT_EQ(cad.Rect(), cadStart);

  CadMainWnd = cad.Handle();
  ASSERT_TRUE(RequestShowWindow(cad.Handle(), WindowShowState::Minimized));
  const int shownBefore = cad.Transcript().count(QStringLiteral("window shown normal"));
  EXPECT_TRUE(WinCadBringToTop());
  EXPECT_EQ(BusWindowInfo(cad.Handle())->state, WindowShowState::Normal);
  const QString t = cad.Transcript();
  EXPECT_EQ(t.count(QStringLiteral("window shown normal")), shownBefore + 1);
  EXPECT_LT(t.lastIndexOf(QStringLiteral("window shown normal")), t.lastIndexOf(QStringLiteral("window brought to the front")));
  EXPECT_TRUE(WinCadBringToTop());
  EXPECT_EQ(cad.Transcript().count(QStringLiteral("window shown normal")), shownBefore + 1) << "not minimized";
  CadMainWnd = 0;
}

// A CAD on the other monitor: refused, nothing moves; a CAD that is gone: refused.
TEST_F(CadWindowTest, CadOnAnotherMonitorIsNotArranged) {
  ScopedScreenProvider screens(TwoMonitors());
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  const QRect cadStart(2000, 100, 1200, 800), formStart(100, 100, 600, 500);
  ASSERT_TRUE(RequestPlaceWindow(cad.Handle(), cadStart));
  QWidget form;
  ShowFormAt(form, formStart);
  QRect savedCad, savedForm;
  EXPECT_FALSE(PlaceFormBesideCad(cad.Handle(), &form, true, false, 0, formStart, savedCad, savedForm));
  EXPECT_FALSE(PlaceFormBelowCad(cad.Handle(), &form, true, false, formStart, savedCad, savedForm));
  EXPECT_EQ(cad.Rect(), cadStart);
  EXPECT_EQ(form.frameGeometry(), formStart);
  EXPECT_FALSE(cad.Transcript().contains(QStringLiteral("brought to the front")));

  QRect noCad, noForm;
  EXPECT_FALSE(PlaceFormBelowCad(0x7FFFFFF0u, &form, true, false, formStart, noCad, noForm));
  EXPECT_EQ(form.frameGeometry(), formStart);
}

// An activated dialog puts the CAD of the command line right behind the main
// form, which another window may cover; the CAD is neither moved nor activated.
TEST_F(CadWindowTest, CadGoesRightBehindTheMainForm) {
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  ASSERT_TRUE(RequestPlaceWindow(cad.Handle(), QRect(10, 10, 1200, 800)));
  auto mainWindow = Window("TFormMain", "Plovit");
  auto other = Window("TOther", "other");
  QWidget mainForm, dialog;
  mainForm.show();
  dialog.show();
  auto order = [] {
    std::vector<WindowHandle> hs;
    for (const auto& w : BusWindowsInZOrder()) hs.push_back(w.handle);
    return hs;
  };
  EXPECT_FALSE(PlaceCadBehindMainForm(mainWindow->Handle(), &mainForm));  // no CAD on the command line
  CadWndParam = cad.Handle();
  EXPECT_FALSE(PlaceCadBehindMainForm(0, &mainForm));
  EXPECT_TRUE(PlaceCadBehindMainForm(mainWindow->Handle(), &mainForm));
  EXPECT_EQ(order(), (std::vector<WindowHandle>{other->Handle(), mainWindow->Handle(), cad.Handle()}));
  mainWindow->RaiseInOrder();
  EXPECT_TRUE(PlaceCadBehindMainForm(mainWindow->Handle(), &mainForm));
  EXPECT_EQ(order(), (std::vector<WindowHandle>{mainWindow->Handle(), cad.Handle(), other->Handle()}));
  EXPECT_EQ(cad.Rect(), QRect(10, 10, 1200, 800));
  EXPECT_FALSE(cad.Transcript().contains(QStringLiteral("brought to the front")));
  EXPECT_TRUE(cad.Transcript().contains(QStringLiteral("window put behind %1").arg(mainWindow->Handle())));
}

}  // namespace
