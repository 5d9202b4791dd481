// The format window offscreen over an exchange file of two images, one of
// them missing (121 at activation, its item disabled): Apply with no option
// does nothing; with a new type and a mirror it rewrites the present image
// (the original kept as its backup), closes by itself, and the exchange
// file holds one record per image — the new file's and the missing one
// unchanged.
#include <gtest/gtest.h>

#include "FormChImg.h"
#include "HeldJob.h"
#include "ImageIO.h"
#include "IniFonts.h"
#include "PlovitTest.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

QList<QStringList> Records(const QString& file) {
  QList<QStringList> r;
  ReadImageRecords(file, r);
  return r;
}

QStringList Rec(const QString& file) {
  return {"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), "2A", "12", "8", "1", "1",
          "0", "0", "0 0 0 12 0", "0 0 8 12 8", "7", "7", "0", "0", "0"};
}

}  // namespace

TEST(FormChImg, RewritesTheCheckedImagesAndLeavesOneRecordEach) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bmp"), missing = dir.filePath("gone.bmp");
  {
    plovit::TBitmap b(12, 8, plovit::pf24bit);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 36; ++x) b.ScanLine(y)[x] = x < 12 ? 0 : 255;
    plovit::documents::TImageIO io(a);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  TChImgSetup s;
  s.ExchFile = dir.filePath("Plovit.$$$");
  s.CaleProg = dir.path() + '/';
  s.CfgFile = dir.filePath("Plovit.cfg");
  {
    QFile f(s.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(((Rec(a) + Rec(missing)).join("\r\n") + "\r\n").toUtf8());
  }
  TFormChImg form(s);
  QList<int> msgs;
  form.ShowMsg = [&](const TImgMsg& m) { msgs << m.Nr; };
  form.show();
  form.Activate();
  EXPECT_EQ(msgs, QList<int>{121});
  EXPECT_FALSE(form.CheckListBoxFisiere->item(1)->flags() & Qt::ItemIsEnabled);
  form.CheckBoxSchExt->setChecked(false);
  form.CheckBoxSchPal->setChecked(false);
  form.CheckBoxInvCul->setChecked(false);
  form.ButtonAplicaClick();  // nothing asked: nothing runs
  EXPECT_FALSE(form.Running());
  form.CheckBoxSchExt->setChecked(true);
  form.ComboBoxImgExt->setCurrentIndex(3);  // .png
  EXPECT_FALSE(form.CheckBoxComprima->isEnabled());
  form.CheckBoxMirror->setChecked(true);
  form.ButtonAplicaClick();
  EXPECT_TRUE(form.Running());
  QElapsedTimer t;
  t.start();
  while (form.isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(msgs, QList<int>{121});
  EXPECT_EQ(form.ClosingText(), "(SetChangeImg)");
  const QList<QStringList> out = Records(s.ExchFile);
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0].value(1), dir.filePath("a.png"));
  EXPECT_EQ(out[0].value(3), a + ".bk1");
  EXPECT_EQ(out[1].value(1), missing);
  {
    // The record of the image left: its empty backup line stands.
    QFile f(s.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.endsWith("OBJ_IMAGE\r\n" + missing + "\r\ngone.bmp\r\n\r\ngone\r\n2A\r\n12\r\n8\r\n"))
        << text.toStdString();
  }
  EXPECT_TRUE(QFile::exists(a + ".bk1"));
  plovit::documents::TImageIO io(dir.filePath("a.png"));
  plovit::TBitmap b;
  ASSERT_TRUE(io.LoadImgFromFile(b));
  EXPECT_EQ(qRed(b.ToImage().pixel(0, 0)), 0);  // top to bottom: the dark left third stays left
}

// The closing records go after the job's own, whose empty lines stand.
TEST(FormChImg, ClosingRecordsKeepTheJobsEmptyLines) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Plovit.$$$");
  {
    const QString job = "OBJ_IMAGE\r\n/i/a.bmp\r\na.bmp\r\n\r\na\r\n2A\r\n12\r\n8\r\n";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xFE", 2);
    f.write(reinterpret_cast<const char*>(job.utf16()), job.size() * 2);
  }
  ASSERT_TRUE(AppendRecordLines(file, {{"OBJ_IMAGE", "/i/b.bmp", "b.bmp", "", "b", "2B", "4", "4"}}));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_EQ(text.split("\r\n").size(), 17);
  EXPECT_TRUE(text.startsWith("OBJ_IMAGE\r\n/i/a.bmp\r\na.bmp\r\n\r\na\r\n"));
}

// The window in the window font, the file list and its information in the
// options font (the window font's name at the options size).
TEST(FormChImg, TheFileListAndItsInformationTakeTheOptionsFont) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts before = fonts;
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 13;
  QTemporaryDir dir;
  TChImgSetup s;
  s.ExchFile = dir.filePath("Plovit.$$$");
  s.CaleProg = dir.path() + '/';
  s.CfgFile = dir.filePath("Plovit.cfg");
  {
    TFormChImg form(s);
    EXPECT_EQ(form.font().pointSize(), 12);
    for (const char* name : {"CheckListBoxFisiere", "LabelImgSize", "LabelFileSize"}) {
      auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_TRUE(w) << name;
      EXPECT_EQ(w->font().family(), QStringLiteral("Liberation Serif")) << name;
      EXPECT_EQ(w->font().pointSize(), 13) << name;
    }
  }
  fonts = before;
}

