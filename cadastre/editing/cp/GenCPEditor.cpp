#include "GenCPEditor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

#include "AncpiXml.h"
#include "AttribInterpret.h"
#include "FileNames.h"
#include "InfoDosar.h"
#include "RegLucr.h"
#include "RegLucrExport.h"
#include "VarMSO.h"
#include "RegLucrRowVUD.h"
#include "CadCmdSender.h"
#include "ConvVal.h"
#include "FisAncpiCP.h"
#include "GenCPLang.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "EditorPanesLayout.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "RecentFiles.h"
#include "SafeSave.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

bool CPFileSavedReply = false;

TCPPropertyFrame::~TCPPropertyFrame() = default;

namespace {

const QString kRecentSection = QStringLiteral("OpenRecent CP");

// The date of a file: its creation when the system knows it, else its last change.
double FileDateDays(const QString& fileName) {
  const QFileInfo fi(fileName);
  QDateTime t = fi.birthTime();
  if (!t.isValid()) t = fi.lastModified();
  if (!t.isValid()) return CPToday();
  const QDate d = t.date();
  return CPDateToDays(d.year(), d.month(), d.day());
}

}  // namespace

TCPEditor::TCPEditor(const TCPEditorFiles& files, TCPPropertyFrame* frame, TWorkDocument& doc)
    : FFiles(files), FDoc(doc), FFrame(frame) {
  NewUndoBase();
  FHistoryObserver = FDoc.UndoStack().AddObserver([this] {
    // The caption's mark follows the document's answer.
    RefreshModifiedMark();
    if (HistoryChanged) HistoryChanged();
  });
  FCaption = FFiles.appName + QStringLiteral(" - ") + CPText(cplCaption, QStringLiteral("Documentaţie cadastrală"));
  FCaptionText = FCaption;
  if (!FFiles.optFile.isEmpty()) FOptions.ReadFromIniFile(FFiles.optFile);
  // The options are the process's from the start: point names, decimals,
  // separators and the grids' keys follow them.
  FOptions.SetToGeneralUse(tmCP);
  SavePdfPAD = FOptions.OptDocCadCP.SavePdfPAD;
  FLstDataLucr = {CPToday(), CPToday()};
  // The configuration goes to the documents; its plan scale is the work's
  // until a file brings its own.
  if (!FFiles.cfgFile.isEmpty() && QFileInfo(FFiles.cfgFile).isFile()) {
    frame::TPlovCfgFile cfg(FFiles.progDir);
    cfg.ReadCfgFromFile(FFiles.cfgFile);
    ApplyCfgToDocs(cfg);
  }
  FInfoSuplLucr.ScaraPAD = FScale;
}

// The steps act on this editor's data: they go with it, the document's
// modified state stays.
TCPEditor::~TCPEditor() {
  FDoc.UndoStack().RemoveObserver(FHistoryObserver);
  FDoc.StartHistory(FDoc.PresentState());
}

// ------------------------------------------------------------- caption and state

void TCPEditor::EmitCaption() {
  if (CaptionChanged) CaptionChanged(FCaptionText);
}

void TCPEditor::SetCaptionFile(const QString& fileName, const QString& name, const QString& serNr) {
  FCaptionText = CPCaption(FCaption, fileName, name, serNr, Modified());
  EmitCaption();
}

void TCPEditor::ShowModifiedMark(bool on) {
  QString c = FCaptionText;
  if (c.endsWith(QLatin1Char('*'))) c.chop(1);
  if (on) c += QLatin1Char('*');
  if (c == FCaptionText) return;
  FCaptionText = c;
  EmitCaption();
}

void TCPEditor::MarkModified() {
  // What changed is not told: every part is compared at the next step.
  FUnrecorded |= epAll | epUntold;
  if (FFrame) FFrame->SetModificat(true);
  RefreshModifiedMark();
}

void TCPEditor::MarkChangedWithoutStep() {
  // The edits not yet taken become their steps first; the change told keeps
  // none.
  RecordEdits();
  FDoc.MarkChangedWithoutStep();
  RefreshModifiedMark();
}

void TCPEditor::SetClean() {
  // The data as they are now are the saved ones.
  RecordEdits();
  FDoc.SetClean();
  FUnrecorded = 0;
  if (FFrame) FFrame->SetModificat(false);
  ShowModifiedMark(false);
}

// The document's answer; an edit not yet taken into a step (it becomes one
// at the next step, undo, save or question) is a change too.
bool TCPEditor::Modified() const { return FDoc.Modified() || FUnrecorded || (FFrame && FFrame->GetModificat()); }

