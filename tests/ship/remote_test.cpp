/*
 * Tests the copy of a ship that another machine drives. ApplyWeapons keeps the received levels
 * within what the bar allows and trims or adds option sprites. ApplyPosition reads the frame byte
 * and steers the copy toward its reported place, jumping when the copy is far off.
 * ActualizarValoresJugador takes skins, flags and colours only from the world's own lists. A
 * joining ship is announced in chat and takes the camera when no other ship has it. RemoteShip
 * makes a non-local ship at screen (100, 300) by default.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "online/game_messages.h"
#include "platform/image_list.h"
#include "ship/flame.h"
#include "ship/shield.h"
#include "ship/ship_sprite.h"
#include "ship_fixture.h"
#include "support/temp_dir.h"

namespace vantrix::ship {
namespace {

using testing::ShipTest;

class RemoteTest : public ShipTest {};

TEST_F(RemoteTest, WeaponLevelsFromAnotherMachineAreKeptToWhatTheBarAllows) {
  struct Case {
    int level;  // every level byte
    int shield;
    int options;
    int numShield;
    int estadoShield;
  };
  // Each case sends one level in every level slot, plus a shield byte and an option count, and
  // gives the NumShield and EstadoShield expected back. The byte 11 gives NumShield 2 and
  // EstadoShield 1, which ShieldByte turns back into 11.
  for (const Case c : {Case{249, 239, 249, 2, 5}, {1, 7, 2, 1, 7}, {0, 0, 0, 0, 0}, {-5, 11, 1, 2, 1}}) {
    SCOPED_TRACE(::testing::Message() << "levels " << c.level << ", shield byte " << c.shield);
    TJugador& ship = RemoteShip(3, "eva");
    // The level fills every level slot except one, which is sent as 0. The last field is the stage
    // points, which land in PuntosFase.
    online::Weapons message{3, c.level, c.level, c.level, c.level, 0, c.level, c.options, c.shield, 12300};
    ship.ApplyWeapons(message);
    // Clamps the sent level to a weapon's top: 4 for missile and normal, 2 for up laser, 3 for
    // diagonal and laser. Options use a top of 4.
    const auto top = [&](int t) { return std::clamp(c.level, 0, t); };
    EXPECT_EQ(ship.NumMissile, top(4));
    EXPECT_EQ(ship.NumNormal, top(4));
    EXPECT_EQ(ship.NumUpLaser, top(2));
    EXPECT_EQ(ship.NumDiagonal, top(3));
    EXPECT_EQ(ship.NumLaser, top(3));
    EXPECT_EQ(ship.NumOption, std::clamp(c.options, 0, 4));
    EXPECT_EQ(ship.NumOptions(), static_cast<std::size_t>(ship.NumOption) + 1);
    EXPECT_EQ(ship.NumShield, c.numShield);
    EXPECT_EQ(ship.EstadoShield, c.estadoShield);
    EXPECT_EQ(ship.PuntosFase, 12300);
    // Laser levels 1 to 3 pick consecutive shot types starting at tdLaser, and level 0 leaves
    // tdNormal.
    EXPECT_EQ(ship.TipoDisparo, ship.NumLaser > 0 ? tdLaser + ship.NumLaser - 1 : tdNormal);
    EXPECT_EQ(ship.ShieldByte(), ship.NumShield == 2 ? ship.EstadoShield + 10 : ship.EstadoShield);
    engine.clear();
  }
}

TEST_F(RemoteTest, FewerOptionsInAWeaponsMessageRemoveTheFirstOnes) {
  TJugador& ship = RemoteShip(3, "eva");
  ship.ApplyWeapons({.NumOption = 3});
  const platform::SpriteHandle last = ship.ListaOptions.back();
  ship.ApplyWeapons({.NumOption = 1});
  ASSERT_EQ(ship.NumOptions(), 2u);
  // Index 0 is kept. Of the three trailing options, only the one that was last survives, now at
  // index 1.
  EXPECT_EQ(ship.ListaOptions[1], last);
}

TEST_F(RemoteTest, TheFrameByteFiresKillsOrBringsInTheShipAndCarriesItsFrame) {
  struct Case {
    int frameByte;
    int lagBefore;
    bool fires;
    int lagAfter;
    int frame;
  };
  // In the expected results, 64+32+7 fires, sets LagMuriendo to 1 and shows frame 7. The byte 16+3
  // brings the ship in with kLagEntrando, but a lag that is already negative stays. A plain 5 is
  // frame 5. The byte 15 yields 9, the last of the ten patterns the fixture gives the Jugador
  // pictures.
  const Case cases[] = {{64 + 32 + 7, 0, true, 1, 7}, {16 + 3, 0, false, TJugador::kLagEntrando, 3},
                        {16 + 3, -500, false, -500, 3}, {5, 0, false, 0, 5}, {15, 0, false, 0, 9}};
  for (const Case& c : cases) {
    TJugador& ship = RemoteShip(3, "eva");
    ship.LagMuriendo = c.lagBefore;
    ship.ApplyPosition({.X = ship.x, .Y = ship.y, .frameByte = c.frameByte, .flameWidth = 12, .TUTrama = 30});
    EXPECT_EQ(ship.TengoQueDisparar, c.fires) << c.frameByte;
    EXPECT_EQ(ship.LagMuriendo, c.lagAfter) << c.frameByte;
    EXPECT_EQ(ship.frame(), c.frame) << c.frameByte;
    EXPECT_EQ(ship.Llama()->width, 12);
    engine.clear();
  }
}

TEST_F(RemoteTest, ARemoteCopyHeadsForItsReportedPlaceJumpsWhenFarAndGlidesOnALateBatchUnlessFarOff) {
  TJugador& ship = RemoteShip(3, "eva", 100, 300);
  // LagUltimaTrama equals TUTrama, so this batch counts as on time.
  ship.LagUltimaTrama = 30;
  ship.ApplyPosition({.X = 110, .Y = 300, .TUTrama = 30});
  // On time, the copy glides: 10 px over 30 ms gives IncX, and x itself waits for the next tick.
  EXPECT_DOUBLE_EQ(ship.IncX, 10.0 / 30);
  EXPECT_DOUBLE_EQ(ship.x, 100);

  ship.ApplyPosition({.X = 300, .Y = 300, .TUTrama = 30});  // 190 px away
  // A far report moves the copy at once and stops the glide.
  EXPECT_DOUBLE_EQ(ship.x, 300);
  EXPECT_DOUBLE_EQ(ship.IncX, 0);

  ship.IncX = 0.5;
  // A LagUltimaTrama of 100 against a TUTrama of 30 makes the next batch late. Being 20 px off,
  // the copy keeps its glide and its place and only records the report.
  ship.LagUltimaTrama = 100;
  ship.ApplyPosition({.X = 320, .Y = 300, .screenXByte = 40, .screenYByte = 100, .TUTrama = 30});  // 70 ms off
  EXPECT_DOUBLE_EQ(ship.IncX, 0.5);
  EXPECT_DOUBLE_EQ(ship.x, 300);
  EXPECT_EQ(ship.XUltimaTrama, 320);
  // Where the other machine's screen is follows every message, a late one too.
  EXPECT_DOUBLE_EQ(ship.XScroll, 214);  // 320 - 40 x 2.65
  EXPECT_DOUBLE_EQ(ship.YScroll, 127);  // 300 - 100 x 1.73

  ship.ApplyPosition({.X = 450, .Y = 300, .TUTrama = 30});  // late again, and 150 px off: pulled back
  EXPECT_DOUBLE_EQ(ship.x, 450);
  EXPECT_DOUBLE_EQ(ship.IncX, 0);

  ship.LagUltimaTrama = 0;
  ship.ApplyPosition({.X = 320, .Y = 300, .TUTrama = 0});  // a batch of no age
  // With a TUTrama of 0 the step still comes out finite and no faster than 2 px per ms.
  EXPECT_TRUE(std::isfinite(ship.IncX));
  EXPECT_LE(std::abs(ship.IncX), 2);
}

TEST_F(RemoteTest, ShipSkinsAndFlagsComeOnlyFromTheGamesOwnListsWhateverAPeerNames) {
  vantrix::testing::TempDir dir;
  std::filesystem::create_directories(dir / "Naves");
  std::filesystem::create_directories(dir / "Paises");
  platform::SurfacePtr strip = testing::SolidStrip(30, 12);
  SDL_FillRect(strip.get(), nullptr, 0xFF112233);
  ASSERT_EQ(SDL_SaveBMP(strip.get(), (dir / "Naves" / "Falcon.bmp").string().c_str()), 0);
  ASSERT_EQ(SDL_SaveBMP(strip.get(), (dir / "Naves" / "Secret.bmp").string().c_str()), 0);
  platform::SurfacePtr flag = testing::SolidStrip(28, 16);
  ASSERT_EQ(IMG_SavePNG(flag.get(), (dir / "Paises" / "fr.gif").string().c_str()), 0);  // loaded by content
  // The skin folder, the flag folder, then the allowed skin names and the allowed flag names.
  // Files that exist but are not on a list, like Secret.bmp, are never used.
  world.folders = {dir / "Naves", dir / "Paises", {"default", "falcon"}, {"es", "fr"}};

  struct Case {
    const char* nave;
    const char* pais;
    bool skinned;
    const char* flag;
  };
  // Names match the lists regardless of case ("FALCON" gives falcon, "FR" gives fr). Path-like
  // names and unlisted names get no skin and fall back to the flag "es".
  const Case cases[] = {{"FALCON", "FR", true, "fr"},
                        {"../Naves/Falcon", "../../etc/x", false, "es"},
                        {"secret", "zz", false, "es"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nave);
    TJugador& ship = RemoteShip(3, "eva");
    ship.Nave = c.nave;
    ship.Pais = c.pais;
    ship.ActualizarValoresJugador(false);
    EXPECT_EQ(ship.NavePuesta == c.nave, c.skinned);
    EXPECT_EQ(ship.Pais, c.flag);
    if (c.skinned) {
      const platform::Picture& skin = *images.find("Jugador" + std::to_string(ship.IndiceColor));
      // The 30-wide skin is cut into patterns 3 wide, and the ship takes that width. Its key
      // colour is the strip's fill without the alpha byte.
      EXPECT_EQ(skin.patternWidth(), 3);
      EXPECT_EQ(skin.transparentColor(), 0x112233u);
      EXPECT_EQ(ship.width, 3);
      EXPECT_TRUE(images.exists("Pais" + std::to_string(ship.IndiceColor)));
    }
    engine.clear();
  }
}

TEST_F(RemoteTest, EachShipTakesTheFirstColourNoOtherShipUses) {
  TJugador& a = LocalShip();
  TJugador& b = RemoteShip(2, "b");
  TJugador& c = RemoteShip(3, "c");
  // Colours are given out in creation order: 1, 2, 3.
  EXPECT_EQ(std::vector<int>({a.IndiceColor, b.IndiceColor, c.IndiceColor}), std::vector<int>({1, 2, 3}));
  b.kill();
  // Tick sweeps the dead at its start, so two ticks let the killed ship leave the player list
  // before colours are picked again.
  Tick(0);
  Tick(0);
  c.ActualizarValoresJugador(true);
  // The third ship takes colour 2, freed by the killed ship.
  EXPECT_EQ(c.IndiceColor, 2);
  a.ActualizarValoresJugador(true);
  EXPECT_EQ(a.IndiceColor, 1);  // its own colour does not count against it
}

TEST_F(RemoteTest, ARemoteShipAnnouncesItselfAndTakesTheCameraWhenNobodyHasIt) {
  // The text lookup returns "El jugador" for key m42a and "entra" for any other key. The join line
  // then puts the lowercased name between the two texts, under the author CPU.
  world.text = [](std::string_view clave) { return clave == "m42a" ? std::string("El jugador") : std::string("entra"); };
  std::vector<std::string> lines;
  world.chatLine = [&](std::string_view autor, std::string_view texto) { lines.push_back(std::string(autor) + ": " + std::string(texto)); };
  TJugador& local = LocalShip();
  TJugador& eva = RemoteShip(2, "EVA");
  EXPECT_EQ(lines, std::vector<std::string>{"CPU: El jugador eva entra"});
  EXPECT_EQ(sound.Count("JugadorEntra"), 1);
  // A joining remote ship takes the camera when no ship holds it, and it is listed under its id.
  EXPECT_EQ(players.JugadorVisto(), &eva);
  EXPECT_EQ(players.InTable(2), &eva);
  EXPECT_EQ(players.JugadorLocal(), &local);
  eva.kill();
  Tick(0);
  Tick(0);
  EXPECT_EQ(players.JugadorVisto(), &local);  // the camera went on to the next ship
  EXPECT_EQ(players.InTable(2), nullptr);
}

}  // namespace
}  // namespace vantrix::ship
