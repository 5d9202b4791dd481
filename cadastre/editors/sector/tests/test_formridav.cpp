// The window of the sector editor offscreen: the 18 columns with their
// captions and widths, Tab and Enter moving as the grid says and a typed
// cell normalised through its editor, the search box selecting the row of a
// land identifier, the options panel opened and shut with Escape with a
// panel change as one undo step, and the settings written at a first run,
// at closing, and a read-only settings file that does not hold closing up.
#include <QApplication>
#include <functional>
#include <QFileInfo>
#include <QDir>
#include <QSet>
#include <QShortcut>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "FileDialogAnswer.h"
#include "CadWindow.h"
#include "CommandTable.h"
#include "FiltruAutAct.h"
#include "FormBulk.h"
#include "HintWindows.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "FormViewPdf.h"
#include <QPdfDocument>
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "MsgVUD.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinDocks.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "FormCheckTabSC.h"
#include "FrmDlgCheckItem.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "ShellOpen.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"
#include "CellEditor.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class FormRidAVTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    GAccGridTab = false;
    SCFixture::TearDown();
  }
  // The events handled until done holds (ms at most).
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(w, &release);
  }
  // A sector file of rows properties.
  QString SectorFile(int rowsCount) {
    TFileDocCad w(true);
    wftest::FillWork(w, rowsCount);
    for (int r = 1; r <= rowsCount; ++r) {
      if (w.Rows().RowIsEmpty(r)) continue;
      for (int c : {5, 6, 7, 8, 9}) w.Rows().SetCell(c, r, QString());
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    }
    w.Info().Siruta = 202;
    w.Info().DestTerenType = 1;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    return Path("S7.SCxml");
  }
};

TEST_F(FormRidAVTest, EighteenColumnsWithTheirCaptionsAndWidths) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  ASSERT_EQ(g->ColCount(), kSectorColCount);
  const QFontMetrics fm(g->font());
  for (int c = 1; c < kSectorColCount; ++c) {
    EXPECT_EQ(GetColCaptionLine(g->Columns(c)->Caption()), SCColCaptionLine(c)) << c;
    EXPECT_GE(g->ColWidths(c), SCColumn(c).Width) << c;
    // Every line of a header is whole.
    for (const QString& line : g->Cells(c, 0).split(QStringLiteral("\r\n")))
      EXPECT_GE(g->ColWidths(c), fm.horizontalAdvance(line.trimmed())) << c << line.toStdString();
  }
  EXPECT_EQ(GetColCaptionLine(g->Cells(10, 0)), QStringLiteral("DESCRIEREA IMOBILULUI"));
  // The record cells are written by their windows only.
  for (int c : {10, 11, 12, 13, 14, 17}) EXPECT_TRUE(g->Columns(c)->LockedForChanges()) << c;
  EXPECT_FALSE(g->Columns(5)->LockedForChanges());
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Plovit - Sector cadastral")));
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_EQ(form->TitleText(), QString::fromUtf8("◊   Autorizat: ...   ◊   UAT ...   ◊   Sector cadastral nr. ...   ◊"));
}

TEST_F(FormRidAVTest, CtrlLettersReachTheMenusCommands) {
  auto f = Form();
  QSet<QString> keys;
  for (QShortcut* s : f->findChildren<QShortcut*>()) keys << s->key().toString();
  for (const char* k : {"Ctrl+O", "Ctrl+S", "Ctrl+G", "Ctrl+K", "Ctrl+L", "Ctrl+P", "Ctrl+T"})
    EXPECT_TRUE(keys.contains(QLatin1String(k))) << k;
  // An item found by its name runs; a disabled or missing one does not.
  int ran = 0;
  auto* a = new QAction(f.get());
  a->setObjectName(QStringLiteral("ProbeItem"));
  QObject::connect(a, &QAction::triggered, [&] { ++ran; });
  EXPECT_TRUE(f->TriggerMenuItemSC(QStringLiteral("ProbeItem")));
  a->setEnabled(false);
  EXPECT_FALSE(f->TriggerMenuItemSC(QStringLiteral("ProbeItem")));
  EXPECT_FALSE(f->TriggerMenuItemSC(QStringLiteral("NoSuchItem")));
  EXPECT_EQ(ran, 1);
  EXPECT_NE(f->findChild<QAction*>(QStringLiteral("RapFisAtas")), nullptr);
  EXPECT_NE(f->findChild<QAction*>(QStringLiteral("DrawImobTotToGE")), nullptr);
}

TEST_F(FormRidAVTest, AnInstallationInAnotherLanguageIsWarnedOfAtActivation) {
  const auto warned = [&] {
    return std::count_if(sink.errors.begin(), sink.errors.end(),
                         [](const QString& e) {
                           return e == QLatin1String("588") ||
                                  e.contains(QString::fromUtf8("nu a fost instalat în limba română"));
                         });
  };
  // No installation language recorded (the usual case): nothing is said.
  { auto f = Form(); }
  EXPECT_EQ(warned(), 0);
  for (const auto& [value, count] : {std::pair{"ro", 0}, {"en", 1}}) {
    sink.errors.clear();
    ASSERT_TRUE(WriteBytes(files.iniFile, QByteArray("[Product info]\nInstallLanguage=") + value + "\n"));
    ASSERT_EQ(frame::TLangFile::InstallLanguageIsOther(files.iniFile), count == 1) << value;
    auto f = Form();
    EXPECT_EQ(warned(), count) << value << ": " << sink.errors.join(u'|').toStdString();
    f->FormActivate();  // later activations say nothing
    EXPECT_EQ(warned(), count) << value;
  }
}

// The deed-authority filters an older version kept are offered when the
// window first becomes active, once: told Yes twice they move to the
// current section and the old one goes.
TEST_F(FormRidAVTest, TheOlderAuthorityFiltersAreOfferedAtTheFirstActivation) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteInteger(QStringLiteral("GridFilterAutAct"), QStringLiteral("Count"), 1);
    ini.WriteString(QStringLiteral("GridFilterAutAct"), QStringLiteral("Row1"), QStringLiteral("\"2\u2022X\u2022Y\""));
    ASSERT_TRUE(ini.UpdateFile());
  }
  sink.questions.clear();
  sink.answers = {mrYes, mrYes};
  const auto asked = [&] {
    return std::count_if(sink.questions.begin(), sink.questions.end(),
                         [](const QString& q) { return q.contains(QString::fromUtf8("Preluaţi filtrele vechi?")); });
  };
  {
    auto f = Form();
    EXPECT_EQ(asked(), 1) << sink.questions.join(u'|').toStdString();
    f->FormActivate();
    EXPECT_EQ(asked(), 1);
  }
  ResetOldGridFilterAutAct();
  const TIniFis ini(files.optFile, true);
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("GridFilterAutAct")));
  EXPECT_FALSE(ini.ReadString(QStringLiteral("GridFilterAutActV1"), QStringLiteral("Row1"), QString()).isEmpty());
}

// Without an options file the window takes the keys' defaults (a building
// area with one decimal), not a cleared record's zeros; a value changed in
// the file is the one the window makes current.
TEST_F(FormRidAVTest, TheOptionsFileOrItsKeysDefaultsAppliedWhenTheWindowIsMade) {
  NrZecSupConstr = 0;
  ASSERT_FALSE(QFileInfo::exists(files.optFile));
  { auto f = Form(); }
  EXPECT_EQ(NrZecSupConstr, 1);
  ASSERT_TRUE(WriteBytes(files.optFile, "[VUD options]\r\nNoZecConstr=3\r\n"));
  { auto f = Form(); }
  EXPECT_EQ(NrZecSupConstr, 3);
}

// The deed-authority filters an older version kept are noted when the
// window is made, so that the filters' window offers to take them over.
TEST_F(FormRidAVTest, OldDeedAuthorityFiltersAreNotedWhenTheWindowIsMade) {
  ResetOldGridFilterAutAct();
  ASSERT_TRUE(WriteBytes(files.optFile, "[VUD options]\r\n"));
  { auto f = Form(); }
  EXPECT_FALSE(OldGridFilterAutActPending());
  ASSERT_TRUE(WriteBytes(files.optFile, "[GridFilterAutAct]\r\nCount=0\r\n"));
  { auto f = Form(); }
  EXPECT_TRUE(OldGridFilterAutActPending());
  ResetOldGridFilterAutAct();
}

