// The window of the multiple-cadastre editor offscreen: its settings written
// at closing and read back, the options panel sliding open and shut with
// Escape, and the title label following the work information of a file.
#include <QApplication>
#include <algorithm>
#include <functional>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QKeyEvent>
#include <QFormLayout>
#include <QLabel>
#include "WorkRowStore.h"
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QFileInfo>
#include <QTimer>

#include "CMTestKit.h"
#include "FrmIntCooInv.h"
#include "FrmGenCMParts.h"
#include "FiltruAutAct.h"
#include "MyIniFis.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "ProgressBarProc.h"
#include "SirutaVUD.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    cmtest::CMFixture::SetUp();
    const QString path = Path(QStringLiteral("Siruta.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n"
            "202;200;23;Luna de Sus;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(path, u';'));
  }
  void TearDown() override {
    ResetVocabRegisters();
    cmtest::CMFixture::TearDown();
  }
  // The events handled until done holds (ms at most); whether it holds.
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(FormTest, SettingsRoundTrip) {
  PLOVIT_REQUIRE_TOOL("python3");
  {
    TFormGenCM form(files, QStringLiteral("/CM"), QString());
    form.show();
    form.FirstActivation();
    QApplication::processEvents();
    auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(GetColCaptionLine(grid->Cells(2, 0)), QStringLiteral("Număr lucrare"));
    grid->SetColWidths(5, 133);
    form.Editor().CMInitialDir = QStringLiteral("/lucrari/cm");
    form.close();
    EXPECT_FALSE(form.isVisible());
  }
  const QString section = test::PyIniSection(files.iniFile, QString::fromUtf16(kFormGenCMSection));
  for (const char* kv : {"GridParc5=133", "CMInitialDir=/lucrari/cm", "VisibleFormChk=1", "DPI=", "Right="})
    EXPECT_TRUE(section.contains(QString::fromUtf8(kv))) << kv << "\n" << section.toStdString();
  TFormGenCM again(files, QStringLiteral("/CM"), QString());
  EXPECT_EQ(again.CurrentLayout().gridParc.value(5), 133);
  // A saved width below what its caption needs is widened.
  EXPECT_GE(again.CurrentLayout().gridParc.value(1), QFontMetrics(again.font()).horizontalAdvance(QStringLiteral("polilinie")));
  EXPECT_EQ(again.Editor().CMInitialDir, QStringLiteral("/lucrari/cm"));
}

// The progress bar of long work stands in the bottom button panel, hidden
// until a run shows it; shown it takes the panel's free middle and leaves
// the window's least width as it was, and the work file's own loops move it.
TEST_F(FormTest, ProgressBarInTheBottomPanelLeavesTheLeastWidth) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.resize(800, 700);
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  ui::TProgressBarProc* bar = form.ProgressBarCM();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), form.findChild<QWidget*>(QStringLiteral("PanelBtnBottom")));
  EXPECT_FALSE(bar->isVisible());
  const int least = form.minimumSizeHint().width();
  bar->InitProces(10, 0, false);
  bar->show();
  QApplication::processEvents();
  EXPECT_EQ(form.minimumSizeHint().width(), least);
  EXPECT_GE(bar->width(), 24);
  EXPECT_TRUE(QRect(QPoint(0, 0), form.size()).contains(QRect(bar->mapTo(&form, QPoint(0, 0)), bar->size())));
  bar->hide();
  // Saving the table goes through the work file, which shows its progress on the same bar.
  ASSERT_NE(form.Editor().Document().WorkFile().Progress(), nullptr);
  form.Editor().Document().WorkFile().Progress()->Start(4);
  EXPECT_TRUE(bar->isVisible());
  form.Editor().Document().WorkFile().Progress()->Finish();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(FormTest, OptionsPanelSlidesAndEscapeClosesIt) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* panel = form.findChild<QWidget*>(QStringLiteral("PanelOptLucr"));
  auto* slide = form.findChild<QPropertyAnimation*>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(slide, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(panel->width(), 0);
  // The slide over, and the layout has given the panel its last width.
  const auto slid = [&] { return slide->state() == QAbstractAnimation::Stopped && panel->width() == panel->maximumWidth(); };
  form.SetOptPanelOpen(true);
  // Its first width on the way.
  WaitFor([&] { return panel->width() > 0 || slid(); }, 3000);
  const int midway = panel->width();
  EXPECT_TRUE(WaitFor(slid, 3000));
  EXPECT_TRUE(form.OptPanelOpen());
  EXPECT_GT(panel->width(), 200);
  EXPECT_LT(midway, panel->width()) << "the panel did not slide";
  Key(&form, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor(slid, 3000));
  EXPECT_FALSE(form.OptPanelOpen());
  EXPECT_EQ(panel->width(), 0);
  // With the panel closed Escape stops a running operation.
  ProcessRunning = true;
  Key(&form, Qt::Key_Escape);
  EXPECT_FALSE(ProcessRunning);
  // Also when the key is pressed in the table.
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  ProcessRunning = true;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(grid, &esc);
  EXPECT_FALSE(ProcessRunning);
}

