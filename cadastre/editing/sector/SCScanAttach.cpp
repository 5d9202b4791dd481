#include "SCScanAttach.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "CodesVUD.h"
#include "Contested.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenCMScans.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "TextNormVUD.h"
#include "WinFct.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {


// A "-" between a prefix and a number reads like a blank.
QString DashAsBlank(QString s) {
  s.replace(u'-', u' ');
  return s;
}

// A stored link made absolute: under the deeds folder when the file is
// there, else under the work's folder.
QString ScanResolve(const QString& ref, const QString& base1, const QString& base2) {
  if (ref.isEmpty() || QFileInfo(ref).isAbsolute()) return ref;
  if (!base1.isEmpty() && QFileInfo::exists(base1 + ref)) return base1 + ref;
  if (!base2.isEmpty() && QFileInfo::exists(base2 + ref)) return base2 + ref;
  return (base1.isEmpty() ? base2 : base1) + ref;
}

bool ScanIsTPName(const QString& full) {
  const QString b = QFileInfo(full).completeBaseName().toUpper();
  return b.startsWith(QLatin1String("TP")) || b.startsWith(QLatin1String("T.P.")) || b.startsWith(QLatin1String("T-"));
}

bool ScanRowEmpty(const TWorkRowStore& rows, int row) {
  for (int c = rows.FixedCols(); c < rows.ColCount(); ++c)
    if (!rows.Cell(c, row).isEmpty()) return false;
  return true;
}

// One row: every list read into a copy, the links set there and the changed
// cells written when the row is done (Cancel drops them).
class TSCScanRow {
 public:
  TSCScanRow(TWorkRowStore& rows, TSCScanFiles& scans, const TSCScanRunIn& in, TSCScanRun& out)
      : R(rows), S(scans), In(in), Out(out) {}

  // false: Cancel ended the run.
  bool Row(int row) {
    FRow = row;
    FLines.clear();
    FSheet = false;
    FPersons.reset(), FDeeds.reset(), FContests.reset();
    FAttached = 0;
    FRowWritten = false;
    const TFilterAttDeed& f = In.filter;
    TImobil im;
    const bool read = !R.Cell(wcImobil, row).isEmpty() && R.ReadProperty(row, im);
    if (f.Active && !f.SelectsImob(read && !im.FNrCF.isEmpty(), read && !im.FNrIE.isEmpty(),
                                   read && !im.FNrCad.isEmpty()))
      return true;
    FIdTeren = R.Cell(wcIdTeren, row).trimmed();
    const bool go = (!read || (f.Active && f.LockDescImob) || Sheet(im)) &&
                    ((f.Active && f.LockTitlPers) || Persons()) && ((f.Active && f.LockActe) || Deeds(read ? &im : nullptr)) &&
                    ((f.Active && f.LockContest) || Contests());
    if (!go) return false;
    // The changed parts go back through the row's record, in column order.
    if (FSheet) R.SetPartRecorded(FRow, im);
    if (FPersons) R.SetPartRecorded(FRow, *FPersons);
    if (FDeeds) R.SetPartRecorded(FRow, *FDeeds);
    if (FContests) R.SetPartRecorded(FRow, *FContests);
    if (FAttached > 0) {
      Out.Report << FLines;
      Out.Attached += FAttached;
    }
    return true;
  }

  // The row's header line, once per row, ahead of its documents' lines
  // (kept with the row's links until the row is done: Cancel drops both).
  void AddMsgRowAttach(int row, bool& written) {
    if (written) return;
    written = true;
    CMReportAdd(FLines, QStringLiteral("Rândul: %1, ID teren: %2").arg(row).arg(R.Cell(wcIdTeren, row)), false, false,
                -1, row);
  }

  // Whether the found file replaces the document's link: Yes at once without
  // a link; else the document's question (naming its row and column) asked
  // with the apply-to-all box (6 Yes, 7 No, 2 Cancel).
  int AskAttachNewFile(int question, int col, int row, const QString& ref, const QString& what) {
    if (ref.isEmpty()) return mrYes;
    Q_UNUSED(col);
    const QString rowText = QString::number(row);
    const QString text =
        what.isNull() ? GetQuestionVUD(question, rowText, ref) : GetQuestionVUD(question, rowText, what, ref);
    return FAsk.Ask(text);
  }

