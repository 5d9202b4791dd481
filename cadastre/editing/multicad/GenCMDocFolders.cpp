#include "GenCMDocFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "DocModels.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "GenCMBatch.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr char kGenSection[] = "GridFilesGenProg";
constexpr char kModelsSection[] = "GridFilesDocsModels";
constexpr int kGenRows = 9;

QString WithSlash(const QString& dir) {
  const QString d = QDir::cleanPath(dir);
  return d.endsWith(u'/') ? d : d + u'/';
}

}  // namespace

namespace {

// One generated file of a row: its full name and the sub-folder of the row's
// folder it goes to (empty: the row's folder itself).
using TRowFileVisit = std::function<void(const QString& file, const QString& subFolder)>;
// The row's folder (made when create is set), whether it is the row's own,
// and the row's records with the interpreter filled for them.
using TRowVisit = std::function<void(int row, const QString& folder, bool ownFolder, TAttribInterpret& ai,
                                     TCMRowData& d)>;

// Walks rows from..to whose data load: the row's folder, then every file the
// batches generate for it (the CPXML and final documentation with docFin set,
// the PAD drawing and annex, the general programme's files and the models of
// the row's operation type marked "Da", with their PDF twins when savePdf).
void WalkRowFilesCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in, bool create,
                    const QString* docFin, bool savePdf, const TRowVisit& onRow, const TRowFileVisit& onFile,
                    const bool* stop = nullptr, bool withPad = true) {
  const TIniFis ini(in.iniFile, true);
  const QDate date = in.dataLucr > 0 ? QDate(1899, 12, 30).addDays(qint64(in.dataLucr)) : QDate();
  TCMPlanIn plan;
  plan.CaleLucr = in.caleLucr;
  plan.Opt = in.opt;
  plan.AddCategFol = in.doc.addCategFol;
  plan.SirSup = in.sirSup;
  plan.Siruta = in.siruta;
  plan.NumeUAT = in.numeUAT;
  plan.DataLucr = date;
  from = std::max(from, rows.FixedRows());
  to = std::min(to, rows.RowCount() - 1);
  for (int r = from; r <= to; ++r) {
    if (stop && *stop) break;
    TCMRowData d;
    if (!LoadRowData(rows, r, false, false, TLstOmitErr{}, in.dataLucr, d)) continue;
    const std::vector<TCMPlanRow> p = MakeBatchPlanCM(rows, r, r, plan);
    if (p.empty()) continue;
    QString folder = p.front().Folder;
    // Made when missing; a folder that cannot be made gives the works folder.
    if (create && !QDir().mkpath(folder)) folder = WithSlash(in.caleLucr);
    const bool own = p.front().OwnFolder && folder == p.front().Folder;
    const auto file = [&](const QString& sub, const QString& name) {
      const QString dir = sub.trimmed().isEmpty() ? folder : WithSlash(folder + sub.trimmed());
      onFile(QDir::cleanPath(dir + name), sub.trimmed());
    };
    const QString nr = rows.Cell(wcIdTeren, r).trimmed();
    TAttribInterpret ai(in.aut, &d.Persons, &d.Deeds, &d.Imobile, nr, QString(), in.doc.footnote, d.Imobile.FOperType,
                        in.dataLucr, in.doc.addCategFol, in.doc.addTarPar, in.doc.addExtrav, in.doc.addIntrav, 2, d.InfoSupl);
    ai.SetIniFileName(in.iniFile);
    ai.LoadAllAtribFromIniFile();
    if (onRow) onRow(r, folder, own, ai, d);
    if (!onFile) continue;
    if (docFin) {
      const QString cp = CPxmlNameCM(ai, nr);
      if (!cp.trimmed().isEmpty()) file(QString(), cp + QStringLiteral(".cpxml"));
      const QString fin = DocFinNameCM(ai, *docFin);
      if (!fin.trimmed().isEmpty()) file(QString(), fin + QStringLiteral(".pdf"));
    }
    // The PAD drawing and its annex, as the PAD options name them (none when not saved).
    const QString workFile = d.InfoSupl.NrLucr + QStringLiteral(".cpxml");
    for (int pad = 0; pad <= 1 && withPad; ++pad) {
      const QString name = GetPadOutputFileNameIni(
          in.iniFile, pad, pad == 0 ? QStringLiteral(".dxf") : QStringLiteral(".pdf"),
          pad == 0 ? QStringLiteral("Desen PAD") : QStringLiteral("Anexa PAD"), folder, workFile, ai, 0, false, false,
          docFin != nullptr);
      if (name.isEmpty()) continue;
      const QString sub = QDir(folder).relativeFilePath(QFileInfo(name).absolutePath());
      onFile(QDir::cleanPath(name), sub == QLatin1String(".") ? QString() : sub);
      if (docFin && pad == 1 && d.Imobile.FOperType == 5) {
        const QString plain = GetPadOutputFileNameIni(in.iniFile, pad, QStringLiteral(".pdf"),
                                                      QStringLiteral("Anexa PAD"), folder, workFile, ai, 0, false,
                                                      false, false);
        if (!plain.isEmpty() && plain != name) onFile(QDir::cleanPath(plain), sub == QLatin1String(".") ? QString() : sub);
      }
    }
    // The generated files whose row says "Da".
    const auto& defaults = DefaultFilesGenProg();
    const QString gen = QLatin1String(kGenSection);
    for (int i = 1; i <= kGenRows; ++i) {
      const TItemFileGenProg& def = defaults[size_t(i - 1)];
      const QString n = QString::number(i);
      if (ini.ReadString(gen, QStringLiteral("Save") + n, def.Save) != QLatin1String("Da")) continue;
      const QString type = ini.ReadString(gen, QStringLiteral("FileType") + n, def.FileType);
      const QString dir = ini.ReadString(gen, QStringLiteral("Dir") + n, def.Folder).trimmed();
      const QString format = ini.ReadString(gen, QStringLiteral("Format") + n, def.Format);
      const QString name = GetNameFisGenProg(ai, d.InfoSupl.NrLucr + QStringLiteral(".cpxml"), type,
                                             GetFilteredFileName(ai, QString(), format));
      file(dir, name);
      if (savePdf) file(dir, QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
    }
    // The document models of the row's operation type whose save says "Da".
    if (d.Imobile.FOperType >= 0) {
      const TLstFileModel models = ReadModelFilesSection(ini, QLatin1String(kModelsSection), d.Imobile.FOperType,
                                                         in.saveCerInfo, in.saveVecPV, in.saveCerCU, in.saveCerEA);
      for (const TItemFileModel& m : models) {
        if (m.Save != QLatin1String("Da")) continue;
        const QString name = GetFilteredFileName(ai, QFileInfo(m.FileName).completeBaseName(), m.Format);
        file(m.Folder, name + u'.' + QFileInfo(m.FileName).suffix());
        if (savePdf) file(m.Folder, name + QStringLiteral(".pdf"));
      }
    }
  }
}

}  // namespace

