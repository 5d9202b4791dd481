#include "PageGoogleEarth.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

#include "ColorBtn.h"
#include "EditReal.h"
#include "OptBind.h"
#include "OptPagesLang.h"
#include "SpinEditReal.h"

namespace plovit::cadastre::gui {

namespace {

struct TInfoCheckDef {
  bool TOptDrawGE::*Field;
  const char* Name;
  const char* Caption;
};

// The information box's check boxes in record order (the link box last).
const std::array<TInfoCheckDef, 16>& InfoCheckDefs() {
  static const std::array<TInfoCheckDef, 16> defs{{
      {&TOptDrawGE::AddInfo1, "CheckBoxAddInfo1_DGE", "Adaugă Ident. teren/Nume parcelă"},
      {&TOptDrawGE::AddInfo21, "CheckBoxAddInfo21_DGE", "Adaugă Sector cadastral"},
      {&TOptDrawGE::AddInfo22, "CheckBoxAddInfo22_DGE", "Adaugă Număr lucrare"},
      {&TOptDrawGE::AddInfoS, "CheckBoxAddInfoS_DGE", "Adaugă Suprafaţa"},
      {&TOptDrawGE::AddInfoL, "CheckBoxAddInfoL_DGE", "Adaugă Perimetrul"},
      {&TOptDrawGE::AddInfoAd1, "CheckBoxAddInfoAd1_DGE", "Adaugă Descriere (IE, Nr.Cad, Nr.CF)"},
      {&TOptDrawGE::AddInfoAd2, "CheckBoxAddInfoAd2_DGE", "Adaugă Titulari"},
      {&TOptDrawGE::AddInfoAd3, "CheckBoxAddInfoAd3_DGE", "Adaugă Titlu"},
      {&TOptDrawGE::AddInfoAd4, "CheckBoxAddInfoAd4_DGE", "Adaugă Tarla"},
      {&TOptDrawGE::AddInfoAd5, "CheckBoxAddInfoAd5_DGE", "Adaugă Parcela"},
      {&TOptDrawGE::AddInfoAd6, "CheckBoxAddInfoAd6_DGE", "Adaugă Suprafaţa din acte"},
      {&TOptDrawGE::AddAdr, "CheckBoxAddAdr_DGE", "Adaugă Adresa"},
      {&TOptDrawGE::AddDst, "CheckBoxAddDst_DGE", "Adaugă Destinaţie"},
      {&TOptDrawGE::AddFol, "CheckBoxAddFol_DGE", "Adaugă Folosinţă"},
      {&TOptDrawGE::AddLnk, "CheckBoxAddLnk_DGE", "Adaugă link URL"},
      {nullptr, nullptr, nullptr},
  }};
  return defs;
}

constexpr const char* kSymbIndexProp = "symbIndex";

// The design text of the URL edit: the bare scheme prefix of a web address.
const QString& UrlDesignText() {
  static const QString t = QStringLiteral("http://");
  return t;
}

}  // namespace

QImage SymbGEImage(int index, int side) {
  QImage img(side, side, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  static const std::array<QColor, kSymbGECount> colours{
      QColor(255, 255, 255), QColor(255, 230, 0), QColor(0, 170, 255), QColor(0, 200, 0),
      QColor(255, 60, 60),   QColor(255, 140, 0), QColor(160, 80, 255), QColor(255, 255, 255),
      QColor(0, 220, 220),   QColor(255, 0, 200), QColor(120, 120, 120), QColor(255, 255, 128)};
  const int i = std::clamp(index, 0, kSymbGECount - 1);
  p.setPen(QPen(Qt::black, std::max(1.0, side / 16.0)));
  p.setBrush(colours[i]);
  const double m = side * 0.12, s = side - 2 * m;
  const QRectF r(m, m, s, s);
  const QPointF c = r.center();
  switch (i) {
    case 0: case 1: case 2: case 3: p.drawEllipse(r); break;  // pins of four colours
    case 4: p.drawRect(r); break;
    case 5: {
      QPolygonF t{QPointF(c.x(), r.top()), r.bottomRight(), r.bottomLeft()};
      p.drawPolygon(t);
      break;
    }
    case 6: {
      QPolygonF d{QPointF(c.x(), r.top()), QPointF(r.right(), c.y()), QPointF(c.x(), r.bottom()),
                  QPointF(r.left(), c.y())};
      p.drawPolygon(d);
      break;
    }
    case 7: {
      QPolygonF star;
      for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, rad = (k % 2 ? 0.4 : 1.0) * s / 2;
        star << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
      }
      p.drawPolygon(star);
      break;
    }
    case 8: {
      p.setPen(QPen(colours[i], side / 6.0));
      p.drawLine(r.topLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomLeft());
      break;
    }
    case 9: {
      p.drawEllipse(r);
      p.setBrush(Qt::black);
      p.drawEllipse(c, s / 6, s / 6);
      break;
    }
    case 10: {
      QPainterPath home;
      home.moveTo(c.x(), r.top());
      home.lineTo(r.right(), c.y());
      home.lineTo(r.right(), r.bottom());
      home.lineTo(r.left(), r.bottom());
      home.lineTo(r.left(), c.y());
      home.closeSubpath();
      p.drawPath(home);
      break;
    }
    default: {  // the postal-number plate
      p.drawRoundedRect(r.adjusted(0, s / 5, 0, -s / 5), s / 8, s / 8);
      break;
    }
  }
  return img;
}

TOptPageDrawGE::TOptPageDrawGE(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabDrawGE"));
  auto* top = new QGridLayout(this);

  // Land parcels.
  auto* gPlg = new QGroupBox(QStringLiteral("Parcele TEREN"), this);
  auto* lp = new QGridLayout(gPlg);
  int r = 0;
  FLinPlg = MakeColorPair(lp, r++, "ColorBtnCulLinPlgGE", "SpinEditRealOpacLinPlgGE", QStringLiteral("Culoare linie"));
  SpinEditRealWidthLinPlgGE = MakeSpinReal("SpinEditRealWidthLinPlgGE", 0, 10, 0.1, 1);
  GridRow(lp, r++, QStringLiteral("Lăţime linie"), SpinEditRealWidthLinPlgGE);
  CheckBoxDrawEtiPlgGE = MakeCheck("CheckBoxDrawEtiPlgGE", QStringLiteral("Desenează etichete"));
  lp->addWidget(CheckBoxDrawEtiPlgGE, r++, 0, 1, 4);
  FEtiPlg = MakeColorPair(lp, r++, "ColorBtnCulEtiPlgGE", "SpinEditRealOpacEtiPlgGE", QStringLiteral("Culoare text"));
  SpinEditRealScaleEtiPlgGE = MakeSpinReal("SpinEditRealScaleEtiPlgGE", 0.1, 20, 0.1, 1);
  GridRow(lp, r++, QStringLiteral("Scară text"), SpinEditRealScaleEtiPlgGE);
  FExtrav = MakeColorPair(lp, r++, "ColorBtnCulPlgExtravGE", "SpinEditRealOpacPlgExtravGE",
                          QStringLiteral("Culoare de umplere teren extravilan"));
  FIntrav = MakeColorPair(lp, r++, "ColorBtnCulPlgIntravGE", "SpinEditRealOpacPlgIntravGE",
                          QStringLiteral("Culoare de umplere teren intravilan"));
  FDr = MakeColorPair(lp, r++, "ColorBtnCulPlgDrGE", "SpinEditRealOpacPlgDrGE",
                      QStringLiteral("Culoare de umplere drumuri (DR)"));
  FPd = MakeColorPair(lp, r++, "ColorBtnCulPlgPdGE", "SpinEditRealOpacPlgPdGE",
                      QStringLiteral("Culoare de umplere păduri (PD)"));
  FApe = MakeColorPair(lp, r++, "ColorBtnCulPlgApeGE", "SpinEditRealOpacPlgApeGE",
                       QStringLiteral("Culoare de umplere ape (HB sau HR)"));
  top->addWidget(gPlg, 0, 0, 2, 1);

  // Building parcels.
  auto* gCon = new QGroupBox(QStringLiteral("Parcele Construcţii"), this);
  auto* lc = new QGridLayout(gCon);
  r = 0;
  FLinConstr = MakeColorPair(lc, r++, "ColorBtnCulLinPlgConstrGE", "SpinEditRealOpacLinPlgConstrGE",
                             QStringLiteral("Culoare linie"));
  SpinEditRealWidthLinPlgConstrGE = MakeSpinReal("SpinEditRealWidthLinPlgConstrGE", 0, 10, 0.1, 1);
  GridRow(lc, r++, QStringLiteral("Lăţime linie"), SpinEditRealWidthLinPlgConstrGE);
  CheckBoxDrawEtiPlgConstrGE = MakeCheck("CheckBoxDrawEtiPlgConstrGE", QStringLiteral("Desenează etichete"));
  lc->addWidget(CheckBoxDrawEtiPlgConstrGE, r++, 0, 1, 4);
  FEtiConstr = MakeColorPair(lc, r++, "ColorBtnCulEtiPlgConstrGE", "SpinEditRealOpacEtiPlgConstrGE",
                             QStringLiteral("Culoare text"));
  SpinEditRealScaleEtiPlgConstrGE = MakeSpinReal("SpinEditRealScaleEtiPlgConstrGE", 0.1, 20, 0.1, 1);
  GridRow(lc, r++, QStringLiteral("Scară text"), SpinEditRealScaleEtiPlgConstrGE);
  FConstr = MakeColorPair(lc, r++, "ColorBtnCulPlgConstrGE", "SpinEditRealOpacPlgConstrGE",
                          QStringLiteral("Culoare de umplere"));
  top->addWidget(gCon, 0, 1);

  // Symbols menu: one item per image, serving both symbol buttons.
  PopupMenuSymbPtsGE = new QMenu(this);
  PopupMenuSymbPtsGE->setObjectName(QStringLiteral("PopupMenuSymbPtsGE"));
  for (int i = 0; i < kSymbGECount; ++i) {
    QAction* a = PopupMenuSymbPtsGE->addAction(QIcon(QPixmap::fromImage(SymbGEImage(i, 24))),
                                               QString::number(i));
    a->setObjectName(QStringLiteral("Symb%1").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { SymbAllClick(i); });
  }

  // Point groups.
  auto* gPts = new QGroupBox(QStringLiteral("Grup puncte"), this);
  auto* lt = new QGridLayout(gPts);
  r = 0;
  CheckBoxDrawPtsGE = MakeCheck("CheckBoxDrawPtsGE", QStringLiteral("Desenează punctele"));
  lt->addWidget(CheckBoxDrawPtsGE, r++, 0, 1, 4);
  FPts = MakeColorPair(lt, r++, "ColorBtnCulPtsGE", "SpinEditRealOpacPtsGE", QStringLiteral("Culoare de umplere"));
  FEtiPts = MakeColorPair(lt, r++, "ColorBtnCulEtiPtsGE", "SpinEditRealOpacEtiPtsGE", QStringLiteral("Culoare text"));
  ToolButtonSelSymbPtsGE = MakeSymbolButton("ToolButtonSelSymbPtsGE");
  GridRow(lt, r++, QStringLiteral("Pictograma"), ToolButtonSelSymbPtsGE);
  SpinEditRealScaleEtiPtsGE = MakeSpinReal("SpinEditRealScaleEtiPtsGE", 0.1, 20, 0.1, 1);
  GridRow(lt, r++, QStringLiteral("Scară text"), SpinEditRealScaleEtiPtsGE);
  SpinEditRealScaleSymbPtsGE = MakeSpinReal("SpinEditRealScaleSymbPtsGE", 0.1, 20, 0.1, 1);
  GridRow(lt, r++, QStringLiteral("Scară simbol"), SpinEditRealScaleSymbPtsGE);
  top->addWidget(gPts, 1, 1);

  // Postal numbers.
  auto* gNp = new QGroupBox(QStringLiteral("Numere poştale"), this);
  auto* ln = new QGridLayout(gNp);
  r = 0;
  FNrPost = MakeColorPair(ln, r++, "ColorBtnCulNrPostGE", "SpinEditRealOpacNrPostGE", QStringLiteral("Culoare de umplere"));
  FEtiNrPost = MakeColorPair(ln, r++, "ColorBtnCulEtiNrPostGE", "SpinEditRealOpacEtiNrPostGE",
                             QStringLiteral("Culoare text"));
  ToolButtonSelSymbNrPostGE = MakeSymbolButton("ToolButtonSelSymbNrPostGE");
  GridRow(ln, r++, QStringLiteral("Pictograma"), ToolButtonSelSymbNrPostGE);
  SpinEditRealScaleEtiNrPostGE = MakeSpinReal("SpinEditRealScaleEtiNrPostGE", 0.1, 20, 0.1, 1);
  GridRow(ln, r++, QStringLiteral("Scară text"), SpinEditRealScaleEtiNrPostGE);
  SpinEditRealScaleSymbNrPostGE = MakeSpinReal("SpinEditRealScaleSymbNrPostGE", 0.1, 20, 0.1, 1);
  GridRow(ln, r++, QStringLiteral("Scară simbol"), SpinEditRealScaleSymbNrPostGE);
  top->addWidget(gNp, 2, 1);

  // Labels and folders.
  auto* gEti = new QGroupBox(QStringLiteral("Etichete"), this);
  auto* le = new QGridLayout(gEti);
  EditRealDistToViewEtiGE = MakeEditReal("EditRealDistToViewEtiGE", 3, 0, 1e9, 10);
  GridRow(le, 0,
          QStringLiteral("Distanţa de la punctul de focalizare la punctul de vedere pentru toate etichetele"),
          EditRealDistToViewEtiGE, QStringLiteral("Km"));
  auto* gFold = new QGroupBox(QStringLiteral("Denumiri dosare ce vor fi create în Google Earth"), this);
  auto* lf = new QGridLayout(gFold);
  EditFoldPlgGE = MakeEdit("EditFoldPlgGE", 32);
  GridRow(lf, 0, QStringLiteral("Dosar poligoane"), EditFoldPlgGE);
  EditFoldGrpPtsGE = MakeEdit("EditFoldGrpPtsGE", 32);
  GridRow(lf, 1, QStringLiteral("Dosar grup puncte"), EditFoldGrpPtsGE);
  EditFoldNrPostGE = MakeEdit("EditFoldNrPostGE", 32);
  GridRow(lf, 2, QStringLiteral("Dosar numere poştale"), EditFoldNrPostGE);
  auto* leftCol = new QVBoxLayout;
  leftCol->addWidget(gEti);
  leftCol->addWidget(gFold);
  top->addLayout(leftCol, 2, 0);

  // Information box: its frame caption is its own check box.
  FBoxGroup = new QGroupBox(this);
  FBoxGroup->setObjectName(QStringLiteral("GroupBoxAddBox_DGE"));
  auto* lb = new QGridLayout(FBoxGroup);
  CheckBoxAddBox_DGE = MakeCheck("CheckBoxAddBox_DGE",
                                 QStringLiteral("Afişează informaţii despre imobile în căsuţa de prezentare"));
  lb->addWidget(CheckBoxAddBox_DGE, 0, 0, 1, 4);
  const auto& defs = InfoCheckDefs();
  for (int i = 0; i < 15; ++i) {
    QCheckBox* c = MakeCheck(defs[i].Name, QString::fromUtf8(defs[i].Caption));
    FInfoChecks.append(c);
    lb->addWidget(c, 1 + i / 2, (i % 2) * 2, 1, 2);
  }
  CheckBoxAddLnk_DGE = FInfoChecks.last();
  EditLnkNum_DGE = MakeEdit("EditLnkNum_DGE", 32767);
  EditLnkURL_DGE = MakeEdit("EditLnkURL_DGE", 32767);
  EditLnkURL_DGE->setPlaceholderText(UrlDesignText());
  const int lr = 1 + 15 / 2 + 1;
  lb->addWidget(AddLabel(EditLnkNum_DGE, QStringLiteral("Nume:"), "LabelLnkNum_DGE"), lr, 0);
  lb->addWidget(EditLnkNum_DGE, lr, 1, 1, 3);
  lb->addWidget(AddLabel(EditLnkURL_DGE, QStringLiteral("URL:"), "LabelLnkURL_DGE"), lr + 1, 0);
  lb->addWidget(EditLnkURL_DGE, lr + 1, 1, 1, 3);
  top->addWidget(FBoxGroup, 3, 0, 1, 2);
  top->setRowStretch(4, 1);

  connect(CheckBoxDrawEtiPlgGE, &QCheckBox::toggled, this, [this] { CheckBoxDrawEtiPlgGEClick(); });
  connect(CheckBoxDrawEtiPlgConstrGE, &QCheckBox::toggled, this, [this] { CheckBoxDrawEtiPlgConstrGEClick(); });
  connect(CheckBoxDrawPtsGE, &QCheckBox::toggled, this, [this] { CheckBoxDrawPtsGEClick(); });
  connect(CheckBoxAddBox_DGE, &QCheckBox::toggled, this, [this] { UpdateInfoBoxControlsGE(); });
  connect(CheckBoxAddLnk_DGE, &QCheckBox::toggled, this, [this] { UpdateLinkControlsGE(); });

  LoadOptDrawGE(TOptDrawGE());
  ApplyOptPagesLang(this);
}

TOptPageDrawGE::TColorPair TOptPageDrawGE::MakeColorPair(QGridLayout* grid, int row, const char* btnName,
                                                         const char* opacName, const QString& caption) {
  TColorPair p{MakeColorBtn(btnName), MakeSpinReal(opacName, 0, 100, 1, 0)};
  // The caption wraps, so that the two columns of groups fit the dialog.
  QLabel* l = AddLabel(p.Btn, caption);
  l->setWordWrap(true);
  grid->addWidget(l, row, 0);
  grid->addWidget(p.Btn, row, 1);
  grid->addWidget(AddLabel(p.Opac, QStringLiteral("Opacitate")), row, 2);
  grid->addWidget(p.Opac, row, 3);
  grid->addWidget(AddLabel(p.Opac, QStringLiteral("%")), row, 4);
  return p;
}

QToolButton* TOptPageDrawGE::MakeSymbolButton(const char* name) {
  auto* b = new QToolButton(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setIconSize(QSize(24, 24));
  b->installEventFilter(this);
  SetSymbol(b, 0);
  connect(b, &QToolButton::clicked, this, [this, b] {
    FSelToolButton = b;
    PopupMenuSymbPtsGE->popup(b->mapToGlobal(QPoint(0, b->height())));
  });
  return b;
}

bool TOptPageDrawGE::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    if (auto* b = qobject_cast<QToolButton*>(watched)) ToolButtonSelSymbMouseEnter(b);
  }
  return TOptPageBase::eventFilter(watched, event);
}

