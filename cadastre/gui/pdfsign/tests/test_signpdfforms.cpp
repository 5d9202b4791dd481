// The signing windows: /SG's file gathering and run from the options file,
// /SF's drop, kind guesses, run, count hint and cancel. Signatures are
// checked by pdfsig.
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SignPdfForms.h"
#include "SignPdfObj.h"
#include "MyIniFis.h"
#include "XStringGrid.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "PLVDataModule.h"

#include <QPushButton>
#include <QLabel>
#include <QScreen>

#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QMouseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <vector>
#include <QTimer>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace plovit::cadastre::gui;
using namespace plovit::documents;
using namespace plovit::cadastre;
namespace pt = plovit::test;

namespace {

const QString kPfxPassword = QStringLiteral("Parolă-ș1");

void FormsPdf(const QString& file, const QString& text) {
  QDir().mkpath(QFileInfo(file).path());
  QPdfWriter w(file);
  QPainter p(&w);
  p.drawText(200, 200, text);
}

int FormsSignatures(const QString& file) {
  const auto r = pt::Run("pdfsig", {file});
  return int(QString::fromUtf8(r.out).count(QStringLiteral("Signature is Valid.")));
}

class SignFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("openssl");
    PLOVIT_REQUIRE_TOOL("pdfsig");
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path();
    ASSERT_EQ(pt::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-utf8", "-subj",
                                  "/CN=Țăranu Ștefan", "-keyout", d + "/k.pem", "-out", d + "/c.pem"})
                  .exitCode,
              0);
    ASSERT_EQ(pt::Run("openssl", {"pkcs12", "-export", "-inkey", d + "/k.pem", "-in", d + "/c.pem", "-out",
                                  d + "/s.pfx", "-passout", "pass:" + kPfxPassword})
                  .exitCode,
              0);
    // The options file: the surveyor with a PFX signer; the annex and other
    // documents signed invisibly, data sheets not at all.
    options = d + "/VUD.ini";
    QFile f(options);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[VUD options]\nAutTipPers=0\nAutNume=Țăranu\nAutPrenume=Ștefan\nSignTypeOper=2\n"
                           "SignFilePFX=%1\nSignCertTextPFX=x\n[VUD SE options]\nTypeSign0=1\nTypeSign2=2\n"
                           "TypeSign5=1\n")
                .arg(d + "/s.pfx")
                .toUtf8());
    f.close();
    SetAskPasswordDlg([](const QString&, QString& pw) {
      pw = kPfxPassword;
      return true;
    });
  }
  void TearDown() override { SetAskPasswordDlg({}); }

  QTemporaryDir dir;
  QString options;
};

TEST(SignForms, KindGuesses) {
  const struct {
    const char* name;
    const char* kind;
  } cases[] = {
      {"/w/12345.pdf", "Fişa de date"},
      {"/w/PAD_123.pdf", "Anexa PAD"},
      {"/w/pad_123.pdf", "Alte documente"},
      {"/w/Documentatie 5.pdf", "Documentaţie sporadic"},
      // The common folding turns the cedilla ţ into t as well.
      {"/w/Documentaţie 5.pdf", "Documentaţie sporadic"},
      {"/w/Registrul cadastral.PDF", "Registrul cadastral"},
      {"/w/Opis ALFABETIC sector 3.pdf", "Opisul alfabetic"},
      {"/w/0.pdf", "Alte documente"},
      {"/w/-4.pdf", "Alte documente"},
  };
  for (const auto& c : cases) EXPECT_EQ(GuessSignKindCaption(QString::fromUtf8(c.name)), QString::fromUtf8(c.kind)) << c.name;
  EXPECT_EQ(SignKindFromCaption(QString::fromUtf8("Opisul alfabetic")), tdsOpisAlfa);
  EXPECT_EQ(SignKindFromCaption(QStringLiteral("?")), tdsAlteDoc);
  // A kind typed or pasted in another letter case is the same kind.
  EXPECT_EQ(SignKindFromCaption(QString::fromUtf8("FIŞA DE DATE")), tdsFisaDate);
  EXPECT_EQ(SignKindFromCaption(QString::fromUtf8("anexa pad")), tdsPAD);
}

