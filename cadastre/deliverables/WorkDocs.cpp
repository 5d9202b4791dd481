#include "WorkDocs.h"

#include "PropRtf.h"
#include "AncpiXml.h"
#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "ConvVal.h"
#include "DeedList.h"
#include "DeliverySC.h"
#include "FctStr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "DocModels.h"
#include "DocReplace.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegCadFoaiaCol.h"
#include "SavePdf.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "WinFctSys.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace plovit::cadastre {

using namespace plovit::cadastre;

namespace {

const QString kDa = QStringLiteral("Da");

bool IsRtfName(const QString& f) { return f.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive); }

QString Author(const TFileDocCad& work) { return work.GetPersAut().GetNumePrenume(false); }

// The program format and the report settings as they were, however the
// run ends.
struct TWorkDocsGuard {
  documents::TReportSettings saved = documents::ReportSettings();
  TWorkDocsGuard() { SetFormatSeparators(documents::UseLocaleSep); }
  ~TWorkDocsGuard() {
    documents::ReportSettings() = saved;
    SetProgramFormat();
  }
};

// An RTF document that a writer can only make as a file, made in a private
// temporary file and read back.
QByteArray RtfInMemory(const std::function<bool(const QString&)>& write) {
  const QString tmp = GetTempDir(QDir::tempPath() + u'/') + QStringLiteral("genprog-%1.rtf").arg(qintptr(&write));
  QByteArray bytes;
  if (write(tmp)) {
    QFile f(tmp);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  }
  QFile::remove(tmp);
  return bytes;
}

QDate WorkDate(const TInfoSuplLucr& info) {
  return info.DataLucr > 0 ? QDate(1899, 12, 30).addDays(qint64(info.DataLucr)) : QDate::currentDate();
}

}  // namespace

QString DocumentsProducer() {
  return QCoreApplication::applicationName() + QStringLiteral(" V") + GetAppVersion();
}

