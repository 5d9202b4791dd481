// The parcel search window (offscreen) over the reports extract: the filter
// lists of the extract, a search with its results, description and count,
// the current result taken over, the same window brought forward for a
// second call, the refusals of a search without an extract, the close
// question 301 (Cancel keeps the window, No empties the rows), the settings
// read back by python3's configparser, and a settings file that cannot be
// written: one error, a closed window, no hang.
#include <gtest/gtest.h>

#include "PlovCfgFile.h"

#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "CommandTable.h"
#include "FormPlace.h"
#include "FrmFindDBT.h"
#include "MsgSink.h"
#include "RapReportsDbFixture.h"
#include "SavedParcGrid.h"
#include "ToolPictures.h"
#include "XStringGrid.h"
#include "VudGlobals.h"
#include "UtilClipbrd.h"
#include "LangFile.h"
#include "LangTexts.h"
#include <QMenu>
#include <QHelpEvent>
#include <QToolTip>
#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include "RapTP.h"
#include "IniFonts.h"
#include <QMouseEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QTreeWidget>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using plovit::TXStringGrid;
namespace test = plovit::test;

namespace {

class FrmFindDbtTest : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

// The section of the window's placement and layout: the stand-alone one
// until an editor has opened the window in this process.
QString WindowSection() {
  return FindDBTOpenedFromEditor() ? QStringLiteral("FormFindDBTall setting") : QStringLiteral("FormFindDBTwin setting");
}

class TSink : public plovit::TMsgSink {
 public:
  QStringList errors, questions;
  int answer = plovit::mrCancel;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answer;
  }
};

TEST_F(FrmFindDbtTest, SearchTakeOverAndCloseWithTheQuestion) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  TFormFindDBT form(ini);
  // No extract yet: the search says why.
  form.Search();
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors.value(0).contains(QStringLiteral("Nu a fost selectat fişierul"))) << sink.errors.value(0).toStdString();
  ASSERT_TRUE(form.OpenExtract(db_->mdbFilePath()));
  ASSERT_GT(form.CheckListBoxLoc->count(), 1);
  EXPECT_EQ(form.CheckListBoxLoc->item(0)->text(), QStringLiteral("Fără localitate"));
  EXPECT_GT(form.CheckListBoxCategFol->count(), 0);
  EXPECT_TRUE(form.SizeButtonRapTP->isEnabled());
  form.show();
  form.MemoNrTitlu->setPlainText(QStringLiteral("12"));
  EXPECT_EQ(form.Filter().MemoNrTitlu, QStringLiteral("12"));
  EXPECT_EQ(form.LabelCountAll->text(), QStringLiteral("(1)"));
  form.ButtonSearch->click();
  ASSERT_GT(form.ResultCount(), 0);
  EXPECT_EQ(form.LabelCountDB->text(), QStringLiteral(" (%1) ").arg(form.ResultCount()));
  EXPECT_GT(form.ListViewSelParc->topLevelItemCount(), 14);
  EXPECT_EQ(form.ListViewSelParc->topLevelItem(3)->text(1), QStringLiteral("12"));
  form.SizeBitBtnAddParcToGrid->click();
  EXPECT_EQ(form.Saved()->DataRows(), 1);
  EXPECT_EQ(form.Saved()->Rows()[0][spcNrTitlu - 1], QStringLiteral("12"));
  EXPECT_EQ(form.LabelCountGridParc->text(), QStringLiteral(" (1) "));
  EXPECT_TRUE(form.Saved()->Modificat);
  // A locality ticked after "Fără localitate" unticks it.
  form.CheckListBoxLoc->item(0)->setCheckState(Qt::Checked);
  form.CheckListBoxLoc->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(form.CheckListBoxLoc->item(0)->checkState(), Qt::Unchecked);
  form.CheckListBoxLoc->item(1)->setCheckState(Qt::Unchecked);

  // Cancel keeps the window and its rows; No empties them and closes.
  sink.answer = plovit::mrCancel;
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].startsWith(QStringLiteral("Datele au fost modificate."))) << sink.questions[0].toStdString();
  EXPECT_EQ(form.Saved()->DataRows(), 1);
  sink.answer = plovit::mrNo;
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(form.Saved()->IsEmpty());
  EXPECT_FALSE(form.Saved()->Modificat);
  const QString win = test::PyIniSection(ini, QStringLiteral("FormFindDBTwin setting"));
  for (const char* k : {"NoAddAnulateTP=1", "SortPersAlfabet=1", "NoAddParcSameData=1", "GridColOrderIndex9="})
    EXPECT_TRUE(win.contains(QLatin1String(k))) << k << "\n" << win.toStdString();
  const QString place = test::PyIniSection(ini, WindowSection());
  for (const char* k : {"Left=", "GridSavedParc9=", "LastMdbFilePath=", "WDBTDescColumn1=", "GroupBoxGridDB="})
    EXPECT_TRUE(place.contains(QLatin1String(k))) << k << "\n" << place.toStdString();
  const QString filter = test::PyIniSection(ini, QStringLiteral("FilterDBT"));
  EXPECT_TRUE(filter.contains(QStringLiteral("LstNrTitlu=12"))) << filter.toStdString();
  EXPECT_TRUE(filter.contains(QStringLiteral("Locality_Count=0"))) << filter.toStdString();
  plovit::SetMsgSink(nullptr);
}

TEST_F(FrmFindDbtTest, OneWindowBroughtForwardWithTheNewExtract) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  TFormFindDBT* a = ShowFormFindDBT(QString(), QString(), QString(), QLatin1Char(';'), ini);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->MdbFilePath().isEmpty());
  TFormFindDBT* b = ShowFormFindDBT(db_->mdbFilePath(), QString(), QString(), QLatin1Char(';'), ini);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->MdbFilePath(), db_->mdbFilePath());
  EXPECT_TRUE(b->Db() && b->Db()->Connected());
  EXPECT_TRUE(b->isVisible());
  b->close();
  delete b;
}

// The window's pick lists and questions speak Romanian from its creation.
TEST_F(FrmFindDbtTest, TheCommonDialogsAreRomanianOnceTheWindowIsMade) {
  TFormFindDBT form{QString()};
  EXPECT_EQ(plovit::ui::DlgCheckItemTexts().CheckAll, QString::fromUtf8("Bifaţi totul"));
  EXPECT_EQ(plovit::ui::DlgSelItemTexts().Caption, QString::fromUtf8("Selectaţi din listă ..."));
}

TEST_F(FrmFindDbtTest, SettingsThatCannotBeWrittenGiveOneErrorAndAClosedWindow) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  TFormFindDBT form(QStringLiteral("/nonexistent-folder/sub/Plovit.ini"));
  form.show();
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(form.close());
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(sink.errors.size(), 1) << sink.errors.join(QLatin1Char('\n')).toStdString();
  plovit::SetMsgSink(nullptr);
}

