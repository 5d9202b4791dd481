// The batch PAD drawing dialog offscreen over a multiple-cadastre table that
// python3 writes (pad_fixture.py): the works grid (folders, names, scales,
// formats), the scale and format rules in every branch, message 1543, saving
// into the supplementary information as one undo step with the change event
// only on a change, the checks of "Desenaţi" stopping at the right row, the
// list of one entry per table row, the settings read back by python3's
// configparser, the enable rules, the label-style hooks and the open button.
#include "FormDrawImobPAD.h"

#include "InfoSuplLucr.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlanEditorLog.h"
#include "PlanEditorSeams.h"
#include "PadFixtureKit.h"
#include "PlansTestKit.h"
#include "PlovCfgFile.h"
#include "RecordingSink.h"
#include "ShellOpen.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTimer>
#include <QFileDialog>
#include <QDir>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextStream>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using plovit::cadastre::TMemRowStore;

namespace {

// The table as the editor's store: recorded edits and undo steps counted.
class TCountingStore : public TMemRowStore {
 public:
  using TMemRowStore::TMemRowStore;
  void SetCellRecorded(int col, int row, const QString& text) override {
    ++recorded;
    EXPECT_EQ(depth, 1) << "a recorded edit outside the undo step";
    SetCell(col, row, text);
  }
  void BeginUndoStep() override { ++begun, ++depth; }
  void EndUndoStep() override { ++ended, --depth; }
  int recorded = 0, begun = 0, ended = 0, depth = 0;
};



struct PadDialogRun {
  QTemporaryDir dir;
  std::unique_ptr<TCountingStore> t = padfixture::Load<TCountingStore>(dir);
  planeditortest::TEditorLog editor;
  TPadBatchIn in;
  vocabtest::TRecordingSink sink;
  PadDialogRun() {
    in.Rows = t.get();
    in.Editor = &editor;
    in.CaleLucr = dir.path() + '/';
    in.FromRow = 1;
    in.ToRow = t->RowCount() - 1;
    in.DataLucr = QDate(2026, 2, 1);
    in.IniFile = dir.filePath("VUD.ini");
    in.SettingsFile = dir.filePath("Plovit.ini");
    in.Opt.OptCadMulti.DirFormatImob = "Lucrarea NR_LUCR";
    TIniFis ini(in.IniFile, false);
    ini.WriteString("GridFilePdfDxfPAD", "Format1", "PAD NR_LUCR");
  }
  std::unique_ptr<TFormDrawImobPAD> Open() {
    auto f = std::make_unique<TFormDrawImobPAD>(nullptr, in);
    f->show();
    QApplication::processEvents();
    return f;
  }
  cadastre::TInfoSuplLucr Info(int row) const {
    cadastre::TInfoSuplLucr s;
    s.LoadFromCsvString(t->Cell(13, row), cadastre::ChCsvGrid, false);
    return s;
  }
  QString LastError() const { return sink.shown.isEmpty() ? QString() : sink.shown.back().text; }
};

QString Cell(const TFormDrawImobPAD& f, int c, int r) { return f.XStringGridLucr->Cells(c, r); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(FormDrawImobPAD, TheWorksGridOfTheFixture) {
  PadDialogRun r;
  ASSERT_EQ(r.t->RowCount(), 8);
  auto f = r.Open();
  ASSERT_EQ(f->XStringGridLucr->RowCount(), 8);
  // Numbers, folders made under the work folder, DWG names by the PDF row's
  // name format, the stored scales and formats.
  EXPECT_EQ(Cell(*f, 1, 1), QString::fromUtf8("L1 ș"));
  EXPECT_EQ(Cell(*f, 2, 1), QString::fromUtf8("Lucrarea L1 ș"));
  EXPECT_TRUE(QFileInfo(r.dir.filePath(QString::fromUtf8("Lucrarea L1 ș"))).isDir());
  EXPECT_EQ(Cell(*f, 3, 1), QString::fromUtf8("PAD L1 ș.dwg"));
  EXPECT_EQ(f->DwgNames()[0], r.dir.filePath(QString::fromUtf8("Lucrarea L1 ș/PAD L1 ș.dwg")));
  const char* scales[] = {"1:500", "", "", "1:500", "", "", ""};
  const char* formats[] = {"A4", "", "A3", "", "", "", ""};
  for (int g = 1; g <= 7; ++g) {
    EXPECT_EQ(Cell(*f, 4, g), scales[g - 1]) << g;
    EXPECT_EQ(Cell(*f, 5, g), formats[g - 1]) << g;
  }
  // The split and the land without points are works too; the unreadable
  // row keeps only its number.
  EXPECT_EQ(Cell(*f, 3, 5), "PAD L5.dwg");
  EXPECT_EQ(Cell(*f, 3, 6), "PAD L6.dwg");
  EXPECT_EQ(Cell(*f, 1, 7), "L7");
  EXPECT_TRUE(Cell(*f, 2, 7).isEmpty() && Cell(*f, 3, 7).isEmpty());
  // Selecting a cell moves the table's current cell to the work number.
  f->XStringGridLucr->SetRow(3);
  ASSERT_FALSE(r.editor.moves.isEmpty());
  EXPECT_EQ(r.editor.moves.back(), (std::pair{2, 3}));
  // An invalid range: one empty row, and the buttons do nothing.
  r.in.ToRow = 9;
  auto g = r.Open();
  EXPECT_EQ(g->XStringGridLucr->RowCount(), 2);
  g->ButtonCalcScaraClick();
  g->ButtonSaveToInfoSuplClick();
  g->ButtonDrawClick();
  EXPECT_TRUE(r.sink.shown.isEmpty());
  EXPECT_EQ(r.t->begun, 0);
  EXPECT_TRUE(g->LstDwgFiles().isEmpty());
}

TEST(FormDrawImobPAD, ScaleAndFormatRules) {
  struct Case {
    int choice, crit;
    double a4, a3;
    const char *scale, *format, *outScale, *outFormat;
  } cases[] = {
      // Neither or both: the chosen page, or under any page the criterion.
      {0, 0, 500, 1000, "", "", "1:500", "A4"},
      {1, 0, 500, 1000, "1:200", "Altul", "1:1000", "A3"},
      {2, 0, 500, 500, "", "", "1:500", "A4"},
      {2, 1, 500, 500, "", "", "1:500", "A4"},
      {2, 0, 500, 1000, "", "", "1:1000", "A3"},
      {2, 1, 500, 1000, "", "", "1:500", "A4"},
      {2, 0, 2000, 1000, "1:500", "A3", "1:2000", "A4"},
      {2, 1, 2000, 1000, "", "", "1:1000", "A3"},
      // A format alone: the chosen page replaces it; its page's scale.
      {2, 0, 500, 1000, "", "A3", "1:1000", "A3"},
      {2, 0, 500, 1000, "", "Altul", "", "Altul"},
      {0, 0, 500, 1000, "", "A3", "1:500", "A4"},
      {1, 0, 500, 1000, "", "Altul", "1:1000", "A3"},
      // A scale alone: the chosen page, or the page whose scale it is.
      {0, 0, 500, 1000, "1:200", "", "1:200", "A4"},
      {1, 0, 500, 1000, "1:200", "", "1:200", "A3"},
      {2, 0, 500, 1000, "1:500", "", "1:500", "A4"},
      {2, 0, 1000, 500, "1:500", "", "1:500", "A3"},
      {2, 0, 1000, 2000, "1:500", "", "1:500", "Altul"},
      {2, 0, 500, 500, "1:x", "", "1:x", "Altul"},
  };
  for (const Case& c : cases) {
    QString s = c.scale, f = c.format;
    PadScaleAndFormat(c.choice, c.crit, c.a4, c.a3, s, f);
    EXPECT_EQ(s, c.outScale) << c.choice << c.crit << c.a4 << c.a3 << c.scale << "|" << c.format;
    EXPECT_EQ(f, c.outFormat) << c.choice << c.crit << c.a4 << c.a3 << c.scale << "|" << c.format;
  }
  EXPECT_EQ(PadScaleOfCell("1:750"), 750);
  EXPECT_EQ(PadScaleOfCell(" 1: 2000 "), 2000);
  EXPECT_EQ(PadScaleOfCell("1:"), 0);
  EXPECT_EQ(PadScaleOfCell("abc"), 0);
}

TEST(FormDrawImobPAD, TheComputationFillsTheSelectedRows) {
  PadDialogRun r;
  auto f = r.Open();
  // No row selected: 1543, nothing computed.
  f->ButtonCalcScaraClick();
  ASSERT_EQ(r.sink.shown.size(), 1);
  EXPECT_TRUE(r.LastError().contains(QString::fromUtf8("Nu sunt selectate rânduri în tabel!"))) << S(r.LastError());
  EXPECT_TRUE(Cell(*f, 4, 2).isEmpty());
  // Rows 2-7 under "Oricare": every qualifying row gets a scale and a page;
  // the format alone of row 3 keeps its page; the unreadable row stays empty.
  f->XStringGridLucr->SetSelection({1, 2, 5, 7});
  const int movesBefore = int(r.editor.moves.size());
  f->ButtonCalcScaraClick();
  for (int g : {2, 3, 5}) {
    EXPECT_TRUE(Cell(*f, 4, g).startsWith("1:")) << g << S(Cell(*f, 4, g));
    EXPECT_TRUE(Cell(*f, 5, g) == "A4" || Cell(*f, 5, g) == "A3") << g << S(Cell(*f, 5, g));
  }
  EXPECT_EQ(Cell(*f, 5, 3), "A3");
  EXPECT_EQ(Cell(*f, 4, 4), "1:500");
  EXPECT_FALSE(Cell(*f, 5, 4).isEmpty());
  EXPECT_TRUE(Cell(*f, 4, 7).isEmpty() && Cell(*f, 5, 7).isEmpty());
  // The rows were walked without moving the table; then it follows once.
  EXPECT_EQ(int(r.editor.moves.size()), movesBefore + 1);
  // "A3" chosen: the pages follow the choice (the button says so).
  f->ComboBoxFormatPag->setCurrentIndex(1);
  EXPECT_FALSE(f->ComboBoxFiltruSelPag->isEnabled());
  EXPECT_TRUE(f->ButtonCalcScara->text().endsWith("A3")) << S(f->ButtonCalcScara->text());
  f->XStringGridLucr->SetSelection({1, 2, 5, 3});
  f->ButtonCalcScaraClick();
  EXPECT_EQ(Cell(*f, 5, 2), "A3");
  EXPECT_EQ(Cell(*f, 5, 3), "A3");
  // A range of one row selects it by itself.
  r.in.FromRow = r.in.ToRow = 2;
  auto one = r.Open();
  r.sink.shown.clear();
  one->ButtonCalcScaraClick();
  EXPECT_TRUE(r.sink.shown.isEmpty());
  EXPECT_TRUE(Cell(*one, 4, 1).startsWith("1:"));
}

TEST(FormDrawImobPAD, SavingIsOneUndoStepAndSignalsOnlyAChange) {
  PadDialogRun r;
  auto f = r.Open();
  const QString unreadable = r.t->Cell(13, 7);
  f->XStringGridLucr->SetCells(4, 2, "1:1000");
  f->XStringGridLucr->SetCells(5, 2, "A3");
  f->XStringGridLucr->SetCells(4, 3, "1:200");
  f->ButtonSaveToInfoSuplClick();
  EXPECT_EQ(r.t->begun, 1);
  EXPECT_EQ(r.t->ended, 1);
  EXPECT_EQ(r.editor.changed, 1);
  EXPECT_GT(r.t->recorded, 0);
  EXPECT_EQ(r.Info(2).ScaraPAD, 1000);
  EXPECT_EQ(r.Info(2).FormatPag, "A3");
  EXPECT_TRUE(r.Info(2).NrLucr.isEmpty()) << "the work's number stays in column 2, not in the cell";
  EXPECT_EQ(r.Info(3).ScaraPAD, 200);
  EXPECT_EQ(r.Info(3).FormatPag, "A3");
  // The neighbour texts of row 1 survive the rewrite.
  EXPECT_EQ(r.Info(1).VecEst, "Est");
  EXPECT_EQ(r.Info(1).ScaraPAD, 500);
  EXPECT_EQ(r.t->Cell(13, 7), unreadable);
  EXPECT_EQ(f->LabelHint->text(), QString::fromUtf8("Număr rânduri salvate: 6 din 7"));
  // The current cell went to the information column of the rows.
  EXPECT_TRUE(r.editor.moves.contains(std::pair{13, 6}));
  // Again without a change: a step, but no edit and no change event.
  const int recorded = r.t->recorded;
  f->ButtonSaveToInfoSuplClick();
  EXPECT_EQ(r.t->begun, 2);
  EXPECT_EQ(r.t->ended, 2);
  EXPECT_EQ(r.t->recorded, recorded);
  EXPECT_EQ(r.editor.changed, 1);
}

TEST(FormDrawImobPAD, DrawChecksStopAtTheRightRow) {
  PadDialogRun r;
  auto f = r.Open();
  struct Step {
    int col, row;
    const char* text;  // typed before the click
    int msg, atRow;
  } steps[] = {
      {0, 0, "", 3048, 2},         // row 1 passes; row 2 has no scale
      {4, 2, "1:500", 3049, 2},    // then no format
      {5, 2, "A4", 3048, 3},       // row 3: a format alone
      {4, 3, "1:750", 3051, 3},    // not an accepted scale
      {4, 3, "1:1000", 3049, 4},   // row 4: a scale alone
      {5, 4, "A4", 3048, 5},
      {4, 5, "1:500", 3049, 5},
      {5, 5, "A4", 3048, 6},
      {4, 6, "1:500", 3049, 6},
      {5, 6, "Altul", 3046, 7},    // the unreadable row has no folder
  };
  for (const Step& s : steps) {
    if (s.col) f->XStringGridLucr->SetCells(s.col, s.row, s.text);
    r.sink.shown.clear();
    f->ButtonDrawClick();
    ASSERT_EQ(r.sink.shown.size(), 1) << s.msg;
    EXPECT_TRUE(r.LastError().contains(QString::fromUtf8("rândul %1").arg(s.atRow))) << s.msg << S(r.LastError());
    EXPECT_EQ(f->XStringGridLucr->Row(), s.atRow) << s.msg;
    EXPECT_TRUE(f->LstDwgFiles().isEmpty());
    EXPECT_NE(f->result(), QDialog::Accepted);
  }
  // A drawing to insert that does not exist: message 100 before any row.
  f->CheckBoxInsFisBlk->setChecked(true);
  f->EditFisBlk->setText(r.dir.filePath("nu.dwg"));
  r.sink.shown.clear();
  f->ButtonDrawClick();
  ASSERT_EQ(r.sink.shown.size(), 1);
  EXPECT_TRUE(r.LastError().contains(r.dir.filePath("nu.dwg"))) << S(r.LastError());
  f->CheckBoxInsFisBlk->setChecked(false);
  // Whole rows 3-4 selected: one entry per table row, only theirs filled;
  // the scales and formats saved into the works.
  f->XStringGridLucr->SetSelection({1, 3, 5, 4});
  r.sink.shown.clear();
  f->ButtonDrawClick();
  EXPECT_TRUE(r.sink.shown.isEmpty()) << S(r.LastError());
  ASSERT_EQ(f->LstDwgFiles().size(), r.t->RowCount());
  for (int row = 0; row < r.t->RowCount(); ++row)
    EXPECT_EQ(f->LstDwgFiles()[row], row == 3 || row == 4 ? f->DwgNames()[size_t(row - 1)] : QString()) << row;
  EXPECT_EQ(r.Info(3).ScaraPAD, 1000);
  EXPECT_EQ(r.Info(4).FormatPag, "A4");
  EXPECT_EQ(f->result(), QDialog::Accepted);
}

// A drawing to insert that does not exist: the file edit takes the focus and,
// with the mouse option on, the mouse too; with it off the mouse stays.
TEST(FormDrawImobPAD, AMissingDrawingToInsertBringsTheMouseToItsEdit) {
  for (const bool move : {true, false}) {
    PadDialogRun r;
    r.in.Opt.MutaMouse = move;
    auto f = r.Open();
    f->activateWindow();
    f->CheckBoxInsFisBlk->setChecked(true);
    f->EditFisBlk->setText(r.dir.filePath("nu.dwg"));
    const QPoint away(3, 3);
    QCursor::setPos(away);
    f->ButtonDrawClick();
    ASSERT_EQ(r.sink.shown.size(), 1) << move;
    EXPECT_TRUE(r.LastError().contains(r.dir.filePath("nu.dwg"))) << S(r.LastError());
    EXPECT_TRUE(f->EditFisBlk->hasFocus()) << move;
    const QRect edit(f->EditFisBlk->mapToGlobal(QPoint(0, 0)), f->EditFisBlk->size());
    if (move) {
      EXPECT_TRUE(edit.contains(QCursor::pos())) << "the mouse at " << QCursor::pos().x() << "," << QCursor::pos().y();
    } else {
      EXPECT_EQ(QCursor::pos(), away);
    }
  }
}

// The select button of the drawing to insert: the dialog starts in the
// folder of the name typed, also when no file of that name is there yet, and
// in the work folder when the folder is gone.
TEST(FormDrawImobPAD, TheDrawingDialogStartsInTheFolderOfTheNameTyped) {
  PadDialogRun r;
  auto f = r.Open();
  f->CheckBoxInsFisBlk->setChecked(true);
  ASSERT_TRUE(QDir(r.dir.path()).mkpath("blocuri"));
  const struct {
    QString typed, start;
  } cases[] = {
      {r.dir.filePath("blocuri/nou.dwg"), r.dir.filePath("blocuri")},
      {r.dir.filePath("lipsa/nou.dwg"), r.dir.path()},
  };
  for (const auto& c : cases) {
    f->EditFisBlk->setText(c.typed);
    QString start, title;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
          start = d->directory().absolutePath();
          title = d->windowTitle();
          d->reject();
        }
    });
    f->ButtonSelFile->click();
    EXPECT_EQ(QDir(start).absolutePath(), QDir(c.start).absolutePath()) << S(c.typed);
    EXPECT_EQ(title, QString::fromUtf8("Alegeţi fişierul cu desenul"));
    EXPECT_EQ(f->EditFisBlk->text(), c.typed);  // cancelled: the name stays
  }
}

