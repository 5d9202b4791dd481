// The UAT editor's window offscreen: the 13 columns, a "/UA" start opening
// its file with the caption, an edit marking the work and Ctrl+S saving it,
// a refused file leaving the open one in place, closing asking 3012 before
// 301, and three dropped UAT files: the first opened here, the other two
// started as "/UA" editors one after the other.
#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QAction>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "CoordixLib.h"
#include "FormCheckTabSC.h"
#include "FormLimUAT.h"
#include "CoordixLib.h"
#include "FontLst.h"
#include "FrmFindDBT.h"
#include "SavedParcGrid.h"
#include "FormReplaceStr.h"
#include "FrmFindReplace.h"
#include "FiltruAutAct.h"
#include "FrmRozIRI.h"
#include "HintWindows.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "CellEditor.h"
#include "FormPlace.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "PrivateDir.h"
#include "OptWorkVUD.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"
#include "RegistersFixture.h"
#include "RozIRIRegister.h"
#include "SectorFilesFixture.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TRecSink : TMsgSink {
  QStringList Shown, Asked;
  QList<int> Answers;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answers.isEmpty() ? mrNo : Answers.takeFirst();
  }
};

class FormRozIRITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QString MakeWork(const QString& name, int sectors) {
    TMemRowStore s(kUATSectorColCount, sectors + 1);
    for (int r = 1; r <= sectors; ++r) {
      s.SetCell(kUATColSectNr, r, QString::number(r));
      s.SetCell(kUATColFile, r, QString("S%1.SCxml").arg(r));
      s.SetOutline(r, wftest::Square(500000 + r * 100, 600000, 100, "P", r * 4));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "B";
    u.Info().PersAut.NrAut = "12";
    TFileHandle h;
    const QString f = Tmp.filePath(name);
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form(const QString& file) {
    TUATStart s;
    s.code = "/UA";
    s.file = file;
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers m) {
    QKeyEvent press(QEvent::ShortcutOverride, key, m);
    QApplication::sendEvent(w, &press);
    QKeyEvent p2(QEvent::KeyPress, key, m);
    QApplication::sendEvent(w, &p2);
  }
  QTemporaryDir Tmp;
  TRecSink Sink;
  wftest::TGlobalsGuard Globals;
  TUATEditorFiles Files;
};

TEST_F(FormRozIRITest, OpensEditsAndSaves) {
  const QString file = MakeWork("Sat.UATxml", 10);
  auto f = Form(file);
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->ColCount(), 13);
  EXPECT_EQ(g->Cells(4, 0).replace('\n', ' '), "Fişier sector cadastral");
  EXPECT_EQ(g->RowCount(), 11);
  EXPECT_EQ(f->windowTitle(), "Plovit - Cadastru UAT [Sat.UATxml] - [Autorizat: Pop Ion, B 12]");
  EXPECT_EQ(f->Editor().FileNameUAT(), QFileInfo(file).absoluteFilePath());

  g->SetCells(kUATColObs, 3, "de verificat");
  f->Editor().MarkModified();
  EXPECT_TRUE(f->windowTitle().endsWith('*'));
  f->SaveClick();
  EXPECT_FALSE(f->windowTitle().endsWith('*'));
  TWorkDocument backDoc(TWorkKind::UAT);
  TMemRowStore& back = backDoc.Rows();
  back.SetRowCount(1);
  TUATEditor reader(Files, backDoc);
  f.reset();  // the lock goes with the window
  ASSERT_TRUE(reader.LoadFromFileUAT(file));
  EXPECT_EQ(back.Cell(kUATColObs, 3), "de verificat");
  EXPECT_EQ(back.Outline(10)->CountPoint(), 4);
}

// "/UA" of a file that is not there yet starts a new work, said as such (no
// error), and its first save proposes that file; a folder under a work's name
// is said to be a folder.
TEST_F(FormRozIRITest, ANewWorkIsGreetedAsNewAndSavedUnderItsName) {
  const QString file = Tmp.filePath("Nou.UATxml");
  auto f = Form(file);
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join('|').toStdString();
  ASSERT_TRUE(ui::ColorHintWindow());
  EXPECT_TRUE(ui::ColorHintWindow()->Text().contains(QString::fromUtf8("Lucrare nouă"))) << ui::ColorHintWindow()->Text().toStdString();
  EXPECT_TRUE(ui::ColorHintWindow()->Text().contains(QDir::toNativeSeparators(file)));
  QString offered;
  f->SaveDialog = [&](const QString& start) { return offered = start, start; };
  f->SaveClick();
  EXPECT_EQ(offered, file);
  EXPECT_TRUE(QFileInfo(file).isFile());
  EXPECT_EQ(f->Editor().FileNameUAT(), QFileInfo(file).absoluteFilePath());
  f.reset();

  ASSERT_TRUE(QDir().mkpath(Tmp.filePath("Dosar.UATxml")));
  auto g = Form(Tmp.filePath("Dosar.UATxml"));
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains(QString::fromUtf8("este un director"))) << Sink.Shown[0].toStdString();
}

TEST_F(FormRozIRITest, RefusedFileKeepsTheOpenOneAndCloseAsksTheDrawingFirst) {
  const QString file = MakeWork("Sat.UATxml", 3);
  auto f = Form(file);
  ASSERT_TRUE(wftest::WriteBytes(Tmp.filePath("bad.UATxml"), "<nu"));
  f->OpenFile(Tmp.filePath("bad.UATxml"));
  EXPECT_FALSE(Sink.Shown.isEmpty());
  EXPECT_EQ(f->Editor().FileNameUAT(), QFileInfo(file).absoluteFilePath());
  EXPECT_EQ(f->Grid()->RowCount(), 4);
  // Data from the drawing, changed, the CAD there: 3012, then 301; cancel
  // keeps the window.
  f->Editor().CadWindowExists = [] { return true; };
  f->Editor().DataIsFromCAD = true;
  f->Editor().MarkModified();
  Sink.Answers = {mrNo, mrCancel};
  EXPECT_FALSE(f->close());
  ASSERT_EQ(Sink.Asked.size(), 2);
  EXPECT_EQ(Sink.Asked[0], GetQuestionVUD(3012));
  EXPECT_EQ(Sink.Asked[1], GetQuestionVUD(301));
  Sink.Answers = {mrNo, mrNo};
  EXPECT_TRUE(f->close());
  // The settings written at closing.
  EXPECT_TRUE(test::PyIniSection(Files.iniFile, "FormRozIRI_setting").contains("LastOpenFile="));
}