TEST_F(SignFormsTest, CommandLineSigningByMaskNameAndListFile) {
  const QString d = dir.path();
  for (const char* n : {"a.pdf", "B.PDF", "sub/c.pdf", "x/PAD_1.pdf", "x/FD_2.pdf"}) FormsPdf(d + '/' + n, n);
  QFile(d + "/note.txt").open(QIODevice::WriteOnly);
  // A mask without a folder looks in the start folder, not below it.
  const QStringList masked = GatherCmdSignFiles("*.pdf", d);
  EXPECT_EQ(masked.size(), 2) << masked.join(',').toStdString();
  {
    TFormCmdSignPdfFiles form("*.pdf", "", d, options);
    form.exec();
    EXPECT_EQ(form.SignedCount(), 2);
  }
  EXPECT_EQ(FormsSignatures(d + "/a.pdf"), 1);
  EXPECT_EQ(FormsSignatures(d + "/B.PDF"), 1);
  EXPECT_EQ(FormsSignatures(d + "/sub/c.pdf"), 0);
  // One PDF by name, kind "pad".
  {
    TFormCmdSignPdfFiles form(d + "/x/PAD_1.pdf", "pad", d, options);
    form.exec();
    EXPECT_EQ(form.SignedCount(), 1);
  }
  EXPECT_EQ(FormsSignatures(d + "/x/PAD_1.pdf"), 1);
  // A list file: PDF names (one twice), other names; the data-sheet kind is
  // not signed, other documents are.
  QFile list(d + "/list.txt");
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write(QStringLiteral("%1\n%2\n%1\n%3\n").arg(d + "/sub/c.pdf", d + "/note.txt", d + "/x/FD_2.pdf").toUtf8());
  list.close();
  EXPECT_EQ(GatherCmdSignFiles(d + "/list.txt", d).size(), 3);
  {
    TFormCmdSignPdfFiles form(d + "/list.txt", "FD", d, options);
    form.exec();
    EXPECT_EQ(form.SignedCount(), 0);
  }
  EXPECT_EQ(FormsSignatures(d + "/sub/c.pdf"), 0);
  {
    TFormCmdSignPdfFiles form(d + "/list.txt", "", d, options);
    form.exec();
    EXPECT_EQ(form.SignedCount(), 2);
  }
  EXPECT_EQ(FormsSignatures(d + "/sub/c.pdf"), 1);
  EXPECT_EQ(FormsSignatures(d + "/x/FD_2.pdf"), 1);
  // A wrong password: refused, nothing signed.
  SetAskPasswordDlg([](const QString&, QString& pw) {
    pw = "gresit";
    return true;
  });
  {
    TFormCmdSignPdfFiles form(d + "/x/FD_2.pdf", "", d, options);
    form.exec();
    EXPECT_TRUE(form.Refused());
    EXPECT_EQ(form.SignedCount(), 0);
  }
  EXPECT_EQ(FormsSignatures(d + "/x/FD_2.pdf"), 1);
  // No signer in the options: refused, nothing signed.
  QFile bare(d + "/bare.ini");
  ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
  bare.write("[VUD options]\nAutTipPers=0\nAutNume=Pop\n");
  bare.close();
  {
    TFormCmdSignPdfFiles form(d + "/a.pdf", "", d, d + "/bare.ini");
    form.exec();
    EXPECT_TRUE(form.Refused());
    EXPECT_EQ(form.SignedCount(), 0);
  }
  EXPECT_EQ(FormsSignatures(d + "/a.pdf"), 1);
}

