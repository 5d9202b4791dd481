// The files-and-properties menu of the sector window: its items, the scans
// attached through the window (the question of an already attached document
// answered through the message sink, the report in the message window), and
// the deletion of a kind of rows through the kind dialog's hook.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFocusEvent>
#include <QTimer>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "FileDocCad.h"
#include "FilterDelReg.h"
#include "FormCheckTabSC.h"
#include "MsgListSC.h"
#include "FormLstPers.h"
#include "SCWinCells.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinRows.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "ProgressBarProc.h"
#include "RegistrationList.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"
#include "CellEditor.h"
#include <QKeyEvent>
#include <QLineEdit>

namespace plovit::cadastre::gui {
namespace {

class FilesMenuTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form(int siruta = 202) {
    TFileDocCad w(true);
    wftest::FillWork(w, 4);
    for (int r = 1; r <= 4; ++r) {
      if (w.Rows().RowIsEmpty(r)) continue;
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    }
    w.Info().Siruta = siruta;
    w.Info().CaleActe.clear();
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    return f;
  }
  QString Scan(const QString& rel) {
    const QString full = Path(rel);
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    return full;
  }
  static QString Sheet(TFormRidAV& form, int row) {
    TImobil im;
    return im.LoadFromCsvString(form.Editor().Rows().Cell(wcImobil, row), u',') ? im.FScanFileFisaDate
                                                                                 : QStringLiteral("<unread>");
  }
};

// A sector file named at the start that is not there is said in the window,
// not only on the console; the window opens empty.
TEST_F(FilesMenuTest, AStartFileThatIsNotThereIsNamedInTheWindow) {
  const QString gone = Path("lipsa/S9.SCxml");
  auto f = SCFixture::Form(gone);
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Fişierul „%1” nu există!").arg(QDir::toNativeSeparators(gone)));
  EXPECT_TRUE(f->Editor().CurFileSC().isEmpty());
  // A file that is there opens without a word.
  sink.errors.clear();
  auto g = Form();
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(g->Editor().CurFileSC(), Path("S7.SCxml"));
}

// An observation given to the selected properties needs the sector's
// address: without its county the command says so (message 81) and neither
// asks for the text nor changes a property; deleting observations the same.
TEST_F(FilesMenuTest, ObservationsNeedTheSectorsAddress) {
  auto form = Form(0);
  TWorkRowStore& rows = form->Editor().Rows();
  const QString before = rows.Cell(wcImobil, 1);
  ASSERT_FALSE(before.isEmpty());
  int asked = 0;
  form->Rows().Dialogs.InputText = [&](const QString&, QString& v) { return ++asked, v = QStringLiteral("Obs"), true; };
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  for (const char* item : {"AddObsSelImob", "DelObsSelImob"}) {
    sink.errors.clear();
    form->Grid()->SetSelection(TGridRect{wcImobil, 1, wcImobil, 2});
    b->menu()->findChild<QAction*>(QLatin1String(item))->trigger();
    EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(81)}) << item;
    EXPECT_EQ(asked, 0) << item;
    EXPECT_EQ(rows.Cell(wcImobil, 1), before) << item;
  }
}

// Contests are copied from another sector file only while no editing window
// of the table is open: message 269, and no file is asked for.
TEST_F(FilesMenuTest, ContestsFromAFileWaitForTheEditingWindows) {
  auto form = Form();
  int asked = 0;
  form->Rows().Dialogs.ContestFile = [&] { return ++asked, QString(); };
  form->Cells().OpenRowWindowSC(wcPersoane, 1);
  std::unique_ptr<TFormLstPers> w(FindFormLstPers(form->Grid(), 1));
  ASSERT_NE(w, nullptr);
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  b->menu()->findChild<QAction*>(QStringLiteral("AddContestFromFile"))->trigger();
  EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(269)});
  EXPECT_EQ(asked, 0);
  w->hide();
  w.reset();
  sink.errors.clear();
  b->menu()->findChild<QAction*>(QStringLiteral("AddContestFromFile"))->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
}

// The report, the copy or move and the deletion of attached files resolve
// the references against the scanned-deeds folder: one that is not there is
// said (message 162) before any folder or criterion is asked or a line
// written.
TEST_F(FilesMenuTest, AttachedFilesCommandsNeedTheScannedDeedsFolder) {
  auto form = Form();
  const QStringList chosen = {Scan("FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
  auto* cale = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_NE(cale, nullptr);
  cale->setText(Path("nu-exista"));
  int asked = 0;
  form->Rows().Dialogs.Folder = [&](const QString&, const QString&) { return ++asked, tmp.path(); };
  form->Rows().Dialogs.DelActeFilter = [&](TFilterDelActe&) { return ++asked, false; };
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  for (const char* item : {"RapFisAtas", "CopyFisAtas", "MoveFisAtas", "DelFisAtas"}) {
    sink.errors.clear();
    if (form->FormCheck()) form->FormCheck()->ClearAllMsg();
    form->Grid()->SetSelection(TGridRect{wcImobil, 1, wcPersoane, 2});
    b->menu()->findChild<QAction*>(QLatin1String(item))->trigger();
    ASSERT_EQ(sink.errors.size(), 1) << item << sink.errors.join(u'|').toStdString();
    EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Calea „"))) << item << sink.errors[0].toStdString();
    EXPECT_EQ(asked, 0) << item;
    EXPECT_TRUE(!form->FormCheck() || form->FormCheck()->NodeCount() == 0) << item;
  }
  EXPECT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
}

// Copying or moving from cells of columns that hold no attached files is
// refused (message 1851) before a target folder is asked.
TEST_F(FilesMenuTest, CopyFromColumnsWithoutAttachmentsIsRefusedBeforeTheFolder) {
  auto form = Form();
  const QStringList chosen = {Scan("FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
  int asked = 0;
  form->Rows().Dialogs.Folder = [&](const QString&, const QString&) { return ++asked, QString(); };
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  for (const char* item : {"CopyFisAtas", "MoveFisAtas"}) {
    sink.errors.clear();
    form->Grid()->SetSelection(TGridRect{wcIdTeren, 1, wcStrada, 2});
    b->menu()->findChild<QAction*>(QLatin1String(item))->trigger();
    EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(1851)}) << item;
    EXPECT_EQ(asked, 0) << item;
  }
  // Over the description column the folder is asked.
  form->Grid()->SetSelection(TGridRect{wcImobil, 1, wcImobil, 2});
  b->menu()->findChild<QAction*>(QStringLiteral("CopyFisAtas"))->trigger();
  EXPECT_EQ(asked, 1);
}

// What the desktop is asked to open, taken in place of the desktop.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& u) { urls << u; }
};

// With the option that opens the folder of what was saved (on by default), a
// copy that copied files opens its target folder once its result has been
// seen.
TEST_F(FilesMenuTest, CopiedFilesOpenTheTargetFolderWithTheOption) {
  auto form = Form();
  const QStringList chosen = {Scan("FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
  OpenedUrls opened;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
  const QString target = Path("tinta");
  ASSERT_TRUE(QDir().mkpath(target));
  form->Rows().Dialogs.Folder = [&](const QString&, const QString&) { return target; };
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  const auto copy = [&] {
    form->Grid()->SetSelection(TGridRect{wcImobil, 1, wcImobil, 2});
    b->menu()->findChild<QAction*>(QStringLiteral("CopyFisAtas"))->trigger();
  };
  copy();
  ASSERT_TRUE(QFileInfo::exists(target + QStringLiteral("/FD 1001.pdf")));
  QElapsedTimer t;
  t.start();
  while (opened.urls.isEmpty() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_EQ(opened.urls.size(), 1);
  EXPECT_EQ(QDir::cleanPath(opened.urls[0].toLocalFile()), QDir::cleanPath(target));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(FilesMenuTest, TheMenuHoldsTheCommands) {
  auto form = Form();
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), QString::fromUtf8("Fişiere şi imobile"));
  for (const char* name : {"AttachScanFiles", "RapFisAtas", "CopyFisAtas", "MoveFisAtas", "DelFisAtas", "RenumIdTeren",
                           "RenumPoints", "DelTypeImob", "AddObsSelImob", "DelObsSelImob", "SortRegs",
                           "AddContestFromFile"})
    EXPECT_NE(b->menu()->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
}

// Sorting the registrations by position counts the selected rows on the
// window's bar, which is hidden again when the sort ends.
TEST_F(FilesMenuTest, RegistrationSortRunsTheWindowBar) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  const int n = 3;
  form->Grid()->SetRowCount(n + 1);
  for (int r = 1; r <= n; ++r) {
    TRegistrationList l;
    for (int pos : {2, 1}) {
      TRegistration reg;
      reg.LBPartType = 2, reg.RegType = kRegIntab, reg.RightIndex = 3, reg.Position = pos;
      l.Add(reg);
    }
    rows.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    rows.SetCell(wcInscrieri, r, l.SaveToCsvString(u','));
  }
  form->Grid()->SetSelection(TGridRect{wcInscrieri, 1, wcInscrieri, n});
  auto* bar = form->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  int shownSteps = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, form.get(), [&](int) { shownSteps += bar->isVisible(); });
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  b->menu()->findChild<QAction*>(QStringLiteral("SortRegs"))->trigger();
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcInscrieri, 2), u','));
  EXPECT_EQ(back.GetRegistration(0).Position, 1) << "sorted";
  EXPECT_GT(shownSteps, 0);
  EXPECT_EQ(bar->maximum(), n) << "one operation a selected row";
  EXPECT_EQ(bar->value(), n);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(FilesMenuTest, ScansAttachedThroughTheWindowAskWhenAnotherIsAttached) {
  auto form = Form();
  QStringList chosen = {Scan("FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  int filterShown = 0;
  form->Rows().Dialogs.AttachFilter = [&](TFilterAttDeed&) { return ++filterShown, true; };
  form->Rows().ToolButtonAttachScanFilesClick();
  EXPECT_EQ(filterShown, 1);
  EXPECT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
  EXPECT_TRUE(sink.cont.isEmpty()) << "nothing was attached before: no question";
  EXPECT_TRUE(form->Editor().Modified());
  ASSERT_NE(form->FormCheck(), nullptr);

  chosen = {Scan("nou/FD 1001.pdf")};
  sink.answer = {mrNo, false};
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(QString::fromUtf8("Ataşăm noul fişier?"))) << sink.cont[0].toStdString();
  EXPECT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf")) << "No keeps the link";

  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return false; };  // Anulaţi
  sink.answer = {mrYes, false};
  form->Rows().ToolButtonAttachScanFilesClick();
  EXPECT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
  EXPECT_EQ(sink.cont.size(), 1);
}

