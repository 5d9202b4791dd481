#include "SCExchange.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "AncpiXml.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMLayout.h"
#include "GenSCRows.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SafeSave.h"
#include "ScanFiles.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

QString LastDirCompareSC, LastFileCompareSC;

namespace {

constexpr QChar kCsv = u',';
const QString kIndent = QStringLiteral("     ");
const QString kExtCGxml = QStringLiteral(".CGxml");

qint64 Elapsed(const std::function<qint64()>& f) { return f ? f() : 0; }

void Separator(TCMReport& r) { CMReportAdd(r, QString(60, u'_')); }

void StopLines(TCMReport& r) {
  Separator(r);
  CMReportAdd(r, QStringLiteral("Oprire forţată. Aşteptaţi ..."), false, true);
  CMReportAdd(r, QString());
}

void Tell(const QString& text) {
  std::fprintf(stderr, "Plovit: %s\n", qPrintable(text));
  MsgSink().ShowErrMsg(text, true, false, true);
}

// The CGxml files of folder (no sub-folders) named after one of ids.
QStringList OwnCGxmlFiles(const QString& folder, const QSet<QString>& ids) {
  QStringList out;
  const QFileInfoList list = QDir(folder).entryInfoList({QStringLiteral("*.cgxml")}, QDir::Files | QDir::Hidden,
                                                        QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& fi : list)
    if (fi.suffix().compare(QLatin1String("cgxml"), Qt::CaseInsensitive) == 0 &&
        ids.contains(fi.completeBaseName()))
      out << fi.absoluteFilePath();
  return out;
}

}  // namespace

QString SCFileNamePartFault(const QString& name) {
  if (name.trimmed().isEmpty()) return QStringLiteral("identificatorul teren lipseşte");
  if (name.contains(u'/') || name.contains(u'\\')) return QStringLiteral("conţine un separator de cale");
  if (name.contains(QLatin1String(".."))) return QStringLiteral("conţine „..”");
  for (const QChar c : name)
    if (c.unicode() < 32 || !IsValidFileNameChar(c))
      return QStringLiteral("conţine un caracter nepermis în numele fişierelor");
  if (name != name.trimmed() || name.endsWith(u'.'))
    return QStringLiteral("începe sau se termină cu un spaţiu sau un punct");
  return QString();
}

namespace {

// Removes the earlier CGxml files of the folder named after one of the
// sector's land identifiers once the user agrees (counted in run.Removed);
// false when the user cancels.
bool RemoveOwnFiles(const TWorkRowStore& rows, const QString& folder, TSCCGxmlRun& run) {
  QSet<QString> ids;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row)
    if (SCFileNamePartFault(rows.Cell(wcIdTeren, row)).isEmpty()) ids.insert(rows.Cell(wcIdTeren, row));
  const QStringList own = OwnCGxmlFiles(folder, ids);
  if (!own.isEmpty()) {
    const int a = MsgSink().ShowConfirmMsg(
        QStringLiteral("În directorul „%1” există %2 fişiere CGxml cu numele imobilelor acestui sector.\r\n"
                       "Ştergeţi aceste fişiere înainte de salvare?")
            .arg(QDir::toNativeSeparators(folder))
            .arg(own.size()),
        true, false, true, false);
    if (a == mrCancel) {
      run.Cancelled = true;
      return false;
    }
    if (a == mrYes)
      for (const QString& f : own)
        if (QFile::remove(f)) ++run.Removed;
  }
  return true;
}

// Whether the row holds what a CGxml file needs, each part read by its
// reader: the description, at least one person, the deeds, and the
// registrations and contests when there are any (the contests read into
// contests).
bool RowReadsWhole(const TWorkRowStore& rows, int row, const TWorkRecord& rec, TContestedList& contests) {
  const auto read = [&rec](TWorkRecord::TPart part) { return !rec.Unread[size_t(part)]; };
  const QString pc = rows.Cell(wcPersoane, row), dc = rows.Cell(wcActe, row), rc = rows.Cell(wcInscrieri, row),
                cc = rows.Cell(wcContestatii, row);
  return !rows.Cell(wcImobil, row).isEmpty() && read(TWorkRecord::rpImobil) && !pc.isEmpty() &&
         read(TWorkRecord::rpPersons) && rec.Persons->Count() > 0 && !dc.isEmpty() && read(TWorkRecord::rpDeeds) &&
         (rc.isEmpty() || read(TWorkRecord::rpRegistrations)) && (cc.isEmpty() || rows.ReadContested(row, contests));
}