bool TCPEditor::IsBusy() const { return ProcessRunning.load() || FCadWaiting || (ExtraBusy && ExtraBusy()); }

// ------------------------------------------------------------- work data bar

TCPOperTypeEffects TCPEditor::SetOperType(int index) {
  FOperType = index;
  if (FFrame) FFrame->SetOperType(index);
  return CPOperTypeEffects(index);
}

void TCPEditor::SetLotIniAlip(bool value) {
  FLotIniAlip = value;
  if (FFrame) FFrame->SetLotIniAlip(value);
}

void TCPEditor::MatchPersAutFavorite(TPersAut& pers) const {
  if (pers.IsValid() || FFiles.optFile.isEmpty() || !QFileInfo::exists(FFiles.optFile)) return;
  const TIniFis ini(FFiles.optFile, true);
  const int count = ini.ReadInteger(QStringLiteral("Authorized favorites"), QStringLiteral("Count"), 0);
  std::vector<TPersAut> favs;
  for (int i = 0; i < count && i < 1000; ++i) {
    TPersAut f;
    f.ReadFromIniFile(ini, QStringLiteral("AuthorizedFav%1").arg(i));
    favs.push_back(f);
  }
  if (favs.empty()) return;
  if (pers.HasName())
    for (const TPersAut& f : favs)
      if (f.IsValid() && f.IsSamePers(pers)) {
        pers = f;
        return;
      }
  const QString serNr = pers.GetSerNr().toUpper();
  if (!pers.IsValid() && !serNr.isEmpty())
    for (const TPersAut& f : favs)
      if (f.IsValid() && f.GetSerNr().toUpper() == serNr) {
        pers = f;
        return;
      }
}

// ------------------------------------------------------------- work header

void TCPEditor::SetShownDate(double days) {
  FLstDataLucr[FDateKind] = std::floor(days);
  FDateFromFile = false;
}

void TCPEditor::SetScale(double scale) {
  if (!(scale > 1e-8) || !std::isfinite(scale)) return;
  FScale = scale;
  FInfoSuplLucr.ScaraPAD = scale;
  WritePlanScale();
}

void TCPEditor::WritePlanScale() {
  if (FFiles.cfgFile.isEmpty() || !QFileInfo(FFiles.cfgFile).isFile()) return;
  if (std::fabs(frame::ReadCfgPlanScale(FFiles.cfgFile) - FScale) <= 1e-8) return;
  frame::TPlovCfgFile cfg(FFiles.progDir);
  cfg.ReadCfgFromFile(FFiles.cfgFile);
  cfg.SetReal("CfgPlan", "scpl", FScale);
  TSaveResult r;
  if (!cfg.WriteCfgToFile(FFiles.cfgFile, &r)) ShowErrSaveResult(FFiles.cfgFile, r);
}

void TCPEditor::HeaderExit(const QString& value) {
  // Also when already modified: the header keeps no history, so its change
  // must outlast the steps undone.
  if (value != FTextOnEnter) MarkEdited(0);
}

// ------------------------------------------------------------- messages

qint64 TCPEditor::HandleCopyData(quint64 code, const QString& text) {
  const TCPMsgAnswer a = DispatchCPCopyData(code, text, FCurFileCP);
  switch (a.action) {
    case TCPMsgAction::CfgSaved:
    case TCPMsgAction::CfgLoaded:
    case TCPMsgAction::CmdCancel:
      NoteCadReply(text);
      break;
    case TCPMsgAction::FileSaved:
      CPFileSavedReply = true;
      if (!FFiles.entitiesLsp.isEmpty() && QFileInfo::exists(FFiles.entitiesLsp)) QFile::remove(FFiles.entitiesLsp);
      break;
    case TCPMsgAction::PolySaved:
      // The outline drawn is the property's: a step of the history.
      if (FFrame && FFrame->LoadPolyFromTmpFile(FFiles.exchFile)) {
        MarkEdited(epProperties);
        RecordEdits();
      }
      break;
    case TCPMsgAction::PolyArea:
      if (FFrame) FFrame->LoadAreaFromTmpFile(FFiles.exchFile);
      break;
    default:
      break;
  }
  return a.result;
}

// ------------------------------------------------------------- start roads

