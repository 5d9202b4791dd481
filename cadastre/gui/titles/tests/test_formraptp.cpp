// The title-check window over the Jet4 fixture of cadastre/titles: it shows
// the model once when first shown and again only when an option changes,
// jumps from a message to its row, stops cleanly, ends a failed run idle with
// the reason shown, and saves the table in its current order.
#include <gtest/gtest.h>

#include "VudGlobals.h"

#include "DdaptDB.h"
#include "FormRapSpcDB.h"
#include "FormRapTP.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "MyIniFis.h"
#include <QMouseEvent>
#include "TestDataDir.h"
#include "XStringGrid.h"
#include "FormPlace.h"
#include "ModelSettings.h"
#include "RapWindowKit.h"
#include "UtilClipbrd.h"
#include <QKeyEvent>
#include <QImage>
#include "RapReportsDbFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;
using plovit::TCellObject;
using plovit::TXStringGrid;

namespace {

class FormRapTpTest : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

class TErrSink : public plovit::TMsgSink {
 public:
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
};

class TFailingSource : public TDdaptReportSource {
 public:
  using TDdaptReportSource::TDdaptReportSource;
  int failAt = -1, calls = 0;
  QString LastError() const override { return QStringLiteral("disk I/O error"); }
  bool GetTitleParcList(bool e, bool l, bool s, const QString& c, double id, TInfoParcList* list) override {
    if (calls++ == failAt) return false;
    return TDdaptReportSource::GetTitleParcList(e, l, s, c, id, list);
  }
};

void ExpectShowsModel(const TFormRapTP& form) {
  const TRapTPModel& m = form.Model();
  ASSERT_EQ(form.XStringGridRap->RowCount(), int(m.Rows.size()) + 1);
  for (size_t i = 0; i < m.Rows.size(); ++i) {
    for (int c = 1; c < kRapTPCols; ++c) EXPECT_EQ(form.XStringGridRap->Cells(c, int(i) + 1), m.Rows[i][c]);
    EXPECT_EQ(form.XStringGridRap->Objects(1, int(i) + 1), TCellObject::Int(m.RowTitle[i]));
  }
  for (int c = 0; c < kRapTPTotalCols; ++c) EXPECT_EQ(form.XStringGridTotal->Cells(c, 0), m.Totals.value(c));
  EXPECT_EQ(form.TreeViewMsg->topLevelItemCount(), int(m.Tree.size()));
  EXPECT_EQ(form.LabelContor->text(), m.Counter);
}

TEST_F(FormRapTpTest, ShowsTheModelOnceAndOnOptionChanges) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.CheckBoxNoAddAnulateTP->setChecked(false);  // no run before the window shows
  EXPECT_EQ(form.RunCount(), 0);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  ASSERT_EQ(form.RunCount(), 1);
  EXPECT_EQ(form.Model().Rows.size(), 17u);
  ExpectShowsModel(form);
  EXPECT_TRUE(form.XStringGridTotal->isVisible());
  EXPECT_EQ(form.XStringGridTotal->Cells(1, 0), QStringLiteral("TOTAL"));
  EXPECT_EQ(form.ButtonClose->text(), QStringLiteral("Închideţi"));
  EXPECT_TRUE(form.PanelOpt->isEnabled());
  EXPECT_TRUE(form.SizeButtonSaveToFile->isEnabled());
  EXPECT_EQ(form.XStringGridRap->Columns(3)->Alignment, plovit::taRightJustify);
  EXPECT_EQ(form.XStringGridRap->Columns(8)->Alignment, plovit::taLeftJustify);
  EXPECT_EQ(form.XStringGridRap->Columns(9)->Alignment, plovit::taCenter);

  // A later activation keeps the report, its order and its row.
  form.XStringGridRap->SortTableByObjectInt(1, false, false);
  form.XStringGridRap->SetRow(4);
  form.hide();
  form.show();
  form.activateWindow();
  QueuedHandled();
  EXPECT_EQ(form.RunCount(), 1);
  EXPECT_EQ(form.XStringGridRap->Row(), 4);
  EXPECT_EQ(form.XStringGridRap->Objects(1, 1), TCellObject::Int(16));

