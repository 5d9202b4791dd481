#include "CommandTable.h"

#include <QDir>
#include <QLocale>

#include "FctStr.h"

namespace plovit::frame {

namespace {

constexpr CommandInfo kTable[] = {
    {"CFG", CadLink::CadFonts, "TFormCfgPlov", "configuration"},
    {"VUD", CadLink::CadFonts, "TFormOptVUD", "documentation options"},
    {"RPT", CadLink::CadFonts, "TFormRapPct", "point report"},
    {"IMG", CadLink::CadFonts, "TFormTranImg", "image transformation"},
    {"IMH", CadLink::Cad, "TFormChImg", "image format change"},
    {"IMI", CadLink::Cad, "TFormSelImg", "choice of images by a boundary"},
    {"IMD", CadLink::Cad, "TFormDrawWebImg", "web imagery"},
    {"KML", CadLink::Cad, "TFormDrawKmlFile", "drawing of a KML or KMZ file"},
    {"M3D", CadLink::Cad, "TFormModel3D", "terrain model"},
    {"VOL", CadLink::Cad, "TFormModel3D", "volumes"},
    {"TXC", CadLink::CadFonts, "TFormTxCoo", "sending coordinates to an instrument"},
    {"TAB", CadLink::CadFonts, "TFormMakeTab", "saving a table file"},
    {"TIF", CadLink::CadFonts, "TFormComprTiff", "TIFF compression"},
    {"INI", CadLink::CadFonts, "", "start-up update check of the plug-in"},
    {"ABO", CadLink::CadFonts, "TFormAboutBox", "about the program"},
    {"RAD", CadLink::CadFonts, "TFormCalcRad", "radiated points from the CAD"},
    {"MSG", CadLink::Cad, "TFormMsgIni", "first-installation message"},
    {"COD", CadLink::Cad, "TFormEditCod", "point-code file editor"},
    {"LAY", CadLink::Cad, "TFormEditLay", "layer file editor"},
    {"TRM", CadLink::Cad, "TFormModel3D", "trimming of a model"},
    {"JNM", CadLink::Cad, "TFormModel3D", "joining of two models"},
    {"CHM", CadLink::Cad, "TFormModel3D", "change of a model"},
    {"TDS", CadLink::Cad, "TFormTabDet", "area table for multiple detachments"},
    {"RPL", CadLink::Cad, "TFormReplTxt", "text replacements"},
    {"JNP", CadLink::Cad, "TFormJoinPct", "joining of points by codes"},
    {"UPD", CadLink::Cad, "TFormMsgUpdate", "update"},
    {"JNI", CadLink::Cad, "TFormJoinImg", "joining of images"},
    {"TRI", CadLink::Cad, "TFormTrimImg", "trimming of an image"},
    {"RSI", CadLink::Cad, "TFormRszImg", "resizing of an image"},
    {"IGT", CadLink::Cad, "TFormMsgIniGE", "notice before drawing in Google Earth"},
    {"ARR", CadLink::Cad, "", "RTF table report"},
    {"TBP", CadLink::Cad, "TFormTabParc", "parcel table"},
    {"DRP", CadLink::CadFonts, "TFormDrPln", "plan sheets"},
    {"GCP", CadLink::CadFonts, "TFormGenCP", "CP documentation editor"},
    {"GCM", CadLink::CadFonts, "TFormGenCM", "multiple-cadastre editor"},
    {"GSC", CadLink::CadFonts, "TFormRidAV", "cadastral sector editor"},
    {"GUA", CadLink::CadFonts, "TFormRozIRI", "UAT cadastre editor"},
    {"INF", CadLink::Cad, "TFormShowInfoImob", "property information"},
    {"DGE", CadLink::None, "", "Google Earth drawing of an entity list"},
    {"TCO", CadLink::None, "", "transformation of a coordinate file"},
    {"VMD", CadLink::None, "TFormViewModel", "3D model viewer"},
    {"REC", CadLink::None, "TFormRecCom", "receiving measurements from an instrument"},
    {"/V", CadLink::None, "TFormViewModel", "3D model viewer"},
    {"/C", CadLink::None, "TFormEditCod", "point-code file editor"},
    {"/L", CadLink::None, "TFormEditLay", "layer file editor"},
    {"/R", CadLink::None, "TFormCalcRad", "radiated points from a measurement file"},
    {"/CP", CadLink::None, "TFormGenCP", "CP documentation editor"},
    {"/CM", CadLink::None, "TFormGenCM", "multiple-cadastre editor"},
    {"/SC", CadLink::None, "TFormRidAV", "cadastral sector editor"},
    {"/UA", CadLink::None, "TFormRozIRI", "UAT cadastre editor"},
    {"/DB", CadLink::None, "TFormFindDBT", "parcels from the land-title database"},
    {"/RF", CadLink::None, "TFormRenFiles", "file renaming"},
    {"/SF", CadLink::None, "TFormSignPdfFiles", "signing of PDF files"},
    {"/SG", CadLink::None, "TFormCmdSignPdfFiles", "signing of PDF files from the command line"},
    {"/RX", CadLink::None, "TFormRecCom", "receiving measurements from an instrument"},
    {"/H", CadLink::None, "TFormMsgIni", "first-installation message"},
    {"/UP", CadLink::None, "TFormMsgUpdate", "update"},
    {"UPI", CadLink::Cad, "", "update of the drawing's property data"},
    {"/BK", CadLink::None, "", "clean-up after an update"},
    {"ENV", CadLink::None, "", "post-installation set-up"},
};
constexpr int kCount = int(sizeof(kTable) / sizeof(kTable[0]));
static_assert(kCount == 60);

class Params {
 public:
  Params(const QStringList& args, const QString& folder) : args_(args), folder_(folder) {}
  bool Has(int n) const { return args_.size() > n; }
  QString Text(int n) const { return Has(n) ? args_.at(n) : QString(); }
  // Each setter leaves the value alone when the parameter is not given.
  void Text(int n, QString& v) const { if (Has(n)) v = args_.at(n); }
  void File(int n, QString& v, bool trim) const {
    if (Has(n)) v = ExpandFile(trim ? args_.at(n).trimmed() : args_.at(n), folder_);
  }
  void Int(int n, int& v, int lo, int hi, int def) const {
    if (Has(n)) v = StrToIntDefRange(args_.at(n), lo, hi, def);
  }
  void AnyInt(int n, int& v) const { if (Has(n)) v = StrToIntOr0(args_.at(n)); }
  void AnyInt64(int n, qint64& v) const { if (Has(n)) v = StrToInt64Or0(args_.at(n)); }
  void Real(int n, double& v, double lo, double hi, double def) const {
    if (Has(n)) v = StrToRealDefRange(args_.at(n), lo, hi, def);
  }
  void Real(int n, double& v) const { Real(n, v, -1.6e306, 1.6e306, 0); }
  void F01(int n, bool& v) const { if (Has(n)) v = Flag01(args_.at(n)); }
  void FT(int n, bool& v) const { if (Has(n)) v = FlagT(args_.at(n)); }
  void Bool01Int(int n, bool& v) const { if (Has(n)) v = StrToIntDefRange(args_.at(n), 0, 1, 0) == 1; }

 private:
  const QStringList& args_;
  QString folder_;
};

QString ModelFileName(const QString& text) {
  QString name = text;
  name.replace(QChar(0x00A1), QLatin1Char(','));  // "¡" stands for a comma
  return name;
}

}  // namespace

const CommandInfo* CommandTable(int* count) {
  if (count) *count = kCount;
  return kTable;
}

int FindCommand(const QString& upperCode) {
  for (int i = 0; i < kCount; ++i)
    if (upperCode == QLatin1String(kTable[i].code)) return i;
  return -1;
}

QString LocaleListSeparator() {
  // Locales that write the decimal comma separate lists with ";".
  return QLocale::system().decimalPoint() == QLatin1String(",") ? QStringLiteral(";")
                                                                : QStringLiteral(",");
}

bool Flag01(const QString& text) { return text.startsWith(QLatin1Char('1')); }
bool FlagT(const QString& text) { return text == QLatin1String("T"); }

QString ExpandFile(const QString& text, const QString& programFolder) {
  if (text.isEmpty()) return text;
  return QDir::cleanPath(QDir(programFolder).absoluteFilePath(text));
}

namespace {

// The CAD kind and version, read from two parameters in a row.
void CadKindVersion(const Params& p, RunValues& v, int first) {
  p.Int(first, v.cadKind, 0, 4, 4);
  p.AnyInt(first + 1, v.cadVersion);
}

// The dialogs' parameters, configuration to radiation; false for another code.
bool ReadDialogParams(const QString& code, const Params& p, RunValues& v, const QString& programFolder,
                      const QString& exeBase) {
  if (code == "CFG") {
    v.cfgStartPage = p.Has(4) ? StrToIntDefRange(p.Text(4), -1, 11, 0) : -1;
  } else if (code == "VUD") {
    if (p.Has(4)) v.vudDir = p.Text(4).isEmpty() ? QString() : ExpandFile(p.Text(4), programFolder);
    p.Int(5, v.nrZecCoo, INT32_MIN, INT32_MAX, 3);
  } else if (code == "RPT") {
    p.FT(4, v.redrawPointsMode);
    p.Text(5, v.cmdFile);
  } else if (code == "IMG") {
    v.imgOutCooFile = programFolder + "TimgOut.coo";
    v.imgInCooFile = programFolder + "TimgIn.coo";
  } else if (code == "IMI" || code == "IMD") {
    p.File(4, v.workFile, true);
    CadKindVersion(p, v, 5);
  } else if (code == "M3D") {
    p.Int(3, v.modelColor, 1, 256, 256);
    p.F01(4, v.viewModelFromM3D);
    v.model3DMode = 1;
    v.viewModelPage = 3;
  } else if (code == "VOL") {
    p.F01(3, v.viewVolume);
    p.F01(4, v.volFlag1);
    p.Int(5, v.volDec, 0, 8, 2);
    p.Int(6, v.areaDec, 0, 8, 2);
    p.Real(7, v.volFactor, -1.6e306, 1.6e306, 1);
    p.Real(8, v.areaFactor, -1.6e306, 1.6e306, 1);
    p.Text(9, v.cmdText3);
    p.Text(10, v.cmdText2);
    p.Bool01Int(11, v.volFlag4);
    p.Bool01Int(12, v.volFlag5);
    p.Bool01Int(13, v.volFlag2);
    if (p.Has(14)) v.volFlag3 = Flag01(p.Text(14)) && v.volFlag2;
    v.model3DMode = 2;
    v.viewModelPage = 4;
  } else if (code == "TXC") {
    v.cmdFile = exeBase + ".$$$";
    p.Text(4, v.workFile);
  } else if (code == "TAB") {
    p.Text(4, v.cmdFile);
  } else if (code == "TIF") {
    p.Text(4, v.cmdFile);
    p.Text(5, v.cmdFile2);
    if (p.Has(6)) v.tiffTwoColours = p.Text(6) == QLatin1String("2");
    p.AnyInt(7, v.tiffOption);
  } else if (code == "INI" || code == "RPL") {
    CadKindVersion(p, v, 4);
  } else if (code == "RAD") {
    if (p.Has(4)) v.cmdFile = p.Text(4).isEmpty() ? QString() : ExpandFile(p.Text(4), programFolder);
    v.calcRadMode = 0;
  } else {
    return false;
  }
  return true;
}

// The code, layer and terrain-model actions' parameters; false for another code.
bool ReadModelParams(const QString& code, const Params& p, RunValues& v, const QString& programFolder,
                     const QString& exeBase, const QStringList& args, const QString& startFolder) {
  if (code == "COD" || code == "LAY") {
    p.Text(3, v.cmdFile);
  } else if (code == "TRM" || code == "CHM") {
    p.Int(3, v.modelSource, 0, 2, 0);
    // A trimmed and a changed model both take the colour of P4.
    p.Int(4, v.modelColor1, 1, 255, 256);
  } else if (code == "JNM") {
    p.Int(3, v.modelSource, 0, 2, 0);
    p.Int(4, v.modelColor1, 1, 255, 256);
    p.Int(5, v.modelColor2, 1, 255, 256);
  } else if (code == "TDS") {
    p.Text(3, v.workFile);
    p.F01(4, v.tabDetShowDst);
    p.Real(5, v.tabDetSupMax, 0, 1.6e306, 0);
    p.Real(6, v.tabDetDstMax, 0, 1.6e306, 0);
    p.Int(7, v.areaDec, 0, 8, 2);
    p.Int(8, v.tabDetDstDec, 0, 8, 3);
    p.Text(9, v.cmdText2);
    p.Text(10, v.cmdText1);
    if (p.Has(11)) v.cmdListSep = p.Text(11).isEmpty() ? QStringLiteral(";") : p.Text(11);
    v.cmdFile = exeBase + ".det";
  } else if (code == "JNP") {
    p.FT(3, v.joinPctFlag);
  } else if (code == "IGT") {
    p.FT(3, v.geNoticeKind);
  } else if (code == "ARR") {
    p.File(3, v.workFile, false);
  } else if (code == "TBP") {
    CadKindVersion(p, v, 3);
  } else if (code == "DRP") {
    CadKindVersion(p, v, 4);
  } else if (code == "GCP" || code == "GCM" || code == "GSC" || code == "GUA" || code == "INF") {
    p.File(4, v.workFile, true);
    CadKindVersion(p, v, 5);
    if (code == "INF") {
      int x = 0, y = 0;
      p.AnyInt(7, x);
      p.AnyInt(8, y);
      v.infoScreenPoint = QPoint(x, y);
    }
  } else if (code == "DGE") {
    p.Text(2, v.placeName);
    p.Int(3, v.modelNumber, 1, INT32_MAX, 1);
    p.FT(4, v.modelReverse);
    p.FT(5, v.saveEntitiesToFile);
    p.File(6, v.cmdFile2, false);
    p.Text(7, v.cmdListSep);
    if (p.Has(8)) v.modelFileName = ModelFileName(p.Text(8));
    p.Real(9, v.epochT0);
    p.Real(10, v.epochT);
  } else if (code == "TCO") {
    // A number below 1 is kept, so that the action refuses it (text that is
    // no number stays the default).
    p.Int(2, v.modelNumber, INT32_MIN, INT32_MAX, 1);
    p.FT(3, v.modelReverse);
    if (p.Has(4)) v.cmdFile2 = ExpandFile(args.at(4), startFolder.isEmpty() ? programFolder : startFolder);
    p.Text(5, v.cmdListSep);
    p.Int(6, v.tcoOption, 0, 1, 0);
    if (p.Has(7)) v.modelFileName = ModelFileName(p.Text(7));
    p.Real(8, v.epochT0);
    p.Real(9, v.epochT);
  } else {
    return false;
  }
  return true;
}

// The model viewer's and the switch codes' parameters; false for another code.
bool ReadSwitchParams(const QString& code, const Params& p, RunValues& v, const QString& programFolder) {
  if (code == "VMD") {
    p.File(2, v.workFile, false);
    v.viewModelPage = 2;
  } else if (code == "REC") {
    p.File(2, v.workFile, false);
  } else if (code == "/V") {
    p.Text(2, v.cmdFile);
    v.workFile = ExpandFile(v.cmdFile, programFolder);
    v.viewModelPage = 1;
  } else if (code == "/C" || code == "/L") {
    p.Text(2, v.cmdFile);
  } else if (code == "/R") {
    p.File(2, v.cmdFile, false);
    v.calcRadMode = 1;
  } else if (code == "/CP" || code == "/CM" || code == "/SC" || code == "/UA" || code == "/DB") {
    p.File(2, v.cmdFile, false);
    p.AnyInt(3, v.gridCol);
    p.AnyInt(4, v.gridRow);
    p.AnyInt64(5, v.uatWindowHandle);
  } else if (code == "/SG") {
    p.Text(2, v.cmdFile);
    if (p.Has(3)) v.cmdText5 = p.Text(3);
  } else if (code == "UPI") {
    p.File(4, v.workFile, true);
    CadKindVersion(p, v, 5);
    p.AnyInt(7, v.entityCount);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadParameters(int index, const QStringList& args, const QString& programFolder,
                    const QString& exeFileName, RunValues& v, const QString& startFolder) {
  if (index < 0 || index >= kCount) return;
  const Params p(args, programFolder);
  const QString code = QLatin1String(kTable[index].code);
  v.code = code;
  if (v.cmdListSep.isEmpty()) v.cmdListSep = LocaleListSeparator();
  if (kTable[index].link != CadLink::None && p.Has(2)) {
    bool ok = false;
    const quint64 h = p.Text(2).toULongLong(&ok, 10);
    v.cadWindow = ok ? h : 0;
  }
  static const QStringList fontCodes = {"CFG", "VUD", "RPT", "IMG", "TXC", "TAB", "TIF", "INI",
                                        "ABO", "RAD", "DRP", "GCP", "GCM", "GSC", "GUA"};
  if (fontCodes.contains(code) && p.Has(3)) v.cadFontDir = p.Text(3).trimmed();
  const QString exeBase = exeFileName.left(exeFileName.lastIndexOf(QLatin1Char('.')) > exeFileName.lastIndexOf(QLatin1Char('/'))
                                               ? exeFileName.lastIndexOf(QLatin1Char('.'))
                                               : exeFileName.size());

  if (ReadDialogParams(code, p, v, programFolder, exeBase)) return;
  if (ReadModelParams(code, p, v, programFolder, exeBase, args, startFolder)) return;
  ReadSwitchParams(code, p, v, programFolder);
}

QString DialogClassOfRun(int index, const RunValues& v) {
  if (index < 0 || index >= kCount) return {};
  const QString code = QLatin1String(kTable[index].code);
  if ((code == "M3D" || code == "VOL") && (v.viewVolume || v.viewModelFromM3D))
    return QStringLiteral("TFormViewModel");
  if (code == "RPT" && v.redrawPointsMode) return QStringLiteral("TFormMakeRap");
  return QLatin1String(kTable[index].windowClass);
}

QString RunValuesReport(const RunValues& v) {
  QString out;
  auto s = [&](const char* name, const QString& value) { out += QLatin1String(name) + '=' + value + '\n'; };
  auto n = [&](const char* name, qint64 value) { s(name, QString::number(value)); };
  auto r = [&](const char* name, double value) { s(name, QString::number(value, 'g', 17)); };
  auto b = [&](const char* name, bool value) { s(name, value ? QStringLiteral("1") : QStringLiteral("0")); };
  s("Code", v.code);
  s("CmdFile", v.cmdFile); s("CmdFile2", v.cmdFile2); s("WorkFile", v.workFile); s("VudDir", v.vudDir);
  s("ImgOutCooFile", v.imgOutCooFile); s("ImgInCooFile", v.imgInCooFile);
  s("CmdText1", v.cmdText1); s("CmdText2", v.cmdText2); s("CmdText3", v.cmdText3);
  s("CmdText5", v.cmdText5); s("CmdListSep", v.cmdListSep); s("CadFontDir", v.cadFontDir);
  r("VolFactor", v.volFactor); r("AreaFactor", v.areaFactor);
  r("TabDetSupMax", v.tabDetSupMax); r("TabDetDstMax", v.tabDetDstMax);
  n("CalcRadMode", v.calcRadMode); n("ModelColor", v.modelColor);
  n("ModelColor1", v.modelColor1); n("ModelColor2", v.modelColor2); n("ModelSource", v.modelSource);
  n("TabDetDstDec", v.tabDetDstDec); n("AreaDec", v.areaDec); n("VolDec", v.volDec);
  n("TcoOption", v.tcoOption); n("TiffOption", v.tiffOption);
  n("GridCol", v.gridCol); n("GridRow", v.gridRow); n("UatWindowHandle", v.uatWindowHandle);
  b("TabDetShowDst", v.tabDetShowDst); b("VolFlag1", v.volFlag1); b("VolFlag2", v.volFlag2);
  b("VolFlag3", v.volFlag3); b("VolFlag4", v.volFlag4); b("VolFlag5", v.volFlag5);
  b("ViewModelFromM3D", v.viewModelFromM3D); b("ViewVolume", v.viewVolume);
  b("JoinPctFlag", v.joinPctFlag); b("GeNoticeKind", v.geNoticeKind);
  b("TiffTwoColours", v.tiffTwoColours); b("RedrawPointsMode", v.redrawPointsMode);
  n("Model3DMode", v.model3DMode); n("ViewModelPage", v.viewModelPage);
  n("CfgStartPage", v.cfgStartPage); n("NrZecCoo", v.nrZecCoo);
  n("CadKind", v.cadKind); n("CadVersion", v.cadVersion);
  n("InfoScreenX", v.infoScreenPoint.x()); n("InfoScreenY", v.infoScreenPoint.y());
  s("PlaceName", v.placeName); s("ModelFileName", v.modelFileName); n("ModelNumber", v.modelNumber);
  b("ModelReverse", v.modelReverse); b("SaveEntitiesToFile", v.saveEntitiesToFile);
  r("EpochT0", v.epochT0); r("EpochT", v.epochT); n("EntityCount", v.entityCount);
  s("CadWindow", QString::number(v.cadWindow));
  return out;
}

namespace {
QString*& BoundPendingCadCall() {
  static QString* bound = nullptr;
  return bound;
}
}  // namespace

QString& PendingCadCall() {
  static QString own;
  return BoundPendingCadCall() ? *BoundPendingCadCall() : own;
}

void BindRunPendingCadCall(QString* call) { BoundPendingCadCall() = call; }

CmdLineFiles& CmdLineFileNames() {
  static CmdLineFiles files;
  return files;
}

CmdLineFiles CmdLineFilesOfRun(const RunValues& v, const QString& exeFileName) {
  const int dot = exeFileName.lastIndexOf(QLatin1Char('.'));
  const QString exeBase = dot > exeFileName.lastIndexOf(QLatin1Char('/')) ? exeFileName.left(dot) : exeFileName;
  const auto named = [&](const QString& f) {
    const QString t = f.trimmed();
    return t.isEmpty() || (!exeBase.isEmpty() && t.startsWith(exeBase + QLatin1Char('.'))) ? QString() : t;
  };
  CmdLineFiles files;
  files.inputFile = named(v.workFile);
  if (files.inputFile.isEmpty()) files.inputFile = named(v.cmdFile);
  files.outputFile = named(v.cmdFile2);
  files.cadFontDir = v.cadFontDir.trimmed();
  return files;
}

}  // namespace plovit::frame