TEST_F(FormRidAVTest, TabAndEnterMoveAsTheGridSaysAndATypedCellIsNormalised) {
  ASSERT_TRUE(WriteBytes(files.optFile, "[VUD options]\r\nAccGridTab=1\r\n"));
  auto form = Form(SectorFile(4));
  TXStringGrid* g = form->Grid();
  g->setFocus();
  g->SetRow(1);
  g->SetCol(wcIdTeren);
  Key(g, Qt::Key_Tab);
  EXPECT_EQ(g->Col(), wcSupMas);
  Key(g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(g->Col(), wcIdTeren);
  // The street cell: typed, Enter stores it normalised and stays on the cell.
  g->SetCol(wcStrada);
  Key(g, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::processEvents();
  auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcStrada)->Editor());
  ASSERT_NE(editor, nullptr);
  QLineEdit* le = editor->Inplace();
  ASSERT_NE(le, nullptr);
  ASSERT_TRUE(le->isVisible());
  EXPECT_EQ(le->maxLength(), 60);
  le->setText(QStringLiteral("strada mihai viteazu"));
  Key(le, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(wcStrada, 1), QStringLiteral("Str. Mihai Viteazu"));
  EXPECT_EQ(g->Col(), wcStrada);
  EXPECT_EQ(g->Row(), 1);
  TImobil p;
  ASSERT_TRUE(p.LoadFromCsvString(g->Cells(wcImobil, 1), u','));
  EXPECT_EQ(p.FAddress.GetTextStrada(), QStringLiteral("Str. Mihai Viteazu"));
  EXPECT_TRUE(form->Editor().Modified());
  EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*')));
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormRidAVTest, SearchBoxSelectsTheRowOfALandIdentifier) {
  auto form = Form(SectorFile(6));
  auto* box = form->findChild<QLineEdit*>(QStringLiteral("EditSelIdTeren"));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->setText(QStringLiteral("1005"));
  EXPECT_EQ(form->Grid()->Row(), 5);
  EXPECT_EQ(form->Grid()->Col(), wcIdTeren);
  box->setText(QStringLiteral("999"));  // none: the row stays
  EXPECT_EQ(form->Grid()->Row(), 5);
  Key(box, Qt::Key_Down);
  EXPECT_TRUE(form->Grid()->hasFocus());
  // The box follows the current row while it has no focus.
  form->Grid()->SetRow(2);
  QApplication::processEvents();
  EXPECT_EQ(box->text(), QStringLiteral("1002"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelNrTotImob"))->text(), QStringLiteral("Imobile: 5"));
  form->close();
}

TEST_F(FormRidAVTest, OptionsPanelOpensShutsWithEscapeAndAChangeIsOneUndoStep) {
  auto form = Form(SectorFile(2));
  EXPECT_FALSE(form->Options().OptPanelOpen());
  form->Options().SetOptPanelOpen(true, false);
  auto* panel = form->findChild<QScrollArea*>(QStringLiteral("SplitViewOptLucr"));
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->width(), ui::ScaleToFormDpi(form.get(), 413) + 2);
  // The address of the file: county, unit, destination and locality.
  EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"))->currentText(), QStringLiteral("Luna de Sus"));
  EXPECT_TRUE(form->TitleText().contains(QStringLiteral("Intravilan, Loc. Luna de Sus")));
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  const QString before = nr->text();
  const int steps = form->Editor().Rows().UndoStack()->Count();
  nr->setFocus();
  QApplication::processEvents();
  nr->setText(QStringLiteral("  44  /2026 "));
  form->Grid()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(nr->text(), QStringLiteral("44 /2026"));
  EXPECT_EQ(form->Editor().Rows().UndoStack()->Count(), steps + 1);
  EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*')));
  form->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(nr->text(), before);
  nr->setFocus();
  Key(nr, Qt::Key_Escape);
  WaitFor([&] { return !form->Options().OptPanelOpen() && !panel->isVisible(); }, 3000);
  EXPECT_FALSE(form->Options().OptPanelOpen());
  EXPECT_FALSE(panel->isVisible());
  form->Editor().SetClean();
  form->close();
}

// Undo and Redo of the options panel's controls: the value comes back
// through the panel (the panel shut again and the table focused after it),
// the work option it drives follows, no step is recorded by the replay, and
// the holes check box gives its notice only when the user ticks it.
TEST_F(FormRidAVTest, AnUndoneControlValueComesBackThroughThePanelAndRecordsNothing) {
  auto form = Form(SectorFile(2));
  form->activateWindow();
  TWorkUndoStack& st = *form->Editor().Rows().UndoStack();
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  auto* holes = form->findChild<QCheckBox*>(QStringLiteral("CheckBoxAcceptGoluri"));
  ASSERT_TRUE(nr && holes);
  const QString nrBefore = nr->text();
  const bool holesBefore = holes->isChecked();
  const auto edit = [&](QWidget* w, const std::function<void()>& change) {
    form->Options().SetOptPanelOpen(true, false);
    w->setFocus();
    QApplication::processEvents();
    change();
    form->Grid()->setFocus();
    QApplication::processEvents();
    form->Options().SetOptPanelOpen(false, false);
  };
  const int steps = st.Count();
  edit(nr, [&] { nr->setText(QStringLiteral("45/2026")); });
  sink.errors.clear();
  edit(holes, [&] { holes->setChecked(!holesBefore); });
  ASSERT_EQ(st.Count(), steps + 2);
  const int noticesWhenTicked = int(sink.errors.size());
  sink.errors.clear();

  struct TCase {
    const char* what;
    bool undo;
    QString nr;
    bool holes;
  };
  const TCase cases[] = {
      {"undo of the check box", true, QStringLiteral("45/2026"), holesBefore},
      {"undo of the work number", true, nrBefore, holesBefore},
      {"redo of the work number", false, QStringLiteral("45/2026"), holesBefore},
      {"redo of the check box", false, QStringLiteral("45/2026"), !holesBefore},
  };
  for (const TCase& c : cases) {
    c.undo ? st.Undo() : st.Redo();
    QApplication::processEvents();
    EXPECT_EQ(nr->text(), c.nr) << c.what;
    EXPECT_EQ(holes->isChecked(), c.holes) << c.what;
    EXPECT_FALSE(form->Options().OptPanelOpen()) << c.what;
    EXPECT_EQ(st.Count(), steps + 2) << c.what << ": the replay recorded a step";
  }
  EXPECT_TRUE(sink.errors.isEmpty()) << "a replayed tick gave the notice: " << sink.errors.join('|').toStdString();
  if (!holesBefore) { EXPECT_EQ(noticesWhenTicked, 1) << "the user's tick gives the notice once"; }
  // The scanned-deeds folder drives the folders the row windows look in.
  auto* acte = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_TRUE(acte);
  const QString acteBefore = acte->text();
  edit(acte, [&] { acte->setText(QStringLiteral("scanari")); });
  EXPECT_TRUE(BaseDirAttach1.endsWith(QStringLiteral("scanari/"))) << BaseDirAttach1.toStdString();
  const int withFolder = st.Count();
  st.Undo();
  EXPECT_TRUE(acte->text().startsWith(acteBefore)) << acte->text().toStdString();
  EXPECT_EQ(st.Count(), withFolder) << "the folder and its attached paths are one step";
  EXPECT_FALSE(BaseDirAttach1.endsWith(QStringLiteral("scanari/"))) << BaseDirAttach1.toStdString();
  form->Editor().SetClean();
  form->close();
}

// The options panel entered and left as a whole: the changes made in its
// fields meanwhile (a work number, the sector number, the zone, another unit)
// are one undo step once the focus leaves it; inside, each is undone alone
// and stays a step to redo.
TEST_F(FormRidAVTest, ChangesMadeInTheOptionsPanelAreOneUndoStep) {
  auto form = Form(SectorFile(2));
  form->activateWindow();
  TWorkUndoStack& st = *form->Editor().Rows().UndoStack();
  auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  auto* sect = form->findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"));
  auto* zone = form->findChild<QComboBox*>(QStringLiteral("ComboBoxZonaCoop"));
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  ASSERT_TRUE(nr && sect && zone && jud);
  const auto focus = [](QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
  };
  focus(form->Grid());
  const QString nrBefore = nr->text(), sectBefore = sect->text();
  const int zoneBefore = zone->currentIndex();
  const int32_t unitBefore = form->Address().SelSiruta();
  ASSERT_NE(unitBefore, 301);
  const int steps = st.Count();
  form->Options().SetOptPanelOpen(true, false);
  focus(nr);
  nr->setText(QStringLiteral("45/2026"));
  focus(sect);
  EXPECT_EQ(st.Count(), steps + 1) << "inside the panel each field is a step";
  sect->setText(QStringLiteral("9"));
  focus(zone);
  zone->setCurrentIndex(zoneBefore == 1 ? 2 : 1);
  focus(jud);
  ASSERT_TRUE(form->Options().SelectAdrBySiruta(301));
  focus(form->Grid());
  EXPECT_EQ(st.Count(), steps + 1) << "the panel left: one step";
  EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*')));
  form->UndoClick();
  EXPECT_EQ(nr->text(), nrBefore);
  EXPECT_EQ(sect->text(), sectBefore);
  EXPECT_EQ(zone->currentIndex(), zoneBefore);
  EXPECT_EQ(form->Address().SelSiruta(), unitBefore);
  EXPECT_FALSE(form->windowTitle().endsWith(QLatin1Char('*')));
  form->RedoClick();
  EXPECT_EQ(nr->text(), QStringLiteral("45/2026"));
  EXPECT_EQ(sect->text(), QStringLiteral("9"));
  EXPECT_NE(zone->currentIndex(), zoneBefore);
  EXPECT_EQ(form->Address().SelSiruta(), 301);

  // Undone inside the panel: the field left before, alone; the replay
  // leaves the panel and nothing more is joined or recorded.
  form->Options().SetOptPanelOpen(true, false);
  focus(nr);
  nr->setText(QStringLiteral("46/2026"));
  focus(sect);
  ASSERT_EQ(st.Count(), steps + 2);
  form->UndoClick();
  EXPECT_EQ(nr->text(), QStringLiteral("45/2026"));
  EXPECT_EQ(sect->text(), QStringLiteral("9"));
  focus(form->Grid());
  EXPECT_EQ(st.Count(), steps + 2);
  EXPECT_EQ(st.Index(), steps + 1);
  form->RedoClick();
  EXPECT_EQ(nr->text(), QStringLiteral("46/2026"));
  form->Editor().SetClean();
  form->close();
}

// The database extract's dialog names the Access files once.
TEST_F(FormRidAVTest, TheDatabaseDialogNamesTheAccessFilesOnce) {
  auto form = Form(SectorFile(2));
  QStringList filters;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    poll.stop();
    filters = dlg->nameFilters();
    dlg->reject();
  });
  poll.start();
  form->Options().ButtonedEditFisMdbRightButtonClick();
  EXPECT_EQ(filters, QStringList{QString::fromUtf8("Fişier bază de date Access (*.mdb)")});
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormRidAVTest, TheDrawingBesideTheSectorFileIsOpenedWithTheDesktop) {
  auto form = Form(SectorFile(2));
  test::Touch(Path("plan.dwg"));
  auto* rec = new RecordingShellOpener;
  auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  auto* dwg = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
  dwg->setText(QStringLiteral("plan.dwg"));
  form->Options().ButtonedEditFisDwgRightButtonClick();
  dwg->setText(QStringLiteral("missing.dwg"));
  form->Options().ButtonedEditFisDwgRightButtonClick();
  const auto mine = SetShellOpener(std::move(old));
  ASSERT_EQ(rec->opened.size(), 1);
  EXPECT_EQ(rec->opened[0].toLocalFile(), Path("plan.dwg"));
  form->close();
}