TEST_F(SignFormsTest, DialogDropSignHintAndCancel) {
  const QString d = dir.path() + "/lucrare";
  for (const char* n : {"File10.pdf", "File2.pdf", "sub/12345.pdf", "PAD_7.pdf"}) FormsPdf(d + '/' + n, n);
  QFile(d + "/readme.txt").open(QIODevice::WriteOnly);
  QFile bad(d + "/File3.pdf");  // not a PDF: the back end refuses it
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("nu este PDF");
  bad.close();

  TFormSignPdfFiles form(options, dir.path() + "/settings.ini");
  EXPECT_FALSE(form.CanSign());
  form.DropFilesOnGrid({d});
  const QStringList want = {d + "/File2.pdf", d + "/File3.pdf", d + "/File10.pdf", d + "/PAD_7.pdf",
                            d + "/sub/12345.pdf"};
  EXPECT_EQ(form.RowFiles(), want);
  EXPECT_EQ(form.RowKinds().at(3), QString::fromUtf8("Anexa PAD"));
  EXPECT_EQ(form.RowKinds().at(4), QString::fromUtf8("Fişa de date"));
  form.DropFilesOnGrid({d + "/File2.pdf"});
  EXPECT_EQ(form.RowFiles().size(), 5);
  ASSERT_TRUE(form.CanSign());

  // Cancel before the third file: two signed, the rest stay. Over the
  // Close button the run's hourglass is the normal pointer, and comes back
  // when the pointer leaves it.
  auto* close = form.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
  ASSERT_TRUE(close);
  std::vector<int> shapes;
  auto* grid = form.findChild<plovit::TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  ASSERT_TRUE(grid);
  const unsigned hilight = plovit::goExHilightColTitle | plovit::goExHilightRow;
  ASSERT_EQ(grid->OptionsEx & hilight, hilight);
  unsigned duringRun = hilight;
  form.OnBeforeFile = [&form, close, &shapes, grid, &duringRun, hilight](int row) {
    // While the run goes the grid marks neither the column title nor the row.
    duringRun &= grid->OptionsEx & hilight;
    if (row != 2) return;
    const auto shape = [] { return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1; };
    shapes.push_back(shape());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(close->mapToGlobal(QPoint(2, 2))));
    QCoreApplication::sendEvent(close, &enter);
    shapes.push_back(shape());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(close, &leave);
    shapes.push_back(shape());
    form.CancelRun();
  };
  form.ButtonSignClick();
  EXPECT_EQ(form.CountHint(), QString::fromUtf8("Număr fişiere semnate electronic: 1 din 5"));
  EXPECT_EQ(shapes, (std::vector<int>{Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor}));
  EXPECT_EQ(duringRun, 0u);
  EXPECT_EQ(grid->OptionsEx & hilight, hilight);
  // The count is shown beside the grid.
  ASSERT_TRUE(plovit::ui::ColorHintWindow());
  EXPECT_TRUE(plovit::ui::ColorHintWindow()->isVisible());
  EXPECT_EQ(plovit::ui::ColorHintWindow()->Text(), form.CountHint());
  EXPECT_EQ(form.RowFiles(), (QStringList{d + "/File3.pdf", d + "/File10.pdf", d + "/PAD_7.pdf", d + "/sub/12345.pdf"}));
  EXPECT_EQ(FormsSignatures(d + "/File2.pdf"), 1);
  EXPECT_EQ(FormsSignatures(d + "/File10.pdf"), 0);

  // The whole run: the data sheet's kind is not signed, the bad file stays.
  form.OnBeforeFile = nullptr;
  form.ButtonSignClick();
  EXPECT_EQ(form.CountHint(), QString::fromUtf8("Număr fişiere semnate electronic: 2 din 4"));
  EXPECT_EQ(plovit::ui::ColorHintWindow()->Text(), form.CountHint());
  EXPECT_EQ(form.RowFiles(), (QStringList{d + "/File3.pdf", d + "/sub/12345.pdf"}));
  // A click on the grid takes the count away; so does the add button (its
  // file dialog closed at once).
  const QPoint at = grid->CellRect(2, 1).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(grid->viewport()->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(grid->viewport(), &press);
  EXPECT_FALSE(plovit::ui::ColorHintWindow()->isVisible());
  plovit::ui::ShowColorHint(grid, form.CountHint(), 0, true, false, 0);
  ASSERT_TRUE(plovit::ui::ColorHintWindow()->isVisible());
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  form.findChild<QPushButton*>(QStringLiteral("ToolButtonAddRow"))->click();
  EXPECT_FALSE(plovit::ui::ColorHintWindow()->isVisible());
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(plovit::ProcessRunning.load(), false);
}