TEST_F(FormTest, TitleFollowsTheWorkInformation) {
  TFileDocCad w(false);
  wftest::FillWork(w, 3);
  // Cells already in their clean form: the open leaves the table unchanged.
  for (int r : {1, 2}) {
    w.Rows().SetCell(wcStrada, r, QStringLiteral("Str. Mare"));
    w.Rows().SetCell(wcNrPostal, r, QString::number(r));
    w.Rows().SetCell(wcTarla, r, QStringLiteral("12"));
    w.Rows().SetCell(wcParcela, r, QStringLiteral("3/1"));
    w.Rows().SetCell(wcNrTitlu, r, QStringLiteral("45"));
  }
  w.Info().Siruta = 202;
  w.Info().DestTerenType = 1;
  w.Info().PersAut.Nume = QStringLiteral("Pop");
  w.Info().PersAut.Prenume = QStringLiteral("Ion");
  TFileHandle h;
  const QString file = Path(QStringLiteral("Lucrare.CMxml"));
  ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  TFormGenCM form(files, QStringLiteral("/CM"), file);
  EXPECT_EQ(form.TitleText(), QStringLiteral("☼   Autorizat: ...   ☼   UAT ...   ☼"));
  form.show();
  form.FirstActivation();
  ASSERT_EQ(form.Editor().CurFileCM(), file);
  EXPECT_TRUE(form.TitleText().contains(QString::fromUtf8("UAT Floreşti, Intravilan, Loc. Luna de Sus")))
      << form.TitleText().toStdString();
  EXPECT_TRUE(form.TitleText().contains(QStringLiteral("Pop"))) << form.TitleText().toStdString();
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("EditBCPI"))->text(), QStringLiteral("BCPI Cluj-Napoca"));
  // The panel's count of the works says it is the total of the table.
  auto* nrLucr = form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  ASSERT_NE(nrLucr, nullptr);
  auto* panelLay = qobject_cast<QFormLayout*>(nrLucr->parentWidget()->layout());
  ASSERT_NE(panelLay, nullptr);
  auto* nrLabel = qobject_cast<QLabel*>(panelLay->labelForField(nrLucr));
  ASSERT_NE(nrLabel, nullptr);
  EXPECT_EQ(nrLabel->text(), QString::fromUtf8("Număr total lucrări"));
  EXPECT_FALSE(form.Editor().Modified());
  // Another destination from the panel: the table is changed and the title follows.
  auto* dest = form.findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  dest->setCurrentIndex(kDestMixt);
  EXPECT_TRUE(form.Editor().Modified());
  EXPECT_TRUE(form.TitleText().contains(QString::fromUtf8("UAT Floreşti, Mixt   ☼"))) << form.TitleText().toStdString();
  EXPECT_FALSE(form.findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"))->isEnabled());
  sink.answers = {mrNo};
  form.close();
}

