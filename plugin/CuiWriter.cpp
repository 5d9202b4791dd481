// The customization file writer: the definition files parsed, the XML lines
// of the workspaces, macros, pull-down menus, toolbars and ribbon, and the
// package (libzip) or single file written beside the output and renamed.
#include "CuiWriter.h"

#include "PluginText.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace plovit::plugin {

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::u16string>;

const std::u16string kCuiGroup = u"Plovit";
const std::u16string kCuiPrefix = u"PLV";
const std::u16string kCuiPopId = u"ID_PM_PLV";
const std::u16string kCuiTabId = u"ID_PLV_RBN";
const std::u16string kCuiDecl = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";

std::u16string CuiUpper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return s;
}

std::u16string CuiLower(std::u16string s) {
  for (char16_t& c : s)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = char16_t(c + 32);
  return s;
}

bool CuiContains(const std::u16string& s, const std::u16string& what) { return s.find(what) != std::u16string::npos; }

// An attribute list: name="value" pairs in order, values escaped.
using Attrs = std::vector<std::pair<std::u16string, std::u16string>>;

std::u16string CuiAttrs(const Attrs& attrs) {
  std::u16string out;
  for (const auto& [n, v] : attrs) out += u' ' + n + u"=\"" + CuiXmlEscape(v) + u'"';
  return out;
}

struct CuiOut {
  Lines lines;
  void Open(int indent, const std::u16string& name, const Attrs& attrs = {}) {
    lines.push_back(std::u16string(size_t(indent), u' ') + u'<' + name + CuiAttrs(attrs) + u'>');
  }
  void Close(int indent, const std::u16string& name) {
    lines.push_back(std::u16string(size_t(indent), u' ') + u"</" + name + u'>');
  }
  // An empty element; `blank`: a blank before "/>".
  void Empty(int indent, const std::u16string& name, const Attrs& attrs = {}, bool blank = true) {
    lines.push_back(std::u16string(size_t(indent), u' ') + u'<' + name + CuiAttrs(attrs) + (blank ? u" />" : u"/>"));
  }
  void Text(int indent, const std::u16string& name, const Attrs& attrs, const std::u16string& text) {
    lines.push_back(std::u16string(size_t(indent), u' ') + u'<' + name + CuiAttrs(attrs) + u'>' + CuiXmlEscape(text) +
                    u"</" + name + u'>');
  }
};

struct MenuRow {
  std::u16string caption, help, id, macro;
  bool top = true, separator = false, text = false;
};

struct ToolRow {
  bool header = false, end = false;
  std::u16string id, caption, help, image, alias;
  int xval = 0, yval = 0;
};

struct RibbonRow {
  std::u16string line;
  int indent = 0;
};

std::u16string CuiId(const std::u16string& line, const std::u16string& f1) {
  if (line.rfind(u"ID", 0) != 0) return {};
  return CuiUpper(WStrFirstField(WStrTrim(f1), u' '));
}

std::u16string CuiEntry(const std::vector<std::u16string>& list, long index) {
  return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : std::u16string();
}

class CuiBuilder {
 public:
  CuiBuilder(Host& host, const CuiSettings& s, const Lines& captions, const Lines& hints)
      : host_(host), s_(s), captions_(captions), hints_(hints) {
    newer_ = s.cadKind != 0 || s.cadVersion > 170200;
    package_ = CuiUpper(ExtractFileExt(s.outputFile)) == u".CUIX";
    zw_ = s.cadKind == 2;
    date_ = FileTimeText(ToUtf8(s.templatePackage));
  }

  int Build() {
    Lines menu, tools, ribbon;
    if (!ReadLines(ToUtf8(s_.menuFile), 1, -1, menu)) return 1;
    if (!ReadLines(ToUtf8(s_.toolbarFile), 1, -1, tools)) return 2;
    if (!ReadLines(ToUtf8(s_.ribbonFile), 1, -1, ribbon)) return 3;
    if (captions_.empty() || hints_.empty()) return 4;
    if (captions_.size() != hints_.size()) return 5;
    if (captions_.size() < size_t(std::max(0, s_.firstLanguage))) return 6;
    ParseMenu(menu);
    ParseTools(tools);
    ParseRibbon(ribbon);
    Workspaces();
    Macros();
    PopMenus();
    Toolbars();
    if (s_.ribbon) Ribbon();
    return package_ ? WritePackage() : WriteSingle();
  }

 private:
  // ---- definition files
  void ParseMenu(const Lines& lines) {
    long n = 0;
    bool open = false, lastTop = true;
    for (const auto& line : lines) {
      const auto f = WStrSplit(line, u';', 2);
      MenuRow r;
      r.id = CuiId(line, f[0]);
      r.text = (!f[0].empty() && !f[1].empty()) || line.empty();
      if (r.text) {
        r.caption = CuiEntry(captions_, s_.firstLanguage + n);
        r.help = CuiEntry(hints_, s_.firstLanguage + n);
        ++n;
      }
      if (!f[1].empty() && f[1][0] == u']') r.macro = f[1].substr(1);
      r.separator = CuiContains(f[0], u"[--]");
      if (r.text) {
        r.top = !open;
        lastTop = r.top;
        if (!r.id.empty() && CuiContains(f[0], u"[<-")) open = false;
        else if (!r.id.empty() && CuiContains(f[0], u"[->")) open = true;
      } else {
        r.top = lastTop;
        if (r.separator && !open) r.top = true;
      }
      menu_.push_back(r);
    }
  }