void TOptPageDrawGE::SetSymbol(QToolButton* button, int index) {
  const int i = std::clamp(index, 0, kSymbGECount - 1);
  button->setProperty(kSymbIndexProp, i);
  button->setIcon(QIcon(QPixmap::fromImage(SymbGEImage(i, 24))));
}

int TOptPageDrawGE::SymbolIndexOf(const QToolButton* button) {
  return button->property(kSymbIndexProp).toInt();
}

void TOptPageDrawGE::SymbAllClick(int index) {
  if (FSelToolButton) SetSymbol(FSelToolButton, index);
}

void TOptPageDrawGE::CheckBoxDrawEtiPlgGEClick() {
  const bool on = CheckBoxDrawEtiPlgGE->isChecked();
  EnableCtl(FEtiPlg.Btn, on);
  EnableCtl(FEtiPlg.Opac, on);
  EnableCtl(SpinEditRealScaleEtiPlgGE, on);
}

void TOptPageDrawGE::CheckBoxDrawEtiPlgConstrGEClick() {
  const bool on = CheckBoxDrawEtiPlgConstrGE->isChecked();
  EnableCtl(FEtiConstr.Btn, on);
  EnableCtl(FEtiConstr.Opac, on);
  EnableCtl(SpinEditRealScaleEtiPlgConstrGE, on);
}