// A close asked as the window opens, before its first work has run (a
// surveyor's Alt+F4 on a window still being placed): it is not lost, the
// window closes once that work has run.
// The work panel's captions: each control named as the window names it,
// with its access key.
TEST_F(FormTest, TheWorkPanelNamesItsControls) {
  TFormGenCM form(files, QStringLiteral("GCM"), QString());
  const struct {
    const char* control;
    const char* caption;
  } expected[] = {
      {"PanelNumeAut", "Nume autorizat"},
      {"EditSerNrAut", "Serie şi număr autorizaţie"},
      {"DateTimePickerDataLucr", "D&ata lucrărilor"},
      {"ComboBoxJud", "&Judeţul"},
      {"ComboBoxTeritAdm", "&Teritoriul administrativ"},
      {"ComboBoxDestTeren", "D&estinaţie teren"},
      {"ComboBoxLoc", "&Localitatea"},
      {"EditBCPI", "&Biroul CF"},
      {"ButtonedEditCaleActe", "Calea actelor &scanate"},
      {"ButtonedEditFisDwg", "&Fişierul cu datele grafice"},
      {"ButtonedEditFisMdb", "&Fişierul cu baza de date extrasă din DDAPT"},
      {"ButtonedEditCaleLucr", "Calea lucrăr&ilor"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.control);
    QWidget* w = form.findChild<QWidget*>(QLatin1String(e.control));
    ASSERT_NE(w, nullptr);
    // A path edit stands in a line with its button: the line is the field.
    QWidget* field = w;
    QFormLayout* lay = nullptr;
    for (QWidget* p = w; p && !lay; p = p->parentWidget()) {
      if (p->parentWidget()) lay = qobject_cast<QFormLayout*>(p->parentWidget()->layout());
      field = p;
      if (lay && !lay->labelForField(field)) lay = nullptr;
    }
    ASSERT_NE(lay, nullptr);
    auto* label = qobject_cast<QLabel*>(lay->labelForField(field));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(e.caption));
  }
  // The address boxes' captions are enabled with their boxes: without a
  // county only the county's.
  form.show();
  form.FirstActivation();
  const auto caption = [&form](const char* box) {
    QWidget* w = form.findChild<QWidget*>(QLatin1String(box));
    auto* lay = qobject_cast<QFormLayout*>(w->parentWidget()->layout());
    return lay ? lay->labelForField(w) : nullptr;
  };
  for (const char* box : {"ComboBoxJud", "ComboBoxTeritAdm", "ComboBoxDestTeren", "ComboBoxLoc"}) {
    SCOPED_TRACE(box);
    QWidget* w = form.findChild<QWidget*>(QLatin1String(box));
    ASSERT_TRUE(w && caption(box));
    EXPECT_EQ(caption(box)->isEnabled(), w->isEnabled());
  }
  EXPECT_TRUE(caption("ComboBoxJud")->isEnabled());
  EXPECT_FALSE(caption("ComboBoxTeritAdm")->isEnabled());
  auto* jud = form.findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
  ASSERT_GT(jud->count(), 0);
  jud->setCurrentIndex(0);
  EXPECT_TRUE(caption("ComboBoxTeritAdm")->isEnabled());
  EXPECT_FALSE(caption("ComboBoxLoc")->isEnabled());
}