// Esc is the Close button: during a run it cancels the run, the window
// staying; otherwise it closes the window, its settings written.
TEST_F(SignFormsTest, EscapeIsTheCloseButton) {
  const QString d = dir.path() + "/esc";
  for (const char* n : {"File1.pdf", "File2.pdf", "File3.pdf"}) FormsPdf(d + '/' + n, n);
  const QString settings = dir.path() + "/esc.ini";
  TFormSignPdfFiles form(options, settings);
  form.show();
  form.DropFilesOnGrid({d});
  ASSERT_EQ(form.RowFiles().size(), 3);
  const auto escape = [&form] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &esc);
  };
  // The button shows the stop picture while the run goes, the exit one
  // otherwise.
  auto* close = form.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
  ASSERT_NE(close, nullptr);
  const auto shows = [close](const char* picture) {
    return close->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32) ==
           plovit::gridmenu::ProgramImage(QLatin1String(picture), 16, false, 1.0).toImage().convertToFormat(
               QImage::Format_ARGB32);
  };
  EXPECT_TRUE(shows("Exit"));
  bool stopShown = false;
  form.OnBeforeFile = [&escape, &stopShown, &shows](int row) {
    stopShown = stopShown || shows("StopExec");
    if (row == 2) escape();
  };
  form.ButtonSignClick();
  EXPECT_TRUE(stopShown);
  EXPECT_TRUE(shows("Exit"));
  EXPECT_EQ(form.CountHint(), QString::fromUtf8("Număr fişiere semnate electronic: 1 din 3"));
  EXPECT_TRUE(form.isVisible());
  form.OnBeforeFile = nullptr;
  auto* grid = form.findChild<plovit::TXStringGrid*>("XStringGridFiles");
  ASSERT_NE(grid, nullptr);
  grid->SetColWidths(1, 345);
  escape();
  EXPECT_FALSE(form.isVisible());
  const plovit::TIniFis ini(settings, true);
  EXPECT_EQ(ini.ReadInteger("FormSignPdfFiles setting", "GridFiles1", 0), 345);
}

