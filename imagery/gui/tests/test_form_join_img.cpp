// The joining window offscreen over an exchange file of three images (the
// reference, one beside it, one whose file is missing): the missing one is
// named (121) and left out, the thumbnails load once and the preview is
// joined from them; the general boxes show three states over the images;
// moving an image moves its record; Apply without another checked image is
// refused (126); Cancel leaves one unchanged record per image; a join leaves
// the join's record for the reference and "T" for the joined image only.
#include <gtest/gtest.h>

#include "ColorBtn.h"
#include "FormJoinImg.h"
#include "HeldJob.h"
#include "ImageIO.h"
#include "PlovitTest.h"

#include <QCheckBox>
#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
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

QStringList Record(const QString& file, int w, int h, double x0, double y0, bool clip = false) {
  QStringList r{"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), "2A",
                QString::number(w), QString::number(h), "1", "1", "0", "1.5707963267948966",
                QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0).arg(x0 + w),
                QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0 + h).arg(x0 + w), "7", "7",
                clip ? "2" : "0", "0", "0"};
  if (clip) r << "1 1" << QStringLiteral("%1 %2").arg(w - 2).arg(h - 2);
  return r;
}

struct TJoin {
  QTemporaryDir dir;
  TJoinImgSetup setup;
  std::unique_ptr<TFormJoinImg> form;
  QList<int> errors;
  QString a, b, gone;
  void Open() {
    a = dir.filePath("a.bmp"), b = dir.filePath("b.bmp"), gone = dir.filePath("gone.bmp");
    for (const auto& [file, w, h, v] : {std::tuple{a, 40, 30, 60}, std::tuple{b, 20, 16, 200}}) {
      plovit::TBitmap bmp(w, h, plovit::pf24bit);
      for (int y = 0; y < h; ++y) std::fill(bmp.ScanLine(y), bmp.ScanLine(y) + 3 * w, uint8_t(v));
      plovit::documents::TImageIO io(file);
      ASSERT_TRUE(io.SaveBmpToImgFile(&bmp, false));
    }
    setup.ExchFile = dir.filePath("Plovit.$$$");
    setup.IniFile = dir.filePath("Plovit.ini");
    QFile f(setup.ExchFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QStringList all = Record(a, 40, 30, 100, 200) + Record(b, 20, 16, 140, 204, true) +
                            Record(gone, 5, 5, 0, 0);
    f.write((all.join("\r\n") + "\r\n").toUtf8());
    f.close();
    form = std::make_unique<TFormJoinImg>(setup);
    form->ShowError = [this](int nr, const QString&) { errors << nr; };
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
  QListWidgetItem* Item(int i) { return form->CheckListBoxFisiere->item(i); }
};

}  // namespace

TEST(FormJoinImg, ListPreviewAndTheRecordsOfAJoin) {
  TJoin t;
  t.Open();
  // Activated again while the thumbnails load: nothing else starts.
  ASSERT_TRUE(t.form->Running());
  t.form->Activate();
  EXPECT_EQ(t.form->TipExitThread(), 2);
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(t.errors, QList<int>{121});
  EXPECT_TRUE(t.Item(0)->text().contains("a.bmp"));
  EXPECT_TRUE(t.Item(0)->font().bold());  // the reference's header item
  EXPECT_EQ(t.Item(2)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(t.Item(2)->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(t.form->TipExitThread(), 3);
  EXPECT_FALSE(t.form->ImagePrev->pixmap().isNull());
  // b is clipped to its pixels 1..18: the mosaic ends at its clip box (x 159).
  EXPECT_TRUE(t.form->LabelInfoImgSizeOut->text().endsWith("59 × 30")) << t.form->LabelInfoImgSizeOut->text().toStdString();
  t.form->Activate();  // again: nothing starts
  EXPECT_FALSE(t.form->Running());
  // The reference cannot be left out.
  t.Item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(t.Item(0)->checkState(), Qt::Checked);

  // Transparency on one of three images: the general box is grey; a click on it means all.
  t.form->CheckListBoxFisiere->setCurrentRow(1);
  ASSERT_TRUE(t.WaitIdle());
  t.form->CheckBoxImgUseTransp->setChecked(true);
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(t.form->CheckBoxGenUseTransp->checkState(), Qt::PartiallyChecked);
  t.form->CheckBoxGenUseTransp->click();
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(t.form->CheckBoxGenUseTransp->checkState(), Qt::Checked);
  for (const TImgShortInfo& e : ImgList) EXPECT_TRUE(e.UseTransp);
  t.form->CheckBoxGenUseTransp->click();
  ASSERT_TRUE(t.WaitIdle());
  // The clip of b (the only one with a clip) as the general clip box shows it.
  EXPECT_EQ(t.form->CheckBoxGenUseClip->checkState(), ImgList[1].UseClip ? Qt::Checked : Qt::Unchecked);

  // Moving b above the reference, then back: its record moves with it.
  t.form->CheckListBoxFisiere->setCurrentRow(1);
  t.form->MoveSelected(-1);
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(ImgRecords[0][1], t.b);
  EXPECT_EQ(ImgList[0].FileName, t.b);
  EXPECT_TRUE(ImgList[1].IsReferinta);
  t.form->MoveSelected(1);
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(ImgRecords[0][1], t.a);

  t.form->ButtonAplica->click();
  ASSERT_TRUE(t.WaitClosed());
  EXPECT_TRUE(QFileInfo::exists(t.a + ".bk1"));
  const QStringList rec = Utf16Lines(t.setup.ExchFile);
  ASSERT_EQ(rec.size(), 33) << rec.join('|').toStdString();
  EXPECT_EQ(rec[1], t.a);  // the join's record first
  EXPECT_EQ(rec.mid(6, 3), (QStringList{"59", "30", "F"}));
  EXPECT_EQ(rec[12], t.b);
  EXPECT_EQ(rec[19], "T");  // joined: the CAD deletes its entity
  EXPECT_EQ(rec[23], t.gone);
  EXPECT_EQ(rec[30], "F");
  EXPECT_EQ(t.form->ClosingText(), "(SetChangeImg)");
  EXPECT_TRUE(plovit::test::PyIniSection(t.setup.IniFile, "FormJoinImg setting").contains("DelAddedImages=1"));
}

TEST(FormJoinImg, NoOtherImageRefusedAndCancelLeavesUnchangedRecords) {
  TJoin t;
  t.Open();
  ASSERT_TRUE(t.WaitIdle());
  t.Item(1)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(t.WaitIdle());
  EXPECT_EQ(t.form->FirstAddedChecked(), -1);
  EXPECT_TRUE(t.form->ImagePrev->pixmap().isNull());
  t.errors.clear();
  t.form->ButtonAplica->click();
  EXPECT_EQ(t.errors, QList<int>{126});
  EXPECT_TRUE(t.form->isVisible());
  t.form->ButtonCancel->click();
  ASSERT_TRUE(t.WaitClosed());
  const QStringList rec = Utf16Lines(t.setup.ExchFile);
  ASSERT_EQ(rec.size(), 33);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rec[11 * i + 3], "");
    EXPECT_EQ(rec[11 * i + 8], "F");
  }
  EXPECT_FALSE(QFileInfo::exists(t.a + ".bk1"));
}

TEST(FormJoinImg, BackgroundPickedFromTheReference) {
  TJoin t;
  t.Open();
  ASSERT_TRUE(t.WaitIdle());
  t.form->StartPickColour(true);
  ASSERT_TRUE(t.form->Picking());
  t.form->PreviewClicked(t.form->ImagePrev->contentsRect().topLeft() + QPoint(3, 3));
  EXPECT_FALSE(t.form->Picking());
  EXPECT_EQ(t.form->FundalColor(), plovit::TColor(0x3C3C3C));  // the reference's grey 60
  ASSERT_TRUE(t.WaitIdle());
  t.form->close();
}

// The window's controls in each of its states: the input off while a job
// runs (Apply stays, as the stop button), the selected image's options by
// its item and its clip, the move buttons by the selected place, the
// general clip boxes while some image has a clip.
TEST(FormJoinImg, TheControlsFollowTheJobTheSelectedImageAndItsClip) {
  TJoin t;
  t.Open();
  TFormJoinImg& f = *t.form;
  const auto w = [&](const char* name) { return f.findChild<QWidget*>(QLatin1String(name)); };
  ASSERT_TRUE(w("PanelStg") && w("PanelCen"));
  const auto select = [&](int row) {
    return [&t, row] {
      t.form->CheckListBoxFisiere->setCurrentRow(row);
      ASSERT_TRUE(t.WaitIdle());
    };
  };
  struct State {
    const char* name;
    std::function<void()> set;
    // settings, centre, cancel, apply; up, down; image transparency, clip, draw clip,
    // transparent colour; general clip, general draw clip
    std::vector<bool> on;
  } states[] = {
      {"the thumbnails loading", [] {}, {false, false, false, true}},
      {"the reference selected", [&] {
         ASSERT_TRUE(t.WaitIdle());
         select(0)();
         f.CheckBoxImgUseTransp->setChecked(false);
         ASSERT_TRUE(t.WaitIdle());
       },
       {true, true, true, true, false, true, true, false, false, false, true, true}},
      {"its transparency used", [&] {
         f.CheckBoxImgUseTransp->setChecked(true);
         ASSERT_TRUE(t.WaitIdle());
       },
       {true, true, true, true, false, true, true, false, false, true, true, true}},
      {"the clipped image, its clip not used", [&] {
         select(1)();
         f.CheckBoxImgUseClip->setChecked(false);
         ASSERT_TRUE(t.WaitIdle());
       },
       {true, true, true, true, true, true, true, true, false, false, true, true}},
      {"its clip used", [&] {
         f.CheckBoxImgUseClip->setChecked(true);
         ASSERT_TRUE(t.WaitIdle());
       },
       {true, true, true, true, true, true, true, true, true, false, true, true}},
      {"the missing image, last", select(2),
       {true, true, true, true, true, false, false, false, false, false, true, true}},
      {"a preview being joined", [&] { f.StartPreviewJob(); }, {false, false, false, true}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    std::vector<bool> now{w("PanelStg")->isEnabled(), w("PanelCen")->isEnabled(), f.ButtonCancel->isEnabled(),
                          f.ButtonAplica->isEnabled()};
    if (s.on.size() > 4)
      now.insert(now.end(), {f.ToolButtonListaMoveUp->isEnabled(), f.ToolButtonListaMoveDown->isEnabled(),
                             f.CheckBoxImgUseTransp->isEnabled(), f.CheckBoxImgUseClip->isEnabled(),
                             f.CheckBoxImgDrawClip->isEnabled(), f.ColorBtnImgCulTransp->isEnabled(),
                             f.CheckBoxGenUseClip->isEnabled(), f.CheckBoxGenDrawClip->isEnabled()});
    EXPECT_EQ(now, s.on);
  }
  ASSERT_TRUE(t.WaitIdle());
  // The missing image's boxes show no use.
  EXPECT_FALSE(f.CheckBoxImgUseTransp->isChecked());
  EXPECT_FALSE(f.CheckBoxImgUseClip->isChecked());
  f.close();
}

// A job that outlives the window's wait at its close ends after the window
// was deleted: its end reaches no window (valgrind or the address sanitizer
// build finds a call into the freed window).
TEST(FormJoinImg, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  HeldJob held;
  TJoin t;
  t.Open();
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
