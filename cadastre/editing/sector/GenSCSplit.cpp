#include "GenSCSplit.h"

#include <QRegularExpression>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <algorithm>
#include <map>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "UtilLstStr.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

const QString kColNames[2] = {QString::fromUtf8("Planşa"), QString::fromUtf8("Observaţii de lucru")};

void SplitOmitList(const QString& text, TStringList& list) { AddSplitToList(text, QStringLiteral(","), &list, false, false); }

// The entry of the accepted duplicate list a number of the property
// matches (the whole text, or the first listed of its "," parts).
void AddMatchedOmit(const QString& number, const TStringList& source, QStringList& out) {
  if (number.isEmpty() || source.Count() == 0) return;
  const int i = ListIndexOfAnyField(&source, number, u',');
  if (i >= 0) out << source.Strings(i);
}

QString JoinNatural(QStringList l) {
  std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  return l.join(QLatin1Char(','));
}

void LetEventsThrough(int i) {
  if (i % 100 == 0 && QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

void TSCSplitSettings::Read(const QString& optFile) {
  if (optFile.isEmpty()) return;
  const TIniFis ini(optFile, true);
  const QString s = QString::fromUtf16(kSCSplitSection);
  colNrSC = std::clamp(ini.ReadInteger(s, QStringLiteral("ColNrSC"), colNrSC), 0, 1);
  // A stored prefix that would lead out of the chosen folder is not taken.
  if (const QString p = ini.ReadString(s, QStringLiteral("PrefixSC"), prefixSC); SCSplitPrefixAccepted(p)) prefixSC = p;
  sortIdTeren = ini.ReadBool(s, QStringLiteral("SortIdTeren"), sortIdTeren);
  incNrLucr = ini.ReadBool(s, QStringLiteral("IncNrLucr"), incNrLucr);
}

bool TSCSplitSettings::Write(const QString& optFile, int tries) const {
  if (optFile.isEmpty()) return false;
  TIniFis ini(optFile, true);  // the model only: written through the bounded save
  const QString s = QString::fromUtf16(kSCSplitSection);
  ini.WriteInteger(s, QStringLiteral("ColNrSC"), colNrSC);
  ini.WriteString(s, QStringLiteral("PrefixSC"), prefixSC);
  ini.WriteBool(s, QStringLiteral("SortIdTeren"), sortIdTeren);
  ini.WriteBool(s, QStringLiteral("IncNrLucr"), incNrLucr);
  return SaveIniWithRetries(ini, tries);
}

bool SCSplitPrefixAccepted(const QString& prefix) {
  for (const QChar c : prefix)
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
  return prefix != QLatin1String(".") && prefix != QLatin1String("..");
}

int GetSectNrFromCell(const QString& text) {
  const auto asInt = [](const QString& t) { return IsIntInRange(t, 0, 2147483647, true) ? t.trimmed().toInt() : -1; };
  if (const int k = asInt(text); k >= 0) return k;
  if (!text.contains(u'-')) return -1;
  return asInt(StrBefore(text, QStringLiteral("-")).trimmed());
}

QString SCSplitGroupCellRest(const QString& text, int sectNr) {
  QString t = ReplaceFirst(text, QString::number(sectNr), QString()).trimmed();
  if (t.startsWith(u'-')) t[0] = u' ';
  return t.trimmed();
}

bool CheckInputs(const TSCSplitInput& in, TSCSplitResult& res) {
  const QString folderText = in.folder.trimmed();
  if (folderText.isEmpty()) {
    ShowMsgVUD(1624);
    res.status = TSCSplitResult::NoFolder;
    return false;
  }
  if (!DirExists(folderText)) {
    ShowMsgVUD(1621, folderText);
    res.status = TSCSplitResult::FolderMissing;
    return false;
  }
  if (!SCSplitPrefixAccepted(in.set.prefixSC)) {
    const QString why = QString::fromUtf8("Prefixul „%1” nu poate fi folosit în numele fişierelor SCxml "
                                          "(conţine un separator de cale sau un caracter nepermis).")
                            .arg(in.set.prefixSC);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    res.status = TSCSplitResult::BadPrefix;
    return false;
  }
  return in.rows && in.fileSC && in.rows->RowCount() > in.rows->FixedRows();
}

TSCSplitResult MakeMultiSC(const TSCSplitInput& in, const std::function<bool()>& continueExec,
                           TWorkProgress* progress) {
  TSCSplitResult res;
  if (!CheckInputs(in, res)) return res;
  const QString folderText = in.folder.trimmed();
  const TWorkRowStore& grid = *in.rows;
  const int g = in.set.GroupCol();
  const QString folder = DirWithSlash(folderText);

  // The work information every new file starts from.
  TInfo base = in.fileSC->Info();
  base.PersAut = in.persAut;
  base.LucrData = in.dataLucr.isValid() ? in.dataLucr.toString(QStringLiteral("dd.MM.yyyy")) : QString();
  base.OperType = kSCSplitOperType;
  base.CaleActe = base.CaleActe.isEmpty() ? QString() : DelPathPrefix(folder, DirWithSlash(base.CaleActe));
  base.MdbFile = DelPathPrefix(folder, base.MdbFile);
  TStringList omitIE, omitCad, omitCF;
  SplitOmitList(base.OmitDblNrIE, omitIE);
  SplitOmitList(base.OmitDblNrCad, omitCad);
  SplitOmitList(base.OmitDblNrCF, omitCF);

  // Every row must name its sector before anything is written.
  QList<int> sectors;
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
    const int k = GetSectNrFromCell(grid.Cell(g, r));
    if (k < 0) {
      if (in.selectCell) in.selectCell(g, r);
      ShowMsgVUD(1626, QString::number(r), kColNames[in.set.colNrSC == 0 ? 0 : 1]);
      res.status = TSCSplitResult::BadSectNr;
      res.badRow = r;
      return res;
    }
    if (!sectors.contains(k)) sectors << k;
  }
  if (sectors.isEmpty()) return res;
  std::sort(sectors.begin(), sectors.end());
  ResetOverwriteAll();
  const int dataRows = grid.RowCount() - grid.FixedRows();
  TWorkProgressRun run(progress, 2 * dataRows);
  const auto step = [&] {
    if (progress) progress->Step();
  };
  const auto stopped = [&] { return continueExec && !continueExec(); };

  QString nrLucr = in.nrLucr;
  for (const int k : sectors) {
    TFileDocCad f(true);
    f.SetStringsGridColsSize(kSectorColCount);
    f.SetStringsGridRowsSize(1);
    QStringList matchIE, matchCad, matchCF;
    std::vector<std::pair<int64_t, int>> pairs;
    int32_t firstSiruta = 0;
    bool hasIntra = false, hasExtra = false;
    int seen = 0;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
      if (stopped()) {
        res.status = TSCSplitResult::Stopped;
        return res;
      }
      if (GetSectNrFromCell(grid.Cell(g, r)) != k) continue;
      step();
      LetEventsThrough(++seen);
      const TWorkRecord& rec = grid.Record(r);
      if (!grid.Cell(wcImobil, r).isEmpty() && !rec.Unread[TWorkRecord::rpImobil]) {
        const TImobil& im = rec.Imobil;
        const int32_t s = im.FAddress.Siruta();
        if (firstSiruta <= 0 && s > 0) firstSiruta = s;
        if (im.FAddress.DestTerenType() == 1) hasIntra = true;
        if (im.FAddress.DestTerenType() == 0) hasExtra = true;
        AddMatchedOmit(im.FNrIE, omitIE, matchIE);
        AddMatchedOmit(im.FNrCad, omitCad, matchCad);
        AddMatchedOmit(im.FNrCF, omitCF, matchCF);
      }
      int64_t idTeren = 0;
      if (!TryStrToInt64(KeepDigits(grid.Cell(wcIdTeren, r)), idTeren)) idTeren = 0;
      pairs.emplace_back(idTeren, r);
    }
    f.SetStringsGridRowsSize(int(pairs.size()) + 1);
    if (in.set.sortIdTeren)
      std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TWorkRowStore& out = f.Rows();
    int row = 1;
    for (const auto& [id, src] : pairs) {
      (void)id;
      if (stopped()) {
        res.status = TSCSplitResult::Stopped;
        return res;
      }
      step();
      LetEventsThrough(row);
      for (int c = 0; c < kSectorColCount; ++c) out.SetCell(c, row, grid.Cell(c, src));
      out.SetCell(g, row, SCSplitGroupCellRest(grid.Cell(g, src), k));
      if (const TParcela* p = grid.Outline(src)) {
        auto copy = std::make_unique<TParcela>();
        copy->CopyFrom(p);
        out.SetOutline(row, std::move(copy));
      }
      ++row;
    }
    TInfo t = base;
    t.LucrNr = nrLucr;
    t.SectNr = QString::number(k);
    if (hasIntra && hasExtra) {
      t.Siruta = in.sirutaUAT;
      t.DestTerenType = 2;
    } else {
      t.Siruta = std::max(firstSiruta, 0);
      t.DestTerenType = ObjSiruta().GetDestTerenFromSiruta(t.Siruta);
    }
    t.OmitDblNrIE = JoinNatural(matchIE);
    t.OmitDblNrCad = JoinNatural(matchCad);
    t.OmitDblNrCF = JoinNatural(matchCF);
    const QString fileName = folder + in.set.prefixSC + QString::number(k) + QStringLiteral(".SCxml");
    // An existing file asked about (yes-to-all form); a new one must be free.
    const int answer = ConfirmWriteDocFile(true, true, fileName, false);
    if (answer == mrCancel) {
      res.status = TSCSplitResult::Stopped;
      return res;
    }
    if (answer != mrYes) continue;
    f.Info() = t;
    f.OptSectCad().SaveFileBak = false;
    TFileHandle h;
    QString why;
    const bool ok = f.SaveToXmlFile(fileName, false, false, h, &why);
    ReleaseFileLock(h);
    if (!ok) {
      // The writer has shown why; the next sectors are still tried.
      std::fprintf(stderr, "Plovit: the sector file \"%s\" was not written: %s\n", qPrintable(fileName),
                   qPrintable(why));
      continue;
    }
    ++res.nrSaved;
    res.files << fileName;
    if (!nrLucr.isEmpty() && in.set.incNrLucr) nrLucr = IncNrLucrSC(nrLucr);
  }
  res.status = TSCSplitResult::Completed;
  return res;
}

QString IncNrLucrSC(const QString& nrLucr) {
  static const QRegularExpression re(QStringLiteral("^(.*?)(\\d+)(\\s*/\\s*)(\\d{4})(\\s*)$"));
  const QRegularExpressionMatch m = re.match(nrLucr);
  if (!m.hasMatch()) return IncNameNumber(nrLucr, 1);
  const QString num = m.captured(2);
  QString next = QString::number(num.toLongLong() + 1);
  if (next.size() < num.size()) next = next.rightJustified(num.size(), u'0');
  return m.captured(1) + next + m.captured(3) + m.captured(4) + m.captured(5);
}

}  // namespace plovit::cadastre::editing
