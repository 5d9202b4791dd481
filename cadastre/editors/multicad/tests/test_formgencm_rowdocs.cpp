// The row menu's files of the current row through their Ctrl keys (G the
// PAD drawing, E the PAD annex, W the final documentation), the renumbering
// keys T and P, and the gate after the table check that a batch passes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FormCheckTabCM.h"
#include "FormDrawImobPAD.h"
#include "FrmGenCMParts.h"
#include "GenCMRowMenu.h"
#include "PitBatch.h"
#include "PitPlan.h"
#include "GenValueOptVUD.h"
#include "ProcessFlag.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRowDocs : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
    oldTemplate = GenValueOptVUD.OptCadMulti.DirFormatImob;
    GenValueOptVUD.OptCadMulti.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
    oldPts = GWorkWithPts;
    QFile f(files.optFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GridFilePdfDxfPAD]\r\nSave0=Da\r\nDir0=\r\nFormat0=Desen NR_LUCR\r\n"
            "Save1=Da\r\nDir1=\r\nFormat1=Anexa NR_LUCR\r\n"
            "[VUD options]\r\nFisDocFin=Documentatie NR_LUCR\r\n");
    f.close();
    works = Path(QStringLiteral("lucrari/"));
    ASSERT_TRUE(QDir().mkpath(works));
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    TMemRowStore fresh(kCadMultiColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      ancpitest::TAncpiWork w;
      ancpitest::FillCpWork(w);
      w.imobile.FOperType = 0;
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(u','));
      fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(u','));
    }
    form->Editor().Rows().TakeRows(fresh);
    form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))->setText(works);
    form->ShellOpen = [this](const QUrl& u) {
      opened << u.toLocalFile();
      return true;
    };
    grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
    ASSERT_NE(grid, nullptr);
    grid->SetRow(1);
  }
  void TearDown() override {
    if (form) {
      form->Editor().SetClean();
      form->close();
    }
    form.reset();
    GenValueOptVUD.OptCadMulti.DirFormatImob = oldTemplate;
    GWorkWithPts = oldPts;
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    ResetVocabRegisters();
    CMFixture::TearDown();
  }
  // Ctrl+key on the table, its command run from the event loop.
  void CtrlKey(Qt::Key key) {
    QKeyEvent k(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(grid, &k);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  static void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  QByteArray oldBus;
  QString oldTemplate, works;
  bool oldPts = false;
  std::unique_ptr<TFormGenCM> form;
  TXStringGrid* grid = nullptr;
  QStringList opened;
};

TEST_F(FormRowDocs, CtrlKeysOpenTheRowsDrawingAndPdfsOrSayWhatIsMissing) {
  const QString folder = works + QStringLiteral("Lucrarea 1/");
  // No drawing yet: 266 names the folder, which opens (made by the command).
  CtrlKey(Qt::Key_G);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("„PAD”"))) << sink.errors[0].toStdString();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(QDir(opened[0]), QDir(folder));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // The drawing there opens (no CAD holds it).
  Touch(folder + QStringLiteral("Desen 1.dwg"));
  CtrlKey(Qt::Key_G);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1], folder + QStringLiteral("Desen 1.dwg"));

  // The annex and the documentation: 100 with the name, then opened once made.
  struct Case {
    Qt::Key key;
    const char* file;
  };
  for (const Case& c : {Case{Qt::Key_E, "Anexa 1.pdf"}, Case{Qt::Key_W, "Documentatie 1.pdf"}}) {
    SCOPED_TRACE(c.file);
    sink.errors.clear();
    opened.clear();
    CtrlKey(c.key);
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(QLatin1String(c.file))) << sink.errors[0].toStdString();
    EXPECT_TRUE(opened.isEmpty());
    Touch(folder + QLatin1String(c.file));
    CtrlKey(c.key);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], folder + QLatin1String(c.file));
  }
  // The row menu holds the items with their keys, enabled for a row with properties.
  QMenu* menu = form->RowCmds->RowMenu();
  for (const char* n : {"OpenImobDwg1", "DrawImobToDwg1", "PrevPAD1", "PrevDocFin1"}) {
    QAction* a = menu->findChild<QAction*>(QLatin1String(n));
    ASSERT_NE(a, nullptr) << n;
    EXPECT_TRUE(a->isEnabled()) << n;
  }
  EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("PrevPAD1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
}

