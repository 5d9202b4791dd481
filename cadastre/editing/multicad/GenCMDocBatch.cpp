#include "GenCMDocBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstdio>

#include "AncpiXml.h"
#include "AttribInterpret.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "FisaDateImob.h"
#include "GenCMBatch.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PadRun.h"
#include "ProcessFlag.h"
#include "SavePdf.h"
#include "WorkDocs.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

QString PadAnnexPdfCM(const TCMDocFoldersIn& in, const QString& folder, const QString& nrLucr,
                      const TAttribInterpret& ai, int operType, int lot) {
  const QString workFile = nrLucr + QStringLiteral(".cpxml");
  const auto name = [&](bool suffix) {
    return GetPadOutputFileNameIni(in.iniFile, 1, QStringLiteral(".pdf"), QStringLiteral("Anexa PAD"), folder,
                                   workFile, ai, lot, true, false, suffix);
  };
  if (lot > 0) return name(false);
  const QString withSuffix = name(true);
  if (operType == 5 && !withSuffix.isEmpty() && !QFileInfo(withSuffix).isFile()) {
    const QString plain = name(false);
    if (QFileInfo(plain).isFile()) return plain;
  }
  return withSuffix;
}

namespace {

void Failed(TCMDocBatch& b, const QString& file, const QString& why) {
  const QString line = QDir::toNativeSeparators(file) + QStringLiteral(": ") + why;
  b.Failed << line;
  std::fprintf(stderr, "%s\n", qPrintable(line));
}

}  // namespace

TCMDocBatch SaveDocsBatchCM(const TWorkRowStore& rows, int from, int to, const TFileDocCad& work,
                            const TCMDocBatchIn& in, TDocCadOut& out, const std::function<bool(int row)>& poll) {
  TCMDocBatch b;
  const TOptCadMulti& opt = work.OptCadMulti();
  QHash<QString, int> finalRows;  // the final PDFs of this batch, by the row that makes each
  ForEachRowFolderCM(rows, from, to, in.Folders, [&](int r, const QString& folder, bool, TAttribInterpret& ai,
                                                     TCMRowData& d) {
    if (poll && !poll(r)) {
      b.Stopped = true;
      return false;
    }
    ++b.Rows;
    TCMDocBatchRow done;
    done.Row = r;
    done.Folder = folder;
    const QString nr = rows.Cell(wcIdTeren, r).trimmed();
    const QString finName = DocFinNameCM(ai, in.DocFinFormat);
    if (opt.SaveDocFinPDF && !finName.trimmed().isEmpty()) {
      // Two rows of one final PDF would write over each other: the later row
      // is refused before any of its files is written.
      const QString file = QDir::cleanPath(folder + u'/' + finName + QStringLiteral(".pdf"));
      if (const auto taken = finalRows.constFind(file); taken != finalRows.cend()) {
        Failed(b, file,
               QString::fromUtf8("rândul %1 are numele documentaţiei finale a rândului %2; rândul %1 nu a fost salvat")
                   .arg(r)
                   .arg(*taken));
        return true;
      }
      finalRows.insert(file, r);
    }
    if (opt.SaveCPxml) {
      const QString name = CPxmlNameCM(ai, nr);
      const QString file = QDir::cleanPath(folder + u'/' + name + QStringLiteral(".cpxml"));
      const int a = name.trimmed().isEmpty() ? int(mrNo) : ConfirmWriteDocFile(opt.ConfirmScr, true, file, false);
      if (a == mrCancel) {
        b.Stopped = true;
        return false;
      }
      if (a == mrYes) {
        TAncpiXmlFile xml;
        QString why;
        TFileHandle lock;
        if (!xml.SetAllData(file, in.Folders.aut, &d.Persons, &d.Deeds, nullptr, nullptr, &d.Imobile, &d.InfoSupl))
          Failed(b, file, xml.BuildError());
        else if (!xml.SaveToFile(file, false, lock, &why))
          Failed(b, file, why);
        else {
          ++b.CPxml;
          done.CPxml = file;
        }
      }
    }
    QString fin;
    if (opt.SaveDocFinPDF && !finName.trimmed().isEmpty()) {
      fin = QDir::cleanPath(folder + u'/' + finName + QStringLiteral(".pdf"));
      const int a = ConfirmWriteDocFile(opt.ConfirmScr, true, fin, false);
      if (a == mrCancel) {
        b.Stopped = true;
        return false;
      }
      if (a == mrNo) fin.clear();
    }
    auto merge = std::make_unique<documents::TPdfMergeList>(fin);
    // The final document: written by the authorised person, made by the program.
    merge->Title = QFileInfo(fin).completeBaseName();
    merge->Author = work.GetPersAut().GetNumePrenume(false);
    merge->Producer = DocumentsProducer();
    bool hasError = false;
    SaveFisGenProg(out, work, folder, d.Persons, d.Deeds, d.Imobile, d.InfoSupl, ai, *merge, in.LayTeren,
                   in.LayCladiri, in.CulTeren, in.CulCladiri, in.Folders.doc.addCategFol, in.Folders.doc.addTarPar,
                   in.Folders.doc.addExtrav, in.Folders.doc.addIntrav, in.WriteHeaderTabMSO, in.FillHeaderTabMSO, hasError,
                   b.Rtf);
    if (hasError) Failed(b, folder, QStringLiteral("a generated file was not written"));
    if (poll && !poll(r)) {
      b.Stopped = true;
      return false;
    }
    bool go = true;
    MultipleCompletDocs(out, work, folder, ai, d.InfoSupl.ComplCerInfo, d.InfoSupl.HasVecini(),
                        d.InfoSupl.ObiectCU.ComplCerCU, d.InfoSupl.ObiectCU.ComplCerEA, *merge, go, b.Rtf);
    if (!go || (poll && !poll(r))) {
      b.Stopped = true;
      return false;
    }
    const int type = d.Imobile.FOperType;
    if (opt.GetAddPadDocFin()) {
      const QString pad = PadAnnexPdfCM(in.Folders, folder, d.InfoSupl.NrLucr, ai, type, 0);
      if (!pad.isEmpty()) {
        bool listed = false;
        for (int i = 0; i < merge->Count(); ++i) listed = listed || merge->GetFileItem(i).FileName == pad;
        if (!listed) merge->AddFile(pad);
        if (opt.NrPadDocFin == 2) merge->AddFileDbl(pad);
      }
    }
    if (opt.SaveDocFinPDF) merge->Sort();
    if (opt.GetAddPadDocFin() && type == 5) {
      int k = 0;
      for (int i = 0; i < d.Imobile.Count(); ++i) {
        const TImobil* im = d.Imobile.GetImobil(i);
        if (!im || im->FImobilType != kImobNou) continue;
        const QString plot = PadAnnexPdfCM(in.Folders, folder, d.InfoSupl.NrLucr, ai, type, ++k);
        if (!plot.isEmpty()) merge->AddFile(plot);
      }
    }
    if (opt.GetAddActeDocFin()) AddActeImobToPdfMergeList(work, d.Persons, d.Deeds, d.InfoSupl, *merge);
    done.DocFin = fin;
    if (merge->Count() > 0 && !fin.isEmpty()) b.MergeLists.push_back(std::move(merge));
    b.Done.push_back(done);
    return true;
  });
  if (b.Stopped) b.MergeLists.clear();
  return b;
}