TEST_F(FormRidAVTest, MessageWindowAndTitleViewerDockedAsTheSettingsSay) {
  ASSERT_TRUE(WriteBytes(files.iniFile,
                         "[FormRidAV setting]\r\nDPI=96\r\nLeft=10\r\nTop=10\r\nRight=1010\r\nBottom=710\r\n"
                         "VisibleFormChk=1\r\nWinIsDockedChk=1\r\nDockingIndexChk=0\r\nDockingWidthChk=250\r\n"
                         "VisibleFormPdf=1\r\nWinIsDockedPdf=1\r\nDockingIndexPdf=1\r\nDockingWidthPdf=200\r\n"));
  auto form = Form();
  ASSERT_NE(form->FormCheck(), nullptr);
  ASSERT_NE(form->FormViewPdf(), nullptr);
  auto* left = form->findChild<QWidget*>(QStringLiteral("PanelLeftChk"));
  auto* right = form->findChild<QWidget*>(QStringLiteral("PanelRightPdf"));
  EXPECT_TRUE(left->isVisible());
  EXPECT_TRUE(right->isVisible());
  EXPECT_TRUE(left->isAncestorOf(form->FormCheck()));
  EXPECT_TRUE(right->isAncestorOf(form->FormViewPdf()));
  EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("PanelBottomChk"))->isVisible());
  const TSCLayout l = form->CurrentLayout();
  EXPECT_TRUE(l.winIsDockedChk && l.winIsDockedPdf);
  EXPECT_EQ(l.dockingIndexChk, 0);
  EXPECT_EQ(l.dockingIndexPdf, 1);
  EXPECT_TRUE(l.visibleFormChk && l.visibleFormPdf);
  form->close();
}

TEST_F(FormRidAVTest, SettingsAtAFirstRunAtClosingAndAReadOnlyFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  {
    auto form = Form();
    // A first run writes the section at once.
    EXPECT_TRUE(test::PyIniSection(files.iniFile, QString::fromUtf16(kFormRidAVSection)).contains(QStringLiteral("Right=")));
    form->Grid()->SetColWidths(5, 133);
    form->close();
    EXPECT_FALSE(form->isVisible());
  }
  const QString s = test::PyIniSection(files.iniFile, QString::fromUtf16(kFormRidAVSection));
  for (const char* kv : {"GridParc5=133", "VisibleFormChk=1", "DockingIndexChk=", "LastObsImob=", "UseAtSaveLucr=1"})
    EXPECT_TRUE(s.contains(QString::fromUtf8(kv))) << kv << "\n" << s.toStdString();
  // A settings file that cannot be written: closing still ends, soon.
  QFile::setPermissions(files.iniFile, QFile::ReadOwner);
  QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
  auto again = Form();
  EXPECT_EQ(again->CurrentLayout().gridParc.value(5), 133);
  QElapsedTimer t;
  t.start();
  again->close();
  EXPECT_FALSE(again->isVisible());
  EXPECT_LT(t.elapsed(), 5000);
  QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(files.iniFile, QFile::ReadOwner | QFile::WriteOwner);
}

// A close asked while a save runs (the key or the window's button, handled
// while the save lets events through) is refused without a message, and the
// save ends whole; a close once the save has ended closes the window.
TEST_F(FormRidAVTest, ACloseDuringASaveIsRefusedAndTheSaveEndsWhole) {
  const QString a = SectorFile(3);
  auto f = Form(a);
  int closed = 0;
  QObject::connect(f.get(), &TFormRidAV::Closed, [&] { ++closed; });
  f->Grid()->SetCells(2, 1, QStringLiteral("77"));
  // The close comes from inside the save, once it runs.
  const auto info = f->Editor().GetInfoLucr;
  int asked = 0;
  bool accepted = true;
  f->Editor().GetInfoLucr = [&](TInfo& i) {
    if (info) info(i);
    if (asked++ == 0) accepted = f->close();
  };
  f->SaveClick();
  f->Editor().GetInfoLucr = info;
  ASSERT_GT(asked, 0) << "the save did not run";
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(sink.errors.isEmpty() && sink.questions.isEmpty()) << sink.errors.join(u'|').toStdString()
                                                                 << sink.questions.join(u'|').toStdString();
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(a, ver));
  EXPECT_EQ(back.Rows().Cell(2, 1), QStringLiteral("77"));
  EXPECT_FALSE(f->windowTitle().contains(u'*')) << f->windowTitle().toStdString();
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(closed, 1);
}

