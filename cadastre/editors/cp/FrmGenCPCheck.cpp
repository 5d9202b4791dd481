// TFormGenCP: the check runs, the check window in its dock panels, and the
// way from a check message to the control it names.
#include <QDir>
#include <cstdio>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "CheckGridCP.h"
#include "FloorWidget.h"
#include "FormCheckTabCP.h"
#include "FrameActe.h"
#include "FrmGenCP.h"
#include "FramePers.h"
#include "GenCPLang.h"
#include "GenCPOutputs.h"
#include "HintWindows.h"
#include "RegLucrMenu.h"
#include "MsgSink.h"
#include "ProgressBarProc.h"
#include "UtilLstStr.h"
#include "FormInfoSupl.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "Imobil.h"
#include "VudGlobals.h"
#include "FisUtilDlg.h"
#include "XStringGrid.h"
#include <QAbstractButton>
#include <QFileDialog>
#include "FrmDlgCheckItem.h"
#include "DragDock.h"
#include <QMouseEvent>
#include <QTimer>
#include "StrList.h"
#include <QApplication>
#include <QPointer>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace plovit::cadastre::gui {

using namespace plovit::cadastre;

namespace {
QString CheckText(int line, const char* romanian) { return CPText(line, QString::fromUtf8(romanian)); }
}  // namespace

QWidget* TFormGenCP::DockPanel(int index) const {
  switch (index) {
    case 0: return PanelLeftChk;
    case 1: return PanelRightChk;
    case 2: return PanelBottomChk;
    default: return nullptr;
  }
}

void TFormGenCP::SetDockPanelVisible(int index, bool show) {
  QWidget* p = DockPanel(index);
  if (!p) return;
  const QSize client = centralWidget() ? centralWidget()->size() : size();
  if (!show) {
    p->hide();
    return;
  }
  QSize want = FDockingRectChk;
  if (index == 2) {
    // The pane under the property frame takes what the frame leaves of the
    // client, up to its remembered height: it never makes the client taller
    // than its window (the button bar under it would scroll out of view).
    const int h = want.height() > kCPHiddenPanelSize ? want.height() : CPShownBottomPanelHeight(client.height());
    ui::SetFloorHeight(p, 0);
    p->show();
    FBottomWantChk = std::min(h, client.height() / 2);
    FitBottomPanel(FBottomWantChk);
  } else {
    const int w = want.width() > kCPHiddenPanelSize && want.width() < client.width() / 2
                      ? want.width()
                      : CPShownSidePanelWidth(client.width());
    p->show();
    QList<int> sizes = SplitterVert->sizes();
    const int at = index == 0 ? 0 : sizes.size() - 1;
    sizes[at] = w;
    sizes[2] = std::max(603, sizes[2] - w);
    SplitterVert->setSizes(sizes);
  }
}

void TFormGenCP::FitBottomPanel(int want) {
  auto* split = qobject_cast<QSplitter*>(PanelBottomChk->parentWidget());
  if (!split || !PanelBottomChk->isVisible()) return;
  // The messages' list keeps its first lines in view under the verdict (the
  // property frame above scrolls first); the rest of the list scrolls.
  if (FFormCheckTabCP && FFormCheckTabCP->parentWidget() == PanelBottomChk)
    if (auto* list = FFormCheckTabCP->findChild<QAbstractScrollArea*>(QStringLiteral("TreeViewMsg"))) {
      list->setMinimumHeight(FFormCheckTabCP->ListHeightForRows(kCPCheckPaneRows));
      // The panels around it know its new least height at once.
      for (QWidget* p = list->parentWidget(); p && p != PanelBottomChk; p = p->parentWidget())
        if (p->layout()) p->layout()->activate();
    }
  // The pane gets its height from the property frame's share down to what
  // the frame needs not to scroll, and its own least height below that.
  if (QLayout* l = PanelBottomChk->layout()) l->activate();
  const int frameNeed = PanelFrameImob->minimumSizeHint().height(), paneNeed = PanelBottomChk->minimumSizeHint().height();
  const int h = std::max(paneNeed, std::min(want, split->height() - split->handleWidth() - frameNeed));
  split->setSizes({std::max(frameNeed, split->height() - split->handleWidth() - h), h});
}

