// The UAT table's cell editors in the window, offscreen: the identifier,
// sector-file and warnings editors bound to their columns; the CAD zoom sent
// once per chosen identifier while the zoom button is down; a chosen sector
// file read into its row as one undo step, an unreadable one leaving the row;
// the warnings list after a removal; sector files dropped as rows; all
// properties into one sector file read back.
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QDialog>
#include <QVariant>
#include <QMenu>
#include <QTimer>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "CadWindow.h"
#include "WindowBus.h"
#include "CellEditor.h"
#include "CellEditorDate.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "FormCheckTabSC.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "RozIRISync.h"
#include "ToolPictures.h"
#include "GenUATRules.h"
#include "GenValueOptVUD.h"
#include "MsgSink.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "Parcela.h"
#include "SirutaVUD.h"
#include "PlovitTest.h"
#include "VudGlobals.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TRecSink : TMsgSink {
  QStringList Shown, Asked;
  int Answer = mrNo;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answer;
  }
};

class FormRozIRICells : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    Files.exchFile = Tmp.filePath("Plovit.$$$");
  }
  void TearDown() override { SetMsgSink(nullptr); }
  QString Sector(const QString& name, const QString& nr) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, 3);
    r.SetCell(wcIdTeren, 1, "11");
    r.SetOutline(1, wftest::Square(500000, 600000, 10, "A"));
    r.SetCell(wcIdTeren, 2, "12");
    r.SetOutline(2, wftest::Square(500010, 600000, 10, "B"));
    w.Rows().TakeRows(r);
    w.Info().SectNr = nr;
    w.Info().Siruta = 54975;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
    return Tmp.filePath(name);
  }
  std::unique_ptr<TFormRozIRI> Form(int rows) {
    TUATStart s;
    s.code = "/UA";
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    f->Grid()->SetRowCount(rows + 1);
    return f;
  }
  QTemporaryDir Tmp;
  TRecSink Sink;
  TUATEditorFiles Files;
};

TEST_F(FormRozIRICells, EditorsBoundToTheirColumns) {
  auto f = Form(2);
  TXStringGrid* g = f->Grid();
  auto* id = dynamic_cast<TEditCellEditor*>(g->Columns(kUATColHandle)->Editor());
  ASSERT_NE(id, nullptr);
  EXPECT_TRUE(id->hasElipsis);
  EXPECT_EQ(id->ElipsisCaption, "°");
  for (int c : {kUATColFile, kUATColMsgAccept}) {
    auto* b = dynamic_cast<TButtonCellEditor*>(g->Columns(c)->Editor());
    ASSERT_NE(b, nullptr) << c;
    EXPECT_EQ(b->Caption, "···");
  }
  for (int c : {kUATColSectNr, kUATColObs}) EXPECT_NE(dynamic_cast<TEditCellEditor*>(g->Columns(c)->Editor()), nullptr);
  for (int c : {kUATColArea, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(g->Columns(c)->Editor(), nullptr) << c;
}

TEST_F(FormRozIRICells, ZoomSentOncePerIdentifierWhileTheButtonIsDown) {
  auto f = Form(3);
  QList<uint32_t> sent;
  f->Cells().SendZoom = [&](uint32_t h) { sent << h; };
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColHandle, 1, "1A");
  g->SetCells(kUATColHandle, 2, "2B");
  g->SetCells(kUATColHandle, 3, "no");
  f->Cells().ZoomButton()->setChecked(false);
  g->SetCol(kUATColHandle);
  g->SetRow(1);
  EXPECT_TRUE(sent.isEmpty());
  f->Cells().ZoomButton()->click();  // down: the current cell at once
  EXPECT_EQ(sent, (QList<uint32_t>{0x1A}));
  g->SetRow(2);
  g->SetRow(3);  // not hexadecimal
  EXPECT_EQ(sent, (QList<uint32_t>{0x1A, 0x2B}));
  f->Cells().ZoomSel().WheelTurned();
  g->SetRow(1);
  g->SetRow(2);
  EXPECT_EQ(sent, (QList<uint32_t>{0x1A, 0x2B, 0x2B}));
}

TEST_F(FormRozIRICells, ChosenSectorFileFillsTheRowAsOneUndoStep) {
  const QString good = Sector("s1.SCxml", "21");
  QFile bad(Tmp.filePath("bad.SCxml"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.close();  // empty: message 1 with its name
  auto f = Form(2);
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColSectNr, 2, "old");
  g->SetCol(kUATColFile);
  g->SetRow(2);
  QString answer = Tmp.filePath("bad.SCxml");
  int filterSeen = 0;
  f->Cells().SectFileDialog = [&](const QString&, const QString&, int& filter) {
    filterSeen = filter;
    filter = 2;
    return answer;
  };
  f->Cells().FileSCButtonClick();
  EXPECT_EQ(filterSeen, 1);
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_TRUE(Sink.Shown[0].contains("bad.SCxml")) << Sink.Shown[0].toStdString();
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "old");
  EXPECT_EQ(g->Cells(kUATColFile, 2), "");

  answer = good;
  f->Cells().FileSCButtonClick();
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "21");
  // The first file of the table gives the sector folder; the row names it within.
  EXPECT_EQ(f->findChild<QLineEdit*>("ButtonedEditCaleFisSC")->text(), QFileInfo(Tmp.path()).absoluteFilePath() + "/");
  EXPECT_EQ(g->Cells(kUATColFile, 2), "s1.SCxml");
  EXPECT_EQ(f->Editor().GetFileSC(2), good);
  EXPECT_EQ(g->Cells(kUATColArea, 2), "200");
  EXPECT_EQ(g->Cells(8, 2), "2");
  ASSERT_NE(f->Editor().Rows().Outline(2), nullptr);
  EXPECT_TRUE(f->Editor().Modified());
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "old");
  EXPECT_EQ(g->Cells(kUATColFile, 2), "");
  EXPECT_EQ(f->Editor().Rows().Outline(2), nullptr);
  EXPECT_EQ(f->findChild<QLineEdit*>("ButtonedEditCaleFisSC")->text(), "");
}