// "/DB": the window as the run's main form on the extract of the command
// line, with the CSV separator of the program configuration; the run ends
// when the window closes.
TEST_F(FrmFindDbtTest, DbCodeRunsTheWindowAsMainForm) {
  QTemporaryDir tmp;
  FindDBTSettingsFile() = tmp.filePath(QStringLiteral("Plovit.ini"));
  FindDBTConfigFile() = tmp.filePath(QStringLiteral("Plovit.cfg"));
  {
    plovit::frame::TPlovCfgFile cfg(tmp.path() + QLatin1Char('/'));
    cfg.SetInt("CfgFile", "BChCsv", '|');
    ASSERT_TRUE(cfg.WriteCfgToFile(FindDBTConfigFile()));
  }
  plovit::frame::RunValues v;
  v.cmdListSep = QStringLiteral(",");  // the locale's, which the configuration overrides
  v.code = QStringLiteral("/DB");
  v.cmdFile = db_->mdbFilePath();
  bool seen = false;
  QTimer::singleShot(50, [&] {
    auto* form = qobject_cast<TFormFindDBT*>(plovit::ui::MainForm());
    seen = form && form->isVisible() && form->Db() && form->Db()->Connected() &&
           form->MdbFilePath() == db_->mdbFilePath() && form->CsvSeparator() == QLatin1Char('|');
    if (form) form->close();
  });
  EXPECT_EQ(RunFindDBT(v), 0);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(test::PyIniSection(FindDBTSettingsFile(), QStringLiteral("FormFindDBTwin setting")).isEmpty());
  delete plovit::ui::MainForm();
  plovit::ui::SetMainForm(nullptr);
  FindDBTSettingsFile().clear();
  FindDBTConfigFile().clear();
}

// A file and a folder dropped on the taken-over grid: every ".csv" file of
// the folder and its sub-folders loaded (any case), other files passed over,
// identical rows left out while "Evită adăugarea parcelelor cu date
// similare" is ticked.
TEST_F(FrmFindDbtTest, DroppedFilesAndFoldersLoadTheirCsvFiles) {
  QTemporaryDir tmp;
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(tmp.filePath(name)).absolutePath());
    QFile f(tmp.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(QStringLiteral("one.csv"), "1;101;T1;P1;12;100;A;Pop;\r\n");
  write(QStringLiteral("dir/a.csv"), "2;102;T1;P2;12;50;A;Pop;\r\n1;101;T1;P1;12;100;A;Pop;\r\n");
  write(QStringLiteral("dir/sub/B.CSV"), "3;103;T2;P1;15;70;A;Ion;\r\n");
  write(QStringLiteral("dir/note.txt"), "1;2;3;4;5;6;7;8;9\r\n");
  TFormFindDBT form{QString()};
  form.show();
  // A real drop of the file's and the folder's addresses on the grid.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(tmp.filePath(QStringLiteral("one.csv"))),
                QUrl::fromLocalFile(tmp.filePath(QStringLiteral("dir"))),
                QUrl::fromLocalFile(tmp.filePath(QStringLiteral("missing.csv")))});
  QWidget* target = form.XStringGridSavedParc->viewport();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QStringList cad;
  for (const auto& r : form.Saved()->Rows()) cad << r[spcNrCad - 1];
  EXPECT_EQ(cad, (QStringList{"101", "102", "103"}));
  EXPECT_EQ(form.DBCsvLastFile, tmp.filePath(QStringLiteral("dir/sub/B.CSV")));
  // A text file of another extension alone: nothing.
  EXPECT_EQ(form.LoadDroppedFiles({tmp.filePath(QStringLiteral("dir/note.txt"))}), 0);
  EXPECT_EQ(form.Saved()->DataRows(), 3);
}

// A taken-over row leads to its result and a result to its row; the column
// order the user dragged comes back with the window's settings.
TEST_F(FrmFindDbtTest, RowsAndResultsFindEachOtherAndTheColumnOrderIsKept) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  {
    TFormFindDBT form(ini);
    ASSERT_TRUE(form.OpenExtract(db_->mdbFilePath()));
    form.show();
    form.MemoNrTarla->setPlainText(QStringLiteral("3"));
    form.ButtonSearch->click();
    ASSERT_EQ(form.ResultCount(), 2);
    form.SetCurrentResult(0);
    form.SizeBitBtnAddParcToGrid->click();
    form.SetCurrentResult(1);
    form.SizeBitBtnAddParcToGrid->click();
    ASSERT_EQ(form.Saved()->DataRows(), 2);
    // The first row leads to the first result.
    form.XStringGridSavedParc->SetRow(1);
    EXPECT_EQ(form.DBGridDDAPT->currentIndex().row(), 0);
    form.XStringGridSavedParc->SetRow(2);
    EXPECT_EQ(form.DBGridDDAPT->currentIndex().row(), 1);
    // The first result selects its row.
    form.SetCurrentResult(0);
    EXPECT_EQ(form.XStringGridSavedParc->Row(), 1);
    // A row that holds no result: the first result, no description.
    form.XStringGridSavedParc->SetCells(form.Saved()->SavedColIndex(spcNrTitlu), 2, QStringLiteral("999"));
    form.SetCurrentResult(1);
    form.XStringGridSavedParc->SetRow(1);
    form.XStringGridSavedParc->SetRow(2);
    EXPECT_EQ(form.DBGridDDAPT->currentIndex().row(), 0);
    EXPECT_EQ(form.ListViewSelParc->topLevelItemCount(), 0);
    form.XStringGridSavedParc->MoveColumn(8, 2);  // the holders after the current number
    sink.answer = plovit::mrNo;
    form.close();
  }
  TFormFindDBT again(ini);
  EXPECT_EQ(again.Saved()->ColumnOrder(), (QList<int>{0, 1, 8, 2, 3, 4, 5, 6, 7, 9}));
  EXPECT_EQ(again.Saved()->SavedColIndex(spcTitulari), 2);
  plovit::SetMsgSink(nullptr);
}

