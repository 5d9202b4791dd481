// The entity access layer: reading (the current entity, data lists, tables,
// variables, text measures, the writers' support).
#include "EntityAccess.h"

#include "PluginText.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

namespace plovit::plugin {

namespace {

struct EaWriterFile {
  std::ofstream out;
  bool open = false;
  bool failed = false;
  TextEncoding enc = TextEncoding::Utf16;
};

struct EaState {
  EntName name;
  DataList data;
  bool hasData = false;
  WText type;
  bool ocs = false;
  Vec3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
  Vec3 normal{0, 0, 1};
  WText filterBlock;
  bool appsSet = false;
  WriterSettings writer;
  std::vector<Vec3> points;
  double pointTol = 0.001;
  EaWriterFile file;
  double timerStart = 0;
};

EaState& Ea() {
  static EaState state;
  return state;
}

Host* EaHost() { return Module().host; }

void EaIdentity(EaState& s) {
  s.ocs = false;
  s.ax = {1, 0, 0};
  s.ay = {0, 1, 0};
  s.az = {0, 0, 1};
  s.normal = {0, 0, 1};
}

ResBuf* EaFind(ResBuf* list, int code) {
  for (ResBuf* p = list; p; p = p->next)
    if (p->restype == code) return p;
  return nullptr;
}

WText EaText(const ResBuf* rb) {
  if (!rb || !cadhost::HoldsText(rb->restype) || !rb->resval.rstring) return {};
  return WText(rb->resval.rstring, cadhost::Len16(rb->resval.rstring));
}

double EaDot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

WText EaUpper(WText s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return s;
}

// The application list of reads with extended data: one text, "PLOVIT".
DataList EaApps() {
  cadhost::Chain c;
  c.AddStr(u"PLOVIT");
  return DataList(c.Take());
}

DataList EaRead(const EntName& name, bool withXData) {
  Host* h = EaHost();
  if (!h || name.IsNull()) return DataList();
  if (withXData) {
    DataList apps = EaApps();
    return DataList(h->EntGet(name.id, apps.Head()));
  }
  return DataList(h->EntGet(name.id, nullptr));
}

// Nearest value with exact halves toward zero, at the decimals.
double EaRoundDecimals(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  const double v = x * f;
  const double r = v >= 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
  return r / f;
}

}  // namespace

DataList& DataList::operator=(DataList&& o) noexcept {
  if (this != &o) {
    cadhost::RelRb(head_);
    head_ = o.head_;
    o.head_ = nullptr;
  }
  return *this;
}

void DataList::Reset(ResBuf* chain) {
  cadhost::RelRb(head_);
  head_ = chain;
}

// ---- the current entity --------------------------------------------------------

void CurEntOpen(const EntName& name, bool withXData) {
  EaState& s = Ea();
  s.name = name;
  s.ocs = false;
  s.data = EaRead(name, withXData);
  s.hasData = !s.data.Empty();
  s.type.clear();
  if (!s.hasData) {
    EaIdentity(s);
    return;
  }
  s.type = EaText(EaFind(s.data.Head(), 0));
  const ResBuf* n = EaFind(s.data.Head(), 210);
  s.normal = n ? Vec3{n->resval.rpoint[0], n->resval.rpoint[1], n->resval.rpoint[2]} : Vec3{0, 0, 1};
  Vec3 x, y, z;
  if (IsNonDefaultNormal(s.normal) && ArbitraryAxes(s.normal, x, y, z)) {
    s.ocs = true;
    s.ax = x;
    s.ay = y;
    s.az = z;
  } else {
    const Vec3 keep = s.normal;
    EaIdentity(s);
    s.normal = keep;
  }
}

bool CurEntNext() {
  EaState& s = Ea();
  CurEntRelease();
  Host* h = EaHost();
  EntName next;
  // A walk ends after the last entity: a failed step reads nothing.
  if (!h || h->EntNext(s.name.IsNull() ? nullptr : s.name.id, next.id) != cadhost::kRtNorm) return false;
  s.name = next;
  s.data = EaRead(next, false);
  s.hasData = !s.data.Empty();
  if (s.hasData) s.type = EaText(EaFind(s.data.Head(), 0));
  return s.hasData;
}

void CurEntSetName(const EntName& name) { Ea().name = name; }

void CurEntRelease() {
  EaState& s = Ea();
  s.data.Reset();
  s.hasData = false;
  s.type.clear();
}

const EntName& CurEntName() { return Ea().name; }
bool CurEntHasData() { return Ea().hasData; }
const ResBuf* CurEntData() { return Ea().hasData ? Ea().data.Head() : nullptr; }
const WText& CurEntType() { return Ea().type; }
bool CurEntIsType(const WText& type) { return Ea().hasData && Ea().type == type; }

bool CurEntIsFilterBlock() {
  return CurEntIsType(u"INSERT") && EaUpper(CurEntText(2)) == Ea().filterBlock;
}

Vec3 CurEntPoint(int code) { return ListPoint(CurEntData(), code, false); }

Vec3 CurEntPointWcs(int code) {
  const ResBuf* rb = ListFind(CurEntData(), code);
  if (!rb) return {};
  return CurEntOcsToWcs(ListPoint(CurEntData(), code, false));
}

double CurEntReal(int code) { return ListReal(CurEntData(), code); }
int16_t CurEntShort(int code) { return ListShort(CurEntData(), code); }
WText CurEntText(int code) { return ListText(CurEntData(), code); }

WText CurEntLayer() {
  if (!Ea().hasData) return u"0";
  return ListText(CurEntData(), 8);
}

int CurEntColor(bool resolve) {
  const ResBuf* c = ListFind(CurEntData(), 62);
  int colour = c && c->resval.rint != 0 ? c->resval.rint : 256;
  if (resolve && colour == 256) colour = LayerColor(CurEntLayer());
  return colour;
}

int CurEntLayerColor() { return LayerColor(CurEntLayer()); }

void CurEntSetPoint(int code, const Vec3& p) {
  if (!Ea().hasData) return;
  if (ResBuf* rb = EaFind(Ea().data.Head(), code)) {
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
  }
}

void CurEntSetPointOcs(int code, const Vec3& world) { CurEntSetPoint(code, CurEntWcsToOcs(world)); }

void CurEntSetText(const WText& text, int code) {
  if (Ea().hasData) ListSetText(Ea().data.Head(), code, text);
}

bool CurEntUpdate() {
  Host* h = EaHost();
  return h && Ea().hasData && h->EntMod(Ea().data.Head()) == cadhost::kRtNorm;
}

bool CurEntHasOcs() { return Ea().ocs; }

void CurEntOcsAxes(Vec3& x, Vec3& y, Vec3& z) {
  x = Ea().ax;
  y = Ea().ay;
  z = Ea().az;
}

Vec3 CurEntWcsToOcs(const Vec3& p) {
  const EaState& s = Ea();
  return s.ocs ? AxesTransform(s.ax, s.ay, s.az, p) : p;
}

Vec3 CurEntOcsToWcs(const Vec3& p) {
  const EaState& s = Ea();
  return s.ocs ? AxesTransformInverse(s.ax, s.ay, s.az, p) : p;
}

bool CurEntXDataFlag() {
  const ResBuf* p = ListFind(CurEntData(), -3);
  if (!p || !p->next || p->next->restype != 1001 || EaText(p->next) != u"PLOVIT") return false;
  const ResBuf* v = ListFind(p->next->next, 1070);
  return v && v->resval.rint != 0;
}

void CurEntLinks(EntName slots[4], bool found[4]) {
  for (int k = 0; k < 4; ++k) {
    found[k] = false;
    slots[k] = EntName{};
  }
  const ResBuf* p = ListFind(CurEntData(), -3);
  if (!p || !p->next || p->next->restype != 1001 || EaText(p->next) != u"PLOVIT") return;
  const ResBuf* app = p->next;
  const ResBuf* flag = ListFind(app->next, 1070);
  if (!flag || flag->resval.rint != 10) return;
  Host* h = EaHost();
  const ResBuf* from = app->next ? app->next->next : nullptr;
  for (int k = 0; k < 4; ++k) {
    const ResBuf* item = ListFind(from, 1005);
    if (!item) break;
    from = item->next;
    const WText handle = EaText(item);
    EntName n;
    if (h && !handle.empty() && h->HandEnt(handle.c_str(), n.id) == cadhost::kRtNorm && !EaRead(n, false).Empty()) {
      slots[k] = n;
      found[k] = true;
    }
  }
}

void SetEntityFilter(const WText& blockName) {
  EaState& s = Ea();
  s.filterBlock = EaUpper(blockName);
  s.appsSet = true;
  s.hasData = false;  // the held list is not released here
  s.type.clear();
}

const WText& EntityFilterBlock() { return Ea().filterBlock; }

// ---- readers of any data list -------------------------------------------------------

const ResBuf* ListFind(const ResBuf* list, int code) {
  for (const ResBuf* p = list; p; p = p->next)
    if (p->restype == code) return p;
  return nullptr;
}

Vec3 ListPoint(const ResBuf* list, int code, bool fromOcs) {
  const ResBuf* rb = ListFind(list, code);
  if (!rb) return {};
  Vec3 p{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
  if (fromOcs) {
    const ResBuf* n = ListFind(list, 210);
    if (n) p = OcsToWcs({n->resval.rpoint[0], n->resval.rpoint[1], n->resval.rpoint[2]}, p);
  }
  return p;
}

double ListReal(const ResBuf* list, int code) {
  const ResBuf* rb = ListFind(list, code);
  return rb ? rb->resval.rreal : 0.0;
}

double ListThickness(const ResBuf* list) { return ListReal(list, 39); }

int16_t ListShort(const ResBuf* list, int code) {
  const ResBuf* rb = ListFind(list, code);
  return rb ? rb->resval.rint : int16_t(0);
}

int32_t ListInt(const ResBuf* list, int code) {
  const ResBuf* rb = ListFind(list, code);
  return rb ? rb->resval.rlong : 0;
}

WText ListText(const ResBuf* list, int code) { return EaText(ListFind(list, code)); }

WText ListLayer(const ResBuf* list) { return list ? ListText(list, 8) : WText(u"0"); }

int ListColor(const ResBuf* list) {
  const ResBuf* c = ListFind(list, 62);
  return c && c->resval.rint != 0 ? c->resval.rint : 256;
}

int ListXDataValue(const ResBuf* list) {
  for (const ResBuf* p = list; p; p = p->next)
    if (p->restype == 1001 && EaText(p) == u"PLOVIT") {
      const ResBuf* v = ListFind(p->next, 1070);
      return v ? v->resval.rint : 0;
    }
  return 0;
}

bool ListIsFilterBlock(const ResBuf* list) {
  return ListText(list, 0) == u"INSERT" && EaUpper(ListText(list, 2)) == Ea().filterBlock;
}

void ListSetReal(ResBuf* list, int code, double v) {
  if (ResBuf* rb = EaFind(list, code)) rb->resval.rreal = v;
}

void ListSetShort(ResBuf* list, int code, int16_t v) {
  if (ResBuf* rb = EaFind(list, code)) rb->resval.rint = v;
}

void ListSetInt(ResBuf* list, int code, int32_t v) {
  if (ResBuf* rb = EaFind(list, code)) rb->resval.rlong = v;
}

void ListSetText(ResBuf* list, int code, const WText& text) {
  ResBuf* rb = EaFind(list, code);
  if (!rb || !cadhost::HoldsText(rb->restype)) return;
  char16_t* copy = cadhost::Dup16(text.data(), text.size());
  if (!copy) return;
  delete[] rb->resval.rstring;
  rb->resval.rstring = copy;
}

// ---- entities around an INSERT, the last entity, texts ------------------------------

bool NextAttribText(EntName& name, WText& text) {
  Host* h = EaHost();
  EntName next;
  if (!h || h->EntNext(name.id, next.id) != cadhost::kRtNorm) return false;
  name = next;
  text = ListText(EaRead(name, false).Head(), 1);
  return true;
}

double NextAttribReal(EntName& name) {
  WText t;
  if (!NextAttribText(name, t) || !NextAttribText(name, t)) return 0;
  return WStrToRealDef(t, 0);
}

WText LastEntityHandle() {
  Host* h = EaHost();
  EntName last;
  if (!h || h->EntLast(last.id) != cadhost::kRtNorm) return u"0";
  return ListText(EaRead(last, false).Head(), 5);
}

void TextReplace(const EntName& name, const WText& text) {
  DataList d = EaRead(name, false);
  if (ListText(d.Head(), 0) != u"TEXT") return;
  ListSetText(d.Head(), 1, text);
  EaHost()->EntMod(d.Head());
}

bool EntityTextBox(const EntName& name, Vec3 corners[4]) {
  Host* h = EaHost();
  DataList d = EaRead(name, false);
  if (!h || d.Empty()) return false;
  const WText type = ListText(d.Head(), 0);
  Vec3 p;
  double rot = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (type == u"TEXT" || type == u"ATTDEF") {
    p = ListPoint(d.Head(), 10, false);
    rot = ListReal(d.Head(), 50);
    double ll[3], ur[3];
    if (h->TextBox(d.Head(), ll, ur) != cadhost::kRtNorm) return false;
    x1 = ll[0], y1 = ll[1], x2 = ur[0], y2 = ur[1];
  } else if (type == u"MTEXT") {
    // The box from the insertion point, the direction of group 11, the
    // attachment (group 71) and the extent (42 width, 43 height).
    p = ListPoint(d.Head(), 10, false);
    const ResBuf* dir = ListFind(d.Head(), 11);
    rot = dir ? std::atan2(dir->resval.rpoint[1], dir->resval.rpoint[0]) : ListReal(d.Head(), 50);
    const double w = ListReal(d.Head(), 42), ht = ListReal(d.Head(), 43);
    int a = ListShort(d.Head(), 71);
    if (a < 1 || a > 9) a = 1;
    const int col = (a - 1) % 3, row = (a - 1) / 3;
    x1 = -col * w / 2;
    x2 = x1 + w;
    y1 = -ht + row * ht / 2;
    y2 = y1 + ht;
  } else {
    return false;
  }
  const double s = std::sin(rot), c = std::cos(rot);
  const double u[4] = {x1, x2, x2, x1}, v[4] = {y1, y1, y2, y2};
  for (int k = 0; k < 4; ++k) corners[k] = {p.x + u[k] * c - v[k] * s, p.y + u[k] * s + v[k] * c, p.z};
  return true;
}

double TextLength(const WText& text, double height, double widthFactor, const WText& style) {
  Host* h = EaHost();
  if (!h) return 0;
  cadhost::Chain c;
  c.AddGroupText(0, u"TEXT");
  c.AddGroupPoint(10, 0, 0, 0);
  c.AddGroupReal(40, height);
  c.AddGroupText(1, text);
  c.AddGroupReal(50, 0);
  c.AddGroupReal(41, widthFactor);
  c.AddGroupText(7, style);
  c.AddGroupShort(72, 0);
  c.AddGroupShort(73, 0);
  double ll[3], ur[3];
  if (c.Failed() || h->TextBox(c.Head(), ll, ur) != cadhost::kRtNorm) return 0;
  return ur[0] - ll[0];
}

// ---- tables and colours -------------------------------------------------------------

int LayerColor(const WText& layer) {
  Host* h = EaHost();
  if (!h) return 7;
  DataList rec(h->TblSearch(u"LAYER", layer.c_str(), false));
  const ResBuf* c = ListFind(rec.Head(), 62);
  const int colour = c ? std::abs(int(c->resval.rint)) : 0;
  return colour == 0 ? 7 : colour;
}

bool LineTypeExists(const WText& name) {
  Host* h = EaHost();
  if (!h || name.empty()) return false;
  DataList rec(h->TblSearch(u"LTYPE", name.c_str(), false));
  return !rec.Empty();
}

void SetCurrentLineType(const WText& name) {
  if (!LineTypeExists(name) || EaUpper(GetVarText(u"CELTYPE")) == name) return;
  SetVarText(u"CELTYPE", name);
}

int ResolveColor(int colour, const WText& layer) {
  if (colour <= 256) return colour;
  if (!layer.empty()) return 256;
  const WText cur = EaUpper(GetVarText(u"CECOLOR"));
  if (cur == u"BYLAYER" || cur == u"BYBLOCK") return 256;
  int v = 0;
  for (char16_t c : cur) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c - u'0');
    if (v > 1000) break;
  }
  return v;
}

