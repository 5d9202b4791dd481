// The deed dialog's controller: the type list by mode, "+CJ" and "+NP" with
// injected picker answers, the checks in order with the field to focus, an
// unchanged deed confirmed equal field by field in both modes, and the deed
// favourites added, refused, picked and deleted (read back by python3's
// configparser).
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DeedTypes.h"
#include "FctStr.h"
#include "IntDeedCtl.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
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

class IntDeedCtl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedIni = VudIniFileName;
    savedSys = IsSystematicMode;
    VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    SetMsgSink(&sink);
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    VudIniFileName = savedIni;
    IsSystematicMode = savedSys;
  }
  void Mode(bool systematic, bool specific) {
    IsSystematicMode = systematic;  // the deed's own validity reads it
    ctl.Init(systematic, specific, QStringLiteral("Cluj"));
  }
  QString Last() const { return sink.errors.isEmpty() ? QString() : sink.errors.last(); }
  QJsonObject PySections() {
    const char* code =
        "import configparser,json,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='utf-16')\n"
        "print(json.dumps({s:dict(c[s]) for s in c.sections()}))\n";
    const test::ProcResult r =
        test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(code), VudIniFileName});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
  }
  QTemporaryDir dir;
  QString savedIni;
  bool savedSys = false;
  TErrSink sink;
  TIntDeedCtl ctl;
};

TDeed FullDeed() {
  TDeed d;
  d.FDeedType = 275;  // contract of sale, group 2
  d.DeedId = 17;
  d.Number = QStringLiteral("1234  /b");
  d.Data = 45000.25;  // with a time part
  d.Authority = QStringLiteral("BNP Pop Ana ");
  d.Notes = QStringLiteral("act adiţional 1\r\n\r\n");
  d.CurrencyType = 13;
  d.CurrencyAmount = 1500.5;
  d.ScanFile = QStringLiteral("acte/x.pdf");
  d.IdentErr = QStringLiteral("e");
  d.CntImob = 3;
  d.RegImpAllPers = true;
  return d;
}

void ExpectSameDeed(const TDeed& a, const TDeed& b) {
  EXPECT_EQ(a.FDeedType, b.FDeedType);
  EXPECT_EQ(a.DeedId, b.DeedId);
  EXPECT_EQ(a.Number, b.Number);
  EXPECT_EQ(a.Data, b.Data);
  EXPECT_EQ(a.Authority, b.Authority);
  EXPECT_EQ(a.Notes, b.Notes);
  EXPECT_EQ(a.CurrencyType, b.CurrencyType);
  EXPECT_EQ(a.CurrencyAmount, b.CurrencyAmount);
  EXPECT_EQ(a.ScanFile, b.ScanFile);
  EXPECT_EQ(a.IdentErr, b.IdentErr);
  EXPECT_EQ(a.CntImob, b.CntImob);
  EXPECT_EQ(a.RegImpAllPers, b.RegImpAllPers);
}

