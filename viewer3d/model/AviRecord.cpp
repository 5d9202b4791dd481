#include "AviRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <jpeglib.h>

namespace plovit::viewer3d {

QString FourCCText(uint32_t code) {
  QString s;
  for (int i = 0; i < 4; ++i) s += QChar(char((code >> (8 * i)) & 0xFF));
  return s;
}

uint32_t FourCCFromText(const QString& text) {
  const QByteArray b = text.left(4).toLatin1().leftJustified(4, ' ');
  return FourCC(b[0], b[1], b[2], b[3]);
}

uint32_t WrittenCodec(uint32_t stored) { return stored == kCodecDIB ? kCodecDIB : kCodecMJPG; }

// ---- JPEG frames
namespace {
struct TJpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};
void JpegErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<TJpegErr*>(cinfo->err)->jump, 1); }
}  // namespace

QByteArray EncodeJpegFrame(const QImage& frame, int quality) {
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) return {};
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  TJpegErr err;
  jpeg_compress_struct c;
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::free(mem);
    return {};
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &mem, &memSize);
  c.image_width = JDIMENSION(rgb.width());
  c.image_height = JDIMENSION(rgb.height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  QByteArray out(reinterpret_cast<const char*>(mem), qsizetype(memSize));
  std::free(mem);
  return out;
}

