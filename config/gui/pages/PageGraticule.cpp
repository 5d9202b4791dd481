// The Graticule page: the texts, the geometry and the kind of the graticule.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"

namespace plovit::config::gui {

namespace {

class TPageGraticule : public TCfgPage {
 public:
  TPageGraticule() : TCfgPage(cpCaroiaj) {
    QGridLayout* t = Section("LabelCarText", QStringLiteral("Text"));
    Row(t, "LabelFontCar", QStringLiteral("Font"), MakeFontCombo("ComboBoxFontCar"));
    Row(t, "LabelHcar", QStringLiteral("Înălţime text"), MakeReal("EditRealHcar"));
    Row(t, "LabelWcar", QStringLiteral("Factor scara longitudinal text"), MakeReal("EditRealWcar"));
    auto* note = MakeLabel("LabelNoteCar", QStringLiteral(
        "Nota: Schimbarea proprietatilor textului pentru acest tip de caroiaj poate fi facuta editand fisierul CJxcoo.dwg."));
    note->setWordWrap(true);
    QFont f = note->font();
    f.setItalic(true);
    note->setFont(f);
    Full(t, note);
    QGridLayout* g = Section("LabelCarGeom", QStringLiteral("Geometrie"));
    Row(g, "LabelFrecvLin", QStringLiteral("Distanta intre linii"), MakeReal("EditRealFrecvLin"));
    Row(g, "LabelLatBnd", QStringLiteral("Latime banda chenar"), MakeReal("EditRealLatBnd"));
    Row(g, "LabelScCru", QStringLiteral("Factor scara bloc alocat cruciulite"), MakeReal("EditRealScCru"));
    QGridLayout* k = Section("LabelCarForma", QStringLiteral("Forma"));
    auto* kind = MakeRadioGroup("RadioGroupTipCar", QStringLiteral("Tip caroiaj"),
                                {QStringLiteral("cu linii"), QStringLiteral("cu cruciulite"), QStringLiteral("cruciulite cu text"),
                                 QStringLiteral("colturi dreptunghi"), QStringLiteral("colturi cu cruciulite cu text")});
    Full(k, kind);
    Full(k, MakeRadioGroup("RadioGroupCarChen", QStringLiteral("Chenar"), {QStringLiteral("interior"), QStringLiteral("exterior")}, 2));
    Full(k, MakeCheck("CheckBoxDrawChenCar", QStringLiteral("Se deseneaza chenar")));
    Body()->addStretch(1);
    for (QRadioButton* b : kind->findChildren<QRadioButton*>()) connect(b, &QRadioButton::toggled, this, [this] { KindRule(); });
  }
  void AfterLoad(TCfgWork&) override { KindRule(); }
  void LoadTexts() override {
    TxCapt({"LabelCarText"});
    TxCapt({"LabelFontCar"});
    CopyTextSizeTexts(this, "LabelHcar", "EditRealHcar", "LabelWcar", "EditRealWcar");
    TxCapt({"LabelNoteCar"});
    TxCapt({"LabelCarGeom"});
    TxPair("LabelFrecvLin", "EditRealFrecvLin");
    TxPair("LabelLatBnd", "EditRealLatBnd");
    TxPair("LabelScCru", "EditRealScCru");
    TxCapt({"LabelCarForma"});
    TxCapt({"RadioGroupTipCar"});
    TxItems("RadioGroupTipCar", 5);
    TxCapt({"RadioGroupCarChen"});
    TxItems("RadioGroupCarChen", 2);
    TxCaptHint("CheckBoxDrawChenCar");
  }

 private:
  void KindRule() {
    int k = 0;
    for (QRadioButton* b : findChild<QGroupBox*>(QStringLiteral("RadioGroupTipCar"))->findChildren<QRadioButton*>())
      if (b->isChecked()) k = b->property("cfgIndex").toInt();
    const bool text = k == 0 || k == 1 || k == 3;
    for (const char* n : {"ComboBoxFontCar", "EditRealHcar", "EditRealWcar", "RadioGroupCarChen"})
      EnableCtl(findChild<QWidget*>(QLatin1String(n)), text);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealLatBnd")), k == 0 || k == 1);
    EnableCtl(findChild<QWidget*>(QStringLiteral("CheckBoxDrawChenCar")), k == 0 || k == 1);
    findChild<QWidget*>(QStringLiteral("LabelNoteCar"))->setVisible(k == 2 || k == 4);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealScCru")), k == 1 || k == 2);
  }
};

}  // namespace

TCfgPage* MakePageGraticule() { return new TPageGraticule; }

}  // namespace plovit::config::gui
