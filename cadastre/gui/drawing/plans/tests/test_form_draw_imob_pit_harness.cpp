// The editor's batch behind the PIT drawing dialog, played by a harness: the
// dialog checks the chosen works and gives their DWG list and the choices
// (placeholders from its settings section); for each of the three works the
// base drawing is copied to its DWG, the simulated CAD is started on it as a
// separate program, the PIT script reaches it the way the editor sends it
// (over the window bus) and the harness waits for its "FILE_SAVED" answer,
// with a time-out. Quotes, "\", ";", "(command …)", ș and ț in the work
// numbers, owners, description and date, and the same characters (ASCII)
// in the placeholder names, reach the saved drawings unchanged (read by
// ezdxf), and no other command runs.
#include "FormDrawImobPIT.h"

#include "BusEditorKit.h"
#include "GenValueOptVUD.h"
#include "LispText.h"
#include "LspContainer.h"
#include "MyIniFis.h"
#include "OptWorkVUD.h"
#include "PadRun.h"
#include "PlansTestKit.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "RecordingSink.h"
#include "XStringGrid.h"

#include <QApplication>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

const QString kHostile = QString::fromUtf8("\"q\" \\ ; (command \"._ERASE\" \"_ALL\" \"\") ș ț");
// Placeholder names with letters the script writes as \U+ escapes: the
// drawing holds them as characters.
const QString kIdDesc = QString::fromUtf8("DESC \"x\" \\ ; (command \"._ERASE\" \"_ALL\" \"\") ș");
const QString kIdPers = QString::fromUtf8("PERS;\\\"(command)\" Ț");
const QString kIdDate = QString::fromUtf8("DATA ţ (command \"._QUIT\")");

}  // namespace

