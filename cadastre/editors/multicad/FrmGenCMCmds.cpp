// TFormGenCM: the table's command bar and its commands, the check window and
// its run, the coordinates of all points, the recent files, the panel's undo
// bracket and the per-row windows. The docking panels and the arrangement
// with the CAD window are TCMDockPanels' (FrmGenCMDocks.cpp).
#include "FlowLayout.h"
#include "LspCfgParams.h"
#include "FctStr.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <cstdio>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>
#include <QDir>
#include <algorithm>
#include <numeric>

#include "AddressVUD.h"
#include "EditorGridVUD.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadPlacement.h"
#include "CooRows.h"
#include "CodesVUD.h"
#include "VudGlobals.h"
#include "Deed.h"
#include "Imobile.h"
#include "FormCheckTabCM.h"
#include "FormIntDeed.h"
#include "FormInfoDosar.h"
#include "FormInfoSupl.h"
#include "TextNormVUD.h"
#include "CellEditorDate.h"
#include "FormReplaceStr.h"
#include "FormBulk.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FormDescImob.h"
#include "FormPlace.h"
#include "GenCMCells.h"
#include "GenCMEditorSteps.h"
#include "GenCMRowMenu.h"
#include "FrmIntCooParc.h"
#include "PolyCellEditor.h"
#include "GenCMPanelRead.h"
#include "SendMsg.h"
#include "FrmGenCMParts.h"
#include "FrmIntCooInv.h"
#include "FrmIntUI.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "CellEditor.h"
#include "MyIniFis.h"
#include "GenCMChecks.h"
#include "WorkLsp.h"
#include "GenCMClip.h"
#include "ScreenProvider.h"
#include "GenCMCommands.h"
#include "GenCMRows.h"
#include "CMButtonRow.h"
#include "GenCMSync.h"
#include "GenValueOptVUD.h"
#include "FrmDlgSelItem.h"
#include "HintWindows.h"
#include "FormViewPdf.h"
#include "ProgressBarProc.h"
#include "MsgBoxes.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramCfg.h"
#include "ProgramPaths.h"
#include "FisUtil.h"
#include "RecentFiles.h"
#include "RowWindow.h"
#include "SirutaVUD.h"
#include "WorkGridStore.h"
#include "WorkRecord.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QList<QPointer<QWidget>>& RegisteredRowWindows() {
  static QList<QPointer<QWidget>> list;
  return list;
}

QString ColCaptionCM(int col) { return GetColCaptionLine(CMHeaderText(col)); }

// A text of a control of the panel (an edit's text, a combo's item text) as
// one undo step; the control's own change handlers see undoing set.
template <class TControl>
class TPanelTextCommand : public TWorkCommand {
 public:
  TPanelTextCommand(TControl* control, QString oldText, QString newText, bool* undoing)
      : FControl(control), FOld(std::move(oldText)), FNew(std::move(newText)), FUndoing(undoing) {}
  void Redo() override { Set(FNew); }
  void Undo() override { Set(FOld); }

 private:
  void Set(const QString& t) {
    if (!FControl || Text() == t) return;
    *FUndoing = true;
    if constexpr (std::is_same_v<TControl, QComboBox>)
      FControl->setCurrentIndex(t.isEmpty() ? -1 : FControl->findText(t));
    else
      FControl->setText(t);
    *FUndoing = false;
  }
  QString Text() const {
    if constexpr (std::is_same_v<TControl, QComboBox>)
      return FControl->currentText();
    else
      return FControl->text();
  }
  QPointer<TControl> FControl;
  QString FOld, FNew;
  bool* FUndoing;
};

}  // namespace

void RegisterRowWindowCM(QWidget* window) {
  auto& l = RegisteredRowWindows();
  l.removeAll(QPointer<QWidget>());
  if (window && !l.contains(window)) l << window;
}

QList<QWidget*> RowWindowsCM() {
  QList<QWidget*> out;
  for (const QPointer<QWidget>& w : RegisteredRowWindows())
    if (w) out << w;
  return out;
}

// ---- the command bar ------------------------------------------------------

void TFormGenCM::BuildCommandBar(QWidget* parent, QVBoxLayout* top) {
  auto* bar = new TCMButtonRow(parent);
  bar->setObjectName(QStringLiteral("ToolBarBtnGrid1"));
  const auto button = [&](const char* name, const QString& text, const QString& hint) {
    return AddTextToolButton(*bar, bar, name, text, hint);
  };
  connect(button("ToolButtonParcAdd", CMText(6862, "Adăugaţi"), CMText(6863, "Adăugaţi un rând")),
          &QToolButton::clicked, this, [this] { ParcAddClick(); });
  connect(button("ToolButtonParcDel", CMText(6864, "Ştergeţi"), CMText(6865, "Ştergeţi rânduri")),
          &QToolButton::clicked, this, [this] { ParcDelClick(); });
  connect(button("ToolButtonParcMoveUp", CMText(6866, "Sus"), CMText(6867, "Mutaţi rândul în sus")),
          &QToolButton::clicked, this, [this] { ParcMoveClick(true); });
  connect(button("ToolButtonParcMoveDown", CMText(6868, "Jos"), CMText(6869, "Mutaţi rândul în jos")),
          &QToolButton::clicked, this, [this] { ParcMoveClick(false); });
  bar->addSeparator();
  ToolButtonRenumSelRub = button("ToolButtonRenumSelRub", CMText(6870, "Renumerotaţi"),
                                 CMText(6871, "Renumerotaţi căsuţele selectate dintr-o coloană"));
  connect(ToolButtonRenumSelRub, &QToolButton::clicked, this, [this] { RenumSelRubClick(); });
  connect(button("ToolButtonCompletSelRub", CMText(6872, "Completaţi"), CMText(6873, "Completaţi căsuţele selectate")),
          &QToolButton::clicked, this, [this] { CompletSelRubClick(); });
  connect(button("ToolButtonAddAdrPers", CMText(6874, "Adrese persoane"),
                 CMText(6875, "Adăugaţi adrese la persoanele selectate din coloana \"TITULARI / PERSOANE\" care nu "
                              "au introdusă adresa")),
          &QToolButton::clicked, this, [this] { AddAdrPersClick(); });
  connect(button("SortPersAZ", CMText(6876, "Persoane A-Z"), CMText(6877, "Sortaţi alfabetic persoanele")),
          &QToolButton::clicked, this, [this] { SortPersAZClick(); });
  connect(button("ToolButtonAddDeed", CMText(6878, "Adăugaţi act"),
                 CMText(6879, "Adăugaţi un act la actele imobilelor de pe rândurile selectate")),
          &QToolButton::clicked, this, [this] { AddDeedClick(); });
  connect(button("ToolButtonViewAllCoo", CMText(6882, "Coordonate"),
                 CMText(6883, "Vizualizaţi tabelul cu coordonatele punctelor sectorului cadastral")),
          &QToolButton::clicked, this, [this] { ViewAllCooClick(); });
  top->addWidget(bar);
  FileCmds->BuildFilesMenu(parent, top);
  DdaptTools->BuildDdaptButton(AuditTools->BuildAuditButtons(parent, top));
  // Below the table: the check run and the arrangement with the CAD window.
  PanelBtnBottom = new QWidget(parent);
  PanelBtnBottom->setObjectName(QStringLiteral("PanelBtnBottom"));
  // Its buttons go on in a second row on a narrow window or a large scale.
  auto* low = new ui::TFlowLayout(PanelBtnBottom, 4, 2);
  const auto big = [&](const char* name, const QString& text, const QString& hint, bool toggle = false) {
    return AddTextToolButton(*low, PanelBtnBottom, name, text, hint, toggle);
  };
  ToolButtonCheckDataCM = big("ToolButtonCheckDataCM", ProcessButtonCaption(0),
                              CMText(6881, "Verificaţi datele lucrărilor din tabel"));
  ToolButtonCheckDataCM->setProperty("ImageIndex", 0);
  connect(ToolButtonCheckDataCM, &QToolButton::clicked, this, [this] { CheckDataCMClick(); });
  connect(big("SizeButtonSaveDrawCM", CMText(6908, "Salvează în &desen"),
              CMText(6909, "Salvează toate imobilele din tabel în desenul deschis în programul CAD")),
          &QToolButton::clicked, this, [this] { CadX->SizeButtonSaveDrawCMClick(); });
  Docks->BuildArrangeButtons(*low, PanelBtnBottom);
  // At the end of the panel: the progress bar of long work, shown while it runs.
  ProgressBarProcOper = new ui::TProgressBarProc(PanelBtnBottom);
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->setTextVisible(false);
  ProgressBarProcOper->setFixedWidth(ui::ScaleToFormDpi(this, 160));
  // Its room is kept while it is hidden: showing it never moves the buttons.
  QSizePolicy barPolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  barPolicy.setRetainSizeWhenHidden(true);
  ProgressBarProcOper->setSizePolicy(barPolicy);
  ProgressBarProcOper->hide();
  low->addWidget(ProgressBarProcOper);
}

