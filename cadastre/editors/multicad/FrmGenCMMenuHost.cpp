// The window's side of what its table's menu asks of it (TCMGridMenuHost):
// the search of the whole table, the rows' states forgotten after a change of
// the history; and the menu's items whose commands the window and the other
// parts hold.
#include "FrmGenCMParts.h"

#include <QAction>
#include <algorithm>

namespace plovit::cadastre::gui {

bool TFormGenCM::FindAllInGridCM(const QString& text, bool asciiFold, bool matchCase, bool inSelection) {
  return FileCmds->FindAllInGrid(text, asciiFold, matchCase, inSelection);
}

void TFormGenCM::ForgetRowStatesCM() {
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  RowCmds->ResetRowMenuCache();
}

void TFormGenCM::ConnectGridMenuCM() {
  const auto on = [this](const char* name, auto slot) {
    if (QAction* a = GridCmds->GridMenuAction(name)) connect(a, &QAction::triggered, this, slot);
  };
  on("RenumNrLucr", [this] { RowCmds->RenumNrLucrClick(); });
  on("RenumPoints", [this] { RowCmds->RenumPointsClick(); });
  on("Find", [this] { FileCmds->FindClick(); });
  on("Replace", [this] {
    FileCmds->ReplaceClick();
    UpdateNrTotLucr();
  });
  on("RenumSelRub", [this] { RenumSelRubClick(); });
  on("CompletSelRub", [this] { CompletSelRubClick(); });
  on("DelSelEntFromDwg", [this] { CadX->DelSelEntFromDwgClick(); });
  on("AddAdrPers", [this] { AddAdrPersClick(); });
  on("ReplacePers", [this] { FileCmds->BulkWindowCM(2); });
  on("SortPersAZ", [this] { SortPersAZClick(); });
  on("ReplaceStr", [this] { FileCmds->BulkWindowCM(3); });
  on("AddDeed", [this] { AddDeedClick(); });
  on("DeleteDeed", [this] { FileCmds->BulkWindowCM(0); });
  on("ReplaceDeed", [this] { FileCmds->BulkWindowCM(1); });
  on("RowLoadFile", [this] { FileCmds->ToolButtonRowLoadFileClick(); });
  on("RowsLoadFiles", [this] { FileCmds->ToolButtonRowsLoadFilesClick(); });
  on("AttachScanFiles", [this] { FileCmds->ToolButtonAttachScanFilesClick(); });
  on("RowsSaveFilesCPxml", [this] { FileCmds->ToolButtonRowsSaveFilesCPxmlClick(); });
  on("SaveAllImobToCPxml", [this] { DocBatches->SaveAllImobToCPxmlClick(); });
  on("SelFindDBT", [this] { DdaptTools->ToolButtonSelFindDBTClick(); });
  UpdateReplaceStrEnabled();
}

}  // namespace plovit::cadastre::gui
