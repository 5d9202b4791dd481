// The sector table's own drawing read back from the pixels of its viewport
// (group lines, the accepted-warnings icon, the grey handle of a row without
// an outline, the header's sort buttons and the row menu button), the sort
// started only by a release over a sort button, the scanned title of a
// row opened when column 9 is selected while the title button is down, and
// the fonts of the program's font settings on the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>

#include "CellEditor.h"
#include "FileDocCad.h"
#include "FormPlace.h"
#include "FrmIntUI.h"
#include "FrmRidAV.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "SCWinRowMenu.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkPathsVUD.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVLookTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    ShowMsgSort = true;
    BaseDirAttach1.clear();
    BaseDirAttach2.clear();
    SCFixture::TearDown();
  }
  std::unique_ptr<TFormRidAV> Form() {
    TSCStart s;
    s.code = QStringLiteral("GSC");
    return ShowForm(s, QSize(1500, 700));
  }
  static void Mouse(QWidget* w, QEvent::Type t, const QPoint& at) {
    QMouseEvent e(t, QPointF(at), w->mapToGlobal(QPointF(at)), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseButtonRelease || t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static int CountPixels(const QImage& img, const QRect& r, const std::function<bool(QColor)>& is) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
      for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
        if (is(img.pixelColor(x, y))) ++n;
    return n;
  }
};

TEST_F(FormRidAVLookTest, GroupLinesIconsGreyHandlesAndButtonsAreDrawn) {
  auto f = Form();
  f->resize(1366, 740);  // wide enough for the whole table
  TXStringGrid* g = f->Grid();
  g->SetRowCount(4);
  g->SetColWidths(wcImobil, 60);  // the whole table in view
  for (int c = 11; c < kSectorColCount; ++c) g->SetColWidths(c, 50);
  auto outline = std::make_unique<TParcela>();
  outline->AddPoint(500000, 400000);
  outline->AddPoint(500020, 400000);
  outline->AddPoint(500020, 400020);
  f->Editor().Rows().SetOutline(1, std::move(outline));
  g->SetCells(wcHandle, 1, QStringLiteral("1A"));
  g->SetCells(wcHandle, 2, QStringLiteral("2B"));
  g->SetCells(kSCColMsgAccept, 1, QStringLiteral("513,588"));
  for (int r = 1; r < 4; ++r) g->SetCells(wcIdTeren, r, QString::number(100 + r));
  g->SetCol(wcIdTeren);
  g->SetRow(3);
  QApplication::processEvents();
  const QImage img = g->viewport()->grab().toImage();
  ASSERT_FALSE(img.isNull());

  // The group lines in the table's line colour, inside the cells.
  const int one = ui::ScaleToFormDpi(f.get(), 1);
  for (int c : {int(wcIdTeren), 10, 14, kSCColMsgAccept}) {
    const QRect cell = g->CellRect(c, 1);
    ASSERT_FALSE(cell.isEmpty()) << c;
    const int x = c == wcIdTeren ? cell.left() + one - 1 : cell.right() + 1 - one;
    EXPECT_EQ(img.pixelColor(x, cell.center().y()).rgb(), g->GridLineColor.rgb()) << c;
  }
  // A column without a group line has none in its middle.
  EXPECT_NE(img.pixelColor(g->CellRect(6, 1).right() - one, g->CellRect(6, 1).center().y()).rgb(), g->GridLineColor.rgb());

  // The accepted-warnings icon in the row that has some, none in the others.
  const auto yellow = [](QColor c) { return c.red() > 230 && c.green() > 170 && c.green() < 220 && c.blue() < 90; };
  EXPECT_GT(CountPixels(img, g->CellRect(kSCColMsgAccept, 1), yellow), 10);
  EXPECT_EQ(CountPixels(img, g->CellRect(kSCColMsgAccept, 2), yellow), 0);

  // The handle without an outline in grey; the one with an outline not.
  const auto silver = [](QColor c) { return c == QColor(192, 192, 192); };
  EXPECT_GT(CountPixels(img, g->CellRect(wcHandle, 2), silver), 3);
  EXPECT_EQ(CountPixels(img, g->CellRect(wcHandle, 1), silver), 0);

  // The sort buttons: on the header cell's bottom at its right end (a
  // group column's button further in), within the cell.
  for (int c : {int(wcTarla), 10}) {
    const QRect cell = g->CellRect(c, 0), b = f->SortButtonRectSC(c);
    ASSERT_FALSE(b.isEmpty()) << c;
    EXPECT_TRUE(cell.contains(b)) << c;
    EXPECT_EQ(b.bottom(), cell.bottom()) << c;
    EXPECT_EQ(cell.right() + 1 - b.right() - 1, c == 10 ? 4 + ui::ScaleToFormDpi(f.get(), 2) - 1 : 4) << c;
  }
  EXPECT_TRUE(f->SortButtonRectSC(0).isEmpty());
  // The row menu button right of the last column, in the current row.
  const QRect menu = f->RowMenuButtonRectSC(), last = g->CellRect(kSCColMsgAccept, 3);
  ASSERT_FALSE(menu.isEmpty());
  EXPECT_GT(menu.left(), last.right());
  EXPECT_GE(menu.top(), last.top());
  EXPECT_LE(menu.bottom(), last.bottom() + 1);
  EXPECT_NE(f->RowMenu().RowMenuSC(), nullptr);
}