// Installed in another language, the window says so once, at its first
// activation (warning 588); in Romanian, or with no language recorded, nothing.
TEST_F(FormTest, AnInstallationInAnotherLanguageIsWarnedOfAtTheFirstActivation) {
  const auto warned = [&] {
    return std::count_if(sink.errors.begin(), sink.errors.end(), [](const QString& e) {
      return e == QLatin1String("588") || e.contains(QString::fromUtf8("nu a fost instalat în limba română"));
    });
  };
  for (const auto& [value, count] : {std::pair{"", 0}, {"ro", 0}, {"en", 1}}) {
    sink.errors.clear();
    QFile ini(files.iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (*value) ini.write(QByteArray("[Product info]\nInstallLanguage=") + value + "\n");
    ini.close();
    TFormGenCM form(files, QStringLiteral("/CM"), QString());
    form.show();
    ASSERT_TRUE(WaitFor([&] { return form.centralWidget()->isEnabled(); }, 20000)) << value;
    EXPECT_EQ(warned(), count) << value << ": " << sink.errors.join(u'|').toStdString();
    form.hide();
    form.show();  // shown again: said only once
    QApplication::processEvents();
    EXPECT_EQ(warned(), count) << value;
    form.close();
  }
}

// The deed-authority filters an older version kept are offered when the
// window first becomes active: told Yes twice, they move to the current
// section and the old one goes; asked once, not again when shown again.
TEST_F(FormTest, TheOlderAuthorityFiltersAreOfferedAtTheFirstActivation) {
  {
    TIniFis ini(files.optFile, false);
    ini.WriteInteger(QStringLiteral("GridFilterAutAct"), QStringLiteral("Count"), 1);
    ini.WriteString(QStringLiteral("GridFilterAutAct"), QStringLiteral("Row1"), QStringLiteral("\"2\u2022X\u2022Y\""));
    ini.UpdateFile();
  }
  sink.questions.clear();
  sink.answers = {mrYes, mrYes};
  const auto asked = [&] {
    return std::count_if(sink.questions.begin(), sink.questions.end(),
                         [](const QString& q) { return q.contains(QString::fromUtf8("Preluaţi filtrele vechi?")); });
  };
  {
    TFormGenCM form(files, QStringLiteral("/CM"), QString());
    form.show();
    ASSERT_TRUE(WaitFor([&] { return form.centralWidget()->isEnabled(); }, 20000));
    EXPECT_EQ(asked(), 1) << sink.questions.join(u'|').toStdString();
    form.hide();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(asked(), 1);
    form.close();
  }
  const TIniFis ini(files.optFile, true);
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("GridFilterAutAct")));
  EXPECT_FALSE(ini.ReadString(QStringLiteral("GridFilterAutActV1"), QStringLiteral("Row1"), QString()).isEmpty());
  ResetOldGridFilterAutAct();
}

// The elapsed time beside the tool bar counts only while an operation runs:
// empty when idle, "Timp scurs: hh:mm:ss" while the program-wide running flag
// is set, empty again once it is cleared.
TEST_F(FormTest, TheElapsedTimeIsShownOnlyWhileAnOperationRuns) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  ASSERT_TRUE(WaitFor([&] { return form.centralWidget()->isEnabled(); }, 20000));
  auto* label = form.findChild<QLabel*>(QStringLiteral("LabelTimeElapsed"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QString()) << "nothing runs";
  ProcessRunning = true;
  EXPECT_TRUE(WaitFor([&] { return label->text().startsWith(QStringLiteral("Timp scurs: 00:")); }, 5000))
      << label->text().toStdString();
  EXPECT_EQ(label->text().size(), QStringLiteral("Timp scurs: 00:00:00").size()) << label->text().toStdString();
  ProcessRunning = false;
  EXPECT_TRUE(WaitFor([&] { return label->text().isEmpty(); }, 5000)) << label->text().toStdString();
  form.close();
}

// A work saved records the decimals its coordinates are now kept with (the
// program's, as its configuration sets them; none when it does not round),
// not the ones the file came with: a work fixed with seven decimals is warned
// of (590) when the program keeps fewer, and saved with the program's.
TEST_F(FormTest, ASavedWorkRecordsTheDecimalsItsCoordinatesAreKeptWith) {
  TFileDocCad w(false);
  wftest::FillWork(w, 2);
  w.Info().FixNrZecCoo = 7;
  w.OptCadMulti().SaveFileBak = false;
  TFileHandle h;
  const QString file = Path(QStringLiteral("Zecimale.CMxml"));
  ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  ReleaseFileLock(h);
  int kept = -1;
  {
    TFormGenCM form(files, QStringLiteral("/CM"), file);
    form.show();
    form.FirstActivation();
    ASSERT_EQ(form.Editor().CurFileCM(), file);
    kept = RoundCoo ? NrZecCoo : -1;  // as the window's configuration set them
    ASSERT_NE(kept, 7);
    EXPECT_EQ(sink.errors.count(GetWarningVUD(590, QStringLiteral("7"), QString::number(kept))), kept >= 0 ? 1 : 0)
        << sink.errors.join(u'|').toStdString();
    ASSERT_TRUE(form.Editor().SaveCM(false)) << form.Editor().LastError().toStdString();
    form.close();
  }
  TFileDocCad back(false);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(file, ver));
  EXPECT_EQ(back.Info().FixNrZecCoo, kept);
}

