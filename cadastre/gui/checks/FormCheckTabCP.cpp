#include "FormCheckTabCP.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "CadCmdSender.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "SafeSave.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "ProcessFlag.h"

namespace plovit::cadastre::gui {

namespace {

// A node with the item it owns (none for group captions and bold lines).
class TMsgNode : public QTreeWidgetItem {
 public:
  std::unique_ptr<TMsgItemBase> Item;
};

TMsgItemBase* ItemOf(QTreeWidgetItem* n) { return n ? static_cast<TMsgNode*>(n)->Item.get() : nullptr; }

std::unique_ptr<TMsgItem> PlainLineItem() {
  auto it = std::make_unique<TMsgItem>(pntNone, mtCustom, 0);
  it->OnlyTextInList = true;
  return it;
}

TFormCheckTabCP* gFormCheckTabCP = nullptr;

// The window's lines of the language file from kCheckTabFirstLine, with their
// built-in Romanian texts.
constexpr int kCheckTabFirstLine = 928;
const char* const kCheckTabTexts[] = {
    "Mesaje documentaţie cadastrală", "Mesaje", "Stop", "Arată mesajul", "Salvaţi mesajele", "Sortaţi alfabetic",
    "Sortaţi după tip mesaj", "Extindeţi toate ...", "Restrângeţi toate ...", "Ştergeţi nodurile selectate",
    "Copiaţi", "Selectaţi tot", "Curăţaţi mesajele", "Salvează text în fişier"};
constexpr int kCheckTabTextCount = int(sizeof(kCheckTabTexts) / sizeof(kCheckTabTexts[0]));

QString CheckTabText(int i) {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = lf.GetLangCapt(kCheckTabFirstLine + i);
    if (!t.isEmpty()) return t;
  }
  return i >= 0 && i < kCheckTabTextCount ? QString::fromUtf8(kCheckTabTexts[i]) : QString();
}

}  // namespace

TFormCheckTabCP::TFormCheckTabCP(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setWindowTitle(CheckTabText(0));
  setMinimumSize(220, 60);
  resize(636, 309);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(6);
  bar->addWidget(new QLabel(CheckTabText(1), this));
  FLabelContor = new QLabel(this);
  bar->addWidget(FLabelContor);
  bar->addStretch(1);
  FStop = new QToolButton(this);
  FStop->setText(CheckTabText(2));
  if (frame::LangFile().Loaded()) FStop->setToolTip(frame::LangFile().GetLangHint(kCheckTabFirstLine + 2));
  FStop->setEnabled(false);
  bar->addWidget(FStop);
  FTree = new QTreeWidget(this);
  FTree->setHeaderHidden(true);
  FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FTree->setIndentation(19);
  FTree->setRootIsDecorated(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addLayout(bar);
  lay->addWidget(FTree, 1);
  FCheckGridCP = std::make_unique<TCheckGridCP>(this);
  connect(FStop, &QToolButton::clicked, this, [this] {
    // The window's Stop ends its own run and the long process the editor runs.
    ProcessRunning.store(false);
    StopCheck();
  });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem*) {
    if (!FStopChange) GoToMsg(false, true);
  });
  FPopup = new QMenu(this);
  const auto add = [this](const char* name, const QString& caption, std::function<void()> fn) {
    QAction* a = FPopup->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [fn] {
      if (!ProcessRunning.load()) fn();
    });
  };
  add("ShowMsg", CheckTabText(3) + QStringLiteral("\tAlt+Click"), [this] {
    const TMsgItemBase* it = ItemOf(FTree->currentItem());
    if (it) ShowMsgByKind(uint8_t(it->MsgDlgType), FTree->currentItem()->text(0));
  });
  add("SaveMsg", CheckTabText(4), [this] {
    const QString file = QFileDialog::getSaveFileName(this, CheckTabText(13), QString(),
                                                      QStringLiteral("*.txt"));
    if (!file.isEmpty() && !SaveMsgToFile(file)) ShowErrSaveFile(file);
  });
  add("SortMsg", CheckTabText(5), [this] { SortAllByText(); });
  add("SortByMsgType", CheckTabText(6), [this] { SortAllByType(); });
  add("Expand", CheckTabText(7), [this] { FTree->expandAll(); });
  add("Collapse", CheckTabText(8), [this] { FTree->collapseAll(); });
  add("DelNode", CheckTabText(9), [this] { DeleteSelectedNodes(); });
  add("CopyMsg", CheckTabText(10), [this] { QGuiApplication::clipboard()->setText(SelectedTexts()); });
  add("SelectAllMsg", CheckTabText(11), [this] {
    FStopChange = true;
    FTree->selectAll();
    FStopChange = false;
  });
  add("ClearMsg", CheckTabText(12), [this] { ClearAllMsg(); });
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (QTreeWidgetItem* n = FTree->itemAt(p)) FTree->setCurrentItem(n);
    SetEnableMenuItems();
    FPopup->popup(FTree->viewport()->mapToGlobal(p));
  });
  connect(FTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem*, int) { GoToMsg(true, false); });
}

TFormCheckTabCP::~TFormCheckTabCP() {
  StopCheck();
  FCheckGridCP.reset();
  if (gFormCheckTabCP == this) gFormCheckTabCP = nullptr;
}

QTreeWidgetItem* TFormCheckTabCP::NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item) {
  auto* n = new TMsgNode;
  n->setText(0, text);
  QFont f = FTree->font();
  if (!item) {
    f.setBold(true);
    n->setFont(0, f);
  } else if (item->MsgDlgType == mtWarning && IsMaroonWarningVUD(item->MsgNumber)) {
    n->setForeground(0, QColor(128, 0, 0));
  }
  n->Item = std::move(item);
  return n;
}

void TFormCheckTabCP::ClearAll() {
  FStopChange = true;
  FTree->clear();
  FStopChange = false;
  std::fill(std::begin(FGroupNodes), std::end(FGroupNodes), nullptr);
  FLastPrincNode = nullptr;
}

void TFormCheckTabCP::AddGroupNode(int group, const QString& caption) {
  QTreeWidgetItem* n = NewNode(caption, nullptr);
  FTree->addTopLevelItem(n);
  if (group > 0 && group < pntGroupCount) FGroupNodes[group] = n;
}

void TFormCheckTabCP::SetGroupText(int group, const QString& text) {
  if (group > 0 && group < pntGroupCount && FGroupNodes[group]) FGroupNodes[group]->setText(0, text);
}

void TFormCheckTabCP::AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) {
  QTreeWidgetItem* parent = group > 0 && group < pntGroupCount ? FGroupNodes[group] : nullptr;
  QTreeWidgetItem* n = NewNode(text, std::move(item));
  if (parent)
    parent->addChild(n);
  else
    FTree->addTopLevelItem(n);
}

void TFormCheckTabCP::SetCounterText(const QString& text) { FLabelContor->setText(text); }

void TFormCheckTabCP::SortGroup(int group, const TLess& less) {
  QTreeWidgetItem* g = group > 0 && group < pntGroupCount ? FGroupNodes[group] : nullptr;
  if (!g) return;
  QList<QTreeWidgetItem*> kids = g->takeChildren();
  std::stable_sort(kids.begin(), kids.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return less(a->text(0), ItemOf(a), b->text(0), ItemOf(b));
  });
  g->addChildren(kids);
}

void TFormCheckTabCP::BeginUpdate() { FTree->setUpdatesEnabled(false); }
void TFormCheckTabCP::EndUpdate() { FTree->setUpdatesEnabled(true); }

QTreeWidgetItem* TFormCheckTabCP::AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold) {
  QTreeWidgetItem* n = NewNode(text, isBold ? nullptr : PlainLineItem());
  if (isChild && FLastPrincNode) {
    FLastPrincNode->addChild(n);
    if (expand) FLastPrincNode->setExpanded(true);
  } else {
    FTree->addTopLevelItem(n);
    FLastPrincNode = n;
  }
  return n;
}

void TFormCheckTabCP::ClearAllMsg() {
  ClearAll();
  FLabelContor->clear();
  FPolyContur.Clear();
  FStop->setEnabled(false);
}

void TFormCheckTabCP::CheckCP(const TPersonList& persons, const TDeedList& deeds, const TImobile& imobile,
                              const TInfoSuplLucr& info, bool ordMsgErrTip) {
  if (FIsCheckStarted) return;
  ClearAllMsg();
  FStop->setEnabled(true);
  FLabelContor->clear();
  FCheckGridCP->SetPersonList(persons);
  FCheckGridCP->SetDeedList(deeds);
  FCheckGridCP->SetImobile(imobile);
  FCheckGridCP->SetInfoSuplLucr(info);
  FCheckGridCP->SetOrdMsgErrTip(ordMsgErrTip);
  FIsCheckStarted = true;
  FCheckGridCP->StartCheckAll(true, [this](TCheckEngine*) { FinalizeCheckCP(FCheckGridCP.get()); });
}

QTreeWidgetItem* TFormCheckTabCP::FindFirstErrNode() const {
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* t = FTree->topLevelItem(i);
    for (int k = 0; k < t->childCount(); ++k) {
      const TMsgItemBase* it = ItemOf(t->child(k));
      if (it && (it->MsgDlgType == mtError || it->MsgDlgType == mtConfirmation)) return t->child(k);
    }
  }
  return nullptr;
}

void TFormCheckTabCP::FinalizeCheckCP(TCheckGridCP* sender) {
  TCheckGridCP& c = sender ? *sender : *FCheckGridCP;
  const bool invalid = c.CountMsgErr() + c.CountMsgConfirm() > 0;
  AddLineTextMsg(QString(60, QChar('_')), false, false, false);
  QTreeWidgetItem* select = nullptr;
  if (c.AllDone()) {
    FPolyContur.CopyFrom(&c.PolyContur());
    AddLineTextMsg(invalid ? QStringLiteral("Date invalide") : QStringLiteral("Date valide"), false, false, true);
    const struct {
      int Count;
      const char16_t* Text;
    } counts[] = {{c.CountMsgErr(), u"Număr mesaje de eroare: "},
                  {c.CountMsgConfirm(), u"Număr mesaje de confirmare: "},
                  {c.CountMsgAtent(), u"Număr mesaje de atenţionare: "}};
    for (const auto& k : counts)
      if (k.Count > 0)
        AddLineTextMsg(QStringLiteral("     ") + QString::fromUtf16(k.Text) + QString::number(k.Count), false, false,
                       false);
    if (invalid && SelFirstErr) select = FindFirstErrNode();
  } else {
    AddLineTextMsg(QStringLiteral("Oprire forţată. Aşteptaţi ..."), false, false, true);
  }
  FStop->setEnabled(false);
  FLastPrincNode = nullptr;
  QTreeWidgetItem* last = AddLineTextMsg(QString(), false, false, false);
  if (ExtAllNode) FTree->expandAll();
  FStopChange = false;
  if (select) {
    FTree->clearSelection();
    FTree->setCurrentItem(select);  // goes to the message as a click does
  } else {
    FStopChange = true;
    FTree->setCurrentItem(last);
    FStopChange = false;
  }
  FTree->scrollToItem(FTree->currentItem());
  FIsCheckStarted = false;
}

void TFormCheckTabCP::AddFromList(TCheckGridCP& checker) {
  ClearAllMsg();
  std::vector<TCheckEngine::TListEntry> list = checker.TakeListItems();
  BeginUpdate();
  int p = 0;
  for (auto& e : list) {
    ++p;
    if (e.Item && e.Item->OnlyTextInList) {
      FTree->addTopLevelItem(NewNode(e.Text, std::move(e.Item)));
      FLastPrincNode = FTree->topLevelItem(FTree->topLevelItemCount() - 1);
    } else if (e.Item) {
      const int group = e.Item->PrincNodeType;
      AddMsgNode(group, e.Text, std::move(e.Item));
    } else if (p <= 6) {
      AddGroupNode(p, e.Text);
    } else {
      FTree->addTopLevelItem(NewNode(e.Text, nullptr));
      FLastPrincNode = FTree->topLevelItem(FTree->topLevelItemCount() - 1);
    }
  }
  EndUpdate();
  // The checker's list is already in its final order.
  FPolyContur.CopyFrom(&checker.PolyContur());
  FLabelContor->setText(QStringLiteral("(") + QString::number(checker.CountMsg()) + QStringLiteral(")"));
}

