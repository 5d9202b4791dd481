// The drawing side of the CP editor without widgets: the PAD pick list of
// every operation type and the refusals, the configuration values whose
// change is sent to the CAD, the bounded wait for the CAD's answer and the
// rows of the attribute report against the interpreter.
#include <gtest/gtest.h>

#include <QThread>

#include "AncpiTestKit.h"
#include "AttribInterpret.h"
#include "AttribTable.h"
#include "GenCPDraw.h"
#include "Imobil.h"
#include "Imobile.h"
#include "PlovCfgFile.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {
namespace {

// A work of old properties and new ones (plot numbers "L1", "L2" ...).
void FillWork(TImobile& im, int olds, int news) {
  for (int i = 0; i < olds; ++i) {
    auto* p = new TImobil;
    p->FImobilType = kImobVechi;
    im.Add(p);
  }
  for (int i = 0; i < news; ++i) {
    auto* p = new TImobil;
    p->FImobilType = kImobNou;
    p->FNrLot = QStringLiteral("L%1").arg(i + 1);
    im.Add(p);
  }
}

TEST(CPPad, ChoicesOfEveryOperationType) {
  struct Case {
    int oper, olds, news;
    QStringList texts;          // the entries in order (empty: no list)
    QList<int> imob, plot, kind;  // per entry: property drawn (-1 none), plot index, PAD kind
  };
  const QString urb = QStringLiteral("Desenează PAD-ul pentru eliberare certificat de urbanism");
  const QList<Case> cases = {
      {2, 2, 1,
       {QStringLiteral("Desenează PAD-ul cu propunerea de alipire"),
        QStringLiteral("Desenează PAD-ul cu alipirea rezultată"), urb},
       {-1, 2, -1}, {0, 0, 0}, {2, 2, 2}},
      {5, 1, 3,
       {QStringLiteral("Desenează PAD-ul cu propunerea de dezlipire"),
        QStringLiteral("Desenează PAD-ul pentru lotul L1 (Imobil 2 - nou)"),
        QStringLiteral("Desenează PAD-ul pentru lotul L2 (Imobil 3 - nou)"),
        QStringLiteral("Desenează PAD-ul pentru lotul L3 (Imobil 4 - nou)"), urb},
       {-1, 1, 2, 3, -1}, {0, 1, 2, 3, 0}, {5, 5, 5, 5, 5}},
      {11, 1, 2,
       {QStringLiteral("Desenează PAD-ul cu (Imobil 2 - nou) cu limitele modificate"),
        QStringLiteral("Desenează PAD-ul cu (Imobil 3 - nou) cu limitele modificate")},
       {1, 2}, {0, 1}, {11, 11}},
      // A boundary rectification without new properties: nothing to pick, nothing drawn.
      {11, 2, 0, {}, {}, {}, {}},
      // A merge whose result is not yet entered offers no result entry.
      {2, 2, 0, {QStringLiteral("Desenează PAD-ul cu propunerea de alipire"), urb}, {-1, -1}, {0, 0}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oper);
    TImobile im;
    FillWork(im, c.olds, c.news);
    EXPECT_TRUE(CPPadAsksPick(c.oper));
    const QList<TCPPadChoice> list = CPPadChoices(c.oper, &im);
    ASSERT_EQ(list.size(), c.texts.size());
    for (int i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list[i].Text, c.texts[i]);
      EXPECT_EQ(list[i].ImobIndex, c.imob[i]);
      EXPECT_EQ(list[i].Kind == TCPPadKind::Property, c.imob[i] >= 0);
      EXPECT_EQ(list[i].PlotIndex, c.plot[i]);
      EXPECT_EQ(list[i].PadKind, c.kind[i]);
    }
    if (!list.isEmpty() && c.oper != 11) { EXPECT_EQ(list.last().Kind, TCPPadKind::Urbanism); }
  }
  // Every other operation on whole properties: the standard PAD, no question.
  TImobile im;
  FillWork(im, 1, 1);
  for (int t : {0, 6, 12, 13}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(CPPadAsksPick(t));
    EXPECT_TRUE(CPPadChoices(t, &im).isEmpty());
    EXPECT_EQ(CPPadStandard(t).Kind, TCPPadKind::Standard);
    EXPECT_EQ(CPPadStandard(t).PadKind, t);
  }
}

