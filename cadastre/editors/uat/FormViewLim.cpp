#include "FormViewLim.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>

#include "FormLimUAT.h"
#include "FormPlace.h"
#include "Geometry.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "UtilComp.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

std::vector<std::pair<double, double>> PtsOf(const TParcela& p) {
  std::vector<std::pair<double, double>> out;
  for (const TParcPoint& pt : p.LstPoint()) out.push_back({pt.X, pt.Y});
  return out;
}

QColor ViewLimKindColor(int k) {
  switch (k) {
    case tluUAT: return QColor(255, 0, 0);
    case tluIntravilan: return QColor(100, 149, 237);
    case tluTarla: return QColor(255, 127, 0);
    case tluCoridor: return QColor(238, 130, 238);
    default: {
      // A selection or a row of no kind: a colour of its own, never too dark
      // for the black background.
      QRandomGenerator* r = QRandomGenerator::global();
      return QColor::fromHsv(int(r->bounded(360)), 160 + int(r->bounded(96)), 200 + int(r->bounded(56)));
    }
  }
}

// The centroid of an outline (its first vertex when it has no area).
void ViewLimCentroid(const TParcela& p, double& x, double& y) {
  TPoly2D poly;
  for (const TParcPoint& pt : p.LstPoint()) poly.AddPoint(pt.X, pt.Y);
  poly.SetClosed(true);
  double o = 0;
  x = p.LstPoint().empty() ? 0 : p.LstPoint().front().X;
  y = p.LstPoint().empty() ? 0 : p.LstPoint().front().Y;
  poly.CalcCentroid(x, y, o);
}

void ReadSize(QWidget* w, const QString& iniFile, const QString& section) {
  if (iniFile.isEmpty()) return;
  const TIniFis ini(iniFile, true);
  const int wd = ini.ReadInteger(section, QStringLiteral("Width"), 0), h = ini.ReadInteger(section, QStringLiteral("Height"), 0);
  if (wd > 100 && h > 80) w->resize(wd, h);
}
bool WriteSize(const QWidget* w, const QString& iniFile, const QString& section) {
  if (iniFile.isEmpty()) return false;
  TIniFis ini(iniFile, true);
  ini.WriteInteger(section, QStringLiteral("DPI"), ui::FormDpi(w));
  ini.WriteInteger(section, QStringLiteral("Width"), w->width());
  ini.WriteInteger(section, QStringLiteral("Height"), w->height());
  return SaveIniWithRetries(ini, 5);
}

}  // namespace

TLimCanvasUAT::TLimCanvasUAT(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaintBoxLim"));
  setMinimumSize(200, 150);
}

void TLimCanvasUAT::Extent(double& x0, double& y0, double& x1, double& y1) const {
  bool first = true;
  const auto take = [&](double x, double y) {
    x0 = first ? x : std::min(x0, x), x1 = first ? x : std::max(x1, x);
    y0 = first ? y : std::min(y0, y), y1 = first ? y : std::max(y1, y);
    first = false;
  };
  for (const auto& s : Shapes)
    for (auto [x, y] : s.Pts) take(x, y);
  for (const auto& n : Names) take(n.X, n.Y);
  if (first) x0 = y0 = 0, x1 = y1 = 1;
}

QPointF TLimCanvasUAT::ToScreen(double x, double y) const {
  double x0, y0, x1, y1;
  Extent(x0, y0, x1, y1);
  // The drawing's X is the northing: up on the screen; Y the easting.
  const double w = std::max(y1 - y0, 1e-9), h = std::max(x1 - x0, 1e-9);
  const double margin = 40;
  const double k = std::min((width() - 2 * margin) / w, (height() - 2 * margin) / h);
  const double ox = (width() - k * w) / 2, oy = (height() - k * h) / 2;
  return {ox + (y - y0) * k, height() - oy - (x - x0) * k};
}

void TLimCanvasUAT::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Background);
  p.setRenderHint(QPainter::Antialiasing);
  for (const auto& s : Shapes) {
    QPolygonF poly;
    for (auto [x, y] : s.Pts) poly << ToScreen(x, y);
    p.setPen(QPen(s.Color, s.Width));
    p.drawPolygon(poly);
  }
  const QFontMetrics fm(font());
  for (const auto& l : Labels) {
    const QPointF at = ToScreen(l.X, l.Y);
    QFont f = font();
    if (l.Height > 100) f.setBold(true);
    p.setFont(f);
    p.setPen(l.Color);
    const int w = QFontMetrics(f).horizontalAdvance(l.Text);
    p.drawText(QPointF(at.x() - w / 2.0, at.y() + fm.ascent() / 2.0), l.Text);
  }
  QFont italic = font();
  italic.setItalic(true);
  p.setFont(italic);
  p.setPen(NamesColor);
  for (const auto& n : Names) {
    const QPointF at = ToScreen(n.X, n.Y);
    const int w = fm.horizontalAdvance(n.Name);
    p.drawText(QPointF(at.x() - w / 2.0, at.y() + fm.ascent() / 2.0), n.Name);
  }
}

