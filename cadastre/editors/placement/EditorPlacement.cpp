#include "EditorPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadPlacement.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "ToolPictures.h"

namespace plovit::cadastre::gui {

namespace {

constexpr int kMsgNoCad = 145;

// Keeps w in front of the other windows, or lets it go back among them. A
// window already on the screen keeps its native window: the widget's flag
// changed alone would make a new one and leave the widget naming the old,
// destroyed one; the style goes to the native window, which the window
// manager restacks where it stands.
void SetStaysOnTop(QWidget* w, bool on) {
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  QWindow* native = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
  if (!native) {
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    return;
  }
  w->overrideWindowFlags(on ? w->windowFlags() | Qt::WindowStaysOnTopHint : w->windowFlags() & ~Qt::WindowStaysOnTopHint);
  native->setFlag(Qt::WindowStaysOnTopHint, on);
}

// The lines of the buttons (caption;hint of the up state) and of the
// hints of the down states.
enum : int {
  kLnSetWinLeft = 8800,
  kLnSetWinRight = 8801,
  kLnStayOnTop = 8802,
  kLnAranjUpDown = 8803,
  kLnAranjLeftRight = 8804,
  kLnBackPos = 8805,   // an edge button down
  kLnBackView = 8806,  // the stay-on-top button down
  kLnBackWins = 8807,     // an arrangement button down
  kLnLeftRightUp = 8808,  // the side-by-side button up again
};

QString LeftHint() { return PlacementHint(kLnSetWinLeft, "Poziţionează fereastra în partea stângă a ecranului"); }
QString RightHint() { return PlacementHint(kLnSetWinRight, "Poziţionează fereastra în partea dreaptă a ecranului"); }
QString FrontHint() { return PlacementHint(kLnStayOnTop, "Menţine fereastra în faţă"); }
QString UpDownHint() {
  return PlacementHint(kLnAranjUpDown, "Aranjează fereastra programului CAD şi această fereastră în părţi egale sus "
                                       "şi jos în partea stângă a ecranului");
}
QString LeftRightHint() {
  return PlacementHint(kLnAranjLeftRight, "Aranjează fereastra programului CAD şi această fereastră aliniate spre "
                                          "stânga. La depăşirea lungimii ecranului se aplică o reducere "
                                          "proporţională cu lungimea fiecărei ferestre");
}

}  // namespace

QString PlacementCaption(int line, const char* romanian) { return cadastre::LangLineOr(line, romanian); }

QString PlacementHint(int line, const char* romanian) { return cadastre::LangHintOr(line, romanian); }

TEditorPlacement::TEditorPlacement(QWidget* form, TPlacementHooks hooks)
    : QObject(form), FForm(form), FHooks(std::move(hooks)) {}

void TEditorPlacement::BuildEdgeButtons(QWidget* parent, QLayout* bar) {
  const auto toggle = [&](const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(b);
    return b;
  };
  ToolButtonSetWinLeft = toggle("ToolButtonSetWinLeft", PlacementCaption(kLnSetWinLeft, "Stânga"), LeftHint());
  ToolButtonSetWinRight = toggle("ToolButtonSetWinRight", PlacementCaption(kLnSetWinRight, "Dreapta"), RightHint());
  ToolButtonStayOnTop = toggle("ToolButtonStayOnTop", PlacementCaption(kLnStayOnTop, "În faţă"), FrontHint());
  connect(ToolButtonSetWinLeft, &QToolButton::clicked, this,
          [this](bool on) { PlaceClick(TCMWindowPlacement::wpLeft, on); });
  connect(ToolButtonSetWinRight, &QToolButton::clicked, this,
          [this](bool on) { PlaceClick(TCMWindowPlacement::wpRight, on); });
  connect(ToolButtonStayOnTop, &QToolButton::clicked, this,
          [this](bool on) { PlaceClick(TCMWindowPlacement::wpFront, on); });
  // Each shows the picture of its state, beside its words.
  ui::FollowPlacementButtonsPictures(ToolButtonSetWinLeft, ToolButtonSetWinRight, ToolButtonStayOnTop);
  ApplyEdgeStates();
}

void TEditorPlacement::BuildArrangeButtons(QWidget* parent, QLayout* bar) {
  const auto toggle = [&](const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
  };
  ToolButtonAranjWinUpDown =
      toggle("ToolButtonAranjWinUpDown", PlacementCaption(kLnAranjUpDown, "CAD sus, tabel jos"), UpDownHint());
  ToolButtonAranjWinLeftRight = toggle("ToolButtonAranjWinLeftRight",
                                       PlacementCaption(kLnAranjLeftRight, "CAD şi tabel alăturate"), LeftRightHint());
  connect(ToolButtonAranjWinUpDown, &QToolButton::clicked, this, [this](bool on) { AranjWinClick(true, on); });
  connect(ToolButtonAranjWinLeftRight, &QToolButton::clicked, this, [this](bool on) { AranjWinClick(false, on); });
}

void TEditorPlacement::Message(int n) const {
  if (FHooks.showMsg)
    FHooks.showMsg(n);
  else
    ShowMsgVUD(n);
}

void TEditorPlacement::ApplyEdgeStates() {
  const QString back = PlacementHint(kLnBackPos, "Revenire la poziţia iniţială");
  if (ToolButtonSetWinLeft) {
    ToolButtonSetWinLeft->setChecked(FPlacement.Down(TCMWindowPlacement::wpLeft));
    ToolButtonSetWinLeft->setToolTip(ToolButtonSetWinLeft->isChecked() ? back : LeftHint());
  }
  if (ToolButtonSetWinRight) {
    ToolButtonSetWinRight->setChecked(FPlacement.Down(TCMWindowPlacement::wpRight));
    ToolButtonSetWinRight->setToolTip(ToolButtonSetWinRight->isChecked() ? back : RightHint());
  }
  if (ToolButtonStayOnTop) {
    ToolButtonStayOnTop->setChecked(FPlacement.Down(TCMWindowPlacement::wpFront));
    ToolButtonStayOnTop->setToolTip(ToolButtonStayOnTop->isChecked()
                                        ? PlacementHint(kLnBackView, "Revenire la vizualizare normală")
                                        : FrontHint());
  }
}

void TEditorPlacement::ApplyArrangeStates() {
  const QString back = PlacementHint(kLnBackWins, "Revenirea ferestrelor la poziţia iniţială");
  if (ToolButtonAranjWinUpDown) {
    ToolButtonAranjWinUpDown->setChecked(FArrange.upDownDown);
    ToolButtonAranjWinUpDown->setEnabled(FArrange.upDownEnabled);
    ToolButtonAranjWinUpDown->setToolTip(FArrange.upDownDown ? back : UpDownHint());
  }
  if (ToolButtonAranjWinLeftRight) {
    ToolButtonAranjWinLeftRight->setChecked(FArrange.leftRightDown);
    ToolButtonAranjWinLeftRight->setEnabled(FArrange.leftRightEnabled);
    // Up again it names the arrangement only; the longer text is its first.
    ToolButtonAranjWinLeftRight->setToolTip(
        FArrange.leftRightDown
            ? back
            : PlacementHint(kLnLeftRightUp, "Aranjează fereastra programului CAD şi această fereastră aliniate spre stânga"));
  }
  // The edge buttons are released (state and hint only) and wait for the
  // arrangement's end.
  FPlacement.Release();
  ApplyEdgeStates();
  for (QToolButton* b : {ToolButtonSetWinLeft, ToolButtonSetWinRight})
    if (b) b->setEnabled(FArrange.placeEnabled);
}

void TEditorPlacement::ApplyFollowers() {
  if (!FHooks.followsStyle) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == FForm || !w->isVisible() || !FHooks.followsStyle(w)) continue;
    if (w->testAttribute(Qt::WA_WState_Hidden)) continue;
    SetStaysOnTop(w, FStayOnTop);
  }
}

