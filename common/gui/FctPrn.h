// FctPrn: choosing a printer, a paper and an orientation by name, reading a
// printer's page size and unprintable margins, and filling the page-setup
// dialog's values.
//
// All routines act on the application's current printer through
// TPrinterAccess (Qt's printer support by default; tests put a fake in its
// place). They never pass an error on: with no printer installed the name is
// "None", the paper name empty, the orientation portrait and the page an A4
// sheet (8.2677 x 11.6929 in) without margins.
#pragma once

#include <QString>
#include <QStringList>

#include "ConstGen.h"

namespace plovit {

class TPrinterAccess {
 public:
  struct Metrics {
    int dpiX = 0, dpiY = 0;           // pixels per inch
    int physW = 0, physH = 0;         // the sheet, pixels
    int offX = 0, offY = 0;           // the printable area's top-left corner
    int printW = 0, printH = 0;       // the printable area
  };
  virtual ~TPrinterAccess();
  virtual QStringList PrinterNames() = 0;
  virtual QString CurrentPrinter() = 0;  // empty when there is none
  virtual bool SelectPrinter(const QString& name) = 0;
  virtual QStringList PaperNames() = 0;  // of the current printer
  virtual QString CurrentPaper() = 0;
  virtual bool SetPaper(const QString& name) = 0;
  virtual int PaperSource() = 0;
  virtual void SetPaperSource(int source) = 0;
  virtual bool Landscape() = 0;
  virtual void SetLandscape(bool landscape) = 0;
  virtual bool PageMetrics(Metrics& m) = 0;
};

TPrinterAccess& PrinterAccess();
void SetPrinterAccess(TPrinterAccess* access);

bool SelectPrinterByName(const QString& name);
bool SetPrinterPaper(const QString& paperName, int32_t paperSource);
void SetPrinterOrientation(bool landscape);
void ApplyPrinterSettings(const QString& printerName, const QString& paperName,
                          int32_t paperSource, int32_t orientation);
QString GetCurrentPrinterName();
void GetPrinterPaperName(QString& paperName, int32_t& paperSource);
int32_t GetPrinterOrientation();
void GetPrinterPageMetrics(double& w, double& h, double& mgLeft, double& mgTop, double& mgRight,
                           double& mgBottom);
QString PaperSizeText(int pageUM, double corAreaInch, double w, double h, double mgLeft,
                      double mgTop, double mgRight, double mgBottom);
// Label texts (any may be null): the printer, ": Landscape"/": Portrait",
// ": " + paper, ": " + printable area.
void SetPrinterInfoLabels(const QString& printerName, bool landscape, const QString& paperName,
                          const QString& printArea, QString* l1, QString* l2, QString* l3,
                          QString* l4);
void ShowPrinterInfo(int pageUM, double corAreaInch, QString* l1, QString* l2, QString* l3,
                     QString* l4, QString& printerName, QString& paperName, QString& printArea,
                     int32_t& paperSource, int32_t& orientation, double& w, double& h,
                     double& mgLeft, double& mgTop, double& mgRight, double& mgBottom);

// The values of the page-setup dialog: sizes and margins in hundredths of a
// millimetre or thousandths of an inch (Units: 0 millimetres, 1 inches).
struct TPageSetupData {
  bool disablePrinter = false, margins = false, minMargins = false;
  int Units = 0;
  int PageWidth = 0, PageHeight = 0;
  int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  int MinMarginLeft = 0, MinMarginTop = 0, MinMarginRight = 0, MinMarginBottom = 0;
};
void SetupPageDialog(TPageSetupData& dialog, int pageUM, double corAreaInch, double wpagInch,
                     double hpagInch, double mgPrinStgInch, double mgPrinSusInch,
                     double mgPrinDreInch, double mgPrinJosInch, double grChen, double mgChenStg,
                     double mgChenSus, double mgChenDre, double mgChenJos);
void GetPageDialogMargins(const TPageSetupData& dialog, int pageUM, double& mgChenStg,
                          double& mgChenSus, double& mgChenDre, double& mgChenJos);

}  // namespace plovit
