/*
 * Keeps the scenery objects of a stage in role lists and answers point probes against them.
 * CapaMapa reads "mapa.pmg" and creates one engine sprite per object line, or one per tile for
 * barriers, filing each in the list of its kind. ListaObjetosMapa stores a handle and a pointer
 * per entry and treats an entry as live only while the engine resolves that handle to that same
 * pointer. Scans either walk the list in order, stopping past a cut-off right of the probe, or go
 * through a grid of still plane-0 objects that is rebuilt lazily whenever the list's version
 * counter has changed.
 */
#include "stage/map_layer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "shell/log/log.h"
#include "shell/util/file_names.h"
#include "stage/field_reader.h"
#include "stage/stage.h"
#include "stage/stage_package.h"

namespace vantrix::stage {
namespace {

// Scans stop this far right of the point, at the first object of the camera's own plane.
constexpr double kCorteBusqueda = 512;
// The width of a column of the grid of still objects, and the most the grid may hold: past it (a stage
// of millions of pixels of wide objects) scans walk the list.
constexpr double kCellWidth = 64;
// Past 2^20 columns, or 2^22 entries summed over all columns, BuildGrid leaves the grid unusable
// and scans walk the list.
constexpr std::size_t kMaxCells = std::size_t{1} << 20;
constexpr std::size_t kMaxGridEntries = std::size_t{1} << 22;

// A rectangle of the grid, right and bottom open, meets a box with its edges.
bool Reaches(const ProbeBox& rect, const ProbeBox& box) {
  // The rectangle's right and bottom are exclusive while the box's edges are inclusive: a
  // rectangle spanning [0, 64) meets a box at x = 63 but not one at x = 64.
  return rect.left <= box.right && rect.right > box.left && rect.top <= box.bottom && rect.bottom > box.top;
}

// Thrown inside the reader to carry a specific load error code out to LeerObjetosMapa; any other
// exception becomes code 9 there.
struct FalloMapa {
  CodigoErrorCarga codigo;
};

std::shared_ptr<const platform::Picture> ImagenDeObjeto(const platform::ImageList& lista,
                                                        const std::string& nombre) {
  // Tries the name as written first, then the same name with a ".PNG" extension. If neither is
  // found, the miss is logged and the load ends with code 7.
  if (auto imagen = lista.share(nombre)) return imagen;
  if (auto imagen = lista.share(shell::CambiarExtension(nombre, ".PNG"))) return imagen;
  shell::AnyadirLog("Gráfico de objeto de mapa no encontrado: " + nombre, true);
  throw FalloMapa{ecGraficos};
}

}  // namespace

// Only ever widens the box, so a default box of zeros would pull in the origin; start from At(x,
// y) instead.
void ProbeBox::Add(double x, double y) {
  left = std::min(left, x);
  top = std::min(top, y);
  right = std::max(right, x);
  bottom = std::max(bottom, y);
}

bool ProbeBox::Finite() const {
  return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
}

void ListaObjetosMapa::Anyadir(TBRMObjetoMapa& objeto) {
  // Objeto later checks that the engine still resolves this handle to this pointer. Changed bumps
  // the version so the next scan rebuilds the grid.
  entradas_.push_back({objeto.handle(), &objeto});
  Changed();
}

void ListaObjetosMapa::Quitar(const TBRMObjetoMapa& objeto) {
  for (Entrada& entrada : entradas_) {
    // Only the handle is cleared, so the entry keeps its index and a running walk stays valid;
    // Objeto reads the entry as null until Compactar drops it.
    if (entrada.objeto == &objeto) entrada.handle = {};
  }
}

TBRMObjetoMapa* ListaObjetosMapa::Objeto(std::size_t indice) const {
  const Entrada& entrada = entradas_[indice];
  const platform::Sprite* vivo = engine_.get(entrada.handle);
  // Null when the handle no longer resolves, resolves to a different sprite, or the sprite is
  // marked dead.
  return vivo == entrada.objeto && !vivo->dead() ? entrada.objeto : nullptr;
}

void ListaObjetosMapa::Compactar() {
  std::size_t indice = 0;
  // Each entry is tested through Objeto by a position counted alongside it. The version changes
  // only when something was actually dropped.
  if (std::erase_if(entradas_, [&](const Entrada&) { return Objeto(indice++) == nullptr; }) > 0) Changed();
}

void ListaObjetosMapa::Vaciar() {
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    // Only live objects are killed; entries that are already dead or were taken out are skipped.
    if (TBRMObjetoMapa* objeto = Objeto(i)) objeto->kill();
  }
  entradas_.clear();
  Changed();
}

