// The video recorder without a window: the AVI files of both codecs as an
// independent RIFF walker and ffprobe/ffmpeg read them, a recording killed or
// stopped by the size limit, the recorder's rules with an injected clock, and
// the default names of saved pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "AviRecord.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::viewer3d;


namespace {

// A picture that differs from frame to frame and across the frame.
QImage Frame(int w, int h, int n) {
  QImage img(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgb(x * 200 / std::max(1, w - 1) + n % 8 * 7, y * 255 / std::max(1, h - 1),
                              (n * 37) % 256));
  return img;
}

QString Write(const QString& path, int w, int h, int frames, uint32_t codec) {
  TAviWriter wr;
  if (!wr.Open(path, w, h, 25, codec, 90)) return wr.Error();
  for (int n = 0; n < frames; ++n)
    if (wr.AddFrame(Frame(w, h, n)) != TAviWriter::TAdd::Written) return wr.Error();
  return wr.Close() ? QString() : wr.Error();
}

// "codec width height rate frames" from the walker, or its complaint.
QString Walk(const QString& path) {
  const auto r = plovit::test::Run(QStringLiteral("python3"),
                     {plovit::test::TestDataDir() + QStringLiteral("/avi_walk.py"), path});
  return QString::fromUtf8(r.exitCode == 0 ? r.out : "FAULT " + r.err).trimmed();
}

QByteArray Bytes(const QString& f) {
  QFile q(f);
  return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}

struct TFile {
  int W, H, Frames;
  uint32_t Codec;
};
const TFile kFiles[] = {{320, 200, 1, kCodecDIB},  {33, 17, 60, kCodecDIB},  {64, 48, 1000, kCodecDIB},
                        {320, 200, 1, kCodecMJPG}, {33, 17, 60, kCodecMJPG}, {64, 48, 1000, kCodecMJPG}};

}  // namespace

TEST(AviWriter, FilesOfBothCodecsWalkAsRiff) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  for (const TFile& f : kFiles) {
    const QString path = dir.filePath(QStringLiteral("f%1x%2_%3.avi").arg(f.W).arg(f.H).arg(f.Frames));
    SCOPED_TRACE(path.toStdString() + " " + FourCCText(f.Codec).toStdString());
    ASSERT_EQ(Write(path, f.W, f.H, f.Frames, f.Codec), QString());
    EXPECT_EQ(Walk(path), QStringLiteral("%1 %2 %3 25 %4").arg(FourCCText(f.Codec)).arg(f.W).arg(f.H).arg(f.Frames));
  }
}

TEST(AviWriter, FfprobeReadsCodecSizeRateAndFrameCount) {
  PLOVIT_REQUIRE_TOOL("ffprobe");
  QTemporaryDir dir;
  for (const TFile& f : kFiles) {
    const QString path = dir.filePath(QStringLiteral("p%1_%2_%3.avi").arg(f.W).arg(f.Frames).arg(f.Codec));
    SCOPED_TRACE(path.toStdString());
    ASSERT_EQ(Write(path, f.W, f.H, f.Frames, f.Codec), QString());
    const auto r = plovit::test::Run(QStringLiteral("ffprobe"),
                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                        QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                        QStringLiteral("stream=codec_name,width,height,r_frame_rate,nb_read_frames"),
                        QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains(f.Codec == kCodecDIB ? QStringLiteral("codec_name=rawvideo")
                                                  : QStringLiteral("codec_name=mjpeg")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("width=%1\n").arg(f.W))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("height=%1\n").arg(f.H))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("r_frame_rate=25/1"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("nb_read_frames=%1\n").arg(f.Frames))) << out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  }
}

TEST(AviWriter, DecodedFramesAreTheFramesGiven) {
  PLOVIT_REQUIRE_TOOL("ffmpeg");
  QTemporaryDir dir;
  const int w = 37, h = 21, frames = 5;
  for (uint32_t codec : {kCodecDIB, kCodecMJPG}) {
    SCOPED_TRACE(FourCCText(codec).toStdString());
    const QString path = dir.filePath(FourCCText(codec).trimmed() + QStringLiteral(".avi"));
    ASSERT_EQ(Write(path, w, h, frames, codec), QString());
    const auto r = plovit::test::Run(QStringLiteral("ffmpeg"),
                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                        QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                        QStringLiteral("rgb24"), QStringLiteral("-")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), qsizetype(w) * h * 3 * frames);
    for (int n = 0; n < frames; ++n) {
      const QImage want = Frame(w, h, n);
      int worst = 0;
      double sum = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uchar* p = reinterpret_cast<const uchar*>(r.out.constData()) + ((qsizetype(n) * h + y) * w + x) * 3;
          const QRgb c = want.pixel(x, y);
          for (int d : {std::abs(p[0] - qRed(c)), std::abs(p[1] - qGreen(c)), std::abs(p[2] - qBlue(c))}) {
            worst = std::max(worst, d);
            sum += d;
          }
        }
      if (codec == kCodecDIB) {
        EXPECT_EQ(worst, 0) << "frame " << n;
      } else {
        EXPECT_LT(sum / (w * h * 3), 5.0) << "frame " << n;
        EXPECT_LT(worst, 48) << "frame " << n;
      }
    }
  }
}