bool TFormGenCP::DockCheckWindow(int index) {
  QWidget* panel = DockPanel(index);
  if (!FFormCheckTabCP || !panel) return false;
  for (int i = 0; i < 3; ++i)
    if (i != index) SetDockPanelVisible(i, false);
  if (FFormCheckTabCP->IsDocked()) FFormCheckTabCP->SetUndocking();
  SetDockPanelVisible(index, true);
  if (!FFormCheckTabCP->SetDocking(panel)) return false;
  FFormCheckTabCP->show();
  if (index == 2) FitBottomPanel(FBottomWantChk);
  FDockingIndexChk = index;
  FLayout.dockingIndexChk = index;
  return true;
}

void TFormGenCP::CheckWindowDropped(const QPoint& globalPos) {
  if (!FFormCheckTabCP || !FFormCheckTabCP->isVisible()) return;
  QWidget* client = centralWidget();
  const QPoint at = client->mapFromGlobal(globalPos);
  // The right panel as far as it is in view (the client scrolls on a small screen).
  const QRect right = QRect(PanelDre->mapTo(client, QPoint(0, 0)), PanelDre->size()) & client->rect();
  // The button bar lies under the scrolling client, outside the right panel.
  const int index = CPDockPanelIndex(CPDockZone(at, client->rect(), right, 0));
  if (index >= 0) {
    if (!(FFormCheckTabCP->IsDocked() && FFormCheckTabCP->parentWidget() == DockPanel(index))) DockCheckWindow(index);
    return;
  }
  if (FFormCheckTabCP->IsDocked()) return;
  // Dragged out: the window floats, no panel is kept for it.
  for (int i = 0; i < 3; ++i) SetDockPanelVisible(i, false);
  FDockingIndexChk = -1;
  FLayout.dockingIndexChk = -1;
}

void TFormGenCP::CheckWindowAfterHide() {
  for (int i = 0; i < 3; ++i) {
    QWidget* p = DockPanel(i);
    if (!p->isVisible()) continue;
    FDockingRectChk = p->size();
    FDockingIndexChk = i;
    p->hide();
    break;
  }
}

bool TFormGenCP::ShowCheckWindow(bool selFirstErr, TCheckGridCP* checker) {
  if (!FFormCheckTabCP) {
    FFormCheckTabCP = new TFormCheckTabCP(this);
    FFormCheckTabCP->setObjectName(QStringLiteral("FormCheckTabCP"));
    FFormCheckTabCP->ProgressBarProc = ProgressBarProcOper;
    FFormCheckTabCP->ReadSettings(FEditor->Files().iniFile);
    FFormCheckTabCP->GoToMsgEvent = [this](bool isClick, const TMsgItem* item) { GoToMsgItem(isClick, item); };
    FFormCheckTabCP->MarkMsgEvent = [this](const TMsgItem* item) { MarkMsgItem(item); };
    FFormCheckTabCP->installEventFilter(this);
    // A floating window moved by its title bar is dropped once its moves
    // have settled with the button up.
    FDropSettle = new QTimer(this);
    FDropSettle->setSingleShot(true);
    FDropSettle->setInterval(TDragDock::kSettleMs + 50);
    connect(FDropSettle, &QTimer::timeout, this, [this] {
      if (!FFormCheckTabCP || FFormCheckTabCP->IsDocked()) return;
      const auto& held = TDragDock::PointerButtonDown();
      if (held && held()) {
        FDropSettle->start();
        return;
      }
      const QPoint at = QCursor::pos();
      const QRect frame = FFormCheckTabCP->frameGeometry(), inner = FFormCheckTabCP->geometry();
      if (frame.top() < inner.top() && !(frame.contains(at) && at.y() < inner.top())) return;
      CheckWindowDropped(at);
    });
    // The window's Stop also ends the editor's own check-and-save run.
    connect(FFormCheckTabCP->StopButton(), &QToolButton::clicked, this, [this] {
      if (!FSaveRunning || !FCheckGridCP) return;
      FSaveStopped = true;
      FCheckGridCP->Stop();
    });
  }
  // The options as they stand at each showing.
  FFormCheckTabCP->ExtAllNode = FEditor->Options().OptDocCadCP.ExtAllNode;
  FFormCheckTabCP->SelFirstErr = selFirstErr;
  FFormCheckTabCP->OpenDirSaved = FEditor->Options().OpenDirSaved;
  // Docked where it was last (a window dragged out of every panel floats).
  const int index = FDockingIndexChk;
  if (index >= 0 && (!FFormCheckTabCP->IsDocked() || !DockPanel(index)->isVisible())) DockCheckWindow(index);
  FFormCheckTabCP->show();
  if (checker) FFormCheckTabCP->AddFromList(*checker);
  return FFormCheckTabCP != nullptr;
}

