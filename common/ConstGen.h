// ConstGen: the page-settings record TPrnPaper with its derived measures
// TPaperProp, and the extent record TMinMaxRec.
//
// Page sizes and printer margins are held in inches; the frame margins and
// the frame line width in the record's page unit (puMM or puInch). A record
// is kept in a section of a settings file under the keys "PageUM",
// "PrinterName", "PaperSource", "Orientation", "PaperName", "PrintArea",
// "WpagInch" … "CorAreaInch" and "DrawChen". Without a printer the record says
// "None" and holds an A4 page (or US Letter for inches).
//
// ReadFromPrinter talks to the printer layer and is defined with the printer
// routines (FctPrn, library plovit_common_gui); everything else needs only
// Qt Core.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>

#include <cstdint>

namespace plovit {

class TIniFis;

enum TPageUM : int32_t { puMM = 0, puInch = 1 };

struct TPaperProp {
  double Wpag = 0, Hpag = 0, Wprn = 0, Hprn = 0, Wchen = 0, Hchen = 0;
  double MgPrinStg = 0, MgPrinSus = 0, MgChenStg = 0, MgChenSus = 0, GrChen = 0;
};

struct TPrnPaper {
  QString PrinterName;
  int32_t PaperSource = 0;
  int32_t Orientation = 0;
  QString PaperName;
  QString PrintArea;
  double WpagInch = 0, HpagInch = 0;
  double MgPrinStgInch = 0, MgPrinDreInch = 0, MgPrinSusInch = 0, MgPrinJosInch = 0;
  double MgChenStg = 0, MgChenDre = 0, MgChenSus = 0, MgChenJos = 0;
  double GrChen = 0;
  double CorAreaInch = 0;
  bool DrawChen = false;
  TPageUM FPageUM = puMM;

  void Init(TPageUM pageUMini, bool isMapPlan);
  bool IsEqualWith(const TPrnPaper& other) const;
  void VerValPlnMargini(TPageUM aPageUM);
  // Fills the record from the current printer (FctPrn, plovit_common_gui).
  void ReadFromPrinter();
  TPaperProp GetPaperProp(double scFact) const;
  double GetFooterMarginMM(double footerHeightMM) const;
  bool IsPaperPortraitA4() const;
  bool IsPaperLandscapeA3() const;
  QString GetPaperA4OrA3() const;
  void ChangePageToLandscape();
  void ChangePageUM(TPageUM aPageUM);
  void ReadFromIniFile(const TIniFis* ini, const QString& section, bool useInit);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  double WpagMM() const;
  double HpagMM() const;
  double WchenInch() const;
  double HchenInch() const;
  double HchenMM() const;
  double HchenUM() const;
};

struct TMinMaxRec {
  double Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0, Xcen = 0, Ycen = 0, Ocen = 0;
  void Clear() { *this = TMinMaxRec{}; }
  // The seven values joined by sep, each in the general form with 15
  // significant digits and "." as decimal separator.
  QString GetText(QChar sep) const;
};

}  // namespace plovit
