// The Dimensions page: whether dimensions are set, their text, prefix,
// suffix and decimals.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"

namespace plovit::config::gui {

namespace {

class TPageDimensions : public TCfgPage {
 public:
  TPageDimensions() : TCfgPage(cpCotari) {
    QGridLayout* g = CheckSection("LabelSetDim", QStringLiteral("Seteaza cotari"), "CheckBoxSetDim");
    auto* set = findChild<QCheckBox*>(QStringLiteral("CheckBoxSetDim"));
    Row(g, "LabelFontDim", QStringLiteral("Font"), MakeFontCombo("ComboBoxFontDim"));
    Row(g, "LabelHdim", QStringLiteral("Înălţime text"), MakeReal("EditRealHdim"));
    Row(g, "LabelDimPrefix", QStringLiteral("Text prefix"), MakeEdit("EditDimPrefix"));
    Row(g, "LabelDimSufix", QStringLiteral("Text sufix"), MakeEdit("EditDimSufix"));
    Row(g, "LabelDimZec", QStringLiteral("Numar zecimale"), MakeSpin("SpinEditDimZec"));
    Full(g, MakeCheck("CheckBoxTaieLinSagDim", QStringLiteral("Suprima liniile si sagetile cotarilor")));
    Body()->addStretch(1);
    connect(set, &QCheckBox::toggled, this, [this] { SetRule(); });
  }
  void AfterLoad(TCfgWork&) override { SetRule(); }
  void LoadTexts() override {
    TxPair("LabelSetDim", "CheckBoxSetDim");
    TxCapt({"LabelFontDim"});
    CopyTextSizeTexts(this, "LabelHdim", "EditRealHdim", nullptr, nullptr);
    TxPair("LabelDimPrefix", "EditDimPrefix");
    TxPair("LabelDimSufix", "EditDimSufix");
    TxPair("LabelDimZec", "SpinEditDimZec");
    TxCaptHint("CheckBoxTaieLinSagDim");
  }

 private:
  void SetRule() {
    const bool on = findChild<QCheckBox*>(QStringLiteral("CheckBoxSetDim"))->isChecked();
    for (const char* n : {"ComboBoxFontDim", "EditRealHdim", "EditDimPrefix", "EditDimSufix", "SpinEditDimZec",
                          "CheckBoxTaieLinSagDim"})
      EnableCtl(findChild<QWidget*>(QLatin1String(n)), on);
  }
};

}  // namespace

TCfgPage* MakePageDimensions() { return new TPageDimensions; }

}  // namespace plovit::config::gui