  void ParseTools(const Lines& lines) {
    long k = s_.firstLanguage + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::u16string& line = lines[i];
      const auto f = WStrSplit(line, u';', 5);
      ToolRow r;
      r.header = CuiContains(line, u"_Toolbar");
      r.id = CuiId(line, f[0]);
      r.end = f[4] == u"CR";
      r.image = r.end ? std::u16string() : f[4];
      if (r.header) {
        const auto pos = WStrSplit(line, u',', 5);
        r.xval = int(WStrToRealDef(WStrTrim(pos[3]), 0));
        r.yval = int(WStrToRealDef(WStrTrim(pos[4]), 0));
        if (i > 0 && lines[i - 1].rfind(u"**", 0) == 0) r.alias = WStrSplit(lines[i - 1], u';', 1)[0].substr(2);
      }
      if (!f[0].empty() && (r.header || !f[4].empty())) {
        r.caption = CuiEntry(captions_, k);
        r.help = CuiEntry(hints_, k);
        ++k;
      } else if (f[0].empty() && f[1].empty() && f[2].empty() && f[3].empty() && f[4].empty()) {
        ++k;
      }
      tools_.push_back(r);
    }
  }

  void ParseRibbon(const Lines& lines) {
    for (const auto& l : lines) {
      RibbonRow r;
      r.indent = int(WStrLeadingBlanks(l)) + (newer_ ? 10 : 14) - (package_ ? 0 : 10);
      r.line = CuiUpper(WStrTrim(l));
      ribbon_.push_back(r);
    }
  }

  const ToolRow* ToolOf(const std::u16string& id) const {
    for (const auto& t : tools_)
      if (!id.empty() && t.id == id) return &t;
    return nullptr;
  }

  // A unique pseudo-random identifier of ZWCAD's ribbon elements.
  std::u16string ZwUid() {
    std::uniform_int_distribution<int> a(1000, 1999), b(5000, 5999);
    for (;;) {
      const std::u16string id = u"ID_RBN_" + WIntToStr(a(rng_)) + u"_" + WIntToStr(b(rng_));
      if (uids_.insert(id).second) return id;
    }
  }

  // ---- workspaces
  void Workspaces() {
    CuiOut& o = workspace_;
    if (!package_) o.Open(2, u"Header");
    if (newer_) {
      o.Open(4, u"WorkspaceRoot");
      o.Open(6, u"Workspace", {{u"DefaultWorkspace", u"true"}, {u"ScrollBars", u"ignore"}});
      o.Text(8, u"Name", {{u"xlate", u"true"}}, u"Drafting");
      o.Open(8, u"WSRibbonRoot");
      o.Empty(10, u"WSRibbonTabSourceReference",
              {{u"MenuGroup", kCuiGroup}, {u"TabId", kCuiTabId}, {u"Show", u"true"}, {u"IsActive", u"true"},
               {u"UID", u"ID_WSR"}});
      o.Close(8, u"WSRibbonRoot");
      o.Open(8, u"WSPopRoot");
      o.Empty(10, u"WSPop", {{u"Display", u"1"}, {u"MenuGroup", kCuiGroup}, {u"pUID", kCuiPopId}}, false);
      o.Close(8, u"WSPopRoot");
      o.Open(8, u"WSToolbarRoot");
      if (!zw_ && !s_.hideToolbars)
        for (const auto& t : tools_)
          if (t.header)
            o.Empty(10, u"WSToolbar",
                    {{u"Display", u"1"}, {u"MenuGroup", kCuiGroup}, {u"ToolbarOrient", u"floating"}, {u"pUID", t.id},
                     {u"xval", WIntToStr(t.xval)}, {u"yval", WIntToStr(t.yval)}},
                    false);
      o.Close(8, u"WSToolbarRoot");
      o.Close(6, u"Workspace");
      o.Open(6, u"WorkspaceConfigRoot");
      o.Open(8, u"WorkspaceConfig", {{u"Display", u"true"}});
      o.Text(10, u"Name", {{u"xlate", u"true"}}, u"Drafting");
      o.Close(8, u"WorkspaceConfig");
      o.Close(6, u"WorkspaceConfigRoot");
      o.Close(4, u"WorkspaceRoot");
    } else {
      o.Open(4, u"CommonConfiguration");
      o.Open(6, u"CommonItems");
      o.Empty(8, u"ModifiedRev", {{u"MajorVersion", u"17"}, {u"MinorVersion", u"2"}, {u"UserVersion", u"1"}});
      o.Close(6, u"CommonItems");
      o.Close(4, u"CommonConfiguration");
      o.Open(4, u"WorkspaceRoot");
      o.Open(6, u"WorkspaceConfigRoot");
      o.Open(8, u"WorkspaceConfig", {{u"Display", u"true"}, {u"myWorkspace", u"false"}});
      o.Text(10, u"Name", {{u"xlate", u"true"}}, u"Drafting");
      o.Close(8, u"WorkspaceConfig");
      o.Close(6, u"WorkspaceConfigRoot");
      o.Open(6, u"Workspace",
             {{u"StartOn", u"Model"}, {u"ScrollBars", u"ignore"}, {u"ScreenMenus", u"ignore"},
              {u"StatusBar", u"ApplicationOnly"}, {u"MenuBar", u"ignore"}, {u"LayoutModelTabs", u"ignore"},
              {u"DefaultWorkspace", u"true"}});
      o.Text(8, u"Name", {{u"xlate", u"true"}}, u"Drafting");
      o.Open(8, u"WSPopRoot");
      o.Empty(10, u"WSPop", {{u"MenuGroup", kCuiGroup}, {u"pUID", kCuiPopId}, {u"Display", u"1"}});
      o.Close(8, u"WSPopRoot");
      o.Empty(8, u"WSToolbarRoot");
      o.Empty(8, u"WSESWRoot");
      o.Empty(8, u"WSPanelRoot");
      o.Close(6, u"Workspace");
      o.Close(4, u"WorkspaceRoot");
    }
    if (!package_) o.Close(2, u"Header");
  }

  // ---- macros and their images
  void Macros() {
    CuiOut& o = macros_;
    if (package_) o.Open(2, u"MenuGroup", {{u"Name", kCuiGroup}, {u"DisplayName", kCuiGroup}});
    o.lines.push_back(u"    <MacroGroup Name = \"" + CuiXmlEscape(kCuiGroup + u"Macros") + u"\">");
    const int scale = s_.dpi * 100 / 96;
    const int small = scale >= 200 ? 32 : scale >= 150 ? 24 : 16;
    for (const auto& m : menu_) {
      if (m.id.empty() || m.macro.empty() || m.caption.empty()) continue;
      o.Open(6, u"MenuMacro", {{u"UID", m.id}});
      o.Open(8, u"Macro", {{u"type", u"Any"}});
      o.Text(10, u"Name", {{u"xlate", u"true"}}, m.caption);
      o.Text(10, u"Command", {}, m.macro);
      if (!m.help.empty()) o.Text(10, u"HelpString", {{u"xlate", u"true"}}, m.help);
      const ToolRow* t = ToolOf(m.id);
      if (t && !t->image.empty()) {
        const int sizes[2] = {package_ ? small : 16, package_ ? small * 2 : 32};
        const char16_t* tags[2] = {u"SmallImage", u"LargeImage"};
        for (int k = 0; k < 2; ++k) {
          std::u16string name = kCuiPrefix + u"_" + WIntToStr(sizes[k]) + u"_" + t->image + u"_" + s_.imageSuffix;
          if (package_) {
            name += u".png";
            images_.push_back(name);
          }
          o.Empty(10, tags[k], {{u"Name", name}, {u"PartData_Modified", u""}});
        }
      }
      o.Close(8, u"Macro");
      o.Close(6, u"MenuMacro");
    }
    o.Close(4, u"MacroGroup");
    if (package_) o.Close(2, u"MenuGroup");
  }

  // ---- pull-down menus
  void MenuItem(CuiOut& o, int indent, const MenuRow& m) {
    o.Open(indent, u"PopMenuItem", {{u"IsSeparator", u"false"}});
    o.Text(indent + 2, u"NameRef", {{u"xlate", u"true"}}, m.caption);
    if (!m.id.empty()) {
      o.Open(indent + 2, u"MenuItem");
      o.Empty(indent + 4, u"MacroRef", {{u"MenuMacroID", m.id}});
      o.Close(indent + 2, u"MenuItem");
    }
    o.Close(indent, u"PopMenuItem");
  }

  void Submenus(CuiOut& o) {
    for (size_t i = 0; i < menu_.size(); ++i) {
      const MenuRow& m = menu_[i];
      if (!m.top || m.caption.empty() || m.id.empty() || !m.macro.empty()) continue;
      o.Open(8, u"PopMenu", {{u"UID", m.id}});
      o.Text(10, u"Name", {{u"xlate", u"true"}}, m.caption);
      for (size_t j = i + 1; j < menu_.size() && !menu_[j].top; ++j) {
        if (!menu_[j].caption.empty()) MenuItem(o, 10, menu_[j]);
        else if (menu_[j].separator) o.Empty(10, u"PopMenuItem", {{u"IsSeparator", u"true"}});
      }
      o.Close(8, u"PopMenu");
    }
  }

  void PopMenus() {
    CuiOut& o = pop_;
    o.Open(6, u"PopMenuRoot");
    if (zw_) Submenus(o);
    o.Open(8, u"PopMenu", {{u"UID", kCuiPopId}});
    o.Text(10, u"Alias", {}, u"POP1");
    o.Text(10, u"Name", {{u"xlate", u"true"}}, kCuiGroup);
    for (const auto& m : menu_) {
      if (!m.top) continue;
      if (!m.caption.empty() && !m.macro.empty()) {
        MenuItem(o, 10, m);
      } else if (!m.caption.empty() && !m.id.empty()) {
        if (zw_) {
          o.Open(10, u"PopMenuRef", {{u"pUID", m.id}, {u"UID", ZwUid()}});
          o.Close(10, u"PopMenuRef");
        } else {
          o.Empty(10, u"PopMenuRef", {{u"pUID", m.id}});
        }
      } else if (m.separator) {
        o.Empty(10, u"PopMenuItem", {{u"IsSeparator", u"true"}});
      }
    }
    o.Close(8, u"PopMenu");
    if (!zw_) Submenus(o);
    o.Close(6, u"PopMenuRoot");
  }

  // ---- toolbars
  void Toolbars() {
    CuiOut& o = toolbars_;
    o.Open(6, u"ToolbarRoot");
    for (size_t i = 0; i < tools_.size(); ++i) {
      const ToolRow& h = tools_[i];
      if (!h.header) continue;
      o.Open(8, u"Toolbar",
             {{u"ToolbarOrient", u"floating"}, {u"ToolbarVisible", s_.hideToolbars ? u"hide" : u"show"}, {u"UID", h.id},
              {u"rows", u"1"}, {u"xval", WIntToStr(h.xval)}, {u"yval", WIntToStr(h.yval)}});
      o.Text(10, u"Alias", {}, h.alias);
      o.Text(10, u"Name", {{u"xlate", u"true"}}, kCuiGroup + u" " + h.caption);
      for (size_t j = i + 1; j < tools_.size() && !tools_[j].header; ++j) {
        const ToolRow& t = tools_[j];
        if (!t.id.empty() && !t.caption.empty()) {
          o.Open(10, u"ToolbarButton");
          o.Text(12, u"Name", {{u"xlate", u"true"}}, t.caption);
          o.Open(12, u"MenuItem");
          o.Empty(14, u"MacroRef", {{u"MenuMacroID", t.id}});
          o.Close(12, u"MenuItem");
          o.Close(10, u"ToolbarButton");
        }
        if (t.end) break;
      }
      o.Close(8, u"Toolbar");
    }
    o.Close(6, u"ToolbarRoot");
  }

  // ---- ribbon
  static std::u16string ButtonStyle(const std::u16string& size, const std::u16string& text, const std::u16string& orient) {
    if (size == u"SMALL" && text == u"WITHTEXT") return u"SmallWithText";
    if (size == u"LARGE" && text == u"WITHTEXT" && orient == u"VERT") return u"LargeWithText";
    if (size == u"LARGE" && text == u"WITHTEXT" && orient == u"HORIZ") return u"LargeWithHorizontalText";
    if (size == u"LARGE" && text == u"NOTEXT") return u"LargeWithoutText";
    return u"SmallWithoutText";
  }

  std::u16string Caption(const std::u16string& id) const {
    const ToolRow* t = ToolOf(id);
    return t ? t->caption : std::u16string();
  }

  // The "&#xD;" of a split caption stays a character reference: the text is
  // escaped around it.
  static std::u16string Attr(const std::u16string& name, const std::u16string& rawEscaped) {
    return u' ' + name + u"=\"" + rawEscaped + u'"';
  }

  std::u16string ButtonText(const std::u16string& id, const std::u16string& mode) const {
    const std::u16string c = CuiButtonCaption(Caption(id), mode);
    const size_t at = c.find(u"&#xD;");
    if (at == std::u16string::npos) return CuiXmlEscape(c);
    return CuiXmlEscape(c.substr(0, at)) + u"&#xD;" + CuiXmlEscape(c.substr(at + 5));
  }

  void Ribbon() {
    if (newer_) RibbonNewer();
    else RibbonOlder();
  }

  void RibbonNewer() {
    CuiOut& o = ribbon_out_;
    o.Open(6, u"RibbonRoot");
    o.Open(8, u"RibbonPanelSourceCollection");
    bool skip = false;
    std::vector<std::u16string> panels;
    auto zw = [&](Attrs a) {
      if (zw_) a.insert(a.begin(), {u"UID", ZwUid()});
      return a;
    };
    for (const auto& r : ribbon_) {
      const auto f = WStrSplit(r.line, u';', 6);
      const std::u16string& k = f[0];
      const int n = r.indent;
      if (k == u"TAB") {
        skip = Caption(f[1]).empty();
        if (skip) continue;
        panels.push_back(f[1]);
        o.Open(n, u"RibbonPanelSource", {{u"UID", f[1] + u"_RBN"}, {u"Text", Caption(f[1])}, {u"HiddenInEditor", u"false"}});
        o.Text(n + 2, u"Name", {{u"xlate", u"true"}}, f[2]);
        o.Text(n + 2, u"Alias", {}, f[1] + u"_RBN");
        continue;
      }
      if (skip) continue;
      const std::u16string ind(size_t(std::max(0, n)), u' ');
      if (r.line == u"ENDTAB") o.Close(n, u"RibbonPanelSource");
      else if (k == u"CFG") o.Empty(n, u"DialogBoxLauncher", zw({{u"CommandID", f[1]}, {u"CommandType", u"Macro"}}));
      else if (r.line == u"ROW") o.Open(n, u"RibbonRow", zw({}));
      else if (r.line == u"ENDROW") o.Close(n, u"RibbonRow");
      else if (r.line == u"SUBPAN") o.Open(n, u"RibbonRowPanel", zw({}));
      else if (r.line == u"ENDSUBPAN") o.Close(n, u"RibbonRowPanel");
      else if (r.line == u"LINSEPVERT") o.Empty(n, u"RibbonSeparator", zw({{u"SeparatorStyle", u"Line"}}));
      else if (k == u"BTN") {
        const std::u16string style = ButtonStyle(f[2], f[3], f[4]);
        if (zw_) {
          o.lines.push_back(ind + u"<RibbonCommandButton" + CuiAttrs({{u"UID", ZwUid()}, {u"Id", u"ZwRibbonCommandButton"}}) +
                            Attr(u"Text", ButtonText(f[1], f[5])) +
                            CuiAttrs({{u"ButtonStyle", style}, {u"MenuMacroID", f[1]}}) + u">");
          o.Close(n, u"RibbonCommandButton");
        } else {
          o.lines.push_back(ind + u"<RibbonCommandButton" + CuiAttrs({{u"MenuMacroID", f[1]}, {u"ButtonStyle", style}}) +
                            Attr(u"Text", ButtonText(f[1], f[5])) + u" />");
        }
      } else if (k == u"SPLBTN") {
        o.lines.push_back(ind + u"<RibbonSplitButton" + CuiAttrs(zw({})) + Attr(u"Text", ButtonText(f[1], f[5])) +
                          CuiAttrs({{u"ButtonStyle", ButtonStyle(f[2], f[3], f[4])}, {u"Behavior", u"SplitFollow"}}) +
                          u">");
      } else if (k == u"ENDSPLBTN") {
        o.Close(n, u"RibbonSplitButton");
      }
    }
    o.Close(8, u"RibbonPanelSourceCollection");
    o.Open(8, u"RibbonTabSourceCollection");
    o.Open(10, u"RibbonTabSource", {{u"Text", kCuiGroup}, {u"UID", kCuiTabId}});
    o.Text(12, u"Name", {{u"xlate", u"true"}}, kCuiGroup);
    for (const auto& p : panels) o.Empty(12, u"RibbonPanelSourceReference", zw({{u"PanelId", p + u"_RBN"}}));
    o.Close(10, u"RibbonTabSource");
    o.Close(8, u"RibbonTabSourceCollection");
    o.Close(6, u"RibbonRoot");
  }

  void RibbonOlder() {
    CuiOut& o = ribbon_out_;
    const Attrs ver{{u"MajorVersion", u"17"}, {u"MinorVersion", u"2"}, {u"UserVersion", u"1"}};
    auto with = [&](Attrs a, bool versions = true) {
      if (versions) a.insert(a.end(), ver.begin(), ver.end());
      return a;
    };
    o.Open(6, u"Ribbon");
    o.Open(8, u"RibbonContent",
           with({{u"MenuGroupName", kCuiGroup}, {u"MajorVersion", u"17"}, {u"MinorVersion", u"2"}, {u"UserVersion", u"1"},
                 {u"xmlns", u"clr-namespace:Autodesk.AutoCAD.Ribbon;assembly=AcRibbon"},
                 {u"xmlns:aw", u"clr-namespace:Autodesk.Windows;assembly=AdWindows"},
                 {u"xmlns:x", u"http://schemas.microsoft.com/winfx/2006/xaml"},
                 {u"xmlns:av", u"http://schemas.microsoft.com/winfx/2006/xaml/presentation"}},
                false));
    o.Open(10, u"RibbonContent.PanelSources");
    o.Open(12, u"aw:RibbonPanelSourceCollection");
    bool skip = false;
    int counter = 1500;
    std::vector<std::u16string> panels;
    for (const auto& r : ribbon_) {
      const auto f = WStrSplit(r.line, u';', 6);
      const std::u16string& k = f[0];
      const int n = r.indent;
      const int item = counter++;
      if (k == u"TAB") {
        skip = Caption(f[1]).empty();
        if (skip) continue;
        panels.push_back(f[1]);
        const std::u16string id = f[1] + u"_RBN";
        Attrs a{{u"Id", id}, {u"Alias", id}};
        a.insert(a.end(), ver.begin(), ver.end());
        a.insert(a.end(), {{u"UID", id}, {u"Title", Caption(f[1])}, {u"Name", f[2]}});
        o.Open(n, u"aw:RibbonPanelSource", a);
        continue;
      }
      if (skip) continue;
      Attrs xaml;
      if (f[4] == u"VERT") xaml.push_back({u"Orientation", u"Vertical"});
      else if (f[4] == u"HORIZ") xaml.push_back({u"Orientation", u"Horizontal"});
      if (f[3] == u"WITHTEXT") xaml.push_back({u"ShowText", u"True"});
      else if (f[3] == u"NOTEXT") xaml.push_back({u"ShowText", u"False"});
      if (f[2] == u"SMALL") xaml.push_back({u"Size", u"Standard"});
      else if (f[2] == u"LARGE") xaml.push_back({u"Size", u"Large"});
      const std::u16string ind(size_t(std::max(0, n)), u' ');
      if (r.line == u"ENDTAB") o.Close(n, u"aw:RibbonPanelSource");
      else if (r.line == u"ROW") o.Open(n, u"aw:RibbonRow", ver);
      else if (r.line == u"ENDROW") o.Close(n, u"aw:RibbonRow");
      else if (r.line == u"SUBPAN") o.Open(n, u"aw:RibbonRowPanel", ver);
      else if (r.line == u"ENDSUBPAN") o.Close(n, u"aw:RibbonRowPanel");
      else if (r.line == u"LINSEPVERT")
        o.Empty(n, u"aw:RibbonSeparator",
                with({{u"SeparatorStyle", u"Line"}, {u"Id", u"ID_Item" + WIntToStr(item)}, {u"Alias", u"ID_Item" + WIntToStr(item)},
                      {u"ResizeStyle", u"NoResize"}}));
      else if (k == u"BTN") {
        Attrs a{{u"Id", f[1]}, {u"Alias", f[1]}};
        a.insert(a.end(), xaml.begin(), xaml.end());
        Attrs b{{u"ResizeStyle", u"Auto"}};
        b.insert(b.end(), ver.begin(), ver.end());
        b.push_back({u"RibbonContent.MenuMacroId", f[1]});
        o.lines.push_back(ind + u"<RibbonCommandButton" + CuiAttrs(a) + Attr(u"Text", ButtonText(f[1], f[5])) +
                          CuiAttrs(b) + u" />");
      } else if (k == u"SPLBTN") {
        Attrs a{{u"Id", f[1]}, {u"Alias", f[1]}};
        a.insert(a.end(), xaml.begin(), xaml.end());
        a.insert(a.end(), {{u"ResizeStyle", u"Auto"}, {u"ButtonStyle", u"Flyout"}, {u"ListStyle", u"List"}});
        a.insert(a.end(), ver.begin(), ver.end());
        a.push_back({u"RibbonContent.MenuMacroId", f[1]});
        o.Open(n, u"aw:RibbonDropDownButton", a);
        o.Open(n + 2, u"aw:RibbonDropDownButton.PanelSource");
        o.Open(n + 4, u"aw:RibbonPanelSource", ver);
        o.Open(n + 6, u"aw:RibbonRow", ver);
      } else if (k == u"ENDSPLBTN") {
        o.Close(n + 6, u"aw:RibbonRow");
        o.Close(n + 4, u"aw:RibbonPanelSource");
        o.Close(n + 2, u"aw:RibbonDropDownButton.PanelSource");
        o.Close(n, u"aw:RibbonDropDownButton");
      }
    }
    o.Close(12, u"aw:RibbonPanelSourceCollection");
    o.Close(10, u"RibbonContent.PanelSources");
    o.Open(10, u"RibbonContent.TabSources");
    o.Open(12, u"RibbonTabSourceCollection");
    o.Open(16, u"RibbonTabSource",
           with({{u"Id", kCuiTabId}, {u"Title", kCuiGroup}, {u"Name", kCuiGroup}, {u"Alias", kCuiTabId}}));
    for (const auto& p : panels) o.Empty(18, u"RibbonPanelSourceReference", with({{u"PanelSourceId", p + u"_RBN"}}));
    o.Close(16, u"RibbonTabSource");
    o.Close(12, u"RibbonTabSourceCollection");
    o.Close(10, u"RibbonContent.TabSources");
    o.Close(8, u"RibbonContent");
    o.Close(6, u"Ribbon");
  }

  // ---- writing
  static std::string Utf8File(const Lines& lines) {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& l : lines) out += ToUtf8(l) + "\r\n";
    return out;
  }

  static Lines WithDecl(const Lines& body) {
    Lines out{kCuiDecl};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }

  // The bytes written beside the output, then renamed over it.
  bool Replace(const std::string& beside, const std::string& out) const {
    std::error_code ec;
    fs::rename(beside, out, ec);
    if (ec) fs::remove(beside, ec);
    return !ec;
  }

  int WriteSingle() {
    Lines main{kCuiDecl};
    main.push_back(u"<CustSection xml:lang=\"" + CuiLanguageTag(s_.outputFile) + u"\">");
    if (!newer_)
      main.push_back(u"  <FileVersion MajorVersion=\"0\" MinorVersion=\"5\" IncrementalVersion=\"1\" UserVersion=\"1\" />");
    for (const auto& l : workspace_.lines) main.push_back(l);
    main.push_back(u"  <MenuGroup Name=\"" + CuiXmlEscape(kCuiGroup) + u"\">");
    for (const auto& l : macros_.lines) main.push_back(l);
    main.push_back(u"    <MenuRoot>");
    for (const CuiOut* o : {&pop_, &toolbars_, &ribbon_out_})
      for (const auto& l : o->lines) main.push_back(l);
    main.push_back(u"    </MenuRoot>");
    main.push_back(u"  </MenuGroup>");
    main.push_back(u"</CustSection>");
    const std::string out = ToUtf8(s_.outputFile), beside = out + ".new~";
    const std::string bytes = Utf8File(main);
    {
      std::ofstream f(beside, std::ios::binary | std::ios::trunc);
      if (!f || !f.write(bytes.data(), std::streamsize(bytes.size()))) {
        std::error_code ec;
        fs::remove(beside, ec);
        return 7;
      }
    }
    return Replace(beside, out) ? 0 : 7;
  }

  int WritePackage() {
    Lines parts{kCuiDecl, u"<MenuPackageParts>"};
    for (const auto& img : images_)
      parts.push_back(u"  <PartData PartData_Name=\"/" + CuiXmlEscape(img) + u"\" PartData_Modified=\"" +
                      CuiXmlEscape(date_) + u"\" />");
    const char16_t* names[] = {u"WorkspaceRoot.cui", u"PopMenuRoot.cui", u"ToolbarRoot.cui", u"RibbonRoot.cui",
                               u"MenuGroup.cui", u"Menu_Package_Info.xml"};
    for (const char16_t* n : names)
      parts.push_back(u"  <PartData PartData_Name=\"/" + std::u16string(n) + u"\" PartData_Modified=\"" +
                      CuiXmlEscape(date_) + u"\" />");
    parts.push_back(u"</MenuPackageParts>");
    const Lines types{
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?><Types "
        u"xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"cui\" "
        u"ContentType=\"text/xml\" /><Default Extension=\"rels\" "
        u"ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" /><Default Extension=\"xml\" "
        u"ContentType=\"text/xml\" /><Default Extension=\"png\" ContentType=\"image/png\" /></Types>"};
    const std::vector<std::pair<std::string, std::string>> files = {
        {"WorkspaceRoot.cui", Utf8File(WithDecl(workspace_.lines))},
        {"PopMenuRoot.cui", Utf8File(WithDecl(pop_.lines))},
        {"ToolbarRoot.cui", Utf8File(WithDecl(toolbars_.lines))},
        {"RibbonRoot.cui", Utf8File(WithDecl(ribbon_out_.lines))},
        {"MenuGroup.cui", Utf8File(WithDecl(macros_.lines))},
        {"Menu_Package_Info.xml", Utf8File(parts)},
        {"[Content_Types].xml", Utf8File(types)}};
    const std::string out = ToUtf8(s_.outputFile), beside = out + ".new~";
    std::error_code ec;
    fs::remove(beside, ec);
    return WriteZip(ToUtf8(s_.templatePackage), beside, files) && Replace(beside, out) ? 0 : 7;
  }

  // The template's entries (those the parts replace left out), then the parts.
  static bool WriteZip(const std::string& templ, const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& files) {
    int err = 0;
    zip_t* in = zip_open(templ.c_str(), ZIP_RDONLY, &err);
    if (!in) return false;
    zip_t* out = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!out) {
      zip_discard(in);
      return false;
    }
    bool ok = true;
    std::set<std::string> parts;
    for (const auto& f : files) parts.insert(f.first);
    const zip_int64_t n = zip_get_num_entries(in, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
      const char* name = zip_get_name(in, zip_uint64_t(i), ZIP_FL_ENC_RAW);
      if (!name || parts.count(name)) continue;
      zip_source_t* src = zip_source_zip(out, in, zip_uint64_t(i), 0, 0, -1);
      if (!src || zip_file_add(out, name, src, ZIP_FL_ENC_UTF_8) < 0) {
        if (src) zip_source_free(src);
        ok = false;
      }
    }
    for (const auto& [name, bytes] : files) {
      if (!ok) break;
      zip_source_t* src = zip_source_buffer(out, bytes.data(), bytes.size(), 0);
      if (!src || zip_file_add(out, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (src) zip_source_free(src);
        ok = false;
      }
    }
    if (!ok || zip_close(out) != 0) {
      zip_discard(out);
      zip_discard(in);
      std::error_code ec;
      fs::remove(path, ec);
      return false;
    }
    zip_discard(in);
    return true;
  }

  Host& host_;
  const CuiSettings& s_;
  const Lines& captions_;
  const Lines& hints_;
  bool newer_ = true, package_ = true, zw_ = false;
  std::u16string date_;
  std::vector<MenuRow> menu_;
  std::vector<ToolRow> tools_;
  std::vector<RibbonRow> ribbon_;
  CuiOut workspace_, macros_, pop_, toolbars_, ribbon_out_;
  std::vector<std::u16string> images_;
  std::mt19937 rng_{std::random_device{}()};
  std::set<std::u16string> uids_;
};

}  // namespace

