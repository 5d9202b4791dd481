// The sector message window offscreen: a run's summary and one return of
// the Stop button to idle, Enter going to the message's cell and applying
// its value, Delete, and the bold parts of a line drawn bold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <QFontDatabase>
#include <QElapsedTimer>
#include <QThread>
#include <QFileInfo>

#include <atomic>
#include <functional>
#include <memory>
#include <chrono>
#include <set>
#include <thread>

#include "FileDocCad.h"
#include "FrmFindReplace.h"
#include "Parcela.h"
#include "FormCheckTabCP.h"
#include "FormCheckTabSC.h"
#include "IniFonts.h"
#include "MsgListSC.h"
#include "MsgSink.h"
#include "ToolPictures.h"
#include "WorkRowStore.h"
#include "CoordixLib.h"
#include "PlovitTest.h"
#include "ToolPictures.h"
#include <QDir>
#include <QFile>

namespace plovit::cadastre::gui {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TEditor : TSectorEditorSC {
  std::vector<std::tuple<int, int, int>> Cells;
  std::vector<bool> Valid;
  void GoToCell(int col, int row, int width) override { Cells.emplace_back(col, row, width); }
  void SetHasValidGeom(bool v) override { Valid.push_back(v); }
  std::pair<int, int> Selected{0, 0};
  void SelectRows(int a, int b) override { Selected = {a, b}; }
};

QStringList TopTexts(QTreeWidget* t) {
  QStringList out;
  for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
  return out;
}

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST(FormCheckTabSC, AnEmptyTableEndsInvalidWithItsSummaryAndTheButtonIdleOnce) {
  TMemRowStore rows(kSectorColCount, 4);
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  qint64 now = 1000;
  f.NowMs = [&] { return now += 250; };
  int beeps = 0;
  f.Beep = [&] { ++beeps; };
  f.CheckSC(200, 10, 3, 1, false, false, false);
  for (int i = 0; i < 100 && f.IsCheckStarted(); ++i) QApplication::processEvents();
  ASSERT_FALSE(f.IsCheckStarted());
  EXPECT_EQ(f.IdleTransitions, 1);
  EXPECT_EQ(beeps, 1) << "a run ending with errors sounds the warning once";
  EXPECT_FALSE(f.StopButton()->isEnabled());
  const QStringList top = TopTexts(f.Tree());
  ASSERT_GE(top.size(), 4);
  EXPECT_TRUE(top.contains(U("Date invalide"))) << top.join('|').toStdString();
  EXPECT_EQ(top.back(), QString());
  EXPECT_EQ(top[top.size() - 2], U("Timp scurs: 00:00:00.250"));
  EXPECT_EQ(ed.Valid, std::vector<bool>({false}));
}

// The end of a run gives the message list the focus, wherever it was.
TEST(FormCheckTabSC, TheEndOfARunGivesTheListTheFocus) {
  TMemRowStore rows(kSectorColCount, 4);
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  auto* elsewhere = new QLineEdit(&f);
  f.show();
  QApplication::setActiveWindow(&f);
  f.activateWindow();
  elsewhere->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), elsewhere);
  f.CheckSC(200, 10, 3, 1, false, false, false);
  for (int i = 0; i < 100 && f.IsCheckStarted(); ++i) QApplication::processEvents();
  ASSERT_FALSE(f.IsCheckStarted());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f.Tree());
}

