#include "GenCMScanRun.h"

#include <QDir>
#include <QFileInfo>

#include "AddressVUD.h"
#include "CodesVUD.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenCMScans.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "WinFct.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr int kScanColInfo = 13;

QString ScanKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toUpper(); }

// A stored reference made absolute: under the deeds folder when it is there,
// else under the works folder.
QString ScanResolve(const QString& ref, const QString& base1, const QString& base2) {
  if (ref.isEmpty() || QFileInfo(ref).isAbsolute()) return ref;
  if (!base1.isEmpty() && QFileInfo::exists(base1 + ref)) return base1 + ref;
  if (!base2.isEmpty() && QFileInfo::exists(base2 + ref)) return base2 + ref;
  return (base1.isEmpty() ? base2 : base1) + ref;
}

bool ScanRowSelected(const TFilterAttDeed& f, const TImobil* p) {
  if (!f.Active) return true;
  const bool cf = p && !p->FNrCF.isEmpty(), ie = p && !p->FNrIE.isEmpty(), cad = p && !p->FNrCad.isEmpty();
  switch (f.SelImobType) {
    case fsitWithCForIE: return cf || ie;
    case fsitWithCadNoIE: return cad && !ie;
    case fsitNoCadNoCFnoIE: return !cf && !ie && !cad;
    default: return true;
  }
}

bool ScanIsTPName(const QString& full) {
  const QString b = QFileInfo(full).completeBaseName().toUpper();
  return b.startsWith(QLatin1String("TP")) || b.startsWith(QLatin1String("T.P.")) || b.startsWith(QLatin1String("T-"));
}

class TScanRowRun {
 public:
  TScanRowRun(TWorkRowStore& rows, TCMScanFiles& scans, const TCMScanRunIn& in, TCMScanRun& out)
      : R(rows), S(scans), In(in), Out(out) {}

  // false: Cancel ended the run.
  bool Row(int row) {
    FTitled = false;
    FRow = row;
    // The row's first property, kept alive by the pointer while the run
    // writes the row's cells.
    const std::shared_ptr<const TImobil> first = R.RecordProperty(row, true);
    const TImobil* p = first.get();
    if (!ScanRowSelected(In.filter, p)) return true;
    const TFilterAttDeed& f = In.filter;
    if (!(f.Active && f.LockTitlPers) && !Persons()) return false;
    if (!(f.Active && f.LockActe) && !Deeds(p)) return false;
    if (!(f.Active && f.LockInfoSupl) && !Works()) return false;
    return true;
  }

 private:
  // 0 nothing, 1 attached, -1 cancelled. ref is replaced on Yes.
  int Offer(QString& ref, const QString& found, int question, int col, const QString& text2, int32_t id,
            const QStringList& lines) {
    if (found.isEmpty()) return 0;
    const QString attached = ScanResolve(ref, In.caleActe, In.caleLucr);
    if (!attached.isEmpty() && ScanKey(attached) == ScanKey(found)) {
      ++Out.Recognised;
      return 0;
    }
    if (!ref.isEmpty()) {
      const int a = AskAttachNewFile(question, col, FRow, found, text2);
      if (a == mrCancel) return -1;
      if (a != mrYes) return 0;
    }
    ref = RelPath2(found, In.caleActe, In.caleLucr);
    AddRowTitleMsg(FRow);
    for (const QString& l : lines) CMReportAdd(Out.Report, QStringLiteral("- ") + l, true, false, col, FRow, id);
    CMReportAdd(Out.Report, QStringLiteral("- fişier ataşat: ") + CMQuoted(ref), true, false, col, FRow, id);
    ++Out.Attached;
    return 1;
  }

  // The question whether the found file replaces the one the cell holds
  // (363 and 384 name the row and the file only); while asking is off the
  // apply-to-all answer stands. While asking, the cell in question is selected first.
  int AskAttachNewFile(int question, int col, int row, const QString& found, const QString& text2) {
    if (FAsk.Asking() && In.goCell) In.goCell(col, row);
    const QString text = question == 363 || question == 384
                             ? GetQuestionVUD(question, QString::number(row), found)
                             : GetQuestionVUD(question, QString::number(row), text2, found);
    return FAsk.Ask(text);
  }