TEST(FormDrawImobPAD, ASubRangeFillsTheEntriesOfItsTableRows) {
  PadDialogRun r;
  r.in.FromRow = 3;
  r.in.ToRow = 6;
  {
    // The drawings go to a folder of their own inside each work's folder.
    TIniFis ini(r.in.IniFile, false);
    ini.WriteString("GridFilePdfDxfPAD", "Dir1", "PLANURI");
  }
  auto f = r.Open();
  ASSERT_EQ(f->XStringGridLucr->RowCount(), 5);
  for (int g = 1; g <= 4; ++g) {
    f->XStringGridLucr->SetCells(4, g, "1:500");
    f->XStringGridLucr->SetCells(5, g, "A4");
  }
  f->XStringGridLucr->SetSelection({1, 2, 5, 3});
  f->ButtonDrawClick();
  ASSERT_EQ(f->LstDwgFiles().size(), r.t->RowCount());
  EXPECT_TRUE(f->LstDwgFiles()[3].isEmpty());
  EXPECT_EQ(f->LstDwgFiles()[4], r.dir.filePath("Lucrarea L4/PLANURI/PAD L4.dwg"));
  EXPECT_TRUE(QFileInfo(r.dir.filePath("Lucrarea L4/PLANURI")).isDir());
  EXPECT_TRUE(f->LstDwgFiles()[5].endsWith("PAD L5.dwg")) << S(f->LstDwgFiles()[5]);
  EXPECT_TRUE(f->LstDwgFiles()[6].isEmpty());
}