void TFormGenCP::ButtonValidAllClick() {
  SyncPersons();
  ui::HideColorHint();
  if (!FEditor->CheckWorkData(true, true)) return;
  if (!FFormCheckTabCP || (!FFormCheckTabCP->StopButton()->isEnabled() && !FFormCheckTabCP->IsCheckStarted()))
    ShowCheckWindow(FEditor->Options().OptDocCadCP.SelFirstErr, nullptr);
  if (FFormCheckTabCP->StopButton()->isEnabled() || FFormCheckTabCP->IsCheckStarted()) {
    FFormCheckTabCP->StopCheck();
    return;
  }
  static TImobile none;
  FFormCheckTabCP->CheckCP(FEditor->Persons(), FEditor->Deeds(), FEditor->Frame() ? FEditor->Frame()->Imobile() : none,
                           FEditor->InfoSuplLucr(), FEditor->Options().OptDocCadCP.OrdMsgErrTip);
}

void TFormGenCP::SaveSelectedClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  FSaveSelective = true;
  StartCheckAndSave();
  if (!FSaveRunning) FSaveSelective = false;
}

void TFormGenCP::StartCheckAndSave() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  FrameImob1->StopAllEditing();
  ui::HideColorHint();
  if (!FEditor->CheckWorkData(true, true)) return;
  if (FFormCheckTabCP) {
    FFormCheckTabCP->ClearAllMsg();
    FFormCheckTabCP->AddLineTextMsg(CheckText(cplCheckLine, "Verificare date ..."), false, false, true);
  }
  ButtonValidAll->setEnabled(false);
  // The length of the checks is not known: the bar runs its marquee.
  ProgressBarProcOper->show();
  ProgressBarProcOper->Circular(true, false);
  FSaveRunning = true;
  FSaveStopped = false;
  if (FFormCheckTabCP) FFormCheckTabCP->StopButton()->setEnabled(true);
  FCheckGridCP = std::make_unique<TCheckGridCP>();
  static TImobile none;
  FCheckGridCP->SetPersonList(FEditor->Persons());
  FCheckGridCP->SetDeedList(FEditor->Deeds());
  FCheckGridCP->SetImobile(FEditor->Frame() ? FEditor->Frame()->Imobile() : none);
  FCheckGridCP->SetInfoSuplLucr(FEditor->InfoSuplLucr());
  FCheckGridCP->SetOrdMsgErrTip(FEditor->Options().OptDocCadCP.OrdMsgErrTip);
  FCheckGridCP->StartCheckAll(true, [this](TCheckEngine*) { FinalizeCheckAndSave(); });
}

void TFormGenCP::ShowCheckRunEnd(bool invalid, bool stopped) {
  if (FFormCheckTabCP) FFormCheckTabCP->StopButton()->setEnabled(false);
  if (invalid && !stopped) {
    ShowCheckWindow(FEditor->Options().OptDocCadCP.SelFirstErr, FCheckGridCP.get());
    FFormCheckTabCP->LabelContor()->setText(QStringLiteral("(%1)").arg(FCheckGridCP->CountMsg()));
    FFormCheckTabCP->FinalizeCheckCP(FCheckGridCP.get());
  } else if (FFormCheckTabCP) {
    FFormCheckTabCP->AddLineTextMsg(stopped ? QString::fromUtf8("Oprire forţată.") : QString(), false, false, false);
  }
  ProgressBarProcOper->GoToFinalProces();
  ProgressBarProcOper->hide();
  ButtonValidAll->setEnabled(true);
  FSaveRunning = false;
}

