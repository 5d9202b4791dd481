// RelevePlans: the building survey plan sheet of an apartment (the plan of an
// individual unit of the work's first property). Its settings are read at
// every call; the script draws, round the origin at the plan scale, the page
// corners, optionally the frame, the annex number, title and scale, the
// table of the cadastral number and address, the table of the land books,
// unit code and administrative unit, and the signature box; the page becomes
// one block marked 14, the signature box another marked 15 (an earlier
// sheet's are erased first), and both move to the centre of the view the
// user had when the script started. The script is sent only when it was
// saved.
#pragma once

#include "ConstGen.h"

#include <QString>

#include <array>

namespace plovit { class TIniFis; }
namespace plovit::cadastre { class TImobile; }
namespace plovit::cadastre { struct TPersAut; }
namespace plovit::cadastre {


struct TRelevePlansSettings {
  std::array<QString, 2> Fonts;   // title, table: the catalogue's "NAME;FILE"
  std::array<double, 11> Props;   // P0 ... P10 (mm)
  std::array<QString, 12> Texte;  // Text0 ... Text11
  double FactMinText = 0.85, AutWtxt = 0.95;
  bool DrawChen = false, AddSerNrAut = true, AddPfa = true;
  QString NrAnexa = QStringLiteral("18");
  QString TitluLin = QStringLiteral("RELEVEU LOCUINŢĂ");
};
// The defaults of the sheet.
TRelevePlansSettings DefaultRelevePlansSettings();
TRelevePlansSettings ReadRelevePlansSettings(const TIniFis& ini);

// The texts the sheet takes from the work and the surveyor.
struct TRelevePlansTexts {
  QString NrCad, NrCF, AdrText, UatText, AutText, RepText;
};
TRelevePlansTexts GetRelevePlansTexts(const cadastre::TImobile* imobile, const cadastre::TPersAut& aut,
                                      const TRelevePlansSettings& s);

// Writes the script; true when it was saved.
bool WriteRelevePlansScript(quint64 SenderHandle, const QString& AppName, const QString& DataLucr,
                            const TRelevePlansTexts& t, const QString& LspFileName, const QString& LayPage,
                            double ScPlan, const TRelevePlansSettings& s, const TPrnPaper& PrnPaper);

// Reads the settings, checks the table width of a landscape page (message
// 3001 when below 120 mm), writes the script and sends it to the CAD. True
// when a script was saved and sent. iniFile: the documentation-options file
// (PadOptionsFile() when empty).
bool DrawRelevePlans(quint64 SenderHandle, bool BringCadToFront, const cadastre::TImobile* Imobile, double ScPlan,
                     const cadastre::TPersAut& PersAut, const QString& DataLucr, const QString& LayFile,
                     const QString& LspFileName, const TPrnPaper& PrnPaper, const QString& iniFile = QString());

}  // namespace plovit::cadastre
