#include "VclStyles.h"

#include "ScreenProvider.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTreeView>
#include <QListView>
#include <QListWidget>
#include <QLineEdit>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QAbstractButton>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace plovit::ui {

namespace {

// Colours of the table are written the Windows way, $BBGGRR.
QColor BGR(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// The system colours of the "Windows" look, resolved.
const QColor clScrollBar = BGR(0xC8C8C8);
const QColor cl3DLight = BGR(0xE3E3E3);
const QColor clWindow = BGR(0xFFFFFF);
const QColor clWindowText = BGR(0x000000);
const QColor clGradientActiveCaption = BGR(0xEAD1B9);
const QColor clBtnFace = BGR(0xF0F0F0);
const QColor clHighlight = BGR(0xD77800);
const QColor clHighlightText = BGR(0xFFFFFF);
const QColor clGrayText = BGR(0x6D6D6D);
const QColor clBtnShadow = BGR(0xA0A0A0);
const QColor clInfoBk = BGR(0xE1FFFF);

const char* const kNames[75] = {
    "Windows", "Amakrits", "Amethyst Kamri", "Aqua Graphite", "Aqua Light Slate", "Auric", "Calypso",
    "Calypso LE", "Calypso SE", "Calypso SLE", "Carbon", "Charcoal Dark Slate", "Cobalt XEMedia", "Copper",
    "CopperDark", "Coral", "Cyan Dusk", "Cyan Night", "Diamond", "Emerald", "Emerald Light Slate",
    "Flat UI Light", "Glossy", "Glow", "Golden Graphite", "Iceberg Classico", "Jet", "Lavender Classico",
    "Light", "Lucky Point", "Luna", "Material Oxford Blue", "Material Oxford Blue SE",
    "Material Patterns Blue", "Metropolis UI Black", "Metropolis UI Blue", "Metropolis UI Dark",
    "Metropolis UI Green", "Obsidian", "Onyx Blue", "Puerto Rico", "Radiant", "Ruby Graphite",
    "Sapphire Kamri", "Silver", "Sky", "Slate Classico", "Smokey Quartz Kamri", "Stellar", "Stellar Dark",
    "Sterling", "Tablet Dark", "Tablet Light", "Turquoise Gray", "Vapor", "Wedgewood Light", "Windows10",
    "Windows10 BlackPearl", "Windows10 Blue", "Windows10 Blue Whale", "Windows10 Blue Whale LE",
    "Windows10 Clear Day", "Windows10 Dark", "Windows10 Green", "Windows10 Malibu", "Windows10 Purple",
    "Windows10 SlateGray", "Windows11 MineShaft", "Windows11 Modern Dark", "Windows11 Modern Light",
    "Windows11 Polar Dark", "Windows11 Polar Light", "Windows11 White Smoke", "Zircon", "Zircon SE"};

const int kDark[] = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 22, 23, 24, 26, 29, 31, 32, 34,
                     35, 36, 37, 38, 39, 42, 51, 54, 57, 58, 59, 60, 62, 63, 65, 66, 67, 68, 70};
const int kLum45[] = {1, 7, 9, 10, 23, 26, 54, 62, 67, 68};
const int kLum100[] = {3, 5, 6, 8, 12, 14, 22, 29, 34, 35, 36, 37, 42, 51, 57, 58, 59, 60, 63, 65, 66, 70};
const int kIconMask[] = {1,  3,  5,  6,  7,  8,  9,  10, 11, 12, 22, 23, 24, 26, 29, 31, 32,
                         34, 36, 39, 42, 48, 49, 51, 54, 57, 59, 60, 62, 66, 67, 68, 70};

template <size_t N>
bool In(const int (&arr)[N], int i) {
  return std::find(std::begin(arr), std::end(arr), i) != std::end(arr);
}

TPropAdapter LightDefaults() {
  TPropAdapter a;
  a.ColorScrollBoxBkg = BGR(0xDCDCDC);
  a.ColorTitlePanelBkg = BGR(0xD8D8D8);
  a.ColorMedGray = BGR(0x9E948A);
  a.ColorHighlight = BGR(0xD77800);
  a.ColorMaroonText = BGR(0x000080);
  a.ColorTextHighlight = BGR(0xD77800);
  a.ColorsTreeView = {BGR(0xFFFFFF), BGR(0xD77800), BGR(0xFFE8CC), BGR(0x000000), BGR(0x808080), BGR(0x808080)};
  a.ButtonMarginRect = QRect(0, 0, 0, 0);
  a.VerticalEditSize = {1, -1, 1};
  return a;
}

TPropAdapter DarkDefaults() {
  TPropAdapter a;
  a.ColorScrollBoxBkg = BGR(0x2A2A2A);
  a.ColorTitlePanelBkg = BGR(0x424242);
  a.ColorMedGray = BGR(0x5A5046);
  a.ColorHighlight = BGR(0xB16200);
  a.ColorMaroonText = BGR(0xAAACFF);
  a.ColorTextHighlight = BGR(0xE2A050);
  a.ColorsTreeView = {BGR(0x303030), BGR(0xB16200), BGR(0x512D00), BGR(0xFFFFFF), BGR(0x808080), BGR(0x808080)};
  a.ButtonMarginRect = QRect(0, 0, 0, 0);
  a.VerticalEditSize = {1, -1, 1};
  return a;
}

QList<TPropAdapter> BuildTable() {
  QList<TPropAdapter> t;
  for (int i = 0; i < 75; ++i) {
    bool dark = In(kDark, i);
    TPropAdapter a = dark ? DarkDefaults() : LightDefaults();
    a.Name = QString::fromUtf8(kNames[i]);
    a.IsDarkStyle = dark;
    a.NeedLuminosity45 = In(kLum45, i);
    a.NeedLuminosity100 = In(kLum100, i);
    a.IconNeedMask = In(kIconMask, i);
    t.append(a);
  }
  auto& w = t[0];
  w.ColorScrollBoxBkg = clScrollBar;
  w.ColorTitlePanelBkg = cl3DLight;
  w.ColorMedGray = BGR(0x9E948A);
  w.ColorHighlight = BGR(0xD77800);
  w.ColorMaroonText = BGR(0x000080);
  w.ColorTextHighlight = BGR(0xFFAA32);
  w.ColorsTreeView = {clWindow, BGR(0xFFE8CC), BGR(0xFFBE6D), clWindowText, BGR(0xA4A0A0), BGR(0xA4A0A0)};
  w.ButtonMarginRect = QRect(1, 1, 1, 1);
  w.VerticalEditSize = {0, 0, 2};
  auto& am = t[1];
  am.ColorScrollBoxBkg = BGR(0x2A2A2A);
  am.ColorTitlePanelBkg = BGR(0x424242);
  am.ColorMedGray = BGR(0x4B5046);
  am.ColorHighlight = BGR(0xE2F765);
  am.ColorMaroonText = BGR(0xAAACFF);
  am.ColorTextHighlight = BGR(0xE2F765);
  am.ColorsTreeView = {BGR(0x303030), BGR(0xE2F765), BGR(0xF4FBC2), BGR(0x000000), BGR(0x808080), BGR(0x808080)};
  auto& co = t[13];
  co.ColorScrollBoxBkg = BGR(0xDCDCDC);
  co.ColorTitlePanelBkg = BGR(0x8F97EC);
  co.ColorMedGray = BGR(0x9E948A);
  co.ColorHighlight = BGR(0x606BE5);
  co.ColorMaroonText = BGR(0x000080);
  co.ColorTextHighlight = BGR(0x606BE5);
  co.ColorsTreeView = {BGR(0xFFFFFF), BGR(0x8F97EC), BGR(0xE1E4FA), BGR(0x000000), BGR(0x808080), BGR(0x808080)};
  auto& wd = t[62];
  wd.ColorScrollBoxBkg = BGR(0x131313);
  wd.ColorTitlePanelBkg = BGR(0x333333);
  wd.ColorMedGray = BGR(0x5A5046);
  wd.ColorHighlight = BGR(0xB16200);
  wd.ColorMaroonText = BGR(0xAAACFF);
  wd.ColorTextHighlight = BGR(0xB16200);
  wd.ColorsTreeView = {BGR(0x000000), BGR(0xB16200), BGR(0x512D00), BGR(0xFFFFFF), BGR(0x808080), clGradientActiveCaption};
  wd.ButtonMarginRect = QRect(0, 1, 0, 1);
  auto& ml = t[69];
  ml.ColorScrollBoxBkg = BGR(0xA5A5A5);
  ml.ColorTitlePanelBkg = BGR(0xD8D8D8);
  ml.ColorMedGray = BGR(0x9E948A);
  ml.ColorHighlight = BGR(0xDD843D);
  ml.ColorMaroonText = BGR(0x000080);
  ml.ColorTextHighlight = BGR(0xDD843D);
  ml.ColorsTreeView = {BGR(0xFFFFFF), BGR(0xDD843D), BGR(0xEBB990), BGR(0x000000), BGR(0x939393), clGradientActiveCaption};
  // The dark blue theme: its own blues in the program's drawing too.
  auto& ob = t[32];
  ob.ColorScrollBoxBkg = QColor(0x0B, 0x17, 0x2A);
  ob.ColorTitlePanelBkg = QColor(0x17, 0x2B, 0x4D);
  ob.ColorMedGray = QColor(0x3A, 0x4E, 0x6E);
  ob.ColorHighlight = QColor(0x2F, 0x7B, 0xF0);
  ob.ColorTextHighlight = QColor(0x6F, 0xB1, 0xFF);
  ob.ColorsTreeView = {QColor(0x0E, 0x1C, 0x33), QColor(0x2F, 0x7B, 0xF0), QColor(0x1C, 0x3A, 0x66),
                       QColor(0xFF, 0xFF, 0xFF), QColor(0x7A, 0x88, 0xA0), QColor(0x7A, 0x88, 0xA0)};
  return t;
}

// The palette of a carried style: window, text, base (edit and list
// background), button, highlight, highlighted text, tool-tip background.
struct TStylePalette {
  const char* Name;
  unsigned Window, Text, Base, Button, Highlight, HighlightText, ToolTip;
};

// Colours here are plain RGB (0xRRGGBB).
const TStylePalette kPalettes[] = {
    {"Amakrits", 0x2E2E2E, 0xE8E8E8, 0x232323, 0x3A3A3A, 0x65F7E2, 0x000000, 0x3A3A3A},
    {"Amethyst Kamri", 0xE6E0EE, 0x2A1F3A, 0xFFFFFF, 0xD6CBE4, 0x7B4FA8, 0xFFFFFF, 0xF4F0F8},
    {"Aqua Light Slate", 0xDDE6EC, 0x1E2A33, 0xFFFFFF, 0xC9D6DF, 0x2E8CB8, 0xFFFFFF, 0xF0F5F8},
    {"Calypso SE", 0x2B3842, 0xE4EEF4, 0x1F2A32, 0x36495A, 0x2AA1C6, 0xFFFFFF, 0x36495A},
    {"Copper", 0xF2E8E0, 0x3A2418, 0xFFFFFF, 0xE8D4C4, 0xE56B60, 0xFFFFFF, 0xFAF2EC},
    {"CopperDark", 0x3A2C26, 0xF0E2D8, 0x2C211C, 0x4A3830, 0xC8704A, 0xFFFFFF, 0x4A3830},
    {"Diamond", 0xF4F6F8, 0x20262C, 0xFFFFFF, 0xE4E8EC, 0x3C8DDC, 0xFFFFFF, 0xFFFFFF},
    {"Flat UI Light", 0xECF0F1, 0x2C3E50, 0xFFFFFF, 0xDDE3E6, 0x3498DB, 0xFFFFFF, 0xFFFFFF},
    {"Glossy", 0x2A2A2E, 0xF0F0F0, 0x1E1E22, 0x3C3C44, 0x4A90E2, 0xFFFFFF, 0x3C3C44},
    {"Glow", 0x1E2228, 0xE0F0FF, 0x15191E, 0x2C333C, 0x00B4FF, 0x000000, 0x2C333C},
    {"Jet", 0x1C1C1C, 0xEAEAEA, 0x121212, 0x2E2E2E, 0x6C6C6C, 0xFFFFFF, 0x2E2E2E},
    {"Lavender Classico", 0xE8E4F0, 0x2A2438, 0xFFFFFF, 0xD8D0E6, 0x8C74C0, 0xFFFFFF, 0xF6F4FA},
    {"Lucky Point", 0x26305A, 0xE8ECFA, 0x1C2448, 0x323E70, 0x5A78E6, 0xFFFFFF, 0x323E70},
    {"Material Oxford Blue SE", 0x0F1E35, 0xE6EEF9, 0x0A1628, 0x1A3157, 0x2F7BF0, 0xFFFFFF, 0x1A3157},
    {"Material Patterns Blue", 0xE8EEF6, 0x1A2A40, 0xFFFFFF, 0xD2DEEE, 0x1E6FD0, 0xFFFFFF, 0xF4F8FC},
    {"Slate Classico", 0xDADDE2, 0x1E2228, 0xF8F9FA, 0xC8CDD4, 0x5A7090, 0xFFFFFF, 0xF2F3F5},
    {"Sterling", 0xE4E6E8, 0x202428, 0xFFFFFF, 0xD4D8DC, 0x4C7CB0, 0xFFFFFF, 0xF6F7F8},
    {"Wedgewood Light", 0xE2EAF2, 0x1C2A38, 0xFFFFFF, 0xCCDAE8, 0x4A7EB4, 0xFFFFFF, 0xF2F6FA},
    {"Windows10 BlackPearl", 0x1A1F24, 0xE8ECF0, 0x12161A, 0x262D34, 0x2E86C1, 0xFFFFFF, 0x262D34},
    {"Windows10 Blue Whale", 0x0F2537, 0xE2EEF8, 0x0A1B29, 0x1A3650, 0x1B8BD6, 0xFFFFFF, 0x1A3650},
    {"Windows10 Clear Day", 0xEEF4FA, 0x1A2430, 0xFFFFFF, 0xDCE8F4, 0x0078D7, 0xFFFFFF, 0xFFFFFF},
    {"Windows10 Dark", 0x202020, 0xF0F0F0, 0x131313, 0x333333, 0x0062B1, 0xFFFFFF, 0x333333},
    {"Windows10 Malibu", 0xE6F3FB, 0x14283A, 0xFFFFFF, 0xCCE6F6, 0x3AA0E0, 0xFFFFFF, 0xF4FAFE},
    {"Windows11 MineShaft", 0x2B2B2B, 0xEEEEEE, 0x1F1F1F, 0x3A3A3A, 0x4CC2FF, 0x000000, 0x3A3A3A},
    {"Windows11 Modern Dark", 0x202020, 0xF2F2F2, 0x1A1A1A, 0x2D2D2D, 0x4C9AFF, 0x000000, 0x2D2D2D},
    {"Windows11 Modern Light", 0xF3F3F3, 0x1A1A1A, 0xFFFFFF, 0xFBFBFB, 0x3D84DD, 0xFFFFFF, 0xFFFFFF},
    {"Windows11 Polar Dark", 0x1C2430, 0xEAF0F8, 0x141B25, 0x283342, 0x5A9BE6, 0x000000, 0x283342},
    {"Windows11 Polar Light", 0xF2F6FA, 0x1A2430, 0xFFFFFF, 0xE2EAF2, 0x3C7FD0, 0xFFFFFF, 0xFFFFFF},
    {"Windows10 SlateGray", 0x2F3640, 0xE6EAEF, 0x242A32, 0x3C4552, 0x6A8CB0, 0xFFFFFF, 0x3C4552},
    {"Zircon SE", 0xEAF2F4, 0x1C2C30, 0xFFFFFF, 0xD4E4E8, 0x2C9AB0, 0xFFFFFF, 0xF6FAFB},
};

const TStylePalette* PaletteOf(const QString& name) {
  for (const auto& p : kPalettes)
    if (name == QLatin1String(p.Name)) return &p;
  return nullptr;
}

QColor RGBc(unsigned v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

QPalette BuildPalette(const TStylePalette& s) {
  QColor window = RGBc(s.Window), text = RGBc(s.Text), base = RGBc(s.Base), button = RGBc(s.Button);
  QColor hl = RGBc(s.Highlight), hlText = RGBc(s.HighlightText);
  bool dark = window.lightness() < 128;
  QColor disabledText = dark ? text.darker(180) : text.lighter(300);
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, dark ? base.lighter(120) : base.darker(104));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Highlight, hl);
  p.setColor(QPalette::HighlightedText, hlText);
  p.setColor(QPalette::ToolTipBase, RGBc(s.ToolTip));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, disabledText);
  p.setColor(QPalette::Link, dark ? hl.lighter(140) : hl);
  p.setColor(QPalette::Light, button.lighter(150));
  p.setColor(QPalette::Midlight, button.lighter(120));
  p.setColor(QPalette::Mid, button.darker(130));
  p.setColor(QPalette::Dark, button.darker(170));
  p.setColor(QPalette::Shadow, dark ? QColor(0, 0, 0) : button.darker(250));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Base, window);
  p.setColor(QPalette::Disabled, QPalette::Highlight, dark ? button.lighter(130) : button.darker(120));
  return p;
}