TEST_F(FormTest, ACloseAskedBeforeTheFirstWorkClosesTheWindowAfterIt) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.close();
  EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }, 20000));
}

TEST_F(FormTest, LockButtonFreezesDescriptionColumns) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  TWorkRowStore& rows = form.Editor().Rows();
  QToolButton* lock = form.LockColDescButton();
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(lock->toolTip().isEmpty());
  lock->click();
  ASSERT_TRUE(lock->isChecked());
  for (int c = 1; c < rows.ColCount(); ++c) EXPECT_EQ(rows.ColEditable(c), c < 2 || c > 10) << c;
  lock->click();
  for (int c = 2; c <= 10; ++c)
    if (c != 5 && c != 6) { EXPECT_TRUE(rows.ColEditable(c)) << c; }
}

// The strip above the table follows the columns: the search box spans
// column 2 and the count column 3, after columns are widened, with a
// docking panel shown left of the table and with the options panel open;
// the count shows the data rows.
TEST_F(FormTest, TopPanelsStandOverTheirColumns) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.resize(1400, 800);
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* box = form.findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  auto* count = form.findChild<QWidget*>(QStringLiteral("PanelNrTotImob"));
  auto* label = form.findChild<QLabel*>(QStringLiteral("LabelNrTotImob"));
  auto* title = form.findChild<QLabel*>(QStringLiteral("LabelTitluDateLucr"));
  auto* leftPanel = form.findChild<QWidget*>(QStringLiteral("PanelLeftChk"));
  ASSERT_TRUE(grid && box && count && label && title && leftPanel);
  EXPECT_EQ(box->parentWidget()->objectName(), QStringLiteral("PanelSelNrLucr"));
  // The search box and the count over columns 2 and 3 (the layout follows
  // the columns' widths and the panels' showing in posted events).
  const auto over = [&] {
    const QPoint origin = grid->viewport()->mapTo(&form, QPoint(0, 0));
    const QRect c2 = grid->CellRect(2, 0).translated(origin), c3 = grid->CellRect(3, 0).translated(origin);
    return box->mapTo(&form, QPoint(0, 0)).x() == c2.left() - 1 && box->width() == grid->ColWidths(2) + 2 &&
           count->mapTo(&form, QPoint(0, 0)).x() == c3.left() && count->width() == grid->ColWidths(3) + 1;
  };
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    WaitFor(over, 3000);
    const QPoint origin = grid->viewport()->mapTo(&form, QPoint(0, 0));
    const QRect c2 = grid->CellRect(2, 0).translated(origin), c3 = grid->CellRect(3, 0).translated(origin);
    const QRect b(box->mapTo(&form, QPoint(0, 0)), box->size());
    const QRect n(count->mapTo(&form, QPoint(0, 0)), count->size());
    // One pixel over each grid line beside column 2; the count from column
    // 3's left edge.
    EXPECT_EQ(b.left(), c2.left() - 1);
    EXPECT_EQ(b.width(), grid->ColWidths(2) + 2);
    EXPECT_EQ(n.left(), c3.left());
    EXPECT_EQ(n.width(), grid->ColWidths(3) + 1);
    EXPECT_TRUE(box->isVisible());
    // The title follows, on the same strip just above the table.
    EXPECT_GE(title->mapTo(&form, QPoint(0, 0)).x(), n.right());
    EXPECT_LT(b.bottom(), origin.y());
    // Its hint text whole or none.
    const QString hint = box->placeholderText();
    EXPECT_TRUE(hint.isEmpty() || box->fontMetrics().horizontalAdvance(hint) < b.width()) << hint.toStdString();
  };
  check("at the start");
  grid->SetColWidths(1, grid->ColWidths(1) + 40);
  grid->SetColWidths(2, 30);
  check("column 2 narrow");
  EXPECT_TRUE(box->placeholderText().isEmpty());
  grid->SetColWidths(2, 160);
  check("columns 1 and 2 widened");
  EXPECT_FALSE(box->placeholderText().isEmpty());
  form.Docks->ShowDockPanel(leftPanel, true, nullptr);
  check("a docking panel left of the table");
  form.Docks->ShowDockPanel(leftPanel, false, nullptr);
  check("the docking panel hidden again");
  form.SetOptPanelOpen(true, false);
  check("the options panel open");
  form.SetOptPanelOpen(false, false);
  TMemRowStore fresh(kCadMultiColCount, 4);
  form.Editor().Rows().TakeRows(fresh);
  WaitFor([label] { return label->text() == QStringLiteral("(3)"); }, 3000);
  EXPECT_EQ(label->text(), QStringLiteral("(3)"));
}

