/*
 * Loads and saves the game's settings file through one table of keys, in which each entry ties a
 * section and key name to a Config member by member pointer, with a write policy, a text form and
 * an int range. LeerConfiguracion reads every table key and then runs ordered follow-up steps
 * (video memory detection, URL check, dates, password migration, ship check, player name, version
 * migration), some of which write the file to disk at once. GrabarConfiguracion writes the keys
 * its policy allows, in table order, then the version keys, and saves unless the file is
 * read-only. Configuracion holds the path, the in-memory IniFile and the values, and every write
 * to disk goes through ActualizarFichero. Exceptions thrown while reading or saving are logged,
 * not passed on.
 */
#include "shell/config.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <variant>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/paths.h"
#include "platform/text.h"
#include "shell/log/log.h"
#include "shell/util/local_time.h"
#include "shell/util/md5.h"
#include "shell/util/number_format.h"
#include "shell/util/video_card.h"

namespace vantrix::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kErrorLeer = "ERROR al leer el fichero de configuración";
constexpr std::string_view kErrorGrabar = "ERROR al grabar el fichero de configuración";
// Octal 0600 gives read and write to the owner only; ActualizarFichero passes it to every save.
constexpr unsigned kModoFichero = 0600;  // the file holds the account's password digest
// NombreJugadorValido counts this limit in decoded characters, not UTF-8 bytes.
constexpr std::size_t kMaxLongitudNombre = 15;  // as the options window takes a name

// Decides whether GrabarConfiguracion writes a key; SeGraba resolves the two install-dependent
// cases against Configuracion::InstalacionUsuario.
enum class Escritura { Siempre, Nunca, SiInstalacionNormal, SiInstalacionUsuario };
// Minusculas lowers the text both on read and on write; MinusculasAlGrabar only on write, so
// memory keeps the file's case; RecortadoAlGrabar trims blanks on write; UnoOCero writes an int as
// 1 only when it equals 1, so a GfxEnVRAM of -1 is saved as 0.
enum class Forma { Tal, Minusculas, MinusculasAlGrabar, RecortadoAlGrabar, UnoOCero };

using Campo = std::variant<bool Config::*, int Config::*, std::string Config::*>;

// minimo and maximo clamp an int only when it is read; the defaults span the whole int range, so
// keys without limits are taken as found.
struct Clave {
  std::string_view seccion;
  std::string_view nombre;
  Campo campo;
  Escritura escritura = Escritura::Siempre;
  Forma forma = Forma::Tal;
  int minimo = std::numeric_limits<int>::min();
  int maximo = std::numeric_limits<int>::max();
};

constexpr auto kNunca = Escritura::Nunca;

