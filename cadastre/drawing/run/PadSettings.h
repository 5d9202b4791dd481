// PadSettings: the one reader of the site-and-boundary plan annex (PAD)
// settings in the documentation-options file: the three fonts
// ("GridFontsPAD", each brought to the font catalogue's own "NAME;FILE"
// text, so a font missing here takes the catalogue's fall-back), the 23
// layout sizes ("GridPropAnexaPAD"), the 42 sheet texts ("GridTextsAnxPAD",
// one pair of surrounding quotes removed), the annex number and titles of an
// operation type ("OperAnxTitle" over the document attributes' defaults), the
// two output rows ("GridFilePdfDxfPAD"), the plot settings
// ("GridPropsPrintPdf", device and papers defaulting by the CAD's kind) and
// the PAD keys of "VUD options" and "VUD CP options".
//
// Missing or unreadable values keep their defaults; nothing here shows a
// message. The multiple-cadastre PAD plan reads the same settings through
// ReadPadSettings. This header is a stable interface: other drawing runs
// build on it.
#pragma once

#include "AttribTable.h"
#include "FileNames.h"
#include "PADDrawLspTypes.h"
#include "PropPADVUD.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace plovit { class TIniFis; }
namespace plovit::cadastre {


// The sections and keys of the PAD settings.
inline constexpr char kSecVudOptions[] = "VUD options";
inline constexpr char kSecVudCPOptions[] = "VUD CP options";
inline constexpr char kSecFilePdfDxfPAD[] = "GridFilePdfDxfPAD";
inline constexpr char kSecPropsPrintPdf[] = "GridPropsPrintPdf";

// The rows of "GridFilePdfDxfPAD": 0 the DXF drawing, 1 the PDF annex.
inline constexpr int kPadRowDxf = 0;
inline constexpr int kPadRowPdf = 1;
// The program's defaults of the two rows ("Fişier dxf cu desenul PAD-ului",
// "CD", "SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)", "Da"; "Fişier pdf
// cu PAD-ul", "", "4 - PAD (TOT_NUME_FIS)", "Da").
const std::array<cadastre::TItemFileGenProg, 2>& DefaultFilePdfDxfPAD();

struct TPadSettings {
  TFontPADValues FontPAD = DefaultFontPAD();
  cadastre::TPropPADValues PropPAD = cadastre::kPropPADDefaults;
  TTextePADValues TextePAD = DefaultTextePADValues();
  cadastre::TItemTextePAD Titles;  // of the operation type asked for
  std::array<cadastre::TItemFileGenProg, 2> FilePdfDxf = DefaultFilePdfDxfPAD();
  TPADalign VAlignPAD = kPADalignDefault;
  QString LayCarPAD = QStringLiteral("CAROIAJ_PAD");
  int32_t CulCarPAD = 7;
  double GrosCarPAD = -1;
  bool LockLayCarPAD = true;
  double ProcMinDes = 85, FactMinText = 0.85, MentWtxt = 0.9;
  TAlignTextHoriz AlTxtColMent = kAlTxtColMentDefault;
  TAlignTextVert AlTxtDataV = kAlTxtDataVDefault;
  bool DrawNord = false, SplitOrizSemn = true, MergeMent = true, CentrLot = true;
  int32_t SpLib_TabSup = 2;
  TPozSpTabSupType PozSp_TabSup = kPozSpTabSupDefault;
  bool EvitDrawCar = false, DrawChenar = true, AvoidSacteZero = false;
  bool AddSerNrAutor = true, AddPfa = true;
  QString BlkNord = QStringLiteral("Nord1.dwg");
  double ScBlkNord = 0.25;
  bool UseFiltrExpDxf = true;
  QString DriverPdf, FormatA4, FormatA3, StilPrint = QStringLiteral("monochrome.ctb");
};

// The documentation-options file: the program-wide name ("VUD.ini" when not
// set) in the program folder unless it is already absolute.
QString PadOptionsFile();
// The settings file opened read-only; null when the name is empty. A missing
// file gives an empty model (every read takes its default).
std::unique_ptr<TIniFis> OpenOptionsReadOnly(const QString& fileName);

// One real of a section: the stored value when it reads as a finite number
// within [lo, hi], else def.
double ReadRealIn(const TIniFis& ini, const QString& section, const QString& key, double def, double lo, double hi);

// The parts of the reader, for the other PAD runs.
cadastre::TPropPADValues ReadPadPropValues(const TIniFis& ini);
TFontPADValues ReadPadFontValues(const TIniFis& ini);
TTextePADValues ReadPadTextValues(const TIniFis& ini);
// A "name;file" font setting brought to the catalogue's upper-cased
// "NAME;FILE" of the font found for its name (the catalogue's default font
// for an unknown one); unchanged when the catalogue is empty.
QString CatalogueFont(const QString& fontNameAndFile);
// The PDF device and papers by the CAD's kind (0 AutoCAD ... 4 unknown).
QString DefaultDriverPdf(int cadKind);

// Every PAD setting; operType picks the annex number and titles; cadKind the
// defaults of the plot settings.
TPadSettings ReadPadSettings(const TIniFis& ini, int operType, int cadKind);
// The same from a file opened read-only for the call (the defaults when the
// file is missing).
TPadSettings ReadPadSettingsFile(const QString& fileName, int operType, int cadKind);

}  // namespace plovit::cadastre
