// The file-renaming tool on a temporary folder: adding by drop, prefix and
// suffix, the renaming with its refusals, the new-name editor, the table's
// menu and the help key.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QToolButton>

#include "../../common/tests/FakeSink.h"
#include "CellEditor.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "FormPlace.h"
#include "FrmRenFiles.h"
#include "MyIniFis.h"
#include "ScreenProvider.h"
#include "VclStyles.h"
#include "../../ui/tests/UiTestUtil.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::renamefiles;
using namespace plovit::ui;
using F = TFormRenFiles;

namespace {
void Touch(const QString& f, const QByteArray& data = "x") {
  QDir().mkpath(QFileInfo(f).absolutePath());
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}
int FindRow(TXStringGrid* g, const QString& name) {
  for (int r = 1; r < g->RowCount(); ++r)
    if (g->Cells(F::colName, r) == name) return r;
  return -1;
}
}  // namespace

TEST(FrmRenFiles, DroppedFolderAddsFilesOnceInNaturalOrder) {
  QTemporaryDir dir;
  Touch(dir.filePath("d/file10.txt"));
  Touch(dir.filePath("d/file2.txt"));
  Touch(dir.filePath("d/sub/report.pdf"));
  Touch(dir.filePath("noext"));
  F form;
  TXStringGrid* g = form.Grid();
  form.DropFiles({dir.filePath("d"), dir.filePath("noext")});
  ASSERT_EQ(g->RowCount(), 5);
  QStringList names;
  for (int r = 1; r < 5; ++r) names << g->Cells(F::colName, r) + g->Cells(F::colExt, r);
  EXPECT_EQ(names, (QStringList{"file2.txt", "file10.txt", "report.pdf", "noext"}));
  EXPECT_EQ(g->Cells(F::colPath, 3), dir.filePath("d/sub/"));
  EXPECT_EQ(g->Cells(F::colNew, 1), "file2");
  EXPECT_FALSE(form.HasRenames());
  form.DropFiles({dir.filePath("d/FILE2.TXT").replace("d/FILE2.TXT", "d"), dir.filePath("d/file2.txt")});
  EXPECT_EQ(g->RowCount(), 5);  // nothing twice
}

// Files dropped on the table are added; the rest of the window takes no drop.
TEST(FrmRenFiles, OnlyTheTableTakesDroppedFiles) {
  QTemporaryDir dir;
  Touch(dir.filePath("a.txt"));
  F form;
  TXStringGrid* g = form.Grid();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(dir.filePath("a.txt"))});
  QDragEnterEvent onForm(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &onForm);
  EXPECT_FALSE(onForm.isAccepted());
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &drop);
  EXPECT_EQ(FindRow(g, "a"), 1);
}

TEST(FrmRenFiles, SuffixAndPrefixKeepFolderAndExtension) {
  QTemporaryDir dir;
  Touch(dir.filePath("report.pdf"), "r");
  Touch(dir.filePath("plan.dwg"), "p");
  test::FakeSink sink;
  F form;
  form.AddFilesToGrid({dir.filePath("report.pdf"), dir.filePath("plan.dwg")});
  form.AddSuffix("_v2");
  form.AddPrefix("A-");
  EXPECT_TRUE(form.HasRenames());
  EXPECT_TRUE(form.ReplaceButton()->isEnabled());
  EXPECT_EQ(form.ButtonReplaceClick(), 2);
  EXPECT_TRUE(QFile::exists(dir.filePath("A-report_v2.pdf")));
  EXPECT_TRUE(QFile::exists(dir.filePath("A-plan_v2.dwg")));
  EXPECT_FALSE(QFile::exists(dir.filePath("report.pdf")));
  EXPECT_EQ(form.Grid()->Cells(F::colName, FindRow(form.Grid(), "A-report_v2")), "A-report_v2");
  EXPECT_FALSE(form.HasRenames());
  EXPECT_TRUE(form.LastMessage().contains(": 2"));
  EXPECT_TRUE(sink.questions.isEmpty());
}

