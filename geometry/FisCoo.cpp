#include "FisCoo.h"

#include "FctConv.h"
#include "ConvVal.h"
#include "FisInstr.h"
#include "FisUtil.h"
#include "SafeSave.h"
#include "UtilXml.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace plovit {

namespace {

constexpr int kLayoutNEHcode = 5;  // "name,N,E,H,code"
const QString kInfoLine = QStringLiteral("INFO_LINE");

}  // namespace

TCoo::TCoo() : TCoo(QString(), u' ', kTipBlank, 1, 3, 3, 3, 3, puMeter, false, false) {}

TCoo::TCoo(const QString& fileName, QChar chCsv, int tipFile, int tipNEZ, int nrZecCoo,
           int nrZecCooMin, int nrZecCota, int nrZecCotaMin, TPlainUnits plainUnits,
           bool clearZerosCoo, bool clearZerosCota)
    : FFileName(fileName),
      FTipFile(tipFile),
      FTipNEZ(tipNEZ),
      FNrZecCoo(nrZecCoo),
      FNrZecCooMin(nrZecCooMin),
      FNrZecCota(nrZecCota),
      FNrZecCotaMin(nrZecCotaMin),
      FClearZerosCoo(clearZerosCoo),
      FClearZerosCota(clearZerosCota),
      FPlainUnits(plainUnits) {
  // The free-text reader takes a third number as a height only when it holds
  // a decimal point, so heights in these forms always carry one.
  if (FNrZecCota == 0 && FTipFile <= kTipBlank) FNrZecCota = 1;
  FNrZecCoo_Cota = std::max(FNrZecCoo, FNrZecCota);
  FIsXml = FTipFile == kTipXml;
  FIsCsv = FTipFile == kTipCsv;
  FChCsv = chCsv.isNull() ? QChar(u';') : chCsv;
}

void TCoo::SetSize(int n) {
  if (n <= 0) {
    E.clear();
    return;
  }
  if (n < E.size()) E.resize(n);
  while (E.size() < n) E.append(TRecCoo());
}

void TCoo::DoProgress(TProgressStage stage, uint8_t percent) {
  if (FOnProgress) FOnProgress(this, stage, percent);
}

void TCoo::BeginProgress(int count) {
  DoProgress(psStarting, 0);
  FProgress.Begin(count);
}

void TCoo::StepProgress(int i) {
  uint8_t percent = 0;
  if (FProgress.Due(i, percent)) DoProgress(psRunning, percent);
}

void TCoo::EndProgress() { DoProgress(psEnding, 100); }

int TCoo::LoadFromFile() {
  const QString name = FFileName.trimmed();
  if (name.isEmpty()) return kCooNoFileName;
  if (!QFileInfo(name).isFile()) return kCooNoFile;
  const int r = FTipFile >= 0 ? LoadInstrument(name) : FIsXml ? LoadXml() : LoadText();
  if (r != kCooOk) return r;
  return E.isEmpty() ? kCooNoRecord : kCooOk;
}

int TCoo::LoadInstrument(const QString& name) {
  E.clear();
  FLastError.clear();
  LoadInstrumentDefFile();
  if (FTipFile >= InstrList().size()) {
    FLastError = QStringLiteral("No instrument definition %1.").arg(FTipFile);
    return kCooNoRecord;
  }
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly)) {
    FLastError = QStringLiteral("Cannot open the file \"%1\": %2").arg(name, f.errorString());
    return kCooNoRecord;
  }
  const QByteArray bytes = f.readAll();
  TTradCoo t(FTipFile);
  t.NrPctGol = 1;
  BeginProgress(int(bytes.size()));
  for (int i = 0; i < bytes.size(); ++i) {
    StepProgress(i);
    // The data are written in the ANSI code page, one byte a character.
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (!t.AddCh(QChar(DecodeByte(b, kCodePageAnsi))) || b != 10) continue;
    TRecCoo r;
    r.dp = t.DP;
    r.x = t.N;
    r.y = t.E;
    r.z = t.Z;
    r.cod1 = t.CP.trimmed();
    r.codOn = true;
    E.append(r);
  }
  EndProgress();
  return kCooOk;
}

