// Sector rows from exchange files: the cells one property writes and the
// change lines it reports (a second load reporting nothing), the locked
// description columns, kept persons and kept deeds with their registrations
// re-pointed, a CP file touching only the description columns; the runs over
// several files (natural order, one undo step, 2751 for a vanished file, the
// questions 358, 357 and 360 answered through the sink).
#include <QFile>

#include "AncpiTestKit.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "FisAncpiCP.h"
#include "Imobile.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SCFromFiles.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

using ancpitest::TAncpiWork;

// The records a fixture file was written with.
struct TKept {
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
};

class SCFromFiles : public sctest::SCFixture {
 protected:
  void SetUp() override {
    sctest::SCFixture::SetUp();
    GWorkTipActSpec = true;
  }
  // A sector property file: land identifier id, IE number ie, the unit of
  // the address siruta (202: a village of the unit 200).
  QString WriteCg(const QString& name, const QString& id, const QString& ie, int32_t siruta = 202,
                  TKept* keep = nullptr) {
    TAncpiWork w;
    ancpitest::FillCgWork(w);
    w.aut = ancpitest::AncpiSurveyor();
    TImobil* p = w.imobile.GetImobil(0);
    p->FIdTeren = id;
    p->FNrIE = ie;
    p->FNrCF = ie;
    p->FAddress.SetAddressSiruta(siruta);
    const QString path = Path(name);
    TAncpiXmlFile f;
    EXPECT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr))
        << f.BuildError().toStdString();
    EXPECT_TRUE(f.SaveToFile(path));
    if (keep) *keep = TKept{w.persons, w.deeds, w.regs};
    return path;
  }
  static std::unique_ptr<TImobil> ReadProperty(const QString& file) {
    TImobile im;
    EXPECT_TRUE(LoadImobileFromFile(file, &im));
    auto p = std::make_unique<TImobil>();
    if (im.Count() > 0) p->CopyFrom(im.GetImobil(0));
    return p;
  }
  static QStringList Texts(const TCMReport& r) {
    QStringList l;
    for (const TCMReportLine& x : r) l << x.text;
    return l;
  }
  static bool Has(const TCMReport& r, const QString& part) {
    for (const TCMReportLine& l : r)
      if (l.text.contains(part)) return true;
    return false;
  }
};

TEST_F(SCFromFiles, CgxmlFillsOnlyItsCellsReportsEachChangeAndASecondLoadNothing) {
  const QString f = WriteCg(QStringLiteral("1001.cgxml"), QStringLiteral("1001"), QStringLiteral("50124"));
  rows.SetCell(wcPlansa, 1, QStringLiteral("P7"));
  rows.SetCell(16, 1, QStringLiteral("nota"));
  TSCRowWorkData ctl;
  TSCRowLoadIn in;
  TCMReport rep;
  auto p = ReadProperty(f);
  TSCRowLoad l = LoadRowFromImobFile(rows, 1, *p, f, in, ctl, &rep);
  EXPECT_TRUE(l.Changed);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1001"));
  EXPECT_FALSE(rows.Cell(wcSupMas, 1).isEmpty());
  EXPECT_EQ(rows.Cell(wcStrada, 1), p->FAddress.GetTextStrada());
  EXPECT_EQ(rows.Cell(wcNrPostal, 1), QStringLiteral("7"));
  EXPECT_FALSE(rows.Cell(wcPersoane, 1).isEmpty());
  EXPECT_FALSE(rows.Cell(wcActe, 1).isEmpty());
  EXPECT_FALSE(rows.Cell(wcInscrieri, 1).isEmpty());
  EXPECT_FALSE(rows.Cell(wcContestatii, 1).isEmpty());
  // Never written: the handle, the plan sheet, the notes.
  EXPECT_TRUE(rows.Cell(wcHandle, 1).isEmpty());
  EXPECT_EQ(rows.Cell(wcPlansa, 1), QStringLiteral("P7"));
  EXPECT_EQ(rows.Cell(16, 1), QStringLiteral("nota"));
  // The work data the empty controls took.
  EXPECT_EQ(ctl.NrSectCad, QStringLiteral("12"));
  EXPECT_TRUE(ctl.SectSet);
  EXPECT_EQ(ctl.Siruta, 202);
  TImobil back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(back.FImobilType, kImobCadGen);

  const QStringList t = Texts(rep);
  ASSERT_FALSE(t.isEmpty());
  EXPECT_EQ(t[0], QStringLiteral("Rândul: 1, ID teren: 1001, Fişier utilizat: „%1”").arg(f));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel a fost schimbat identificatorul teren de la „” la „1001”")));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel a fost schimbat numărul poştal de la „” la „7”")));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel a fost adăugată descrierea imobilului")));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel au fost adăugate persoane")));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel au fost adăugate acte")));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel au fost adăugate încrieri")));
  EXPECT_TRUE(t.contains(QStringLiteral("- în tabel au fost adăugate contestaţii")));
  for (const TCMReportLine& x : rep)
    if (x.text.contains(QStringLiteral("numărul poştal"))) { EXPECT_EQ(x.col, int(wcNrPostal)); }

  // The same file again: nothing changes and the report says so.
  const QByteArray state = wftest::RowsState(rows);
  TCMReport again;
  auto p2 = ReadProperty(f);
  l = LoadRowFromImobFile(rows, 1, *p2, f, in, ctl, &again);
  EXPECT_FALSE(l.Changed);
  EXPECT_EQ(wftest::RowsState(rows), state);
  EXPECT_EQ(Texts(again), (QStringList{QStringLiteral("Rândul: 1, ID teren: 1001, Fişier utilizat: „%1”").arg(f),
                                       QStringLiteral("- nu au fost făcute modificări la preluarea datelor din acest "
                                                      "fişier")}));
}

TEST_F(SCFromFiles, KeptLandIdLockedDescriptionAndCpFile) {
  const QString f = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("2002"), QStringLiteral("50124"));
  while (rows.RowCount() < 4) rows.InsertRow(rows.RowCount());
  TSCRowWorkData ctl;
  TSCRowLoadIn in;
  // A land identifier already in the row stays.
  rows.SetCell(wcIdTeren, 1, QStringLiteral("77"));
  auto p = ReadProperty(f);
  LoadRowFromImobFile(rows, 1, *p, f, in, ctl, nullptr);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("77"));

  // Locked: columns 2..10 stay, a different legal area is listed, the records still come.
  rows.SetCell(wcImobil, 2, QStringLiteral("x"));
  rows.SetCell(wcSupActe, 2, QStringLiteral("300"));
  auto q = ReadProperty(f);
  q->FHasSlegTeren = true;
  q->FSlegTeren = 310;
  in.LockDesc = true;
  QList<TSCSupActeDif> dif;
  TCMReport rep;
  const TSCRowLoad l = LoadRowFromImobFile(rows, 2, *q, f, in, ctl, &rep, &dif);
  EXPECT_TRUE(l.Changed);
  EXPECT_EQ(rows.Cell(wcImobil, 2), QStringLiteral("x"));
  EXPECT_EQ(rows.Cell(wcSupActe, 2), QStringLiteral("300"));
  EXPECT_TRUE(rows.Cell(wcIdTeren, 2).isEmpty());
  EXPECT_FALSE(rows.Cell(wcPersoane, 2).isEmpty());
  ASSERT_EQ(dif.size(), 1);
  EXPECT_EQ(dif[0].Row, 2);
  EXPECT_DOUBLE_EQ(dif[0].Old, 300);
  EXPECT_DOUBLE_EQ(dif[0].New, 310);

  // A CP file: the records' columns stay as they were.
  TObjCP cp;
  CP_FileDescription d;
  d.CadastralNo = "99";
  d.SIRUTA = 202;
  cp.SetFileDescription(d);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}) cp.AddPoint({0, "1", "TEREN", x, y});
  const QString cpFile = Path(QStringLiteral("doc.cp"));
  ASSERT_EQ(cp.WriteToCPFile(cpFile), cpOk);
  rows.SetCell(wcPersoane, 3, QStringLiteral("keep-p"));
  rows.SetCell(wcContestatii, 3, QStringLiteral("keep-c"));
  auto c = ReadProperty(cpFile);
  TSCRowLoadIn cin;
  LoadRowFromImobFile(rows, 3, *c, cpFile, cin, ctl, nullptr);
  EXPECT_FALSE(rows.Cell(wcImobil, 3).isEmpty());
  EXPECT_EQ(rows.Cell(wcPersoane, 3), QStringLiteral("keep-p"));
  EXPECT_TRUE(rows.Cell(wcActe, 3).isEmpty());
  EXPECT_EQ(rows.Cell(wcContestatii, 3), QStringLiteral("keep-c"));
}

