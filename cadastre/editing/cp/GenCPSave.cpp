// The deliverables of TCPEditor: the generated files, the document models,
// the clearing of old outputs and the save after the checks.
#include <algorithm>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

#include "AncpiXml.h"
#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "DocModels.h"
#include "DocReplace.h"
#include "FileDocCad.h"
#include "FileNames.h"
#include "FisUtil.h"
#include "GenCPEditor.h"
#include "RecentFiles.h"
#include "GenCPLang.h"
#include "GenCPOutputs.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "PropRtf.h"
#include "RegCadFoaiaCol.h"
#include "SafeSave.h"
#include "UtilLstStr.h"
#include "VarMSO.h"
#include "WorkDocs.h"
#include "SignPdfObj.h"
#include "ProcessFlag.h"
#include <cstdio>

namespace plovit::cadastre::editing {

using namespace plovit::cadastre;

namespace {

const QString kDa = QStringLiteral("Da");
const QString kSysCoo = QString::fromUtf8("Sistem de proiecţie Stereo '70");

// The report settings as they were, however a writer ends.
struct TReportGuard {
  documents::TReportSettings saved = documents::ReportSettings();
  ~TReportGuard() { documents::ReportSettings() = saved; }
};

QDate DaysToDate(double days) {
  return days > 0 ? QDate(1899, 12, 30).addDays(qint64(std::floor(days))) : QDate::currentDate();
}

// The window's progress bar over one save step: set up for its files, one
// step per file, reset and hidden however the step ends.
class TSaveProgress {
 public:
  TSaveProgress(const TCPEditor& ed, qsizetype count) : FEd(ed) {
    if (FEd.ProgressInit) FEd.ProgressInit(int(count));
  }
  ~TSaveProgress() {
    if (FEd.ProgressEnd) FEd.ProgressEnd();
  }
  TSaveProgress(const TSaveProgress&) = delete;
  TSaveProgress& operator=(const TSaveProgress&) = delete;
  void Step() const {
    if (FEd.ProgressStep) FEd.ProgressStep();
  }

