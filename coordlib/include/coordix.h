/* Coordix: the coordinate library of Plovit. Flat C interface.

   Conventions of every export:
   - texts in are zero-terminated UTF-16 (char16_t), read during the call only;
     a null pointer counts as an empty text;
   - texts out are a pointer and a length in UTF-16 units without the
     terminator; the text belongs to the library and stays valid until the
     next call into the library (copy it at once, never free it); an empty
     text out is "" with length 0, never null;
   - Boolean arguments and results are one byte (non-zero is true);
     Boolean32 fields of the records are 32 bits (written as -1 or 0);
   - the exports that can fail end with the error triple: the code (message
     line, 0 for none), the message text and its length;
   - records are allocated by the caller, at the natural x86-64 alignment;
   - the library keeps global state: call it from one thread at a time.
   No exception crosses this boundary. */
#ifndef COORDIX_H
#define COORDIX_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(COORDIX_BUILDING)
#define COORDIX_API __attribute__((visibility("default")))
#else
#define COORDIX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t CxBool;     /* one-byte Boolean */
typedef int32_t CxBool32;   /* Boolean32 of the records: -1 true, 0 false */

/* Enumerations (32 bits inside records). */
typedef uint32_t TCRStype;       /* 0 ctXYZ, 1 ctGeo, 2 ctNEH */
typedef uint32_t TCRSdimension;  /* 0 cd2D, 1 cd3D */
typedef uint32_t TEntityType;    /* 0 etPolygon, 1 etPath, 2 etGrpPts */
typedef uint32_t TDrawLabelType; /* 0 dltDefault, 1 dltNotDraw, 2 dltDraw */
typedef uint32_t TEncodingType;  /* 0 ANSI, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE */
enum { cxXYZ = 0, cxGeo = 1, cxNEH = 2 };
enum { cxPolygon = 0, cxPath = 1, cxGrpPts = 2 };
enum { cxLabelDefault = 0, cxLabelNotDraw = 1, cxLabelDraw = 2 };
enum { cxANSI = 0, cxUTF8 = 1, cxUnicode = 2, cxBigEndianUnicode = 3 };

typedef char16_t TCharArrayNames[255];
typedef char16_t TCharArrayAxes[6];
typedef char16_t TCharArrayEntityInfo[32];
typedef char16_t TCharArrayEntityDesc[128];
typedef char16_t TCharArrayHtmlColor[8];
typedef char16_t TCharArrayFolderName[32];

/* A text field holds at most N units; a shorter text ends with a zero unit. */

typedef struct TModelDescription {
  TCharArrayNames ModelName;
  TCharArrayNames TransDescription;
  TCharArrayNames CooSysIniName;
  TCharArrayNames CooSysFinName;
  TCRStype CooSysIniType;
  TCRStype CooSysFinType;
  TCRSdimension CooSysIniDim;
  TCRSdimension CooSysFinDim;
  int32_t CodeCRSini;
  int32_t CodeCRSfin;
  TCharArrayAxes AltNameAxisNini;
  TCharArrayAxes AltNameAxisEini;
  TCharArrayAxes AltNameAxisNfin;
  TCharArrayAxes AltNameAxisEfin;
  double TotalAcurracy;
  CxBool32 SupportReverseCalc;
  CxBool32 IsTimeDependent;
  CxBool32 IsUseTimeEpochT0;
} TModelDescription;

