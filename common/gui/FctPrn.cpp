#include "FctPrn.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <memory>

#include "FctStr.h"
#include "VarGen.h"
#include "WinFct.h"

namespace plovit {

TPrinterAccess::~TPrinterAccess() = default;

namespace {

class TQtPrinter final : public TPrinterAccess {
 public:
  QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }
  QString CurrentPrinter() override {
    if (PrinterNames().isEmpty()) return {};
    return Printer().printerName();
  }
  bool SelectPrinter(const QString& name) override {
    if (!PrinterNames().contains(name)) return false;
    Printer().setPrinterName(name);
    return Printer().printerName() == name;
  }
  QStringList PaperNames() override {
    QStringList names;
    const QPrinterInfo info = QPrinterInfo::printerInfo(CurrentPrinter());
    for (const QPageSize& ps : info.supportedPageSizes()) names << ps.name();
    return names;
  }
  QString CurrentPaper() override { return Printer().pageLayout().pageSize().name(); }
  bool SetPaper(const QString& name) override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(CurrentPrinter());
    for (const QPageSize& ps : info.supportedPageSizes())
      if (ps.name() == name) return Printer().setPageSize(ps);
    return false;
  }
  int PaperSource() override { return int(Printer().paperSource()); }
  void SetPaperSource(int source) override {
    Printer().setPaperSource(QPrinter::PaperSource(source));
  }
  bool Landscape() override { return Printer().pageLayout().orientation() == QPageLayout::Landscape; }
  void SetLandscape(bool landscape) override {
    Printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  bool PageMetrics(Metrics& m) override {
    if (CurrentPrinter().isEmpty()) return false;
    QPrinter& p = Printer();
    const int dpi = p.resolution();
    if (dpi <= 0) return false;
    const QPageLayout layout = p.pageLayout();
    const QRect full = layout.fullRectPixels(dpi), paint = layout.paintRectPixels(dpi);
    m = Metrics{dpi, dpi, full.width(), full.height(), paint.x(), paint.y(), paint.width(), paint.height()};
    return true;
  }

 private:
  QPrinter& Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
  }
  std::unique_ptr<QPrinter> m_printer;
};

TQtPrinter* QtPrinter() {
  static TQtPrinter p;
  return &p;
}
TPrinterAccess* g_printer = nullptr;

double Cut4(double v) { return std::trunc(v * 10000.0) / 10000.0; }

}  // namespace

TPrinterAccess& PrinterAccess() { return g_printer ? *g_printer : *QtPrinter(); }
void SetPrinterAccess(TPrinterAccess* access) { g_printer = access; }

bool SelectPrinterByName(const QString& name) {
  if (name.isEmpty() || PrinterAccess().PrinterNames().isEmpty()) return false;
  if (!PrinterAccess().PrinterNames().contains(name)) return false;
  return PrinterAccess().SelectPrinter(name);
}

bool SetPrinterPaper(const QString& paperName, int32_t paperSource) {
  if (PrinterAccess().CurrentPrinter().isEmpty() || paperName.isEmpty()) return false;
  if (paperSource > 0) PrinterAccess().SetPaperSource(paperSource);
  const QStringList papers = PrinterAccess().PaperNames();
  if (!papers.contains(paperName)) return false;
  return PrinterAccess().SetPaper(paperName);
}

void SetPrinterOrientation(bool landscape) {
  if (!PrinterAccess().CurrentPrinter().isEmpty()) PrinterAccess().SetLandscape(landscape);
}

void ApplyPrinterSettings(const QString& printerName, const QString& paperName,
                          int32_t paperSource, int32_t orientation) {
  if (printerName != QLatin1String("None")) SelectPrinterByName(printerName);
  SetPrinterPaper(paperName, paperSource);
  SetPrinterOrientation(orientation != 0);
}

QString GetCurrentPrinterName() {
  const QString n = PrinterAccess().CurrentPrinter();
  return n.isEmpty() ? QStringLiteral("None") : n;
}

void GetPrinterPaperName(QString& paperName, int32_t& paperSource) {
  paperName.clear();
  paperSource = 0;
  if (PrinterAccess().CurrentPrinter().isEmpty()) return;
  paperSource = PrinterAccess().PaperSource();
  const QStringList papers = PrinterAccess().PaperNames();
  if (papers.isEmpty()) return;
  const QString cur = PrinterAccess().CurrentPaper();
  if (papers.contains(cur)) {
    paperName = cur;
  } else {
    paperName = papers.first();
    PrinterAccess().SetPaper(paperName);
  }
}

int32_t GetPrinterOrientation() {
  if (PrinterAccess().CurrentPrinter().isEmpty()) return 0;
  return PrinterAccess().Landscape() ? 1 : 0;
}

void GetPrinterPageMetrics(double& w, double& h, double& mgLeft, double& mgTop, double& mgRight,
                           double& mgBottom) {
  w = 8.2677;
  h = 11.6929;
  mgLeft = mgTop = mgRight = mgBottom = 0;
  TPrinterAccess::Metrics m;
  if (!PrinterAccess().PageMetrics(m) || m.dpiX <= 0 || m.dpiY <= 0) return;
  w = Cut4(double(m.physW) / m.dpiX);
  h = Cut4(double(m.physH) / m.dpiY);
  mgLeft = Cut4(double(m.offX) / m.dpiX);
  mgTop = Cut4(double(m.offY) / m.dpiY);
  mgRight = Cut4(w - double(m.printW) / m.dpiX - mgLeft);
  mgBottom = Cut4(h - double(m.printH) / m.dpiY - mgTop);
}

