#include "shell/command_line.h"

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
    return resultado_;
  }

 private:
  void Opcion(std::string_view argumento) {
    std::string_view nombre = argumento;
    std::optional<std::string_view> enLinea;
    if (const std::size_t igual = argumento.find('=');
        argumento.starts_with("--") && igual != std::string_view::npos) {
      nombre = argumento.substr(0, igual);
      enLinea = argumento.substr(igual + 1);
    }
    OpcionesPrograma& o = resultado_.opciones;
    if (nombre == "--headless" && !enLinea) {
      o.headless = true;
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
    } else {
      Fallo("unknown option '" + std::string(argumento) + "'");
    }
  }

  std::optional<std::string_view> Valor(std::string_view nombre, std::optional<std::string_view> enLinea) {
    if (enLinea) return enLinea;
    if (siguiente_ < argumentos_.size()) return std::string_view(argumentos_[siguiente_++]);
    Fallo(std::string(nombre) + " needs a value");
    return std::nullopt;
  }

  template <typename Numero>
  void OpcionNumerica(std::string_view nombre, std::optional<std::string_view> enLinea,
                      std::optional<Numero>& destino, Numero minimo, Numero maximo) {
    const std::optional<std::string_view> texto = Valor(nombre, enLinea);
    if (!texto) return;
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
  if (o.fixedStepMs && *o.fixedStepMs != replay.fixedStepMs) {
    return "it was recorded with --fixed-step " + std::to_string(replay.fixedStepMs) + ", not " +
           std::to_string(*o.fixedStepMs);
  }
  if (o.seed && *o.seed != replay.seed) {
    return "it was recorded with --seed " + std::to_string(replay.seed) + ", not " + std::to_string(*o.seed);
  }
  if (o.stage && !replay.stage.empty() && *o.stage != replay.stage) {
    return "it was recorded on stage " + replay.stage + ", not " + *o.stage;
  }
  o.fixedStepMs = replay.fixedStepMs;
  o.seed = replay.seed;
  if (!replay.stage.empty()) o.stage = replay.stage;
  return {};
}

std::string TextoUso() {
  return "usage: vantrix [options]\n"
         "  --headless           no window and no sound card (offscreen video, dummy audio)\n"
         "  --frames N           close after N ticks without asking, saving the settings\n"
         "  --fixed-step MS      every tick lasts MS milliseconds of game time (1-100), run back to back\n"
         "  --seed N             seed the random generator\n"
         "  --screenshot FILE    save the last drawn frame as a PNG on exit\n"
         "  --data-dir DIR       use DIR as the data folder\n"
         "  --stage ID           go straight to the lobby and start the installed stage ID offline\n"
         "  --record FILE        write the run's input to FILE on exit, as a replay\n"
         "  --replay FILE        play the input of FILE back instead of the keyboard and joystick; its\n"
         "                       header gives the seed, fixed step, stage and settings of the run\n"
         "  --help               show this text\n";
}

}  // namespace vantrix::shell
