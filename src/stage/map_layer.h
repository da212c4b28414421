#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sprite_handle.h"
#include "stage/map_file.h"
#include "stage/map_object.h"

namespace vantrix::platform {
class SpriteEngine;
}

namespace vantrix::stage {

class TBRMMapa;

// The place a probe of the scenery looks at: a region of engine coordinates, its edges included.
struct ProbeBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static ProbeBox At(double x, double y) { return {x, y, x, y}; }
  static ProbeBox Around(const platform::Sprite& sprite) {
    return {sprite.x, sprite.y, sprite.x + sprite.width, sprite.y + sprite.height};
  }
  // Grown to take in the point.
  void Add(double x, double y);
  bool Finite() const;
  // The sprite's rectangle [x, x + width) x [y, y + height) may meet the box: a point or overlap test
  // can only hold for such sprites. Only a rectangle that lies apart is refused, so a box or a sprite
  // whose place is no number is left to the test itself.
  bool Meets(const platform::Sprite& sprite) const {
    return !(sprite.x > right || sprite.x + sprite.width <= left || sprite.y > bottom ||
             sprite.y + sprite.height <= top);
  }
};

// A list of map objects of one role. It only refers to them: the sprite engine owns them. An object
// that died or was taken out reads as null until the list is compacted, so killing or removing an
// object during a scan, or twice, is safe.
class ListaObjetosMapa {
 public:
  explicit ListaObjetosMapa(platform::SpriteEngine& engine) : engine_(engine) {}

  void Anyadir(TBRMObjetoMapa& objeto);
  // Takes an object out (nothing happens when it is not in the list, or was taken out already).
  void Quitar(const TBRMObjetoMapa& objeto);
  // Drops the entries of objects that are gone. Not during a scan.
  void Compactar();
  // Kills every object and empties the list.
  void Vaciar();
  // By X ascending, equal X in list order.
  void OrdenarPorX();

  std::size_t Size() const { return entradas_.size(); }
  // The living object at `indice`, or null.
  TBRMObjetoMapa* Objeto(std::size_t indice) const;

  // The first object, in list order, whose picture is solid at (x, y) (engine coordinates), skipping
  // broken barriers. The scan stops at the first plane-0 object more than 512 pixels right of the point,
  // which relies on the list being sorted by X.
  TBRMObjetoMapa* ObjetoEnPunto(double x, double y) const;

  // How a scan finds its objects: through the grid of the objects that stand still where it can, or by
  // walking the whole list (what the grid must answer, and what a list it cannot serve gets).
  enum class Scan { Indexed, InOrder };

  // The objects a probe at `probeX` reaches whose rectangle meets `box`, in list order: the scan skips
  // dead and removed objects and ends at the first plane-0 object more than 512 pixels right of
  // `probeX` (so a list sorted by X is scanned up to the probe). `visit` is called on each until it
  // returns true; that object is returned, or null. `visit` may kill or remove objects, not add them.
  template <class F>
  TBRMObjetoMapa* FirstInBox(const ProbeBox& box, double probeX, F&& visit, Scan scan = Scan::Indexed) const {
    Walk walk = StartWalk(box, probeX, scan);
    while (TBRMObjetoMapa* object = Next(walk)) {
      if (visit(*object)) return object;
    }
    return nullptr;
  }
  // Scans go through the grid: the list is sorted by X and its plane-0 objects stand still.
  bool GridServes() const;