int PolylineKind(int f) {
  if (f <= 1) return 0;
  if (f & 2) return 1;
  if (f & 4) return (f & 16) ? 7 : (f & 8) ? 3 : 2;
  if (f & 8) return 4;
  if (f & 48) return 5;
  if (f & 64) return 6;
  return 0;
}

// ---- system variables ---------------------------------------------------------------

namespace {

// One variable's buffer, its text freed with it.
struct EaVar {
  ResBuf rb{};
  int status = cadhost::kRtError;
  explicit EaVar(const WText& name) {
    Host* h = EaHost();
    rb.restype = cadhost::kRtNone;
    if (h) status = h->GetVar(name.c_str(), &rb);
  }
  ~EaVar() {
    if (rb.restype == cadhost::kRtStr) delete[] rb.resval.rstring;
  }
  bool Is(int16_t t) const { return status == cadhost::kRtNorm && rb.restype == t; }
};

void EaPrintf(const char* line) {
  if (Host* h = EaHost()) h->Print(FromUtf8(line).c_str());
}

}  // namespace

double GetVarReal(const WText& name) {
  EaVar v(name);
  return v.Is(cadhost::kRtReal) ? v.rb.resval.rreal : 0.0;
}

int GetVarInt(const WText& name) {
  EaVar v(name);
  if (v.Is(cadhost::kRtShort)) return v.rb.resval.rint;
  if (v.Is(cadhost::kRtLong)) return v.rb.resval.rlong;
  return 0;
}

