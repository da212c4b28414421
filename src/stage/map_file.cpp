/*
 * Parses the text of "mapa.pmg": the editor version on its first line and each map object line
 * after that. Both parsers throw std::runtime_error on bad input, which the map layer reader
 * reports as load error 9.
 */
#include "stage/map_file.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/ini_file.h"
#include "platform/text.h"
#include "stage/field_reader.h"
#include "stage/stage_package.h"

namespace vantrix::stage {
namespace {

// Inclusive on both ends; the message names the field and the value that failed.
void ComprobarRango(int valor, int minimo, int maximo, const char* campo) {
  if (valor < minimo || valor > maximo) {
    throw std::runtime_error(std::string(campo) + " fuera de rango: " + std::to_string(valor));
  }
}

}  // namespace

LineaObjetoMapa LeerLineaObjetoMapa(std::string_view linea) {
  LectorCampos campos(linea);
  LineaObjetoMapa objeto;
  objeto.X = campos.Entero();
  objeto.Y = campos.Entero();
  objeto.Columnas = campos.Entero();
  objeto.Lineas = campos.Entero();
  objeto.Z = campos.Entero();
  objeto.Grafico = SinBlancos(campos.Texto());
  objeto.Tipo = campos.Entero();
  // The trailing fields are optional, and a line that ends early keeps the struct defaults (plane
  // 0, alpha 255, no animation).
  if (campos.QuedanCampos()) objeto.VelocidadAnim = campos.Entero();
  if (campos.QuedanCampos()) objeto.Plano = campos.Entero();
  if (campos.QuedanCampos()) objeto.Alpha = campos.Entero();
  if (campos.QuedanCampos()) objeto.TipoDraw = campos.Entero();
  if (campos.QuedanCampos()) objeto.PauseAnim = campos.Entero();

  ComprobarRango(objeto.Tipo, 0, kTiposObjetoMapa - 1, "Tipo");
  ComprobarRango(objeto.Plano, 0, kPlanos - 1, "Plano");
  // Barriers get the lower cap because every copy becomes its own sprite: 100 columns by 100 rows
  // already means 10000 objects.
  const int maxCopias = objeto.EsBarrera() ? kMaxCopiasBarreraPorLado : kMaxCopiasPorLado;
  // Zero copies is an empty object (or a barrier with no tiles), not a broken map.
  ComprobarRango(objeto.Columnas, 0, maxCopias, "Columnas");
  ComprobarRango(objeto.Lineas, 0, maxCopias, "Lineas");
  if (objeto.Grafico.empty()) throw std::runtime_error("objeto sin gráfico");
  return objeto;
}

double LeerVersionMapa(std::string_view linea) {
  std::string texto(platform::trim(linea));
  // A decimal comma becomes a point, so "17,5" and "17.5" both parse as 17.5.
  std::replace(texto.begin(), texto.end(), ',', '.');
  const auto version = platform::parseReal(texto);
  if (!version) throw std::runtime_error("versión de mapa no válida: '" + texto + "'");
  return *version;
}

}  // namespace vantrix::stage