TEST_F(FormRidAVLookTest, OnlyAReleaseOverTheSortButtonSorts) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  ShowMsgSort = false;
  g->SetRowCount(4);
  const QStringList tarla = {"7", "12", "3"};
  for (int i = 0; i < 3; ++i) {
    g->SetCells(wcIdTeren, i + 1, QString::number(i + 1));
    g->SetCells(wcTarla, i + 1, tarla[i]);
  }
  const auto ids = [&] {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r) out << g->Cells(wcIdTeren, r);
    return out;
  };
  QWidget* vp = g->viewport();
  const QRect b = f->SortButtonRectSC(wcTarla), cell = g->CellRect(wcTarla, 0);
  ASSERT_FALSE(b.isEmpty());
  // The mouse over the button makes it hot; leaving the table clears it.
  Mouse(vp, QEvent::MouseMove, b.center());
  EXPECT_EQ(f->MouseInColumnSC(), wcTarla);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(vp, &leave);
  EXPECT_EQ(f->MouseInColumnSC(), -1);
  // A click on the header beside the button: no sort.
  const QPoint beside(cell.left() + 3, cell.top() + 3);
  Mouse(vp, QEvent::MouseButtonPress, beside);
  Mouse(vp, QEvent::MouseButtonRelease, beside);
  QApplication::processEvents();
  EXPECT_EQ(ids(), (QStringList{"1", "2", "3"}));
  // Pressed on the button, released away from it: no sort.
  Mouse(vp, QEvent::MouseButtonPress, b.center());
  Mouse(vp, QEvent::MouseButtonRelease, beside);
  QApplication::processEvents();
  EXPECT_EQ(ids(), (QStringList{"1", "2", "3"}));
  // A click on the button: ascending, then descending.
  Mouse(vp, QEvent::MouseButtonPress, b.center());
  Mouse(vp, QEvent::MouseButtonRelease, b.center());
  QApplication::processEvents();
  EXPECT_EQ(ids(), (QStringList{"3", "1", "2"}));
  EXPECT_TRUE(f->SortMarkSC(wcTarla));
  Mouse(vp, QEvent::MouseButtonPress, b.center());
  Mouse(vp, QEvent::MouseButtonRelease, b.center());
  QApplication::processEvents();
  EXPECT_EQ(ids(), (QStringList{"2", "1", "3"}));
}

TEST_F(FormRidAVLookTest, TitleOpensOnColumnNineOncePerNumber) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  QDir(tmp.path()).mkpath("acte");
  test::Touch(Path("acte/12.pdf"));
  f->Editor().Document().WorkFile().OptSectCad().UseAcroPdf = false;  // the desktop's viewer
  QStringList opened;
  f->ShellOpenSC = [&](const QString& file) {
    opened << QFileInfo(file).fileName();
    return true;
  };
  g->SetRowCount(5);
  g->SetCells(wcNrTitlu, 1, QStringLiteral("12"));
  g->SetCells(wcNrTitlu, 2, QStringLiteral("12"));
  g->SetCells(wcNrTitlu, 3, QStringLiteral("44"));
  for (int r = 1; r < 5; ++r) g->SetCells(wcIdTeren, r, QString::number(r));
  BaseDirAttach1 = Path("acte/");
  BaseDirAttach2 = tmp.path() + "/";
  QToolButton* button = f->ViewTPButton();
  ASSERT_NE(button, nullptr);
  button->setChecked(false);
  g->SetCol(wcNrTitlu);
  g->SetRow(1);
  EXPECT_TRUE(opened.isEmpty());  // the button is up
  button->setChecked(true);       // down: the current cell's title opens
  EXPECT_EQ(opened, QStringList{"12.pdf"});
  // Another row with the same number: not opened again.
  g->SetRow(2);
  EXPECT_EQ(opened.size(), 1);
  // Another column: nothing.
  g->SetCol(wcIdTeren);
  g->SetRow(1);
  EXPECT_EQ(opened.size(), 1);
  // A number without a scan: nothing opened, nothing kept as shown.
  g->SetCol(wcNrTitlu);
  g->SetRow(3);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(f->LastSelNrTP(), QStringLiteral("44"));
  // An empty title forgets the last one; the same title then opens again.
  g->SetRow(4);
  EXPECT_TRUE(f->LastSelNrTP().isEmpty());
  g->SetRow(1);
  EXPECT_EQ(opened, (QStringList{"12.pdf", "12.pdf"}));
  // The wheel passing rows of column 9 opens no title; the next click does.
  g->SetRow(4);
  const int before = opened.size();
  // The grid moves the row under a wheel over a cell of the table.
  QCursor::setPos(g->viewport()->mapToGlobal(g->CellRect(wcNrTitlu, 2).center()));
  for (int i = 0; i < 3 && g->Row() != 2; ++i) {
    QWheelEvent wheel(QPointF(g->CellRect(wcNrTitlu, g->Row()).center()), QPointF(), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &wheel);
    QApplication::processEvents();
  }
  ASSERT_EQ(g->Row(), 2);
  EXPECT_EQ(opened.size(), before);
  EXPECT_TRUE(f->LastSelNrTP().isEmpty());
  g->SetRow(1);
  EXPECT_EQ(opened.size(), before + 1);
}