// The closing lines of the run's report.
void ReportSaved(TSCCGxmlRun& run, const TSCCGxmlIn& in) {
  TCMReport& r = run.Report;
  Separator(r);
  CMReportAdd(r, QStringLiteral("Salvare finalizată"), false, true);
  CMReportAdd(r, kIndent + QStringLiteral("Număr fişiere salvate: %1").arg(run.Saved));
  if (run.Skipped + run.Refused > 0)
    CMReportAdd(r, kIndent + QStringLiteral("Număr rânduri nesalvate: %1").arg(run.Skipped + run.Refused));
  CMReportAdd(r, CMElapsedText(Elapsed(in.elapsedMs), QStringLiteral("Timp scurs: ")));
  CMReportAdd(r, QString());
}

}  // namespace

TSCCGxmlRun SaveSelRowsToCGxml(const TWorkRowStore& rows, int top, int bottom, const TSCCGxmlIn& in) {
  TSCCGxmlRun run;
  TCMReport& r = run.Report;
  if (in.checkStopped) {
    run.Stopped = run.CheckFailed = true;
    StopLines(r);
    CMReportAdd(r, QStringLiteral("Verificarea a fost oprită înainte de sfârşit: nu a fost salvat niciun fişier CGxml."),
                false, true);
    Tell(QStringLiteral("Verificarea imobilelor a fost oprită: nu a fost salvat niciun fişier CGxml."));
    return run;
  }
  if (in.checkErrors > 0) {
    run.CheckFailed = true;
    ShowMsgVUD(2641);
    return run;
  }
  const QFileInfo dirInfo(in.folder);
  if (in.folder.isEmpty() || !dirInfo.isDir()) {
    Tell(QStringLiteral("Directorul „%1” nu există: nu a fost salvat niciun fişier CGxml.").arg(in.folder));
    run.Cancelled = true;
    return run;
  }
  const QString folder = dirInfo.canonicalFilePath();
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  CMReportAdd(r, QStringLiteral("Creare şi salvare fişiere CGxml ..."), false, true);
  ResetOverwriteAll();

  // The sector's earlier files: only those named after one of its land identifiers.
  if (in.clearDir && top == rows.FixedRows() && bottom == rows.RowCount() - 1 && !RemoveOwnFiles(rows, folder, run))
    return run;

  const int total = bottom - top + 1;
  // The files are written by several safe saves at once (the disk answers
  // their flushes together) while the next rows are made; what became of
  // each is told in row order, and every line and question of a later row
  // comes after the outcome of the files before it.
  TSafeSaveBatch saves;
  struct TQueued {
    int row;
    QString fileName;
  };
  std::deque<TQueued> queued;
  // Takes the outcomes of the saves that are done, in order, the first wait
  // of them waited for.
  const auto takeDone = [&](size_t wait) {
    TSaveResult res;
    while (!queued.empty() && saves.TakeNext(res, nullptr, wait > 0)) {
      if (wait > 0) --wait;
      const TQueued q = std::move(queued.front());
      queued.pop_front();
      if (res.Ok()) {
        run.Files << q.fileName;
        ++run.Saved;
        continue;
      }
      ShowErrSaveResult(q.fileName, res);
      ++run.Skipped;
      CMReportAdd(r, QStringLiteral("- fişierul %1 nu a fost scris: %2").arg(CMQuoted(q.fileName), res.Reason), true,
                  false, -1, q.row);
    }
  };
  constexpr size_t kAll = SIZE_MAX;
  const size_t inFlight = size_t(2 * saves.Workers());
  for (int row = top; row <= bottom; ++row) {
    if (in.progress) in.progress(row - top, total);
    if (in.poll && !in.poll()) {
      // The rows before the stop are saved whole.
      takeDone(kAll);
      run.Stopped = true;
      StopLines(r);
      return run;
    }
    const QString id = rows.Cell(wcIdTeren, row);
    // The row's typed parts as its store reads them (a part's Unread: its
    // cell refused by its reader).
    const TWorkRecord& rec = rows.Record(row);
    TContestedList contests;
    const bool reads = RowReadsWhole(rows, row, rec, contests);
    if (!reads) {
      takeDone(kAll);
      ++run.Skipped;
      CMReportAdd(r,
                  QStringLiteral("- rândul %1 (ID teren: %2) nu a fost salvat: descrierea, persoanele sau actele "
                                 "lipsesc ori nu se pot citi")
                      .arg(row)
                      .arg(id),
                  true, false, -1, row);
      continue;
    }
    if (const QString fault = SCFileNamePartFault(id); !fault.isEmpty()) {
      takeDone(kAll);
      ++run.Refused;
      CMReportAdd(r,
                  QStringLiteral("- rândul %1 nu a fost salvat: identificatorul teren %2 nu poate fi nume de fişier (%3)")
                      .arg(row)
                      .arg(CMQuoted(id), fault),
                  true, false, wcIdTeren, row);
      continue;
    }
    const QString fileName = folder + u'/' + id + kExtCGxml;
    // Never outside the chosen folder, whatever the name.
    if (QFileInfo(fileName).absolutePath() != folder) {
      ++run.Refused;
      continue;
    }
    // A file the question may be about (one saved by an earlier row of this
    // run too) is asked about once the saves before it are done; a file
    // that is not there is asked about by nobody (as AskOverwriteFile
    // answers, the folder looked at once).
    if (saves.Holds(fileName)) takeDone(kAll);
    const bool exists = QFileInfo::exists(fileName);
    if (exists && !OverwriteAllAnswered()) takeDone(kAll);
    const int a = exists ? AskOverwriteFile(fileName, true, false) : IsPathTooLong(fileName) ? mrNo : mrYes;
    if (a == mrCancel) {
      takeDone(kAll);
      run.Cancelled = true;
      return run;
    }
    if (a != mrYes) continue;
    TImobile work;
    work.FOperType = int8_t(otGENERAL_CADASTRE);
    work.AddNew(&rec.Imobil);
    work.GetImobil(0)->FSectCad = in.nrSectCad;
    work.GetImobil(0)->FIdTeren = id;
    // The writer reads the persons and deeds as they are and numbers a copy
    // of the registrations.
    TRegistrationList regs = rec.Registrations;
    TInfoSuplLucr info;
    TAncpiXmlFile x;
    if (!x.SetAllData(fileName, in.aut, &*rec.Persons, &*rec.Deeds, &regs, &contests, &work, &info)) {
      takeDone(kAll);
      ++run.Skipped;
      CMReportAdd(r, QStringLiteral("- rândul %1 (ID teren: %2) nu a fost salvat: %3").arg(row).arg(id, x.BuildError()),
                  true, false, -1, row);
      continue;
    }
    saves.Add(fileName, x.SaveToBytes());
    queued.push_back({row, fileName});
    // A few files in flight at most: beyond, the oldest is waited for.
    takeDone(queued.size() > inFlight ? 1 : 0);
  }
  takeDone(kAll);
  if (in.progress) in.progress(total, total);
  ReportSaved(run, in);
  return run;
}