// The menus of the file buttons: Save as moves the lock to the new file,
// the whole table goes to one CPXML file, closing empties the table and
// frees the file, and the open button's menu lists the recent files.
TEST_F(FormRidAVTest, SaveAsCpxmlCloseAndRecentFromTheButtonMenus) {
  const QString a = SectorFile(3);
  ASSERT_TRUE(WriteBytes(files.optFile, "[VUD options]\r\n"));
  auto f = Form(a);
  ASSERT_TRUE(IsFileInUse(a, faReadWriteExcl, false));
  auto menuOf = [&](const char* button) {
    auto* b = f->findChild<QToolButton*>(QString::fromLatin1(button));
    return b ? b->menu() : nullptr;
  };
  QMenu* save = menuOf("SizeButtonSaveSC");
  ASSERT_TRUE(save);
  QStringList texts;
  for (QAction* act : save->actions())
    if (!act->isSeparator()) texts << act->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Salvaţi &ca ..."), QString::fromUtf8("Salvaţi imobile în fişier C&Pxml ..."),
                                QString::fromUtf8("Salvaţi &selectat ..."),
                                QString::fromUtf8("Salvaţi imobile în fişiere SC&xml ..."),
                                QString::fromUtf8("Închide &fişier")}));
  // The documents and exports are in the documents button's menu.
  QMenu* docs = menuOf("SizeButtonSaveDocsCG");
  ASSERT_TRUE(docs);
  texts.clear();
  for (QAction* act : docs->actions())
    if (!act->isSeparator()) texts << act->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Salvează documente"),
                                QString::fromUtf8("Salvaţi ca rectificate imobilele din mesaje"),
                                QString::fromUtf8("Documente plan parcelar"),
                                QString::fromUtf8("Salvaţi opis sectoare cadastrale ..."),
                                QString::fromUtf8("Raport calcul valoare servicii cadastrale"),
                                QString::fromUtf8("Salvaţi contestaţii pentru eTerra ..."),
                                QString::fromUtf8("Exportaţi tabelul parcelar în Excel"),
                                QString::fromUtf8("Exportaţi tabel date identificare în Excel"),
                                QString::fromUtf8("Exportaţi registru contestaţii în Excel")}));
  f->SaveDialog = [this](const QString&) { return Path("as.SCxml"); };
  save->actions()[0]->trigger();
  EXPECT_FALSE(IsFileInUse(a, faReadWriteExcl, false));
  EXPECT_TRUE(IsFileInUse(Path("as.SCxml"), faReadWriteExcl, false));
  EXPECT_TRUE(f->windowTitle().contains("as.SCxml"));
  f->SaveCPxmlDialog = [this](const QString&) { return Path("all.cpxml"); };
  save->actions()[1]->trigger();
  EXPECT_TRUE(QFileInfo(Path("all.cpxml")).size() > 0);
  // Again: the program's CPxml dialog, in the folder with the name chosen
  // last; a name typed without its extension gets it.
  f->SaveCPxmlDialog = nullptr;
  {
    test::TFileDialogAnswer answer;
    answer.Typed = QStringLiteral("again");
    save->actions()[1]->trigger();
    EXPECT_EQ(answer.Title, QString::fromUtf8("Salvează în fişier CPxml"));
    EXPECT_EQ(answer.Filters, QStringList{QString::fromUtf8("Fişier CPxml 2.0 (*.CPxml)")});
    EXPECT_EQ(answer.Proposed, "all.cpxml");
    EXPECT_EQ(QFileInfo(answer.Folder).canonicalFilePath(), QFileInfo(Path("")).canonicalFilePath());
  }
  EXPECT_TRUE(QFileInfo(Path("again.CPxml")).size() > 0) << QDir(Path("")).entryList(QDir::Files).join(u',').toStdString();
  // The open button's menu: the file browser, the recent files (the open
  // one left out), a separator, the close.
  QMenu* open = menuOf("SizeButtonOpenSC");
  ASSERT_TRUE(open);
  QStringList items;
  for (QAction* act : open->actions()) items << (act->isSeparator() ? QStringLiteral("-") : act->text());
  EXPECT_EQ(items, (QStringList{QString::fromUtf8("Arată în dosar"), QString::fromUtf8("Deschise recent"),
                                QStringLiteral("-"), QString::fromUtf8("Închide fişier")}));
  QMenu* recent = f->findChild<QMenu*>(QStringLiteral("PopupMenuOpenRecent"));
  ASSERT_TRUE(recent);
  emit open->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions()[0]->objectName(), QStringLiteral("ItemOR0"));
  EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&0 ") + a) << recent->actions()[0]->text().toStdString();
  save->actions().last()->trigger();
  EXPECT_FALSE(IsFileInUse(Path("as.SCxml"), faReadWriteExcl, false));
  EXPECT_EQ(f->Grid()->RowCount(), 2);
  EXPECT_FALSE(f->windowTitle().contains("as.SCxml"));
  // The recent item opens its file again.
  emit open->aboutToShow();
  ASSERT_GE(recent->actions().size(), 1);
  recent->actions()[0]->trigger();
  EXPECT_TRUE(f->windowTitle().contains("SCxml")) << f->windowTitle().toStdString();
}

// The title button: down on a title cell (column 9), the scan of that
// title found in the deeds folder is shown in the title viewer, once for
// the same title; a title without a scan says why beside the table and
// shows nothing; up, a title cell shows nothing. Its state outlives the
// window. "Arată în dosar" is offered for an existing open file and
// shows its folder through the shell.
TEST_F(FormRidAVTest, TitleButtonShowsTheScannedTitleAndTheOpenMenuTheFolder) {
  const QString a = SectorFile(3);
  ASSERT_TRUE(QDir().mkpath(Path("acte/2026")));
  const QString pdf = Path("acte/2026/TP 70 Pop.pdf");
  ASSERT_TRUE(WriteBytes(pdf, "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                              "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                              "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n"
                              "trailer<</Root 1 0 R>>\n%%EOF\n"));
  auto f = Form(a);
  auto* caleActe = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_TRUE(caleActe);
  caleActe->setText(Path("acte"));
  TWorkRowStore& rows = f->Editor().Rows();
  rows.SetCell(wcNrTitlu, 1, QStringLiteral("70"));
  rows.SetCell(wcNrTitlu, 2, QStringLiteral("71"));
  QToolButton* tp = f->ViewTPButton();
  ASSERT_TRUE(tp);
  EXPECT_EQ(tp->text(), QString::fromUtf8("Vizualizare titlu"));
  TXStringGrid* g = f->Grid();
  const auto shown = [&] { return f->FormViewPdf() && f->FormViewPdf()->isVisible() ? f->FormViewPdf()->LastFileName() : QString(); };

  // Up: a title cell shows nothing.
  if (tp->isChecked()) tp->click();
  ASSERT_FALSE(tp->isChecked());
  g->SetRow(1);
  g->SetCol(wcNrTitlu);
  EXPECT_EQ(shown(), QString());
  // Down on the title cell: shown at once.
  tp->click();
  ASSERT_TRUE(tp->isChecked());
  EXPECT_EQ(shown(), pdf);
  EXPECT_EQ(f->FormViewPdf()->Document()->pageCount(), 1);
  EXPECT_FALSE(f->ShowTitleSC(wcImobil, 1, false)) << "only column 9";
  EXPECT_TRUE(f->ShowTitleSC(wcNrTitlu, 1, false));
  EXPECT_EQ(shown(), pdf);
  // A title without a scan: nothing shown.
  EXPECT_FALSE(f->ShowTitleSC(wcNrTitlu, 2, false));
  // The state outlives the window.
  tp->click();
  f->close();
  f.reset();
  auto again = Form(a);
  EXPECT_FALSE(again->ViewTPButton()->isChecked());
  again->ViewTPButton()->click();
  again->close();
  again.reset();
  again = Form(a);
  EXPECT_TRUE(again->ViewTPButton()->isChecked());

  // "Arată în dosar": the folder of the open file, through the shell.
  auto rec = std::make_unique<RecordingShellOpener>();
  RecordingShellOpener* opened = rec.get();
  auto before = SetShellOpener(std::move(rec));
  QAction* explorer = again->findChild<QAction*>(QStringLiteral("ShowInExplorer"));
  ASSERT_TRUE(explorer);
  emit again->OpenMenuSC()->aboutToShow();
  EXPECT_TRUE(explorer->isEnabled());
  explorer->trigger();
  ASSERT_EQ(opened->opened.size(), 1);
  EXPECT_EQ(opened->opened[0], QUrl::fromLocalFile(QFileInfo(a).absolutePath()));
  // Closed: nothing to show.
  again->findChild<QAction*>(QStringLiteral("CloseOpenFile"))->trigger();
  emit again->OpenMenuSC()->aboutToShow();
  EXPECT_FALSE(explorer->isEnabled());
  EXPECT_FALSE(again->ShowInExplorerSCClick());
  EXPECT_EQ(opened->opened.size(), 1);
  SetShellOpener(std::move(before));
}