void TCPEditor::StartFromExchangeFile(const QString& drawingFile) {
  const QString exch = FFiles.exchFile;
  if (!FFrame || exch.isEmpty() || !QFileInfo(exch).isFile()) {
    SetClean();
    return;
  }
  if (IsFileInUse(exch, faReadWriteExcl, true)) {  // told by the test; the editor starts empty
    SetClean();
    return;
  }
  TImobile& im = FFrame->Imobile();
  QString why;
  if (!im.LoadFromCooFile(exch, FInfoSuplLucr.VecNord, FInfoSuplLucr.VecSud, FInfoSuplLucr.VecVest,
                          FInfoSuplLucr.VecEst, &why))
    MsgSink().ShowErrMsg(why, true, false, true);
  if (im.Count() > 0) {
    FCaptionText = FCaption;
    EmitCaption();
    if (!drawingFile.isEmpty() && QFileInfo(drawingFile).isFile())
      FCPInitialDir = QFileInfo(drawingFile).absolutePath();
    SetOperType(im.FOperType);
    SetLotIniAlip(im.FLotIniAlip);
    FFrame->LoadImobileInTreeView();
    FInfoSuplLucr.SetHasVecDefined();
  }
  // Emptied, never deleted: the CAD side writes it again for the next start.
  QFile f(exch);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) f.close();
  ResetHistory();
  SetClean();
  if (DataChanged) DataChanged();
}

bool TCPEditor::StartFromFile(const QString& fileName) {
  // Only a file that is there is opened; otherwise the start is the CAD's:
  // the work comes from the exchange file when it holds one.
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
    if (!fileName.isEmpty())
      std::fprintf(stderr, "The file \"%s\" does not exist; the work is taken from the exchange file.\n",
                   qPrintable(fileName));
    StartFromExchangeFile(DrawingFile);
    return false;
  }
  const bool ok = OpenFile(fileName);
  if (ok) FLastOpenFile = fileName;
  return ok;
}

// ------------------------------------------------------------- files

bool TCPEditor::OpenFile(const QString& fileName) {
  switch (CPFileKindOf(fileName)) {
    case TCPFileKind::CP:
      return LoadFromCPFile(fileName);
    case TCPFileKind::CPxml:
    case TCPFileKind::CGxml:
      return LoadFromXmlFile(fileName);
    default:
      return false;
  }
}

void TCPEditor::Fail(const QString& reason) {
  FLastError = reason;
  if (!reason.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(reason));
}

void TCPEditor::ClearWork() {
  if (ClearCheckMsgs) ClearCheckMsgs();
  FDateFromFile = false;
  if (FFrame) FFrame->ClearAll();
  FPersons.Clear();
  FDeeds.Clear();
  FInfoSuplLucr.Clear(false);
}

void TCPEditor::AfterLoad(const QString& readFile, const QString& editName, bool nameIsOwn) {
  FHasOpenFN = true;
  FCurFileCP = editName;
  FNameIsOwn = nameIsOwn;
  FCPInitialDir = QFileInfo(readFile).absolutePath();
  FLastError.clear();
  ResetHistory();
  SetClean();
  SetCaptionFile(FCurFileCP, PersAut().GetNumePrenume(false), PersAut().GetSerNr());
  AddRecentFile(FFiles.optFile, kRecentSection, readFile);
  if (DataChanged) DataChanged();
}

bool TCPEditor::LoadFromCPFile(const QString& fileName) {
  // The document locks the file before it is read (a file that cannot be
  // written is read without a lock); the open file keeps its lock until the
  // new one was read whole.
  TObjCP cp;
  int r = cpOk;
  bool inUse = false;
  const TReadResult read = FDoc.OpenWith(
      fileName,
      [&](const QString& f) {
        r = cp.LoadFromCPFile(f);
        return r == cpOk ? TReadResult{} : TReadResult::Failed(kErrWorkUnreadable, cp.LastError());
      },
      &inUse);
  if (inUse) {
    Fail(QStringLiteral("The file \"%1\" is in use.").arg(fileName));
    return false;
  }
  if (!read && r == cpOk) {
    MsgSink().ShowErrMsg(read.reason, true, false, true);
    Fail(read.reason);
    return false;
  }
  if (r != cpOk) {
    const int msg = CPFileCodeMsgNo(r);
    if (msg > 0)
      ShowMsgVUD(msg, QFileInfo(fileName).fileName());
    else
      MsgSink().ShowErrMsg(cp.LastError(), true, false, true);
    Fail(msg > 0 ? GetMsgVUD(msg, QFileInfo(fileName).fileName()) : cp.LastError());
    return false;
  }
  PersAut().Clear();
  PersAut().SetNumePrenume(DecodeCodePage(cp.FileDescription().SurveyorName));
  PersAut().SetSerAndNr(DecodeCodePage(cp.FileDescription().SurveyorLicense));
  MatchPersAutFavorite(PersAut());
  ClearWork();
  if (FFrame) {
    cp.SaveValuesTo(&FFrame->Imobile());
    FFrame->Imobile().FOperType = int8_t(cp.IsApartament() ? 8 : 0);
    FFrame->LoadImobileInTreeView();
  }
  SetOperType(cp.IsApartament() ? 8 : 0);
  SetLotIniAlip(true);
  FDateKind = 0;
  FLstDataLucr = {FileDateDays(fileName), CPToday()};
  FDateFromFile = true;
  FNrLucr.clear();
  FNrLucr = NrLucrFromFileName(fileName);
  AfterLoad(fileName, CPEditName(fileName), false);
  return true;
}

bool TCPEditor::LoadFromXmlFile(const QString& fileName) {
  // Locked before it is read, as LoadFromCPFile.
  TAncpiXmlFile x;
  bool inUse = false;
  const TReadResult r = FDoc.OpenWith(fileName, [&x](const QString& f) { return x.LoadFromFile(f); }, &inUse);
  if (inUse) {
    Fail(QStringLiteral("The file \"%1\" is in use.").arg(fileName));
    return false;
  }
  if (!r) {
    // The reader's own report names the file and the fault.
    const QString text = r.reason.isEmpty() ? GetMsgVUD(1, QFileInfo(fileName).fileName()) : r.reason;
    MsgSink().ShowErrMsg(text, true, false, true);
    Fail(text);
    return false;
  }
  ClearWork();
  TPersAut defaultAut;
  if (QFileInfo::exists(FFiles.optFile)) defaultAut.ReadFromIniFile(FFiles.optFile, QStringLiteral("VUD options"));
  TPersAut fileAut;
  TImobile* im = FFrame ? &FFrame->Imobile() : nullptr;
  TImobile scratch;
  x.GetAllData(fileAut, &FPersons, &FDeeds, nullptr, nullptr, im ? im : &scratch, &FInfoSuplLucr, FScale);
  const bool cg = CPFileKindOf(fileName) == TCPFileKind::CGxml;
  if (cg) fileAut = defaultAut;
  if (!cg && fileAut.IsSamePers(defaultAut))
    fileAut = defaultAut;
  else if (!cg)
    MatchPersAutFavorite(fileAut);
  PersAut() = fileAut;
  const TImobile& props = im ? *im : scratch;
  SetOperType(props.FOperType >= 0 && props.FOperType < kCPOperTypeCount ? props.FOperType : -1);
  SetLotIniAlip(props.FLotIniAlip);
  if (FFrame) FFrame->LoadImobileInTreeView();
  FDateFromFile = std::fabs(FInfoSuplLucr.DataLucr) < 1e-8;
  if (FDateFromFile) FInfoSuplLucr.SetDataLucrFromFile(fileName);
  FDateKind = 0;
  FLstDataLucr = {std::floor(FInfoSuplLucr.DataLucr), CPToday()};
  if (FInfoSuplLucr.ScaraPAD > 1e-8 && std::fabs(FInfoSuplLucr.ScaraPAD - FScale) > 1e-8) {
    FScale = FInfoSuplLucr.ScaraPAD;
    WritePlanScale();
  }
  FNrLucr = FInfoSuplLucr.NrLucr;
  FFileNameFormatType = fnftNone;
  if (FNrLucr.isEmpty()) FNrLucr = NrLucrFromFileName(fileName);
  AfterLoad(fileName, CPEditName(fileName), !cg);
  return true;
}

