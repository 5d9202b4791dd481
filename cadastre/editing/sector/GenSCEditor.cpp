#include "GenSCEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "AncpiXml.h"
#include "CodesVUD.h"
#include "Contested.h"
#include "DeedList.h"
#include "FctStr.h"
#include "GenCMCells.h"
#include "GenCMAnswer.h"
#include "GenCMClip.h"
#include "EditorPanesLayout.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "ProcessFlag.h"
#include "RegLucr.h"
#include "RegLucrRowVUD.h"
#include "RecentFiles.h"
#include "SCAttachedFiles.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "WorkPathsVUD.h"
#include "WorkReadShow.h"
#include "WorkRecord.h"
#include "WorkFileFormat.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

namespace {

// Both names not empty and one file (letter case counting).
bool EdSamePath(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
  return ca.isEmpty() || cb.isEmpty() ? QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()) : ca == cb;
}

constexpr QChar kChCsv = u',';

// The running flag set for the life of one file operation.
class TRunningScope {
 public:
  TRunningScope() : FWas(ProcessRunning.exchange(true)) {}
  ~TRunningScope() { ProcessRunning = FWas; }
  TRunningScope(const TRunningScope&) = delete;
  TRunningScope& operator=(const TRunningScope&) = delete;

 private:
  bool FWas;
};

// One attached-file name moved from the folders it was stored for to new
// ones: a relative name is resolved against the old deeds folder (else the
// work folder, where it exists), then stored relative to the new folders.
QString MoveScanName(const QString& name, const QString& oldActe, const QString& newActe, const QString& workDir) {
  if (name.trimmed().isEmpty()) return name;
  QString abs = name;
  if (!QDir::isAbsolutePath(name)) {
    if (!QFileInfo::exists(oldActe + name) && !workDir.isEmpty() && QFileInfo::exists(workDir + name))
      abs = workDir + name;
    else
      abs = oldActe + name;
  }
  return RelPath2(QDir::cleanPath(abs), newActe, workDir);
}

}  // namespace

TSCEditor::TSCEditor(const TSCEditorFiles& files, TWorkDocument& doc) : FFiles(files), FDoc(doc), FRows(doc.Rows()) {
  FCaption = BaseCaption();
  FDoc.SetCompareWithFile([this] { return FFileSiruta != SelSiruta; });
}

TSCEditor::~TSCEditor() { FDoc.SetCompareWithFile({}); }

void TSCEditor::Fail(const QString& reason) {
  FLastError = reason;
  if (!reason.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(reason));
}

// ---- modified state and caption ------------------------------------------------------------

bool TSCEditor::Modified() const { return FDoc.Modified(); }

void TSCEditor::MarkModified() {
  if (!FStopModificat) FDoc.MarkModified();
  HistoryMoved();
}

void TSCEditor::MarkChangedWithoutStep() {
  if (!FStopModificat) FDoc.MarkChangedWithoutStep();
  HistoryMoved();
}

void TSCEditor::SetClean() {
  if (FDataIsFromCAD) FIsModifDataCAD = false;
  FFileSiruta = SelSiruta;
  FDoc.SetClean();
  HistoryMoved();
}

void TSCEditor::StartHistory(TWorkHistoryStart state) {
  if (FDataIsFromCAD) FIsModifDataCAD = false;
  FFileSiruta = SelSiruta;
  FDoc.StartHistory(state);
  HistoryMoved();
}

QString TSCEditor::BaseCaption() const {
  return FFiles.appName + QStringLiteral(" - ") + QString::fromUtf16(kSCCaptionName);
}

void TSCEditor::SetCaptionSC(const QString& file, const QString& name, const QString& serial) {
  FCaption = SCCaptionText(BaseCaption(), file, name, serial, false);
  if (FDoc.ReadOnly() && !file.isEmpty()) FCaption += WorkReadOnlyCaptionMark();
  FCaption = SCCaptionMarked(FCaption, Modified());
  EmitCaption();
}

void TSCEditor::EmitCaption() {
  if (CaptionChanged) CaptionChanged(FCaption);
}

bool TSCEditor::IsBusySC(bool checkButtonEnabled) { return ProcessRunning || !checkButtonEnabled; }

// ---- the table ------------------------------------------------------------------------------

void TSCEditor::SetAdrColsByDest(int destIndex, bool descLocked) {
  FAdrCols = destIndex != 0;
  const bool editable = FAdrCols && !descLocked;
  FRows.SetColEditable(wcStrada, editable);
  FRows.SetColEditable(wcNrPostal, editable);
}