// Every key but the dates and the version, in the order GrabarConfiguracion writes them. Keys marked
// kNunca are read here and written only by their owners (dialogs, online code) or never.
const std::array kClaves = std::to_array<Clave>({
    {"Pantalla", "PantallaMaximizada", &Config::PantallaMaximizada},
    {"Pantalla", "PantallaCompleta", &Config::PantallaCompleta},
    {"Pantalla", "VerFrames", &Config::VerFrames},
    {"Pantalla", "BitsColor", &Config::BitsColor},
    {"Pantalla", "Transparencias", &Config::Transparencias},
    {"Pantalla", "VTransparentes", &Config::VTransparentes},
    {"Pantalla", "CanalAlpha", &Config::CanalAlpha, Escritura::Siempre, Forma::Tal, 0, 1},
    {"Pantalla", "GfxEnVRAM", &Config::GfxEnVRAM, Escritura::Siempre, Forma::UnoOCero},
    {"Pantalla", "DrawEnVRAM", &Config::DrawEnVRAM},
    {"Pantalla", "do3D", &Config::do3D},
    {"Pantalla", "AceleracionHardware", &Config::AceleracionHardware},
    {"Pantalla", "doSelectDriver", &Config::doSelectDriver},
    {"Pantalla", "doAllowReboot", &Config::doAllowReboot},
    {"Pantalla", "doWaitVBlank", &Config::doWaitVBlank},
    {"Pantalla", "doAllowPalette256", &Config::doAllowPalette256},
    {"Pantalla", "doZBuffer", &Config::doZBuffer},
    {"Pantalla", "Corte43", &Config::Corte43, kNunca},

    {"Conexiones", "Puerto", &Config::Puerto},
    {"Conexiones", "Comentario", &Config::Comentario},
    {"Conexiones", "MensajeServidor", &Config::MensajeServidor},
    {"Conexiones", "Nombre", &Config::NombreServidor, Escritura::Siempre, Forma::RecortadoAlGrabar},
    {"Conexiones", "Master", &Config::Master},
    {"Conexiones", "ASincronoEnv", &Config::ASincronoEnv},
    {"Conexiones", "ASincronoRec", &Config::ASincronoRec},
    {"Conexiones", "ThreadUnico", &Config::ThreadUnico},
    {"Conexiones", "UsarPrediccion", &Config::UsarPrediccion},
    {"Conexiones", "URL", &Config::URL, kNunca},
    {"Conexiones", "IP", &Config::IP, kNunca},
    {"Conexiones", "TiempoEntreTramas", &Config::TiempoEntreTramas, kNunca, Forma::Tal, 15, 150},
    {"Conexiones", "Comprobar", &Config::Comprobar, kNunca},
    {"Conexiones", "PuedoCrear", &Config::PuedoCrear, kNunca},
    {"Conexiones", "UltimoPuerto", &Config::UltimoPuerto, kNunca},

    {"Volumen", "Sonido", &Config::Sonido, Escritura::Siempre, Forma::Tal, 0, 100},
    {"Volumen", "Musica", &Config::Musica, Escritura::Siempre, Forma::Tal, 0, 100},
    {"Volumen", "SonidosOn", &Config::SonidosOn},
    {"Volumen", "MusicaOn", &Config::MusicaOn},

    {"Configuracion", "Idioma", &Config::Idioma, Escritura::Siempre, Forma::MinusculasAlGrabar},
    {"Configuracion", "Skin", &Config::Skin, Escritura::SiInstalacionNormal},
    {"Configuracion", "SkinD", &Config::SkinD, Escritura::SiInstalacionUsuario},
    {"Configuracion", "Prioridad", &Config::Prioridad},
    {"Configuracion", "TipoColision", &Config::TipoColision},
    {"Configuracion", "DepuracionClicks", &Config::DepuracionClicks, kNunca},
    {"Configuracion", "Intervalo", &Config::Intervalo, kNunca, Forma::Tal, 0, 50},
    {"Configuracion", "LiberarMemoria", &Config::LiberarMemoria, kNunca},
    {"Configuracion", "IndiC", &Config::IndiC, kNunca},
    {"Configuracion", "UltMsg", &Config::UltMsg, kNunca},

    {"Actulizacion", "ComprobarActualizaciones", &Config::ComprobarActualizaciones},
    {"Actulizacion", "ComprobarActuaBeta", &Config::ComprobarActuaBeta},

    {"Perfil", "Nombre", &Config::Nombre, Escritura::Siempre, Forma::Minusculas},
    {"Perfil", "Pais", &Config::Pais},
    {"Perfil", "Nave", &Config::Nave},
    {"Perfil", "VerLlama", &Config::VerLlama},
    {"Perfil", "SubirOffline", &Config::SubirOffline},
    {"Perfil", "Teclado", &Config::Teclado},
    {"Perfil", "Joystick", &Config::Joystick},
    {"Perfil", "NombreJoystick", &Config::NombreJoystick},
    {"Perfil", "IDJoystick", &Config::IDJoystick},
    {"Perfil", "InvertirDireccion", &Config::InvertirDireccion},
    {"Perfil", "AceleracionProgresiva", &Config::AceleracionProgresiva},
    {"Perfil", "Record", &Config::Record},
    {"Perfil", "NombreJugador", &Config::NombreJugador, kNunca},
    {"Perfil", "ContrasenyaMD5", &Config::ContrasenyaMD5, kNunca},

    {"Teclas", "TeclaArriba", &Config::TeclaArriba},
    {"Teclas", "TeclaAbajo", &Config::TeclaAbajo},
    {"Teclas", "TeclaDerecha", &Config::TeclaDerecha},
    {"Teclas", "TeclaIzquierda", &Config::TeclaIzquierda},
    {"Teclas", "TeclaDisparo", &Config::TeclaDisparo},
    {"Teclas", "TeclaArma", &Config::TeclaArma},
    {"Teclas", "TeclaVelocidad", &Config::TeclaVelocidad},
    {"Teclas", "TeclaDisparoJoy", &Config::TeclaDisparoJoy},
    {"Teclas", "TeclaArmaJoy", &Config::TeclaArmaJoy},
    {"Teclas", "TeclaVelocidadJoy", &Config::TeclaVelocidadJoy},
    {"Teclas", "Pause", &Config::TeclaPause},
    {"Teclas", "Ayuda", &Config::TeclaAyuda},
    {"Teclas", "Nombres", &Config::TeclaNombres},
    {"Teclas", "VerChat", &Config::TeclaVerChat},
    {"Teclas", "Chat", &Config::TeclaChat},
    {"Teclas", "VerFrames", &Config::TeclaVerFrames},
    {"Teclas", "Captura", &Config::TeclaCaptura},
    {"Teclas", "JugadorSiguiente", &Config::TeclaJugadorSiguiente},
    {"Teclas", "JugadorAnterior", &Config::TeclaJugadorAnterior},
    {"Teclas", "Salir", &Config::TeclaSalir},

    {"Joystick", "Pause", &Config::JoyPause},
    {"Joystick", "Ayuda", &Config::JoyAyuda},
    {"Joystick", "Nombres", &Config::JoyNombres},
    {"Joystick", "VerChat", &Config::JoyVerChat},
    {"Joystick", "Chat", &Config::JoyChat},
    {"Joystick", "VerFrames", &Config::JoyVerFrames},
    {"Joystick", "Captura", &Config::JoyCaptura},
    {"Joystick", "JugadorSiguiente", &Config::JoyJugadorSiguiente},
    {"Joystick", "JugadorAnterior", &Config::JoyJugadorAnterior},
    {"Joystick", "Salir", &Config::JoySalir},

    {"Trucos", "MaxOptions", &Config::MaxOptions, kNunca},
    {"Trucos", "MaxOptionsTotal", &Config::MaxOptionsTotal, kNunca},
    {"Trucos", "Invulnerable", &Config::Invulnerable, kNunca},
    {"Trucos", "NumVidas", &Config::NumVidas, kNunca},

    {"Fonts", "AlfabetoPeques", &Config::AlfabetoPeques, kNunca},
    {"Fonts", "AlfabetoGrandes", &Config::AlfabetoGrandes, kNunca},
});

// Each byte goes through tolower on its own, cast to unsigned char first so that bytes above 127
// are never passed as negative values.
std::string Minusculas(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Trims whitespace at both ends; a value made only of blanks becomes empty.
std::string Recortado(std::string_view text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Case-insensitive comparison of equal-length names, so ReleerSeccion("trucos") matches the
// table's "Trucos".
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// std::visit picks the branch from the member pointer's type; the member's current value is passed
// as the default, so a missing or unreadable key keeps it.
void LeerClave(const platform::IniFile& fichero, const Clave& clave, Config& valores) {
  std::visit(
      [&](auto miembro) {
        auto& valor = valores.*miembro;
        using Tipo = std::decay_t<decltype(valor)>;
        if constexpr (std::is_same_v<Tipo, bool>) {
          valor = fichero.readBool(clave.seccion, clave.nombre, valor);
        } else if constexpr (std::is_same_v<Tipo, int>) {
          // The clamp applies the table's range to whatever the file holds, e.g. Sonido=250 is
          // read as 100 and TiempoEntreTramas=5 as 15.
          valor =
              std::clamp(fichero.readInteger(clave.seccion, clave.nombre, valor), clave.minimo, clave.maximo);
        } else {
          valor = fichero.readString(clave.seccion, clave.nombre, valor);
          // Only Forma::Minusculas lowers on read; MinusculasAlGrabar leaves the read text
          // untouched.
          if (clave.forma == Forma::Minusculas) valor = Minusculas(valor);
        }
      },
      clave.campo);
}

// Mirrors LeerClave for one key, applying the Forma conversions that belong to writing.
void GrabarClave(platform::IniFile& fichero, const Clave& clave, const Config& valores) {
  std::visit(
      [&](auto miembro) {
        const auto& valor = valores.*miembro;
        using Tipo = std::decay_t<decltype(valor)>;
        if constexpr (std::is_same_v<Tipo, bool>) {
          fichero.writeBool(clave.seccion, clave.nombre, valor);
        } else if constexpr (std::is_same_v<Tipo, int>) {
          // With UnoOCero the int becomes the bool (valor == 1), which writeInteger receives as 0
          // or 1.
          fichero.writeInteger(clave.seccion, clave.nombre,
                               clave.forma == Forma::UnoOCero ? (valor == 1) : valor);
        } else if (clave.forma == Forma::Minusculas || clave.forma == Forma::MinusculasAlGrabar) {
          fichero.writeString(clave.seccion, clave.nombre, Minusculas(valor));
        } else {
          fichero.writeString(clave.seccion, clave.nombre,
                              clave.forma == Forma::RecortadoAlGrabar ? Recortado(valor) : valor);
        }
      },
      clave.campo);
}

// Siempre and Nunca ignore the install kind; the other two write Skin only for a normal install
// and SkinD only for a per-user one.
bool SeGraba(const Clave& clave, bool instalacionUsuario) {
  switch (clave.escritura) {
    case Escritura::Siempre:
      return true;
    case Escritura::SiInstalacionNormal:
      return !instalacionUsuario;
    case Escritura::SiInstalacionUsuario:
      return instalacionUsuario;
    case Escritura::Nunca:
      return false;
  }
  // Reached only for a value outside the enumerators; such a key is not written.
  return false;
}

// A mode counts as wide from a 1.49 width-to-height ratio: 1920x1080 gives 1.78 and counts,
// 1280x1024 gives 1.25 and does not. Modes with zero height are skipped before the division.
bool AlgunModoPanoramico(const std::vector<std::pair<int, int>>& modos) {
  return std::any_of(modos.begin(), modos.end(), [](const auto& modo) {
    return modo.second > 0 && static_cast<double>(modo.first) / modo.second >= 1.49;
  });
}

// Every web call goes to this address, so only an encrypted one is taken from the file.
std::string URLSegura(const std::string& url) {
  if (url.rfind("https://", 0) == 0 && url.size() > 8) return url;
  // Only plain http is logged; any other text, including an empty value, is replaced by the
  // default without a log line.
  if (url.rfind("http://", 0) == 0) {
    AnyadirLog("AVISO: se ignora la URL sin cifrar de la configuración: " + url);
  }
  return std::string(kURLPorDefecto);
}

// Negative GfxEnVRAM means "detect": adapters known to share system memory draw from system memory,
// and the choice is written at once so that the next start does not ask again.
void DetectarMemoriaVideo(Configuracion& configuracion, const ProveedoresConfig& proveedores) {
  Config& valores = configuracion.Valores();
  // Only a negative value runs detection, so a 0 or 1 already in the file is kept.
  if (valores.GfxEnVRAM >= 0) return;
  std::string adaptador = proveedores.nombreTarjetaVideo ? proveedores.nombreTarjetaVideo() : std::string();
  std::transform(adaptador.begin(), adaptador.end(), adaptador.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The name is uppercased first, so the test ignores case; without a provider the name is empty
  // and video memory is chosen.
  if (adaptador.find("INTEL") == std::string::npos) {
    valores.GfxEnVRAM = 1;
    return;
  }
  valores.GfxEnVRAM = 0;
  valores.do3D = false;  // kept in memory too, or the next save writes it back on
  auto& fichero = configuracion.Fichero();
  fichero.writeInteger("Pantalla", "GfxEnVRAM", 0);
  fichero.writeBool("Pantalla", "DrawEnVRAM", false);
  fichero.writeBool("Pantalla", "do3D", false);
  // Skipped without error when the file is read-only; the in-memory values still hold the detected
  // choice.
  configuracion.ActualizarFichero();
}

// A clear password left by an older version becomes its digest; the clear text leaves the file.
void MigrarContrasenya(Configuracion& configuracion) {
  auto& fichero = configuracion.Fichero();
  // An absent key leaves everything as is; a present but empty key is only erased and produces no
  // digest.
  const auto clara = fichero.value("Perfil", "Contrasenya");
  if (!clara) return;
  if (!clara->empty()) {
    configuracion.Valores().ContrasenyaMD5 = MD5Texto(*clara);
    fichero.writeString("Perfil", "ContrasenyaMD5", configuracion.Valores().ContrasenyaMD5);
  }
  fichero.eraseKey("Perfil", "Contrasenya");
  configuracion.ActualizarFichero();
}

// The ship picture must exist in the data folder's "Naves" (its name compared ignoring case).
void ComprobarNave(Config& valores, const fs::path& carpetaDatos) {
  const std::string fichero = valores.Nave + ".bmp";
  // The name plus ".bmp" must pass platform::isPlainName and be found in the data folder's Naves;
  // otherwise the ship falls back to "Default".
  if (!platform::isPlainName(fichero) || !platform::resolveName(carpetaDatos / "Naves", fichero)) {
    valores.Nave = "Default";
  }
}

// Files written by version 0.47 used a collision method that no longer exists.
void MigrarVersion(const platform::IniFile& fichero, Config& valores) {
  // A missing Version key reads as the current version, so only files that name 0.47 are changed.
  // Rounding 0.47 * 100, whose double product may fall just short of 47, still yields 47.
  const double version = fichero.readReal("Version", "Version", kVersionConfiguracion);
  if (RoundHalfEven(version * 100) == 47) valores.TipoColision = 3;
}

// Order matters: the table fills every key first; detection needs GfxEnVRAM already read;
// DrawEnVRAM and NombreServidor are read again with defaults that depend on values read above;
// MigrarVersion runs last so its TipoColision overrides the table's.
void LeerPasos(Configuracion& configuracion, const ProveedoresConfig& proveedores) {
  Config& valores = configuracion.Valores();
  const auto& fichero = configuracion.Fichero();
  // Without a display-mode provider the flag stays false.
  valores.PuedeSerPanoramico = proveedores.modosPantalla && AlgunModoPanoramico(proveedores.modosPantalla());
  for (const Clave& clave : kClaves) LeerClave(fichero, clave, valores);
  DetectarMemoriaVideo(configuracion, proveedores);
  // The table read of DrawEnVRAM used the compiled default; re-reading makes a missing key follow
  // the detected GfxEnVRAM.
  valores.DrawEnVRAM = fichero.readBool("Pantalla", "DrawEnVRAM", valores.GfxEnVRAM == 1);
  // Perfil comes after Conexiones in the table, so only here is the player's Nombre known to serve
  // as the server name's default.
  valores.NombreServidor = fichero.readString("Conexiones", "Nombre", valores.Nombre);
  valores.URL = URLSegura(valores.URL);
  valores.UltimaConexion = LeerFecha(fichero, "Conexiones", "UltimaConexion");
  valores.UltAcceso2 = LeerFecha(fichero, "Configuracion", "UltAcceso2");
  MigrarContrasenya(configuracion);
  ComprobarNave(valores, configuracion.CarpetaDatos());
  // Until the options window names the player, the login name does: a nameless player has an empty
  // lobby slot and chat lines without author.
  if (valores.NombreJugador.empty() && proveedores.nombreUsuario) {
    valores.NombreJugador = NombreJugadorValido(proveedores.nombreUsuario());
  }
  MigrarVersion(fichero, valores);
}

// Days since 30 December 1899, the fraction being the time of day (local wall time).
std::optional<std::time_t> FechaDeNumeroDeDias(double dias) {
  if (!std::isfinite(dias) || dias <= 0 || dias > 2958465) return std::nullopt;  // up to year 9999
  constexpr double kDiasHasta1970 = 25569;
  const auto segundos = static_cast<std::time_t>(std::llround((dias - kDiasHasta1970) * 86400.0));
  std::tm parts{};
  // gmtime_r only splits the seconds into calendar fields without applying any time zone;
  // LocalTime applies the local zone afterwards.
  if (gmtime_r(&segundos, &parts) == nullptr) return std::nullopt;
  return LocalTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                    parts.tm_sec);
}

}  // namespace

// The real providers: display modes from SDL's display 0, the adapter name from
// NombreTarjetaVideo, and the login name of the effective user.
ProveedoresConfig ProveedoresDelSistema() {
  ProveedoresConfig proveedores;
  proveedores.modosPantalla = [] {
    std::vector<std::pair<int, int>> modos;
    // When SDL video is not initialised, no modes are queried and the list stays empty; modes
    // whose query fails are left out.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return modos;
    const int cuantos = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < cuantos; ++i) {
      SDL_DisplayMode modo{};
      if (SDL_GetDisplayMode(0, i, &modo) == 0) modos.emplace_back(modo.w, modo.h);
    }
    return modos;
  };
  proveedores.nombreTarjetaVideo = [] { return NombreTarjetaVideo(false); };
  proveedores.nombreUsuario = [] {
    // The password database entry of the effective user comes first, then the USER environment
    // variable, else an empty name.
    if (const passwd* usuario = ::getpwuid(::geteuid()); usuario != nullptr && usuario->pw_name != nullptr) {
      return std::string(usuario->pw_name);
    }
    const char* entorno = std::getenv("USER");
    return std::string(entorno != nullptr ? entorno : "");
  };
  return proveedores;
}

