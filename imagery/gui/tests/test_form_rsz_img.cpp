// The resize window offscreen over an exchange file as the CAD writes it:
// typing into one size field updates the linked others; Apply without a
// change closes with the unchanged image's record; Apply with a change runs
// the job and closes with exactly one record for the image, the original
// kept as its backup; Cancel writes the closing record and leaves the
// settings file alone; a missing image is named (121).
#include <gtest/gtest.h>

#include "EditReal.h"
#include "FormRszImg.h"
#include "HeldJob.h"
#include "ImageIO.h"
#include "PlovitTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

QStringList Utf16Lines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  if (!b.startsWith("\xFF\xFE")) return {"<no mark>"};
  QStringList l = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2)
                      .split(QStringLiteral("\r\n"));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

struct TRsz {
  QTemporaryDir dir;
  TRszImgSetup setup;
  std::unique_ptr<TFormRszImg> form;
  QList<int> errors;
  QString image;
  void Open(bool makeImage = true) {
    image = dir.filePath("ortho.bmp");
    if (makeImage) {
      plovit::TBitmap b(40, 30, plovit::pf24bit);
      for (int y = 0; y < 30; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 120, uint8_t(70 + y));
      plovit::documents::TImageIO io(image);
      ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
    }
    setup.ExchFile = dir.filePath("Plovit.$$$");
    setup.IniFile = dir.filePath("Plovit.ini");
    QFile f(setup.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QStringList rec{"OBJ_IMAGE", image, "ortho.bmp", "T", "ortho", "2A", "40", "30", "0.5", "0.5", "0", "0",
                          "0 100 200 120 200", "0 100 215 120 215", "7", "7", "0", "0", "0"};
    f.write((rec.join("\r\n") + "\r\n").toUtf8());
    f.close();
    form = std::make_unique<TFormRszImg>(setup);
    form->ShowError = [this](int nr, const QString&) { errors << nr; };
    form->show();
    form->Activate();
  }
  bool WaitClosed() {
    QElapsedTimer t;
    t.start();
    while (form->isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !form->isVisible();
  }
};

}  // namespace

TEST(FormRszImg, LinkedFieldsAndAnUnchangedApply) {
  TRsz w;
  w.Open();
  EXPECT_EQ(w.form->EditRealWpix->ValueReal(), 40);
  w.form->CheckBoxKeepRatio->setChecked(true);
  w.form->FieldEdited(0, 50);
  EXPECT_EQ(w.form->EditRealWpix->ValueReal(), 20);
  EXPECT_EQ(w.form->EditRealHpix->ValueReal(), 15);
  EXPECT_EQ(w.form->EditRealHprc->ValueReal(), 50);
  w.form->FieldEdited(0, 100);
  w.form->ButtonAplicaClick();  // no change: closes, no job
  EXPECT_FALSE(w.form->Running());
  ASSERT_TRUE(w.WaitClosed());
  EXPECT_EQ(w.form->ClosingText(), "(SetChangeImg)");
  const QStringList rec = Utf16Lines(w.setup.ExchFile);
  ASSERT_EQ(rec.size(), 13);
  EXPECT_EQ(rec[1], w.image);
  EXPECT_EQ(rec[3], "");
  EXPECT_EQ(rec.mid(6, 7), (QStringList{"40", "30", "F", "100", "200", "0.5", "0.5"}));
  EXPECT_FALSE(QFile::exists(w.setup.IniFile));  // the settings only after a job
}

TEST(FormRszImg, ApplyRunsTheJobAndClosesWithOneRecord) {
  TRsz w;
  w.Open();
  w.form->CheckBoxKeepPosition->setChecked(true);
  w.form->ComboBoxOptInterp->setCurrentIndex(1);
  w.form->FieldEdited(1, 80);  // width 80 px: height 60 with the aspect kept
  EXPECT_EQ(w.form->Fields().NewH(), 60);
  w.form->ButtonAplicaClick();
  EXPECT_TRUE(w.form->Running());
  EXPECT_FALSE(w.form->ButtonCancel->isEnabled());
  ASSERT_TRUE(w.WaitClosed());
  EXPECT_TRUE(w.errors.isEmpty());
  const QStringList rec = Utf16Lines(w.setup.ExchFile);
  ASSERT_EQ(rec.size(), 13) << rec.join('|').toStdString();
  EXPECT_EQ(rec[3], w.image + ".bk1");
  EXPECT_EQ(rec.mid(6, 7), (QStringList{"80", "60", "F", "100", "200", "0.25", "0.25"}));
  EXPECT_TRUE(QFile::exists(w.image + ".bk1"));
  plovit::documents::TImageIO io(w.image);
  plovit::TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  EXPECT_EQ(out.Width(), 80);
  EXPECT_TRUE(QFile::exists(w.setup.IniFile));
}

TEST(FormRszImg, MissingImageIsNamed) {
  TRsz w;
  w.Open(false);
  EXPECT_EQ(w.errors, QList<int>{121});
  ASSERT_TRUE(w.WaitClosed());
  EXPECT_EQ(Utf16Lines(w.setup.ExchFile).size(), 13);
}

// The window's enabling by its state, one table: while the job runs the
// options and Cancel are off and Apply, the stop button then, is the one
// button that answers; stopped or idle, everything is on again.
TEST(FormRszImg, EnablingFollowsTheJob) {
  TRsz w;
  w.Open();
  const QString start = w.form->ButtonAplica->text();
  struct State {
    const char* name;
    bool press;  // Apply (start, or stop while running)
    bool running;
  } states[] = {{"idle", false, false}, {"running", true, true}, {"stopped", true, false}};
  w.form->FieldEdited(1, 80);
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    if (st.press) w.form->ButtonAplicaClick();
    ASSERT_EQ(w.form->Running(), st.running);
    EXPECT_EQ(w.form->findChild<QWidget*>("PanelOpt")->isEnabled(), !st.running);
    EXPECT_EQ(w.form->ButtonCancel->isEnabled(), !st.running);
    EXPECT_TRUE(w.form->ButtonAplica->isEnabled());
    // The stop caption comes from the worker; the start caption is back once stopped.
    if (!st.running) { EXPECT_EQ(w.form->ButtonAplica->text(), start); }
    if (!st.running) { EXPECT_FALSE(w.form->findChild<QWidget*>("LabelAct")->isVisible()); }
  }
  EXPECT_TRUE(w.form->isVisible()) << "a stopped job leaves the window open";
  // Closed right after the stop: the stopped job is waited for, and the
  // image has exactly one record.
  w.form->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Utf16Lines(w.setup.ExchFile).count("OBJ_IMAGE"), 1);
}

// A job that outlives the window's wait at its close ends after the window
// was deleted: its end reaches no window (valgrind or the address sanitizer
// build finds a call into the freed window).
TEST(FormRszImg, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  HeldJob held;
  TRsz w;
  w.Open();
  w.form->FieldEdited(1, 80);
  w.form->ButtonAplicaClick();
  ASSERT_TRUE(w.form->Running());
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  w.form->CloseWaitMs = 0;
  w.form->close();
  EXPECT_EQ(w.form->ClosingText(), "(SetChangeImg)");
  w.form.reset();
  ASSERT_TRUE(job);
  held.Free();
  QElapsedTimer t;
  t.start();
  while (job && t.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(job.isNull()) << "the job did not end";
}