TEST_F(FormRozIRICells, AcceptedWarningsAfterTheDialog) {
  auto f = Form(1);
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColMsgAccept, 1, "585,587,591");
  f->Editor().SetClean();
  g->SetCol(kUATColMsgAccept);
  g->SetRow(1);
  // Closed without a change: the cell and the modified state stay.
  f->Cells().MsgAcceptDialog = [](TStringList& items, bool& changed) {
    EXPECT_EQ(items.Count(), 3);
    changed = false;
    return true;
  };
  f->Cells().MsgAcceptButtonClick();
  EXPECT_EQ(g->Cells(kUATColMsgAccept, 1), "585,587,591");
  EXPECT_FALSE(f->Editor().Modified());
  f->Cells().MsgAcceptDialog = [](TStringList& items, bool& changed) {
    items.Delete(1);
    changed = true;
    return true;
  };
  f->Cells().MsgAcceptButtonClick();
  EXPECT_EQ(g->Cells(kUATColMsgAccept, 1), "585,591");
  EXPECT_TRUE(f->Editor().Modified());
}

// The accepted-warnings list opens in the window's font, the window font of
// the program's font settings.
TEST_F(FormRozIRICells, TheAcceptedWarningsDialogIsInTheWindowFont) {
  const test::TFontsKept kept(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.winFontName = QStringLiteral("Liberation Serif");
  auto f = Form(1);
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColMsgAccept, 1, "585");
  g->SetCol(kUATColMsgAccept);
  g->SetRow(1);
  QString family;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, t, [t, &family] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    t->stop();
    t->deleteLater();
    family = dlg->font().family();
    dlg->reject();
  });
  t->start(20);
  f->Cells().MsgAcceptButtonClick();
  EXPECT_EQ(family, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(g->Cells(kUATColMsgAccept, 1), "585");
}

TEST_F(FormRozIRICells, IdentifierEllipsisOnARowWithAFileNamesIt) {
  auto f = Form(1);
  f->Grid()->SetCells(kUATColFile, 1, "a.SCxml");
  f->Grid()->SetCol(kUATColHandle);
  f->Grid()->SetRow(1);
  f->Cells().IdEntElipsisClick();
  ASSERT_EQ(Sink.Shown.size(), 1);
  EXPECT_EQ(Sink.Shown[0], GetMsgVUD(1531, "a.SCxml"));
}

TEST_F(FormRozIRICells, DroppedSectorFilesBecomeRowsAndAllPropertiesSaveIntoOneFile) {
  const QString a = Sector("a.SCxml", "1"), b = Sector("b.SCxmz.txt", "2");
  auto f = Form(1);
  int asked = 0;
  f->Cells().AskAddMode = [&] {
    ++asked;
    return 0;  // appended
  };
  f->DropFiles({a, b});  // the second is not a sector file by its name
  EXPECT_EQ(asked, 1);
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "1");
  EXPECT_TRUE(f->Editor().Modified());
  ASSERT_NE(f->FormCheck(), nullptr);
  QStringList report;
  for (QTreeWidgetItemIterator it(f->FormCheck()->findChild<QTreeWidget*>()); *it; ++it) report << (*it)->text(0);
  EXPECT_TRUE(report.join("\n").contains("Număr imobile noi adăugate:  1")) << report.join("\n").toStdString();

  // An empty table saves nothing.
  auto empty = Form(1);
  empty->Cells().SaveSCDialog = [](const QString&) -> QString {
    ADD_FAILURE() << "no dialog for an empty table";
    return {};
  };
  Sink.Shown.clear();
  empty->Cells().SaveAllImobToSCxmlClick();
  EXPECT_EQ(Sink.Shown.size(), 1);

  // The authorised person and the work the table's check asks for.
  f->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->setText(QStringLiteral("Pop Ion"));
  f->findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"))->setText(QStringLiteral("RO-CJ-F 0123"));
  f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("1"));
  const QString out = Tmp.filePath("all.SCxml");
  f->Cells().SaveSCDialog = [&](const QString&) { return out; };
  Sink.Shown.clear();
  f->Cells().SaveAllImobToSCxmlClick();
  // The saved file's folder is then opened: the test's desktop opens none,
  // and says so (that box is the desktop's, not the save's).
  Sink.Shown.removeIf([](const QString& s) { return s.startsWith(QString::fromUtf8("Dosarul „")); });
  EXPECT_TRUE(Sink.Shown.isEmpty()) << Sink.Shown.join("|").toStdString();
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(out, true, ver));
  EXPECT_EQ(w.CountImobile(), 2);
}

// The file typed into a file dialog's name, as a user does (the dialog's own
// selection leaves the name edit alone while it has the focus).
void TypeFileName(QFileDialog& d, const QString& file) {
  auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(file);
}