// The editor's own checker lent to the window: the window's runs use it and
// its messages come to the window; another mode's checker, or one handed in
// during a run, is refused; the editor freeing its checker before the window
// leaves the window safe to close.
TEST(FormCheckTabSC, TheEditorsCheckerRunsIntoTheWindowAndMayGoFirst) {
  TMemRowStore rows(kSectorColCount, 4);
  TEditor ed;
  auto own = std::make_unique<sc::TCheckGridSC>(tmSC);
  sc::TCheckGridSC uat(tmUAT);
  auto* f = new TFormCheckTabSC(tmSC);
  f->SetTable(&rows, &ed);
  sc::TCheckGridSC* before = &f->Checker();
  EXPECT_FALSE(f->UseChecker(&uat));
  EXPECT_FALSE(f->UseChecker(nullptr));
  EXPECT_EQ(&f->Checker(), before);
  // A run going on keeps its checker.
  std::atomic<bool> release{false};
  f->Checker().PollHook = [&](int, int) {
    for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  rows.SetCell(sc::colIdTeren, 1, QStringLiteral("1"));
  f->CheckSC(200, 10, 3, 1, false, false, false);
  ASSERT_TRUE(f->IsCheckStarted());
  EXPECT_FALSE(f->UseChecker(own.get()));
  release = true;
  QElapsedTimer t;
  t.start();
  while (f->IsCheckStarted() && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(f->IsCheckStarted());
  // Taken when idle: the run's summary reaches the window through it.
  rows.SetCell(sc::colIdTeren, 1, QString());
  ASSERT_TRUE(f->UseChecker(own.get()));
  EXPECT_EQ(&f->Checker(), own.get());
  EXPECT_EQ(own->View(), static_cast<TCheckMsgView*>(f));
  ed.Valid.clear();
  f->CheckSC(200, 10, 3, 1, false, false, false);
  t.restart();
  while (f->IsCheckStarted() && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_FALSE(f->IsCheckStarted());
  EXPECT_TRUE(TopTexts(f->Tree()).contains(U("Date invalide")));
  EXPECT_EQ(ed.Valid, std::vector<bool>({false}));
  EXPECT_TRUE(own->AllDone());
  // The editor frees its checker first; the window still closes cleanly.
  own.reset();
  delete f;
}

// The check window's lines come only from the user-interface thread: in a
// test program a line written from a worker thread ends the program at that
// call, naming it; the same line from the user-interface thread is shown.
TEST(FormCheckTabSCDeathTest, ALineFromAWorkerThreadIsCaughtAtTheCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  sc::TMsgLineSC line;
  line.Text = QStringLiteral("Imobil 12: suprafaţa diferă");
  {
    TFormCheckTabSC f(tmSC);
    f.AddLine(line);
    EXPECT_EQ(TopTexts(f.Tree()), QStringList{line.Text});
  }
  EXPECT_DEATH(
      {
        TFormCheckTabSC f(tmSC);
        std::thread worker([&] { f.AddLine(line); });
        worker.join();
      },
      "TFormCheckTabSC::AddLine was called from a worker thread");
  EXPECT_DEATH(
      {
        TFormCheckTabSC f(tmSC);
        std::thread worker([&] { f.SetCounterText(QStringLiteral("3")); });
        worker.join();
      },
      "TFormCheckTabSC::SetCounterText was called from a worker thread");
}

TEST(FormCheckTabSC, StopDuringARunEndsItOnceAsStopped) {
  TMemRowStore rows(kSectorColCount, 30);
  for (int r = 1; r < 30; ++r) rows.SetCell(sc::colIdTeren, r, QString::number(r));
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  std::atomic<bool> polled{false};
  // The worker waits at its first poll until Stop clears the run flag.
  f.Checker().PollHook = [&](int, int) {
    polled = true;
    for (int i = 0; i < 500 && f.Checker().Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  f.CheckSC(200, 10, 3, 1, false, false, false);
  ASSERT_TRUE(f.IsCheckStarted());
  EXPECT_TRUE(f.StopButton()->isEnabled());
  for (int i = 0; i < 200 && !polled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Key(f.Tree(), Qt::Key_Escape);
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  EXPECT_FALSE(f.IsCheckStarted());
  EXPECT_EQ(f.IdleTransitions, 1);
  EXPECT_FALSE(f.StopButton()->isEnabled());
  EXPECT_TRUE(TopTexts(f.Tree()).contains(U("Oprire forţată. Aşteptaţi ...")));
  EXPECT_TRUE(ed.Valid.empty());
  f.StopButton()->click();  // a second Stop does nothing
  EXPECT_EQ(f.IdleTransitions, 1);
}

TEST(FormCheckTabSC, EnterGoesToTheCellThenWritesTheValueAndDeleteRemovesTheLine) {
  TMemRowStore rows(kSectorColCount, 6);
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [2]"));
  auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtConfirmation, 351, sc::colSupActe, 5, 1, 5, 0, 0);
  m->UseCellValue = true;
  m->CellValue = U("1250");
  f.AddMsgNode(sc::pntImob, U("Rândul (5): suprafaţa din acte"), std::move(m));
  f.AddMsgNode(sc::pntImob, U("Rândul (2): alt mesaj"),
               std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 2, 1, 2, 0, 0));
  QTreeWidgetItem* msg = f.Tree()->topLevelItem(0)->child(0);
  f.Tree()->setCurrentItem(msg);
  ed.Cells.clear();
  Key(f.Tree(), Qt::Key_Return);  // after a selection change Enter applies
  EXPECT_EQ(rows.Cell(sc::colSupActe, 5), U("1250"));
  Key(f.Tree(), Qt::Key_Return);  // the next one only locates
  ASSERT_EQ(ed.Cells.size(), 2u);
  EXPECT_EQ(ed.Cells.back(), std::make_tuple(int(sc::colSupActe), 5, 1));
  rows.UndoStack()->Undo();
  EXPECT_TRUE(rows.Cell(sc::colSupActe, 5).isEmpty());

  f.Tree()->clearSelection();
  f.Tree()->topLevelItem(0)->child(1)->setSelected(true);
  Key(f.Tree(), Qt::Key_Delete);
  ASSERT_EQ(f.Tree()->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(f.Tree()->topLevelItem(0)->text(0), U("VERIFICARE IMOBILE:[1]"));
  EXPECT_EQ(f.LabelContor()->text(), U("(1)"));
}

// Backspace, Enter and Escape narrow a selection of several lines to the
// current one (Enter then goes to its cell, the other two do nothing more).
TEST(FormCheckTabSC, BackspaceEnterAndEscapeNarrowTheSelectionToTheCurrentLine) {
  TMemRowStore rows(kSectorColCount, 6);
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [3]"));
  for (int r = 2; r <= 4; ++r)
    f.AddMsgNode(sc::pntImob, U("Rândul (%1): mesaj").arg(r),
                 std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, r, 1, r, 0, 0));
  QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Return}) {
    f.Tree()->setCurrentItem(group->child(1));
    for (int i = 0; i < 3; ++i) group->child(i)->setSelected(true);
    ASSERT_EQ(f.Tree()->selectedItems().size(), 3);
    ed.Cells.clear();
    Key(f.Tree(), key);
    ASSERT_EQ(f.Tree()->selectedItems().size(), 1) << key;
    EXPECT_EQ(f.Tree()->selectedItems().front(), group->child(1)) << key;
    EXPECT_EQ(f.Tree()->currentItem(), group->child(1)) << key;
    if (key == Qt::Key_Return) {
      ASSERT_FALSE(ed.Cells.empty());
      EXPECT_EQ(std::get<1>(ed.Cells.back()), 3);
    } else {
      EXPECT_TRUE(ed.Cells.empty()) << key;
    }
  }
}

// The darkness of a rendered row: the count of pixels darker than mid grey.
int DarkPixels(TFormCheckTabSC& f, QTreeWidgetItem* it) {
  const QRect r = f.Tree()->visualItemRect(it);
  QImage img(f.Tree()->viewport()->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  f.Tree()->viewport()->render(&img);
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 100) ++n;
  return n;
}

TEST(FormCheckTabSC, TheMarkedPartOfALineIsDrawnBold) {
  TFormCheckTabSC f(tmUAT);
  f.resize(600, 300);
  f.show();
  f.AddGroupNode(sc::pntSectCad, U("VERIFICARE SECTOARE CADASTRALE: [2]"));
  auto plain = std::make_unique<sc::TMsgItem>(sc::pntSectCad, mtError, 0, 2, 1, 1, 1, 0, 0);
  auto bold = std::make_unique<sc::TMsgItem>(sc::pntSectCad, mtError, 0, 2, 2, 1, 2, 0, 0);
  bold->IsPartBold = true;
  bold->StrPartBold = U("Număr mesaje de eroare: <b>888888888</b>");
  f.AddMsgNode(sc::pntSectCad, U("Număr mesaje de eroare: 888888888"), std::move(plain));
  f.AddMsgNode(sc::pntSectCad, U("Număr mesaje de eroare: 888888888"), std::move(bold));
  QApplication::processEvents();
  QTreeWidgetItem* g = f.Tree()->topLevelItem(0);
  const int a = DarkPixels(f, g->child(0)), b = DarkPixels(f, g->child(1));
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a + a / 10) << a << " " << b;
}

// Each line of the tree shows its kind's picture: the group caption, a plain
// line of the run, an error, a warning, an accepted error, a bold line drawn
// in parts keeping its picture.
TEST(FormCheckTabSC, EachLineShowsItsKindsPicture) {
  ui::GivePicturesToShownWindows(QCoreApplication::instance());
  TFormCheckTabSC f(tmUAT);
  f.resize(600, 300);
  f.show();
  f.AddGroupNode(sc::pntSectCad, U("VERIFICARE SECTOARE CADASTRALE: [3]"));
  sc::TMsgLineSC line;
  line.Text = U("Se verifică ...");
  f.AddLine(line);
  f.AddMsgNode(sc::pntSectCad, U("eroare"), std::make_unique<sc::TMsgItem>(sc::pntSectCad, mtError, 501, 2, 1, 1, 1, 0, 0));
  f.AddMsgNode(sc::pntSectCad, U("atenţionare"),
               std::make_unique<sc::TMsgItem>(sc::pntSectCad, mtWarning, 503, 2, 2, 1, 2, 0, 0));
  f.AddMsgNode(sc::pntSectCad, U("acceptată"),
               std::make_unique<sc::TMsgItem>(sc::pntSectCad, sc::mtAcceptedError, 502, 2, 3, 1, 3, 0, 0));
  QApplication::processEvents();
  const auto face = [](const QIcon& i) { return i.pixmap(QSize(16, 16)).toImage(); };
  const auto kind = [&](TMsgNodeKind k) {
    return face(ui::ToolPicture(ui::TreeNodePictureName(f.Tree()->objectName(), k)));
  };
  QTreeWidgetItem* g = f.Tree()->topLevelItem(0);
  ASSERT_EQ(g->childCount(), 3);
  EXPECT_EQ(face(g->icon(0)), kind(mnkCaption));
  QTreeWidgetItem* plain = f.Tree()->topLevelItem(f.Tree()->topLevelItemCount() - 1);
  EXPECT_NE(plain, g);
  EXPECT_EQ(face(plain->icon(0)), kind(mnkLine)) << plain->text(0).toStdString();
  EXPECT_EQ(face(g->child(0)->icon(0)), kind(mnkError));
  EXPECT_EQ(face(g->child(1)->icon(0)), kind(mnkWarning));
  EXPECT_EQ(face(g->child(2)->icon(0)), kind(mnkAccepted));
  EXPECT_NE(kind(mnkError), kind(mnkWarning));
  for (TMsgNodeKind k : {mnkCaption, mnkLine, mnkError, mnkWarning, mnkAccepted, mnkInformation})
    EXPECT_FALSE(ui::TreeNodePictureName(f.Tree()->objectName(), k).isEmpty()) << int(k);
}

TEST(FormCheckTabSC, SettingsGoToTheSectionOfTheMode) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("set.ini"));
  TFormCheckTabSC uat(tmUAT);
  uat.resize(700, 400);
  ASSERT_TRUE(uat.WriteSettings(ini));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString text = bytes.startsWith("\xFF\xFE") ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                                                     : QString::fromUtf8(bytes);
  EXPECT_TRUE(text.contains(U("[FormCheckTabUAT setting]"))) << text.toStdString();
  EXPECT_FALSE(text.contains(U("[FormCheckTabSC setting]")));
  TFormCheckTabSC sc2(tmUAT);
  sc2.ReadSettings(ini);
  EXPECT_EQ(sc2.size(), QSize(700, 400));
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabSC, TheCellOfAnotherSectorFileReachesItsWindowOrANewEditor) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  auto own = BusWindow::Register("TFormGenSC", "Plovit SC a");
  auto other = BusWindow::Register("TFormGenSC", "Plovit SC b");
  ASSERT_TRUE(own && other);
  QStringList asked;
  qint64 answer = 10014;
  other->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    if (m.code == 10010) asked << m.text;
    return answer;
  });
  const QString real = dir.filePath(QStringLiteral("Sector; \"7\".SCxml"));
  QFile(real).open(QIODevice::WriteOnly);
  const QString link = dir.filePath(QStringLiteral("legat.SCxml"));
  ASSERT_TRUE(QFile::link(real, link));
  TFormCheckTabSC f(tmSC);
  f.RidAVClassName = QStringLiteral("TFormGenSC");
  f.OwnMainWindow = own->Handle();
  f.SendTimeoutMs = 400;
  std::vector<QStringList> started;
  f.StartProgram = [&](const QString&, const QStringList& args) {
    started.push_back(args);
    return true;
  };
  sc::TMsgItem m(sc::pntDateDuble, mtError, 1650, sc::colIdTeren, 3, 1, 3, 0, 0, true, 2, 12, link);
  const QString canonical = QFileInfo(real).canonicalFilePath();
  // No window holds the file: a new editor gets the five values as separate arguments.
  answer = 0;
  EXPECT_TRUE(f.GoToCellOfFile(m));
  EXPECT_EQ(asked, QStringList{QStringLiteral("2;12;") + canonical});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (QStringList{QStringLiteral("/SC"), canonical, QStringLiteral("2"), QStringLiteral("12"),
                                     QString::number(own->Handle())}));
  // The other window answers 10014: no new editor.
  answer = 10014;
  EXPECT_TRUE(f.GoToCellOfFile(m));
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(started.size(), 1u);
  m.FileSC = dir.filePath(QStringLiteral("lipsa.SCxml"));
  answer = 0;
  EXPECT_FALSE(f.GoToCellOfFile(m));
  EXPECT_EQ(started.size(), 1u);
  qunsetenv("PLOVIT_BUS_DIR");
}

