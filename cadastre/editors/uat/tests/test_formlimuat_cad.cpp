// The limits window with the simulated CAD on a private bus: a polyline
// picked for the row that asked reaches the window's own endpoint
// ("POLY_SAVED") and lands in that row as one undo step, an answer from
// another window is dropped, and the entities of the selected rows deleted
// from the drawing ("DELETED" with the "DEL_ENTS" list) clear only the rows
// of the selection, the exchange file emptied after; a handle cell selected
// while the editor's zoom toggle is down zooms the CAD to its entity.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadsimTest.h"
#include "FisUtil.h"
#include "FormLimUAT.h"
#include "FormVecUAT.h"
#include <QTimer>
#include <QToolButton>
#include "MsgSink.h"
#include "Parcela.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

template <class Pred>
bool PumpUntil(Pred done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    PumpCadMessages(20);
    QApplication::processEvents();
  }
  return done();
}

TEST(FormLimUATCad, OutlinePickedAndEntitiesDeletedReachTheRowsAsked) {
  cadsimtest::CadsimProcess cad;
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"LIMITA\")(90 . 4)(70 . 1)(10 0.0 0.0)"
                      "(10 1000.0 0.0)(10 1000.0 1000.0)(10 0.0 1000.0)))"));
  const QString handle = cadsimtest::LastHandle(sim);
  const QString drawing = cad.dir.filePath("start.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  const QString exch = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle +
                         "\nreply +SelEntPoly POLY_SAVED after 200\nreply +DelEntImob DELETED after 1500\n")
                            .toUtf8(),
                        {"--drawing", drawing, "--exchange", exch}));
  CadWndParam = cad.handle;
  TFormLimUAT w;
  w.ExchFile = exch;
  ASSERT_NE(w.BusHandle(), 0u);
  TWorkRowStore& s = w.Store();
  s.InsertRow(s.RowCount());
  s.SetCell(2, 1, "A");
  s.SetCell(2, 2, "B");
  w.Grid()->SetRow(2);
  w.SelectPolyFromCad();
  ASSERT_TRUE(PumpUntil([&] { return s.Outline(2) != nullptr; })) << "no outline";
  EXPECT_EQ(s.Cell(1, 2).toUpper(), handle.toUpper());
  EXPECT_EQ(s.Outline(2)->CountPoint(), 4);
  EXPECT_EQ(s.Cell(3, 2), QStringLiteral("1000000"));
  EXPECT_EQ(s.Outline(1), nullptr);
  // A second answer nobody asked for, and one from another window: dropped.
  CopyDataMessage stray;
  stray.sender = cad.handle;
  stray.text = QStringLiteral("POLY_SAVED");
  s.SetCell(2, 1, "A");
  w.Grid()->SetRow(1);
  w.OnBusMessage(stray);
  EXPECT_EQ(s.Outline(1), nullptr);

  // Both rows selected; the CAD deletes the entity of row 2.
  s.SetCell(1, 1, "FF");
  w.Grid()->SetSelection({1, 1, 5, 2});
  w.DelSelEntFromDwg();
  {
    QStringList req;
    ASSERT_TRUE(LoadListFromFile(exch, &req));
    ASSERT_EQ(req.size(), 4) << req.join('|').toStdString();
    EXPECT_EQ(req[1], QString::number(w.BusHandle()));
    EXPECT_EQ(req[2], "FF");
    // What the CAD side leaves before it answers.
    const QStringList answer{"DEL_ENTS", handle};
    ASSERT_TRUE(SaveListWhenFree(&answer, exch, etUnicode));
  }
  ASSERT_TRUE(PumpUntil([&] { return s.Outline(2) == nullptr; })) << "not deleted";
  EXPECT_TRUE(s.Cell(1, 2).isEmpty());
  EXPECT_TRUE(s.Cell(3, 2).isEmpty());
  EXPECT_EQ(s.Cell(1, 1), QStringLiteral("FF")) << "a handle the CAD did not delete stays";
  EXPECT_EQ(QFileInfo(exch).size(), 0) << "the exchange file emptied";
  s.UndoStack()->Undo();
  EXPECT_NE(s.Outline(2), nullptr) << "the deletion is one undo step";
  QFile log(cad.Log());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains("+SelEntPoly")) << text.toStdString();
  EXPECT_TRUE(text.contains("+DelEntImob")) << text.toStdString();
  CadWndParam = 0;
}