struct TStyleState {
  int CurrentIndex = 0;
  QString ActiveName = QStringLiteral("Windows");
  QString Pending;
  bool SavedSystem = false;
  QString SystemStyleName;
  QPalette SystemPalette;
};

TStyleState& State() {
  static TStyleState s;
  return s;
}

void SaveSystemLook() {
  auto& s = State();
  if (s.SavedSystem || !qApp) return;
  s.SystemStyleName = QApplication::style() ? QApplication::style()->name() : QString();
  s.SystemPalette = QApplication::palette();
  s.SavedSystem = true;
}

const TPropAdapter& Current() { return StyleTable().at(State().CurrentIndex); }

}  // namespace

const QList<TPropAdapter>& StyleTable() {
  static const QList<TPropAdapter> table = BuildTable();
  return table;
}

int StyleIndexOfName(const QString& name) {
  const auto& t = StyleTable();
  for (int i = 0; i < t.size(); ++i)
    if (t[i].Name == name) return i;
  return 0;
}

QStringList RegisteredStyleNames() {
  QStringList names{QStringLiteral("Windows")};
  for (const auto& p : kPalettes) names << QString::fromLatin1(p.Name);
  return names;
}

int CurrentStyleIndex() { return State().CurrentIndex; }
QString ActiveStyleName() { return State().ActiveName; }
bool StyleServicesEnabled() { return State().ActiveName != QLatin1String("Windows"); }