// Leaving the table tidies its cells in one step of the history, and only
// when a cell changed: a table with nothing to tidy stays unmodified with
// its history as it was.
TEST_F(FormTest, LeavingTheTableTidiesItsCellsAsOneStepOrNone) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  auto* box = form.findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  ASSERT_TRUE(grid && box);
  TWorkRowStore& rows = form.Editor().Rows();
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  fresh.SetCell(wcTarla, 1, QStringLiteral("12,13"));
  fresh.SetCell(wcIdTeren, 2, QStringLiteral("L2"));
  rows.TakeRows(fresh);
  form.Editor().StartHistory(TWorkHistoryStart::Clean);
  form.activateWindow();
  int calls = 0;
  // Waits on the focus itself, with room for a loaded machine.
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  };
  const auto leave = [&] {
    grid->setFocus();
    EXPECT_TRUE(waitFor([&] { return grid->hasFocus(); }));
    box->setFocus();
    EXPECT_TRUE(waitFor([&] { return calls > 0; }));
  };
  auto before = grid->OnExit;
  grid->OnExit = [&](TXStringGrid* g) {
    ++calls;
    if (before) before(g);
  };
  leave();
  EXPECT_EQ(calls, 1);  // the focus went from the table to the search box
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  EXPECT_EQ(rows.UndoStack()->Count(), 0);
  EXPECT_FALSE(form.Editor().Modified());
  // A tarla typed with its word: tidied, one step, the table modified.
  rows.SetCellRecorded(wcTarla, 2, QStringLiteral("Tarla 7"));
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  form.Editor().SetClean();
  form.XStringGridParcExit();
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("7"));
  EXPECT_EQ(rows.UndoStack()->Index(), 2);
  EXPECT_TRUE(form.Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("Tarla 7"));
  // Leaving again with the tidy text already there adds nothing.
  rows.UndoStack()->Redo();
  form.XStringGridParcExit();
  EXPECT_EQ(rows.UndoStack()->Index(), 2);
  EXPECT_EQ(rows.UndoStack()->Count(), 2);
  grid->OnExit = before;
}

