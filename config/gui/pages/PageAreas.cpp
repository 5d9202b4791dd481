// The Areas page: the label texts with their frame and the area options.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"

namespace plovit::config::gui {

namespace {

class TPageAreas : public TCfgPage {
 public:
  TPageAreas() : TCfgPage(cpSuprafete) {
    QGridLayout* e = Section("LabelSuprEti", QStringLiteral("Etichete"));
    Row(e, "LabelFontEti", QStringLiteral("Font"), MakeFontCombo("ComboBoxFontEti"));
    Row(e, "LabelHeti", QStringLiteral("Înălţime text"), MakeReal("EditRealHeti"));
    Row(e, "LabelWeti", QStringLiteral("Factor scara longitudinal text"), MakeReal("EditRealWeti"));
    auto* frame = MakeCheck("CheckBoxIncEti", QStringLiteral("Incadreaza textul etichetei"));
    Full(e, frame);
    Row(e, "LabelDIncEti", QStringLiteral("Distanta incadrare"), MakeReal("EditRealDIncEti"));
    Row(e, "LabelGIncEti", QStringLiteral("Grosime polilinie incadrare"), MakeReal("EditRealGIncEti"));
    QGridLayout* c = Section("LabelSuprCalc", QStringLiteral("Calcul suprafete"));
    Full(c, MakeCheck("CheckBoxSuprHas", QStringLiteral("Suprafete in ha")));
    Full(c, MakeCheck("CheckBoxSuprTabFis", QStringLiteral("Tabel in fisier")));
    Full(c, MakeCheck("CheckBoxSuprTabGrf", QStringLiteral("Tabel in desen")));
    Full(c, MakeCheck("CheckBoxSuprSplitDetas", QStringLiteral("Separa detaliile")));
    Body()->addStretch(1);
    connect(frame, &QCheckBox::toggled, this, [this] { FrameRule(); });
  }
  void AfterLoad(TCfgWork&) override { FrameRule(); }
  void LoadTexts() override {
    TxCapt({"LabelSuprEti"});
    TxCapt({"LabelFontEti"});
    CopyTextSizeTexts(this, "LabelHeti", "EditRealHeti", "LabelWeti", "EditRealWeti");
    TxCaptHint("CheckBoxIncEti");
    TxPair("LabelDIncEti", "EditRealDIncEti");
    TxPair("LabelGIncEti", "EditRealGIncEti");
    TxCapt({"LabelSuprCalc"});
    for (const char* n : {"CheckBoxSuprHas", "CheckBoxSuprTabFis", "CheckBoxSuprTabGrf", "CheckBoxSuprSplitDetas"}) TxCaptHint(n);
  }

 private:
  void FrameRule() {
    const bool on = findChild<QCheckBox*>(QStringLiteral("CheckBoxIncEti"))->isChecked();
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealDIncEti")), on);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealGIncEti")), on);
  }
};

}  // namespace

TCfgPage* MakePageAreas() { return new TPageAreas; }

}  // namespace plovit::config::gui