double TSCEditor::CalcSupTotal() {
  if (FStopUpdate) return StrToRealOr0(FTotalText);
  double sum = 0;
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    // An outline still as the file held it is measured on its texts: the
    // total of an opened work makes no outline.
    if (double a = 0; FRows.OutlineArea(r, a)) {
      const QString text = RealToStrGen(a);
      if (FRows.Cell(wcSupMas, r) != text) FRows.SetDerivedCell(wcSupMas, r, text);
      sum += a;
    } else {
      bool ok = false;
      const double v = FRows.Cell(wcSupMas, r).trimmed().toDouble(&ok);
      if (ok) sum += v;
    }
  }
  FTotalText = RealToStrGen(sum);
  return sum;
}

void TSCEditor::NormalizeAdrCols(bool record) {
  if (FStopUpdate || FRows.IsEmpty()) return;
  // Recorded, the step is the mark; written directly, no step keeps it.
  if (NormalizeTypedColsCM(FRows, FAdrCols, record) && !record) MarkChangedWithoutStep();
}

bool TSCEditor::IsMsgAcceptedInRow(int row, int number) const {
  if (number <= 0 || !IsDataRow(row)) return false;
  return AcceptedMsgListHas(FRows.Cell(kSCColMsgAccept, row), kChCsv, number);
}

bool TSCEditor::UpdateDescFromRow(int row, bool setAllTarla, bool setAllTP,
                                       const QStringList* lstCadHndConstr) {
  if (FStopUpdate || !IsDataRow(row)) return false;
  const QString old = FRows.Cell(wcImobil, row);
  if (old.isEmpty()) return false;
  TImobil p;
  // A description that does not read stays as it is.
  if (!FRows.ReadProperty(row, p)) return false;
  bool changed = false;
  if (ZonaCoop <= 1) p.FZonaCoop = ZonaCoop;
  if (SetFirstDescFromCells(FRows, row, p, setAllTarla, setAllTP)) changed = true;
  if (p.FConstrSameAdr)
    for (int k = 0; k < p.Parcele.Count(); ++k)
      if (TParcela* c = p.Parcele.GetParcela(k); c && !c->IsTeren()) c->EditAddress() = p.FAddress;
  if (lstCadHndConstr && !lstCadHndConstr->isEmpty()) {
    TStringList hnds;
    for (const QString& h : *lstCadHndConstr) hnds.Add(h);
    p.Parcele.SetLstCadHndConstr(&hnds);
  }
  if (FRows.SetPartRecorded(row, p)) changed = true;
  return changed;
}

int TSCEditor::UpdateDescAllRows() {
  if (FStopUpdate) return 0;
  int n = 0;
  TCMUndoStep step(FRows);
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r)
    if (!FRows.RowIsEmpty(r) && UpdateDescFromRow(r)) ++n;
  return n;
}

TSCCellExit TSCEditor::CellExit(int col, int row, bool changed, const QString& text, bool iniCellEmpty,
                                bool rebuildDesc) {
  TSCCellExit out{text};
  if (!IsDataRow(row) || col < FRows.FixedCols() || col >= FRows.ColCount()) return out;
  bool modified = changed;
  bool updateDesc = false, setAllTarla = false, setAllTP = false;
  switch (col) {
    case wcHandle:
      // The handle goes into the description as it stands: a text that
      // cannot be a CAD handle leaves the cell as it was.
      out.Text = text.trimmed();
      if (!IsCadHandleText(out.Text)) out.Text = FRows.Cell(col, row), out.Beep = true;
      updateDesc = true;
      break;
    case wcIdTeren: out.Text = text.trimmed(); break;
    case wcSupMas:
      if (const TParcela* o = FRows.Outline(row)) {
        const QString area = RealToStrGen(o->Area());
        if (text != area) out.Text = area, out.Beep = true;
      }
      break;
    case wcSupActe: updateDesc = true; break;
    case wcStrada: out.Text = FormatStreetName(text); updateDesc = true; break;
    case wcNrPostal: out.Text = CleanNrText(text); updateDesc = true; break;
    case wcTarla:
      out.Text = CleanNrTarla(text);
      setAllTarla = iniCellEmpty && !out.Text.isEmpty() && !out.Text.contains(QLatin1Char(';'));
      updateDesc = true;
      break;
    case wcParcela: out.Text = CleanNrParcela(text); updateDesc = true; break;
    case wcNrTitlu:
      out.Text = CleanNrTitlu(text);
      setAllTP = iniCellEmpty && !out.Text.isEmpty() && !out.Text.contains(QLatin1Char(';'));
      updateDesc = true;
      break;
    default: break;
  }
  if (out.Text != text) modified = true;
  {
    TCMUndoStep step(FRows);
    FRows.SetCellRecorded(col, row, out.Text);
    if (col == wcIdTeren && RenFilesFise && modified) {
      // The rename is kept with the step, so that undo renames it back.
      TImobil im;
      if (!FRows.Cell(wcImobil, row).isEmpty() && FRows.ReadProperty(row, im) && !im.FScanFileFisaDate.isEmpty()) {
        const QString from = ExpandModelFileName(im.FScanFileFisaDate);
        if (im.SetNewNameToScanFileFisaDate(out.Text)) {
          PushFileMovesSC(FRows, {qMakePair(from, ExpandModelFileName(im.FScanFileFisaDate))});
          FRows.SetPartRecorded(row, im);
        }
      }
    }
    if (updateDesc && rebuildDesc) UpdateDescFromRow(row, setAllTarla, setAllTP);
  }
  out.Text = FRows.Cell(col, row);
  if (col == wcSupMas) CalcSupTotal();
  if (col == wcStrada) out.ReloadStreets = StreetCheck(out.Text);
  return out;
}