void TFormGenCP::FinalizeCheckAndSave() {
  const bool invalid = !FCheckGridCP->IsValid();
  const bool geomErr = FCheckGridCP->HasGeometryErr();
  const bool stopped = FSaveStopped || !FCheckGridCP->AllDone();
  ShowCheckRunEnd(invalid, stopped);
  const bool selective = FSaveSelective;
  FSaveSelective = false;
  // The register switch as it stands when the files are written.
  TakeHeaderInputs();
  if (selective) {
    if (!stopped) FinalizeCheckSaveSelected(invalid, geomErr);
    if (SaveRunEnded) SaveRunEnded(!stopped && FEditor->LastError().isEmpty());
    return;
  }
  bool saved = false;
  if (!stopped) {
    saved = FEditor->FinalizeCheckAndSave(invalid, geomErr);
    if (!saved && !FEditor->LastError().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(FEditor->LastError()));
    // The work file written: its folder shown when the options ask for it.
    if (FEditor->Options().OpenDirSaved && FEditor->SavedFiles().contains(FEditor->CurFileCP()))
      OpenFileFolder(FEditor->CurFileCP(), true);
    ShowSavedFiles();
    ShowData();
  }
  if (SaveRunEnded) SaveRunEnded(saved);
}

void TFormGenCP::FinalizeCheckSaveSelected(bool invalid, bool geomErr) {
  const QString target = FEditor->SelectiveSaveTarget(invalid);
  if (target.isEmpty()) return;
  const QList<TFileInfoSave> list = FEditor->SelectiveSaveList(target, geomErr);
  QStringList names;
  QList<bool> ticks;
  for (const TFileInfoSave& f : list) {
    names << QFileInfo(f.FileName).fileName();
    ticks << false;
  }
  const QStringList shown = names;
  if (!Tick(CheckText(cplPickSaveFiles, "fişierele ce doriţi a fi salvate"), names, ticks, false)) return;
  QList<TFileInfoSave> ticked;
  for (int i = 0; i < names.size(); ++i)
    if (ticks.value(i)) {
      const int at = int(shown.indexOf(names[i]));
      if (at >= 0) ticked << list[at];
    }
  if (ticked.isEmpty()) return;
  // The work file keeps its place at the head of what is written.
  std::stable_sort(ticked.begin(), ticked.end(), [](const TFileInfoSave& a, const TFileInfoSave& b) {
    const bool wa = a.FileType.isEmpty() && a.FileModel.isEmpty(), wb = b.FileType.isEmpty() && b.FileModel.isEmpty();
    return wa && !wb;
  });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = FEditor->SaveSelected(ticked, geomErr);
  QApplication::restoreOverrideCursor();
  if (!ok && !FEditor->LastError().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(FEditor->LastError()));
  ShowSavedFiles();
  ShowData();
}

bool TFormGenCP::Tick(const QString& what, QStringList& names, QList<bool>& ticks, bool showMove) {
  if (TickDialog) return TickDialog(what, names, ticks, showMove);
  TStringList items;
  for (int i = 0; i < names.size(); ++i) items.Add(names[i], ticks.value(i) ? 1 : 0);
  ui::TDlgCheckItemTexts& texts = ui::DlgCheckItemTexts();
  const QString select = texts.Select;
  texts.Select = CheckText(cplBtnSaveTick, "&Salvaţi");
  const int r = ui::DlgCheckItems(this, font().family(), what, CheckText(cplPickCaption, "Selectaţi din listă ..."),
                                  false, items, false, true, showMove, true, true, -1, true, true, -1, -1);
  texts.Select = select;
  if (r != 1) return false;
  names.clear();
  ticks.clear();
  for (int i = 0; i < items.Count(); ++i) {
    names << items.Strings(i);
    ticks << (items.Objects(i) != 0);
  }
  return true;
}