void SaveFisGenProg(TDocCadOut& out, const TFileDocCad& work, const QString& savePath, const TPersonList& personList,
                    const TDeedList& deedList, TImobile& imobile, TInfoSuplLucr& infoSuplLucr,
                    const TAttribInterpret& ai, documents::TPdfMergeList& pdfMergeList, const QString& layTeren,
                    const QString& layCladiri, int culTeren, int culCladiri, bool addCategFol, bool addAdrTarPar,
                    bool addAdrExtrav, bool addAdrIntrav, bool writeHeaderTabMSO, bool fillHeaderTabMSO,
                    bool& hasError, int& savedRtf) {
  hasError = false;
  if (!imobile.HasParcele()) return;
  const TWorkDocsGuard guard;
  const QString author = Author(work);
  const TOptCadMulti& opt = work.OptCadMulti();
  const bool anyForm = opt.SaveRTF || opt.SavePDF || opt.SaveDocFinPDF;
  const bool onUI = IsOperTypeOnUI(uint8_t(imobile.FOperType));
  const auto& kinds = FileGenTypes();
  const QString sys = QString::fromUtf8("Sistem de proiecţie Stereo '70");
  auto failed = [&](const QString& file) {
    hasError = true;
    out.Warn(QStringLiteral("The file \"%1\" was not made.").arg(file));
  };

  TIniFis ini(ai.IniFileName(), true);
  TOptFoaiaCol optFC;
  optFC.ReadFromIniFile(&ini, QStringLiteral("VUD FC options"));
  const QString section = QStringLiteral("GridFilesGenProg");
  const auto& defaults = DefaultFilesGenProg();
  for (int n = 1; n <= kFileGenProgCount; ++n) {
    const TItemFileGenProg& def = defaults[size_t(n - 1)];
    const QString num = QString::number(n);
    const QString kind = ini.ReadString(section, QStringLiteral("FileType") + num, def.FileType);
    const QString sub = ini.ReadString(section, QStringLiteral("Dir") + num, def.Folder).trimmed();
    const QString format = ini.ReadString(section, QStringLiteral("Format") + num, def.Format);
    if (ini.ReadString(section, QStringLiteral("Save") + num, def.Save) != kDa) continue;
    const QString filled = format.isEmpty() ? QString() : GetFilteredFileName(ai, QString(), format);
    const QString name =
        GetNameFisGenProg(ai, infoSuplLucr.NrLucr + QStringLiteral(".cpxml"), kind, filled);
    if (name.isEmpty()) continue;
    const QString folder = DirWithSlash(DirWithSlash(savePath) + sub);
    const QString file = folder + name;
    const QString pdf = ChangeFileExt(file, QStringLiteral(".pdf"));
    // An RTF kind with no form to make: this row only is left out; the rows
    // after it (the unit files) are still made, as the table asks.
    if (IsRtfName(file) && !anyForm) continue;
    if (!sub.isEmpty() && !DirExists(folder) && !QDir().mkdir(ExcludeTrailingSlash(folder))) {
      failed(file);
      continue;
    }
    if (opt.SaveRTF && IsRtfName(file) && QFileInfo::exists(file) && !DeleteFileIfFree(file)) return;
    if (opt.SavePDF && QFileInfo::exists(pdf) && !DeleteFileIfFree(pdf)) return;

    // The two RTF kinds: the file, the queued PDF, the final document.
    auto rtfForms = [&](const std::function<bool(const QString&)>& write) {
      QByteArray mem;
      if (opt.SaveRTF) {
        if (!write(file)) return failed(file);
        ++savedRtf;
      } else if (opt.SavePDF || opt.SaveDocFinPDF) {
        mem = RtfInMemory(write);
        if (mem.isEmpty()) return failed(file);
      }
      if (opt.SavePDF && out.PdfDataList)
        out.PdfDataList->Add(opt.SaveRTF ? QByteArray() : mem, opt.SaveRTF ? file : QString(), pdf, kind, QString(),
                             author, DocumentsProducer(), false);
      if (opt.SaveDocFinPDF && sub.isEmpty()) {
        if (opt.SavePDF)
          pdfMergeList.AddFile(pdf);
        else if (opt.SaveRTF)
          pdfMergeList.AddFile(file);
        else
          pdfMergeList.AddFile(file, mem);
      }
    };

    if (kind == kinds[fgtCPxml]) {
      TAncpiXmlFile x;
      x.SetAllData(file, work.GetPersAut(), &personList, &deedList, nullptr, nullptr, &imobile, &infoSuplLucr);
      if (!x.SaveToFile(file)) failed(file);
    } else if (kind == kinds[fgtZipDxf]) {
      if (onUI) continue;
      QString why;
      if (!imobile.SaveToZipDxfFile(file, layTeren, layCladiri, culTeren + 1, culCladiri + 1, 1000, 1.5, 0.5, &why))
        failed(file);
    } else if (kind == kinds[fgtCalcSupRtf]) {
      if (onUI) continue;
      rtfForms([&](const QString& f) {
        return SaveCalcSupToRtfFile(imobile, f, sys, infoSuplLucr.GetLstPointInfoSuplRT(), writeHeaderTabMSO,
                                            fillHeaderTabMSO, addCategFol, addAdrTarPar, addAdrExtrav, addAdrIntrav);
      });
    } else if (kind == kinds[fgtCalcSupCsv]) {
      if (onUI) continue;
      if (imobile.SaveCalcSupToCsvFile(file, sys, addCategFol, addAdrTarPar, addAdrExtrav, addAdrIntrav))
        ++savedRtf;
      else
        failed(file);
    } else if (kind == kinds[fgtInvCooRtf]) {
      if (onUI) continue;
      rtfForms([&](const QString& f) {
        return SaveInvCooToRtfFile(imobile, f, sys, writeHeaderTabMSO, fillHeaderTabMSO, addCategFol, addAdrTarPar,
                                           addAdrExtrav, addAdrIntrav);
      });
    } else if (kind == kinds[fgtFoaiaColRtf]) {
      if (imobile.Count() == 0 || (imobile.FOperType != 4 && imobile.FOperType != 8)) continue;
      documents::SetRapSettings(0, 0, 100, true, false, true, false, false, documents::UseLocaleSep, false, false,
                             optFC.FontAnx[2], optFC.FontAnx[1], optFC.PrnPaperAnx);
      QStringList written;
      for (int i = 0; i < imobile.Count(); ++i) {
        const TImobil* im = imobile.GetImobil(i);
        if (!im) continue;
        for (int k = 0; k < im->Parcele.Count(); ++k) {
          const TParcela* p = im->Parcele.GetParcela(k);
          if (!p || p->IsTeren() || p->ConstrInfo().LstIUinfo.isEmpty()) continue;
          // A building name already written by another immovable of the
          // work takes that immovable's cadastral number too.
          QString f = ReplaceFirst(file, QStringLiteral("..."), p->Nume());
          if (written.contains(f, Qt::CaseInsensitive))
            f = ReplaceFirst(file, QStringLiteral("..."), p->Nume() + u'_' + DeliveryFileName(im->FNrCad));
          if (!SaveFoaiaColectiva(work, im->FNrCad, SupToStr(im->Parcele.GetAreaTeren()), f, WorkDate(infoSuplLucr),
                                  optFC, p))
            failed(f);
          written << f;
        }
      }
    } else if (kind == kinds[fgtUiCsv]) {
      // A ticked unit table that writes nothing says why in the summary.
      const auto notWritten = [&](const char* why) {
        out.Warn(QString::fromUtf8("Fişierul „%1” nu a fost scris: %2").arg(name, QString::fromUtf8(why)));
      };
      if (onUI) {
        notWritten("lucrarea este o operaţie pe unităţi individuale.");
        continue;
      }
      if (imobile.FOperType != 4 && imobile.FOperType != 8) {
        notWritten("tipul operaţiei nu este 4 sau 8.");
        continue;
      }
      int count = 0;
      imobile.SaveAllUItoCsvFiles(file, ChCsvRap, count, nullptr);
      if (count == 0) notWritten("lucrarea nu are unităţi individuale.");
      savedRtf += count;
    }
  }
}