 private:
  struct Entrada {
    platform::SpriteHandle handle;
    TBRMObjetoMapa* objeto;
  };
  // A walk meets at most this many cells of the grid; a wider box walks the list.
  static constexpr int kWalkCells = 8;
  struct Cursor {
    const std::uint32_t* at = nullptr;
    const std::uint32_t* end = nullptr;
  };
  struct Walk {
    ProbeBox box;
    double cutOff = 0;    // the walk in order ends at a plane-0 object right of this
    bool inOrder = true;
    std::size_t next = 0;  // in order: the next entry
    std::size_t end = 0;   // through the grid: the first entry the scan does not reach
    std::array<Cursor, kWalkCells + 1> cursors{};
    int cursorCount = 0;
  };
  // The plane-0 objects of a stage whose plane does not follow the camera stand still (they keep the
  // place and picture the stage gave them), so where they are is known once: the grid holds them by
  // columns of the stage, each column listing the entries that reach into it in list order. It is
  // built at the first scan after the entries change. Objects of other planes move with the camera
  // and are walked.
  struct Grid {
    std::uint64_t version = 0;  // of the entries it was built from; 0: never built
    bool usable = false;
    const TBRMMapa* mapa = nullptr;
    double origin = 0;
    std::vector<std::uint32_t> cellStart;  // cell c lists cellEntries[cellStart[c] .. cellStart[c + 1])
    std::vector<std::uint32_t> cellEntries;
    std::vector<std::uint32_t> moving;     // the entries of other planes
    std::vector<double> stillX;            // the plane-0 entries' X, ascending, and their entries
    std::vector<std::uint32_t> stillEntry;
    std::vector<ProbeBox> bounds;          // by entry: a plane-0 object's rectangle, right and bottom open
    std::vector<bool> still;               // by entry
  };

  Walk StartWalk(const ProbeBox& box, double probeX, Scan scan) const;
  TBRMObjetoMapa* Next(Walk& walk) const;
  void BuildGrid() const;
  void Changed() { ++version_; }

  platform::SpriteEngine& engine_;
  std::vector<Entrada> entradas_;
  std::uint64_t version_ = 1;
  mutable Grid grid_;
};

// The scenery of a stage: its map objects by role. Must be destroyed before the stage it reads
// (TBRMMapa) and while the sprite engine lives; its objects die with it.
class CapaMapa {
 public:
  explicit CapaMapa(platform::SpriteEngine& engine);
  ~CapaMapa();
  CapaMapa(const CapaMapa&) = delete;
  CapaMapa& operator=(const CapaMapa&) = delete;

  // Reads "mapa.pmg" of the stage and creates its objects for the engine's current camera. On failure
  // sets the stage's load error (2 newer editor, 7 unknown picture, 9 bad line, 13 other game) and
  // returns false, leaving the lists empty.
  bool LeerObjetosMapa(TBRMMapa& mapa, const OpcionesDibujo& opciones);
  // Sorts ListaColision and ListaBarreras by X, as scans expect.
  void OrdenarListas();
  // Drops dead objects from every list (after the engine's sweep).
  void Compactar();

  // True when the point hits an object of the chosen lists, tested in the order collision, platforms,
  // ladders.
  bool ComprobarColisionMapaEnPixel(double x, double y, bool suelos, bool plataformas, bool escaleras) const;
  // The solid scenery a ship, shot or enemy hits at (x, y): ListaColision, then ListaBarreras.
  TBRMObjetoMapa* ObjetoSolidoEn(double x, double y) const;

  // The list that holds objects of kind `tipo` (0..6).
  ListaObjetosMapa& Lista(int tipo) { return listas_[IndiceLista(tipo)]; }
  const ListaObjetosMapa& Lista(int tipo) const { return listas_[IndiceLista(tipo)]; }
  ListaObjetosMapa& ListaColision() { return Lista(toColision); }
  ListaObjetosMapa& ListaFondo() { return Lista(toFondo); }
  ListaObjetosMapa& ListaBarreras() { return Lista(toBarrera); }
  ListaObjetosMapa& ListaEscalera() { return Lista(toEscalera); }
  ListaObjetosMapa& ListaPlataforma() { return Lista(toPlataforma); }
  ListaObjetosMapa& ListaMuerte() { return Lista(toMuerte); }

 private:
  static std::size_t IndiceLista(int tipo);
  void Vaciar();
  void Leer(TBRMMapa& mapa, const OpcionesDibujo& opciones);
  void CrearObjetos(TBRMMapa& mapa, const LineaObjetoMapa& linea, const OpcionesDibujo& opciones);

  platform::SpriteEngine& engine_;
  std::array<ListaObjetosMapa, 6> listas_;
  std::size_t objetosCreados_ = 0;
};

}  // namespace vantrix::stage
