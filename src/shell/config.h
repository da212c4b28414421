#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini_file.h"

namespace vantrix::shell {

inline constexpr std::string_view kNombreFicheroConfiguracion = "Vantrix Online.ini";
// Nothing is sent anywhere until a real service address is configured.
inline constexpr std::string_view kURLPorDefecto = "https://vantrix.invalid/";
inline constexpr double kVersionConfiguracion = 0.63;

// Every setting of the configuration file, named after its key. Initial values are the defaults.
// Keys that appear in two sections carry the section in their name here (TeclaPause, JoyPause).
struct Config {
  // Pantalla
  bool PantallaCompleta = false;
  bool PantallaMaximizada = false;
  bool VerFrames = true;
  int BitsColor = 24;
  bool Transparencias = true;
  bool VTransparentes = true;
  bool Corte43 = false;
  int CanalAlpha = 1;
  int GfxEnVRAM = -1;  // 1 video memory, 0 system memory, negative: detect
  bool DrawEnVRAM = true;
  bool do3D = true;
  bool AceleracionHardware = true;
  bool doSelectDriver = true;
  bool doAllowReboot = true;
  bool doWaitVBlank = false;
  bool doAllowPalette256 = false;
  bool doZBuffer = false;
  bool PuedeSerPanoramico = false;  // not a key: some display mode is at least 1.49 wide per high

  // Volumen
  bool MusicaOn = true;
  bool SonidosOn = true;
  int Sonido = 25;
  int Musica = 100;

  // Perfil
  std::string NombreJugador;
  std::string Nombre;          // lower case
  std::string ContrasenyaMD5;  // the remembered password's digest; the clear text is never stored
  std::string Pais = "es";
  std::string Nave = "Default";
  bool VerLlama = true;
  bool SubirOffline = true;
  bool Teclado = true;
  bool Joystick = true;
  int IDJoystick = 0;
  std::string NombreJoystick;
  bool InvertirDireccion = false;
  bool AceleracionProgresiva = true;
  int Record = 0;

  // Teclas (Windows virtual-key codes)
  int TeclaArriba = 38;
  int TeclaAbajo = 40;
  int TeclaDerecha = 39;
  int TeclaIzquierda = 37;
  int TeclaDisparo = 32;
  int TeclaArma = 77;
  int TeclaVelocidad = 16;
  int TeclaDisparoJoy = 1;
  int TeclaArmaJoy = 2;
  int TeclaVelocidadJoy = 3;
  int TeclaPause = 112;
  int TeclaAyuda = 113;
  int TeclaNombres = 114;
  int TeclaVerChat = 115;
  int TeclaChat = 116;
  int TeclaVerFrames = 122;
  int TeclaCaptura = 123;
  int TeclaJugadorSiguiente = 34;
  int TeclaJugadorAnterior = 33;
  int TeclaSalir = 27;

  // Joystick (button numbers)
  int JoyPause = 5;
  int JoyAyuda = 4;
  int JoyNombres = 3;
  int JoyVerChat = 6;
  int JoyChat = 7;
  int JoyVerFrames = 8;
  int JoyCaptura = 9;
  int JoyJugadorSiguiente = 10;
  int JoyJugadorAnterior = 11;
  int JoySalir = 12;

  // Conexiones
  std::string URL{kURLPorDefecto};
  int Puerto = 6500;
  std::string IP;
  std::string NombreServidor;  // key "Nombre"; defaults to the player's Nombre
  bool Master = false;
  std::string Comentario = "Vantrix Online";
  std::string MensajeServidor = "welcome to my server";
  bool ASincronoEnv = false;
  bool ASincronoRec = false;
  bool ThreadUnico = false;
  bool UsarPrediccion = false;
  int TiempoEntreTramas = 30;
  bool Comprobar = true;
  bool PuedoCrear = false;
  int UltimoPuerto = 6500;
  std::optional<std::time_t> UltimaConexion;

  // Trucos
  int MaxOptions = 2;
  int MaxOptionsTotal = 4;
  bool Invulnerable = false;
  int NumVidas = 3;

