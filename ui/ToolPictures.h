// The pictures of the tool buttons, from the icon theme the program carries
// (its pictures built into the program at 16, 24, 32 and 48 pixels, so a
// button shows a sharp one at any screen scale). A button is given the
// picture listed for its object name (ToolPictures.tsv); a button that is the
// face of an action gets it through the action, so its menu item shows it
// too. Under a dark style the pictures are drawn in the light text colour.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class QAction;
class QCoreApplication;
class QMenu;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace plovit::ui {

// The picture's name for a button's object name; empty when none is listed.
QString ToolPictureName(const QString& buttonName);
// The picture of that name; a null icon when the program does not carry it.
QIcon ToolPicture(const QString& pictureName);
// Gives every tool button inside window whose name is listed its picture,
// shown alone (the caption kept as the tool tip when it has none); a
// captioned button (text only) keeps its words. The number of buttons given
// one.
int GiveToolButtonsPictures(QWidget* window);
// The object names of the tool buttons inside window, shown or to be shown,
// captioned ones aside, that have no picture.
QStringList ToolButtonsWithoutPicture(QWidget* window);
// The same, of the buttons that would stay bare once shown (on a page not in
// front too): no picture of their own and none listed for their name.
QStringList ToolButtonsLeftBare(QWidget* window);
// The pictures the windows share by number (the editors' common picture
// list), listed as "ImagesCommon/<number>"; empty, or a null icon, for a
// number not listed.
QString CommonPictureName(int index);
QIcon CommonPicture(int index);
// A tool button whose window gives it the picture of its state (a toggle
// whose picture changes as it goes down and up) is marked so: the listed
// picture of its name is then never put over it.
inline constexpr const char* kStatePictureProperty = "plovitStatePicture";
// Makes toggle b show the common picture pictureDown while it is down and
// pictureUp while it is up, following every change of its state from now on
// and drawn again when another style is chosen (b is marked as above). A
// captioned button shows the picture beside its words, a sign button the
// picture in place of the sign.
void FollowStateWithCommonPictures(QToolButton* b, int pictureDown, int pictureUp);
// The three placement toggles of a window (at the left edge, at the right
// edge, in front; any may be null) follow their state so: left 10 down and
// 11 up, right 12 and 13, in front 8 and 9.
void FollowPlacementButtonsPictures(QToolButton* left, QToolButton* right, QToolButton* front);
// Menu items take their pictures the same way, by the action's object name
// (an item that has a picture of its own keeps it, a check item shows its
// check mark alone). The number given one, sub-menus included.
QString MenuPictureName(const QString& actionName);
// An item's name: its action's object name; for a sub-menu's item without
// one, the sub-menu's.
QString MenuItemName(const QAction* item);
int GiveMenuPictures(QMenu* menu);
// The object names (the captions of the unnamed) of the items of menu and its
// sub-menus, separators and check items aside, that show no picture.
QStringList MenuItemsWithoutPicture(QMenu* menu);
// Tree nodes: a node's kind is the integer in ListTreeUtils' ImageIndexRole
// of its column 0; the table lists "<tree's object name>/<kind>". A node of a
// kind not listed shows no picture.
QString TreeNodePictureName(const QString& treeName, int kind);
bool TreeHasNodePictures(const QString& treeName);
// Gives every node of tree its kind's picture; the number of nodes that show one.
int GiveTreeNodesPictures(QTreeWidget* tree);
// From now on every tool button the program shows takes its picture as it
// comes into view (with its window, its page, or added later), every menu
// its items' pictures before it shows, and every listed tree its nodes'
// pictures as they are added or change kind, so no window needs a call of
// its own. The program's start installs it.
void GivePicturesToShownWindows(QCoreApplication* app);

}  // namespace plovit::ui