TEST(AviWriter, KilledRecordingLeavesNoFileOrTheEarlierOne) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString fresh = dir.filePath(QStringLiteral("fresh.avi"));
  const QString earlier = dir.filePath(QStringLiteral("earlier.avi"));
  ASSERT_EQ(Write(earlier, 16, 16, 3, kCodecMJPG), QString());
  const QByteArray before = Bytes(earlier);
  for (const QString& target : {fresh, earlier}) {
    SCOPED_TRACE(target.toStdString());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      TAviWriter wr;
      if (!wr.Open(target, 64, 48, 25, kCodecDIB, 90)) _exit(3);
      for (int n = 0;; ++n) {
        if (wr.AddFrame(Frame(64, 48, n)) != TAviWriter::TAdd::Written) _exit(4);
        if (n == 20 && write(fds[1], "x", 1) != 1) _exit(5);
        if (n > 20) usleep(1000);
      }
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1) << "the recording child did not start";
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (target == fresh) {
      EXPECT_FALSE(QFile::exists(fresh));
    } else {
      EXPECT_EQ(Bytes(earlier), before);
      EXPECT_EQ(Walk(earlier), QStringLiteral("MJPG 16 16 25 3"));
    }
  }
}

TEST(AviWriter, SizeLimitStopsTheRecordingWithAValidFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TAVIRecord rec;
  int made = 0;
  rec.FrameSource = [&] { return Frame(64, 48, made++); };
  rec.ClockMs = [&] { return int64_t(made) * 40; };
  rec.SetSizeRestriction(TAVISizeRestriction::srNoRestriction);
  rec.SetWidth(64);
  rec.SetHeight(48);
  rec.SetAviCompression(kCodecDIB, 7500);
  rec.MaxFileBytes = 100000;  // a DIB frame is 9,216 bytes: ten fit
  ASSERT_TRUE(rec.CreateAVIFile(dir.filePath(QStringLiteral("limit"))));
  EXPECT_EQ(rec.FileName(), dir.filePath(QStringLiteral("limit.avi")));
  TAVIRecord::TFrame r = TAVIRecord::TFrame::Written;
  int written = 0;
  for (int i = 0; i < 50 && r == TAVIRecord::TFrame::Written; ++i)
    if ((r = rec.AddAVIFrame()) == TAVIRecord::TFrame::Written) ++written;
  EXPECT_EQ(r, TAVIRecord::TFrame::LimitReached);
  EXPECT_TRUE(rec.StoppedAtLimit());
  EXPECT_FALSE(rec.IsInRecordState());
  EXPECT_EQ(written, 10);
  EXPECT_LE(QFileInfo(rec.FileName()).size(), 100000);
  EXPECT_EQ(Walk(rec.FileName()), QStringLiteral("DIB  64 48 %1 10").arg(rec.FPS()));
}

TEST(AviWriter, OpenFailsWithAReasonAndRecorderGives153) {
  TAviWriter wr;
  EXPECT_FALSE(wr.Open(QStringLiteral("/nonexistent-folder/x.avi"), 32, 32, 25, kCodecDIB, 90));
  EXPECT_TRUE(wr.Error().contains(QStringLiteral("/nonexistent-folder/x.avi")));
  EXPECT_FALSE(wr.Open(QStringLiteral("/tmp/x.avi"), 0, 32, 25, kCodecDIB, 90));
  TAVIRecord rec;
  rec.FrameSource = [] { return Frame(8, 8, 0); };
  EXPECT_FALSE(rec.CreateAVIFile(QStringLiteral("/nonexistent-folder/x.avi")));
  EXPECT_EQ(rec.Nerr, 153);
  EXPECT_FALSE(rec.IsInRecordState());
}

