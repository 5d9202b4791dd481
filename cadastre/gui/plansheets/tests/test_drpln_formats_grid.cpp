// The page-format table of the plan sheets dialog as the program's grid:
// "FormPlns.csv" files as earlier versions saved them come back unchanged
// (the table without formats, with its empty design row, included); the
// columns' cell editors and their unit; the grid menu's clipboard, clearing
// and undo; the name hint over a narrow name column.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "CellEditor.h"
#include "FormDrPln.h"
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

QByteArray ReadAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void WriteAll(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QAction* Shortcut(QWidget* w, const QKeySequence& key) {
  for (QAction* a : w->actions())
    if (a->shortcut() == key) return a;
  return nullptr;
}

}  // namespace

// Files saved by the dialog before are read and written back byte for byte:
// no formats (the grid shows its empty design row and saves none), formats
// with a quoted name, and an empty row that the file holds as a format.
TEST(DrPlnFormatsGrid, SavedFilesComeBackUnchanged) {
  const QByteArray bom("\xEF\xBB\xBF");
  const struct {
    const char* what;
    QByteArray bytes;
    int dataRows;
  } cases[] = {
      {"no formats", bom, 1},
      {"formats", bom + "A4,210,297,0.5,20,5,5,5\r\n\"A3, lung\",420,297,1,20,5,5,5\r\n", 2},
      {"an empty format", bom + ",,,,,,,\r\n", 1},
      {"an empty format between two", bom + "A4,210,297,0.5,20,5,5,5\r\n,,,,,,,\r\nA5,148,210,0,0,0,0,0\r\n", 3},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("FormPlns.csv");
    WriteAll(csv, c.bytes);
    {
      TFormDrPln f(Files(dir));
      EXPECT_EQ(f.XStringGridFP->RowCount() - 1, c.dataRows) << c.what;
      f.close();
    }
    EXPECT_EQ(ReadAll(csv), c.bytes) << c.what;
  }
  // Without a file the dialog saves the table without formats.
  QTemporaryDir dir;
  {
    TFormDrPln f(Files(dir));
    EXPECT_EQ(f.XStringGridFP->RowCount(), 2);
    EXPECT_TRUE(f.GridRows().empty());
    EXPECT_EQ(f.ComboBoxFormPag->count(), 0);
    f.close();
  }
  EXPECT_EQ(ReadAll(dir.filePath("FormPlns.csv")), bom);
  // A name typed into the design row makes it a format.
  {
    TFormDrPln f(Files(dir));
    f.XStringGridFP->SetCell(1, 1, QStringLiteral("B5"));
    f.XStringGridFP->SetCell(2, 1, QStringLiteral("176"));
    ASSERT_EQ(f.GridRows().size(), 1u);
    f.close();
  }
  EXPECT_EQ(ReadAll(dir.filePath("FormPlns.csv")), bom + "B5,176,,,,,,\r\n");
}

// Column 1 takes a name of at most 32 characters, the page sizes a length
// above 0, the frame and margins one of 0 or more; lengths show the unit's
// decimals without trailing zeros, and an inch configuration shows 4 and
// titles the columns in inches.
TEST(DrPlnFormatsGrid, TheColumnsEditTheirValuesInThePageUnit) {
  QTemporaryDir dir;
  WriteAll(dir.filePath("FormPlns.csv"), "A4,210.5,297,0.5,20,5,5,5\r\n");
  {
    TFormDrPln f(Files(dir));
    TXStringGrid* g = f.XStringGridFP;
    ASSERT_EQ(g->ColCount(), 9);
    const struct {
      int col;
      TEditCellEditor* editor;
    } editors[] = {{1, f.EditCellEditorNF.get()}, {2, f.EditCellEditorPD.get()}, {3, f.EditCellEditorPD.get()},
                   {4, f.EditCellEditorMG.get()}, {8, f.EditCellEditorMG.get()}};
    for (const auto& e : editors) EXPECT_EQ(g->Columns(e.col)->Editor(), e.editor) << e.col;
    EXPECT_EQ(f.EditCellEditorNF->Name, QStringLiteral("EditCellEditorNF"));
    EXPECT_EQ(f.EditCellEditorNF->MaxLength(), 32);
    EXPECT_TRUE(g->Columns(0)->LockedForChanges());
    const struct {
      TEditCellEditor* editor;
      const char* text;
      int valid;
    } values[] = {{f.EditCellEditorPD.get(), "0", 2},  {f.EditCellEditorPD.get(), "0.01", 0},
                  {f.EditCellEditorPD.get(), "x", 1},  {f.EditCellEditorMG.get(), "0", 0},
                  {f.EditCellEditorMG.get(), "-1", 2}, {f.EditCellEditorMG.get(), "3e38", 0}};
    for (const auto& v : values)
      EXPECT_EQ(v.editor->CellFormat().IsValidFormat(QString::fromLatin1(v.text)), v.valid)
          << v.editor->Name.toStdString() << ' ' << v.text;
    EXPECT_EQ(g->DisplayText(2, 1), QStringLiteral("210.5"));
    EXPECT_EQ(g->DisplayText(4, 1), QStringLiteral("0.5"));
    EXPECT_TRUE(g->Cells(2, 0).endsWith(QStringLiteral("(mm)"))) << g->Cells(2, 0).toStdString();
    f.close();
  }
  frame::TPlovCfgFile cfg(dir.path() + u'/');
  cfg.InitValCfg();
  cfg.SetInt("CfgUnits", "TipSysUnits", 1);
  ASSERT_TRUE(cfg.WriteCfgToFile(dir.filePath("Plovit.cfg")));
  TFormDrPln f(Files(dir));
  TXStringGrid* g = f.XStringGridFP;
  EXPECT_EQ(g->DisplayText(3, 1), QStringLiteral("11.6929"));  // 297 mm
  EXPECT_EQ(f.EditCellEditorMG->CellFormat().NrZecReal, 4);
  EXPECT_TRUE(g->Cells(2, 0).endsWith(QStringLiteral("(inch)")));
  EXPECT_EQ(g->Cells(1, 0), QStringLiteral("Nume format")) << "the name column has no unit";
}

