// The sector window's text-cell editors typed into as a user does (each
// column's editor, its limit and its normaliser, the tarla going to every
// sub-parcel of an empty cell, the column guards and an exit without an
// editor), the options panel's controls (keys, path edits, the address
// boxes' states, the category list's drawing, the signature dialog, the
// authorised person's button), the handle cell refusing what a CAD handle
// cannot hold, and the small row and state routines.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include "CellEditor.h"
#include "FormOptVUD.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "SCWinOptions.h"
#include "ModelSettings.h"
#include "OptVUDWork.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"
#include "SCTestKit.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"
#include "WindowProbe.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVCellsTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    GAccGridTab = false;
    SetOptVUDModalRunner(nullptr);
    SCFixture::TearDown();
  }
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(w, &release);
  }
  // A sector file of rows properties whose land has subparcels sub-parcels.
  QString SectorFile(int rowsCount, int subparcels = 1) {
    TFileDocCad w(true);
    wftest::FillWork(w, rowsCount);
    for (int r = 1; r <= rowsCount; ++r) {
      if (w.Rows().RowIsEmpty(r)) continue;
      for (int c : {5, 6, 7, 8, 9}) w.Rows().SetCell(c, r, QString());
      w.Rows().SetCell(wcHandle, r, QString::number(0x1A0 + r, 16).toUpper());
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(subparcels));
    }
    w.Info().Siruta = 202;
    w.Info().DestTerenType = 1;
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    return Path("S7.SCxml");
  }
  // The cell typed into through its own editor and left with Enter.
  static void TypeCell(TXStringGrid* g, int col, int row, const QString& text) {
    g->setFocus();
    g->SetRow(row);
    g->SetCol(col);
    Key(g, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(col)->Editor());
    ASSERT_NE(editor, nullptr) << col;
    QLineEdit* le = editor->Inplace();
    ASSERT_NE(le, nullptr) << col;
    ASSERT_TRUE(le->isVisible()) << col;
    le->setText(text);
    Key(le, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
  }
  static std::unique_ptr<TImobil> Desc(TXStringGrid* g, int row) {
    auto p = std::make_unique<TImobil>();
    EXPECT_TRUE(p->LoadFromCsvString(g->Cells(wcImobil, row), u','));
    return p;
  }
};

// An area typed with more decimals than its column shows (0 decimals) is
// kept as typed and said as it is kept when the edit ends; one the column
// shows whole says nothing.
TEST_F(FormRidAVCellsTest, AnAreaKeptWithMoreDecimalsThanShownIsSaid) {
  struct TKeepDec {
    int dec = NrZecSup;
    ~TKeepDec() { NrZecSup = dec; }
  } keepDec;
  NrZecSup = 0;
  auto form = Form(SectorFile(3));
  TXStringGrid* g = form->Grid();
  ui::HideColorHint();
  TypeCell(g, wcSupActe, 1, QStringLiteral("1012.37"));
  EXPECT_EQ(g->Cells(wcSupActe, 1), QStringLiteral("1012.37")) << "the value is not changed";
  EXPECT_EQ(g->GetFormatedCells(wcSupActe, 1), QStringLiteral("1012"));
  ui::TMyHintColorWindow* hint = ui::ColorHintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->Text().contains(QString::fromUtf8("Suprafaţa se păstrează ca 1012.37 (tabelul o arată cu 0 zecimale)")))
      << hint->Text().toStdString();
  ui::HideColorHint();
  TypeCell(g, wcSupActe, 2, QStringLiteral("1012"));
  EXPECT_EQ(g->Cells(wcSupActe, 2), QStringLiteral("1012"));
  EXPECT_FALSE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible()) << "nothing to say";
}

TEST_F(FormRidAVCellsTest, EachTextColumnHasItsNamedEditorAndItsNormaliser) {
  auto form = Form(SectorFile(3));
  TXStringGrid* g = form->Grid();
  const struct {
    int col;
    const char* name;
    TEditCellEditor* editor;
    int maxLen;
    const char *typed, *stored;
    bool inDesc;
  } cases[] = {
      {2, "EditCellEditorIdTeren", form->EditCellEditorIdTeren, 20, "  77 ", "77", false},
      {4, "EditCellEditorSupActe", form->EditCellEditorSupActe, -1, "350", "350", true},
      {5, "EditCellEditorStrada", form->EditCellEditorStrada, 60, "strada mihai viteazu", "Str. Mihai Viteazu", true},
      {6, "EditCellEditorNrPost", form->EditCellEditorNrPost, 12, "Nr. 25", "25", true},
      {7, "EditCellEditorTarla", form->EditCellEditorTarla, 60, "Tarlaua: 12 , 14", "12,14", true},
      {8, "EditCellEditorParcela", form->EditCellEditorParcela, 90, "PD 1/2", "1/2", true},
      {9, "EditCellEditorNrTitlu", form->EditCellEditorNrTitlu, 120, "T.P. 45", "45", true},
      {15, "EditCellEditorPlansa", form->EditCellEditorPlansa, 10, "P12", "P12", false},
      {16, "EditCellEditorObsLucr", form->EditCellEditorObsLucr, -1, "notă, liberă", "notă, liberă", false},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.editor, nullptr) << c.name;
    EXPECT_EQ(g->Columns(c.col)->Editor(), c.editor) << c.name;
    EXPECT_EQ(c.editor->Name, QLatin1String(c.name));
    const QString descBefore = g->Cells(wcImobil, 2);
    const int steps = form->Editor().Rows().UndoStack()->Count();
    TypeCell(g, c.col, 2, QString::fromUtf8(c.typed));
    if (c.maxLen > 0) { EXPECT_EQ(c.editor->Inplace()->maxLength(), c.maxLen) << c.name; }
    EXPECT_EQ(g->Cells(c.col, 2), QString::fromUtf8(c.stored)) << c.name;
    EXPECT_EQ(g->Cells(wcImobil, 2) != descBefore, c.inDesc) << c.name;
    // The cell and its description are one step back.
    EXPECT_EQ(form->Editor().Rows().UndoStack()->Count(), steps + 1) << c.name;
    EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*'))) << c.name;
  }
  // The street without a street type gave the notice once per street typed.
  EXPECT_EQ(sink.cont.size(), 0);
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormRidAVCellsTest, ATarlaOrTitleTypedIntoAnEmptyCellGoesToEverySubparcel) {
  auto form = Form(SectorFile(5, 3));
  TXStringGrid* g = form->Grid();
  TypeCell(g, wcTarla, 2, QStringLiteral("5"));
  EXPECT_EQ(g->Cells(wcTarla, 2), QStringLiteral("5;5;5"));
  TypeCell(g, wcNrTitlu, 2, QStringLiteral("33"));
  EXPECT_EQ(g->Cells(wcNrTitlu, 2), QStringLiteral("33;33;33"));
  auto p = Desc(g, 2);
  ASSERT_NE(p->GetParcelaTeren(), nullptr);
  EXPECT_EQ(p->GetParcelaTeren()->SubParceleList.GetAllTarla(), QStringLiteral("5;5;5"));
  // Two numbers typed, or a cell not empty at entry: the text as typed.
  TypeCell(g, wcTarla, 4, QStringLiteral("1;2"));
  EXPECT_EQ(g->Cells(wcTarla, 4), QStringLiteral("1;2"));
  TypeCell(g, wcTarla, 2, QStringLiteral("8"));
  EXPECT_EQ(g->Cells(wcTarla, 2), QStringLiteral("8"));
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormRidAVCellsTest, ColumnGuardsAndAnExitWithoutAnEditorLeaveTheDescription) {
  auto form = Form(SectorFile(5));
  TXStringGrid* g = form->Grid();
  const QString desc = g->Cells(wcImobil, 1);
  // The land identifier's and the areas' handlers act on their own column only.
  QString text = QStringLiteral("strada x");
  form->EditCellEditorIdTerenExitEdit(g, wcStrada, 1, 0, true, text);
  form->EditCellEditorSupMasExitEdit(g, wcStrada, 1, 0, true, text);
  form->EditCellEditorSupActeExitEdit(g, wcStrada, 1, 0, true, text);
  EXPECT_EQ(text, QStringLiteral("strada x"));
  EXPECT_FALSE(form->Editor().Modified());
  // Without a sender the text is normalised, the description stays.
  text = QStringLiteral("strada unirii");
  form->EditCellEditorStradaExitEdit(nullptr, wcStrada, 1, 0, true, text);
  EXPECT_EQ(text, QStringLiteral("Str. Unirii"));
  EXPECT_EQ(g->Cells(wcImobil, 1), desc);
  // A measured area beside an outline snaps back to the outline's area.
  auto land = std::make_unique<TParcela>();
  land->SetIsTeren(true);
  TLstParcPoint pts;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}}) {
    TParcPoint p;
    p.X = x, p.Y = y;
    pts.append(p);
  }
  land->SetLstPoint(pts);
  EXPECT_TRUE(form->GetRowParcPoints(5).isEmpty());
  EXPECT_EQ(form->GetRowParcPoints(2).size(), 4);
  form->Editor().Rows().SetOutline(5, std::move(land));
  EXPECT_EQ(form->GetRowParcPoints(5).size(), 4);
  EXPECT_TRUE(form->GetRowParcPoints(99).isEmpty());
  TypeCell(g, wcSupMas, 5, QStringLiteral("123"));
  EXPECT_EQ(g->Cells(wcSupMas, 5), QStringLiteral("400"));
  form->Editor().SetClean();
  form->close();
}

