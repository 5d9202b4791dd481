// The update command of the drawing data (see WorkLspUpi.h).
#include "WorkLspUpi.h"

#include "InfoLucr.h"
#include "WorkLsp.h"
#include "WorkLspData.h"
#include "WorkMigrate.h"

#include "CadWindow.h"
#include "CodesVUD.h"
#include "FctConv.h"
#include "Parcela.h"
#include "FctStr.h"
#include "LispText.h"
#include "LspContainer.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "SirutaVUD.h"
#include "UtilStream.h"
#include "VudGlobals.h"

#include <QFile>

#include <cmath>

namespace plovit::cadastre {

namespace {

constexpr int32_t kUpiCurrentVer = 17300;

// "17.3" as thousandths (17300); 0 when it is no number.
int32_t UpiVersion(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok && v > 0 && v < 1000 ? int32_t(std::lround(v * 1000)) : 0;
}

int32_t UpiInt(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

bool UpiBool(const QString& s) { return s.startsWith(u'T', Qt::CaseInsensitive); }

QString UpiDir(const QString& s) { return s.isEmpty() || s.endsWith(u'/') ? s : s + u'/'; }

// Positions 1 to 8 and 21, 22 of a record: the authorised person.
void UpiPersAut(const QStringList& l, cadastre::TPersAut& p) {
  p.TipPers = l[1] == QLatin1String("PJA") ? cadastre::tpaJuridica : cadastre::tpaFizica;
  p.Nume = l[2], p.Prenume = l[3], p.CnpCui = l[4], p.SerAut = l[5], p.NrAut = l[6];
  p.CatClsIdx = UpiInt(l[7]), p.CatCls = l[8];
  p.FisSemn = l[21], p.ResFis = UpiInt(l[22]);
}

// The record of a sector (all positions up to 29) or of a multiple-cadastre
// work (every position its writer writes, 1 to 30) in the current form.
QStringList UpiWorkRecord(const QStringList& l, bool sect) {
  TInfo i;
  i.Clear();
  UpiPersAut(l, i.PersAut);
  i.LucrNr = l[9], i.LucrData = l[10], i.SectNr = l[11], i.Siruta = UpiInt(l[12]);
  i.DestTerenType = uint8_t(int8_t(UpiInt(l[13])));
  i.ImobImprej = l[14], i.ZonaCoop = l[15], i.CategFol = l[16], i.MentTeren = l[17];
  i.XmlFile = l[18];
  i.CaleActe = sect ? UpiDir(l[19]) : l[19];
  i.CaleDocs = sect ? UpiDir(l[20]) : l[20];
  i.MdbFile = l[23], i.CsvFile = l[24], i.AcceptGoluri = UpiBool(l[25]);
  i.FixNrZecCoo = l[26].trimmed().isEmpty() ? (cadastre::RoundCoo ? NrZecCoo : -1) : UpiInt(l[26]);
  i.OmitDblNrCad = l[27], i.OmitDblNrCF = l[28], i.OmitDblNrIE = l[29];
  if (!sect) i.BazaDwgPIT = l[30];
  return i.GetLstStr(QLatin1String(kWorkDataVersion));
}

QStringList UpiUatRecord(const QStringList& l) {
  TInfoUAT i;
  i.Clear();
  UpiPersAut(l, i.PersAut);
  i.LucrNr = l[9], i.LucrData = l[10], i.Siruta = UpiInt(l[12]);
  i.XmlFile = l[18], i.CaleFisSC = l[19], i.CaleDocs = l[20], i.MdbFile = l[23];
  i.AcceptIzolate = UpiBool(l[25]);
  i.FixNrZecCoo = l[26].trimmed().isEmpty() ? (cadastre::RoundCoo ? NrZecCoo : -1) : UpiInt(l[26]);
  i.OmitDblNrCad = l[27], i.HasValidGeom = UpiBool(l[28]), i.AcceptGoluri = UpiBool(l[29]);
  i.OmitDblNrCF = l[30], i.OmitDblNrIE = l[31];
  return i.GetLstStr(QLatin1String(kWorkDataVersion), l[11]);
}

enum TUpiKind { ukNone, ukSect, ukMulti, ukUat };

// One string of a data list back into the program's form.
QString UpiReadString(const QString& s, TUpiKind kind, int slot, bool oldHost) {
  if (kind == ukUat) return UnescapeStr(s);
  QString t = s;
  const int lastZip = kind == ukSect ? 14 : 12;
  if (slot >= 10 && slot <= lastZip && t.endsWith(u'\t')) {
    QString plain;
    if (InflateDrawingText(t, plain)) t = plain;
    else {
      ShowMsgVUD(2752);
      t.clear();
    }
  }
  t = UnescapeStr(t);
  return oldHost ? EscapeNonRomanian(t) : t;
}

}  // namespace

bool UpdateDrawingDataFromEntities(const QString& entityFile, const QString& scriptFile, const QString& appName,
                                   int outlineCount, const QString& sirutaFile, TUpiResult& result, int oldHost) {
  result = TUpiResult();
  if (outlineCount <= 0) return true;
  const bool old = oldHost < 0 ? IsCadKind1BeforeRelease23() : oldHost > 0;
  // the list, emptied once read
  TEncodingType enc = etANSI;
  QString text = QFile::exists(entityFile) ? LoadTextFileEnc(entityFile, enc) : QString();
  {
    QFile f(entityFile);
    if (f.exists() && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
  }
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = text.split(u'\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  result.closeCall = QStringLiteral("(SetPlovCfg)");
  if (lines.isEmpty()) return true;
  if (!ObjSiruta().IsLoaded()) ObjSiruta().LoadFromFile(sirutaFile);

  documents::TLspContainer lsp;
  lsp.OpenLspFile(scriptFile, false);
  lsp.InitParamLisp(appName, QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"),
                    QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"));
  TLspLibArgs args;
  args.regAppName = appName;
  lsp.AddFunctionsFor({"GetValEnt", "GetEntName", "EntGet2", "EntGet3", "HandEnt2", "EntHasVloLdata", "DelEntLdata"},
                      args);
  int32_t defVer = 14200;
  int done = 0, lastPct = -1;
  auto at = [&lines](qsizetype i) { return i < lines.size() ? lines[i] : QString(); };
  qsizetype k = 0;
  while (k < lines.size()) {
    const QString key = lines[k].trimmed();
    if (key == QLatin1String("PLOVIT_SC") || key == QLatin1String("PLOVIT_CM") || key == QLatin1String("PLOVIT_UAT")) {
      const int32_t ver = UpiVersion(at(k + 1));
      if (ver < 13000 || ver > kUpiCurrentVer) break;  // a version this program does not know stops the scan
      defVer = ver;
      QStringList rec;
      for (int i = 0; i < kInfoLstStrCount; ++i) rec << at(k + 1 + i);
      rec << QString();  // position 35 of a short list
      const QStringList out = key == QLatin1String("PLOVIT_UAT") ? UpiUatRecord(rec)
                                                                 : UpiWorkRecord(rec, key == QLatin1String("PLOVIT_SC"));
      LspWriteWorkRecord(key, out, lsp);
      k += 1 + kInfoLstStrCount;
      continue;
    }
    if (key != QLatin1String("IMOB_DATA")) {
      ++k;
      continue;
    }
    // an outline block
    ++k;
    ++done;
    if (const int pct = int(100.0 * done / outlineCount); pct != lastPct) {
      lastPct = pct;
      lsp.WriteLnText(QStringLiteral("(qqcp)(redraw)"));
    }
    const bool withVx = at(k++).trimmed().startsWith(u'T', Qt::CaseInsensitive);  // the vertices follow
    int32_t ver = defVer;
    QString handle;
    QStringList vals;  // vals 2 .. last
    TUpiKind kind = ukNone;
    QString sectNr, siruta;
    if (at(k).trimmed() == QLatin1String("T")) {
      ++k;
      const int m = UpiInt(at(k++));
      kind = (m == 18 || (m == 17 && defVer <= 13200))   ? ukSect
             : (m == 17 || (m == 16 && defVer <= 14200)) ? ukMulti
             : m == 13                                   ? ukUat
                                                         : ukNone;
      if (kind != ukNone) {
        const int count = kind == ukSect ? 16 : kind == ukMulti ? 15 : 11;
        handle = at(k++).trimmed();
        QStringList raw;
        for (int i = 0; i < m - 2; ++i) raw << at(k++);
        while (raw.size() < count) raw << QString();
        if (kind == ukMulti && m == 16) raw[14] = raw[13], raw[13] = raw[12];  // vals 16 <- 15 <- 14
        for (int i = 0; i < count; ++i) vals << UpiReadString(raw[i], kind, i + 2, old);
        sectNr = UnescapeStr(at(k++));
        const QString sirLine = at(k++);
        siruta = sirLine.section(u',', 0, 0);
        if (const int32_t v = UpiVersion(sirLine.section(u',', 1)); v > 0) ver = v;
        if (ver <= 14200 && kind == ukSect) {
          vals[8] = UpgradeImobCsvWithUnits(vals[8], true, ver, kUpiCurrentVer);
          vals[11] = UpgradeRegistrationsCsv(vals[9], vals[10], vals[11], ver, kUpiCurrentVer);
          vals[12] = UpgradeContestsCsv(vals[9], vals[12], ver, kUpiCurrentVer);
        } else if (ver <= 14200 && kind == ukMulti) {
          vals[8] = UpgradeImobCsvWithUnits(vals[8], false, ver, kUpiCurrentVer);
        }
      }
    }
    // the vertices: free point lines, rounded as the coordinates are, the
    // repeated closing vertex dropped
    TParcela outline;
    for (; k < lines.size() && lines[k].trimmed() != QLatin1String("END"); ++k) {
      if (!withVx) continue;
      QString name, code;
      double x = 0, y = 0, z = 0;
      if (!ParseFreePointLine(lines[k], name, x, y, z, code, false)) continue;
      if (cadastre::RoundCoo) x = RoundDec(x, GetNrZecCooRound()), y = RoundDec(y, GetNrZecCooRound());
      TParcPoint pt;
      pt.SetNoPt(name);
      pt.X = x, pt.Y = y;
      outline.AddPoint(pt);
    }
    ++k;
    if (const int n = outline.CountPoint(); n > 1) {
      const TParcPoint a = outline.GetPoint(0), b = outline.GetPoint(n - 1);
      if (std::fabs(a.X - b.X) < 1e-8 && std::fabs(a.Y - b.Y) < 1e-8) outline.SetCountPoint(n - 1);
    }
    if (kind == ukUat && withVx) {
      // the limit's kind by its canonical name (the old spelling corrected,
      // an unknown name emptied)
      const uint8_t lk = GetLimitTypeIndex(vals[2]);
      vals[2] = lk == 255 ? QString() : CodeText(ctLimitType, lk, 0);
      if (ver <= 14200)
        vals[3] = UpgradeVecLimUATCsv(vals[2], vals[3], outline.CountPoint() > 0 ? &outline : nullptr, ver,
                                      kUpiCurrentVer);
    }
    if (kind == ukNone || handle.isEmpty()) continue;
    lsp.InitLstStrings(QStringLiteral("LstImobData"), QStringLiteral("SD"), documents::TLspContainer::kLongText);
    for (const QString& s : vals) lsp.AddStrToLstStrings(s, true);
    lsp.AddStrToLstStrings(sectNr, true);
    lsp.AddStrToLstStrings(siruta + u',' + QLatin1String(kWorkDataVersion), true);
    lsp.DoneLstStrings();
    lsp.WriteLnText(QStringLiteral("(setq entpl (HandEnt2 ") + LispString(handle) + QStringLiteral("))"));
    lsp.WriteLnText(QStringLiteral("(setq entplg (EntGet2 entpl))"));
    lsp.WriteLnText(QStringLiteral("(DelEntLdata entpl entplg)"));
    lsp.WriteLnText(QStringLiteral("(if (and (> (length LstImobData) 0) entplg)(progn (vlax-ldata-put entpl "
                                   "\"IMOB_DATA\" LstImobData)(setq entplg (EntGet2 entpl))))"));
  }
  lsp.DoneParamLisp();
  result.scriptWritten = lsp.CloseLspFile();
  return result.scriptWritten;
}

}  // namespace plovit::cadastre