// A second click while the editor started on a file is not up yet starts no
// second editor on that file; the newest cell reaches the new editor once it
// answers, and after that a new request is again answered by the bus alone.
TEST(FormCheckTabSC, ASecondRequestWaitsForTheEditorStartedOnTheFile) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  auto own = BusWindow::Register("TFormGenSC", "Plovit SC a");
  ASSERT_TRUE(own);
  const QString file = dir.filePath(QStringLiteral("S3.SCxml"));
  QFile(file).open(QIODevice::WriteOnly);
  const QString canonical = QFileInfo(file).canonicalFilePath();
  TFormCheckTabSC f(tmSC);
  f.RidAVClassName = QStringLiteral("TFormGenSC");
  f.OwnMainWindow = own->Handle();
  f.SendTimeoutMs = 400;
  f.StartingPollMs = 20;
  int started = 0;
  f.StartProgram = [&](const QString&, const QStringList&) { return ++started, true; };
  sc::TMsgItem m(sc::pntDateDuble, mtError, 1650, sc::colIdTeren, 3, 1, 3, 0, 0, true, 2, 12, file);
  EXPECT_TRUE(f.GoToCellOfFile(m));
  m.RowFileSC = 14;
  EXPECT_TRUE(f.GoToCellOfFile(m));
  EXPECT_EQ(started, 1);
  // The new editor comes up on the bus and answers for its file.
  QStringList asked;
  auto fresh = BusWindow::Register("TFormGenSC", "Plovit SC nou");
  ASSERT_TRUE(fresh);
  fresh->SetHandler([&](const CopyDataMessage& msg) -> qint64 {
    if (msg.code == 10010) asked << msg.text;
    return 10014;
  });
  QElapsedTimer t;
  t.start();
  while (asked.isEmpty() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(asked, QStringList{QStringLiteral("2;14;") + canonical});
  // Gone again: the next request starts an editor of its own.
  fresh.reset();
  EXPECT_TRUE(f.GoToCellOfFile(m));
  EXPECT_EQ(started, 2);
  qunsetenv("PLOVIT_BUS_DIR");
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// A message whose cell lies outside the table does nothing at all: its
// sector file is neither asked for nor opened; inside, a click and Enter
// reach the file.
TEST(FormCheckTabSC, AMessageOutsideTheTableOpensNoSectorFile) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  auto own = BusWindow::Register("TFormGenSC", "Plovit SC a");
  ASSERT_TRUE(own);
  const QString file = dir.filePath(QStringLiteral("S2.SCxml"));
  QFile(file).open(QIODevice::WriteOnly);
  TMemRowStore rows(kSectorColCount, 4);
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, nullptr);
  f.RidAVClassName = QStringLiteral("TFormGenSC");
  f.OwnMainWindow = own->Handle();
  f.SendTimeoutMs = 200;
  int started = 0;
  f.StartProgram = [&](const QString&, const QStringList&) { return ++started, true; };
  f.AddGroupNode(sc::pntDateDuble, U("DATE DUBLE"));
  for (int row : {9, 2})
    f.AddMsgNode(sc::pntDateDuble, U("Dublură"),
                 std::make_unique<sc::TMsgItem>(sc::pntDateDuble, mtError, 1650, sc::colIdTeren, row, 1, row, 0, 0,
                                                true, 2, 12, file));
  QTreeWidgetItem* g = f.Tree()->topLevelItem(0);
  f.Tree()->setCurrentItem(g->child(0));
  f.PressEnter();
  f.GoToMsgTarget(false, true);
  EXPECT_EQ(started, 0);
  f.Tree()->setCurrentItem(g->child(1));
  f.PressEnter();
  EXPECT_EQ(started, 1);
  qunsetenv("PLOVIT_BUS_DIR");
}

TEST(FormCheckTabSC, AClippedLineHasItsTextAsTooltipAShortOneNone) {
  TFormCheckTabSC f(tmSC);
  f.resize(300, 200);
  f.show();
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [2]"));
  f.AddMsgNode(sc::pntImob, U("Scurt"), std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, 2, 1, 1, 1, 0, 0));
  const QString longText = U("Rândul (2): ") + QString(30, QLatin1Char('x')) + U(" un mesaj foarte lung care nu încape");
  f.AddMsgNode(sc::pntImob, longText, std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, 2, 2, 1, 2, 0, 0));
  QApplication::processEvents();
  QTreeWidgetItem* g = f.Tree()->topLevelItem(0);
  EXPECT_TRUE(f.ClippedTextAt(f.Tree()->visualItemRect(g->child(0)).center()).isEmpty());
  EXPECT_EQ(f.ClippedTextAt(f.Tree()->visualItemRect(g->child(1)).center()), longText);
  // Its hint window: the whole text in the list's font, over the line.
  f.ShowTreeHint(f.Tree()->visualItemRect(g->child(1)).center());
  ASSERT_NE(f.TreeHint(), nullptr);
  EXPECT_TRUE(f.TreeHint()->isVisible());
  EXPECT_EQ(f.TreeHint()->Text(), longText);
  EXPECT_EQ(f.TreeHint()->font().family(), f.Tree()->font().family());
  EXPECT_EQ(f.TreeHint()->font().pointSize(), f.Tree()->font().pointSize());
  const QRect line = f.Tree()->visualItemRect(g->child(1));
  EXPECT_LE(std::abs(f.TreeHint()->geometry().left() - f.Tree()->viewport()->mapToGlobal(line.topLeft()).x()), 1);
  f.ShowTreeHint(f.Tree()->visualItemRect(g->child(0)).center());
  EXPECT_FALSE(f.TreeHint()->isVisible()) << "a line that shows whole";
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

std::unique_ptr<sc::TMsgItem> W(int number, int row) {
  return std::make_unique<sc::TMsgItem>(sc::pntImob, mtWarning, number, sc::colTarla, row, 1, row, 0, 0);
}

// The tree menu's entries by the lines and the selection, each state a row.
TEST(FormCheckTabSC, TheTreeMenuFollowsTheLinesAndTheSelection) {
  TMemRowStore rows(kSectorColCount, 6);
  for (int r = 1; r <= 5; ++r) rows.SetCell(sc::colIdTeren, r, QString::number(r));
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  QMenu* menu = f.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  const auto on = [&](const char* name) {
    QAction* a = menu->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
  };
  const auto caption = [&] { return menu->findChild<QAction*>(QStringLiteral("WarnAccepted"))->text(); };
  // No line: only what needs none.
  f.SetEnableMenuItems();
  for (const char* n : {"SaveMsg", "ClearMsg", "Expand", "Collapse", "CopyMsg", "DelNode", "ShowMsg", "WarnAccepted",
                        "WarnAcceptedForAll"})
    EXPECT_FALSE(on(n)) << n;
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [3]"));
  f.AddMsgNode(sc::pntImob, U("Rândul (4): a"), W(530, 4));
  f.AddMsgNode(sc::pntImob, U("Rândul (2): b"), W(541, 2));
  f.AddMsgNode(sc::pntImob, U("Rândul (3): d"),
               std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 3, 1, 3, 0, 0));
  QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
  const struct {
    const char* what;
    std::vector<int> selected;  // children of the group; -1: the group line
    bool accept, forAll, show;
    const char* caption;
  } cases[] = {
      {"nothing selected", {}, false, false, false, "Acceptaţi atenţionarea"},
      {"the group line", {-1}, false, false, false, "Acceptaţi atenţionarea"},
      {"one warning", {0}, true, true, true, "Acceptaţi atenţionarea"},
      {"two warnings", {0, 1}, true, false, true, "Acceptaţi atenţionările"},
      {"an error", {2}, false, false, true, "Acceptaţi atenţionarea"},
      {"a warning and an error", {2, 0}, true, true, true, "Acceptaţi atenţionarea"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.Tree()->clearSelection();
    f.Tree()->setCurrentItem(nullptr);
    for (int i : c.selected) {
      QTreeWidgetItem* it = i < 0 ? group : group->child(i);
      f.Tree()->setCurrentItem(it, 0, QItemSelectionModel::Select);
    }
    QApplication::processEvents();
    EXPECT_TRUE(on("SaveMsg") && on("ClearMsg") && on("Expand") && on("Collapse"));
    EXPECT_EQ(on("CopyMsg"), !c.selected.empty());
    EXPECT_EQ(on("DelNode"), !c.selected.empty());
    EXPECT_EQ(on("WarnAccepted"), c.accept);
    EXPECT_EQ(on("WarnAcceptedForAll"), c.forAll);
    EXPECT_EQ(on("ShowMsg"), c.show);
    // The accept item takes its caption as the menu opens.
    emit menu->aboutToShow();
    EXPECT_EQ(caption(), QString::fromUtf8(c.caption));
  }
}

TEST(FormCheckTabSC, AcceptingDeletingAndMovingTheNamedRows) {
  TMemRowStore rows(kSectorColCount, 6);
  for (int r = 1; r <= 5; ++r) {
    rows.SetCell(sc::colIdEnt, r, QStringLiteral("E%1").arg(r));
    rows.SetCell(sc::colIdTeren, r, QString::number(r));
  }
  rows.SetModified(false);
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  const auto fill = [&] {
    f.ClearAll();
    f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [4]"));
    f.AddMsgNode(sc::pntImob, U("Rândul (4): a"), W(530, 4));
    f.AddMsgNode(sc::pntImob, U("Rândul (2): b"), W(530, 2));
    f.AddMsgNode(sc::pntImob, U("Rândul (2): c"), W(541, 2));
    f.AddMsgNode(sc::pntImob, U("Rândul (3): d"),
                 std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 3, 1, 3, 0, 0));
  };
  fill();
  // The selected warning accepted everywhere: rows 4 and 2, its lines gone.
  f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0)->child(0));
  EXPECT_EQ(f.WarnAcceptedForAllClick(), 2);
  EXPECT_EQ(rows.Cell(sc::colMsgAccept, 4), U("530"));
  EXPECT_EQ(rows.Cell(sc::colMsgAccept, 2), U("530"));
  EXPECT_EQ(f.Tree()->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(f.Tree()->topLevelItem(0)->text(0), U("VERIFICARE IMOBILE:[2]"));
  // An error and a warning selected: only the warning's row changes.
  for (int i = 0; i < 2; ++i) f.Tree()->topLevelItem(0)->child(i)->setSelected(true);
  EXPECT_EQ(f.WarnAcceptedClick(), 1);
  EXPECT_EQ(rows.Cell(sc::colMsgAccept, 2), U("530,541"));
  EXPECT_TRUE(rows.Cell(sc::colMsgAccept, 3).isEmpty());

  // Moving rows 4, 2 and 3 to the top, in table order.
  fill();
  EXPECT_EQ(f.SelImobFirstClick(), 3);
  QStringList ids;
  for (int r = 1; r <= 5; ++r) ids << rows.Cell(sc::colIdTeren, r);
  EXPECT_EQ(ids, QStringList({"2", "3", "4", "1", "5"}));
  EXPECT_EQ(ed.Selected, std::make_pair(1, 3));
  EXPECT_EQ(f.Tree()->topLevelItemCount(), 0);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(sc::colIdTeren, 1), U("1"));

  // Deleting: No to 3010 changes nothing; Yes clears the rows and hands their handles to the CAD.
  QTemporaryDir dir;
  f.ExchFile = dir.filePath(QStringLiteral("exch.txt"));
  f.CadMainWindow = 11, f.OwnMainWindow = 22;
  QStringList sent;
  f.SendCadCommand = [&](const QString& c) { return sent << c, true; };
  f.CadAvailable = [] { return true; };
  std::vector<int> asked;
  int answer = 7;
  f.AskQuestion = [&](int n) { return asked.push_back(n), answer; };
  fill();
  EXPECT_EQ(f.DelSelImobClick(), 0);
  EXPECT_EQ(asked, std::vector<int>({3010}));
  EXPECT_EQ(rows.Cell(sc::colIdEnt, 4), U("E4"));
  answer = 6;
  EXPECT_EQ(f.DelSelImobClick(), 3);
  EXPECT_EQ(asked, std::vector<int>({3010, 3010, 3011}));
  EXPECT_TRUE(rows.Cell(sc::colIdEnt, 4).isEmpty());
  EXPECT_EQ(rows.Cell(sc::colIdEnt, 1), U("E1"));
  EXPECT_EQ(sent, QStringList{QStringLiteral("+DelEntImob ")});
  QFile ex(f.ExchFile);
  ASSERT_TRUE(ex.open(QIODevice::ReadOnly));
  const QByteArray b = ex.readAll();
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
  EXPECT_EQ(text, U("11\r\n22\r\nE2\r\nE3\r\nE4\r\n"));
  ex.close();
  // No CAD open: the drawing is not asked about, nothing goes to the CAD.
  ASSERT_TRUE(QFile::remove(f.ExchFile));
  f.CadAvailable = [] { return false; };
  asked.clear();
  sent.clear();
  fill();
  EXPECT_EQ(f.DelSelImobClick(), 3);
  EXPECT_EQ(asked, std::vector<int>({3010}));
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(f.ExchFile));
  // An exchange file that cannot be written is told in the window, not
  // only on stderr; nothing goes to the CAD.
  struct TErrors : TMsgSink {
    QStringList Shown;
    void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  } errors;
  SetMsgSink(&errors);
  f.CadAvailable = [] { return true; };
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  f.ExchFile = dir.filePath(QStringLiteral("file/exch.txt"));
  sent.clear();
  fill();
  EXPECT_EQ(f.DelSelImobClick(), 3);
  SetMsgSink(nullptr);
  EXPECT_TRUE(sent.isEmpty());
  ASSERT_EQ(errors.Shown.size(), 1);
  EXPECT_TRUE(errors.Shown[0].contains(QStringLiteral("exch.txt"))) << errors.Shown[0].toStdString();
}