std::u16string CuiXmlEscape(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string CuiButtonCaption(const std::u16string& caption, const std::u16string& mode) {
  if (mode == u"SPLTEXT") {
    const long len = long(caption.size());
    if (caption.find(u' ') == std::u16string::npos) return caption;
    const long mid = len / 2;
    for (long d = 0; d <= len; ++d) {
      for (long pos : {mid + d, mid - d}) {
        if (d == 0 && pos != mid + d) continue;
        if (pos > 0 && pos < len && caption[size_t(pos)] == u' ')
          return caption.substr(0, size_t(pos)) + u"&#xD;" + caption.substr(size_t(pos));
      }
      // the order looked at: mid, mid + 1, mid - 1, mid + 2, ...
    }
    return caption;
  }
  if (mode == u"CUTTEXT") {
    const size_t blank = caption.find(u' ');
    return blank == std::u16string::npos ? caption : caption.substr(0, blank) + u"\u2026";
  }
  return caption;
}

std::u16string CuiLanguageTag(const std::u16string& outputFile) {
  const std::u16string base = CuiLower(ExtractFileBaseName(outputFile));
  const std::pair<const char16_t*, const char16_t*> tags[] = {
      {u"deutsch", u"de-DE"},  {u"english", u"en-US"},  {u"espanol", u"es-ES"},   {u"fran\u00e7ais", u"fr-FR"},
      {u"francais", u"fr-FR"}, {u"italiano", u"it-IT"}, {u"portugues", u"pt-PT"}, {u"rom\u00e2na", u"ro-RO"},
      {u"romana", u"ro-RO"}};
  for (const auto& [word, tag] : tags)
    if (CuiContains(base, word)) return tag;
  return u"en-US";
}

int CuiWriterBuild(Host& host, const CuiSettings& settings, const std::vector<std::u16string>& captions,
                   const std::vector<std::u16string>& hints) {
  CuiBuilder b(host, settings, captions, hints);
  return b.Build();
}

// ---- ZIP utilities -------------------------------------------------------------------

bool UnzipToFolder(const std::string& archive, const std::string& folder) {
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  if (!z) return false;
  bool ok = true;
  const fs::path root = fs::weakly_canonical(fs::path(folder));
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; ok && i < n; ++i) {
    const char* name = zip_get_name(z, zip_uint64_t(i), 0);
    if (!name) {
      ok = false;
      break;
    }
    // an entry never lands outside the folder
    const fs::path target = fs::weakly_canonical(root / name);
    const auto rel = target.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") {
      ok = false;
      break;
    }
    std::error_code ec;
    if (std::string(name).back() == '/') {
      fs::create_directories(target, ec);
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!f || !out) ok = false;
    char buf[65536];
    zip_int64_t got = 0;
    while (ok && (got = zip_fread(f, buf, sizeof buf)) > 0) out.write(buf, std::streamsize(got));
    if (got < 0 || !out) ok = false;
    if (f) zip_fclose(f);
  }
  zip_discard(z);
  return ok;
}