bool TCPEditor::SaveCPxmlToFile(const QString& fileName, bool makeBackup) {
  FLastError.clear();
  RecordEdits();
  if (!FFrame) {
    Fail(QStringLiteral("No properties to save."));
    return false;
  }
  // A documentation opened for reading is never written over its file.
  if (FDoc.RefusesSaveInto(fileName)) {
    Fail(QStringLiteral("The file \"%1\" was opened for reading only; nothing was written.").arg(fileName));
    MsgSink().ShowErrMsg(WorkReadOnlySaveRefusal(fileName), true, false, true);
    return false;
  }
  // The file this editor holds is free for it; any other must be free.
  const bool own = FDoc.Locked() && CanonicalCPName(FDoc.Lock().Name) == CanonicalCPName(fileName);
  if (!own && !CheckFileWritable(fileName, 1, false)) {
    Fail(QStringLiteral("The file \"%1\" is in use by another program.").arg(fileName));
    return false;
  }
  // The backup: the previous bytes, through the safe save as well.
  if (makeBackup && QFileInfo(fileName).isFile()) {
    QFile old(fileName);
    if (!old.open(QIODevice::ReadOnly)) {
      const QString why = QStringLiteral("The file \"%1\" cannot be read for its backup: %2.")
                              .arg(fileName, old.errorString());
      MsgSink().ShowErrMsg(why, true, false, true);
      Fail(why);
      return false;
    }
    const QByteArray bytes = old.readAll();
    old.close();
    const QString bak = CPBackupName(fileName);
    const TSaveResult rb = SaveFileSafely(bak, bytes);
    if (!rb) {
      ShowErrSaveResult(bak, rb);
      Fail(rb.Reason);
      return false;
    }
  }
  FInfoSuplLucr.NrLucr = FNrLucr;
  FInfoSuplLucr.DataLucr = std::floor(FLstDataLucr[0]);
  FInfoSuplLucr.ScaraPAD = FScale;
  TImobile& im = FFrame->Imobile();
  im.FOperType = int8_t(FOperType >= 0 && FOperType < kCPOperTypeCount ? FOperType : -1);
  im.FLotIniAlip = FLotIniAlip;
  TAncpiXmlFile x;
  if (!x.SetAllData(fileName, PersAut(), &FPersons, &FDeeds, nullptr, nullptr, &im, &FInfoSuplLucr)) {
    MsgSink().ShowErrMsg(x.BuildError(), true, false, true);
    Fail(x.BuildError());
    return false;
  }
  // Written beside the file and renamed over it, locked before it takes
  // the name: the open file is never unlocked, the old one stays on failure.
  // The document's lock goes over to the written file.
  bool unlocked = false;
  QString reason;
  const bool ok = FDoc.SaveWith(fileName, [&](const QString& target, TFileHandle& lock, QString* why) {
    TSafeSave save(target);
    TSaveResult r = save.Open();
    int held = -1;
    if (r) {
      save.Write(x.SaveToBytes());
      r = save.Commit(&held);
    }
    if (!r) {
      ShowErrSaveResult(target, r);
      if (why) *why = r.Reason;
      return false;
    }
    ReleaseFileLock(lock);
    lock.Name = target;
    lock.Handle = held;
    unlocked = held < 0 && !AcquireFileLock(target, true, lock);
    return true;
  }, &reason);
  if (!ok) {
    Fail(reason);
    return false;
  }
  if (unlocked)
    Fail(FillDots(CPText(cplLockFailed, QStringLiteral("Fişierul „...” a fost salvat, dar nu poate fi blocat.")),
                  {fileName}));
  return true;
}

QString TCPEditor::DialogStartDir() const {
  const QString prog = FFiles.progDir.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(FFiles.progDir).absoluteFilePath());
  const auto usable = [&prog](const QString& dir) {
    if (dir.isEmpty() || QDir::isRelativePath(dir) || !QFileInfo(dir).isDir()) return false;
    return prog.isEmpty() || QDir::cleanPath(dir) != prog;
  };
  const auto folderOf = [](const QString& file) {
    return file.isEmpty() || QDir::isRelativePath(file) ? QString() : QFileInfo(file).absolutePath();
  };
  for (const QString& d : {folderOf(FCurFileCP), FCPInitialDir, folderOf(DrawingFile)})
    if (usable(d)) return QDir::cleanPath(d);
  return QDir::homePath();
}