// The count of renamed files shows in the colour hint beside the table.
TEST(FrmRenFiles, RenamedCountShowsBesideTheTable) {
  QTemporaryDir dir;
  Touch(dir.filePath("a.txt"));
  Touch(dir.filePath("b.txt"));
  test::FakeSink sink;
  F form;
  form.show();
  form.AddFilesToGrid({dir.filePath("a.txt"), dir.filePath("b.txt")});
  form.AddSuffix("_x");
  ASSERT_EQ(form.ButtonReplaceClick(), 2);
  ASSERT_NE(ColorHintWindow(), nullptr);
  EXPECT_TRUE(ColorHintWindow()->isVisible());
  EXPECT_TRUE(ColorHintWindow()->Text().contains(QString::fromUtf8("înlocuit numele: 2"))) << ColorHintWindow()->Text().toStdString();
}

TEST(FrmRenFiles, RenamingRefusesWhatItMustAndCountsTheRest) {
  QTemporaryDir dir;
  const char* files[] = {"same.txt", "empty.txt", "sep.txt", "dots.txt", "back.txt", "gone.txt",
                         "taken.txt", "locked.txt", "good.txt"};
  for (const char* f : files) Touch(dir.filePath(f), f);
  Touch(dir.filePath("other.txt"), "other");
  test::FakeSink sink;
  F form;
  TXStringGrid* g = form.Grid();
  QStringList full;
  for (const char* f : files) full << dir.filePath(f);
  form.AddFilesToGrid(full);
  struct {
    const char* name;
    const char* fresh;
    const char* after;  // column of the new name afterwards
  } rows[] = {{"same", "same", "same"},       {"empty", "", "empty"},
              {"sep", "../sep", "sep"},       {"dots", "a..b", "dots"},
              {"back", "sub\\back", "back"},  {"taken", "other", "other"},
              {"locked", "free", "locked"},   {"good", "better", "better"}};
  for (const auto& r : rows) g->SetCells(F::colNew, FindRow(g, r.name), r.fresh);
  g->SetCells(F::colNew, FindRow(g, "gone"), "gone2");
  QFile::remove(dir.filePath("gone.txt"));
  QFile::setPermissions(dir.filePath("locked.txt"), QFileDevice::ReadOwner);
  sink.answers = {mrNo, mrNo};  // keep "other.txt"; give up on the locked file

  EXPECT_EQ(form.ButtonReplaceClick(), 1);
  EXPECT_TRUE(QFile::exists(dir.filePath("better.txt")));
  EXPECT_EQ(FindRow(g, "gone"), -1);  // the vanished file's row is cleared
  for (const auto& r : rows) {
    const int row = FindRow(g, strcmp(r.name, "good") == 0 ? "better" : r.name);
    ASSERT_GE(row, 0) << r.name;
    EXPECT_EQ(g->Cells(F::colNew, row), r.after) << r.name;
  }
  // Nothing left the folder or was overwritten.
  EXPECT_FALSE(QFile::exists(dir.filePath("../sep.txt")));
  QFile other(dir.filePath("other.txt"));
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  EXPECT_EQ(other.readAll(), "other");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 9);
  EXPECT_EQ(sink.questions.size(), 2);
}

TEST(FrmRenFiles, NewNameEditorDiscardsTextOfRowsWithoutAFile) {
  QTemporaryDir dir;
  Touch(dir.filePath("a.txt"));
  F form;
  TXStringGrid* g = form.Grid();
  form.AddFilesToGrid({dir.filePath("a.txt")});
  g->SetRowCount(3);
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
  auto* beeper = new CountingBeeper;
  auto old = SetBeeper(std::unique_ptr<Beeper>(beeper));
  auto type = [&](int row, const QString& text) {
    g->SetCol(F::colNew);
    g->SetRow(row);
    g->setFocus();
    QApplication::processEvents();
    uitest::Key(g, Qt::Key_F2);
    TEditInplace* e = form.NameEditor()->Inplace();
    EXPECT_TRUE(e && e->isVisible());
    if (!e) return QString();
    e->setText(text);
    g->ForceToStopCellEditing();
    return g->Cells(F::colNew, row);
  };
  EXPECT_EQ(type(1, QString(70, 'n')), QString(60, 'n'));  // at most 60 characters
  EXPECT_TRUE(form.ReplaceButton()->isEnabled());
  EXPECT_EQ(beeper->Count(), 0);
  EXPECT_EQ(type(2, "orphan"), "");  // no file in the row: discarded with a beep
  EXPECT_EQ(beeper->Count(), 1);
  SetBeeper(std::move(old));
}

