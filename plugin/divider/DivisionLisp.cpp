// The area division functions: qqdi loads the outline and the settings into
// the one divider, qqdm takes the picks one at a time and shows them, qqdc
// draws the parts with their texts and the remainder.
#include "AreaDivider.h"
#include "DividerLisp.h"
#include "ListHost.h"

#include <cmath>

namespace plovit::plugin {

namespace {

EntName g_divisionSource;  // the outline's entity, deleted at the end when asked

// Walks the arguments of qqdc: lists of numbers (also as a 2D or 3D point),
// lists of texts, texts; nil is an empty list.
class DivArgs {
 public:
  explicit DivArgs(const ResBuf* chain) : rb_(chain) {}
  bool Reals(std::vector<double>& out) {
    out.clear();
    if (!rb_) return false;
    const int16_t t = rb_->restype;
    if (t == cadhost::kRtNil) return Step();
    if (t == cadhost::kRtPoint || t == cadhost::kRt3DPoint) {
      out.assign(rb_->resval.rpoint, rb_->resval.rpoint + (t == cadhost::kRtPoint ? 2 : 3));
      return Step();
    }
    if (t != cadhost::kRtListBegin) return false;
    for (rb_ = rb_->next; rb_ && rb_->restype != cadhost::kRtListEnd; rb_ = rb_->next) {
      if (rb_->restype == cadhost::kRtReal) out.push_back(rb_->resval.rreal);
      else if (rb_->restype == cadhost::kRtShort) out.push_back(rb_->resval.rint);
      else if (rb_->restype == cadhost::kRtLong) out.push_back(rb_->resval.rlong);
      else return false;
    }
    return rb_ && Step();
  }
  bool Texts(std::vector<WText>& out) {
    out.clear();
    if (!rb_) return false;
    if (rb_->restype == cadhost::kRtNil) return Step();
    if (rb_->restype != cadhost::kRtListBegin) return false;
    for (rb_ = rb_->next; rb_ && rb_->restype != cadhost::kRtListEnd; rb_ = rb_->next) {
      if (rb_->restype != cadhost::kRtStr) return false;
      out.emplace_back(rb_->resval.rstring ? rb_->resval.rstring : u"");
    }
    return rb_ && Step();
  }
  bool Text(WText& out) {
    if (!rb_ || rb_->restype != cadhost::kRtStr) return false;
    out = rb_->resval.rstring ? rb_->resval.rstring : u"";
    return Step();
  }

