// PFX (PKCS#12) files as a surveyor picks one in the signing options: the
// load with its password (empty, or a wrong one) through the legacy and the
// default protections, and the certificate's description. The first byte
// chooses the password, the rest is the file.
#include "FuzzSigner.h"
#include "SignInfoVUD.h"
#include "SignPdfApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  static const char* const kPasswords[] = {"", plovit::fuzz::kFuzzPfxPassword, "greşită"};
  const size_t k = plovit::fuzz::FuzzPick(data, size, std::size(kPasswords));
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("f.pfx"));
  const std::u16string file = path.toStdU16String();
  const char* text = nullptr;
  int32_t length = 0, errNo = -1, errLength = 0;
  const char16_t* errText = nullptr;
  plovit::documents::SignApiGetPfxCertText(file.c_str(), kPasswords[k], &text, &length, &errNo, &errText, &errLength);
  plovit::documents::SignApiCheckCert(plovit::fuzz::kFuzzSigner, u"", file.c_str(), kPasswords[k],
                                      plovit::documents::tosFilePFX, &errNo, &errText, &errLength);
  plovit::documents::SignApiClose();
  return 0;
}
