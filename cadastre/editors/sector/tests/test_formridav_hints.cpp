// The sector editor's window offscreen: a command started while the title
// viewer shows its hint takes that hint away with the colour hint, whether
// it goes on or stops at its first check.
#include <QAction>
#include <QApplication>
#include <QLabel>

#include <functional>
#include <utility>

#include "FormViewPdf.h"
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

}  // namespace
}  // namespace plovit::cadastre::gui