 private:
  bool Step() {
    rb_ = rb_->next;
    return true;
  }
  const ResBuf* rb_;
};

Point2 DivAlong(const Point2& p, double angle, double distance) { return Polar(p, angle, distance); }

void DivText(const AreaDivider& dv, const Point2& at, double height, double angle, const WText& text) {
  TextMake(dv.textStyle, dv.part.colour, 1, 2, at.x, at.y, dv.part.elevation, height, angle, dv.widthFactor, text,
           u"");
}

// Draws the part with its area text, name (in a frame) and second text.
void DivDrawPart(AreaDivider& dv, const WText& name, const WText& second) {
  VertexList& part = dv.part;
  if (part.Count() < 2) return;
  part.CopyPropertiesFrom(dv.outline);
  part.ComputeExtents();
  part.ComputeLabelPlacement(GetVarReal(u"VIEWTWIST"));
  const double theta = part.labelAngle;
  const Point2 label = part.labelPoint;
  const WText areaText = RealToText(part.ComputeArea() * dv.areaFactor, dv.decimals) + dv.areaSuffix;
  const double h = dv.textHeight, m = dv.frameMargin;
  const double withFrame = dv.frameSwitch ? m : 0;
  EntityLinks links{u"", u"", u"", u""};  // area text, second text, name, frame (empty: not drawn)
  auto makeName = [&](const Point2& at) {
    DivText(dv, at, h, theta, name);
    links[2] = LastEntityHandle();
    if (dv.frameSwitch) {
      TextFrameMake(true, m, dv.frameWidth, dv.minFrameWidth);
      links[3] = LastEntityHandle();
    }
  };
  auto makeSecond = [&](const Point2& at) {
    DivText(dv, at, h, theta, second);
    links[1] = LastEntityHandle();
  };
  auto makeArea = [&](const Point2& at) {
    DivText(dv, at, 0.75 * h, theta, areaText);
    links[0] = LastEntityHandle();
  };
  if (name.empty() && second.empty()) {
    makeArea(label);
  } else {
    double l = 0, need = 0;
    if (!name.empty()) {
      l = h / 8 + m;
      need = (second.empty() ? 2.25 * h : 3.75 * h) + 2 * m;
    } else {
      l = h / 8;
      need = 2.25 * h;
    }
    const double width = part.WidthAlong(label, theta + kGeoPi / 2);
    const double up = theta + kGeoPi / 2, down = theta - kGeoPi / 2;
    if (width >= need) {
      if (!name.empty() && !second.empty()) {
        makeName(DivAlong(label, up, 1.5 * h - l + withFrame));
        makeSecond(DivAlong(label, down, l));
        makeArea(DivAlong(label, down, 1.375 * h + l));
      } else if (!name.empty()) {
        makeName(DivAlong(label, up, 0.75 * h - l + withFrame));
        makeArea(DivAlong(label, down, 0.625 * h + l));
      } else {
        makeSecond(DivAlong(label, up, 0.75 * h - l));
        makeArea(DivAlong(label, down, 0.625 * h + l));
      }
    } else {
      const double ln = name.empty() ? 0 : TextLength(name, h, dv.widthFactor, dv.textStyle);
      const double ls = second.empty() ? 0 : TextLength(second, h, dv.widthFactor, dv.textStyle);
      const double la = TextLength(areaText, 0.75 * h, dv.widthFactor, dv.textStyle);
      if (!name.empty() && !second.empty()) {
        makeName(DivAlong(label, theta + kGeoPi, 1.5 * h + ls / 2 + ln / 2 + withFrame));
        makeSecond(label);
        makeArea(DivAlong(label, theta, 1.5 * h + ls / 2 + la / 2));
      } else if (!name.empty()) {
        makeName(label);
        makeArea(DivAlong(label, theta, 1.5 * h + ln / 2 + la / 2 + withFrame));
      } else {
        makeSecond(label);
        makeArea(DivAlong(label, theta, 1.5 * h + ls / 2 + la / 2));
      }
    }
  }
  bool refused = false;
  part.DrawLwPolyline(PluginListHost(), refused, &links);
}

void DivDrawRemainder(AreaDivider& dv) {
  if (dv.remainder.Count() <= 1) return;
  dv.remainder.CopyPropertiesFrom(dv.outline);
  bool refused = false;
  dv.remainder.DrawLwPolyline(PluginListHost(), refused);
}

void DivDeleteSource(Host& host, const AreaDivider& dv) {
  if (dv.deleteSwitch && !g_divisionSource.IsNull()) host.EntDel(g_divisionSource.id);
}

}  // namespace

// (qqdi ename kind style height width-factor frame margin frame-width delete
//       area-tolerance whole-tolerance suffix factor decimals)
int QqDi(Host& host, ArgReader& a) {
  host.RetNil();
  AreaDivider& dv = Divider();
  dv.Reset();
  dv.host = nullptr;
  g_divisionSource = EntName{};
  bool frame = false, del = false;
  int16_t kind = 0;
  if (!a.Name(cadhost::kRtEname, g_divisionSource.id)) return cadhost::kRtError;
  if (!a.Int(kind)) return cadhost::kRtError;
  dv.kind = kind;
  if (!a.Text(dv.textStyle) || !a.Real(dv.textHeight) || !a.Real(dv.widthFactor) || !a.NilOrT(frame))
    return cadhost::kRtError;
  dv.frameSwitch = frame ? 1 : 0;
  if (!a.Real(dv.frameMargin) || !a.Real(dv.frameWidth) || !a.NilOrT(del)) return cadhost::kRtError;
  dv.deleteSwitch = del ? 1 : 0;
  if (!a.Real(dv.areaTol) || !a.Real(dv.wholeTol) || !a.Text(dv.areaSuffix) || !a.Real(dv.areaFactor) ||
      !a.Int(dv.decimals))
    return cadhost::kRtError;
  if (!dv.KindValid()) return cadhost::kRtError;
  dv.minFrameWidth = TextLength(u"0", dv.textHeight, dv.widthFactor, dv.textStyle);
  ReadEntityOutline(g_divisionSource, dv.outline);
  if (dv.outline.Count() == 0) return cadhost::kRtNorm;
  const double area = dv.outline.ComputeArea();
  if (area > 1e-8) host.RetReal(area);
  return cadhost::kRtNorm;
}

// (qqdm mode [r1 r2 r3 r4])
int QqDm(Host& host, ArgReader& a) {
  AreaDivider& dv = Divider();
  int16_t mode = 0;
  if (!a.Int(mode) || mode < 1 || mode > 5 || !dv.KindValid() || dv.outline.Count() == 0) return cadhost::kRtError;
  double v[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    if (a.Type() == cadhost::kRtNil) {
      a.Skip();
      continue;
    }
    if (!a.Real(v[k])) break;
  }
  switch (mode) {
    case 1:
    case 4:
      dv.a = {v[0], v[1]};
      dv.b = {v[2], v[3]};
      break;
    case 2:
      dv.c = {v[0], v[1]};
      dv.d = {v[2], v[3]};
      break;
    default:
      dv.e = {v[0], v[1]};
      break;
  }
  const double tol = PickBoxSize();
  dv.SetRayLength();
  Point2 out[4];
  switch (mode) {
    case 1: {
      const int answer = dv.PreviewVectors(tol, out);
      if (answer == 0) return cadhost::kRtError;
      if (answer == 1 || answer == 2) DrawVector(out[0].x, out[0].y, out[1].x, out[1].y, 1, 0);
      if (answer == 2) {
        DrawVector(out[0].x, out[0].y, out[2].x, out[2].y, 1, 1);
        DrawVector(out[1].x, out[1].y, out[3].x, out[3].y, 1, 1);
      }
      break;
    }
    case 2: {
      if (dv.kind != 4) break;
      const int answer = dv.PreviewSecondSide(tol, out);
      if (answer != 0) {
        host.RetInt(answer);
        return cadhost::kRtError;
      }
      DrawVector(out[0].x, out[0].y, out[1].x, out[1].y, 1, 0);
      DrawVector(out[2].x, out[2].y, out[3].x, out[3].y, 5, 0);
      break;
    }
    case 4: {
      if (dv.kind < 6) break;
      // a side that does not continue the path is refused
      if (dv.PreviewVectors(tol, out) != 1) return cadhost::kRtError;
      DrawVector(out[0].x, out[0].y, out[1].x, out[1].y, 1, 0);
      break;
    }
    case 5: {
      if (dv.kind != 6) break;
      double length = 0;
      if (!dv.PathLength(&length)) {
        host.RetInt(-1);
        return cadhost::kRtError;
      }
      host.RetReal(length);
      return cadhost::kRtNorm;
    }
    default:
      break;
  }
  host.RetT();
  return cadhost::kRtNorm;
}

// (qqdc areas values names seconds message-part message-remainder)
int QqDc(Host& host, ArgReader&) {
  AreaDivider& dv = Divider();
  std::vector<double> areas, values;
  std::vector<WText> names, seconds;
  WText touchPart, touchRest;
  DivArgs a(host.GetArgs());
  if (!a.Reals(areas) || !a.Reals(values) || !a.Texts(names) || !a.Texts(seconds) || !a.Text(touchPart) ||
      !a.Text(touchRest) || areas.empty() || !dv.KindValid())
    return cadhost::kRtError;
  const size_t n = areas.size();
  values.resize(std::max(values.size(), n), 0.0);
  names.resize(std::max(names.size(), n));
  seconds.resize(std::max(seconds.size(), n));
  dv.Prepare();
  SetBreakInterval(1);
  ProgressStart(host, u"", static_cast<int>(n), 1);
  const bool single = n == 1;
  bool anyDone = false, lastOk = false;
  for (size_t i = 0; i < n; ++i) {
    ProgressStep(host);
    if (!(areas[i] > 0)) continue;
    bool touchesPart = false, touchesRest = false;
    lastOk = dv.ComputePart(areas[i], values[i], &touchesPart, &touchesRest);
    if (!lastOk) {
      if (!single && anyDone) {
        // the rest still to divide is kept as one polyline: nothing is lost
        bool refused = false;
        dv.outline.DrawLwPolyline(PluginListHost(), refused);
        if (!DrawErrorState()) DivDeleteSource(host, dv);
      }
      ProgressEnd(host);
      return cadhost::kRtError;
    }
    anyDone = true;
    DivDrawPart(dv, names[i], seconds[i]);
    if (touchesPart) {
      EntName last;
      if (host.EntLast(last.id) == cadhost::kRtNorm) host.RedrawEntity(last.id, 3);
      host.Redraw();
      host.Alert(touchPart.c_str());
      if (!last.IsNull()) host.RedrawEntity(last.id, 4);
    } else if (touchesRest) {
      dv.ShowRemainder(1);
      host.Alert(touchRest.c_str());
    }
    bool restSkipped = true;
    for (size_t k = i + 1; k < n; ++k)
      if (areas[k] > 0) restSkipped = false;
    const bool lastPart = i == n - 1 || restSkipped;
    if ((!single && lastPart) || (single && dv.deleteSwitch)) DivDrawRemainder(dv);
    if (DrawErrorState()) {
      ProgressEnd(host);
      return cadhost::kRtError;
    }
    if (!single && !lastPart && !dv.NextRemainder()) {
      ProgressEnd(host);
      DivDeleteSource(host, dv);
      host.RetT();
      return cadhost::kRtNorm;
    }
    if (lastPart) break;
    if (UserBreakPoll(host)) {
      ProgressEnd(host);
      host.RetT();
      return cadhost::kRtNorm;
    }
  }
  ProgressEnd(host);
  if (anyDone && lastOk) DivDeleteSource(host, dv);
  host.RetT();
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin
