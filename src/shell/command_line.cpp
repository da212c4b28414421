#include "shell/command_line.h"

#include <charconv>
#include <string_view>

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

  LineaDeComandos leer() {
    while (resultado_.error.empty() && siguiente_ < argumentos_.size()) opcion(argumentos_[siguiente_++]);
    return resultado_;
  }

 private:
  void opcion(std::string_view argumento) {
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
      numero(nombre, enLinea, o.frames, 1LL, 1'000'000'000LL);
    } else if (nombre == "--fixed-step") {
      numero(nombre, enLinea, o.fixedStepMs, 1, kMaxFixedStepMs);
    } else if (nombre == "--seed") {
      numero(nombre, enLinea, o.seed, std::uint32_t{0}, UINT32_MAX);
    } else if (nombre == "--screenshot") {
      ruta(nombre, enLinea, o.screenshot);
    } else if (nombre == "--data-dir") {
      ruta(nombre, enLinea, o.dataDir);
    } else if (nombre == "--stage") {
      fase(nombre, enLinea, o.stage);
    } else {
      fallo("unknown option '" + std::string(argumento) + "'");
    }
  }

  std::optional<std::string_view> valor(std::string_view nombre, std::optional<std::string_view> enLinea) {
    if (enLinea) return enLinea;
    if (siguiente_ < argumentos_.size()) return std::string_view(argumentos_[siguiente_++]);
    fallo(std::string(nombre) + " needs a value");
    return std::nullopt;
  }

  template <typename Numero>
  void numero(std::string_view nombre, std::optional<std::string_view> enLinea,
              std::optional<Numero>& destino, Numero minimo, Numero maximo) {
    const std::optional<std::string_view> texto = valor(nombre, enLinea);
    if (!texto) return;
    destino = LeerNumero(*texto, minimo, maximo);
    if (!destino) {
      fallo(std::string(nombre) + " takes a whole number from " + std::to_string(minimo) + " to " +
            std::to_string(maximo) + ", not '" + std::string(*texto) + "'");
    }
  }

  void ruta(std::string_view nombre, std::optional<std::string_view> enLinea,
            std::optional<std::filesystem::path>& destino) {
    const std::optional<std::string_view> texto = valor(nombre, enLinea);
    if (!texto) return;
    if (texto->empty()) return fallo(std::string(nombre) + " needs a non-empty path");
    destino = std::filesystem::path(*texto);
  }

  // The identifier is only checked for being there: the catalogue decides whether such a stage exists.
  void fase(std::string_view nombre, std::optional<std::string_view> enLinea,
            std::optional<std::string>& destino) {
    const std::optional<std::string_view> texto = valor(nombre, enLinea);
    if (!texto) return;
    if (texto->empty()) return fallo(std::string(nombre) + " needs a stage identifier");
    destino = std::string(*texto);
  }

  void fallo(std::string mensaje) { resultado_.error = std::move(mensaje); }

  std::span<const char* const> argumentos_;
  std::size_t siguiente_ = 0;
  LineaDeComandos resultado_;
};

}  // namespace

LineaDeComandos LeerLineaDeComandos(std::span<const char* const> argumentos) {
  return Lector(argumentos).leer();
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
         "  --help               show this text\n";
}

}  // namespace vantrix::shell
