// The contestation dialog's controller: the checks in order with the field
// to focus, the deeds submitted stored as one escaped line, the contestant by
// reference and as another person (the person dialog injected), an unchanged
// record confirmed equal with its identity, copy and paste between two
// dialogs, and the register row written from the dialog and read back by
// python3's csv.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FctStr.h"
#include "IntContestCtl.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

class TMemClipboard : public TClipboardAccess {
 public:
  QList<QPair<TClipFormat, QByteArray>> items;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override {
    return std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.first == f; });
  }
  QByteArray GetData(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return i.second;
    return {};
  }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& it, const QString& t) override { items = it, text = t; }
};

TPerson Pers(const char* last, const char* first, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QString::fromUtf8(first));
  p.CnpCui = QString::fromLatin1(cnp);
  return p;
}

TOperContested Oper(const char* tip, const char* val) {
  TOperContested o;
  o.StrTipOper = QString::fromUtf8(tip);
  o.TipObiectOper = 0;
  o.UseObiectOper = 0;
  o.StrVal = QString::fromUtf8(val);
  return o;
}

class IntContestCtl : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMsgSink(&sink);
    persons.Add(Pers("Pop", "Ana", "2800101400011"));
    persons.Add(Pers("Ionescu", "Dan", "1800101400012"));
    for (int i = 0; i < persons.Count(); ++i)
      refs << persons.GetPerson(i).GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false);
  }
  void TearDown() override { SetMsgSink(nullptr); }
  TContested Record() const {
    TContested c;
    c.ContestId = 41;
    c.ContestNr = 12;
    c.ContestDate = 46000.5;
    c.SolutionNr = 3;
    c.SolutionDate = 46010;
    c.Notes = QStringLiteral("prima\r\na doua");
    c.LstRefParc = {QStringLiteral("TEREN"), QStringLiteral("C1")};
    c.RefPersIndex = 1;
    c.RefPersChkSum = StrChecksum(refs[1]);
    c.ActeDepuse = QStringLiteral("a\\nb");
    c.LstOper = {Oper("Modificare", "500"), Oper("Rectificare", "X")};
    c.Stare = QStringLiteral("Soluţionată");
    return c;
  }
  void Open(TIntContestCtl& ctl, const TContested& c) {
    ctl.SetAllValues(QStringLiteral("7"), QStringLiteral("1234"), &parcels, &areas, &refs, &persons, c);
  }
  QString Last() const { return sink.errors.isEmpty() ? QString() : sink.errors.last(); }
  TErrSink sink;
  TPersonList persons;
  QStringList refs;
  QStringList parcels = {QStringLiteral("TEREN"), QStringLiteral("C1"), QStringLiteral("C2")};
  QStringList areas = {QStringLiteral("SM=500"), QStringLiteral("SU=80"), QStringLiteral("SU=20")};
};

TEST_F(IntContestCtl, OpensAndConfirmsUnchangedWithItsIdentity) {
  TIntContestCtl ctl;
  Open(ctl, Record());
  ASSERT_EQ(ctl.Parcels.size(), 3u);
  EXPECT_EQ(ctl.Parcels[0].Description, QStringLiteral("CADGENNO=1234; SM=500mp"));
  EXPECT_EQ(ctl.Parcels[0].Kind, QStringLiteral("Teren"));
  EXPECT_EQ(ctl.Parcels[1].Description, QStringLiteral("SU=80mp"));
  EXPECT_EQ(ctl.Parcels[1].Kind, QStringLiteral("Construcţie"));
  EXPECT_TRUE(ctl.Parcels[0].Checked && ctl.Parcels[1].Checked && !ctl.Parcels[2].Checked);
  EXPECT_EQ(ctl.ActeDepuse, QStringLiteral("a\r\nb"));
  EXPECT_TRUE(ctl.HasContestant());
  EXPECT_FALSE(ctl.EditEnabled());
  ASSERT_TRUE(ctl.Accept()) << Last().toStdString();
  const TContested back = ctl.Record();
  EXPECT_TRUE(back.IsEqualWith(Record())) << back.GetElemDifWith(Record()).toStdString();
  EXPECT_EQ(back.ContestId, 41);
  EXPECT_EQ(back.ContestDate, 46000.5);
  EXPECT_EQ(back.RefPersIndex, 1);
  EXPECT_EQ(back.RefPersChkSum, StrChecksum(refs[1]));
}

