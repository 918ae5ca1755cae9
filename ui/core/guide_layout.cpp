#include "ui/core/guide_layout.h"

GuideRect pictureRect(int windowHeight, int pictureWidth, int pictureHeight) {
  return {0.0f, static_cast<float>(windowHeight - pictureHeight), static_cast<float>(pictureWidth),
          static_cast<float>(pictureHeight)};
}