QString ModelsFolderOfOperType(const QString& iniFileName, int operType) {
  QString def = QLatin1String(kModelsFolderName) + u'/';
  if (operType >= 0) def += OperModelFolder(operType) + u'/';
  TIniFis ini(iniFileName, true);
  QString path = ini.ReadString(QStringLiteral("GridFilesDocsModels") + QString::number(operType),
                                QStringLiteral("Path"), def);
  path.replace(u'\\', u'/');
  if (!PathHasDrive(path)) path = DirWithSlash(OptProgramFolder()) + path;
  return DirWithSlash(path);
}

namespace {

struct TModelNames {
  QString Model, Folder, Doc, Pdf;
};

TModelNames NamesOf(const TItemFileModel& m, const QString& modelsFolder, const QString& savePath,
                    const TAttribInterpret& ai) {
  TModelNames n;
  n.Model = ModelFilePath(modelsFolder, m.FileName);
  n.Folder = DirWithSlash(DirWithSlash(savePath) + m.Folder.trimmed());
  const QString base = QFileInfo(n.Model).completeBaseName();
  const QString name = m.Format.isEmpty() ? base : GetFilteredFileName(ai, base, m.Format);
  n.Doc = n.Folder + name + u'.' + QFileInfo(n.Model).suffix();
  n.Pdf = ChangeFileExt(n.Doc, QStringLiteral(".pdf"));
  return n;
}

}  // namespace

void MultipleCompletDocs(TDocCadOut& out, const TFileDocCad& work, const QString& savePath,
                         const TAttribInterpret& ai, bool saveCerInfo, bool saveVecPV, bool saveCerCU,
                         bool saveCerEA, documents::TPdfMergeList& pdfMergeList, bool& aContinueExec, int& savedRtf) {
  const QString author = Author(work);
  const TOptCadMulti& opt = work.OptCadMulti();
  const bool anyForm = opt.SaveRTF || opt.SavePDF || opt.SaveDocFinPDF;
  const int type = ai.CadOperType();
  const QString folder = ModelsFolderOfOperType(ai.IniFileName(), type);
  TLstFileModel list;
  {
    TIniFis ini(ai.IniFileName(), true);
    list = ReadModelFilesSection(ini, QStringLiteral("GridFilesDocsModels"), type, saveCerInfo, saveVecPV, saveCerCU,
                                 saveCerEA);
  }
  for (const TItemFileModel& m : list) {
    if (m.Save != kDa) continue;
    const TModelNames n = NamesOf(m, folder, savePath, ai);
    // An RTF model with no form to make: this model only is left out; the
    // models after it are still filled, as the list asks.
    if (IsRtfName(n.Doc) && !anyForm) continue;
    QByteArray mem;
    TDocModelBatch batch;
    if (!CompletDocModel(opt.SaveRTF, n.Model, n.Doc, savePath, m.Folder.trimmed(), opt.ConfirmScr, ai, mem, batch))
      return;
    savedRtf += batch.SavedRtf;
    const bool written = batch.SavedFiles.contains(n.Doc);
    if (!batch.FailedFiles.isEmpty()) out.Warn(QStringLiteral("The document \"%1\" was not made.").arg(n.Doc));
    if (!written && mem.isEmpty()) continue;  // skipped (No) or not made
    // Only an RTF document has a PDF form and joins the final document.
    if (!IsRtfName(n.Doc)) continue;
    QString pdf;
    if (opt.SavePDF) {
      const int a = ConfirmWriteDocFile(opt.ConfirmScr, true, n.Pdf, false);
      if (a == mrCancel) {
        aContinueExec = false;
        return;
      }
      if (a == mrYes) {
        QFile::remove(n.Pdf);
        pdf = n.Pdf;
      }
    }
    const QString title = QFileInfo(n.Model).completeBaseName();
    if (!pdf.isEmpty() && out.PdfDataList) {
      if (opt.SaveRTF && IsRtfName(n.Doc))
        out.PdfDataList->Add(QByteArray(), n.Doc, pdf, title, QString(), author, DocumentsProducer(), false);
      else if (!mem.isEmpty())
        out.PdfDataList->Add(mem, QString(), pdf, title, QString(), author, DocumentsProducer(), false);
    }
    if (opt.SaveDocFinPDF && m.Folder.trimmed().isEmpty()) {
      if (opt.SavePDF)
        pdfMergeList.AddFile(pdf);
      else if (opt.SaveRTF)
        pdfMergeList.AddFile(n.Doc);
      else
        pdfMergeList.AddFile(n.Doc, mem);
    }
  }
}

