// The identifier cell's polyline pick with the simulated CAD on a private
// bus: the request in the exchange file (read by python3), the answer
// filling the row that asked as one undo step, message 145 without a CAD.
#include "CadsimTest.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FrmRidAV.h"
#include "SCWinDraw.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVPickTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    CadWndParam = 0;
    CadMainWnd = 0;
    SetCadLinkMainWindow(0);
    sctest::SCFixture::TearDown();
  }
  template <class Pred>
  static bool PumpUntil(Pred done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
      PumpCadMessages(20);
      QApplication::processEvents();
    }
    return done();
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(FormRidAVPickTest, PickedPolylineFillsTheRowThatAskedAsOneUndoStep) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath(QStringLiteral("Plovit.$$$"));
  const QString drawing = cad.dir.filePath(QStringLiteral("start.dxf"));
  QString handle;
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"LIMITA\")(90 . 4)(70 . 1)(10 585080.0 392000.0)"
                        "(10 585100.0 392000.0)(10 585100.0 392020.0)(10 585080.0 392020.0)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  }
  // First a CAD that does not answer the pick: the request stays in the
  // exchange file as the editor wrote it.
  ASSERT_TRUE(cad.Start(QByteArray(), {"--drawing", drawing, "--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  TXStringGrid* g = form.Grid();
  g->SetRowCount(3);
  g->SetCells(wcIdTeren, 1, "41");
  g->SetCells(wcIdTeren, 2, "42");
  form.Editor().SetClean();
  ASSERT_TRUE(form.Draw().IdEntElipsisClickSC(2));
  ASSERT_TRUE(PumpUntil([&] { return Read(cad.Log()).contains("+SelEntPoly"); }))
      << Read(cad.Log()).toStdString();
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys\n"
                           "b=open(sys.argv[1],'rb').read()\n"
                           "assert b[:2]==b'\\xff\\xfe',b[:4]\n"
                           "print('|'.join(b[2:].decode('utf-16-le').splitlines()))\n"),
            files.exchFile});
  ASSERT_TRUE(py.waitForFinished(60000));
  ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  const QString own = QString::number(form.BusHandle());
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), own + "|" + own + "|F|F");
  EXPECT_FALSE(form.Editor().Modified());

  // The CAD that answers: the outline goes into row 2, which asked, while
  // row 1 is the current one.
  ASSERT_TRUE(cad.Stop());
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 100\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TWorkRowStore& rows = form.Editor().Rows();
  const int steps = rows.UndoStack()->Count();
  ASSERT_TRUE(form.Draw().IdEntElipsisClickSC(2));
  g->SetRow(1);
  ASSERT_TRUE(PumpUntil([&] { return rows.Outline(2) && rows.Outline(2)->CountPoint() > 0; }))
      << Read(cad.Log()).toStdString();
  EXPECT_EQ(rows.Cell(wcHandle, 2), handle);
  EXPECT_EQ(rows.Outline(2)->CountPoint(), 4);
  EXPECT_NEAR(rows.Cell(wcSupMas, 2).toDouble(), 400.0, 1e-6);
  EXPECT_TRUE(rows.Cell(wcHandle, 1).isEmpty());
  EXPECT_FALSE(rows.Outline(1) && rows.Outline(1)->CountPoint() > 0);
  EXPECT_TRUE(form.Editor().Modified());
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  form.UndoClick();
  EXPECT_TRUE(rows.Cell(wcHandle, 2).isEmpty());
  EXPECT_FALSE(rows.Outline(2) && rows.Outline(2)->CountPoint() > 0);

  // No CAD on the bus: 145, nothing written.
  ASSERT_TRUE(cad.Stop());
  CadWndParam = 0;
  CadMainWnd = 0;
  QFile::remove(files.exchFile);
  sink.errors.clear();
  EXPECT_FALSE(form.Draw().IdEntElipsisClickSC(1));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(GetMsgVUD(145))) << sink.errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(files.exchFile));
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// Selecting an identifier cell zooms the CAD to its entity only while the
// drawing menu's zoom item is on, never for a cell that is not a handle,
// and once not after the wheel moved the row.
TEST_F(FormRidAVPickTest, SelectedIdentifierZoomsTheCadToItsEntity) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath(QStringLiteral("Plovit.$$$"));
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  TXStringGrid* g = form.Grid();
  g->SetRowCount(5);
  const char* handles[] = {"1A", "2B", "xyz", "3C"};
  for (int r = 1; r <= 4; ++r) {
    g->SetCells(wcIdTeren, r, QString::number(r));
    g->SetCells(wcHandle, r, handles[r - 1]);
  }
  auto* item = form.findChild<QAction*>(QStringLiteral("ActionUseZoomSel"));
  ASSERT_NE(item, nullptr);
  const auto logHas = [&](const QByteArray& what) { return Read(cad.Log()).contains(what); };

  item->setChecked(false);
  g->SetCol(wcHandle);
  g->SetRow(2);
  EXPECT_FALSE(form.Draw().ZoomSelSC());
  EXPECT_TRUE(form.Draw().LastSelEntIdSC().isEmpty());

  item->setChecked(true);
  EXPECT_TRUE(form.Draw().ZoomSelSC());
  g->SetRow(1);
  EXPECT_EQ(form.Draw().LastSelEntIdSC(), QStringLiteral("1A"));
  ASSERT_TRUE(PumpUntil([&] { return logHas("0000001A"); })) << Read(cad.Log()).toStdString();
  // Not a handle: no zoom.
  EXPECT_FALSE(form.Draw().ZoomToRowEntitySC(wcHandle, 3));
  EXPECT_FALSE(form.Draw().ZoomToRowEntitySC(wcIdTeren, 2));
  // The wheel's row is skipped once; the next selection zooms.
  g->StopSelectAux = true;
  g->SetRow(4);
  EXPECT_EQ(form.Draw().LastSelEntIdSC(), QStringLiteral("1A"));
  EXPECT_FALSE(g->StopSelectAux);
  g->SetRow(2);
  EXPECT_EQ(form.Draw().LastSelEntIdSC(), QStringLiteral("2B"));
  ASSERT_TRUE(PumpUntil([&] { return logHas("0000002B"); })) << Read(cad.Log()).toStdString();
  EXPECT_FALSE(logHas("0000003C"));
  item->setChecked(false);
}

}  // namespace
}  // namespace plovit::cadastre::gui