QString PendingStyleName() { return State().Pending; }
void SetPendingStyleName(const QString& name) {
  State().Pending = name;
  State().CurrentIndex = StyleIndexOfName(name);
}

QString ApplyVclStyle(QWidget* form, const QString& name) {
  if (name.isEmpty() || !qApp) return name;
  auto& st = State();
  QString target = RegisteredStyleNames().contains(name) ? name : QStringLiteral("Windows");
  try {
    SaveSystemLook();
    // The frames of our forms are the window manager's and no style changes
    // them, so the client size of the form and its owner forms stays as it is.
    (void)form;
    if (target == QLatin1String("Windows")) {
      if (!st.SystemStyleName.isEmpty()) QApplication::setStyle(QStyleFactory::create(st.SystemStyleName));
      QApplication::setPalette(st.SystemPalette);
    } else {
      const TStylePalette* p = PaletteOf(target);
      QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
      QApplication::setPalette(BuildPalette(*p));
    }
    st.ActiveName = target;
    st.CurrentIndex = StyleIndexOfName(st.ActiveName);
    st.Pending.clear();
  } catch (...) {
  }
  return st.ActiveName;
}

void FillStyleCombo(QComboBox* combo, const QString& currentName) {
  if (!combo) return;
  QStringList names = RegisteredStyleNames();
  names.removeAll(QStringLiteral("Windows"));
  names.sort();
  names.prepend(QStringLiteral("Windows"));
  combo->clear();
  combo->addItems(names);
  int i = names.indexOf(currentName);
  combo->setCurrentIndex(i < 0 ? 0 : i);
}

