// SafeSave: the one way a user's file is written.
//
// The new content goes to a new file in the target's folder
// (".NAME.plvsave-PID-XXXXXX", NAME the target's name cut to its first 40
// bytes, locked while it is written); every write, the
// final flush and the fsync are checked, and only then is the new file renamed
// over the target, so a save either leaves the old file byte for byte as it
// was or puts the complete new file in its place. The user's file is never
// opened for writing. A target marked read-only (no write bit) or one the
// process may not write is refused; the new file is removed on every failure
// path. A new file left by a killed save is removed by the next save into the
// same folder (or by RemoveStaleSaveFiles) once no live process holds it: a
// process looks at the whole folder at its first save there and watches it
// from then on; its later saves look again only at the new files that were
// kept then and at those the watch named since, by their names, so a save
// costs the same however many files the folder holds.
//
// Every writer of a user's file goes through TSafeSave, SaveFileSafely or
// TSafeSaveBatch (many files, several saved at once) and passes the result's
// reason on to its caller.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace plovit {

enum class TSaveFault : int {
  None = 0,
  ReadOnlyTarget,  // the target exists and is marked read-only or may not be written
  NotAFile,        // the target is a folder or another non-regular file
  CannotCreate,    // the new file cannot be made in the target's folder
  WriteFailed,     // a write failed (a full disk, a quota, an I/O error)
  SyncFailed,      // the final flush or fsync failed
  RenameFailed,    // the new file could not replace the target
  Abandoned,       // the writer gave up (its own reason)
  Refused,         // the writer refused what it was given (a character the file cannot hold): its reason alone
};

struct TSaveResult {
  TSaveFault Fault = TSaveFault::None;
  // What failed and why, with the file's name, in English; empty on success.
  QString Reason;
  // The system's answer (errno) that made the save fail; 0 when none did.
  int Errno = 0;
  bool Ok() const { return Fault == TSaveFault::None; }
  explicit operator bool() const { return Ok(); }
  // The save could not begin (the file cannot be created or replaced), as
  // opposed to a save that began and failed.
  bool CreateFailed() const {
    return Fault == TSaveFault::ReadOnlyTarget || Fault == TSaveFault::NotAFile ||
           Fault == TSaveFault::CannotCreate;
  }
  static TSaveResult Failed(TSaveFault fault, const QString& reason, int err = 0) {
    return {fault, reason, err};
  }
};

// The sentences a failed save is told with in the interface language: the
// English ones by default, whose box adds the result's own reason; the
// program's start puts the Romanian ones in place with the Romanian interface
// (the reasons stay English for the logs). A text holds no "%1" unless named.
struct TSaveTexts {
  bool English = true;
  QString MarkedReadOnly = QStringLiteral("The file is marked read-only.");
  QString NoSpace = QStringLiteral("There is no space left on the disk.");
  QString Quota = QStringLiteral("The disk quota of the user is used up.");
  QString TooLarge = QStringLiteral("The file is larger than the disk allows.");
  QString ReadOnlyDisk = QStringLiteral("The disk is read-only.");
  QString NoPermission = QStringLiteral("There is no permission to write the file in this folder.");
  QString Held = QStringLiteral("The file is held by another program.");
  // Another system answer, "%1" its number (the English box gives the
  // system's own text instead).
  QString SystemError = QStringLiteral("System error %1.");
  // What became of the file, by the fault, and after it what the file is now.
  QString NotReplaced = QStringLiteral("The file was not replaced");
  QString NotAFile = QStringLiteral("The name is not that of a file");
  QString NotCreated = QStringLiteral("The new file could not be made");
  QString NotWritten = QStringLiteral("Writing the file failed");
  QString Kept = QStringLiteral("; the file was left as it was.");
  QString NothingSaved = QStringLiteral("; nothing was saved.");
  // The reason of a save over a folder, "%1" its name.
  QString IsFolder = QStringLiteral("\"%1\" is a folder, not a file.");
};
TSaveTexts& SaveTexts();
const TSaveTexts& RomanianSaveTexts();

// The real cause of a failed save in one sentence of the interface language,
// from the system's answer: no space left on the disk (or quota), a read-only
// disk, a file marked read-only, no permission, the file held by another
// program; another system error by its own text (English) or its number.
// Empty when the result names no cause (a success, or a writer's own reason).
QString SaveFailureCause(const TSaveResult& result);
// What became of the file in the interface language: the fault's sentence
// and whether the file on disk (targetExists) is the old one or nothing was
// saved; a writer's own reason as it is. Empty for a success.
QString SaveFailureOutcome(const TSaveResult& result, bool targetExists);

