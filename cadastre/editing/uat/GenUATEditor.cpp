#include "GenUATEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <cstdio>

#include "FileDocCad.h"
#include "LangLine.h"
#include "GenCMAnswer.h"
#include "GenSCRules.h"
#include "GenUATHandOver.h"
#include "SirutaVUD.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PrivateDir.h"
#include "ProcessFlag.h"
#include "UATWorkPaths.h"
#include "RecentFiles.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "WorkReadShow.h"
#include "WorkFileFormat.h"

namespace plovit::cadastre::editing {

namespace {

class TRunningScope {
 public:
  TRunningScope() : FWas(ProcessRunning.exchange(true)) {}
  ~TRunningScope() { ProcessRunning = FWas; }
  TRunningScope(const TRunningScope&) = delete;
  TRunningScope& operator=(const TRunningScope&) = delete;

 private:
  bool FWas;
};

// A file removed when the scope ends, on every path.
struct TRemoveOnExit {
  QString Name;
  ~TRemoveOnExit() {
    if (!Name.isEmpty()) QFile::remove(Name);
  }
};

// A stored Windows name read here (the work panel's one rule).
QString StoredRelative(const QString& stored) { return LocalWorkPath(stored); }

// The line that names a row whose sector file leads outside the work's folder.
QString SectorPathOutsideText(int row, const QString& stored, const QString& full) {
  return LangLine(9653, "Row %1: the sector file „%2” leads to „%3”, outside the folder of the UAT work, and it "
                        "is neither read nor written.")
      .arg(row)
      .arg(stored, full);
}


}  // namespace

TUATEditor::TUATEditor(const TUATEditorFiles& files, TWorkDocument& doc)
    : FFiles(files), FDoc(doc), FRows(doc.Rows()), FLimits(&doc.Limits()) {
  FCaption = BaseCaption();
  FDoc.SetCompareWithFile([this] { return FileSiruta != SelSiruta; });
}

TUATEditor::~TUATEditor() {
  FDoc.SetCompareWithFile({});
  GWorkFileUAT.clear();
}

void TUATEditor::Fail(const QString& reason) {
  FLastError = reason;
  if (!reason.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(reason));
}

// ---- modified state and caption ---------------------------------------------------------------

bool TUATEditor::Modified() const { return FDoc.Modified(); }

void TUATEditor::MarkModified() {
  if (!StopModificat) FDoc.MarkModified();
  HistoryMoved();
}

void TUATEditor::MarkChangedWithoutStep() {
  if (!StopModificat) FDoc.MarkChangedWithoutStep();
  HistoryMoved();
}

void TUATEditor::SetClean() {
  if (DataIsFromCAD) IsModifDataCAD = false;
  FileSiruta = SelSiruta;
  FDoc.SetClean();
  HistoryMoved();
}

void TUATEditor::StartHistory(TWorkHistoryStart state) {
  if (DataIsFromCAD) IsModifDataCAD = false;
  FileSiruta = SelSiruta;
  FDoc.StartHistory(state);
  HistoryMoved();
}

QString TUATEditor::BaseCaption() const { return UATCaptionText(FFiles.appName, {}, {}, {}, false); }

void TUATEditor::SetCaptionUAT(const QString& file, const QString& name, const QString& serial) {
  FCaption = UATCaptionText(FFiles.appName, file, name, serial, false);
  if (FDoc.ReadOnly() && !file.isEmpty()) FCaption += WorkReadOnlyCaptionMark();
  FCaption = SCCaptionMarked(FCaption, Modified());
  EmitCaption();
}

void TUATEditor::EmitCaption() {
  if (CaptionChanged) CaptionChanged(FCaption);
}

// ---- files --------------------------------------------------------------------------------------

bool TUATEditor::IsUATFileName(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  return ext == QLatin1String("UATXML") || ext == QLatin1String("UATXMZ");
}

void TUATEditor::SetWorkPaths() {
  GWorkFileUAT = FDoc.FileName();
  // The rows' names are resolved by joining them to the folder: a folder
  // stored without its trailing separator would join "Sat" and "s1.SCxml"
  // into "Sats1.SCxml", and the paths made relative to it would lose a level.
  QString dir = StoredRelative(FileUAT().Info().CaleFisSC);
  if (!dir.isEmpty() && !dir.endsWith(u'/') && !dir.endsWith(u'\\')) dir += u'/';
  GDirSectorFiles = dir;
}

bool TUATEditor::LoadFromFileUAT(const QString& fileName) {
  FLastError.clear();
  // The document locks the file before it reads it (a file that cannot be
  // written is opened for reading, without a lock, and saving over it is
  // refused) and replaces the open work only when the whole file was read.
  TRunningScope running;
  bool inUse = false;
  const bool stop = StopModificat;
  StopModificat = true;
  const TReadResult r = FDoc.Open(QFileInfo(fileName).absoluteFilePath(), nullptr, &inUse);
  StopModificat = stop;
  if (inUse) {
    Fail(QStringLiteral("The file \"%1\" is in use by another program; nothing was loaded.").arg(fileName));
    MsgSink().ShowErrMsg(QStringLiteral("Fişierul „%1” este folosit de alt program.").arg(fileName), true, false,
                         true);
    return false;
  }
  if (!r) {
    ShowWorkReadResult(fileName, r.msgNo > 0 ? r : TReadResult::Failed(kErrWorkUnreadable, r.reason));
    Fail(r.reason.isEmpty() ? GetMsgVUD(r.msgNo, QFileInfo(fileName).fileName()) : r.reason);
    return false;
  }
  SetWorkPaths();
  ReportSectorPathsOutside();
  SelSiruta = FileSiruta = FileUAT().Info().Siruta;
  DataIsFromCAD = false;
  IsModifDataCAD = false;
  SetClean();
  const TPersAut& p = FileUAT().Info().PersAut;
  SetCaptionUAT(FDoc.FileName(), p.GetNumePrenume(false), p.GetSerNr());
  if (InfoChanged) InfoChanged();
  AddRecentFile(FFiles.optFile, QString::fromUtf16(kRecentUATSection), FDoc.FileName());
  const int fix = FileUAT().Info().FixNrZecCoo;
  if (fix >= 0 && RoundCoo && NrZecCoo < fix) {
    MsgSink().ShowErrMsg(GetWarningVUD(kWarnUATDecimals, QString::number(fix), QString::number(NrZecCoo)), true,
                         false, true);
    // The coordinates are to be written rounded as the file asks: a
    // change of the file no step keeps.
    MarkChangedWithoutStep();
  }
  return true;
}

bool TUATEditor::SaveToFileUAT(const QString& fileName, bool onlyMarked) {
  FLastError.clear();
  if (fileName.isEmpty()) return false;
  if (FDoc.RefusesSaveInto(fileName)) {
    Fail(QStringLiteral("The file \"%1\" was opened for reading only; nothing was written.").arg(fileName));
    MsgSink().ShowErrMsg(WorkReadOnlySaveRefusal(fileName), true, false, true);
    return false;
  }
  if (PrepareSave) PrepareSave();
  const bool intoOpen = FDoc.IsLockedFile(fileName);
  if (!intoOpen && IsFileInUse(fileName, faReadWriteExcl, false)) {
    Fail(QStringLiteral("The file \"%1\" is in use; nothing was written.").arg(fileName));
    MsgSink().ShowErrMsg(QStringLiteral("Fişierul „%1” este folosit de alt program.").arg(fileName), true, false,
                         true);
    return false;
  }
  if (GatherInfo) GatherInfo();
  TRunningScope running;
  QString why;
  bool ok;
  if (onlyMarked) {
    // A copy of the marked rows leaves the open file's lock where it is.
    TFileHandle other;
    ok = FileUAT().SaveToXmlFile(fileName, true, false, other, &why);
    ReleaseFileLock(other);
  } else {
    // The work's own save: the document writes it and hands its lock over.
    ok = FDoc.Save(QFileInfo(fileName).absoluteFilePath(), &why);
  }
  if (!ok) {
    Fail(why.isEmpty() ? QStringLiteral("The file \"%1\" was not written.").arg(fileName) : why);
    MsgSink().ShowErrMsg(QStringLiteral("Fişierul „%1” nu a fost scris.").arg(fileName), true, false, true);
    return false;
  }
  if (onlyMarked) return true;
  if (!intoOpen)
    AddRecentFile(FFiles.optFile, QString::fromUtf16(kRecentUATSection), QFileInfo(fileName).absoluteFilePath());
  SetWorkPaths();
  const bool keepCad = IsModifDataCAD;
  SetClean();
  IsModifDataCAD = keepCad;
  const TPersAut& p = FileUAT().Info().PersAut;
  SetCaptionUAT(FDoc.FileName(), p.GetNumePrenume(false), p.GetSerNr());
  if (ShowHint) ShowHint(QStringLiteral("Datele au fost savate în fişierul „%1”").arg(fileName));
  if (AfterSave) AfterSave();
  return true;
}

// Closing the open file: the rows, the name and the work information taken
// out, and put back by the undo.
class TUATCloseCommand : public TWorkCommand {
 public:
  explicit TUATCloseCommand(TUATEditor& ed) : E(ed) {}
  void Redo() override {
    TWorkRowStore& rows = E.FRows;
    FRows.clear();
    for (int r = rows.RowCount() - 1; r >= rows.FixedRows(); --r) FRows.push_back(rows.TakeRow(r));
    rows.InsertRow(rows.RowCount());  // one empty row, as a new table
    FName = E.FDoc.FileName();
    FInfo = E.FileUAT().Info();
    FSiruta = E.FileSiruta;
    FReadOnly = E.FDoc.ReadOnly();
    E.FDoc.Close();
    E.FileUAT().Info().Clear();
    E.SetWorkPaths();
    E.SelSiruta = E.FileSiruta = 0;
    E.SetCaptionUAT({}, {}, {});
    if (E.InfoChanged) E.InfoChanged();
  }
  void Undo() override {
    TWorkRowStore& rows = E.FRows;
    while (rows.RowCount() > rows.FixedRows()) rows.TakeRow(rows.RowCount() - 1);
    for (auto it = FRows.rbegin(); it != FRows.rend(); ++it) rows.PutRow(rows.RowCount(), std::move(*it));
    FRows.clear();
    // The name and the read-only mark come back; the lock is not taken again.
    TWorkFileState& file = E.FDoc.FileState();
    file.FileName = FName;
    file.ReadOnly = FReadOnly;
    E.FileUAT().Info() = FInfo;
    E.SelSiruta = E.FileSiruta = FSiruta;
    E.SetWorkPaths();
    E.SetCaptionUAT(FName, FInfo.PersAut.GetNumePrenume(false), FInfo.PersAut.GetSerNr());
    if (E.InfoChanged) E.InfoChanged();
  }