  // "Rândul: …, Număr lucrare: …" bound to the row, before its first
  // attachment only.
  void AddRowTitleMsg(int row) {
    if (FTitled) return;
    CMReportAdd(Out.Report, QStringLiteral("Rândul: %1, Număr lucrare: %2").arg(row).arg(R.Cell(wcIdTeren, row)),
                false, false, -1, row);
    FTitled = true;
  }

  bool Persons() {
    const TWorkRecord& rec = R.Record(FRow);
    if (R.Cell(wcPersoane, FRow).isEmpty() || rec.Unread[TWorkRecord::rpPersons]) return true;
    TPersonList l = rec.Persons;
    bool changed = false;
    for (int i = 0; i < l.Count(); ++i) {
      TPerson p = l.GetPerson(i);
      if (p.CnpCui.trimmed().isEmpty()) continue;
      const QString found = S.FindScanFile(QString(), p.CnpCui.trimmed(), true);
      const QString name = (p.LastName() + u' ' + p.FirstName()).trimmed();
      const int r = Offer(p.ScanFile, found, 361, wcPersoane, name, p.GetIdChkSum(),
                          {QStringLiteral("persoana: %1, CNP/CUI: %2").arg(CMQuoted(name), p.CnpCui)});
      if (r < 0) return Save(l, changed), false;
      if (r > 0) {
        l.SetPerson(i, p);
        changed = true;
      }
    }
    Save(l, changed);
    return true;
  }

  bool Deeds(const TImobil* p) {
    const TWorkRecord& rec = R.Record(FRow);
    if (rec.Unread[TWorkRecord::rpDeeds]) return true;
    TDeedList l = rec.Deeds;
    bool changed = false;
    const auto end = [&](bool go) {
      Save(l, changed);
      return go;
    };
    for (int i = 0; i < l.Count(); ++i) {
      TDeed d = l.GetDeed(i);
      if (In.filter.HasAvoidDeeds() && In.filter.FindDeed(d)) continue;
      if (d.Number.trimmed().isEmpty()) continue;
      QString number = d.Number;
      for (QChar& c : number)
        if (c == u'/' || c == u'\\' || c == u'_' || c == u',' || c == u';' || c == u'.') c = u' ';
      QString found = S.FindScanFile(QString(), number.simplified(), false);
      if (!found.isEmpty() && !d.IsTP() && ScanIsTPName(found)) found.clear();
      if (!found.isEmpty()) S.MarkUsed(found);
      const QString nd = d.Number + u'/' + DateToStrOrEmpty(d.Data, FormatSettings());
      const int r = Offer(d.ScanFile, found, 362, wcActe, nd, d.GetIdChkSum(), {QStringLiteral("actul: ") + nd});
      if (r < 0) return end(false);
      if (r > 0) {
        l.SetDeed(i, d);
        changed = true;
      }
    }
    if (p && !p->FNrIE.isEmpty()) {
      QString found;
      if (!p->FNrCF.isEmpty()) found = S.FindScanFile(QStringLiteral("CF"), p->FNrCF, true);
      if (found.isEmpty() && !p->FNrCad.isEmpty() && p->FNrCad != p->FNrCF)
        found = S.FindScanFile(QStringLiteral("CF"), p->FNrCad, true);
      const int r = Offer(l.FScanFileExtrCF, found, 363, wcActe, QString(), 0, {QStringLiteral("extras CF / copia CF")});
      if (r < 0) return end(false);
      changed = changed || r > 0;
    }
    if (p) {
      // The file of all deeds: by the electronic identifier, else by the
      // words of a built-up-area address (street type, name, postal number).
      QString found = p->FNrIE.isEmpty() ? QString() : S.FindScanFile(QStringLiteral("ACTE"), p->FNrIE, true);
      const TAddress& a = p->FAddress;
      if (found.isEmpty() && a.IsValid() && a.IsIntravilan() && a.StreetType >= 0 && !a.StreetName().isEmpty() &&
          !a.PostalNumber.isEmpty())
        found = S.FindScanFileByWords(CodeText(ctStreetType, a.StreetType, 3), a.StreetName(), a.PostalNumber, true);
      const int r =
          Offer(l.FScanFileActeTot, found, 384, wcActe, QString(), 0, {QStringLiteral("fişier cu toate actele")});
      if (r < 0) return end(false);
      changed = changed || r > 0;
    }
    return end(true);
  }

