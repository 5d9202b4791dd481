// The sector editor's window offscreen: a command started while the title
// viewer shows its hint takes that hint away with the colour hint, whether
// it goes on or stops at its first check.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <utility>

#include "FormCheckTabSC.h"
#include "FormViewPdf.h"
#include "MsgVUD.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "SCWinCells.h"
#include "SCWinDraw.h"
#include "SCWinExchange.h"
#include "SCWinOptions.h"
#include "SCWinRowMenu.h"
#include "SCTestKit.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVHintsTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form(int rows) {
    TFileDocCad w(true);
    wftest::FillWork(w, rows);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    return SCFixture::Form(Path("S7.SCxml"));
  }
};

TEST_F(FormRidAVHintsTest, ACommandTakesTheTitleViewersHintAway) {
  auto f = Form(2);
  TFormViewPdf* v = ShowFormViewPdf(QStringLiteral("TFormRidAV"), false, {}, nullptr, nullptr, nullptr);
  ASSERT_NE(v, nullptr);
  auto* hint = v->findChild<QLabel*>(QStringLiteral("HintMsgPdf"));
  ASSERT_NE(hint, nullptr);
  const int row = f->Editor().Rows().FixedRows();
  const auto item = [&](const char* name) {
    QAction* a = f->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    if (a) a->trigger();
  };
  // Every dialog a command would open is answered with Cancel.
  f->SelectItemsDialog = [](TStringList&) { return false; };
  f->Cells().MsgAcceptDialog = [](TStringList&, bool&) { return false; };
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"copy", [&] { f->CopyGridClick(); }},
      {"cut", [&] { f->CutGridClick(); }},
      {"delete", [&] { f->DeleteGridClick(); }},
      {"find all", [&] { f->FindAllInGridSC(QStringLiteral("nimic"), false, false, false); }},
      {"select all", [&] { item("SelectallGrid"); }},
      {"fit to the window", [&] { item("AutoFitToWindow"); }},
      {"save the selected kinds", [&] { f->SaveSelectedClick(); }},
      {"plan sheets from the drawing", [&] { f->Draw().IdentCadPlnClick(); }},
      {"sector number on the plan sheets", [&] { f->Draw().DrawPlnsNrSCClick(); }},
      {"data sheet preview", [&] { f->RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob); }},
      {"accepted messages of a row", [&] { f->Cells().MsgAcceptClickSC(row); }},
      {"clear the address", [&] { f->Options().ToolButtonClearAdrClick(); }},
      {"import from the land-title database", [&] { f->Exchange().ToolButtonImportDBClick(); }},
      {"comparison with the land-title database", [&] { f->Exchange().ToolButtonCompareInDBClick(); }},
      // The row windows last: they stay open.
      {"the registrations window of a row", [&] { f->Cells().OpenRowWindowSC(wcInscrieri, row); }},
      {"the contests window of a row", [&] { f->Cells().OpenContestsSC(row); }},
  };
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    f->Grid()->SetCol(2);
    f->Grid()->SetRow(row);
    v->OpenPdfFile(Path("lipsa.pdf"), QStringLiteral("lipsă"));
    ASSERT_TRUE(hint->isVisibleTo(v));
    run();
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisibleTo(v));
  }
  FreeFormViewPdf();
}

// The sector number on the plan sheets works the sector's contour out as a
// run of the message window: its line shows meanwhile and Stop there gives
// the contour up without a word; a table whose rows have no outline gives
// message 141. The window is empty again afterwards.
TEST_F(FormRidAVHintsTest, StopGivesTheSectorContourUpWithoutAWord) {
  QFile blk(Path(QStringLiteral("NrSector.dwg")));
  ASSERT_TRUE(blk.open(QIODevice::WriteOnly));
  blk.close();
  auto f = Form(2);
  f->Editor().Document().WorkFile().OptSectCad().BlkNrSC = blk.fileName();
  f->findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"))->setText(QStringLiteral("7"));
  ASSERT_NE(f->FormCheck(), nullptr);
  const auto lines = [&] {
    QStringList out;
    for (QTreeWidgetItemIterator it(f->FormCheck()->Tree()); *it; ++it) out << (*it)->text(0).trimmed();
    return out;
  };
  QStringList during;
  bool stopped = false;
  QTimer stop;
  stop.setInterval(0);
  QObject::connect(&stop, &QTimer::timeout, [&] {
    if (!f->FormCheck()->StopButton()->isEnabled()) return;
    stop.stop();
    during = lines();
    stopped = true;
    f->FormCheck()->StopButton()->click();
  });
  stop.start();
  sink.errors.clear();
  EXPECT_FALSE(f->Draw().DrawPlnsNrSCClick());
  EXPECT_TRUE(stopped) << "the contour was not worked out as a run of the message window";
  EXPECT_EQ(during, QStringList{QString::fromUtf8("Creează polilinia cu limita sectorului cadastral ...")});
  EXPECT_EQ(sink.errors, QStringList()) << "given up by Stop: nothing to tell";
  EXPECT_FALSE(ProcessRunning);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  // Not stopped, rows without outlines: no contour, message 141.
  stop.stop();
  for (int r = f->Editor().Rows().FixedRows(); r < f->Editor().Rows().RowCount(); ++r) f->Editor().Rows().SetOutline(r, nullptr);
  EXPECT_FALSE(f->Draw().DrawPlnsNrSCClick());
  EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(141).replace(QStringLiteral("..."), QStringLiteral("7"))});
  EXPECT_EQ(lines(), QStringList());
}

}  // namespace
}  // namespace plovit::cadastre::gui