// The handle cell typed into, pasted into and pasted over as a user does: a
// character a CAD handle cannot hold is refused with a beep, a text that is
// not a handle leaves the cell as it was, and the description stays whole.
TEST_F(FormRidAVCellsTest, TheHandleCellRefusesWhatAHandleCannotHold) {
  auto* beeper = new CountingBeeper;
  SetBeeper(std::unique_ptr<Beeper>(beeper));
  struct TBeeperBack {
    ~TBeeperBack() { SetBeeper(nullptr); }
  } beeperBack;
  auto form = Form(SectorFile(3));
  TXStringGrid* g = form->Grid();
  TWorkRowStore& rows = form->Editor().Rows();
  ASSERT_NE(rows.Outline(1), nullptr);
  ASSERT_NE(rows.Outline(2), nullptr);
  ASSERT_EQ(g->Cells(wcHandle, 2), QStringLiteral("1A2"));
  // The handle in the row's description, which must read whole.
  const auto descHandle = [&](int row) {
    const auto p = Desc(g, row);
    EXPECT_NE(p->GetParcelaTeren(), nullptr) << row;
    if (!p->GetParcelaTeren()) return QStringLiteral("(none)");
    EXPECT_EQ(p->GetParcelaTeren()->SubParceleList.Count(), 1) << row;
    return p->GetParcelaTeren()->FCadHnd;
  };
  auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcHandle)->Editor());
  ASSERT_NE(editor, nullptr);
  g->setFocus();
  g->SetRow(2);
  g->SetCol(wcHandle);
  // The key that would open the edit is refused, the edit stays closed.
  Key(g, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
  QApplication::processEvents();
  EXPECT_EQ(beeper->Count(), 1);
  EXPECT_FALSE(editor->Inplace() && editor->Inplace()->isVisible());
  // A hexadecimal digit opens it; inside, only hexadecimal digits go in.
  Key(g, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  QApplication::processEvents();
  QLineEdit* le = editor->Inplace();
  ASSERT_NE(le, nullptr);
  ASSERT_TRUE(le->isVisible());
  const struct {
    int key;
    const char* text;
    bool taken;
  } keys[] = {{Qt::Key_Comma, ",", false}, {Qt::Key_Minus, "-", false}, {Qt::Key_X, "x", false},
              {Qt::Key_QuoteDbl, "\"", false}, {Qt::Key_C, "c", true}, {Qt::Key_0, "0", true}};
  for (const auto& k : keys) {
    const int beeps = beeper->Count();
    Key(le, k.key, Qt::NoModifier, QString::fromUtf8(k.text));
    EXPECT_EQ(beeper->Count(), beeps + (k.taken ? 0 : 1)) << k.text;
  }
  EXPECT_EQ(le->text(), QStringLiteral("bc0"));
  const int steps = rows.UndoStack()->Count();
  Key(le, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("bc0"));
  EXPECT_EQ(descHandle(2), QStringLiteral("bc0"));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  // A text pasted into the edit that cannot be a handle: the cell as it was.
  QApplication::clipboard()->setText(QStringLiteral("1A,2"));
  g->setFocus();
  Key(g, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::processEvents();
  ASSERT_TRUE(le->isVisible());
  le->selectAll();
  Key(le, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(le->text(), QStringLiteral("1A,2"));
  int beeps = beeper->Count();
  Key(le, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("bc0"));
  EXPECT_EQ(descHandle(2), QStringLiteral("bc0"));
  EXPECT_EQ(beeper->Count(), beeps + 1);
  // A block pasted over the table: its first handle is refused, its second
  // taken, the other cells pasted, all in one undo step.
  auto* md = new QMimeData;
  md->setText(QStringLiteral("1A,B\tL9\r\n7f\tL10\r\n"));
  QApplication::clipboard()->setMimeData(md);
  g->setFocus();
  g->SetRow(1);
  g->SetCol(wcHandle);
  const int before = rows.UndoStack()->Count();
  beeps = beeper->Count();
  form->PasteGridClick();
  EXPECT_EQ(g->Cells(wcHandle, 1), QStringLiteral("1A1"));
  EXPECT_EQ(g->Cells(wcIdTeren, 1), QStringLiteral("L9"));
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("7f"));
  EXPECT_EQ(g->Cells(wcIdTeren, 2), QStringLiteral("L10"));
  EXPECT_EQ(descHandle(1), QStringLiteral("1A1"));
  EXPECT_EQ(descHandle(2), QStringLiteral("7f"));
  EXPECT_EQ(beeper->Count(), beeps + 1);
  EXPECT_EQ(rows.UndoStack()->Count(), before + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(g->Cells(wcIdTeren, 1), QStringLiteral("1001"));
  EXPECT_EQ(g->Cells(wcHandle, 2), QStringLiteral("bc0"));
  EXPECT_EQ(descHandle(2), QStringLiteral("bc0"));
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormRidAVCellsTest, PanelKeysPathEditsAndTheAddressBoxesStates) {
  auto form = Form(SectorFile(2));
  form->Options().SetOptPanelOpen(true, false);
  auto* zone = form->findChild<QComboBox*>(QStringLiteral("ComboBoxZonaCoop"));
  auto* categ = form->findChild<QComboBox*>(QStringLiteral("ComboBoxCategFolImpl"));
  auto* acte = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  auto* dest = form->findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren"));
  auto* loc = form->findChild<QComboBox*>(QStringLiteral("ComboBoxLoc"));
  auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
  auto* labelLoc = form->findChild<QLabel*>(QStringLiteral("LabelLoc"));
  ASSERT_TRUE(zone && categ && acte && dest && loc && uat && labelLoc);
  // The default category's code.
  categ->setCurrentIndex(-1);
  EXPECT_EQ(form->Options().GetCategFolImplSC(), QString());
  categ->setCurrentIndex(2);
  EXPECT_EQ(form->Options().GetCategFolImplSC(), QStringLiteral("CC"));
  // Delete clears a combo's choice; Escape on a shut list closes the panel.
  zone->setCurrentIndex(0);
  zone->setFocus();
  Key(zone, Qt::Key_Delete);
  EXPECT_EQ(zone->currentIndex(), -1);
  // A character a path cannot hold is refused; "/" divides the folders.
  acte->setFocus();
  acte->setText(QString());
  Key(acte, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
  Key(acte, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
  EXPECT_EQ(acte->text(), QStringLiteral("/"));
  // The whole path as the hint only when it does not fit.
  acte->setText(QStringLiteral("a"));
  EXPECT_EQ(acte->toolTip(), QString());
  const QString longPath = QStringLiteral("/acte/") + QString(300, u'x');
  acte->setText(longPath);
  EXPECT_EQ(acte->toolTip(), longPath);
  acte->setText(QString());
  // Intravilan: the locality box and its caption enabled, the locality in bold.
  EXPECT_TRUE(loc->isEnabled());
  EXPECT_TRUE(labelLoc->isEnabled());
  EXPECT_TRUE(loc->font().bold());
  EXPECT_FALSE(uat->font().bold());
  // Mixed: the locality box disabled with its caption, the unit in bold.
  dest->setCurrentIndex(kDestMixt);
  EXPECT_FALSE(loc->isEnabled());
  EXPECT_FALSE(labelLoc->isEnabled());
  EXPECT_TRUE(uat->font().bold());
  EXPECT_TRUE(form->Address().IsDestTerenMixt());
  // The list drops down in the normal font; closing gives the bold one back.
  form->Options().ComboBoxAllDropDown(uat);
  EXPECT_FALSE(uat->view()->font().bold());
  form->Options().ComboBoxAllCloseUp(uat);
  EXPECT_TRUE(uat->font().bold());
  zone->setFocus();
  Key(zone, Qt::Key_Escape);
  QElapsedTimer t;
  t.start();
  while (form->Options().OptPanelOpen() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(form->Options().OptPanelOpen());
  form->Editor().SetClean();
  form->close();
}

TEST_F(FormRidAVCellsTest, CategoryItemsDrawCodeAndNameInTwoColumns) {
  auto form = Form(SectorFile(2));
  auto* categ = form->findChild<QComboBox*>(QStringLiteral("ComboBoxCategFolImpl"));
  ASSERT_NE(categ, nullptr);
  // The leftmost dark pixel right of the code column, for items 0 ("A") and
  // 1 ("ALTELE"): the names start at one x; a selected item is drawn white.
  const auto nameStart = [&](int index, bool selected, QColor* ink) {
    QImage img(400, 24, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    p.setFont(categ->font());
    form->Options().ComboBoxCategFolImplDrawItem(p, QRect(0, 0, 400, 24), index, selected);
    p.end();
    const QColor bg = img.pixelColor(399, 0);
    EXPECT_NE(bg, QColor(Qt::magenta));  // the rectangle is filled
    const int codeW = QFontMetrics(categ->font()).horizontalAdvance(QStringLiteral("ALTELE"));
    int first = -1;
    for (int x = 2 + codeW + 2; x < 400; ++x)
      for (int y = 0; y < 24; ++y)
        if (const QColor c = img.pixelColor(x, y); c != bg) {
          if (first < 0) first = x;
          if (ink && c.lightness() > ink->lightness()) *ink = c;
        }
    return first;
  };
  const int a = nameStart(0, false, nullptr), altele = nameStart(1, false, nullptr);
  ASSERT_GT(a, 0);
  EXPECT_EQ(a, altele);
  QColor ink(Qt::black);
  ASSERT_GT(nameStart(0, true, &ink), 0);
  EXPECT_GT(ink.lightness(), 200);
  form->close();
}

TEST_F(FormRidAVCellsTest, SignatureDialogAuthorisedPersonButtonAndStateRoutines) {
  auto form = Form(SectorFile(2));
  form->Options().SetOptPanelOpen(true, false);
  auto* semn = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisSemnAut"));
  ASSERT_NE(semn, nullptr);
  // The signature file chosen in its dialog: one undo step, the work modified.
  const QString png = Path("semn.png");
  {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(png));
  }
  QString started = QStringLiteral("-");
  form->Options().OpenDialogFileImg = [&](const QString& start) {
    started = start;
    return png;
  };
  const int steps = form->Editor().Rows().UndoStack()->Count();
  form->Options().ButtonSelFisSemnAutClick();
  EXPECT_EQ(started, QString());
  EXPECT_EQ(semn->text(), png);
  EXPECT_EQ(form->Editor().Rows().UndoStack()->Count(), steps + 1);
  EXPECT_TRUE(form->Editor().Modified());
  form->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(semn->text(), QString());
  // The authorised person's button opens the options on that person's page.
  int page = -2, opened = 0;
  SetOptVUDModalRunner([&](TFormOptVUD& d) {
    ++opened;
    d.show();
    // Its first page is chosen once the window is placed.
    EXPECT_TRUE(plovit::test::probe::WaitPlacedWork(&d));
    page = d.ActivePage();
    return int(QDialog::Rejected);
  });
  auto* edit = form->findChild<QToolButton*>(QStringLiteral("ButtonEditNumeAut"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->toolTip(), QString::fromUtf8("Editaţi persoana autorizată"));
  edit->click();
  EXPECT_EQ(page, TFormOptVUD::PageOfKey(QStringLiteral("autorizat")));
  EXPECT_EQ(OptVUDStartPage, -1);
  // A double click on the authorised person's name does the same.
  page = -2;
  auto* name = form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"));
  ASSERT_NE(name, nullptr);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), name->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(name, &dbl);
  QElapsedTimer wait;
  wait.start();
  while (opened < 2 && wait.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(page, TFormOptVUD::PageOfKey(QStringLiteral("autorizat")));
  // The main panels together; Tab between cells as the option says.
  form->EnableMainPanels(false);
  for (const char* name : {"PanelToolbar", "PanelGen", "PanelBtnDreResize"}) {
    auto* w = form->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(w, nullptr) << name;
    EXPECT_FALSE(w->isEnabled()) << name;
  }
  form->EnableMainPanels(true);
  EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("PanelGen"))->isEnabled());
  GAccGridTab = true;
  form->ApplyAccGridTab();
  EXPECT_TRUE(form->Grid()->Options & goTabs);
  GAccGridTab = false;
  form->ApplyAccGridTab();
  EXPECT_FALSE(form->Grid()->Options & goTabs);
  // The total's hint in the display unit.
  auto* total = form->findChild<QLineEdit*>(QStringLiteral("EditRealStot"));
  ASSERT_NE(total, nullptr);
  total->setText(QStringLiteral("12500"));
  EXPECT_FALSE(total->toolTip().isEmpty());
  EXPECT_EQ(total->toolTip(), StrSupToStrUnit(QStringLiteral("12500")));
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// While a sector file is read the tool bar, the table's panel and the
// buttons are off; they are on again once it is read, also when it does not
// read.
TEST_F(FormRidAVCellsTest, ThePanelsAreOffWhileASectorFileIsRead) {
  const QString file = SectorFile(2);
  auto form = Form();
  int off = -1;
  const auto caption = form->Editor().CaptionChanged;
  form->Editor().CaptionChanged = [&](const QString& c) {
    off = 0;
    for (const char* name : {"PanelToolbar", "PanelGen", "PanelBtnDreResize"})
      if (QWidget* w = form->findChild<QWidget*>(QLatin1String(name))) off += !w->isEnabled();
    if (caption) caption(c);
  };
  form->activateWindow();
  form->Grid()->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), form->Grid());
  ASSERT_TRUE(form->OpenFileInWindowSC(file));
  form->Editor().CaptionChanged = caption;
  EXPECT_EQ(off, 3);
  EXPECT_EQ(QApplication::focusWidget(), form->Grid()) << "the table keeps the focus it had";
  const auto on = [&] {
    for (const char* name : {"PanelToolbar", "PanelGen", "PanelBtnDreResize"})
      if (!form->findChild<QWidget*>(QLatin1String(name))->isEnabled()) return false;
    return true;
  };
  EXPECT_TRUE(on());
  QFile bad(Path("Rau.SCxml"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("nu este xml");
  bad.close();
  EXPECT_FALSE(form->OpenFileInWindowSC(Path("Rau.SCxml")));
  EXPECT_TRUE(on());
}

}  // namespace
}  // namespace plovit::cadastre::gui
