// The sector window's own events offscreen: docking over the form (only its
// two windows, only over a zone, into the zone's panel, the panels' events),
// the menu picture, the moves to a monitor of another resolution, the header
// objects, the street replacement under the description lock, the area
// decimals, and the warnings of one row's check under its accepted messages.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "CellEditor.h"
#include "FormCheckTabSC.h"
#include "FormReplaceStr.h"
#include "FormViewPdf.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinRows.h"
#include "SCWinDocks.h"
#include "ModelSettings.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

bool WriteFormSettingsSC(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class FormRidAVFormTest : public sctest::SCFixture {
 protected:
  // The street replacement window over a row with a street.
  static QWidget* StreetWindow(TFormRidAV& form) {
    TImobil im;
    im.FAddress.SetAddressSiruta(201);
    im.FAddress.StreetType = 13;
    im.FAddress.SetStreetName(QStringLiteral("Unirii"));
    auto* land = new TParcela;
    land->SetIsTeren(true);
    im.Parcele.Add(land);
    form.Grid()->SetCells(2, 1, QStringLiteral("101"));
    form.Grid()->SetCells(10, 1, im.SaveToCsvString(u','));
    return form.BulkWindowSC(3);
  }
  static QPoint GlobalAt(QWidget* w, double fx, double fy) {
    return w->mapToGlobal(QPoint(int(w->width() * fx), int(w->height() * fy)));
  }
};

// The second window docked on the side of the first takes half of the
// first's panel; the first, on a side of its own, a third of the client area.
TEST_F(FormRidAVFormTest, ASecondWindowDockedOnTheSameSideTakesHalfOfTheFirstsPanel) {
  ASSERT_TRUE(WriteFormSettingsSC(files.iniFile,
                                  "[FormRidAV setting]\r\nDPI=96\r\nLeft=10\r\nTop=10\r\nRight=1010\r\nBottom=710\r\n"
                                  "VisibleFormChk=1\r\nWinIsDockedChk=1\r\nDockingIndexChk=2\r\n"
                                  "VisibleFormPdf=1\r\nWinIsDockedPdf=0\r\n"));
  auto form = Form();
  TFormCheckTabSC* chk = form->FormCheck();
  TFormViewPdf* pdf = form->FormViewPdf();
  ASSERT_TRUE(chk && pdf);
  auto* gen = form->findChild<QWidget*>(QStringLiteral("SplitterGen"));
  auto* rightChk = form->findChild<QWidget*>(QStringLiteral("PanelRightChk"));
  auto* rightPdf = form->findChild<QWidget*>(QStringLiteral("PanelRightPdf"));
  ASSERT_TRUE(gen && rightChk && rightPdf);
  form->Docks().FloatDockChk();
  QApplication::processEvents();
  ASSERT_TRUE(form->Docks().CMDockClient(chk, GlobalAt(gen, 0.97, 0.5)));
  QApplication::processEvents();
  const int chkW = rightChk->width();
  EXPECT_NEAR(chkW, form->centralWidget()->width() / 3, 12);
  const QPoint besideChk = rightChk->mapToGlobal(QPoint(rightChk->width() - 4, rightChk->height() / 2));
  QRect zone;
  ASSERT_EQ(form->Docks().GetDockZone(zone, besideChk, false), 4);
  ASSERT_TRUE(form->Docks().CMDockClient(pdf, besideChk));
  QApplication::processEvents();
  EXPECT_TRUE(pdf->IsDocked());
  EXPECT_TRUE(rightPdf->isVisible());
  // Half, unless the viewer needs more.
  EXPECT_NEAR(rightPdf->width(), std::max(chkW / 2, rightPdf->minimumSizeHint().width()), 2) << chkW;
  EXPECT_LT(rightPdf->width(), chkW * 3 / 4);
  EXPECT_EQ(rightChk->width(), chkW);
  form->close();
}

// Only the message window and the viewer dock, only with the pointer over a
// zone; the drop docks into the zone's panel of that window, and the panel's
// undock hides it again and forgets the docking.
TEST_F(FormRidAVFormTest, DockingOverTheFormTakesItsTwoWindowsIntoTheZonesPanel) {
  ASSERT_TRUE(WriteFormSettingsSC(files.iniFile,
                                  "[FormRidAV setting]\r\nDPI=96\r\nLeft=10\r\nTop=10\r\nRight=1010\r\nBottom=710\r\n"
                                  "VisibleFormChk=1\r\nWinIsDockedChk=1\r\nDockingIndexChk=2\r\n"
                                  "VisibleFormPdf=1\r\nWinIsDockedPdf=0\r\n"));
  auto form = Form();
  TFormCheckTabSC* chk = form->FormCheck();
  TFormViewPdf* pdf = form->FormViewPdf();
  ASSERT_TRUE(chk && pdf);
  form->Docks().FloatDockChk();
  QApplication::processEvents();
  ASSERT_TRUE(chk->isWindow());
  auto* gen = form->findChild<QWidget*>(QStringLiteral("SplitterGen"));
  auto* gridPart = form->findChild<QWidget*>(QStringLiteral("PanelGridParc"));
  ASSERT_TRUE(gen && gridPart);
  const QPoint leftZone = GlobalAt(gen, 0.05, 0.5), rightZone = GlobalAt(gen, 0.97, 0.5);
  const QPoint bottomZone = GlobalAt(gridPart, 0.5, 0.95), middle = GlobalAt(gen, 0.5, 0.4);
  const QPoint away = form->mapToGlobal(QPoint(-500, -500));

  // Another window, no window, the middle of the table, outside the form: refused.
  QRect r(1, 1, 5, 5);
  EXPECT_FALSE(form->Docks().FormGetSiteInfo(form.get(), leftZone));
  EXPECT_FALSE(form->Docks().FormGetSiteInfo(nullptr, leftZone));
  EXPECT_FALSE(form->Docks().FormDockOver(form->Grid(), leftZone, r));
  EXPECT_TRUE(r.isEmpty());
  EXPECT_FALSE(form->Docks().FormGetSiteInfo(chk, middle));
  r = QRect(1, 1, 5, 5);
  EXPECT_FALSE(form->Docks().FormDockOver(chk, away, r));
  EXPECT_TRUE(r.isEmpty());
  EXPECT_FALSE(form->Docks().CMDockClient(chk, away));
  EXPECT_FALSE(form->Docks().CMDockClient(form->Grid(), leftZone));

  // Over the left zone: the rectangle is the zone's, a third of the client wide.
  EXPECT_TRUE(form->Docks().FormGetSiteInfo(chk, leftZone));
  ASSERT_TRUE(form->Docks().FormDockOver(chk, leftZone, r));
  QRect zone;
  EXPECT_EQ(form->Docks().GetDockZone(zone, leftZone, true), 3);
  EXPECT_EQ(r, zone);
  EXPECT_EQ(r.left(), gen->mapToGlobal(QPoint(0, 0)).x());
  EXPECT_NEAR(r.width(), form->centralWidget()->width() / 3, 1);
  EXPECT_EQ(form->Docks().GetDockZone(zone, rightZone, true), 4);
  EXPECT_EQ(form->Docks().GetDockZone(zone, bottomZone, true), 2);

  // Dropped over the right zone: into the right panel of the message window.
  auto* rightChk = form->findChild<QWidget*>(QStringLiteral("PanelRightChk"));
  ASSERT_TRUE(form->Docks().CMDockClient(chk, rightZone));
  QApplication::processEvents();
  EXPECT_TRUE(rightChk->isVisible());
  EXPECT_TRUE(rightChk->isAncestorOf(chk));
  EXPECT_TRUE(form->Docks().WinIsDockedChk());
  EXPECT_EQ(form->CurrentLayout().dockingIndexChk, 1);
  EXPECT_TRUE(form->Docks().SplitterOf(rightChk)->isVisible());

  // The viewer over the bottom zone goes into its own bottom panel.
  auto* bottomPdf = form->findChild<QWidget*>(QStringLiteral("PanelBottomPdf"));
  ASSERT_TRUE(form->Docks().FormGetSiteInfo(pdf, bottomZone));
  ASSERT_TRUE(form->Docks().CMDockClient(pdf, bottomZone));
  QApplication::processEvents();
  EXPECT_TRUE(bottomPdf->isVisible());
  EXPECT_TRUE(pdf->IsDocked());
  EXPECT_TRUE(form->Docks().WinIsDockedPdf());
  EXPECT_EQ(form->CurrentLayout().dockingIndexPdf, 2);

  // Floated again: the panels' undock hides them at 9 pixels, the splitters with them.
  form->Docks().FloatDockPdf();
  form->Docks().FloatDockChk();
  QApplication::processEvents();
  EXPECT_FALSE(pdf->IsDocked());
  EXPECT_FALSE(form->Docks().WinIsDockedPdf());
  EXPECT_EQ(form->LastSelNrTP(), QStringLiteral(" "));
  EXPECT_FALSE(bottomPdf->isVisible());
  EXPECT_EQ(bottomPdf->height(), 9);
  EXPECT_FALSE(form->Docks().SplitterOf(bottomPdf)->isVisible());
  EXPECT_FALSE(rightChk->isVisible());
  EXPECT_FALSE(form->Docks().WinIsDockedChk());
  // The six splitters stand under their names beside their panels.
  for (const char* name : {"PanelLeftChk", "PanelRightChk", "PanelBottomChk", "PanelLeftPdf", "PanelRightPdf",
                           "PanelBottomPdf"}) {
    auto* panel = form->findChild<QWidget*>(QLatin1String(name));
    QWidget* splitter = form->Docks().SplitterOf(panel);
    ASSERT_NE(splitter, nullptr) << name;
    EXPECT_EQ(splitter->objectName(), QString::fromLatin1(name).replace(QLatin1String("Panel"), QLatin1String("Splitter")));
    EXPECT_EQ(splitter->parentWidget(), panel->parentWidget()) << name;
  }
  form->close();
}

// The menu picture opens the panel (the date in dd.MM.yyyy) and closes it;
// with an edit window of the table open it only beeps.
TEST_F(FormRidAVFormTest, TheMenuPictureOpensAndClosesThePanelButNotOverAnEditWindow) {
  auto form = Form();
  auto* picture = form->findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* date = form->findChild<QDateEdit*>(QStringLiteral("DateTimePickerDataLucr"));
  ASSERT_TRUE(picture && date);
  date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  picture->click();
  EXPECT_TRUE(form->Options().OptPanelOpen());
  EXPECT_EQ(date->displayFormat(), QStringLiteral("dd.MM.yyyy"));
  EXPECT_TRUE(picture->isChecked());
  picture->click();
  EXPECT_FALSE(form->Options().OptPanelOpen());
  EXPECT_FALSE(picture->isChecked());

  QWidget* w = StreetWindow(*form);
  ASSERT_NE(w, nullptr);
  w->show();
  QApplication::processEvents();
  picture->click();
  EXPECT_FALSE(form->Options().OptPanelOpen());
  EXPECT_FALSE(picture->isChecked());
  w->close();
  QApplication::processEvents();
  form->ImageMenuClick();
  EXPECT_TRUE(form->Options().OptPanelOpen());
  form->close();
}

// To a lower resolution the table shrinks before the move; to a higher one
// only after it; the after-move handler always rescales.
TEST_F(FormRidAVFormTest, MonitorResolutionChangesRescaleTheTable) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  const int w96 = g->ColWidths(10);
  ASSERT_GT(w96, 0);
  form->FormBeforeMonitorDpiChanged(96, 144);  // higher: nothing before the move
  EXPECT_EQ(g->ColWidths(10), w96);
  form->FormAfterMonitorDpiChanged(96, 144);
  EXPECT_NEAR(g->ColWidths(10), w96 * 3 / 2, 1);
  form->FormBeforeMonitorDpiChanged(144, 96);  // lower: already before the move
  EXPECT_NEAR(g->ColWidths(10), w96, 1);
  form->FormAfterMonitorDpiChanged(144, 96);
  EXPECT_NEAR(g->ColWidths(10), w96, 1);
  form->close();
}