  // A message leads to its title's row, wherever the sort put it.
  QTreeWidgetItem* head10 = form.TreeViewMsg->topLevelItem(9);
  ASSERT_TRUE(head10->text(0).startsWith(QStringLiteral("TITLURI CU SUPRAFAŢA")));
  form.TreeViewMsg->setCurrentItem(head10->child(0));  // title "9b", index 11
  EXPECT_EQ(form.XStringGridRap->Objects(1, form.XStringGridRap->Row()), TCellObject::Int(11));
  EXPECT_EQ(form.XStringGridRap->Cells(1, form.XStringGridRap->Row()), QStringLiteral("9b"));

  // Saving the table in its current order.
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("t.csv"));
  form.AskSaveFileName = [&](const QString&, const QString&, const QString&) { return file; };
  form.SizeButtonSaveToFile->click();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.startsWith(QStringLiteral("3;;10;0;1;10;0;Legea 18/1991;Nu;Original;;;\r\n"))) << text.left(80).toStdString();
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 17);

  // An option box runs the report again.
  form.CheckBoxNoAddAnulateTP->setChecked(true);
  ASSERT_TRUE(ReportOver(form, 2));
  EXPECT_EQ(form.RunCount(), 2);
  EXPECT_EQ(form.Model().Rows.size(), 16u);
  ExpectShowsModel(form);
}

TEST_F(FormRapTpTest, StopAndFailureLeaveAnIdleWindow) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  ASSERT_EQ(form.RunCount(), 1);
  QString during;
  bool optDuring = true;
  QTimer::singleShot(0, &form, [&] {
    during = form.ButtonClose->text();
    optDuring = form.PanelOpt->isEnabled();
    form.ButtonClose->click();
  });
  form.MakeRapTP();
  EXPECT_EQ(during, QStringLiteral("&Opriţi execuţia"));
  EXPECT_FALSE(optDuring);
  EXPECT_FALSE(form.Running());
  EXPECT_TRUE(form.XStringGridRap->IsEmpty());
  EXPECT_FALSE(form.XStringGridTotal->isVisible());
  EXPECT_EQ(form.TreeViewMsg->topLevelItemCount(), 0);
  EXPECT_TRUE(form.LabelContor->text().isEmpty());
  EXPECT_EQ(form.ButtonClose->text(), QStringLiteral("Închideţi"));
  EXPECT_TRUE(form.PanelOpt->isEnabled());
  EXPECT_FALSE(form.SizeButtonSaveToFile->isEnabled());
  EXPECT_TRUE(form.isVisible());

  TErrSink sink;
  plovit::SetMsgSink(&sink);
  TFailingSource failing(db_);
  failing.failAt = 3;
  TFormRapTP form2(nullptr, &failing);
  form2.show();
  ASSERT_TRUE(ReportOver(form2));
  plovit::SetMsgSink(nullptr);
  EXPECT_EQ(sink.errors, QStringList{QStringLiteral("Parcel: disk I/O error")});
  EXPECT_FALSE(form2.Running());
  EXPECT_EQ(form2.ButtonClose->text(), QStringLiteral("Închideţi"));
  EXPECT_TRUE(form2.PanelOpt->isEnabled());
  EXPECT_EQ(form2.LabelContor->text(), QStringLiteral("(0)"));
  EXPECT_EQ(form2.TreeViewMsg->topLevelItemCount(), 6);
  form2.ButtonClose->click();
  EXPECT_FALSE(form2.isVisible());
}