// A button of the bottom panel: after the given one, else before the
// progress bar.
void TFormGenCM::AddBottomButtonCM(QWidget* w, QWidget* after) {
  auto* low = static_cast<ui::TFlowLayout*>(PanelBtnBottom->layout());
  w->setParent(PanelBtnBottom);
  const int at = after ? low->indexOf(after) + 1 : low->indexOf(ProgressBarProcOper);
  low->InsertWidget(at < 0 ? low->count() : at, w);
}

void TFormGenCM::ProgressStartCM(int count) {
  FProgressStarts << quint32(std::max(0, count));
  ProgressBarProcOper->InitProces(quint32(std::max(0, count)), 0, false);
  ProgressBarProcOper->show();
}

void TFormGenCM::ProgressStepCM(int n) { ProgressBarProcOper->CresteProces(n); }

void TFormGenCM::ProgressEndCM() {
  ProgressBarProcOper->GoToFinalProces();
  ProgressBarProcOper->hide();
}

// ---- the check run ----------------------------------------------------------

bool TFormGenCM::IsBusyCM() const {
  if (ProcessRunning) return true;
  if (ToolButtonCheckDataCM && !ToolButtonCheckDataCM->isEnabled()) return true;
  return FFormCheckTabCM && FFormCheckTabCM->IsCheckStarted();
}

void TFormGenCM::CheckDataCMClick() {
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  XStringGridParc->ForceToStopCellEditing();
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  const TOptCadMulti& opt = GenValueOptVUD.OptCadMulti;
  if (!FFormCheckTabCM || (!FFormCheckTabCM->StopButton()->isEnabled() && !FFormCheckTabCM->IsCheckStarted())) {
    const int tag = FLayout.dockingIndexChk >= 0 && FLayout.dockingIndexChk <= 2 ? FLayout.dockingIndexChk : 2;
    const bool reuse = FFormCheckTabCM != nullptr;
    if (MakeCheckWindowCM() && (!reuse || Docks->CheckWindowTag() < 0 || FLayout.winIsDockedChk)) Docks->DockCheckWindow(tag);
  }
  if (!FFormCheckTabCM) return;
  const bool runningImage = ToolButtonCheckDataCM->property("ImageIndex").toInt() == 1;
  switch (CMCheckButtonStep(true, FFormCheckTabCM->StopButton()->isEnabled(), FFormCheckTabCM->IsCheckStarted(),
                            runningImage)) {
    case csStop:
      FFormCheckTabCM->StopCheck();
      break;
    case csStart:
      FElapsed->restart();
      FFormCheckTabCM->CheckCM(FAddress->SelSiruta(), FAddress->SelSirsup(), opt.PriorityChk,
                               uint8_t(std::max<int>(0, FAddress->SelDestTeren())), opt.OrdMsgErrTip);
      break;
    case csNothing: break;
  }
}

// ---- table commands ---------------------------------------------------------

bool TFormGenCM::CommandFrame(bool endEditing) {
  if (IsBusyCM()) return false;
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  if (endEditing) XStringGridParc->ForceToStopCellEditing();
  return true;
}

void TFormGenCM::AfterRowsChanged() {
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  RowCmds->ResetRowMenuCache();
  ClearAllMsgCM();
  OptPanel->SetWorkNr(QString::number(FEditor->CountWorks()));
  UpdateCommandStates();
}

void TFormGenCM::ParcAddClick() {
  // A cell still being typed is its row's before the rows change.
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (AddRowCM(*FStore, XStringGridParc->Row(), sel.Top, sel.Bottom)) {
    AfterRowsChanged();
  } else {
    XStringGridParc->SetRow(sel.Bottom);
    XStringGridParc->SetCol(XStringGridParc->FixedCols());
  }
}

bool TFormGenCM::AppendRowByKeyCM() {
  if (!FStore || !CommandFrame(false)) return false;
  const int last = FStore->RowCount() - 1;
  if (!AddRowCM(*FStore, last, last, last)) return false;
  AfterRowsChanged();
  return true;
}

void TFormGenCM::ParcDelClick() {
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (DelRowsCM(*FStore, sel.Top, sel.Bottom) > 0) {
    XStringGridParc->SetCol(XStringGridParc->FixedCols());
    AfterRowsChanged();
  }
}

void TFormGenCM::ParcMoveClick(bool up) {
  // The typed text goes with its row, not into the row that takes its place.
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Top != sel.Bottom) {
    XStringGridParc->SetRow(up ? sel.Top : sel.Bottom);
    return;
  }
  const int row = XStringGridParc->Row();
  if (MoveRowCM(*FStore, row, up)) {
    XStringGridParc->SetRow(up ? row - 1 : row + 1);
    AfterRowsChanged();
  }
}

void TFormGenCM::RenumSelRubClick() {
  if (!CommandFrame()) return;
  TGridRect sel = XStringGridParc->SelRect();
  const int col = sel.Left;
  XStringGridParc->ReduceSelectionToCol(col);
  if (col >= kCMDescColFirst && col <= kCMDescColLast && ToolButtonLockColDesc->isChecked())
    ToolButtonLockColDesc->setChecked(false);
  QString start = FStore->Cell(col, sel.Top);
  const QString prompt =
      CMText(6885, "Număr de la care începe renumerotarea căsuţelor (Ex. 1, A1, H2b sau 345/2/1):");
  if (!InputQueryCM(prompt, start) || start.trimmed().isEmpty()) return;
  if (RenumSelCellsCM(*FStore, col, sel.Top, sel.Bottom, start) > 0) AfterRowsChanged();
}

void TFormGenCM::CompletSelRubClick() {
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left <= kCMDescColLast && ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  QString text = FStore->Cell(sel.Left, sel.Top);
  const QString prompt = CMText(6886, "Textul ce va fi trecut în toate căsuţele selectate:");
  if (!InputQueryCM(prompt, text)) return;
  if (FillSelCellsCM(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom, text) > 0) AfterRowsChanged();
}