// ---- the recorder's rules
TEST(AviRecordRules, SizeRestrictionAndInvalidSizes) {
  TAVIRecord r;  // 8x8 blocks by default
  r.SetWidth(327);
  EXPECT_EQ(r.Width(), 320);
  r.SetSizeRestriction(TAVISizeRestriction::srForceBlock2x2);
  EXPECT_EQ(r.Width(), 320);
  for (int bad : {0, -5}) {
    r.SetWidth(bad);
    r.SetHeight(bad);
  }
  EXPECT_EQ(r.Width(), 320);
  EXPECT_EQ(r.Height(), 200);
  r.SetHeight(201);
  EXPECT_EQ(r.Height(), 200);
  r.SetSizeRestriction(TAVISizeRestriction::srNoRestriction);
  r.SetHeight(201);
  EXPECT_EQ(r.Height(), 201);
  r.SetSizeRestriction(TAVISizeRestriction::srForceBlock4x4);
  EXPECT_EQ(r.Height(), 200);
  r.SetWidth(3);  // never rounded to nothing
  EXPECT_EQ(r.Width(), 4);
}

TEST(AviRecordRules, SizeChangesIgnoredWhileRecording) {
  QTemporaryDir dir;
  TAVIRecord r;
  r.FrameSource = [] { return Frame(8, 8, 0); };
  ASSERT_TRUE(r.CreateAVIFile(dir.filePath(QStringLiteral("a.avi"))));
  r.SetWidth(640);
  EXPECT_EQ(r.Width(), 320);
  r.PauseRecord();
  r.SetWidth(640);  // a paused recording reads as not recording
  EXPECT_EQ(r.Width(), 640);
  r.CloseAVIFile(true);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.avi"))));
}

TEST(AviRecordRules, CodecSizeRoundingAndQuality) {
  struct {
    const char* Code;
    int W, H, WantW, WantH;
  } const cases[] = {
      {"xvid", 642, 481, 640, 480}, {"XVID", 643, 483, 640, 482}, {"divx", 642, 483, 640, 480},
      {"mp42", 642, 481, 640, 481}, {"mpg4", 643, 481, 640, 481}, {"wmv3", 643, 481, 642, 480},
      {"MJPG", 643, 481, 643, 481}, {"DIB ", 643, 481, 643, 481},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    int w = c.W, h = c.H;
    RoundSizeForCodec(FourCCFromText(QLatin1String(c.Code)), w, h);
    EXPECT_EQ(w, c.WantW);
    EXPECT_EQ(h, c.WantH);
  }
  TAVIRecord r;
  EXPECT_EQ(FourCCText(r.CompressorHandler()), QStringLiteral("MSVC"));
  EXPECT_EQ(WrittenCodec(r.CompressorHandler()), kCodecMJPG);
  EXPECT_EQ(WrittenCodec(FourCCFromText(QStringLiteral("divx"))), kCodecMJPG);
  EXPECT_EQ(WrittenCodec(kCodecDIB), kCodecDIB);
  for (auto [q, want] : {std::pair<uint32_t, uint32_t>{0, 7500}, {12000, 7500}, {1, 1}, {10000, 10000}, {10001, 7500}}) {
    r.SetCompressorQuality(q);
    EXPECT_EQ(r.CompressorQuality(), want) << q;
  }
}

TEST(AviRecordRules, FrameRateAndRecordedTime) {
  EXPECT_EQ(CalcFPS(10, 1000, 2000), 10);
  EXPECT_EQ(CalcFPS(10, 1000, 1000), 0);
  EXPECT_EQ(CalcFPS(7, 1000, 4000), 2);                // truncated
  EXPECT_EQ(CalcFPS(10, 86399500, 500), 10);           // past midnight
  EXPECT_EQ(RecTimeText(90, 30), QStringLiteral("00:00:03"));
  EXPECT_EQ(RecTimeText(30 * 3725, 30), QStringLiteral("01:02:05"));
  EXPECT_EQ(RecTimeText(5, 0), QStringLiteral("00:00:00"));
}

TEST(AviRecordRules, RateTestCapsAndPauses) {
  QTemporaryDir dir;
  struct {
    double MsPerFrame;
    int WantFrames, WantFps;
    bool WantCheck;
    int WantSleep;
  } const cases[] = {
      {1000, 8, 1, false, 0},    // slow machine: stops early
      {1000.0 / 120, 50, 30, true, 25},
      {50, 50, 20, false, 0},
      {3000, 8, 1, false, 0},    // rate 0 becomes 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.MsPerFrame);
    TAVIRecord r;
    int frames = 0;
    std::vector<int> sleeps;
    r.FrameSource = [&] { ++frames; return Frame(16, 16, frames); };
    r.ClockMs = [&] { return int64_t(40000000 + frames * c.MsPerFrame); };
    r.Sleep = [&](int ms) { sleeps.push_back(ms); };
    const QString target = dir.filePath(QStringLiteral("rate.avi"));
    ASSERT_TRUE(r.CreateAVIFile(target));
    EXPECT_EQ(frames, c.WantFrames);
    EXPECT_EQ(r.FPS(), c.WantFps);
    EXPECT_EQ(r.CheckTime(), c.WantCheck);
    EXPECT_EQ(r.TimeToSleep(), c.WantSleep);
    EXPECT_TRUE(sleeps.empty());  // no pauses during the test itself
    EXPECT_EQ(r.FrameIndex(), 0);
    EXPECT_FALSE(QFile::exists(target)) << "the test frames reach the target";
    EXPECT_EQ(r.AddAVIFrame(), TAVIRecord::TFrame::Written);
    EXPECT_EQ(sleeps, c.WantCheck ? std::vector<int>{c.WantSleep} : std::vector<int>{});
    r.CloseAVIFile(true);
  }
}