// The menu copies a row and pastes it over another, clears a selection and
// the clearing is undone; what the grid shows is what closing saves and what
// the format list offers once the grid is left.
TEST(DrPlnFormatsGrid, TheMenuCopiesPastesClearsAndUndoes) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("FormPlns.csv");
  WriteAll(csv, "A4,210,297,0.5,20,5,5,5\r\nA3,297,420,0.5,20,5,5,5\r\n");
  {
    TFormDrPln f(Files(dir));
    TXStringGrid* g = f.XStringGridFP;
    g->SetSelection({1, 1, 8, 1});
    f.SetGridMenuState();
    EXPECT_TRUE(f.CopyGrid->isEnabled());
    EXPECT_TRUE(f.SelectallGrid->isEnabled());
    f.CopyGrid->trigger();
    EXPECT_TRUE(f.PasteGrid->isEnabled());
    g->SetSelection({1, 2, 1, 2});
    f.PasteGrid->trigger();
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("A4"));
    EXPECT_EQ(g->Cells(3, 2), QStringLiteral("297"));
    g->SetSelection({2, 1, 3, 2});
    f.DeleteGrid->trigger();
    EXPECT_TRUE(g->Cells(2, 1).isEmpty());
    EXPECT_TRUE(g->Cells(3, 2).isEmpty());
    QAction* undo = Shortcut(g, QKeySequence(Qt::CTRL | Qt::Key_Z));
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("210"));
    EXPECT_EQ(g->Cells(3, 2), QStringLiteral("297"));
    // Leaving the grid offers the names it holds now.
    g->OnExit(g);
    ASSERT_EQ(f.ComboBoxFormPag->count(), 2);
    EXPECT_EQ(f.ComboBoxFormPag->itemText(1), QStringLiteral("A4"));
    f.SelectallGrid->trigger();
    EXPECT_EQ(g->Selection(), (TGridRect{1, 1, 8, 2}));
    f.close();
  }
  EXPECT_EQ(ReadAll(csv), QByteArray("\xEF\xBB\xBF" "A4,210,297,0.5,20,5,5,5\r\nA4,210,297,0.5,20,5,5,5\r\n"));
}

// Over a name wider than its column the hint is the name; over a name that
// fits, or another column, there is none.
TEST(DrPlnFormatsGrid, ANameTooWideForItsColumnIsItsHint) {
  QTemporaryDir dir;
  WriteAll(dir.filePath("FormPlns.csv"), "A4,210,297,0.5,20,5,5,5\r\nPagina foarte lunga pentru plan,1,1,0,0,0,0,0\r\n");
  TFormDrPln f(Files(dir));
  TXStringGrid* g = f.XStringGridFP;
  g->resize(900, 300);
  g->SetColWidths(1, 60);
  const auto at = [g](int col, int row) { return g->CellRect(col, row).center(); };
  EXPECT_EQ(f.NameHintAt(at(1, 2)), QStringLiteral("Pagina foarte lunga pentru plan"));
  EXPECT_TRUE(f.NameHintAt(at(1, 1)).isEmpty());
  EXPECT_TRUE(f.NameHintAt(at(2, 2)).isEmpty());
}
