// The transform-images window offscreen over image lists written as the CAD
// side writes them: the file checks of the first activation with the item
// states, the residual texts and the checks that stop a start, the control
// points saved and loaded (a surveyor's file with a name column), remove,
// move and add with what reaches the CAD, and a run to its end and one
// stopped at once.
#include <gtest/gtest.h>

#include "CommonTexts.h"
#include "FileDialogAnswer.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "FormTranImg.h"
#include "PlovCfgFile.h"
#include "HeldJob.h"
#include "ImageIO.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "PlovitTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <functional>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

struct TSent {
  int Code;
  QString Text;
};

// A white 24-bit image of w × h pixels.
void MakeImage(const QString& file, int w, int h) {
  plovit::TBitmap b(w, h, plovit::pf24bit);
  for (int y = 0; y < h; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 3 * w, uint8_t(200 + y % 50));
  plovit::documents::TImageIO io(file);
  ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
}

// The record of an image lying with its lower-left corner at (500, 300),
// one drawing unit a pixel, with its control points "T sx sy tx ty".
QStringList Record(const QString& file, const QString& name, int w, int h, const QStringList& points) {
  QStringList r{"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", name, "2A", QString::number(w),
                QString::number(h), "1", "1", "0", "0",
                QStringLiteral("0 500 300 %1 300").arg(500 + w), QStringLiteral("0 500 %1 %2 %1").arg(300 + h).arg(500 + w),
                "7", "7", "0", QString::number(points.size()), "0"};
  return r + points;
}

void WriteList(const QString& file, const QList<QStringList>& records) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QStringList& r : records) f.write((r.join("\r\n") + "\r\n").toUtf8());
}

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString Utf16File(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  if (!b.startsWith("\xFF\xFE")) return QStringLiteral("<no mark>");
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
}

struct TWindow {
  QTemporaryDir dir;
  TTranImgSetup setup;
  std::unique_ptr<TFormTranImg> form;
  QList<TImgMsg> msgs;
  QList<TSent> sent;
  QStringList questions;
  int answer = plovit::ui::mrYes;
  QString file;  // the file dialog's answer
  bool realFileDialog = false;  // the window's own file dialogs, not the answer above

  QString Path(const QString& name) const { return dir.filePath(name); }
  void Open(const QList<QStringList>& records) {
    setup.ImgOutFile = Path("TimgOut.coo");
    setup.ImgInFile = Path("TimgIn.coo");
    setup.CaleProg = dir.path() + '/';
    setup.CfgFile = Path("Plovit.cfg");
    setup.IniFile = Path("Plovit.ini");
    WriteList(setup.ImgOutFile, records);
    form = std::make_unique<TFormTranImg>(setup);
    form->ShowMsg = [this](const TImgMsg& m) { msgs << m; };
    form->SendToCad = [this](int code, const QString& t) { sent << TSent{code, t}; };
    form->Confirm = [this](const QString& q) {
      questions << q;
      return answer;
    };
    if (!realFileDialog) form->AskFile = [this](const QString&, bool) { return file; };
    form->Activate();
  }
  QStringList Residuals() const {
    QStringList r;
    for (int i = 0; i < form->ListViewPct->topLevelItemCount(); ++i) r << form->ListViewPct->topLevelItem(i)->text(3);
    return r;
  }
  bool WaitClosed(int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (form->Running() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !form->Running();
  }
};

const QStringList kFourPoints{"T 505 305 1005 605", "T 530 306 1030 606", "T 506 325 1006 625", "T 528 322 1028 622"};

}  // namespace

