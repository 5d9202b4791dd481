// Pages "Documentaţie cadastrală" and "Atribute" and the hook that gives
// them (with "Foaia colectivă") to the options dialog: a working copy off
// its defaults shown and taken back equal, disabled and hidden controls
// included; the enabling rule; the print-driver hint in any letter case;
// the block picker under the symbol folder; the CP layer grid (pick lists,
// name cleaning, hint, the saved section read by python3); the attribute
// tints.
#include "CadWindow.h"
#include "OptVUDWork.h"
#include "FormOptVUD.h"
#include "DocumentationPages.h"
#include "PlovitTest.h"
#include "PageAttributes.h"
#include "PageDocCad.h"
#include "PageCollectiveSheet.h"
#include "XStringGrid.h"
#include "MsgSink.h"
#include "VudGlobals.h"
#include "AttribTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>

#include "FisLay.h"
#include "LayDrawVUD.h"
#include "OptVUDShared.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {
cadastre::TOptVUDWork OffDefaults() {
  cadastre::TOptVUDWork w;
  cadastre::TGenValueOptVUD& r = w.Rec;
  r.ConfirmScriePesteCP = true;
  r.ComplSaveCP = false;  // the confirmation box is disabled but keeps its value
  r.SaveFisGenProgCP = false;
  r.OpenPdfDocFinCP = false;
  r.SaveFileBakCP = false;
  r.SignPADCP = false;  // hidden boxes keep their values
  r.SignDocFinCP = false;
  r.LockLayCarPAD = false;
  // Every layer field off its default (the contents are the program's own).
  for (int i = 0; i < r.LstLayDrawCP.GetCountLay(); ++i) {
    cadastre::TItemLay& l = r.LstLayDrawCP.LstItems[i];
    l.Nume = QStringLiteral("STRAT_%1").arg(i);
    l.Cul = 255 - 40 * i;
    l.Gros = i % 2 ? 0.35 : 2.11;
  }
  r.OptDocCadCP.ExtAllNode = false;
  r.OptDocCadCP.OrdMsgErrTip = true;
  r.OptDocCadCP.ClearZip = false;
  r.OptDocCadCP.ClearPdf = true;
  r.OptDocCadCP.SavePdfPAD = false;
  w.FisPdfDxfPAD[1].Save = QStringLiteral("Nu");
  w.BlkNord = QStringLiteral("sub/Nord2.dwg");
  w.ScBlkNord = 0.12345678;
  w.PrintPdf = {QStringLiteral("Print As PDF.pc3"), QStringLiteral("ISO A4"), QStringLiteral("ISO A3"),
                QStringLiteral("grayscale.ctb")};
  w.Atrib[0] = QStringLiteral("NUME_AUT");
  w.Atrib[284] = QStringLiteral("ULTIMUL");
  w.FoaiaCol.TextData = QStringLiteral("Data întocmirii:");
  return w;
}
}  // namespace

TEST(Pages7And8, WorkingCopyShownAndTakenBackEqual) {
  QTemporaryDir dir;
  OptVUDProgFolder = dir.path();
  ClearOptVUDPageHooks();
  RegisterDocumentationPages();
  TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 30000);
  // Every page of the library in the scrolled area of its key.
  for (const char* key : {"cp_doccad", "cp_atribute", "cp_fisiere", "cp_pad", "cp_plns_rel", "cp_foaia_col"}) {
    QWidget* page = form.PageWidget(QLatin1String(key));
    ASSERT_NE(page, nullptr) << key;
    EXPECT_TRUE(form.PageScrollBox(QLatin1String(key))->isAncestorOf(page)) << key;
  }
  auto* docCad = dynamic_cast<TTabDocCadPage*>(form.PageWidget(QStringLiteral("cp_doccad")));
  ASSERT_NE(docCad, nullptr);
  const TOptVUDWork w = OffDefaults();
  // The copy onto every page and back, the design values under it.
  auto show = [&](const TOptVUDWork& copy) {
    form.Work() = copy;
    form.ShowWorkOnPages(-1);
  };
  auto take = [&](TOptVUDWork& into) {
    form.Work() = into;
    form.TakeWorkFromPages();
    into = form.Work();
  };
  show(w);
  EXPECT_FALSE(docCad->Checks[TTabDocCadPage::cbConfirm]->isEnabled());
  EXPECT_TRUE(docCad->Checks[TTabDocCadPage::cbSignPAD]->isHidden());
  TOptVUDWork back;  // the design values
  take(back);
  back.AtribModified = w.AtribModified;
  for (auto& f : back.FoaiaCol.FontAnx) f.HasColor = false;
  cadastre::TOptVUDWork expect = w;
  for (auto& f : expect.FoaiaCol.FontAnx) f.HasColor = false;
  EXPECT_TRUE(back == expect);
  EXPECT_EQ(back.Rec.OptDocCadCP, w.Rec.OptDocCadCP);
  EXPECT_EQ(back.PrintPdf, w.PrintPdf);
  EXPECT_EQ(back.BlkNord, w.BlkNord);
  EXPECT_DOUBLE_EQ(back.ScBlkNord, w.ScBlkNord);
  EXPECT_EQ(back.Rec.LstLayDrawCP, w.Rec.LstLayDrawCP);
  // The PAD page's "Da" gives SavePdfPAD.
  {
    cadastre::TOptVUDWork da = w;
    da.FisPdfDxfPAD[1].Save = QStringLiteral("Da");
    show(da);
  }
  take(back);
  EXPECT_TRUE(back.Rec.OptDocCadCP.SavePdfPAD);
  ClearOptVUDPageHooks();
}

TEST(Pages7And8, EnablingRuleAndDefaults) {
  TTabDocCadPage page;
  cadastre::TOptVUDWork def;
  cadastre::TOptVUDWork back;
  page.SavePage(back);
  EXPECT_TRUE(back == def);
  auto* compl_ = page.Checks[TTabDocCadPage::cbComplSave];
  auto* confirm = page.Checks[TTabDocCadPage::cbConfirm];
  for (bool ticked : {false, true, false}) {
    if (compl_->isChecked() != ticked) compl_->click();
    EXPECT_EQ(confirm->isEnabled(), ticked);
  }
}

TEST(Pages7And8, LayerGridDefaultsPickListsAndNameCleaning) {
  TTabDocCadPage page;
  TLayerGrid* g = page.XStringGridLayCP;
  ASSERT_NE(g, nullptr);
  // The five default layers: colour by name, the layer's own weight, the
  // content not editable.
  ASSERT_EQ(g->rowCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const cadastre::TItemLay& d = cadastre::DefLayCP()[i];
    EXPECT_EQ(g->item(i, 0)->text(), d.Nume);
    EXPECT_EQ(g->item(i, 1)->text(), CadColorName(d.Cul));
    EXPECT_EQ(g->item(i, 2)->text(), LineWeightItems().first());
    EXPECT_EQ(g->item(i, 3)->text(), d.Cont);
    EXPECT_TRUE(g->item(i, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(i, 3)->flags() & Qt::ItemIsEditable);
  }
  // The pick lists: item k of the colours is colour k + 1; the weights have
  // "Implicit" and the 24 standard weights.
  const QModelIndex cul = g->model()->index(1, 1);
  QWidget* e = g->itemDelegateForColumn(1)->createEditor(g->viewport(), QStyleOptionViewItem(), cul);
  auto* combo = qobject_cast<QComboBox*>(e);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 255);
  combo->setCurrentIndex(0);
  g->itemDelegateForColumn(1)->setModelData(combo, g->model(), cul);
  delete e;
  const QModelIndex gros = g->model()->index(2, 2);
  e = g->itemDelegateForColumn(2)->createEditor(g->viewport(), QStyleOptionViewItem(), gros);
  combo = qobject_cast<QComboBox*>(e);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 25);
  combo->setCurrentText(QStringLiteral("0.53 mm"));
  g->itemDelegateForColumn(2)->setModelData(combo, g->model(), gros);
  delete e;
  // Picking an item in the cell's list ends the edit with it.
  g->editItem(g->item(0, 1));
  auto* open = g->viewport()->findChild<QComboBox*>();
  ASSERT_NE(open, nullptr);
  open->setCurrentIndex(4);
  emit open->activated(4);
  QCoreApplication::processEvents();
  EXPECT_EQ(g->item(0, 1)->text(), CadColorName(5));
  EXPECT_EQ(g->indexWidget(g->model()->index(0, 1)), nullptr);  // the edit has ended
  struct Row {
    const char* typed;  // a layer name as typed (or pasted)
    const char* saved;
  } names[] = {{"  LIMITE  ", "LIMITE"},
               {"A/B=C?D\\E", "A_B_C_D_E"},
               {"x:y", "x-y"},
               {"NUME_FOARTE_LUNG_DE_LAYER_PESTE_31_CARACTERE", "NUME_FOARTE_LUNG_DE_LAYER_PESTE"},
               {"", ""}};
  for (int i = 0; i < 5; ++i) g->item(i, 0)->setText(QString::fromUtf8(names[i].typed));
  g->item(3, 1)->setText(QStringLiteral("no such colour"));  // pasted: not a colour
  g->item(4, 2)->setText(QStringLiteral("wide"));            // not a weight
  cadastre::TOptVUDWork back;
  page.SavePage(back);
  const cadastre::TLstLayDraw& l = back.Rec.LstLayDrawCP;
  ASSERT_EQ(l.GetCountLay(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(l.LstItems[i].Nume, QString::fromUtf8(names[i].saved)) << i;
    EXPECT_EQ(l.LstItems[i].Cont, cadastre::DefLayCP()[i].Cont);
  }
  EXPECT_EQ(l.LstItems[1].Cul, 1);
  EXPECT_DOUBLE_EQ(l.LstItems[2].Gros, 0.53);
  EXPECT_EQ(l.LstItems[3].Cul, 0);
  EXPECT_DOUBLE_EQ(l.LstItems[4].Gros, -1);
  EXPECT_EQ(l.LstItems[0].Cul, 5);  // picked in the list above
  // A weight off the list shows (and is saved) as the layer's own.
  cadastre::TOptVUDWork odd;
  odd.Rec.LstLayDrawCP.LstItems[0].Gros = 0.33;
  odd.Rec.LstLayDrawCP.LstItems[1].Cul = 300;
  page.LoadPage(odd);
  EXPECT_EQ(g->item(0, 2)->text(), LineWeightItems().first());
  EXPECT_TRUE(g->item(1, 1)->text().isEmpty());
  page.SavePage(back);
  EXPECT_DOUBLE_EQ(back.Rec.LstLayDrawCP.LstItems[0].Gros, -1);
  // The restored defaults give the five layers back.
  page.LoadPage(cadastre::TOptVUDWork());
  page.SavePage(back);
  EXPECT_EQ(back.Rec.LstLayDrawCP, cadastre::TOptVUDWork().Rec.LstLayDrawCP);
  // The content as hint only where its column is narrower than the text.
  g->setColumnWidth(3, 2000);
  EXPECT_TRUE(g->CellHint(0, 3).isEmpty());
  g->horizontalHeader()->setStretchLastSection(false);
  g->setColumnWidth(3, 10);
  EXPECT_EQ(g->CellHint(0, 3), cadastre::DefLayCP()[0].Cont);
  EXPECT_TRUE(g->CellHint(0, 0).isEmpty());
}