Vec3 GetVarPoint(const WText& name) {
  EaVar v(name);
  if (v.Is(cadhost::kRtPoint)) return {v.rb.resval.rpoint[0], v.rb.resval.rpoint[1], 0};
  if (v.Is(cadhost::kRt3DPoint)) return {v.rb.resval.rpoint[0], v.rb.resval.rpoint[1], v.rb.resval.rpoint[2]};
  return {};
}

WText GetVarText(const WText& name) {
  EaVar v(name);
  return v.Is(cadhost::kRtStr) && v.rb.resval.rstring ? WText(v.rb.resval.rstring) : WText();
}

bool SetVarReal(const WText& name, double value) {
  ResBuf rb{};
  rb.restype = cadhost::kRtReal;
  rb.resval.rreal = value;
  Host* h = EaHost();
  if (h && h->SetVar(name.c_str(), &rb) == cadhost::kRtNorm) return true;
  char line[512];
  std::snprintf(line, sizeof line, "\nError: Impossible to set variable <%s> to value <%0.5f>!", ToUtf8(name).c_str(),
                value);
  EaPrintf(line);
  return false;
}

bool SetVarInt(const WText& name, int value) {
  ResBuf rb{};
  rb.restype = cadhost::kRtShort;
  rb.resval.rint = int16_t(value);
  Host* h = EaHost();
  if (h && h->SetVar(name.c_str(), &rb) == cadhost::kRtNorm) return true;
  char line[512];
  std::snprintf(line, sizeof line, "\nError: Impossible to set variable <%s> to value <%d>!", ToUtf8(name).c_str(),
                value);
  EaPrintf(line);
  return false;
}