// Scans attached from a list (a drop's rest): a new report clears the
// message window, another follows the lines there; a row's header line is
// written once above its documents.
TEST_F(FilesMenuTest, ScansFromAListReportOnceARowAndFollowAnEarlierReport) {
  auto form = Form();
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  TWorkRowStore& rows = form->Editor().Rows();
  const QString id1 = rows.Cell(wcIdTeren, 1);
  ASSERT_FALSE(id1.isEmpty());
  const auto lines = [&] {
    QStringList out;
    auto* tree = form->FormCheck() ? form->FormCheck()->findChild<QTreeWidget*>() : nullptr;
    if (!tree) return out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << (*it)->text(0);
    return out;
  };
  form->Rows().AttachScanFilesToImob({Scan("FD " + id1 + ".pdf")}, true);
  EXPECT_EQ(Sheet(*form, 1), "FD " + id1 + ".pdf");
  QStringList first = lines();
  EXPECT_EQ(first.filter(QStringLiteral("Rândul: 1, ID teren: ") + id1).size(), 1) << first.join('\n').toStdString();
  EXPECT_EQ(first.filter(QString::fromUtf8("ATAŞARE FIŞIERE CU ACTE SCANATE")).size(), 1);

  sink.answer = {mrNo, false};
  form->Rows().AttachScanFilesToImob({Scan("nou/FD " + id1 + ".pdf")}, false);
  ASSERT_EQ(sink.cont.size(), 1);
  const QStringList both = lines();
  EXPECT_EQ(both.filter(QString::fromUtf8("ATAŞARE FIŞIERE CU ACTE SCANATE")).size(), 2) << "the first report stays";
  EXPECT_GT(both.size(), first.size());

  form->Rows().AttachScanFilesToImob({Scan("nou2/FD " + id1 + ".pdf")}, true);
  EXPECT_EQ(lines().filter(QString::fromUtf8("ATAŞARE FIŞIERE CU ACTE SCANATE")).size(), 1) << "a new report clears";
}