TEST(Pages7And8, LayerSectionReadByPython) {
  QTemporaryDir dir;
  TTabDocCadPage page;
  cadastre::TOptVUDWork w = OffDefaults();
  page.LoadPage(w);
  page.XStringGridLayCP->item(2, 0)->setText(QStringLiteral("TEXT;NOU"));
  cadastre::TOptVUDWork saved;
  page.SavePage(saved);
  const QString file = dir.filePath("VUD.ini");
  QString why;
  ASSERT_TRUE(cadastre::SaveAllOptVUD(saved, file, true, false, false, 0, &why)) << why.toStdString();
  const char* script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-16')\n"
      "s=c['VUD CP options']\n"
      "for i in range(5): print(s['LayNume%d'%i], int(s['LayCul%d'%i]), '%.2f'%float(s['LayGros%d'%i]))\n"
      "print(s['LockLayCarPAD'], 'LayNume5' in s)\n";
  const test::ProcResult r = test::Run("python3", {"-c", script, file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).trimmed().split(u'\n');
  ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
  for (int i = 0; i < 5; ++i) {
    const cadastre::TItemLay& l = w.Rec.LstLayDrawCP.LstItems[i];
    const QString name = i == 2 ? QString::fromUtf8("TEXT\u00b8NOU") : l.Nume;
    EXPECT_EQ(lines[i], QStringLiteral("%1 %2 %3").arg(name).arg(l.Cul).arg(l.Gros, 0, 'f', 2)) << i;
  }
  EXPECT_EQ(lines[5], "0 False");  // the lock off; no sixth layer
}

TEST(Pages7And8, PrintDriverHintInAnyLetterCase) {
  struct Row {
    const char* cell;
    const char* hint;
  } rows[] = {{"DWG to PDF.pc3", "Driver AutoCAD"},   {"dwg to pdf.PC3", "Driver AutoCAD"},
              {"DWG To PDF.pc3", "Driver GstarCAD"},  // exact name first
              {"Print As PDF.pc3", "Driver BricsCAD"}, {"DWG to PDF.pc5", "Driver ZwCAD"},
              {"Microsoft Print to PDF", "Driver Windows"}, {"Other.pc3", ""}};
  for (const Row& r : rows) EXPECT_EQ(PrintDriverHint(r.cell), QString(r.hint)) << r.cell;
  TTabDocCadPage page;
  page.XStringGridPropsPrintPdf->SetCells(1, 1, QStringLiteral("print as pdf.pc3"));
  EXPECT_EQ(page.PrintGridHint(1, 1), "Driver BricsCAD");
  EXPECT_TRUE(page.PrintGridHint(1, 2).isEmpty());
  // The defaults follow the CAD kind.
  for (int kind = 0; kind <= 4; ++kind) {
    cadastre::OptVUDCadKind = kind;
    TTabDocCadPage p;
    EXPECT_EQ(p.XStringGridPropsPrintPdf->Cells(1, 1), QLatin1String(PdfPlotDrivers[kind].config)) << kind;
    EXPECT_EQ(p.XStringGridPropsPrintPdf->Cells(1, 2), GetPaperNameA4(kind)) << kind;
    EXPECT_EQ(p.XStringGridPropsPrintPdf->Cells(1, 4), "monochrome.ctb");
  }
  cadastre::OptVUDCadKind = 4;
}

TEST(Pages7And8, BlockPickedUnderTheSymbolFolder) {
  TTabDocCadPage page;
  page.FCaleBlkSymb = QStringLiteral("/opt/plovit/Blocuri");
  QString seenStart;
  QString answer = QStringLiteral("/opt/plovit/Blocuri/nord/Nord3.dwg");
  OptPageDialogs().OpenFile = [&](QWidget*, const QString&, const QString& start, const QString&) {
    seenStart = start;
    return answer;
  };
  page.ButtonedEditBlkNordPAD->setText(QStringLiteral("Nord1.dwg"));
  page.ButtonedEditBlkNordPADRightButtonClick();
  EXPECT_EQ(seenStart, "/opt/plovit/Blocuri/Nord1.dwg");
  EXPECT_EQ(page.ButtonedEditBlkNordPAD->text(), "nord/Nord3.dwg");
  answer = QStringLiteral("/elsewhere/N.dwg");  // outside the folder: kept whole
  page.ButtonedEditBlkNordPADRightButtonClick();
  EXPECT_EQ(page.ButtonedEditBlkNordPAD->text(), "/elsewhere/N.dwg");
  answer.clear();  // cancelled
  page.ButtonedEditBlkNordPADRightButtonClick();
  EXPECT_EQ(page.ButtonedEditBlkNordPAD->text(), "/elsewhere/N.dwg");
  OptPageDialogs().OpenFile = nullptr;
}

TEST(Pages7And8, AttributeRowsNamesAndTints) {
  TTabAtributePage page;
  EXPECT_EQ(page.XStringGridAtrib->RowCount(), 286);
  EXPECT_EQ(page.XStringGridAtrib->Cells(2, 1), cadastre::DefaultLstTipAtrib()[0].id);
  EXPECT_EQ(page.XStringGridAtrib->Cells(1, 1), cadastre::DefaultLstTipAtrib()[0].Name);
  EXPECT_TRUE(page.XStringGridAtrib->Columns(1)->LockedForChanges());
  cadastre::TOptVUDWork w;
  page.SavePage(w);
  EXPECT_FALSE(w.AtribModified);  // nothing edited: the names are not rewritten
  page.XStringGridAtrib->SetCell(2, 3, QStringLiteral(" NUME_NOU "));
  page.SavePage(w);
  EXPECT_TRUE(w.AtribModified);
  EXPECT_EQ(w.Atrib[2], " NUME_NOU ");  // trimmed when the copy writes it
  // Tints: white groups none, the others their colour at 32.
  int tinted = 0, plain = 0;
  for (int i = 0; i < cadastre::kAtribCount; ++i) {
    const QColor t = AtribRowTint(i);
    const uint32_t c = cadastre::DefaultLstTipAtrib()[size_t(i)].Color & 0xFFFFFF;
    if (c == 0xFFFFFF) {
      EXPECT_FALSE(t.isValid()) << i;
      ++plain;
    } else {
      ASSERT_TRUE(t.isValid()) << i;
      EXPECT_EQ(t.alpha(), 32);
      EXPECT_EQ(t.red(), int(c & 0xFF));
      ++tinted;
    }
  }
  EXPECT_GT(tinted, 0);
  EXPECT_FALSE(AtribRowTint(285).isValid());
}

// OK stopped by a grid: a model file named twice has its first row selected
// and the pointer on the second one's file (the operation type shown); two
// overlapping attribute names are shown one after the other, the first
// while the warning asks, the second once it is answered.
TEST(Pages7And8, AFailedGridCheckShowsItsRowsAndPointsAtTheSecond) {
  QTemporaryDir dir;
  OptVUDProgFolder = dir.path();
  OptVUDCaleBlkSymb = dir.path();
  struct Sink : TMsgSink {
    QStringList errors;
    std::function<void()> onWarning;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
    void ShowAtentMsg(const QString&, bool, bool) override {}
    int ShowMsgCont(bool, bool, const QString&, bool, bool& checked) override {
      checked = false;
      if (onWarning) onWarning();
      return mrYes;
    }
  } sink;
  SetMsgSink(&sink);
  ClearOptVUDPageHooks();
  RegisterDocumentationPages();
  const bool keepMove = GMutaMouse;
  const bool keepShow = ShowMsgFlags[3];
  GMutaMouse = ShowMsgFlags[3] = true;
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 30000);
    form.show();
    TOptVUDWork& w = form.Work();
    TPersAut& p = w.Rec.PersAut;
    p.Nume = QStringLiteral("Pop"), p.Prenume = QStringLiteral("Ana"), p.CnpCui = QStringLiteral("1800101221144");
    p.SerAut = QStringLiteral("RO-B-F"), p.NrAut = QStringLiteral("1"), p.CatCls = QStringLiteral("A"), p.CatClsIdx = 0;
    for (auto& m : w.Models) m.Path.clear(), m.LstFileModel.clear();
    w.ModelsPP.Path.clear(), w.ModelsPP.LstFileModel.clear();
    test::Touch(dir.filePath(QStringLiteral("Cerere.rtf")));
    w.Models[3].Path = dir.path();
    w.Models[3].LstFileModel.resize(2);
    w.Models[3].LstFileModel[0].FileName = QStringLiteral("Cerere.rtf");
    w.Models[3].LstFileModel[1].FileName = QStringLiteral("Cerere.rtf");
    form.ShowWorkOnPages(-1);
    QCursor::setPos(QPoint(1, 1));
    EXPECT_FALSE(form.AcceptOptions());
    ASSERT_TRUE(form.LastCheckFail().has_value());
    EXPECT_EQ(form.LastCheckFail()->Check, QStringLiteral("25"));
    EXPECT_EQ(form.LastCheckFail()->Row2, 2);
    EXPECT_EQ(form.ActivePage(), 9);
    ASSERT_EQ(sink.errors.size(), 1);
    auto* models = dynamic_cast<TXStringGrid*>(form.FindPageControl(QStringLiteral("XStringGridFisModel")));
    ASSERT_NE(models, nullptr);
    EXPECT_TRUE(models->RowIsSelected(1));
    EXPECT_FALSE(models->RowIsSelected(2));
    EXPECT_TRUE(models->MouseCursorIsInsideCell(1, 2));

    form.Work().Models[3].LstFileModel.clear();
    form.Work().Atrib[4] = QStringLiteral("QQQXX");
    form.Work().Atrib[9] = QStringLiteral("QQQ42");
    form.Work().AtribModified = true;
    form.ShowWorkOnPages(-1);
    auto* atrib = dynamic_cast<TXStringGrid*>(form.FindPageControl(QStringLiteral("XStringGridAtrib")));
    ASSERT_NE(atrib, nullptr);
    int rowWhileAsked = -1, pageWhileAsked = -1;
    sink.onWarning = [&] { rowWhileAsked = atrib->Row(), pageWhileAsked = form.ActivePage(); };
    EXPECT_FALSE(form.AcceptOptions());
    ASSERT_TRUE(form.LastCheckFail().has_value());
    const TOptCheckFail f = *form.LastCheckFail();
    EXPECT_EQ(f.Check, QStringLiteral("21"));
    EXPECT_EQ(atrib->Cells(2, f.Row), QStringLiteral("QQQXX"));
    EXPECT_EQ(atrib->Cells(2, f.Row2), QStringLiteral("QQQ42"));
    EXPECT_EQ(pageWhileAsked, 8);
    EXPECT_EQ(rowWhileAsked, f.Row);
    EXPECT_EQ(atrib->Row(), f.Row2);
  }
  GMutaMouse = keepMove;
  ShowMsgFlags[3] = keepShow;
  SetMsgSink(nullptr);
  ClearOptVUDPageHooks();
}