TEST(CPPad, Refusals) {
  // The unit operations, apartment creations and the technical receptions have no PAD.
  for (int t = 0; t < 14; ++t) {
    SCOPED_TRACE(t);
    const bool noPad = t == 1 || t == 3 || t == 4 || t == 7 || t == 8 || t == 9 || t == 10;
    const TCPRefusal r = CPPadOperRefusal(t);
    EXPECT_EQ(r.MsgNr, noPad ? 2681 : 0);
    EXPECT_EQ(r.Text.isEmpty(), !noPad);
  }
  EXPECT_EQ(CPPadOperRefusal(8).Text, QStringLiteral("Acest tip de operaţiune cadastrală nu conţine PAD!"));
  EXPECT_EQ(CPPadOperRefusal(255).MsgNr, 2681);  // no type chosen

  ResetVudGlobals();
  for (double s : {200.0, 500.0, 1000.0, 2000.0, 5000.0}) EXPECT_EQ(CPPadScaleRefusal(s).MsgNr, 0) << s;
  const TCPRefusal r = CPPadScaleRefusal(750);
  EXPECT_EQ(r.MsgNr, 3052);
  EXPECT_TRUE(r.Text.startsWith(QStringLiteral("Scara planului 1:750 nu face parte"))) << r.Text.toStdString();
  EXPECT_TRUE(r.Text.endsWith(QStringLiteral("-> PAD”!")));
  EXPECT_TRUE(CPPadScaleRefusal(1250.5).Text.contains(QStringLiteral("1:1250.5 ")));
  EXPECT_EQ(CPReleveuScaleRefusal(100).MsgNr, 0);
  EXPECT_EQ(CPReleveuScaleRefusal(1000).MsgNr, 3053);
}

TEST(CPCfgHandOver, ChangeSendsNewCfgAndRedrawOnlyWhenValuesChanged) {
  frame::TPlovCfgFile cfg{QString()};
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  QStringList log;
  const auto queue = [&](const QString& c) { log << QStringLiteral("cmd:") + c; };
  const auto code = [&](const QString& t, quint64 n) { log << QStringLiteral("%1:%2").arg(n).arg(t); };

  // Accepted without change: nothing sent.
  EXPECT_FALSE(CPSendNewCfgToCad(true, before, CPCfgCadValues(cfg), queue, code));
  // A change within the tolerance is no change.
  cfg.SetReal("CfgPlan", "scpl", before.Scpl + 1e-10);
  EXPECT_FALSE(CPSendNewCfgToCad(true, before, CPCfgCadValues(cfg), queue, code));
  EXPECT_TRUE(log.isEmpty());

  // Each value the CAD draws with counts.
  const std::function<void(frame::TPlovCfgFile&)> changes[] = {
      [](frame::TPlovCfgFile& c) { c.SetReal("CfgPlan", "scpl", 2000); },
      [](frame::TPlovCfgFile& c) { c.SetInt("CfgPlan", "tipplan", 1); },
      [](frame::TPlovCfgFile& c) { c.SetBool("CfgPlan", "IsPlan3D", !c.Bool("CfgPlan", "IsPlan3D")); },
      [](frame::TPlovCfgFile& c) { c.SetInt("CfgUnits", "nrzeccota", 3); },
      [](frame::TPlovCfgFile& c) { c.SetText("CfgPuncte", "Font", QStringLiteral("TXT.SHX")); },
      [](frame::TPlovCfgFile& c) { c.SetReal("CfgPuncte", "Htxt", 2.5); },
      [](frame::TPlovCfgFile& c) { c.SetReal("CfgPuncte", "Dpct", 0.8); },
      [](frame::TPlovCfgFile& c) { c.SetBool("CfgPuncte", "DrawText", !c.Bool("CfgPuncte", "DrawText")); },
      [](frame::TPlovCfgFile& c) { c.SetText("CfgPuncte", "DenBloc", QStringLiteral("Pct2.dwg")); },
  };
  int i = 0;
  for (const auto& change : changes) {
    SCOPED_TRACE(i++);
    frame::TPlovCfgFile c{QString()};
    change(c);
    log.clear();
    EXPECT_TRUE(CPSendNewCfgToCad(true, before, CPCfgCadValues(c), queue, code));
    EXPECT_EQ(log, (QStringList{QStringLiteral("cmd:+SetNewCfg "), QStringLiteral("111:RedrawWin")}));
  }
  // Without a CAD given at start nothing is sent, changed or not.
  frame::TPlovCfgFile c{QString()};
  c.SetReal("CfgPlan", "scpl", 2000);
  log.clear();
  EXPECT_FALSE(CPSendNewCfgToCad(false, before, CPCfgCadValues(c), queue, code));
  EXPECT_TRUE(log.isEmpty());
}