// Each option box and the controls it governs, in each state: the type list
// and compression (only for ".tif"), the colour list, the mirror's two ways;
// while a job runs the list, the options and Cancel are off, Apply stops.
TEST(FormChImg, TheOptionsEnableTheirControlsAndAJobTheWindow) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bmp");
  {
    plovit::TBitmap b(12, 8, plovit::pf24bit);
    for (int y = 0; y < 8; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 36, uint8_t(90));
    plovit::documents::TImageIO io(a);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  TChImgSetup s;
  s.ExchFile = dir.filePath("Plovit.$$$");
  s.CaleProg = dir.path() + '/';
  s.CfgFile = dir.filePath("Plovit.cfg");
  {
    QFile f(s.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Rec(a).join("\r\n") + "\r\n").toUtf8());
  }
  TFormChImg form(s);
  form.ShowMsg = [](const TImgMsg&) {};
  form.show();
  form.Activate();
  struct State {
    const char* name;
    std::function<void()> set;
    // type list, compression, colour list, mirror H, mirror V
    std::vector<bool> on;
  } states[] = {
      {"nothing changed", [&] {
         form.CheckBoxSchExt->setChecked(false);
         form.CheckBoxSchPal->setChecked(false);
         form.CheckBoxMirror->setChecked(false);
       },
       {false, false, false, false, false}},
      {"the type changed to .png", [&] {
         form.CheckBoxSchExt->setChecked(true);
         form.ComboBoxImgExt->setCurrentIndex(3);
       },
       {true, false, false, false, false}},
      {"the type changed to .tif", [&] { form.ComboBoxImgExt->setCurrentIndex(5); }, {true, true, false, false, false}},
      {".tif kept, the type box off", [&] { form.CheckBoxSchExt->setChecked(false); },
       {false, false, false, false, false}},
      {"the colours changed", [&] { form.CheckBoxSchPal->setChecked(true); }, {false, false, true, false, false}},
      {"mirrored", [&] { form.CheckBoxMirror->setChecked(true); }, {false, false, true, true, true}},
  };
  for (State& st : states) {
    SCOPED_TRACE(st.name);
    st.set();
    const std::vector<bool> now{form.ComboBoxImgExt->isEnabled(), form.CheckBoxComprima->isEnabled(),
                                form.ComboBoxImgSchPal->isEnabled(), form.RadioMirrorH->isEnabled(),
                                form.RadioMirrorV->isEnabled()};
    EXPECT_EQ(now, st.on);
  }
  auto* files = form.findChild<QWidget*>(QStringLiteral("PanelFiles"));
  ASSERT_TRUE(files);
  EXPECT_TRUE(files->isEnabled());
  form.ButtonAplicaClick();
  ASSERT_TRUE(form.Running());
  EXPECT_FALSE(files->isEnabled());
  EXPECT_FALSE(form.CheckBoxMirror->isEnabled()) << "the options are off while the job runs";
  EXPECT_FALSE(form.ButtonCancel->isEnabled());
  EXPECT_TRUE(form.ButtonAplica->isEnabled()) << "Apply stops the job";
  QElapsedTimer t;
  t.start();
  while (form.isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(form.isVisible());
}

// The compress box counts although the type box is off (and the box then
// disabled): a TIFF another option rewrites keeps the compression asked for.
TEST(FormChImg, ATiffRewrittenWithoutATypeChangeTakesTheCompressBox) {
  PLOVIT_REQUIRE_TOOL("gdalinfo");
  QTemporaryDir dir;
  const QString a = dir.filePath("scan.tif");
  {
    plovit::TBitmap b(12, 8, plovit::pf24bit);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 36; ++x) b.ScanLine(y)[x] = x < 12 ? 0 : 255;
    plovit::documents::TImageIO io(a);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  TChImgSetup s;
  s.ExchFile = dir.filePath("Plovit.$$$");
  s.CaleProg = dir.path() + '/';
  s.CfgFile = dir.filePath("Plovit.cfg");
  {
    QFile f(s.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Rec(a).join("\r\n") + "\r\n").toUtf8());
  }
  TFormChImg form(s);
  QList<int> msgs;
  form.ShowMsg = [&](const TImgMsg& m) { msgs << m.Nr; };
  form.show();
  form.Activate();
  form.CheckBoxSchExt->setChecked(false);
  form.CheckBoxSchPal->setChecked(false);
  form.CheckBoxMirror->setChecked(false);
  form.CheckBoxComprima->setChecked(true);
  form.CheckBoxInvCul->setChecked(true);
  EXPECT_FALSE(form.CheckBoxComprima->isEnabled());
  form.ButtonAplicaClick();
  ASSERT_TRUE(form.Running());
  QElapsedTimer t;
  t.start();
  while (form.isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(msgs.isEmpty());
  EXPECT_TRUE(QFile::exists(a + ".bk1"));
  const auto r = plovit::test::Run("gdalinfo", {a});
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("COMPRESSION=LZW")) << r.out.toStdString();
}

// A job that outlives the window's wait at its close ends after the window
// was deleted: its end reaches no window (valgrind or the address sanitizer
// build finds a call into the freed window).
TEST(FormChImg, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  HeldJob held;
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bmp");
  {
    plovit::TBitmap b(12, 8, plovit::pf24bit);
    plovit::documents::TImageIO io(a);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  TChImgSetup s;
  s.ExchFile = dir.filePath("Plovit.$$$");
  s.CaleProg = dir.path() + '/';
  s.CfgFile = dir.filePath("Plovit.cfg");
  {
    QFile f(s.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Rec(a).join("\r\n") + "\r\n").toUtf8());
  }
  auto form = std::make_unique<TFormChImg>(s);
  form->ShowMsg = [](const TImgMsg&) {};
  form->show();
  form->Activate();
  form->CheckBoxMirror->setChecked(true);
  form->ButtonAplicaClick();
  ASSERT_TRUE(form->Running());
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  form->CloseWaitMs = 0;
  form->close();
  form.reset();
  ASSERT_TRUE(job);
  held.Free();
  EXPECT_TRUE(HeldJob::Left(job)) << "the job did not end";
}
