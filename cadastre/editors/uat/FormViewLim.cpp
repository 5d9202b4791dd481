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
#include "UATLimits.h"
#include "UATNeighbourMarks.h"
#include "LimText.h"
#include "FormPlace.h"
#include "FrameViewPnt.h"
#include "Geometry.h"
#include "Imobil.h"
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

// The frame between the form's edges, the exit button (and the others) on
// the bar below it.
TFrameViewPnt* BuildFrame(QDialog* form, QHBoxLayout*& bar) {
  auto* l = new QVBoxLayout(form);
  l->setContentsMargins(0, 0, 0, 4);
  l->setSpacing(4);
  auto* frame = NewNamed<TFrameViewPnt>("FrameViewPnt1", form);
  l->addWidget(frame, 1);
  bar = new QHBoxLayout;
  bar->setContentsMargins(4, 0, 4, 0);
  bar->addStretch(1);
  l->addLayout(bar);
  return frame;
}

QPushButton* ExitButton(QDialog* form, QHBoxLayout* bar) {
  auto* b = NewNamed<QPushButton>("ButtonExit", UATText(8514, "Ieşire"), form);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, form, &QDialog::reject);
  bar->addWidget(b);
  return b;
}

// The saved placement of the section, or the design size.
void ReadPlacement(QDialog* form, const QString& iniFile, const QString& section) {
  TIniFis ini(iniFile, true);
  UATReadPlacement(form, iniFile.isEmpty() ? nullptr : &ini, section, QSize(kDesignWidth, kDesignHeight));
}

// Written when the window closes; a failure to write is of no consequence.
bool WritePlacement(const QDialog* form, const QString& iniFile, const QString& section) {
  if (iniFile.isEmpty()) return false;
  TIniFis ini(iniFile, true);
  UATWritePlacement(form, ini, section);
  return SaveIniWithRetries(ini, 5);
}

// What the activation of either view does before its own part: the main
// form's stay-on-top, the sizes of the screen's resolution (again after each
// change of it), the arrow cursor, the exit button and then the drawing
// focused.
void ActivateView(QDialog* form, TFrameViewPnt* frame, QPushButton* exit) {
  ui::FollowMainFormOnTop(form);
  frame->InitFonts();
  frame->SetSizesToScreenDpi();
  ui::FollowScreenResolution(form, [frame] { frame->SetSizesToScreenDpi(); });
  form->setCursor(Qt::ArrowCursor);
  if (exit->isEnabled() && exit->isVisible()) exit->setFocus(Qt::OtherFocusReason);
  if (frame->Draw2D1->isEnabled() && frame->Draw2D1->isVisible()) frame->Draw2D1->setFocus(Qt::OtherFocusReason);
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

// ---- the limits view

TFormViewLim::TFormViewLim(QWidget* parent) : QDialog(parent), FImobile(std::make_unique<TImobile>()) {
  setObjectName(QStringLiteral("FormViewLim"));
  setWindowTitle(QString::fromUtf8("Vizualizare limite UAT"));
  QHBoxLayout* bar = nullptr;
  FrameViewPnt1 = BuildFrame(this, bar);
  ButtonExit = ExitButton(this, bar);
  SetDrawFlags(*FImobile);
  FrameViewPnt1->InitFrame(FImobile.get(), {}, false);
  resize(ui::ScaleToFormDpi(this, kDesignWidth), ui::ScaleToFormDpi(this, kDesignHeight));
}

TFormViewLim::~TFormViewLim() {
  // The frame draws nothing more once its properties go.
  if (FrameViewPnt1) FrameViewPnt1->DoneFrame();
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

void TFormViewLim::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FActivated) return;
  FActivated = true;
  FormActivate();
}

void TFormViewLim::FormActivate() {
  ActivateView(this, FrameViewPnt1, ButtonExit);
  ZoomToProperties(FrameViewPnt1);
}

void TFormViewLim::ReadSettings(const QString& iniFile) {
  ReadPlacement(this, iniFile, QStringLiteral("FormViewLim setting"));
}
bool TFormViewLim::WriteSettings(const QString& iniFile) const {
  return WritePlacement(this, iniFile, QStringLiteral("FormViewLim setting"));
}