TEST(FormDrawImobPITHarness, ThreeWorksOfTheListAreDrawnInTheCadOneAnswerAtATime) {
  PLOVIT_REQUIRE_TOOL("python3");
  ProcessRunning = true;
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  PitDialogsSettingsFile() = dir.filePath("Plovit.ini");
  auto t = planstest::Table(4);
  for (int r = 1; r <= 4; ++r) {
    t->SetCell(2, r, QString::fromUtf8("L%1 ").arg(r) + kHostile);
    t->SetCell(3, r, "400");
    auto* im = planstest::Prop(500000 + 30 * r, 400000, 20, 20, QString("IE %1").arg(r));
    im->FNrCad = im->FNrCF = QString::fromUtf8("%1 ").arg(r) + kHostile;
    plovit::cadastre::TImobile work;
    work.Add(im);
    work.FOperType = 0;
    work.SetMinMaxForAll();
    t->SetCell(10, r, work.SaveToCsvString(plovit::cadastre::ChCsvGrid));
    // Names as the model's name case leaves them.
    t->SetCell(11, r, planstest::PersonsCsv({{"Pop \"ion\" \\ ; Ș", "(command \"._erase\" \"_all\" \"\") Ț"}}));
  }
  // The base drawing with the placeholders the settings name.
  const QString base = dir.filePath("Baza.dwg");
  {
    cadsimtest::Sim b;
    QString s;
    int y = 0;
    for (const QString& id : {kIdDesc, kIdPers, kIdDate, QStringLiteral("SUPRAFATA_IMOBIL")})
      s += QStringLiteral("(entmake (list '(0 . \"TEXT\") '(10 0.0 %1 0.0) '(40 . 2.0) (cons 1 %2)))\n")
               .arg(y += 10)
               .arg(LispString(id));
    ASSERT_TRUE(b.Run(QString::fromLatin1(documents::TLspContainer::ScriptBytes(s.split(u'\n'))))) << b.Log().toStdString();
    QString why;
    ASSERT_TRUE(b.s.SaveDxf(base, &why)) << why.toStdString();
  }
  TPitDrawEnv env;
  env.OptionsFile = dir.filePath("VUD.ini");
  {
    TIniFis ini(env.OptionsFile, false);
    ini.WriteString(kDrawPitSection, "TextIdDesc", kIdDesc);
    ini.WriteString(kDrawPitSection, "TextIdPers", kIdPers);
    ini.WriteString(kDrawPitSection, "TextIdDataLucr", kIdDate);
    ini.WriteString(kDrawPitSection, "TextIdTabCoo", "");
    ini.WriteBool(kDrawPitSection, "DrawPts", false);
    ASSERT_TRUE(ini.UpdateFile());
  }
  cadastre::TPitBatchIn in = planstest::PitBatch(t.get(), dir, 1, 4);
  in.Opt.ChEnum = QStringLiteral(",");  // as the options keep it
  // The dialog: works 1, 2 and 4 chosen as whole rows (two selections).
  cadastre::TOptCadMulti opt;
  cadastre::TPitPlanArgs a;
  QStringList dwgs;
  // "Desenaţi" over the whole rows top to bottom: the list and the choices.
  const auto draw = [&](int top, int bottom, QStringList& list) {
    TFormDrawImobPIT f(nullptr, in, env, base);
    f.show();
    QApplication::processEvents();
    f.XStringGridLucr->SetSelection({1, top, 3, bottom});
    f.ButtonDrawClick();
    list = f.LstDwgFiles();
    f.GetChoices(a);
    return f.result() == QDialog::Accepted;
  };
  ASSERT_TRUE(draw(1, 2, dwgs));
  // The fourth row on its own, as the editor asks for it again.
  QStringList fourth;
  ASSERT_TRUE(draw(4, 4, fourth));
  ASSERT_EQ(fourth.size(), 5);
  dwgs[4] = fourth[4];
  ASSERT_EQ(dwgs.size(), 5);
  EXPECT_EQ(a.TextIdDesc, kIdDesc);
  EXPECT_EQ(a.TextIdPers, kIdPers);
  EXPECT_FALSE(a.DrawPts);
  a.Opt = &opt;
  a.OptVUD = &in.Opt;
  a.FontEti = a.FontPct = "Arial;arial.ttf";
  a.FNent = dir.filePath("Entities.lsp");
  a.DateStr = kHostile;
  a.Close = true;
  // The editor's loop: the next work only after the answer of the last.
  QStringList drawn;
  for (int r = 0; r < dwgs.size(); ++r) {
    const QString dwg = dwgs[r];
    if (dwg.isEmpty()) continue;
    ASSERT_TRUE(QFile::copy(base, dwg)) << dwg.toStdString();
    cadsimtest::CadsimProcess cad;
    const QString transcript = cad.dir.filePath("transcript.log");
    ASSERT_TRUE(cad.Start("", {"--drawing", dwg, "--activex", "--transcript", transcript})) << dwg.toStdString();
    buseditor::EditorWindow editor("TestEditorCM");
    CadMainWnd = cad.handle;
    CadWndParam = 0;
    ASSERT_TRUE(cadastre::DrawPitPlanLspFromRow(qint64(editor.window->Handle()), false, t.get(), r, a)) << r;
    ASSERT_TRUE(editor.WaitFor("FILE_SAVED", 30000)) << r << " " << editor.answers.join('|').toStdString();
    CadMainWnd = 0;
    ASSERT_TRUE(cad.Stop());
    QFile log(transcript);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Only the script's own commands ran.
    const QStringList own = {".CLOSE", "._HATCH", "._LAYER", "._PLAN", "._QSAVE", "._REGENALL",
                             "._UCS",  "._UNDO",  "._VIEW",  "._ZOOM"};
    int commands = 0;
    for (const QString& line : text.split('\n')) {
      const qsizetype at = line.indexOf("command: \"");
      if (at < 0) continue;
      ++commands;
      const QString name = line.mid(at + 10).section('"', 0, 0);
      EXPECT_TRUE(own.contains(name)) << name.toStdString();
    }
    EXPECT_GT(commands, 10) << text.toStdString();
    // The work number names the temporary view, restored and deleted.
    EXPECT_TRUE(text.contains("VIEW deleted " + cadastre::PitViewName(t->Cell(2, r)))) << text.toStdString();
    drawn << dwg;
  }
  ASSERT_EQ(drawn.size(), 3);
  EXPECT_TRUE(dwgs[3].isEmpty());
  qunsetenv("PLOVIT_REGISTRY_FILE");
  PitDialogsSettingsFile().clear();
  // The saved drawings, read by ezdxf: every text as the work holds it.
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  for (int i = 0; i < drawn.size(); ++i) {
    const int r = i < 2 ? i + 1 : 4;
    const QStringList texts = buseditor::DxfTexts(drawn[i]);
    const QString joined = texts.join(" | ");
    // The placeholders were found and replaced.
    for (const QString& id : {kIdDesc, kIdPers, kIdDate, QStringLiteral("SUPRAFATA_IMOBIL")})
      EXPECT_FALSE(texts.contains(id)) << id.toStdString() << " in " << joined.toStdString();
    // Description (cadastral number), owners and date unchanged; double
    // quotes of the description and the owners become apostrophes, as
    // written there.
    const QString apos = QString(kHostile).replace('"', '\'');
    EXPECT_TRUE(joined.contains(QString::fromUtf8("Nr.Cad. %1 ").arg(r) + apos)) << joined.toStdString();
    EXPECT_TRUE(texts.contains("Data: " + kHostile)) << joined.toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Pop 'ion' \\ ; Ș (command '._erase' '_all' '') Ț")))
        << joined.toStdString();
    EXPECT_TRUE(texts.contains(QString("IE %1").arg(r))) << joined.toStdString();
  }
}