 private:
  TUATEditor& E;
  std::vector<TWorkRow> FRows;
  QString FName;
  TInfoUAT FInfo;
  int FSiruta = 0;
  bool FReadOnly = false;
};

void TUATEditor::CloseFileUAT() {
  if (FLimits) {
    TMemRowStore none(kUATLimitColCount, 1);
    FLimits->TakeRows(none);
  }
  FRows.Apply(std::make_unique<TUATCloseCommand>(*this));
  DataIsFromCAD = IsModifDataCAD = false;
  SetClean();
}

int TUATEditor::AskSaveModif(const std::function<QString()>& chooseFile) {
  int answer = 0;
  if (DataIsFromCAD && IsModifDataCAD && (!CadWindowExists || CadWindowExists())) {
    answer = MsgSink().ShowConfirmMsg(GetQuestionVUD(kQuestUATSaveCad), true, false, true, false);
    if (answer == mrCancel) return mrCancel;
    // Yes: the data go back into the drawing they came from; a save that did
    // not start keeps the table.
    if (answer == mrYes) return SaveIntoDrawing && SaveIntoDrawing() ? mrYes : mrCancel;
  }
  if (!Modified()) return answer;
  answer = MsgSink().ShowConfirmMsg(GetQuestionVUD(kQuestUATSave), true, false, true, false);
  if (answer == mrCancel) return mrCancel;
  if (answer != mrYes) return mrNo;
  // A work opened for reading is saved into another file.
  const QString target = (FDoc.FileName().isEmpty() || IsReadOnly()) && chooseFile ? chooseFile() : FDoc.FileName();
  if (target.isEmpty()) return mrCancel;  // the save dialog cancelled: nothing is replaced
  return SaveToFileUAT(target) ? mrYes : mrCancel;
}

// ---- the drawing's hand-over --------------------------------------------------------------------

QStringList TUATEditor::TakeExchangeLines(int waitMs) {
  return TakeExchangeFileLines(FFiles.exchFile, waitMs, [this](const QString& why) { Fail(why); });
}

int TUATEditor::CoordDecimals() const { return RoundCoo ? NrZecCoo : -1; }

bool TUATEditor::LoadFromTmpData(const QStringList& lines) {
  FLastError.clear();
  HandOverFileTimes = false;
  if (lines.isEmpty()) return false;
  std::unique_ptr<TUATHandOver> h;
  {
    TRunningScope running;
    h = ParseUATHandOver(lines, CoordDecimals());
  }
  if (h->MsgNo != 0) {
    Fail(h->Refused);
    MsgSink().ShowErrMsg(GetMsgVUD(h->MsgNo), true, false, true);
  }
  if (!h->Taken()) return false;
  const bool stop = StopModificat;
  StopModificat = true;
  if (h->SectorRows > 0) {
    FRows.TakeRows(h->Sectors);
    HandOverFileTimes = h->CurrentLayoutSectors;
  }
  if (FLimits && h->LimitRows > 0) FLimits->TakeRows(h->Limits);
  if (h->HasHeader) {
    TInfoUAT info = h->Info;
    TPersAut opt;
    if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) {
      opt.ReadFromIniFile(FFiles.optFile, QStringLiteral("VUD options"));
      // A drawing that names no authorised person leaves the options' one,
      // with the file of his scanned signature.
      if (info.PersAut.IsEmpty() && !opt.IsEmpty()) {
        info.PersAut = opt;
      } else if (opt.IsSamePers(info.PersAut)) {
        info.PersAut = opt;
      }
    }
    const QString xml = info.XmlFile;
    const QString sc = info.CaleFisSC, docs = info.CaleDocs;
    info.SetCaleFisSC(xml, sc);
    info.SetCaleDocs(xml, docs);
    FileUAT().Info() = info;
    SelSiruta = FileSiruta = info.Siruta;
    if (InfoChanged) InfoChanged();
  }
  StopModificat = stop;
  DataIsFromCAD = true;
  IsModifDataCAD = false;
  SetWorkPaths();
  // The drawing's data as they stand.
  StartHistory(TWorkHistoryStart::Clean);
  SetCaptionUAT({}, {}, {});
  // Sectors worked with more coordinate decimals than the program keeps.
  const int fix = h->HasHeader ? h->Info.FixNrZecCoo : -1;
  if (!FRows.IsEmpty() && fix >= 0 && RoundCoo && NrZecCoo < fix)
    MsgSink().ShowErrMsg(GetWarningVUD(kWarnUATDecimals, QString::number(fix), QString::number(NrZecCoo)), true,
                         false, true);
  return true;
}