TEST_F(FormRapTpTest, MenusFollowTheReportAndTheirKeysWork) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  EXPECT_FALSE(form.SaveToFile->isEnabled());
  EXPECT_FALSE(form.SaveMsg->isEnabled());
  form.show();
  ASSERT_TRUE(ReportOver(form));
  EXPECT_TRUE(form.SaveToFile->isEnabled());
  EXPECT_TRUE(form.SaveMsg->isEnabled());
  EXPECT_FALSE(form.CopyMsg->isEnabled());
  EXPECT_EQ(form.SaveToFile->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(form.Find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(form.FindNextMsg->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(form.ClearMsg->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(form.SelectAllMsg->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));

  // The keys belong to their control (Qt routes them there).
  EXPECT_TRUE(form.XStringGridRap->actions().contains(form.SaveToFile));
  EXPECT_TRUE(form.TreeViewMsg->actions().contains(form.ClearMsg));
  EXPECT_EQ(form.SaveToFile->shortcutContext(), Qt::WidgetWithChildrenShortcut);
  // Saving from the menu.
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("k.csv"));
  QString asked;
  form.AskSaveFileName = [&](const QString& title, const QString&, const QString&) {
    asked = title;
    return file;
  };
  form.SaveToFile->trigger();
  EXPECT_EQ(asked, QStringLiteral("Salvează tabelul în fişier"));
  EXPECT_TRUE(QFile::exists(file));

  // The tree: select all, copy enabled, clearing disables the menu.
  form.SelectAllMsg->trigger();
  EXPECT_TRUE(form.CopyMsg->isEnabled());
  form.Collapse->trigger();
  EXPECT_FALSE(form.TreeViewMsg->topLevelItem(6)->isExpanded());
  form.Expand->trigger();
  EXPECT_TRUE(form.TreeViewMsg->topLevelItem(6)->isExpanded());
  form.ClearMsg->trigger();
  EXPECT_EQ(form.TreeViewMsg->topLevelItemCount(), 0);
  EXPECT_FALSE(form.SaveMsg->isEnabled());
  EXPECT_EQ(form.RunCount(), 1);  // nothing ran again
}

TEST_F(FormRapTpTest, TitleDocumentFoundInTheFirstThenTheSecondFolder) {
  auto opener = std::make_unique<plovit::RecordingShellOpener>();
  plovit::RecordingShellOpener* rec = opener.get();
  auto previous = plovit::SetShellOpener(std::move(opener));
  TErrSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir tmp;
  const QString f1 = tmp.filePath(QStringLiteral("acte1")), f2 = tmp.filePath(QStringLiteral("acte2"));
  QDir().mkpath(f1);
  QDir().mkpath(f2 + QStringLiteral("/sub"));
  test::Touch(f2 + QStringLiteral("/sub/titlu 15.pdf"));
  test::Touch(f1 + QStringLiteral("/titlu 12.pdf"));
  test::Touch(f2 + QStringLiteral("/titlu 12.pdf"));
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.SetDocFolders(f1, f2);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  form.XStringGridRap->SetRow(1);  // "12": the first folder's file
  form.ViewTP1->trigger();
  form.XStringGridRap->SetRow(2);  // "15": in a sub-folder of the second
  form.ViewTP1->trigger();
  ASSERT_EQ(rec->opened.size(), 2);
  EXPECT_EQ(rec->opened[0].toLocalFile(), f1 + QStringLiteral("/titlu 12.pdf"));
  EXPECT_EQ(rec->opened[1].toLocalFile(), f2 + QStringLiteral("/sub/titlu 15.pdf"));
  EXPECT_TRUE(sink.errors.isEmpty());
  // From a message: title "20" has no file.
  QTreeWidgetItem* group = form.TreeViewMsg->topLevelItem(8)->child(1);
  form.TreeViewMsg->setCurrentItem(group->child(0));
  form.UpdateMsgMenu();
  EXPECT_TRUE(form.ViewTP2->isEnabled());
  form.ViewTP2->trigger();
  EXPECT_EQ(rec->opened.size(), 2);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QStringLiteral("Nu a fost găsit un fişier cu numele de forma „"))) << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("20"))) << sink.errors[0].toStdString();
  form.TreeViewMsg->setCurrentItem(form.TreeViewMsg->topLevelItem(0));
  form.UpdateMsgMenu();
  EXPECT_FALSE(form.ViewTP2->isEnabled());
  plovit::SetMsgSink(nullptr);
  plovit::SetShellOpener(std::move(previous));
}

class TSortSink : public plovit::TMsgSink {
 public:
  int answer = plovit::mrYes;
  bool silence = false;
  QStringList asked;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    asked << text;
    checked = silence;
    return answer;
  }
};

QStringList Column(const TFormRapTP& form, int col) {
  QStringList out;
  for (int r = 1; r < form.XStringGridRap->RowCount(); ++r) out << form.XStringGridRap->Cells(col, r);
  return out;
}

