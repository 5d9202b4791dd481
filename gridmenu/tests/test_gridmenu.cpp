// The grid popup menu's commands on a coordinate table: each item is triggered
// as the user would, its dialogs are answered, and the table is checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "../../common/tests/FakeSink.h"
#include "CellEditor.h"
#include "FrmFindReplace.h"
#include "PLVDataModule.h"
#include "ProcDataModule.h"
#include "SizeButton.h"
#include "SizeControls.h"
#include "ToWord.h"
#include "ToolPictures.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::gridmenu;
using namespace plovit::gridmenu;

namespace {

// Answers the next modal dialog that opens (file dialog or input box).
void AnswerNextDialog(std::function<void(QDialog*)> answer) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    timer->stop();
    timer->deleteLater();
    answer(d);
  });
  timer->start(20);
}

void PickFile(const QString& path) {
  AnswerNextDialog([path](QDialog* d) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(fd, nullptr);
    fd->selectFile(path);
    // The name box is what the dialog reads on accepting; the selection may
    // not have reached it while the folder is still being listed.
    if (auto* e = fd->findChild<QLineEdit*>("fileNameEdit")) e->setText(path);
    d->accept();
  });
}

void TypeInto(const QString& text) {
  AnswerNextDialog([text](QDialog* d) {
    auto* e = d->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->setText(text);
    d->accept();
  });
}

QStringList Column(const TXStringGrid& g, int c) {
  QStringList l;
  for (int r = 1; r < g.RowCount(); ++r) l << g.Cells(c, r);
  return l;
}

// A table of name, N, E, H and code, attached with its own popup menu; the
// items are triggered through that menu.
struct MenuFixture {
  TProcDataModule m;
  TXStringGrid g;
  QMenu owner;
  int updates = 0;
  TGridMenuSettings s;

  MenuFixture() {
    g.Options |= goEditing;  // an editable table, as its form asks
    g.SetColCount(6);
    g.SetRowCount(2);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    const char* head[] = {"", "Name", "N", "E", "H", "Code"};
    for (int c = 1; c < 6; ++c) g.SetCells(c, 0, head[c]);
    g.OnEndUpdate = [this](TXStringGrid*) { ++updates; };
    s.coordType = ctNEH;
    s.testDblPts = false;
    Attach();
  }
  void Attach() { m.SetGridMenuItems(&owner, &g, nullptr, s); }
  void Trigger(TGridMenuItem i) {
    Attach();
    const QString name = m.Item(i)->objectName();
    QAction* a = nullptr;
    for (QAction* x : owner.actions())
      if (x->objectName() == name) a = x;
    ASSERT_NE(a, nullptr) << name.toStdString();
    ASSERT_TRUE(a->isEnabled()) << name.toStdString();
    a->trigger();
  }
};

void WriteFile(const QString& f, const QByteArray& data) {
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

}  // namespace

TEST(GridMenuCommands, LoadAddAndSaveCoordinateFiles) {
  QTemporaryDir dir;
  test::FakeSink sink;
  MenuFixture f;
  const QString a = dir.filePath("a.csv"), b = dir.filePath("b.csv"), out = dir.filePath("out.csv");
  WriteFile(a, "P1;4500100.25;600200.5;101.125;ST\r\nP2;4500110.75;600210;99.5;BM\r\n");
  WriteFile(b, "P3;4500120;600220.125;98;\r\n");

  // Load replaces what the table held; the table remembers the file.
  f.g.SetCells(1, 1, "OLD");
  PickFile(a);
  f.Trigger(gmLoadFromFile);
  EXPECT_TRUE(f.m.GridFileIsLoaded);
  EXPECT_EQ(Column(f.g, 1), QStringList({"P1", "P2"}));
  EXPECT_EQ(f.g.AllocFileName, a);
  EXPECT_GE(f.updates, 1);

  // Add appends after the last row.
  PickFile(b);
  f.Trigger(gmAddFromFile);
  EXPECT_TRUE(f.m.GridFileIsAdded);
  EXPECT_EQ(Column(f.g, 1), QStringList({"P1", "P2", "P3"}));
  EXPECT_EQ(f.g.Cells(4, 3).toDouble(), 98.0);

  // A cancelled dialog changes nothing and is no success.
  AnswerNextDialog([](QDialog* d) { d->reject(); });
  f.Trigger(gmLoadFromFile);
  EXPECT_FALSE(f.m.GridFileIsLoaded);
  EXPECT_EQ(Column(f.g, 1), QStringList({"P1", "P2", "P3"}));

  // Save writes every point to the chosen file, read back independently.
  PickFile(out);
  f.Trigger(gmSaveToFile);
  EXPECT_TRUE(f.m.GridFileIsSaved);
  EXPECT_EQ(f.g.AllocFileName, out);
  QFile saved(out);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  // The table's UTF-16 becomes UTF-8 with its mark in a CSV file.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.left(8).toHex().toStdString();
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QStringList parts = lines[i].split(';');
    ASSERT_GE(parts.size(), 4) << lines[i].toStdString();
    EXPECT_EQ(parts[0], f.g.Cells(1, i + 1));
    EXPECT_DOUBLE_EQ(parts[1].toDouble(), f.g.Cells(2, i + 1).toDouble());
    EXPECT_DOUBLE_EQ(parts[3].toDouble(), f.g.Cells(4, i + 1).toDouble());
  }
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('\n').toStdString();
}