void MultipleCompletDocsPP(const QString& savePath, const TAttribInterpret& ai, bool confirmScriePeste,
                           bool& aContinueExec, int& savedRtf, const std::function<bool()>& keepGoing) {
  TLstFileModel list;
  QString folder;
  {
    TIniFis ini(ai.IniFileName(), true);
    const QString section = QStringLiteral("GridFilesModelsDocsPP");
    folder = ini.ReadString(section, QStringLiteral("Path"),
                            QLatin1String(kModelsFolderName) + u'/' + QLatin1String(kParcelPlanFolderName) + u'/');
    list = ReadFileModelList(ini, section);
  }
  folder.replace(u'\\', u'/');
  if (!PathHasDrive(folder)) folder = DirWithSlash(OptProgramFolder()) + folder;
  folder = DirWithSlash(folder);
  bool first = true;
  for (const TItemFileModel& m : list) {
    if (m.Save != kDa) continue;
    if (!aContinueExec) return;
    if (!first && keepGoing && !keepGoing()) return;
    first = false;
    const TModelNames n = NamesOf(m, folder, savePath, ai);
    QByteArray mem;
    TDocModelBatch batch;
    if (!CompletDocModel(true, n.Model, n.Doc, savePath, m.Folder.trimmed(), confirmScriePeste, ai, mem, batch))
      return;
    savedRtf += batch.SavedRtf;
  }
}

void OnlyContentNameCompletDocs(const TFileDocCad& work, const QString& contentName1, const QString& contentName2,
                                const QString& fileNamePdf, const TAttribInterpret& ai, bool saveCerInfo,
                                bool saveVecPV, bool saveCerCU, bool saveCerEA, documents::TPdfDataList& aPdfDataList,
                                documents::TPdfMergeList& pdfMergeList) {
  const QString author = Author(work);
  const int type = ai.CadOperType();
  const QString folder = ModelsFolderOfOperType(ai.IniFileName(), type);
  TLstFileModel list;
  {
    TIniFis ini(ai.IniFileName(), true);
    list = ReadModelFilesSection(ini, QStringLiteral("GridFilesDocsModels"), type, saveCerInfo, saveVecPV, saveCerCU,
                                 saveCerEA);
  }
  int made = 0;
  for (const TItemFileModel& m : list) {
    const QString name = QFileInfo(m.FileName).fileName();
    if (contentName1.isEmpty() || PosNoDiacritics(contentName1, name, true) == 0) continue;
    if (!contentName2.isEmpty() && PosNoDiacritics(contentName2, name, true) == 0) continue;
    const QString model = ModelFilePath(folder, m.FileName);
    QByteArray mem;
    TDocModelBatch batch;
    if (!CompletDocModel(false, model, QString(), QString(), QString(), false, ai, mem, batch)) return;
    if (mem.isEmpty()) continue;
    ++made;
    const QString suffix = QFileInfo(fileNamePdf).suffix();
    const QString stem = suffix.isEmpty() ? fileNamePdf : fileNamePdf.left(fileNamePdf.size() - suffix.size() - 1);
    const QString pdf = made == 1 ? fileNamePdf : stem + QStringLiteral(" (%1).pdf").arg(made);
    aPdfDataList.Add(mem, QString(), pdf, QFileInfo(model).completeBaseName(), QString(), author, DocumentsProducer(),
                     false);
    pdfMergeList.AddFile(pdf);
  }
}

}  // namespace plovit::cadastre