TEST(FormDrawImobPAD, TwoWorksOfOneDrawingStopTheCheck) {
  // A folder template and a name format that give every work the same DWG:
  // the second would overwrite the first.
  PadDialogRun r;
  r.in.Opt.OptCadMulti.DirFormatImob = "PAD";
  {
    TIniFis ini(r.in.IniFile, false);
    ini.WriteString("GridFilePdfDxfPAD", "Format1", "");
  }
  auto f = r.Open();
  EXPECT_EQ(Cell(*f, 3, 1), "Anexa PAD.dwg");
  for (int g = 1; g <= 2; ++g) {
    f->XStringGridLucr->SetCells(4, g, "1:500");
    f->XStringGridLucr->SetCells(5, g, "A4");
  }
  f->ButtonDrawClick();
  ASSERT_EQ(r.sink.shown.size(), 1);
  EXPECT_TRUE(r.LastError().contains("1") && r.LastError().contains("2") && r.LastError().contains("Anexa PAD.dwg"))
      << S(r.LastError());
  EXPECT_EQ(f->XStringGridLucr->Row(), 2);
  EXPECT_TRUE(f->LstDwgFiles().isEmpty());
}

TEST(FormDrawImobPAD, SettingsAreWrittenAndReadBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  PadDialogRun r;
  {
    auto f = r.Open();
    TPadBatchOptions o;
    o.DistMaxVec = 35.5;
    o.GrosPoly = 0.35;
    o.IdxCulPoly = 12;
    o.DrawPers = true;
    o.DimPoly = false;
    o.InsFisBlk = true;
    o.FisBlk = QString::fromUtf8("/tmp/Bloc ș \"x\".dwg");
    o.ChgPolyImob = true;
    f->SetOptions(o, 1, 1);
    f->ButtonCloseClick();
    EXPECT_TRUE(f->LstDwgFiles().isEmpty());
  }
  const char* script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-16')\n"
      "s=c[sys.argv[2]]\n"
      "sys.stdout.buffer.write('\\n'.join(k+'='+s[k] for k in s).encode('utf-8'))\n";
  const auto py = plovit::test::Run("python3", {"-c", script, r.in.IniFile, "DrawPAD settings"});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList keys = QString::fromUtf8(py.out).split('\n');
  for (const char* kv : {"FormatPag=1", "FiltruSelPag=1", "DistMaxVec=35.5", "GrosPoly=0.35", "ColorPoly=12",
                         "DrawPers=1", "DimPoly=0", "InsFisBlk=1", "ChgPolyImob=1", "LoadCfgPAD=1", "OptPts=1",
                         "ExplBlk=1", "PurgeDwg=0", "DrawNrCatFol=1", "UseTextPers=1", "DrawOriz=0", "DrawPts=1"})
    EXPECT_TRUE(keys.contains(kv)) << kv << " in " << py.out.toStdString();
  EXPECT_TRUE(keys.contains(QString::fromUtf8("FisBlk=/tmp/Bloc ș \"x\".dwg"))) << py.out.toStdString();
  const auto place = plovit::test::Run("python3", {"-c", script, r.in.SettingsFile, "FormCfgDrawPAD settings"});
  EXPECT_EQ(place.exitCode, 0) << place.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(place.out).contains("GridLucr")) << place.out.toStdString();
  // A new dialog shows them.
  auto g = r.Open();
  const TPadBatchOptions o = g->Options();
  EXPECT_EQ(g->ComboBoxFormatPag->currentIndex(), 1);
  EXPECT_EQ(g->ComboBoxFiltruSelPag->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(o.DistMaxVec, 35.5);
  EXPECT_DOUBLE_EQ(o.GrosPoly, 0.35);
  EXPECT_EQ(o.IdxCulPoly, 12);
  EXPECT_TRUE(o.DrawPers && !o.DimPoly && o.InsFisBlk && o.ChgPolyImob);
  EXPECT_EQ(o.FisBlk, QString::fromUtf8("/tmp/Bloc ș \"x\".dwg"));
}