// The window in the window font, the table in the table font with its header
// at the database-grid size and as high as three lines of it, the search box
// and the count in the grid font, the options panel's captions (those made by
// its rows too) and its holes box in the options font, the elapsed time two
// points under it, the bold title, sector number and destination, the note
// in the window font, the identifier cells' button in the table font's name,
// the screen's menu font at the window size, again at each activation; the
// file buttons whole in it.
TEST_F(FormRidAVLookTest, TheWindowTakesTheFontsOfTheFontSettings) {
  const test::TFontsKept kept(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 11;
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.tabFontSize = 10;
  fonts.tabHeadSize = 7;
  fonts.dbgFontSize = 14;
  auto f = Form();
  const auto same = [](const QWidget* w, const char* family, int size) {
    EXPECT_EQ(w->font().family(), QString::fromLatin1(family)) << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), size) << w->objectName().toStdString();
  };
  const auto named = [&](const char* name) {
    auto* w = f->findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  };
  same(f.get(), "Liberation Serif", 12);
  for (const char* name : {"LabelTitluDateLucr", "EditNrSectCad", "ComboBoxDestTeren"}) {
    if (QWidget* w = named(name)) {
      same(w, "Liberation Serif", 12);
      EXPECT_TRUE(w->font().bold()) << name;
    }
  }
  for (const char* name : {"LabelNota", "EditNrLucr", "ComboBoxJud"})
    if (QWidget* w = named(name)) same(w, "Liberation Serif", 12);
  for (const char* name : {"EditSelIdTeren", "LabelNrTotImob"})
    if (QWidget* w = named(name)) same(w, "DejaVu Sans Mono", 10);
  for (const char* name : {"LabelJud", "LabelCaleActe", "CheckBoxAcceptGoluri"})
    if (QWidget* w = named(name)) same(w, "Liberation Serif", 11);
  int captions = 0;
  for (const QLabel* l : f->findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8("Numere CF dublate") || l->text() == QString::fromUtf8("Nume autorizat")) {
      ++captions;
      same(l, "Liberation Serif", 11);
    }
  EXPECT_EQ(captions, 2);
  if (QWidget* w = named("LabelTimeElapsed")) same(w, "Liberation Serif", 9);
  // The file buttons in the larger font whole: their panel as wide as they need.
  if (QWidget* open = named("SizeButtonOpenSC")) {
    QApplication::processEvents();
    EXPECT_GE(open->parentWidget()->width(), open->parentWidget()->minimumSizeHint().width());
    EXPECT_GT(open->parentWidget()->width(), 456);
  }

  TXStringGrid* g = f->Grid();
  same(g, "DejaVu Sans Mono", 10);
  EXPECT_EQ(g->Columns(wcIdTeren)->Font.pointSize(), 10);
  const QFont head = g->Columns(wcHandle)->HeaderFont;
  EXPECT_EQ(head.family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(head.pointSize(), 14);
  EXPECT_GE(g->RowHeights(0), 3 * QFontMetrics(head).height()) << "three lines of the header's font";
  EXPECT_EQ(g->DefaultRowHeight(), ui::ScaleToFormDpi(f.get(), 19) + 1);
  auto* handle = dynamic_cast<TEditCellEditor*>(g->Columns(wcHandle)->Editor());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->ElipsisFont().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), (12 * ui::FormDpi(f.get()) + 36) / 72);

  // Another window set the screen's fonts meanwhile: the window's next
  // activation sets them back.
  QWidget other;
  other.show();
  other.activateWindow();
  for (int i = 0; i < 200 && !other.isActiveWindow(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ui::SetScreenFontSizes(ui::FormDpi(f.get()), 5, 5, 5);
  ASSERT_EQ(QApplication::font("QMenu").pixelSize(), (5 * ui::FormDpi(f.get()) + 36) / 72);
  f->activateWindow();
  for (int i = 0; i < 200 && !f->isActiveWindow(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(f->isActiveWindow());
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), (12 * ui::FormDpi(f.get()) + 36) / 72);
  EXPECT_EQ(QApplication::font("QTipLabel").pixelSize(), (11 * ui::FormDpi(f.get()) + 36) / 72);
}

}  // namespace
}  // namespace plovit::cadastre::gui
