// The work panel's text rules: duplicate-number lists normalised with the
// beep flag only on a change, the characters a path edit refuses ("/" is the
// separator here), paths of works made on either system resolved against the
// UAT file's folder, and the sector folder as typed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "UATWorkPaths.h"

namespace plovit::cadastre::editing {
namespace {

TEST(UATWorkPaths, DuplicateNumbersNormalised) {
  struct {
    QString In, Out;
    bool Changed;
  } cases[] = {
      {"12; 13 ,12", "12,13", true},
      {"1;1, 2", "1,2", true},
      {"1,2", "1,2", false},
      {"  7  ", "7", true},
      {"", "", false},
      {";,; ", "", true},
      {QString("3\t,4") , "3,4", true},
      {"a b  c", "a,b,c", true},
  };
  for (const auto& c : cases) {
    bool changed = !c.Changed;
    EXPECT_EQ(NormalizeOmitDblNr(c.In, &changed), c.Out) << c.In.toStdString();
    EXPECT_EQ(changed, c.Changed) << c.In.toStdString();
  }
}

TEST(UATWorkPaths, RefusedPathCharacters) {
  for (QChar c : QString("\"*<>?|")) EXPECT_TRUE(IsRefusedPathChar(c)) << c.toLatin1();
  for (QChar c : QString("/\\.-_ aZ9ş:")) EXPECT_FALSE(IsRefusedPathChar(c)) << QString(c).toStdString();
}

TEST(UATWorkPaths, StoredPathsResolve) {
  const QString uat = "/home/u/lucrari/Comuna.uat";
  struct {
    QString Stored, Resolved;
  } cases[] = {
      {"SC\\sector1.xml", "/home/u/lucrari/SC/sector1.xml"},
      {"SC/sector1.xml", "/home/u/lucrari/SC/sector1.xml"},
      // Windows roots do not exist here: read below the UAT file's folder.
      {"C:\\Lucrari\\plan.dwg", "/home/u/lucrari/Lucrari/plan.dwg"},
      {"d:plan.dwg", "/home/u/lucrari/plan.dwg"},
      {"\\Lucrari\\semn.png", "/home/u/lucrari/Lucrari/semn.png"},
      {" SC/s.xml ", "/home/u/lucrari/SC/s.xml"},
      {"/srv/db.mdb", "/srv/db.mdb"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveWorkPath(c.Stored, uat), c.Resolved) << c.Stored.toStdString();
  // Without a UAT file a relative path stays relative.
  EXPECT_EQ(ResolveWorkPath("SC\\s.xml", ""), "SC/s.xml");
}

TEST(UATWorkPaths, WindowsMadePathOpensAFileHere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath("SC"));
  QFile f(dir.path() + "/SC/s1.xml");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  for (const char* stored : {"SC\\s1.xml", "C:\\SC\\s1.xml", "\\SC\\s1.xml", "SC/s1.xml"})
    EXPECT_TRUE(QFile::exists(ResolveWorkPath(stored, dir.path() + "/w.uat"))) << stored;
}

TEST(UATWorkPaths, SectorFolderTyped) {
  const QString uat = "/home/u/lucrari/Comuna.uat";
  EXPECT_EQ(SectorFolderTyped("  /home/u/lucrari/SC  ", uat), "SC/");
  EXPECT_EQ(SectorFolderTyped("/home/u/lucrari/SC/", uat), "SC/");
  EXPECT_EQ(SectorFolderTyped("/home/u/alta/SC", uat), "/home/u/alta/SC/");
  EXPECT_EQ(SectorFolderTyped("/home/u/lucrari/SC", ""), "/home/u/lucrari/SC/");
  EXPECT_EQ(SectorFolderTyped("SC\\sub", uat), "SC/sub/");
  EXPECT_EQ(SectorFolderTyped("   ", uat), "");
  // Exact case: a folder differing in case is not under the UAT folder.
  EXPECT_EQ(SectorFolderTyped("/home/u/Lucrari/SC", uat), "/home/u/Lucrari/SC/");
}

}  // namespace
namespace {

// A file of the work is handed to its program only when it exists and has
// the kind its edit names; a folder, a missing file or another kind is not.
TEST(UATWorkPaths, ShellOpenOnlyAnExistingFileOfTheEditsKind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString d = dir.path() + "/";
  for (const char* n : {"plan.DWG", "plan.dxf", "semn.png", "semn.tiff", "date.accdb", "date.mdb", "run.sh"}) {
    QFile f(d + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(d).mkdir("dosar.dwg"));
  using K = TUATFileKind;
  using R = TUATOpenCheck;
  struct {
    K Kind;
    const char* Name;
    R Result;
  } cases[] = {
      {K::Drawing, "plan.DWG", R::Ok},        {K::Drawing, "plan.dxf", R::Ok},
      {K::Drawing, "semn.png", R::WrongKind}, {K::Drawing, "run.sh", R::WrongKind},
      {K::Drawing, "lipsa.dwg", R::Missing},  {K::Drawing, "dosar.dwg", R::Missing},
      {K::Signature, "semn.png", R::Ok},      {K::Signature, "semn.tiff", R::Ok},
      {K::Signature, "date.mdb", R::WrongKind}, {K::Database, "date.accdb", R::Ok},
      {K::Database, "date.mdb", R::Ok},       {K::Database, "run.sh", R::WrongKind},
  };
  for (const auto& c : cases) EXPECT_EQ(UATMayShellOpen(c.Kind, d + c.Name), c.Result) << c.Name;
  EXPECT_EQ(UATMayShellOpen(K::Drawing, ""), R::Missing);
}

}  // namespace
namespace {

TEST(UATWorkPaths, SectorPickerStartsInTheNearestKnownFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString d = dir.path() + "/";
  ASSERT_TRUE(QDir(d).mkpath("SC"));
  const QString uat = d + "w.uat";
  EXPECT_EQ(SectorPickerStart("SC\\", uat), d + "SC/");       // relative, Windows-made
  EXPECT_EQ(SectorPickerStart(d + "SC", ""), d + "SC/");      // absolute, no UAT file
  EXPECT_EQ(SectorPickerStart("lipsa/", uat), d);             // missing: the UAT folder
  EXPECT_EQ(SectorPickerStart("", uat), d);
  EXPECT_EQ(SectorPickerStart("lipsa/", "/nu/exista/w.uat"), QString());
  EXPECT_EQ(SectorPickerStart("", ""), QString());
}

}  // namespace
}  // namespace plovit::cadastre::editing