// The sector-file dialogs list the known kinds of sector file, both kinds
// together first, and keep the kind chosen last for the next one.
TEST_F(FormRozIRICells, SectorFileDialogsListTheKnownKindsAndKeepTheLastChosen) {
#if defined(__SANITIZE_THREAD__)
  // The file dialog reads its folder on a thread of its own, and under the
  // thread checker that reading ends after the answer is given. The dialogs'
  // filters and proposals are checked in the plain and address-checked builds.
  GTEST_SKIP() << "the file dialog's folder reading outlasts the answer under the thread checker";
#endif
  const QString b = Sector("b.SCxmz", "2");
  auto f = Form(1);
  int asked = 0;
  f->Cells().AskAddMode = [&] { return ++asked, -1; };
  const QStringList kinds = {QString::fromUtf8("Toate fişierele SC cunoscute (*.SCxml *.SCxmz)"),
                             QString::fromUtf8("Fişier sector cadastral (*.SCxml)"),
                             QString::fromUtf8("Fişier sector cadastral comprimat (*.SCxmz)")};
  QStringList listed;
  QString shown;
  const auto answer = [&](const std::function<void(QFileDialog&)>& act) {
    auto* watch = new QTimer(f.get());
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, [&, watch, act] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      watch->stop();
      watch->deleteLater();
      listed = d->nameFilters();
      shown = d->selectedNameFilter();
      act(*d);
      if (d->isVisible()) {
        ADD_FAILURE() << "the file dialog took no answer";
        d->reject();
      }
    });
    watch->start();
  };
  answer([&](QFileDialog& d) {
    d.selectNameFilter(kinds[2]);
    TypeFileName(d, b);
    QMetaObject::invokeMethod(&d, "accept");
  });
  f->Cells().ToolButtonRowsLoadFilesClick();
  EXPECT_EQ(listed, kinds);
  EXPECT_EQ(shown, kinds[0]);
  EXPECT_EQ(asked, 1) << "the file chosen was taken";
  listed.clear();
  answer([](QFileDialog& d) { d.reject(); });
  f->Grid()->SetRow(1);
  f->Cells().FileSCButtonClick();
  EXPECT_EQ(listed, kinds);
  EXPECT_EQ(shown, kinds[2]);
}

// The dialog that saves every property as one sector file offers again the
// name and the kind of file chosen there last.
TEST_F(FormRozIRICells, AllPropertiesSaveDialogOffersTheNameAndKindChosenLast) {
#if defined(__SANITIZE_THREAD__)
  // The file dialog reads its folder on a thread of its own, and under the
  // thread checker that reading ends after the answer is given. The dialogs'
  // filters and proposals are checked in the plain and address-checked builds.
  GTEST_SKIP() << "the file dialog's folder reading outlasts the answer under the thread checker";
#endif
  const QString a = Sector("a.SCxml", "1");
  auto f = Form(1);
  f->Cells().AskAddMode = [] { return 0; };
  f->DropFiles({a});
  ASSERT_EQ(f->Grid()->Cells(kUATColSectNr, 1), "1");
  f->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->setText(QStringLiteral("Pop Ion"));
  f->findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"))->setText(QStringLiteral("RO-CJ-F 0123"));
  f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("1"));
  const QString packed = QString::fromUtf8("Fişier sector cadastral comprimat (*.SCxmz)");
  const QString out = Tmp.filePath("toate.SCxmz");
  QString filter, offered;
  bool seen = false;
  const auto answer = [&](const std::function<void(QFileDialog&)>& act) {
    seen = false;
    auto* watch = new QTimer(f.get());
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, [&, watch, act] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      watch->stop();
      watch->deleteLater();
      seen = true;
      filter = d->selectedNameFilter();
      offered = d->selectedFiles().value(0);
      act(*d);
      if (d->isVisible()) {
        ADD_FAILURE() << "the file dialog took no answer";
        d->reject();
      }
    });
    watch->start();
  };
  answer([&](QFileDialog& d) {
    d.selectNameFilter(packed);
    TypeFileName(d, out);
    QMetaObject::invokeMethod(&d, "accept");
  });
  f->Cells().SaveAllImobToSCxmlClick();
  ASSERT_TRUE(seen);
  ASSERT_TRUE(QFileInfo::exists(out));
  answer([](QFileDialog& d) { d.reject(); });
  f->Cells().SaveAllImobToSCxmlClick();
  ASSERT_TRUE(seen);
  EXPECT_EQ(QFileInfo(offered).fileName(), "toate.SCxmz");
  EXPECT_EQ(filter, packed);
}

}  // namespace

namespace {

TEST_F(FormRozIRICells, RowMenuButtonBesideTheLastColumnOpensTheRowsFile) {
  const QString a = Sector("a.SCxml", "1");
  auto f = Form(2);
  f->resize(1400, 600);
  QApplication::processEvents();
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColFile, 2, a);
  g->SetCol(kUATColSectNr);
  g->SetRow(2);
  QToolButton* b = f->Cells().RowMenuButton();
  ASSERT_TRUE(b->isVisible());
  const QRect last = g->CellRect(kUATSectorColCount - 1, 2);
  EXPECT_EQ(b->geometry().left(), std::min(last.right() + 1, g->viewport()->width() - b->width()));
  EXPECT_EQ(b->geometry().top(), last.top());
  EXPECT_TRUE(b->toolTip().contains("a.SCxml")) << b->toolTip().toStdString();
  QStringList started;
  f->StartProgram = [&](const QStringList& args) {
    started = args;
    return true;
  };
  b->click();
  ASSERT_EQ(started.size(), 5);
  EXPECT_EQ(started[0], "/SC");
  EXPECT_EQ(started[1], a);
  EXPECT_EQ(started[4], QString::number(f->BusHandle()));
  // The last column out of view: no button.
  // (a wide first column pushes it out, whatever the window's width)
  g->SetColWidths(1, 4 * g->viewport()->width());
  g->SetCol(1);
  QApplication::processEvents();
  g->SetRow(1);
  EXPECT_FALSE(b->isVisible());
}

}  // namespace

