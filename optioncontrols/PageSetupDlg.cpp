#include "PageSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ConstGen.h"
#include "MsgSink.h"
#include "LangFile.h"
#include "VarGen.h"

namespace plovit::optioncontrols {

namespace {

// The dialog's lines of the frame block.
enum : int {
  psCaption = 2080,
  psPaper = 2081,
  psPageSize = 2082,
  psOrientation = 2083,
  psPortrait = 2084,
  psLandscape = 2085,
  psMargins = 2086,  // "Margins (...)", the unit's name in place of the dots
  psLeft = 2087,
  psTop = 2088,
  psRight = 2089,
  psBottom = 2090,
  psPrinter = 2091,  // "Printer: ..."
  psNoPrinter = 2092,
  // The options dialogs' own buttons.
  psOK = 2044,
  psCancel = 2045,
};

QString Capt(int line, const char* fallback) {
  const QString c = frame::LangFileWhole().GetLangCapt(line);
  return c.isEmpty() ? QString::fromUtf8(fallback) : c;
}

TPageSetupExec& ExecHook() {
  static TPageSetupExec f;
  return f;
}

struct TStdPaper {
  const char* name;
  QPageSize::PageSizeId id;
};
constexpr TStdPaper kStdPapers[] = {
    {"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"A5", QPageSize::A5},
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
};

int Units(const TPageSetupData& d) { return d.Units == 1 ? 1 : 0; }

}  // namespace

QStringList StandardPaperNames() {
  QStringList l;
  for (const auto& p : kStdPapers) l << QLatin1String(p.name);
  return l;
}

bool StandardPaperSizeInch(const QString& name, double& w, double& h) {
  const QString n = name.trimmed();
  for (const auto& p : kStdPapers) {
    // "Letter" also stands for the names that begin with it ("Letter 8.5"x11"").
    const QLatin1String pn(p.name);
    if (n.compare(pn, Qt::CaseInsensitive) != 0 &&
        !(n.startsWith(pn, Qt::CaseInsensitive) && n.size() > pn.size() && n[pn.size()] == u' '))
      continue;
    const QSizeF mm = QPageSize::definitionSize(p.id);
    const QPageSize::Unit u = QPageSize::definitionUnits(p.id);
    const double f = u == QPageSize::Inch ? 1.0 : 1.0 / 25.4;
    w = mm.width() * f;
    h = mm.height() * f;
    return true;
  }
  return false;
}

TPageSetupDlg::TPageSetupDlg(QWidget* parent, const TPageSetupData& data, const QStringList& papers,
                             const QString& paper, bool landscape, const QString& printer)
    : QDialog(parent), FData(data), FFirstPaper(paper), FFirstLandscape(landscape) {
  setObjectName(QStringLiteral("PageSetupDialog"));
  setWindowTitle(Capt(psCaption, "Page setup"));
  const int um = Units(data);
  FFactor = um == 1 ? 1000.0 : 100.0;
  FPageW = data.PageWidth;
  FPageH = data.PageHeight;

  auto* v = new QVBoxLayout(this);
  LabelPrinter = new QLabel(FillDots(Capt(psPrinter, "Printer: ..."),
                                     {printer.isEmpty() ? Capt(psNoPrinter, "no printer installed") : printer}),
                            this);
  LabelPrinter->setObjectName(QStringLiteral("LabelPrinter"));
  v->addWidget(LabelPrinter);

  auto* paperBox = new QFormLayout;
  ComboBoxPaper = new QComboBox(this);
  ComboBoxPaper->setObjectName(QStringLiteral("ComboBoxPaper"));
  QStringList items = papers;
  if (!paper.isEmpty() && !items.contains(paper)) items.prepend(paper);
  ComboBoxPaper->addItems(items);
  ComboBoxPaper->setCurrentIndex(std::max<int>(0, int(items.indexOf(paper))));
  auto* paperLabel = new QLabel(Capt(psPaper, "&Paper:"), this);
  paperLabel->setBuddy(ComboBoxPaper);
  paperBox->addRow(paperLabel, ComboBoxPaper);
  LabelPageSize = new QLabel(this);
  LabelPageSize->setObjectName(QStringLiteral("LabelPageSize"));
  paperBox->addRow(new QLabel(Capt(psPageSize, "Page size:"), this), LabelPageSize);
  v->addLayout(paperBox);

  auto* orient = new QGroupBox(Capt(psOrientation, "Orientation"), this);
  orient->setObjectName(QStringLiteral("GroupBoxOrientation"));
  auto* oh = new QHBoxLayout(orient);
  RadioButtonPortrait = new QRadioButton(Capt(psPortrait, "P&ortrait"), orient);
  RadioButtonPortrait->setObjectName(QStringLiteral("RadioButtonPortrait"));
  RadioButtonLandscape = new QRadioButton(Capt(psLandscape, "&Landscape"), orient);
  RadioButtonLandscape->setObjectName(QStringLiteral("RadioButtonLandscape"));
  (landscape ? RadioButtonLandscape : RadioButtonPortrait)->setChecked(true);
  oh->addWidget(RadioButtonPortrait);
  oh->addWidget(RadioButtonLandscape);
  oh->addStretch(1);
  v->addWidget(orient);

  auto* margins = new QGroupBox(FillDots(Capt(psMargins, "Margins (...)"), {PageUnitNames[um]}), this);
  margins->setObjectName(QStringLiteral("GroupBoxMargins"));
  auto* mg = new QFormLayout(margins);
  const int mins[4] = {data.MinMarginLeft, data.MinMarginTop, data.MinMarginRight, data.MinMarginBottom};
  const int vals[4] = {data.MarginLeft, data.MarginTop, data.MarginRight, data.MarginBottom};
  const int lines[4] = {psLeft, psTop, psRight, psBottom};
  const char* names[4] = {"SpinMarginLeft", "SpinMarginTop", "SpinMarginRight", "SpinMarginBottom"};
  const char* fallback[4] = {"L&eft:", "&Top:", "&Right:", "&Bottom:"};
  const double largest = std::max(data.PageWidth, data.PageHeight) / FFactor;
  for (int i = 0; i < 4; ++i) {
    auto* s = new QDoubleSpinBox(margins);
    s->setObjectName(QLatin1String(names[i]));
    s->setDecimals(um == 1 ? 3 : 2);
    s->setSingleStep(um == 1 ? 0.05 : 1.0);
    s->setRange(mins[i] / FFactor, std::max(largest, mins[i] / FFactor));
    s->setValue(std::max(vals[i], mins[i]) / FFactor);
    auto* l = new QLabel(Capt(lines[i], fallback[i]), margins);
    l->setBuddy(s);
    mg->addRow(l, s);
    SpinMargin[i] = s;
  }
  v->addWidget(margins);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(Capt(psOK, "OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(Capt(psCancel, "Cancel"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  v->addWidget(buttons);

  connect(ComboBoxPaper, &QComboBox::currentIndexChanged, this, [this] { PaperOrOrientationChanged(); });
  connect(RadioButtonLandscape, &QRadioButton::toggled, this, [this] { PaperOrOrientationChanged(); });
  ShowPageSize();
}

void TPageSetupDlg::PaperOrOrientationChanged() {
  const QString paper = Paper();
  const bool landscape = Landscape();
  int w = FPageW, h = FPageH;
  double wi = 0, hi = 0;
  if (paper == FFirstPaper) {
    w = FData.PageWidth;
    h = FData.PageHeight;
    if (landscape != FFirstLandscape) std::swap(w, h);
  } else if (StandardPaperSizeInch(paper, wi, hi)) {
    const int um = Units(FData);
    w = int(std::lround(ConvUM(1, um, wi) * FFactor));
    h = int(std::lround(ConvUM(1, um, hi) * FFactor));
    if (landscape) std::swap(w, h);
  } else if ((w > h) != landscape) {
    std::swap(w, h);  // a paper of unknown size keeps the size shown, turned
  }
  FPageW = w;
  FPageH = h;
  ShowPageSize();
}

void TPageSetupDlg::ShowPageSize() {
  const int dec = Units(FData) == 1 ? 3 : 1;
  auto num = [dec](double x) {
    QString s = QString::number(x, 'f', dec);
    if (s.contains(u'.')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
  };
  LabelPageSize->setText(num(FPageW / FFactor) + QStringLiteral(" x ") + num(FPageH / FFactor) + QLatin1Char(' ') +
                         PageUnitNames[Units(FData)]);
}

void TPageSetupDlg::GetData(TPageSetupData& d) const {
  d = FData;
  d.PageWidth = FPageW;
  d.PageHeight = FPageH;
  int* out[4] = {&d.MarginLeft, &d.MarginTop, &d.MarginRight, &d.MarginBottom};
  for (int i = 0; i < 4; ++i) *out[i] = int(std::lround(SpinMargin[i]->value() * FFactor));
}

QString TPageSetupDlg::Paper() const { return ComboBoxPaper->currentText(); }
bool TPageSetupDlg::Landscape() const { return RadioButtonLandscape->isChecked(); }
bool TPageSetupDlg::PageChanged() const { return Paper() != FFirstPaper || Landscape() != FFirstLandscape; }

void SetPageSetupExec(TPageSetupExec exec) { ExecHook() = std::move(exec); }

bool EditPageSetup(QWidget* parent, TPrnPaper& page) {
  TPrnPaper p = page;
  ApplyPrinterSettings(p.PrinterName, p.PaperName, p.PaperSource, p.Orientation);
  const bool hasPrinter = GetCurrentPrinterName() != QLatin1String("None");
  TPageSetupData data;
  SetupPageDialog(data, p.FPageUM, p.CorAreaInch, p.WpagInch, p.HpagInch, p.MgPrinStgInch, p.MgPrinSusInch,
                  p.MgPrinDreInch, p.MgPrinJosInch, p.GrChen, p.MgChenStg, p.MgChenSus, p.MgChenDre, p.MgChenJos);
  QString shownPaper = p.PaperName;
  bool shownLandscape = p.Orientation != 0;
  QStringList papers;
  if (hasPrinter) {
    papers = PrinterAccess().PaperNames();
    int32_t source = 0;
    GetPrinterPaperName(shownPaper, source);
    shownLandscape = GetPrinterOrientation() != 0;
  } else {
    papers = StandardPaperNames();
  }
  TPageSetupDlg dlg(parent, data, papers, shownPaper, shownLandscape, hasPrinter ? GetCurrentPrinterName() : QString());
  const int result = ExecHook() ? ExecHook()(dlg) : dlg.exec();
  if (result != QDialog::Accepted) return false;
  dlg.GetData(data);
  GetPageDialogMargins(data, p.FPageUM, p.MgChenStg, p.MgChenSus, p.MgChenDre, p.MgChenJos);
  if (hasPrinter) {
    SetPrinterPaper(dlg.Paper(), p.PaperSource);
    SetPrinterOrientation(dlg.Landscape());
    ShowPrinterInfo(p.FPageUM, p.CorAreaInch, nullptr, nullptr, nullptr, nullptr, p.PrinterName, p.PaperName,
                    p.PrintArea, p.PaperSource, p.Orientation, p.WpagInch, p.HpagInch, p.MgPrinStgInch,
                    p.MgPrinSusInch, p.MgPrinDreInch, p.MgPrinJosInch);
  } else if (dlg.PageChanged()) {
    // No printer to ask: the paper's own size, turned for a landscape page.
    double w = 0, h = 0;
    if (StandardPaperSizeInch(dlg.Paper(), w, h)) {
      if (dlg.Landscape()) std::swap(w, h);
      p.WpagInch = w;
      p.HpagInch = h;
    } else if ((p.WpagInch > p.HpagInch) != dlg.Landscape()) {
      std::swap(p.WpagInch, p.HpagInch);
    }
    p.PaperName = dlg.Paper();
    p.Orientation = dlg.Landscape() ? 1 : 0;
    p.PrintArea = PaperSizeText(p.FPageUM, p.CorAreaInch, p.WpagInch, p.HpagInch, p.MgPrinStgInch, p.MgPrinSusInch,
                                p.MgPrinDreInch, p.MgPrinJosInch);
  }
  p.VerValPlnMargini(p.FPageUM);
  page = p;
  return true;
}

}  // namespace plovit::optioncontrols