// "DELETED" from the CAD, whatever the message's code, clears only the
// selected rows that hold a deleted handle, and the table shows it.
TEST_F(FormRidAVTest, DeletedAnswerClearsTheSelectedRowsOfItsHandles) {
  auto f = Form(SectorFile(3));
  f->Editor().Rows().SetCell(wcHandle, 1, QStringLiteral("1A"));
  f->Editor().Rows().SetCell(wcHandle, 3, QStringLiteral("3C"));
  f->Grid()->SetSelection(TGridRect{1, 1, 5, 2});
  QFile x(files.exchFile);
  ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  x.write("DEL_ENTS\r\n1A\r\n3C\r\n");
  x.close();
  EXPECT_EQ(f->Protocol().Handle({1, f->BusHandle(), kEdCodeAskFile, 0, QStringLiteral("DELETED")}), qint64(kEdCodeAskFile));
  EXPECT_EQ(f->Grid()->Cells(wcHandle, 1), QString());
  EXPECT_EQ(f->Grid()->Cells(wcHandle, 3), QStringLiteral("3C"));  // outside the selection
  EXPECT_TRUE(f->Editor().Modified());
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
}

// A "GSC" start fills the table from the drawing's records at the first
// activation: the sector number of the records' vote, the unit of its
// SIRUTA code, the data the drawing's and unmodified, the exchange file
// emptied.
TEST_F(FormRidAVTest, AGscStartFillsTheTableFromTheDrawingsRecords) {
  QStringList lines;
  for (const char* h : {"1A", "2B", "3C"})
    lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << h << QStringLiteral("%1").arg(h[0])
          << (h[0] == '2' ? "9" : "4") << "202,17300" << "1 0 0" << "2 10 0" << "3 10 10" << "END" << "0";
  ASSERT_TRUE(SaveListToFile(lines, files.exchFile, etUnicode));
  auto f = Form();
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
  ASSERT_EQ(f->Grid()->RowCount(), 4);
  EXPECT_EQ(f->Grid()->Cells(wcHandle, 3), QStringLiteral("3C"));
  EXPECT_EQ(f->Grid()->Cells(wcSupMas, 1), QStringLiteral("50"));
  auto* sect = f->findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"));
  ASSERT_NE(sect, nullptr);
  EXPECT_EQ(sect->text(), QStringLiteral("4"));
  EXPECT_EQ(f->Address().SelSiruta(), 202);
  EXPECT_TRUE(f->Editor().FDataIsFromCAD);
  EXPECT_FALSE(f->Editor().Modified());
  EXPECT_TRUE(f->LstStrFromTmp().isEmpty());
}

// A "GSC" start whose records carry the work's information: the drawing the
// CAD started from is the work's, and the start is no change (the panel's
// information taken again leaves the work unmodified, the close asks
// nothing). The user's change of the drawing through the work panel, and a
// change of the work's information in place, are asked about at the close.
TEST_F(FormRidAVTest, AGscStartKeepsItsDrawingUnchangedAndTheWorkInformationsChangesAreAsked) {
  QStringList header{"PLOVIT_SC", "17.3"};
  for (int i = 2; i <= kInfoLstStrCount; ++i) header << (i == 10 ? "L-1" : i == 12 ? "4" : i == 13 ? "202" : "");
  const QStringList record{"IMOB_DATA", "X 0 0", "T", "3", "1A", "1", "4", "202,17300", "1 0 0", "2 10 0", "3 10 10",
                           "END", "0"};
  const QString start = Path("plan.dwg"), other = Path("other.dwg");
  enum TChange { None, ByPanel, InPlace };
  for (const TChange change : {None, ByPanel, InPlace}) {
    SCOPED_TRACE(int(change));
    ASSERT_TRUE(SaveListToFile(header + record, files.exchFile, etUnicode));
    TSCStart s;
    s.code = QStringLiteral("GSC");
    s.dwgFile = start;
    auto f = ShowForm(s);
    ASSERT_EQ(f->Grid()->Cells(wcHandle, 1), QStringLiteral("1A"));
    auto* dwg = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
    ASSERT_TRUE(dwg);
    EXPECT_EQ(dwg->text(), start);
    const TInfo& info = f->Editor().Document().WorkFile().Info();
    EXPECT_EQ(info.DwgFile, start);
    EXPECT_EQ(info.LucrNr, QStringLiteral("L-1"));
    EXPECT_FALSE(f->Editor().Modified());
    f->Editor().TakePanelInfo();
    EXPECT_FALSE(f->Editor().Modified()) << "the panel's information taken again is no change";
    if (change == ByPanel) {
      f->Options().SetOptPanelOpen(true, false);
      dwg->setFocus();
      QApplication::processEvents();
      dwg->setText(other);
      f->Grid()->setFocus();
      QApplication::processEvents();
      f->Options().SetOptPanelOpen(false, false);
      EXPECT_TRUE(f->Editor().Modified());
      f->Editor().TakePanelInfo();
      EXPECT_EQ(info.DwgFile, other);
    } else if (change == InPlace) {
      f->Editor().Document().WorkFile().InfoSuplLucrPP().VecNord = QStringLiteral("drum");
      EXPECT_TRUE(f->Editor().Modified());
    }
    sink.questions.clear();
    sink.answers = {mrNo};
    f->close();
    EXPECT_EQ(sink.questions.size(), change == None ? 0 : 1);
  }
}

// The tick dialog of "Salvaţi selectat" names what is chosen in its caption
// and saves with its accept button (the shared accept caption comes back);
// its two geometry choices can be ticked.
TEST_F(FormRidAVTest, TheSaveSelectedDialogNamesWhatIsChosenAndSaves) {
  auto f = Form(SectorFile(2));
  const QString before = ui::DlgCheckItemTexts().Select;
  QString title, accept;
  QList<bool> geometryEnabled;
  bool seen = false;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, t, [t, &title, &accept, &geometryEnabled, &seen] {
    auto* dlg = qobject_cast<ui::TFormDlgCheckItem*>(QApplication::activeModalWidget());
    if (!dlg) return;
    t->stop();
    t->deleteLater();
    title = dlg->windowTitle();
    accept = dlg->Frame.ButtonSelect->text();
    for (int i = 0; i < 2 && i < dlg->CheckListBoxItems->count(); ++i)
      geometryEnabled << bool(dlg->CheckListBoxItems->item(i)->flags() & Qt::ItemIsEnabled);
    seen = true;
    dlg->reject();
  });
  t->start(20);
  EXPECT_FALSE(f->SaveSelectedClick());
  ASSERT_TRUE(seen);
  const QString prompt = QString::fromUtf8("tipurile de imobile ce doriţi a fi salvate");
  EXPECT_EQ(title, FillMsg(ui::DlgCheckItemTexts().Caption, prompt));
  EXPECT_TRUE(title.contains(prompt)) << title.toStdString();
  EXPECT_EQ(accept, QString::fromUtf8("&Salvaţi"));
  EXPECT_EQ(ui::DlgCheckItemTexts().Select, before);
  // "Imobilele cu geometrie" and "Imobilele fără geometrie" can be ticked.
  EXPECT_EQ(geometryEnabled, (QList<bool>{true, true}));
}