bool TSCEditor::StreetCheck(const QString& street) {
  if (street.isEmpty()) return true;
  const QString first = street.section(QLatin1Char(' '), 0, 0);
  if (GetStreetTypeIndex(SCFoldCommaBelow(first)) != 255) {
    if (first.size() + 1 >= street.size()) {
      ShowMsgVUD(88);
      return true;
    }
    return false;
  }
  if (!ShowMsgNotIdStrada) return false;
  if (!ShowStreetTypeNotice(CMStreetTypes().join(QLatin1Char('\t')))) return false;
  ShowMsgNotIdStrada = false;
  if (FFiles.optFile.isEmpty()) return false;
  TIniFis ini(FFiles.optFile, true);
  ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgNotIdStrada"), false);
  if (!SaveIniWithRetries(ini, kSCSettingsTries))
    Fail(QStringLiteral("The options file \"%1\" could not be written.").arg(FFiles.optFile));
  return false;
}

// ---- the options panel --------------------------------------------------------------------

void TSCEditor::RecordControlChange(const QString& oldText, const QString& newText,
                                    std::function<void(const QString&)> apply) {
  if (oldText == newText) return;
  FRows.Apply(std::make_unique<TSetValueCommand<QString>>(oldText, newText, std::move(apply)));
}

void TSCEditor::TakePanelInfo() {
  if (!GetInfoLucr) return;
  TInfo info = FDoc.WorkFile().Info();
  GetInfoLucr(info);
  FDoc.SetInfoDerived(info);
}

QString TSCEditor::WorkDir() const {
  if (!FDoc.FileName().isEmpty()) return QFileInfo(FDoc.FileName()).absolutePath();
  const QString xml = FDoc.WorkFile().Info().XmlFile;
  if (!xml.isEmpty()) return QFileInfo(xml).absolutePath();
  const QString dwg = FDoc.WorkFile().Info().DwgFile;
  return dwg.isEmpty() || QFileInfo(dwg).isRelative() ? QString() : QFileInfo(dwg).absolutePath();
}

void TSCEditor::SetScanFolders(const QString& caleActe) {
  const QString work = WorkDir();
  GWorkFileSC = FDoc.FileName();
  BaseDirAttach2 = work.isEmpty() ? QString() : DirWithSlash(work);
  const QString acte = caleActe.trimmed();
  BaseDirAttach1 = acte.isEmpty() ? BaseDirAttach2 : DirWithSlash(work.isEmpty() ? acte : AbsPath(acte, DirWithSlash(work)));
}