void TOptPageDrawGE::CheckBoxDrawPtsGEClick() {
  const bool on = CheckBoxDrawPtsGE->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(FPts.Btn), static_cast<QWidget*>(FPts.Opac),
                     static_cast<QWidget*>(FEtiPts.Btn), static_cast<QWidget*>(FEtiPts.Opac),
                     static_cast<QWidget*>(ToolButtonSelSymbPtsGE),
                     static_cast<QWidget*>(SpinEditRealScaleEtiPtsGE),
                     static_cast<QWidget*>(SpinEditRealScaleSymbPtsGE)})
    EnableCtl(w, on);
}

void TOptPageDrawGE::UpdateLinkControlsGE() {
  const bool on = CheckBoxAddLnk_DGE->isChecked();
  EnableCtl(EditLnkNum_DGE, on);
  EnableCtl(EditLnkURL_DGE, on);
}

void TOptPageDrawGE::UpdateInfoBoxControlsGE() {
  const bool on = CheckBoxAddBox_DGE->isChecked();
  for (QCheckBox* c : FInfoChecks) EnableCtl(c, on);
  EnableCtl(EditLnkNum_DGE, on);
  EnableCtl(EditLnkURL_DGE, on);
  if (on) UpdateLinkControlsGE();
}

namespace {

// A KML colour: the colour button (the bound control) and its opacity edit
// beside it.
void MoveKmlColour(QString& v, QObject* c, const char* opacName, bool save) {
  auto* btn = qobject_cast<ui::TColorBtn*>(c);
  auto* opac = c && c->parent() ? c->parent()->findChild<TSpinEditReal*>(QLatin1String(opacName)) : nullptr;
  if (!btn || !opac) return;
  if (save) v = KmlColorOf(btn, opac);
  else ShowKmlColor(v, btn, opac);
}

void MoveSymbol(int& v, QObject* c, bool save) {
  auto* b = qobject_cast<QToolButton*>(c);
  if (!b) return;
  if (save) v = TOptPageDrawGE::SymbolIndexOf(b);
  else TOptPageDrawGE::SetSymbol(b, v);
}

#define GE_COLOUR(btn, opac, field) \
  { "deseneGE", btn, [](R& r, QObject* c, bool s) { MoveKmlColour(r.field, c, opac, s); } }

const std::vector<TBind<TOptDrawGE>>& BindsDrawGE() {
  using R = TOptDrawGE;
  static const std::vector<TBind<R>> b = [] {
    std::vector<TBind<R>> v = {
        GE_COLOUR("ColorBtnCulPlgExtravGE", "SpinEditRealOpacPlgExtravGE", PlgExtravHtmlColor),
        GE_COLOUR("ColorBtnCulPlgIntravGE", "SpinEditRealOpacPlgIntravGE", PlgIntravHtmlColor),
        GE_COLOUR("ColorBtnCulPlgDrGE", "SpinEditRealOpacPlgDrGE", PlgDrHtmlColor),
        GE_COLOUR("ColorBtnCulPlgPdGE", "SpinEditRealOpacPlgPdGE", PlgPdHtmlColor),
        GE_COLOUR("ColorBtnCulPlgApeGE", "SpinEditRealOpacPlgApeGE", PlgApeHtmlColor),
        GE_COLOUR("ColorBtnCulLinPlgGE", "SpinEditRealOpacLinPlgGE", PlgLinHtmlColor),
        OPT_BIND("deseneGE", "SpinEditRealWidthLinPlgGE", PlgLinWidth),
        OPT_BIND("deseneGE", "CheckBoxDrawEtiPlgGE", PlgDrawEti),
        GE_COLOUR("ColorBtnCulEtiPlgGE", "SpinEditRealOpacEtiPlgGE", PlgEtiHtmlColor),
        OPT_BIND("deseneGE", "SpinEditRealScaleEtiPlgGE", PlgEtiScale),
        GE_COLOUR("ColorBtnCulPlgConstrGE", "SpinEditRealOpacPlgConstrGE", PlgConstrHtmlColor),
        GE_COLOUR("ColorBtnCulLinPlgConstrGE", "SpinEditRealOpacLinPlgConstrGE", PlgConstrLinHtmlColor),
        OPT_BIND("deseneGE", "SpinEditRealWidthLinPlgConstrGE", PlgConstrLinWidth),
        OPT_BIND("deseneGE", "CheckBoxDrawEtiPlgConstrGE", PlgConstrDrawEti),
        GE_COLOUR("ColorBtnCulEtiPlgConstrGE", "SpinEditRealOpacEtiPlgConstrGE", PlgConstrEtiHtmlColor),
        OPT_BIND("deseneGE", "SpinEditRealScaleEtiPlgConstrGE", PlgConstrEtiScale),
        OPT_BIND("deseneGE", "CheckBoxDrawPtsGE", PtsDrawPts),
        GE_COLOUR("ColorBtnCulPtsGE", "SpinEditRealOpacPtsGE", PtsHtmlColor),
        GE_COLOUR("ColorBtnCulEtiPtsGE", "SpinEditRealOpacEtiPtsGE", PtsEtiHtmlColor),
        {"deseneGE", "ToolButtonSelSymbPtsGE", [](R& r, QObject* c, bool s) { MoveSymbol(r.PtsIdxImgSymb, c, s); }},
        OPT_BIND("deseneGE", "SpinEditRealScaleEtiPtsGE", PtsEtiScale),
        OPT_BIND("deseneGE", "SpinEditRealScaleSymbPtsGE", PtsSymbScale),
        GE_COLOUR("ColorBtnCulNrPostGE", "SpinEditRealOpacNrPostGE", NrPostHtmlColor),
        GE_COLOUR("ColorBtnCulEtiNrPostGE", "SpinEditRealOpacEtiNrPostGE", NrPostEtiHtmlColor),
        {"deseneGE", "ToolButtonSelSymbNrPostGE",
         [](R& r, QObject* c, bool s) { MoveSymbol(r.NrPostIdxImgSymb, c, s); }},
        OPT_BIND("deseneGE", "SpinEditRealScaleEtiNrPostGE", NrPostEtiScale),
        OPT_BIND("deseneGE", "SpinEditRealScaleSymbNrPostGE", NrPostSymbScale),
        OPT_BIND("deseneGE", "EditRealDistToViewEtiGE", EtiDistToView),
        OPT_BIND("deseneGE", "EditFoldPlgGE", FoldPlg),
        OPT_BIND("deseneGE", "EditFoldGrpPtsGE", FoldGrpPts),
        OPT_BIND("deseneGE", "EditFoldNrPostGE", FoldNrPost),
        OPT_BIND("deseneGE", "CheckBoxAddBox_DGE", AddBox),
    };
    for (const TInfoCheckDef& d : InfoCheckDefs())
      if (d.Field)
        v.push_back({"deseneGE", d.Name, [f = d.Field](R& r, QObject* c, bool s) { Xfer(c, r.*f, s); }});
    // The link texts are saved trimmed; the design text alone never reaches the record.
    v.push_back({"deseneGE", "EditLnkNum_DGE", [](R& r, QObject* c, bool s) {
                   Xfer(c, r.LnkNum, s);
                   if (s) r.LnkNum = r.LnkNum.trimmed();
                 }});
    v.push_back({"deseneGE", "EditLnkURL_DGE", [](R& r, QObject* c, bool s) {
                   Xfer(c, r.LnkURL, s);
                   if (!s) return;
                   r.LnkURL = r.LnkURL.trimmed();
                   if (r.LnkURL.compare(UrlDesignText(), Qt::CaseInsensitive) == 0) r.LnkURL.clear();
                 }});
    return v;
  }();
  return b;
}

#undef GE_COLOUR

}  // namespace

void TOptPageDrawGE::LoadOptDrawGE(const TOptDrawGE& o) {
  LoadBinds(this, BindsDrawGE(), o);
  CheckBoxDrawEtiPlgGEClick();
  CheckBoxDrawEtiPlgConstrGEClick();
  CheckBoxDrawPtsGEClick();
  UpdateLinkControlsGE();
  UpdateInfoBoxControlsGE();
}

void TOptPageDrawGE::SaveOptDrawGE(TOptDrawGE& o) const {
  o.Init();
  SaveBinds(this, BindsDrawGE(), o);
}

}  // namespace plovit::cadastre::gui