// The editor's dialogs take its font: the window font of the program's font
// settings reaches the choice of what to save.
TEST_F(FormRidAVTest, TheSaveSelectedDialogIsInTheWindowFont) {
  const test::TFontsKept kept(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.winFontName = QStringLiteral("Liberation Serif");
  auto f = Form(SectorFile(2));
  QString family;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, t, [t, &family] {
    auto* dlg = qobject_cast<ui::TFormDlgCheckItem*>(QApplication::activeModalWidget());
    if (!dlg) return;
    t->stop();
    t->deleteLater();
    family = dlg->CheckListBoxItems->font().family();
    dlg->reject();
  });
  t->start(20);
  EXPECT_FALSE(f->SaveSelectedClick());
  EXPECT_EQ(family, QStringLiteral("Liberation Serif"));
}

// "Salvaţi selectat" from the save menu: the ticked choice marks the rows
// with geometry, which alone go into the chosen file; a choice that matches
// no row gives message 292 and writes nothing.
TEST_F(FormRidAVTest, SaveSelectedWritesOnlyTheMatchingRows) {
  PLOVIT_REQUIRE_TOOL("python3");
  auto f = Form(SectorFile(4));
  TWorkRowStore& rows = f->Editor().Rows();
  rows.SetOutline(1, wftest::Square(500000, 400000, 20, QStringLiteral("P"), 1));
  rows.SetOutline(3, wftest::Square(500040, 400000, 20, QStringLiteral("P"), 5));
  int withGeom = 0;
  for (int r = 1; r < rows.RowCount(); ++r) withGeom += RowHasParcela(rows, r) ? 1 : 0;
  ASSERT_GE(withGeom, 2);
  const QString out = Path("selectat.SCxml");
  f->SaveDialog = [&](const QString&) { return out; };
  const auto tick = [&](const QString& caption) {
    f->SelectItemsDialog = [caption](TStringList& items) {
      for (int i = 0; i < items.Count(); ++i) items.SetObject(i, items.Strings(i) == caption ? 1 : 0);
      return true;
    };
  };
  tick(QStringLiteral("Imobilele cu geometrie"));
  ASSERT_TRUE(f->SaveSelectedClick()) << f->Editor().LastError().toStdString();
  const auto r = test::Run(QStringLiteral("python3"), {"-c",
                                                      "import sys, xml.etree.ElementTree as E\n"
                                                      "print(len(E.parse(sys.argv[1]).getroot().find('Imobile')))\n",
                                                      out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed().toInt(), withGeom);
  // Nothing without geometry when every row has it.
  for (int k = 1; k < rows.RowCount(); ++k)
    if (!RowHasParcela(rows, k)) rows.SetOutline(k, wftest::Square(501000 + 40 * k, 400000, 20, QStringLiteral("Q"), 9 * k));
  QFile::remove(out);
  sink.errors.clear();
  tick(QString::fromUtf8("Imobilele fără geometrie"));
  EXPECT_FALSE(f->SaveSelectedClick());
  EXPECT_FALSE(QFileInfo::exists(out));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QStringLiteral("Nu au fost identificate imobile"))) << sink.errors[0].toStdString();
}

// Another window rewrote the open file: with unsaved edits the save prompt
// comes first, then the reload question; the window shows the file again.
TEST_F(FormRidAVTest, AReloadAskedByAnotherWindowPromptsForTheEditsFirst) {
  const QString a = SectorFile(3);
  auto f = Form(a);
  const QString before = f->Grid()->Cells(wcTarla, 1);
  f->Editor().Rows().SetCellRecorded(wcTarla, 1, QStringLiteral("edit"));
  ASSERT_TRUE(f->Editor().Modified());
  sink.answers = {mrNo, mrYes};
  EXPECT_EQ(f->Protocol().Handle({1, f->BusHandle(), kEdCodeReload, 0, a}), kEdCodeReload);
  ASSERT_EQ(sink.questions.size(), 2);
  EXPECT_TRUE(sink.questions[1].contains(a)) << sink.questions[1].toStdString();
  EXPECT_EQ(f->Grid()->Cells(wcTarla, 1), before);
  EXPECT_FALSE(f->windowTitle().endsWith('*')) << f->windowTitle().toStdString();
  EXPECT_TRUE(IsFileInUse(a, faReadWriteExcl, false));
}

// Files and a folder dropped on the table: the first sector file opens here,
// the sector files of the folder tree each in a new process (a recording
// fake program), one after the other, at most the limit after a question
// naming the number; other files are not taken.
TEST_F(FormRidAVTest, DroppedFilesAndAFolderOpenHereAndInNewProcesses) {
  const QString a = SectorFile(3);
  ASSERT_TRUE(QDir(tmp.path()).mkpath("drop/sub"));
  {
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("drop/b.SCxmz"), false, false, h));
    ASSERT_TRUE(w.SaveToXmlFile(Path("drop/sub/c.SCXML"), false, false, h));
  }
  test::Touch(Path("drop/note.txt"));
  const QString fake = Path("fake.sh");
  ASSERT_TRUE(WriteBytes(fake, ("#!/bin/sh\necho \"$@\" >> '" + Path("started.txt") + "'\n").toUtf8()));
  QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  auto drop = [](TFormRidAV& f, const QStringList& names) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& n : names) urls << QUrl::fromLocalFile(n);
    mime.setUrls(urls);
    QWidget* vp = f.Grid()->viewport();
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent ev(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
  };
  // The lines the fake wrote, once there are n of them (bounded wait).
  auto started = [this](int n) {
    QStringList l;
    for (int i = 0; i < 100; ++i) {
      QFile f(Path("started.txt"));
      if (f.open(QIODevice::ReadOnly)) l = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
      if (l.size() >= n) break;
      QThread::msleep(20);
    }
    return l;
  };
  auto f = Form();
  f->EditorProgram = fake;
  f->DropWaitPasses = 2;
  // Only other files: nothing opened, nothing started.
  drop(*f, {Path("drop/note.txt")});
  EXPECT_FALSE(QFile::exists(Path("started.txt")));
  sink.answers = {mrYes};
  drop(*f, {a, Path("drop"), Path("drop/note.txt")});
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions.value(0).contains(QStringLiteral(" 2 "))) << sink.questions.value(0).toStdString();
  EXPECT_TRUE(IsFileInUse(a, faReadWriteExcl, false)) << "the first file was not opened here";
  EXPECT_EQ(started(2), (QStringList{"/SC " + Path("drop/b.SCxmz"), "/SC " + Path("drop/sub/c.SCXML")}));
  // Past the limit: the question names both numbers and only the limit starts.
  QFile::remove(Path("started.txt"));
  f->MaxDropProcesses = 1;
  sink.questions.clear();
  sink.answers = {mrYes};
  drop(*f, {a, Path("drop")});
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("cel mult 1"))) << sink.questions[0].toStdString();
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("cele 2"))) << sink.questions[0].toStdString();
  EXPECT_EQ(started(1), QStringList{"/SC " + Path("drop/b.SCxmz")});
  EXPECT_TRUE(IsFileInUse(a, faReadWriteExcl, false));
}