TEST(FrmRenFiles, MenuCommandsActOnTheTableAndHelpOpensTheTopic) {
  QTemporaryDir dir;
  Touch(dir.filePath("file2.txt"));
  Touch(dir.filePath("file10.txt"));
  F form;
  TXStringGrid* g = form.Grid();
  form.AddFilesToGrid({dir.filePath("file10.txt"), dir.filePath("file2.txt")});
  form.UpdateGridMenu();
  EXPECT_TRUE(form.Replace->isEnabled());
  EXPECT_TRUE(form.SelectallGrid->isEnabled());

  // Find next through the menu finds onward from the current cell.
  FindReplaceLast() = {};
  FindReplaceLast().TextToFind = "file10";
  g->SetCol(F::colPath);
  g->SetRow(1);
  form.FindNext->trigger();
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), F::colName);

  // Copy all, then delete: the locked columns stay, the new names go.
  form.SelectallGrid->trigger();
  form.CopyGrid->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().contains("file10"));
  EXPECT_TRUE(form.PasteGrid->isEnabled());
  EXPECT_FALSE(form.ReplaceButton()->isEnabled());
  form.DeleteGrid->trigger();
  EXPECT_EQ(g->Cells(F::colName, 2), "file10");
  EXPECT_EQ(g->Cells(F::colNew, 2), "");
  EXPECT_FALSE(form.ReplaceButton()->isEnabled()) << "an empty new name renames nothing";
  // Pasting the copy brings the new names back.
  g->MarkSelection(F::colPath, 1, F::colPath, 1);
  form.PasteGrid->trigger();
  EXPECT_EQ(g->Cells(F::colNew, 2), "file10");
  EXPECT_FALSE(form.ReplaceButton()->isEnabled());

  QStringList topics;
  RenFilesHelp = [&](const QString& topic) { topics << topic; };
  uitest::Key(&form, Qt::Key_F1);
  RenFilesHelp = nullptr;
  EXPECT_EQ(topics, QStringList{"RenFiles"});
  CloseFindReplaceDialog();
}

TEST(FrmRenFiles, SettingsKeepPlacementAndScaledWidths) {
  QTemporaryDir dir;
  RenFilesSettingsFile = dir.filePath("plovit.ini");
  int dpi = 0;
  TRect was;
  {
    F form;
    dpi = FormDpi(&form);
    form.show();
    form.setGeometry(120, 90, 700, 380);
    QApplication::processEvents();
    form.Grid()->SetColWidths(F::colPath, 300);
    was = FormBounds(&form);
    form.reject();
  }
  // Widths stored at twice the present resolution come back halved.
  IniWriteValue(RenFilesSettingsFile, "FormRenFiles setting", "DPI", 2 * dpi);
  {
    F form;
    EXPECT_EQ(form.Grid()->ColWidths(F::colPath), 150);
    form.show();
    QApplication::processEvents();
    const TRect now = FormBounds(&form);
    // The offscreen desktop's frames are a few pixels off either way.
    EXPECT_NEAR(now.Width(), was.Width(), 8);
    EXPECT_NEAR(now.Height(), was.Height(), 8);
    EXPECT_NEAR(now.Left, was.Left, 24);
  }
  RenFilesSettingsFile.clear();
}

// Romanian texts use the cedilla letters of the language files, never the
// comma-below forms: window title, labels, buttons, grid captions and menu items.
// The window font, the table in the table font at the options size, the
// note in the window font at the options size, italic.
TEST(FrmRenFiles, TheWindowTableAndNoteTakeTheFontSettings) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts before = fonts;
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 13;
  fonts.tabFontName = QStringLiteral("Liberation Mono");
  fonts.tabFontSize = 11;
  {
    TFormRenFiles f;
    EXPECT_EQ(f.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.font().pointSize(), 12);
    EXPECT_EQ(f.Grid()->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(f.Grid()->font().pointSize(), 13);
    QLabel* note = nullptr;
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->text().startsWith(QString::fromUtf8("Notă"))) note = l;
    ASSERT_TRUE(note);
    EXPECT_EQ(note->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(note->font().pointSize(), 13);
    EXPECT_TRUE(note->font().italic());
  }
  fonts = before;
}