TEST_F(FormRozIRITest, AnInstallationInAnotherLanguageIsWarnedOfAtTheFirstActivation) {
  const auto warned = [&] {
    return std::count_if(Sink.Shown.begin(), Sink.Shown.end(), [](const QString& e) {
      return e == QLatin1String("588") || e.contains(QString::fromUtf8("nu a fost instalat în limba română"));
    });
  };
  for (const auto& [lang, count] : {std::pair{"", 0}, {"ro", 0}, {"en", 1}}) {
    Sink.Shown.clear();
    ASSERT_TRUE(wftest::WriteBytes(Files.iniFile, QByteArray("[Product info]\nInstallLanguage=") + lang + "\n"));
    auto f = Form(QString());
    f->FirstActivation();  // once only
    EXPECT_EQ(warned(), count) << lang << ": " << Sink.Shown.join('|').toStdString();
    EXPECT_TRUE(f->close());
  }
}

// The deed-authority filters an older version kept are offered at the
// first activation, once: told Yes twice they move to the current section
// and the old one goes.
TEST_F(FormRozIRITest, TheOlderAuthorityFiltersAreOfferedAtTheFirstActivation) {
  {
    TIniFis ini(Files.optFile, false);
    ini.WriteInteger("GridFilterAutAct", "Count", 1);
    ini.WriteString("GridFilterAutAct", "Row1", QStringLiteral("\"2\u2022X\u2022Y\""));
    ASSERT_TRUE(ini.UpdateFile());
  }
  Sink.Answers = {mrYes, mrYes};
  const auto asked = [&] {
    return std::count_if(Sink.Asked.begin(), Sink.Asked.end(),
                         [](const QString& q) { return q.contains(QString::fromUtf8("Preluaţi filtrele vechi?")); });
  };
  {
    auto f = Form(QString());
    f->FirstActivation();  // once only
    EXPECT_EQ(asked(), 1) << Sink.Asked.join('|').toStdString();
    EXPECT_TRUE(f->close());
  }
  ResetOldGridFilterAutAct();
  const TIniFis ini(Files.optFile, true);
  EXPECT_FALSE(ini.SectionExists("GridFilterAutAct"));
  EXPECT_FALSE(ini.ReadString("GridFilterAutActV1", "Row1", QString()).isEmpty());
}

// The script left for the CAD and the Google Earth file the coordinate
// library made for a view (the desktop's opener a recording stub) both go
// with the window.
TEST_F(FormRozIRITest, TheScriptAndTheGoogleEarthFilesLeftGoWithTheWindow) {
  Files.lspFile = Tmp.filePath("Entities.lsp");
  ASSERT_TRUE(wftest::WriteBytes(Files.lspFile, "(princ)\n"));
  const QString bin = Tmp.filePath("stub"), run = Tmp.filePath("run"), prog = Tmp.filePath("coordix");
  for (const QString& d : {bin, run, prog}) ASSERT_TRUE(QDir().mkpath(d));
  QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog + "/libCoordix.so"));
  ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog + "/Transformations"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog + "/Coordix-english.err"));
  for (const char* name : {"xdg-open", "xdg-mime"}) {
    QFile stub(bin + "/" + name);
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\necho google-earth-pro.desktop\n");
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH"), oldRun = qgetenv("XDG_RUNTIME_DIR");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
  frame::SetCoordixProgramFolder(prog);
  auto f = Form(QString());
  frame::DrawGEZoomToBox("Romania.xml", 1, false, "", 310723.518, 693771.731, 641283.450, 721361.806, "Box");
  const QString kml = run + "/plovit/Coordix/GE_ZOOM.kml";
  EXPECT_TRUE(QFileInfo::exists(kml)) << Sink.Shown.join('|').toStdString();
  EXPECT_TRUE(QFileInfo::exists(Files.lspFile));
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(QFileInfo::exists(Files.lspFile));
  EXPECT_FALSE(QFileInfo::exists(kml));
  frame::ClearTempFilesGEIfUsed();
  frame::SetCoordixProgramFolder(QString());
  qputenv("PATH", oldPath);
  qputenv("XDG_RUNTIME_DIR", oldRun);
}

TEST_F(FormRozIRITest, TheOpenDialogOffersTheOpenFileElseTheLastOneOpened) {
  const QString a = MakeWork("A.UATxml", 1), b = MakeWork("B.UATxml", 1);
  QString offered;
  {
    auto f = Form(a);
    f->OpenDialog = [&](const QString& start) { return offered = start, QString(); };
    f->OpenClick();
    EXPECT_EQ(offered, QFileInfo(a).absoluteFilePath());
    f->OpenFile(b);
    EXPECT_TRUE(f->close());
  }
  // No file open: the last one opened, kept by the settings.
  auto g = Form(QString());
  g->OpenDialog = [&](const QString& start) { return offered = start, QString(); };
  g->OpenClick();
  EXPECT_EQ(offered, QFileInfo(b).absoluteFilePath());
  QFile::remove(b);
  g->OpenClick();
  EXPECT_EQ(QFileInfo(offered).absoluteFilePath(), QFileInfo(Tmp.path()).absoluteFilePath()) << "a file gone: its folder";
}

// Answers the next file dialog that opens with what `answer` does to it,
// once the dialog stands on the screen.
struct TFileDialogAnswer {
  explicit TFileDialogAnswer(std::function<void(QFileDialog&)> answer) {
    Watch.setInterval(20);
    QObject::connect(&Watch, &QTimer::timeout, [this, answer] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      Watch.stop();
      Seen = true;
      answer(*d);
      if (d->isVisible()) {
        ADD_FAILURE() << "the file dialog took no answer";
        d->reject();
      }
    });
    Watch.start();
  }
  QTimer Watch;
  bool Seen = false;
};