TEST(GridMenuCommands, FindNextRenumberSwapAndResize) {
  test::FakeSink sink;
  MenuFixture f;
  f.g.SetRowCount(5);
  const char* rows[][5] = {{"A1", "10", "20", "1", "X"},
                           {"B2", "11", "21", "2", ""},
                           {"", "", "", "", ""},
                           {"C3", "12", "22", "3", "X"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) f.g.SetCells(c + 1, r + 1, rows[r][c]);

  // Find next repeats the find window's last search from the current cell.
  ui::FindReplaceLast() = {};
  ui::FindReplaceLast().TextToFind = "X";
  f.g.SetCol(1);
  f.g.SetRow(1);
  f.Trigger(gmFindNext);
  EXPECT_EQ(f.g.Col(), 5);
  EXPECT_EQ(f.g.Row(), 1);
  f.Trigger(gmFindNext);
  EXPECT_EQ(f.g.Col(), 5);
  EXPECT_EQ(f.g.Row(), 4);
  // Past the last match it asks, as every find next does, whether to start
  // again from the first cell.
  sink.questions.clear();
  sink.answers = {mrYes};
  f.Trigger(gmFindNext);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(f.g.Col(), 5);
  EXPECT_EQ(f.g.Row(), 1);
  sink.questions.clear();

  // Renumbering skips the row without coordinates.
  TypeInto("S10");
  f.Trigger(gmRenumPoints);
  EXPECT_EQ(Column(f.g, 1), QStringList({"S10", "S11", "", "S12"}));

  // Switch columns asks first; No keeps the table.
  sink.answers = {mrNo, mrYes};
  f.Trigger(gmInvColumns);
  EXPECT_EQ(Column(f.g, 2), QStringList({"10", "11", "", "12"}));
  f.Trigger(gmInvColumns);
  EXPECT_EQ(Column(f.g, 2), QStringList({"20", "21", "", "22"}));
  EXPECT_EQ(Column(f.g, 3), QStringList({"10", "11", "", "12"}));
  EXPECT_EQ(f.g.Cells(2, 0), "N");

  // Resize: dropping rows with data needs a Yes.
  sink.answers = {mrYes};
  TypeInto("2");
  f.Trigger(gmResize);
  EXPECT_EQ(f.g.RowCount(), 3);
  EXPECT_EQ(Column(f.g, 1), QStringList({"S10", "S11"}));
  EXPECT_EQ(sink.questions.size(), 3);
  EXPECT_EQ(f.updates, 3);  // renumbering, the swap that was made, the resize
}

// The works register's dialogs: SQLite is created by default, and only the
// kinds the register writes are offered for creation.
TEST(GridMenuDialogs, TheWorksRegisterIsCreatedAsSqliteByDefault) {
  plovit::gridmenu::TDataModulePLV dm;
  EXPECT_EQ(dm.CreateDialogRegLucr.defaultExt, QStringLiteral("sqlite"));
  EXPECT_EQ(dm.CreateDialogRegLucr.QtFilter(),
            QStringLiteral("Fişier SQLite (*.sqlite);;Fişier Microsoft Excel (*.xlsx);;Fişier CSV (*.csv)"));
  EXPECT_TRUE(dm.OpenDialogRegLucr.QtFilter().startsWith(
      QStringLiteral("Toate fişierele cunoscute (*.sqlite *.accdb *.mdb *.xls *.xlsx *.csv)")))
      << dm.OpenDialogRegLucr.QtFilter().toStdString();
}

// The export to the word processor: the table written as an RTF document and
// opened; when no program of the desktop opens it, an error names the file
// (written, with the table's cells) instead of nothing on the screen.
TEST(GridMenuCommands, ExportToWordOpensTheDocumentOrSaysWhereItIs) {
  test::FakeSink sink;
  MenuFixture f;
  // The documents are written into the home's documents folder: a home of
  // the test's own.
  QTemporaryDir home;
  const QByteArray realHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  struct THome {
    QByteArray h;
    ~THome() { qputenv("HOME", h); }
  } backHome{realHome};
  f.g.SetCells(1, 1, "PUNCT7");
  f.g.SetCells(2, 1, "4500100.25");
  auto& opener = documents::DocumentOpener();
  const auto kept = opener;
  struct TKeep {
    std::function<bool(const QString&)>& o;
    std::function<bool(const QString&)> k;
    ~TKeep() { o = k; }
  } keep{opener, kept};
  const struct {
    bool opens;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    sink.errors.clear();
    QStringList opened;
    opener = [&](const QString& file) {
      opened << file;
      return c.opens;
    };
    f.Trigger(gmExportToWD);
    ASSERT_EQ(opened.size(), 1) << c.opens;
    EXPECT_TRUE(opened[0].startsWith(home.path())) << opened[0].toStdString();
    QFile doc(opened[0]);
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << opened[0].toStdString();
    const QByteArray rtf = doc.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << c.opens;
    EXPECT_TRUE(rtf.contains("PUNCT7")) << c.opens;
    if (c.opens) {
      EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
    } else {
      ASSERT_EQ(sink.errors.size(), 1);
      EXPECT_TRUE(sink.errors[0].contains(QDir::toNativeSeparators(QFileInfo(opened[0]).absoluteFilePath())))
          << sink.errors[0].toStdString();
    }
  }
}

// A cell being typed in when the table goes to the word processor is ended
// first: the document holds what was typed.
TEST(GridMenuCommands, ExportToWordTakesTheCellBeingTyped) {
  test::FakeSink sink;
  MenuFixture f;
  QTemporaryDir home;
  const QByteArray realHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  struct THome {
    QByteArray h;
    ~THome() { qputenv("HOME", h); }
  } backHome{realHome};
  f.g.SetCells(1, 1, "PUNCT7");
  f.g.SetCells(2, 1, "4500100.25");
  TEditCellEditor editor(&f.g);
  f.g.Columns(1)->SetEditor(&editor);
  f.g.show();
  f.g.activateWindow();
  f.g.setFocus();
  QApplication::processEvents();
  f.g.SetCol(1);
  f.g.SetRow(1);
  f.g.SetEditorMode(true);
  QApplication::processEvents();
  ASSERT_TRUE(editor.Inplace() && editor.Inplace()->isVisible());
  editor.Inplace()->setText(QStringLiteral("TYPED9"));
  auto& opener = documents::DocumentOpener();
  const auto kept = opener;
  struct TKeep {
    std::function<bool(const QString&)>& o;
    std::function<bool(const QString&)> k;
    ~TKeep() { o = k; }
  } keep{opener, kept};
  QStringList opened;
  opener = [&](const QString& file) {
    opened << file;
    return true;
  };
  f.Trigger(gmExportToWD);
  f.g.Columns(1)->SetEditor(nullptr);
  ASSERT_EQ(opened.size(), 1);
  QFile doc(opened[0]);
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  const QByteArray rtf = doc.readAll();
  EXPECT_TRUE(rtf.contains("TYPED9"));
  EXPECT_FALSE(rtf.contains("PUNCT7"));
  EXPECT_EQ(f.g.Cells(1, 1), QStringLiteral("TYPED9"));
}

// Which items the menu offers, state by state: no table, an empty read-only
// table, a filled editable one, renumbering on the numbering column, swapping
// on a cartesian table or on one column, and a table whose columns are all
// locked. The form's own menu receives the states, and its items only once.
TEST(GridMenuEnabling, ItemsFollowTheTableAndTheSettings) {
  QApplication::clipboard()->setText("1\t2");
  SpreadsheetExportAvailable() = true;
  WordExportAvailable() = false;
  using S = std::vector<TGridMenuItem>;
  const S all = {gmLoadFromFile, gmAddFromFile, gmSaveToFile, gmExportToXL, gmExportToWD, gmFind, gmFindNext,
                 gmReplace, gmRenumPoints, gmInvColumns, gmAutoFit, gmAutoFitToContents, gmAutoFitToWindow,
                 gmResize, gmInsertRow, gmCut, gmCopy, gmPaste, gmDelete, gmSelectAll};
  const auto Without = [&all](S off) {
    S on;
    for (TGridMenuItem i : all)
      if (std::find(off.begin(), off.end(), i) == off.end()) on.push_back(i);
    return on;
  };
  const S alwaysOn = {gmAutoFit, gmAutoFitToContents, gmAutoFitToWindow, gmSelectAll};
  const struct {
    const char* state;
    std::function<void(MenuFixture&)> set;
    bool noGrid;
    S enabled;
  } cases[] = {
      {"no table", [](MenuFixture&) {}, true, {}},
      {"empty read-only table",
       [](MenuFixture& f) { f.g.Options &= ~goEditing; },
       false,
       {gmAutoFit, gmAutoFitToContents, gmAutoFitToWindow, gmCut, gmCopy, gmPaste, gmDelete, gmSelectAll}},
      {"filled editable table", [](MenuFixture& f) { f.g.SetCells(1, 1, "P1"); }, false, Without({gmExportToWD})},
      {"renumbering on the numbering column",
       [](MenuFixture& f) {
         f.g.SetCells(1, 1, "P1");
         f.g.SetNumberingForCol(1);
       },
       false, Without({gmExportToWD, gmRenumPoints})},
      {"cartesian table",
       [](MenuFixture& f) {
         f.g.SetCells(1, 1, "P1");
         f.s.coordType = ctXYZ;
       },
       false, Without({gmExportToWD, gmInvColumns})},
      {"cartesian table, swap forced",
       [](MenuFixture& f) {
         f.g.SetCells(1, 1, "P1");
         f.s.coordType = ctXYZ;
         f.s.forceUseInvCol = true;
       },
       false, Without({gmExportToWD})},
      {"swap of a column with itself",
       [](MenuFixture& f) {
         f.g.SetCells(1, 1, "P1");
         f.s.forceUseInvCol = true;
         f.s.invIdxCol2 = f.s.invIdxCol1;
       },
       false, Without({gmExportToWD, gmInvColumns})},
      {"every column locked, clearing forced",
       [](MenuFixture& f) {
         f.g.SetCells(1, 1, "P1");
         for (int c = 1; c < f.g.ColCount(); ++c) f.g.Columns(c)->SetLockedForChanges(true);
         f.s.forceUseClear = true;
       },
       false, Without({gmExportToWD, gmPaste})},
  };
  for (const auto& c : cases) {
    MenuFixture f;
    c.set(f);
    f.m.SetGridMenuItems(&f.owner, c.noGrid ? nullptr : &f.g, nullptr, f.s);
    f.m.SetGridMenuItems(&f.owner, c.noGrid ? nullptr : &f.g, nullptr, f.s);
    ASSERT_EQ(f.owner.actions().size(), f.m.PopupMenuGrid()->actions().size()) << c.state;
    for (TGridMenuItem i : all) {
      const bool want = std::find(c.enabled.begin(), c.enabled.end(), i) != c.enabled.end();
      const QString name = f.m.Item(i)->objectName();
      EXPECT_EQ(f.m.Item(i)->isEnabled(), want) << c.state << ": " << name.toStdString();
      for (QAction* a : f.owner.actions())
        if (a->objectName() == name && !a->isSeparator()) {
          EXPECT_EQ(a->isEnabled(), want) << c.state << ", form's menu: " << name.toStdString();
        }
    }
  }
  // Detached, then attached again: AutoFit and Select all come back.
  MenuFixture f;
  f.m.SetGridMenuItems(&f.owner, nullptr, nullptr, f.s);
  f.Attach();
  for (TGridMenuItem i : alwaysOn) EXPECT_TRUE(f.m.Item(i)->isEnabled()) << f.m.Item(i)->objectName().toStdString();
}

// Every item of the shared grid menu shows a picture once the menu is about
// to show, in the form's own copy of it too (sub-menu included).
TEST(GridMenuPictures, EveryItemShowsAPictureInTheSharedMenuAndItsCopies) {
  plovit::ui::GivePicturesToShownWindows(QCoreApplication::instance());
  MenuFixture f;
  for (QMenu* menu : {f.m.PopupMenuGrid(), &f.owner}) {
    ASSERT_EQ(menu->actions().size(), gmCount - 2 + 7) << "the items of the top level and the separators";
    menu->popup(QPoint(5, 5));
    EXPECT_EQ(plovit::ui::MenuItemsWithoutPicture(menu), QStringList{});
    menu->hide();
  }
}

// The picture margins given to buttons with a picture and a caption are
// painted by every kind of push button: a plain one, a caption-fitting one
// and a glyph one show their picture the left margin from their content's
// edge, and a wider margin moves it right by the difference; a button with
// no caption keeps its picture centred.
TEST(ButtonImageMargins, EveryKindOfButtonPaintsItsPictureAtItsMargin) {
  QPixmap red(16, 16);
  red.fill(QColor(255, 0, 0));
  // The leftmost column of the button's picture in its painting.
  const auto pictureLeft = [](QPushButton* b) {
    const QImage img = b->grab().toImage();
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y) {
        const QColor c = img.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return int(x * b->width() / img.width());
      }
    return -1;
  };
  QWidget form;
  form.resize(600, 200);
  auto* plain = new QPushButton(QIcon(red), QStringLiteral("Descărcaţi"), &form);
  auto* fitting = new ui::TSizeButton(QStringLiteral("Descărcaţi"), &form);
  fitting->setIcon(QIcon(red));
  auto* glyph = new TSizeBitBtn(&form);
  glyph->setIcon(QIcon(red));
  glyph->SetCaptionBase(QStringLiteral("Descărcaţi"));
  auto* bare = new QPushButton(QIcon(red), QString(), &form);
  int y = 0;
  for (QPushButton* b : {plain, static_cast<QPushButton*>(fitting), static_cast<QPushButton*>(glyph), bare}) {
    b->setGeometry(10, y, 200, 32);
    b->setIconSize(QSize(16, 16));
    y += 40;
  }
  form.show();
  QApplication::processEvents();
  const int bareBefore = pictureLeft(bare);
  for (QPushButton* b : {plain, static_cast<QPushButton*>(fitting), static_cast<QPushButton*>(glyph)}) {
    SCOPED_TRACE(b->metaObject()->className());
    TProcDataModule::SetButtonImageMargin({b}, 2, 0);
    const int narrow = pictureLeft(b);
    ASSERT_GE(narrow, 0);
    EXPECT_LT(narrow, 20) << "the picture at the left, not centred with the caption";
    TProcDataModule::SetButtonImageMargin({b}, 22, 0);
    EXPECT_EQ(pictureLeft(b) - narrow, 20);
  }
  TProcDataModule::SetButtonImageMargin({bare}, 22, 0);
  EXPECT_EQ(pictureLeft(bare), bareBefore) << "no caption: the picture stays centred";
}

