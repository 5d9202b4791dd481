// The sector window's own events: the image lists, activation, the moves
// to a monitor of another resolution, docking over the form and into the
// six panels, the menu picture, and the small routines that keep the
// table's header, the street replacement and the area decimals in step.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "CellEditor.h"
#include "EditReal.h"
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "IniFonts.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinDocks.h"
#include "MsgVUD.h"
#include "PLVDataModule.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormRidAV::BuildImageListsSC() {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  gridmenu::TImageCollection* lt = dm ? &dm->ImageCollect_LT : nullptr;
  const auto list = [lt](QStringList names, bool disabled = false) {
    return std::make_unique<gridmenu::TVirtualImageList>(lt, std::move(names), disabled);
  };
  const QStringList addDelMove{QStringLiteral("Add"), QStringLiteral("Remove"), QStringLiteral("MoveUp"),
                               QStringLiteral("MoveDown")};
  const QStringList db{QStringLiteral("FindText"), QStringLiteral("OpenFile"), QStringLiteral("AddFile"),
                       QStringLiteral("InvertColumns")};
  const QStringList regLucr{QStringLiteral("OpenFile"), QStringLiteral("ExportExcel")};
  const QStringList qry{QStringLiteral("FindText"), QStringLiteral("Delete")};
  const QStringList common{QStringLiteral("OpenFile"), QStringLiteral("SaveFile"), QStringLiteral("Exit")};
  const QStringList others{QStringLiteral("ItemSortAZ"), QStringLiteral("ItemSortZA"), QStringLiteral("PDF")};
  VIL_AddDelMove_LT_Enab = list(addDelMove);
  VIL_BtnAdrCP_LT_Enab = list({QStringLiteral("FindText"), QStringLiteral("Delete")});
  VIL_BtnCad_LT_Enab = list({QStringLiteral("SaveFile")});
  VIL_BtnCheckTab_LT_Enab = list({QStringLiteral("WarnAccepted"), QStringLiteral("StopExec")});
  VIL_BtnDB_LT_Enab = list(db);
  VIL_BtnGE_LT_Enab = list({QStringLiteral("ExportExcel")});
  VIL_BtnGenCP_LT_Enab = list({QStringLiteral("SaveFile"), QStringLiteral("PDF")});
  VIL_BtnMenu_LT_Enab = list({QStringLiteral("RenumGrid")});
  VIL_BtnRegLucr_LT_Enab = list(regLucr);
  VIL_BtnQry_LT_Enab = list(qry);
  VIL_BtnSaveDocs_LT_Enab = list({QStringLiteral("ExportWord"), QStringLiteral("PDF")});
  VIL_Common_LT_Enab = list(common);
  VIL_Others_LT_Enab = list(others);
  VIL_PrevDoc_LT_Enab = list({QStringLiteral("PDF"), QStringLiteral("ExportWord")});
  VIL_AddDelMove_LT_Disb = list(addDelMove, true);
  VIL_BtnDB_LT_Disb = list(db, true);
  VIL_BtnRegLucr_LT_Disb = list(regLucr, true);
  VIL_BtnQry_LT_Disb = list(qry, true);
  VIL_Common_LT_Disb = list(common, true);
  VIL_Others_LT_Disb = list(others, true);
  FAssocVIL = std::make_unique<gridmenu::TAssocVIL>(gridmenu::TLstVirtualImageList{
      VIL_AddDelMove_LT_Enab.get(), VIL_BtnAdrCP_LT_Enab.get(), VIL_BtnCad_LT_Enab.get(),
      VIL_BtnCheckTab_LT_Enab.get(), VIL_BtnDB_LT_Enab.get(), VIL_BtnGE_LT_Enab.get(), VIL_BtnGenCP_LT_Enab.get(),
      VIL_BtnMenu_LT_Enab.get(), VIL_BtnRegLucr_LT_Enab.get(), VIL_BtnQry_LT_Enab.get(),
      VIL_BtnSaveDocs_LT_Enab.get(), VIL_Common_LT_Enab.get(), VIL_Others_LT_Enab.get(),
      VIL_PrevDoc_LT_Enab.get(), VIL_AddDelMove_LT_Disb.get(), VIL_BtnDB_LT_Disb.get(),
      VIL_BtnRegLucr_LT_Disb.get(), VIL_BtnQry_LT_Disb.get(), VIL_Common_LT_Disb.get(), VIL_Others_LT_Disb.get()});
}

TSCGridDrawingStyle GetGridDrawingStyleForStyle(const QString& styleName) {
  // The system's own look draws the fixed cells themed; a carried visual
  // style draws them flat in its own colours.
  return styleName.isEmpty() || styleName.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) == 0
             ? gdsThemedSC
             : gdsClassicSC;
}