TEST(FormDrawImobPAD, EnableRulesHooksAndTheOpenButton) {
  PadDialogRun r;
  auto f = r.Open();
  struct Rule {
    QCheckBox* box;
    std::vector<QWidget*> follow;
  } rules[] = {
      {f->CheckBoxDrawNrCatFol, {f->CheckBoxUseTextPers}},
      {f->CheckBoxDrawPts, {f->CheckBoxOptPts}},
      {f->CheckBoxInsFisBlk, {f->EditFisBlk, f->ButtonSelFile, f->CheckBoxExplBlk}},
      {f->CheckBoxChgPolyImob, {f->EditGrosPoly, f->ComboBoxColorPoly}},
  };
  for (const Rule& rule : rules)
    for (bool on : {true, false, true}) {
      rule.box->setChecked(on);
      for (QWidget* w : rule.follow) EXPECT_EQ(w->isEnabled(), on) << rule.box->text().toStdString();
    }
  for (int i : {0, 1, 2}) {
    f->ComboBoxFormatPag->setCurrentIndex(i);
    EXPECT_EQ(f->ComboBoxFiltruSelPag->isEnabled(), i == 2);
  }
  EXPECT_EQ(f->ButtonCalcScara->text(), QString::fromUtf8("Calculează scara şi formatul paginii"));

  // The label-style button: disabled until the configuration hook is set.
  EXPECT_FALSE(f->SizeButtonSetEti->isEnabled());
  frame::TPlovCfgFile cfg(r.dir.path() + '/');
  int asked = 0, given = 0;
  LabelStyleHooks().EditCfg = [&](QWidget*, frame::TPlovCfgFile&, int page, int sub, QWidget*, bool& style) {
    ++asked;
    EXPECT_EQ(page, 3);
    EXPECT_EQ(sub, 0);
    style = true;
    return true;
  };
  LabelStyleHooks().GiveCfgToDescWindows = [&](frame::TPlovCfgFile& c) { given += &c == &cfg; };
  LabelStyleHooks().CfgFile = r.dir.filePath("Plovit.cfg");
  {
    PadDialogRun r2;
    r2.in.Cfg = &cfg;
    auto g = r2.Open();
    EXPECT_TRUE(g->SizeButtonSetEti->isEnabled());
    g->SizeButtonSetEtiClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(given, 1);
    EXPECT_EQ(r2.editor.styled, 1);
    EXPECT_TRUE(QFileInfo(r.dir.filePath("Plovit.cfg")).isFile());
    // While the configuration dialog is open the button does nothing.
    LabelStyleHooks().CfgDialogOpen = [] { return true; };
    g->SizeButtonSetEtiClick();
    EXPECT_EQ(asked, 1);
  }
  LabelStyleHooks() = TLabelStyleHooks{};

  // A character a path cannot hold is refused as typed.
  f->EditFisBlk->setText("/tmp/a");
  f->EditFisBlk->end(false);
  f->EditFisBlk->insert("*b?");
  EXPECT_EQ(f->EditFisBlk->text(), "/tmp/ab");

  // The open button: only an existing drawing goes to the desktop's opener.
  auto* opener = new RecordingShellOpener();
  auto previous = SetShellOpener(std::unique_ptr<ShellOpener>(opener));
  f->CheckBoxInsFisBlk->setChecked(true);
  const QString dwg = r.dir.filePath("Bloc.dwg"), script = r.dir.filePath("run.sh");
  for (const QString& file : {dwg, script}) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  }
  for (const QString& file : {script, r.dir.filePath("none.dwg"), dwg}) {
    f->EditFisBlk->setText(file);
    EXPECT_EQ(f->ButtonOpenFile->isEnabled(), file == dwg) << S(file);
    f->ButtonOpenFileClick();
  }
  ASSERT_EQ(opener->opened.size(), 1);
  EXPECT_EQ(opener->opened[0].toLocalFile(), dwg);
  // A double click on a folder cell opens the work's folder.
  const QPoint at = f->XStringGridLucr->CellRect(2, 1).center();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, f->XStringGridLucr->viewport()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f->XStringGridLucr->viewport(), &dbl);
  ASSERT_EQ(opener->opened.size(), 2);
  EXPECT_EQ(QFileInfo(opener->opened[1].toLocalFile()).canonicalFilePath(),
            QFileInfo(r.dir.filePath(QString::fromUtf8("Lucrarea L1 ș"))).canonicalFilePath());
  SetShellOpener(std::move(previous));
}

