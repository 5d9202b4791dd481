// Scanned PDFs found by identifier in a temporary tree, and the file names
// that works store relative to their folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "ShellOpen.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

struct WorkPathsReset {
  ~WorkPathsReset() {
    GWorkFileCM.clear(), GWorkFileSC.clear(), GWorkFileUAT.clear();
    BaseDirAttach1.clear(), BaseDirAttach2.clear(), GDirSectorFiles.clear();
    cadastre::IsSystematicMode = false;
  }
};

}  // namespace

TEST(WorkPaths, PdfSearchFindsExactlyTheMatchingFiles) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString root = tmp.path();
  for (const char* f : {"a/CF 12 34.pdf", "b/deep/CF 12 3.pdf", "Act 1234.pdf", "123 (2).pdf", "x/Act 123.pdf",
                        "Act 123.txt", "u/CF_77_5.pdf"})
    test::Touch(root + u'/' + QString::fromLatin1(f));
  struct Case {
    const char* id;
    const char* want;  // relative to the root, "" none
    const char* mask;
  } cases[] = {
      {"12/3", "b/deep/CF 12 3.pdf", "*12 3*.pdf / *12_3*.pdf"},
      {"123", "x/Act 123.pdf", "*123*.pdf"},
      {"77.5", "u/CF_77_5.pdf", "*77 5*.pdf / *77_5*.pdf"},
      {"999", "", "*999*.pdf"},
  };
  for (const Case& c : cases) {
    QString mask, used;
    const QString got = FindPdfByIdInFolder(root + u'/', QString::fromLatin1(c.id), mask, used);
    EXPECT_EQ(got, *c.want ? root + u'/' + QString::fromLatin1(c.want) : QString()) << c.id;
    EXPECT_EQ(mask, QString::fromLatin1(c.mask)) << c.id;
    EXPECT_EQ(used, root) << c.id;
  }
  QString mask, used;
  EXPECT_EQ(FindPdfByIdInFolder(root + QStringLiteral("/missing"), QStringLiteral("123"), mask, used), QString());
  EXPECT_EQ(FindPdfByIdInFolders(QString(), root + QStringLiteral("/x"), QStringLiteral("123"), mask, used),
            root + QStringLiteral("/x/Act 123.pdf"));
  EXPECT_EQ(used, root + QStringLiteral("/x")) << "the first folder is empty";
  EXPECT_EQ(FindPdfByIdInFolders(root + QStringLiteral("/a"), root + QStringLiteral("/x"), QStringLiteral("123"),
                                 mask, used),
            root + QStringLiteral("/x/Act 123.pdf"));
  EXPECT_EQ(used, root + QStringLiteral("/a"));
  auto* rec = new RecordingShellOpener();
  auto previous = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  EXPECT_TRUE(OpenPdfById(root, {}, QStringLiteral("12/3"), mask, used));
  ASSERT_EQ(rec->opened.size(), 1);
  EXPECT_EQ(rec->opened.at(0).toLocalFile(), root + QStringLiteral("/b/deep/CF 12 3.pdf"));
  EXPECT_FALSE(OpenPdfById(root, {}, QStringLiteral("4242"), mask, used));
  EXPECT_EQ(rec->opened.size(), 1);
  SetShellOpener(std::move(previous));
}

TEST(WorkPaths, RelativeFoldersAndExpandedNames) {
  WorkPathsReset reset;
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString w = tmp.path() + QStringLiteral("/W/");
  GWorkFileSC = w + QStringLiteral("S1/S1.SCxml");
  GWorkFileCM = w + QStringLiteral("M/lucrare.CMxml");
  struct Case {
    int kind;
    const char* rel;
    const char* file;
    QString want;
  } cases[] = {
      {2, "..\\Acte\\", "", w + QStringLiteral("Acte/")},
      {2, "", "", w + QStringLiteral("S1/")},
      {2, "\\Scan\\", "", w + QStringLiteral("S1/Scan/")},
      {2, "Scan/a", "", w + QStringLiteral("S1/Scan/a")},
      {2, "../../x", "", tmp.path() + QStringLiteral("/x")},
      {1, "Acte\\", "", w + QStringLiteral("M/Acte/")},
      {2, "/abs/dir/", "", QStringLiteral("/abs/dir/")},
      {4, "Acte/", "/other/f.CMxml", QStringLiteral("/other/Acte/")},
      {4, "Acte/", "", QString()},
      {4, "", "", QString()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetWorkRelativePath(c.kind, QString::fromLatin1(c.rel), QString::fromLatin1(c.file), QString()), c.want)
        << c.kind << " " << c.rel;
  EXPECT_EQ(QDir::currentPath(), QDir::currentPath());
  const QString cwd = QDir::currentPath();
  GetWorkRelativePath(2, QStringLiteral("..\\Acte\\"), {}, {});
  EXPECT_EQ(QDir::currentPath(), cwd) << "the current folder is never changed";

  cadastre::IsSystematicMode = true;
  BaseDirAttach1 = QStringLiteral("..\\Acte\\");
  EXPECT_EQ(ExpandModelFileName(QStringLiteral("a.pdf")), w + QStringLiteral("Acte/a.pdf"));
  BaseDirAttach2 = QStringLiteral("Doua\\");
  test::Touch(w + QStringLiteral("S1/Doua/b.pdf"));
  EXPECT_EQ(ExpandModelFileName(QStringLiteral("b.pdf")), w + QStringLiteral("S1/Doua/b.pdf"));
  EXPECT_EQ(ExpandModelFileName(QStringLiteral("c.pdf")), w + QStringLiteral("Acte/c.pdf"));
  EXPECT_EQ(ExpandScanFileName(QStringLiteral("b.pdf")), w + QStringLiteral("S1/Doua/b.pdf"));
  EXPECT_EQ(ExpandModelFileName(QString()), QString());
  EXPECT_EQ(ExpandModelFileName(QStringLiteral("/nowhere/x.pdf")), QStringLiteral("/nowhere/x.pdf"));
  EXPECT_EQ(ExpandModelFileName(w + QStringLiteral("S1/Doua/../Doua/b.pdf")), w + QStringLiteral("S1/Doua/b.pdf"));
  // The form that also tells whether the name is a file: the same name, and
  // a folder named like a file is no file, in either folder.
  QDir().mkpath(w + QStringLiteral("S1/Doua/d.pdf"));
  QDir().mkpath(w + QStringLiteral("Acte/e.pdf"));
  test::Touch(w + QStringLiteral("Acte/f.pdf"));
  for (const QString& n : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf"),
                           QStringLiteral("d.pdf"), QStringLiteral("e.pdf"), QStringLiteral("f.pdf"), QString(),
                           QStringLiteral("/nowhere/x.pdf")}) {
    bool isFile = true;
    const QString full = ExpandModelFileName(n, isFile);
    EXPECT_EQ(full, ExpandModelFileName(n)) << n.toStdString();
    EXPECT_EQ(isFile, !full.isEmpty() && QFileInfo(full).isFile()) << n.toStdString();
  }
  cadastre::IsSystematicMode = false;
  EXPECT_EQ(ExpandModelFileName(QStringLiteral("a.pdf")), w + QStringLiteral("Acte/a.pdf"));
  GWorkFileUAT = w + QStringLiteral("U/u.UATxml");
  GDirSectorFiles = QStringLiteral("Sectoare\\");
  EXPECT_EQ(ExpandSectorFileName(QStringLiteral("S1.SCxml")), w + QStringLiteral("U/Sectoare/S1.SCxml"));
  EXPECT_EQ(ExpandSectorFileName(QString()), QString());
}