void TFormRidAV::ApplyLayoutLooksSC(int dpi, bool resizeToolButtons) {
  // The image lists at the resolution; the row items show theirs.
  if (FAssocVIL) FAssocVIL->ChangeAll(dpi);
  if (VIL_AddDelMove_LT_Enab) {
    static const char* const kRowItemsSC[] = {"ParcAdd", "ParcDel", "ParcMoveUp", "ParcMoveDown"};
    for (int i = 0; i < 4; ++i)
      if (auto* a = findChild<QAction*>(QLatin1String(kRowItemsSC[i]))) a->setIcon(VIL_AddDelMove_LT_Enab->Icon(i));
  }
  if (resizeToolButtons && PanelToolbar) PanelToolbar->updateGeometry();
  // The table's drawing style and colours follow the visual style.
  const QString style = ui::StyleServicesEnabled() ? ui::ActiveStyleName() : QString();
  FGridDrawingStyleSC = GetGridDrawingStyleForStyle(style);
  if (FGridDrawingStyleSC == gdsClassicSC) {
    XStringGridParc->FixedColor = palette().color(QPalette::Button);
    XStringGridParc->GridLineColor = ui::GetStyleColorMedGray();
    XStringGridParc->XclGrayText = ui::GetStyleDimTextColor();
  } else {
    XStringGridParc->FixedColor = QColor();
    XStringGridParc->GridLineColor = QColor();
  }
  for (QWidget* s : {SplitterLeftChk, SplitterRightChk, SplitterBottomChk, SplitterLeftPdf, SplitterRightPdf,
                     SplitterBottomPdf})
    if (s) {
      QPalette p = s->palette();
      if (FGridDrawingStyleSC == gdsClassicSC) p.setColor(QPalette::Window, ui::GetStyleColorMedGray());
      s->setPalette(p);
    }
  XStringGridParc->viewport()->update();
}


void TFormRidAV::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // Each activation: the screen's menu, message and hint fonts again at the
  // sizes of the font settings for this window's resolution (another window
  // may have set them for its own).
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    frame::IniFonts().SetScreenFontsAt(ui::FormDpi(this));
  }
  // The first activation runs once the activation's own events are done.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !IsActivated() && isVisible())
    ui::CallWhenPlaced(this, QStringLiteral("firstActivation"), [this] { FormActivate(); });
}

void TFormRidAV::FormBeforeMonitorDpiChanged(int oldDpi, int newDpi) {
  // Going to a lower resolution the sizes shrink before the move, unseen.
  if (newDpi <= 0 || newDpi >= oldDpi) return;
  setUpdatesEnabled(false);
  RescaleToDpi(newDpi);
  setUpdatesEnabled(true);
}

void TFormRidAV::FormAfterMonitorDpiChanged(int, int newDpi) {
  if (newDpi <= 0) return;
  RescaleToDpi(newDpi);
  ApplyLayoutSC(newDpi, true);
  update();
}

void TFormRidAV::ImageMenuClick() {
  if (FOptions->OptPanelOpen()) {
    FOptions->SetOptPanelOpen(false);
    return;
  }
  if (FChecks->HasOpenEditForms()) {
    // An edit window of the table is open: the panel stays closed.
    QApplication::beep();
    if (ImageMenu->isChecked()) ImageMenu->setChecked(false);
    return;
  }
  FOptions->SelectAdrBySiruta(FAddress->SelSiruta());
  FOptions->DataLucrEdit()->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FOptions->SetOptPanelOpen(true);
}

void TFormRidAV::ClearHeaderObjects(int colToKeep) {
  for (int c = 0; c < XStringGridParc->ColCount(); ++c)
    if (c != colToKeep) XStringGridParc->SetObjects(c, 0, TCellObject::Int(0));
}

void TFormRidAV::UpdateReplaceStrButton() {
  const bool on = !FRows->DescLocked();
  for (QAction* a : findChildren<QAction*>(QStringLiteral("ToolButtonReplaceStr"))) a->setEnabled(on);
  if (!on) CloseFormReplaceStr();
}

void TFormRidAV::ApplySupDecimals() {
  for (TEditCellEditor* e : {EditCellEditorSupMas, EditCellEditorSupActe})
    if (e) e->CellFormat().SetCellFormatReal(NrZecSup, 0, 3.4e38);
  EditRealStot->Options().SetNoDec(NrZecSup + 2);
  XStringGridParc->viewport()->update();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
}

void TFormRidAV::ShowAtentMsgDateImob(int row, int number, const QString& a1, const QString& a2, const QString& a3) {
  if (number <= 0 || FEditor->IsMsgAcceptedInRow(row, number)) return;
  ShowWarningVUD(number, a1, a2, a3);
  XStringGridParc->SetCol(wcImobil);
  XStringGridParc->SetRow(row);
}

void TFormRidAV::ShowAtentMsgCooImob(int row, int number, const QString& a1, const QString& a2) {
  if (number <= 0 || FEditor->IsMsgAcceptedInRow(row, number)) return;
  ShowWarningVUD(number, a1, a2);
  XStringGridParc->SetCol(wcImobil);
  XStringGridParc->SetRow(row);
}

void TFormRidAV::ShowAtentMsgDateList(int col, int row, int number, const QString& a1) {
  ShowWarningVUD(number, a1);
  if (col >= 0 && col < XStringGridParc->ColCount()) XStringGridParc->SetCol(col);
  if (FEditor->IsDataRow(row)) XStringGridParc->SetRow(row);
}

}  // namespace plovit::cadastre::gui