typedef struct TGEEntityProperties {
  TEntityType EntityType;
  TCharArrayEntityInfo Info1;
  TCharArrayEntityDesc Info2;
  TCharArrayEntityInfo InfoA;
  TCharArrayEntityInfo InfoL;
  CxBool32 AddAtoName; /* not used by the library */
  CxBool32 AddLtoName; /* not used by the library */
  TCharArrayEntityDesc InfoAd1;
  TCharArrayEntityDesc InfoAd2;
  TCharArrayEntityDesc InfoAd3;
  TCharArrayEntityDesc InfoAd4;
  TCharArrayEntityDesc InfoAd5;
  TCharArrayEntityDesc InfoAd6;
  int32_t IdxImgSymb;
  TCharArrayHtmlColor HtmlColor;
  TCharArrayHtmlColor HtmlLineColor;
  double LinesWidth;
  TDrawLabelType DrawLabel;
  TCharArrayHtmlColor HtmlLabelColor;
  double LabelScale;
  double SymbolScale;
  CxBool32 UseAddBox;
  CxBool32 UseAddInfo1;
  CxBool32 UseAddInfo2;
  CxBool32 UseAddInfoA;
  CxBool32 UseAddInfoL;
  CxBool32 UseAddAdr;
  TCharArrayEntityDesc AddAdr;
  CxBool32 UseAddDest;
  TCharArrayEntityDesc AddDest;
  CxBool32 UseAddUsage;
  TCharArrayEntityDesc AddUsage;
  CxBool32 UseAddLnk;
  TCharArrayEntityDesc AddLinkName;
  TCharArrayEntityDesc AddLinkURL;
  TCharArrayFolderName SubFolder;
} TGEEntityProperties;

typedef struct TGEDrawOptions {
  TCharArrayHtmlColor PlgLabelsHtmlColor;
  TCharArrayHtmlColor PlgLinesHtmlColor;
  CxBool32 PlgDrawLabels;
  CxBool32 PlgAddAreaToName;
  TCharArrayHtmlColor PathLabelsHtmlColor;
  CxBool32 PathDrawLabels;
  CxBool32 PathAddLengthToName;
  int32_t PathIdxSymbIcon;
  TCharArrayHtmlColor PtsLabelsHtmlColor;
  CxBool32 AddDescrToName;
  double LabelsDistToViewKm;
  TCharArrayFolderName FoldPlg;
  TCharArrayFolderName FoldPath;
  TCharArrayFolderName FoldGrpPts;
  double CorPhi;
  double CorLam;
} TGEDrawOptions;

typedef struct TCooFormatRec {
  CxBool32 UseDecDeg;
  CxBool32 UseNSEW;
  char16_t ChDeg;
  char16_t ChMin;
  char16_t ChSec;
  int32_t DecNoSec;
} TCooFormatRec;

typedef struct TGEDefaultNames {
  char16_t PlaceName[32];
  char16_t PolygonName[32];
  char16_t PathName[32];
  char16_t GroupName[32];
} TGEDefaultNames;

typedef struct TGECaptionBlock {
  char16_t Labels[18][32];
} TGECaptionBlock;

typedef void (*TProgressProc)(int32_t Procent);

/* Library state and messages. */
COORDIX_API CxBool SetErrMsgFileName(const char16_t* FileName);
COORDIX_API int32_t GetErrMsgFileName(const char16_t** Text, int32_t* Len);

/* Model-file queries. */
COORDIX_API CxBool ModelFileIsCompatible(const char16_t* ModelFileName);
COORDIX_API int32_t GetCountModels(const char16_t* ModelFileName);
COORDIX_API CxBool ModelHasCooOperations(const char16_t* ModelFileName, int32_t ModelIndex,
                                         uint32_t* ErrCode, const char16_t** ErrText,
                                         int32_t* ErrLen);
COORDIX_API CxBool ModelIsReversible(const char16_t* ModelFileName, int32_t ModelIndex,
                                     uint32_t* ErrCode, const char16_t** ErrText,
                                     int32_t* ErrLen);
COORDIX_API CxBool ModelIsCompatibleToDrawInGoogleEarth(const char16_t* ModelFileName,
                                                        int32_t ModelIndex, uint32_t* ErrCode,
                                                        const char16_t** ErrText,
                                                        int32_t* ErrLen);
COORDIX_API CxBool GetModelDescriptionFromFile(const char16_t* ModelFileName, int32_t ModelIndex,
                                               TModelDescription* Description,
                                               uint32_t* ErrCode, const char16_t** ErrText,
                                               int32_t* ErrLen);

