// The window bounds and docked panels every editor saves: written and read
// back through one routine, the sizes scaled by the caller, and each key not
// in the file left at the editor's own default (the editors' defaults differ).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "EditorPanesLayout.h"

namespace plovit::cadastre::editing {
namespace {

struct TPanes {
  int dpi = 96;
  int left = 0, top = 0, right = 0, bottom = 0, windowState = 0;
  bool visibleFormChk = true, winIsDockedChk = false;
  int dockingIndexChk = 2, dockingWidthChk = 0, dockingHeightChk = 0;
  bool visibleFormPdf = false, winIsDockedPdf = false;
  int dockingIndexPdf = 1, dockingWidthPdf = 0, dockingHeightPdf = 0;
};

TEST(EditorPanesLayout, WrittenThenReadKeysMissingKeepTheirDefaults) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString s = QStringLiteral("Form setting");
  TPanes w;
  w.left = 10, w.top = 20, w.right = 1210, w.bottom = 820, w.windowState = 2;
  w.visibleFormChk = false, w.winIsDockedChk = true, w.dockingIndexChk = 0;
  w.dockingWidthChk = 400, w.dockingHeightChk = 200;
  w.visibleFormPdf = true, w.winIsDockedPdf = true, w.dockingIndexPdf = 3;
  w.dockingWidthPdf = 300, w.dockingHeightPdf = 500;
  {
    TIniFis ini(file, false);
    WritePanesLayout(ini, s, w);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const auto doubled = [&](const TIniFis& ini) {
    return [&ini, &s](const char* key, int def) {
      const int v = ini.ReadInteger(s, QLatin1String(key), -1);
      return v > 0 ? 2 * v : def;
    };
  };
  {
    const TIniFis ini(file, true);
    TPanes r;
    ReadPanesLayout(ini, s, r, doubled(ini));
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom, r.windowState}),
              (std::vector<int>{10, 20, 1210, 820, 2}));
    EXPECT_EQ((std::vector<bool>{r.visibleFormChk, r.winIsDockedChk, r.visibleFormPdf, r.winIsDockedPdf}),
              (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ((std::vector<int>{r.dockingIndexChk, r.dockingIndexPdf}), (std::vector<int>{0, 3}));
    EXPECT_EQ((std::vector<int>{r.dockingWidthChk, r.dockingHeightChk, r.dockingWidthPdf, r.dockingHeightPdf}),
              (std::vector<int>{800, 400, 600, 1000}));
  }
  // A file holding only the bounds: the panels keep what the editor preset.
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Form setting]\r\nLeft=5\r\nRight=900\r\nDockingWidthChk=0\r\n");
  }
  const TIniFis ini(file, true);
  TPanes r;
  r.winIsDockedChk = true;
  r.dockingWidthChk = 640, r.dockingHeightPdf = 480;
  ReadPanesLayout(ini, s, r, doubled(ini));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 900);
  EXPECT_TRUE(r.winIsDockedChk);
  EXPECT_TRUE(r.visibleFormChk);
  EXPECT_EQ(r.dockingIndexChk, 2);
  EXPECT_EQ(r.dockingWidthChk, 640);  // a size of 0 is none saved
  EXPECT_EQ(r.dockingHeightPdf, 480);
}

}  // namespace
}  // namespace plovit::cadastre::editing
