#include "EditOperContestCtl.h"

#include <cmath>

#include "FctStr.h"
#include "MsgVUD.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace operctl {

QStringList Lines(const QString& text) {
  QStringList l = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

const QDate kODateBase(1899, 12, 30);

// An area as stored ("120.50 mp"): the first "mp" removed, trimmed, read as a number.
double AreaOf(const QString& stored) {
  QString t = stored;
  const qsizetype at = t.indexOf(QStringLiteral("mp"));
  if (at >= 0) t.remove(at, 2);
  return StrToRealOr0(t.trimmed());
}

QString LowerFirst(const QString& s) { return s.isEmpty() ? s : s.left(1).toLower() + s.mid(1); }

}  // namespace operctl

using namespace operctl;

void TEditOperContestCtl::Init(const QString& tipOper, const QString& acteDepuse, const TStrLstInfoImob& info) {
  FInfo = info;
  const QString given = RestoreCtrlChars(acteDepuse);
  if (!given.isEmpty()) {
    QString acte = FInfo.Acte;
    while (acte.endsWith(u'\n') || acte.endsWith(u'\r')) acte.chop(1);
    FInfo.Acte = acte.isEmpty() ? given : acte + QStringLiteral("\r\n\r\n") + given;
  }
  FTypes = Lines(RestoreCtrlChars(tipOper));
  FConform = Lines(info.Conform);
}

QString TEditOperContestCtl::AreaText(double v) { return RealToStrFix(v, NrZecSup); }

void TEditOperContestCtl::SetObject(int kind) {
  Object = kind >= 0 && kind < kOperObjectCount ? kind : -1;
  if (!UseEnabled()) Use = -1;
}

void TEditOperContestCtl::SetUse(int use) { Use = UseEnabled() && use >= 0 && use <= 2 ? use : -1; }

QStringList TEditOperContestCtl::ListOf(int kind) const {
  const QString* lists[] = {nullptr,       &FInfo.IdTeren, &FInfo.NrIE, &FInfo.NrCF,   &FInfo.NrCad,
                            nullptr,       &FInfo.Tarla,   &FInfo.Parc, &FInfo.Titlu,  &FInfo.NrPost,
                            &FInfo.Ment,   &FInfo.Pers,    &FInfo.Acte, &FInfo.Constr, &FInfo.Constr};
  return kind >= 0 && kind <= kOperObjectLastWithValues && lists[kind] ? Lines(*lists[kind]) : QStringList();
}

TOperLayout TEditOperContestCtl::Layout() const {
  TOperLayout l;
  if (!UseEnabled() || Use < 0) return l;
  const QString name = OperObjectName(int8_t(Object));
  l.Areas = Object == kOperObjectArea;
  if (Use == 0) {
    l.Fields = 1;
    l.Label1 = name;
    if (Object == kOperObjectDeed) {
      l.Fields = 2;
      l.Label2 = QStringLiteral("Nr.");
      l.DateBox = true;
      l.List1 = Lines(FInfo.TipActe);
      l.List2 = Lines(FInfo.Acte);
    } else if (!l.Areas) {
      l.List1 = ListOf(Object);
    }
    return l;
  }
  l.Fields = 2;
  if (Use == 1) {
    l.Label1 = name + QStringLiteral(" de la");
    l.Label2 = QStringLiteral("la");
  } else {
    l.Label1 = QStringLiteral("Între ") + LowerFirst(name);
    l.Label2 = QStringLiteral("şi");
  }
  if (!l.Areas) l.List1 = l.List2 = ListOf(Object);
  return l;
}

void TEditOperContestCtl::SetOper(const TOperContested& op) {
  Type = op.StrTipOper;
  SetObject(op.TipObiectOper);
  SetUse(op.UseObiectOper);
  Value1.clear();
  Value2.clear();
  Area1 = Area2 = 0;
  DateOn = false;
  Date = QDate::currentDate();
  if (UseEnabled() && Use >= 0) {
    const bool areas = Object == kOperObjectArea;
    if (Use == 0) {
      if (areas) {
        Area1 = AreaOf(op.StrVal);
      } else {
        Value1 = op.StrVal;
        if (Object == kOperObjectDeed) {
          Value2 = op.StrVal1;
          DateOn = !op.StrVal2.isEmpty();
          const double d = StrToDateOr0(op.StrVal2, FormatSettings());
          if (DateOn && d > 1e-8) Date = kODateBase.addDays(qint64(std::floor(d)));
        }
      }
    } else if (areas) {
      Area1 = AreaOf(op.StrVal1);
      Area2 = AreaOf(op.StrVal2);
    } else {
      Value1 = op.StrVal1;
      Value2 = op.StrVal2;
    }
  }
  Conform = Type.isEmpty() ? QString() : op.StrConform;
}

TOperContested TEditOperContestCtl::GetOper() const {
  TOperContested op;
  op.Clear();
  op.StrTipOper = Type.trimmed();
  op.TipObiectOper = int8_t(Object);
  op.UseObiectOper = int8_t(Use);
  if (UseEnabled() && Use >= 0) {
    const bool areas = Object == kOperObjectArea;
    if (Use == 0) {
      op.StrVal = areas ? AreaText(Area1) + QStringLiteral(" mp") : Value1;
      if (Object == kOperObjectDeed) {
        op.StrVal1 = Value2;
        if (DateOn) op.StrVal2 = DateToStrOrEmpty(double(kODateBase.daysTo(Date)), FormatSettings());
      }
    } else if (areas) {
      op.StrVal1 = AreaText(Area1) + QStringLiteral(" mp");
      op.StrVal2 = AreaText(Area2) + QStringLiteral(" mp");
    } else {
      op.StrVal1 = Value1;
      op.StrVal2 = Value2;
    }
  }
  if (!op.StrTipOper.isEmpty()) op.StrConform = Conform;
  return op;
}

bool TEditOperContestCtl::Fail(TOperField f, int number, bool select) {
  ShowMsgVUD(number);
  FFocus = f;
  FSelect = select;
  return false;
}

bool TEditOperContestCtl::Validate() {
  FFocus = TOperField::None;
  FSelect = false;
  const TOperLayout l = Layout();
  if (l.Fields != 2 || l.DateBox) return true;  // one value, or the deed of "Act": not checked
  if (l.Areas) {
    if (std::abs(Area1 - Area2) < 0.000001) return Fail(TOperField::Value2, 1462, true);
    return true;
  }
  if (Value1.trimmed().isEmpty()) return Fail(TOperField::Value1, 1461, false);
  if (Value2.trimmed().isEmpty()) return Fail(TOperField::Value2, 1461, false);
  if (Value1 == Value2) return Fail(TOperField::Value2, 1462, true);
  return true;
}

}  // namespace plovit::cadastre
