// The signing interface: the two records handed to the signing back end and
// its eleven entry points. Texts going in are zero-terminated UTF-16; the
// "8-bit" texts (passwords, certificate descriptions, the box text) are UTF-8,
// so a password outside any single-byte code page still opens its PFX file.
// Texts coming out stay owned by the back end: copy them at once, never free
// them. An entry point that can fail returns false and gives an error number
// (the caller sets it to -1 first) and an error text.
//
// The back end here signs with a certificate from a PKCS#12 (PFX) file
// through libcrypto, as a CMS detached signature (SHA-256, signing time) in an
// incremental update of the PDF. There is no PKCS#11 device support: the USB
// token entry points answer "no certificates" (error 8).
//
// Error numbers: 0 the back end's own text; 1 empty image; 2 unreadable
// image; 3 missing image file; 4 no person's name; 5 no certificate name;
// 6 no PFX file; 7 missing PFX file; 8 no certificates; 9 no valid
// certificate of that name; 10 the person is not named in the certificate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plovit::documents {

using TCharArrayLength32 = char16_t[32];
using TCharArrayLength64 = char16_t[64];
using TCharArrayLength128 = char16_t[128];
using TCharArrayLength256 = char16_t[256];
using TCharArrayFile = char16_t[1024];

// Where a signature goes in the pages of one document (lengths in mm).
struct TDatePosSign {
  uint8_t TypeSign;
  uint8_t TypePageSign;
  uint8_t TypePosSign;
  TCharArrayLength128 FindText1;
  TCharArrayLength128 FindText2;
  double SubText;
  int32_t ForceSetPos;  // 0 false, -1 true
  double SpHoriz;
  double SpVert;
  double PosX;
  double PosY;
  uint8_t TypeAlignPos;
};

// The signer and the look of the visible box.
struct TPersSign {
  uint8_t TypeOperSign;
  TCharArrayLength256 CertName;
  TCharArrayLength256 CertTextTKN;
  TCharArrayFile FilePFX;
  TCharArrayLength256 CertTextPFX;
  TCharArrayLength32 LabelName;
  TCharArrayLength32 LabelQuality;
  TCharArrayLength32 LabelLocation;
  TCharArrayLength32 LabelDate;
  TCharArrayLength64 Quality;
  TCharArrayLength64 Location;
  int32_t UseCurrTime, AddLabels, AddName, AddQuality, AddLocation, AddDate, AddHour, BkgTransp;
  uint32_t BkgColor;  // 0x00BBGGRR
  TCharArrayLength32 FontName;
  int32_t FontSize;
  uint8_t FontIsBold;
  uint8_t FontIsItalic;
  uint8_t FontHasColor;
  uint32_t FontColor;
  int32_t AddImage;
  TCharArrayFile ImgFile;
  int32_t ImgRes;
  uint32_t TranspColor;
  uint8_t TypeAlignImg;
  int32_t OverlayText;
  double BoxWidth;   // mm
  double BoxHeight;  // mm
};

// A rectangle in the box's own units (left, top, right, bottom).
struct TSignRect {
  int32_t Left, Top, Right, Bottom;
};

static_assert(sizeof(TDatePosSign) == 576);
static_assert(offsetof(TDatePosSign, FindText1) == 4);
static_assert(offsetof(TDatePosSign, FindText2) == 260);
static_assert(offsetof(TDatePosSign, SubText) == 520);
static_assert(offsetof(TDatePosSign, ForceSetPos) == 528);
static_assert(offsetof(TDatePosSign, SpHoriz) == 536);
static_assert(offsetof(TDatePosSign, PosY) == 560);
static_assert(offsetof(TDatePosSign, TypeAlignPos) == 568);

static_assert(sizeof(TPersSign) == 6296);
static_assert(offsetof(TPersSign, CertName) == 2);
static_assert(offsetof(TPersSign, FilePFX) == 1026);
static_assert(offsetof(TPersSign, CertTextPFX) == 3074);
static_assert(offsetof(TPersSign, LabelName) == 3586);
static_assert(offsetof(TPersSign, Quality) == 3842);
static_assert(offsetof(TPersSign, UseCurrTime) == 4100);
static_assert(offsetof(TPersSign, BkgColor) == 4132);
static_assert(offsetof(TPersSign, FontName) == 4136);
static_assert(offsetof(TPersSign, FontSize) == 4200);
static_assert(offsetof(TPersSign, FontIsBold) == 4204);
static_assert(offsetof(TPersSign, FontColor) == 4208);
static_assert(offsetof(TPersSign, AddImage) == 4212);
static_assert(offsetof(TPersSign, ImgFile) == 4216);
static_assert(offsetof(TPersSign, ImgRes) == 6264);
static_assert(offsetof(TPersSign, TypeAlignImg) == 6272);
static_assert(offsetof(TPersSign, OverlayText) == 6276);
static_assert(offsetof(TPersSign, BoxWidth) == 6280);
static_assert(offsetof(TPersSign, BoxHeight) == 6288);

extern "C" {
void SignApiGetCertCount(int32_t* count);
void SignApiGetCertName(int32_t index, const char16_t** name, int32_t* length);
bool SignApiGetCertText(const char16_t* certName, int32_t selector, const char** text, int32_t* length,
                        int32_t* errNo, const char16_t** errText, int32_t* errLength);
bool SignApiGetPfxCertText(const char16_t* filePfx, const char* password, const char** text, int32_t* length,
                           int32_t* errNo, const char16_t** errText, int32_t* errLength);
bool SignApiCheckCert(const char16_t* persName, const char16_t* certName, const char16_t* filePfx,
                      const char* password, uint8_t typeOper, int32_t* errNo, const char16_t** errText,
                      int32_t* errLength);
bool SignApiCheckCertChoice(const char16_t* persName, const char16_t* certName, const char16_t* filePfx,
                            const char* certTextTkn, const char* certTextPfx, uint8_t typeOper, int32_t* errNo,
                            const char16_t** errText, int32_t* errLength);
void SignApiGetSignText(const TPersSign* persSign, const char** text, int32_t* length);
void SignApiGetImgRect(uint8_t typeAlignImg, const TSignRect* box, int32_t imgWidth, int32_t imgHeight,
                       TSignRect* out);
bool SignApiOpen(const TPersSign* persSign, const char16_t* culture, const char16_t* fieldName, int32_t* errNo,
                 const char16_t** errText, int32_t* errLength);
void SignApiClose();
bool SignApiSignPdf(const char16_t* fileName, const TDatePosSign* datePos);
}

}  // namespace plovit::documents
