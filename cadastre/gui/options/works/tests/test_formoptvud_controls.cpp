// The documentation options dialog with every page library's pages placed,
// against the table of its frame (options/tests/data/formoptvud_controls.txt,
// read by testsupport/ControlTable.h) and the pages' own lists of their
// controls (general, documentation and works tests/*_controls.txt: "PAGE
// CONTROL" lines), each control looked for on its page.
#include <gtest/gtest.h>

#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "DocumentationPages.h"
#include "FormOptVUD.h"
#include "GeneralPages.h"
#include "LangFile.h"
#include "OptVUDPageHook.h"
#include "PlovitTest.h"
#include "WorkPages.h"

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