// The UAT dialogs show a compressed work among the compressed files: the save
// dialog by the name it offers (a name typed bare then takes that kind), the
// open dialog once a filter of one kind was chosen there; "all known" stays
// while it was the last one chosen.
TEST_F(FormRozIRITest, TheFileDialogsShowTheKindOfTheWorkOffered) {
#if defined(__SANITIZE_THREAD__)
  // The file dialog reads its folder on a thread of its own, and under the
  // thread checker that reading ends after the answer is given. The dialogs'
  // filters and proposals are checked in the plain and address-checked builds.
  GTEST_SKIP() << "the file dialog's folder reading outlasts the answer under the thread checker";
#endif
  const QString z = MakeWork("Sat.UATxmz", 1);
  auto f = Form(z);
  ASSERT_EQ(f->Editor().FileNameUAT(), QFileInfo(z).absoluteFilePath());
  const QString all = QString::fromUtf8("Toate fişierele UAT cunoscute (*.UATxml *.UATxmz)");
  const QString packed = QString::fromUtf8("Fişier cadastru UAT comprimat (*.UATxmz)");
  QString filter, suffix;
  {
    TFileDialogAnswer a([&](QFileDialog& d) {
      filter = d.selectedNameFilter();
      suffix = d.defaultSuffix();
      d.reject();
    });
    f->SaveAsClick();
    ASSERT_TRUE(a.Seen);
  }
  EXPECT_EQ(filter, packed);
  EXPECT_EQ(suffix, "UATxmz");
  {
    TFileDialogAnswer a([&](QFileDialog& d) {
      filter = d.selectedNameFilter();
      d.selectNameFilter(packed);
      d.selectFile(z);
      QMetaObject::invokeMethod(&d, "accept");
    });
    f->OpenClick();
    ASSERT_TRUE(a.Seen);
  }
  EXPECT_EQ(filter, all) << "the first opening keeps every kind shown";
  EXPECT_EQ(f->Editor().FileNameUAT(), QFileInfo(z).absoluteFilePath());
  {
    TFileDialogAnswer a([&](QFileDialog& d) {
      filter = d.selectedNameFilter();
      d.reject();
    });
    f->OpenClick();
    ASSERT_TRUE(a.Seen);
  }
  EXPECT_EQ(filter, packed) << "the kind chosen last, with the open work among its files";
}

// The drawing's data are saved first into the work file they name, else into
// the drawing's folder.
TEST_F(FormRozIRITest, TheDrawingsDataAreOfferedTheirWorkFileElseTheDrawingsFolder) {
  const QString named = MakeWork("Numit.UATxml", 1);
  ASSERT_TRUE(QDir().mkpath(Tmp.filePath("plan")));
  Files.exchFile = Tmp.filePath("Plovit.$$$");
  for (const QString& xml : {named, QString()}) {
    QStringList lines(36);
    lines[0] = "PLOVIT_UAT";
    lines[1] = "17.3";
    lines[19] = xml;
    lines << QStringList{"IMOB_DATA", "S", "x", "A1", "", ""} << "1 0 0" << "2 10 0" << "3 10 10" << "END" << "x";
    ASSERT_TRUE(wftest::WriteBytes(Files.exchFile, lines.join("\r\n").toUtf8()));
    TUATStart s;
    s.code = "GUA";
    s.cadWindow = 1;
    s.dwgFile = Tmp.filePath("plan/Harta.dwg");
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    ASSERT_EQ(f->Grid()->Cells(kUATColHandle, 1), "A1");
    QString offered;
    f->SaveDialog = [&](const QString& start) { return offered = start, QString(); };
    f->SaveClick();
    EXPECT_EQ(QFileInfo(offered).absoluteFilePath(), xml.isEmpty() ? Tmp.filePath("plan") : QFileInfo(xml).absoluteFilePath());
    f->Editor().DataIsFromCAD = false;
    Sink.Answers = {mrNo};
    EXPECT_TRUE(f->close());
  }
}

TEST_F(FormRozIRITest, DroppedFilesOpenOneHereAndStartTheOthers) {
  const QString a = MakeWork("A.UATxml", 2), b = MakeWork("B.UATxml", 2), c = MakeWork("C.UATxml", 2);
  QDir().mkpath(Tmp.filePath("dir/sub"));
  const QString d = MakeWork("dir/sub/D.UATxmz", 1);
  auto f = Form(QString());
  // Each new editor's window comes up in front; this one comes back after.
  QWidget other;
  other.setWindowTitle("Plovit - Cadastru UAT - B");
  other.resize(300, 200);
  QList<QStringList> started;
  f->StartProgram = [&](const QStringList& args) {
    started << args;
    other.show();
    other.activateWindow();
    return true;
  };
  f->DropFiles({a, b, Tmp.filePath("dir")});
  EXPECT_EQ(f->Editor().FileNameUAT(), QFileInfo(a).absoluteFilePath());
  ASSERT_EQ(started.size(), 2);
  EXPECT_EQ(started[0], (QStringList{"/UA", QFileInfo(b).absoluteFilePath()}));
  EXPECT_EQ(started[1], (QStringList{"/UA", d}));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), f.get());
  (void)c;
}

