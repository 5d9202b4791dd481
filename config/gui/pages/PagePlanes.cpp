// The Planes page: the printer margins shown, the print-area correction,
// the sheet frame and its margins, the title block with its insertion
// position and attributes; the title block is chosen as the points' block is. The printer choice, the page preview and the
// legend belong to the sheet page's own part (its hook).
#include <QCheckBox>
#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "CfgPageKit.h"
#include "CfgPages.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FormCfgPlov.h"
#include "VarGen.h"

namespace plovit::config::gui {

namespace {

class TPagePlanes : public TCfgPage {
 public:
  TPagePlanes() : TCfgPage(cpPlanse) {
    QGridLayout* p = Section("LabelPlnPrinter", QStringLiteral("Imprimanta"));
    auto* set = new QPushButton(QStringLiteral("..."), this);
    set->setObjectName(QStringLiteral("ButtonPlnSetPrinter"));
    set->setMaximumWidth(32);
    Row(p, "LabelPlnSetPrinter", QStringLiteral("Seteaza imprimanta"), set);
    set->setVisible(bool(CfgPageHooks().SheetPrinter));
    findChild<QLabel*>(QStringLiteral("LabelPlnSetPrinter"))->setVisible(bool(CfgPageHooks().SheetPrinter));
    connect(set, &QPushButton::clicked, this, [this] { if (Form()) CfgPageHooks().SheetPrinter(*Form()); });
    auto* info = MakeLabel("LabelPlnInfoPrinter", QStringLiteral("Informatii imprimanta"));
    info->setWordWrap(true);
    Full(p, info);
    auto* name = MakeLabel("LabelPlnPrinterName", QString());
    name->setWordWrap(true);
    Full(p, name);
    QGridLayout* m = Section("LabelPlnMgPrinter", QStringLiteral("Margini spatiu de printare"));
    const char* prn[4][3] = {{"LabelPlnMgPrinStg", "EditRealPlnMgPrinStg", "Stanga"},
                             {"LabelPlnMgPrinDre", "EditRealPlnMgPrinDre", "Dreapta"},
                             {"LabelPlnMgPrinSus", "EditRealPlnMgPrinSus", "Sus"},
                             {"LabelPlnMgPrinJos", "EditRealPlnMgPrinJos", "Jos"}};
    for (auto& r : prn) {
      auto* e = MakeReal(r[1]);
      e->setReadOnly(true);
      Row(m, r[0], QString::fromUtf8(r[2]), e);
    }
    Row(m, "LabelPlnCorPrinArea", QStringLiteral("Corectie spatiu de printare"), MakeReal("EditRealPlnCorPrinArea"));
    QGridLayout* c = Section("LabelPlnChen", QStringLiteral("Chenar"));
    Full(c, MakeCheck("CheckBoxPlnDrawChen", QStringLiteral("Deseneaza chenar")));
    Row(c, "LabelPlnGrChen", QStringLiteral("Grosime linie chenar"), MakeReal("EditRealPlnGrChen"));
    QGridLayout* mc = Section("LabelPlnMgChen", QStringLiteral("Margini chenar"));
    const char* chen[4][3] = {{"LabelPlnMgChenStg", "EditRealPlnMgChenStg", "Stanga"},
                              {"LabelPlnMgChenDre", "EditRealPlnMgChenDre", "Dreapta"},
                              {"LabelPlnMgChenSus", "EditRealPlnMgChenSus", "Sus"},
                              {"LabelPlnMgChenJos", "EditRealPlnMgChenJos", "Jos"}};
    for (auto& r : chen) Row(mc, r[0], QString::fromUtf8(r[2]), MakeReal(r[1]));
    QGridLayout* b = Section("LabelPlnBlocPlansa", QStringLiteral("Bloc plansa"));
    auto* block = MakeEdit("EditPlnBlocCartus");
    Row(b, "LabelPlnBlocCartus", QStringLiteral("Nume block cartus"), block);
    auto* select = new QPushButton(QStringLiteral("..."), this);
    select->setObjectName(QStringLiteral("ButtonSelBlocCartus"));
    select->setFixedWidth(28);
    b->addWidget(select, b->rowCount() - 1, 2, Qt::AlignLeft);
    connect(select, &QPushButton::clicked, this, [this, block] { ChooseBlockDrawing(this, block); });
    block->installEventFilter(this);
    auto* pos = MakeSpin("UpDownPlnPozInsCartus");
    pos->setWrapping(true);
    Row(b, "LabelPlnPozIns", QStringLiteral("Pozitie inserare cartus"), pos);
    Row(b, "LabelPlnDenAtribNoPlan", QStringLiteral("Atribut numar plansa"), MakeEdit("EditPlnAtribNoPlan"));
    Row(b, "LabelPlnDenAtribScPlan", QStringLiteral("Atribut scara plan"), MakeEdit("EditPlnAtribScPlan"));
    Row(b, "LabelPlnBlkAtribObj", QStringLiteral("Bloc atribute obiecte"), MakeEdit("EditPlnBlkAtribObj"));
    Body()->addStretch(1);
  }
  void AfterLoad(TCfgWork& w) override {
    // The margin captions end with the page unit.
    const QString unit = QStringLiteral(" (") + PageUnitNames[w.UnitSystem()] + QLatin1Char(')');
    findChild<QLabel*>(QStringLiteral("LabelPlnMgPrinter"))->setText(FCaptPtMgPrin + unit);
    findChild<QLabel*>(QStringLiteral("LabelPlnMgChen"))->setText(FCaptPtMgChen + unit);
    const TPrnPaper& p = w.PaperPlan();
    findChild<QLabel*>(QStringLiteral("LabelPlnPrinterName"))
        ->setText(p.PrinterName + QStringLiteral(", ") + p.PaperName);
  }
  void LoadTexts() override {
    TxCapt({"LabelPlnPrinter"});
    TxPair("LabelPlnSetPrinter", "ButtonPlnSetPrinter");
    TxCapt({"LabelPlnInfoPrinter"});
    TxCapt({"LabelPlnMgPrinter"});
    FCaptPtMgPrin = findChild<QLabel*>(QStringLiteral("LabelPlnMgPrinter"))->text();
    for (const char* n : {"Stg", "Dre", "Sus", "Jos"})
      TxPair(qPrintable(QStringLiteral("LabelPlnMgPrin") + QLatin1String(n)),
             qPrintable(QStringLiteral("EditRealPlnMgPrin") + QLatin1String(n)));
    TxPair("LabelPlnCorPrinArea", "EditRealPlnCorPrinArea");
    TxCapt({"LabelPlnChen"});
    TxCaptHint("CheckBoxPlnDrawChen");
    TxPair("LabelPlnGrChen", "EditRealPlnGrChen");
    TxCapt({"LabelPlnMgChen"});
    FCaptPtMgChen = findChild<QLabel*>(QStringLiteral("LabelPlnMgChen"))->text();
    for (const char* n : {"Stg", "Dre", "Sus", "Jos"})
      TxPair(qPrintable(QStringLiteral("LabelPlnMgChen") + QLatin1String(n)),
             qPrintable(QStringLiteral("EditRealPlnMgChen") + QLatin1String(n)));
    // The page preview and the legend have their own part: their nine lines.
    TxSkip(9);
    TxCapt({"LabelPlnBlocPlansa"});
    TxPair("LabelPlnBlocCartus", "EditPlnBlocCartus");
    TxPair("LabelPlnPozIns", "UpDownPlnPozInsCartus");
    TxPair("LabelPlnDenAtribNoPlan", "EditPlnAtribNoPlan");
    TxPair("LabelPlnDenAtribScPlan", "EditPlnAtribScPlan");
    TxPair("LabelPlnBlkAtribObj", "EditPlnBlkAtribObj");
  }

 protected:
  // A double click in the title block's name opens the chooser as its button does.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick && o->objectName() == QLatin1String("EditPlnBlocCartus")) {
      ChooseBlockDrawing(this, static_cast<QLineEdit*>(o));
      return true;
    }
    return TCfgPage::eventFilter(o, e);
  }

 private:
  QString FCaptPtMgPrin = QStringLiteral("Margini spatiu de printare");
  QString FCaptPtMgChen = QStringLiteral("Margini chenar");
};

}  // namespace

TCfgPage* MakePagePlanes() { return new TPagePlanes; }

}  // namespace plovit::config::gui