TEST(FrmRenFiles, TextsUseTheCedillaLettersOfTheLanguageFiles) {
  TFormRenFiles f;
  QStringList texts{f.windowTitle()};
  for (QLabel* l : f.findChildren<QLabel*>()) texts << l->text();
  for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) texts << b->text() << b->toolTip();
  for (QAction* a : f.findChildren<QAction*>()) texts << a->text();
  for (int c = 0; c < f.Grid()->ColCount(); ++c) texts << f.Grid()->Cells(c, 0);
  const QString all = texts.join('|');
  EXPECT_TRUE(all.contains(QString::fromUtf8("fişier"))) << all.toStdString();
  for (const char* comma : {"\u0219", "\u021b", "\u0218", "\u021a"})
    EXPECT_FALSE(all.contains(QString::fromUtf8(comma))) << comma << " in " << all.toStdString();
}

// Esc (or the caption's close button) during a rename cancels it like the
// Close button does: the window stays and no later row is renamed.
TEST(FrmRenFiles, EscDuringRenameCancelsAndKeepsTheWindow) {
  QTemporaryDir dir;
  for (const char* f : {"a.txt", "b.txt", "c.txt", "b_x.txt"}) Touch(dir.filePath(f));
  struct EscSink : test::FakeSink {
    QDialog* form = nullptr;
    int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
      questions << text;
      checked = false;
      form->reject();  // the user presses Esc while the question waits
      return mrNo;
    }
  } sink;
  F form;
  sink.form = &form;
  form.show();
  QApplication::processEvents();
  form.AddFilesToGrid({dir.filePath("a.txt"), dir.filePath("b.txt"), dir.filePath("c.txt")});
  form.AddSuffix("_x");
  EXPECT_EQ(form.ButtonReplaceClick(), 1);  // a renamed, b asked about, c never reached
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(QFile::exists(dir.filePath("a_x.txt")));
  EXPECT_TRUE(QFile::exists(dir.filePath("c.txt")));
  EXPECT_FALSE(QFile::exists(dir.filePath("c_x.txt")));
  EXPECT_EQ(sink.questions.size(), 1);
  form.reject();  // idle again: now it closes
  EXPECT_FALSE(form.isVisible());
}

// While a rename runs the table's rows stay as they are: "Ştergeţi rânduri"
// is off (a click removes nothing) and every row is still reached.
TEST(FrmRenFiles, RowsCannotBeDeletedDuringRename) {
  QTemporaryDir dir;
  for (const char* f : {"a.txt", "b.txt", "c.txt", "b_x.txt"}) Touch(dir.filePath(f));
  struct ClickSink : test::FakeSink {
    F* form = nullptr;
    bool delEnabled = true, replaceEnabled = true;
    int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
      questions << text;
      checked = false;
      delEnabled = form->DelRowButton()->isEnabled();
      replaceEnabled = form->ReplaceButton()->isEnabled();
      form->DelRowButton()->click();  // the user clicks it while the question waits
      return mrNo;
    }
  } sink;
  F form;
  sink.form = &form;
  form.show();
  QApplication::processEvents();
  form.AddFilesToGrid({dir.filePath("a.txt"), dir.filePath("b.txt"), dir.filePath("c.txt")});
  form.AddSuffix("_x");
  ASSERT_TRUE(form.DelRowButton()->isEnabled());
  EXPECT_EQ(form.ButtonReplaceClick(), 2);  // a and c renamed, b (its target exists) left
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_FALSE(sink.delEnabled);
  EXPECT_FALSE(sink.replaceEnabled);
  EXPECT_TRUE(QFile::exists(dir.filePath("a_x.txt")));
  EXPECT_TRUE(QFile::exists(dir.filePath("c_x.txt")));
  EXPECT_TRUE(QFile::exists(dir.filePath("b.txt")));
  TXStringGrid* g = form.findChild<TXStringGrid*>();
  ASSERT_NE(g, nullptr);
  EXPECT_GT(FindRow(g, "a_x"), 0);
  EXPECT_GT(FindRow(g, "c_x"), 0);
  EXPECT_TRUE(form.DelRowButton()->isEnabled());  // enabled again afterwards
}

// The window takes the visual style the user chose in the configuration.
TEST(FrmRenFiles, TakesTheVisualStyleOfTheSettings) {
  QTemporaryDir dir;
  RenFilesSettingsFile = dir.filePath("plovit.ini");
  IniWriteValue(RenFilesSettingsFile, "General setting", "VclStyle", "Material Oxford Blue SE");
  ApplyVclStyle(nullptr, "Windows");
  {
    F form;
    EXPECT_EQ(ActiveStyleName(), "Material Oxford Blue SE");
  }
  ApplyVclStyle(nullptr, "Windows");
  RenFilesSettingsFile.clear();
}
