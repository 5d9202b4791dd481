// Pages "PAD" and "Planşă releveu": a working copy off its defaults shown
// and taken back equal, disabled controls included; the annex texts by
// operation type; "VAlignPAD" and its buttons; the enabling rules; the
// lower bound of the remarks factor; a font the catalogue lacks kept; the
// dimension bounds.
#include "AccScalesEdit.h"
#include "EditReal.h"
#include "FontLst.h"
#include "OptVUDWork.h"
#include "PlovitTest.h"
#include "PagePad.h"
#include "PageSurveySheet.h"
#include "XStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {
cadastre::TOptVUDWork OffDefaults() {
  cadastre::TOptVUDWork w;
  w.VAlignPAD = 4;
  w.FontsPAD = {QStringLiteral("VERDANA;VERDANA.TTF"), QStringLiteral("NO SUCH FONT;NOSUCH.TTF"), QString()};
  w.PropsPAD[0] = 3.25;
  w.PropsPAD[22] = 400;
  w.ProcMinDes = 70;
  w.FactMinText = 0.95;
  w.MentWtxt = 1.2;
  w.AlTxtColMent = 0;
  w.AlTxtDataV = 2;
  w.TextePAD[2].TitluLin2CU = QStringLiteral("CU alipire");
  w.TextePAD[11].NrAnexa = QStringLiteral("99");  // kept though never shown
  w.FisPdfDxfPAD[0].Dir = QStringLiteral("DXF");
  w.FisPdfDxfPAD[1].Save = QStringLiteral("Nu");
  w.UseFiltrExpDxf = false;
  w.DrawNord = false;
  w.EvitDrawCar = true;
  w.AddSerNrAutor = false;
  w.AddPfa = false;  // disabled, kept
  w.SpLib_TabSup = 0;
  w.PozSp_TabSup = 3;  // disabled group, kept
  w.Rec.AccScPAD = QStringLiteral("250,500");
  w.FontsPlnsRel = {QStringLiteral("VERDANA;VERDANA.TTF"), QStringLiteral("ARIAL;ARIAL.TTF")};
  w.PropsPlnsRel[7] = 72.5;
  w.FactMinTextPlnsRel = 0.6;
  w.AutWtxtPlnsRel = 1.1;
  w.NrAnexaPlnsRelev = QStringLiteral("18a");
  w.TitluLinPlnsRelev = QStringLiteral("RELEVEU");
  w.DrawChenPlnsRel = true;
  w.AddSerNrAutPlnsRelev = false;
  w.AddPfaPlnsRelev = false;
  w.Rec.AccScPlnsRel = QStringLiteral("50,75");
  w.TipOperCad = 2;
  return w;
}
}  // namespace

TEST(Pages10And11, WorkingCopyShownAndTakenBackEqual) {
  TTabPadPage pad;
  TTabPlnsRelPage rel;
  const cadastre::TOptVUDWork w = OffDefaults();
  pad.LoadPage(w);
  rel.LoadPage(w);
  EXPECT_FALSE(pad.Checks[TTabPadPage::ckAddPfa]->isEnabled());
  EXPECT_FALSE(pad.RadioPozSp[3]->isEnabled());
  EXPECT_FALSE(rel.CheckBoxAddPfaPlnsRel->isEnabled());
  cadastre::TOptVUDWork back;
  back.TipOperCad = w.TipOperCad;
  pad.SavePage(back);
  rel.SavePage(back);
  EXPECT_TRUE(back == w);
  EXPECT_EQ(back.FontsPAD, w.FontsPAD);
  EXPECT_EQ(back.TextePAD[11].NrAnexa, "99");
  EXPECT_EQ(back.PozSp_TabSup, 3);
  EXPECT_FALSE(back.FontsPADModified);
  EXPECT_FALSE(back.PropsPADModified);
}

