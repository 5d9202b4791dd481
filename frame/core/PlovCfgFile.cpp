#include "PlovCfgFile.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <initializer_list>

#include "CommandTable.h"
#include "FctStr.h"
#include "UtilStream.h"
#include "VarGen.h"

namespace plovit::frame {

namespace {

const std::vector<CfgField> kFields = {
#include "CfgFields.inc"
};

constexpr int kValueCount[18] = {0, 0, 0, 0, 0, 0, 14, 4, 18, 9, 10, 48, 7, 24, 15, 26, 22, 14};
constexpr int kMaxColourBytes = 1016;
constexpr int kColoursPerLine = 127;

QString LoadLines(const QString& file, QStringList& lines) {
  TEncodingType enc{};
  QString text = LoadTextFileEnc(file, enc);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return text;
}

int PdMode(const QString& text) {
  const int v = StrToIntDefRange(text, 0, 100, 32);
  const int low = v % 32;
  return low <= 4 ? v : 32;  // 0-4, 32-36, 64-68, 96-100
}

// A bound or default of the table in the unit system in force.
double UnitValue(const CfgField& f, int flag, double x, int unitSystem) {
  if (!(f.units & flag) || unitSystem == 0) return x;
  return (f.units & kUnitGround) ? ConvUnitMF(0, unitSystem, x) : ConvUM(0, unitSystem, x);
}

// The locale's list separator as a character code (59, ";", when it has none).
int LocaleListSeparatorCode() {
  const QString sep = LocaleListSeparator();
  const int code = sep.isEmpty() ? 0 : sep.at(0).unicode();
  return code > 0 && code <= 255 ? code : 59;
}

// The size of one of the two fonts of the exported tables.
bool IsReportFontField(const CfgField& f, const char* prefix) {
  const QByteArray name(f.field);
  return qstrcmp(f.record, "CfgTab") == 0 && name.startsWith(prefix) &&
         (name.endsWith("FontTabWriteMSO") || name.endsWith("FontFooterWriteMSO"));
}

}  // namespace

const std::vector<CfgField>& CfgFields() { return kFields; }

TCfgLangDefaults::TCfgLangDefaults() {
  for (int i = 0; i < 6; ++i) PointLayers[i] = DefaultPointLayers[i];
}

TCfgLangDefaults& CfgLangDefaults() {
  static TCfgLangDefaults defaults;
  return defaults;
}

TPlovCfgFile::TPlovCfgFile(const QString& caleProg) : caleProg_(caleProg) {
  if (!caleProg_.isEmpty() && !caleProg_.endsWith(QLatin1Char('/'))) caleProg_ += QLatin1Char('/');
  InitValCfg();
}

void TPlovCfgFile::InitValCfg() {
  values_.assign(kFields.size(), Value{});
  for (size_t i = 0; i < kFields.size(); ++i) ReadValue(int(i), QString::fromUtf8(kFields[i].initial));
  // Initial values that depend on the locale and the language.
  SetInt("CfgFile", "BChCsv", LocaleListSeparatorCode());
  const TCfgLangDefaults& d = CfgLangDefaults();
  for (int i = 0; i < 5; ++i)
    values_[size_t(IndexOf("CfgFile", qPrintable(QStringLiteral("TineLay%1").arg(i + 1))))].text = d.TineLay[i];
  values_[size_t(IndexOf("CfgPlanse", "AtribScPlan"))].text = d.ScaleAttribute;
  // The CAD fonts: the first of each list that the CAD's catalogue holds,
  // else the list's last name.
  if (d.CadFontKnown) {
    const auto pick = [&](std::initializer_list<const char*> names) {
      QString chosen;
      for (const char* n : names) {
        chosen = QString::fromLatin1(n);
        if (d.CadFontKnown(chosen)) break;
      }
      return chosen;
    };
    const QString pointFont =
        pick({"ROMANS.SHX", "IC-ROMANS.SHX", "IC-DIM.SHX", "DIM.SHX", "IC-TXT.SHX", "TXT.SHX", "ROMANS"});
    const QString gridFont = pick({"ROMAND.SHX", "IC-ROMAND.SHX", "IC-TXT.SHX", "TXT.SHX", "ROMAND"});
    values_[size_t(IndexOf("CfgPuncte", "Font"))].text = pointFont;
    values_[size_t(IndexOf("CfgCar", "Font"))].text = gridFont;
    values_[size_t(IndexOf("CfgDim", "Font"))].text = gridFont;
    values_[size_t(IndexOf("CfgM3D", "Font"))].text =
        pick({"ITALICC.SHX", "IC-ITALICC.SHX", "IC-TXT.SHX", "TXT.SHX", "ITALICC"});
  }
  // The exported tables' fonts are the report fonts of the font settings.
  values_[size_t(IndexOf("CfgTab", "Name of FontTabWriteMSO"))].text = d.ReportFontName;
  values_[size_t(IndexOf("CfgTab", "Size of FontTabWriteMSO"))].number = d.ReportFontSize;
  values_[size_t(IndexOf("CfgTab", "Name of FontFooterWriteMSO"))].text = d.FooterFontName;
  values_[size_t(IndexOf("CfgTab", "Size of FontFooterWriteMSO"))].number = d.ReportFontSize;
  values_[size_t(IndexOf("CfgPlanse", "BlkAtribObj"))].text = d.ObjectAttributeBlock;
  dfCod = RelativeFileName(QStringLiteral("Plovit.cod"));
  dfLay = RelativeFileName(QStringLiteral("Plovit.lay"));
  dfLin = RelativeFileName(QStringLiteral("Plovit.lin"));
  // A shape file the folder does not hold is not named (the CAD brings it).
  dfShp = QFileInfo(caleProg_ + ShapeFileName()).isFile() ? RelativeFileName(ShapeFileName()) : QString();
  caleBlk = RelativeFolderName(caleProg_ + QStringLiteral("Symb1000/"));
  // Sixteen colour levels, from 160 down to 10.
  palNivCul.clear();
  for (int level = 160; level >= 10; level -= 10) palNivCul.append(char(level));
}

void TPlovCfgFile::CopyFrom(const TPlovCfgFile& value) {
  dfCod = value.dfCod;
  dfLay = value.dfLay;
  dfLin = value.dfLin;
  dfShp = value.dfShp;
  caleBlk = value.caleBlk;
  palNivCul = value.palNivCul;
  values_ = value.values_;
}

int TPlovCfgFile::IndexOf(const char* record, const char* field) const {
  for (size_t i = 0; i < kFields.size(); ++i)
    if (qstrcmp(kFields[i].record, record) == 0 && qstrcmp(kFields[i].field, field) == 0) return int(i);
  return -1;
}

void TPlovCfgFile::ReadValue(int index, const QString& raw) {
  const CfgField& f = kFields[size_t(index)];
  Value& v = values_[size_t(index)];
  static const int unitsIndex = IndexOf("CfgUnits", "TipSysUnits");
  const int unitSystem = values_.empty() ? 0 : int(values_[size_t(unitsIndex)].number);
  switch (f.kind) {
    case CfgKind::None: break;
    case CfgKind::Int: {
      int def = int(f.def);
      if (def == -1 && qstrcmp(f.field, "BChCsv") == 0) def = LocaleListSeparatorCode();
      if (IsReportFontField(f, "Size of ")) def = CfgLangDefaults().ReportFontSize;
      v.number = StrToIntDefRange(raw, f.lo < INT32_MIN ? INT32_MIN : int32_t(f.lo),
                                  f.hi > INT32_MAX ? INT32_MAX : int32_t(f.hi), def);
      // The unit system decides the sizes of every line read after it.
      if (index == unitsIndex) InitUnitSizes(0, int(v.number));
      break;
    }
    case CfgKind::PdMode: v.number = PdMode(raw); break;
    case CfgKind::Bool: v.number = StrToBool01(raw, f.def != 0) ? 1 : 0; break;
    case CfgKind::Real:
      v.number = StrToRealDefRange(raw, UnitValue(f, kUnitLo, f.lo, unitSystem), UnitValue(f, kUnitHi, f.hi, unitSystem),
                                   UnitValue(f, kUnitDef, f.def, unitSystem));
      if (qstrcmp(f.field, "scpl") == 0) PaperUnitsPerDrawingUnit = unitSystem == 1 ? 12 : 1000;
      break;
    case CfgKind::TextElse:
      // An empty point block is the language's default point block.
      // An empty font of the exported tables is the font settings' one.
      if (qstrcmp(f.field, "DenBloc") == 0)
        v.text = StrElse(raw, CfgLangDefaults().PointBlock);
      else if (qstrcmp(f.field, "Name of FontTabWriteMSO") == 0)
        v.text = StrElse(raw, CfgLangDefaults().ReportFontName);
      else if (qstrcmp(f.field, "Name of FontFooterWriteMSO") == 0)
        v.text = StrElse(raw, CfgLangDefaults().FooterFontName);
      else
        v.text = StrElse(raw, QString::fromUtf8(f.emptyText));
      break;
    case CfgKind::TextModel: v.text = QString(raw).replace(QChar(0x00A1), QLatin1Char(',')); break;
    default: v.text = raw; break;
  }
}

QString TPlovCfgFile::WriteValue(int index) const {
  const CfgField& f = kFields[size_t(index)];
  const Value& v = values_[size_t(index)];
  switch (f.kind) {
    case CfgKind::None: return {};
    case CfgKind::Int:
    case CfgKind::PdMode: return IntStr(int32_t(v.number));
    case CfgKind::Bool: return BoolTo01(v.number != 0);
    case CfgKind::Real: return TrimDecZeros(FormatRealFix(v.number, 0, f.decimals)).trimmed();
    case CfgKind::TextModel: return QString(v.text).replace(QLatin1Char(','), QChar(0x00A1));
    case CfgKind::TextTrim: return v.text.trimmed();
    default: return v.text;
  }
}

void TPlovCfgFile::ReadCfgFromFile(const QString& fisCfg, bool reinitCfg) {
  if (loaded_) return;
  if (reinitCfg) InitValCfg();
  if (QFileInfo(fisCfg).isFile()) {
    QStringList lines;
    LoadLines(fisCfg, lines);
    ParseCfgLines(lines);
  }
  loaded_ = true;
}

void TPlovCfgFile::SplitCfgLine(const QString& line, QStringList& values) {
  values.clear();
  if (line.isEmpty()) return;
  QString rest = line.endsWith(QLatin1Char(',')) ? line : line + QLatin1Char(',');
  int comma;
  while ((comma = rest.indexOf(QLatin1Char(','))) >= 0) {
    values << TrimBlanks(rest.left(comma));
    rest.remove(0, comma + 1);
  }
}

void TPlovCfgFile::ParseCfgLines(QStringList lines) {
  if (lines.isEmpty()) return;
  while (lines.size() < 17) lines << QString();
  dfCod = RelativeFileName(lines[0]);
  dfLay = RelativeFileName(lines[1]);
  dfLin = RelativeFileName(lines[2]);
  dfShp = RelativeFileName(lines[3]);
  caleBlk = RelativeFolderName(lines[4]);
  // The unit line first: the sizes of the other lines depend on it.
  for (int line : {17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
    const QString& text = lines[line - 1];
    if (text.isEmpty()) continue;
    QStringList vals;
    SplitCfgLine(text, vals);
    const int given = int(vals.size());
    while (vals.size() < kValueCount[line]) vals << QString();
    for (size_t i = 0; i < kFields.size(); ++i) {
      const CfgField& f = kFields[i];
      if (f.line != line) continue;
      if (f.kind == CfgKind::TextOpt13 && given <= 13) continue;
      if (line == 6 && f.pos >= 6 && f.pos <= 10 && given <= 5) continue;  // layer texts of the language
      ReadValue(int(i), vals[f.pos - 1]);
    }
  }
  // A level is two hexadecimal digits; anything else in their place (a sign,
  // a blank) reads as 0, and 0 is no level.
  palNivCul.clear();
  const auto hexDigits = [](QStringView pair) {
    int v = 0;
    for (QChar c : pair) {
      const char16_t u = c.unicode();
      const int d = u >= u'0' && u <= u'9'   ? u - u'0'
                    : u >= u'A' && u <= u'F' ? u - u'A' + 10
                    : u >= u'a' && u <= u'f' ? u - u'a' + 10
                                             : -1;
      if (d < 0) return 0;
      v = v * 16 + d;
    }
    return v;
  };
  for (int i = 17; i < lines.size(); ++i) {
    const QString& l = lines[i];
    if (l.isEmpty()) continue;
    if (l.size() == 1) {
      if (const int v = hexDigits(l)) palNivCul.append(char(v));
      continue;
    }
    for (int k = 0; k + 1 < l.size(); k += 2)
      if (const int v = hexDigits(QStringView(l).mid(k, 2))) palNivCul.append(char(v));
  }
}

bool TPlovCfgFile::WriteCfgToFile(const QString& fisCfg, TSaveResult* result) const {
  QStringList out;
  out << dfCod << dfLay << dfLin << dfShp;
  out << (caleBlk.isEmpty() || caleBlk.endsWith(QLatin1Char('/')) ? caleBlk : caleBlk + QLatin1Char('/'));
  for (int line = 6; line <= 17; ++line) {
    QString text;
    for (size_t i = 0; i < kFields.size(); ++i)
      if (kFields[i].line == line) text += WriteValue(int(i)) + QLatin1Char(',');
    out << text;
  }
  const QByteArray levels = palNivCul.left(kMaxColourBytes);
  for (int start = 0; start < levels.size(); start += kColoursPerLine)
    out << QString::fromLatin1(levels.mid(start, kColoursPerLine).toHex().toUpper());
  bool createFailed = false;
  return SaveTextFileEnc(fisCfg, out.join(QLatin1String("\r\n")) + QLatin1String("\r\n"), etUnicode,
                         createFailed, result);
}

QString TPlovCfgFile::RelativeFileName(const QString& fileName) const {
  QString result = fileName;
  if (!fileName.isEmpty()) {
    if (QFileInfo(fileName).isFile())
      result = QFileInfo(fileName).absoluteFilePath();
    else if (QFileInfo(caleProg_ + QFileInfo(fileName).fileName()).isFile())
      result = QFileInfo(caleProg_ + QFileInfo(fileName).fileName()).absoluteFilePath();
  }
  return !caleProg_.isEmpty() && result.startsWith(caleProg_) ? result.mid(caleProg_.size()) : result;
}

QString TPlovCfgFile::RelativeFolderName(const QString& folder) const {
  QString result = folder;
  if (!folder.isEmpty()) {
    QString full = QDir::isRelativePath(folder) ? caleProg_ + folder : folder;
    while (full.size() > 1 && full.endsWith(QLatin1Char('/'))) full.chop(1);
    if (QFileInfo(full).isDir()) {
      result = QDir::cleanPath(QFileInfo(full).absoluteFilePath()) + QLatin1Char('/');
    } else {
      const QString inProg = caleProg_ + QFileInfo(full).fileName();
      if (QFileInfo(inProg).isDir()) result = QDir::cleanPath(inProg) + QLatin1Char('/');
    }
  }
  return !caleProg_.isEmpty() && result.startsWith(caleProg_) ? result.mid(caleProg_.size()) : result;
}

int TPlovCfgFile::Int(const char* r, const char* f) const {
  const int i = IndexOf(r, f);
  return i < 0 ? 0 : int(values_[size_t(i)].number);
}
bool TPlovCfgFile::Bool(const char* r, const char* f) const { return Int(r, f) != 0; }
double TPlovCfgFile::Real(const char* r, const char* f) const {
  const int i = IndexOf(r, f);
  return i < 0 ? 0 : values_[size_t(i)].number;
}
QString TPlovCfgFile::Text(const char* r, const char* f) const {
  const int i = IndexOf(r, f);
  return i < 0 ? QString() : values_[size_t(i)].text;
}
void TPlovCfgFile::SetInt(const char* r, const char* f, int value) {
  if (const int i = IndexOf(r, f); i >= 0) values_[size_t(i)].number = value;
}
void TPlovCfgFile::SetBool(const char* r, const char* f, bool value) { SetInt(r, f, value ? 1 : 0); }
void TPlovCfgFile::SetReal(const char* r, const char* f, double value) {
  if (const int i = IndexOf(r, f); i >= 0) values_[size_t(i)].number = value;
}
bool TPlovCfgFile::SetText(const char* r, const char* f, const QString& value) {
  const int i = IndexOf(r, f);
  if (i < 0) return false;
  // A "," would end the value in the file and shift the later ones.
  if (kFields[size_t(i)].kind != CfgKind::TextModel && value.contains(QLatin1Char(','))) return false;
  if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) return false;
  values_[size_t(i)].text = value;
  return true;
}

double TPlovCfgFile::mmpl() const {
  return Real("CfgPlan", "scpl") / (Int("CfgUnits", "TipSysUnits") == 1 ? 12.0 : 1000.0);
}

double TPlovCfgFile::GetTabHmax() const {
  const double hmax = Real("CfgTab", "Hmax");
  if (hmax > 0) return hmax;
  const double inner = Paper("PrnPaperPlan").HchenInch();
  return (Int("CfgUnits", "TipSysUnits") == 1 ? inner : inner * 25.4) + hmax;
}

plovit::TPrnPaper TPlovCfgFile::Paper(const char* which) const {
  const bool plan = qstrcmp(which, "PrnPaperPlan") == 0;
  const char* record = plan ? "CfgPlanse" : "CfgTab";
  const auto field = [&](const char* name) { return QByteArray(name) + " of " + which; };
  plovit::TPrnPaper p;
  p.Init(puMM, plan);
  p.PrinterName = Text(record, field("PrinterName"));
  p.PaperSource = Int(record, field("PaperSource"));
  p.Orientation = Int(record, field("Orientation"));
  p.PaperName = Text(record, field("PaperName"));
  p.PrintArea = Text(record, field("PrintArea"));
  p.WpagInch = Real(record, field("WpagInch"));
  p.HpagInch = Real(record, field("HpagInch"));
  p.MgPrinStgInch = Real(record, field("MgPrinStgInch"));
  p.MgPrinDreInch = Real(record, field("MgPrinDreInch"));
  p.MgPrinSusInch = Real(record, field("MgPrinSusInch"));
  p.MgPrinJosInch = Real(record, field("MgPrinJosInch"));
  p.MgChenStg = Real(record, field("MgChenStg"));
  p.MgChenDre = Real(record, field("MgChenDre"));
  p.MgChenSus = Real(record, field("MgChenSus"));
  p.MgChenJos = Real(record, field("MgChenJos"));
  p.FPageUM = Int(record, field("FPageUM")) == 1 ? puInch : puMM;
  if (plan) {
    p.GrChen = Real(record, field("GrChen"));
    p.CorAreaInch = Real(record, field("CorAreaInch"));
    p.DrawChen = Bool(record, field("DrawChen"));
  }
  return p;
}

plovit::TPrnPaper ReadCfgSheetPaper(const QString& fileName) {
  plovit::TPrnPaper p;
  p.Init(puMM, true);
  if (!QFileInfo(fileName).isFile()) return p;
  QStringList lines;
  LoadLines(fileName, lines);
  if (lines.size() <= 12 || lines[12].isEmpty()) return p;
  TStringsArray v;
  if (SplitCsvLine(lines[12], QLatin1Char(','), v) <= 12 || int(v.size()) <= 12) return p;
  const auto real = [&](int pos, double lo, double hi, double def) {
    return StrToRealDefRange(TrimBlanks(v.at(pos - 1)), lo, hi, def);
  };
  p.PrinterName = TrimBlanks(v.at(0));
  p.Orientation = StrToIntDefRange(TrimBlanks(v.at(1)), 0, 1, 0);
  p.WpagInch = real(3, 1e-12, 200, 8.2677);
  p.HpagInch = real(4, 1e-12, 200, 11.6929);
  p.MgPrinStgInch = real(5, 0, 3, 0);
  p.MgPrinDreInch = real(6, 0, 3, 0);
  p.MgPrinSusInch = real(7, 0, 3, 0);
  p.MgPrinJosInch = real(8, 0, 3, 0);
  p.MgChenStg = real(9, 0, 1000, 20);
  p.MgChenDre = real(10, 0, 1000, 5);
  p.MgChenSus = real(11, 0, 1000, 5);
  p.MgChenJos = real(12, 0, 1000, 5);
  p.GrChen = real(13, 0, 5, 0.5);
  return p;
}

double ReadCfgPlanScale(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) return 1000;
  QStringList lines;
  LoadLines(fileName, lines);
  if (lines.size() < 7 || lines[6].isEmpty()) return 1000;
  return StrToRealDefRange(StrBeforeChar(lines[6], u','), 1e-12, 1.6e306, 1000);  // trimmed, as a full reading
}

}  // namespace plovit::frame