TEST_F(FormRapTpTest, HeaderSortButtonsAskSortAndToggle) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.CheckBoxNoAddAnulateTP->setChecked(false);
  QTemporaryDir tmp;
  form.OptionsFile = tmp.filePath(QStringLiteral("VUD.ini"));
  form.show();
  ASSERT_TRUE(ReportOver(form));
  TSortSink sink;
  plovit::SetMsgSink(&sink);
  ShowMsgSort = true;

  // No: nothing changes.
  const QStringList before = Column(form, 1);
  sink.answer = plovit::mrNo;
  form.SortByColumn(1);
  EXPECT_EQ(Column(form, 1), before);
  EXPECT_FALSE(form.SortMark(1));
  EXPECT_TRUE(ShowMsgSort);
  ASSERT_EQ(sink.asked.size(), 1);
  EXPECT_EQ(sink.asked[0], QStringLiteral("Sortaţi tabelul crescător după coloana „Număr titlu”?"));

  // Yes: the title numbers in natural order, numbers with suffixes
  // among them; the question for the other direction next.
  sink.answer = plovit::mrYes;
  form.SortByColumn(1);
  EXPECT_EQ(Column(form, 1), (QStringList{"1", "2", "3", "9A", "9b", "12", "15", "20", "21", "30", "31", "40", "40",
                                          "100", "101", "", ""}));
  EXPECT_TRUE(form.SortMark(1));
  form.SortByColumn(1);
  EXPECT_EQ(sink.asked.last(), QStringLiteral("Sortaţi tabelul descrescător după coloana „Număr titlu”?"));
  EXPECT_EQ(Column(form, 1), (QStringList{"", "", "101", "100", "40", "40", "31", "30", "21", "20", "15", "12", "9b",
                                          "9A", "3", "2", "1"}));
  EXPECT_FALSE(form.SortMark(1));
  EXPECT_TRUE(ShowMsgSort);
  EXPECT_TRUE(form.LastSortHint.isEmpty());

  // Silenced: the flag is written and the next sorts ask nothing.
  sink.silence = true;
  form.SortByColumn(7);  // numbers, with a negative one
  EXPECT_FALSE(ShowMsgSort);
  EXPECT_EQ(plovit::IniReadValue(form.OptionsFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), true).toBool(),
            false);
  EXPECT_EQ(Column(form, 7), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "40",
                                          "56", "100"}));
  EXPECT_TRUE(form.SortMark(7));
  const int askedSoFar = sink.asked.size();
  form.SortByColumn(7);
  EXPECT_EQ(sink.asked.size(), askedSoFar);
  EXPECT_EQ(Column(form, 7).first(), QStringLiteral("100"));
  EXPECT_EQ(form.LastSortHint,
            QStringLiteral("Tabelul a fost sortat descrescător după coloana „Diferenţa de suprafaţă (mp)”"));
  form.SortByColumn(11);  // text: owners
  QStringList owners = Column(form, 11);
  owners.removeAll(QString());
  EXPECT_EQ(owners, (QStringList{"Dobre", "Ionescu Ana  Maria, Popescu M. Ion", "Marin\t \tVasile", "Pop Ana",
                                 "Popescu M. Ion"}));
  EXPECT_TRUE(form.SortMark(11));
  EXPECT_FALSE(form.SortMark(7));  // one mark at a time
  form.SortByColumn(2);  // dates: the one date after the empty ones
  EXPECT_EQ(Column(form, 2).last(), QStringLiteral("10.03.1995"));
  // Rows keep their titles: a message still finds its row.
  form.TreeViewMsg->setCurrentItem(form.TreeViewMsg->topLevelItem(9)->child(0));
  EXPECT_EQ(form.XStringGridRap->Cells(1, form.XStringGridRap->Row()), QStringLiteral("9b"));

  // An empty column asks and sorts nothing.
  ShowMsgSort = true;
  const int n = sink.asked.size();
  form.SortByColumn(12);  // no PDF names but one
  form.XStringGridRap->SetCells(12, 1, QString());
  for (int r = 1; r < form.XStringGridRap->RowCount(); ++r) form.XStringGridRap->SetCells(12, r, QString());
  const int m = sink.asked.size();
  form.SortByColumn(12);
  EXPECT_EQ(sink.asked.size(), m);
  EXPECT_GE(m, n);

  // A press and release on the button sorts; beside it, not.
  ShowMsgSort = false;
  form.XStringGridRap->SetLeftCol(1);
  const QRect b = form.GetSortBtnRect(3);
  ASSERT_FALSE(b.isEmpty());
  auto click = [&](QPoint p) {
    QMouseEvent press(QEvent::MouseButtonPress, p, form.XStringGridRap->viewport()->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.XStringGridRap->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, form.XStringGridRap->viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.XStringGridRap->viewport(), &release);
  };
  click(form.XStringGridRap->CellRect(3, 0).topLeft() + QPoint(2, 2));
  EXPECT_FALSE(form.SortMark(3));
  click(b.center());
  EXPECT_TRUE(form.SortMark(3));
  plovit::SetMsgSink(nullptr);
  ShowMsgSort = true;
}