bool SetVarText(const WText& name, const WText& value) {
  ResBuf rb{};
  rb.restype = cadhost::kRtStr;
  std::u16string copy = value;
  rb.resval.rstring = copy.data();
  Host* h = EaHost();
  int status = cadhost::kRtError;
  if (h) {
    h->SetVar(name.c_str(), &rb);
    status = h->SetVar(name.c_str(), &rb);
  }
  if (status == cadhost::kRtNorm) return true;
  EaPrintf(("\nError: Impossible to set variable <" + ToUtf8(name) + "> to value <" + ToUtf8(value) + ">!").c_str());
  return false;
}

void TimerStart() { Ea().timerStart = GetVarReal(u"DATE"); }

void TimerPrint() {
  const double start = Ea().timerStart;
  if (!(start > 0)) return;
  const double d = GetVarReal(u"DATE") - start;
  char line[64];
  std::snprintf(line, sizeof line, "\nTime = %0.2f", (d - std::floor(d)) * 86400.0);
  EaPrintf(line);
}

// ---- numbers -----------------------------------------------------------------------

WText RealToText(double value, int decimals) {
  Host* h = EaHost();
  std::u16string s;
  if (!h || h->RToS(value, 2, decimals, s) != cadhost::kRtNorm) return {};
  if (s.size() > 31) s.resize(31);
  return s;
}