// The header's sort marks cleared but for one column; the street
// replacement off (its window closed) while the descriptions are locked;
// the area cells take the options' decimals.
TEST_F(FormRidAVFormTest, HeaderObjectsReplaceButtonAndAreaDecimals) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  for (int c = 1; c < 18; ++c) g->SetObjects(c, 0, TCellObject::Int(1));
  form->ClearHeaderObjects(5);
  for (int c = 1; c < 18; ++c) EXPECT_EQ(form->SortMarkSC(c), c == 5) << c;
  form->ClearHeaderObjects(-1);
  EXPECT_FALSE(form->SortMarkSC(5));

  QAction* replaceStr = form->findChild<QAction*>(QStringLiteral("ToolButtonReplaceStr"));
  ASSERT_NE(replaceStr, nullptr);
  QPointer<QWidget> w = StreetWindow(*form);
  ASSERT_TRUE(w);
  w->show();
  form->Rows().LockColDescClick(true);
  QApplication::processEvents();
  EXPECT_FALSE(replaceStr->isEnabled());
  EXPECT_TRUE(!w || !w->isVisible());
  form->Rows().LockColDescClick(false);
  EXPECT_TRUE(replaceStr->isEnabled());

  // The area cells take the area decimals, the total-area box two more.
  TWorkRowStore& rows = form->Editor().Rows();
  while (rows.RowCount() < 3) rows.InsertRow(rows.RowCount());
  rows.SetCell(wcSupMas, 1, QStringLiteral("100.5"));
  rows.SetCell(wcSupMas, 2, QStringLiteral("200.25"));
  auto* total = form->findChild<QLineEdit*>(QStringLiteral("EditRealStot"));
  ASSERT_NE(total, nullptr);
  const int keep = NrZecSup;
  for (auto [dec, shown] : {std::pair{1, "300.750"}, std::pair{4, "300.750000"}, std::pair{0, "300.75"}}) {
    NrZecSup = dec;
    form->ApplySupDecimals();
    for (int col : {3, 4}) {
      auto* e = dynamic_cast<TEditCellEditor*>(g->Columns(col)->Editor());
      ASSERT_NE(e, nullptr) << col;
      EXPECT_EQ(int(e->CellFormat().NrZecReal), dec) << col;
    }
    EXPECT_EQ(total->text(), QString::fromLatin1(shown)) << dec;
    EXPECT_EQ(total->toolTip(), StrSupToStrUnit(total->text())) << dec;
  }
  // The sum after an edit keeps the format: no digits of the sum's rounding.
  NrZecSup = 2;
  form->ApplySupDecimals();
  rows.SetCell(wcSupMas, 2, QStringLiteral("0.1"));
  rows.SetCell(wcSupMas, 1, QStringLiteral("0.2"));
  form->ApplySupDecimals();
  EXPECT_EQ(total->text(), QStringLiteral("0.3000"));
  NrZecSup = keep;
  form->ApplySupDecimals();
  rows.SetCell(wcSupMas, 1, QString());
  rows.SetCell(wcSupMas, 2, QString());
  form->Editor().SetClean();
  form->close();
}