void ListaObjetosMapa::OrdenarPorX() {
  // Compacting first keeps dead entries out of the sort, whose comparison reads x through the
  // stored pointers. The stable sort keeps equal X in insertion order.
  Compactar();
  std::stable_sort(entradas_.begin(), entradas_.end(),
                   [](const Entrada& a, const Entrada& b) { return a.objeto->x < b.objeto->x; });
  Changed();
}

TBRMObjetoMapa* ListaObjetosMapa::ObjetoEnPunto(double x, double y) const {
  // The box is the single point. The cheap rectangle test comes first, then the broken-barrier
  // check, then the pixel test in ColisionPunto.
  return FirstInBox(ProbeBox::At(x, y), x, [&](const TBRMObjetoMapa& objeto) {
    const bool dentro =
        x >= objeto.x && x < objeto.x + objeto.width && y >= objeto.y && y < objeto.y + objeto.height;
    return dentro && !objeto.Roto() && ColisionPunto(objeto, x, y);
  });
}

ListaObjetosMapa::Walk ListaObjetosMapa::StartWalk(const ProbeBox& box, double probeX, Scan scan) const {
  Walk walk;
  walk.box = box;
  // For example, a probe at x = 1000 ends the scan at the first plane-0 object whose x is above
  // 1512.
  walk.cutOff = probeX + kCorteBusqueda;
  // Stays an in-order walk (inOrder is left true) on an explicit InOrder request, on a box or
  // cut-off that is not finite, or when the grid cannot serve this list.
  if (scan == Scan::InOrder || !box.Finite() || !std::isfinite(walk.cutOff) || !GridServes()) return walk;
  // Counted in doubles: a box far off the stage has no cells and no overflow.
  const auto cell = [&](double x) { return std::floor((x - grid_.origin) / kCellWidth); };
  const double first = std::max(0.0, cell(box.left));
  // cellStart has one more element than there are cells, so size − 2 is the last cell index. With
  // origin 0, a box from 100 to 200 covers cells 1 to 3.
  const double last = std::min(static_cast<double>(grid_.cellStart.size()) - 2, cell(box.right));
  // The cursor array holds 8 cells plus one slot for the moving list, so a wider box walks the
  // list instead. A box outside the grid gets no cells at all.
  if (last - first + 1 > kWalkCells) return walk;
  const std::uint32_t* entries = grid_.cellEntries.data();
  for (double c = first; c <= last; ++c) {
    const auto n = static_cast<std::size_t>(c);
    walk.cursors[static_cast<std::size_t>(walk.cursorCount++)] = {entries + grid_.cellStart[n],
                                                                 entries + grid_.cellStart[n + 1]};
  }
  // Objects of other planes sit in no cell, so their whole entry list is merged in as one more
  // cursor.
  if (!grid_.moving.empty()) {
    walk.cursors[static_cast<std::size_t>(walk.cursorCount++)] = {grid_.moving.data(),
                                                                 grid_.moving.data() + grid_.moving.size()};
  }
  // The scan ends at the first living plane-0 object right of the cut-off: those are sorted by X.
  auto k = static_cast<std::size_t>(std::upper_bound(grid_.stillX.begin(), grid_.stillX.end(), walk.cutOff) -
                                    grid_.stillX.begin());
  while (k < grid_.stillEntry.size() && Objeto(grid_.stillEntry[k]) == nullptr) ++k;
  // Entries at or past end are never returned, which matches where the in-order walk would stop;
  // with no such still object, the walk can reach the end of the list.
  walk.end = k < grid_.stillEntry.size() ? grid_.stillEntry[k] : entradas_.size();
  walk.inOrder = false;
  return walk;
}