// Each editor started takes the front; when they are all started this window
// has it again (and it had it already when the work files were dropped on
// it from another window).
TEST_F(FormRozIRITest, DroppedWorkFilesLeaveThisWindowInFront) {
  const QString a = MakeWork("A.UATxml", 1), b = MakeWork("B.UATxml", 1);
  auto f = Form(QString());
  QWidget other;
  other.setWindowTitle("other editor");
  other.show();
  const auto waitActive = [](QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (!w->isActiveWindow() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return w->isActiveWindow();
  };
  other.activateWindow();
  ASSERT_TRUE(waitActive(&other));
  bool frontAtStart = false;
  f->StartProgram = [&](const QStringList&) {
    frontAtStart = waitActive(f.get());
    other.activateWindow();
    waitActive(&other);
    return true;
  };
  f->DropFiles({a, b});
  EXPECT_TRUE(frontAtStart);
  EXPECT_TRUE(waitActive(f.get()));
}

// The temporary files a drawing in Google Earth left go with the window.
TEST_F(FormRozIRITest, TheGoogleEarthFilesShownGoWithTheWindow) {
  const QString bin = Tmp.filePath("stub"), prog = Tmp.filePath("prog");
  for (const QString& d : {bin, prog}) QDir().mkpath(d);
  ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog + "/libCoordix.so"));
  ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog + "/Transformations"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog + "/Coordix-english.err"));
  frame::SetCoordixProgramFolder(prog);
  for (const char* name : {"xdg-open", "xdg-mime"}) {
    ASSERT_TRUE(wftest::WriteBytes(bin + "/" + name, "#!/bin/sh\necho google-earth-pro.desktop\n"));
    QFile::setPermissions(bin + "/" + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  {
    auto f = Form(QString());
    frame::DrawGEZoomToBox("Romania.xml", 1, false, "", 310723.518, 693771.731, 641283.450, 721361.806, "UAT");
    const QString kml = PrivateSubDir("Coordix") + "/GE_ZOOM.kml";
    EXPECT_TRUE(QFileInfo::exists(kml));
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(QFileInfo::exists(kml));
  }
  frame::ClearTempFilesGEIfUsed();
  frame::SetCoordixProgramFolder(QString());
  qputenv("PATH", oldPath);
}

TEST_F(FormRozIRITest, SettingsThatCannotBeWrittenDoNotHoldClosingUp) {
  if (geteuid() == 0) {
    // root writes a read-only file all the same: a folder in its place stops the write.
    QDir().mkpath(Files.iniFile + "/x");
  } else {
    ASSERT_TRUE(wftest::WriteBytes(Files.iniFile, "[FormRozIRI_setting]\r\n"));
    QFile::setPermissions(Files.iniFile, QFile::ReadOwner);
  }
  auto f = Form(QString());
  Sink.Shown.clear();
  EXPECT_TRUE(f->close());
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_TRUE(Sink.Shown.last().contains("Plovit.ini")) << Sink.Shown.join('|').toStdString();
}

TEST_F(FormRozIRITest, ClosingTheFileIsOneUndoStep) {
  const QString file = MakeWork("Sat.UATxml", 4);
  auto f = Form(file);
  const QString title = f->windowTitle();
  TWorkRowStore& rows = f->Editor().Rows();
  f->CloseOpenFileClick();
  EXPECT_EQ(f->windowTitle(), "Plovit - Cadastru UAT");
  EXPECT_TRUE(f->Editor().FileNameUAT().isEmpty());
  EXPECT_TRUE(rows.IsEmpty());
  EXPECT_FALSE(f->Editor().Modified());
  ASSERT_NE(rows.UndoStack(), nullptr);
  rows.UndoStack()->Undo();
  EXPECT_TRUE(f->windowTitle().startsWith(title)) << f->windowTitle().toStdString();
  EXPECT_EQ(f->Editor().FileNameUAT(), QFileInfo(file).absoluteFilePath());
  EXPECT_EQ(rows.RowCount(), 5);
  EXPECT_EQ(rows.Cell(kUATColSectNr, 4), "4");
  ASSERT_NE(rows.Outline(4), nullptr);
  EXPECT_EQ(rows.Outline(4)->CountPoint(), 4);
  rows.UndoStack()->Redo();
  EXPECT_TRUE(f->Editor().FileNameUAT().isEmpty());
  EXPECT_TRUE(rows.IsEmpty());
}

// Street replacement checks the sector folder typed in the work panel: one
// that does not exist is said by warning 581 (silenced for good with its
// box), and the window then finds the sector files beside the UAT file; the
// work keeps the folder as typed, and its rows follow it again afterwards.
TEST_F(FormRozIRITest, StreetReplacementWithAMissingSectorFolderWarnsAndReadsBesideTheWork) {
  PLOVIT_REQUIRE_TOOL("python3");
  ASSERT_TRUE(test::LoadRegistersFixture());
  ASSERT_TRUE(sectorfix::WriteSector(Tmp.filePath("S1.SCxml"), {"Unirii"}));
  ASSERT_TRUE(sectorfix::WriteSector(Tmp.filePath("S2.SCxml"), {"Horea"}));
  struct TWarnSink : TRecSink {
    QStringList Warned;
    QList<bool> Ticks;
    int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
      Warned << text;
      checked = !Ticks.isEmpty() && Ticks.takeFirst();
      return mrYes;
    }
  } sink;
  SetMsgSink(&sink);
  auto f = Form(MakeWork("Sat.UATxml", 2));
  for (int r = 1; r <= 2; ++r) f->Grid()->SetCells(6, r, "Intravilan");
  f->findChild<QLineEdit*>("ButtonedEditCaleFisSC")->setText(QStringLiteral("lipsa"));
  const QString warning = GetWarningVUD(581, Tmp.filePath("lipsa"));
  // Each run lists the streets the window found, then closes it.
  const auto run = [&] {
    QStringList listed;
    QTimer look, guard;
    guard.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
      TFormReplaceStr* w = FindFormReplaceStr();
      if (!w || !w->isVisible() || w->Gathering()) return;
      look.stop();
      for (int r = 0; r < w->RowCountData(); ++r) listed << w->OldName(r);
      w->close();
    });
    QObject::connect(&guard, &QTimer::timeout, [] { delete FindFormReplaceStr(); });
    look.start(20);
    guard.start(60000);
    f->findChild<QToolButton*>("ToolButtonReplaceStr")->click();
    EXPECT_TRUE(guard.isActive()) << "the window did not close";
    return listed;
  };
  sink.Ticks = {true};
  EXPECT_EQ(run(), QStringList({"Str. Horea", "Str. Unirii"})) << sink.Shown.join('|').toStdString();
  EXPECT_EQ(sink.Warned, QStringList{warning});
  EXPECT_FALSE(TIniFis(Files.optFile, true).ReadBool("ShowMsg", "ShowMsgAtentCaleFisSC", true));
  // The work keeps its folder; the rows follow it again once the window is closed.
  EXPECT_EQ(f->Editor().GetFileSC(1), Tmp.filePath("lipsa/S1.SCxml"));
  // Silenced: the next run says nothing and still finds the files.
  EXPECT_EQ(run(), QStringList({"Str. Horea", "Str. Unirii"}));
  EXPECT_EQ(sink.Warned.size(), 1);
  SetMsgSink(&Sink);
  ResetVocabRegisters();
}