TEST_F(FormRowDocs, CtrlTRenumbersTheWorkNumbersCtrlPThePointsWhileTheyHaveNames) {
  QStringList prompts;
  form->InputQuery = [&](const QString& prompt, QString& v) {
    prompts << prompt;
    v = QStringLiteral("7");
    return true;
  };
  // Outside column 2: 185, nothing asked.
  grid->SetSelection({3, 1, 3, 2});
  CtrlKey(Qt::Key_T);
  EXPECT_TRUE(prompts.isEmpty());
  ASSERT_EQ(sink.errors.size(), 1);
  grid->SetSelection({wcIdTeren, 1, wcIdTeren, 2});
  CtrlKey(Qt::Key_T);
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_TRUE(prompts[0].contains(QStringLiteral("numărul lucrării"))) << prompts[0].toStdString();
  EXPECT_EQ(form->Editor().Rows().Cell(wcIdTeren, 1), QStringLiteral("7"));
  EXPECT_EQ(form->Editor().Rows().Cell(wcIdTeren, 2), QStringLiteral("8"));
  // One step of the history.
  form->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(form->Editor().Rows().Cell(wcIdTeren, 1), QStringLiteral("1"));

  const QString before = form->Editor().Rows().Cell(wcImobil, 1);
  GWorkWithPts = false;
  CtrlKey(Qt::Key_P);
  EXPECT_EQ(prompts.size(), 1) << "not offered while the works carry no point names";
  GWorkWithPts = true;
  CtrlKey(Qt::Key_P);
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_NE(form->Editor().Rows().Cell(wcImobil, 1), before) << "the points renamed from 7";
}

TEST_F(FormRowDocs, TheBatchGateKeepsTheMessagesOfATableWithErrors) {
  // A row whose properties do not read is an error of the check.
  form->Editor().Rows().SetCell(wcImobil, 2, QStringLiteral("not a property list"));
  form->CheckDataCMClick();
  QElapsedTimer t;
  t.start();
  while (form->CheckWindow() && form->CheckWindow()->IsCheckStarted() && t.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_NE(form->CheckWindow(), nullptr);
  ASSERT_FALSE(form->CheckWindow()->IsCheckStarted());
  const int lines = form->CheckWindow()->Tree()->topLevelItemCount();
  ASSERT_GT(lines, 0);
  EXPECT_FALSE(form->CadBatches->EndCheckBeforeBatch());
  EXPECT_EQ(form->CheckWindow()->Tree()->topLevelItemCount(), lines) << "the messages stay";
  EXPECT_TRUE(form->CheckWindow()->LabelContor()->text().startsWith(u'(')) << form->CheckWindow()->LabelContor()->text().toStdString();
  EXPECT_FALSE(ProcessRunning);
}

// The row menu's drawing and preview items follow each row's state: a row
// whose operation acts on whole properties offers its PAD annex, one whose
// operation keeps the units offers the survey plan sheets instead.
TEST_F(FormRowDocs, TheRowMenusDrawingItemsFollowTheRowsState) {
  int enabled = 0, disabled = 0;
  for (int row = 1; row < form->Editor().Rows().RowCount(); ++row) {
    SCOPED_TRACE(row);
    grid->SetRow(row);
    form->RowCmds->UpdateRowMenu(row);
    const TCMRowMenuState st = RowMenuStateCM(form->Editor().Rows(), row);
    for (auto [item, on] : {std::pair{"DrawPAD1", st.DrawPAD}, std::pair{"DrawPlnsRel1", st.DrawPlnsRel},
                            std::pair{"PrevPlnsRel1", st.PrevPlnsRel}, std::pair{"PrevPAD1", st.PrevPAD},
                            std::pair{"DrawParcAndTitl1", st.DrawParcAndTitl}}) {
      QAction* a = form->RowCmds->RowMenu()->findChild<QAction*>(QLatin1String(item));
      ASSERT_NE(a, nullptr) << item;
      EXPECT_EQ(a->isEnabled(), on) << item;
      (on ? enabled : disabled) += 1;
    }
  }
  EXPECT_GT(enabled, 0);
  EXPECT_GT(disabled, 0);
}

// The drawing batches start only behind the table's checks: a table the
// first checks refuse (no authorised person) starts no check and opens no dialog.
TEST_F(FormRowDocs, TheDrawingCommandsRefuseBeforeTheCheckWithTheirMessage) {
  bool dialog = false;
  form->CadBatches->DrawPadDialog = [&](const TPadBatchIn&, QStringList&, TPadBatchOptions&) { return dialog = true; };
  form->CadBatches->DrawPitDialog = [&](const TPitBatchIn&, QString&, QStringList&, TPitPlanArgs&) { return dialog = true; };
  for (const char* item : {"DrawImobToDwg1", "DrawPIT1"}) {
    SCOPED_TRACE(item);
    sink.errors.clear();
    grid->SetRow(1);
    form->RowCmds->UpdateRowMenu(1);
    QAction* a = form->RowCmds->RowMenu()->findChild<QAction*>(QLatin1String(item));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(!form->CheckWindow() || !form->CheckWindow()->IsCheckStarted());
  }
  EXPECT_FALSE(form->CadBatches->SaveDWGClick());
  EXPECT_FALSE(form->CadBatches->SavePITClick());
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(ProcessRunning);
}

}  // namespace
}  // namespace plovit::cadastre::gui
