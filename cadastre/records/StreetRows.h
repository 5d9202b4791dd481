// StreetRows: the street names of an editor's whole table without widgets,
// for the street-name replacement: the distinct street texts of the
// properties, their buildings and (on request) the persons living in the
// work's administrative unit, in natural order, and the checks that find one
// street written in several ways (571 diacritics or letter case, 572 one
// character, 577 words swapped, 573 one name with several street types), and
// the replacement run over a multiple-cadastre or sector table.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include <QList>

#include "RowBinding.h"
#include "WindowBus.h"

namespace plovit::cadastre {

inline constexpr int kStreetColImob = 10, kStreetColPers = 11;

// Column 10 holds a whole work (multiple cadastre) or one property (sector);
// a UAT table lists sector files instead (the *UAT and *SectorFiles forms
// below; the table forms give nothing for it).
enum class TStreetTable { MultipleCadastre, Sector, UAT };

// The texts as written (equal only when equal exactly), empty ones left out,
// sorted in natural order. Persons count only with withPersons and a unit
// (sirUAT above 0), and only with a valid address of that unit with a street.
QStringList GatherStreets(const TRowHost& table, TStreetTable kind, bool withPersons, int32_t sirUAT);

// "Bd. Unirii" -> street type 1 and "Unirii"; a text without a known type
// word is a street ("Strada") of that name.
void SplitStreetText(const QString& text, uint8_t& streetType, QString& name);

struct TStreetFinding {
  int WarnNo = 0;        // 571, 572, 577 or 573
  int Index1 = -1, Index2 = -1;  // the streets of the pair (573: the name's first)
  QString Text1, Text2, Text3;   // the warning's values
};
// The findings over the list, in the checks' order 571, 572, 577, 573.
std::vector<TStreetFinding> CheckStreets(const QStringList& streets);

// One street of the replacement list: the old text and the new (an empty
// new text removes the street from the matching addresses).
struct TStreetChange {
  QString OldText, NewText;
};

// The question about one person's address: the person's name, the street of
// the row's property (may be empty), the old and the new street; the answer
// mrYes, mrNo or mrCancel, toAll set when it holds for every later person.
using TAskPersStreet = std::function<int(const QString& name, const QString& propStreet, const QString& oldStreet,
                                         const QString& newStreet, bool& toAll)>;

struct TStreetRunResult {
  int Properties = 0;  // rows whose property text was written
  int Buildings = 0;   // building addresses changed
  int Persons = 0;     // person addresses changed
  int Streets = 0;     // addresses of any kind changed
  bool Cancelled = false;
  QList<int> ImobRows, PersRows;  // rows whose column 10 / 11 was written
  // UAT work: the sector files written, the UAT rows of those files, and the
  // files whose changes could not be written (in use, or the save failed).
  int Files = 0;
  QList<int> FileRows;
  QStringList FailedFiles;
};

// The addresses (properties, buildings and, with withPersons, the persons of
// the unit) holding the street: the count named before a street is removed.
int CountStreetAddresses(const TRowHost& table, TStreetTable kind, const QString& streetText, bool withPersons,
                         int32_t sirUAT);
// The changes applied to every row in order, as one undo group: each
// property's address and its buildings' (the changes one after another, so a
// later change sees an earlier one's result), column 5 following the first
// property's street; with withPersons the persons of the unit, asked through
// ask (none: every one changed). Cancel leaves the row's persons as they were
// and ends the run; what was written stays.
TStreetRunResult ReplaceStreetsInRows(const TRowHost& table, TStreetTable kind, const std::vector<TStreetChange>& changes,
                                      bool withPersons, int32_t sirUAT, const TAskPersStreet& ask = {});

// ---- the UAT work: each row of its table stands for one sector work file.
// Column 2 is shown while a question is about the row's file, column 4 names
// the file, column 6 holds the sector's locality kind.
inline constexpr int kUatColShow = 2, kUatColFile = 4, kUatColLocKind = 6;

struct TSectorFilesHooks {
  // Column 4 to the file's full name (default ExpandSectorFileName).
  std::function<QString(const QString& cell)> Resolve;
  // Before a changed file is saved: false when it cannot be written (the
  // user gave up waiting for its holder); its changes are then not saved.
  // (The work files' writer never writes over a file another program holds,
  // a sector editor included.)
  std::function<bool(const QString& file)> CanWrite;
  // After a file was saved: the sector editors holding it told.
  std::function<void(int row, const QString& file)> Saved;
  // The object of the row's file-name cell takes the file's modification
  // time (SectorFileWallStamp; recorded for undo by the caller).
  std::function<void(int row, int64_t stamp)> SetStamp;
  // Lets pending events through (the gathering, once per row).
  std::function<void()> Events;
};

// The addresses holding the street in the sector files of a UAT table.
int CountStreetAddressesUAT(const TRowHost& uat, const QString& streetText, bool withPersons, int32_t sirUAT,
                            const TSectorFilesHooks& hooks);

// The streets of the sector files of a UAT table, read through the sector
// cache (TDataLocStrSC): a missing file adds nothing, nor an extravilan
// sector without withPersons; each street once, in natural order.
QStringList GatherStreetsUAT(const TRowHost& uat, bool withPersons, int32_t sirUAT, const TSectorFilesHooks& hooks);

// The changes applied to the sector files of a UAT table, in the table's
// order: each file read with its parcels, its properties and (with
// withPersons) persons changed as in ReplaceStreetsInRows, the questions
// showing the UAT row and their apply-to-all holding over every file. A
// changed file is written back through the work files' safe writer (a backup
// first with saveFileBak), then hooks.Saved and hooks.SetStamp run for its
// row. Cancel leaves the current file untouched on disk and ends the run.
TStreetRunResult ReplaceStreetsInSectorFiles(const TRowHost& uat, const std::vector<TStreetChange>& changes,
                                             bool withPersons, int32_t sirUAT, bool saveFileBak,
                                             const TSectorFilesHooks& hooks, const TAskPersStreet& ask = {});

// A sector file's modification time as the UAT table keeps it: the local
// wall-clock time counted in seconds since 1970 as if it were UTC (no
// time-zone conversion); now when the file is missing.
int64_t SectorFileWallStamp(const QString& fileName);

// The sector editor's window class and its codes: "do you hold this file?",
// "I hold it", "the file changed on disk: offer to reload it".
inline constexpr char kSectorEditorClass[] = "TFormRidAV";
inline constexpr quint64 kSectorAskFile = 10018, kSectorReloadFile = 10017;
inline constexpr qint64 kSectorHoldsFile = 10014;
// The visible sector editor windows other than self.
std::vector<WindowHandle> SectorEditorWindows(WindowHandle self);
// Asks each window whether it holds the file (time-out timeoutMs); one that
// answers that it does is brought to the front and told to offer the reload,
// events let through after each step. The number of holders.
int NotifySectorEditors(const std::vector<WindowHandle>& windows, WindowHandle sender, const QString& file,
                        const std::function<void()>& events = {}, int timeoutMs = 1000);

}  // namespace plovit::cadastre
