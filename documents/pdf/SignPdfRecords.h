// The two records handed to the signing back end (the signer with the look
// of the visible box, and where the signature goes) with their fixed layout,
// and the rectangle of the box's own units. Texts are zero-terminated UTF-16.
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

}  // namespace plovit::documents