void TFormGenCM::AddAdrPersClick() {
  if (!CommandFrame()) return;
  TGridRect sel = XStringGridParc->SelRect();
  TCMSel s{sel.Left, sel.Top, sel.Right, sel.Bottom};
  if (s.left <= wcPersoane && s.right >= wcPersoane) s.left = s.right = wcPersoane;
  if (const int fault = CMPersSelFault(*FStore, s)) {
    ShowMsgVUD(fault, ColCaptionCM(wcPersoane));
    return;
  }
  XStringGridParc->ReduceSelectionToCol(wcPersoane);
  TAddress adr;
  adr.IsForPerson = true;
  if (!AskPersAddressCM(adr)) return;
  const int n = AddAdrPersCM(*FStore, s.top, s.bottom, adr);
  if (n > 0) AfterRowsChanged();
  FEditor->ShowHint(CMText(6888, "Număr adrese adăugate: ") + QString::number(n));
}

void TFormGenCM::SortPersAZClick() {
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  TCMSel s{sel.Left, sel.Top, sel.Right, sel.Bottom};
  if (s.left <= wcPersoane && s.right >= wcPersoane) s.left = s.right = wcPersoane;
  if (const int fault = CMPersSelFault(*FStore, s)) {
    ShowMsgVUD(fault, ColCaptionCM(wcPersoane));
    return;
  }
  const int n = SortPersAZCM(*FStore, s.top, s.bottom, nullptr, FProgressFileCM.get());
  if (n > 0) AfterRowsChanged();
  FEditor->ShowHint(CMText(6889, "Număr imobile pentru care au fost sortate persoanele: ") + QString::number(n) +
                    CMText(6890, " din ") + QString::number(s.bottom - s.top + 1));
}

void TFormGenCM::AddDeedClick() {
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Top < XStringGridParc->FixedRows() || FEditor->CountWorks() == 0) {
    ShowMsgVUD(1590);
    return;
  }
  // The deed's scanned file is picked against the attachment bases.
  SetScanFoldersCM(OptPanel->PanelStateCM(), true);
  TDeed deed;
  bool accNoData = false, modified = false;
  const QString jud = OptPanel->JudIndex() >= 0 ? OptPanel->JudText() : QString();
  const bool ok = DeedDialog ? DeedDialog(deed, accNoData) : ShowFormIntDeed(this, jud, true, deed, accNoData, modified);
  if (!ok) return;
  const int n = AddDeedCM(*FStore, sel.Top, sel.Bottom, deed, accNoData);
  if (n > 0) AfterRowsChanged();
  FEditor->ShowHint(CMText(6893, "Număr acte adăugate: ") + QString::number(n));
}

