/*
 * Reads and writes the replay text: a signature line, header lines (seed, fixed step, stage, ship,
 * settings), an "input" line, then tick-stamped state, key and typed-text lines. Lector parses the
 * text line by line and stops at the first fault, which it reports with its line number.
 * EscribirReplay writes a Replay back in the same form. GrabadorEntrada builds a Replay during
 * play and keeps only state changes. ComprobacionReplay folds positions and score into a 64-bit
 * hash.
 */
#include "shell/replay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

#include "shell/util/keys.h"

namespace vantrix::shell {

namespace {

constexpr std::string_view kFirma = "vantrix-replay";
// The checksum samples only ticks that are multiples of this value, such as 0, 100 and 200.
constexpr long long kIntervaloComprobacion = 100;

struct NombreEstado {
  std::string_view nombre;
  std::uint64_t bit;
};
// The array order is also the order in which EscribirEstados joins the names, so 16|1 is written
// "up+fire".
constexpr std::array<NombreEstado, 7> kEstados = {
    {{"up", 1}, {"down", 2}, {"left", 4}, {"right", 8}, {"fire", 16}, {"take", 32}, {"speed", 64}}};
// Holds the sum of the seven state bits; the recorder drops any bit above them.
constexpr std::uint64_t kTodosLosEstados = 127;

// An all-blank text gives an empty view; " ab\r" gives "ab".
std::string_view Recortar(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t\r");
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(" \t\r") - inicio + 1);
}

// The whole text must parse, so "", " 5", "+5", "5x" and overflowing values give nullopt.
template <typename Numero>
std::optional<Numero> Numero_(std::string_view texto) {
  Numero valor{};
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

// An empty text also gives 0. An unknown or empty name fails, so "up++down" fails. "left+fire"
// gives 4|16 = 20.
std::optional<std::uint64_t> LeerEstados(std::string_view texto) {
  if (texto == "none") return 0;
  std::uint64_t estados = 0;
  while (!texto.empty()) {
    const std::size_t mas = texto.find('+');
    const std::string_view nombre = texto.substr(0, mas);
    const auto it = std::find_if(kEstados.begin(), kEstados.end(),
                                 [&](const NombreEstado& e) { return e.nombre == nombre; });
    if (it == kEstados.end()) return std::nullopt;
    estados |= it->bit;
    texto = mas == std::string_view::npos ? std::string_view() : texto.substr(mas + 1);
    // Without this check, a trailing '+' would end the loop silently and the text would pass.
    if (mas != std::string_view::npos && texto.empty()) return std::nullopt;
  }
  return estados;
}

// A key by the name the help gives it, or by its virtual-key number; 0 for none.
int CodigoTecla(std::string_view nombre) {
  // Numeric text never falls back to a name lookup: 0 or 300 gives 0.
  if (const std::optional<int> numero = Numero_<int>(nombre))
    return *numero > 0 && *numero < 256 ? *numero : 0;
  // When several codes share a name, the name reads back as the lowest of them.
  for (int codigo = 1; codigo < 256; ++codigo) {
    if (NombreTecla(codigo) == nombre) return codigo;
  }
  return 0;
}

// What a key types beside its press: the four keys whose character the window makes itself.
std::string CaracterTecla(int tecla) {
  // Only these four codes carry a character, which is the code itself as one char.
  switch (tecla) {
    case 8:
    case 9:
    case 13:
    case 27:
      return std::string(1, static_cast<char>(tecla));
    default:
      return {};
  }
}

constexpr std::string_view kAlt = "alt+";

// Typed text between double quotes is taken as it stands.
std::string_view SinComillas(std::string_view texto) {
  // Only a pair of quotes at both ends is stripped; a lone '"' stays.
  const bool entreComillas = texto.size() >= 2 && texto.front() == '"' && texto.back() == '"';
  return entreComillas ? texto.substr(1, texto.size() - 2) : texto;
}

// Text whose ends a line would lose, or that reads as quoted, goes between quotes.
std::string TextoEscrito(std::string_view texto) {
  // The quoting keeps the text intact through SinComillas and Recortar. For example, text that is
  // itself `"x"` is written `""x""` and reads back as `"x"`.
  const bool quoted = texto.empty() || texto != Recortar(texto) || texto.front() == '"';
  return quoted ? "\"" + std::string(texto) + "\"" : std::string(texto);
}

// A key by its name when the name reads back as the same key, else by its number.
std::string NombreEscrito(const TeclaReplay& tecla) {
  const std::string nombre = NombreTecla(tecla.tecla);
  // A name shared with a lower code, or a name made only of digits, fails the round trip and is
  // written as its number.
  const bool porNombre = !nombre.empty() && nombre == Recortar(nombre) && CodigoTecla(nombre) == tecla.tecla;
  return (tecla.alt ? std::string(kAlt) : std::string()) + (porNombre ? nombre : std::to_string(tecla.tecla));
}

std::string EscribirEstados(std::uint64_t estados) {
  std::string texto;
  for (const NombreEstado& e : kEstados) {
    if ((estados & e.bit) == 0) continue;
    if (!texto.empty()) texto += '+';
    texto += e.nombre;
  }
  // Bits outside the seven states are dropped; 72 (8+64) gives "right+speed".
  return texto.empty() ? "none" : texto;
}

// Reads the header and the input lines, stopping at the first fault.
class Lector {
 public:
  LecturaReplay Leer(std::string_view texto) {
    while (error_.empty() && !texto.empty()) {
      const std::size_t fin = texto.find('\n');
      ++linea_;
      Linea(Recortar(texto.substr(0, fin)));
      texto = fin == std::string_view::npos ? std::string_view() : texto.substr(fin + 1);
    }
    // An empty or header-only text also yields no replay; this message carries no line prefix.
    if (error_.empty() && !enEntrada_) error_ = "no \"input\" line: the text ends in its header";
    if (!error_.empty()) return {std::nullopt, error_};
    return {std::move(replay_), {}};
  }

 private:
  // Blank and '#' lines are still counted, so line numbers in error messages match the text. Until
  // the signature passes, each meaningful line goes to Firma; after "input", each goes to Entrada.
  void Linea(std::string_view linea) {
    if (linea.empty() || linea.front() == '#') return;
    const std::size_t espacio = linea.find(' ');
    const std::string_view clave = linea.substr(0, espacio);
    const std::string_view valor =
        espacio == std::string_view::npos ? std::string_view() : Recortar(linea.substr(espacio));
    if (linea_ == 1 || !firmado_) return Firma(clave, valor);
    if (enEntrada_) return Entrada(clave, valor);
    Cabecera(clave, valor);
  }

  void Firma(std::string_view clave, std::string_view valor) {
    if (clave != kFirma) return Fallo("not a replay (it must start with \"vantrix-replay\")");
    // The version must be a plain integer, so "1.0" fails.
    if (Numero_<int>(valor) != Replay::kVersion)
      return Fallo("format version " + std::string(valor) + " is not 1");
    firmado_ = true;
  }

  // Header keys may come in any order and may repeat, with the last value winning. "input" must
  // stand alone, and a fixed step of 0 at that point counts as missing.
  void Cabecera(std::string_view clave, std::string_view valor) {
    if (clave == "seed") {
      Asignar(clave, Numero_<std::uint32_t>(valor), replay_.seed);
    } else if (clave == "fixed-step") {
      Asignar(clave, Numero_<int>(valor), replay_.fixedStepMs);
      // The range is checked only after a successful parse, so a non-number gets the whole-number
      // message instead.
      if (error_.empty() && (replay_.fixedStepMs < 1 || replay_.fixedStepMs > 100))
        Fallo("fixed-step must be 1 to 100");
    } else if (clave == "stage") {
      replay_.stage = std::string(valor);
    } else if (clave == "ship") {
      replay_.ajustes.Nave = std::string(valor);
    } else if (clave == "settings") {
      Ajustes(valor);
    } else if (clave == "input" && valor.empty()) {
      enEntrada_ = true;
      if (replay_.fixedStepMs == 0) Fallo("no fixed-step in the header: a replay needs one");
    } else {
      Fallo("unknown header line \"" + std::string(clave) + "\"");
    }
  }

  // Fields that are not named keep their values. A flag is true for any non-zero number. The first
  // part that is malformed or unknown stops the read.
  void Ajustes(std::string_view valor) {
    std::map<std::string_view, int> leidos;
    std::istringstream partes{std::string(valor)};
    for (std::string parte; error_.empty() && partes >> parte;) {
      const std::size_t igual = parte.find('=');
      const std::optional<int> numero =
          igual == std::string::npos ? std::nullopt : Numero_<int>(std::string_view(parte).substr(igual + 1));
      if (!numero) return Fallo("setting \"" + parte + "\" is not NAME=NUMBER");
      const std::string nombre = parte.substr(0, igual);
      AjustesCarrera& a = replay_.ajustes;
      if (nombre == "NumVidas") {
        a.NumVidas = *numero;
      } else if (nombre == "Invulnerable") {
        a.Invulnerable = *numero != 0;
      } else if (nombre == "MaxOptions") {
        a.MaxOptions = *numero;
      } else if (nombre == "MaxOptionsTotal") {
        a.MaxOptionsTotal = *numero;
      } else if (nombre == "AceleracionProgresiva") {
        a.AceleracionProgresiva = *numero != 0;
      } else if (nombre == "InvertirDireccion") {
        a.InvertirDireccion = *numero != 0;
      } else {
        Fallo("unknown setting \"" + nombre + "\"");
      }
    }
  }

  void Entrada(std::string_view clave, std::string_view valor) {
    const std::optional<long long> tick = Numero_<long long>(clave);
    // Key lines and state lines keep separate tick orders. State ticks must rise strictly, so 10
    // followed by 10 fails.
    if (!tick || *tick < 0) return Fallo("\"" + std::string(clave) + "\" is not a tick number");
    if (valor.starts_with("key ") || valor.starts_with("type ")) return Tecla(*tick, valor);
    if (!replay_.cambios.empty() && *tick <= replay_.cambios.back().tick)
      return Fallo("ticks must grow line by line");
    const std::optional<std::uint64_t> estados = LeerEstados(valor);
    if (!estados)
      return Fallo("\"" + std::string(valor) +
                   "\" is not none or states joined by + (up, down, left, right, fire, take, speed)");
    replay_.cambios.push_back({*tick, *estados});
  }

  // Key ticks may repeat but never go back. "alt+" counts only when a valid key follows it;
  // otherwise the whole argument, "alt+" included, is looked up as one key.
  void Tecla(long long tick, std::string_view valor) {
    if (!replay_.teclas.empty() && tick < replay_.teclas.back().tick)
      return Fallo("key ticks must not go back");
    const std::size_t espacio = valor.find(' ');
    const std::string_view argumento = Recortar(valor.substr(espacio + 1));
    if (valor.starts_with("type ")) {
      replay_.teclas.push_back({tick, 0, std::string(SinComillas(argumento))});
      return;
    }
    const bool alt = argumento.starts_with(kAlt) && CodigoTecla(argumento.substr(kAlt.size())) != 0;
    const int tecla = CodigoTecla(alt ? argumento.substr(kAlt.size()) : argumento);
    if (tecla == 0) return Fallo("\"" + std::string(argumento) + "\" is not a key name or number");
    replay_.teclas.push_back({tick, tecla, CaracterTecla(tecla), alt});
  }

  template <typename Numero>
  void Asignar(std::string_view clave, std::optional<Numero> valor, Numero& destino) {
    if (!valor) return Fallo(std::string(clave) + " needs a whole number");
    destino = *valor;
  }

  void Fallo(std::string mensaje) { error_ = "line " + std::to_string(linea_) + ": " + mensaje; }

  Replay replay_;
  std::string error_;
  int linea_ = 0;
  bool firmado_ = false;
  // Once this is set, no header line is accepted and every line must start with a tick.
  bool enEntrada_ = false;
};

}  // namespace

// Relies on cambios rising in tick order. A state holds until the next change, and before the
// first change no state is held. With changes at 0 (up) and 50 (none), ticks 0 to 49 give up and
// tick 50 onward gives 0.
std::uint64_t Replay::EstadosEn(long long tick) const {
  const auto despues = std::upper_bound(cambios.begin(), cambios.end(), tick,
                                        [](long long t, const CambioEntrada& c) { return t < c.tick; });
  return despues == cambios.begin() ? 0 : std::prev(despues)->estados;
}

// Unlike states, key entries hold only for their exact tick.
std::vector<TeclaReplay> Replay::TeclasEn(long long tick) const {
  std::vector<TeclaReplay> delTick;
  for (const TeclaReplay& tecla : teclas) {
    if (tecla.tick == tick) delTick.push_back(tecla);
  }
  return delTick;
}

LecturaReplay LeerReplay(std::string_view texto) { return Lector().Leer(texto); }

// Ship and all six settings are always written, with bools as 1 or 0, the form Ajustes reads back.
std::string EscribirReplay(const Replay& r) {
  const AjustesCarrera& a = r.ajustes;
  std::ostringstream texto;
  texto << kFirma << ' ' << Replay::kVersion << "\nseed " << r.seed << "\nfixed-step " << r.fixedStepMs;
  if (!r.stage.empty()) texto << "\nstage " << r.stage;
  texto << "\nship " << a.Nave << "\nsettings NumVidas=" << a.NumVidas << " Invulnerable=" << a.Invulnerable
        << " MaxOptions=" << a.MaxOptions << " MaxOptionsTotal=" << a.MaxOptionsTotal
        << " AceleracionProgresiva=" << a.AceleracionProgresiva
        << " InvertirDireccion=" << a.InvertirDireccion << "\ninput\n";
  // Lines in tick order, the states before the keys of the same tick.
  auto tecla = r.teclas.begin();
  // The shared iterator writes each key once. Keys below a change's tick go before it, and keys at
  // that tick go after it.
  const auto escribirTeclasHasta = [&](long long tick) {
    for (; tecla != r.teclas.end() && tecla->tick < tick; ++tecla) {
      texto << tecla->tick
            << (tecla->tecla != 0 ? " key " + NombreEscrito(*tecla) : " type " + TextoEscrito(tecla->texto))
            << '\n';
    }
  };
  for (const CambioEntrada& c : r.cambios) {
    escribirTeclasHasta(c.tick);
    texto << c.tick << ' ' << EscribirEstados(c.estados) << '\n';
  }
  // Writes the keys that come after the last state change.
  escribirTeclasHasta(std::numeric_limits<long long>::max());
  return texto.str();
}

// The first call always appends, even a 0. With ticks 0:0, 1:0, 2:up, only (0,0) and (2,1) are
// stored.
void GrabadorEntrada::Anotar(long long tick, std::uint64_t estados) {
  estados &= kTodosLosEstados;
  const std::uint64_t antes = replay_.cambios.empty() ? 0 : replay_.cambios.back().estados;
  if (estados != antes || replay_.cambios.empty()) replay_.cambios.push_back({tick, estados});
}

void GrabadorEntrada::AnotarTecla(long long tick, int tecla, bool alt) {
  replay_.teclas.push_back({tick, tecla, CaracterTecla(tecla), alt});
}

// Line breaks are dropped so that the entry fits one line. Text at the same tick as the previous
// text entry joins it, so "a" then "b" at tick 9 becomes one "9 type ab" line.
void GrabadorEntrada::AnotarTexto(long long tick, std::string_view texto) {
  std::string limpio;
  for (const char c : texto) {
    if (c != '\n' && c != '\r') limpio += c;
  }
  if (limpio.empty()) return;
  std::vector<TeclaReplay>& teclas = replay_.teclas;
  if (!teclas.empty() && teclas.back().tick == tick && teclas.back().tecla == 0) {
    teclas.back().texto += limpio;
  } else {
    teclas.push_back({tick, 0, std::move(limpio)});
  }
}

void ComprobacionReplay::Anotar(long long tick, double x, double y, std::int64_t puntos) {
  if (tick % kIntervaloComprobacion != 0) return;
  // Positions to a thousandth of a pixel: the same run gives the same figures on one machine.
  Mezclar(static_cast<std::uint64_t>(std::llround(x * 1000)));
  Mezclar(static_cast<std::uint64_t>(std::llround(y * 1000)));
  Mezclar(static_cast<std::uint64_t>(puntos));
}

// XORs in each byte, low byte first, then multiplies by the 64-bit FNV prime, so both byte order
// and call order change the hash.
void ComprobacionReplay::Mezclar(std::uint64_t valor) {
  for (int i = 0; i < 8; ++i) {
    hash_ ^= (valor >> (8 * i)) & 0xFF;
    hash_ *= 1099511628211ULL;
  }
}

std::string ComprobacionReplay::Texto() const {
  char texto[17];
  // Sixteen zero-padded hex digits plus the terminator exactly fill the buffer.
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(hash_));
  return texto;
}

}  // namespace vantrix::shell