TEST(CPCfgHandOver, ModifiedByScaleOrPaper) {
  TPrnPaper a4;
  a4.Init(puMM, true);
  const QString fmt = a4.GetPaperA4OrA3();
  EXPECT_FALSE(CPCfgMarksModified(500, fmt, 500, a4));
  EXPECT_FALSE(CPCfgMarksModified(500, fmt, 500 + 1e-10, a4));
  EXPECT_TRUE(CPCfgMarksModified(500, fmt, 1000, a4));
  TPrnPaper other = a4;
  other.ChangePageToLandscape();
  if (other.GetPaperA4OrA3() != fmt) { EXPECT_TRUE(CPCfgMarksModified(500, fmt, 500, other)); }
  EXPECT_TRUE(CPCfgMarksModified(500, fmt == QLatin1String("A3") ? QStringLiteral("A4") : QStringLiteral("A3"), 500,
                                 a4));
}

TEST(CPCadWait, EndsOnAnswerStopOrLimit) {
  int pumps = 0;
  bool answer = false, stop = false;
  const auto pump = [&](int msLeft) {
    EXPECT_GT(msLeft, 0);
    if (++pumps == 3) answer = true;
  };
  EXPECT_EQ(CPWaitForCad(60000, [&] { return answer; }, [&] { return stop; }, pump), TCPWaitEnd::Answered);
  EXPECT_EQ(pumps, 3);

  pumps = 0, answer = false;
  const auto pumpStop = [&](int) {
    if (++pumps == 2) stop = true;
  };
  EXPECT_EQ(CPWaitForCad(60000, [&] { return answer; }, [&] { return stop; }, pumpStop), TCPWaitEnd::Stopped);

  // A CAD that never answers: the wait ends at its limit, not before.
  stop = false;
  const auto idle = [](int msLeft) { QThread::msleep(std::min(msLeft, 5)); };
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(CPWaitForCad(80, [] { return false; }, [] { return false; }, idle), TCPWaitEnd::TimedOut);
  EXPECT_GE(t.elapsed(), 80);

  const QString msg = CPWaitTimedOutText(QStringLiteral("FILE_SAVED"), QStringLiteral("/w/PIT 12.dwg"), 120);
  EXPECT_TRUE(msg.contains(QStringLiteral("120"))) << msg.toStdString();
  EXPECT_TRUE(msg.contains(QStringLiteral("„FILE_SAVED”")));
  EXPECT_TRUE(msg.contains(QStringLiteral("„/w/PIT 12.dwg”")));
}

class CPRapAtrib : public ::testing::Test {
 protected:
  void SetUp() override { ancpitest::FillCpWork(w); }
  std::unique_ptr<TAttribInterpret> Interpreter(const TImobile* im) {
    auto ai = std::make_unique<TAttribInterpret>(w.aut, &w.persons, &w.deeds, im, QStringLiteral("77"),
                                                 QString(), QString(), int8_t(6), 45000.0, false, false, false, false, int32_t(2),
                                                 w.info);
    ai->LoadAllAtribFromIniFile();
    return ai;
  }
  ancpitest::TAncpiWork w;
};

