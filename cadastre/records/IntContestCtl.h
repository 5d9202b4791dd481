// IntContestCtl: the state of the contestation dialog without widgets — the
// request and solution numbers with their dates, the parcels of the property
// with their check marks, the contestant (a person of the property by
// reference, or another person edited in the person dialog), notes, the deeds
// submitted, the state, the operations and the two scanned files — its checks
// in order with the field to focus, the record built at OK, and the glue to
// the register of requests (the texts of the register columns, the number
// handed out). The identity fields come back as the caller gave them.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "Contested.h"
#include "ContestRegister.h"
#include "PersonList.h"

namespace plovit::cadastre {

enum class TContestField : uint8_t { None, Number, Parcels, Operations, ScanContest, ScanSolution, Notes };

// Edits the other person in the person dialog (caption "Introduceţi
// contestatarul"); true when accepted. The widget side registers the person
// dialog here; a caller may pass its own.
using TContestPersonEditor = std::function<bool(TPerson& person, int idxJud, int32_t siruta)>;
void SetContestPersonEditor(TContestPersonEditor editor);
const TContestPersonEditor& ContestPersonEditor();

struct TContestParcelRow {
  QString Name, Description, Kind;
  bool Checked = false;
};

class TIntContestCtl {
 public:
  // The caller's lists may be absent (null).
  void SetAllValues(const QString& nrSect, const QString& idTeren, const QStringList* parcNames,
                    const QStringList* areaTexts, const QStringList* persRefs, const TPersonList* persons,
                    const TContested& record);

  // ---- the controls
  QString ContestNr, SolutionNr;
  QDate ContestDate, SolutionDate;
  std::vector<TContestParcelRow> Parcels;
  QString Notes, ActeDepuse, Stare, ScanContest, ScanSolution;
  TLstOperContested Ops;
  int OpRow = -1;
  QString AttachDir1, AttachDir2;
  int IdxJud = -1;
  int32_t Siruta = 0;
  QString PersAutName;

  bool ContestDateEnabled() const { return !ContestNr.trimmed().isEmpty(); }
  bool SolutionDateEnabled() const { return !SolutionNr.trimmed().isEmpty(); }

  // ---- the contestant: at most one shown, as its reference text
  const QStringList& PersonRefs() const { return FRefs; }
  bool HasContestant() const { return !FShownRef.isEmpty(); }
  QString ContestantRef() const { return FShownRef; }
  bool AddEnabled() const { return FShownRef.isEmpty(); }
  bool EditEnabled() const { return FEditOn; }
  // Picks person index of the property's list, or PersonRefs().size() for
  // "O altă persoană" (edited through editor). False when nothing changed.
  bool PickContestant(int index, const TContestPersonEditor& editor);
  bool EditContestant(const TContestPersonEditor& editor);
  void DeleteContestant();
  // The contestant as the register writes it.
  TPerson ContestantPerson() const;

  // ---- operations
  void AddOper(const TOperContested& op);
  void DeleteOper(int row);
  void MoveOper(int row, int delta);

  // ---- OK
  // Messages 232, 200, 193, 194, 2360, 126, 126, 148 and 261 in that order.
  bool Validate();
  TContested BuildRecord() const;
  bool Accept();
  const TContested& Record() const { return FRecord; }
  TContestField FocusField() const { return FFocus; }
  int SelectedAfterMsg() const { return FSelAfter; }  // the operation selected after 2360
  bool PointerMoved() const { return FPointerMoved; }
  // The scanned file of the focused field was not found (message 126).
  bool ScanMissing() const { return FScanMissing; }
  // Shows operation row r selected; called with the first of two equal
  // operations before message 2360 is shown.
  std::function<void(int r)> OnShowOper;

  // ---- the register
  // The texts of the column kinds 1 to 13; timeText is the time of writing.
  QStringList RegisterTexts(const QString& timeText) const;
  // A number allocated: the dialog's number and today's date; the hint text.
  void TakeAllocatedNumber(int64_t number);
  static QString AllocatedHint(int64_t number);

  // The scanned file resolved against the two folders; empty when none.
  static QString ResolveScan(const QString& name, const QString& dir1, const QString& dir2);
  // The resolved file when it may be opened (the person dialog's rule), else empty.
  QString OpenableScan(const QString& name) const;
  // A full name inside the first, else the second, folder made relative to it.
  QString RelativeScan(const QString& name) const;

 private:
  bool Fail(TContestField f, int number, const QString& a1 = QString(), const QString& a2 = QString());
  void ShowRef(const QString& ref);

  QString FNrSect, FIdTeren;
  QStringList FRefs;
  TPersonList FPersons;
  TPerson FAltaPers;
  QString FShownRef;
  bool FEditOn = false;
  TContested FRecord;
  TContestField FFocus = TContestField::None;
  int FSelAfter = -1;
  bool FPointerMoved = false;
  bool FScanMissing = false;
};

// The deeds memo as stored: lines trimmed, empty and repeated lines dropped,
// blanks collapsed, joined by line feeds written as the one-line escape.
QString ActeDepuseFromMemo(const QString& memo);
QString ActeDepuseToMemo(const QString& stored);

}  // namespace plovit::cadastre