namespace {

// With the simulated CAD on the bus: the identifier's "°" on a row with
// neither outline nor file asks for a polyline ("+SelEntPoly ", the request
// in the exchange file); a chosen identifier is zoomed to by its handle.
TEST_F(FormRozIRICells, PolylinePickAndZoomReachTheCad) {
  const QString cadsim = QDir(test::BinDir()).filePath("cadsim");
  if (!QFileInfo(cadsim).isExecutable()) GTEST_SKIP() << "cadsim not built";
  qputenv("PLOVIT_BUS_DIR", Tmp.filePath("bus").toUtf8());
  const QString log = Tmp.filePath("cad.log");
  QProcess cad;
  cad.start(cadsim, {"--log", log, "--timeout", "30"});
  ASSERT_TRUE(cad.waitForStarted(5000));
  QByteArray out;
  for (int i = 0; i < 100 && !out.contains("HANDLE"); ++i) {
    cad.waitForReadyRead(100);
    out += cad.readAllStandardOutput();
  }
  ASSERT_TRUE(out.contains("HANDLE")) << out.toStdString();
  SetCadWndFromParam(QString::fromLatin1(out.mid(out.indexOf("HANDLE ") + 7).split('\n').first().trimmed()));
  {
    auto f = Form(2);
    TXStringGrid* g = f->Grid();
    g->SetCells(kUATColHandle, 2, "1A");
    g->SetCol(kUATColHandle);
    g->SetRow(1);
    f->Cells().IdEntElipsisClick();
    QFile ex(Files.exchFile);
    ASSERT_TRUE(ex.open(QIODevice::ReadOnly));
    const QByteArray bytes = ex.readAll();  // UTF-16 with its byte-order mark
    ASSERT_GT(bytes.size(), 2);
    const QStringList lines =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
            .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join("|").toStdString();
    EXPECT_EQ(lines[1], QString::number(f->BusHandle()));
    EXPECT_EQ(lines[3], "F");
    f->Cells().ZoomButton()->setChecked(true);
    g->SetRow(2);
  }
  QString text;
  for (int i = 0; i < 50 && !(text.contains("SelEntPoly") && text.contains("1A")); ++i) {
    QThread::msleep(100);
    QFile lf(log);
    if (lf.open(QIODevice::ReadOnly)) text = QString::fromUtf8(lf.readAll());
  }
  cad.terminate();
  cad.waitForFinished(5000);
  qunsetenv("PLOVIT_BUS_DIR");
  SetCadWndFromParam(QString());
  EXPECT_TRUE(text.contains("+SelEntPoly ")) << text.toStdString();
  EXPECT_TRUE(text.contains("0000001A")) << text.toStdString();
}

// The identifier's "°" on a row with an outline shows its coordinates; a
// dialog closed without a change leaves the outline and the modified state.
TEST_F(FormRozIRICells, IdentifierEllipsisShowsTheOutlinesCoordinates) {
  auto f = Form(1);
  f->Editor().Rows().SetOutline(1, wftest::Square(500000, 600000, 10, "A"));
  f->Grid()->SetCells(kUATColSectNr, 1, "7");
  f->Editor().SetClean();
  f->Grid()->SetCol(kUATColHandle);
  f->Grid()->SetRow(1);
  for (bool edit : {false, true}) {
    GenValueOptVUD.OptUAT.WorkWithPts = edit;
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = d->windowTitle();
        for (QWidget* w : d->findChildren<QWidget*>())
          if (w->property("text").isValid()) shown += "|" + w->property("text").toString();
        d->reject();
      }
    });
    poll.start(20);
    f->Cells().IdEntElipsisClick();
    poll.stop();
    EXPECT_TRUE(shown.contains("SECTOR 7")) << shown.toStdString();
    ASSERT_NE(f->Editor().Rows().Outline(1), nullptr);
    EXPECT_EQ(f->Editor().Rows().Outline(1)->CountPoint(), 4);
    EXPECT_FALSE(f->Editor().Modified());
  }
  GenValueOptVUD.OptUAT.WorkWithPts = false;
}

// The properties named by the check window's messages open in a new sector
// editor ("GSC"); without such messages a hint and nothing started.
TEST_F(FormRozIRICells, IdentifiedPropertiesOpenInANewSectorEditor) {
  const QString a = Sector("a.SCxml", "3");
  auto f = Form(1);
  f->Grid()->SetCells(kUATColSectNr, 1, "3");
  f->Grid()->SetCells(kUATColFile, 1, a);
  QList<QStringList> started;
  f->StartProgram = [&](const QStringList& args) {
    started << args;
    return true;
  };
  f->OpenSelImobInNewWindowClick();
  EXPECT_TRUE(started.isEmpty());
  f->OpenCheckWindow();
  ASSERT_NE(f->FormCheck(), nullptr);
  sc::TMsgLineSC m;
  m.Form = sc::TMsgLineSC::lfFile;
  m.Text = "imobil 12";
  m.Col = kUATColSectNr;
  m.Row = 1;
  m.SendToFileSC = true;
  m.FileSC = a;
  m.RowFileSC = 2;
  f->FormCheck()->AddLine(m);
  f->OpenSelImobInNewWindowClick();
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0].value(0), "GSC");
  ASSERT_TRUE(QFile::copy(Files.exchFile, Tmp.filePath("got.SCxml")));
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(Tmp.filePath("got.SCxml"), true, ver));
  ASSERT_EQ(w.Rows().RowCount(), 2);
  EXPECT_EQ(w.Rows().Cell(wcIdTeren, 1), "12");
}