TEST_F(IntDeedCtl, TypeListByMode) {
  struct {
    bool systematic, specific;
    int rows, dropDown;
    bool ownerDrawn, hasGroup8;
  } cases[] = {
      {false, false, kDeedTypeCount, 20, true, true},  // outside systematic mode specific types are always on
      {false, true, kDeedTypeCount, 20, true, true},
      {true, true, kDeedTypeCount - 1, 20, true, false},
      {true, false, kDeedGroupCount - 1, 11, false, false},
  };
  for (const auto& c : cases) {
    int rows = 0;
    bool owner = false;
    const std::vector<TDeedTypeRow> list = DeedTypeRows(c.systematic, c.specific, rows, owner);
    SCOPED_TRACE(testing::Message() << c.systematic << c.specific);
    EXPECT_EQ(int(list.size()), c.rows);
    EXPECT_EQ(rows, c.dropDown);
    EXPECT_EQ(owner, c.ownerDrawn);
    EXPECT_EQ(std::any_of(list.begin(), list.end(), [](const TDeedTypeRow& r) { return r.Object == -9; }), c.hasGroup8);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].Object, -1);
    EXPECT_EQ(list[0].Shown(), QStringLiteral("Act administrativ"));
    // Every specific type follows its own group.
    int group = -1;
    for (const TDeedTypeRow& r : list) {
      if (r.Group()) {
        group = r.Type();
        continue;
      }
      EXPECT_EQ(GetDeedTypeItem(r.Type()).idDT, group) << r.Type();
      EXPECT_TRUE(r.Shown().startsWith(QStringLiteral("- ")));
      EXPECT_EQ(r.Marked, IsDeedTypeInSpecialSet(r.Type()));
    }
  }
  int rows = 0;
  bool owner = false;
  const auto list = DeedTypeRows(false, true, rows, owner);
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const TDeedTypeRow& r) { return r.Marked; }), 12);
  EXPECT_EQ(DeedCurrencyCodes().size(), 16);
  EXPECT_EQ(DeedCurrencyCodes().value(13), QStringLiteral("RON"));
}

TEST_F(IntDeedCtl, ConfirmingAnUnchangedDeedReturnsItEqualInBothModes) {
  for (bool systematic : {false, true})
    for (bool specific : {false, true}) {
      SCOPED_TRACE(testing::Message() << systematic << specific);
      Mode(systematic, specific);
      QTemporaryDir scans;
      ctl.AttachDir1 = scans.path();
      ASSERT_TRUE(QDir(scans.path()).mkpath(QStringLiteral("acte")));
      test::Touch(scans.filePath(QStringLiteral("acte/x.pdf")));
      const TDeed in = FullDeed();
      ctl.SetDeed(in, false);
      ASSERT_TRUE(ctl.Accept()) << Last().toStdString();
      ExpectSameDeed(ctl.Deed(), in);
      // Shown under its group when specific types are off, still kept.
      EXPECT_EQ(ctl.SelectedDeedType(), systematic && !specific ? 2 : 275);
      // Notes, currency and value are shown only in systematic mode.
      EXPECT_EQ(ctl.Notes.isEmpty(), !systematic);
      EXPECT_EQ(ctl.Currency, systematic ? 13 : -1);
    }
}

TEST_F(IntDeedCtl, ChangedFieldsAreCleanedAndAPickedTypeReplaces) {
  Mode(true, false);
  TDeed in = FullDeed();
  in.ScanFile.clear();
  ctl.SetDeed(in, false);
  ctl.Number = QStringLiteral("  77\r\n  bis ");
  ctl.Authority = QStringLiteral(" Notar   X ");
  ctl.Notes = QStringLiteral("a   b\r\n\r\n");
  ctl.SelectTypeRow(0);  // the user picks group 0
  ASSERT_TRUE(ctl.Accept()) << Last().toStdString();
  EXPECT_EQ(ctl.Deed().Number, QStringLiteral("77 bis"));
  EXPECT_EQ(ctl.Deed().Authority, QStringLiteral("Notar X"));
  EXPECT_EQ(ctl.Deed().Notes, QStringLiteral("a b"));
  EXPECT_EQ(ctl.Deed().FDeedType, 0);
  EXPECT_TRUE(ctl.CjEnabled()) << "group 0 in systematic mode without specific types";
  // A date without a time part after the user changes it.
  ctl.SetDeed(in, false);
  ctl.Date = QDate(2026, 3, 4);
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Deed().Data, double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 4))));
}

TEST_F(IntDeedCtl, NoDateBoxFollowsTheDeed) {
  Mode(false, true);
  TDeed d = FullDeed();
  d.Data = 0;
  d.ScanFile.clear();
  ctl.SetDeed(d, true);
  EXPECT_TRUE(ctl.AccNoData);
  EXPECT_FALSE(ctl.DateEnabled());
  EXPECT_EQ(ctl.Date, QDate::currentDate());
  ASSERT_TRUE(ctl.Accept());
  EXPECT_EQ(ctl.Deed().Data, 0);
  // Without a number the box keeps its state.
  TIntDeedCtl other;
  other.Init(false, true, QString());
  d.Number.clear();
  other.SetDeed(d, true);
  EXPECT_FALSE(other.AccNoData);
}

