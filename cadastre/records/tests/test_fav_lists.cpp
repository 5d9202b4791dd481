// The favourite localities and persons: adding, the refused repeat, the
// pick newest first, deletions and moves written back dense from 0 (read back
// by python3's configparser), and a "VUD.ini" that cannot be written left
// byte for byte.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FavLists.h"
#include "FctStr.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

class FavLists : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    saved = cadastre::VudIniFileName;
    cadastre::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    SetMsgSink(&sink);
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    cadastre::VudIniFileName = saved;
  }
  // Every section of the file as python3 reads it: {section: {key: value}}.
  QJsonObject PySections() {
    const char* code =
        "import configparser,json,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='utf-16')\n"
        "print(json.dumps({s:dict(c[s]) for s in c.sections()}))\n";
    const test::ProcResult r = test::Run(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(code), cadastre::VudIniFileName});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
  }
  QTemporaryDir dir;
  QString saved;
  TErrSink sink;
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TLocalitate Loc(int32_t siruta, const QString& zip) {
  TLocalitate l;
  l.Siruta = siruta;
  l.ZipCode = zip;
  return l;
}

TPerson Pers(uint8_t kind, const QString& name, const QString& legal = QString()) {
  TPerson p;
  p.PersType = kind;
  p.SetLastName(name);
  p.CnpCui = QStringLiteral("1800101221144");
  if (!legal.isEmpty()) p.LegalPerson.SetLastName(legal);
  return p;
}

// A chooser that records what it was offered and applies an edit.
struct TScript {
  QString word;
  QStringList offered;
  std::function<void(TStringList&, int&)> edit = [](TStringList&, int&) {};
  bool ok = true;
  TFavChooser Chooser() {
    return [this](const QString& w, TStringList& items, int& selected, bool& changed) {
      word = w;
      offered = items.ToStringList();
      edit(items, selected);
      changed = items.ToStringList() != offered;
      return ok;
    };
  }
};

TEST_F(FavLists, LocalitiesAddRefuseRepeatPickNewestFirst) {
  PLOVIT_REQUIRE_TOOL("python3");
  QString msg;
  EXPECT_FALSE(AddLocToFav(TLocalitate(), msg));
  EXPECT_TRUE(msg.isEmpty());
  EXPECT_FALSE(QFile::exists(cadastre::VudIniFileName)) << "an empty record opened the file";
  ASSERT_TRUE(AddLocToFav(Loc(10, QStringLiteral("100")), msg));
  EXPECT_EQ(msg, MsgBlock1(QStringLiteral("Localitatea a fost adăugată în lista de localităţi favorite."), {}, {}));
  ASSERT_TRUE(AddLocToFav(Loc(20, QStringLiteral("200")), msg));
  const QByteArray before = ReadAll(cadastre::VudIniFileName);
  EXPECT_FALSE(AddLocToFav(Loc(10, QStringLiteral("100")), msg));
  EXPECT_EQ(msg, MsgBlock1(QStringLiteral("Localitatea există deja salvată în lista de localităţi favorite!"), {}, {}));
  EXPECT_EQ(ReadAll(cadastre::VudIniFileName), before);
  // Same SIRUTA, other postal code: another favourite.
  EXPECT_TRUE(AddLocToFav(Loc(10, QStringLiteral("101")), msg));
  EXPECT_EQ(FavLocCount(), 3);

  const QJsonObject s = PySections();
  EXPECT_EQ(s["Loc favorites"].toObject()["Count"].toString(), "3");
  EXPECT_EQ(s["LocFav0"].toObject()["Siruta"].toString(), "10");
  EXPECT_EQ(s["LocFav1"].toObject()["Siruta"].toString(), "20");
  EXPECT_EQ(s["LocFav2"].toObject()["ZipCode"].toString(), "101");

  TScript script;
  script.edit = [](TStringList&, int& sel) { sel = 0; };
  TLocalitate out = Loc(99, QStringLiteral("x"));
  int count = -1;
  ASSERT_TRUE(LoadLocFromFav(script.Chooser(), true, out, count));
  EXPECT_EQ(script.word, "o localitate");
  ASSERT_EQ(script.offered.size(), 3);
  EXPECT_EQ(script.offered[0], Loc(10, QStringLiteral("101")).GetTextLoc(true));
  EXPECT_TRUE(out.IsEqualWith(Loc(10, QStringLiteral("101"))));
  EXPECT_EQ(count, 3);
}