// A double click on the current cell of column 12 opens its editor's list;
// on a locked column it does nothing.
TEST_F(FormRozIRICells, DoubleClickPressesTheCellsButton) {
  auto f = Form(2);
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColMsgAccept, 1, "585");
  int opened = 0;
  f->Cells().MsgAcceptDialog = [&](TStringList&, bool& changed) {
    ++opened;
    changed = false;
    return false;
  };
  const auto dbl = [&](int col, int row) {
    g->SetCol(col);
    g->SetRow(row);
    const QPoint at = g->CellRect(col, row).center();
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
    QApplication::processEvents();
  };
  dbl(kUATColMsgAccept, 1);
  EXPECT_EQ(opened, 1);
  dbl(kUATColArea, 1);  // locked
  EXPECT_EQ(opened, 1);
}

// The accepted warnings of column 12 show the common picture 41 in a
// selected cell and 40 in another: the inked shape drawn in the cell is the
// one of that picture, not of the other.
TEST_F(FormRozIRICells, AcceptedWarningsShowTheirPictureForTheCellsSelection) {
  auto f = Form(2);
  TXStringGrid* g = f->Grid();
  g->SetCells(kUATColMsgAccept, 1, "585");
  g->SetCells(kUATColMsgAccept, 2, "585");
  const QRect cell(0, 0, 40, 20);
  const QRect centre(cell.center().x() - 8, cell.center().y() - 8, 16, 16);
  // The inked pixels of the cell's centre: those that differ from its ground.
  const auto inked = [&](const QImage& img) {
    const QRgb ground = img.pixel(2, 2);
    QList<bool> out;
    for (int y = centre.top(); y <= centre.bottom(); ++y)
      for (int x = centre.left(); x <= centre.right(); ++x) out << (img.pixel(x, y) != ground);
    return out;
  };
  const auto drawn = [&](int row) {
    QImage img(cell.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    f->Cells().DrawCellMarks(kUATColMsgAccept, row, cell, p);
    p.end();
    return img;
  };
  const auto picture = [&](int index, const QImage& ground) {
    QImage img(cell.size(), QImage::Format_ARGB32);
    img.fill(ground.pixel(2, 2));
    QPainter p(&img);
    ui::CommonPicture(index).paint(&p, centre);
    p.end();
    return inked(img);
  };
  const auto differ = [](const QList<bool>& a, const QList<bool>& b) {
    int n = 0;
    for (int i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  };
  ASSERT_FALSE(ui::CommonPicture(40).isNull());
  ASSERT_FALSE(ui::CommonPicture(41).isNull());
  ASSERT_NE(ui::CommonPictureName(40), ui::CommonPictureName(41));
  g->SetSelection({kUATColMsgAccept, 1, kUATColMsgAccept, 1});
  for (int row : {1, 2}) {
    const QImage img = drawn(row);
    const int want = row == 1 ? 41 : 40, other = row == 1 ? 40 : 41;
    const QList<bool> shape = inked(img);
    EXPECT_LT(differ(shape, picture(want, img)), differ(shape, picture(other, img))) << "row " << row;
    EXPECT_LT(differ(shape, picture(want, img)), 12) << "row " << row;
  }
}

// Dropped in the identification mode: the row of the same sector number is
// filled from its file; a file no row matches is appended only when the
// user agrees (question 397, answered No here).
TEST_F(FormRozIRICells, DroppedSectorFilesIdentifiedByTheirNumber) {
  const QString a = Sector("a.SCxml", "5"), b = Sector("b.SCxml", "6");
  auto f = Form(1);
  f->Grid()->SetCells(kUATColSectNr, 1, "5");
  f->Editor().SetClean();
  f->Cells().AskAddMode = [] { return 1; };
  f->DropFiles({a, b});
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->Cells(kUATColFile, 1), "a.SCxml");
  EXPECT_EQ(g->Cells(kUATColArea, 1), "200");
  EXPECT_TRUE(f->Editor().Modified());
  ASSERT_EQ(Sink.Asked.size(), 1);
  EXPECT_EQ(Sink.Asked[0], GetQuestionVUD(397, "1", "2"));
  // The run's report in the check window.
  ASSERT_NE(f->FormCheck(), nullptr);
  QStringList lines;
  for (QTreeWidgetItemIterator it(f->FormCheck()->findChild<QTreeWidget*>()); *it; ++it) lines << (*it)->text(0);
  const QString all = lines.join("\n");
  EXPECT_TRUE(all.contains("Rândul: 1, Sector: 5, Fişier utilizat: „a.SCxml”")) << all.toStdString();
  EXPECT_TRUE(all.contains("- în tabel a fost schimbat conturul sectorului cadastral")) << all.toStdString();
  EXPECT_TRUE(all.contains("Număr sectoare cadastrale identificate: 1")) << all.toStdString();
  // A table with rows is matched, not taken whole; the rest is not appended.
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Identifică şi modifică sectoarele cadastrale corespondente din tabel ...")))
      << all.toStdString();
  EXPECT_FALSE(lines.contains(QString::fromUtf8("Preluare sectoare cadastrale din fişiere ..."))) << all.toStdString();
  EXPECT_FALSE(lines.contains(QString::fromUtf8("Adaugă sectoarele cadastrale la sfârşitul tabelului ...")))
      << all.toStdString();
  // An empty table takes the files; the unmatched ones appended on Yes.
  Sink.Answer = mrYes;
  auto e = Form(1);
  e->Cells().AskAddMode = [] { return 1; };
  e->DropFiles({a, b});
  EXPECT_EQ(e->Grid()->RowCount(), 3);
  lines.clear();
  for (QTreeWidgetItemIterator it(e->FormCheck()->findChild<QTreeWidget*>()); *it; ++it) lines << (*it)->text(0);
  const int taking = lines.indexOf(QString::fromUtf8("Preluare sectoare cadastrale din fişiere ..."));
  const int adding = lines.indexOf(QString::fromUtf8("Adaugă sectoarele cadastrale la sfârşitul tabelului ..."));
  EXPECT_TRUE(taking > 0 && adding > taking && adding < lines.indexOf("Indicatori finali")) << lines.join("\n").toStdString();
}

// A sector file changed on disk since its row was read: the row is read
// again from it, its file's stamp with it (one undo step, the work's mark);
// an untouched one is left alone. Undone, the saved work is unchanged and
// the row is read again at the next look; redone, the change and the mark
// come back.
TEST_F(FormRozIRICells, RowsOfChangedFilesReadAgain) {
  const QString a = Sector("a.SCxml", "1"), b = Sector("b.SCxml", "2");
  auto f = Form(1);
  f->Cells().AskAddMode = [] { return 0; };
  f->DropFiles({a, b});
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->RowCount(), 3);
  EXPECT_EQ(f->Cells().UpdateRowsOfChangedFilesUAT(), 0);
  // As saved.
  f->Editor().SetClean();
  // Another sector number written into b, its time moved on.
  Sector("b.SCxml", "22");
  QFile fb(b);
  ASSERT_TRUE(fb.open(QIODevice::ReadWrite));
  ASSERT_TRUE(fb.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
  fb.close();
  EXPECT_EQ(f->Cells().UpdateRowsOfChangedFilesUAT(), 1);
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "1");
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "22");
  EXPECT_TRUE(f->Editor().Modified());
  bool allUndone = false;
  ASSERT_TRUE(f->Editor().Document().Undo(&allUndone));
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "2");
  EXPECT_FALSE(f->Editor().Modified());
  EXPECT_TRUE(allUndone);
  ASSERT_TRUE(f->Editor().Document().Redo());
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "22");
  EXPECT_TRUE(f->Editor().Modified());
  // Undone again, the row's old stamp is back: the file is read again.
  ASSERT_TRUE(f->Editor().Document().Undo());
  EXPECT_EQ(f->Cells().UpdateRowsOfChangedFilesUAT(), 1);
  EXPECT_EQ(g->Cells(kUATColSectNr, 2), "22");
}

