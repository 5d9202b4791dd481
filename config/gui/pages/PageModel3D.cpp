// The Model 3D page: the kind and interpolation of the terrain model, its
// colour levels, the volumes drawn and the contour lines with their texts,
// colours, widths, interval and smoothing.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "CfgLang.h"
#include "CfgPages.h"
#include "CfgPreviews.h"
#include "FormNivCul.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FisLay.h"
#include "FormCfgPlov.h"

namespace plovit::config::gui {

namespace {

QStringList ContourColours() {
  QStringList c{QStringLiteral("ByLayer")};
  for (int i = 1; i <= 255; ++i) c << CadColorName(i);
  return c;
}

class TPageModel3D : public TCfgPage {
 public:
  TPageModel3D() : TCfgPage(cpModel3D) {
    QGridLayout* f = Section("LabelM3DFormat", QStringLiteral("Format model 3D"));
    // Only the first two kinds and the first method are offered.
    Full(f, MakeRadioGroup("RadioGroupM3DTip", QString(),
                           {QStringLiteral("triunghiuri si dreptunghiuri"), QStringLiteral("triunghiuri")}));
    Row(f, "LabelM3DMetInterp", QStringLiteral("Metoda interpolare"),
        MakeCombo("ComboBoxM3DMetInterp", {QStringLiteral("Triangulation with Linear Interpolation")}));
    Full(f, MakeCheck("CheckBoxM3DVizModel", QStringLiteral("Vizualizeaza modelul")));
    QGridLayout* n = CheckSection("LabelM3DAplyNivCul", QStringLiteral("Aplica nivele de culoare"), "CheckBoxM3DAplyNivCul");
    auto* levels = new QPushButton(QStringLiteral("..."), this);
    levels->setObjectName(QStringLiteral("ButtonM3DEditCul"));
    levels->setMaximumWidth(32);
    auto* minL = MakeLabel("LabelM3DCulMin", QStringLiteral("Minim"));
    auto* maxL = MakeLabel("LabelM3DCulMax", QStringLiteral("Maxim"));
    n->addWidget(minL, 0, 0);
    n->addWidget(maxL, 0, 1);
    n->addWidget(levels, 0, 2, Qt::AlignLeft);
    // The levels' colours from the lowest to the highest, between Minim and Maxim.
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("ImageM3DShowCul"));
    strip->setFixedSize(160, 14);
    strip->setFrameShape(QFrame::Box);
    n->addWidget(strip, 1, 0, 1, 2);
    connect(levels, &QPushButton::clicked, this, [this] {
      if (!Work()) return;
      if (CfgPageHooks().ColorLevels && Form()) CfgPageHooks().ColorLevels(*Form());
      else Work()->PalNivCul() = ShowFormNivCul(this, Work()->PalNivCul(), Form() ? Form()->SettingsFile() : QString());
      DrawStrip();
    });
    QGridLayout* v = Section("LabelM3DVol", QStringLiteral("Volume"));
    Full(v, MakeCheck("CheckBoxM3DDesCorpVol", QStringLiteral("Deseneaza corpurile volumelor")));
    Full(v, MakeRadio("RadioButtonM3DEnt", 0, "RadioButtonM3DEntMesh", QStringLiteral("Polygon Mesh")));
    Full(v, MakeRadio("RadioButtonM3DEnt", 1, "RadioButtonM3DEnt3DS", QStringLiteral("3D Solid")));
    Full(v, MakeCheck("CheckBoxM3DJoin3DS", QStringLiteral("Uneste corpuri 3D")));
    Full(v, MakeCheck("CheckBoxM3DVizVolum", QStringLiteral("Vizualizeaza volumele")));
    QGridLayout* c = Section("LabelM3DCurbNiv", QStringLiteral("Curbe de nivel"));
    Full(c, MakeCheck("CheckBoxM3DCNDrawText", QStringLiteral("Deseneaza texte")));
    Row(c, "LabelM3DCNFont", QStringLiteral("Font"), MakeFontCombo("ComboBoxFontCNV"));
    Row(c, "LabelM3DCNHtxt", QStringLiteral("Înălţime text"), MakeReal("EditRealM3DCNHtxt"));
    Row(c, "LabelM3DCNWtxt", QStringLiteral("Factor scara longitudinal text"), MakeReal("EditRealM3DCNWtxt"));
    Row(c, "LabelM3DCNDminTxt", QStringLiteral("Distanta minima intre texte"), MakeReal("EditRealM3DCNDminTxt"));
    Full(c, MakeCheck("CheckBoxM3DCNTextOutside", QStringLiteral("Deseneaza textele in afara modelului 3D")));
    Full(c, MakeRadio("RadioButtonM3DCNTipOrient", 0, nullptr, QStringLiteral("de-a lungul curbei")));
    Full(c, MakeRadio("RadioButtonM3DCNTipOrient", 1, nullptr, QStringLiteral("perpendicular pe marginea modelului")));
    // The colour of each kind of contour stands beside its width.
    for (const char* k : {"Princ", "Sec"}) {
      const QString s = QLatin1String(k);
      Row(c, qPrintable(QStringLiteral("LabelM3DCNGros") + s),
          s == QLatin1String("Princ") ? QStringLiteral("Grosime curbe principale") : QStringLiteral("Grosime curbe secundare"),
          MakeReal(qPrintable(QStringLiteral("EditRealM3DCNGros") + s)));
      auto* holder = new QWidget(this);
      auto* hl = new QHBoxLayout(holder);
      hl->setContentsMargins(48, 0, 0, 0);
      hl->addWidget(MakeCombo(qPrintable(QStringLiteral("ColorBoxM3DCNCul") + s), ContourColours()));
      hl->addStretch(1);
      c->addWidget(holder, c->rowCount() - 1, 2);
    }
    Row(c, "LabelM3DCNEchi", QStringLiteral("Echidistanta"), MakeReal("EditRealM3DCNEchi"));
    Row(c, "LabelM3DCNZorg", QStringLiteral("Origine cote curbe"), MakeReal("EditRealM3DCNZorg"));
    Row(c, "LabelM3DCNFrecv", QStringLiteral("Curba principala la fiecare"), MakeSpin("SpinEditM3DCNFrecv"));
    Full(c, MakeCheck("CheckBoxM3DSpline", QStringLiteral("Rotunjire cu functii B-spline")));
    auto* row = new QHBoxLayout;
    row->addWidget(MakeCombo("ComboBoxM3DGradSpline", {QStringLiteral("Quadratic"), QStringLiteral("Cubic")}));
    row->addWidget(MakeCombo("ComboBoxM3DParamSpline",
                             {QStringLiteral("Uniform"), QStringLiteral("ChordLength"), QStringLiteral("Centripetal")}));
    row->addStretch(1);
    c->addLayout(row, c->rowCount(), 0, 1, 3);
    Full(c, MakeCheck("CheckBoxM3DDraw3D", QStringLiteral("Deseneaza in spatiu")));
    Body()->addStretch(1);
    for (const char* n : {"CheckBoxM3DAplyNivCul", "CheckBoxM3DDesCorpVol", "CheckBoxM3DCNDrawText",
                          "CheckBoxM3DCNTextOutside", "CheckBoxM3DSpline"})
      connect(findChild<QCheckBox*>(QLatin1String(n)), &QCheckBox::toggled, this, [this] { Rules(); });
    connect(findChild<QRadioButton*>(QStringLiteral("RadioButtonM3DEnt3DS")), &QRadioButton::toggled, this, [this] { Rules(); });
  }
  void AfterLoad(TCfgWork&) override {
    DrawStrip();
    // "ByLayer" carries the colour of the contour layer.
    for (const char* n : {"ColorBoxM3DCNCulPrinc", "ColorBoxM3DCNCulSec"}) {
      const unsigned rgb = LayerRGBByName(QStringLiteral("CNT-M3D"));
      findChild<QComboBox*>(QLatin1String(n))->setItemData(0, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF), Qt::DecorationRole);
    }
    Rules();
  }
  void LoadTexts() override {
    TxCapt({"LabelM3DFormat"});
    TxItems("RadioGroupM3DTip", 3);
    TxPair("LabelM3DMetInterp", "ComboBoxM3DMetInterp");
    TxCaptHint("CheckBoxM3DVizModel");
    TxPair("LabelM3DAplyNivCul", "CheckBoxM3DAplyNivCul");
    TxCaptHintToCapt("LabelM3DCulMin", "LabelM3DCulMax");
    TxHint("ButtonM3DEditCul");
    TxCapt({"LabelM3DVol"});
    TxCaptHintToCapt("CheckBoxM3DDesCorpVol", "CheckBoxM3DJoin3DS");
    TxCaptHint("CheckBoxM3DVizVolum");
    TxCapt({"LabelM3DCurbNiv"});
    TxCaptHint("CheckBoxM3DCNDrawText");
    TxCapt({"LabelM3DCNFont"});
    CopyTextSizeTexts(this, "LabelM3DCNHtxt", "EditRealM3DCNHtxt", "LabelM3DCNWtxt", "EditRealM3DCNWtxt");
    TxPair("LabelM3DCNDminTxt", "EditRealM3DCNDminTxt");
    TxCaptHint("CheckBoxM3DCNTextOutside");
    TxCaptHint("RadioButtonM3DCNTipOrient0");
    TxCaptHint("RadioButtonM3DCNTipOrient1");
    TxPair("LabelM3DCNGrosPrinc", "EditRealM3DCNGrosPrinc");
    TxPair("LabelM3DCNGrosSec", "EditRealM3DCNGrosSec");
    TxPair("LabelM3DCNEchi", "EditRealM3DCNEchi");
    TxPair("LabelM3DCNZorg", "EditRealM3DCNZorg");
    TxPair("LabelM3DCNFrecv", "SpinEditM3DCNFrecv");
    TxCaptHint("CheckBoxM3DSpline");
    TxHint("ComboBoxM3DGradSpline");
    TxHint("ComboBoxM3DParamSpline");
    TxCaptHint("CheckBoxM3DDraw3D");
    TxListItems("ComboBoxM3DMetInterp", kCfgListMetInterp, 1);
    TxOwnCapt("RadioButtonM3DEntMesh", kCfgListEntMesh);
    TxOwnCapt("RadioButtonM3DEnt3DS", kCfgListEntMesh + 1);
    TxListItems("ComboBoxM3DGradSpline", kCfgListGradSpl, 2);
    TxListItems("ComboBoxM3DParamSpline", kCfgListParamSpl, 3);
    for (const char* n : {"ColorBoxM3DCNCulPrinc", "ColorBoxM3DCNCulSec"}) TxListItems(n, kCfgListContour, 8);
  }

