#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/sprite_handle.h"
#include "stage/map_file.h"
#include "stage/map_object.h"

namespace vantrix::platform {
class SpriteEngine;
}

namespace vantrix::stage {

class TBRMMapa;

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

 private:
  struct Entrada {
    platform::SpriteHandle handle;
    TBRMObjetoMapa* objeto;
  };
  platform::SpriteEngine& engine_;
  std::vector<Entrada> entradas_;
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