void TFormGenCP::SaveAllDocsClick() {
  SyncPersons();
  if (FEditor->IsBusy() || !QFileInfo(FEditor->CurFileCP()).isFile()) return;
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  FEditor->ChooseDocFinFile = [this](const QString& dir, const QString& proposed) {
    if (DocFinDialog) return DocFinDialog(dir, proposed);
    return QFileDialog::getSaveFileName(this, CheckText(cplDocFinTitle, "Salvaţi documentaţia finală"),
                                        QDir(dir).filePath(proposed), CheckText(cplPdfFilter, "Fişiere PDF (*.pdf)"),
                                        nullptr, QFileDialog::DontUseNativeDialog);
  };
  FEditor->PickDocFinParts = [this](QList<TCPDocCandidate>& parts) {
    QStringList names;
    QList<bool> ticks;
    for (const TCPDocCandidate& c : parts) names << c.Name, ticks << c.Ticked;
    if (!Tick(CheckText(cplPickDocFinParts, "fişierele ce doriţi a fi adăugate la documentaţia finală"), names, ticks,
              true))
      return false;
    parts.clear();
    for (int i = 0; i < names.size(); ++i) parts << TCPDocCandidate{names[i], ticks.value(i)};
    return true;
  };
  FSaveRunning = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString output = FEditor->SaveDocFin([] {
    QApplication::processEvents();
    return true;
  });
  QApplication::restoreOverrideCursor();
  FSaveRunning = false;
  if (output.isEmpty()) {
    if (!FEditor->LastError().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(FEditor->LastError()));
    return;
  }
  QString hint = FillDots(CheckText(cplDocFinSaved, "Documentaţia finală a fost salvată în fişierul „...”"), {output});
  if (FEditor->DocFinSigned()) hint += QLatin1Char(' ') + CheckText(cplDocFinSigned, "şi semnată");
  ui::ShowColorHint(this, hint, 0, true, false, -height() / 4);
  const TGenValueOptVUD& o = FEditor->Options();
  if (o.OpenDirSaved || o.OpenPdfDocFinCP) ShowAndOpenFile(output, o.OpenDirSaved, o.OpenPdfDocFinCP);
}

void TFormGenCP::ShowSavedFiles() {
  const QStringList& files = FEditor->SavedFiles();
  const QStringList& notes = FEditor->NotSavedNotes();
  if ((files.isEmpty() && notes.isEmpty()) || !FFormCheckTabCP) return;
  if (!files.isEmpty()) {
    const QString head =
        FillDots(CheckText(cplSavedFiles, "Fişiere salvate (...)"), {QString::number(files.size())});
    FFormCheckTabCP->AddLineTextMsg(head, false, true, true);
    for (const QString& f : files) FFormCheckTabCP->AddLineTextMsg(QDir::toNativeSeparators(f), true, true, false);
  }
  // A ticked file its rules left unwritten says why.
  for (const QString& n : notes) FFormCheckTabCP->AddLineTextMsg(n, false, true, false);
  FFormCheckTabCP->AddLineTextMsg(QString(), false, false, false);
}

QWidget* TFormGenCP::GoControl(TCPGoControl c) const {
  TFrameImob* f = FrameImob1;
  switch (c) {
    case TCPGoControl::PersGrid: return FramePers1->XStringGridPers;
    case TCPGoControl::DeedGrid: return FrameActe1->XStringGridActe;
    case TCPGoControl::Tree: return f->TreeViewImobParc;
    case TCPGoControl::PropValues: return f->ValueListEditorPropImob;
    case TCPGoControl::PropTypeValues: return f->ValueListEditorPropTipImob;
    case TCPGoControl::PropNrLotValues: return f->ValueListEditorPropNrLot;
    case TCPGoControl::ObsMemo: return f->MemoImobObs;
    case TCPGoControl::LandGrid: return f->XStringGridTeren;
    case TCPGoControl::ConstrGrid: return f->XStringGridConstr;
    case TCPGoControl::CooGrid: return f->FrameImobCoo1->XStringGridCoo;
    case TCPGoControl::AreaMeasured: return f->EditRealStotTeren;
    case TCPGoControl::AreaLegal: return f->EditRealSacteTeren;
    case TCPGoControl::BtnParcAdd: return f->ToolButtonAdd;
    case TCPGoControl::BtnParcDel: return f->ToolButtonDel;
    case TCPGoControl::BtnAddrEdit: return f->ToolButtonEditAdr;
    case TCPGoControl::BtnEditCoo: return f->FrameImobCoo1->ButtonEditCoo;
    case TCPGoControl::BtnConstrAdd: return f->ToolButtonAddConstr;
    case TCPGoControl::BtnConstrDel: return f->ToolButtonDelConstr;
    case TCPGoControl::BtnInfoSupl: return SizeButtonInfoSuplLucr;
    case TCPGoControl::BtnAddPers: return FramePers1->ButtonAdd;
    case TCPGoControl::None: break;
  }
  return nullptr;
}

