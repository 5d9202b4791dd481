// The widget side of the cadastral texts: the Romanian texts of the common
// dialogs set once, the hint under a control and the tool-button toggles.
#include <gtest/gtest.h>

#include <QToolButton>

#include "DlgTextsVUD.h"
#include "FctStr.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "FrmMsgCont.h"
#include "HintWindows.h"
#include "ListTreeUtils.h"
#include "MsgSink.h"
#include "SavePdf.h"
#include "SignInfoVUD.h"

using namespace plovit::cadastre::gui;

TEST(DlgTextsVUD, RomanianTextsOncePerProcess) {
  InitDlgTextsVUD();
  EXPECT_EQ(plovit::ui::MsgContTexts().Yes, "&Da");
  EXPECT_EQ(plovit::ui::MsgContTexts().Warning, QString::fromUtf8("Atenţionare"));
  EXPECT_EQ(plovit::ui::DlgSelItemTexts().MoveUpHint, QString::fromUtf8("Mută elementul selectat în sus"));
  EXPECT_EQ(plovit::ui::FindReplaceTexts().FindAll, QString::fromUtf8("Caută peste tot"));
  EXPECT_EQ(plovit::ui::ListSearchTexts().ListRestart, plovit::ui::ListSearchTexts().TreeRestart);
  // The PDF batches' page check names the file in Romanian.
  EXPECT_EQ(plovit::FillDots(plovit::documents::PdfBatchTexts().PagesMissing, {"3", "doc1.pdf"}),
            QString::fromUtf8("3 pagini lipsesc din fişierul „doc1.pdf”"));
  EXPECT_EQ(plovit::documents::PdfBatchTexts().ThreadNoData, QString::fromUtf8("Datele nu au fost alocate firului de execuţie!"));
  // The visible signature's labels, which a new signer takes as its defaults.
  const auto& sl = plovit::documents::SignLabelTexts();
  EXPECT_EQ(QStringList({sl.Name, sl.Quality, sl.Location, sl.Date}),
            QStringList({"Semnat electronic de:", "Functia:", "Locul:", "Data:"}));
  plovit::documents::TPersSignInfo signer;
  signer.Init();
  EXPECT_EQ(signer.LabelName, "Semnat electronic de:");
  // A text changed in between stays: the second call does nothing.
  plovit::ui::MsgContTexts().Yes = "&Yes";
  InitDlgTextsVUD();
  EXPECT_EQ(plovit::ui::MsgContTexts().Yes, "&Yes");
}

TEST(DlgTextsVUD, HintUnderAControl) {
  QWidget form;
  form.resize(300, 200);
  QWidget control(&form);
  control.setGeometry(10, 10, 200, 40);
  form.show();
  plovit::ui::CreateColorHintWindow(&form);
  ShowHintAtControl(&control, "  Alege  ", 150);
  auto* hint = plovit::ui::ColorHintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Text(), plovit::MsgBlock1("  Alege  ", "", ""));
  const int shown = hint->font().pixelSize();
  // The same hint at an explicit size of 150 % of the screen's hint font.
  const int base = plovit::ui::ScreenHintFont().pointSize() > 0 ? plovit::ui::ScreenHintFont().pointSize() : 9;
  plovit::ui::ShowColorHint(&control, "x", 0, true, false, 0, QColor(), base * 150 / 100);
  EXPECT_EQ(shown, hint->font().pixelSize());
  plovit::ui::ShowColorHint(&control, "x", 0, true, false, 0, QColor(), base);
  EXPECT_GT(shown, hint->font().pixelSize());
  plovit::ui::FreeColorHintWindow();
}

TEST(DlgTextsVUD, ToolButtonToggles) {
  QToolButton b;
  const QIcon down(QPixmap(4, 4)), up;
  SetStayOnTopButton(&b, down, up, true);
  EXPECT_TRUE(b.isDown());
  EXPECT_FALSE(b.icon().isNull());
  EXPECT_EQ(b.toolTip(), QString::fromUtf8("Revenire la vizualizare normală"));
  SetStayOnTopButton(&b, down, up, false);
  EXPECT_FALSE(b.isDown());
  EXPECT_EQ(b.toolTip(), QString::fromUtf8("Menţine fereastra în faţă"));
  SetDockLeftButton(&b, down, up, false);
  EXPECT_EQ(b.toolTip(), QString::fromUtf8("Poziţionează fereastra în partea stângă a ecranului"));
  SetDockRightButton(&b, down, up, true);
  EXPECT_EQ(b.toolTip(), QString::fromUtf8("Revenire la poziţia iniţială"));
  SetDockRightButton(nullptr, down, up, true);  // no button, nothing happens
}