 private:
  void DrawStrip() {
    auto* strip = findChild<QLabel*>(QStringLiteral("ImageM3DShowCul"));
    if (!strip || !Work()) return;
    // Levels not applied show the empty strip (its grey cross).
    const bool applied = findChild<QCheckBox*>(QStringLiteral("CheckBoxM3DAplyNivCul"))->isChecked();
    strip->setPixmap(QPixmap::fromImage(DrawColorLevelsImage(applied ? Work()->PalNivCul() : QByteArray(),
                                                             strip->contentsRect().size(),
                                                             palette().color(QPalette::Button))));
  }
  void Rules() {
    const auto on = [this](const char* n) { return findChild<QCheckBox*>(QLatin1String(n))->isChecked(); };
    const auto en = [this](const char* n, bool v) { EnableCtl(findChild<QWidget*>(QLatin1String(n)), v); };
    for (const char* n : {"LabelM3DCulMin", "LabelM3DCulMax", "ButtonM3DEditCul", "ImageM3DShowCul"})
      en(n, on("CheckBoxM3DAplyNivCul"));
    DrawStrip();
    const bool spl = on("CheckBoxM3DSpline");
    en("ComboBoxM3DGradSpline", spl);
    en("ComboBoxM3DParamSpline", spl);
    const bool txt = on("CheckBoxM3DCNDrawText");
    for (const char* n : {"ComboBoxFontCNV", "EditRealM3DCNHtxt", "EditRealM3DCNWtxt", "EditRealM3DCNDminTxt",
                          "CheckBoxM3DCNTextOutside"})
      en(n, txt);
    const bool outside = txt && on("CheckBoxM3DCNTextOutside");
    en("RadioButtonM3DCNTipOrient0", outside);
    en("RadioButtonM3DCNTipOrient1", outside);
    const bool vol = on("CheckBoxM3DDesCorpVol");
    en("RadioButtonM3DEntMesh", vol);
    en("RadioButtonM3DEnt3DS", vol);
    en("CheckBoxM3DJoin3DS", vol && findChild<QRadioButton*>(QStringLiteral("RadioButtonM3DEnt3DS"))->isChecked());
  }
};

}  // namespace

TCfgPage* MakePageModel3D() { return new TPageModel3D; }

}  // namespace plovit::config::gui
