// The reference lists of notaries and court executors (modules
// FormFilterNotar, FormFilterExJud without the widgets): the tables
// "Notari (2025).csv" and "Executori Jud (2025).csv" of the program folder,
// the chamber -> county -> circumscription (-> locality) boxes over them, the
// name and state filters and what a pick hands back.
//
// A table file: header line skipped, one entry per further line (a blank line
// is an entry of empty texts), fields split at ";" quote-aware, read by its
// byte-order mark or else as Windows-1250. The notary keeps fields 2 to 8
// (entry text, name, chamber, county, circumscription, locality, entry text),
// the executor fields 2 to 10 (name, chamber, county, circumscription,
// associated office, seat, telephone, e-mail, suspension mark "DA").
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "FctStr.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr char16_t kFileNotari[] = u"Notari (2025).csv";
inline constexpr char16_t kFileExJud[] = u"Executori Jud (2025).csv";
inline constexpr char16_t kSectFilterNotar[] = u"Filter Notar";
inline constexpr char16_t kSectFilterExJud[] = u"Filter ExJud";
inline constexpr char16_t kItemToate[] = u"Toate";

enum class TRefKind { Notar, ExJud };

// The entries of a table text (header line skipped), keptCount fields from
// field 2 on, missing ones empty.
QList<TStringsArray> ParseRefTable(const QString& text, int keptCount);
// The text of a table file: by its mark, else Windows-1250.
QString DecodeRefTableBytes(const QByteArray& bytes);

struct TRefNode {
  QString text;
  QList<TRefNode> children;
};

// The choices a list keeps in "VUD.ini".
struct TRefChoices {
  std::array<int, 4> index{0, 0, 0, 0};  // chamber, county, circumscription, locality (notary) or state (executor)
  bool addTitle = true;                  // notary "AddTitl" (default on); executor "AddTitul" (default off)
  QString title = QStringLiteral("NP");  // notary only
  bool addAsoc = true;                   // executor only
  void Read(const TIniFis& ini, TRefKind kind);
  void Write(TIniFis& ini, TRefKind kind) const;
};

class TRefList {
 public:
  explicit TRefList(TRefKind kind);

  TRefKind Kind() const { return FKind; }
  // Loads the table of the program folder; false when the file is missing
  // (the list is then empty).
  bool LoadFromFolder(const QString& programFolder);
  void LoadFromText(const QString& text);
  bool FileExists() const { return FExists; }
  QString FileName() const;  // the table's file name without folder
  const QList<TStringsArray>& Entries() const { return FEntries; }
  const QList<TRefNode>& Tree() const { return FTree; }

  // The cascading boxes: 3 for the executor, 4 for the notary (the state box
  // of the executor is apart). Item 0 of each is "Toate"; the chamber box is
  // empty when there are no entries.
  int BoxCount() const { return FKind == TRefKind::Notar ? 4 : 3; }
  const TStringsArray& BoxItems(int box) const { return FBoxItems[box]; }
  int BoxIndex(int box) const { return FBoxIndex[box]; }
  QString BoxText(int box) const;
  // Sets a box's item (-1 or beyond the list: no selection) and rebuilds the
  // boxes below it (their text kept when the new list holds it, else "Toate").
  void SetBoxIndex(int box, int index);
  // Sets the index without rebuilding the lower boxes.
  void SetBoxIndexOnly(int box, int index) { FBoxIndex[box] = index; }
  int StateIndex = 0;  // executor: 0 all, 1 active, 2 suspended
  QString NameFilter;

  // The entries the boxes, the state and the name filter let pass, in file order.
  QList<int> Filtered() const;
  // The text of an entry for a grid column (1 "Nume" ...).
  QString GridText(int entry, int col) const;
  int GridColCount() const { return FKind == TRefKind::Notar ? 5 : 8; }
  QString Name(int entry) const;

  // Notary, single pick: the name trimmed, with the title and a blank in
  // front when addTitle and the title is not empty.
  static QString PickResult(const QString& name, bool addTitle, const QString& title);
  // The name filter without every "title " (both not empty).
  static QString StripTitle(const QString& nameFilter, const QString& title);
  // Executor: the listed names with "BEJ" as title when addTitul, then (with
  // addAsoc) every distinct associated office, its title taken from its first
  // word when that is SCPEJ, SPEJ, BEJA or BEJ.
  void ExJudResult(const QList<int>& rows, bool addTitul, bool addAsoc, TStringsArray& names,
                   TStringsArray& titles) const;

 private:
  void BuildTree();
  void RebuildBox(int box);
  int Col(int level) const;  // the entry field of a box level

  TRefKind FKind;
  bool FExists = false;
  QList<TStringsArray> FEntries;
  QList<TRefNode> FTree;
  std::array<TStringsArray, 4> FBoxItems;
  std::array<int, 4> FBoxIndex{0, 0, 0, 0};
};

}  // namespace plovit::cadastre