// The scanned file follows the record dialogs' one rule: found in the first
// folder, else the second; opened only as an existing scan, never a program or
// another kind; a chosen full name loses whole leading folders only.
TEST_F(IntDeedCtl, ScannedFileResolvedOpenedAndKeptRelative) {
  QTemporaryDir one, two;
  test::Touch(one.filePath(QStringLiteral("acte/a.pdf")));
  test::Touch(two.filePath(QStringLiteral("b.jpeg")));
  test::Touch(one.filePath(QStringLiteral("a.docx")));
  test::Touch(one.filePath(QStringLiteral("run.png")));
  QFile::setPermissions(one.filePath(QStringLiteral("run.png")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  TIntDeedCtl ctl;
  ctl.AttachDir1 = one.path();  // no trailing "/", as the folders come from the settings
  ctl.AttachDir2 = two.path();
  const std::pair<QString, QString> openable[] = {
      {QStringLiteral("acte/a.pdf"), one.filePath(QStringLiteral("acte/a.pdf"))},
      {QStringLiteral(" b.jpeg"), two.filePath(QStringLiteral("b.jpeg"))},
      {QStringLiteral("a.docx"), QString()},
      {QStringLiteral("run.png"), QString()},
      {QStringLiteral("acte"), QString()},
      {QStringLiteral("lipsa.pdf"), QString()},
  };
  for (const auto& [name, want] : openable) {
    ctl.ScanFile = name;
    EXPECT_EQ(ctl.OpenableScanFile(), want) << name.toStdString();
  }
  const std::pair<QString, QString> relative[] = {
      {one.filePath(QStringLiteral("acte/a.pdf")), QStringLiteral("acte/a.pdf")},
      {two.filePath(QStringLiteral("b.jpeg")), QStringLiteral("b.jpeg")},
      {one.path() + QStringLiteral("x/c.pdf"), one.path() + QStringLiteral("x/c.pdf")},
      {QStringLiteral("rel/c.pdf"), QStringLiteral("rel/c.pdf")},
  };
  for (const auto& [name, want] : relative) {
    ctl.ScanFile = name;
    ctl.MakeScanFileRelative();
    EXPECT_EQ(ctl.ScanFile, want) << name.toStdString();
  }
}

TEST_F(IntDeedCtl, ChecksInOrderWithTheFieldToFocus) {
  Mode(true, true);
  const QString noDate =
      QStringLiteral("data sau bifaţi câmpul \"Acceptă actele fără dată\" din fereastra cu lista de acte");
  struct TCase {
    const char* what;
    std::function<void(TIntDeedCtl&)> edit;
    int msg;
    QString a1, a2;
    TDeedField focus;
  };
  const TCase cases[] = {
      {"no date", [](TIntDeedCtl& c) { c.Date = QDate(); c.SelectTypeRow(-1); c.Authority.clear(); }, 16, noDate, {},
       TDeedField::Date},
      {"no type", [](TIntDeedCtl& c) { c.SelectTypeRow(-1); c.Authority.clear(); }, 16,
       QStringLiteral("tipul actului"), {}, TDeedField::Type},
      {"no authority", [](TIntDeedCtl& c) { c.Authority = QStringLiteral("  "); }, 16,
       QStringLiteral("autoritatea emitentă"), {}, TDeedField::Authority},
      {"value without currency", [](TIntDeedCtl& c) { c.Currency = -1; }, 206, {}, {}, TDeedField::Currency},
      {"currency without value", [](TIntDeedCtl& c) { c.Value = 0; }, 207, {}, {}, TDeedField::Value},
      {"scan missing", [](TIntDeedCtl& c) { c.ScanFile = QStringLiteral("lipsa.pdf"); c.Number = QString(51, u'1'); },
       126, QString(), {}, TDeedField::ScanFile},
      {"long number", [](TIntDeedCtl& c) { c.Number = QString(51, u'1'); c.Authority = QString(51, u'a'); }, 261,
       QStringLiteral("Număr act"), QStringLiteral("50"), TDeedField::Number},
      {"long authority", [](TIntDeedCtl& c) { c.Authority = QString(51, u'a'); c.Notes = QString(4001, u'n'); }, 261,
       QStringLiteral("Autoritatea emitentă a actului"), QStringLiteral("50"), TDeedField::Authority},
      {"long notes", [](TIntDeedCtl& c) { c.Notes = QString(4001, u'n'); }, 261,
       QStringLiteral("Observaţii (Acte adiţionale)"), QStringLiteral("4000"), TDeedField::Notes},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDeed d = FullDeed();
    d.ScanFile.clear();
    ctl.SetDeed(d, false);
    c.edit(ctl);
    sink.errors.clear();
    EXPECT_FALSE(ctl.Accept());
    QString a1 = c.a1;
    if (c.msg == 126) a1 = ctl.ScanFileName();
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(Last(), GetMsgVUD(c.msg, a1, c.a2));
    EXPECT_EQ(ctl.FocusField(), c.focus);
  }
  // Type 9 needs neither date nor authority nor currency; only the lengths.
  TDeed reg;
  reg.FDeedType = 9;
  reg.CurrencyAmount = 5;
  ctl.SetDeed(reg, false);
  ctl.Date = QDate();
  ASSERT_TRUE(ctl.Accept()) << Last().toStdString();
  ctl.Number = QString(51, u'1');
  EXPECT_FALSE(ctl.Accept());
  EXPECT_EQ(ctl.FocusField(), TDeedField::Number);
}

TEST_F(IntDeedCtl, CountyCommissionAndNotaryInBothPositions) {
  Mode(false, true);
  TDeed d = FullDeed();
  d.FDeedType = 469;
  ctl.SetDeed(d, false);
  EXPECT_TRUE(ctl.CjEnabled());
  EXPECT_FALSE(ctl.NpEnabled());
  EXPECT_EQ(ctl.TypeHint(), GetDeedTypeItem(GetDeedTypeItem(469).idDT).Name);
  ctl.AddComJud();
  EXPECT_EQ(ctl.Authority, QStringLiteral("CJPSDPAT Cluj"));

  d.FDeedType = 275;
  struct {
    const char* authority;
    const char* answer;
    const char* result;
  } cases[] = {
      {"", " BNP Ştefan Ion ", "BNP Ştefan Ion"},                          // empty: the answer alone
      {"Judecătoria Cluj", "BNP Ştefan Ion", "Judecătoria Cluj, BNP Ştefan Ion"},  // appended
      {"BNP Ştefan Ion, Cluj", "BNP Ştefan Ion", "BNP Ştefan Ion, Cluj"},  // already there
      {"bnp stefan ion, Cluj", "BNP Ştefan Ion", "BNP Ştefan Ion, Cluj"},  // rewritten in place
      {"X, bnp STEFAN ion", "BNP Ştefan Ion", "X, BNP Ştefan Ion"},        // in place, at the end
      {"X", "", "X"},                                                      // nothing chosen
  };
  for (const auto& c : cases) {
    d.Authority = QString::fromUtf8(c.authority);
    ctl.SetDeed(d, false);
    ASSERT_TRUE(ctl.NpEnabled());
    QString given;
    ctl.AddNotPub([&](const QString& a) {
      given = a;
      return QString::fromUtf8(c.answer);
    });
    EXPECT_EQ(ctl.Authority, QString::fromUtf8(c.result)) << c.authority;
    EXPECT_FALSE(given.contains(QStringLiteral(", "))) << "the picker gets \", \" as \",\"";
  }
}

TEST_F(IntDeedCtl, FavoritesAddRepeatPickDelete) {
  PLOVIT_REQUIRE_TOOL("python3");
  QString msg;
  EXPECT_FALSE(AddDeedToFavorites(TDeed(), msg));
  EXPECT_FALSE(QFile::exists(VudIniFileName));
  // As the settings file keeps it: a date without time, a trimmed authority.
  TDeed a = FullDeed();
  a.Data = 45000;
  a.Authority = a.Authority.trimmed();
  TDeed b = a, c = a;
  b.Number = QStringLiteral("2");
  c.Number = QStringLiteral("3");
  ASSERT_TRUE(AddDeedToFavorites(a, msg));
  EXPECT_EQ(msg, MsgBlock1(QStringLiteral("Documentul a fost adăugat în lista de documente favorite."), {}, {}));
  ASSERT_TRUE(AddDeedToFavorites(b, msg));
  QFile f(VudIniFileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  EXPECT_FALSE(AddDeedToFavorites(a, msg));
  EXPECT_EQ(msg, MsgBlock1(QStringLiteral("Documentul există deja salvat în lista de documente favorite!"), {}, {}));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  f.close();

  // A deed with a time part and a trailing blank, as the settings file cannot
  // keep them: added once, then found.
  TDeed timed = FullDeed();
  timed.Number = QStringLiteral("timed");
  ASSERT_TRUE(AddDeedToFavorites(timed, msg));
  EXPECT_FALSE(AddDeedToFavorites(timed, msg)) << "added twice";
  {
    TIniFis ini(VudIniFileName, false);
    ini.EraseSection(QStringLiteral("DocumentsFav2"));
    ini.WriteInteger(QStringLiteral("Documents favorites"), QStringLiteral("Count"), 2);
  }

  // A hand-made gap: section 0 gone; the new one follows the highest, nothing overwritten.
  {
    TIniFis ini(VudIniFileName, false);
    ini.EraseSection(QStringLiteral("DocumentsFav0"));
  }
  ASSERT_TRUE(AddDeedToFavorites(c, msg));
  QJsonObject s = PySections();
  EXPECT_EQ(s["Documents favorites"].toObject()["Count"].toString(), "3");
  EXPECT_FALSE(s.contains("DocumentsFav0"));
  EXPECT_TRUE(s.contains("DocumentsFav1"));
  EXPECT_TRUE(s.contains("DocumentsFav2"));
  EXPECT_EQ(FavDeedCount(), 3);

  // Picked newest first; deleting the newest rewrites the rest from 0, oldest first.
  QStringList offered;
  TDeed out;
  int count = 0;
  ASSERT_TRUE(SelectDeedFromFavorites(
      [&](const QString& word, TStringList& items, int& sel, bool& changed) {
        EXPECT_EQ(word, QStringLiteral("un document"));
        offered = items.ToStringList();
        items.Delete(0);
        sel = 0;
        changed = true;
        return true;
      },
      out, count));
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(offered[0], c.GetText(true, true, true, true));
  EXPECT_TRUE(out.IsEqualWith(b));
  EXPECT_EQ(count, 1);
  s = PySections();
  EXPECT_EQ(s["Documents favorites"].toObject()["Count"].toString(), "1");
  EXPECT_TRUE(s.contains("DocumentsFav0"));
  EXPECT_FALSE(s.contains("DocumentsFav1"));
  EXPECT_FALSE(s.contains("DocumentsFav2"));
  // Deleting the last leaves no "Count".
  ASSERT_FALSE(SelectDeedFromFavorites(
      [&](const QString&, TStringList& items, int& sel, bool& changed) {
        items.Clear();
        sel = -1;
        changed = true;
        return true;
      },
      out, count));
  EXPECT_EQ(count, 0);
  s = PySections();
  EXPECT_FALSE(s.contains("Documents favorites"));
  EXPECT_FALSE(s.contains("DocumentsFav0"));
}

}  // namespace
