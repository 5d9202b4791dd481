// The entity access layer: every part of the plug-in that reads or draws the
// drawing does it here, over the host's data lists (chains of DXF group
// buffers). Reading: one module-wide cursor (the current entity) with its
// object coordinate system, readers of any data list, colours and tables,
// system variables, text measures and the writers' support (output file,
// coordinate lines, point INSERTs and the point table). Making: lines,
// circles, texts, polylines, splines, anonymous blocks, text frames and the
// extended data of the application "PLOVIT", stopped by the drawing-error
// flag at the first entity the host refuses.
//
// The host is the one of the LISP call in progress (Module().host); every
// routine gives its neutral value when there is none.
#pragma once

#include "PluginCore.h"
#include "WStr.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plovit::plugin {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// An entity name as the host keeps it (two machine words; {0, 0}: none).
struct EntName {
  int64_t id[2] = {0, 0};
  bool IsNull() const { return id[0] == 0 && id[1] == 0; }
  friend bool operator==(const EntName& a, const EntName& b) { return a.id[0] == b.id[0] && a.id[1] == b.id[1]; }
};

// A data list owned by the caller (freed with it).
class DataList {
 public:
  DataList() = default;
  explicit DataList(ResBuf* chain) : head_(chain) {}
  DataList(const DataList&) = delete;
  DataList& operator=(const DataList&) = delete;
  DataList(DataList&& o) noexcept : head_(o.head_) { o.head_ = nullptr; }
  DataList& operator=(DataList&& o) noexcept;
  ~DataList() { cadhost::RelRb(head_); }
  const ResBuf* Head() const { return head_; }
  ResBuf* Head() { return head_; }
  bool Empty() const { return !head_; }
  void Reset(ResBuf* chain = nullptr);

 private:
  ResBuf* head_ = nullptr;
};

// ---- the current entity --------------------------------------------------------

void CurEntOpen(const EntName& name, bool withXData);
// Releases, steps to the next entity of the drawing and reads it (no
// extended data, the OCS kept); false when nothing could be read.
bool CurEntNext();
void CurEntSetName(const EntName& name);
void CurEntRelease();
const EntName& CurEntName();
bool CurEntHasData();
const ResBuf* CurEntData();  // the held list; null when none
const WText& CurEntType();
bool CurEntIsType(const WText& type);
bool CurEntIsFilterBlock();
Vec3 CurEntPoint(int code);
Vec3 CurEntPointWcs(int code);
double CurEntReal(int code);
int16_t CurEntShort(int code);
WText CurEntText(int code);
WText CurEntLayer();
int CurEntColor(bool resolve);
int CurEntLayerColor();
void CurEntSetPoint(int code, const Vec3& p);
void CurEntSetPointOcs(int code, const Vec3& world);
void CurEntSetText(const WText& text, int code);
bool CurEntUpdate();
bool CurEntHasOcs();
void CurEntOcsAxes(Vec3& x, Vec3& y, Vec3& z);
Vec3 CurEntWcsToOcs(const Vec3& p);
Vec3 CurEntOcsToWcs(const Vec3& p);
// The first 1070 after -3 and the application "PLOVIT" is non-zero.
bool CurEntXDataFlag();
// A point INSERT's linked entities: "PLOVIT", 1070 10, four 1005 handles.
void CurEntLinks(EntName slots[4], bool found[4]);
void SetEntityFilter(const WText& blockName);
const WText& EntityFilterBlock();

// ---- readers of any data list (the first item of the code wins) -----------------

Vec3 ListPoint(const ResBuf* list, int code, bool fromOcs);
double ListReal(const ResBuf* list, int code);
double ListThickness(const ResBuf* list);
int16_t ListShort(const ResBuf* list, int code);
int32_t ListInt(const ResBuf* list, int code);
WText ListText(const ResBuf* list, int code);
WText ListLayer(const ResBuf* list);
int ListColor(const ResBuf* list);
int ListXDataValue(const ResBuf* list);
bool ListIsFilterBlock(const ResBuf* list);
void ListSetReal(ResBuf* list, int code, double v);
void ListSetShort(ResBuf* list, int code, int16_t v);
void ListSetInt(ResBuf* list, int code, int32_t v);
void ListSetText(ResBuf* list, int code, const WText& text);
// The item of the code (first one), null when none.
const ResBuf* ListFind(const ResBuf* list, int code);

// ---- entities around an INSERT, the last entity, texts ---------------------------

bool NextAttribText(EntName& name, WText& text);
double NextAttribReal(EntName& name);
WText LastEntityHandle();
void TextReplace(const EntName& name, const WText& text);
// Corners lower left, lower right, upper right, upper left along the text.
bool EntityTextBox(const EntName& name, Vec3 corners[4]);
double TextLength(const WText& text, double height, double widthFactor, const WText& style);

// ---- tables and colours ------------------------------------------------------------

int LayerColor(const WText& layer);
bool LineTypeExists(const WText& name);
void SetCurrentLineType(const WText& name);
int ResolveColor(int colour, const WText& layer);
int PolylineKind(int flags);
inline bool IsClosedFlag(int flags) { return flags & 1; }
inline bool PolylineClosedBit(int flags) { return flags & 1; }
inline bool IsMeshClosedNFlag(int flags) { return flags & 32; }
inline bool IsPlinegenFlag(int flags) { return flags & 128; }
inline bool IsIntegerType(int type) { return type == cadhost::kRtShort || type == cadhost::kRtLong; }

// ---- system variables -------------------------------------------------------------

double GetVarReal(const WText& name);
int GetVarInt(const WText& name);
Vec3 GetVarPoint(const WText& name);
WText GetVarText(const WText& name);
bool SetVarReal(const WText& name, double v);
bool SetVarInt(const WText& name, int v);
bool SetVarText(const WText& name, const WText& v);
void TimerStart();
void TimerPrint();

// ---- numbers -----------------------------------------------------------------------

// The host's decimal form (mode 2); empty when it cannot write it.
WText RealToText(double value, int decimals);
// With trim: trailing zeros removed, one digit kept after the point (12.000 -> 12.0).
WText RealToTextTrim(double value, int decimals, bool trim);

// ---- vectors and the object coordinate system -----------------------------------

bool ArbitraryAxes(const Vec3& normal, Vec3& x, Vec3& y, Vec3& z);
bool NormalizeVector(const Vec3& v, Vec3& out);
bool IsNonDefaultNormal(const Vec3& n);
Vec3 OcsToWcs(const Vec3& normal, const Vec3& p);
Vec3 AxesTransform(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& p);
Vec3 AxesTransformInverse(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& p);
Vec3 CrossProduct(const Vec3& a, const Vec3& b);
Vec3 WcsToUcs(const Vec3& p);
double PickBoxSize();
void DrawVector(double x1, double y1, double x2, double y2, int colour, int highlight);
void TextFrameCorners(double cx, double cy, double angle, double height, double length, Vec3 out[4]);
void BoxExpand(const Vec3 box[4], double a, double b, Vec3 out[4]);

// ---- LISP lists ------------------------------------------------------------------------

int ListCountItems(const ResBuf* list);

// ---- writers' support ------------------------------------------------------------------

struct WriterSettings {
  WText separator = u" ";
  int16_t decimals = 3;
  int orderXY = 1;     // 1: x before y
  int plainEntities = 1;  // 0: entities are read with their "PLOVIT" data
  int skipElevation = 0;
  double elevation = 0;
};
WriterSettings& Writer();
void WriterSettingsSet(const WText& blockName, const WText& separator, int decimals, int orderXY, int plainEntities,
                       int skipElevation, double elevation);
bool OutFileTruncate(const std::string& path);
// Mode "a" with append, else "w"; the encoding text as a ccs would name it
// (empty: the ANSI code page). The first line is written when not empty.
bool OutFileOpen(const std::string& path, const WText& firstLine, bool append, const WText& encoding);
bool OutFileIsOpen();
// Writes one line and a line feed (CR LF in the UTF-16 and UTF-8 forms).
bool OutFileWrite(const WText& line);
// Writes the last line when not empty and closes; false when a write failed.
bool OutFileClose(const WText& lastLine);
WText CoordLineFormat(const Vec3& p, const WText& name, const WText& code);
bool ReadPointInsert(const EntName& name, WText& pointName, Vec3& p, WText& code);
void PointTableLoad(double tolerance);
void PointTableNearest(Vec3& p);
void PointTableClear();
size_t PointTableSize();

// ---- making entities ---------------------------------------------------------------

void LineMake(double x1, double y1, double z1, double x2, double y2, double z2, int colour, const WText& layer,
              const WText& linetype);
void CircleMake(double x, double y, double z, double radius, int colour, const WText& layer, const WText& linetype);
void TextMake(const WText& style, int colour, int hJust, int vJust, double x, double y, double z, double height,
              double rotation, double widthFactor, const WText& text, const WText& layer);
void MTextMake(const WText& style, int colour, int attachment, double x, double y, double z, double height,
               double rotation, double widthFactor, double refWidth, const WText& text, const WText& layer);
void PolyHeaderMake(const WText& layer, const WText& linetype, double ltScale, int colour, double elevation,
                    double width, double thickness, bool closed, bool is3D, bool plinegen, int smoothing);
void PolyVertexMake(double x, double y, double z, double bulge, double width, int flags);
void SeqEndMake();
void LwPolyBegin(int count, const WText& layer, const WText& linetype, double ltScale, int colour, double elevation,
                 double width, double thickness, bool plinegen, bool closed);
void LwPolyAddVertex(double x, double y, double bulge, double width);
void LwPolyAddXDataLinks(const WText& h1, const WText& h2, const WText& h3, const WText& h4);
void LwPolyAddXDataKind(int kind);
void LwPolyMake();
void SplineBegin(int fitCount, int controlCount, int degree, int colour, double elevation, bool closed);
void SplineAddKnot(double knot);
void SplineAddControlPoint(double x, double y);
void SplineAddFitPoint(double x, double y);
void SplineMake();
void BlockBegin();
void BlockEndInsert();
void TextFrameMake(bool rounded, double margin, double lineWidth, double minWidth);
void DrawErrorRaise();
int DrawErrorState();
// Cleared before each LISP call, so one refused entity does not silence later calls.
void DrawErrorClear();

// The in-memory lightweight polyline whose offset the host computes.
struct PolyObjVertex {
  double x = 0, y = 0, bulge = 0;
};
struct PolyObjCurve {
  std::vector<PolyObjVertex> vertices;
  bool closed = false;
};
void PolyObjCreate(int capacity, bool closed);
void PolyObjAddVertex(int index, double x, double y, double bulge);
bool PolyObjOffset(double distance, PolyObjCurve& curve);

// Back to the load state (every held list and pending list freed, the output file closed).
void ResetEntityLayer();

}  // namespace plovit::plugin