// The street names tool button: the street window opens modally over the
// table in UAT mode (the streets of the sector files, through the sector
// folder of the work), the click returning once it has closed; a
// replacement made in it rewrites only the sector file holding the street
// and keeps the saved file's time with its row.
TEST_F(FormRozIRITest, StreetNamesAreReplacedInTheSectorFilesFromAModalWindow) {
  PLOVIT_REQUIRE_TOOL("python3");
  ASSERT_TRUE(test::LoadRegistersFixture());  // the localities of the addresses
  const QString a = Tmp.filePath("S1.SCxml"), b = Tmp.filePath("S2.SCxml");
  ASSERT_TRUE(sectorfix::WriteSector(a, {"Unirii", "Horea"}));
  ASSERT_TRUE(sectorfix::WriteSector(b, {"Horea"}));
  QFile fb(b);
  ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
  const QByteArray bBefore = fb.readAll();
  fb.close();
  QFile fa0(a);
  ASSERT_TRUE(fa0.open(QIODevice::ReadOnly));
  const QString aBefore = QString::fromUtf8(fa0.readAll());
  fa0.close();
  auto f = Form(MakeWork("Sat.UATxml", 2));
  TXStringGrid* g = f->Grid();
  for (int r = 1; r <= 2; ++r) g->SetCells(6, r, "Intravilan");
  // The sector folder as typed into the work panel; the table names the files in it.
  f->findChild<QLineEdit*>("ButtonedEditCaleFisSC")->setText(Tmp.path());
  Sink.Answers = {mrYes, mrYes, mrYes};
  QStringList listed;
  bool modal = false, replaced = false;
  // The user waits for the window to show, then works in it.
  QTimer look, guard;
  guard.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] {
    TFormReplaceStr* w = FindFormReplaceStr();
    if (!w || !w->isVisible() || w->Gathering()) return;
    look.stop();
    modal = w->isModal();
    w->CheckModifAdrPers->setChecked(false);
    for (int r = 0; r < w->RowCountData(); ++r) {
      listed << w->OldName(r);
      if (w->OldName(r) == "Str. Unirii") w->SetNewName(r, "Str. Libertăţii");
    }
    replaced = w->Replace();
    w->close();
  });
  QObject::connect(&guard, &QTimer::timeout, [] { delete FindFormReplaceStr(); });
  look.start(20);
  guard.start(60000);
  f->findChild<QToolButton*>("ToolButtonReplaceStr")->click();
  EXPECT_TRUE(guard.isActive()) << "the window did not close";
  EXPECT_EQ(FindFormReplaceStr(), nullptr);
  EXPECT_TRUE(modal);
  EXPECT_EQ(listed, QStringList({"Str. Horea", "Str. Unirii"})) << Sink.Shown.join('|').toStdString();
  EXPECT_TRUE(replaced);
  QFile fa(a);
  ASSERT_TRUE(fa.open(QIODevice::ReadOnly));
  const QString aText = QString::fromUtf8(fa.readAll());
  EXPECT_TRUE(aText.contains(QString::fromUtf8("Libertăţii")));
  // The property's street gone; its holder, the persons left out, keeps it.
  EXPECT_EQ(aBefore.count("Unirii"), 4);
  EXPECT_EQ(aText.count("Unirii"), 1);
  ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
  EXPECT_EQ(fb.readAll(), bBefore) << "a file without the street is not written";
  EXPECT_EQ(int64_t(g->Objects(kUATColFile, 1).value), SectorFileWallStamp(a)) << "the saved file's time kept with its row";
  ResetVocabRegisters();
}

// The limits window comes back as it was left: docked at the first start,
// not shown after it was closed, floating after it floated.
TEST_F(FormRozIRITest, TheLimitsWindowReopensAsItWasLeft) {
  const QString file = MakeWork("Sat.UATxml", 2);
  const auto shown = [](TFormRozIRI& f) { return f.FormLimUAT() && f.FormLimUAT()->isVisible(); };
  {
    auto f = Form(file);
    ASSERT_TRUE(shown(*f));
    EXPECT_TRUE(f->FormLimUAT()->IsDocked());
    f->FormLimUAT()->hide();
    ASSERT_TRUE(f->close());
  }
  EXPECT_TRUE(test::PyIniSection(Files.iniFile, "FormRozIRI_setting").contains("VisibleLimUAT=0"))
      << test::PyIniSection(Files.iniFile, "FormRozIRI_setting").toStdString();
  {
    auto f = Form(file);
    EXPECT_FALSE(shown(*f));
    ASSERT_TRUE(f->close());
  }
  TIniFis ini(Files.iniFile, true);
  ini.WriteBool(QStringLiteral("FormRozIRI_setting"), QStringLiteral("VisibleLimUAT"), true);
  ini.WriteBool(QStringLiteral("FormRozIRI_setting"), QStringLiteral("WinIsDockedLim"), false);
  ASSERT_TRUE(ini.UpdateFile());
  auto f = Form(file);
  ASSERT_TRUE(shown(*f));
  EXPECT_FALSE(f->FormLimUAT()->IsDocked());
}

// The land-title search window goes with the editor; one that stays open
// (its own question about unsaved parcels answered Cancel) keeps it open.
TEST_F(FormRozIRITest, TheLandTitleSearchWindowClosesFirst) {
  auto f = Form(QString());
  TFormFindDBT* search = ShowFormFindDBT(QString(), QString(), QString(), u';', Files.iniFile);
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(search->isVisible());
  search->Saved()->Modificat = true;
  Sink.Answers = {mrCancel};
  EXPECT_FALSE(f->close());
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(search->isVisible());
  Sink.Answers = {mrNo};
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(search->isVisible());
}

// "Fereastra cu limite UAT" carries the limits window's visibility as its
// tick: unticked it closes the window, ticked it shows it again docked in its
// panel; a window hidden otherwise unticks the entry.
TEST_F(FormRozIRITest, TheLimitsWindowEntryIsTickedWhileTheWindowShows) {
  const QString file = MakeWork("Sat.UATxml", 2);
  auto f = Form(file);
  auto* menu = f->findChild<QMenu*>(QStringLiteral("PopupMenuMsg"));
  auto* entry = f->findChild<QAction*>(QStringLiteral("VisibleLimUAT"));
  ASSERT_TRUE(menu && entry);
  ASSERT_TRUE(f->FormLimUAT() && f->FormLimUAT()->isVisible());
  EXPECT_EQ(entry->text(), QString::fromUtf8("Fereastra cu limite UAT"));
  ASSERT_TRUE(entry->isCheckable());
  emit menu->aboutToShow();
  EXPECT_TRUE(entry->isChecked());
  entry->trigger();  // unticked: the window closed
  EXPECT_FALSE(entry->isChecked());
  EXPECT_FALSE(f->FormLimUAT()->isVisible());
  entry->trigger();  // ticked: docked again
  QApplication::processEvents();
  EXPECT_TRUE(entry->isChecked());
  EXPECT_TRUE(f->FormLimUAT()->isVisible());
  EXPECT_TRUE(f->FormLimUAT()->IsDocked());
  f->FormLimUAT()->hide();
  emit menu->aboutToShow();
  EXPECT_FALSE(entry->isChecked());
  ASSERT_TRUE(f->close());
  EXPECT_TRUE(test::PyIniSection(Files.iniFile, "FormRozIRI_setting").contains("VisibleLimUAT=0"));
}

// A first start writes its settings while it is made, before either
// companion window exists: they are kept as the start shows them (the check
// window below, the limits window on the right, both docked), and the next
// start, from those settings alone, shows them so.
TEST_F(FormRozIRITest, AFirstStartKeepsTheCompanionWindowsAsShown) {
  const QString file = MakeWork("Sat.UATxml", 2);
  ASSERT_FALSE(QFileInfo::exists(Files.iniFile));
  {
    TUATStart st;
    st.code = "/UA";
    st.file = file;
    TFormRozIRI made(Files, st);
    ASSERT_EQ(made.FormCheck(), nullptr);
    ASSERT_FALSE(made.FormLimUAT() && made.FormLimUAT()->isVisible());
    const QString sec = test::PyIniSection(Files.iniFile, "FormRozIRI_setting");
    for (const char* kv : {"VisibleFormChk=1", "WinIsDockedChk=1", "DockingIndexChk=2", "VisibleLimUAT=1",
                           "WinIsDockedLim=1", "DockingIndexLim=1"})
      EXPECT_TRUE(sec.split('\n').contains(QLatin1String(kv))) << kv << "\n" << sec.toStdString();
    EXPECT_FALSE(sec.contains("Right=0")) << "the placement is kept: " << sec.toStdString();
    // Gone without closing: the next start has only what creation wrote.
  }
  auto f = Form(file);
  ASSERT_TRUE(f->FormLimUAT() && f->FormLimUAT()->isVisible());
  EXPECT_TRUE(f->FormLimUAT()->IsDocked());
  ASSERT_TRUE(f->FormCheck() && f->FormCheck()->isVisible());
  EXPECT_TRUE(f->FormCheck()->IsDocked());
}