// A press and release on a header cell's sort button sorts the taken-over
// rows; beside the button, not. A holders cell shows one holder a line.
TEST_F(FrmFindDbtTest, HeaderButtonOfTheTakenOverGridSorts) {
  TFormFindDBT form{QString()};
  form.resize(1400, 900);
  form.show();
  QApplication::processEvents();
  TSavedParcGrid* saved = form.Saved();
  for (const char* cno : {"30", "4", "100"}) {
    TSavedParcSource s;
    s.IdTitlu = 1, s.Cno = QString::fromLatin1(cno), s.NoTitlu = QStringLiteral("12"), s.Area = 5;
    saved->AddOne(s, QStringLiteral("Pop Ana, Ion Vasile"));
  }
  ShowMsgSort = false;
  TXStringGrid* g = form.XStringGridSavedParc;
  const int col = saved->SavedColIndex(spcNrCad);
  g->SetLeftCol(1);
  QApplication::processEvents();
  auto click = [&](QPoint p) {
    QMouseEvent press(QEvent::MouseButtonPress, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &release);
  };
  click(g->CellRect(col, 0).topLeft() + QPoint(2, 2));
  EXPECT_FALSE(saved->SortMark(col));
  const QRect b = saved->SortButtonRect(col);
  ASSERT_FALSE(b.isEmpty());
  click(b.center());
  EXPECT_TRUE(saved->SortMark(col));
  QStringList cad;
  for (const auto& r : saved->Rows()) cad << r[spcNrCad - 1];
  EXPECT_EQ(cad, (QStringList{"4", "30", "100"}));
  EXPECT_EQ(form.SavedCellHint(saved->SavedColIndex(spcTitulari), 1), QStringLiteral("Pop Ana\nIon Vasile"));
  saved->Modificat = false;
  ShowMsgSort = true;
}

// From an editor: the selected cells preset the filter (the rest cleared);
// wheel steps over the results describe the parcel once, 200 ms after the
// last step.
TEST_F(FrmFindDbtTest, EditorPresetsAndTheWheelDelay) {
  QTemporaryDir tmp;
  TFormFindDBT* w = ShowFormFindDBT(db_->mdbFilePath(), QString(), QString(), QLatin1Char(';'),
                                    tmp.filePath(QStringLiteral("Plovit.ini")));
  w->Filter().MemoNrCadIE = QStringLiteral("99");
  w->FilterToControls();
  const QStringList tarla{"3"}, parc{"7"}, titlu{"12", "15"}, pers{"POPESCU"};
  ShowFormFindDBTFilter(db_->mdbFilePath(), QString(), QString(), QLatin1Char(';'), tmp.filePath(QStringLiteral("Plovit.ini")),
                        &tarla, &parc, &titlu, &pers, 500, 1500, true);
  EXPECT_TRUE(w->MemoNrCadIE->toPlainText().isEmpty());
  EXPECT_EQ(w->MemoNrTarla->toPlainText(), QStringLiteral("3"));
  EXPECT_EQ(w->MemoNrTitlu->toPlainText(), QStringLiteral("12\n15"));
  EXPECT_EQ(w->Filter().SupMax, 1500);
  w->Filter().ClearAll();
  w->FilterToControls();
  w->ButtonSearch->click();
  ASSERT_GT(w->ResultCount(), 3);
  const QString first = w->ListViewSelParc->topLevelItem(0)->text(1);
  QWheelEvent wheel(QPointF(5, 5), w->DBGridDDAPT->viewport()->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w->DBGridDDAPT->viewport(), &wheel);
  w->SetCurrentResult(3);
  EXPECT_EQ(w->ListViewSelParc->topLevelItem(0)->text(1), first);  // not yet
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 600) QApplication::processEvents();
  EXPECT_EQ(w->ListViewSelParc->topLevelItem(3)->text(1), w->DBGridDDAPT->model()->index(3, 3).data().toString());
  w->close();
  delete w;
}

// Undo follows the history; the window docks at the screen's edges and
// keeps in front at the right edge, and goes back where it was.
TEST_F(FrmFindDbtTest, UndoFollowsTheHistoryAndTheWindowDocks) {
  TFormFindDBT form{QString()};
  form.setGeometry(200, 150, 900, 600);
  form.show();
  QApplication::processEvents();
  EXPECT_FALSE(form.ToolButtonUndo->isEnabled());
  TSavedParcSource s;
  s.IdTitlu = 1, s.Cno = QStringLiteral("1");
  form.Saved()->AddOne(s, QString());
  form.SizeBitBtnAddParcToGrid->setEnabled(true);
  form.ToolButtonRowAdd->click();
  EXPECT_TRUE(form.ToolButtonUndo->isEnabled());
  form.ToolButtonUndo->click();
  form.ToolButtonUndo->click();
  EXPECT_FALSE(form.ToolButtonUndo->isEnabled());
  EXPECT_TRUE(form.ToolButtonRedo->isEnabled());
  const plovit::ui::TRect wa = plovit::ui::MonitorOfForm(&form).WorkareaRect;
  const QRect before = form.frameGeometry();
  form.ToolButtonStayOnTop->setChecked(true);
  QApplication::processEvents();
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_NEAR(form.frameGeometry().right() + 1, wa.Left + wa.Width(), 4);
  form.ToolButtonStayOnTop->setChecked(false);
  QApplication::processEvents();
  EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.frameGeometry().topLeft(), before.topLeft());
  form.ToolButtonSetWinLeft->click();
  QApplication::processEvents();
  EXPECT_NEAR(form.frameGeometry().left(), wa.Left, 4);
  form.Saved()->Modificat = false;
}

// The three placement buttons show the common picture of their state (left
// 10 down, 11 up; right 12 and 13; in front 8 and 9) in place of their signs,
// also after the window gave its buttons the pictures listed for their
// names, and a button released by another one shows it too.
TEST_F(FrmFindDbtTest, PlacementButtonsShowThePictureOfTheirState) {
  TFormFindDBT form{QString()};
  form.setGeometry(200, 150, 900, 600);
  const auto shows = [](QToolButton* b, int index) {
    return b->icon().pixmap(QSize(16, 16)).toImage() == plovit::ui::CommonPicture(index).pixmap(QSize(16, 16)).toImage();
  };
  for (int i = 8; i <= 13; ++i) ASSERT_FALSE(plovit::ui::CommonPicture(i).isNull()) << i;
  QToolButton* left = form.ToolButtonSetWinLeft;
  QToolButton* right = form.ToolButtonSetWinRight;
  QToolButton* front = form.ToolButtonStayOnTop;
  const struct {
    QToolButton* press;  // nullptr: the buttons as built
    bool down;
    int left, right, front;
  } steps[] = {
      {nullptr, false, 11, 13, 9}, {left, true, 10, 13, 9}, {right, true, 11, 12, 9},
      {front, true, 11, 13, 8},    {left, true, 10, 13, 9}, {left, false, 11, 13, 9},
  };
  for (const auto& st : steps) {
    if (st.press) st.press->setChecked(st.down);
    plovit::ui::GiveToolButtonsPictures(&form);
    const std::string at = st.press ? (st.press->objectName() + (st.down ? " down" : " up")).toStdString() : "built";
    EXPECT_TRUE(shows(left, st.left)) << at;
    EXPECT_TRUE(shows(right, st.right)) << at;
    EXPECT_TRUE(shows(front, st.front)) << at;
    for (QToolButton* b : {left, right, front}) EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << at;
  }
  form.Saved()->Modificat = false;
}