// The properties the message window marked go to a new editor of the same
// CAD: its start names the CAD font folder, kind and version this editor was
// started with (a recording fake program, one argument a line).
TEST_F(FormRidAVTest, MarkedPropertiesGoToANewEditorOfTheSameCad) {
  auto form = Form(SectorFile(3));
  const QString fake = Path("fake.sh");
  const QString fonts = Path("CAD fonts");
  frame::CmdLineFileNames().cadFontDir = fonts;
  ASSERT_TRUE(WriteBytes(fake, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Path("started.part") + "'; mv '" +
                                Path("started.part") + "' '" + Path("started.txt") + "'\n")
                                   .toUtf8()));
  QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  form->EditorProgram = fake;
  const quint8 kind = CadKind;
  const qint32 version = CadVersion;
  CadKind = 2;
  CadVersion = 230000;
  TFormCheckTabSC* w = form->FormCheck();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->OpenSelImobToFileEvent);
  w->OpenSelImobToFileEvent();
  CadKind = kind;
  CadVersion = version;
  for (int i = 0; i < 100 && !QFileInfo::exists(Path("started.txt")); ++i) QThread::msleep(20);
  frame::CmdLineFileNames() = {};
  const QStringList args = QString::fromUtf8(wftest::ReadBytes(Path("started.txt"))).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(args.size(), 8) << args.join(u'|').toStdString();
  EXPECT_EQ(args.first(), QStringLiteral("GSC"));
  EXPECT_EQ(args[2], fonts) << args.join(u'|').toStdString();
  EXPECT_EQ(args.mid(args.size() - 4), (QStringList{"2", "230000", "0", "T"})) << args.join(u'|').toStdString();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The message window asks the editor about its columns: a disabled column
// is named by warning 576 with its caption on one line, and a value a
// message carries into it is not written.
TEST_F(FormRidAVTest, AMessageIntoADisabledColumnNamesItsCaption) {
  auto form = Form(SectorFile(3));
  TXStringGrid* g = form->Grid();
  EXPECT_TRUE(form->ColumnEnabled(sc::colImobil));
  EXPECT_EQ(GetColCaptionLine(form->ColumnCaption(sc::colImobil)), QStringLiteral("DESCRIEREA IMOBILULUI"));
  g->Columns(sc::colImobil)->SetEnabled(false);
  EXPECT_FALSE(form->ColumnEnabled(sc::colImobil));
  TFormCheckTabSC* w = form->FormCheck();
  ASSERT_NE(w, nullptr);
  const QString before = g->Cells(sc::colImobil, 2);
  w->AddGroupNode(sc::pntImob, QStringLiteral("VERIFICARE IMOBILE: [1]"));
  auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtConfirmation, 351, sc::colImobil, 2, 1, 2, 0, 0);
  m->UseCellValue = true, m->CellValue = QStringLiteral("x");
  w->AddMsgNode(sc::pntImob, QStringLiteral("Rândul (2): valoare"), std::move(m));
  QTreeWidgetItem* it = w->Tree()->topLevelItem(0)->child(0);
  w->Tree()->setCurrentItem(it);
  sink.errors.clear();
  emit w->Tree()->itemDoubleClicked(it, 0);
  EXPECT_EQ(g->Cells(sc::colImobil, 2), before);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("„DESCRIEREA IMOBILULUI”"))) << sink.errors[0].toStdString();
  form->close();
}


// The bulk windows of the sector table: each refused with its message over
// an empty table; the street names window in sector mode lists the table's
// streets, and its replacement is one step of the work's history.
TEST_F(FormRidAVTest, BulkWindowsOverTheSectorTableRecordIntoTheWorksHistory) {
  auto form = Form();
  sink.errors.clear();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(form->BulkWindowSC(k), nullptr) << k;
  ASSERT_EQ(sink.errors.size(), 4) << sink.errors.join('|').toStdString();
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Nu există date în coloana"))) << sink.errors[0].toStdString();
  EXPECT_EQ(sink.errors[3], GetMsgVUD(30));
  for (const char* b : {"ToolButtonDelDeed", "ToolButtonReplaceDeed", "ToolButtonReplacePers", "ToolButtonReplaceStr"})
    EXPECT_NE(form->findChild<QAction*>(QLatin1String(b)), nullptr) << b;

  TXStringGrid* g = form->Grid();
  TImobil im;
  im.FAddress.SetAddressSiruta(201);
  im.FAddress.StreetType = 13;
  im.FAddress.SetStreetName(QStringLiteral("Unirii"));
  auto* land = new TParcela;
  land->SetIsTeren(true);
  im.Parcele.Add(land);
  g->SetCells(2, 1, QStringLiteral("101"));
  g->SetCells(10, 1, im.SaveToCsvString(u','));
  auto* w = dynamic_cast<TFormReplaceStr*>(form->BulkWindowSC(3));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->RowCountData(), 1);
  EXPECT_EQ(w->OldName(0), QStringLiteral("Str. Unirii"));
  w->CheckModifAdrPers->setChecked(false);
  w->SetNewName(0, QStringLiteral("Str. Horea"));
  const int steps = form->Editor().Rows().UndoStack()->Count();
  EXPECT_TRUE(w->Replace());
  EXPECT_TRUE(g->Cells(10, 1).contains(QStringLiteral("Horea")));
  EXPECT_EQ(form->Editor().Rows().UndoStack()->Count(), steps + 1);
  form->Editor().Rows().UndoStack()->Undo();
  EXPECT_TRUE(g->Cells(10, 1).contains(QStringLiteral("Unirii")));
  EXPECT_FALSE(g->Cells(10, 1).contains(QStringLiteral("Horea")));
  delete w;
}

// The message window's three panels by kind (the settings' index), taken
// out of its panel from its menu: it floats over the panel's place at the
// panel's size, the empty panel goes; the panel comes back at that size.
TEST_F(FormRidAVTest, TheMessageWindowFloatsFromItsPanelAndThePanelComesBackAtItsSize) {
  ASSERT_TRUE(WriteBytes(files.iniFile,
                         "[FormRidAV setting]\r\nDPI=96\r\nLeft=10\r\nTop=10\r\nRight=1010\r\nBottom=710\r\n"
                         "VisibleFormChk=1\r\nWinIsDockedChk=1\r\nDockingIndexChk=0\r\nDockingWidthChk=250\r\n"));
  auto form = Form();
  ASSERT_NE(form->FormCheck(), nullptr);
  const struct {
    const char* panel;
    int chk, pdf;
  } kinds[] = {{"PanelLeftChk", 0, -1},  {"PanelRightChk", 1, -1}, {"PanelBottomChk", 2, -1},
               {"PanelLeftPdf", -1, 0},  {"PanelRightPdf", -1, 1}, {"PanelBottomPdf", -1, 2},
               {"PanelGridParc", -1, -1}};
  for (const auto& k : kinds) {
    auto* p = form->findChild<QWidget*>(QString::fromLatin1(k.panel));
    ASSERT_NE(p, nullptr) << k.panel;
    EXPECT_EQ(form->Docks().GetPanelKindChk(p), k.chk) << k.panel;
    EXPECT_EQ(form->Docks().GetPanelKindPdf(p), k.pdf) << k.panel;
    if (k.chk >= 0) { EXPECT_EQ(form->Docks().GetPanelChkOfKind(k.chk), p) << k.panel; }
    if (k.pdf >= 0) { EXPECT_EQ(form->Docks().GetPanelPdfOfKind(k.pdf), p) << k.panel; }
  }
  EXPECT_EQ(form->Docks().GetPanelKindChk(nullptr), -1);
  EXPECT_EQ(form->Docks().GetPanelChkOfKind(3), nullptr);
  EXPECT_EQ(form->Docks().GetPanelPdfOfKind(-1), nullptr);

  auto* left = form->findChild<QWidget*>(QStringLiteral("PanelLeftChk"));
  ASSERT_TRUE(left->isVisible() && left->isAncestorOf(form->FormCheck()));
  const QSize docked = left->size();
  const QPoint at = left->mapToGlobal(QPoint(0, 0));
  ASSERT_GT(docked.width(), 9);
  auto* dockable = form->FormCheck()->findChild<QAction*>(QStringLiteral("Dockable"));
  ASSERT_NE(dockable, nullptr);
  dockable->setChecked(false);
  QApplication::processEvents();
  EXPECT_FALSE(form->FormCheck()->IsDocked());
  EXPECT_TRUE(form->FormCheck()->isWindow());
  EXPECT_EQ(form->FormCheck()->size(), docked);
  EXPECT_EQ(form->FormCheck()->geometry().topLeft(), at);
  EXPECT_FALSE(left->isVisible());
  EXPECT_EQ(left->width(), 9);
  EXPECT_FALSE(form->CurrentLayout().winIsDockedChk);

  // The panel remembered comes back at the size it had, not at the 9
  // pixels it was held at while hidden.
  EXPECT_EQ(form->Docks().RestoreDockPanelChk(), left);
  QApplication::processEvents();
  EXPECT_TRUE(left->isVisible());
  EXPECT_NEAR(left->width(), docked.width(), 2);
  form->close();
}