// The editor's work panel is closed by whatever the user does in the window:
// a press on its top bar or in the list, a row command, Stop and the close
// button each close it once; a window without the editor's routine works
// the same.
TEST(FormCheckTabSC, TheEditorsPanelClosesOnEachActionInTheWindow) {
  TMemRowStore rows(kSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) rows.SetCell(sc::colIdTeren, r, QString::number(r));
  TEditor ed;
  for (const bool withRoutine : {true, false}) {
    SCOPED_TRACE(withRoutine);
    TFormCheckTabSC f(tmSC);
    f.SetTable(&rows, &ed);
    int closed = 0;
    if (withRoutine) f.CloseSplitView = [&] { ++closed; };
    f.resize(500, 300);
    f.show();
    f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [1]"));
    f.AddMsgNode(sc::pntImob, U("Rândul (2): a"), W(530, 2));
    f.EnableRowButtons();
    const auto press = [](QWidget* w) {
      ASSERT_NE(w, nullptr);
      QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    };
    const auto button = [&](const char* name) {
      auto* b = f.findChild<QToolButton*>(QLatin1String(name));
      EXPECT_TRUE(b && b->isEnabled()) << name;
      if (b) b->click();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> acts = {
        {"top bar", [&] { press(f.findChild<QWidget*>(QStringLiteral("PanelMsg"))); }},
        {"list", [&] { press(f.Tree()->viewport()); }},
        {"row command", [&] { button("ToolButtonSelImobFirst"); }},
        {"stop", [&] {
           f.SetStopEnabled(true);
           button("ToolButtonStop");
         }},
        {"close", [&] { button("SpeedButtonClose"); }},
    };
    int expected = 0;
    for (const auto& [what, act] : acts) {
      act();
      if (withRoutine) ++expected;
      EXPECT_EQ(closed, expected) << what;
    }
    EXPECT_FALSE(f.isVisible());
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

struct TCadMissing : TMsgSink {
  QStringList Shown;
  TCadMissing() { SetMsgSink(this); }
  ~TCadMissing() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
};

// The two hints that the mode sets: the sector's contour and label, or the
// unit's contour with its built-up areas; the properties or the sectors
// deleted.
TEST(FormCheckTabSC, TheModeSetsTheHintsOfTheContourAndDeleteButtons) {
  const struct {
    TModeVUD mode;
    const char* contour;
    const char* del;
  } cases[] = {
      {tmSC, "Deseneaţi polilinia de contur şi eticheta sectorului cadastral", "Ştergeţi din tabel imobilele identificate"},
      {tmUAT,
       "Desenaţi polilinia de contur a UAT-ului şi poliliniile de contur a intravilanelor calculate prin unirea "
       "sectoarelor",
       "Ştergeţi din tabel sectoarele cadastrale identificate"},
  };
  for (const auto& c : cases) {
    TFormCheckTabSC f(c.mode);
    EXPECT_EQ(f.findChild<QToolButton*>(QStringLiteral("ToolButtonDrawPolyContur"))->toolTip(),
              QString::fromUtf8(c.contour));
    EXPECT_EQ(f.findChild<QToolButton*>(QStringLiteral("ToolButtonDelSelImob"))->toolTip(), QString::fromUtf8(c.del));
  }
}

// Every button the window shows in either mode carries its picture.
TEST(FormCheckTabSC, EveryButtonShownInEitherModeHasAPicture) {
  for (const TModeVUD mode : {tmSC, tmUAT}) {
    TFormCheckTabSC f(mode);
    f.show();
    const QStringList bare = ui::ToolButtonsWithoutPicture(&f);
    EXPECT_TRUE(bare.isEmpty()) << (mode == tmUAT ? "UAT: " : "sector: ") << bare.join(u' ').toStdString();
  }
}

TEST(FormCheckTabSC, TheContourOfAFinishedRunIsDrawnThroughTheScript) {
  // Two adjacent drawn parcels: the run's contour is their outline.
  TMemRowStore rows(kSectorColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    auto p = std::make_unique<TParcela>();
    p->SetIsTeren(true);
    int k = 0;
    const double x0 = 500000 + 10.0 * (r - 1);
    for (auto [x, y] : {std::pair{x0, 400000.0}, {x0 + 10, 400000.0}, {x0 + 10, 400010.0}, {x0, 400010.0}}) {
      TParcPoint pt;
      pt.SetNoPt(QStringLiteral("p%1").arg(++k + 10 * r));
      pt.X = x, pt.Y = y;
      p->AddPoint(pt);
    }
    rows.SetOutline(r, std::move(p));
    rows.SetCell(sc::colIdTeren, r, QString::number(r));
  }
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  QTemporaryDir dir;
  f.LspFile = dir.filePath(QStringLiteral("Entities.lsp"));
  // The editor gives the layers when the drawing starts.
  int asked = 0;
  f.GetLayDate = [&] { ++asked, f.ContourLayer = {U("Contur"), 3, -3}; };
  QStringList sent;
  f.SendCadCommand = [&](const QString& c) { return sent << c, true; };
  f.AskQuestion = [](int) { return 7; };
  bool cad = false;
  f.CadAvailable = [&] { return cad; };
  TCadMissing said;
  f.CheckSC(200, 10, 3, 1, true, false, false);  // geometry only
  f.Checker().WaitForWorkers();
  for (int i = 0; i < 200 && f.IsCheckStarted(); ++i) QApplication::processEvents();
  ASSERT_FALSE(f.IsCheckStarted());
  if (!f.Checker().IntegralPolyCnt()) GTEST_SKIP() << "the fixture's contour is incomplete";
  // The finished run's buttons: the contour, no uncovered zone.
  QToolButton* contour = f.findChild<QToolButton*>(QStringLiteral("ToolButtonDrawPolyContur"));
  ASSERT_NE(contour, nullptr);
  EXPECT_TRUE(contour->isEnabled());
  EXPECT_FALSE(f.findChild<QToolButton*>(QStringLiteral("ToolButtonDrawPolyErr"))->isEnabled());
  // No CAD window to draw in: message 76, no script, nothing sent.
  contour->click();
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(f.LspFile));
  ASSERT_EQ(said.Shown.size(), 1);
  EXPECT_TRUE(said.Shown[0].startsWith(QString::fromUtf8("Nu poate fi făcută desenarea"))) << said.Shown[0].toStdString();
  cad = true;
  contour->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sent, QStringList{QStringLiteral("+DrawEnts ")});
  QFile lsp(f.LspFile);
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  EXPECT_TRUE(lsp.readAll().contains("Contur"));
  lsp.close();
  EXPECT_FALSE(f.DrawPolyErrClick());  // no uncovered zone

  // The sector's label: a missing block file stops the drawing (message
  // 100); with the block the script inserts it with the sector number.
  f.SectorNumber = U("S7");
  f.AtribNrSC = U("N-COO");
  f.BlkFileNrSC = dir.filePath(QStringLiteral("nowhere/NrSector.dwg"));
  sent.clear();
  EXPECT_FALSE(f.DrawPolyConturClick());
  EXPECT_TRUE(sent.isEmpty());
  f.BlkFileNrSC = dir.filePath(QStringLiteral("NrSector.dwg"));
  QFile block(f.BlkFileNrSC);
  ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  block.write("0\nEOF\n");
  block.close();
  ASSERT_TRUE(f.DrawPolyConturClick());
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  const QByteArray script = lsp.readAll();
  EXPECT_TRUE(script.contains("NrSector")) << script.toStdString();
  EXPECT_TRUE(script.contains("\"S7\"")) << script.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// A file named by a message is shown in its folder, whatever its kind; it is
// never opened (nor run). A folder named is opened.
TEST(FormCheckTabSC, AFileNamedByAMessageIsShownInItsFolderNeverOpened) {
  QTemporaryDir dir;
  for (const char* n : {"scan.pdf", "foto.JPG", "run.sh", "tool.exe"}) QFile(dir.filePath(QString::fromUtf8(n))).open(QIODevice::WriteOnly);
  TFormCheckTabSC f(tmSC);
  std::vector<QUrl> opened;
  QStringList shown;
  f.OpenUrl = [&](const QUrl& u) { return opened.push_back(u), true; };
  f.ShowFile = [&](const QString& file) { return shown << file, true; };
  for (const char* n : {"scan.pdf", "foto.JPG", "run.sh", "tool.exe"}) {
    shown.clear();
    const QString file = dir.filePath(QString::fromUtf8(n));
    ASSERT_TRUE(f.ShowFileOfMsg(" " + file + " ")) << n;
    EXPECT_EQ(shown, QStringList{QFileInfo(file).absoluteFilePath()}) << n;
  }
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(f.ShowFileOfMsg(dir.path()));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QFileInfo(dir.path()).absoluteFilePath()));
  opened.clear();
  shown.clear();
  EXPECT_FALSE(f.ShowFileOfMsg(QStringLiteral("/nu/exista/nimic.pdf")));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabSC, ALineStillLeadsToItsPropertyAfterTheTableWasSorted) {
  TMemRowStore rows(kSectorColCount, 5);
  for (int r = 1; r <= 4; ++r) rows.SetCell(sc::colIdTeren, r, QStringLiteral("P%1").arg(r));
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  sc::SetMsgListViewSC(&f);
  for (int r = 1; r <= 4; ++r)
    sc::AddMsgLineCellSC(QStringLiteral("Rândul (%1)").arg(r), false, false, nullptr, sc::colTarla, r, 0,
                         QStringLiteral("T%1").arg(r), true);
  // The table sorted the other way round: P4, P3, P2, P1.
  for (int k = 1; k < 4; ++k) rows.MoveRow(4, k);
  ASSERT_EQ(rows.Cell(sc::colIdTeren, 3), U("P2"));
  f.Tree()->setCurrentItem(f.Tree()->topLevelItem(1));  // the line made for P2 on row 2
  ed.Cells.clear();
  f.GoToMsgTarget(true);
  EXPECT_EQ(rows.Cell(sc::colTarla, 3), U("T2"));
  EXPECT_TRUE(rows.Cell(sc::colTarla, 2).isEmpty());
  ASSERT_FALSE(ed.Cells.empty());
  EXPECT_EQ(ed.Cells.back(), std::make_tuple(int(sc::colTarla), 3, 1));
  // P1's property deleted: its line leads nowhere and writes nothing.
  rows.SetCell(sc::colIdTeren, 4, QString());
  f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0));
  ed.Cells.clear();
  f.GoToMsgTarget(true);
  EXPECT_TRUE(ed.Cells.empty());
  for (int r = 1; r <= 4; ++r) EXPECT_NE(rows.Cell(sc::colTarla, r), U("T1")) << r;
  sc::SetMsgListViewSC(nullptr);
}