bool GetStyleIsDark() { return Current().IsDarkStyle; }
bool GetStyleIconNeedMask() { return Current().IconNeedMask; }
QColor GetStyleColorScrollBoxBkg() { return Current().ColorScrollBoxBkg; }
QColor GetStyleColorTitlePanelBkg() { return Current().ColorTitlePanelBkg; }
QColor GetStyleColorMedGray() { return Current().ColorMedGray; }

void SetSplittersStyleColour(const QWidget* form, const QList<QSplitter*>& splitters) {
  const bool styled = StyleServicesEnabled();
  for (QSplitter* s : splitters) {
    if (!s) continue;
    QPalette p = s->palette();
    p.setColor(QPalette::Window, styled || !form ? GetStyleColorMedGray() : form->palette().color(QPalette::Window));
    s->setPalette(p);
    for (int i = 1; i < s->count(); ++i) s->handle(i)->setAutoFillBackground(styled);
  }
}
void SetGridDrawingStyle(TXStringGrid* grid) {
  if (!grid) return;
  if (StyleServicesEnabled()) {
    grid->FixedColor = QColor(grid->palette().color(QPalette::Button).rgb());
    grid->FixedLineColor = GetStyleColorMedGray();
  } else {
    grid->FixedColor = QApplication::palette().color(QPalette::Button);
    grid->FixedLineColor = QColor(0, 0, 0);
  }
  grid->viewport()->update();
}
QColor GetStyleColorMaroonText() { return Current().ColorMaroonText; }
QColor GetStyleColorTextHighlight() { return Current().ColorTextHighlight; }
TColorsTreeView GetStyleColorsTreeView() { return Current().ColorsTreeView; }
QRect GetStyleButtonMarginRect() { return Current().ButtonMarginRect; }
TVerticalEditSize GetStyleVerticalEditSize() { return Current().VerticalEditSize; }

bool GetStyleLuminosity(int& luminosity, QColor& colour) {
  luminosity = 0;
  colour = QColor();
  const auto& c = Current();
  if (c.NeedLuminosity45) luminosity = 45;
  else if (c.NeedLuminosity100) luminosity = 100;
  else return false;
  colour = BGR(0x00C100);
  return true;
}

// ---- colours ---------------------------------------------------------------------------

QColor EnabledTextColor(const QColor& colour, bool enabled) { return enabled ? colour : clGrayText; }

QColor GetStyledFontColor(const QWidget* control, bool enabled, bool honourStyleElements) {
  (void)honourStyleElements;
  bool known = qobject_cast<const QTreeView*>(control) || qobject_cast<const QListView*>(control) ||
               qobject_cast<const QComboBox*>(control) || qobject_cast<const QCheckBox*>(control) ||
               qobject_cast<const QLabel*>(control) || qobject_cast<const QLineEdit*>(control) ||
               qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
               qobject_cast<const QGroupBox*>(control) || qobject_cast<const QAbstractButton*>(control);
  if (!known) {
    plovit::Beep();
    return EnabledTextColor(clWindowText, enabled);
  }
  bool itemView = qobject_cast<const QTreeView*>(control) || qobject_cast<const QListView*>(control) ||
                  qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
                  qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QComboBox*>(control);
  QPalette::ColorRole role = itemView ? QPalette::Text : QPalette::WindowText;
  if (StyleServicesEnabled())
    return QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled, role);
  return EnabledTextColor(control->palette().color(role), enabled);
}