// Coming back to the window by a click re-reads the rows whose sector files
// changed meanwhile; not when "Blochează actualizările fişierelor SCxml" is
// ticked, nor when the window came by the keyboard; opening a UAT file
// unticks the entry.
TEST_F(FormRozIRICells, AClickThatBringsTheWindowBackReadsTheChangedSectorFiles) {
  const QString a = Sector("a.SCxml", "1");
  auto f = Form(1);
  f->Cells().AskAddMode = [] { return 0; };
  f->DropFiles({a});
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->Cells(kUATColSectNr, 1), "1");
  int stamp = 0;
  const auto change = [&](const char* nr) {
    Sector("a.SCxml", nr);
    QFile fa(a);
    ASSERT_TRUE(fa.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fa.setFileTime(QDateTime::currentDateTime().addSecs(120 * ++stamp), QFileDevice::FileModificationTime));
  };
  const auto press = [&](bool mouse) {
    if (mouse) {
      QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
      QApplication::sendEvent(g->viewport(), &e);
    } else {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
      QApplication::sendEvent(g, &e);
    }
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  QAction* block = f->BlockUpdateAction();
  ASSERT_NE(block, nullptr);
  const struct {
    bool blocked, keyFirst;
    const char* nr;
    const char* shown;
  } cases[] = {{true, false, "2", "1"}, {false, true, "3", "1"}, {false, false, "4", "4"}};
  for (const auto& c : cases) {
    change(c.nr);
    block->setChecked(c.blocked);
    f->WindowActivated();
    if (c.keyFirst) press(false);
    press(true);
    EXPECT_EQ(g->Cells(kUATColSectNr, 1), QString::fromUtf8(c.shown)) << c.nr;
    // Only the first press after the window came counts.
    block->setChecked(false);
    press(true);
    EXPECT_EQ(g->Cells(kUATColSectNr, 1), QString::fromUtf8(c.shown)) << c.nr;
  }
  // The re-read is one undo step.
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(g->Cells(kUATColSectNr, 1), "1");
  // A UAT file opened unticks the entry.
  block->setChecked(true);
  const QString uat = Tmp.filePath("u.UATxml");
  ASSERT_TRUE(f->Editor().SaveToFileUAT(uat));
  f->OpenFile(uat);
  EXPECT_FALSE(block->isChecked());
}

// A sector file gone from its place when the window comes back (moved,
// renamed, a share not mounted) leaves its row as it was: outline, area and
// file columns kept, the work not marked; the next files added tell it.
TEST_F(FormRozIRICells, AMissingSectorFileLeavesItsRowAsItWas) {
  const QString a = Sector("a.SCxml", "1"), b = Sector("b.SCxml", "2");
  {
    // A missing file is dated now: b's time is set back so that its stamp
    // cannot fall within the same second.
    QFile fb(b);
    ASSERT_TRUE(fb.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fb.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
  }
  auto f = Form(1);
  f->Cells().AskAddMode = [] { return 0; };
  f->DropFiles({a, b});
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->RowCount(), 3);
  ASSERT_NE(f->Editor().Rows().Outline(2), nullptr);
  QStringList before;
  for (int c = 0; c < kUATSectorColCount; ++c) before << g->Cells(c, 2);
  ASSERT_FALSE(g->Cells(kUATColArea, 2).isEmpty());
  f->Editor().SetClean();
  ASSERT_TRUE(QFile::remove(b));
  f->WindowActivated();
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &e);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QStringList after;
  for (int c = 0; c < kUATSectorColCount; ++c) after << g->Cells(c, 2);
  EXPECT_EQ(after, before);
  EXPECT_NE(f->Editor().Rows().Outline(2), nullptr);
  EXPECT_FALSE(f->Editor().Modified());
  // Files added later: the re-read of the table tells which row kept its data.
  f->FormCheck()->ClearAllMsg();
  f->DropFiles({Sector("c.SCxml", "3")});
  QStringList lines;
  for (QTreeWidgetItemIterator it(f->FormCheck()->findChild<QTreeWidget*>()); *it; ++it) lines << (*it)->text(0);
  const int row2 = lines.indexOf(QString::fromUtf8("Rândul: 2, Sector: 2, Fişier utilizat: „b.SCxml”"));
  ASSERT_GE(row2, 0) << lines.join("\n").toStdString();
  EXPECT_EQ(lines.value(row2 + 1), QString::fromUtf8("- fişierul nu există, rândul a rămas neschimbat"));
  EXPECT_EQ(g->Cells(kUATColArea, 2), before[kUATColArea]);
  EXPECT_EQ(g->RowCount(), 4);
}

