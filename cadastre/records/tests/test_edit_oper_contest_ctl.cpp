// The operation dialog's controller: every object kind and usage gives its
// layout and the values offered, records read and written back, the area
// and deed forms, and the checks of two values (1461, 1462).
#include <gtest/gtest.h>

#include "EditOperContestCtl.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

TStrLstInfoImob Info() {
  TStrLstInfoImob i;
  i.IdTeren = QStringLiteral("1234");
  i.NrIE = QStringLiteral("IE1");
  i.NrCF = QStringLiteral("CF1\r\nCF2");
  i.NrCad = QStringLiteral("CAD1");
  i.Tarla = QStringLiteral("T1");
  i.Parc = QStringLiteral("P1");
  i.Titlu = QStringLiteral("TP1");
  i.NrPost = QStringLiteral("NP1");
  i.Ment = QStringLiteral("M1");
  i.Pers = QStringLiteral("Pop Ana");
  i.Constr = QStringLiteral("C1\r\nC2");
  i.Acte = QStringLiteral("CVC 1/2000");
  i.TipActe = QStringLiteral("Act notarial");
  i.Conform = QStringLiteral("măsurători\r\nacte");
  return i;
}

TEST(EditOperContestCtl, EveryKindAndUsageLaysOutItsFields) {
  TEditOperContestCtl ctl;
  ctl.Init(QStringLiteral("Rectificare\\nRadiere"), QStringLiteral("Cerere\\nSchiţă"), Info());
  EXPECT_EQ(ctl.TypeItems(), (QStringList{"Rectificare", "Radiere"}));
  EXPECT_EQ(ctl.ConformItems(), (QStringList{"măsurători", "acte"}));
  const QStringList lists[] = {{},
                               {"1234"},
                               {"IE1"},
                               {"CF1", "CF2"},
                               {"CAD1"},
                               {},
                               {"T1"},
                               {"P1"},
                               {"TP1"},
                               {"NP1"},
                               {"M1"},
                               {"Pop Ana"},
                               {"CVC 1/2000", "", "Cerere", "Schiţă"},
                               {"C1", "C2"},
                               {"C1", "C2"}};
  for (int kind = 0; kind < kOperObjectCount; ++kind)
    for (int use = 0; use < 3; ++use) {
      SCOPED_TRACE(testing::Message() << kind << "/" << use);
      ctl.SetObject(kind);
      ctl.SetUse(use);
      const TOperLayout l = ctl.Layout();
      const QString name = OperObjectName(int8_t(kind));
      if (kind > kOperObjectLastWithValues) {
        EXPECT_FALSE(ctl.UseEnabled());
        EXPECT_EQ(ctl.Use, -1);
        EXPECT_EQ(l.Fields, 0);
        continue;
      }
      EXPECT_EQ(l.Areas, kind == kOperObjectArea);
      if (use == 0) {
        EXPECT_EQ(l.Label1, name);
        EXPECT_EQ(l.Fields, kind == kOperObjectDeed ? 2 : 1);
        EXPECT_EQ(l.DateBox, kind == kOperObjectDeed);
        if (kind == kOperObjectDeed) {
          EXPECT_EQ(l.Label2, QStringLiteral("Nr."));
          EXPECT_EQ(l.List1, QStringList{"Act notarial"});
          EXPECT_EQ(l.List2, lists[kind]);
        } else {
          EXPECT_EQ(l.List1, lists[kind]);
        }
      } else {
        EXPECT_EQ(l.Fields, 2);
        EXPECT_FALSE(l.DateBox);
        EXPECT_EQ(l.Label1, use == 1 ? name + " de la" : "Între " + name.left(1).toLower() + name.mid(1));
        EXPECT_EQ(l.Label2, use == 1 ? QStringLiteral("la") : QStringLiteral("şi"));
        EXPECT_EQ(l.List1, lists[kind]);
        EXPECT_EQ(l.List2, lists[kind]);
      }
    }
  // Choosing "Teren" after "Act" clears the usage: 255 stored.
  ctl.Type = QStringLiteral("Rectificare");
  ctl.SetObject(kOperObjectDeed);
  ctl.SetUse(0);
  ctl.SetObject(15);
  EXPECT_EQ(ctl.Layout().Fields, 0);
  EXPECT_EQ(uint8_t(ctl.GetOper().UseObiectOper), 255);
}