 private:
  const TCPEditor& FEd;
};

}  // namespace

QString TCPEditor::AdaptFileNameToNrLucr(const QString& fileName) {
  if (fileName.isEmpty()) return fileName;
  const auto ai = MakeInterpreter();
  TFileNameFormatType kind = fnftNone;
  const QString inName = GetNrLucrFromFileName(*ai, fileName, kind);
  FFileNameFormatType = int(kind);
  const QString ini = kind == fnftPlovit ? GetNumeFisIniCPxml(*ai, QString()) : QString();
  return CPAdaptFileName(fileName, inName, int(kind), FNrLucr, PersAut().GetSerNr(),
                         DaysToDate(ShownDate()).year(), ini);
}

QList<TFileInfoSave> TCPEditor::GenFileList(const QString& baseFolder, bool geomErr) {
  QList<TFileInfoSave> out;
  if (!FOptions.SaveFisGenProgCP) return out;
  const auto ai = MakeInterpreter();
  const QString base = DirWithSlash(baseFolder);
  std::unique_ptr<TIniFis> ini;
  if (QFileInfo::exists(FFiles.optFile)) ini = std::make_unique<TIniFis>(FFiles.optFile, true);
  // The drawing, area and inventory files are not made for the operations on
  // individual units nor for a work without properties (SaveOneFisGenProg).
  const bool onUI = FOperType >= 0 && IsOperTypeOnUI(uint8_t(FOperType));
  const bool noGeom = onUI || !FFrame || FFrame->Imobile().Count() == 0;
  for (const TItemFileGenProg& row : ReadCPGenFileRows(ini.get())) {
    if (row.Save != kDa) continue;
    const int kind = CPGenKindIndex(row.FileType);
    if (kind < 0) continue;
    if (geomErr && CPGenKindNeedsGeometry(row.FileType)) continue;
    if (noGeom && kind >= fgtZipDxf && kind <= fgtInvCooRtf) continue;
    if (kind == fgtFoaiaColRtf && !CPGenFoaiaColForOper(FOperType)) continue;
    const QString filled = row.Format.isEmpty() ? QString() : GetFilteredFileName(*ai, QString(), row.Format);
    const QString name = GetNameFisGenProg(*ai, FCurFileCP, row.FileType, filled);
    if (kind == fgtUiCsv && !CPGenUiCsvForOper(FOperType)) {
      NoteNotSaved(CPText(cplUiNotForOper, QStringLiteral("Fişierul „...” nu a fost scris: tipul operaţiei nu este 4 "
                                                          "sau 8 şi nici o operaţie pe unităţi individuale.")),
                   name.isEmpty() ? row.FileType : name);
      continue;
    }
    if (name.isEmpty()) continue;
    const QString folder = row.Folder.isEmpty() ? base : DirWithSlash(base + row.Folder);
    out.append({folder + name, row.FileType, QString(), row.Folder});
  }
  return out;
}

QList<TFileInfoSave> TCPEditor::DocModelList(const QString& baseFolder) {
  QList<TFileInfoSave> out;
  // Without an options file (never saved yet) the shipped default lists apply.
  if (!FOptions.ComplSaveCP || FOperType < 0) return out;
  const auto ai = MakeInterpreter();
  const QString models = ModelsFolderOfOperType(FFiles.optFile, FOperType);
  TLstFileModel list;
  {
    TIniFis ini(FFiles.optFile, true);
    list = ReadModelFilesSection(ini, QStringLiteral("GridFilesDocsModels"), FOperType, FInfoSuplLucr.ComplCerInfo,
                                 FInfoSuplLucr.HasVecini(), FInfoSuplLucr.ObiectCU.ComplCerCU,
                                 FInfoSuplLucr.ObiectCU.ComplCerEA);
  }
  const QString base = DirWithSlash(baseFolder);
  for (const TItemFileModel& m : list) {
    if (m.Save != kDa) continue;
    const QString model = ModelFilePath(models, m.FileName);
    const QString folder = m.Folder.trimmed().isEmpty() ? base : DirWithSlash(base + m.Folder.trimmed());
    const QString stem = QFileInfo(model).completeBaseName();
    const QString name = m.Format.isEmpty() ? stem : GetFilteredFileName(*ai, stem, m.Format);
    out.append({folder + name + u'.' + QFileInfo(model).suffix(), QString(), model, m.Folder.trimmed()});
  }
  return out;
}

bool TCPEditor::SaveOneFisGenProg(const TFileInfoSave& f, bool geomErr) {
  if (!FFrame) return false;
  const QString folder = QFileInfo(f.FileName).path();
  if (!QDir().mkpath(folder)) {
    MsgSink().ShowErrMsg(FillDots(CPText(cplFolderFailed, QStringLiteral("Directorul „...” nu poate fi creat!")),
                                  {folder}),
                         true, false, true);
    return false;
  }
  TImobile& im = FFrame->Imobile();
  im.FOperType = int8_t(FOperType >= 0 && FOperType < kCPOperTypeCount ? FOperType : -1);
  const bool onUI = FOperType >= 0 && IsOperTypeOnUI(uint8_t(FOperType));
  const int kind = CPGenKindIndex(f.FileType);
  const TLstItemsLay& lays = FOptions.LstLayDrawCP.LstItems;
  const QString layTeren = lays.size() > 0 ? lays[0].Nume : QStringLiteral("Teren");
  const QString layCladiri = lays.size() > 1 ? lays[1].Nume : QStringLiteral("Cladiri");
  const int culTeren = lays.size() > 0 ? lays[0].Cul : 1, culCladiri = lays.size() > 1 ? lays[1].Cul : 2;
  const bool geomKind = kind >= fgtZipDxf && kind <= fgtInvCooRtf;
  if (geomKind && (onUI || geomErr || im.Count() == 0)) return true;
  auto saved = [&](const QString& file) {
    FLstSavedFiles << file;
    return true;
  };
  switch (kind) {
    case fgtCPxml: {
      if (geomErr) return true;
      // The copy in a sub-folder is this surveyor's only CPXML copy there.
      if (!f.Folder.isEmpty() && QFileInfo(folder).isDir()) {
        const QString mask = u'*' + PersAut().GetSerNr().trimmed() + u'*' + u'.' + QFileInfo(f.FileName).suffix();
        if (!PersAut().GetSerNr().trimmed().isEmpty())
          for (const QFileInfo& old : QDir(folder).entryInfoList({mask}, QDir::Files))
            if (old.absoluteFilePath() != QFileInfo(f.FileName).absoluteFilePath() && !old.isSymLink())
              QFile::remove(old.absoluteFilePath());
      }
      TAncpiXmlFile x;
      if (!x.SetAllData(f.FileName, PersAut(), &FPersons, &FDeeds, nullptr, nullptr, &im, &FInfoSuplLucr)) {
        MsgSink().ShowErrMsg(x.BuildError(), true, false, true);
        return false;
      }
      const TSaveResult r = SaveFileSafely(f.FileName, x.SaveToBytes());
      if (!r) {
        ShowErrSaveResult(f.FileName, r);
        return false;
      }
      return saved(f.FileName);
    }
    case fgtZipDxf: {
      QString why;
      if (!im.SaveToZipDxfFile(f.FileName, layTeren, layCladiri, culTeren, culCladiri, 1000.0, 1.5, 0.5, &why)) {
        MsgSink().ShowErrMsg(why, true, false, true);
        return false;
      }
      return saved(f.FileName);
    }
    case fgtCalcSupRtf:
      if (!SaveCalcSupToRtfFile(im, f.FileName, kSysCoo, FInfoSuplLucr.GetLstPointInfoSuplRT(),
                                documents::ReportSettings().WriteHeaderTabMSO, documents::ReportSettings().FillHeaderTabMSO, FOptions.AddCategFolCP, FOptions.AddAdrTarPar,
                                FOptions.AddAdrExtrav, FOptions.AddAdrIntrav))
        return false;
      return saved(f.FileName);
    case fgtCalcSupCsv:
      if (!im.SaveCalcSupToCsvFile(f.FileName, kSysCoo, FOptions.AddCategFolCP, FOptions.AddAdrTarPar,
                                   FOptions.AddAdrExtrav, FOptions.AddAdrIntrav))
        return false;
      return saved(f.FileName);
    case fgtInvCooRtf:
      if (!SaveInvCooToRtfFile(im, f.FileName, kSysCoo, documents::ReportSettings().WriteHeaderTabMSO, documents::ReportSettings().FillHeaderTabMSO, FOptions.AddCategFolCP,
                               FOptions.AddAdrTarPar, FOptions.AddAdrExtrav, FOptions.AddAdrIntrav))
        return false;
      return saved(f.FileName);
    case fgtUiCsv: {
      if (!CPGenUiCsvForOper(FOperType)) return true;
      int count = 0;
      TStringList written;
      im.SaveAllUItoCsvFiles(f.FileName, ChCsvRap, count, &written);
      for (int i = 0; i < written.Count(); ++i) FLstSavedFiles << written.Strings(i);
      if (written.Count() == 0)
        NoteNotSaved(CPText(cplUiNoUnits, QStringLiteral("Fişierul „...” nu a fost scris: lucrarea nu are unităţi "
                                                         "individuale.")),
                     QFileInfo(f.FileName).fileName());
      return true;
    }
    case fgtFoaiaColRtf: {
      if (im.Count() == 0 || !CPGenFoaiaColForOper(FOperType)) return true;
      const TReportGuard guard;
      TOptFoaiaCol opt;
      if (QFileInfo::exists(FFiles.optFile)) {
        TIniFis ini(FFiles.optFile, true);
        opt.ReadFromIniFile(&ini, QStringLiteral("VUD FC options"));
      }
      documents::SetRapSettings(0, 0, 100, true, false, true, false, false, documents::UseLocaleSep, false, false,
                                opt.FontAnx[2], opt.FontAnx[1], opt.PrnPaperAnx);
      TFileDocCad work(false);
      work.SetPersAut(PersAut());
      bool ok = true;
      QStringList done;
      for (int i = 0; i < im.Count(); ++i) {
        const TImobil* p = im.GetImobil(i);
        if (!p) continue;
        for (int k = 0; k < p->Parcele.Count(); ++k) {
          const TParcela* c = p->Parcele.GetParcela(k);
          if (!c || c->IsTeren() || c->ConstrInfo().LstIUinfo.isEmpty()) continue;
          QString file = ReplaceFirst(f.FileName, QStringLiteral("..."), c->Nume());
          if (done.contains(file, Qt::CaseInsensitive))
            file = ReplaceFirst(f.FileName, QStringLiteral("..."), c->Nume() + u'_' + p->FNrCad);
          if (SaveFoaiaColectiva(work, p->FNrCad, SupToStr(p->Parcele.GetAreaTeren()), file,
                                 DaysToDate(FLstDataLucr[FDateKind]), opt, c)) {
            if (QFileInfo::exists(file)) FLstSavedFiles << file;
          } else {
            ok = false;
          }
          done << file;
        }
      }
      return ok;
    }
    default:
      return true;
  }
}

bool TCPEditor::SaveFisGenProg(const QString& baseFolder, bool geomErr) {
  if (!FFrame || !FFrame->Imobile().HasParcele()) return true;
  bool ok = true;
  const QList<TFileInfoSave> list = GenFileList(baseFolder, geomErr);
  const TSaveProgress progress(*this, list.size());
  for (const TFileInfoSave& f : list) {
    if (!SaveOneFisGenProg(f, geomErr)) ok = false;
    progress.Step();
  }
  return ok;
}

bool TCPEditor::CompletDocModelCP(const TFileInfoSave& f, const QString& baseFolder, bool confirm,
                                  TDocModelBatch& batch) {
  if (!QFileInfo::exists(f.FileModel)) {
    ShowMsgVUD(100, f.FileModel);
    return false;
  }
  const auto ai = MakeInterpreter(true);
  QByteArray unused;
  const int before = batch.SavedFiles.size();
  const bool go = CompletDocModel(true, f.FileModel, f.FileName, DirWithSlash(baseFolder), f.Folder, confirm, *ai,
                                  unused, batch);
  for (int i = before; i < batch.SavedFiles.size(); ++i) FLstSavedFiles << batch.SavedFiles[i];
  return go;
}

bool TCPEditor::SaveDocsModels(const QString& baseFolder) {
  const QList<TFileInfoSave> list = DocModelList(baseFolder);
  if (list.isEmpty()) return true;
  ResetOverwriteAll();
  TDocModelBatch batch;
  const TSaveProgress progress(*this, list.size());
  for (const TFileInfoSave& f : list) {
    if (!CompletDocModelCP(f, baseFolder, FOptions.ConfirmScriePesteCP, batch)) return false;
    progress.Step();
  }
  return batch.FailedFiles.isEmpty();
}

QStringList TCPEditor::DeleteOldFiles(const QString& baseFolder) {
  const TOptDocCadCP& o = FOptions.OptDocCadCP;
  const TCPClearFlags flags{o.ClearCPxml, o.ClearRtf, o.ClearDxf, o.ClearZip, o.ClearPdf};
  const QString base = DirWithSlash(baseFolder);
  if (!flags.Any() || !QFileInfo(base).isDir()) return {};
  // Only what this program makes for this work: the names of the lists now,
  // and what the earlier saves of the work recorded beside it.
  QStringList folders{base}, own;
  for (const TFileInfoSave& f : GenFileList(base, false) + DocModelList(base)) {
    folders << QFileInfo(f.FileName).path();
    own << f.FileName;
    // A document is also saved as PDF beside its RTF.
    own << QFileInfo(f.FileName).path() + u'/' + QFileInfo(f.FileName).completeBaseName() + QStringLiteral(".pdf");
  }
  if (!FCurFileCP.isEmpty()) {
    own << ReadCPOutputManifest(FCurFileCP);
    // The work file itself is never an old output.
    own.removeAll(QDir::cleanPath(QFileInfo(FCurFileCP).absoluteFilePath()));
    own.removeAll(FCurFileCP);
  }
  QStringList failed;
  const QStringList deleted = CPDeleteOldFiles(folders, own, flags, &failed);
  for (const QString& f : failed)
    MsgSink().ShowErrMsg(FillDots(CPText(cplNotDeleted, QStringLiteral("Fişierul „...” nu poate fi şters!")), {f}),
                         true, false, true);
  return deleted;
}

void TCPEditor::NoteNotSaved(const QString& text, const QString& file) {
  const QString note = FillDots(text, {file});
  // The lists are made more than once in a save: each file is told once.
  if (FLstNotSaved.contains(note)) return;
  FLstNotSaved << note;
  std::fprintf(stderr, "%s\n", qPrintable(note));
}

bool TCPEditor::FinalizeCheckAndSave(bool invalid, bool geomErr) {
  FLstSavedFiles.clear();
  FLstNotSaved.clear();
  FLastError.clear();
  if (invalid && AskQuestionVUD(377) != mrYes) {
    Fail(QStringLiteral("Stopped: the data are invalid."));
    return false;
  }
  QString target, old;
  bool chosen = false;
  if (FHasOpenFN && !FCurFileCP.isEmpty()) {
    old = FCurFileCP;
    target = AdaptFileNameToNrLucr(FCurFileCP);
  } else {
    if (!ChooseSaveFile) {
      Fail(QStringLiteral("No file name was given."));
      return false;
    }
    QString proposed = GetNumeFisIniCPxml(*MakeInterpreter(), QString());
    if (proposed.isEmpty()) proposed = FNrLucr + QStringLiteral(".cpxml");
    target = ChooseSaveFile(DialogStartDir(), proposed);
    if (target.isEmpty()) {
      Fail(QStringLiteral("Cancelled."));
      return false;
    }
    if (CPFileKindOf(target) != TCPFileKind::CPxml) target += QStringLiteral(".cpxml");
    chosen = true;
  }
  const QString base = DirWithSlash(QFileInfo(target).path());
  // The lists name the work by the file it is saved under.
  const QString previous = FCurFileCP;
  FCurFileCP = target;
  // The work file first: when it cannot be written nothing else is touched,
  // the old outputs included.
  if (!SaveCPxmlToFile(target, FOptions.SaveFileBakCP)) {
    // Nothing more is written: the work stays modified under its old name.
    FCurFileCP = previous;
    if (FLastError.isEmpty()) Fail(QStringLiteral("The file \"%1\" was not written.").arg(target));
    return false;
  }
  FHasOpenFN = true;
  FNameIsOwn = true;
  FLstSavedFiles << target;
  const TOptDocCadCP& clear = FOptions.OptDocCadCP;
  if (OldFilesClearing && TCPClearFlags{clear.ClearCPxml, clear.ClearRtf, clear.ClearDxf, clear.ClearZip, clear.ClearPdf}.Any())
    OldFilesClearing();
  DeleteOldFiles(base);
  if (chosen) FCPInitialDir = QFileInfo(target).path();
  if (!old.isEmpty() && CanonicalCPName(old) != CanonicalCPName(target)) CPDeleteReplacedFile(old, target);
  bool ok = SaveFisGenProg(base, geomErr);
  if (!SaveDocsModels(base)) ok = false;
  AddToCPOutputManifest(target, FLstSavedFiles);
  SaveInRegisterAfterSave();
  SetClean();
  FLastOpenFile = target;
  SetCaptionFile(target, PersAut().GetNumePrenume(false), PersAut().GetSerNr());
  WriteIniAddresses();
  // A work file named in the dialog is the first of the recent files.
  if (chosen) AddRecentFile(FFiles.optFile, QStringLiteral("OpenRecent CP"), target);
  SortListLogical(FLstSavedFiles);
  return ok;
}

QList<TFileInfoSave> TCPEditor::SelectiveSaveList(const QString& target, bool geomErr) {
  const QString base = DirWithSlash(QFileInfo(target).path());
  // The lists name the files by the work file they go with.
  const QString keep = FCurFileCP;
  FCurFileCP = target;
  QList<TFileInfoSave> rest = GenFileList(base, geomErr) + DocModelList(base);
  FCurFileCP = keep;
  std::stable_sort(rest.begin(), rest.end(), [](const TFileInfoSave& a, const TFileInfoSave& b) {
    return CompareLogical(QFileInfo(a.FileName).fileName(), QFileInfo(b.FileName).fileName()) < 0;
  });
  rest.prepend({target, QString(), QString(), QString()});
  return rest;
}

bool TCPEditor::SaveSelected(const QList<TFileInfoSave>& ticked, bool geomErr) {
  FLstSavedFiles.clear();
  FLstNotSaved.clear();
  FLastError.clear();
  if (ticked.isEmpty()) return true;
  bool ok = true;
  int from = 0;
  const TSaveProgress progress(*this, ticked.size());
  const TFileInfoSave& first = ticked.first();
  if (first.FileType.isEmpty() && first.FileModel.isEmpty()) {
    // The work file: the editor takes its name only once it is written.
    from = 1;
    const QString old = FCurFileCP, target = first.FileName;
    if (!SaveCPxmlToFile(target, FOptions.SaveFileBakCP)) return false;
    FCurFileCP = target;
    FHasOpenFN = true;
    FNameIsOwn = true;
    FCPInitialDir = QFileInfo(target).path();
    FLstSavedFiles << target;
    if (!old.isEmpty() && CanonicalCPName(old) != CanonicalCPName(target)) CPDeleteReplacedFile(old, target);
    SaveInRegisterAfterSave();
    SetClean();
    FLastOpenFile = target;
    SetCaptionFile(target, PersAut().GetNumePrenume(false), PersAut().GetSerNr());
    WriteIniAddresses();
    progress.Step();
  }
  ResetOverwriteAll();
  TDocModelBatch batch;
  bool docsStopped = false;
  for (int i = from; i < ticked.size(); ++i) {
    progress.Step();
    const TFileInfoSave& f = ticked[i];
    if (!f.FileModel.isEmpty()) {
      if (docsStopped) continue;
      const QString base = DirWithSlash(QFileInfo(f.FileName).path().left(
          QFileInfo(f.FileName).path().size() - (f.Folder.isEmpty() ? 0 : f.Folder.size() + 1)));
      if (!CompletDocModelCP(f, base, FOptions.ConfirmScriePesteCP, batch)) {
        docsStopped = true;
        ok = false;
      }
    } else if (!SaveOneFisGenProg(f, geomErr)) {
      ok = false;
    }
  }
  if (!batch.FailedFiles.isEmpty()) ok = false;
  if (!FCurFileCP.isEmpty()) AddToCPOutputManifest(FCurFileCP, FLstSavedFiles);
  SortListLogical(FLstSavedFiles);
  return ok;
}

QString TCPEditor::SelectiveSaveTarget(bool invalid) {
  FLstSavedFiles.clear();
  FLstNotSaved.clear();
  FLastError.clear();
  if (invalid && AskQuestionVUD(377) != mrYes) {
    Fail(QStringLiteral("Stopped: the data are invalid."));
    return QString();
  }
  if (FHasOpenFN && !FCurFileCP.isEmpty()) return AdaptFileNameToNrLucr(FCurFileCP);
  if (!ChooseSaveFile) {
    Fail(QStringLiteral("No file name was given."));
    return QString();
  }
  QString proposed = GetNumeFisIniCPxml(*MakeInterpreter(), QString());
  if (proposed.isEmpty()) proposed = FNrLucr + QStringLiteral(".cpxml");
  QString target = ChooseSaveFile(DialogStartDir(), proposed);
  if (target.isEmpty()) {
    Fail(QStringLiteral("Cancelled."));
    return QString();
  }
  if (CPFileKindOf(target) != TCPFileKind::CPxml) target += QStringLiteral(".cpxml");
  return target;
}

QString TCPEditor::DocFinProposedName() {
  QString pattern = QStringLiteral("Documentatie (TOT_NUME_FIS)");
  if (QFileInfo::exists(FFiles.optFile)) {
    const TIniFis ini(FFiles.optFile, true);
    pattern = ini.ReadString(QStringLiteral("VUD options"), QStringLiteral("FisDocFin"), pattern);
  }
  QString name = GetFilteredFileName(*MakeInterpreter(true), QString(), pattern);
  for (QChar& c : name)
    if (QStringLiteral("<>:\"/\\|?*").contains(c) || c.unicode() < 32) c = u'_';
  if (name.trimmed().isEmpty()) name = QStringLiteral("Documentatie");
  return name + QStringLiteral(".pdf");
}

QString TCPEditor::SaveDocFin(const std::function<bool()>& keepGoing) {
  FLastError.clear();
  FDocFinSigned = false;
  if (!QFileInfo(FCurFileCP).isFile()) {
    Fail(QStringLiteral("The documentation file has not been saved yet."));
    return QString();
  }
  // Signing: checked before anything is asked or written.
  const documents::TPersSignInfo& ps = FOptions.PersAut.PersSign;
  bool signReady = false;
  if (FOptions.SignDocFinCP && !ps.HasOperSign()) {
    const QString why = CPText(cplNoCertificate, QStringLiteral(
        "Documentaţia finală nu va fi semnată: în opţiunile documentelor nu a fost ales un certificat pentru semnătura electronică."));
    std::fprintf(stderr, "%s\n", qPrintable(why));
    MsgSink().ShowAtentMsg(why, true, false);
  } else if (FOptions.GetSignDocCadCP()) {
    int no = -1;
    QString text;
    if (documents::CheckSignSettings(ps, FOptions.PersAut.GetNumePrenumePers(false), no, text)) {
      signReady = documents::SignPdfReady;
    } else {
      std::fprintf(stderr, "signing settings refused (%d): %s\n", no, qPrintable(text));
      ShowSignErrMsg(no, text, FOptions.PersAut.GetNumePrenumePers(false));
      if (AskQuestionVUD(329) != mrYes) {
        Fail(QStringLiteral("Stopped: the documents cannot be signed."));
        return QString();
      }
    }
  }
  // The final documentation goes beside the work file.
  const QString folder = QFileInfo(FCurFileCP).isFile() && !QDir::isRelativePath(FCurFileCP)
                             ? QFileInfo(FCurFileCP).absolutePath()
                             : DialogStartDir();
  const QString proposed = DocFinProposedName();
  QString output = ChooseDocFinFile ? ChooseDocFinFile(folder, proposed) : QString();
  if (output.isEmpty()) {
    Fail(QStringLiteral("Cancelled."));
    return QString();
  }
  if (!output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) output += QStringLiteral(".pdf");
  QList<TCPDocCandidate> parts = CPFinalDocCandidates(folder, output, proposed);
  if (parts.isEmpty()) {
    const QString text = GetMsgVUD(240, folder);
    MsgSink().ShowErrMsg(text, true, false, true);
    Fail(text);
    return QString();
  }
  if (!PickDocFinParts || !PickDocFinParts(parts)) {
    Fail(QStringLiteral("Cancelled."));
    return QString();
  }
  QStringList paths;
  for (const TCPDocCandidate& c : parts)
    if (c.Ticked) paths << QDir(folder).filePath(c.Name);
  if (paths.isEmpty()) {
    Fail(QStringLiteral("Nothing was ticked."));
    return QString();
  }
  if (!SaveAllDocs(paths, output, keepGoing)) return QString();
  if (signReady) {
    const bool wasRunning = ProcessRunning;
    ProcessRunning = true;
    {
      // The signing's length is not known: the bar runs its marquee.
      const TSaveProgress marquee(*this, 0);
      documents::TPdfSign signer(ps, FOptions.DocsSign, nullptr);
      FDocFinSigned = !signer.HasError() && signer.SignFile(output, documents::tdsDocSporadic) && !signer.HasError();
      if (!FDocFinSigned) {
        const QString why = signer.ErrorStr().isEmpty() ? QStringLiteral("the signing back end refused the file")
                                                        : signer.ErrorStr();
        std::fprintf(stderr, "the final documentation was saved but not signed: %s\n", qPrintable(why));
        ShowSignerErrMsg(signer.ErrorNo(), why, FOptions.PersAut.GetNumePrenumePers(false));
      }
    }
    ProcessRunning = wasRunning;
  }
  return output;
}

bool TCPEditor::SaveAllDocs(const QStringList& parts, const QString& output,
                            const std::function<bool()>& keepGoing) {
  FLastError.clear();
  // One step a part as it joins the documentation (a PAD annex as often as it is repeated).
  const int padRepeat = FOptions.OptCadMulti.NrPadDocFin;
  qsizetype count = 0;
  for (const QString& p : parts) count += CPIsPadPart(p) ? std::clamp(padRepeat, 1, 2) : 1;
  const TSaveProgress progress(*this, count);
  const TCPDocFinResult r = CPBuildFinalDoc(parts, output, PersAut().GetNumePrenume(false), padRepeat, keepGoing,
                                            180000, [&progress] { progress.Step(); });
  QString text;
  switch (r.error) {
    case 0: return true;
    case 1: text = QStringLiteral("Stopped."); break;
    case 240: text = GetMsgVUD(240, r.file1); break;
    case 241:
      text = GetMsgVUD(241, r.file1);
      if (!r.reason.isEmpty()) text += QStringLiteral("\r\n") + r.reason;
      break;
    case 2460: text = GetMsgVUD(2460, output, r.file1); break;
    case 2461: text = GetMsgVUD(2461, output, r.file1); break;
    case 2463: text = GetMsgVUD(2463, r.file1); break;
    default:
      // With the PDF library linked in, a failed merge is the output or a part.
      text = FillDots(CPText(cplMergeFailed, QStringLiteral("Fişierele nu au putut fi unite în fişierul PDF „...”!")),
                      {output});
      if (!r.file1.isEmpty()) text += QStringLiteral("\r\n") + r.file1;
      break;
  }
  if (r.error != 1) MsgSink().ShowErrMsg(text, true, false, true);
  Fail(text);
  return false;
}

}  // namespace plovit::cadastre::editing
