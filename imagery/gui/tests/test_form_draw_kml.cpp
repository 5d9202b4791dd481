// The KML window over a real program folder: the models that join a
// geographic system with a grid system offered, the shipped model run the
// right way, Draw enabled only for an existing file, the drawing written
// (the script's polyline and label read back, the points' processed
// positions in the exchange file by python3), a file with nothing to draw
// leaving the window open, the settings and the closing call.
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "FileDialogAnswer.h"
#include "FormDrawKml.h"
#include "ImgTexts.h"
#include "LangFile.h"
#include "KmlFixture.h"
#include "MsgSink.h"
#include "MyIniFis.h"

using namespace plovit;
using namespace plovit::imagery::gui;

namespace {

TDrawKmlSetup KmlSetup(const QString& prog) {
  TDrawKmlSetup s;
  s.CaleProg = prog;
  s.CfgFile = prog + QStringLiteral("Plovit.cfg");
  s.IniFile = prog + QStringLiteral("Plovit.ini");
  s.ExchFile = prog + QStringLiteral("Plovit.$$$");
  s.LspFile = prog + QStringLiteral("Entities.lsp");
  return s;
}

// The language file is the process's own: a test that loads one lets it go
// again, so that the windows tested after it keep their built-in texts.
struct LangFileLoaded {
  explicit LangFileLoaded(const char* lng) { Load(lng); }
  ~LangFileLoaded() { frame::LangFile() = frame::TLangFile(); }
  void Load(const char* lng) {
    frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lng)));
  }
};

}  // namespace

// The coordinate library's messages come in the program's language.
TEST(FormDrawKml, TheLibraryTalksInTheProgramsLanguage) {
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  const QString used = test::LibraryMsgFileInRomanian(f.prog, [&] { TFormDrawKmlFile form(KmlSetup(f.prog)); });
  EXPECT_EQ(used, QFileInfo(f.prog + QStringLiteral("Coordix-româna.err")).canonicalFilePath());
}

TEST(FormDrawKml, DrawsThePlacemarksThroughTheChosenModel) {
  PLOVIT_REQUIRE_TOOL("python3");
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  const TDrawKmlSetup s = KmlSetup(f.prog);
  {
    TFormDrawKmlFile form(s);
    ASSERT_GT(form.ComboBoxSelMtr_DI->count(), 0);
    EXPECT_FALSE(form.CheckBoxUseReversed_DI->isEnabled());
    EXPECT_FALSE(form.ButtonDraw->isEnabled());
    form.SetKmlFile(f.prog + QStringLiteral("none.kml"));
    EXPECT_FALSE(form.ButtonDraw->isEnabled());
    form.SetKmlFile(f.kml);
    EXPECT_TRUE(form.ButtonDraw->isEnabled());
    // The models whose grid system comes first run in reverse; the systems show the way they run.
    if (form.CheckBoxUseReversed_DI->isChecked()) {
      EXPECT_FALSE(form.EditDenSysIni_DI->text().isEmpty());
    }
    ASSERT_TRUE(form.ButtonDrawClick());
    EXPECT_EQ(form.PointsWritten(), 2);
    EXPECT_EQ(form.ClosingText(), QStringLiteral("(SetImgTransform)"));
  }
  QFile lsp(s.LspFile);
  ASSERT_TRUE(lsp.open(QIODevice::ReadOnly));
  const QByteArray script = lsp.readAll();
  EXPECT_TRUE(script.contains("Parcele")) << script.left(400).toStdString();
  EXPECT_TRUE(script.contains("P1"));
  // The exchange file: one line per point, its name and grid coordinates.
  const char* reader =
      "import sys\n"
      "raw = open(sys.argv[1], 'rb').read()\n"
      "text = raw.decode('utf-16') if raw[:2] in (b'\\xff\\xfe', b'\\xfe\\xff') else raw.decode('utf-8')\n"
      "for l in [l for l in text.splitlines() if l.strip()]:\n"
      "    f = l.split('|'); print(f[0], float(f[1]) > 100000, float(f[2]) > 100000)\n";
  const auto py = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(reader), s.ExchFile});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QStringLiteral("101 True True\n102 True True"));
  // The settings keep the model and the folder.
  const TIniFis ini(s.IniFile, true);
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("FormDrawKml setting")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("FormDrawKml setting"), "LastIniDir", QString()), QFileInfo(f.kml).absolutePath());
}

TEST(FormDrawKml, NothingToDrawKeepsTheWindowOpenAndCancelStillCallsTheCad) {
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  QFile empty(f.prog + QStringLiteral("empty.kml"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.write("<kml><Document/></kml>");
  empty.close();
  TFormDrawKmlFile form(KmlSetup(f.prog));
  form.SetKmlFile(empty.fileName());
  QTimer::singleShot(200, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  EXPECT_FALSE(form.ButtonDrawClick());
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(QFileInfo(f.prog + QStringLiteral("Entities.lsp")).size(), 0);  // never an old script
  EXPECT_EQ(QFileInfo(f.prog + QStringLiteral("Plovit.$$$")).size(), 0);
  form.ButtonCancel->click();
  EXPECT_EQ(form.ClosingText(), QStringLiteral("(SetImgTransform)"));
}

// A file with nothing to draw, and one that is no XML document, each give
// their one numbered message with the file's name, a model chosen or not;
// the window stays open.
TEST(FormDrawKml, TheNumberedMessagesOfAFileThatCannotBeDrawn) {
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  const LangFileLoaded english("english");
  ASSERT_TRUE(frame::LangFile().Loaded());
  const struct {
    const char* name;
    QByteArray bytes;
    QString message;
    int accessMessages;  // the program's access message, shown first
  } cases[] = {
      {"empty.kml", "<kml><Document/></kml>", QStringLiteral("holds no point, line or polygon"), 0},
      {"broken.kml", "<kml><Docu", QStringLiteral("cannot be read"), 1},
  };
  struct TSink : TMsgSink {
    int errors = 0;
    TSink() { SetMsgSink(this); }
    ~TSink() override { SetMsgSink(nullptr); }
    void ShowErrMsg(const QString&, bool, bool, bool) override { ++errors; }
  } sink;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = f.prog + QLatin1String(c.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    TFormDrawKmlFile form(KmlSetup(f.prog));
    QStringList shown;
    form.ShowError = [&](const QString& t) { shown << t; };
    form.SetKmlFile(path);
    sink.errors = 0;
    EXPECT_FALSE(form.ButtonDrawClick());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(sink.errors, c.accessMessages);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("The Google Earth file „%1” %2!").arg(path, c.message));
    // Without a model the file is still read and the same is said; nothing is drawn.
    form.ComboBoxSelMtr_DI->setCurrentIndex(-1);
    shown.clear();
    sink.errors = 0;
    EXPECT_FALSE(form.ButtonDrawClick());
    EXPECT_EQ(sink.errors, c.accessMessages);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("The Google Earth file „%1” %2!").arg(path, c.message));
  }
  // A good file without a model: nothing said, nothing drawn.
  TFormDrawKmlFile form(KmlSetup(f.prog));
  QStringList shown;
  form.ShowError = [&](const QString& t) { shown << t; };
  form.SetKmlFile(f.kml);
  form.ComboBoxSelMtr_DI->setCurrentIndex(-1);
  EXPECT_FALSE(form.ButtonDrawClick());
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
  EXPECT_FALSE(QFileInfo(f.prog + QStringLiteral("Entities.lsp")).exists() &&
               QFileInfo(f.prog + QStringLiteral("Entities.lsp")).size() > 0);
}

// The shipped models' names in the Romanian interface come from its
// language file, in the KML and the web imagery windows alike; a model of
// the user's own keeps its name.
TEST(FormDrawKml, TheShippedModelsAreNamedInTheInterfacesLanguage) {
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  const LangFileLoaded romana("romana");
  ASSERT_TRUE(frame::LangFile().Loaded());
  TFormDrawKmlFile form(KmlSetup(f.prog));
  QStringList shown;
  for (int i = 0; i < form.ComboBoxSelMtr_DI->count(); ++i) shown << form.ComboBoxSelMtr_DI->itemText(i);
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Stereo 70 → ETRS89 (grile naţionale)"))) << shown.join(u'|').toStdString();
  for (const QString& s : shown)
    for (const char* english : {"national", "parameters", "zone"}) EXPECT_FALSE(s.contains(QLatin1String(english))) << s.toStdString();
  // The chosen model's description in the list's tool tip.
  form.ComboBoxSelMtr_DI->setCurrentIndex(int(shown.indexOf(QString::fromUtf8("Stereo 70 → ETRS89 (grile naţionale)"))));
  EXPECT_TRUE(form.ComboBoxSelMtr_DI->toolTip().startsWith(QString::fromUtf8("Transformarea oficială")))
      << form.ComboBoxSelMtr_DI->toolTip().toStdString();
  EXPECT_EQ(ShownModelInfo(QStringLiteral("Transverse Mercator, zone 34N")), QString::fromUtf8("Mercator transversală, zona 34N"));
  EXPECT_EQ(ShownModelNames({QStringLiteral("ETRS89 → UTM zone 35N"), QStringLiteral("Modelul meu")}),
            (QStringList{QString::fromUtf8("ETRS89 → UTM zona 35N"), QStringLiteral("Modelul meu")}));
}

// The image windows' file sizes name bytes in the interface's language.
TEST(FormDrawKml, FileSizesNameBytesInTheInterfacesLanguage) {
  LangFileLoaded file("romana");
  for (const auto& [lng, text] : {std::pair{"romana", "1.00 KB (1 025 octeţi)"}, {"english", "1.00 KB (1 025 bytes)"}}) {
    file.Load(lng);
    EXPECT_EQ(ImgFileSizeText(1025), QString::fromUtf8(text)) << lng;
  }
}

// The window's enabling by its state, one table: Draw only while a model is
// chosen and the file field names an existing file, and a change of model
// turns it off until the field is touched again; the reverse use is the
// model's to say, never the user's.
TEST(FormDrawKml, EnablingFollowsTheFileAndTheModel) {
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  TFormDrawKmlFile form(KmlSetup(f.prog));
  ASSERT_GT(form.ComboBoxSelMtr_DI->count(), 1);
  form.show();
  struct State {
    const char* name;
    std::function<void()> set;
    bool draw;
  } states[] = {
      {"opened", [] {}, false},
      {"a missing file", [&] { form.SetKmlFile(f.prog + QStringLiteral("none.kml")); }, false},
      {"an existing file", [&] { form.SetKmlFile(f.kml); }, true},
      {"another model", [&] {
         form.ComboBoxSelMtr_DI->setCurrentIndex((form.ComboBoxSelMtr_DI->currentIndex() + 1) %
                                                 form.ComboBoxSelMtr_DI->count());
       },
       false},
      {"the file field left again", [&] { emit form.ButtonedEditFileKml->editingFinished(); }, true},
      {"no model", [&] {
         form.ComboBoxSelMtr_DI->setCurrentIndex(-1);
         emit form.ButtonedEditFileKml->editingFinished();
       },
       false},
  };
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    st.set();
    EXPECT_EQ(form.ButtonDraw->isEnabled(), st.draw);
    EXPECT_FALSE(form.CheckBoxUseReversed_DI->isEnabled());
    EXPECT_TRUE(form.findChild<QPushButton*>("ButtonCancel")->isEnabled());
  }
  form.close();
}

// The "..." button's open dialog: a name typed without an extension is the
// ".kml" file of that name; a cancelled dialog leaves the field as it was.
TEST(FormDrawKml, TheOpenDialogTakesANameWithoutExtensionAsAKmlFile) {
  test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  ASSERT_TRUE(QFileInfo::exists(f.kml));
  TFormDrawKmlFile form(KmlSetup(f.prog));
  form.show();
  test::TFileDialogAnswer user;
  user.Typed = QFileInfo(f.kml).absolutePath() + QStringLiteral("/parcele");
  form.ButtonSelFileKml->click();
  EXPECT_EQ(user.Shown, 1);
  EXPECT_FALSE(user.Refused);
  EXPECT_EQ(QFileInfo(form.ButtonedEditFileKml->text()).absoluteFilePath(), QFileInfo(f.kml).absoluteFilePath());
  user.Typed.clear();
  form.ButtonSelFileKml->click();
  EXPECT_EQ(user.Shown, 2);
  EXPECT_EQ(QFileInfo(form.ButtonedEditFileKml->text()).absoluteFilePath(), QFileInfo(f.kml).absoluteFilePath());
  form.close();
}