// ---- the RIFF writer
namespace {
// Offsets of the fields patched when the file is closed.
constexpr qint64 kRiffSize = 4, kAvihData = 32, kStrhData = 108, kMoviSize = 216, kMoviFcc = 220,
                 kHeaderEnd = 224;
void Put32(QByteArray& b, qint64 at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void Put16(QByteArray& b, qint64 at, uint16_t v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
void PutTag(QByteArray& b, qint64 at, const char* tag) {
  for (int i = 0; i < 4; ++i) b[at + i] = tag[i];
}
QByteArray Le32(uint32_t v) {
  QByteArray b(4, '\0');
  Put32(b, 0, v);
  return b;
}
}  // namespace

struct TAviWriter::TState {
  QSaveFile File;
  QString Target;
  int Width = 0, Height = 0, Fps = 25;
  uint32_t Codec = kCodecMJPG;
  int Quality = 75;
  int64_t MaxBytes = kAviMaxBytes;
  int64_t Pos = 0;
  uint32_t MaxFrame = 0;
  QByteArray Index;  // idx1 entries
  int Frames = 0;
  QByteArray ChunkId;
};

TAviWriter::TAviWriter() = default;
TAviWriter::~TAviWriter() { Discard(); }

bool TAviWriter::IsOpen() const { return S != nullptr; }
int TAviWriter::Frames() const { return S ? S->Frames : 0; }
int64_t TAviWriter::BytesWritten() const { return S ? S->Pos : 0; }

bool TAviWriter::Open(const QString& target, int width, int height, int fps, uint32_t codec,
                      int jpegQuality, int64_t maxBytes) {
  Discard();
  FError.clear();
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || fps <= 0) {
    FError = QStringLiteral("The frame size %1 x %2 at %3 frames per second cannot be recorded.")
                 .arg(width).arg(height).arg(fps);
    return false;
  }
  auto s = std::make_unique<TState>();
  s->Target = target;
  s->Width = width;
  s->Height = height;
  s->Fps = fps;
  s->Codec = codec == kCodecDIB ? kCodecDIB : kCodecMJPG;
  s->Quality = std::clamp(jpegQuality, 1, 100);
  s->MaxBytes = maxBytes;
  s->ChunkId = s->Codec == kCodecDIB ? QByteArray("00db") : QByteArray("00dc");
  s->File.setFileName(target);
  // The file is written under a temporary name beside the target and renamed
  // only by Close; a cut-off recording never replaces the target.
  s->File.setDirectWriteFallback(false);
  if (!s->File.open(QIODevice::WriteOnly)) {
    FError = QStringLiteral("The file \"%1\" cannot be created: %2").arg(target, s->File.errorString());
    return false;
  }
  const uint32_t dibRow = uint32_t((width * 3 + 3) & ~3);
  QByteArray h(int(kHeaderEnd), '\0');
  PutTag(h, 0, "RIFF");
  PutTag(h, 8, "AVI ");
  PutTag(h, 12, "LIST");
  Put32(h, 16, 192);
  PutTag(h, 20, "hdrl");
  PutTag(h, 24, "avih");
  Put32(h, 28, 56);
  Put32(h, kAvihData + 0, uint32_t(1000000 / fps));
  Put32(h, kAvihData + 12, 0x10 /* has index */);
  Put32(h, kAvihData + 24, 1);
  Put32(h, kAvihData + 32, uint32_t(width));
  Put32(h, kAvihData + 36, uint32_t(height));
  PutTag(h, 88, "LIST");
  Put32(h, 92, 116);
  PutTag(h, 96, "strl");
  PutTag(h, 100, "strh");
  Put32(h, 104, 56);
  PutTag(h, kStrhData + 0, "vids");
  Put32(h, kStrhData + 4, s->Codec);
  Put32(h, kStrhData + 20, 1);
  Put32(h, kStrhData + 24, uint32_t(fps));
  Put32(h, kStrhData + 40, 0xFFFFFFFFu);
  Put16(h, kStrhData + 52, uint16_t(width));
  Put16(h, kStrhData + 54, uint16_t(height));
  PutTag(h, 164, "strf");
  Put32(h, 168, 40);
  Put32(h, 172, 40);
  Put32(h, 176, uint32_t(width));
  Put32(h, 180, uint32_t(height));  // positive: rows bottom-up for DIB
  Put16(h, 184, 1);
  Put16(h, 186, 24);
  Put32(h, 188, s->Codec == kCodecDIB ? 0u : kCodecMJPG);
  Put32(h, 192, s->Codec == kCodecDIB ? dibRow * uint32_t(height) : uint32_t(width * height * 3));
  PutTag(h, 212, "LIST");
  PutTag(h, kMoviFcc, "movi");
  if (s->File.write(h) != h.size()) {
    FError = QStringLiteral("The file \"%1\" cannot be written: %2").arg(target, s->File.errorString());
    s->File.cancelWriting();
    return false;
  }
  s->Pos = h.size();
  S = std::move(s);
  return true;
}

TAviWriter::TAdd TAviWriter::AddFrame(const QImage& frame) {
  if (!S) return TAdd::Failed;
  QImage img = frame;
  if (img.isNull()) {
    FError = QStringLiteral("No picture was given for the frame.");
    return TAdd::Failed;
  }
  if (img.width() != S->Width || img.height() != S->Height)
    img = img.scaled(S->Width, S->Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray data;
  if (S->Codec == kCodecDIB) {
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    const int row = (S->Width * 3 + 3) & ~3;
    data = QByteArray(row * S->Height, '\0');
    for (int y = 0; y < S->Height; ++y) {
      const uchar* src = rgb.constScanLine(S->Height - 1 - y);
      char* dst = data.data() + qsizetype(y) * row;
      for (int x = 0; x < S->Width; ++x) {
        dst[3 * x] = char(src[3 * x + 2]);
        dst[3 * x + 1] = char(src[3 * x + 1]);
        dst[3 * x + 2] = char(src[3 * x]);
      }
    }
  } else {
    data = EncodeJpegFrame(img, S->Quality);
    if (data.isEmpty()) {
      FError = QStringLiteral("The frame could not be compressed.");
      return TAdd::Failed;
    }
  }
  const int64_t padded = (data.size() + 1) & ~qsizetype(1);
  // The file once closed: what is written, this chunk, the index with it.
  const int64_t after = S->Pos + 8 + padded + 8 + 16 * int64_t(S->Frames + 1);
  if (after > S->MaxBytes) return TAdd::LimitReached;
  QByteArray chunk = S->ChunkId + Le32(uint32_t(data.size())) + data;
  if (data.size() & 1) chunk.append('\0');
  if (S->File.write(chunk) != chunk.size()) {
    FError = QStringLiteral("The frame could not be written: %1").arg(S->File.errorString());
    return TAdd::Failed;
  }
  QByteArray entry = S->ChunkId + Le32(0x10 /* key frame */) + Le32(uint32_t(S->Pos - kMoviFcc)) +
                     Le32(uint32_t(data.size()));
  S->Index += entry;
  S->Pos += chunk.size();
  S->MaxFrame = std::max(S->MaxFrame, uint32_t(data.size()));
  ++S->Frames;
  return TAdd::Written;
}

bool TAviWriter::Close() {
  if (!S) return false;
  auto s = std::move(S);
  const QByteArray idx = QByteArray("idx1") + Le32(uint32_t(s->Index.size())) + s->Index;
  bool ok = s->File.write(idx) == idx.size();
  const int64_t total = s->Pos + idx.size();
  auto patch = [&](qint64 at, uint32_t v) {
    ok = ok && s->File.seek(at) && s->File.write(Le32(v)) == 4;
  };
  patch(kRiffSize, uint32_t(total - 8));
  patch(kAvihData + 4, uint32_t(int64_t(s->MaxFrame) * s->Fps));
  patch(kAvihData + 16, uint32_t(s->Frames));
  patch(kAvihData + 28, s->MaxFrame + 8);
  patch(kStrhData + 32, uint32_t(s->Frames));
  patch(kStrhData + 36, s->MaxFrame + 8);
  patch(kMoviSize, uint32_t(s->Pos - kMoviFcc));
  if (!ok) {
    FError = QStringLiteral("The file \"%1\" cannot be written: %2").arg(s->Target, s->File.errorString());
    s->File.cancelWriting();
    return false;
  }
  if (!s->File.commit()) {
    FError = QStringLiteral("The file \"%1\" cannot be saved: %2").arg(s->Target, s->File.errorString());
    return false;
  }
  return true;
}

void TAviWriter::Discard() {
  if (!S) return;
  S->File.cancelWriting();
  S.reset();
}

// ---- the recorder's rules
int BlockOf(TAVISizeRestriction r) {
  switch (r) {
    case TAVISizeRestriction::srForceBlock2x2: return 2;
    case TAVISizeRestriction::srForceBlock4x4: return 4;
    case TAVISizeRestriction::srForceBlock8x8: return 8;
    default: return 1;
  }
}

void RoundSizeForCodec(uint32_t code, int& width, int& height) {
  const QString c = FourCCText(code).toLower();
  auto down = [](int v, int m) { return std::max(m, v - v % m); };
  if (c == QLatin1String("divx")) { width = down(width, 4); height = down(height, 4); }
  if (c == QLatin1String("xvid")) { width = down(width, 4); height = down(height, 2); }
  if (c == QLatin1String("mp42") || c == QLatin1String("mpg4")) width = down(width, 4);
  if (c == QLatin1String("wmv3")) { width = down(width, 2); height = down(height, 2); }
}

int CalcFPS(int ntest, int64_t tiniMs, int64_t tfinMs) {
  int64_t elapsed = tfinMs - tiniMs;
  if (tfinMs < tiniMs) elapsed += 86400000;
  if (elapsed <= 0) return 0;
  return int(int64_t(ntest) * 1000 / elapsed);
}

QString RecTimeText(int frames, int fps) {
  const int secs = fps > 0 ? frames / fps : 0;
  return QStringLiteral("%1:%2:%3")
      .arg(secs / 3600, 2, 10, QLatin1Char('0'))
      .arg(secs / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

TAVIRecord::TAVIRecord() : FCompressorHandler(FourCC('M', 'S', 'V', 'C')) {
  ClockMs = [] { return int64_t(QTime::currentTime().msecsSinceStartOfDay()); };
  Sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

TAVIRecord::~TAVIRecord() { CloseAVIFile(false); }

namespace {
int RoundToBlock(int v, TAVISizeRestriction r) {
  const int b = BlockOf(r);
  return std::max(b, v - v % b);
}
}  // namespace

void TAVIRecord::SetWidth(int w) {
  if (FRecorderState || w == FWidth || w <= 0) return;
  FWidth = RoundToBlock(w, FSizeRestriction);
}

void TAVIRecord::SetHeight(int h) {
  if (FRecorderState || h == FHeight || h <= 0) return;
  FHeight = RoundToBlock(h, FSizeRestriction);
}

void TAVIRecord::SetSizeRestriction(TAVISizeRestriction r) {
  FSizeRestriction = r;
  FHeight = RoundToBlock(FHeight, r);
  FWidth = RoundToBlock(FWidth, r);
}

void TAVIRecord::SetCompressorQuality(uint32_t q) { FCompressorQuality = (q == 0 || q > 10000) ? 7500 : q; }

void TAVIRecord::SetAviCompression(uint32_t code, uint32_t quality) {
  FCompressorHandler = code;
  SetCompressorQuality(quality);
  RoundSizeForCodec(code, FWidth, FHeight);
}

namespace {
int JpegQualityOf(uint32_t q) { return std::clamp(int((q + 50) / 100), 1, 100); }
}  // namespace

bool TAVIRecord::RunFPSTest() {
  // The test frames go through the real writer (so encoding is measured) and
  // are dropped; the target is never touched.
  if (!FWriter.Open(FFileName, FWidth, FHeight, 25, WrittenCodec(FCompressorHandler),
                    JpegQualityOf(FCompressorQuality), MaxFileBytes)) {
    Nerr = 153;
    return false;
  }
  if (OnFpsTest) OnFpsTest(true);
  FCheckTime = false;
  FTimeToSleep = 0;
  FFrameIndex = 0;
  FRecorderState = FIsInRecordState = true;
  FInRateTest = true;
  const int64_t start = ClockMs();
  int64_t sum = 0;
  int frames = 0;
  bool failed = false;
  for (int n = 1; n <= 50; ++n) {
    const TFrame r = AddAVIFrame();
    if (r != TFrame::Written) { failed = r != TFrame::LimitReached || n == 1; break; }
    frames = n;
    sum += CalcFPS(n, start, ClockMs());
    if (n >= 8 && sum <= 2 * n) break;
  }
  const int64_t end = ClockMs();
  FWriter.Discard();
  FInRateTest = false;
  FRecorderState = FIsInRecordState = false;
  FFrameIndex = 0;
  FStoppedAtLimit = false;
  if (OnFpsTest) OnFpsTest(false);
  if (failed || frames == 0) {
    Nerr = 155;
    return false;
  }
  int fps = CalcFPS(frames, start, end);
  if (fps == 0) fps = 1;
  if (fps > 30) {
    fps = 30;
    FCheckTime = true;
    int64_t elapsed = end - start;
    if (end < start) elapsed += 86400000;
    FTimeToSleep = std::max(0, int(std::lround(1000.0 / 30 - double(elapsed) / frames)));
  }
  FFPS = fps;
  return true;
}

QString TAVIRecord::VideoFileName(const QString& chosen) {
  // The name the user chose stands; only a name without an extension gets ".avi".
  return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".avi") : chosen;
}

bool TAVIRecord::CreateAVIFile(const QString& fileName) {
  CloseAVIFile(false);
  Nerr = 0;
  FStoppedAtLimit = false;
  const QFileInfo fi(fileName);
  FFileName = VideoFileName(fileName);
  if (!RunFPSTest()) return false;
  if (!FWriter.Open(FFileName, FWidth, FHeight, FFPS, WrittenCodec(FCompressorHandler),
                    JpegQualityOf(FCompressorQuality), MaxFileBytes)) {
    Nerr = 153;
    return false;
  }
  FFrameIndex = 0;
  FRecorderState = FIsInRecordState = true;
  return true;
}

TAVIRecord::TFrame TAVIRecord::AddAVIFrame() {
  if (!FRecorderState) return TFrame::NotRecording;
  const QImage img = FrameSource ? FrameSource() : QImage();
  const TAviWriter::TAdd r = FWriter.AddFrame(img);
  if (r == TAviWriter::TAdd::LimitReached) {
    if (FInRateTest) return TFrame::LimitReached;  // the test's file is dropped anyway
    FStoppedAtLimit = true;
    CloseAVIFile(false);
    return TFrame::LimitReached;
  }
  if (r == TAviWriter::TAdd::Failed) {
    std::fprintf(stderr, "Add frame error: %s\n", qPrintable(FWriter.Error()));
    FRecorderState = FIsInRecordState = false;
    Nerr = 154;
    return TFrame::Failed;
  }
  ++FFrameIndex;
  if (FCheckTime && Sleep && FTimeToSleep > 0) Sleep(FTimeToSleep);
  return TFrame::Written;
}

bool TAVIRecord::CloseAVIFile(bool delFile) {
  FRecorderState = FIsInRecordState = false;
  if (!FWriter.IsOpen()) return true;
  if (delFile) {
    FWriter.Discard();
    return true;
  }
  if (!FWriter.Close()) {
    std::fprintf(stderr, "%s\n", qPrintable(FWriter.Error()));
    Nerr = 153;
    return false;
  }
  return true;
}

// ---- saved pictures
QString DefaultImageName(const QString& folder) {
  QString base = folder;
  while (base.size() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
  for (int n = 0;; ++n) {
    const QString name = QStringLiteral("ImgRender%1").arg(n, 3, 10, QLatin1Char('0'));
    const QString path = base.isEmpty() ? name
                         : base == QLatin1String("/") ? base + name
                                                      : base + QLatin1Char('/') + name;
    bool taken = false;
    for (const char* ext : {".jpg", ".png", ".bmp"})
      taken = taken || QFileInfo::exists(path + QLatin1String(ext));
    if (!taken) return path;
  }
}

QString WithPictureExtension(const QString& name, int filterIndex) {
  if (!QFileInfo(name).suffix().isEmpty()) return name;
  switch (filterIndex) {
    case 2: return name + QStringLiteral(".png");
    case 3: return name + QStringLiteral(".bmp");
    default: return name + QStringLiteral(".jpg");
  }
}

TPictureKind PictureKindOf(const QString& name) {
  const QString ext = QFileInfo(name).suffix().toUpper();
  if (ext == QLatin1String("BMP")) return TPictureKind::Bmp;
  if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG")) return TPictureKind::Jpeg;
  if (ext == QLatin1String("PNG")) return TPictureKind::Png;
  return TPictureKind::None;
}

}  // namespace plovit::viewer3d