TEST_F(FormRapTpTest, SettingsSectionWrittenAtCloseAndReadBack) {
  TDdaptReportSource src(db_);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  {
    TFormRapTP form(nullptr, &src);
    form.ReadSettings(ini);  // no file yet: the design states
    EXPECT_TRUE(form.CheckBoxNoAddAnulateTP->isChecked());
    form.show();
    ASSERT_TRUE(ReportOver(form));
    form.CheckBoxAddOnlyAnulate->setChecked(true);
    ASSERT_TRUE(ReportOver(form, 2));
    form.XStringGridRap->SetColWidths(11, 222);
    form.TPCsvLastFile = QStringLiteral("/x/t.csv");
    form.ButtonClose->click();
  }
  plovit::TIniFis f(ini, true);
  const QString sec = QStringLiteral("FormRapTP setting");
  EXPECT_TRUE(f.ReadBool(sec, QStringLiteral("OnlyAnulate"), false));
  EXPECT_TRUE(f.ReadBool(sec, QStringLiteral("NoAnulate"), false));
  EXPECT_EQ(f.ReadInteger(sec, QStringLiteral("GridRapTP11"), 0), 222);
  EXPECT_EQ(f.ReadString(sec, QStringLiteral("TPCsvLastFile"), QString()), QStringLiteral("/x/t.csv"));
  EXPECT_GT(f.ReadInteger(sec, QStringLiteral("PanelMsgHeight"), 0), 0);
  TFormRapTP again(nullptr, &src);
  again.ReadSettings(ini);
  EXPECT_TRUE(again.CheckBoxAddOnlyAnulate->isChecked());
  EXPECT_EQ(again.XStringGridRap->ColWidths(11), 222);
  EXPECT_EQ(again.TPCsvLastFile, QStringLiteral("/x/t.csv"));
  EXPECT_EQ(again.RunCount(), 0);  // reading the options runs nothing
}

// The table's save dialog starts at the last file saved (in the nearest
// folder of it still there), and a name typed without an extension is saved
// as a CSV file and remembered so.
TEST_F(FormRapTpTest, TableSaveStartsAtTheLastFileAndAddsTheExtension) {
  TDdaptReportSource src(db_);
  QTemporaryDir tmp;
  TFormRapTP form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  QStringList starts;
  QString answer = tmp.filePath(QStringLiteral("raport"));
  form.AskSaveFileName = [&](const QString&, const QString&, const QString& start) {
    starts << start;
    return answer;
  };
  form.TPCsvLastFile = tmp.filePath(QStringLiteral("gone/deeper/last.csv"));
  form.SizeButtonSaveToFile->click();
  form.SizeButtonSaveToFile->click();
  ASSERT_EQ(starts.size(), 2);
  EXPECT_EQ(QFileInfo(starts[0]).absoluteFilePath(), QFileInfo(tmp.filePath(QStringLiteral("last.csv"))).absoluteFilePath());
  EXPECT_EQ(starts[1], tmp.filePath(QStringLiteral("raport.csv")));
  EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("raport.csv"))));
  EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("raport"))));
  EXPECT_EQ(form.TPCsvLastFile, tmp.filePath(QStringLiteral("raport.csv")));
  form.ButtonClose->click();
}

TEST_F(FormRapTpTest, LongCellsShowTheirWholeTextAsHint) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  // Row 1: owners "Ionescu Ana  Maria, Popescu M. Ion" do not fit 160 pixels
  // at a narrow width; row 2's single owner fits.
  form.XStringGridRap->SetColWidths(11, 60);
  EXPECT_EQ(form.CellHint(11, 1), QStringLiteral("Ionescu Ana  Maria\nPopescu M. Ion"));
  form.XStringGridRap->SetColWidths(11, 600);
  EXPECT_TRUE(form.CellHint(11, 1).isEmpty());
  form.XStringGridRap->SetCells(13, 2, QStringLiteral("prima linie lungă<BR>a doua linie lungă"));
  EXPECT_EQ(form.CellHint(13, 2), QStringLiteral("prima linie lungă\na doua linie lungă"));
  EXPECT_TRUE(form.CellHint(13, 3).isEmpty());  // empty
  EXPECT_TRUE(form.CellHint(3, 0).isEmpty());   // the header
}