// Activation: a missing file (121) and a file listed twice (705) leave their
// items unchecked and disabled, and a second activation says nothing again;
// removing the first of the two entries of one file enables the other and
// tells the CAD to reload the removed image by its name, escaped.
// "Opţiuni" edits the window's own configuration: the dialog starts from
// what the window read at its start (not the file as it stands now) and OK
// writes no configuration file; the window takes the option chosen.
TEST(FormTranImg, OptionsEditTheWindowsOwnConfigurationAndWriteNoFile) {
  TWindow w;
  ASSERT_TRUE(w.dir.isValid());
  const QString a = w.Path("a.bmp");
  MakeImage(a, 40, 30);
  // The blocks and folders the dialog's OK checks; the instrument and layer
  // files it writes stay in this folder.
  plovit::test::Touch(w.Path("Pnt.dwg"));
  plovit::test::Touch(w.Path("CartEx.dwg"));
  QDir(w.dir.path()).mkdir("Symb1000");
  ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/data/Plovit.lay", w.Path("Plovit.lay")));
  plovit::InstrumentDefFileName() = w.Path("Instrument.def");
  plovit::LayTableLoaded() = false;
  {
    plovit::frame::TPlovCfgFile c(w.dir.path() + '/');
    c.dfCod.clear(), c.dfLin.clear(), c.dfShp.clear();
    c.SetInt("CfgImg", "tiptransf", 2);
    ASSERT_TRUE(c.WriteCfgToFile(w.Path("Plovit.cfg")));
  }
  w.Open({Record(a, "a", 40, 30, kFourPoints)});
  {
    // Changed on disk after the window read it.
    plovit::frame::TPlovCfgFile c(w.dir.path() + '/');
    c.ReadCfgFromFile(w.Path("Plovit.cfg"));
    c.SetInt("CfgImg", "tiptransf", 4);
    ASSERT_TRUE(c.WriteCfgToFile(w.Path("Plovit.cfg")));
  }
  const QByteArray before = Hash(w.Path("Plovit.cfg"));
  int shown = -1;
  bool fromFile = true;
  plovit::config::gui::SetCfgModalRunner([&](plovit::config::gui::TFormCfgPlov& f) {
    fromFile = plovit::config::gui::CfgReadFromFile;
    shown = f.Work().Cfg().Int("CfgImg", "tiptransf");
    f.findChild<QPushButton*>("ButtonOK")->click();
    return f.result();
  });
  w.form->ButtonOpt->click();
  plovit::config::gui::SetCfgModalRunner({});
  EXPECT_FALSE(fromFile);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Hash(w.Path("Plovit.cfg")), before);
  EXPECT_EQ(ImgTransfOption, 2);
}

TEST(FormTranImg, ActivationChecksOnceAndRemoveReEnablesTheTwin) {
  TWindow w;
  ASSERT_TRUE(w.dir.isValid());
  const QString a = w.Path("a.bmp"), b = w.Path("missing.bmp");
  MakeImage(a, 40, 30);
  w.Open({Record(a, "or\"t\\ho", 40, 30, kFourPoints), Record(b, "m", 40, 30, kFourPoints),
          Record(a, "twin", 40, 30, kFourPoints)});
  // Image by image: the twin of the first, then the missing second.
  ASSERT_EQ(w.msgs.size(), 2);
  EXPECT_EQ(w.msgs[0].Nr, 705);
  EXPECT_EQ(w.msgs[0].Kind, 1);
  EXPECT_EQ(w.msgs[0].Text, "a.bmp");
  EXPECT_EQ(w.msgs[1].Nr, 121);
  EXPECT_EQ(w.msgs[1].Kind, 0);
  EXPECT_EQ(w.msgs[1].Text, b);
  QListWidget* list = w.form->CheckListBoxFisiere;
  ASSERT_EQ(list->count(), 3);
  const bool states[3][2] = {{true, true}, {false, false}, {false, false}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, states[i][0]) << i;
    EXPECT_EQ(bool(list->item(i)->flags() & Qt::ItemIsEnabled), states[i][1]) << i;
  }
  EXPECT_EQ(ImgRecords[1][3], "F");
  w.form->Activate();
  EXPECT_EQ(w.msgs.size(), 2);

  w.form->SelectImage(0);
  w.form->ListaDelClick();
  ASSERT_EQ(w.sent.size(), 1);
  EXPECT_EQ(w.sent[0].Code, 100);
  EXPECT_EQ(w.sent[0].Text, "(command \"-IMAGE\" \"R\" \"or\\\"t\\\\ho\")");
  {
    // The simulated CAD reads the call's arguments: the name is one string.
    QString lisp = w.sent[0].Text;
    lisp.replace("(command ", "(setq a (list ");
    const QString script = w.Path("reload.lsp"), log = w.Path("cad.log");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lisp + ")\n(princ (length a))(princ \"|\")(princ (caddr a))\n").toUtf8());
    f.close();
    const auto r = plovit::test::Run(plovit::test::BinDir() + "/cadsim", {"--batch", "--log", log, script});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("output: 3|or\"t\\ho")) << r.err.toStdString();
  }
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(list->item(1)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(ImgRecords[1][4], "twin");
  // A disabled item leaves without a word to the CAD.
  w.form->SelectImage(0);
  w.form->ListaDelClick();
  EXPECT_EQ(w.sent.size(), 1);
  // Declined, nothing leaves.
  w.answer = plovit::ui::mrNo;
  w.form->ListaDelClick();
  EXPECT_EQ(list->count(), 1);
}

