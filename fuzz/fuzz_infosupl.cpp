// The outside inputs of a work's supplementary-information dialog: the
// "TEXTS_SAVED" exchange file, a pasted neighbour text, the four sub-records
// pasted from the clipboard (their private format or their CSV text) and the
// codes text of the registry services. The first byte picks the reader.
#include "CalcTarif.h"
#include "FuzzKit.h"
#include "FuzzSink.h"
#include "InfoSupl.h"
#include "InfoSuplExch.h"
#include "UtilClipbrd.h"

namespace {

using namespace plovit;

class TFuzzClip : public TClipboardAccess {
 public:
  TClipFormat format;
  QByteArray data;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override { return !data.isNull() && f == format; }
  QByteArray GetData(const TClipFormat& f) override { return f == format ? data : QByteArray(); }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>&, const QString&) override {}
};

template <class Rec>
void Paste(TFuzzClip& clip, const char16_t* format, const QByteArray& bytes, bool asText) {
  clip.format = RegisterClipboardFormat(QString::fromUtf16(format));
  clip.data = asText ? QByteArray() : bytes;
  clip.text = asText ? QString::fromUtf8(bytes) : QString();
  Rec r;
  (void)r.PasteFromClipboard();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  // The readers' waits go through the sink: none of them is slept.
  plovit::fuzz::FuzzQuietSink();
  const size_t k = plovit::fuzz::FuzzPick(data, size, 11);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  static TFuzzClip clip;
  plovit::SetClipboardAccess(&clip);
  switch (k) {
    case 0: {
      const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("texts.$$$"));
      TVecTexts t;
      (void)ReadTextsSavedFile(path, t);
      break;
    }
    case 1: (void)ParseVecPaste(QString::fromUtf8(bytes)); (void)HasVecWords(QString::fromUtf8(bytes)); break;
    case 2: Paste<TInfoSuplRT>(clip, kClipFormatInfoRT, bytes, false); break;
    case 3: Paste<TInfoSuplUI1>(clip, kClipFormatInfoUI1, bytes, false); break;
    case 4: Paste<TInfoSuplPV>(clip, kClipFormatInfoPV, bytes, false); break;
    case 5: Paste<TInfoSuplDM>(clip, kClipFormatInfoDM, bytes, false); break;
    case 6: Paste<TInfoSuplRT>(clip, kClipFormatInfoRT, bytes, true); break;
    case 7: Paste<TInfoSuplUI1>(clip, kClipFormatInfoUI1, bytes, true); break;
    case 8: Paste<TInfoSuplPV>(clip, kClipFormatInfoPV, bytes, true); break;
    case 9: Paste<TInfoSuplDM>(clip, kClipFormatInfoDM, bytes, true); break;
    default: {
      TCalcTarif c;
      c.SetValues(QString::fromUtf8(bytes));
      (void)c.GetAllCodSh();
      (void)c.CheckOk();
      break;
    }
  }
  plovit::SetClipboardAccess(nullptr);
  return 0;
}