// Decodes the UTF-8, drops spaces, control characters below space and DEL, and keeps the first 15
// characters that remain. Example: " Ana Pérez\n" becomes "AnaPérez", 8 characters.
std::string NombreJugadorValido(std::string_view nombre) {
  std::u32string valido;
  for (const char32_t c : platform::decodeUtf8(nombre)) {
    if (valido.size() == kMaxLongitudNombre) break;
    if (c > U' ' && c != 0x7F) valido.push_back(c);
  }
  return platform::encodeUtf8(valido);
}

// A missing file is not loaded, so the in-memory file starts empty and reading keeps every
// default; an error from fs::exists counts as a missing file.
Configuracion::Configuracion(fs::path carpetaDatos, bool instalacionUsuario)
    : carpetaDatos_(std::move(carpetaDatos)),
      ruta_(carpetaDatos_ / kNombreFicheroConfiguracion),
      instalacionUsuario_(instalacionUsuario) {
  std::error_code error;
  existia_ = fs::exists(ruta_, error);
  if (existia_ && !fichero_.load(ruta_)) {
    AnyadirLog("ERROR IniFile : no se puede leer " + ruta_.string());
    AnyadirLog(kErrorLeer, true);
  }
}

// A read-only file makes this return false without attempting the save.
bool Configuracion::ActualizarFichero() { return !SoloLectura() && fichero_.save(ruta_, true, kModoFichero); }

