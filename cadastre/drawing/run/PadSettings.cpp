#include "PadSettings.h"

#include "CadWindow.h"
#include "FontLst.h"
#include "LayDrawVUD.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "VudGlobals.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace plovit::cadastre {

namespace {

QString L1(const char* s) { return QString::fromLatin1(s); }

template <typename E>
E ReadEnumIn(const TIniFis& ini, const QString& key, E def, int hi) {
  const int v = ini.ReadInteger(L1(kSecVudOptions), key, static_cast<int>(def));
  return (v >= 0 && v <= hi) ? static_cast<E>(v) : def;
}

}  // namespace

const std::array<cadastre::TItemFileGenProg, 2>& DefaultFilePdfDxfPAD() {
  static const std::array<cadastre::TItemFileGenProg, 2> rows = {
      cadastre::TItemFileGenProg{QStringLiteral("Fişier dxf cu desenul PAD-ului"), QStringLiteral("CD"),
                                  QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)"),
                                  QStringLiteral("Da")},
      cadastre::TItemFileGenProg{QStringLiteral("Fişier pdf cu PAD-ul"), QString(),
                                  QStringLiteral("4 - PAD (TOT_NUME_FIS)"), QStringLiteral("Da")}};
  return rows;
}

QString PadOptionsFile() {
  const QString name = cadastre::VudIniFileName.isEmpty() ? QStringLiteral("VUD.ini") : cadastre::VudIniFileName;
  if (!QDir::isRelativePath(name)) return name;
  return QDir(cadastre::OptProgramFolder()).filePath(name);
}

std::unique_ptr<TIniFis> OpenOptionsReadOnly(const QString& fileName) {
  if (fileName.isEmpty()) return nullptr;
  return std::make_unique<TIniFis>(fileName, true);
}

double ReadRealIn(const TIniFis& ini, const QString& section, const QString& key, double def, double lo, double hi) {
  const double v = ini.ReadFloat(section, key, def);
  return (std::isfinite(v) && v >= lo && v <= hi) ? v : def;
}

cadastre::TPropPADValues ReadPadPropValues(const TIniFis& ini) {
  cadastre::TPropPADValues v = cadastre::kPropPADDefaults;
  const QString sec = QStringLiteral("GridPropAnexaPAD");
  for (int i = 0; i < cadastre::kPropPADCount; ++i)
    v[i] = ReadRealIn(ini, sec, QStringLiteral("PropPAD") + QString::number(i), v[i], 0.0, 10000.0);
  return v;
}

QString CatalogueFont(const QString& fontNameAndFile) {
  TFontLst& fonts = FontLst();
  if (!fonts.FontLoaded()) fonts.LoadFonts({}, true, false, 31);
  const QString name = fontNameAndFile.section(u';', 0, 0).trimmed();
  const int idx = fonts.SelectFont(name);
  if (idx < 0) return fontNameAndFile;
  const QString found = fonts.GetSelectedFontNameAndFontFile(idx);
  return found.isEmpty() ? fontNameAndFile : found;
}

TFontPADValues ReadPadFontValues(const TIniFis& ini) {
  TFontPADValues v = DefaultFontPAD();
  const QString sec = QStringLiteral("GridFontsPAD");
  for (int i = 0; i < kFontPADCount; ++i)
    v[i] = CatalogueFont(ini.ReadString(sec, QStringLiteral("FontPAD") + QString::number(i), v[i]));
  return v;
}

TTextePADValues ReadPadTextValues(const TIniFis& ini) {
  TTextePADValues v = DefaultTextePADValues();
  const QString sec = QStringLiteral("GridTextsAnxPAD");
  for (int i = 0; i < kTextePADCount; ++i)
    v[i] = ini.ReadStringGhili(sec, QStringLiteral("Text") + QString::number(i), v[i]);
  return v;
}

QString DefaultDriverPdf(int cadKind) {
  const int k = (cadKind >= 0 && cadKind <= 4) ? cadKind : 4;
  return QString::fromLatin1(PdfPlotDrivers[k].config);
}