TFormViewLim* ShowFormViewLim(QWidget* owner, const TWorkRowStore& limits, const QString& uatName,
                              const QColor& background, const QString& iniFile) {
  auto* view = new TFormViewLim(owner);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowModality(Qt::ApplicationModal);
  view->ReadSettings(iniFile);
  TFrameViewPnt* f = view->FrameViewPnt1;
  f->Draw2D1->SetColor(TColor(background.red() | (background.green() << 8) | (background.blue() << 16)));
  view->LoadLimiteFromGrid(limits, uatName);
  f->EntSel->setEnabled(false);
  f->EntZoom->setEnabled(false);
  f->PntZoom->setEnabled(false);
  QObject::connect(view, &QDialog::finished, view, [view, iniFile] { view->WriteSettings(iniFile); });
  view->show();
  return view;
}

// ---- the parcel view

TFormViewParc::TFormViewParc(QWidget* parent) : QDialog(parent), FImobile(std::make_unique<TImobile>()) {
  setObjectName(QStringLiteral("FormViewParc"));
  setWindowTitle(UATText(8513, "Confirmare limită"));
  QHBoxLayout* bar = nullptr;
  FrameViewPnt1 = BuildFrame(this, bar);
  ButtonSaveLim = NewNamed<QPushButton>("ButtonSaveLim", UATText(9476, "Salvaţi limita"), this);
  ButtonSaveLim->setDefault(true);
  ButtonSaveLim->setEnabled(false);
  connect(ButtonSaveLim, &QPushButton::clicked, this, &QDialog::accept);
  bar->addWidget(ButtonSaveLim);
  ButtonExit = ExitButton(this, bar);
  SetDrawFlags(*FImobile);
  FrameViewPnt1->InitFrame(FImobile.get(), {}, false);
  // The outline to accept over the parcels it was joined from.
  FrameViewPnt1->Draw2D1->SetDrawContainerFirst(false);
  resize(ui::ScaleToFormDpi(this, kDesignWidth), ui::ScaleToFormDpi(this, kDesignHeight));
}

TFormViewParc::~TFormViewParc() {
  if (FrameViewPnt1) FrameViewPnt1->DoneFrame();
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
    for (int i = 0; i < FImobile->Count(); ++i) {
      TImobil* im = (*FImobile)[i];
      if (!im) continue;
      if (TParcela* p = im->GetParcela(0)) {
        p->SetCentroid(false);
        const double x = p->FHasXYeti ? p->FXeti : p->FXcen, y = p->FHasXYeti ? p->FYeti : p->FYcen;
        const double o = p->FHasXYeti ? p->FOeti : p->FOcen;
        d->TmpContainer2D().AddText(x, y, 5, 0.9 * TextWidthToDrawing(im->FIdTeren, face, 5), o, 0, txMidCenter, face,
                                    im->FIdTeren, kGrey, true);
      }
      // The frame writes no second label.
      im->FIdxTab = i;
      im->FIdTeren.clear();
      im->FHtxteti = 0;
    }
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

void TFormViewParc::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FActivated) return;
  FActivated = true;
  FormActivate();
}

void TFormViewParc::FormActivate() {
  ActivateView(this, FrameViewPnt1, ButtonExit);
  if (FImobile->Count() > 0) ZoomToProperties(FrameViewPnt1);
  ButtonSaveLim->setEnabled(FHasContur);
  if (!FHasContur) {
    ButtonSaveLim->setDefault(false);
    ButtonExit->setDefault(true);
    ButtonExit->setFocus(Qt::OtherFocusReason);
  }
}

void TFormViewParc::ReadSettings(const QString& iniFile) {
  ReadPlacement(this, iniFile, QStringLiteral("FormViewParc setting"));
}
bool TFormViewParc::WriteSettings(const QString& iniFile) const {
  return WritePlacement(this, iniFile, QStringLiteral("FormViewParc setting"));
}

bool ShowFormViewParc(QWidget* owner, const TImobile& found, const TTarlaJoinUAT& join, const QColor& background,
                      const QString& iniFile) {
  TFormViewParc view(owner);
  view.ReadSettings(iniFile);
  view.FrameViewPnt1->Draw2D1->SetColor(
      TColor(background.red() | (background.green() << 8) | (background.blue() << 16)));
  view.LoadParc(found, join);
  TFrameViewPnt* f = view.FrameViewPnt1;
  f->EntSel->setEnabled(false);
  f->EntZoom->setEnabled(false);
  f->PntZoom->setEnabled(false);
  const bool ok = view.exec() == QDialog::Accepted && view.HasContur();
  view.WriteSettings(iniFile);
  return ok;
}

}  // namespace plovit::cadastre::gui