TEST(EditOperContestCtl, RecordsReadAndWrittenBack) {
  const int savedDec = NrZecSup;
  NrZecSup = 2;
  TEditOperContestCtl ctl;
  ctl.Init({}, {}, Info());
  // A new operation: nothing chosen, details off until a type is given.
  TOperContested none;
  none.Clear();
  ctl.SetOper(none);
  EXPECT_FALSE(ctl.DetailsEnabled());
  EXPECT_EQ(ctl.Layout().Fields, 0);

  TOperContested area;
  area.StrTipOper = QStringLiteral("Rectificare");
  area.TipObiectOper = kOperObjectArea;
  area.UseObiectOper = 0;
  area.StrVal = QStringLiteral("120.50 mp");
  area.StrConform = QStringLiteral("măsurători");
  ctl.SetOper(area);
  EXPECT_EQ(ctl.Area1, 120.5);
  EXPECT_TRUE(ctl.GetOper().IsEqualWith(area));

  TOperContested deed;
  deed.StrTipOper = QStringLiteral("Radiere");
  deed.TipObiectOper = kOperObjectDeed;
  deed.UseObiectOper = 0;
  deed.StrVal = QStringLiteral("Act notarial");
  deed.StrVal1 = QStringLiteral("CVC 1/2000");
  deed.StrVal2 = QStringLiteral("03.02.2020");
  ctl.SetOper(deed);
  EXPECT_TRUE(ctl.DateOn);
  EXPECT_EQ(ctl.Date, QDate(2020, 2, 3));
  EXPECT_TRUE(ctl.GetOper().IsEqualWith(deed)) << ctl.GetOper().GetElemDifWith(deed).toStdString();
  // Only the type, no number, no date: passes, stores the type alone.
  ctl.Value2.clear();
  ctl.DateOn = false;
  EXPECT_TRUE(ctl.Validate());
  EXPECT_EQ(ctl.GetOper().StrVal1, QString());
  EXPECT_EQ(ctl.GetOper().StrVal2, QString());

  TOperContested between;
  between.StrTipOper = QStringLiteral("Rectificare");
  between.TipObiectOper = 3;
  between.UseObiectOper = 2;
  between.StrVal1 = QStringLiteral("CF1");
  between.StrVal2 = QStringLiteral("CF2");
  ctl.SetOper(between);
  EXPECT_TRUE(ctl.GetOper().IsEqualWith(between));
  // No type: no "Conform" stored.
  ctl.Type.clear();
  ctl.Conform = QStringLiteral("x");
  EXPECT_TRUE(ctl.GetOper().StrConform.isEmpty());
  NrZecSup = savedDec;
}

TEST(EditOperContestCtl, TwoValuesAreChecked) {
  TErrSink sink;
  SetMsgSink(&sink);
  TEditOperContestCtl ctl;
  ctl.Init({}, {}, Info());
  ctl.Type = QStringLiteral("Rectificare");
  struct {
    int kind, use;
    const char *v1, *v2;
    double a1, a2;
    int msg;
    TOperField focus;
  } cases[] = {
      {5, 1, "", "", 100, 100.0000005, 1462, TOperField::Value2},
      {5, 2, "", "", 100, 100.01, 0, TOperField::None},
      {3, 1, " ", "CF2", 0, 0, 1461, TOperField::Value1},
      {3, 1, "CF1", " ", 0, 0, 1461, TOperField::Value2},
      {3, 2, "CF1", "CF1", 0, 0, 1462, TOperField::Value2},
      {3, 2, "CF1", "CF1 ", 0, 0, 0, TOperField::None},  // equal only as typed
      {3, 0, "", "", 0, 0, 0, TOperField::None},          // one value: not checked
      {12, 0, "", "", 0, 0, 0, TOperField::None},         // the deed of "Act": not checked
      {12, 1, "A", "A", 0, 0, 1462, TOperField::Value2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.use << " " << c.v1);
    ctl.SetObject(c.kind);
    ctl.SetUse(c.use);
    ctl.Value1 = QString::fromLatin1(c.v1);
    ctl.Value2 = QString::fromLatin1(c.v2);
    ctl.Area1 = c.a1;
    ctl.Area2 = c.a2;
    sink.errors.clear();
    EXPECT_EQ(ctl.Validate(), c.msg == 0);
    EXPECT_EQ(ctl.FocusField(), c.focus);
    if (c.msg) {
      ASSERT_EQ(sink.errors.size(), 1);
      EXPECT_EQ(sink.errors[0], GetMsgVUD(c.msg));
      EXPECT_EQ(ctl.SelectText(), c.msg == 1462);
    }
  }
  SetMsgSink(nullptr);
}

}  // namespace