TPadSettings ReadPadSettings(const TIniFis& ini, int operType, int cadKind) {
  TPadSettings s;
  const QString vo = L1(kSecVudOptions);
  s.FontPAD = ReadPadFontValues(ini);
  s.PropPAD = ReadPadPropValues(ini);
  s.TextePAD = ReadPadTextValues(ini);

  s.Titles = cadastre::DefaultItemTextePAD(operType);
  const QString st = QStringLiteral("OperAnxTitle");
  const QString n = QString::number(operType);
  s.Titles.NrAnexa = ini.ReadString(st, QStringLiteral("NrAnexa") + n, s.Titles.NrAnexa);
  s.Titles.TitluLin1 = ini.ReadString(st, QStringLiteral("TitluLin1") + n, s.Titles.TitluLin1);
  s.Titles.TitluLin2 = ini.ReadString(st, QStringLiteral("TitluLin2") + n, s.Titles.TitluLin2);
  s.Titles.TitluLin2CU = ini.ReadString(st, QStringLiteral("TitluLin2CU") + n, s.Titles.TitluLin2CU);

  const QString sf = L1(kSecFilePdfDxfPAD);
  for (int r = 0; r < 2; ++r) {
    const QString rn = QString::number(r);
    auto& row = s.FilePdfDxf[r];
    row.FileType = ini.ReadString(sf, QStringLiteral("FileType") + rn, row.FileType);
    row.Folder = ini.ReadString(sf, QStringLiteral("Dir") + rn, row.Folder);
    row.Format = ini.ReadString(sf, QStringLiteral("Format") + rn, row.Format);
    row.Save = ini.ReadString(sf, QStringLiteral("Save") + rn, row.Save);
  }

  s.VAlignPAD = ReadEnumIn(ini, QStringLiteral("VAlignPAD"), s.VAlignPAD, paOptim);
  cadastre::TItemLay lay;
  lay.Nume = s.LayCarPAD, lay.Cul = s.CulCarPAD, lay.Gros = s.GrosCarPAD;
  lay.ReadFromIniFile(&ini, L1(kSecVudCPOptions), 4, lay);
  if (!lay.Nume.trimmed().isEmpty()) s.LayCarPAD = lay.Nume;
  // A layer cannot take colour 256 (by layer) or 0 (by block): those give 7.
  s.CulCarPAD = (lay.Cul >= 1 && lay.Cul <= 255) ? lay.Cul : 7;
  s.GrosCarPAD = lay.Gros;
  s.LockLayCarPAD = ini.ReadBool(L1(kSecVudCPOptions), QStringLiteral("LockLayCarPAD"), s.LockLayCarPAD);

  s.ProcMinDes = ReadRealIn(ini, vo, QStringLiteral("ProcMinDes"), s.ProcMinDes, 1.0, 100.0);
  s.FactMinText = ReadRealIn(ini, vo, QStringLiteral("FactMinText"), s.FactMinText, 0.01, 1.0);
  s.MentWtxt = ReadRealIn(ini, vo, QStringLiteral("MentWtxt"), s.MentWtxt, 0.01, 10.0);
  s.AlTxtColMent = ReadEnumIn(ini, QStringLiteral("AlTxtColMent"), s.AlTxtColMent, athJustified);
  s.AlTxtDataV = ReadEnumIn(ini, QStringLiteral("AlTxtDataV"), s.AlTxtDataV, atvBottom);
  s.DrawNord = ini.ReadBool(vo, QStringLiteral("DrawNord"), s.DrawNord);
  s.SplitOrizSemn = ini.ReadBool(vo, QStringLiteral("SplitOrizSemn"), s.SplitOrizSemn);
  s.MergeMent = ini.ReadBool(vo, QStringLiteral("MergeMent"), s.MergeMent);
  s.CentrLot = ini.ReadBool(vo, QStringLiteral("CentrLot"), s.CentrLot);
  s.SpLib_TabSup = ini.ReadInteger(vo, QStringLiteral("SpLib_TabSup"), s.SpLib_TabSup);
  s.PozSp_TabSup = ReadEnumIn(ini, QStringLiteral("PozSp_TabSup"), s.PozSp_TabSup, pstJos);
  s.EvitDrawCar = ini.ReadBool(vo, QStringLiteral("EvitDrawCar"), s.EvitDrawCar);
  s.DrawChenar = ini.ReadBool(vo, QStringLiteral("DrawChenar"), s.DrawChenar);
  s.AvoidSacteZero = ini.ReadBool(vo, QStringLiteral("AvoidSacteZero"), s.AvoidSacteZero);
  s.AddSerNrAutor = ini.ReadBool(vo, QStringLiteral("AddSerNrAutor"), s.AddSerNrAutor);
  s.AddPfa = ini.ReadBool(vo, QStringLiteral("AddPfa"), s.AddPfa);
  s.BlkNord = ini.ReadString(vo, QStringLiteral("BlkNord"), s.BlkNord);
  s.ScBlkNord = ReadRealIn(ini, vo, QStringLiteral("ScBlkNord"), s.ScBlkNord, 1e-6, 1e6);
  s.UseFiltrExpDxf = ini.ReadBool(vo, QStringLiteral("UseFiltrExpDxf"), s.UseFiltrExpDxf);

  const int kind = (cadKind >= 0 && cadKind <= 4) ? cadKind : 4;
  const QString sp = L1(kSecPropsPrintPdf);
  s.DriverPdf = ini.ReadString(sp, QStringLiteral("DriverPdf"), DefaultDriverPdf(kind));
  s.FormatA4 = ini.ReadString(sp, QStringLiteral("FormatA4"), GetPaperNameA4(kind));
  s.FormatA3 = ini.ReadString(sp, QStringLiteral("FormatA3"), GetPaperNameA3(kind));
  s.StilPrint = ini.ReadString(sp, QStringLiteral("StilPrint"), s.StilPrint);
  return s;
}

TPadSettings ReadPadSettingsFile(const QString& fileName, int operType, int cadKind) {
  const auto ini = OpenOptionsReadOnly(fileName);
  if (!ini) {
    // No file: the same defaults as an empty one.
    const TIniFis empty(QString(), true);
    return ReadPadSettings(empty, operType, cadKind);
  }
  return ReadPadSettings(*ini, operType, cadKind);
}

}  // namespace plovit::cadastre
