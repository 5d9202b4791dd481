// TCMDockPanels: the splitters and docking panels around the table of the
// multiple-cadastre window, the check window docked into them (by a command
// or by its drag), and the arrangement of the CAD window and the editor.
#include "FrmGenCMDockPanels.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "CMButtonRow.h"
#include "CadCmdSender.h"
#include "CadPlacement.h"
#include "CadWindow.h"
#include "FlowLayout.h"
#include "FormCheckTabCM.h"
#include "FormPlace.h"
#include "FrmGenCM.h"
#include "HintWindows.h"
#include "MsgVUD.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kCMBottomPanelMinHeight = 60;
}  // namespace

// ---- docking panels -------------------------------------------------------

void TCMDockPanels::BuildDockPanels(QWidget* parent, QHBoxLayout* body, QWidget* table) {
  FTable = table;
  const auto split = [&](const char* name, Qt::Orientation o) {
    auto* s = new QSplitter(o, parent);
    s->setObjectName(QLatin1String(name));
    s->setHandleWidth(3);
    s->setChildrenCollapsible(false);
    return s;
  };
  const auto panel = [&](const char* name, int tag) {
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setProperty("DockTag", tag);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    p->hide();
    return p;
  };
  PanelGen = split("PanelGen", Qt::Horizontal);
  PanelGenGrid = split("PanelGenGrid", Qt::Vertical);
  PanelGridParc = split("PanelGridParc", Qt::Vertical);
  PanelGridRow = split("PanelGridRow", Qt::Horizontal);
  FDockChk[kCMDockLeft] = panel("PanelLeftChk", kCMDockLeft);
  FDockChk[kCMDockRight] = panel("PanelRightChk", kCMDockRight);
  FDockChk[kCMDockBottom] = panel("PanelBottomChk", kCMDockBottom);
  FDockPdf[kCMDockLeft] = panel("PanelLeftPdf", kCMDockLeft);
  FDockPdf[kCMDockRight] = panel("PanelRightPdf", kCMDockRight);
  FDockPdf[kCMDockBottom] = panel("PanelBottomPdf", kCMDockBottom);
  // The check window docks outside the viewer on the left and at the
  // bottom, inside it on the right.
  PanelGen->addWidget(FDockChk[kCMDockLeft]);
  PanelGen->addWidget(PanelGenGrid);
  PanelGen->addWidget(FDockPdf[kCMDockRight]);
  PanelGenGrid->addWidget(PanelGridParc);
  PanelGenGrid->addWidget(FDockChk[kCMDockBottom]);
  PanelGridParc->addWidget(PanelGridRow);
  PanelGridParc->addWidget(FDockPdf[kCMDockBottom]);
  PanelGridRow->addWidget(FDockPdf[kCMDockLeft]);
  PanelGridRow->addWidget(table);
  PanelGridRow->addWidget(FDockChk[kCMDockRight]);
  for (QSplitter* s : {PanelGen, PanelGenGrid, PanelGridParc, PanelGridRow})
    for (int i = 0; i < s->count(); ++i) s->setStretchFactor(i, s->widget(i)->property("DockTag").isValid() ? 0 : 1);
  body->addWidget(PanelGen, 1);
}

QWidget* TCMDockPanels::DockPanel(TCMDockTool tool, int tag) const {
  if (tag < 0 || tag > 2) return nullptr;
  return tool == dtChk ? FDockChk[tag] : FDockPdf[tag];
}

int TCMDockPanels::CheckWindowTag() const {
  TFormCheckTabCM* chk = H.CheckWindow();
  if (!chk || !chk->IsDocked()) return -1;
  for (int i = 0; i < 3; ++i)
    if (chk->parentWidget() == FDockChk[i]) return i;
  return -1;
}