// A status error, such as a missing file, counts as writable. Only a file with no write bit at all
// is read-only: 0444 is, 0644 and 0200 are not.
bool Configuracion::SoloLectura() const {
  std::error_code error;
  const fs::perms permisos = fs::status(ruta_, error).permissions();
  if (error || permisos == fs::perms::unknown) return false;  // no file yet: the save makes it
  constexpr fs::perms kEscritura = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (permisos & kEscritura) == fs::perms::none;
}

// Only the table's keys are read again; the follow-up steps of LeerPasos, such as URLSegura or the
// DrawEnVRAM default, are not repeated.
void Configuracion::ReleerSeccion(std::string_view seccion) {
  for (const Clave& clave : kClaves) {
    if (SameName(clave.seccion, seccion)) LeerClave(fichero_, clave, valores_);
  }
}

// When a step throws, the values set by earlier steps stay and later steps are skipped, so their
// values keep their defaults.
void LeerConfiguracion(Configuracion& configuracion, const ProveedoresConfig& proveedores) {
  try {
    LeerPasos(configuracion, proveedores);
  } catch (const std::exception& e) {
    LogError(e, kErrorLeer);
  }
}

// The keys are written into the in-memory file before any check, so on a read-only file memory
// holds the new values while the disk keeps the old ones.
bool GrabarConfiguracion(Configuracion& configuracion) {
  try {
    auto& fichero = configuracion.Fichero();
    const Config& valores = configuracion.Valores();
    for (const Clave& clave : kClaves) {
      if (SeGraba(clave, configuracion.InstalacionUsuario())) GrabarClave(fichero, clave, valores);
    }
    fichero.writeReal("Version", "Version", kVersionConfiguracion, ',', 2);
    fichero.writeString("Version", "SubVersion", "B");
    // Checked here, before ActualizarFichero (which refuses too), so that the log tells a
    // read-only file apart from a failed write.
    if (configuracion.SoloLectura())
      throw std::runtime_error("fichero de solo lectura " + configuracion.Ruta().string());
    if (!configuracion.ActualizarFichero())
      throw std::runtime_error("no se puede escribir " + configuracion.Ruta().string());
    return true;
  } catch (const std::exception& e) {
    LogError(e, kErrorGrabar);
    return false;
  }
}