TBRMObjetoMapa* ListaObjetosMapa::Next(Walk& walk) const {
  if (walk.inOrder) {
    while (walk.next < entradas_.size()) {
      TBRMObjetoMapa* object = Objeto(walk.next++);
      if (object == nullptr) continue;
      // This early stop relies on the list being sorted by X; on an unsorted list, objects further
      // along are never reached.
      if (object->Plano == 0 && object->x > walk.cutOff) {
        walk.next = entradas_.size();
        return nullptr;
      }
      // The rectangle first: most objects of a scan lie elsewhere, and the pixel test costs more.
      if (walk.box.Meets(*object)) return object;
    }
    return nullptr;
  }
  // The cells and the moving objects each list entries in order: take the lowest entry of any.
  for (;;) {
    // Starting from end means only entries before the stopping entry can be chosen.
    std::size_t lowest = walk.end;
    for (int c = 0; c < walk.cursorCount; ++c) {
      const Cursor& cursor = walk.cursors[static_cast<std::size_t>(c)];
      if (cursor.at != cursor.end) lowest = std::min<std::size_t>(lowest, *cursor.at);
    }
    if (lowest >= walk.end) return nullptr;
    // Every cursor sitting on that entry moves past it. An object spanning several cells is listed
    // in each of them, and this is how it comes out only once.
    for (int c = 0; c < walk.cursorCount; ++c) {
      Cursor& cursor = walk.cursors[static_cast<std::size_t>(c)];
      if (cursor.at != cursor.end && *cursor.at == lowest) ++cursor.at;
    }
    // Still entries are filtered against the bounds stored at build time without touching the
    // sprite; moving entries go straight to the live test.
    if (grid_.still[lowest] && !Reaches(grid_.bounds[lowest], walk.box)) continue;
    TBRMObjetoMapa* object = Objeto(lowest);
    if (object != nullptr && walk.box.Meets(*object)) return object;
  }
}

bool ListaObjetosMapa::GridServes() const {
  // Any add, sort or compaction bumps version_, so the first scan after one of them rebuilds the
  // grid.
  if (grid_.version != version_) BuildGrid();
  // A stage whose plane 0 follows the camera moves those objects too.
  return grid_.usable &&
         (grid_.mapa == nullptr || (grid_.mapa->MultPlanoX[0] == 0 && grid_.mapa->MultPlanoY[0] == 0));
}

void ListaObjetosMapa::BuildGrid() const {
  // Starts from an empty, unusable grid; each early return below leaves it that way.
  grid_ = Grid{};
  grid_.version = version_;
  // Entries are stored as 32-bit indices.
  if (entradas_.size() >= std::numeric_limits<std::uint32_t>::max()) return;
  grid_.still.assign(entradas_.size(), false);
  grid_.bounds.assign(entradas_.size(), ProbeBox{});
  double left = std::numeric_limits<double>::infinity();
  double right = -left;
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    const TBRMObjetoMapa* object = Objeto(i);
    if (object == nullptr) continue;  // gone for good
    const auto entry = static_cast<std::uint32_t>(i);
    if (object->Plano != 0) {
      grid_.moving.push_back(entry);
      continue;
    }
    // Standing still: where the stage put it, on a plane the camera does not move, sorted by X.
    if (grid_.mapa == nullptr) grid_.mapa = &object->Mapa;
    const bool still = &object->Mapa == grid_.mapa && grid_.mapa->MultPlanoX[0] == 0 &&
                       grid_.mapa->MultPlanoY[0] == 0 && object->x == object->XOrig && object->y == object->YOrig;
    // A single plane-0 object that has moved, belongs to another stage, has no finite place, or
    // breaks X order makes the whole grid unusable.
    if (!still || !std::isfinite(object->x) || !std::isfinite(object->y) ||
        (!grid_.stillX.empty() && object->x < grid_.stillX.back())) {
      return;
    }
    grid_.still[i] = true;
    grid_.bounds[i] = ProbeBox::Around(*object);
    grid_.stillX.push_back(object->x);
    grid_.stillEntry.push_back(entry);
    left = std::min(left, object->x);
    right = std::max(right, object->x + object->width);
  }
  grid_.origin = grid_.stillX.empty() ? 0 : left;
  const auto cell = [&](double x) {
    return static_cast<std::size_t>(std::max(0.0, std::floor((x - grid_.origin) / kCellWidth)));
  };
  // For example, still objects spanning x from 0 to 200 give floor(200 / 64) + 1 = 4 cells.
  const double cellCount = grid_.stillX.empty() ? 1 : std::floor((right - left) / kCellWidth) + 1;
  if (cellCount > static_cast<double>(kMaxCells)) return;
  const auto cells = static_cast<std::size_t>(cellCount);
  // Counted first, then filled: each column lists its entries in list order.
  std::vector<std::uint32_t> start(cells + 1, 0);
  std::size_t total = 0;
  for (std::uint32_t entry : grid_.stillEntry) {
    const ProbeBox& r = grid_.bounds[entry];
    const std::size_t last = std::min(cells - 1, cell(r.right));
    for (std::size_t c = cell(r.left); c <= last; ++c) ++start[c + 1];
    total += last - cell(r.left) + 1;
    if (total > kMaxGridEntries) return;
  }
  for (std::size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
  grid_.cellStart = start;
  grid_.cellEntries.resize(total);
  for (std::uint32_t entry : grid_.stillEntry) {
    const ProbeBox& r = grid_.bounds[entry];
    const std::size_t last = std::min(cells - 1, cell(r.right));
    // start now serves as write cursors, while cellStart already holds the copied offsets. Because
    // stillEntry ascends, each cell lists its entries in ascending order, which the merge in Next
    // depends on.
    for (std::size_t c = cell(r.left); c <= last; ++c) grid_.cellEntries[start[c]++] = entry;
  }
  grid_.usable = true;
}