bool ZipOneItem(const std::string& item, const std::string& archive) {
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return false;
  bool ok = true;
  const fs::path base = fs::path(item).parent_path();
  auto addFile = [&](const fs::path& p) {
    const std::string name = p.lexically_relative(base).generic_string();
    zip_source_t* src = zip_source_file(z, p.c_str(), 0, -1);
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (src) zip_source_free(src);
      ok = false;
    }
  };
  std::error_code ec;
  if (fs::is_directory(item, ec)) {
    for (auto it = fs::recursive_directory_iterator(item, ec); ok && it != fs::recursive_directory_iterator(); ++it)
      if (it->is_regular_file()) addFile(it->path());
  } else if (fs::is_regular_file(item, ec)) {
    addFile(item);
  } else {
    ok = false;
  }
  if (!ok || zip_close(z) != 0) {
    zip_discard(z);
    return false;
  }
  return true;
}

// (qqcm kind version menu toolbars ribbon template output suffix ribbon? hide? first)
int QqCm(Host& host, ArgReader& a) {
  CuiSettings s;
  int16_t kind = 0, first = 0;
  int32_t version = 0;
  bool ribbon = false, hide = false;
  if (!a.Int(kind) || !a.Long(version)) return cadhost::kRtError;
  if (!a.Text(s.menuFile) || !a.Text(s.toolbarFile) || !a.Text(s.ribbonFile) || !a.Text(s.templatePackage) ||
      !a.Text(s.outputFile) || !a.Text(s.imageSuffix) || !a.NilOrT(ribbon) || !a.NilOrT(hide) || !a.Int(first))
    return cadhost::kRtError;
  s.cadKind = kind;
  s.cadVersion = version;
  s.ribbon = ribbon;
  s.hideToolbars = hide;
  s.firstLanguage = first;
  const int dpi = host.DpiForWindow(host.MainWindow());
  s.dpi = dpi > 0 ? dpi : 96;
  const ModuleState& m = Module();
  if (CuiWriterBuild(host, s, m.captionList, m.hintList) != 0) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin
