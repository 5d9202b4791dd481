// The rules of the sector editor without state: the columns of the table,
// the title strip and the caption, the panel's dates and duplicate lists,
// the files the shell may open, and the layout arithmetic (docking zones,
// panel sizes, splitters, the bottom bar) at several resolutions.
#include <gtest/gtest.h>

#include <QLocale>

#include "FileDocCad.h"
#include "GenSCRules.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCColumns, EighteenColumnsWithTheirCaptionsWidthsAndLimits) {
  const int widths[] = {29, 50, 45, 62, 62, 90, 42, 35, 80, 90, 120, 120, 120, 120, 100, 50, 100, 44};
  for (int c = 0; c < kSectorColCount; ++c) EXPECT_EQ(SCColumn(c).Width, widths[c]) << c;
  EXPECT_EQ(SCColCaptionLine(10), QStringLiteral("DESCRIEREA IMOBILULUI"));
  EXPECT_EQ(SCColCaptionLine(3), QString::fromUtf8("Suprafaţa parcelei (mp)"));
  EXPECT_EQ(SCColCaptionLine(13), QString::fromUtf8("ÎNSCRIERI"));
  EXPECT_EQ(SCColCaptionLine(17), QStringLiteral("Mesaje acceptate"));
  const struct {
    int col, maxLen;
    TSCColEdit edit;
  } limits[] = {{1, 20, ceHex},  {2, 20, ceText},  {3, 0, ceReal},   {5, 60, ceText}, {6, 12, ceText},
                {7, 60, ceText}, {8, 90, ceText},  {9, 120, ceText}, {10, 0, ceButton}, {14, 0, ceButton},
                {15, 10, ceText}, {16, 0, ceText}, {17, 0, ceButton}, {0, 0, ceNone}};
  for (const auto& l : limits) {
    EXPECT_EQ(SCColumn(l.col).MaxLen, l.maxLen) << l.col;
    EXPECT_EQ(SCColumn(l.col).Edit, l.edit) << l.col;
  }
  // A header never has more than three lines.
  for (int c = 0; c < kSectorColCount; ++c) EXPECT_LE(SCColHeader(c).count(QStringLiteral("\r\n")), 2) << c;
  EXPECT_EQ(SCColumn(18).Width, 0);
}