TCMDocsPass SaveDocsPassCM(const TWorkRowStore& rows, int top, int bottom, const TFileDocCad& work,
                           const TCMDocBatchIn& in, const TCMDocsLink& link) {
  TCMDocsPass pass;
  const TOptCadMulti& opt = work.OptCadMulti();
  const QString indent = QStringLiteral("     ");
  const auto reportLine = [&](const QString& l) {
    link.Line(indent + l, false);
    std::fprintf(stderr, "%s\n", qPrintable(l));
  };
  const bool all = top <= rows.FixedRows() && bottom >= rows.RowCount() - 1;
  link.Line(all ? link.Text(9542, "Creare şi salvare documente cadastrale (pentru toate rândurile tabelului)")
                : link.Text(9543, "Creare şi salvare documente cadastrale (doar pentru rândurile selectate din tabel)"),
            true);
  // The final PDFs that take the PAD annex need it in every row's folder first.
  if (opt.GetAddPadDocFin()) {
    link.Line(indent + link.Text(9544, "Verifică existenţa fişierelor PDF corespondente PAD-urilor ..."), false);
    const std::vector<TCMRowLine> missing = CheckPadPdfsCM(rows, top, bottom, in.Folders);
    for (const TCMRowLine& l : missing) reportLine(l.Text);
    if (!missing.empty()) {
      pass.End = TCMDocsEnd::PadMissing;
      pass.PadMissing = int(missing.size());
      link.ShowFolder(in.Folders.caleLucr);
      return pass;
    }
  }
  ProcessRunning = true;
  link.Begin();
  // The rows, and 14 operations for the clearing of the old files (passed at
  // once: each row's old files go just before the row is written).
  link.ProgressStart(bottom - top + 15);
  const bool clearOld = opt.HasClearFiles();
  if (clearOld) link.Line(indent + link.Text(8442, "Şterge fişierele vechi ..."), false);
  link.ProgressStep(14);
  int clearedRow = -1;
  const auto clearRowFiles = [&](int row) {
    if (!clearOld || row == clearedRow) return;
    clearedRow = row;
    const TCMDelGen del = DeleteGeneratedFilesCM(ClearOldFilesPlanCM(
        CollectDocBatchFilesCM(rows, row, row, in.Folders, in.DocFinFormat, opt.SavePDF), opt));
    pass.Deleted += del.Files;
    for (const QString& f : del.InUse)
      reportLine(link.Text(8443, "Fişierul nu a putut fi şters (este folosit): %1").arg(QDir::toNativeSeparators(f)));
  };
  link.Line(indent + link.Text(9545, "Salvare fişiere documentaţii cadastrale ..."), false);
  pass.Data = link.OpenPdfs();
  if (!pass.Data) {
    ProcessRunning = false;
    pass.End = TCMDocsEnd::SignRefused;
    return pass;
  }
  TDocCadOut out;
  if (opt.SavePDF) out.PdfDataList = pass.Data;
  int steppedRow = -1;  // one operation a row (the row is asked at each of its steps)
  pass.B = SaveDocsBatchCM(rows, top, bottom, work, in, out, [&](int row) {
    if (row != steppedRow) link.ProgressStep(1);
    steppedRow = row;
    link.Row(row);
    if (!ProcessRunning) return false;
    clearRowFiles(row);
    return true;
  });
  for (const QString& w : out.Warnings) link.Line(indent + w, false);
  for (const QString& f : pass.B.Failed) link.Line(indent + link.Text(9546, "Nu a fost salvat: %1").arg(f), false);
  pass.End = pass.B.Stopped || !ProcessRunning ? TCMDocsEnd::Stopped : TCMDocsEnd::Done;
  return pass;
}