// Leaving a memo cleans its lines; the results' column widths and the
// filter panel's width come back with the settings.
TEST_F(FrmFindDbtTest, MemosCleanedOnLeavingAndResultWidthsKept) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  {
    TFormFindDBT form(ini);
    ASSERT_TRUE(form.OpenExtract(db_->mdbFilePath()));
    form.show();
    form.MemoNrTarla->setPlainText(QStringLiteral(" 3 \n\n3\nab\n AB"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(form.MemoNrTarla, &out);
    EXPECT_EQ(form.MemoNrTarla->toPlainText(), QStringLiteral("3\nab"));
    EXPECT_EQ(form.Filter().MemoNrTarla, QStringLiteral("3\nab"));
    form.ButtonSearch->click();
    ASSERT_GT(form.ResultCount(), 0);
    form.DBGridDDAPT->setColumnWidth(3, 123);
    form.close();
  }
  EXPECT_TRUE(test::PyIniSection(ini, WindowSection()).contains(QStringLiteral("WDBTColumn3=123")));
  TFormFindDBT again(ini);
  ASSERT_TRUE(again.OpenExtract(db_->mdbFilePath()));
  again.ButtonSearch->click();
  EXPECT_EQ(again.DBGridDDAPT->columnWidth(3), 123);
  plovit::SetMsgSink(nullptr);
}

// A box's clear button: enabled while the box holds values, it empties the
// box and unticks its options.
TEST_F(FrmFindDbtTest, ClearButtonsOfTheFilterBoxes) {
  TFormFindDBT form{QString()};
  ASSERT_EQ(form.ClearButtons.size(), 11u);
  QToolButton* tarla = form.ClearButtons[3];
  QToolButton* area = form.ClearButtons[5];
  ASSERT_TRUE(tarla && area);
  EXPECT_FALSE(form.ClearButtons[0]);  // the localities: no button
  EXPECT_FALSE(tarla->isEnabled());
  form.MemoNrTarla->setPlainText(QStringLiteral("3\n4"));
  form.CheckBoxInclDerivTarla->setChecked(true);
  form.CheckBoxSortParc->setChecked(true);
  EXPECT_TRUE(tarla->isEnabled());
  tarla->click();
  EXPECT_TRUE(form.MemoNrTarla->toPlainText().isEmpty());
  EXPECT_FALSE(form.CheckBoxInclDerivTarla->isChecked());
  EXPECT_TRUE(form.CheckBoxSortParc->isChecked());
  EXPECT_FALSE(tarla->isEnabled());
  form.EditRealSmin->setValue(500);
  EXPECT_EQ(form.EditRealSmax->value(), 500);  // the maximum follows the minimum
  EXPECT_TRUE(area->isEnabled());
  area->click();
  EXPECT_EQ(form.EditRealSmin->value(), 0);
  EXPECT_EQ(form.EditRealSmax->value(), 0);
  EXPECT_FALSE(area->isEnabled());
}

// From an editor: the extract opened and searched at once with the preset
// filter and the title states a surveyor takes over; the scanned titles
// looked for beside the extract when the editor names no folder; placement
// and layout in the editor's section, the column order in the stand-alone
// one; an extract that cannot be opened gives 294 and no window.
TEST_F(FrmFindDbtTest, OpenedFromAnEditorSearchesAtOnceAndKeepsItsOwnSection) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  const QStringList none, titlu{"12"};
  TFormFindDBT* w = ShowFormFindDBTFilter(db_->mdbFilePath(), QString(), QString(), QLatin1Char(';'), ini, &none,
                                          &none, &titlu, &none, 0, 0, false);
  ASSERT_TRUE(w);
  EXPECT_TRUE(FindDBTOpenedFromEditor());
  EXPECT_TRUE(w->isVisible());
  ASSERT_GT(w->ResultCount(), 0);  // searched without a click
  for (int r = 0; r < w->ResultCount(); ++r)
    EXPECT_EQ(w->DBGridDDAPT->model()->index(r, 3).data().toString(), QStringLiteral("12"));
  QStringList ticked;
  for (int i = 0; i < w->CheckListBoxStareTitlu->count(); ++i)
    if (w->CheckListBoxStareTitlu->item(i)->checkState() == Qt::Checked) ticked << w->CheckListBoxStareTitlu->item(i)->text();
  EXPECT_EQ(ticked, (QStringList{"Original", "Modificat", "Corectat", "Printat"}));
  EXPECT_EQ(w->LastMdbFilePath(), db_->mdbFilePath());
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[Fişier: ") + db_->mdbFilePath() + QLatin1Char(']')))
      << w->windowTitle().toStdString();
  // No title folder given: the extract's own folder is searched.
  w->ViewTitle(QStringLiteral("987654"));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QFileInfo(db_->mdbFilePath()).absolutePath())) << sink.errors[0].toStdString();
  sink.errors.clear();
  EXPECT_TRUE(w->close());
  const QString all = test::PyIniSection(ini, QStringLiteral("FormFindDBTall setting"));
  for (const char* k : {"Left=", "LastMdbFilePath=", "WDBTColumn0=", "PanelLeftW=", "GroupBoxDescription="})
    EXPECT_TRUE(all.contains(QLatin1String(k))) << k << "\n" << all.toStdString();
  const QString own = test::PyIniSection(ini, QStringLiteral("FormFindDBTwin setting"));
  EXPECT_TRUE(own.contains(QStringLiteral("GridColOrderIndex0="))) << own.toStdString();
  EXPECT_FALSE(own.contains(QStringLiteral("Left="))) << own.toStdString();
  EXPECT_FALSE(own.contains(QStringLiteral("DBCsvLastFile"))) << own.toStdString();

  // An extract that is not a database: 294 with its name, and no window.
  const QString bad = tmp.filePath(QStringLiteral("bad.mdb"));
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  f.close();
  ShowFormFindDBTFilter(bad, QString(), QString(), QLatin1Char(';'), ini, nullptr, nullptr, nullptr, nullptr, 0, 0, false);
  EXPECT_FALSE(w->isVisible());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(bad)) << sink.errors.join(QLatin1Char('\n')).toStdString();
  plovit::SetMsgSink(nullptr);
}