TEST(AviRecordRules, PauseAndResumeLeaveNoGap) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TAVIRecord r;
  int made = 0;
  r.FrameSource = [&] { ++made; return Frame(24, 16, 1); };
  r.ClockMs = [&] { return int64_t(made) * 100; };
  ASSERT_TRUE(r.CreateAVIFile(dir.filePath(QStringLiteral("pause.avi"))));
  for (int i = 0; i < 3; ++i) r.AddAVIFrame();
  r.PauseRecord();
  EXPECT_FALSE(r.RecorderState());
  EXPECT_TRUE(r.IsInRecordState());
  EXPECT_EQ(r.AddAVIFrame(), TAVIRecord::TFrame::NotRecording);
  r.ContinueRecord();
  for (int i = 0; i < 4; ++i) r.AddAVIFrame();
  EXPECT_EQ(r.FrameIndex(), 7);
  ASSERT_TRUE(r.CloseAVIFile(false));
  r.ContinueRecord();  // resumes only while a file is open
  EXPECT_FALSE(r.RecorderState());
  EXPECT_EQ(Walk(dir.filePath(QStringLiteral("pause.avi"))), QStringLiteral("MJPG 320 200 10 7"));
}

// ---- picture names
TEST(PictureNames, CounterSkipsTakenNamesOfAnyPictureType) {
  QTemporaryDir dir;
  const QString d = dir.path();
  EXPECT_EQ(DefaultImageName(d), d + QStringLiteral("/ImgRender000"));
  EXPECT_EQ(DefaultImageName(d + QStringLiteral("/")), d + QStringLiteral("/ImgRender000"));
  for (const char* taken : {"ImgRender000.jpg", "ImgRender001.png", "ImgRender002.bmp", "ImgRender004.gif"})
    plovit::test::Touch(dir.filePath(QLatin1String(taken)));
  EXPECT_EQ(DefaultImageName(d), d + QStringLiteral("/ImgRender003"));
  plovit::test::Touch(dir.filePath(QStringLiteral("ImgRender003.JPG")));  // another name on Linux
  EXPECT_EQ(DefaultImageName(d), d + QStringLiteral("/ImgRender003"));
  EXPECT_EQ(DefaultImageName(QString()), QStringLiteral("ImgRender000"));
}

TEST(PictureNames, CounterWidensPast999) {
  QTemporaryDir dir;
  for (int n = 0; n < 1000; ++n)
    plovit::test::Touch(dir.filePath(QStringLiteral("ImgRender%1.png").arg(n, 3, 10, QLatin1Char('0'))));
  EXPECT_EQ(DefaultImageName(dir.path()), dir.path() + QStringLiteral("/ImgRender1000"));
}

TEST(PictureNames, ExtensionByFilterAndKindByExtension) {
  EXPECT_EQ(WithPictureExtension(QStringLiteral("/a/b"), 2), QStringLiteral("/a/b.png"));
  EXPECT_EQ(WithPictureExtension(QStringLiteral("/a/b"), 3), QStringLiteral("/a/b.bmp"));
  EXPECT_EQ(WithPictureExtension(QStringLiteral("/a/b"), 1), QStringLiteral("/a/b.jpg"));
  EXPECT_EQ(WithPictureExtension(QStringLiteral("/a/b.tif"), 2), QStringLiteral("/a/b.tif"));
  struct {
    const char* Name;
    TPictureKind Kind;
  } const kinds[] = {{"x.jpeg", TPictureKind::Jpeg}, {"x.JPG", TPictureKind::Jpeg}, {"x.Png", TPictureKind::Png},
                     {"x.bmp", TPictureKind::Bmp},   {"x.tif", TPictureKind::None}, {"x", TPictureKind::None}};
  for (const auto& k : kinds) EXPECT_EQ(PictureKindOf(QLatin1String(k.Name)), k.Kind) << k.Name;
}
