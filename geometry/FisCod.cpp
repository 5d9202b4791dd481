#include "FisCod.h"

#include "FctStr.h"
#include "FisUtil.h"

#include <QFileInfo>

namespace plovit {

TCodeTable& CodeTable() {
  static TCodeTable table;
  return table;
}

int LoadCodFile(const QString& fileName) {
  TCodeTable& t = CodeTable();
  t.Entries.clear();
  t.CodeMaxLevel = 1;
  if (fileName.isEmpty()) return kCodOk;
  if (!QFileInfo(fileName).isFile()) return kCodFileMissing;
  QStringList lines;
  TEncodingType enc = etANSI;
  if (!LoadListFromFileEnc(fileName, &lines, enc)) return kCodNoCode;
  std::vector<bool> noLevel;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (t.CodeCount() >= kMaxCodes) break;
    const QStringList f = line.split(u'=');
    auto field = [&](int i) { return i < f.size() ? f[i].trimmed() : QString(); };
    TCodeEntry e;
    e.Code = field(0);
    e.Descr = field(1);
    if (e.Code.isEmpty() || e.Descr.isEmpty()) continue;
    bool ok = false;
    const int level = field(2).toInt(&ok);
    const bool hasLevel = ok && level >= 1 && level <= 9;
    e.Level = hasLevel ? uint8_t(level) : 0;
    if (hasLevel && e.Level > t.CodeMaxLevel) t.CodeMaxLevel = e.Level;
    const QString kind = field(3).toUpper();
    e.Kind = kind == u"BLK" ? ckBlock : kind == u"SHP" ? ckShape : kind == u"LIN" ? ckLinetype
           : kind == u"INFO" ? ckInfo : ckNone;
    e.Symbol = field(4);
    e.Size = StrToRealDefRange(field(5), 0, kOpenBound, 0);
    if ((e.Kind == ckBlock || e.Kind == ckShape || e.Kind == ckInfo) && e.Size < 1e-8) e.Size = 1;
    t.Entries.push_back(e);
    noLevel.push_back(!hasLevel);
  }
  for (size_t i = 0; i < t.Entries.size(); ++i)
    if (noLevel[i]) t.Entries[i].Level = t.CodeMaxLevel;
  return t.Entries.empty() ? kCodNoCode : kCodOk;
}

static bool IsCodeSep(QChar c) {
  return c == u' ' || c == u',' || c == u'-' || c == u';' || c == u'_';
}

QString TrimCodeSeparators(const QString& text) {
  int b = 0, e = int(text.size());
  while (e - b > 1 && IsCodeSep(text.at(b))) ++b;
  while (e - b > 1 && IsCodeSep(text.at(e - 1))) --e;
  return text.mid(b, e - b).trimmed();
}

QString NormalizeCodeSeparators(const QString& text) {
  QString s = text.trimmed();
  for (QChar& c : s)
    if (c == u' ' || c == u',' || c == u';' || c == u'_') c = u'-';
  return s;
}

QStringList SplitCodes(const QString& text) {
  const QString s = NormalizeCodeSeparators(TrimCodeSeparators(text)) + u'-';
  QStringList codes;
  if (s.size() < 2) return codes;
  for (const QString& p : s.split(u'-', Qt::SkipEmptyParts)) {
    if (codes.size() >= kMaxPointCodes) break;
    codes.append(p);
  }
  return codes;
}

static const TCodeEntry* FindCode(const QString& code) {
  for (const TCodeEntry& e : CodeTable().Entries)
    if (e.Code == code) return &e;
  return nullptr;
}

void InterpretPointCode(const QString& codeText, QString& descr, uint8_t& level) {
  const QString s = NormalizeCodeSeparators(TrimCodeSeparators(codeText));
  descr = s;
  level = CodeTable().CodeMaxLevel;
  const QStringList codes = SplitCodes(s);
  if (CodeTable().Entries.empty() || s.isEmpty() || codes.isEmpty()) return;
  QString d;
  for (int p = 0; p < codes.size(); ++p) {
    if (const TCodeEntry* e = FindCode(codes[p])) {
      d += u'-' + e->Descr;
      if (e->Level < level) level = e->Level;
      if (e->Kind == ckInfo && p + 1 < codes.size()) ++p;
    } else {
      d += u'-' + codes[p];
    }
  }
  d = d.trimmed() + u' ';
  while (d.startsWith(u'-')) d.remove(0, 1);
  if (d != u" ") descr = d.trimmed();
}

bool CodeInCodeList(const QString& code, const QString& codeList) {
  const QString c = NormalizeCodeSeparators(TrimCodeSeparators(code));
  if (c.isEmpty() || codeList.trimmed().isEmpty()) return false;
  return SplitCodes(codeList).contains(c);
}

QString GetCodePart(const QString& codeText, int n) {
  const QStringList codes = SplitCodes(codeText);
  return n >= 1 && n <= codes.size() ? codes[n - 1] : QString();
}

QString JoinCodes(const QString& a, const QString& b) {
  return MakeDashName(MakeDashName(a) + u'-' + MakeDashName(b));
}

bool CodeHasSymbol(const QString& code) {
  for (const TCodeEntry& e : CodeTable().Entries)
    if (e.Code == code && (e.Kind == ckBlock || e.Kind == ckShape || e.Kind == ckInfo)) return true;
  return false;
}

void GetCodeSymbols(const QString& codeText, QString& blockName, QString& shapeName, QString& infoText,
                    double& size) {
  blockName.clear();
  shapeName.clear();
  infoText.clear();
  size = 1;
  const QStringList codes = SplitCodes(codeText);
  if (CodeTable().Entries.empty() || codes.isEmpty()) return;
  for (int p = 0; p < codes.size(); ++p) {
    for (const TCodeEntry& e : CodeTable().Entries) {
      if (e.Code != codes[p] || !(e.Kind == ckBlock || e.Kind == ckShape || e.Kind == ckInfo)) continue;
      (e.Kind == ckShape ? shapeName : blockName) = e.Symbol;
      size = e.Size;
      if (e.Kind == ckInfo && p + 1 < codes.size()) infoText = codes[p + 1];
      return;
    }
  }
}

}  // namespace plovit