TEST_F(FormRapTpTest, UnitNamedFromTheLocalityRegister) {
  QTemporaryDir home;
  QFile reg(home.filePath(QStringLiteral("Siruta (2018).csv")));
  ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
  reg.write("\xEF\xBB\xBF" "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\r\n"
            "1;1;40;JUDEŢUL TEST;1;;\r\n"
            "54975;1;3;Bălteni;1;;\r\n");
  reg.close();
  ResetVocabRegisters();
  const QByteArray oldHome = qgetenv("PLOVIT_HOME");
  qputenv("PLOVIT_HOME", home.path().toUtf8());
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  qputenv("PLOVIT_HOME", oldHome);
  ResetVocabRegisters();
  EXPECT_TRUE(form.Model().Caption.endsWith(QStringLiteral(" - [UAT Bălteni]"))) << form.Model().Caption.toStdString();
  EXPECT_EQ(form.TreeViewMsg->topLevelItem(0)->text(0), QStringLiteral("VERIFICARE DATE TITLURI DIN UAT BĂLTENI"));
}

// The totals row: the area sums' hints in hectares, none for the parcel
// count, Ctrl+S copying its cells, and its cells under their table columns
// also after the table scrolled sideways.
TEST_F(FormRapTpTest, TotalsRowHintsCopyAndScrollWithTheTable) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.resize(700, 600);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  ASSERT_TRUE(form.XStringGridTotal->isVisible());
  TXStringGrid* t = form.XStringGridTotal;
  for (int c : {2, 3, 5, 6}) {
    ASSERT_FALSE(t->Cells(c, 0).isEmpty()) << c;
    EXPECT_EQ(form.TotalHint(c), StrSupToStrUnit(t->Cells(c, 0))) << c;
    EXPECT_TRUE(form.TotalHint(c).endsWith(QStringLiteral(" ha"))) << c;
  }
  EXPECT_TRUE(form.TotalHint(4).isEmpty());  // the parcel count
  EXPECT_TRUE(form.TotalHint(1).isEmpty());  // "TOTAL"

  t->setFocus();
  t->MarkSelection(2, 0, 3, 0);
  plovit::ClipboardSetText(QString());
  QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
  QApplication::sendEvent(t, &ctrlS);
  EXPECT_EQ(plovit::ClipboardGetText().trimmed(), t->Cells(2, 0) + QLatin1Char('\t') + t->Cells(3, 0));

  // A totals cell starts where its table column starts.
  TXStringGrid* g = form.XStringGridRap;
  auto leftOf = [](TXStringGrid* grid, int col) { return grid->viewport()->mapTo(grid->window(), grid->CellRect(col, 0).topLeft()).x(); };
  auto expectAligned = [&](int firstCol) {
    for (int c = std::max(3, firstCol); c < kRapTPCols && g->CellRect(c, 0).right() < g->viewport()->width(); ++c)
      EXPECT_NEAR(leftOf(t, c - 1), leftOf(g, c), 3) << "column " << c << " from " << firstCol;
  };
  expectAligned(1);
  g->SetLeftCol(5);
  ASSERT_TRUE(ReportOver(form));
  ASSERT_EQ(g->LeftCol(), 5);
  expectAligned(5);
  g->SetLeftCol(1);
  QueuedHandled();
  expectAligned(1);
}