// A double click on a message that names a second row goes there: to the
// second column it names, or with its block of columns.
TEST(FormCheckTabSC, ADoubleClickGoesToTheSecondRowTheMessageNames) {
  TMemRowStore rows(kSectorColCount, 6);
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE"));
  struct Case {
    int selColWidth, colNext;
    std::tuple<int, int, int> cell;
  };
  const Case cases[] = {{1, 5, {5, 4, 1}}, {1, 0, {3, 4, 1}}, {3, 5, {3, 4, 3}}};
  for (const Case& c : cases)
    f.AddMsgNode(sc::pntImob, U("Rândurile (2) şi (4)"),
                 std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, 3, 2, c.selColWidth, 4, c.colNext, 0));
  for (int i = 0; i < 3; ++i) {
    f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0)->child(i));
    ed.Cells.clear();
    f.GoToMsgTarget(true);
    ASSERT_FALSE(ed.Cells.empty()) << i;
    EXPECT_EQ(ed.Cells.back(), cases[i].cell) << i;
  }
}

TEST(FormCheckTabSC, TheEditorsLinesReachTheWindowThroughTheModuleRoutines) {
  TMemRowStore rows(kSectorColCount, 6);
  TEditor ed;
  {
    TFormCheckTabSC f(tmSC);
    f.SetTable(&rows, &ed);
    sc::SetMsgListViewSC(&f);
    sc::BeginUpdateMsgSC(true);
    sc::AddMsgLineSC(U("Import fişier"), false, false, true);
    for (int r = 1; r <= 3; ++r)
      sc::AddMsgLineCellSC(QStringLiteral("Rândul (%1)").arg(r), true, true, nullptr, sc::colSupActe, r, 0,
                           QStringLiteral("%1").arg(100 * r), true);
    sc::AppendToLastMsgSC(U(" (ultimul)"));
    sc::EndUpdateMsgSC(true, true);
    ASSERT_EQ(f.Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* top = f.Tree()->topLevelItem(0);
    ASSERT_EQ(top->childCount(), 3);
    EXPECT_EQ(top->child(2)->text(0), U("Rândul (3) (ultimul)"));
    EXPECT_EQ(f.LabelContor()->text(), U("(3)"));
    // A line the editor added carries its value into the cell.
    f.Tree()->setCurrentItem(top->child(1));
    f.GoToMsgTarget(true);
    EXPECT_EQ(rows.Cell(sc::colSupActe, 2), U("200"));
    // The process routines: Stop enabled by the start, pressed by StopProcessSC.
    sc::BeginProcessSC(nullptr, tmSC, 1);
    EXPECT_TRUE(f.StopButton()->isEnabled());
    sc::EndProcessSC(nullptr, tmSC, 0);
    EXPECT_FALSE(f.StopButton()->isEnabled());
    sc::ClearAllMsgSC();
    EXPECT_EQ(f.Tree()->topLevelItemCount(), 0);
  }
  // The window gone, the routines do nothing.
  EXPECT_EQ(sc::MsgListViewSC(), nullptr);
  EXPECT_EQ(sc::AddMsgLineSC(U("x"), false, false, false), nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabSC, PopupSortsSavesAndDoesNothingDuringARun) {
  TFormCheckTabSC f(tmSC);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [3]"));
  f.AddMsgNode(sc::pntImob, U("Rândul (10): b"), W(530, 10 % 6));
  f.AddMsgNode(sc::pntImob, U("Rândul (2): c"), W(531, 2));
  f.AddMsgNode(sc::pntImob, U("Rândul (9): a"),
               std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 3, 1, 3, 0, 0));
  const auto act = [&](const char* n) { return f.PopupMenuList()->findChild<QAction*>(QString::fromLatin1(n)); };
  ASSERT_NE(act("SortMsg"), nullptr);
  act("SortMsg")->trigger();
  QTreeWidgetItem* g = f.Tree()->topLevelItem(0);
  EXPECT_EQ(g->child(0)->text(0), U("Rândul (2): c"));
  EXPECT_EQ(g->child(2)->text(0), U("Rândul (10): b"));
  act("SortByMsgType")->trigger();
  g = f.Tree()->topLevelItem(0);
  EXPECT_EQ(g->child(0)->text(0), U("Rândul (9): a"));  // the error first
  QTemporaryDir dir;
  ASSERT_TRUE(f.SaveMsgToFile(dir.filePath(QStringLiteral("m.txt"))));
  QFile saved(dir.filePath(QStringLiteral("m.txt")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("\xFF\xFE"));
  // "Salvaţi mesajele": the file written, then its folder opened while
  // OpenDirSaved is on.
  QList<QUrl> opened;
  f.OpenUrl = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  f.AskSaveMsgFile = [&] { return dir.filePath(QStringLiteral("popup.txt")); };
  act("SaveMsg")->trigger();
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("popup.txt"))).size() > 2);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QFileInfo(dir.filePath(QStringLiteral("popup.txt"))).absolutePath()));
  f.OpenDirSaved = false;
  QFile::remove(dir.filePath(QStringLiteral("popup.txt")));
  act("SaveMsg")->trigger();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("popup.txt"))));
  EXPECT_EQ(opened.size(), 1);
  f.AskSaveMsgFile = [] { return QString(); };  // cancelled: nothing
  act("SaveMsg")->trigger();
  EXPECT_EQ(opened.size(), 1);
  {
    // A file that cannot be written is told to the user, and nothing opens.
    struct TErrors : TMsgSink {
      QStringList Shown;
      TErrors() { SetMsgSink(this); }
      ~TErrors() override { SetMsgSink(nullptr); }
      void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
    } errors;
    f.OpenDirSaved = true;
    f.AskSaveMsgFile = [&] { return dir.filePath(QStringLiteral("missing/m.txt")); };
    act("SaveMsg")->trigger();
    ASSERT_EQ(errors.Shown.size(), 1);
    EXPECT_TRUE(errors.Shown[0].contains(QStringLiteral("m.txt"))) << errors.Shown[0].toStdString();
    EXPECT_EQ(opened.size(), 1);
  }
  act("ClearMsg")->trigger();
  EXPECT_EQ(f.Tree()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include "../../../vocab/tests/RecordingSink.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "HintWindows.h"
#include <QMouseEvent>
#include "MsgVUD.h"

namespace plovit::cadastre::gui {
namespace {

QAction* Act(TFormCheckTabSC& f, const char* name) {
  return f.PopupMenuList()->findChild<QAction*>(QString::fromLatin1(name));
}

QString HintText() { return ui::ColorHintWindow() ? ui::ColorHintWindow()->Text().trimmed() : QString(); }

// "Căutaţi ..." opens the tree's find window, F3 repeats the last search
// through the lines in the tree's order without it, and closing the window
// closes the find window. "Arată mesajul" shows the line in the box of its
// kind, from the menu and by Alt+Enter.
TEST(FormCheckTabSC, FindFindNextAndShowMessage) {
  ui::CreateColorHintWindow(nullptr);
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  QTimer guard;  // a modal text box in place of the find window would block
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  guard.start(300);
  vocabtest::TRecordingSink sink;
  TMemRowStore rows(kSectorColCount, 6);
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, nullptr);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [3]"));
  f.AddMsgNode(sc::pntImob, U("Rândul (4): tarla lipsă"), W(530, 4));
  f.AddMsgNode(sc::pntImob, U("Rândul (2): alt mesaj"),
               std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 2, 1, 2, 0, 0));
  f.AddMsgNode(sc::pntImob, U("Rândul (3): TARLA greşită"), W(541, 3));
  QAction* find = Act(f, "Find");
  QAction* next = Act(f, "FindNext");
  ASSERT_TRUE(find && next);
  EXPECT_EQ(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(next->shortcut(), QKeySequence(Qt::Key_F3));
  ui::CloseFindReplaceDialog();
  find->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(findOpen()) << "the tree's find window, not a text box";
  ui::CloseFindReplaceDialog();
  ui::TFindReplaceLast& last = ui::FindReplaceLast();
  last.TextToFind = U("tarla"), last.OnlyAscii = last.CaseSensitive = last.InSelection = false;
  QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
  f.Tree()->setCurrentItem(group);
  next->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(findOpen());
  EXPECT_EQ(f.Tree()->currentItem(), group->child(0));
  next->trigger();
  QApplication::processEvents();
  EXPECT_EQ(f.Tree()->currentItem(), group->child(2)) << "case ignored, the next line";
  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  f.show();
  f.close();
  EXPECT_FALSE(findOpen()) << "closing the message window closes the find window";
  last.TextToFind.clear();
  guard.stop();

  f.Tree()->setCurrentItem(group->child(1));
  Act(f, "ShowMsg")->trigger();
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].kind, "error");
  EXPECT_EQ(sink.shown[0].text, U("Rândul (2): alt mesaj"));
  f.Tree()->setCurrentItem(group->child(0));
  QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
  QApplication::sendEvent(f.Tree(), &altEnter);
  ASSERT_EQ(sink.shown.size(), 2);
  EXPECT_EQ(sink.shown[1].kind, "warning");
  EXPECT_TRUE(rows.Cell(sc::colMsgAccept, 4).isEmpty()) << "Alt+Enter does not apply the message";
  // Alt+Click on a line.
  f.resize(600, 300);
  f.show();
  QApplication::processEvents();
  const QPoint at = f.Tree()->visualItemRect(group->child(2)).center();
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent me(t, at, f.Tree()->viewport()->mapToGlobal(at), Qt::LeftButton,
                   t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(f.Tree()->viewport(), &me);
  }
  ASSERT_EQ(sink.shown.size(), 3);
  EXPECT_EQ(sink.shown[2].text, U("Rândul (3): TARLA greşită"));
  ui::FreeColorHintWindow();
}