TEST_F(SCFromFiles, KeptPersonsAndDeedsWithTheirRegistrationsRepointed) {
  TKept w;
  const QString f = WriteCg(QStringLiteral("k.cgxml"), QStringLiteral("3003"), QStringLiteral("50124"), 202, &w);
  TSCRowWorkData ctl;
  TSCRowLoadIn in;
  auto p = ReadProperty(f);
  LoadRowFromImobFile(rows, 1, *p, f, in, ctl, nullptr);

  // The stored row: the first person with a phone of its own, one more deed
  // (kept by number) with one registration on it, imposed on all persons.
  TPersonList sp;
  ASSERT_TRUE(sp.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  TPerson ana = sp.GetPerson(0);
  const int32_t fileAnaId = ana.PersId;
  ana.Phone = QStringLiteral("0799111222");
  ana.PersId = fileAnaId + 1000;
  sp.SetPerson(0, ana);
  rows.SetCell(wcPersoane, 1, sp.SaveToCsvString(u','));
  TDeedList sd;
  ASSERT_TRUE(sd.LoadFromCsvString(rows.Cell(wcActe, 1), u','));
  sd.Add(perstest::MakeDeed(2, QStringLiteral("999"), 45000, QStringLiteral("BNP Pop")), false);
  rows.SetCell(wcActe, 1, sd.SaveToCsvString(u','));
  TRegistrationList sr;
  ASSERT_TRUE(sr.LoadFromCsvString(rows.Cell(wcInscrieri, 1), u','));
  TRegistration r = sr.GetRegistration(0);
  r.Position = 9;
  r.RefDeedIndex = sd.Count() - 1;
  r.RefDeedChkSum = sd.GetDeed(sd.Count() - 1).GetIdChkSum();
  r.ClearRefPers();
  for (int k = 0; k < sp.Count(); ++k) r.AddRefPers(k, sp.GetPerson(k).GetIdChkSum());
  sr.Add(r);
  rows.SetCell(wcInscrieri, 1, sr.SaveToCsvString(u','));

  in.Crit.Active = true;
  in.Crit.KeepPers = true;
  in.Crit.KeepDeeds = true;
  in.Crit.LstDeedIdx = {TDeedIdx{QStringLiteral("999"), 0, true}};
  TCMReport rep;
  auto p2 = ReadProperty(f);
  const TSCRowLoad l = LoadRowFromImobFile(rows, 1, *p2, f, in, ctl, &rep);
  EXPECT_TRUE(l.Changed);

  TPersonList np;
  ASSERT_TRUE(np.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  ASSERT_EQ(np.Count(), w.persons.Count());
  EXPECT_EQ(np.GetPerson(0).Phone, QStringLiteral("0799111222"));  // the stored data
  EXPECT_EQ(np.GetPerson(0).PersId, fileAnaId);                     // the file's identifier

  TDeedList nd;
  ASSERT_TRUE(nd.LoadFromCsvString(rows.Cell(wcActe, 1), u','));
  const int n = w.deeds.Count();
  ASSERT_EQ(nd.Count(), n + 1);
  EXPECT_EQ(nd.GetDeed(n).Number, QStringLiteral("999"));
  TRegistrationList nr;
  ASSERT_TRUE(nr.LoadFromCsvString(rows.Cell(wcInscrieri, 1), u','));
  ASSERT_EQ(nr.Count(), w.regs.Count() + 1);
  const TRegistration kept = nr.GetRegistration(nr.Count() - 1);
  // The kept registration points at the kept deed after the file's deeds,
  // numbered after the file's last position, and at every file person.
  EXPECT_EQ(kept.RefDeedIndex, n);
  EXPECT_EQ(kept.RefDeedChkSum, nd.GetDeed(n).GetIdChkSum());
  EXPECT_EQ(kept.Position, w.regs.GetLastPosition(2) + 1);
  ASSERT_EQ(kept.CountRefPers(), np.Count());
  for (int k = 0; k < np.Count(); ++k) {
    EXPECT_EQ(kept.LstRefPersIndex[size_t(k)], k);
    EXPECT_EQ(kept.RefPersChkSum(size_t(k)), np.GetPerson(k).GetIdChkSum());
  }
  // The file's own registrations still point at their deeds.
  for (int i = 0; i < w.regs.Count(); ++i) {
    const TRegistration x = nr.GetRegistration(i);
    ASSERT_TRUE(x.RefDeedIndex >= 0 && x.RefDeedIndex < nd.Count());
    EXPECT_EQ(x.RefDeedChkSum, nd.GetDeed(x.RefDeedIndex).GetIdChkSum());
  }
  EXPECT_TRUE(Has(rep, QStringLiteral("- acte păstrate şi adăugate la final: ")));
  EXPECT_TRUE(Has(rep, QStringLiteral("- înscrieri păstrate şi adăugate la final cu poziţiile: ")));
}

TEST_F(SCFromFiles, AddInNaturalOrderAsOneStepAndAVanishedFileChangesNothing) {
  const QString f10 = WriteCg(QStringLiteral("s 10.cgxml"), QStringLiteral("10"), QStringLiteral("510"));
  const QString f2 = WriteCg(QStringLiteral("s 2.cgxml"), QStringLiteral("2"), QStringLiteral("502"));
  ASSERT_TRUE(ancpitest::AncpiFixture::WriteAll(Path(QStringLiteral("bad.cgxml")), "<CGXML><broken"));
  TSCEditor& ed = Editor();
  TSCRowWorkData ctl;
  const QByteArray before = wftest::RowsState(rows);
  const TSCFilesRun gone = AddImobFromFiles(ed, {f2, Path(QStringLiteral("gone.cgxml"))}, ctl);
  EXPECT_TRUE(gone.Missing);
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("gone.cgxml")));
  EXPECT_EQ(wftest::RowsState(rows), before);

  const TSCFilesRun run = AddImobFromFiles(ed, {f10, Path(QStringLiteral("bad.cgxml")), f2}, ctl);
  EXPECT_EQ(run.Added, 2);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("2"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("10"));
  EXPECT_TRUE(Has(run.Report, QStringLiteral("Număr imobile noi adăugate:  2")));
  EXPECT_TRUE(ed.Modified());
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

TEST_F(SCFromFiles, StopBetweenFilesLeavesOneConsistentStep) {
  const QString f1 = WriteCg(QStringLiteral("s1.cgxml"), QStringLiteral("1"), QStringLiteral("501"));
  const QString f2 = WriteCg(QStringLiteral("s2.cgxml"), QStringLiteral("2"), QStringLiteral("502"));
  const QString f3 = WriteCg(QStringLiteral("s3.cgxml"), QStringLiteral("3"), QStringLiteral("503"));
  TSCEditor& ed = Editor();
  TSCRowWorkData ctl;
  const QByteArray before = wftest::RowsState(rows);
  TSCFilesRunIn in;
  int polls = 0;
  in.poll = [&] { return ++polls <= 1; };
  const TSCFilesRun run = AddImobFromFiles(ed, {f1, f2, f3}, ctl, in);
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(run.Added, 1);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("1"));
  EXPECT_TRUE(Has(run.Report, QStringLiteral("Oprire forţată. Aşteptaţi ...")));
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
  // The update stops the same way.
  ASSERT_EQ(AddImobFromFiles(ed, {f1}, ctl).Added, 1);
  polls = 0;
  const TSCFilesRun upd = UpdImobFromFiles(ed, {f1, f2, f3}, true, ctl, in);
  EXPECT_TRUE(upd.Stopped);
  EXPECT_EQ(upd.Identified, 1);
  EXPECT_TRUE(sink.questions.isEmpty());  // no 357 after a stop
}

TEST_F(SCFromFiles, UpdateByEachKeyWithTheQuestionsAnswered) {
  TSCEditor& ed = Editor();
  TSCRowWorkData ctl;
  // Rows: 1 found by land identifier, 2 by IE.
  const QString a = WriteCg(QStringLiteral("a.cgxml"), QStringLiteral("1"), QStringLiteral("601"));
  const QString b = WriteCg(QStringLiteral("b.cgxml"), QStringLiteral("2"), QStringLiteral("602"));
  ASSERT_EQ(AddImobFromFiles(ed, {a, b}, ctl).Added, 2);
  rows.SetCell(wcIdTeren, 2, QStringLiteral("20"));  // row 2 now found only by its IE
  rows.SetCell(wcTarla, 1, QStringLiteral("old"));
  const int undoBase = rows.UndoStack()->Index();

  // a and b update rows 1 and 2; c (another UAT) asks 358 once; d and e are
  // not found: 357, and e matches d's appended row (360).
  const QString c = WriteCg(QStringLiteral("c.cgxml"), QStringLiteral("5"), QStringLiteral("605"), 301);
  const QString d = WriteCg(QStringLiteral("d.cgxml"), QStringLiteral("7"), QStringLiteral("607"));
  const QString e = WriteCg(QStringLiteral("e.cgxml"), QStringLiteral("7"), QStringLiteral("607"));
  sink.answers = {mrNo, mrYes};  // 358 No, 357 Yes
  sink.answer = {mrYes, false};  // 360 Yes: e overwrites d's row
  TSCFilesRunIn in;
  in.selSirsup = 200;
  const TSCFilesRun run = UpdImobFromFiles(ed, {a, b, c, d, e}, true, ctl, in);
  EXPECT_EQ(run.Identified, 2);
  EXPECT_EQ(run.Modified, 1);  // only row 1's tarla differed
  EXPECT_EQ(run.Added, 2);
  ASSERT_EQ(sink.questions.size(), 2);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("c.cgxml")));
  EXPECT_TRUE(sink.questions[1].startsWith(QStringLiteral("Pentru 2 imobil(e) din 4")));
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("[ID teren: \"7\", IE: \"607\"")));
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("pe rândul 3")));
  EXPECT_EQ(rows.Cell(wcIdTeren, 3), QStringLiteral("7"));
  EXPECT_EQ(rows.RowCount(), 4);  // the second prepared row was cut
  EXPECT_NE(rows.Cell(wcTarla, 1), QStringLiteral("old"));
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("20"));
  EXPECT_TRUE(Has(run.Report, QStringLiteral("Număr imobile identificate: 2")));
  EXPECT_EQ(rows.UndoStack()->Index(), undoBase + 1);

  // With the land-identifier criterion off and the IE changed, row 1 is not found.
  rows.UndoStack()->Undo();
  sink.answers = {mrNo};  // 357 No
  sink.questions.clear();
  in.crit.Active = true;
  in.crit.CritIdTeren = false;
  const QString a2 = WriteCg(QStringLiteral("a2.cgxml"), QStringLiteral("1"), QStringLiteral("699"));
  const TSCFilesRun r2 = UpdImobFromFiles(ed, {a2}, true, ctl, in);
  EXPECT_EQ(r2.Identified, 0);
  EXPECT_EQ(r2.Added, 0);
  EXPECT_EQ(sink.questions.size(), 1);
}

}  // namespace
}  // namespace plovit::cadastre::editing