 private:
  // 0 nothing, 1 attached, -1 cancelled; ref is replaced on Yes.
  int Offer(QString& ref, const QString& found, int question, int col, const QString& what, int32_t id,
            const QString& line) {
    if (found.isEmpty()) return 0;
    const QString attached = ScanResolve(ref, In.caleActe, In.caleLucr);
    if (!attached.isEmpty() && SameScanFileSC(attached, found)) {
      ++Out.Identified;
      return 0;
    }
    const int a = AskAttachNewFile(question, col, FRow, ref, what);
    if (a == mrCancel) return -1;
    if (a != mrYes) return 0;
    ref = RelPath2(found, In.caleActe, In.caleLucr);
    AddMsgRowAttach(FRow, FRowWritten);
    if (!line.isEmpty()) CMReportAdd(FLines, QStringLiteral("- ") + line, true, false, col, FRow, id);
    CMReportAdd(FLines, QStringLiteral("- fişier ataşat: ") + CMQuoted(ref), true, false, col, FRow, id);
    ++FAttached;
    return 1;
  }

  bool Sheet(TImobil& im) {
    const QString found = S.FindScanFile(QStringLiteral("FD"), FIdTeren, true);
    const int r = Offer(im.FScanFileFisaDate, found, 376, wcImobil, QString(), 0,
                        QStringLiteral("fişa de date a imobilului cu ID teren: ") + FIdTeren);
    if (r > 0) FSheet = true;
    return r >= 0;
  }

  bool Persons() {
    if (R.Cell(wcPersoane, FRow).isEmpty()) return true;
    TWorkRecord rec;
    R.ReadRecordParts(FRow, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons]) return true;
    TPersonList& l = *rec.Persons;
    bool changed = false;
    for (int i = 0; i < l.Count(); ++i) {
      TPerson p = l.GetPerson(i);
      const QString cnp = p.CnpCui.trimmed();
      if (cnp.isEmpty()) continue;
      const QString found = S.FindScanFile(QString(), cnp, true);
      const QString name = (p.LastName() + u' ' + p.FirstName()).trimmed();
      const int r = Offer(p.ScanFile, found, 361, wcPersoane, name, p.GetIdChkSum(),
                          QStringLiteral("persoana: %1, CNP/CUI: %2").arg(CMQuoted(name), cnp));
      if (r < 0) return false;
      if (r > 0) l.SetPerson(i, p), changed = true;
    }
    if (changed) FPersons = l;
    return true;
  }

  bool Deeds(const TImobil* p) {
    // An empty cell reads as no deeds (the whole-work files are still offered).
    TWorkRecord rec;
    R.ReadRecordParts(FRow, {TWorkRecord::rpDeeds}, rec);
    if (rec.Unread[TWorkRecord::rpDeeds]) return true;
    TDeedList& l = *rec.Deeds;
    bool changed = false;
    for (int i = 0; i < l.Count(); ++i) {
      TDeed d = l.GetDeed(i);
      if (In.filter.Active && In.filter.HasAvoidDeeds() && In.filter.FindDeed(d)) continue;
      if (d.Number.trimmed().isEmpty()) continue;
      QString found = S.FindScanFile(QString(), d.Number, false);
      if (!found.isEmpty() && !d.IsTP() && ScanIsTPName(found)) found.clear();
      if (!found.isEmpty()) S.MarkUsed(found);
      const QString nd = d.Number + u'/' + DateToStrOrEmpty(d.Data, FormatSettings());
      const int r = Offer(d.ScanFile, found, 362, wcActe, nd, d.GetIdChkSum(), QStringLiteral("actul: ") + nd);
      if (r < 0) return false;
      if (r > 0) l.SetDeed(i, d), changed = true;
    }
    if (p && !p->FNrIE.isEmpty()) {
      const QString found = S.FindScanFile(QStringLiteral("CF"), p->FNrIE, true);
      const int r = Offer(l.FScanFileExtrCF, found, 363, wcActe, QString(), 0, QStringLiteral("extras CF / copia CF"));
      if (r < 0) return false;
      changed = changed || r > 0;
    }
    {
      QString found = FIdTeren.isEmpty() ? QString() : S.FindScanFile(QStringLiteral("ACTE"), FIdTeren, true);
      if (found.isEmpty() && p && p->FAddress.IsValid() && p->FAddress.IsIntravilan() && p->FAddress.StreetType >= 0 &&
          !p->FAddress.StreetName().isEmpty() && !p->FAddress.PostalNumber.isEmpty())
        found = S.FindScanFileByAddress(CodeText(ctStreetType, p->FAddress.StreetType, 3), p->FAddress.StreetName(),
                                        p->FAddress.PostalNumber, true);
      const int r = Offer(l.FScanFileActeTot, found, 384, wcActe, QString(), 0, QStringLiteral("fişier cu toate actele"));
      if (r < 0) return false;
      changed = changed || r > 0;
    }
    if (changed) FDeeds = l;
    return true;
  }

  bool Contests() {
    TContestedList l;
    if (!R.ReadContested(FRow, l)) return true;
    bool changed = false;
    for (int i = 0; i < l.Count(); ++i) {
      TContested c = l.GetContested(i);
      const int32_t id = c.GetIdChkSum();
      bool set = false;
      if (c.ContestNr > 0) {
        const QString nr = QString::number(c.ContestNr);
        const int r = Offer(c.ScanFileContest, S.FindScanFile(QStringLiteral("CR"), nr, true), 364, wcContestatii,
                            c.GetTextContest(), id, QStringLiteral("contestaţia nr.: ") + nr);
        if (r < 0) return false;
        set = set || r > 0;
      }
      if (c.SolutionNr > 0) {
        const QString nr = QString::number(c.SolutionNr);
        const int r = Offer(c.ScanFileSolution, S.FindScanFile(QStringLiteral("PV"), nr, true), 365, wcContestatii,
                            c.GetTextSolution(), id, QStringLiteral("P.V.soluţie nr.: ") + nr);
        if (r < 0) return false;
        set = set || r > 0;
      }
      if (set) l.SetContested(i, c), changed = true;
    }
    if (changed) FContests = l;
    return true;
  }

  TWorkRowStore& R;
  TSCScanFiles& S;
  const TSCScanRunIn& In;
  TSCScanRun& Out;
  TCMScanAsk FAsk;
  int FRow = 0;
  int FAttached = 0;
  bool FRowWritten = false;  // the row's header line is in FLines
  QString FIdTeren;
  TCMReport FLines;
  // What the row's run changed, written when the run went through.
  bool FSheet = false;
  std::optional<TPersonList> FPersons;
  std::optional<TDeedList> FDeeds;
  std::optional<TContestedList> FContests;
};

}  // namespace