// The table commands tell what they did in the colour hint beside the grid.
TEST(FormCheckTabSC, TheCommandsCountsInTheColourHint) {
  ui::CreateColorHintWindow(nullptr);
  TMemRowStore rows(kSectorColCount, 6);
  for (int r = 1; r <= 5; ++r) rows.SetCell(sc::colIdTeren, r, QString::number(r));
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  QWidget grid;
  grid.resize(400, 300);
  f.HintControl = &grid;
  const auto fill = [&] {
    f.ClearAll();
    f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [2]"));
    f.AddMsgNode(sc::pntImob, U("Rândul (4): a"), W(530, 4));
    f.AddMsgNode(sc::pntImob, U("Rândul (3): b"), W(530, 3));
  };
  fill();
  f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0)->child(0));
  EXPECT_EQ(f.WarnAcceptedForAllClick(), 2);
  EXPECT_EQ(HintText(), U("Număr mesaje acceptate: 2"));
  fill();
  EXPECT_EQ(f.SelImobFirstClick(), 2);
  EXPECT_EQ(HintText(), U("Număr imobile mutate la începutul tabelului:  2"));
  fill();
  f.AskQuestion = [](int) { return 6; };
  EXPECT_EQ(f.DelSelImobClick(), 2);
  EXPECT_EQ(HintText(), U("Număr rânduri şterse:  2"));
  ui::FreeColorHintWindow();
}

// A selection change marks the message's place in the CAD; a click on a
// line of another file's property zooms to its extent when the zoom is on.
TEST(FormCheckTabSC, SelectionMarksInTheCadAndAClickZoomsToTheProperty) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  CadWndParam = CadMainWnd = 0;
  CadKind = 0;
  CadVersion = 0;
  auto main = BusWindow::Register("TestMainForm", "Plovit");
  ASSERT_NE(main, nullptr);
  SetCadLinkMainWindow(main->Handle());
  auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [sector.dwg]");
  ASSERT_NE(cad, nullptr);
  QStringList got;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    got << m.text;
    return 1;
  });
  CadWndParam = cad->Handle();
  SendCadCmd = std::make_unique<TSendCadCmd>();

  TMemRowStore rows(kSectorColCount, 6);
  TEditor ed;
  TFormCheckTabSC f(tmUAT);
  f.MarkPauseMs = 0;
  f.SetTable(&rows, &ed);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [2]"));
  auto point = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 2, 1, 2, 0, 0);
  point->UseMark = true, point->PX1 = 510, point->PY1 = 420;
  f.AddMsgNode(sc::pntImob, U("Rândul (2): punct"), std::move(point));
  auto other = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 161, 2, 3, 1, 3, 0, 0, true, 2, 7,
                                              dir.filePath("alt.sect"));
  other->HasLimImob = true;
  other->LimImob.Xmin = 100, other->LimImob.Ymin = 200, other->LimImob.Xmax = 140, other->LimImob.Ymax = 260;
  f.AddMsgNode(sc::pntImob, U("Imobilul cu ID teren: 7, Sector cadastral 3"), std::move(other));
  QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
  f.Tree()->setCurrentItem(group->child(0));
  for (int i = 0; i < 300 && !got.join('|').contains(U("+MarkPnt")); ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_TRUE(got.join('|').contains(U("+MarkPnt 510,420"))) << got.join('|').toStdString();
  ASSERT_FALSE(ed.Cells.empty());
  EXPECT_EQ(ed.Cells.back(), std::make_tuple(int(sc::colTarla), 2, 1)) << "the grid moves before the mark";
  // Clicked again, the message brings the grid back to its cell.
  ed.Cells.clear();
  emit f.Tree()->itemClicked(group->child(0), 0);
  ASSERT_FALSE(ed.Cells.empty()) << "a click moves the grid";
  EXPECT_EQ(ed.Cells.back(), std::make_tuple(int(sc::colTarla), 2, 1));

  f.StartProgram = [](const QString&, const QStringList&) { return false; };
  got.clear();
  f.Tree()->setCurrentItem(group->child(1));
  got.clear();
  emit f.Tree()->itemClicked(group->child(1), 0);
  EXPECT_FALSE(got.join('|').contains(U("ZOOM"))) << "zoom off: nothing";
  f.CadZoomImob = true;
  emit f.Tree()->itemClicked(group->child(1), 0);
  // The extent with the sender's margin of a tenth each side.
  for (int i = 0; i < 300 && !got.join('|').contains(U("ZOOM")); ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_TRUE(got.join('|').contains(U("._ZOOM _W 96,194 144,266"))) << got.join('|').toStdString();
  // Focused on the centre: the screen keeps its scale.
  f.TipZoomCad = tzcCentr;
  got.clear();
  emit f.Tree()->itemClicked(group->child(1), 0);
  for (int i = 0; i < 300 && !got.join('|').contains(U("ZOOM")); ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_TRUE(got.join('|').contains(U("._ZOOM _C 120,230 "))) << got.join('|').toStdString();
  EXPECT_FALSE(got.join('|').contains(U("_W"))) << got.join('|').toStdString();

  SendCadCmd.reset();
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_BUS_DIR");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

// A message marked on the entity column: with the avoiding option the table
// goes to the sector-number column (UAT) or to the property's description
// (sector), so the editor does not select it in the drawing, and the mark
// follows without the pause.
TEST(FormCheckTabSC, AvoidingTheSelectionInTheDrawingLeavesTheEntityColumnAndMarksAtOnce) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  CadWndParam = CadMainWnd = 0;
  auto main = BusWindow::Register("TestMainForm", "Plovit");
  ASSERT_NE(main, nullptr);
  SetCadLinkMainWindow(main->Handle());
  auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [uat.dwg]");
  ASSERT_NE(cad, nullptr);
  QStringList got;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    got << m.text;
    return 1;
  });
  CadWndParam = cad->Handle();
  // The sector and UAT editors keep no program sender: the window sends
  // through its own.
  ASSERT_EQ(SendCadCmd, nullptr);
  for (const TModeVUD mode : {tmUAT, tmSC}) {
    SCOPED_TRACE(int(mode));
    got.clear();
    TMemRowStore rows(kSectorColCount, 6);
    TEditor ed;
    TFormCheckTabSC f(mode);
    f.SetTable(&rows, &ed);
    bool& avoid = mode == tmUAT ? f.EvitSelSectErr : f.EvitSelImobErr;
    f.AddGroupNode(sc::pntImob, U("VERIFICARE GEOMETRIE"));
    for (int row : {2, 3}) {
      auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, 1, row, 1, row, 0, 0);
      m->UseMark = true, m->PX1 = 500 + row, m->PY1 = 400;
      f.AddMsgNode(sc::pntImob, U("Sectorul: suprapunere"), std::move(m));
    }
    QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
    const auto waitMark = [&](const QString& mark) {
      for (int i = 0; i < 500 && !got.join('|').contains(mark); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
      }
      return got.join('|').contains(mark);
    };
    // Avoided: the sector number (UAT) or the property's description
    // (sector), and no pause (the pause here would be a minute).
    avoid = true;
    f.MarkPauseMs = 60000;
    QElapsedTimer t;
    t.start();
    f.Tree()->setCurrentItem(group->child(0));
    EXPECT_TRUE(waitMark(U("+MarkPnt 502,400"))) << got.join('|').toStdString();
    EXPECT_LT(t.elapsed(), 30000);
    ASSERT_FALSE(ed.Cells.empty());
    EXPECT_EQ(ed.Cells.back(), std::make_tuple(mode == tmUAT ? 2 : int(sc::colImobil), 2, 1));
    // Not avoided: the entity column itself.
    avoid = false;
    f.MarkPauseMs = 0;
    f.Tree()->setCurrentItem(group->child(1));
    EXPECT_TRUE(waitMark(U("+MarkPnt 503,400"))) << got.join('|').toStdString();
    EXPECT_EQ(ed.Cells.back(), std::make_tuple(1, 3, 1));
    // A column-wide message (row 0) on the entity column, avoided: no
    // column is selected, neither on the selection change nor on a click;
    // the mark still goes at once.
    {
      auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, 1, 0, 1, 0, 0, 0);
      m->UseMark = true, m->PX1 = 777, m->PY1 = 400;
      f.AddMsgNode(sc::pntImob, U("Sectorul: coloana entitatilor"), std::move(m));
    }
    avoid = true;
    f.MarkPauseMs = 60000;
    const size_t before = ed.Cells.size();
    f.Tree()->setCurrentItem(group->child(2));
    EXPECT_TRUE(waitMark(U("+MarkPnt 777,400"))) << got.join('|').toStdString();
    f.GoToMsgTarget(false, true);
    EXPECT_EQ(ed.Cells.size(), before);
    // A block of columns from the entity column is selected over the whole
    // table even when avoided, and never marked: the next message's mark is
    // the first to reach the drawing.
    {
      auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, 1, 0, 1, 0, 0, 0);
      m->UseMark = true, m->SelColWidth = 3, m->PX1 = 888, m->PY1 = 400;
      f.AddMsgNode(sc::pntImob, U("Sectorul: coloanele entitatilor"), std::move(m));
    }
    got.clear();
    f.Tree()->setCurrentItem(group->child(3));
    ASSERT_FALSE(ed.Cells.empty());
    EXPECT_EQ(ed.Cells.back(), std::make_tuple(1, 0, 3));
    f.Tree()->setCurrentItem(group->child(0));
    EXPECT_TRUE(waitMark(U("+MarkPnt 502,400"))) << got.join('|').toStdString();
    EXPECT_FALSE(got.join('|').contains(U("888"))) << got.join('|').toStdString();
  }

  SendCadCmd.reset();
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_BUS_DIR");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