// A row's accepted message is not shown by the row-check handlers; another
// one is, and the current cell moves to the description of that row (or to
// the cell a deed warning names, accepted or not).
TEST_F(FormRidAVFormTest, RowCheckWarningsKeepToTheRowsAcceptedMessages) {
  auto form = Form();
  TWorkRowStore& rows = form->Editor().Rows();
  while (rows.RowCount() < 4) rows.InsertRow(rows.RowCount());
  for (int r = 1; r <= 3; ++r) rows.SetCell(2, r, QString::number(100 + r));
  rows.SetCell(17, 2, QStringLiteral("517,534"));
  form->Grid()->SetCol(1);
  form->Grid()->SetRow(1);
  sink.errors.clear();
  form->ShowAtentMsgDateImob(2, 517, QStringLiteral("102"), QStringLiteral("1"), QStringLiteral("Intravilan"));
  form->ShowAtentMsgCooImob(2, 534, QStringLiteral("a"), QStringLiteral("b"));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(form->Grid()->Row(), 1);
  form->ShowAtentMsgDateImob(3, 517, QStringLiteral("103"), QStringLiteral("1"), QStringLiteral("Intravilan"));
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(form->Grid()->Col(), 10);
  EXPECT_EQ(form->Grid()->Row(), 3);
  form->ShowAtentMsgCooImob(2, 600, QStringLiteral("a"), QStringLiteral("b"));
  EXPECT_EQ(sink.errors.size(), 2);
  EXPECT_EQ(form->Grid()->Row(), 2);
  form->ShowAtentMsgDateList(12, 2, 517, QStringLiteral("act"));
  EXPECT_EQ(sink.errors.size(), 3);
  EXPECT_EQ(form->Grid()->Col(), 12);
  form->ShowAtentMsgDateImob(2, 0, {}, {}, {});  // no number: nothing
  EXPECT_EQ(sink.errors.size(), 3);
  form->close();
}

