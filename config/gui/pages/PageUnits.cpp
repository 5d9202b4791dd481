// The Units page: the CAD's units, the unit system (switching it converts
// every length of the dialog) and the decimals, factors and unit texts of
// coordinates, heights, distances, areas and volumes.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FormCfgPlov.h"
#include "LangFile.h"
#include "LangTexts.h"

namespace plovit::config::gui {

namespace {

class TPageUnits : public TCfgPage {
 public:
  TPageUnits() : TCfgPage(cpUnitati) {
    QGridLayout* s = Section("LabelSetUnits", QStringLiteral("Unitati CAD"));
    Full(s, MakeCheck("CheckBoxSetUnits", QStringLiteral("Seteaza unitatile CAD pentru topografie")));
    QGridLayout* y = Section("LabelUnitatiSys", QStringLiteral("Sistem de unitati"));
    auto* sys = MakeRadioGroup("RadioGroupUnitatiTip", QString(),
                               {QStringLiteral("Metric: m [mm]"), QStringLiteral("English: feet [inch]")}, 2);
    Full(y, sys);
    auto* help = MakeLabel("LabelUnitsHelp", QStringLiteral("<a href=\"#\">Ce trebuie facut la schimbarea unitatilor de masura</a>"));
    help->setTextFormat(Qt::RichText);
    Full(y, help);
    connect(help, &QLabel::linkActivated, this, [] {
      frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("HowToChangeUnits"), QStringLiteral(".htm"));
    });
    QGridLayout* c = Section("LabelUnitatiCoo", QStringLiteral("Coordonate"));
    Row(c, "LabelUMNrZecCoo", QStringLiteral("Numar zecimale pentru coordonate"), MakeSpin("SpinEditUMNrZecCoo"));
    auto* cota = MakeSpin("SpinEditUMNrZecCota");
    Row(c, "LabelUMNrZecCota", QStringLiteral("Numar zecimale pentru cote"), cota);
    Row(c, "LabelUMcoo", QStringLiteral("Unitate de masura pentru coordonate"), MakeEdit("EditUMcoo"));
    const char* groups[3][4] = {{"LabelUnitatiDist", "Distante", "Dist", "distante"},
                                {"LabelUnitatiSupr", "Suprafete", "Supr", "suprafete"},
                                {"LabelUnitatiVol", "Volume", "Vol", "volume"}};
    for (auto& gr : groups) {
      QGridLayout* g = Section(gr[0], QString::fromUtf8(gr[1]));
      const QString k = QLatin1String(gr[2]);
      Row(g, qPrintable(QStringLiteral("LabelUMNrZec") + k), QStringLiteral("Numar zecimale"),
          MakeSpin(qPrintable(QStringLiteral("SpinEditUMNrZec") + k)));
      Row(g, qPrintable(QStringLiteral("LabelUMFact") + k), QStringLiteral("Factor"),
          MakeReal(qPrintable(QStringLiteral("EditRealUMFact") + k)));
      Row(g, qPrintable(QStringLiteral("LabelUM") + k.toLower()),
          QStringLiteral("Unitate de masura pentru ") + QString::fromUtf8(gr[3]),
          MakeEdit(qPrintable(QStringLiteral("EditUM") + k.toLower())));
    }
    Body()->addStretch(1);
    for (QRadioButton* b : sys->findChildren<QRadioButton*>())
      connect(b, &QRadioButton::clicked, this, [this, b] {
        if (Form()) Form()->SwitchUnits(b->property("cfgIndex").toInt());
      });
    // The height decimals shown on the Plan page follow this one, and back.
    connect(cota, &QSpinBox::editingFinished, this, [this, cota] {
      if (Form())
        if (auto* s2 = Form()->Page(cpPlan)->findChild<QSpinBox*>(QStringLiteral("SpinEditNrZecVizCote"))) s2->setValue(cota->value());
    });
  }
  void AfterLoad(TCfgWork& w) override {
    auto* sys = findChild<QGroupBox*>(QStringLiteral("RadioGroupUnitatiTip"));
    for (QRadioButton* b : sys->findChildren<QRadioButton*>()) b->setChecked(b->property("cfgIndex").toInt() == w.UnitSystem());
    if (Form())
      if (auto* s2 = Form()->Page(cpPlan)->findChild<QSpinBox*>(QStringLiteral("SpinEditNrZecVizCote"))) {
        auto* cota = findChild<QSpinBox*>(QStringLiteral("SpinEditUMNrZecCota"));
        if (!FLinked) {
          FLinked = true;
          connect(s2, &QSpinBox::editingFinished, this, [s2, cota] { cota->setValue(s2->value()); });
        }
      }
  }
  void LoadTexts() override {
    TxCapt({"LabelSetUnits"});
    TxCaptHint("CheckBoxSetUnits");
    TxCapt({"LabelUnitatiSys"});
    TxCapt({"LabelUnitsHelp"});
    auto* help = findChild<QLabel*>(QStringLiteral("LabelUnitsHelp"));
    help->setText(QStringLiteral("<a href=\"#\">") + help->text().toHtmlEscaped() + QStringLiteral("</a>"));
    TxCapt({"LabelUnitatiCoo"});
    TxPair("LabelUMNrZecCoo", "SpinEditUMNrZecCoo");
    TxPair("LabelUMNrZecCota", "SpinEditUMNrZecCota");
    TxPair("LabelUMcoo", "EditUMcoo");
    for (const char* k : {"Dist", "Supr", "Vol"}) {
      const QString s = QLatin1String(k);
      TxCapt({qPrintable(QStringLiteral("LabelUnitati") + s)});
      TxPair(qPrintable(QStringLiteral("LabelUMNrZec") + s), qPrintable(QStringLiteral("SpinEditUMNrZec") + s));
      TxPair(qPrintable(QStringLiteral("LabelUMFact") + s), qPrintable(QStringLiteral("EditRealUMFact") + s));
      TxPair(qPrintable(QStringLiteral("LabelUM") + s.toLower()), qPrintable(QStringLiteral("EditUM") + s.toLower()));
    }
  }

 private:
  bool FLinked = false;
};

}  // namespace

TCfgPage* MakePageUnits() { return new TPageUnits; }

}  // namespace plovit::config::gui