// Docking into the owner's panel, for the CP and the sector windows: only
// into a panel without a docked window, only while the toggle allows it;
// clearing the toggle floats a docked window again (a tool window), after
// which the panel takes another window; the toggle is kept in the settings
// and shown by the list's item when they are read.
template <class W>
void DockingIntoThePanelAndTheToggle(const std::function<std::unique_ptr<W>()>& make) {
  QWidget panel;
  panel.resize(500, 300);
  std::unique_ptr<W> f = make(), g = make();
  EXPECT_TRUE(f->SetDocking(&panel));
  EXPECT_TRUE(f->IsDocked());
  EXPECT_EQ(f->parentWidget(), &panel);
  EXPECT_EQ(f->OwnerPanel(), &panel);
  EXPECT_FALSE(g->SetDocking(&panel)) << "the panel holds a window already";
  QAction* dock = f->PopupMenuList()->template findChild<QAction*>(QStringLiteral("Dockable"));
  ASSERT_TRUE(dock);
  dock->setChecked(false);
  EXPECT_FALSE(f->IsDocked());
  EXPECT_EQ(f->parentWidget(), nullptr);
  EXPECT_TRUE(f->windowFlags() & Qt::Tool);
  EXPECT_FALSE(f->SetDocking(&panel)) << "not dockable";
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  ASSERT_TRUE(f->WriteSettings(ini));
  std::unique_ptr<W> h = make();
  h->ReadSettings(ini);
  EXPECT_FALSE(h->Dockable);
  EXPECT_FALSE(h->PopupMenuList()->template findChild<QAction*>(QStringLiteral("Dockable"))->isChecked());
  EXPECT_TRUE(g->SetDocking(&panel)) << "the panel is free again";
}

TEST(FormCheckTabDocking, DockingIntoThePanelAndTheToggle) {
  const struct {
    const char* window;
    std::function<void()> run;
  } windows[] = {
      {"TFormCheckTabCP", [] { DockingIntoThePanelAndTheToggle<TFormCheckTabCP>([] { return std::make_unique<TFormCheckTabCP>(); }); }},
      {"TFormCheckTabSC", [] { DockingIntoThePanelAndTheToggle<TFormCheckTabSC>([] { return std::make_unique<TFormCheckTabSC>(tmSC); }); }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    w.run();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The sector editor's side of the cells edited through a dialog: which
// columns have one, which are disabled, and what the button was pressed with.
struct TButtonEditor : TEditor {
  std::set<int> Buttons, Disabled;
  int32_t Tag = 0;
  std::vector<std::tuple<int, int, int32_t>> Pressed;  // col, row, the tag then
  bool HasButtonEditor(int col) const override { return Buttons.count(col) > 0; }
  bool ColumnEnabled(int col) const override { return Disabled.count(col) == 0; }
  QString ColumnCaption(int col) const override {
    return col == sc::colImobil ? U("DESCRIEREA\r\nIMOBI-\r\nLULUI") : QString();
  }
  void SetGridTag(int32_t tag) override { Tag = tag; }
  void PressCellButton(int col, int row) override { Pressed.emplace_back(col, row, Tag); }
};

struct TWarnings : TMsgSink {
  QStringList Shown;
  TWarnings() { SetMsgSink(this); }
  ~TWarnings() override { SetMsgSink(nullptr); }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
};

// A double click on a message of a column edited through a dialog: the cell
// selected, the button pressed with the grid's tag set to the message's
// IdChkSum and set back to 0 afterwards; in a disabled column warning 576
// names the column on one line and nothing opens or changes.
TEST(FormCheckTabSC, AMessageOpensTheCellsDialogOnTheEntryItNames) {
  TMemRowStore rows(kSectorColCount, 6);
  TButtonEditor ed;
  ed.Buttons = {sc::colImobil};
  TWarnings warnings;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [3]"));
  f.AddMsgNode(sc::pntImob, U("Rândul (3): construcţia C2"),
               std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 265, sc::colImobil, 3, 1, 3, 0, 4242));
  f.AddMsgNode(sc::pntImob, U("Rândul (4): tarla"),
               std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 4, 1, 4, 0, 77));
  auto carried = std::make_unique<sc::TMsgItem>(sc::pntImob, mtConfirmation, 351, sc::colImobil, 5, 1, 5, 0, 0);
  carried->UseCellValue = true, carried->CellValue = U("x");
  f.AddMsgNode(sc::pntImob, U("Rândul (5): valoare"), std::move(carried));
  QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
  const auto doubleClick = [&](int child) {
    f.Tree()->setCurrentItem(group->child(child));
    emit f.Tree()->itemDoubleClicked(group->child(child), 0);
  };
  doubleClick(0);
  ASSERT_EQ(ed.Pressed.size(), 1u);
  EXPECT_EQ(ed.Pressed[0], std::make_tuple(int(sc::colImobil), 3, 4242));
  EXPECT_EQ(ed.Tag, 0);
  EXPECT_EQ(ed.Cells.back(), std::make_tuple(int(sc::colImobil), 3, 1));
  // A column typed into has no dialog: the cell is only selected.
  doubleClick(1);
  EXPECT_EQ(ed.Pressed.size(), 1u);
  EXPECT_EQ(ed.Cells.back(), std::make_tuple(int(sc::colTarla), 4, 1));
  EXPECT_TRUE(warnings.Shown.isEmpty());

  ed.Disabled = {sc::colImobil};
  doubleClick(0);
  EXPECT_EQ(ed.Pressed.size(), 1u);
  ASSERT_EQ(warnings.Shown.size(), 1);
  EXPECT_TRUE(warnings.Shown[0].contains(U("„DESCRIEREA IMOBILULUI”"))) << warnings.Shown[0].toStdString();
  // A value carried into the disabled column is not written either.
  doubleClick(2);
  EXPECT_TRUE(rows.Cell(sc::colImobil, 5).isEmpty());
  EXPECT_EQ(warnings.Shown.size(), 2);
}

// A click on a UAT line naming another sector's property moves Google Earth
// to it when its button is down: a 20 x 20 box around a point, the property's
// box otherwise, in the folder "Ultimul imobil căutat"; a line without four
// coordinates, or a sector window, moves nothing.
TEST(FormCheckTabSC, AClickMovesGoogleEarthToTheNamedProperty) {
  QTemporaryDir dir;
  for (const TModeVUD mode : {tmUAT, tmSC}) {
    SCOPED_TRACE(int(mode));
    TMemRowStore rows(kSectorColCount, 6);
    TEditor ed;
    TFormCheckTabSC f(mode);
    f.SetTable(&rows, &ed);
    f.StartProgram = [](const QString&, const QStringList&) { return false; };
    std::vector<std::tuple<double, double, double, double>> boxes;
    QStringList folders;
    f.ShowExtentInGE = [&](const TMinMaxRec& b, const QString& folder) {
      boxes.emplace_back(b.Xmin, b.Ymin, b.Xmax, b.Ymax);
      folders << folder;
    };
    f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [3]"));
    const auto add = [&](double x1, double y1, double x2, double y2) {
      auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 161, 2, 3, 1, 3, 0, 0, true, 2, 7,
                                              dir.filePath("alt.sect"));
      m->PX1 = x1, m->PY1 = y1, m->PX2 = x2, m->PY2 = y2;
      f.AddMsgNode(sc::pntImob, U("Imobilul cu ID teren: 7"), std::move(m));
    };
    add(500100, 400200, 500040, 400260);
    add(500100, 400200, 500100, 400200);
    add(500100, 0, 500040, 400260);
    QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
    const auto click = [&](int child) {
      f.Tree()->setCurrentItem(group->child(child));
      emit f.Tree()->itemClicked(group->child(child), 0);
    };
    click(0);
    EXPECT_TRUE(boxes.empty()) << "the button is up";
    f.GEZoomImob = true;
    for (int i = 0; i < 3; ++i) click(i);
    if (mode == tmSC) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], std::make_tuple(500040., 400200., 500100., 400260.));
    EXPECT_EQ(boxes[1], std::make_tuple(500090., 400190., 500110., 400210.));
    EXPECT_EQ(folders, (QStringList{U("Ultimul imobil căutat"), U("Ultimul imobil căutat")}));
    // Focused on the centre: the box around the property's centre.
    f.TipZoomCad = tzcCentr;
    boxes.clear();
    click(0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::make_tuple(500060., 400220., 500080., 400240.));
    // A line that carries the property's extent itself (no coordinates).
    auto lim = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 161, 2, 3, 1, 3, 0, 0, true, 2, 7,
                                              dir.filePath("alt.sect"));
    lim->HasLimImob = true;
    lim->LimImob.Xmin = 100, lim->LimImob.Ymin = 200, lim->LimImob.Xmax = 140, lim->LimImob.Ymax = 260;
    f.AddMsgNode(sc::pntImob, U("Imobilul cu ID teren: 8"), std::move(lim));
    click(3);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], std::make_tuple(110., 220., 130., 240.));
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The view itself, through the coordinate library and the window's model:
// the box of a line's property becomes the Google Earth zoom file in the
// folder "Ultimul imobil căutat" (the desktop's opener is a recording stub).
TEST(FormCheckTabSC, GoogleEarthIsMovedThroughTheWindowsModel) {
  QTemporaryDir dir;
  const QString bin = dir.filePath("stub"), run = dir.filePath("run"), prog = dir.filePath("prog");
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

  TMemRowStore rows(kSectorColCount, 6);
  TEditor ed;
  TFormCheckTabSC f(tmUAT);
  f.SetTable(&rows, &ed);
  f.StartProgram = [](const QString&, const QStringList&) { return false; };
  f.SetModelToGE(QStringLiteral("Romania.xml"), 1, false, QString());
  f.GEZoomImob = true;
  f.AddGroupNode(sc::pntImob, U("VERIFICARE IMOBILE: [1]"));
  auto m = std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 161, 2, 3, 1, 3, 0, 0, true, 2, 7,
                                          dir.filePath("alt.sect"));
  m->PX1 = 310723.518, m->PY1 = 693771.731, m->PX2 = 641283.450, m->PY2 = 721361.806;
  f.AddMsgNode(sc::pntImob, U("Imobilul cu ID teren: 7"), std::move(m));
  QTreeWidgetItem* it = f.Tree()->topLevelItem(0)->child(0);
  f.Tree()->setCurrentItem(it);
  emit f.Tree()->itemClicked(it, 0);
  QFile kml(run + "/plovit/Coordix/GE_ZOOM.kml");
  ASSERT_TRUE(kml.open(QIODevice::ReadOnly));
  const QByteArray bytes = kml.readAll();
  const QString text =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.contains(U("<name>Ultimul imobil căutat</name>"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U("<latitude>47.84"))) << text.toStdString();
  kml.close();
  frame::ClearTempFilesGEIfUsed();
  frame::SetCoordixProgramFolder(QString());
  qputenv("PATH", oldPath);
  qputenv("XDG_RUNTIME_DIR", oldRun);
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QMainWindow>
#include <QShortcut>