TEST_F(IntContestCtl, ChecksInOrder) {
  QTemporaryDir dir;
  struct TCase {
    const char* what;
    std::function<void(TIntContestCtl&)> edit;
    int msg;
    TContestField focus;
  };
  const TCase cases[] = {
      {"empty number", [](TIntContestCtl& c) { c.ContestNr = QStringLiteral("  "); c.Parcels.clear(); }, 232,
       TContestField::Number},
      {"zero", [](TIntContestCtl& c) { c.ContestNr = QStringLiteral("0"); }, 200, TContestField::Number},
      {"negative", [](TIntContestCtl& c) { c.ContestNr = QStringLiteral("-5"); }, 200, TContestField::Number},
      {"not a number", [](TIntContestCtl& c) { c.ContestNr = QStringLiteral("12a"); }, 200, TContestField::Number},
      {"no parcels", [](TIntContestCtl& c) { c.Parcels.clear(); }, 193, TContestField::Parcels},
      {"none checked", [](TIntContestCtl& c) { for (auto& p : c.Parcels) p.Checked = false; }, 194,
       TContestField::Parcels},
      {"double operation", [](TIntContestCtl& c) { c.AddOper(c.Ops[0]); c.ScanContest = QStringLiteral("x.pdf"); },
       2360, TContestField::Operations},
      {"request scan", [](TIntContestCtl& c) { c.ScanContest = QStringLiteral("x.pdf"); }, 126,
       TContestField::ScanContest},
      {"solution scan", [](TIntContestCtl& c) { c.ScanSolution = QStringLiteral("y.pdf"); }, 126,
       TContestField::ScanSolution},
      {"same scans", [&](TIntContestCtl& c) {
         test::Touch(dir.filePath(QStringLiteral("s.pdf")));
         c.ScanContest = c.ScanSolution = QStringLiteral("s.pdf");
         c.Notes = QString(4001, u'n');
       }, 148, TContestField::ScanSolution},
      {"long notes", [](TIntContestCtl& c) { c.Notes = QStringLiteral("  ") + QString(4001, u'n'); }, 261,
       TContestField::Notes},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TIntContestCtl ctl;
    ctl.AttachDir1 = dir.path();
    Open(ctl, Record());
    c.edit(ctl);
    sink.errors.clear();
    EXPECT_FALSE(ctl.Accept());
    ASSERT_EQ(sink.errors.size(), 1);
    QString a1, a2;
    if (c.msg == 126) a1 = dir.filePath(QString::fromLatin1(c.focus == TContestField::ScanContest ? "x.pdf" : "y.pdf"));
    if (c.msg == 261) a1 = QStringLiteral("Observaţii"), a2 = QStringLiteral("4000");
    EXPECT_EQ(Last(), GetMsgVUD(c.msg, a1, a2));
    EXPECT_EQ(ctl.FocusField(), c.focus);
    if (c.msg == 2360) { EXPECT_EQ(ctl.SelectedAfterMsg(), 2); }
  }
  TIntContestCtl ctl;
  Open(ctl, Record());
  ctl.Notes = QStringLiteral(" ") + QString(4000, u'n') + QStringLiteral(" ");
  EXPECT_TRUE(ctl.Accept()) << "4000 after trimming pass";
  // No solution number: 0 and no date whatever the picker shows.
  ctl.SolutionNr.clear();
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Record().SolutionNr, 0);
  EXPECT_EQ(ctl.Record().SolutionDate, 0);
}