// What the settings keep of the table and the works register: the column
// widths and the associated register come back in the next process (the
// register forgotten between the two, as a new process has none).
TEST_F(FormRozIRITest, TheColumnWidthsAndTheRegisterComeBackAtTheNextStart) {
  const QString file = MakeWork("Sat.UATxml", 2);
  const QString reg = Tmp.filePath("Registru.csv");
  TOptRegLucr o;
  ASSERT_TRUE(CreateRegLucr(reg, "12/2024", o.RegLucrCols, o.NumeTab, u';'));
  struct TForget {
    ~TForget() { SetRegLucrFileMenu(nullptr, nullptr, QString()); }
  } forget;
  int width = 0;
  {
    auto f = Form(file);
    f->Grid()->SetColWidths(kUATColObs, f->Grid()->ColWidths(kUATColObs) + 57);
    width = f->Grid()->ColWidths(kUATColObs);
    f->Register().RegLucrAssocDialog = [&](const QString&) { return reg; };
    f->Register().RegLucrButton()->menu()->findChild<QAction*>("AsocRegLucr1")->trigger();
    ASSERT_EQ(RegLucrFile(), reg);
    ASSERT_TRUE(f->close());
  }
  SetRegLucrFileMenu(nullptr, nullptr, QString());
  auto f = Form(file);
  EXPECT_EQ(f->Grid()->ColWidths(kUATColObs), width);
  EXPECT_EQ(RegLucrFile(), reg);
  // Associating again proposes the register in use by its name.
  QString proposed;
  f->Register().RegLucrAssocDialog = [&](const QString& p) {
    proposed = p;
    return QString();
  };
  f->Register().RegLucrButton()->menu()->findChild<QAction*>("AsocRegLucr1")->trigger();
  EXPECT_EQ(proposed, reg);
  EXPECT_EQ(RegLucrFile(), reg) << "a cancelled choice keeps the register";
  EXPECT_TRUE(f->Register().RegLucrButton()->menu()->findChild<QAction*>("OpenFisRegLucrAsoc1")->text().contains(
      QString::fromUtf8("„Registru.csv”")));
}

// The register to associate is chosen in the program's dialog for registers:
// its title and the kinds of register by their names, all known ones first.
TEST_F(FormRozIRITest, TheRegisterIsChosenInTheRegistersDialog) {
  auto f = Form(MakeWork("Sat.UATxml", 1));
  QString title;
  QStringList filters;
  {
    TFileDialogAnswer a([&](QFileDialog& d) {
      title = d.windowTitle();
      filters = d.nameFilters();
      d.reject();
    });
    f->Register().RegLucrButton()->menu()->findChild<QAction*>("AsocRegLucr1")->trigger();
    ASSERT_TRUE(a.Seen);
  }
  EXPECT_EQ(title, QString::fromUtf8("Alegeţi fişierul cu registrul de lucrări"));
  ASSERT_FALSE(filters.isEmpty());
  EXPECT_TRUE(filters[0].startsWith(QString::fromUtf8("Toate fişierele cunoscute ("))) << filters[0].toStdString();
  for (const char* kind : {"*.sqlite", "*.accdb", "*.mdb", "*.xls", "*.xlsx", "*.csv"})
    EXPECT_TRUE(filters[0].contains(QLatin1String(kind))) << kind;
  EXPECT_TRUE(filters.contains(QStringLiteral("Fişier CSV (*.csv)"))) << filters.join('|').toStdString();
}

// A work not written into the register leaves the pointer where the user
// goes on: on the register's menu while no register is associated, on the
// work number when the register does not hold it.
TEST_F(FormRozIRITest, AWorkNotWrittenIntoTheRegisterPointsWhereToGoOn) {
  struct TForget {
    ~TForget() { SetRegLucrFileMenu(nullptr, nullptr, QString()); }
  } forget;
  SetRegLucrFileMenu(nullptr, nullptr, QString());
  auto f = Form(MakeWork("Sat.UATxml", 1));
  auto* nr = f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  ASSERT_NE(nr, nullptr);
  nr->setText("77");
  const bool moveBefore = GMutaMouse;
  GMutaMouse = true;
  const auto centre = [](QWidget* w) { return w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)); };
  const QPoint away = f->mapToGlobal(QPoint(2, 2));
  QCursor::setPos(away);
  Sink.Shown.clear();
  EXPECT_EQ(f->Register().SaveLucrInRegLucr1Click(), 0);
  EXPECT_EQ(Sink.Shown.value(0), GetMsgVUD(3029));
  EXPECT_EQ(QCursor::pos(), centre(f->Register().RegLucrButton()));
  // A register that does not hold work 77.
  const QString reg = Tmp.filePath("Registru.csv");
  TOptRegLucr o;
  ASSERT_TRUE(CreateRegLucr(reg, "12/2024", o.RegLucrCols, o.NumeTab, u';'));
  f->Register().RegLucrAssocDialog = [&](const QString&) { return reg; };
  f->Register().RegLucrButton()->menu()->findChild<QAction*>("AsocRegLucr1")->trigger();
  ASSERT_EQ(RegLucrFile(), reg);
  QCursor::setPos(away);
  Sink.Shown.clear();
  EXPECT_EQ(f->Register().SaveLucrInRegLucr1Click(), 0);
  EXPECT_EQ(Sink.Shown.value(0), GetMsgVUD(3032, "77"));
  EXPECT_TRUE(nr->hasFocus());
  EXPECT_EQ(QCursor::pos(), centre(nr));
  GMutaMouse = moveBefore;
}