WText RealToTextTrim(double value, int decimals, bool trim) {
  WText s = RealToText(value, decimals);
  if (!trim) return s;
  while (s.size() > 2 && s.back() == u'0' && s[s.size() - 2] != u'.') s.pop_back();
  return s;
}

// ---- vectors and the object coordinate system ---------------------------------------

bool NormalizeVector(const Vec3& v, Vec3& out) {
  const double len = std::sqrt(EaDot(v, v));
  if (len < 1e-10) return false;
  out = {v.x / len, v.y / len, v.z / len};
  return true;
}

Vec3 CrossProduct(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool ArbitraryAxes(const Vec3& normal, Vec3& x, Vec3& y, Vec3& z) {
  if (!NormalizeVector(normal, z)) return false;
  const Vec3 ref = (std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64) ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
  if (!NormalizeVector(CrossProduct(ref, z), x)) return false;
  return NormalizeVector(CrossProduct(z, x), y);
}

bool IsNonDefaultNormal(const Vec3& n) {
  return std::fabs(n.x) > 1e-10 || std::fabs(n.y) > 1e-10 || std::fabs(n.z - 1) > 1e-10;
}

Vec3 AxesTransform(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& p) {
  return {EaDot(x, p), EaDot(y, p), EaDot(z, p)};
}

Vec3 AxesTransformInverse(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& p) {
  return {p.x * x.x + p.y * y.x + p.z * z.x, p.x * x.y + p.y * y.y + p.z * z.y, p.x * x.z + p.y * y.z + p.z * z.z};
}

Vec3 OcsToWcs(const Vec3& normal, const Vec3& p) {
  Vec3 x, y, z;
  if (!IsNonDefaultNormal(normal) || !ArbitraryAxes(normal, x, y, z)) return p;
  return AxesTransformInverse(x, y, z, p);
}

Vec3 WcsToUcs(const Vec3& p) {
  Host* h = EaHost();
  if (!h) return p;
  cadhost::ResBuf from{}, to{};
  from.restype = to.restype = cadhost::kRtShort;
  from.resval.rint = 0;
  to.resval.rint = 1;
  const double in[3] = {p.x, p.y, p.z};
  double out[3];
  if (h->Trans(in, &from, &to, 0, out) != cadhost::kRtNorm) return p;
  return {out[0], out[1], out[2]};
}

double PickBoxSize() {
  int pick = GetVarInt(u"PICKBOX");
  if (pick == 0) pick = 1;
  const double view = GetVarReal(u"VIEWSIZE");
  const double height = GetVarPoint(u"SCREENSIZE").y;
  const double ratio = std::fabs(height) <= 1e-8 ? 1.0 : view / height;
  return (pick + 0.5) * ratio;
}

void DrawVector(double x1, double y1, double x2, double y2, int colour, int highlight) {
  const double a[3] = {x1, y1, 0}, b[3] = {x2, y2, 0};
  if (Host* h = EaHost()) h->GrDraw(a, b, colour, highlight);
}

void TextFrameCorners(double cx, double cy, double angle, double height, double length, Vec3 out[4]) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double hl = length / 2, hh = height / 2;
  const double u[4] = {-hl, hl, hl, -hl}, v[4] = {-hh, -hh, hh, hh};
  for (int k = 0; k < 4; ++k) out[k] = {cx + u[k] * c - v[k] * s, cy + u[k] * s + v[k] * c, 0};
}