QColor GetStyledColor(const QWidget* control, bool enabled) {
  bool known = qobject_cast<const QListView*>(control) || qobject_cast<const QComboBox*>(control) ||
               qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
               qobject_cast<const QPlainTextEdit*>(control);
  if (!known) {
    plovit::Beep();
    return clBtnShadow;
  }
  if (StyleServicesEnabled())
    return QApplication::palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base);
  return control->palette().color(QPalette::Base);
}

QColor GetStyleHintColor(const QColor& colour) {
  return StyleServicesEnabled() ? QApplication::palette().color(QPalette::ToolTipBase) : colour;
}

QColor GetStyleBtnFaceColor(const QWidget* control) {
  if (StyleServicesEnabled()) return QApplication::palette().color(QPalette::Window);
  return control ? control->palette().color(QPalette::Window) : clBtnFace;
}

QColor GetStyleCategoryButtonsColor(const QWidget* control) {
  if (StyleServicesEnabled()) return QApplication::palette().color(QPalette::Window);
  return control ? control->palette().color(QPalette::Window) : clBtnFace;
}

QColor GetStylePanelTextColor(const QWidget* control) {
  if (StyleServicesEnabled()) return QApplication::palette().color(QPalette::WindowText);
  return control ? control->palette().color(QPalette::WindowText) : clWindowText;
}

QColor GetStyleDimTextColor() {
  if (!StyleServicesEnabled()) return QColor(0x80, 0x80, 0x80);
  QColor t = QApplication::palette().color(QPalette::WindowText);
  QColor w = QApplication::palette().color(QPalette::Window);
  // Half way between text and background: the style's grey.
  return QColor((t.red() + w.red()) / 2, (t.green() + w.green()) / 2, (t.blue() + w.blue()) / 2);
}