/* The point model. */
COORDIX_API CxBool InitTrPntModel(const char16_t* ModelFileName, const char16_t* GridFilesPath,
                                  int32_t ModelIndex, uint8_t PlainUnits, CxBool UseReversed,
                                  uint32_t* ErrCode, const char16_t** ErrText, int32_t* ErrLen);
COORDIX_API void DoneTrPntModel(void);
COORDIX_API CxBool GetTrPntModelDescription(TModelDescription* Description);
COORDIX_API void SetTrPntEpochT0(double T0);
COORDIX_API double SetTrPntEpochT0_64bit(double T0);
COORDIX_API void SetTrPntEpochT(double T);
COORDIX_API double SetTrPntEpochT_64bit(double T);
COORDIX_API CxBool GetTrPntEpochT0(double* T0);
COORDIX_API CxBool GetTrPntEpochT0_64bit(double* T0);
COORDIX_API CxBool GetTrPntEpochT(double* T);
COORDIX_API CxBool GetTrPntEpochT_64bit(double* T);

/* The point list (first: X, E or latitude; second: Y, N or longitude). */
COORDIX_API void AddPoint(const char16_t* PntName, double C1, double C2, double C3,
                          const char16_t* PntCode);
COORDIX_API void AddPoint64bit(const char16_t* PntName, double C1, double C2, double C3,
                               const char16_t* PntCode);
COORDIX_API void SetPoint(int32_t Index, const char16_t* PntName, double C1, double C2,
                          double C3, const char16_t* PntCode);
COORDIX_API void SetPoint64bit(int32_t Index, const char16_t* PntName, double C1, double C2,
                               double C3, const char16_t* PntCode);
COORDIX_API CxBool GetPoint(int32_t Index, const char16_t** PntName, int32_t* NameLen,
                            double* C1, double* C2, double* C3, const char16_t** PntCode,
                            int32_t* CodeLen);
COORDIX_API CxBool GetPoint64bit(int32_t Index, const char16_t** PntName, int32_t* NameLen,
                                 double* C1, double* C2, double* C3, const char16_t** PntCode,
                                 int32_t* CodeLen);
COORDIX_API CxBool GetPointFormated(int32_t Index, const char16_t** PntName, int32_t* NameLen,
                                    const char16_t** S1, int32_t* Len1, const char16_t** S2,
                                    int32_t* Len2, const char16_t** S3, int32_t* Len3,
                                    const char16_t** PntCode, int32_t* CodeLen,
                                    const TCooFormatRec* Format, int32_t DecNoXYZ,
                                    int32_t DecNoNEH, int32_t DecNoGeoHe);
COORDIX_API void DeletePoint(int32_t Index);
COORDIX_API void DeleteAllPoints(void);
COORDIX_API int32_t GetCountPoints(void);
COORDIX_API CxBool LoadPointsFromFile(const char16_t* FileName, CxBool InvertAxes,
                                      const TCooFormatRec* Format, uint8_t PlainUnits,
                                      char16_t ChCsv, uint32_t* ErrCode,
                                      const char16_t** ErrText, int32_t* ErrLen);
COORDIX_API CxBool SavePointsToFile(const char16_t* FileName, CxBool FixCoo, CxBool InvertAxes,
                                    const TCooFormatRec* Format, uint8_t PlainUnits,
                                    char16_t ChCsv, int32_t DecNoXYZ, int32_t DecNoNEH,
                                    int32_t DecNoGeoHe, uint8_t EncodingType);
COORDIX_API CxBool TransformPoints(TProgressProc ProgressProc, const char16_t* OperationName,
                                   uint32_t* ErrCode, const char16_t** ErrText,
                                   int32_t* ErrLen);

/* The Google Earth model and its entities. */
COORDIX_API void ClearGEEntities(void);
COORDIX_API void DoneTrGEModel(void);
COORDIX_API CxBool InitTrGEModel(const char16_t* ModelFileName, const char16_t* GridFilesPath,
                                 int32_t ModelIndex, uint8_t PlainUnits, CxBool UseReversed,
                                 const TGEDefaultNames* DefaultNames, uint32_t* ErrCode,
                                 const char16_t** ErrText, int32_t* ErrLen);
COORDIX_API CxBool GetTrGEModelDescription(TModelDescription* Description);
COORDIX_API void SetTrGEEpochT0(double T0);
COORDIX_API double SetTrGEEpochT0_64bit(double T0);
COORDIX_API void SetTrGEEpochT(double T);
COORDIX_API double SetTrGEEpochT_64bit(double T);
COORDIX_API CxBool GetTrGEEpochT0(double* T0);
COORDIX_API CxBool GetTrGEEpochT0_64bit(double* T0);
COORDIX_API CxBool GetTrGEEpochT(double* T);
COORDIX_API CxBool GetTrGEEpochT_64bit(double* T);
COORDIX_API void AddGEEntity(const TGEEntityProperties* Properties);
COORDIX_API void SetGEEntity(int32_t EntIndex, const TGEEntityProperties* Properties);
COORDIX_API void DeleteGEEntity(int32_t EntIndex);
COORDIX_API CxBool GetGEEntity(int32_t EntIndex, TGEEntityProperties* Properties);
COORDIX_API int32_t GetCountGEEntites(void);
COORDIX_API void AddPointToGEEntity(int32_t EntIndex, const char16_t* PntName, double EorPhi,
                                    double NorLam);
COORDIX_API void AddPointToGEEntity64bit(int32_t EntIndex, const char16_t* PntName,
                                         double EorPhi, double NorLam);
COORDIX_API void SetPointToGEEntity(int32_t EntIndex, int32_t PntIndex, const char16_t* PntName,
                                    double EorPhi, double NorLam);
COORDIX_API void SetPointToGEEntity64bit(int32_t EntIndex, int32_t PntIndex,
                                         const char16_t* PntName, double EorPhi, double NorLam);
COORDIX_API CxBool GetPointFromGEEntity(int32_t EntIndex, int32_t PntIndex,
                                        const char16_t** PntName, int32_t* NameLen,
                                        double* EorPhi, double* NorLam);
COORDIX_API CxBool GetPointFromGEEntity64bit(int32_t EntIndex, int32_t PntIndex,
                                             const char16_t** PntName, int32_t* NameLen,
                                             double* EorPhi, double* NorLam);
COORDIX_API CxBool GetPointFromGEEntityFormated(int32_t EntIndex, int32_t PntIndex,
                                                const char16_t** PntName, int32_t* NameLen,
                                                const char16_t** S1, int32_t* Len1,
                                                const char16_t** S2, int32_t* Len2,
                                                CxBool CoordIsGeog, const TCooFormatRec* Format,
                                                int32_t DecNoNEH);
COORDIX_API int32_t GetCountPointsOfGEEntity(int32_t EntIndex);
COORDIX_API void DeleteAllPointsOfGEEntity(int32_t EntIndex);
COORDIX_API void CalculateAreaAndLengthToGEEntity(int32_t EntIndex, int32_t AreaUnit,
                                                  int32_t AreaDecimals, int32_t LengthUnit,
                                                  int32_t LengthDecimals);
COORDIX_API CxBool TransformPointsOfAllGEEntities(TProgressProc ProgressProc,
                                                  const char16_t* OperationName,
                                                  uint32_t* ErrCode, const char16_t** ErrText,
                                                  int32_t* ErrLen);
COORDIX_API CxBool LoadGEEntitiesFromFile(const char16_t* FileName, CxBool InvertAxes,
                                          const TCooFormatRec* Format, char16_t ChCsv,
                                          uint32_t* ErrCode, const char16_t** ErrText,
                                          int32_t* ErrLen);
COORDIX_API CxBool SaveGEEntitiesToFile(const char16_t* FileName, const char16_t* ProgName,
                                        const char16_t* ProgVersion, const char16_t* WebPage,
                                        const char16_t* PlaceName, CxBool InvertAxes,
                                        const TCooFormatRec* Format, char16_t ChCsv,
                                        const TGEDrawOptions* DrawOptions,
                                        const TGECaptionBlock* Captions, uint8_t EncodingType,
                                        uint32_t* ErrCode, const char16_t** ErrText,
                                        int32_t* ErrLen);
