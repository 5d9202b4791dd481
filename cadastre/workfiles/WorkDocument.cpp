#include "WorkDocument.h"

#include "WorkFileFormat.h"

#include <QFileInfo>

#include <utility>

namespace plovit::cadastre {

namespace {

bool WdSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
  return !ca.isEmpty() ? ca == cb : QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

TWorkDocument::TWorkDocument(TWorkKind kind, TWorkProgress* progress) : FKind(kind) {
  switch (kind) {
    case TWorkKind::Sector:
    case TWorkKind::MultiCad: {
      const bool sc = kind == TWorkKind::Sector;
      FRows.SetColCount(sc ? kSectorColCount : kCadMultiColCount);
      FRows.SetRowCount(1);
      FWork = std::make_unique<TFileDocCad>(sc, &FRows, progress);
      break;
    }
    case TWorkKind::Documentation:
      break;
    case TWorkKind::UAT:
      FRows.SetColCount(kUATSectorColCount);
      FRows.SetRowCount(1);
      FLimits.SetColCount(kUATLimitColCount);
      FLimits.SetRowCount(1);
      FWorkUAT = std::make_unique<TFileUAT>(&FRows, &FLimits, progress);
      break;
  }
}

TWorkDocument::~TWorkDocument() { ReleaseFileLock(FLock); }

TReadResult TWorkDocument::Open(const QString& fileName, int32_t* version, bool* inUse) {
  if (version) *version = 0;
  int32_t ver = 0;
  const TReadResult r = OpenWith(
      fileName,
      [&](const QString& f) {
        if (FWork) return FWork->LoadFromXmlFile(f, ver);
        if (FWorkUAT) return FWorkUAT->LoadFromXmlFile(f, ver);
        return TReadResult::Failed(kErrWorkUnreadable, QStringLiteral("The documentation has no reader of its own."));
      },
      inUse);
  if (version) *version = ver;
  if (!r) return r;
  StartHistory(TWorkHistoryStart::Clean);
  return r;
}

TReadResult TWorkDocument::OpenWith(const QString& fileName, const TContentReader& read, bool* inUse) {
  if (inUse) *inUse = false;
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
    return TReadResult::Failed(kErrWorkUnreadable, QStringLiteral("\"%1\" is not a file.").arg(fileName));
  // The open file read again keeps its lock throughout; another one is
  // locked before it is read, so that nobody writes it meanwhile.
  const bool reopen = WdSameFile(fileName, Locked() ? FLock.Name : (FReadOnly ? FFileName : QString()));
  const bool readOnly = reopen ? FReadOnly : WorkFileIsReadOnly(fileName);
  TFileHandle lock;
  if (!reopen && !readOnly && !AcquireFileLock(fileName, true, lock)) {
    if (inUse) *inUse = true;
    return TReadResult::Failed(kErrWorkUnreadable, QStringLiteral("The file \"%1\" is in use.").arg(fileName));
  }
  const TReadResult r = read(fileName);
  if (!r) {
    ReleaseFileLock(lock);
    return r;
  }
  if (!reopen) {
    ReleaseFileLock(FLock);
    FLock = lock;
  }
  FReadOnly = readOnly;
  FFileName = fileName;
  return r;
}

bool TWorkDocument::Save(const QString& fileName, QString* reason) {
  return SaveWith(
      fileName,
      [this](const QString& target, TFileHandle& lock, QString* why) {
        if (FWork) return FWork->SaveToXmlFile(target, false, true, lock, why);
        if (FWorkUAT) return FWorkUAT->SaveToXmlFile(target, false, true, lock, why);
        if (why) *why = QStringLiteral("The documentation has no writer of its own.");
        return false;
      },
      reason);
}

bool TWorkDocument::SaveWith(const QString& fileName, const TContentWriter& write, QString* reason) {
  const QString target = fileName.isEmpty() ? FFileName : fileName;
  if (target.isEmpty()) {
    if (reason) *reason = QStringLiteral("The work has no file name; nothing was written.");
    return false;
  }
  if (RefusesSaveInto(target)) {
    if (reason) *reason = WorkReadOnlySaveRefusal(target);
    return false;
  }
  QString why;
  if (!write(target, FLock, &why)) {
    if (reason) *reason = why.isEmpty() ? QStringLiteral("The file \"%1\" was not written.").arg(target) : why;
    return false;
  }
  FFileName = target;
  FReadOnly = false;
  SetClean();
  return true;
}

bool TWorkDocument::RefusesSaveInto(const QString& fileName) const {
  return FReadOnly && WdSameFile(fileName, FFileName);
}

bool TWorkDocument::IsLockedFile(const QString& fileName) const {
  return Locked() && WdSameFile(fileName, FLock.Name);
}

bool TWorkDocument::Relock() {
  if (FFileName.isEmpty() || FReadOnly) return false;
  if (Locked()) return true;
  return AcquireFileLock(FFileName, true, FLock);
}

void TWorkDocument::Close() {
  ReleaseFileLock(FLock);
  FFileName.clear();
  FReadOnly = false;
}

bool TWorkDocument::Modified() const {
  return FRows.Modified() || (FKind == TWorkKind::UAT && FLimits.Modified()) || InfoModified() ||
         (FDiffersFromFile && FDiffersFromFile());
}

bool TWorkDocument::InfoModified() const {
  if (FWorkUAT) return !(FWorkUAT->Info() == FCleanInfoUAT);
  return FWork && (!(FWork->Info() == FCleanInfo) || !FWork->InfoSuplLucrPP().IsEqualWith(FCleanInfoSupl));
}

void TWorkDocument::MarkModified() {
  // Inside a step, the step's own changes are not yet on the history: the
  // mark is judged once the step is kept.
  for (TWorkUndoStack* st : {FRows.UndoStack(), FLimits.UndoStack()}) {
    if (!st->MacroOpen()) continue;
    if (!std::exchange(FMarkPending, true))
      st->AtMacroEnd([this] {
        FMarkPending = false;
        MarkModified();
      });
    return;
  }
  // A documentation is no table: its content, which the rows do not hold,
  // changed, and no step keeps that change.
  if (FKind == TWorkKind::Documentation || !Modified() || FRows.ChangedOutsideHistory()) FRows.SetModified(true);
  if (FKind == TWorkKind::UAT && FLimits.ChangedOutsideHistory()) FLimits.SetModified(true);
}

void TWorkDocument::StartHistory(TWorkHistoryStart state) {
  FMarkPending = false;
  FRows.UndoStack()->Clear();
  FLimits.UndoStack()->Clear();
  SetClean();
  if (state == TWorkHistoryStart::Modified) FRows.SetModified(true);
}

void TWorkDocument::MarkChangedWithoutStep() { FRows.SetModified(true); }

void TWorkDocument::SetClean() {
  FRows.SetModified(false);
  FLimits.SetModified(false);
  if (FWork) {
    FCleanInfo = FWork->Info();
    FCleanInfoSupl = FWork->InfoSuplLucrPP();
  }
  if (FWorkUAT) FCleanInfoUAT = FWorkUAT->Info();
}

void TWorkDocument::SetInfoDerived(const TInfo& info) {
  if (!FWork) return;
  const bool was = InfoModified();
  FWork->Info() = info;
  if (!was) FCleanInfo = info;
}

void TWorkDocument::SetInfoDerived(const TInfoUAT& info) {
  if (!FWorkUAT) return;
  const bool was = InfoModified();
  FWorkUAT->Info() = info;
  if (!was) FCleanInfoUAT = info;
}

bool TWorkDocument::Undo(bool* allUndone, bool limits) {
  if (allUndone) *allUndone = false;
  TWorkUndoStack& st = History(limits);
  if (!st.CanUndo()) return false;
  const bool was = Modified();
  st.Undo();
  if (allUndone) *allUndone = was && !Modified();
  return true;
}

bool TWorkDocument::Redo(bool limits) {
  TWorkUndoStack& st = History(limits);
  if (!st.CanRedo()) return false;
  st.Redo();
  return true;
}

}  // namespace plovit::cadastre