void TFormGenCP::GoToMsgItem(bool isClick, const TMsgItem* item) {
  if (!item) return;
  if (item->IsFile) {
    if (!isClick && QFileInfo(item->FileName).isFile()) ShowAndOpenFile(item->FileName, false, true);
    return;
  }
  TFrameImob* f = FrameImob1;
  TImobile& im = f->Imobile();
  TCPGoContext ctx;
  ctx.propertyCount = im.Count();
  ctx.operType = FEditor->OperType();
  if (TImobil* p = im.GetImobil(item->IndexImob1)) {
    ctx.propertyHasParcel = p->Parcele.Count() > 0;
    const TParcela* parc = p->GetParcela(item->IndexParc1);
    ctx.parcelIsLand = parc && parc->IsTeren();
  }
  const TCPGoTarget t = CPGoToTarget(*item, isClick, ctx);
  const bool go = !isClick;
  // A selection leaves the focus where it was (the frame's selections take it).
  QPointer<QWidget> keep = QApplication::focusWidget();
  const auto valid = [&](int i) { return i >= 0 && i < im.Count(); };
  const auto selectNode = [&](int imob, int parc) {
    if (!valid(imob)) return;
    TImobil* p = im.GetImobil(imob);
    if (parc >= 0 && parc < p->Parcele.Count())
      f->SelectParcela(imob, parc);
    else
      f->SelectImobil(imob);
  };
  const auto firstOfKind = [&](uint8_t kind) {
    for (int i = 0; i < im.Count(); ++i)
      if (im.GetImobil(i)->FImobilType == kind) return i;
    return -1;
  };
  // Groups 3 and 6 start with the area texts unselected.
  if (t.group == pntImob || t.group == pntVerifGeom) {
    f->EditRealStotTeren->deselect();
    f->EditRealSacteTeren->deselect();
  }
  switch (t.node) {
    case TCPGoNode::Property: selectNode(item->IndexImob1, item->IndexParc1); break;
    case TCPGoNode::OtherProperty:
      if (valid(item->IndexImob2))
        selectNode(item->IndexImob2, item->IndexParc2);
      else
        selectNode(item->IndexImob1, item->IndexParc2);
      break;
    case TCPGoNode::FirstNew: selectNode(firstOfKind(kImobNou), -1); break;
    case TCPGoNode::FirstOld: selectNode(firstOfKind(kImobVechi), -1); break;
    case TCPGoNode::None: break;
  }
  // A land cell named besides the control (the control keeps the focus).
  if (t.landRow >= 1 && t.landRow < f->XStringGridTeren->RowCount())
    f->SelectGridCell(true, t.landRow - 1, std::max(0, t.landCol));
  QWidget* control = GoControl(t.control);
  // The grids count their title row; the frame's selections take data rows.
  const int dataRow = t.row - 1;
  switch (t.control) {
    case TCPGoControl::PersGrid: {
      // The persons frame's grid counts its title row as the messages do.
      auto* g = static_cast<TXStringGrid*>(control);
      if (t.row >= 1 && t.row < g->RowCount()) {
        g->SetRow(t.row);
        g->SetCol(std::clamp(t.col + 1, 1, g->ColCount() - 1));
        if (t.rowTo > t.row && t.rowTo < g->RowCount())
          g->SetSelection(TGridRect{1, t.row, g->ColCount() - 1, t.rowTo});
      }
      break;
    }
    case TCPGoControl::DeedGrid: {
      // The deeds frame's grid counts its title row as the messages do; its
      // first data column is 1.
      auto* g = static_cast<TXStringGrid*>(control);
      if (t.row >= 1 && t.row < g->RowCount()) {
        g->SetRow(t.row);
        if (t.col >= 0) g->SetCol(std::clamp(t.col, 1, g->ColCount() - 1));
        if (t.rowTo > t.row && t.rowTo < g->RowCount())
          g->SetSelection(TGridRect{1, t.row, g->ColCount() - 1, t.rowTo});
      } else if (t.col >= 1 && t.col < g->ColCount()) {
        g->SetCol(t.col);
      }
      break;
    }
    case TCPGoControl::LandGrid:
    case TCPGoControl::ConstrGrid: {
      const bool land = t.control == TCPGoControl::LandGrid;
      auto* g = static_cast<TXStringGrid*>(control);
      if (dataRow >= 0)
        f->SelectGridCell(land, dataRow, std::max(0, t.col));
      else if (t.col >= 0 && t.col < g->ColCount())
        g->SetCol(t.col);
      break;
    }
    case TCPGoControl::CooGrid:
      if (dataRow >= 0) {
        if (t.rowTo > t.row)
          f->FrameImobCoo1->SelectRows(dataRow, t.rowTo - 1);
        else
          f->FrameImobCoo1->SelectRow(dataRow, std::max(1, t.col));
      }
      if (t.markLine) f->FrameImobCoo1->Ctl().ZoomAndMarkTmpLine(item->PX1, item->PY1, item->PX2, item->PY2, kCPMarkColor);
      break;
    case TCPGoControl::PropValues:
    case TCPGoControl::PropTypeValues:
    case TCPGoControl::PropNrLotValues: {
      auto* v = static_cast<QTableWidget*>(control);
      if (dataRow >= 0 && dataRow < v->rowCount()) v->setCurrentCell(dataRow, 1);
      break;
    }
    case TCPGoControl::AreaMeasured:
      f->EditRealStotTeren->selectAll();
      if (t.col >= 0) f->XStringGridTeren->SetCol(t.col);
      break;
    case TCPGoControl::AreaLegal:
      // 501 and 502 select both texts.
      if (item->MsgNumber == 501 || item->MsgNumber == 502) f->EditRealStotTeren->selectAll();
      f->EditRealSacteTeren->selectAll();
      break;
    default: break;
  }
  if (!go) {
    if (keep && QApplication::focusWidget() != keep) keep->setFocus();
    return;
  }
  // A node gone to without a control of its own: the tree takes the focus.
  if (t.node != TCPGoNode::None && !control) f->TreeViewImobParc->setFocus();
  if (control && (t.focus || t.pointer == t.control) && control->isEnabled() && control->isVisible())
    control->setFocus();
  if (GMutaMouse && t.pointer != TCPGoControl::None)
    if (QWidget* at = GoControl(t.pointer); at && at->isVisible())
      QCursor::setPos(at->mapToGlobal(at->rect().center()));
  if (t.addBuildingToOther) {
    TImobil* p = im.GetImobil(item->IndexImob1);
    if (const TParcela* c = p ? p->GetParcela(item->IndexParc1) : nullptr) f->AddParcConstr(item->IndexImob2, *c);
  }
  if (t.infoPage >= 0) InfoSuplTabToOpen = t.infoPage;
  if (t.press != TCPGoControl::None) {
    if (auto* b = qobject_cast<QAbstractButton*>(GoControl(t.press)); b && b->isEnabled())
      b->click();
    else
      std::fprintf(stderr, "the control of message %d cannot be pressed here\n", item->MsgNumber);
  }
  InfoSuplTabToOpen = -1;
}

void TFormGenCP::MarkMsgItem(const TMsgItem* item) {
  if (!item || !FrameImob1) return;
  TFrameImobCooCtl& coo = FrameImob1->FrameImobCoo1->Ctl();
  if (item->IsLine)
    coo.ZoomAndMarkTmpLine(item->PX1, item->PY1, item->PX2, item->PY2, kCPMarkColor);
  else
    coo.ZoomAndMarkTmpPoint(item->PX1, item->PY1, kCPMarkSize, kCPMarkZoom, kCPMarkColor);
}

}  // namespace plovit::cadastre::gui