// The scanned files open only when they exist and are of a scan kind, found
// in the first folder, else the second; a chosen full name is kept relative.
TEST_F(IntContestCtl, ScanFilesOpenOnlyExistingScansAndStayRelative) {
  QTemporaryDir one, two;
  test::Touch(one.filePath(QStringLiteral("a.pdf")));
  test::Touch(two.filePath(QStringLiteral("sub/b.TIFF")));
  test::Touch(one.filePath(QStringLiteral("notes.txt")));
  test::Touch(one.filePath(QStringLiteral("run.pdf")));
  QFile::setPermissions(one.filePath(QStringLiteral("run.pdf")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  TIntContestCtl ctl;
  ctl.AttachDir1 = one.path();
  ctl.AttachDir2 = two.path();
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral(" a.pdf "), one.filePath(QStringLiteral("a.pdf"))},
      {QStringLiteral("sub/b.TIFF"), two.filePath(QStringLiteral("sub/b.TIFF"))},
      {one.filePath(QStringLiteral("a.pdf")), one.filePath(QStringLiteral("a.pdf"))},
      {QStringLiteral("missing.pdf"), QString()},
      {QStringLiteral("notes.txt"), QString()},
      {QStringLiteral("run.pdf"), QString()},
      {QStringLiteral("sub"), QString()},
      {QString(), QString()},
  };
  for (const auto& [name, openable] : cases) EXPECT_EQ(ctl.OpenableScan(name), openable) << name.toStdString();
  EXPECT_EQ(ctl.RelativeScan(one.filePath(QStringLiteral("a.pdf"))), QStringLiteral("a.pdf"));
  EXPECT_EQ(ctl.RelativeScan(two.filePath(QStringLiteral("sub/b.TIFF"))), QStringLiteral("sub/b.TIFF"));
  EXPECT_EQ(ctl.RelativeScan(QStringLiteral("/elsewhere/c.pdf")), QStringLiteral("/elsewhere/c.pdf"));
  EXPECT_EQ(ctl.RelativeScan(QStringLiteral(" x.pdf ")), QStringLiteral("x.pdf"));
  const QString sibling = one.path() + QStringLiteral("x/c.pdf");
  EXPECT_EQ(ctl.RelativeScan(sibling), sibling) << "a folder whose name merely starts like the first one";
}

TEST_F(IntContestCtl, DeedsSubmittedAreOneEscapedLine) {
  EXPECT_EQ(ActeDepuseFromMemo(QStringLiteral("a\r\n\r\nb\r\na\r\n")), QStringLiteral("a\\nb"));
  EXPECT_EQ(ActeDepuseFromMemo(QStringLiteral("  x   y \r\n c:\\acte\\n1 ")), QStringLiteral("x y\\nc:\\acte\\\\n1"));
  EXPECT_EQ(ActeDepuseToMemo(ActeDepuseFromMemo(QStringLiteral("c:\\n\r\nz"))), QStringLiteral("c:\\n\r\nz"));
  EXPECT_EQ(ActeDepuseFromMemo(QString()), QString());
}

TEST_F(IntContestCtl, ContestantByReferenceOrAnotherPerson) {
  // A stale checksum falls back to the other person.
  TContested c = Record();
  c.RefPersChkSum ^= 1;
  c.AltaPers = Pers("Vasile", "Ion", "1700101400013");
  TIntContestCtl ctl;
  Open(ctl, c);
  EXPECT_TRUE(ctl.EditEnabled());
  EXPECT_TRUE(ctl.ContestantRef().startsWith(QStringLiteral("Vasile")));
  int edits = 0;
  const TContestPersonEditor editor = [&](TPerson& p, int, int32_t) {
    ++edits;
    p.SetFirstName(QStringLiteral("Ioan"));
    return true;
  };
  ASSERT_TRUE(ctl.EditContestant(editor));
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Record().RefPersIndex, -1);
  EXPECT_EQ(ctl.Record().AltaPers.FirstName(), QStringLiteral("Ioan"));
  EXPECT_EQ(ctl.RegisterTexts({}).mid(9, 3), (QStringList{"Vasile", "Ioan", "1700101400013"}));

  // Deleted, then a person of the property picked: by reference, no other person.
  ctl.DeleteContestant();
  EXPECT_TRUE(ctl.AddEnabled());
  ASSERT_TRUE(ctl.PickContestant(0, editor));
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Record().RefPersIndex, 0);
  EXPECT_EQ(ctl.Record().RefPersChkSum, StrChecksum(refs[0]));
  EXPECT_TRUE(ctl.Record().AltaPers.IsEmpty());
  EXPECT_EQ(ctl.RegisterTexts({}).mid(9, 3), (QStringList{"Pop", "Ana", "2800101400011"}));

  // "O altă persoană": the person dialog; cancelled, nothing shown.
  ctl.DeleteContestant();
  EXPECT_FALSE(ctl.PickContestant(int(refs.size()), [](TPerson&, int, int32_t) { return false; }));
  EXPECT_FALSE(ctl.HasContestant());
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Record().RefPersIndex, -1);
  EXPECT_EQ(ctl.Record().RefPersChkSum, 0);
  EXPECT_TRUE(ctl.Record().AltaPers.IsEmpty());
  EXPECT_EQ(ctl.RegisterTexts({}).mid(9, 3), (QStringList{QString(), QString(), QString()}));
  EXPECT_EQ(edits, 1);

  // A property without persons: picking does nothing.
  TIntContestCtl none;
  none.SetAllValues({}, {}, &parcels, nullptr, nullptr, nullptr, TContested());
  EXPECT_FALSE(none.PickContestant(0, editor));
  EXPECT_EQ(edits, 1);
}

