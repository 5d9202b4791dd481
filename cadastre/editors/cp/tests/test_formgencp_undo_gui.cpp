// The CP editor's Ctrl+Z and Ctrl+Y under a real X server with a window
// manager (gencp_undo_probe): from the work as opened, a text, a number, a
// date, the property's kind (its list, which the tree's entry of the
// property describes) and a deed's kind (a list) typed, a deed's number
// deleted, cut, pasted over and replaced (the grid's commands), and each undone (the title, the close question and the notice
// "Toate modificările au fost anulate" agree that the work is unchanged) and
// redone (the change and the mark); then a value typed into the property frame, a holder
// written into a new row of the holders' grid, a deed removed and a deed's
// cell typed twice (one step) are undone and redone one by one; the file saved after the undos is the file as it was opened in
// what python3's xml reads of it, and the file saved after the redos is the
// file saved before the undos, byte for byte.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AncpiTestKit.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre::gui {
namespace {

using GenCPUndoRun = ancpitest::AncpiFixture;

// The holders, the deeds and the topographic numbers of a CPxml file, by python3's xml.
QString Summary(const QString& file) {
  const QString py = QStringLiteral(
      "import sys, xml.etree.ElementTree as E\n"
      "r = E.parse(sys.argv[1]).getroot()\n"
      "out = []\n"
      "for e in r.iter():\n"
      "    t = e.tag.split('}')[-1]\n"
      "    v = {c.tag.split('}')[-1]: (c.text or '') for c in e}\n"
      "    if t == 'Person': out.append('person ' + v.get('LASTNAME', '') + ' ' + v.get('FIRSTNAME', ''))\n"
      "    if t == 'Deed': out.append('deed ' + v.get('DEEDNUMBER', ''))\n"
      "    if (e.text or '').strip() in ('45/2', '88/1'): out.append(t + ' ' + e.text.strip())\n"
      "print('\\n'.join(out))\n");
  const test::ProcResult r = test::Run("python3", {"-c", py, file}, {}, 60000);
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).trimmed();
}

TEST_F(GenCPUndoRun, TypedValueHolderAndDeedUndoneAndRedoneWithTheKeys) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencp_undo_probe");
  QTemporaryDir dir;
  ancpitest::TAncpiWork w;
  ancpitest::FillCpWork(w);
  w.info.NrLucr = QStringLiteral("77");
  TAncpiXmlFile x;
  const QString work = dir.filePath("Lucrare.cpxml");
  ASSERT_TRUE(x.SetAllData(work, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  ASSERT_TRUE(WriteAll(work, x.SaveToBytes()));
  const QString opened = Summary(work);
  ASSERT_TRUE(opened.contains("45/2")) << opened.toStdString();
  const QString res = dir.filePath("result.txt");
  const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\"; echo RC=$?")
                             .arg(probe, work, dir.filePath("VUD.ini"), test::BinDir() + "/Plovit-romana.lng",
                                  dir.filePath("undo.png"), res);
  const test::ProcResult r = test::RunUnderWindowManager(script, QStringLiteral("1366x768x24 -dpi 96"),
                                                         QStringList{"PLOVIT_RUNTIME_DIR=" + dir.path()}, 600000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(ReadAll(res)).split(u'\n', Qt::SkipEmptyParts);
  const QString text = lines.join(u'\n');
  for (const char* step : {"open", "mark-text", "mark-text-undo", "mark-text-redo", "mark-number", "mark-number-undo",
                           "mark-number-redo", "mark-date", "mark-date-undo", "mark-date-redo", "mark-kind", "mark-kind-undo",
                           "mark-kind-redo", "mark-list", "mark-list-undo",
                           "mark-list-redo", "mark-delete", "mark-delete-undo", "mark-delete-redo", "mark-cut",
                           "mark-cut-undo", "mark-cut-redo", "mark-kpdelete", "mark-kpdelete-undo", "mark-kpdelete-redo",
                           "mark-shiftdelete", "mark-shiftdelete-undo", "mark-shiftdelete-redo", "mark-ctrldelete",
                           "mark-ctrldelete-undo", "mark-ctrldelete-redo", "mark-editordelete", "mark-editordelete-undo",
                           "mark-editordelete-redo", "land-ctrldelete", "land-ctrldelete-undo", "land-ctrldelete-redo",
                           "land-editordelete", "land-editordelete-undo", "land-editordelete-redo", "holder-ctrldelete",
                           "holder-ctrldelete-undo", "holder-ctrldelete-redo", "mark-paste", "mark-paste-undo", "mark-paste-redo", "mark-paste-copied", "mark-replace", "mark-replace-undo", "mark-replace-redo", "typed", "holder", "deed", "deed-typed", "edited", "undo-deed-typed", "redo-saved", "undo-deed",
                           "undo-holder", "undo-typed", "undo-none", "undone", "redo-typed", "redo-holder",
                           "redo-deed", "redo-deed-typed", "redone"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step))))
        << step << "\n" << text.toStdString() << "\n" << r.err.toStdString();
  EXPECT_FALSE(text.contains("FAILED")) << text.toStdString();
  const QString edited = dir.filePath("edited.cpxml"), undone = dir.filePath("undone.cpxml"),
                redone = dir.filePath("redone.cpxml");
  const QString sEdited = Summary(edited);
  EXPECT_TRUE(sEdited.contains("88/1") && !sEdited.contains("45/2")) << sEdited.toStdString();
  EXPECT_TRUE(sEdited.contains("Ionescu") && sEdited.contains("Dan")) << sEdited.toStdString();
  EXPECT_EQ(sEdited.count("deed "), opened.count("deed ") - 1) << sEdited.toStdString();
  EXPECT_TRUE(sEdited.contains("deed 5012")) << sEdited.toStdString();
  EXPECT_EQ(Summary(undone), opened) << "undone, the file holds what was opened";
  EXPECT_EQ(Summary(redone), sEdited) << "redone, the file holds the edits again";
  // Undone and redone, the window's properties come back as they were: the
  // file saved after the redos is the file saved before the undos, byte for byte.
  EXPECT_TRUE(ReadAll(redone) == ReadAll(edited)) << "redone, the file saved is the edited one";
  EXPECT_TRUE(lines.contains(QStringLiteral("closed 1"))) << text.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