// A command of the menu started while a cell is edited and the options
// panel is open: the panel closes and the edit ends, the typed text stored,
// before the command reads the table.
TEST_F(FilesMenuTest, ACommandClosesTheOptionsPanelAndEndsTheCellEditFirst) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  form->Options().SetOptPanelOpen(true, false);
  ASSERT_TRUE(form->Options().OptPanelOpen());
  g->setFocus();
  g->SetRow(1);
  g->SetCol(wcStrada);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(g, &press);
  QApplication::processEvents();
  auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcStrada)->Editor());
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->Inplace(), nullptr);
  ASSERT_TRUE(g->EditorMode());
  editor->Inplace()->setText(QStringLiteral("strada lunga"));
  g->SetSelection(TGridRect{wcInscrieri, 1, wcInscrieri, 1});
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  b->menu()->findChild<QAction*>(QStringLiteral("SortRegs"))->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(form->Options().OptPanelOpen());
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cells(wcStrada, 1), QStringLiteral("Str. Lunga"));
}

TEST_F(FilesMenuTest, EmptyRowsDeletedThroughTheKindDialog) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  const int before = rows.RowCount();
  ASSERT_TRUE(rows.RowIsEmpty(3));
  form->Rows().Dialogs.DelKind = [] { return 5; };
  sink.answers = {mrYes};
  // The rows are looked at with the window's bar counting them, hidden again.
  auto* bar = form->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  int shownSteps = 0, shownMax = -1;
  QObject::connect(bar, &QProgressBar::valueChanged, form.get(), [&](int) {
    if (bar->isVisible()) ++shownSteps, shownMax = bar->maximum();
  });
  form->Rows().DelTypeImobClick();
  EXPECT_EQ(shownMax, before - rows.FixedRows());
  EXPECT_GT(shownSteps, 0);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(rows.RowCount(), before - 1);
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("1004"));
  form->Rows().Dialogs.DelKind = [] { return -1; };
  form->Rows().DelTypeImobClick();
  EXPECT_EQ(rows.RowCount(), before - 1);
}

// A new scanned-deeds folder rewrites the attached files' names against it;
// when a name changed, the message window's lines (which name the rows'
// files as they were) are emptied.
TEST_F(FilesMenuTest, ANewDeedsFolderThatRenamesAttachmentsEmptiesTheMessageWindow) {
  auto form = Form();
  const QStringList chosen = {Scan("acte/FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_EQ(Sheet(*form, 1), QStringLiteral("acte/FD 1001.pdf"));
  ASSERT_TRUE(form->FormCheck() && form->FormCheck()->NodeCount() > 0) << "the attach report";
  auto* cale = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_NE(cale, nullptr);
  const auto leave = [&](const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(cale, &in);
    cale->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(cale, &out);
  };
  leave(QStringLiteral("acte"));
  ASSERT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf")) << "the name follows the folder";
  EXPECT_EQ(form->FormCheck()->NodeCount(), 0);
  form->Editor().SetClean();
}

// The folder dialog of a copy or a move of the attached files says which of
// the two it is for.
TEST_F(FilesMenuTest, TheFolderDialogOfACopyOrAMoveNamesWhatItIsFor) {
  auto form = Form();
  const QStringList chosen = {Scan("FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  form->Rows().Dialogs.AttachFilter = [](TFilterAttDeed&) { return true; };
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf"));
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  const struct {
    const char* item;
    const char* title;
  } cases[] = {{"CopyFisAtas", "Selectaţi directorul unde vor fi copiate fişierele ataşate"},
               {"MoveFisAtas", "Selectaţi directorul unde vor fi mutate fişierele ataşate"}};
  for (const auto& c : cases) {
    // The window's own folder dialog, read as it comes up and cancelled.
    QString title;
    bool seen = false;
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, &title, &seen] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      t->stop();
      t->deleteLater();
      title = dlg->windowTitle();
      seen = true;
      dlg->reject();
    });
    t->start(20);
    form->Grid()->SetSelection(TGridRect{wcImobil, 1, wcImobil, 2});
    b->menu()->findChild<QAction*>(QLatin1String(c.item))->trigger();
    ASSERT_TRUE(seen) << c.item;
    EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.item;
  }
  EXPECT_EQ(Sheet(*form, 1), QStringLiteral("FD 1001.pdf")) << "a cancelled folder moves nothing";
}

// Find all looks for the text as the table shows it: an area cell is found
// by its formatted digits, not by decimals the table does not show.
TEST_F(FilesMenuTest, FindAllLooksForTheTextAsTheTableShowsIt) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  form->Editor().Rows().SetCell(wcSupMas, 1, QStringLiteral("100.4567"));
  const QString shown = g->GetFormatedCells(wcSupMas, 1);
  ASSERT_FALSE(shown.contains(QStringLiteral("4567"))) << shown.toStdString();
  const auto lines = [&] {
    QStringList out;
    auto* tree = form->FormCheck() ? form->FormCheck()->findChild<QTreeWidget*>() : nullptr;
    if (!tree) return out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << (*it)->text(0);
    return out;
  };
  EXPECT_FALSE(form->FindAllInGridSC(QStringLiteral("4567"), false, false, false));
  EXPECT_EQ(lines().filter(QString::fromUtf8("Număr texte găsite: 0")).size(), 1) << lines().join('\n').toStdString();
  EXPECT_TRUE(form->FindAllInGridSC(shown, false, false, false));
  EXPECT_EQ(lines().filter(QString::fromUtf8("Rândul: 1, Coloana: %1").arg(wcSupMas)).size(), 1)
      << lines().join('\n').toStdString();
}