QString CPxmlNameCM(const TAttribInterpret& ai, const QString& nrLucr) {
  return ai.FormatCPxml().trimmed().isEmpty() ? BlankBadNameChars(nrLucr)
                                              : GetFilteredFileName(ai, QString(), ai.FormatCPxml());
}

QString DocFinNameCM(const TAttribInterpret& ai, const QString& format) {
  QString name = GetFilteredFileName(ai, QString(), format);
  for (QChar& c : name)
    if (c < u' ' || QStringView(u"\\/:*?\"<>|").contains(c)) c = u'_';
  return name;
}

void ForEachRowFolderCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                        const TCMRowFolderVisit& onRow) {
  bool stop = false;
  WalkRowFilesCM(
      rows, from, to, in, true, nullptr, false,
      [&](int r, const QString& folder, bool own, TAttribInterpret& ai, TCMRowData& d) {
        if (!onRow(r, folder, own, ai, d)) stop = true;
      },
      {}, &stop);
}

QStringList CollectDocFoldersCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in) {
  QStringList out;
  const auto add = [&out](const QString& dir) {
    if (dir.trimmed().isEmpty()) return;
    const QString d = WithSlash(dir);
    if (!out.contains(d)) out << d;
  };
  WalkRowFilesCM(
      rows, from, to, in, true, nullptr, false, [&](int, const QString& folder, bool, TAttribInterpret&, const TCMRowData&) { add(folder); },
      [&](const QString& file, const QString&) { add(QFileInfo(file).absolutePath()); });
  return out;
}