// A column of the taken-over grid dragged by its header to another place:
// moved as one undo step, the order written at once and read back in the
// next window; a short press (a click) moves nothing.
TEST_F(FrmFindDbtTest, ColumnDraggedByTheMouseIsKeptAtOnce) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  QList<int> moved;
  {
    TFormFindDBT form(ini);
    form.resize(1200, 800);
    form.show();
    ASSERT_TRUE(Shown(form));
    TXStringGrid* g = form.XStringGridSavedParc;
    const QList<int> before = form.Saved()->ColumnOrder();
    auto at = [&](int col) {
      const QRect r = g->CellRect(col, 0);
      return QPoint(r.left() + 3, r.top() + 3);  // away from the sort button at the right
    };
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButtons b) {
      QMouseEvent e(t, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton, b, Qt::NoModifier);
      QApplication::sendEvent(g->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, at(2), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(2) + QPoint(1, 0), Qt::NoButton);
    EXPECT_EQ(form.Saved()->ColumnOrder(), before);
    send(QEvent::MouseButtonPress, at(2), Qt::LeftButton);
    for (int x = at(2).x(); x < at(6).x(); x += 20) send(QEvent::MouseMove, QPoint(x, at(2).y()), Qt::LeftButton);
    send(QEvent::MouseMove, at(6), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(6), Qt::NoButton);
    moved = form.Saved()->ColumnOrder();
    ASSERT_NE(moved, before);
    EXPECT_EQ(moved.value(6), before.value(2));
    const QString own = test::PyIniSection(ini, QStringLiteral("FormFindDBTwin setting"));
    EXPECT_TRUE(own.contains(QStringLiteral("GridColOrderIndex6=%1").arg(before.value(2)))) << own.toStdString();
    form.Saved()->DoUndo();
    EXPECT_EQ(form.Saved()->ColumnOrder(), before);
    form.Saved()->DoRedo();
    form.Saved()->Modificat = false;
    form.close();
  }
  TFormFindDBT again(ini);
  EXPECT_EQ(again.Saved()->ColumnOrder(), moved);
}

// Docked at the left, then kept in front: at the right edge with the height
// from before the docking, and back to the bounds from before the docking;
// a pressed button's hint says how to go back. The extract's open dialog
// forgets a file that is gone and lists a chosen extract whole.
TEST_F(FrmFindDbtTest, DockThenKeepInFrontAndChooseAnExtract) {
  TFormFindDBT form{QString()};
  form.setGeometry(200, 150, 700, 500);
  form.show();
  ASSERT_TRUE(Shown(form));
  const QRect before = form.geometry();
  form.ToolButtonSetWinLeft->click();
  Until("the window at the left of its work area", [&] {
    return std::abs(form.frameGeometry().left() - plovit::ui::MonitorOfForm(&form).WorkareaRect.Left) <= 4;
  });
  EXPECT_TRUE(form.ToolButtonSetWinLeft->isChecked());
  EXPECT_EQ(form.ToolButtonSetWinLeft->toolTip(), QStringLiteral("Revenire la poziţia iniţială"));
  const plovit::ui::TRect wa = plovit::ui::MonitorOfForm(&form).WorkareaRect;
  EXPECT_NEAR(form.frameGeometry().left(), wa.Left, 4);
  form.ToolButtonStayOnTop->setChecked(true);
  ASSERT_TRUE(Shown(form));  // shown again with its new flag
  EXPECT_FALSE(form.ToolButtonSetWinLeft->isChecked());
  EXPECT_NEAR(form.frameGeometry().height(), QRect(before).height() + (form.frameGeometry().height() - form.geometry().height()), 4);
  form.ToolButtonStayOnTop->setChecked(false);
  Until("the window back at its place", [&] { return form.geometry().topLeft() == before.topLeft(); });
  EXPECT_EQ(form.geometry().topLeft(), before.topLeft());
  EXPECT_EQ(form.ToolButtonStayOnTop->toolTip(), QStringLiteral("Menţine fereastra în faţă"));

  QString asked;
  form.AskMdbFile = [&](const QString& start) {
    asked = start;
    return QStringLiteral("/nonexistent/x.mdb");
  };
  // A last extract that is gone is not offered, its folder (or the nearest
  // one still there) is.
  QTemporaryDir tmp;
  form.SetMdbFilePath(tmp.filePath(QStringLiteral("gone/away.mdb")));
  form.ChooseExtract();
  EXPECT_EQ(QDir(asked), QDir(tmp.path()));
  EXPECT_TRUE(form.LastMdbFilePath().isEmpty());
  form.AskMdbFile = [&](const QString&) { return db_->mdbFilePath(); };
  form.MemoNrTitlu->setPlainText(QStringLiteral("12"));
  form.ChooseExtract();
  EXPECT_EQ(form.LastMdbFilePath(), db_->mdbFilePath());
  const int all = form.ResultCount();
  EXPECT_EQ(form.MemoNrTitlu->toPlainText(), QStringLiteral("12"));  // the filter kept, not applied
  form.Search();
  EXPECT_GT(all, form.ResultCount());
  EXPECT_GT(form.ResultCount(), 0);
}

// The taken-over parcels' CSV dialogs start at the last CSV file (in the
// nearest folder of it still there); a name saved without an extension gets
// ".csv", so that the open dialog and a dropped folder find it again.
TEST_F(FrmFindDbtTest, CsvCommandsStartAtTheLastFileAndSaveAsCsv) {
  QTemporaryDir tmp;
  TFormFindDBT form{QString()};
  TSavedParcSource s;
  s.IdTitlu = 1, s.Cno = QStringLiteral("10"), s.NoTitlu = QStringLiteral("20");
  form.Saved()->AddOne(s, QString());
  QStringList starts;
  QString answer = tmp.filePath(QStringLiteral("parcele"));
  form.AskCsvFile = [&](bool, const QString& start) {
    starts << start;
    return answer;
  };
  form.DBCsvLastFile = tmp.filePath(QStringLiteral("gone/last.csv"));
  form.SaveToFile();
  const QString saved = tmp.filePath(QStringLiteral("parcele.csv"));
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_FALSE(QFile::exists(answer));
  EXPECT_EQ(form.DBCsvLastFile, saved);
  EXPECT_FALSE(form.Saved()->Modificat);
  answer.clear();  // the open dialog cancelled
  form.LoadFromFile();
  ASSERT_EQ(starts.size(), 2);
  EXPECT_EQ(QFileInfo(starts[0]).absoluteFilePath(), QFileInfo(tmp.filePath(QStringLiteral("last.csv"))).absoluteFilePath());
  EXPECT_EQ(starts[1], saved);
}