// The closed list shows its chosen item in the item's own colour, as the open
// list does; an item without a colour of its own in the font colour; with the
// colour kept off the selection, the focused list shows the selection's own.
TEST(ComboTxtCol, TheClosedListShowsTheChosenItemInItsColour) {
  QWidget form;
  auto* other = new QLineEdit(&form);
  other->setGeometry(10, 50, 100, 24);
  auto* combo = new TComboTxtCol(&form);
  combo->addItems({QStringLiteral("Curbe de nivel principale"), QStringLiteral("Curbe secundare")});
  combo->setGeometry(10, 10, 260, 28);
  const QColor mine(230, 20, 20);
  combo->SetTxtColor(0, mine);
  form.show();
  form.activateWindow();
  other->setFocus();
  QApplication::processEvents();
  const auto shows = [combo](const QColor& c) {
    const QImage img = combo->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor p = img.pixelColor(x, y);
        if (qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40 && qAbs(p.blue() - c.blue()) < 40) ++n;
      }
    return n > 10;
  };
  combo->setCurrentIndex(0);
  EXPECT_TRUE(shows(mine)) << "the chosen item in its colour";
  combo->setCurrentIndex(1);
  EXPECT_FALSE(shows(mine)) << "an item without a colour of its own in the font colour";
  combo->setCurrentIndex(0);
  combo->UseColorAtSelection = false;
  ASSERT_FALSE(combo->hasFocus());
  EXPECT_TRUE(shows(mine)) << "not focused: still the item's colour";
  combo->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(combo->hasFocus());
  EXPECT_FALSE(shows(mine)) << "focused, the colour kept off the selection";
  combo->UseColorAtSelection = true;
  EXPECT_TRUE(shows(mine)) << "focused, the colour at the selection too";
}
