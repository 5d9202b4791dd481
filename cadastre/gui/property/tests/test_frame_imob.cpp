// The property frame offscreen in its test host: the tree shows the work,
// selecting a node loads what the tree shows into the panels and grids, keys
// typed into a grid cell land in the selected property's model and raise
// Modificat (loading and selecting do not), Delete and Ctrl+Z in a grid act
// as one step, the building number refuses other keys, the layout keys come
// back; and the points view: zooms, marks and neighbour labels, its picture
// the preview's own painting of the same model.
#include <QApplication>
#include <QMenu>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "CellEditor.h"
#include "Draw2D.h"
#include "FrameImobHostKit.h"
#include "ImobileView.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "ScreenProvider.h"
#include "ToolPictures.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

int KeyOf(QChar ch) {
  if (ch.isDigit()) return Qt::Key_0 + ch.digitValue();
  if (ch.isLetter()) return Qt::Key_A + (ch.toUpper().unicode() - 'A');
  if (ch == u';') return Qt::Key_Semicolon;
  if (ch == u'.') return Qt::Key_Period;
  return Qt::Key_Space;
}

class FrameWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadastre::ResetVudGlobals();
    ResetModelSettings();
    NrZecSup = 0;
    NrZecSupConstr = 1;
    VudIniFileName = dir.filePath("VUD.ini");
    host = std::make_unique<hostkit::THostWindow>();
    host->show();
    QApplication::setActiveWindow(host.get());
    QApplication::processEvents();
    beeper = new CountingBeeper;
    old = SetBeeper(std::unique_ptr<Beeper>(beeper));
  }
  void TearDown() override {
    SetBeeper(std::move(old));
    host.reset();
    cadastre::ResetVudGlobals();
  }
  TFrameImob* F() { return host->Frame; }
  TImobil* Im(int i) { return F()->Imobile().GetImobil(i); }
  void Send(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent p(QEvent::KeyPress, key, m, text), r(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(w, &p);
    QApplication::sendEvent(w, &r);
    QApplication::processEvents();
  }
  // Types into a data cell as a user does: the cell made current, the text
  // typed (the first key opens the editor), Enter.
  void TypeInCell(TXStringGrid* g, int col, int row, const QString& text) {
    g->setFocus();
    g->SetRow(row);
    g->SetCol(col);
    g->MarkSelection(col, row, col, row);
    QApplication::processEvents();
    for (QChar ch : text) Send(QApplication::focusWidget(), KeyOf(ch), Qt::NoModifier, QString(ch));
    Send(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::processEvents();
  }
  void SelectTree(int top, int child) {
    QTreeWidgetItem* it = F()->TreeViewImobParc->topLevelItem(top);
    if (child >= 0) it = it->child(child);
    F()->TreeViewImobParc->setCurrentItem(it);
    QApplication::processEvents();
  }

  QTemporaryDir dir;
  std::unique_ptr<hostkit::THostWindow> host;
  CountingBeeper* beeper = nullptr;
  std::unique_ptr<Beeper> old;
};

TEST_F(FrameWidgetTest, TheTreeShowsTheWorkAndTheSelectionLoadsWhatItShows) {
  QTreeWidget* t = F()->TreeViewImobParc;
  ASSERT_EQ(t->topLevelItemCount(), 2);
  EXPECT_EQ(t->topLevelItem(0)->text(0), "Imobil 1 - vechi");
  EXPECT_EQ(t->topLevelItem(0)->childCount(), 3);
  EXPECT_EQ(t->topLevelItem(0)->child(2)->text(0), "C2");
  EXPECT_FALSE(F()->Modificat());
  EXPECT_EQ(F()->XStringGridTeren->Cells(lcSmas, 1), "600");
  EXPECT_EQ(F()->EditRealStotTeren->text(), "850");
  EXPECT_EQ(F()->XStringGridConstr->Cells(ccNrUI, 2), "2");

  SelectTree(1, -1);
  EXPECT_EQ(F()->XStringGridTeren->Cells(lcSmas, 1), "400");
  EXPECT_EQ(F()->XStringGridTeren->Cells(lcSmas, 2), "");
  EXPECT_FALSE(F()->XStringGridConstr->isEnabled());
  EXPECT_TRUE(F()->ValueListEditorPropImob->isVisibleTo(F()));
  EXPECT_FALSE(F()->ValueListEditorPropNrConstr->isVisibleTo(F()));
  SelectTree(0, 2);
  EXPECT_TRUE(F()->ValueListEditorPropNrConstr->isVisibleTo(F()));
  EXPECT_EQ(F()->ValueListEditorPropNrConstr->item(0, 1)->text(), "2");
  EXPECT_EQ(F()->XStringGridConstr->Row(), 2);  // the building's row
  EXPECT_EQ(F()->SelectedParcel(), Im(0)->GetParcela(2));
  EXPECT_FALSE(F()->Modificat());
  // The coordinates panel's place is there, empty.
  ASSERT_NE(F()->PanelCoo, nullptr);
  EXPECT_EQ(F()->PanelCoo->objectName(), "PanelCoo");
}

// Each node of the tree shows its kind's picture: a property, its land, a
// building; the nodes of a rebuilt tree too.
TEST_F(FrameWidgetTest, EachTreeNodeShowsItsKindsPicture) {
  ui::GivePicturesToShownWindows(QCoreApplication::instance());
  QTreeWidget* t = F()->TreeViewImobParc;
  t->hide();
  t->show();
  const auto face = [](const QIcon& i) { return i.pixmap(QSize(16, 16)).toImage(); };
  const auto kind = [&](int k) { return face(ui::ToolPicture(ui::TreeNodePictureName(t->objectName(), k))); };
  ASSERT_FALSE(kind(0).isNull());
  EXPECT_NE(kind(0), kind(1));
  EXPECT_NE(kind(1), kind(2));
  const auto check = [&] {
    QTreeWidgetItem* im = t->topLevelItem(0);
    EXPECT_EQ(face(im->icon(0)), kind(0));
    EXPECT_EQ(face(im->child(0)->icon(0)), kind(1)) << im->child(0)->text(0).toStdString();
    EXPECT_EQ(face(im->child(2)->icon(0)), kind(2)) << im->child(2)->text(0).toStdString();
  };
  check();
  F()->LoadImobileInTreeView();
  check();
}

TEST_F(FrameWidgetTest, TypedCellsLandInTheSelectedPropertyAndUndoIsOneStep) {
  SelectTree(1, -1);
  TypeInCell(F()->XStringGridTeren, lcTarla, 1, "3;4");
  EXPECT_EQ(Im(1)->GetParcelaTeren()->GetSubParcela(0).FNrTarla, "3,4");
  EXPECT_EQ(Im(0)->GetParcelaTeren()->GetSubParcela(0).FNrTarla, "");
  EXPECT_EQ(F()->XStringGridTeren->Cells(lcTarla, 1), "3,4");
  EXPECT_EQ(beeper->Count(), 1);
  EXPECT_TRUE(F()->Modificat());

  // Delete on the area cell: the total follows; Ctrl+Z brings both back.
  TXStringGrid* g = F()->XStringGridTeren;
  g->setFocus();
  g->SetRow(1), g->SetCol(lcSmas);
  g->MarkSelection(lcSmas, 1, lcSmas, 1);
  Send(g, Qt::Key_Delete);
  EXPECT_EQ(F()->EditRealStotTeren->text(), "0");
  EXPECT_EQ(Im(1)->GetParcelaTeren()->GetSubParcela(0).Smas, 0);
  Send(g, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(F()->EditRealStotTeren->text(), "400");
  EXPECT_EQ(Im(1)->GetParcelaTeren()->GetSubParcela(0).FNrTarla, "3,4");
}

// A cell still being typed when the window ends the frame's edits (before
// its save or its check) goes into the selected property, its editor shut.
TEST_F(FrameWidgetTest, ACellStillBeingTypedIsTakenWhenTheEditsEnd) {
  SelectTree(1, -1);
  TXStringGrid* g = F()->XStringGridTeren;
  g->setFocus();
  g->SetRow(1);
  g->SetCol(lcTarla);
  g->MarkSelection(lcTarla, 1, lcTarla, 1);
  QApplication::processEvents();
  for (QChar ch : QStringLiteral("7;8")) Send(QApplication::focusWidget(), KeyOf(ch), Qt::NoModifier, QString(ch));
  ASSERT_TRUE(g->CellEditor() && g->CellEditor()->IsInEditMode) << "the editor is open";
  EXPECT_EQ(g->Cells(lcTarla, 1), "");
  F()->StopAllEditing();
  EXPECT_FALSE(g->CellEditor() && g->CellEditor()->IsInEditMode);
  EXPECT_EQ(g->Cells(lcTarla, 1), "7,8");
  TParcela* land = Im(1)->GetParcelaTeren();
  ASSERT_TRUE(land && land->SubParceleList.Count() > 0);
  EXPECT_EQ(land->GetSubParcela(0).FNrTarla, "7,8");
  EXPECT_TRUE(F()->Modificat());
}

// A proposal typed again (or confirmed with Enter) is what the surveyor
// wants: it is stored as any other text, in the land and the buildings grid.
TEST_F(FrameWidgetTest, AProposalTypedAgainIsStored) {
  TParcela* land = Im(1)->GetParcelaTeren();
  land->SubParceleList.SetCount(0);
  F()->LoadImobileInTreeView();
  F()->SetModificat(false);
  SelectTree(1, -1);
  ASSERT_EQ(F()->XStringGridTeren->Cells(lcNr, 1), "");
  TypeInCell(F()->XStringGridTeren, lcNr, 1, "1");
  TypeInCell(F()->XStringGridTeren, lcSmas, 1, "400");
  ASSERT_EQ(land->SubParceleList.Count(), 1);
  EXPECT_EQ(land->GetSubParcela(0).Nr, "1");
  EXPECT_DOUBLE_EQ(land->GetSubParcela(0).Smas, 400);
  EXPECT_EQ(F()->EditRealStotTeren->text(), "400");
  EXPECT_TRUE(F()->Modificat());

  // C1: 2 levels of 100 m² propose a developed area of 200.0.
  SelectTree(0, 1);
  TypeInCell(F()->XStringGridConstr, ccSdesf, 1, "200.0");
  EXPECT_DOUBLE_EQ(Im(0)->GetParcela(1)->ConstrInfo().Sdesf, 200);
  EXPECT_EQ(F()->XStringGridConstr->Cells(ccSdesf, 1), "200.0");
}

// A list cell takes the item its letters name or the item chosen in the open
// list: the words of "Are acte" as they stand, the codes of the categories
// and of the destination groups.
TEST_F(FrameWidgetTest, ListCellsTakeTheItemTypedOrChosen) {
  SelectTree(0, 1);
  TXStringGrid* g = F()->XStringGridConstr;
  const TConstrInfo& c1 = Im(0)->GetParcela(1)->ConstrInfo();
  struct {
    const char* typed;
    const char* shows;
    bool acte;
  } const cases[] = {{"D", "Da", true}, {"n", "Nu", false}, {"d", "Da", true}};
  for (const auto& k : cases) {
    TypeInCell(g, ccAreActe, 1, k.typed);
    EXPECT_EQ(g->Cells(ccAreActe, 1), k.shows) << k.typed;
    EXPECT_TRUE(c1.HasAreActe) << k.typed;
    EXPECT_EQ(c1.AreActe, k.acte) << k.typed;
  }
  TypeInCell(g, ccGrup, 1, "CA");
  EXPECT_EQ(c1.CodGrupDest, "CA");

  // Chosen in the open list with the arrow keys and Enter.
  auto choose = [&](TXStringGrid* grid, int col, const QString& item) {
    grid->setFocus();
    grid->SetRow(1);
    grid->SetCol(col);
    grid->MarkSelection(col, 1, col, 1);
    Send(grid, Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!box) return QString("no list");
    box->showPopup();
    QApplication::processEvents();
    const int at = box->findText(item);
    QAbstractItemView* v = box->view();
    v->setCurrentIndex(box->model()->index(at, 0));
    Send(v, Qt::Key_Return, Qt::NoModifier, "\r");
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return grid->Cells(col, 1);
  };
  EXPECT_EQ(choose(g, ccAreActe, "Nu"), "Nu");
  EXPECT_FALSE(c1.AreActe);
  EXPECT_EQ(choose(g, ccAreActe, "Da"), "Da");
  EXPECT_TRUE(c1.AreActe);
  EXPECT_EQ(choose(F()->XStringGridTeren, lcCateg, QString::fromUtf8("A - arabil")), "A");
  EXPECT_EQ(Im(0)->GetParcelaTeren()->GetSubParcela(0).CategFol, "A");
  // The group item of the housing buildings.
  EXPECT_EQ(choose(g, ccGrup, QString::fromUtf8("CL - construcţii de locuinţe")), "CL");
}

// A check that points at a grid puts the pointer on its current cell, the
// cell it made current, not on the middle of the grid.
TEST_F(FrameWidgetTest, PointingAtAGridGoesToItsCurrentCell) {
  cadastre::GMutaMouse = true;
  for (TXStringGrid* g : {F()->XStringGridTeren, F()->XStringGridConstr}) {
    SCOPED_TRACE(g->objectName().toStdString());
    g->SetCol(3);
    g->SetRow(1);
    QCursor::setPos(0, 0);
    F()->FocusControl(g->objectName(), g->objectName());
    EXPECT_EQ(QCursor::pos(), g->viewport()->mapToGlobal(g->CellRect(3, 1).center()));
  }
  cadastre::GMutaMouse = false;
}

TEST_F(FrameWidgetTest, TreeMenuItemsInTheirOrder) {
  QStringList texts;
  for (QAction* a : F()->PopupMenuParc->actions())
    if (!a->isSeparator()) texts << a->text();
  const QStringList expected = {"Editaţi adresa", "Copiaţi adresa", "Inseraţi adresa", "Adresă imobile",
                                "Adresă construcţii", "Renumerotaţi loturile", "Decupaţi", "Copiaţi",
                                "Inseraţi", "Ştergeţi"};
  EXPECT_EQ(texts, expected);
}

TEST_F(FrameWidgetTest, CellHints) {
  EXPECT_EQ(F()->CellHint(true, lcCateg, 1), QString::fromUtf8("Curţi şi curţi cu construcţii"));
  EXPECT_EQ(F()->CellHint(false, ccGrup, 1), QString::fromUtf8("Construcţii de locuinţe"));
  EXPECT_TRUE(F()->CellHint(true, lcMent, 1).startsWith(QString::fromUtf8("Folosiţi caracterul \\n")));
  EXPECT_EQ(F()->CellHint(true, lcTarla, 1), "");  // empty, not a mention
  Im(0)->GetParcela(1)->FCadHnd = "2A4F";
  EXPECT_EQ(F()->CellHint(false, ccNr, 1), "2A4F");
  // A text wider than its column is its own hint.
  const QString longText(80, u'x');
  F()->Ctl().SetLandCell(0, lcParcela, longText);
  F()->RefreshAll();
  EXPECT_EQ(F()->CellHint(true, lcParcela, 1), longText);
}

TEST_F(FrameWidgetTest, TreeButtonsAndTheBuildingNumberKeys) {
  SelectTree(0, 1);
  F()->ToolButtonAdd->click();
  QApplication::processEvents();
  EXPECT_EQ(F()->TreeViewImobParc->topLevelItem(0)->childCount(), 4);
  EXPECT_EQ(F()->TreeViewImobParc->currentItem()->text(0), "C3");
  EXPECT_EQ(F()->XStringGridConstr->Cells(ccNr, 3), "3");
  EXPECT_TRUE(F()->Modificat());
  F()->SetModificat(false);
  SelectTree(1, -1);
  F()->ToolButtonUp->click();
  QApplication::processEvents();
  EXPECT_EQ(F()->TreeViewImobParc->topLevelItem(0)->text(0), "Imobil 1 - nou");
  EXPECT_EQ(F()->TreeViewImobParc->topLevelItem(1)->text(0), "Imobil 2 - vechi");
  EXPECT_TRUE(F()->Modificat());

  // The building number list takes digits; a letter beeps and is dropped.
  SelectTree(1, 2);
  QTableWidget* t = F()->ValueListEditorPropNrConstr;
  t->setFocus();
  t->setCurrentCell(0, 1);
  t->editItem(t->item(0, 1));
  QApplication::processEvents();
  auto* ed = t->findChild<QLineEdit*>();
  ASSERT_NE(ed, nullptr);
  ed->setFocus();
  ed->selectAll();
  const int beeps = beeper->Count();
  Send(ed, Qt::Key_A, Qt::NoModifier, "a");
  Send(ed, Qt::Key_7, Qt::NoModifier, "7");
  EXPECT_EQ(ed->text(), "7");
  EXPECT_EQ(beeper->Count(), beeps + 1);
  Send(ed, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::processEvents();
  EXPECT_EQ(Im(1)->GetParcela(2)->FNumar, 7);
  EXPECT_EQ(F()->TreeViewImobParc->topLevelItem(1)->child(2)->text(0), "C7");
}

TEST_F(FrameWidgetTest, TheIdentifierTypedFillsTheLandBookAndCadastralRows) {
  SelectTree(0, -1);
  QTableWidget* t = F()->ValueListEditorPropImob;
  t->setFocus();
  t->setCurrentCell(0, 1);
  t->editItem(t->item(0, 1));
  QApplication::processEvents();
  auto* ed = t->findChild<QLineEdit*>();
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  for (QChar ch : QString("5 5")) Send(ed, KeyOf(ch), Qt::NoModifier, QString(ch));
  EXPECT_EQ(t->item(1, 1)->text(), "55");
  EXPECT_EQ(t->item(2, 1)->text(), "55");
  EXPECT_EQ(Im(0)->FNrCad, "55");
  Send(ed, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(Im(0)->FNrIE, "55");
  EXPECT_TRUE(F()->Modificat());
}

TEST_F(FrameWidgetTest, ThreeStateBoxesLeaveTheGrayedStateForGood) {
  host = std::make_unique<hostkit::THostWindow>(true, otGENERAL_CADASTRE);
  host->show();
  QApplication::processEvents();
  QCheckBox* b = F()->CheckBoxImobNeimprej;
  ASSERT_TRUE(b->isVisibleTo(F()));
  EXPECT_EQ(b->checkState(), Qt::PartiallyChecked);
  b->click();
  EXPECT_EQ(Im(0)->FImobNeimprej, 1);
  b->click();
  b->click();
  EXPECT_NE(b->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(Im(0)->FImobNeimprej, 1);
  F()->CheckBoxZonaCoop->click();
  EXPECT_EQ(Im(0)->FZonaCoop, 0);
}

TEST_F(FrameWidgetTest, LayoutKeysComeBack) {
  const QString ini = dir.filePath("Plovit.ini");
  F()->XStringGridTeren->SetColWidths(lcMent, 222);
  ASSERT_TRUE(F()->WriteIniFileGen(ini, "FormHostImob setting", true));
  host = std::make_unique<hostkit::THostWindow>(false, 0, ini);
  EXPECT_EQ(F()->XStringGridTeren->ColWidths(lcMent), 222);
}

// ---------------------------------------------------------------- the points view

TEST_F(FrameWidgetTest, PointsViewZoomsMarksAndPaintsAsThePreviewDoes) {
  TFrameViewPnt* v = F()->ViewPntInt();
  ASSERT_NE(v, nullptr);
  v->resize(400, 300);
  QApplication::processEvents();
  TDraw2D* d = v->Draw2D1;
  // Zoom to everything: both lands inside the view.
  v->SetImobileMinMax();
  EXPECT_LE(d->WorldXMin(), 0.0);
  EXPECT_GE(d->WorldXMax(), 120.0);
  // A point with the point button down: a 5 m square around it; up: the view stays.
  v->ZoomPoint(10, 10, 5);
  EXPECT_NEAR(std::min(d->WorldXMax() - d->WorldXMin(), d->WorldYMax() - d->WorldYMin()), 5.0, 0.01);
  const double x0 = d->WorldXMin();
  v->PntZoom->setChecked(false);
  v->ZoomPoint(100, 100, 5);
  EXPECT_EQ(d->WorldXMin(), x0);
  // With the parcel button up, selecting a parcel does not move the view; pressed, it zooms at once.
  SelectTree(1, 0);
  EXPECT_EQ(d->WorldXMin(), x0);
  v->EntZoom->click();
  EXPECT_GE(d->WorldXMin(), 90.0);
  // Hiding the three selection buttons hides the separator too.
  v->SetVisibleToolBtn(false, false, false);
  EXPECT_FALSE(v->SeparatorVisible());
  v->SetVisibleToolBtn(true, false, false);
  EXPECT_TRUE(v->SeparatorVisible());

  // Neighbour labels and the mark: the picture is the preview's own painting.
  TInfoSuplLucr info;
  info.VecNord = "NORD", info.VecSud = "SUD", info.VecVest = "VEST", info.VecEst = "EST";
  info.SetHasVecDefined();
  v->SetVecValues(info);
  v->SetImobileMinMax();
  const QImage shown = d->Picture().copy();
  TDraw2D ref;
  ref.resize(d->size());
  ref.SetColor(0x000000);
  ref.SetCursorStyle(csModern);
  ref.setFont(d->font());
  ref.SetProcZoomExtraMg(15);
  F()->Imobile().SetMinMaxForAll();
  ref.DoZoomAll(F()->Imobile().Xmin(), F()->Imobile().Ymin(), F()->Imobile().Xmax(), F()->Imobile().Ymax());
  ref.OnPaint = [&](TDraw2D* r) { Paint(F()->Imobile(), r, true, true, "NORD", "VEST", "EST", "SUD"); };
  ref.Repaint();
  EXPECT_EQ(shown, ref.Picture());
  // Not an empty picture: the outlines and the four names are on it.
  int drawn = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) drawn += (shown.pixel(x, y) & 0xFFFFFF) != 0;
  EXPECT_GT(drawn, 300);
  // A temporary side mark is drawn once and gone at the next repaint.
  v->MarkTmpSegm(0, 0, 40, 25, 0x0000FF, psSolid);
  const QImage marked = d->Picture().copy();
  EXPECT_NE(marked, shown);
  v->Repaint();
  EXPECT_EQ(d->Picture(), shown);
  // Without a model and without an extra extent, zoom-all changes nothing.
  TFrameViewPnt empty;
  empty.resize(200, 200);
  empty.InitFrame(nullptr, nullptr, true);
  const double before = empty.Draw2D1->WorldXMax();
  empty.ZoomAll->click();
  EXPECT_EQ(empty.Draw2D1->WorldXMax(), before);
}

TEST_F(FrameWidgetTest, RightButtonPansOnlyFromTheReadyMode) {
  TFrameViewPnt* v = F()->ViewPntInt();
  TDraw2D* d = v->Draw2D1;
  auto press = [d](Qt::MouseButton b) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(20, 20), d->mapToGlobal(QPointF(20, 20)), b, b, Qt::NoModifier);
    QApplication::sendEvent(d, &e);
    QMouseEvent r(QEvent::MouseButtonRelease, QPointF(20, 20), d->mapToGlobal(QPointF(20, 20)), b, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(d, &r);
  };
  v->ZoomWin->click();
  ASSERT_EQ(d->ViewMode(), vmWindowIn_1);
  press(Qt::RightButton);  // leaves the zoom window, starts no panning
  EXPECT_EQ(d->ViewMode(), vmReady);
  EXPECT_FALSE(v->Pan->isChecked());
  EXPECT_FALSE(v->ZoomWin->isChecked());  // the grouped buttons released
  press(Qt::RightButton);
  EXPECT_EQ(d->ViewMode(), vmPanRealTime);
  EXPECT_TRUE(v->Pan->isChecked());
}

TEST_F(FrameWidgetTest, TheFloatingToolBarHidesAndFollowsThePointer) {
  TFrameViewPnt* v = F()->ViewPntInt();
  v->resize(400, 300);
  QApplication::processEvents();
  EXPECT_TRUE(v->ToolBarView->isVisibleTo(v));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(v->ZoomIn, &leave);
  EXPECT_TRUE(v->TimerTBvis->isActive());
  EXPECT_EQ(v->TimerTBvis->interval(), 4000);
  v->TimerTBvisTimer();
  EXPECT_FALSE(v->ToolBarView->isVisibleTo(v));
  EXPECT_TRUE(v->ToolBarInside());
  // Near the bar it shows (and the timer runs); far away it hides.
  const QRect r = v->ToolBarView->geometry();
  v->ViewMouseMove(v->Draw2D1->mapFrom(v, r.center()));
  EXPECT_TRUE(v->ToolBarView->isVisibleTo(v));
  EXPECT_TRUE(v->TimerTBvis->isActive());
  v->ViewMouseMove(QPoint(5, v->Draw2D1->height() - 5));
  EXPECT_FALSE(v->ToolBarView->isVisibleTo(v));
  EXPECT_FALSE(v->TimerTBvis->isActive());
}

// The frame's tools by the selection: the tree's moves within the node's own
// list, a building added only under a property that has its land, and the
// land grid's row tools as the grid allows them for its current row (the
// first sub-parcel goes no higher, the last no lower).
TEST_F(FrameWidgetTest, TheToolsFollowTheSelectedNodeAndTheLandRow) {
  struct TreeCase {
    const char* what;
    int top, child;
    bool up, down, addConstr;
  } tree[] = {
      {"the first property", 0, -1, false, true, false},
      {"the last property", 1, -1, true, false, false},
      {"the land of the first property", 0, 0, false, true, true},
      {"its last building", 0, 2, true, false, true},
  };
  for (const TreeCase& c : tree) {
    SCOPED_TRACE(c.what);
    SelectTree(c.top, c.child);
    EXPECT_TRUE(F()->ToolButtonAdd->isEnabled());
    EXPECT_TRUE(F()->ToolButtonDel->isEnabled());
    EXPECT_EQ(F()->ToolButtonUp->isEnabled(), c.up);
    EXPECT_EQ(F()->ToolButtonDown->isEnabled(), c.down);
    EXPECT_EQ(F()->ToolButtonAddConstr->isEnabled(), c.addConstr);
  }
  SelectTree(0, 0);
  TXStringGrid* g = F()->XStringGridTeren;
  ASSERT_EQ(g->RowCount(), 3) << "two sub-parcels";
  struct RowCase {
    int row;
    bool up, down;
  } rows[] = {{1, false, true}, {2, true, false}, {1, false, true}};
  for (const RowCase& c : rows) {
    SCOPED_TRACE(c.row);
    g->SetRow(c.row);
    EXPECT_TRUE(F()->ToolButtonAddTeren->isEnabled());
    EXPECT_TRUE(F()->ToolButtonDelTeren->isEnabled());
    EXPECT_EQ(F()->ToolButtonUpTeren->isEnabled(), c.up);
    EXPECT_EQ(F()->ToolButtonDownTeren->isEnabled(), c.down);
  }
}

}  // namespace