void BoxExpand(const Vec3 box[4], double a, double b, Vec3 out[4]) {
  if (!(a > 0) && !(b > 0)) {
    for (int k = 0; k < 4; ++k) out[k] = box[k];
    return;
  }
  const double w = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  const double h = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
  Vec3 u{1, 0, 0};
  if (w > 0) u = {(box[1].x - box[0].x) / w, (box[1].y - box[0].y) / w, 0};
  const Vec3 v{-u.y, u.x, 0};
  const double z = box[0].z;
  out[0] = {box[0].x - b * u.x - a * v.x, box[0].y - b * u.y - a * v.y, z};
  out[1] = {out[0].x + (w + 2 * b) * u.x, out[0].y + (w + 2 * b) * u.y, z};
  out[2] = {out[1].x + (h + 2 * a) * v.x, out[1].y + (h + 2 * a) * v.y, z};
  out[3] = {out[2].x - (w + 2 * b) * u.x, out[2].y - (w + 2 * b) * u.y, z};
}

int ListCountItems(const ResBuf* list) {
  if (!list || list->restype != cadhost::kRtListBegin) return 0;
  int n = 0;
  for (const ResBuf* p = list->next; p && p->restype != cadhost::kRtListEnd; p = p->next) ++n;
  return n;
}

// ---- writers' support -----------------------------------------------------------------