bool TUATEditor::LoadWholeWorkFromTmp(const QStringList& lines) {
  FLastError.clear();
  if (lines.isEmpty()) return false;
  QString err;
  const QString dir = PrivateSubDir(QStringLiteral("uat"), &err);
  if (dir.isEmpty()) {
    Fail(QStringLiteral("No private folder for the drawing's work file: %1").arg(err));
    return false;
  }
  TRemoveOnExit tmp{dir + QStringLiteral("/handover-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                    QStringLiteral(".UATxml")};
  {
    QFile f(tmp.Name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        f.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0) {
      Fail(QStringLiteral("The drawing's work file could not be written to \"%1\".").arg(tmp.Name));
      return false;
    }
  }
  TRunningScope running;
  TMemRowStore sectors(kUATSectorColCount, 1), limits(kUATLimitColCount, 1);
  TFileUAT read(&sectors, &limits);
  int32_t ver = 0;
  const TReadResult r = read.LoadFromXmlFile(tmp.Name, ver);
  if (!r) {
    ShowWorkReadResult(tmp.Name, r.msgNo > 0 ? r : TReadResult::Failed(kErrWorkUnreadable, r.reason));
    Fail(r.reason.isEmpty() ? GetMsgVUD(r.msgNo, QStringLiteral("desen")) : r.reason);
    return false;
  }
  FRows.TakeRows(sectors);
  if (FLimits) FLimits->TakeRows(limits);
  FileUAT().Info() = read.Info();
  FDoc.Close();
  SetWorkPaths();
  SelSiruta = FileSiruta = FileUAT().Info().Siruta;
  DataIsFromCAD = false;
  SetCaptionUAT({}, {}, {});
  if (InfoChanged) InfoChanged();
  // A work that no file holds.
  StartHistory(TWorkHistoryStart::Modified);
  return true;
}

QStringList TUATEditor::NewWindowArgs(const QString& code, const TCadStart& cad) {
  const auto orBlank = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
  return {code,          QString::number(cad.cadWindow),  orBlank(cad.fontDir),
          orBlank(cad.dwgFile), QString::number(cad.cadKind), QString::number(cad.cadVersion),
          QStringLiteral("0"), QStringLiteral("T")};
}

bool TUATEditor::OpenSelSectInNewWindow(const TCadStart& cad, const std::function<bool(const QStringList&)>& start) {
  FLastError.clear();
  bool marked = false;
  for (int r = FRows.FixedRows(); r < FRows.RowCount() && !marked; ++r) marked = FRows.RowMark(r) == 1;
  if (!marked) {
    Fail(QStringLiteral("No sector is marked; no new editor was started."));
    return false;
  }
  return StartOverExchange(
      QStringLiteral("GUA"), cad,
      [this](const QString& file, QString& why) {
        TFileHandle none;
        const bool ok = FileUAT().SaveToXmlFile(file, true, false, none, &why);
        ReleaseFileLock(none);
        return ok;
      },
      QStringLiteral("Sectoarele nu au putut fi scrise în fişierul de schimb „%1”; fereastra nouă nu a fost deschisă."),
      start);
}

bool TUATEditor::OpenSelImobInNewWindow(const TCadStart& cad, const std::vector<TFileUAT::TFileRowIdx>& props,
                                        const std::function<bool(const QStringList&)>& start) {
  FLastError.clear();
  if (props.empty()) {
    Fail(QStringLiteral("No property is identified; no new editor was started."));
    return false;
  }
  return StartOverExchange(
      QStringLiteral("GSC"), cad,
      [this, &props](const QString& file, QString& why) { return FileUAT().SaveSelectedToSCxmlFile(file, props, &why); },
      QStringLiteral("Imobilele nu au putut fi scrise în fişierul de schimb „%1”; fereastra nouă nu a fost deschisă."),
      start);
}

bool TUATEditor::StartOverExchange(const QString& code, const TCadStart& cad,
                                   const std::function<bool(const QString&, QString&)>& write,
                                   const QString& notWritten, const std::function<bool(const QStringList&)>& start) {
  const QString f = FFiles.exchFile;
  if (f.isEmpty() || (QFileInfo::exists(f) && IsFileInUse(f, faReadWriteExcl, false))) {
    Fail(QStringLiteral("The exchange file \"%1\" is in use; no new editor was started.").arg(f));
    MsgSink().ShowErrMsg(
        QStringLiteral("Fişierul de schimb „%1” este folosit de alt program; fereastra nouă nu a fost deschisă.").arg(f),
        true, false, true);
    return false;
  }
  bool written = false;
  QString why;
  {
    TRunningScope running;
    written = write(f, why);
  }
  if (!written) {
    Fail(why.isEmpty() ? QStringLiteral("The exchange file \"%1\" was not written.").arg(f) : why);
    MsgSink().ShowErrMsg(notWritten.arg(f), true, false, true);
    return false;
  }
  if (!start || !start(NewWindowArgs(code, cad))) {
    Fail(QStringLiteral("A new editor could not be started."));
    return false;
  }
  return true;
}

int TUATEditor::FilterMsgAcceptRows(int top, int bottom) {
  int changed = 0;
  FRows.BeginUndoStep();
  for (int r = std::max(top, FRows.FixedRows()); r <= bottom && r < FRows.RowCount(); ++r) {
    const QString old = FRows.Cell(kUATColMsgAccept, r);
    if (old.isEmpty()) continue;
    const QString kept = FilterMsgAccept(old);
    if (kept == old) continue;
    FRows.SetCellRecorded(kUATColMsgAccept, r, kept);
    ++changed;
  }
  FRows.EndUndoStep();
  return changed;
}

bool TUATEditor::CheckSectFiles(int* count) {
  if (count) *count = 0;
  if (FRows.IsEmpty()) return false;
  const auto fail = [&](const QString& text) {
    Fail(text);
    MsgSink().ShowErrMsg(text, true, false, true);
    return false;
  };
  // An empty row (the table's last one, or one left between sectors) is
  // passed over: taken as a sector, it would stop every command with "file
  // does not exist" for a file nobody named.
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    if (FRows.RowIsEmpty(r)) continue;
    const QString f = GetFileSC(r);
    if (f.isEmpty()) {
      // A path that leaves the work's folder is named with its row.
      const QString stored = FRows.Cell(kUATColFile, r).trimmed();
      const QString outside = SectorPathOutsideWork(StoredRelative(stored));
      if (!outside.isEmpty()) return fail(SectorPathOutsideText(r, stored, outside));
    }
    if (f.isEmpty() || !QFileInfo(f).isFile()) return fail(GetMsgVUD(100, f.isEmpty() ? FRows.Cell(kUATColFile, r) : f));
    const QString name = QFileInfo(f).fileName();
    TFileDocCad sc(true);
    int32_t props = 0;
    const TReadResult rr = sc.GetPropFromXmlFile(f, props);
    if (!rr) return fail(rr.msgNo > 0 ? GetMsgVUD(rr.msgNo, name) : GetMsgVUD(kErrWorkUnreadable, name));
    if (count) *count += props;
    if (sc.Info().SectNr.trimmed().isEmpty()) return fail(GetMsgVUD(281, name));
    if (sc.Info().Siruta == 0) return fail(GetMsgVUD(282, name));
    // Without the register of units every file's superior code reads 0, and
    // every sector would be refused as belonging to another unit.
    if (ObjSiruta().IsLoaded() && ObjSiruta().GetSirSupUAT(sc.Info().Siruta) != SelSiruta)
      return fail(GetMsgVUD(2830, name, ObjSiruta().GetTeritAdmin(sc.Info().Siruta)));
  }
  return true;
}

void TUATEditor::SetDirFisSC(const QString& caleFisSC) {
  FileUAT().Info().CaleFisSC = caleFisSC;
  SetWorkPaths();
}

void TUATEditor::UseWorkFolderForSectors() { GDirSectorFiles.clear(); }

QStringList TUATEditor::SectorPathsOutside() const {
  QStringList out;
  for (int r = FRows.FixedRows(); r < FRows.RowCount(); ++r) {
    const QString name = FRows.Cell(kUATColFile, r).trimmed();
    if (name.isEmpty()) continue;
    const QString full = SectorPathOutsideWork(StoredRelative(name));
    if (!full.isEmpty()) out << SectorPathOutsideText(r, name, full);
  }
  return out;
}

void TUATEditor::ReportSectorPathsOutside() const {
  const QStringList out = SectorPathsOutside();
  if (!out.isEmpty()) MsgSink().ShowErrMsg(out.join(QStringLiteral("\r\n")), true, false, true);
}

QString TUATEditor::GetFileSC(int row) const {
  if (row < FRows.FixedRows() || row >= FRows.RowCount()) return {};
  const QString name = StoredRelative(FRows.Cell(kUATColFile, row));
  if (name.isEmpty()) return {};
  return ExpandSectorFileName(name);
}

}  // namespace plovit::cadastre::editing