// A batch reports every file: a damaged PDF and one without the text its
// signature is placed under are each named with why, on /SG (which fails)
// and in /SF's window (its count, the unsigned rows kept).
TEST_F(SignFormsTest, EveryUnsignedFileOfABatchIsNamedWithWhyAndFailsTheRun) {
  const QString d = dir.path() + "/lucrare";
  // Other documents signed visibly under "Semnătura".
  QFile f(options);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray ini = f.readAll();
  f.close();
  ini.replace("TypeSign5=1\n", QStringLiteral("TypeSign5=0\nTypePosSign5=0\nFindText15=Semnătura\nForceSetPos5=0\n").toUtf8());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ini);
  f.close();
  FormsPdf(d + "/1 bun.pdf", QStringLiteral("Semnătura"));
  FormsPdf(d + "/2 fara loc.pdf", QStringLiteral("Alt text"));
  FormsPdf(d + "/3 bun.pdf", QStringLiteral("Semnătura"));
  QFile bad(d + "/4 deteriorat.pdf");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("%PDF-1.4\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\ntrailer\n<</Root 1 0 R>>\n");
  bad.close();
  const QString noPlace = d + "/2 fara loc.pdf", damaged = d + "/4 deteriorat.pdf";
  testing::internal::CaptureStderr();
  bool refused = false;
  int signedCount = 0;
  {
    TFormCmdSignPdfFiles form(d + "/*.pdf", "", d, options);
    form.exec();
    refused = form.Refused();
    signedCount = form.SignedCount();
  }
  QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_TRUE(refused);  // /SG exits 1
  EXPECT_EQ(signedCount, 2);
  EXPECT_TRUE(err.contains(QString::fromUtf8("În fişierul „%1” nu a fost găsit locul semnăturii: textul „Semnătura”")
                               .arg(noPlace)))
      << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8("Fişierul „%1” este deteriorat").arg(damaged))) << err.toStdString();
  EXPECT_FALSE(err.contains(d + "/1 bun.pdf")) << err.toStdString();
  EXPECT_EQ(FormsSignatures(d + "/1 bun.pdf"), 1);
  EXPECT_EQ(FormsSignatures(d + "/3 bun.pdf"), 1);
  EXPECT_EQ(FormsSignatures(noPlace), 0);

  // The window: the same reasons, its count, the unsigned rows kept.
  FormsPdf(d + "/5 bun.pdf", QStringLiteral("Semnătura"));
  TFormSignPdfFiles form(options, dir.path() + "/settings.ini");
  form.findChild<QCheckBox*>(QStringLiteral("CheckBoxUseAlteDocForAll"))->setChecked(true);
  form.AddFilesToGrid({noPlace, damaged, d + "/5 bun.pdf"});
  testing::internal::CaptureStderr();
  form.ButtonSignClick();
  err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_EQ(form.CountHint(), QString::fromUtf8("Număr fişiere semnate electronic: 1 din 3"));
  EXPECT_EQ(form.RowFiles(), (QStringList{noPlace, damaged}));
  EXPECT_TRUE(err.contains(QString::fromUtf8("nu a fost găsit locul semnăturii")) && err.contains(noPlace))
      << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8("Fişierul „%1” este deteriorat").arg(damaged))) << err.toStdString();
}