WriterSettings& Writer() { return Ea().writer; }

void WriterSettingsSet(const WText& blockName, const WText& separator, int decimals, int orderXY, int plainEntities,
                       int skipElevation, double elevation) {
  EaState& s = Ea();
  s.filterBlock = EaUpper(blockName);
  s.writer.separator = separator;
  s.writer.decimals = int16_t(decimals);
  s.writer.orderXY = orderXY;
  s.writer.plainEntities = plainEntities;
  s.writer.skipElevation = skipElevation;
  s.writer.elevation = elevation;
}

bool OutFileTruncate(const std::string& path) {
  EaWriterFile& f = Ea().file;
  if (f.open) OutFileClose(WText());
  return WriteTextLines(path, {}, TextEncoding::Utf16, false);
}

bool OutFileOpen(const std::string& path, const WText& firstLine, bool append, const WText& encoding) {
  EaWriterFile& f = Ea().file;
  if (f.open) f.out.close();
  f.open = false;
  f.failed = false;
  f.enc = EncodingOf(encoding);
  std::error_code ec;
  bool fresh = true;
  if (append) {
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    fresh = !probe || probe.tellg() <= 0;
  }
  f.out.open(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!f.out) return false;
  f.open = true;
  if (fresh) {
    const std::string bom = TextBomBytes(f.enc);
    f.out.write(bom.data(), std::streamsize(bom.size()));
  }
  if (!firstLine.empty()) OutFileWrite(firstLine);
  return !f.out.fail();
}

bool OutFileIsOpen() { return Ea().file.open; }

bool OutFileWrite(const WText& line) {
  EaWriterFile& f = Ea().file;
  if (!f.open) return false;
  const std::string bytes = EncodeTextBytes(line + u"\r\n", f.enc);
  f.out.write(bytes.data(), std::streamsize(bytes.size()));
  if (f.out.fail()) f.failed = true;
  return !f.failed;
}

