// The plan sheets dialog against the table of its controls
// (tests/data/formdrpln_controls.txt, read by testsupport/ControlTable.h)
// with the Romanian language file loaded; the page-format table's row
// buttons and the title-block picture's marker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "ControlTable.h"
#include "FormDrPln.h"
#include "ToolPictures.h"
#include "LangFile.h"
#include "OptVUDLang.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

TDrPlnFiles Files(const QTemporaryDir& dir) {
  const QString p = dir.path() + u'/';
  return {p, p + "Plovit.cfg", p + "Plovit.ini", p + "Plovit.$$$", p + "Entities.lsp", 0};
}

QStringList Column1(const TXStringGrid* g) {
  QStringList out;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) out << g->Cells(1, r);
  return out;
}

}  // namespace

TEST(FormDrPlnControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  {
    TFormDrPln f(Files(dir));
    const QStringList missing =
        test::controls::Missing(&f, test::SourceDir() + QStringLiteral("/cadastre/gui/plansheets/tests/data/formdrpln_controls.txt"),
                                QStringLiteral("TFormDrPln"), QStringLiteral("TFormDrPln"));
    EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
    // The pages' captions, and the scale's "1:".
    EXPECT_EQ(f.PageControlSel->tabText(0), cadastre::OptCapt(8202));
    EXPECT_EQ(f.PageControlSel->tabText(0), QStringLiteral("Plansa asociata unei imprimante"));
    EXPECT_EQ(f.PageControlSel->tabText(1), QStringLiteral("Formate de pagina"));
    EXPECT_EQ(f.PageControlSel->tabText(2), QStringLiteral("Chenare multiple"));
    EXPECT_EQ(f.EditScaraTmp->text(), QStringLiteral("1:"));
  }
  frame::LangFile() = frame::TLangFile();
}

// A row is added below the current one and moved up and down with the
// selection following it; the buttons are enabled as the row allows.
TEST(FormDrPlnControls, TheFormatRowsAreAddedBelowAndMoved) {
  QTemporaryDir dir;
  {
    QFile csv(dir.filePath("FormPlns.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("A4,210,297,0.5,20,5,5,5\r\nA3,297,420,0.5,20,5,5,5\r\nA2,420,594,0.5,20,5,5,5\r\n");
  }
  TFormDrPln f(Files(dir));
  TXStringGrid* g = f.XStringGridFP;
  ASSERT_EQ(Column1(g), (QStringList{"A4", "A3", "A2"}));
  g->SetSelection({1, 1, 1, 1});
  EXPECT_FALSE(f.ToolButtonMoveUpRow->isEnabled());
  EXPECT_TRUE(f.ToolButtonMoveDownRow->isEnabled());
  f.ToolButtonMoveDownRow->click();
  EXPECT_EQ(Column1(g), (QStringList{"A3", "A4", "A2"}));
  EXPECT_EQ(g->Row(), 2);
  f.ToolButtonMoveDownRow->click();
  EXPECT_EQ(Column1(g), (QStringList{"A3", "A2", "A4"}));
  EXPECT_FALSE(f.ToolButtonMoveDownRow->isEnabled());
  f.ToolButtonMoveUpRow->click();
  EXPECT_EQ(Column1(g), (QStringList{"A3", "A4", "A2"}));
  // The format list follows the table's order.
  EXPECT_EQ(f.ComboBoxFormPag->itemText(1), QStringLiteral("A4"));
  g->SetSelection({1, 1, 1, 1});
  f.ToolButtonAddRow->click();
  EXPECT_EQ(Column1(g), (QStringList{"A3", "", "A4", "A2"}));
  EXPECT_EQ(g->Row(), 2);
  // The numbering column follows.
  EXPECT_EQ(g->Cells(0, 4), QStringLiteral("4"));
  f.ToolButtonDelRow->click();
  EXPECT_EQ(Column1(g), (QStringList{"A3", "A4", "A2"}));
  EXPECT_EQ(g->Col(), 1);
  // Deleting every row leaves the design row, and no format.
  for (int i = 0; i < 3; ++i) f.ToolButtonDelRow->click();
  EXPECT_EQ(g->RowCount(), 2);
  EXPECT_EQ(f.GridRows().size(), 0u);
  EXPECT_EQ(f.ComboBoxFormPag->count(), 0);
  EXPECT_FALSE(f.ToolButtonDelRow->isEnabled());
}

// The title-block picture marks the configured insertion point with a red
// cross: top-left (0) and bottom-right (4) at opposite corners.
TEST(FormDrPlnControls, TheTitleBlockPictureMarksTheInsertionPoint) {
  const auto redAt = [](int pos, double fx, double fy) {
    QTemporaryDir dir;
    frame::TPlovCfgFile cfg(dir.path() + u'/');
    cfg.InitValCfg();
    cfg.SetInt("CfgPlanse", "PozInsCartus", pos);
    if (!cfg.WriteCfgToFile(dir.filePath("Plovit.cfg"))) return -1;
    TFormDrPln f(Files(dir));
    const QImage img = f.ImagePlnPozCartus->pixmap().toImage();
    const QPoint at(int(img.width() * fx), int(img.height() * fy));
    int red = 0;
    for (int y = std::max(0, at.y() - 8); y < std::min(img.height(), at.y() + 8); ++y)
      for (int x = std::max(0, at.x() - 8); x < std::min(img.width(), at.x() + 8); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
      }
    return red;
  };
  EXPECT_GT(redAt(0, 0.15, 0.1), 0);
  EXPECT_EQ(redAt(0, 0.9, 0.9), 0);
  EXPECT_GT(redAt(4, 0.9, 0.9), 0);
  EXPECT_EQ(redAt(4, 0.15, 0.1), 0);
}

// Every tool button of the dialog shows a picture.
TEST(FormDrPlnControls, EveryToolButtonShowsAPicture) {
  QTemporaryDir dir;
  TFormDrPln f(Files(dir));
  const QStringList bare = ui::ToolButtonsWithoutPicture(&f);
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
}