// Six lists serve seven kinds, because both barrier kinds share one list.
CapaMapa::CapaMapa(platform::SpriteEngine& engine)
    : engine_(engine),
      listas_{ListaObjetosMapa(engine), ListaObjetosMapa(engine), ListaObjetosMapa(engine),
              ListaObjetosMapa(engine), ListaObjetosMapa(engine), ListaObjetosMapa(engine)} {}

// Kills the objects, so the engine must still be alive at this point.
CapaMapa::~CapaMapa() { Vaciar(); }

std::size_t CapaMapa::IndiceLista(int tipo) {
  // Both kinds of barrier share one list.
  static constexpr std::array<std::size_t, kTiposObjetoMapa> kLista{0, 1, 2, 2, 3, 4, 5};
  if (tipo < 0 || tipo >= kTiposObjetoMapa) throw std::out_of_range("tipo de objeto de mapa");
  return kLista[static_cast<std::size_t>(tipo)];
}

void CapaMapa::Vaciar() {
  for (ListaObjetosMapa& lista : listas_) lista.Vaciar();
  objetosCreados_ = 0;
}

bool CapaMapa::LeerObjetosMapa(TBRMMapa& mapa, const OpcionesDibujo& opciones) {
  try {
    Vaciar();
    // The previous stage's objects are killed and swept from the engine before the new ones are
    // created. A failure at this step is reported as code 7.
    engine_.sweepDead();
  } catch (const std::exception& e) {
    shell::LogError(e, "Error al vaciar los objetos del mapa");
    mapa.ErrorDeCarga = ecGraficos;
    return false;
  }
  try {
    Leer(mapa, opciones);
    return true;
  } catch (const FalloMapa& fallo) {
    mapa.ErrorDeCarga = fallo.codigo;
  } catch (const std::exception& e) {
    shell::LogError(e, "Error al leer los objetos del mapa");
    mapa.ErrorDeCarga = ecDecorado;
  }
  // Any failure kills whatever was created so far and leaves the lists empty.
  Vaciar();
  return false;
}