void CerDeclWordsCM(TSaveDocType kind, QString& word1, QString& word2) {
  if (kind == sdtCerere) {
    word1 = QStringLiteral("Cerere");
    word2 = QStringLiteral("receptie");
  } else {
    word1 = QStringLiteral("Declaratie");
    word2.clear();
  }
}

TCMCerDeclFill FillCerDeclCM(const TWorkRowStore& rows, int from, int to, TSaveDocType kind,
                             const TFileDocCad& work, const TCMDocFoldersIn& in, const QString& tmpDir,
                             documents::TPdfDataList& dataList, documents::TPdfMergeList& merge,
                             const std::function<bool(int row)>& poll) {
  TCMCerDeclFill f;
  QString w1, w2;
  CerDeclWordsCM(kind, w1, w2);
  const QString prefix = kind == sdtCerere ? QStringLiteral("Cer") : QStringLiteral("Decl");
  const QString dir = tmpDir.endsWith(u'/') ? tmpDir : tmpDir + u'/';
  const int first = std::max(from, rows.FixedRows());
  const int last = std::min(to, rows.RowCount() - 1);
  for (int r = first, n = 1; r <= last; ++r, ++n) {
    if (poll && !poll(r)) {
      f.Stopped = true;
      break;
    }
    TCMRowData d;
    if (!LoadRowData(rows, r, false, false, TLstOmitErr{}, in.dataLucr, d)) continue;
    ++f.Rows;
    const QString nr = rows.Cell(wcIdTeren, r).trimmed();
    TAttribInterpret ai(in.aut, &d.Persons, &d.Deeds, &d.Imobile, nr, QString(), in.doc.footnote, d.Imobile.FOperType,
                        in.dataLucr, in.doc.addCategFol, in.doc.addTarPar, in.doc.addExtrav, in.doc.addIntrav, 2, d.InfoSupl);
    ai.SetIniFileName(in.iniFile);
    ai.LoadAllAtribFromIniFile();
    const int before = merge.Count();
    OnlyContentNameCompletDocs(work, w1, w2, dir + prefix + QString::number(n) + QStringLiteral(".pdf"), ai,
                               d.InfoSupl.ComplCerInfo, d.InfoSupl.HasVecini(), d.InfoSupl.ObiectCU.ComplCerCU,
                               d.InfoSupl.ObiectCU.ComplCerEA, dataList, merge);
    for (int i = before; i < merge.Count(); ++i) f.TmpPdfs << merge.GetFileItem(i).FileName;
  }
  if (!f.Stopped && poll && !poll(last)) f.Stopped = true;
  return f;
}

void DocsClosingLinesCM(bool stopped, const QString& pdfError, int cpxml, int rtf, int pdfs, const TCMTextFn& text,
                        const TCMLineFn& line) {
  if (!pdfError.isEmpty()) {
    line(QStringLiteral("     ") + pdfError, false);
    std::fprintf(stderr, "%s\n", qPrintable(pdfError));
  }
  line(QString(60, QChar('_')), false);
  if (stopped) {
    line(QStringLiteral("Oprire forţată. Aşteptaţi ..."), true);
    line(QString(), false);
    return;
  }
  line(QStringLiteral("Salvare finalizată"), true);
  line(QStringLiteral("     ") + text(9550, "Număr fişiere CPxml salvate: %1").arg(cpxml), false);
  line(QStringLiteral("     ") + text(9551, "Număr documente RTF salvate: %1").arg(rtf), false);
  line(QStringLiteral("     ") + text(9552, "Număr documente PDF salvate: %1").arg(pdfs), false);
}

}  // namespace plovit::cadastre::editing