void TCMDockPanels::ShowDockPanel(QWidget* panel, bool show, QWidget* docked) {
  if (!panel) return;
  const int tag = panel->property("DockTag").toInt();
  const bool isChk = panel == FDockChk[0] || panel == FDockChk[1] || panel == FDockChk[2];
  if (!show) {
    int held = 0;
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isVisible()) ++held;
    if (held > 1) return;
    panel->hide();
    H.AlignTopPanels();
    return;
  }
  QWidget* other = isChk ? FDockPdf[tag] : FDockChk[tag];
  const QSize client = H.DocksWindow()->centralWidget()->size();
  const bool bottom = tag == kCMDockBottom;
  const int ext = CMDockPanelExtent(other->isVisible(), bottom ? other->height() : other->width(),
                                    bottom ? client.height() : client.width());
  // Under the table a window needs no more than its title and a line: the
  // table keeps its five rows on a short window.
  if (docked && bottom) docked->setMinimumHeight(std::min(docked->minimumHeight(), kCMBottomPanelMinHeight));
  if (docked) panel->setMinimumSize(docked->minimumSize());
  panel->show();
  // The splitter holding the panel gives it its extent.
  if (auto* s = qobject_cast<QSplitter*>(panel->parentWidget())) {
    QList<int> sizes = s->sizes();
    const int at = s->indexOf(panel);
    int rest = -1;
    for (int i = 0; i < s->count(); ++i)
      if (!s->widget(i)->property("DockTag").isValid()) rest = i;
    if (at >= 0 && rest >= 0) {
      const int total = sizes[at] + sizes[rest];
      sizes[at] = ext;
      sizes[rest] = std::max(0, total - ext);
      s->setSizes(sizes);
    }
  }
  if (docked) docked->show();
  H.AlignTopPanels();
}

TCMDockGeometry TCMDockPanels::DockGeometry() const {
  TCMDockGeometry g;
  QWidget* c = H.DocksWindow()->centralWidget();
  g.clientWidth = c->width();
  g.clientHeight = c->height();
  const auto rectIn = [c](QWidget* w) { return QRect(w->mapTo(c, QPoint(0, 0)), w->size()); };
  g.panelGen = rectIn(PanelGen);
  g.panelGridParc = rectIn(PanelGridParc);
  const int tag = CheckWindowTag();
  g.dockedTag[dtChk] = tag;
  if (tag >= 0 && FDockChk[tag]->isVisible()) g.dockedRect[dtChk] = rectIn(FDockChk[tag]);
  return g;
}

bool TCMDockPanels::DockCheckWindow(int tag) {
  QWidget* panel = DockPanel(dtChk, tag);
  TFormCheckTabCM* chk = H.CheckWindow();
  if (!chk || !panel) return false;
  const int was = CheckWindowTag();
  if (was == tag && panel->isVisible()) return true;
  if (was >= 0) {
    FDockingRectChk = FDockChk[was]->size();
    chk->SetUndocking();
    ShowDockPanel(FDockChk[was], false, nullptr);
  }
  ShowDockPanel(panel, true, nullptr);
  if (!chk->SetDocking(panel)) return false;
  ShowDockPanel(panel, true, chk);
  return true;
}

void TCMDockPanels::HideCheckWindowPanel() {
  const int t = CheckWindowTag();
  if (t < 0) return;
  FDockingRectChk = FDockChk[t]->size();
  ShowDockPanel(FDockChk[t], false, nullptr);
}

void TCMDockPanels::HookCheckWindowDocking() {
  TFormCheckTabCM* chk = H.CheckWindow();
  if (!chk) return;
  // The check window outlives the editor: its callbacks reach the panels
  // only while the window that holds them still exists.
  QPointer<QMainWindow> alive = H.DocksWindow();
  // Dragged over the editor, the check window docks into the panel of the
  // zone under the pointer (left, right or bottom), as the layout's zones say.
  chk->DockPanelAt = [this, alive](const QPoint& at) -> QWidget* {
    if (!alive) return nullptr;
    QWidget* c = alive->centralWidget();
    const QPoint local = c->mapFromGlobal(at);
    if (!c->rect().contains(local)) return nullptr;
    const int tag = CMDockTagOfZone(GetDockZoneCM(DockGeometry(), dtChk, local));
    return tag >= 0 && tag <= 2 ? FDockChk[tag] : nullptr;
  };
  chk->UndockedByDrag = [this, alive](QWidget* panel) {
    if (!alive || !panel) return;
    for (int t = 0; t < 3; ++t)
      if (FDockChk[t] == panel) {
        FDockingRectChk = panel->size();
        ShowDockPanel(panel, false, nullptr);
        H.DockLayout().winIsDockedChk = false;
      }
  };
  chk->DockByDrag = [this, alive](QWidget* panel) {
    if (!alive) return false;
    for (int t = 0; t < 3; ++t)
      if (FDockChk[t] == panel) {
        if (!DockCheckWindow(t)) return false;
        H.DockLayout().dockingIndexChk = t;
        H.DockLayout().winIsDockedChk = true;
        return true;
      }
    return false;
  };
}

// ---- arranging the CAD window and the editor ---------------------------------

void TCMDockPanels::BuildArrangeButtons(ui::TFlowLayout& row, QWidget* panel) {
  ToolButtonAranjWinUpDown = AddTextToolButton(row, panel, "ToolButtonAranjWinUpDown", CMText(6856, "CAD sus, tabel jos"),
                                               CMText(6857, "Aranjează fereastra programului CAD şi această fereastră în "
                                                            "părţi egale sus şi jos în partea stângă a ecranului"),
                                               true);
  ToolButtonAranjWinLeftRight =
      AddTextToolButton(row, panel, "ToolButtonAranjWinLeftRight", CMText(6859, "CAD şi tabel alăturate"),
                        CMText(6860, "Aranjează fereastra programului CAD şi această fereastră "
                                     "aliniate spre stânga"),
                        true);
  QObject::connect(ToolButtonAranjWinUpDown, &QToolButton::clicked, panel, [this](bool on) { AranjWinClick(true, on); });
  QObject::connect(ToolButtonAranjWinLeftRight, &QToolButton::clicked, panel,
                   [this](bool on) { AranjWinClick(false, on); });
}

void TCMDockPanels::AranjWinClick(bool upDown, bool down) {
  ui::HideColorHint();
  QToolButton* self = upDown ? ToolButtonAranjWinUpDown : ToolButtonAranjWinLeftRight;
  const auto applyHints = [this] {
    ToolButtonAranjWinUpDown->setChecked(FArrange.upDownDown);
    ToolButtonAranjWinLeftRight->setChecked(FArrange.leftRightDown);
    ToolButtonAranjWinUpDown->setEnabled(FArrange.upDownEnabled);
    ToolButtonAranjWinLeftRight->setEnabled(FArrange.leftRightEnabled);
    const QString back = CMText(6858, "Revenirea ferestrelor la poziţia iniţială");
    ToolButtonAranjWinUpDown->setToolTip(
        FArrange.upDownDown ? back
                            : CMText(6857, "Aranjează fereastra programului CAD şi această fereastră în "
                                           "părţi egale sus şi jos în partea stângă a ecranului"));
    ToolButtonAranjWinLeftRight->setToolTip(
        FArrange.leftRightDown ? back
                               : CMText(6860, "Aranjează fereastra programului CAD şi această fereastră "
                                              "aliniate spre stânga"));
    // The placement buttons are released and wait for the arrangement.
    H.ReleasePlacement(FArrange.placeEnabled);
  };
  if (!CadWindowIsAvailable(H.BusHandle())) {
    self->setChecked(upDown ? FArrange.upDownDown : FArrange.leftRightDown);
    ShowMsgVUD(145);
    return;
  }
  const WindowHandle cad = GetCadWnd();
  if (!cad) {
    self->setChecked(upDown ? FArrange.upDownDown : FArrange.leftRightDown);
    return;
  }
  TSendCadCmd(H.BusHandle()).WinCadBringToTop();
  QMainWindow* w = H.DocksWindow();
  bool ok;
  if (upDown) {
    ok = PlaceFormBelowCad(cad, w, down, false, w->frameGeometry(), FLastRectWinCad, H.Placement().LastRectSelfRef());
  } else {
    const int minW = (w->frameGeometry().width() - w->width()) + (PanelGen->width() - FTable->width()) +
                     FTable->minimumSizeHint().width();
    ok = PlaceFormBesideCad(cad, w, down, false, minW, w->frameGeometry(), FLastRectWinCad,
                            H.Placement().LastRectSelfRef());
  }
  CMArrangeAfter(FArrange, upDown, down, ok);
  applyHints();
}

void TCMDockPanels::RestoreAtClose() {
  TCMWindowPlacement& placement = H.Placement();
  if (FArrange.upDownDown || FArrange.leftRightDown) {
    // No command goes to the CAD now: its window is only given its place back.
    const WindowHandle cad = GetCadWnd();
    if (cad && FLastRectWinCad.width() > 0) ui::SetWindowNormalRect(cad, ui::TRect::FromQRect(FLastRectWinCad));
    QRect& self = placement.LastRectSelfRef();
    if (!self.isEmpty()) ui::SetFormBoundsRect(H.DocksWindow(), ui::TRect::FromQRect(self));
    self = QRect();
    FArrange.upDownDown = FArrange.leftRightDown = false;
  } else if (placement.Down(TCMWindowPlacement::wpFront) && !placement.LastRectSelf().isEmpty()) {
    H.PlaceClick(TCMWindowPlacement::wpFront, false);
  }
}

}  // namespace plovit::cadastre::gui