TEST_F(IntContestCtl, CopyFromOneDialogPasteIntoAnother) {
  TMemClipboard clip;
  SetClipboardAccess(&clip);
  TIntContestCtl first;
  Open(first, Record());
  first.Stare = QStringLiteral("Respinsă");
  ASSERT_TRUE(first.Accept());
  first.Record().CopyToClipboard();
  TContested pasted;
  pasted.ContestId = 99;
  ASSERT_TRUE(pasted.PasteFromClipboard());
  TIntContestCtl second;
  Open(second, pasted);
  ASSERT_TRUE(second.Accept());
  EXPECT_TRUE(second.Record().IsEqualWith(first.Record())) << second.Record().GetElemDifWith(first.Record()).toStdString();
  EXPECT_EQ(second.Record().ContestId, 99) << "the pasting dialog keeps its own identity";
  SetClipboardAccess(nullptr);
}

TEST_F(IntContestCtl, RegisterRowFromTheDialog) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("reg.csv"));
  test::Touch(file);
  TIntContestCtl ctl;
  Open(ctl, Record());
  ctl.PersAutName = QStringLiteral("Georgescu Radu");
  const TRegEvidCols cols = TOptContest().RegEvidCols;
  const TContestRegOutcome a = AllocateContestRegNumber(file, cols, u';');
  ASSERT_TRUE(a.Ok());
  ctl.TakeAllocatedNumber(a.Number);
  EXPECT_EQ(ctl.ContestNr, QStringLiteral("1"));
  EXPECT_EQ(ctl.ContestDate, QDate::currentDate());
  EXPECT_EQ(TIntContestCtl::AllocatedHint(1),
            QStringLiteral("În registrul cu cererile de rectificare / contestaţie a fost adăugat numărul: 1."));
  ASSERT_TRUE(SaveContestRegLine(file, cols, u';', ctl.RegisterTexts(QStringLiteral("10:11:12"))).Ok());
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,json,sys\nwith open(sys.argv[1],newline='',encoding='cp1250') as f:\n"
                      "  print(json.dumps(list(csv.reader(f,delimiter=';'))))"),
       file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
  ASSERT_EQ(rows.size(), 2);
  const QJsonArray row = rows[1].toArray();
  ASSERT_EQ(row.size(), 11);
  EXPECT_EQ(row[0].toString(), "1");
  EXPECT_EQ(row[2].toString(), "10:11:12");
  EXPECT_EQ(row[3].toString(), TextOfOperContestedList(Record().LstOper));
  EXPECT_EQ(row[5].toString(), "7");
  EXPECT_EQ(row[6].toString(), "1234");
  EXPECT_EQ(row[7].toString(), "Ionescu");
  EXPECT_EQ(row[10].toString(), "Georgescu Radu");
}

}  // namespace