bool TCPEditor::SaveCPxml(bool saveAs) {
  // The work data check of the save: the operation type must be chosen.
  if (!CheckWorkData(false, false)) return false;
  QString target = FCurFileCP, old;
  const bool dialog = saveAs || !FHasOpenFN || target.isEmpty();
  if (dialog) {
    if (!ChooseSaveFile) return false;
    const QString dir = DialogStartDir();
    QString proposed = GetNumeFisIniCPxml(*MakeInterpreter(), target);
    if (proposed.isEmpty()) proposed = target.isEmpty() ? FNrLucr : QFileInfo(target).fileName();
    if (CPFileKindOf(proposed) != TCPFileKind::CPxml)
      proposed = QFileInfo(proposed).completeBaseName() + QStringLiteral(".cpxml");
    target = ChooseSaveFile(dir, proposed);
    if (target.isEmpty()) return false;
    if (CPFileKindOf(target) != TCPFileKind::CPxml) target += QStringLiteral(".cpxml");
  } else if (FNameIsOwn) {
    // A name made from the work number follows a changed number; the file
    // under the old name goes once the new one is written.
    old = target;
    target = AdaptFileNameToNrLucr(target);
    if (CanonicalCPName(old) == CanonicalCPName(target)) old.clear();
  }
  if (!dialog && !FNameIsOwn && QFileInfo::exists(target)) {
    // The sibling name of a CP or CGXML file read: an existing file of that
    // name is not this documentation.
    const QString q = FillDots(CPText(cplReplaceFile, QStringLiteral("Fişierul „...” există deja şi nu a fost "
                                                                      "citit de editor. Îl înlocuim?")),
                               {target});
    if (MsgSink().ShowConfirmMsg(q, true, false, false, false) != mrYes) {
      Fail(QStringLiteral("The file \"%1\" was kept.").arg(target));
      return false;
    }
  }
  if (!SaveCPxmlToFile(target, FOptions.SaveFileBakCP)) return false;
  FCurFileCP = target;
  FHasOpenFN = true;
  FNameIsOwn = true;
  FCPInitialDir = QFileInfo(target).absolutePath();
  if (!old.isEmpty()) CPDeleteReplacedFile(old, target);
  SetClean();
  SetCaptionFile(FCurFileCP, PersAut().GetNumePrenume(false), PersAut().GetSerNr());
  FLastOpenFile = FCurFileCP;
  SaveInRegisterAfterSave();
  WriteIniAddresses();
  AddRecentFile(FFiles.optFile, kRecentSection, FCurFileCP);
  return true;
}

int TCPEditor::AskSaveChanges() {
  if (!Modified()) return 0;
  const int a = MsgSink().ShowConfirmMsg(GetQuestionVUD(301), true, false, true, false);
  if (a == mrYes) {
    SaveCPxml(false);
    return mrYes;
  }
  return a == mrNo ? mrNo : mrCancel;
}

bool TCPEditor::CloseOpenFile() {
  const int a = AskSaveChanges();
  if (a == mrCancel || (a == mrYes && Modified())) return false;
  ClearWork();
  FNrLucr.clear();
  FOperType = -1;
  if (FFrame) FFrame->SetOperType(-1);
  SetLotIniAlip(true);
  FDateKind = 0;
  FLstDataLucr = {CPToday(), CPToday()};
  FOptions.PersAut.Clear();
  if (!FFiles.optFile.isEmpty()) FOptions.ReadFromIniFile(FFiles.optFile);
  FOptions.SetToGeneralUse(tmCP);
  FHasOpenFN = false;
  FNameIsOwn = false;
  FFileNameFormatType = fnftNone;
  FTextOnEnter.clear();
  FCurFileCP.clear();
  ResetHistory();
  SetClean();
  FCaptionText = FCaption;
  EmitCaption();
  FDoc.Close();
  if (DataChanged) DataChanged();
  return true;
}

QStringList TCPEditor::RecentFiles() const {
  QStringList list;
  LoadRecentFiles(FFiles.optFile, kRecentSection, FCurFileCP, &list);
  return list;
}

// ------------------------------------------------------------- closing

bool TCPEditor::CanClose() {
  if (IsBusy()) return false;
  const int a = AskSaveChanges();
  if (a == mrCancel) return false;
  if (a == mrYes && Modified()) return false;
  return true;
}

bool TCPEditor::Finish(const TCPLayout& layout) {
  const bool written = WriteIniFileGen(layout);
  if (!FFiles.entitiesLsp.isEmpty() && QFileInfo::exists(FFiles.entitiesLsp)) QFile::remove(FFiles.entitiesLsp);
  if (SendClosedToCad)
    SendClosedToCad();
  else
    SendCodeToCad(QString(), kCPCodeClosed);
  FDoc.Close();
  return written;
}

// ------------------------------------------------------------- settings

TCPLayout TCPEditor::ReadLayout(int formDpi) {
  TCPLayout l;
  l.dpi = formDpi > 0 ? formDpi : 96;
  if (FFiles.iniFile.isEmpty() || !QFileInfo::exists(FFiles.iniFile)) return l;
  const TIniFis ini(FFiles.iniFile, true);
  const QString s = QString::fromUtf16(kFormGenCPSection);
  const int saved = ini.ReadInteger(s, QStringLiteral("DPI"), l.dpi);
  const int savedDpi = saved > 0 ? saved : l.dpi;
  const auto size = [&](const char* key, int def) {
    const int v = ini.ReadInteger(s, QLatin1String(key), -1);
    return v > 0 ? MulDiv(v, l.dpi, savedDpi) : def;
  };
  // Each key not saved keeps the layout's default.
  ReadFormBoundsLayout(ini, s, l);
  l.psWidth = size("PS_width", l.psWidth);
  l.pdpHeight = size("PDP_height", l.pdpHeight);
  l.paHeight = size("PA_height", l.paHeight);
  l.fiHeight = size("FI_height", l.fiHeight);
  ReadChkPaneLayout(ini, s, l, size);
  FLastOpenFile = ini.ReadString(s, QStringLiteral("LastOpenFile"), QString());
  FCPInitialDir = ini.ReadString(s, QStringLiteral("CPInitialDir"), QString());
  return l;
}