namespace {

TCMGenFiles CollectRowFilesCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                              const QString& docFinFormat, bool savePdf, bool withPad) {
  TCMGenFiles g;
  bool own = false;
  QString folder;
  WalkRowFilesCM(
      rows, from, to, in, false, &docFinFormat, savePdf,
      [&](int, const QString& f, bool o, TAttribInterpret&, const TCMRowData&) {
        folder = f;
        own = o;
      },
      [&](const QString& file, const QString& sub) {
        // Only inside the row's own folder: the works folder holds the user's files.
        if (!own || !file.startsWith(folder)) return;
        if (!g.Files.contains(file)) g.Files << file;
        if (!sub.isEmpty()) {
          const QString d = WithSlash(QFileInfo(file).absolutePath());
          if (d.startsWith(folder) && d != folder && !g.Folders.contains(d)) g.Folders << d;
        }
      },
      nullptr, withPad);
  return g;
}

}  // namespace

TCMGenFiles CollectGeneratedFilesCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                                    const QString& docFinFormat, bool savePdf) {
  return CollectRowFilesCM(rows, from, to, in, docFinFormat, savePdf, true);
}

TCMGenFiles CollectDocBatchFilesCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                                   const QString& docFinFormat, bool savePdf) {
  return CollectRowFilesCM(rows, from, to, in, docFinFormat, savePdf, false);
}

namespace {

QString RowLine(int row, const QString& text) { return QStringLiteral("Rândul: %1: ").arg(row) + text; }

QString ShownFolder(const QString& folder) { return QDir::toNativeSeparators(QDir::cleanPath(folder)); }

}  // namespace

std::vector<TCMRowLine> VerifyPadDrawingsCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in,
                                            const std::function<bool(int row)>& poll) {
  std::vector<TCMRowLine> out;
  bool stopped = false;
  WalkRowFilesCM(
      rows, from, to, in, true, nullptr, false,
      [&](int r, const QString& folder, bool, TAttribInterpret& ai, const TCMRowData& d) {
        if (stopped || (poll && !poll(r))) {
          stopped = true;
          return;
        }
        if (d.Imobile.FOperType < 0 || !IsOperTypeImob(uint8_t(d.Imobile.FOperType))) return;
        const QString nr = rows.Cell(wcIdTeren, r).trimmed();
        TAttribInterpret& a = ai;
        if (FindPadAnnexFile(0, a, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("PAD"),
                             QStringLiteral("LOT "), 0, in.iniFile)
                .isEmpty())
          out.push_back({r, RowLine(r, GetMsgVUD(266, ShownFolder(folder), nr))});
        if (d.Imobile.FOperType != 5) return;
        int k = 0;
        for (int i = 0; i < d.Imobile.Count(); ++i) {
          const TImobil* im = d.Imobile.GetImobil(i);
          if (!im || im->FImobilType != kImobNou) continue;
          ++k;
          if (FindPadAnnexFileOfProperty(0, a, im, 6, folder, QStringLiteral(".dwg"),
                                         QStringLiteral("LOT %1").arg(k), QString(), k, in.iniFile)
                  .isEmpty())
            out.push_back({r, RowLine(r, GetMsgVUD(2661, ShownFolder(folder), QString::number(k), nr))});
        }
      },
      {});
  return out;
}

std::vector<TCMRowLine> CheckPadPdfsCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in) {
  std::vector<TCMRowLine> out;
  WalkRowFilesCM(
      rows, from, to, in, false, nullptr, false,
      [&](int r, const QString& folder, bool, TAttribInterpret& ai, const TCMRowData& d) {
        const QString nr = rows.Cell(wcIdTeren, r).trimmed();
        const QString workFile = d.InfoSupl.NrLucr + QStringLiteral(".cpxml");
        const auto test = [&](int lot) {
          const QString pdf = GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".pdf"), QStringLiteral("Anexa PAD"),
                                                      folder, workFile, ai, lot, true, false, lot == 0);
          if (!pdf.isEmpty() && !QFileInfo(pdf).isFile())
            out.push_back({r, RowLine(r, GetMsgVUD(267, ShownFolder(folder), nr, QFileInfo(pdf).fileName()))});
        };
        test(0);
        if (d.Imobile.FOperType != 5) return;
        int k = 0;
        for (int i = 0; i < d.Imobile.Count(); ++i) {
          const TImobil* im = d.Imobile.GetImobil(i);
          if (im && im->FImobilType == kImobNou) test(++k);
        }
      },
      {});
  return out;
}