bool OutFileClose(const WText& lastLine) {
  EaWriterFile& f = Ea().file;
  if (!f.open) return false;
  if (!lastLine.empty()) OutFileWrite(lastLine);
  f.out.close();
  const bool good = !f.failed && !f.out.fail();
  f.open = false;
  f.failed = false;
  f.out.clear();
  return good;
}

WText CoordLineFormat(const Vec3& p, const WText& name, const WText& code) {
  const WriterSettings& w = Ea().writer;
  const WText x = RealToText(p.x, w.decimals), y = RealToText(p.y, w.decimals), z = RealToText(p.z, w.decimals);
  const WText& sep = w.separator;
  return name + sep + (w.orderXY == 1 ? x : y) + sep + (w.orderXY == 1 ? y : x) + sep + z + sep + code;
}

bool ReadPointInsert(const EntName& name, WText& pointName, Vec3& p, WText& code) {
  DataList d = EaRead(name, false);
  if (!ListIsFilterBlock(d.Head())) return false;
  Vec3 pt = WcsToUcs(ListPoint(d.Head(), 10, true));
  EntName walk = name;
  WText first, second, third;
  if (!NextAttribText(walk, first) || !NextAttribText(walk, second) || !NextAttribText(walk, third)) return false;
  if (first.find_first_of(u" ,;") != WText::npos) first = u'"' + first + u'"';
  pt.z = WStrToRealDef(second, pt.z);
  const int dec = Ea().writer.decimals;
  p = {EaRoundDecimals(pt.x, dec), EaRoundDecimals(pt.y, dec), EaRoundDecimals(pt.z, dec)};
  pointName = first;
  code = third;
  return true;
}

void PointTableLoad(double tolerance) {
  EaState& s = Ea();
  s.pointTol = std::fabs(tolerance) <= 1e-8 ? 0.001 : tolerance;
  s.points.clear();
  Host* h = EaHost();
  if (!h) return;
  cadhost::Chain filter;
  filter.AddGroupText(0, u"INSERT");
  filter.AddGroupText(2, WcMatchLiteral(s.filterBlock));
  int64_t ss[2] = {0, 0};
  if (filter.Failed() || h->SSGet(u"X", nullptr, nullptr, filter.Head(), ss) != cadhost::kRtNorm) return;
  int32_t n = 0;
  h->SSLength(ss, n);
  for (int32_t i = 0; i < n; ++i) {
    EntName e;
    if (h->SSName(ss, i, e.id) != cadhost::kRtNorm) continue;
    DataList d = EaRead(e, false);
    Vec3 p = ListPoint(d.Head(), 10, true);
    EntName walk = e;
    WText t;
    if (NextAttribText(walk, t) && NextAttribText(walk, t)) p.z = WStrToRealDef(t, p.z);
    s.points.push_back(p);
  }
  h->SSFree(ss);
}

void PointTableNearest(Vec3& p) {
  const EaState& s = Ea();
  const double tol = s.pointTol;
  const Vec3* pick = nullptr;
  double best = tol;
  for (const Vec3& c : s.points) {
    const double dx = c.x - p.x, dy = c.y - p.y;
    if (std::fabs(dx) > tol || std::fabs(dy) > tol) continue;
    if (!pick) pick = &c;
    const double d = std::hypot(dx, dy);
    if (d < best) {
      best = d;
      pick = &c;
    }
  }
  if (pick) p = *pick;
}

void PointTableClear() { Ea().points.clear(); }
size_t PointTableSize() { return Ea().points.size(); }

void ResetEntityLayerReading() {
  EaState& s = Ea();
  if (s.file.open) s.file.out.close();
  s.data.Reset();
  s.points.clear();
  s.file.open = false;
  s.file.failed = false;
  s.file.out.clear();
  s.name = EntName{};
  s.hasData = false;
  s.type.clear();
  EaIdentity(s);
  s.filterBlock.clear();
  s.appsSet = false;
  s.writer = WriterSettings{};
  s.pointTol = 0.001;
  s.timerStart = 0;
}

}  // namespace plovit::plugin