QColor GetHighLightColor(const QColor& colour, int luminance) {
  // Luminosity on the 0..240 scale of the system's colour dialog.
  float h, s, l, a;
  colour.getHslF(&h, &s, &l, &a);
  double lum = l * 240.0 + luminance;
  lum = std::clamp(lum, 0.0, 240.0);
  QColor out;
  out.setHslF(h < 0 ? 0 : h, s, static_cast<float>(lum / 240.0));
  return out;
}

QColor GetListSelectColor() {
  QColor h, b;
  if (StyleServicesEnabled()) {
    h = QApplication::palette().color(QPalette::Highlight);
    b = QApplication::palette().color(QPalette::Base);
  } else {
    h = clHighlight;
    b = clWindow;
  }
  auto blend = [](int hc, int bc) { return static_cast<int>(std::nearbyint(0.2 * hc + 0.8 * bc)); };
  QColor c(blend(h.red(), b.red()), blend(h.green(), b.green()), blend(h.blue(), b.blue()));
  int idx = CurrentStyleIndex();
  static const int kNoLum[] = {34, 35, 36, 37, 58, 60, 63, 65};
  static const int kLum45Idx[] = {11, 24, 31, 32, 39, 49};
  int lum;
  QColor dummy;
  if (!In(kNoLum, idx) && GetStyleLuminosity(lum, dummy)) return GetHighLightColor(c, lum);
  if (In(kLum45Idx, idx)) return GetHighLightColor(c, 45);
  return c;
}

void SplitRGB(const QColor& colour, int& r, int& g, int& b) {
  r = colour.red();
  g = colour.green();
  b = colour.blue();
}

QColor BlendColors(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

QColor InvertColor(const QColor& colour) {
  return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

void DrawStyledButtonFace(QPainter* painter, const QRect& rect, bool pressed, bool hot, bool enabled) {
  if (!painter) return;
  QStyleOptionButton opt;
  opt.rect = rect;
  opt.palette = QApplication::palette();
  opt.state = QStyle::State_Raised;
  if (enabled) opt.state |= QStyle::State_Enabled;
  if (pressed) opt.state |= QStyle::State_Sunken;
  if (hot) opt.state |= QStyle::State_MouseOver | QStyle::State_HasFocus;
  QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &opt, painter);
}

bool DrawStyledGridCellText(const TXStringGrid* grid, QPainter& painter, int col, int row, const QRect& rect,
                            bool selected, int align, int indent) {
  if (!grid || !selected || grid->hasFocus() || !StyleServicesEnabled()) return false;
  const QPalette pal = QApplication::palette();
  painter.save();
  painter.fillRect(rect, pal.color(QPalette::Base));
  const int dpi = grid->logicalDpiX() > 0 ? grid->logicalDpiX() : 96;
  const int m = int(std::lround(2.0 * dpi / 96.0));
  QRect r = rect.adjusted(m, m, -m, -m);
  int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  if (align == 1) {
    r.setRight(r.right() - indent);
    flags |= Qt::AlignRight;
  } else if (align == 2) {
    flags |= Qt::AlignHCenter;
  } else {
    r.setLeft(r.left() + indent);
    flags |= Qt::AlignLeft;
  }
  painter.setPen(pal.color(QPalette::Text));
  painter.setFont(grid->font());
  painter.setClipRect(rect);
  painter.drawText(r, flags, grid->Cells(col, row));
  painter.restore();
  return true;
}

void MaximizeStyledForm(QWidget* form) {
  if (!form || !StyleServicesEnabled()) return;
  form->setWindowState(form->windowState() | Qt::WindowMaximized);
  QCoreApplication::processEvents();
}

void ApplyScrollBoxBackground(QScrollArea* box) {
  if (!box) return;
  QWidget* vp = box->viewport();
  if (box->property("tag").toInt() > 0) {
    QPalette p = vp->palette();
    p.setColor(QPalette::Window, GetStyleColorScrollBoxBkg());
    vp->setPalette(p);
    vp->setAutoFillBackground(true);
    if (box->widget()) {
      box->widget()->setPalette(p);
      box->widget()->setAutoFillBackground(true);
    }
  }
}

}  // namespace plovit::ui
