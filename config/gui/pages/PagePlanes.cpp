// The Planes page: the printer and paper of the plan sheets (through the
// page set-up dialog), the printer margins shown, the print-area correction,
// the sheet frame and its margins, the page preview with its legend, the
// title block with its insertion position and attributes; the title block is
// chosen as the points' block is.
#include <QCheckBox>
#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <cmath>

#include "CfgPageKit.h"
#include "CfgLang.h"
#include "CfgPages.h"
#include "CfgSheetView.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FctPrn.h"
#include "FormCfgPlov.h"
#include "FormPlace.h"
#include "PageSetupDlg.h"
#include "VarGen.h"

namespace plovit::config::gui {

namespace {

class TPagePlanes : public TCfgPage {
 public:
  TPagePlanes() : TCfgPage(cpPlanse) {
    QGridLayout* p = Section("LabelPlnPrinter", QStringLiteral("Imprimanta"));
    auto* set = new QPushButton(QStringLiteral("..."), this);
    set->setObjectName(QStringLiteral("ButtonPlnSetPrinter"));
    Row(p, "LabelPlnSetPrinter", QStringLiteral("Seteaza imprimanta"), set);
    connect(set, &QPushButton::clicked, this, [this] {
      if (CfgPageHooks().SheetPrinter && Form()) CfgPageHooks().SheetPrinter(*Form());
      else SetPrinter();
    });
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
    // The page preview: the page's data, the square viewer and the legend over it.
    QGridLayout* v = Section("LabelPlnVizPag", QStringLiteral("Previzualizare pagina"));
    Full(v, MakeCheck("CheckBoxPlnZoomPag", QStringLiteral("Mareste pagina")));
    Full(v, MakeLabel("LabelPlnInfo1", QString()));
    Row(v, "LabelPlnOrPag", QStringLiteral("Orientare"), MakeLabel("LabelPlnInfo2", QString()));
    Row(v, "LabelPlnDimPag", QStringLiteral("Dimensiune pagina"), MakeLabel("LabelPlnInfo3", QString()));
    Row(v, "LabelPlnPrintArea", QStringLiteral("Spatiu de printare"), MakeLabel("LabelPlnInfo4", QString()));
    FViewer = new QScrollArea(this);
    FViewer->setObjectName(QStringLiteral("ScrollBoxPlnPag"));
    FViewer->setWidgetResizable(false);
    FViewBox = new TSheetViewBox(FViewer);
    FViewer->setWidget(FViewBox);
    FLegend = new TFrameLegenda(FViewer);
    FLegend->move(1, 1);
    FLegend->SetVisibleInfo5(false);  // the dialog has no title-block area to explain
    Full(v, FViewer);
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
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImagePlnPozCartus"));
    b->addWidget(picture, b->rowCount() - 1, 2, Qt::AlignLeft);
    connect(pos, &QSpinBox::valueChanged, this, [this] { Redraw(); });
    Row(b, "LabelPlnDenAtribNoPlan", QStringLiteral("Atribut numar plansa"), MakeEdit("EditPlnAtribNoPlan"));
    Row(b, "LabelPlnDenAtribScPlan", QStringLiteral("Atribut scara plan"), MakeEdit("EditPlnAtribScPlan"));
    Row(b, "LabelPlnBlkAtribObj", QStringLiteral("Bloc atribute obiecte"), MakeEdit("EditPlnBlkAtribObj"));
    Body()->addStretch(1);
    auto* zoom = findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnZoomPag"));
    connect(zoom, &QCheckBox::toggled, this, [this] { Redraw(); });
    // The correction, the frame margins and line, and the frame switch go
    // into the sheet record as soon as they are left.
    // Leaving the correction asks the printer again (the print area it
    // reports depends on it); the frame values only apply the sheet printer
    // once per dialog run.
    connect(findChild<QLineEdit*>(QStringLiteral("EditRealPlnCorPrinArea")), &QLineEdit::editingFinished, this,
            [this] { FrameChanged(true); });
    for (const char* n : {"EditRealPlnGrChen", "EditRealPlnMgChenStg", "EditRealPlnMgChenDre", "EditRealPlnMgChenSus",
                          "EditRealPlnMgChenJos"})
      connect(findChild<QLineEdit*>(QLatin1String(n)), &QLineEdit::editingFinished, this, [this] { FrameChanged(false); });
    auto* draw = findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnDrawChen"));
    connect(draw, &QCheckBox::clicked, this, [this] { FrameChanged(false); });
    connect(draw, &QCheckBox::toggled, this, [this](bool on) { EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealPlnGrChen")), on); });
    ApplyDpiLayout(96);
  }
  void ApplyDpiLayout(int dpi) override {
    FScale = dpi / 96.0;
    const int side = ui::MulDivScale(177, dpi, 96);
    FViewer->setFixedSize(side, side);
    FLegend->ApplyDpi(FScale);
    FLegend->SetImageListLagTop(LegendTopPictures(ui::MulDivScale(8, dpi, 96), devicePixelRatioF(),
                                                  FLegend->palette().color(QPalette::WindowText)));
    // The "..." of the printer keeps its whole text at every resolution.
    auto* set = findChild<QPushButton*>(QStringLiteral("ButtonPlnSetPrinter"));
    set->setFixedWidth(std::max(ui::MulDivScale(32, dpi, 96),
                                set->fontMetrics().horizontalAdvance(set->text()) + ui::MulDivScale(16, dpi, 96)));
    findChild<QLabel*>(QStringLiteral("ImagePlnPozCartus"))->setFixedSize(ui::MulDivScale(30, dpi, 96), ui::MulDivScale(30, dpi, 96));
    Redraw();
  }
  // The sheet record's frame values from the edits (the record keeps the printer's own values).
  void ReadSheetFrameControls(TPrnPaper& p) {
    const auto real = [this](const char* n) {
      auto* e = findChild<TEditReal*>(QLatin1String(n));
      e->ValidateText();
      return e->ValueReal();
    };
    p.CorAreaInch = real("EditRealPlnCorPrinArea");
    p.MgChenStg = real("EditRealPlnMgChenStg");
    p.MgChenDre = real("EditRealPlnMgChenDre");
    p.MgChenSus = real("EditRealPlnMgChenSus");
    p.MgChenJos = real("EditRealPlnMgChenJos");
    p.DrawChen = findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnDrawChen"))->isChecked();
    p.GrChen = real("EditRealPlnGrChen");
  }
  // The printer margins in the page unit and the frame values as the record holds them.
  void ShowSheetMargins(const TPrnPaper& p) {
    const double f = Work() && Work()->UnitSystem() == 1 ? 1 : 25.4;
    const auto set = [this](const char* n, double v) { findChild<TEditReal*>(QLatin1String(n))->SetValueReal(v); };
    set("EditRealPlnMgPrinStg", p.MgPrinStgInch * f);
    set("EditRealPlnMgPrinDre", p.MgPrinDreInch * f);
    set("EditRealPlnMgPrinSus", p.MgPrinSusInch * f);
    set("EditRealPlnMgPrinJos", p.MgPrinJosInch * f);
    set("EditRealPlnCorPrinArea", p.CorAreaInch);
    set("EditRealPlnMgChenStg", p.MgChenStg);
    set("EditRealPlnMgChenDre", p.MgChenDre);
    set("EditRealPlnMgChenSus", p.MgChenSus);
    set("EditRealPlnMgChenJos", p.MgChenJos);
    findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnDrawChen"))->setChecked(p.DrawChen);
    set("EditRealPlnGrChen", p.GrChen);
  }
  // The sheet printer made the current printer once per dialog run, and the
  // record given what that printer then holds. Without any printer the record
  // keeps its own page (a page chosen with no printer must not turn into the
  // default A4).
  void EnsureSheetPrinter(TPrnPaper& p) {
    if (FPrnIsSet) return;
    ApplyPrinterSettings(p.PrinterName, p.PaperName, p.PaperSource, p.Orientation);
    if (GetCurrentPrinterName() != QLatin1String("None")) p.ReadFromPrinter();
    FPrnIsSet = true;
  }
  void FrameChanged(bool readPrinter) {
    if (!Work()) return;
    TPrnPaper& p = Work()->PaperPlan();
    p.FPageUM = Work()->UnitSystem() == 1 ? puInch : puMM;
    EnsureSheetPrinter(p);
    ReadSheetFrameControls(p);
    if (readPrinter) {
      if (GetCurrentPrinterName() != QLatin1String("None")) p.ReadFromPrinter();
      else
        p.PrintArea = PaperSizeText(p.FPageUM, p.CorAreaInch, p.WpagInch, p.HpagInch, p.MgPrinStgInch, p.MgPrinSusInch,
                                    p.MgPrinDreInch, p.MgPrinJosInch);
    }
    p.VerValPlnMargini(p.FPageUM);
    ShowSheetMargins(p);
    Redraw();
  }
  // "Seteaza imprimanta": the page set-up dialog on the sheet record; a
  // cancelled dialog changes nothing.
  void SetPrinter() {
    if (!Work()) return;
    TPrnPaper copy = Work()->PaperPlan();
    ReadSheetFrameControls(copy);
    copy.FPageUM = Work()->UnitSystem() == 1 ? puInch : puMM;
    if (!optioncontrols::EditPageSetup(Form() ? Form()->DialogWidget() : this, copy)) return;
    FPrnIsSet = true;  // the set-up has applied the sheet printer
    Work()->PaperPlan() = copy;
    ShowSheetMargins(copy);
    Redraw();
  }
  // "None" (no printer, no print area) is a stored word; it is shown in the
  // interface's language.
  static QString Shown(const QString& stored) {
    return stored == QLatin1String("None") ? CfgLangText(kCfgNoPrinter, stored) : stored;
  }
  // The page's data, the page view and the position picture (nothing before
  // the dialog's first activation).
  void Redraw() {
    if (!Work() || !Form() || !Form()->IsActivated()) return;
    const TPrnPaper& p = Work()->PaperPlan();
    findChild<QLabel*>(QStringLiteral("LabelPlnInfo1"))->setText(Shown(p.PrinterName));
    findChild<QLabel*>(QStringLiteral("LabelPlnInfo2"))
        ->setText(QStringLiteral(": ") + (p.Orientation != 0 ? CfgLangText(kCfgPortrait + 1, QStringLiteral("Landscape"))
                                                             : CfgLangText(kCfgPortrait, QStringLiteral("Portrait"))));
    findChild<QLabel*>(QStringLiteral("LabelPlnInfo3"))->setText(QStringLiteral(": ") + p.PaperName);
    findChild<QLabel*>(QStringLiteral("LabelPlnInfo4"))->setText(QStringLiteral(": ") + Shown(p.PrintArea));
    TPrnPaper shown = p;
    ReadSheetFrameControls(shown);
    const int unit = Work()->UnitSystem();
    const bool zoom = findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnZoomPag"))->isChecked();
    const QSize viewer = FViewer->viewport()->size();
    FScPag = SheetZoomFactor(shown, unit, zoom, FViewer->size(), FScale);
    const int pos = findChild<QSpinBox*>(QStringLiteral("UpDownPlnPozInsCartus"))->value();
    const int mark = std::max(5, int(std::lround(9 * FScale)));
    FViewBox->SetView(ComputeSheetView(shown, unit, FScPag, viewer, QSize(mark, mark), pos, FScale));
    if (!FViewBox->View().Shown) FViewBox->resize(viewer);
    else FViewBox->resize(FViewBox->View().Background.size().expandedTo(viewer));
    auto* picture = findChild<QLabel*>(QStringLiteral("ImagePlnPozCartus"));
    picture->setPixmap(QPixmap::fromImage(DrawPositionImage(picture->size(), pos, FScale)));
    FLegend->raise();
  }
  void AfterLoad(TCfgWork& w) override {
    // A loaded configuration starts with the whole page shown and the sheet
    // printer not yet applied.
    FPrnIsSet = false;
    FScPag = 1;
    findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnZoomPag"))->setChecked(false);
    // The margin captions end with the page unit.
    const QString unit = QStringLiteral(" (") + PageUnitNames[w.UnitSystem()] + QLatin1Char(')');
    findChild<QLabel*>(QStringLiteral("LabelPlnMgPrinter"))->setText(FCaptPtMgPrin + unit);
    findChild<QLabel*>(QStringLiteral("LabelPlnMgChen"))->setText(FCaptPtMgChen + unit);
    const TPrnPaper& p = w.PaperPlan();
    findChild<QLabel*>(QStringLiteral("LabelPlnPrinterName"))
        ->setText(Shown(p.PrinterName) + QStringLiteral(", ") + p.PaperName);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditRealPlnGrChen")),
              findChild<QCheckBox*>(QStringLiteral("CheckBoxPlnDrawChen"))->isChecked());
    Redraw();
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
    TxCapt({"LabelPlnVizPag"});
    TxCapt({"CheckBoxPlnZoomPag"});
    TxCapt({"LabelPlnOrPag"});
    TxCapt({"LabelPlnDimPag"});
    TxCapt({"LabelPlnPrintArea"});
    // The legend's title and entries (the first line holds two entries; the
    // fifth entry is not shown in the dialog).
    TxCapt({"LabelLegTextAnt"});
    TxCaptHintToCapt("LabelLegTextInfo1", "LabelLegTextInfo2");
    TxCapt({"LabelLegTextInfo3"});
    TxCapt({"LabelLegTextInfo4"});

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

 protected:
  // Leaving the page or a click on its empty area closes the legend.
  void hideEvent(QHideEvent* e) override {
    FLegend->ForceMinimize();
    TCfgPage::hideEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    FLegend->ForceMinimize();
    TCfgPage::mousePressEvent(e);
  }
  void showEvent(QShowEvent* e) override {
    TCfgPage::showEvent(e);
    Redraw();
  }

 private:
  QScrollArea* FViewer = nullptr;
  TSheetViewBox* FViewBox = nullptr;
  TFrameLegenda* FLegend = nullptr;
  double FScale = 1, FScPag = 1;
  bool FPrnIsSet = false;
  QString FCaptPtMgPrin = QStringLiteral("Margini spatiu de printare");
  QString FCaptPtMgChen = QStringLiteral("Margini chenar");
};

}  // namespace

TCfgPage* MakePagePlanes() { return new TPagePlanes; }

}  // namespace plovit::config::gui