// The dialog's enabling by its state: signing wants a row with a document
// kind; the row delete a file row; while a run goes, only the close button
// (which cancels) stays usable; the kinds column is closed while every file
// is taken as other documents.
TEST_F(SignFormsTest, TheEnablingFollowsTheRowsTheKindsAndTheRun) {
  const QString d = dir.path() + "/lucrare";
  FormsPdf(d + "/PAD_1.pdf", "PAD_1.pdf");
  FormsPdf(d + "/Alta.pdf", "Alta.pdf");
  TFormSignPdfFiles form(options, dir.path() + "/settings.ini");
  auto* grid = form.findChild<plovit::TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  auto* sign = form.findChild<QPushButton*>(QStringLiteral("ButtonSign"));
  auto* add = form.findChild<QPushButton*>(QStringLiteral("ToolButtonAddRow"));
  auto* del = form.findChild<QPushButton*>(QStringLiteral("ToolButtonDelRow"));
  auto* close = form.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
  auto* all = form.findChild<QCheckBox*>(QStringLiteral("CheckBoxUseAlteDocForAll"));
  ASSERT_TRUE(grid && sign && add && del && close && all);
  const auto leave = [grid] { grid->OnExit(grid); };  // the grid left: the sign button recomputed
  struct Case {
    const char* what;
    std::function<void()> act;
    bool sign, del;
  } cases[] = {
      {"no file", [] {}, false, false},
      {"two files with their guessed kinds", [&] { form.DropFilesOnGrid({d}); }, true, true},
      {"their kinds cleared", [&] {
         grid->SetCells(2, 1, QString()), grid->SetCells(2, 2, QString());
         leave();
       }, false, true},
      {"a kind chosen again", [&] {
         grid->SetCells(2, 2, QString::fromUtf8("Alte documente"));
         leave();
       }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(sign->isEnabled(), c.sign);
    EXPECT_EQ(del->isEnabled(), c.del);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(all->isEnabled());
    EXPECT_TRUE(close->isEnabled());
  }
  // Every file as other documents: the kinds column closed, then open again.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    all->click();
    EXPECT_EQ(all->isChecked(), on);
    EXPECT_EQ(grid->Columns(2)->Editor() == nullptr, on);
  }
  // A run: nothing but the close button until it ends.
  int seen = 0;
  form.OnBeforeFile = [&](int) {
    ++seen;
    EXPECT_TRUE(form.Running());
    EXPECT_FALSE(sign->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(all->isEnabled());
    EXPECT_TRUE(close->isEnabled()) << "the close button cancels the run";
    form.CancelRun();
  };
  form.ButtonSignClick();
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(form.Running());
  EXPECT_TRUE(add->isEnabled());
  EXPECT_TRUE(all->isEnabled());
}

// The dialog's own texts, its file-dialog folder kept in the settings file,
// and a row that counts for signing by its document kind.
TEST_F(SignFormsTest, DialogTextsFolderAndKindRule) {
  const QString d = dir.path() + "/acte";
  FormsPdf(d + "/Act 1.pdf", "1");
  const QString settings = dir.path() + "/settings.ini";
  {
    TFormSignPdfFiles form(options, settings);
    auto* grid = form.findChild<plovit::TXStringGrid*>("XStringGridFiles");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Cells(1, 0), QString::fromUtf8("Fişier"));
    EXPECT_EQ(grid->Columns(0)->Alignment, plovit::taCenter) << "the numbering is centred";
    EXPECT_EQ(form.findChild<QPushButton*>("ToolButtonOptVUD")->toolTip(),
              QString::fromUtf8("Alegeţi opţiuni generare documente cadastrale"));
    EXPECT_EQ(SignFormsTexts().OpenTitle, QString::fromUtf8("Alegeţi unul sau mai multe fişiere"));
    form.AddFilesToGrid({d + "/Act 1.pdf"});
    ASSERT_TRUE(form.CanSign());
    grid->SetCells(2, 1, QString());  // a file without a kind does not count
    EXPECT_FALSE(form.CanSign());
    grid->SetColWidths(1, 321);
    grid->SetColWidths(2, 123);
    form.close();
  }
  {
    const plovit::TIniFis ini(settings, true);
    EXPECT_EQ(ini.ReadString("FormSignPdfFiles setting", "InitialDir", ""), d);
    EXPECT_EQ(ini.ReadInteger("FormSignPdfFiles setting", "FilterIndex", 0), 1);
    EXPECT_EQ(ini.ReadInteger("FormSignPdfFiles setting", "GridFiles1", 0), 321);
    EXPECT_GT(ini.ReadInteger("FormSignPdfFiles setting", "DPI", 0), 0);
  }
  // The next showing has the columns as they were left.
  TFormSignPdfFiles again(options, settings);
  auto* grid = again.findChild<plovit::TXStringGrid*>("XStringGridFiles");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->ColWidths(1), 321);
  EXPECT_EQ(grid->ColWidths(2), 123);
}

// F1 on the file list and the caption's help button open the window's own
// help topic.
TEST_F(SignFormsTest, F1AndTheCaptionHelpOpenTheWindowsTopic) {
  TFormSignPdfFiles form(options, dir.path() + "/help.ini");
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
  QStringList topics;
  form.OnHelp = [&topics](const QString& topic) { topics << topic; };
  form.show();
  auto* grid = form.findChild<plovit::TXStringGrid*>("XStringGridFiles");
  ASSERT_NE(grid, nullptr);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(grid, &f1);
  EXPECT_EQ(topics, QStringList{"SignFiles"});
  QEvent whatsThis(QEvent::EnterWhatsThisMode);
  QCoreApplication::sendEvent(&form, &whatsThis);
  EXPECT_EQ(topics, (QStringList{"SignFiles", "SignFiles"}));
  form.close();
}