TEST_F(CPRapAtrib, OneRowPerAttributeWithTheInterpretersValue) {
  auto ai = Interpreter(&w.imobile);
  const TCPRapAtribRows rows =
      CPRapAtribRows(*ai, w.persons.Count(), w.deeds.Count(), &w.imobile);
  ASSERT_EQ(rows.Descriptions.size(), rows.Count());
  ASSERT_EQ(rows.Names.size(), rows.Count());
  ASSERT_EQ(rows.Values.size(), rows.Count());
  ASSERT_EQ(rows.Colors.size(), rows.Count());
  ASSERT_EQ(w.persons.Count(), 3);
  ASSERT_EQ(w.deeds.Count(), 2);

  QMap<int, QStringList> namesOf;  // attribute index -> the names of its rows
  int groupRows = 0;
  QStringList groupsSeen;
  for (int r = 0; r < rows.Count(); ++r) {
    if (rows.Indexes[r] == QLatin1String("-")) {
      ++groupRows;
      groupsSeen << rows.Values[r];
      continue;
    }
    const int at = rows.Indexes[r].toInt() - 1;
    ASSERT_GE(at, 0);
    ASSERT_LT(at, kAtribCount);
    namesOf[at] << rows.Names[r];
    EXPECT_EQ(rows.Colors[r], int(ai->LstTipAtrib()[size_t(at)].Color));
    // The value is the interpreter's, for the index written in the name.
    int index = 0;
    const QString def = ai->LstTipAtrib()[size_t(at)].id;
    if (def.contains(QLatin1String("XX"))) {
      const int p = def.indexOf(QLatin1String("XX"));
      index = rows.Names[r].mid(p, rows.Names[r].size() - def.size() + 2).toInt();
    }
    const QString v = ai->GetStrAtrib(TAtribType(at), QString(), index);
    if (at == atBIFA_XX || at == atRTF_TAB_PERS_AUT) {
      EXPECT_EQ(rows.Values[r], v.isEmpty() ? v : v.left(60) + QStringLiteral("...")) << at;
    } else if (at >= 267 && at <= 275) {
      EXPECT_TRUE(v.isEmpty() || rows.Values[r] == v.left(60) + QStringLiteral("...")) << at;
    } else if (at != 55 && at != 56 && at != 57 && at != 118 && at != 119 && at != 231 && at != 30 && at != 61) {
      EXPECT_EQ(rows.Values[r], v) << at;
    }
  }
  EXPECT_FALSE(namesOf.contains(atNUME_MODEL));
  EXPECT_EQ(namesOf[atBIFA_XX], (QStringList{QStringLiteral("BIFA_1"), QStringLiteral("BIFA_2"),
                                             QStringLiteral("BIFA_3"), QStringLiteral("BIFA_4"),
                                             QStringLiteral("BIFA_5")}));
  for (int at = atNUME_PERS_XX; at <= atNDA_CER_PERS_XX; ++at) EXPECT_EQ(namesOf[at].size(), 3) << at;
  EXPECT_EQ(namesOf[atNUME_PERS_XX].value(1), QStringLiteral("NUME_PERS_2"));
  EXPECT_EQ(namesOf[atACT_XX], (QStringList{QStringLiteral("ACT_1"), QStringLiteral("ACT_2")}));
  EXPECT_EQ(namesOf[atNR_TARLA_IMOB_XX].size(), 1);
  EXPECT_EQ(namesOf[atADR_CONSTR_XX], (QStringList{QStringLiteral("ADR_CONSTR_1"), QStringLiteral("ADR_CONSTR_2")}));
  // Every plain attribute once; a group row before each group, in order.
  EXPECT_EQ(namesOf[0].size(), 1);
  EXPECT_EQ(namesOf[atNOTA_SUBSOL].size(), 1);
  EXPECT_EQ(groupRows, kAtribGrupCount);
  for (int g = 0; g < kAtribGrupCount; ++g) EXPECT_EQ(groupsSeen.value(g), AtribGrupNames()[size_t(g)]);
  EXPECT_EQ(groupsSeen.value(0), QStringLiteral("Autorizat"));
  // Not a report of empty texts: the surveyor's name and the work number come through.
  const int aut = rows.Names.indexOf(QStringLiteral("NUME_PREN_AUT"));
  ASSERT_GE(aut, 0);
  EXPECT_FALSE(rows.Values[aut].isEmpty());
  int filled = 0;
  for (const QString& v : rows.Values) filled += v.isEmpty() ? 0 : 1;
  EXPECT_GT(filled, 60);
  const int r = rows.Names.indexOf(QStringLiteral("NUME_PERS_1"));
  ASSERT_GE(r, 0);
  EXPECT_EQ(rows.Descriptions[r], QStringLiteral("Numele persoanei cu numărul 1"));
}

TEST_F(CPRapAtrib, WorkWithoutPropertiesHasNoPropertyRows) {
  TImobile empty;
  auto ai = Interpreter(&empty);
  const TCPRapAtribRows rows = CPRapAtribRows(*ai, 0, 0, &empty);
  for (const QString& n : rows.Names) {
    EXPECT_FALSE(n.startsWith(QLatin1String("NR_TARLA_IMOB_"))) << n.toStdString();
    EXPECT_FALSE(n.startsWith(QLatin1String("ADR_CONSTR_"))) << n.toStdString();
    EXPECT_FALSE(n.startsWith(QLatin1String("NUME_PERS_"))) << n.toStdString();
    EXPECT_FALSE(n.startsWith(QLatin1String("ACT_"))) << n.toStdString();
  }
  EXPECT_EQ(rows.Names.count(QStringLiteral("BIFA_1")), 1);
}

}  // namespace
}  // namespace plovit::cadastre::editing