TEST(Pages10And11, AnnexTextsByOperationType) {
  TTabPadPage pad;
  pad.LoadPage(OffDefaults());
  struct Row {
    int type;
    bool mainEnabled, cuEnabled;
    const char* nrAnexa;
  } rows[] = {{2, true, true, "17"}, {11, false, false, ""}, {5, true, true, "17"}, {6, true, false, "16"},
              {0, true, false, "16"}, {3, true, false, ""}};
  for (const Row& r : rows) {
    pad.ComboBoxTipOperPAD->setCurrentIndex(r.type);
    EXPECT_EQ(pad.EditNrAnexaPAD->isEnabled(), r.mainEnabled) << r.type;
    EXPECT_EQ(pad.EditTitluLin1PAD->isEnabled(), r.mainEnabled) << r.type;
    EXPECT_EQ(pad.LabelOfRow(pad.EditTitluLin2PAD)->isEnabled(), r.mainEnabled) << r.type;
    EXPECT_EQ(pad.EditTitluLin2CUPAD->isEnabled(), r.cuEnabled) << r.type;
    EXPECT_EQ(pad.EditNrAnexaPAD->text(), QString(r.nrAnexa)) << r.type;
  }
  // An edit left stores its text in the shown type; 11 shows empty edits
  // without overwriting any type.
  pad.ComboBoxTipOperPAD->setCurrentIndex(6);
  pad.EditTitluLin2PAD->setText(QStringLiteral("linia 2 nouă"));
  pad.AnnexEditExit();
  pad.ComboBoxTipOperPAD->setCurrentIndex(11);
  EXPECT_TRUE(pad.EditTitluLin2PAD->text().isEmpty());
  pad.AnnexEditExit();
  pad.ComboBoxTipOperPAD->setCurrentIndex(6);
  EXPECT_EQ(pad.EditTitluLin2PAD->text(), QStringLiteral("linia 2 nouă"));
  EXPECT_EQ(pad.FTextePAD[2].TitluLin2CU, QStringLiteral("CU alipire"));  // kept while disabled elsewhere
  cadastre::TOptVUDWork back;
  pad.SavePage(back);
  EXPECT_EQ(back.TextePAD[6].TitluLin2, QStringLiteral("linia 2 nouă"));
  EXPECT_EQ(back.TextePAD[11].NrAnexa, "99");
}

TEST(Pages10And11, VAlignButtonsAndRules) {
  TTabPadPage pad;
  for (int v = 0; v <= 4; ++v) {
    cadastre::TOptVUDWork w;
    w.VAlignPAD = v;
    pad.LoadPage(w);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(pad.AlignButtons[b]->isChecked(), b == v) << v;
    cadastre::TOptVUDWork back;
    pad.SavePage(back);
    EXPECT_EQ(back.VAlignPAD, v);
  }
  pad.AlignButtons[1]->click();
  EXPECT_EQ(pad.VAlignPAD(), 1);
  EXPECT_FALSE(pad.AlignButtons[4]->isChecked());
  // The free-space choice enables the position group except for "never".
  for (int i : {1, 0, 2}) {
    pad.RadioSpLib[i]->click();
    EXPECT_EQ(pad.RadioPozSp[0]->isEnabled(), i > 0) << i;
  }
  for (bool on : {false, true}) {
    if (pad.Checks[TTabPadPage::ckAddSerNrAut]->isChecked() != on) pad.Checks[TTabPadPage::ckAddSerNrAut]->click();
    EXPECT_EQ(pad.Checks[TTabPadPage::ckAddPfa]->isEnabled(), on);
  }
  // The remarks factor's lower bound follows the minimum text factor, also
  // right after loading.
  cadastre::TOptVUDWork w;
  w.FactMinText = 0.7;
  pad.LoadPage(w);
  EXPECT_DOUBLE_EQ(pad.EditRealMentWtxtPAD->Options().MinReal(), 0.7);
  pad.EditRealFactMinTextPAD->SetValueReal(0.9);
  EXPECT_DOUBLE_EQ(pad.EditRealMentWtxtPAD->Options().MinReal(), 0.9);
}

TEST(Pages10And11, FontsMissingKeptAndDimensionBounds) {
  EXPECT_EQ(DimCellValue("400"), 400);
  EXPECT_EQ(DimCellValue("400.01"), 0);
  EXPECT_EQ(DimCellValue("-1"), 0);
  EXPECT_EQ(DimCellValue(""), 0);
  EXPECT_EQ(DimCellValue("12,5"), 12.5);
  EXPECT_EQ(DimCellValue("abc"), 0);

  // The program's catalogue: the system's fonts.
  FontLst().LoadFonts(QString(), true, false, 31);
  ASSERT_GT(FontLst().Count(), 0);
  TTabPadPage pad;
  cadastre::TOptVUDWork w;
  pad.LoadPage(w);
  // Verdana is not catalogued here: its stored text is shown marked and kept.
  if (FontLst().IndexOfFontNameAndFile(w.FontsPAD[0]) < 0) {
    EXPECT_EQ(pad.FontsPAD->Grid()->Cells(1, 1), QStringLiteral("VERDANA") + FontNotInstalledMark());
  }
  cadastre::TOptVUDWork back;
  pad.SavePage(back);
  EXPECT_EQ(back.FontsPAD, w.FontsPAD);
  // An emptied dimension cell is saved as 0; the grid is marked changed.
  pad.PropsPAD->Grid()->SetCell(1, 5, QString());
  pad.SavePage(back);
  EXPECT_EQ(back.PropsPAD[4], 0);
  EXPECT_TRUE(back.PropsPADModified);
  // A font of the catalogue is stored as the catalogue's upper-cased name and file.
  {
    const QString name = FontLst().GetSelectedFontName(0);
    pad.FontsPAD->Grid()->SetCell(1, 3, name);
    pad.SavePage(back);
    EXPECT_EQ(back.FontsPAD[2], FontLst().GetSelectedFontNameAndFontFile(0));
    EXPECT_TRUE(back.FontsPADModified);
  }
}
