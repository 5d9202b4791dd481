// The Images page: the file type and colours of transformed images, their
// background, what the CAD sets on them, clipping and cutting, and the
// transformation option.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "CfgLang.h"
#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"

namespace plovit::config::gui {

namespace {

class TPageImages : public TCfgPage {
 public:
  TPageImages() : TCfgPage(cpImagini) {
    QGridLayout* f = Section("LabelImgFisiere", QStringLiteral("Fisiere"));
    auto* ext = MakeCheck("CheckBoxImgSchExt", QStringLiteral("Schimba tipul fisierului la"));
    f->addWidget(ext, f->rowCount(), 0);
    f->addWidget(MakeCombo("ComboBoxImgExt", {".bmp", ".jpg", ".pcx", ".png", ".tga", ".tif"}), f->rowCount() - 1, 1);
    Full(f, MakeCheck("CheckBoxImgComprima", QStringLiteral("Daca este posibil comprima")));
    QGridLayout* c = Section("LabelImgCulori", QStringLiteral("Culori"));
    auto* pal = MakeCheck("CheckBoxImgSchPal", QStringLiteral("Schimba format culori"));
    c->addWidget(pal, c->rowCount(), 0);
    c->addWidget(MakeCombo("ComboBoxImgSchPal", {"Black and White", "16 Colors", "16 Shades of Gray", "256 Colors",
                                                 "256 Shades of Gray", "High color (16 bit)", "True color (24 bit)",
                                                 "True color (32 bit)"}),
                 c->rowCount() - 1, 1);
    Full(c, MakeCheck("CheckBoxImgInvCul", QStringLiteral("Inverseaza culorile")));
    Row(c, "LabelImgCulFund", QStringLiteral("Culoare fundal"),
        MakeCombo("ColorBoxImgCulFund", {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                                         "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"}));
    QGridLayout* s = Section("LabelImgSetCad", QStringLiteral("Setari CAD"));
    Full(s, MakeCheck("CheckBoxImgTransp", QStringLiteral("Transparenta")));
    Full(s, MakeCheck("CheckBoxImgFrameOff", QStringLiteral("Fara rama")));
    auto* clip = MakeCheck("CheckBoxImgClip", QStringLiteral("Incadreaza vizualizarea (Clip):"));
    Full(s, clip);
    const char* clips[3] = {"contur maxim", "contur puncte", "colturi"};
    for (int i = 0; i < 3; ++i) Full(s, MakeRadio("RadioButtonImgClip", i, nullptr, QString::fromUtf8(clips[i])));
    QGridLayout* t = CheckSection("LabelImgTaie", QStringLiteral("Taie imagine"), "CheckBoxImgTaie");
    Full(t, MakeRadio("RadioButtonImgContExt", 0, nullptr, QStringLiteral("pe conturul maxim al punctelor de control")));
    Full(t, MakeRadio("RadioButtonImgContExt", 1, nullptr, QStringLiteral("in afara conturului maxim cu")));
    Row(t, "LabelImgDContur", QString(), MakeReal("EditRealDImgContur"));
    QGridLayout* o = Section("LabelImgOptTransf", QStringLiteral("Optiune transformare"));
    Full(o, MakeRadioGroup("RadioGroupImgOptTransf", QString(),
                           {QStringLiteral("Muta puncte in interiorul imaginii"), QStringLiteral("Helmert (min. 2 puncte)"),
                            QStringLiteral("Afina (min. 3 puncte)"), QStringLiteral("Proiectiva (min. 4 puncte)"),
                            QStringLiteral("Triangulatie"), QStringLiteral("Polinomiala ord.II (min. 5 puncte)")}));
    Body()->addStretch(1);
    for (const char* n : {"CheckBoxImgSchExt", "CheckBoxImgSchPal", "CheckBoxImgClip", "CheckBoxImgTaie"})
      connect(findChild<QCheckBox*>(QLatin1String(n)), &QCheckBox::toggled, this, [this] { Rules(); });
    connect(findChild<QComboBox*>(QStringLiteral("ComboBoxImgExt")), &QComboBox::currentIndexChanged, this, [this] { Rules(); });
    connect(findChild<QRadioButton*>(QStringLiteral("RadioButtonImgContExt1")), &QRadioButton::toggled, this, [this] { Rules(); });
  }
  void AfterLoad(TCfgWork&) override { Rules(); }
  void LoadTexts() override {
    TxCapt({"LabelImgFisiere"});
    TxCaptHint("CheckBoxImgSchExt", "ComboBoxImgExt");
    TxCaptHint("CheckBoxImgComprima");
    TxCapt({"LabelImgCulori"});
    TxCaptHint("CheckBoxImgSchPal", "ComboBoxImgSchPal");
    TxCaptHint("CheckBoxImgInvCul");
    TxPair("LabelImgCulFund", "ColorBoxImgCulFund");
    TxCapt({"LabelImgSetCad"});
    TxCapt({"CheckBoxImgTransp"});
    TxCapt({"CheckBoxImgFrameOff"});
    TxCapt({"CheckBoxImgClip"});
    TxCapt({"RadioButtonImgClip0"});
    TxCapt({"RadioButtonImgClip1"});
    TxCapt({"RadioButtonImgClip2"});
    TxCaptHint("LabelImgTaie", "CheckBoxImgTaie");
    TxCaptHint("RadioButtonImgContExt0");
    TxCaptHint("RadioButtonImgContExt1", "EditRealDImgContur");
    TxCapt({"LabelImgOptTransf"});
    TxItems("RadioGroupImgOptTransf", 6);
    TxListItems("ComboBoxImgSchPal", kCfgListPalette, 8);
    TxListItems("ColorBoxImgCulFund", kCfgListColours, 16);
  }

 private:
  void Rules() {
    const auto on = [this](const char* n) { return findChild<QCheckBox*>(QLatin1String(n))->isChecked(); };
    const bool ext = on("CheckBoxImgSchExt");
    EnableCtl(findChild<QWidget*>(QStringLiteral("ComboBoxImgExt")), ext);
    EnableCtl(findChild<QWidget*>(QStringLiteral("CheckBoxImgComprima")),
              ext && findChild<QComboBox*>(QStringLiteral("ComboBoxImgExt"))->currentIndex() == 5);
    EnableCtl(findChild<QWidget*>(QStringLiteral("ComboBoxImgSchPal")), on("CheckBoxImgSchPal"));
    for (int i = 0; i < 3; ++i)
      EnableCtl(findChild<QWidget*>(QStringLiteral("RadioButtonImgClip%1").arg(i)), on("CheckBoxImgClip"));
    const bool cut = on("CheckBoxImgTaie");
    EnableCtl(findChild<QWidget*>(QStringLiteral("RadioButtonImgContExt0")), cut);
    EnableCtl(findChild<QWidget*>(QStringLiteral("RadioButtonImgContExt1")), cut);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealDImgContur")),
              cut && findChild<QRadioButton*>(QStringLiteral("RadioButtonImgContExt1"))->isChecked());
  }
};

}  // namespace

TCfgPage* MakePageImages() { return new TPageImages; }

}  // namespace plovit::config::gui
