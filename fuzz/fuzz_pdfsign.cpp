// PDF files signed as the signing batches sign them: invisible, or a visible
// box in a corner or below a text, on the first, the last or every page,
// with the signature written as an incremental update. The first byte
// chooses the placement, the rest is the file.
#include "FuzzSigner.h"
#include "SignInfoVUD.h"
#include "SignPdfApi.h"

#include <cstring>

namespace {

using namespace plovit::documents;

void FuzzSignCopy(char16_t* dest, size_t n, const char16_t* text) {
  const size_t len = std::min(n - 1, std::char_traits<char16_t>::length(text));
  std::memcpy(dest, text, len * sizeof(char16_t));
  dest[len] = 0;
}

// The signer checked and opened once; false when the key could not be had.
bool FuzzSignOpen() {
  static const bool open = [] {
    const std::u16string pfx = plovit::fuzz::FuzzPfxFile().toStdU16String();
    int32_t errNo = -1, errLength = 0;
    const char16_t* errText = nullptr;
    if (!SignApiCheckCert(plovit::fuzz::kFuzzSigner, u"", pfx.c_str(), plovit::fuzz::kFuzzPfxPassword, tosFilePFX,
                          &errNo, &errText, &errLength))
      return false;
    static TPersSign pers{};
    pers.TypeOperSign = tosFilePFX;
    FuzzSignCopy(pers.FilePFX, std::size(pers.FilePFX), pfx.c_str());
    FuzzSignCopy(pers.Quality, std::size(pers.Quality), u"Inginer topograf");
    FuzzSignCopy(pers.Location, std::size(pers.Location), u"Piatra Neamț");
    FuzzSignCopy(pers.FontName, std::size(pers.FontName), u"Liberation Sans");
    pers.AddName = pers.AddQuality = pers.AddLocation = pers.AddDate = -1;
    pers.FontSize = 9;
    pers.BkgColor = 0x00FFEEDD;
    return SignApiOpen(&pers, u"ro-RO", u"signature", &errNo, &errText, &errLength);
  }();
  return open;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzGuiSetUp();
  if (!FuzzSignOpen()) return 0;
  const size_t k = plovit::fuzz::FuzzPick(data, size, 8);
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("f.pdf"));
  TDatePosSign pos{};
  pos.TypeSign = k == 0 ? tsInvisible : tsVisible;
  pos.TypePageSign = uint8_t(k % 3 == 0 ? tpsFirstPage : k % 3 == 1 ? tpsLastPage : tpsAllPages);
  pos.TypePosSign = uint8_t(k < 4 ? tpzCornerRightBottom : k < 6 ? tpzSubText : tpzAlignPos);
  FuzzSignCopy(pos.FindText1, std::size(pos.FindText1), u"Semnătura");
  FuzzSignCopy(pos.FindText2, std::size(pos.FindText2), u"Page");
  pos.ForceSetPos = k == 5 ? -1 : 0;
  pos.SubText = 5;
  pos.SpHoriz = pos.SpVert = 10;
  pos.PosX = pos.PosY = 100;
  const std::u16string file = path.toStdU16String();
  SignApiSignPdf(file.c_str(), &pos);
  return 0;
}