TCMDelGen DeleteGeneratedFilesCM(const TCMGenFiles& g) {
  TCMDelGen r;
  for (const QString& f : g.Files) {
    const QFileInfo fi(f);
    if (!fi.isFile() || fi.isSymLink()) continue;
    if (DeleteFileIfFree(f))
      ++r.Files;
    else
      r.InUse << f;
  }
  for (const QString& d : g.Folders) {
    QDir dir(d);
    if (dir.exists() && dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
        QDir().rmdir(d))
      ++r.Folders;
  }
  return r;
}

TCMGenFiles ClearOldFilesPlanCM(const TCMGenFiles& g, const TOptCadMulti& opt) {
  TCMGenFiles out;
  const auto add = [&out](const QString& f) {
    if (!out.Files.contains(f)) out.Files << f;
  };
  for (const QString& f : g.Files) {
    const QFileInfo fi(f);
    const QString ext = fi.suffix().toLower();
    const bool on = (ext == u"cpxml" && opt.ClearCPxml) || (ext == u"rtf" && opt.ClearRtf) ||
                    (ext == u"dxf" && opt.ClearDxf) || (ext == u"zip" && opt.ClearZip) ||
                    (ext == u"pdf" && opt.ClearPdf);
    if (on) add(f);
    const QString stem = fi.absolutePath() + u'/' + fi.completeBaseName();
    if (opt.ClearBak) {
      add(stem + QStringLiteral(".bak"));
      add(stem + QStringLiteral(".CPbak"));
    }
    if (opt.ClearLog) add(stem + QStringLiteral(".log"));
  }
  return out;
}

QStringList PlotDrawingNamesCM(const TWorkRowStore& rows, int row, const TCMDocFoldersIn& in, const QString& rowDwg) {
  QStringList names;
  WalkRowFilesCM(
      rows, row, row, in, false, nullptr, false,
      [&](int, const QString&, bool, TAttribInterpret& ai, const TCMRowData& d) {
        if (d.Imobile.FOperType != 5) return;
        const QString workFile = d.InfoSupl.NrLucr + QStringLiteral(".cpxml");
        const QString dir = QFileInfo(rowDwg).absolutePath() + u'/';
        int k = 0;
        for (int i = 0; i < d.Imobile.Count(); ++i) {
          const TImobil* im = d.Imobile.GetImobil(i);
          if (!im || im->FImobilType != kImobNou) continue;
          ++k;
          TImobile one;
          one.AddNew(im);
          one.FOperType = 6;
          ai.SetPropValues(&one, 6);
          names << GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".dwg"), QStringLiteral("Anexa PAD"), dir,
                                           workFile, ai, k, false, true, false);
          // The one-plot work dies here: the interpreter must not keep it.
          ai.SetPropValues(&d.Imobile, d.Imobile.FOperType);
        }
      },
      {});
  return names;
}

TCMPadRename RenamePadDrawingsCM(const TWorkRowStore& rows, int from, int to, const TCMDocFoldersIn& in) {
  TCMPadRename r;
  const auto move = [&r](const QString& found, const QString& target) {
    if (found.isEmpty() || target.isEmpty()) return;
    if (QDir::cleanPath(found) == QDir::cleanPath(target)) return;
    if (QFileInfo::exists(target) || !CheckFileWritable(found, 1, false) || !QFile::rename(found, target)) {
      r.Kept << found;
      return;
    }
    ++r.Renamed;
  };
  WalkRowFilesCM(
      rows, from, to, in, true, nullptr, false,
      [&](int, const QString& folder, bool, TAttribInterpret& ai, TCMRowData& d) {
        const QString workFile = d.InfoSupl.NrLucr + QStringLiteral(".cpxml");
        const QString found = FindPadAnnexFile(0, ai, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("PAD"),
                                               QStringLiteral("LOT "), 0, in.iniFile);
        move(found, GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".dwg"), QStringLiteral("Anexa PAD"), folder,
                                            workFile, ai, 0, false, true, false));
        if (d.Imobile.FOperType != 5) return;
        int k = 0;
        for (int i = 0; i < d.Imobile.Count(); ++i) {
          const TImobil* im = d.Imobile.GetImobil(i);
          if (!im || im->FImobilType != kImobNou) continue;
          ++k;
          const QString plot = FindPadAnnexFileOfProperty(0, ai, im, 6, folder, QStringLiteral(".dwg"),
                                                          QStringLiteral("LOT %1").arg(k), QString(), k, in.iniFile);
          TImobile one;
          one.AddNew(im);
          one.FOperType = 6;
          ai.SetPropValues(&one, 6);
          const QString target = GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".dwg"),
                                                         QStringLiteral("Anexa PAD"), folder, workFile, ai, k, false,
                                                         true, false);
          ai.SetPropValues(&d.Imobile, d.Imobile.FOperType);
          move(plot, target);
        }
      },
      {});
  return r;
}

