// The pages in the options dialog: the hook gives the frame pages 13 to 37
// (not 28), the frame moves them into its scrolled areas, and the working
// copy shown on them comes back equal; page 29's switch is the options
// record's; the twin questions wait for the dialog's first activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <functional>

#include "FontLst.h"
#include "FormOptVUD.h"
#include "OptVUDShared.h"
#include "PagesSector.h"
#include "OptVUDLang.h"
#include "OptVUDWork.h"
#include "WorkPages.h"
#include "WorkPageGroup.h"
#include "PlovitTest.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

// Each test: a program folder of its own and the dialog with this library's
// page hook only.
class Pages3Hook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    cadastre::OptVUDProgFolder = dir.path();
    ClearOptVUDPageHooks();
    RegisterWorkPages();
  }
  void TearDown() override {
    ClearOptVUDPageHooks();
    SetOptVUDFontCatalogue(nullptr);
  }
  QString Settings() const { return dir.filePath(QStringLiteral("Plovit.ini")); }
  QTemporaryDir dir;
};

TEST_F(Pages3Hook, PagesPlacedInTheDialogShowAndTakeTheWorkingCopy) {
  {
    TFormOptVUD form(nullptr, Settings(), 30000);
    for (int p = 13; p <= 37; ++p) {
      QScrollArea* box = form.PageScrollBox(p);
      ASSERT_NE(box, nullptr) << p;
      if (p == 28) continue;
      EXPECT_NE(box->widget(), nullptr) << p;
    }
    QWidget* c = form.FindPageControl(QStringLiteral("CheckBoxDrawNrParcCM"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(form.PageScrollBox(15)->isAncestorOf(c));
    ASSERT_NE(form.FindPageControl(QStringLiteral("CheckBoxConfirmScriePestePP")), nullptr);
    EXPECT_TRUE(form.PageScrollBox(29)->isAncestorOf(form.FindPageControl(QStringLiteral("CheckBoxConfirmScriePestePP"))));

    // A first pass settles the two defaults the pages keep in their saved
    // form (the filter memo's final line break, a layer name's final blank).
    form.ShowWorkOnPages(-1);
    form.TakeWorkFromPages();
    cadastre::TOptVUDWork& w = form.Work();
    w.Rec.OptCadMulti.DrawNrParc = false;
    w.Rec.OptCadMulti.LstLayDraw.LstItems[2].Cul = 123;
    w.Rec.OptSectCad.TextTitluAnx2 = QStringLiteral("TITLU \\{X\\}\\par 2");
    w.Rec.OptSectCad.OptContest.TipStare = QStringLiteral("A\\nB");
    w.Rec.OptSectCad.CfgTabNCA.Hmax = 77;
    w.Rec.OptUAT.TipZoomCad = cadastre::tzcCentr;
    w.Rec.ConfirmScriePestePP = true;
    // The parcel plan's models are edited on page 29 too.
    w.ModelsPP.Path = QStringLiteral("Modele PP/");
    w.ModelsPP.LstFileModel.clear();
    cadastre::TItemFileModel m;
    m.FileName = QStringLiteral("plan {1}.rtf");
    m.Folder = QStringLiteral("PP");
    m.Format = QStringLiteral("[NR_CAD]");
    m.Save = QStringLiteral("Da");
    w.ModelsPP.LstFileModel.push_back(m);
    const cadastre::TOptVUDWork before = w;
    form.ShowWorkOnPages(-1);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(c)->isChecked());
    // Changed on the page, taken back into the copy.
    qobject_cast<QCheckBox*>(form.FindPageControl(QStringLiteral("CheckBoxSaveShpUAT")))->setChecked(false);
    form.TakeWorkFromPages();
    EXPECT_FALSE(form.Work().Rec.OptUAT.SaveShp);
    form.Work().Rec.OptUAT.SaveShp = true;
    EXPECT_TRUE(form.Work().Rec.OptCadMulti == before.Rec.OptCadMulti);
    EXPECT_TRUE(form.Work().Rec.OptSectCad == before.Rec.OptSectCad);
    EXPECT_TRUE(form.Work().Rec.OptUAT == before.Rec.OptUAT);
    EXPECT_TRUE(form.Work().Rec.ConfirmScriePestePP);
    EXPECT_TRUE(form.PageScrollBox(29)->isAncestorOf(form.FindPageControl(QStringLiteral("XStringGridFisModelPP"))));
    EXPECT_EQ(form.Work().ModelsPP.Path, before.ModelsPP.Path);
    ASSERT_EQ(form.Work().ModelsPP.LstFileModel.size(), 1);
    EXPECT_EQ(form.Work().ModelsPP.LstFileModel[0].FileName, QStringLiteral("plan {1}.rtf"));
    EXPECT_EQ(form.Work().ModelsPP.LstFileModel[0].Format, QStringLiteral("[NR_CAD]"));
  }
}

// The path and folder edits of the pages refuse, as they are typed, what a
// path or a file name cannot hold, with the dialog's hint over the edit; the
// other characters and the editing keys pass.
TEST_F(Pages3Hook, RefusedTypedCharactersShowTheDialogsHint) {
  {
    TFormOptVUD form(nullptr, Settings(), 30000);
    form.show();
    // Its first page is chosen once the window is placed.
    ASSERT_TRUE(plovit::test::probe::WaitPlacedWork(&form));
    ASSERT_TRUE(form.IsActivated());
    const QString hint = cadastre::OptCapt(cadastre::olBadChar).isEmpty() ? QStringLiteral("Caracter neacceptat!") : cadastre::OptCapt(cadastre::olBadChar);
    struct Case {
      int page;
      const char* edit;
      QChar refused, passes;
    };
    // Paths keep ":", "\\" and "/" (the folder delimiter); folder names refuse them.
    const Case cases[] = {
        {19, "ButtonedEditBlkNrSC", u'|', u':'},         {19, "ButtonedEditBlkNrSC", u'?', u'/'},
        {20, "EditDirFormatAnxSC", u':', u'_'},          {20, "EditDirFormatAnxSC", u'\\', u'-'},
        {20, "EditAddRectifToDirSC", u'/', u'x'},        {25, "ButtonedEditFisModelAnx8", u'"', u'\\'},
        {25, "EditDirCerRectif", u'\\', u'a'},           {26, "ButtonedEditFisEC", u'*', u':'},
        {30, "ButtonedEditBlkNrCrt", u'<', u'.'},        {36, "ButtonedEditBlkNumeLocUAT", u'>', u' '},
        {37, "EditSCdirPrefixUAT", u':', u'S'},
    };
    const auto type = [](QWidget* w, int key, QChar c) {
      QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &e);
    };
    for (const Case& c : cases) {
      const std::string where = std::string(c.edit) + " '" + QString(c.refused).toStdString() + "'";
      form.SelectPage(c.page);
      auto* e = qobject_cast<QLineEdit*>(form.FindPageControl(QLatin1String(c.edit)));
      ASSERT_NE(e, nullptr) << where;
      ASSERT_TRUE(form.PageScrollBox(c.page)->isAncestorOf(e)) << where;
      e->setText(QStringLiteral("ab"));
      e->end(false);
      form.HideOptHints();
      type(e, 0, c.refused);
      EXPECT_EQ(e->text(), QStringLiteral("ab")) << where;
      EXPECT_TRUE(form.WarnHintShown()) << where;
      EXPECT_EQ(form.WarnHintText(), hint) << where;
      form.HideOptHints();
      type(e, 0, c.passes);
      EXPECT_EQ(e->text(), QStringLiteral("ab") + c.passes) << where;
      EXPECT_FALSE(form.WarnHintShown()) << where;
      type(e, Qt::Key_Backspace, u'\b');
      EXPECT_EQ(e->text(), QStringLiteral("ab")) << where;
    }
  }
}