bool TCPEditor::WriteIniFileGen(const TCPLayout& l, int tries) {
  if (FFiles.iniFile.isEmpty()) return false;
  TIniFis ini(FFiles.iniFile, true);  // the model only: written below through the safe save
  const QString s = QString::fromUtf16(kFormGenCPSection);
  ini.WriteFormBounds(s, l.dpi, TIniRect{l.left, l.top, l.right, l.bottom}, l.windowState);
  ini.WriteInteger(s, QStringLiteral("PS_width"), l.psWidth);
  ini.WriteInteger(s, QStringLiteral("PDP_height"), l.pdpHeight);
  ini.WriteInteger(s, QStringLiteral("PA_height"), l.paHeight);
  ini.WriteInteger(s, QStringLiteral("FI_height"), l.fiHeight);
  WriteChkPaneLayout(ini, s, l);
  ini.WriteString(s, QStringLiteral("LastOpenFile"), FLastOpenFile);
  ini.WriteString(s, QStringLiteral("CPInitialDir"), FCPInitialDir);
  return SaveIniWithRetries(ini, tries);
}

bool TCPEditor::WriteIniAddresses() {
  // Only into an options file that exists: a partial one would stand for the options.
  if (FFiles.optFile.isEmpty() || !QFileInfo(FFiles.optFile).isFile()) return false;
  TIniFis ini(FFiles.optFile, true);
  bool any = false;
  TPerson last;
  if (FPersons.GetLastPersonWithAddress(last)) {
    // Only what an address field offers again: no identity, no house or flat.
    TAddress a = last.Address;
    a.PostalNumber.clear();
    a.Block.clear();
    a.Entry.clear();
    a.Floor.clear();
    a.ApNo.clear();
    a.Description.clear();
    ini.EraseSection(QStringLiteral("Address person setting"));
    a.WriteToIniFile(&ini, QStringLiteral("Address person setting"));
    any = true;
  }
  if (FFrame) {
    TAddress a;
    if (FFrame->Imobile().GetLastImobilWithAddress(a)) {
      a.WriteToIniFile(&ini, QStringLiteral("Address imobil setting"));
      any = true;
    }
    if (FFrame->Imobile().GetLastConstrWithAddress(a)) {
      a.WriteToIniFile(&ini, QStringLiteral("Address building setting"));
      any = true;
    }
  }
  FInfoSuplLucr.WriteToIniFile(&ini, QString::fromUtf16(kContrServSection));
  any = true;
  return any && SaveIniWithRetries(ini, kCPSettingsTries);
}

bool TCPEditor::WriteIniOptVUD(const QString& fileRegLucr, bool useAtSaveLucr) {
  if (FFiles.optFile.isEmpty() || !QFileInfo(FFiles.optFile).isFile()) return false;
  TIniFis ini(FFiles.optFile, true);
  ini.WriteString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), fileRegLucr);
  ini.WriteBool(QStringLiteral("VUD RE options"), QStringLiteral("UseAtSaveLucr"), useAtSaveLucr);
  ini.WriteString(QStringLiteral("VUD CP options"), QStringLiteral("BazaDwgPIT"), BazaDwgPIT);
  return SaveIniWithRetries(ini, kCPSettingsTries);
}

// ------------------------------------------------------------- document attributes

std::unique_ptr<TAttribInterpret> TCPEditor::MakeInterpreter(bool chosenDate) {
  static TImobile none;
  const int8_t oper = int8_t(FOperType >= 0 && FOperType < kCPOperTypeCount ? FOperType : -1);
  auto ai = std::make_unique<TAttribInterpret>(
      PersAut(), &FPersons, &FDeeds, FFrame ? &FFrame->Imobile() : &none, FNrLucr, DrawingFile,
      GetAtribRtfText(FOptions.FootnoteGDPR),  // the documents are RTF
      oper, std::floor(FLstDataLucr[chosenDate ? FDateKind : 0]), FOptions.AddCategFolCP, FOptions.AddAdrTarPar, FOptions.AddAdrExtrav,
      FOptions.AddAdrIntrav, 2, FInfoSuplLucr);
  ai->SetIniFileName(FFiles.optFile);
  ai->LoadAllAtribFromIniFile();
  return ai;
}