// The digest is kept only when `recordar` is set and the password is not empty; otherwise the key
// is erased. The older clear-text key is erased in every case, and the file is saved at once.
void GuardarContrasenya(Configuracion& configuracion, std::string_view contrasenya, bool recordar) {
  auto& fichero = configuracion.Fichero();
  auto& digesto = configuracion.Valores().ContrasenyaMD5;
  digesto = recordar && !contrasenya.empty() ? MD5Texto(contrasenya) : std::string();
  if (digesto.empty()) {
    fichero.eraseKey("Perfil", "ContrasenyaMD5");
  } else {
    fichero.writeString("Perfil", "ContrasenyaMD5", digesto);
  }
  fichero.eraseKey("Perfil", "Contrasenya");
  if (!configuracion.ActualizarFichero()) AnyadirLog(kErrorGrabar, true);
}

// Formats are tried in order: ISO, then dd/mm/yyyy, then a day number. Three matched fields are
// enough, so a bare date leaves the time at 00:00:00. A text like "45000" fails both scans after
// one field and is read as a day number.
std::optional<std::time_t> LeerFecha(const platform::IniFile& fichero, std::string_view seccion,
                                     std::string_view clave) {
  const auto texto = fichero.value(seccion, clave);
  if (!texto || texto->empty()) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(texto->c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) >=
      3) {
    return LocalTime(year, month, day, hour, minute, second);
  }
  if (std::sscanf(texto->c_str(), "%2d/%2d/%4d %2d:%2d:%2d", &day, &month, &year, &hour, &minute, &second) >=
      3) {
    return LocalTime(year, month, day, hour, minute, second);
  }
  if (const auto dias = platform::parseReal(*texto)) return FechaDeNumeroDeDias(*dias);
  return std::nullopt;
}

// Writes the local wall time in the ISO form that LeerFecha tries first.
void EscribirFecha(platform::IniFile& fichero, std::string_view seccion, std::string_view clave,
                   std::time_t fecha) {
  std::tm parts{};
  localtime_r(&fecha, &parts);
  std::array<char, 32> texto{};
  const std::size_t length = std::strftime(texto.data(), texto.size(), "%Y-%m-%d %H:%M:%S", &parts);
  fichero.writeString(seccion, clave, std::string_view(texto.data(), length));
}

}  // namespace vantrix::shell