TEST_F(FavLists, PersonsKindsAndLegalRepresentative) {
  QString msg;
  for (uint8_t kind : {uint8_t(pkNeident), uint8_t(pkUatNeident)}) {
    EXPECT_FALSE(AddPersToFav(Pers(kind, QStringLiteral("X")), msg));
    EXPECT_TRUE(msg.isEmpty());
  }
  EXPECT_FALSE(AddPersToFav(TPerson(), msg));
  EXPECT_TRUE(AddPersToFav(Pers(pkJuridica, QStringLiteral("SC ALFA SRL"), QStringLiteral("Pop")), msg));
  EXPECT_EQ(msg, MsgBlock1(QStringLiteral("Persoana a fost adăugată în lista de persoane favorite."), {}, {}));
  EXPECT_TRUE(AddPersToFav(Pers(pkJuridica, QStringLiteral("SC ALFA SRL"), QStringLiteral("Ionescu")), msg));
  EXPECT_FALSE(AddPersToFav(Pers(pkJuridica, QStringLiteral("SC ALFA SRL"), QStringLiteral("Pop")), msg));
  EXPECT_EQ(msg, MsgBlock1(QStringLiteral("Persoana există deja salvată în lista de persoane favorite!"), {}, {}));
  EXPECT_EQ(FavPersCount(), 2);

  TScript script;
  script.edit = [](TStringList&, int& sel) { sel = 1; };
  TPerson out;
  int count = 0;
  ASSERT_TRUE(LoadPersFromFav(script.Chooser(), out, count));
  EXPECT_EQ(script.word, "o persoană");
  EXPECT_EQ(out.LegalPerson.LastName(), "Pop");  // the oldest is shown last
  EXPECT_EQ(script.offered[1], out.GetTextWithLegalPerson());
}

TEST_F(FavLists, DeleteMoveAndCancelWrittenBackDense) {
  PLOVIT_REQUIRE_TOOL("python3");
  QString msg;
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(AddLocToFav(Loc(i, QString()), msg));
  TLocalitate out;
  int count = 0;
  // Cancel after edits: nothing changes.
  TScript cancel;
  cancel.ok = false;
  cancel.edit = [](TStringList& items, int&) { items.Delete(0); };
  const QByteArray before = ReadAll(cadastre::VudIniFileName);
  EXPECT_FALSE(LoadLocFromFav(cancel.Chooser(), false, out, count));
  EXPECT_EQ(ReadAll(cadastre::VudIniFileName), before);
  // Shown 4 3 2 1: delete 3, move 1 to the top, no selection.
  TScript edit;
  edit.edit = [](TStringList& items, int& sel) {
    items.Delete(1);
    const QString t = items.Strings(2);
    const intptr_t o = items.Objects(2);
    items.Delete(2);
    items.Insert(0, t, o);
    sel = -1;
  };
  EXPECT_FALSE(LoadLocFromFav(edit.Chooser(), false, out, count));
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_EQ(count, 3);
  QJsonObject s = PySections();
  EXPECT_EQ(s["Loc favorites"].toObject()["Count"].toString(), "3");
  // Oldest first in the file: 2, 4, 1 (shown 1 4 2).
  EXPECT_EQ(s["LocFav0"].toObject()["Siruta"].toString(), "2");
  EXPECT_EQ(s["LocFav1"].toObject()["Siruta"].toString(), "4");
  EXPECT_EQ(s["LocFav2"].toObject()["Siruta"].toString(), "1");
  EXPECT_FALSE(s.contains("LocFav3"));
  // Delete everything: neither the list section nor an item section is left.
  TScript all;
  all.edit = [](TStringList& items, int&) {
    while (items.Count()) items.Delete(0);
  };
  EXPECT_FALSE(LoadLocFromFav(all.Chooser(), false, out, count));
  EXPECT_EQ(count, 0);
  s = PySections();
  for (const QString& k : s.keys()) EXPECT_FALSE(k.startsWith("Loc")) << k.toStdString();
  TScript none;
  EXPECT_FALSE(LoadLocFromFav(none.Chooser(), false, out, count));
  EXPECT_TRUE(none.word.isEmpty()) << "an empty list was offered";
}

TEST_F(FavLists, ReadOnlyFileLeftByteForByte) {
  QString msg;
  ASSERT_TRUE(AddLocToFav(Loc(1, QString()), msg));
  ASSERT_TRUE(AddLocToFav(Loc(2, QString()), msg));
  const QByteArray before = ReadAll(cadastre::VudIniFileName);
  ASSERT_TRUE(QFile::setPermissions(cadastre::VudIniFileName, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  sink.errors.clear();
  EXPECT_FALSE(AddLocToFav(Loc(3, QString()), msg));
  EXPECT_TRUE(msg.isEmpty());
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(ReadAll(cadastre::VudIniFileName), before);
  // An edited pick list is not written either; the pick itself still works.
  TScript edit;
  edit.edit = [](TStringList& items, int& sel) {
    items.Delete(1);
    sel = 0;
  };
  TLocalitate out;
  int count = 0;
  EXPECT_TRUE(LoadLocFromFav(edit.Chooser(), false, out, count));
  EXPECT_EQ(out.Siruta, 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(sink.errors.size(), 2);
  EXPECT_EQ(ReadAll(cadastre::VudIniFileName), before);
}

}  // namespace
