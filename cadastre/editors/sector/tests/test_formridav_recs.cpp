// The bulk commands of the sector window offscreen: the person sort chosen
// from the bulk menu re-points the registrations in one undo step and tells
// the count in the hint; the persons of a row saved from their window are
// carried over to another row holding the same person (question 316, the
// registrations there re-pointed), all in the one undo step of the save.
#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include "FormLstPers.h"
#include "FrmRidAV.h"
#include "GenValueOptVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SCTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TPerson Pers(const char* last, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QStringLiteral("Ion"));
  p.CnpCui = QString::fromLatin1(cnp);
  return p;
}
QString Csv(std::initializer_list<TPerson> l) {
  TPersonList x;
  for (const TPerson& p : l) x.Add(p);
  return x.SaveToCsvString(u',');
}
QString RegTo(const TPerson& p, int index) {
  TRegistrationList regs;
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1;
  r.AddRefPers(index, p.GetIdChkSum());
  regs.Add(r);
  return regs.SaveToCsvString(u',');
}
// The person the first registration of the row names (index and checksum).
QString Named(TXStringGrid* g, int row) {
  TPersonList p;
  TRegistrationList l;
  p.LoadFromCsvString(g->Cells(wcPersoane, row), u',');
  if (!l.LoadFromCsvString(g->Cells(wcInscrieri, row), u',') || l.Count() == 0) return QStringLiteral("none");
  const TRegistration r = l.GetRegistration(0);
  const int i = r.LstRefPersIndex.empty() ? -1 : r.LstRefPersIndex[0];
  if (i < 0 || i >= p.Count() || p.GetPerson(i).GetIdChkSum() != r.LstRefPersChkSum[0]) return QStringLiteral("?");
  // The editor's name format may write last names in capitals.
  return p.GetPerson(i).LastName().toUpper() + u' ' + p.GetPerson(i).CnpCui;
}

class FormRidAVRecsTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    GenValueOptVUD.OptSectCad.SchCnfNumePers = false;
    SCFixture::TearDown();
  }
  std::unique_ptr<TFormRidAV> Form() {
    TSCStart s;
    s.code = QStringLiteral("GSC");
    auto f = std::make_unique<TFormRidAV>(files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  QAction* Item(TFormRidAV* f, const char* name) {
    auto* b = f->findChild<QToolButton*>(QStringLiteral("ToolButtonBulkSC"));
    return b ? b->menu()->findChild<QAction*>(QLatin1String(name)) : nullptr;
  }
};

TEST_F(FormRidAVRecsTest, PersonSortFromTheMenuRepointsTheRegistrations) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(2);
  const TPerson z = Pers("Zet", "1800101221144"), a = Pers("Albu", "2950315400123");
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  g->SetCells(wcPersoane, 1, Csv({z, a}));
  g->SetCells(wcInscrieri, 1, RegTo(a, 1));
  for (const char* n : {"AddNewRegFromRows", "DelRegs", "AddAdrPers", "SortPersAZ", "SortPersCota", "AddDeed"})
    EXPECT_NE(Item(f.get(), n), nullptr) << n;
  g->SetSelection(TGridRect{wcPersoane, 1, wcPersoane, 1});
  const int steps = f->Editor().Rows().UndoStack()->Count();
  Item(f.get(), "SortPersAZ")->trigger();
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(g->Cells(wcPersoane, 1), u','));
  EXPECT_EQ(back.GetPerson(0).LastName().toUpper(), QStringLiteral("ALBU"));
  EXPECT_EQ(Named(g, 1), QStringLiteral("ALBU 2950315400123"));
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1);
  EXPECT_TRUE(f->Editor().IsModifiedSC());
  // Outside the persons column: 185 names it.
  g->SetSelection(TGridRect{wcActe, 1, wcActe, 1});
  sink.errors.clear();
  Item(f.get(), "SortPersAZ")->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Nu sunt selectate"))) << sink.errors[0].toStdString();
}

TEST_F(FormRidAVRecsTest, PersonsSavedAreCarriedOverToAnotherRow) {
  GenValueOptVUD.OptSectCad.SchCnfNumePers = true;
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  const TPerson old = Pers("Pop", "1800101221144");
  TPerson edited = old;
  edited.CnpCui = QStringLiteral("2950315400123");  // a corrected code: another identity
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  g->SetCells(wcPersoane, 1, Csv({old}));
  g->SetCells(wcIdTeren, 2, QStringLiteral("L2"));
  g->SetCells(wcPersoane, 2, Csv({Pers("Albu", "1800101221144"), old}));
  g->SetCells(wcInscrieri, 2, RegTo(old, 1));
  f->OpenRowWindowSC(wcPersoane, 1);
  TFormLstPers* w = FindFormLstPers(g, 1);
  ASSERT_NE(w, nullptr);
  sink.answer = {mrYes, false};
  sink.cont.clear();
  const int steps = f->Editor().Rows().UndoStack()->Count();
  ASSERT_TRUE(w->WriteBack(Csv({edited})));
  ASSERT_EQ(sink.cont.size(), 1) << "the same names in row 2: one question";
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("rândul 2"))) << sink.cont[0].toStdString();
  EXPECT_EQ(Named(g, 2), QStringLiteral("POP 2950315400123")) << "row 2's registration follows the person";
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1) << "the save and the carry-over: one step";
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(Named(g, 2), QStringLiteral("POP 1800101221144"));
  w->SetModified(false);
  delete w;
}

}  // namespace
}  // namespace plovit::cadastre::gui
