// The one small SQL dialect layer of the land-title queries: conditions are
// built as SQL text with "?" marks and the list of values bound to them, never
// with a value spliced into the text. Numeric keys are compared as numbers,
// Yes/No as 1/0, and texts through the folded shadow columns of the copy
// (DdaptSchema.h), so that equality and LIKE ignore case and diacritics.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace plovit::cadastre {

struct TSqlCond {
  QString text;  // empty: no condition
  QVariantList params;

  bool IsEmpty() const { return text.isEmpty(); }
};

// The conditions joined by op (" AND ", " OR "), each in parentheses; the
// empty ones left out.
TSqlCond SqlJoin(const QList<TSqlCond>& conds, const char* op);

// How a filter list compares its column.
enum class TSqlFilterKind {
  Numeric,       // non-negative integers only, compared as numbers
  NumericLaw,    // the same, and "0" in first place: the codes outside 1..7
  Text,          // equality of folded texts
  TextTrailing,  // LIKE 'value%' of folded texts (the value and those derived from it)
  TextContains,  // LIKE '%value%' of folded texts
  Plain          // equality of the column as stored
};

// The condition of one filter list: each non-empty value gives one condition
// ("*": any non-empty value), joined with OR. expr is the column (a shadow
// column for the text kinds).
TSqlCond SqlFilter(const QString& expr, const QStringList* values, TSqlFilterKind kind);

// A LIKE pattern of a typed value: "%", "_" and the escape character "\"
// escaped, so that they match only themselves (the statement says ESCAPE '\').
QString SqlLikeEscape(const QString& value);

}  // namespace plovit::cadastre