// A full path typed or pasted into column 4 becomes relative to the sector
// folder when the focus leaves the table (one undo step, the work marked).
TEST_F(FormRozIRICells, LeavingTheTableMakesTheSectorPathsRelative) {
  const QString a = Sector("a.SCxml", "1");
  auto f = Form(1);
  f->Cells().AskAddMode = [] { return 0; };
  f->DropFiles({a});
  TXStringGrid* g = f->Grid();
  ASSERT_EQ(g->Cells(kUATColFile, 1), "a.SCxml");
  f->Editor().Rows().SetCell(kUATColFile, 1, a);
  f->Editor().SetClean();
  QWidget* other = nullptr;
  for (QWidget* w : f->findChildren<QWidget*>())
    if (w != g && !g->isAncestorOf(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() & Qt::TabFocus &&
        qobject_cast<QLineEdit*>(w))
      other = w;
  ASSERT_TRUE(other);
  f->activateWindow();
  g->setFocus();
  QApplication::processEvents();
  other->setFocus();
  QDeadlineTimer until(5000);
  while (g->Cells(kUATColFile, 1) == a && !until.hasExpired())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(g->Cells(kUATColFile, 1), "a.SCxml");
  EXPECT_TRUE(f->Editor().Modified());
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(g->Cells(kUATColFile, 1), a);
}

// The rows re-read while sector files are added, and the current row read
// again on request, are told in the check window under the heading
// "ACTUALIZARE SECTOARE CADASTRALE", written once for each run.
TEST_F(FormRozIRICells, RowsReadAgainAreToldUnderOneHeading) {
  const QString a = Sector("a.SCxml", "1"), b = Sector("b.SCxml", "2");
  auto f = Form(1);
  f->Cells().AskAddMode = [] { return 0; };
  f->DropFiles({a, b});
  ASSERT_EQ(f->Grid()->RowCount(), 3);
  const auto report = [&f] {
    QStringList lines;
    if (f->FormCheck())
      for (QTreeWidgetItemIterator it(f->FormCheck()->findChild<QTreeWidget*>()); *it; ++it) lines << (*it)->text(0);
    return lines;
  };
  const auto moveOn = [](const QString& file, int secs) {
    QFile fh(file);
    ASSERT_TRUE(fh.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fh.setFileTime(QDateTime::currentDateTime().addSecs(secs), QFileDevice::FileModificationTime));
  };
  Sector("a.SCxml", "11");
  moveOn(a, 120);
  Sector("b.SCxml", "22");
  moveOn(b, 120);
  f->DropFiles({Sector("c.SCxml", "3")});
  QStringList lines = report();
  EXPECT_EQ(lines.count("ACTUALIZARE SECTOARE CADASTRALE"), 1) << lines.join("\n").toStdString();
  const int head = lines.indexOf("ACTUALIZARE SECTOARE CADASTRALE");
  const int row1 = lines.indexOf("Rândul: 1, Sector: 11, Fişier utilizat: „a.SCxml”");
  const int row2 = lines.indexOf("Rândul: 2, Sector: 22, Fişier utilizat: „b.SCxml”");
  EXPECT_TRUE(head >= 0 && head < row1 && row1 < row2) << lines.join("\n").toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("- în tabel a fost schimbat numărul sectorului cadastral de la „2” la „22”")))
      << lines.join("\n").toStdString();
  EXPECT_LT(row2, lines.indexOf("Indicatori finali"));
  EXPECT_EQ(f->Grid()->Cells(kUATColSectNr, 2), "22");
  EXPECT_EQ(f->Grid()->RowCount(), 4);
  // Nothing changed since: no heading.
  f->FormCheck()->ClearAllMsg();
  f->DropFiles({Sector("d.SCxml", "4")});
  EXPECT_EQ(report().count("ACTUALIZARE SECTOARE CADASTRALE"), 0) << report().join("\n").toStdString();
  // The current row read again on request.
  f->FormCheck()->ClearAllMsg();
  f->Grid()->SetRow(2);
  f->Sync().UpdateRowClick();
  lines = report();
  ASSERT_GE(lines.size(), 2) << lines.join("\n").toStdString();
  EXPECT_EQ(lines[0], "ACTUALIZARE SECTOARE CADASTRALE");
  EXPECT_EQ(lines[1], "Rândul: 2, Sector: 22, Fişier utilizat: „b.SCxml”");
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[2], QString::fromUtf8("- se calculează conturul sectorului cadastral, aşteptaţi ..."));
  EXPECT_EQ(lines.count("ACTUALIZARE SECTOARE CADASTRALE"), 1);
}