void TFormCheckTabCP::DeleteSelectedNodes() {
  if (ProcessRunning.load() || FIsCheckStarted) return;
  QList<QTreeWidgetItem*> sel = FTree->selectedItems();
  if (sel.isEmpty()) return;
  FStopChange = true;
  BeginUpdate();
  // Children first, so that a parent deleted with its children is not met again.
  const auto depth = [](QTreeWidgetItem* n) {
    int d = 0;
    for (; n->parent(); n = n->parent()) ++d;
    return d;
  };
  std::stable_sort(sel.begin(), sel.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return depth(a) > depth(b); });
  for (QTreeWidgetItem* n : sel) {
    for (int g = 0; g < pntGroupCount; ++g)
      if (FGroupNodes[g] == n) FGroupNodes[g] = nullptr;
    if (FLastPrincNode == n) FLastPrincNode = nullptr;
    delete n;
  }
  int sum = 0;
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* t = FTree->topLevelItem(i);
    const QString text = t->text(0);
    const int b = text.indexOf(QChar('['));
    if (b < 0) continue;
    t->setText(0, text.left(b).trimmed() + QStringLiteral("[") + QString::number(t->childCount()) + QStringLiteral("]"));
    sum += t->childCount();
  }
  FLabelContor->setText(sum > 0 ? QStringLiteral("(") + QString::number(sum) + QStringLiteral(")") : QString());
  EndUpdate();
  FStopChange = false;
}

bool TFormCheckTabCP::SaveMsgToFile(const QString& fileName) const {
  QString text;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* n, int level) {
    text += QString(level, QChar('\t')) + n->text(0) + QStringLiteral("\r\n");
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k), level + 1);
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i), 0);
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  f.write(bytes);
  return f.commit();
}

void TFormCheckTabCP::StopCheck() {
  FStop->setEnabled(false);
  if (!FIsCheckStarted || !FCheckGridCP) return;
  FCheckGridCP->Stop();
  FCheckGridCP->WaitForWorkers();
}

void TFormCheckTabCP::GoToMsg(bool byKey, bool mark) {
  QTreeWidgetItem* n = FTree->currentItem();
  const TMsgItemBase* it = ItemOf(n);
  if (!it || it->OnlyTextInList || it->PrincNodeType == pntNone) return;
  const auto* item = static_cast<const TMsgItem*>(it);
  if ((byKey || mark) && GoToMsgEvent) GoToMsgEvent(!byKey, item);
  if (mark && item->UseMark && SendCadCmd) MarkInCad(*item);
}

void TFormCheckTabCP::MarkInCad(const TMsgItem& item) {
  // A short pause first, so that a run of selection changes marks only its last.
  QEventLoop pause;
  QTimer::singleShot(500, &pause, &QEventLoop::quit);
  pause.exec();
  if (!SendCadCmd) return;
  if (item.IsLine)
    SendCadCmd->AddCmdZoomMarkLine(item.PX1, item.PY1, item.PX2, item.PY2);
  else
    SendCadCmd->AddCmdZoomMarkPnt(item.PX1, item.PY1, item.DrawCircle, QStringLiteral("20"));
  SendCadCmd->Execute();
  if (MarkMsgEvent) MarkMsgEvent(&item);
}