namespace {

// One side of a pair: the records of a row read (into a record of its own,
// changed by the comparison).
struct TSide {
  TWorkRecord rec;
  TImobil& imob = rec.Imobil;
  TPersonList& pers = *rec.Persons;
  TDeedList& deeds = *rec.Deeds;
  TRegistrationList& regs = *rec.Registrations;
  TContestedList cont;
  bool imobOk = false, persOk = false, deedsOk = false, regsOk = false, contOk = false;
  // A row of the other file, from its texts.
  void ReadTexts(const QString& d, const QString& p, const QString& a, const QString& i, const QString& c,
            const QString& sectNr, const QString& idTeren) {
    imobOk = !d.isEmpty() && imob.LoadFromCsvString(d, kCsv);
    persOk = !p.isEmpty() && pers.LoadFromCsvString(p, kCsv);
    deedsOk = !a.isEmpty() && deeds.LoadFromCsvString(a, kCsv);
    regsOk = !i.isEmpty() && regs.LoadFromCsvString(i, kCsv);
    if (regsOk) LinkRegs();
    contOk = !c.isEmpty() && cont.LoadFromCsvString(c, kCsv);
    Place(sectNr, idTeren);
  }
  // A row of the table, by its record's readers: first what tells whether
  // it names attached files, then (Complete) its registrations linked to the
  // lists as read and its attached files' full names, when a difference is
  // to be told.
  void ReadRow(const TWorkRowStore& rows, int row, const QString& sectNr, const QString& idTeren) {
    rows.ReadRecordParts(row, {TWorkRecord::rpImobil, TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
    imobOk = !rows.Cell(wcImobil, row).isEmpty() && !rec.Unread[TWorkRecord::rpImobil];
    persOk = !rows.Cell(wcPersoane, row).isEmpty() && !rec.Unread[TWorkRecord::rpPersons];
    deedsOk = !rows.Cell(wcActe, row).isEmpty() && !rec.Unread[TWorkRecord::rpDeeds];
    contOk = rows.ReadContested(row, cont);
    Place(sectNr, idTeren);
  }
  void Complete(const TWorkRowStore& rows, int row, const QString& base1, const QString& base2) {
    if (completed) return;
    completed = true;
    rows.ReadRecordParts(row, {TWorkRecord::rpRegistrations}, rec);
    regsOk = !rows.Cell(wcInscrieri, row).isEmpty() && !rec.Unread[TWorkRecord::rpRegistrations];
    if (regsOk) LinkRegs();
    ResolveScans(base1, base2);
  }
  bool completed = false;
  // The registrations' references to the row's parcels, holders and deeds,
  // from the lists just read (as a fresh reading of their texts gives them;
  // a list unread or empty gives none).
  void LinkRegs() {
    regs.SetAllLists(imobOk ? &imob : nullptr, persOk ? &pers : nullptr, deedsOk ? &deeds : nullptr);
  }
  void Place(const QString& sectNr, const QString& idTeren) {
    if (imobOk) {
      imob.FSectCad = sectNr;
      imob.FIdTeren = idTeren;
    }
  }
  // The attached files' names as full paths under this side's base folders
  // (its deeds folder, then its own folder), so that the names of both sides
  // compare as the files they name: "act.pdf" beside two different files is
  // two files, a full name and a relative one of the same file are one.
  void ResolveScans(const QString& base1, const QString& base2) {
    const auto full = [&](QString& name) {
      if (name.trimmed().isEmpty()) return false;
      name = ResolveScanPath(name, base1, base2);
      return true;
    };
    if (imobOk) full(imob.FScanFileFisaDate);
    for (int i = 0; persOk && i < pers.Count(); ++i)
      if (TPerson p = pers.GetPerson(i); full(p.ScanFile)) pers.SetPerson(i, p);
    for (int i = 0; deedsOk && i < deeds.Count(); ++i)
      if (TDeed d = deeds.GetDeed(i); full(d.ScanFile)) deeds.SetDeed(i, d);
    for (int i = 0; contOk && i < cont.Count(); ++i) {
      TContested c = cont.GetContested(i);
      const bool a = full(c.ScanFileContest), b = full(c.ScanFileSolution);
      if (a || b) cont.SetContested(i, c);
    }
  }
  // Whether this side names an attached file (whose full name depends on
  // the side's folders).
  bool HasScans() const {
    if (imobOk && !imob.FScanFileFisaDate.trimmed().isEmpty()) return true;
    for (int i = 0; persOk && i < pers.Count(); ++i)
      if (!pers.GetPerson(i).ScanFile.trimmed().isEmpty()) return true;
    for (int i = 0; deedsOk && i < deeds.Count(); ++i)
      if (!deeds.GetDeed(i).ScanFile.trimmed().isEmpty()) return true;
    for (int i = 0; contOk && i < cont.Count(); ++i) {
      const TContested c = cont.GetContested(i);
      if (!c.ScanFileContest.trimmed().isEmpty() || !c.ScanFileSolution.trimmed().isEmpty()) return true;
    }
    return false;
  }
};

// The base folders of a sector file's attached files, as the editor sets
// them for its own file: the deeds folder (relative to the file's folder, the
// file's folder when none is set) and the file's folder.
std::pair<QString, QString> CompareScanBasesSC(const QString& file, const QString& caleActe) {
  const QString work = DirWithSlash(QFileInfo(file).absolutePath());
  const QString acte = caleActe.trimmed();
  return {acte.isEmpty() ? work : DirWithSlash(AbsPath(acte, work)), work};
}

// The cells of a table row the comparison looks at (0 to 16): where the
// store keeps them, else copies.
class TRowCells {
 public:
  static constexpr int kObs = 16;  // the working notes
  TRowCells(const TWorkRowStore& rows, int row) {
    FTexts = rows.ColCount() > kObs ? rows.RowTexts(row) : nullptr;
    if (FTexts) return;
    for (int c = 0; c <= kObs; ++c) FOwn[c] = rows.Cell(c, row);
    FTexts = FOwn;
  }
  const QString& operator[](int col) const { return FTexts[col]; }

 private:
  const QString* FTexts = nullptr;
  QString FOwn[kObs + 1];
};

// The heading line of one compared property, the parent of its difference
// lines: named by its IE number or its land ID (the key), bound to the
// table's row and, when fileRow > 0, to that row of the other file. The
// index of the line in into.
int AddCompareItemLine(TCMReport& into, QStringList& ids, TCompareSCKey key, const QString& nrIE,
                       const QString& idTeren, int row, int fileRow) {
  TCMReportLine l;
  l.text = key == ckNrIE ? QStringLiteral("Imobilul cu număr IE: %1").arg(nrIE)
                         : QStringLiteral("Imobilul cu ID teren: %1").arg(idTeren);
  l.row = row;
  l.otherRow = fileRow;
  l.expand = false;
  into.append(l);
  ids << idTeren;
  return int(into.size()) - 1;
}

QString NrIEOf(const QString& desc) {
  TImobil im;
  if (desc.isEmpty() || !im.LoadFromCsvString(desc, kCsv)) return QString();
  return im.FNrIE;
}

// The lines that tell how a row (g) differs from the other file's row (o):
// per kind of record its differences, or that it is undefined on one side
// (a kind unread on both sides counts as equal), then the plan sheet and the
// working notes when they differ. Each line with the column it leads to.
QList<std::pair<int, QString>> RowDiffLinesSC(const TSide& g, const TSide& o, const QString& plansaHere,
                                              const QString& plansaThere, const QString& obsHere,
                                              const QString& obsThere) {
  struct TGroup {
    int col;
    bool a, b;
    bool equal;
    QString word, dif, undefined;
  };
  QList<TGroup> groups;
  groups.append({wcImobil, g.imobOk, o.imobOk, g.imobOk && o.imobOk && g.imob.IsEqualWith(&o.imob),
                 QStringLiteral("imobile"), QString(), QStringLiteral("imobil nedefinit")});
  groups.append({wcPersoane, g.persOk, o.persOk, g.persOk && o.persOk && g.pers.IsEqualWith(o.pers),
                 QStringLiteral("persoane"), QString(), QStringLiteral("persoane nedefinite")});
  groups.append({wcActe, g.deedsOk, o.deedsOk, g.deedsOk && o.deedsOk && g.deeds.IsEqualWith(o.deeds),
                 QStringLiteral("acte"), QString(), QStringLiteral("acte nedefinite")});
  groups.append({wcInscrieri, g.regsOk, o.regsOk, g.regsOk && o.regsOk && g.regs.IsEqualWith(o.regs),
                 QStringLiteral("înscrieri"), QString(), QStringLiteral("înscrieri nedefinite")});
  groups.append({wcContestatii, g.contOk, o.contOk, g.contOk && o.contOk && g.cont.IsEqualWith(o.cont),
                 QStringLiteral("contestaţii"), QString(), QStringLiteral("contestaţii nedefinite")});
  QList<std::pair<int, QString>> lines;
  for (TGroup& x : groups) {
    if (!x.a && !x.b) continue;  // unread on both sides: equal
    if (x.a && x.b && x.equal) continue;
    if (x.a && x.b) {
      QString dif;
      switch (x.col) {
        case wcImobil: dif = g.imob.GetElemDifWith(&o.imob); break;
        case wcPersoane: dif = g.pers.GetElemDifWith(o.pers); break;
        case wcActe: dif = g.deeds.GetElemDifWith(o.deeds); break;
        case wcInscrieri: dif = g.regs.GetElemDifWith(o.regs); break;
        default: dif = g.cont.GetElemDifWith(o.cont); break;
      }
      lines.append({x.col, QStringLiteral("- %1 cu următoarele diferenţe pentru: %2").arg(x.word, dif)});
    } else {
      lines.append({x.col, QStringLiteral("- %1 într-unul din tabele").arg(x.undefined)});
    }
  }
  if (plansaHere != plansaThere) lines.append({wcPlansa, QStringLiteral("- numărul planşei este diferit")});
  if (obsHere != obsThere) lines.append({16, QStringLiteral("- observaţiile de lucru sunt diferite")});
  return lines;
}

}  // namespace

TSCCompareRun CompareWithSCxmlFileSC(const TWorkRowStore& rows, const QString& other, TCompareSCKey key,
                                     const QString& sectNr, const std::function<bool()>& poll,
                                     const std::function<qint64()>& elapsedMs) {
  TSCCompareRun run;
  QStringList oId, oDesc, oPers, oActe, oInscr, oCont, oPlansa, oObs;
  int32_t count = 0;
  TFileDocCad doc(true);
  const TReadResult rr =
      doc.LoadColsFromSCxmlFile(other, oId, oDesc, oPers, oActe, oInscr, oCont, oPlansa, oObs, count);
  if (!rr) {
    run.ReadError = rr.msgNo;
    ShowMsgVUD(rr.msgNo, QFileInfo(other).fileName());
    return run;
  }
  if (count <= 0) {
    run.ReadError = 30;
    ShowMsgVUD(30);
    return run;
  }
  // While a row is compared the other file's names resolve under its own
  // folders, the table's under the editor's.
  const std::pair<QString, QString> otherBases = CompareScanBasesSC(other, doc.Info().CaleActe);
  QStringList oIE;
  if (key == ckNrIE)
    for (const QString& d : oDesc) oIE << NrIEOf(d);
  const QStringList& oKeys = key == ckNrIE ? oIE : oId;
  // The other file's rows by key, each list in row order.
  QHash<QString, QList<int>> byKey;
  for (int f = 0; f < oKeys.size() && f < count; ++f)
    if (!oKeys[f].isEmpty()) byKey[oKeys[f]].append(f);

  TCMReport& r = run.Report;
  const auto add = [&](TCMReportLine l, const QString& idTeren) {
    r.append(l);
    run.LineIdTeren << idTeren;
    return int(r.size()) - 1;
  };
  const auto plain = [&](const QString& text, bool bold = false) {
    TCMReportLine l;
    l.text = text;
    l.bold = bold;
    return add(l, QString());
  };
  plain(QStringLiteral("DIFERENŢE IDENTIFICATE LA COMPARAREA CU IMOBILELE DIN FIŞIERUL:"), true);
  plain(kIndent + other);
  plain(QString());
  const int g1 = plain(QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER:"), true);
  const int g2 = plain(QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER:"), true);
  // Lines are gathered per group and put under their group lines at the end.
  TCMReport under1, under2;
  QStringList ids1, ids2;
  const auto child = [&](TCMReport& into, QStringList& ids, int parent, const QString& text, int col, int row,
                         int fileRow, const QString& idTeren) {
    TCMReportLine l;
    l.text = text;
    l.child = true;
    l.col = col;
    l.row = row;
    l.otherRow = fileRow;
    l.parent = parent;
    into.append(l);
    ids << idTeren;
  };

  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    if (poll && !poll()) {
      run.Stopped = true;
      break;
    }
    const TRowCells cells(rows, row);
    const QString& idTeren = cells[wcIdTeren];
    // The row's records are read when first needed: for its key by IE
    // number, or once it differs from a row of the other file.
    TSide g;
    bool read = false;
    const auto readRow = [&] {
      if (!read) g.ReadRow(rows, row, sectNr, idTeren);
      read = true;
    };
    if (key == ckNrIE) readRow();
    const QString k = key == ckNrIE ? (g.imobOk ? g.imob.FNrIE : QString()) : idTeren;
    if (k.isEmpty()) continue;
    bool found = false;
    // A row of the other file with the same texts reads as this row does
    // when no attached file is named (whose full names would depend on
    // each side's folders): nothing differs, nothing more to read. (A name
    // is named before and after its full name is made.) The texts tell
    // that no file is named without the records, where they can.
    int scans = -1;  // whether this row names attached files, once asked
    for (const int f : byKey.value(k)) {
      found = true;
      ++run.Identified;
      if (oId.value(f) == idTeren && oDesc.value(f) == cells[wcImobil] && oPers.value(f) == cells[wcPersoane] &&
          oActe.value(f) == cells[wcActe] && oInscr.value(f) == cells[wcInscrieri] &&
          oCont.value(f) == cells[wcContestatii] && oPlansa.value(f) == cells[wcPlansa] &&
          oObs.value(f) == cells[TRowCells::kObs]) {
        if (scans < 0) scans = !read && rows.RowNamesNoAttachedFile(row) ? 0 : (readRow(), g.HasScans() ? 1 : 0);
        if (scans == 0) continue;
      }
      readRow();
      g.Complete(rows, row, BaseDirAttach1, BaseDirAttach2);
      TSide o;
      o.ReadTexts(oDesc.value(f), oPers.value(f), oActe.value(f), oInscr.value(f), oCont.value(f), sectNr, oId.value(f));
      o.ResolveScans(otherBases.first, otherBases.second);
      const QList<std::pair<int, QString>> lines = RowDiffLinesSC(
          g, o, cells[wcPlansa], oPlansa.value(f), cells[TRowCells::kObs], oObs.value(f));
      if (lines.isEmpty()) continue;
      run.AnyDiffer = true;
      const int h = AddCompareItemLine(under1, ids1, key, g.imobOk ? g.imob.FNrIE : QString(), idTeren, row, f + 1);
      for (const auto& [col, text] : lines) child(under1, ids1, h, text, col, row, f + 1, idTeren);
    }
    if (!found) {
      readRow();
      const int h = AddCompareItemLine(under2, ids2, key, g.imobOk ? g.imob.FNrIE : QString(), idTeren, row, 0);
      child(under2, ids2, h, QStringLiteral("- neidentificat în fişierul selectat"), -1, row, 0, idTeren);
      ++run.Unidentified;
    }
  }
  // The groups' lines: heads under their group line, children under their head.
  const auto place = [&](const TCMReport& lines, const QStringList& ids, int group) {
    const int base = int(r.size());
    for (int i = 0; i < lines.size(); ++i) {
      TCMReportLine l = lines[i];
      l.parent = l.parent < 0 ? group : base + l.parent;
      l.child = true;
      r.append(l);
      run.LineIdTeren << ids.value(i);
    }
  };
  // Group 2 comes after group 1 in the window: its line moves after group 1's lines.
  TCMReportLine g2line = r[g2];
  r.removeAt(g2);
  run.LineIdTeren.removeAt(g2);
  place(under1, ids1, g1);
  const int g2at = add(g2line, QString());
  place(under2, ids2, g2at);
  r[g1].text += QStringLiteral(" [%1]").arg(run.Identified);
  r[g2at].text += QStringLiteral(" [%1]").arg(run.Unidentified);
  if (run.Stopped) StopLines(r);
  const auto tail = [&](const QString& t, bool bold = false) { plain(t, bold); };
  tail(QString(60, u'_'));
  tail(QStringLiteral("Indicatori finali"), true);
  tail(kIndent + QStringLiteral("Număr imobile neidentificate în fişier: %1").arg(run.Unidentified));
  tail(kIndent + QStringLiteral("Număr imobile identificate în fişier: %1").arg(run.Identified));
  if (run.Identified > 0 && !run.AnyDiffer && !run.Stopped)
    tail(kIndent + QStringLiteral("cele %1 imobile identificate sunt identice").arg(run.Identified));
  tail(CMElapsedText(Elapsed(elapsedMs), QStringLiteral("Timp scurs: ")));
  tail(QString());
  return run;
}

int SCCompareLineRow(const TWorkRowStore& rows, const TSCCompareRun& run, int line) {
  if (line < 0 || line >= run.Report.size()) return -1;
  const QString id = run.LineIdTeren.value(line);
  if (!id.isEmpty()) {
    const int r = FindRowByIdTeren(rows, id);
    if (r >= 0) return r;
  }
  return run.Report[line].row;
}

}  // namespace plovit::cadastre::editing