// The floating message window taken by its top and dropped over the bottom
// zone docks into its bottom panel; dropped over the middle of the table it
// stays floating.
TEST_F(FormRidAVFormTest, TheDraggedMessageWindowDocksWhereItIsDropped) {
  ASSERT_TRUE(WriteFormSettingsSC(files.iniFile,
                                  "[FormRidAV setting]\r\nDPI=96\r\nLeft=10\r\nTop=10\r\nRight=1010\r\nBottom=710\r\n"
                                  "VisibleFormChk=1\r\nWinIsDockedChk=1\r\nDockingIndexChk=0\r\n"));
  auto form = Form();
  TFormCheckTabSC* chk = form->FormCheck();
  ASSERT_NE(chk, nullptr);
  form->Docks().FloatDockChk();
  QApplication::processEvents();
  ASSERT_TRUE(chk->isWindow());
  const auto send = [&](QEvent::Type t, const QPoint& global, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(chk->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(chk, &e);
  };
  const auto drag = [&](const QPoint& to) {
    const QPoint grip = chk->mapToGlobal(QPoint(20, 5));
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(30, 30), Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    QApplication::processEvents();
  };
  auto* gen = form->findChild<QWidget*>(QStringLiteral("SplitterGen"));
  auto* gridPart = form->findChild<QWidget*>(QStringLiteral("PanelGridParc"));
  drag(GlobalAt(gen, 0.5, 0.4));
  EXPECT_TRUE(chk->isWindow());
  EXPECT_FALSE(form->Docks().WinIsDockedChk());
  drag(GlobalAt(gridPart, 0.5, 0.95));
  auto* bottom = form->findChild<QWidget*>(QStringLiteral("PanelBottomChk"));
  EXPECT_FALSE(chk->isWindow());
  EXPECT_TRUE(bottom->isVisible());
  EXPECT_TRUE(bottom->isAncestorOf(chk));
  EXPECT_TRUE(form->Docks().WinIsDockedChk());
  EXPECT_EQ(form->CurrentLayout().dockingIndexChk, 2);
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