int TCoo::LoadXml() {
  E.clear();
  TXmlDoc doc;
  if (!XmlLoadFile(doc, FFileName.trimmed())) return kCooNoRecord;
  if (!XmlCheckRoot(doc, QStringLiteral("points"), QStringLiteral("1.0"), QStringLiteral("1.0")))
    return kCooNoRecord;
  int count = 0;
  bool incompatible = false;
  const bool ok = XmlPointsOpen(doc.document_element(), kLayoutNEHcode, FPlainUnits, count, incompatible);
  if (incompatible) return kCooBadLayout;
  if (!ok || count <= 0) return kCooNoRecord;
  E.reserve(count);
  BeginProgress(count);
  for (int i = 0; i < count; ++i) {
    StepProgress(i);
    QString nm, code;
    double c1 = 0, c2 = 0, c3 = 0;
    const bool isPoint = XmlPointsGet(FPlainUnits, i, nm, c1, c2, c3, code);
    TRecCoo r;
    if (FRecordInfoLine && (!isPoint || code.trimmed() == kInfoLine)) {
      // Information lines keep their text through a read and a write.
      QString text;
      XmlPointsGetText(i, text);
      r.dp = isPoint ? nm : text.trimmed();
      r.codIsInfoLine = true;
      r.InfoLine = text.trimmed();
      r.cod1 = kInfoLine;
      r.codOn = true;
    } else if (isPoint) {
      r.dp = nm;
      r.x = c1;
      r.y = c2;
      r.z = c3;
      r.cod1 = code.trimmed();
      r.codOn = true;
    } else {
      continue;
    }
    E.append(r);
  }
  EndProgress();
  return kCooOk;
}

int TCoo::LoadText() {
  E.clear();
  QStringList lines;
  TEncodingType enc = FDefaultEncoding;
  if (!LoadListFromFileEnc(FFileName.trimmed(), &lines, enc)) return kCooNoRecord;
  FDefaultEncoding = enc;
  if (lines.isEmpty()) return kCooNoRecord;
  E.reserve(lines.size());
  BeginProgress(int(lines.size()));
  for (int i = 0; i < lines.size(); ++i) {
    StepProgress(i);
    const QString s = lines[i].trimmed();
    if (s.isEmpty()) continue;
    QString nm, code;
    double a = 0, b = 0, c = 0;
    bool ok = FIsCsv ? ParsePointLine(s, FChCsv, nm, a, b, c, code, FRecordInfoLine)
                     : ParseFreePointLine(s, nm, a, b, c, code, FRecordInfoLine);
    if (!ok) nm = s;
    if (ok && FTipNEZ == 1) std::swap(a, b);
    if (!ok && !FRecordInfoLine) continue;
    TRecCoo r;
    r.dp = nm;
    r.x = a;
    r.y = b;
    r.z = c;
    r.cod1 = code.trimmed();
    r.codOn = true;
    if (FRecordInfoLine && (!ok || r.cod1 == kInfoLine)) {
      r.codIsInfoLine = true;
      r.InfoLine = s;
      r.x = r.y = r.z = 0;
      r.cod1 = kInfoLine;
    }
    E.append(r);
  }
  EndProgress();
  return kCooOk;
}

QString TCoo::Num(double v, int decimals, int minDecimals, bool clear) const {
  QString s = QString::number(v, 'f', std::max(0, decimals));
  if (clear && s.contains(u'.')) {
    const int dot = int(s.indexOf(u'.'));
    const int keep = std::max(1, minDecimals);
    while (s.size() - dot - 1 > keep && s.endsWith(u'0')) s.chop(1);
  }
  return s;
}

QString TCoo::GetLinCoo(int i, QChar sep, bool pad) const {
  const TRecCoo& r = E[i];
  QString name = r.dp;
  if (name.contains(u' ') || name.contains(u',') || name.contains(u';') || name.contains(sep))
    name = u'"' + name + u'"';
  if (pad) name = name.leftJustified(40, u' ', true);
  QString line = name + sep + Num(r.x, FNrZecCoo, FNrZecCooMin, FClearZerosCoo) + sep +
                 Num(r.y, FNrZecCoo, FNrZecCooMin, FClearZerosCoo) + sep;
  if (FWriteCota) line += Num(r.z, FNrZecCoo_Cota, FNrZecCotaMin, FClearZerosCota) + sep;
  return line + r.cod1;
}

bool TCoo::SaveXml() {
  auto doc = XmlNewDocRoot(QStringLiteral("points"), QStringLiteral("1.0"));
  XmlPointsBegin(doc->document_element(), kLayoutNEHcode, QString(), FPlainUnits);
  for (int i = 0; i < E.size(); ++i) {
    StepProgress(i);
    const TRecCoo& r = E[i];
    if (r.codIsInfoLine)
      XmlPointsAddText(kLayoutNEHcode, r.InfoLine);
    else
      XmlPointsAdd(kLayoutNEHcode, r.dp, r.x, r.y, r.z, r.cod1, FNrZecCoo, FNrZecCoo_Cota);
  }
  TSaveResult saved;
  const bool ok = XmlSaveFile(*doc, FFileName.trimmed(), &saved);
  if (!ok) FLastError = saved.Reason;
  return ok;
}

bool TCoo::SaveToTipFile(const TEncodingType* enc) {
  FLastError.clear();
  const QString name = FFileName.trimmed();
  if (E.isEmpty() || name.isEmpty()) return true;
  if (FTipFile >= 0) return SaveInstrument(name);
  BeginProgress(int(E.size()) - 1);
  bool ok = true;
  if (FIsXml) {
    ok = SaveXml();
  } else {
    const QChar sep = FTipFile == kTipTab ? QChar(u'\t') : FTipFile == kTipBlank ? QChar(u' ') : FChCsv;
    QStringList lines;
    for (int i = 0; i < E.size(); ++i) {
      StepProgress(i);
      lines.append(E[i].codIsInfoLine ? E[i].InfoLine : GetLinCoo(i, sep, FTipFile == kTipTab));
    }
    TSaveResult saved;
    ok = SaveListToFile(lines, name, enc ? *enc : FDefaultEncoding, &saved);
    if (!ok) FLastError = saved.Reason;
  }
  EndProgress();
  if (!ok && FLastError.isEmpty())
    FLastError = QStringLiteral("Cannot save the file \"%1\" in the folder \"%2\".")
                     .arg(QFileInfo(name).fileName(), QFileInfo(name).absolutePath());
  return ok;
}

bool TCoo::SaveInstrument(const QString& name) {
  LoadInstrumentDefFile();
  if (FTipFile >= InstrList().size()) {
    FLastError = QStringLiteral("No instrument definition %1.").arg(FTipFile);
    return false;
  }
  TTradCoo t(FTipFile);
  t.NrZecCoo = std::max(FNrZecCoo, FNrZecCota);
  QString text = t.GetLinIniTx();
  BeginProgress(int(E.size()) - 1);
  for (int i = 0; i < E.size(); ++i) {
    StepProgress(i);
    const TRecCoo& r = E[i];
    if (r.codIsInfoLine) continue;
    t.DP = r.dp;
    t.N = r.x;
    t.E = r.y;
    t.Z = r.z;
    t.CP = r.cod1;
    bool ok = false;
    const qlonglong num = r.dp.toLongLong(&ok);
    if (!t.Instr().AcceptAlphaChar && !(ok && num >= 1 && num <= 2147483647)) {
      // Instruments with numeric names get the position, the name goes to the code.
      t.CP = r.dp + u'-' + r.cod1;
      t.DP = QString::number(i + 1);
    }
    for (int k = 0; k < t.GetCountLinMax(); ++k) {
      bool noSpace = false;
      const QString line = t.GetLinCooTx(k, noSpace);
      if (noSpace) {
        FLastError = QStringLiteral("Point \"%1\": a value has no room in its field; \"%2\" was not written.")
                         .arg(r.dp, name);
        EndProgress();
        return false;
      }
      text += line;
    }
  }
  text += t.GetLinFinTx();
  EndProgress();
  // The safe-save routine checks the flush and fsync that QSaveFile's commit
  // may report as done on a full disk.
  const TSaveResult saved = SaveFileSafely(name, EncodeCodePage(text, kCodePageAnsi));
  if (!saved) {
    FLastError = saved.Reason;
    return false;
  }
  return true;
}

}  // namespace plovit