// An exchange file that cannot be written is told to the user, naming it,
// and nothing is asked of the CAD.
TEST(FormLimUATCad, AnExchangeFileThatCannotBeWrittenIsTold) {
  struct TErrSink : TMsgSink {
    QStringList errors;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  } sink;
  SetMsgSink(&sink);
  cadsimtest::CadsimProcess cad;
  const QString exch = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(QByteArray("silent +DelEntImob\nsilent +SelEntPoly\n"), {"--exchange", exch}));
  CadWndParam = cad.handle;
  // A folder where the file should be: no write can succeed.
  ASSERT_TRUE(QDir().mkpath(exch));
  TFormLimUAT w;
  w.ExchFile = exch;
  TWorkRowStore& s = w.Store();
  s.InsertRow(s.RowCount());
  s.SetCell(1, 1, "FF");
  w.Grid()->SetSelection({1, 1, 5, 1});
  w.DelSelEntFromDwg();
  w.SelectPolyFromCad();
  SetMsgSink(nullptr);
  ASSERT_EQ(sink.errors.size(), 2) << sink.errors.join('|').toStdString();
  for (const QString& e : sink.errors) {
    EXPECT_TRUE(e.contains(exch)) << e.toStdString();
    EXPECT_TRUE(e.contains(QString::fromUtf8("nu a putut fi scris"))) << e.toStdString();
  }
  QFile log(cad.Log());
  const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  EXPECT_FALSE(text.contains("+DelEntImob") || text.contains("+SelEntPoly")) << text.toStdString();
  CadWndParam = 0;
}

// A handle cell selected while the editor's zoom toggle is down zooms the
// CAD to that entity; with the toggle up nothing is sent.
TEST(FormLimUATCad, SelectedHandleZoomsTheCadToTheLimit) {
  cadsimtest::CadsimProcess cad;
  const QString exch = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", exch}));
  CadWndParam = cad.handle;
  TFormLimUAT w;
  w.ExchFile = exch;
  QToolButton toggle;
  toggle.setCheckable(true);
  w.FToolButtonUseZoomSel = &toggle;
  TWorkRowStore& s = w.Store();
  s.InsertRow(s.RowCount());
  s.InsertRow(s.RowCount());
  s.SetCell(1, 1, "1A");
  s.SetCell(1, 2, "3C");
  s.SetCell(1, 3, "0");
  const auto logHas = [&](const char* what) {
    QFile log(cad.Log());
    return log.open(QIODevice::ReadOnly) && log.readAll().contains(what);
  };
  w.Grid()->SetCol(1);
  w.Grid()->SetRow(2);  // toggle up
  toggle.setChecked(true);
  w.Grid()->SetRow(3);  // a joined outline: no entity
  w.Grid()->SetRow(1);
  ASSERT_TRUE(PumpUntil([&] { return logHas("0000001A"); }));
  EXPECT_FALSE(logHas("0000003C"));
  CadWndParam = 0;
}

// The neighbours dialog, modal, takes the point the CAD answers with
// "POINT_SAVED" on the dialog's own endpoint into the cell that asked.
TEST(FormLimUATCad, NeighboursDialogTakesAPointWhileModal) {
  cadsimtest::CadsimProcess cad;
  const QString exch = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start("reply +SelPoint POINT_SAVED after 1500\n", {"--exchange", exch}));
  CadWndParam = cad.handle;
  TParcela lim;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1000.0, 0.0}, {1000.0, 1000.0}, {0.0, 1000.0}}) lim.AddPoint(x, y);
  TVecLimUAT v;
  v.SetCountVecNumeUAT(1);
  v.SetVecNumeUAT(0, "Dej");
  v.SetCountVecLatUAT(1);
  v.SetVecLatUAT(0, {0, 1, 0});
  TFormVecUAT d(nullptr, "Cluj", &lim, WriteVecLimCellUAT(v));
  d.ExchFile = exch;
  bool asked = false, taken = false;
  QTimer::singleShot(100, &d, [&] {
    d.GridLat()->SetCol(2);
    d.GridLat()->SetRow(1);
    d.LoadPntFromCad();
    asked = true;
    // What the CAD side leaves before it answers: the third vertex.
    const QStringList answer{"POINT", "P 1000.004 999.996 0"};
    SaveListWhenFree(&answer, exch, etUnicode);
  });
  auto* look = new QTimer(&d);
  QObject::connect(look, &QTimer::timeout, &d, [&] {
    PumpCadMessages(0);
    if (asked && d.GridLat()->Cells(2, 1) == lim.GetPoint(2).GetStrNoPt()) {
      taken = true;
      d.ButtonOKClick();
    }
  });
  look->start(50);
  QTimer::singleShot(15000, &d, [&] { d.reject(); });
  const int r = d.exec();
  EXPECT_TRUE(taken);
  EXPECT_EQ(r, QDialog::Accepted);
  const TVecLimUAT back = ReadVecLimCellUAT(d.GetStrVecUAT());
  EXPECT_EQ(back.GetVecLatUAT(0), (TVecLatUAT{0, 2, 0}));
  EXPECT_EQ(back.FParcPointChkSum, lim.GetParcPointChkSum());
  CadWndParam = 0;
}

}  // namespace
}  // namespace plovit::cadastre::gui
