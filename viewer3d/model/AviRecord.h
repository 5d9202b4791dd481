// The viewer's video recorder without a window: a RIFF AVI 1.0 writer with
// two codecs of our own (uncompressed 24-bit "DIB " and "MJPG"), the frame
// size rules per codec and block option, the frame-rate test, the recorded
// time, and the default names of saved pictures.
//
// A file is written beside its target and renamed over it only when closed
// well, so a recording stopped in any way (a kill included) never leaves a
// broken file under the target's name. Before a frame would carry the file
// past the size players accept, the recording stops with the file closed.
#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace plovit::viewer3d {

// Four-character codes as stored in the settings ("Avi compression handler").
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
         uint32_t(uint8_t(d)) << 24;
}
inline constexpr uint32_t kCodecDIB = FourCC('D', 'I', 'B', ' ');
inline constexpr uint32_t kCodecMJPG = FourCC('M', 'J', 'P', 'G');
QString FourCCText(uint32_t code);
uint32_t FourCCFromText(const QString& text);  // first four characters, blanks after
// The codec actually written for a stored code: "DIB " stays, any other
// ("MSVC", "divx", 0 ...) becomes MJPG.
uint32_t WrittenCodec(uint32_t stored);

// Largest file a recording may make (AVI 1.0 as players read it).
inline constexpr int64_t kAviMaxBytes = int64_t(1) << 30;

// ---- the RIFF writer
class TAviWriter {
 public:
  enum class TAdd { Written, LimitReached, Failed };
  TAviWriter();
  ~TAviWriter();  // an open file not closed is dropped; the target stays as it was
  TAviWriter(const TAviWriter&) = delete;
  TAviWriter& operator=(const TAviWriter&) = delete;

  // Starts writing a file for target; codec kCodecDIB or kCodecMJPG, quality
  // 1..100 (MJPG only). False (with Error()) when the file cannot be made.
  bool Open(const QString& target, int width, int height, int fps, uint32_t codec, int jpegQuality,
            int64_t maxBytes = kAviMaxBytes);
  // One key frame, stretched to the file's size when it differs. LimitReached:
  // the frame was not written because the file would pass maxBytes.
  TAdd AddFrame(const QImage& frame);
  // Writes the index and headers and renames the file over the target.
  bool Close();
  // Drops the file being written; the target is not touched.
  void Discard();
  bool IsOpen() const;
  int Frames() const;
  int64_t BytesWritten() const;
  QString Error() const { return FError; }

 private:
  struct TState;
  std::unique_ptr<TState> S;
  QString FError;
};

// JPEG encoding of one frame (RGB, libjpeg-turbo); empty on failure.
QByteArray EncodeJpegFrame(const QImage& frame, int quality);

// ---- the recorder's rules
enum class TAVISizeRestriction { srNoRestriction, srForceBlock2x2, srForceBlock4x4, srForceBlock8x8 };
int BlockOf(TAVISizeRestriction r);
// The frame size a codec needs: "divx" both to multiples of 4, "xvid" width
// to 4 and height to 2, "mp42"/"mpg4" width to 4, "wmv3" both to 2 (each test
// on its own, codes compared without letter case).
void RoundSizeForCodec(uint32_t code, int& width, int& height);
// Frame rate of ntest frames between two times of day in milliseconds (a day
// added to tfin when it lies before tini); 0 when no time passed.
int CalcFPS(int ntest, int64_t tiniMs, int64_t tfinMs);
// "hh:nn:ss" of frames at fps.
QString RecTimeText(int frames, int fps);

class TAVIRecord {
 public:
  // Where frames come from and how time passes; replaceable in tests.
  std::function<QImage()> FrameSource;          // renders the view and grabs it
  std::function<int64_t()> ClockMs;             // time of day in milliseconds
  std::function<void(int)> Sleep;               // pause after a frame, ms
  std::function<void(bool)> OnFpsTest;          // true at the test's start, false at its end
  int64_t MaxFileBytes = kAviMaxBytes;

  TAVIRecord();
  ~TAVIRecord();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int w);
  void SetHeight(int h);
  TAVISizeRestriction SizeRestriction() const { return FSizeRestriction; }
  void SetSizeRestriction(TAVISizeRestriction r);
  uint32_t CompressorHandler() const { return FCompressorHandler; }
  void SetCompressorHandler(uint32_t code) { FCompressorHandler = code; }
  uint32_t CompressorQuality() const { return FCompressorQuality; }
  void SetCompressorQuality(uint32_t q);
  // Takes a chosen codec and quality and rounds the frame size to what the
  // code needs (the codec dialog's answer).
  void SetAviCompression(uint32_t code, uint32_t quality);

  int FPS() const { return FFPS; }
  int FrameIndex() const { return FFrameIndex; }
  bool CheckTime() const { return FCheckTime; }
  int TimeToSleep() const { return FTimeToSleep; }
  bool RecorderState() const { return FRecorderState; }
  bool IsInRecordState() const { return FIsInRecordState; }
  // Last error: 153 file cannot be created, 154 stream cannot be written,
  // 155 codec cannot start, 156 stream format rejected; 0 none.
  int Nerr = 0;
  // Set when the size limit stopped the recording (file closed and kept).
  bool StoppedAtLimit() const { return FStoppedAtLimit; }
  QString FileName() const { return FFileName; }

  // The file a recording under the chosen name writes: the name as it
  // stands, ".avi" added when it has no extension.
  static QString VideoFileName(const QString& chosen);
  // Measures the rate and starts recording into VideoFileName(fileName).
  bool CreateAVIFile(const QString& fileName);
  // Frames per second found by the rate test, which writes nothing to disk's
  // target; false with Nerr when no frame could be made.
  bool RunFPSTest();
  enum class TFrame { Written, NotRecording, LimitReached, Failed };
  TFrame AddAVIFrame();
  void PauseRecord() { FRecorderState = false; }
  void ContinueRecord() { FRecorderState = FIsInRecordState; }
  // Ends the recording; delFile drops the file (the target stays as it was).
  bool CloseAVIFile(bool delFile);
  QString GetRecTime() const { return RecTimeText(FFrameIndex, FFPS); }

 private:
  TAviWriter FWriter;
  QString FFileName;
  uint32_t FCompressorHandler;
  uint32_t FCompressorQuality = 7500;
  int FFPS = 25;
  int FFrameIndex = 0;
  bool FCheckTime = false;
  int FTimeToSleep = 0;
  int FWidth = 320, FHeight = 200;
  TAVISizeRestriction FSizeRestriction = TAVISizeRestriction::srForceBlock8x8;
  bool FIsInRecordState = false;
  bool FRecorderState = false;
  bool FStoppedAtLimit = false;
  bool FInRateTest = false;
};

// ---- saved pictures
// The first "ImgRender" + three-digit counter (wider past 999) whose path with
// ".jpg", ".png" and ".bmp" is free; folder and name joined with "/" (just the
// name when the folder is empty).
QString DefaultImageName(const QString& folder);
enum class TPictureKind { None, Jpeg, Png, Bmp };
// The extension a name without one takes from the filter index (1 jpg, 2 png,
// 3 bmp), and the kind written for a name by its extension in any letter case.
QString WithPictureExtension(const QString& name, int filterIndex);
TPictureKind PictureKindOf(const QString& name);

}  // namespace plovit::viewer3d