int TSCEditor::UpdateScanFilePaths(const QString& oldActe, const QString& newActe) {
  if (FStopUpdate || FRows.IsEmpty()) return 0;
  const QString work = WorkDir().isEmpty() ? QString() : DirWithSlash(WorkDir());
  const auto full = [&](const QString& acte) {
    if (acte.trimmed().isEmpty()) return work;
    return DirWithSlash(work.isEmpty() ? acte.trimmed() : AbsPath(acte.trimmed(), work));
  };
  const QString from = full(oldActe), to = full(newActe);
  int count = 0;
  const auto move = [&](QString& name) {
    const QString moved = MoveScanName(name, from, to, work);
    if (moved == name) return false;
    name = moved;
    ++count;
    return true;
  };
  TCMUndoStep step(FRows);
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    if (FRows.RowIsEmpty(r)) continue;
    std::unique_ptr<TWorkRecord> rec = FRows.RecordCopy(r);
    bool changed = false;
    if (!rec->Unread[TWorkRecord::rpImobil]) changed |= move(rec->Imobil.FScanFileFisaDate);
    if (!rec->Unread[TWorkRecord::rpPersons])
      for (int i = 0; i < rec->Persons->Count(); ++i) {
        TPerson p = rec->Persons->GetPerson(i);
        if (move(p.ScanFile)) rec->Persons->SetPerson(i, p), changed = true;
      }
    if (!rec->Unread[TWorkRecord::rpDeeds]) {
      for (int i = 0; i < rec->Deeds->Count(); ++i) {
        TDeed d = rec->Deeds->GetDeed(i);
        if (move(d.ScanFile)) rec->Deeds->SetDeed(i, d), changed = true;
      }
      changed |= move(rec->Deeds->FScanFileExtrCF);
      changed |= move(rec->Deeds->FScanFileActeTot);
    }
    if (changed) FRows.SetRecordRecorded(r, *rec);
    // The contests' scans and their solutions' scans (column 14).
    if (TContestedList l; FRows.ReadContested(r, l)) {
      bool moved = false;
      for (int i = 0; i < l.Count(); ++i) {
        TContested c = l.GetContested(i);
        const bool a = move(c.ScanFileContest), b = move(c.ScanFileSolution);
        if (a || b) l.SetContested(i, c), moved = true;
      }
      if (moved) FRows.SetPartRecorded(r, l);
    }
  }
  // Told also when none changed: the user sees the new folder was taken.
  if (ShowHint) ShowHint(QStringLiteral("Număr fişiere ataşate actualizate conform noii căi: %1").arg(count));
  return count;
}

// ---- start roads --------------------------------------------------------------------------

QStringList TSCEditor::TakeExchangeLines(int waitMs) {
  return TakeExchangeFileLines(FFiles.exchFile, waitMs, [this](const QString& why) { Fail(why); });
}

bool TSCEditor::IsSectorFileName(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  return ext == QStringLiteral("SCXML") || ext == QStringLiteral("SCXMZ");
}

bool TSCEditor::StartFromFile(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !IsSectorFileName(fileName)) {
    Fail(QStringLiteral("\"%1\" is not a sector file that exists; nothing was opened.").arg(fileName));
    return false;
  }
  return OpenFileSC(fileName);
}

bool TSCEditor::OpenFileSC(const QString& fileName) {
  FLastError.clear();
  // A file another program holds: the user closes it and tries again, or
  // gives up (the open file stays as it is).
  if (!FDoc.IsLockedFile(fileName) && !CheckFileWritable(fileName, 0, false)) {
    Fail(QStringLiteral("The file \"%1\" is in use; nothing was opened.").arg(fileName));
    return false;
  }
  // The document locks the file before it reads it and keeps the open file
  // locked until the new one was read whole; a file that cannot be written
  // is opened for reading, without a lock.
  TRunningScope running;
  int32_t ver = 0;
  bool inUse = false;
  const bool stop = FStopModificat;
  FStopModificat = true;
  const TReadResult r = FDoc.Open(fileName, &ver, &inUse);
  FStopModificat = stop;
  if (inUse) {
    Fail(r.reason);
    return false;
  }
  if (!r) {
    ShowWorkReadResult(fileName, r.msgNo > 0 ? r : TReadResult::Failed(kErrWorkUnreadable, r.reason));
    Fail(r.reason.isEmpty() ? GetMsgVUD(r.msgNo, QFileInfo(fileName).fileName()) : r.reason);
    return false;
  }
  // The file's authorised person who is the one of the documentation
  // options takes the options' record, the newer (an options file without a
  // person changes nothing).
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) {
    TPersAut opt;
    opt.ReadFromIniFile(FFiles.optFile, QStringLiteral("VUD options"));
    TInfo& fileInfo = FDoc.WorkFile().Info();
    if (opt.HasName() && fileInfo.PersAut.IsSamePers(opt)) fileInfo.SetPersAut(opt);
  }
  const TInfo& info = FDoc.WorkFile().Info();
  SelSiruta = FFileSiruta = info.Siruta;
  FDataIsFromCAD = false;
  UpgradeRegPersLinks(ver);
  // Coordinates fixed now at fewer decimals than the work was made with:
  // its areas may come out otherwise, which the user is told, and the work
  // counts as changed.
  const int32_t fixNow = RoundCoo ? NrZecCoo : -1;
  FOpenedFewerDecimals = info.FixNrZecCoo >= 0 && fixNow >= 0 && fixNow < info.FixNrZecCoo;
  if (FOpenedFewerDecimals) ShowWarningVUD(590, QString::number(info.FixNrZecCoo), QString::number(fixNow));
  StartHistory(OpenedState());
  SetCaptionSC(fileName, info.PersAut.GetNumePrenume(false), info.PersAut.GetSerNr());
  if (!FFiles.optFile.isEmpty()) AddRecentFile(FFiles.optFile, QString::fromUtf16(kRecentSCSection), fileName);
  if (FileOpened) FileOpened(fileName);
  return true;
}

bool TSCEditor::SaveFileSC(const QString& fileName) {
  FLastError.clear();
  if (fileName.isEmpty()) return false;
  if (FDoc.RefusesSaveInto(fileName)) {
    Fail(QStringLiteral("The file \"%1\" was opened for reading only; nothing was written.").arg(fileName));
    MsgSink().ShowErrMsg(WorkReadOnlySaveRefusal(fileName), true, false, true);
    return false;
  }
  NormalizeAdrCols(true);
  if (!FDoc.IsLockedFile(fileName) && !CheckFileWritable(fileName, 1, false)) {
    Fail(QStringLiteral("The file \"%1\" is in use.").arg(fileName));
    return false;
  }
  TRunningScope running;
  TFileDocCad& work = FDoc.WorkFile();
  TakePanelInfo();
  const bool sameName = fileName == FDoc.FileName();
  QString why;
  // The document hands the lock from the open file to the written one in one
  // step; a failed save leaves the open file locked and the work's state as
  // they were.
  if (!FDoc.Save(fileName, &why)) {
    Fail(why.isEmpty() ? QStringLiteral("The file \"%1\" was not written.").arg(fileName) : why);
    return false;
  }
  const bool keepCad = FIsModifDataCAD;
  SetClean();
  FIsModifDataCAD = keepCad;
  SetCaptionSC(FDoc.FileName(), work.Info().PersAut.GetNumePrenume(false), work.Info().PersAut.GetSerNr());
  if (sameName && SavedInPlace) SavedInPlace(fileName);
  if (!FFiles.optFile.isEmpty() && IsSectorFileName(fileName))
    AddRecentFile(FFiles.optFile, QString::fromUtf16(kRecentSCSection), fileName);
  if (ShowHint) ShowHint(QStringLiteral("Datele au fost savate în fişierul „%1”").arg(fileName));
  return true;
}

bool TSCEditor::SaveMarkedRowsSC(const QString& fileName) {
  FLastError.clear();
  if (fileName.isEmpty()) return false;
  if (FDoc.RefusesSaveInto(fileName)) {
    Fail(QStringLiteral("The file \"%1\" was opened for reading only; nothing was written.").arg(fileName));
    MsgSink().ShowErrMsg(WorkReadOnlySaveRefusal(fileName), true, false, true);
    return false;
  }
  // The user is asked while the file is in use; giving up writes nothing.
  if (!FDoc.IsLockedFile(fileName) && !CheckFileWritable(fileName, 1, false)) {
    Fail(QStringLiteral("The file \"%1\" is in use.").arg(fileName));
    return false;
  }
  TRunningScope running;
  TakePanelInfo();
  const bool sameName = EdSamePath(fileName, FDoc.FileName());
  // Only the marked rows are written; the table's modified state and the
  // open file's name stay (the writer leaves the state alone when it writes
  // the marked rows). Over the open file they are written under its lock;
  // another file gets a handle of its own, written and closed, so that the
  // open file is never left unlocked while it is open.
  QString why;
  TFileHandle other;
  const bool ok = FDoc.WorkFile().SaveToXmlFile(fileName, true, sameName, sameName ? FDoc.FileState().Lock : other, &why);
  ReleaseFileLock(other);
  if (!ok) {
    Fail(why.isEmpty() ? QStringLiteral("The file \"%1\" was not written.").arg(fileName) : why);
    return false;
  }
  if (sameName && SavedInPlace) SavedInPlace(fileName);
  if (ShowHint) ShowHint(QStringLiteral("Datele au fost savate în fişierul „%1”").arg(fileName));
  return true;
}

bool TSCEditor::SaveRowsToCPxmlSC(const QString& fileName, int top, int bottom, int& saved, QStringList& notSaved,
                                  const std::function<bool()>& step) {
  FLastError.clear();
  saved = 0;
  notSaved.clear();
  TImobile imobile;
  TPersonList persons;
  TDeedList deeds;
  TRunningScope running;
  TakePanelInfo();
  for (int r = std::max(top, FRows.FixedRows()); r <= bottom && r < FRows.RowCount(); ++r) {
    // The user stopped the run: nothing is written.
    if (step && !step()) {
      saved = 0;
      notSaved.clear();
      return false;
    }
    if (FRows.RowIsEmpty(r)) continue;
    // Fresh readings of the three parts alone (the kept records stay as they
    // are). A part that does not read adds nothing; the row still counts.
    TWorkRecord rec;
    FRows.ReadRecordParts(r, {TWorkRecord::rpImobil, TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
    const bool imobReads = !FRows.Cell(wcImobil, r).isEmpty() && !rec.Unread[TWorkRecord::rpImobil];
    if (imobReads) imobile.AddNew(&rec.Imobil);
    if (!rec.Unread[TWorkRecord::rpPersons]) persons.Add(&*rec.Persons, true);
    if (!rec.Unread[TWorkRecord::rpDeeds]) deeds.Add(&*rec.Deeds, true);
    if (!imobReads || rec.Unread[TWorkRecord::rpPersons] || rec.Unread[TWorkRecord::rpDeeds]) {
      const QString id = FRows.Cell(wcIdTeren, r);
      notSaved << (id.isEmpty() ? QStringLiteral("rând %1").arg(r) : id);
    }
    ++saved;
  }
  if (imobile.Count() == 0) {
    saved = 0;
    Fail(QString::fromUtf8("Niciun imobil din selecţie nu se poate citi; fişierul „%1” nu a fost scris.").arg(fileName));
    MsgSink().ShowErrMsg(FLastError, true, false, true);
    return false;
  }
  TAncpiXmlFile x;
  if (!x.SetAllData(fileName, FDoc.WorkFile().GetPersAut(), &persons, &deeds, nullptr, nullptr, &imobile,
                    &FDoc.WorkFile().InfoSuplLucrPP())) {
    Fail(x.BuildError());
    MsgSink().ShowErrMsg(x.BuildError(), true, false, true);
    return false;
  }
  TFileHandle none;
  QString why;
  if (!x.SaveToFile(fileName, false, none, &why)) {
    Fail(why.isEmpty() ? QStringLiteral("The file \"%1\" was not written.").arg(fileName) : why);
    return false;
  }
  ReleaseFileLock(none);
  if (ShowHint) ShowHint(QString::fromUtf8("Număr imobile salvate: %1").arg(saved));
  return true;
}

QString TSCEditor::GetFileLucrSC(const QString& dwgFile) const { return FDataIsFromCAD ? dwgFile : FDoc.FileName(); }

int TSCEditor::SaveInRegLucrSC(const QString& regFile, const TOptRegLucr& reg, const QString& dwgFile,
                               bool explicitCall, bool report) {
  FLastError.clear();
  TakePanelInfo();
  const TInfo& info = FDoc.WorkFile().Info();
  if (info.LucrNr.trimmed().isEmpty()) return 0;
  if (regFile.isEmpty()) {
    // No register set: said only when the user asked for the entry.
    if (explicitCall) {
      ShowMsgVUD(3029);
      Fail(GetMsgVUD(3029));
    }
    return 0;
  }
  if (!QFileInfo(regFile).isFile()) {
    ShowMsgVUD(3030, regFile);
    Fail(GetMsgVUD(3030, regFile));
    return 0;
  }
  const QString uat = ObjSiruta().GetTeritAdmin(info.Siruta);
  const QStringList texts =
      GetTextDestinatar(14, GetFileLucrSC(dwgFile), info.LucrNr, info.LucrData, info.SectNr, uat, info.Siruta,
                        reg.RegLucrCols, FDoc.WorkFile().InfoSuplLucrPP(), FDoc.WorkFile().GetPersAut());
  const TRegLucrSave r = SaveLucrInRegLucr(regFile, info.LucrNr, texts, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';'));
  if (r.Result == 0 || report) ReportRegLucrSave(r, info.LucrNr, reg.NumeTab);
  if (r.Result == 0) Fail(QStringLiteral("The work %1 was not written into \"%2\".").arg(info.LucrNr, regFile));
  return r.Result;
}

int TSCEditor::UpgradeRegPersLinks(int32_t fileVersion) {
  FUpgradedRows = 0;
  if (fileVersion != 13000) return 0;
  int changed = 0;
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    if (FRows.Cell(wcPersoane, r).isEmpty() || FRows.Cell(wcInscrieri, r).isEmpty()) continue;
    TWorkRecord rec;
    FRows.ReadRecordParts(r, {TWorkRecord::rpPersons, TWorkRecord::rpRegistrations}, rec);
    if (rec.Unread[TWorkRecord::rpPersons] || rec.Unread[TWorkRecord::rpRegistrations]) continue;
    const TPersonList& pers = *rec.Persons;
    TRegistrationList& regs = *rec.Registrations;
    if (pers.Count() == 0 || regs.Count() == 0) continue;
    bool rowChanged = false;
    for (int i = 0; i < pers.Count(); ++i) {
      const TPerson p = pers.GetPerson(i);
      if (p.GetFatherIni().isEmpty()) continue;
      const int32_t oldSum = StrChecksum(p.GetTextNumeWithCnpCuiTip(false, true, QStringLiteral(";"), true));
      const int32_t newSum = StrChecksum(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), true));
      if (oldSum == newSum) continue;
      for (int k = 0; k < regs.Count(); ++k) {
        TRegistration reg = regs.GetRegistration(k);
        bool regChanged = false;
        for (size_t j = 0; j < reg.LstRefPersChkSum.size() && j < reg.LstRefPersIndex.size(); ++j) {
          const int32_t idx = reg.LstRefPersIndex[j];
          if (idx >= 0 && idx < pers.Count() && reg.LstRefPersChkSum[j] == oldSum) {
            reg.LstRefPersChkSum[j] = newSum;
            regChanged = true;
          }
        }
        if (regChanged) {
          regs.SetRegistration(k, reg);
          rowChanged = true;
        }
      }
    }
    if (rowChanged) {
      FRows.SetPart(r, regs);
      ++changed;
    }
  }
  if (changed > 0) MarkChangedWithoutStep();
  FUpgradedRows = changed;
  return changed;
}