void TEditorPlacement::PlaceClick(TCMWindowPlacement::TButton b, bool down) {
  if (FHooks.hideHints) FHooks.hideHints();
  const QScreen* s = FForm->screen();
  if (!s) return;
  const QRect r = FPlacement.Toggle(b, down, FForm->frameGeometry(), s->geometry(), s->availableGeometry());
  ApplyEdgeStates();
  if (b == TCMWindowPlacement::wpFront) {
    // Released through another button the window stays in front; only this
    // button changes the style.
    FStayOnTop = down;
    SetStaysOnTop(FForm, down);
    ApplyFollowers();
  }
  // The bounds are the frame's: the title bar stays on the screen.
  if (!r.isNull()) {
    const QSize frame = FForm->frameGeometry().size() - FForm->geometry().size();
    FForm->resize(r.size() - frame);
    FForm->move(r.topLeft());
  }
}

void TEditorPlacement::AranjWinClick(bool upDown, bool down) {
  if (FHooks.hideHints) FHooks.hideHints();
  const WindowHandle self = FHooks.busHandle ? FHooks.busHandle() : 0;
  if (!CadWindowIsAvailable(self)) {
    // Nothing moves; the button goes up and the other one with it.
    CMArrangeAfter(FArrange, upDown, false, false);
    ApplyArrangeStates();
    Message(kMsgNoCad);
    return;
  }
  const WindowHandle cad = GetCadWnd();
  if (!cad) {
    CMArrangeAfter(FArrange, upDown, false, false);
    ApplyArrangeStates();
    return;
  }
  TSendCadCmd(self).WinCadBringToTop();
  bool ok;
  if (upDown) {
    ok = PlaceFormBelowCad(cad, FForm, down, false, FForm->frameGeometry(), FLastRectWinCad,
                           FPlacement.LastRectSelfRef());
  } else {
    ok = PlaceFormBesideCad(cad, FForm, down, false, MinWidthBeside(), FForm->frameGeometry(), FLastRectWinCad,
                            FPlacement.LastRectSelfRef());
  }
  CMArrangeAfter(FArrange, upDown, down, ok);
  ApplyArrangeStates();
}

void TEditorPlacement::RestoreAtClose() {
  if (FArrange.upDownDown) {
    AranjWinClick(true, false);
  } else if (FArrange.leftRightDown) {
    AranjWinClick(false, false);
  } else if (FPlacement.Down(TCMWindowPlacement::wpFront) && !FPlacement.LastRectSelf().isEmpty()) {
    PlaceClick(TCMWindowPlacement::wpFront, false);
  }
}

}  // namespace plovit::cadastre::gui