// The sort buttons show the images of their kind and direction; a
// disabled column's button is drawn in the disabled look and does not sort.
TEST_F(FormRapTpTest, SortButtonImagesFollowTheKindAndTheMark) {
  TDdaptReportSource src(db_);
  TFormRapTP form(nullptr, &src);
  form.show();
  QueuedHandled();
  ShowMsgSort = false;
  EXPECT_EQ(form.SortImageName(2), QStringLiteral("ItemSort09"));
  EXPECT_EQ(form.SortImageName(11), QStringLiteral("ItemSortAZ"));
  for (const char* expected : {"ItemSort90", "ItemSort09", "ItemSort90"}) {
    form.SortByColumn(2);
    EXPECT_EQ(form.SortImageName(2), QLatin1String(expected));
    EXPECT_EQ(form.SortImageName(11), QStringLiteral("ItemSortAZ"));
  }
  form.SortByColumn(11);
  EXPECT_EQ(form.SortImageName(11), QStringLiteral("ItemSortZA"));
  EXPECT_EQ(form.SortImageName(2), QStringLiteral("ItemSort09"));  // one mark at a time
  // The images are the program's own, drawn for both looks.
  const QImage on = RapImage(QStringLiteral("ItemSortAZ"), 16, false, 1.0).toImage();
  const QImage off = RapImage(QStringLiteral("ItemSortAZ"), 16, true, 1.0).toImage();
  EXPECT_NE(on, off);
  EXPECT_NE(on, RapImage(QStringLiteral("ItemSortZA"), 16, false, 1.0).toImage());
  const QStringList col10 = Column(form, 10);
  form.XStringGridRap->Columns(10)->SetEnabled(false);
  form.XStringGridRap->grab();  // draws the disabled button
  form.SortByColumn(10);
  EXPECT_EQ(Column(form, 10), col10);
  EXPECT_FALSE(form.SortMark(10));
  ShowMsgSort = true;
}

// Sizes stored at another resolution come back scaled to the window's; the
// first use places the window from a twelfth below the top of its owner's
// work area to a twelfth above its bottom, centred on the owner.
TEST_F(FormRapTpTest, StoredSizesScaledAndTheFirstPlacementFromTheOwner) {
  TDdaptReportSource src(db_);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FormRapTP setting]\r\nDPI=192\r\nLeft=20\r\nTop=30\r\nRight=820\r\nBottom=630\r\nWindowState=0\r\n"
            "GridRapTP11=444\r\nGridRapTP3=100\r\nPanelMsgHeight=300\r\n");
  }
  {
    TFormRapTP form(nullptr, &src);
    form.ReadSettings(ini);
    EXPECT_EQ(form.XStringGridRap->ColWidths(11), 222);
    EXPECT_EQ(form.XStringGridRap->ColWidths(3), 50);
    form.show();
    ASSERT_TRUE(ReportOver(form));
    EXPECT_NEAR(form.PanelMsgHeight(), 150, 8);
  }
  // An owner in the middle of its work area: the window, as high as the
  // work area less a twelfth above and below, is centred on it.
  const plovit::ui::TRect wa = plovit::ui::PrimaryMonitor().WorkareaRect;
  QWidget owner;
  owner.setGeometry(wa.Left + wa.Width() / 2 - 150, wa.Top + wa.Height() / 2 - 100, 300, 200);
  owner.show();
  ASSERT_TRUE(Until("the owner shown", [&] { return owner.windowHandle() && owner.windowHandle()->isExposed(); }));
  TFormRapTP form(&owner, &src);
  form.ReadSettings(tmp.filePath(QStringLiteral("none.ini")));
  form.show();
  ASSERT_TRUE(ReportOver(form));
  const QRect frame = form.frameGeometry();
  EXPECT_NEAR(frame.top(), wa.Top + wa.Height() / 12, 3);
  EXPECT_NEAR(frame.bottom() + 1, wa.Bottom - wa.Height() / 12, 6);
  if (frame.width() < wa.Width()) {
    EXPECT_NEAR(frame.center().x(), owner.frameGeometry().center().x(), 3);
  }
}

// Tab moves between the cells of the table and of the totals row only when
// the documentation options ask for it; otherwise it leaves the cell as it is.
TEST_F(FormRapTpTest, TabMovesBetweenCellsOnlyWithTheGridOption) {
  const bool saved = GAccGridTab;
  for (const bool tab : {false, true}) {
    GAccGridTab = tab;
    TDdaptReportSource src(db_);
    TFormRapTP form(nullptr, &src);
    for (TXStringGrid* g : {form.XStringGridRap, form.XStringGridTotal}) {
      g->SetCol(2), g->SetRow(g->FixedRows());
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(g, &press);
      EXPECT_EQ(g->Col(), tab ? 3 : 2) << g->objectName().toStdString() << " " << tab;
    }
  }
  GAccGridTab = saved;
}

}  // namespace