// The CAD's fonts of the folder an earlier run kept are catalogued when this
// run has none yet (the system's fonts and the folder's shape fonts); closing
// keeps the catalogue's folder for the next run.
TEST_F(FormRozIRITest, TheCadFontFolderIsReadIntoTheCatalogueAndKept) {
  ASSERT_FALSE(FontLst().FontLoaded()) << "each case runs in a process of its own";
  const QString fonts = Tmp.filePath(QStringLiteral("fonturi cad"));
  ASSERT_TRUE(QDir().mkpath(fonts));
  {
    QFile f(fonts + QStringLiteral("/romans.shx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AutoCAD-86 shapes 1.0\r\n\x1a");
  }
  const QString section = QStringLiteral("FormCfgPlov setting");
  IniWriteValue(Files.iniFile, section, QStringLiteral("FontCaleCad"), fonts);
  const QString file = MakeWork("Sat.UATxml", 1);
  {
    auto f = Form(file);
    ASSERT_TRUE(FontLst().FontLoaded());
    EXPECT_EQ(QDir(CadFontFolder()).absolutePath(), QDir(fonts).absolutePath());
    EXPECT_TRUE(FontLst().FindFont(QStringLiteral("romans.shx"))) << FontLst().FontNames().join(u',').toStdString();
    // Whatever the file holds meanwhile, closing writes the catalogue's folder.
    IniWriteValue(Files.iniFile, section, QStringLiteral("FontCaleCad"), QString());
    ASSERT_TRUE(f->close());
  }
  EXPECT_EQ(QDir(IniReadValue(Files.iniFile, section, QStringLiteral("FontCaleCad"), QString()).toString()).absolutePath(),
            QDir(fonts).absolutePath());
}

// The row buttons: a taller selection only moves the cursor for Add; a row
// added, moved or deleted marks the work, and deleting a filled row asks
// 302 first (No keeps it).
TEST_F(FormRozIRITest, RowButtonsChangeTheTableAndMarkTheWork) {
  auto f = Form(MakeWork("Sat.UATxml", 3));
  TXStringGrid* g = f->Grid();
  ASSERT_FALSE(f->Editor().Modified());
  g->SetSelection({1, 1, 4, 3});
  f->RowButtonClick(0);
  EXPECT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_FALSE(f->Editor().Modified());
  g->SetRow(2);
  g->SetSelection({1, 2, 1, 2});
  f->RowButtonClick(0);
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_TRUE(f->windowTitle().endsWith('*')) << f->windowTitle().toStdString();
  f->Editor().SetClean();
  // Row 4 holds sector 3 now; moved up it comes before the empty row.
  g->SetRow(4);
  g->SetSelection({1, 4, 1, 4});
  f->RowButtonClick(2);
  EXPECT_EQ(f->Editor().Rows().Cell(kUATColSectNr, 3), "3");
  EXPECT_TRUE(f->windowTitle().endsWith('*')) << f->windowTitle().toStdString();
  f->Editor().SetClean();
  g->SetRow(1);
  g->SetSelection({1, 1, 1, 1});
  Sink.Asked.clear();
  Sink.Answers = {mrNo};
  f->RowButtonClick(1);
  EXPECT_EQ(Sink.Asked, QStringList{GetQuestionVUD(302)});
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_FALSE(f->Editor().Modified());
  Sink.Answers = {mrYes};
  f->Editor().FileUAT().Info().HasValidGeom = true;
  f->RowButtonClick(1);
  EXPECT_FALSE(f->Editor().FileUAT().Info().HasValidGeom) << "a sector taken out is checked again";
  EXPECT_EQ(g->RowCount(), 4);
  EXPECT_EQ(f->Editor().Rows().Cell(kUATColSectNr, 1), "2");
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_TRUE(f->windowTitle().endsWith('*')) << f->windowTitle().toStdString();
}

// A geometry checked as valid no longer counts once cells are deleted, cut or
// pasted: the next documents run checks the unit again.
// The table's menu: the last search found again from the current cell, the
// columns fitted to the table, and undo and redo, which the two buttons of
// the tool bar also do and whose state they show.
TEST_F(FormRozIRITest, TheTablesMenuFindsAgainFitsAndUndoes) {
  auto f = Form(MakeWork("Sat.UATxml", 5));
  TXStringGrid* g = f->Grid();
  auto* menu = f->findChild<QMenu*>("PopupMenuGridParc");
  ASSERT_TRUE(menu);
  const auto action = [&](const char* name) { return menu->findChild<QAction*>(name); };
  for (const auto& [name, text] : {std::pair{"Find", "Căutaţi ..."}, std::pair{"FindNext", "Căutaţi următorul ..."},
                                   std::pair{"AutoFitToWindow1", "Potrivire automată în fereastră"},
                                   std::pair{"Undo1", "Anulaţi modificarea"}, std::pair{"Redo1", "Refaceţi modificarea"}}) {
    ASSERT_TRUE(action(name)) << name;
    EXPECT_EQ(action(name)->text(), QString::fromUtf8(text)) << name;
  }
  ui::FindReplaceLast().TextToFind = "S4.SCxml";
  g->SetCol(kUATColFile);
  g->SetRow(1);
  action("FindNext")->trigger();
  EXPECT_EQ(g->Row(), 4);
  EXPECT_EQ(g->Col(), kUATColFile);
  ui::FindReplaceLast().TextToFind.clear();

  for (int c = 1; c < g->ColCount(); ++c) g->SetColWidths(c, 300);
  action("AutoFitToWindow1")->trigger();
  int total = 0;
  for (int c = 0; c < g->ColCount(); ++c) total += g->ColWidths(c) + 1;
  EXPECT_LE(total, g->viewport()->width());
  EXPECT_GT(total, g->viewport()->width() / 2);

  auto* undo = f->findChild<QToolButton*>("ToolButtonUndo");
  auto* redo = f->findChild<QToolButton*>("ToolButtonRedo");
  ASSERT_TRUE(undo && redo);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  g->SetRow(2);
  g->SetSelection({1, 2, 1, 2});
  f->RowButtonClick(0);
  ASSERT_EQ(g->RowCount(), 7);
  EXPECT_TRUE(undo->isEnabled());
  // (The change may be more than one step: the menu's entry, then the button.)
  action("Undo1")->trigger();
  for (int n = 0; n < 5 && undo->isEnabled(); ++n) undo->click();
  EXPECT_EQ(g->RowCount(), 6);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(f->Editor().Modified());
  EXPECT_TRUE(redo->isEnabled());
  action("Redo1")->trigger();
  for (int n = 0; n < 5 && redo->isEnabled(); ++n) redo->click();
  EXPECT_EQ(g->RowCount(), 7);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(FormRozIRITest, EditingCellsForgetsTheCheckedGeometry) {
  auto f = Form(MakeWork("Sat.UATxml", 3));
  TXStringGrid* g = f->Grid();
  bool& valid = f->Editor().FileUAT().Info().HasValidGeom;
  const struct {
    const char* what;
    std::function<void()> run;
  } edits[] = {{"delete", [&] { f->DeleteCells(); }},
               {"cut", [&] { f->CopyCells(true); }},
               {"paste", [&] { f->PasteCells(); }}};
  for (const auto& e : edits) {
    valid = true;
    f->CopyCells(false);
    g->SetSelection({2, 2, 2, 2});
    e.run();
    EXPECT_FALSE(valid) << e.what;
  }
}

// The message window keeps its switches and its docking toggle in its own
// section ("FormCheckTabUAT setting"): written when the editor closes, read
// when the next editor makes the window; one left not dockable floats.
TEST_F(FormRozIRITest, TheMessageWindowsSwitchesOutliveTheEditor) {
  const QString file = MakeWork("Sat.UATxml", 2);
  const auto button = [](TFormRozIRI& f, const char* name) {
    return f.FormCheck()->findChild<QToolButton*>(QString::fromLatin1(name));
  };
  {
    auto f = Form(file);
    f->OpenCheckWindow();
    ASSERT_NE(f->FormCheck(), nullptr);
    ASSERT_TRUE(button(*f, "ToolButtonMsgSelFile") && button(*f, "ToolButtonCadZoomImob"));
    EXPECT_TRUE(button(*f, "ToolButtonMsgSelFile")->isChecked());
    EXPECT_FALSE(button(*f, "ToolButtonGEZoomImob")->isChecked());
    button(*f, "ToolButtonMsgSelFile")->click();
    button(*f, "ToolButtonGEZoomImob")->click();
    QAction* dockable = f->FormCheck()->findChild<QAction*>(QStringLiteral("Dockable"));
    ASSERT_NE(dockable, nullptr);
    dockable->setChecked(false);
    ASSERT_TRUE(f->close());
  }
  const QString section = test::PyIniSection(Files.iniFile, "FormCheckTabUAT setting");
  EXPECT_TRUE(section.contains("MsgSelFile=0")) << section.toStdString();
  EXPECT_TRUE(section.contains("GEZoomImob=1")) << section.toStdString();
  EXPECT_TRUE(section.contains("Dockable=0")) << section.toStdString();
  auto f = Form(file);
  f->OpenCheckWindow();
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_FALSE(button(*f, "ToolButtonMsgSelFile")->isChecked());
  EXPECT_FALSE(f->FormCheck()->MsgSelFile);
  EXPECT_TRUE(button(*f, "ToolButtonGEZoomImob")->isChecked());
  EXPECT_FALSE(button(*f, "ToolButtonCadZoomImob")->isChecked());
  EXPECT_FALSE(f->FormCheck()->Dockable);
  EXPECT_FALSE(f->FormCheck()->IsDocked());
  EXPECT_TRUE(f->close());
}

// The window in the window font (its bold title with it), the table in the
// table font with its header at the table header's size and as many lines
// high as its wrapped captions, rows of 19 pixels and one; the search box and
// the total in the grid font, the work panel's captions in the options font,
// the elapsed time two points under it, the identifier cells' button in the
// table font's name, the screen's menu font at the window size; the limits
// window in the window font with its table in the table fonts.
TEST_F(FormRozIRITest, TheWindowAndItsLimitsTakeTheFontsOfTheFontSettings) {
  const test::TFontsKept kept(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 11;
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.tabFontSize = 10;
  fonts.tabHeadSize = 14;
  fonts.dbgFontSize = 7;
  auto f = Form(MakeWork("Sat.UATxml", 2));
  const auto same = [](const QWidget* w, const char* family, int size) {
    EXPECT_EQ(w->font().family(), QString::fromLatin1(family)) << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), size) << w->objectName().toStdString();
  };
  const auto named = [&](const char* name) {
    auto* w = f->findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  };
  same(f.get(), "Liberation Serif", 12);
  if (QWidget* title = named("LabelTitluDateLucr")) {
    same(title, "Liberation Serif", 12);
    EXPECT_TRUE(title->font().bold());
  }
  for (const char* name : {"EditNrLucr", "CheckBoxAcceptGoluri"})
    if (QWidget* w = named(name)) same(w, "Liberation Serif", 12);
  // The chosen UAT in bold, its list dropped down in the plain font.
  if (auto* uat = qobject_cast<QComboBox*>(named("ComboBoxTeritAdm"))) {
    EXPECT_TRUE(uat->font().bold());
    EXPECT_FALSE(uat->view()->font().bold());
    EXPECT_EQ(uat->view()->font().family(), QStringLiteral("Liberation Serif"));
  }
  for (const char* name : {"EditSelSectNr", "LabelNrTotImob"})
    if (QWidget* w = named(name)) same(w, "DejaVu Sans Mono", 10);
  int captions = 0;
  for (const QLabel* l : f->findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8("Numere CF dublate") || l->text() == QString::fromUtf8("&Număr lucrare")) {
      ++captions;
      same(l, "Liberation Serif", 11);
    }
  EXPECT_EQ(captions, 2);
  if (QWidget* w = named("LabelTimeElapsed")) same(w, "Liberation Serif", 9);

  TXStringGrid* g = f->Grid();
  same(g, "DejaVu Sans Mono", 10);
  const QFont head = g->Columns(kUATColFile)->HeaderFont;
  EXPECT_EQ(head.family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(head.pointSize(), 14);
  int lines = 1;
  for (int c = 1; c < g->ColCount(); ++c) lines = std::max(lines, int(g->Cells(c, 0).count(u'\n')) + 1);
  EXPECT_GE(g->RowHeights(0), lines * QFontMetrics(head).height()) << "every line of the captions in view";
  EXPECT_EQ(g->DefaultRowHeight(), ui::ScaleToFormDpi(f.get(), 19) + 1);
  auto* handle = dynamic_cast<TEditCellEditor*>(g->Columns(kUATColHandle)->Editor());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->ElipsisFont().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), (12 * ui::FormDpi(f.get()) + 36) / 72);

  ASSERT_NE(f->FormLimUAT(), nullptr);
  same(f->FormLimUAT(), "Liberation Serif", 12);
  TXStringGrid* lim = f->FormLimUAT()->Grid();
  same(lim, "DejaVu Sans Mono", 10);
  EXPECT_EQ(lim->Columns(1)->HeaderFont.pointSize(), 14);
  EXPECT_GE(lim->RowHeights(0), 3 * QFontMetrics(lim->Columns(1)->HeaderFont).height());
  EXPECT_EQ(lim->DefaultRowHeight(), ui::ScaleToFormDpi(f->FormLimUAT(), 19) + 1);
}

}  // namespace