QString PaperSizeText(int pageUM, double corAreaInch, double w, double h, double mgLeft,
                      double mgTop, double mgRight, double mgBottom) {
  SetProgramFormat();
  const int um = pageUM == 1 ? 1 : 0;
  const double c = ConvUM(1, um, corAreaInch) / 2;
  const double cw = ConvUM(1, um, w) - (ConvUM(1, um, mgLeft) + c) - (ConvUM(1, um, mgRight) + c);
  const double ch = ConvUM(1, um, h) - (ConvUM(1, um, mgTop) + c) - (ConvUM(1, um, mgBottom) + c);
  const int dec = um == 1 ? 4 : 2;
  return FormatRealFixNoDot0(cw, 0, dec) + QStringLiteral(" x ") + FormatRealFixNoDot0(ch, 0, dec) +
         QLatin1Char(' ') + PageUnitNames[um];
}

void SetPrinterInfoLabels(const QString& printerName, bool landscape, const QString& paperName,
                          const QString& printArea, QString* l1, QString* l2, QString* l3,
                          QString* l4) {
  if (l1) *l1 = printerName;
  if (l2) *l2 = landscape ? QStringLiteral(": Landscape") : QStringLiteral(": Portrait");
  if (l3) *l3 = QStringLiteral(": ") + paperName;
  if (l4) *l4 = QStringLiteral(": ") + printArea;
}

void ShowPrinterInfo(int pageUM, double corAreaInch, QString* l1, QString* l2, QString* l3,
                     QString* l4, QString& printerName, QString& paperName, QString& printArea,
                     int32_t& paperSource, int32_t& orientation, double& w, double& h,
                     double& mgLeft, double& mgTop, double& mgRight, double& mgBottom) {
  printerName = GetCurrentPrinterName();
  GetPrinterPaperName(paperName, paperSource);
  GetPrinterPageMetrics(w, h, mgLeft, mgTop, mgRight, mgBottom);
  orientation = GetPrinterOrientation();
  printArea = PaperSizeText(pageUM, corAreaInch, w, h, mgLeft, mgTop, mgRight, mgBottom);
  SetPrinterInfoLabels(printerName, orientation != 0, paperName, printArea, l1, l2, l3, l4);
}

void TPrnPaper::ReadFromPrinter() {
  PrinterName = GetCurrentPrinterName();
  GetPrinterPaperName(PaperName, PaperSource);
  GetPrinterPageMetrics(WpagInch, HpagInch, MgPrinStgInch, MgPrinSusInch, MgPrinDreInch,
                        MgPrinJosInch);
  Orientation = GetPrinterOrientation();
  PrintArea = PaperSizeText(FPageUM, CorAreaInch, WpagInch, HpagInch, MgPrinStgInch,
                            MgPrinSusInch, MgPrinDreInch, MgPrinJosInch);
}

void SetupPageDialog(TPageSetupData& d, int pageUM, double corAreaInch, double wpagInch,
                     double hpagInch, double mgPrinStgInch, double mgPrinSusInch,
                     double mgPrinDreInch, double mgPrinJosInch, double grChen, double mgChenStg,
                     double mgChenSus, double mgChenDre, double mgChenJos) {
  d.disablePrinter = d.margins = d.minMargins = true;
  double factor = 100;
  if (pageUM == 0) {
    d.Units = 0;
  } else if (pageUM == 1) {
    d.Units = 1;
    factor = 1000;
  }
  const int um = pageUM == 1 ? 1 : 0;
  auto conv = [um](double inch) { return ConvUM(1, um, inch); };
  d.PageWidth = int(std::lround(conv(wpagInch) * factor));
  d.PageHeight = int(std::lround(conv(hpagInch) * factor));
  const double extra = conv(corAreaInch) / 2 + grChen / 2;
  d.MinMarginLeft = int(std::lround((conv(mgPrinStgInch) + extra) * factor));
  d.MinMarginTop = int(std::lround((conv(mgPrinSusInch) + extra) * factor));
  d.MinMarginRight = int(std::lround((conv(mgPrinDreInch) + extra) * factor));
  d.MinMarginBottom = int(std::lround((conv(mgPrinJosInch) + extra) * factor));
  d.MarginLeft = std::max(int(std::lround(mgChenStg * factor)), d.MinMarginLeft);
  d.MarginTop = std::max(int(std::lround(mgChenSus * factor)), d.MinMarginTop);
  d.MarginRight = std::max(int(std::lround(mgChenDre * factor)), d.MinMarginRight);
  d.MarginBottom = std::max(int(std::lround(mgChenJos * factor)), d.MinMarginBottom);
}

void GetPageDialogMargins(const TPageSetupData& d, int pageUM, double& mgChenStg,
                          double& mgChenSus, double& mgChenDre, double& mgChenJos) {
  const double div = pageUM == 1 ? 1000.0 : 100.0;
  mgChenStg = d.MarginLeft / div;
  mgChenSus = d.MarginTop / div;
  mgChenDre = d.MarginRight / div;
  mgChenJos = d.MarginBottom / div;
}

}  // namespace plovit