TFormViewLim::TFormViewLim(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormViewLim"));
  setWindowTitle(LimText(9474, "Vizualizare limite"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  FCanvas = new TLimCanvasUAT(this);
  l->addWidget(FCanvas, 1);
  resize(ui::ScaleToFormDpi(this, 640), ui::ScaleToFormDpi(this, 480));
}

void TFormViewLim::LoadLimiteFromGrid(const TWorkRowStore& limits, const QString& uatName) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FCanvas->Shapes.clear();
  FCanvas->Names.clear();
  FCanvas->Labels.clear();
  for (int r = limits.FixedRows(); r < limits.RowCount(); ++r) {
    const TParcela* o = limits.Outline(r);
    if (!o || o->CountPoint() < 3) continue;
    const int k = GetTipLimUAT(limits, r);
    const QColor color = ViewLimKindColor(k);
    FCanvas->Shapes.push_back({PtsOf(*o), color, k == tluUAT ? 2 : 1});
    TViewLabelUAT label;
    label.Text = limits.Cell(kLimColDesc, r);
    if (k == tluTarla && !limits.Cell(kLimColVec, r).trimmed().isEmpty())
      label.Text = QStringLiteral("T: ") + limits.Cell(kLimColVec, r).trimmed();
    label.Color = color;
    label.Height = k == tluUAT ? 200 : 100;
    ViewLimCentroid(*o, label.X, label.Y);
    if (!label.Text.isEmpty()) FCanvas->Labels.push_back(label);
    if (k == tluUAT) {
      const auto names = NamePlacesUAT(*o, ReadVecLimCellUAT(limits.Cell(kLimColVec, r)));
      FCanvas->Names.insert(FCanvas->Names.end(), names.begin(), names.end());
    }
  }
  if (!uatName.isEmpty()) setWindowTitle(LimText(9474, "Vizualizare limite") + QStringLiteral(" - ") + uatName);
  FCanvas->update();
  QApplication::restoreOverrideCursor();
}

TFormViewLim* ShowFormViewLim(QWidget* owner, const TWorkRowStore& limits, const QString& uatName,
                              const QColor& background, const QString& iniFile) {
  auto* view = new TFormViewLim(owner);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowModality(Qt::ApplicationModal);
  view->ReadSettings(iniFile);
  view->Canvas()->Background = background;
  view->LoadLimiteFromGrid(limits, uatName);
  QObject::connect(view, &QDialog::finished, view, [view, iniFile] { view->WriteSettings(iniFile); });
  view->show();
  return view;
}

void TFormViewLim::ReadSettings(const QString& iniFile) { ReadSize(this, iniFile, QStringLiteral("FormViewLim setting")); }
bool TFormViewLim::WriteSettings(const QString& iniFile) const {
  return WriteSize(this, iniFile, QStringLiteral("FormViewLim setting"));
}

TFormViewParc::TFormViewParc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormViewParc"));
  setWindowTitle(LimText(8513, "Confirmare limită"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 4);
  FCanvas = new TLimCanvasUAT(this);
  l->addWidget(FCanvas, 1);
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  auto* save = ButtonSaveLim = new QPushButton(LimText(9476, "Salvaţi limita"), this);
  save->setObjectName(QStringLiteral("ButtonSaveLim"));
  auto* cancel = ButtonExit = new QPushButton(LimText(8514, "Ieşire"), this);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  bar->addWidget(save);
  bar->addWidget(cancel);
  bar->addSpacing(4);
  l->addLayout(bar);
  save->setDefault(true);
  resize(ui::ScaleToFormDpi(this, 640), ui::ScaleToFormDpi(this, 480));
}

void TFormViewParc::SetParcels(const std::vector<const TParcela*>& parcels, const TParcela* joined) {
  FCanvas->Shapes.clear();
  for (const TParcela* p : parcels)
    if (p && p->CountPoint() >= 3) FCanvas->Shapes.push_back({PtsOf(*p), QColor(128, 128, 128), 1});
  if (joined && joined->CountPoint() >= 3) FCanvas->Shapes.push_back({PtsOf(*joined), QColor(0, 200, 255), 3});
  FCanvas->update();
}

void TFormViewParc::LoadParc(const TImobile& found, const TTarlaJoinUAT& join) {
  FCanvas->Shapes.clear();
  FCanvas->Names.clear();
  for (int i = 0; i < found.Count(); ++i) {
    const TImobil* im = found[i];
    const TParcela* land = im ? im->GetParcela(0) : nullptr;
    if (!land || land->CountPoint() < 3) continue;
    FCanvas->Shapes.push_back({PtsOf(*land), QColor(128, 128, 128), 1});
    double x = 0, y = 0, o = 0;
    TPoly2D poly;
    for (const TParcPoint& pt : land->LstPoint()) poly.AddPoint(pt.X, pt.Y);
    poly.SetClosed(true);
    poly.CalcCentroid(x, y, o);
    FCanvas->Names.push_back({im->FIdTeren, x, y, i});
  }
  FHasContur = join.Outline.size() >= 3;
  if (FHasContur) FCanvas->Shapes.push_back({join.Outline, QColor(255, 127, 0), 2});
  ButtonSaveLim->setEnabled(FHasContur);
  if (!FHasContur) ButtonExit->setDefault(true);
  FCanvas->update();
}

bool ShowFormViewParc(QWidget* owner, const TImobile& found, const TTarlaJoinUAT& join, const QColor& background,
                      const QString& iniFile) {
  TFormViewParc view(owner);
  view.ReadSettings(iniFile);
  view.Canvas()->Background = background;
  view.LoadParc(found, join);
  const bool ok = view.exec() == QDialog::Accepted && view.HasContur();
  view.WriteSettings(iniFile);
  return ok;
}

void TFormViewParc::ReadSettings(const QString& iniFile) { ReadSize(this, iniFile, QStringLiteral("FormViewParc setting")); }
bool TFormViewParc::WriteSettings(const QString& iniFile) const {
  return WriteSize(this, iniFile, QStringLiteral("FormViewParc setting"));
}

}  // namespace plovit::cadastre::gui
