// EditOperContestCtl: the state of the dialog of one operation of a
// contestation without widgets — the type, the object kind and usage with the
// value fields they lay out, the values offered from the property's value
// lists, the deed with its date, "Conform" — the record read and written, and
// the checks of two values (1461, 1462) with the field to focus.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "Contested.h"

namespace plovit::cadastre {

// The value lists of a property the operation dialog offers, each a text of lines.
struct TStrLstInfoImob {
  QString IdTeren, NrIE, NrCF, NrCad, Tarla, Parc, Titlu, NrPost, Ment, Pers, Constr, Acte, TipActe, Conform;
};

inline constexpr int kOperObjectCount = 20;
inline constexpr int kOperObjectArea = 5;
inline constexpr int kOperObjectDeed = 12;
inline constexpr int kOperObjectLastWithValues = 14;

enum class TOperField : uint8_t { None, Value1, Value2 };

// What the value row shows for the object and usage chosen.
struct TOperLayout {
  int Fields = 0;           // 0, 1 or 2 value fields
  bool Areas = false;       // real-number fields with the unit "mp" instead of lists
  bool DateBox = false;     // "Data" with its date picker ("Act", one value)
  QString Label1, Label2;
  QStringList List1, List2; // the values offered in each field
};

class TEditOperContestCtl {
 public:
  // Operation types and the deeds submitted as texts of lines; the deeds are
  // offered after the property's own (an empty line between).
  void Init(const QString& tipOper, const QString& acteDepuse, const TStrLstInfoImob& info);

  // ---- the controls
  QString Type;
  int Object = -1;  // 0..19, -1 none
  int Use = -1;     // 0..2, -1 none
  QString Value1, Value2;
  double Area1 = 0, Area2 = 0;
  bool DateOn = false;
  QDate Date = QDate::currentDate();
  QString Conform;

  const QStringList& TypeItems() const { return FTypes; }
  const QStringList& ConformItems() const { return FConform; }
  // Object, "Conform" and "Salvaţi operaţia" follow a non-empty type.
  bool DetailsEnabled() const { return !Type.trimmed().isEmpty(); }
  bool UseEnabled() const { return Object >= 0 && Object <= kOperObjectLastWithValues; }
  void SetObject(int kind);
  void SetUse(int use);
  TOperLayout Layout() const;
  // The text of an area field (the decimals of areas).
  static QString AreaText(double v);

  void SetOper(const TOperContested& op);
  TOperContested GetOper() const;
  bool Validate();
  TOperField FocusField() const { return FFocus; }
  bool SelectText() const { return FSelect; }

 private:
  bool Fail(TOperField f, int number, bool select);
  QStringList ListOf(int kind) const;

  TStrLstInfoImob FInfo;
  QStringList FTypes, FConform;
  TOperField FFocus = TOperField::None;
  bool FSelect = false;
};

}  // namespace plovit::cadastre
