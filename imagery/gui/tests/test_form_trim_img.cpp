// The trimming window offscreen over an exchange file as the CAD writes it:
// the first activation loads the thumbnail and builds the preview, a second
// activation starts nothing; a colour picked from the thumbnail rebuilds the
// preview; Apply trims and closes with exactly one record and the options
// saved; Apply without a boundary says so and the window stays; Apply while
// the trim runs stops it with the source in place.
#include <gtest/gtest.h>

#include "ColorBtn.h"
#include "FormTrimImg.h"
#include "HeldJob.h"
#include "ImageIO.h"
#include "PlovitTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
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

QByteArray Hash(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                        : QByteArray();
}

struct TTrim {
  QTemporaryDir dir;
  TTrimImgSetup setup;
  std::unique_ptr<TFormTrimImg> form;
  QList<int> errors;
  QStringList messages;
  QString image;
  int w = 40, h = 30;
  void Open(const QStringList& clip, int side = 0) {
    if (side > 0) w = h = side;
    image = dir.filePath("ortho.bmp");
    plovit::TBitmap b(w, h, plovit::pf24bit);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = b.ScanLine(y) + 3 * x;
        p[0] = uint8_t(x < w / 2 ? 30 : 220), p[1] = uint8_t(y * 255 / h), p[2] = 90;
      }
    plovit::documents::TImageIO io(image);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
    setup.ExchFile = dir.filePath("Plovit.$$$");
    setup.IniFile = dir.filePath("Plovit.ini");
    QFile f(setup.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList rec{"OBJ_IMAGE", image, "ortho.bmp", "T", "ortho", "2A", QString::number(w), QString::number(h),
                    "0.5", "0.5", "0", "1.5707963267948966",  // V along the drawing's Y
                    QStringLiteral("0 100 200 %1 200").arg(100 + w * 0.5),
                    QStringLiteral("0 100 %1 %2 %1").arg(200 + h * 0.5).arg(100 + w * 0.5), "7", "7",
                    QString::number(clip.size()), "0", "0"};
    rec << clip;
    f.write((rec.join("\r\n") + "\r\n").toUtf8());
    f.close();
    form = std::make_unique<TFormTrimImg>(setup);
    form->ShowError = [this](int nr, const QString&) { errors << nr; };
    form->ShowMessage = [this](const QString& t) { messages << t; };
    form->resize(900, 420);
    form->show();
    form->Activate();
  }
  bool WaitIdle() {
    QElapsedTimer t;
    t.start();
    while ((form->Running() || t.elapsed() < 50) && t.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !form->Running();
  }
  bool WaitClosed() {
    QElapsedTimer t;
    t.start();
    while (form->isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !form->isVisible();
  }
};

}  // namespace

TEST(FormTrimImg, PreviewOnceThenTrimWritesOneRecordAndTheOptions) {
  TTrim t;
  t.Open({"4 3", "23 12"});
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(t.form->TipExitThread(), 3);  // thumbnail, then the preview
  EXPECT_FALSE(t.form->ImagePrev->pixmap().isNull());
  EXPECT_TRUE(t.form->LabelInfoImgSizeOut->text().endsWith("20 × 10")) << t.form->LabelInfoImgSizeOut->text().toStdString();
  EXPECT_EQ(t.form->LabelImg1->text(), "24bit");
  // A second activation starts nothing.
  t.form->Activate();
  EXPECT_FALSE(t.form->Running());
  t.form->CheckBoxDrawLimTrim->setChecked(true);  // a preview again
  ASSERT_TRUE(t.WaitIdle());
  const QByteArray before = Hash(t.image);
  t.form->ButtonAplica->click();
  ASSERT_TRUE(t.WaitClosed());
  EXPECT_TRUE(t.errors.isEmpty());
  EXPECT_EQ(Hash(t.image + ".bk1"), before);
  const QStringList rec = Utf16Lines(t.setup.ExchFile);
  ASSERT_EQ(rec.size(), 11) << rec.join('|').toStdString();
  EXPECT_EQ(rec.mid(6, 3), (QStringList{"20", "10", "F"}));
  // Four pixels right and (30 - 13) up, half a unit each.
  EXPECT_DOUBLE_EQ(rec[9].toDouble(), 102);
  EXPECT_DOUBLE_EQ(rec[10].toDouble(), 208.5);
  EXPECT_EQ(t.form->ClosingText(), "(SetChangeImg)");
  const QString ini = plovit::test::PyIniSection(t.setup.IniFile, "FormTrimImg setting");
  EXPECT_TRUE(ini.contains("DrawLimTrim=1")) << ini.toStdString();
}

TEST(FormTrimImg, NoBoundarySaysSoAndStaysOpen) {
  TTrim t;
  t.Open({});
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_TRUE(t.form->ImagePrev->pixmap().isNull());
  EXPECT_FALSE(t.form->ImagePrev->text().isEmpty());
  t.form->ButtonAplica->click();
  EXPECT_EQ(t.messages.size(), 1);
  EXPECT_TRUE(t.form->isVisible());
  EXPECT_FALSE(t.form->Running());
  t.form->ButtonCancel->click();
  ASSERT_TRUE(t.WaitClosed());
  const QStringList rec = Utf16Lines(t.setup.ExchFile);
  ASSERT_EQ(rec.size(), 11);
  EXPECT_EQ(rec[3], "");
  EXPECT_EQ(rec.mid(6), (QStringList{"40", "30", "F", "100", "200"}));
  EXPECT_FALSE(QFileInfo::exists(t.image + ".bk1"));
}

TEST(FormTrimImg, ColourPickedFromTheThumbnail) {
  TTrim t;
  t.Open({"0 0", "39 29"});
  ASSERT_TRUE(t.WaitIdle());
  t.form->StartPickColour();
  EXPECT_TRUE(t.form->Picking());
  // The thumbnail stands from the top-left corner: a pixel of its right half.
  const QPoint at = t.form->ImagePrev->contentsRect().topLeft() + QPoint(35, 5);
  t.form->PreviewClicked(at);
  EXPECT_FALSE(t.form->Picking());
  EXPECT_EQ(t.form->ColorBtnCulFund->SelectedColor().blue(), 220);
  EXPECT_TRUE(t.form->Running() || t.form->TipExitThread() == 3);
  ASSERT_TRUE(t.WaitIdle());
  t.form->close();
}

TEST(FormTrimImg, ApplyWhileTheTrimRunsStopsItAndKeepsTheSource) {
  TTrim t;
  t.Open({"1 1", "1900 1900"}, 2000);
  ASSERT_TRUE(t.WaitIdle());
  const QByteArray before = Hash(t.image);
  t.form->ButtonAplica->click();
  ASSERT_TRUE(t.form->Running());
  EXPECT_FALSE(t.form->ButtonCancel->isEnabled());
  // The window activated again during the trim: no thumbnail job is started.
  t.form->Activate();
  EXPECT_EQ(t.form->TipExitThread(), 1);
  t.form->ButtonAplica->click();  // now the stop button
  EXPECT_FALSE(t.form->Running());
  EXPECT_TRUE(t.form->ButtonCancel->isEnabled());
  EXPECT_TRUE(t.form->isVisible());
  t.form->ButtonCancel->click();
  ASSERT_TRUE(t.WaitClosed());
  // The source under its name as it was, or trimmed with its backup beside it.
  const bool trimmed = QFileInfo::exists(t.image + ".bk1");
  if (!trimmed) EXPECT_EQ(Hash(t.image), before);
  else EXPECT_EQ(Hash(t.image + ".bk1"), before);
  EXPECT_TRUE(QFileInfo::exists(t.image));
  const QStringList rec = Utf16Lines(t.setup.ExchFile);
  ASSERT_EQ(rec.size(), 11);
  EXPECT_TRUE(QFileInfo::exists(rec[1]));
}

// The window's enabling by its state, one table: while any job runs (the
// thumbnail at activation, the trim) the two option panels and Cancel are
// off and Apply, the stop button then, stays on; idle or stopped, all on.
TEST(FormTrimImg, EnablingFollowsTheJobs) {
  TTrim t;
  t.Open({"1 1", "1900 1900"}, 2000);
  struct State {
    const char* name;
    std::function<void()> set;
    bool running;
  } states[] = {
      {"thumbnail loading", [] {}, true},
      {"idle", [&] { ASSERT_TRUE(t.WaitIdle()); }, false},
      {"trimming", [&] { t.form->ButtonAplica->click(); }, true},
      {"stopped", [&] { t.form->ButtonAplica->click(); }, false},
  };
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    st.set();
    ASSERT_EQ(t.form->Running(), st.running);
    EXPECT_EQ(t.form->findChild<QWidget*>("PanelStg")->isEnabled(), !st.running);
    EXPECT_EQ(t.form->findChild<QWidget*>("PanelCen")->isEnabled(), !st.running);
    EXPECT_EQ(t.form->ButtonCancel->isEnabled(), !st.running);
    EXPECT_TRUE(t.form->ButtonAplica->isEnabled());
    if (!st.running) { EXPECT_FALSE(t.form->findChild<QWidget*>("LabelAct")->isVisible()); }
  }
  t.form->ButtonCancel->click();
  ASSERT_TRUE(t.WaitClosed());
  EXPECT_EQ(Utf16Lines(t.setup.ExchFile).count("OBJ_IMAGE"), 1);
}

// A job that outlives the window's wait at its close ends after the window
// was deleted: its end reaches no window (valgrind or the address sanitizer
// build finds a call into the freed window).
TEST(FormTrimImg, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  HeldJob held;
  TTrim t;
  t.Open({"4 3", "23 12"});
  ASSERT_TRUE(t.form->Running());
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  t.form->CloseWaitMs = 0;
  t.form->close();
  t.form.reset();
  ASSERT_TRUE(job);
  held.Free();
  EXPECT_TRUE(HeldJob::Left(job)) << "the job did not end";
}