bool TSCEditor::RelockFileSC() { return FDoc.Relock(); }

void TSCEditor::CloseFileSC() {
  FRows.BeginUndoStep();
  for (int r = FRows.RowCount() - 1; r > FRows.FixedRows(); --r) FRows.DeleteRowRecorded(r);
  if (FRows.RowCount() <= FRows.FixedRows()) FRows.InsertRowRecorded(FRows.FixedRows());
  for (int c = FRows.FixedCols(); c < FRows.ColCount(); ++c)
    if (!FRows.Cell(c, FRows.FixedRows()).isEmpty()) FRows.SetCellRecorded(c, FRows.FixedRows(), QString());
  if (FRows.Outline(FRows.FixedRows())) FRows.SetOutlineRecorded(FRows.FixedRows(), nullptr);
  FRows.EndUndoStep();
  FDoc.Close();
  FDoc.WorkFile().Info() = TInfo{};
  SelSiruta = FFileSiruta = 0;
  FDataIsFromCAD = false;
  FIsModifDataCAD = false;
  CalcSupTotal();
  SetClean();
  SetCaptionSC(QString(), QString(), QString());
}

QStringList TSCEditor::RecentFiles() const {
  QStringList l;
  LoadRecentFiles(FFiles.optFile, QString::fromUtf16(kRecentSCSection), FDoc.FileName(), &l);
  return l;
}

int TSCEditor::AskSaveChanges(const std::function<QString()>& chooseFile) {
  if (!Modified()) return 0;
  const int a = MsgSink().ShowConfirmMsg(GetQuestionVUD(301), true, false, true, false);
  if (a == mrCancel) return mrCancel;
  if (a != mrYes) return mrNo;
  // A work opened for reading is saved into another file.
  const QString target = (FDoc.FileName().isEmpty() || IsReadOnly()) && chooseFile ? chooseFile() : FDoc.FileName();
  if (target.isEmpty() || !SaveFileSC(target)) return mrCancel;
  return mrYes;
}

// ---- settings -----------------------------------------------------------------------------