// A save in progress. Open, Write as often as needed, then Commit; a save
// that is not committed removes its new file when the object goes.
class TSafeSave {
 public:
  explicit TSafeSave(const QString& target);
  ~TSafeSave();
  TSafeSave(const TSafeSave&) = delete;
  TSafeSave& operator=(const TSafeSave&) = delete;

  TSaveResult Open();
  // False once any write failed; the first failure is what Commit reports.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  // Checks, flushes, fsyncs and renames over the target. With heldFd the new
  // file stays open and locked (flock) while it takes the target's name, and
  // its descriptor comes back in *heldFd for the caller to keep and close;
  // -1 there on failure.
  TSaveResult Commit(int* heldFd = nullptr);
  // Gives the save up with the writer's own reason (the new file is removed).
  TSaveResult Abandon(const QString& reason);

  const QString& Target() const { return FTarget; }
  const QString& NewFileName() const { return FTemp; }
  bool IsOpen() const { return FFd >= 0; }

 private:
  void Discard();
  QString FTarget;  // the file that is replaced (symbolic links resolved)
  QString FShown;   // the name given, for messages
  QString FTemp;
  QByteArray FTempBase;  // the new file's name in its folder, as the system takes it
  int FFd = -1;
  int FDirFd = -1;  // the target's folder while a save is open
  TSaveResult FResult;
  bool FHadTarget = false;
  unsigned FMode = 0;
  unsigned FUid = 0, FGid = 0;
  // The constructor's look at a target that is no symbolic link, for the
  // first Open: 1 found (its mode and owner), -1 not found (the system's
  // answer), 0 none.
  int FLooked = 0;
  int FLookedErr = 0;
  unsigned FLookedMode = 0, FLookedUid = 0, FLookedGid = 0;
};

// The whole content in one call.
TSaveResult SaveFileSafely(const QString& target, const QByteArray& bytes);

// Many whole-content saves, several at once: each is a SaveFileSafely made on
// one of a few worker threads, so that a run writing many files waits for
// the disk (the flushes of the new files and of their folder) for several
// files at a time instead of one after another. Every guarantee of a single
// save holds for each file. The results come back in the order the saves
// were added (TakeNext), each with its own reason; a save that fails does
// not stop the others. Two saves of the same target are made one after the
// other, in the order added. The owner (one thread) adds and takes; the
// workers touch nothing else. Going away waits for every save added, so
// each of their files is whole or absent, never half written.
class TSafeSaveBatch {
 public:
  // workers: at most that many saves at once (0: a number fit for the disk).
  explicit TSafeSaveBatch(int workers = 0);
  ~TSafeSaveBatch();
  TSafeSaveBatch(const TSafeSaveBatch&) = delete;
  TSafeSaveBatch& operator=(const TSafeSaveBatch&) = delete;

  // Queues the save of bytes as target. A save of the same target still
  // being made is waited for first.
  void Add(const QString& target, QByteArray bytes);
  // Saves added and not yet taken.
  int Pending() const;
  // Whether a save of target was added and not yet taken.
  bool Holds(const QString& target) const;
  // The result of the oldest save not yet taken, with its target; with wait
  // it waits until that save is done. False when no save is pending, or
  // (without wait) the oldest one is not done yet.
  bool TakeNext(TSaveResult& result, QString* target = nullptr, bool wait = true);
  // How many saves are made at once at most.
  int Workers() const;

 private:
  struct TState;
  std::unique_ptr<TState> F;
};

// Refuses what SaveFileSafely would refuse before writing (read-only target,
// folder, missing folder); the result is Ok when a save may begin.
TSaveResult CheckSaveTarget(const QString& target);
// Removes the new files of killed saves in the folder that no live process
// holds, and those of earlier versions (".NAME.zip.XXXXXX", ".NAME.tco-new.EXT")
// once unchanged for a minute; returns how many were removed. It always looks
// at the whole folder (and the process's later saves there at what it kept).
int RemoveStaleSaveFiles(const QString& folder);
// The clean-up a save makes, made when a file is opened; it removes what
// RemoveStaleSaveFiles of the file's folder would. The process's first look
// at the folder takes the whole folder and starts watching it; later ones look
// only at the new files kept then and at those the watch named since, by
// their names, so an open costs the same however many files the folder holds
// (without a watch the folder is listed again). Returns how many were removed.
int RemoveStaleSaveFilesOnOpen(const QString& file);
// True for a name the routine gives its new files.
bool IsSafeSaveFileName(const QString& fileName);

}  // namespace plovit
