// The window's side of what its parts ask of it: the services every part
// needs (TCMWindowServices), then each part's own interface.
#include "FrmGenCMParts.h"
#include "ShellOpen.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "CMButtonRow.h"
#include "FisUtilDlg.h"
#include "FormCheckTabCM.h"
#include "FormDescImob.h"
#include "FormViewPdf.h"
#include "FrmIntAdr.h"
#include "MsgBoxes.h"
#include "MsgSink.h"

namespace plovit::cadastre::gui {

void TFormGenCM::ReleaseColDescLock() {
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
}

void TFormGenCM::EnableCheckDataButton() {
  if (ToolButtonCheckDataCM) ToolButtonCheckDataCM->setEnabled(true);
}

bool TFormGenCM::ZoomSelDown() const { return ToolButtonUseZoomSel && ToolButtonUseZoomSel->isChecked(); }

void TFormGenCM::SetZoomSelDown(bool down) {
  if (ToolButtonUseZoomSel) ToolButtonUseZoomSel->setChecked(down);
}

void TFormGenCM::ShowSavedFile(const QString& file) {
  if (ShowFileCM)
    ShowFileCM(file);
  else
    plovit::ShowInExplorer(file, true);
}

void TFormGenCM::RestartElapsed() { FElapsed->restart(); }

qint64 TFormGenCM::ElapsedMs() const { return FElapsed->elapsed(); }

void TFormGenCM::ChangeWorkPlaceCM(int siruta, int dest, int oldSiruta, int oldDest) {
  OptPanel->SetSirutaDestFromUndo(siruta, dest);
  UpdateTitle();
  OptPanel->RecordPlaceChangeCM(oldSiruta, oldDest);
}

bool TFormGenCM::ColDescLocked() const { return ToolButtonLockColDesc && ToolButtonLockColDesc->isChecked(); }

void TFormGenCM::ClearBatchReportCM() { FBatchReport.clear(); }

void TFormGenCM::BatchReportLineCM(const QString& text, bool bold) {
  FBatchReport << text;
  if (FFormCheckTabCM) FFormCheckTabCM->AddLineTextMsg(text, false, false, bold);
}

bool TFormGenCM::InputQueryCM(const QString& prompt, QString& value) {
  return InputQuery ? InputQuery(prompt, value)
                    : ui::InputQueryDlg(this, CMText(6884, "Introduceţi"), prompt, value, 0, 38);
}

void TFormGenCM::ShowTitleViewerDockedCM(TFormViewPdf& viewer) {
  QWidget* panel = Docks->FDockPdf[kCMDockLeft];
  Docks->ShowDockPanel(panel, true, &viewer);
  viewer.SetDocking(panel);
  viewer.show();
}

bool TFormGenCM::ShellOpenCM(const QUrl& url) {
  if (ShellOpen) return ShellOpen(url);
  return url.isLocalFile() ? plovit::OpenLocalPath(url.toLocalFile()) : QDesktopServices::openUrl(url);
}

void TFormGenCM::ConnectRowMenuCM() {
  ConnectMenuCM([this](const char* name) { return RowCmds->RowMenuAction(name); }, {
    {"DrawImobToDwg1", [this] { CadBatches->DrawImobToDwg1Click(); }},
    {"DrawPIT1", [this] { CadBatches->DrawPIT1Click(); }},
    {"DrawPAD1", [this] { CadBatches->DrawPAD1Click(); }},
    {"DrawPADLotNr1", [this] { CadBatches->DrawPADLotNr1Click(); }},
    {"DrawPlnsRel1", [this] { CadBatches->DrawPlnsRel1Click(); }},
    {"PrevPlnsRel1", [this] { CadBatches->PrevPlnsRel1Click(); }},
    {"DrawParcAndTitl1", [this] { CadBatches->DrawParcAndTitl1Click(); }},
    {"SaveImobDocs1", [this] { DocBatches->SaveImobDocs1Click(); }},
  });
}

TCMButtonRow* TFormGenCM::TableButtonRowCM() const {
  return dynamic_cast<TCMButtonRow*>(findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid1")));
}

QMenu* TFormGenCM::TableMenuCM() const { return GridCmds ? GridCmds->GridMenuCM() : nullptr; }

int TFormGenCM::OverwriteQuestionCM(const QString& text, int col, int row, bool first, bool& all) {
  return OverwriteQuestionDialog ? OverwriteQuestionDialog(text, col, row, all)
                                 : MsgSink().ShowMsgCont(!first, true, text, true, all);
}

bool TFormGenCM::StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch,
                                        const std::function<bool()>& gate) {
  return CadBatches->StartBatchAfterCheckCM(batch, gate);
}

void TFormGenCM::PointToOptVUDCM() {
  TCMFault fault;
  fault.Control = ccOptVUD;
  OptCmds->FollowFaultCM(fault);
}

bool TFormGenCM::FindAllInGridCM(const QString& text, bool asciiFold, bool matchCase, bool inSelection) {
  return FileCmds->FindAllInGrid(text, asciiFold, matchCase, inSelection);
}

void TFormGenCM::ForgetRowStatesCM() {
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  RowCmds->ResetRowMenuCache();
}

void TFormGenCM::ConnectMenuCM(const std::function<QAction*(const char*)>& action,
                               std::initializer_list<std::pair<const char*, std::function<void()>>> items) {
  for (const auto& [name, slot] : items)
    if (QAction* a = action(name)) connect(a, &QAction::triggered, this, slot);
}

void TFormGenCM::ConnectGridMenuCM() {
  ConnectMenuCM([this](const char* name) { return GridCmds->GridMenuAction(name); }, {
    {"RenumNrLucr", [this] { RowCmds->RenumNrLucrClick(); }},
    {"RenumPoints", [this] { RowCmds->RenumPointsClick(); }},
    {"Find", [this] { FileCmds->FindClick(); }},
    {"Replace", [this] { FileCmds->ReplaceClick(); UpdateNrTotLucr(); }},
    {"RenumSelRub", [this] { RenumSelRubClick(); }},
    {"CompletSelRub", [this] { CompletSelRubClick(); }},
    {"DelSelEntFromDwg", [this] { CadX->DelSelEntFromDwgClick(); }},
    {"AddAdrPers", [this] { AddAdrPersClick(); }},
    {"ReplacePers", [this] { FileCmds->BulkWindowCM(2); }},
    {"SortPersAZ", [this] { SortPersAZClick(); }},
    {"ReplaceStr", [this] { FileCmds->BulkWindowCM(3); }},
    {"AddDeed", [this] { AddDeedClick(); }},
    {"DeleteDeed", [this] { FileCmds->BulkWindowCM(0); }},
    {"ReplaceDeed", [this] { FileCmds->BulkWindowCM(1); }},
    {"RowLoadFile", [this] { FileCmds->ToolButtonRowLoadFileClick(); }},
    {"RowsLoadFiles", [this] { FileCmds->ToolButtonRowsLoadFilesClick(); }},
    {"AttachScanFiles", [this] { FileCmds->ToolButtonAttachScanFilesClick(); }},
    {"RowsSaveFilesCPxml", [this] { FileCmds->ToolButtonRowsSaveFilesCPxmlClick(); }},
    {"SaveAllImobToCPxml", [this] { DocBatches->SaveAllImobToCPxmlClick(); }},
    {"SelFindDBT", [this] { DdaptTools->ToolButtonSelFindDBTClick(); }},
  });
  UpdateReplaceStrEnabled();
}

bool TFormGenCM::AskPersAddressCM(TAddress& address) {
  return AddressDialog ? AddressDialog(address)
                       : ShowFormIntAdr(this, atPerson, QStringLiteral("Address person setting"),
                                        CMText(6887, "Introduceţi adresa persoanelor fără adresă"), address);
}

}  // namespace plovit::cadastre::gui