TSCLayout TSCEditor::ReadLayout(int formDpi, int clientW, int clientH) const {
  TSCLayout l;
  l.dpi = formDpi > 0 ? formDpi : 96;
  for (int c = 0; c < kSectorColCount; ++c) l.gridParc << SCScaleDpi(SCColumn(c).Width, l.dpi, 96);
  l.dockingWidthChk = clientW;
  l.dockingHeightChk = clientH / 3;
  l.dockingWidthPdf = clientW / 3;
  l.dockingHeightPdf = clientH;
  if (FFiles.iniFile.isEmpty() || !QFileInfo::exists(FFiles.iniFile)) return l;
  const TIniFis ini(FFiles.iniFile, true);
  const QString s = QString::fromUtf16(kFormRidAVSection);
  const int saved = ini.ReadInteger(s, QStringLiteral("DPI"), l.dpi);
  const int savedDpi = saved > 0 ? saved : l.dpi;
  const auto size = [&](const char* key, int def) {
    const int v = ini.ReadInteger(s, QLatin1String(key), -1);
    return v > 0 ? SCScaleDpi(v, l.dpi, savedDpi) : def;
  };
  const auto str = [&](const char* key, const QString& def = QString()) {
    return ini.ReadString(s, QLatin1String(key), def);
  };
  ReadPanesLayout(ini, s, l, size);
  for (int c = 1; c < kSectorColCount; ++c) {
    const int v = ini.ReadInteger(s, QStringLiteral("GridParc%1").arg(c), -1);
    if (v > 0) l.gridParc[c] = SCScaleDpi(v, l.dpi, savedDpi);
  }
  l.useAtSaveLucr = ini.ReadBool(s, QStringLiteral("UseAtSaveLucr"), true);
  l.autoSortParc = ini.ReadBool(s, QStringLiteral("AutoSortParc"), true);
  l.useZoomSelParc = ini.ReadBool(s, QStringLiteral("UseZoomSelParc"), true);
  l.viewTP = ini.ReadBool(s, QStringLiteral("ViewTP"), true);
  l.lastFindSiruta = ini.ReadInteger(s, QStringLiteral("LastFindSiruta"), 0);
  l.lastOpenFile = str("LastOpenFile");
  l.scInitialDir = str("SCInitialDir");
  l.scCompareDir = str("SCCompareDir");
  l.cpInitialDir = str("CPInitialDir");
  l.lastDirCGxml = str("LastDirCGxml");
  l.lastDirCPxml = str("LastDirCPxml");
  l.dbCsvLastFile = str("DBCsvLastFile");
  l.scLastOpenFilterIdx = ini.ReadInteger(s, QStringLiteral("SCLastOpenFilterIdx"), 1);
  l.scLastSaveFilterIdx = ini.ReadInteger(s, QStringLiteral("SCLastSaveFilterIdx"), 1);
  l.lastObsImob = str("LastObsImob", l.lastObsImob);
  l.fileRegLucr = ini.ReadString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), QString());
  l.dbInitialDir = ini.ReadString(QStringLiteral("FormOptVUD setting"), QStringLiteral("DBInitialDir"), QString());
  l.fontCaleCad = ini.ReadString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), QString());
  return l;
}

bool TSCEditor::WriteLayout(const TSCLayout& l, int tries) {
  if (FFiles.iniFile.isEmpty()) return false;
  TIniFis ini(FFiles.iniFile, true);  // the model only: written below through the safe save
  const QString s = QString::fromUtf16(kFormRidAVSection);
  WritePanesLayout(ini, s, l);
  for (int c = 1; c < kSectorColCount && c < l.gridParc.size(); ++c)
    ini.WriteInteger(s, QStringLiteral("GridParc%1").arg(c), l.gridParc[c]);
  ini.WriteBool(s, QStringLiteral("UseAtSaveLucr"), l.useAtSaveLucr);
  ini.WriteBool(s, QStringLiteral("AutoSortParc"), l.autoSortParc);
  ini.WriteBool(s, QStringLiteral("UseZoomSelParc"), l.useZoomSelParc);
  ini.WriteBool(s, QStringLiteral("ViewTP"), l.viewTP);
  ini.WriteInteger(s, QStringLiteral("LastFindSiruta"), l.lastFindSiruta);
  ini.WriteString(s, QStringLiteral("LastOpenFile"), l.lastOpenFile);
  ini.WriteString(s, QStringLiteral("SCInitialDir"), l.scInitialDir);
  ini.WriteString(s, QStringLiteral("SCCompareDir"), l.scCompareDir);
  ini.WriteString(s, QStringLiteral("CPInitialDir"), l.cpInitialDir);
  ini.WriteString(s, QStringLiteral("LastDirCGxml"), l.lastDirCGxml);
  ini.WriteString(s, QStringLiteral("LastDirCPxml"), l.lastDirCPxml);
  ini.WriteString(s, QStringLiteral("DBCsvLastFile"), l.dbCsvLastFile);
  ini.WriteInteger(s, QStringLiteral("SCLastOpenFilterIdx"), l.scLastOpenFilterIdx);
  ini.WriteInteger(s, QStringLiteral("SCLastSaveFilterIdx"), l.scLastSaveFilterIdx);
  ini.WriteString(s, QStringLiteral("LastObsImob"), l.lastObsImob);
  ini.WriteString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), l.fileRegLucr);
  ini.WriteString(QStringLiteral("FormOptVUD setting"), QStringLiteral("DBInitialDir"), l.dbInitialDir);
  if (!l.fontCaleCad.isEmpty() && QFileInfo(l.fontCaleCad).isDir())
    ini.WriteString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), l.fontCaleCad);
  if (SaveIniWithRetries(ini, tries)) return true;
  Fail(QStringLiteral("The settings file \"%1\" could not be written after %2 tries.").arg(FFiles.iniFile).arg(tries));
  return false;
}

bool OpenWorkDataFileSC(const QString& fileName) {
  const QFileInfo f(fileName);
  if (!f.isFile()) return false;
  return OpenLocalPath(SCShellMayOpen(fileName) ? f.absoluteFilePath() : f.absolutePath());
}

}  // namespace plovit::cadastre::editing