// A sort question silenced in an earlier run (in the documentation options)
// stays silent when the window is created again.
TEST_F(FrmFindDbtTest, TheSilencedSortQuestionIsReadAtCreation) {
  QTemporaryDir tmp;
  FindDBTOptionsFile() = tmp.filePath(QStringLiteral("VUD.ini"));
  ShowMsgSort = true;
  {
    TFormFindDBT form{QString()};
    EXPECT_TRUE(ShowMsgSort);  // nothing stored: the question is asked
  }
  plovit::IniWriteValue(FindDBTOptionsFile(), QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), false);
  {
    TFormFindDBT form{QString()};
    EXPECT_FALSE(ShowMsgSort);
    EXPECT_EQ(form.Saved()->OptionsFile, FindDBTOptionsFile());
  }
  FindDBTOptionsFile().clear();
  ShowMsgSort = true;
}

// Another extract chosen keeps the filter written for it, but not the
// localities and land uses ticked in the extract left: they name places of
// that extract only.
TEST_F(FrmFindDbtTest, AnotherExtractDoesNotInheritTheLocalitiesTicked) {
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  TFormFindDBT form(ini);
  ASSERT_TRUE(form.OpenExtract(db_->mdbFilePath()));
  form.show();
  ASSERT_TRUE(Shown(form));
  form.CheckBoxKeepFilter->setChecked(true);
  ASSERT_GT(form.CheckListBoxLoc->count(), 1);
  ASSERT_GT(form.CheckListBoxCategFol->count(), 0);
  form.CheckListBoxLoc->item(1)->setCheckState(Qt::Checked);
  form.CheckListBoxCategFol->item(0)->setCheckState(Qt::Checked);
  form.MemoNrTarla->setPlainText(QStringLiteral("7"));
  form.AskMdbFile = [&](const QString&) { return db_->mdbFilePath(); };
  form.ChooseExtract();
  EXPECT_EQ(form.MemoNrTarla->toPlainText(), QStringLiteral("7"));
  ASSERT_GT(form.CheckListBoxLoc->count(), 1);
  EXPECT_EQ(form.CheckListBoxLoc->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(form.CheckListBoxCategFol->item(0)->checkState(), Qt::Unchecked);
  const QString filter = test::PyIniSection(ini, QStringLiteral("FilterDBT"));
  EXPECT_TRUE(filter.contains(QLatin1String("LstNrTarla=7"))) << filter.toStdString();
  EXPECT_FALSE(filter.contains(QLatin1String("Locality"))) << filter.toStdString();
  EXPECT_FALSE(filter.contains(QLatin1String("CategFol"))) << filter.toStdString();
}

// The taken-over grid's menu: the items in their order, cut and paste
// through it marking the parcels changed, renumbering the selected current
// numbers from the number asked (185 without such a selection); the title
// menu of the row-menu button beside the current row; the description's
// lines copied whole or as values.
TEST_F(FrmFindDbtTest, GridMenuRowMenuButtonAndDescriptionCopies) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  TFormFindDBT form{QString()};
  form.resize(1400, 800);
  form.show();
  ASSERT_TRUE(Shown(form));
  QStringList names;
  for (QAction* a : form.PopupMenuGrid->actions()) names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(names.join(QLatin1Char(' ')),
            QStringLiteral("Undo Redo - AddFromFile SaveToFile - ExportToExcel - RenumNrCrt - Find FindNext Replace - "
                           "AutoFitToWindow1 - CutGrid CopyGrid PasteGrid - DeleteGrid - SelectallGrid"));
  auto act = [&](const char* name) { return form.PopupMenuGrid->findChild<QAction*>(QLatin1String(name)); };
  for (int i = 0; i < 3; ++i) {
    TSavedParcSource s;
    s.IdTitlu = 1 + i, s.Cno = QString::number(10 + i), s.NoTitlu = i == 1 ? QString() : QString::number(20 + i);
    form.Saved()->AddOne(s, QString());
  }
  form.Saved()->Modificat = false;
  TXStringGrid* g = form.XStringGridSavedParc;
  const int nrCrt = form.Saved()->SavedColIndex(spcNrCrt);
  // Renumbering: refused without the column selected, else from the answer.
  g->SetSelection(plovit::TGridRect{form.Saved()->SavedColIndex(spcNrCad), 1, form.Saved()->SavedColIndex(spcNrCad), 3});
  act("RenumNrCrt")->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QStringLiteral("Nu sunt selectate"))) << sink.errors[0].toStdString();
  QString proposed;
  form.AskRenumberStart = [&](const QString&, QString& v) {
    proposed = v;
    v = QStringLiteral("A7");
    return true;
  };
  g->SetSelection(plovit::TGridRect{1, 1, g->ColCount() - 1, 3});
  const QString top = g->Cells(nrCrt, 1);
  act("RenumNrCrt")->trigger();
  EXPECT_EQ(proposed, top);
  EXPECT_EQ((QStringList{g->Cells(nrCrt, 1), g->Cells(nrCrt, 2), g->Cells(nrCrt, 3)}), (QStringList{"A7", "A8", "A9"}));
  EXPECT_TRUE(form.Saved()->Modificat);
  form.Saved()->Modificat = false;
  // Cut and paste through the menu.
  const int cad = form.Saved()->SavedColIndex(spcNrCad);
  g->SetSelection(plovit::TGridRect{cad, 1, cad, 1});
  g->Modified = false;
  act("CutGrid")->trigger();
  EXPECT_TRUE(g->Cells(cad, 1).isEmpty());
  EXPECT_TRUE(form.Saved()->Modificat);
  EXPECT_TRUE(act("PasteGrid")->isEnabled());
  act("PasteGrid")->trigger();
  EXPECT_EQ(g->Cells(cad, 1), QStringLiteral("10"));

  // The row-menu button follows the current row; its item needs a title number.
  g->SetRow(2);
  QueuedHandled();
  g->viewport()->repaint();
  ASSERT_TRUE(form.RowMenuButton()->isVisible());
  EXPECT_EQ(form.RowMenuButton()->geometry().top(), g->CellRect(g->ColCount() - 1, 2).top());
  bool enabled = true;
  form.TitleMenuShown = [&](QMenu* m) { enabled = m->actions().value(0)->isEnabled(); };
  form.PopupTitleMenu();
  EXPECT_FALSE(enabled);  // the second row has no title number
  g->SetRow(3);
  g->viewport()->repaint();
  EXPECT_EQ(form.RowMenuButton()->geometry().top(), g->CellRect(g->ColCount() - 1, 3).top());
  form.PopupTitleMenu();
  EXPECT_TRUE(enabled);
  form.resize(500, 800);  // the last column out of view: no button
  QueuedHandled();
  g->viewport()->repaint();
  EXPECT_FALSE(form.RowMenuButton()->isVisible());

  // The description's copies.
  form.ListViewSelParc->clear();
  new QTreeWidgetItem(form.ListViewSelParc, QStringList{"Tarla", "3"});
  new QTreeWidgetItem(form.ListViewSelParc, QStringList{"Parcela", "7/1"});
  form.ListViewSelParc->selectAll();
  form.CopyDescription(false);
  EXPECT_EQ(plovit::ClipboardGetText(), QStringLiteral("Tarla: 3\r\nParcela: 7/1"));
  form.CopyDescription(true);
  EXPECT_EQ(plovit::ClipboardGetText(), QStringLiteral("3\r\n7/1"));
  form.Saved()->Modificat = false;
  plovit::SetMsgSink(nullptr);
}

// Another process shows the window: this one comes a cascade step lower and
// to the right of it, whatever the settings hold. A locality whose text the
// list cuts shows it whole as a hint; one that fits shows none.
TEST_F(FrmFindDbtTest, PlacedBesideAnotherInstanceAndCutListTextsAsHints) {
  SetFindDBTOtherInstance(true, QRect(100, 80, 300, 200), 0);
  {
    TFormFindDBT form{QTemporaryDir().filePath(QStringLiteral("none.ini"))};
    const int step = plovit::ui::FormCascadeStep();
    EXPECT_EQ(form.geometry().topLeft(), QPoint(100 + step, 80 + step)) << form.geometry().x() << "," << form.geometry().y();
  }
  SetFindDBTOtherInstance(false, QRect(), 0);
  TFormFindDBT form{QString()};
  form.resize(1200, 800);
  form.show();
  ASSERT_TRUE(Shown(form));
  QListWidget* l = form.CheckListBoxLoc;
  l->clear();
  l->addItem(QStringLiteral("Ax"));
  l->addItem(QStringLiteral("O localitate cu un nume mult prea lung pentru lista de localităţi a ferestrei"));
  QueuedHandled();
  auto hintAt = [&](int row) {
    const QPoint p = l->visualItemRect(l->item(row)).center();
    QHelpEvent e(QEvent::ToolTip, p, l->viewport()->mapToGlobal(p));
    QApplication::sendEvent(l->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_TRUE(hintAt(0).isEmpty());
  EXPECT_EQ(hintAt(1), l->item(1)->text());
}

// Help: the window's topic in the Romanian help file beside the language
// file, by the help button and by F1.
TEST_F(FrmFindDbtTest, HelpButtonAndF1OpenTheWindowsTopic) {
  QTemporaryDir dir;
  const QString lng = dir.filePath(QStringLiteral("Plovit-romana.lng")), chm = dir.filePath(QStringLiteral("Plovit-romana.chm"));
  for (const QString& f : {lng, chm}) QFile(f).open(QIODevice::WriteOnly);
  const QString before = plovit::frame::LangFile().FileName();
  plovit::frame::LangFile().SetFileName(lng);
  QStringList help;
  plovit::frame::SetHelpViewer([&](const QString& file, const QString& topic) { help << file + QLatin1Char('|') + topic; });
  {
    TFormFindDBT form{QString()};
    form.show();
    ASSERT_TRUE(Shown(form));
    form.ButtonHelp->click();
  }
  plovit::frame::SetHelpViewer({});
  plovit::frame::LangFile().SetFileName(before);
  ASSERT_FALSE(help.isEmpty());
  EXPECT_TRUE(help[0].startsWith(chm)) << help[0].toStdString();
  EXPECT_TRUE(help[0].contains(QStringLiteral("PrelParcDBT.htm"))) << help[0].toStdString();
}

// The results' columns are never narrower than their headers' texts, and
// Escape closes the window as its close button does.
TEST_F(FrmFindDbtTest, HeadersWholeAndEscapeCloses) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  TFormFindDBT form(tmp.filePath(QStringLiteral("Plovit.ini")));
  ASSERT_TRUE(form.OpenExtract(db_->mdbFilePath()));
  form.show();
  form.ButtonSearch->click();
  ASSERT_GT(form.ResultCount(), 0);
  QHeaderView* h = form.DBGridDDAPT->horizontalHeader();
  int shown = 0;
  for (int c = 0; c < h->count(); ++c) {
    if (h->isSectionHidden(c)) continue;
    ++shown;
    const QString text = form.DBGridDDAPT->model()->headerData(c, Qt::Horizontal).toString();
    const int need = h->fontMetrics().horizontalAdvance(text) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin);
    EXPECT_GE(h->sectionSize(c), need) << "column " << c << " " << text.toStdString();
  }
  EXPECT_EQ(shown, 15);
  QAction* esc = nullptr;
  for (QAction* a : form.actions())
    if (a->shortcut() == QKeySequence(Qt::Key_Escape)) esc = a;
  ASSERT_NE(esc, nullptr);
  esc->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
  plovit::SetMsgSink(nullptr);
}

// "Adăugaţi tot" runs as "Opreşte" with the stop picture, and a click on it
// during the run stops at the next check; the picture goes when it ends.
TEST_F(FrmFindDbtTest, AddAllRunsWithTheStopPictureAndStops) {
  TSink sink;
  plovit::SetMsgSink(&sink);
  TFormFindDBT form{QString()};
  ASSERT_TRUE(form.OpenExtract(db_->mdbFilePath()));
  form.show();
  form.ButtonSearch->click();
  ASSERT_GT(form.ResultCount(), 11);
  QPushButton* all = form.SizeButtonAddAllParcToGrid;
  EXPECT_TRUE(all->icon().isNull());
  QString during;
  bool picture = false;
  // The run gives the event loop a turn after its first record.
  QTimer::singleShot(0, &form, [&] {
    during = all->text();
    picture = !all->icon().isNull();
    all->click();  // the stop request
  });
  all->click();
  EXPECT_EQ(during, QStringLiteral("Opreşte"));
  EXPECT_TRUE(picture);
  EXPECT_EQ(form.Saved()->DataRows(), 1);  // stopped at the first check
  EXPECT_TRUE(all->icon().isNull());
  // After a run the button reads "Adaugă tot", not the caption it opened with.
  EXPECT_EQ(all->text(), QString::fromUtf8("Adaugă tot"));
  EXPECT_FALSE(form.Saved()->Running());
  form.Saved()->Modificat = false;
  plovit::SetMsgSink(nullptr);
}