void CapaMapa::Leer(TBRMMapa& mapa, const OpcionesDibujo& opciones) {
  const auto fichero = FicheroEnCarpeta(mapa.Path, kMapaPmg);
  if (!fichero) throw std::runtime_error("falta " + std::string(kMapaPmg));
  const std::string texto = LeerFichero(*fichero);
  const std::vector<std::string_view> lineas = LineasDeTexto(texto);
  if (lineas.empty()) throw std::runtime_error("mapa vacío");
  // A map written by a later editor version than the stage's own is refused with code 2.
  if (LeerVersionMapa(lineas[0]) > mapa.Version_Editor) throw FalloMapa{ecVersionNueva};
  // The second line names the game; a missing or empty line is accepted.
  const std::string_view juego = lineas.size() > 1 ? lineas[1] : std::string_view{};
  if (!juego.empty() && juego != mapa.Juego) throw FalloMapa{ecOtroJuego};
  // Object lines start on the third line. A single bad line throws and fails the whole load with
  // code 9.
  for (std::size_t n = 2; n < lineas.size(); ++n) {
    if (LineaEnBlanco(lineas[n])) continue;
    CrearObjetos(mapa, LeerLineaObjetoMapa(lineas[n]), opciones);
  }
}

void CapaMapa::CrearObjetos(TBRMMapa& mapa, const LineaObjetoMapa& linea, const OpcionesDibujo& opciones) {
  auto imagen = ImagenDeObjeto(*mapa.DXImageListMapa, linea.Grafico);
  // A barrier becomes one sprite per tile; any other object becomes one sprite drawn as a grid.
  const int copias = linea.EsBarrera() ? linea.Columnas * linea.Lineas : 1;
  // Checked before anything is created: with 199990 objects already made, a 4 by 4 barrier (16
  // tiles) would pass 200000 and throws.
  if (objetosCreados_ + static_cast<std::size_t>(copias) > kMaxObjetosMapa) {
    throw std::runtime_error("demasiados objetos de mapa");
  }
  LineaObjetoMapa copia = linea;
  // Tiles step by one pattern: a 32 by 16 picture with 3 columns places copies at X, X + 32 and X
  // + 64.
  const int pasoX = linea.EsBarrera() ? imagen->patternWidth() : 0;
  const int pasoY = linea.EsBarrera() ? imagen->patternHeight() : 0;
  const TBRMObjetoMapa* ultimo = nullptr;
  for (int columna = 0; columna < (linea.EsBarrera() ? linea.Columnas : 1); ++columna) {
    for (int fila = 0; fila < (linea.EsBarrera() ? linea.Lineas : 1); ++fila) {
      copia.X = linea.X + columna * pasoX;
      copia.Y = linea.Y + fila * pasoY;
      auto& objeto = engine_.create<TBRMObjetoMapa>(mapa, copia, imagen, opciones);
      Lista(linea.Tipo).Anyadir(objeto);
      ultimo = &objeto;
    }
  }
  objetosCreados_ += static_cast<std::size_t>(copias);
  if (ultimo == nullptr) return;  // a barrier with no tiles
  // The map size grows to cover the far edge of the last sprite, which for a barrier is its
  // bottom-right tile.
  mapa.AnchoMapa =
      std::max(mapa.AnchoMapa, static_cast<std::int32_t>(std::lrint(ultimo->width + ultimo->XOrig)));
  mapa.AltoMapa =
      std::max(mapa.AltoMapa, static_cast<std::int32_t>(std::lrint(ultimo->height + ultimo->YOrig)));
}

void CapaMapa::OrdenarListas() {
  // Only these two lists are sorted; the scans in ObjetoSolidoEn read them.
  ListaColision().OrdenarPorX();
  ListaBarreras().OrdenarPorX();
}

void CapaMapa::Compactar() {
  for (ListaObjetosMapa& lista : listas_) lista.Compactar();
}

bool CapaMapa::ComprobarColisionMapaEnPixel(double x, double y, bool suelos, bool plataformas,
                                            bool escaleras) const {
  return (suelos && Lista(toColision).ObjetoEnPunto(x, y)) ||
         (plataformas && Lista(toPlataforma).ObjetoEnPunto(x, y)) ||
         (escaleras && Lista(toEscalera).ObjetoEnPunto(x, y));
}

TBRMObjetoMapa* CapaMapa::ObjetoSolidoEn(double x, double y) const {
  if (TBRMObjetoMapa* objeto = Lista(toColision).ObjetoEnPunto(x, y)) return objeto;
  // This list also holds regenerable barriers.
  return Lista(toBarrera).ObjetoEnPunto(x, y);
}

}  // namespace vantrix::stage
