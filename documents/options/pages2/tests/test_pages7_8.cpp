// Pages "Documentaţie cadastrală" and "Atribute" and the hook that gives
// them (with "Foaia colectivă") to the options dialog: a working copy off
// its defaults shown and taken back equal, disabled and hidden controls
// included; the enabling rule; the print-driver hint in any letter case;
// the block picker under the symbol folder; the attribute tints.
#include "CadWindow.h"
#include "OptVUDWork.h"
#include "Pages2Hook.h"
#include "PlovitTest.h"
#include "TabAtributePage.h"
#include "TabDocCadPage.h"
#include "TabFoaiaColPage.h"
#include "XStringGrid.h"
#include "AttribTable.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {
TOptVUDWork OffDefaults() {
  TOptVUDWork w;
  TGenValueOptVUD& r = w.Rec;
  r.ConfirmScriePesteCP = true;
  r.ComplSaveCP = false;  // the confirmation box is disabled but keeps its value
  r.SaveFisGenProgCP = false;
  r.OpenPdfDocFinCP = false;
  r.SaveFileBakCP = false;
  r.SignPADCP = false;  // hidden boxes keep their values
  r.SignDocFinCP = false;
  r.LockLayCarPAD = false;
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
  TPages2Hook hook;
  EXPECT_EQ(hook.Pages(), (QList<int>{7, 8, 9, 10, 11, 12}));
  const TOptVUDWork w = OffDefaults();
  hook.Load(w, -1);
  EXPECT_FALSE(hook.DocCad()->Checks[TTabDocCadPage::cbConfirm]->isEnabled());
  EXPECT_TRUE(hook.DocCad()->Checks[TTabDocCadPage::cbSignPAD]->isHidden());
  TOptVUDWork back;  // the design values
  hook.Save(back);
  back.AtribModified = w.AtribModified;
  for (auto& f : back.FoaiaCol.FontAnx) f.HasColor = false;
  TOptVUDWork expect = w;
  for (auto& f : expect.FoaiaCol.FontAnx) f.HasColor = false;
  EXPECT_TRUE(back == expect);
  EXPECT_EQ(back.Rec.OptDocCadCP, w.Rec.OptDocCadCP);
  EXPECT_EQ(back.PrintPdf, w.PrintPdf);
  EXPECT_EQ(back.BlkNord, w.BlkNord);
  EXPECT_DOUBLE_EQ(back.ScBlkNord, w.ScBlkNord);
  // The PAD page's "Da" gives SavePdfPAD.
  {
    TOptVUDWork da = w;
    da.FisPdfDxfPAD[1].Save = QStringLiteral("Da");
    hook.Load(da, -1);
  }
  hook.Save(back);
  EXPECT_TRUE(back.Rec.OptDocCadCP.SavePdfPAD);
}

TEST(Pages7And8, EnablingRuleAndDefaults) {
  TTabDocCadPage page;
  TOptVUDWork def;
  TOptVUDWork back;
  page.SavePage(back);
  EXPECT_TRUE(back == def);
  auto* compl_ = page.Checks[TTabDocCadPage::cbComplSave];
  auto* confirm = page.Checks[TTabDocCadPage::cbConfirm];
  for (bool ticked : {false, true, false}) {
    if (compl_->isChecked() != ticked) compl_->click();
    EXPECT_EQ(confirm->isEnabled(), ticked);
  }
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
    OptVUDCadKind = kind;
    TTabDocCadPage p;
    EXPECT_EQ(p.XStringGridPropsPrintPdf->Cells(1, 1), QLatin1String(PdfPlotDrivers[kind].config)) << kind;
    EXPECT_EQ(p.XStringGridPropsPrintPdf->Cells(1, 2), GetPaperNameA4(kind)) << kind;
    EXPECT_EQ(p.XStringGridPropsPrintPdf->Cells(1, 4), "monochrome.ctb");
  }
  OptVUDCadKind = 4;
}

TEST(Pages7And8, BlockPickedUnderTheSymbolFolder) {
  TTabDocCadPage page;
  page.FCaleBlkSymb = QStringLiteral("/opt/plovit/Blocuri");
  QString seenStart;
  QString answer = QStringLiteral("/opt/plovit/Blocuri/nord/Nord3.dwg");
  Pages2Hooks().OpenFile = [&](QWidget*, const QString&, const QString& start, const QString&) {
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
  Pages2Hooks().OpenFile = nullptr;
}

TEST(Pages7And8, AttributeRowsNamesAndTints) {
  TTabAtributePage page;
  EXPECT_EQ(page.XStringGridAtrib->RowCount(), 286);
  EXPECT_EQ(page.XStringGridAtrib->Cells(2, 1), DefaultLstTipAtrib()[0].id);
  EXPECT_EQ(page.XStringGridAtrib->Cells(1, 1), DefaultLstTipAtrib()[0].Name);
  EXPECT_TRUE(page.XStringGridAtrib->Columns(1)->LockedForChanges());
  TOptVUDWork w;
  page.SavePage(w);
  EXPECT_FALSE(w.AtribModified);  // nothing edited: the names are not rewritten
  page.XStringGridAtrib->SetCell(2, 3, QStringLiteral(" NUME_NOU "));
  page.SavePage(w);
  EXPECT_TRUE(w.AtribModified);
  EXPECT_EQ(w.Atrib[2], " NUME_NOU ");  // trimmed when the copy writes it
  // Tints: white groups none, the others their colour at 32.
  int tinted = 0, plain = 0;
  for (int i = 0; i < kAtribCount; ++i) {
    const QColor t = AtribRowTint(i);
    const uint32_t c = DefaultLstTipAtrib()[size_t(i)].Color & 0xFFFFFF;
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
