/*
 * Tests how the start window gets its logo. CalcularFormaLogo marks each pixel whose colour
 * differs from the top-left one as part of the shape. NombreLogo picks the logo file from the ini,
 * or a default that depends on the install kind. EsNombreDeFicheroSimple refuses names that could
 * lead out of the folder. TF_Inicio::Crear opens a borderless window the size of the picture, or
 * fills in an error. Giving Crear the same folder twice makes a plain install, and two different
 * folders a per-user one.
 */
#include "dialogs/start_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ini_file.h"
#include "shell/log/log.h"
#include "support/temp_dir.h"

namespace vantrix::dialogs {
namespace {

struct LiberarSuperficie {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Superficie = std::unique_ptr<SDL_Surface, LiberarSuperficie>;

// A 24-bit picture like the logos: magenta background with a small cross of other colours, and one
// pixel that differs from the background by its alpha only (BMP has none; it must count as background).
Superficie logoDePrueba() {
  // The picture is 5 x 4 with three bytes per pixel, so the saved BMP has no alpha channel.
  Superficie s(SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 24, SDL_PIXELFORMAT_RGB24));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 255, 0, 255));
  const SDL_Rect horizontal{1, 1, 3, 1}, vertical{2, 0, 1, 4};
  SDL_FillRect(s.get(), &horizontal, SDL_MapRGB(s->format, 255, 255, 255));
  // This bar differs from the magenta by one unit of red and still counts as shape. It is drawn
  // after the white bar, so it covers that bar's middle pixel.
  SDL_FillRect(s.get(), &vertical, SDL_MapRGB(s->format, 254, 0, 255));
  return s;
}

TEST(FormaLogo, OnlyPixelsOfAnotherColourThanTheTopLeftOneBelong) {
  testing::TempDir carpeta;
  const std::string fichero = (carpeta / "Logo.bmp").string();
  // The shape is computed from the surface as SDL_LoadBMP returns it, not from the surface drawn
  // in memory.
  ASSERT_EQ(SDL_SaveBMP(logoDePrueba().get(), fichero.c_str()), 0);
  const Superficie leido(SDL_LoadBMP(fichero.c_str()));
  ASSERT_TRUE(leido);

  const FormaLogo forma = CalcularFormaLogo(*leido);
  ASSERT_EQ(forma.ancho, 5);
  ASSERT_EQ(forma.alto, 4);
  const char* esperado[] = {"..#..",  //
                            ".###.",  //
                            "..#..",  //
                            "..#.."};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(forma.Pertenece(x, y), esperado[y][x] == '#') << x << "," << y;
  }
}

// Here the black corner is the only pixel of the reference colour, so the other five of the 3 x 2
// pixels all belong.
TEST(FormaLogo, ATopLeftColourUsedNowhereElseShapesTheWholeRest) {
  Superficie s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, 0xFF102030);
  const SDL_Rect esquina{0, 0, 1, 1};
  SDL_FillRect(s.get(), &esquina, 0xFF000000);
  const FormaLogo forma = CalcularFormaLogo(*s);
  EXPECT_FALSE(forma.Pertenece(0, 0));
  int dentro = 0;
  for (auto p : forma.dentro) dentro += p;
  EXPECT_EQ(dentro, 5);
}

TEST(NombreLogo, DependsOnTheInstallKind) {
  platform::IniFile vacio;
  platform::IniFile conClaves;
  conClaves.parse("[Graficos]\nLogo=Propio.bmp\nLogoD=PropioD.png\n");
  // Without keys, the plain install uses Logo.bmp and the per-user install LogoD.bmp. The Logo and
  // LogoD keys of [Graficos] replace these defaults.
  EXPECT_EQ(NombreLogo(vacio, false), "Logo.bmp");
  EXPECT_EQ(NombreLogo(vacio, true), "LogoD.bmp");
  EXPECT_EQ(NombreLogo(conClaves, false), "Propio.bmp");
  EXPECT_EQ(NombreLogo(conClaves, true), "PropioD.png");
}

