/*
 * Parses the program's arguments into `OpcionesPrograma` with a single-pass reader, and stops at
 * the first error, which becomes the result's message. Options take their value either inline
 * ("--seed=5") or from the next argument; the single flags refuse an inline value. Combinations
 * are checked only after every argument has parsed. `SeguirReplay` then checks the chosen options
 * against a replay's header and adopts the header's values.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "shell/replay.h"

namespace vantrix::shell {

namespace {

template <typename Numero>
std::optional<Numero> LeerNumero(std::string_view texto, Numero minimo, Numero maximo) {
  Numero valor{};
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size() || valor < minimo || valor > maximo) {
    return std::nullopt;
  }
  return valor;
}

class Lector {
 public:
  explicit Lector(std::span<const char* const> argumentos) : argumentos_(argumentos) {}

  LineaDeComandos Leer() {
    while (resultado_.error.empty() && siguiente_ < argumentos_.size()) Opcion(argumentos_[siguiente_++]);
    if (resultado_.error.empty()) Combinaciones(resultado_.opciones);
    return resultado_;
  }

 private:
  void Opcion(std::string_view argumento) {
    std::string_view nombre = argumento;
    std::optional<std::string_view> enLinea;
    // Only "--" arguments are split, and only at the first '=': "--name=a=b" gives the value
    // "a=b".
    if (const std::size_t igual = argumento.find('=');
        argumento.starts_with("--") && igual != std::string_view::npos) {
      nombre = argumento.substr(0, igual);
      enLinea = argumento.substr(igual + 1);
    }
    OpcionesPrograma& o = resultado_.opciones;
    // A flag given an inline value, such as "--headless=1", fails every branch and is reported as
    // an unknown option.
    if (nombre == "--headless" && !enLinea) {
      o.headless = true;
    } else if (nombre == "--no-draw" && !enLinea) {
      o.noDraw = true;
    } else if (nombre == "--help" && !enLinea) {
      o.help = true;
    } else if (nombre == "--frames") {
      OpcionNumerica(nombre, enLinea, o.frames, 1LL, 1'000'000'000LL);
    } else if (nombre == "--fixed-step") {
      OpcionNumerica(nombre, enLinea, o.fixedStepMs, 1, kMaxFixedStepMs);
    } else if (nombre == "--seed") {
      OpcionNumerica(nombre, enLinea, o.seed, std::uint32_t{0}, UINT32_MAX);
    } else if (nombre == "--screenshot") {
      Ruta(nombre, enLinea, o.screenshot);
    } else if (nombre == "--data-dir") {
      Ruta(nombre, enLinea, o.dataDir);
    } else if (nombre == "--record") {
      Ruta(nombre, enLinea, o.record);
    } else if (nombre == "--replay") {
      Ruta(nombre, enLinea, o.replay);
    } else if (nombre == "--stage") {
      Fase(nombre, enLinea, o.stage);
    } else if (nombre == "--join") {
      Union(nombre, enLinea);
    } else if (nombre == "--create") {
      Crear(nombre, enLinea);
    } else if (nombre == "--name") {
      Nombre(nombre, enLinea);
    } else {
      Fallo("unknown option '" + std::string(argumento) + "'");
    }
  }

  void Combinaciones(const OpcionesPrograma& o) {
    // Each check returns the `void` result of `Fallo`, so only the first conflict found is
    // reported.
    if (o.create && o.joinAddress) return Fallo("--join and --create cannot go together");
    // A window that shows nothing would look like a hung game.
    if (o.noDraw && !o.headless) return Fallo("--no-draw needs --headless");
    if (o.noDraw && o.screenshot) return Fallo("--screenshot needs the frames drawn: it cannot go with --no-draw");
  }

  std::optional<std::string_view> Valor(std::string_view nombre, std::optional<std::string_view> enLinea) {
    if (enLinea) return enLinea;
    // The next argument is taken whatever it is: with "--seed --help", "--help" is read as the
    // seed and fails to parse.
    if (siguiente_ < argumentos_.size()) return std::string_view(argumentos_[siguiente_++]);
    Fallo(std::string(nombre) + " needs a value");
    return std::nullopt;
  }

  template <typename Numero>
  void OpcionNumerica(std::string_view nombre, std::optional<std::string_view> enLinea,
                      std::optional<Numero>& destino, Numero minimo, Numero maximo) {
    const std::optional<std::string_view> texto = Valor(nombre, enLinea);
    if (!texto) return;
    // The destination is set to nullopt when the text fails to parse, and the error is recorded
    // along with it.
    destino = LeerNumero(*texto, minimo, maximo);
    if (!destino) {
      Fallo(std::string(nombre) + " takes a whole number from " + std::to_string(minimo) + " to " +
            std::to_string(maximo) + ", not '" + std::string(*texto) + "'");
    }
  }

  void Ruta(std::string_view nombre, std::optional<std::string_view> enLinea,
            std::optional<std::filesystem::path>& destino) {
    const std::optional<std::string_view> texto = Valor(nombre, enLinea);
    if (!texto) return;
    // An inline empty value, as in "--record=", is refused here.
    if (texto->empty()) return Fallo(std::string(nombre) + " needs a non-empty path");
    destino = std::filesystem::path(*texto);
  }

  // The identifier is only checked for being there: the catalogue decides whether such a stage exists.
  void Fase(std::string_view nombre, std::optional<std::string_view> enLinea,
            std::optional<std::string>& destino) {
    const std::optional<std::string_view> texto = Valor(nombre, enLinea);
    if (!texto) return;
    if (texto->empty()) return Fallo(std::string(nombre) + " needs a stage identifier");
    destino = std::string(*texto);
  }

  // ADDRESS or ADDRESS:PORT; an IPv6 address with a port goes in brackets ("[::1]:6500").
  void Union(std::string_view nombre, std::optional<std::string_view> enLinea) {
    const std::optional<std::string_view> texto = Valor(nombre, enLinea);
    if (!texto) return;
    std::string_view direccion = *texto;
    std::optional<std::string_view> puerto;
    // "[::1]:6500" gives the address "::1" and the port "6500"; "[::1]" has no port, and "[::1]x"
    // is refused.
    if (direccion.starts_with('[')) {
      const std::size_t cierre = direccion.find(']');
      if (cierre == std::string_view::npos) return Fallo(std::string(nombre) + " has an unclosed '['");
      if (cierre + 1 < direccion.size()) {
        if (direccion[cierre + 1] != ':') return Fallo(std::string(nombre) + " takes ADDRESS[:PORT]");
        puerto = direccion.substr(cierre + 2);
      }
      direccion = direccion.substr(1, cierre - 1);
    } else if (const std::size_t dos = direccion.find(':');
               dos != std::string_view::npos && direccion.find(':', dos + 1) == std::string_view::npos) {
      puerto = direccion.substr(dos + 1);
      direccion = direccion.substr(0, dos);
    }
    // Both "[]" and ":6500" leave an empty address and fail.
    if (direccion.empty()) return Fallo(std::string(nombre) + " needs an address");
    resultado_.opciones.joinAddress = std::string(direccion);
    // A colon with nothing after it, as in "host:", gives an empty port, which then fails to
    // parse.
    if (puerto) Puerto(nombre, *puerto, resultado_.opciones.joinPort);
  }

  // The port is optional: a next argument that is not an option is taken as one.
  void Crear(std::string_view nombre, std::optional<std::string_view> enLinea) {
    // `create` is set before its port is read, so a bad port still leaves it set beside the error.
    resultado_.opciones.create = true;
    // "--create 7000" consumes 7000, and "--create --name x" leaves "--name" for the next pass;
    // "--create foo" consumes "foo", which then fails as a port.
    if (!enLinea && siguiente_ < argumentos_.size() && !std::string_view(argumentos_[siguiente_]).starts_with("--")) {
      enLinea = std::string_view(argumentos_[siguiente_++]);
    }
    if (enLinea) Puerto(nombre, *enLinea, resultado_.opciones.createPort);
  }

  void Puerto(std::string_view nombre, std::string_view texto, std::optional<int>& destino) {
    destino = LeerNumero(texto, 1, kMaxPort);
    if (!destino) {
      Fallo(std::string(nombre) + " takes a port from 1 to " + std::to_string(kMaxPort) + ", not '" +
            std::string(texto) + "'");
    }
  }

  // The online engine refuses names it cannot carry; the command line refuses them first.
  void Nombre(std::string_view nombre, std::optional<std::string_view> enLinea) {
    const std::optional<std::string_view> texto = Valor(nombre, enLinea);
    if (!texto) return;
    constexpr std::size_t kMaxNombre = 15;
    const bool valido = !texto->empty() && texto->size() <= kMaxNombre &&
                        std::all_of(texto->begin(), texto->end(), [](char c) {
                          const auto byte = static_cast<unsigned char>(c);
                          // Only bytes from '!' to '~' are allowed, minus three characters, so "a
                          // b" and any byte above 126 are refused.
                          return byte > ' ' && byte < 127 && c != '~' && c != '/' && c != '$';
                        });
    if (!valido) {
      return Fallo(std::string(nombre) + " takes 1 to 15 printable characters without blanks, '~', '/' or '$'");
    }
    resultado_.opciones.name = std::string(*texto);
  }

  void Fallo(std::string mensaje) { resultado_.error = std::move(mensaje); }

  std::span<const char* const> argumentos_;
  std::size_t siguiente_ = 0;
  LineaDeComandos resultado_;
};

}  // namespace

LineaDeComandos LeerLineaDeComandos(std::span<const char* const> argumentos) {
  return Lector(argumentos).Leer();
}

std::string SeguirReplay(OpcionesPrograma& o, const Replay& replay) {
  // Each option given on the command line must match the replay: `--seed 5` against a replay
  // recorded with seed 7 returns that mismatch as a message.
  if (o.fixedStepMs && *o.fixedStepMs != replay.fixedStepMs) {
    return "it was recorded with --fixed-step " + std::to_string(replay.fixedStepMs) + ", not " +
           std::to_string(*o.fixedStepMs);
  }
  if (o.seed && *o.seed != replay.seed) {
    return "it was recorded with --seed " + std::to_string(replay.seed) + ", not " + std::to_string(*o.seed);
  }
  // A replay with no stage accepts any `--stage`, and then keeps the command line's stage.
  if (o.stage && !replay.stage.empty() && *o.stage != replay.stage) {
    return "it was recorded on stage " + replay.stage + ", not " + *o.stage;
  }
  // Only after every check passes do the replay's values overwrite the options; the empty string
  // returned means they agree.
  o.fixedStepMs = replay.fixedStepMs;
  o.seed = replay.seed;
  if (!replay.stage.empty()) o.stage = replay.stage;
  return {};
}

std::string TextoUso() {
  return "usage: vantrix [options]\n"
         "  --headless           no window and no sound card (offscreen video, dummy audio)\n"
         "  --no-draw            with --headless: draw no frame (runs that only check the game play)\n"
         "  --frames N           close after N ticks without asking, saving the settings\n"
         "  --fixed-step MS      every tick lasts MS milliseconds of game time (1-100), run back to back\n"
         "  --seed N             seed the random generator\n"
         "  --screenshot FILE    save the last drawn frame as a PNG on exit\n"
         "  --data-dir DIR       use DIR as the data folder\n"
         "  --stage ID           go straight to the lobby and start the installed stage ID offline\n"
         "  --record FILE        write the run's input to FILE on exit, as a replay\n"
         "  --replay FILE        play the input of FILE back instead of the keyboard and joystick; its\n"
         "                       header gives the seed, fixed step, stage and settings of the run\n"
         "  --join ADDRESS[:PORT] join the online game at ADDRESS (port 6500 unless given)\n"
         "  --create [PORT]      host an online game (on the settings' port unless given)\n"
         "  --name NAME          the name this run plays under online\n"
         "                       with --stage, a host starts that stage and a client plays it once chosen\n"
         "  --help               show this text\n";
}

}  // namespace vantrix::shell
