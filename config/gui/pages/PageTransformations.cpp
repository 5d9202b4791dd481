// The Transformations page: the model used for drawing in Google Earth with
// what its entities carry, and the model of the coordinate transformation.
// The model lists and the buttons that copy models and grids into the
// program's folders are the model lists' own part (its hook fills them).
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CfgPages.h"
#include "CfgWork.h"
#include "FormCfgPlov.h"

namespace plovit::config::gui {

namespace {

class TPageTransformations : public TCfgPage {
 public:
  TPageTransformations() : TCfgPage(cpTransformari) {
    QGridLayout* m = Section("LabelMtr", QStringLiteral("Modele de transformare"));
    auto* addM = new QPushButton(QStringLiteral("Adauga model"), this);
    addM->setObjectName(QStringLiteral("ButtonAddMtrFile"));
    auto* addG = new QPushButton(QStringLiteral("Adauga grid"), this);
    addG->setObjectName(QStringLiteral("ButtonAddGridFile"));
    const bool lists = bool(CfgPageHooks().ModelLists);
    addM->setVisible(lists);
    addG->setVisible(lists);
    auto* row = new QHBoxLayout;
    row->addWidget(addM);
    row->addWidget(addG);
    row->addStretch(1);
    m->addLayout(row, 0, 0, 1, 3);
    QGridLayout* g = Section("LabelDrawGE", QStringLiteral("Desenare in Google Earth"));
    ModelRows(g, "DGE");
    Full(g, MakeCheck("CheckBoxAddBox_DGE", QStringLiteral("Adauga caseta de informatii")));
    const char* adds[5][2] = {{"CheckBoxAddInfo1_DGE", "numar"}, {"CheckBoxAddInfo2_DGE", "descriere"},
                              {"CheckBoxAddInfoS_DGE", "suprafata"}, {"CheckBoxAddInfoL_DGE", "perimetru sau lungime"},
                              {"CheckBoxAddLnk_DGE", "legatura URL"}};
    for (auto& a : adds) Full(g, MakeCheck(a[0], QString::fromUtf8(a[1])));
    Row(g, "LabelLnkNum_DGE", QStringLiteral("Numar legatura:"), MakeEdit("EditLnkNum_DGE"));
    Row(g, "LabelLnkURL_DGE", QStringLiteral("URL"), MakeEdit("EditLnkURL_DGE"));
    Full(g, MakeRadioGroup("RadioGroupModDGE", QStringLiteral("Mod desenare"),
                           {QStringLiteral("deseneaza in Google Earth"), QStringLiteral("salveaza in fisier")}, 2));
    QGridLayout* t = Section("LabelTransCoo", QStringLiteral("Transformare coordonate"));
    ModelRows(t, "TC");
    auto* mod = MakeRadioGroup("RadioGroupModTC", QStringLiteral("Mod aplicare"),
                               {QStringLiteral("transforma entitatile selectate"), QStringLiteral("salveaza doar punctele")}, 2);
    mod->hide();
    Full(t, mod);
    Body()->addStretch(1);
    for (const char* n : {"CheckBoxAddBox_DGE", "CheckBoxAddLnk_DGE"})
      connect(findChild<QCheckBox*>(QLatin1String(n)), &QCheckBox::toggled, this, [this] { Rules(); });
  }
  void AfterLoad(TCfgWork&) override {
    if (CfgPageHooks().ModelLists && Form()) CfgPageHooks().ModelLists(*Form());
    Rules();
  }
  void LoadTexts() override {
    TxCapt({"LabelMtr"});
    TxCaptHint("ButtonAddMtrFile");
    TxCaptHint("ButtonAddGridFile");
    // The first "..." of the two hints is the program's Transformations folder.
    const QString folder = Work() ? Work()->CaleProg() + QStringLiteral("Transformations/") : QString();
    for (const char* n : {"ButtonAddMtrFile", "ButtonAddGridFile"}) {
      auto* b = findChild<QWidget*>(QLatin1String(n));
      QString h = b->toolTip();
      const int at = h.indexOf(QStringLiteral("..."));
      if (at >= 0) h.replace(at, 3, n == QByteArray("ButtonAddMtrFile") ? folder : folder + QStringLiteral("Grids"));
      b->setToolTip(h);
    }
    TxCapt({"LabelDrawGE"});
    TxCapt({"LabelTransCoo"});
    TxCapt({"LabelSelMtr_DGE", "LabelSelMtr_TC"});
    TxCapt({"LabelSysIni_DGE", "LabelSysIni_TC"});
    TxCapt({"LabelSysFin_DGE", "LabelSysFin_TC"});
    TxCapt({"CheckBoxUseReversed_DGE", "CheckBoxUseReversed_TC"});
    TxCaptHint("CheckBoxAddBox_DGE");
    for (const char* n : {"CheckBoxAddInfo1_DGE", "CheckBoxAddInfo2_DGE", "CheckBoxAddInfoS_DGE", "CheckBoxAddInfoL_DGE",
                          "CheckBoxAddLnk_DGE"})
      TxCaptHint(n);
    TxCapt({"LabelLnkNum_DGE"});
    auto* l = findChild<QLabel*>(QStringLiteral("LabelLnkNum_DGE"));
    l->setText(l->text() + QLatin1Char(':'));
    TxCapt({"RadioGroupModDGE"});
    TxItems("RadioGroupModDGE", 2);
    TxCapt({"RadioGroupModTC"});
    TxItems("RadioGroupModTC", 2);
  }

 private:
  void ModelRows(QGridLayout* g, const char* k) {
    const QString s = QLatin1String(k);
    auto* combo = MakeCombo(qPrintable(QStringLiteral("ComboBoxSelMtr_") + s), {});
    combo->setMinimumWidth(240);
    Row(g, qPrintable(QStringLiteral("LabelSelMtr_") + s), QStringLiteral("Model transformare"), combo);
    Full(g, MakeLabel(qPrintable(QStringLiteral("LabelSysIni_") + s), QStringLiteral("Sistem initial")));
    Full(g, MakeLabel(qPrintable(QStringLiteral("LabelSysFin_") + s), QStringLiteral("Sistem final")));
    Full(g, MakeCheck(qPrintable(QStringLiteral("CheckBoxUseReversed_") + s), QStringLiteral("Transformare inversa")));
  }
  void Rules() {
    const bool box = findChild<QCheckBox*>(QStringLiteral("CheckBoxAddBox_DGE"))->isChecked();
    for (const char* n : {"CheckBoxAddInfo1_DGE", "CheckBoxAddInfo2_DGE", "CheckBoxAddInfoS_DGE", "CheckBoxAddInfoL_DGE",
                          "CheckBoxAddLnk_DGE"})
      EnableCtl(findChild<QWidget*>(QLatin1String(n)), box);
    const bool lnk = box && findChild<QCheckBox*>(QStringLiteral("CheckBoxAddLnk_DGE"))->isChecked();
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditLnkNum_DGE")), lnk);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditLnkURL_DGE")), lnk);
  }
};

}  // namespace

TCfgPage* MakePageTransformations() { return new TPageTransformations; }

}  // namespace plovit::config::gui