TEST(EsNombreDeFicheroSimple, RefusesAnythingThatLeavesTheFolder) {
  const struct {
    const char* nombre;
    bool valido;
  } casos[] = {{"Logo.bmp", true},     {"logo con espacios.png", true},
               {"..bmp", true},        {"", false},
               {".", false},           {"..", false},
               {"../Logo.bmp", false}, {"..\\..\\secreto", false},
               {"/etc/passwd", false}, {"sub/Logo.bmp", false}};
  // Only the whole name is checked: "..bmp" passes while "." and ".." fail, and either kind of
  // slash makes a name fail.
  for (const auto& caso : casos) EXPECT_EQ(EsNombreDeFicheroSimple(caso.nombre), caso.valido) << caso.nombre;
}

class VentanaInicio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window surfaces in plain memory: no GL library is loaded for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Writes the test logo into the program folder's Graficos, creating the folder first when
  // needed.
  void ponerLogo(const std::string& nombre) {
    std::filesystem::create_directories(programa / "Graficos");
    ASSERT_EQ(SDL_SaveBMP(logoDePrueba().get(), (programa / "Graficos" / nombre).string().c_str()), 0);
  }

  // Both folders lie in the scratch folder, and datos is only created by the tests that need it.
  testing::TempDir carpeta;
  std::filesystem::path programa = carpeta / "programa";
  std::filesystem::path datos = carpeta / "datos";
};

TEST_F(VentanaInicio, PlainInstallShowsTheLogoTheSizeOfThePicture) {
  ponerLogo("Logo.bmp");
  std::string error;
  const auto inicio = TF_Inicio::Crear(programa, programa, error);
  ASSERT_TRUE(inicio) << error;
  EXPECT_TRUE(error.empty());
  int ancho = 0, alto = 0;
  SDL_GetWindowSize(inicio->Ventana(), &ancho, &alto);
  EXPECT_EQ(ancho, 5);
  EXPECT_EQ(alto, 4);
  EXPECT_TRUE(SDL_GetWindowFlags(inicio->Ventana()) & SDL_WINDOW_BORDERLESS);
}

TEST_F(VentanaInicio, PerUserInstallWithoutTheKeyUsesLogoD) {
  ponerLogo("Logo.bmp");
  std::filesystem::create_directories(datos);
  std::string error;
  EXPECT_FALSE(TF_Inicio::Crear(programa, datos, error));
  EXPECT_EQ(error, "File not found ..\\Graficos\\LogoD.bmp");
  ponerLogo("LogoD.bmp");
  EXPECT_TRUE(TF_Inicio::Crear(programa, datos, error)) << error;
}

TEST_F(VentanaInicio, MissingUnreadableOrUnsafeLogosFail) {
  std::filesystem::create_directories(programa / "Graficos");
  carpeta.write("programa/Graficos/Roto.bmp", "BM esto no es un dibujo");
  carpeta.write("secreto.bmp", "");
  ponerLogo("Logo.bmp");
  // An unreadable picture is reported like a missing one. The name leading out of Graficos fails
  // even though carpeta/secreto.bmp exists, and its message keeps the name as written in the ini.
  const struct {
    const char* nombre;
    const char* error;
  } casos[] = {{"Falta.bmp", "File not found ..\\Graficos\\Falta.bmp"},
               {"Roto.bmp", "File not found ..\\Graficos\\Roto.bmp"},
               {"../../secreto.bmp", "File not found ..\\Graficos\\../../secreto.bmp"}};
  for (const auto& caso : casos) {
    // The ini is rewritten for each case, so only its Logo key changes between them.
    carpeta.write("programa/Vantrix Online.ini", std::string("[Graficos]\nLogo=") + caso.nombre + "\n");
    std::string error;
    EXPECT_FALSE(TF_Inicio::Crear(programa, programa, error)) << caso.nombre;
    EXPECT_EQ(error, caso.error);
  }
}

TEST_F(VentanaInicio, AFailedLogoEndsTheProcess) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const auto crear = [&] {
    shell::EstablecerCarpetaLog(carpeta.path());  // the child's log line stays in the scratch folder
    TF_Inicio::CrearOTerminar(programa, programa);
  };
  // No logo was written, so CrearOTerminar must end the process with EXIT_FAILURE. The empty
  // pattern accepts any output.
  EXPECT_EXIT(crear(), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
}  // namespace vantrix::dialogs