void TFormCheckTabCP::SetEnableMenuItems() {
  const bool hasNodes = FTree->topLevelItemCount() > 0;
  const bool hasSel = !FTree->selectedItems().isEmpty();
  const TMsgItemBase* it = ItemOf(FTree->currentItem());
  const auto set = [this](const char* name, bool on) {
    if (QAction* a = FPopup->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
  };
  set("ShowMsg", it && (it->MsgDlgType == mtWarning || it->MsgDlgType == mtError));
  set("SaveMsg", hasNodes);
  set("Expand", hasNodes);
  set("Collapse", hasNodes);
  set("DelNode", hasSel);
  set("CopyMsg", hasSel);
  set("ClearMsg", hasNodes);
}

void TFormCheckTabCP::SortAllByText() {
  for (int g = 1; g < pntGroupCount; ++g)
    SortGroup(g, [](const QString& a, const TMsgItemBase*, const QString& b, const TMsgItemBase*) {
      return CompareLogical(a, b) < 0;
    });
}

void TFormCheckTabCP::SortAllByType() {
  for (int g = 1; g < pntGroupCount; ++g)
    SortGroup(g, [](const QString& a, const TMsgItemBase* x, const QString& b, const TMsgItemBase* y) {
      return CompareMsgByType(a, x, b, y) < 0;
    });
}

QString TFormCheckTabCP::SelectedTexts() const {
  QStringList out;
  // In the tree's order.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    if (n->isSelected()) out << n->text(0);
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k));
  };
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) walk(FTree->topLevelItem(i));
  return out.join(QStringLiteral("\r\n"));
}

namespace {
const QString kSettingsSection = QStringLiteral("FormCheckTabCP setting");
}

void TFormCheckTabCP::ReadSettings(const QString& iniFile) {
  const TIniFis ini(iniFile, true);
  const int screenDpi = logicalDpiX();
  const int dpi = ini.ReadInteger(kSettingsSection, QStringLiteral("DPI"), screenDpi);
  const auto scaled = [&](int v) { return dpi > 0 ? v * screenDpi / dpi : v; };
  Position = QPoint(scaled(ini.ReadInteger(kSettingsSection, QStringLiteral("PositionX"), 0)),
                    scaled(ini.ReadInteger(kSettingsSection, QStringLiteral("PositionY"), 0)));
  resize(std::max(220, scaled(ini.ReadInteger(kSettingsSection, QStringLiteral("Width"), 636 * dpi / 96))),
         std::max(60, scaled(ini.ReadInteger(kSettingsSection, QStringLiteral("Height"), 309 * dpi / 96))));
  Dockable = ini.ReadBool(kSettingsSection, QStringLiteral("Dockable"), true);
}

bool TFormCheckTabCP::WriteSettings(const QString& iniFile, int tries) const {
  // Read only: the file is written here, with its tries, not by the model.
  TIniFis ini(iniFile, true);
  ini.WriteInteger(kSettingsSection, QStringLiteral("DPI"), logicalDpiX());
  ini.WriteInteger(kSettingsSection, QStringLiteral("PositionX"), Position.x());
  ini.WriteInteger(kSettingsSection, QStringLiteral("PositionY"), Position.y());
  ini.WriteInteger(kSettingsSection, QStringLiteral("Width"), width());
  ini.WriteInteger(kSettingsSection, QStringLiteral("Height"), height());
  ini.WriteBool(kSettingsSection, QStringLiteral("Dockable"), Dockable);
  QString text;
  for (const QString& l : ini.ModelLines()) text += l + QLatin1String("\r\n");
  TSaveResult result;
  for (int k = 0; k < std::max(tries, 1); ++k) {
    if (k > 0) MsgSink().Sleep(200);
    TEncodingType enc = ini.Encoding();
    bool createFailed = false;
    if (WriteFileSafely(ini.FileName(), EncodeFileBytes(text, enc, true), createFailed, &result)) return true;
  }
  ShowErrSaveResult(ini.FileName(), result);
  return false;
}

TFormCheckTabCP* FormCheckTabCP() { return gFormCheckTabCP; }

TFormCheckTabCP* ShowFormCheckTabCP(bool extAllNode, bool selFirstErr, TFormCheckTabCP::TGoToMsgEvent goToMsg,
                                    TCheckGridCP* checkGrid) {
  if (!gFormCheckTabCP) gFormCheckTabCP = new TFormCheckTabCP;
  TFormCheckTabCP* f = gFormCheckTabCP;
  f->ExtAllNode = extAllNode;
  f->SelFirstErr = selFirstErr;
  f->GoToMsgEvent = std::move(goToMsg);
  if (checkGrid && !checkGrid->ListItems().empty()) {
    f->AddFromList(*checkGrid);
    f->FinalizeCheckCP(checkGrid);
  }
  f->show();
  return f;
}

}  // namespace plovit::cadastre::gui
