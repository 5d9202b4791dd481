// The documentation options dialog with every page library's pages placed,
// against the table of its frame (options/tests/data/formoptvud_controls.txt,
// read by testsupport/ControlTable.h) and the pages' own lists of their
// controls (general, documentation and works tests/*_controls.txt: "PAGE
// CONTROL" lines), each control looked for on its page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "DocumentationPages.h"
#include "FormOptVUD.h"
#include "GeneralPages.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "OptVUDPageHook.h"
#include "PlovitTest.h"
#include "WorkPages.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

// "page control" lines of a page list, the line number with each.
struct TPageEntry {
  int line = 0, page = -1;
  QString control;
};

QList<TPageEntry> PageEntries(const QString& path) {
  QList<TPageEntry> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {{0, -1, QStringLiteral("the list is not readable")}};
  int n = 0;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
    ++n;
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList p = line.split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const int page = p.value(0).toInt(&ok);
    out << TPageEntry{n, ok && p.size() == 2 ? page : -1, p.value(1)};
  }
  return out;
}

}  // namespace

TEST(FormOptVUDControls, TheFrameAndEveryPageHoldTheControlsOfTheirLists) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 30000);
    const QString src = test::SourceDir() + QStringLiteral("/cadastre/gui/options/");
    const QStringList missing =
        test::controls::Missing(&form, src + QStringLiteral("tests/data/formoptvud_controls.txt"),
                                QStringLiteral("TFormOptVUD"), QStringLiteral("TFormOptVUD"));
    EXPECT_TRUE(missing.isEmpty()) << "not in the frame:\n" << missing.join(u'\n').toStdString();
    int pages[38] = {};
    for (const char* list : {"general/tests/optpages_controls.txt", "documentation/tests/pages2_controls.txt",
                             "works/tests/pages3_controls.txt"}) {
      QStringList lacking;
      for (const TPageEntry& e : PageEntries(src + QString::fromLatin1(list))) {
        QScrollArea* box = e.page >= 0 && e.page < 38 ? form.PageScrollBox(e.page) : nullptr;
        if (box) ++pages[e.page];
        if (!box || !box->findChild<QObject*>(e.control))
          lacking << QStringLiteral("%1: %2 %3").arg(e.line).arg(e.page).arg(e.control);
      }
      EXPECT_TRUE(lacking.isEmpty()) << "not on their pages (" << list << "):\n" << lacking.join(u'\n').toStdString();
    }
    // Every page but the one without controls has its list.
    for (int p = 0; p < 38; ++p)
      if (p != 28) { EXPECT_GT(pages[p], 0) << "page " << p << " has no list"; }
  }
  ClearOptVUDPageHooks();
  frame::LangFile() = frame::TLangFile();
}

// The dialog takes the options font of the program's font settings, the
// controls of its pages with it; every grid of the pages shows the table
// font at the options size, its header at the table size.
TEST(FormOptVUDControls, TheDialogAndItsGridsTakeTheProgramsFonts) {
  QTemporaryDir dir;
  cadastre::OptVUDProgFolder = dir.path();
  ClearOptVUDPageHooks();
  RegisterGeneralPages();
  RegisterDocumentationPages();
  RegisterWorkPages();
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 12;
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.tabFontSize = 11;
  {
    TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), 30000);
    fonts = saved;
    EXPECT_EQ(form.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form.font().pointSize(), 12);
    QScrollArea* general = form.PageScrollBox(0);
    ASSERT_NE(general, nullptr);
    const QList<QCheckBox*> boxes = general->findChildren<QCheckBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.first()->font().pointSize(), 12);
    // The grid class has no meta-object of its own: found by its C++ type.
    QList<const TXStringGrid*> grids;
    for (const QWidget* w : form.findChildren<QWidget*>())
      if (const auto* g = dynamic_cast<const TXStringGrid*>(w)) grids << g;
    EXPECT_GE(grids.size(), 10);
    for (const TXStringGrid* g : grids) {
      SCOPED_TRACE(g->objectName().toStdString());
      ASSERT_GT(g->ColCount(), 1);
      EXPECT_EQ(g->Columns(1)->Font.family(), QStringLiteral("DejaVu Sans Mono"));
      EXPECT_EQ(g->Columns(1)->Font.pointSize(), 12);
      EXPECT_EQ(g->Columns(1)->HeaderFont.pointSize(), 11);
    }
  }
  fonts = saved;
  ClearOptVUDPageHooks();
}