namespace {

// Two outline fonts of a machine, Arial the catalogue's default.
class TwoFonts : public plovit::TFontSource {
 public:
  QList<plovit::TFontSubstitute> Substitutes() const override { return {}; }
  QList<plovit::TRegisteredFont> RegisteredFonts(bool userRoot) const override {
    if (userRoot) return {};
    return {{QStringLiteral("Arial (TrueType)"), QStringLiteral("arial.ttf")},
            {QStringLiteral("Times New Roman (TrueType)"), QStringLiteral("times.ttf")}};
  }
  QString FontFamilyOfFace(const QString& face) const override { return face; }
  bool FontHasUnicodeGlyphs(const QString&) const override { return true; }
};

}  // namespace

// The assigned-numbers table's font combo lists the dialog's font catalogue,
// its items marked by their kind; a stored font is selected by its name, one
// the catalogue lacks gives the catalogue's default font, and the choice is
// stored as name and file.
TEST_F(Pages3Hook, AssignedNumbersTableFontsComeFromTheDialogsCatalogue) {
  const TwoFonts source;
  TFontLst fonts;
  fonts.LoadFonts(QString(), true, false, 31, &source);
  ASSERT_EQ(fonts.Count(), 2);
  SetOptVUDFontCatalogue(&fonts);
  {
    TFormOptVUD form(nullptr, Settings(), 30000);
    auto* combo = qobject_cast<QComboBox*>(form.FindPageControl(QStringLiteral("ComboBoxFontTabNCA")));
    ASSERT_NE(combo, nullptr);
    EXPECT_NE(dynamic_cast<TFontItemDelegate*>(combo->itemDelegate()), nullptr);
    struct Case {
      const char* stored;
      const char* shown;
      const char* saved;
    };
    for (const Case& c : {Case{"Times New Roman;times.ttf", "Times New Roman", "TIMES NEW ROMAN;TIMES.TTF"},
                          Case{"Arial;Arial.ttf", "Arial", "ARIAL;ARIAL.TTF"},
                          Case{"Lipsă;lipsa.ttf", "Arial", "ARIAL;ARIAL.TTF"}}) {
      form.Work().Rec.OptSectCad.CfgTabNCA.Font = QString::fromUtf8(c.stored);
      form.ShowWorkOnPages(31);
      EXPECT_EQ(combo->count(), 2) << c.stored;
      EXPECT_EQ(combo->currentText(), QLatin1String(c.shown)) << c.stored;
      form.TakeWorkFromPages();
      EXPECT_EQ(form.Work().Rec.OptSectCad.CfgTabNCA.Font, QLatin1String(c.saved)) << c.stored;
    }
  }
}