QString TCPEditor::NrLucrFromFileName(const QString& fileName) {
  TFileNameFormatType kind = fnftNone;
  const QString nr = GetNrLucrFromFileName(*MakeInterpreter(), fileName, kind);
  FFileNameFormatType = int(kind);
  return nr;
}

// ------------------------------------------------------------- works register

bool TCPEditor::AllocNrLucr(const QString& regFile) {
  const TOptRegLucr& reg = FOptions.OptRegLucr;
  // The work's texts go with the request: a register that could not hold
  // them hands out no number.
  const QList<QStringList> work{RegisterRowTexts()};
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(regFile, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';'), 1, &work);
  if (a.NrLucr.isEmpty()) {
    ReportRegLucrAlloc(a, regFile, reg.NumeTab);
    return false;
  }
  FNrLucr = a.NrLucr;
  return true;
}

QStringList TCPEditor::RegisterRowTexts() {
  static TImobile none;
  const TOptRegLucr& reg = FOptions.OptRegLucr;
  const int8_t oper = int8_t(FOperType >= 0 && FOperType < kCPOperTypeCount ? FOperType : -1);
  FInfoSuplLucr.NrLucr = FNrLucr;
  FInfoSuplLucr.DataLucr = std::floor(FLstDataLucr[0]);
  const std::unique_ptr<TAttribInterpret> ai = MakeInterpreter();
  TInfoDosar dosar;
  dosar.Clear();
  return GetTextDescImob(oper, FCurFileCP, FOptions.AddCategFolCP, FOptions.AddAdrTarPar, FOptions.AddAdrExtrav,
                         FOptions.AddAdrIntrav, FNrLucr, CPDaysToText(FLstDataLucr[0]), reg.RegLucrCols,
                         FFrame ? FFrame->Imobile() : none, FPersons, FDeeds, FInfoSuplLucr, dosar, *ai);
}

bool TCPEditor::CheckWorkData(bool checkAut, bool checkNrLucr) {
  int msg = 0;
  if (checkAut && PersAut().GetNumePrenume(false).trimmed().isEmpty())
    msg = 7;
  else if (checkAut && PersAut().GetSerNr().trimmed().isEmpty())
    msg = 8;
  else if (checkNrLucr && FNrLucr.trimmed().isEmpty())
    msg = 24;
  else if (FOperType < 0 || FOperType >= kCPOperTypeCount)
    msg = 18;
  if (msg == 0) return true;
  ShowMsgVUD(msg);
  Fail(GetMsgVUD(msg));
  if (WorkDataRefused) WorkDataRefused(msg);
  return false;
}

bool TCPEditor::ExportRegisterRow(const QString& saveAs) {
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowMsgVUD(3002);
    Fail(GetMsgVUD(3002));
    return false;
  }
  if (!CheckWorkData(true, true)) return false;
  const QStringList texts = RegisterRowTexts();
  TExpRegLucrToXL ex(FOptions.OptRegLucr.RegLucrCols, saveAs.isEmpty());
  ex.AddRow(texts);
  if (!saveAs.isEmpty()) return ex.SaveAs(saveAs);
  return !ex.HasExcept();
}

void TCPEditor::SaveInRegisterAfterSave() {
  if (!SaveInRegisterAtSave || FNrLucr.trimmed().isEmpty() || SaveRegisterFile.trimmed().isEmpty()) return;
  if (!QFileInfo(SaveRegisterFile).isFile()) {
    ShowMsgVUD(3030, SaveRegisterFile);
    return;
  }
  SaveWorkInRegister(SaveRegisterFile);
}

int TCPEditor::SaveWorkInRegister(const QString& regFile, QString* hint) {
  if (FNrLucr.trimmed().isEmpty() || !FFrame) return 0;
  const TOptRegLucr& reg = FOptions.OptRegLucr;
  const QStringList texts = RegisterRowTexts();
  const TRegLucrSave r = SaveLucrInRegLucr(regFile, FNrLucr, texts, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';'));
  if (r.Result == 0) {
    ReportRegLucrSave(r, FNrLucr, reg.NumeTab);
    return 0;
  }
  const int shown = r.Result == 1 ? 1 : r.Result;  // a row with only its number counts as added
  if (hint) *hint = RegLucrSaveText(shown, FNrLucr);
  return shown;
}

}  // namespace plovit::cadastre::editing