// Opened from an editor, the CSV dialogs, their questions and the errors of
// a dropped file come up with the window as the program's main form (over
// it, not over the editor behind it); the editor is the main form again
// afterwards.
TEST_F(FrmFindDbtTest, TheCsvDialogsOfAWindowOpenedFromAnEditorComeUpOverIt) {
  class TOwnerSink : public TSink {
   public:
    QList<QWidget*> owners;
    void ShowErrMsg(const QString& text, bool a, bool b, bool c) override {
      owners << plovit::ui::MainForm();
      TSink::ShowErrMsg(text, a, b, c);
    }
  } sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  QWidget editor;
  QWidget* const before = plovit::ui::MainForm();
  plovit::ui::SetMainForm(&editor);
  TFormFindDBT* w = ShowFormFindDBT(QString(), QString(), QString(), QLatin1Char(';'), tmp.filePath(QStringLiteral("Plovit.ini")));
  ASSERT_TRUE(w);
  TSavedParcSource s;
  s.IdTitlu = 1, s.Cno = QStringLiteral("10"), s.NoTitlu = QStringLiteral("20");
  w->Saved()->AddOne(s, QString());
  const auto ask = w->AskCsvFile;
  QList<QWidget*> owners;
  w->AskCsvFile = [&](bool, const QString&) {
    owners << plovit::ui::MainForm();
    return QString();
  };
  w->SaveToFile();
  w->LoadFromFile();
  EXPECT_EQ(owners, (QList<QWidget*>{w, w}));
  EXPECT_EQ(plovit::ui::MainForm(), &editor);
  // A dropped file that cannot be read: its error over the window too.
  const QString bad = tmp.filePath(QStringLiteral("rau.csv"));
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a;b\r\n");
  }
  w->LoadDroppedFiles({bad});
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.owners, (QList<QWidget*>{w}));
  EXPECT_EQ(plovit::ui::MainForm(), &editor);
  w->AskCsvFile = ask;
  w->Saved()->Modificat = false;
  w->close();
  plovit::ui::SetMainForm(before);
  plovit::SetMsgSink(nullptr);
}

// Closed from behind another window (the editor closing it before it reloads
// its file) with changed rows: the window comes to the front before question
// 301 asks about them.
TEST_F(FrmFindDbtTest, TheCloseQuestionIsAskedWithTheWindowInFront) {
  class TActiveSink : public TSink {
   public:
    QWidget* active = nullptr;
    int ShowConfirmMsg(const QString& text, bool a, bool b, bool c, bool d) override {
      QApplication::processEvents();  // as the question form's own loop does
      active = QApplication::activeWindow();
      return TSink::ShowConfirmMsg(text, a, b, c, d);
    }
  } sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  TFormFindDBT form(tmp.filePath(QStringLiteral("Plovit.ini")));
  form.show();
  TSavedParcSource s;
  s.IdTitlu = 1, s.Cno = QStringLiteral("10"), s.NoTitlu = QStringLiteral("20");
  form.Saved()->AddOne(s, QString());
  form.Saved()->Modificat = true;
  QWidget editor;
  editor.show();
  editor.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &editor);
  sink.answer = plovit::mrCancel;
  EXPECT_FALSE(form.close());
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.active, &form);
  form.Saved()->Modificat = false;
  plovit::SetMsgSink(nullptr);
}

// Opened from an editor, the questions of the taken-over grid and the message
// of a title without its file come up with the window as the program's main
// form too, as its other messages do.
TEST_F(FrmFindDbtTest, TheGridQuestionsOfAWindowOpenedFromAnEditorComeUpOverIt) {
  class TOwnerSink : public TSink {
   public:
    QList<QWidget*> owners;
    void ShowErrMsg(const QString& text, bool a, bool b, bool c) override {
      owners << plovit::ui::MainForm();
      TSink::ShowErrMsg(text, a, b, c);
    }
    int ShowConfirmMsg(const QString& text, bool a, bool b, bool c, bool d) override {
      owners << plovit::ui::MainForm();
      return TSink::ShowConfirmMsg(text, a, b, c, d);
    }
  } sink;
  sink.answer = plovit::mrNo;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  QWidget editor;
  QWidget* const before = plovit::ui::MainForm();
  plovit::ui::SetMainForm(&editor);
  TFormFindDBT* w = ShowFormFindDBT(QString(), tmp.path(), QString(), QLatin1Char(';'), tmp.filePath(QStringLiteral("Plovit.ini")));
  ASSERT_TRUE(w);
  TSavedParcSource s;
  s.IdTitlu = 1, s.Cno = QStringLiteral("10"), s.NoTitlu = QStringLiteral("20");
  w->Saved()->AddOne(s, QString());  // (a row left by an earlier use may ask 380)
  sink.questions.clear(), sink.owners.clear();
  const int rows = w->Saved()->DataRows();
  w->ToolButtonDelAll->click();  // "Ştergem toate datele din tabel?" answered No
  w->ViewTitle(QStringLiteral("20"));  // no file of the title in the folder: 276
  ASSERT_EQ(sink.questions.size(), 1);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.owners, (QList<QWidget*>{w, w}));
  EXPECT_EQ(plovit::ui::MainForm(), &editor);
  EXPECT_EQ(w->Saved()->DataRows(), rows);
  w->Saved()->Modificat = false;
  w->close();
  plovit::ui::SetMainForm(before);
  plovit::SetMsgSink(nullptr);
}

// Tab moves between the cells of the taken-over grid only when the
// documentation options ask for it.
// The window in the database-window font, the results and the description
// list in the database-grid font, the taken-over parcels in the table font,
// the size buttons in the options font.
TEST_F(FrmFindDbtTest, TheWindowTakesTheFontsOfTheFontSettings) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts before = fonts;
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.dbwFontSize = 11;
  fonts.optFontSize = 13;
  fonts.dbgFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.dbgFontSize = 10;
  fonts.tabFontName = QStringLiteral("Liberation Mono");
  fonts.tabFontSize = 12;
  {
    TFormFindDBT form{QString()};
    EXPECT_EQ(form.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(form.font().pointSize(), 11);
    EXPECT_EQ(form.DBGridDDAPT->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form.DBGridDDAPT->font().pointSize(), 10);
    EXPECT_EQ(form.ListViewSelParc->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form.XStringGridSavedParc->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(form.XStringGridSavedParc->font().pointSize(), 12);
    EXPECT_EQ(form.SizeButtonClose->font().pointSize(), 13);
  }
  fonts = before;
}

TEST_F(FrmFindDbtTest, TabMovesBetweenTakenOverCellsOnlyWithTheGridOption) {
  const bool saved = GAccGridTab;
  for (const bool tab : {false, true}) {
    GAccGridTab = tab;
    TFormFindDBT form{QString()};
    TXStringGrid* g = form.XStringGridSavedParc;
    g->SetCol(2), g->SetRow(1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(g, &press);
    EXPECT_EQ(g->Col(), tab ? 3 : 2) << tab;
  }
  GAccGridTab = saved;
}

}  // namespace
