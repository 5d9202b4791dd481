// The window of the CP editor offscreen around its work file: the warning of
// an installation in another language, the check messages and the work
// date's hint as files are opened and closed, the bar and the folder of a
// check-and-save run, the PDF item of the drawing menu after the options, and
// the property frame's layout keys written at closing.
#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QDateEdit>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "CPTestKit.h"
#include "CoordixLib.h"
#include "Draw2D.h"
#include "FrameViewPnt.h"
#include "FormCheckTabCP.h"
#include "FiltruAutAct.h"
#include "FrameImob.h"
#include "FrmGenCP.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "ProgressBarProc.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class CPWorkFileForm : public cptest::CPFixture {
 protected:
  // The bar's marquee seen while a run goes on; the folders the desktop was
  // asked to show.
  QStringList shownUrls;
};

// Takes the desktop's file openings of a test.
class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  explicit TUrlCatcher(QStringList* urls) : FUrls(urls) {}
 public slots:
  void Open(const QUrl& url) { *FUrls << url.toLocalFile(); }

 private:
  QStringList* FUrls;
};

TEST_F(CPWorkFileForm, AnotherLanguageIsWarnedOfAtTheFirstActivation) {
  // The message as the program's message file gives it (its number without one).
  const auto warned = [&] {
    return std::count_if(cpSink.errors.begin(), cpSink.errors.end(), [](const QString& e) {
      return e == QLatin1String("588") || e.contains(QString::fromUtf8("nu a fost instalat în limba română"));
    });
  };
  for (const auto& [lang, count] : {std::pair{"", 0}, {"ro", 0}, {"en", 1}}) {
    cpSink.errors.clear();
    ASSERT_TRUE(WriteAll(files.iniFile, QByteArray("[Product info]\nInstallLanguage=") + lang + "\n"));
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.show();
    form.FirstActivation();
    form.FirstActivation();  // once
    EXPECT_EQ(warned(), count) << lang << ": " << cpSink.errors.join(u'|').toStdString();
    form.close();
  }
}

// The deed-authority filters an older version kept are offered at the
// first activation, once: told Yes twice they move to the current section
// and the old one goes.
TEST_F(CPWorkFileForm, TheOlderAuthorityFiltersAreOfferedAtTheFirstActivation) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteInteger(QStringLiteral("GridFilterAutAct"), QStringLiteral("Count"), 1);
    ini.WriteString(QStringLiteral("GridFilterAutAct"), QStringLiteral("Row1"), QStringLiteral("\"2\u2022X\u2022Y\""));
    ASSERT_TRUE(ini.UpdateFile());
  }
  const auto reset = qScopeGuard([] { ResetOldGridFilterAutAct(); });
  cpSink.questions.clear();
  cpSink.answers = {mrYes, mrYes};
  const auto asked = [&] {
    return std::count_if(cpSink.questions.begin(), cpSink.questions.end(),
                         [](const QString& q) { return q.contains(QString::fromUtf8("Preluaţi filtrele vechi?")); });
  };
  {
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.show();
    form.FirstActivation();
    form.FirstActivation();  // once
    EXPECT_EQ(asked(), 1) << cpSink.questions.join(u'|').toStdString();
    form.close();
  }
  const TIniFis ini(files.optFile, true);
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("GridFilterAutAct")));
  EXPECT_FALSE(ini.ReadString(QStringLiteral("GridFilterAutActV1"), QStringLiteral("Row1"), QString()).isEmpty());
}

// Another work's messages name rows that are not there any more: they go
// when a file is opened and when it is closed. A CP file's work date is the
// day the file was made, and the date picker says so until it is changed.
TEST_F(CPWorkFileForm, OpenAndCloseClearTheCheckMessagesAndShowTheFileDate) {
  const QString cp = Path(QStringLiteral("casa.cp"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + QStringLiteral("/fuzz/corpus/cpfile/house.cp"), cp));
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  auto* picker = form.findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->toolTip(), QString());  // the file's own work date
  ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));
  QTreeWidget* tree = form.CheckWindow()->Tree();
  const auto line = [&] { form.CheckWindow()->AddLineTextMsg(QStringLiteral("Eroare veche"), false, false, true); };
  line();
  ASSERT_GT(tree->topLevelItemCount(), 0);
  ASSERT_TRUE(form.Editor().OpenFile(cp)) << form.Editor().LastError().toStdString();
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_EQ(picker->toolTip(), QString::fromUtf8("Data când a fost creat fişierul selectat"));
  const QDate made = QFileInfo(cp).birthTime().isValid() ? QFileInfo(cp).birthTime().date()
                                                         : QFileInfo(cp).lastModified().date();
  EXPECT_EQ(picker->date(), made);
  picker->setDate(made.addDays(-3));
  EXPECT_EQ(picker->toolTip(), QString());
  form.ShowData();
  EXPECT_EQ(picker->toolTip(), QString());
  line();
  cpSink.answers = {mrNo};
  form.CloseFileClick();
  EXPECT_FALSE(form.Editor().HasOpenFN());
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_EQ(picker->toolTip(), QString());
  form.close();
}

TEST_F(CPWorkFileForm, SaveRunShowsTheMarqueeAndOpensTheSavedFolder) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString cpxml = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), true);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFisGenProg"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), false);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TUrlCatcher catcher(&shownUrls);
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
  const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  ASSERT_TRUE(form.Editor().Options().OpenDirSaved);
  form.Editor().MarkModified();
  cpSink.answers = {mrYes, mrYes, mrYes};
  auto* bar = form.findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  bool ended = false, saved = false;
  form.SaveRunEnded = [&](bool s) {
    ended = true;
    saved = s;
  };
  form.StartCheckAndSave();
  ASSERT_TRUE(form.SaveRunning());
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->ThreadActive());  // the marquee, not a count
  QElapsedTimer t;
  t.start();
  while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(saved) << form.Editor().LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(bar->ThreadActive());
  EXPECT_EQ(shownUrls, QStringList{Path(QStringLiteral("w"))});
  form.close();
}