  bool Works() {
    const QString nr = R.Cell(wcIdTeren, FRow).trimmed();
    if (nr.isEmpty()) return true;
    // The work's extra information read by the record's own reader of the
    // column, on its own (a refused text leaves the row as it is).
    TWorkRecord rec;
    const QString cell = R.Cell(kScanColInfo, FRow);
    rec.Read(TWorkRecord::rdInfoSupl, cell);
    if (!cell.isEmpty() && !rec.InfoSuplRead) return true;
    TInfoSuplLucr& info = *rec.InfoSupl;
    bool changed = false;
    const struct {
      const char* prefix;
      QString* ref;
      int question;
      const char* line;
    } docs[] = {{"CHIT", &info.FileDovAchit, 366, "dovadă achitare tarif pentru lucrarea nr.: "},
                {"FISC", &info.FileCertifFisc, 367, "certificat fiscal pentru lucrarea nr.: "},
                {"ADIT", &info.FileAlteActe, 368, "alte acte adiţionale pentru lucrarea nr.: "}};
    bool go = true;
    for (const auto& d : docs) {
      const QString found = S.FindScanFile(QLatin1String(d.prefix), nr, true);
      const int r = Offer(*d.ref, found, d.question, kScanColInfo, nr, 0, {QString::fromUtf8(d.line) + nr});
      if (r < 0) {
        go = false;
        break;
      }
      changed = changed || r > 0;
    }
    if (changed) R.SetPartRecorded(FRow, info);
    return go;
  }

  template <class L>
  void Save(const L& l, bool changed) {
    if (changed) R.SetPartRecorded(FRow, l);
  }

  TWorkRowStore& R;
  TCMScanFiles& S;
  const TCMScanRunIn& In;
  TCMScanRun& Out;
  TCMScanAsk FAsk;
  int FRow = 0;
  bool FTitled = false;
};

bool ScanRowEmpty(const TWorkRowStore& rows, int row) {
  for (int c = rows.FixedCols(); c < rows.ColCount(); ++c)
    if (!rows.Cell(c, row).isEmpty()) return false;
  return true;
}

}  // namespace

TCMScanRun AttachScanFilesToRows(TWorkRowStore& rows, const QStringList& files, const TCMScanRunIn& in) {
  TCMScanRun out;
  TCMScanFiles scans(files);
  if (scans.Count() == 0) return out;
  bool works = false;
  for (int r = rows.FixedRows(); r < rows.RowCount() && !works; ++r) works = !ScanRowEmpty(rows, r);
  if (!works) {
    ShowMsgVUD(30);
    return out;
  }
  CMReportAdd(out.Report, QStringLiteral("ATAŞARE FIŞIERE CU ACTE SCANATE"), false, true);
  CMReportAdd(out.Report, QStringLiteral("     ") + in.caleActeCaption + QStringLiteral(": „") + in.caleActe +
                              QStringLiteral("”"));
  CMReportAdd(out.Report, QString());
  const QString missing = scans.FirstMissing();
  if (!missing.isEmpty()) {
    ShowMsgVUD(2751, missing);
    out.Missing = true;
  } else {
    TCMUndoStep step(rows);
    TScanRowRun run(rows, scans, in, out);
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
    out.Unused = scans.Unused();
    if (!out.Unused.isEmpty()) {
      if (out.Attached > 0) CMReportAdd(out.Report, QString());
      CMReportAdd(out.Report, QStringLiteral("Fişierele cu acte neataşate"), false, true);
      for (const QString& f : out.Unused) CMReportAdd(out.Report, f, true);
    }
  }
  CMReportTotals(out.Report,
                 {QStringLiteral("Număr acte identificate: %1").arg(out.Recognised),
                  QStringLiteral("Număr acte ataşate: %1").arg(out.Attached)},
                 in.elapsedMs ? in.elapsedMs() : 0, out.Stopped);
  return out;
}

}  // namespace plovit::cadastre::editing