TCMRowPreview RowPreviewFilesCM(const TWorkRowStore& rows, int row, const TCMDocFoldersIn& in,
                                const QString& docFinFormat) {
  TCMRowPreview p;
  WalkRowFilesCM(
      rows, row, row, in, true, nullptr, false,
      [&](int r, const QString& folder, bool, TAttribInterpret& ai, const TCMRowData& d) {
        p.Loaded = true;
        p.Folder = folder;
        p.NrLucr = rows.Cell(wcIdTeren, r).trimmed();
        p.PadDwg = FindPadAnnexFile(0, ai, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("PAD"),
                                    QStringLiteral("LOT "), 0, in.iniFile);
        const QString workFile = d.InfoSupl.NrLucr + QStringLiteral(".cpxml");
        p.PadPdf = GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".pdf"), QStringLiteral("Anexa PAD"), folder,
                                           workFile, ai, 0, false, false, true);
        if (!p.PadPdf.isEmpty() && !QFileInfo(p.PadPdf).isFile() && d.Imobile.FOperType == 5)
          p.PadPdf = GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".pdf"), QStringLiteral("Anexa PAD"),
                                             folder, workFile, ai, 0, false, false, false);
        const QString fin = DocFinNameCM(ai, docFinFormat);
        if (!fin.trimmed().isEmpty()) p.DocFinPdf = QDir::cleanPath(folder + u'/' + fin + QStringLiteral(".pdf"));
      },
      {});
  return p;
}

TCMDelGen DeleteAllGeneratedFilesCM(const TWorkRowStore& rows, const TCMDocFoldersIn& in, const QString& docFinFormat,
                                    bool savePdf, const std::function<void()>& step) {
  TCMGenFiles files;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    if (step) step();
    const TCMGenFiles one = CollectGeneratedFilesCM(rows, row, row, in, docFinFormat, savePdf);
    files.Files << one.Files;
    files.Folders << one.Folders;
  }
  files.Files.removeDuplicates();
  files.Folders.removeDuplicates();
  return DeleteGeneratedFilesCM(files);
}

TCMPadRename RenameAllPadDrawingsCM(const TWorkRowStore& rows, const TCMDocFoldersIn& in,
                                    const std::function<void()>& step) {
  TCMPadRename r;
  for (int row = rows.FixedRows(); row < rows.RowCount(); ++row) {
    if (step) step();
    const TCMPadRename one = RenamePadDrawingsCM(rows, row, row, in);
    r.Renamed += one.Renamed;
    r.Kept << one.Kept;
  }
  return r;
}

const TImobil* CMPlotWork(const TImobile& all, int lot, TImobile& plot) {
  int k = 0;
  for (int i = 0; i < all.Count(); ++i) {
    const TImobil* im = all.GetImobil(i);
    if (!im || im->FImobilType != kImobNou || ++k != lot) continue;
    plot.AddNew(im);
    plot.FOperType = 6;
    return im;
  }
  return nullptr;
}

QStringList CMPlotChoiceLines(const TImobile& all, const QString& format) {
  QStringList lines;
  for (int i = 0; i < all.Count(); ++i)
    if (const TImobil* im = all.GetImobil(i); im && im->FImobilType == kImobNou)
      lines << format.arg(im->FNrLot, all.GetImobilListName(i));
  return lines;
}

}  // namespace plovit::cadastre::editing
