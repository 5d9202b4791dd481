// TTextures: image files turned into OpenGL textures, one per file, found
// in the texture folders or picked by the user. Needs the view's context.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "ViewerStores.h"

class QProgressBar;

namespace plovit::viewer3d {

struct TTexItems {
  QString FileTex;
  uint32_t GenTex = 0;
  int Width = 0, Height = 0;  // the prepared image
};

// The filter of the open dialog: "All" with the seven patterns, then one
// entry per format, in the interface language.
QString TextureFileFilter();

class TTextures : public TTextureStoreApi {
 public:
  TTextures();
  ~TTextures() override;
  std::array<QString, 10> TextureDir;
  // The largest texture size; 0 asks the OpenGL implementation.
  int MaxTextureSize = 0;
  // Asks the user for a file that was not found (start: the last name
  // tried); empty for Cancel. The default shows an open dialog. A name the
  // user gave no file for is not asked again (the objects that use it are
  // drawn without it), whatever is loaded or cleared later.
  std::function<QString(const QString& start)> AskFile;
  // Shown as a marquee (with the hourglass cursor) while an image is
  // prepared, finished and hidden after; none: nothing shown.
  QProgressBar* ProgBar = nullptr;

  int CountFiles() const { return int(FItems.size()); }
  bool FileIsLoaded(const QString& fileName) const { return HasTextureFile(fileName); }
  QString GetFileName(int index) const;
  void ClearAll();

  bool AddTexureFile(QString& fileName) override;
  bool HasTextureFile(const QString& fileName) const override;
  bool GetTexture(const QString& fileName, uint32_t& genTex, int& width, int& height) const override;

 private:
  bool FindFile(QString& fileName);
  std::vector<TTexItems> FItems;
  QStringList FDeclined;  // file parts, as the user was asked for them
};

}  // namespace plovit::viewer3d