// The contests are taken from a sector file chosen in the sector files' open
// dialog: its title and its three filters.
TEST_F(FilesMenuTest, TheContestsFileIsChosenInTheSectorFilesDialog) {
  auto form = Form();
  QString title;
  QStringList filters;
  bool seen = false;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, t, [t, &title, &filters, &seen] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    t->stop();
    t->deleteLater();
    title = dlg->windowTitle();
    filters = dlg->nameFilters();
    seen = true;
    dlg->reject();
  });
  t->start(20);
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFilesSC"));
  b->menu()->findChild<QAction*>(QStringLiteral("AddContestFromFile"))->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(title, QString::fromUtf8("Alegeţi fişierul cu sectorul cadastral"));
  ASSERT_EQ(filters.size(), 3) << filters.join(u'|').toStdString();
  EXPECT_TRUE(filters[0].contains(QStringLiteral("*.SCxml *.SCxmz"))) << filters[0].toStdString();
  EXPECT_TRUE(filters[2].contains(QStringLiteral("(*.SCxmz)"))) << filters[2].toStdString();
}

// Attaching scans is a process of the message window: its Stop button is
// enabled once the run starts, and pressing it leaves the rows as they were.
TEST_F(FilesMenuTest, AttachingScansStopsFromTheMessageWindow) {
  auto form = Form();
  const QStringList chosen = {Scan("FD 1001.pdf")};
  form->Rows().Dialogs.ScanFiles = [&](const QString&) { return chosen; };
  bool stopEnabled = false, fired = false;
  form->Rows().Dialogs.AttachFilter = [&](TFilterAttDeed&) {
    // The first events the run lets through.
    QTimer::singleShot(0, form.get(), [&] {
      fired = true;
      QToolButton* stop = form->FormCheck() ? form->FormCheck()->StopButton() : nullptr;
      stopEnabled = stop && stop->isEnabled();
      if (stopEnabled) stop->click();
    });
    return true;
  };
  form->Rows().ToolButtonAttachScanFilesClick();
  ASSERT_TRUE(fired);
  EXPECT_TRUE(stopEnabled);
  EXPECT_TRUE(Sheet(*form, 1).isEmpty()) << "the stopped run attached a file";
  ASSERT_TRUE(form->FormCheck());
  EXPECT_FALSE(form->FormCheck()->StopButton()->isEnabled());
  EXPECT_FALSE(sc::ProcessRunningSC().load());
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include "test_formridav_files.moc"