// The address boxes from a SIRUTA code: a locality gives its county, unit,
// built-up destination and itself; a unit the unit outside the built-up
// area; a given destination is taken as given; an unknown code leaves no
// county chosen.
TEST_F(FormRidAVTest, TheAddressBoxesFollowASirutaCode) {
  auto form = Form();
  auto* jud = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  auto* loc = form->findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"));
  ASSERT_TRUE(jud && uat && dest && loc);
  const struct {
    int32_t code;
    int forced;  // -1: the code's own destination
    bool found;
    const char *jud, *uat;
    int dest;
    const char* loc;
    int32_t sel;
  } cases[] = {
      {202, -1, true, "Cluj", "Floreşti", 1, "Luna de Sus", 202},
      {200, -1, true, "Cluj", "Floreşti", 0, "", 200},
      {201, 0, true, "Cluj", "Floreşti", 0, "", 200},
      {301, 1, true, "Cluj", "Dej", 1, "Dej", 301},
      {999, -1, false, "", "", -1, "", 0},
  };
  for (const auto& c : cases) {
    const bool found = c.forced < 0 ? form->Options().SelectAdrBySiruta(c.code) : form->Options().SelectAdrBySirutaDest(c.code, c.forced);
    EXPECT_EQ(found, c.found) << c.code;
    EXPECT_EQ(jud->currentText(), QString::fromUtf8(c.jud)) << c.code;
    EXPECT_EQ(uat->currentText(), QString::fromUtf8(c.uat)) << c.code;
    EXPECT_EQ(dest->currentIndex(), c.dest) << c.code;
    EXPECT_EQ(loc->currentIndex() >= 0 ? loc->currentText() : QString(), QString::fromUtf8(c.loc)) << c.code;
    EXPECT_EQ(loc->isEnabled(), c.dest == 1) << c.code;
    EXPECT_EQ(form->Address().SelSiruta(), c.sel) << c.code;
    EXPECT_EQ(form->Editor().SelSiruta, c.sel) << c.code;
  }
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// "Salvaţi selectat" under the open file's own name writes the chosen rows
// into it (it used to be refused with an untranslated text); the table keeps
// every row and stays as modified as it was.
TEST_F(FormRidAVTest, SaveSelectedUnderTheOpenFilesNameWritesTheChosenRows) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString file = SectorFile(4);
  auto f = Form(file);
  TWorkRowStore& rows = f->Editor().Rows();
  rows.SetOutline(1, wftest::Square(500000, 400000, 20, QStringLiteral("P"), 1));
  int withGeom = 0;
  for (int r = 1; r < rows.RowCount(); ++r) withGeom += RowHasParcela(rows, r) ? 1 : 0;
  ASSERT_GE(withGeom, 1);
  const int all = rows.RowCount() - rows.FixedRows();
  ASSERT_GT(all, withGeom);
  f->SaveDialog = [&](const QString&) { return file; };
  f->SelectItemsDialog = [](TStringList& items) {
    for (int i = 0; i < items.Count(); ++i)
      items.SetObject(i, items.Strings(i) == QStringLiteral("Imobilele cu geometrie") ? 1 : 0);
    return true;
  };
  sink.errors.clear();
  ASSERT_TRUE(f->SaveSelectedClick()) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  const auto r = test::Run(QStringLiteral("python3"), {"-c",
                                                      "import sys, xml.etree.ElementTree as E\n"
                                                      "print(len(E.parse(sys.argv[1]).getroot().find('Imobile')))\n",
                                                      file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed().toInt(), withGeom);
  EXPECT_EQ(rows.RowCount() - rows.FixedRows(), all);
  EXPECT_EQ(f->Editor().CurFileSC(), file);
  f->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The hints of the bulk replacements as the window shows them.
TEST_F(FormRidAVTest, TheBulkReplacementsSayWhatTheyDo) {
  auto f = Form();
  const struct {
    const char* action;
    const char* hint;
  } cases[] = {{"ToolButtonReplaceDeed", "Înlocuiţi datele actelor unor imobile în tot tabelul"},
               {"ToolButtonReplacePers", "Înlocuiţi datele unor persoane în tot tabelul"}};
  for (const auto& c : cases) {
    auto* a = f->findChild<QAction*>(QLatin1String(c.action));
    ASSERT_NE(a, nullptr) << c.action;
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.hint)) << c.action;
  }
}

// The sector-file dialogs as the user meets them: the open dialog has three
// filters and starts on the one of the open file's ending (proposed in its
// folder) when another than all known files was chosen last; the save dialog
// has two, its own title, and starts on the ending of the file's name; the
// filter chosen is kept for the next dialog and for the settings.
TEST_F(FormRidAVTest, TheSectorFileDialogsStartOnTheFilterOfTheProposedFile) {
  const QString a = SectorFile(2);
  const QString b = Path("B.SCxmz");
  {
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(b, false, false, h));
    ReleaseFileLock(h);
    TIniFis ini(files.iniFile, false);
    ini.WriteInteger(QString::fromUtf16(editing::kFormRidAVSection), QStringLiteral("SCLastOpenFilterIdx"), 3);
    ASSERT_TRUE(ini.UpdateFile());
  }
  // What the dialog showed when it came up; then act(dialog) answers it.
  struct Seen {
    QString title, selected;
    QStringList filters, files;
  };
  const auto answer = [](Seen& seen, const std::function<void(QFileDialog*)>& act) {
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, &seen, act] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      t->stop();
      t->deleteLater();
      seen.title = dlg->windowTitle();
      seen.filters = dlg->nameFilters();
      seen.selected = dlg->selectedNameFilter();
      seen.files = dlg->selectedFiles();
      act(dlg);
    });
    t->start(20);
  };
  {
    auto f = Form(a);
    ASSERT_EQ(f->Editor().CurFileSC(), a);
    // Answered with what it proposes: a name given into the box races the
    // dialog's own reading of its folder.
    Seen open;
    answer(open, [](QFileDialog* dlg) { static_cast<QDialog*>(dlg)->accept(); });
    f->OpenClick();
    EXPECT_EQ(open.title, QString::fromUtf8("Alegeţi fişierul cu sectorul cadastral"));
    ASSERT_EQ(open.filters.size(), 3) << open.filters.join(u'|').toStdString();
    EXPECT_TRUE(open.filters[0].startsWith(QString::fromUtf8("Toate fişierele SC cunoscute")));
    EXPECT_TRUE(open.filters[0].contains(QStringLiteral("*.SCxml *.SCxmz"))) << open.filters[0].toStdString();
    EXPECT_EQ(open.selected, open.filters[1]) << "the open file is a .SCxml";
    EXPECT_EQ(open.files, QStringList{a});
    EXPECT_EQ(f->Editor().CurFileSC(), a);
    EXPECT_EQ(f->CurrentLayout().scLastOpenFilterIdx, 2) << "the filter the dialog ended on is remembered";
  }
  auto f = Form(b);
  ASSERT_EQ(f->Editor().CurFileSC(), b);
  Seen save;
  answer(save, [](QFileDialog* dlg) { static_cast<QDialog*>(dlg)->reject(); });
  f->SaveAsClick();
  EXPECT_EQ(save.title, QString::fromUtf8("Salvează sectorul cadastral în fişier"));
  ASSERT_EQ(save.filters.size(), 2) << save.filters.join(u'|').toStdString();
  EXPECT_TRUE(save.filters[1].contains(QStringLiteral("(*.SCxmz)"))) << save.filters[1].toStdString();
  EXPECT_EQ(save.selected, save.filters[1]) << "the file's name ends in .SCxmz";
  EXPECT_EQ(save.files, QStringList{b});
  EXPECT_EQ(f->Editor().CurFileSC(), b);
}

}  // namespace
}  // namespace plovit::cadastre::gui