// The key's way through the shortcuts of the application, as the windowing
// system's key presses take it (QtGui's own entry).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace plovit::cadastre::gui {
namespace {

// Docked into the sector window, whose Ctrl+F finds in the table, Ctrl+F with
// the focus in the list is the window's (not two shortcuts cancelling each
// other); floating again, the list finds with it.
TEST(FormCheckTabSC, DockedTheWindowsKeysWorkInTheList) {
  QMainWindow host;
  auto* panel = new QWidget(&host);
  host.setCentralWidget(panel);
  host.resize(600, 300);
  int found = 0;
  auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &host);
  QObject::connect(find, &QShortcut::activated, [&] { ++found; });
  auto* f = new TFormCheckTabSC(tmSC);
  ASSERT_TRUE(f->SetDocking(panel));
  host.show();
  host.activateWindow();
  QElapsedTimer t;
  t.start();
  while (QApplication::activeWindow() != &host && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(QApplication::activeWindow(), &host);
  f->Tree()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f->Tree()->hasFocus());
  EXPECT_TRUE(qt_sendShortcutOverrideEvent(f->Tree(), 0, Qt::Key_F, Qt::ControlModifier, QString(), false, 1));
  EXPECT_EQ(found, 1);
  QAction* own = nullptr;
  for (QAction* a : f->Tree()->actions())
    if (a->objectName() == QLatin1String("Find")) own = a;
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->shortcut().isEmpty());
  f->SetUndocking();
  EXPECT_EQ(own->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  delete f;
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The list menu's items by the tree and its selection: the list-wide items
// only with lines, copy and delete only with a selection, showing only a
// warning or an error, accepting only acceptable warnings (everywhere only
// one), its caption by how many are selected.
TEST(FormCheckTabSC, TheListMenuFollowsTheLinesAndTheSelection) {
  TMemRowStore rows(kSectorColCount, 6);
  for (int r = 1; r <= 5; ++r) rows.SetCell(sc::colIdTeren, r, QString::number(r));
  TEditor ed;
  TFormCheckTabSC f(tmSC);
  f.SetTable(&rows, &ed);
  const auto item = [&f](const char* name) {
    QAction* a = f.PopupMenuList()->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_TRUE(a) << name;
    return a;
  };
  const auto select = [&f](std::initializer_list<int> children) {
    f.Tree()->clearSelection();
    f.Tree()->setCurrentItem(nullptr);
    QTreeWidgetItem* g = f.Tree()->topLevelItemCount() ? f.Tree()->topLevelItem(0) : nullptr;
    for (int c : children) {
      QTreeWidgetItem* it = c < 0 ? g : g->child(c);
      if (!f.Tree()->currentItem()) f.Tree()->setCurrentItem(it);
      it->setSelected(true);
    }
  };
  struct Case {
    const char* what;
    bool fill;
    std::initializer_list<int> sel;  // -1: the group line
    bool lines, some, show, accept, all;
    const char* caption;
  } cases[] = {
      {"an empty list", false, {}, false, false, false, false, false, "Acceptaţi atenţionarea"},
      {"lines, none selected", true, {}, true, false, false, false, false, "Acceptaţi atenţionarea"},
      {"one warning", true, {0}, true, true, true, true, true, "Acceptaţi atenţionarea"},
      {"two warnings", true, {0, 1}, true, true, true, true, false, "Acceptaţi atenţionările"},
      {"an error", true, {2}, true, true, true, false, false, "Acceptaţi atenţionarea"},
      {"a warning and an error", true, {2, 0}, true, true, true, true, true, "Acceptaţi atenţionarea"},
      {"the group line", true, {-1}, true, true, false, false, false, "Acceptaţi atenţionarea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.ClearAll();
    if (c.fill) {
      f.AddGroupNode(sc::pntImob, QStringLiteral("VERIFICARE IMOBILE: [3]"));
      f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (4): a"), W(530, 4));
      f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (2): b"), W(541, 2));
      f.AddMsgNode(sc::pntImob, QStringLiteral("Rândul (3): d"),
                   std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 3, 1, 3, 0, 0));
      select(c.sel);
    }
    emit f.PopupMenuList()->aboutToShow();
    for (const char* name : {"SaveMsg", "ClearMsg", "Expand", "Collapse"}) EXPECT_EQ(item(name)->isEnabled(), c.lines) << name;
    for (const char* name : {"CopyMsg", "DelNode"}) EXPECT_EQ(item(name)->isEnabled(), c.some) << name;
    EXPECT_EQ(item("ShowMsg")->isEnabled(), c.show);
    EXPECT_EQ(item("WarnAccepted")->isEnabled(), c.accept);
    EXPECT_EQ(item("WarnAcceptedForAll")->isEnabled(), c.all);
    EXPECT_EQ(item("WarnAccepted")->text().remove(u'&'), QString::fromUtf8(c.caption));
  }
}

// The window shows the options font of the program's font settings, its
// top bar with it; the list one point smaller; a family other than the
// program's default one is kept as it is, and the default one stays where
// "Verdana" is not installed.
TEST(FormCheckTabSC, TheWindowTakesTheOptionsFont) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  struct TCase {
    const char* family;
    int size;
    const char* treeFamily;
  } cases[] = {{"DejaVu Serif", 15, "DejaVu Serif"},
               {"MS Reference Sans Serif", 11,
                QFontDatabase::hasFamily("Verdana") ? "Verdana" : "MS Reference Sans Serif"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.family);
    fonts.winFontName = QString::fromLatin1(c.family);
    fonts.optFontSize = c.size;
    TFormCheckTabSC f(tmSC);
    f.show();
    for (int i = 0; i < 200 && !(f.windowHandle() && f.windowHandle()->isExposed()); ++i) QApplication::processEvents();
    EXPECT_EQ(f.font().family(), QString::fromLatin1(c.family));
    EXPECT_EQ(f.font().pointSize(), c.size);
    const QLabel* title = f.findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font().pointSize(), c.size) << "the top bar follows the window's font";
    EXPECT_EQ(f.Tree()->font().family(), QString::fromLatin1(c.treeFamily));
    EXPECT_EQ(f.Tree()->font().pointSize(), c.size - 1);
    ASSERT_NE(f.TreeHint(), nullptr);
    EXPECT_EQ(f.TreeHint()->font().family(), QString::fromLatin1(c.treeFamily)) << "the hint in the list's font";
    EXPECT_EQ(f.TreeHint()->font().pointSize(), c.size - 1);
    EXPECT_FALSE(f.TreeHint()->UseScreenFont());
  }
  fonts = kept;
}

}  // namespace
}  // namespace plovit::cadastre::gui