void TFormGenCM::ViewAllCooClick() {
  if (!CommandFrame()) return;
  if (FEditor->CountWorks() == 0) {
    ShowMsgVUD(30);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<TParcPoint> pts;
  FEditor->Document().WorkFile().GetAllPoints(GenValueOptVUD.OptCadMulti.WorkWithPts, pts);
  QApplication::restoreOverrideCursor();
  if (pts.empty()) {
    ShowMsgVUD(1500);
    return;
  }
  // The coordinate window reads the program-wide parcel.
  TParcela parc;
  for (const TParcPoint& p : pts) parc.AddPoint(p);
  TParcela* const saved = ParcelaCoo;
  ParcelaCoo = &parc;
  QString title = CMText(6894, "Imobile ");
  if (FAddress->Uat() >= 0) {
    // The program's list separator (", " by default) on both sides of the unit.
    title += SepEnum + CMText(6895, "UAT ") + FAddress->UatItems().value(FAddress->Uat()) + SepEnum + QLatin1Char(' ') +
             CMText(6896, "Jud. ") + FAddress->JudItems().value(FAddress->Jud());
  }
  frame::TPlovCfgFile cfg = frame::ReadProgramCfg();
  bool renumber = false;
  try {
    renumber = ShowFormIntCooInv(this, &cfg, title);
  } catch (...) {
    ParcelaCoo = saved;
    throw;
  }
  ParcelaCoo = saved;
  if (!renumber) return;
  QString start = QStringLiteral("1");
  const QString prompt = CMText(6897, "Numărul de la care începe renumerotarea punctelor tuturor lucrărilor:");
  if (!InputQueryCM(prompt, start) || start.trimmed().isEmpty()) return;
  bool changed = false;
  {
    TCMUndoStep step(*FStore);
    changed = FEditor->Document().WorkFile().RenumPoints(start.trimmed());
  }
  if (changed) AfterRowsChanged();
}

void TFormGenCM::UpdateSelRubBtns() {
  if (!ToolButtonRenumSelRub) return;
  const TGridRect sel = XStringGridParc->SelRect();
  const TCMSel s{sel.Left, sel.Top, sel.Right, sel.Bottom};
  const bool locked = ToolButtonLockColDesc->isChecked() && sel.Left >= kCMDescColFirst && sel.Left <= kCMDescColLast;
  const bool button = sel.Left == wcHandle || (sel.Left >= wcImobil && sel.Left <= 14);
  ToolButtonRenumSelRub->setEnabled(CanRenumSelCM(s, locked, button));
  if (QAction* a = GridCmds->GridMenuAction("RenumSelRub")) a->setEnabled(ToolButtonRenumSelRub->isEnabled());
  ToolButtonDelSelEntFromDwg->setEnabled(HasEntInSelCM(*FStore, s));
  if (QAction* a = GridCmds->GridMenuAction("DelSelEntFromDwg")) a->setEnabled(ToolButtonDelSelEntFromDwg->isEnabled());
}

void TFormGenCM::UpdateCommandStates() {
  // A hint of an earlier action goes with the refresh (unless the window
  // keeps it), and so does the title viewer's.
  if (FClearHint) ui::HideColorHint();
  ReleaseViewPdfHint();
  if (!ToolButtonRenumSelRub) return;
  UpdateSelRubBtns();
  ShowInExplorer->setEnabled(!FEditor->CurFileCM().isEmpty() && QFileInfo::exists(FEditor->CurFileCM()));
  UpdateRowBtns(XStringGridParc->Row());
}

void TFormGenCM::FillRecentMenu() {
  FRecentMenu->clear();
  QStringList files;
  LoadRecentFiles(FEditor->Files().optFile, QString::fromUtf16(kRecentCMSection), FEditor->CurFileCM(), &files);
  const QStringList captions = RecentMenuCaptions(files);
  for (int i = 0; i < files.size(); ++i) {
    QAction* a = FRecentMenu->addAction(captions[i]);
    a->setObjectName(QStringLiteral("ItemOR%1").arg(i));
    const QString f = files[i];
    connect(a, &QAction::triggered, this, [this, f] {
      if (IsBusyCM()) return;
      ui::HideColorHint();
      TakePendingEditCM();
      if (FEditor->AskSaveChanges(true) == mrCancel) return;
      SetOptPanelOpen(false, false);
      if (FEditor->OpenFileCM(f)) WorkFileOpenedCM();
      UpdateCommandStates();
    });
  }
  FRecentMenu->setEnabled(!files.isEmpty());
  UpdateCommandStates();
}

// ---- the cell of another window's message -----------------------------------

void TFormGenCM::SelectGridCellCM(int col, int row) {
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  XStringGridParc->ForceToStopCellEditing();
  if (XStringGridParc->isEnabled()) XStringGridParc->setFocus();
  if (row < XStringGridParc->FixedRows() || row >= XStringGridParc->RowCount()) return;
  if (col < 0) {
    XStringGridParc->SelectRow(row);
  } else if (col >= 1 && col < XStringGridParc->ColCount()) {
    XStringGridParc->SetCol(col);
    XStringGridParc->SetRow(row);
  }
  raise();
  activateWindow();
}

// ---- the per-row windows ------------------------------------------------------

bool TFormGenCM::IsRowWindowOpenCM() { return TRowWindow::BringOpenToFront(XStringGridParc, RowWindowsCM()); }

// ---- the options panel's undo bracket ----------------------------------------

void TCMOptionsPanel::PanelUndoBegin() {
  if (FPanelUndoOpen || !W.Rows().UndoStack()) return;
  FPanelUndoOpen = true;
  W.Rows().UndoStack()->BeginMacro();
  FLastSiruta = W.PanelAddressCM().SelSiruta();
  FLastDestTeren = W.PanelAddressCM().SelDestTeren();
}

void TCMOptionsPanel::PanelUndoEnd() {
  if (!FPanelUndoOpen) return;
  FPanelUndoOpen = false;
  RecordPlaceChangeCM(FLastSiruta, FLastDestTeren);
  W.Rows().UndoStack()->EndMacro();
}

void TCMOptionsPanel::EndPanelVisit() {
  QWidget* w = QApplication::focusWidget();
  if (FFilling || !PanelOptLucr || !w || !PanelOptLucr->isAncestorOf(w)) return;
  // The line edit's own leaving (its edit finished), the focus kept.
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason), in(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(w, &out);
  QApplication::sendEvent(w, &in);
  PanelUndoEnd();
  PanelUndoBegin();
}

void TCMOptionsPanel::RecordPanelText(QLineEdit* edit, const QString& oldText) {
  if (FUndoing || FFilling || !W.Rows().UndoStack() || edit->text() == oldText) return;
  W.Rows().UndoStack()->Push(std::make_unique<TPanelTextCommand<QLineEdit>>(edit, oldText, edit->text(), &FUndoing));
}

void TCMOptionsPanel::ShowPersAut(const TPersAut& p) {
  FFilling = true;
  EditNumePrenumeAut->setText(p.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(p.GetTextHint());
  EditSerNrAut->setText(p.GetSerNr());
  FFilling = false;
}

void TCMOptionsPanel::RecordPanelChoice(QComboBox* combo, const QString& oldText) {
  if (FUndoing || FFilling || combo->currentText() == oldText) return;
  if (W.Rows().UndoStack())
    W.Rows().UndoStack()->Push(std::make_unique<TPanelTextCommand<QComboBox>>(combo, oldText, combo->currentText(), &FUndoing));
}

void TCMOptionsPanel::RecordPlaceChangeCM(int oldSiruta, int oldDest) {
  const int s = W.PanelAddressCM().SelSiruta(), d = W.PanelAddressCM().SelDestTeren();
  if ((s == oldSiruta && d == oldDest) || !W.Rows().UndoStack()) return;
  W.Rows().UndoStack()->Push(std::make_unique<TCMPanelPlaceStep>(
      [this](int siruta, int dest) { SetSirutaDestFromUndo(siruta, dest); }, oldSiruta, oldDest, s, d));
}

void TCMOptionsPanel::SetSirutaDestFromUndo(int siruta, int dest) {
  if (siruta > 0)
    W.PanelAddressCM().SetAddrFromSirutaDest(siruta, dest);
  else
    W.PanelAddressCM().Clear();
  W.Editor().Document().WorkFile().Info().DestTerenType = W.PanelAddressCM().SelDestTeren();
  FillAddressBoxes();
}

void TFormGenCM::AddObjectsFromClipboard(TXStringGrid* g, const TCMClipPayload& payload,
                                         const std::vector<int>& keptRows) {
  // The outlines of the pasted block go into the handle column of the rows
  // pasted over (recorded with the paste's texts).
  const TGridRect sel = g->SelRect();
  PasteClipOutlines(*FStore, payload, sel.Left, sel.Top, sel.Left + payload.Width - 1, g->RowCount() - 1, wcHandle,
                    keptRows);
}

bool TFormGenCM::XStringGridParcKeyPress(QKeyEvent* k) {
  // Escape in the table stops the running operation, as on "Salvează documente".
  return SizeButtonSaveDocsCMKeyPress(k);
}

void TFormGenCM::CopySelectionToClipboard() {
  // The selected texts, and the block's outlines in the table's own format.
  const TGridRect sel = XStringGridParc->SelRect();
  std::vector<const TParcela*> cells;
  for (int r = sel.Top; r <= sel.Bottom; ++r)
    for (int c = sel.Left; c <= sel.Right; ++c) cells.push_back(c == wcHandle ? FStore->Outline(r) : nullptr);
  auto* md = new QMimeData;
  md->setText(XStringGridParc->GetSelectedTexts(false));
  const QString fmt = GetClipFormatOfType(cmtCM);
  if (!fmt.isEmpty())
    md->setData(fmt, WriteCMClipPayload(sel.Right - sel.Left + 1, sel.Bottom - sel.Top + 1, cells));
  QApplication::clipboard()->setMimeData(md);
}

bool TFormGenCM::eventFilter(QObject* watched, QEvent* e) {
  if (ImageSiglaEvent(watched, e)) return true;
  // The table's copy, paste, cut and clearing are done on the key's press;
  // the grid's own ones act on the release, which therefore goes no further.
  // A key that reaches the table itself, the table holding the focus, is no
  // typing, whether or not a cell's editor is shown over the cell; Delete
  // with Shift or Ctrl and the keypad's clear as Delete does.
  const auto* gridKey = watched == XStringGridParc && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                            ? static_cast<QKeyEvent*>(e)
                            : nullptr;
  const bool tableKeys = gridKey && (!XStringGridParc->EditorMode() || XStringGridParc->hasFocus());
  const Qt::KeyboardModifiers gridMods = gridKey ? gridKey->modifiers() & ~Qt::KeypadModifier : Qt::NoModifier;
  const bool gridDel = tableKeys && gridKey->key() == Qt::Key_Delete &&
                       (gridMods & ~(Qt::ShiftModifier | Qt::ControlModifier)) == 0;
  const bool gridClip = tableKeys && gridMods == Qt::ControlModifier &&
                        (gridKey->key() == Qt::Key_C || gridKey->key() == Qt::Key_V || gridKey->key() == Qt::Key_X);
  if (gridKey && e->type() == QEvent::KeyRelease && (gridDel || gridClip)) return true;
  if (watched == XStringGridParc && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (XStringGridParcKeyPress(k)) return true;
    // Del and Ctrl+X are the table menu's: one step of the work's history
    // with the descriptions of the rows (the grid's own clearing, on the
    // key's release, would write past the history; its cut never comes, the
    // release going no further).
    if (gridDel || (gridClip && k->key() == Qt::Key_X)) {
      if (k->key() == Qt::Key_Delete)
        GridCmds->DeleteGridClick();
      else
        GridCmds->CutGridClick();
      return true;
    }
    if (gridClip && k->key() == Qt::Key_C) {
      CopySelectionToClipboard();
      return true;
    }
    if (gridClip && k->key() == Qt::Key_V) {
      // The text, then the outlines of the copied block when the clipboard
      // holds them in the table's own format (read with every check).
      // The first private format present: rows of this table, of a sector,
      // of a UAT or of a limits table.
      const QMimeData* md = QApplication::clipboard()->mimeData();
      TClipMemType kind = cmtNone;
      QString fmt;
      for (TClipMemType k : {cmtCM, cmtSC, cmtUAT, cmtLim}) {
        const QString f = GetClipFormatOfType(k);
        if (md && !f.isEmpty() && md->hasFormat(f)) {
          kind = k;
          fmt = f;
          break;
        }
      }
      TCMClipPayload payload;
      QString why;
      const bool hasPayload = kind != cmtNone;
      const bool good = hasPayload && ReadCMClipPayload(md->data(fmt), payload, &why, kind == cmtUAT);
      if (hasPayload && !good) ShowMsgVUD(4, fmt, why);
      // A sector's registrations and contests keep out of this table's columns.
      const bool lockSC = kind == cmtSC;
      const bool lock13 = XStringGridParc->Columns(13)->LockedForChanges(),
                 lock14 = XStringGridParc->Columns(14)->LockedForChanges();
      // A sector's notes land in this table's column of warning numbers:
      // their text is taken from the clipboard as it stands.
      QStringList rawNotes;
      if (lockSC) {
        QString t = md->text();
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (t.endsWith(u'\n')) t.chop(1);
        const int at = 16 - XStringGridParc->Col();
        for (const QString& line : t.split(u'\n')) rawNotes << (at >= 0 ? line.split(u'\t').value(at) : QString());
      }
      if (lockSC) {
        XStringGridParc->Columns(13)->SetLockedForChanges(true);
        XStringGridParc->Columns(14)->SetLockedForChanges(true);
      }
      // A handle cell keeps what it held when the paste brings a text that
      // cannot be a handle (the description takes the handle as it stands);
      // written as the grid writes the pasted texts.
      const QStringList handlesBefore = HandleColTexts(*FStore, wcHandle);
      // The grid writes the pasted texts past the work's history: they are
      // put into it below, with the outlines, as one step.
      const TCMPasteTexts textsBefore = TakePasteTexts(*FStore);
      std::vector<int> kept;
      XStringGridParc->PasteAndSelect([&](TXStringGrid* g) {
        const TGridRect pasted = g->SelRect();
        kept = KeepHandlesOfPaste(*FStore, wcHandle, handlesBefore, pasted.Top, pasted.Bottom, false);
        if (!kept.empty()) Beep();
      });
      if (lockSC) {
        XStringGridParc->Columns(13)->SetLockedForChanges(lock13);
        XStringGridParc->Columns(14)->SetLockedForChanges(lock14);
      }
      const TGridRect sel = XStringGridParc->SelRect();
      {
        // The texts, then the outlines; rows of another table take this
        // table's columns; the descriptions follow the pasted cells; pasted
        // accepted warnings keep only the warning range.
        TCMUndoStep step(*FStore);
        RecordPastedTexts(*FStore, textsBefore);
        XStringGridParc->SetSelection(sel);
        if (good) AddObjectsFromClipboard(XStringGridParc, payload, kept);
        AdaptPastedRowsCM(*FEditor, kind, sel.Left, sel.Top, sel.Right, sel.Bottom, lockSC ? &rawNotes : nullptr);
        UpdateDescInRectCM(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom);
        CleanMsgAcceptCM(*FStore, sel.Top, sel.Bottom);
      }
      AfterRowsChanged();
      return true;
    }
  }
  if ((e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) && watched == XStringGridParc->viewport()) {
    auto* de = static_cast<QDropEvent*>(e);
    if (de->mimeData() && de->mimeData()->hasUrls()) {
      de->acceptProposedAction();
      return true;
    }
  }
  if (ApplicationMessage(watched, e)) return true;
  return QMainWindow::eventFilter(watched, e);
}

bool TFormGenCM::MsgAcceptClickCM(int row) {
  if (IsBusyCM() || !FEditor->IsDataRow(row)) return false;
  ui::HideColorHint();
  const QString cell = FStore->Cell(kColMsgAcceptCM, row);
  TStringList items = editing::AcceptedMsgItems(cell);
  bool changed = false, saved = false;
  if (MsgAcceptDialogCM) {
    saved = MsgAcceptDialogCM(items, changed);
  } else {
    QApplication::processEvents();
    saved = ui::DlgEditListNamed(this, CMText(8507, "&Salvaţi"), CMText(8508, "Ştergeţi din listă ..."),
                                 CMText(8509, "mesaje"), CMText(8510, "Mesaje de atenţionare acceptate:"), items,
                                 changed);
  }
  if (!saved || !changed) return false;
  const QString now = editing::AcceptedMsgsFromItems(cell, items);
  if (now == cell) return false;
  {
    TCMUndoStep step(*FStore);
    FStore->SetCellRecorded(kColMsgAcceptCM, row, now);
  }
  XStringGridParc->SetRow(row);
  XStringGridParc->SetCol(kColMsgAcceptCM);
  FLastRowHint[kColMsgAcceptCM] = 0;
  XStringGridParc->viewport()->update();
  return true;
}

void TFormGenCM::OpenRowWindowCM(int col, int row) {
  if (IsBusyCM() || !FEditor->IsDataRow(row)) return;
  if (col == kColMsgAcceptCM) {
    MsgAcceptClickCM(row);
    return;
  }
  ui::HideColorHint();
  const auto writer = [this](QObject*, int c, int r, const QString& text) {
    // A saved persons list is offered to the other rows holding its persons:
    // the row asked about is shown at its persons cell, an open persons
    // window of a row written is offered the new list, and the number
    // replaced is shown beside the table; the focus goes back where it was.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    TCMPersCarry carry;
    carry.goRow = [this](int other) {
      XStringGridParc->SetRow(other);
      XStringGridParc->SetCol(wcPersoane);
    };
    carry.rowWritten = [this](int other) {
      TFormLstPers* w = FindFormLstPers(XStringGridParc, other);
      if (!w) return;
      w->raise();
      w->activateWindow();
      w->setFocus();
      if (AskQuestionVUD(3810) == mrYes) w->ReloadFromGrid();
      activateWindow();
    };
    if (OnRowWindowSavedCM(*FEditor, c, r, text, &carry) && c == kColInfoSuplCM) InfoSuplChanged();
    if (carry.Offered > 0) {
      if (focused && focused->isEnabled() && focused->isVisible()) {
        focused->window()->activateWindow();
        focused->setFocus();
      }
      FEditor->ShowHint(CMText(9823, "Număr persoane înlocuite: ...").replace(QStringLiteral("..."), QString::number(carry.Replaced)));
    }
    // The bulk windows over the table show the rows as they now are.
    if (c == wcImobil) ReloadFormReplaceStr();
    if (c == wcPersoane) ReloadFormReplacePers();
    if (c == wcActe) {
      ReloadFormReplaceDeed();
      ReloadFormDelDeed();
    }
  };
  const auto rowWriter = [writer](QWidget* s, int c, int r, const QString& t) { writer(s, c, r, t); };
  // The row windows read the row's record from the work's document.
  const TRowDocument doc = [w = QPointer<TFormGenCM>(this)]() -> TWorkDocument* { return w ? w->FDoc.get() : nullptr; };
  const QString nrLucr = FStore->Cell(wcIdTeren, row);
  // The persons', deeds' and supplementary information's windows pick their
  // files against the attachment bases: set them, the scanned-deeds folder
  // checked.
  if (col == wcPersoane || col == wcActe || col == kColInfoSuplCM) SetScanFoldersCM(OptPanel->PanelStateCM(), true);
  QApplication::processEvents();
  if (col == wcImobil) {
    // With the description columns locked nothing opens.
    if (ToolButtonLockColDesc && ToolButtonLockColDesc->isChecked()) {
      XStringGridParc->viewport()->update();
      return;
    }
    // The address cells take their clean form first, outside the history.
    editing::CleanAddressCellsOfRow(*FStore, row);
    TDescImobOpen o;
    o.UseZoomSel = ToolButtonUseZoomSel && ToolButtonUseZoomSel->isChecked();
    o.NrLucr = nrLucr.toInt();
    o.ImobType = OptPanel->FirstPropType();
    o.DefCategFol = OptPanel->CategFolCode();
    o.DefMentiuni = OptPanel->MentTeren();
    o.Siruta = FAddress->SelSiruta();
    o.Sirsup = FAddress->SelSirsup();
    o.DestTeren = uint8_t(std::min<int>(FAddress->SelDestTeren(), 2));
    o.Cfg = RowCfgCM();
    o.OperType = OptPanel->OperType();
    o.InfoSupl = FStore->Cell(kColInfoSuplCM, row);
    RegisterRowWindowCM(ShowFormDescImobCM(XStringGridParc, o, row, rowWriter, doc));
  } else if (col == wcPersoane) {
    RegisterRowWindowCM(ShowFormLstPers(XStringGridParc, doc, true, QString(), nrLucr,
                                        OptPanel->JudIndex(), FAddress->SelSiruta(), row, rowWriter));
  } else if (col == wcActe) {
    // The deeds of this table: six columns, the scanned file in the fifth.
    SectionFormLstActe() = QStringLiteral("FormLstActeCM setting");
    RegisterRowWindowCM(ShowFormLstActe(XStringGridParc, doc, 5, OptPanel->JudText(), QString(),
                                        nrLucr, row, rowWriter));
  } else if (col == kColInfoSuplCM) {
    // The work's operation type from its description (255 when that does
    // not read); a work that keeps one property gives the window a copy of
    // its land parcel, any other an empty outline.
    const TWorkRecord& rec = FStore->Record(row);
    TParcela parc;
    const uint8_t operType = CMInfoSuplStart(rec, parc);
    TPersonList persons = rec.Persons;
    TFormInfoSupl* f = ShowFormInfoSuplCM(XStringGridParc, operType, FStore->Cell(wcHandle, row),
                                          FStore->Cell(col, row), nrLucr, row, GenValueOptVUD.NoDecUI,
                                          RowCfgCM()->Int("CfgDim", "nrzec"), &persons, &parc, RowCfgCM(), writer);
    RegisterRowWindowCM(f);
  } else if (col == kColInfoDosarCM) {
    // The case file read from the row's record in the work's document.
    RegisterRowWindowCM(ShowFormInfoDosar(XStringGridParc, doc, nrLucr, row, rowWriter));
  }
}

frame::TPlovCfgFile* TFormGenCM::RowCfgCM() {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const QString cfgFile = CfgFileCM.isEmpty() ? paths.cfgFileName : CfgFileCM;
  const QString progDir = CfgFileCM.isEmpty() ? paths.caleProg : DirWithSlash(QFileInfo(CfgFileCM).absolutePath());
  if (!FRowCfgCM) FRowCfgCM = std::make_shared<frame::TPlovCfgFile>(progDir);
  if (QFileInfo::exists(cfgFile)) FRowCfgCM->ReadCfgFromFile(cfgFile);
  return FRowCfgCM.get();
}

void TFormGenCM::BuildButtonCellEditorsCM() {
  static const struct {
    int col;
    const char* name;
  } kButtonCellsCM[] = {
      {wcImobil, "ButtonCellEditorDescImob"}, {wcPersoane, "ButtonCellEditorTitlPers"},
      {wcActe, "ButtonCellEditorActe"},       {kColInfoSuplCM, "ButtonCellEditorInfoSupl"},
      {kColInfoDosarCM, "ButtonCellEditorInfoDosar"}, {kColMsgAcceptCM, "ButtonCellEditorMsgAccept"},
  };
  for (const auto& k : kButtonCellsCM) {
    auto b = std::make_unique<TButtonCellEditor>(this);
    b->Name = QString::fromLatin1(k.name);
    b->Caption = QStringLiteral("···");
    b->ButtonHint = CMText(8450, "Editaţi ...");
    // A small button at the cell's right end: the rest of the cell still
    // takes the double click.
    b->SetAlignMode(amAbsolute);
    b->SetWidth(20);
    b->SetHeight(0);
    const int col = k.col;
    b->OnClick = [this, col](QObject*) {
      if (FButtonCellClickPendingCM) return;
      FButtonCellClickPendingCM = true;
      QTimer::singleShot(0, this, [this, col] {
        FButtonCellClickPendingCM = false;
        if (XStringGridParc->Col() == col) OpenRowWindowCM(col, XStringGridParc->Row());
      });
    };
    XStringGridParc->Columns(k.col)->SetEditor(b.get());
    b->Init();
    FButtonCellEditorsCM.push_back(std::move(b));
  }
}

void TFormGenCM::BuildTextCellEditorsCM() {
  {
    const QString opt = FEditor->Files().optFile;
    if (!opt.isEmpty() && QFileInfo::exists(opt))
      FShowMsgNotIdStradaCM =
          TIniFis(opt, true).ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgNotIdStrada"), true);
  }
  // The text cells take at most maxLen characters (0: no limit).
  static const struct {
    int col;
    const char* name;
    bool real;
    int maxLen;
  } kTextCellsCM[] = {
      {wcHandle, "EditCellEditorIdEnt", false, 20},    {wcIdTeren, "EditCellEditorNrLucr", false, 20},
      {wcSupMas, "EditCellEditorSupMas", true, 0},     {wcSupActe, "EditCellEditorSupActe", true, 0},
      {wcStrada, "EditCellEditorStrada", false, 60},   {wcNrPostal, "EditCellEditorNrPost", false, 12},
      {wcTarla, "EditCellEditorTarla", false, 60},     {wcParcela, "EditCellEditorParcela", false, 90},
      {wcNrTitlu, "EditCellEditorNrTitlu", false, 120}, {kColObsLucrCM, "EditCellEditorObsLucr", false, 0},
  };
  for (const auto& k : kTextCellsCM) {
    auto e = std::make_unique<TEditCellEditor>(this);
    e->Name = QString::fromLatin1(k.name);
    if (k.maxLen > 0) e->SetMaxLength(k.maxLen);
    // The area cells take the area decimals of the options read at start.
    if (k.real) e->CellFormat().SetCellFormatReal(NrZecSup, 0, 3.4e38);
    e->OnEnterEdit = [this](QObject*, int, int, int, QString& text) {
      FCellOnEnterCM = text;
      FIniCellEmptyCM = text.isEmpty();
    };
    e->OnExitEdit = [this](QObject* sender, int col, int row, int, bool, QString& text) {
      // The grid has put the typed text in already: the editor writes it
      // itself, as one step of the history with the description.
      if (sender) XStringGridParc->SetCells(col, row, FCellOnEnterCM);
      const bool warned = FShowMsgNotIdStradaCM;
      const TCMCellExit out = CellExitEditCM(*FEditor, col, row, text, FIniCellEmptyCM, FShowMsgNotIdStradaCM);
      text = out.Text;
      if (out.Beep) Beep();
      if (warned && !FShowMsgNotIdStradaCM && !FEditor->Files().optFile.isEmpty()) {
        TIniFis ini(FEditor->Files().optFile, false);
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgNotIdStrada"), false);
        ini.UpdateFile();
      }
      if (col == wcStrada) ReloadFormReplaceStr();
      UpdateNrTotLucr();
    };
    if (k.col == wcHandle) {
      // The outline's handle: its points shown, or a polyline picked in the drawing.
      SetUpPolyCellEditor(*e, this, PolyPickHintCM(), CMText(7353, "Caracter neacceptat!"),
                          [this] { PolyCellClickCM(XStringGridParc->Row()); });
      FPolyCellEditorCM = e.get();
    }
    XStringGridParc->Columns(k.col)->SetEditor(e.get());
    FTextCellEditorsCM.push_back(std::move(e));
  }
}

QString TFormGenCM::PolyPickHintCM() { return CMText(8511, "Selectaţi o polilinie din desenul CAD"); }

void TFormGenCM::ShowPolyCellButtonCM(int row) {
  if (FPolyCellEditorCM && FEditor->IsDataRow(row))
    ShowPolyCellButton(*FPolyCellEditorCM, FStore->Outline(row) != nullptr, PolyPickHintCM());
}

void TFormGenCM::PolyCellClickCM(int row) {
  if (IsBusyCM() || !FEditor->IsDataRow(row)) return;
  if (const TParcela* o = FStore->Outline(row); o && o->CountPoint() > 0) {
    ui::HideColorHint();
    if (ShowOutlinePointsDialog)
      ShowOutlinePointsDialog(*o);
    else
      ShowOutlinePoints(this, *o);
  } else {
    CadX->SelPolyFromCadCM(row);
  }
}

void TFormGenCM::ApplyNrZecSupCM() {
  for (const auto& e : FTextCellEditorsCM)
    if (e->Name == QLatin1String("EditCellEditorSupMas") || e->Name == QLatin1String("EditCellEditorSupActe"))
      e->CellFormat().SetCellFormatReal(NrZecSup, 0, 3.4e38);
  XStringGridParc->viewport()->update();
  UpdateNrTotLucr();
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

// ---- sorting by a column ----------------------------------------------------------

TColSortType CMColSortKind(int col, int* second) {
  if (second) *second = -1;
  switch (col) {
    case 7:
    case 8:
      if (second) *second = col == 7 ? 8 : 7;
      return cstTextAndNumberWithPer;
    case 9: return cstTextAndNumberWithPer;
    case 2:
    case 6: return cstTextAndNumber;
    case 1: return cstHexaNumber;
    case 3:
    case 4:
    case 16: return cstNumber;
    case 11:
    case 12: return cstTextExludeFirstNr;
    case 15: return cstFiles;
    case 5:
    case 10:
    case 13:
    case 14: return cstText;
  }
  return cstNone;
}

bool TFormGenCM::SortMarkCM(int col) const {
  const TCellObject o = XStringGridParc->Objects(col, 0);
  return o.kind == TCellObject::Integer && o.value != 0;
}

void TFormGenCM::ClearSortMarksCM(int keep) {
  for (int c = 1; c < kCadMultiColCount; ++c)
    if (c != keep && SortMarkCM(c)) XStringGridParc->SetObjects(c, 0, TCellObject::Int(0));
  XStringGridParc->viewport()->update();
}

void TFormGenCM::WorkFileOpenedCM() {
  ClearSortMarksCM();
  SendTextToWindowsOfClass(BusHandle(), QStringLiteral("TFormGenCM"), kCMCodeFileLoaded, QString(), 1000);
}

void TFormGenCM::SortByColumnCM(int col) {
  if (IsBusyCM() || col < 1 || col >= kCadMultiColCount || !XStringGridParc->Columns(col)->Enabled() ||
      XStringGridParc->ColIsEmpty(col))
    return;
  const bool ascending = !SortMarkCM(col);
  const QString caption = GetColCaptionLine(CMHeaderText(col));
  bool asked = false;
  if (!ConfirmColumnSort(*XStringGridParc, col, caption, ascending, ShowMsgSort, FEditor->Files().optFile, asked))
    return;
  // The order the grid's sort gives, applied to the rows as one step of the
  // history.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<int> order = SortedRowOrder(*FStore, col, CMColSortKind, ascending, false);
  const int n = int(order.size());
  bool moves = false;
  for (int i = 0; i < n; ++i) moves = moves || order[size_t(i)] != i;
  if (moves) {
    ApplyRowOrder(*FStore, std::move(order));
  }
  QApplication::restoreOverrideCursor();
  ClearSortMarksCM(col);
  XStringGridParc->SetObjects(col, 0, TCellObject::Int(ascending ? 1 : 0));
  XStringGridParc->viewport()->update();
  ClearAllMsgCM();
  // Sorted without a question: told beside the table, on a line of its own.
  if (!asked)
    FEditor->ShowHint(MsgBlock1(ascending ? CMText(6902, "Tabelul a fost sortat crescător după coloana „...”")
                                          : CMText(6903, "Tabelul a fost sortat descrescător după coloana „...”"),
                                caption, QString()));
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TFormGenCM::DropFilesOnGrid(const QStringList& names) {
  if (ProcessRunning) return;
  QStringList others;
  const QStringList work = CMDroppedWorkFiles(names, &others);
  if (work.isEmpty()) {
    if (others.isEmpty()) return;
    // Exchange files give rows (added, or matched to the rows, as the load
    // command does); then, over a table with works, the scanned deeds among
    // the files are attached to its rows.
    static const QStringList kExchange = {QStringLiteral("CP"), QStringLiteral("CPXML"), QStringLiteral("CGXML")};
    static const QStringList kScans = {QStringLiteral("PDF"), QStringLiteral("BMP"), QStringLiteral("TIF"),
                                       QStringLiteral("TIFF"), QStringLiteral("JPG"), QStringLiteral("JPEG"),
                                       QStringLiteral("PNG")};
    QStringList kept, exchange;
    for (const QString& f : others) {
      const QString ext = QFileInfo(f).suffix().toUpper();
      if (kExchange.contains(ext)) exchange << f;
      if (kExchange.contains(ext) || kScans.contains(ext)) kept << f;
    }
    const bool attach = kept.size() > exchange.size() && (!exchange.isEmpty() || FEditor->CountWorks() > 0);
    if (!exchange.isEmpty() || attach) {
      if (!CommandFrame()) return;
      raise();
      activateWindow();
      if (!exchange.isEmpty()) FileCmds->LoadRowsFromFilesCM(exchange, int(kept.size()));
      if (attach && FEditor->CountWorks() > 0 && !ProcessRunning) FileCmds->AttachScanFilesCM(kept, !exchange.isEmpty());
      if (XStringGridParc->isEnabled()) XStringGridParc->setFocus();
      return;
    }
    // Nothing this table takes: the user is told rather than left without an answer.
    raise();
    activateWindow();
    FEditor->ShowHint(CMText(6906, "Fişierele lăsate pe tabel nu sunt fişiere cu cadastre multiple (*.CMxml, *.CMxmz) "
                                   "şi nu au fost preluate."));
    std::fprintf(stderr, "dropped files not taken: %s\n", qPrintable(others.join(QStringLiteral(", "))));
    return;
  }
  raise();
  activateWindow();
  ui::HideColorHint();
  TakePendingEditCM();
  SetOptPanelOpen(false, false);
  if (FEditor->AskSaveChanges(true) == mrCancel) return;
  FEditor->CMInitialDir = QFileInfo(work.first()).absolutePath();
  FLayout.lastOpenFile = work.first();
  if (FEditor->OpenFileCM(work.first())) WorkFileOpenedCM();
  // Every further work file in a process of its own, the file one argument
  // whatever it holds; the next one after the new window reported (or 3 s).
  for (int i = 1; i < work.size(); ++i) {
    FNewFileIsLoaded = FNewMainFormIsActive = false;
    if (!FEditor->StartDetached ||
        !FEditor->StartDetached(FEditor->Files().exePath, {QStringLiteral("/CM"), work[i]})) {
      std::fprintf(stderr, "the program could not be started for \"%s\"\n", qPrintable(work[i]));
      continue;
    }
    for (int round = 0; round < 30 && !(FNewFileIsLoaded && FNewMainFormIsActive); ++round) {
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }
  raise();
  activateWindow();
  UpdateCommandStates();
  if (XStringGridParc->isEnabled()) XStringGridParc->setFocus();
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

QString TCMOptionsPanel::WorkDate() const { return EditDataLucr->text(); }
QString TCMOptionsPanel::WorkNr() const { return EditNrLucr->text(); }
void TCMOptionsPanel::SetWorkNr(const QString& nr) {
  if (EditNrLucr) EditNrLucr->setText(nr);
}
int TCMOptionsPanel::JudIndex() const { return ComboBoxJud->currentIndex(); }
QString TCMOptionsPanel::JudText() const { return ComboBoxJud->currentText(); }
QString TCMOptionsPanel::UatText() const { return ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString(); }
QString TCMOptionsPanel::ScanFolderCaption() const {
  return LabelCaleActe ? QString(LabelCaleActe->text()).remove(u'&') : QString();
}
QString TCMOptionsPanel::SourceDrawing() const { return ButtonedEditFisDwg->text(); }
void TCMOptionsPanel::SetSourceDrawing(const QString& file) { ButtonedEditFisDwg->setText(file); }
QString TCMOptionsPanel::LandTitleDb() const { return ButtonedEditFisMdb->text(); }
QString TCMOptionsPanel::PersAutName() const { return EditNumePrenumeAut ? EditNumePrenumeAut->text() : QString(); }
QString TCMOptionsPanel::CategFolCode() const { return CMCategFolCode(ComboBoxCategFolImpl->currentIndex()); }
QString TCMOptionsPanel::MentTeren() const { return EditMentTerenImpl->text(); }
uint8_t TCMOptionsPanel::OperType() const { return GetTipOperCadFromCombo(*ComboBoxTipOperCad); }
uint8_t TCMOptionsPanel::FirstPropType() const {
  const int i = ComboBoxTipPrimImob->currentIndex();
  return i >= 0 ? uint8_t(i) : 0;
}
QWidget* TCMOptionsPanel::FaultControl(TCMControl control) const {
  switch (control) {
    case ccJud: return ComboBoxJud;
    case ccTeritAdm: return ComboBoxTeritAdm;
    case ccDestTeren: return ComboBoxDestTeren;
    case ccLoc: return ComboBoxLoc;
    default: return nullptr;
  }
}
QList<QLineEdit*> TCMOptionsPanel::Edits() const {
  return PanelOptLucr ? PanelOptLucr->findChildren<QLineEdit*>() : QList<QLineEdit*>();
}

TCMPanel TCMOptionsPanel::PanelStateCM() const {
  TCMPanel p;
  const TInfo& info = W.Editor().Document().WorkFile().Info();
  p.NumePrenumeAut = info.PersAut.GetNumePrenume(false);
  p.SerNrAut = info.PersAut.GetSerNr();
  p.Jud = ComboBoxJud->currentIndex();
  p.TeritAdm = ComboBoxTeritAdm->isEnabled() ? ComboBoxTeritAdm->currentIndex() : -1;
  p.DestTeren = ComboBoxDestTeren->currentIndex();
  p.Loc = ComboBoxLoc->isEnabled() ? ComboBoxLoc->currentIndex() : -1;
  p.CaleLucr = ButtonedEditCaleLucr->text();
  p.CaleActe = ButtonedEditCaleActe->text();
  p.FisDwg = ButtonedEditFisDwg->text();
  p.FisMdb = ButtonedEditFisMdb->text();
  p.FileCM = W.Editor().CurFileCM();
  p.OptFile = W.Editor().Files().optFile;
  p.XmlFromXrec = info.XmlFile;
  p.SirSup = W.PanelAddressCM().SelSirsup();
  p.Siruta = W.PanelAddressCM().SelSiruta();
  p.NumeUAT = ComboBoxTeritAdm->currentText();
  p.DataLucr = CMDateSerial(EditDataLucr->text());
  return p;
}

int TCMOptionsPanel::RelinkAttachedFilesCM() {
  if (W.Editor().CountWorks() == 0) return 0;
  const TCMScanFolders f = SetScanFoldersCM(PanelStateCM(), false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int n = UpdateAttachPathsCM(W.Rows(), f.First, f.Second);
  QApplication::restoreOverrideCursor();
  W.Editor().ShowHint(CMText(6907, "Număr fişiere ataşate actualizate conform noii căi: ") + QString::number(n));
  return n;
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

bool TCMCadExchange::SizeButtonSaveDrawCMClick() {
  if (W.IsBusyCM()) return false;
  ui::HideColorHint();
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  // Only the land check: a work without points cannot be drawn.
  if (!CheckLandPointsCM(true)) return false;
  TWorkLspParams p;
  p.SenderHandle = qint64(W.BusHandle());
  p.FileName = CMEntitiesLspFile(W.Editor().Files());
  p.FileTmp = W.Editor().Files().exchFile;
  p.SirSupUAT = W.Address().SelSirsup();
  // The configuration's drawing values, fonts and layers; the building
  // labels have no font of their own here and fixed sizes.
  ApplyCfgFileToReportsCM(W.BatchCfgFile());
  const QString progDir = W.BatchCfgFile().isEmpty()
                              ? frame::DerivePaths(QCoreApplication::applicationFilePath()).caleProg
                              : DirWithSlash(QFileInfo(W.BatchCfgFile()).absolutePath());
  editing::FillLspParamsFromCfg(*W.RowCfgCM(), progDir, {QString(), 2.0, 0.85}, p);
  // The running flag is set while the script is written, cleared on every way out.
  const bool was = ProcessRunning.exchange(true);
  bool ok = false;
  try {
    ok = SaveToLspFile(W.Editor().Document().WorkFile(), p);
  } catch (...) {
    ProcessRunning = was;
    throw;
  }
  ProcessRunning = was;
  if (!ok) return false;
  FEntAreDrawn = true;
  SendToCadCM(QStringLiteral("+SaveImob "));
  return true;
}

TCMBatchRows CMGridBatchRows(TXStringGrid& grid, const TWorkRowStore& rows) {
  const TGridRect sel = grid.SelRect();
  TCMSelection s;
  s.Left = sel.Left, s.Top = sel.Top, s.Right = sel.Right, s.Bottom = sel.Bottom;
  s.FixedCols = grid.FixedCols(), s.ColCount = grid.ColCount();
  s.FixedRows = rows.FixedRows(), s.RowCount = rows.RowCount();
  return CMBatchRows(s);
}

}  // namespace plovit::cadastre::gui
