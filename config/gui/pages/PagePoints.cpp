// The Points page: the point texts, the point style and shape, the block
// with attributes, the default code and the options of drawing points.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QMouseEvent>
#include <QSpinBox>

#include "CfgPageKit.h"
#include "CfgPages.h"
#include "CfgPreviews.h"
#include "CfgWork.h"
#include "EditReal.h"

namespace plovit::config::gui {

namespace {

// The CAD's point shape of a picture index: the mark (0 dot, 1 none, 2 plus,
// 3 cross, 4 tick) with a circle (32), a square (64) or both (96).
void DrawPointShape(QLabel* panel, int index) {
  const qreal dpr = panel->devicePixelRatioF();
  const int side = 28;
  QPixmap shape(QSize(side, side) * dpr);
  shape.setDevicePixelRatio(dpr);
  shape.fill(Qt::transparent);
  QPainter p(&shape);
  PaintPointShape(p, QPointF(side / 2.0, side / 2.0), side, index, panel->palette().color(QPalette::WindowText));
  p.end();
  // The picture a little see-through as a whole (opacity 200 of 255), where
  // its strokes cross too.
  QPixmap pm(shape.size());
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  p.begin(&pm);
  p.setOpacity(200.0 / 255.0);
  p.drawPixmap(0, 0, shape);
  p.end();
  panel->setPixmap(pm);
}

class TPagePoints : public TCfgPage {
 public:
  TPagePoints() : TCfgPage(cpPuncte) {
    QGridLayout* t = CheckSection("LabelDrawText", QStringLiteral("Deseneaza texte"), "CheckBoxDrawText");
    auto* draw = findChild<QCheckBox*>(QStringLiteral("CheckBoxDrawText"));
    Row(t, "LabelFontPct", QStringLiteral("Font"), MakeFontCombo("ComboBoxFontPct"));
    Row(t, "LabelHtxt", QStringLiteral("Înălţime text"), MakeReal("EditRealHtxt"));
    Row(t, "LabelWtxt", QStringLiteral("Factor scara longitudinal text"), MakeReal("EditRealWtxt"));
    Row(t, "LabelUngTxt", QStringLiteral("Unghi scriere"), MakeReal("EditRealUtxt"));
    QGridLayout* s = Section("LabelPcteStil", QStringLiteral("Stil puncte"));
    Row(s, "LabelDpct", QStringLiteral("Diametru punct"), MakeReal("EditRealDpct"));
    auto* shape = MakeSpin("UpDownPDmode");
    shape->setRange(0, 19);
    shape->setWrapping(true);
    shape->setSpecialValueText(QString());
    Row(s, "LabelPDmode", QStringLiteral("Forma punct"), shape);
    shape->setProperty("panel", QStringLiteral("PanelImgPDmode"));
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("PanelImgPDmode"));
    s->addWidget(panel, s->rowCount() - 1, 2);
    QGridLayout* a = Section("LabelPcteAtrib", QStringLiteral("Atribute puncte"));
    auto* block = MakeEdit("EditDenBlocPct");
    Row(a, "LabelDenBlocPct", QStringLiteral("Nume block cu atribute"), block);
    auto* open = new QPushButton(QStringLiteral("..."), this);
    open->setObjectName(QStringLiteral("ButtonPcteOpenFis"));
    open->setFixedWidth(28);
    a->addWidget(open, a->rowCount() - 1, 2, Qt::AlignLeft);
    connect(open, &QPushButton::clicked, this, [this, block] { ChooseBlockDrawing(this, block); });
    block->installEventFilter(this);
    Row(a, "LabelCodGrf", QStringLiteral("Cod implicit puncte grafice"), MakeEdit("EditCodGrf"));
    Row(a, "LabelDmin", QStringLiteral("Distanta minima intre puncte"), MakeReal("EditRealDmin"));
    QGridLayout* o = Section("LabelPcteOpt", QStringLiteral("Optiuni"));
    const char* checks[8][2] = {{"CheckBoxPctFixCoo", "Puncte cu coordonate fixe"},
                                {"CheckBoxRupeEnts", "Rupe entitatile in puncte"},
                                {"CheckBoxVerSupra", "Verifica suprapunerea punctelor"},
                                {"CheckBoxElimPcteComune", "Elimina punctele comune"},
                                {"CheckBoxOrdonarePcte", "Ordoneaza punctele"},
                                {"CheckBoxVerDen", "Verifica denumirile punctelor"},
                                {"CheckBoxOptimizare", "Optimizeaza pozitia textelor"},
                                {"CheckBoxDrawSymb", "Deseneaza simbolurile codurilor"}};
    for (auto& c : checks) Full(o, MakeCheck(c[0], QString::fromUtf8(c[1])));
    QGridLayout* p = Section("LabelPrevPct2", QStringLiteral("Previzualizare puncte"));
    Full(p, MakeCheck("CheckBoxPrevPct2", QStringLiteral("Fundal negru")));
    Full(p, MakePreviewImage(this, "ImagePrevPct2"));
    Body()->addStretch(1);
    connect(draw, &QCheckBox::toggled, this, [this] { TextRule(); });
    connect(shape, &QSpinBox::valueChanged, this, [shape, panel] {
      shape->setProperty("unlisted", false);
      DrawPointShape(panel, shape->value());
    });
  }
  void AfterLoad(TCfgWork& w) override {
    // A mode outside the twenty pictures shows no picture until one is picked.
    auto* shape = findChild<QSpinBox*>(QStringLiteral("UpDownPDmode"));
    const int index = int(w.Num("UpDownPDmode"));
    shape->blockSignals(true);
    shape->setValue(index >= 0 && index <= 19 ? index : 0);
    shape->blockSignals(false);
    shape->setProperty("unlisted", !(index >= 0 && index <= 19));
    FIndexLoaded = index;
    TextRule();
    if (index >= 0 && index <= 19) DrawPointShape(findChild<QLabel*>(QStringLiteral("PanelImgPDmode")), index);
    else findChild<QLabel*>(QStringLiteral("PanelImgPDmode"))->clear();
  }
  void BeforeStore(TCfgWork& w) override {
    if (findChild<QSpinBox*>(QStringLiteral("UpDownPDmode"))->property("unlisted").toBool())
      w.SetNum("UpDownPDmode", FIndexLoaded);
  }
  void LoadTexts() override {
    TxCapt({"LabelDrawText"});
    TxPair("LabelFontPct", "ComboBoxFontPct");
    TxPair("LabelHtxt", "EditRealHtxt");
    TxPair("LabelWtxt", "EditRealWtxt");
    TxPair("LabelUngTxt", "EditRealUtxt");
    TxCapt({"LabelPcteStil"});
    TxPair("LabelDpct", "EditRealDpct");
    TxPair("LabelPDmode", "PanelImgPDmode");
    TxCapt({"LabelPcteAtrib"});
    TxPair("LabelDenBlocPct", "EditDenBlocPct");
    TxPair("LabelCodGrf", "EditCodGrf");
    TxPair("LabelDmin", "EditRealDmin");
    TxCapt({"LabelPcteOpt"});
    for (const char* c : {"CheckBoxPctFixCoo", "CheckBoxRupeEnts", "CheckBoxVerSupra", "CheckBoxElimPcteComune",
                          "CheckBoxOrdonarePcte", "CheckBoxVerDen", "CheckBoxOptimizare", "CheckBoxDrawSymb"})
      TxCaptHint(c);
  }
  int FIndexLoaded = 0;

 protected:
  // A double click in the block name opens the chooser as its button does.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick && o->objectName() == QLatin1String("EditDenBlocPct")) {
      ChooseBlockDrawing(this, static_cast<QLineEdit*>(o));
      return true;
    }
    return TCfgPage::eventFilter(o, e);
  }

 private:
  void TextRule() {
    const bool on = findChild<QCheckBox*>(QStringLiteral("CheckBoxDrawText"))->isChecked();
    for (const char* n : {"ComboBoxFontPct", "EditRealHtxt", "EditRealWtxt", "EditRealUtxt", "CheckBoxOptimizare"})
      EnableCtl(findChild<QWidget*>(QLatin1String(n)), on);
  }
};

}  // namespace

TCfgPage* MakePagePoints() { return new TPagePoints; }

}  // namespace plovit::config::gui