// Sector files dropped on an editor with no UAT chosen: the first file's UAT
// is chosen, in the same undo step as the rows.
TEST_F(FormRozIRICells, FirstDroppedFileChoosesTheUAT) {
  QFile csv(Tmp.filePath("Siruta.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "54975;10;3;Floreşti;12;Cluj-Napoca;2\n");
  csv.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(Tmp.filePath("Siruta.csv")));
  const QString a = Sector("a.SCxml", "1");
  {
    auto f = Form(1);
    f->Cells().AskAddMode = [] { return 0; };
    ASSERT_EQ(f->Address().SelSiruta(), 0);
    f->DropFiles({a});
    EXPECT_EQ(f->Address().SelSiruta(), 54975);
    EXPECT_EQ(f->Grid()->RowCount(), 2);
    f->Editor().Rows().UndoStack()->Undo();
    EXPECT_EQ(f->Address().SelSiruta(), 0);
    EXPECT_EQ(f->Grid()->Cells(kUATColSectNr, 1), "");
  }
  ResetVocabRegisters();
}

// "Arată în dosar" is offered only while the open work file exists.
TEST_F(FormRozIRICells, ShowInFileManagerOnlyForAnExistingWorkFile) {
  auto f = Form(1);
  QAction* show = f->findChild<QAction*>("ShowInExplorer");
  ASSERT_NE(show, nullptr);
  const auto offered = [&] {
    QMenu* m = qobject_cast<QMenu*>(show->parent());
    EXPECT_NE(m, nullptr);
    if (m) emit m->aboutToShow();
    return show->isEnabled();
  };
  EXPECT_FALSE(offered());
  const QString work = Tmp.filePath("Sat.UATxml");
  {
    TFileUAT u;
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
  }
  f->OpenFile(work);
  ASSERT_EQ(f->Editor().FileNameUAT(), work);
  EXPECT_TRUE(offered());
}

}  // namespace

namespace {

// The drawing-file button with a CAD that shows the drawing: that CAD becomes
// the one to talk to and, minimized, is restored before it comes forward; the
// drawing is not opened a second time.
TEST_F(FormRozIRICells, DrawingButtonBringsForwardTheCadThatShowsIt) {
  qputenv("PLOVIT_BUS_DIR", Tmp.filePath("bus").toUtf8());
  {
    auto cad = BusWindow::Register(QString::fromLatin1(kCadHostWindowClass), "AutoCAD 2024 - [Plan UAT.dwg]");
    ASSERT_NE(cad, nullptr);
    QStringList asked;
    cad->SetShowHandler([&](WindowShowState s) { asked << (s == WindowShowState::Normal ? "normal" : "other"); });
    cad->SetActivateHandler([&] { asked << "front"; });
    cad->SetPlacement(QRect(10, 10, 800, 600), WindowShowState::Minimized);
    auto f = Form(1);
    QFile dwg(Tmp.filePath("Plan UAT.dwg"));
    ASSERT_TRUE(dwg.open(QIODevice::WriteOnly));
    dwg.close();
    CadMainWnd = 0;
    f->OpenWorkFile(TUATFileKind::Drawing, Tmp.filePath("Plan UAT.dwg"));
    EXPECT_EQ(asked, (QStringList{"normal", "front"}));
    EXPECT_EQ(CadMainWnd, cad->Handle());
    // Shown normal already: only brought forward.
    asked.clear();
    f->OpenWorkFile(TUATFileKind::Drawing, Tmp.filePath("Plan UAT.dwg"));
    EXPECT_EQ(asked, QStringList{"front"});
    CadMainWnd = 0;
  }
  qunsetenv("PLOVIT_BUS_DIR");
}

// Made for the CAD that started it: the CAD stops waiting (113) and comes
// forward before the editor's first activation; closing clears the CAD's
// command line (a line of Escapes) before it tells the dialog closed (112).
TEST_F(FormRozIRICells, TheCadThatStartedTheEditorComesForwardAndIsClearedAtClosing) {
  qputenv("PLOVIT_BUS_DIR", Tmp.filePath("bus").toUtf8());
  {
    auto cad = BusWindow::Register(QString::fromLatin1(kCadHostWindowClass), "AutoCAD 2024 - [Plan UAT.dwg]");
    ASSERT_NE(cad, nullptr);
    QStringList asked;
    cad->SetHandler([&](const CopyDataMessage& m) {
      asked << (m.code == 1 && m.text == QString(3, QChar(27)) ? QStringLiteral("esc") : QString::number(m.code));
      return qint64(m.code);
    });
    cad->SetActivateHandler([&] { asked << "front"; });
    CadWndParam = cad->Handle();
    auto f = Form(1);
    EXPECT_GE(asked.indexOf("113"), 0) << asked.join(' ').toStdString();
    EXPECT_GT(asked.indexOf("front"), asked.indexOf("113")) << asked.join(' ').toStdString();
    asked.clear();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(asked, (QStringList{"esc", "112"}));
    CadWndParam = 0;
  }
  qunsetenv("PLOVIT_BUS_DIR");
}

// A message on a whole column (row 0) selects that column, or its block of
// columns, over every sector of the table.
TEST_F(FormRozIRICells, AColumnWidePlaceSelectsItsColumnsOverEverySector) {
  auto f = Form(4);
  TXStringGrid* g = f->Grid();
  const int last = g->RowCount() - 1;
  f->GoToCell(kUATColSectNr, 0, 1);
  TGridRect s = g->Selection();
  EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(kUATColSectNr, g->FixedRows(), kUATColSectNr, last));
  f->GoToCell(3, 0, 2);
  s = g->Selection();
  EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(3, g->FixedRows(), 4, last));
}

}  // namespace
