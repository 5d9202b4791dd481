// The property frame with its coordinates panel, offscreen: points edited
// through the panel land in the model the tree shows, raise Modificat and
// are one undo step (the panel showing the restored parcel afterwards); an
// outline answer goes to the parcel that asked even when another is selected
// by then; Enter on the tree and the land area button reach the panel; the
// panel's whole-work buttons sit under the tree; a validation fault selects
// its node, cell or control in the frame.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CellEditor.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "IniFonts.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

#include "../../../model/tests/ImobilTestKit.h"
#include "../../../property/tests/CooTestHost.h"
#include "../../../vocab/tests/RecordingSink.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

TAddress ValidAddress() {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(13, QStringLiteral("Lunii"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.ZipCode = QStringLiteral("407281");
  return a;
}

// An old property that passes every check: a 50 m square land with one
// sub-parcel of its area, and, when asked, a building inside it.
TImobil* Property(double x0, const QString& nrCad, bool withBuilding) {
  auto* im = new TImobil;
  im->FImobilType = kImobVechi;
  im->FNrCad = nrCad;
  im->FNrCF = nrCad;
  im->FAddress = ValidAddress();
  im->FHasSlegTeren = true;
  im->FSlegTeren = 2500;
  TParcela* t = cootest::Square(true, 0, 400000 + x0, 500000, 50, QStringLiteral("P%1.").arg(int(x0)));
  TSubParcela s;
  s.Nr = "1";
  s.Smas = 2500;
  s.DestTerenType = 1;
  s.CategFol = "A";
  t->SubParceleList.Add(s);
  im->Parcele.Add(t);
  if (withBuilding) {
    TParcela* c = cootest::Square(false, 1, 400010 + x0, 500010, 10, "C");
    c->EditAddress() = ValidAddress();
    c->EditConstrInfo().CodGrupDest = QStringLiteral("CL");
    c->EditConstrInfo().HasNrNiv = true;
    c->EditConstrInfo().NrNiv = 1;
    c->EditConstrInfo().HasAreActe = true;
    c->EditConstrInfo().AreActe = true;
    c->EditConstrInfo().FMentiuni = QStringLiteral("casa");
    im->Parcele.Add(c);
  }
  return im;
}

class FrameCooTest : public imobtest::ImobilFixture {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<QWidget> host;
  TFrameImob* F = nullptr;
  std::unique_ptr<BusWindow> cad;
  QStringList commands;

  void SetUp() override {
    imobtest::ImobilFixture::SetUp();
    GWorkWithPts = true;
    NrZecSup = 0;
    VudIniFileName = dir.filePath("VUD.ini");
    qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    SetCooExchangeFile(dir.filePath("Plovit.$$$"));
    host = std::make_unique<QWidget>();
    F = new TFrameImob(host.get());
    host->resize(1180, 760);
    F->resize(1180, 760);
    F->InitFonts();
    F->InitFrame(false, true, nullptr, nullptr, nullptr);
    F->Imobile().FOperType = otTECH_APPROVAL;  // any number of old properties
    F->Imobile().Add(Property(0, "100", true));
    F->Imobile().Add(Property(100, "101", false));
    F->LoadImobileInTreeView();
    F->SetModificat(false);
    F->SetTreeViewToIni();
    host->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    host.reset();
    CadWndParam = 0;
    cad.reset();
    SetCooExchangeFile(QString());
    qunsetenv("PLOVIT_REGISTRY_FILE");
    qunsetenv("PLOVIT_RUNTIME_DIR");
    VudIniFileName.clear();
    imobtest::ImobilFixture::TearDown();
  }
  // A CAD window on the bus that records the commands sent to it.
  void StartCad() {
    cad = BusWindow::Register("TestCad", "CAD");
    ASSERT_TRUE(cad);
    cad->SetHandler([this](const CopyDataMessage& m) -> qint64 {
      commands << m.text;
      return 1;
    });
    CadWndParam = cad->Handle();
    CadMainWnd = 0;
  }
  void WaitForCommand() {
    QElapsedTimer t;
    t.start();
    while (commands.isEmpty() && t.elapsed() < 3000) PumpCadMessages(20);
  }
  void WriteExchange(const QString& text) {
    QFile f(dir.filePath("Plovit.$$$"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  TImobil* Im(int i) { return F->Imobile().GetImobil(i); }
  TXStringGrid* Coo() { return F->FrameImobCoo1->XStringGridCoo; }
  // The tree's current node as (property, parcel) indexes; parcel -1 for a property.
  std::pair<int, int> TreeCurrent() {
    QTreeWidgetItem* it = F->TreeViewImobParc->currentItem();
    if (!it) return {-1, -1};
    if (!it->parent()) return {F->TreeViewImobParc->indexOfTopLevelItem(it), -1};
    return {F->TreeViewImobParc->indexOfTopLevelItem(it->parent()), it->parent()->indexOfChild(it)};
  }
};

TEST_F(FrameCooTest, PointsEditedThroughThePanelLandInTheModelAndAreOneUndoStep) {
  F->SelectParcelaNode(Im(0)->GetParcela(1));
  EXPECT_EQ(Coo()->Cells(1, 1), "C1");
  F->FrameImobCoo1->RunCooDialog = [](bool, bool, bool zone, bool& modified) {
    EXPECT_FALSE(zone);  // a building has no occupied zone
    // The building grows to 20 m and its first point is renamed.
    for (int i : {2, 3}) {
      TParcPoint p = ParcelaCoo->GetPoint(i);
      p.X += 10;
      ParcelaCoo->SetPoint(i, p);
    }
    TParcPoint p = ParcelaCoo->GetPoint(0);
    p.FNoPt = "C9";
    ParcelaCoo->SetPoint(0, p);
    modified = true;
    return true;
  };
  F->FrameImobCoo1->ButtonEditCoo->click();
  EXPECT_TRUE(F->Modificat());
  EXPECT_EQ(Im(0)->GetParcela(1)->GetPoint(0).FNoPt, "C9");
  EXPECT_EQ(Coo()->Cells(1, 1), "C9");
  EXPECT_EQ(F->XStringGridConstr->Cells(2, 1), "200.0");  // the measured building area

  // Ctrl+Z takes back the edit alone; the panel shows the parcel the undo
  // made, not the one it replaced.
  F->TreeViewImobParc->setFocus();
  ASSERT_TRUE(F->Ctl().CanUndo());
  F->Ctl().Undo();
  F->RefreshAll();
  EXPECT_EQ(F->SelectedParcel(), Im(0)->GetParcela(1));
  EXPECT_EQ(Im(0)->GetParcela(1)->GetPoint(0).FNoPt, "C1");
  EXPECT_EQ(Coo()->Cells(1, 1), "C1");
  EXPECT_EQ(F->XStringGridConstr->Cells(2, 1), "100.0");
  EXPECT_FALSE(F->Ctl().CanUndo());

  // A cancelled dialog changes nothing and adds no undo step.
  F->SetModificat(false);
  F->FrameImobCoo1->RunCooDialog = [](bool, bool, bool, bool&) {
    ParcelaCoo->ClearPoints();
    return false;
  };
  F->FrameImobCoo1->EditCoo();
  EXPECT_FALSE(F->Modificat());
  EXPECT_FALSE(F->Ctl().CanUndo());
  EXPECT_EQ(Im(0)->GetParcela(1)->CountPoint(), 4);
}

TEST_F(FrameCooTest, EnterOrADoubleClickOnTheTreeOpensTheCoordinatesOfTheSelectedParcel) {
  int opened = 0;
  bool zone = false;
  F->FrameImobCoo1->RunCooDialog = [&](bool, bool, bool z, bool&) {
    ++opened;
    zone = z;
    return false;
  };
  F->SelectImobNode(Im(1));  // a property: nothing to edit
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(F->TreeViewImobParc, &enter);
  EXPECT_EQ(opened, 0);
  F->SelectParcelaNode(Im(1)->GetParcela(0));
  QApplication::sendEvent(F->TreeViewImobParc, &enter);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(zone);  // the land shows its occupied zone
  QTreeWidgetItem* it = F->TreeViewImobParc->topLevelItem(0)->child(1);
  emit F->TreeViewImobParc->itemDoubleClicked(it, 0);
  EXPECT_EQ(opened, 2);
  // Every selection fills the panel: the land of the second property.
  EXPECT_EQ(Coo()->Cells(1, 1), "P100.1");
}

TEST_F(FrameCooTest, AnOutlineAnswerLandsInTheParcelThatAskedAndTheAreaInItsLandRow) {
  StartCad();
  F->SelectParcelaNode(Im(0)->GetParcela(1));
  F->FrameImobCoo1->ButtonSelPoly->click();
  WaitForCommand();
  ASSERT_TRUE(commands.join('|').contains("+SelEntPoly ")) << commands.join('|').toStdString();
  // The user selects the other property's land before the CAD answers.
  F->SelectParcelaNode(Im(1)->GetParcela(0));
  WriteExchange("ENT_POLY\r\n3AF\r\nN1 400011 500011\r\nN2 400011 500015\r\nN3 400015 500015\r\nEND\r\n");
  F->FrameImobCoo1->Ctl().OnCopyData("POLY_SAVED", 1);
  ASSERT_EQ(Im(0)->GetParcela(1)->CountPoint(), 3);
  EXPECT_EQ(Im(0)->GetParcela(1)->FCadHnd, "3AF");
  EXPECT_EQ(Im(1)->GetParcela(0)->CountPoint(), 4);
  EXPECT_TRUE(F->Modificat());
  EXPECT_EQ(Coo()->Cells(1, 1), "P100.1");  // the panel still shows the selection
  F->Ctl().Undo();
  F->RefreshAll();
  EXPECT_EQ(Im(0)->GetParcela(1)->CountPoint(), 4);  // one undo step

  // The "°" button of the land grid's area cell asks for the current land row.
  commands.clear();
  F->SelectParcelaNode(Im(0)->GetParcela(0));
  F->SelectGridCell(true, 0, lcSmas);
  auto* ed = dynamic_cast<TEditCellEditor*>(F->XStringGridTeren->Columns(lcSmas)->Editor());
  ASSERT_NE(ed, nullptr);
  EXPECT_TRUE(ed->hasElipsis);
  EXPECT_EQ(ed->ElipsisCaption, QString::fromUtf8("°"));
  ASSERT_TRUE(ed->OnElipsisClick);
  ed->OnElipsisClick(nullptr);
  QApplication::processEvents();
  WaitForCommand();
  ASSERT_TRUE(commands.join('|').contains("+GetAreaPoly ")) << commands.join('|').toStdString();
  F->SelectParcelaNode(Im(1)->GetParcela(0));
  WriteExchange("AREA_POLY\r\n2480.4\r\n");
  F->FrameImobCoo1->Ctl().OnCopyData("POLY_AREA", 1);
  EXPECT_DOUBLE_EQ(Im(0)->GetParcelaTeren()->GetSubParcela(0).Smas, 2480);
  EXPECT_DOUBLE_EQ(Im(1)->GetParcelaTeren()->GetSubParcela(0).Smas, 2500);
}

TEST_F(FrameCooTest, TheWholeWorkButtonsSitUnderTheTree) {
  auto* renum = F->FrameImobCoo1->ButtonRenumAll;
  auto* inv = F->FrameImobCoo1->ButtonEditInv;
  EXPECT_EQ(renum->parentWidget(), F->PanelImobLst);
  EXPECT_EQ(inv->parentWidget(), F->PanelImobLst);
  EXPECT_TRUE(renum->isVisible());
  EXPECT_TRUE(renum->isEnabled());
  EXPECT_FALSE(inv->isVisible());
  F->ShowInventoryButton(true);
  EXPECT_TRUE(inv->isVisible());
  F->FrameImobCoo1->AskStartName = [](QString& name) {
    name = "100";
    return true;
  };
  renum->click();
  EXPECT_TRUE(F->Modificat());
  EXPECT_EQ(TreeCurrent(), (std::pair<int, int>{0, -1}));  // the first property
  EXPECT_EQ(Im(0)->GetParcela(0)->GetPoint(0).FNoPt, "100");
  F->Ctl().Undo();
  F->RefreshAll();
  EXPECT_EQ(Im(0)->GetParcela(0)->GetPoint(0).FNoPt, "P0.1");
}

TEST_F(FrameCooTest, AValidationFaultSelectsItsPlaceInTheFrame) {
  vocabtest::TRecordingSink sink;
  bool areaFault = false;
  EXPECT_TRUE(F->IsValidDate(false, areaFault));
  ASSERT_TRUE(sink.shown.isEmpty()) << sink.shown.first().text.toStdString();

  struct Case {
    const char* name;
    std::function<void(TImobile&)> spoil;
    std::pair<int, int> node;  // the tree's current node
    const char* focus;         // the focused control's object name
    int row = -1, col = -1;    // the focused grid's or list's current cell
  };
  const Case cases[] = {
      {"no cadastral number", [](TImobile& w) { w.GetImobil(1)->FNrCad.clear(); }, {1, -1},
       "ValueListEditorPropImob", 2, 1},
      {"a point name twice in the land",
       [](TImobile& w) {
         TParcela* t = w.GetImobil(0)->GetParcela(0);
         TParcPoint p = t->GetPoint(3);
         p.FNoPt = t->GetPoint(1).FNoPt;
         t->SetPoint(3, p);
       },
       {0, 0}, "TreeViewImobParc", 4, 1},
      {"no sub-parcel", [](TImobile& w) { w.GetImobil(1)->GetParcela(0)->SubParceleList.Clear(); }, {1, 0},
       "XStringGridTeren", 1, 0},
      {"land area and sub-parcels differ",
       [](TImobile& w) {
         TSubParcela s = w.GetImobil(0)->GetParcela(0)->GetSubParcela(0);
         s.Smas = 2000;
         w.GetImobil(0)->GetParcela(0)->SetSubParcela(0, s);
       },
       {0, 0}, "EditRealStotTeren"},
  };
  for (const Case& c : cases) {
    F->ClearAll();
    F->Imobile().FOperType = otTECH_APPROVAL;
    F->Imobile().Add(Property(0, "100", true));
    F->Imobile().Add(Property(100, "101", false));
    c.spoil(F->Imobile());
    F->LoadImobileInTreeView();
    F->SelectImobNode(Im(0));
    sink.shown.clear();
    QApplication::setActiveWindow(host.get());
    EXPECT_FALSE(F->IsValidDate(false, areaFault)) << c.name;
    EXPECT_EQ(sink.shown.size(), 1) << c.name;
    EXPECT_EQ(TreeCurrent(), c.node) << c.name;
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << c.name;
    EXPECT_EQ(focus->objectName(), c.focus) << c.name;
    if (c.row < 0) continue;
    if (auto* g = qobject_cast<QTableWidget*>(focus)) {
      EXPECT_EQ(g->currentRow(), c.row) << c.name;
    } else if (c.focus == QStringLiteral("XStringGridTeren")) {
      EXPECT_EQ(F->XStringGridTeren->Row(), c.row) << c.name;
      EXPECT_EQ(F->XStringGridTeren->Col(), c.col) << c.name;
    } else {
      EXPECT_EQ(Coo()->Row(), c.row) << c.name;  // the repeated name's row in the panel
    }
  }
}

// The frame's fonts from the program's font settings, at the default
// resolution: the frame, its titles and its totals in the window font (the
// titles and totals bold), the tree, value lists and memos a point under
// the options size, the coordinates grid in the table fonts with rows of 18
// pixels plus 1 (the land and building rows too), the land and building
// headers two sizes under the table header's (never under 7) with the header
// rows fitted to their lines.
TEST_F(FrameCooTest, TheFontsOfTheFontSettings) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  struct {
    int head, wantHead;
  } const cases[] = {{12, 10}, {8, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    fonts.winFontName = QStringLiteral("DejaVu Serif");
    fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
    fonts.winFontSize = 14;
    fonts.optFontSize = 13;
    fonts.tabFontSize = 11;
    fonts.tabHeadSize = c.head;
    F->InitFonts();
    fonts = saved;
    ASSERT_LE(F->logicalDpiX(), 96);
    EXPECT_EQ(F->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(F->font().pointSize(), 14);
    EXPECT_TRUE(F->LabelPropTitle->font().bold());
    for (QLineEdit* e : {F->EditRealStotTeren, F->EditRealSacteConstr}) {
      EXPECT_EQ(e->font().pointSize(), 14);
      EXPECT_TRUE(e->font().bold());
    }
    int boldCaptions = 0;
    for (QLabel* l : F->findChildren<QLabel*>())
      if (l->buddy() == F->EditRealStotTeren) boldCaptions += l->font().bold() && l->font().pointSize() == 14;
    EXPECT_EQ(boldCaptions, 1);
    EXPECT_EQ(F->TreeViewImobParc->font().pointSize(), 12);
    EXPECT_EQ(F->MemoAdresa->font().pointSize(), 12);
    TXStringGrid* coo = F->FrameImobCoo1->XStringGridCoo;
    EXPECT_EQ(coo->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(coo->font().pointSize(), 11);
    EXPECT_EQ(coo->DefaultRowHeight(), 18 + 1);
    for (auto [g, lines] : {std::pair{F->XStringGridTeren, 2}, std::pair{F->XStringGridConstr, 3}}) {
      EXPECT_EQ(g->Columns(1)->HeaderFont.pointSize(), c.wantHead);
      EXPECT_GE(g->RowHeights(0), lines * QFontMetrics(g->Columns(1)->HeaderFont).height());
      // Their rows as high as the coordinates' rows.
      ASSERT_GE(g->RowCount(), 2);
      EXPECT_EQ(g->RowHeights(1), 18 + 1);
      EXPECT_EQ(g->DefaultRowHeight(), 18 + 1);
    }
  }
}

}  // namespace