TEST(FormDrawImobPAD, SearchAndGridMenu) {
  PadDialogRun r;
  {
    auto f = r.Open();
    // The menu offers the grid's own find, replace and clipboard operations.
    QStringList shown;
    for (QAction* a : f->PopupMenuGrid->actions())
      if (a->isVisible() && !a->isSeparator()) shown << a->objectName();
    EXPECT_EQ(shown.size(), 8) << S(shown.join(','));
    EXPECT_TRUE(shown.contains("Find1") && shown.contains("Selectall1")) << S(shown.join(','));
    // Enter in the search edit finds the work (letters folded), F3 the next.
    f->EditSearch->setText("lucrarea l");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->EditSearch, &enter);
    EXPECT_EQ(f->XStringGridLucr->Row(), 1);
    EXPECT_EQ(f->XStringGridLucr->Col(), 2);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(f->EditSearch, &f3);
    EXPECT_EQ(f->XStringGridLucr->Row(), 2);
    EXPECT_NE(f->result(), QDialog::Accepted);
    f->ButtonCloseClick();
  }
  // The next opening shows the last search.
  auto g = r.Open();
  EXPECT_EQ(g->EditSearch->text(), "lucrarea l");
}

// Last: the dialog in English (the language files of the build).
TEST(FormDrawImobPAD, TheTextsFollowTheLanguageFile) {
  PadDialogRun r;
  frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + "/Plovit-english.lng");
  ASSERT_TRUE(frame::LangFile().Loaded());
  {
    auto f = r.Open();
    EXPECT_EQ(f->windowTitle(), "Drawing the properties for PAD into DWG files");
    EXPECT_EQ(Cell(*f, 2, 0), "Assigned folder");
    EXPECT_EQ(f->ComboBoxFormatPag->itemText(2), "Any");
    EXPECT_EQ(f->ComboBoxFiltruSelPag->itemText(1), "smallest scale factor");
    EXPECT_EQ(f->CheckBoxUseTextPers->text(), "Use the text assigned to the persons");
    EXPECT_EQ(f->ButtonDraw->toolTip(), "Check the chosen works and hand their drawings to the editor");
    EXPECT_EQ(f->ComboBoxColorPoly->itemText(0), "ByLayer");
    f->ComboBoxFormatPag->setCurrentIndex(0);
    EXPECT_EQ(f->ButtonCalcScara->text(), "Compute the scale for the format A4");
    f->ButtonSaveToInfoSuplClick();
    EXPECT_EQ(f->LabelHint->text(), "Rows saved: 6 of 7");
  }
  frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + "/Plovit-romana.lng");
}