// The annex page buttons open the dialog's page setup on the annex's working
// page: an accepted change reaches the record on OK, a cancelled one leaves
// the page as it was.
TEST_F(Pages3Hook, AnnexPageButtonsEditTheirWorkingPages) {
  int asked = 0;
  bool accept = true;
  SetSetupPage([&](QWidget*, TPrnPaper& page) {
    ++asked;
    if (!accept) {
      page.MgChenStg = 99;  // changed, then cancelled
      return false;
    }
    page.MgChenStg += 1;
    page.Orientation = 1 - page.Orientation;
    return true;
  });
  {
    TFormOptVUD form(nullptr, Settings(), 30000);
    form.ShowWorkOnPages(-1);
    const cadastre::TOptSectCad before = form.Work().Rec.OptSectCad;
    struct Case {
      int page;
      const char* button;
      std::function<const TPrnPaper&(const cadastre::TOptSectCad&)> paper;
    };
    const Case cases[] = {
        {21, "ButtonSetPagAnx2SC", [](const cadastre::TOptSectCad& r) -> const TPrnPaper& { return r.PrnPaperAnx[0]; }},
        {21, "ButtonSetPagAnx3SC", [](const cadastre::TOptSectCad& r) -> const TPrnPaper& { return r.PrnPaperAnx[1]; }},
        {21, "ButtonSetPagAnx4SC", [](const cadastre::TOptSectCad& r) -> const TPrnPaper& { return r.PrnPaperAnx[2]; }},
        {27, "ButtonSetPagAnxEC", [](const cadastre::TOptSectCad& r) -> const TPrnPaper& { return r.OptContest.PrnPaperAnx; }},
        {32, "ButtonSetPagAnxTP", [](const cadastre::TOptSectCad& r) -> const TPrnPaper& { return r.OptTabParc.PrnPaperAnx; }},
        {33, "ButtonSetPagAnxTI", [](const cadastre::TOptSectCad& r) -> const TPrnPaper& { return r.OptTabIdent.PrnPaperAnx; }},
    };
    for (const Case& c : cases) {
      auto* b = qobject_cast<QPushButton*>(form.FindPageControl(QLatin1String(c.button)));
      ASSERT_NE(b, nullptr) << c.button;
      EXPECT_TRUE(form.PageScrollBox(c.page)->isAncestorOf(b)) << c.button;
      accept = false;
      b->click();
      accept = true;
      b->click();
    }
    EXPECT_EQ(asked, 12);
    form.TakeWorkFromPages();
    for (const Case& c : cases) {
      const TPrnPaper& was = c.paper(before);
      const TPrnPaper& now = c.paper(form.Work().Rec.OptSectCad);
      EXPECT_DOUBLE_EQ(now.MgChenStg, was.MgChenStg + 1) << c.button;
      EXPECT_EQ(now.Orientation, 1 - was.Orientation) << c.button;
      EXPECT_DOUBLE_EQ(now.MgChenDre, was.MgChenDre) << c.button;
    }
  }
  SetSetupPage([](QWidget*, TPrnPaper&) { return false; });
}