// The residual and s0 texts per option, and what stops a start: too few
// points (141 with the least number), two used points on one source spot
// under options 0 and 1 (134 with their numbers), no checked image (126).
TEST(FormTranImg, ResidualTextsAndStartChecks) {
  TWindow w;
  const QString a = w.Path("a.bmp");
  MakeImage(a, 40, 30);
  w.Open({Record(a, "a", 40, 30, {"T 505 305 1005 605", "T 530 306 1030 606", "T 506 325 1006 625"})});
  const QRegularExpression valuePixels(QStringLiteral("^-?[0-9.]+=[0-9]+\\.[0-9]{2}pixels$"));
  struct Case {
    int option;
    bool ok;
    int error;
    QString text;
  } cases[] = {{1, false, 141, "4"}, {3, false, 141, "4"}, {5, false, 141, "5"}, {2, true, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    w.form->RadioOpt[c.option]->setChecked(true);
    EXPECT_EQ(ImgTransfOption, c.option);
    const QStringList res = w.Residuals();
    ASSERT_EQ(res.size(), 3);
    if (c.ok) {
      EXPECT_TRUE(valuePixels.match(w.form->StaticTextSo->text()).hasMatch()) << w.form->StaticTextSo->text().toStdString();
      for (const QString& r : res) EXPECT_TRUE(valuePixels.match(r).hasMatch()) << r.toStdString();
    } else {
      EXPECT_EQ(w.form->StaticTextSo->text(), "*Error*");
      EXPECT_EQ(res, QStringList(3, "*Error*"));
      w.msgs.clear();
      w.form->ButtonTranClick();
      ASSERT_EQ(w.msgs.size(), 1);
      EXPECT_EQ(w.msgs[0].Nr, c.error);
      EXPECT_EQ(w.msgs[0].Text, c.text);
      EXPECT_FALSE(w.form->Running());
    }
  }
  // A point switched off: its residual is empty and its line says "F".
  w.form->RadioOpt[0]->setChecked(true);
  w.form->ListViewPct->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(w.Residuals().value(1), "");
  EXPECT_EQ(ImgRecords[0][20].left(1), "F");

  TWindow d;
  MakeImage(d.Path("d.bmp"), 40, 30);
  d.Open({Record(d.Path("d.bmp"), "d", 40, 30,
                 {"T 505 305 1005 605", "T 530 306 1030 606", "T 506 325 1006 625", "T 530 306 1031 607"})});
  for (const int option : {0, 1}) {
    d.form->RadioOpt[option]->setChecked(true);
    d.msgs.clear();
    d.form->ButtonTranClick();
    ASSERT_EQ(d.msgs.size(), 1) << option;
    EXPECT_EQ(d.msgs[0].Nr, 134);
    EXPECT_EQ(d.msgs[0].Text, "2,4");
  }
  d.form->CheckListBoxFisiere->item(0)->setCheckState(Qt::Unchecked);
  d.msgs.clear();
  d.form->ButtonTranClick();
  ASSERT_EQ(d.msgs.size(), 1);
  EXPECT_EQ(d.msgs[0].Nr, 126);
}

// Saving writes the used points with the file's separator (UTF-16 with its
// mark); loading a surveyor's file with a name column replaces the points
// after Yes or adds them after No, every loaded point used.
TEST(FormTranImg, ControlPointsSavedAndLoaded) {
  TWindow w;
  const QString a = w.Path("a.bmp");
  MakeImage(a, 40, 30);
  w.Open({Record(a, "a", 40, 30, {"T 505.5 305 1005 605.25", "F 1 2 3 4", "T 530 306 1030 606"})});
  w.file = w.Path("pts.CSV");
  w.form->ButtonSavePctClick();
  // The configured separator for a ".CSV" name in any case.
  plovit::frame::TPlovCfgFile cfg(w.setup.CaleProg);
  const QString sep(QChar(cfg.Int("CfgFile", "BChCsv")));
  EXPECT_EQ(Utf16File(w.file), QStringLiteral("505.5;305.0;1005.0;605.25;\r\n530.0;306.0;1030.0;606.0;\r\n").replace(';', sep));

  w.file = w.Path("surveyor.txt");
  {
    QFile f(w.file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("P12 510 310 1010 610\nP13\t511.5\t312\t1011.5\t612\nshort 1 2 3\n");
  }
  w.answer = plovit::ui::mrYes;
  w.form->ButtonLoadPctClick();
  ASSERT_EQ(w.questions.size(), 1);
  ASSERT_EQ(w.form->ListViewPct->topLevelItemCount(), 2);
  EXPECT_TRUE(w.form->ListViewPct->topLevelItem(0)->text(1).startsWith("510."));
  EXPECT_TRUE(w.form->ListViewPct->topLevelItem(0)->text(1).contains("; 310"));
  EXPECT_TRUE(w.form->ListViewPct->topLevelItem(1)->text(2).startsWith("1011.5"));
  EXPECT_TRUE(w.form->ListViewPct->topLevelItem(1)->text(2).contains("; 612"));
  EXPECT_EQ(ImgRecords[0][17], "2");
  w.answer = plovit::ui::mrNo;
  w.form->ButtonLoadPctClick();
  EXPECT_EQ(w.form->ListViewPct->topLevelItemCount(), 4);
  EXPECT_EQ(ImgRecords[0].size(), 19 + 4);
  // Cancel changes nothing.
  w.answer = plovit::ui::mrCancel;
  w.form->ButtonLoadPctClick();
  EXPECT_EQ(w.form->ListViewPct->topLevelItemCount(), 4);
}

// The control-point files' dialogs in the shipped Romanian texts: the
// shared titles of saving and loading control points, the CSV filter first
// and then every file; a name typed without an extension is a ".csv" file,
// saved and loaded.
TEST(FormTranImg, ControlPointDialogsTitledWithTheCsvFilterAndExtension) {
  const plovit::frame::TLangFile keepLang = plovit::frame::LangFile();
  const plovit::frame::TCommonTexts keepTexts = plovit::frame::CommonTexts();
  struct TRestore {
    const plovit::frame::TLangFile& lang;
    const plovit::frame::TCommonTexts& texts;
    ~TRestore() {
      plovit::frame::LangFile() = lang;
      plovit::frame::CommonTexts() = texts;
    }
  } restore{keepLang, keepTexts};
  plovit::frame::LangFile().LoadLangFromFile(plovit::test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(plovit::frame::LangFile().Loaded());
  plovit::frame::LoadCommonLangTexts();

  TWindow w;
  w.realFileDialog = true;
  const QString a = w.Path("a.bmp");
  MakeImage(a, 40, 30);
  w.Open({Record(a, "a", 40, 30, kFourPoints)});
  plovit::test::TFileDialogAnswer user;
  user.Typed = QStringLiteral("puncte");
  w.form->ButtonSavePctClick();
  EXPECT_EQ(user.Title, QString::fromUtf8("Salvează punctele de control"));
  EXPECT_EQ(user.Proposed, QStringLiteral("a (TransfPnt).csv"));
  ASSERT_EQ(user.Filters.size(), 2) << user.Filters.join(" | ").toStdString();
  EXPECT_TRUE(user.Filters[0].startsWith(QString::fromUtf8("Fişiere CSV"))) << user.Filters[0].toStdString();
  EXPECT_TRUE(user.Filters[0].contains(QStringLiteral("*.csv"))) << user.Filters[0].toStdString();
  EXPECT_TRUE(user.Filters[1].startsWith(QString::fromUtf8("Toate fişierele"))) << user.Filters[1].toStdString();
  EXPECT_TRUE(Utf16File(w.Path("puncte.csv")).startsWith(QStringLiteral("505.0")));
  EXPECT_FALSE(QFile::exists(w.Path("puncte")));

  // Loading: the name typed without an extension reads "puncte.csv" (its
  // points make the window ask whether they replace the image's).
  w.form->ButtonLoadPctClick();
  EXPECT_EQ(user.Title, QString::fromUtf8("Încarcă punctele de control"));
  EXPECT_EQ(user.Folder, QDir(w.dir.path()).absolutePath());
  EXPECT_EQ(user.Filters.size(), 2) << user.Filters.join(" | ").toStdString();
  EXPECT_FALSE(user.Refused);
  EXPECT_EQ(w.questions.size(), 1);
  user.Typed.clear();
  w.form->ButtonLoadPctClick();
  EXPECT_EQ(user.Shown, 3);
  EXPECT_EQ(w.questions.size(), 1) << "a cancelled dialog reads nothing";
}

// Move keeps the record beside its item; the add button closes with the
// "Timg" command line and "RedrawWin", and no closing call.
TEST(FormTranImg, MoveAndAdd) {
  TWindow w;
  const QString a = w.Path("a.bmp"), b = w.Path("b.bmp");
  MakeImage(a, 40, 30);
  MakeImage(b, 40, 30);
  w.Open({Record(a, "a", 40, 30, kFourPoints), Record(b, "b", 40, 30, kFourPoints)});
  w.form->SelectImage(1);
  EXPECT_FALSE(w.form->ToolButtonListaMoveDown->isEnabled());
  w.form->ListaMoveClick(-1);
  EXPECT_EQ(ImgRecords[0][4], "b");
  EXPECT_EQ(w.form->CheckListBoxFisiere->item(0)->text(), "b.bmp");
  EXPECT_EQ(w.form->CheckListBoxFisiere->currentRow(), 0);
  EXPECT_FALSE(w.form->ToolButtonListaMoveUp->isEnabled());
  w.form->ListaAddClick();
  ASSERT_EQ(w.sent.size(), 2);
  EXPECT_EQ(w.sent[0].Code, 1);
  EXPECT_TRUE(w.sent[0].Text.startsWith("\x1b\x1b\x1bTimg "));
  EXPECT_TRUE(w.sent[0].Text.endsWith(' '));
  EXPECT_EQ(w.sent[1].Code, 111);
  EXPECT_EQ(w.sent[1].Text, "RedrawWin");
  EXPECT_TRUE(w.form->ClosingText().isEmpty());
  // The list file written back in the new order.
  EXPECT_TRUE(Utf16File(w.setup.ImgOutFile).startsWith("OBJ_IMAGE\r\n" + b + "\r\n"));
}

// A run over both checked images: each leaves the list with its result
// record, the window closes by itself and asks the CAD to insert them; the
// option chosen is written into the configuration. A run stopped at once
// leaves the image under its name, byte for byte, and no record.
TEST(FormTranImg, RunToTheEndAndStopAtOnce) {
  TWindow w;
  const QString a = w.Path("a.bmp"), b = w.Path("b.bmp");
  MakeImage(a, 40, 30);
  MakeImage(b, 40, 30);
  w.Open({Record(a, "a", 40, 30, kFourPoints), Record(b, "b", 40, 30, kFourPoints)});
  w.form->RadioOpt[3]->setChecked(true);
  w.form->show();
  w.form->ButtonTranClick();
  ASSERT_TRUE(w.WaitClosed());
  QElapsedTimer t;
  t.start();
  while (w.form->isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(w.msgs.isEmpty()) << (w.msgs.isEmpty() ? 0 : w.msgs[0].Nr) << " " << (w.msgs.isEmpty() ? std::string() : w.msgs[0].Text.toStdString());
  EXPECT_FALSE(w.form->isVisible());
  EXPECT_EQ(w.form->ClosingText(), "(SetImgTransform)");
  EXPECT_EQ(w.form->CheckListBoxFisiere->count(), 0);
  EXPECT_EQ(Utf16File(w.setup.ImgInFile).count("OBJ_IMAGE"), 2);
  EXPECT_TRUE(QFile::exists(a + ".bk1"));
  plovit::frame::TPlovCfgFile cfg(w.setup.CaleProg);
  cfg.ReadCfgFromFile(w.setup.CfgFile);
  EXPECT_EQ(cfg.Int("CfgImg", "tiptransf"), 3);

  TWindow s;
  const QString big = s.Path("big.bmp");
  MakeImage(big, 1500, 1200);
  const QByteArray before = Hash(big);
  s.Open({Record(big, "big", 1500, 1200, kFourPoints)});
  s.form->RadioOpt[2]->setChecked(true);
  s.form->ButtonTranClick();
  ASSERT_TRUE(s.form->Running());
  EXPECT_FALSE(s.form->ButtonCancel->isEnabled());
  s.form->ButtonTranClick();  // the stop button
  EXPECT_FALSE(s.form->Running());
  EXPECT_TRUE(s.form->ButtonCancel->isEnabled());
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(Hash(big), before);
  EXPECT_FALSE(QFile::exists(big + ".bk1"));
  EXPECT_FALSE(QFile::exists(s.setup.ImgInFile));
  EXPECT_EQ(s.form->CheckListBoxFisiere->count(), 1);
  // Closed after a stop (a cancel): the configuration is not written.
  s.form->close();
  EXPECT_FALSE(QFile::exists(s.setup.CfgFile));
  EXPECT_EQ(s.form->ClosingText(), "(SetImgTransform)");
}

// The list's buttons by the selected place, the points' save and load only
// while a checked image that can be used is shown.
TEST(FormTranImg, TheButtonsFollowTheSelectedImage) {
  TWindow w;
  const QString a = w.Path("a.bmp"), b = w.Path("b.bmp");
  MakeImage(a, 40, 30);
  MakeImage(b, 40, 30);
  w.Open({Record(a, "a", 40, 30, kFourPoints), Record(b, "b", 40, 30, kFourPoints),
          Record(w.Path("gone.bmp"), "gone", 40, 30, kFourPoints)});
  TFormTranImg& f = *w.form;
  const auto check = [&](int row, bool on) {
    return [&f, row, on] {
      f.CheckListBoxFisiere->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      f.SelectImage(row);
    };
  };
  struct State {
    const char* name;
    std::function<void()> set;
    // add, remove, up, down, save points, load points
    std::vector<bool> on;
  } states[] = {
      {"the first image", [&] { f.SelectImage(0); }, {true, true, false, true, true, true}},
      {"the second image", [&] { f.SelectImage(1); }, {true, true, true, true, true, true}},
      {"the second unchecked", check(1, false), {true, true, true, true, false, false}},
      {"the second checked again", check(1, true), {true, true, true, true, true, true}},
      {"the missing image, last", [&] { f.SelectImage(2); }, {true, true, true, false, false, false}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    const std::vector<bool> now{f.ToolButtonListaAdd->isEnabled(),    f.ToolButtonListaDel->isEnabled(),
                                f.ToolButtonListaMoveUp->isEnabled(), f.ToolButtonListaMoveDown->isEnabled(),
                                f.ButtonSavePct->isEnabled(),         f.ButtonLoadPct->isEnabled()};
    EXPECT_EQ(now, s.on);
  }
}

// A job that outlives the window's wait at its close ends after the window
// was deleted: its end reaches no window (valgrind or the address sanitizer
// build finds a call into the freed window).
TEST(FormTranImg, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  HeldJob held;
  TWindow w;
  const QString a = w.Path("a.bmp");
  MakeImage(a, 40, 30);
  w.Open({Record(a, "a", 40, 30, kFourPoints)});
  w.form->RadioOpt[3]->setChecked(true);
  w.form->show();
  w.form->ButtonTranClick();
  ASSERT_TRUE(w.form->Running());
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  w.form->CloseWaitMs = 0;
  w.form->close();
  w.form.reset();
  ASSERT_TRUE(job);
  held.Free();
  EXPECT_TRUE(HeldJob::Left(job)) << "the job did not end";
}
