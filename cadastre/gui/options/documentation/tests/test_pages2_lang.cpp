// The dialogs and the page of this library in both languages, from the
// language files the build writes: captions, row labels and alignment names
// follow the file, and a layout read back in English keeps its alignments.
#include "FormCfgTab.h"
#include "FormTextePAD.h"
#include "LangFile.h"
#include "PlovitTest.h"
#include "PageAttributes.h"
#include "PageDocCad.h"
#include "PageCollectiveSheet.h"
#include "PagePad.h"
#include "PageSurveySheet.h"
#include "PageFiles.h"
#include "ModelGridBox.h"
#include <QToolButton>
#include <QPushButton>
#include "XStringGrid.h"
#include "OptVUDShared.h"
#include "OptVUDWork.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

TEST(Pages2Lang, EnglishAndRomanian) {
  // The language files this case loads are the whole program's: the cases
  // after it in this program find the language they had before it.
  struct KeepLanguage {
    frame::TLangFile lines = frame::LangFile(), whole = frame::LangFileWhole();
    ~KeepLanguage() {
      frame::LangFile() = lines;
      frame::LangFileWhole() = whole;
    }
  } keep;
  struct Case {
    const char* file;
    const char* caption;
    const char* rowWidth;
    const char* alignRight;
    const char* padLabel35;
    const char* fcTable;
    const char* clearPdf;
    const char* atribCol;
    const char* alignTables;
    const char* relTitle;
    const char* fileType;
    const char* modelFile;
    const char* other;  // a text of the other language that must not show
    const char* layName;  // the layer grid's first title and default weight
    const char* layDefault;
  } cases[] = {
      {"Plovit-english.lng", "Table configuration: Anexa nr. 32", "Column width (mm)", "Right",
       "Surveyor's confirmation text", "Configure the table - COLLECTIVE SHEET",
       "Delete the PDF files in the folders saved to (not recommended)", "Attribute name", "Tables top-bottom", "Sheet tit&le", "File type", "Model file", "Lăţime coloană (mm)", "Layer name",
       "Default"},
      {"Plovit-romana.lng", "Configurare tabel: Anexa nr. 32", "Lăţime coloană (mm)", "Dreapta",
       "Text confirmare autorizat", "Configuraţi tabelul - FOAIA COLECTIVĂ",
       "Şterge fişierele PDF din directoarele în care se face salvarea (nerecomandat)", "Nume atribut", "Tabele sus-jos", "Titl&ul planşei", "Tip fişier", "Fişierul model", "Column width (mm)",
       "Denumire layer", "Implicit"},
  };
  for (const Case& c : cases) {
    const QString path = test::BinDir() + QLatin1Char('/') + QLatin1String(c.file);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    frame::LangFile().LoadLangFromFile(path);

    TFormCfgTab f(nullptr);
    cadastre::TCfgTab t;
    t.Clear(2);
    t.AlignHead = {cadastre::taRightJustify, cadastre::taLeftJustify};
    f.SetDefault(t);
    f.SetCaptionFor(QStringLiteral("Anexa nr. 32"));
    f.LoadCfgTab(t);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(f.XStringGridCfgTab->Cells(0, TFormCfgTab::kRowWidth), QString::fromUtf8(c.rowWidth));
    EXPECT_EQ(f.XStringGridCfgTab->Cells(1, TFormCfgTab::kRowAlignHead), QString::fromUtf8(c.alignRight));
    EXPECT_EQ(f.ReadCfgTab().AlignHead, t.AlignHead);
    for (int r = 0; r < 6; ++r)
      EXPECT_NE(f.XStringGridCfgTab->Cells(0, r), QString::fromUtf8(c.other));

    TFormTextePAD p(nullptr);
    EXPECT_EQ(p.XStringGridTexte->Cells(0, 36), QString::fromUtf8(c.padLabel35));
    // The stored texts are the drawing's, never translated.
    EXPECT_EQ(p.XStringGridTexte->Cells(1, 1), QStringLiteral("Scara"));

    TTabFoaiaColPage page;
    EXPECT_EQ(page.ButtonCfgTabAnxFC->text(), QString::fromUtf8(c.fcTable));
    TTabDocCadPage docCad;
    EXPECT_EQ(docCad.Checks[TTabDocCadPage::cbClearPdf]->text(), QString::fromUtf8(c.clearPdf));
    EXPECT_EQ(docCad.XStringGridLayCP->horizontalHeaderItem(0)->text(), QString::fromUtf8(c.layName));
    EXPECT_EQ(docCad.XStringGridLayCP->item(0, 2)->text(), QString::fromUtf8(c.layDefault));
    // The default weight in either language is read back as the layer's own.
    cadastre::TOptVUDWork back;
    docCad.SavePage(back);
    EXPECT_DOUBLE_EQ(back.Rec.LstLayDrawCP.LstItems[0].Gros, -1);
    TTabPadPage pad;
    EXPECT_EQ(pad.AlignButtons[3]->text(), QString::fromUtf8(c.alignTables));
    TTabPlnsRelPage rel;
    EXPECT_EQ(rel.LabelOfRow(rel.EditTitluLinPlnsRel)->text(), QString::fromUtf8(c.relTitle));
    TTabFisierePage files;
    EXPECT_EQ(files.XStringGridFisGenProg->Cells(1, 0), QString::fromUtf8(c.fileType));
    EXPECT_EQ(files.Models->XStringGridFisModel->Cells(1, 0), QString::fromUtf8(c.modelFile));
    TTabAtributePage atrib;
    EXPECT_EQ(atrib.XStringGridAtrib->Cells(2, 0), QString::fromUtf8(c.atribCol));
  }
}