// The check window's saved messages: their folder shown only when the
// options ask for the folders of saved files.
TEST_F(CPWorkFileForm, SavedMessagesShowTheirFolderAsTheOptionsSay) {
  TUrlCatcher catcher(&shownUrls);
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
  const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
  QDir().mkpath(Path(QStringLiteral("m")));
  const QString file = Path(QStringLiteral("m/mesaje.txt"));
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open);
    shownUrls.clear();
    {
      TIniFis ini(files.optFile, false);
      ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), open);
      ASSERT_TRUE(ini.UpdateFile());
    }
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.show();
    form.FirstActivation();
    ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));
    form.CheckWindow()->AddLineTextMsg(QStringLiteral("Mesaj"), false, false, true);
    form.CheckWindow()->SaveMsgDialog = [&] { return file; };
    auto* save = form.CheckWindow()->findChild<QAction*>(QStringLiteral("SaveMsg"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(shownUrls, open ? QStringList{Path(QStringLiteral("m"))} : QStringList());
    form.close();
  }
}

// "Se salvează fişierul PDF" starts as the options say and takes a new
// choice of the options; an unchanged choice leaves the user's tick. The 2D
// view has the options' background.
TEST_F(CPWorkFileForm, PdfItemFollowsTheOptions) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteString(QStringLiteral("GridFilePdfDxfPAD"), QStringLiteral("Save1"), QStringLiteral("Nu"));
    ini.WriteInteger(QStringLiteral("VUD options"), QStringLiteral("CulBkgDraw"), 0x00302010);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  EXPECT_FALSE(form.Editor().SavePdfPAD);
  // The view of the left panel (the property frame has an inner one of its own).
  auto* view = static_cast<TFrameViewPnt*>(
      form.findChild<QWidget*>(QStringLiteral("PanelVizParc"))->findChild<QWidget*>(QStringLiteral("FrameViewPnt1")));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Draw2D1->Color(), TColor(0x00302010));  // the options' background
  TCPEditor& ed = form.Editor();
  TGenValueOptVUD o = ed.Options();
  ed.SavePdfPAD = true;  // the user's tick
  ed.OptionsAccepted(o);
  EXPECT_TRUE(ed.SavePdfPAD);
  o.OptDocCadCP.SavePdfPAD = true;
  ed.SavePdfPAD = false;
  ed.OptionsAccepted(o);
  EXPECT_TRUE(ed.SavePdfPAD);
  form.close();
}

// The property frame keeps its panels and columns in the window's section:
// written at closing, read back by the next window.
TEST_F(CPWorkFileForm, PropertyFrameLayoutKeysWrittenAtClosing) {
  int landWidth = 0;
  {
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.show();
    form.FirstActivation();
    QApplication::processEvents();
    TXStringGrid* land = form.FrameImob()->XStringGridTeren;
    landWidth = land->ColWidths(1) + 37;
    land->SetColWidths(1, landWidth);
    form.close();
  }
  const TIniFis ini(files.iniFile, true);
  const QString s = QStringLiteral("FormGenCP setting");
  for (const char* key : {"PAI_height", "PDT_height", "PIL_width", "PPT_width", "GridTeren0", "GridConstr0"})
    EXPECT_TRUE(ini.ValueExists(s, QLatin1String(key))) << key;
  EXPECT_TRUE(ini.ValueExists(s, QStringLiteral("PS_width")));  // the window's own keys as well
  TFormGenCP again(files, QStringLiteral("GCP"), QString(), QString());
  EXPECT_EQ(again.FrameImob()->XStringGridTeren->ColWidths(1), landWidth);
}

// The Google Earth view's files of the coordinate library, left by a
// drawing, go when the editor closes (the desktop's opener is a recording stub).
TEST_F(CPWorkFileForm, GoogleEarthFilesOfTheRunGoAtClosing) {
  const QString bin = Path(QStringLiteral("stub")), run = Path(QStringLiteral("run")), prog = Path(QStringLiteral("prog"));
  for (const QString& d : {bin, run, prog}) QDir().mkpath(d);
  QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog + "/libCoordix.so"));
  ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog + "/Transformations"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog + "/Coordix-english.err"));
  frame::SetCoordixProgramFolder(prog);
  for (const char* name : {"xdg-open", "xdg-mime"}) {
    QFile s(bin + "/" + name);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\necho google-earth-pro.desktop\n");
    s.close();
    s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH"), oldRun = qgetenv("XDG_RUNTIME_DIR");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
  const auto restore = qScopeGuard([&] {
    frame::SetCoordixProgramFolder(QString());
    qputenv("PATH", oldPath);
    qputenv("XDG_RUNTIME_DIR", oldRun);
  });
  const QString kml = run + "/plovit/Coordix/GE_ZOOM.kml";
  {
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.show();
    form.FirstActivation();
    frame::DrawGEZoomToBox(QStringLiteral("Romania.xml"), 1, false, QString(), 310723.518, 693771.731, 641283.450,
                           721361.806, QStringLiteral("Box"));
    ASSERT_TRUE(QFileInfo::exists(kml));
    form.close();
    EXPECT_FALSE(QFileInfo::exists(kml));
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include "test_formgencp_workfile.moc"
