#include "FormViewLim.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "CaptionWrap.h"
#include "Container2D.h"
#include "Draw2D.h"
#include "FctMat.h"
#include "FontMeasure.h"
#include "UATLimitChecks.h"
#include "UATLimits.h"
#include "UATNeighbourMarks.h"
#include "LimText.h"
#include "FormPlace.h"
#include "FrameViewPnt.h"
#include "Geometry.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "ScreenFollow.h"
#include "VecLimUAT.h"
#include "WindowFrame.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr TColor kGrey = 0x00C0C0C0;  // RGB (192, 192, 192)
constexpr TColor kOrange = 0x00007FFF;  // RGB (255, 127, 0)
constexpr int kDesignWidth = 640, kDesignHeight = 480;
constexpr int8_t kOperCadGeneral = 14;

// The same drawing flags for both views: only the parcels, rotated texts in
// the parcel's colour.
void SetDrawFlags(TImobile& im) {
  im.FOperType = kOperCadGeneral;
  im.FDrawOnlyParc = true;
  im.FDrawTextRotated = true;
  im.FSameColorToText = true;
}

// A view over the drawing on background, shown by load; none of the frame's
// selection and zoom tools then (the view only shows).
template <class Load>
void LoadForShowing(TFormViewUAT& view, const QColor& background, Load&& load) {
  TFrameViewPnt* f = view.FrameViewPnt1;
  f->Draw2D1->SetColor(TColor(background.red() | (background.green() << 8) | (background.blue() << 16)));
  load();
  f->EntSel->setEnabled(false);
  f->EntZoom->setEnabled(false);
  f->PntZoom->setEnabled(false);
}

// The whole drawing with a tenth of its size around it.
void ZoomToProperties(TFrameViewPnt* frame) {
  frame->Draw2D1->SetProcZoomExtraMg(10);
  frame->SetImobileMinMax();
}

}  // namespace

void AddNeighbourMarksUAT(TContainer2D& tmp, const TParcela& outline, const TVecLimUAT& vec,
                          const QString& fontName) {
  const auto length = [&](const QString& name) {
    return 0.9 * TextWidthToDrawing(name, fontName, editing::kNeighbourTextHeightUAT);
  };
  for (const editing::TNeighbourMarkUAT& m : editing::NeighbourMarksUAT(outline, vec, length)) {
    tmp.AddLine(m.TickX0, m.TickY0, m.TickX1, m.TickY1, 0, kGrey, psDash);
    if (m.HasName)
      tmp.AddText(m.X, m.Y, editing::kNeighbourTextHeightUAT, m.Length, m.Angle, 0, txMidCenter, fontName, m.Name, kGrey,
                  true);
  }
}

// ---- what both views are

TFormViewUAT::TFormViewUAT(QWidget* parent, const char* name, const QString& title, const char* section)
    : QDialog(parent), FImobile(std::make_unique<TImobile>()), FSection(section) {
  setObjectName(QLatin1String(name));
  setWindowTitle(title);
  // The frame between the form's edges, the buttons on the bar below it.
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 4);
  l->setSpacing(4);
  FrameViewPnt1 = NewNamed<TFrameViewPnt>("FrameViewPnt1", this);
  l->addWidget(FrameViewPnt1, 1);
  FBar = new QHBoxLayout;
  FBar->setContentsMargins(4, 0, 4, 0);
  FBar->addStretch(1);
  l->addLayout(FBar);
}

void TFormViewUAT::FinishView() {
  ButtonExit = NewNamed<QPushButton>("ButtonExit", UATText(8514, "Ieşire"), this);
  ButtonExit->setAutoDefault(false);
  connect(ButtonExit, &QPushButton::clicked, this, &QDialog::reject);
  FBar->addWidget(ButtonExit);
  SetDrawFlags(*FImobile);
  FrameViewPnt1->InitFrame(FImobile.get(), {}, false);
  resize(ui::ScaleToFormDpi(this, kDesignWidth), ui::ScaleToFormDpi(this, kDesignHeight));
}

TFormViewUAT::~TFormViewUAT() {
  // The frame draws nothing more once its properties go.
  if (FrameViewPnt1) FrameViewPnt1->DoneFrame();
}

// The first activation: the main form's stay-on-top, the sizes of the
// screen's resolution (again after each change of it), the arrow cursor, the
// exit button and then the drawing focused; then the view's own part.
void TFormViewUAT::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FActivated) return;
  FActivated = true;
  TFrameViewPnt* frame = FrameViewPnt1;
  ui::FollowMainFormOnTop(this);
  frame->InitFonts();
  frame->SetSizesToScreenDpi();
  ui::FollowScreenResolution(this, [frame] { frame->SetSizesToScreenDpi(); });
  setCursor(Qt::ArrowCursor);
  if (ButtonExit->isEnabled() && ButtonExit->isVisible()) ButtonExit->setFocus(Qt::OtherFocusReason);
  if (frame->Draw2D1->isEnabled() && frame->Draw2D1->isVisible()) frame->Draw2D1->setFocus(Qt::OtherFocusReason);
  FormActivate();
}

// The saved placement of the section, or the design size.
void TFormViewUAT::ReadSettings(const QString& iniFile) {
  TIniFis ini(iniFile, true);
  UATReadPlacement(this, iniFile.isEmpty() ? nullptr : &ini, QLatin1String(FSection),
                   QSize(kDesignWidth, kDesignHeight));
}

