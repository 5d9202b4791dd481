// FisUtil: the file and folder routines of the whole program.
//
// Taking file names apart and putting them together, folders with and without
// the trailing "/", relative and absolute paths, tests and lists by extension,
// searches with masks through folder trees, deleting, copying, moving, file
// sizes as text, file times, valid file names, small text files in a chosen
// encoding and free names made by numbering; then the routines that keep
// state or wait: the "in use" test (another process holds an advisory flock(2)
// lock on the file, or the file is not writable), the bounded waits, the lock
// record of an editor, the prompts shown when a file is in use or exists, the
// filters of the file dialogs and the temporary files.
//
// Paths use "/". No routine throws: a routine that fails returns its failure
// value (empty text, false, -1 or the input unchanged). Unexpected errors are
// reported with TxtAccessError through the message sink (MsgSink.h); a plain
// refusal (file in use, access denied) shows nothing.
//
// Temporary files live in a private folder of the user (mode 0700) made for
// the run; every name made by MakeTempFileName is recorded, and the files and
// the folder are removed when the program ends.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "UtilStream.h"

namespace plovit {

struct TSaveResult;

// ---- program-wide texts (English defaults, replaced at start) --------------
extern QString TxtOverwritePrompt;  // "File „...” exists. Overwrite?"
extern QString TxtAccessError;      // "File „...” cannot be accessed!"
extern QString TxtOpenError;        // "Cannot open file „...”!"
extern QString TxtPathTooLong;      // "... exceeds the maximum length of ... characters!"
// In-use texts by kind of operation: 0 open, 1 save, 2 delete, 3 rename,
// 4 copy, 5 move onto, 6 move, 7 overwrite (two lines joined by CR LF).
extern QString TxtInUse[8];

inline constexpr int kMaxPathLen = 260;

// ---- names and folders -----------------------------------------------------
QString ExtractFilePath(const QString& fileName);  // folder with trailing "/"
QString ExtractFileDir(const QString& fileName);   // folder without it
QString ExtractFileName(const QString& fileName);
QString ExtractFileExt(const QString& fileName);   // with the "."
QString ChangeFileExt(const QString& fileName, const QString& ext);
QString FileNameNoExt(const QString& fileName);
QString ChangeFileBaseName(const QString& fileName, const QString& newBase);
QString DoubleBackslashes(const QString& text);
bool PathHasDrive(const QString& path);  // an absolute path ("/…")
bool BeginsWithDotDot(const QString& path);
bool DirExists(const QString& dir);
bool IsFilePresent(const QString& fileName);
QString DirWithSlash(const QString& dir);
QString ExcludeTrailingSlash(const QString& dir);
QString JoinDir(const QString& dir, const QString& subDir);
QString ForceSubDir(const QString& dir, const QString& subDir, bool& existed);
QString MakeSubDir(const QString& dir, const QString& subDir);
bool EnsureDir(const QString& dir);
QString NearestExistingDir(const QString& dir);
// What a file dialog proposes when a file in use is chosen again: that file by
// its name, in its folder or the nearest one that still exists; without a
// file in use, the folder given.
QString ProposedFileOrDir(const QString& present, const QString& fallbackDir);
// The private temporary folder of this run (with trailing "/"), made on first
// use; the default when it cannot be made.
QString GetTempDir(const QString& def);

// ---- relative and absolute paths ---------------------------------------------
QString DelPathPrefix(const QString& prefix, const QString& path);
QString RelPath(const QString& path, const QString& base);
QString RelPath2(const QString& path, const QString& base1, const QString& base2);
QString PrependIfNoDrive(const QString& dir, const QString& path);
QString AbsPath(const QString& path, const QString& base);
QString ResolveInDirs(const QString& base1, const QString& base2, const QString& path);
QString RelPathInDir(const QString& base, const QString& dir);
QString ResolveFileInDir(const QString& fileName, const QString& dir);

// ---- extensions and lists of files -------------------------------------------
bool HasFileExt(const QString& fileName, const QString& ext);
bool HasFileExt2(const QString& fileName, const QString& ext1, const QString& ext2);
bool HasFileExtIn(const QString& fileName, const QStringList& exts);
bool ListHasFileExt(const QStringList* list, const QString& ext);
bool ListHasFileExtIn(const QStringList* list, const QStringList& exts);
void ListKeepFileExts(QStringList& list, const QStringList& exts);
void ListCopyFileExts(const QStringList& src, QStringList* dst, const QStringList& exts);
void ListCopyFilesExceptExts(const QStringList& src, QStringList* dst, const QStringList& exts);
bool IsNameInFileList(const QString& fileName, const QStringList& exts);
// Natural order (CompareLogical) for a list of two items or more.
void SortListLogical(QStringList& list);

// ---- searching folder trees ------------------------------------------------
// Masks use "*" and "?" and ignore letter case; "*.*" matches every name.
void FindFilesMask(const QString& dir, const QString& mask, bool subDirs, QStringList& list);
int CountFilesMask(const QString& dir, const QString& mask, bool subDirs);
void FindFilesExt(const QString& dir, const QString& ext, bool subDirs, QStringList& list);
void FindFilesExts(const QString& dir, const QStringList& exts, bool subDirs, QStringList& list);
QString FindFileByExtAndName(const QString& dir, const QString& ext, const QString& namePart,
                             const QString& exclude, bool subDirs, bool ignoreCase);

// ---- deleting, copying and moving ----------------------------------------------
void DeleteFilesMask(const QString& dir, const QString& mask, bool subDirs);
void DeleteFilesMasks(const QString& dir, const QStringList& masks, bool subDirs);
void DeleteFilesMasksIn(const QStringList& dirs, const QStringList& masks, bool subDirs);
void DeleteFileList(const QStringList& files);
void DeleteSiblingExt(const QString& fileName, const QString& ext);
void RenameToExt(const QString& fileName, const QString& ext);
bool CopyFileOver(const QString& src, const QString& dst, bool overwrite);
bool MoveFileOver(const QString& src, const QString& dst, bool overwrite);
void RemoveEmptyDir(const QString& dir);
bool IsDirEmptyOrMissing(const QString& dir);

// ---- file facts and times -----------------------------------------------------
int64_t FileSizeOf(const QString& path);
QString FileSizeText(int64_t size);
bool IsFileEmpty(const QString& fileName);
// Linux keeps no settable creation time: these return false and change nothing.
bool SetFileCreationTime(const QString& fileName, const QDateTime& dt);
bool SetFileCreationDateTime(const QString& fileName, const QDate& d, const QTime& t);
QDateTime FileWriteTimeLocal(const QString& fileName);
QDateTime FileDateOrNow(const QString& fileName);

// ---- valid names ------------------------------------------------------------
bool IsValidPathChar(QChar c);
bool IsValidFileNameChar(QChar c);
bool IsValidExtChar(QChar c);
QString BlankBadNameChars(const QString& text);
QString BlankBadFileNameChars(const QString& path);
// The name with every character a file name may not hold replaced (" by ',
// * by x, / \ and | by -, : and ? by ., < by [, > by ], and NUL, the other
// controls and DEL by -), cut to the bytes a file name may take
// (FitFileName); with keepFolder an existing folder part is kept as it is.
QString MakeValidFileName(const QString& fileName, bool keepFolder, bool arrows);
// The bytes of one file name (no folder) the file systems take.
constexpr qsizetype kFileNameMaxBytes = 255;
// A file name (no folder) cut to at most maxBytes bytes as the system
// takes it: whole characters go from the end of its base name, its
// extension (keepExt: a last ".xxx" of at most 16 characters) stays.
QString FitFileName(const QString& name, qsizetype maxBytes = kFileNameMaxBytes, bool keepExt = true);
QString ReplaceBadFileChars(const QString& text, QChar c);

// ---- text files and encodings --------------------------------------------------
TEncodingType EncodingByIndex(int index);
TEncodingType GetSaveEncoding(int index, bool utf8InsteadOfUtf16);
// Splits a text into lines at CR LF, CR or LF; a final line break adds no line.
QStringList SplitTextLines(const QString& text);
bool LoadListFromFile(const QString& fileName, QStringList* list);
bool LoadListFromFileEnc(const QString& fileName, QStringList* list, TEncodingType& enc);
// Writes each line ended by CR LF, with the byte-order mark of the encoding.
bool SaveListToFile(const QStringList& list, const QString& fileName, TEncodingType enc,
                    TSaveResult* result = nullptr);
void ReEncodeTextFile(const QString& fileName, TEncodingType enc);
void SaveLineToFile(const QString& fileName, const QString& line);
void SaveTwoLinesToFile(const QString& fileName, const QString& line1, const QString& line2,
                        TEncodingType enc);
QString ReadFileLine(const QString& fileName, int index);
bool FileHasText(const QString& fileName, const QString& text, bool fromEnd);

// ---- numbered and unique names ------------------------------------------------
QString MakeUniqueFileName(const QString& fileName);
QString NextNumberedName(const QString& fileName, const QString& pattern);
QString FirstNumberedName(const QString& fileName, const QString& pattern);
QString NumberedNameNotIn(const QString& fileName, const QString& pattern,
                          const QStringList& exts);
QString MakeUniqueFileNameIn(const QString& fileName, const QString& pattern,
                             const QStringList& exts, const QStringList& names, bool ignoreCase);

// ---- in use, waits and prompts -------------------------------------------------
enum TFileAccess { faReadWriteExcl, faWriteExcl, faSharedRead };

bool IsFileInUse(const QString& fileName, TFileAccess mode, bool reportErrors);
// True when the file exists and another process holds an advisory lock on it.
bool IsFileHeld(const QString& fileName);
// Waits 250 ms at a time while the file is in use for writing, at most count
// times; true when the file is free (or missing) at the end.
bool WaitFileFree(const QString& fileName, int count);
bool IsPathTooLong(const QString& path);
// Asks the user to close a file that is in use (IsFileInUse; TxtInUse[kind])
// while the answer is Yes; true when the file is free or missing, false when
// the user gives up or when it is still in use after kCheckFileAskLimit
// questions (then the reason is shown).
inline constexpr int kCheckFileAskLimit = 10;
bool CheckFileWritable(const QString& fileName, int kind, bool topMost);
bool DeleteFileIfFree(const QString& fileName);
int AskOverwriteFile(const QString& fileName, bool yesToAllMode, bool topMost);
void ResetOverwriteAll();
// Whether the yes-to-all question of AskOverwriteFile was answered for every
// file since ResetOverwriteAll (then an existing file is no more asked about).
bool OverwriteAllAnswered();

struct TFileHandle {
  QString Name;
  int64_t Handle = -1;
  void Init() {
    Name.clear();
    Handle = -1;
  }
};
bool AcquireFileLock(const QString& fileName, bool keepOpen, TFileHandle& lock);
void ReleaseFileLock(TFileHandle& lock);
bool CreateEmptyFile(const QString& fileName);
// Waits at most SaveListWaitCount seconds while the file is in use; then
// saves the list (in enc, or ANSI without one). When the file stays in use it
// tells the user with the in-use text of saving and returns false.
inline constexpr int kSaveListWaitCount = 30;
bool SaveListWhenFree(const QStringList* list, const QString& fileName,
                      std::optional<TEncodingType> enc);

// ---- filters of the file dialogs -----------------------------------------------
QString JoinFilters(const QStringList& parts);
QString FilterDefaultExt(const QString& filter, int index);
int FilterIndexOfExt(const QString& filter, const QString& ext, int defIndex);

// ---- temporary files ----------------------------------------------------------
QString MakeTempFileName(const QString& fileName, bool unique);
QString LastTempFileName();
bool LastTempFileExists();
// Deletes the recorded files and the run's folder now (also done at exit).
void CleanupTempFiles();

}  // namespace plovit