TEST_F(FormTest, DeletedAnswerClearsTheAskedRowsAndMarksTheWork) {
  // A bus of its own: no CAD window of another run is found.
  const QByteArray oldBus = qgetenv("PLOVIT_BUS_DIR");
  qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
  struct Restore {
    QByteArray v;
    ~Restore() { v.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", v); }
  } restore{oldBus};
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  TWorkRowStore& rows = form.Editor().Rows();
  TMemRowStore fresh(kCadMultiColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    fresh.SetCell(1, r, QStringLiteral("H%1").arg(r));
    fresh.SetCell(2, r, QString::number(r));
    fresh.SetOutline(r, wftest::Square(500000 + r * 50, 600000, 10, QStringLiteral("P"), r * 4));
  }
  rows.TakeRows(fresh);
  // Without a CAD window the command tells 144 and writes nothing.
  sink.errors.clear();
  form.CadX->DelSelEntFromDwgClick();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("CAD")));
  EXPECT_FALSE(QFileInfo::exists(files.exchFile));
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_NE(grid, nullptr);
  const auto answer = [&] {
    QFile f(files.exchFile);
    if (!f.open(QIODevice::WriteOnly)) return qint64(-1);
    f.write("DEL_ENTS\r\nH1\r\nH3\r\n");
    f.close();
    CopyDataMessage m;
    m.code = 74;
    m.text = QStringLiteral("DELETED");
    return form.WMCopyData(m);
  };
  // No request pending: the answer names rows 1 and 3, only row 1 lies in
  // the selection; row 3 keeps its handle and outline.
  grid->SetSelection({2, 1, 2, 2});
  EXPECT_FALSE(form.Editor().Modified());
  EXPECT_EQ(answer(), 74);  // answered with its own code
  EXPECT_TRUE(rows.Cell(1, 1).isEmpty());
  EXPECT_EQ(rows.Outline(1), nullptr);
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("H2"));
  EXPECT_NE(rows.Outline(2), nullptr);
  EXPECT_EQ(rows.Cell(1, 3), QStringLiteral("H3"));
  EXPECT_NE(rows.Outline(3), nullptr);
  EXPECT_TRUE(form.Editor().Modified());
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
  ASSERT_NE(rows.UndoStack(), nullptr);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(1, 1), QStringLiteral("H1"));
  EXPECT_NE(rows.Outline(1), nullptr);
  // A request for rows 1..3, then the user moves to row 2 before the answer:
  // the asked rows are cleared, and the next answer takes the selection again.
  form.CadX->FDelRequestTop = 1;
  form.CadX->FDelRequestBottom = 3;
  grid->SetSelection({2, 2, 2, 2});
  EXPECT_EQ(answer(), 74);
  EXPECT_TRUE(rows.Cell(1, 1).isEmpty());
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("H2"));
  EXPECT_TRUE(rows.Cell(1, 3).isEmpty());
  EXPECT_EQ(rows.Outline(3), nullptr);
  EXPECT_EQ(form.CadX->FDelRequestTop, -1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(1, 3), QStringLiteral("H3"));
  grid->SetSelection({2, 2, 2, 2});
  EXPECT_EQ(answer(), 74);
  EXPECT_EQ(rows.Cell(1, 1), QStringLiteral("H1"));
  EXPECT_EQ(rows.Cell(1, 3), QStringLiteral("H3"));
}

// The coordinates of all the works' points are shown under the table's
// unit: "Imobile", the list separator, the unit, the list separator, a blank
// and the county.
TEST_F(FormTest, TheCoordinatesOfAllPointsAreTitledWithTheUnitAndTheCounty) {
  TFileDocCad w(false);
  wftest::FillWork(w, 2);
  w.Info().Siruta = 202;
  w.Info().DestTerenType = 1;
  TFileHandle h;
  const QString file = Path(QStringLiteral("Lucrare.CMxml"));
  ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  ReleaseFileLock(h);
  TFormGenCM form(files, QStringLiteral("/CM"), file);
  form.show();
  form.FirstActivation();
  ASSERT_EQ(form.Editor().CurFileCM(), file);
  // The viewer as it comes up, read and closed.
  QString shown;
  bool seen = false;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, t, [t, &shown, &seen] {
    auto* dlg = qobject_cast<TFormIntCooInv*>(QApplication::activeModalWidget());
    if (!dlg) return;
    t->stop();
    t->deleteLater();
    const QLabel* l = dlg->LabelNmInv;
    shown = l->toolTip().isEmpty() ? l->text() : l->toolTip();
    seen = true;
    dlg->reject();
  });
  t->start(20);
  form.ViewAllCooClick();
  ASSERT_TRUE(seen);
  EXPECT_EQ(shown, QString::fromUtf8("Inventar de coordonate Imobile ") + SepEnum + QString::fromUtf8("UAT Floreşti") +
                       SepEnum + QString::fromUtf8(" Jud. Cluj"));
  EXPECT_EQ(SepEnum, QStringLiteral(", ")) << "the default list separator";
}

}  // namespace
}  // namespace plovit::cadastre::gui
