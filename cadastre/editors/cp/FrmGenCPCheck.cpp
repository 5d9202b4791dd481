// TFormGenCP: the check runs, the check window in its dock panels, and the
// way from a check message to the control it names.
#include <QDir>
#include <cstdio>
#include <QFileInfo>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "CheckGridCP.h"
#include "FormCheckTabCP.h"
#include "FrmGenCP.h"
#include "GenCPLang.h"
#include "GenCPOutputs.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "UtilLstStr.h"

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
    const int h = want.height() > kCPHiddenPanelSize ? want.height() : CPShownBottomPanelHeight(client.height());
    p->setMinimumHeight(std::max(kCPBottomPanelMinHeight, std::min(h, client.height() / 2)));
    p->show();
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

bool TFormGenCP::DockCheckWindow(int index) {
  QWidget* panel = DockPanel(index);
  if (!FFormCheckTabCP || !panel) return false;
  for (int i = 0; i < 3; ++i)
    if (i != index) SetDockPanelVisible(i, false);
  if (FFormCheckTabCP->IsDocked()) FFormCheckTabCP->SetUndocking();
  SetDockPanelVisible(index, true);
  if (!FFormCheckTabCP->SetDocking(panel)) return false;
  FFormCheckTabCP->show();
  FDockingIndexChk = index;
  FLayout.dockingIndexChk = index;
  return true;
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
    FFormCheckTabCP->ExtAllNode = FEditor->Options().OptDocCadCP.ExtAllNode;
    FFormCheckTabCP->ReadSettings(FEditor->Files().iniFile);
    FFormCheckTabCP->GoToMsgEvent = [this](bool isClick, const TMsgItem* item) { GoToMsgItem(isClick, item); };
    FFormCheckTabCP->installEventFilter(this);
    // The window's Stop also ends the editor's own check-and-save run.
    connect(FFormCheckTabCP->StopButton(), &QToolButton::clicked, this, [this] {
      if (!FSaveRunning || !FCheckGridCP) return;
      FSaveStopped = true;
      FCheckGridCP->Stop();
    });
  }
  FFormCheckTabCP->SelFirstErr = selFirstErr;
  const int index = FDockingIndexChk >= 0 ? FDockingIndexChk : 2;
  if (!FFormCheckTabCP->IsDocked() || !DockPanel(index)->isVisible()) DockCheckWindow(index);
  FFormCheckTabCP->show();
  if (checker) FFormCheckTabCP->AddFromList(*checker);
  return FFormCheckTabCP != nullptr;
}

void TFormGenCP::ButtonValidAllClick() {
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

void TFormGenCP::StartCheckAndSave() {
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  if (!FEditor->CheckWorkData(true, true)) return;
  if (FFormCheckTabCP) {
    FFormCheckTabCP->ClearAllMsg();
    FFormCheckTabCP->AddLineTextMsg(CheckText(cplCheckLine, "Verificare date ..."), false, false, true);
  }
  ButtonValidAll->setEnabled(false);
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

void TFormGenCP::FinalizeCheckAndSave() {
  const bool invalid = !FCheckGridCP->IsValid();
  const bool geomErr = FCheckGridCP->HasGeometryErr();
  const bool stopped = FSaveStopped || !FCheckGridCP->AllDone();
  if (FFormCheckTabCP) FFormCheckTabCP->StopButton()->setEnabled(false);
  if (invalid && !stopped) {
    ShowCheckWindow(FEditor->Options().OptDocCadCP.SelFirstErr, FCheckGridCP.get());
    FFormCheckTabCP->LabelContor()->setText(QStringLiteral("(%1)").arg(FCheckGridCP->CountMsg()));
    FFormCheckTabCP->FinalizeCheckCP(FCheckGridCP.get());
  } else if (FFormCheckTabCP) {
    FFormCheckTabCP->AddLineTextMsg(stopped ? QString::fromUtf8("Oprire forţată.") : QString(), false, false, false);
  }
  ButtonValidAll->setEnabled(true);
  FSaveRunning = false;
  bool saved = false;
  if (!stopped) {
    saved = FEditor->FinalizeCheckAndSave(invalid, geomErr);
    if (!saved && !FEditor->LastError().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(FEditor->LastError()));
    ShowSavedFiles();
    ShowData();
  }
  if (SaveRunEnded) SaveRunEnded(saved);
}

void TFormGenCP::ShowSavedFiles() {
  const QStringList& files = FEditor->SavedFiles();
  if (files.isEmpty() || !FFormCheckTabCP) return;
  const QString head =
      FillDots(CheckText(cplSavedFiles, "Fişiere salvate (...)"), {QString::number(files.size())});
  FFormCheckTabCP->AddLineTextMsg(head, false, true, true);
  for (const QString& f : files) FFormCheckTabCP->AddLineTextMsg(QDir::toNativeSeparators(f), true, true, false);
  FFormCheckTabCP->AddLineTextMsg(QString(), false, false, false);
}

void TFormGenCP::GoToMsgItem(bool isClick, const TMsgItem* item) {
  if (!item) return;
  TCPGoContext ctx;
  const TImobile* im = FEditor->Frame() ? &FEditor->Frame()->Imobile() : nullptr;
  ctx.propertyCount = im ? im->Count() : 0;
  ctx.operType = FEditor->OperType();
  const TCPGoTarget t = CPGoToTarget(*item, isClick, ctx);
  auto selectRow = [&](QTableWidget* g) {
    // The grid's first row is its title row; the widget shows it as the header.
    const int r = t.row - 1;
    if (r >= 0 && r < g->rowCount()) g->setCurrentCell(r, std::max(0, t.col));
    if (t.focus || t.pointer == t.control) g->setFocus();
  };
  switch (t.control) {
    case TCPGoControl::PersGrid: selectRow(GridPers); break;
    case TCPGoControl::DeedGrid: selectRow(GridActe); break;
    default: break;
  }
  if (t.node != TCPGoNode::None && TreeViewImobParc) {
    int i = t.node == TCPGoNode::OtherProperty ? item->IndexImob2 : item->IndexImob1;
    if (i >= 0 && i < TreeViewImobParc->topLevelItemCount()) TreeViewImobParc->setCurrentItem(TreeViewImobParc->topLevelItem(i));
    if (!isClick) TreeViewImobParc->setFocus();
  }
  if (t.control == TCPGoControl::Tree && t.focus) TreeViewImobParc->setFocus();
}

}  // namespace plovit::cadastre::gui
