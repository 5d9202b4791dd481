// The four lists of favourite descriptions: adding with the repeat refused,
// the index after the highest section when some are missing, choosing with the
// list edited, pruned and rewritten, the file read back by python3.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DescFav.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

struct Fixture {
  QTemporaryDir dir;
  QString file = dir.filePath("Plovit.ini");
  Fixture() { test::FaultWriteFile(file, QByteArray("\xff\xfe", 2)); }
};

TInfoSuplDM Desc(TDescType kind, const QString& text, const QStringList& pts = {}) {
  TInfoSuplDM d;
  switch (kind) {
    case tdtDescGen: d.DescGenPrel = text; break;
    case tdtDescConstr: d.DescConstr = text; break;
    case tdtDescCFveche: d.DescCFveche = text; break;
    default:
      d.DescOperUtl = text;
      d.SetCountPctUtl(int(pts.size()));
      for (int i = 0; i < pts.size(); ++i) d.SetPctUtl(i, pts[i]);
  }
  return d;
}

}  // namespace

TEST(DescFav, FourKindsAddedReadBackByPython) {
  Fixture fx;
  const TDescType kinds[] = {tdtDescGen, tdtDescConstr, tdtDescCFveche, tdtDescMas};
  const char* keys[] = {"DescGenPrel", "DescConstr", "DescCFveche", "DescOperUtl"};
  for (TDescType k : kinds) {
    TIniFis ini(fx.file, false);
    QString msg;
    EXPECT_TRUE(AddDescToFav(&ini, Desc(k, "prima\nlinie", {"P1", "P2"}), k, msg));
    EXPECT_EQ(msg, DescFavAddedMsg(k));
    EXPECT_FALSE(AddDescToFav(&ini, Desc(k, "prima\nlinie", {"P1", "P2"}), k, msg));
    EXPECT_EQ(msg, DescFavExistsMsg(k));
    EXPECT_EQ(DescFavCount(&ini, k), 1);
    ini.UpdateFile();
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(test::PyIniSection(fx.file, DescFavSection(kinds[i])), "Count=1");
    const QString item = test::PyIniSection(fx.file, DescFavPrefix(kinds[i]) + "0");
    EXPECT_TRUE(item.contains(QString::fromLatin1(keys[i]) + "=prima\\nlinie")) << item.toStdString();
  }
  EXPECT_TRUE(test::PyIniSection(fx.file, "DescMasFav0").contains("StrPctUtl=")) ;
  EXPECT_FALSE(test::PyIniSection(fx.file, "DescGenFav0").contains("DescConstr="));
}

TEST(DescFav, EmptyNeverAddedAndMeasurementsComparedWithTheirPoints) {
  Fixture fx;
  TIniFis ini(fx.file, false);
  QString msg = "x";
  EXPECT_FALSE(AddDescToFav(&ini, TInfoSuplDM(), tdtDescGen, msg));
  EXPECT_TRUE(msg.isEmpty());
  EXPECT_TRUE(AddDescToFav(&ini, Desc(tdtDescMas, "statie", {"A"}), tdtDescMas, msg));
  EXPECT_TRUE(AddDescToFav(&ini, Desc(tdtDescMas, "statie", {"B"}), tdtDescMas, msg));
  EXPECT_FALSE(AddDescToFav(&ini, Desc(tdtDescMas, "statie\n", {"B"}), tdtDescMas, msg));  // same lines
  EXPECT_EQ(DescFavCount(&ini, tdtDescMas), 2);
}

TEST(DescFav, AdditionTakesTheIndexAfterTheHighestSection) {
  Fixture fx;
  {
    TIniFis ini(fx.file, false);
    QString msg;
    for (const char* t : {"a", "b", "c"}) AddDescToFav(&ini, Desc(tdtDescGen, t), tdtDescGen, msg);
    ini.EraseSection("DescGenFav1");  // a hand-edited file
    ini.WriteInteger("DescGen favorites", "Count", 2);
    EXPECT_TRUE(AddDescToFav(&ini, Desc(tdtDescGen, "d"), tdtDescGen, msg));
    ini.UpdateFile();
  }
  // "c" at index 2 is not overwritten.
  EXPECT_TRUE(test::PyIniSection(fx.file, "DescGenFav2").contains("DescGenPrel=c"));
  EXPECT_TRUE(test::PyIniSection(fx.file, "DescGenFav3").contains("DescGenPrel=d"));
  EXPECT_EQ(test::PyIniSection(fx.file, "DescGen favorites"), "Count=4");
}

TEST(DescFav, ChoosingWithTheListEditedPrunedOrUnchanged) {
  Fixture fx;
  TIniFis ini(fx.file, false);
  QString msg;
  for (const char* t : {"a", "b", "c"}) AddDescToFav(&ini, Desc(tdtDescGen, t), tdtDescGen, msg);
  TInfoSuplDM out;
  int count = -1;
  QStringList shown;
  // Unchanged: the newest first, the file as it was.
  EXPECT_TRUE(LoadDescFromFav(&ini, tdtDescGen,
                              [&](std::vector<TDescFavEntry>& e, int& chosen, bool& changed) {
                                for (const auto& x : e) shown << x.text;
                                chosen = 2;
                                changed = false;
                                return true;
                              },
                              out, count));
  EXPECT_EQ(shown, (QStringList{"c", "b", "a"}));
  EXPECT_EQ(out.DescGenPrel, "a");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ini.ReadString("DescGenFav0", "DescGenPrel", ""), "a");
  // Edited entry chosen, one deleted, one moved.
  EXPECT_TRUE(LoadDescFromFav(&ini, tdtDescGen,
                              [&](std::vector<TDescFavEntry>& e, int& chosen, bool& changed) {
                                e[0].text = "c2";
                                e.erase(e.begin() + 1);  // "b" deleted
                                std::swap(e[0], e[1]);  // moved below "a"
                                chosen = 1;
                                changed = true;
                                return true;
                              },
                              out, count));
  EXPECT_EQ(out.DescGenPrel, "c2");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ini.ReadString("DescGenFav0", "DescGenPrel", ""), "c2");  // the order of the list: "a" on top is the newest
  EXPECT_EQ(ini.ReadString("DescGenFav1", "DescGenPrel", ""), "a");
  EXPECT_FALSE(ini.SectionExists("DescGenFav2"));
  // Duplicates pruned, the newest kept.
  LoadDescFromFav(&ini, tdtDescGen,
                  [&](std::vector<TDescFavEntry>& e, int& chosen, bool& changed) {
                    e[1].text = e[0].text;
                    chosen = -1;
                    changed = true;
                    return true;
                  },
                  out, count);
  EXPECT_EQ(count, 1);
  // Every entry deleted: the list section goes.
  EXPECT_FALSE(LoadDescFromFav(&ini, tdtDescGen,
                               [&](std::vector<TDescFavEntry>& e, int& chosen, bool& changed) {
                                 e.clear();
                                 chosen = -1;
                                 changed = true;
                                 return true;
                               },
                               out, count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(ini.SectionExists("DescGen favorites"));
  EXPECT_FALSE(ini.SectionExists("DescGenFav0"));
  // Cancel or an empty list: nothing.
  EXPECT_FALSE(LoadDescFromFav(&ini, tdtDescGen, [](std::vector<TDescFavEntry>&, int&, bool&) { return true; }, out, count));
}