TEST(SCTitle, EachPartFilledOnlyWhenKnown) {
  const struct {
    const char *aut, *uat, *dest;
    bool intra;
    const char *loc, *sect, *want;
  } cases[] = {
      {"", "", "", false, "", "", "◊   Autorizat: ...   ◊   UAT ...   ◊   Sector cadastral nr. ...   ◊"},
      {"Popescu Ion", "Floreşti", "Intravilan", true, "Luna de Sus", "7",
       "◊   Autorizat: Popescu Ion   ◊   UAT Floreşti, Intravilan, Loc. Luna de Sus   ◊   Sector cadastral nr. 7   ◊"},
      {"", "Floreşti", "Extravilan", false, "Luna de Sus", "",
       "◊   Autorizat: ...   ◊   UAT Floreşti, Extravilan   ◊   Sector cadastral nr. ...   ◊"},
      {"", "Floreşti", "", false, "", "12",
       "◊   Autorizat: ...   ◊   UAT Floreşti   ◊   Sector cadastral nr. 12   ◊"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCTitleText(QString::fromUtf8(c.aut), QString::fromUtf8(c.uat), QString::fromUtf8(c.dest), c.intra,
                          QString::fromUtf8(c.loc), QString::fromUtf8(c.sect)),
              QString::fromUtf8(c.want));
}

TEST(SCCaption, FilePersonAndTheModifiedMark) {
  const QString base = QStringLiteral("Plovit - Sector cadastral");
  EXPECT_EQ(SCCaptionText(base, QStringLiteral("/a/b/S7.SCxml"), QStringLiteral("Popescu Ion"), QStringLiteral("RO-B-F 12"), true),
            QStringLiteral("Plovit - Sector cadastral [S7.SCxml] - [Autorizat: Popescu Ion, RO-B-F 12]*"));
  // Only both person texts make the person part.
  EXPECT_EQ(SCCaptionText(base, QString(), QStringLiteral("Popescu Ion"), QString(), false), base);
  EXPECT_EQ(SCCaptionMarked(base + "*", true), base + "*");
  EXPECT_EQ(SCCaptionMarked(base + "*", false), base);
}

TEST(SCPanelTexts, DatesWhateverTheLocaleAndDuplicateLists) {
  const QLocale was;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(SCDateText(QDate(2026, 4, 3)), QStringLiteral("03.04.2026"));
  EXPECT_EQ(SCDateFromText(QStringLiteral("03.04.2026")), QDate(2026, 4, 3));
  EXPECT_EQ(SCDateFromText(QStringLiteral("3/4/2026")), QDate(2026, 4, 3));
  EXPECT_FALSE(SCDateFromText(QStringLiteral("2026-04-03x")).isValid());
  EXPECT_FALSE(SCDateFromText(QStringLiteral("31.02.2026")).isValid());
  QLocale::setDefault(was);
  const struct {
    const char *typed, *kept;
  } lists[] = {{"12; 15 ,12", "12,15"}, {"  ", ""}, {"1,,2;;3", "1,2,3"}, {"7\t8", "78"}, {"A1 A1 b2", "A1,b2"}};
  for (const auto& l : lists) EXPECT_EQ(CleanOmitDblList(QString::fromUtf8(l.typed)), QString::fromUtf8(l.kept)) << l.typed;
}

TEST(SCShell, OnlyPicturesAndDocumentsAreOpened) {
  for (const char* f : {"semn.png", "S.TIF", "scan.pdf", "a.jpeg", "x.docx"}) EXPECT_TRUE(SCShellMayOpen(f)) << f;
  for (const char* f : {"run.sh", "a.desktop", "setup.exe", "noext", "x.lnk"}) EXPECT_FALSE(SCShellMayOpen(f)) << f;
}

TEST(SCFold, CommaBelowAndCedillaAlike) {
  EXPECT_EQ(SCFoldCommaBelow(QString::fromUtf8("Șoseaua Țării șț")), QString::fromUtf8("Şoseaua Ţării şţ"));
}

// The docking zones of a form whose general panel is 1000 x 600 at (0, 100)
// with the table's panel inside it at (100, 100), 800 x 500.
TSCDockAreas ViewerAreas() {
  TSCDockAreas a;
  a.outer = QRect(0, 100, 1000, 600);
  a.inner = QRect(100, 100, 800, 500);
  a.clientW = 1000;
  a.clientH = 700;
  a.formRight = 1000;
  a.genBottom = 700;
  return a;
}

TEST(SCDock, ZonesAndTheirDockRectangles) {
  const TSCDockAreas plain = ViewerAreas();
  TSCDockAreas chkLeft = plain;
  chkLeft.otherLeft = QRect(0, 100, 100, 600);
  TSCDockAreas chkRight = plain;
  chkRight.otherRight = QRect(900, 100, 100, 600);
  TSCDockAreas chk = plain;  // the check window: the areas the other way round
  std::swap(chk.outer, chk.inner);
  TSCDockAreas chkPdfBottom = chk;
  chkPdfBottom.otherBottom = QRect(100, 500, 800, 100);
  const struct {
    const char* what;
    const TSCDockAreas* a;
    bool forChk;
    QPoint mouse;
    TSCDockZone zone;
    QRect dock;
  } cases[] = {
      {"left fifth", &plain, false, {150, 300}, dzLeft, QRect(100, 100, 333, 500)},
      {"right fifth", &plain, false, {900, 300}, dzRight, QRect(666, 100, 334, 600)},
      {"bottom", &plain, false, {500, 550}, dzBottom, QRect(100, 433, 800, 166)},
      {"middle", &plain, false, {500, 300}, dzNone, QRect()},
      {"bottom corner", &plain, false, {150, 590}, dzLeft, QRect(100, 100, 333, 500)},
      {"beside the check panel", &chkLeft, false, {120, 300}, dzLeft, QRect(100, 100, 50, 500)},
      {"past the half strip", &chkLeft, false, {200, 300}, dzNone, QRect()},
      {"at the form's right edge", &chkRight, false, {960, 300}, dzRight, QRect(950, 100, 50, 600)},
      {"left of the strip", &chkRight, false, {920, 300}, dzNone, QRect()},
      {"check over the viewer's bottom", &chkPdfBottom, true, {500, 670}, dzBottom, QRect(0, 650, 1000, 50)},
      {"check above that strip", &chkPdfBottom, true, {500, 600}, dzNone, QRect()},
  };
  for (const auto& c : cases) {
    const TSCDockHit hit = SCDockZone(c.mouse, *c.a, c.forChk);
    EXPECT_EQ(hit.zone, c.zone) << c.what;
    EXPECT_EQ(hit.dockRect, c.dock) << c.what;
  }
}

TEST(SCDock, PanelSizesAndSplitters) {
  EXPECT_EQ(SCDockPanelSize(false, 400, 900), kSCHiddenPanelSize);
  EXPECT_EQ(SCDockPanelSize(true, 0, 900), 300);
  EXPECT_EQ(SCDockPanelSize(true, 400, 900), 200);
  EXPECT_EQ(SCSplitterPos(pkLeft, false, 0, 300, 0, 4, 0), 304);
  EXPECT_EQ(SCSplitterPos(pkLeft, true, 120, 300, 0, 4, 0), 424);
  EXPECT_EQ(SCSplitterPos(pkRight, false, 700, 300, 0, 4, 0), 696);
  EXPECT_EQ(SCSplitterPos(pkBottom, false, 0, 0, 200, 4, 800), 596);
}

TEST(SCLayout, BottomBarAtSeveralResolutions) {
  const struct {
    int bar, dpi, prefixW, timeW;
    int files;
    bool middle, time, prefix;
  } cases[] = {
      {400, 96, 70, 50, 400, false, false, false},  {456, 96, 70, 50, 456, true, false, false},
      {520, 96, 70, 50, 456, true, true, false},    {600, 96, 70, 50, 456, true, true, true},
      {700, 144, 105, 75, 684, true, false, false}, {800, 144, 105, 75, 684, true, true, false},
      {900, 144, 105, 75, 684, true, true, true},   {900, 192, 140, 100, 900, false, false, false},
      {1200, 192, 140, 100, 912, true, true, true},
  };
  for (const auto& c : cases) {
    const TSCBottomBar b = SCBottomBar(c.bar, c.dpi, c.prefixW, c.timeW);
    EXPECT_EQ(b.fileButtonsW, c.files) << c.bar << "@" << c.dpi;
    EXPECT_EQ(b.middleVisible, c.middle) << c.bar << "@" << c.dpi;
    EXPECT_EQ(b.timeVisible, c.time) << c.bar << "@" << c.dpi;
    EXPECT_EQ(b.prefixVisible, c.prefix) << c.bar << "@" << c.dpi;
  }
  // File buttons whose captions need more than 456 (a wider font) keep
  // that width, the middle part beside them only when there is room.
  const TSCBottomBar wide = SCBottomBar(600, 96, 70, 50, 520);
  EXPECT_EQ(wide.fileButtonsW, 520);
  EXPECT_TRUE(wide.middleVisible);
  EXPECT_TRUE(wide.timeVisible);
  EXPECT_FALSE(wide.prefixVisible);
  const TSCBottomBar narrow = SCBottomBar(500, 96, 70, 50, 520);
  EXPECT_EQ(narrow.fileButtonsW, 500);
  EXPECT_FALSE(narrow.middleVisible);
  EXPECT_EQ(SCElapsedText(3723500, true, QStringLiteral("Timp scurs: ")), QStringLiteral("Timp scurs: 01:02:03"));
  EXPECT_EQ(SCElapsedText(59999, false, QString()), QStringLiteral("00:00:59"));
  EXPECT_EQ(SCOptPanelSize(413, 800, 60, 40), QSize(415, 698));
  EXPECT_EQ(SCScaleDpi(45, 144, 96), 68);
  EXPECT_EQ(SCScaleDpi(45, 96, 144), 30);
}

}  // namespace
}  // namespace plovit::cadastre::editing