COORDIX_API CxBool DrawGEEntitiesToGoogleEarth(const char16_t* ProgName,
                                               const char16_t* ProgVersion,
                                               const char16_t* WebPage, const char16_t* PlaceName,
                                               const char16_t* TempFileName,
                                               const TGEDrawOptions* DrawOptions,
                                               const TGECaptionBlock* Captions,
                                               uint32_t* ErrCode, const char16_t** ErrText,
                                               int32_t* ErrLen);
COORDIX_API CxBool SaveGEZoomToFile(const char16_t* FileName, const char16_t* FolderName,
                                    double PhiMin, double LamMin, double PhiMax, double LamMax);
COORDIX_API CxBool DrawGEZoomToGoogleEarth(const char16_t* TempFileName,
                                           const char16_t* FolderName, double PhiMin,
                                           double LamMin, double PhiMax, double LamMax,
                                           uint32_t* ErrCode, const char16_t** ErrText,
                                           int32_t* ErrLen);
COORDIX_API void ClearTempFilesGE(void);

#ifdef __cplusplus
}
#endif

/* The layouts both sides rely on. */
#ifdef __cplusplus
#define COORDIX_ASSERT static_assert
#else
#define COORDIX_ASSERT _Static_assert
#endif
COORDIX_ASSERT(sizeof(TModelDescription) == 2136, "TModelDescription size");
COORDIX_ASSERT(offsetof(TModelDescription, TransDescription) == 510, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, CooSysFinName) == 1530, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, CooSysIniType) == 2040, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, CodeCRSfin) == 2060, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, AltNameAxisNini) == 2064, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, AltNameAxisEfin) == 2100, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, TotalAcurracy) == 2112, "layout");
COORDIX_ASSERT(offsetof(TModelDescription, IsUseTimeEpochT0) == 2128, "layout");
COORDIX_ASSERT(sizeof(TGEEntityProperties) == 3464, "TGEEntityProperties size");
COORDIX_ASSERT(offsetof(TGEEntityProperties, Info1) == 4, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, Info2) == 68, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, InfoA) == 324, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, AddAtoName) == 452, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, InfoAd1) == 460, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, InfoAd6) == 1740, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, IdxImgSymb) == 1996, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, HtmlColor) == 2000, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, LinesWidth) == 2032, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, DrawLabel) == 2040, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, HtmlLabelColor) == 2044, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, LabelScale) == 2064, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, UseAddBox) == 2080, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, AddAdr) == 2104, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, UseAddDest) == 2360, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, AddUsage) == 2624, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, UseAddLnk) == 2880, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, AddLinkURL) == 3140, "layout");
COORDIX_ASSERT(offsetof(TGEEntityProperties, SubFolder) == 3396, "layout");
COORDIX_ASSERT(sizeof(TGEDrawOptions) == 304, "TGEDrawOptions size");
COORDIX_ASSERT(offsetof(TGEDrawOptions, PathLabelsHtmlColor) == 40, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, PathIdxSymbIcon) == 64, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, PtsLabelsHtmlColor) == 68, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, LabelsDistToViewKm) == 88, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, FoldPlg) == 96, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, FoldGrpPts) == 224, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, CorPhi) == 288, "layout");
COORDIX_ASSERT(offsetof(TGEDrawOptions, CorLam) == 296, "layout");
COORDIX_ASSERT(sizeof(TCooFormatRec) == 20, "TCooFormatRec size");
COORDIX_ASSERT(offsetof(TCooFormatRec, ChDeg) == 8, "layout");
COORDIX_ASSERT(offsetof(TCooFormatRec, ChSec) == 12, "layout");
COORDIX_ASSERT(offsetof(TCooFormatRec, DecNoSec) == 16, "layout");
COORDIX_ASSERT(sizeof(TGEDefaultNames) == 256, "TGEDefaultNames size");
COORDIX_ASSERT(sizeof(TGECaptionBlock) == 1152, "TGECaptionBlock size");

#endif /* COORDIX_H */