// Opened the first time (no place kept), the window shows its three columns
// whole, the kind of each file beside its name, inside the screen.
TEST_F(SignFormsTest, FirstShownTheWindowShowsEveryColumn) {
  TFormSignPdfFiles form(options, dir.path() + "/first.ini");
  form.show();
  auto* grid = form.findChild<plovit::TXStringGrid*>("XStringGridFiles");
  ASSERT_NE(grid, nullptr);
  int columns = 0;
  for (int c = 0; c < grid->ColCount(); ++c) columns += grid->ColWidths(c);
  EXPECT_GE(grid->viewport()->width(), columns) << grid->ColWidths(0) << " " << grid->ColWidths(1) << " " << grid->ColWidths(2);
  // Rows added keep the numbering column at its width, 28 pixels at the
  // design resolution.
  const int numbering = grid->ColWidths(0);
  EXPECT_EQ(numbering, plovit::ui::ScaleToFormDpi(&form, 28));
  FormsPdf(dir.path() + "/first/Act 1.pdf", "1");
  form.AddFilesToGrid({dir.path() + "/first/Act 1.pdf"});
  EXPECT_EQ(grid->ColWidths(0), numbering);
  const QRect screen = form.screen()->availableGeometry();
  const QRect frame = form.frameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  form.close();
}

// The window takes the program's fonts: the window font, the table font at
// the options size in the grid, the options font for the box and the note
// (italic).
TEST_F(SignFormsTest, TheWindowTakesTheProgramsFonts) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.winFontSize = 13;
  fonts.optFontSize = 11;
  fonts.tabFontName = QStringLiteral("DejaVu Sans Mono");
  TFormSignPdfFiles form(options, dir.path() + "/fonts.ini");
  fonts = kept;
  EXPECT_EQ(form.font().family(), QString("DejaVu Serif"));
  EXPECT_EQ(form.font().pointSize(), 13);
  auto* grid = form.findChild<plovit::TXStringGrid*>("XStringGridFiles");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Columns(1)->Font.family(), QString("DejaVu Sans Mono"));
  EXPECT_EQ(grid->Columns(1)->Font.pointSize(), 11);
  auto* box = form.findChild<QCheckBox*>("CheckBoxUseAlteDocForAll");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->font().family(), QString("DejaVu Serif"));
  EXPECT_EQ(box->font().pointSize(), 11);
  auto* note = form.findChild<QLabel*>("LabelNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->font().pointSize(), 11);
  EXPECT_TRUE(note->font().italic());
  // A button takes its parent's font.
  EXPECT_EQ(form.findChild<QPushButton*>("ButtonSign")->font().pointSize(), 13);
}

// Paste is offered at once after Copy or Cut, also when the menu last found
// the clipboard empty.
TEST_F(SignFormsTest, CopyAndCutOfferPaste) {
  const QString d = dir.path() + "/clip";
  FormsPdf(d + "/Act 1.pdf", "1");
  TFormSignPdfFiles form(options, dir.path() + "/clip.ini");
  form.show();
  form.AddFilesToGrid({d + "/Act 1.pdf"});
  auto* grid = form.findChild<plovit::TXStringGrid*>("XStringGridFiles");
  ASSERT_NE(grid, nullptr);
  QAction* paste = form.findChild<QAction*>("PasteGrid");
  ASSERT_NE(paste, nullptr);
  for (const char* name : {"CopyGrid", "CutGrid"}) {
    QApplication::clipboard()->clear();
    grid->OnEnter(grid);  // the menu's states, the clipboard empty
    ASSERT_FALSE(paste->isEnabled()) << name;
    grid->MarkSelection(2, 1, 2, 1);
    QAction* a = form.findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_TRUE(paste->isEnabled()) << name;
    paste->trigger();
  }
  EXPECT_EQ(grid->Cells(2, 1), QString::fromUtf8("Alte documente"));
}

}  // namespace
