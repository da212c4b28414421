#include "stage/map_layer.h"

#include <algorithm>
#include <cmath>
#include <exception>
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

struct FalloMapa {
  CodigoErrorCarga codigo;
};

std::shared_ptr<const platform::Picture> ImagenDeObjeto(const platform::ImageList& lista,
                                                        const std::string& nombre) {
  if (auto imagen = lista.share(nombre)) return imagen;
  if (auto imagen = lista.share(shell::CambiarExtension(nombre, ".PNG"))) return imagen;
  shell::AnyadirLog("Gráfico de objeto de mapa no encontrado: " + nombre, true);
  throw FalloMapa{ecGraficos};
}

}  // namespace

void ListaObjetosMapa::Anyadir(TBRMObjetoMapa& objeto) { entradas_.push_back({objeto.handle(), &objeto}); }

void ListaObjetosMapa::Quitar(const TBRMObjetoMapa& objeto) {
  for (Entrada& entrada : entradas_) {
    if (entrada.objeto == &objeto) entrada.handle = {};
  }
}

TBRMObjetoMapa* ListaObjetosMapa::Objeto(std::size_t indice) const {
  const Entrada& entrada = entradas_[indice];
  const platform::Sprite* vivo = engine_.get(entrada.handle);
  return vivo == entrada.objeto && !vivo->dead() ? entrada.objeto : nullptr;
}

void ListaObjetosMapa::Compactar() {
  std::size_t indice = 0;
  std::erase_if(entradas_, [&](const Entrada&) { return Objeto(indice++) == nullptr; });
}

void ListaObjetosMapa::Vaciar() {
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    if (TBRMObjetoMapa* objeto = Objeto(i)) objeto->kill();
  }
  entradas_.clear();
}

void ListaObjetosMapa::OrdenarPorX() {
  Compactar();
  std::stable_sort(entradas_.begin(), entradas_.end(),
                   [](const Entrada& a, const Entrada& b) { return a.objeto->x < b.objeto->x; });
}

TBRMObjetoMapa* ListaObjetosMapa::ObjetoEnPunto(double x, double y) const {
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    TBRMObjetoMapa* objeto = Objeto(i);
    if (objeto == nullptr) continue;
    if (objeto->Plano == 0 && objeto->x > x + kCorteBusqueda) break;
    // The rectangle first: most objects of a scan lie elsewhere, and the pixel test costs more.
    const bool dentro =
        x >= objeto->x && x < objeto->x + objeto->width && y >= objeto->y && y < objeto->y + objeto->height;
    if (dentro && !objeto->Roto() && ColisionPunto(*objeto, x, y)) return objeto;
  }
  return nullptr;
}

CapaMapa::CapaMapa(platform::SpriteEngine& engine)
    : engine_(engine),
      listas_{ListaObjetosMapa(engine), ListaObjetosMapa(engine), ListaObjetosMapa(engine),
              ListaObjetosMapa(engine), ListaObjetosMapa(engine), ListaObjetosMapa(engine)} {}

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
  Vaciar();
  return false;
}

void CapaMapa::Leer(TBRMMapa& mapa, const OpcionesDibujo& opciones) {
  const auto fichero = FicheroEnCarpeta(mapa.Path, kMapaPmg);
  if (!fichero) throw std::runtime_error("falta " + std::string(kMapaPmg));
  const std::string texto = LeerFichero(*fichero);
  const std::vector<std::string_view> lineas = LineasDeTexto(texto);
  if (lineas.empty()) throw std::runtime_error("mapa vacío");
  if (LeerVersionMapa(lineas[0]) > mapa.Version_Editor) throw FalloMapa{ecVersionNueva};
  const std::string_view juego = lineas.size() > 1 ? lineas[1] : std::string_view{};
  if (!juego.empty() && juego != mapa.Juego) throw FalloMapa{ecOtroJuego};
  for (std::size_t n = 2; n < lineas.size(); ++n) {
    if (LineaEnBlanco(lineas[n])) continue;
    CrearObjetos(mapa, LeerLineaObjetoMapa(lineas[n]), opciones);
  }
}

void CapaMapa::CrearObjetos(TBRMMapa& mapa, const LineaObjetoMapa& linea, const OpcionesDibujo& opciones) {
  auto imagen = ImagenDeObjeto(*mapa.DXImageListMapa, linea.Grafico);
  const int copias = linea.EsBarrera() ? linea.Columnas * linea.Lineas : 1;
  if (objetosCreados_ + static_cast<std::size_t>(copias) > kMaxObjetosMapa) {
    throw std::runtime_error("demasiados objetos de mapa");
  }
  LineaObjetoMapa copia = linea;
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
  mapa.AnchoMapa =
      std::max(mapa.AnchoMapa, static_cast<std::int32_t>(std::lrint(ultimo->width + ultimo->XOrig)));
  mapa.AltoMapa =
      std::max(mapa.AltoMapa, static_cast<std::int32_t>(std::lrint(ultimo->height + ultimo->YOrig)));
}

void CapaMapa::OrdenarListas() {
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
  return Lista(toBarrera).ObjetoEnPunto(x, y);
}

}  // namespace vantrix::stage
