// `TJugador::ActualizarValoresJugador`: the ship's colour slot, its skin and flag pictures, its depth.
#include <algorithm>
#include <set>
#include <string>

#include "platform/image_list.h"
#include "platform/paths.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/shield.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

constexpr int kSkinFrames = 10;
constexpr int kLocalDepth = 10;
constexpr int kRemoteDepth = 9;

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char p, unsigned char q) { return std::tolower(p) == std::tolower(q); });
}

// The entry of `names` that `wanted` names, ignoring case; nothing for a name not listed. Names from
// peers reach the folders only through this.
const std::string* Listed(const std::vector<std::string>& names, std::string_view wanted) {
  if (!platform::isPlainName(wanted)) return nullptr;
  const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, wanted); });
  return found == names.end() ? nullptr : &*found;
}

}  // namespace

void TJugador::ActualizarValoresJugador(bool actualizarNave) {
  if (actualizarNave) {
    std::set<int> used;
    for (const TJugador* other : world_.players.Ships()) {
      if (other != this) used.insert(other->IndiceColor);
    }
    IndiceColor = 1;
    while (used.count(IndiceColor) != 0) ++IndiceColor;
  }
  const std::string picture = "Jugador" + std::to_string(IndiceColor);
  if (!SameName(Nave, NavePuesta)) LoadSkin(picture);
  SetImage(*this, world_.images, picture);
  if (!SameName(Pais, PaisPuesto)) LoadFlag();
  setZ(Local ? kLocalDepth : kRemoteDepth);
  if (auto* field = Shield2()) {
    field->setZ(world_.Lights() ? 11 : 8);
    field->alpha = world_.Lights() ? 150 : 255;
  }
}

// A skin is one of the validated ship pictures: ten frames side by side, the transparent colour at
// the bottom-left pixel. A name that is not one of them leaves the picture as it is.
void TJugador::LoadSkin(const std::string& picture) {
  const std::string* listed = Listed(world_.folders.ListaNaves, Nave);
  if (listed == nullptr) return;
  const auto file = platform::resolveName(world_.folders.naves, *listed + ".bmp");
  if (!file) return;
  std::string error;
  platform::Picture* skin = world_.images.addFile(picture, *file, {}, error);
  if (skin == nullptr || skin->width() < kSkinFrames) return;
  NavePuesta = Nave;
  skin->setLayout({skin->width() / kSkinFrames, skin->height()});
  skin->setTransparent(true);
  skin->takeTransparentColorFrom(0, skin->height() - 1);
}

// A flag that is not among the game's flags becomes the Spanish one, the game's default.
void TJugador::LoadFlag() {
  const std::string* listed = Listed(world_.folders.ListaPaises, Pais);
  Pais = listed != nullptr ? *listed : "es";
  PaisPuesto = Pais;
  const auto file = platform::resolveName(world_.folders.paises, Pais + ".gif");
  if (!file) return;
  std::string error;
  if (platform::Picture* flag = world_.images.addFile("Pais" + std::to_string(IndiceColor), *file, {}, error)) {
    flag->setTransparent(false);
  }
}

}  // namespace vantrix::ship