// Written when the window closes; a failure to write is of no consequence.
bool TFormViewUAT::WriteSettings(const QString& iniFile) const {
  if (iniFile.isEmpty()) return false;
  TIniFis ini(iniFile, true);
  UATWritePlacement(this, ini, QLatin1String(FSection));
  return SaveIniWithRetries(ini, 5);
}

// ---- the limits view

TFormViewLim::TFormViewLim(QWidget* parent)
    : TFormViewUAT(parent, "FormViewLim", QString::fromUtf8("Vizualizare limite UAT"), "FormViewLim setting") {
  FinishView();
}

void TFormViewLim::LoadLimiteFromGrid(const TWorkRowStore& limits, const QString& uatName) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FImobile->Clear();
  SetDrawFlags(*FImobile);
  TContainer2D& tmp = FrameViewPnt1->Draw2D1->TmpContainer2D();
  tmp.ClearAll();
  const QString face = FrameViewPnt1->Draw2D1->font().family();
  LimitsAsPropertiesUAT(limits, *FImobile, [&](const TParcela& p, const TVecLimUAT& vec) {
    AddNeighbourMarksUAT(tmp, p, vec, face);
  });
  if (!uatName.isEmpty()) setWindowTitle(QString::fromUtf8("Vizualizare limite UAT") + QStringLiteral(" - ") + uatName);
  FrameViewPnt1->Repaint();
  QApplication::restoreOverrideCursor();
}

void TFormViewLim::FormActivate() { ZoomToProperties(FrameViewPnt1); }

TFormViewLim* ShowFormViewLim(QWidget* owner, const TWorkRowStore& limits, const QString& uatName,
                              const QColor& background, const QString& iniFile) {
  auto* view = new TFormViewLim(owner);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowModality(Qt::ApplicationModal);
  view->ReadSettings(iniFile);
  LoadForShowing(*view, background, [&] { view->LoadLimiteFromGrid(limits, uatName); });
  QObject::connect(view, &QDialog::finished, view, [view, iniFile] { view->WriteSettings(iniFile); });
  view->show();
  return view;
}

// ---- the parcel view

TFormViewParc::TFormViewParc(QWidget* parent)
    : TFormViewUAT(parent, "FormViewParc", UATText(8513, "Confirmare limită"), "FormViewParc setting") {
  ButtonSaveLim = NewNamed<QPushButton>("ButtonSaveLim", UATText(9476, "Salvaţi limita"), this);
  ButtonSaveLim->setDefault(true);
  ButtonSaveLim->setEnabled(false);
  connect(ButtonSaveLim, &QPushButton::clicked, this, &QDialog::accept);
  FBar->addWidget(ButtonSaveLim);
  FinishView();
  // The outline to accept over the parcels it was joined from.
  FrameViewPnt1->Draw2D1->SetDrawContainerFirst(false);
}

void TFormViewParc::LoadParc(const TImobile& found, const TTarlaJoinUAT& join) {
  FImobile->CopyFrom(&found);
  SetDrawFlags(*FImobile);
  TFrameViewPnt* f = FrameViewPnt1;
  f->InitFrame(FImobile.get(), {}, false);
  f->SetVisibleToolBtn(false, false, false);
  TDraw2D* d = f->Draw2D1;
  d->TmpContainer2D().ClearAll();
  d->Container2D().ClearAll();
  FHasContur = false;
  if (FImobile->Count() > 0) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString face = d->font().family();
    for (const TParcelLabelUAT& l : TakeParcelLabelsUAT(*FImobile))
      d->TmpContainer2D().AddText(l.X, l.Y, 5, 0.9 * TextWidthToDrawing(l.Text, face, 5), l.Angle, 0, txMidCenter, face,
                                  l.Text, kGrey, true);
    if (!join.Outline.empty()) {
      FHasContur = true;
      TContainer2D& c = d->Container2D();
      c.AddPolyStart(join.Outline.front().first, join.Outline.front().second, 1, kOrange, psSolid);
      for (size_t k = 1; k < join.Outline.size(); ++k) c.AddPolyVx(join.Outline[k].first, join.Outline[k].second);
      c.AddPolyClose();
    }
    QApplication::restoreOverrideCursor();
  }
  ButtonSaveLim->setEnabled(FHasContur);
  f->Repaint();
}

void TFormViewParc::FormActivate() {
  if (FImobile->Count() > 0) ZoomToProperties(FrameViewPnt1);
  ButtonSaveLim->setEnabled(FHasContur);
  if (!FHasContur) {
    ButtonSaveLim->setDefault(false);
    ButtonExit->setDefault(true);
    ButtonExit->setFocus(Qt::OtherFocusReason);
  }
}

bool ShowFormViewParc(QWidget* owner, const TImobile& found, const TTarlaJoinUAT& join, const QColor& background,
                      const QString& iniFile) {
  TFormViewParc view(owner);
  view.ReadSettings(iniFile);
  LoadForShowing(view, background, [&] { view.LoadParc(found, join); });
  const bool ok = view.exec() == QDialog::Accepted && view.HasContur();
  view.WriteSettings(iniFile);
  return ok;
}

}  // namespace plovit::cadastre::gui
