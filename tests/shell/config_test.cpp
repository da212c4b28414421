/*
 * Tests loading and saving the settings file in a temporary folder. load builds a Configuracion
 * and reads the file through injected providers for display modes, video adapter name and login
 * name. GrabarConfiguracion writes it back. The checks cover defaults, clamping and lenient
 * parsing, text encodings, values derived while loading, the file's permissions and what happens
 * when writing fails. The log is redirected into the folder so tests can search its text for
 * warnings and errors.
 */
#include "shell/config.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "shell/log/log.h"
#include "shell/util/md5.h"
#include "support/temp_dir.h"

namespace vantrix::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // UTC fixes the conversion between stored date text and seconds, so the expected numbers hold
    // in any zone.
    setenv("TZ", "UTC", 1);
    tzset();
    LogGlobal().Restart();
    EstablecerCarpetaLog(dir_ / "logs");
    // A default ship image must exist, since a ship whose file is missing falls back to Default.
    dir_.write("Naves/Default.bmp", "BM");
  }
  // Resets the log folder so later tests do not log into this test's folder.
  void TearDown() override { EstablecerCarpetaLog({}); }

  fs::path file() const { return dir_ / kNombreFicheroConfiguracion; }
  void writeFile(std::string_view text) const { dir_.write(std::string(kNombreFicheroConfiguracion), text); }

  // Opens and loads the file as start-up does.
  Config load(bool userInstall = false) {
    // Builds a fresh object on each call, so a test can rewrite the file and load again.
    configuracion_ = std::make_unique<Configuracion>(dir_.path(), userInstall);
    LeerConfiguracion(*configuracion_, providers_);
    return configuracion_->Valores();
  }

  platform::IniFile saved() const {
    platform::IniFile ini;
    EXPECT_TRUE(ini.load(file()));
    return ini;
  }

  std::string logText() const {
    // Flushes the log first, then joins the text of every file in the log folder. Returns empty
    // when no log file was made.
    GrabarLog();
    std::string text;
    if (!fs::exists(dir_ / "logs")) return text;
    for (const auto& entry : fs::directory_iterator(dir_ / "logs")) text += TempDir::read(entry.path());
    return text;
  }

  TempDir dir_;
  // Default providers: one 640 by 480 mode, an adapter name that is not INTEL with a trailing line
  // break, and no login name provider.
  ProveedoresConfig providers_{[] {
                                 return std::vector<std::pair<int, int>>{{640, 480}};
                               },
                               [] { return std::string("NVIDIA Graphics\r\n"); },
                               {}};
  std::unique_ptr<Configuracion> configuracion_;
};

// With no file the defaults apply. Saving writes the sections in a fixed order, leaves out keys
// that are not persistent and starts the file with a UTF-8 byte order mark. Loaded and saved
// again, the file comes out with the same bytes.
TEST_F(ConfigTest, NoFileGivesDefaultsAndSavingWritesEveryPersistentKey) {
  const Config values = load();
  EXPECT_FALSE(configuracion_->ConfiguracionExistia());
  EXPECT_EQ(values.Sonido, 25);
  EXPECT_EQ(values.URL, kURLPorDefecto);
  EXPECT_EQ(values.Nave, "Default");
  EXPECT_EQ(values.GfxEnVRAM, 1);  // not an INTEL adapter
  EXPECT_TRUE(values.DrawEnVRAM);
  EXPECT_EQ(values.AlfabetoGrandes, "0123456789?!©®[]ABCDEFGHIJKLMNOPQRSTUVWXYZ      ¿_-=.,:;()<>{}#*");

  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));
  const platform::IniFile ini = saved();
  const std::vector<std::string> expectedOrder = {"Pantalla",      "Conexiones",   "Volumen",
                                                  "Configuracion", "Actulizacion", "Perfil",
                                                  "Teclas",        "Joystick",     "Version"};
  EXPECT_EQ(ini.sections(), expectedOrder);
  EXPECT_EQ(ini.value("Pantalla", "GfxEnVRAM"), "1");
  EXPECT_EQ(ini.value("Teclas", "Salir"), "27");
  EXPECT_EQ(ini.value("Version", "Version"), "0,63");
  EXPECT_EQ(ini.value("Version", "SubVersion"), "B");
  EXPECT_EQ(ini.value("Configuracion", "Idioma"), "english");
  EXPECT_TRUE(ini.hasKey("Configuracion", "Skin"));
  EXPECT_FALSE(ini.hasKey("Configuracion", "SkinD"));
  for (const auto& [section, key] :
       std::vector<std::pair<std::string, std::string>>{{"Pantalla", "Corte43"},
                                                        {"Trucos", "NumVidas"},
                                                        {"Fonts", "AlfabetoPeques"},
                                                        {"Configuracion", "IndiC"},
                                                        {"Perfil", "Contrasenya"},
                                                        {"Perfil", "ContrasenyaMD5"},
                                                        {"Conexiones", "URL"}}) {
    EXPECT_FALSE(ini.hasKey(section, key)) << section << "." << key;
  }
  EXPECT_EQ(TempDir::read(file()).substr(0, 3), "\xEF\xBB\xBF");

  // Every key written reads back as it was: saving the settings read from the file writes it again.
  const std::string primera = TempDir::read(file());
  load();
  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));
  EXPECT_EQ(TempDir::read(file()), primera);
}

TEST_F(ConfigTest, FileIsOwnerOnly) {
  load();
  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));
  struct stat info {};
  ASSERT_EQ(stat(file().c_str(), &info), 0);
  // Only the owner may read and write it.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A user install writes SkinD in place of Skin.
TEST_F(ConfigTest, UserInstallWritesSkinD) {
  load(true);
  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));
  EXPECT_EQ(saved().value("Configuracion", "SkinD"), "Crack");
  EXPECT_FALSE(saved().hasKey("Configuracion", "Skin"));
}

TEST_F(ConfigTest, ValuesAreClampedAndParsedLeniently) {
  // Out-of-range numbers are clamped, an unparsable one falls back to its default, and "$" and
  // "0x" read as hexadecimal. Section and key names match regardless of case.
  writeFile(
      "[Pantalla]\nCanalAlpha=7\n[Volumen]\nSonido=-5\nMusica=abc\n"
      "[Conexiones]\nTiempoEntreTramas=500\nPuerto=$1F\nUltimoPuerto=0x20\n"
      "[configuracion]\nINTERVALO=99\n[TRUCOS]\nnumvidas=9\n");
  const Config values = load();
  EXPECT_TRUE(configuracion_->ConfiguracionExistia());
  EXPECT_EQ(values.CanalAlpha, 1);
  EXPECT_EQ(values.Sonido, 0);
  EXPECT_EQ(values.Musica, 100);  // unparsable: the default
  EXPECT_EQ(values.TiempoEntreTramas, 150);
  EXPECT_EQ(values.Intervalo, 50);
  EXPECT_EQ(values.Puerto, 31);
  EXPECT_EQ(values.UltimoPuerto, 32);
  EXPECT_EQ(values.NumVidas, 9);
}

TEST_F(ConfigTest, ByteOrderMarkAndWindows1252Text) {
  // The same name, given as UTF-8 after a byte order mark or as a single Windows-1252 byte, loads
  // as UTF-8 both times.
  writeFile(
      "\xEF\xBB\xBF[Perfil]\nNombreJugador=Pe\xC3\xB1"
      "a\n");
  EXPECT_EQ(load().NombreJugador,
            "Pe\xC3\xB1"
            "a");
  writeFile(
      "[Perfil]\nNombreJugador=Pe\xF1"
      "a\n");
  EXPECT_EQ(load().NombreJugador,
            "Pe\xC3\xB1"
            "a");
}

TEST_F(ConfigTest, ProfileNamesAndServerNameDefault) {
  // Nombre is trimmed and lowercased, and NombreServidor takes it when unset. The alphabet is
  // trimmed too.
  writeFile("[Perfil]\nNombre=  Ana Maria \nPais=ar\n[Fonts]\nAlfabetoPeques=  ABC  \n");
  const Config values = load();
  EXPECT_EQ(values.Nombre, "ana maria");
  EXPECT_EQ(values.NombreServidor, "ana maria");
  EXPECT_EQ(values.Pais, "ar");
  EXPECT_EQ(values.AlfabetoPeques, "ABC");
}

TEST_F(ConfigTest, IntelAdapterTurnsVideoMemoryOffInTheFileAtOnceAndForLater) {
  // GfxEnVRAM -1 leaves the choice to the adapter. An intel name in any case sets it and the other
  // video memory options to 0 and writes them to the file during loading.
  writeFile("[Pantalla]\nGfxEnVRAM=-1\nVerFrames=0\n");
  providers_.nombreTarjetaVideo = [] { return std::string("Mesa intel(R) UHD\r\n"); };
  const Config values = load();
  EXPECT_EQ(values.GfxEnVRAM, 0);
  EXPECT_FALSE(values.DrawEnVRAM);
  EXPECT_FALSE(values.do3D);
  const platform::IniFile ini = saved();  // written without GrabarConfiguracion
  EXPECT_EQ(ini.value("Pantalla", "GfxEnVRAM"), "0");
  EXPECT_EQ(ini.value("Pantalla", "DrawEnVRAM"), "0");
  EXPECT_EQ(ini.value("Pantalla", "do3D"), "0");
  EXPECT_EQ(ini.value("Pantalla", "VerFrames"), "0");

  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));  // the normal save at closing keeps them off
  const platform::IniFile despues = saved();
  EXPECT_EQ(despues.value("Pantalla", "DrawEnVRAM"), "0");
  EXPECT_EQ(despues.value("Pantalla", "do3D"), "0");
}

TEST_F(ConfigTest, WithoutANameThePlayerTakesTheLoginNameByTheGamesRules) {
  struct Caso {
    const char* fichero;
    const char* login;
    const char* nombre;
  };
  // With no NombreJugador, the login name loses its blanks and is cut to 15 characters. For
  // example, "josemariadelafuente" has 19, leaving "josemariadelafu". An empty login stays empty,
  // and a name in the file wins.
  for (const Caso& c : {Caso{"", "ana", "ana"}, Caso{"", " jose maria\tde la fuente ", "josemariadelafu"},
                        Caso{"", "", ""}, Caso{"[Perfil]\nNombreJugador=Zeta\n", "ana", "Zeta"}}) {
    writeFile(c.fichero);
    providers_.nombreUsuario = [&c] { return std::string(c.login); };
    EXPECT_EQ(load().NombreJugador, c.nombre) << c.login;
  }
  const std::string nandu = "\xC3\xB1" "and" "\xC3\xBA";
  // Filtering and truncation keep multi-byte UTF-8 letters whole.
  EXPECT_EQ(NombreJugadorValido(nandu), nandu) << "letters beyond ASCII stay whole";
}

TEST_F(ConfigTest, OldVersionForcesCollisionMethod) {
  const struct {
    const char* version;
    int tipoColision;
  } cases[] = {{"0,47", 3}, {"0.47", 3}, {"0,63", 1}, {"0,48", 1}};
  for (const auto& c : cases) {
    writeFile(std::string("[Configuracion]\nTipoColision=1\n[Version]\nVersion=") + c.version + "\n");
    EXPECT_EQ(load().TipoColision, c.tipoColision) << c.version;
  }
}

TEST_F(ConfigTest, MissingShipBecomesDefaultAndShipNamesIgnoreCase) {
  dir_.write("Naves/Roja.BMP", "BM");
  const struct {
    const char* nave;
    const char* expected;
  } cases[] = {{"Missing", "Default"}, {"roja", "roja"}, {"../Naves/Roja", "Default"}};
  for (const auto& c : cases) {
    writeFile(std::string("[Perfil]\nNave=") + c.nave + "\n");
    EXPECT_EQ(load().Nave, c.expected) << c.nave;
  }
  // The last case loaded leaves Default, which is what gets saved.
  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));
  EXPECT_EQ(saved().value("Perfil", "Nave"), "Default");
}

TEST_F(ConfigTest, OnlyEncryptedServiceAddressesAreTaken) {
  const struct {
    const char* url;
    std::string_view expected;
  } cases[] = {{"https://juego.example/api/", "https://juego.example/api/"},
               {"http://juego.example/", kURLPorDefecto},
               {"file:///etc/passwd", kURLPorDefecto}};
  for (const auto& c : cases) {
    writeFile(std::string("[Conexiones]\nURL=") + c.url + "\n");
    EXPECT_EQ(load().URL, c.expected) << c.url;
  }
  EXPECT_NE(logText().find("AVISO"), std::string::npos);
}

TEST_F(ConfigTest, UnknownKeysAndSectionsSurviveASave) {
  // A comment line, an unknown key in a known section and a whole unknown section are all written
  // back.
  writeFile("; mis notas\n[Pantalla]\nMiClave=7\n[Graficos]\nLogo=logo.bmp\n");
  load();
  ASSERT_TRUE(GrabarConfiguracion(*configuracion_));
  const platform::IniFile ini = saved();
  EXPECT_EQ(ini.value("Pantalla", "MiClave"), "7");
  EXPECT_EQ(ini.value("Graficos", "Logo"), "logo.bmp");
  EXPECT_NE(TempDir::read(file()).find("; mis notas"), std::string::npos);
}

TEST_F(ConfigTest, ClearPasswordOfAnOldFileBecomesItsDigest) {
  // A clear password from an old file is replaced by its MD5 digest, and the file is rewritten at
  // once without the clear text.
  writeFile("[Perfil]\nNombre=ana\nContrasenya=secreta\n");
  const Config values = load();
  EXPECT_EQ(values.ContrasenyaMD5, MD5Texto("secreta"));
  const std::string text = TempDir::read(file());
  EXPECT_EQ(text.find("secreta"), std::string::npos);
  EXPECT_EQ(saved().value("Perfil", "ContrasenyaMD5"), MD5Texto("secreta"));
}

TEST_F(ConfigTest, RememberedPasswordIsStoredOnlyAsDigest) {
  load();
  // Remembering the password stores only the digest, and forgetting it removes the key and empties
  // the value.
  GuardarContrasenya(*configuracion_, "secreta", true);
  EXPECT_EQ(saved().value("Perfil", "ContrasenyaMD5"), MD5Texto("secreta"));
  EXPECT_EQ(TempDir::read(file()).find("secreta"), std::string::npos);

  GuardarContrasenya(*configuracion_, "secreta", false);
  EXPECT_FALSE(saved().hasKey("Perfil", "ContrasenyaMD5"));
  EXPECT_TRUE(configuracion_->Valores().ContrasenyaMD5.empty());
}

TEST_F(ConfigTest, WidescreenFromTheDisplayModes) {
  // 640 by 480 alone is not widescreen; adding a wider mode makes it so.
  EXPECT_FALSE(load().PuedeSerPanoramico);
  providers_.modosPantalla = [] { return std::vector<std::pair<int, int>>{{1024, 768}, {1490, 1000}}; };
  EXPECT_TRUE(load().PuedeSerPanoramico);
}

TEST_F(ConfigTest, DatesInEveryAcceptedForm) {
  // Accepted forms are a date with time, a day/month/year date read at midnight, and a day count
  // with a decimal comma whose half day gives noon. A 0 and text that is no date read as nullopt.
  writeFile(
      "[Conexiones]\nUltimaConexion=2025-12-25 18:30:05\n"
      "[Configuracion]\nUltAcceso2=25/12/2025\n"
      "[Otra]\nDias=46016,5\nCero=0\nMal=ayer\n");
  const Config values = load();
  EXPECT_EQ(values.UltimaConexion, 1766687405);
  EXPECT_EQ(values.UltAcceso2, 1766620800);
  const auto& ini = configuracion_->Fichero();
  EXPECT_EQ(LeerFecha(ini, "Otra", "Dias"), 1766664000);  // 25/12/2025 12:00
  EXPECT_EQ(LeerFecha(ini, "Otra", "Cero"), std::nullopt);
  EXPECT_EQ(LeerFecha(ini, "Otra", "Mal"), std::nullopt);

  // Written back in year-month-day form with the time, so adding 60 seconds moves the minute by
  // one.
  EscribirFecha(configuracion_->Fichero(), "Conexiones", "UltimaConexion", 1766687405 + 60);
  EXPECT_EQ(configuracion_->Fichero().value("Conexiones", "UltimaConexion"), "2025-12-25 18:31:05");
}

// Writes beyond a few bytes fail for this process while it lives: a full disk, as far as the
// settings writer can tell.
class FileSizeLimit {
 public:
  // Lowers only the soft limit on file size and ignores SIGXFSZ, so a write past the limit fails
  // with an error instead of ending the process. The destructor restores both.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// The save must fail and leave the old file byte for byte, with no leftover temporary file (one
// whose name starts with a dot) and an error line in the log.
TEST_F(ConfigTest, FailedWriteKeepsTheOldFileAndReportsIt) {
  const std::string old = "[Perfil]\nNombre=ana\n";
  writeFile(old);
  load();
  bool ok = true;
  {
    FileSizeLimit fullDisk(1000);  // room for the log lines, not for the settings
    ok = GrabarConfiguracion(*configuracion_);
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(TempDir::read(file()), old);
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left: " << entry.path();
  }
  EXPECT_NE(logText().find("ERROR al grabar el fichero de configuración"), std::string::npos);
}

// A read-only file is neither replaced nor made writable, even when a changed value is waiting to
// be saved.
TEST_F(ConfigTest, AReadOnlyFileIsLeftAsItIsAndTheFailedSaveIsReported) {
  const std::string old = "[Perfil]\nNombre=ana\n";
  writeFile(old);
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  load();
  configuracion_->Valores().Nombre = "otra";
  EXPECT_FALSE(GrabarConfiguracion(*configuracion_));
  EXPECT_EQ(TempDir::read(file()), old);
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_NE(logText().find("ERROR al grabar el fichero de configuración"), std::string::npos);
}

// ReleerSeccion takes a section name in any case and reloads its values from the file held in
// memory.
TEST_F(ConfigTest, SectionsReadOnUseCanBeReadAgain) {
  load();
  configuracion_->Fichero().writeInteger("Trucos", "MaxOptions", 5);
  configuracion_->ReleerSeccion("trucos");
  EXPECT_EQ(configuracion_->Valores().MaxOptions, 5);
}

}  // namespace
}  // namespace vantrix::shell