  // Fonts (UTF-8; the bitmap-font code splits them into characters). The small alphabet ends with the
  // characters the chat puts in place of emoticons; our small font draws faces in those cells.
  std::string AlfabetoPeques =
      "0123456789 ?!©'_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz®╣½¼«»¬¨·¢¥";
  std::string AlfabetoGrandes = "0123456789?!©®[]ABCDEFGHIJKLMNOPQRSTUVWXYZ      ¿_-=.,:;()<>{}#*";

  // Configuracion
  std::string Idioma = "English";
  std::string Skin = "Vantrix";  // used when the data folder is the program folder
  std::string SkinD = "Crack";   // used for a per-user install
  bool Prioridad = false;
  bool DepuracionClicks = false;
  int TipoColision = 3;
  int Intervalo = 15;
  bool LiberarMemoria = true;
  int IndiC = 0;
  std::string UltMsg;
  std::optional<std::time_t> UltAcceso2;

  // Actulizacion
  bool ComprobarActualizaciones = true;
  bool ComprobarActuaBeta = false;
};

// What loading asks of the machine; injected so that tests run headless.
struct ProveedoresConfig {
  // The display's modes as (width, height).
  std::function<std::vector<std::pair<int, int>>()> modosPantalla;
  // The video adapter's name (see NombreTarjetaVideo).
  std::function<std::string()> nombreTarjetaVideo;
  // The system user's login name, the player's name until one is set.
  std::function<std::string()> nombreUsuario;
};
ProveedoresConfig ProveedoresDelSistema();

// A player's name as the game takes it: no blanks or control characters, at most 15 characters.
std::string NombreJugadorValido(std::string_view nombre);

// The settings file held open in memory (`FicheroConfiguracion`) and the values read from it.
class Configuracion {
 public:
  // Opens "<carpetaDatos>/Vantrix Online.ini". `instalacionUsuario` picks SkinD over Skin.
  Configuracion(std::filesystem::path carpetaDatos, bool instalacionUsuario);

  bool ConfiguracionExistia() const { return existia_; }
  const std::filesystem::path& Ruta() const { return ruta_; }
  const std::filesystem::path& CarpetaDatos() const { return carpetaDatos_; }
  bool InstalacionUsuario() const { return instalacionUsuario_; }
  Config& Valores() { return valores_; }
  const Config& Valores() const { return valores_; }
  // For the readers and writers of keys owned by other parts (IP, UltimaConexion, UltMsg...).
  platform::IniFile& Fichero() { return fichero_; }
  const platform::IniFile& Fichero() const { return fichero_; }

  // Writes the in-memory file to disk: atomically, owner-only (it holds the account's digest).
  bool ActualizarFichero();
  // The player made the file read-only (no write bit at all): saves leave it as it is.
  bool SoloLectura() const;
  // Re-reads the keys of one section into the values (keys read on use, such as Trucos).
  void ReleerSeccion(std::string_view seccion);

 private:
  std::filesystem::path carpetaDatos_;
  std::filesystem::path ruta_;
  bool instalacionUsuario_;
  bool existia_ = false;
  platform::IniFile fichero_;
  Config valores_;
};

// Loads every setting; a damaged file never stops the program: what cannot be read keeps its default.
void LeerConfiguracion(Configuracion& configuracion,
                       const ProveedoresConfig& proveedores = ProveedoresDelSistema());
// Writes the persistent settings in their fixed order, then the file. False (and a log line) on failure.
bool GrabarConfiguracion(Configuracion& configuracion);
// The login dialogs' choice: with `recordar`, keep the digest of the password; otherwise forget it.
void GuardarContrasenya(Configuracion& configuracion, std::string_view contrasenya, bool recordar);

// Dates are stored "YYYY-MM-DD HH:MM:SS" (local time); "dd/mm/yyyy [hh:mm[:ss]]" and day numbers
// counted from 30 December 1899 are accepted too. Nothing when absent, zero or unreadable.
std::optional<std::time_t> LeerFecha(const platform::IniFile& fichero, std::string_view seccion,
                                     std::string_view clave);
void EscribirFecha(platform::IniFile& fichero, std::string_view seccion, std::string_view clave,
                   std::time_t fecha);

}  // namespace vantrix::shell