bool SCScanNameMatches(const QString& base, const QString& prefix, const QString& key) {
  if (key.trimmed().isEmpty()) return false;
  return CMScanNameMatches(DashAsBlank(base), prefix, DashAsBlank(key));
}

bool IsSCScanFile(const QString& fileName) {
  static const QStringList exts = {QStringLiteral("pdf"),  QStringLiteral("bmp"), QStringLiteral("tif"),
                                   QStringLiteral("tiff"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("png")};
  return exts.contains(QFileInfo(fileName).suffix().toLower());
}

QString SCScanCanonical(const QString& name) {
  const QFileInfo fi(name);
  if (fi.exists()) {
    const QString c = fi.canonicalFilePath();
    if (!c.isEmpty()) return c;
  }
  return QDir::cleanPath(fi.absoluteFilePath());
}

bool SameScanFileSC(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return SCScanCanonical(a) == SCScanCanonical(b);
}

const QStringList& TSCScanFiles::Prefixes() {
  static const QStringList p = {QStringLiteral("FD"), QStringLiteral("CF"), QStringLiteral("ACTE"),
                                QStringLiteral("CR"), QStringLiteral("PV")};
  return p;
}

TSCScanFiles::TSCScanFiles(const QStringList& files, const QString& sectDirPrefix, const QString& sectNr)
    : FSectNr(sectNr.trimmed()) {
  for (const QString& f : files)
    if (IsSCScanFile(f)) FFull << f;
  if (FFull.size() > 1) SortListLogical(FFull);
  for (const QString& f : FFull) {
    const QFileInfo fi(f);
    const QString base = fi.completeBaseName();
    bool prefixed = false;
    for (const QString& p : Prefixes())
      if (base.startsWith(p, Qt::CaseInsensitive)) prefixed = true;
    FPrefixed << (prefixed ? base : QString());
    FPlain << (prefixed ? QString() : base);
    FNorm << CMScanNormalize(DashAsBlank(base));
    FSect << (sectDirPrefix.isEmpty() ? QString() : GetNumberAfterPrefixInPath(sectDirPrefix, fi.path()));
  }
  FUsed.assign(FFull.size(), false);
}

QString TSCScanFiles::FirstMissing() const {
  for (const QString& f : FFull)
    if (!QFileInfo(f).isFile()) return f;
  return {};
}

QString TSCScanFiles::FindScanFile(const QString& prefix, const QString& key, bool mark) {
  if (key.trimmed().isEmpty()) return {};
  const QStringList& names = prefix.isEmpty() ? FPlain : FPrefixed;
  int chosen = -1;
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].isEmpty() || !SCScanNameMatches(names[i], prefix, key)) continue;
    if (chosen < 0) chosen = i;
    if (FSectNr.isEmpty()) break;
    if (FSect[i] == FSectNr) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) return {};
  if (mark) FUsed[chosen] = true;
  return FFull[chosen];
}

