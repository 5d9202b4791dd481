// The Instrument page: the instrument used and the definition shown (name,
// description, file extension, serial settings, transfer format), the list's
// tool buttons (add, delete after question 505, move up and down) and its
// menu (cut, copy, paste and delete through the clipboard's 17-line block),
// and "Format date" refusing other characters with message 119. The data
// format, the masks and the transmission texts are typed in a fixed-pitch
// font under a column ruler, so that a fixed-column format can be counted.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "CfgInstr.h"
#include "CfgLang.h"
#include "CfgPages.h"
#include "CommonTexts.h"
#include "CfgWork.h"
#include "FisInstr.h"
#include "FormCfgPlov.h"
#include "FormPlace.h"
#include "SerialLink.h"
#include "LangTexts.h"
#include "MsgSink.h"

namespace plovit::config::gui {

namespace {

// The ruler's two lines for n characters: the tens counted over every tenth
// character ("         1         2"), and the digits "1234567890" repeated.
QString RulerTens(int n) {
  QString s;
  for (int k = 1; s.size() < n; ++k) s += QString::number(k).rightJustified(10, u' ');
  return s.left(std::max(n, 0));
}
QString RulerDigits(int n) {
  QString s;
  while (s.size() < n) s += QStringLiteral("1234567890");
  return s.left(std::max(n, 0));
}

// The column ruler over the fixed-pitch fields: as many characters as the
// field below it shows, each digit over the character it counts.
class TInstrRuler : public QWidget {
 public:
  TInstrRuler(QWidget* parent, const QFont& font, QLineEdit* under) : QWidget(parent), FUnder(under) {
    setObjectName(QStringLiteral("PanelInstrRuler"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (QLabel*& l : FLines) {
      l = new QLabel(this);
      l->setFont(font);
      l->setTextFormat(Qt::PlainText);
      v->addWidget(l);
    }
    FLines[0]->setObjectName(QStringLiteral("LabelInstrRuler1"));
    FLines[1]->setObjectName(QStringLiteral("LabelInstrRuler2"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Rebuild();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    Rebuild();
  }

 private:
  // The first character of the field stands after its frame and its inner margin.
  int Inset() const {
    const QMargins m = FUnder->textMargins();
    return FUnder->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, FUnder) + 2 + m.left();
  }
  void Rebuild() {
    const int inset = Inset();
    const QFontMetrics fm(FLines[1]->font());
    const int advance = std::max(1, fm.horizontalAdvance(QLatin1Char('0')));
    const int n = std::max(0, (width() - 2 * inset) / advance);
    for (QLabel* l : FLines) l->setContentsMargins(inset, 0, 0, 0);
    FLines[0]->setText(RulerTens(n));
    FLines[1]->setText(RulerDigits(n));
  }
  QLineEdit* FUnder;
  QLabel* FLines[2] = {};
};

class TPageInstrument : public TCfgPage {
 public:
  TPageInstrument() : TCfgPage(cpInstrument) {
    auto* list = MakeCombo("ComboBoxListaInstr", {});
    list->setMinimumWidth(240);
    list->setMaxVisibleItems(4);  // the drop-down is four names high
    Body()->addWidget(list);
    auto* tools = new QHBoxLayout;
    const char* names[4] = {"ToolButtonInstrAdd", "ToolButtonInstrDel", "ToolButtonInstrUp", "ToolButtonInstrDown"};
    const char* glyphs[4] = {"+", "-", "\u2191", "\u2193"};
    for (int i = 0; i < 4; ++i) {
      auto* b = new QToolButton(this);
      b->setObjectName(QLatin1String(names[i]));
      b->setText(QString::fromUtf8(glyphs[i]));
      tools->addWidget(b);
    }
    tools->addStretch(1);
    Body()->addLayout(tools);
    QGridLayout* d = Section("LabelInstrDescr", QStringLiteral("Descriere instrument"));
    Wide(d, Row(d, "LabelInstrNume", QStringLiteral("Nume"), MakeEdit("EditInstrNume")));
    Wide(d, Row(d, "LabelInstrDescriere", QStringLiteral("Descriere"), MakeEdit("EditInstrDescriere")));
    Row(d, "LabelInstrExt", QStringLiteral("Extensie fisier"), MakeEdit("EditInstrExt"));
    QGridLayout* c = Section("LabelInstrComSet", QStringLiteral("Setari port serial"));
    const char* com[6][2] = {{"ComComboBox1", "Port"}, {"ComComboBox2", "Baud rate"}, {"ComComboBox3", "Data bits"},
                             {"ComComboBox4", "Stop bits"}, {"ComComboBox5", "Parity"}, {"ComComboBox6", "Flow control"}};
    QStringList bauds;
    for (int i = 0; i < kComBaudCount; ++i) bauds << ComBaudText(i);
    const QStringList items[6] = {SerialPortNames(),
                                  bauds,
                                  {"5", "6", "7", "8"},
                                  {"1", "1.5", "2"},
                                  {"None", "Odd", "Even", "Mark", "Space"},
                                  {"None", "RTS/CTS", "Xon/Xoff"}};
    for (int i = 0; i < 6; ++i) {
      auto* l = MakeLabel(qPrintable(QStringLiteral("LabelCom%1").arg(i + 1)), QString::fromUtf8(com[i][1]));
      c->addWidget(l, i, 0);
      c->addWidget(MakeCombo(com[i][0], items[i]), i, 1);
    }
    QGridLayout* f = Section("LabelInstrFormatTransf", QStringLiteral("Format transfer"));
    Full(f, MakeCheck("CheckBoxInstrAcceptAlphaDenPct", QStringLiteral("Instrumentul accepta caractere alfanumerice pentru denumirea punctelor")));
    // The fixed-pitch font of the typed formats: Courier New, 11 pixels high
    // at 96 DPI (the system's metric twin where it is not installed).
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPixelSize(ui::ScaleToFormDpi(this, 11));
    QLineEdit* formatEdit = MakeEdit("EditInstrFormatDate");
    f->addWidget(new TInstrRuler(this, fixed, formatEdit), f->rowCount(), 1, 1, 2);
    Wide(f, Row(f, "LabelInstrFormatDate", QStringLiteral("Format date"), formatEdit));
    Wide(f, Row(f, "LabelInstrMask1", QStringLiteral("Text masca 1"), MakeEdit("EditInstrMask1")));
    Wide(f, Row(f, "LabelInstrMask2", QStringLiteral("Text masca 2"), MakeEdit("EditInstrMask2")));
    Full(f, MakeCheck("CheckBoxInstrSupres0", QStringLiteral("Suprima zerouri")));
    Wide(f, Row(f, "LabelInstrLinIniTx", QString::fromUtf8("Text început transmisie"), MakeEdit("EditInstrLinIniTx")));
    Wide(f, Row(f, "LabelInstrLinFinTx", QStringLiteral("Text finalizare transmisie"), MakeEdit("EditInstrLinFinTx")));
    for (const char* n : {"EditInstrFormatDate", "EditInstrMask1", "EditInstrMask2", "EditInstrLinIniTx", "EditInstrLinFinTx"})
      E(n)->setFont(fixed);
    Body()->addStretch(1);
    connect(list, &QComboBox::currentIndexChanged, this, [this](int index) {
      if (FLoading || !Work()) return;
      TakeShown(*Work());
      Work()->StoreInstrument(FShownIndex);
      Work()->ShowInstrument(index);
      FShownIndex = index;
      Show(*Work());
      UpdateTools();
    });
    connect(Tool("ToolButtonInstrAdd"), &QToolButton::clicked, this, [this] { Edit([](TInstrTable& t) { t.Add(); }); });
    connect(Tool("ToolButtonInstrDel"), &QToolButton::clicked, this, [this] { Delete(true); });
    connect(Tool("ToolButtonInstrUp"), &QToolButton::clicked, this, [this] { Edit([](TInstrTable& t) { t.MoveUp(); }); });
    connect(Tool("ToolButtonInstrDown"), &QToolButton::clicked, this,
            [this] { Edit([](TInstrTable& t) { t.MoveDown(); }); });
    connect(E("EditInstrNume"), &QLineEdit::editingFinished, this, [this] {
      auto* list = findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
      const int sel = list->currentIndex();
      if (!Work() || sel < 0 || sel >= InstrList().size()) return;
      TInstrTable t(InstrList(), sel, &Work()->InstrPorts());
      if (t.Rename(E("EditInstrNume")->text())) {
        Work()->InstrShown().Nume = InstrList()[sel].Nume;
        list->setItemText(sel, InstrList()[sel].Nume);
      }
      E("EditInstrNume")->setText(InstrList()[sel].Nume);
    });
    QLineEdit* format = E("EditInstrFormatDate");
    format->installEventFilter(this);
    connect(format, &QLineEdit::editingFinished, this, [format] {
      const QString clean = CleanFormatDate(format->text());
      if (clean != format->text()) format->setText(clean);
    });
    // The list's menu, kept with the page: its items are named, and take
    // their captions from the language file with the page's texts.
    FMenu = new QMenu(this);
    FMenu->setObjectName(QStringLiteral("PopupMenuListaInstr"));
    const char* itemNames[4] = {"Cut1", "Copy1", "Paste1", "Delete1"};
    for (int i = 0; i < 4; ++i) {
      FItems[i] = FMenu->addAction(FMenuTexts[i]);
      FItems[i]->setObjectName(QLatin1String(itemNames[i]));
    }
    connect(FItems[0], &QAction::triggered, this, [this] {
      CopyShown();
      Delete(false);
    });
    connect(FItems[1], &QAction::triggered, this, [this] { CopyShown(); });
    connect(FItems[2], &QAction::triggered, this, [this] { PasteClipboard(); });
    connect(FItems[3], &QAction::triggered, this, [this] { Delete(true); });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
      UpdateMenu();
      FMenu->exec(list->mapToGlobal(at));
    });
  }
  // The items' states as the menu opens.
  void UpdateMenu() {
    const bool sel = findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"))->currentIndex() >= 0;
    FItems[0]->setEnabled(sel), FItems[1]->setEnabled(sel), FItems[3]->setEnabled(sel);
    FItems[2]->setEnabled(IsInstrClipboardText(QApplication::clipboard()->text()));
  }
  // The list's menu, outside the menu too (tests and the keyboard).
  void CopyShown() {
    if (!Work()) return;
    TakeShown(*Work());
    QApplication::clipboard()->setText(InstrClipboardText(Work()->InstrShown()));
  }
  void PasteClipboard() {
    const QString text = QApplication::clipboard()->text();
    Edit([&](TInstrTable& t) { t.Paste(text); });
  }
  void Delete(bool ask) {
    auto* list = findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
    if (list->currentIndex() < 0) return;
    if (ask && frame::ShowLangConfirmMsg(kMsgDeleteInstr) != mrYes) return;
    Edit([](TInstrTable& t) { t.Delete(); });
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == E("EditInstrFormatDate") && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      const QString t = k->text();
      const bool control = t.isEmpty() || t[0] < QLatin1Char(' ') || k->matches(QKeySequence::Copy) ||
                           k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut) ||
                           (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      if (!control && !IsFormatDateChar(t[0])) {
        frame::ShowLangErrMsg(kMsgFormatDateKey, FormatDateAllowedText());
        return true;
      }
    }
    return TCfgPage::eventFilter(o, e);
  }
  void AfterLoad(TCfgWork& w) override {
    FLoading = true;
    auto* list = findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
    list->clear();
    for (const InstrRec& r : InstrList()) list->addItem(r.Nume);
    const int index = int(w.Num("ComboBoxListaInstr"));
    list->setCurrentIndex(index < list->count() ? index : -1);
    FShownIndex = index;
    Show(w);
    FLoading = false;
    UpdateTools();
  }
  void BeforeStore(TCfgWork& w) override {
    TakeShown(w);
    w.SetNum("ComboBoxListaInstr", findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"))->currentIndex());
  }
  void LoadTexts() override {
    for (const char* b : {"ToolButtonInstrAdd", "ToolButtonInstrDel", "ToolButtonInstrUp", "ToolButtonInstrDown"}) TxHint(b);
    // The menu's captions are the shared ones of the grid menu (Cut, Copy,
    // Paste, Delete: lines 145-148).
    for (int i = 0; i < 4; ++i) {
      FMenuTexts[i] = frame::GridMenuTexts().value(15 + i, FMenuTexts[i]);
      FItems[i]->setText(FMenuTexts[i]);
    }
    TxCapt({"LabelInstrDescr"});
    TxCapt({"LabelInstrNume"});
    TxCapt({"LabelInstrDescriere"});
    TxPair("LabelInstrExt", "EditInstrExt");
    TxCapt({"LabelInstrComSet"});
    for (int i = 0; i < 6; ++i) TxOwnCapt(qPrintable(QStringLiteral("LabelCom%1").arg(i + 1)), kCfgListComLabels + i);
    TxListItems("ComComboBox5", kCfgListParity, 5);
    TxListItems("ComComboBox6", kCfgListFlow, 3);
    TxCapt({"LabelInstrFormatTransf"});
    TxCaptHint("CheckBoxInstrAcceptAlphaDenPct");
    TxPair("LabelInstrFormatDate", "EditInstrFormatDate");
    TxPair("LabelInstrMask1", "EditInstrMask1");
    TxPair("LabelInstrMask2", "EditInstrMask2");
    TxCaptHint("CheckBoxInstrSupres0");
    TxPair("LabelInstrLinIniTx", "EditInstrLinIniTx");
    TxPair("LabelInstrLinFinTx", "EditInstrLinFinTx");
    if (const QString t = CfgLangFile().GetLangCapt(kMissingLine); !t.isEmpty()) FMissingText = t;
  }

 private:
  // The field of the row just added takes the width to the page's right edge.
  static void Wide(QGridLayout* grid, QLabel* label) {
    QWidget* control = label ? label->buddy() : nullptr;
    if (!control) return;
    const int row = grid->rowCount() - 1;
    grid->removeWidget(control);
    grid->addWidget(control, row, 1, 1, 2);
  }
  QLineEdit* E(const char* n) const { return findChild<QLineEdit*>(QLatin1String(n)); }
  QToolButton* Tool(const char* n) const { return findChild<QToolButton*>(QLatin1String(n)); }
  // An edit of the table: the fields shown stored first, then the list
  // refilled with the table's selection shown.
  template <typename F>
  void Edit(F&& f) {
    if (!Work()) return;
    auto* list = findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
    TakeShown(*Work());
    Work()->StoreInstrument(FShownIndex);
    TInstrTable t(InstrList(), list->currentIndex(), &Work()->InstrPorts());
    f(t);
    FLoading = true;
    list->clear();
    for (const InstrRec& r : InstrList()) list->addItem(r.Nume);
    list->setCurrentIndex(t.Selected());
    FLoading = false;
    FShownIndex = t.Selected();
    Work()->ShowInstrument(FShownIndex);
    Show(*Work());
    UpdateTools();
  }
  void UpdateTools() {
    auto* list = findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
    const int sel = list->currentIndex(), n = list->count();
    Tool("ToolButtonInstrUp")->setEnabled(sel > 0);
    Tool("ToolButtonInstrDown")->setEnabled(sel >= 0 && sel < n - 1);
    Tool("ToolButtonInstrDel")->setEnabled(sel >= 0);
  }
  QString FMenuTexts[4] = {QStringLiteral("Decupează"), QStringLiteral("Copiază"), QStringLiteral("Lipeşte"),
                           QStringLiteral("Şterge")};
  QMenu* FMenu = nullptr;
  QAction* FItems[4] = {};
  QComboBox* C(int i) const { return findChild<QComboBox*>(QStringLiteral("ComComboBox%1").arg(i)); }
  QCheckBox* K(const char* n) const { return findChild<QCheckBox*>(QLatin1String(n)); }
  void Show(TCfgWork& w) {
    const InstrRec& r = w.InstrShown();
    E("EditInstrNume")->setText(r.Nume);
    E("EditInstrDescriere")->setText(r.Descr);
    E("EditInstrExt")->setText(r.Ext);
    const int v[6] = {r.Port, r.Baudrate, r.DataBits, r.StopBits, r.Parity, r.FlowCtrl};
    for (int i = 1; i < 6; ++i) C(i + 1)->setCurrentIndex(v[i] < C(i + 1)->count() ? v[i] : -1);
    ShowPort(w, r.Port);
    K("CheckBoxInstrAcceptAlphaDenPct")->setChecked(r.AcceptAlphaChar);
    E("EditInstrFormatDate")->setText(r.FormatData);
    E("EditInstrMask1")->setText(r.TextMask1);
    E("EditInstrMask2")->setText(r.TextMask2);
    K("CheckBoxInstrSupres0")->setChecked(r.Supress0);
    E("EditInstrLinIniTx")->setText(r.LinIniTx);
    E("EditInstrLinFinTx")->setText(r.LinFinTx);
  }
  void TakeShown(TCfgWork& w) {
    InstrRec& r = w.InstrShown();
    r.Nume = E("EditInstrNume")->text();
    r.Descr = E("EditInstrDescriere")->text();
    r.Ext = E("EditInstrExt")->text();
    int* v[6] = {&r.Port, &r.Baudrate, &r.DataBits, &r.StopBits, &r.Parity, &r.FlowCtrl};
    for (int i = 1; i < 6; ++i)
      if (C(i + 1)->currentIndex() >= 0) *v[i] = C(i + 1)->currentIndex();
    TakePort(w, r);
    r.AcceptAlphaChar = K("CheckBoxInstrAcceptAlphaDenPct")->isChecked();
    r.FormatData = E("EditInstrFormatDate")->text();
    r.TextMask1 = E("EditInstrMask1")->text();
    r.TextMask2 = E("EditInstrMask2")->text();
    r.Supress0 = K("CheckBoxInstrSupres0")->isChecked();
    r.LinIniTx = E("EditInstrLinIniTx")->text();
    r.LinFinTx = E("EditInstrLinFinTx")->text();
  }
  // The port shown by its stored name (the index only when no name is
  // stored); a name this machine lacks stays shown as missing and is kept.
  void ShowPort(TCfgWork& w, int storedIndex) {
    QComboBox* c = C(1);
    const int missing = c->findData(QStringLiteral("missing"));
    if (missing >= 0) c->removeItem(missing);
    const QStringList& names = w.InstrPorts();
    const QString stored = FShownIndex >= 0 && FShownIndex < names.size() ? names[FShownIndex] : QString();
    QStringList here;
    for (int i = 0; i < c->count(); ++i) here << c->itemText(i);
    const TInstrPortShown s = ResolveInstrPort(storedIndex, stored, here);
    if (!s.Missing.isEmpty()) {
      c->addItem(s.Missing + QStringLiteral(" (") + FMissingText + QLatin1Char(')'), QStringLiteral("missing"));
      c->setCurrentIndex(c->count() - 1);
    } else {
      c->setCurrentIndex(s.Index);
    }
  }
  void TakePort(TCfgWork& w, InstrRec& r) {
    QComboBox* c = C(1);
    if (c->currentIndex() < 0 || c->currentData().toString() == QLatin1String("missing")) return;
    r.Port = c->currentIndex();
    QStringList& names = w.InstrPorts();
    if (FShownIndex < 0 || FShownIndex >= InstrList().size()) return;
    while (names.size() <= FShownIndex) names.append(QString());
    names[FShownIndex] = c->currentText();
  }
  // The mark of a stored port this machine lacks (the dialog's last language line).
  static constexpr int kMissingLine = 3999;
  QString FMissingText = QStringLiteral("lipseşte pe acest calculator");
  int FShownIndex = 0;
  bool FLoading = false;
};

}  // namespace

TCfgPage* MakePageInstrument() { return new TPageInstrument; }

}  // namespace plovit::config::gui
