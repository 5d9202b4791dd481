#include "DdaptSql.h"

#include "DdaptSchema.h"
#include "FctStr.h"

namespace plovit::cadastre {

TSqlCond SqlJoin(const QList<TSqlCond>& conds, const char* op) {
  TSqlCond out;
  const QLatin1StringView sep(op);
  qsizetype length = 0, values = 0;
  for (const TSqlCond& c : conds)
    if (!c.IsEmpty()) length += c.text.size() + 2 + sep.size(), values += c.params.size();
  if (length == 0) return out;
  out.text.reserve(length);
  out.params.reserve(values);
  for (const TSqlCond& c : conds) {
    if (c.IsEmpty()) continue;
    if (!out.text.isEmpty()) out.text += sep;
    out.text += QLatin1Char('(');
    out.text += c.text;
    out.text += QLatin1Char(')');
    out.params += c.params;
  }
  return out;
}

QString SqlLikeEscape(const QString& value) {
  QString out;
  for (QChar c : value) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

namespace {

bool SqlNonNegativeInt(const QString& text, qlonglong& v) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  bool ok = false;
  v = t.toLongLong(&ok);
  return ok;
}

}  // namespace

TSqlCond SqlFilter(const QString& expr, const QStringList* values, TSqlFilterKind kind) {
  QList<TSqlCond> conds;
  if (!values) return {};
  for (int i = 0; i < values->size(); ++i) {
    const QString v = values->at(i);
    if (v.isEmpty()) continue;
    if (i == 0 && kind == TSqlFilterKind::NumericLaw && v.trimmed() == QLatin1String("0")) {
      conds << TSqlCond{expr + QStringLiteral(" <= 0 OR ") + expr + QStringLiteral(" > 7"), {}};
      continue;
    }
    if (v == QLatin1String("*")) {
      conds << TSqlCond{QStringLiteral("trim(CAST(%1 AS TEXT)) <> ''").arg(expr), {}};
      continue;
    }
    switch (kind) {
      case TSqlFilterKind::Numeric:
      case TSqlFilterKind::NumericLaw: {
        qlonglong n = 0;
        if (SqlNonNegativeInt(v, n)) conds << TSqlCond{expr + QStringLiteral(" = ?"), {QVariant(n)}};
        break;
      }
      case TSqlFilterKind::Text:
        conds << TSqlCond{expr + QStringLiteral(" = ?"), {QVariant(DdaptFold(v))}};
        break;
      case TSqlFilterKind::TextTrailing:
        conds << TSqlCond{expr + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                          {QVariant(SqlLikeEscape(DdaptFold(v)) + QLatin1Char('%'))}};
        break;
      case TSqlFilterKind::TextContains:
        conds << TSqlCond{expr + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                          {QVariant(QLatin1Char('%') + SqlLikeEscape(DdaptFold(v)) + QLatin1Char('%'))}};
        break;
      case TSqlFilterKind::Plain:
        conds << TSqlCond{expr + QStringLiteral(" = ?"), {QVariant(v)}};
        break;
    }
  }
  return SqlJoin(conds, " OR ");
}

}  // namespace plovit::cadastre