QString TSCScanFiles::FindScanFileByAddress(const QString& streetTypeAbbrev, const QString& streetName,
                                            const QString& number, bool mark) {
  QString type = streetTypeAbbrev;
  type.remove(u'.');
  const QStringList words = {CMScanNormalize(type), CMScanNormalize(DashAsBlank(streetName)),
                             CMScanNormalize(DashAsBlank(number))};
  for (const QString& w : words)
    if (w.isEmpty()) return {};
  for (int i = 0; i < FNorm.size(); ++i) {
    const QString name = u' ' + FNorm[i] + u' ';
    bool all = true;
    for (const QString& w : words) all = all && name.contains(u' ' + w + u' ');
    if (!all) continue;
    if (mark) FUsed[i] = true;
    return FFull[i];
  }
  return {};
}

void TSCScanFiles::MarkUsed(const QString& fullName) {
  const int i = FFull.indexOf(fullName);
  if (i >= 0) FUsed[i] = true;
}

QStringList TSCScanFiles::Unused() const {
  QStringList out;
  for (int i = 0; i < FFull.size(); ++i)
    if (!FUsed[i]) out << FFull[i];
  return out;
}

TSCScanRun AttachScanFilesToImobSC(TWorkRowStore& rows, const QStringList& files, const TSCScanRunIn& in) {
  TSCScanRun out;
  TSCScanFiles scans(files, in.sectDirPrefix, in.sectNr);
  if (scans.Count() == 0) return out;
  bool any = false;
  for (int r = rows.FixedRows(); r < rows.RowCount() && !any; ++r) any = !ScanRowEmpty(rows, r);
  if (!any) {
    ShowMsgVUD(30);
    return out;
  }
  CMReportAdd(out.Report, QStringLiteral("ATAŞARE FIŞIERE CU ACTE SCANATE"), false, true);
  CMReportAdd(out.Report, QStringLiteral("     Calea actelor scanate: „") + in.caleActe + QStringLiteral("”"));
  CMReportAdd(out.Report, QString());
  const QString missing = scans.FirstMissing();
  if (!missing.isEmpty()) {
    ShowMsgVUD(2751, missing);
    out.Missing = true;
  } else {
    TCMUndoStep step(rows);
    TSCScanRow run(rows, scans, in, out);
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      if (in.poll && !in.poll()) {
        out.Stopped = true;
        break;
      }
      if (ScanRowEmpty(rows, r)) continue;
      if (!run.Row(r)) {
        out.Cancelled = true;
        break;
      }
    }
    if (!out.Stopped) {
      out.Unused = scans.Unused();
      if (!out.Unused.isEmpty()) {
        if (out.Attached > 0) CMReportAdd(out.Report, QString());
        CMReportAdd(out.Report, QStringLiteral("Fişierele cu acte neataşate"), false, true);
        for (const QString& f : out.Unused) CMReportAdd(out.Report, f, true);
      }
    }
  }
  CMReportTotals(out.Report,
                 {QStringLiteral("Număr acte identificate: %1").arg(out.Identified),
                  QStringLiteral("Număr acte ataşate: %1").arg(out.Attached)},
                 in.elapsedMs ? in.elapsedMs() : 0, out.Stopped);
  return out;
}

}  // namespace plovit::cadastre::editing
