// The LISP functions that narrow selection sets (qqfe, qqad, qqee, qqke),
// find and delete point blocks (qqfp, qqdp) and measure an outline (qqca).
#include "DividerLisp.h"
#include "PluginText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plovit::plugin {

namespace {

WText SelUpper(WText s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

// A list of texts or nil; false for any other form (or a list holding
// anything but texts).
bool SelTextList(ArgReader& a, std::vector<WText>& out) {
  out.clear();
  if (a.Type() == cadhost::kRtNil) {
    a.Skip();
    return true;
  }
  const ResBuf* begin = nullptr;
  if (!a.List(begin)) return false;
  for (const ResBuf* rb = begin->next; rb && rb->restype != cadhost::kRtListEnd; rb = rb->next) {
    if (rb->restype != cadhost::kRtStr) return false;
    out.emplace_back(rb->resval.rstring ? rb->resval.rstring : u"");
  }
  return true;
}

bool SelPickSet(ArgReader& a, int64_t ss[2]) { return a.Name(cadhost::kRtPickSet, ss); }

// Every INSERT of the block in the drawing; false when there is none.
bool SelSelectInserts(Host& host, const WText& block, int64_t ss[2]) {
  cadhost::Chain filter;
  filter.AddGroupText(0, u"INSERT");
  filter.AddGroupText(2, WcMatchLiteral(block));
  return !filter.Failed() && host.SSGet(u"X", nullptr, nullptr, filter.Head(), ss) == cadhost::kRtNorm;
}

int32_t SelLength(Host& host, const int64_t ss[2]) {
  int32_t n = 0;
  return host.SSLength(ss, n) == cadhost::kRtNorm ? n : -1;
}

}  // namespace

// (qqfe ss type-or-nil)
int QqFe(Host& host, ArgReader& a) {
  int64_t ss[2];
  WText type;
  bool any = false;
  if (!SelPickSet(a, ss)) return cadhost::kRtError;
  if (a.Type() == cadhost::kRtNil) {
    any = true;
    a.Skip();
  } else if (!a.NonEmptyText(type)) {
    return cadhost::kRtError;
  }
  const int32_t n = SelLength(host, ss);
  SetEntityFilter(u"");
  for (int32_t i = 0; i < n; ++i) {
    EntName e;
    if (host.SSName(ss, i, e.id) != cadhost::kRtNorm) continue;
    if (!any) {
      CurEntOpen(e, false);
      const bool match = CurEntIsType(type);
      CurEntRelease();
      if (!match) continue;
    }
    host.RetName(e.id, cadhost::kRtEname);
    return cadhost::kRtNorm;
  }
  return cadhost::kRtNorm;
}

// (qqad ss ...): a new set each call; a set returned before stays the caller's.
int QqAd(Host& host, ArgReader& a) {
  std::vector<std::array<int64_t, 2>> sets;
  int64_t ss[2];
  while (SelPickSet(a, ss)) sets.push_back({ss[0], ss[1]});
  if (sets.empty()) return cadhost::kRtError;
  int64_t merged[2] = {0, 0};
  if (host.SSAdd(nullptr, nullptr, merged) != cadhost::kRtNorm) return cadhost::kRtError;
  int32_t count = 0;
  for (const auto& s : sets) {
    const int32_t n = SelLength(host, s.data());
    for (int32_t i = 0; i < n; ++i) {
      EntName e;
      if (host.SSName(s.data(), i, e.id) != cadhost::kRtNorm) continue;
      if (host.SSAdd(e.id, merged, merged) != cadhost::kRtNorm) {
        host.SSFree(merged);
        return cadhost::kRtError;
      }
    }
  }
  count = SelLength(host, merged);
  if (count <= 0) {
    host.SSFree(merged);
    return cadhost::kRtNorm;
  }
  host.RetName(merged, cadhost::kRtPickSet);
  return cadhost::kRtNorm;
}

// (qqee ss texts-or-nil ename-or-nil low high mode)
int QqEe(Host& host, ArgReader& a) {
  int64_t ss[2];
  std::vector<WText> texts;
  EntName given;
  bool haveGiven = false;
  int16_t low = 0, high = 0, mode = 0;
  if (!SelPickSet(a, ss) || !SelTextList(a, texts)) return cadhost::kRtError;
  if (a.Type() == cadhost::kRtNil) a.Skip();
  else if (a.Name(cadhost::kRtEname, given.id)) haveGiven = true;
  else return cadhost::kRtError;
  if (!a.Int(low) || !a.Int(high) || !a.Int(mode)) return cadhost::kRtError;
  std::vector<WText> keys;
  for (const WText& t : texts)
    if (!t.empty()) keys.push_back(SelUpper(t));
  if (mode == 4) {
    keys.push_back(u"POLYLINE");
    keys.push_back(u"LWPOLYLINE");
  }
  if (mode == 3 && (!haveGiven || host.SSDel(given.id, ss) != cadhost::kRtNorm)) return cadhost::kRtError;
  SetEntityFilter(u"");
  const int32_t n = SelLength(host, ss);
  if (n < 0 || keys.empty() || mode < 1 || mode > 4) return cadhost::kRtNorm;
  for (int32_t i = n - 1; i >= 0; --i) {
    EntName e;
    if (host.SSName(ss, i, e.id) != cadhost::kRtNorm) continue;
    CurEntOpen(e, false);
    if (!CurEntHasData()) continue;
    const WText value = SelUpper(mode == 1 ? CurEntLayer() : CurEntType());
    bool remove = std::find(keys.begin(), keys.end(), value) != keys.end();
    if (remove && mode == 4) {
      const int kind = PolylineKind(CurEntShort(70));
      remove = kind >= low && kind <= high;
    }
    CurEntRelease();
    if (remove && host.SSDel(e.id, ss) != cadhost::kRtNorm) break;
  }
  return cadhost::kRtNorm;
}

// (qqke ss block texts-or-nil x y distance low high closed mode)
int QqKe(Host& host, ArgReader& a) {
  int64_t ss[2];
  WText block;
  std::vector<WText> texts;
  double x = 0, y = 0, dist = 0;
  int16_t low = 0, high = 0, closedOnly = 0, mode = 0;
  if (!SelPickSet(a, ss) || !a.Text(block) || !SelTextList(a, texts) || !a.Real(x) || !a.Real(y) ||
      !a.Real(dist) || !a.Int(low) || !a.Int(high) || !a.Int(closedOnly) || !a.Int(mode))
    return cadhost::kRtError;
  if (mode < 1 || mode > 5 || (mode == 2 && texts.empty())) return cadhost::kRtError;
  SetEntityFilter(block);
  const int32_t n = SelLength(host, ss);
  for (int32_t i = n - 1; i >= 0; --i) {
    EntName e;
    if (host.SSName(ss, i, e.id) != cadhost::kRtNorm) continue;
    CurEntOpen(e, mode == 4);
    if (!CurEntHasData()) continue;
    const int flags = CurEntShort(70);
    const bool polyline = CurEntIsType(u"POLYLINE");
    bool keep = false;
    switch (mode) {
      case 1:
        keep = CurEntIsFilterBlock();
        break;
      case 2:
        keep = std::find(texts.begin(), texts.end(), CurEntType()) != texts.end();
        break;
      case 3:
        if (CurEntIsType(u"TEXT")) {
          const Vec3 p = CurEntPointWcs(10);
          keep = Dist2D(p.x, p.y, x, y) < dist;
        }
        break;
      case 4: {
        const int kind = polyline ? PolylineKind(flags) : -1;
        if (CurEntIsType(u"3DFACE") || kind == 6) keep = true;
        else if (kind == 5 || kind == 7)
          keep = !CurEntXDataFlag() && !(closedOnly == 1 && (IsClosedFlag(flags) || IsMeshClosedNFlag(flags)));
        break;
      }
      case 5:
        if (polyline || CurEntIsType(u"LWPOLYLINE")) {
          const int kind = PolylineKind(flags);
          keep = kind >= low && kind <= high && (closedOnly != 1 || PolylineClosedBit(flags));
        }
        break;
    }
    CurEntRelease();
    if (!keep && host.SSDel(e.id, ss) != cadhost::kRtNorm) break;
  }
  return cadhost::kRtNorm;
}

// (qqfp point-name block)
int QqFp(Host& host, ArgReader& a) {
  WText name, block;
  if (!a.Text(name) || !a.Text(block)) return cadhost::kRtError;
  int64_t ss[2];
  if (!SelSelectInserts(host, block, ss)) return cadhost::kRtError;
  const int32_t n = SelLength(host, ss);
  SetBreakInterval(100);
  ProgressStart(host, u"", n, 1);
  int status = cadhost::kRtNorm;
  for (int32_t i = n - 1; i >= 0; --i) {
    ProgressStep(host);
    EntName e;
    if (host.SSName(ss, i, e.id) == cadhost::kRtNorm) {
      EntName attrib = e;
      WText text;
      if (NextAttribText(attrib, text) && text == name) {
        host.RetName(e.id, cadhost::kRtEname);
        break;
      }
    }
    if (UserBreakPoll(host)) {
      status = cadhost::kRtError;
      break;
    }
  }
  ProgressEnd(host);
  host.SSFree(ss);
  return status;
}

// (qqdp block all [ss])
int QqDp(Host& host, ArgReader& a) {
  WText block;
  int16_t all = 0;
  if (!a.Text(block) || !a.Int(all)) return cadhost::kRtError;
  int64_t ss[2];
  if (all == 0) {
    if (!SelPickSet(a, ss)) return cadhost::kRtError;
  } else if (!SelSelectInserts(host, block, ss)) {
    return cadhost::kRtError;
  }
  const int32_t n = SelLength(host, ss);
  if (n < 0) return cadhost::kRtError;
  SetEntityFilter(block);
  SetBreakInterval(100);
  ProgressStart(host, u"", n, 1);
  int status = cadhost::kRtNorm;
  for (int32_t i = 0; i < n; ++i) {
    ProgressStep(host);
    EntName e;
    if (host.SSName(ss, i, e.id) == cadhost::kRtNorm) {
      CurEntOpen(e, true);
      EntName links[4];
      bool found[4] = {false, false, false, false};
      if (CurEntHasData()) CurEntLinks(links, found);
      CurEntRelease();
      for (int k = 0; k < 4; ++k)
        if (found[k]) host.EntDel(links[k].id);
      host.EntDel(e.id);
    }
    if (UserBreakPoll(host)) {
      status = cadhost::kRtError;
      break;
    }
  }
  ProgressEnd(host);
  if (all != 0) host.SSFree(ss);
  return status;
}

// (qqca ename) -> (area length)
int QqCa(Host& host, ArgReader& a) {
  EntName e;
  if (!a.Name(cadhost::kRtEname, e.id)) return cadhost::kRtError;
  VertexList outline;
  outline.Reset();
  ReadEntityOutline(e, outline);
  const double area = outline.Count() > 0 ? outline.ComputeArea() : 0;
  const double length = outline.Count() > 0 ? outline.ComputeLength() : 0;
  cadhost::Chain result;
  result.AddType(cadhost::kRtListBegin);
  result.AddReal(area);
  result.AddReal(length);
  result.AddType(cadhost::kRtListEnd);
  if (result.Failed()) return cadhost::kRtError;
  host.RetList(result.Head());
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin
