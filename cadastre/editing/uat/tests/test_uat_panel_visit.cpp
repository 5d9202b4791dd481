// A visit of the work panel is one undo step: several fields edited and the
// UAT changed in one visit come back whole with one Undo, and Redo brings the
// edits again; a visit without changes leaves no step.
#include <QMap>
#include <gtest/gtest.h>

#include "UATPanelVisit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

struct Panel {
  TWorkUndoStack Undo;
  QMap<QString, QString> Texts;
  int32_t Siruta = 0;
  int Modified = 0;
  TUATPanelVisit Visit{Undo, [this](const QString& c, const QString& t) { Texts[c] = t; },
                       [this](int32_t s) { Siruta = s; }, [this] { ++Modified; }};

  // The user types into a control during the visit.
  void Type(const QString& control, const QString& text) {
    Visit.ControlEnter(Texts.value(control));
    Texts[control] = text;
    Visit.ControlExit(control, text);
  }
};

TEST(UATPanelVisit, OneVisitIsOneUndoStep) {
  Panel p;
  p.Texts = {{"EditLucrNr", "10"}, {"EditOmitDblNrCad", "1,2"}, {"EditOmitDblNrCF", ""}, {"EditNumeAut", "Pop Ion"}};
  p.Siruta = 100;
  const auto before = p.Texts;

  p.Visit.PanelEnter(p.Siruta);
  p.Type("EditLucrNr", "11");
  p.Type("EditOmitDblNrCad", "1,2,3");
  p.Type("EditOmitDblNrCF", "7");
  p.Type("EditNumeAut", "Ionescu Ana");
  p.Type("EditLucrNr", "12");  // the same control twice
  p.Siruta = 200;
  p.Visit.PanelExit(p.Siruta);

  EXPECT_EQ(p.Undo.Count(), 1);
  EXPECT_GT(p.Modified, 0);
  const auto after = p.Texts;
  p.Undo.Undo();
  EXPECT_EQ(p.Texts, before);
  EXPECT_EQ(p.Siruta, 100);
  p.Undo.Redo();
  EXPECT_EQ(p.Texts, after);
  EXPECT_EQ(p.Siruta, 200);
}

TEST(UATPanelVisit, VisitWithoutChangeLeavesNoStep) {
  Panel p;
  p.Texts = {{"EditLucrNr", "10"}};
  p.Visit.PanelEnter(5);
  p.Type("EditLucrNr", "10");
  p.Visit.PanelExit(5);
  EXPECT_EQ(p.Undo.Count(), 0);
  EXPECT_EQ(p.Modified, 0);
  EXPECT_FALSE(p.Visit.InVisit());
}

TEST(UATPanelVisit, EditExitCollapsesBlanksAndRecordsTheKeptText) {
  Panel p;
  p.Texts = {{"EditLucrNr", "A 1"}};
  p.Visit.PanelEnter(0);
  p.Visit.ControlEnter("A 1");
  EXPECT_EQ(p.Visit.EditExit("EditLucrNr", "  A   2 "), "A 2");
  EXPECT_EQ(p.Texts["EditLucrNr"], "A 2");
  p.Visit.PanelExit(0);
  p.Undo.Undo();
  EXPECT_EQ(p.Texts["EditLucrNr"], "A 1");
}

TEST(UATPanelVisit, TwoVisitsAreTwoSteps) {
  Panel p;
  p.Texts = {{"E", "a"}};
  for (const char* t : {"b", "c"}) {
    p.Visit.PanelEnter(0);
    p.Type("E", t);
    p.Visit.PanelExit(0);
  }
  EXPECT_EQ(p.Undo.Count(), 2);
  p.Undo.Undo();
  EXPECT_EQ(p.Texts["E"], "b");
}

}  // namespace
}  // namespace plovit::cadastre::editing
